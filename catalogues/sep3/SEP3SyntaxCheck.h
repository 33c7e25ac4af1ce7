// The syntax check of a SEP3-coded layer text on its code tree: seven tests in a fixed order
// (separators, brackets, each code, transitions, attributes, main components, layer types); the
// first failure names its node and leaves message IDs in the validity record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/sep3/SEP3Tree.h"

namespace varnik {

class TStringList;
class TTG_ValidInfo;

// Builds Tree from Inhalt with the layer bounds of ValidInfo and checks it; DictionaryKA4 is not
// used. Null means valid. A text that builds no tree (empty, dictionary not registered) is not
// checked: the nodes a previous text left would report that text's fault.
TGClass_VarnikTreeNode* CheckSyntax(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, bool DictionaryKA4,
                                    std::string_view Inhalt, TTG_ValidInfo& ValidInfo);
// The seven tests on the built tree; cop_NoTrennzeichen skips the separator test.
TGClass_VarnikTreeNode* CheckSyntaxSEP3(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo,
                                        TSEP3_CheckOptions ACheckOptions);

TGClass_VarnikTreeNode* CheckTrennzeichen(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckKlammer(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckFormalCodes(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckUebergang(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckAttribut(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckAufzahl(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);
TGClass_VarnikTreeNode* CheckSARTFld(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo);

// The failures whose message names the related code ("%s" of 4018, 4025, 4029).
bool SEP3ErrorNamesRelatedCode(std::int32_t ErrorNumber);
// The message of a failed validation for callers that show the error number's text: for a
// failure naming its related code, the text the registration formatted while its tree lived
// (the number's own text holds a bare "%s").
std::string SEP3ValidMessageByErrorNumber(const TTG_ValidInfo& ValidInfo);
// The texts of a failure, lines separated by CR alone. ErrorRelNode is read as a node of the
// checked tree, so the tree must still live.
std::string GetErrorMsg(const TTG_ValidInfo& ValidInfo);
std::string GetErrorMsgKAB(const TTG_ValidInfo& ValidInfo);
// True for the failures that come with a list of codes; List gets the codes that would fit, in
// the dictionary's order, when the related node is a typed code of a registered dictionary.
bool FillErrorShowList(TVarnikTreeSEP3& Tree, const TTG_ValidInfo& ValidInfo, TStringList& List);

}  // namespace varnik
