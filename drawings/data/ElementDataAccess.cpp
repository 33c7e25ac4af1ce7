// The elements' data services on their records and the configured databases (a frame's own
// database answers through its view, FrameDatabaseView.h; a loaded object through its own,
// FrameObjectViews.h).
#include "drawings/data/ElementDataAccess.h"

#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "database/model/Databases.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameObjectView.h"

namespace varnik {

namespace {

class TElementDataAccess final : public IElementDataServices {
 public:
  std::unique_ptr<IFrameObjectView> ObjectView(std::unique_ptr<IFrameObjectView> AObject) const override {
    return AObject;
  }

  void ProjectNeeded(TGClass_ProjectParams& AProjectParams) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->ProjectNeeded(AProjectParams, {prnop_AllowChooseDB});
  }

  bool CheckChooseDatabaseName(TGClass_ProjectParams& AProjectParams) const override {
    TGClass_Databases* databases = ConfiguredDatabases();
    return databases != nullptr && databases->CheckChooseDatabaseName(AProjectParams);
  }

  void DatabaseNeeded(std::string_view ADatabaseName) const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->DataBaseNeed(ADatabaseName);
  }
};

}  // namespace

IElementDataServices& ElementDataAccess() {
  static TElementDataAccess access;
  return access;
}

}  // namespace varnik
