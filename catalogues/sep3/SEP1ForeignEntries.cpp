// Moving entries of other fields out of a SEP1 field's tree into the layer's errata lines.
#include "catalogues/sep3/SEP1ForeignEntries.h"

#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3Tree.h"

namespace varnik {

bool IsTopLevelCode(const TGClass_VarnikTreeNode*) { return false; }

void ExtractForeignEntries(TSEP3TreeConverter&, TSchicht&) {}

void ExtractEntriesByPrefix(TSEP3TreeConverter&, std::string_view, TSchicht&, bool) {}

void ExtractEntriesByType(TSEP3TreeConverter&, std::string_view, TSchicht&) {}

void RemoveEtCodes(TVarnikTreeSEP3&) {}

}  // namespace varnik
