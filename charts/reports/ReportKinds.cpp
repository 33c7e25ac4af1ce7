// The report kinds with a table of their own: list comparisons, statistics and year statistics,
// and the plausibility calculator of a report's data table.
#include "charts/reports/ReportKinds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "catalogues/units/UnitCatalogue.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/text/DateText.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/UnitTypes.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"

namespace varnik {

namespace {

// The cast also accepts classes derived from C and passes over children of other kinds. The
// pointers come in child order and stay owned by the tree, so they are good only while the
// children live.
template <class C>
std::vector<C*> ChildrenOfClass(const TG_Varnik& AOwner) {
  std::vector<C*> children;
  for (TG_Object* item : AOwner)
    if (auto* child = dynamic_cast<C*>(item)) children.push_back(child);
  return children;
}

// Get-or-create access: an existing child is returned unchanged, otherwise one is appended with
// identifier 0. Calling it can therefore change the tree, unlike FirstChildOf alone.
template <class C>
C& NeedFirstChild(TG_Varnik& AOwner) {
  if (C* child = FirstChildOf<C>(AOwner)) return *child;
  return *AppendChildOf<C>(AOwner, 0);
}

// The data type of a result field name "<descriptor>:<field>"; empty without ":".
std::string DataTypeOfField(std::string_view AFieldName) {
  // The first colon decides, so "GW:PH" gives "GW" and "GW:A:B" gives "GW" too.
  const std::size_t colon = AFieldName.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(AFieldName.substr(0, colon));
}

// The clamp keeps stored decimals within 0 to 15: -1 formats as 0 decimals and 20 as 15.
std::string Fixed(double AValue, std::int32_t ADecimals) {
  return FloatToStrFixedPoint(AValue, std::clamp(ADecimals, 0, 15));
}

}  // namespace

// ---- List comparison ----

VARNIK_CLASS_DEFINE(TGClass_ListComparisonBase, TG_PassThrough, "TGClass_ListComparisonBase")
VARNIK_CLASS_DEFINE(TGClass_ListComparisonParam, TG_PassThrough, "TGClass_ListComparisonParam")

TLcmpViewOptList TGClass_ListComparisonParam::ViewOptListParam() const {
  // Any stored number other than lcmpExceeding_only reads as lcmpAll, so an unexpected setting
  // shows more rows rather than hiding some.
  return ReadIntegerItem(*this, ViewOptListParamIdent) == lcmpExceeding_only ? lcmpExceeding_only : lcmpAll;
}

TLcmpViewOptNIL TGClass_ListComparisonParam::ViewOptNILParam() const {
  // Display is the fallback here as well: only the exact stored value lcmpNoDisplayNILParam hides
  // rows without a number.
  return ReadIntegerItem(*this, ViewOptNILParamIdent) == lcmpNoDisplayNILParam ? lcmpNoDisplayNILParam
                                                                                : lcmpDisplayNILParam;
}

// The settings live in child objects: one base child names the data type, list group and list, and
// one param child per compared field holds its view options, sensitivity and the limit that
// AssignLimits looks up.
VARNIK_CLASS_DEFINE(TGClass_ListComparison, TGClass_Report, "TGClass_ListComparison")

TGClass_ListComparisonBase* TGClass_ListComparison::GetBase() const {
  return FirstChildOf<TGClass_ListComparisonBase>(*this);
}
// Creates the base child on first use. The calculations go through GetBase instead and stop
// without a result when there is none.
TGClass_ListComparisonBase& TGClass_ListComparison::NeedBase() { return NeedFirstChild<TGClass_ListComparisonBase>(*this); }

std::vector<TGClass_ListComparisonParam*> TGClass_ListComparison::GetParams() const {
  return ChildrenOfClass<TGClass_ListComparisonParam>(*this);
}

// No check for an existing param of that name is made. Names should be unique, because
// AssignLimits gives the limit to the first param with a matching name only.
TGClass_ListComparisonParam* TGClass_ListComparison::AddParam(std::string_view AParameterName) {
  auto* param = AppendChildOf<TGClass_ListComparisonParam>(*this, 0);
  param->SetParameterName(AParameterName);
  return param;
}

namespace {

// Serves both as the size of the field table below and as the distance from the end of the result
// fields to the first computed one. Adding or removing a computed field means changing both
// together.
constexpr std::int32_t kLVFieldCount = 11;

// Appends three sample fields, prefixed with the data type, and then the computed fields, which
// must come last because CalcLVFromTable finds them by counting back from the end.
void AppendListComparisonFields(TGClass_FieldDefs& AFields, std::string_view ADataType, bool ATimeStampDate) {
  const std::string prefix = std::string(ADataType) + ":";
  AFields.AddField(prefix + "SMPNAME", "C", 40, 0);
  // The result's date column is of the same kind as the source table's, which the caller has
  // looked up.
  if (ATimeStampDate)
    AFields.AddTimeStampFieldDef(prefix + "SMPDATE", "");
  else
    AFields.AddDateFieldDef(prefix + "SMPDATE", "");
  AFields.AddField(prefix + "SMPTIME", "C", 5, 0);
  struct TField {
    const char* Name;
    const char* Type;
    std::uint8_t Length;
    std::uint8_t Decimals;
    const char* Format;
  };
  // The order is a contract: CalcLVFromTable writes by position, so entry 0 is S + 0, "%LISTVALUE"
  // is S + 3 and "%MESPARAMUNIT" is S + 10. Moving an entry would put values under the wrong name.
  static constexpr TField kFields[kLVFieldCount] = {
      {"%MESPARAMLONG", "C", 80, 0, ""},   {"%MESPARAMSHORT", "C", 80, 0, ""}, {"%LISTPARAMUNIT", "C", 80, 0, ""},
      {"%LISTVALUE", "N", 20, 4, "D"},     {"%MESVALUE", "N", 20, 4, "D"},     {"%MESPERCENT", "N", 20, 2, "8.2"},
      {"%MESFACTOR", "N", 20, 2, "6.2"},   {"%LISTVALUESENS", "N", 20, 2, ""}, {"%SENSITIVITY", "N", 20, 2, ""},
      {"%MESPARAMVALUE", "N", 20, 2, "D"}, {"%MESPARAMUNIT", "C", 80, 0, ""}};
  for (const TField& field : kFields) {
    // An empty format leaves the field's own default in place.
    TGClass_FieldDef* def = AFields.AddField(field.Name, field.Type, field.Length, field.Decimals);
    if (def != nullptr && field.Format[0] != '\0') def->SetField_FmtText(field.Format);
  }
}

// Copies limit, unit and decimals from the chosen comparison list into the params. The base child
// must exist, which the caller checks first. If the list or its fields are not found, the params
// keep whatever limits they had.
void AssignLimits(TGClass_ListComparison& LV, std::string_view ADataType) {
  const TGClass_ListComparisonBase* base = LV.GetBase();
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  const TGClass_CompList* list =
      description != nullptr ? description->COMPLIST_FindList(ADataType, base->ListGroup(), base->Listname()) : nullptr;
  const TGClass_CompListFields* fields = list != nullptr ? list->GetCompListFields() : nullptr;
  if (fields == nullptr) return;
  const std::vector<TGClass_ListComparisonParam*> params = LV.GetParams();
  for (std::int32_t i = 0; i < fields->Count(); ++i) {
    const TGClass_CompListField* field = fields->Field(i);
    if (field == nullptr) continue;
    // List fields carry the bare name while params carry "<data type>:<field>", so the prefix is
    // added before comparing.
    const std::string name = std::string(ADataType) + ":" + field->FieldName();
    for (TGClass_ListComparisonParam* param : params) {
      if (param->ParameterName() != name) continue;
      param->ListValue = field->Value();
      param->ListValueUnit = field->FieldUnitSymbol();
      param->ListDecimals = field->Decimals();
      break;
    }
  }
}

}  // namespace

// Builds one result row per source record and shown param, so 3 records with 4 params give at most
// 12 rows. Fields already in the result table stay in front, and those whose names match the
// source are filled from the record.
void CalcLVFromTable(const TGClass_MesdataInvidList& AList, const TGClass_Table& T, TGClass_ListComparison& LV,
                     TGClass_Table& ResultTable) {
  const TGClass_ListComparisonBase* base = LV.GetBase();
  if (base == nullptr) return;
  const std::string dataType = base->DataType();
  TGClass_FieldDefs& fields = *ResultTable.GetFieldDefs();
  const TGClass_FieldDef* sourceDate = T.GetFieldDefs()->FindFieldDef(dataType + ":SMPDATE");
  AppendListComparisonFields(fields, dataType,
                             sourceDate != nullptr && sourceDate->FieldTypeType() == varnft_TimeStamp);
  // Must be taken after the fields were appended. With 3 earlier fields, 3 sample fields and 11
  // computed ones the count is 17, so S is 6.
  const std::int32_t S = fields.FieldCount() - kLVFieldCount;
  AssignLimits(LV, dataType);
  const TGClass_MeasurementDescription* mesDescription = AList.MesDescription();
  const TGClass_GUnitSystem* units = GlobalUnitCatalogue();
  const std::vector<TGClass_ListComparisonParam*> params = LV.GetParams();
  for (std::int32_t row = 0; row < T.GetRecordCount(); ++row) {
    const TGClass_Record* record = T.GetRecord(row);
    if (record == nullptr) continue;
    for (TGClass_ListComparisonParam* P : params) {
      // A param whose field the source table lacks gives no rows. The same goes for an empty cell
      // below, whatever the NIL option says; that option is about texts that are no number.
      const std::int32_t column = T.GetFieldDefs()->FindFieldIndex(P->ParameterName());
      if (column < 0) continue;
      const std::string text = record->GetValue(column);
      if (text.empty()) continue;
      // Kept as the comparison has it: a text that is no number is NaN, the missing double.
      const double r = TextToFloatNaN(text);
      // From here r stays the value as measured and v becomes the value in the list's unit. Both
      // are written, v next to the limit and r next to the measured unit.
      double v = r;
      const TGClass_FieldDef* graphicParam =
          mesDescription != nullptr ? mesDescription->COMPLEX_FindGraphicParam(P->ParameterName()) : nullptr;
      // Limit and value can only be compared in one unit. When the units differ and no conversion
      // succeeds, the limit is set to -1, which means "no limit", and since it is stored in the
      // param it holds for the following rows too.
      if (graphicParam != nullptr && units != nullptr && !units->SameUnit(graphicParam->Field_Unit(), P->ListValueUnit)) {
        double converted = 0;
        if (units->IsConvertable(graphicParam->Field_Unit(), P->ListValueUnit) &&
            units->Convert(graphicParam->Field_Unit(), P->ListValueUnit, r, converted))
          v = converted;
        else
          P->ListValue = -1;
      }
      const bool hasLimit = P->ListValue != -1;
      // Sensitivity is a percentage of the limit: with a limit of 50 and a sensitivity of 80 the
      // threshold is 40, so 42 exceeds it and 40 does not. A NaN compares false and so does not
      // exceed.
      const bool exceeds = hasLimit && v > P->ListValue * P->Sensitivity() / 100.0;
      bool show = P->ViewOptListParam() == lcmpAll || exceeds;
      // Comes after the list option so that it can overrule it: a missing number is hidden even
      // when all rows are wanted.
      if (P->ViewOptNILParam() == lcmpNoDisplayNILParam && std::isnan(r)) show = false;
      if (!show) continue;
      TGClass_Record* out = ResultTable.AppendRecord();
      // Object and sample values are copied by field name first; the computed cells are then set
      // by position.
      out->AddValuesByName(*record, *T.GetFieldDefs());
      // Four decimals apply when the parameter has no description; a described one uses the
      // decimals of the list entry.
      std::int32_t d = 4;
      if (graphicParam != nullptr) {
        out->SetValue(S + 0, graphicParam->Field_Long());
        out->SetValue(S + 1, graphicParam->Field_Name());
        out->SetValue(S + 2, P->ListValueUnit);
        d = P->ListDecimals;
      } else {
        out->SetValue(S + 0, P->ParameterName());
        out->SetValue(S + 1, P->ParameterName());
      }
      if (hasLimit) out->SetValue(S + 3, Fixed(P->ListValue, d));
      // An exact zero skips the formatting and keeps the source text in the branch below, so a
      // cell reading "0.0" is not turned into "0.0000".
      if (v != 0 || std::isnan(v)) {
        // NaN writes as the missing double: an empty cell, never a text "NAN".
        out->SetValue(S + 4, std::isnan(v) ? std::string() : Fixed(v, d));
        out->SetValue(S + 9, std::isnan(r) ? std::string() : Fixed(r, d));
      } else {
        out->SetValue(S + 4, text);
        out->SetValue(S + 9, text);
      }
      out->SetValue(S + 10, graphicParam != nullptr ? graphicParam->Field_Unit() : std::string());
      // Percentage, factor and threshold all need a limit, so without one these cells stay unset.
      if (!hasLimit) continue;
      // Excludes a division by a zero limit, and also NaN, since NaN > 0 is false. For v = 42 and
      // a limit of 50 this writes 84.00 percent and a factor of 0.84.
      if (v > 0 && P->ListValue != 0) {
        out->SetValue(S + 5, Fixed(v * 100 / P->ListValue, 2));
        out->SetValue(S + 6, Fixed(v / P->ListValue, 2));
      }
      // The threshold that the exceeding test used, 40.00 for a limit of 50 at 80 percent,
      // followed by the percentage itself.
      out->SetValue(S + 7, Fixed(P->ListValue * P->Sensitivity() / 100.0, 2));
      out->SetValue(S + 8, Fixed(P->Sensitivity(), 0));
    }
  }
}

// Gathers the measurements into a temporary table and hands it to CalcLVFromTable. Without
// measurement ids, a complete base or at least one param it returns early, leaving the result
// table without fields or rows.
void CalcLV(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject, std::uint8_t INVIDType,
            const TStringList& INVIDList, const TStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
            std::string_view TableSelectionString, TGClass_ListComparison& LV, TGClass_Table& ResultTable) {
  const TGClass_ListComparisonBase* base = LV.GetBase();
  if (INVIDList.Empty() || base == nullptr || base->ListGroup().empty() || base->Listname().empty() ||
      LV.GetParams().empty())
    return;
  // A root table owned by this function; the result rows take their values from it before it goes
  // away.
  const auto T = TG_Varnik::CreateRoot<TGClass_Table>();
  MakeSummaryTable(AList, VarnikObject, INVIDType, INVIDList, DATTYPESList, PreSelection, TableSelectionString,
                   {tsvo_DoInterpret, tsvo_MakeLayerSelection}, *T, "", "", true);
  if (T->GetRecordCount() == 0) return;
  // The object's fields have to be in place before the comparison fields, because CalcLVFromTable
  // expects its own fields at the end. They are filled by name from the source record.
  if (VarnikObject != nullptr) AList.AppendObjectStructures(VarnikObject, INVIDType, ResultTable);
  CalcLVFromTable(AList, *T, LV, ResultTable);
}

// ---- Statistics ----

const char* const kReportStatisticFields[24] = {
    "%MESPARAMLONG",      "%MESPARAMSHORT",    "%MESPARAMUNIT",        "%MESPARAMCOUNT",
    "%MESPARAMMID",       "%MESPARAMMAX",      "%MESPARAMMIN",         "%MESPARAMYEAR",
    "%MESPARAMMONTH",     "%MESPARAMCOUNTNN",  "%MESPARAMCOUNTNB",     "%MESPARAMCOUNTUN",
    "%MESPARAMMEDIAN",    "%MESPARAMSTDDEV",   "%MESPARAMVARIANCE",    "%MESPARAMSUM",
    "%MESPARAMFIRST",     "%MESPARAMFIRSTDATE", "%MESPARAMLAST",       "%MESPARAMLASTDATE",
    "%MESPARAMMINIMUMDATE", "%MESPARAMMAXIMUMDATE", "%MESPARAMCOUNTALL", "%MESPARAMWEIGHTEDAVERAGE"};

// One evaluated field of a statistic. Besides its stored settings it carries run-time data: field
// positions and formatting from PrepareStatParams, and the values and counters collected by
// AddMESVal.
VARNIK_CLASS_DEFINE(TGClass_ReportStatParam, TG_PassThrough, "TGClass_ReportStatParam")

void TGClass_ReportStatParam::ClearRunTimeValues() {
  // Resets only what AddMESVal collects. Field positions, unit and decimals stay until
  // PrepareStatParams sets them again.
  Valid.clear();
  CountNN = CountNB = CountUN = CountAll = 0;
  MinDate = MaxDate = 0;
}

// Sorts one cell into exactly one of four places: the valid values, CountNN, CountNB or CountUN.
// CountAll therefore equals the number of valid values plus the three counters.
void TGClass_ReportStatParam::AddMESVal(std::string_view AText, double ADate) {
  ++CountAll;
  // Zero stands for "no date yet", so the first call sets the minimum whatever its date. Rejected
  // values count towards the date range as well, since this runs before the check.
  if (MinDate == 0 || ADate < MinDate) MinDate = ADate;
  if (ADate > MaxDate) MaxDate = ADate;
  bool ok = false;
  // For an empty text ok stays false, so the cell ends up in CountUN and is not taken as a
  // measured zero.
  double value = AText.empty() ? 0 : TextToFloatNaNOk(AText, ok);
  // Uses NegativeAllowed from PrepareStatParams, which must have run before. Where negatives are
  // allowed, -99 is an ordinary value here and does not reach the code counters.
  bool valid = ok && !std::isnan(value) && (value >= 0 || NegativeAllowed);
  // Rounding lets a code match despite decimals: -98.8 counts as -99.
  const double rounded = ok ? std::round(value) : 0;
  const bool code = rounded == -66 || rounded == -77 || rounded == -88 || rounded == -99;
  // With the factor option a negative number that is no code is replaced by its absolute value
  // times the factor: -0.05 with a factor of 0.5 is stored as 0.025. The original text is kept
  // beside it.
  if (!valid && ok && FactorOption() && value != 0 && !code) {
    value = Factor() * std::fabs(value);
    valid = true;
  }
  if (valid) {
    Valid.push_back({value, ADate, std::string(AText)});
    return;
  }
  // Whatever is left that is neither -99 nor -88 goes to CountUN: empty cells, texts that are no
  // number, -66, -77 and negatives not replaced by the factor.
  if (ok && rounded == -99)
    ++CountNN;
  else if (ok && rounded == -88)
    ++CountNB;
  else
    ++CountUN;
}

VARNIK_CLASS_DEFINE(TGClass_ReportStatParams, TG_PassThrough, "TGClass_ReportStatParams")

std::vector<TGClass_ReportStatParam*> TGClass_ReportStatParams::Params() const {
  return ChildrenOfClass<TGClass_ReportStatParam>(*this);
}

// Appends without looking for the same name; two params with one name are evaluated separately and
// each gets its own result rows.
TGClass_ReportStatParam* TGClass_ReportStatParams::AddParam(std::string_view AParameterName) {
  auto* param = AppendChildOf<TGClass_ReportStatParam>(*this, 0);
  param->SetParameterName(AParameterName);
  return param;
}

// Runs in steps that build on each other: PrepareStatisticFields lays out the result table,
// PrepareStatParams ties the params to the source fields, AppendValuesFromTable collects the
// values and WriteResults writes the rows. ClearParameterRunTimeValues has to come before
// collecting, or values of an earlier run are counted again.
VARNIK_CLASS_DEFINE(TGClass_ReportStat, TGClass_Report, "TGClass_ReportStat")

TGClass_ReportStatParams* TGClass_ReportStat::GetParamsObject() const {
  return FirstChildOf<TGClass_ReportStatParams>(*this);
}
TGClass_ReportStatParams& TGClass_ReportStat::NeedParams() { return NeedFirstChild<TGClass_ReportStatParams>(*this); }

// Without a params child the list is empty, so the loops over it simply do nothing.
std::vector<TGClass_ReportStatParam*> TGClass_ReportStat::GetParams() const {
  const TGClass_ReportStatParams* params = GetParamsObject();
  return params != nullptr ? params->Params() : std::vector<TGClass_ReportStatParam*>{};
}

// A stored number that is neither year nor month reads as rsp_All, which puts all values into one
// period.
TReportStatPeriod TGClass_ReportStat::Period() const {
  const std::int32_t period = ReadIntegerItem(*this, PeriodIdent);
  return period == rsp_Year || period == rsp_Month ? static_cast<TReportStatPeriod>(period) : rsp_All;
}

std::int32_t TGClass_ReportStat::GetParamCount() const { return static_cast<std::int32_t>(GetParams().size()); }

// Each type appears once, in the order of first use. Params without a colon in their name have no
// type and add nothing.
std::vector<std::string> TGClass_ReportStat::UsedDataTypes() const {
  std::vector<std::string> types;
  for (const TGClass_ReportStatParam* param : GetParams()) {
    std::string type = DataTypeOfField(param->ParameterName());
    if (!type.empty() && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(std::move(type));
  }
  return types;
}

// Date and time fields per data type come first, then the statistic fields as one block. The
// returned start of that block is what WriteResults needs as AStatStart.
std::int32_t TGClass_ReportStat::PrepareStatisticFields(TGClass_Table& AResultTable) {
  TGClass_FieldDefs& fields = *AResultTable.GetFieldDefs();
  for (const std::string& type : UsedDataTypes()) {
    fields.AddField(type + ":SMPDATE", "D", 10, 0);
    fields.AddField(type + ":SMPTIME", "C", 5, 0);
  }
  const std::int32_t start = fields.FieldCount();
  AppendCalculatedFields(fields);
  return start;
}

// All are text fields, numbers included, because a cell may also hold the "(>lim)" mark. They
// follow the order of kReportStatisticFields, on which WriteParamRow relies.
void TGClass_ReportStat::AppendCalculatedFields(TGClass_FieldDefs& AFieldDefs) {
  for (const char* name : kReportStatisticFields) AFieldDefs.AddField(name, "C", 80, 0);
}

void TGClass_ReportStat::ClearParameterRunTimeValues() {
  for (TGClass_ReportStatParam* param : GetParams()) param->ClearRunTimeValues();
}

// Must see the field definitions of the same table that AppendValuesFromTable reads later, as it
// stores plain column positions. A param whose field is not found keeps -1 and is left out of both
// collecting and writing.
void TGClass_ReportStat::PrepareStatParams(const TGClass_FieldDefs& AFieldDefs) {
  for (TGClass_ReportStatParam* param : GetParams()) {
    const std::string name = param->ParameterName();
    const std::string type = DataTypeOfField(name);
    param->ValueField = AFieldDefs.FindFieldIndex(name);
    // A master-data table names its fields without the descriptor.
    if (param->ValueField < 0 && !type.empty()) param->ValueField = AFieldDefs.FindFieldIndex(name.substr(type.size() + 1));
    // Sample date and time are looked up under the param's own data type, so "GW:PH" is dated by
    // "GW:SMPDATE". Without a type, or without such a field, the position is -1 and the current
    // day is used.
    param->DateField = type.empty() ? -1 : AFieldDefs.FindFieldIndex(type + ":SMPDATE");
    param->TimeField = type.empty() ? -1 : AFieldDefs.FindFieldIndex(type + ":SMPTIME");
    const TGClass_FieldDef* field = param->ValueField >= 0 ? AFieldDefs.FieldDef(param->ValueField) : nullptr;
    param->NegativeAllowed = field != nullptr && field->MesParamNegativeAllowed();
    // Two decimals are the default when the field is unknown or does not state its decimals.
    param->Decimals = field != nullptr && field->Field_Dec_Used() ? field->Field_Dec() : 2;
    param->LongName = field != nullptr ? field->Field_Long() : name;
    param->Unit = field != nullptr ? field->Field_Unit() : std::string();
  }
}

void TGClass_ReportStat::AppendValuesFromTable(const TGClass_Table& ATable) {
  // Whole days only, so undated values collected in one call share one date and fall into one
  // period.
  const double today = std::floor(LocalNowDateTime());
  for (std::int32_t row = 0; row < ATable.GetRecordCount(); ++row) {
    const TGClass_Record* record = ATable.GetRecord(row);
    if (record == nullptr) continue;
    for (TGClass_ReportStatParam* param : GetParams()) {
      if (param->ValueField < 0) continue;
      double date = today;
      if (param->DateField >= 0 && !record->GetValueEmpty(param->DateField)) {
        date = record->GetValueDate(param->DateField);
        // The time is a fraction of a day and is added to the date, so samples of one day keep
        // their order for the first, last and weighted values.
        if (param->TimeField >= 0) date += record->GetValueTime(param->TimeField);
      }
      param->AddMESVal(record->GetValue(param->ValueField), date);
    }
  }
}

namespace {

// Marks standard deviation and variance when there are fewer than two values to compute them from.
constexpr const char* kNotComputable = "(>lim)";

// The median by selection: the middle value, or the mean of the two middle values.
double Median(std::vector<double> AValues) {
  // Needs at least one value. Works on its own copy, since the selection reorders it. For 7, 1, 5,
  // 3 the upper middle is 5, the largest value before it is 3, and the median is 4.
  const std::size_t n = AValues.size();
  const auto middle = AValues.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(AValues.begin(), middle, AValues.end());
  if (n % 2 == 1) return *middle;
  const double upper = *middle;
  const double lower = *std::max_element(AValues.begin(), middle);
  return (lower + upper) / 2;
}

// The time-weighted mean (trapezoids between consecutive dates); the plain mean when the
// values share one date.
double WeightedAverage(std::vector<TReportStatValue> AValues, double AMean) {
  // The trapezoids need rising dates, and the values arrive in table order. Equal dates keep that
  // order and add no area, as their distance is zero.
  std::stable_sort(AValues.begin(), AValues.end(),
                   [](const TReportStatValue& a, const TReportStatValue& b) { return a.Date < b.Date; });
  // Needs at least one value, because it reads the first and last before the size is checked;
  // WriteParamRow returns earlier for an empty list. Values 2, 4, 6 on days 0, 1, 3 give 3 * 1 + 5
  // * 2 = 13 over 3 days, about 4.33, where the plain mean is 4.
  const double span = AValues.back().Date - AValues.front().Date;
  if (AValues.size() < 2 || span <= 0) return AMean;
  double area = 0;
  for (std::size_t i = 1; i < AValues.size(); ++i)
    area += (AValues[i - 1].Value + AValues[i].Value) / 2 * (AValues[i].Date - AValues[i - 1].Date);
  return area / span;
}

// Key of the period map. Comparing the year before the month makes the map, and so the result
// rows, run in time order.
struct TPeriodKey {
  int Year = 0;
  int Month = 0;
  bool operator<(const TPeriodKey& o) const { return Year != o.Year ? Year < o.Year : Month < o.Month; }
};

// Year periods leave the month at 0, so all months of a year share one key. A date that cannot be
// decoded falls into the key 0/0, as does every value under rsp_All.
TPeriodKey PeriodOf(double ADate, TReportStatPeriod APeriod) {
  if (APeriod == rsp_All) return {};
  TDateTimeParts parts;
  if (!TryDecodeDateTime(ADate, parts)) return {};
  return {parts.Year, APeriod == rsp_Month ? parts.Month : 0};
}

// Fills the statistic cells of one row. A is the position of the first statistic field, and each
// offset is the index of the name in kReportStatisticFields, so the two must change together.
void WriteParamRow(TGClass_Record& ARow, std::int32_t A, const TGClass_ReportStatParam& AParam,
                   const std::vector<TReportStatValue>& AValues, const TGClass_ReportStatParam& ACounts,
                   const TPeriodKey& AKey, TReportStatPeriod APeriod) {
  const std::int32_t d = AParam.Decimals;
  ARow.SetValue(A + 0, AParam.LongName);
  ARow.SetValue(A + 1, AParam.ParameterName());
  ARow.SetValue(A + 2, AParam.Unit);
  ARow.SetValue(A + 3, std::to_string(AValues.size()));
  if (APeriod != rsp_All) ARow.SetValue(A + 7, std::to_string(AKey.Year));
  if (APeriod == rsp_Month) ARow.SetValue(A + 8, std::to_string(AKey.Month));
  ARow.SetValue(A + 9, std::to_string(ACounts.CountNN));
  ARow.SetValue(A + 10, std::to_string(ACounts.CountNB));
  ARow.SetValue(A + 11, std::to_string(ACounts.CountUN));
  ARow.SetValue(A + 22, std::to_string(ACounts.CountAll));
  const std::size_t n = AValues.size();
  // Without values there is no minimum, mean or median to index or divide for, so only names,
  // counts and the two marks are written.
  if (n == 0) {
    ARow.SetValue(A + 13, kNotComputable);
    ARow.SetValue(A + 14, kNotComputable);
    return;
  }
  double sum = 0;
  std::size_t minIndex = 0, maxIndex = 0, firstIndex = 0, lastIndex = 0;
  std::vector<double> values;
  values.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TReportStatValue& v = AValues[i];
    sum += v.Value;
    values.push_back(v.Value);
    // The strict comparisons keep the first of equal values, so the date shown for a minimum or
    // maximum is that of its first occurrence in the list. For the last value, >= lets the later
    // entry win among equal dates.
    if (v.Value < AValues[minIndex].Value) minIndex = i;
    if (v.Value > AValues[maxIndex].Value) maxIndex = i;
    if (v.Date < AValues[firstIndex].Date) firstIndex = i;
    if (v.Date >= AValues[lastIndex].Date) lastIndex = i;
  }
  const double mean = sum / static_cast<double>(n);
  ARow.SetValue(A + 4, Fixed(mean, d));
  ARow.SetValue(A + 5, Fixed(AValues[maxIndex].Value, d));
  ARow.SetValue(A + 6, Fixed(AValues[minIndex].Value, d));
  // The number list is given away here and must not be read afterwards; everything below works on
  // AValues.
  ARow.SetValue(A + 12, Fixed(Median(std::move(values)), d));
  if (n >= 2) {
    double squares = 0;
    for (const TReportStatValue& v : AValues) squares += (v.Value - mean) * (v.Value - mean);
    // Divides by n - 1, which is why two values are needed. For 2, 4, 6 the mean is 4, the squares
    // add up to 8, the variance is 4 and the standard deviation 2.
    const double variance = squares / static_cast<double>(n - 1);
    ARow.SetValue(A + 13, Fixed(std::sqrt(variance), d));
    ARow.SetValue(A + 14, Fixed(variance, d));
  } else {
    ARow.SetValue(A + 13, kNotComputable);
    ARow.SetValue(A + 14, kNotComputable);
  }
  ARow.SetValue(A + 15, Fixed(sum, d));
  ARow.SetValue(A + 16, Fixed(AValues[firstIndex].Value, d));
  // The floor removes the time of day, so the cell shows the date alone.
  ARow.SetValue(A + 17, DateToDottedText(std::floor(AValues[firstIndex].Date)));
  ARow.SetValue(A + 18, Fixed(AValues[lastIndex].Value, d));
  ARow.SetValue(A + 19, DateToDottedText(std::floor(AValues[lastIndex].Date)));
  ARow.SetValue(A + 20, DateToDottedText(std::floor(AValues[minIndex].Date)));
  ARow.SetValue(A + 21, DateToDottedText(std::floor(AValues[maxIndex].Date)));
  ARow.SetValue(A + 23, Fixed(WeightedAverage(AValues, mean), d));
}

}  // namespace

// Writes one row per param and period from the values collected before. The source table only
// serves to name the fields of AStammDS, whose matching values are copied into each row; a null
// record leaves them out.
void TGClass_ReportStat::WriteResults(TGClass_Table& AResultTable, const TGClass_Table& ASourceTable,
                                      const TGClass_Record* AStammDS, std::int32_t AStatStart) {
  const TReportStatPeriod period = Period();
  const TGClass_FieldDefs& resultFields = *AResultTable.GetFieldDefs();
  for (const TGClass_ReportStatParam* param : GetParams()) {
    if (param->ValueField < 0) continue;
    // The values and their invalid counts by period; with all values one period.
    std::map<TPeriodKey, std::vector<TReportStatValue>> periods;
    for (const TReportStatValue& value : param->Valid) periods[PeriodOf(value.Date, period)].push_back(value);
    // Indexing creates an empty period, so a param without a valid value still gets a row with its
    // counts.
    if (periods.empty()) periods[{}];
    const std::string type = DataTypeOfField(param->ParameterName());
    const std::int32_t dateField = type.empty() ? -1 : resultFields.FindFieldIndex(type + ":SMPDATE");
    const std::int32_t timeField = type.empty() ? -1 : resultFields.FindFieldIndex(type + ":SMPTIME");
    for (const auto& [key, values] : periods) {
      TGClass_Record* row = AResultTable.AppendRecord();
      if (AStammDS != nullptr) row->AddValuesByName(*AStammDS, *ASourceTable.GetFieldDefs());
      // The date fields show the period's last value date.
      if (!values.empty() && dateField >= 0) {
        const double last = std::max_element(values.begin(), values.end(), [](const auto& a, const auto& b) {
                              return a.Date < b.Date;
                            })->Date;
        row->SetValue(dateField, DateToDottedText(std::floor(last)));
        if (timeField >= 0) row->SetValue(timeField, TimeToTextHM(last - std::floor(last)));
      }
      WriteParamRow(*row, AStatStart, *param, values, *param, key, period);
    }
  }
}

// Inherits the params and the collecting of values from the plain statistic and adds the month in
// which its year begins.
VARNIK_CLASS_DEFINE(TGClass_ReportYearStat, TGClass_ReportStat, "TGClass_ReportYearStat")

std::int32_t TGClass_ReportYearStat::StartMonth() const {
  // A missing or out-of-range month reads as 1, January, so the month arithmetic below can rely on
  // 1 to 12.
  const std::int32_t month = ReadIntegerItem(*this, StartMonthIdent, 1);
  return month >= 1 && month <= 12 ? month : 1;
}

void PrepareYearStatisticTable(const TGClass_ReportYearStat& AYearStat, TGClass_Table& AResultTable) {
  TGClass_FieldDefs& fields = *AResultTable.GetFieldDefs();
  fields.AddField("YEAR", "C", 20, 0);
  for (int i = 0; i < 12; ++i) {
    // Columns run from the start month and wrap after December: with start month 10, i = 0 gives
    // 10, i = 2 gives 12 and i = 3 gives 1. The name carries the calendar month, not the position.
    const int month = (AYearStat.StartMonth() - 1 + i) % 12 + 1;
    fields.AddField("MONTH" + std::to_string(month), "C", 20, 0);
  }
  for (const char* name : {"HALFYEAR1", "HALFYEAR2", "YEARMEAN", "MINIMUM", "MINIMUMDATE", "MAXIMUM",
                           "MAXIMUMDATE", "MEDIAN"})
    fields.AddField(name, "C", 20, 0);
}

// ---- Plausibility calculator ----

VARNIK_CLASS_DEFINE(TGClass_PlausiCalculator, TG_PassThrough, "TGClass_PlausiCalculator")

TGClass_Plausibilities* TGClass_PlausiCalculator::Plausibilities() const {
  return ChildAt<TGClass_Plausibilities>(*this, PlausibilitiesIdent);
}

TGClass_Plausibilities* TGClass_PlausiCalculator::NeedPlausibilities() {
  // Appends only when nothing is stored under the identifier, so a second object is not placed
  // beside an existing one.
  if (GetObject(PlausibilitiesIdent) != nullptr) return Plausibilities();
  return AppendChildOf<TGClass_Plausibilities>(*this, PlausibilitiesIdent);
}

TPlausiPresentation TGClass_PlausiCalculator::PlausiPresentation() const {
  // The range check guards the cast; a missing or unknown setting shows the implausible rows.
  const std::int32_t value = ReadIntegerItem(*this, PlausiPresentationIdent, pp_ShowImplausible);
  return value >= pp_ShowAll && value <= pp_ShowImplausible ? static_cast<TPlausiPresentation>(value)
                                                            : pp_ShowImplausible;
}

std::string TGClass_PlausiCalculator::GetUserClassName() const { return GetResourceText(kMsgPlausibilityReport); }

namespace {

// A null owner gives an empty list. The position in this list becomes the number in the "%P"
// column names, so code that builds those names has to go through it.
std::vector<TGClass_Plausibility*> RulesOf(const TGClass_Plausibilities* APlausibilities) {
  std::vector<TGClass_Plausibility*> rules;
  for (std::int32_t i = 0; APlausibilities != nullptr && i < APlausibilities->PlausibilityCount(); ++i)
    if (TGClass_Plausibility* rule = APlausibilities->Plausibility(i)) rules.push_back(rule);
  return rules;
}

// Cuts at the first bracket, "GW:PH(-1)" to "GW:PH". A name without a bracket comes back whole.
std::string BaseFieldOf(std::string_view AVariable) { return std::string(AVariable.substr(0, AVariable.find('('))); }

// The row offset of a variable "FIELD(offset)" for row i of n; nullopt without an offset text.
std::optional<std::int64_t> VariableOffset(std::string_view AVariable, std::int64_t i, std::int64_t n) {
  const std::size_t open = AVariable.rfind('(');
  const std::size_t close = AVariable.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return std::nullopt;
  const std::string_view text = AVariable.substr(open + 1, close - open - 1);
  if (text.empty()) return std::nullopt;
  // The tilde reaches for the end of the table: in row 2 of 10 the offset is 7, which leads to the
  // last row, 9. "-~" gives -2 there and leads to row 0.
  if (text == "~" || text == "+~") return n - i - 1;
  if (text == "-~") return -i;
  std::int64_t offset = 0;
  // from_chars accepts a minus but no plus, so a leading plus is removed first.
  const std::string_view digits = !text.empty() && text[0] == '+' ? text.substr(1) : text;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
  // The whole text must be a number within range; otherwise the offset is 0 and the variable takes
  // the value of its own row.
  return error == std::errc() && end == digits.data() + digits.size() ? offset : 0;
}

// True when the row is plausible; an implausible row gets the rule's message in its column.
bool CheckRow(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARow,
              const TGClass_Plausibility& ARule, std::string_view ATranslatedFormula) {
  bool missing = false;
  const bool holds =
      EvaluateSelectionOnRecord(ATranslatedFormula, &ARow, ATable.GetFieldDefs(), true, missing, U'%', U'_');
  // The evaluation marks an empty operand of a plain comparison only as false: a named field
  // that is missing or empty counts here as the rule's "not comparable".
  if (!missing) {
    // Looks up the names used in the translated formula; one that is unknown or empty in this row
    // is enough to make the rule not comparable.
    TStringList named;
    AddMacroNames(ATranslatedFormula, named, true);
    for (const std::string& name : named) {
      const std::int32_t field = ATable.GetFieldDefs()->FindFieldIndex(name);
      if (field < 0 || ARow.GetValueEmpty(field)) missing = true;
    }
  }
  // A rule in pm_Plausible mode describes good rows, so a row fails when the formula does not
  // hold, unless an operand is missing. In the other mode the formula describes bad rows, so a row
  // fails when it holds.
  const bool implausible = ARule.PlausiMode() == pm_Plausible ? !holds && !missing : holds;
  if (!implausible) return true;
  // Two passes build the message: the first fills in the data of the object, the second takes that
  // result and fills in the fields of this row.
  const std::string general = AObject.TRANSLATE_GeneralData(ARule.MessageMacro(), 0, GlobalDefaultUnitSystem, {});
  const std::string message =
      AObject.TRANSLATE_RecordData(general, 0, GlobalDefaultUnitSystem, &ARow, ATable.GetTableStructure(), {});
  if (ARule.DestFieldIndex >= 0) ARow.SetValue(ARule.DestFieldIndex, message);
  return false;
}

// The options are part of the evaluation: values are inserted without reformatting and strings in
// apostrophes, as the result is parsed again as a condition rather than shown.
std::string TranslatedFormula(TGClass_VarnikObject& AObject, const TGClass_Plausibility& ARule) {
  TSVO_TransOpts options;
  options.Include(to_WithOutReformat).Include(to_StringInApostroph);
  return AObject.TRANSLATE_GeneralData(ARule.Formula(), 0, GlobalDefaultUnitSystem, options);
}

}  // namespace

// Extends the table so that rules can refer to other rows: a variable such as "GW:PH(-1)" becomes
// a real column holding the previous row's value. Also adds a message column per rule, so it must
// run before CheckRow.
void TGClass_PlausiCalculator::PrepareColumns(TGClass_Table& ADataTable) {
  TStringList variables;
  if (TGClass_Plausibilities* plausibilities = Plausibilities()) plausibilities->CalcAllMacroVariables(variables);
  // The set drops duplicates and sorts the names, so each variable gets one column and the order
  // does not depend on that of the rules.
  std::set<std::string> sorted(variables.begin(), variables.end());
  AllMacroVariables.assign(sorted.begin(), sorted.end());
  TGClass_FieldDefs& fields = *ADataTable.GetFieldDefs();
  for (const std::string& variable : AllMacroVariables) {
    if (fields.FindFieldIndex(variable) >= 0) continue;
    const TGClass_FieldDef* base = fields.FindFieldDef(BaseFieldOf(variable));
    if (base == nullptr) continue;
    // A copy of the base definition keeps the field's type and format; only the name changes. It
    // goes to the end, so the positions of existing fields do not move.
    TGClass_FieldDef* copy = fields.InsertFieldDefCopy(fields.FieldCount(), *base);
    if (copy != nullptr) copy->SetField_Name(variable);
  }
  const std::vector<TGClass_Plausibility*> rules = RulesOf(Plausibilities());
  for (std::size_t k = 0; k < rules.size(); ++k) {
    fields.AddField("%P" + std::to_string(k) + "_" + rules[k]->Name(), "C", 254, 0);
    // Relies on the new field being the last one. CheckRow writes the rule's message to this
    // position.
    rules[k]->DestFieldIndex = fields.FieldCount() - 1;
  }
  // Each variable's column holds, in each row, its field's value in the row at its offset.
  const std::int64_t n = ADataTable.GetRecordCount();
  // Filling starts only after all columns exist. Variables without an offset are left alone, as
  // they name an ordinary field.
  for (std::int64_t i = 0; i < n && !AllMacroVariables.empty(); ++i) {
    TGClass_Record* row = ADataTable.GetRecord(static_cast<std::int32_t>(i));
    for (const std::string& variable : AllMacroVariables) {
      const std::optional<std::int64_t> offset = VariableOffset(variable, i, n);
      if (!offset) continue;
      const std::int64_t j = i + *offset;
      const std::int32_t source = fields.FindFieldIndex(BaseFieldOf(variable));
      const std::int32_t target = fields.FindFieldIndex(variable);
      // Offsets leading outside the table leave the cell unset: "(-1)" in row 0 gives j = -1. A
      // rule using that cell then finds an empty operand.
      if (j < 0 || j >= n || source < 0 || target < 0 || row == nullptr) continue;
      row->SetValue(target, ADataTable.GetRecord(static_cast<std::int32_t>(j))->GetValue(source));
    }
  }
}

// Checks each rule on each row and then removes the rows the presentation does not want. Removal
// waits until all rules are done, because a row counts as implausible if any rule fails.
void TGClass_PlausiCalculator::CalculatePlausis(TGClass_VarnikObject& VarnikObject, TGClass_Table& ADataTable) {
  PrepareColumns(ADataTable);
  const std::vector<TGClass_Plausibility*> rules = RulesOf(Plausibilities());
  for (TGClass_Plausibility* rule : rules) {
    // The formula depends on the object and the rule but not on the row, so one translation serves
    // the whole table.
    const std::string formula = TranslatedFormula(VarnikObject, *rule);
    for (std::int32_t i = 0; i < ADataTable.GetRecordCount(); ++i)
      if (TGClass_Record* row = ADataTable.GetRecord(i)) CheckRow(VarnikObject, ADataTable, *row, *rule, formula);
  }
  const TPlausiPresentation presentation = PlausiPresentation();
  if (presentation == pp_ShowAll) return;
  // Runs backwards, since deleting a row moves up those behind it, which have already been judged.
  for (std::int32_t i = ADataTable.GetRecordCount() - 1; i >= 0; --i) {
    const TGClass_Record* row = ADataTable.GetRecord(i);
    // The verdict is read from the message columns that CheckRow filled; text in one of them marks
    // the row.
    const bool implausible = std::any_of(rules.begin(), rules.end(), [&](const TGClass_Plausibility* rule) {
      return rule->DestFieldIndex >= 0 && !row->GetValue(rule->DestFieldIndex).empty();
    });
    // One test covers both filters: pp_ShowPlausible deletes rows where implausible is true,
    // pp_ShowImplausible those where it is false.
    if (implausible == (presentation == pp_ShowPlausible)) ADataTable.DeleteRecord(i);
  }
}

// Checks a single record and deletes nothing. The record must use the field layout of ADataTable,
// since messages are written and read by that table's field positions.
bool TGClass_PlausiCalculator::CalculatePlausisOnSingleDS(TGClass_VarnikObject& AVarnikObject,
                                                          TGClass_Table& ADataTable, TGClass_Record& ADS,
                                                          TPlausiMessages& AList) {
  AList.clear();
  PrepareColumns(ADataTable);
  bool plausible = true;
  for (TGClass_Plausibility* rule : RulesOf(Plausibilities())) {
    // The verdict is also kept in the rule itself and overwritten by the next check.
    rule->IsPlausible = CheckRow(AVarnikObject, ADataTable, ADS, *rule, TranslatedFormula(AVarnikObject, *rule));
    if (rule->IsPlausible) continue;
    plausible = false;
    // CheckRow has just put the message into the record, so it is read back from there. The list
    // only refers to the rule, which still belongs to the calculator's tree.
    AList.emplace_back(ADS.GetValue(rule->DestFieldIndex), rule);
  }
  return plausible;
}

// Offers the rule columns for selection under one parent node.
void TGClass_PlausiCalculator::BuildPlausiCalculatorParameters(TGClass_VarnikTree& Tree) {
  TGClass_VarnikTreeNode* top = Tree.AddNameDescriptorNode(nullptr, kMsgPlausibilities, "CALCPARS", 285, nullptr);
  const std::vector<TGClass_Plausibility*> rules = RulesOf(Plausibilities());
  // Number and name must be put together exactly as in PrepareColumns, or the node would point to
  // a column that does not exist.
  for (std::size_t k = 0; k < rules.size(); ++k)
    Tree.AddNameDescriptorNode(top, rules[k]->Name(), "%P" + std::to_string(k) + "_" + rules[k]->Name(), 284,
                               nullptr);
}

// Ties the class ids to the classes defined above, covering the child objects such as params and
// bases as well as the reports themselves.
void ProvideReportKindClasses() {
  ProvideVarnikClass(kListComparisonClassID, TGClass_ListComparison::StaticVarnikClass());
  ProvideVarnikClass(kListComparisonParamClassID, TGClass_ListComparisonParam::StaticVarnikClass());
  ProvideVarnikClass(kListComparisonBaseClassID, TGClass_ListComparisonBase::StaticVarnikClass());
  ProvideVarnikClass(kReportStatClassID, TGClass_ReportStat::StaticVarnikClass());
  ProvideVarnikClass(kReportStatParamsClassID, TGClass_ReportStatParams::StaticVarnikClass());
  ProvideVarnikClass(kReportStatParamClassID, TGClass_ReportStatParam::StaticVarnikClass());
  ProvideVarnikClass(kReportYearStatClassID, TGClass_ReportYearStat::StaticVarnikClass());
  ProvideVarnikClass(kPlausiCalculatorClassID, TGClass_PlausiCalculator::StaticVarnikClass());
}

}  // namespace varnik
