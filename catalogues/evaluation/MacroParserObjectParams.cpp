// Object parameters of the macro parser: values from the location object's tables, design
// profiles at the record's depth, GIS functions and object functions (ID, project, depth, counts).
#include <cmath>
#include <optional>

#include "catalogues/evaluation/LayerQueryMacro.h"
#include "catalogues/evaluation/MacroObject.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/measurements/Formulas.h"
#include "core/app/MethodList.h"
#include "core/text/ConvertError.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Gives values from the location object to the parameters of macros, one record at a time.
// ResolveObjectParameters recognises a reference by the shape of its name and sets its type; the
// Read methods then pick the references of their own type, so resolving has to come first. The
// object itself is reached through IMacroObject, which supplies tables, profiles, IDs and
// translations. A reference whose source cannot be found carries the state mpast_ParameterMissing
// instead of a value, and its changes are passed on to the macros through ShareParsingInfo and
// ShareValueInfo.
constexpr std::string_view kTableFunctionNames[] = {"%MAXDEPTH", "%CHECKTABLECOUNT", "%VLQ",
                                                    "%OBJECTID", "%PRJ_ID",          "%PRJIDTK25"};

// A prefix is enough, because some functions carry arguments: "%MAXDEPTH:ABC" matches "%MAXDEPTH".
// The exact form is checked later by ReadTableFunctionValues, so a new function needs an entry
// here and a branch there.
bool IsTableFunctionName(std::string_view name) {
  for (std::string_view prefix : kTableFunctionNames)
    if (StartsTextAscii(name, prefix)) return true;
  return false;
}

// The table types of the registration tables an object parameter may name.
std::int32_t RegistrationTableType(std::string_view tableName) {
  if (SameTextAscii(tableName, "LOCREG")) return 1;
  if (SameTextAscii(tableName, "FILREG")) return 8;
  if (SameTextAscii(tableName, "PRBREG")) return 9;
  // 0 tells ResolveObjectParameters that the name is not a registration table, so it looks the
  // structure up by name instead of by type.
  return 0;
}

// Object functions and translations have no table field behind them, so a definition that carries
// just the type stands in for one.
void SetFieldType(TGClass_MacroParameter& reference, TVarnikFieldType type) {
  auto def = TG_Varnik::CreateRuntime<TGClass_FieldDef>();
  def->SetFieldTypeType(type);
  reference.SetParameterDef(def.get());
}

// One point of a design profile: its depth and, when present, its value.
struct TProfilePoint {
  double Depth = 0;
  std::optional<double> Value;
  // The trimmed text as stored; an exact hit in ProfileValueAt returns it without a round trip
  // through double.
  std::string Text;
};

// A row without a readable depth is dropped, but one without a readable value stays, with Value
// empty. ProfileValueAt needs these rows: a gap next to the wanted depth must stop the
// interpolation. The points keep the table's order and are not sorted here; both evaluations below
// rely on ascending depths.
std::vector<TProfilePoint> ReadProfile(const TGClass_Table& table, std::int32_t depthIndex, std::int32_t valueIndex) {
  std::vector<TProfilePoint> points;
  for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
    const TGClass_Record* record = table.GetRecord(i);
    bool depthOK = false;
    const double depth = record->GetValueReal(depthIndex, depthOK);
    if (!depthOK) continue;
    TProfilePoint point{depth, std::nullopt, Trim(record->GetValue(valueIndex))};
    double value = 0;
    if (TryTextToFloat(point.Text, value)) point.Value = value;
    points.push_back(std::move(point));
  }
  return points;
}

// Straight line through (z0, v0) and (z1, v1): between depth 2 with 10 and depth 4 with 20, z = 3
// gives 10 + 10 * 1 / 2 = 15. Two points at the same depth give v0, which avoids a division by
// zero.
double Interpolate(double z0, double v0, double z1, double v1, double z) {
  return z1 == z0 ? v0 : v0 + (v1 - v0) * (z - z0) / (z1 - z0);
}

// The value at depth d: exact, else interpolated between its neighbours; empty outside.
std::string ProfileValueAt(const std::vector<TProfilePoint>& points, double d) {
  const TProfilePoint* above = nullptr;
  const TProfilePoint* below = nullptr;
  for (const TProfilePoint& point : points) {
    // The comparison has no tolerance. With several points at this depth the first one decides,
    // and if it has no value the result is empty rather than interpolated.
    if (point.Depth == d) {
      if (!point.Value) return {};
      std::string text = point.Text;
      for (char& c : text)
        if (c == ',') c = '.';
      return text;
    }
    // Overwritten by each shallower point, so with ascending depths it ends as the nearest one
    // above d, while below keeps the first deeper point.
    if (point.Depth < d) above = &point;
    if (point.Depth > d && below == nullptr) below = &point;
  }
  if (above == nullptr || below == nullptr || !above->Value || !below->Value) return {};
  if (*above->Value == *below->Value) return FloatToStrPoint12(*above->Value);
  return FloatToStrPoint12(Interpolate(above->Depth, *above->Value, below->Depth, *below->Value, d));
}

// The area under the value curve from the first point down to d (trapezium rule).
std::string ProfileAreaTo(const std::vector<TProfilePoint>& all, double d) {
  // Points without a value are left out here, so the area runs straight across a gap, where
  // ProfileValueAt would answer with an empty text.
  std::vector<const TProfilePoint*> points;
  for (const TProfilePoint& point : all)
    if (point.Value) points.push_back(&point);
  // No extrapolation: a depth outside the valued points has no area. At exactly the first depth
  // the loop does not run and the area is 0.
  if (points.empty() || d > points.back()->Depth || d < points.front()->Depth) return {};
  double area = 0;
  // With 10 at depth 0, 20 at depth 2, 40 at depth 4 and d = 3, the first strip gives (10 + 20) /
  // 2 * 2 = 30. The second is cut at z = 3, where the curve is 30, and gives (20 + 30) / 2 * 1 =
  // 25, so the area is 55.
  for (std::size_t i = 0; i + 1 < points.size() && points[i]->Depth < d; ++i) {
    const TProfilePoint& top = *points[i];
    const TProfilePoint& bottom = *points[i + 1];
    const double z = std::min(bottom.Depth, d);
    const double valueAtZ = Interpolate(top.Depth, *top.Value, bottom.Depth, *bottom.Value, z);
    area += (*top.Value + valueAtZ) / 2 * (z - top.Depth);
  }
  return FloatToStrPoint12(area);
}

// The object translates the whole token, decorations included, so the value is not decorated
// again; its field type is the kind of value the translation gave.
void ReadObjectTranslation(IMacroObject& object, TGClass_Record& record, TGClass_MacroParameter& reference) {
  TGClass_TableStructure* structure = record.GetTableStructure();
  if (structure == nullptr) {
    reference.ParameterState = mpast_ParameterMissing;
    return;
  }
  TVarnikFieldType kind = varnft_Text;
  // Table type 1 is the general data of the object, which is translated without a record; other
  // tables need the record and its structure.
  const bool generalData = structure->GetDescription() != nullptr && structure->GetDescription()->Tab_Type() == 1;
  const std::string value = generalData
                                ? object.MacroObject_TranslateGeneralData(reference.ParameterRelation, kind)
                                : object.MacroObject_TranslateRecordData(reference.ParameterRelation, record,
                                                                         *structure, kind);
  reference.SetRecordValueFromString(value);
  SetFieldType(reference, kind);
}

}  // namespace

// Works in two passes: names with a special form first, then whatever is still undefined as a
// table field or a translation. The result tells whether a reference was claimed, even if it was
// then marked missing. Without definitions, a descriptor callback or an object type nothing is
// touched.
bool TGClass_MacroParser::ResolveObjectParameters(const TGClass_TableStructure* ATableStructure, std::string_view AINVID,
                                                  bool ATranslate) {
  if (ObjectTypeDefinitions == nullptr || !OnGetVarnikObjectDescriptor) return false;
  const std::string objectType = OnGetVarnikObjectDescriptor(*this, AINVID);
  if (objectType.empty()) return false;
  bool found = false;
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterType != mpaty_undefined) continue;
    const std::string& name = reference->Parameter;
    // "%DP_" may stand anywhere in the name, whereas the other two forms must begin it.
    if (name.find("%DP_") != std::string::npos) {
      reference->ParameterType = mpaty_DesignProfile;
      const TGClass_FieldDefs* fields = ATableStructure != nullptr ? ATableStructure->GetFieldDefs() : nullptr;
      // The depth field belongs to the record being evaluated, not to the profile table; without
      // it there is no depth to look up, so the parameter is missing.
      reference->DepthFieldIndex = static_cast<std::int16_t>(fields != nullptr ? fields->FindDepthFieldIndex() : -1);
      if (reference->DepthFieldIndex < 0) reference->ParameterState = mpast_ParameterMissing;
    } else if (StartsTextAscii(name, "EGIS(")) {
      reference->ParameterType = mpaty_EGISFunction;
    } else if (IsTableFunctionName(name)) {
      reference->ParameterType = mpaty_TableFunction;
    } else {
      continue;
    }
    found = true;
    ShareParsingInfo(*reference);
  }
  // This pass must follow the first. With ATranslate it takes all that is left, and without it any
  // name with a dot, so a special form containing a dot would otherwise be read as table and
  // field.
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterType != mpaty_undefined) continue;
    if (ATranslate) {
      reference->ParameterType = mpaty_VarnikObjectTranslate;
    } else {
      const std::size_t dot = reference->Parameter.find('.');
      // A name without a dot stays undefined, open to another resolution step. A number such as
      // "1.5" would be split into table "1" and field "5" here, so constants have to be resolved
      // before.
      if (dot == std::string::npos) continue;
      const std::string tableName = reference->Parameter.substr(0, dot);
      reference->VarnikObjectTableName = tableName;
      reference->VarnikObjectFieldName = reference->Parameter.substr(dot + 1);
      reference->ParameterType = mpaty_VarnikObject;
      const std::int32_t registrationType = RegistrationTableType(tableName);
      const TGClass_TableStructure* structure =
          registrationType != 0 ? ObjectTypeDefinitions->FindObjectTypeDataStructure(objectType, registrationType)
                                : ObjectTypeDefinitions->FindObjectTypeDataStructure(objectType, tableName);
      std::int32_t index = -1;
      const TGClass_FieldDef* def =
          structure != nullptr && structure->GetFieldDefs() != nullptr
              ? structure->GetFieldDefs()->FindFieldDef(reference->VarnikObjectFieldName, index)
              : nullptr;
      if (def != nullptr) {
        reference->SetParameterDef(def);
        reference->ParameterIndex = static_cast<std::int16_t>(index);
        // The name from the formula gives way to the structure's own descriptor, which
        // ReadObjectValues later uses to find the table. Names such as "FILREG" were found by
        // type, not by descriptor.
        reference->VarnikObjectTableName = structure->GetStructureDescriptor();
      } else {
        reference->ParameterState = mpast_ParameterMissing;
      }
    }
    found = true;
    ShareParsingInfo(*reference);
  }
  return found;
}

// Expects references typed by ResolveObjectParameters. Values are found by AINVID in the object's
// tables; ARecord is needed for translations alone.
void TGClass_MacroParser::ReadObjectValues(IMacroObject& AObject, TGClass_Record& ARecord, std::string_view AINVID) {
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterState == mpast_ParameterMissing) continue;
    if (reference->ParameterType == mpaty_VarnikObject) {
      // Cleared first, so a table or record that is not found leaves an empty value and not the
      // one of the previous record.
      reference->SetRecordValueFromString("");
      const std::string& tableName = reference->VarnikObjectTableName;
      // General data (type 1) is asked for by field name; other tables are read by the column
      // index stored during resolution.
      if (AObject.MacroObject_FindDataStructureType(tableName) == 1) {
        reference->SetRecordValueFromString(AObject.MacroObject_GetGeneralDataContent(reference->VarnikObjectFieldName));
      } else if (const TGClass_Table* table = AObject.MacroObject_FindTable(tableName)) {
        if (const TGClass_Record* record = table->FindRecordByINVID(AINVID))
          reference->SetRecordValueFromString(record->GetValue(reference->ParameterIndex));
      }
    } else if (reference->ParameterType == mpaty_VarnikObjectTranslate) {
      ReadObjectTranslation(AObject, ARecord, *reference);
    } else {
      continue;
    }
    ShareValueInfo(*reference);
  }
}

void TGClass_MacroParser::ReadDesignProfileValues(IMacroObject& AObject, TGClass_Record& ARecord) {
  // Leaves early so that the long action and the loading of the sequences are not started for
  // formulas without a design profile.
  if (!ParameterReferences().HasParametersType(mpaty_DesignProfile)) return;
  std::string token;
  LongActionToken(true, token);
  // Ends the long action on every way out, including an exception while a profile is loaded or
  // read.
  struct TRelease {
    std::string& Token;
    ~TRelease() { LongActionToken(false, Token); }
  } release{token};
  AObject.MacroObject_CheckLoadDataSequences();
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterType != mpaty_DesignProfile || reference->ParameterState == mpast_ParameterMissing) continue;
    reference->SetRecordValueFromString("");
    const std::string& name = reference->Parameter;
    // The name has the form "%DP_FIELD:SEQUENCE": the part after the colon selects the profile,
    // and the part between the underscore and the colon its value column.
    const std::string sequence = CopyAfterChar(name, U':', false);
    const std::string valueField = CopyAfterChar(CopyBeforeChar(name, U':', true), U'_', false);
    const TGClass_Table* profile = sequence.empty() ? nullptr : AObject.MacroObject_PrepareDesignProfileTable(sequence);
    const TGClass_FieldDefs* fields = profile != nullptr ? profile->GetFieldDefs() : nullptr;
    const std::int32_t depthIndex = fields != nullptr ? fields->FindDepthFieldIndex() : -1;
    const std::int32_t valueIndex = profile != nullptr && !valueField.empty() ? profile->FindFieldIndex(valueField) : -1;
    bool depthOK = false;
    const double depth = ARecord.GetValueReal(reference->DepthFieldIndex, depthOK);
    // If the profile, one of its columns or the record's depth is absent, the value stays empty;
    // the parameter is not marked missing.
    if (depthIndex >= 0 && valueIndex >= 0 && depthOK) {
      const std::vector<TProfilePoint> points = ReadProfile(*profile, depthIndex, valueIndex);
      reference->SetRecordValueFromString(SameTextAscii(reference->Format, "AREA") ? ProfileAreaTo(points, depth)
                                                                                   : ProfileValueAt(points, depth));
    }
    ShareValueInfo(*reference);
  }
}

// Splits the text in the brackets at blanks into "name=value" settings and lets
// EvaluateEGISFunction do the work. A missing state is not skipped here, so the function is
// evaluated again on each call.
void TGClass_MacroParser::ReadEGISFunctionValues(IMacroObject& AObject, TGClass_Record& ARecord,
                                                 const TGClass_CalcFormula* AFormula) {
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterType != mpaty_EGISFunction) continue;
    reference->SetRecordValueFromString("");
    std::string content;
    GetFirstBracketContent(reference->Parameter, content, U'(', U')');
    TStringList settings;
    SplitAtChar(content, U' ', settings, true, true);
    // A formula bound to a file supplies the file and its destination field as settings, so the
    // token itself need not name them.
    if (AFormula != nullptr && AFormula->HasRequiredFileName()) {
      settings.Add("RequiredFile=" + AFormula->GetRequiredFileName());
      settings.Add("FIELDNAME=" + AFormula->Destination());
    }
    const std::string value = EvaluateEGISFunction(AObject, ARecord, settings);
    // An empty result covers failures as well as points without a value; both count as missing.
    if (value.empty())
      reference->ParameterState = mpast_ParameterMissing;
    else
      reference->SetRecordValueFromString(value);
    ShareValueInfo(*reference);
  }
}

void TGClass_MacroParser::ReadTableFunctionValues(IMacroObject& AObject, TGClass_Record& ARecord) {
  for (const auto& reference : ParameterReferences()) {
    if (reference->ParameterType != mpaty_TableFunction) continue;
    reference->SetRecordValueFromString("");
    const std::string& name = reference->Parameter;
    if (SameTextAscii(name, "%OBJECTID")) {
      SetFieldType(*reference, varnft_Int);
      reference->SetRecordValueFromString(std::to_string(AObject.MacroObject_GetObjectID()));
    } else if (SameTextAscii(name, "%PRJIDTK25")) {
      SetFieldType(*reference, varnft_Int);
      std::int32_t sheet = 0;
      // If this part of the project ID is not an integer, 9999 takes its place, so the parameter
      // still has a number.
      if (!TryParseInt32(CharSubstr(AObject.MacroObject_GetProjectID(), 2, 4), sheet)) sheet = 9999;
      reference->SetRecordValueFromString(std::to_string(sheet));
    } else if (SameTextAscii(name, "%PRJ_ID")) {
      SetFieldType(*reference, varnft_Text);
      reference->SetRecordValueFromString(AObject.MacroObject_GetProjectID());
    } else if (StartsTextAscii(name, "%MAXDEPTH:")) {
      const std::string table = CopyAfterChar(name, U':', false);
      SetFieldType(*reference, varnft_Double);
      // The table is checked first, so an unknown table is reported as missing and not as a depth.
      if (AObject.MacroObject_FindTable(table) != nullptr)
        reference->SetRecordValueFromString(FloatToStrPoint12(AObject.MacroObject_GetMaxTableDepth(table)));
      else
        reference->ParameterState = mpast_ParameterMissing;
    } else if (StartsTextAscii(name, "%CHECKTABLECOUNT:")) {
      // Settings are separated by semicolons and the tables within TABLES by commas. For
      // "TABLES=A,B;VALUETRUE=1;VALUEFALSE=0" with A empty and B holding 3 records the value is 1.
      TStringList settings;
      SplitAtChar(CopyAfterChar(name, U':', false), U';', settings, true, true);
      std::string value = settings.Values("VALUEFALSE");
      bool missing = false;
      TStringList tables;
      SplitAtChar(settings.Values("TABLES"), U',', tables, true, true);
      for (int i = 0; i < tables.Count(); ++i) {
        const TGClass_Table* table = AObject.MacroObject_FindTable(tables[i]);
        // An unknown table makes the parameter missing, but only if no table before it had
        // records: the first filled one ends the loop.
        if (table == nullptr) {
          missing = true;
          break;
        }
        if (table->RecordCount() > 0) {
          value = settings.Values("VALUETRUE");
          break;
        }
      }
      if (missing)
        reference->ParameterState = mpast_ParameterMissing;
      else
        reference->SetRecordValueFromString(value);
    } else if (StartsTextAscii(name, "%VLQ=")) {
      const std::optional<std::string> value =
          LayerQueryMacro().LayerQueryMacroValue(AObject, ARecord, CopyAfterChar(name, U'=', false));
      if (value) {
        SetFieldType(*reference, varnft_Double);
        reference->SetRecordValueFromString(*value);
      } else
        reference->ParameterState = mpast_ParameterMissing;
    } else {
      // Reached by names that passed the prefix test during resolution but lack the exact form,
      // such as "%MAXDEPTH" without a colon.
      reference->ParameterState = mpast_ParameterMissing;
    }
    ShareValueInfo(*reference);
  }
}

}  // namespace varnik
