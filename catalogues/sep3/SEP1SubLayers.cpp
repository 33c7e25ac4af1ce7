// Sub-layers of the SEP1-to-SEP3 layer converter: layer-type codes and depth entries are cut
// out of a field's tree into TSubSchicht items, which are later converted like layers.
#include "catalogues/sep3/SEP1SubLayers.h"

#include <array>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1AttributePlacement.h"
#include "catalogues/sep3/SEP1ForeignEntries.h"
#include "catalogues/sep3/SEP1SyntaxRepair.h"
#include "catalogues/sep3/SEP1TextPreparation.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/NamedTree.h"
#include "core/text/NumberText.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Looked up by exact match in RenameSublayerCode. No code on the right side occurs on the left, so
// one pass is enough and renaming a second time changes nothing; an added pair should keep that.
// "lg" and "lag" both end as "lw".
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kSublayerRenames{{
    {"zwi", "izw"}, {"smi", "smz"}, {"slt", "slo"}, {"slrv", "slrn"}, {"shp", "shu"},
    {"shl", "sho"}, {"sfv", "str"}, {"nst", "nes"}, {"ls", "lse"},   {"lg", "lw"},
    {"lag", "lw"},  {"ktv", "ktn"}, {"knv", "kni"}, {"flas", "fls"}, {"en", "enl"},
    {"con", "coc"}, {"ban", "bnk"}, {"ag", "agg"},  {"ad", "adi"},
}};

// Keyed by the dictionary descriptor of the field a sub-layer was cut from; for a descriptor that
// is missing here SublayerFaultType gives an empty text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFaultTypes{{
    {"S3PETRO", "P-Fehler (SART)"},
    {"S3GENES", "G-Fehler (SART)"},
    {"S3STRAT", "S-Fehler (SART)"},
    {"S3ZUSAT", "Z-Fehler (SART)"},
}};

// Type name in "S3PETRO" and the class code a sub-layer without a main rock gets; tested in order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kClassCodes{{
    {"PetN_S", "Kla"}, {"PetN_O", "Bio"}, {"Min_", "Min"}, {"Fossil_", "Fo"},
}};
// Taken when none of the type names above matches, and for a list that holds no code.
constexpr std::string_view kClassCodeOther = "UE";
// Also a key of kSublayerRenames. The walk keeps the "lg" it made itself from becoming "lw" by
// means of the depth flag, see ExtractSubLayers.
constexpr std::string_view kDepthLayerCode = "lg";

bool IsTopLevelEnumeration(const TGClass_VarnikTreeNode* node) { return IsEnumerationNode(node) && node->Level() == 1; }

TVarnikTreeSEP3& TreeOf(TSEP3TreeConverter& converter) { return converter.VarnikTree(); }

// An empty dictionary name stands for the converter's current dictionary, so the answer of such a
// call changes with SetDictionary.
bool OfType(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node, std::string_view dictionary,
            std::string_view typeName, std::int32_t list = 0) {
  return NodeHasTypeName(TreeOf(converter), node,
                         dictionary.empty() ? std::string_view(converter.DictionaryDescriptor()) : dictionary,
                         typeName, list);
}

TGClass_VarnikTreeNode* InsertBefore(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* before,
                                     std::string_view text) {
  return TreeOf(converter).Items()->AddNodeMode(before, text, gnaInsert);
}

TGClass_VarnikTreeNode* AppendChild(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* parent,
                                    std::string_view text) {
  return TreeOf(converter).Items()->AddChild(parent, text);
}

// MoveTo(gnaInsert) inside one list puts a node that stood in front of its destination behind
// it: the detour through the destination's children makes every insert cross lists.
void MoveBefore(TGClass_VarnikTreeNode* node, TGClass_VarnikTreeNode* destination) {
  // A node cannot be put in front of itself or of one of its own descendants: it would be cut off
  // from the tree together with its destination.
  if (node == destination || destination->HasAsParent(node)) return;
  // For siblings A, B the call MoveBefore(A, B) first makes A a child of B and then inserts it in
  // front of B, so the second move starts from another list.
  if (node->OwnerNodes() == destination->OwnerNodes()) node->MoveTo(destination, gnaAddChild);
  node->MoveTo(destination, gnaInsert);
}

// Gets the digit of a quantity code: "qn3" gives "3", "qn" gives an empty text, and appending that
// changes nothing.
std::string ThirdCharacter(const std::string& text) { return text.size() >= 3 ? text.substr(2, 1) : std::string(); }

// A number that is no degree and no percentage.
bool IsDepthValue(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  if (!IsCodeNode(node)) return false;
  const std::string text = node->Text();
  // The sign is tested on the text first, so "30%" is refused here; a bare "30" can still be
  // refused below by the type its node information gives. If no node information can be read, the
  // number text alone decides.
  if (text.empty() || text.back() == '%' || !IsFloatText(text)) return false;
  TSEP3_NodeCodeInfo info;
  if (TreeOf(converter).GetNodeCodeInfo(node, info) &&
      (info.TheType == sct_GradZahl || info.TheType == sct_ProzentZahl || info.FZ == '%'))
    return false;
  return true;
}

bool IsDepthInLayer(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  // The order matters: the text is converted to a number only after IsDepthValue has accepted it
  // as one.
  return IsDepthValue(converter, node) && TreeOf(converter).IsDepthInLayerBounds(TextToFloatNaN(node->Text()));
}

std::string WithoutTrailingSign(std::string text) {
  // Takes off one sign at most: "3.5?" becomes "3.5", while "3.5?!" becomes "3.5?".
  if (!text.empty() && (text.back() == '!' || text.back() == '%' || text.back() == '?')) text.pop_back();
  return text;
}

// A transition whose first two elements are numbers (a sign behind a number is no part of it).
bool IsDepthInterval(const TGClass_VarnikTreeNode* node) {
  // This tests the form only, not the layer's bounds. "10%-20%" passes too, but
  // DepthRangeToSublayer then leaves it in place because IsDepthValue refuses a text ending in
  // "%".
  if (!IsTransitionNode(node)) return false;
  const TGClass_VarnikTreeNode* first = node->GetFirstChild();
  const TGClass_VarnikTreeNode* second = first != nullptr ? node->GetNextChild(first) : nullptr;
  return second != nullptr && IsFloatText(WithoutTrailingSign(first->Text())) &&
         IsFloatText(WithoutTrailingSign(second->Text()));
}

std::string JoinTransition(const TGClass_VarnikTreeNode* transition) {
  std::string text;
  for (auto* child = transition->GetFirstChild(); child != nullptr; child = transition->GetNextChild(child)) {
    // A group hanging on the transition itself is no element. Attributes of the elements are left
    // out as well, since only the elements' own texts are joined: "fS" and "mS" give "fS-mS".
    if (IsGroupNode(child)) continue;
    if (!text.empty()) text += "-";
    text += child->Text();
  }
  return text;
}

// The code carrying the nearest attribute group above Node, or null.
TGClass_VarnikTreeNode* EnclosingCode(TGClass_VarnikTreeNode* node) {
  for (TGClass_VarnikTreeNode* up = node->ParentNode(); up != nullptr; up = up->ParentNode())
    if (IsCodeNode(up)) return up;
  return nullptr;
}

// Node's siblings after it, up to the next sub-layer boundary.
std::vector<TGClass_VarnikTreeNode*> SiblingsToBoundary(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  // The siblings are collected before the caller moves one of them, because a move changes the
  // sibling links this loop follows. The boundary node itself is not in the result.
  std::vector<TGClass_VarnikTreeNode*> siblings;
  for (auto* next = node->GetNextSibling(); next != nullptr && !IsSublayerBoundary(converter, next);
       next = next->GetNextSibling())
    siblings.push_back(next);
  return siblings;
}

// ---- depth sub-layers ----

// The code E carries the interval as a value: a field prefix, or attributes of a number type.
bool TakesDepthAsValue(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* code) {
  if (!IsCodeNode(code)) return false;
  const std::string text = code->Text();
  // The first two characters are compared with the known field prefixes, so a code beginning with
  // "G:" keeps its interval.
  if (text.size() >= 2 && FindFieldPrefix(std::string_view(text).substr(0, 2)) != nullptr) return true;
  for (std::string_view type : {"grad", "tiefe", "zahl"})
    if (OfType(converter, code, "", type, 2)) return true;
  return false;
}

// Result of the two depth steps. ExtractSubLayers goes on at Continue within the same pass, so a
// new "lg" is cut out at once.
struct TDepthResult {
  TGClass_VarnikTreeNode* Continue = nullptr;  // the "lg" node, or the interval when nothing moved
  // Lets the walk extract a layer-type code that is not at the top level, and tells
  // DepthValueToSublayer that an unmoved interval was accepted and not refused.
  bool InDepthRange = false;
};

// Chooses the rebuild by the interval's parent: the attribute group of a code, an inner
// enumeration, or the top-level enumeration. If one of the two limits is not a depth within the
// layer, the tree stays as it is and the flag stays false.
TDepthResult DepthRangeToSublayer(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* interval) {
  TDepthResult result{interval, false};
  TGClass_VarnikTreeNode* first = interval->GetFirstChild();
  TGClass_VarnikTreeNode* second = first != nullptr ? first->GetNext() : nullptr;
  if (!IsDepthInLayer(converter, first) || !IsDepthInLayer(converter, second)) return result;
  TGClass_VarnikTreeNode* d = interval->ParentNode();
  TGClass_VarnikTreeNode* e = d != nullptr ? d->ParentNode() : nullptr;
  // The interval is the single attribute of a code E. With a layer from 2 to 6, "fS(3-5)" becomes
  // "lg(3-5,fS)".
  if (IsGroupNode(d) && e != nullptr && e != TreeOf(converter).RootNode()) {
    if (TakesDepthAsValue(converter, e)) return result;
    // "lg" with the interval and E as its description.
    TGClass_VarnikTreeNode* lg = InsertBefore(converter, e, kDepthLayerCode);
    // The group has to leave E before E goes into the list inside that group; otherwise E would
    // become its own descendant.
    d->MoveTo(lg, gnaAddChild);
    TGClass_VarnikTreeNode* list = AppendChild(converter, d, kSEP3Enumeration);
    interval->MoveTo(list, gnaAddChild);
    e->MoveTo(list, gnaAddChild);
    return {lg, true};
  }
  if (IsEnumerationNode(d) && d->Level() > 1 && e != nullptr) {
    // A list nested directly in the top-level list: "lg" is added behind the last element of the
    // outer list and takes the inner list with the interval at its front.
    if (IsTopLevelEnumeration(e)) {
      TGClass_VarnikTreeNode* lg = AppendChild(converter, e, kDepthLayerCode);
      d->MoveTo(lg, gnaAddChild);
      interval->MoveTo(d, gnaAddChildFirst);
      return {lg, true};
    }
    // The inner list may stand below groups and other lists, so the climb passes structure nodes
    // until it reaches the code they describe.
    TGClass_VarnikTreeNode* carrier = e;
    while (carrier != nullptr && IsStructureNode(carrier)) carrier = carrier->ParentNode();
    if (carrier == nullptr) return result;
    TGClass_VarnikTreeNode* lg = InsertBefore(converter, carrier, kDepthLayerCode);
    // For "fS(mS,3-5)" the list moves from "fS" to the new "lg". Then "fS" and after it the
    // interval are put at the front, which gives the order 3-5, fS, mS. The list must be out of
    // the carrier before the carrier moves into it.
    d->MoveTo(lg, gnaAddChild);
    TGClass_VarnikTreeNode* emptied = IsGroupNode(carrier->GetFirstChild()) ? carrier->GetFirstChild() : nullptr;
    carrier->MoveTo(d, gnaAddChildFirst);
    interval->MoveTo(d, gnaAddChildFirst);
    // The carrier's group held only the enumeration that moved up.
    if (emptied != nullptr && !emptied->HasChildren()) emptied->Delete();
    return {lg, true};
  }
  if (IsTopLevelEnumeration(d)) {
    TGClass_VarnikTreeNode* group = nullptr;
    // An attribute written behind the interval hangs on its second number: in "3-5(fS,mS)" the
    // group belongs to "5". A group found elsewhere than directly below that number is
    // disregarded.
    TVarnikTreeSEP3::HasAttribut(second, group);
    if (group != nullptr && group->ParentNode() != second) group = nullptr;
    // Determined while the interval still stands in its old place, since its siblings cannot be
    // reached from there after the move.
    std::vector<TGClass_VarnikTreeNode*> following = SiblingsToBoundary(converter, interval);
    TGClass_VarnikTreeNode* lg = InsertBefore(converter, interval, kDepthLayerCode);
    // Without an attribute the elements behind the interval are its description: in "3-5,fS,mS"
    // all three go into one list below "lg", up to the next boundary. With an attribute the
    // elements behind it stay where they are.
    if (group == nullptr) {
      TGClass_VarnikTreeNode* list = AppendChild(converter, lg, kSEP3Enumeration);
      interval->MoveTo(list, gnaAddChild);
      for (TGClass_VarnikTreeNode* node : following) node->MoveTo(list, gnaAddChild);
    } else {
      group->MoveTo(lg, gnaAddChild);
      // A group that holds a list takes the interval as that list's first element. Otherwise the
      // interval gets a list of its own in front of the group, and the group keeps its attribute
      // unchanged.
      if (IsEnumerationNode(group->GetFirstChild())) {
        interval->MoveTo(group->GetFirstChild(), gnaAddChildFirst);
      } else {
        TGClass_VarnikTreeNode* list = TreeOf(converter).Items()->AddNodeMode(group, kSEP3Enumeration, gnaInsert);
        interval->MoveTo(list, gnaAddChild);
      }
    }
    return {lg, true};
  }
  // The interval is the whole description: nothing moves, the range is set all the same.
  result.InDepthRange = true;
  return result;
}

// Treats a single depth as an interval of no thickness, so "4.2" is handled like "4.2-4.2", unless
// a list follows directly.
TDepthResult DepthValueToSublayer(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* value) {
  TDepthResult result{value, false};
  // A first child that is no attribute group was placed there by an earlier step: nothing
  // sound can be cut out, so the value stays and the walk goes on.
  if (value->HasChildren() && !IsGroupNode(value->GetFirstChild())) return result;
  // GetNext goes depth-first. A value with an attribute therefore yields its own group here and
  // takes the path through the interval.
  TGClass_VarnikTreeNode* next = value->GetNext();
  if (IsEnumerationNode(next)) {
    TGClass_VarnikTreeNode* lg = InsertBefore(converter, value, kDepthLayerCode);
    TGClass_VarnikTreeNode* group = AppendChild(converter, lg, kSEP3AttributeGroup);
    next->MoveTo(group, gnaAddChild);
    // The value becomes the first element of the list that followed it, the place an interval gets
    // in the other rebuilds, too.
    value->MoveTo(next, gnaAddChildFirst);
    return {lg, true};
  }
  TGClass_VarnikTreeNode* interval = InsertBefore(converter, value, kSEP3Transition);
  // The plain copy goes first and the value itself second. An attribute of the value thus hangs on
  // the second number, where DepthRangeToSublayer looks for it, and the first number has no
  // children between it and the second.
  AppendChild(converter, interval, value->Text());
  value->MoveTo(interval, gnaAddChild);
  TDepthResult range = DepthRangeToSublayer(converter, interval);
  // An unmoved interval alone does not mean refusal: when it is the whole description the flag is
  // set and the new transition stays.
  if (range.Continue == interval && !range.InDepthRange) {
    // Outside the layer: the value goes back to where it stood.
    value->MoveTo(interval, gnaInsert);
    // Takes the copied text away with it; the value has to be out of the interval by now or it
    // would be deleted, too.
    interval->Delete();
    return result;
  }
  return range;
}

// "lg" is the code a depth sub-layer is cut out at. Where the dictionaries make it no
// layer-type code, the walk passes over each "lg" it made, meets the depth entry again inside
// it and wraps it once more, without end: depth entries then stay where they are.
bool DepthLayerCodeIsSubLayer(TVarnikTreeSEP3& tree) {
  // The probe hangs on the real tree because the tree itself decides what a layer-type code is. It
  // is deleted before the walk begins, so the walk does not meet it.
  TGClass_VarnikTreeNode* probe = tree.Items()->AddChild(tree.RootNode(), kDepthLayerCode);
  const bool subLayer = tree.IsSubLayerNode(probe);
  probe->Delete();
  return subLayer;
}

// A depth value that the walk makes a sub-layer.
bool IsFreeDepthValue(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  // A number inside a transition is left to the interval handling; wrapping it alone would tear
  // the transition apart.
  if (!IsDepthInLayer(converter, node) || IsTransitionNode(node->ParentNode())) return false;
  TGClass_VarnikTreeNode* code = EnclosingCode(node);
  // No code above means that the value describes nothing else and can be cut out.
  if (code == nullptr) return true;
  TGClass_VarnikTreeNode* group = code->GetFirstChild();
  TGClass_VarnikTreeNode* firstAttribute = IsGroupNode(group) ? group->GetFirstChild() : nullptr;
  if (IsEnumerationNode(firstAttribute)) firstAttribute = firstAttribute->GetFirstChild();
  // The first attribute of a code of type "tiefe" is that code's own value. Other numbers stay as
  // well if the code allows them as attributes, which the last test decides.
  if (firstAttribute == node && OfType(converter, code, "", "tiefe", 2)) return false;
  return !IsAllowedAttribute(converter.TreeContext(), code, node, "");
}

// The codes of "S3PETRO" that stay in place although they are layer-type codes.
bool KeptPetrographyCode(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  if (converter.DictionaryDescriptor() != "S3PETRO") return false;
  const std::string text = node->Text();
  // Keeps "c" and "c1" to "c5" wherever they stand; "c6" is not among them.
  if (text == "c" || (text.size() == 2 && text[0] == 'c' && text[1] >= '1' && text[1] <= '5')) return true;
  if (text != "C" && text != "B") return false;
  // "C" and "B" stay only as the first code of the tree; a code somewhere in front makes them
  // ordinary layer-type codes.
  for (TGClass_VarnikTreeNode* before = node->GetPrev(); before != nullptr; before = before->GetPrev())
    if (IsCodeNode(before)) return false;
  return true;
}

// ---- ExtractSubLayerAt ----

bool MergeSartAttribute(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* a, TGClass_VarnikTreeNode* b) {
  // Tries both directions and writes the result into A: "a(b)" if B may be an attribute of A, else
  // "b(a)" if A may be one of B. B stays in the tree, so the caller deletes it, and only after
  // true.
  const TSEP1TreeContext context = converter.TreeContext();
  if (IsAllowedAttribute(context, a, b, "S3SART")) {
    a->SetText(a->Text() + "(" + b->Text() + ")");
    return true;
  }
  if (IsAllowedAttribute(context, b, a, "S3SART")) {
    a->SetText(b->Text() + "(" + a->Text() + ")");
    return true;
  }
  return false;
}

bool IsQuantityOrIntensity(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  return node != nullptr && (node->Text().starts_with("qn") || OfType(converter, node, "S3PETRO", "Attri_int"));
}

void MergeInTopLevelEnumeration(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  // Works on the sibling directly in front. An "Attri_M" code becomes a bracketed part of the
  // node's text, and an intensity "vo1" to "vo5" passes on its digit: "vo3" in front of "lse"
  // gives "lse3".
  TGClass_VarnikTreeNode* previous = node->GetPrevSibling();
  if (previous == nullptr) return;
  if (OfType(converter, previous, "S3PETRO", "Attri_M")) {
    node->SetText(node->Text() + "(" + previous->Text() + ")");
    previous->Delete();
  } else if (OfType(converter, previous, "S3PETRO", "Attri_int")) {
    const std::string text = previous->Text();
    if (text.size() == 3 && text.starts_with("vo") && text[2] >= '1' && text[2] <= '5') node->SetText(node->Text() + text[2]);
    previous->Delete();
  }
}

// Turns a layer-type code inside an inner list into the carrier of that list. Called for a node
// without children, so the list becomes its first child.
void MergeInInnerEnumeration(TGClass_VarnikTreeNode* node) {
  TGClass_VarnikTreeNode* list = node->ParentNode();
  TGClass_VarnikTreeNode* previous = node->GetPrevSibling();
  if (previous != nullptr && previous->Text().starts_with("qn")) {
    node->SetText(node->Text() + ThirdCharacter(previous->Text()));
    previous->Delete();
  }
  TGClass_VarnikTreeNode* group = list->ParentNode();
  // The list may itself be the attribute of a quantity: in "qn2(lse,fS)" the digit goes to "lse",
  // giving "lse2".
  TGClass_VarnikTreeNode* quantity = IsGroupNode(group) ? group->ParentNode() : nullptr;
  if (quantity != nullptr && IsCodeNode(quantity) && quantity->Text().starts_with("qn")) {
    node->SetText(node->Text() + ThirdCharacter(quantity->Text()));
    // Deleting the quantity deletes what hangs below it, so the list is brought out first.
    MoveBefore(list, quantity);
    quantity->Delete();
  }
  // The node has to leave the list before the list is hung below it; the rest of the list is then
  // found by the search among the children.
  MoveBefore(node, list);
  list->MoveTo(node, gnaAddChild);
}

// Merges a following layer-type code (behind a quantity or intensity, too) into Node.
void MergeFollowingSubLayerCode(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  TVarnikTreeSEP3& tree = TreeOf(converter);
  // May be the node's own list after MergeInInnerEnumeration; in that case its first element is
  // the candidate.
  TGClass_VarnikTreeNode* x = node->GetNext();
  if (IsEnumerationNode(x)) x = x->GetFirstChild();
  if (x == nullptr) return;
  TGClass_VarnikTreeNode* y = x->GetNext();
  if (tree.IsSubLayerNode(x) && MergeSartAttribute(converter, node, x)) {
    // The first child of the merged code moves to the node, so this description outlives the
    // deletion of the code.
    if (TGClass_VarnikTreeNode* child = x->GetFirstChild()) child->MoveTo(node, gnaAddChild);
    x->Delete();
  } else if (y != nullptr && tree.IsSubLayerNode(y) && IsQuantityOrIntensity(converter, x) &&
             MergeSartAttribute(converter, node, y)) {
    if (TGClass_VarnikTreeNode* child = y->GetFirstChild()) child->MoveTo(node, gnaAddChild);
    // Deleted before the quantity in front of it: depth-first, this node may stand below that one
    // and would then be gone already.
    y->Delete();
    x->Delete();
  }
}

// Merges a kind or intensity standing in front of Node (behind a general supplement, too).
void MergePrecedingKind(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  TGClass_VarnikTreeNode* before = node->GetPrev();
  // The node in front in depth-first order can be the parent or the last descendant of a sibling.
  // The equal level leaves just a direct sibling without children.
  if (before == nullptr || before->Level() != node->Level()) return;
  const auto isKind = [&](TGClass_VarnikTreeNode* candidate) {
    return OfType(converter, candidate, "S3PETRO", "Art_B") || OfType(converter, candidate, "S3PETRO", "Attri_int");
  };
  // An unmerged code stays: deleting it would drop it from the description.
  if (isKind(before)) {
    if (MergeSartAttribute(converter, node, before)) before->Delete();
  } else if (OfType(converter, before, "S3PETRO", "Ergaenz_Allg")) {
    TGClass_VarnikTreeNode* kind = before->GetPrev();
    // The supplement between the two goes only together with a merged kind; if the merge fails,
    // both stay.
    if (kind != nullptr && isKind(kind) && MergeSartAttribute(converter, node, kind)) {
      kind->Delete();
      before->Delete();
    }
  }
}

// The merges come before the search for a description because the node's text becomes the
// sub-layer's code. What is merged here is part of that code and is no longer in the tree to be
// taken as description.
void MergeBeforeSearch(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node) {
  TGClass_VarnikTreeNode* parent = node->ParentNode();
  if (IsTopLevelEnumeration(parent)) MergeInTopLevelEnumeration(converter, node);
  else if (IsEnumerationNode(parent) && !node->HasChildren()) MergeInInnerEnumeration(node);
  MergeFollowingSubLayerCode(converter, node);
  MergePrecedingKind(converter, node);
}

// ---- BuildSubLayerText ----

void AppendSubtreeText(const TGClass_VarnikTreeNode* node, std::string& text, std::int32_t depth) {
  // Nesting is bounded by the text length; this only keeps a corrupt tree finite.
  if (depth > 256) return;
  // Decides the separator between the elements at this level: "-" in a transition, "," elsewhere.
  // Attribute groups are written in brackets directly behind the code they follow.
  const bool inTransition = IsTransitionNode(node);
  for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child)) {
    if (IsGroupNode(child)) {
      text += "(";
      AppendSubtreeText(child, text, depth + 1);
      text += ")";
      continue;
    }
    // No separator is written at the start of the text or behind an opening bracket.
    if (!text.empty() && text.back() != '(') text += text.back() == ')' ? "," : inTransition ? "-" : ",";
    if (IsEnumerationNode(child) || IsTransitionNode(child)) AppendSubtreeText(child, text, depth + 1);
    else {
      // A blank stands for a code without text: it adds nothing itself, but its attributes are
      // still written.
      if (child->Text() != kSEP3Blank) text += child->Text();
      AppendSubtreeText(child, text, depth + 1);
    }
  }
}

// Reads the node's children and leaves the tree unchanged; a node without children gives an empty
// text and the search goes on. An attribute "fS(mS)" arrives as "(fS(mS))" and is returned as
// "fS(mS)", while "(fS,mS)" keeps its brackets.
std::string ChildDownText(TGClass_VarnikTreeNode* node) {
  std::string text;
  AppendSubtreeText(node, text, 0);
  // Only a text whose closing bracket is not its last character loses the outer pair; a
  // bracketed attribute list keeps its brackets, the sub-layer string joins them to the code.
  if (text.size() >= 2 && text.front() == '(' && text[text.size() - 2] == ')') text = text.substr(1, text.size() - 2);
  return text;
}

// For a layer-type code that is the attribute of another code: "fS(lse)" becomes "lse(fS)" by
// exchanging the two texts, and "fS" is returned as the description. No node moves.
std::string ChildUpText(TGClass_VarnikTreeNode*& node) {
  TGClass_VarnikTreeNode* group = node->ParentNode();
  if (!IsGroupNode(group)) return {};
  TGClass_VarnikTreeNode* carrier = group->ParentNode();
  if (carrier == nullptr || !IsCodeNode(carrier)) return {};
  const std::string own = node->Text();
  const std::string text = carrier->Text();
  node->SetText(text);
  carrier->SetText(own);
  // After the exchange the layer-type code sits in the upper node. The reference has to follow it,
  // because the caller deletes the node it points to.
  node = carrier;
  return text;
}

std::string NeighbourText(TGClass_VarnikTreeNode* neighbour) {
  return IsTransitionNode(neighbour) ? JoinTransition(neighbour) : neighbour->Text();
}

std::string SideText(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* node, bool forward) {
  TGClass_VarnikTreeNode* neighbour = forward ? node->GetNextSibling() : node->GetPrevSibling();
  if (neighbour == nullptr) return {};
  // A transition at the head of the top-level list is not taken as the description of a code
  // behind it.
  if (IsTransitionNode(neighbour) && IsTopLevelEnumeration(neighbour->ParentNode()) &&
      neighbour->ParentNode()->GetFirstChild() == neighbour)
    return {};
  std::string text = NeighbourText(neighbour);
  if (forward) {
    const TGClass_VarnikTreeNode* parent = node->ParentNode();
    // The elements of a transition are already in the joined text, so the walk passes over them to
    // its next sibling. For another neighbour it goes into the children, too.
    TGClass_VarnikTreeNode* next = IsTransitionNode(neighbour) ? neighbour->GetNextSibling() : neighbour->GetNext();
    while (next != nullptr && next->HasAsParent(parent) && !IsSublayerBoundary(converter, next)) {
      if (IsTransitionNode(next)) {
        text += "," + JoinTransition(next);
        TGClass_VarnikTreeNode* after = next;
        // Climbs from a transition without a next sibling until a level has one, but not above the
        // list the node stands in.
        while (after != nullptr && after->GetNextSibling() == nullptr && after->ParentNode() != parent)
          after = after->ParentNode();
        next = after != nullptr ? after->GetNextSibling() : nullptr;
        continue;
      }
      if (IsCodeNode(next)) text += "," + next->Text();
      next = next->GetNext();
    }
  }
  // Has to come before the moves below, which take the neighbour out of the sibling chain.
  std::vector<TGClass_VarnikTreeNode*> following = SiblingsToBoundary(converter, node);
  // The tree is brought in line with the text: the neighbour and the siblings up to the boundary
  // become the node's attribute group. Forward, the neighbour can be one of these siblings, so the
  // loop leaves it out.
  TGClass_VarnikTreeNode* group = AppendChild(converter, node, kSEP3AttributeGroup);
  neighbour->MoveTo(group, gnaAddChild);
  for (TGClass_VarnikTreeNode* sibling : following)
    if (sibling != neighbour) sibling->MoveTo(group, gnaAddChild);
  return text;
}

TGClass_VarnikTreeNode* StepsBack(TGClass_VarnikTreeNode* node, int steps) {
  // Gives null when the tree's beginning is passed; the walk then starts again at the root's first
  // child.
  for (int i = 0; i < steps && node != nullptr; ++i) node = node->GetPrev();
  return node;
}

}  // namespace

// ---- the walk bound ----

TSEP1WalkBound::TSEP1WalkBound(const TVarnikTreeSEP3& ATree, std::string_view AWorkingText)
    : FWorkingText(AWorkingText) {
  const TGClass_VarnikTreeNode* root = ATree.RootNode();
  // The limit is fixed from the size of the tree at the start and does not grow with nodes added
  // during the walk. A tree without a root counts as one node.
  FLimit = kSEP1WalkStepsPerNode * (root != nullptr ? root->TotalChildCount() + 1 : 1);
}

TSEP1WalkBound::TSEP1WalkBound(TSEP3TreeConverter& AConverter)
    : TSEP1WalkBound(AConverter.VarnikTree(), AConverter.InpString()) {}

// True for the first FLimit calls, false from then on. The warning is logged once, because
// FStopped answers the later calls.
bool TSEP1WalkBound::Step() {
  if (FStopped) return false;
  if (++FSteps <= FLimit) return true;
  FStopped = true;
  FSteps = FLimit;
  LogWarning(GetResourceTextFmt(kMsgConversionStoppedAfterSteps, {FWorkingText, FLimit}));
  return false;
}

// ---- public entries ----

std::string RenameSublayerCode(std::string_view ACode) {
  // The whole code has to match, case included: "ls" becomes "lse", whereas "ls3" stays as it is.
  for (const auto& [old, renamed] : kSublayerRenames)
    if (ACode == old) return std::string(renamed);
  return std::string(ACode);
}

std::string_view SublayerFaultType(std::string_view ADictionary) {
  for (const auto& [dictionary, type] : kFaultTypes)
    if (ADictionary == dictionary) return type;
  return {};
}

bool IsSublayerBoundary(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  TVarnikTreeSEP3& tree = TreeOf(Converter);
  if (tree.IsSubLayerNode(Node) || IsDepthInterval(Node) || Node->Text() == "enl") return true;
  TGClass_VarnikTreeNode* next = Node->GetNext();
  // A quantity or intensity directly in front of a layer-type code is merged into that code later,
  // so it already belongs to the next sub-layer.
  if (next != nullptr && tree.IsSubLayerNode(next) && IsQuantityOrIntensity(Converter, Node)) return true;
  TGClass_VarnikTreeNode* code = IsTransitionNode(Node) ? Node->GetFirstChild() : Node;
  if (!OfType(Converter, code, "S3KALK", "Grad_Kalk")) return false;
  // Only the first lime-content grade of the tree is a boundary; with another one in front the
  // grade is part of the current description. For a transition its first element is tested.
  for (TGClass_VarnikTreeNode* before = code->GetPrev(); before != nullptr; before = before->GetPrev())
    if (OfType(Converter, before, "S3KALK", "Grad_Kalk")) return false;
  return true;
}

// Apart from Direction_ChildDown this is no mere query. ChildUp exchanges texts and redirects
// Node, and the two side directions move neighbours below Node, so calling it again does not give
// the same answer.
std::string BuildSubLayerText(TSEP3TreeConverter& Converter, TDirections Direction, TGClass_VarnikTreeNode*& Node) {
  if (Node == nullptr) return {};
  switch (Direction) {
    case Direction_ChildDown: return ChildDownText(Node);
    case Direction_ChildUp: return ChildUpText(Node);
    case Direction_Forward: return SideText(Converter, Node, true);
    case Direction_Backward: return SideText(Converter, Node, false);
  }
  return {};
}

bool ExtractSubLayerAt(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node, TStringList& /*ErrorLines*/,
                       TGClass_VarnikTreeNode*& Continue, bool /*InDepthRange*/) {
  if (Node == nullptr) return false;
  MergeBeforeSearch(Converter, Node);
  // Determined before the search, since Direction_ChildUp can redirect Node to another tree node.
  const bool mainRock = OfType(Converter, Node, "", "PetH_");
  TDirections found = Direction_ChildDown;
  std::string text;
  // The first direction with a text wins: own attributes, then the carrying code, then what
  // follows, then what stands in front. A main rock does not take what stands in front of it.
  for (TDirections direction : {Direction_ChildDown, Direction_ChildUp, Direction_Forward, Direction_Backward}) {
    if (direction == Direction_Backward && mainRock) break;
    text = BuildSubLayerText(Converter, direction, Node);
    if (!text.empty()) {
      found = direction;
      break;
    }
  }
  // Continue is not set here, and merges made above remain in the tree.
  if (text.empty()) return false;
  // If the neighbour is a list, the collected text begins with the list marker, as in marker,
  // ",fS,mS". Cutting the marker and adding brackets gives "(,fS,mS)", and removing the leading
  // comma gives "(fS,mS)".
  if (found == Direction_Forward && text.starts_with(kSEP3Enumeration)) {
    text = "(" + text.substr(kSEP3Enumeration.size()) + ")";
    if (text.size() > 1 && text[1] == ',') text.erase(1, 1);
  }
  TSubSchicht* layer =
      Converter.SubschichtList().AddSchicht(Node->Text(), text, found, Converter.DictionaryDescriptor());
  if (found == Direction_ChildDown || found == Direction_Forward) {
    // The subtree has to be handed over before Node is deleted below. For the other two directions
    // the sub-layer has just its text and is later parsed from that.
    layer->SetTreeAndNode(Node);
    Continue = Node->GetPrev();
  } else {
    Continue = StepsBack(Node, 2);
  }
  if (!Converter.WithInterpretation()) ++Converter.StatisticObj().FSubLayerCnt;
  TGClass_VarnikTreeNode* transition = Node->ParentNode();
  if (IsTransitionNode(transition)) {
    // The whole transition goes, so a Continue inside it would point to a deleted node; it is set
    // again to the node in front.
    Continue = transition->GetPrev();
    transition->Delete();
  } else {
    Node->Delete();
  }
  return true;
}

// Goes through the tree depth-first. Depth entries are first rebuilt into an "lg" node, and the
// same pass then treats that node like a written layer-type code and cuts it out. The walk bound
// ends a walk that keeps returning to the same place.
void ExtractSubLayers(TSEP3TreeConverter& Converter, TStringList& ErrorLines) {
  TVarnikTreeSEP3& tree = TreeOf(Converter);
  TGClass_VarnikTreeNode* root = tree.RootNode();
  if (root == nullptr) return;
  const bool depthLayers = DepthLayerCodeIsSubLayer(tree);
  TSEP1WalkBound bound(Converter);
  TGClass_VarnikTreeNode* returned = nullptr;
  TGClass_VarnikTreeNode* node = root->GetFirstChild();
  while (node != nullptr && bound.Step()) {
    bool inDepthRange = false;
    if (depthLayers && IsDepthInterval(node)) {
      TDepthResult range = DepthRangeToSublayer(Converter, node);
      node = range.Continue;
      inDepthRange = range.InDepthRange;
    } else if (depthLayers && IsFreeDepthValue(Converter, node)) {
      TDepthResult range = DepthValueToSublayer(Converter, node);
      node = range.Continue;
      inDepthRange = range.InDepthRange;
    }
    TGClass_VarnikTreeNode* next = nullptr;
    if (tree.IsSubLayerNode(node)) {
      // A layer-type code below the top level stays in the description and just gets its new name.
      // An "lg" made from a depth entry is exempt from this, wherever it stands.
      if (!IsTopLevelCode(node) && !inDepthRange) {
        node->SetText(RenameSublayerCode(node->Text()));
      } else if (!KeptPetrographyCode(Converter, node)) {
        // Saved for the message, since the extraction deletes the node and may have changed its
        // text before.
        const std::string text = node->Text();
        TGClass_VarnikTreeNode* resume = nullptr;
        if (ExtractSubLayerAt(Converter, node, ErrorLines, resume, inDepthRange)) {
          Converter.AddAction(kMsgSubLayerExtracted, {text});
          returned = resume;
          // The pointer may refer to a deleted node from here on; null keeps the step below from
          // using it.
          node = nullptr;
          // Resumes behind the node in front of the cut, so what moved up into the gap is
          // examined, too.
          next = resume != nullptr ? resume->GetNext() : root->GetFirstChild();
        }
      }
    }
    if (node != nullptr) next = node->GetNext();
    node = next;
  }
  // What the last extraction left behind as an empty list or group is no description; one
  // that still holds codes stays.
  if (returned == nullptr || returned == root) return;
  // Later merges may have removed it: only a node still in the tree is looked at.
  for (TGClass_VarnikTreeNode* inTree = root; inTree != nullptr; inTree = inTree->GetNext()) {
    // Just the address is compared, so a node that has been deleted is not accessed.
    if (inTree != returned) continue;
    if ((IsTransitionNode(returned) || IsGroupNode(returned)) && !returned->HasChildren()) returned->Delete();
    return;
  }
}

bool SuppressSublayers(TSEP3TreeConverter& Converter) {
  const TGClass_ObjectConvertOptions* options = Converter.ConvertOptions();
  // True means that nothing was withdrawn: there are no options, extraction is wanted, or no
  // sub-layer was found. False means that the sub-layers were cleared and the field is marked to
  // keep its original.
  if (options == nullptr || options->ExtractSublayers() || Converter.SubLayerCount() == 0) return true;
  const std::string dictionary = Converter.DictionaryDescriptor();
  TOriginalLayer& original = Converter.Original();
  if (dictionary == "S3PETRO") original.KeepPetro = true;
  else if (dictionary == "S3GENES") original.KeepGenes = true;
  else if (dictionary == "S3STRAT") original.KeepStrat = true;
  Converter.ClearSubLayers();
  Converter.AddAction(kMsgSubLayerExtractionSuppressed, {});
  return false;
}

namespace {

TGClass_VarnikTreeNode* FirstCodeNode(TVarnikTreeSEP3& tree) {
  TGClass_VarnikTreeNode* node = tree.RootNode();
  while (node != nullptr && !IsCodeNode(node)) node = node->GetNext();
  return node;
}

// A copy of the kept subtree becomes the whole tree: its node takes the root's place. The
// sub-layer holds its own copy on until its repair ran.
void PutKeptTree(TSEP3TreeConverter& converter, TSubSchicht& layer) {
  TVarnikTreeSEP3& tree = TreeOf(converter);
  TGClass_VarnikTreeNode* holder = nullptr;
  layer.CopyTreeTo(tree, holder);
  TGClass_VarnikTreeNode* root = tree.RootNode();
  TGClass_VarnikTreeNode* copy = holder != nullptr ? holder->GetFirstChild() : nullptr;
  // The copied top node is the layer-type code itself. Its children become the description, and
  // deleting the holder removes the code.
  if (root == nullptr || copy == nullptr) return;
  while (TGClass_VarnikTreeNode* child = copy->GetFirstChild()) child->MoveTo(root, gnaAddChild);
  holder->Delete();
  tree.DefDict = layer.SrcFieldDictionary;
  TGClass_VarnikTreeNode* first = root->GetFirstChild();
  if (!IsGroupNode(first)) return;
  // At the root there is no code an attribute group could belong to, so the group becomes a list.
  first->SetText(kSEP3Enumeration);
  TGClass_VarnikTreeNode* inner = first->GetFirstChild();
  // A group that held nothing but a list would now be a list within a list; the inner one takes
  // its place. The count makes sure that no other element is lost.
  if (IsEnumerationNode(inner) && first->Items()->Count() == 1) {
    inner->MoveTo(first, gnaInsert);
    first->Delete();
  }
}

// Depth lines from a leading interval or value; the node to continue at.
TGClass_VarnikTreeNode* TakeLeadingDepths(TSEP3TreeConverter& converter, TSubSchicht& layer) {
  TVarnikTreeSEP3& tree = TreeOf(converter);
  TGClass_VarnikTreeNode* current = FirstCodeNode(tree);
  if (current == nullptr) return nullptr;
  if (IsTransitionNode(current->ParentNode())) {
    // Steps up to the transition, so an interval is taken as a whole. A transition that is no
    // depth interval is returned as the node to continue at.
    current = current->ParentNode();
    if (IsDepthInterval(current)) {
      TGClass_VarnikTreeNode* first = current->GetFirstChild();
      // "3-5" gives the lines "DF:3" and "DT:5". Both are read before the interval is deleted, and
      // so is its next sibling.
      layer.Errata.Add("DF:" + WithoutTrailingSign(first->Text()));
      layer.Errata.Add("DT:" + WithoutTrailingSign(current->GetNextChild(first)->Text()));
      TGClass_VarnikTreeNode* next = current->GetNextSibling();
      current->Delete();
      current = next;
      TGClass_VarnikTreeNode* parent = current != nullptr ? current->ParentNode() : nullptr;
      if (IsEnumerationNode(current) && IsEnumerationNode(parent)) {
        // The enclosing list's other elements join the inner one: none is dropped.
        std::vector<TGClass_VarnikTreeNode*> others;
        // Collected first and moved afterwards, because moving a child inside this loop would
        // break off the chain it follows.
        for (auto* child = parent->GetFirstChild(); child != nullptr; child = parent->GetNextChild(child))
          if (child != current) others.push_back(child);
        for (TGClass_VarnikTreeNode* other : others) other->MoveTo(current, gnaAddChild);
        current->MoveTo(parent, gnaInsert);
        parent->Delete();
      }
    }
  }
  if (current != nullptr && IsDepthValue(converter, current)) {
    // A single depth gives the same number for both lines: "4" becomes "DF:4" and "DT:4". Unlike
    // in the extraction walk, the layer's bounds are not tested here.
    layer.Errata.Add("DF:" + current->Text());
    layer.Errata.Add("DT:" + current->Text());
    TGClass_VarnikTreeNode* next = current->GetNextSibling();
    current->Delete();
    current = next;
  }
  return current;
}

void MakeSublayer(TSEP3TreeConverter& converter, TSubSchicht& layer, double AOK, double AUK) {
  TVarnikTreeSEP3& tree = TreeOf(converter);
  TLayerStatistic& statistic = converter.StatisticObj();
  // The three lists are shared by all sub-layers of the converter. Cleared here, they hold just
  // this sub-layer's messages when they are stored at the end.
  converter.ErrList().Clear();
  converter.ActList().Clear();
  converter.KlarList().Clear();
  layer.Original = layer.Schicht;
  // The sub-layer's text is the one in work: a walk stopped past its bound names it.
  converter.InpString() = layer.Schicht;
  // Must come first: the type tests with an empty dictionary name and the decisions by descriptor
  // below depend on the current dictionary.
  converter.SetDictionary(layer.SrcFieldDictionary);
  if (layer.HasTree()) {
    PutKeptTree(converter, layer);
    tree.OK = AOK;
    tree.UK = AUK;
    // Written from a copy, because writing a tree consumes its markers and this tree is still to
    // be converted.
    layer.Original = TreeCopyToText(tree);
    tree.ChangeToSublayer(true);
  } else {
    std::string text = layer.Schicht;
    // Hides quoted text from the parser; the masked nodes are restored once the tree stands.
    MaskQuotedText(text);
    // An empty text builds no tree: the sub-layer must not see the tree left before it.
    tree.ClearItems();
    tree.CreateTreeSEP3(layer.SrcFieldDictionary, text, AOK, AUK, true);
  }
  // A marker left alone is no description, so the original counts as empty.
  if (layer.Original == kSEP3AttributeGroup || layer.Original == kSEP3Blank) layer.Original.clear();
  UnmaskQuotedNodes(tree, [](std::string_view text) {
    std::string unmasked(text);
    UnmaskQuotedText(unmasked);
    return unmasked;
  });
  ConvertPlainTexts(converter.TreeContext());
  // The depths have to be gone before the main rock is added; otherwise the leading number would
  // be taken for the description the rock is put in front of.
  TGClass_VarnikTreeNode* current = TakeLeadingDepths(converter, layer);
  if (converter.DictionaryDescriptor() == "S3PETRO" && !TreeHasMainRock(tree))
    AddSublayerMainRock(converter, layer, current);
  tree.ChangeInhalt(layer.Schicht);
  layer.Fehler = RepairBySyntaxCheck(converter, layer, true);
  // The kept subtree is held until the repair's pre-steps ran: a petrography they empty takes
  // "KA" only for a sub-layer that holds one. Its description lives on in the tree.
  layer.SetTreeAndNode(nullptr);
  if (!converter.ErrList().Empty()) {
    layer.FehlerText = converter.ErrList().Text();
    layer.FehlerTyp = SublayerFaultType(layer.SrcFieldDictionary);
    for (const std::string& line : converter.ErrList()) statistic.FSubSchichtError.Add(line);
    if (!converter.WithInterpretation()) ++statistic.FErrSubLayerCnt;
  }
  // Only a repair result of 0 lets the tree's text replace the sub-layer's text and counts as a
  // success.
  if (layer.Fehler == 0) {
    layer.Schicht = TreeToText(tree, nullptr);
    if (!converter.WithInterpretation()) ++statistic.FsuccSubLayerCnt;
  }
  if (!converter.ActList().Empty()) layer.ActText = converter.ActList().Text();
  if (!converter.KlarList().Empty()) layer.KlarText = converter.KlarList().Text();
}

// The class code of a code of no main rock, and the text it had before the last replacement.
std::pair<std::string, std::string> ClassCodeOf(TSEP3TreeConverter& converter, TGClass_VarnikTreeNode* code) {
  const std::string original = code->Text();
  std::string before = original;
  bool matched = false;
  // Goes through all types without stopping at a match. After a replacement the next type is
  // tested on the class code just set, so the last match wins and the second part of the result is
  // the text that match replaced.
  for (const auto& [typeName, classCode] : kClassCodes) {
    if (!OfType(converter, code, "S3PETRO", typeName)) continue;
    before = code->Text();
    code->SetText(classCode);
    matched = true;
  }
  std::string result = matched ? code->Text() : std::string(kClassCodeOther);
  // The node was used just for testing and gets its text back; the caller decides what to do with
  // the class code.
  code->SetText(original);
  return {result, before};
}

}  // namespace

void MakeSublayers(TSEP3TreeConverter& Converter, double AOK, double AUK) {
  // Every sub-layer is converted in the converter's one tree and with its own dictionary, so the
  // tree, dictionary and message lists of the step before are replaced here.
  for (std::int32_t i = 0; i < Converter.SubLayerCount(); ++i)
    if (TSubSchicht* layer = Converter.GetSubLayer(i)) MakeSublayer(Converter, *layer, AOK, AUK);
}

// Puts a rock or class code in front of a petrography without a main rock and makes the
// description its attribute. A null Node, as after a description made up of depths alone, leaves
// the tree unchanged.
void AddSublayerMainRock(TSEP3TreeConverter& Converter, TSubSchicht& Layer, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return;
  // Reduces the key to the bare code in three steps: "lse3(fS)" loses the bracket and then the
  // digit, leaving "lse"; a "?" and what follows it goes, too.
  std::string key = Layer.SARTKey.substr(0, Layer.SARTKey.find('('));
  key = key.substr(0, key.find('?'));
  while (!key.empty() && key.back() >= '0' && key.back() <= '9') key.pop_back();
  TVarnikTreeSEP3& tree = TreeOf(Converter);
  TGClass_Dictionary* sart =
      tree.Dictionaries() != nullptr ? tree.Dictionaries()->GetDictionaryByDescriptor("S3SART") : nullptr;
  const bool sartKind = sart != nullptr && (sart->TYPES_CodeHasTypeNameInList(key, "Sart_A", 0) ||
                                            sart->TYPES_CodeHasTypeNameInList(key, "Sart_B", 0));
  if (!sartKind && !OfType(Converter, Node, "S3FARBE", "Farbe_")) {
    if (IsCodeNode(Node)) {
      // A code is replaced in place: "X" without a matching type becomes "UE(X)".
      const auto [classCode, before] = ClassCodeOf(Converter, Node);
      Node->SetText(classCode);
      AppendChild(Converter, AppendChild(Converter, Node, kSEP3AttributeGroup), before);
    } else {
      // A list keeps its structure: the class code of its first code goes in front of it.
      TGClass_VarnikTreeNode* first = Node;
      while (first != nullptr && !IsCodeNode(first)) first = first->GetNext();
      // The search for the first code can run out of the list; a code found behind it says nothing
      // about the list, so the general class code is taken.
      const std::string classCode = first != nullptr && first->HasAsParent(Node)
                                        ? ClassCodeOf(Converter, first).first
                                        : std::string(kClassCodeOther);
      TGClass_VarnikTreeNode* carrier = InsertBefore(Converter, Node, classCode);
      Node->MoveTo(AppendChild(Converter, carrier, kSEP3AttributeGroup), gnaAddChild);
    }
    return;
  }
  TGClass_Dictionary* petro =
      tree.Dictionaries() != nullptr ? tree.Dictionaries()->GetDictionaryByDescriptor("S3PETRO") : nullptr;
  // The sub-layer's own code serves as rock if the petrography knows it as a main rock; otherwise
  // the main rock recorded for the layer is used.
  const std::string rock = petro != nullptr && petro->TYPES_CodeHasTypeNameInList(key, "PetH_", 0)
                               ? key
                               : Converter.StatisticObj().FMainRock;
  // Without a main rock of the layer there is nothing to put in front.
  if (rock.empty()) return;
  const auto makeRock = [&](TGClass_VarnikTreeNode* rockNode) {
    // A rock without "-" stays a simple code. "S-U" turns the node into a transition with the two
    // elements "S" and "U"; the part behind the last "-" is added before the loop ends.
    if (rock.find('-') == std::string::npos) return;
    rockNode->SetText(kSEP3Transition);
    std::size_t start = 0;
    for (std::size_t dash = rock.find('-'); ; dash = rock.find('-', start)) {
      AppendChild(Converter, rockNode, rock.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
      if (dash == std::string::npos) break;
      start = dash + 1;
    }
  };
  if (IsEnumerationNode(Node)) {
    TGClass_VarnikTreeNode* rockNode = AppendChild(Converter, Node, rock);
    // A list takes the rock as its first element and needs no attribute group.
    rockNode->MoveTo(Node, gnaAddChildFirst);
    makeRock(rockNode);
    return;
  }
  TGClass_VarnikTreeNode* rockNode = InsertBefore(Converter, Node, rock);
  // Runs before the group is added, so in a transition the rock's elements stand in front of the
  // attribute group.
  makeRock(rockNode);
  Node->MoveTo(AppendChild(Converter, rockNode, kSEP3AttributeGroup), gnaAddChild);
}

}  // namespace varnik
