// The classification of a measurement record by the first comparison list whose limits it keeps.
#include <cstdint>

#include "catalogues/measurements/ComparisonLists.h"
#include "core/text/NumberText.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

constexpr std::string_view kUnitError = "Unit Error";

}  // namespace

std::string LISTCOMPARE_ClassificateRecord(const TGClass_FieldDefs& AFieldDefs,
                                           const TGClass_CompListGroup& ACompListGroup,
                                           const TGClass_Record& ARecord) {
  const TGClass_CompLists& lists = *ACompListGroup.GetCompLists();
  const std::int32_t lastList = lists.Count() - 1;
  std::int32_t level = -1;  // the most severe list exceeded so far
  bool valueMetAList = false;
  TRecordValueEnumerator values = ARecord.GetEnumerator();
  while (values.MoveNext() && level < lastList) {
    const TReadGRecValue current = values.Current();
    const double value = TextToFloatNaN(current.Value);
    if (!(value > 0)) continue;
    const TGClass_FieldDef* field = AFieldDefs.FieldDef(current.FieldIndex);
    if (field == nullptr) continue;
    for (std::int32_t i = level + 1; i <= lastList; ++i) {
      const TGClass_CompListField* limit = lists.List(i)->FIELD_Get(field->Field_Name());
      if (limit == nullptr) continue;
      valueMetAList = true;
      // Each list converts the record's own value, not one converted for an earlier list.
      double compareValue = value;
      if (!TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(value, *field, *limit, compareValue))
        return std::string(kUnitError);
      if (!(compareValue > limit->Value())) break;
      level = i;
    }
  }
  if (!valueMetAList) return {};
  const bool exceedsAll = level == lastList;
  const TGClass_CompList& list = *lists.List(exceedsAll ? lastList : level + 1);
  const std::string name = list.Short().empty() ? list.ListName() : list.Short();
  return exceedsAll ? ">" + name : name;
}

}  // namespace varnik
