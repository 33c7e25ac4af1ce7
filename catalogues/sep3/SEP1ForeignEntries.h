// Entries of other fields in a SEP1 field text: codes written with another field's prefix
// ("G:" in a petrography) or of another field's types (a lime-content grade) are taken out of
// the tree and appended to the layer's errata lines, one line per target field.
#pragma once

#include <string_view>

namespace varnik {

class TGClass_VarnikTreeNode;
class TSEP3TreeConverter;
class TSchicht;
class TVarnikTreeSEP3;

// A code node directly under the root, an element of an enumeration directly under the root,
// or an element of a transition that is an element of such an enumeration.
bool IsTopLevelCode(const TGClass_VarnikTreeNode* Node);

// The steps of the converter's current dictionary, in order; the errata steps only without
// options or with ExtractErrata set.
void ExtractForeignEntries(TSEP3TreeConverter& Converter, TSchicht& Layer);
// Code nodes whose text begins with Prefix (case-sensitive) go to the errata line of Prefix.
void ExtractEntriesByPrefix(TSEP3TreeConverter& Converter, std::string_view Prefix, TSchicht& Layer,
                            bool TopLevelOnly);
// Code nodes of one of the target dictionary's type names go to the target's errata line;
// a target without type names does nothing.
void ExtractEntriesByType(TSEP3TreeConverter& Converter, std::string_view Target, TSchicht& Layer);
// Deletes every "et" node of the tree.
void RemoveEtCodes(TVarnikTreeSEP3& Tree);

}  // namespace varnik
