// Single conditions of layer queries: search lists, the walk over the code tree and validity.
#include "drawings/layerqueries/LayerQueryClauses.h"

#include <memory>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/sep3/SEP3Matching.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/ValidInfo.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// The tree marks a word of the key this way; "ROCKNAME" is the petrography field of exports.
constexpr std::string_view kRockNameField = "ROCKNAME";
constexpr std::string_view kPetrographyDictionary = "S3PETRO";

// The result is always false, so a validity method can record its error and leave in one return
// statement. Only the error message of that one call ends up in validInfo.
bool Fail(TG_Varnik* invalidClass, TTG_ValidInfo& validInfo, std::uint16_t messageID) {
  validInfo.IsValid = false;
  validInfo.InvalidClass = invalidClass;
  validInfo.ErrorMessage = GetResourceText(messageID);
  return false;
}

// A missing definition and one without entries count the same. The test reads the split ListDef
// and not the text, so the definition has to be prepared before a node test runs.
bool ListEmpty(const TGClass_SVQ_SearchDef* def) { return def == nullptr || def->ListDef.Empty(); }

// Every entry of the definition matches some partner.
bool MustTest(TSEP3CodeMatching& matching, const TGClass_Dictionary* dic, const TSEP3_NodeCodeInfoList& partners,
              const TGClass_SVQ_SearchDef* def) {
  // This check has to come before the one for partners: without required codes the test passes
  // even if there is no partner, while a required code with no partner to match it fails.
  if (ListEmpty(def)) return true;
  if (partners.empty()) return false;
  for (const std::string& entry : def->ListDef)
    if (!matching.CodeMatchingInList(partners, dic, entry, def->ListQuant, def->ListFZ)) return false;
  return true;
}

// In qcp_excl mode no entry may match a partner; in the other mode each partner has to match the
// list. With entries A and B and plain equality as the match, partners A and C fail both ways: A
// is an excluded code, and C is not among the allowed ones. MustTest would fail them too, because
// B finds no partner.
bool OnlyExcludeTest(TSEP3CodeMatching& matching, const TGClass_Dictionary* dic,
                     const TSEP3_NodeCodeInfoList& partners, TSVQ_CodePosOnlyExcl mode,
                     const TGClass_SVQ_SearchDef* def) {
  // Without partners neither mode can be violated, so the test passes here, unlike MustTest, which
  // fails when codes are required.
  if (ListEmpty(def) || partners.empty()) return true;
  if (mode == qcp_excl) {
    for (const std::string& entry : def->ListDef)
      if (matching.CodeMatchingInList(partners, dic, entry, def->ListQuant, def->ListFZ)) return false;
    return true;
  }
  // The loop runs over the partners and not the entries, since one foreign partner is enough to
  // break the rule, however many of the listed codes are present.
  for (const auto& partner : partners)
    if (!matching.NodeCodeMatchingInList(*partner, dic, def->ListDef, def->ListQuant, def->ListFZ)) return false;
  return true;
}

}  // namespace

void PrepareSearchLists(std::string_view SingleDef, std::string_view SingleQuant, std::string_view SingleFZ,
                        TStringList& ListDef, TStringList& ListQuant, TStringList& ListFZ) {
  // The same definition object is prepared again whenever its text changes, so entries of the
  // previous text must not remain in the list.
  ListDef.Clear();
  SplitInTreeCodeList(SingleDef, ListDef);
  SplitAtChar(SingleQuant, U',', ListQuant, true, true);
  SplitAtChar(SingleFZ, U',', ListFZ, true, true);
}

// Looks at the raw text, so it also works on a definition that has not been prepared. A missing
// definition has no punctuation.
bool SearchDefHasPunctuation(const TGClass_SVQ_SearchDef* ADef) {
  return ADef != nullptr && ADef->SingleDef().find(':') != std::string::npos;
}

// ---- The search definition ----

void TGClass_SVQ_SearchDef::Prepare() {
  // The lists are a snapshot of the three texts. Setting one of the texts afterwards has no effect
  // on matching until Prepare runs again.
  PrepareSearchLists(SingleDef(), SingleQuant(), SingleFZ(), ListDef, ListQuant, ListFZ);
}


// ---- The tests of one node ----

bool TSVQ_ClauselNodeTest::NodeFulfils(TGClass_VarnikTreeNode* ANode) {
  // Nodes without code information, and those that are neither a code nor a Munsell value, drop
  // out before any matching; this also removes the transition and enumeration nodes that only
  // group codes.
  TSEP3_NodeCodeInfo info;
  if (!FTree.GetNodeCodeInfo(ANode, info)) return false;
  if (info.TheType != sct_Code && info.TheType != sct_Munsell) return false;
  const TGClass_SVQ_SearchDef* def = FClausel.ClauselDef();
  if (def == nullptr) return false;
  for (const std::string& entry : def->ListDef) {
    // The code match stands first because it rules out a node without looking at its surroundings.
    // The other three tests depend on the node and the clause but not on the entry.
    if (FMatching.CodeMatching(info, FDic, entry, def->ListQuant, def->ListFZ) && TreePositionOK(ANode) &&
        TransitionOK(ANode) && AttributesOK(ANode))
      return true;
  }
  return false;
}

bool TSVQ_ClauselNodeTest::TreePositionOK(const TGClass_VarnikTreeNode* ANode) const {
  const TGClass_SVQ_ClauselTreePos* treePos = FClausel.ClauselTreePos();
  // A clause without a tree position part is treated like qcpt_egal, which ends in the default
  // branch and accepts the node.
  switch (treePos != nullptr ? treePos->ClauselTreePosition() : qcpt_egal) {
    case qcpt_main: return TVarnikTreeSEP3::CountParentAtt(ANode) == 0;
    // Exactly one attribute parent is required, so an attribute of an attribute, with a count of
    // 2, fits neither this case nor qcpt_main.
    case qcpt_attr: return TVarnikTreeSEP3::CountParentAtt(ANode) == 1;
    default: return true;
  }
}

bool TSVQ_ClauselNodeTest::TransitionOK(TGClass_VarnikTreeNode* ANode) {
  const TGClass_SVQ_ClauselTransition* transition = FClausel.ClauselTransition();
  TGClass_VarnikTreeNode* parent = ANode->ParentNode();
  // A node without a parent cannot stand in a group and passes here whatever the rule is. The
  // early return also guarantees PartnersOK a transition part and a parent.
  if (transition == nullptr || transition->ClauselTransition() == qcpm_egal || parent == nullptr) return true;
  const std::string parentText = parent->Text();
  const bool inTransition = parentText == kSEP3Transition;
  const bool inEnumeration = parentText == kSEP3Enumeration;
  // Alone means that the direct parent is neither of the two group nodes; groups further up the
  // tree are not considered.
  const bool alone = !inTransition && !inEnumeration;
  const bool allowTransition = transition->AllowTransition();
  const bool allowSequence = transition->AllowSequence();
  switch (transition->ClauselTransition()) {
    case qcpm_allein: return alone;
    case qcpm_must:
      // Under qcpm_must the node has to stand in a group of an allowed kind. With only transitions
      // allowed, a node below an enumeration fails, and so does one that stands alone.
      if (alone || (!allowTransition && !allowSequence)) return false;
      if (allowTransition && !allowSequence && !inTransition) return false;
      if (allowSequence && !allowTransition && !inEnumeration) return false;
      break;
    case qcpm_can:
      // With qcpm_can and no group kind allowed, the rule comes down to qcpm_allein. Otherwise a
      // node that stands alone passes at once, as it has no partners to test.
      if (!allowTransition && !allowSequence) return alone;
      if (alone) return true;
      break;
    default: return true;
  }
  // Reached only by nodes inside a group under qcpm_can or qcpm_must. For example, qcpm_can with
  // only transitions allowed rejects a node below an enumeration here.
  if ((inTransition && !allowTransition) || (inEnumeration && !allowSequence)) return false;
  return PartnersOK(ANode, parent);
}

// Dereferences the transition part without a check, so it may be called only after TransitionOK
// has ruled out null. If both lists are empty, the kind of group alone decides and no partners are
// collected.
bool TSVQ_ClauselNodeTest::PartnersOK(TGClass_VarnikTreeNode* ANode, TGClass_VarnikTreeNode* AParent) {
  const TGClass_SVQ_ClauselTransition& transition = *FClausel.ClauselTransition();
  const TGClass_SVQ_SearchDef* must = transition.ClauselMainMust();
  const TGClass_SVQ_SearchDef* onlyExclude = transition.ClauselMainOEDef();
  if (ListEmpty(must) && ListEmpty(onlyExclude)) return true;
  TSEP3_NodeCodeInfoList partners;
  FTree.GetSubCodeList(AParent, ANode, partners);
  return MustTest(FMatching, FDic, partners, must) &&
         OnlyExcludeTest(FMatching, FDic, partners, transition.ClauselMainOE(), onlyExclude);
}

bool TSVQ_ClauselNodeTest::AttributesOK(TGClass_VarnikTreeNode* ANode) {
  const TGClass_SVQ_ClauselAttributes* attributes = FClausel.ClauselAttributes();
  const TSVQ_CodePosAttr rule = attributes != nullptr ? attributes->ClauselAttributes() : qcpa_egal;
  if (rule == qcpa_egal) return true;
  TGClass_VarnikTreeNode* attNode = nullptr;
  const bool hasAttributes = TVarnikTreeSEP3::HasAttribut(ANode, attNode);
  // From here on the rule concerns attributes: qcpa_ohne wants none, and a node without them
  // passes only under qcpa_can. Those that have attributes go on to the code lists.
  if (rule == qcpa_ohne) return !hasAttributes;
  if (!hasAttributes) return rule == qcpa_can;
  const TGClass_SVQ_SearchDef* must = attributes->ClauselAttrMust();
  const TGClass_SVQ_SearchDef* onlyExclude = attributes->ClauselAttrOEDef();
  if (ListEmpty(must) && ListEmpty(onlyExclude)) return true;
  // The group node itself is skipped by the sub-code walk: start at its children.
  TSEP3_NodeCodeInfoList partners;
  // The codes below all children are gathered in one list, so a required code may be found under
  // any of them. This relies on GetSubCodeList adding to the list it is given.
  for (auto* child = attNode->GetFirstChild(); child != nullptr; child = attNode->GetNextChild(child))
    FTree.GetSubCodeList(child, nullptr, partners);
  return MustTest(FMatching, FDic, partners, must) &&
         OnlyExcludeTest(FMatching, FDic, partners, attributes->ClauselAttrOE(), onlyExclude);
}

// ---- The clause ----

void TGClass_SVQ_Clausel::Prepare() {
  // A missing transition or attribute part yields null entries, which the loop skips. All five
  // definitions have to be prepared before ClauselTrue, since the node tests read only the split
  // lists.
  for (TGClass_SVQ_SearchDef* def : {ClauselDef(), ClauselTransition() ? ClauselTransition()->ClauselMainMust() : nullptr,
                                     ClauselTransition() ? ClauselTransition()->ClauselMainOEDef() : nullptr,
                                     ClauselAttributes() ? ClauselAttributes()->ClauselAttrMust() : nullptr,
                                     ClauselAttributes() ? ClauselAttributes()->ClauselAttrOEDef() : nullptr})
    if (def != nullptr) def->Prepare();
}

bool TGClass_SVQ_Clausel::ClauselTrue(TVarnikTreeSEP3& TheSEP3Tree, std::string_view FieldDict,
                                      std::string_view FieldInh, bool RebuildTree) {
  // An empty field satisfies only an empty definition. The tree is neither built nor read in this
  // case.
  if (FieldInh.empty()) return DefIsEmpty();
  // The tree is built before the check for an empty definition because later calls may reuse it.
  // With definitions "" and "X", the first call returns false but leaves the tree that the second
  // call, with RebuildTree false, walks.
  if (RebuildTree) TheSEP3Tree.CreateTree(FieldDict, TrimRight(FieldInh), 0, 0, false, 0);
  if (DefIsEmpty()) return false;
  const ILoadedDictionaries* dictionaries = TheSEP3Tree.Dictionaries();
  const TGClass_Dictionary* dic =
      dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(FieldDict) : nullptr;
  TSEP3CodeMatching matching;
  TSVQ_ClauselNodeTest test(*this, TheSEP3Tree, dic, matching);
  for (TGClass_VarnikTreeNode* node = TheSEP3Tree.RootNode(); node != nullptr; node = node->GetNext())
    if (test.NodeFulfils(node)) return true;
  return false;
}

// Tries the definitions in order and returns the zero-based index of the first one that holds, or
// -1. The clause itself is changed: it keeps the given field name and the last definition tried,
// while its other rules apply to each attempt.
std::int32_t TGClass_SVQ_Clausel::ExecuteSingleClausel(const TGClass_Record& ARecord,
                                                       const TGClass_TableStructure& ATabStruct,
                                                       std::string_view AClauselField,
                                                       const TStringList& ClauselDefs,
                                                       const ILoadedDictionaries* Dictionaries) {
  const TGClass_FieldDefs* fieldDefs = ATabStruct.GetFieldDefs();
  const std::int32_t fieldIndex = fieldDefs != nullptr ? fieldDefs->FindFieldIndex(AClauselField) : -1;
  std::string dictionary;
  // The rock name field has a fixed dictionary and does not ask its field definition. For other
  // fields the name stays empty if no field definition is found.
  if (AClauselField == kRockNameField) {
    dictionary = std::string(kPetrographyDictionary);
  } else if (const TGClass_FieldDef* fieldDef = fieldDefs != nullptr ? fieldDefs->FieldDef(fieldIndex) : nullptr) {
    fieldDef->DICT_GetDictDesc(dictionary);
  }
  const std::string value = ARecord.GetValue(fieldIndex);
  SetClauselField(AClauselField);

  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  if (Dictionaries != nullptr) tree->SetDictionaries(Dictionaries);
  for (std::int32_t i = 0; i < ClauselDefs.Count(); ++i) {
    ClauselDef()->SetSingleDef(ClauselDefs[i]);
    // Needed after each new text, or ClauselTrue would still match the entries of the previous
    // definition.
    Prepare();
    // Field value and dictionary stay the same throughout the loop, so only the first pass builds
    // the tree.
    if (ClauselTrue(*tree, dictionary, value, i == 0)) return i;
  }
  return -1;
}

// Checks stop at the first error, so the user sees a missing name before a missing field.
bool TGClass_SVQ_Clausel::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (ClauselName().empty()) return Fail(this, validInfo, kMsgNameRequired);
  if (ClauselField().empty()) return Fail(this, validInfo, kMsgDataFieldRequired);
  if (SearchDefHasPunctuation(ClauselDef())) return Fail(this, validInfo, kMsgPunctuationMarksNotAllowed);
  return true;
}

bool TGClass_SVQ_ClauselTransition::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  const TSVQ_CodePosMain rule = ClauselTransition();
  const bool restricted = rule == qcpm_can || rule == qcpm_must;
  if (restricted && !AllowTransition() && !AllowSequence())
    return Fail(this, validInfo, kMsgTransitionOrEnumerationRequired);
  const TGClass_SVQ_SearchDef* must = ClauselMainMust();
  const TGClass_SVQ_SearchDef* onlyExclude = ClauselMainOEDef();
  const bool noCodes = (must == nullptr || must->DefIsEmpty()) && (onlyExclude == nullptr || onlyExclude->DefIsEmpty());
  // This combination would restrict nothing: nodes that stand alone, in a transition or in an
  // enumeration would all pass TransitionOK, and without codes PartnersOK accepts any partners.
  if (rule == qcpm_can && AllowTransition() && AllowSequence() && noCodes)
    return Fail(this, validInfo, kMsgConfineTransitionsCodeRequired);
  if (SearchDefHasPunctuation(must) || SearchDefHasPunctuation(onlyExclude))
    return Fail(this, validInfo, kMsgPunctuationMarksNotAllowed);
  return true;
}

bool TGClass_SVQ_ClauselAttributes::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  const TGClass_SVQ_SearchDef* must = ClauselAttrMust();
  const TGClass_SVQ_SearchDef* onlyExclude = ClauselAttrOEDef();
  const bool noCodes = (must == nullptr || must->DefIsEmpty()) && (onlyExclude == nullptr || onlyExclude->DefIsEmpty());
  // The same reasoning as for transitions: qcpa_can without codes accepts nodes with and without
  // attributes. Under qcpa_must the lists may stay empty, because the presence of attributes is
  // already a condition.
  if (ClauselAttributes() == qcpa_can && noCodes) return Fail(this, validInfo, kMsgConfineAttributesCodeRequired);
  if (SearchDefHasPunctuation(must) || SearchDefHasPunctuation(onlyExclude))
    return Fail(this, validInfo, kMsgPunctuationMarksNotAllowed);
  return true;
}

}  // namespace varnik
