// The map frame: its parameter classes and its element list of borders, grid lines, ticks and
// grid texts. Positions are tenths of a millimetre, y downwards; the ticks lie outside the frame.
#include "drawings/siteplans/SitePlanMapFrame.h"

#include <algorithm>
#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/WrappingArithmetic.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Keeps a map frame's settings as a tree of properties and turns them into plain line and text
// elements. GetElementList is the centre: it takes the final extent and map area of a plan, asks
// the grid for its step, works out the outer rectangle, then draws the borders, the rows and the
// columns through one TFrameElementWriter. TGridRun decides for each direction which multiples of
// the step are walked. The parameter classes supply switches, pens and the font, and set their
// defaults in InitProperties. The registration function at the end must run before these classes
// can be found by their class IDs.
constexpr std::int32_t kMapLayoutHelpID = 10565, kFrameHelpID = 7460;
// In tenths of a millimetre, so a tick is 2 mm long. The texts start from the outer end of the
// tick, so a longer tick also moves them outwards.
constexpr std::int32_t kTickLength = 20;
constexpr std::uint16_t kRotatedAngle = 900;

// The borders, the grid, the grid texts and the frame all ask here, so the parts show the same
// help page as the frame that holds them. The answer depends on where the object stands in the
// tree at the time of the call.
std::int32_t FrameHelpID(const TG_Varnik& AObject) {
  return AObject.HasAsParent(kEGIS_MapLayoutClassID) ? kMapLayoutHelpID : kFrameHelpID;
}

// Both tests are strict: for equal values Greater and Less are both false. GetElementList relies
// on this, for a value exactly on the edge of the extent gets a tick and a text but no grid line.
bool Greater(double a, double b) { return CompareFloatNaN(a, b, 0) > 0; }
bool Less(double a, double b) { return CompareFloatNaN(a, b, 0) < 0; }

// One direction of the grid: the multiples of Step from Trunc(Min / Step) × Step on, and how
// many steps reach Max. A count that is not finite or too large skips the direction.
struct TGridRun {
  // World coordinate of index 0. Trunc rounds towards zero, so with a step of 100 a minimum of
  // 1230 gives 1200, which lies below the extent, while -1230 gives -1200, which lies above the
  // minimum.
  double First = 0;
  std::int32_t Count = -1;  // last index; below 0 nothing runs

  // With AMin 1230, AMax 1730 and AStep 100, First is 1200 and (1730 - 1200) / 100 is 5.3, so
  // Count becomes 5 and the indexes 0 to 5 stand for 1200 to 1700. The caller still has to drop
  // values below AMin.
  TGridRun(double AMin, double AMax, double AStep) {
    First = std::trunc(AMin / AStep) * AStep;
    const double steps = std::round(std::trunc((AMax - First) / AStep));
    // The finite test has to come before the cast, because casting a NaN or an infinity to an
    // integer is undefined in C++. A step of 0 ends here too, since First is then NaN. On return
    // Count keeps its -1, so the caller's loop does not run.
    if (!std::isfinite(steps) || steps >= kSitePlanMaxGridLines) return;
    Count = static_cast<std::int32_t>(steps);
  }
};

// The lines and texts of one pass, with what every element of it shares.
class TFrameElementWriter {
 public:
  // Holds references, so it must not outlive the GetElementList call that makes it. AGridText may
  // be null: the texts then have no decimals and no font. The decimals are read once here and hold
  // for all texts of the pass.
  TFrameElementWriter(IVarnikGraphic& AGraphic, TGClass_GraphicObjects& AList, std::uint8_t ALayer,
                      TGClass_SitePlanGridText* AGridText)
      : FGraphic(AGraphic), FList(AList), FLayer(ALayer), FGridText(AGridText),
        FNumbers(AGridText != nullptr ? AGridText->TextDecimals() : 0) {}

  // Callers pass 0 for either width or height, which makes the line vertical or horizontal.
  void Line(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const TGClass_Line* pen) {
    FGraphic.OBJECTS_AddLine(FList, x, y, width, height, FLayer, pen);
  }

  // The angle goes into the stored font first: the font keeps the angle of the last text.
  void Text(std::int32_t x, std::int32_t y, double value, bool rotated, std::int32_t align) {
    TGClass_Font* font = FGridText != nullptr ? FGridText->Font() : nullptr;
    // The 0 matters as much as the rotated angle: a plain text on the right would otherwise find
    // the font still turned by a rotated text on the left of the same row.
    if (font != nullptr) font->SetFontAngle(rotated ? kRotatedAngle : 0);
    FGraphic.OBJECTS_AddText(FList, x, y, FLayer, FNumbers(value), align, font, &FMeasuring);
  }

 private:
  IVarnikGraphic& FGraphic;
  TGClass_GraphicObjects& FList;
  std::uint8_t FLayer;
  TGClass_SitePlanGridText* FGridText;
  TFixedLocalNumberText FNumbers;
  TMeasuringContext FMeasuring;
};

}  // namespace

// ---- Borders ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanBorders, TG_Varnik, "TGClass_SitePlanBorders")

void TGClass_SitePlanBorders::InitProperties() {
  // The default is set when InitProperty answers true, that is for an item just created. A side
  // that is already there and switched off stays off.
  for (std::int32_t ident : {DrawLeftBorderIdent, DrawRightBorderIdent, DrawTopBorderIdent, DrawBottomBorderIdent})
    if (InitProperty<TG_PropertyByte>(ident)) SetPVBoolean(ident, true);
  InitVarnikClass<TGClass_Line>(BorderLineIdent);
}

std::string TGClass_SitePlanBorders::GetUserClassName() const { return GetResourceText(kMsgOutline); }

std::int32_t TGClass_SitePlanBorders::GetHelpClassID() const { return FrameHelpID(*this); }

TGClass_Line* TGClass_SitePlanBorders::BorderLine() const { return ChildAs<TGClass_Line>(*this, BorderLineIdent); }

// ---- Grid ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanGrid, TG_Varnik, "TGClass_SitePlanGrid")

void TGClass_SitePlanGrid::InitProperties() {
  if (InitProperty<TG_PropertyByte>(DrawHorizontalGridIdent)) SetDrawHorizontalGrid(true);
  if (InitProperty<TG_PropertyByte>(DrawVerticalGridIdent)) SetDrawVerticalGrid(true);
  // In world units. It applies as long as UseStepCount is off.
  if (InitProperty<TG_PropertyReal>(GridStepIdent)) SetGridStep(1000);
  InitVarnikClass<TGClass_Line>(GridLineIdent);
  // Unlike its neighbours, this switch gets no default of its own here. The StepCount of 5 below
  // has no effect until the switch is on.
  InitProperty<TG_PropertyByte>(UseStepCountIdent);
  if (InitProperty<TG_PropertyInt16>(StepCountIdent)) SetStepCount(5);
}

std::string TGClass_SitePlanGrid::GetUserClassName() const { return GetResourceText(kMsgGrid); }

std::int32_t TGClass_SitePlanGrid::GetHelpClassID() const { return FrameHelpID(*this); }

TGClass_Line* TGClass_SitePlanGrid::GridLine() const { return ChildAs<TGClass_Line>(*this, GridLineIdent); }

double TGClass_SitePlanGrid::EffectiveStep(double MinRE, double MaxRE, double MinHE, double MaxHE) const {
  if (!UseStepCount()) return GridStep();
  const std::int16_t count = StepCount();
  // A count of 0 would divide by zero and a negative one would turn the step negative. The 0
  // returned instead makes GetElementList stop after the borders.
  if (count <= 0) return 0;
  // For sides of 1003 and 640 and a count of 5, the quotients 200.6 and 128 round to 201 and 128,
  // and the step is 128. The longer side therefore gets more steps than the count says. A very
  // small extent can round to 0, as 2 / 5 does, and then has no grid.
  return std::min(RoundHalfEven((MaxRE - MinRE) / count), RoundHalfEven((MaxHE - MinHE) / count));
}

// ---- Grid texts ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanGridText, TG_Varnik, "TGClass_SitePlanGridText")

void TGClass_SitePlanGridText::InitProperties() {
  // The four older switches must exist before the loop at the end reads them. The two that draw
  // texts start switched on, the two that rotate get no default here.
  if (InitProperty<TG_PropertyByte>(DrawHorizontalGridText_DeprecatedIdent))
    SetPVBoolean(DrawHorizontalGridText_DeprecatedIdent, true);
  if (InitProperty<TG_PropertyByte>(DrawVerticalGridText_DeprecatedIdent))
    SetPVBoolean(DrawVerticalGridText_DeprecatedIdent, true);
  InitProperty<TG_PropertyByte>(TextDecimalsIdent);
  InitVarnikClass<TGClass_Font>(FontIdent);
  InitProperty<TG_PropertyByte>(RotateHorizontalGridText_DeprecatedIdent);
  InitProperty<TG_PropertyByte>(RotateVerticalGridText_DeprecatedIdent);
  // Each newer item starts from the older switch it replaces, as that switch stands now.
  constexpr std::int32_t kFromOlder[][2] = {
      {TopGridTextIdent, DrawVerticalGridText_DeprecatedIdent},
      {TopGridTextRotateIdent, RotateVerticalGridText_DeprecatedIdent},
      {BottomGridTextIdent, DrawVerticalGridText_DeprecatedIdent},
      {BottomGridTextRotateIdent, RotateVerticalGridText_DeprecatedIdent},
      {LeftGridTextIdent, DrawHorizontalGridText_DeprecatedIdent},
      {LeftGridTextRotateIdent, RotateHorizontalGridText_DeprecatedIdent},
      {RightGridTextIdent, DrawHorizontalGridText_DeprecatedIdent},
      {RightGridTextRotateIdent, RotateHorizontalGridText_DeprecatedIdent},
  };
  // Horizontal grid lines end at the left and right sides and vertical ones at the top and bottom,
  // hence the pairing in the table. If item 2 is off and items 7 and 9 are missing, both are
  // created switched off; where they exist they keep their own values.
  for (const auto& [ident, older] : kFromOlder)
    if (InitProperty<TG_PropertyByte>(ident)) SetPVBoolean(ident, GetPVBoolean(older));
}

std::string TGClass_SitePlanGridText::GetUserClassName() const { return GetResourceText(kMsgTextCaption); }

std::int32_t TGClass_SitePlanGridText::GetHelpClassID() const { return FrameHelpID(*this); }

TGClass_Font* TGClass_SitePlanGridText::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

// ---- Frame ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanFrame, TG_Varnik, "TGClass_SitePlanFrame")

void TGClass_SitePlanFrame::InitProperties() {
  InitVarnikClass<TGClass_SitePlanBorders>(BordersIdent, 1);
  InitVarnikClass<TGClass_SitePlanGrid>(GridIdent, 2);
  InitVarnikClass<TGClass_SitePlanGridText>(GridTextIdent, 3);
  // GetElementList does not read these two offsets. It uses the ones in Area, so the caller
  // decides which offsets move the borders.
  InitProperty<TG_PropertyInt16>(OffsetXIdent);
  InitProperty<TG_PropertyInt16>(OffsetYIdent);
}

std::string TGClass_SitePlanFrame::GetUserClassName() const { return GetResourceText(kMsgMapFrame); }

std::int32_t TGClass_SitePlanFrame::GetHelpClassID() const { return FrameHelpID(*this); }

bool TGClass_SitePlanFrame::InMapLayout() const { return HasAsParent(kEGIS_MapLayoutClassID); }

TGClass_SitePlanBorders* TGClass_SitePlanFrame::Borders() const {
  return ChildAs<TGClass_SitePlanBorders>(*this, BordersIdent);
}

TGClass_SitePlanGrid* TGClass_SitePlanFrame::Grid() const { return ChildAs<TGClass_SitePlanGrid>(*this, GridIdent); }

TGClass_SitePlanGridText* TGClass_SitePlanFrame::GridText() const {
  return ChildAs<TGClass_SitePlanGridText>(*this, GridTextIdent);
}

void TGClass_SitePlanFrame::GetElementList(TGClass_GraphicObjects& ElementList, const TSitePlanFrameArea& Area) {
  // Elements are added and none are removed, so the caller has to empty the layer first, as
  // TGClass_SitePlan::CheckFrameScenes does; a second call would otherwise double the frame.
  IVarnikGraphic* graphic = GraphicOf(*this);
  if (Area.MapScale == 0 || graphic == nullptr) return;
  const TGClass_SitePlanBorders* borders = Borders();
  const TGClass_SitePlanGrid* grid = Grid();
  TGClass_SitePlanGridText* gridText = GridText();
  // A missing grid gives a step of 0, which leaves the borders and ends the call at the grid test
  // below.
  const double w = grid != nullptr ? grid->EffectiveStep(Area.MinRE, Area.MaxRE, Area.MinHE, Area.MaxHE) : 0;
  // The cast keeps the low 8 bits, so the layer number has to lie within 0 to 255.
  TFrameElementWriter out(*graphic, ElementList, static_cast<std::uint8_t>(Area.Layer), gridText);

  // The offsets push the borders outwards on both sides: MapXPos 200, MapWidth 1000 and
  // FrameOffsetX 50 give left 150, right 1250 and a width of 1100. Negative offsets draw them
  // inside the map area. The grid lines do not follow the offsets, the ticks and texts do.
  const std::int32_t left = WrapSub(Area.MapXPos, Area.FrameOffsetX);
  const std::int32_t right = WrapAdd(WrapAdd(Area.MapXPos, Area.MapWidth), Area.FrameOffsetX);
  const std::int32_t top = WrapSub(Area.MapYPos, Area.FrameOffsetY);
  const std::int32_t bottom = WrapAdd(WrapAdd(Area.MapYPos, Area.MapHeight), Area.FrameOffsetY);
  const std::int32_t width = WrapSub(right, left), height = WrapSub(bottom, top);
  // World units per tenth of a millimetre on paper. At a MapScale of 1000 s is 0.1, so with a
  // CoordFactor of 1 a distance of 50 becomes 500, or 50 mm. Both walks divide by s, which is why
  // a scale of 0 has to leave at the top.
  const double s = Area.MapScale / 10000;

  if (borders != nullptr) {
    const TGClass_Line* pen = borders->BorderLine();
    if (borders->DrawTopBorder()) out.Line(left, top, width, 0, pen);
    if (borders->DrawBottomBorder()) out.Line(left, bottom, width, 0, pen);
    if (borders->DrawLeftBorder()) out.Line(left, top, 0, height, pen);
    if (borders->DrawRightBorder()) out.Line(right, top, 0, height, pen);
  }
  // The grid lines need the text object as well: without it the call ends here even when the lines
  // are switched on.
  if (grid == nullptr || gridText == nullptr || !Greater(w, 0)) return;
  const TGClass_Line* pen = grid->GridLine();

  if (grid->DrawHorizontalGrid() || gridText->LeftGridText() || gridText->RightGridText()) {
    const TGridRun run(Area.MinHE, Area.MaxHE, w);
    for (std::int32_t i = 0; i <= run.Count; ++i) {
      // Each value is worked out from its index and not by adding w again and again, so rounding
      // errors do not pile up along the grid. e is the distance from the lower edge of the extent.
      const double v = run.First + i * w, e = v - Area.MinHE;
      // World heights grow upwards and y grows downwards, so the distance is taken off the lower
      // edge of the map: MapYPos 300, MapHeight 1000 and a distance of 500 on paper give y 800.
      const std::int32_t y =
          WrapSub(WrapAdd(Area.MapYPos, Area.MapHeight), RoundHalfEvenInt32(e * Area.CoordFactor / s));
      // The lines span the map area itself and are drawn strictly inside the extent.
      if (grid->DrawHorizontalGrid() && Less(Area.MinHE, v) && Less(v, Area.MaxHE))
        out.Line(Area.MapXPos, y, Area.MapWidth, 0, pen);
      // Drops an index 0 that lies below the extent, such as 1200 for a minimum of 1230.
      if (Less(v, Area.MinHE) || Greater(v, Area.MaxHE)) continue;
      // In the southern hemisphere the text counts down from the upper edge while the position
      // stays: with an extent of 1000 to 2000, the line at 1200 has e 200 and shows 1800.
      const double shown = Area.SouthernHemisphere ? Area.MaxHE - e : v;
      if (gridText->LeftGridText()) {
        const bool rotated = gridText->LeftGridTextRotate();
        out.Line(left - kTickLength, y, kTickLength, 0, pen);
        // The separate alignment for index 0 takes effect just when First itself lies in the
        // extent, as for a minimum of 1000 and a step of 100. With a minimum of 1230, index 0 was
        // skipped above and the first text shown has index 1.
        out.Text(left - kTickLength, y, shown, rotated, rotated ? 14 : (i == 0 ? 10 : 2));
      }
      if (gridText->RightGridText()) {
        const bool rotated = gridText->RightGridTextRotate();
        out.Line(right, y, kTickLength, 0, pen);
        out.Text(right + kTickLength, y, shown, rotated, rotated ? 6 : (i == 0 ? 8 : 0));
      }
    }
  }

  // The same walk with the axes exchanged. The texts show v itself; SouthernHemisphere has no
  // influence here.
  if (grid->DrawVerticalGrid() || gridText->TopGridText() || gridText->BottomGridText()) {
    const TGridRun run(Area.MinRE, Area.MaxRE, w);
    for (std::int32_t i = 0; i <= run.Count; ++i) {
      const double v = run.First + i * w, e = v - Area.MinRE;
      // World x and page x grow the same way, so the distance is added: MapXPos 200 and 500 on
      // paper give x 700.
      const std::int32_t x = WrapAdd(Area.MapXPos, RoundHalfEvenInt32(e * Area.CoordFactor / s));
      if (grid->DrawVerticalGrid() && Less(Area.MinRE, v) && Less(v, Area.MaxRE))
        out.Line(x, Area.MapYPos, 0, Area.MapHeight, pen);
      if (Less(v, Area.MinRE) || Greater(v, Area.MaxRE)) continue;
      if (gridText->TopGridText()) {
        const bool rotated = gridText->TopGridTextRotate();
        // The top tick starts above the frame and runs down to it, the bottom one starts on the
        // frame and runs down from it.
        out.Line(x, top - kTickLength, 0, kTickLength, pen);
        out.Text(x, top - kTickLength, v, rotated, rotated ? 8 : 14);
      }
      if (gridText->BottomGridText()) {
        const bool rotated = gridText->BottomGridTextRotate();
        out.Line(x, bottom, 0, kTickLength, pen);
        out.Text(x, bottom + kTickLength, v, rotated, rotated ? 10 : 6);
      }
    }
  }
}

// ---- Frame list ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanFrames, TG_Varnik, "TGClass_SitePlanFrames")

void TGClass_SitePlanFrames::InitProperties() { LoadClassCollection(TGClass_SitePlanFrame::StaticVarnikClass()); }

std::string TGClass_SitePlanFrames::GetUserClassName() const { return GetResourceText(kMsgMapFrame); }

void TGClass_SitePlanFrames::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first, so that the member class and the minimum set below are the ones
  // that stand. With a minimum of 0 the list may be empty.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SitePlanFrame::StaticVarnikClass();
  options.MinItemCount = 0;
}

TGClass_SitePlanFrame* TGClass_SitePlanFrames::FrameAt(std::int32_t index) const {
  return MemberAs<TGClass_SitePlanFrame>(*this, index);
}

void ProvideSitePlanMapFrameClasses() {
  ProvideVarnikClass(kSitePlanBordersClassID, TGClass_SitePlanBorders::StaticVarnikClass());
  // The numbers in these tables are the idents of the enums in the header. A new item needs the
  // same number in both places.
  RegisterVarnikAttributes(TGClass_SitePlanBorders::StaticVarnikClass(),
                           {{1, "DrawLeftBorder", "TG_PropertyBoolean"},
                            {2, "DrawRightBorder", "TG_PropertyBoolean"},
                            {3, "DrawTopBorder", "TG_PropertyBoolean"},
                            {4, "DrawBottomBorder", "TG_PropertyBoolean"},
                            {5, "BorderLine", "TGClass_Line"}});
  ProvideVarnikClass(kSitePlanGridClassID, TGClass_SitePlanGrid::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanGrid::StaticVarnikClass(),
                           {{1, "DrawHorizontalGrid", "TG_PropertyBoolean"},
                            {2, "DrawVerticalGrid", "TG_PropertyBoolean"},
                            {3, "GridStep", "TG_PropertyReal"},
                            {4, "GridLine", "TGClass_Line"},
                            {5, "UseStepCount", "TG_PropertyBoolean"},
                            {6, "StepCount", "TG_PropertyInt16"}});
  ProvideVarnikClass(kSitePlanGridTextClassID, TGClass_SitePlanGridText::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanGridText::StaticVarnikClass(),
                           {{1, "DrawHorizontalGridText_Deprecated", "TG_PropertyBoolean"},
                            {2, "DrawVerticalGridText_Deprecated", "TG_PropertyBoolean"},
                            {3, "TextDecimals", "TG_PropertyByte"},
                            {4, "Font", "TGClass_Font"},
                            {5, "RotateHorizontalGridText_Deprecated", "TG_PropertyBoolean"},
                            {6, "RotateVerticalGridText_Deprecated", "TG_PropertyBoolean"},
                            {7, "TopGridText", "TG_PropertyBoolean"},
                            {8, "TopGridTextRotate", "TG_PropertyBoolean"},
                            {9, "BottomGridText", "TG_PropertyBoolean"},
                            {10, "BottomGridTextRotate", "TG_PropertyBoolean"},
                            {11, "LeftGridText", "TG_PropertyBoolean"},
                            {12, "LeftGridTextRotate", "TG_PropertyBoolean"},
                            {13, "RightGridText", "TG_PropertyBoolean"},
                            {14, "RightGridTextRotate", "TG_PropertyBoolean"}});
  ProvideVarnikClass(kSitePlanFrameClassID, TGClass_SitePlanFrame::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanFrame::StaticVarnikClass(),
                           {{1, "Borders", "TGClass_SitePlanBorders"},
                            {2, "Grid", "TGClass_SitePlanGrid"},
                            {3, "GridText", "TGClass_SitePlanGridText"},
                            {4, "OffsetX", "TG_PropertyInt16"},
                            {5, "OffsetY", "TG_PropertyInt16"}});
  ProvideVarnikClass(kSitePlanFramesClassID, TGClass_SitePlanFrames::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SitePlanFrames::StaticVarnikClass(),
                           {{0, "SitePlanFrame", "TGClass_SitePlanFrame"}});
}

}  // namespace varnik
