// The repair by syntax check of the SEP1-to-SEP3 converter: the repair table row by row on the
// small SEP3 dictionaries, the loop's end on a cycle and the line every fault left has, and the
// repair actions on their own.
#include "catalogues/sep3/SEP1SyntaxRepair.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

const std::string kPetro = "Petrografie => ";

class SEP1SyntaxRepairTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP1SyntaxRepairTest() : TDefinitionsTest("sep1repair", &ProvideDictionaryClasses) {
    AddSyntaxCheckTypes();
    AddRepairCodes();
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    options = TG_Varnik::CreateRoot<TGClass_ObjectConvertOptions>();
  }

  // A converter on the tree built from Text, the dictionary set as the runs set it.
  TSEP3TreeConverter& Start(std::string_view dictionary, std::string_view text, bool subLayer = false,
                            double top = 0, double bottom = 0, bool handleIncomplete = false,
                            const TGClass_SvzCodeTransformer* transformer = nullptr) {
    options->SetHandleIncompleteTexts(handleIncomplete);
    converter = std::make_unique<TSEP3TreeConverter>(*tree, &statistic, options.get(), transformer, false);
    converter->SetDictionary(dictionary);
    tree->CreateTreeSEP3(dictionary, text, top, bottom, subLayer);
    return *converter;
  }

  std::string Text() const { return TreeCopyToText(*tree); }
  std::vector<std::string> Lines(const TStringList& list) const { return {list.begin(), list.end()}; }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german};
  TLayerStatistic statistic;
  std::unique_ptr<TVarnikTreeSEP3> tree;
  std::unique_ptr<TGClass_ObjectConvertOptions> options;
  std::unique_ptr<TSEP3TreeConverter> converter;
};

std::string Msg(std::uint16_t id) { return GetResourceText(id); }
std::string Msg(std::uint16_t id, std::initializer_list<FormatArg> args) { return GetResourceTextFmt(id, args); }

TEST_F(SEP1SyntaxRepairTest, RepairTableRows) {
  const struct {
    const char* Dictionary;
    const char* Text;
    bool HandleIncomplete;
    std::int32_t Result;
    const char* After;
    std::vector<std::string> Errors;
    std::vector<std::string> Actions;
  } rows[] = {
      // Valid at once: nothing changes.
      {"S3PETRO", "fS(u)", false, 0, "fS(u)", {}, {}},
      // An unknown code: one line, or removed with its action when incomplete texts are handled.
      {"S3PETRO", "fS,zz", false, kMsgCodeNotFound, "fS,zz", {kPetro + "zz: " + Msg(kMsgCodeNotFound)}, {}},
      {"S3PETRO", "fS,zz", true, 0, "fS", {}, {kPetro + Msg(kMsgSep3FaultyTermRemoved, {"zz"})}},
      // A blank marker of no code is deleted.
      {"S3PETRO", "fS,\u009F", false, 0, "fS", {}, {}},
      // A quantity before a code with a number translation joins it.
      {"S3PETRO", "qn3,fS", false, 0, "fS3", {}, {}},
      // 4022: the quantity the code cannot take goes.
      {"S3PETRO", "mS3", false, 0, "mS", {}, {kPetro + Msg(kMsgSep3QuantifierReduced, {"mS3", "mS"})}},
      // 4014: the percentage rounded half to even.
      {"S3PETRO", "mS(12.5%)", false, 0, "mS(12%)", {}, {}},
      {"S3PETRO", "mS(13.5%)", false, 0, "mS(14%)", {}, {}},
      // 4018: the stratigraphy's transition becomes an enumeration; elsewhere a line naming both.
      {"S3STRAT", "q-t", false, 0, "q,t", {}, {}},
      {"S3PETRO", "mS-gS", false, kMsgSEP3NoTransitionTo, "mS-gS",
       {kPetro + "gS: " + Msg(kMsgSEP3NoTransitionTo, {"mS"})}, {}},
      {"S3PETRO", "fS,mS-gS", true, 0, "fS", {}, {kPetro + Msg(kMsgSep3FaultyTermRemoved, {"mS-gS"})}},
      // 4027: attached to the code that accepts it; without one 9101.
      {"S3PETRO", "fS,u", false, 0, "fS(u)", {}, {kPetro + Msg(kMsgAttributeAssigned, {"u", "fS"})}},
      {"S3PETRO", "fS,wx", false, kMsgSEP3NoMainComponent, "fS,wx",
       {kPetro + Msg(kMsgSep3KeyNotAssignable, {"wx"})}, {}},
      // The inner list left with one element gives way to it ("mS,(fS(u))" reads back otherwise).
      {"S3PETRO", "mS,(fS,u)", false, 0, "mS,fS(u)", {}, {kPetro + Msg(kMsgAttributeAssigned, {"u", "fS"})}},
      // 4031 in a main layer: 9102.
      {"S3PETRO", "wx", false, kMsgSEP3FirstNoMainComponent, "wx", {kPetro + Msg(kMsgSep3KeyNoMainComponent, {"wx"})},
       {}},
      // 4025: swapped when the attributed code is allowed for the attribute; else 9103 naming both.
      {"S3PETRO", "mS(hx)", false, 0, "hx(mS)", {}, {kPetro + Msg(kMsgKeysSwapped, {"mS", "hx"})}},
      {"S3PETRO", "fS(wx)", false, kMsgSEP3NoAttributeOf, "fS(wx)",
       {kPetro + Msg(kMsgSep3KeyNoAttributeOf, {"wx", "fS"})}, {}},
      // 4055: attached to the code that accepts it.
      {"S3PETRO", "fS,ka", false, 0, "fS(ka)", {}, {kPetro + Msg(kMsgAttributeAssigned, {"ka", "fS"})}},
      {"S3PETRO", "mS,(fS,ka)", false, 0, "mS,fS(ka)", {}, {kPetro + Msg(kMsgAttributeAssigned, {"ka", "fS"})}},
      // 4080: a number outside an attribute; the drilled material drops it as a depth.
      {"S3PETRO", "fS,1.5", false, kMsgSEP3NumberOnlyAttribute, "fS,1.5",
       {kPetro + "1.5: " + Msg(kMsgSEP3NumberOnlyAttribute)}, {}},
      {"S3BSBG", "1.5", false, 0, "", {}, {"Bohrgut => " + Msg(kMsgSep3DepthValueRemoved, {"1.5"})}},
      // Another fault: its own line.
      {"S3PETRO", "nt", false, kMsgSEP3CodeWithoutType, "nt", {kPetro + "nt: " + Msg(kMsgSEP3CodeWithoutType)}, {}},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start(row.Dictionary, row.Text, false, 0, 0, row.HandleIncomplete);
    TSchicht layer;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), row.Result) << row.Text;
    EXPECT_EQ(Text(), row.After) << row.Text;
    EXPECT_EQ(Lines(c.ErrList()), row.Errors) << row.Text;
    EXPECT_EQ(Lines(c.ActList()), row.Actions) << row.Text;
    EXPECT_TRUE(layer.Errata.Empty()) << row.Text;
  }
}

TEST_F(SEP1SyntaxRepairTest, ThicknessBecomesDepthInTheLayerRange) {
  const struct {
    const char* Text;
    std::int32_t Result;
    const char* After;
  } rows[] = {
      {"fS(ob(1))", 0, "fS(ob(tb(3.00)))"},
      {"fS(un(1))", 0, "fS(un(tv(4.00)))"},
      {"fS(un(0.25))", 0, "fS(un(tv(4.75)))"},
      // A thickness of the whole layer gives the same value: the fault stays with its line.
      {"fS(ob(8))", kMsgSEP3DepthOutOfRange, "fS(ob(8))"},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start("S3PETRO", row.Text, false, 2, 5);
    TSchicht layer;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), row.Result) << row.Text;
    EXPECT_EQ(Text(), row.After) << row.Text;
    if (row.Result != 0) {
      EXPECT_EQ(Lines(c.ErrList()), std::vector<std::string>{kPetro + "8: " + Msg(kMsgSEP3DepthOutOfRange)});
    } else {
      EXPECT_TRUE(c.ErrList().Empty()) << row.Text;
    }
  }
}

TEST_F(SEP1SyntaxRepairTest, SubLayerNumbersBecomeDepthLines) {
  const struct {
    const char* Text;
    const char* After;
    std::vector<std::string> Errata;
  } rows[] = {
      {"fS,2.5", "fS", {"DT:2.5", "DF:2.5"}},
      {"2-3,fS", "fS", {"DF:2", "DT:3"}},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start("S3PETRO", row.Text, true);
    TSubSchicht layer;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), 0) << row.Text;
    EXPECT_EQ(Text(), row.After) << row.Text;
    EXPECT_EQ(Lines(layer.Errata), row.Errata) << row.Text;
  }
}

TEST_F(SEP1SyntaxRepairTest, OnlyAttributeAndAttributeRows) {
  const struct {
    const char* Dictionary;
    const char* Text;
    bool SubLayer;
    std::int32_t Result;
    const char* After;
    const char* SARTKey;  // of a sub-layer that began with "Ko"
    std::vector<std::string> Errors;
  } rows[] = {
      // A layer type in front of the main rock of a sub-layer's transition joins its layer type.
      {"S3PETRO", "lz-gS", true, 0, "gS", "Ko(lz)", {}},
      // A layer's kind in a sub-layer's enumeration joins its layer type.
      {"S3PETRO", "fS,km", true, 0, "fS", "Ko(km)", {}},
      // A colour shade before a colour becomes its attribute.
      {"S3FARBE", "hl,ro", false, 0, "ro(hl)", "", {}},
      // A shade carrying the colour swaps with it; one before no colour names both.
      {"S3FARBE", "hl(ro)", false, 0, "ro(hl)", "", {}},
      {"S3FARBE", "hl,zz", false, kMsgSEP3OnlyAttribute, "hl,zz", "",
       {"Farbe => " + Msg(kMsgSep3KeyNoAttributeOf, {"hl", "zz"})}},
      // A kind whose code accepts it nowhere: the fault's line of step 4, written once the loop ends.
      {"S3PETRO", "mS,fS(am)", false, kMsgSEP3NoAttributeOf, "mS,fS(am)", "",
       {kPetro + Msg(kMsgSep3KeyNoAttributeOf, {"am", "fS"})}},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start(row.Dictionary, row.Text, row.SubLayer);
    TSubSchicht sub;
    sub.SARTKey = "Ko";
    TSchicht main;
    TSchicht& layer = row.SubLayer ? static_cast<TSchicht&>(sub) : main;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), row.Result) << row.Text;
    EXPECT_EQ(Text(), row.After) << row.Text;
    EXPECT_EQ(Lines(c.ErrList()), row.Errors) << row.Text;
    if (row.SubLayer) {
      EXPECT_EQ(sub.SARTKey, row.SARTKey) << row.Text;
    }
  }
}

// Two codes that may only be attributes, each allowed for the other, would swap for ever.
TEST_F(SEP1SyntaxRepairTest, SwapCycleEndsWithItsLine) {
  TSEP3TreeConverter& c = Start("S3PETRO", "ka(kb)");
  TSchicht layer;
  EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), kMsgSEP3OnlyAttribute);
  EXPECT_EQ(Text(), "ka(kb)");
  EXPECT_EQ(Lines(c.ErrList()), std::vector<std::string>{kPetro + "ka: " + Msg(kMsgSEP3OnlyAttribute)});
  EXPECT_LE(c.ActList().Count(), 2);
  for (const std::string& line : c.ActList())
    EXPECT_TRUE(line == kPetro + Msg(kMsgKeysSwapped, {"ka", "kb"}) ||
                line == kPetro + Msg(kMsgKeysSwapped, {"kb", "ka"}))
        << line;

  // Handled as an incomplete text, the pair leaves the tree in place of its line.
  TSEP3TreeConverter& handled = Start("S3PETRO", "fS,ka(kb)", false, 0, 0, true);
  EXPECT_EQ(RepairBySyntaxCheck(handled, layer, false), 0);
  EXPECT_EQ(Text(), "fS");
  EXPECT_TRUE(handled.ErrList().Empty());
  EXPECT_EQ(handled.ActList().Count(), 3);
  EXPECT_EQ(handled.ActList()[2], kPetro + Msg(kMsgSep3FaultyTermRemoved, {"ka"}));
}

// A repair that grows the tree by one new state each pass: a sub-layer whose main rock is no
// main component gets it in front again and again, until the backstop ends the loop.
TEST_F(SEP1SyntaxRepairTest, GrowingRepairEndsAtTheBackstop) {
  TSEP3TreeConverter& c = Start("S3PETRO", "xs", true);
  statistic.FMainRock = "xs";
  TSubSchicht layer;
  layer.SARTKey = "ls";
  EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), kMsgSEP3FirstNoMainComponent);
  // Two nodes at the start: at most 4 x 2 + 64 passes, each adding a code and its group.
  const std::int32_t nodes = tree->RootNode()->TotalChildCount() + 1;
  EXPECT_GT(nodes, 2 * 64);
  EXPECT_LE(nodes, 2 + 2 * (4 * 2 + 64));
  EXPECT_EQ(Lines(c.ErrList()), std::vector<std::string>{kPetro + Msg(kMsgSep3KeyNoMainComponent, {"xs"})});

  // With a main rock that is a main component the first pass repairs it.
  TSEP3TreeConverter& d = Start("S3PETRO", "u", true);
  statistic.FMainRock = "gS";
  EXPECT_EQ(RepairBySyntaxCheck(d, layer, false), 0);
  EXPECT_EQ(Text(), "gS(u)");
  EXPECT_TRUE(d.ErrList().Empty());
}

// A repair that ends without a line of its own still leaves one for the fault that stays.
TEST_F(SEP1SyntaxRepairTest, EveryFaultLeftHasItsLine) {
  const struct {
    const char* Dictionary;
    const char* Text;
    bool SubLayer;
    std::int32_t Result;
    std::string Line;
  } rows[] = {
      // The genesis keeps these unknown codes without a repair.
      {"S3GENES", "Eo", false, kMsgCodeNotFound, "Genese => Eo: " + Msg(kMsgCodeNotFound)},
      // A qn code of another length reports success and changes nothing.
      {"S3PETRO", "qn,fS", false, kMsgCodeNotFound, kPetro + "qn: " + Msg(kMsgCodeNotFound)},
      // A number in a sub-layer that stands in no list stays.
      {"S3PETRO", "7", true, kMsgSEP3NumberOnlyAttribute, kPetro + "7: " + Msg(kMsgSEP3NumberOnlyAttribute)},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start(row.Dictionary, row.Text, row.SubLayer);
    TSubSchicht sub;
    TSchicht main;
    TSchicht& layer = row.SubLayer ? static_cast<TSchicht&>(sub) : main;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, false), row.Result) << row.Text;
    EXPECT_EQ(Lines(c.ErrList()), std::vector<std::string>{row.Line}) << row.Text;
  }
}

// The transformer's code table: before the check as a pre-step with its action, or as the
// repair of an unknown code without one.
TEST_F(SEP1SyntaxRepairTest, TransformerCodesWithAndWithoutPreSteps) {
  auto transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
  TGClass_SvzCodeTransformDictionary* codes = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
  codes->SetInputFieldName("CODE");
  codes->SetOutputFieldName("CODE");
  codes->SetDictionaryName("S3PETRO");
  codes->GetSvzCodeTransformItems()->AddItem("alt", "fS");
  for (const bool preSteps : {false, true}) {
    TSEP3TreeConverter& c = Start("S3PETRO", "alt,mS", false, 0, 0, false, transformer.get());
    EXPECT_EQ(ConvertCodeByTransformer(c, "alt"), "fS");
    EXPECT_EQ(ConvertCodeByTransformer(c, "mS"), "");
    TSchicht layer;
    EXPECT_EQ(RepairBySyntaxCheck(c, layer, preSteps), 0) << preSteps;
    EXPECT_EQ(Text(), "fS,mS") << preSteps;
    EXPECT_TRUE(c.ErrList().Empty()) << preSteps;
    EXPECT_EQ(c.ActList().Count(), preSteps ? 1 : 0) << preSteps;
  }
}

TEST_F(SEP1SyntaxRepairTest, RoundPercentValueHalvesToEven) {
  const struct {
    const char* Text;
    bool Result;
    const char* After;
  } rows[] = {
      {"12.5%", true, "12%"}, {"13.5%", true, "14%"}, {"12.51%", true, "13%"}, {"0.5%", true, "0%"},
      {"-0.4%", true, "0%"},  {"7,5%", true, "8%"},   {"x%", false, "x%"},     {"%", false, "%"},
  };
  tree->CreateTreeSEP3("S3PETRO", "fS", 0, 0, false);
  for (const auto& row : rows) {
    TGClass_VarnikTreeNode* node = tree->RootNode()->GetFirstChild();
    node->SetText(row.Text);
    EXPECT_EQ(RoundPercentValue(node), row.Result) << row.Text;
    EXPECT_EQ(node->Text(), row.After) << row.Text;
  }
  EXPECT_FALSE(RoundPercentValue(nullptr));
}

TEST_F(SEP1SyntaxRepairTest, ColonAttributeWords) {
  const struct {
    const char* Text;
    bool Result;
    const char* Tree;
  } rows[] = {
      {"gr:u", true, "R[gr[G[u]]]"},
      // In a transition of two: the transition moves into N's group and N takes its place.
      {"gr:u-mS", true, "R[gr[G[-[u mS]]]]"},
      // With a third element the transition stays, N in it before the rest.
      {"gr:u-mS-fS", true, "R[-[gr[G[-[u mS]]] fS]]"},
      // Not an attribute word: the text comes back.
      {"zz:u", false, "R[zz:u]"},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start("S3PETRO", row.Text);
    TGClass_VarnikTreeNode* node = tree->RootNode()->GetFirstChild();
    if (node->Text() == kSEP3Transition) node = node->GetFirstChild();
    EXPECT_EQ(SplitColonAttribute(c, node), row.Result) << row.Text;
    EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), row.Tree) << row.Text;
  }
}

TEST_F(SEP1SyntaxRepairTest, QuantityCodesMerge) {
  const struct {
    const char* Text;
    bool Result;
    const char* Tree;
  } rows[] = {
      {"qn3,fS", true, "R[fS3]"},  // a list of one gives way to its element
      {"qn3(fS)", true, "R[fS3]"},
      {"qn3(fS,mS)", true, "R[E[fS mS]]"},
      {"qn3-qn2,fS(u)", true, "R[-[fS3 fS2 G[u]]]"},
      // Another length: the result is true and S stays where it is.
      {"qn-qn2,fS(u)", true, "R[E[-[qn qn2] fS[G[u]]]]"},
      {"qn,fS", true, "R[E[qn fS]]"},
      // No code with a number translation behind it.
      {"qn3,mS", false, "R[E[qn3 mS]]"},
      {"zz,fS", false, "R[E[zz fS]]"},
  };
  for (const auto& row : rows) {
    TSEP3TreeConverter& c = Start("S3PETRO", row.Text);
    TGClass_VarnikTreeNode* node = tree->RootNode();
    while (node != nullptr && IsStructureNode(node)) node = node->GetNext();
    ASSERT_NE(node, nullptr) << row.Text;
    EXPECT_EQ(MergeQuantifierCode(c, node), row.Result) << row.Text;
    EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), row.Tree) << row.Text;
  }
}

TEST_F(SEP1SyntaxRepairTest, SmallerActions) {
  // "sm" leaves the code as its attribute.
  TSEP3TreeConverter& c = Start("S3ZUSAT", "smx");
  TGClass_VarnikTreeNode* node = tree->RootNode()->GetFirstChild();
  EXPECT_TRUE(SplitSmPrefix(c, node));
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[x[G[sm]]]");
  node->SetText("sm");
  EXPECT_FALSE(SplitSmPrefix(c, node));

  // A transition of depths goes as one, with its elements in the action.
  TSEP3TreeConverter& d = Start("S3BSBG", "1-2,3");
  TGClass_VarnikTreeNode* first = tree->RootNode()->GetFirstChild()->GetFirstChild()->GetFirstChild();
  ASSERT_EQ(first->Text(), "1");
  RemoveDepthValue(d, first);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[3]");
  EXPECT_EQ(Lines(d.ActList()), std::vector<std::string>{"Bohrgut => " + Msg(kMsgSep3DepthValueRemoved, {"1-2"})});

  // The genesis drops a code the petrography uses already (compared case-sensitively).
  statistic.FPetCodes.Clear();
  statistic.FPetCodes.Add("Lo");
  // The transition left with one element gives way to it: "lo,x-" would be no SEP3 text.
  TSEP3TreeConverter& g = Start("S3GENES", "lo,x-Lo");
  TGClass_VarnikTreeNode* lower = tree->RootNode()->GetFirstChild()->GetFirstChild();
  EXPECT_FALSE(RemovePetrographyDuplicate(g, lower));
  EXPECT_TRUE(RemovePetrographyDuplicate(g, lower->GetNextSibling()->GetLastChild()));
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[E[lo x]]");
  EXPECT_EQ(Lines(g.ActList()), std::vector<std::string>{"Genese => " + Msg(kMsgSep3PetrogeneticTermRemoved, {"Lo"})});

  // A trailing quantity of a known code goes; the transformer's target without a transformer is empty.
  TSEP3TreeConverter& p = Start("S3PETRO", "fS7");
  EXPECT_FALSE(TryReduceQuantifier(p, tree->RootNode()->GetFirstChild()));
  tree->RootNode()->GetFirstChild()->SetText("fS4");
  EXPECT_TRUE(TryReduceQuantifier(p, tree->RootNode()->GetFirstChild()));
  EXPECT_EQ(Text(), "fS");
  EXPECT_EQ(ConvertCodeByTransformer(p, "fS"), "");
}

}  // namespace
}  // namespace varnik
