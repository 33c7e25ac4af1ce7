// The object frame's calculation: the frame master, the line-up of its column children after a
// child changed, the page range a depth scale labels, the scale and angle from the object data
// and the frame's macro variables. Without scale parameters a frame has no master and none of it
// changes anything.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/RasterContext.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/QuickViewSelectorViews.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

namespace {

// Keeps the columns of an object frame on one scale and one base line, led by a master column. The
// master is the deepest column; CALC_SetFrameMaster stores its depth in the scale parameters,
// where the macro variables read it. A changed child enters through CALC_ChildUpdated, which
// realigns the other columns or, after a deletion, chooses the master anew. Scale and angle can
// also come from fields of the first object.
constexpr std::uint32_t kObjectCountVariable = 69;
constexpr std::uint32_t kScaleVariable = 3;
constexpr std::uint32_t kRangeBeginVariable = 9;
constexpr std::uint32_t kRangeEndVariable = 10;
constexpr double kLargestScale = 30000;
constexpr double kRightAngle = 90;

std::string FixedTwoDecimals(double AValue) { return FloatToStrFixedPoint(AValue, 2); }

// A field of the object data as a number; NaN when it gives none.
double ObjectFieldNumber(const IFrameObjectView& AFirstObject, const std::string& AField) {
  return TextToFloatNaN(AFirstObject.TranslateText(AField));
}

}  // namespace

// The scale parameters may be null, and then the count stands alone. For 3 objects at scale 100
// the list begins with 69 as "3" and 3 as "1:100".
std::vector<std::pair<std::uint32_t, std::string>> FrameMacroVariables(std::int32_t AObjectCount,
                                                                      const IElementScaleParams* AScaleParams) {
  std::vector<std::pair<std::uint32_t, std::string>> variables;
  variables.emplace_back(kObjectCountVariable, std::to_string(static_cast<std::uint32_t>(AObjectCount)));
  if (AScaleParams == nullptr) return variables;
  variables.emplace_back(kScaleVariable, "1:" + std::to_string(AScaleParams->Scale()));
  variables.emplace_back(kRangeBeginVariable, FixedTwoDecimals(AScaleParams->RangeFinalFrom()));
  const double rangeEnd = AScaleParams->AutoRange() ? AScaleParams->MaxFrameDepth() : AScaleParams->RangeFinalTo();
  variables.emplace_back(kRangeEndVariable, FixedTwoDecimals(rangeEnd));
  return variables;
}

void TGClass_ObjectFrameBase::SetScale(std::uint32_t NewScale) {
  if (IElementScaleParams* scale = INFO_GetScaleParams()) scale->SetScale(NewScale);
}

// Acts only on a range set to start on the data sequence, and turns it back into an automatic one
// with both limits at 0.
void TGClass_ObjectFrameBase::ResetStartOnDataSequence() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || !scale->StartOnDataSequence()) return;
  scale->SetAutoRange(true);
  scale->SetRangeFrom(0);
  scale->SetRangeTo(0);
}

// The one test shared by the three quick-view methods. True also guarantees scale parameters,
// which is why they dereference INFO_GetScaleParams() without another check.
bool TGClass_ObjectFrameBase::HandlesVerScaleSelector(const TG_Varnik& Config) {
  return IsVerScaleSelector(Config) && INFO_GetScaleParams() != nullptr && !ChildrenOfMasterColumnType().empty();
}

TGClass_GraphicElementar* TGClass_ObjectFrameBase::QView_IAmQVClassHandler(TG_Varnik& Config) {
  // A vertical scale selector the frame cannot handle ends here with null; it is not offered to
  // the group.
  if (IsVerScaleSelector(Config)) return HandlesVerScaleSelector(Config) ? this : nullptr;
  return TGClass_GraphicGroup::QView_IAmQVClassHandler(Config);
}

bool TGClass_ObjectFrameBase::QView_PrepareConfigClass(TG_Varnik& Config) {
  if (!IsVerScaleSelector(Config)) return TGClass_GraphicGroup::QView_PrepareConfigClass(Config);
  if (!HandlesVerScaleSelector(Config)) return false;
  PrepareVerScaleSelector(*INFO_GetScaleParams(), Config);
  return true;
}

void TGClass_ObjectFrameBase::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  if (!IsVerScaleSelector(Config)) {
    TGClass_GraphicGroup::QView_DoPropChange(Config, TheAction);
    return;
  }
  if (!HandlesVerScaleSelector(Config)) return;
  ApplyVerScaleSelector(*INFO_GetScaleParams(), Config);
  // Every column draws at the new scale: their pictures first, then the frame's calculation.
  CALC_CreateAllPictures();
  CalcDrawDC();
  // Comes last, so that depending elements refresh from the finished calculation.
  Link_RefreshDependingElements();
}

std::vector<TGClass_GraphicElementar*> TGClass_ObjectFrameBase::ChildrenOfMasterColumnType() const {
  std::vector<TGClass_GraphicElementar*> columns;
  for (TGClass_GraphicElementar* child : Children())
    if (IsMasterColumnType(child->Ident())) columns.push_back(child);
  return columns;
}

TGClass_GraphicElementar* TGClass_ObjectFrameBase::CALC_GetFrameMaster() {
  for (TGClass_GraphicElementar* child : ChildrenOfMasterColumnType())
    if (child->IsMaster) return child;
  return nullptr;
}

// Chooses the column with the greatest depth: for 5, 8 and 8 the second becomes master and
// MaxFrameDepth is 8. If no depth is above 0 there is no master and MaxFrameDepth stays 0.
TGClass_GraphicElementar* TGClass_ObjectFrameBase::CALC_SetFrameMaster() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return nullptr;
  // Has to be read before the loop below clears the IsMaster flags it is found by.
  TGClass_GraphicElementar* previous = CALC_GetFrameMaster();
  const std::vector<TGClass_GraphicElementar*> columns = ChildrenOfMasterColumnType();
  for (TGClass_GraphicElementar* child : columns) child->IsMaster = false;
  scale->SetMaxFrameDepth(0);
  // Strictly larger: the first of equal depths wins, and a depth of 0 or less never does.
  TGClass_GraphicElementar* candidate = nullptr;
  for (TGClass_GraphicElementar* child : columns) {
    const double depth = child->GetMaxTiefe();
    if (depth > scale->MaxFrameDepth()) {
      candidate = child;
      scale->SetMaxFrameDepth(depth);
    }
  }
  if (candidate != nullptr) candidate->IsMaster = true;
  if (candidate != previous)
    for (TGClass_GraphicElementar* child : columns) child->CalcOK = false;
  return candidate;
}

void TGClass_ObjectFrameBase::CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) {
  // Realigning and recalculating columns can report back here; calls during a running update are
  // dropped so that it does not start itself again.
  if (FInParentUpdate) return;
  ParentUpdate(AChild, AUpdateType);
  CALC_MaxYBaseOffset();
}

// The drawing origins of the other master columns line up with the child's.
void TGClass_ObjectFrameBase::AlignMasterColumns(TGClass_GraphicElementar& AChild) {
  for (TGClass_GraphicElementar* other : ChildrenOfMasterColumnType()) {
    if (other == &AChild) continue;
    // The old rectangle must be noted before the move and the new one after CalcWorldCoord, so
    // that both areas are refreshed.
    other->AddRectToUpdOld(other->ScreenRefreshRectangle);
    // Equal sums of YPos and BasePY put the origins level: a child at 100 with base 20 and a
    // column with base 50 give 100 + 20 - 50 = 70, so both origins lie at 120. Computing in double
    // and saturating avoids integer overflow.
    other->SetYPos(SaturatedInt32(static_cast<double>(AChild.YPos()) + AChild.BasePY() - other->BasePY()));
    other->WasVertMoved = true;
    other->SetExtention();
    other->CalcWorldCoord();
    other->AddRectToUpdNew(other->ScreenRefreshRectangle);
  }
}

// A changed child realigns the others around itself; a deleted or null child makes the frame
// choose its master again. Both roads end in stretching the elements and checking the limits.
// During the primary calculation nothing happens here.
void TGClass_ObjectFrameBase::ParentUpdate(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) {
  if (InPrimaryCalc()) return;
  const TInParentUpdate inUpdate(*this);
  TMeasuringContext display;
  if (AChild != nullptr && AUpdateType != GLPU_Delete) {
    if (IsMasterColumnType(AChild->Ident())) AlignMasterColumns(*AChild);
    if (AUpdateType == GLPU_Master) UpdateChildsByMaster(&display, AChild);
    EDIT_FrameExplose(0);
  } else {
    TGClass_GraphicElementar* previous = CALC_GetFrameMaster();
    TGClass_GraphicElementar* master = CALC_SetFrameMaster();
    if (master != previous) {
      // The new master is calculated first, because the other children are then updated from it.
      if (master != nullptr) master->CalcDraw(&display);
      UpdateChildsByMaster(&display, master);
    } else if (master == nullptr) {
      UpdateChildsByMaster(&display, nullptr);
    }
  }
  StretchElements();
  if (CalcMinLimits()) AddRectToUpdNew(ScreenRefreshRectangle);
}

// Collects the smallest begin and largest end over the calculated columns that reach the page. If
// none does, the start values remain and the begin lies above the end, which a caller can test;
// without scale parameters the arguments are not touched.
void TGClass_ObjectFrameBase::CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd,
                                                std::int32_t& AYOffset) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return;
  ARangeBegin = 1e10;
  ARangeEnd = -1e10;
  AYOffset = 2147483647;
  for (TGClass_GraphicElementar* child : ChildrenOfMasterColumnType()) {
    if (!child->CalcOKAndHasPict() || child->CALC_GetPageCount() < APage) continue;
    // The column's top depth only on page 1: a later page of an automatic range starts where
    // the page before it ended, and its labels must say so.
    const double begin = scale->AutoRange() && APage == 1 ? child->GetMinTiefe() : child->GetPageBeg(APage);
    if (begin < ARangeBegin) {
      ARangeBegin = begin;
      // A column that begins above zero depth is measured from its top, otherwise from its base
      // line. With the frame at 10, a column at 80 with base 40 gives 80 + 40 - 10 = 110 for begin
      // 0, but 80 - 10 = 70 for begin -2.
      const bool topOfColumn = child->Ident() != GLOT_DrawDataSequence && begin < 0;
      const double y = topOfColumn ? child->YPos() : static_cast<double>(child->YPos()) + child->BasePY();
      AYOffset = std::min(AYOffset, SaturatedInt32(y - YPos()));
      if (APage == 1 && scale->MoveNullBase()) AYOffset = SaturatedInt32(static_cast<double>(AYOffset) + FMaxYBaseOffset);
    }
    ARangeEnd = std::max(ARangeEnd, child->GetPageEnd(APage));
  }
}

void TGClass_ObjectFrameBase::CALC_CreateAllPictures() {
  for (TGClass_GraphicElementar* child : Children()) {
    if (!IsPictureColumnType(child->Ident())) continue;
    child->ClearElementPictures();
    child->CreateElementPictures();
  }
}

void TGClass_ObjectFrameBase::CALC_CheckScaleField() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return;
  const std::unique_ptr<IFrameObjectView> firstObject = GetDATA_FirstObjectView();
  if (!scale->ScaleField().empty() && firstObject != nullptr) {
    const double number = ObjectFieldNumber(*firstObject, scale->ScaleField());
    // NaN fails both comparisons, so an unreadable field keeps the present scale and its automatic
    // settings, as do 0.5 and 30001. A value of 250.4 sets 250.
    if (number >= 1 && number <= kLargestScale) {
      scale->SetScale(static_cast<std::uint32_t>(RoundHalfEven(number)));
      scale->SetAutoScale(false);
      scale->SetFitToPage(false);
    }
  }
  // Reset first, so that a missing or unusable angle leaves 1 and not the factor of an earlier
  // object.
  scale->SetAngleFactor(1);
  if (scale->AngleField().empty() || firstObject == nullptr) return;
  double angle = ObjectFieldNumber(*firstObject, scale->AngleField());
  // Written as a negation so that NaN is turned away too.
  if (!(angle >= 0 && angle <= kRightAngle)) return;
  // Angles counted from the horizontal are turned to count from the vertical: 30 becomes 60, which
  // gives a factor of 0.5. Exactly 90 keeps the factor 1, since its cosine would shrink depths to
  // practically nothing.
  if (scale->AngleNullHorizontal()) angle = kRightAngle - angle;
  if (angle < kRightAngle) scale->SetAngleFactor(std::cos(angle * std::numbers::pi / 180));
}

void TGClass_ObjectFrameBase::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  for (const auto& [id, value] : FrameMacroVariables(GetDATA_ObjectCount(), INFO_GetScaleParams()))
    FrameDataSource().ObjectFrames().SetCalculatedVariable(CalcVars, id, value);
  for (TGClass_GraphicElementar* child : Children()) child->INFO_AddMacroParameters(CalcVars);
}

void TGClass_ObjectFrameBase::LEGEND_CalcAfterElementDelete() {
  // The logs' legends must be final before the frame's, and legend elements are drawn last so that
  // they show the result of both.
  for (TGClass_GraphicElementar* child : Children())
    if (child->Ident() == GLOT_DrawLog) child->LEGEND_FinalCalculation();
  LEGEND_FinalCalculation();
  for (TGClass_GraphicElementar* child : Children())
    if (child->Ident() == GLOT_DrawGraphicLegend) child->CalcDrawDC();
}

}  // namespace varnik
