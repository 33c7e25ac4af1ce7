// Moving misplaced attributes of a SEP1 text to the code they describe in the SEP3 tree,
// keeping enumerations in the order of the input, and swapping a code with its attribute.
#pragma once

#include <string>
#include <string_view>

#include "catalogues/sep3/SEP1TreeConversion.h"

namespace varnik {

// ADictionary empty: each code's dictionary follows its prefix.
bool IsAllowedAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target,
                        TGClass_VarnikTreeNode* Attribute, std::string_view ADictionary);
TGClass_VarnikTreeNode* FindAttributeTarget(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node);
TGClass_VarnikTreeNode* FindTargetInPrecedingSiblings(const TSEP1TreeContext& Context,
                                                      TGClass_VarnikTreeNode* Node, std::string_view TypeName);
void AttachAsAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target,
                       TGClass_VarnikTreeNode* Node);
void PlaceInEnumeration(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                        TGClass_VarnikTreeNode* List);
void SwapCodeWithAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node);
void SwapWithPrevious(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                      TGClass_VarnikTreeNode* Element);
bool FirstAttributeAllowed(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node);
bool FindAllowedAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                          TGClass_VarnikTreeNode*& Element);
void InsertIntoEnumeration(TGClass_VarnikTreeNode* Target, TGClass_VarnikTreeNode* Node);
void AttachAndGather(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target, TGClass_VarnikTreeNode* Node);
void RegroupLeadingCode(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node);
void TransitionToEnumeration(TGClass_VarnikTreeNode* Node);
std::string AppendAttributeText(std::string_view Text, std::string_view Attribute);

}  // namespace varnik
