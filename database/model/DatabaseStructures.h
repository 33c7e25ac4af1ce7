// The table structures an open database has checked against its tables: the registry that makes
// a table known to the open database, with the physical types the check found.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "sql/DdlCommands.h"
#include "sql/VDOTable.h"

namespace varnik {

// One checked structure: its descriptor and its field list as the table has it.
struct TDatabaseStructure {
  std::string Descriptor;
  sql::TVDOFieldDefs FieldDefs;
  // The table description's Tab_Type; 17 marks a measurement data-type table, which the
  // measurement load forgets so that its next use checks it again.
  std::int32_t TabType = 0;
};

// Copies a field list (name, type, length, options, physical type and index) into ADest,
// replacing what ADest held.
void CopyFieldDefs(const IVarnikFieldDefs& ASource, sql::TVDOFieldDefs& ADest);

class TDatabaseStructures {
 public:
  // Ignoring case; null when none is registered.
  TDatabaseStructure* TableStructureByDescriptor(std::string_view ADescriptor) const;
  bool StructureChecked(std::string_view ADescriptor) const { return TableStructureByDescriptor(ADescriptor) != nullptr; }
  // Registers a copy of AStructure under ADescriptor unless one is registered (the first stays):
  // the physical data types and indexes of APhysical, its further columns appended, and without
  // the field PRJ_ID when ARemovePrjID.
  TDatabaseStructure* AddDatabaseStructure(std::string_view ADescriptor, const IVarnikFieldDefs& AStructure,
                                           const sql::TVDO_DF_TabDef& APhysical, bool ARemovePrjID);
  void DeleteTableStructure(std::string_view ADescriptor);
  // Forgets every structure of that Tab_Type.
  void DeleteTableStructuresOfTabType(std::int32_t ATabType);
  // The descriptors of the structures of that Tab_Type, in registration order.
  std::vector<std::string> DescriptorsOfTabType(std::int32_t ATabType) const;
  void Clear() { FItems.clear(); }
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }

 private:
  std::vector<std::unique_ptr<TDatabaseStructure>> FItems;
};

}  // namespace varnik
