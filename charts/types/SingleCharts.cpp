// Single charts and chart parameter lists: items, the palette colour of a new parameter, shares
// and angles, the statistic record, the result record, pie and bar geometry and legend texts.
#include "charts/types/SingleCharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "catalogues/evaluation/MacroParser.h"
#include "charts/ChartDefinition.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/TableInterfaces.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

constexpr std::int32_t kStiffHelpID = 10803, kParamHelpID = 5484, kParamSignOutLineHelpID = 5470,
                       kSingleChartsHelpID = 5465, kDataSourceHelpID = 5466, kPreSelectionHelpID = 5472,
                       kTableSelectionHelpID = 5473, kTemplateHelpID = 5506, kContourHelpID = 5508;
// The first constant is the number of decimals written to the result record, the second the number
// shown for a percentage in the legend.
constexpr std::int32_t kResultDecimals = 4, kPercentDigits = 2;
// Marks a formula without a result. Comparisons with NaN are false, so a test for greater than 0
// filters it out without a special case.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
// Entry of the global palette for the k-th parameter, k taken modulo 14.
constexpr std::array<std::int32_t, 14> kPaletteEntries = {9, 10, 11, 12, 13, 14, 8, 7, 6, 5, 4, 3, 2, 1};

// The frame options and buttons are stored bit sets.
TCollectionFrameOptions FrameOptions(std::uint32_t ABits) { return TCollectionFrameOptions::FromUInt(ABits); }

// Reads a field for the geometry code. NaN and infinity become 0, so that they cannot spread
// through the running angle or the bar heights.
double Field(const IVarnikRecord& ARecord, std::int32_t AIndex) {
  const double value = ARecord.GetValueReal(AIndex);
  return std::isfinite(value) ? value : 0;
}

struct TMacroParts {
  std::string Name, Format;
};

// A formula taken apart as a macro; false when it is none.
bool SplitMacro(std::string_view AFormula, TMacroParts& AParts) {
  // Text that is no dollar macro is turned down before parsing and leaves AParts as it was.
  if (!IsDollarMacro(AFormula)) return false;
  // The parser also reports these parts, but only the name and the format are used by the
  // statistic code, so the rest is dropped here.
  std::string qualifier, suffix, condition;
  bool isPercent = false;
  return ParseMacroToken(AFormula, AParts.Name, qualifier, suffix, AParts.Format, condition, isPercent);
}

}  // namespace

// ---- Parameter ----

VARNIK_CLASS_DEFINE(TGClass_SingleChartParam, TG_Varnik, "TGClass_SingleChartParam")

void TGClass_SingleChartParam::InitProperties() {
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  // The symbol is prepared only for a sign that has just been created. Doing it for a loaded one
  // as well would put its stored look at risk.
  if (InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent))
    if (TGClass_SignOutLine* sign = SignOutLine()) sign->PrepareSymbolSignOutLine();
  InitProperty<TG_PropertyByte>(LegendShowValueIdent);
  // Two decimals are the default for a new parameter, while a stored number of digits is left
  // alone.
  if (InitProperty<TG_PropertyByte>(LegendValueDigitsIdent)) SetLegendValueDigits(2);
  InitProperty<TG_PropertyByte>(LegendShowPercentValueIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Title_LocalizeStringsIdent);
}

// Values, angle and corner points belong to one record at a time and are not stored items, so they
// start at 0 with each new run-time state.
void TGClass_SingleChartParam::InitRuntime() {
  TG_Varnik::InitRuntime();
  m_Value = m_PercentValue = m_Angle = 0;
  m_xp1 = m_yp1 = m_xp2 = m_yp2 = 0;
}

void TGClass_SingleChartParam::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Older files have only the plain title: it becomes the current language's entry.
  TGClass_LocalizeStrings* texts = Title_LocalizeStrings();
  const std::string plain = GetPVString(TitleIdent);
  // The test for an empty list keeps existing translations from being overwritten. Once an entry
  // has been set, later passes find the list filled and change nothing.
  if (texts != nullptr && texts->Count() == 0 && !plain.empty()) texts->SetString(CurrentUILanguage, plain);
}

// A parameter in a stiff chart gets its own help page and returns at once, so the sign's help ID
// is not touched there. In other charts the parameter and its sign get separate pages.
void TGClass_SingleChartParam::InitHelp() {
  if (InStiffChart()) {
    FHelpClassID = kStiffHelpID;
    return;
  }
  FHelpClassID = kParamHelpID;
  if (TGClass_SignOutLine* sign = SignOutLine()) sign->FHelpClassID = kParamSignOutLineHelpID;
}

std::string TGClass_SingleChartParam::Title() const {
  const TGClass_LocalizeStrings* texts = Title_LocalizeStrings();
  // As soon as the list has one entry it decides the title, and the plain item is read only while
  // the list is empty.
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(TitleIdent);
}

// Writes the text to both places, so the plain item matches the current language's entry. Entries
// for other languages keep their text.
void TGClass_SingleChartParam::SetTitle(std::string_view value) {
  SetPVString(TitleIdent, value);
  if (TGClass_LocalizeStrings* texts = Title_LocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

// This name is also used by GetStiffNames for the row names, so a parameter without a title
// appears there by its formula.
std::string TGClass_SingleChartParam::GetUserClassName() const {
  if (std::string title = Title(); !title.empty()) return title;
  if (std::string formula = Formula(); !formula.empty()) return formula;
  return GetResourceText(kMsgParameter);
}

std::int32_t TGClass_SingleChartParam::GetImageIndex() const { return PR_Parameter; }

void TGClass_SingleChartParam::AfterAddCollectionItem() {
  TG_Varnik::AfterAddCollectionItem();
  const TGClass_ColorPalette* palette = StandardColorPalette();
  // The position in the list decides the colour: the first parameter gets palette entry 9, the
  // seventh entry 8, the fourteenth entry 1, and the fifteenth starts again at 9.
  const std::int32_t position = CollectionIndex();
  TGClass_SignOutLine* sign = SignOutLine();
  TGClass_SignColors* colors = sign != nullptr && sign->Sign() != nullptr ? sign->Sign()->Colors() : nullptr;
  // A negative position must be stopped here, because the modulo below would convert it to an
  // unsigned number and pick an unrelated entry. A missing palette or sign also leaves the colour
  // unchanged.
  if (palette == nullptr || position < 0 || colors == nullptr) return;
  // Without that entry the colour stays as it is.
  if (const TGClass_NamedColor* entry = palette->EntryAt(kPaletteEntries[position % kPaletteEntries.size()]))
    colors->SetSignColor(entry->Color());
}

void TGClass_SingleChartParam::TreeViewUI_CreateChildNodes() {
  if (TGClass_LocalizeStrings* texts = Title_LocalizeStrings()) TreeViewUI_AddChildNode(texts, nullptr);
  // In a stiff chart the sign is left out of the tree and only the title's language list is shown.
  if (!InStiffChart())
    if (TGClass_SignOutLine* sign = SignOutLine()) TreeViewUI_AddChildNode(sign, nullptr);
}

TG_Varnik* TGClass_SingleChartParam::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_SignOutLine* TGClass_SingleChartParam::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TGClass_LocalizeStrings* TGClass_SingleChartParam::Title_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Title_LocalizeStringsIdent);
}

// The answer comes from the object's place in the tree, not from a flag of its own, so the same
// class serves both kinds of chart.
bool TGClass_SingleChartParam::InStiffChart() const { return HasAsParent(kGDChartStiffClassID); }

// ---- Parameter list ----

VARNIK_CLASS_DEFINE(TGClass_SingleChartParams, TG_Varnik, "TGClass_SingleChartParams")

void TGClass_SingleChartParams::InitProperties() { LoadClassCollection(TGClass_SingleChartParam::StaticVarnikClass()); }

std::string TGClass_SingleChartParams::GetUserClassName() const { return GetResourceText(kMsgParameterList); }

std::int32_t TGClass_SingleChartParams::GetImageIndex() const { return PR_Parameters; }

void TGClass_SingleChartParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SingleChartParam::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  // The same list class serves stiff rows and single charts, so the limits depend on the parent. A
  // stiff row has a left and a right side, hence at most two parameters.
  const bool stiff = HasAsParent(kGDChartStiffClassID);
  options.CollectionFrameOption = FrameOptions(stiff ? 4 : 1);
  options.MaxItemCount = stiff ? 2 : 0;
}

// Returns null for an index out of range, which Side and GetLegendText rely on when they pass an
// index on unchecked.
TGClass_SingleChartParam* TGClass_SingleChartParams::Param(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_SingleChartParam>(*this, index);
}

TGClass_SingleChartParam* TGClass_SingleChartParams::AddParam() {
  return dynamic_cast<TGClass_SingleChartParam*>(AddClassToCollection(TGClass_SingleChartParam::StaticVarnikClass()));
}

TSingleChartFormulas::TSingleChartFormulas(const TGClass_SingleChartParams& AParams,
                                           const TGClass_FieldDefs& AFieldDefs) {
  // A null parameter also gets a parser, with an empty formula. Skipping it would shift the later
  // parsers, and Value could no longer use the parameter's index.
  for (std::int32_t i = 0; i < AParams.ParamCount(); ++i) {
    const TGClass_SingleChartParam* param = AParams.Param(i);
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->InitializeRecordFormula(param != nullptr ? param->Formula() : std::string(), AFieldDefs, {});
    FParsers.push_back(std::move(parser));
  }
}

TSingleChartFormulas::~TSingleChartFormulas() = default;

// An index out of range and a failed calculation give the same undefined value, so callers have
// one case to handle.
double TSingleChartFormulas::Value(std::int32_t AIndex, TGClass_Record& ARecord) const {
  if (AIndex < 0 || AIndex >= static_cast<std::int32_t>(FParsers.size())) return kUndefined;
  bool ok = false;
  const double value = FParsers[static_cast<std::size_t>(AIndex)]->CalculateRecordFormula(ARecord, ok);
  return ok ? value : kUndefined;
}

// Builds the parsers for this one record only. For many records, create one TSingleChartFormulas
// and call the other overload, which avoids parsing each formula again for every record.
void TGClass_SingleChartParams::SetValuesFromRecord(TGClass_Record& ARecord, const TGClass_FieldDefs& AFieldDefs) {
  SetValuesFromRecord(ARecord, TSingleChartFormulas(*this, AFieldDefs));
}

void TGClass_SingleChartParams::SetValuesFromRecord(TGClass_Record& ARecord, const TSingleChartFormulas& AFormulas) {
  // A formula that cannot be computed leaves an undefined value, which takes no share.
  for (std::int32_t i = 0; i < ParamCount(); ++i)
    if (TGClass_SingleChartParam* param = Param(i)) param->m_Value = AFormulas.Value(i, ARecord);
  // The shares depend on the sum of all values, so they can be worked out only after the loop has
  // set the last one.
  CalculatePercentValues();
}

// Turns the values into percentages and whole degrees. For 5, 3 and -2 the sum is 8, the shares
// are 62.5, 37.5 and 0 percent and the angles 225, 135 and 0 degrees.
void TGClass_SingleChartParams::CalculatePercentValues() {
  if (ParamCount() == 0) return;
  // Only positive values count towards the sum. A negative one would otherwise shrink it and push
  // the other shares above 100 percent.
  double sum = 0;
  for (std::int32_t i = 0; i < ParamCount(); ++i)
    if (const TGClass_SingleChartParam* param = Param(i); param != nullptr && param->m_Value > 0) sum += param->m_Value;
  double angleSum = 0;
  TGClass_SingleChartParam* largest = nullptr;
  for (std::int32_t i = 0; i < ParamCount(); ++i) {
    TGClass_SingleChartParam* param = Param(i);
    if (param == nullptr) continue;
    // The results of the previous record are cleared first, because a value without a share leaves
    // the loop early and would otherwise keep its old slice.
    param->m_PercentValue = 0;
    param->m_Angle = 0;
    // Written as a negated comparison so that NaN is caught too; a test for less than or equal to
    // 0 would let it through.
    if (!(param->m_Value > 0) || sum == 0) continue;
    // The cap removes a tiny excess over 100 that floating-point addition and division could
    // produce.
    param->m_PercentValue = std::min(param->m_Value / sum * 100, 100.0);
    const double angle = RoundHalfEven(param->m_PercentValue / 100 * 360);
    param->m_Angle = angle < 1 ? 0 : angle;
    angleSum += param->m_Angle;
    // The strict comparison keeps the first of several equally large slices, so the correction
    // below goes to the same one each time.
    if (param->m_Angle > 0 && (largest == nullptr || param->m_Angle > largest->m_Angle)) largest = param;
  }
  // One correction of one degree only: the rounding may leave the circle a degree short or over.
  if (largest == nullptr) return;
  // Values 100.6, 100.6 and 158.8 add up to 360 and round to 101, 101 and 159, which is 361, so
  // the largest becomes 158. Seven equal values give 51 degrees each, 357 in all; the first
  // becomes 52 and the circle stays at 358.
  if (angleSum < 360) largest->m_Angle += 1;
  else if (angleSum > 360) largest->m_Angle -= 1;
}

// Writes three blocks of n fields: angles, values, percentages. With three parameters these are
// fields 0 to 2, 3 to 5 and 6 to 8. The pie and bar code reads the first block and GetLegendText
// the other two, so the layout must change in all these places together.
void TGClass_SingleChartParams::AttachResultsToRecord(IVarnikRecord& ARecord) const {
  const std::int32_t n = ParamCount();
  for (std::int32_t i = 0; i < n; ++i) {
    const TGClass_SingleChartParam* param = Param(i);
    // A missing parameter leaves its three fields unwritten. The others keep their positions,
    // since they are computed from i and not counted up.
    if (param == nullptr) continue;
    ARecord.SetValueReal(i, param->m_Angle, kResultDecimals);
    ARecord.SetValueReal(n + i, param->m_Value, kResultDecimals);
    ARecord.SetValueReal(2 * n + i, param->m_PercentValue, kResultDecimals);
  }
}

bool TGClass_SingleChartParams::PrepareStatisticTable(const TGClass_Table& InTable, TGClass_Table& OutTable) {
  // The first parameter sets the pattern for the list. Unless its formula is a macro whose format
  // is a function call, the method returns false before it touches any value or OutTable.
  const TGClass_SingleChartParam* first = Param(0);
  TMacroParts firstParts;
  std::string firstFunction, arguments;
  if (first == nullptr || !SplitMacro(first->Formula(), firstParts) ||
      !ParseFunctionCall(firstParts.Format, firstFunction, arguments))
    return false;
  for (std::int32_t i = 0; i < ParamCount(); ++i) {
    TGClass_SingleChartParam* param = Param(i);
    if (param == nullptr) continue;
    TMacroParts parts;
    // The result is not tested: text that is no macro leaves the parts empty, which leads to field
    // -1 and the value 0 below.
    SplitMacro(param->Formula(), parts);
    // Each parameter starts again from the first one's function, and only a function call in its
    // own format replaces it.
    std::string function = firstFunction;
    if (!parts.Format.empty()) {
      // Its own parentheses, even empty ones, replace the inherited argument text.
      std::string own;
      if (ParseFunctionCall(parts.Format, own, arguments)) function = own;
    }
    // The name is looked up in the input table. An empty name skips the search, and -1 stands for
    // no field.
    const std::int32_t field = parts.Name.empty() ? -1 : InTable.FindFieldIndex(parts.Name);
    const TGClass_FieldDef* fieldDef = field >= 0 ? InTable.GetFieldDefs()->FieldDef(field) : nullptr;
    // An unknown field counts as 0 and a result text that is no number becomes NaN. Neither is
    // positive, so CalculatePercentValues gives both no share.
    param->m_Value = fieldDef == nullptr
                         ? 0
                         : TextToFloatNaN(CalculateStatisticMacro(InTable, *fieldDef, field, function, arguments, nullptr));
  }
  CalculatePercentValues();
  // The whole input table yields one output record. OutTable needs three fields per parameter to
  // take it.
  AttachResultsToRecord(*OutTable.AppendRecord());
  return true;
}

// The slices are kept with what they came from: the same record with the same texts in the same
// square gives the same slices, and the parameters get them back without a parse.
bool TGClass_SingleChartParams::TakeKeptPie(const IVarnikRecord& ARecord, std::int32_t AMidX, std::int32_t AMidY,
                                            std::int32_t ARadius) {
  const auto n = static_cast<std::size_t>(ParamCount());
  // The cheap comparisons come first. The sizes are compared as well, because adding or removing a
  // parameter makes the kept slices useless and the loop below indexes both lists up to n.
  if (FPie.Record != &ARecord || FPie.MidX != AMidX || FPie.MidY != AMidY || FPie.Radius != ARadius ||
      FPie.Texts.size() != n || FPie.Slices.size() != n)
    return false;
  // A table's record lends its texts: a page drawn again copies none of them.
  const auto* record = dynamic_cast<const TGClass_Record*>(&ARecord);
  // The record's address alone proves little, since the same object can be filled with new values.
  // The angle texts are therefore compared too.
  for (std::size_t i = 0; i < n; ++i) {
    const auto index = static_cast<std::int32_t>(i);
    // Notices a parameter that was replaced or moved although the count is the same.
    if (Param(index) != FPie.Slices[i].Param) return false;
    if (record != nullptr ? record->GetValueView(index) != FPie.Texts[i] : ARecord.GetValue(index) != FPie.Texts[i])
      return false;
  }
  // Nothing is written until every check has passed, so a miss leaves the parameters as they were.
  for (const TPieSlice& slice : FPie.Slices) {
    if (slice.Param == nullptr) continue;
    // The kept numbers have to be copied back, because the same parameters also hold the angle for
    // bars, which other calls overwrite.
    slice.Param->m_Angle = slice.Angle;
    slice.Param->m_xp1 = slice.X1;
    slice.Param->m_yp1 = slice.Y1;
    slice.Param->m_xp2 = slice.X2;
    slice.Param->m_yp2 = slice.Y2;
  }
  return true;
}

// For centre (100,100), radius 50 and angles 90 and 270, the first slice runs from (100,50) to
// (50,100) and the second from there back to (100,50). With y growing downwards this goes
// anticlockwise from the top.
void TGClass_SingleChartParams::RecalcCoordinatesPie(const IVarnikRecord& ARecord_Intf, std::int32_t midx,
                                                     std::int32_t midy, std::int32_t r) {
  if (TakeKeptPie(ARecord_Intf, midx, midy, r)) return;
  // Starts a new memory with its key and empty lists. The loop adds one text and one slice per
  // parameter, so both reach the size that TakeKeptPie expects.
  FPie = {&ARecord_Intf, {}, midx, midy, r, {}};
  double angle = 0;
  // The first slice starts straight above the centre, which corresponds to angle 0 in the formulas
  // below.
  std::int32_t startX = midx, startY = midy - r;
  for (std::int32_t i = 0; i < ParamCount(); ++i) {
    FPie.Texts.push_back(ARecord_Intf.GetValue(i));
    TGClass_SingleChartParam* param = Param(i);
    if (param == nullptr) {
      // An empty slice holds the place of a missing parameter, so that index i means the same in
      // the slices, the texts and the parameter list.
      FPie.Slices.emplace_back();
      continue;
    }
    param->m_Angle = Field(ARecord_Intf, i);
    param->m_xp1 = startX;
    param->m_yp1 = startY;
    // The running angle is rounded to whole degrees and wrapped, so 360 becomes 0 and the last
    // slice ends exactly at the starting point. A single slice of 360 degrees thus has equal start
    // and end points, and only m_Angle tells it from an empty one.
    angle = std::fmod(RoundHalfEven(angle + param->m_Angle), 360.0);
    const double phi = angle * std::numbers::pi / 180;
    param->m_xp2 = midx - RoundHalfEvenInt32(r * std::sin(phi));
    param->m_yp2 = midy - RoundHalfEvenInt32(r * std::cos(phi));
    // The next slice starts from the rounded end point of this one, so neighbours share a corner
    // and rounding opens no gap.
    startX = param->m_xp2;
    startY = param->m_yp2;
    FPie.Slices.push_back({param, param->m_Angle, param->m_xp1, param->m_yp1, param->m_xp2, param->m_yp2});
  }
}

// The bars reuse the angles in the first n fields as heights, scaled so that the largest fills dy.
// For y 300, dy 200 and angles 180, 90 and 90 the tops lie at 100, 200 and 200.
void TGClass_SingleChartParams::RecalcCoordinatesBar(const IVarnikRecord& ARecord_Intf, std::int32_t x,
                                                     std::int32_t y, std::int32_t dx2, std::int32_t dy) {
  const std::int32_t n = ParamCount();
  // Leaves before the width is divided by the number of parameters.
  if (n == 0) return;
  double largest = 0;
  // The largest angle must be known before any bar can be scaled, so reading and placing need two
  // passes.
  for (std::int32_t i = 0; i < n; ++i)
    if (TGClass_SingleChartParam* param = Param(i)) {
      param->m_Angle = Field(ARecord_Intf, i);
      largest = std::max(largest, param->m_Angle);
    }
  std::int32_t left = x;
  for (std::int32_t i = 0; i < n; ++i) {
    TGClass_SingleChartParam* param = Param(i);
    if (param == nullptr) continue;
    param->m_xp1 = left;
    param->m_yp1 = y;
    // Integer division drops the remainder: with dx2 100 and three parameters each bar is 33 wide
    // and the last one ends at x + 99.
    param->m_xp2 = left + dx2 / n;
    // No positive share at all: every bar gets height 0 instead of a division by 0.
    param->m_yp2 = largest > 0 ? y - RoundHalfEvenInt32(dy * param->m_Angle / largest) : y;
    left = param->m_xp2;
  }
}

// Only adds to AList. TGClass_ChartParamsLists calls this once per row with the same list.
void TGClass_SingleChartParams::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < ParamCount(); ++i)
    if (const TGClass_SingleChartParam* param = Param(i)) CollectMacroTablePrefixes(param->Formula(), AList);
}

std::string TGClass_SingleChartParams::GetStiffNames() const {
  // A row name needs both sides, so any count other than two gives an empty text.
  if (ParamCount() != 2 || Param(0) == nullptr || Param(1) == nullptr) return {};
  return Param(0)->GetUserClassName() + " - " + Param(1)->GetUserClassName();
}

// ---- Stiff rows ----

VARNIK_CLASS_DEFINE(TGClass_ChartParamsList, TG_Varnik, "TGClass_ChartParamsList")

void TGClass_ChartParamsList::InitProperties() { InitVarnikClass<TGClass_SingleChartParams>(SingleChartParamsIdent); }

void TGClass_ChartParamsList::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  TGClass_SingleChartParams* params = SingleChartParams();
  // Only a row without parameters gets the two standard sides. A loaded row keeps its own, and
  // running this step again does not add a second pair.
  if (params == nullptr || params->ParamCount() > 0) return;
  // The order fixes the meaning of the index: the left side is created first and becomes parameter
  // 0, the right side parameter 1. SetTitle also files the text under the current language.
  for (const std::uint16_t title : {kMsgLeft, kMsgRightLower})
    if (TGClass_SingleChartParam* param = params->AddParam()) param->SetTitle(GetResourceText(title));
}

// In a stiff chart the row is named after its two sides. Elsewhere it gets a number counted from
// 1, so collection index 0 is shown as row 1.
std::string TGClass_ChartParamsList::GetUserClassName() const {
  if (HasAsParent(kGDChartStiffClassID)) {
    const TGClass_SingleChartParams* params = SingleChartParams();
    return params != nullptr ? params->GetStiffNames() : std::string();
  }
  return GetResourceText(kMsgRow) + " " + std::to_string(CollectionIndex() + 1);
}

std::int32_t TGClass_ChartParamsList::GetImageIndex() const { return PR_Record; }

// The parameters appear directly under the row and the list between them gets no node. The null
// test is part of the loop condition, so a row without a list adds nothing.
void TGClass_ChartParamsList::TreeViewUI_CreateChildNodes() {
  TGClass_SingleChartParams* params = SingleChartParams();
  for (std::int32_t i = 0; params != nullptr && i < params->ParamCount(); ++i)
    if (TGClass_SingleChartParam* param = params->Param(i)) TreeViewUI_AddChildNode(param, nullptr);
}

TGClass_SingleChartParams* TGClass_ChartParamsList::SingleChartParams() const {
  return ChildAs<TGClass_SingleChartParams>(*this, SingleChartParamsIdent);
}

// Index 0 is the left side and 1 the right one, as AfterInitProperties creates them. A missing
// list or side gives null.
TGClass_SingleChartParam* TGClass_ChartParamsList::Side(std::int32_t AIndex) const {
  const TGClass_SingleChartParams* params = SingleChartParams();
  return params != nullptr ? params->Param(AIndex) : nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_ChartParamsLists, TG_Varnik, "TGClass_ChartParamsLists")

void TGClass_ChartParamsLists::InitProperties() { LoadClassCollection(TGClass_ChartParamsList::StaticVarnikClass()); }

std::string TGClass_ChartParamsLists::GetUserClassName() const { return GetResourceText(kMsgRows); }

std::int32_t TGClass_ChartParamsLists::GetImageIndex() const { return PR_ReportLine; }

void TGClass_ChartParamsLists::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class's values come first, so that the assignments below have the last word.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ChartParamsList::StaticVarnikClass();
  options.CollectionFrameOption = FrameOptions(64);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(57);
  options.MinItemCount = 0;
}

TGClass_ChartParamsList* TGClass_ChartParamsLists::Row(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_ChartParamsList>(*this, index);
}

TGClass_ChartParamsList* TGClass_ChartParamsLists::AddRow() {
  return dynamic_cast<TGClass_ChartParamsList*>(AddClassToCollection(TGClass_ChartParamsList::StaticVarnikClass()));
}

// Collects the prefixes over all rows and passes over a row without a parameter list.
void TGClass_ChartParamsLists::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < RowCount(); ++i)
    if (const TGClass_ChartParamsList* row = Row(i); row != nullptr && row->SingleChartParams() != nullptr)
      row->SingleChartParams()->GetUsedDatTypes(AList);
}

// ---- Template ----

VARNIK_CLASS_DEFINE(TGClass_GDChartTemplateSingleCharts, TG_Varnik, "TGClass_GDChartTemplateSingleCharts")

void TGClass_GDChartTemplateSingleCharts::InitProperties() {
  InitVarnikClass<TGClass_Line>(ContourIdent, 1);
  InitProperty<TG_PropertyByte>(BackGroundOpaqueIdent);
}

std::string TGClass_GDChartTemplateSingleCharts::GetUserClassName() const {
  return GetResourceText(kMsgDiagramLayout);
}

std::int32_t TGClass_GDChartTemplateSingleCharts::GetImageIndex() const { return PR_GDChartLayout; }

TGClass_Line* TGClass_GDChartTemplateSingleCharts::Contour() const { return ChildAs<TGClass_Line>(*this, ContourIdent); }

// ---- Single charts ----

VARNIK_CLASS_DEFINE(TGClass_GDSingleCharts, TG_Varnik, "TGClass_GDSingleCharts")

TGClass_GDSingleCharts::TGClass_GDSingleCharts() = default;
TGClass_GDSingleCharts::~TGClass_GDSingleCharts() = default;

void TGClass_GDSingleCharts::InitProperties() {
  InitVarnikClass<TGClass_GDChartDataSource>(GDChartDataSourceIdent, 1);
  InitVarnikClass<TGClass_SingleChartParams>(SingleChartParamsIdent, 2);
  // A new chart is a pie. The stored type of a loaded chart is kept, as the default depends on the
  // result of InitProperty.
  if (InitProperty<TG_PropertyByte>(ChartTypeIdent)) SetChartType(gdpie);
  InitVarnikClass<TGClass_GDChartTemplateSingleCharts>(ChartTemplateSingleChartsIdent);
}

void TGClass_GDSingleCharts::InitRuntime() {
  TG_Varnik::InitRuntime();
  // The table is run-time state and not an item. PrepareResultTable gives it its fields, and until
  // then it has only what a new table brings along.
  ResultTable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
}

void TGClass_GDSingleCharts::FreeRuntime() {
  // Released before the base class clears its own run-time state. PageRecord, GetLegendText and
  // PrepareResultTable test for null and can still be called afterwards.
  ResultTable.reset();
  TG_Varnik::FreeRuntime();
}

// The children are shared classes that do not know they belong to a single chart, so their help
// IDs are set from here. Each child is tested first, because any of them may be missing.
void TGClass_GDSingleCharts::InitHelp() {
  FHelpClassID = kSingleChartsHelpID;
  if (TGClass_SingleChartParams* params = SingleChartParams()) params->FHelpClassID = kParamHelpID;
  if (TGClass_GDChartDataSource* source = GDChartDataSource()) {
    source->FHelpClassID = kDataSourceHelpID;
    if (TG_Varnik* preSelection = ChildOf(*source, TGClass_GDChartDataSource::PreSelectionIdent))
      preSelection->FHelpClassID = kPreSelectionHelpID;
    if (TG_Varnik* selection = ChildOf(*source, TGClass_GDChartDataSource::TableSelectionIdent))
      selection->FHelpClassID = kTableSelectionHelpID;
  }
  if (TGClass_GDChartTemplateSingleCharts* chartTemplate = ChartTemplateSingleCharts()) {
    chartTemplate->FHelpClassID = kTemplateHelpID;
    if (TGClass_Line* contour = chartTemplate->Contour()) contour->FHelpClassID = kContourHelpID;
  }
}

std::string TGClass_GDSingleCharts::GetUserClassName() const { return GetResourceText(kMsgPieBarChart); }

std::int32_t TGClass_GDSingleCharts::GetImageIndex() const {
  return GetChartType() == gdbar ? PR_BarChart : PR_PieChart;
}

void TGClass_GDSingleCharts::TreeViewUI_CreateChildNodes() {
  if (TGClass_GDChartDataSource* source = GDChartDataSource()) TreeViewUI_AddChildNode(source, nullptr);
  if (TGClass_SingleChartParams* params = SingleChartParams()) TreeViewUI_AddChildNode(params, nullptr);
  // The layout node with the contour is offered for pies only; a bar chart does not show it.
  if (GetChartType() == gdpie)
    if (TGClass_GDChartTemplateSingleCharts* chartTemplate = ChartTemplateSingleCharts())
      TreeViewUI_AddChildNode(chartTemplate, nullptr);
}

TGClass_GDChartDataSource* TGClass_GDSingleCharts::GDChartDataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, GDChartDataSourceIdent);
}

TGClass_SingleChartParams* TGClass_GDSingleCharts::SingleChartParams() const {
  return ChildAs<TGClass_SingleChartParams>(*this, SingleChartParamsIdent);
}

TGClass_GDChartTemplateSingleCharts* TGClass_GDSingleCharts::ChartTemplateSingleCharts() const {
  return ChildAs<TGClass_GDChartTemplateSingleCharts>(*this, ChartTemplateSingleChartsIdent);
}

TGDChartType TGClass_GDSingleCharts::GetChartType() const {
  // Any stored byte other than gdbar is read as a pie, so callers have to deal with just two
  // types, even if a file holds another number.
  return GetPVByte(ChartTypeIdent) == gdbar ? gdbar : gdpie;
}

void TGClass_GDSingleCharts::SetChartType(TGDChartType value) { SetPVByte(ChartTypeIdent, value); }

// Pages count from 1 and records from 0, so page 2 reads record 1. A table with a single record
// serves every other page number too. With three records, page 9 gives null.
const TGClass_Record* TGClass_GDSingleCharts::PageRecord(std::int32_t APage) const {
  const std::int32_t count = ResultTable != nullptr ? ResultTable->RecordCount() : 0;
  if (APage >= 1 && APage <= count) return ResultTable->GetRecord(APage - 1);
  return count == 1 ? ResultTable->GetRecord(0) : nullptr;
}

std::string TGClass_GDSingleCharts::GetLegendText(std::int32_t APage, std::int32_t AParamIdent) const {
  const TGClass_SingleChartParams* params = SingleChartParams();
  // AParamIdent is the zero-based position in the parameter list and not a stored ident; a
  // position out of range gives an empty text.
  const TGClass_SingleChartParam* param = params != nullptr ? params->Param(AParamIdent) : nullptr;
  if (param == nullptr) return {};
  std::string text = param->Title();
  // The legend, unlike the pie, shows no values on a page without a record of its own.
  if (ResultTable == nullptr || APage < 1 || ResultTable->RecordCount() < APage) return text;
  // The record is taken by page number alone, without the single-record fallback of PageRecord.
  const TGClass_Record& record = *ResultTable->GetRecord(APage - 1);
  // n gives the offsets into the layout of AttachResultsToRecord. With three parameters, the
  // second one's value is in field 4 and its percentage in field 7.
  const std::int32_t n = params->ParamCount();
  if (param->LegendShowValue())
    text += "\r\n" + FloatToStrPoint(RoundToDecimals(record.GetValueReal(n + AParamIdent), param->LegendValueDigits()));
  if (param->LegendShowPercentValue())
    text += "\r\n" + FloatToStrPoint(RoundToDecimals(record.GetValueReal(2 * n + AParamIdent), kPercentDigits)) + "%";
  return text;
}

void TGClass_GDSingleCharts::PrepareResultTable() {
  if (ResultTable == nullptr) return;
  // Old records go even when the fields can stay, so that results of an earlier run do not mix
  // with the new ones.
  ResultTable->ClearRecords();
  const TGClass_SingleChartParams* params = SingleChartParams();
  // Three fields per parameter, for angle, value and percentage. Without a parameter list the
  // count is 0 and the table ends up with no fields.
  const std::int32_t fieldCount = 3 * (params != nullptr ? params->ParamCount() : 0);
  TGClass_FieldDefs* fields = ResultTable->GetFieldDefs();
  // Name and type of a field depend on nothing but its index, so an equal count means equal
  // definitions and the rebuild can be skipped.
  if (fields->FieldCount() == fieldCount) return;
  // The old fields are removed before new ones are added. Otherwise a change from two to three
  // parameters would leave 6 old fields in front of the 9 new ones.
  fields->ClearFields();
  for (std::int32_t i = 0; i < fieldCount; ++i) fields->AddField("F" + std::to_string(i), "C", 254, 0);
}

// Makes the six classes known by class ID and then describes their items. The lists describe their
// member class under number 0, the other classes their items from 1 upwards.
void ProvideSingleChartClasses() {
  ProvideVarnikClass(kSingleChartParamClassID, TGClass_SingleChartParam::StaticVarnikClass());
  ProvideVarnikClass(kSingleChartParamsClassID, TGClass_SingleChartParams::StaticVarnikClass());
  ProvideVarnikClass(kChartParamsListClassID, TGClass_ChartParamsList::StaticVarnikClass());
  ProvideVarnikClass(kChartParamsListsClassID, TGClass_ChartParamsLists::StaticVarnikClass());
  ProvideVarnikClass(kGDChartTemplateSingleChartsClassID, TGClass_GDChartTemplateSingleCharts::StaticVarnikClass());
  ProvideVarnikClass(kGDSingleChartsClassID, TGClass_GDSingleCharts::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SingleChartParam::StaticVarnikClass(),
                           {{1, "Formula", "TG_PropertyString"}, {2, "Title", "TG_PropertyString"},
                            {3, "SignOutLine", "TGClass_SignOutLine"}, {4, "LegendShowValue", "TG_PropertyBoolean"},
                            {5, "LegendValueDigits", "TG_PropertyByte"},
                            {6, "LegendShowPercentValue", "TG_PropertyBoolean"},
                            {7, "Title_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_SingleChartParams::StaticVarnikClass(),
                           {{0, "SingleChartParam", "TGClass_SingleChartParam"}});
  RegisterVarnikAttributes(TGClass_ChartParamsList::StaticVarnikClass(),
                           {{1, "SingleChartParams", "TGClass_SingleChartParams"}});
  RegisterVarnikAttributes(TGClass_ChartParamsLists::StaticVarnikClass(),
                           {{0, "ChartParamsList", "TGClass_ChartParamsList"}});
  RegisterVarnikAttributes(TGClass_GDChartTemplateSingleCharts::StaticVarnikClass(),
                           {{1, "Contour", "TGClass_Line"}, {2, "BackGroundOpaque", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDSingleCharts::StaticVarnikClass(),
                           {{1, "GDChartDataSource", "TGClass_GDChartDataSource"},
                            {2, "SingleChartParams", "TGClass_SingleChartParams"},
                            {3, "ChartType", "TG_PropertyByte"},
                            {4, "ChartTemplateSingleCharts", "TGClass_GDChartTemplateSingleCharts"}});
}

}  // namespace varnik
