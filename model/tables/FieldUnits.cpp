// Units and number display of fields: the display unit of a unit system, conversions between
// it and the database unit, display decimals, and completing unit definitions; with the unit
// operations of field lists and table structures built on them.
#include <algorithm>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableFormulas.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// Declared in core/util/SharedRecords.h, which cannot be included beside FieldDef.h: both
// define TVarnikFieldTypeDef.
bool IsMissingValueNumber(double x);
bool IsMissingValueText(std::string_view s);

namespace {

// Total length for numbers shown in a unit other than the stored one, where Field_Len does not
// apply; also the length given to converted double fields.
constexpr std::int32_t kViewLength = 20;

// "2" and "3" become the superscript digits and "." goes: "m3" is "m³", "m.2" is "m²".
std::string DynamicUnitSymbol(std::string_view text) {
  // Works byte by byte. Bytes outside ASCII match none of the tests and are copied in order, so
  // multi-byte characters survive.
  std::string symbol;
  for (char c : text) {
    if (c == '2') symbol += "²";
    else if (c == '3') symbol += "³";
    else if (c != '.') symbol += c;
  }
  return symbol;
}

// The text before and after the first separator; all of it before when there is none.
void SplitAtFirst(std::string_view text, char separator, std::string& before, std::string& after) {
  // With no separator, find gives npos and substr then takes the whole text. Only the first
  // separator splits; later ones stay in the second part.
  const std::size_t at = text.find(separator);
  before = std::string(text.substr(0, at));
  after = at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

std::int32_t CountChar(std::string_view text, char c) {
  return static_cast<std::int32_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace

// ---- Display unit ----

std::string TGClass_FieldDef::GetUnitSymbol(TFieldUnitType fieldUnitType,
                                            std::string_view unitSystem) const {
  // The unit typed in by the user comes first, then the view of the unit system, then the stored
  // unit. An empty user unit does not count, so the search goes on.
  if (fieldUnitType == FieldAllowUserEditUnit && !UserEditUnitSymbol.empty())
    return UserEditUnitSymbol;
  if (!unitSystem.empty()) {
    if (const TGClass_ParameterViews* views = Field_ParameterViews())
      if (const TGClass_ParameterView* view = views->GetByUnitSystemGUID(unitSystem))
        return view->UnitSymbol();
  }
  // Also reached when the unit system is given but this field has no view for it: the field is
  // then shown in its stored unit.
  return Field_Unit();
}

namespace {

// The catalogue's short or long name of the unit GetUnitSymbol gives; when the catalogue does
// not know it, the symbol itself for the short name and nothing for the long one.
std::string CatalogueUnitName(const TGClass_FieldDef& def, TGClass_FieldDef::TFieldUnitType fieldUnitType,
                              std::string_view unitSystem, TBuildLocalizeStringType stringType,
                              TResourceLanguage language, bool longName) {
  const std::string symbol = def.GetUnitSymbol(fieldUnitType, unitSystem);
  std::string shortText, longText;
  // The two names come from one look-up; the flag only picks which is returned.
  if (!symbol.empty() && UnitCatalogue().UnitNames(symbol, stringType, language, shortText, longText))
    return longName ? longText : shortText;
  return longName ? std::string() : symbol;
}

}  // namespace

std::string TGClass_FieldDef::GetFieldUnitSymbol(TFieldUnitType fieldUnitType,
                                                 std::string_view unitSystem,
                                                 TBuildLocalizeStringType stringType,
                                                 TResourceLanguage language) const {
  return CatalogueUnitName(*this, fieldUnitType, unitSystem, stringType, language, false);
}

std::string TGClass_FieldDef::GetFieldUnitLong(TFieldUnitType fieldUnitType,
                                               std::string_view unitSystem,
                                               TBuildLocalizeStringType stringType,
                                               TResourceLanguage language) const {
  return CatalogueUnitName(*this, fieldUnitType, unitSystem, stringType, language, true);
}

// Puts the display unit behind a caption, replacing a unit already there: "Depth [m]" becomes
// "Depth [ft]" when the display unit is "ft". Without a unit the caption comes back unchanged,
// brackets included.
std::string TGClass_FieldDef::CheckAddFieldUnit(std::string_view s, TFieldUnitType fieldUnitType,
                                                std::string_view unitSystem,
                                                TBuildLocalizeStringType stringType,
                                                TResourceLanguage language) const {
  const std::string unit = GetFieldUnitSymbol(fieldUnitType, unitSystem, stringType, language);
  if (unit.empty()) return std::string(s);
  // "[" is ASCII: a byte search cannot split a character.
  const std::size_t bracket = s.rfind('[');
  // Everything from the last "[" on is dropped, with the blanks before it, so that the blank added
  // below is the only one. A caption without a bracket is not trimmed.
  std::string text = bracket == std::string_view::npos ? std::string(s)
                                                       : TrimRight(s.substr(0, bracket));
  return text + " [" + unit + "]";
}

// The format that belongs to the view's unit, or the stored one when no view matches. A unit typed
// in by the user plays no part here.
std::string TGClass_FieldDef::GetUnitFmt(std::string_view unitSystem) const {
  if (const TGClass_ParameterViews* views = Field_ParameterViews())
    if (const TGClass_ParameterView* view = views->GetByUnitSystemGUID(unitSystem))
      return view->Format();
  return Field_Fmt();
}

// The stored unit goes in first and unconditionally, even when empty; empty symbols of views are
// left out.
void TGClass_FieldDef::GetUnitSymbols(TStringList& list) const {
  list.Add(Field_Unit());
  if (const TGClass_ParameterViews* views = Field_ParameterViews()) {
    for (std::int32_t i = 0; i < views->Count(); ++i) {
      const TGClass_ParameterView* view = views->View(i);
      if (view != nullptr && !view->UnitSymbol().empty()) list.Add(view->UnitSymbol());
    }
  }
}

// Suggests a unit for a further view: the first unit convertible with the stored one that neither
// the field nor its views use yet. The result is empty when all are taken.
std::string TGClass_FieldDef::GetFirstFreeUnitSymbol() const {
  TStringList used;
  GetUnitSymbols(used);
  for (const std::string& unit : UnitCatalogue().ConvertibleUnits(Field_Unit()))
    if (used.IndexOf(unit) < 0) return unit;
  return {};
}

// Only doubles count. An integer field with a unit text has no unit in this sense, and so the
// conversions below leave it alone.
bool TGClass_FieldDef::HasUnit() const { return IsDouble() && !Field_Unit().empty(); }

bool TGClass_FieldDef::HasValidUnit() const {
  return HasUnit() && UnitCatalogue().UnitExist(Field_Unit());
}

// ---- Conversion ----

namespace {

// The display unit when a conversion applies to the field: a double with a unit whose
// display unit is another catalogue unit.
bool ConversionApplies(const TGClass_FieldDef& def, TGClass_FieldDef::TFieldUnitType type,
                       std::string_view unitSystem, std::string& displayUnit) {
  // displayUnit is not touched on this path, so callers may use it only after a true result.
  if (!def.HasUnit()) return false;
  displayUnit = def.GetFieldUnitSymbol(type, unitSystem, BuildLocalizeUIString, gstr_automatic);
  // The catalogue decides on equality, because the display unit is a catalogue name and may be
  // spelled differently from Field_Unit.
  return !displayUnit.empty() && !UnitCatalogue().SameUnit(def.Field_Unit(), displayUnit);
}

// A missing-value code is no measurement, and scaling it would make it unrecognisable. Where the
// field allows negative values, the same number counts as a measurement and is converted.
bool IsUnconvertedCode(const TGClass_FieldDef& def, double value) {
  return IsMissingValueNumber(value) && !def.MesParamNegativeAllowed();
}

// The same rule for texts; an empty text also stays empty.
bool IsUnconvertedText(const TGClass_FieldDef& def, std::string_view value) {
  return value.empty() || (IsMissingValueText(value) && !def.MesParamNegativeAllowed());
}

// The text mapped and written in the point form with 12 significant digits; a text that is no
// number stays as it is rather than turning into "NAN".
std::string MapNumberText(std::string_view value, const TUnitConversion& conversion) {
  double number = 0;
  if (!TryTextToFloat(value, number)) return std::string(value);
  return FloatToStrPoint12(conversion.Transform(number));
}

}  // namespace

// Answers from the units alone, without handing out the map. Use NeedFromBasicUnitConvert or
// NeedToBasicUnitConvert when values are to be converted.
bool TGClass_FieldDef::NeedUnitConvertPossible(TFieldUnitType fieldUnitType,
                                               std::string_view unitSystem) const {
  std::string display;
  return ConversionApplies(*this, fieldUnitType, unitSystem, display) &&
         UnitCatalogue().IsConvertable(Field_Unit(), display);
}

namespace {

// The map between Field_Unit and the display unit in the asked direction; the identity and
// false when none is needed.
bool NeedConversion(const TGClass_FieldDef& def, TGClass_FieldDef::TFieldUnitType type,
                    std::string_view unitSystem, bool toBasic, TUnitConversion& factor) {
  std::string display;
  // Callers may apply the map without looking at the result, so it starts as the identity.
  factor = TUnitConversion{};
  if (ConversionApplies(def, type, unitSystem, display)) {
    const std::string basic = def.Field_Unit();
    // The order of the two units gives the direction: the first is the unit of the value, the
    // second the unit wanted.
    const bool needed = toBasic ? UnitCatalogue().NeedTransformation(display, basic, factor)
                                : UnitCatalogue().NeedTransformation(basic, display, factor);
    if (needed) return true;
  }
  // Reset once more, since the catalogue was handed the map and may have written to it before
  // answering no.
  factor = TUnitConversion{};
  return false;
}

}  // namespace

bool TGClass_FieldDef::NeedFromBasicUnitConvert(TFieldUnitType fieldUnitType,
                                                std::string_view unitSystem,
                                                TUnitConversion& factor) const {
  return NeedConversion(*this, fieldUnitType, unitSystem, false, factor);
}

bool TGClass_FieldDef::NeedToBasicUnitConvert(TFieldUnitType fieldUnitType,
                                              std::string_view unitSystem,
                                              TUnitConversion& factor) const {
  return NeedConversion(*this, fieldUnitType, unitSystem, true, factor);
}

// Stored value to display value. The number overloads do not round, whereas a converted text is
// limited to 12 significant digits.
double TGClass_FieldDef::UnitConvertFromBasic(double value, TFieldUnitType fieldUnitType,
                                              std::string_view unitSystem) const {
  TUnitConversion conversion;
  if (IsUnconvertedCode(*this, value) ||
      !NeedFromBasicUnitConvert(fieldUnitType, unitSystem, conversion))
    return value;
  return conversion.Transform(value);
}

// The way back, for a value entered in the display unit. It must be called with the same unit type
// and unit system the value was shown in, or the wrong map is applied.
double TGClass_FieldDef::UnitConvertToBasic(double value, TFieldUnitType fieldUnitType,
                                            std::string_view unitSystem) const {
  TUnitConversion conversion;
  if (IsUnconvertedCode(*this, value) ||
      !NeedToBasicUnitConvert(fieldUnitType, unitSystem, conversion))
    return value;
  return conversion.Transform(value);
}

std::string TGClass_FieldDef::UnitConvertFromBasic(std::string_view value,
                                                   TFieldUnitType fieldUnitType,
                                                   std::string_view unitSystem,
                                                   bool useDisplayDecimals) const {
  // Codes and empty texts leave before the rounding below as well, so display decimals never
  // change how a code is written.
  if (IsUnconvertedText(*this, value)) return std::string(value);
  std::string text(value);
  TUnitConversion conversion;
  // Conversion comes before rounding: the decimals returned below belong to the display unit, not
  // to the stored one.
  if (NeedFromBasicUnitConvert(fieldUnitType, unitSystem, conversion))
    text = MapNumberText(text, conversion);
  double number = 0;
  // Rounding also applies when no conversion was needed: with 2 display decimals "3.14159" becomes
  // "3.14". A text that is no number passes through.
  if (useDisplayDecimals && TryTextToFloat(text, number)) {
    const std::int32_t decimals = GetNumericDisplayDecimals(fieldUnitType, unitSystem);
    // The limits keep a negative or very large count out of the formatting.
    text = FloatToStrFixedPoint(number, std::clamp(decimals, 0, 18));
  }
  return text;
}

// Goes through the point form of the number so that codes, conversion and rounding follow the text
// overload exactly.
std::string TGClass_FieldDef::UnitConvertFromBasicValue(double value, TFieldUnitType fieldUnitType,
                                                        std::string_view unitSystem,
                                                        bool useDisplayDecimals) const {
  return UnitConvertFromBasic(FloatToStrPoint(value), fieldUnitType, unitSystem,
                              useDisplayDecimals);
}

// There is no rounding to display decimals in this direction, because the result is meant for
// storage.
std::string TGClass_FieldDef::UnitConvertToBasic(std::string_view value,
                                                 TFieldUnitType fieldUnitType,
                                                 std::string_view unitSystem) const {
  if (IsUnconvertedText(*this, value)) return std::string(value);
  TUnitConversion conversion;
  if (!NeedToBasicUnitConvert(fieldUnitType, unitSystem, conversion)) return std::string(value);
  return MapNumberText(value, conversion);
}

// ---- Number display ----

void TGClass_FieldDef::GetNumericSettings(TFieldUnitType fieldUnitType,
                                          std::string_view unitSystem, std::int32_t& len,
                                          std::int32_t& decimals,
                                          TFormatNumberOptions& formatNumberOptions) const {
  // Settings are laid over each other, the later ones winning: length and decimals of the
  // definition, then the stored format, then the user's unit or the view of the unit system.
  len = Field_Len();
  decimals = Field_Dec();
  formatNumberOptions = TFormatNumberOptions{};
  const TVarnikFieldType type = FieldTypeType();
  // Other types keep the plain length and decimals with default options; their format is not read
  // as a number format.
  if (type != varnft_Int && type != varnft_Double) return;
  if (const std::string fmt = Field_Fmt(); !fmt.empty()) {
    double factor = 1;  // read with the format, not used for display
    ParseNumberFormat(fmt, len, decimals, formatNumberOptions, factor);
  }
  if (type != varnft_Double) {
    // An integer shows no decimals, whatever its format names.
    decimals = 0;
    return;
  }
  // The user's unit wins over the view, as in GetUnitSymbol. Only length and decimals are replaced
  // here; the options still come from the field's own format.
  if (fieldUnitType == FieldAllowUserEditUnit && !UserEditUnitSymbol.empty()) {
    len = kViewLength;
    decimals = UserEditUnitDecimals;
    return;
  }
  if (const TGClass_ParameterViews* views = Field_ParameterViews()) {
    if (const TGClass_ParameterView* view = views->GetByUnitSystemGUID(unitSystem)) {
      len = kViewLength;
      decimals = view->ViewDecimals();
    }
  }
}

void TGClass_FieldDef::GetNumericSettings(TFieldUnitType fieldUnitType,
                                          std::string_view unitSystem, std::int32_t& len,
                                          std::int32_t& decimals) const {
  TFormatNumberOptions options;
  GetNumericSettings(fieldUnitType, unitSystem, len, decimals, options);
}

std::int32_t TGClass_FieldDef::GetNumericDisplayDecimals(TFieldUnitType fieldUnitType,
                                                         std::string_view unitSystem) const {
  std::int32_t len = 0, decimals = 0;
  GetNumericSettings(fieldUnitType, unitSystem, len, decimals);
  return decimals;
}

// Decimals for values shown in the stored unit, without regard to views or a unit typed in by the
// user.
std::int32_t TGClass_FieldDef::GetDatabaseUnitDisplayDecimals() const {
  // Field_FmtDecimals is Field_Dec unless the text after the format's "." is an integer.
  return FieldTypeType() == varnft_Double ? Field_FmtDecimals() : 0;
}

// This overload reads nothing but the format: it does not test the type, and without a format it
// returns 0 and default options instead of turning to Field_Dec.
std::int32_t TGClass_FieldDef::GetDatabaseUnitDisplayDecimals(
    TFormatNumberOptions& formatNumberOptions) const {
  formatNumberOptions = TFormatNumberOptions{};
  const std::string fmt = Field_Fmt();
  if (fmt.empty()) return 0;
  std::int32_t intDigits = 0, decimals = 0;
  double factor = 1;
  ParseNumberFormat(fmt, intDigits, decimals, formatNumberOptions, factor);
  return decimals;
}

// The value has to be in the stored unit already, since nothing is converted here. The text is in
// the local number form, unlike the point form the conversions return.
std::string TGClass_FieldDef::FormatFloatDatabaseUnitDisplay(double value) const {
  return FloatToStrFixedLocal(value, std::clamp(GetDatabaseUnitDisplayDecimals(), 0, 18));
}

// ---- Completing unit definitions ----

void TGClass_FieldDef::AssignSystemParameterViews(const TGClass_FieldDef* systemFieldDef) {
  // Without a unit of its own the field has nothing that a view could be converted from.
  if (systemFieldDef == nullptr || Field_Unit().empty()) return;
  const std::string systemUnit = systemFieldDef->Field_Unit();
  // The field keeps its own unit, so the system's views are only useful if that unit is the same
  // or can be converted.
  if (systemUnit != Field_Unit() && !UnitCatalogue().IsConvertable(systemUnit, Field_Unit()))
    return;
  if (TGClass_ParameterViews* views = Field_ParameterViews())
    views->AssignClass(systemFieldDef->Field_ParameterViews());
}

// Takes unit, format and views together and without a check of the old unit; an empty system unit
// clears the field's. AssignSystemParameterViews is the form that keeps the field's unit.
void TGClass_FieldDef::AssignSystemUnitDefs(const TGClass_FieldDef* systemFieldDef) {
  if (systemFieldDef == nullptr) return;
  SetField_Unit(systemFieldDef->Field_Unit());
  SetField_FmtText(systemFieldDef->Field_Fmt());
  if (TGClass_ParameterViews* views = Field_ParameterViews())
    views->AssignClass(systemFieldDef->Field_ParameterViews());
  // Comes last, when the unit and format are already the new ones.
  PrepareValidationOptions();
}

// Two cases change something: with equal units the missing views are added, and a field without a
// unit takes over unit and views. Where both have different units, the field stays as it is.
void TGClass_FieldDef::SYSTEM_Update(const TGClass_FieldDef& sourceFieldDef) {
  TGClass_ParameterViews* views = Field_ParameterViews();
  const TGClass_ParameterViews* sourceViews = sourceFieldDef.Field_ParameterViews();
  const std::string unit = Field_Unit();
  const std::string sourceUnit = sourceFieldDef.Field_Unit();
  if (IsNumeric() && !unit.empty() && unit == sourceUnit && views != nullptr &&
      sourceViews != nullptr) {
    // Views are matched by symbol. If the field has "ft" and the source "ft" and "in", only "in"
    // is added, and the field's own "ft" keeps its format.
    TStringList ownSymbols;
    for (std::int32_t i = 0; i < views->Count(); ++i)
      if (const TGClass_ParameterView* view = views->View(i)) ownSymbols.Add(view->UnitSymbol());
    for (std::int32_t i = 0; i < sourceViews->Count(); ++i) {
      const TGClass_ParameterView* source = sourceViews->View(i);
      if (source == nullptr || ownSymbols.IndexOf(source->UnitSymbol()) >= 0) continue;
      views->AddClassToCollection(TGClass_ParameterView::StaticVarnikClass())->AssignClass(source);
    }
  }
  // Tests the unit read at the start. After the views were merged above it is not empty, so the
  // method ends here.
  if (!unit.empty() || sourceUnit.empty()) return;
  SetField_Unit(sourceUnit);
  if (views != nullptr) views->AssignClass(sourceViews);
  // Only a field that had no unit of its own gets its long names changed.
  if (TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings()) strings->RemoveBrackets();
}

// Turns the definition into one whose stored unit is the display unit of the unit system. No
// values are converted here, so whoever needs the map between the two units has to fetch it before
// this call.
void TGClass_FieldDef::UnitConvertPrepareGraphic(std::string_view unitSystem) {
  if (NeedUnitConvertPossible(FieldUnitSystemUnit, unitSystem)) {
    // Fetched first, while the field still has its old unit and the views the format comes from.
    const std::string fmt = GetUnitFmt(unitSystem);
    SetField_Unit(GetFieldUnitSymbol(FieldUnitSystemUnit, unitSystem, BuildLocalizeUIString,
                                     gstr_automatic));
    SetField_FmtText(fmt);
  } else if (!unitSystem.empty() &&
             UnitCatalogue().SameUnit(GetFieldUnitSymbol(FieldUnitSystemUnit, unitSystem,
                                                         BuildLocalizeUIString, gstr_automatic),
                                      Field_Unit())) {
    // The unit is the same, but the view may have a format of its own, so only the format is taken
    // over.
    SetField_FmtText(GetUnitFmt(unitSystem));
  }
  // The views describe conversions from the former unit. They go last because the unit and format
  // above are looked up in them.
  if (TGClass_ParameterViews* views = Field_ParameterViews()) views->FreeAll();
}

void TGClass_FieldDef::ConvertDynamicUnitToUCSSystem() {
  if (!IsNumeric() || Field_Unit().empty()) return;
  if (TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings())
    strings->RemoveDynamicUnits(false);
  std::string basic, display;
  // The first "_" parts stored and display unit; each part may then have its own format after "@".
  SplitAtFirst(Field_Unit(), '_', basic, display);
  // Without "@" the field keeps the format it has.
  if (basic.find('@') != std::string::npos) {
    std::string format;
    // The copy is needed because basic is also the output: SplitAtFirst assigns it before it reads
    // the part after the separator.
    SplitAtFirst(std::string(basic), '@', basic, format);
    SetField_FmtText(format);
  }
  SetField_Unit(DynamicUnitSymbol(basic));
  // Integers get the cleaned unit and the format, but no view, since only doubles are converted.
  if (!IsDouble()) return;
  // 4 decimals and length 20 are also the defaults of the double type in VarnikFieldTypeDefs.
  SetField_Dec(4);
  SetField_Len(kViewLength);
  TGClass_ParameterViews* views = Field_ParameterViews();
  if (display.empty() || views == nullptr) return;
  std::string symbol, format;
  SplitAtFirst(display, '@', symbol, format);
  views->AddView(DynamicUnitSymbol(symbol), format, BuiltInUnitSystemGUID);
}

// Gives metric lengths a view for the built-in unit system: "ft" for "m", "in" for "cm" and "mm".
// The view gets the stored unit's format.
void TGClass_FieldDef::Internal_AddDisplayUnitsToMeter() {
  TGClass_ParameterViews* views = Field_ParameterViews();
  // A field that has views already is left alone, so a second call adds nothing.
  if (views == nullptr || views->Count() > 0) return;
  const std::string unit = Field_Unit();
  if (unit == "m")
    views->AddView("ft", Field_Fmt(), BuiltInUnitSystemGUID);
  else if (unit == "cm" || unit == "mm")
    views->AddView("in", Field_Fmt(), BuiltInUnitSystemGUID);
}

// Takes the unit out of an imported column heading: "Depth [m]" gives the name "Depth" and the
// unit "m".
void TGClass_FieldDef::DetectImportUnit() {
  const std::string name = Field_Name();
  // Exactly one pair of brackets is required; with more it would not be clear which one holds the
  // unit.
  if (CountChar(name, '[') != 1 || CountChar(name, ']') != 1) return;
  const std::size_t open = name.find('[');
  const std::size_t close = name.find(']');
  // Rejects "]" before "[" and an empty pair. Past this point the length passed to substr below is
  // at least 1.
  if (close < open || close == open + 1) return;
  const std::string newName = Trim(std::string_view(name).substr(0, open));
  SetField_Unit(name.substr(open + 1, close - open - 1));
  SetField_Name(newName);
  // The long name follows the short one, so that the bracket text does not live on there.
  if (TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings())
    strings->SetString(gstr_automatic, newName);
}

// The view is not duplicated: the new GUID joins the GUIDs of the existing view. Both unit systems
// then share its symbol and format, and a later change to the view affects both.
void TGClass_FieldDef::CopyUnitSystem(std::string_view sourceGUID, std::string_view destGUID) {
  const TGClass_ParameterViews* views = Field_ParameterViews();
  if (views == nullptr) return;
  if (TGClass_ParameterView* view = views->GetByUnitSystemGUID(sourceGUID))
    view->UnitSystems()->AddString(destGUID);
}

// Concerns the views only; the stored unit and format stay.
void TGClass_FieldDef::RemoveUnitSystem(std::string_view unitSystemGUID) {
  if (TGClass_ParameterViews* views = Field_ParameterViews())
    views->DeleteUnitSystem(unitSystemGUID);
}

bool TGClass_FieldDef::HasUnitSystem(std::string_view unitSystemGUID) const {
  const TGClass_ParameterViews* views = Field_ParameterViews();
  return views != nullptr && views->GetByUnitSystemGUID(unitSystemGUID) != nullptr;
}

// Checks that no two views of the field show the same unit. Other kinds of object, and a null one,
// count as valid here.
bool TGClass_FieldDef::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  const TGClass_ParameterViews* views = Field_ParameterViews();
  if (dynamic_cast<const TGClass_ParameterView*>(object) == nullptr || views == nullptr)
    return true;
  TStringList symbols;
  // The whole list is compared, not just the object passed in, so a clash between two other views
  // is reported as well.
  for (std::int32_t i = 0; i < views->Count(); ++i) {
    const TGClass_ParameterView* view = views->View(i);
    if (view == nullptr) continue;
    const std::string symbol = view->UnitSymbol();
    if (symbols.IndexOf(symbol) >= 0) {
      // Stops at the first repeated symbol, which the message names. On success validInfo is left
      // as the caller passed it.
      validInfo.IsValid = false;
      validInfo.ErrorMessage = GetResourceTextFmt(kMsgUnitDefinedTwice, {symbol});
      return false;
    }
    symbols.Add(symbol);
  }
  return true;
}

// ---- Field lists ----

void TGClass_FieldDefs::CopyUnitSystem(std::string_view sourceGUID, std::string_view destGUID) {
  // The list forms from here on pass the call to each definition in turn and skip null entries.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->CopyUnitSystem(sourceGUID, destGUID);
}

void TGClass_FieldDefs::RemoveUnitSystem(std::string_view unitSystemGUID) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->RemoveUnitSystem(unitSystemGUID);
}

void TGClass_FieldDefs::DetectImportUnits() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->DetectImportUnit();
}

void TGClass_FieldDefs::ConvertDynamicUnitToUCSSystem() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->ConvertDynamicUnitToUCSSystem();
}

void TGClass_FieldDefs::Internal_AddDisplayUnitsToMeter() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_FieldDef* def = FieldDef(i)) def->Internal_AddDisplayUnitsToMeter();
}

bool TGClass_FieldDefs::HasUnitSystem(std::string_view unitSystemGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def != nullptr && def->HasUnitSystem(unitSystemGUID)) return true;
  }
  return false;
}

// Asks only for a double with a unit. Whether the unit is known to the catalogue or has a view
// does not matter.
bool TGClass_FieldDefs::HasFieldUnitConvert() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def != nullptr && def->HasUnit()) return true;
  }
  return false;
}

bool TGClass_FieldDefs::HasRecodeDictionaries() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    if (def == nullptr || def->Field_Dic().empty()) continue;
    // A field whose dictionary the catalogue does not return counts as having no recoding.
    const IFieldDictionary* dictionary = DictionaryCatalogue().LoadedDictionary(def->Field_Dic());
    if (dictionary != nullptr && dictionary->UseRecode()) return true;
  }
  return false;
}

// Adds one line for each field with a unit the catalogue does not know, such as "Depth: xyz", and
// returns how many were added. The table-structure form relies on that count to decide about its
// heading.
std::int32_t TGClass_FieldDefs::DetectUnknownUnitSymbols(TStringList& protocol) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* def = FieldDef(i);
    // Only fields that carry a unit: a text field has no unit to be unknown.
    if (def == nullptr || !def->HasUnit() || def->HasValidUnit()) continue;
    protocol.Add(def->Field_Name() + ": " + def->Field_Unit());
    ++count;
  }
  return count;
}

// ---- Table structures ----

void TGClass_TableStructure::UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem) {
  // The definitions are changed in place, so this belongs on a structure made for the graphic and
  // not on the one that describes the stored data.
  const TGClass_FieldDefs* fields = GetFieldDefs();
  if (fields == nullptr) return;
  for (std::int32_t i = 0; i < fields->Count(); ++i)
    if (TGClass_FieldDef* def = fields->FieldDef(i)) def->UnitConvertPrepareGraphic(AUnitSystem);
}

void TGClass_TableStructures::ConvertDynamicUnitToUCSSystem() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_TableStructure* structure = Structure(i);
    if (structure == nullptr) continue;
    if (structure->GetFieldDefs() != nullptr) structure->GetFieldDefs()->ConvertDynamicUnitToUCSSystem();
    // Does not depend on the field list: formulas are handled even when the structure has no
    // fields.
    if (TG_Varnik* formulas = structure->GetCalcFormulas()) TableFormulas().RemoveFPSFormulas(*formulas);
  }
}

void TGClass_TableStructures::Internal_AddDisplayUnitsToMeter() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_TableStructure* structure = Structure(i);
    if (structure != nullptr && structure->GetFieldDefs() != nullptr)
      structure->GetFieldDefs()->Internal_AddDisplayUnitsToMeter();
  }
}

void TGClass_TableStructures::DetectUnknownUnitSymbols(TStringList& AProtokoll) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_TableStructure* structure = Structure(i);
    if (structure == nullptr || structure->GetFieldDefs() == nullptr) continue;
    // Remembers where this structure's lines will begin. The heading can only be written
    // afterwards, once it is known that there are any.
    const int headerAt = AProtokoll.Count();
    // Nothing was added, so the structure gets no heading.
    if (structure->GetFieldDefs()->DetectUnknownUnitSymbols(AProtokoll) == 0) continue;
    InsertUnitProtocolHeader(AProtokoll, headerAt, kMsgTable, structure->StructureDescriptor());
  }
}

void InsertUnitProtocolHeader(TStringList& protocol, int index, std::uint16_t captionMessage,
                              std::string_view descriptor) {
  // The heading is passed as one string with line breaks inside, so it goes in with a single
  // insert at index, ahead of the lines already written: a rule of 80 underscores, the caption and
  // the descriptor.
  protocol.Insert(index, "\r\n" + std::string(80, '_') + "\r\n" + GetResourceText(captionMessage) +
                             ":\r\n" + std::string(descriptor) + "\r\n");
}

}  // namespace varnik
