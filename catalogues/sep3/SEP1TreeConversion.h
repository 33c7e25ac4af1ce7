// The SEP3 tree between parsing and the syntax repair of the SEP1-to-SEP3 layer converter:
// writing a (sub)tree back as text, renaming older codes, merging stratigraphy attributes,
// placing the topsoil genesis, converting codes and quoted plain texts, finding main rocks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "catalogues/sep3/SEP3Tree.h"

namespace varnik {

class TGClass_SvzCodeTransformer;
class TLayerDescriptionSplitter;
class TStringList;

// What the tree operations read and write of the converter; the converter fills it for each
// call. The lists, splitter and transformer are not owned; a null transformer skips every
// transformer step.
struct TSEP1TreeContext {
  TVarnikTreeSEP3* Tree = nullptr;
  std::string Dictionary;  // descriptor of the current dictionary
  const TGClass_SvzCodeTransformer* Transformer = nullptr;
  TStringList* ActList = nullptr;
  TStringList* KlarList = nullptr;
  const TLayerDescriptionSplitter* Splitter = nullptr;
  bool WithInterpretation = false;
  // The converter's prefix table: the dictionary of a field prefix ("P:"), empty for none, and
  // the message prefix of a dictionary. Unset, both answer empty.
  std::function<std::string(std::string_view Prefix)> PrefixDictionary;
  std::function<std::string(std::string_view Dictionary)> MessagePrefix;

  std::string DictionaryOfPrefix(std::string_view Prefix) const;
  std::string MessagePrefixOf(std::string_view ADictionary) const;
  // Message prefix of the current dictionary + Line, into ActList.
  void AddAction(const std::string& Line) const;
};

// The four markers "¥", "¶", "-" and the attribute group; false for null and code nodes.
bool IsStructureNode(const TGClass_VarnikTreeNode* Node);
// The marker tests of the converter's steps; each is false for null.
inline bool IsGroupNode(const TGClass_VarnikTreeNode* Node) {
  return Node != nullptr && Node->Text() == kSEP3AttributeGroup;
}
inline bool IsEnumerationNode(const TGClass_VarnikTreeNode* Node) {
  return Node != nullptr && Node->Text() == kSEP3Enumeration;
}
inline bool IsTransitionNode(const TGClass_VarnikTreeNode* Node) {
  return Node != nullptr && Node->Text() == kSEP3Transition;
}
inline bool IsListNode(const TGClass_VarnikTreeNode* Node) { return IsEnumerationNode(Node) || IsTransitionNode(Node); }
// Markers and the blank carry no code.
inline bool IsCodeNode(const TGClass_VarnikTreeNode* Node) {
  return Node != nullptr && !IsStructureNode(Node) && Node->Text() != kSEP3Blank;
}
// A marker's name in messages (9279, 9274, 9275, 9278); any other text is its own name.
std::string MarkerName(std::string_view Text);
// The code is of type TypeName (whole name, ignoring case) in list List (0 types, 2 attributes)
// of ADictionary (empty: the tree's dictionary for the node's prefix). Markers are of no type.
bool NodeHasTypeName(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node, std::string_view ADictionary,
                     std::string_view TypeName, std::int32_t List = 0);

// Consumes the markers of the subtree (the whole tree for a null Start).
std::string TreeToText(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Start);
// TreeToText of a copy: the tree keeps its markers.
std::string TreeCopyToText(const TVarnikTreeSEP3& Tree);
// Copies the children of From under To, texts and attributes, depth-first.
void CopyChildNodes(const TGClass_VarnikTreeNode* From, TGClass_VarnikTreeNode* To);
std::string AttributeText(const TGClass_VarnikTreeNode* Node, bool Bracket);

void RenameLegacyCodes(TVarnikTreeSEP3& Tree);
// Unmask is the text preparation's UnmaskQuotedText.
void UnmaskQuotedNodes(TVarnikTreeSEP3& Tree, const std::function<std::string(std::string_view)>& Unmask);
void MergeStratAttributes(TVarnikTreeSEP3& Tree);
void ConvertTopsoilGenesis(const TSEP1TreeContext& Context);
// True when a code changed.
bool ConvertTreeCodes(const TSEP1TreeContext& Context);
void ConvertPlainTexts(const TSEP1TreeContext& Context);
std::string ResolvePlainTextTarget(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                                   std::string_view Target);
std::string SplitExtraEntry(TGClass_VarnikTreeNode* Node, std::string_view Text);
void ExpandCompoundCode(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node);

// Main rock: type ID 29 of the code read without its field prefix.
bool IsMainRock(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node);
std::int32_t CountMainRocks(TVarnikTreeSEP3& Tree);
bool TreeHasMainRock(TVarnikTreeSEP3& Tree);
bool HasMainRockBelow(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node);
// Type names are read in ADictionary ("S3PETRO" for the statistic, "S3GENES" for the genesis).
std::string CollectMainRocks(TVarnikTreeSEP3& Tree, std::string_view ADictionary);
std::string TakeGeneseMainRocks(TVarnikTreeSEP3& Tree, std::string_view ADictionary);
bool HasCode(TVarnikTreeSEP3& Tree, std::string_view Code);

// After a node left the tree, from the list or group that held it upwards: markers left without
// children go, a list left with one element gives way to it, a list left with only its
// attribute group gives way to the group's content, and so does a group (or the root) left
// holding only such a group. An empty list would be written as a
// separator of nothing, a list of one as brackets around it and a list of only its group as
// "()(...)": texts that the next conversion refuses or writes otherwise. The root stays. A walk
// that goes on at Continue gets there the node standing in the place of a group that went.
void RemoveEmptiedMarkers(TGClass_VarnikTreeNode* Container, TGClass_VarnikTreeNode** Continue = nullptr);
// A list of one code and the list's common attribute group: the code takes the group's
// attributes (behind its own) and the list's place. "(fS(u))(h)" reads back as another tree.
void JoinCommonGroup(TGClass_VarnikTreeNode* List);

}  // namespace varnik
