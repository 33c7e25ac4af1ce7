// The load of a database's measurement description from its system tables. Rows are nested by
// the load's own rule (descriptors compared ignoring ASCII case), never by what SQL matched.
#include "catalogues/measurements/MeasurementSystemData.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeDictionaries.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/CommandSets.h"

namespace varnik {

namespace {

// The columns of a parameter row the field definition reads (TAB_DESC ... and the extensions).
constexpr std::int32_t kParameterRowColumns = 18;

// Values of the RELAT_TYP column. They are stored in the database, so existing numbers must not be
// changed or reused.
enum TRelationType : std::int64_t { relat_Root = 1, relat_Group = 2, relat_DataType = 3 };

using TRows = std::vector<sql::TVDO_DF_DataRecord>;

std::string ValueAsText(const TVDOValue& AValue) {
  if (const std::string* text = std::get_if<std::string>(&AValue)) return *text;
  if (const std::int64_t* number = std::get_if<std::int64_t>(&AValue)) return std::to_string(*number);
  if (const double* real = std::get_if<double>(&AValue)) {
    // The shortest round-trip form of a double takes at most 24 characters, so 32 are enough and
    // the result needs no error check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
    return std::string(buffer, result.ptr);
  }
  return {};
}

// Cells are numbered by their place in AColumns, not by the table's own column order. Whoever
// changes a column list must change the numbers used by the functions that read those rows.
TRows ReadRows(TGClass_Database& ADatabase, std::string_view ATable, const std::vector<std::string>& AColumns,
               std::string_view AOrder) {
  std::string columns;
  // The comma goes before every name but the first: INV_TYPE and DAT_TYPE give
  // "INV_TYPE,DAT_TYPE".
  for (const std::string& column : AColumns) columns += (columns.empty() ? "" : ",") + column;
  const TVDOReadResult result = ADatabase.VDODatabase->VDO_ReadSQL(
      "SELECT " + columns + " FROM " + ADatabase.SQL_GetTableName(ATable) + " ORDER BY " + std::string(AOrder));
  TRows rows;
  rows.reserve(result.Rows.size());
  for (const std::vector<TVDOValue>& values : result.Rows) {
    sql::TVDO_DF_DataRecord& row = rows.emplace_back();
    for (std::size_t i = 0; i < values.size(); ++i)
      row.SetStringValue(static_cast<std::int32_t>(i), ValueAsText(values[i]));
  }
  return rows;
}

// The parameter rows are read by the checked structure's own leading columns, in the order the
// field definition reads them.
std::vector<std::string> ParameterColumns(const TGClass_Database& ADatabase) {
  // The structure must have been checked before the load. Without it the column names are unknown,
  // and the load stops here instead of reading cells under wrong numbers.
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("MESSTRS");
  if (structure == nullptr) throw EVarnikError::CreateResFmt(kMsgInvalidReference, {"SYS_MESSTRS"});
  std::vector<std::string> columns;
  // Columns past the eighteenth are not read; a table with fewer gives a shorter row.
  const std::int32_t count = std::min(structure->FieldDefs.GetFieldCount(), kParameterRowColumns);
  for (std::int32_t i = 0; i < count; ++i) columns.push_back(structure->FieldDefs.GetFieldDef_Intf(i)->GetFieldName());
  return columns;
}

// The relation table is read when it was checked already or exists (then it is checked first).
bool RelationTableReadable(TGClass_Database& ADatabase) {
  if (ADatabase.DatabaseStructures.StructureChecked("DATRELAT")) return true;
  // A database without this table has no complex data types to nest, so its absence is an answer
  // and not an error.
  if (!ADatabase.VDODatabase->TableInDBExists(ADatabase.SQL_GetTableName("SYS_DATRELAT"))) return false;
  ADatabase.STRUCTURE_CheckSystemTable("SYS_", "DATRELAT", tddl_Check, {}, TStringList());
  return true;
}

// All rows are held in memory for the whole build. HasRelations tells a relation table that could
// not be read from one that is merely empty.
struct TSystemRows {
  TRows InvTypes, InvTabs, DataTypes, Groups, Parameters, Relations;
  bool HasRelations = false;
};

TSystemRows ReadSystemRows(TGClass_Database& ADatabase) {
  TSystemRows rows;
  rows.InvTypes = ReadRows(ADatabase, "SYS_INVTYPES", {"INV_TYPE", "INV_NAME", "INV_OPT"}, "INV_TYPE");
  rows.InvTabs = ReadRows(ADatabase, "SYS_INVTABS", {"INV_TYPE", "DAT_TYPE"}, "INV_TYPE");
  rows.DataTypes = ReadRows(ADatabase, "SYS_DATTYPES", {"DAT_TYPE", "DAT_NAME", "DAT_OPT"}, "DAT_TYPE");
  // The loader adds groups in row order, so GRP_CNT decides their order within a data type;
  // MEASUREMENTS_STFGRP numbers them from 1 when it writes them.
  rows.Groups = ReadRows(ADatabase, "SYS_STFGRP", {"DAT_TYPE", "FIELD_GRP", "GRP_NAME", "GRP_OPT"},
                         "DAT_TYPE,TAB_DESC,GRP_CNT");
  // Sorting by FIELD_CNT within FIELD_GRP fixes the order in which AddParameters appends a group's
  // parameters.
  rows.Parameters = ReadRows(ADatabase, "SYS_MESSTRS", ParameterColumns(ADatabase), "FIELD_GRP,FIELD_CNT");
  rows.HasRelations = RelationTableReadable(ADatabase);
  // SORTID orders the rows of one root, and so the groups and subtypes that TRelationTree
  // attaches.
  if (rows.HasRelations)
    rows.Relations = ReadRows(ADatabase, "SYS_DATRELAT",
                              {"RELATIONID", "PARENTID", "RELAT_TYP", "RELAT_NAME", "DAT_TYPE", "VARNIKGUID"},
                              "DAT_TYPE,SORTID");
  return rows;
}

// Stored texts may come back blank-padded from fixed-width columns.
std::string Text(const sql::TVDO_DF_DataRecord& ARow, std::int32_t AColumn) {
  // Only trailing blanks go: "AB  " becomes "AB", and a cell of blanks becomes empty, which the
  // checks for missing descriptors rely on.
  std::string text = ARow.GetStringValue(AColumn);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void AddInvestigationTypes(TGClass_MeasurementDescription& ADescription, const TSystemRows& ARows) {
  for (const sql::TVDO_DF_DataRecord& row : ARows.InvTypes) {
    TGClass_MeasurementInvType* invType = ADescription.GetInvTypes()->AddInvType(Text(row, 0));
    invType->GetDisplayName_LocalizeStrings()->SetupNew(Text(row, 1));
    // The options are a 32-bit pattern. The cast keeps the bits even if the column hands them back
    // as a negative number: -1 becomes 0xFFFFFFFF.
    invType->SetOptions(static_cast<std::uint32_t>(row.GetIntValue(2)));
    for (const sql::TVDO_DF_DataRecord& pair : ARows.InvTabs) {
      if (!SameTextAscii(Text(pair, 0), invType->Descriptor())) continue;
      const std::string dataType = Text(pair, 1);
      // A link without a data type is treated as damaged data and ends the load, with the
      // investigation type named in the message.
      if (dataType.empty()) throw EVarnikError::CreateResFmt(kMsgInvalidReference, {invType->Descriptor()});
      invType->GetDataTypes()->AddString(dataType);
    }
  }
}

// Takes the number that follows the three-character data type in TAB_DESC. The digits "00012" give
// 12; "12A", an empty text or a number too large for 32 bits gives 0, because the whole text must
// parse.
std::uint32_t ParamIDOf(std::string_view ATabDesc) {
  const std::string digits = CharSubstr(ATabDesc, 3, 5);
  std::uint32_t id = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size() ? id : 0;
}

void AddParameters(TGClass_MeasurementParameterGroup& AGroup, std::string_view ADataType, const TRows& AParameters) {
  for (const sql::TVDO_DF_DataRecord& row : AParameters) {
    const std::string tabDesc = Text(row, 0);
    // Both tests are needed: cell 9 names the group, but another data type may use the same group
    // descriptor, so the first three characters of TAB_DESC must also match the data type.
    if (!SameTextAscii(Text(row, 9), AGroup.Descriptor()) || !SameTextAscii(CharSubstr(tabDesc, 0, 3), ADataType))
      continue;
    // The type and length given here are only a start; the definition is then filled from the row.
    TGClass_FieldDef* parameter = AGroup.GetParamDefs()->AddField(Text(row, 1), "C", 1, 0);
    parameter->SetFromDFRecord(row);
    parameter->SetParam_ID(ParamIDOf(tabDesc));
  }
}

void AddDataTypes(TGClass_MeasurementDescription& ADescription, const TSystemRows& ARows) {
  for (const sql::TVDO_DF_DataRecord& row : ARows.DataTypes) {
    TGClass_MeasurementDataType* dataType = ADescription.GetDataTypes()->AddDataType(Text(row, 0));
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, Text(row, 1));
    dataType->SetOptions(static_cast<std::uint32_t>(row.GetIntValue(2)));
    auto* groups = static_cast<TGClass_MeasurementParameterGroups*>(dataType->MeasurementParameterGroups());
    // Every group row is compared with every data type, since the database's sort order and case
    // rules are not relied on for the nesting.
    for (const sql::TVDO_DF_DataRecord& groupRow : ARows.Groups) {
      if (!SameTextAscii(Text(groupRow, 0), dataType->Descriptor())) continue;
      const std::string descriptor = Text(groupRow, 1);
      if (descriptor.empty()) throw EVarnikError::CreateResFmt(kMsgInvalidReference, {dataType->Descriptor()});
      TGClass_MeasurementParameterGroup* group = groups->AddGroup(descriptor, Text(groupRow, 2));
      group->SetPVWord32(TGClass_MeasurementParameterGroup::OptionsIdent,
                         static_cast<std::uint32_t>(groupRow.GetIntValue(3)));
      AddParameters(*group, dataType->Descriptor(), ARows.Parameters);
    }
  }
}

// ---- Complex data types from the relation rows ----

class TRelationTree {
 public:
  // Keeps references only, so the description and the rows must outlive the tree.
  TRelationTree(TGClass_MeasurementDescription& ADescription, const TRows& ARows)
      : FDescription(ADescription), FRows(ARows) {}

  // Each row with PARENTID 0 starts a tree, and its DAT_TYPE names the root data type. Take rows 1
  // (parent 0), 2 (parent 1, group) and 3 (parent 2, data type): the root gets the group of row 2,
  // and the data type named in row 3 moves into that group. A root the description does not know
  // is skipped with all its rows.
  void Build() {
    for (const sql::TVDO_DF_DataRecord& row : FRows) {
      if (row.GetIntValue(1) != 0) continue;
      const std::string root = Text(row, 4);
      if (TGClass_MeasurementDataType* dataType = FDescription.GetDataTypes()->FindByDescriptor(root))
        AttachToDataType(*dataType, root, row.GetIntValue(0));
    }
  }

 private:
  template <typename TVisit>
  void ForEachChild(std::string_view ARoot, std::int64_t ARelationID, TVisit AVisit) {
    // A child must share the root's DAT_TYPE as well as point to the parent's RELATIONID, so trees
    // of different roots stay apart.
    for (const sql::TVDO_DF_DataRecord& row : FRows)
      if (SameTextAscii(Text(row, 4), ARoot) && row.GetIntValue(1) == ARelationID) AVisit(row);
  }

  // Calls AttachToGroup for each group found, which calls back here for each subtype, so the
  // levels alternate between data types and groups to the depth the rows have.
  void AttachToDataType(TGClass_MeasurementDataType& ADataType, std::string_view ARoot, std::int64_t ARelationID) {
    ForEachChild(ARoot, ARelationID, [&](const sql::TVDO_DF_DataRecord& row) {
      if (row.GetIntValue(2) != relat_Group) return;
      TGClass_MeasurementDataTypeGroup* group = ADataType.MeasurementDataTypeGroups()->AddGroup(Text(row, 3));
      group->SetGUID(Text(row, 5));
      AttachToGroup(*group, ARoot, row.GetIntValue(0));
    });
  }

  void AttachToGroup(TGClass_MeasurementDataTypeGroup& AGroup, std::string_view ARoot, std::int64_t ARelationID) {
    ForEachChild(ARoot, ARelationID, [&](const sql::TVDO_DF_DataRecord& row) {
      if (row.GetIntValue(2) != relat_DataType) return;
      TGClass_MeasurementDataTypes* topLevel = FDescription.GetDataTypes();
      TGClass_MeasurementDataType* subType = topLevel->FindByDescriptor(Text(row, 3));
      // A name not found among the top-level data types drops this row, and the rows below it are
      // never visited.
      if (subType == nullptr) return;
      // The data type is moved, not copied: it leaves the top-level collection, and the same
      // object goes on to receive its own groups in the next step.
      AGroup.MeasurementDataTypes()->MoveCollectionItemFrom(topLevel, subType);
      AttachToDataType(*subType, ARoot, row.GetIntValue(0));
    });
  }

  TGClass_MeasurementDescription& FDescription;
  const TRows& FRows;
};

void BuildDescription(TGClass_Database& ADatabase, TGClass_MeasurementDescription& ADescription) {
  // Every table is read before the description is touched, so a failed read leaves the new
  // description without any rows.
  const TSystemRows rows = ReadSystemRows(ADatabase);
  AddInvestigationTypes(ADescription, rows);
  AddDataTypes(ADescription, rows);
  ADescription.DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
  // The nesting looks data types up by descriptor and moves them out of the top level, so it must
  // follow the steps that add and check them.
  if (rows.HasRelations) TRelationTree(ADescription, rows.Relations).Build();
  ADescription.DESCRIPTION_AddSystemDataTypeParameters(ADatabase.ObjectTypeDefinitions.get());
}

}  // namespace

void MEASUREMENTS_LoadSystemData(TGClass_Database& ADatabase) {
  ADatabase.DatDictObjectTypes.Clear();
  // The new description is in place before the reading starts. From here on the previous one is
  // gone, whatever the outcome.
  ADatabase.MeasurementDescription = CreateDatabaseMeasurementDescription(ADatabase);
  // The new description's data types check their tables again on first use.
  ADatabase.DatabaseStructures.DeleteTableStructuresOfTabType(kDataTypeTableTabType);
  try {
    BuildDescription(ADatabase, *DatabaseMeasurementDescription(ADatabase));
    // The dictionaries come last because the description has to be complete by then.
    DICTIONARY_LoadDataTypesDictionaries(ADatabase);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 1, kMsgTablesUnreadable, {}, EC_DataStructureError);
  }
}

}  // namespace varnik
