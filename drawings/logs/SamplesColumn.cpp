// The samples column element: its items and self-description, the pictures it asks the object
// graphics for, the row of each label during the page breaking, and the drawing of one page in
// graphic or table form.
#include "drawings/logs/SamplesColumn.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRegistries.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/LogColumnElement.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Shows the samples of one object as a log column, in graphic or table form. CreateElementPictures
// fills PRBPics, and the paging, problem, legend, drawing and hit-test code read that list.
// PrepareCalculation settles the translation codes, InnerRight and, if wanted, a larger column
// width before labels are measured. CalculatePlace leaves the label's height and top in members
// that DrawSampleRow reads, so DrawProben places each sample immediately before drawing it and
// keeps to list order.
VARNIK_CLASS_DEFINE(TGClass_DrawSamples, TGClass_GraphicElementar, "TGClass_DrawSamples")

namespace {

constexpr std::uint16_t kProblemNoInterval = 6227, kSolutionNoInterval = 6228;
constexpr std::uint16_t kProblemNoSamples = 1238;
constexpr std::uint16_t kProblemTooLarge = 1237, kSolutionTooLarge = 1188;
constexpr std::int32_t kBasicHelpID = 1157;
constexpr std::int32_t kSampleTableType = 9;
// The right edge: the interval bar from W - 24 to W - 20, the depth ticks from W - 20 to W.
constexpr std::int32_t kTickBand = 20, kBarWidth = 4, kTableMargin = 20, kLabelGap = 20, kDataMargin = 40;
constexpr std::int32_t kSymbolRoom = 5;
constexpr std::int32_t kDefaultUserWide = 200, kMinUserWide = 100;
// The sample-type symbol drawn at the sample's own depth.
constexpr std::uint8_t kDepthSymbolDrawType = 8;
// Bottom alignment, used both for missing text options and for a stored value outside 1 to 3.
constexpr std::uint8_t kDefaultTextAlign = 3;

// The label's vertical alignment: 1 top, 2 centre, 3 bottom. CheckTextAlign places nothing for
// any other stored value, and the label would then stand at the block top of whatever was placed
// before it (another page, an earlier drawing): such a value counts as the default.
std::uint8_t LabelAlign(const TGClass_SampleTextOptions* Options) {
  const std::uint8_t align = Options != nullptr ? Options->TextAlignTRC() : kDefaultTextAlign;
  return align >= 1 && align <= 3 ? align : kDefaultTextAlign;
}
// Error marks (Windows colour values): no object is the base's blue.
constexpr TColorRef kPicturesButFailed = 0x0000FF, kNoPictures = 0xFF00FF;

// The per-thread text-background switch off while a page is drawn, its previous value back on
// every way out (a failed drawing must not leave the next drawing's backgrounds changed).
class TOpaqueTextOff {
 public:
  // The initialiser reads the old value before the body writes 0. In the other order the
  // destructor would restore the 0.
  TOpaqueTextOff() : FPrevious(GlobalTextOpaqueRect()) { SetGlobalTextOpaqueRect(0); }
  ~TOpaqueTextOff() { SetGlobalTextOpaqueRect(FPrevious); }
  TOpaqueTextOff(const TOpaqueTextOff&) = delete;
  TOpaqueTextOff& operator=(const TOpaqueTextOff&) = delete;

 private:
  std::uint8_t FPrevious;
};

// The tolerance is relative to the larger magnitude: at depth 100 two values may differ by 1e-10.
// The exact comparison comes first because two equal infinities have a NaN difference and would
// fail the second test.
bool SameDepth(double a, double b) {
  return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// The sum is formed in double, so adding a large position and a large width cannot overflow int32
// before SaturatedInt32 converts it back.
std::int32_t Plus(std::int32_t a, std::int64_t b) { return SaturatedInt32(static_cast<double>(a) + b); }

}  // namespace

// What every sample of a page is drawn with.
struct TGClass_DrawSamples::TPageTools {
  // Null when the page is drawn into an export block; the drawing calls then have only Parent to
  // write to.
  TDeviceContext* DC = nullptr;
  TG_Varnik* Parent = nullptr;
  const TWO_System* World = nullptr;
  const TGL_DrawOptions* DrawOpt = nullptr;
  // Borrowed from DrawProben, whose local pointer keeps it alive for the page; one text element
  // serves all labels.
  TGClass_DrawText* Text = nullptr;
  // Null when the sign registry is not a TSGN_SgnReg. The symbols are then left out, while labels
  // and ticks are still drawn.
  const TSGN_SgnReg* Signs = nullptr;
  std::string SgnTab, SymTab;
  bool BMPFill = false;
};

TGClass_DrawSamples::TGClass_DrawSamples() = default;
TGClass_DrawSamples::~TGClass_DrawSamples() = default;

// ---- Persistent protocol and self-description ----

void TGClass_DrawSamples::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_Samples>(SampleParamsIdent);
}

void TGClass_DrawSamples::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  PRBPics.reset();
}

void TGClass_DrawSamples::FreeRuntime() {
  PRBPics.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawSamples::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawSamples);
}

void TGClass_DrawSamples::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
  if (TGClass_Samples* params = SampleParams()) params->InitHelp();
}

std::string TGClass_DrawSamples::GetUserClassName() const {
  return ColumnUserClassName(ElementName(), kMsgSamples, IsMaster);
}

std::string TGClass_DrawSamples::GetObjName() const { return ColumnUserClassName({}, kMsgSamples, IsMaster); }

void TGClass_DrawSamples::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawSamples::TreeViewUI_DefaultClass() { return dynamic_cast<TG_Varnik*>(INFO_GetScaleParams()); }

// Returns true on every path, and the hint is set before the first exit. Only a text macro or a
// table selection gets a parameter tree; the translation call is told which of the two it serves.
bool TGClass_DrawSamples::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t, TGClass_VarnikTree& Tree,
                                             std::string& InfoHint) {
  InfoHint = GetResourceText(kMsgListNeedsObject);
  TGClass_VarnikObject* object = LoadedObject();
  if (object == nullptr || PropVarnik == nullptr) return true;
  const bool textMacro = dynamic_cast<TGClass_SampleTextMacro*>(PropVarnik) != nullptr;
  if (!textMacro && dynamic_cast<TGClass_TableSelection*>(PropVarnik) == nullptr) return true;
  object->TRANSLATE_BuildParameters(object->TABLES_FindDataStructureDesc(kSampleTableType, false), Tree, nullptr,
                                    textMacro);
  return true;
}

TGClass_Samples* TGClass_DrawSamples::SampleParams() const { return ChildAs<TGClass_Samples>(*this, SampleParamsIdent); }

void TGClass_DrawSamples::LoadSgnSymTabs(std::string_view) {
  if (const TGClass_Samples* params = SampleParams()) params->LoadSgnSymTabs();
}

// ---- The object ----

std::int32_t TGClass_DrawSamples::DATA_ObjectIndex() {
  // The stored index counts from 1 and the result from 0, so a stored 3 gives 2. Without source
  // options the first object is taken.
  const TGClass_Samples* params = SampleParams();
  const TGClass_SampleSourceOptions* source = params != nullptr ? params->SampleSourceOptions() : nullptr;
  const std::int32_t index = source != nullptr ? source->MFrameObjIndex() : 1;
  return index - 1;
}

TGClass_VarnikObject* TGClass_DrawSamples::LoadedObject() {
  return dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject());
}

void TGClass_DrawSamples::MFrameGetUsedObjects(TStringList& IDList) {
  const TGClass_Samples* params = SampleParams();
  const TGClass_SampleSourceOptions* source = params != nullptr ? params->SampleSourceOptions() : nullptr;
  if (source != nullptr) ColumnAddUsedObject(*this, source->MFrameObjIndex(), IDList);
}

std::string TGClass_DrawSamples::INFO_GetDepthUnitSymbol() {
  const TGClass_VarnikObject* object = LoadedObject();
  return ColumnDepthUnitSymbol(object != nullptr ? object->TABLES_FindDataStructure(kSampleTableType, false) : nullptr,
                               INFO_UnitSystem());
}

std::string TGClass_DrawSamples::GetDefaultTextMacro() {
  const TGClass_VarnikObject* object = LoadedObject();
  return object != nullptr ? object->SAMPLES_CreateDefaultTranslation() : std::string();
}

void TGClass_DrawSamples::GetCalculateParams(TGClass_VarnikObject& AObject) {
  const TGClass_Samples* params = SampleParams();
  if (params == nullptr) return;
  // The object's own code is the fallback for both settings, where 0 means not set. With an object
  // code of 3, a SampleTRC of 0 gives SignTRC 3 and a SampleTRC of 5 stays 5.
  const std::uint8_t objectTRC = AObject.TRC_GetPRBDrvNumb();
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  const TGClass_SampleTextOptions* options = params->SampleTextOptions();
  SignTRC = graphic != nullptr && graphic->SampleTRC() != 0 ? graphic->SampleTRC() : objectTRC;
  TextTRC = options != nullptr && options->TextTRC() != 0 ? options->TextTRC() : objectTRC;
  // Unless the text type is the user's own, each call overwrites the stored macro with the
  // object's default. Hence CreateElementPictures calls this method before it reads TextMacro.
  if (TGClass_SampleTextMacro* macro = params->SampleTextMacro(); macro != nullptr && macro->TextType() != dstmt_user)
    macro->SetTextMacro(AObject.SAMPLES_CreateDefaultTranslation());
}

// ---- Pictures ----

void TGClass_DrawSamples::ClearElementPictures() { PRBPics.reset(); }

void TGClass_DrawSamples::CreateElementPictures() {
  PRBPics.reset();
  // No result of an earlier calculation may name the problem of this one.
  CalcRes = 0;
  IElementScaleParams* scale = INFO_GetScaleParams();
  TGClass_VarnikObject* object = LoadedObject();
  TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(*this);
  const TGClass_Samples* params = SampleParams();
  // Leaving here keeps PRBPics null and CalcRes 0, so GetProblemInfo names neither a missing
  // interval nor missing samples for a column that was never calculated.
  if (scale == nullptr || object == nullptr || graphics == nullptr || params == nullptr ||
      object->TABLES_FindTableByType(kSampleTableType) == nullptr)
    return;
  GetCalculateParams(*object);
  const TGClass_SampleSourceOptions* source = params->SampleSourceOptions();
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  const TGClass_SampleTextMacro* macro = params->SampleTextMacro();
  if (source == nullptr || graphic == nullptr || macro == nullptr) return;
  const TGClass_TableSelection* selection = source->Selection();
  PRBPics = std::make_unique<TSVO_SamplePics>();
  CalcRes = graphics->SAMPLES_CalculatePictures(
      *object, SignTRC, TextTRC, INFO_UnitSystem(), scale->RangeFinalFrom(), scale->RangeFinalTo(),
      scale->AngleFactor(), scale->AutoRange(), graphic->SymbolField(), macro->TextMacro(), source->Probenarten(),
      source->ProbenartenField(), source->ProbenartenExl(), selection != nullptr ? selection->Expression() : "",
      *PRBPics, source->SampleBeginField(), source->SampleEndField());
  // Any code but 0 drops the list while CalcRes keeps the reason. GetProblemInfo relies on that
  // pair: no pictures together with -2 or -1.
  if (CalcRes != 0) {
    PRBPics.reset();
    return;
  }
  // The same recalculation serves the angle and the scale factor, one after the other, so both
  // take effect when both are switched on.
  if (scale->UseAngleInGraphic()) PRBPics->RecalcBoreholeAngle(scale->AngleFactor());
  if (scale->UseFactor()) PRBPics->RecalcBoreholeAngle(scale->ScaleFactor());
  // Applied last, to depths that already carry both factors. With a highest elevation of 120 and
  // an own elevation of 115 the pictures are recalculated by 5.
  if (double highest = 0; DATA_MFrameUseElevation(highest)) PRBPics->RecalcElevation(highest - DATA_GetElevation());
}

bool TGClass_DrawSamples::HasPict() { return PRBPics && PRBPics->Count() > 0; }

std::int32_t TGClass_DrawSamples::PictCount() { return PRBPics ? PRBPics->Count() : 0; }

// An index outside the list gives 0 instead of failing; GetMaxTiefe depends on this when there are
// no pictures.
double TGClass_DrawSamples::PictLG(std::int32_t Nr) { return Nr >= 0 && Nr < PictCount() ? PRBPics->At(Nr)->LG : 0; }

double TGClass_DrawSamples::PictHG(std::int32_t Nr) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || Nr < 0 || Nr >= PictCount()) return 0;
  // Only later pictures answer with their own top. Picture 0 stands for the start of the column,
  // so it gives the start of the range, or 0 with an automatic range, even if the first sample
  // lies deeper.
  if (Nr > 0) return PRBPics->At(Nr)->HG;
  return scale->AutoRange() ? 0 : scale->RangeFinalFrom();
}

// An empty list asks for index -1, which PictLG answers with 0. Otherwise this is the bottom of
// the last picture in list order.
double TGClass_DrawSamples::GetMaxTiefe() { return PictLG(PictCount() - 1); }

// Asks the table itself and not the pictures, so it has an answer before any picture is made.
double TGClass_DrawSamples::GetMaxTiefeParams() {
  const TGClass_VarnikObject* object = LoadedObject();
  return object != nullptr ? object->TABLES_GetMaxTableDepth(kSampleTableType) : 0;
}

std::string TGClass_DrawSamples::GetPRBTxt(std::int32_t I) const {
  return PRBPics && I >= 0 && I < PRBPics->Count() ? PRBPics->At(I)->TheText : std::string();
}

// The largest extent also spans from the previous top to a sample's bottom: two samples close
// together must fit on one page with the labels stacked between them.
void TGClass_DrawSamples::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
  if (!HasPict()) return;
  // The previous top starts at 0, so the first sample is measured from depth 0: a first sample
  // from 10 to 11 gives a Maecht of 11, not 1.
  double previousTop = 0, shallowest = PRBPics->At(0)->HG, deepest = PRBPics->At(0)->LG;
  for (const TSVO_SamplePic* picture : *PRBPics) {
    Maecht = std::max(Maecht, picture->LG - picture->HG);
    // For samples 2.0 to 2.5 and 2.6 to 3.0 the first gives 2.5 (from depth 0) and the second 1.0
    // (from the top at 2.0), so Maecht ends at 2.5. The condition leaves out a sample that ends
    // above the previous top.
    if (previousTop < picture->LG) Maecht = std::max(Maecht, picture->LG - previousTop);
    previousTop = picture->HG;
    shallowest = std::min(shallowest, picture->HG);
    deepest = std::max(deepest, picture->LG);
  }
  // The span from the shallowest top to the deepest bottom, not a sum of thicknesses: gaps between
  // samples count and overlaps count once. The two samples from 2.0 to 3.0 give 1.0.
  SumM = deepest - shallowest;
}

// ---- Placement ----

std::int32_t TGClass_DrawSamples::WideForText() {
  // The width a label may wrap in, measured from the current XWide. In graphic form InnerRight
  // must already be set by PrepareCalculation: a width of 200 with a box of 50 leaves 200 - 50 -
  // 40 = 110.
  const TGClass_Samples* params = SampleParams();
  if (params != nullptr && params->IsTableForm()) return Plus(XWide(), -kDataMargin);
  const TGClass_SampleTextOptions* options = params != nullptr ? params->SampleTextOptions() : nullptr;
  const std::int64_t data = options != nullptr && options->DrawData() ? kDataMargin : 0;
  return Plus(XWide(), -(std::int64_t{InnerRight} + data));
}

std::int32_t TGClass_DrawSamples::LabelX() const {
  // Half of the data margin lies on each side of the label. With XPos 100, XWide 200 and
  // InnerRight 50 the text starts at 170, is 110 wide and ends at 280, 20 short of the right edge.
  const TGClass_Samples* params = SampleParams();
  if (params != nullptr && params->IsTableForm()) return Plus(XPos(), kLabelGap);
  return Plus(XPos(), std::int64_t{InnerRight} + kLabelGap);
}

std::uint8_t TGClass_DrawSamples::PrepareCalculation(const TWO_System& World) {
  // Repeated here because the translation codes or the default macro may have changed since the
  // pictures were made.
  if (TGClass_VarnikObject* object = LoadedObject()) GetCalculateParams(*object);
  CorrectBasePX(World);
  const TGClass_Samples* params = SampleParams();
  if (params == nullptr) return 0;
  const bool table = params->IsTableForm();
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  // In graphic form the symbol box ends here and the label area begins. In table form it is the
  // left edge of the tick band.
  InnerRight = table ? Plus(XWide(), -kTickBand) : (graphic != nullptr ? graphic->RectangleWidth() : 0);
  const TGClass_SampleDrawType* drawType = params->SampleDrawType();
  const TGClass_SampleTextOptions* options = params->SampleTextOptions();
  const TGClass_Font* font = params->SampleText() != nullptr ? params->SampleText()->Schriftart() : nullptr;
  // Every condition here only concerns the automatic width. Leaving early keeps the width as it
  // is, and InnerRight is already set.
  if (drawType == nullptr || !drawType->AutoXWide() || options == nullptr || !options->DrawData() || !HasPict() ||
      font == nullptr)
    return 0;
  TMeasuringContext screen;
  // The selected font is held in a local until the measuring loop is done; letting it go earlier
  // would measure the texts with whatever font the context had before.
  const TSelectedFont selection = font->SelectFont(&World, screen, false, true);
  auto measure = TG_Varnik::CreateRoot<TGClass_DrawText>();
  measure->PrepareSimpleText(this, Layer(), font);
  std::int32_t widest = 0;
  for (const TSVO_SamplePic* picture : *PRBPics) {
    if (picture->TheText.empty()) continue;
    std::int32_t width = 0, height = 0;
    // Measured without word breaks, since the column is to become wide enough for the longest text
    // to stay unwrapped.
    measure->CalcTextExtentionNoWordBreak(&screen, World, picture->TheText, width, height);
    widest = std::max(widest, width);
  }
  // The counterpart of WideForText. A widest text of 180 beside a box of 50 asks for 270, and
  // WideForText then gives back 270 - 50 - 40 = 180. Table form has no box to add.
  const std::int64_t wanted = std::int64_t{widest} + kDataMargin + (table ? 0 : std::int64_t{InnerRight});
  // The width only grows here. A column already wider than its texts need keeps its width.
  if (wanted > XWide()) SetXWide(SaturatedInt32(static_cast<double>(wanted)));
  return 0;
}

bool TGClass_DrawSamples::CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr,
                                         double PictHigh, std::string& TheText) {
  // Measures one label and places it in its row. TheText, the block height and AlignedTextBlockTop
  // are the results the drawing uses; the return value says whether the text fits the width.
  // PictHigh is a thickness in depth units, not pixels.
  TheText.clear();
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_Samples* params = SampleParams();
  if (scale == nullptr || params == nullptr) return true;
  const TGClass_SampleTextOptions* options = params->SampleTextOptions();
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  // Cleared before the text is looked at, so an empty or switched-off label has no height instead
  // of keeping that of the sample measured before it.
  ScreenTextBlockHigh = 0;
  RealMLineTextXWide = 0;
  if (options != nullptr && options->DrawData()) {
    TheText = GetPRBTxt(PictNr);
    const TGClass_Font* font = params->SampleText() != nullptr ? params->SampleText()->Schriftart() : nullptr;
    if (!TheText.empty() && font != nullptr) {
      // ContextOrScreen gets this slot for a measuring context of its own in case CalcDC is null.
      // It is declared outside the call because dc must stay valid until the measuring is done.
      std::optional<TMeasuringContext> screen;
      TDeviceContext& dc = ContextOrScreen(CalcDC, screen);
      const TSelectedFont selection = font->SelectFont(&World, dc, false, true);
      auto measure = TG_Varnik::CreateRoot<TGClass_DrawText>();
      measure->PrepareSimpleText(this, Layer(), font);
      measure->CalcTextExtentionWordBreak(&dc, World, TheText, WideForText(), RealMLineTextXWide, ScreenTextBlockHigh);
    }
  }
  // Wrapping can break between words only, so a single long word may still exceed the width: 130
  // needed against 110 available gives false.
  const bool fits = WideForText() >= RealMLineTextXWide;
  std::int32_t needed = ScreenTextBlockHigh;
  const std::int32_t rectangleHeight = graphic != nullptr ? graphic->RectangleHeight() : 0;
  if (graphic != nullptr && graphic->UseIntervallHeight()) {
    const double outScale = GetOutScaleFromFrame();
    // The row is as high as the larger of interval and text. A thickness of 2.0 at an outScale of
    // 0.05 gives 40, so a text of 30 needs 40 and a text of 55 needs 55. A scale of 0 or less
    // leaves the text height alone.
    if (outScale > 0) needed = std::max(needed, SaturatedInt32(RoundHalfEven(PictHigh / outScale)));
  } else if (needed < rectangleHeight) {
    // Extra room is added only when the symbol box decides the height: text 30 and box 40 give 45,
    // while text 40 and box 40 stay at 40.
    needed = rectangleHeight + kSymbolRoom;
  }
  // Takes the row height and the text height separately, because a label lower than its row can
  // stand at its top, centre or bottom.
  CheckTextAlign(LabelAlign(options), true, needed, ScreenTextBlockHigh, AlignedTextBlockTop);
  return fits;
}

bool TGClass_DrawSamples::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                       std::int32_t& ObjYEnd) {
  return ColumnMinElWide(*this, AUserWide, kDefaultUserWide, kMinUserWide, ObjXWide, ObjYBeg, ObjYEnd);
}

// ---- Calculation and pages ----

void TGClass_DrawSamples::CalcDraw(TDeviceContext* CalcDC) {
  // The update region is extended before the calculation, while the element still has its old
  // extent. The world coordinates follow afterwards because they depend on the new one.
  AddToGraphicUpdateRegion();
  DoCalculation(CalcDC, false);
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(this, IsMaster ? GLPU_Master : GLPU_NoMaster);
}

double TGClass_DrawSamples::GetPageEnd(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  // Without a valid calculation or any picture there are no page limits to read, and the answer is
  // 0.
  if (scale == nullptr || !CalcOK || !HasPict()) return 0;
  // The order of the tests matters: user breaks apply to every column, a dependent column then
  // follows its master, and only the master itself reads the flexible pages.
  if (scale->UserBreak()) return GetDrawBisUserBreak(OnPage);
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  const TFlexPages* pages = CALC_GetFlexPages();
  if (pages == nullptr) return 0;
  // A page before the last ends where the next one begins, so no depth is lost between them. If
  // page 2 begins with a picture whose top is 12.5, page 1 ends at 12.5 even if its last sample
  // stops at 12.0. The last page has no successor and ends at its own end.
  if (OnPage < pages->PageCount)
    return scale->AutoBreak() ? pages->BeginDepth(OnPage + 1) : PictHG(pages->BeginPic(OnPage + 1));
  return scale->AutoBreak() ? pages->EndDepth(OnPage) : PictLG(pages->EndPic(OnPage));
}

// ---- Problems ----

void TGClass_DrawSamples::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // Without an object the frame's own check above has the say, and a valid calculation has no
  // problem to report.
  if (DATA_GetObject() == nullptr || CalcOK) return;
  const auto set = [&](std::uint16_t problem, std::uint16_t solution) {
    ProblemInfo.TheProblem = problem;
    ProblemInfo.TheLoesung = solution;
  };
  // CalcRes still holds the code of the last CreateElementPictures. Pictures that exist while the
  // calculation failed point to the page breaking instead, and there CalcError decides.
  if (!HasPict() && CalcRes == -2)
    set(kProblemNoInterval, kSolutionNoInterval);
  else if (!HasPict() && CalcRes == -1)
    set(kProblemNoSamples, 0);
  else if (HasPict() && CalcError == 2)
    set(kProblemTooLarge, kSolutionTooLarge);
}

// ---- Legend ----

void TGClass_DrawSamples::LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) {
  auto* items = dynamic_cast<TGClass_LegendItems*>(&DestinationItems);
  const TGClass_Samples* params = SampleParams();
  const TGClass_SampleGraphicOptions* options = params != nullptr ? params->SampleGraphicOptions() : nullptr;
  const TGClass_SampleGraphic* graphic = options != nullptr ? options->SampleGraphic() : nullptr;
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  if (items == nullptr || !ItemTypes.Contains(legit_Samples) || !HasPict() || graphic == nullptr ||
      !graphic->ShowInLegend() || options->SymbolLine() == nullptr)
    return;
  std::string sgnTab, symTab;
  // Uses the SignTRC of the last calculation, so the legend takes its signs from the same tables
  // as the column. Without translation types both table names stay empty.
  if (types != nullptr) types->GetSignSymbTables(SignTRC, sgnTab, symTab);
  // Every picture is passed on, including several of the same sample type.
  for (const TSVO_SamplePic* picture : *PRBPics)
    items->AddSampleLegendSymbol(*picture, sgnTab, symTab, *options->SymbolLine());
}

// ---- Drawing ----

void TGClass_DrawSamples::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                       const TGL_DrawOptions& DrawOpt) {
  if (CalcOK) {
    const std::int32_t page = GetGraphActPage();
    if (!DRAW_IsOnPage(page)) return;
    // When an export block is returned, it replaces the device: DrawProben gets a null context, so
    // nothing is drawn twice.
    TG_Varnik* parent = ParentClass != nullptr ? CheckExportBlock(ParentClass, {}) : nullptr;
    DrawProben(parent != nullptr ? nullptr : DrawDC, parent != nullptr ? parent : ParentClass, World, DrawOpt, page,
               GetPageBeg(page), GetPageEnd(page));
    return;
  }
  // The error marks are for output that allows them and has a real device; an export without a
  // context gets none.
  if (!DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  // The mark's colour tells the states apart: no object, pictures that could not be placed, or no
  // pictures at all. The last is not marked in a section's object layer.
  if (DATA_GetObject() == nullptr)
    DrawErrorFaks(*DrawDC, World, kErrorMarkingColor);
  else if (HasPict())
    DrawErrorFaks(*DrawDC, World, kPicturesButFailed);
  else if (!ElementInSectionObjectLayer())
    DrawErrorFaks(*DrawDC, World, kNoPictures);
}

void TGClass_DrawSamples::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                   std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // A drag at a corner is drawn by the base class. The outline below is for moving the column as a
  // whole.
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double x = static_cast<double>(XPos()) + ByX, y = static_cast<double>(YPos()) + ByY;
  // The third is cut to a whole number, so a height of 100 puts the middle box between 33 and 66,
  // with lines at 0 and 100.
  const double w = XWide(), h = YWide(), third = std::trunc(h / 3);
  World.Line(*FaksDC, x, y, x + w, y);
  World.Line(*FaksDC, x, y + h, x + w, y + h);
  World.Rectangle(*FaksDC, x, y + third, x + w, y + 2 * third);
}

void TGClass_DrawSamples::DrawProben(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                     const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart,
                                     double PageEnd) {
  TPageTools tools;
  tools.DC = DrawDC;
  tools.Parent = ParentClass;
  tools.World = &World;
  tools.DrawOpt = &DrawOpt;
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
    types->GetSignSymbTables(SignTRC, tools.SgnTab, tools.SymTab);
  // Reset to the column's top for each page, since the value left from the previous page would
  // push the first label down.
  ScreenActTextBegin = YPos();
  tools.BMPFill = DrawOpt.OutDest == GLDT_Screen;
  tools.Signs = dynamic_cast<const TSGN_SgnReg*>(SignRegistry());
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_Samples* params = SampleParams();
  if (scale == nullptr || params == nullptr || !PRBPics) return;
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  const TGClass_SampleTextOptions* options = params->SampleTextOptions();
  const TGClass_Font* font = params->SampleText() != nullptr ? params->SampleText()->Schriftart() : nullptr;
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(this, Layer(), font);
  text->BuildExpGroup = false;
  tools.Text = text.get();
  // A named local lives until the method ends. An unnamed temporary would restore the old setting
  // before the first label is drawn.
  const TOpaqueTextOff opaqueOff;

  const double outScale = GetOutScaleFromFrame();
  const bool intervalHeight = graphic != nullptr && graphic->UseIntervallHeight();
  const bool overlapping = options != nullptr && options->AllowOverlapping();
  std::optional<TMeasuringContext> screen;
  TDeviceContext& calcDC = ContextOrScreen(DrawDC, screen);
  const auto place = [&](std::int32_t i, double thickness, std::int32_t y2) {
    std::string label;
    CalculatePlace(&calcDC, World, i, thickness, label);
    if (overlapping) {
      // With overlapping allowed the row ends at the sample's own bottom, so a long label does not
      // push the following ones down. A label reaching below it is lifted: top 490 and height 30
      // with y2 at 500 give a top of 470.
      ScreenActTextBegin = y2;
      if (static_cast<std::int64_t>(AlignedTextBlockTop) + ScreenTextBlockHigh > y2)
        AlignedTextBlockTop = Plus(y2, -std::int64_t{ScreenTextBlockHigh});
    }
    return label;
  };

  std::int32_t first = 0, last = PictCount() - 1;
  // Only a master column without user or automatic breaks has pages made of whole pictures. In the
  // other cases all pictures are tried and the depth limits of the page sort them out.
  const bool flexible = IsMaster && !scale->UserBreak() && !scale->AutoBreak();
  if (flexible) {
    const TFlexPages* pages = CALC_GetFlexPages();
    if (pages == nullptr) return;
    // Both page limits are clamped to the list, so a page without a valid first or last picture
    // cannot index outside it.
    first = std::max(pages->BeginPic(OnPage), 0);
    last = std::min(pages->EndPic(OnPage), last);
  }
  for (std::int32_t i = first; i <= last; ++i) {
    const TSVO_SamplePic& picture = *PRBPics->At(i);
    double top = 0, bottom = 0;
    std::int32_t y1 = 0, y2 = 0;
    // Clips the sample to the page and returns both the visible depths and their rows. A sample
    // that does not touch the page is skipped before any label is placed, so it takes no room in
    // the stack.
    if (!CalculateLayerY(PageStart, PageEnd, picture.HG, picture.LG, outScale, top, bottom, y1, y2, true)) continue;
    // A sample cut by a page break is drawn once, on the page that holds its bottom.
    if (!flexible && !intervalHeight && !SameDepth(picture.LG, bottom)) continue;
    // On a flexible page the full thickness counts, otherwise only the visible part. With interval
    // heights, a sample from 4 to 7 cut by a page end at 6 is placed with 2 here and 1 on the next
    // page.
    const std::string label = place(i, flexible ? picture.LG - picture.HG : bottom - top, y2);
    DrawSampleRow(tools, picture, y1, y2, label);
  }
}

void TGClass_DrawSamples::DrawSampleRow(TPageTools& Tools, const TSVO_SamplePic& Picture, std::int32_t Y1,
                                        std::int32_t Y2, const std::string& TheText) {
  const TGClass_Samples* params = SampleParams();
  const TGL_DrawOptions& drawOpt = *Tools.DrawOpt;
  // Once the stacked rows have passed the bottom edge, nothing more would be visible on the
  // screen. Other outputs still draw the row.
  if (drawOpt.OutDest == GLDT_Screen && ScreenActTextBegin > Plus(YPos(), YWide())) return;
  const TWO_System& world = *Tools.World;
  const std::uint8_t layer = Layer();
  const std::int32_t x = XPos(), w = XWide();
  // For XPos 100 and XWide 200 the right edge is 300, the tick band starts at 280 and the interval
  // bar lies between 276 and 280.
  const std::int32_t right = Plus(x, w), ticks = Plus(x, std::int64_t{w} - kTickBand);
  const bool table = params->IsTableForm();
  const TGClass_SampleGraphicOptions* graphicOptions = params->SampleGraphicOptions();
  const TGClass_SampleGraphic* graphic = params->SampleGraphic();
  const TGClass_SampleTextOptions* options = params->SampleTextOptions();
  // A missing line style simply draws nothing. C is the number of points used, so the third pair
  // may be left out for a straight line with C at 2.
  const auto line = [&](const TGClass_Line* ALine, std::int32_t C, std::int32_t X1, std::int32_t YA, std::int32_t X2,
                        std::int32_t YB, std::int32_t X3 = 0, std::int32_t YC = 0) {
    if (ALine != nullptr)
      ALine->DrawWorldAnstrich(Tools.DC, Tools.Parent, world, layer, C, X1, YA, X2, YB, X3, YC, 0, 0);
  };

  if (!table && graphic != nullptr && graphicOptions != nullptr) {
    // Depends on ScreenActTextBegin, so the sample must have been placed before this call.
    const TRect32 symbol = SymbolRectangle(Picture, Y1, Y2);
    // A box width of 0 switches the symbol off; the interval bar and the label do not depend on
    // it.
    if (graphic->RectangleWidth() != 0 && Tools.Signs != nullptr && graphicOptions->SymbolLine() != nullptr)
      DrawSample(*Tools.Signs, Tools.DC, Tools.Parent, world, layer, Tools.BMPFill, Picture,
                 *graphicOptions->SymbolLine(), symbol, Tools.SgnTab, Tools.SymTab, graphic->DrawColors());
    if (graphic->DrawIntervall() && graphicOptions->BottomTick() != nullptr) {
      // A temporary outline is built because the settings hold only a line: its colour fills the
      // bar and the line itself becomes the border.
      auto bar = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
      bar->SetSolidSingleColor(graphicOptions->BottomTick()->Color());
      if (TGClass_Line* outline = bar->OutLine()) outline->AssignClass(graphicOptions->BottomTick());
      bar->DrawRectangle(Tools.DC, Tools.Parent, world, layer, Plus(ticks, -kBarWidth), Y1, ticks, Y2, true);
      if (graphic->DrawTicks()) {
        line(graphicOptions->DepthTick(), 2, Plus(ticks, -kBarWidth), Y1, right, Y1);
        line(graphicOptions->DepthTick(), 2, Plus(ticks, -kBarWidth), Y2, right, Y2);
      }
    }
  }
  if (options != nullptr && options->DrawData() && !TheText.empty()) {
    const std::int32_t left = LabelX();
    // The box has exactly the width and height CalculatePlace measured. A different width would
    // wrap the text differently and no longer match the row.
    const TRect32 box{left, AlignedTextBlockTop, Plus(left, WideForText()), Plus(AlignedTextBlockTop, ScreenTextBlockHigh)};
    Tools.Text->RectangleTextOut(Tools.DC, Tools.Parent, world, drawOpt, 0, true, box, TheText);
  }
  // The bottom of the row: a label pushed down by its predecessors may end below the sample. With
  // the label row ending at 520 and Y2 at 500 the separator lies at 520, and the ticks lead back
  // to 500. It is never above Y2.
  const std::int32_t b = std::max(ScreenActTextBegin, Y2);
  if (table) {
    const TGClass_SampleTable* sampleTable = params->SampleTable();
    if (sampleTable == nullptr) return;
    line(sampleTable->Boundaries(), 2, Plus(x, kTableMargin), b, ticks, b);
    line(sampleTable->Boundaries(), 2, x, AlignedTextBlockTop, right, AlignedTextBlockTop);
    // The left tick runs level at the true depth for 10 units, then slopes to the separator at 20.
    // The next call mirrors this at the right edge, so row and depth stay connected when the label
    // has moved.
    line(sampleTable->Ticks(), 3, x, Y2, Plus(x, kTableMargin / 2), Y2, Plus(x, kTableMargin), b);
    line(sampleTable->Ticks(), 3, ticks, b, Plus(x, std::int64_t{w} - kTableMargin / 2), Y2, right, Y2);
    line(sampleTable->Sides(), 2, x, AlignedTextBlockTop, x, Y2);
    line(sampleTable->Sides(), 2, right, AlignedTextBlockTop, right, Y2);
  } else if (graphic != nullptr && graphic->DrawTicks() && graphicOptions != nullptr) {
    line(graphicOptions->BottomTick(), 2, Plus(x, InnerRight), b, ticks, b);
    // Leads from the separator to the true depth: with XPos 100 and XWide 200 it goes from 280 at
    // b to 290 at Y2 and then level to 300.
    line(graphicOptions->DepthTick(), 3, ticks, b, Plus(x, std::int64_t{w} - kTickBand / 2), Y2, right, Y2);
  }
}

TRect32 TGClass_DrawSamples::SymbolRectangle(const TSVO_SamplePic& Picture, std::int32_t Y1, std::int32_t Y2) const {
  const TGClass_Samples* params = SampleParams();
  const TGClass_SampleGraphic* graphic = params != nullptr ? params->SampleGraphic() : nullptr;
  if (graphic == nullptr) return {};
  const std::int32_t height = graphic->UseIntervallHeight() ? Y2 - Y1 : graphic->RectangleHeight();
  // By default the symbol stands on the bottom of the label row and moves with the label: a row
  // end of 520 and a height of 40 give 480 to 520.
  std::int32_t top = Plus(ScreenActTextBegin, -std::int64_t{height});
  // Only this draw type with a fixed box height leaves the label row and stands at the sample's
  // own depth. With interval heights the box already has the sample's height, and the position
  // setting is not used.
  if (Picture.DrawType == kDepthSymbolDrawType && !graphic->UseIntervallHeight()) {
    switch (graphic->SymbolPosition()) {
      case dsmpsp_top:
        top = Y1;
        break;
      case dsmpsp_bottom:
        top = Plus(Y2, -std::int64_t{height});
        break;
      default:
        // Centred between the sample's rows: Y1 100, Y2 160 and height 40 give 130 - 20 = 110. The
        // difference is taken in 64 bits so that far apart rows cannot overflow.
        top = Plus(Plus(Y1, (std::int64_t{Y2} - Y1) / 2), -std::int64_t{height / 2});
    }
  }
  return {XPos(), top, Plus(XPos(), graphic->RectangleWidth()), Plus(top, height)};
}

// ---- Hit test ----

void TGClass_DrawSamples::GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt,
                                       TGL_RightInfo& RightInfo) {
  // The base fills in the general information first. A hit on a sample then replaces the rectangle
  // and the parameter, and a miss leaves the base's answer.
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  IElementScaleParams* scale = INFO_GetScaleParams();
  const std::int32_t page = GetGraphActPage();
  if (!CalcOK || scale == nullptr || !HasPict() || !DRAW_IsOnPage(page)) return;
  if (MousePnt.x < XPos() || MousePnt.x > Plus(XPos(), XWide())) return;
  const double outScale = GetOutScaleFromFrame();
  const auto hit = [&](std::int32_t i, const TRect32& rect) {
    // Both edges belong to the sample. Where two samples touch, the loops stop at the first hit,
    // so the earlier one in the list wins.
    if (MousePnt.y < rect.top || MousePnt.y > rect.bottom) return false;
    // Counts from 1, so the first picture gives 1.
    RightInfo.RightIParam = i + 1;
    RightInfo.RightRect = rect;
    return true;
  };
  // These columns have pages defined by depths, so each sample is clipped to the page as in the
  // drawing. The flexible pages further down are found by picture numbers.
  if (!IsMaster || scale->UserBreak()) {
    for (std::int32_t i = 0; i < PictCount(); ++i) {
      TRect32 rect{XPos(), 0, Plus(XPos(), XWide()), 0};
      if (CalculateLayerY(GetPageBeg(page), GetPageEnd(page), PRBPics->At(i)->HG, PRBPics->At(i)->LG, outScale,
                          rect) &&
          hit(i, rect))
        return;
    }
    return;
  }
  const TFlexPages* pages = CALC_GetFlexPages();
  // The scale is a divisor below. The negated comparison also turns away NaN, which a test for 0
  // or less would let through.
  if (pages == nullptr || !(outScale > 0)) return;
  const std::int32_t first = std::max(pages->BeginPic(page), 0), last = std::min(pages->EndPic(page), PictCount() - 1);
  if (first > last) return;
  // Rows are counted from the top of the page's first sample. With that top at 12 and an outScale
  // of 0.05, a sample from 13 to 14 lies 20 to 40 below YPos.
  const double pageTop = PRBPics->At(first)->HG;
  for (std::int32_t i = first; i <= last; ++i) {
    const TSVO_SamplePic& picture = *PRBPics->At(i);
    const TRect32 rect{XPos(), Plus(YPos(), RoundHalfEvenInt32((picture.HG - pageTop) / outScale)),
                       Plus(XPos(), XWide()), Plus(YPos(), RoundHalfEvenInt32((picture.LG - pageTop) / outScale))};
    if (hit(i, rect)) return;
  }
}

void ProvideSamplesColumnClasses() {
  ProvideSamplesColumnParamsClasses();
  ProvideVarnikClass(kDrawSamplesClassID, TGClass_DrawSamples::StaticVarnikClass(),
                     {.ImageIndex = 77, .HelpClassID = 1155});
  RegisterVarnikAttributes(TGClass_DrawSamples::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SampleParams", "TGClass_Samples"}});
}

}  // namespace varnik
