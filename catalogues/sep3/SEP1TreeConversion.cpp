// The tree text form and code clean-up of the SEP1-to-SEP3 layer converter.
#include "catalogues/sep3/SEP1TreeConversion.h"

#include <memory>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Stands for the "-" between the elements of a resolved transition. A separator node with the
// marker's own text would pass IsTransitionNode; the tab does not, and TreeToText writes it as "-"
// at the end.
constexpr std::string_view kTransitionPlaceholder = "\t";

// The nodes in depth-first order, listed before the caller changes anything. Nodes inserted during
// the caller's loop are therefore not visited, and a loop over this list must not delete nodes
// that are still to come.
std::vector<TGClass_VarnikTreeNode*> AllNodes(TVarnikTreeSEP3& tree) {
  std::vector<TGClass_VarnikTreeNode*> nodes;
  for (TGClass_VarnikTreeNode* node = tree.RootNode(); node != nullptr; node = node->GetNext()) nodes.push_back(node);
  return nodes;
}

TGClass_VarnikTreeNode* InsertNodeBefore(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* before, std::string_view text) {
  return tree.Items()->AddNodeMode(before, text, gnaInsert);
}

TGClass_VarnikTreeNode* AppendChildNode(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parent, std::string_view text) {
  return tree.Items()->AddChild(parent, text);
}

// The markers (enumerations, transitions and groups) of the subtree in depth-first order.
// Resolving one inserts only separators and brackets and deletes only empty groups, so
// this order is the one that always taking the first remaining marker gives.
std::vector<TGClass_VarnikTreeNode*> SubtreeMarkers(TGClass_VarnikTreeNode* start, std::int32_t startLevel) {
  std::vector<TGClass_VarnikTreeNode*> markers;
  TGClass_VarnikTreeNode* node = start;
  // The root carries no separator or bracket of its own, so the walk begins behind it. Its
  // descendants still pass the level test, because startLevel is the root's level.
  if (node != nullptr && node->Text() == kSEP3Root) node = node->GetNext();
  for (; node != nullptr && (node == start || node->Level() > startLevel); node = node->GetNext()) {
    if (IsGroupNode(node) || IsEnumerationNode(node) || IsTransitionNode(node)) markers.push_back(node);
  }
  return markers;
}

// Turns a list marker into separator and bracket nodes among its children. An enumeration of fS,
// mS and a group with h becomes "(" fS "," mS ")" and the group, read later as "(fS,mS)(h)". Outer
// lists must be resolved before inner ones, since the bracket test below looks at the commas the
// outer list has put beside this one.
void ResolveListMarker(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* list) {
  const std::string_view separator = IsTransitionNode(list) ? kTransitionPlaceholder : std::string_view(",");
  TGClass_VarnikTreeNode* lastGroup = nullptr;
  // Listed before the insertions, so that the index counts the original children and not the new
  // separators.
  std::vector<TGClass_VarnikTreeNode*> children;
  for (auto* child = list->GetFirstChild(); child != nullptr; child = list->GetNextChild(child))
    children.push_back(child);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // A group belongs to the list as a whole and gets no separator in front of it.
    if (IsGroupNode(children[i])) {
      lastGroup = children[i];
    } else if (i > 0) {
      InsertNodeBefore(tree, children[i], separator);
    }
  }
  TGClass_VarnikTreeNode* parent = list->ParentNode();
  // A transition beside a comma of an enclosing enumeration needs no brackets: fS and the
  // transition mS to gS read as "fS,mS-gS". An inner enumeration does need them, or its commas
  // would merge with the outer ones.
  const auto isComma = [](const TGClass_VarnikTreeNode* node) { return node != nullptr && node->Text() == ","; };
  // The bracket closes before the group, so that the attributes apply to the whole list and not to
  // its last element.
  if (lastGroup != nullptr) {
    InsertNodeBefore(tree, list->GetFirstChild(), "(");
    InsertNodeBefore(tree, lastGroup, ")");
  } else if (!children.empty() && parent != nullptr && parent->Text() != kSEP3Root &&
             (separator == "," || (!isComma(list->GetPrevSibling()) && !isComma(list->GetNextSibling())))) {
    InsertNodeBefore(tree, list->GetFirstChild(), "(");
    AppendChildNode(tree, list, ")");
  }
  // The node stays as the parent of its children but adds nothing to the joined text.
  list->SetText("");
}

// Has to run before the list below the group is resolved. A list whose marker text is already
// cleared would pass IsCodeNode and get a second pair of brackets here.
void ResolveGroupMarker(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* group) {
  if (!group->HasChildren()) {
    group->Delete();
    return;
  }
  // A group that opens with a list leaves the brackets to the list: a group over the enumeration
  // u, h gives "(u,h)" and not "((u,h))".
  if (IsCodeNode(group->GetFirstChild()) || group->GetFirstChild()->Text() == kSEP3Blank) {
    InsertNodeBefore(tree, group->GetFirstChild(), "(");
    AppendChildNode(tree, group, ")");
  }
  group->SetText("");
}

// True when the first bracket is closed by the last character. "(a,b)" gives true; in "(a)(b)" the
// depth is back at 0 after the first ")", so the result is false and both pairs stay.
bool OuterBracketsEnclose(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  std::int32_t depth = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')') --depth;
    if (depth == 0) return false;
  }
  return true;
}

// Null without a transformer or for an empty dictionary name, so callers have to test the result.
// typeIn selects the source side: "CODE" for codes, "KLAR" for quoted plain texts.
const TGClass_SvzCodeTransformDictionary* CodeDictionary(const TSEP1TreeContext& context,
                                                          std::string_view typeIn, std::string_view dictionary) {
  if (context.Transformer == nullptr || dictionary.empty()) return nullptr;
  return context.Transformer->GetDictionary(typeIn, "CODE", dictionary);
}

// Joins the node texts of one type as a main-rock text: "," inside an enumeration, "-" inside a
// transition; nodes elsewhere after the first are skipped.
void JoinMainRock(std::string& joined, bool& found, const TGClass_VarnikTreeNode* node) {
  if (!found) {
    joined = node->Text();
    found = true;
    return;
  }
  const TGClass_VarnikTreeNode* parent = node->ParentNode();
  if (IsEnumerationNode(parent)) joined += "," + node->Text();
  else if (IsTransitionNode(parent)) joined += "-" + node->Text();
}

}  // namespace

std::string TSEP1TreeContext::DictionaryOfPrefix(std::string_view Prefix) const {
  return PrefixDictionary ? PrefixDictionary(Prefix) : std::string();
}

std::string TSEP1TreeContext::MessagePrefixOf(std::string_view ADictionary) const {
  return MessagePrefix ? MessagePrefix(ADictionary) : std::string();
}

void TSEP1TreeContext::AddAction(const std::string& Line) const {
  if (ActList != nullptr) ActList->Add(MessagePrefixOf(Dictionary) + Line);
}

bool IsStructureNode(const TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  const std::string text = Node->Text();
  return text == kSEP3Root || text == kSEP3Enumeration || text == kSEP3Transition || text == kSEP3AttributeGroup;
}

std::string MarkerName(std::string_view Text) {
  if (Text == kSEP3Enumeration) return GetResourceText(kMsgEnumerationOf);
  if (Text == kSEP3Transition) return GetResourceText(kMsgTransitionOf);
  if (Text == kSEP3AttributeGroup) return GetResourceText(kMsgAttributedBy);
  if (Text == kSEP3Root) return GetResourceText(kMsgDescriptionConsistsOf);
  return std::string(Text);
}

bool NodeHasTypeName(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node, std::string_view ADictionary,
                     std::string_view TypeName, std::int32_t List) {
  TSEP3_NodeCodeInfo info;
  if (!IsCodeNode(Node) || !Tree.GetNodeCodeInfo(Node, info) || Tree.Dictionaries() == nullptr) return false;
  const TGClass_Dictionary* dictionary =
      Tree.Dictionaries()->GetDictionaryByDescriptor(ADictionary.empty() ? std::string_view(info.DicDesc) : ADictionary);
  return dictionary != nullptr && dictionary->TYPES_CodeHasTypeNameInList(info.TheCode, TypeName, List);
}

// Works in two passes: the markers are first replaced by bracket and separator nodes in the tree
// itself, then the node texts are joined in depth-first order. For fS with a group over the
// enumeration u, h the group only loses its text, the enumeration adds "(", "," and ")", and the
// result is "fS(u,h)". Steps that ask for markers must run before this or use TreeCopyToText.
std::string TreeToText(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Start) {
  TGClass_VarnikTreeNode* start = Start != nullptr ? Start : Tree.RootNode();
  if (start == nullptr) return "";
  const std::int32_t startLevel = start->Level();
  // Start itself may be a marker that the walk changes, but never one that it deletes: an
  // empty group as Start keeps its node, only its text changes.
  for (TGClass_VarnikTreeNode* marker : SubtreeMarkers(start, startLevel)) {
    if (!IsGroupNode(marker)) ResolveListMarker(Tree, marker);
    else if (marker == start && !marker->HasChildren()) marker->SetText("");
    else ResolveGroupMarker(Tree, marker);
  }
  std::string text;
  for (TGClass_VarnikTreeNode* node = start; node != nullptr && (node == start || node->Level() > startLevel);
       node = node->GetNext()) {
    const std::string nodeText = node->Text();
    if (nodeText == kTransitionPlaceholder) text += "-";
    else if (nodeText != kSEP3Root && nodeText != kSEP3Blank) text += nodeText;
  }
  // One pair around the whole text says nothing more: a subtree written as "(u,h)" is returned as
  // "u,h", while "(fS,mS)(h)" keeps its brackets.
  if (OuterBracketsEnclose(text)) text = text.substr(1, text.size() - 2);
  return text;
}

// Appends behind any children To already has. The text and attributes of From itself are not
// copied; the caller creates To with the text it needs.
void CopyChildNodes(const TGClass_VarnikTreeNode* From, TGClass_VarnikTreeNode* To) {
  for (auto* child = From->GetFirstChild(); child != nullptr; child = From->GetNextChild(child)) {
    TGClass_VarnikTreeNode* copy = To->Items()->AddChild(To, child->Text());
    if (child->Attributes() != nullptr) copy->AttributesNeeded().Assign(*child->Attributes());
    CopyChildNodes(child, copy);
  }
}

std::string TreeCopyToText(const TVarnikTreeSEP3& Tree) {
  const TGClass_VarnikTreeNode* root = Tree.RootNode();
  if (root == nullptr) return "";
  std::unique_ptr<TVarnikTreeSEP3> copy = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  copy->SetDictionaries(Tree.Dictionaries());
  copy->DefDict = Tree.DefDict;
  // CopyChildNodes leaves out the node it starts from, so the root is created here with its text
  // before its children are copied below it.
  CopyChildNodes(root, copy->Items()->AddChild(nullptr, root->Text()));
  return TreeToText(*copy, nullptr);
}

// Writes a marker without changing the tree, unlike TreeToText. Inner lists get no brackets, so an
// enumeration of u and a transition h to g gives "(u,h-g)" with Bracket set. For a code its own
// text is taken and its children are left out; a blank gives an empty text.
std::string AttributeText(const TGClass_VarnikTreeNode* Node, bool Bracket) {
  if (Node == nullptr) return "";
  std::string text;
  if (IsTransitionNode(Node) || IsEnumerationNode(Node)) {
    const char* separator = IsTransitionNode(Node) ? "-" : ",";
    for (auto* child = Node->GetFirstChild(); child != nullptr; child = Node->GetNextChild(child)) {
      if (child != Node->GetFirstChild()) text += separator;
      text += AttributeText(child, false);
    }
  } else if (Node->Text() != kSEP3Blank) {
    text = Node->Text();
  }
  return Bracket ? "(" + text + ")" : text;
}

// The whole node text has to match, so a code with a field prefix or a suffix keeps its text.
void RenameLegacyCodes(TVarnikTreeSEP3& Tree) {
  for (TGClass_VarnikTreeNode* node : AllNodes(Tree)) {
    if (node->Text() == "enl") node->SetText("en");
    else if (node->Text() == "bst") node->SetText("bsv");
  }
}

void UnmaskQuotedNodes(TVarnikTreeSEP3& Tree, const std::function<std::string(std::string_view)>& Unmask) {
  if (!Unmask) return;
  for (TGClass_VarnikTreeNode* node : AllNodes(Tree)) {
    const std::string text = node->Text();
    // Masks are set inside single quotes, so a text without a quote has nothing to restore.
    if (text.find('\'') != std::string::npos) node->SetText(Unmask(text));
  }
}

namespace {

// The short stratigraphy attributes that belong into the code's own text.
bool IsMergedStratAttribute(std::string_view x) {
  const auto digit19 = [](char ch) { return ch >= '1' && ch <= '9'; };
  // One character: 1 to 9 or one of the listed letters. Two characters: 1 to 9 followed by 0, a, b
  // or c, so "2a" and "10" match while "12" and "0" do not.
  if (x.size() == 1) return digit19(x[0]) || std::string_view("Fjmouy").find(x[0]) != std::string_view::npos;
  if (x.size() == 2 && digit19(x[0]) && std::string_view("0abc").find(x[1]) != std::string_view::npos) return true;
  return x == "abg" || x == "prg" || x == "FF" || x == "VH2";
}

}  // namespace

// Example: "S:q" with one group holding the single attribute "1" becomes the one node "S:q(1)".
// With a second child, a second attribute or an attribute that has children of its own, the node
// stays as it is.
void MergeStratAttributes(TVarnikTreeSEP3& Tree) {
  // Walked, not listed first: the group deleted below and its attribute would be in the list.
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    if (node->Text().find("S:") == std::string::npos || node->Items()->Count() != 1) continue;
    TGClass_VarnikTreeNode* group = node->GetFirstChild();
    if (!IsGroupNode(group) || group->Items()->Count() != 1) continue;
    const TGClass_VarnikTreeNode* attribute = group->GetFirstChild();
    if (attribute->HasChildren() || !IsMergedStratAttribute(attribute->Text())) continue;
    // The new text is built before the group goes, because the attribute is deleted together with
    // it. The walk then continues from node, which stays in the tree.
    node->SetText(node->Text() + "(" + attribute->Text() + ")");
    group->Delete();
  }
}

// Acts when the first code of the tree is exactly "G:bo". Without children an "Lc" is put before
// it; with a main rock below, the attributes move up beside it; otherwise an "Lc" below it takes
// over the group. A repeated call changes nothing, since the first code is then no longer "G:bo".
void ConvertTopsoilGenesis(const TSEP1TreeContext& Context) {
  if (Context.Tree == nullptr || Context.Dictionary != "S3PETRO") return;
  TVarnikTreeSEP3& tree = *Context.Tree;
  TGClass_VarnikTreeNode* node = tree.RootNode();
  while (node != nullptr && !IsCodeNode(node)) node = node->GetNext();
  if (node == nullptr || node->Text() != "G:bo") return;
  if (!node->HasChildren()) {
    InsertNodeBefore(tree, node, "Lc");
  } else if (TGClass_VarnikTreeNode* group = node->GetFirstChild(); HasMainRockBelow(tree, group)) {
    // The elements of an enumeration are moved one by one and its marker is left behind, to be
    // deleted with the group.
    TGClass_VarnikTreeNode* elements = IsEnumerationNode(group->GetFirstChild()) ? group->GetFirstChild() : group;
    while (TGClass_VarnikTreeNode* element = elements->GetFirstChild()) element->MoveTo(node, gnaAdd);
    // The emptied group would only be written as "()".
    group->Delete();
  } else {
    TGClass_VarnikTreeNode* lc = AppendChildNode(tree, node, "Lc");
    group->MoveTo(lc, gnaAddChild);
  }
  node->SetText("G:>bo");
}

namespace {

// Has to be called while gone still exists and still has the child that takes its place; otherwise
// the caller's walk would go on at a deleted node.
void SkipIfGone(TGClass_VarnikTreeNode** Continue, const TGClass_VarnikTreeNode* gone,
                TGClass_VarnikTreeNode* standing) {
  if (Continue != nullptr && *Continue == gone) *Continue = standing;
}

}  // namespace

void RemoveEmptiedMarkers(TGClass_VarnikTreeNode* Container, TGClass_VarnikTreeNode** Continue) {
  while (Container != nullptr && IsStructureNode(Container) && Container->Text() != kSEP3Root &&
         !Container->HasChildren()) {
    // Read before the deletion, which makes the container's own links unusable.
    TGClass_VarnikTreeNode* above = Container->ParentNode();
    Container->Delete();
    Container = above;
  }
  // Here the container is a code, the root or a marker that still has children. With two or more
  // children nothing has to give way.
  if (Container == nullptr || Container->Items()->Count() != 1) return;
  TGClass_VarnikTreeNode* only = Container->GetFirstChild();
  if (IsGroupNode(Container) || Container->Text() == kSEP3Root) {
    // A group (or the root) holding only the group of a list that went attributes nothing
    // with it: the inner group's content is the outer one's (the description's).
    if (!IsGroupNode(only) || !only->HasChildren()) return;
    // Called before the loop, which takes the children out of the inner group. Each attribute is
    // inserted before that group, so their order is kept.
    SkipIfGone(Continue, only, only->GetFirstChild());
    while (TGClass_VarnikTreeNode* attribute = only->GetFirstChild()) attribute->MoveTo(only, gnaInsert);
    only->Delete();
    return;
  }
  if (!IsListNode(Container)) return;
  if (!IsGroupNode(only)) {
    // The element takes the list's place: it is inserted before the list, and the list, now empty,
    // is deleted at the end.
    only->MoveTo(Container, gnaInsert);
  } else {
    // The list's elements are gone and its common attributes would be written as "()(...)":
    // they stand in its place, as a code's attributes do when the code leaves.
    if (!only->HasChildren()) return;
    SkipIfGone(Continue, only, only->GetFirstChild());
    while (TGClass_VarnikTreeNode* attribute = only->GetFirstChild()) attribute->MoveTo(Container, gnaInsert);
  }
  Container->Delete();
}

// Example: a list of fS(u) and the common group (h) becomes fS(u,h): u moves into a new
// enumeration, h follows it, and the code replaces the list. A code without attributes of its own
// takes over the group node as it is.
void JoinCommonGroup(TGClass_VarnikTreeNode* List) {
  if (!IsListNode(List) || List->Items()->Count() != 2) return;
  TGClass_VarnikTreeNode* code = List->GetFirstChild();
  TGClass_VarnikTreeNode* group = List->GetLastChild();
  if (!IsCodeNode(code) || !IsGroupNode(group) || !group->HasChildren()) return;
  TGClass_VarnikTreeNode* own = code->GetFirstChild();
  if (!IsGroupNode(own)) {
    // Placed first because a code's attribute group is looked for as its first child, here and in
    // the other steps.
    group->MoveTo(code, gnaAddChildFirst);
  } else {
    TGClass_VarnikTreeNode* attributes = own->GetFirstChild();
    // A lone enumeration can take further attributes directly. Any other content, such as a
    // transition, is moved as it stands into a new enumeration, so that the common attributes
    // become further elements beside it.
    if (own->Items()->Count() != 1 || !IsEnumerationNode(attributes)) {
      attributes = own->Items()->AddChild(own, kSEP3Enumeration);
      while (own->GetFirstChild() != attributes) own->GetFirstChild()->MoveTo(attributes, gnaAddChild);
    }
    while (TGClass_VarnikTreeNode* attribute = group->GetFirstChild()) attribute->MoveTo(attributes, gnaAddChild);
    group->Delete();
  }
  // The code leaves the list before the list is deleted, or it would be deleted with it.
  code->MoveTo(List, gnaInsert);
  List->Delete();
}

// CheckTyp reads the node's text, so the field prefix is cut off for the length of the call and
// put back afterwards: "G:fS" is tested as "fS". The node is thus changed for a moment even though
// this is a query.
bool IsMainRock(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node) {
  if (!IsCodeNode(Node)) return false;
  const std::string text = Node->Text();
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return Tree.CheckTyp(Node, "29");
  Node->SetText(text.substr(colon + 1));
  const bool mainRock = Tree.CheckTyp(Node, "29");
  Node->SetText(text);
  return mainRock;
}

std::int32_t CountMainRocks(TVarnikTreeSEP3& Tree) {
  std::int32_t count = 0;
  for (TGClass_VarnikTreeNode* node : AllNodes(Tree))
    if (IsMainRock(Tree, node)) ++count;
  return count;
}

bool TreeHasMainRock(TVarnikTreeSEP3& Tree) {
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext())
    if (IsMainRock(Tree, node)) return true;
  return false;
}

// Node itself is not tested. If its first child is a filled enumeration, the walk begins at the
// first element and ends at the first node above that level, so nodes beside the enumeration are
// not looked at.
bool HasMainRockBelow(TVarnikTreeSEP3& Tree, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr || !Node->HasChildren()) return false;
  TGClass_VarnikTreeNode* start = Node->GetFirstChild();
  if (IsEnumerationNode(start) && start->HasChildren()) start = start->GetFirstChild();
  const std::int32_t level = start->Level();
  for (TGClass_VarnikTreeNode* node = start; node != nullptr && node->Level() >= level; node = node->GetNext())
    if (IsMainRock(Tree, node)) return true;
  return false;
}

// Takes the first unbroken run of matching nodes and stops at the next node of another kind. An
// enumeration fS, mS gives "fS,mS", but if fS has an attribute group, the group ends the run and
// the result is "fS". The list markers must still be in the tree, as the separator is chosen from
// the parent.
std::string CollectMainRocks(TVarnikTreeSEP3& Tree, std::string_view ADictionary) {
  std::string joined;
  bool found = false;
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    if (NodeHasTypeName(Tree, node, ADictionary, "PetH_")) JoinMainRock(joined, found, node);
    else if (found) break;
  }
  return joined;
}

// Unlike CollectMainRocks this goes through the whole tree, so other nodes between the matches do
// not end it. The deletions wait until the walk is over, because the walk and the choice of
// separator need the nodes in place. Each node goes with its subtree.
std::string TakeGeneseMainRocks(TVarnikTreeSEP3& Tree, std::string_view ADictionary) {
  std::string joined;
  bool found = false;
  std::vector<TGClass_VarnikTreeNode*> taken;
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    if (!NodeHasTypeName(Tree, node, ADictionary, "Genese_PG")) continue;
    JoinMainRock(joined, found, node);
    taken.push_back(node);
  }
  // Deepest first: a taken node inside another taken node's subtree goes before its ancestor.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) (*it)->Delete();
  return joined;
}

bool HasCode(TVarnikTreeSEP3& Tree, std::string_view Code) {
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    TSEP3_NodeCodeInfo info;
    // Compares the code as GetNodeCodeInfo gives it, not the node's text.
    if (IsCodeNode(node) && Tree.GetNodeCodeInfo(node, info) && info.TheCode == Code) return true;
  }
  return false;
}

namespace {

// "E:" and "I:" are not field prefixes here, so such a text is looked up whole in the current
// dictionary.
constexpr std::string_view kCodePrefixes[] = {"P:", "S:", "G:", "F:", "K:", "B:", "V:", "R:", "Z:"};

// The code of one node through the dictionary of its prefix; the node's text afterwards.
std::string ConvertNodeCode(const TSEP1TreeContext& context, const std::string& text, std::string& alternative) {
  // Example: "G:bo?" is split into "G:", "bo" and "?"; "bo" is looked up in the dictionary of
  // "G:", and a target "x" gives "G:x?". Without a hit the same parts are put together again, so
  // the result equals the input, which is how ConvertTreeCodes sees that nothing changed.
  std::string prefix;
  std::string dictionaryName = context.Dictionary;
  for (const std::string_view candidate : kCodePrefixes) {
    if (text.starts_with(candidate)) {
      prefix = std::string(candidate);
      // An empty name, for a prefix without a dictionary, leads to a null dictionary below and
      // leaves the text as it is.
      dictionaryName = context.DictionaryOfPrefix(candidate);
      break;
    }
  }
  std::string code = text.substr(prefix.size());
  std::string sign;
  if (code.ends_with('?')) {
    sign = "?";
    code.pop_back();
  }
  const TGClass_SvzCodeTransformDictionary* dictionary = CodeDictionary(context, "CODE", dictionaryName);
  if (dictionary == nullptr) return text;
  const std::string target = dictionary->ConvertCode(code, alternative);
  if (!target.empty()) return prefix + target + sign;
  // Colour codes can be composed, so one without an entry of its own is also tried part by part.
  if (dictionaryName == "S3FARBE") {
    const std::string parts = dictionary->ConvertCodeParts(code);
    if (!parts.empty() && parts != code) code = parts;
  }
  return prefix + code + sign;
}

}  // namespace

// The dictionary of the current descriptor must exist even if all nodes carry prefixes; without it
// nothing is converted.
bool ConvertTreeCodes(const TSEP1TreeContext& Context) {
  if (Context.Tree == nullptr || CodeDictionary(Context, "CODE", Context.Dictionary) == nullptr) return false;
  bool changed = false;
  for (TGClass_VarnikTreeNode* node : AllNodes(*Context.Tree)) {
    if (!IsCodeNode(node) || node->Text().empty()) continue;
    const std::string old = node->Text();
    // The mark ">!" keeps a code from being looked up. It is taken off and the code stays; this is
    // neither reported nor counted as a change.
    if (old.find(">!") != std::string::npos) {
      node->SetText(ReplaceAll(old, ">!", ""));
      continue;
    }
    std::string alternative;
    const std::string converted = ConvertNodeCode(Context, old, alternative);
    if (converted == old) continue;
    node->SetText(converted);
    std::string line = GetResourceTextFmt(kMsgCodeReplaced, {old, converted});
    if (!alternative.empty()) line += GetResourceTextFmt(kMsgCodeAlternative, {alternative});
    Context.AddAction(line);
    changed = true;
  }
  return changed;
}

namespace {

// The node stays in the tree as an "E:" entry without quotes; the list gets the text as passed,
// behind the message prefix.
void RemovePlainText(const TSEP1TreeContext& context, TGClass_VarnikTreeNode* node, const std::string& text) {
  if (context.KlarList != nullptr) context.KlarList->Add(context.MessagePrefixOf(context.Dictionary) + text);
  node->SetText("E:" + StripQuotes(text));
}

}  // namespace

void ConvertPlainTexts(const TSEP1TreeContext& Context) {
  if (Context.Tree == nullptr || Context.Transformer == nullptr) return;
  const TGClass_SvzCodeTransformDictionary* dictionary = CodeDictionary(Context, "KLAR", Context.Dictionary);
  for (TGClass_VarnikTreeNode* node : AllNodes(*Context.Tree)) {
    const std::string text = node->Text();
    if (text.find('\'') == std::string::npos) continue;
    std::string alternative;
    // The text is looked up with its quotes, and a missing dictionary counts as no hit.
    const std::string target = dictionary != nullptr ? dictionary->ConvertCode(text, alternative) : std::string();
    if (target.empty()) {
      // An "E:" already there is cut off, since RemovePlainText puts one in front: "E:'abc'" must
      // not become "E:E:abc".
      RemovePlainText(Context, node, text.starts_with("E:") ? text.substr(2) : text);
      continue;
    }
    const std::string resolved = ResolvePlainTextTarget(Context, node, target);
    // A bare "E:" as target keeps the node's own text as plain text. An "I:" target is used if
    // interpretations are wanted; otherwise the text goes to the plain-text list.
    if (resolved == "E:") node->SetText("E:" + text);
    else if (!resolved.starts_with("I:") || Context.WithInterpretation) node->SetText(resolved);
    else RemovePlainText(Context, node, text);
    // Read again because the branches above changed it. A dictionary target can be a compound such
    // as "fS(u)", which has to become nodes and not stay one text.
    const std::string now = node->Text();
    if (!now.starts_with("E:") && !now.starts_with("I:")) ExpandCompoundCode(Context, node);
  }
}

// The first alternative whose condition holds, or that has none, is taken. For "[TYP=T]t|T" a node
// that opens an attribute group gets "t"; any other node fails the condition and gets "T". An
// alternative without a condition therefore hides the ones behind it. If none fits, the target is
// returned whole.
std::string ResolvePlainTextTarget(const TSEP1TreeContext& /*Context*/, TGClass_VarnikTreeNode* Node,
                                   std::string_view Target) {
  if (Target.find('|') == std::string_view::npos && Target.find('[') == std::string_view::npos)
    return SplitExtraEntry(Node, Target);
  TStringList alternatives;
  if (Target.find('|') != std::string_view::npos) SplitAtChar(Target, U'|', alternatives, true, true);
  else alternatives.Add(std::string(Target));
  for (const std::string& alternative : alternatives) {
    const std::size_t close = alternative.rfind(']');
    if (alternative.find('[') == std::string::npos) return SplitExtraEntry(Node, alternative);
    const std::string condition = Trim(GetLastBracketContent(alternative, U'[', U']'));
    // For a first child the previous node in the walk is its parent. The test of the group's first
    // child rules out an empty group that merely stands before the node.
    const TGClass_VarnikTreeNode* previous = Node->GetPrev();
    // "TYP=T": the node opens an attribute group; no other condition is known.
    if (condition == "TYP=T" && IsGroupNode(previous) && previous->GetFirstChild() == Node)
      return SplitExtraEntry(Node, Trim(close == std::string::npos ? std::string() : alternative.substr(close + 1)));
  }
  return std::string(Target);
}

// Example: "fS&E:abc" puts a node "E:abc" before Node and returns "fS" for Node itself. The first
// part with "E:" or "I:" is moved out; several remaining parts come back joined by commas, which
// ExpandCompoundCode can split into nodes.
std::string SplitExtraEntry(TGClass_VarnikTreeNode* Node, std::string_view Text) {
  if (Text.find('&') == std::string_view::npos) return std::string(Text);
  TStringList parts;
  SplitAtChar(Text, U'&', parts, true, true);
  for (int i = 0; i < parts.Count(); ++i) {
    std::string part = parts[i];
    if (!part.starts_with("E:") && !part.starts_with("I:")) continue;
    // A bare "E:" takes the text Node still has, so the caller must set the node's new text after
    // this call and not before.
    if (part == "E:") part += StripQuotes(Node->Text());
    TGClass_VarnikTree* tree = Node->OwnerNodes() != nullptr ? Node->OwnerNodes()->EnclosingTree() : nullptr;
    if (tree == nullptr) return std::string(Text);
    InsertNodeBefore(*tree, Node, part);
    parts.Delete(i);
    return CommaText(parts);
  }
  return std::string(Text);
}

void ExpandCompoundCode(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Node == nullptr) return;
  const std::string text = Node->Text();
  if (text.find_first_of("(-,") == std::string::npos) return;
  std::unique_ptr<TVarnikTreeSEP3> parsed = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  parsed->SetDictionaries(Context.Tree->Dictionaries());
  // Parsed in a tree of its own, so the real tree is untouched if nothing comes out of it.
  parsed->CreateTreeSEP3(Context.Dictionary, text, 0.0, 0.0, false);
  const TGClass_VarnikTreeNode* root = parsed->RootNode();
  const TGClass_VarnikTreeNode* top = root != nullptr ? root->GetFirstChild() : nullptr;
  if (top == nullptr) return;
  TVarnikTreeSEP3& tree = *Context.Tree;
  // An enumeration inside an enumeration is dissolved into the outer one instead of being nested.
  // Node takes the first element, and the others are inserted in front of it with their subtrees.
  if (IsEnumerationNode(top) && IsEnumerationNode(Node->ParentNode()) && top->HasChildren()) {
    const TGClass_VarnikTreeNode* first = top->GetFirstChild();
    for (auto* element = top->GetNextChild(first); element != nullptr; element = top->GetNextChild(element))
      CopyChildNodes(element, InsertNodeBefore(tree, Node, element->Text()));
    top = first;
  }
  // Node is reused and not replaced, so the pointers to it in the caller's node list stay valid.
  Node->SetText(top->Text());
  CopyChildNodes(top, Node);
}

}  // namespace varnik
