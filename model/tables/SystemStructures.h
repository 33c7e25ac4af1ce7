// The built-in structures of the system tables, built once at start from constant tables, and
// the structure definition: the 13-column layout of a stored field-definition table.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class IVarnikFieldDefs;
class TGClass_FieldDefs;
class TGClass_TableStructure;
class TGClass_TableStructures;

// Class ID 953: item 1 holds one table structure per system table, in the built-in order.
class TGClass_SystemStructures : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableStructuresIdent = 1 };

  TGClass_TableStructures* GetTableStructures() const;
  // The first structure whose descriptor equals ATAB_Desc ignoring the case of A to Z; null
  // when there is none.
  TGClass_TableStructure* GetSystemStructure(std::string_view ATAB_Desc) const;

  void InitProperties() override;
  // Builds the structures; an object that holds them already (loaded or copied) keeps its own.
  void AfterInitProperties() override;
};

// Class ID 952: item 1 holds the 13 field definitions of a stored field-definition table.
class TGClass_StructureDefinition : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldDefsIdent = 1 };

  TGClass_FieldDefs* GetFieldDefs() const;

  void InitProperties() override;
  // Builds the field list; an object that holds it already keeps its own.
  void AfterInitProperties() override;
  void InitHelp() override {}
};

// The process-wide pair. The core start creates it once, after the message tables are loaded
// (the long names come from them); the shut-down frees it. Both accessors give null outside.
void CreateSystemStructures();
void FreeSystemStructures();
TGClass_SystemStructures* SystemStructures();
TGClass_StructureDefinition* StructureDefinition();
// GetSystemStructure of the process-wide object; null before it is created.
TGClass_TableStructure* GetSystemStructure(std::string_view ATAB_Desc);
// The field definitions of a built-in system table structure ("LOCREG", "PRJMGR", "SYSINFO",
// ...), looked up ignoring case; null when there is none. Raises EVarnikError before the
// structures are created: no system table can be checked without them.
const IVarnikFieldDefs* SystemStructureFieldDefs(std::string_view ADescriptor);

// Offers the two classes for their class IDs (ProvideVarnikClass).
void ProvideSystemStructureClasses();

}  // namespace varnik
