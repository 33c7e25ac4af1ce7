// Layer descriptions of a database whose location load procedure is "VUDERO": an object's
// version table and layer table built from the state borehole information system's tables.
// Reads only; the BIS tables are never written.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/TextCase.h"
#include "core/util/BoreholeTypes.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Where one kind of object keeps its BIS layers and how their depths are stored.
struct TBISLayout {
  std::string_view TypeTable;
  std::string_view LayerTable;
  std::string_view BISLayerTable;
  std::string_view LayerOrder;
  double DepthDivisor;
  std::int32_t Decimals;
  std::string_view OrderField;  // empty: the layers get no running number
};

constexpr TBISLayout kBoreholeLayout{"BOBISTYP", "BOBISSCH", "BIS_BOSCH", "TEUFE_BIS,SBESTFOLGE", 1.0, 2,
                                     "SBESTFOLGE"};
// The other BIS layer table stores depths in centimetres.
constexpr TBISLayout kOtherLayout{"BKBISTYP", "BKBISSCH", "BIS_BKSCH", "TEUFE_BIS", 100.0, 3, ""};

const TBISLayout& LayoutOf(std::string_view AObjectType) {
  return SameTextAscii(AObjectType, "BOVUDERO") ? kBoreholeLayout : kOtherLayout;
}

// Columns of a "BIS_TYP" row and fields of a type-table record.
constexpr std::int32_t kVersionKeyColumn = 0;
constexpr std::int32_t kFirstVersionDataColumn = 2;
constexpr std::int32_t kVersionField = 2;
constexpr std::int32_t kVersionKeyField = 3;
constexpr std::int32_t kFirstVersionDataField = 4;

// Columns of a BIS layer row.
constexpr std::int32_t kLayerKeyColumn = 0;
constexpr std::int32_t kDepthFromColumn = 4;
constexpr std::int32_t kDepthToColumn = 5;
constexpr std::int32_t kParentColumn = 6;
constexpr std::int32_t kFirstLayerDataColumn = 7;
constexpr std::string_view kMainLayerParent = "0";

// A main layer's BIS key, kept outside the record's fields while its version is built.
constexpr std::int32_t kLayerKeyValueIndex = 4711;

// The rows of one BIS table whose key column holds AKey. The key is bound: a key with an
// apostrophe is a value like any other and never part of the statement.
std::int32_t ReadBISRows(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AKeyColumn,
                         std::string_view AKey, std::string_view AOrder, sql::TVDOTable& ARows) {
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  std::string statement = "SELECT * FROM " + VDO_GetSchemaPrefixTabName(connection.DatabaseSettings().Schema(), ATable) +
                          " WHERE " + std::string(AKeyColumn) + " = :P1";
  if (!AOrder.empty()) statement += " ORDER BY " + std::string(AOrder);
  TReadTableContentOptions options;
  options.Include(rtcoo_ExpandStructure);
  return connection.ReadTableContent(statement, {{"P1", std::string(AKey)}}, ARows, options);
}

// Depths as the object keeps them: divided and written with the kind's decimals; a depth that
// is no number stays empty.
void SetDepth(TGClass_Record& ARecord, std::int32_t AField, const sql::TVDORecord& ARow, std::int32_t AColumn,
              const TBISLayout& ALayout) {
  if (AField < 0) return;
  bool valid = false;
  const double depth = ARow.GetValueReal(AColumn, valid);
  if (valid) ARecord.SetValueReal(AField, depth / ALayout.DepthDivisor, ALayout.Decimals);
}

void FillLayerRecord(TGClass_Record& ARecord, const TGClass_TableStructure& AStructure, const sql::TVDORecord& ARow,
                     const TBISLayout& ALayout) {
  const std::int32_t depthTo = AStructure.GetDepthToFldNr();
  SetDepth(ARecord, AStructure.GetDepthFromFldNr(), ARow, kDepthFromColumn, ALayout);
  SetDepth(ARecord, depthTo, ARow, kDepthToColumn, ALayout);
  const std::int32_t dataCount = AStructure.GetFieldDefs()->FieldCount() - kFirstLayerDataColumn;
  for (std::int32_t i = 0; i < dataCount && depthTo >= 0; ++i)
    ARecord.SetValue(depthTo + 1 + i, ARow.GetValue(kFirstLayerDataColumn + i));
}

void AppendVersions(TGClass_Table& ATypeTable, sql::TVDOTable& AVersions) {
  for (std::int32_t i = 0; i < AVersions.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = *AVersions.GetRecord_Intf(i);
    TGClass_Record* record = ATypeTable.AppendObjectRecord(false);
    record->SetValueInt(kVersionField, i + 1);
    record->SetValue(kVersionKeyField, row.GetValue(kVersionKeyColumn));
    const std::int32_t columns = AVersions.FieldDefs().GetFieldCount();
    for (std::int32_t column = kFirstVersionDataColumn; column < columns; ++column)
      record->SetValue(kFirstVersionDataField + column - kFirstVersionDataColumn, row.GetValue(column));
  }
}

// Main layers first, so that each sub-layer finds its main layer by the key kept beside it.
void BuildVersionLayers(TGClass_Table& AVersionLayers, sql::TVDOTable& ARows, const TBISLayout& ALayout) {
  const TGClass_TableStructure& structure = *AVersionLayers.GetTableStructure();
  const std::int32_t layerIDField = structure.GetDepthLayerIDFld();
  for (std::int32_t i = 0; i < ARows.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = *ARows.GetRecord_Intf(i);
    if (row.GetValue(kParentColumn) != kMainLayerParent) continue;
    TGClass_Record* record = AVersionLayers.CreateLayerRecord(-1, false, -1);
    FillLayerRecord(*record, structure, row, ALayout);
    record->SetValue(kLayerKeyValueIndex, row.GetValue(kLayerKeyColumn));
  }
  TGClass_TableData* data = AVersionLayers.GetTableData();
  for (std::int32_t i = 0; i < ARows.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = *ARows.GetRecord_Intf(i);
    const std::string parent = row.GetValue(kParentColumn);
    if (parent.empty() || parent == kMainLayerParent) continue;
    // A parent of another version, or of none, is not among this version's main layers.
    const std::int32_t mainIndex = data->FindRecordIndexByFieldValue(kLayerKeyValueIndex, parent);
    if (mainIndex < 0) continue;
    const std::int32_t layerID = data->Record(mainIndex)->GetValueInt(layerIDField);
    FillLayerRecord(*AVersionLayers.CreateLayerRecord(layerID, false, -1), structure, row, ALayout);
  }
}

// Moves the version's records, first first, into the layer table.
void MoveVersionLayers(TGClass_Table& AVersionLayers, TGClass_Table& ALayerTable, std::int32_t AVersion,
                       const TBISLayout& ALayout) {
  TGClass_TableData* source = AVersionLayers.GetTableData();
  TGClass_TableData* target = ALayerTable.GetTableData();
  const std::int32_t orderField = ALayout.OrderField.empty() ? -1 : ALayerTable.FindFieldIndex(ALayout.OrderField);
  std::int32_t order = 0;
  while (source->RecordCount() > 0) {
    auto* record = static_cast<TGClass_Record*>(target->Insert(source->AtDelete(0))->AsVarnik());
    // The key served the build only: it must not travel with the record.
    record->ClearColumn(kLayerKeyValueIndex);
    record->SetValueInt(kVersionField, AVersion);
    if (orderField >= 0) record->SetValueInt(orderField, ++order);
  }
}

void ReadBISLayerDescriptions(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject) {
  const std::string key = AObject.GENDATA_GetFieldContent("PKEY");
  if (key.empty()) return;
  const TBISLayout& layout = LayoutOf(AObject.ObjectDescriptor());
  TGClass_Table* typeTable = AObject.TABLES_CreateObjectTable(layout.TypeTable);
  if (typeTable == nullptr) return;
  TGClass_Table* layerTable = AObject.TABLES_CreateObjectTable(layout.LayerTable);
  if (layerTable == nullptr) return;

  sql::TVDOTable versions;
  const std::int32_t versionCount = ReadBISRows(ADatabase, "BIS_TYP", "MASTERKEY", key, {}, versions);
  AppendVersions(*typeTable, versions);
  for (std::int32_t version = 1; version <= versionCount; ++version) {
    std::int32_t typeRecordIndex = -1;
    TGClass_Table* versionLayers = AObject.CATTABS_VersionNeeded(CatT_LayerDescription, version, typeRecordIndex);
    if (versionLayers == nullptr || typeRecordIndex < 0) continue;
    const std::string versionKey = typeTable->FindRecord(typeRecordIndex)->GetValue(kVersionKeyField);
    sql::TVDOTable rows;
    ReadBISRows(ADatabase, layout.BISLayerTable, "FKEY", versionKey, layout.LayerOrder, rows);
    BuildVersionLayers(*versionLayers, rows, layout);
    MoveVersionLayers(*versionLayers, *layerTable, version, layout);
  }
  layerTable->GetTableData()->RecordIDs_RecountIDs();
  AObject.TTABS_RemoveTempTables(CatT_LayerDescription);
}

}  // namespace

void TGClass_DBData_Object::OBJECT_ReadBISLayerDescriptions(TGClass_Database& ADatabase,
                                                           TGClass_VarnikObject& AVarnikObject) {
  ReadBISLayerDescriptions(ADatabase, AVarnikObject);
}

}  // namespace varnik
