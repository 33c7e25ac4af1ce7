// The ground-water column: observations of the object, the width from its texts, and the two
// drawing passes of a page (marks, ticks and texts; then arrows and lines between paired levels).
#include "drawings/logs/GroundwaterColumn.h"

#include <algorithm>
#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/GroundwaterMarks.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDef.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Turns the ground-water observations of one borehole into marks, ticks, texts and arrows beside a
// master element whose page range and depth scale it borrows. CreateElementPictures fills GWPics,
// NNHoehe and DrawTRC, CalcDraw then measures texts and sets CalcOK, and DrawToDevice calls
// DrawPage only once CalcOK is set. DrawPage runs through GWPics twice, sharing one TPageDrawing
// whose cursor keeps neighbouring texts apart. The settings come from the TGClass_GWater child,
// and the accessors may return null, so callers test them first.
VARNIK_CLASS_DEFINE(TGClass_DrawGWater, TGClass_GraphicElementar, "TGClass_DrawGWater")

namespace {

constexpr std::int32_t kBasicHelpID = 60;
constexpr std::uint8_t kErrorNoMaster = 10, kErrorMasterNotCalculated = 1;
constexpr std::uint16_t kVerticalStyleBits = 4 | 16;
// Upper limit for the sample string that MeasureTexts builds, so one very long observation text
// cannot widen the column without bound.
constexpr std::size_t kMaxMeasureLength = 255;
constexpr std::uint16_t kAlignLeftBottom = 8, kAlignLeftTop = 0;
constexpr TColorRef kPicturesErrorColor = 0x0000FF, kEmptyErrorColor = 0xFF00FF;
// Translation types with marks or arrows of their own.
constexpr std::int32_t kTRCNen = 2, kTRCOeNorm = 4, kTRCRu = 22, kTRCSchweiz = 24;
// The line style of kind 12's connecting line.
constexpr std::uint8_t kKind12LineStyle = 3;

// Types 4 and 24 share a column layout and the same arrow rules, so both are tested through this
// one function.
bool IsStyleC(std::int32_t DrawTRC) { return DrawTRC == kTRCOeNorm || DrawTRC == kTRCSchweiz; }

// The lines of an observation's text, split at line breaks.
std::vector<std::string> TextLines(const std::string& AText) {
  // A text may yield no lines at all, so callers test the size before they index the result.
  TStringList list;
  list.SetText(AText);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

}  // namespace

TGroundwaterLayout GroundwaterLayout(std::int32_t X, bool DrawToLeft, std::int32_t DrawTRC) {
  if (!DrawToLeft) return {X + 45, X + 90, X + 110};
  if (DrawTRC == kTRCNen) return {X + 30, X + 60, X + 110};
  if (IsStyleC(DrawTRC)) return {X + 60, X + 60, X + 90};
  return {X + 15, X + 60, X + 80};
}

// ---- Persistent protocol and self-description ----

TGClass_DrawGWater::~TGClass_DrawGWater() { FreeRuntime(); }

// The settings child is created under ident 2, the same number that
// ProvideGroundwaterColumnClasses declares for GWaterParams; the two must stay equal.
void TGClass_DrawGWater::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_GWater>(GWaterParamsIdent);
}

// Only the pictures and the elevation are reset here. DrawTRC and ATextHigh get their values
// later, in CreateElementPictures and CalcDraw.
void TGClass_DrawGWater::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  GWPics.reset();
  NNHoehe = 0;
}

void TGClass_DrawGWater::FreeRuntime() { GWPics.reset(); }

void TGClass_DrawGWater::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawGWater);
}

void TGClass_DrawGWater::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

// A name given to the element wins; the resource text stands in only when that name is empty.
// GetObjName ignores the element name.
std::string TGClass_DrawGWater::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgGroundwaterColumn) : name;
}

std::string TGClass_DrawGWater::GetObjName() const { return GetResourceText(kMsgGroundwaterColumn); }

void TGClass_DrawGWater::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawGWater::TreeViewUI_DefaultClass() { return TextOptions(); }

TGClass_GWater* TGClass_DrawGWater::GWaterParams() const { return ChildAs<TGClass_GWater>(*this, GWaterParamsIdent); }

TGClass_GWaterTextOptions* TGClass_DrawGWater::TextOptions() const {
  const TGClass_GWater* params = GWaterParams();
  return params != nullptr ? params->TextOptions() : nullptr;
}

TGClass_GWaterGraphicOptions* TGClass_DrawGWater::GraphicOptions() const {
  const TGClass_GWater* params = GWaterParams();
  return params != nullptr ? params->GraphicOptions() : nullptr;
}

void TGClass_DrawGWater::CheckStyle() { RemoveStyle(kVerticalStyleBits); }

// A user width of -1 means none was given and yields 200; a smaller wish such as 30 is raised to
// 50. The vertical range stays 0 to 0 because the master decides the height.
bool TGClass_DrawGWater::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                      std::int32_t& ObjYEnd) {
  ObjXWide = std::max(AUserWide == -1 ? 200 : AUserWide, 50);
  ObjYBeg = 0;
  ObjYEnd = 0;
  return HasPict();
}

void TGClass_DrawGWater::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                  std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // Corner 0 stands for the whole element and gets the sketch below; the other corners are left to
  // the base class.
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double x = static_cast<double>(ExtR.left) + ByX, y = static_cast<double>(ExtR.top) + ByY;
  const std::int32_t w = ExtR.right - ExtR.left, h = ExtR.bottom - ExtR.top;
  // h / 3 is an integer division: a height of 100 puts the level line at 33 and the tip of the
  // triangle at 66. The triangle hangs from the level line and points down.
  const double third = y + h / 3, twoThirds = y + 2.0 * (h / 3), middle = x + w / 2;
  World.Line(*FaksDC, x, y, x + w, y);
  World.Line(*FaksDC, x, y + h, x + w, y + h);
  World.Line(*FaksDC, x, third, x + w, third);
  World.Line(*FaksDC, x, third, middle, twoThirds);
  World.Line(*FaksDC, x + w, third, middle, twoThirds);
}

void TGClass_DrawGWater::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // A column that has pictures but failed for want of a calculated master does not get this
  // message, since its observations do exist.
  if (DATA_GetObject() != nullptr && !CalcOK && !HasPict()) ProblemInfo.TheProblem = kMsgNoGroundwater;
}

// ---- Data ----

std::int32_t TGClass_DrawGWater::DATA_ObjectIndex() {
  const TGClass_GWater* params = GWaterParams();
  const TGClass_GWaterSource* source = params != nullptr ? params->GWaterDataSource() : nullptr;
  // The stored object number counts from 1 while the result counts from 0, so stored 3 becomes 2.
  // Without a source the first object is used.
  const std::int32_t index = source != nullptr ? source->MFrameObjIndex() : 1;
  return index - 1;
}

void TGClass_DrawGWater::MFrameGetUsedObjects(TStringList& IDList) {
  const TGClass_GWater* params = GWaterParams();
  const TGClass_GWaterSource* source = params != nullptr ? params->GWaterDataSource() : nullptr;
  if (source == nullptr || !INFO_IsPartOfMFrame()) return;
  // The list holds the stored one-based number as text, not the zero-based index of
  // DATA_ObjectIndex, and takes each number once.
  const std::string id = std::to_string(source->MFrameObjIndex());
  if (IDList.IndexOf(id) < 0) IDList.Add(id);
}

bool TGClass_DrawGWater::HasPict() { return GWPics != nullptr && GWPics->Count() > 0; }

bool TGClass_DrawGWater::UseAbsoluteTiefenText() {
  const TGClass_GWaterTextOptions* text = TextOptions();
  return text != nullptr && text->AbsoluteDepth();
}

bool TGClass_DrawGWater::UseAngleTiefenText() {
  const TGClass_GWaterTextOptions* text = TextOptions();
  return text != nullptr && text->UseObjectAngle();
}

std::string TGClass_DrawGWater::INFO_GetDepthUnitSymbol() {
  // The first observation speaks for the whole column: its field definition gives the unit, and
  // DrawPage picks the output scale by it. Without pictures, field or symbol the unit is "m".
  const TSVO_GWaterPic* first = HasPict() ? GWPics->At(0) : nullptr;
  const auto* field = first != nullptr ? dynamic_cast<const TGClass_FieldDef*>(first->DBFieldDef) : nullptr;
  if (field == nullptr) return "m";
  std::string symbol = field->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, INFO_UnitSystem());
  return symbol.empty() ? "m" : symbol;
}

void TGClass_DrawGWater::CreateElementPictures() {
  // Old pictures go first, so every early return below leaves the column empty instead of showing
  // the previous object's levels.
  GWPics.reset();
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject());
  const TGClass_GWater* params = GWaterParams();
  if (object == nullptr || params == nullptr) return;
  NNHoehe = DATA_GetElevation();
  const TGClass_GWaterSource* source = params->GWaterDataSource();
  const std::string description = GetFinalLogDataSourceDesc(source != nullptr ? source->DataSource() : std::string());
  GWPics = std::make_unique<TSVO_GWaterPics>();
  std::int32_t detected = 0;
  // GWPics is either null or the result of a successful calculation; a failed one is dropped so
  // that HasPict reports false.
  if (!GWATER_CalculatePictures(*object, description, *GWPics, detected, CWB_GWSet{})) GWPics.reset();

  // With Language 0 a detected type draws as that standard, as a declared table asks.
  const TGClass_GWaterGraphicOptions* graphic = params->GraphicOptions();
  const std::int32_t language = graphic != nullptr ? graphic->Language() : 0;
  // The explicit setting comes first, then the type detected from the data, then the object's own
  // language. It is set even when no pictures were found, and MeasureTexts and GroundwaterLayout
  // depend on it.
  DrawTRC = language != 0 ? language : detected != 0 ? detected : object->GetLanguageID();

  if (!GWPics) return;
  if (UseAngleInGraphic()) GWPics->RecalcBoreholeAngle(GetAngleFactorFromFrame());
  // The depth factor goes through the same routine as the angle factor, so with both switched on
  // the depths are recalculated twice, one factor after the other.
  if (UseDepthFactorInGraphic()) GWPics->RecalcBoreholeAngle(GetDepthFactorFromFrame());
  // Works on the difference between frame and object: a frame elevation of 105 over an object at
  // 100 passes 5. It comes last, after the factors, so the shift itself is not scaled.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) GWPics->RecalcElevation(elevation - NNHoehe);
}

void TGClass_DrawGWater::LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) {
  const TGClass_GWaterGraphicOptions* graphic = GraphicOptions();
  auto* items = dynamic_cast<TGClass_LegendItems*>(&DestinationItems);
  if (items == nullptr || !ItemTypes.Contains(legit_Groundwater) || !HasPict() || graphic == nullptr ||
      !graphic->ShowInLegend() || graphic->Symbols() == nullptr)
    return;
  // One request goes out per observation; equal marks are not filtered here.
  for (std::int32_t i = 0; i < GWPics->Count(); ++i) {
    items->AddGroundwaterLegendSymbol(*GWPics->At(i), DrawTRC, *graphic->Symbols(),
                                      graphic->SymbolColorFromDictionary());
  }
}

// ---- Calculation ----

std::size_t TGClass_DrawGWater::TextMeasureLength() const {
  const TGClass_GWaterTextOptions* text = TextOptions();
  if (text == nullptr || GWPics == nullptr) return 0;
  // The two maxima are taken separately and may come from different observations. Depths 3.50 and
  // 12.75 give 5 characters, a longest first data line of 8 gives 13 in all, which is enough for
  // either row.
  std::size_t depthLength = 0, dataLength = 0;
  for (std::int32_t i = 0; i < GWPics->Count(); ++i) {
    const TSVO_GWaterPic& pic = *GWPics->At(i);
    if (text->DrawDepth()) {
      // The absolute form can be longer than the plain depth: with NNHoehe 100, a depth of 3.5
      // reads 96.50 and takes five characters instead of four.
      const double depth = text->AbsoluteDepth() ? NNHoehe - pic.LG : pic.LG;
      depthLength = std::max(depthLength, static_cast<std::size_t>(CharLength(FloatToStrFixedPoint(depth, text->Decimals()))));
    }
    if (text->DrawData() && !pic.Txt.empty()) {
      const std::vector<std::string> lines = TextLines(pic.Txt);
      if (!lines.empty()) dataLength = std::max(dataLength, static_cast<std::size_t>(CharLength(lines.front())));
    }
  }
  return std::min(depthLength + dataLength, kMaxMeasureLength);
}

void TGClass_DrawGWater::MeasureTexts() {
  const TGClass_GWaterTextOptions* text = TextOptions();
  const TGClass_GWaterGraphicOptions* graphic = GraphicOptions();
  std::int32_t width = 0, height = 0;
  if (text != nullptr && text->Schriftart() != nullptr) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    // The width is estimated from a row of the digit 8 as long as the longest text, not from the
    // texts themselves; the height serves as the line height.
    text->Schriftart()->GetTextExtend(world, std::string(TextMeasureLength(), '8'), width, height);
  }
  ATextHigh = height;
  if (graphic != nullptr && graphic->AutoXWide()) {
    // For a mark width of 30 and a text width of 120 the need is 60 + 120 + 65 = 245. The column
    // only grows: a wider setting is kept, and shorter texts later do not shrink it again.
    const double needed = 2.0 * GroundWaterSymbolWidth(DrawTRC) + width + 65;
    if (needed > XWide()) SetXWide(SaturatedInt32(needed));
  }
}

void TGClass_DrawGWater::CalcDraw(TDeviceContext* CalcDC) {
  // Cleared first, so that a column without pictures or without a calculated master cannot reach
  // DrawPage on the strength of an earlier run. No pictures leaves CalcError at 0, since that is
  // no error of the calculation.
  CalcOK = false;
  CalcError = 0;
  if (HasPict()) {
    TGClass_GraphicElementar* master = CALC_GetMaster();
    if (master == nullptr) {
      CalcError = kErrorNoMaster;
    } else if (!master->CalcOK) {
      // The master has to be calculated before this element, because DrawPage takes the page range
      // from it.
      CalcError = kErrorMasterNotCalculated;
    } else {
      MeasureTexts();
      CalcOK = true;
      // The row height must hold the mark too: text 25 and mark 30 give 40. DrawObservation uses
      // it as the least distance between rows.
      ATextHigh = std::max(ATextHigh, GroundWaterSymbolHeight(DrawTRC) + 10);
    }
  }
  // Runs after MeasureTexts, which may have changed the width, and also when the calculation
  // failed, so the element keeps a frame for its error sketch.
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// ---- Drawing ----

// What the passes of one page share.
struct TGClass_DrawGWater::TPageDrawing {
  // Exactly one way out is used: with a parent class DC stays null and the drawing goes into Out
  // as elements.
  TDeviceContext* DC = nullptr;
  TG_Varnik* Out = nullptr;
  const TWO_System& World;
  const TGL_DrawOptions& DrawOpt;
  const TGClass_GWaterTextOptions& Text;
  const TGClass_GWaterGraphicOptions& Graphic;
  TGClass_DrawText& TextElement;
  TGClass_SignOutLine& Outline;
  double PageBeg = 0, PageEnd = 0, OutScale = 1, ElevationOffset = 0;
  TGroundwaterLayout Layout;
  // Paper Y down to which rows are taken. It starts at the element's top and is moved on by
  // DrawObservation, so the result depends on the order of GWPics.
  std::int32_t Cursor = 0;

  // The true paper Y of a depth; false when it is not on the page.
  bool DepthY(TGClass_DrawGWater& Element, double Depth, std::int32_t& Y) const {
    // The result is the level's true position, before any pushing apart; false also covers depths
    // that belong to another page.
    return Element.CalculateLayerY(PageBeg, PageEnd, Depth, OutScale, Y);
  }
};

void TGClass_DrawGWater::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                      const TGL_DrawOptions& DrawOpt) {
  if (CalcOK && CALC_GetMaster() != nullptr && INFO_GetScaleParams() != nullptr) {
    DrawPage(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  // Sketches appear only if the draw options ask for elements without data. The colour tells the
  // cases apart: no object, pictures that could not be calculated, or no observations at all. The
  // last case stays blank in a section's object layer.
  if (!DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  if (DATA_GetObject() == nullptr)
    DrawErrorFaks(*DrawDC, World, kErrorMarkingColor);
  else if (HasPict())
    DrawErrorFaks(*DrawDC, World, kPicturesErrorColor);
  else if (!ElementInSectionObjectLayer())
    DrawErrorFaks(*DrawDC, World, kEmptyErrorColor);
}

bool TGClass_DrawGWater::DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                  const TGL_DrawOptions& DrawOpt) {
  TGClass_GraphicElementar* master = CALC_GetMaster();
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_GWaterTextOptions* text = TextOptions();
  const TGClass_GWaterGraphicOptions* graphic = GraphicOptions();
  if (master == nullptr || scale == nullptr || text == nullptr || graphic == nullptr || !HasPict() ||
      graphic->Symbols() == nullptr || graphic->Ticks() == nullptr)
    return false;

  double elevation = 0;
  // The same difference that CreateElementPictures passed to RecalcElevation; the depth texts need
  // it because the pictures were already recalculated with it.
  const double elevationOffset = DATA_MFrameUseElevation(elevation) ? elevation - NNHoehe : 0;
  TG_Varnik* out = ParentClass;
  if (ParentClass != nullptr) {
    // An export block, if one is supplied, receives the output; otherwise the parent itself does.
    if (TG_Varnik* block = CheckExportBlock(ParentClass, {})) out = block;
  }
  const double outScale = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  const std::int32_t page = GetGraphActPage();
  double pageBeg = 0;
  // Later pages start where the master says. On page 1 with automatic range the start follows from
  // this element's offset below the master: YPos 500, BeginPY 200 and a scale of 0.01 give 3.0.
  // With a fixed range it is the range's own start.
  if (page != 1)
    pageBeg = master->GetPageBeg(page);
  else if (scale->AutoRange())
    pageBeg = (static_cast<double>(YPos()) - (master->GetBasic() != nullptr ? master->GetBasic()->BeginPY() : 0)) *
              outScale;
  else
    pageBeg = scale->RangeFinalFrom();

  auto textElement = TG_Varnik::CreateRoot<TGClass_DrawText>();
  textElement->PrepareSimpleText(this, Layer(), text->Schriftart());
  // Marks and arrows are drawn through this temporary outline, so colours and line styles can
  // change per observation without touching the Symbols settings.
  auto outline = TG_Varnik::CreateWithParent<TGClass_SignOutLine>(this);
  if (TGClass_Line* line = outline->OutLine()) line->AssignClass(graphic->Symbols());
  outline->SetSolidSingleColor(graphic->Symbols()->Color());

  TPageDrawing drawing{ParentClass != nullptr ? nullptr : DrawDC, out, World, DrawOpt, *text, *graphic,
                       *textElement, *outline, 0, 0, 1, 0, {}, 0};
  drawing.PageBeg = pageBeg;
  drawing.PageEnd = master->GetPageEnd(page);
  drawing.OutScale = outScale;
  drawing.ElevationOffset = elevationOffset;
  drawing.Layout = GroundwaterLayout(XPos(), graphic->DrawToLeft(), DrawTRC);
  drawing.Cursor = YPos();

  // The dictionary colour of an observation, for its mark and arrows.
  const auto withColour = [&](const TSVO_GWaterPic& pic, auto&& draw) {
    const bool recolour = graphic->SymbolColorFromDictionary() && pic.GWColor != GWColorNone;
    TGClass_Line* line = outline->OutLine();
    // Saved before recolouring and put back after the draw, otherwise the next observation without
    // a dictionary colour would inherit this one's.
    const std::int32_t savedColour = line != nullptr ? line->Color() : graphic->Symbols()->Color();
    if (recolour) outline->SetSolidSingleColor(pic.GWColor);
    draw();
    if (recolour) outline->SetSolidSingleColor(savedColour);
  };
  for (std::int32_t i = 0; i < GWPics->Count(); ++i) {
    const TSVO_GWaterPic& pic = *GWPics->At(i);
    withColour(pic, [&] { DrawObservation(drawing, pic); });
  }
  // Arrows wait until all marks are out, so they come later in the output than the marks and
  // texts. They belong to the marks and disappear with them.
  if (graphic->DrawSymbol()) {
    for (std::int32_t i = 0; i < GWPics->Count(); ++i) {
      const TSVO_GWaterPic& pic = *GWPics->At(i);
      withColour(pic, [&] { DrawArrows(drawing, pic); });
    }
  }
  return true;
}

void TGClass_DrawGWater::DrawObservation(TPageDrawing& Page, const TSVO_GWaterPic& Pic) {
  std::int32_t y0 = 0;
  // A level on another page leaves the cursor alone, so it takes no room here.
  if (!Page.DepthY(*this, Pic.LG, y0)) return;
  std::int32_t y = y0;
  const std::uint8_t kind = Pic.GWType;
  // Keeps rows apart: with the cursor at 500 and a row height of 40, a level at 520 moves to 540.
  // Kinds 8 and 9 stay at their true level. The subtraction is done in 64 bits so that extreme
  // coordinates cannot overflow.
  if (kind != 8 && kind != 9 && static_cast<std::int64_t>(y) - Page.Cursor < ATextHigh)
    y = SaturatedInt32(static_cast<double>(Page.Cursor) + ATextHigh);
  // Pushed below the element's bottom: not drawn, and the cursor stays.
  if (y > PaperSum(YPos(), YWide())) return;

  const std::int32_t x = XPos(), w = XWide();
  const std::uint8_t layer = Layer();
  const std::int32_t shift = kind == 14 ? 30 : 0;
  if (Page.Graphic.DrawTicks() && kind != 8) {
    TGClass_Line& ticks = *Page.Graphic.Ticks();
    const std::int32_t savedColour = ticks.Color();
    const bool recolour = Page.Graphic.TickColorFromDictionary() && Pic.GWColor != GWColorNone;
    if (recolour) ticks.SetColor(Pic.GWColor);
    // The tick is a bent line joining true level y0 and row y. Drawn to the left, its right end
    // sits at y0 and the long part at y; otherwise the left end holds the true level. Kind 10
    // starts 80 further right.
    const std::int32_t startX = kind == 10 ? x + 80 : x;
    if (Page.Graphic.DrawToLeft())
      ticks.DrawWorldAnstrich(Page.DC, Page.Out, Page.World, layer, 4, startX, y, x + w - 20, y, x + w - 10, y0,
                              x + w, y0);
    else
      ticks.DrawWorldAnstrich(Page.DC, Page.Out, Page.World, layer, 4, startX, y0, startX + 10, y0, startX + 20, y,
                              x + w, y);
    // The colour was changed on the settings' own line, so it must be restored or the dictionary
    // colour would stay in the element.
    if (recolour) ticks.SetColor(savedColour);
  }
  if (Page.Graphic.DrawSymbol()) {
    DrawGW(Page.Outline, Page.DC, Page.Out, Page.World, layer, static_cast<std::uint8_t>(DrawTRC), kind,
           Page.Layout.SymbolX + shift, y, false);
  }
  std::int32_t secondHeight = 0;
  if (Page.Text.DrawAText() && kind != 9) {
    // Without marks the texts move to the column's left edge; with them, kind 14 shifts mark and
    // text alike by 30.
    const std::int32_t textX = Page.Graphic.DrawSymbol() ? Page.Layout.TextX + shift : x;
    DrawObservationTexts(Page, Pic, textX, y, secondHeight);
  }
  // The next row keeps its distance from the foot of this one: y 540 with a second text 25 high
  // gives 565, so with a row height of 40 the next row lies at 605 or lower.
  Page.Cursor = SaturatedInt32(static_cast<double>(y) + secondHeight);
}

void TGClass_DrawGWater::DrawObservationTexts(TPageDrawing& Page, const TSVO_GWaterPic& Pic, std::int32_t TextX,
                                              std::int32_t Y, std::int32_t& SecondHeight) {
  // Builds two rows. Depth and first data line form the upper one, the second data line and Txt2
  // the lower; further lines are not drawn. Depth 3.50, data lines "GW" and "Ruhe" and Txt2 "alt"
  // give "3.50 GW" above "Ruhe alt".
  const std::vector<std::string> lines = TextLines(Pic.Txt);
  std::string t1, t2;
  if (Page.Text.DrawDepth()) t1 = GetAngleTiefenText(Pic.LG, NNHoehe, Page.ElevationOffset, Page.Text.Decimals());
  if (Page.Text.DrawData()) {
    if (!lines.empty()) t1 += (t1.empty() ? "" : " ") + Trim(lines[0]);
    if (lines.size() >= 2) t2 = lines[1];
  }
  if (Page.Text.DrawDataExt() && !Pic.Txt2.empty()) {
    if (lines.size() < 2)
      t2 = t2.empty() ? Trim(Pic.Txt2) : t2 + " " + Pic.Txt2;
    else
      t2 += (t2.empty() ? "" : " ") + Pic.Txt2;
  }
  TGClass_Font* font = Page.TextElement.GetFont();
  const bool recolour = Page.Graphic.TextColorFromDictionary() && Pic.GWColor != GWColorNone && font != nullptr;
  const std::int32_t savedColour = font != nullptr ? font->FontColor() : 0;
  if (recolour) font->SetFontColor(Pic.GWColor);
  // The upper row stands with its bottom on Y and the lower row hangs from Y + 10, so the tick
  // runs between them. Only the lower row's height goes back to the caller, which starts it at 0.
  if (!t1.empty())
    Page.TextElement.AlignedTextOut(Page.DC, Page.Out, Page.World, Page.DrawOpt, kAlignLeftBottom, false, TextX, Y, t1,
                                    false);
  if (!t2.empty()) {
    const TRect32 extent = Page.TextElement.AlignedTextOut(Page.DC, Page.Out, Page.World, Page.DrawOpt, kAlignLeftTop,
                                                           false, TextX, Y + 10, t2, false);
    SecondHeight = extent.bottom - extent.top;
  }
  if (recolour) font->SetFontColor(savedColour);
}

void TGClass_DrawGWater::DrawArrows(TPageDrawing& Page, const TSVO_GWaterPic& Pic) {
  const std::uint8_t kind = Pic.GWType;
  // The kinds listed below are the ones with arrows or lines; type 2 draws none for kinds 2 and 3.
  const bool nen = DrawTRC == kTRCNen, styleC = IsStyleC(DrawTRC), ru = DrawTRC == kTRCRu;
  switch (kind) {
    case 2: case 3: if (nen) return; break;
    case 7: case 11: case 12: case 13: case 14: break;
    default: return;
  }
  std::int32_t yg = 0, yp = 0;
  // Arrows use the true levels, not the rows that DrawObservation may have pushed down. A partner
  // counts only if its level is on this page too.
  const bool visible = Page.DepthY(*this, Pic.LG, yg);
  const TSVO_GWaterPic* partner = GWPics->FindSecondGW(&Pic);
  const bool hasPartner = partner != nullptr && Page.DepthY(*this, partner->LG, yp);
  const std::uint8_t layer = Layer(), trc = static_cast<std::uint8_t>(DrawTRC);
  const std::int32_t lx = Page.Layout.LineX;
  const auto arrow = [&](std::int32_t y, bool down, bool below) {
    Page.Outline.DrawPfeil(Page.DC, Page.Out, Page.World, layer, trc, y, lx, down, below);
  };
  const auto line = [&](std::int32_t ya, std::int32_t yb) {
    if (const TGClass_Line* outline = Page.Outline.OutLine())
      outline->DrawWorld(Page.DC, Page.Out, Page.World, layer, lx, ya, lx, yb);
  };
  const auto connectingLine = [&] {
    if (!hasPartner || !visible) return;
    // Y grows downwards, and the line stops 30 above the lower of the two levels. Level 500 with
    // partner 300 runs from 470 to 300; with partner 700 it runs from 500 to 670.
    if (yp < yg)
      line(yg - 30, yp);
    else
      line(yg, yp - 30);
  };

  // First arrow, at the observation's own level.
  if (visible) {
    if (kind == 2) arrow(styleC ? yg - 30 : yg, true, false);
    if (kind == 3) arrow(yg, false, true);
    if (kind == 7 && !styleC) {
      if (ru && hasPartner) {
        if (yp < yg)
          arrow(yg, true, false);
        else
          arrow(yg, false, true);
      } else if (!ru) {
        // This variant needs no partner: the arrow sits 100 below the level, and the moved yg is
        // also the start of the line drawn further down.
        yg += 100;
        arrow(yg, true, false);
      }
    }
    if (kind == 11 || kind == 12) arrow(yg, true, false);
  }

  // Second part: towards the partner.
  switch (kind) {
    case 2:
      if (!hasPartner) break;
      if (styleC) {
        if (visible) line(yg - 30, yp);
      } else {
        // The partner's arrow is drawn even if the observation's own level is on another page;
        // just the line between them needs both.
        arrow(yp, true, true);
        if (visible) line(yg, yp + 30);
      }
      break;
    case 3:
      if (!hasPartner) break;
      if (!styleC) arrow(yp, false, false);
      if (visible) line(yg, yp - 30);
      break;
    case 7:
      if (styleC) {
        connectingLine();
      } else if (ru) {
        if (!hasPartner) break;
        // Equal levels take this branch, matching the first arrow above, which also treats them as
        // partner below.
        if (yg <= yp) {
          arrow(yp, false, false);
          if (visible) line(yg, yp - 30);
        } else {
          arrow(yp, true, true);
          if (visible) line(yg, yp + 30);
        }
      } else if (std::int32_t trueY = 0; Page.DepthY(*this, Pic.LG, trueY)) {
        arrow(trueY, true, true);
        if (visible) line(yg, trueY + 30);
      }
      break;
    case 11:
    case 12:
      if (!hasPartner) break;
      arrow(yp, false, true);
      if (visible) {
        TGClass_Line* outline = Page.Outline.OutLine();
        const std::uint8_t savedStyle = outline != nullptr ? outline->Style() : 0;
        // The outline serves the whole page, so the style of kind 12 is set for this one line and
        // then put back.
        if (kind == 12 && outline != nullptr) outline->SetStyle(kKind12LineStyle);
        line(yg, yp);
        if (kind == 12 && outline != nullptr) outline->SetStyle(savedStyle);
      }
      break;
    default:  // 13 and 14
      connectingLine();
      break;
  }
}

void ProvideGroundwaterColumnClasses() {
  // The parameter classes are provided first, since the column's attribute list names
  // TGClass_GWater.
  ProvideGroundwaterColumnParamsClasses();
  ProvideVarnikClass(kDrawGWaterClassID, TGClass_DrawGWater::StaticVarnikClass(),
                     {.ImageIndex = 78, .HelpClassID = 28});
  RegisterVarnikAttributes(TGClass_DrawGWater::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "GWaterParams", "TGClass_GWater"}});
}

}  // namespace varnik
