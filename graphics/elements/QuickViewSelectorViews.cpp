// The vertical-scale quick setting of the object frames, by class ID and item number: the
// graphics library knows nothing of the selector classes.
#include "graphics/elements/QuickViewSelectorViews.h"

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

namespace {

constexpr std::int32_t kSelectorScaleIdent = 1;

}  // namespace

bool IsVerScaleSelector(const TG_Varnik& Config) {
  return Config.GetVarnikClassRegGUID() == kQVC_ScaleParamsVerScaleClassID;
}

void PrepareVerScaleSelector(const IElementScaleParams& AScaleParams, TG_Varnik& Config) {
  Config.SetPVWord32(kSelectorScaleIdent, AScaleParams.Scale());
}

void ApplyVerScaleSelector(IElementScaleParams& AScaleParams, const TG_Varnik& Config) {
  const std::uint32_t newScale = Config.GetPVWord32(kSelectorScaleIdent);
  const std::uint32_t oldScale = AScaleParams.Scale();
  // A break length is drawn in paper units: it keeps its look when it grows with the scale.
  if (AScaleParams.UserBreak() && AScaleParams.UserBreakBy() > 0 && oldScale > 0) {
    const double breakBy = AScaleParams.UserBreakBy() * newScale / oldScale;
    if (breakBy > 0) AScaleParams.SetUserBreakBy(breakBy);
  }
  AScaleParams.SetScale(newScale);
}

}  // namespace varnik
