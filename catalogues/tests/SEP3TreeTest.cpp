// The SEP3 code tree: the trees that layer texts build, the node information of their codes
// with its messages, attribute navigation and delimiter kinds, on small dictionaries made here.
#include "catalogues/sep3/SEP3Tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// In the dumps, square brackets enclose a node's children: R is the root, E an enumeration, G an
// attribute group, "-" a transition and "_" the placeholder of empty brackets. So "fS(u)" reads
// R[fS[G[u]]].
std::string Dump(const TGClass_VarnikTreeNode* node) { return DumpSEP3Tree(node); }

// Walks the tree in text order and returns the first node whose whole text matches, with prefix,
// quantity and "?" included: after "fS2" the search must be for "fS2", not "fS". Where a text
// occurs twice, the later node needs a path of child calls instead. Several callers use the result
// unchecked, so the text must occur in the tree they built.
TGClass_VarnikTreeNode* FindNode(TVarnikTreeSEP3& tree, std::string_view text) {
  for (auto* node = tree.RootNode(); node != nullptr; node = node->GetNext())
    if (node->Text() == text) return node;
  return nullptr;
}

// Keeps one tree for the whole test, which each Build refills. Nodes have to be looked up again
// after a Build, since they belong to the tree built before.
class SEP3TreeTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP3TreeTest() : TDefinitionsTest("sep3tree", &ProvideDictionaryClasses) {
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
  }

  // The layer always runs from depth 1.0 to 3.0, and the checks of OK and of the depth functions
  // count on these numbers. When CreateTree refuses the text or dictionary, the dump is still that
  // of the former tree.
  std::string Build(std::string_view text, std::string_view dictionary = "S3PETRO") {
    tree->CreateTree(dictionary, text, 1.0, 3.0, false, 0);
    return Dump(tree->RootNode());
  }

  std::unique_ptr<TVarnikTreeSEP3> tree;
};

// "+" and "-" both build the "-" marker, and a chain such as "fS-mS-u" becomes one flat node with
// three children. Brackets around a list nest it as an enumeration of its own. A blank inside the
// text does not split it: "fS mS" stays one node with U+009F in place of the blank. Brackets do
// not open a group in every dictionary: "x(1)" in S3ZUSAT stays one node.
TEST_F(SEP3TreeTest, LayerTextsBuildTheirTrees) {
  const struct {
    const char* Text;
    const char* Dictionary;
    const char* Tree;
  } cases[] = {
      {"fS(u)", "S3PETRO", "R[fS[G[u]]]"},
      {"lg(dic(0.001-0.003))", "S3PETRO", "R[lg[G[dic[G[-[0.001 0.003]]]]]]"},
      {"fS,mS,u", "S3PETRO", "R[E[fS mS u]]"},
      {"(fS,mS),u", "S3PETRO", "R[E[E[fS mS] u]]"},
      {"fS-mS-u", "S3PETRO", "R[-[fS mS u]]"},
      {"fS+mS", "S3PETRO", "R[-[fS mS]]"},
      {"fS()", "S3PETRO", "R[fS[G[_]]]"},
      {"fS(u,mS)", "S3PETRO", "R[fS[G[E[u mS]]]]"},
      {"fS,mS(u)", "S3PETRO", "R[E[fS mS[G[u]]]]"},
      {"fS mS", "S3PETRO", "R[fS\u009FmS]"},
      {"x(1),u", "S3ZUSAT", "R[E[x(1) u]]"},
      {"fS~mS", "S3PETRO", "R[~[fS mS]]"},
      {"fS\t \r\n", "S3PETRO", "R[fS]"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Text);
    EXPECT_EQ(Build(current.Text, current.Dictionary), current.Tree);
    EXPECT_EQ(tree->VarnikType, VarnikFormulaType::SEP3Syntax);
  }
  // The last case was "fS\t \r\n", so this shows that the stored expression has lost its trailing
  // white space too, not only the node.
  EXPECT_EQ(tree->OriExpression, "fS");
  EXPECT_EQ(tree->DefDict, "S3PETRO");
}

// A refused call must return before it changes anything.
TEST_F(SEP3TreeTest, EmptyTextOrUnknownDictionaryLeavesTheTree) {
  Build("fS(u)");
  for (const auto& [text, dictionary] : std::vector<std::pair<std::string, std::string>>{
           {"", "S3PETRO"}, {" \t", "S3PETRO"}, {"mS", "S3NONE"}}) {
    SCOPED_TRACE(text + "/" + dictionary);
    // Depths and sub-layer flag differ from those of Build, so a field written before the refusal
    // would show up in the checks of OK and IsSubLayer below.
    tree->CreateTree(dictionary, text, 7.0, 9.0, true, 0);
    EXPECT_EQ(Dump(tree->RootNode()), "R[fS[G[u]]]");
    EXPECT_EQ(tree->OriExpression, "fS(u)");
    EXPECT_EQ(tree->OK, 1.0);
    EXPECT_FALSE(tree->IsSubLayer);
  }
  // On a tree never built, the refusal leaves the type Empty and no root at all, so callers have
  // to expect a null RootNode.
  auto fresh = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  fresh->SetDictionaries(&loaded);
  fresh->CreateTree("S3NONE", "fS", 0, 1, false, 0);
  EXPECT_EQ(fresh->VarnikType, VarnikFormulaType::Empty);
  EXPECT_EQ(fresh->RootNode(), nullptr);
}

// The loop stops at 20004 characters and "mS" makes it 20006, which is above the limit. Such a
// text is kept in full as the expression but not parsed into nodes.
TEST_F(SEP3TreeTest, OverlongTextBuildsTheRootAlone) {
  std::string text;
  while (text.size() < 20000) text += "fS(u),";
  text += "mS";
  // The time covers both building and dumping, as Build does both.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Build(text), "R");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(tree->OriExpression, text);
  // The bound itself still builds.
  std::string atBound(kMaxSEP3TextLength - 4, 'u');
  // The "fS(" and ")" add the four characters taken off above, so the text has exactly
  // kMaxSEP3TextLength characters and must still be parsed.
  EXPECT_TRUE(Build("fS(" + atBound + ")") == "R[fS[G[" + atBound + "]]]");
}

TEST_F(SEP3TreeTest, NodeInformationOfCodes) {
  const struct {
    const char* Text;
    const char* Node;
    std::int32_t Err;
    TSEP3_CodeType Type;
    const char* TheCode;
    std::int32_t Zahl;
    const char* Klar;
  } cases[] = {
      {"fS(u)", "fS", 0, sct_Code, "fS", 0, "fine sand"},
      {"fS(u)", "u", 0, sct_Code, "u", 0, "silty"},
      {"P:fS", "P:fS", 0, sct_Code, "fS", 0, "fine sand"},
      {"fS2", "fS2", 0, sct_Code, "fS", 2, "some fine sand"},
      {"fS?", "fS?", 0, sct_Code, "fS", 0, "fine sand?"},
      {"mS2", "mS2", kMsgSEP3NoQuantity, sct_Code, "mS2", 2, "medium sand"},
      {"P:", "P:", kMsgSEP3CodeAfterPrefix, sct_Unknown, "", 0, ""},
      {"S:ro", "S:ro", kMsgDictionaryNotFound, sct_Unknown, "ro", 0, ""},
      {"zz", "zz", kMsgCodeNotFound, sct_Unknown, "zz", 0, "zz"},
      {"zz3", "zz3", kMsgCodeNotFound, sct_Unknown, "zz", 3, "zz3"},
      {"nt", "nt", kMsgSEP3CodeWithoutType, sct_Code, "nt", 0, "no types"},
      {"ab", "ab", kMsgSEP3OnlyAttribute, sct_Code, "ab", 0, "attribute only"},
      {"fS(ab)", "ab", 0, sct_Code, "ab", 0, "attribute only"},
      {"0.5", "0.5", kMsgSEP3NumberOnlyAttribute, sct_Zahl, "0.5", 0, "0.5m"},
      {"fS(0.5)", "0.5", 0, sct_Zahl, "0.5", 0, "0.5m"},
      {"fS(>12)", ">12", 0, sct_Zahl, ">12", 0, ">12m"},
      {"fS(0.123456)", "0.123456", kMsgSEP3MaxDecimals, sct_Zahl, "0.123456", 0, "0.123456m"},
      {"fS(0.12345)", "0.12345", 0, sct_Zahl, "0.12345", 0, "0.12345m"},
      {"fS(30%)", "30%", 0, sct_ProzentZahl, "30", 0, "30%"},
      {"fS(2.5%)", "2.5%", kMsgSEP3PercentWhole, sct_Unknown, "2.5", 0, ""},
      {"fS~mS", "~", kMsgCodeNotFound, sct_Unknown, "~", 0, "~"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Text) + " / " + current.Node);
    Build(current.Text);
    TGClass_VarnikTreeNode* node = FindNode(*tree, current.Node);
    ASSERT_NE(node, nullptr) << Dump(tree->RootNode());
    TSEP3_NodeCodeInfo info;
    // True only means that the node is no structural marker. Faulty codes return true as well and
    // carry their fault in Err, so callers must look at both.
    ASSERT_TRUE(tree->GetNodeCodeInfo(node, info));
    EXPECT_EQ(info.Err, current.Err);
    EXPECT_EQ(info.TheType, current.Type);
    EXPECT_EQ(info.TheCode, current.TheCode);
    EXPECT_EQ(info.Zahl, current.Zahl);
    EXPECT_EQ(info.Klar, current.Klar);
    EXPECT_EQ(info.Node, node);
  }
}

// The text builds R[-[fS[G[E[u mS]]] lg]], which contains all four markers tested here. "~" is not
// among them: it gets node information, with the message for a code not found.
TEST_F(SEP3TreeTest, MarkersHaveNoNodeInformation) {
  Build("fS(u,mS)-lg");
  for (auto* node = tree->RootNode(); node != nullptr; node = node->GetNext()) {
    TSEP3_NodeCodeInfo info;
    const std::string text = node->Text();
    const bool marker = text == kSEP3Root || text == kSEP3Enumeration || text == kSEP3AttributeGroup || text == "-";
    EXPECT_EQ(tree->GetNodeCodeInfo(node, info), !marker) << text;
  }
  TSEP3_NodeCodeInfo info;
  // A null node is answered with false, so a failed search can be passed on directly.
  EXPECT_FALSE(tree->GetNodeCodeInfo(nullptr, info));
}

TEST_F(SEP3TreeTest, MunsellColoursAndNumberUnits) {
  Build("ro(10YR5.4),10YR5.4", "S3FARBE");
  TSEP3_NodeCodeInfo inside;
  // The tree is R[E[ro[G[10YR5.4]] 10YR5.4]]. The four steps go through the enumeration, "ro" and
  // its group to the inner colour; the outer one with the same text is the enumeration's last
  // child.
  ASSERT_TRUE(tree->GetNodeCodeInfo(tree->RootNode()->GetFirstChild()->GetFirstChild()->GetFirstChild()->GetFirstChild(),
                                    inside));
  EXPECT_EQ(inside.TheType, sct_Munsell);
  EXPECT_EQ(inside.Err, 0);
  EXPECT_TRUE(inside.TypOK);
  EXPECT_EQ(inside.Klar, "10YR5.4");
  TSEP3_NodeCodeInfo outside;
  ASSERT_TRUE(tree->GetNodeCodeInfo(tree->RootNode()->GetFirstChild()->GetLastChild(), outside));
  EXPECT_EQ(outside.Err, kMsgSEP3MunsellOutsideAttribute);
  // The same text in another dictionary is no colour.
  Build("fS(10YR5.4)");
  TSEP3_NodeCodeInfo petroColour;
  tree->GetNodeCodeInfo(FindNode(*tree, "10YR5.4"), petroColour);
  EXPECT_EQ(petroColour.Err, kMsgCodeNotFound);

  Build("fS(12)");
  for (const auto& [unit, klar, type] : std::vector<std::tuple<TCurrentNumberUnit, std::string, TSEP3_CodeType>>{
           {NumberUnitMeter, "12m", sct_Zahl}, {NumberUnitGrad, "12\u00B0", sct_GradZahl},
           {NumberUnitEmpty, "12", sct_Zahl}}) {
    // The unit is state of the tree, read anew with each request, so the same node gives "12m",
    // "12°" and "12" without a rebuild. Degrees also change the type to sct_GradZahl.
    tree->CurrentNumberUnit = unit;
    TSEP3_NodeCodeInfo info;
    tree->GetNodeCodeInfo(FindNode(*tree, "12"), info);
    EXPECT_EQ(info.Klar, klar);
    EXPECT_EQ(info.TheType, type);
    EXPECT_TRUE(info.TypOK);
  }
}

// A node's code carries the types the node has: the found code's own, or those a colour or a
// percentage makes; making them never changes a code of the dictionary.
TEST_F(SEP3TreeTest, NodeCodeTypesLeaveTheDictionaryUnchanged) {
  // Collects the IDs in their stored order, so the comparisons below check the order as well as
  // the content.
  const auto typesOf = [](const TGClass_DictionaryCode& code) {
    std::vector<std::uint32_t> ids;
    const TGClass_IDList* types = code.CodeTypes()->Types();
    for (std::int32_t i = 0; i < types->Count(); ++i) ids.push_back(types->GetID(i));
    return ids;
  };
  // A percentage gets type 5 and a colour type 6 on a code with an empty name, while a plain
  // number gets no type. Found codes keep their own types.
  const struct {
    const char* Text;
    const char* Dictionary;
    const char* Node;
    std::vector<std::uint32_t> Types;
    const char* Code;
  } cases[] = {
      {"fS(30%)", "S3PETRO", "fS", {1, 2}, "fS"},
      {"fS(30%)", "S3PETRO", "30%", {5}, ""},
      {"fS(0.5)", "S3PETRO", "0.5", {}, ""},
      {"ro(10YR5.4)", "S3FARBE", "10YR5.4", {6}, ""},
      {"ro(10YR5.4)", "S3FARBE", "ro", {1}, "ro"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Text) + " / " + current.Node);
    Build(current.Text, current.Dictionary);
    TSEP3_NodeCodeInfo info;
    ASSERT_TRUE(tree->GetNodeCodeInfo(FindNode(*tree, current.Node), info));
    EXPECT_TRUE(info.TypOK);
    EXPECT_EQ(typesOf(*info.DictCode), current.Types);
    EXPECT_EQ(info.DictCode->Code(), current.Code);
  }
  // Looks the codes up afresh after all the cases. Had a made type been added to a shared
  // dictionary code, "fS" would now list a 5 or "ro" a 6.
  EXPECT_EQ(typesOf(*petro->Codes()->SEARCH_SearchCode("fS", false)), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(typesOf(*farbe->Codes()->SEARCH_SearchCode("ro", false)), (std::vector<std::uint32_t>{1}));
}

// With concatenation allowed, "Huton" is read as "Hu" and "ton" and gives "humusclay". The "="
// between two codes is carried into the translation. In "Hux" the rest "x" is unknown: it stays as
// text behind "humus" and sets the message.
TEST_F(SEP3TreeTest, ConcatenatedCodesJoinTheirTranslations) {
  TGClass_Dictionary* genes = Make("S3GENES", "(),-");
  genes->Description()->SetOption(TGClass_DictionaryDescription::AllowConcatCodeBit, true);
  Code(genes, "Hu", "humus", 1);
  Code(genes, "ton", "clay", 1);
  genes->Codes()->PrepareRuntimes();
  const struct {
    const char* Text;
    std::int32_t Language;
    std::int32_t Err;
    const char* Klar;
  } cases[] = {
      {"Huton", 0, 0, "humusclay"},
      {"Hu=ton", 0, 0, "humus=clay"},
      {"Hux", 0, kMsgCodeNotFound, "humusx"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::to_string(current.Language) + " " + current.Text);
    Build(current.Text, "S3GENES");
    TSEP3_NodeCodeInfo info;
    ASSERT_TRUE(tree->GetNodeCodeInfo(tree->RootNode()->GetFirstChild(), current.Language, SEP, info));
    EXPECT_EQ(info.Err, current.Err);
    EXPECT_EQ(info.Klar, current.Klar);
    // The node's dictionary code is that of the first part, even when a later part is not found.
    EXPECT_EQ(info.DictCode->Code(), "Hu");
  }
}

TEST_F(SEP3TreeTest, PrefixesNameTheirDictionaries) {
  const struct {
    const char* Code;
    const char* Dictionary;
    bool HasSZ;
  } cases[] = {{"S:a", "S3STRAT", true}, {"P:a", "S3PETRO", true}, {"G:a", "S3GENES", true},
               {"F:a", "S3FARBE", true}, {"Z:a", "S3ZUSAT", true}, {"R:a", "S3BOGRP", true},
               {"p:a", "S3PETRO", false}, {"a", "S3PETRO", false}, {"X:a", "S3PETRO", false}};
  // Codes without a known prefix below give S3PETRO, the dictionary of this tree. Prefixes are
  // case-sensitive: "p:a" counts as having none.
  Build("fS", "S3PETRO");
  for (const auto& current : cases) {
    // Starts with the opposite of the expected value, so the check fails if GetDicDesc does not
    // write the flag. Only this flag tells "P:a" from "a", as both name S3PETRO.
    bool hasSZ = !current.HasSZ;
    EXPECT_EQ(tree->GetDicDesc(current.Code, hasSZ), current.Dictionary) << current.Code;
    EXPECT_EQ(hasSZ, current.HasSZ) << current.Code;
  }
}

// The tree is R[E[fS[G[E[u[G[lg]] mS]]] dic]]. "lg" lies in two groups, that of "u" and that of
// "fS", hence the count of 2.
TEST_F(SEP3TreeTest, AttributeNavigation) {
  Build("fS(u(lg),mS),dic");
  TGClass_VarnikTreeNode* fS = FindNode(*tree, "fS");
  TGClass_VarnikTreeNode* lg = FindNode(*tree, "lg");
  TGClass_VarnikTreeNode* dic = FindNode(*tree, "dic");
  EXPECT_EQ(TVarnikTreeSEP3::CountParentAtt(lg), 2);
  EXPECT_TRUE(TVarnikTreeSEP3::IsAttribut(lg));
  EXPECT_FALSE(TVarnikTreeSEP3::IsAttribut(fS));
  TGClass_VarnikTreeNode* group = nullptr;
  ASSERT_TRUE(TVarnikTreeSEP3::HasDirectAttribut(fS, group));
  EXPECT_TRUE(TVarnikTreeSEP3::NodeIsAttributChar(group));
  EXPECT_FALSE(TVarnikTreeSEP3::NodeIsAttributChar(fS));
  EXPECT_FALSE(TVarnikTreeSEP3::NodeIsAttributChar(nullptr));
  // A failed search also clears the group left from the call for "fS", so the out parameter never
  // keeps an old node.
  EXPECT_FALSE(TVarnikTreeSEP3::HasDirectAttribut(dic, group));
  EXPECT_EQ(group, nullptr);
  // Skipping the group of fS lands on dic.
  TVarnikTreeSEP3::HasDirectAttribut(fS, group);
  EXPECT_EQ(TVarnikTreeSEP3::DoNextSkipAtt(group), dic);

  // The second node ends the list and is not part of it, and attributes are passed over: "u", "lg"
  // and "mS" are missing and only "fS" remains.
  TSEP3_NodeCodeInfoList codes;
  tree->GetSubCodeList(tree->RootNode(), dic, codes);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]->TheCode, "fS");

  // A group behind a whole list applies to each element.
  Build("(fS,mS)(u)");
  TGClass_VarnikTreeNode* listGroup = nullptr;
  // "mS" has no bracket of its own here; HasAttribut still finds the group that follows the list.
  EXPECT_TRUE(TVarnikTreeSEP3::HasAttribut(FindNode(*tree, "mS"), listGroup));
  EXPECT_NE(listGroup, nullptr);

  // The second argument is either a type ID in digits or a marker text. Anything else, such as
  // "x", gives false.
  EXPECT_TRUE(tree->CheckTyp(FindNode(*tree, "mS"), "1"));
  EXPECT_FALSE(tree->CheckTyp(FindNode(*tree, "mS"), "5"));
  EXPECT_TRUE(tree->CheckTyp(tree->RootNode(), kSEP3Root));
  EXPECT_FALSE(tree->CheckTyp(FindNode(*tree, "mS"), "x"));

  // An empty element is no group, with or without message tables.
  Build(",fS");
  // The blank after "E[" separates two children, the first of which has an empty text: the missing
  // element before the comma is kept as a node.
  EXPECT_EQ(Dump(tree->RootNode()), "R[E[ fS]]");
  EXPECT_FALSE(TVarnikTreeSEP3::NodeIsAttributChar(tree->RootNode()->GetFirstChild()->GetFirstChild()));
}

TEST_F(SEP3TreeTest, DelimiterKindsAndSubLayers) {
  Build("fS,mS+u-lg");
  // Has to run after the build to fill StateIndex. It tells "+" from "-", which the tree itself no
  // longer shows because both become the "-" marker.
  tree->GenerateDelimiterInfo();
  EXPECT_EQ(FindNode(*tree, "fS")->StateIndex, 4);
  EXPECT_EQ(FindNode(*tree, "mS")->StateIndex, 1);
  EXPECT_EQ(FindNode(*tree, "u")->StateIndex, 3);
  EXPECT_EQ(FindNode(*tree, "lg")->StateIndex, 2);

  Build("fS2,P:fS,mS,G:fS,gS");
  // Neither a quantity nor the prefix "P:" matters here: "fS2" and "P:fS" both count, whereas the
  // same code under "G:" does not.
  EXPECT_TRUE(tree->IsSubLayerNode(FindNode(*tree, "fS2")));
  EXPECT_TRUE(tree->IsSubLayerNode(FindNode(*tree, "gS")));
  EXPECT_TRUE(tree->IsSubLayerNode(FindNode(*tree, "P:fS")));
  EXPECT_FALSE(tree->IsSubLayerNode(FindNode(*tree, "mS")));
  EXPECT_FALSE(tree->IsSubLayerNode(FindNode(*tree, "G:fS")));

  EXPECT_TRUE(tree->IsDepthInLayerBounds(2.0));
  EXPECT_FALSE(tree->IsDepthInLayerBounds(3.5));
  // Thickness is measured down from the top, 1.0 + 0.5 = 1.5, or up from the bottom, 3.0 - 0.5 =
  // 2.5. The layer is only 2.0 thick, so 4.0 does not fit and comes back unchanged.
  EXPECT_EQ(tree->GetDepthFromObThickness(0.5), 1.5);
  EXPECT_EQ(tree->GetDepthFromUnThickness(0.5), 2.5);
  EXPECT_EQ(tree->GetDepthFromObThickness(4.0), 4.0);
  // Replaces only the stored expression. The nodes stay those of the last build, as the dump at
  // the end shows, so expression and tree can differ until CreateTree runs again.
  tree->ChangeInhalt("other");
  tree->ChangeToSublayer(true);
  EXPECT_EQ(tree->OriExpression, "other");
  EXPECT_TRUE(tree->IsSubLayer);
  EXPECT_EQ(Dump(tree->RootNode()), "R[E[fS2 P:fS mS G:fS gS]]");
}

// A tree's class copy starts its runtime before the nodes are assigned.
TEST_F(SEP3TreeTest, AClassCopyHoldsTheSameNodes) {
  const std::string built = Build("fS,u(mS)");
  const std::unique_ptr<TG_Varnik> copy = tree->CreateRootClassCopy();
  // The copy comes back as the base class, and the cast proves that it was created as the SEP3
  // tree class.
  auto* copiedTree = dynamic_cast<TVarnikTreeSEP3*>(copy.get());
  ASSERT_NE(copiedTree, nullptr);
  EXPECT_EQ(Dump(copiedTree->RootNode()), built);
  // The source must still hold its nodes, so they were copied and not moved over.
  EXPECT_EQ(Dump(tree->RootNode()), built);
}

}  // namespace
}  // namespace varnik
