// SEP3 translation, readable markers, grain-fraction parts with consistency signs, and code
// matching on small test dictionaries: "S3PETRO" (with number texts, type options 5, 6 and 8 and
// a code tree) and the layer types "S3SART".
#include "catalogues/sep3/SEP3Translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/CodedContent.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/sep3/SEP3Matching.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

constexpr std::int32_t kLanguage = 1;

struct TTestCode {
  const char* Code;
  const char* Long;
  const char* Norm;
  std::vector<std::uint32_t> Types;
  std::vector<std::uint32_t> Attributes;
  std::uint8_t Intensity = 10;
  std::uint8_t Kind = 0;  // 1 and 3 consistency, 2 another kind
  std::uint16_t Symbol = 0;
};

// Type IDs: 1 main component (option 2), 2 attribute, 5 percentage (option 5), 6 Munsell colour
// (option 6), 7 number (option 4), 8 sign of another component (option 8), 24 angle.
const std::vector<TTestCode> kPetroCodes = {
    {"S", "Sand", "S", {1}, {2}},
    {"fS", "Feinsand", "FS", {1}, {2}},
    {"mS", "Mittelsand", "MS", {1}, {2}},
    {"u", "schluffig", "U", {2}, {2}, 4},
    {"t", "tonig", "T", {2}, {2}, 12},
    {"lg", "Lage", "LG", {1}, {2}},
    {"dic", "dick", "DIC", {2}, {7}},
    {"fall", "Einfallen", "FALL", {2}, {24}},
    {"kgr", "Korngröße", "KGR", {2}, {7}},
    {"sg", "Zeichen", "SG", {8}, {}},
    {"hz", "Holz", "HZ", {1}, {}, 10, 2},
    {"stf", "steif", "STF", {2}, {}, 10, 1, 7},
    {"wch", "weich", "WCH", {2}, {}, 10, 3, 8},
    {"fst", "fest", "FST", {2}, {}, 10, 1, 9},
};

class SEP3TranslationTest : public TDefinitionsTest {
 protected:
  SEP3TranslationTest() : TDefinitionsTest("sep3", &ProvideDictionaryClasses) {
    petro = Make("S3PETRO");
    struct TTypeParam {
      std::int32_t ID;
      const char* Name;
      std::int32_t Option;
    };
    for (const TTypeParam& type : {TTypeParam{1, "Haupt", 2}, {2, "Attribut", 0}, {5, "Prozent", 5}, {6, "Farbe", 6},
                                   {7, "Zahl", 4}, {8, "Zeichen", 8}, {24, "Winkel", 0}})
      petro->TypeParams()->AddTypeParam(type.ID, type.Name, type.Option);
    for (const TTestCode& c : kPetroCodes) AddCode(*petro, c);
    petro->Codes()->SEARCH_SearchCode("mS", false)->SetTranslateNumberType(dctnu_Anteil1);
    Param(*petro, "$TRMINUS", " bis ", "/");
    Param(*petro, "$TRPLUS", " und ", "&");
    Param(*petro, "$TRNUMB2", "30", "schw");
    Param(*petro, "$TRCODE2B", "schwach", "");
    petro->PARAMS_PrepareAllowedNumbers();
    TGClass_DictionaryTreeNode* sand = petro->DictionaryTree()->RootNode()->AddChild(dicttn_code, "S");
    sand->AddChild(dicttn_code, "fS");
    sand->AddChild(dicttn_code, "mS");
    petro->DictionaryTree()->RootNode()->AddChild(dicttn_code, "u");

    sart = Make("S3SART");
    sart->TypeParams()->AddTypeParam(86, "Schichtart", 0);
    AddCode(*sart, {"Hs", "Hauptschicht", "HS", {86}, {1}});
  }

  TGClass_Dictionary* Make(std::string_view descriptor) {
    TGClass_Dictionary* dictionary = loaded.Add(descriptor, "(),-+");
    dictionary->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    // A quantity digit is split off only where the dictionary lists its codes ending in a digit.
    dictionary->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    return dictionary;
  }

  static void AddCode(TGClass_Dictionary& dictionary, const TTestCode& c) {
    TGClass_DictionaryCode* code = dictionary.Codes()->CODE_Add(c.Code, c.Long, c.Norm);
    for (std::uint32_t id : c.Types) code->CodeTypes()->Types()->AddID(id);
    for (std::uint32_t id : c.Attributes) code->CodeTypes()->Attributes()->AddID(id);
    code->SetSymbolLogGroup(c.Kind);
    TGClass_DictionaryCodeDef* def = code->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
    def->SetLong(c.Long);
    def->SetNorm(c.Norm);
    TGClass_DictionaryCodeSign* sign = def->Sign();
    sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Intensity);
    sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, static_cast<std::uint16_t>(c.Code[0]));
    sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, 0x00102030u + c.Intensity);
    def->Graphic()->SetGraphicType(c.Kind == 1 || c.Kind == 3 ? 2 : 0);
    def->Graphic()->SetSymbolNumber(c.Symbol);
    dictionary.Codes()->PrepareRuntimes();
    dictionary.Codes()->PrepareExtIntCodes();
  }

  static void Param(TGClass_Dictionary& dictionary, std::string_view name, std::string_view content,
                    std::string_view norm) {
    TGClass_DictionaryParamDef* def = dictionary.Params()->AddParam(name)->ParamDefs()->LanguageParamDefNeeded(kLanguage);
    def->SetContent(content);
    def->SetNorm(norm);
  }

  std::unique_ptr<TVarnikTreeSEP3> NewTree() {
    auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    tree->SetDictionaries(&loaded);
    return tree;
  }

  std::string Translation(std::string_view desc, std::string_view text, bool appendBlanks = false,
                          TWB_WhatText what = Klartext) {
    return Translate(*NewTree(), desc, false, text, kLanguage, what, false, appendBlanks);
  }

  // "code:quantity:percent:norm extension" of each part.
  std::string Parts(std::string_view text, TConsistencyRefs* refs = nullptr, std::int32_t language = kLanguage) {
    TWBO_GAnteile parts;
    TConsistencyRefs own{};
    GAnteile(*NewTree(), "S3PETRO", text, language, parts, refs != nullptr ? *refs : own);
    std::string described;
    for (const TWBO_GA& part : parts.Anteile) {
      if (!described.empty()) described += ' ';
      described += part.SignCode + ":" + std::to_string(part.OriZahl) + ":" + std::to_string(part.SignProz) + ":" +
                   part.SignDExt;
    }
    return described;
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TTestDictionaries loaded;
  TGClass_Dictionary* petro = nullptr;
  TGClass_Dictionary* sart = nullptr;
};

// The decimal comma shows where the locale's separator replaces the point.
class TDecimalCommaGuard {
 public:
  TDecimalCommaGuard() : FFormer(CurrentLocaleSettings()) {
    LocaleSettings settings = FFormer;
    settings.DecimalSeparator = U',';
    InstallLocaleSettings(settings);
  }
  ~TDecimalCommaGuard() { InstallLocaleSettings(FFormer); }

 private:
  LocaleSettings FFormer;
};

TEST_F(SEP3TranslationTest, TranslatesCodesDelimitersAndNumbers) {
  const TDecimalCommaGuard comma;
  struct TCase {
    const char* Dictionary;
    const char* Text;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"S3PETRO", "fS(u)", "Feinsand (schluffig)"},
      // The quantity's number text stands before the long text.
      {"S3PETRO", "fS,mS2", "Feinsand,schwach Mittelsand"},
      {"S3PETRO", "fS-mS", "Feinsand bis Mittelsand"},
      // "+" builds a transition and translates as the plus word.
      {"S3PETRO", "fS+mS", "Feinsand und Mittelsand"},
      // A bracketed transition opening the text loses its brackets; one behind a "(" as well,
      // one with no "(" before it keeps them.
      {"S3PETRO", "(fS-mS)", "Feinsand bis Mittelsand"},
      {"S3PETRO", "fS(u,(fS-mS))", "Feinsand (schluffig,Feinsand bis Mittelsand)"},
      {"S3PETRO", "u,(fS-mS)", "schluffig, (Feinsand bis Mittelsand)"},
      // Numbers: metres, a leading point completed, the closing bracket of the number dropped.
      {"S3PETRO", "lg(dic(0.001-0.003))", "Lage (dick 0,001m bis 0,003m)"},
      {"S3PETRO", "lg(dic(.5))", "Lage (dick 0,5m)"},
      {"S3PETRO", "fall(30)", "Einfallen 30°"},
      {"S3PETRO", "kgr(7)", "Korngröße 7"},
      // A code not found keeps its text; an unregistered dictionary's delimiters give nothing.
      {"S3PETRO", "fS(xx)", "Feinsand (xx)"},
      {"S3PETRO", "fS(Z:xx)", "Feinsand)"},
      // "~" splits into a node of its own, reported as a code not found.
      {"S3PETRO", "fS~mS", "fS~Mittelsand"},
      // The layer type that opens the text goes to the end, and the brackets go.
      {"S3SART", "Hs(P:fS,P:u)", "Feinsand,schluffig Hauptschicht"},
      {"S3NONE", "fS", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Translation(c.Dictionary, c.Text), c.Expected) << c.Text;

  EXPECT_EQ(Translation("S3PETRO", "fS,mS2", true), "Feinsand, schwach Mittelsand");
  EXPECT_EQ(Translation("S3PETRO", "fS-mS", false, DIN), "FS/MS");
}

TEST_F(SEP3TranslationTest, TheNumberUnitIsResetAfterTranslating) {
  auto tree = NewTree();
  EXPECT_EQ(Translate(*tree, "S3PETRO", false, "fall(30)", kLanguage, Klartext, false, false), "Einfallen 30°");
  EXPECT_EQ(tree->CurrentNumberUnit, NumberUnitMeter);
}

TEST_F(SEP3TranslationTest, ALongTextBuildsTheRootAloneAndTranslatesToItself) {
  std::string text;
  while (text.size() < 20000) text += "fS,";
  EXPECT_EQ(Translation("S3PETRO", text), text);
}

TEST_F(SEP3TranslationTest, NodeCharsBecomeReadable) {
  auto tree = NewTree();
  Translate(*tree, "S3PETRO", false, "fS(u,t-mS())", kLanguage, Klartext, true, false);
  std::vector<std::string> texts;
  for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNext())
    texts.push_back(node->Text());
  const std::vector<std::string> expected = {"Description:", "fS",    "Attributed by:", "Enumeration:", "u",
                                             "Transition:",  "t",     "mS",             "Attributed by:",
                                             "<Space>"};
  EXPECT_EQ(texts, expected);
  // The attribute tests know the readable group.
  EXPECT_TRUE(TVarnikTreeSEP3::NodeIsAttributChar(tree->RootNode()->GetFirstChild()->GetFirstChild()));
}

TEST_F(SEP3TranslationTest, GrainPartsOfMainCodesAndTheirAttributes) {
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      // Without a quantity the intensity counts: 10 to 25 give ten times it in percent.
      {"fS", "fS:10:100:"},
      {"t", "t:12:120:"},
      // A quantity takes the dictionary's percentage and norm extension.
      {"fS,mS2", "fS:10:100: mS:2:30:schw"},
      // The direct attributes join, nested ones do not.
      {"fS(u)", "fS:10:100: u:4:0:"},
      {"fS(u(t))", "fS:10:100: u:4:0:"},
      // An attribute of type option 8 takes the part of its code away.
      {"fS(sg)", ""},
      {"fS(sg),mS", "mS:10:100:"},
      // A code of another kind adds nothing.
      {"fS,hz", "fS:10:100:"},
      {"fS(xx)", "fS:10:100:"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Parts(c.Text), c.Expected) << c.Text;
  // Without a definition in the language the codes are skipped.
  EXPECT_EQ(Parts("fS,mS2", nullptr, 2), "");
}

TEST_F(SEP3TranslationTest, TheAttributesOfAListJoinEachOfItsCodes) {
  EXPECT_EQ(Parts("(fS,mS)(t)"), "t:12:120: fS:10:100: mS:10:100:");
}

TEST_F(SEP3TranslationTest, TwoConsistencySignsAtMost) {
  TConsistencyRefs refs{};
  EXPECT_EQ(Parts("stf,fS,wch,fst", &refs), "fS:10:100:");
  EXPECT_EQ(refs[0].DrawType, 2);
  EXPECT_EQ(refs[0].SymbolNr, 7);
  EXPECT_EQ(refs[0].LegendText, "steif");
  EXPECT_EQ(refs[1].SymbolNr, 8);
  EXPECT_EQ(refs[1].LegendText, "weich");
  // A reference already taken stays: the new code goes into the second.
  TConsistencyRefs taken{};
  taken[0].DrawType = 5;
  Parts("fst", &taken);
  EXPECT_EQ(taken[0].DrawType, 5);
  EXPECT_EQ(taken[1].SymbolNr, 9);
}

TEST_F(SEP3TranslationTest, TheFreeFunctionsUseATreeOfTheirOwn) {
  EXPECT_EQ(SEP3Translate("S3PETRO", false, "fS(u)", kLanguage, Klartext, false, false, &loaded),
            "Feinsand (schluffig)");
}

TEST_F(SEP3TranslationTest, ASEP3FieldContentTranslatesAndStaysValid) {
  const TCodedContent content(loaded);
  EXPECT_EQ(content.TRANSLATE_Content("fS(u) ", "S3PETRO", kLanguage, Klartext, {}), "Feinsand (schluffig)");
  TTG_ValidInfo info;
  info.InFieldDictionary = "S3PETRO";
  info.InFieldMaxLen = 254;
  content.ValidateDictionary(TVQC_Multi, "fS(u)", info);
  EXPECT_EQ(info.ErrorNumber, 0);
  EXPECT_TRUE(info.ErrorMessage.empty());
}

class SEP3MatchingTest : public SEP3TranslationTest {
 protected:
  SEP3MatchingTest() {
    tree = NewTree();
    tree->CreateTree("S3PETRO", "fS,mS2,u?,S(0.5)", 0, 0, false, 0);
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNext()) {
      auto info = std::make_unique<TSEP3_NodeCodeInfo>();
      if (tree->GetNodeCodeInfo(node, *info)) codes.push_back(std::move(info));
    }
  }

  // The codes of the layer text that match, in order.
  std::string Matches(const TGClass_Dictionary* dictionary, std::string_view search, const TStringList& quant = {},
                      const TStringList& fz = {}) {
    std::string matched;
    for (const auto& info : codes) {
      if (info->TheType == sct_Zahl || !matching.CodeMatching(*info, dictionary, search, quant, fz)) continue;
      if (!matched.empty()) matched += ' ';
      matched += info->TheCode;
    }
    return matched;
  }

  std::unique_ptr<TVarnikTreeSEP3> tree;
  TSEP3_NodeCodeInfoList codes;
  TSEP3CodeMatching matching;
};

TEST_F(SEP3MatchingTest, PatternsTreesQuantitiesAndSuffixes) {
  ASSERT_EQ(codes.size(), 5u);
  struct TCase {
    const char* Search;
    TStringList Quant;
    TStringList FZ;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"f%", {}, {}, "fS"},
      {"F%", {}, {}, ""},
      {"_S", {}, {}, "fS mS"},
      {"%", {}, {}, "fS mS u S"},
      {"INTREES", {}, {}, "fS mS S"},
      {"intreeS", {}, {}, "fS mS S"},
      {"INTREEu", {}, {}, "u"},
      {"INTREEzz", {}, {}, ""},
      // No quantity reads as 3.
      {"%", {"3"}, {}, "fS u S"},
      {"%", {"2"}, {}, "mS"},
      {"%", {}, {"?"}, "u"},
      {"%", {}, {" "}, "fS mS S"},
      {"INTREES", {"3"}, {" "}, "fS S"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Matches(petro, c.Search, c.Quant, c.FZ), c.Expected) << c.Search;
  // Without a code tree "INTREE" matches nothing.
  EXPECT_EQ(Matches(sart, "INTREES"), "");
  EXPECT_EQ(Matches(nullptr, "INTREES"), "");
  EXPECT_EQ(Matches(nullptr, "f%"), "fS");
}

TEST_F(SEP3MatchingTest, ANumberPassesEveryQuantityList) {
  const TSEP3_NodeCodeInfo& number = *codes[4];
  ASSERT_EQ(number.TheType, sct_Zahl);
  EXPECT_TRUE(TSEP3CodeMatching::CodeQuantOK(number, {"2"}));
  EXPECT_FALSE(TSEP3CodeMatching::CodeQuantOK(*codes[0], {"2"}));
}

TEST_F(SEP3MatchingTest, ListsMatchWhenAnyEntryDoes) {
  EXPECT_TRUE(matching.CodeMatchingInList(codes, petro, "u", {}, {}));
  EXPECT_FALSE(matching.CodeMatchingInList(codes, petro, "zz", {}, {}));
  EXPECT_TRUE(matching.NodeCodeMatchingInList(*codes[0], petro, {"zz", "INTREES"}, {}, {}));
  EXPECT_FALSE(matching.NodeCodeMatchingInList(*codes[0], petro, {"zz", "m%"}, {}, {}));
}

}  // namespace
}  // namespace varnik
