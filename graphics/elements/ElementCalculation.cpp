// The element base's calculation: the entry points, the master's paging (by picture or by depth)
// and the slaves placed on its pages, automatic scaling, the page depth ranges, depth intervals
// in page Y, user breaks, text placement beside pictures, and the problem of a failed calculation.
//
// Paper and device values from reals go through the saturating conversions: depths come from
// data and may be anything, NaN included. An out-scale that is no positive number (a stored
// Scale of 0) is never divided by: the calculations that need it fail with code 2. Both pagings
// end: a picture failing twice stops picture paging, and no paging makes more than 1000 pages.
#include "graphics/elements/ElementCalculation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/ScaleParamsView.h"

namespace varnik {

namespace {


// Calculation error codes.
constexpr std::uint8_t kCalcMasterNotCalculated = 1;
constexpr std::uint8_t kCalcNotPlaced = 2;
constexpr std::uint8_t kCalcPictureNotPlaced = 3;
constexpr std::uint8_t kCalcTooManyPages = kCalcErrorTooManyPages;
constexpr std::uint8_t kCalcNoMaster = 7;

// The height automatic fitting keeps free on the page (paper units).
constexpr double kFitToPageMargin = 150;

// The isfinite test turns away NaN and infinity, the comparison zero and negatives, so a value
// that passes can stand as a divisor.
bool IsUsableOutScale(double AOutScale) { return std::isfinite(AOutScale) && AOutScale > 0; }

std::int32_t Saturated(double AValue) { return SaturatedInt32(AValue); }

// The page Y of the drawing origin: the rectangle's top plus the base offset. The sum is made in
// double because two 32-bit values could overflow before they are saturated.
std::int32_t BeginPYOf(const TGClass_GraphicElementar& AElement) {
  return Saturated(static_cast<double>(AElement.YPos()) + AElement.BasePY());
}

// A drawing origin's offset moving from APrevious to ACurrent: the outer edges stay where they
// were, so the position moves up by the difference and the size grows by it.
bool MoveDrawingOrigin(std::int32_t APrevious, std::int32_t ACurrent, std::int32_t& APosition, std::int32_t& ASize) {
  // With a previous offset of 0, a current one of 30, position 100 and size 500, the result is
  // position 70 and size 530. Position plus offset stays 100 and position plus size stays 600. An
  // unchanged offset leaves both references alone.
  if (ACurrent == APrevious) return false;
  APosition = Saturated(static_cast<double>(APosition) + APrevious - ACurrent);
  ASize = Saturated(static_cast<double>(ASize) + ACurrent - APrevious);
  return true;
}

// User breaks apply with the item set and a positive interval for the element's depth unit.
double UserBreakIntervalOf(const IElementScaleParams& AScale, TGClass_GraphicElementar& AElement) {
  return AScale.GetUCSUserBreakBy(AElement.INFO_GetDepthUnitSymbol());
}

// The interval is asked for only when the item is set. A NaN interval fails the comparison and
// counts as no user breaks.
bool UsesUserBreaks(const IElementScaleParams& AScale, TGClass_GraphicElementar& AElement) {
  return AScale.UserBreak() && UserBreakIntervalOf(AScale, AElement) > 0;
}

// One paging run of a master over the frame's flexible pages, with the drawing origin raised for
// page 1 and set back on every later page.
class TMasterPaging {
 public:
  // The element must already carry page 1's raised base offset here, since the first text position
  // is read from it. The page bottom is position plus size, which the base offset does not touch,
  // so one value serves the whole run.
  TMasterPaging(TGClass_GraphicElementar& AElement, TDeviceContext* ACalcDC, const TWO_System& AWorld,
                TFlexPages& APages, double AOutScale, std::int32_t ABasePYBefore)
      : FElement(AElement), FCalcDC(ACalcDC), FWorld(AWorld), FPages(APages), FOutScale(AOutScale),
        FBasePYBefore(ABasePYBefore),
        FPageBottom(AWorld.ConWY(static_cast<double>(AElement.YPos()) + AElement.YWide())) {
    FElement.ScreenActTextBegin = BeginDeviceY();
    FPages.PageCount = 1;
  }

  void ByPictures();
  void ByDepths();

 private:
  std::int32_t BeginDeviceY() const { return FWorld.ConWY(BeginPYOf(FElement)); }
  // Device Y of a depth on the page whose top depth is APageTop.
  std::int32_t DeviceY(double ADepth, double APageTop) const {
    // Dividing by the out-scale turns a depth into paper units, rounded before the origin is
    // added. With an out-scale of 0.01, depth 12 on a page starting at 10 lies 200 units below the
    // origin.
    return FWorld.ConWY(static_cast<double>(BeginPYOf(FElement)) + RoundHalfEvenInt32((ADepth - APageTop) / FOutScale));
  }
  // A false return means the error code is set already, so the paging loops can simply return.
  bool Place(std::int32_t APicture, double AHigh) {
    if (FElement.CalculatePlace(FCalcDC, FWorld, APicture, AHigh, FText)) return true;
    FElement.CalcError = kCalcPictureNotPlaced;
    return false;
  }
  // Beyond the page bottom: the device Y grows downwards.
  bool BelowPage(std::int32_t ADeviceY) const { return FPageBottom < ADeviceY; }
  // The count goes up before the test, so after a refusal it includes the page that was not
  // opened. CalcOK then stays false, and GetPageBeg and GetPageEnd answer 0 without looking at the
  // pages.
  bool CountPage() {
    ++FPages.PageCount;
    if (FPages.PageCount <= kMaxCalculatedPages) return true;
    FElement.CalcError = kCalcTooManyPages;
    return false;
  }
  // The base offset has to be set back first, because BeginDeviceY reads it. In the other order
  // the texts of page 2 would start at page 1's raised origin.
  void StartPage() {
    FElement.SetBasePY(FBasePYBefore);
    FElement.ScreenActTextBegin = BeginDeviceY();
  }
  // The closing page ends at the very depth where the next begins, so the ranges join without a
  // gap. A refused page adds no range. The caller's picture index is not touched here.
  bool BreakAtDepth(double ADepth) {
    FPages.PageDepths.back().EndDepth = ADepth;
    if (!CountPage()) return false;
    FPages.PageDepths.push_back({ADepth, 0});
    StartPage();
    return true;
  }

  TGClass_GraphicElementar& FElement;
  TDeviceContext* FCalcDC;
  const TWO_System& FWorld;
  TFlexPages& FPages;
  // Depth per paper unit. CalculateMaster has checked that it is positive and finite before the
  // run starts.
  double FOutScale;
  std::int32_t FBasePYBefore;
  std::int32_t FPageBottom;
  std::string FText;
};

// Pictures stay whole: one that runs past the page bottom closes the page at its predecessor and
// is placed again at the top of the next. If picture 3 overflows, the page ends with 2, the next
// begins with 3, and the loop comes round with the index still at 3.
void TMasterPaging::ByPictures() {
  const std::int32_t count = FElement.PictCount();
  FPages.PagePictures.push_back({0, 0});
  std::int32_t picture = 0;
  // Holds the last picture of the page closed most recently. Starting at -1 makes picture 0 fail
  // at once when it overflows page 1, because it already stands at the top of a page.
  std::int32_t lastBreak = -1;
  while (picture < count) {
    const double pageTop = FElement.PictHG(FPages.PagePictures.back().BeginPic);
    FElement.ScreenRealPictureBegin = DeviceY(FElement.PictHG(picture), pageTop);
    FElement.ScreenActTextEnd = DeviceY(FElement.PictLG(picture), pageTop);
    if (!Place(picture, FElement.PictLG(picture) - FElement.PictHG(picture))) return;
    // Both positions are read after Place, so a text that moves them past the bottom breaks the
    // page just as a tall picture does.
    if (!BelowPage(FElement.ScreenActTextBegin) && !BelowPage(FElement.ScreenActTextEnd)) {
      ++picture;
      continue;
    }
    FPages.PagePictures.back().EndPic = picture - 1;
    if (!CountPage()) return;
    FPages.PagePictures.push_back({picture, 0});
    // The page began with this picture already: it fits on no page.
    if (picture - 1 == lastBreak) {
      FElement.CalcError = kCalcPictureNotPlaced;
      return;
    }
    StartPage();
    lastBreak = picture - 1;
  }
  // The loop closes a page only on a break, so the last one gets its end here.
  FPages.PagePictures.back().EndPic = count - 1;
}

// Pages are cut by depth, so a picture may continue over several. A cut is sought first at the end
// of the previous picture, then at a rounded depth inside the current one, and last below a
// picture whose text overflows. The index moves on only when the rest of a picture has been
// placed.
void TMasterPaging::ByDepths() {
  const std::int32_t count = FElement.PictCount();
  // The depth that fits between the drawing origin and the page's lower edge. It is read once,
  // while the base offset of page 1 is in force.
  const double length = (static_cast<double>(FElement.YWide()) - FElement.BasePY()) * FOutScale;
  const double tolerance = length / 10;
  const double step = DepthRoundingStep(tolerance);
  FPages.PageDepths.push_back({FElement.PictHG(0), 0});
  std::int32_t picture = 0;
  while (picture < count) {
    const double pageTop = FPages.PageDepths.back().BeginDepth;
    const double pictureTop = FElement.PictHG(picture);
    // A picture continued from the page before is placed only from this page's top, so its height
    // is that of the remaining part.
    const double top = pictureTop > pageTop ? pictureTop : pageTop;
    const double bottom = FElement.PictLG(picture);
    const std::int32_t bottomY = DeviceY(bottom, pageTop);
    if (BelowPage(bottomY) && picture > 0) {
      // The previous picture ended close enough to a full page: break there.
      const double previousBottom = FElement.PictLG(picture - 1);
      const double previousLength = previousBottom - pageTop;
      // With a length of 20 the tolerance is 2, so a previous picture ending 18 to 20 below the
      // page top takes the break. On the new page that distance is 0, which fails the test for a
      // positive length, so the same break is not repeated.
      if (previousLength >= length - tolerance && previousLength <= length) {
        if (!BreakAtDepth(previousBottom)) return;
        continue;
      }
    }
    FElement.ScreenRealPictureBegin = DeviceY(top, pageTop);
    FElement.ScreenActTextEnd = DeviceY(bottom, pageTop);
    if (!Place(picture, bottom - top)) return;
    // The part that fits has been placed by now. The index stays, so the rest of the picture is
    // taken up from the new page top.
    if (BelowPage(bottomY)) {
      // A page shorter than the step never advances; the page cap ends that.
      if (!BreakAtDepth(std::trunc(pageTop / step) * step + std::trunc(length / step) * step)) return;
      continue;
    }
    // Here the picture fits but its text does not, so the page ends below the picture. After the
    // last picture this leaves a page whose begin and end are equal, and CalculateLayerY puts
    // nothing on such a page.
    if ((BelowPage(FElement.ScreenActTextBegin) || BelowPage(FElement.ScreenActTextEnd)) && !BreakAtDepth(bottom))
      return;
    ++picture;
  }
  if (count > 0) FPages.PageDepths.back().EndDepth = FElement.PictLG(count - 1);
}

// The rows of the problem report by calculation error: problem and solution.
struct TCalcProblemRow {
  std::uint8_t CalcError;
  std::uint16_t Problem;
  std::uint16_t Solution;
};
// Searched by code in GetProblemInfoFrameObjects; the order of the rows does not matter as long as
// each code appears once.
constexpr TCalcProblemRow kCalcProblems[] = {
    {1, 1194, 1195}, {3, 1189, 1190}, {4, 1191, 1188},  {5, 1192, 1190},
    {7, 1235, 1236}, {10, 1312, 1313}, {11, 1588, 1589},
};
constexpr std::uint16_t kProblemShownCorrectly = 1180;
constexpr std::uint16_t kProblemNoDatabase = 1184;
constexpr std::uint16_t kSolutionNoDatabase = 3253;
constexpr std::uint16_t kProblemScaleUnit = 10415;
constexpr std::uint16_t kSolutionScaleUnit = 10416;

}  // namespace

// ---- Depth units and the small rules ----

double ConvertDepthUnit(std::string_view ASourceUnit, std::string_view ADestinationUnit, double AValue) {
  // Equal symbols need no lookup. If the conversion fails, the value comes back unchanged, so the
  // caller cannot tell a failure from a conversion by 1.
  if (ASourceUnit == ADestinationUnit) return AValue;
  double target = AValue;
  return FrameDataSource().DepthUnits().Convert(ASourceUnit, ADestinationUnit, AValue, target) ? target : AValue;
}

// Rounds a whole number up to the next multiple of a step that grows with it: 16 gives 20, 63
// gives 70, 101 gives 125. Taking 1 off before the division keeps exact multiples as they are, so
// 100 stays 100.
std::uint32_t RoundUpScaleNumber(double n) {
  constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
  // Written as a negation so that NaN also becomes 1, which gives the smallest result, 5.
  if (!(n >= 1)) n = 1;
  const double step = n <= 19 ? 5 : n <= 99 ? 10 : n <= 199 ? 25 : n <= 499 ? 50 : n <= 999 ? 100 : n <= 9999 ? 500 : 1000;
  const double rounded = step + std::trunc((n - 1) / step) * step;
  // The limit is tested before the cast, because casting a larger value or infinity to 32 bits is
  // undefined.
  return rounded >= kLargest ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(rounded);
}

// Takes the first step larger than half the tolerance: 2.5 gives 1.25 and so 2. A NaN tolerance
// fails each comparison and ends at 100.
double DepthRoundingStep(double ATolerance) {
  for (const double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
    if (step > ATolerance / 2) return step;
  return 100;
}

// Rounds up, so a partly filled page counts: 45 by 20 gives 3, 40 by 20 gives 2. The interval must
// not be zero; CalculateMaster calls this only after UsesUserBreaks. A NaN length comes back as
// NaN, which the caller has to catch.
double UserBreakPageCount(double ALength, double AInterval) {
  const double pages = ALength / AInterval;
  const double whole = std::trunc(pages);
  return pages > whole ? whole + 1 : whole;
}

// ---- Entry points ----

void TGClass_GraphicElementar::CalcDraw(TDeviceContext*) {
  ClearScreenBuffer();
  ElementarCalcDraw();
}

void TGClass_GraphicElementar::ElementarCalcDraw() {
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TGClass_GraphicElementar::CalcDrawDC() {
  TMeasuringContext display;
  CalcDraw(&display);
}

void TGClass_GraphicElementar::CreateElementPicturesCalcDrawDC() {
  // The pictures are built before the calculation, and the depending elements are refreshed last,
  // when this element's new extent is known.
  CreateElementPictures();
  CalcDrawDC();
  Link_RefreshDependingElements();
}

bool TGClass_GraphicElementar::CalcOKAndHasPict() { return CalcOK && HasPict(); }

bool TGClass_GraphicElementar::InPrimaryCalc() {
  IVarnikGraphic* graphic = nullptr;
  // Without a graphic interface the answer is false, and the null pointer is never followed.
  return GetGraphicInterface(graphic) && graphic->InFirstCalculation();
}

// Success has to be earned: CalcOK starts false and is set only at the end of a master or slave
// run. An element without pictures therefore ends with CalcOK false and CalcError 0. Slaves read
// the master's result, so the master has to be calculated before them.
void TGClass_GraphicElementar::DoCalculation(TDeviceContext* CalcDC, bool NullBased) {
  CalcOK = false;
  CalcError = 0;
  if (INFO_GetScaleParams() == nullptr) return;
  if (HasPict()) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    // A code other than 0 skips the placement, but ReleaseCalculation below still runs, so the two
    // calls stay paired.
    CalcError = PrepareCalculation(world);
    if (CalcError == 0) {
      CorrectBasePY(world);
      if (IsMaster) {
        CalculateMaster(CalcDC, world);
        // The master may have changed the scale in CheckAutoScaling, so the base offset is worked
        // out once more.
        CorrectBasePY(world);
      } else if (TGClass_GraphicElementar* master = CALC_GetMaster(); master == nullptr) {
        CalcError = kCalcNoMaster;
      } else if (!master->CalcOK) {
        CalcError = kCalcMasterNotCalculated;
      } else {
        // The slave ends where the master ends.
        SetYWide(Saturated(static_cast<double>(master->YWide()) + BasePY() - master->BasePY()));
        CalculateNoMaster(CalcDC, world, *master, NullBased);
      }
    }
    ReleaseCalculation();
  }
  if (!CalcOK) {
    // The visible rectangle stays, without a drawing origin.
    SetYPos(BeginPYOf(*this));
    SetYWide(Saturated(static_cast<double>(YWide()) - BasePY()));
    SetBasePY(0);
    InnerBottom = YWide();
  }
}

// BasePY still holds the previous offset when it is compared, so the new one is stored only after
// the move. Calling this again with an unchanged offset moves nothing.
void TGClass_GraphicElementar::CorrectBasePY(const TWO_System& World) {
  const std::int32_t current = CalculateBasePY(World);
  std::int32_t position = YPos();
  std::int32_t size = YWide();
  if (MoveDrawingOrigin(BasePY(), current, position, size)) {
    SetYPos(position);
    SetYWide(size);
  }
  SetBasePY(current);
  InnerBottom = YWide();
}

// The same move along X, which keeps the right edge in place and sets InnerRight instead of
// InnerBottom.
void TGClass_GraphicElementar::CorrectBasePX(const TWO_System& World) {
  const std::int32_t current = CalculateBasePX(World);
  std::int32_t position = XPos();
  std::int32_t size = XWide();
  if (MoveDrawingOrigin(BasePX(), current, position, size)) {
    SetXPos(position);
    SetXWide(size);
  }
  SetBasePX(current);
  InnerRight = XWide();
}

// ---- Master and slaves ----

void TGClass_GraphicElementar::CalculateMaster(TDeviceContext* CalcDC, const TWO_System& World) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  TFlexPages* pages = CALC_GetFlexPages();
  if (scale == nullptr || pages == nullptr) return;
  // Paging appends its ranges, so those of an earlier run have to go first.
  pages->Clear();
  // With user breaks the page ranges follow from the interval alone, so no picture is placed and
  // only the count is kept.
  if (UsesUserBreaks(*scale, *this)) {
    const double length = scale->AutoRange() ? GetMaxTiefe() : scale->RangeFinalTo() - scale->RangeFinalFrom();
    const double count = UserBreakPageCount(length, UserBreakIntervalOf(*scale, *this));
    // The negated comparison also catches a NaN count, which would pass a plain test for too many
    // pages.
    if (!(count <= kMaxCalculatedPages)) {
      CalcError = kCalcTooManyPages;
      return;
    }
    pages->PageCount = Saturated(count);
    InnerBottom = YWide();
    CalcOK = true;
    return;
  }
  // Breaking by depth can split a picture, so it needs no fitting scale. Paging by whole pictures
  // does, and stops here if the thickness is too much for the page.
  if (!scale->AutoBreak() && !CheckAutoScaling()) {
    CalcError = kCalcNotPlaced;
    return;
  }
  // Read after the automatic scaling, which may have changed the scale.
  const double outScale = GetOutScaleFromFrame();
  if (!IsUsableOutScale(outScale)) {
    CalcError = kCalcNotPlaced;
    return;
  }
  const std::int32_t basePYBefore = BasePY();
  // Only page 1 starts lower by the group's largest offset. This must happen before the paging
  // object is built, because its constructor reads the base offset.
  if (scale->MoveNullBase()) SetBasePY(Saturated(static_cast<double>(basePYBefore) + CALC_GetMaxYBaseOffset()));
  TMasterPaging paging(*this, CalcDC, World, *pages, outScale, basePYBefore);
  if (scale->AutoBreak())
    paging.ByDepths();
  else
    paging.ByPictures();
  // A run that stays on page 1 never reaches StartPage, and a failed one may return before it, so
  // the offset is set back here in each case.
  SetBasePY(basePYBefore);
  CalcOK = CalcError == 0;
}

// Finds a scale number and stores it, then tells whether the thickness fits the height at that
// scale. The number is stored before the test, so it stays changed even when the answer is false.
// With neither automatic option on, the existing scale is only tested.
bool TGClass_GraphicElementar::CheckAutoScaling() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return false;
  double sum = 0;
  double thickness = 0;
  GetSumAndMae(sum, thickness);
  const std::string unit = INFO_GetDepthUnitSymbol();
  // The formulas below work in metres, whatever unit the element uses.
  sum = ConvertDepthUnit(unit, "m", sum);
  thickness = ConvertDepthUnit(unit, "m", thickness);
  const double height = static_cast<double>(YWide()) - CALC_GetYBaseOffset();
  std::uint32_t scaleNumber = scale->Scale();
  // No scale places a depth on a height that is not there: the scale stays.
  if (scale->FitToPage()) {
    if (height <= kFitToPageMargin) return false;
    // A sum of 30.5 m on a height of 2150 gives 30.5 / 2000 * 10000 = 152.5, so n is 153 and the
    // scale number 175.
    const double n = std::trunc(sum / (height - kFitToPageMargin) * 10000) + 1;
    if (std::isnan(n)) return false;
    scaleNumber = RoundUpScaleNumber(n);
  } else if (scale->AutoScale()) {
    if (height <= 0) return false;
    double n = std::trunc(thickness / height * 10000) + 1;
    const double bySum = std::trunc(sum / 3) + 1;
    if (std::isnan(n) || std::isnan(bySum)) return false;
    // The larger of the two demands counts, and the scale number is only ever raised. A thickness
    // of 12.5 m on a height of 2000 gives 63, a sum of 30 m gives 11: a stored 50 becomes 70,
    // while a stored 100 stays.
    if (n < bySum) n = bySum;
    if (scaleNumber < n) scaleNumber = RoundUpScaleNumber(n);
  }
  scale->SetScale(scaleNumber);
  // The test for a positive number comes first because the number is the divisor. At 175 a
  // thickness of 10 m takes 571 paper units.
  return scaleNumber > 0 && RoundHalfEven(thickness / (scaleNumber / 10000.0)) <= height;
}

// Places the slave's pictures on each page of the master, clipped to the depth range of that page.
// A picture crossing a page break is thus placed once for each page it touches. The first failed
// placement ends the run with CalcOK still false.
void TGClass_GraphicElementar::CalculateNoMaster(TDeviceContext* CalcDC, const TWO_System& World,
                                                 TGClass_GraphicElementar& MasterEl, bool NullBased) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return;
  if (UsesUserBreaks(*scale, *this)) {
    InnerBottom = YWide();
    CalcOK = true;
    return;
  }
  const double outScale = GetOutScaleFromFrame();
  if (!IsUsableOutScale(outScale)) {
    CalcError = kCalcNotPlaced;
    return;
  }
  const std::int32_t count = PictCount();
  const std::int32_t pageCount = MasterEl.CALC_GetPageCount();
  std::string text;
  for (std::int32_t page = 1; page <= pageCount; ++page) {
    // Texts start again at the drawing origin on each page; otherwise the last text of one page
    // would push down the first of the next.
    ScreenActTextBegin = World.ConWY(BeginPYOf(*this));
    const double pageStart = MasterEl.GetPageBeg(page);
    const double pageEnd = MasterEl.GetPageEnd(page);
    for (std::int32_t picture = 0; picture < count; ++picture) {
      double start = 0;
      double end = 0;
      std::int32_t top = 0;
      std::int32_t bottom = 0;
      const double pictureEnd = PictLG(picture);
      // Pictures outside the page are skipped. On a page from 10 to 20, a picture from 8 to 13
      // gives start 10 and end 13, so it is placed with height 3.
      if (!CalculateLayerY(pageStart, pageEnd, PictHG(picture), pictureEnd, outScale, start, end, top, bottom))
        continue;
      ScreenRealPictureBegin = World.ConWY(top);
      ScreenActTextEnd = World.ConWY(bottom);
      if (!CalculatePlace(CalcDC, World, picture, end - start, text)) {
        CalcError = kCalcPictureNotPlaced;
        return;
      }
      // A place behind the last picture, when that ends on this page.
      if (NullBased && picture == count - 1 && pictureEnd <= pageEnd &&
          !CalculatePlace(CalcDC, World, picture + 1, 0, text)) {
        CalcError = kCalcPictureNotPlaced;
        return;
      }
    }
  }
  CalcOK = true;
  InnerBottom = YWide();
}

// ---- The master's view ----

TGClass_GraphicElementar* TGClass_GraphicElementar::CALC_GetMaster() {
  IVarnikGraphicGroup* group = nullptr;
  // The result is null without a group, and the callers here test for that before using it.
  return GetGraphicGroupInterface(group) ? group->CALC_GetFrameMaster() : nullptr;
}

double TGClass_GraphicElementar::CALC_GetMasterPageStartDepth(std::int32_t APageNumber) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master != nullptr ? master->GetPageBeg(APageNumber) : 0;
}

double TGClass_GraphicElementar::CALC_GetMasterPageEndDepth(std::int32_t APageNumber) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master != nullptr ? master->GetPageEnd(APageNumber) : 0;
}

std::int32_t TGClass_GraphicElementar::CALC_GetMasterPageCount() {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master != nullptr ? master->CALC_GetPageCount() : 0;
}

std::string TGClass_GraphicElementar::CALC_GetMasterDepthUnitSymbol() {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  return master != nullptr ? master->INFO_GetDepthUnitSymbol() : "m";
}

double TGClass_GraphicElementar::CALC_GetMasterDepthValue(std::string_view AElementUnitSymbol, double ADepthValue) {
  // The given depth is in the master's unit and the result in the element's. Without a master,
  // metres are taken as the source unit.
  return ConvertDepthUnit(CALC_GetMasterDepthUnitSymbol(), AElementUnitSymbol, ADepthValue);
}

std::int32_t TGClass_GraphicElementar::CALC_GetMaxYBaseOffset() {
  IVarnikGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->CALC_GetFrameMaxYBaseOffset() : 0;
}

bool TGClass_GraphicElementar::DRAW_IsOnPage(std::int32_t APageNumber) {
  // A slave has no pages of its own and goes by the master's count. Without a master that count is
  // 0, so it is on no page from 1 upwards.
  return (IsMaster ? CALC_GetPageCount() : CALC_GetMasterPageCount()) >= APageNumber;
}

// ---- The frame's scale values ----

double TGClass_GraphicElementar::GetOutScaleFromFrame() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  // The fallback of 1 covers missing scale parameters only. A value from the parameters can still
  // be unusable, so the calculations test it before dividing.
  return scale != nullptr ? scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()) : 1;
}

bool TGClass_GraphicElementar::UseAngleInGraphic() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  return scale != nullptr && scale->UseAngleInGraphic();
}

double TGClass_GraphicElementar::GetAngleFactorFromFrame() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  return scale != nullptr ? scale->AngleFactor() : 1;
}

bool TGClass_GraphicElementar::UseDepthFactorInGraphic() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  return scale != nullptr && scale->UseFactor();
}

double TGClass_GraphicElementar::GetDepthFactorFromFrame() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  return scale != nullptr ? scale->ScaleFactor() : 1;
}

// ---- Page ranges and user breaks ----

double TGClass_GraphicElementar::GetPageBeg(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  // Until a calculation has succeeded there are no ranges to report, and each page begins at 0.
  if (scale == nullptr || !CalcOKAndHasPict()) return 0;
  const bool userBreaks = UsesUserBreaks(*scale, *this);
  double begin = 0;
  if (userBreaks) {
    begin = GetDrawVonUserBreak(OnPage);
  } else if (!IsMaster) {
    begin = CALC_GetMasterPageStartDepth(OnPage);
  } else {
    const TFlexPages* pages = CALC_GetFlexPages();
    if (pages == nullptr || OnPage > pages->PageCount) return 0;
    // The master returns its range directly, so the widening for page 1 below applies to slaves
    // and to user breaks only.
    return scale->AutoBreak() ? pages->BeginDepth(OnPage) : PictHG(pages->BeginPic(OnPage));
  }
  // The first picture may begin above the range when the drawing origin is lowered.
  if (OnPage == 1 && scale->AutoRange() && BasePY() > 0) {
    const double first = PictHG(0);
    if (first < begin) begin = first;
  }
  return begin;
}

double TGClass_GraphicElementar::GetPageEnd(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || !CalcOKAndHasPict()) return 0;
  // User breaks are tested before the master question, in the same order as in GetPageBeg, so that
  // both ends of a page come from the same source.
  if (UsesUserBreaks(*scale, *this)) return GetDrawBisUserBreak(OnPage);
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  const TFlexPages* pages = CALC_GetFlexPages();
  if (pages == nullptr || OnPage > pages->PageCount) return 0;
  return scale->AutoBreak() ? pages->EndDepth(OnPage) : PictLG(pages->EndPic(OnPage));
}

double TGClass_GraphicElementar::GetDrawVonUserBreakD() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return 0;
  const double interval = UserBreakIntervalOf(*scale, *this);
  // Without a positive interval there are no breaks to align to.
  if (!(interval > 0)) return 0;
  // Moves the range start back to a multiple of the interval: a range from 37 with interval 10
  // starts its pages at 30.
  return std::trunc(scale->RangeFrom() / interval) * interval;
}

double TGClass_GraphicElementar::GetDrawVonUserBreak(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return 0;
  // Page 3 of that range begins at 30 + 2 * 10 = 50. The page number becomes a double before 1 is
  // taken off, so no value of it can overflow.
  return GetDrawVonUserBreakD() + (static_cast<double>(OnPage) - 1) * UserBreakIntervalOf(*scale, *this);
}

double TGClass_GraphicElementar::GetDrawBisUserBreak(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return 0;
  // The end of a page is the begin of the next: page 3 ends at 30 + 3 * 10 = 60, where page 4
  // starts.
  return GetDrawVonUserBreakD() + static_cast<double>(OnPage) * UserBreakIntervalOf(*scale, *this);
}

double TGClass_GraphicElementar::GetPageMeter() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale != nullptr && UsesUserBreaks(*scale, *this)) return UserBreakIntervalOf(*scale, *this);
  // The depth one page covers, by the formula ByDepths uses for its page length.
  return (static_cast<double>(YWide()) - BasePY()) * GetOutScaleFromFrame();
}

std::int32_t TGClass_GraphicElementar::GetNullBaseLine() {
  // After a failed calculation the offset is cleared into the position, so the position alone is
  // the line. Otherwise a slave uses the master's line, which keeps equal depths level across the
  // columns.
  if (!CalcOK) return YPos();
  if (IsMaster) return BeginPYOf(*this);
  const TGClass_GraphicElementar* master = CALC_GetMaster();
  return master != nullptr ? BeginPYOf(*master) : YPos();
}

// ---- Depth intervals in page Y ----

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, double& NewLayerStart, double& NewLayerEnd,
                                               TRect32& LayerRect) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || !IsUsableOutScale(OutScale)) return false;
  const double rangeStart = scale->AutoRange() ? 0 : scale->RangeFrom();
  // An empty page range holds nothing, not even a layer at exactly that depth.
  if (PageStart == PageEnd) return false;
  // Touching is not overlapping for layers with a height: on a page from 10 to 20, layers from 5
  // to 10 and from 20 to 25 are both refused. The third case is a layer that covers the whole
  // page. On a refusal the output values are left as they were.
  const bool overlaps = (LayerStart >= PageStart && LayerStart < PageEnd) ||
                        (LayerEnd > PageStart && LayerEnd <= PageEnd) ||
                        (LayerStart <= PageStart && LayerEnd >= PageEnd);
  if (!overlaps) return false;
  NewLayerStart = LayerStart > PageStart ? LayerStart : PageStart;
  NewLayerEnd = LayerEnd < PageEnd ? LayerEnd : PageEnd;
  double nullLine = GetNullBaseLine();
  double origin = PageStart;
  // Page 1 is measured from the range start instead of the page start, because GetPageBeg may
  // place its begin above the range. With range start 0 and an out-scale of 0.01, a layer from -2
  // then begins 200 units above the zero line.
  if (GetGraphActPage() == 1) {
    if (scale->MoveNullBase()) nullLine += CALC_GetMaxYBaseOffset();
    origin = rangeStart;
  }
  LayerRect.top = Saturated(nullLine + RoundHalfEvenInt32((NewLayerStart - origin) / OutScale));
  LayerRect.bottom = Saturated(nullLine + RoundHalfEvenInt32((NewLayerEnd - origin) / OutScale));
  return true;
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, TRect32& LayerRect) {
  double start = 0;
  double end = 0;
  return CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, start, end, LayerRect);
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, double& NewLayerStart, double& NewLayerEnd,
                                               std::int32_t& LayerTop, std::int32_t& LayerBottom) {
  // The rectangle starts with the caller's values, so top and bottom come back unchanged when the
  // layer is not on the page.
  TRect32 rect{0, LayerTop, 0, LayerBottom};
  const bool inside =
      CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, NewLayerStart, NewLayerEnd, rect);
  LayerTop = rect.top;
  LayerBottom = rect.bottom;
  return inside;
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, double& NewLayerStart, double& NewLayerEnd,
                                               std::int32_t& LayerTop, std::int32_t& LayerBottom,
                                               bool InitScreenTextPars) {
  const bool inside = CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, NewLayerStart, NewLayerEnd,
                                      LayerTop, LayerBottom);
  // The picture's page position is stored for the text placement only for a layer on the page;
  // otherwise the values of the picture before remain.
  if (inside && InitScreenTextPars) {
    ScreenRealPictureBegin = LayerTop;
    ScreenActTextEnd = LayerBottom;
  }
  return inside;
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, std::int32_t& LayerTop, std::int32_t& LayerBottom) {
  double start = 0;
  double end = 0;
  return CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, start, end, LayerTop, LayerBottom);
}

bool TGClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double ADepth, double OutScale,
                                               std::int32_t& LayerTop) {
  std::int32_t bottom = 0;
  // A single depth is a layer of height 0. Unlike a layer with height, it is accepted at both ends
  // of a page, so a depth exactly on a break is found on the pages before and after it.
  return CalculateLayerY(PageStart, PageEnd, ADepth, ADepth, OutScale, LayerTop, bottom);
}

// ---- Texts beside pictures ----

std::string TGClass_GraphicElementar::GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset,
                                                         std::int32_t Decimals) {
  double depth = ATiefe - ElevationOffset;
  // The factor is applied to the text only when the drawing does not use the angle itself. The
  // offset has been taken off before, so it is not scaled.
  if (!UseAngleInGraphic() && UseAngleTiefenText()) depth *= GetAngleFactorFromFrame();
  // An absolute text counts down from the given height: 120 with a depth of 15 shows 105.
  return FloatToStrFixedLocal(UseAbsoluteTiefenText() ? NNHoehe - depth : depth, Decimals);
}

// ScreenActTextBegin works as a cursor: it is the first free position, is moved down here if
// needed, and ends below this text. Calls therefore have to follow the pictures from top to
// bottom. The net height reserves the space, while the block height only positions the text inside
// it.
void TGClass_GraphicElementar::CheckTextAlign(std::int32_t TheAlign, bool AllowHoles, std::int32_t ScreenNettoHigh,
                                              std::int32_t ScreenTextBlockHigh, std::int32_t& AlignedTextBlockTop) {
  // Sums in 64 bits, saturated into 32: a text of any height must not wrap around.
  const auto sum = [](std::int64_t a, std::int64_t b) { return Saturated(static_cast<double>(a + b)); };
  const std::int32_t textLatestBegin = sum(ScreenActTextEnd, -static_cast<std::int64_t>(ScreenNettoHigh));
  if (AllowHoles) {
    // With holes allowed, the text may start above its picture so that it ends with it. For a
    // picture from 100 to 150, a text of 80 and a cursor at 40, the latest begin is 70 and the
    // cursor moves there. A cursor at 90 stays, since it is past that already.
    if (ScreenActTextBegin < ScreenRealPictureBegin && ScreenActTextBegin < textLatestBegin)
      ScreenActTextBegin = std::min(ScreenRealPictureBegin, textLatestBegin);
  } else if (ScreenActTextBegin < ScreenRealPictureBegin) {
    ScreenActTextBegin = ScreenRealPictureBegin;
  }
  const std::int32_t begin = ScreenActTextBegin;
  const std::int32_t beginPlusText = sum(begin, ScreenNettoHigh);
  std::int32_t textEnd = 0;
  switch (TheAlign) {
    case 1:
      AlignedTextBlockTop = begin;
      // The longer of picture and text decides where the next text may begin.
      textEnd = std::max(ScreenActTextEnd, beginPlusText);
      break;
    case 2:
      // A text taller than the remaining picture is centred in its own net height: net 60 and
      // block 40 give begin + 10. Otherwise it is centred in the picture: begin 100, end 200 and
      // block 40 give 130.
      if (ScreenActTextEnd < beginPlusText) {
        AlignedTextBlockTop = sum(begin, (static_cast<std::int64_t>(ScreenNettoHigh) - ScreenTextBlockHigh) / 2);
        textEnd = beginPlusText;
      } else {
        AlignedTextBlockTop =
            sum(begin, (static_cast<std::int64_t>(ScreenActTextEnd) - begin - ScreenTextBlockHigh) / 2);
        textEnd = ScreenActTextEnd;
      }
      break;
    case 3:
      textEnd = std::max(ScreenActTextEnd, beginPlusText);
      // The block is set against the lower end: end 200 and block 40 give 160.
      AlignedTextBlockTop = sum(textEnd, -static_cast<std::int64_t>(ScreenTextBlockHigh));
      break;
    default:
      // For other alignments the block top is left unset by this call and the cursor does not pass
      // the text.
      return;
  }
  // The next text begins below this one.
  ScreenActTextBegin = textEnd;
}

// ---- Problems ----

void TGClass_GraphicElementar::HandleProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale != nullptr && scale->ScalePaperUnitSymbol().empty()) {
    ProblemInfo.TheProblem = kProblemScaleUnit;
    ProblemInfo.TheLoesung = kSolutionScaleUnit;
  }
  GetProblemInfo(ProblemInfo);
}

void TGClass_GraphicElementar::GetProblemInfoFrameObjects(TGL_ProblemInfo& ProblemInfo) {
  // The defaults are written first and the texts cleared, so nothing from an earlier report
  // remains. A missing database then takes precedence over any calculation error.
  ProblemInfo.TheProblem = kProblemShownCorrectly;
  ProblemInfo.TheLoesung = 0;
  ProblemInfo.TheProblemStr.clear();
  ProblemInfo.TheLoesungStr.clear();
  if (GetDATA_Database() == nullptr) {
    ProblemInfo.TheProblem = kProblemNoDatabase;
    ProblemInfo.TheLoesung = kSolutionNoDatabase;
    return;
  }
  if (CalcOK) return;
  // A code without a row keeps the values set at the top.
  for (const TCalcProblemRow& row : kCalcProblems) {
    if (row.CalcError != CalcError) continue;
    ProblemInfo.TheProblem = row.Problem;
    ProblemInfo.TheLoesung = row.Solution;
    return;
  }
}

}  // namespace varnik
