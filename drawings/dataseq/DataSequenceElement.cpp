// The data-sequence column element: its items, its calculation and paging, the depth range of a
// page, the placeholder of a failed calculation and its problems.
#include "drawings/dataseq/DataSequenceElement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "objects/location/LogPictures.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/logs/LogColumnElement.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Lays out, pages and draws a column of data series along depth, and draws a coloured placeholder
// when the calculation fails. The parameter tree under SOParams supplies the series, whose
// run-time pictures give the depths; the series whose pictures reach deepest is the master that
// answers every paging question. CalcDraw runs first: it fixes the base offsets, the widths and
// CalcOK. DrawToDevice then relies on these, and IntDrawToDevice turns scale and page range into
// one TDataSeqDrawPage for DrawDataAreas. Horizontal layout goes through BasePX, WertWide,
// InnerRight and MinRightPlace, which PrepareCalculation sets together.
VARNIK_CLASS_DEFINE(TGClass_DrawDataSequence, TGClass_GraphicElementar, "TGClass_DrawDataSequence")

namespace {

constexpr std::int32_t kBasicHelpID = 1374;
// Error codes of the calculation.
constexpr std::uint8_t kCalcIntervalTooLarge = 2, kCalcTableTooWide = 5, kCalcWidthOutOfRange = 9, kCalcNoSeries = 12;
// The placeholders: bound but not calculated, bound without values, not bound.
constexpr TColorRef kFailedColor = 0x000000FF, kNoValuesColor = 0x00FF00FF, kUnboundColor = 0x00FF0000;
// Samples that are measured, never drawn: the first reserves the width of the depth labels, the
// second the height of a level caption.
constexpr std::string_view kDepthTextSample = "888.00", kCaptionSample = "Wq";
constexpr std::int32_t kBasePXGap = 10, kCaptionGap = 20, kValueAxisGap = 10;
constexpr std::int32_t kWertWideGap = 20, kMinRightPlaceGap = 50;
// Kept as 64 bits so that widths are compared with it before they are narrowed to the 32-bit
// element width.
constexpr std::int64_t kMaxElementWidth = 10000;
constexpr std::int32_t kDefaultUserWide = 500, kMinUserWide = 50;
constexpr std::int32_t kFaksEdgeWidth = 5;

}  // namespace

TGClass_DrawDataSequence::TGClass_DrawDataSequence() = default;
TGClass_DrawDataSequence::~TGClass_DrawDataSequence() = default;

// ---- Persistent protocol and self-description ----

void TGClass_DrawDataSequence::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent, 1);
  // DataSeqIdent (2) is the number SOParams looks the record up by, and it is also the attribute
  // number given in ProvideDataSequenceElementClasses; the three must stay equal.
  InitVarnikClass<TGClass_DataSeq>(DataSeqIdent, 3);
}

// The base sets up first; FreeRuntime goes the other way and drops the legend items before the
// base frees its own data.
void TGClass_DrawDataSequence::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  CaptionPlaceHigh = kDefaultCaptionPlaceHigh;
  FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  FStatisticMasterSV = nullptr;
  SelectedMFrameObjectID.clear();
}

void TGClass_DrawDataSequence::FreeRuntime() {
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawDataSequence::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  // The record must exist before it can be stamped with the element's type, so this follows the
  // base's step and is skipped without a record.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawDataSequence);
}

void TGClass_DrawDataSequence::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawDataSequence::GetUserClassName() const {
  return ColumnUserClassName(ElementName(), kMsgDataSequence, IsMaster);
}

void TGClass_DrawDataSequence::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawDataSequence::TreeViewUI_DefaultClass() {
  // The scale parameters come as an interface, so the cast goes across to the object behind it.
  // The result is null when there are no scale parameters or the object is not a TG_Varnik.
  return dynamic_cast<TG_Varnik*>(INFO_GetScaleParams());
}

std::string TGClass_DrawDataSequence::GetObjName() const {
  std::string name = GetResourceText(kMsgDataSequence);
  if (IsMaster) name += " " + GetResourceText(kMsgMaster);
  return name;
}

std::string TGClass_DrawDataSequence::GetEmptyParameterTVName() {
  return "(" + GetResourceText(kMsgAutomatic) + ")";
}

// Null when the child is missing. The accessors below pass that null on, so callers test the
// result at each level of the tree.
TGClass_DataSeq* TGClass_DrawDataSequence::SOParams() const { return ChildAs<TGClass_DataSeq>(*this, DataSeqIdent); }

TGClass_DataSeqSeries* TGClass_DrawDataSequence::Series() const {
  const TGClass_DataSeq* params = SOParams();
  return params != nullptr ? params->Serien() : nullptr;
}

void TGClass_DrawDataSequence::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  if (TGClass_DataSeq* params = SOParams()) params->LoadSgnSymTabs(ChangeVARNDEF);
}

// ---- The series and their run-time data ----

namespace {

// Skips null entries and accepts a null list, so the function passed in can rely on a real series.
// A return inside that function only moves on to the next series.
template <class F>
void ForEachSerie(const TGClass_DataSeqSeries* ASeries, F&& AFunction) {
  if (ASeries == nullptr) return;
  for (std::int32_t i = 0; i < ASeries->Count(); ++i)
    if (TGClass_DataSeqSerie* serie = ASeries->Serie(i)) AFunction(*serie);
}

// The series with run-time data, in order, and that data as the series list of the pictures.
struct TSeriesWithData {
  // Runs parallel to Data.Series: the same index means the same series in both. Series without
  // run-time data are left out of both, so an index here is not an index into
  // TGClass_DataSeqSeries.
  std::vector<TGClass_DataSeqSerie*> Series;
  TDataSequenceSeriesList Data;
};

TSeriesWithData SeriesWithData(const TGClass_DataSeqSeries* ASeries) {
  TSeriesWithData result;
  ForEachSerie(ASeries, [&](TGClass_DataSeqSerie& serie) {
    if (serie.SeriesData() == nullptr) return;
    result.Series.push_back(&serie);
    result.Data.Series.push_back(serie.SeriesData());
  });
  return result;
}

// Tick length to reserve on one side of an axis, the longer of main and help tick. Missing sides
// or ticks count as 0: main 15 and help 8 give 15, and no side gives 0.
std::int32_t LargerTick(const TGClass_Axis* ASide) {
  if (ASide == nullptr) return 0;
  const TGClass_TickLine* main = ASide->GetMainTick();
  const TGClass_TickLine* help = ASide->GetHelpTick();
  return std::max(main != nullptr ? std::int32_t{main->TickLength()} : 0,
                  help != nullptr ? std::int32_t{help->TickLength()} : 0);
}

const TGClass_Axis* TopLeftOf(const TGClass_AxisGraphic* AGraphic) {
  return AGraphic != nullptr ? AGraphic->GetTopLeft() : nullptr;
}

const TGClass_Axis* BottomRightOf(const TGClass_AxisGraphic* AGraphic) {
  return AGraphic != nullptr ? AGraphic->GetBottomRight() : nullptr;
}

// Rejects zero, negative, infinite and NaN scales, because depths are divided by the scale.
bool UsableScale(double AScale) { return std::isfinite(AScale) && AScale > 0; }

// Sums are formed in 64 bits and cut to the 32-bit range here, so extreme positions stop at the
// limit instead of overflowing.
std::int32_t Clamped(std::int64_t AValue) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(AValue, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

TGClass_ValueAxisParams* TGClass_DrawDataSequence::MasterValueAxisParams() const {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_ValueAxis* axis = params != nullptr ? params->ParameterAchse() : nullptr;
  return axis != nullptr ? axis->Skala() : nullptr;
}

TGClass_ValueAxisParams* TGClass_DrawDataSequence::GetMainValueAxisParams() const {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_ValueAxis* axis = params != nullptr ? params->ParameterAchse() : nullptr;
  const TGClass_DataSeqSeries* series = Series();
  TGClass_DataSeqSerie* first = series != nullptr && series->Count() > 0 ? series->Serie(0) : nullptr;
  // The series' own scale counts only when the master scale is switched off and a first series
  // exists; otherwise the master axis answers, which may itself be null.
  if ((axis != nullptr && axis->UseMasterSkala()) || first == nullptr) return MasterValueAxisParams();
  return first->ParamAxisSerie();
}

// Hands the master scale to the series, but only while the axis is set to use it. With the setting
// off, each series keeps its own axis parameters.
void TGClass_DrawDataSequence::ParamAxisChange() {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_ValueAxis* axis = params != nullptr ? params->ParameterAchse() : nullptr;
  TGClass_DataSeqSeries* series = Series();
  const TGClass_ValueAxisParams* master = MasterValueAxisParams();
  if (axis != nullptr && axis->UseMasterSkala() && series != nullptr && master != nullptr)
    series->ParamAxisChange(*master);
}

// Converts an axis origin into the element's top left corner; SetPosPoint does the reverse. With
// BasePX 150 and BasePY 100, the origin (300, 200) gives the corner (150, 100).
void TGClass_DrawDataSequence::PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& X,
                                           std::int32_t& Y) const {
  X = Clamped(std::int64_t{PosPX} - BasePX());
  Y = Clamped(std::int64_t{PosPY} - BasePY());
}

TGClass_VarnikObject* TGClass_DrawDataSequence::SeriesObject(const TGClass_DataSeqSerie& ASerie) {
  // The index counts from 1, and 0 or less also means the first object: 0 and 1 both ask for
  // position 0, 3 asks for position 2.
  const std::int32_t index = ASerie.MFrameObjIndex();
  return dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(index > 0 ? index - 1 : 0));
}

TGClass_DataSeqSerie* TGClass_DrawDataSequence::GetMasterSerie(TSVO_DataSeqPics** MasterPics) const {
  // The list is a local that ends with this call, so the pictures handed out must belong to the
  // series' run-time data. They can be used only until that data is cleared or reloaded.
  const TSeriesWithData series = SeriesWithData(Series());
  TSVO_DataSeqPics* pictures = nullptr;
  const std::int32_t found = series.Data.GetMasterSerie(pictures);
  if (found < 0) return nullptr;
  // MasterPics is written only on success. Callers must test the returned series before they use
  // the pointer.
  if (MasterPics != nullptr) *MasterPics = pictures;
  // The index found refers to the filtered list, so it is looked up there and not in Series().
  return series.Series[static_cast<std::size_t>(found)];
}

bool TGClass_DrawDataSequence::SerieIsEmpty(const TGClass_DataSeqSerie& ASerie) {
  const TDataSequenceSeriesData* data = ASerie.SeriesData();
  if (data == nullptr) return true;
  // A series with data but no objects also counts as empty, since none_of is true for an empty
  // range.
  return std::none_of(data->ObjectData.begin(), data->ObjectData.end(),
                      [](const auto& object) { return object->SONPics.Count() > 0; });
}

bool TGClass_DrawDataSequence::SerieValueRange(const TGClass_DataSeqSerie& ASerie, double& Min, double& Max) {
  // The infinities are seeds that the first real value replaces in either direction. On failure
  // both become 0, so no infinity reaches CalcGraphicParams when empty series are laid out.
  Min = std::numeric_limits<double>::infinity();
  Max = -std::numeric_limits<double>::infinity();
  TDataSequenceSeriesData* data = ASerie.SeriesData();
  if (data == nullptr || !data->GetMinMaxData(Min, Max)) {
    Min = Max = 0;
    return false;
  }
  return true;
}

void TGClass_DrawDataSequence::GetMaxTxtLen(const TWO_System& World, std::int32_t& TableTextWidth,
                                            std::int32_t& PeakTextWidth) {
  TableTextWidth = 0;
  PeakTextWidth = 0;
  // The qualifier is needed because the member of the same name hides the free function. Without
  // series both widths stay 0.
  if (const TGClass_DataSeqSeries* series = Series()) varnik::GetMaxTxtLen(*series, World, TableTextWidth, PeakTextWidth);
}

void TGClass_DrawDataSequence::GetDataSeqValueRange(double& Von, double& Bis) {
  const TGClass_DataSeqSeries* series = Series();
  // The stored minimum and maximum are passed on only when there are pictures; otherwise the range
  // is 0 to 0.
  if (series == nullptr || !HasPict()) {
    Von = Bis = 0;
    return;
  }
  Von = series->MinSonValue;
  Bis = series->MaxSonValue;
}

// True for a bound element without pictures that is not the master and whose grid is set to be
// drawn anyway. CalcDraw and GetDrawPageRange both ask this, so a changed condition affects layout
// and paging together.
bool TGClass_DrawDataSequence::CheckDrawWithOutData() {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_DataSeqLayout* layout = params != nullptr ? params->Layout() : nullptr;
  const TGClass_DataSeqGrid* grid = layout != nullptr ? layout->Gitter() : nullptr;
  return grid != nullptr && grid->DrawWithOutData() && DATA_GetObject() != nullptr && !HasPict() && !IsMaster;
}

// ---- Pictures of the master series ----

void TGClass_DrawDataSequence::ClearElementPictures() {
  ForEachSerie(Series(), [](TGClass_DataSeqSerie& serie) {
    if (TDataSequenceSeriesData* data = serie.SeriesData()) data->ClearPictures();
  });
}

bool TGClass_DrawDataSequence::HasPict() { return GetMasterSerie() != nullptr; }

std::int32_t TGClass_DrawDataSequence::PictCount() {
  TSVO_DataSeqPics* pictures = nullptr;
  return GetMasterSerie(&pictures) != nullptr ? pictures->Count() : 0;
}

double TGClass_DrawDataSequence::PictLG(std::int32_t Nr) {
  TSVO_DataSeqPics* pictures = nullptr;
  // Out-of-range numbers give 0 rather than an access error. GetMaxTiefe depends on this: without
  // pictures it asks for number -1 and gets 0.
  if (GetMasterSerie(&pictures) == nullptr || Nr < 0 || Nr >= pictures->Count()) return 0;
  return pictures->At(Nr)->LG;
}

double TGClass_DrawDataSequence::PictHG(std::int32_t Nr) {
  TSVO_DataSeqPics* pictures = nullptr;
  if (GetMasterSerie(&pictures) == nullptr || Nr < 0 || Nr >= pictures->Count()) return 0;
  return pictures->At(Nr)->HG;
}

// The lower depth of the last picture is taken as the deepest, which requires the master's
// pictures to be in order of depth.
double TGClass_DrawDataSequence::GetMaxTiefe() { return PictLG(PictCount() - 1); }

void TGClass_DrawDataSequence::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
  IElementScaleParams* scale = INFO_GetScaleParams();
  TSVO_DataSeqPics* pictures = nullptr;
  if (scale == nullptr || GetMasterSerie(&pictures) == nullptr) return;
  const double start = scale->StartOnDataSequence() ? scale->RangeFinalFrom() : GetPageBeg(1);
  for (std::int32_t i = 0; i < pictures->Count(); ++i) {
    const TSVO_DataSeqPic* picture = pictures->At(i);
    // The first picture is measured from the start of the drawn range, the later ones from their
    // own upper depth. With start 0 and pictures 1 to 2 and 2 to 5, the thicknesses are 2 and 3,
    // so the sum is 5 and the largest 3.
    const double thickness = i == 0 ? picture->LG - start : picture->LG - picture->HG;
    SumM += thickness;
    Maecht = std::max(Maecht, thickness);
  }
}

bool TGClass_DrawDataSequence::INFO_ElementDrawAllMFrameSeries() {
  const TGClass_DataSeqSeries* series = Series();
  return series != nullptr && series->HasAllMFrameSeries();
}

void TGClass_DrawDataSequence::MFrameGetUsedObjects(TStringList& IDList) {
  if (!INFO_IsPartOfMFrame()) return;
  const TGClass_DataSeqSeries* series = Series();
  if (series == nullptr) return;
  for (std::int32_t i = 0; i < series->Count(); ++i) {
    const TGClass_DataSeqSerie* serie = series->Serie(i);
    if (serie == nullptr) continue;
    // One series showing all objects settles the question: index 0 is passed once and the
    // remaining series are not looked at.
    if (serie->ShowAllMFrameObjects()) {
      ColumnAddUsedObject(*this, 0, IDList);
      return;
    }
    ColumnAddUsedObject(*this, serie->MFrameObjIndex(), IDList);
  }
}

// ---- Placement ----

std::int32_t TGClass_DrawDataSequence::CalculateBasePX(const TWO_System& World) {
  const TGClass_DataSeqSeries* series = Series();
  const TGClass_DataSeq* params = SOParams();
  const TGClass_DepthAxis* depthAxis = params != nullptr ? params->TiefenAchse() : nullptr;
  // Columns made only of tables reserve no place for a depth axis, so their area starts at the
  // element's left edge.
  if (series == nullptr || series->AllSeriesAsTabelle() || depthAxis == nullptr) return 0;
  const TGClass_DepthAxisText* labels = depthAxis->Beschriftung();
  const std::int64_t width = FontTextWidth(labels != nullptr ? labels->Schriftart() : nullptr, World, kDepthTextSample);
  // Label width, tick and gap add up: a label of 60 and a tick of 15 give 60 + 15 + 10 = 85.
  return Clamped(width + LargerTick(TopLeftOf(depthAxis->Darstellung())) + kBasePXGap);
}

std::int32_t TGClass_DrawDataSequence::CalculateBasePY(const TWO_System& World) {
  const TGClass_DataSeq* params = SOParams();
  const TGClass_DataSeqLayout* layout = params != nullptr ? params->Layout() : nullptr;
  const TGClass_DataSeqCaption* caption = layout != nullptr ? layout->SeqCaption() : nullptr;
  const TGClass_Font* captionFont = caption != nullptr ? caption->Schriftart() : nullptr;
  std::int32_t h = FontTextHeight(captionFont, World, kCaptionSample);
  // caption needs no test of its own here, since captionFont can only be set when caption is.
  if (captionFont != nullptr && captionFont->FontAngle() != 0 && caption->DrawCaption() && HasPict()) {
    // An angled caption takes the height of its turned block.
    auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
    text->PrepareSimpleText(this, Layer(), captionFont);
    TMeasuringContext screen;
    // Held in a named object so that the selection lives until all captions have been measured.
    const TSelectedFont selection = captionFont->SelectFont(&World, screen, false, false);
    ForEachSerie(Series(), [&](TGClass_DataSeqSerie& serie) {
      TGClass_VarnikObject* object = SeriesObject(serie);
      if (object == nullptr) return;
      std::int32_t width = 0, height = 0;
      text->CalcTextExtentionNoWordBreak(&screen, World, serie.GetCaptionParamName(object), width, height);
      RealMLineTextXWide = text->MLineTextXWide;
      // The level sample height is the starting value, so a turned caption can enlarge the band
      // but never make it smaller.
      h = std::max(h, height);
    });
  }
  // Stores the caption band alone; the result adds the gaps, one line of value labels and the
  // tick. A band of 30, digits of 25 and a tick of 15 give 30 + 20 + 25 + 15 + 10 = 100.
  CaptionPlaceHigh = h;
  const TGClass_ValueAxis* valueAxis = params != nullptr ? params->ParameterAchse() : nullptr;
  const TGClass_ValueAxisText* valueLabels = valueAxis != nullptr ? valueAxis->Beschriftung() : nullptr;
  const std::int64_t digit = FontTextHeight(valueLabels != nullptr ? valueLabels->Schriftart() : nullptr, World, "8");
  const std::int64_t tick = LargerTick(TopLeftOf(valueAxis != nullptr ? valueAxis->Darstellung() : nullptr));
  return Clamped(std::int64_t{h} + kCaptionGap + digit + tick + kValueAxisGap);
}

// Fixes the horizontal layout and returns 0 or an error code. The order matters: CorrectBasePX
// comes first because BasePX enters the width tests, and MinRightPlace must be known before
// InnerRight. Without series, parameters or a master axis it stops early with 0.
std::uint8_t TGClass_DrawDataSequence::PrepareCalculation(const TWO_System& World) {
  InnerRight = XWide();
  CorrectBasePX(World);
  TGClass_DataSeqSeries* series = Series();
  const TGClass_DataSeq* params = SOParams();
  TGClass_ValueAxisParams* master = MasterValueAxisParams();
  if (series == nullptr || params == nullptr || master == nullptr) return 0;
  std::int32_t tableTextWidth = 0, peakTextWidth = 0;
  GetMaxTxtLen(World, tableTextWidth, peakTextWidth);
  const bool allTables = series->AllSeriesAsTabelle();
  const bool miniTable = series->HasGraphWithTab();
  // The strip for the mini-tables is needed only when curves or bars share the column with tables;
  // a text width of 80 then gives 100.
  WertWide = !allTables && miniTable ? Clamped(std::int64_t{tableTextWidth} + kWertWideGap) : 0;
  std::int64_t rightPlace = std::int64_t{peakTextWidth} + kMinRightPlaceGap;
  if (!allTables && params->TiefenAchse() != nullptr)
    rightPlace += LargerTick(BottomRightOf(params->TiefenAchse()->Darstellung()));
  MinRightPlace = Clamped(rightPlace);
  // With XWide 800, peak texts of 40 and a right tick of 10, MinRightPlace is 40 + 50 + 10 = 100
  // and InnerRight 700.
  if (!allTables) InnerRight = Clamped(std::int64_t{XWide()} - MinRightPlace);
  // Tested only while UserAbstCMM is 0. With BasePX 150 and InnerRight 700, a table text of 560
  // reaches 710 and is refused.
  if (master->UserAbstCMM() == 0 && miniTable && std::int64_t{BasePX()} + tableTextWidth > InnerRight)
    return kCalcTableTooWide;
  std::int64_t width = XWide();
  std::uint8_t result = 0;
  const TGClass_DataSeqDrawSeries* drawSeries = params->DrawSeries();
  const TGClass_DataSeqSeriesOptions* options = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr;
  if (options != nullptr && options->ArangeHorizontal()) {
    UsedArangedSeriesCount = 0;
    ForEachSerie(series, [&](TGClass_DataSeqSerie& serie) {
      // Skipped series get no axis calculation and no share of the width, so
      // UsedArangedSeriesCount is the number of areas standing side by side.
      if (!options->DrawEmptySeries() && SerieIsEmpty(serie)) return;
      double low = 0, high = 0;
      SerieValueRange(serie, low, high);
      serie.ParamAxisSerie()->CalcGraphicParams(low, high);
      ++UsedArangedSeriesCount;
    });
    // Here the user's width applies to one series: 200 for each of three used series makes the
    // element 600 wide. In automatic mode the element keeps its width.
    if (!options->AutoHorizontalWide()) width = std::int64_t{options->UserHorizontalWide()} * UsedArangedSeriesCount;
    result = UsedArangedSeriesCount == 0 ? kCalcNoSeries : 0;
  } else {
    TGClass_ValueAxisParams* axis =
        options != nullptr && options->ParameterAxisEachSerie() ? GetMainValueAxisParams() : master;
    // All series share this range, so the axis spans the smallest to the largest value of the
    // whole list.
    axis->CalcGraphicParams(series->MinSonValue, series->MaxSonValue);
    // A width of -1 after CalcGraphicParams leaves the choice open, and the graphic fills what
    // remains: 700 - 150 - 0 = 550. Otherwise the element follows the graphic: a width of 400
    // makes it 150 + 0 + 400 + 100 = 650.
    if (axis->ActGraphicWide == -1)
      axis->ActGraphicWide = Clamped(std::int64_t{InnerRight} - BasePX() - WertWide);
    else
      width = std::int64_t{BasePX()} + WertWide + axis->ActGraphicWide + MinRightPlace;
  }
  // Checked before SetXWide, so a refused width leaves the element's width as it was and the
  // narrowing cast below cannot lose digits. This code also takes precedence over kCalcNoSeries.
  if (width < 0 || width > kMaxElementWidth) return kCalcWidthOutOfRange;
  if (width != XWide()) {
    SetXWide(static_cast<std::int32_t>(width));
    // InnerRight was derived from the old width and has to follow the new one.
    InnerRight = Clamped(std::int64_t{XWide()} - MinRightPlace);
  }
  return result;
}

bool TGClass_DrawDataSequence::CalculatePlace(TDeviceContext*, const TWO_System&, std::int32_t, double,
                                              std::string& TheText) {
  // The pictures carry no text to place here, so the text range is made empty and the step
  // succeeds.
  TheText.clear();
  ScreenActTextBegin = ScreenActTextEnd;
  return true;
}

bool TGClass_DrawDataSequence::GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                            std::int32_t& ObjYEnd) {
  return ColumnMinElWide(*this, AUserWide, kDefaultUserWide, kMinUserWide, ObjXWide, ObjYBeg, ObjYEnd);
}

TRect32 TGClass_DrawDataSequence::CalculateScreenRefreshRectangle() {
  TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  const TGClass_DataSeq* params = SOParams();
  const TGClass_DataSeqDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_DataSeqSeriesOptions* options = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr;
  if (options == nullptr || !options->ParameterAxisEachSerie()) return ScreenRefreshRectangle;
  std::int32_t raise = 0;
  ForEachSerie(Series(), [&](TGClass_DataSeqSerie& serie) {
    // Starts from 0, so only negative offsets count. Separate axes at -30, 10 and -80 move the top
    // up by 80, and the refresh then covers axes stacked above the element.
    if (serie.DrawSeparateParamAxis()) raise = std::min<std::int32_t>(raise, serie.ParamAxisSerie()->YDrawOffset());
  });
  ScreenRefreshRectangle.top = Clamped(std::int64_t{ScreenRefreshRectangle.top} + raise);
  return ScreenRefreshRectangle;
}

void TGClass_DrawDataSequence::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX,
                                           std::int32_t ByY) {
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return;
  TGL_ObjPKoord& point = page->ObjPosPoint;
  // The base has set the point to the element's corner; adding the base offsets moves it to the
  // axis origin, which is the point DrawPositionFaks expects back.
  point.ObjPointX1 = Clamped(std::int64_t{point.ObjPointX1} + BasePX());
  point.ObjPointY1 = Clamped(std::int64_t{point.ObjPointY1} + BasePY());
  // The world values are derived from the shifted point, so they must come after both additions.
  point.ObjPointWX1 = page->GetWX(point.ObjPointX1);
  point.ObjPointWY1 = page->GetWY(point.ObjPointY1);
}

// ---- Calculation ----

void TGClass_DrawDataSequence::CalcDraw(TDeviceContext* CalcDC) {
  // Must precede the calculation, so that the area covered until now is repainted even if the
  // element shrinks or moves.
  AddRectToUpdNew(ScreenRefreshRectangle);
  DoCalculation(CalcDC, false);
  // For the empty grid the layout runs here, and its result replaces the CalcOK left by
  // DoCalculation. That lets DrawToDevice draw the grid instead of a placeholder.
  if (CheckDrawWithOutData()) {
    // No values of its own: the empty grid over the master's pages.
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const std::uint8_t result = PrepareCalculation(world);
    if (result == 0) CorrectBasePY(world);
    CalcOK = result == 0;
  }
  InnerBottom = YWide();
  // Comes after the layout, because PrepareCalculation may have changed the width through
  // SetXWide.
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(this, IsMaster ? GLPU_Master : GLPU_NoMaster);
}

// ---- The depth range of a page ----

bool TGClass_DrawDataSequence::GetDrawPageRange(std::int32_t OnPage, double Scale, double& Begin, double& End) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return false;
  double maxDepth = 0;
  TGClass_GraphicElementar* master = CheckDrawWithOutData() ? CALC_GetMaster() : nullptr;
  if (master != nullptr) {
    // An element without values has no pages of its own and borrows the master's, unless the user
    // has set the breaks. The master's deepest value then limits the range as well.
    Begin = scale->UserBreak() ? GetDrawVonUserBreak(OnPage) : master->GetPageBeg(OnPage);
    End = scale->UserBreak() ? GetDrawBisUserBreak(OnPage) : master->GetPageEnd(OnPage);
    maxDepth = master->GetMaxTiefe();
  } else {
    Begin = GetPageBeg(OnPage);
    End = GetPageEnd(OnPage);
    maxDepth = GetMaxTiefe();
  }
  if (Begin < 0) Begin = 0;
  const TGClass_DataSeq* params = SOParams();
  const TGClass_DataSeqLayout* layout = params != nullptr ? params->Layout() : nullptr;
  const TGClass_DataSeqGrid* grid = layout != nullptr ? layout->Gitter() : nullptr;
  if (grid != nullptr && grid->BisEndtiefe()) {
    // The grid fills the element below the last value.
    const double h = (static_cast<double>(YWide()) - BasePY()) * Scale;
    // With YWide 1100, BasePY 100 and scale 0.01, h is 10. Values down to 7 on a page from 0 to 12
    // end the grid at 10; on a page from 0 to 8 the end stays at 8.
    if (maxDepth < End && End - Begin >= h) End = Begin + h;
  } else {
    // Without the filling grid the drawing stops at the last value: a page from 0 to 8 with values
    // down to 7 ends at 7.
    End = std::min(End, maxDepth);
  }
  return DRAW_IsOnPage(OnPage) && Begin < End;
}

std::int32_t TGClass_DrawDataSequence::GetBaseOffset(double ABegin) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  // The exact comparison with 0 works for pages clamped by GetDrawPageRange, which turns a
  // negative start into exactly 0.
  return scale != nullptr && ABegin == 0 && scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
}

void TGClass_DrawDataSequence::GetElevationOffset(std::int32_t OnPage, double Scale, std::int32_t& PaperOffset,
                                                  double& DepthDelta) {
  PaperOffset = 0;
  DepthDelta = 0;
  double reference = 0;
  if (!DATA_MFrameUseElevation(reference)) return;
  // A reference of 105 and a first series at 103 give a difference of 2. At scale 0.01 that is 200
  // paper units on page 1; later pages get the difference but no paper offset.
  DepthDelta = reference - SeriesWithData(Series()).Data.FirstSeriesElevation();
  if (OnPage == 1 && UsableScale(Scale)) PaperOffset = SaturatedInt32(RoundHalfEven(DepthDelta / Scale));
}

// ---- Drawing ----

void TGClass_DrawDataSequence::IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                               const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return;
  TDataSeqDrawPage page;
  page.DepthUnit = INFO_GetDepthUnitSymbol();
  page.Scale = scale->GetGraphicOutScaleUCS(page.DepthUnit);
  // A scale that is not a positive number maps no depth.
  if (!UsableScale(page.Scale)) return;
  page.Page = GetGraphActPage();
  // The export block and the selected object are brought up to date even when the page shows no
  // depth; only the drawing itself depends on the range.
  GetElevationOffset(page.Page, page.Scale, page.ElevationOffset, page.ElevationDelta);
  page.ExportBlock = ParentClass != nullptr ? CheckExportBlock(ParentClass, {}) : nullptr;
  const bool drawn = GetDrawPageRange(page.Page, page.Scale, page.Begin, page.End);
  SelectedMFrameObjectID = GetDATA_SelectedObjectINVID();
  if (!drawn) return;
  // Needs the Begin that GetDrawPageRange has already clamped, so it cannot move above that call.
  page.BaseOffset = GetBaseOffset(page.Begin);
  DrawDataAreas(DrawDC, World, DrawOpt, page);
}

void TGClass_DrawDataSequence::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                            const TGL_DrawOptions& DrawOpt) {
  if (CalcOK) {
    EMFDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  // Placeholders appear only if the draw options ask for them and there is a device; an export
  // without one gets nothing.
  if (!DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  // The order of the tests decides the colour: an unbound element has no pictures either, so it
  // has to be recognised first.
  if (DATA_GetObject() == nullptr) {
    DrawErrorFaks(*DrawDC, World, kUnboundColor);
  } else if (!HasPict() || CalcError == kCalcNoSeries) {
    if (!ElementInSectionObjectLayer()) DrawErrorFaks(*DrawDC, World, kNoValuesColor);
  } else {
    DrawErrorFaks(*DrawDC, World, kFailedColor);
  }
}

void TGClass_DrawDataSequence::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                        std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // Dragging a corner is left to the base. Only a move of the whole element is drawn here, with a
  // second rectangle for the part that starts at the graphic's left edge.
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  // The sums are formed as doubles, so a large drag distance cannot overflow 32 bits.
  const double left = static_cast<double>(ExtR.left) + ByX, top = static_cast<double>(ExtR.top) + ByY;
  const double right = static_cast<double>(ExtR.right) + ByX, bottom = static_cast<double>(ExtR.bottom) + ByY;
  World.RectangleEdges(*FaksDC, left, top, right, bottom, kFaksEdgeWidth);
  const TGClass_GraphicBasic* basic = BasicRecord();
  const double beginPX = basic != nullptr ? basic->BeginPX() : XPos();
  World.Rectangle(*FaksDC, beginPX + ByX, top, static_cast<double>(XPos()) + XWide() + ByX, bottom);
}

// The typed point is the axis origin: the element's corner marks and the drawing area from it.
void TGClass_DrawDataSequence::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) {
    std::int32_t x = 0, y = 0;
    PosPoint2XY(p.X1, p.Y1, x, y);
    const double right = static_cast<double>(x) + p.X2, bottom = static_cast<double>(y) + p.Y2;
    World.RectangleEdges(*FaksDC, x, y, right, bottom, kFaksEdgeWidth);
    // Adding the base offsets leads back to the typed point, so the inner rectangle starts exactly
    // at the axis origin.
    World.Rectangle(*FaksDC, static_cast<double>(x) + BasePX(), static_cast<double>(y) + BasePY(), right, bottom);
  }
}

// ---- Problems ----

void TGClass_DrawDataSequence::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  // Runs first, because the texts set below replace what it may have entered. An unbound or
  // successfully calculated element adds nothing of its own.
  GetProblemInfoFrameObjects(ProblemInfo);
  if (DATA_GetObject() == nullptr || CalcOK) return;
  const auto set = [&](std::uint16_t problem, std::uint16_t solution) {
    ProblemInfo.TheProblem = problem;
    ProblemInfo.TheLoesung = solution;
  };
  // Tested before the error code: without pictures the missing data is the cause to report,
  // whatever the calculation returned.
  if (!HasPict()) {
    set(kMsgNoDataSequence, 0);
    return;
  }
  switch (CalcError) {
    case kCalcIntervalTooLarge:
      set(kMsgIntervalTooLarge, kMsgChooseAnotherScale);
      break;
    case kCalcWidthOutOfRange:
      set(kMsgDivisionsTooLarge, kMsgReduceDivisions);
      break;
    case kCalcNoSeries:
      set(kMsgNoDataSequence, 0);
      break;
    // Codes without a text here leave ProblemInfo as GetProblemInfoFrameObjects filled it.
    default:
      break;
  }
}

void ProvideDataSequenceElementClasses() {
  ProvideVarnikClass(kDrawDataSequenceClassID, TGClass_DrawDataSequence::StaticVarnikClass(),
                     {.ImageIndex = 57, .HelpClassID = 1372});
  // The numbers are the idents of the stored children, so they have to match those used in
  // InitProperties.
  RegisterVarnikAttributes(TGClass_DrawDataSequence::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SOParams", "TGClass_DataSeq"}});
}

}  // namespace varnik
