// The texts an editor shows for stored values, and the proposed name of a new sample. Stored
// values are point-form numbers and dotted dates; edit texts follow the locale and unit system.
#include <cctype>
#include <cmath>
#include <string>

#include "core/model/ValueCollections.h"
#include "core/text/DateText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/FloatCompare.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Turns a stored value into the pair of texts an editor shows, and proposes a name for a new
// sample. One conversion builds both texts; the two Edit_ContentTo methods each run it in full and
// take one half. The value passes through the dictionary first, then through date or unit
// conversion by field type. The halves differ where a real number is rounded for display, or where
// an early return leaves the display half empty. Edit_GetNewG1TestID scans the table's records for
// numbers already taken and samples at the same depth.
struct TEditTexts {
  std::string Edit;
  std::string Display;
};

// Counts the digits after the first point and stops at the first other character: "12.50 m" gives
// 2, "12" and "12." give 0.
std::int32_t FractionDigits(std::string_view APointText) {
  const std::size_t point = APointText.find('.');
  if (point == std::string_view::npos) return 0;
  std::int32_t digits = 0;
  for (std::size_t i = point + 1; i < APointText.size() && std::isdigit(static_cast<unsigned char>(APointText[i])); ++i)
    ++digits;
  return digits;
}

TEditTexts ContentToControls(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::int32_t AFieldIndex) {
  TEditTexts texts{ARecord.GetValue(AFieldIndex), {}};
  if (texts.Edit.empty()) return texts;
  const TGClass_FieldDef* def = ARecord.HasFieldDef(AFieldIndex);
  if (def == nullptr) return texts;
  const TGClass_FieldValidate* validate = def->ValidateOptions();
  // A joined memo takes its text by field name from the record, so none of the conversions below
  // apply to it.
  if (validate != nullptr && validate->ValidateJoinedMemoInput()) {
    texts.Edit = ARecord.GetValueJoinedByFieldNameToControl(def->Field_Name());
    return texts;
  }
  if (def->DictionaryInputType() != TV_NoDict) texts.Edit = def->DictionaryContentToControl(texts.Edit);
  bool rounded = false;
  switch (def->Field_TypeC()) {
    case U'D': texts.Edit = DottedDateToLocalText(texts.Edit); break;
    case U'S': texts.Edit = DottedDateTimeToLocalText(texts.Edit, true); break;
    case U'N': {
      texts.Edit = def->UnitConvertFromBasic(texts.Edit, TGClass_FieldDef::FieldAllowUserEditUnit, CurrentUnitSystem(),
                                             false);
      const TVAL_VType type = validate != nullptr ? validate->ValidateType() : VNoV;
      // Without validation options the type is VNoV, so validate is not null inside this branch.
      if (type == VRealV) {
        double value = 0;
        if (def->EditExponent()) {
          if (TryTextToFloat(texts.Edit, value)) texts.Edit = FloatToStrExponentLocal(value);
        } else {
          const TGClass_TableDescription* description =
              ATable.GetTableStructure() != nullptr ? ATable.GetTableStructure()->GetDescription() : nullptr;
          if ((description == nullptr || !description->AllwaysShowContentDecimals) && TryTextToFloat(texts.Edit, value)) {
            const std::int32_t decimals = validate->ValidateFloatMaxDec();
            texts.Display = FloatToStrFixedLocal(value, decimals);
            rounded = true;
            // With a limit of 2 and EditFullDecimals set, "1.2345" has four digits and stays whole
            // for editing, while "1.2" has one and takes the display text. The count needs the
            // point, so it runs before the separator is localised.
            if (!(def->EditFullDecimals() && FractionDigits(texts.Edit) > decimals)) texts.Edit = texts.Display;
          }
        }
      } else if (type == VRangeV && texts.Edit.find('.') == std::string::npos) {
        texts.Edit = FormatNumberTextDecimals(texts.Edit, 0);
      }
      // Comes last because the number parsing and the searches for '.' above work on point-form
      // text.
      texts.Edit = DotToDecimalSeparator(texts.Edit);
      break;
    }
    default: break;
  }
  if (!rounded) texts.Display = texts.Edit;
  return texts;
}

}  // namespace

std::string TGClass_Table::Edit_ContentToEditControl(const TGClass_Record& AEditRecord, std::int32_t AFieldIndex) const {
  return ContentToControls(*this, AEditRecord, AFieldIndex).Edit;
}

std::string TGClass_Table::Edit_ContentToDisplayControl(const TGClass_Record& AEditRecord,
                                                        std::int32_t AFieldIndex) const {
  return ContentToControls(*this, AEditRecord, AFieldIndex).Display;
}

// Gives the first free number among samples of the same type. With sub-numbering and another
// sample at the same depth, it gives that sample's number and a letter instead. An empty result
// means no proposal.
std::string TGClass_Table::Edit_GetNewG1TestID(const TGClass_Record& AEditRecord) const {
  const TGClass_TableStructure* structure = GetTableStructure();
  const TGClass_FieldDefs* defs = GetFieldDefs();
  if (structure == nullptr || defs == nullptr) return {};
  const std::int32_t typeField = defs->FindFieldIndex("TESTTYPE");
  const std::int32_t nameField = defs->FindFieldIndex("INVNAME");
  const std::int32_t depthField = defs->FindFieldIndex("INVZBEG");
  if (typeField < 0 || nameField < 0 || depthField < 0) return {};
  const IFieldDictionary* dictionary = structure->GetFieldDictionary(typeField);
  const std::string testType = AEditRecord.GetValue(typeField);
  if (dictionary == nullptr || testType.empty()) return {};
  bool subNumbering = false;
  const std::int32_t typeNumber = dictionary->SampleTypeNumber(testType, subNumbering);
  if (typeNumber == -1) return {};

  const double depth = AEditRecord.GetValueReal(depthField);
  TVarnikIntegerCollection numbers;
  bool sameDepth = false;
  std::int32_t sameDepthNumber = 0;
  char nextLetter = 0;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* record = FindRecord(i);
    // The edited record is recognised by its address, so a copy of it would count as another
    // sample.
    if (record == nullptr || record == &AEditRecord) continue;
    if (!dictionary->CodeHasType(record->GetValue(typeField), typeNumber)) continue;
    std::int32_t number = 0;
    std::string rest;
    if (!SplitLeadingNumber(record->GetValue(nameField), number, rest)) continue;
    numbers.Add(number);
    if (!subNumbering) continue;
    const double other = record->GetValueReal(depthField);
    if (CompareFloatNaN(other, depth, 0) != 0) continue;
    sameDepth = true;
    sameDepthNumber = number;
    if (!rest.empty()) {
      // Only the first character of the rest counts: "b" gives 'C'. The highest letter over all
      // matches is kept.
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest.front())) + 1);
      if (letter >= nextLetter) nextLetter = letter;
    }
  }
  if (!sameDepth) return std::to_string(numbers.GetFirstFreeValue());
  // A sample "4" at this depth leads to "4A"; with "4A" present the proposal is "4B".
  return std::to_string(sameDepthNumber) + (nextLetter != 0 ? nextLetter : 'A');
}

}  // namespace varnik
