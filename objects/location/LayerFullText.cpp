// The full text of a layer table: one line per main layer, its components indented below, and
// the variant of it that the SEP export writes (code groups and free text folded into the line).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Field indexes of a SEP layer row whose values the export folds into the line: after field 4
// the stratigraphy extension (12) and the quoted free text (8); after field 7 the code groups
// (9, 10), the quoted remark (13) and the additional component (11) as its "SGZUSA" code.
constexpr std::int32_t kFirstInsertAfter = 4;
constexpr std::int32_t kSecondInsertAfter = 7;
constexpr std::int32_t kAdditionField = 11;
constexpr std::string_view kAdditionDictionary = "SGZUSA";
// The SEP key for "end of the borehole": the last layer carries it once.
constexpr std::string_view kEndMark = "et";

struct TInsertedValue {
  std::int32_t Field;
  bool Quoted;
};
constexpr TInsertedValue kFirstInserts[] = {{12, false}, {8, true}};
constexpr TInsertedValue kSecondInserts[] = {{9, false}, {10, false}, {13, true}, {kAdditionField, false}};

bool IsSEP3LayerTable(std::string_view ATabDesc) {
  return SameTextAscii(ATabDesc, "GSASCHS3") || SameTextAscii(ATabDesc, "S3SCHDAT");
}

class TFullTextWriter {
 public:
  TFullTextWriter(const TGClass_TableStructure& AStructure, std::string_view ATabDesc, std::int32_t AMaxFields,
                  bool AForSEPExport, char32_t ADecSep)
      : FFields(*AStructure.GetFieldDefs()), FForSEPExport(AForSEPExport), FDecSep(ADecSep) {
    FDepthFrom = AStructure.GetDepthFromFldNr();
    FDepthTo = AStructure.GetDepthToFldNr();
    FLast = LastTextField(ATabDesc, AMaxFields);
  }

  // AEndMark: the row is the main layer that ends the table.
  std::string Line(const TGClass_Record& ARow, bool AComponent, bool AEndMark) const {
    std::string line = AComponent ? "  >" : "";
    const std::int32_t first = AComponent ? FDepthFrom : FDepthTo;
    if (first < 0) return line;
    std::string lastValue;
    for (std::int32_t f = first; f <= FLast; ++f) {
      if (f != first) line += AComponent && f == first + 1 ? "-" : "/";
      lastValue = Value(ARow, f);
      line += lastValue;
      if (!FForSEPExport) continue;
      if (f == kFirstInsertAfter) Insert(ARow, kFirstInserts, line, lastValue);
      if (f == kSecondInsertAfter) {
        Insert(ARow, kSecondInserts, line, lastValue);
        if (AEndMark && Value(ARow, kSecondInsertAfter).find(kEndMark) == std::string::npos)
          Append(std::string(kEndMark), line, lastValue);
      }
    }
    line = TrimRightChar(line, U'/');
    if (FForSEPExport) line += "$";
    return line;
  }

 private:
  std::int32_t LastTextField(std::string_view ATabDesc, std::int32_t AMaxFields) const {
    std::int32_t last = FFields.FieldCount() - 1;
    if (AMaxFields >= 0 && FDepthTo >= 0 && FDepthTo + AMaxFields - 1 < last) last = FDepthTo + AMaxFields - 1;
    if (IsSEP3LayerTable(ATabDesc)) {
      const std::int32_t group = FFields.FindFieldIndex("INTGRUPPE");
      if (group > 0) last = group - 1;
    }
    return last;
  }

  // The stored text; a number with the field's display decimals and the requested separator.
  std::string Value(const TGClass_Record& ARow, std::int32_t AField) const {
    if (AField < 0 || AField >= FFields.FieldCount()) return {};
    std::string value = ARow.GetValue(AField);
    if (value.empty() || FFields.FieldDef(AField)->Field_TypeC() != U'N') return value;
    double number = 0;
    if (!TryTextToFloat(value, number)) return value;
    const std::int32_t decimals =
        FFields.FieldDef(AField)->GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem());
    return ReplaceChar(FloatToStrFixedPoint(number, decimals), U'.', FDecSep);
  }

  std::string InsertedValue(const TGClass_Record& ARow, const TInsertedValue& AInsert) const {
    std::string value = Value(ARow, AInsert.Field);
    if (value.empty()) return value;
    if (AInsert.Field == kAdditionField) value = AdditionCode(value);
    return AInsert.Quoted ? "'" + value + "'" : value;
  }

  // The additional component is stored as its norm text; SEP wants the code whose default norm
  // text it is, and keeps the text when the dictionary has none.
  static std::string AdditionCode(const std::string& ANormText) {
    const IFieldDictionary* dictionary = DictionaryCatalogue().LoadedDictionary(kAdditionDictionary);
    if (dictionary == nullptr) return ANormText;
    const TG_Varnik* code = dictionary->SearchCodeByDefaultNormText(ANormText);
    return code != nullptr ? dictionary->CodeText(*code) : ANormText;
  }

  template <std::size_t N>
  void Insert(const TGClass_Record& ARow, const TInsertedValue (&AInserts)[N], std::string& ALine,
              std::string& ALastValue) const {
    for (const TInsertedValue& insert : AInserts) Append(InsertedValue(ARow, insert), ALine, ALastValue);
  }

  // An empty value is not written and leaves the last value as it was.
  static void Append(const std::string& AValue, std::string& ALine, std::string& ALastValue) {
    if (AValue.empty()) return;
    if (!ALastValue.empty()) ALine += ",";
    ALine += AValue;
    ALastValue = AValue;
  }

  const TGClass_FieldDefs& FFields;
  bool FForSEPExport;
  char32_t FDecSep;
  std::int32_t FDepthFrom = -1;
  std::int32_t FDepthTo = -1;
  std::int32_t FLast = -1;
};

}  // namespace

void TGClass_VarnikObject::LAYERS_CreateFullText(std::string_view TabDesc, TStringList& TheText, std::int32_t MaxFields,
                                                 bool ForSEPExport, char32_t DecSep, bool& HasComponents,
                                                 std::vector<TGClass_Record*>* ARows) const {
  HasComponents = false;
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return;
  HasComponents = structure->GetDescription()->LayerHasComponents();
  const TGClass_Table* table = TABLES_FindTable(TabDesc);
  if (table == nullptr || table->GetRecordCount() == 0) return;
  const TFullTextWriter writer(*structure, TabDesc, MaxFields, ForSEPExport, DecSep);
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  const std::int32_t rowCount = table->GetRecordCount();
  const std::int32_t mainCount = table->GetTypeDependedRecordCount(-1);
  auto add = [&](std::string line, TGClass_Record* row) {
    TheText.Add(std::move(line));
    if (ARows != nullptr) ARows->push_back(row);
  };
  std::vector<TGClass_Record*> components;
  for (std::int32_t i = 0; i < mainCount; ++i) {
    TGClass_Record* main = table->FindTypeDependedRecord(i);
    if (main == nullptr) continue;
    // The position is compared with all rows, components included, as the stored files have it.
    add(writer.Line(*main, false, i + 1 == rowCount), main);
    if (!HasComponents || layerIDFld < 0 || layerCntFld < 0 || main->GetValueEmpty(layerIDFld)) continue;
    LAYERS_GetLayerComponents(*table, layerIDFld, main->GetValueInt(layerIDFld), layerCntFld, components);
    for (TGClass_Record* component : components) add(writer.Line(*component, true, false), component);
  }
}

void TGClass_VarnikObject::LAYERS_CreateFullTextSEPExport(std::string_view TabDesc, TStringList& TheText,
                                                          std::vector<TGClass_Record*>* ARows) const {
  constexpr std::int32_t kSEPMaxFields = 6;
  bool hasComponents = false;
  LAYERS_CreateFullText(TabDesc, TheText, kSEPMaxFields, true, U'.', hasComponents, ARows);
}

}  // namespace varnik
