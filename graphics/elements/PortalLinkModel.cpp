// The portal links' neutral answers: no condition holds, no record is read.
#include "graphics/elements/PortalLinkModel.h"

#include <utility>

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"

namespace varnik {

// Supplies the base answers for portal links, which an implementation inherits for each method it
// does not override. They fit together: no condition is found, so there is no link type to act on
// and no link to fill.
TG_Varnik* IPortalLinkModel::FindTrueCondition(TG_Varnik&, std::string_view, TG_Varnik*, TG_Varnik*,
                                               std::int32_t) const {
  return nullptr;
}

TGLinkType IPortalLinkModel::GetLinkType(const TG_Varnik&) const { return glinkt_None; }

std::int32_t IPortalLinkModel::GetConditionFontColor(const TG_Varnik&) const { return 0; }

bool IPortalLinkModel::CheckCanGoToPage(TG_Varnik&) const { return true; }

// Unlike its neighbours this creates a real object, found by class ID and owned by the caller.
std::unique_ptr<TG_Varnik> IPortalLinkModel::CreateLinkParams() const {
  return CreateRootByClassID(kGLLinkParamsClassID);
}

bool IPortalLinkModel::GetLinkParams(TG_Varnik&, TG_Varnik&, std::string_view, TG_Varnik*, TG_Varnik*,
                                     TG_Varnik*) const {
  return false;
}

TPortalLinkParams IPortalLinkModel::ReadLinkParams(const TG_Varnik&) const { return {}; }

bool IPortalLinkRecordSource::FirstFrameQueryRecord(const IFrameDatabase&, const IFrameQueries&, const TG_Varnik&,
                                                    TGQResultObjectType, std::string_view, std::string_view,
                                                    TG_Varnik*& ATableStructure, TG_Varnik*& ARecord) const {
  // Both outputs are set to null before returning false, so a caller does not keep pointers from
  // an earlier query.
  ATableStructure = nullptr;
  ARecord = nullptr;
  return false;
}

}  // namespace varnik
