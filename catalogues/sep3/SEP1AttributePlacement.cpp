// Placing misplaced attributes of a SEP1 text in the SEP3 tree. Each move that changes the
// description leaves an action line behind.
#include "catalogues/sep3/SEP1AttributePlacement.h"

#include <vector>

#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/sep3/LayerDescriptionSplitter.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// A list stands for its first child when its code or type is asked for; an empty list and any
// other node stand for themselves.
TGClass_VarnikTreeNode* CodeOf(TGClass_VarnikTreeNode* node) {
  return IsListNode(node) && node->HasChildren() ? node->GetFirstChild() : node;
}

TGClass_VarnikTreeNode* NewChild(const TSEP1TreeContext& context, TGClass_VarnikTreeNode* parent,
                                 std::string_view text) {
  return context.Tree->Items()->AddChild(parent, text);
}

// MoveTo(gnaInsert) inside one list puts a node that stood in front of its destination behind
// it: the detour through the destination's children makes every insert cross lists.
void MoveBefore(TGClass_VarnikTreeNode* node, TGClass_VarnikTreeNode* destination) {
  // Nothing moves when the destination lies inside node, since a node cannot go in front of
  // something it contains.
  if (node == destination || destination->HasAsParent(node)) return;
  if (node->OwnerNodes() == destination->OwnerNodes()) node->MoveTo(destination, gnaAddChild);
  node->MoveTo(destination, gnaInsert);
}

// Works through the sibling after destination, so a node already in place is left alone. Without
// such a sibling, gnaAdd puts it at the end of destination's siblings.
void MoveBehind(TGClass_VarnikTreeNode* node, TGClass_VarnikTreeNode* destination) {
  TGClass_VarnikTreeNode* next = destination->GetNextSibling();
  if (next == node) return;
  if (next != nullptr) MoveBefore(node, next);
  else node->MoveTo(destination, gnaAdd);
}

bool IsOfType(const TSEP1TreeContext& context, TGClass_VarnikTreeNode* node, std::string_view typeName) {
  return NodeHasTypeName(*context.Tree, node, context.Dictionary, typeName, 0);
}

TGClass_VarnikTreeNode* Neighbour(TGClass_VarnikTreeNode* node, bool forward) {
  return forward ? node->GetNextSibling() : node->GetPrevSibling();
}

// Turns the out parameter of HasAttribut into a return value, null when there is no attribute
// group.
TGClass_VarnikTreeNode* GroupOf(TGClass_VarnikTreeNode* node) {
  TGClass_VarnikTreeNode* group = nullptr;
  return TVarnikTreeSEP3::HasAttribut(node, group) ? group : nullptr;
}

// The enumeration's or the code's attribute group begins with a sub-layer code.
bool StartsWithSubLayerGroup(const TSEP1TreeContext& context, TGClass_VarnikTreeNode* first) {
  TGClass_VarnikTreeNode* group = nullptr;
  if (IsEnumerationNode(first)) {
    // With several groups in the enumeration, the last one decides.
    for (auto* child = first->GetFirstChild(); child != nullptr; child = first->GetNextChild(child))
      if (IsGroupNode(child)) group = child;
  } else if (IsGroupNode(first->GetFirstChild())) {
    group = first->GetFirstChild();
  }
  return group != nullptr && group->HasChildren() && context.Tree->IsSubLayerNode(group->GetFirstChild());
}

// The group is the target's own: the target is a transition, or the group follows the target.
bool IsOwnGroup(TGClass_VarnikTreeNode* target, TGClass_VarnikTreeNode* group) {
  if (IsTransitionNode(target)) return true;
  // The comparison goes by text, not by node: the node before the group, or one of its direct
  // children, must carry the target's text. Another node with the same text therefore counts too.
  const TGClass_VarnikTreeNode* before = group->GetPrev();
  if (before == nullptr) return false;
  const std::string text = target->Text();
  if (before->Text() == text) return true;
  for (auto* child = before->GetFirstChild(); child != nullptr; child = before->GetNextChild(child))
    if (child->Text() == text) return true;
  return false;
}

// Descends through the first child only, but a match among the direct children wins over a deeper
// one. The deeper result is returned only when no child on this level has the type; among the
// children, the first match counts.
TGClass_VarnikTreeNode* SearchAccepting(const TSEP1TreeContext& context, TGClass_VarnikTreeNode* node,
                                        std::string_view typeName, std::int32_t depth) {
  // Nesting is bounded by the tree's text length; the bound only keeps a corrupt tree finite.
  if (depth > 256) return nullptr;
  TGClass_VarnikTreeNode* found = nullptr;
  TGClass_VarnikTreeNode* first = node->GetFirstChild();
  if (first != nullptr && first->HasChildren()) found = SearchAccepting(context, first, typeName, depth + 1);
  for (auto* child = first; child != nullptr; child = node->GetNextChild(child)) {
    if (NodeHasTypeName(*context.Tree, child, context.Dictionary, typeName, 2)) return child;
  }
  return found;
}

}  // namespace

// The question is asked of the attribute's dictionary entry with the target's entry as argument,
// so swapping the two nodes asks a different question. A target list is judged by its first code,
// while Attribute is taken as it is; callers reduce a list with CodeOf beforehand. A code not
// found in the dictionary gives false.
bool IsAllowedAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target,
                        TGClass_VarnikTreeNode* Attribute, std::string_view ADictionary) {
  if (Context.Tree == nullptr || Target == nullptr || Attribute == nullptr) return false;
  TSEP3_NodeCodeInfo targetInfo;
  TSEP3_NodeCodeInfo attributeInfo;
  targetInfo.AlterDict = std::string(ADictionary);
  attributeInfo.AlterDict = std::string(ADictionary);
  if (!Context.Tree->GetNodeCodeInfo(CodeOf(Target), targetInfo) ||
      !Context.Tree->GetNodeCodeInfo(Attribute, attributeInfo) || !targetInfo.CodeFound || !attributeInfo.CodeFound)
    return false;
  return attributeInfo.DictCode->AllowedAttributeOf(*targetInfo.DictCode);
}

// Codes of type "Attri_" or "Art_B" look for their target among the following siblings, other
// codes among the preceding ones. The nearest sibling that accepts the code wins, and the result
// may be a list, accepted on account of its first code.
TGClass_VarnikTreeNode* FindAttributeTarget(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Node == nullptr) return nullptr;
  TGClass_VarnikTreeNode* own = CodeOf(Node);
  const bool forward = IsOfType(Context, own, "Attri_") || IsOfType(Context, own, "Art_B");
  TGClass_VarnikTreeNode* start = Neighbour(Node, forward);
  // At the edge of a list the search goes on one level up, beginning with the list itself and
  // continuing with its siblings in the same direction.
  if (start == nullptr && IsListNode(Node->ParentNode())) start = Node->ParentNode();
  for (TGClass_VarnikTreeNode* node = start; node != nullptr; node = Neighbour(node, forward)) {
    // Attribute groups are skipped, as they hold attributes and are no target themselves.
    if (IsGroupNode(node)) continue;
    if (IsAllowedAttribute(Context, node, own, "")) return node;
  }
  return nullptr;
}

TGClass_VarnikTreeNode* FindTargetInPrecedingSiblings(const TSEP1TreeContext& Context,
                                                      TGClass_VarnikTreeNode* Node, std::string_view TypeName) {
  if (Context.Tree == nullptr || Node == nullptr) return nullptr;
  TGClass_VarnikTreeNode* found = nullptr;
  // The walk does not stop at a match: each later one replaces it, so the result comes from the
  // matching sibling farthest from Node. Siblings without children are passed over, because only
  // nodes below a sibling are examined.
  for (auto* sibling = Node->GetPrevSibling(); sibling != nullptr; sibling = sibling->GetPrevSibling()) {
    if (!sibling->HasChildren()) continue;
    if (TGClass_VarnikTreeNode* match = SearchAccepting(Context, sibling, TypeName, 0)) found = match;
  }
  return found;
}

// Adds Node to the attributes Target already has, or opens a group for it. With one attribute b
// present, adding c first wraps b, so the group holds an enumeration of b and c; with an
// enumeration present, c is sorted into that.
void AttachAsAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target,
                       TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Target == nullptr || Node == nullptr || Target == Node) return;
  // Read before the move, because afterwards ParentNode gives the new parent and the emptied
  // enumeration could no longer be found.
  TGClass_VarnikTreeNode* formerParent = Node->ParentNode();
  const std::string nodeName = MarkerName(Node->Text());
  TGClass_VarnikTreeNode* group = GroupOf(Target);
  if (group != nullptr && IsOwnGroup(Target, group)) {
    TGClass_VarnikTreeNode* first = group->GetFirstChild();
    // An empty group ends the call with nothing moved and no action line.
    if (first == nullptr) return;
    if (StartsWithSubLayerGroup(Context, first)) {
      // A leading sub-layer group stays together as the first element of a new enumeration, and
      // Node goes behind it instead of being sorted into it.
      TGClass_VarnikTreeNode* list = NewChild(Context, group, kSEP3Enumeration);
      first->MoveTo(list, gnaAddChild);
      Node->MoveTo(list, gnaAddChild);
    } else if (IsEnumerationNode(first)) {
      PlaceInEnumeration(Context, Node, first);
    } else {
      TGClass_VarnikTreeNode* list = NewChild(Context, group, kSEP3Enumeration);
      first->MoveTo(list, gnaAddChild);
      PlaceInEnumeration(Context, Node, list);
    }
  } else {
    Node->MoveTo(NewChild(Context, Target, kSEP3AttributeGroup), gnaAddChild);
  }
  Context.AddAction(GetResourceTextFmt(kMsgAttributeAssigned, {nodeName, MarkerName(Target->Text())}));
  // An enumeration that lost its last element through the move is removed; a former parent of
  // another kind stays even when empty.
  if (IsEnumerationNode(formerParent) && !formerParent->HasChildren()) formerParent->Delete();
}

// Puts Node behind the code that precedes it in the input, as told by the splitter. For a list of
// a and c, a Node b and the predecessor a, b is first appended (a, c, b) and then moved behind a
// (a, b, c). Without a splitter or predecessor, Node stays at the end.
void PlaceInEnumeration(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                        TGClass_VarnikTreeNode* List) {
  if (Context.Tree == nullptr || Node == nullptr || List == nullptr) return;
  // A transition carries only a marker text, so its first code is the one looked up in the input.
  const std::string text =
      IsTransitionNode(Node) && Node->HasChildren() ? Node->GetFirstChild()->Text() : Node->Text();
  const std::string predecessor = Context.Splitter != nullptr ? Context.Splitter->FindPreviousInAufz(text) : "";
  TGClass_VarnikTreeNode* parent = List->ParentNode();
  TGClass_VarnikTreeNode* grandParent = parent != nullptr ? parent->ParentNode() : nullptr;
  TGClass_VarnikTreeNode* greatGrandParent = grandParent != nullptr ? grandParent->ParentNode() : nullptr;
  bool mainRock = false;
  if (greatGrandParent != nullptr && !predecessor.empty()) {
    // The type test needs a node, so this one lends itself for a moment: it takes the
    // predecessor's text, is tested, and gets its own text back. The text must be restored before
    // anything else reads the tree.
    const std::string saved = greatGrandParent->Text();
    greatGrandParent->SetText(predecessor);
    mainRock = IsOfType(Context, greatGrandParent, "PetH_");
    greatGrandParent->SetText(saved);
  }
  // A predecessor of type "PetH_" puts Node at the front of the list. This is provisional, as
  // finding the predecessor inside the list below can still move it.
  Node->MoveTo(List, mainRock ? gnaAddChildFirst : gnaAddChild);
  if (predecessor.empty() || List->GetFirstChild() == nullptr) return;
  const std::int32_t level = List->GetFirstChild()->Level();
  // The walk also enters nested nodes and ends once the level drops below that of the list's
  // elements, which means the list has been left.
  for (auto* node = List->GetFirstChild(); node != nullptr && node->Level() >= level; node = node->GetNext()) {
    if (node == Node || node->Text() != predecessor) continue;
    // A predecessor inside a transition is represented by the whole transition, so that Node does
    // not split it. Only the first match counts, and Node moves only if both stand on the same
    // level.
    TGClass_VarnikTreeNode* found = IsTransitionNode(node->ParentNode()) ? node->ParentNode() : node;
    if (found->Level() == Node->Level() && found != Node) MoveBehind(Node, found);
    return;
  }
}

// Turns X(b) into b(X). Further attributes stay in the group in front of the former code: X with b
// and c becomes b with c and X.
void SwapCodeWithAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Node == nullptr) return;
  TGClass_VarnikTreeNode* group = Node->GetFirstChild();
  if (!IsGroupNode(group) || !group->HasChildren()) return;
  TGClass_VarnikTreeNode* attribute = group->GetFirstChild();
  // A code within a transition takes the whole transition along as the new attribute.
  TGClass_VarnikTreeNode* subject = IsTransitionNode(Node->ParentNode()) ? Node->ParentNode() : Node;
  const std::string line =
      GetResourceTextFmt(kMsgKeysSwapped, {MarkerName(Node->Text()), MarkerName(attribute->Text())});
  // The order of the three moves matters. The attribute must leave the group before the group can
  // go below it, and the group must leave the subject before the subject can go into the group;
  // otherwise a node would end up inside itself.
  attribute->MoveTo(subject, gnaInsert);
  group->MoveTo(attribute, gnaAddChild);
  subject->MoveTo(group, gnaAddChild);
  Context.AddAction(line);
}

// Exchanges Node with an element from inside it. If Node holds the enumeration e, f and e is the
// element, e moves in front, takes over the group, and Node takes its place: e with the
// enumeration Node, f.
void SwapWithPrevious(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                      TGClass_VarnikTreeNode* Element) {
  if (Context.Tree == nullptr || Node == nullptr || Element == nullptr || !Element->HasAsParent(Node)) return;
  TGClass_VarnikTreeNode* list = Element->ParentNode();
  // The position is recorded before the first move, which changes what GetPrev returns. A first
  // element has the list itself as its predecessor.
  TGClass_VarnikTreeNode* before = Element->GetPrev();
  const bool wasFirst = before == list;
  const bool followedCode = before != nullptr && before->ParentNode() == list && !before->HasChildren();
  MoveBefore(Element, Node);
  if (IsGroupNode(Node->GetFirstChild())) Node->GetFirstChild()->MoveTo(Element, gnaAddChild);
  // Node may enter the list only once the list has left Node together with the group; otherwise
  // Node would move into its own descendant.
  if (list != nullptr && list != Node && !list->HasAsParent(Node) && IsListNode(list)) {
    if (wasFirst) Node->MoveTo(list, gnaAddChildFirst);
    else if (followedCode) Node->MoveTo(list, gnaAddChild);
  }
  Context.AddAction(
      GetResourceTextFmt(kMsgKeysSwapped, {MarkerName(Element->Text()), MarkerName(Node->Text())}));
}

// Only the first attribute is tested; when that is a list, its first code stands for it.
bool FirstAttributeAllowed(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr || !Node->HasChildren()) return false;
  TGClass_VarnikTreeNode* group = GroupOf(Node);
  if (group == nullptr || !group->HasChildren()) return false;
  return IsAllowedAttribute(Context, Node, CodeOf(group->GetFirstChild()), "");
}

// The roles are reversed here: the search is for an attribute of Node that would accept Node as
// its own attribute, which makes it a candidate for a swap. Element is null whenever the result is
// false.
bool FindAllowedAttribute(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node,
                          TGClass_VarnikTreeNode*& Element) {
  Element = nullptr;
  TGClass_VarnikTreeNode* group = Node != nullptr ? GroupOf(Node) : nullptr;
  if (group == nullptr) return false;
  TGClass_VarnikTreeNode* elements = IsListNode(group->GetFirstChild()) ? group->GetFirstChild() : group;
  for (auto* element = elements->GetFirstChild(); element != nullptr; element = elements->GetNextChild(element)) {
    if (IsListNode(element) || IsGroupNode(element)) continue;
    if (IsAllowedAttribute(Context, element, Node, "")) {
      Element = element;
      return true;
    }
  }
  return false;
}

void InsertIntoEnumeration(TGClass_VarnikTreeNode* Target, TGClass_VarnikTreeNode* Node) {
  if (Target == nullptr || Node == nullptr || Target == Node) return;
  TGClass_VarnikTreeNode* group = GroupOf(Target);
  TGClass_VarnikTreeNode* parent = Target->ParentNode();
  // An enumeration at level 1 or above it is not extended; Target then gets a new enumeration
  // nested in it.
  TGClass_VarnikTreeNode* list =
      IsEnumerationNode(Target) ? Target : IsEnumerationNode(parent) && parent->Level() > 1 ? parent : nullptr;
  if (list != nullptr) {
    // Only a group of the list itself stands behind its elements.
    if (group != nullptr && group->ParentNode() == list) MoveBefore(Node, group);
    else Node->MoveTo(list, gnaAddChild);
    return;
  }
  TGClass_VarnikTree* tree = Target->OwnerNodes() != nullptr ? Target->OwnerNodes()->EnclosingTree() : nullptr;
  if (tree == nullptr) return;
  // The new enumeration takes Target's place before Target moves into it. The group goes in last,
  // so X with group g and Node N becomes an enumeration of X, N and g, with the attributes now
  // belonging to both.
  TGClass_VarnikTreeNode* enumeration = tree->Items()->AddNodeMode(Target, kSEP3Enumeration, gnaInsert);
  Target->MoveTo(enumeration, gnaAddChild);
  Node->MoveTo(enumeration, gnaAddChild);
  if (group != nullptr) group->MoveTo(enumeration, gnaAddChild);
}

// After attaching, a Target of type "PetH_" also draws the directly following nodes of that type
// into its enumeration, so that the attribute covers them too. The first node of another type ends
// the run.
void AttachAndGather(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Target, TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Target == nullptr || Node == nullptr) return;
  TGClass_VarnikTreeNode* attached = IsTransitionNode(Node->ParentNode()) ? Node->ParentNode() : Node;
  AttachAsAttribute(Context, Target, attached);
  if (!IsOfType(Context, Target, "PetH_")) return;
  // A candidate inside the attached node or around Target ends the walk; a rock already in
  // Target's enumeration could come round again, so the walk takes each node at most once.
  const TGClass_VarnikTreeNode* root = Context.Tree->RootNode();
  // Without a root the budget is zero and nothing is gathered.
  std::int32_t budget = root != nullptr ? root->TotalChildCount() : 0;
  for (TGClass_VarnikTreeNode* candidate = Target->GetNextSibling();
       budget-- > 0 && candidate != nullptr && candidate != Target && !candidate->HasAsParent(attached) &&
       !Target->HasAsParent(candidate) && IsOfType(Context, candidate, "PetH_");
       candidate = attached->GetNext()) {
    InsertIntoEnumeration(Target, candidate);
    // If the insertion left the candidate directly behind the attached node, the next step would
    // only meet it again.
    if (attached->GetNext() == candidate) break;
  }
}

// Makes Node an attribute of the node that follows it, then looks for a target for the result. A
// transition of n and f followed by x becomes an enumeration of f and x with n in its group.
void RegroupLeadingCode(const TSEP1TreeContext& Context, TGClass_VarnikTreeNode* Node) {
  if (Context.Tree == nullptr || Node == nullptr) return;
  TGClass_VarnikTreeNode* follower = Node->GetNext();
  // A Node with children has its own child as the next node and cannot be moved below that.
  if (follower == nullptr || follower->HasAsParent(Node)) return;
  TGClass_VarnikTreeNode* transition = Node->ParentNode();
  Node->MoveTo(NewChild(Context, follower, kSEP3AttributeGroup), gnaAddChild);
  // A transition of more than the two codes keeps its other elements, the follower in place of
  // the two: removing it would drop them.
  if (!IsTransitionNode(transition) || transition->Items()->Count() != 1 || follower->ParentNode() != transition) return;
  // The follower must leave the transition before the deletion, which would take it along.
  follower->MoveTo(transition, gnaInsert);
  transition->Delete();
  if (follower->GetNextSibling() != nullptr) {
    TGClass_VarnikTreeNode* enumeration =
        Context.Tree->Items()->AddNodeMode(follower, kSEP3Enumeration, gnaInsert);
    // The siblings are collected first, because moving one changes what GetNextSibling returns for
    // it.
    std::vector<TGClass_VarnikTreeNode*> moved{follower};
    for (auto* next = follower->GetNextSibling(); next != nullptr; next = next->GetNextSibling()) moved.push_back(next);
    for (TGClass_VarnikTreeNode* node : moved) node->MoveTo(enumeration, gnaAddChild);
    // The group moves from the follower to the end of the enumeration, so that Node describes all
    // its elements and not just the first.
    if (IsGroupNode(follower->GetLastChild())) follower->GetLastChild()->MoveTo(enumeration, gnaAddChild);
    follower = enumeration;
  }
  if (TGClass_VarnikTreeNode* target = FindAttributeTarget(Context, follower)) AttachAsAttribute(Context, target, follower);
}

// Changing the marker text is enough to change the kind of node; the children stay where they are.
void TransitionToEnumeration(TGClass_VarnikTreeNode* Node) {
  if (Node != nullptr && IsTransitionNode(Node->ParentNode())) Node->ParentNode()->SetText(kSEP3Enumeration);
}

// An existing bracket is extended by cutting off the last character, which must be the closing
// bracket: "A(b)" and ",c" give "A(b,c)", while "A" and "b" give "A(b)". No separator is added, so
// the caller has to supply it in Attribute.
std::string AppendAttributeText(std::string_view Text, std::string_view Attribute) {
  if (Text.find('(') != std::string_view::npos)
    return CopyLeft(Text, CharLength(Text) - 1) + std::string(Attribute) + ")";
  return std::string(Text) + "(" + std::string(Attribute) + ")";
}

}  // namespace varnik
