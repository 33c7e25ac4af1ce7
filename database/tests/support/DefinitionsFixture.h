// Object types stored in a database's own definitions for the tests of the registry operations:
// the object types of the definitions' fixture, and core tables with a kind and field names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {

// Field types do not matter to the registry's operations: only the names and the kind.
inline void AddTestTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                         std::uint16_t AKind, std::initializer_list<const char*> AFields) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(AKind);
  for (const char* field : AFields) structure->GetFieldDefs()->AddField(field, "C", 40, 0);
}

}  // namespace varnik
