// Statistic, unit and translation macros of graphic texts, plain or RTF.
#include "objects/measurements/MeasurementTexts.h"

#include <charconv>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/units/UnitCatalogue.h"
#include "core/text/MacroText.h"
#include "core/text/SqlFragments.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "model/documents/RtfText.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"
#include "objects/location/ObjectTranslation.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// Data source types handed to INVID_GetINVIDByDataSourcePosition: 8 for a "FIL" source, 9 for an
// "SMP" source.
constexpr std::int32_t kFilterTableType = 8;
constexpr std::int32_t kSampleTableType = 9;

// The parts ParseMacroToken cuts from one "$...$" macro. Name is a bare field name when a data
// table is given, otherwise "TYPE:FIELD" with an optional "SOURCE." in front. Format holds a
// function call, a unit request starting with "~", or a text containing "<#".
struct TGrfMacro {
  std::string Name;
  std::string Qualifier;
  std::string Suffix;
  std::string Format;
};

// The position n of "FIL(n)", "FIL[n]", "SMP(n)" or "SMP[n]": the brackets directly after the
// three letters hold nothing but the integer. 0 when the form does not match.
std::int32_t SourcePosition(std::string_view ASource) {
  // Three letters, two brackets and one digit are the minimum; the check also keeps the index and
  // the substr length below in range.
  if (ASource.size() < 6) return 0;
  const char open = ASource[3];
  const char close = ASource.back();
  if (!((open == '(' && close == ')') || (open == '[' && close == ']'))) return 0;
  // "FIL(12)" has 7 characters, so this takes 2 characters from position 4: "12".
  const std::string_view digits = ASource.substr(4, ASource.size() - 5);
  std::int32_t position = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  // from_chars stops at the first character it can't use, so "12a" parses as 12 and is rejected
  // only by the end test. Overflow is reported as an error. A negative number passes here and is
  // turned down by SourceINVID.
  return error == std::errc() && end == digits.data() + digits.size() ? position : 0;
}

// Turns one macro at a time into its text; the scanners below call Resolve for each "$...$" pair.
// False means the macro stays in the text as written, true with an empty result means it
// disappears, and the private methods keep to this distinction.
class TGrfTextResolver {
 public:
  // AObject and ADataTable may be null. The arguments are held by reference, pointer or view, so
  // they must outlive the resolver.
  TGrfTextResolver(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AObject, const TGClass_Table* ADataTable,
                   std::string_view ADatabaseName, std::string_view AINVID, std::int32_t ALanguage)
      : FList(AList), FObject(AObject), FDataTable(ADataTable), FDatabaseName(ADatabaseName), FINVID(AINVID),
        FLanguage(ALanguage) {}

  // True when the macro is to be replaced by AResult (which may be empty).
  bool Resolve(std::string_view AMacroText, std::string& AResult) {
    TGrfMacro macro;
    std::string condition;
    bool isPercent = false;
    if (!ParseMacroToken(AMacroText, macro.Name, macro.Qualifier, macro.Suffix, macro.Format, condition, isPercent))
      return false;
    AResult.clear();
    // A given data table is the only source: a field it lacks isn't looked up in the measurement
    // list.
    const bool resolved = FDataTable != nullptr ? FromDataTable(macro, AResult) : FromMeasurements(macro, AResult);
    if (!resolved) return false;
    // An empty result stays empty, so no qualifier or suffix is left standing without a value.
    if (!AResult.empty()) AResult = macro.Qualifier + AResult + macro.Suffix;
    return true;
  }

 private:
  bool FromDataTable(const TGrfMacro& AMacro, std::string& AResult) const {
    std::string function;
    std::string arguments;
    if (!ParseFunctionCall(AMacro.Format, function, arguments)) return false;
    const TGClass_FieldDefs& fields = *FDataTable->GetFieldDefs();
    for (std::int32_t i = 0; i < fields.FieldCount(); ++i) {
      // The field as written: no case folding here.
      if (fields.GetFieldName(i) != AMacro.Name) continue;
      AResult = CalculateStatisticMacro(*FDataTable, *fields.FieldDef(i), i, function, arguments, nullptr);
      return true;
    }
    return false;
  }

  // Splits the name at the first colon and picks the kind of macro by its format. "smp(2).gw:ph"
  // becomes data type "SMP(2).GW" and field "PH"; the upper case lets the source names match
  // however they were typed.
  bool FromMeasurements(const TGrfMacro& AMacro, std::string& AResult) {
    const std::size_t colon = AMacro.Name.find(':');
    if (colon == std::string::npos) return false;
    const std::string dataType = UpperCaseAscii(std::string_view(AMacro.Name).substr(0, colon));
    const std::string field = UpperCaseAscii(std::string_view(AMacro.Name).substr(colon + 1));
    if (dataType.empty() || field.empty()) return false;
    // Tested first, so a format starting with "~" is a unit request even when it contains "<#".
    if (AMacro.Format.starts_with('~')) return UnitName(dataType, field, AMacro.Format, AResult);
    if (AMacro.Format.find("<#") != std::string::npos) return Produced(dataType, field, AMacro.Format, AResult);
    return Statistic(dataType, field, AMacro.Format, AResult);
  }

  const TGClass_MeasurementDataType* RootDataType(std::string_view ADataType) const {
    const TGClass_MeasurementDescription* description = FList.MesDescription();
    return description != nullptr ? description->DATATYPE_ROOT_FindDataType(ADataType) : nullptr;
  }

  bool UnitName(std::string_view ADataType, std::string_view AField, std::string_view AFormat,
                std::string& AResult) const {
    const TGClass_MeasurementDataType* dataType = RootDataType(ADataType);
    const TGClass_FieldDef* fieldDef = dataType != nullptr ? dataType->FIELDDEFS_DATTYPE_FindFieldDef(AField) : nullptr;
    if (fieldDef == nullptr) return false;
    const std::string form = UpperCaseAscii(AFormat);
    const TGClass_GUnitSystem* units = GlobalUnitCatalogue();
    // The field is known at this point, so a missing catalogue or another "~" form removes the
    // macro instead of leaving it in the text.
    if (units == nullptr || (form != "~US" && form != "~UL")) return true;
    AResult = form == "~US" ? units->GetUnitSymbolShortname(fieldDef->Field_Unit(), BuildLocalizeLanguageString, FLanguage)
                            : units->GetUnitSymbolLongname(fieldDef->Field_Unit(), BuildLocalizeLanguageString, FLanguage);
    return true;
  }

  bool Produced(std::string_view ADataType, std::string_view AField, std::string_view AFormat,
                std::string& AResult) const {
    if (FObject == nullptr) return false;
    const std::size_t dot = ADataType.find('.');
    // The producer's parameter carries no source: "LOC.GW" with field "PH" gives "GW:PH".
    const std::string_view dataType = dot == std::string_view::npos ? ADataType : ADataType.substr(dot + 1);
    const std::string parameter = std::string(dataType) + ":" + std::string(AField);
    AResult = TVarnikTranslateCOREProducer::CreateCustomGTCProducer(*FObject, parameter, transpt_ParamExt)
                  .ContentFromString(AFormat);
    return true;
  }

  // The investigation point a source names; false when the source names none.
  bool SourceINVID(std::string_view ASource, std::string& AINVID) const {
    const std::string location = FObject != nullptr ? FObject->INVID_GetLocationINVID() : std::string();
    if (ASource.empty()) {
      // Without a source the INVID given to MakeGrfText has priority; the object's location steps
      // in only when that is empty.
      AINVID = FINVID.empty() ? location : std::string(FINVID);
      return true;
    }
    if (ASource == "LOC") {
      AINVID = location;
      return true;
    }
    const std::string_view kind = ASource.substr(0, 3);
    if (kind != "FIL" && kind != "SMP") return false;
    const std::int32_t position = SourcePosition(ASource);
    // Catches the 0 of a malformed source as well as zero and negative positions.
    if (position <= 0) return false;
    // Without an object the source still counts as named; the empty INVID makes Statistic answer
    // with an empty text.
    AINVID = FObject != nullptr ? FObject->INVID_GetINVIDByDataSourcePosition(
                                      kind == "FIL" ? kFilterTableType : kSampleTableType, position)
                                : std::string();
    return true;
  }

  // Checks function, source and field before touching any data, so a malformed macro stays visible
  // while a valid one without data becomes empty.
  bool Statistic(std::string_view ADataType, std::string_view AField, std::string_view AFormat, std::string& AResult) {
    std::string function;
    std::string arguments;
    if (!ParseFunctionCall(AFormat, function, arguments)) return false;
    const std::size_t dot = ADataType.find('.');
    const std::string_view source = dot == std::string_view::npos ? std::string_view() : ADataType.substr(0, dot);
    const std::string_view dataTypeName = dot == std::string_view::npos ? ADataType : ADataType.substr(dot + 1);
    std::string invid;
    if (!SourceINVID(source, invid)) return false;
    const TGClass_MeasurementDataType* dataType = RootDataType(dataTypeName);
    const TGClass_FieldDef* fieldDef = dataType != nullptr ? dataType->FIELDDEFS_DATTYPE_FindFieldDef(AField) : nullptr;
    if (fieldDef == nullptr) return false;
    // The index comes from the data type's definition but is applied to the loaded table, so both
    // must list their fields in the same order.
    const std::int32_t fieldIndex = dataType->FIELDDEFS_DATTYPE_FindFieldIndex(AField);
    if (invid.empty()) return true;
    // Must run before the lookups below, which read the list's entry for this INVID. Each of them
    // may yield null, and the result then stays empty.
    FList.LoadDataGraphic(FDatabaseName, invid, dataTypeName, {}, "");
    const TGClass_DBData_Measurements* entry = FList.GetInvidMesdataData(invid);
    const TGClass_DBData_DataTypes* loaded = entry != nullptr ? entry->GetDBData_DataTypes() : nullptr;
    const TGClass_DBData_DataType* data = loaded != nullptr ? loaded->FindMesdataDataType(dataTypeName) : nullptr;
    const TGClass_Table* table = data != nullptr ? data->LoadedDataTypeTable() : nullptr;
    if (table != nullptr) AResult = CalculateStatisticMacro(*table, *fieldDef, fieldIndex, function, arguments, nullptr);
    return true;
  }

  TGClass_MesdataInvidList& FList;
  TGClass_VarnikObject* FObject;
  const TGClass_Table* FDataTable;
  std::string_view FDatabaseName;
  std::string_view FINVID;
  std::int32_t FLanguage;
};

void ScanPlain(TGrfTextResolver& AResolver, std::string& AText) {
  std::size_t p = AText.find('$');
  while (p != std::string::npos) {
    const std::size_t close = AText.find('$', p + 1);
    if (close == std::string::npos) return;
    std::string result;
    if (AResolver.Resolve(std::string_view(AText).substr(p, close - p + 1), result)) {
      AText.replace(p, close - p + 1, result);
      // The result is not scanned again, even when it holds "$".
      p = AText.find('$', p + result.size());
    } else {
      // Continues behind the closing "$", which therefore never opens the next macro: in "$a$b$"
      // with "$a$" unresolved, "b$" is left as it is.
      p = AText.find('$', close + 1);
    }
  }
}

// Same walk as ScanPlain, but over TVarnikRTF's text positions; a negative position means not
// found.
void ScanRtf(TGrfTextResolver& AResolver, std::string& AText) {
  TVarnikRTF rtf;
  rtf.SetRTFString(AText);
  std::int32_t p = rtf.FindText("$", 0);
  while (p >= 0) {
    const std::int32_t close = rtf.FindText("$", p + 1);
    // Leaves the loop rather than the function, so replacements already made still reach AText.
    if (close < 0) break;
    const std::string macro = rtf.GetTextRange(p, close + 1);
    std::string result;
    if (AResolver.Resolve(macro, result)) {
      rtf.ReplaceText(macro, result, p, close - p + 1);
      // Positions count characters, not bytes: "µg" takes 3 bytes in UTF-8 but moves the position
      // by 2.
      p = rtf.FindText("$", p + CharLength(result));
    } else {
      p = rtf.FindText("$", close + 1);
    }
  }
  AText = rtf.RTFString();
}

}  // namespace

// Replaces the macros of AMacro in place. An empty text returns at once, so it is never passed
// through TVarnikRTF.
void MakeGrfText(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                 const TGClass_Table* OptionalDataTable, std::string_view DatabaseName, std::string_view AINVID,
                 bool AsRTF, std::int32_t TranslateLanguage, std::string& AMacro) {
  if (AMacro.empty()) return;
  TGrfTextResolver resolver(AList, VarnikObject, OptionalDataTable, DatabaseName, AINVID, TranslateLanguage);
  if (AsRTF)
    ScanRtf(resolver, AMacro);
  else
    ScanPlain(resolver, AMacro);
}

}  // namespace varnik
