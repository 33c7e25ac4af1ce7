// Resolving the legend macros of measurement series.
#include "drawings/legends/LegendMacroFilling.h"

#include <string>

#include "core/text/MacroText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "drawings/legends/LegendMacros.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"

namespace varnik {

namespace {

// The field of DataTable a parameter specification ("$MSD:PH$") names; null when none.
const TGClass_FieldDef* ParameterField(std::string_view AParam, const TGClass_Table& ADataTable) {
  // Only the name out of the parsed token selects the field; qualifier, suffix, format, condition
  // and the percent flag are read and dropped. A specification that does not parse gives null just
  // as an unknown name does, and the caller then leaves the parameter's macros standing in the
  // text.
  std::string name, qualifier, suffix, format, condition;
  bool isPercent = false;
  if (!ParseMacroToken(Trim(AParam), name, qualifier, suffix, format, condition, isPercent)) return nullptr;
  const std::int32_t index = ADataTable.FindFieldIndex(name);
  return index >= 0 ? ADataTable.GetFieldDefs()->FieldDef(index) : nullptr;
}

// A name without ":" is short already.
std::string ShortFieldName(std::string_view AName) {
  // The cut is at the first colon, so "A:B:C" gives "B:C".
  const std::size_t colon = AName.find(':');
  return std::string(colon == std::string_view::npos ? AName : AName.substr(colon + 1));
}

void ReplaceParameterNames(std::string& AText, const TGClass_FieldDef& AField,
                           std::initializer_list<std::string_view> ALongNames,
                           std::initializer_list<std::string_view> AShortNames,
                           std::initializer_list<std::string_view> AUnitNames) {
  const auto replace = [&AText](std::initializer_list<std::string_view> names, const std::string& value) {
    // The names come without their dollar signs, which are added here: "%YAXISPARAMLONG" is
    // searched as "$%YAXISPARAMLONG$". Replacements run one after another on the same text, so a
    // value put in earlier is searched again by the later ones.
    for (const std::string_view name : names) AText = ReplaceAllIgnoreCase(AText, "$" + std::string(name) + "$", value);
  };
  replace(ALongNames, AField.Field_Long());
  replace(AShortNames, ShortFieldName(AField.Field_Name()));
  replace(AUnitNames, AField.Field_Unit());
}

}  // namespace

void FillLegendMacros(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                      std::string_view AUnitSystem, const TGClass_GQSingleQuery* SourceSingleQuery,
                      std::uint8_t INVIDType, std::string_view INVID, const TStringList* DATTYPESList,
                      const TGClass_PreSelection* PreSelection, std::string_view XParam, std::string_view YParam,
                      TGClass_LegendMacros* LegendMacros, TGClass_LegendMacros* SpecialMacros,
                      TGClass_Table& DataTable) {
  // Without an object no macro is touched, and each LegendText stays as it was.
  if (VarnikObject == nullptr) return;
  for (TGClass_LegendMacros* macros : {LegendMacros, SpecialMacros}) {
    if (macros == nullptr) continue;
    for (std::int32_t i = 0; i < macros->Count(); ++i) {
      TGClass_LegendMacro* macro = macros->LegendMacro(i);
      if (macro == nullptr) continue;
      // Works on a copy: the macro's own text keeps its placeholders, and only LegendText receives
      // the result.
      std::string text = macro->Macro();
      const std::int32_t language = macro->Translation();
      // The X parameter also serves the "%MESPARAM" names; Y has axis names only.
      if (const TGClass_FieldDef* x = ParameterField(XParam, DataTable))
        ReplaceParameterNames(text, *x, {"%MESPARAMLONG", "%XAXISPARAMLONG"}, {"%MESPARAMSHORT", "%XAXISPARAMSHORT"},
                              {"%MESPARAMUNIT", "%XAXISPARAMUNIT"});
      if (const TGClass_FieldDef* y = ParameterField(YParam, DataTable))
        ReplaceParameterNames(text, *y, {"%YAXISPARAMLONG"}, {"%YAXISPARAMSHORT"}, {"%YAXISPARAMUNIT"});
      // DataTable is shared by all macros of both lists: once the summary has given it a record,
      // later macros reuse it, while a table still empty is tried again for the next macro. A
      // source query rules the summary out.
      if (DataTable.GetRecordCount() == 0 && SourceSingleQuery == nullptr && DATTYPESList != nullptr &&
          !DATTYPESList->Empty())
        MakeSummaryTableForInvid(AList, VarnikObject, INVIDType, INVID, *DATTYPESList, PreSelection, "",
                                 {tsvo_AddEmptyMesDS}, DataTable);
      // Only the first record supplies values. With no record the text is still stored below, with
      // just the parameter names replaced.
      if (DataTable.GetRecordCount() > 0)
        text = VarnikObject->TRANSLATE_RecordData(text, language, AUnitSystem, DataTable.GetRecord(0),
                                                  DataTable.GetTableStructure(), {to_UseChar13});
      macro->LegendText = text;
    }
  }
}

}  // namespace varnik
