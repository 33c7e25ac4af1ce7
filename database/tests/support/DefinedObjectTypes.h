// Real object types for the database-model tests: built into a definitions set (a database's
// own or the system's) with their core tables and versions, and the system definitions of a scope.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"
#include "sql/BASDatabase.h"

namespace varnik {

// One core table of a test object type: text fields of FieldLength, numbered from 1; a field
// written "NAME:DICT" uses the dictionary DICT.
struct TDefinedTable {
  std::string Descriptor;
  std::uint16_t Kind = 1;
  std::vector<std::string> Fields;
  std::uint32_t Options = 0;
  std::uint8_t FieldLength = 10;
};

// The table's core structure in the definitions.
inline TGClass_TableStructure& AddDefinedTable(TGClass_ObjectTypeDefinitions& ADefinitions,
                                               const TDefinedTable& ATable) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ATable.Descriptor);
  structure->GetDescription()->SetTab_Type(ATable.Kind);
  structure->GetDescription()->SetTab_Opt(ATable.Options);
  std::uint16_t number = 1;
  for (const std::string& field : ATable.Fields) {
    const std::size_t colon = field.find(':');
    TGClass_FieldDef* definition =
        structure->GetFieldDefs()->AddField(field.substr(0, colon), "C", ATable.FieldLength, 0, number++, 0, "");
    if (colon != std::string::npos) definition->SetField_Dic(field.substr(colon + 1));
  }
  return *structure;
}

// An object type of the definitions with its display name and core tables (a structure the set
// already holds is shared, as object types of one set share them).
inline TGClass_ObjectType& AddDefinedObjectType(TGClass_ObjectTypeDefinitions& ADefinitions,
                                                std::string_view ADescriptor, std::string_view ADisplayName,
                                                std::initializer_list<TDefinedTable> ATables = {},
                                                std::uint32_t AOptions = 0) {
  TGClass_ObjectType& objectType = *AddTestObjectType(ADefinitions, ADescriptor, {});
  objectType.SetDisplayName(ADisplayName);
  objectType.SetOptions(AOptions);
  for (const TDefinedTable& table : ATables) {
    objectType.AddCoreTableDescriptor(table.Descriptor);
    if (!ADefinitions.HasDefinitionsCoreStructure(table.Descriptor)) AddDefinedTable(ADefinitions, table);
  }
  return objectType;
}

// A version of the object type. With AValidVersion, a database holding a form below it is told
// AMessage when it is opened, as an error or a warning.
inline void AddObjectTypeVersion(TGClass_ObjectType& AObjectType, std::string_view AVersion, TErrorType AErrorType,
                                 std::string_view AValidVersion = {}, std::string_view AMessage = {}) {
  auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(AObjectType.ObjectTypeVersionOptionSets()->AddClassToCollection(
      TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
  set->SetVersionStr(AVersion);
  set->SetErrorType(AErrorType);
  set->SetActionType(AValidVersion.empty() ? at_None : at_OnOpenDB);
  set->SetValidVersion(AValidVersion);
  if (!AMessage.empty()) set->ValidVersionMessage()->SetString(gstr_automatic, AMessage);
  AObjectType.ObjectTypeVersionOptionSets()->SortVersionsDown();
}

// An object type as a database's SYS_LOC* tables store it: the general data LOCHEAD (kind 17, no
// template to match) and, when given, one more table; opening loads it into the definitions.
struct TStoredField {
  std::string Name;
  std::string Type = "C";
  std::int32_t Length = 10;
};
struct TStoredTable {
  std::string Descriptor;
  std::int32_t Kind = 0;
  std::vector<TStoredField> Fields;
};
inline void StoreDefinedObjectType(TVDOBASDatabase& AConnection, std::string_view ADescriptor,
                                   std::string_view AVersion, const TStoredTable& AExtra = {},
                                   std::uint32_t AOptions = 0) {
  const std::string type = "'" + std::string(ADescriptor) + "'";
  AConnection.ExecuteSQL("INSERT INTO VARNIK_SYS_LOCTYPES (GEN_DESC, GEN_NAME, GEN_OPT, GEN_VERS) VALUES (" + type +
                         ", 'Bohrung', " + std::to_string(AOptions) + ", '" + std::string(AVersion) + "')");
  std::vector<TStoredTable> tables{{"LOCHEAD", 17, {{"LOCID"}}}};
  if (!AExtra.Descriptor.empty()) tables.push_back(AExtra);
  for (const TStoredTable& table : tables) {
    const std::string name = "'" + table.Descriptor + "'";
    AConnection.ExecuteSQL("INSERT INTO VARNIK_SYS_LOCTABS (GEN_DESC, TAB_DESC) VALUES (" + type + ", " + name + ")");
    AConnection.ExecuteSQL(
        "INSERT INTO VARNIK_SYS_LOCTABTY (TAB_DESC, TAB_NAME, TAB_TYPE, TAB_OPT, TAB_TRC, INV_TYPE) VALUES (" + name +
        ", 'Tabelle', " + std::to_string(table.Kind) + ", 0, 0, '')");
    std::int32_t number = 1;
    for (const TStoredField& field : table.Fields)
      AConnection.ExecuteSQL(
          "INSERT INTO VARNIK_SYS_LOCSTRS (TAB_DESC, FIELD_NAME, FIELD_TYPE, FIELD_LEN, FIELD_DEC, FIELD_CNT, "
          "FIELD_OPT, FIELD_LONG) VALUES (" + name + ", '" + field.Name + "', '" + field.Type + "', " +
          std::to_string(field.Length) + ", 0, " + std::to_string(number++) + ", 0, '" + field.Name + "')");
  }
}

// The system definitions, empty, for the span of a scope.
class TSystemDefinitionsScope {
 public:
  TSystemDefinitionsScope() { CreateSystemObjectTypeDefinitions(); }
  ~TSystemDefinitionsScope() { FreeSystemObjectTypeDefinitions(); }
  TSystemDefinitionsScope(const TSystemDefinitionsScope&) = delete;
  TSystemDefinitionsScope& operator=(const TSystemDefinitionsScope&) = delete;

  TGClass_ObjectTypeDefinitions& operator*() const { return *SystemObjectTypeDefinitions(); }
};

}  // namespace varnik
