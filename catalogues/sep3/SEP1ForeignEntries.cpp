// Moving entries of other fields out of a SEP1 field's tree into the layer's errata lines. The
// walks delete what they move and sometimes step back to a node in front of it; they count their
// steps against the converter's walk bound.
#include "catalogues/sep3/SEP1ForeignEntries.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1AttributePlacement.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP1SubLayers.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/NamedTree.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"

namespace varnik {

namespace {

using TNode = TGClass_VarnikTreeNode;

// The first node in depth-first order behind the node's subtree.
TNode* NextAfterSubtree(const TNode* node) {
  for (; node != nullptr; node = node->ParentNode())
    if (TNode* sibling = node->GetNextSibling()) return sibling;
  return nullptr;
}

TNode* DirectGroup(const TNode* node) {
  TNode* group = nullptr;
  return TVarnikTreeSEP3::HasDirectAttribut(node, group) ? group : nullptr;
}

std::string TextAfterColon(const std::string& text) {
  const std::size_t colon = text.find(':');
  return colon == std::string::npos ? text : text.substr(colon + 1);
}

std::string WithoutLeadingPrefix(const std::string& text, std::string_view prefix) {
  return text.starts_with(prefix) ? TextAfterColon(text) : text;
}

// The text of a subtree written from a copy: writing consumes the markers, and the node written
// here may stay in the tree.
std::string SubtreeCopyText(const TVarnikTreeSEP3& tree, const TNode* node) {
  std::unique_ptr<TVarnikTreeSEP3> copy = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  copy->SetDictionaries(tree.Dictionaries());
  copy->DefDict = tree.DefDict;
  TNode* root = copy->Items()->AddChild(nullptr, kSEP3Root);
  TNode* top = root->Items()->AddChild(root, node->Text());
  if (node->Attributes() != nullptr) top->AttributesNeeded().Assign(*node->Attributes());
  CopyChildNodes(node, top);
  return TreeToText(*copy, nullptr);
}

// The target fields recognised by the types of their codes.
struct TTypeTarget {
  std::string_view Dictionary;
  std::string_view Prefix;
  std::array<std::string_view, 5> TypeNames;
};

constexpr std::array<TTypeTarget, 7> kTypeTargets{{
    {"S3PETRO", "P:", {"Spetro_Ca", "Spetro_Cv", "Spetro_Oh", "Spetro_Oz", "Ergaenz_"}},
    {"S3KALK", "K:", {"Grad_Kalk"}},
    {"S3BSBG", "B:", {"Kons_", "Korn_"}},
    {"S3BSBV", "V:", {"Bohr_"}},
    {"S3BOGRP", "R:", {"Gruppe_"}},
    {"S3ZUSAT", "Z:", {"Spezu_", "Form_"}},
    {"S3GENES", "G:", {"Genese_"}},
}};

const TTypeTarget* FindTypeTarget(std::string_view dictionary) {
  for (const TTypeTarget& target : kTypeTargets)
    if (target.Dictionary == dictionary) return &target;
  return nullptr;
}

std::string_view TitleOfPrefix(std::string_view prefix) {
  const TSEP1FieldPrefix* entry = FindFieldPrefix(prefix);
  return entry != nullptr ? entry->Title : std::string_view();
}

const TGClass_Dictionary* DictionaryByDescriptor(const TVarnikTreeSEP3& tree, std::string_view descriptor) {
  const ILoadedDictionaries* dictionaries = tree.Dictionaries();
  return dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(descriptor) : nullptr;
}

// One extraction walk: the converter, the layer whose errata receive the entries, the target.
class TExtraction {
 public:
  TExtraction(TSEP3TreeConverter& converter, TSchicht& layer, std::string_view prefix)
      : FConverter(converter), FTree(converter.VarnikTree()), FLayer(layer), FPrefix(prefix),
        FTitle(TitleOfPrefix(prefix)) {}

 protected:
  void Move(const std::string& entry, std::string_view linker) {
    FLayer.AddErratum(FPrefix, linker, entry);
    FConverter.AddAction(kMsgSep3EntryExtracted, {entry, FTitle});
  }

  // Walks from Start; each examination gives the node to examine next.
  template <typename TExamine>
  void Walk(TNode* start, TExamine examine) {
    TSEP1WalkBound bound(FConverter);
    for (TNode* node = start; node != nullptr && bound.Step();) node = examine(node);
  }

  TSEP3TreeConverter& FConverter;
  TVarnikTreeSEP3& FTree;
  TSchicht& FLayer;
  std::string FPrefix;
  std::string_view FTitle;
};

class TPrefixExtraction : public TExtraction {
 public:
  TPrefixExtraction(TSEP3TreeConverter& converter, TSchicht& layer, std::string_view prefix, bool topLevelOnly)
      : TExtraction(converter, layer, prefix), FTopLevelOnly(topLevelOnly),
        FPetrography(converter.DictionaryDescriptor() == "S3PETRO") {}

  void Run() {
    Walk(FTree.RootNode(), [this](TNode* node) { return Examine(node); });
  }

 private:
  TNode* Examine(TNode* node) {
    const std::string text = node->Text();
    if (!text.starts_with(FPrefix) || (FTopLevelOnly && !IsTopLevelCode(node))) return node->GetNext();
    if (FPetrography && FPrefix == "G:") {
      // A code the petrography has itself stays one of its codes.
      const TGClass_Dictionary* own = FConverter.Dictionary();
      if (own != nullptr && own->SEARCH_CODEExists(text.substr(2))) {
        node->SetText(text.substr(2));
        return node;
      }
    }
    if (const std::size_t mark = text.find('>'); mark != std::string::npos)
      node->SetText(text.substr(0, mark) + text.substr(mark + 1));
    if (FPetrography && FPrefix == "G:") TakeGenesisAttribute(node);
    if (FPetrography && FPrefix == "F:" && KeepsColour(node)) return node;

    TNode* parent = node->ParentNode();
    const bool firstOfTransition = IsTransitionNode(parent) && parent->GetFirstChild() == node;
    if (!IsEnumerationNode(parent) && !firstOfTransition) return MoveSingle(node);
    return MoveRun(node);
  }

  void TakeGenesisAttribute(TNode* node) {
    TNode* sibling = node->GetPrevSibling();
    if (!IsCodeNode(sibling)) return;
    if (!IsAllowedAttribute(FConverter.TreeContext(), node, sibling, "S3GENES")) return;
    node->SetText(node->Text() + "(" + sibling->Text() + ")");
    sibling->Delete();
  }

  // A colour code in a petrography stays there without its prefix.
  bool KeepsColour(TNode* node) {
    const TNode* parent = node->ParentNode();
    if (parent == nullptr || IsTransitionNode(parent)) return false;
    const std::string code = node->Text().substr(FPrefix.size());
    const TGClass_Dictionary* farbe = DictionaryByDescriptor(FTree, "S3FARBE");
    if (farbe == nullptr || !farbe->TYPES_CodeHasTypeNameInList(code, "Farbe_", 0)) return false;
    node->SetText(code);
    return true;
  }

  // A code that is no list element, or a later element of a transition (then the transition
  // goes as a whole).
  TNode* MoveSingle(TNode* node) {
    TNode* standing = node;
    std::string entry = TextAfterColon(node->Text());
    if (IsTransitionNode(node->ParentNode())) {
      standing = node->ParentNode();
      entry = ReplaceAll(SubtreeCopyText(FTree, standing), FPrefix, "");
    }
    Move(entry, ",");
    if (TNode* group = DirectGroup(standing); group != nullptr && group->HasChildren()) {
      // The attribute stays in the description in place of the code it described.
      TNode* element = group->GetFirstChild();
      element->MoveTo(standing->ParentNode(), gnaAddChild);
      standing->Delete();
      return element;
    }
    TNode* parent = standing->ParentNode();
    if (IsGroupNode(parent) && parent->GetFirstChild() == standing) {
      TNode* front = parent->GetPrev();
      parent->Delete();
      return front;
    }
    TNode* next = NextAfterSubtree(standing);
    standing->Delete();
    RemoveEmptiedMarkers(parent, &next);
    return next;
  }

  // The run of prefixed siblings from an enumeration element or a transition's first element.
  TNode* MoveRun(TNode* node) {
    TNode* parent = node->ParentNode();
    const std::string_view linker = IsEnumerationNode(parent) ? "," : "-";
    while (node != nullptr && node->Text().starts_with(FPrefix)) {
      TNode* after = node->GetNextSibling();
      if (node->HasChildren()) node->SetText(FPrefix + ReplaceAll(TreeToText(FTree, node), FPrefix, ""));
      Move(TextAfterColon(node->Text()), linker);
      node->Delete();
      node = after;
    }
    // Without a sibling after the run the walk steps back to the nearest code in front of the
    // list; with none there it goes on behind the list.
    TNode* front = parent->GetPrev();
    while (front != nullptr && IsStructureNode(front)) front = front->GetPrev();
    TNode* behind = NextAfterSubtree(parent);
    if (parent->Level() > 1 && IsEnumerationNode(parent) && parent->Items()->Count() == 1 &&
        !IsGroupNode(parent->GetFirstChild())) {
      TNode* element = parent->GetFirstChild();
      element->MoveTo(parent, gnaInsert);
      parent->Delete();
      return element;
    }
    // Also at the top level and for a transition: an emptied list or one of one element is no
    // description of its own.
    TNode* resume = node != nullptr ? node : front != nullptr ? front : behind;
    RemoveEmptiedMarkers(parent, &resume);
    return resume;
  }

  bool FTopLevelOnly;
  bool FPetrography;
};

class TTypeExtraction : public TExtraction {
 public:
  TTypeExtraction(TSEP3TreeConverter& converter, TSchicht& layer, const TTypeTarget& target)
      : TExtraction(converter, layer, target.Prefix), FTarget(target),
        FTargetDictionary(DictionaryByDescriptor(converter.VarnikTree(), target.Dictionary)) {}

  void Run() {
    if (FTargetDictionary == nullptr) return;
    TNode* first = FTree.RootNode();
    while (first != nullptr && !IsCodeNode(first)) first = first->GetNext();
    Walk(first, [this](TNode* node) { return Examine(node); });
  }

 private:
  // The code of the node as its node information reads it (without prefix and sign).
  std::string CodeOf(TNode* node) const {
    TSEP3_NodeCodeInfo info;
    if (!IsCodeNode(node) || !FTree.GetNodeCodeInfo(node, info)) return {};
    return info.TheCode;
  }

  bool HasTargetType(TNode* node) const {
    const std::string code = CodeOf(node);
    if (code.empty()) return false;
    for (std::string_view name : FTarget.TypeNames)
      if (!name.empty() && FTargetDictionary->TYPES_CodeHasTypeNameInList(code, name, 0)) return true;
    return false;
  }

  // A code in the target dictionary carrying the group whose first element the node is.
  TNode* TargetCarrier(TNode* first) const {
    TNode* group = first->ParentNode();
    if (!IsGroupNode(group) || group->GetFirstChild() != first) return nullptr;
    TNode* carrier = group->ParentNode();
    if (!IsCodeNode(carrier)) return nullptr;
    const std::string code = CodeOf(carrier);
    return !code.empty() && FTargetDictionary->SEARCH_CODEExists(code) ? carrier : nullptr;
  }

  static std::string TextWithAttribute(TNode* node) {
    std::string text = node->Text();
    if (TNode* group = DirectGroup(node); group != nullptr && group->HasChildren())
      text += AttributeText(group->GetFirstChild(), true);
    return text;
  }

  TNode* Examine(TNode* node) {
    if (!IsCodeNode(node)) return node->GetNext();
    // A lime-content grade goes even where the field's own dictionary has the same code.
    const TGClass_Dictionary* own = FConverter.Dictionary();
    if (FTarget.Dictionary != "S3KALK" && own != nullptr && own->SEARCH_CODEExists(CodeOf(node)))
      return node->GetNext();
    if (!HasTargetType(node)) return node->GetNext();
    // A list in front is the own list of its first element; an emptied list in front is another one.
    if (TNode* front = node->GetPrev(); IsListNode(front) && front == node->ParentNode()) return MoveRun(node);

    std::string entry;
    TNode* gone = node;
    if (TNode* carrier = TargetCarrier(node)) {
      entry = carrier->Text() + "(" + node->Text() + ")";
      gone = carrier;
    } else {
      entry = TextWithAttribute(node);
    }
    TNode* next = NextAfterSubtree(gone);
    TNode* container = gone->ParentNode();
    gone->Delete();
    RemoveEmptiedMarkers(container, &next);
    Move(WithoutLeadingPrefix(entry, FPrefix), ",");
    return next;
  }

  // The node is a list's first element: the run of the target's codes from it.
  TNode* MoveRun(TNode* node) {
    TNode* list = node->ParentNode();
    const std::string_view separator = IsEnumerationNode(list) ? "," : "-";
    std::string joined;
    while (node != nullptr && HasTargetType(node)) {
      TNode* after = node->GetNextSibling();
      if (!joined.empty()) joined += separator;
      joined += WithoutLeadingPrefix(TextWithAttribute(node), FPrefix);
      node->Delete();
      node = after;
    }
    TNode* next = node != nullptr ? node : NextAfterSubtree(list);
    TNode* group = list->ParentNode();
    TNode* carrier = IsGroupNode(group) && group->GetFirstChild() == list ? group->ParentNode() : nullptr;
    std::string entry;
    if (IsCodeNode(carrier)) {
      entry = carrier->Text() + "(" + joined + ")";
      if (!list->HasChildren()) {
        next = NextAfterSubtree(carrier);
        TNode* container = carrier->ParentNode();
        carrier->Delete();
        RemoveEmptiedMarkers(container, &next);
      } else {
        RemoveEmptiedMarkers(list, &next);
      }
    } else {
      entry = ReplaceAll(joined, FPrefix, "");
      RemoveEmptiedMarkers(list, &next);
    }
    Move(entry, ",");
    return next;
  }

  const TTypeTarget& FTarget;
  const TGClass_Dictionary* FTargetDictionary;
};

// The steps of one dictionary; kErrata marks where the steps governed by ExtractErrata begin.
enum class TStepKind : std::uint8_t { Prefix, PrefixTop, Type, RemoveEt, Errata };
struct TForeignStep {
  TStepKind Kind;
  std::string_view Argument;
};
using enum TStepKind;

struct TDictionarySteps {
  std::string_view Dictionary;
  std::vector<TForeignStep> Steps;
};

const TDictionarySteps kSteps[] = {
    {"S3PETRO",
     {{Type, "S3KALK"}, {Errata, ""}, {PrefixTop, "F:"}, {PrefixTop, "G:"}, {PrefixTop, "S:"}, {Prefix, "E:"},
      {Prefix, "I:"}, {PrefixTop, "Z:"}, {Prefix, "B:"}, {Type, "S3BSBG"}, {Type, "S3BSBV"}, {Type, "S3ZUSAT"}}},
    {"S3GENES",
     {{Errata, ""}, {PrefixTop, "P:"}, {PrefixTop, "F:"}, {PrefixTop, "S:"}, {Prefix, "E:"}, {Prefix, "I:"},
      {PrefixTop, "Z:"}, {Prefix, "B:"}, {Type, "S3BSBG"}, {Type, "S3BSBV"}, {Type, "S3ZUSAT"}}},
    {"S3STRAT",
     {{Errata, ""}, {PrefixTop, "P:"}, {PrefixTop, "F:"}, {PrefixTop, "G:"}, {Prefix, "E:"}, {Prefix, "I:"},
      {PrefixTop, "Z:"}, {Prefix, "B:"}, {Type, "S3KALK"}, {Type, "S3BSBG"}, {Type, "S3BSBV"}, {Type, "S3ZUSAT"}}},
    {"S3FARBE", {{Prefix, "E:"}, {Type, "S3GENES"}, {Type, "S3PETRO"}}},
    {"S3ZUSAT",
     {{RemoveEt, ""}, {PrefixTop, "P:"}, {PrefixTop, "S:"}, {Prefix, "E:"}, {Prefix, "B:"}, {Prefix, "V:"},
      {Type, "S3BSBG"}, {Type, "S3BSBV"}, {Type, "S3BOGRP"}, {Type, "S3GENES"}, {Type, "S3PETRO"}}},
    {"S3BSBG", {{PrefixTop, "Z:"}, {Prefix, "E:"}, {Type, "S3ZUSAT"}}},
};

// A petrography sub-layer whose every code went to other fields still needs a description.
void FillEmptiedSubLayer(TSEP3TreeConverter& converter, TSchicht& layer) {
  const auto* sub = dynamic_cast<const TSubSchicht*>(&layer);
  if (sub == nullptr || !sub->HasTree()) return;
  TNode* root = converter.VarnikTree().RootNode();
  if (root != nullptr && !root->HasChildren()) root->Items()->AddChild(root, "KA");
}

}  // namespace

bool IsTopLevelCode(const TGClass_VarnikTreeNode* Node) {
  if (!IsCodeNode(Node)) return false;
  const TNode* parent = Node->ParentNode();
  if (parent == nullptr) return false;
  if (parent->Text() == kSEP3Root) return true;
  if (IsTransitionNode(parent)) parent = parent->ParentNode();
  else if (!IsEnumerationNode(parent)) return false;
  if (!IsEnumerationNode(parent)) return false;
  const TNode* above = parent->ParentNode();
  return above != nullptr && above->Text() == kSEP3Root;
}

void ExtractForeignEntries(TSEP3TreeConverter& Converter, TSchicht& Layer) {
  const std::string dictionary = Converter.DictionaryDescriptor();
  const TGClass_ObjectConvertOptions* options = Converter.ConvertOptions();
  const bool withErrata = options == nullptr || options->ExtractErrata();
  for (const TDictionarySteps& entry : kSteps) {
    if (entry.Dictionary != dictionary) continue;
    for (const TForeignStep& step : entry.Steps) {
      if (step.Kind == Errata) {
        if (!withErrata) break;
        continue;
      }
      if (step.Kind == RemoveEt) RemoveEtCodes(Converter.VarnikTree());
      else if (step.Kind == Type) ExtractEntriesByType(Converter, step.Argument, Layer);
      else ExtractEntriesByPrefix(Converter, step.Argument, Layer, step.Kind == PrefixTop);
    }
  }
  if (dictionary == "S3PETRO") FillEmptiedSubLayer(Converter, Layer);
}

void ExtractEntriesByPrefix(TSEP3TreeConverter& Converter, std::string_view Prefix, TSchicht& Layer,
                            bool TopLevelOnly) {
  if (Prefix.empty()) return;
  TPrefixExtraction(Converter, Layer, Prefix, TopLevelOnly).Run();
}

void ExtractEntriesByType(TSEP3TreeConverter& Converter, std::string_view Target, TSchicht& Layer) {
  if (const TTypeTarget* target = FindTypeTarget(Target)) TTypeExtraction(Converter, Layer, *target).Run();
}

void RemoveEtCodes(TVarnikTreeSEP3& Tree) {
  for (TNode* node = Tree.RootNode(); node != nullptr;) {
    if (node->Text() != "et") {
      node = node->GetNext();
      continue;
    }
    TNode* next = node->GetNextSibling();
    node->Delete();
    node = next;
  }
}

}  // namespace varnik
