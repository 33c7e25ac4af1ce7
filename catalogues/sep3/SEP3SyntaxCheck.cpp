// The SEP3 syntax check. It runs on every write of a SEP3 field: the tests look nodes up in the
// dictionaries and never keep anything between texts, so a text costs the same however many were
// checked before. The transition and attribute tests mark the node they work on and restart from
// the root; the marks always go back (scope guards), so the tree is unchanged afterwards.
#include "catalogues/sep3/SEP3SyntaxCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Checks a SEP3 text on its code tree and turns a failure into message texts and a list of fitting
// codes. CheckSyntax builds the tree, and CheckSyntaxSEP3 clears the validity record and runs the
// tests until one returns a node. A test reports through Fail, which writes message numbers and a
// related node into the record and hands back the faulty node; null means passed. The message
// functions and FillErrorShowList later read that record, and where they follow its related node
// the tree must still exist. The tests on transitions, attributes and leading types rely on the
// code test having run before them.
constexpr std::uint32_t kDepthTypeID = 72;
constexpr std::uint32_t kLayerTypeTypeID = 86;
// The two options are not type IDs: the dictionary translates them with
// TYPES_GetTypeIDByTypeOption, while the two IDs above go straight into the type tests.
constexpr std::int32_t kMainComponentOption = 2;
constexpr std::int32_t kSecondComponentOption = 7;
constexpr char kCR = '\r';

// Marks nodes with a check marker and gives every one its old text back on leaving.
class TNodeMarks {
 public:
  explicit TNodeMarks(std::string_view marker) : FMarker(marker) {}
  // Texts go back in the order of marking, so a node may be marked only once: a second entry would
  // hold the marker as its old text and be written last. The tree has to outlive this object.
  ~TNodeMarks() {
    for (auto& [node, text] : FMarked) node->SetText(text);
  }
  // A copy would write the old texts back a second time, at a moment nobody expects.
  TNodeMarks(const TNodeMarks&) = delete;
  TNodeMarks& operator=(const TNodeMarks&) = delete;

  void Mark(TGClass_VarnikTreeNode* node) {
    FMarked.emplace_back(node, node->Text());
    node->SetText(FMarker);
  }

 private:
  std::string FMarker;
  std::vector<std::pair<TGClass_VarnikTreeNode*, std::string>> FMarked;
};

// Starts at the root on each call, so a loop that marks what it finds gets the next unmarked node
// each time. The marker must differ from the searched text, or such a loop would not end.
TGClass_VarnikTreeNode* FirstNodeWithText(const TVarnikTreeSEP3& tree, std::string_view text) {
  for (TGClass_VarnikTreeNode* node = tree.RootNode(); node != nullptr; node = node->GetNext())
    if (node->Text() == text) return node;
  return nullptr;
}

// The top node counts as part of its own subtree; node must not be null.
bool InSubtree(const TGClass_VarnikTreeNode* node, const TGClass_VarnikTreeNode* top) {
  return node == top || node->HasAsParent(top);
}

using TCodeInfos = std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>>;

// Null stands for a node that gives no code information, which lets callers skip it with a plain
// test.
std::unique_ptr<TSEP3_NodeCodeInfo> CodeInfo(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* node) {
  auto info = std::make_unique<TSEP3_NodeCodeInfo>();
  if (!tree.GetNodeCodeInfo(node, 0, Klartext, *info)) return nullptr;
  return info;
}

// The code nodes from first on, walked with DoNextSkipAtt while they lie below top (all when top
// is null); AOnEach sees every node walked before it is taken.
template <typename TOnEach>
TCodeInfos CollectCodes(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* first, const TGClass_VarnikTreeNode* top,
                        TOnEach&& AOnEach) {
  TCodeInfos codes;
  // The walk ends at the first node outside top, so a top without children gives an empty list
  // when first is its successor. A null first gives an empty list as well.
  for (TGClass_VarnikTreeNode* node = first; node != nullptr && (top == nullptr || InSubtree(node, top));
       node = TVarnikTreeSEP3::DoNextSkipAtt(node)) {
    AOnEach(node);
    if (auto info = CodeInfo(tree, node)) codes.push_back(std::move(info));
  }
  return codes;
}

TCodeInfos CollectCodes(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* first, const TGClass_VarnikTreeNode* top) {
  return CollectCodes(tree, first, top, [](TGClass_VarnikTreeNode*) {});
}

// Follows DictCode and its types without a null test, so it may be used only on codes that passed
// CheckFormalCodes.
const TGClass_IDList& TransitionsOf(const TSEP3_NodeCodeInfo& info) { return *info.DictCode->CodeTypes()->Transitions(); }

bool ShareTransition(const TSEP3_NodeCodeInfo& a, const TSEP3_NodeCodeInfo& b) {
  const TGClass_IDList& ids = TransitionsOf(a);
  for (std::int32_t i = 0; i < ids.Count(); ++i)
    if (TransitionsOf(b).HasID(ids.GetID(i))) return true;
  return false;
}

// The transition IDs of the first code that every code before failing has, in its order.
std::string CommonTransitions(const TCodeInfos& codes, std::size_t failing) {
  std::string joined;
  const TGClass_IDList& ids = TransitionsOf(*codes[0]);
  for (std::int32_t i = 0; i < ids.Count(); ++i) {
    const std::uint32_t id = ids.GetID(i);
    // With IDs 3,5,7 on the first code and 5,7 on the second, failing = 2 gives "5,7". With
    // failing = 1 only the first code is asked, so all its IDs are joined. No common ID gives an
    // empty string.
    if (!std::all_of(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(failing),
                     [id](const auto& code) { return TransitionsOf(*code).HasID(id); }))
      continue;
    if (!joined.empty()) joined += ',';
    joined += std::to_string(id);
  }
  return joined;
}

TGClass_VarnikTreeNode* Fail(TTG_ValidInfo& validInfo, TGClass_VarnikTreeNode* node, std::int32_t number,
                             std::int32_t number2 = 0, const TGClass_VarnikTreeNode* related = nullptr) {
  validInfo.ErrorNumber = number;
  // A second number of 0 and a null related node leave the record's fields as they are, so the
  // caller's reset decides what stands there.
  if (number2 != 0) validInfo.ErrorNumber2 = number2;
  if (related != nullptr) validInfo.ErrorRelNode = related;
  return node;
}

// One transition and the codes it joins outside attribute groups; nested transitions are marked
// with it, so they are judged as part of it.
TGClass_VarnikTreeNode* JudgeTransition(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* transition,
                                        TNodeMarks& marks, TTG_ValidInfo& validInfo) {
  // Marked before anything is judged, so the search in CheckUebergang moves on whichever way this
  // ends.
  marks.Mark(transition);
  const TCodeInfos codes = CollectCodes(tree, transition->GetNext(), transition, [&marks](TGClass_VarnikTreeNode* node) {
    if (node->Text() == kSEP3Transition) marks.Mark(node);
  });
  if (codes.size() < 2) return nullptr;
  // Repeating one and the same code needs no transition, so this comes before the test for codes
  // without transitions.
  if (std::all_of(codes.begin(), codes.end(), [&](const auto& code) { return code->TheCode == codes[0]->TheCode; }))
    return nullptr;
  for (const auto& code : codes)
    if (TransitionsOf(*code).Count() == 0) return Fail(validInfo, code->Node, kMsgSEP3NoTransitions);
  // Each code must share an ID with every earlier one, but not the same ID throughout: codes with
  // the IDs 1,2 and 2,3 and 1,3 pass, although no ID is common to all three.
  for (std::size_t k = 1; k < codes.size(); ++k) {
    for (std::size_t j = 0; j < k; ++j) {
      if (ShareTransition(*codes[k], *codes[j])) continue;
      // FillErrorShowList splits this text again to list the codes that could stand here. The
      // related node is the direct predecessor, whichever of the earlier codes did not fit.
      validInfo.ErrorExtInfo = CommonTransitions(codes, k);
      return Fail(validInfo, codes[k]->Node, kMsgSEP3NoTransitionTo, kMsgSEP3TransitionList, codes[k - 1]->Node);
    }
  }
  return nullptr;
}

// ---- Attribute groups ----

struct TAttributeGroup {
  TGClass_VarnikTreeNode* Group = nullptr;
  TCodeInfos Attributes;  // the codes of the group, nested groups left out
  TCodeInfos Attributed;  // the parent code, or the codes of the parent's subtree
};

TAttributeGroup ReadGroup(TVarnikTreeSEP3& tree, TGClass_VarnikTreeNode* group) {
  TAttributeGroup read;
  read.Group = group;
  read.Attributes = CollectCodes(tree, group->GetFirstChild(), group);
  TGClass_VarnikTreeNode* parent = group->ParentNode();
  // A parent that is itself a code is the only one attributed. Otherwise the parent joins several
  // codes and the group applies to all of them, so they are collected from its whole subtree.
  if (auto info = CodeInfo(tree, parent)) {
    read.Attributed.push_back(std::move(info));
  } else if (parent != nullptr) {
    read.Attributed = CollectCodes(tree, parent, parent);
  }
  return read;
}

TGClass_VarnikTreeNode* CheckAllowedAttributes(const TAttributeGroup& group, TTG_ValidInfo& validInfo) {
  for (const auto& attributed : group.Attributed) {
    for (const auto& attribute : group.Attributes) {
      // This attribute may belong to one code only, so it is refused for several before asking
      // whether each of them allows it.
      if (attribute->TheCode == "nf" && group.Attributed.size() > 1)
        return Fail(validInfo, attribute->Node, kMsgSEP3PostFallSingle);
      // The attributed code becomes the related node, because the message names it and the code
      // list is built from its attributes.
      if (!attribute->DictCode->AllowedAttributeOf(*attributed->DictCode))
        return Fail(validInfo, attribute->Node, kMsgSEP3NoAttributeOf, kMsgSEP3AttributeList, attributed->Node);
    }
  }
  return nullptr;
}

double DepthValue(std::string_view code) {
  // Drops a single comparison sign, so "<2.5" counts as 2.5 and "<3" and ">3" have the same value.
  if (!code.empty() && (code.front() == '<' || code.front() == '>')) code.remove_prefix(1);
  return TextToFloatNaN(code);
}

// An attribute standing in a transition: an interval of two numbers, the smaller first.
TGClass_VarnikTreeNode* CheckInterval(const TSEP3_NodeCodeInfo& attribute, TTG_ValidInfo& validInfo) {
  const TGClass_VarnikTreeNode* parent = attribute.Node->ParentNode();
  // Compares with the plain transition text, which works because CheckUebergang has put the old
  // texts back by the time the attributes are tested.
  if (parent == nullptr || parent->Text() != kSEP3Transition) return nullptr;
  std::int32_t elements = 0;
  for (auto* child = parent->GetFirstChild(); child != nullptr; child = parent->GetNextChild(child)) ++elements;
  if (elements > 2) return Fail(validInfo, attribute.Node, kMsgSEP3IntervalElements);
  if (elements == 2) {
    // Both ends are read from the parent, so the result is the same whichever end the attribute
    // is.
    const double from = DepthValue(parent->GetFirstChild()->Text());
    const double to = DepthValue(parent->GetLastChild()->Text());
    // Written as a negated "less than" so that a NaN end fails too, as does an interval with equal
    // ends such as 2.0 to 2.0.
    if (!(from < to)) return Fail(validInfo, attribute.Node, kMsgSEP3IntervalOrder);
  }
  return nullptr;
}

TGClass_VarnikTreeNode* CheckDepthEntries(const TVarnikTreeSEP3& tree, const TAttributeGroup& group,
                                          TTG_ValidInfo& validInfo) {
  const TSEP3_NodeCodeInfo* first = nullptr;
  std::int32_t count = 0;
  bool inEnumeration = false;
  for (const auto& attribute : group.Attributes) {
    // Other attributes neither count nor become the first entry; a group without depth entries
    // passes below.
    if (!attribute->DictCode->HasTypeID(kDepthTypeID)) continue;
    ++count;
    if (first == nullptr) first = attribute.get();
    const TGClass_VarnikTreeNode* parent = attribute->Node->ParentNode();
    // Stays true once one depth entry stands directly in an enumeration, and tightens the count
    // limit further down.
    inEnumeration = inEnumeration || (parent != nullptr && parent->Text() == kSEP3Enumeration);
  }
  if (first == nullptr) return nullptr;
  for (const auto& attributed : group.Attributed) {
    if (attributed->DictCode->HasAttributeID(kDepthTypeID)) {
      const std::size_t point = first->TheCode.find('.');
      // At most two digits may follow the point: "1.25" leaves 4 - 1 - 1 = 2 and passes, "1.255"
      // leaves 3 and fails.
      if (point != std::string::npos && first->TheCode.size() - point - 1 > 2)
        return Fail(validInfo, first->Node, kMsgSEP3DepthDecimals);
      const double value = DepthValue(first->TheCode);
      // Both bounds at 0 mean that there is no range to test against. Otherwise the bounds
      // themselves are allowed: from 1.0 to 2.5, a value of 2.5 passes and 2.6 fails.
      if ((tree.OK != 0 || tree.UK != 0) && (value < tree.OK || value > tree.UK))
        return Fail(validInfo, first->Node, kMsgSEP3DepthOutOfRange);
      if (auto* failed = CheckInterval(*first, validInfo)) return failed;
    } else {
      if (auto* failed = CheckInterval(*first, validInfo)) return failed;
      // In an enumeration one depth entry is the limit, elsewhere two, which leaves room for the
      // two ends of an interval. The attributed code is reported here, not the entry.
      if ((inEnumeration && count > 1) || count > 2)
        return Fail(validInfo, attributed->Node, kMsgSEP3OneNumberEntry);
    }
  }
  return nullptr;
}

struct TLayerTypeDictionaries {
  const TGClass_Dictionary* Sart = nullptr;
  std::uint32_t MainType = 0;
  std::uint32_t SecondType = 0;
};

TGClass_VarnikTreeNode* CheckLayerTypes(const TVarnikTreeSEP3& tree, const TAttributeGroup& group,
                                        const TLayerTypeDictionaries& layerTypes, TTG_ValidInfo& validInfo) {
  const std::int32_t groupsAbove = TVarnikTreeSEP3::CountParentAtt(group.Group);
  // Groups nested deeper than this are left out: a sublayer text tests only groups with a count of
  // 0, other texts also those with a count of 1.
  if (tree.IsSubLayer ? groupsAbove > 0 : groupsAbove > 1) return nullptr;
  const auto isComponent = [&layerTypes](const TSEP3_NodeCodeInfo& code) {
    // An ID of 0 is skipped, so a dictionary without the type cannot make codes match by accident.
    return (layerTypes.MainType != 0 && code.DictCode->HasTypeID(layerTypes.MainType)) ||
           (layerTypes.SecondType != 0 && code.DictCode->HasTypeID(layerTypes.SecondType));
  };
  for (const auto& attribute : group.Attributes) {
    // The attribute's code is looked up by its text in the S3SART dictionary, whichever dictionary
    // it was resolved in. Sart must be set; CheckAttribut returns early when it is not.
    if (!layerTypes.Sart->TYPES_CodeHasType(attribute->TheCode, kLayerTypeTypeID)) continue;
    for (const auto& attributed : group.Attributed) {
      if (!isComponent(*attributed)) continue;
      if (tree.IsSubLayer) return Fail(validInfo, attribute->Node, kMsgSEP3SubLayerTypeAttribute, 0, attributed->Node);
      return Fail(validInfo, attribute->Node, kMsgSEP3LayerTypeAttribute, kMsgSEP3LayerTypeHint, attributed->Node);
    }
  }
  return nullptr;
}

// Null covers both a tree without dictionaries and an unknown descriptor; callers take either as a
// reason to skip their test.
const TGClass_Dictionary* Registered(const TVarnikTreeSEP3& tree, std::string_view descriptor) {
  const ILoadedDictionaries* dictionaries = tree.Dictionaries();
  return dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(descriptor) : nullptr;
}

// The codes outside attribute groups; the first without the type fails, with one message for
// the first code and another for a later one.
TGClass_VarnikTreeNode* CheckLeadingType(TVarnikTreeSEP3& tree, std::uint32_t typeID, std::int32_t firstNumber,
                                         std::int32_t laterNumber, std::int32_t listNumber, TTG_ValidInfo& validInfo) {
  TGClass_VarnikTreeNode* root = tree.RootNode();
  // Starts below the root and has no top, so the walk runs to the end of the tree. A tree without
  // codes passes.
  const TCodeInfos codes = CollectCodes(tree, root != nullptr ? root->GetFirstChild() : nullptr, nullptr);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i]->DictCode->HasTypeID(typeID)) continue;
    // The failing code is also its own related node, because FillErrorShowList finds the
    // dictionary through the related node.
    return Fail(validInfo, codes[i]->Node, i == 0 ? firstNumber : laterNumber, listNumber, codes[i]->Node);
  }
  return nullptr;
}

std::string Message(std::int32_t number) {
  // Numbers that do not fit 16 bits are refused before the cast, which would otherwise wrap 65537
  // to message 1.
  if (number <= 0 || number > 0xFFFF) return {};
  return GetResourceText(static_cast<std::uint16_t>(number));
}

// The message of a failure that names its related code, formatted with that code's text.
std::string RelatedCodeMessage(const TTG_ValidInfo& validInfo) {
  // The record keeps the node as an untyped pointer. Callers make sure that it is not null.
  const auto* related = static_cast<const TGClass_VarnikTreeNode*>(validInfo.ErrorRelNode);
  return GetResourceTextFmt(static_cast<std::uint16_t>(validInfo.ErrorNumber), {related->Text()});
}

std::string TwoMessages(const TTG_ValidInfo& validInfo) {
  return Message(validInfo.ErrorNumber) + kCR + kCR + Message(validInfo.ErrorNumber2);
}

}  // namespace

// The early return clears the numbers as well, so a record reused from a failed text does not keep
// its old error.
TGClass_VarnikTreeNode* CheckSyntax(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, bool /*DictionaryKA4*/,
                                    std::string_view Inhalt, TTG_ValidInfo& ValidInfo) {
  if (TrimRight(Inhalt).empty() || Registered(Tree, DictionaryDesc) == nullptr) {
    ValidInfo.ErrorNumber = 0;
    ValidInfo.ErrorNumber2 = 0;
    ValidInfo.ErrorExtInfo.clear();
    return nullptr;
  }
  Tree.CreateTree(DictionaryDesc, Inhalt, ValidInfo.InLayerTop, ValidInfo.InLayerBottom, ValidInfo.InLayerSubLayer, 0);
  return CheckSyntaxSEP3(Tree, ValidInfo, 0);
}

TGClass_VarnikTreeNode* CheckSyntaxSEP3(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo,
                                        TSEP3_CheckOptions ACheckOptions) {
  // Needed because Fail leaves the second number alone when it has none to set: one from an
  // earlier check would be shown with the new failure.
  ValidInfo.ErrorNumber = 0;
  ValidInfo.ErrorNumber2 = 0;
  ValidInfo.ErrorExtInfo.clear();
  if (Tree.OriExpression.empty() || Tree.RootNode() == nullptr) return nullptr;
  // The option is a bit position, not a mask, hence the shift.
  if ((ACheckOptions & (1u << cop_NoTrennzeichen)) == 0)
    if (auto* failed = CheckTrennzeichen(Tree, ValidInfo)) return failed;
  // The order matters: CheckFormalCodes stops at codes with an error before the later tests read
  // dictionary data from them.
  for (auto* test : {&CheckKlammer, &CheckFormalCodes, &CheckUebergang, &CheckAttribut, &CheckAufzahl, &CheckSARTFld})
    if (auto* failed = test(Tree, ValidInfo)) return failed;
  return nullptr;
}

// The steps after the first are tried in order and the first that holds ends the test.
TGClass_VarnikTreeNode* CheckTrennzeichen(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  // Every character looked at is ASCII, and no byte of a longer UTF-8 character is one.
  const std::string_view text = Tree.OriExpression;
  // A separator fault belongs to no single node, so the root is reported. It must not be null,
  // since null means valid; CheckSyntaxSEP3 makes sure of that.
  TGClass_VarnikTreeNode* root = Tree.RootNode();
  ValidInfo.ErrorNumber = kMsgDividerPosition;
  if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
    return Fail(ValidInfo, root, kMsgBracketCountDiffers);
  const auto among = [](char c, std::string_view set) { return set.find(c) != std::string_view::npos; };
  if (!text.empty() && among(text.back(), "-(,")) return Fail(ValidInfo, root, kMsgDividerPosition, kMsgSEP3BadLastChar);
  if (!text.empty() && among(text.front(), "-),"))
    return Fail(ValidInfo, root, kMsgDividerPosition, kMsgSEP3BadFirstChar);
  if (text.find(' ') != std::string_view::npos || text.find(",,") != std::string_view::npos ||
      text.find("--") != std::string_view::npos)
    return Fail(ValidInfo, root, kMsgDividerPosition, kMsgSEP3BlankOrDoubled);
  // Comparing i + 1 with the size keeps an empty text out of the loop, where size() - 1 would wrap
  // around.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char c = text[i];
    const char next = text[i + 1];
    // A closing bracket may be followed by another bracket, a comma or a minus, so "a(b)c" fails
    // at the c.
    if (c == ')' && !among(next, ")(,-")) return Fail(ValidInfo, root, kMsgSEP3CodeAfterBracket);
    // Doubled commas and minus signs were refused above, so only the mixed pairs are left to test
    // here and in the next step.
    if (c == ',' && among(next, ")-")) return Fail(ValidInfo, root, kMsgDividerPosition, kMsgSEP3BadAfterComma);
    if (c == '-' && among(next, "),")) return Fail(ValidInfo, root, kMsgDividerPosition, kMsgSEP3BadAfterMinus);
  }
  // Takes back the number set at the start, since a number left in the record would be shown as an
  // error.
  ValidInfo.ErrorNumber = 0;
  return nullptr;
}

TGClass_VarnikTreeNode* CheckKlammer(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  const std::string_view text = Tree.OriExpression;
  // With equal counts the fault to look for is an element without text. Unequal counts get here
  // only if the separator test was skipped or this test is called on its own.
  if (std::count(text.begin(), text.end(), '(') == std::count(text.begin(), text.end(), ')')) {
    if (auto* empty = FirstNodeWithText(Tree, "")) return Fail(ValidInfo, empty, kMsgSEP3EmptyElement);
    return nullptr;
  }
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    const std::string nodeText = node->Text();
    // A bracket still present in a node's text was not used up as structure, so that node is where
    // the counts go wrong.
    if (nodeText.find_first_of("()") != std::string::npos) return Fail(ValidInfo, node, kMsgBracketCountDiffers);
  }
  return nullptr;
}

TGClass_VarnikTreeNode* CheckFormalCodes(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  for (TGClass_VarnikTreeNode* node = Tree.RootNode(); node != nullptr; node = node->GetNext()) {
    // A fresh record for each node keeps an error or restriction from carrying over to the next
    // one.
    TSEP3_NodeCodeInfo info;
    // Set before the lookup, so that the code is judged under the field's restriction.
    info.Restriction->Assign(ValidInfo.InFieldDictionaryRestriction);
    if (Tree.GetNodeCodeInfo(node, 0, Klartext, info) && info.Err != 0) return Fail(ValidInfo, node, info.Err);
  }
  return nullptr;
}

TGClass_VarnikTreeNode* CheckUebergang(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  TNodeMarks marks(kSEP3TransitionCheck);
  // Each round marks at least the transition it found, so the loop ends. Transitions inside
  // attribute groups are not reached from an outer one and get a round of their own.
  while (TGClass_VarnikTreeNode* transition = FirstNodeWithText(Tree, kSEP3Transition))
    if (auto* failed = JudgeTransition(Tree, transition, marks, ValidInfo)) return failed;
  return nullptr;
}

TGClass_VarnikTreeNode* CheckAttribut(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  const bool petro = SameTextAscii(Tree.DefDict, "S3PETRO");
  TLayerTypeDictionaries layerTypes;
  if (petro) {
    const TGClass_Dictionary* petroDictionary = Registered(Tree, "S3PETRO");
    layerTypes.Sart = Registered(Tree, "S3SART");
    // Without both dictionaries the attribute test as a whole is skipped, not just its layer type
    // part.
    if (petroDictionary == nullptr || layerTypes.Sart == nullptr) return nullptr;
    layerTypes.MainType = static_cast<std::uint32_t>(petroDictionary->TYPES_GetTypeIDByTypeOption(kMainComponentOption));
    layerTypes.SecondType =
        static_cast<std::uint32_t>(petroDictionary->TYPES_GetTypeIDByTypeOption(kSecondComponentOption));
  }
  TNodeMarks marks(kSEP3AttributeCheck);
  // Nested groups are left out of the outer group's attributes and are found in a later round as
  // groups of their own.
  while (TGClass_VarnikTreeNode* groupNode = FirstNodeWithText(Tree, kSEP3AttributeGroup)) {
    marks.Mark(groupNode);
    const TAttributeGroup group = ReadGroup(Tree, groupNode);
    if (auto* failed = CheckAllowedAttributes(group, ValidInfo)) return failed;
    if (auto* failed = CheckDepthEntries(Tree, group, ValidInfo)) return failed;
    if (petro)
      if (auto* failed = CheckLayerTypes(Tree, group, layerTypes, ValidInfo)) return failed;
  }
  return nullptr;
}

TGClass_VarnikTreeNode* CheckAufzahl(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  // Applies only to texts whose default dictionary is S3PETRO, in any case of letters.
  if (!SameTextAscii(Tree.DefDict, "S3PETRO")) return nullptr;
  const TGClass_Dictionary* petro = Registered(Tree, "S3PETRO");
  if (petro == nullptr) return nullptr;
  const auto mainType = static_cast<std::uint32_t>(petro->TYPES_GetTypeIDByTypeOption(kMainComponentOption));
  return CheckLeadingType(Tree, mainType, kMsgSEP3FirstNoMainComponent, kMsgSEP3NoMainComponent,
                          kMsgSEP3MainComponentList, ValidInfo);
}

TGClass_VarnikTreeNode* CheckSARTFld(TVarnikTreeSEP3& Tree, TTG_ValidInfo& ValidInfo) {
  // The dictionary is only asked for here to skip the test when it is not registered; the type ID
  // itself is fixed.
  if (!SameTextAscii(Tree.DefDict, "S3SART") || Registered(Tree, "S3SART") == nullptr) return nullptr;
  return CheckLeadingType(Tree, kLayerTypeTypeID, kMsgSEP3FirstNoLayerType, kMsgSEP3NoLayerType,
                          kMsgSEP3LayerTypeList, ValidInfo);
}

// Every failure raised with one of these numbers also sets a related node. A new message with a
// placeholder for the code has to be added here, or its text is shown unformatted.
bool SEP3ErrorNamesRelatedCode(std::int32_t ErrorNumber) {
  return ErrorNumber == kMsgSEP3NoTransitionTo || ErrorNumber == kMsgSEP3NoAttributeOf ||
         ErrorNumber == kMsgSEP3LayerTypeAttribute;
}

std::string SEP3ValidMessageByErrorNumber(const TTG_ValidInfo& ValidInfo) {
  if (SEP3ErrorNamesRelatedCode(ValidInfo.ErrorNumber) && !ValidInfo.ErrorMessage.empty())
    return ValidInfo.ErrorMessage;
  return ValidInfo.ValidMessageByErrorNumber();
}

std::string GetErrorMsg(const TTG_ValidInfo& ValidInfo) {
  if (SEP3ErrorNamesRelatedCode(ValidInfo.ErrorNumber) && ValidInfo.ErrorRelNode != nullptr)
    return RelatedCodeMessage(ValidInfo) + kCR + kCR + Message(ValidInfo.ErrorNumber2);
  // Both texts are always joined, so a failure without a second number ends in two CRs.
  // ErrorMessage is used only when no number is set.
  if (ValidInfo.ErrorNumber != 0) return TwoMessages(ValidInfo);
  return ValidInfo.ErrorMessage;
}

std::string GetErrorMsgKAB(const TTG_ValidInfo& ValidInfo) {
  // Differs from GetErrorMsg in leaving out the second text for these failures, and in never
  // falling back to ErrorMessage.
  if (SEP3ErrorNamesRelatedCode(ValidInfo.ErrorNumber) && ValidInfo.ErrorRelNode != nullptr)
    return RelatedCodeMessage(ValidInfo);
  return TwoMessages(ValidInfo);
}

bool FillErrorShowList(TVarnikTreeSEP3& Tree, const TTG_ValidInfo& ValidInfo, TStringList& List) {
  const std::int32_t number = ValidInfo.ErrorNumber;
  if (number != kMsgSEP3NoTransitionTo && number != kMsgSEP3NoAttributeOf && number != kMsgSEP3NoMainComponent &&
      number != kMsgSEP3FirstNoMainComponent && number != kMsgSEP3FirstNoLayerType && number != kMsgSEP3NoLayerType)
    return false;
  // The constness is dropped because GetNodeCodeInfo takes a node it may change.
  auto* related = static_cast<TGClass_VarnikTreeNode*>(const_cast<void*>(ValidInfo.ErrorRelNode));
  TSEP3_NodeCodeInfo info;
  // The result tells whether this kind of failure has a list at all, so it stays true with List
  // untouched when no codes can be found.
  if (related == nullptr || !Tree.GetNodeCodeInfo(related, 0, Klartext, info) || !info.TypOK) return true;
  const TGClass_Dictionary* dictionary = Registered(Tree, info.DicDesc);
  if (dictionary == nullptr) return true;
  TStringList types;
  std::int32_t compareList = 0;
  if (number == kMsgSEP3NoTransitionTo) {
    compareList = 1;
    std::string_view ids = ValidInfo.ErrorExtInfo;
    while (!ids.empty()) {
      // Without a further comma the rest is the last ID. "5,7" gives "5", leaves "7", then gives
      // "7" and leaves nothing; an empty entry is passed over.
      const std::size_t comma = std::min(ids.find(','), ids.size());
      if (comma > 0) types.Add(std::string(ids.substr(0, comma)));
      ids.remove_prefix(std::min(comma + 1, ids.size()));
    }
  } else if (number == kMsgSEP3NoAttributeOf) {
    // The related node is the attributed code here, so these are the attribute types it accepts.
    const TGClass_IDList& attributes = *info.DictCode->CodeTypes()->Attributes();
    for (std::int32_t i = 0; i < attributes.Count(); ++i) types.Add(std::to_string(attributes.GetID(i)));
  } else if (number == kMsgSEP3FirstNoLayerType || number == kMsgSEP3NoLayerType) {
    types.Add(std::to_string(kLayerTypeTypeID));
  } else {
    // Only the two main component failures are left for this branch.
    types.Add(std::to_string(dictionary->TYPES_GetTypeIDByTypeOption(kMainComponentOption)));
  }
  // No types, for instance when the earlier codes had no common transition, means that the
  // dictionary is not asked.
  if (!types.Empty()) dictionary->TYPES_GetCodesByTypeList(compareList, types, List, false);
  return true;
}

}  // namespace varnik
