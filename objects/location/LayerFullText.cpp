// The full text of a layer table: one line per main layer, its components indented below, and
// the variant of it that the SEP export writes (code groups and free text folded into the line).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/LocaleSettings.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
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

constexpr std::string_view kComponentMark = "  >";
constexpr std::string_view kSoilKindField = "SART";

bool IsSEP3LayerTable(std::string_view ATabDesc) {
  return SameTextAscii(ATabDesc, "GSASCHS3") || SameTextAscii(ATabDesc, "S3SCHDAT");
}

class TFullTextWriter {
 public:
  // AEditorLayout: the text editor's form, whose main lines of the SEP3 layer tables leave out
  // the soil kind (it is edited on the component lines).
  TFullTextWriter(const TGClass_TableStructure& AStructure, std::string_view ATabDesc, std::int32_t AMaxFields,
                  bool AForSEPExport, char32_t ADecSep, bool AEditorLayout = false)
      : FFields(*AStructure.GetFieldDefs()), FForSEPExport(AForSEPExport), FDecSep(ADecSep) {
    FDepthFrom = AStructure.GetDepthFromFldNr();
    FDepthTo = AStructure.GetDepthToFldNr();
    FLast = LastTextField(ATabDesc, AMaxFields);
    if (AEditorLayout && IsSEP3LayerTable(ATabDesc)) FMainOmitted = FFields.FindFieldIndex(kSoilKindField);
  }

  std::int32_t LastField() const { return FLast; }

  // The fields a line holds, in order: a main line from the depth-to field, a component line
  // from the depth-from field, both to the last text field.
  std::vector<std::int32_t> LineFields(bool AComponent) const {
    std::vector<std::int32_t> fields;
    const std::int32_t first = AComponent ? FDepthFrom : FDepthTo;
    if (first < 0) return fields;
    for (std::int32_t f = first; f <= FLast; ++f)
      if (AComponent || f != FMainOmitted) fields.push_back(f);
    return fields;
  }

  // AEndMark: the row is the main layer that ends the table.
  std::string Line(const TGClass_Record& ARow, bool AComponent, bool AEndMark) const {
    std::string line = AComponent ? std::string(kComponentMark) : "";
    const std::vector<std::int32_t> fields = LineFields(AComponent);
    if (fields.empty()) return line;
    std::string lastValue;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::int32_t f = fields[i];
      if (i > 0) line += AComponent && i == 1 ? "-" : "/";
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
  std::int32_t FMainOmitted = -1;
};

// A row of the text in the order the lines stand: each main layer, then its components.
struct TLineRow {
  TGClass_Record* Row;
  bool Component;
  bool LastMain;  // the main layer whose position plus 1 is the table's row count
};

std::vector<TLineRow> LineRows(const TGClass_Table& ATable, const TGClass_TableStructure& AStructure) {
  std::vector<TLineRow> rows;
  const bool hasComponents = AStructure.GetDescription()->LayerHasComponents();
  const std::int32_t layerIDFld = AStructure.GetDepthLayerIDFld();
  const std::int32_t layerCntFld = AStructure.GetDepthLayerCntFld();
  const std::int32_t rowCount = ATable.GetRecordCount();
  const std::int32_t mainCount = ATable.GetTypeDependedRecordCount(-1);
  std::vector<TGClass_Record*> components;
  for (std::int32_t i = 0; i < mainCount; ++i) {
    TGClass_Record* main = ATable.FindTypeDependedRecord(i);
    if (main == nullptr) continue;
    // The position is compared with all rows, components included, as the stored files have it.
    rows.push_back({main, false, i + 1 == rowCount});
    if (!hasComponents || layerIDFld < 0 || layerCntFld < 0 || main->GetValueEmpty(layerIDFld)) continue;
    TGClass_VarnikObject::LAYERS_GetLayerComponents(ATable, layerIDFld, main->GetValueInt(layerIDFld), layerCntFld,
                                                    components);
    for (TGClass_Record* component : components) rows.push_back({component, true, false});
  }
  return rows;
}

void WriteFullText(const TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure,
                   std::string_view TabDesc, const TFullTextWriter& AWriter, TStringList& TheText,
                   std::vector<TGClass_Record*>* ARows) {
  const TGClass_Table* table = AObject.TABLES_FindTable(TabDesc);
  if (table == nullptr || table->GetRecordCount() == 0) return;
  for (const TLineRow& row : LineRows(*table, AStructure)) {
    TheText.Add(AWriter.Line(*row.Row, row.Component, row.LastMain));
    if (ARows != nullptr) ARows->push_back(row.Row);
  }
}

// Parts of an edited line, trimmed, empty ones kept; a component line's first separator is the
// "-" between its depths (a leading "-" is the sign of the first depth).
std::vector<std::string> SplitFullTextLine(std::string_view ALine, bool AComponent) {
  std::vector<std::string> parts;
  std::string_view rest = ALine;
  if (AComponent) {
    const std::size_t slash = rest.find('/');
    const std::size_t dash = rest.find('-', rest.starts_with('-') ? 1 : 0);
    if (dash != std::string_view::npos && (slash == std::string_view::npos || dash < slash)) {
      parts.push_back(Trim(rest.substr(0, dash)));
      rest.remove_prefix(dash + 1);
    }
  }
  for (;;) {
    const std::size_t slash = rest.find('/');
    parts.push_back(Trim(rest.substr(0, slash)));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return parts;
}

// Numeric fields compare as numbers (a stored "1.5" is the text "1.50"); a text that is no
// number compares as text.
bool SameNumericFullText(std::string_view AText, std::string_view AStored) {
  if (AText.empty() || AStored.empty()) return AText.empty() && AStored.empty();
  double a = 0, b = 0;
  if (TryTextToFloat(AText, a) && TryTextToFloat(AStored, b)) return a == b;
  return AText == AStored;
}

}  // namespace

void TGClass_VarnikObject::LAYERS_CreateFullText(std::string_view TabDesc, TStringList& TheText, std::int32_t MaxFields,
                                                 bool ForSEPExport, char32_t DecSep, bool& HasComponents,
                                                 std::vector<TGClass_Record*>* ARows) const {
  HasComponents = false;
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return;
  HasComponents = structure->GetDescription()->LayerHasComponents();
  const TFullTextWriter writer(*structure, TabDesc, MaxFields, ForSEPExport, DecSep);
  WriteFullText(*this, *structure, TabDesc, writer, TheText, ARows);
}

std::uint8_t TGClass_VarnikObject::LAYERS_CanUseFullEditor(std::string_view TabDesc) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return 1;
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  for (std::int32_t f = 2; f < fields.FieldCount(); ++f)
    if (fields.FieldDef(f)->IsReadOnly()) return 6;
  const TGClass_TableDescription& description = *structure->GetDescription();
  if (!description.AllowInsertRecord() || !description.AllowDeleteRecord()) return 4;
  if (description.LayerHasComponents() && !IsSEP3LayerTable(TabDesc)) return 5;
  const TGClass_Table* table = TABLES_FindTable(TabDesc);
  if (table == nullptr) return 0;
  const TFullTextWriter writer(*structure, TabDesc, -1, false, U'.');
  for (std::int32_t r = 0; r < table->GetRecordCount(); ++r) {
    const TGClass_Record* row = table->FindRecord(r);
    for (std::int32_t f = 0; f <= writer.LastField(); ++f)
      if (row->GetValueView(f).find('/') != std::string_view::npos) return 3;
  }
  return 0;
}

void TGClass_VarnikObject::LAYERS_CreateFullTextEditor(std::string_view TabDesc, TStringList& TheText, char32_t DecSep,
                                                       bool& HasComponents, TGClass_TableStructure* MainTabDef,
                                                       TGClass_TableStructure* SubTabDef,
                                                       std::vector<TGClass_Record*>* ARows) const {
  HasComponents = false;
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return;
  HasComponents = structure->GetDescription()->LayerHasComponents();
  const TFullTextWriter writer(*structure, TabDesc, -1, false, DecSep, true);
  if (MainTabDef != nullptr && SubTabDef != nullptr) {
    // Both get the fields from the depth-to field on; the main layout then loses the soil kind
    // of the SEP3 tables, which only component lines carry.
    const TFullTextWriter full(*structure, TabDesc, -1, false, DecSep);
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    auto fill = [&](TGClass_TableStructure& ALayout, const std::vector<std::int32_t>& AFields) {
      ALayout.GetDescription()->AssignClass(structure->GetDescription());
      TGClass_FieldDefs* copies = ALayout.GetFieldDefs();
      copies->Clear();
      for (const std::int32_t f : AFields) copies->InsertFieldDefCopy(copies->FieldCount(), *fields.FieldDef(f));
    };
    fill(*MainTabDef, writer.LineFields(false));
    fill(*SubTabDef, full.LineFields(false));
  }
  WriteFullText(*this, *structure, TabDesc, writer, TheText, ARows);
}

void TGClass_VarnikObject::LAYERS_UpdateFullText(std::string_view TabDesc, const TStringList& TheText) {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(TabDesc);
  if (structure == nullptr || structure->GetFieldDefs() == nullptr) return;
  TGClass_Table* table = TABLES_TableNeeded(TabDesc);
  if (table == nullptr) return;
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const TFullTextWriter layout(*structure, TabDesc, -1, false, U'.', true);
  const char32_t localeSeparator = CurrentLocaleSettings().DecimalSeparator;
  // Line i belongs to the i-th row in the order the editor writes the rows (table order for a
  // table kept in line order); rows no line reaches follow in table order.
  std::vector<TGClass_Record*> rows;
  for (const TLineRow& row : LineRows(*table, *structure)) rows.push_back(row.Row);
  for (std::int32_t r = 0; r < table->GetRecordCount(); ++r)
    if (std::find(rows.begin(), rows.end(), table->FindRecord(r)) == rows.end()) rows.push_back(table->FindRecord(r));
  TGClass_TableData* data = table->GetTableData();
  for (std::int32_t i = 0; i < TheText.Count(); ++i) {
    if (static_cast<std::size_t>(i) >= rows.size()) rows.push_back(data->AppendRecord(data->RecordIDs_GetFreeRecordID(), true));
    TGClass_Record* row = rows[static_cast<std::size_t>(i)];
    std::string_view line = TheText[i];
    const bool component = line.starts_with(kComponentMark);
    if (component) line.remove_prefix(kComponentMark.size());
    const std::vector<std::int32_t> lineFields = layout.LineFields(component);
    const std::vector<std::string> parts = SplitFullTextLine(line, component);
    bool changed = false;
    for (std::size_t k = 0; k < lineFields.size(); ++k) {
      const std::int32_t f = lineFields[k];
      std::string text = k < parts.size() ? parts[k] : std::string();
      const bool numeric = fields.FieldDef(f)->Field_TypeC() == U'N';
      if (numeric) text = ReplaceChar(text, localeSeparator, U'.');
      const std::string stored = row->GetValue(f);
      const bool same = numeric ? SameNumericFullText(text, stored) : text == stored;
      if (same) continue;
      row->SetValue(f, text);
      changed = true;
    }
    if (changed) row->SetRecordState(trst_update);
  }
  // Rows beyond the last line go, the last first.
  for (std::size_t r = rows.size(); r > static_cast<std::size_t>(TheText.Count()); --r)
    data->DeleteRecord(rows[r - 1]->GetRecordIndex());
}

void TGClass_VarnikObject::LAYERS_CreateFullTextSEPExport(std::string_view TabDesc, TStringList& TheText,
                                                          std::vector<TGClass_Record*>* ARows) const {
  constexpr std::int32_t kSEPMaxFields = 6;
  bool hasComponents = false;
  LAYERS_CreateFullText(TabDesc, TheText, kSEPMaxFields, true, U'.', hasComponents, ARows);
}

}  // namespace varnik
