// Selection expressions: a condition over the fields of a record, prepared once into a parameter
// list and a condition compiled once, then evaluated per record with the operand values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/FieldTypes.h"

namespace varnik {

class TGClass_FieldDefs;
class IVarnikRecord;
class TStringList;

enum Tint_OpParamType : std::uint8_t {
  opt_FieldValue, opt_InTree, opt_Like, opt_Has, opt_IsNULL, opt_IsNotNULL
};

// One parameter of a prepared expression.
struct int_OpParam {
  Tint_OpParamType OpType = opt_FieldValue;
  std::string OpName;  // "$name$" as written, or an opcode token "$§OPCODE_n$"
  bool OpNot = false;
  std::int32_t FldIndex = -1;
  TVarnikFieldType FldType = varnft_Text;
  std::string OpValue;  // the LIKE mask
  // INTREE: the allowed codes, sorted for binary search; none when the field is unknown.
  std::optional<std::vector<std::string>> TreeCodes;
  std::unique_ptr<TStringList> OpCodeList;  // HAS: the listed masks

  int_OpParam();
  ~int_OpParam();
  int_OpParam(int_OpParam&&) noexcept;
  int_OpParam& operator=(int_OpParam&&) noexcept;
};

// A prepared expression's parameters in creation order: all INTREE clauses, then HAS, LIKE,
// =NULL and <>NULL clauses, then the plain field operands. Besides them it keeps where the
// parameter texts and their comparisons stand in the prepared text, and the conditions compiled
// from it, so that a record costs no parsing.
class TSelectionParams {
 public:
  TSelectionParams();
  ~TSelectionParams();
  TSelectionParams(const TSelectionParams&) = delete;
  TSelectionParams& operator=(const TSelectionParams&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(Items.size()); }
  const int_OpParam& operator[](std::int32_t index) const { return Items.at(index); }
  void Clear();

  std::vector<int_OpParam> Items;

  struct TLayout;
  // Built for the prepared text; rebuilt when a caller evaluates another text.
  std::unique_ptr<TLayout> Layout;
};

// The codes of the dictionary tree below the listed codes (each listed code's first node, depth
// first, with every node below it), appended to treeCodes. The dictionary services register it;
// without it a field's INTREE code list stays empty, as for a dictionary without a tree.
using TSelectionTreeCodesFunc = void (*)(std::string_view dictionaryDescriptor,
                                         const std::vector<std::string>& listedCodes,
                                         std::vector<std::string>& treeCodes);
void RegisterSelectionTreeCodes(TSelectionTreeCodesFunc func);

// Prepares expression into params (cleared first); the prepared text. Without fieldDefs only
// "%CELLTEXT" is known, with cellType.
std::string BuildSelectionParameters(const TGClass_FieldDefs* fieldDefs, TVarnikFieldType cellType,
                                     std::string_view expression, TSelectionParams& params);

// Evaluates the prepared condition for one record (or value when record is null); reduced is
// its text with the record's values spliced in.
// Raises EVarnikError with the evaluator's text when the condition fails without an error rule.
bool EvaluateSelectionParameters(std::string_view prepared, const TSelectionParams& params,
                                 const IVarnikRecord* record, std::string_view value,
                                 std::string& reduced, bool emptyNumberAsEmpty,
                                 bool failOnUnknownField, bool& valueMissing, char32_t manyChar,
                                 char32_t oneChar);

// False when the expression is empty, record or fieldDefs is null, or any error occurs.
bool EvaluateSelectionOnRecord(std::string_view expression, const IVarnikRecord* record,
                               const TGClass_FieldDefs* fieldDefs, bool emptyNumberAsEmpty,
                               bool& valueMissing, char32_t manyChar, char32_t oneChar);
// False when value or expression is empty, or any error occurs.
bool EvaluateSelectionOnValue(std::string_view value, std::string_view expression,
                              TVarnikFieldType valueType, bool emptyNumberAsEmpty,
                              char32_t manyChar, char32_t oneChar);
// With "%" and "_"; false as well when a tested value was empty or a field unknown.
bool RecordMatchesSelection(std::string_view expression, const IVarnikRecord* record,
                            const TGClass_FieldDefs* fieldDefs);

}  // namespace varnik
