// The regional ("DABO") kind of a layer row: what rule 3 of the record formulas asks of a layer.
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Dictionary types of the "HBS1" codes.
constexpr std::int32_t kDABOTypeW = 1;
constexpr std::int32_t kDABOTypeK = 2;

// A field the structure lacks counts as having no value: its negative index stops at the && and
// never reaches GetValueEmpty.
bool HasValue(const TGClass_Record& ARecord, const TGClass_FieldDefs& AFields, std::string_view AFieldName) {
  const std::int32_t index = AFields.FindFieldIndex(AFieldName);
  return index >= 0 && !ARecord.GetValueEmpty(index);
}

}  // namespace

void TGClass_VarnikObject::LAYERS_GetDABOSchichtInfo(const TGClass_Record* ARecord,
                                                     const TGClass_TableStructure* AStructure, bool& IsDABOW,
                                                     bool& IsDABOK, bool& IsDABOABF, bool& HasRegStrat) const {
  // The flags are cleared before the null check, so a missing record or structure gives four times
  // false and not the caller's old values.
  IsDABOW = IsDABOK = IsDABOABF = HasRegStrat = false;
  if (ARecord == nullptr || AStructure == nullptr) return;
  const TGClass_FieldDefs& fields = *AStructure->GetFieldDefs();
  const std::int32_t mainCodeField = fields.FindFieldIndex("HBS1");
  if (mainCodeField >= 0) {
    const IFieldDictionary* dictionary = fields.FieldDef(mainCodeField)->DICT_GetDictionary();
    const std::string code = ARecord->GetValue(mainCodeField);
    // Without a dictionary or a code both flags stay false, while ABFOLGE and REG are still read
    // below. The two types are asked one by one, so a code may set both flags.
    if (dictionary != nullptr && !code.empty()) {
      IsDABOW = dictionary->CodeHasType(code, kDABOTypeW);
      IsDABOK = dictionary->CodeHasType(code, kDABOTypeK);
    }
  }
  IsDABOABF = HasValue(*ARecord, fields, "ABFOLGE");
  HasRegStrat = HasValue(*ARecord, fields, "REG");
}

}  // namespace varnik
