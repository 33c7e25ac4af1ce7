// The configured databases clearing their choose-and-rename state for the graphics; no databases
// configured, nothing to clear.
#include "drawings/data/ChooseRenameDatabases.h"

#include "database/model/Databases.h"
#include "graphics/document/GraphicDocumentServices.h"

namespace varnik {

namespace {

class TConfiguredChooseRenameDatabases final : public IChooseRenameDatabases {
 public:
  void ResetChooseRenameDatabases() const override {
    if (TGClass_Databases* databases = ConfiguredDatabases()) databases->ResetChooseRenameDatabases();
  }
};

}  // namespace

IChooseRenameDatabases& ConfiguredChooseRenameDatabases() {
  static TConfiguredChooseRenameDatabases answer;
  return answer;
}

}  // namespace varnik
