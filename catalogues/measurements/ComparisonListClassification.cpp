// The classification of a measurement record by the first comparison list whose limits it keeps,
// and the exceedances of a record's fields against one list.
#include <cmath>
#include <cstdint>

#include "catalogues/measurements/ComparisonLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Two paths compare a record's values with limits. Classification walks the positive values and
// raises one severity level through the group's ordered lists, while the exceedance path tests
// named fields against one given list and adds a table row for each hit. Both have
// TGClass_CompListGroup convert the value into the limit's unit first, and both treat a value
// equal to its limit as kept. A unit that does not convert ends classification with this text,
// whereas the exceedance path just skips the field.
constexpr std::string_view kUnitError = "Unit Error";

// Halves are judged with a relative tolerance: the difference of two read values loses digits
// (8.0004 - 8 is no exact 0.0004), and a half must stay a half.
double RoundedHalfEven(double AValue, int ADecimals) { return DecimalRound(AValue, ADecimals, 1e-9, 1); }

}  // namespace

std::string LISTCOMPARE_ClassificateRecord(const TGClass_FieldDefs& AFieldDefs,
                                           const TGClass_CompListGroup& ACompListGroup,
                                           const TGClass_Record& ARecord) {
  const TGClass_CompLists& lists = *ACompListGroup.GetCompLists();
  // An empty group gives -1, so the loop never starts and the result is the empty string.
  const std::int32_t lastList = lists.Count() - 1;
  std::int32_t level = -1;  // the most severe list exceeded so far
  bool valueMetAList = false;
  TRecordValueEnumerator values = ARecord.GetEnumerator();
  // Once the last list is exceeded no later value can change the class, so the walk stops; a unit
  // that would not convert further on then goes unreported.
  while (values.MoveNext() && level < lastList) {
    const TReadGRecValue current = values.Current();
    const double value = TextToFloatNaN(current.Value);
    // The negated comparison also drops NaN, which value <= 0 would let through.
    if (!(value > 0)) continue;
    const TGClass_FieldDef* field = AFieldDefs.FieldDef(current.FieldIndex);
    if (field == nullptr) continue;
    // Lists up to level are already exceeded and need no second test. With limits 10, 20 and 50 in
    // three lists, a value of 15 sets level 0; a later value of 5 starts at the limit 20, keeps
    // it, and the second list names the class.
    for (std::int32_t i = level + 1; i <= lastList; ++i) {
      const TGClass_CompListField* limit = lists.List(i)->FIELD_Get(field->Field_Name());
      if (limit == nullptr) continue;
      valueMetAList = true;
      // Each list converts the record's own value, not one converted for an earlier list.
      double compareValue = value;
      if (!TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(value, *field, *limit, compareValue))
        return std::string(kUnitError);
      // Stopping at the first kept limit relies on limits that do not fall from list to list.
      if (!(compareValue > limit->Value())) break;
      level = i;
    }
  }
  // Level -1 alone is ambiguous: it also stands for values that all keep the first list.
  if (!valueMetAList) return {};
  const bool exceedsAll = level == lastList;
  const TGClass_CompList& list = *lists.List(exceedsAll ? lastList : level + 1);
  const std::string name = list.Short().empty() ? list.ListName() : list.Short();
  return exceedsAll ? ">" + name : name;
}

// All tests come before the first write, so a false result leaves CompareResult untouched.
bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup& /*ACompListGroup*/, const TGClass_Record& ARecord,
                                const TGClass_FieldDef& AField, std::int32_t AFieldIndex,
                                const TGClass_CompListField& CompListField, TGClass_Record& CompareResult) {
  const std::string text = ARecord.GetValue(AFieldIndex);
  if (text.empty()) return false;
  const double value = TextToFloatNaN(text);
  double compareValue = value;
  if (std::isnan(value) ||
      !TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(value, AField, CompListField, compareValue))
    return false;
  const double limit = CompListField.Value();
  // The limit is a divisor below, so zero must be ruled out here.
  if (!(limit > 0) || !(compareValue > limit)) return false;
  CompareResult.SetValue(0, AField.Field_Name());
  CompareResult.SetValue(1, AField.Field_Long());
  CompareResult.SetValueReal(2, limit);
  CompareResult.SetValue(3, CompListField.FieldUnitSymbol());
  CompareResult.SetValueReal(4, compareValue);
  // A value of 12.5 against a limit of 8 gives the ratio 1.5625 and, below, an exceedance of 56.25
  // percent.
  CompareResult.SetValueReal(5, RoundedHalfEven(compareValue / limit, 4));
  CompareResult.SetValueReal(6, RoundedHalfEven((compareValue - limit) * 100 / limit, 2));
  CompareResult.RecordID = AFieldIndex;
  return true;
}

bool LISTCOMPARE_CalculateField(const TGClass_CompListGroup& ACompListGroup, const TGClass_Record& ARecord,
                                const TGClass_FieldDef& AField, std::int32_t AFieldIndex,
                                const TGClass_CompListField& CompListField) {
  // The scratch record is thrown away; running the full test keeps both overloads to one rule.
  auto result = TG_Varnik::CreateRoot<TGClass_Record>();
  return LISTCOMPARE_CalculateField(ACompListGroup, ARecord, AField, AFieldIndex, CompListField, *result);
}

void LISTCOMPARE_CalculateRecord(TGClass_Table& ATable, const TGClass_CompListGroup& ACompListGroup,
                                 const TGClass_CompList& ACompList, const TGClass_Record& ARecord,
                                 const TGClass_FieldDefs& ARecordFieldDefs, const TStringList& ACalculateFields) {
  for (const std::string& name : ACalculateFields) {
    const TGClass_CompListField* limit = ACompList.FIELD_Get(name);
    const std::int32_t index = ARecordFieldDefs.FindFieldIndex(name);
    // Both look-ups must succeed before the dereferences below; names without a limit or a record
    // field add no row.
    if (limit == nullptr || index < 0) continue;
    auto result = TG_Varnik::CreateRoot<TGClass_Record>();
    if (!LISTCOMPARE_CalculateField(ACompListGroup, ARecord, *ARecordFieldDefs.FieldDef(index), index, *limit, *result))
      continue;
    TGClass_Record* appended = ATable.AddRecord(result.get());
    // The field index is set on the record that AddRecord returns, so the table row can be traced
    // to its field.
    appended->RecordID = result->RecordID;
  }
}

}  // namespace varnik
