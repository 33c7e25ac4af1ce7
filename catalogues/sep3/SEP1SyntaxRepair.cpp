#include "catalogues/sep3/SEP1SyntaxRepair.h"

#include "catalogues/sep3/SEP1Converter.h"

namespace varnik {

std::int32_t RepairBySyntaxCheck(TSEP3TreeConverter&, TSchicht&, bool) { return 0; }
bool RemovePetrographyDuplicate(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
std::string ConvertCodeByTransformer(TSEP3TreeConverter&, std::string_view) { return {}; }
bool SplitColonAttribute(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
bool MergeQuantifierCode(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
bool TryReduceQuantifier(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
void ReduceQuantifier(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) {}
bool RoundPercentValue(TGClass_VarnikTreeNode*) { return false; }
bool ThicknessToDepth(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }
void RemoveDepthValue(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) {}
bool SplitSmPrefix(TSEP3TreeConverter&, TGClass_VarnikTreeNode*) { return false; }

}  // namespace varnik
