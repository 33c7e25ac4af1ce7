// A map-frame scene whose grid uses a number of steps, for the tests of the scenes and the
// extent: the grid is item 2 of the frame, UseStepCount its item 5 and StepCount its item 6.
#pragma once

#include <cstdint>
#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/Varnik.h"
#include "drawings/siteplans/SitePlanScenes.h"

namespace varnik {

// Stands in for the grid while the frame class has none of its own.
class TTestSitePlanFrameGrid : public TG_Varnik {
 public:
  // Defined here, not by the class macro: the header serves more than one test file.
  static const TVarnikClass& StaticVarnikClass() {
    static const TVarnikClass info("TTestSitePlanFrameGrid", &TG_Varnik::StaticVarnikClass(),
                                   [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                     return std::make_unique<TTestSitePlanFrameGrid>();
                                   });
    return info;
  }
  const TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }
  void InitProperties() override {
    InitProperty<TG_PropertyByte>(5);
    InitProperty<TG_PropertyInt16>(6);
  }
};

inline void SetFrameStepCount(TGClass_SitePlanScene& AScene, bool AUseStepCount, std::int16_t AStepCount) {
  TG_Varnik* frame = AScene.SceneObject();
  TG_Varnik* grid = ChildOf(*frame, 2);
  if (grid == nullptr) {
    auto created = TG_Varnik::CreateWithParent<TTestSitePlanFrameGrid>(frame);
    created->SetIdent(2);
    grid = frame->InsertItem(std::move(created));
  }
  grid->SetPVBoolean(5, AUseStepCount);
  grid->SetPVInt16(6, AStepCount);
}

}  // namespace varnik
