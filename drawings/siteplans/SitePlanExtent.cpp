// The site plan's final extent, its scale and the size of the map on paper.
#include "drawings/siteplans/SitePlanModel.h"

namespace varnik {

void TGClass_SitePlan::FrameChanged() {
  CalculateAutoScale();
  CheckFinalFrame();
}

void TGClass_SitePlan::SetFrameToObjectMax() { FrameChanged(); }

void TGClass_SitePlan::CalculateAutoScale() { CalcFinalFrame(); }

void TGClass_SitePlan::CheckFinalFrame() { CalcFinalFrame(); }

void TGClass_SitePlan::CalcFinalFrame() {}

void TGClass_SitePlan::CalcPlanSize() {}

bool TGClass_SitePlan::AllowRoundCorners() const { return true; }

}  // namespace varnik
