// Object types stored in a database's own definitions for the tests of the registry operations:
// a type with its core tables, each table with its kind and field names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

inline void AddTestObjectType(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                              std::initializer_list<const char*> ATables) {
  auto* objectType = static_cast<TGClass_ObjectType*>(
      ADefinitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(ADescriptor);
  for (const char* table : ATables) objectType->AddCoreTableDescriptor(table);
}

// Field types do not matter to the operations under test: only the names and the kind.
inline void AddTestTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                         std::uint16_t AKind, std::initializer_list<const char*> AFields) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(AKind);
  for (const char* field : AFields) structure->GetFieldDefs()->AddField(field, "C", 40, 0);
}

}  // namespace varnik
