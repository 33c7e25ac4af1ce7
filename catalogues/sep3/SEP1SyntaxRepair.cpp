// Repair by syntax check: the check names the first fault and its node, the repair of that fault
// changes the tree, and the check runs again. A repair can undo the one before it (two codes that
// may only be attributes, each allowed for the other, swap forever), so the loop keeps the states
// it has seen and has a backstop on the number of passes.
#include "catalogues/sep3/SEP1SyntaxRepair.h"

#include <cmath>
#include <unordered_set>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1AttributePlacement.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP1ForeignEntries.h"
#include "catalogues/sep3/SEP1SubLayers.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3SyntaxCheck.h"
#include "core/model/ValidInfo.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"

namespace varnik {

namespace {

// Passes of one call: 4 per node of the tree at the start and 64 more. Repairs that move nodes
// back and forth are caught by the seen states; the bound ends those that add a node each pass
// (a sub-layer's main rock that is no main component, put in front again and again).
constexpr std::int32_t kPassesPerNode = 4;
// The fixed share lets a tiny tree go through several repairs in turn: a root with 9 nodes below
// it gives 4 * (9 + 1) + 64 = 104 passes, and a tree without a root still gets 64.
constexpr std::int32_t kExtraPasses = 64;

// Message numbers are 16 bits wide. A number outside 1..65535 becomes 0 instead of wrapping: a
// plain cast would turn 65537 into message 1.
std::uint16_t MessageID(std::int32_t number) {
  return number > 0 && number <= 0xFFFF ? static_cast<std::uint16_t>(number) : 0;
}

// What the repairs of one call share.
class TRepairRun {
 public:
  // Converter, Layer and Tree are references, so the converter and the layer must outlive the run.
  // Context is a member of its own, taken once here and used by all repairs of the call.
  TRepairRun(TSEP3TreeConverter& AConverter, TSchicht& ALayer)
      : Converter(AConverter), Layer(ALayer), Tree(AConverter.VarnikTree()), Context(AConverter.TreeContext()) {}

  bool IsSubLayer() const { return Layer.LayerType == ltSubLayer; }
  // The layer-type code of a sub-layer; a layer of no sub-layer class writes into a scratch text.
  std::string& SARTKey() {
    // The result is a reference because the repairs assign the extended code through it. With the
    // scratch text such a change reaches no layer, and it stays there until the run ends.
    auto* sub = IsSubLayer() ? dynamic_cast<TSubSchicht*>(&Layer) : nullptr;
    return sub != nullptr ? sub->SARTKey : FNoSARTKey;
  }
  const std::string& Dictionary() const { return Context.Dictionary; }
  // Without a dictionary the type name is looked up in that of the field being repaired.
  // Layer-type names such as "Sart_A" need "S3SART" passed explicitly.
  bool IsOfType(TGClass_VarnikTreeNode* node, std::string_view typeName, std::string_view dictionary = {}) const {
    return NodeHasTypeName(Tree, node, dictionary.empty() ? std::string_view(Context.Dictionary) : dictionary,
                           typeName, 0);
  }
  // Repairs that give up report through here. RepairBySyntaxCheck counts the lines of ErrList
  // before and after a repair to learn whether the fault has been explained, so a line sent
  // elsewhere would lead to a second one.
  void ErrorLine(std::int32_t number, std::string_view text) const {
    Converter.AddConversionMessage(MessageID(number), text, Converter.ErrList());
  }
  void ErrorLine(std::int32_t number, std::string_view text, std::string_view related) const {
    ErrorLine(number, std::string(text) + "|" + std::string(related));
  }

  TSEP3TreeConverter& Converter;
  TSchicht& Layer;
  TVarnikTreeSEP3& Tree;
  TSEP1TreeContext Context;

 private:
  std::string FNoSARTKey;
};

// The first ancestor that is a code, or null.
TGClass_VarnikTreeNode* CodeAncestor(TGClass_VarnikTreeNode* node) {
  // The search starts at the parent, so the node itself is not a candidate. Null means that only
  // structure nodes stand above it.
  TGClass_VarnikTreeNode* ancestor = node->ParentNode();
  while (ancestor != nullptr && IsStructureNode(ancestor)) ancestor = ancestor->ParentNode();
  return ancestor;
}

std::string TextOf(const TGClass_VarnikTreeNode* node) { return node != nullptr ? node->Text() : std::string(); }

// Goes back with GetPrev through the order of the tree rather than along the siblings, so a code
// in an earlier branch counts too. RepairNoAttributeOf uses it to tell whether a main rock is the
// first code.
bool CodePrecedes(const TGClass_VarnikTreeNode* node) {
  for (const TGClass_VarnikTreeNode* before = node->GetPrev(); before != nullptr; before = before->GetPrev())
    if (IsCodeNode(before)) return true;
  return false;
}

// The node, or its transition when it is an element of one.
TGClass_VarnikTreeNode* WithTransition(TGClass_VarnikTreeNode* node) {
  // Moving one element alone would tear the transition apart, so callers that attach a code pass
  // the whole transition on. The node must have been tested for null before.
  return IsTransitionNode(node->ParentNode()) ? node->ParentNode() : node;
}

// Adds a new group each time and does not look for one the owner already has.
TGClass_VarnikTreeNode* NewGroup(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* owner) {
  return tree.Items()->AddChild(owner, kSEP3AttributeGroup);
}

// The parent is read first because the node is gone after Delete. Markers left without content go
// as well, so after this call a caller must use neither the node nor count on its parent.
void DeleteNode(TGClass_VarnikTreeNode* node) {
  TGClass_VarnikTreeNode* container = node->ParentNode();
  node->Delete();
  RemoveEmptiedMarkers(container);
}

// AttachAsAttribute keeps the list the node left, even with one element left in it; the
// repaired text is read again by the next conversion, which writes such a list without its
// brackets. So here a list of one gives way to its element, which takes the list's common
// attributes with it. Gather: AttachAndGather.
void Attach(TRepairRun& run, TGClass_VarnikTreeNode* target, TGClass_VarnikTreeNode* node, bool gather = false) {
  // With gather it is the whole transition that moves, so the place to tidy up is the transition's
  // parent and not the transition.
  TGClass_VarnikTreeNode* attached = gather ? WithTransition(node) : node;
  TGClass_VarnikTreeNode* formerParent = attached->ParentNode();
  // An enumeration that the node leaves empty is deleted by the attach itself.
  const bool leftEmpty = IsEnumerationNode(formerParent) && formerParent->Items()->Count() == 1;
  if (gather) AttachAndGather(run.Context, target, node);
  else AttachAsAttribute(run.Context, target, node);
  // leftEmpty was worked out before the attach and is tested first: the enumeration has then been
  // deleted, and formerParent may no longer be read. An unchanged parent means that nothing was
  // moved out, so there is nothing to tidy.
  if (leftEmpty || attached->ParentNode() == formerParent) return;
  if (IsListNode(formerParent) && formerParent->Items()->Count() == 2) JoinCommonGroup(formerParent);
  else RemoveEmptiedMarkers(formerParent);
}

// The order of the tests matters: DictCode is read only after the lookup has found the code.
// MergeQuantifierCode asks this before it puts a digit behind a code.
bool HasNumberTranslation(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* node) {
  TSEP3_NodeCodeInfo info;
  return IsCodeNode(node) && tree.GetNodeCodeInfo(node, info) && info.CodeFound &&
         info.DictCode->TranslateNumberType() != dctnu_Empty;
}

// The line that a failed repair of the fault writes (the related code of 4018 and 4025 behind "|").
void WriteFailureLine(const TRepairRun& run, TGClass_VarnikTreeNode* node, std::int32_t fault) {
  if (node == nullptr) {
    run.ErrorLine(fault, "");
    return;
  }
  // Three faults are reported under another number than the check gives them. These are the
  // numbers the repairs themselves use, so a fault reads the same whether its repair or the end of
  // the loop writes the line.
  switch (fault) {
    case kMsgSEP3NoMainComponent: run.ErrorLine(kMsgSep3KeyNotAssignable, node->Text()); return;
    case kMsgSEP3FirstNoMainComponent: run.ErrorLine(kMsgSep3KeyNoMainComponent, node->Text()); return;
    case kMsgSEP3NoAttributeOf: {
      TGClass_VarnikTreeNode* ancestor = CodeAncestor(node);
      TGClass_VarnikTreeNode* related = ancestor != nullptr ? ancestor : node->ParentNode();
      run.ErrorLine(kMsgSep3KeyNoAttributeOf, node->Text(), TextOf(related));
      return;
    }
    case kMsgSEP3NoTransitionTo: {
      const TGClass_VarnikTreeNode* previous = node->GetPrevSibling();
      run.ErrorLine(fault, node->Text(), previous != nullptr ? previous->Text() : std::string("???"));
      return;
    }
    default: run.ErrorLine(fault, node->Text());
  }
}

// ---- The repairs by fault ----

void RepairUnknownCode(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  // Each attempt that takes the case ends the repair. The duplicate comes first and may delete n,
  // so n must not be read after it has returned true.
  if (RemovePetrographyDuplicate(run.Converter, n)) return;
  const std::string text = n->Text();
  // These three genesis codes stay as they are, and no line is written here. The next check finds
  // the same fault again, and the loop then decides between removing the node and reporting it.
  if (run.Dictionary() == "S3GENES" && (text == "Eo" || text == "Eoe" || text == "H")) return;
  if (const std::string target = ConvertCodeByTransformer(run.Converter, text); !target.empty()) {
    n->SetText(target);
    return;
  }
  // The merge has to come before the reduction: "qn3" also ends in a digit, and the reduction
  // would cut that digit off if "qn" were a code. True means that the case is taken, not that the
  // tree changed; the loop notices an unchanged fault by itself.
  if (SplitColonAttribute(run.Converter, n) || MergeQuantifierCode(run.Converter, n) ||
      TryReduceQuantifier(run.Converter, n))
    return;
  if (text == kSEP3Blank) {
    DeleteNode(n);
    return;
  }
  run.ErrorLine(kMsgCodeNotFound, text);
}

void RepairNoMainComponent(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  TGClass_VarnikTreeNode* target = FindAttributeTarget(run.Context, n);
  if (target == nullptr) {
    run.ErrorLine(kMsgSep3KeyNotAssignable, n->Text());
    return;
  }
  // N first in a list: the list goes, unless the target stands in it.
  TGClass_VarnikTreeNode* before = n->GetPrev();
  // A list cannot be moved below a node that stands inside it, as it would then hang below itself.
  // In that case only n moves and the list stays.
  const bool wholeList = IsListNode(before) && target != before && !target->HasAsParent(before);
  Attach(run, target, wholeList ? before : n);
}

// Does nothing for a layer that is no TSubSchicht. The fault then remains, and the loop ends with
// a line for it.
void AddMainRock(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  if (auto* sub = dynamic_cast<TSubSchicht*>(&run.Layer)) AddSublayerMainRock(run.Converter, *sub, n);
}

void RepairNoAttributeOf(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  TGClass_VarnikTreeNode* p = CodeAncestor(n);
  if (p == nullptr) {
    run.ErrorLine(kMsgSep3KeyNoAttributeOf, n->Text(), TextOf(n->ParentNode()));
    return;
  }
  // A sub-layer's own main rock in front stays first.
  const bool keepsPlace = run.IsSubLayer() && p->Text() == run.Converter.StatisticObj().FMainRock && !CodePrecedes(p);
  // The pair may stand the wrong way round: here p is tested as an attribute of n, and the swap
  // makes it one. If the opposite is allowed as well, the next pass may swap back, which the seen
  // states of the loop catch.
  if (IsGroupNode(p->GetFirstChild()) && IsAllowedAttribute(run.Context, n, p, "") && !keepsPlace) {
    SwapCodeWithAttribute(run.Context, p);
    return;
  }
  if (run.IsOfType(n, "Art_M")) {
    TGClass_VarnikTreeNode* target = FindAttributeTarget(run.Context, n);
    if (target == nullptr) target = FindTargetInPrecedingSiblings(run.Context, n, "Art_M");
    // Without a target nothing is written here. The check reports the same fault again, and
    // RepairBySyntaxCheck adds the line if the node is not removed.
    if (target != nullptr) Attach(run, target, WithTransition(n));
    return;
  }
  run.ErrorLine(kMsgSep3KeyNoAttributeOf, n->Text(), p->Text());
}

// 4055, step 1: N carries attributes that can take its place.
bool SwapOnlyAttributeWithItsGroup(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  // True ends the repair of n even where the tree stays as it was, for example with an empty group
  // or with no element that may take the place of n. False passes n on to the next steps of
  // RepairOnlyAttribute.
  TGClass_VarnikTreeNode* group = n->GetFirstChild();
  if (!IsGroupNode(group)) return false;
  if (!FirstAttributeAllowed(run.Context, n) && !run.IsOfType(n, "Attri_") &&
      !run.IsOfType(n, "Sart_M", "S3SART"))
    return false;
  TGClass_VarnikTreeNode* e = group->GetFirstChild();
  TGClass_VarnikTreeNode* element = nullptr;
  if (e == nullptr) return true;
  if (IsEnumerationNode(e)) {
    if (!FindAllowedAttribute(run.Context, n, element)) return true;
    // A main rock (29) or a type 1014 code goes in front of N; anything else swaps with it.
    if (run.Tree.CheckTyp(element, "29") || run.Tree.CheckTyp(element, "1014"))
      SwapWithPrevious(run.Context, n, element);
    else
      SwapCodeWithAttribute(run.Context, n);
  } else if (IsTransitionNode(e)) {
    // One allowed element is enough for a transition to change places with n.
    if (FindAllowedAttribute(run.Context, n, element)) SwapCodeWithAttribute(run.Context, n);
  } else if (IsAllowedAttribute(run.Context, e, n, "")) {
    SwapCodeWithAttribute(run.Context, n);
  } else {
    run.ErrorLine(kMsgSep3KeyNoAttributeOf, n->Text(), e->Text());
  }
  return true;
}

// 4055, step 2: the sub-layer cases; false for those that go on as in a main layer.
bool RepairOnlyAttributeInSubLayer(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  TGClass_VarnikTreeNode* q = n->ParentNode();
  const bool layerKind = run.IsOfType(n, "Art_M");
  // Covers a code directly below the root and an element of an enumeration that is not of type
  // "Art_M". An "Art_M" element of an enumeration gets false further down, and RepairOnlyAttribute
  // then moves it into the layer-type code.
  if (q == run.Tree.RootNode() || (IsEnumerationNode(q) && !layerKind)) {
    // Without a target, a petrography sub-layer that has no main rock gets one first; the next
    // pass can then look for a target again.
    if (TGClass_VarnikTreeNode* target = FindAttributeTarget(run.Context, n)) Attach(run, target, n);
    else if (run.Dictionary() == "S3PETRO" && !TreeHasMainRock(run.Tree)) AddMainRock(run, n);
    return true;
  }
  if (!IsTransitionNode(q)) return false;
  if (run.Tree.IsSubLayerNode(n)) {
    TGClass_VarnikTreeNode* follower = n->GetNext();
    // The code becomes part of the layer type only when a "PetH_" code follows it. Otherwise it
    // stays in the tree and is regrouped.
    if (follower == nullptr || !run.IsOfType(follower, "PetH_")) {
      RegroupLeadingCode(run.Context, n);
      return true;
    }
    // Asks whether the layer-type code collected so far is of type "Sart_A". If the dictionary
    // cannot be had, the answer is no.
    const bool typeA = [&] {
      const TGClass_Dictionary* sart =
          run.Tree.Dictionaries() != nullptr ? run.Tree.Dictionaries()->GetDictionaryByDescriptor("S3SART") : nullptr;
      return sart != nullptr && sart->TYPES_CodeHasTypeNameInList(run.SARTKey(), "Sart_A", 0);
    }();
    // A "Sart_A" code goes in front of a key that is not of that type; in all other cases the text
    // of n goes behind the key. key refers to the layer's own text, so the assignment is what
    // stores the result.
    std::string& key = run.SARTKey();
    key = run.IsOfType(n, "Sart_A", "S3SART") && !typeA ? AppendAttributeText(n->Text(), key)
                                                         : AppendAttributeText(key, n->Text());
    // The text now stands in the layer-type code. If the node stayed, the check would report it
    // again and the next pass would append it a second time.
    DeleteNode(n);
    return true;
  }
  // Other types in a transition are left alone, still with true, so the steps for a main layer are
  // not tried on them.
  if (run.IsOfType(n, "Art_A") || run.IsOfType(n, "Art_B")) RegroupLeadingCode(run.Context, n);
  return true;
}

void AttachOnlyAttribute(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  TGClass_VarnikTreeNode* target = FindAttributeTarget(run.Context, n);
  if (target == nullptr) {
    // The first type name that fits n decides, and the search ends there even if it finds nothing:
    // a code that is both "Spetro_Oz" and "Art_M" is looked up as "Spetro_Oz" only.
    for (std::string_view typeName : {"Spetro_Oz", "Spetro_Oh", "Art_M"}) {
      if (!run.IsOfType(n, typeName)) continue;
      target = FindTargetInPrecedingSiblings(run.Context, n, typeName);
      break;
    }
  }
  if (target == nullptr) {
    run.ErrorLine(kMsgSEP3OnlyAttribute, n->Text());
    return;
  }
  // If the target found is itself a "PetN_" code, n goes one step higher, to the code that target
  // belongs to, provided it is allowed there. A transition is judged by its first element.
  if (run.IsOfType(n, "PetN_dif")) {
    TGClass_VarnikTreeNode* code = IsTransitionNode(target) ? target->GetFirstChild() : target;
    if (run.IsOfType(code, "PetN_")) {
      TGClass_VarnikTreeNode* upper = FindAttributeTarget(run.Context, target);
      if (upper != nullptr && IsAllowedAttribute(run.Context, upper, n, "")) target = upper;
    }
  }
  // With gather, n itself is passed because Attach widens it to its transition; without gather the
  // widening has to be done here.
  if (run.IsOfType(n, "Attri_int")) Attach(run, target, n, true);
  else Attach(run, target, WithTransition(n));
}

// 4055 in a colour or an addition.
void RepairOnlyAttributeInPlainField(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  if (n->HasChildren()) {
    TGClass_VarnikTreeNode* group = n->GetFirstChild();
    // Only the first attribute is tested, inside a list the first element of that list. If there
    // is none, the line is written with nothing behind the "|".
    TGClass_VarnikTreeNode* e = IsGroupNode(group) ? group->GetFirstChild() : nullptr;
    if (IsListNode(e)) e = e->GetFirstChild();
    if (e != nullptr && IsAllowedAttribute(run.Context, e, n, "")) SwapCodeWithAttribute(run.Context, n);
    else run.ErrorLine(kMsgSep3KeyNoAttributeOf, n->Text(), TextOf(e));
    return;
  }
  TGClass_VarnikTreeNode* follower = n->GetNext();
  // n has no children at this point, so GetNext leads to what stands behind it and not into its
  // own attributes. An "Art_" code in front of a colour becomes an attribute of that colour.
  if (follower != nullptr && run.IsOfType(n, "Art_")) {
    if (run.IsOfType(follower, "Farbe_")) n->MoveTo(NewGroup(run.Tree, follower), gnaAddChild);
    else run.ErrorLine(kMsgSep3KeyNoAttributeOf, n->Text(), follower->Text());
    return;
  }
  if (TGClass_VarnikTreeNode* target = FindAttributeTarget(run.Context, n)) {
    Attach(run, target, n);
    return;
  }
  // The last resort: only when no target exists is the text itself split, and a text that cannot
  // be split is reported.
  if (!SplitSmPrefix(run.Converter, n)) run.ErrorLine(kMsgSEP3OnlyAttribute, n->Text());
}

void RepairOnlyAttribute(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  // The order matters. The swap keeps both codes and is tried first, then come the cases of a
  // sub-layer, and only what is left is treated by field.
  if (SwapOnlyAttributeWithItsGroup(run, n)) return;
  if (run.IsSubLayer() && RepairOnlyAttributeInSubLayer(run, n)) return;
  if (run.IsSubLayer() && run.IsOfType(n, "Art_M")) {
    run.SARTKey() = AppendAttributeText(run.SARTKey(), n->Text());
    DeleteNode(n);
    return;
  }
  if (run.Dictionary() == "S3FARBE" || run.Dictionary() == "S3ZUSAT") RepairOnlyAttributeInPlainField(run, n);
  else AttachOnlyAttribute(run, n);
}

void RepairNumberOutsideAttribute(TRepairRun& run, TGClass_VarnikTreeNode* n) {
  const std::string text = n->Text();
  // A percentage is no depth, so it is reported before the numbers of a sub-layer are moved to its
  // errata.
  if (text.ends_with('%')) {
    run.ErrorLine(kMsgSEP3NumberOnlyAttribute, text);
    return;
  }
  if (run.IsSubLayer()) {
    TGClass_VarnikTreeNode* q = n->ParentNode();
    if (IsEnumerationNode(q)) {
      // A single number gives both entries: 3.20 adds "DT:3.20" and "DF:3.20".
      run.Layer.Errata.Add("DT:" + text);
      run.Layer.Errata.Add("DF:" + text);
      DeleteNode(n);
    } else if (IsTransitionNode(q)) {
      // A transition gives one entry per end: with n at 3.20 and 3.50 behind it, "DF:3.20" and
      // "DT:3.50" are added. If no number follows, n serves for both. The next node must be read
      // before the transition is deleted, which takes both numbers out of the tree.
      run.Layer.Errata.Add("DF:" + text);
      const TGClass_VarnikTreeNode* next = n->GetNext();
      run.Layer.Errata.Add("DT:" + (next != nullptr && IsFloatText(next->Text()) ? next->Text() : text));
      DeleteNode(q);
    }
    return;
  }
  if (run.Dictionary() == "S3BSBG") RemoveDepthValue(run.Converter, n);
  else run.ErrorLine(kMsgSEP3NumberOnlyAttribute, text);
}

// Picks the repair for the fault. A repair either changes the tree, writes a line or does neither;
// none reports its success, as the loop judges that by the next check.
void RepairFault(TRepairRun& run, TGClass_VarnikTreeNode* n, std::int32_t fault) {
  if (n == nullptr) {
    run.ErrorLine(fault, "");
    return;
  }
  switch (fault) {
    case kMsgCodeNotFound: RepairUnknownCode(run, n); return;
    case kMsgSEP3PercentWhole:
      if (!RoundPercentValue(n)) run.ErrorLine(fault, n->Text());
      return;
    case kMsgSEP3NoTransitionTo:
      // Only in this field does a forbidden transition become an enumeration; elsewhere it is
      // reported together with the element before it.
      if (run.Dictionary() == "S3STRAT") TransitionToEnumeration(n);
      else WriteFailureLine(run, n, fault);
      return;
    case kMsgSEP3NoQuantity: ReduceQuantifier(run.Converter, n); return;
    case kMsgSEP3NoAttributeOf: RepairNoAttributeOf(run, n); return;
    case kMsgSEP3NoMainComponent: RepairNoMainComponent(run, n); return;
    case kMsgSEP3FirstNoMainComponent:
      if (run.IsSubLayer()) AddMainRock(run, n);
      else run.ErrorLine(kMsgSep3KeyNoMainComponent, n->Text());
      return;
    case kMsgSEP3DepthOutOfRange:
      if (!ThicknessToDepth(run.Converter, n)) run.ErrorLine(fault, n->Text());
      return;
    case kMsgSEP3OnlyAttribute: RepairOnlyAttribute(run, n); return;
    case kMsgSEP3NumberOnlyAttribute: RepairNumberOutsideAttribute(run, n); return;
    default: run.ErrorLine(fault, n->Text());
  }
}

// ---- The loop ----

bool RemovesIncompleteText(std::int32_t fault) {
  // Only for these faults may a term be dropped. Faults of a value, such as a percentage or a
  // depth out of range, stay in the tree and are reported.
  return fault == kMsgSEP3NoAttributeOf || fault == kMsgSEP3OnlyAttribute || fault == kMsgCodeNotFound ||
         fault == kMsgSEP3NoTransitionTo;
}

// HandleIncompleteTexts: the node at fault (for 4018 its transition) leaves the tree; false
// when nothing could be removed.
bool RemoveIncompleteText(TRepairRun& run, TGClass_VarnikTreeNode* n, std::int32_t fault) {
  const TGClass_ObjectConvertOptions* options = run.Converter.ConvertOptions();
  TGClass_VarnikTreeNode* root = run.Tree.RootNode();
  // Missing options count as switched off. The root is kept in all cases, because the tree hangs
  // on it.
  if (options == nullptr || !options->HandleIncompleteTexts() || !RemovesIncompleteText(fault) || n == nullptr ||
      n == root)
    return false;
  if (fault == kMsgSEP3NoTransitionTo) {
    TGClass_VarnikTreeNode* transition = n->ParentNode();
    if (transition == nullptr || transition == root) return false;
    // The text has to be taken and logged before the deletion, as nothing of the transition can be
    // read afterwards.
    run.Converter.AddAction(kMsgSep3FaultyTermRemoved, {TreeToText(run.Tree, transition)});
    DeleteNode(transition);
    return true;
  }
  run.Converter.AddAction(kMsgSep3FaultyTermRemoved, {n->Text()});
  DeleteNode(n);
  return true;
}

TGClass_VarnikTreeNode* RunCheck(TVarnikTreeSEP3& tree, TTG_ValidInfo& validInfo) {
  // The constant is a bit position in the set of check options. All checks of the loop come
  // through here, so the faults it compares were found under the same option.
  return CheckSyntaxSEP3(tree, validInfo, 1u << cop_NoTrennzeichen);
}

// A state of the loop: the tree's text, the fault and where its node stands.
std::string StateKey(const TVarnikTreeSEP3& tree, const TGClass_VarnikTreeNode* node, std::int32_t fault) {
  // The same tree with another fault, or with the fault at another node, is a new state. -1 stands
  // for a fault without a node, and the line breaks keep the three parts apart.
  return TreeCopyToText(tree) + '\n' + std::to_string(fault) + '\n' +
         std::to_string(node != nullptr ? node->GetIndex() : -1);
}

// The result of one check, with Number 0 for a tree without fault. Index and Text are copies, so
// they can still be compared after a repair has freed the node.
struct TFault {
  TGClass_VarnikTreeNode* Node = nullptr;
  std::int32_t Number = 0;
  // The node's place and text beside its address: a node freed by a repair may come back at
  // the same address.
  std::int32_t Index = -1;
  std::string Text;
};

TFault CheckTree(TVarnikTreeSEP3& tree, TTG_ValidInfo& validInfo) {
  TFault fault;
  // The check returns the node and leaves the number in validInfo. A number without a node is
  // possible, so the two are stored separately.
  fault.Node = RunCheck(tree, validInfo);
  fault.Number = validInfo.ErrorNumber;
  if (fault.Node != nullptr) {
    fault.Index = fault.Node->GetIndex();
    fault.Text = fault.Node->Text();
  }
  return fault;
}

// The node of the earlier fault may have been freed by now, so its address is only compared and
// not followed.
bool SameFault(const TFault& a, const TFault& b) {
  return a.Number == b.Number && a.Node == b.Node && a.Index == b.Index && a.Text == b.Text;
}

}  // namespace

// Returns 0 if the tree ends without a fault, otherwise the number of the fault left. Each pass
// repairs the fault the last check named, checks again and goes on only if the state is new or the
// faulty text could be removed.
std::int32_t RepairBySyntaxCheck(TSEP3TreeConverter& Converter, TSchicht& Layer, bool WithPreSteps) {
  if (WithPreSteps) {
    if (Converter.DictionaryDescriptor() == "S3PETRO") ConvertTopsoilGenesis(Converter.TreeContext());
    ConvertTreeCodes(Converter.TreeContext());
    ExtractForeignEntries(Converter, Layer);
  }
  // Created after the pre-steps, so the context it keeps is taken from the converter when those
  // changes are done.
  TRepairRun run(Converter, Layer);
  TVarnikTreeSEP3& tree = run.Tree;
  TTG_ValidInfo validInfo;
  TFault fault = CheckTree(tree, validInfo);
  if (fault.Number == 0) return 0;

  const TGClass_VarnikTreeNode* root = tree.RootNode();
  const std::int32_t passLimit = kPassesPerNode * (root != nullptr ? root->TotalChildCount() + 1 : 0) + kExtraPasses;
  // The state at the start is entered too, so a repair that leads straight back to it is
  // recognised.
  std::unordered_set<std::string> seen{StateKey(tree, fault.Node, fault.Number)};
  bool lastPassWroteLine = false;
  for (std::int32_t pass = 0; fault.Number != 0 && pass < passLimit; ++pass) {
    const std::int32_t linesBefore = Converter.ErrList().Count();
    RepairFault(run, fault.Node, fault.Number);
    lastPassWroteLine = Converter.ErrList().Count() > linesBefore;
    TFault next = CheckTree(tree, validInfo);
    // Compares the fault only: a repair that changed something elsewhere but left the same fault
    // at the same node counts as unchanged. The seen states catch longer rounds: if A turns into B
    // and B back into A, the second insert of A fails.
    const bool unchanged = next.Number != 0 && SameFault(next, fault);
    const bool noProgress =
        unchanged || (next.Number != 0 && !seen.insert(StateKey(tree, next.Node, next.Number)).second);
    fault = next;
    if (!noProgress) continue;
    // Without progress another repair would only repeat itself. The loop goes on only if a node
    // was taken out of the tree.
    if (!RemoveIncompleteText(run, fault.Node, fault.Number)) break;
    // The text is removed instead of reported: the line its failed repair wrote goes.
    if (unchanged)
      while (Converter.ErrList().Count() > linesBefore) Converter.ErrList().Delete(Converter.ErrList().Count() - 1);
    // The check that follows may name a new fault for which no line exists yet; with the old value
    // its line would be missing at the end.
    lastPassWroteLine = false;
    fault = CheckTree(tree, validInfo);
    // Here the result of the insert is not asked: after a removal the next fault gets a repair in
    // any case, and the pass limit still holds.
    if (fault.Number != 0) seen.insert(StateKey(tree, fault.Node, fault.Number));
  }
  // Every fault left is explained in ErrList, also when its last repair reported success
  // without changing anything.
  if (fault.Number != 0 && !lastPassWroteLine) WriteFailureLine(run, fault.Node, fault.Number);
  return fault.Number;
}

// ---- Repair actions ----

bool RemovePetrographyDuplicate(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  // Applies to the genesis field only: a code that also stands, spelt exactly alike, among the
  // petrography codes collected in FPetCodes is logged and removed.
  if (Node == nullptr || Converter.DictionaryDescriptor() != "S3GENES") return false;
  const std::string text = Node->Text();
  bool found = false;
  for (const std::string& code : Converter.StatisticObj().FPetCodes) found = found || code == text;
  if (!found) return false;
  Converter.AddAction(kMsgSep3PetrogeneticTermRemoved, {text});
  DeleteNode(Node);
  return true;
}

// An empty result means no replacement, also when the transformer, the field's dictionary name or
// the code table is missing. The caller then leaves the text as it is.
std::string ConvertCodeByTransformer(TSEP3TreeConverter& Converter, std::string_view Text) {
  const TGClass_SvzCodeTransformer* transformer = Converter.SvzCodeTransformer();
  const std::string dictionary = Converter.DictionaryDescriptor();
  if (transformer == nullptr || dictionary.empty()) return {};
  const TGClass_SvzCodeTransformDictionary* codes = transformer->GetDictionary("CODE", "CODE", dictionary);
  if (codes == nullptr) return {};
  std::string alternative;
  return codes->ConvertCode(Text, alternative);
}

bool SplitColonAttribute(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  const std::string text = Node->Text();
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  TVarnikTreeSEP3& tree = Converter.VarnikTree();
  // The text is shortened on trial, because the type test reads it from the node. If the part
  // before the first colon is of neither type, the full text is put back.
  Node->SetText(text.substr(0, colon));
  const std::string dictionary = Converter.DictionaryDescriptor();
  if (!NodeHasTypeName(tree, Node, dictionary, "Attri_W") && !NodeHasTypeName(tree, Node, dictionary, "Attri_M")) {
    Node->SetText(text);
    return false;
  }
  const std::string attribute = text.substr(colon + 1);
  TGClass_VarnikTreeNode* transition = Node->ParentNode();
  if (!IsTransitionNode(transition)) {
    tree.Items()->AddChild(NewGroup(tree, Node), attribute);
    return true;
  }
  // The sibling is noted before the tree is rebuilt. From the transition "a:b" - "c" the code a
  // results, with the transition b - c as its attribute: c belongs to the range of the attribute
  // and moves along.
  TGClass_VarnikTreeNode* sibling = Node->GetNextSibling();
  TGClass_VarnikTreeNode* inner = tree.Items()->AddChild(NewGroup(tree, Node), kSEP3Transition);
  tree.Items()->AddChild(inner, attribute);
  if (sibling != nullptr) sibling->MoveTo(inner, gnaAddChild);
  // With further elements the transition stays, N in its place before them: deleting it
  // would drop them.
  if (transition->Items()->Count() > 1) return true;
  // Node must leave the transition before it is deleted, or it would be deleted with it.
  Node->MoveTo(transition, gnaAdd);
  transition->Delete();
  return true;
}

bool MergeQuantifierCode(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  const std::string text = Node->Text();
  if (!text.starts_with("qn")) return false;
  TVarnikTreeSEP3& tree = Converter.VarnikTree();
  // The digit is the third character of a three-character text ("qn3").
  const bool threeChars = CharLength(text) == 3;
  const std::string digit = threeChars ? CharSubstr(text, 2, 1) : std::string();
  TGClass_VarnikTreeNode* parent = Node->ParentNode();
  if (IsTransitionNode(parent)) {
    TGClass_VarnikTreeNode* after = parent->GetNextSibling();
    // The quantifier is meant for the code behind the transition, so that code must exist and take
    // a digit.
    if (after == nullptr || !HasNumberTranslation(tree, after)) return false;
    // Another length: S and its group stay where they are, as nothing would carry its code.
    if (!threeChars) return true;
    // Each end of the range gets the code with its own digit: "qn3" - "qn5" in front of X becomes
    // X3 - X5, and X itself goes.
    const std::string code = after->Text();
    Node->SetText(code + digit);
    if (TGClass_VarnikTreeNode* next = Node->GetNext(); next != nullptr && CharLength(next->Text()) == 3)
      next->SetText(code + CharSubstr(next->Text(), 2, 1));
    // The attributes of the code move to the transition first, since deleting the code would take
    // them along.
    if (IsGroupNode(after->GetFirstChild())) after->GetFirstChild()->MoveTo(parent, gnaAddChild);
    DeleteNode(after);
    return true;
  }
  if (TGClass_VarnikTreeNode* after = Node->GetNextSibling()) {
    if (!HasNumberTranslation(tree, after)) return false;
    if (threeChars) {
      // Outside a transition the digit goes to the code behind: "qn3" in front of X leaves X3.
      after->SetText(after->Text() + digit);
      DeleteNode(Node);
    }
    return true;
  }
  TGClass_VarnikTreeNode* group = Node->GetFirstChild();
  TGClass_VarnikTreeNode* first = IsGroupNode(group) ? group->GetFirstChild() : nullptr;
  if (IsEnumerationNode(first)) {
    first->MoveTo(Node, gnaAdd);  // N has no next sibling: behind it
    DeleteNode(Node);
    return true;
  }
  if (first == nullptr || !HasNumberTranslation(tree, first)) return false;
  // With no code behind it, the quantifier takes over its own first attribute: "qn3" with the
  // attribute X becomes X3. DeleteNode also clears the group if that empties it.
  if (threeChars) {
    Node->SetText(first->Text() + digit);
    DeleteNode(first);
  }
  return true;
}

bool TryReduceQuantifier(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr || Converter.Dictionary() == nullptr) return false;
  const std::string text = Node->Text();
  // The digit is a single byte, so cutting one byte leaves the rest intact even with multi-byte
  // characters. X3 is reduced only if X is a code of the dictionary.
  if (text.empty() || text.back() < '1' || text.back() > '5') return false;
  if (!Converter.Dictionary()->SEARCH_CODEExists(text.substr(0, text.size() - 1))) return false;
  ReduceQuantifier(Converter, Node);
  return true;
}

void ReduceQuantifier(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return;
  const std::string old = Node->Text();
  if (old.empty()) return;
  // Cuts one whole character, not one byte, and does not ask what it is; TryReduceQuantifier has
  // tested for a digit before it calls this.
  const std::string reduced = CopyLeft(old, CharLength(old) - 1);
  Node->SetText(reduced);
  Converter.AddAction(kMsgSep3QuantifierReduced, {old, reduced});
}

bool RoundPercentValue(TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  const double value = TextToFloatNaN(ReplaceAll(Node->Text(), "%", ""));
  if (!std::isfinite(value)) return false;
  // Halves go to the even neighbour: 12.5% becomes 12%, and 13.5% becomes 14%.
  double rounded = RoundHalfEven(value);
  if (rounded == 0) rounded = 0;  // no "-0"
  Node->SetText(FloatToStrFixedPoint(rounded, 0) + "%");
  return true;
}

bool ThicknessToDepth(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr || Node->ParentNode() == nullptr) return false;
  // The value stands in the attribute group of its code, so the code is two levels up.
  const TGClass_VarnikTreeNode* code = Node->ParentNode()->ParentNode();
  const double thickness = TextToFloatNaN(Node->Text());
  if (code == nullptr || std::isnan(thickness)) return false;
  TVarnikTreeSEP3& tree = Converter.VarnikTree();
  const std::string codeText = code->Text();
  double depth = thickness;
  std::string text;
  if (codeText == "ob" || codeText == "hgd") {
    depth = tree.GetDepthFromObThickness(thickness);
    text = "tb(";
  } else if (codeText == "un" || codeText == "lgd") {
    depth = tree.GetDepthFromUnThickness(thickness);
    text = "tv(";
  } else {
    return false;
  }
  // An unchanged number means that no depth was gained. Returning false lets the caller report the
  // fault instead of writing the same value again.
  if (depth == thickness) return false;
  // The depth is written as one compound text with two decimals, for example "tb(2.50)", which
  // ExpandCompoundCode then splits into nodes.
  Node->SetText(text + FloatToStrFixedPoint(depth, 2) + ")");
  ExpandCompoundCode(Converter.TreeContext(), Node);
  return true;
}

void RemoveDepthValue(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return;
  TGClass_VarnikTreeNode* transition = Node->ParentNode();
  if (!IsTransitionNode(transition)) {
    Converter.AddAction(kMsgSep3DepthValueRemoved, {Node->Text()});
    DeleteNode(Node);
    return;
  }
  // A range is removed as a whole, as one end alone would be left without meaning. It is joined
  // for the log beforehand: 3.20 and 3.50 are logged as "3.20-3.50".
  std::string joined;
  for (auto* element = transition->GetFirstChild(); element != nullptr; element = transition->GetNextChild(element)) {
    if (!joined.empty()) joined += "-";
    joined += element->Text();
  }
  Converter.AddAction(kMsgSep3DepthValueRemoved, {joined});
  DeleteNode(transition);
}

bool SplitSmPrefix(TSEP3TreeConverter& Converter, TGClass_VarnikTreeNode* Node) {
  if (Node == nullptr) return false;
  const std::string text = Node->Text();
  // "sm" alone is refused, since nothing would be left as the code. "smX" becomes X with the
  // attribute "sm"; whether X is a known code is left to the next check.
  if (!text.starts_with("sm") || CharLength(text) <= 2) return false;
  TVarnikTreeSEP3& tree = Converter.VarnikTree();
  Node->SetText(text.substr(2));
  tree.Items()->AddChild(NewGroup(tree, Node), "sm");
  return true;
}

}  // namespace varnik
