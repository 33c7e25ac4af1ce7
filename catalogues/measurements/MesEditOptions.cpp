// The measurement data editor's options (848, 1334) and the measurement transformations
// (319, 320). The options live in the user's settings; the service never reads them.
#include "catalogues/measurements/MesEditOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// Fills the editor's option objects from registry values and answers questions about them: which
// colour and font style a value gets, where a date lands after the configured time spans, and
// which graphics page is meant. InitProperties declares the stored items and their first defaults,
// then ReadFromRegistry overwrites them with saved values or its own fallbacks. GetColorByExpr
// works on the ColorList texts and AddTimeSpan on the TimeSpan members, so both reflect the last
// read. The two transformation classes merely declare their items. ProvideMesEditOptionClasses
// registers all four classes with their item tables.
constexpr std::string_view kEditorKey = "ChildWindows";
constexpr std::string_view kEditorSection = "MesEdit";
// Equals kEditorKey, a backslash and kEditorSection. The data type's descriptor is the section
// below it, so the three constants have to change together.
constexpr std::string_view kDataTypeKey = "ChildWindows\\MesEdit";

// The position in this array is the page index, while the name is what gets stored. Reordering
// therefore changes what GraphicPageIndex returns for saved names, and SetGraphicPageIndex has the
// last index, 5, written out.
constexpr std::array<std::string_view, 6> kGraphicPages{"ColumnChart", "RowChart",    "Plausibilities",
                                                        "Formulas",    "ListCompare", "IonBalance"};

// Calendar months: the day is cut to the last day of the target month.
double IncCalendarMonths(double dateTime, std::int32_t months) {
  // Returns the input unchanged when there is nothing to add, when it cannot be decoded, or when
  // the target date cannot be encoded.
  TDateTimeParts parts;
  if (months == 0 || !TryDecodeDateTime(dateTime, parts)) return dateTime;
  // Counting months from zero lets the division carry the year. January 2024 plus 1 gives 2024 *
  // 12 + 0 + 1 = 24289, which splits into year 2024 and remainder 1, so month 2. A 31st then falls
  // back to 29 February.
  const std::int64_t index = static_cast<std::int64_t>(parts.Year) * 12 + (parts.Month - 1) + months;
  const int year = static_cast<int>(index / 12);
  const int month = static_cast<int>(index % 12) + 1;
  int day = parts.Day;
  while (day > 28 && !IsValidDate(year, month, day)) --day;
  double date = 0;
  if (!TryEncodeDate(year, month, day, date)) return dateTime;
  const double time = dateTime - std::floor(dateTime);
  return date + (date < 0 ? -time : time);
}

// Red sits in the lowest byte and blue in the third: 255 is full red, 16711680 is 255 * 65536, and
// yellow is 255 + 255 * 256. An unknown name gives 0, which is black.
std::int32_t ColourByName(std::string_view name) {
  if (SameTextAscii(name, "RED")) return 255;
  if (SameTextAscii(name, "GREEN")) return 32768;
  if (SameTextAscii(name, "BLUE")) return 16711680;
  if (SameTextAscii(name, "YELLOW")) return 65535;
  return 0;
}

// "field op number": the first operator of the list that occurs splits it. False for a text
// without an operator or number.
bool ConditionHolds(std::string_view condition, std::string_view AFieldName, double AValue) {
  // The two-character operators must come first. If "=" were tried before ">=", "PH>=7" would
  // split into the field "PH>" and the number 7, and the field would not match.
  static constexpr std::array<std::string_view, 5> kOperators{">=", "<=", "=", ">", "<"};
  for (std::string_view op : kOperators) {
    const std::size_t at = condition.find(op);
    if (at == std::string_view::npos) continue;
    // Once an operator is found the answer is final: another field name or an unreadable number
    // gives false without trying the remaining operators.
    if (!SameTextAscii(Trim(condition.substr(0, at)), AFieldName)) return false;
    const double limit = TextToFloatNaN(Trim(condition.substr(at + op.size())));
    if (std::isnan(limit)) return false;
    if (op == ">=") return AValue >= limit;
    if (op == "<=") return AValue <= limit;
    if (op == "=") return AValue == limit;
    if (op == ">") return AValue > limit;
    return AValue < limit;
  }
  return false;
}

// Letters may come in any order, but only capitals count, unlike the field and colour names, which
// ignore case.
TMesValueFontStyles StyleFromLetters(std::string_view letters) {
  TMesValueFontStyles style;
  if (letters.find('B') != std::string_view::npos) style.Include(mvfs_Bold);
  if (letters.find('I') != std::string_view::npos) style.Include(mvfs_Italic);
  if (letters.find('U') != std::string_view::npos) style.Include(mvfs_Underline);
  if (letters.find('S') != std::string_view::npos) style.Include(mvfs_StrikeOut);
  return style;
}

// Trimmed, non-empty parts of a ";"-separated entry.
std::vector<std::string> EntryParts(std::string_view entry) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The "<=" lets the text after the last separator, even an empty one, take a normal turn. At the
  // end start becomes size + 1 and the loop stops. "RED; ;PH>7" yields "RED" and "PH>7".
  while (start <= entry.size()) {
    const std::size_t end = std::min(entry.find(';', start), entry.size());
    std::string part = Trim(entry.substr(start, end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// ---- TGClass_MesEdit_DatTypOptions ----

VARNIK_CLASS_DEFINE(TGClass_MesEdit_DatTypOptions, TG_Varnik, "TGClass_MesEdit_DatTypOptions")

TGClass_MesEdit_DatTypOptions::TGClass_MesEdit_DatTypOptions() = default;
// Defined here, where Record.h is included, because the unique_ptr member needs the complete
// TGClass_Record to delete it; the header only forward-declares that class.
TGClass_MesEdit_DatTypOptions::~TGClass_MesEdit_DatTypOptions() = default;

void TGClass_MesEdit_DatTypOptions::InitProperties() {
  // A default is written only when InitProperty returns true; otherwise the value is left alone.
  // RecordDefault starts at 1 here, whereas ReadFromRegistry falls back to 0 when nothing is
  // saved.
  if (InitProperty<TG_PropertyString>(MesProgramIdent)) SetMesProgram("NULL");
  InitProperty<TG_PropertyString>(ParameterGroupIdent);
  InitProperty<TG_PropertyByte>(ShowParameterGroupsIdent);
  InitProperty<TG_PropertyByte>(ShowGraphicsIdent);
  InitProperty<TG_PropertyString>(GraphicsPageIdent);
  InitProperty<TG_PropertyByte>(ShowExtMesValuesIdent);
  InitProperty<TG_PropertyByte>(BelowLimitColorIdent);
  InitProperty<TG_PropertyString>(CompListNameIdent);
  InitProperty<TG_PropertyByte>(FastInputIdent);
  if (InitProperty<TG_PropertyInt16>(RecordDefaultIdent)) SetRecordDefault(1);
  InitVarnikClass<TGClass_StringList>(ColorListIdent);
  if (InitProperty<TG_PropertyByte>(CurrentUserUseRulerIdent)) SetCurrentUserUseRuler(true);
  InitProperty<TG_PropertyByte>(SaveRulerRangeBetweenMesPointsIdent);
}

void TGClass_MesEdit_DatTypOptions::InitRuntime() {
  TG_Varnik::InitRuntime();
  FDataDefaults = TG_Varnik::CreateRoot<TGClass_Record>();
}

// Releases the own record before the base class tears down its part, the reverse of InitRuntime.
void TGClass_MesEdit_DatTypOptions::FreeRuntime() {
  FDataDefaults.reset();
  TG_Varnik::FreeRuntime();
}

// The time spans and the default record are plain members, not stored items, so they are copied by
// hand; a new run-time member has to be added here too. A source of another class gets just the
// base part.
void TGClass_MesEdit_DatTypOptions::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  const auto* options = dynamic_cast<const TGClass_MesEdit_DatTypOptions*>(&source);
  if (options == nullptr) return;
  TimeSpanYear = options->TimeSpanYear;
  TimeSpanMonth = options->TimeSpanMonth;
  TimeSpanDay = options->TimeSpanDay;
  TimeSpanHour = options->TimeSpanHour;
  TimeSpanMinute = options->TimeSpanMinute;
  CheckAssignRuntimeClass(options->FDataDefaults.get(), FDataDefaults);
}

// Can be null, which both users in this class test for.
TGClass_StringList* TGClass_MesEdit_DatTypOptions::ColorList() const {
  return ChildAs<TGClass_StringList>(*this, ColorListIdent);
}

void TGClass_MesEdit_DatTypOptions::ReadFromRegistry(const TGClass_MeasurementDataType& DataType) {
  // Leaves every option as it is, time spans and colours included. The comparison is
  // case-sensitive.
  if (MesProgram() == "ad hoc") return;
  const std::string section = DataType.Descriptor();
  const auto readText = [&](std::string_view name, std::string_view fallback) {
    return RegReadString(kDataTypeKey, section, name, fallback);
  };
  const auto readBool = [&](std::string_view name, bool fallback) {
    return RegReadBool(kDataTypeKey, section, name, fallback);
  };
  const auto readInteger = [&](std::string_view name) { return RegReadInteger(kDataTypeKey, section, name, 0); };

  std::string program = readText("MesProg", "NULL");
  // A saved display text for "all parameters" is turned into the language-independent marker
  // "NULL".
  if (program == GetResourceText(kMsgAllParameters)) program = "NULL";
  SetMesProgram(program);
  SetParameterGroup(readText("ParameterGroup", ""));
  SetShowParameterGroups(readBool("ShowStfGrp", true));
  SetShowGraphics(readBool("ShowGraphics", false));
  SetGraphicsPage(readText("GraphicPage", "ColumnChart"));
  SetShowExtMesValues(readBool("ShowExtMesValues", false));
  SetBelowLimitColor(readBool("BelowLimitColor", false));
  SetCompListName(readText("CompareList", ""));
  SetFastInput(readBool("FastInput", false));
  const std::int32_t recordDefault = readInteger("Defaults");
  TimeSpanYear = readInteger("FastInput_Year");
  TimeSpanMonth = readInteger("FastInput_Month");
  TimeSpanDay = readInteger("FastInput_Day");
  TimeSpanHour = readInteger("FastInput_Hour");
  TimeSpanMinute = readInteger("FastInput_Minute");

  // The range is checked before narrowing to 16 bits. Cast first, a saved 65537 would become 1 and
  // pass as a valid mode.
  SetRecordDefault(static_cast<std::int16_t>(recordDefault < 0 || recordDefault > 3 ? 0 : recordDefault));
  if (RecordDefault() == 1) {
    TStringList lines;
    lines.SetText(readText("DefaultValues", ""));
    if (lines.Count() > 0) {
      // The record may not exist yet if InitRuntime has not run or FreeRuntime has. Without saved
      // lines the current defaults stay untouched.
      if (!FDataDefaults) FDataDefaults = TG_Varnik::CreateRoot<TGClass_Record>();
      DataType.EDIT_SetDefaultRecordText(FDataDefaults.get(), lines);
    }
  }
  if (TGClass_StringList* colours = ColorList()) {
    // Emptying the list first keeps a second read from appending to the first. Missing colours are
    // added as empty strings, so the list ends with three entries in the order Color0 to Color2.
    colours->FreeAll();
    for (std::string_view name : {"Color0", "Color1", "Color2"}) colours->AddString(readText(name, ""));
  }
  SetCurrentUserUseRuler(readBool("UseTimeRangeController", true));
  SetSaveRulerRangeBetweenMesPoints(readBool("SaveControllerRange", false));
}

bool TGClass_MesEdit_DatTypOptions::GetColorByExpr(std::string_view AFieldName, double AValue,
                                                   std::int32_t& AFontColor, TMesValueFontStyles& AStyle) const {
  // Callers can rely on a cleared style even when the result is false; AFontColor keeps its old
  // value in that case.
  AStyle = TMesValueFontStyles();
  const TGClass_StringList* colours = ColorList();
  if (colours == nullptr) return false;
  bool coloured = false;
  for (std::int32_t i = 0; i < colours->Count(); ++i) {
    const std::vector<std::string> parts = EntryParts(colours->GetString(i));
    // An entry needs a colour name and at least one rule. A shorter one ends the whole search, so
    // with an empty Color1 the rules of Color2 are not tried.
    if (parts.size() < 2) break;
    for (std::size_t r = 1; r < parts.size(); ++r) {
      const std::string_view rule = parts[r];
      const std::size_t at = rule.find('@');
      const std::string_view condition = rule.substr(0, at);
      // The test for npos is needed because npos + 1 wraps to 0, and the condition itself would
      // then be read as style letters.
      const std::string_view letters = at == std::string_view::npos ? std::string_view() : rule.substr(at + 1);
      if (!ConditionHolds(condition, AFieldName, AValue)) continue;
      // The loops go on after a match, so later rules replace colour and style as a whole. With
      // "RED;PH>7@B" and "BLUE;PH>9@I", a PH of 8 is red and bold, while 10 is blue and italic,
      // not bold.
      coloured = true;
      AFontColor = ColourByName(parts[0]);
      AStyle = StyleFromLetters(letters);
    }
  }
  return coloured;
}

double TGClass_MesEdit_DatTypOptions::AddTimeSpan(double D) const {
  // Years are applied before months, and each step cuts the day on its own. 29 February 2024 plus
  // one year and one month goes to 28 February 2025, then 28 March; a single step of 13 months
  // would give 29 March.
  double result = IncCalendarMonths(D, TimeSpanYear * 12);
  result = IncCalendarMonths(result, TimeSpanMonth);
  result += TimeSpanDay;
  // One day is 1.0, so 6 hours add 0.25 and 90 minutes add 0.0625. The floating-point divisors
  // matter, since an integer 6 / 24 would be 0.
  result += TimeSpanHour / 24.0;
  result += TimeSpanMinute / (24.0 * 60.0);
  return result;
}

std::int32_t TGClass_MesEdit_DatTypOptions::GraphicPageIndex() const {
  const std::string page = GraphicsPage();
  for (std::size_t i = 0; i < kGraphicPages.size(); ++i)
    if (SameTextAscii(page, kGraphicPages[i])) return static_cast<std::int32_t>(i);
  return 0;
}

void TGClass_MesEdit_DatTypOptions::SetGraphicPageIndex(std::int32_t value) {
  // The range test comes before the cast, because a negative index would turn into a huge unsigned
  // one.
  SetGraphicsPage(value >= 1 && value <= 5 ? kGraphicPages[static_cast<std::size_t>(value)] : kGraphicPages[0]);
}

// ---- TGClass_MesEdit_Options ----

VARNIK_CLASS_DEFINE(TGClass_MesEdit_Options, TG_Varnik, "TGClass_MesEdit_Options")

void TGClass_MesEdit_Options::InitProperties() {
  InitProperty<TG_PropertyString>(LastDataTypeIdent);
  InitProperty<TG_PropertyString>(LastInvTypeIdent);
  InitProperty<TG_PropertyInt16>(LastSampleTypeIdent);
  InitProperty<TG_PropertyInt16>(GraphicHeightIdent);
  if (InitProperty<TG_PropertyByte>(RulerRangeEditTypeIdent)) SetRulerRangeEditType(tlre_buttoncalendar);
  InitProperty<TG_PropertyByte>(SaveRulerRangeBetweenDataTypeIdent);
}

void TGClass_MesEdit_Options::ReadFromRegistry() {
  SetLastDataType(RegReadString(kEditorKey, kEditorSection, "LastDataType", ""));
  SetLastInvType(RegReadString(kEditorKey, kEditorSection, "LastInvType", ""));
  SetLastSampleType(static_cast<std::int16_t>(RegReadInteger(kEditorKey, kEditorSection, "LastSampleType", 0)));
  SetGraphicHeight(static_cast<std::int16_t>(RegReadInteger(kEditorKey, kEditorSection, "GraphicHeight", 120)));
  // The saved numbers are a format of their own, separate from the enum's values, and
  // WriteToRegistry must use the same mapping. Anything other than 1 or 2 selects the calendar
  // button.
  switch (RegReadInteger(kEditorKey, kEditorSection, "ControllerEditType", 0)) {
    case 1: SetRulerRangeEditType(tlre_buttonedit); break;
    case 2: SetRulerRangeEditType(tlre_edit); break;
    default: SetRulerRangeEditType(tlre_buttoncalendar); break;
  }
  SetSaveRulerRangeBetweenDataType(RegReadBool(kEditorKey, kEditorSection, "SaveControllerRange", false));
}

// Values are written one after another, so if one write raises, those before it are already saved.
void TGClass_MesEdit_Options::WriteToRegistry() const {
  RegWriteString(kEditorKey, kEditorSection, "LastDataType", LastDataType());
  RegWriteString(kEditorKey, kEditorSection, "LastInvType", LastInvType());
  RegWriteInteger(kEditorKey, kEditorSection, "LastSampleType", LastSampleType());
  RegWriteInteger(kEditorKey, kEditorSection, "GraphicHeight", GraphicHeight());
  const TMesEditRulerRangeEditType editType = RulerRangeEditType();
  RegWriteInteger(kEditorKey, kEditorSection, "ControllerEditType",
                  editType == tlre_buttonedit ? 1 : editType == tlre_edit ? 2 : 0);
  // The same value name also appears in the per-data-type options, but there it lies in the
  // descriptor's section, so the two do not collide.
  RegWriteBool(kEditorKey, kEditorSection, "SaveControllerRange", SaveRulerRangeBetweenDataType());
}

// ---- Measurement transformations ----

VARNIK_CLASS_DEFINE(TGClass_MesTransformation, TG_Varnik, "TGClass_MesTransformation")
VARNIK_CLASS_DEFINE(TGClass_MesTransformations, TG_Varnik, "TGClass_MesTransformations")

void TGClass_MesTransformation::InitProperties() {
  InitProperty<TG_PropertyString>(MesUnitIdent);
  InitProperty<TG_PropertyReal>(FactorIdent);
}

void TGClass_MesTransformations::InitProperties() {
  LoadClassCollection(TGClass_MesTransformation::StaticVarnikClass());
}

// Names the member class after the base has filled the options. It has to be the class that
// InitProperties loads and that item 0 of the attribute table names.
void TGClass_MesTransformations::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_MesTransformation::StaticVarnikClass();
}

void ProvideMesEditOptionClasses() {
  ProvideVarnikClass(kMesEdit_DatTypOptionsClassID, TGClass_MesEdit_DatTypOptions::StaticVarnikClass());
  ProvideVarnikClass(kMesEdit_OptionsClassID, TGClass_MesEdit_Options::StaticVarnikClass());
  ProvideVarnikClass(kMesTransformationsClassID, TGClass_MesTransformations::StaticVarnikClass());
  ProvideVarnikClass(kMesTransformationClassID, TGClass_MesTransformation::StaticVarnikClass());
  // The numbers repeat the Ident enum of the class, including the gap at 4, and the type names
  // repeat those in InitProperties. A new item has to be entered in all three places.
  RegisterVarnikAttributes(TGClass_MesEdit_DatTypOptions::StaticVarnikClass(),
                           {{1, "MesProgram", "TG_PropertyString"},
                            {2, "ParameterGroup", "TG_PropertyString"},
                            {3, "ShowParameterGroups", "TG_PropertyByte"},
                            {5, "ShowGraphics", "TG_PropertyByte"},
                            {6, "GraphicsPage", "TG_PropertyString"},
                            {7, "ShowExtMesValues", "TG_PropertyByte"},
                            {8, "BelowLimitColor", "TG_PropertyByte"},
                            {9, "CompListName", "TG_PropertyString"},
                            {10, "FastInput", "TG_PropertyByte"},
                            {11, "RecordDefault", "TG_PropertyInt16"},
                            {12, "ColorList", "TGClass_StringList"},
                            {13, "CurrentUserUseRuler", "TG_PropertyByte"},
                            {14, "SaveRulerRangeBetweenMesPoints", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_MesEdit_Options::StaticVarnikClass(),
                           {{1, "LastDataType", "TG_PropertyString"},
                            {2, "LastInvType", "TG_PropertyString"},
                            {3, "LastSampleType", "TG_PropertyInt16"},
                            {4, "GraphicHeight", "TG_PropertyInt16"},
                            {5, "RulerRangeEditType", "TG_PropertyByte"},
                            {6, "SaveRulerRangeBetweenDataType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_MesTransformation::StaticVarnikClass(),
                           {{1, "MesUnit", "TG_PropertyString"}, {2, "Factor", "TG_PropertyReal"}});
  RegisterVarnikAttributes(TGClass_MesTransformations::StaticVarnikClass(),
                           {{0, "MesTransformation", "TGClass_MesTransformation"}});
}

}  // namespace varnik
