// A map-frame scene whose grid uses a number of steps, for the tests of the scenes and the extent.
#pragma once

#include <cstdint>

#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanScenes.h"

namespace varnik {

inline void SetFrameStepCount(TGClass_SitePlanScene& AScene, bool AUseStepCount, std::int16_t AStepCount) {
  auto& frame = dynamic_cast<TGClass_SitePlanFrame&>(*AScene.SceneObject());
  frame.Grid()->SetUseStepCount(AUseStepCount);
  frame.Grid()->SetStepCount(AStepCount);
}

}  // namespace varnik
