// Repairing the SEP3 tree of a SEP1 field text until the SEP3 syntax check passes: the check
// finds the first fault, the repair for that fault changes the tree, and so on until the check
// passes or a pass makes no progress. What stays becomes an error line in ErrList.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_VarnikTreeNode;
class TSEP3TreeConverter;
class TSchicht;

// The message ID of the fault left, or 0. WithPreSteps first runs the topsoil genesis (petrography),
// the code conversion and the extraction of entries of other fields.
std::int32_t RepairBySyntaxCheck(TSEP3TreeConverter& Converter, TSchicht& Layer, bool WithPreSteps);

// The repair actions; each works on the converter's tree and current dictionary.
bool RemovePetrographyDuplicate(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
// Empty without transformer, transformation dictionary or entry.
std::string ConvertCodeByTransformer(TSEP3TreeConverter& Converter, std::string_view Text);
bool SplitColonAttribute(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
bool MergeQuantifierCode(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
bool TryReduceQuantifier(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
void ReduceQuantifier(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
// Whole percent, halves to the even number.
bool RoundPercentValue(TGClass_VarnikTreeNode* Node);
bool ThicknessToDepth(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
void RemoveDepthValue(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);
bool SplitSmPrefix(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node);

}  // namespace varnik
