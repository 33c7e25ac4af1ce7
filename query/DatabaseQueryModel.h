// The query model's side of the database model's query operations: default queries, system
// queries below object-manager nodes, copies into other projects and virtual-project queries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_GQQuery;

// The default query name a system query replaces: a number stands for that message's text.
std::string DefaultQueryNameText(std::string_view AName);

// The query of the virtual project AValue over the main table T joined to the location registry
// R (both as SQL names), named AName.
void InitVirtualProjectQuery(TGClass_GQQuery& AQuery, std::string_view AMainTable, std::string_view ARegistryTable,
                             std::string_view AProjectField, std::string_view AValue, std::string_view AName);

// Registers the query model with the database model (IQueryModel) and the where-clause text of
// database dictionaries; the query library's start-up registration calls it.
void RegisterDatabaseQueryModel();

}  // namespace varnik
