// The site plan's final extent, its scale and the size of the map on paper: the map limits kept,
// rounded outwards to the rounding step, or fitted to whole grid steps of a given map size.
#include <algorithm>
#include <cmath>

#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

namespace {

// The widening of the auto frame ends on its own once the computed scale has grown enough; the
// bound only guards extents no scale covers (NaN limits, a zero grid step).
constexpr std::int32_t kMaxFitAttempts = 1000;
constexpr double kFirstWidening = 1.1, kWideningStep = 0.1;

struct TGridSteps {
  double PaperStep = 0;  // c: tenths of a millimetre per grid step
  std::int32_t CountX = 0, CountY = 0;
};

// The Part's value where it covers the limit, else the nearest multiple of Step that does: an
// object at 2000.5 is not cut off by a maximum of 2000, nor a minimum of -1500 raised to -1000.
void RoundLimitsOutwards(double MinLimit, double MaxLimit, double Step, double& FinalMin, double& FinalMax) {
  FinalMin = std::trunc(MinLimit / Step) * Step;
  if (FinalMin > MinLimit) FinalMin = std::floor(MinLimit / Step) * Step;
  FinalMax = std::trunc((MaxLimit - 1) / Step) * Step + Step;
  if (FinalMax < MaxLimit) FinalMax = std::ceil(MaxLimit / Step) * Step;
}

bool AtMost(double A, double B) { return CompareFloatNaN(A, B, 0) <= 0; }

// One attempt of the auto frame; false when the fitted frame does not cover the map limits.
bool FitFrameToGridSteps(TGClass_SitePlanParams& Params, const TGridSteps& Steps, double& StepWide) {
  if (!Params.QVScaleSetting)
    Params.SetMapScale(Params.CalculateMinScale(Params.FinalMinR, Params.FinalMaxR, Params.FinalMinH, Params.FinalMaxH));
  StepWide = Steps.PaperStep * Params.MapScale() / 10000;
  Params.FinalMinR = std::trunc(Params.FinalMinR / StepWide) * StepWide;
  Params.FinalMaxR = Params.FinalMinR + Steps.CountX * StepWide;
  Params.FinalMinH = std::trunc(Params.FinalMinH / StepWide) * StepWide;
  Params.FinalMaxH = Params.FinalMinH + Steps.CountY * StepWide;
  return AtMost(Params.FinalMinR, Params.MinRP()) && AtMost(Params.MaxRP(), Params.FinalMaxR) &&
         AtMost(Params.FinalMinH, Params.MinHP()) && AtMost(Params.MaxHP(), Params.FinalMaxH);
}

// Moves Min ... Max down by half the whole steps its top lies above DataMax.
void CenterFrameOnData(double& Min, double& Max, double DataMax, double StepWide) {
  if (!(StepWide > 0) || !std::isfinite(Max - DataMax)) return;
  // The largest k with Max - w k tolerantly above DataMax: the quotient is within a step of it.
  // The corrections are bounded, as a step far below Max's precision would never change Max.
  double k = std::max(0.0, std::floor((Max - DataMax) / StepWide));
  for (int i = 0; i < 2 && k > 0 && CompareFloatNaN(Max - StepWide * k, DataMax, 0) <= 0; ++i) --k;
  for (int i = 0; i < 2 && CompareFloatNaN(Max - StepWide * (k + 1), DataMax, 0) > 0; ++i) ++k;
  const double half = std::floor(k / 2);
  if (half <= 0) return;
  Min -= half * StepWide;
  Max -= half * StepWide;
}

// From the map limits, widened by a growing factor until an attempt covers them; the fitted
// frame then centred on the data and recorded.
void FitAutoFrame(TGClass_SitePlanParams& Params, const TGridSteps& Steps, bool HasObjects) {
  Params.FinalMinR = Params.MinRP();
  Params.FinalMaxR = Params.MaxRP();
  Params.FinalMinH = Params.MinHP();
  Params.FinalMaxH = Params.MaxHP();
  double stepWide = 0;
  double widening = kFirstWidening;
  for (std::int32_t attempt = 1; !FitFrameToGridSteps(Params, Steps, stepWide) && attempt < kMaxFitAttempts;
       ++attempt) {
    const double stepR = (Params.MaxRP() - Params.MinRP()) / Steps.CountX;
    const double stepH = (Params.MaxHP() - Params.MinHP()) / Steps.CountY;
    Params.FinalMinR = Params.MinRP() - stepR * widening;
    Params.FinalMaxR = Params.MaxRP() + stepR * widening;
    Params.FinalMinH = Params.MinHP() - stepH * widening;
    Params.FinalMaxH = Params.MaxHP() + stepH * widening;
    widening += kWideningStep;
  }
  if (HasObjects) {
    CenterFrameOnData(Params.FinalMinH, Params.FinalMaxH, Params.MaxHP(), stepWide);
    CenterFrameOnData(Params.FinalMinR, Params.FinalMaxR, Params.MaxRP(), stepWide);
  }
  Params.FitFinalMinR = Params.FinalMinR;
  Params.FitFinalMaxR = Params.FinalMaxR;
  Params.FitFinalMinH = Params.FinalMinH;
  Params.FitFinalMaxH = Params.FinalMaxH;
  Params.FitStepWide = stepWide;
  Params.FinalValuesFited = true;
}

// nx and ny for n steps on the short side of the map.
TGridSteps GridStepsOfMap(const TGClass_SitePlanParams& Params, std::int32_t StepCount) {
  TGridSteps steps;
  const double sizeX = Params.MapSizeX(), sizeY = Params.MapSizeY();
  steps.PaperStep = std::min(sizeX, sizeY) / StepCount;
  steps.CountX = steps.CountY = StepCount;
  if (sizeX < sizeY) steps.CountY = RoundHalfEvenInt32(StepCount * sizeY / sizeX);
  if (sizeY < sizeX) steps.CountX = RoundHalfEvenInt32(StepCount * sizeX / sizeY);
  return steps;
}

bool AutoFrameInForce(const TGClass_SitePlanParams& Params) {
  return Params.AutoFrame() && Params.DefineMapSize() && Params.MapSizeX() > 0 && Params.MapSizeY() > 0;
}

}  // namespace

void TGClass_SitePlan::FrameChanged() {
  CalculateAutoScale();
  CheckFinalFrame();
}

void TGClass_SitePlan::SetFrameToObjectMax() {
  TGClass_SitePlanParams* params = SitePlanParams();
  if (params == nullptr) return;
  const TGClass_SitePlanObjects* objects = SitePlanObjects();
  if (objects == nullptr || objects->ObjectCount() == 0) {
    params->SetMinRP(0);
    params->SetMinHP(0);
    params->SetMaxRP(1000);
    params->SetMaxHP(1000);
  } else {
    params->SetMinRP(objects->ObjectsMinR);
    params->SetMinHP(objects->ObjectsMinH);
    params->SetMaxRP(objects->ObjectsMaxR);
    params->SetMaxHP(objects->ObjectsMaxH);
  }
  FrameChanged();
}

void TGClass_SitePlan::CalculateAutoScale() {
  CalcFinalFrame();
  TGClass_SitePlanParams* params = SitePlanParams();
  if (params != nullptr && params->DefineMapSize())
    params->SetMapScale(params->CalculateMinScale(params->FinalMinR, params->FinalMaxR, params->FinalMinH,
                                                  params->FinalMaxH));
}

void TGClass_SitePlan::CheckFinalFrame() {
  CalcFinalFrame();
  TGClass_SitePlanParams* params = SitePlanParams();
  if (params == nullptr || !params->DefineMapSize()) return;
  double minR = 0, maxR = 0, minH = 0, maxH = 0;
  FitExtentToAspectRatio(params->FinalMinR, params->FinalMaxR, params->FinalMinH, params->FinalMaxH,
                         params->MapSizeX(), params->MapSizeY(), minR, maxR, minH, maxH);
  params->FinalMinR = minR;
  params->FinalMaxR = maxR;
  params->FinalMinH = minH;
  params->FinalMaxH = maxH;
}

void TGClass_SitePlan::CalcFinalFrame() {
  TGClass_SitePlanParams* params = SitePlanParams();
  if (params == nullptr) return;
  const TGClass_SitePlanScenes* scenes = SitePlanScenes();
  const std::int32_t stepCount = scenes != nullptr ? scenes->MinGridStepCount() : 0;
  if (AutoFrameInForce(*params)) {
    // The extent a quick view moved stays.
    if (params->QVStartSetting) return;
    if (stepCount > 0) {
      const TGridSteps steps = GridStepsOfMap(*params, stepCount);
      if (CompareFloatNaN(steps.PaperStep, 0, 0) > 0) {
        double stepWide = 0;
        if (params->QVScaleSetting) {
          FitFrameToGridSteps(*params, steps, stepWide);
          return;
        }
        const TGClass_SitePlanObjects* objects = SitePlanObjects();
        FitAutoFrame(*params, steps, objects != nullptr && objects->ObjectCount() > 0);
        QView_ParametersChanged();
        return;
      }
    }
  }
  params->FinalValuesFited = false;
  if (!params->RoundMapLimits() || !(params->RoundStep() > 0)) {
    params->FinalMinR = params->MinRP();
    params->FinalMaxR = params->MaxRP();
    params->FinalMinH = params->MinHP();
    params->FinalMaxH = params->MaxHP();
    return;
  }
  RoundLimitsOutwards(params->MinRP(), params->MaxRP(), params->RoundStep(), params->FinalMinR, params->FinalMaxR);
  RoundLimitsOutwards(params->MinHP(), params->MaxHP(), params->RoundStep(), params->FinalMinH, params->FinalMaxH);
}

void TGClass_SitePlan::CalcPlanSize() {
  const TGClass_SitePlanParams* params = SitePlanParams();
  // A NaN scale counts as set: its sizes come out as 0 through the saturating rounding.
  if (params == nullptr || params->MapScale() == 0) {
    PlanLR = PlanHR = 0;
    PlanLCMM = PlanHCMM = 0;
    return;
  }
  const double scale = params->MapScale() / 10000;
  PlanLR = (params->FinalMaxR - params->FinalMinR) * params->CoordFactor();
  PlanHR = (params->FinalMaxH - params->FinalMinH) * params->CoordFactor();
  PlanLCMM = RoundHalfEvenInt32(PlanLR / scale);
  PlanHCMM = RoundHalfEvenInt32(PlanHR / scale);
}

bool TGClass_SitePlan::AllowRoundCorners() const {
  const TGClass_SitePlanParams* params = SitePlanParams();
  const TGClass_SitePlanScenes* scenes = SitePlanScenes();
  return params == nullptr || !AutoFrameInForce(*params) || scenes == nullptr || scenes->MinGridStepCount() <= 0;
}

}  // namespace varnik
