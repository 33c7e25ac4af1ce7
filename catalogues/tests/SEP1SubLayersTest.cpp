// Sub-layers of the SEP1-to-SEP3 layer converter: the renames of older layer-type codes, the
// search for layer-type codes and depth entries with the directions a description is found in,
// the suppression, the conversion of the sub-layers found, the main rock of a sub-layer, and the
// step bound of the converter's walks.
#include "catalogues/sep3/SEP1SubLayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/sep3/SEP1TreeConversion.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/model/NamedTree.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

TEST(SEP1SubLayerCodesTest, RenamesAndFaultTypes) {
  const struct {
    const char* Code;
    const char* Renamed;
  } renames[] = {
      {"zwi", "izw"}, {"smi", "smz"}, {"slt", "slo"}, {"slrv", "slrn"}, {"shp", "shu"},  {"shl", "sho"},
      {"sfv", "str"}, {"nst", "nes"}, {"ls", "lse"},  {"lg", "lw"},     {"lag", "lw"},   {"ktv", "ktn"},
      {"knv", "kni"}, {"flas", "fls"}, {"en", "enl"}, {"con", "coc"},   {"ban", "bnk"},  {"ag", "agg"},
      {"ad", "adi"},
      // exact and case-sensitive; other codes stay
      {"Zwi", "Zwi"}, {"zwi2", "zwi2"}, {"lg(dic)", "lg(dic)"}, {"izw", "izw"}, {"", ""},
  };
  for (const auto& row : renames) EXPECT_EQ(RenameSublayerCode(row.Code), row.Renamed) << row.Code;

  EXPECT_EQ(SublayerFaultType("S3PETRO"), "P-Fehler (SART)");
  EXPECT_EQ(SublayerFaultType("S3GENES"), "G-Fehler (SART)");
  EXPECT_EQ(SublayerFaultType("S3STRAT"), "S-Fehler (SART)");
  EXPECT_EQ(SublayerFaultType("S3ZUSAT"), "Z-Fehler (SART)");
  EXPECT_EQ(SublayerFaultType("S3FARBE"), "");
}

class SEP1SubLayersTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP1SubLayersTest() : TDefinitionsTest("sep1sub", &ProvideDictionaryClasses) {
    AddSyntaxCheckTypes();
    tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    TypeName(petro, 29, "PetH_");
    TypeName(petro, 40, "Attri_M");
    TypeName(petro, 41, "Attri_int");
    TypeName(petro, 42, "Art_B");
    TypeName(petro, 43, "PetN_S");
    TypeName(petro, 44, "PetN_O");
    TypeName(petro, 45, "Min_");
    // Main rocks are main components of the syntax check, "h" a second component.
    for (const char* rock : {"S", "Lc", "G"}) Code(petro, rock, "rock", 29)->CodeTypes()->Types()->AddID(10);
    Code(petro, "h", "humic", 1)->CodeTypes()->Types()->AddID(11);
    Code(petro, "Kla", "clastic", 1);
    Code(petro, "dicht", "dense", 40);
    Code(petro, "vo", "quite", 41)->SetTranslateNumberType(dctnu_Menge1);
    Code(petro, "st", "stone", 43);
    Code(petro, "torf", "peat", 44);
    Code(petro, "mi", "mineral", 45);
    Code(petro, "tb", "depth below", 1)->CodeTypes()->Attributes()->AddID(72);
    // Main rocks take the layer-type codes as attributes: the merges ask "S3SART".
    TypeName(sart, 87, "Sart_A");
    TypeName(sart, 88, "Sart_B");
    for (const char* code : {"lg", "zwi", "izw", "c", "C"}) Code(sart, code, "layer type", 86);
    // "ban" and "kreuz" are attributes of "lg" in "S3SART".
    Code(sart, "ban", "band", 86)->CodeTypes()->Types()->AddID(90);
    Code(sart, "kreuz", "cross-bedded", 90);
    Code(petro, "kreuz", "cross-bedded", 42);
    Code(petro, "kr", "other kind", 42);
    Code(sart, "lin", "lens", 86)->CodeTypes()->Types()->AddID(87);
    Code(sart, "G", "gravel layer", 88);
    sart->Codes()->PrepareRuntimes();
    petro->Codes()->PrepareRuntimes();
    // "lg" is a layer-type code of the petrography as well (an attribute of type "Attri_A").
    petro->Codes()->SEARCH_SearchCode("lg", false)->CodeTypes()->Types()->AddID(2);
    sart->Codes()->SEARCH_SearchCode("lg", false)->CodeTypes()->Attributes()->AddID(90);
    farbe->TypeParams()->AddTypeParam(50, "Farbe_", 0);
    Code(farbe, "gr", "grey", 50);
    farbe->Codes()->PrepareRuntimes();
    for (std::string_view descriptor : {"S3GENES", "S3STRAT", "S3KALK", "S3BSBG", "S3BSBV", "S3BOGRP"})
      Make(descriptor, "(),-")->Codes()->PrepareRuntimes();
  }

  static void TypeName(TGClass_Dictionary* dictionary, std::uint32_t id, std::string_view name) {
    dictionary->TypeParams()->AddTypeParam(id, name, 0);
  }

  TSEP3TreeConverter& Converter(const TGClass_ObjectConvertOptions* options = nullptr, bool interpretation = false) {
    converter = std::make_unique<TSEP3TreeConverter>(*tree, &statistic, options, nullptr, interpretation);
    return *converter;
  }

  // A converter on the petrography tree of Text in the layer 1..5 m.
  void Parse(std::string_view text) {
    Converter();
    converter->SetDictionary("S3PETRO");
    tree->ClearItems();
    tree->CreateTreeSEP3("S3PETRO", text, 1, 5, false);
  }

  // The last element of the top-level enumeration moves into a new enumeration with Code, as an
  // earlier step may leave it.
  void NestLastElementWith(std::string_view code) {
    TGClass_VarnikTreeNode* last = tree->RootNode()->GetFirstChild()->GetLastChild();
    TGClass_VarnikTreeNode* list = tree->Items()->AddNodeMode(last, kSEP3Enumeration, gnaInsert);
    last->MoveTo(list, gnaAddChild);
    tree->Items()->AddChild(list, code);
  }

  // The tree of Text in the layer OK..UK after the search; the converter's dictionary is Dictionary.
  std::string Extract(std::string_view text, double ok, double uk, std::string_view dictionary = "S3PETRO") {
    TSEP3TreeConverter& c = converter != nullptr ? *converter : Converter();
    c.SetDictionary(dictionary);
    tree->ClearItems();
    tree->CreateTreeSEP3(dictionary, text, ok, uk, false);
    TStringList errorLines;
    ExtractSubLayers(c, errorLines);
    EXPECT_TRUE(errorLines.Empty()) << text;
    return TreeCopyToText(*tree);
  }

  std::string SubLayers() const {
    std::string text;
    for (std::int32_t i = 0; i < converter->SubLayerCount(); ++i) {
      const TSubSchicht* sub = converter->GetSubLayer(i);
      if (!text.empty()) text += " | ";
      text += sub->GetSubLayerString();
      text += sub->HasTree() ? " +tree" : "";
    }
    return text;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german};
  TLayerStatistic statistic;
  std::unique_ptr<TVarnikTreeSEP3> tree;
  std::unique_ptr<TSEP3TreeConverter> converter;
};

TEST_F(SEP1SubLayersTest, LayerTypeCodesAndTheirDirections) {
  const struct {
    const char* Text;
    const char* Layer;      // what stays of the description
    const char* SubLayers;  // GetSubLayerString of each, " +tree" when a subtree is kept
  } cases[] = {
      // found forward: the codes behind it up to the next layer-type code
      {"S,lg,mS,u", "S", "lg,mS,u +tree"},
      {"S,lg,mS,ban,h", "S", "lg,mS +tree | ban,h +tree"},
      // its own attributes are its description; the brackets stay
      {"S,lg(mS,u)", "S", "lg(mS,u) +tree"},
      // nothing behind it: the code in front is the description
      {"mS,lg", "", "mS,lg"},
      // nested codes are renamed and stay; at the top level "zwi" is taken as it is
      {"S(zwi)", "S(izw)", ""},
      {"S,zwi,h", "S", "zwi,h +tree"},
      // the grain codes and a leading "C" stay in the petrography
      {"S,c,h", "S,c,h", ""},
      {"C,h", "C,h", ""},
      // a dense-layer code in front is merged into the layer-type code
      {"S,dicht,lg,h", "S", "lg(dicht),h +tree"},
      {"S,vo3,lg,h", "S", "lg3,h +tree"},
      // a following layer-type code that "lg" takes as attribute, behind an intensity too
      {"S,lg,ban(h)", "S", "lg(ban)(h) +tree"},
      {"S,lg,vo3,ban(h)", "S", "lg(ban)(h) +tree"},
      // a kind in front: merged when "S3SART" allows it, else it stays
      {"S,kreuz,lg,h", "S", "lg(kreuz),h +tree"},
      {"S,kr,lg,h", "S,kr", "lg,h +tree"},
      {"S,h", "S,h", ""},
  };
  for (const auto& row : cases) {
    Converter();
    EXPECT_EQ(Extract(row.Text, 1, 5), row.Layer) << row.Text;
    EXPECT_EQ(SubLayers(), row.SubLayers) << row.Text;
    EXPECT_EQ(statistic.FSubLayerCnt, converter->SubLayerCount()) << row.Text;
    statistic.FSubLayerCnt = 0;
  }
}

TEST_F(SEP1SubLayersTest, ExtractionIsReportedAndNotCountedForInterpretations) {
  Converter(nullptr, true);
  EXPECT_EQ(Extract("S,lg,mS", 1, 5), "S");
  EXPECT_EQ(converter->SubLayerCount(), 1);
  EXPECT_EQ(statistic.FSubLayerCnt, 0);
  ASSERT_EQ(converter->ActList().Count(), 1);
  EXPECT_EQ(converter->ActList()[0], "Petrografie => " + GetResourceTextFmt(kMsgSubLayerExtracted, {"lg"}));
}

TEST_F(SEP1SubLayersTest, DepthEntriesInsideTheLayer) {
  const struct {
    const char* Text;
    double OK, UK;
    const char* Layer;
    const char* SubLayers;
  } cases[] = {
      // an interval in the top-level enumeration takes the codes up to the next layer-type code
      {"S,2-3,mS,lg,h", 1, 5, "S", "lg2-3,mS +tree | lg,h +tree"},
      // outside the layer it stays in the description
      {"S,2-3,mS", 10, 20, "S,2-3,mS", ""},
      {"S,12-13,mS", 10, 20, "S", "lg12-13,mS +tree"},
      // a single value becomes an interval of itself
      {"S,2,mS", 1, 5, "S", "lg2-2,mS +tree"},
      {"S,7,mS", 1, 5, "S,7,mS", ""},
      // an interval attributing a code: "lg" with the interval and the code
      {"S,mS(2-3)", 1, 5, "S", "lg(2-3,mS) +tree"},
      // inside an attribute list: "lg" before the code, the interval, the code and its list
      {"S,mS(2-3,h)", 1, 5, "S", "lg2-3,mS,h +tree"},
      // the first attribute of a code taking depths is its value
      {"S,tb(2)", 1, 5, "S,tb(2)", ""},
  };
  for (const auto& row : cases) {
    Converter();
    EXPECT_EQ(Extract(row.Text, row.OK, row.UK), row.Layer) << row.Text;
    EXPECT_EQ(SubLayers(), row.SubLayers) << row.Text;
  }
}

TEST_F(SEP1SubLayersTest, DepthValueWhoseFirstChildIsNoGroupStays) {
  Parse("S,2,mS");
  // An earlier step placed an enumeration directly under the value.
  TGClass_VarnikTreeNode* value = tree->RootNode()->GetFirstChild()->GetFirstChild()->GetNextSibling();
  ASSERT_EQ(value->Text(), "2");
  TGClass_VarnikTreeNode* list = tree->Items()->AddChild(value, kSEP3Enumeration);
  tree->Items()->AddChild(list, "h");
  const std::string before = DumpSEP3Tree(tree->RootNode());
  TStringList errorLines;
  ExtractSubLayers(*converter, errorLines);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), before);
  EXPECT_EQ(converter->SubLayerCount(), 0);
}

TEST_F(SEP1SubLayersTest, DepthValueBeforeAnEnumerationOpensItsLayer) {
  Parse("S,2,mS");
  NestLastElementWith("h");
  TStringList errorLines;
  ExtractSubLayers(*converter, errorLines);
  // The walk goes on at the new "lg" in the depth range: it is taken with its description.
  EXPECT_EQ(TreeCopyToText(*tree), "S");
  ASSERT_EQ(converter->SubLayerCount(), 1);
  EXPECT_EQ(converter->GetSubLayer(0)->GetSubLayerString(), "lg(2,mS,h)");
  EXPECT_EQ(converter->GetSubLayer(0)->FoundBy, Direction_ChildDown);
}

TEST_F(SEP1SubLayersTest, BoundariesOfASubLayerDescription) {
  Parse("S,lg,2-3,enl,h,2");
  std::vector<std::string> boundaries;
  for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNext())
    if (IsSublayerBoundary(*converter, node)) boundaries.push_back(node->Text());
  EXPECT_EQ(boundaries, (std::vector<std::string>{"lg", "-", "enl"}));
}

TEST_F(SEP1SubLayersTest, ForwardEnumerationIsWrittenInBrackets) {
  Parse("S,lg,mS");
  NestLastElementWith("h");
  TGClass_VarnikTreeNode* lg = tree->RootNode()->GetFirstChild()->GetFirstChild()->GetNextSibling();
  ASSERT_EQ(lg->Text(), "lg");
  TGClass_VarnikTreeNode* resume = nullptr;
  TStringList errorLines;
  ASSERT_TRUE(ExtractSubLayerAt(*converter, lg, errorLines, resume, false));
  EXPECT_EQ(converter->GetSubLayer(0)->Schicht, "(mS,h)");
  EXPECT_EQ(converter->GetSubLayer(0)->FoundBy, Direction_Forward);
  EXPECT_EQ(TreeCopyToText(*tree), "S");
  EXPECT_NE(resume, nullptr);
}

TEST_F(SEP1SubLayersTest, ChildUpExchangesTheCarrier) {
  Parse("S(lg)");
  TGClass_VarnikTreeNode* carrier = tree->RootNode()->GetFirstChild();
  TGClass_VarnikTreeNode* node = carrier->GetFirstChild()->GetFirstChild();
  ASSERT_EQ(node->Text(), "lg");
  EXPECT_EQ(BuildSubLayerText(*converter, Direction_ChildDown, node), "");
  EXPECT_EQ(BuildSubLayerText(*converter, Direction_ChildUp, node), "S");
  EXPECT_EQ(node, carrier);
  EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), "R[lg[G[S]]]");
}

TEST_F(SEP1SubLayersTest, SuppressionKeepsTheFieldUnconverted) {
  auto options = TG_Varnik::CreateRoot<TGClass_ObjectConvertOptions>();
  options->SetExtractSublayers(false);
  TSEP3TreeConverter& c = Converter(options.get());
  c.CreateTreeSEP1SEP3Prepare("S3PETRO", "S,lg,mS", 1, 5);
  EXPECT_TRUE(c.Original().KeepPetro);
  EXPECT_EQ(c.SubLayerCount(), 0);
  EXPECT_TRUE(c.Hauptschicht().Schicht.empty());
  ASSERT_GE(c.ActList().Count(), 1);
  EXPECT_EQ(c.ActList()[c.ActList().Count() - 1], "Petrografie => " + GetResourceText(kMsgSubLayerExtractionSuppressed));

  // Without sub-layers, or with the extraction on, the run goes on.
  TSEP3TreeConverter& none = Converter(options.get());
  none.SetDictionary("S3PETRO");
  EXPECT_TRUE(SuppressSublayers(none));
  options->SetExtractSublayers(true);
  TSEP3TreeConverter& on = Converter(options.get());
  on.CreateTreeSEP1SEP3Prepare("S3PETRO", "S,lg,mS", 1, 5);
  EXPECT_FALSE(on.Original().KeepPetro);
  EXPECT_EQ(on.SubLayerCount(), 1);
  EXPECT_EQ(on.Hauptschicht().Schicht, "S");

  // The keep flag follows the field.
  options->SetExtractSublayers(false);
  TSEP3TreeConverter& genes = Converter(options.get());
  genes.SetDictionary("S3GENES");
  genes.SubschichtList().AddSchicht("lg", "x", Direction_Forward, "S3GENES");
  EXPECT_FALSE(SuppressSublayers(genes));
  EXPECT_TRUE(genes.Original().KeepGenes);
  EXPECT_FALSE(genes.Original().KeepPetro);
}

TEST_F(SEP1SubLayersTest, MainRockOfASubLayer) {
  const struct {
    const char* SARTKey;
    const char* MainRock;  // of the layer
    const char* Text;
    const char* Expected;
  } cases[] = {
      // a layer type of kind A: the layer's main rock (two codes joined by "-" a transition)
      {"lin", "S-Lc", "h", "(S-Lc)(h)"},
      {"lin(dicht)", "G", "h,mS", "G,h,mS"},
      {"lin2", "S", "h(u)", "S(h(u))"},
      {"lin?", "S", "h", "S(h)"},
      // a key that is a main rock itself goes in front
      {"G", "S", "h", "G(h)"},
      // other layer types: the class code of the first code carries it
      {"lg", "S", "st", "Kla(st)"},
      {"lg", "S", "torf", "Bio(torf)"},
      {"lg", "S", "mi", "Min(mi)"},
      {"lg", "S", "h", "UE(h)"},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    c.SetDictionary("S3PETRO");
    statistic.FMainRock = row.MainRock;
    tree->ClearItems();
    tree->CreateTreeSEP3("S3PETRO", row.Text, 0, 0, true);
    TSubSchicht layer;
    layer.SARTKey = row.SARTKey;
    TGClass_VarnikTreeNode* first = tree->RootNode()->GetFirstChild();
    AddSublayerMainRock(c, layer, first);
    EXPECT_EQ(TreeCopyToText(*tree), row.Expected) << row.SARTKey << " " << row.Text;
  }
  TSEP3TreeConverter& c = Converter();
  TSubSchicht layer;
  AddSublayerMainRock(c, layer, nullptr);  // nothing without a node
}

TEST_F(SEP1SubLayersTest, SubLayersAreConvertedLikeLayers) {
  const struct {
    const char* Text;
    const char* Schicht;   // of the first sub-layer after its conversion
    const char* Original;  // its description as it was cut out
    const char* Errata;
  } cases[] = {
      {"S,2-3,Lc,lg,G", "Lc", "2-3,Lc", "DF:2\r\nDT:3\r\n"},
      {"S,lg,Lc,G", "Lc,G", "Lc,G", ""},
      {"S,lg(Lc,G)", "Lc,G", "Lc,G", ""},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    Extract(row.Text, 1, 5);
    ASSERT_GE(c.SubLayerCount(), 1) << row.Text;
    c.ErrList().Add("of the main layer");
    c.MakeSublayers(1, 5);
    const TSubSchicht* sub = c.GetSubLayer(0);
    EXPECT_EQ(sub->Fehler, 0) << row.Text << " " << sub->FehlerText;
    EXPECT_EQ(sub->Schicht, row.Schicht) << row.Text;
    EXPECT_EQ(sub->Original, row.Original) << row.Text;
    EXPECT_EQ(sub->Errata.Text(), row.Errata) << row.Text;
    EXPECT_TRUE(sub->FehlerText.empty()) << row.Text;
    EXPECT_TRUE(c.ErrList().Empty()) << row.Text;  // cleared for each sub-layer
    EXPECT_EQ(statistic.FsuccSubLayerCnt, c.SubLayerCount()) << row.Text;
    EXPECT_EQ(statistic.FErrSubLayerCnt, 0) << row.Text;
    statistic.FsuccSubLayerCnt = 0;
  }
}

TEST_F(SEP1SubLayersTest, FailedSubLayerKeepsItsErrorLines) {
  TSEP3TreeConverter& c = Converter();
  Extract("S,lg,h", 1, 5);
  ASSERT_EQ(c.SubLayerCount(), 1);
  c.MakeSublayers(1, 5);
  const TSubSchicht* sub = c.GetSubLayer(0);
  // No main rock and no layer type of kind A: "h" gets the class code, which the
  // petrography does not know.
  EXPECT_EQ(sub->Fehler, kMsgCodeNotFound);
  EXPECT_EQ(sub->Schicht, "h");  // stays as it was cut out
  EXPECT_EQ(sub->FehlerTyp, "P-Fehler (SART)");
  EXPECT_EQ(sub->FehlerText, c.ErrList().Text());
  EXPECT_FALSE(sub->FehlerText.empty());
  EXPECT_EQ(statistic.FSubSchichtError.Text(), c.ErrList().Text());
  EXPECT_EQ(statistic.FErrSubLayerCnt, 1);
  EXPECT_EQ(statistic.FsuccSubLayerCnt, 0);
}

TEST_F(SEP1SubLayersTest, DepthLinesOfASubLayerText) {
  const struct {
    const char* Schicht;
    const char* Errata;
    const char* Rest;
  } cases[] = {
      {"2-3,mS", "DF:2\r\nDT:3\r\n", "S(mS)"},
      {"2?-3!,mS", "DF:2\r\nDT:3\r\n", "S(mS)"},
      {"2.5,mS", "DF:2.5\r\nDT:2.5\r\n", "S(mS)"},
      // the layer's main rock goes in front of the first code; the number left is the repair's
      {"mS,2", "DT:2\r\nDF:2\r\n", "S(mS)"},
  };
  for (const auto& row : cases) {
    TSEP3TreeConverter& c = Converter();
    c.SubschichtList().AddSchicht("lin", row.Schicht, Direction_Backward, "S3PETRO");
    statistic.FMainRock = "S";
    c.MakeSublayers(1, 5);
    const TSubSchicht* sub = c.GetSubLayer(0);
    EXPECT_EQ(sub->Errata.Text(), row.Errata) << row.Schicht << " " << sub->FehlerText << sub->ActText;
    EXPECT_EQ(sub->Original, row.Schicht) << row.Schicht;
    EXPECT_EQ(TreeCopyToText(*tree), row.Rest) << row.Schicht;
  }
}

// Where "lg" is no layer-type code (a code of the field's own dictionary without the layer
// kinds), a depth entry cannot be cut out: it stays, and the search makes no "lg" around it.
TEST_F(SEP1SubLayersTest, DepthEntriesStayWhereLgIsNoLayerType) {
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  TGClass_Dictionary* strat = loaded.GetDictionaryByDescriptor("S3STRAT");
  ASSERT_NE(strat, nullptr);
  Code(strat, "lg", "a code of its own", 1);
  Code(strat, "q", "quaternary", 1);
  strat->Codes()->PrepareRuntimes();
  Converter();
  for (const char* text : {"q,2,q", "q,2-3,q", "q(2-3)", "q(2,q)", "q,q(2)", "2"}) {
    EXPECT_EQ(Extract(text, 1, 5, "S3STRAT"), text);
    EXPECT_EQ(converter->SubLayerCount(), 0) << text;
  }
  EXPECT_EQ(log.size(), 0U) << (log.empty() ? std::string() : log.front());
  // In the petrography, where "lg" is one, the same entry is cut out.
  EXPECT_EQ(Extract("S,2,h", 1, 5), "S");
  EXPECT_EQ(converter->SubLayerCount(), 1);
  SetLogSink(nullptr);
}

TEST_F(SEP1SubLayersTest, WalkStoppedPastItsBoundIsLogged) {
  std::vector<std::string> log;
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  tree->ClearItems();
  tree->CreateTreeSEP3("S3PETRO", "S,h", 0, 0, false);  // root, enumeration and two codes
  TSEP1WalkBound bound(*tree, "S,h");
  EXPECT_EQ(bound.Limit(), 4 * kSEP1WalkStepsPerNode);
  std::int64_t steps = 0;
  while (bound.Step()) ++steps;
  EXPECT_EQ(steps, bound.Limit());
  EXPECT_TRUE(bound.Stopped());
  EXPECT_FALSE(bound.Step());
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0], GetResourceTextFmt(kMsgConversionStoppedAfterSteps, {std::string("S,h"), bound.Limit()}));
  EXPECT_NE(log[0].find("S,h"), std::string::npos);
  SetLogSink(nullptr);
}


TEST_F(SEP1SubLayersTest, GeneratedTextsStayWithinTheTree) {
  // Layer-type codes, depths, quantities and kinds in lists, brackets and transitions.
  const char* tokens[] = {"S", "lg", "zwi", "ban", "2", "3", "2-3", "h", "vo3", "qn2", "kreuz", "dicht", "C", "c",
                          "mS", "tb", "7", "Lc", "G", "enl"};
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245U + 12345U;
    return (seed >> 16) % range;
  };
  std::int32_t found = 0;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::uint32_t count = 1 + next(8);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (i > 0) text += next(3) == 0 ? "-" : ",";
      text += tokens[next(std::size(tokens))];
      if (next(4) != 0) continue;
      text += "(" + std::string(tokens[next(std::size(tokens))]);
      if (next(2) == 0) text += "," + std::string(tokens[next(std::size(tokens))]);
      text += ")";
    }
    Parse(text);
    TSEP3TreeConverter& c = *converter;
    const std::int32_t nodes = tree->RootNode() != nullptr ? tree->RootNode()->TotalChildCount() : 0;
    TStringList errorLines;
    ASSERT_NO_THROW(ExtractSubLayers(c, errorLines)) << text;
    EXPECT_TRUE(errorLines.Empty()) << text;
    EXPECT_LE(c.SubLayerCount(), nodes) << text;
    found += c.SubLayerCount();
    ASSERT_NO_THROW(TreeCopyToText(*tree)) << text;
    ASSERT_NO_THROW(c.MakeSublayers(1, 5)) << text;
    for (std::int32_t i = 0; i < c.SubLayerCount(); ++i) {
      const TSubSchicht* sub = c.GetSubLayer(i);
      // every sub-layer left unconverted says why
      if (sub->Fehler != 0) {
        EXPECT_FALSE(sub->FehlerText.empty()) << text << " / " << sub->Original;
      }
    }
  }
  EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace varnik
