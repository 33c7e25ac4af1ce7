// The SEP1 converter's tree operations: the text form of a tree, the code clean-up, the main
// rocks and the placing of misplaced attributes, on the shared SEP3 test dictionaries.
#include "catalogues/sep3/SEP1TreeConversion.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/LayerDescriptionSplitter.h"
#include "catalogues/sep3/SEP1AttributePlacement.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

TGClass_VarnikTreeNode* FindNode(TVarnikTreeSEP3& tree, std::string_view text) {
  for (auto* node = tree.RootNode(); node != nullptr; node = node->GetNext())
    if (node->Text() == text) return node;
  return nullptr;
}

class SEP1TreeConversionTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP1TreeConversionTest() : TDefinitionsTest("sep1tree", &ProvideDictionaryClasses) {
    // Main rocks (ID 29, "PetH_"), attributes searching forward ("Attri_"); fS and mS take
    // attributes of the basic type 1.
    petro->TypeParams()->AddTypeParam(29, "PetH_", 0);
    petro->TypeParams()->AddTypeParam(90, "Attri_", 0);
    petro->TypeParams()->AddTypeParam(91, "Art_B", 0);
    for (const char* code : {"fS", "mS"}) {
      TGClass_DictionaryCode* rock = petro->Codes()->SEARCH_SearchCode(code, false);
      rock->CodeTypes()->Types()->AddID(29);
      rock->CodeTypes()->Attributes()->AddID(1);
    }
    Code(petro, "Lc", "loam", 29);
    Code(petro, "hu", "humic", 90)->CodeTypes()->Types()->AddID(1);
    petro->Codes()->PrepareRuntimes();
    genes = Make("S3GENES", "(),-");
    genes->TypeParams()->AddTypeParam(14, "Genese_PG", 0);
    Code(genes, "bo", "topsoil", 1);
    Code(genes, "Lo", "loess", 14);
    Code(genes, "Fl", "fluvial", 14);
    genes->Codes()->PrepareRuntimes();
    strat = Make("S3STRAT", "(),-");
    Code(strat, "qh", "holocene", 1);
    strat->Codes()->PrepareRuntimes();

    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
    context.Tree = tree.get();
    context.Dictionary = "S3PETRO";
    context.ActList = &actList;
    context.KlarList = &klarList;
    context.Splitter = &splitter;
    context.PrefixDictionary = [](std::string_view prefix) {
      static const std::map<std::string, std::string, std::less<>> dictionaries{
          {"P:", "S3PETRO"}, {"F:", "S3FARBE"}, {"G:", "S3GENES"}, {"K:", "S3KALK"}, {"S:", "S3STRAT"}};
      const auto found = dictionaries.find(prefix);
      return found != dictionaries.end() ? found->second : std::string();
    };
    context.MessagePrefix = [](std::string_view dictionary) {
      return dictionary == "S3PETRO" ? std::string("Petrografie => ") : std::string();
    };
  }

  std::string Build(std::string_view text, std::string_view dictionary = "S3PETRO") {
    tree->CreateTreeSEP3(dictionary, text, 0.0, 0.0, false);
    return Dump();
  }
  std::string Dump() const { return DumpSEP3Tree(tree->RootNode()); }
  TGClass_VarnikTreeNode* Node(std::string_view text) { return FindNode(*tree, text); }

  TGClass_SvzCodeTransformItems* Transformation(std::string_view typeIn, std::string_view dictionary) {
    TGClass_SvzCodeTransformDictionary* added = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
    added->SetInputFieldName(typeIn);
    added->SetOutputFieldName("CODE");
    added->SetDictionaryName(dictionary);
    context.Transformer = transformer.get();
    return added->GetSvzCodeTransformItems();
  }

  TGClass_Dictionary* genes = nullptr;
  TGClass_Dictionary* strat = nullptr;
  std::unique_ptr<TVarnikTreeSEP3> tree;
  std::unique_ptr<TGClass_SvzCodeTransformer> transformer;
  TLayerDescriptionSplitter splitter;
  TStringList actList;
  TStringList klarList;
  TSEP1TreeContext context;
};

TEST_F(SEP1TreeConversionTest, TreesAreWrittenBackAsText) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"fS", "fS"},
      {"fS(u,mS)", "fS(u,mS)"},
      {"fS,mS(u)", "fS,mS(u)"},
      {"(fS,mS)(u)", "(fS,mS)(u)"},
      {"fS,mS-u", "fS,mS-u"},
      {"fS(mS-u)", "fS(mS-u)"},
      {"(fS(u))", "fS(u)"},
      {"(fS)(u)", "fS(u)"},
      {"fS()", "fS()"},
      {"fS(u(lg,mS-u)),mS-lg,u", "fS(u(lg,mS-u)),mS-lg,u"},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    const std::string dump = Dump();
    EXPECT_EQ(TreeCopyToText(*tree), c.Expected) << c.Text;
    EXPECT_EQ(Dump(), dump) << "the copy leaves the tree: " << c.Text;
    EXPECT_EQ(TreeToText(*tree, nullptr), c.Expected) << c.Text;
    EXPECT_EQ(FindNode(*tree, kSEP3Enumeration), nullptr) << "markers consumed: " << c.Text;
  }
  Build("fS(u,mS),lg");
  EXPECT_EQ(TreeToText(*tree, Node("fS")), "fS(u,mS)") << "a subtree";
}

TEST_F(SEP1TreeConversionTest, AttributeTextsAndMarkerNames) {
  Build("fS(mS-u),lg(u,mS)");
  TGClass_VarnikTreeNode* transition = Node("fS")->GetFirstChild()->GetFirstChild();
  EXPECT_EQ(AttributeText(transition, false), "mS-u");
  EXPECT_EQ(AttributeText(Node("lg")->GetFirstChild()->GetFirstChild(), true), "(u,mS)");
  EXPECT_EQ(AttributeText(Node("lg"), true), "(lg)");
  EXPECT_EQ(AttributeText(nullptr, true), "");
  EXPECT_EQ(MarkerName(kSEP3Enumeration), GetResourceText(kMsgEnumerationOf));
  EXPECT_EQ(MarkerName(kSEP3AttributeGroup), GetResourceText(kMsgAttributedBy));
  EXPECT_EQ(MarkerName("fS"), "fS");
  EXPECT_TRUE(IsStructureNode(tree->RootNode()));
  EXPECT_FALSE(IsStructureNode(Node("lg")));
  EXPECT_FALSE(IsStructureNode(nullptr));
}

TEST_F(SEP1TreeConversionTest, LegacyCodesAndStratigraphyAttributes) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"enl,bst,fS", "R[E[en bsv fS]]"},
      {"S:qh(u)", "R[S:qh(u)]"},
      {"S:qh(4a)", "R[S:qh(4a)]"},
      {"S:qh(VH2)", "R[S:qh(VH2)]"},
      {"S:qh(0)", "R[S:qh[G[0]]]"},
      {"S:qh(Sand)", "R[S:qh[G[Sand]]]"},
      {"S:qh(u,F)", "R[S:qh[G[E[u F]]]]"},
      {"qh(u)", "R[qh[G[u]]]"},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    RenameLegacyCodes(*tree);
    MergeStratAttributes(*tree);
    EXPECT_EQ(Dump(), c.Expected) << c.Text;
  }
}

TEST_F(SEP1TreeConversionTest, TopsoilGenesisOfAPetrography) {
  const struct {
    const char* Text;
    const char* Dictionary;
    const char* Expected;
  } cases[] = {
      {"G:bo,fS", "S3PETRO", "R[E[Lc G:>bo fS]]"},
      {"G:bo(u)", "S3PETRO", "R[G:>bo[Lc[G[u]]]]"},
      {"G:bo(fS,u)", "S3PETRO", "R[G:>bo fS u]"},
      {"fS,G:bo", "S3PETRO", "R[E[fS G:bo]]"},
      {"G:bo,fS", "S3ZUSAT", "R[E[G:bo fS]]"},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    context.Dictionary = c.Dictionary;
    ConvertTopsoilGenesis(context);
    EXPECT_EQ(Dump(), c.Expected) << c.Text;
  }
}

TEST_F(SEP1TreeConversionTest, MainRocks) {
  Build("fS(u),mS-lg,P:Lc");
  EXPECT_EQ(CountMainRocks(*tree), 3);
  EXPECT_TRUE(TreeHasMainRock(*tree));
  EXPECT_TRUE(HasMainRockBelow(*tree, tree->RootNode()));
  EXPECT_FALSE(HasMainRockBelow(*tree, Node("fS")));
  EXPECT_TRUE(HasCode(*tree, "Lc")) << "the code without its prefix";
  EXPECT_FALSE(HasCode(*tree, "P:Lc"));
  Build("u,lg");
  EXPECT_FALSE(TreeHasMainRock(*tree));

  const struct {
    const char* Text;
    const char* Expected;
  } rocks[] = {
      {"fS,mS", "fS,mS"},
      {"fS-mS", "fS-mS"},
      {"fS,mS,u,Lc", "fS,mS"},
      {"u", ""},
      {"fS(mS)", "fS"},
  };
  for (const auto& c : rocks) {
    Build(c.Text);
    EXPECT_EQ(CollectMainRocks(*tree, "S3PETRO"), c.Expected) << c.Text;
  }

  Build("Lo,bo,Fl", "S3GENES");
  EXPECT_EQ(TakeGeneseMainRocks(*tree, "S3GENES"), "Lo,Fl");
  EXPECT_EQ(Dump(), "R[E[bo]]");
}

TEST_F(SEP1TreeConversionTest, TreeCodesConvertThroughTheirFieldsDictionary) {
  TGClass_SvzCodeTransformItems* codes = Transformation("CODE", "S3PETRO");
  codes->AddItem("fS", "fSa");
  codes->AddItem("lg", "lag")->SetAlternativTranslation("lgg");
  TGClass_SvzCodeTransformItems* colours = Transformation("CODE", "S3FARBE");
  colours->AddItem("ro", "rt");
  const struct {
    const char* Text;
    const char* Expected;
    std::vector<std::string> Actions;
  } cases[] = {
      {"fS", "fSa",
       {"Petrografie => " + GetResourceTextFmt(kMsgCodeReplaced, {"fS", "fSa"})}},
      {"lg", "lag",
       {"Petrografie => " + GetResourceTextFmt(kMsgCodeReplaced, {"lg", "lag"}) +
        GetResourceTextFmt(kMsgCodeAlternative, {"lgg"})}},
      {"fS>!", "fS", {}},
      {"P:fS?", "P:fSa?", {"Petrografie => " + GetResourceTextFmt(kMsgCodeReplaced, {"P:fS?", "P:fSa?"})}},
      {"F:ro?", "F:rt?", {"Petrografie => " + GetResourceTextFmt(kMsgCodeReplaced, {"F:ro?", "F:rt?"})}},
      {"F:hro", "F:hrt", {"Petrografie => " + GetResourceTextFmt(kMsgCodeReplaced, {"F:hro", "F:hrt"})}},
      {"K:fS", "K:fS", {}},
      {"mS", "mS", {}},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    actList.Clear();
    EXPECT_EQ(ConvertTreeCodes(context), !c.Actions.empty()) << c.Text;
    EXPECT_EQ(tree->RootNode()->GetFirstChild()->Text(), c.Expected) << c.Text;
    EXPECT_EQ(actList.Lines(), c.Actions) << c.Text;
  }
  context.Transformer = nullptr;
  Build("fS");
  EXPECT_FALSE(ConvertTreeCodes(context));
  EXPECT_EQ(Dump(), "R[fS]");
}

TEST_F(SEP1TreeConversionTest, QuotedPlainTexts) {
  TGClass_SvzCodeTransformItems* plain = Transformation("KLAR", "S3PETRO");
  plain->AddItem("'feinsandig'", "fS");
  plain->AddItem("'feinmittel'", "fS-mS");
  plain->AddItem("'beide'", "fS,mS");
  plain->AddItem("'vermutlich'", "I:Sand");
  plain->AddItem("'leer'", "E:");
  plain->AddItem("'schluffig'", "[TYP=T] u|mS");
  plain->AddItem("'Rest'", "E:&u&b c");
  const struct {
    const char* Text;
    bool Interpretation;
    const char* Expected;
    std::vector<std::string> Removed;
  } cases[] = {
      {"'feinsandig'", false, "R[fS]", {}},
      {"'blau'", false, "R[E:blau]", {"Petrografie => 'blau'"}},
      {"'vermutlich'", true, "R[I:Sand]", {}},
      {"'vermutlich'", false, "R[E:vermutlich]", {"Petrografie => 'vermutlich'"}},
      {"'leer'", false, "R[E:'leer']", {}},
      {"fS('schluffig')", false, "R[fS[G[u]]]", {}},
      {"fS,'schluffig'", false, "R[E[fS mS]]", {}},
      {"lg,'feinmittel'", false, "R[E[lg -[fS mS]]]", {}},
      {"lg,'beide'", false, "R[E[lg mS fS]]", {}},
      // The rest goes in its delimited form: a part with a blank stays quoted.
      {"'Rest'", false, "R[E:Rest E[u \"b\u009Fc\"]]", {}},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    klarList.Clear();
    context.WithInterpretation = c.Interpretation;
    ConvertPlainTexts(context);
    EXPECT_EQ(Dump(), c.Expected) << c.Text;
    EXPECT_EQ(klarList.Lines(), c.Removed) << c.Text;
  }
  Build("fS,'feinsandig'");
  plain->AddItem("'sandig'", "fS");
  context.Transformer = nullptr;
  ConvertPlainTexts(context);
  EXPECT_EQ(Dump(), "R[E[fS 'feinsandig']]") << "nothing without a transformer";
}

TEST_F(SEP1TreeConversionTest, SplitExtraEntries) {
  Build("'x'");
  TGClass_VarnikTreeNode* node = tree->RootNode()->GetFirstChild();
  EXPECT_EQ(SplitExtraEntry(node, "fS"), "fS");
  EXPECT_EQ(SplitExtraEntry(node, "fS&mS"), "fS&mS") << "no entry part";
  EXPECT_EQ(SplitExtraEntry(node, "fS & I:Ton & mS"), "fS,mS");
  EXPECT_EQ(Dump(), "R[I:Ton 'x']");
}

TEST_F(SEP1TreeConversionTest, MarkersLeftByARemovalGo) {
  const struct {
    const char* Text;
    std::vector<std::string> Removed;
    const char* Tree;
  } cases[] = {
      {"fS,mS", {"mS"}, "R[fS]"},              // a list of one gives way to its element
      {"fS(mS)", {"mS"}, "R[fS]"},             // an emptied group goes
      {"fS,mS-u", {"u"}, "R[E[fS mS]]"},
      {"fS,mS(u)", {"fS"}, "R[mS[G[u]]]"},
      // The elements of a list with common attributes go: the attributes stand in its place
      // (else "()(u)" would be written).
      {"(fS,mS)(u)", {"fS", "mS"}, "R[u]"},
      {"(fS,mS)(u,dic)", {"fS", "mS"}, "R[E[u dic]]"},
      {"Lc,(fS,mS)(u)", {"fS", "mS"}, "R[E[Lc u]]"},
  };
  for (const auto& row : cases) {
    Build(row.Text);
    for (const std::string& removed : row.Removed) {
      TGClass_VarnikTreeNode* node = Node(removed);
      ASSERT_NE(node, nullptr) << row.Text << " " << removed;
      TGClass_VarnikTreeNode* container = node->ParentNode();
      node->Delete();
      RemoveEmptiedMarkers(container);
    }
    EXPECT_EQ(Dump(), row.Tree) << row.Text;
  }
  // A walk about to go on at the group that went goes on at what stands in its place.
  Build("(fS,mS)(u)");
  TGClass_VarnikTreeNode* list = tree->RootNode()->GetFirstChild();
  TGClass_VarnikTreeNode* resume = list->GetLastChild();
  ASSERT_EQ(resume->Text(), kSEP3AttributeGroup);
  Node("fS")->Delete();
  Node("mS")->Delete();
  RemoveEmptiedMarkers(list, &resume);
  EXPECT_EQ(resume, Node("u"));
}

TEST_F(SEP1TreeConversionTest, AttributesMoveToTheirCode) {
  Build("fS,u");
  AttachAsAttribute(context, Node("fS"), Node("u"));
  EXPECT_EQ(Dump(), "R[E[fS[G[u]]]]") << "the one-element enumeration stays";
  EXPECT_EQ(actList.Lines(),
            std::vector<std::string>{"Petrografie => " + GetResourceTextFmt(kMsgAttributeAssigned, {"u", "fS"})});

  Build("fS,(u,lg)");
  AttachAsAttribute(context, Node("fS"), Node("u"));
  AttachAsAttribute(context, Node("fS"), Node("lg"));
  EXPECT_EQ(Dump(), "R[E[fS[G[E[u lg]]]]]") << "the emptied enumeration goes";

  Build("fS(u)");
  Node("u")->Delete();
  Build("mS");
  actList.Clear();
  Build("fS(u),mS");
  Node("u")->Delete();
  AttachAsAttribute(context, Node("fS"), Node("mS"));
  EXPECT_EQ(Dump(), "R[E[fS[G] mS]]") << "an empty group takes nothing";
  EXPECT_EQ(actList.Count(), 0);
}

TEST_F(SEP1TreeConversionTest, AttributeTargets) {
  const struct {
    const char* Text;
    const char* Node;
    const char* Target;
  } cases[] = {
      {"fS,u", "u", "fS"},
      {"hu,fS", "hu", "fS"},
      {"fS,hu", "hu", "\u00B6"},
      {"u,fS", "u", ""},
      {"lg,u", "u", ""},
  };
  for (const auto& c : cases) {
    Build(c.Text);
    TGClass_VarnikTreeNode* target = FindAttributeTarget(context, Node(c.Node));
    EXPECT_EQ(target != nullptr ? target->Text() : "", c.Target) << c.Text;
  }
  Build("fS(u),lg(mS(u)),mS");
  TGClass_VarnikTreeNode* last = tree->RootNode()->GetFirstChild()->GetLastChild();
  TGClass_VarnikTreeNode* found = FindTargetInPrecedingSiblings(context, last, "Main");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Text(), "mS");
  EXPECT_EQ(found->ParentNode()->ParentNode(), Node("lg")) << "the farthest sibling's match";
  EXPECT_TRUE(IsAllowedAttribute(context, Node("fS"), Node("u"), ""));
  EXPECT_FALSE(IsAllowedAttribute(context, Node("u"), Node("fS"), ""));
  EXPECT_FALSE(IsAllowedAttribute(context, nullptr, Node("u"), ""));
}

TEST_F(SEP1TreeConversionTest, EnumerationsKeepTheInputOrder) {
  splitter.SetText("fS(lg,u,mS)");
  Build("fS(lg,mS),u");
  AttachAsAttribute(context, Node("fS"), Node("u"));
  EXPECT_EQ(Dump(), "R[E[fS[G[E[lg u mS]]]]]");
}

TEST_F(SEP1TreeConversionTest, SwapsAndRegroups) {
  Build("u(fS)");
  SwapCodeWithAttribute(context, Node("u"));
  EXPECT_EQ(Dump(), "R[fS[G[u]]]");
  EXPECT_EQ(actList.Lines(),
            std::vector<std::string>{"Petrografie => " + GetResourceTextFmt(kMsgKeysSwapped, {"u", "fS"})});

  Build("u-fS");
  RegroupLeadingCode(context, Node("u"));
  EXPECT_EQ(Dump(), "R[fS[G[u]]]");
  Build("u-fS-mS");
  RegroupLeadingCode(context, Node("u"));
  EXPECT_EQ(Dump(), "R[-[fS[G[u]] mS]]") << "the transition keeps its other elements";

  Build("fS-mS");
  TransitionToEnumeration(Node("mS"));
  EXPECT_EQ(Dump(), "R[E[fS mS]]");

  Build("fS(u),lg");
  InsertIntoEnumeration(Node("fS"), Node("lg"));
  EXPECT_EQ(Dump(), "R[E[E[fS lg G[u]]]]");
}

TEST_F(SEP1TreeConversionTest, AttributesSwapWithTheirCode) {
  Build("fS(u)");
  EXPECT_TRUE(FirstAttributeAllowed(context, Node("fS")));
  Build("u(fS)");
  EXPECT_FALSE(FirstAttributeAllowed(context, Node("u")));
  EXPECT_FALSE(FirstAttributeAllowed(context, Node("fS"))) << "no children";

  Build("u(lg,fS)");
  TGClass_VarnikTreeNode* element = nullptr;
  ASSERT_TRUE(FindAllowedAttribute(context, Node("u"), element));
  EXPECT_EQ(element, Node("fS"));
  SwapWithPrevious(context, Node("u"), element);
  EXPECT_EQ(Dump(), "R[fS[G[E[lg u]]]]");
  EXPECT_EQ(actList.Lines(),
            std::vector<std::string>{"Petrografie => " + GetResourceTextFmt(kMsgKeysSwapped, {"fS", "u"})});
  Build("lg(u)");
  EXPECT_FALSE(FindAllowedAttribute(context, Node("lg"), element));
  EXPECT_EQ(element, nullptr);
}

TEST_F(SEP1TreeConversionTest, MainRocksGatherBehindTheAttributedRock) {
  Build("fS,u,mS");
  AttachAndGather(context, Node("fS"), Node("u"));
  EXPECT_EQ(Dump(), "R[E[E[fS mS G[u]]]]");
  Build("fS,u,mS,Lc,lg");
  AttachAndGather(context, Node("fS"), Node("u"));
  EXPECT_EQ(Dump(), "R[E[E[fS mS Lc G[u]] lg]]") << "the following main rocks share the attribute";
  Build("lg,u,mS");
  AttachAndGather(context, Node("lg"), Node("u"));
  EXPECT_EQ(Dump(), "R[E[lg[G[u]] mS]]") << "lg is no main rock: nothing gathers";
}

TEST_F(SEP1TreeConversionTest, PlainTextsWithoutTheirDictionaryAreRemoved) {
  Transformation("CODE", "S3PETRO");
  Build("fS,E:'blau'");
  ConvertPlainTexts(context);
  EXPECT_EQ(Dump(), "R[E[fS E:blau]]");
  EXPECT_EQ(klarList.Lines(), std::vector<std::string>{"Petrografie => 'blau'"});
}

TEST_F(SEP1TreeConversionTest, AttributeTextsJoinTheirBracket) {
  EXPECT_EQ(AppendAttributeText("Ko", "u"), "Ko(u)");
  EXPECT_EQ(AppendAttributeText("Ko(u)", "lg"), "Ko(ulg)");
  EXPECT_EQ(AppendAttributeText("Kö(ü)", "lg"), "Kö(ülg)");
}

}  // namespace
}  // namespace varnik
