// Small helpers the edit object's rule files share: names compared ignoring case, the DABO
// descriptors, and field look-ups by name in a table structure (-1 when absent).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_TableStructure;

namespace edit_rules {

bool IsOneOf(std::string_view AName, std::initializer_list<std::string_view> ANames);
bool IsDABOType(std::string_view ADescriptor);
bool IsLayerTable(std::int32_t ATableType);
std::int32_t TableTypeOf(const TGClass_TableStructure& AStructure);
std::string FieldNameAt(const TGClass_TableStructure& AStructure, std::int32_t AFieldIndex);
std::int32_t FieldIndexOf(const TGClass_TableStructure& AStructure, std::string_view AFieldName);
// The ordered field-name lists of the structure's field dependencies in the system definitions.
std::vector<std::vector<std::string>> FieldDependencyLists(std::string_view ADescriptor);

}  // namespace edit_rules
}  // namespace varnik
