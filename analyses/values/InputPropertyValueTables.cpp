// A value read back from a kernel "parameter" node, and the profile and parameter-group input
// tables with the operations that keep a group's rows consistent.
#include <algorithm>
#include <string>

#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// A profile has at most this many depths after its start.
constexpr std::int32_t kMaxProfileSteps = 51;

// A list part that cannot be read becomes 0, so one bad part does not leave its table cell without
// a number.
double NumberOrZero(std::string_view text) {
  bool ok = false;
  const double x = TextToFloatNaNOk(text, ok);
  return ok ? x : 0.0;
}

}  // namespace

// Reads the attributes that KorvelXML writes. The variation name decides which stored items are
// set; a missing or unknown name means a constant. A node without attributes changes nothing, and
// items of the other variations keep their contents.
void TGClass_InputPropertyValue::ContentFromXMLValue(const TGClass_VarnikTreeNode& Node) {
  const TStringList* attributes = Node.Attributes();
  if (attributes == nullptr) return;
  const std::string value = attributes->Values("value");
  const std::string values = attributes->Values("values");
  const std::string variation = attributes->Values("variation");
  if (SameTextAscii(variation, "noValue")) {
    SetVariationType(ipnt_novalue);
    return;
  }
  if (SameTextAscii(variation, "auto")) {
    SetVariationType(ipnt_auto);
    return;
  }
  if (SameTextAscii(variation, "values")) {
    // A list may arrive under "value" instead of "values", so the first is the fallback for the
    // second.
    SetInputValueList(values.empty() ? value : values);
    // A list of one part is stored as a constant, which also lets the dictionary lookup below
    // translate it. Any other count stays a list.
    if (InputValueListCount() == 1) {
      SetInputValue(InputValueList());
      SetVariationType(ipnt_constant);
    } else {
      SetVariationType(ipnt_list);
    }
  } else if (SameTextAscii(variation, "range")) {
    SetIncrementStart(TextToFloatNaN(attributes->Values("min-value")));
    SetIncrementEnd(TextToFloatNaN(attributes->Values("max-value")));
    SetIncrement(TextToFloatNaN(attributes->Values("inc-value")));
    SetVariationType(ipnt_increment);
  } else {
    SetInputValue(value);
    SetVariationType(ipnt_constant);
    // The reverse fallback: a constant whose "value" is empty takes the text of "values".
    if (InputValue().empty()) SetInputValue(values);
  }
  // The kernel names dictionary texts by code; only the single value is shown as its long text.
  const TGClass_InputProperty* definition = PropertyDefinitions();
  const TGClass_InputPropertyString* text = definition != nullptr && definition->PropertyType() == iptp_text
                                                ? definition->StringDefinitions()
                                                : nullptr;
  const TGClass_Dictionary* dictionary = text != nullptr && text->PropertyType() == tipt_Dict ? text->Dictionary() : nullptr;
  if (dictionary == nullptr) return;
  // An empty result means that the code was not found. The text that was read then stays, so an
  // unknown code is not lost.
  const std::string longText = dictionary->SEARCH_DefaultLong(InputValue(), true);
  if (!longText.empty()) SetInputValue(longText);
}

void TGClass_InputPropertyValue::GetProfileDepthValues(TStringList& AList) const {
  if (VariationType() == ipnt_list) {
    GetNumericValueList(AList);
    return;
  }
  if (VariationType() != ipnt_increment) return;
  const double start = IncrementStart();
  const double end = IncrementEnd();
  const double step = Increment();
  // Written in the positive and then negated so that NaN in any of the three also ends here. A
  // step of zero or less would never reach the end.
  if (!(step > 0 && start < end)) return;
  AList.Add(FloatToStrPoint12(start));
  double sum = start;
  // The start is already in the list, so the limit allows at most 52 depths. It bounds the table
  // when the step is tiny against the range.
  for (std::int32_t i = 0; i < kMaxProfileSteps; ++i) {
    sum += step;
    if (!(sum <= end)) break;
    AList.Add(FloatToStrPoint12(sum));
  }
}

// Pairs this value's depths with the profile value's list by position. Depths 0, 10, 20 with
// values 5, 7 give the rows (0, 5), (10, 7) and (20, 0). Without a profile value the table is left
// empty.
void TGClass_InputPropertyValue::BuildProfileInputTable(TGClass_Table& InputTable) const {
  InputTable.ClearRecords();
  const TGClass_InputPropertyValue* profile = GetProfileValue();
  if (profile == nullptr) return;
  TStringList depths;
  GetProfileDepthValues(depths);
  TStringList values;
  profile->GetNumericValueList(values);
  for (std::int32_t i = 0; i < depths.Count(); ++i) {
    bool ok = false;
    const double depth = TextToFloatNaNOk(depths[i], ok);
    // Only the row is dropped; i still advances, so later depths keep their own values.
    if (!ok) continue;
    TGClass_Record* record = InputTable.AppendRecord();
    record->SetValueReal(0, depth);
    record->SetValueReal(1, i < values.Count() ? NumberOrZero(values[i]) : 0.0);
  }
}

// Field 0 holds the row label, field 1 this value, and the following fields the other group
// members in their order. This value alone decides the rows: one for a constant, one per list
// part, or Min, Max and Inc for an increment. With no value or automatic there are no rows.
void TGClass_InputPropertyValue::BuildParameterGroupInputTable(TGClass_Table& InputTable) const {
  InputTable.ClearRecords();
  const TInputPropertyVariationType variation = VariationType();
  TStringList labels;
  if (variation == ipnt_constant) {
    labels.Add("1");
  } else if (variation == ipnt_list) {
    const std::int32_t rows = InputValueListCount();
    for (std::int32_t i = 1; i <= rows; ++i) labels.Add(std::to_string(i));
  } else if (variation == ipnt_increment) {
    labels.Add("Min");
    labels.Add("Max");
    labels.Add("Inc");
  }
  std::vector<TGClass_Record*> rows;
  for (std::int32_t i = 0; i < labels.Count(); ++i) {
    TGClass_Record* record = InputTable.AppendRecord();
    record->SetValue(0, labels[i]);
    rows.push_back(record);
  }
  std::vector<TGClass_InputPropertyValue*> members;
  GetParameterGroupValues(members);
  std::vector<const TGClass_InputPropertyValue*> columns{this};
  for (TGClass_InputPropertyValue* member : members) {
    // Building the table also changes the members: they take over this value's variation, because
    // the columns below are all read in that one form.
    member->SetVariationType(variation);
    columns.push_back(member);
  }
  for (std::size_t j = 0; j < columns.size(); ++j) {
    const TGClass_InputPropertyValue& member = *columns[j];
    const auto field = static_cast<std::int32_t>(j + 1);
    if (variation == ipnt_constant) {
      rows[0]->SetValueReal(field, NumberOrZero(member.InputValue()));
    } else if (variation == ipnt_list) {
      TStringList parts;
      member.GetNumericValueList(parts);
      // The row count comes from this value's list, so a member's shorter list is filled with 0
      // and a longer one is cut in the table.
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        rows[i]->SetValueReal(field, index < parts.Count() ? NumberOrZero(parts[index]) : 0.0);
      }
    } else if (variation == ipnt_increment) {
      rows[0]->SetValueReal(field, member.IncrementStart());
      rows[1]->SetValueReal(field, member.IncrementEnd());
      rows[2]->SetValueReal(field, member.Increment());
    }
  }
}

// Brings this value and its group to the same number of list parts, as the table needs one row per
// position. With NewCount 4 the list "1,2" becomes "1,2,0,0"; with 1 it becomes "1"; with 0 it
// becomes empty.
void TGClass_InputPropertyValue::AdjustParameterGroupValueCount(std::int32_t NewCount) {
  std::vector<TGClass_InputPropertyValue*> members{this};
  GetParameterGroupValues(members);
  for (TGClass_InputPropertyValue* member : members) {
    TStringList parts;
    member->GetNumericValueList(parts);
    std::string list;
    for (std::int32_t i = 0; i < NewCount; ++i) {
      if (i > 0) list += ',';
      list += i < parts.Count() ? parts[i] : std::string("0");
    }
    member->SetInputValueList(list);
  }
}

// Spreads ValueCount values evenly with both ends included, so there is one step fewer than
// values: 0 to 10 with 5 values gives 10 / 4 = 2.5. Fewer than two values have no step, and the
// test also avoids dividing by zero.
void TGClass_InputPropertyValue::AdjustParameterIncrement(std::int32_t ValueCount) {
  SetIncrement(ValueCount >= 2 ? (IncrementEnd() - IncrementStart()) / (ValueCount - 1) : 0.0);
}

// The counterpart with a fixed step: start 2, step 3 and 4 values give the end 2 + 3 * 3 = 11.
// With fewer than two values the end falls on the start.
void TGClass_InputPropertyValue::AdjustParameterIncrementEnd(std::int32_t ValueCount) {
  SetIncrementEnd(ValueCount >= 2 ? IncrementStart() + Increment() * (ValueCount - 1) : IncrementStart());
}

// The members share only the count. Each one computes its step from its own start and end.
void TGClass_InputPropertyValue::AdjustParameterGroupIncrement(std::int32_t ValueCount) {
  std::vector<TGClass_InputPropertyValue*> members{this};
  GetParameterGroupValues(members);
  for (TGClass_InputPropertyValue* member : members) member->AdjustParameterIncrement(ValueCount);
}

}  // namespace varnik
