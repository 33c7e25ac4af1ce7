// The depth scale column: page ranges in the scale's unit, the width of the widest label, tick
// lengths, and the drawing of one page. Every page's steps are checked against the axes' drawing
// limit first: a stored step of 1e-9 m would format and draw billions of labels per page under
// the request lock, and the 32-bit step indices would overflow.
#include "drawings/logs/DepthScale.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/NumberText.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/DepthScaleParams.h"
#include "graphics/axes/AxisDrawingLimit.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/TextLabelWriter.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_DrawDepthScale, TGClass_GraphicElementar, "TGClass_DrawDepthScale")

namespace {

constexpr std::int32_t kBasicHelpID = 61;
// Calculation errors: no master, master not calculated, no elevation.
constexpr std::uint8_t kErrorNoMaster = 10, kErrorMasterNotCalculated = 1, kErrorNoElevation = 11;
constexpr double kNoElevation = 9999;
// Style bits of vertical moving and sizing.
constexpr std::uint16_t kVerticalStyleBits = 4 | 16;
constexpr std::size_t kMinLabelLength = 4, kMaxLabelLength = 30;
constexpr std::int32_t kLabelDistance = 20;
constexpr std::uint8_t kHelpTickDefaultLength = 15;
constexpr std::uint16_t kAlignRightBottom = 10, kAlignLeftBottom = 8;
constexpr TColorRef kObjectErrorColor = 0xFF00FF;

std::int32_t Rounded(double x) { return RoundHalfEvenInt32(x); }

}  // namespace

// ---- Persistent protocol and self-description ----

void TGClass_DrawDepthScale::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_DepthScale>(DrawParamIdent);
}

void TGClass_DrawDepthScale::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawDepthScale);
}

void TGClass_DrawDepthScale::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawDepthScale::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgDepthScale) : name;
}

void TGClass_DrawDepthScale::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawDepthScale::TreeViewUI_DefaultClass() {
  TGClass_DepthScale* params = DrawParam();
  return params != nullptr ? params->Axis() : nullptr;
}

void TGClass_DrawDepthScale::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) { GetProblemInfoFrameObjects(ProblemInfo); }

std::string TGClass_DrawDepthScale::GetObjName() const { return GetResourceText(kMsgDepthScale); }

TGClass_DepthScale* TGClass_DrawDepthScale::DrawParam() const {
  return ChildAs<TGClass_DepthScale>(*this, DrawParamIdent);
}

void TGClass_DrawDepthScale::CheckStyle() {
  SetStyle(static_cast<std::uint16_t>(Style() & ~kVerticalStyleBits));
}

bool TGClass_DrawDepthScale::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                         std::int32_t& ObjYEnd) {
  ObjXWide = std::max(AUserWide == -1 ? 200 : AUserWide, 50);
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

void TGClass_DrawDepthScale::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                      std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double x = static_cast<double>(XPos()) + ByX, y = static_cast<double>(YPos()) + ByY;
  const double w = XWide(), h = YWide();
  World.Line(*FaksDC, x, y, x, y + h);
  World.Line(*FaksDC, x, y, x + w, y);
  World.Line(*FaksDC, x, y + h, x + w, y + h);
  World.Line(*FaksDC, x, y + std::trunc(h / 2), x + w, y + std::trunc(h / 2));
}

// ---- Steps and labels ----

std::int32_t TGClass_DrawDepthScale::RectangleBandWidth() const {
  const TGClass_DepthScale* params = DrawParam();
  const TGClass_DepthScaleGraphic* graphic = params != nullptr ? params->Graphic() : nullptr;
  return graphic != nullptr && graphic->DrawType() == dsdt_rectangles ? graphic->RectangleWidth() : 0;
}

TGClass_DrawDepthScale::TStepParams TGClass_DrawDepthScale::StepParams() const {
  TStepParams steps;
  const TGClass_DepthScale* params = DrawParam();
  const TGClass_DepthScaleAxis* axis = params != nullptr ? params->Axis() : nullptr;
  if (axis == nullptr) return steps;
  steps.Valid = true;
  steps.UseAnzahlHaupt = axis->UseAnzahlHaupt();
  steps.Absolute = axis->Direction() == dsc_absolute;
  steps.Up = axis->Direction() == dsc_up;
  if (const TGClass_DepthScaleText* text = params->Text()) {
    steps.Labelled = true;
    steps.Decimals = text->AnzKomma();
  }
  return steps;
}

std::string TGClass_DrawDepthScale::LabelText(double AValue) const { return LabelText(StepParams(), AValue); }

std::string TGClass_DrawDepthScale::LabelText(const TStepParams& AParams, double AValue) const {
  if (!AParams.Labelled) return {};
  const std::string text = FloatToStrFixedLocal(AValue, AParams.Decimals);
  return AParams.Up ? "-" + text : text;
}

double TGClass_DrawDepthScale::StepValue(std::int64_t i) const { return StepValue(StepParams(), i); }

double TGClass_DrawDepthScale::StepValue(const TStepParams& AParams, std::int64_t i) const {
  if (!AParams.Valid) return 0;
  double v = static_cast<double>(i) * UsedStep;
  if (AParams.UseAnzahlHaupt) v = RoundToPowerOfTen(v, RoundToRange);
  return AParams.Absolute ? StartNN - v : v;
}

std::int32_t TGClass_DrawDepthScale::StepOffset(std::int64_t i, double PageBeg) const {
  return StepOffset(StepParams(), i, PageBeg);
}

std::int32_t TGClass_DrawDepthScale::StepOffset(const TStepParams& AParams, std::int64_t i, double PageBeg) const {
  const double v = StepValue(AParams, i);
  const double depth = AParams.Absolute ? Elevation() - v : v;
  return Rounded((depth - PageBeg * UsedFactor) / (FOutScale * UsedFactor));
}

// The labels' values run monotonically with the step index, and a fixed-point text grows with
// the magnitude on either side of 0: the longest label is at one of the two ends.
std::size_t TGClass_DrawDepthScale::LongestLabelLength() const {
  std::size_t longest = 0;
  const TStepParams steps = StepParams();
  for (const std::int64_t i : {std::int64_t{BegM}, std::int64_t{EndM}}) {
    longest = std::max(longest, static_cast<std::size_t>(CharLength(LabelText(steps, StepValue(steps, i)))));
  }
  return longest;
}

bool TGClass_DrawDepthScale::CalcPageRange(TDepthScalePageRange& Range) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_DepthScale* params = DrawParam();
  const TGClass_DepthScaleAxis* axis = params != nullptr ? params->Axis() : nullptr;
  if (scale == nullptr || axis == nullptr) return false;

  double f = 1;
  if (!scale->UseAngleInGraphic() && axis->UseObjectAngle()) f = GetAngleFactorFromFrame();
  UsedFactor = f > 0 ? f : 1;
  FOutScale = scale->GetGraphicOutScaleUCS(DepthScaleUnitSymbol(axis->ScaleAxisUnit()));
  // A scale of 0 maps no depth onto paper: the scale has no page to draw on.
  if (!(FOutScale > 0) || !std::isfinite(FOutScale)) return true;

  UsedStep = 1;
  TGClass_GraphicElementar* master = CALC_GetMaster();
  const double pageMeter = master != nullptr ? master->GetPageMeter() : YWide() * FOutScale;
  if (axis->UseAnzahlHaupt()) {
    double step = 1;
    std::int32_t digits = 0;
    CalcAxisStep(0, pageMeter * UsedFactor, axis->AnzahlHaupt(), step, digits);
    UsedStep = step;
    RoundToRange = static_cast<std::int8_t>(std::clamp(digits, -37, 37));
  } else {
    UsedStep = axis->Step();
  }
  if (!(UsedStep > 0)) UsedStep = 1;

  FElevation = DATA_GetOverAllElevation();
  StartNN = axis->Direction() == dsc_absolute ? std::trunc(FElevation / UsedStep) * UsedStep : 0;

  if (axis->UserRange()) {
    double from = axis->RangeFrom(), to = axis->RangeTo();
    if (axis->Direction() == dsc_up) {
      from = -from;
      to = -to;
    } else if (axis->Direction() == dsc_absolute) {
      from = FElevation - from;
      to = FElevation - to;
    }
    const double above = Range.YOffset * FOutScale;
    const double below =
        (static_cast<double>(YWide()) - Range.YOffset - Rounded((Range.PageEnd - Range.PageBeg) / FOutScale)) *
        FOutScale;
    if (to <= Range.PageBeg - above || from >= Range.PageEnd + below) return true;
    const double newBeg = std::max(from, Range.PageBeg - above);
    Range.PageEnd = std::min(to, Range.PageEnd + below);
    Range.YOffset = SaturatedInt32(static_cast<double>(Range.YOffset) + Rounded((newBeg - Range.PageBeg) / FOutScale));
    Range.PageBeg = newBeg;
  } else if (Range.PageBeg < 0 && axis->StartByNull()) {
    Range.YOffset = SaturatedInt32(static_cast<double>(Range.YOffset) + Rounded(std::fabs(Range.PageBeg) / FOutScale));
    Range.PageBeg = 0;
  }

  // Counted in reals: the indices of a tiny step do not fit 32 bits. The limit counts the main
  // steps of the page; the two more on each side only cover its clipped edges.
  const double first = std::trunc(Range.PageBeg * UsedFactor / UsedStep) - 2;
  const double last = std::trunc(Range.PageEnd * UsedFactor / UsedStep) + 2;
  const double mainSteps = (Range.PageEnd - Range.PageBeg) * UsedFactor / UsedStep;
  const double tickLines = mainSteps * (axis->AnzahlTeil() + 1.0);
  StepsWithinLimit = AxisWithinDrawingLimit(mainSteps, tickLines, Range.PageEnd - Range.PageBeg, UsedStep) &&
                     first >= INT32_MIN && last <= INT32_MAX;
  BegM = SaturatedInt32(first);
  EndM = SaturatedInt32(last);
  return false;
}

void TGClass_DrawDepthScale::NoteStepsBeyondLimit() {
  if (FBeyondLimitLogged) return;
  FBeyondLimitLogged = true;
  LogAxisNotDrawn(GetUserClassName());
}

// ---- Calculation ----

void TGClass_DrawDepthScale::SetWidthKeepingEdge(std::int32_t NewWidth) {
  const std::int32_t w = XWide();
  if (NewWidth == w) return;
  const TGClass_DepthScale* params = DrawParam();
  if (params != nullptr && params->Text() != nullptr && params->Text()->TickOrientation() == dsto_left) {
    SetXPos(SaturatedInt32(static_cast<double>(XPos()) + w - NewWidth));
  }
  SetXWide(NewWidth);
}

void TGClass_DrawDepthScale::CheckTickLengths() {
  const TGClass_DepthScale* params = DrawParam();
  const TGClass_DepthScaleGraphic* graphic = params != nullptr ? params->Graphic() : nullptr;
  if (graphic == nullptr) return;
  const std::int32_t rw = RectangleBandWidth();
  TGClass_TickLine* mainTick = graphic->MainTick();
  TGClass_TickLine* helpTick = graphic->HelpTick();
  // The stored tick length is a byte: a wider scale draws its main ticks 255 long.
  if (mainTick != nullptr) mainTick->DefaultLength = static_cast<std::uint8_t>(std::clamp(XWide() - rw, 0, 255));
  if (helpTick != nullptr) helpTick->DefaultLength = kHelpTickDefaultLength;
  for (TGClass_TickLine* tick : {mainTick, helpTick}) {
    if (tick == nullptr) continue;
    if (tick->AutoLength())
      tick->SetTickLength(tick->DefaultLength);
    else if (XWide() < rw + tick->TickLength())
      SetWidthKeepingEdge(rw + tick->TickLength());
  }
}

void TGClass_DrawDepthScale::CalcDraw(TDeviceContext* CalcDC) {
  AddToGraphicUpdateRegion();
  CalcOK = false;
  CalcError = 0;
  FBeyondLimitLogged = false;
  const TGClass_DepthScale* params = DrawParam();
  TGClass_GraphicElementar* master = CALC_GetMaster();
  if (master == nullptr) {
    CalcError = kErrorNoMaster;
  } else if (!master->CalcOK) {
    CalcError = kErrorMasterNotCalculated;
  } else if (params != nullptr && params->Axis() != nullptr && params->Axis()->Direction() == dsc_absolute &&
             DATA_GetElevation() == kNoElevation) {
    CalcError = kErrorNoElevation;
  } else if (params != nullptr && params->Text() != nullptr && params->Text()->Schriftart() != nullptr) {
    const std::uint8_t unitNumber = params->Axis() != nullptr ? params->Axis()->ScaleAxisUnit() : std::uint8_t{su_m};
    const std::string unit = DepthScaleUnitSymbol(unitNumber);
    std::size_t longest = 0;
    const std::int32_t pageCount = master->CALC_GetPageCount();
    for (std::int32_t page = 1; page <= pageCount; ++page) {
      TDepthScalePageRange range{CALC_GetMasterDepthValue(unit, master->GetPageBeg(page)),
                                 CALC_GetMasterDepthValue(unit, master->GetPageEnd(page)), master->YPos()};
      if (CalcPageRange(range)) continue;
      if (!StepsWithinLimit) {
        NoteStepsBeyondLimit();
        continue;
      }
      longest = std::max(longest, LongestLabelLength());
    }
    longest = std::clamp(longest, kMinLabelLength, kMaxLabelLength);
    std::int32_t textWidth = 0, textHeight = 0;
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    params->Text()->Schriftart()->GetTextExtend(world, std::string(longest, '8'), textWidth, textHeight);
    ATextHigh = textHeight;
    SetWidthKeepingEdge(SaturatedInt32(static_cast<double>(RectangleBandWidth()) + textWidth + kLabelDistance));
    CalcOK = true;
    CalcWorldCoord();
    CheckTickLengths();
  }
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// ---- Drawing ----

void TGClass_DrawDepthScale::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                          const TGL_DrawOptions& DrawOpt) {
  IVarnikGraphicGroup* group = nullptr;
  const bool surroundings = CalcOK && GetGraphicGroupInterface(group) && CALC_GetMaster() != nullptr;
  // Missing scale parameters end the drawing silently.
  if (surroundings && INFO_GetScaleParams() == nullptr) return;
  if (surroundings && DrawPage(DrawDC, ParentClass, World, DrawOpt)) return;
  if (!DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  if (DATA_GetObject() == nullptr)
    DrawErrorFaks(*DrawDC, World, kErrorMarkingColor);
  else if (!ElementInSectionObjectLayer())
    DrawErrorFaks(*DrawDC, World, kObjectErrorColor);
}

bool TGClass_DrawDepthScale::DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                      const TGL_DrawOptions& DrawOpt) {
  IVarnikGraphicGroup* group = nullptr;
  TGClass_GraphicElementar* master = CALC_GetMaster();
  const TGClass_DepthScale* params = DrawParam();
  if (!GetGraphicGroupInterface(group) || master == nullptr || params == nullptr) return false;
  const TGClass_DepthScaleAxis* axis = params->Axis();
  const TGClass_DepthScaleText* textParams = params->Text();
  const TGClass_DepthScaleGraphic* graphic = params->Graphic();
  if (axis == nullptr || textParams == nullptr || graphic == nullptr) return false;
  const TGClass_Line* axisLine = graphic->AxisLine();
  const TGClass_TickLine* mainTick = graphic->MainTick();
  const TGClass_TickLine* helpTick = graphic->HelpTick();
  if (axisLine == nullptr || mainTick == nullptr || helpTick == nullptr) return false;

  const std::int32_t page = GetGraphActPage();
  if (page > master->CALC_GetPageCount()) return false;
  const std::string unit = DepthScaleUnitSymbol(axis->ScaleAxisUnit());
  TDepthScalePageRange range;
  group->CALC_GetPageRange(page, range.PageBeg, range.PageEnd, range.YOffset);
  range.PageBeg = CALC_GetMasterDepthValue(unit, range.PageBeg);
  range.PageEnd = CALC_GetMasterDepthValue(unit, range.PageEnd);
  const double maxDepth = CALC_GetMasterDepthValue(unit, master->GetMaxTiefe());
  if (CalcPageRange(range)) return false;

  TG_Varnik* out = ParentClass;
  if (ParentClass != nullptr) {
    if (TG_Varnik* block = CheckExportBlock(ParentClass, {})) out = block;
  }
  TDeviceContext* dc = ParentClass != nullptr ? nullptr : DrawDC;
  const std::uint8_t layer = Layer();
  const bool left = textParams->TickOrientation() == dsto_left;
  const std::int32_t x = XPos(), w = XWide(), rw = RectangleBandWidth();
  const std::int32_t top = SaturatedInt32(static_cast<double>(YPos()) + range.YOffset);
  const std::int32_t bottom =
      SaturatedInt32(static_cast<double>(top) + Rounded((range.PageEnd - range.PageBeg) / FOutScale));
  const std::int32_t ax = left ? x + w : x;
  const std::int32_t tx = left ? ax - mainTick->TickLength() : ax + mainTick->TickLength();
  // A page draws a tick or two a step: each line's pen is made once.
  TLinePens pens(World);
  pens.DrawWorld(*axisLine, dc, out, layer, ax, top, ax, bottom);
  if (!StepsWithinLimit) {
    NoteStepsBeyondLimit();
    return true;
  }

  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(this, layer, textParams->Schriftart());
  TTextLabelWriter labels(*text, dc, out, World, DrawOpt);
  auto fill = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  fill->SetSolidSingleColor(axisLine->Color());
  if (TGClass_Line* outline = fill->OutLine()) outline->AssignClass(axisLine);

  const TGClass_Line* mainLine = mainTick->GetLine();
  const TGClass_Line* helpLine = helpTick->GetLine();
  const std::int32_t ix = left ? x + w - rw : x + rw;
  const std::int32_t helpLength = helpTick->TickLength();
  const std::int32_t helpCount = axis->AnzahlTeil();
  const double helpSpacing = UsedStep / (FOutScale * UsedFactor) / (helpCount + 1);
  const auto inside = [&](std::int32_t y) { return top <= y && y <= bottom; };
  const TStepParams steps = StepParams();
  const bool rectangles = graphic->DrawType() == dsdt_rectangles;
  const bool startValueAtTop = textParams->StartValueAtTop();
  const auto stepY = [&](std::int64_t i) {
    return SaturatedInt32(static_cast<double>(top) + StepOffset(steps, i, range.PageBeg));
  };
  // Each step's row is the next one's upper row.
  std::int32_t yi = stepY(std::int64_t{BegM} - 1);
  for (std::int64_t i = BegM; i <= EndM; ++i) {
    const std::int32_t yp = yi;
    yi = stepY(i);
    if (rectangles && !(top >= yi || yp >= bottom)) {
      const std::int32_t y1 = std::max(yp, top), y2 = std::min(yi, bottom);
      if (i % 2 != 0)
        fill->DrawRectangle(dc, out, World, layer, std::min(ix, ax), y1, std::max(ix, ax), y2, true);
      else
        pens.DrawWorld(*axisLine, dc, out, layer, ix, y1, ix, y2);
    }
    if (helpCount > 0 && helpLength > 0 && helpLine != nullptr) {
      for (std::int32_t k = 1; k <= helpCount; ++k) {
        const std::int32_t y = SaturatedInt32(static_cast<double>(yp) + Rounded(k * helpSpacing));
        if (inside(y)) pens.DrawWorld(*helpLine, dc, out, layer, ix, y, left ? ix - helpLength : ix + helpLength, y);
      }
    }
    if (!inside(yi)) continue;
    if (ax != tx && mainLine != nullptr) pens.DrawWorld(*mainLine, dc, out, layer, ax, yi, tx, yi);
    std::int32_t labelY = yi;
    if (!startValueAtTop && yi - top < ATextHigh) {
      labelY = SaturatedInt32(static_cast<double>(yi) + ATextHigh);
    }
    labels.Write(left ? kAlignRightBottom : kAlignLeftBottom,
                 left ? x + w - rw - kLabelDistance : x + rw + kLabelDistance, labelY,
                 LabelText(steps, StepValue(steps, i)));
  }
  if (range.PageEnd == maxDepth && mainLine != nullptr) {
    const std::int32_t y = SaturatedInt32(static_cast<double>(top) + Rounded((maxDepth - range.PageBeg) / FOutScale));
    pens.DrawWorld(*mainLine, dc, out, layer, ax, y, tx, y);
  }
  return true;
}

void ProvideDepthScaleClasses() {
  ProvideDepthScaleParamsClasses();
  ProvideVarnikClass(kDrawDepthScaleClassID, TGClass_DrawDepthScale::StaticVarnikClass(),
                     {.ImageIndex = 51, .HelpClassID = 39});
  RegisterVarnikAttributes(TGClass_DrawDepthScale::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "DrawParam", "TGClass_DepthScale"}});
}

}  // namespace varnik
