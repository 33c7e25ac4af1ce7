// Dictionaries: codes and their definitions, description options, parameters, class tree,
// searches, validation, and the class-stream round trip of a whole dictionary.
#include "catalogues/dictionaries/Dictionary.h"

#include <gtest/gtest.h>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"

namespace varnik {
namespace {

class DictionaryTest : public ::testing::Test {
 protected:
  DictionaryTest() {
    RegisterCoreClassesOnce(&ProvideDictionaryClasses);
    dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDefaultStandard(1);
    dictionary->Description()->SetDelimiters(",;");
  }

  TGClass_DictionaryCode* Add(std::string_view code, std::string_view text, std::string_view norm = {}) {
    return dictionary->Codes()->CODE_Add(code, text, norm);
  }
  void Refresh() { dictionary->Codes()->PrepareRuntimes(); }

  std::unique_ptr<TGClass_Dictionary> dictionary;
};

TEST_F(DictionaryTest, NewCodeHasOneDefinitionInTheDefaultLanguage) {
  TGClass_DictionaryCode* code = Add("GS", "Gravel sand");
  ASSERT_EQ(code->CodeDefs()->Count(), 1);
  EXPECT_EQ(code->CodeDefs()->DefaultCodeDef()->CodeStandard(), 1);
  EXPECT_EQ(code->DefaultLong(), "Gravel sand");
}

TEST_F(DictionaryTest, LongWithoutCommentAndNormBlank) {
  TGClass_DictionaryCode* code = Add("S", "");
  TGClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
  for (auto [stored, expected] : {std::pair{"Sand [fein]", "Sand"}, {"Sand[fein]", "Sand"}, {"[x]", "[x]"}}) {
    def->SetLong(stored);
    EXPECT_EQ(def->LongWithoutComment(), expected) << stored;
  }
  def->SetNorm("' '");
  EXPECT_EQ(code->TranslationNorm(0), " ");
}

TEST_F(DictionaryTest, PackedCodeOptionsAndGroupOptions) {
  TGClass_DictionaryCode* code = Add("X", "x");
  code->SetObjectCodeOpt((1u << 3) | (1u << 2) | (1u << 5));
  EXPECT_EQ(code->TranslateNumberType(), dctnu_Anteil1);
  EXPECT_TRUE(code->CodeBaseOption(TGClass_DictionaryCode::SyntaxOptionColonBit));
  EXPECT_EQ(code->GetObjectCodeOpt(), (1u << 3) | (1u << 5));
  code->SetCodeGroupOptions(0x30);
  EXPECT_EQ(code->CodeGroupOptionType(), 5);
  code->SetCodeGroupOptionType(7);
  EXPECT_EQ(code->CodeGroupOptions(), 0u);
  code->SetCodeCategories(" AB , cd");
  EXPECT_TRUE(code->CodeHasInputCategory("ab"));
  EXPECT_FALSE(code->CodeHasInputCategory("ef"));
}

TEST_F(DictionaryTest, SignFillsTheDrawRecord) {
  TGClass_DictionaryCodeSign* sign = Add("S", "Sand")->CodeDefs()->DefaultCodeDef()->Sign();
  TDrawSign draw;
  sign->DrawSign(draw);
  EXPECT_EQ(draw.MainSignC, 1);
  EXPECT_EQ(draw.BackColor, 16777215u);
  sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 4);
  sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign2Ident, 7);
  sign->DrawSign(draw);
  ASSERT_EQ(draw.MainSignC, 2);
  EXPECT_EQ(draw.MainSign[1].Index, 7);
  EXPECT_EQ(draw.MainSign[1].Quantity, 3);
}

TEST_F(DictionaryTest, SearchesByCodeAndLongText) {
  Add("fs", "Fine sand");
  Add("B", "Same");
  Add("A", "Same");
  Refresh();
  EXPECT_EQ(dictionary->Codes()->CodeAt(0)->Code(), "A");
  EXPECT_EQ(dictionary->Codes()->SEARCH_CodeByDefaultLong("Same")->Code(), "A");
  EXPECT_EQ(dictionary->SEARCH_CodeStringByDefaultLong("fine SAND", true), "fs");
  EXPECT_EQ(dictionary->Codes()->GetNearestIndex("Zzz", true), 0);
  EXPECT_FALSE(dictionary->SEARCH_CODEExists("FS"));
  EXPECT_EQ(dictionary->SEARCH_GetRecodeDB("fs", 0), "fs");
  EXPECT_EQ(dictionary->SEARCH_GetRecodeDB("zz", 0), "zz");
}

TEST_F(DictionaryTest, MarkedCodesAndRestrictions) {
  Add("G", "Gravel");
  Add("G?", "Gravel perhaps");
  Refresh();
  char32_t marker = U'?';
  EXPECT_EQ(dictionary->SEARCH_CODEExt("G", marker, nullptr)->Code(), "G?");
  EXPECT_EQ(marker, U' ');
  TDictionaryQueryRestriction restriction;
  restriction.CodeStartsWith = "X";
  marker = 0;
  EXPECT_EQ(dictionary->SEARCH_CODEExt("G", marker, &restriction), nullptr);
}

TEST_F(DictionaryTest, ConcatenatedCodes) {
  struct Case {
    std::vector<const char*> codes;
    const char* text;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{{"GS", "fs"}, "GSfs", {"GS", "fs"}}, Case{{"G", "S", "fs"}, "GSfs", {"G", "S", "fs"}},
                        Case{{"ro"}, "ro=", {"ro", "="}}}) {
    dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    for (const char* code : c.codes) Add(code, code);
    Refresh();
    std::vector<std::pair<std::string, TGClass_DictionaryCode*>> list;
    dictionary->SEARCH_ConcatCodes(c.text, nullptr, list);
    std::vector<std::string> texts;
    for (const auto& entry : list) texts.push_back(entry.first);
    EXPECT_EQ(texts, c.expected) << c.text;
  }
  EXPECT_EQ(TGClass_Dictionary::SEARCH_ReplaceLich("rot", 1), "rötlich");
  EXPECT_EQ(TGClass_Dictionary::SEARCH_ReplaceLich("rot", 5), "rot=");
}

TEST_F(DictionaryTest, ValidationOfCodesAndLongTexts) {
  TGClass_DictionaryCode* spaced = Add("A B", "x");
  TTG_ValidInfo info;
  EXPECT_FALSE(dictionary->VALID_IsValidCode(*spaced, info));
  EXPECT_EQ(info.ErrorMessage, GetResourceText(1801));
  TGClass_DictionaryCode* first = Add("S", "Sand");
  Add("S", "Sand 2");
  info = {};
  EXPECT_FALSE(dictionary->VALID_IsValidCode(*first, info));
  EXPECT_EQ(info.ErrorMessage, GetResourceText(1771));
  info = {};
  info.InFieldMaxLen = 3;
  EXPECT_FALSE(dictionary->SYNTAX_CheckLong("Sand", false, info));
  EXPECT_EQ(info.ErrorNumber, 8894);
}

TEST_F(DictionaryTest, DescriptionOptionsAndDelimiters) {
  TGClass_DictionaryDescription* description = dictionary->Description();
  EXPECT_EQ(description->Dic_CutDef(), U',');
  EXPECT_EQ(description->Dic_CutMain(), 0u);
  description->SetOption(TGClass_DictionaryDescription::TwoDelimitersBit, true);
  description->SetDelimiters(";,");
  EXPECT_EQ(description->Dic_CutMain(), U';');
  EXPECT_EQ(description->Dic_CutDef(), U',');
  EXPECT_TRUE(description->AllowCodeChange());
  description->SetOptions(1u << 3);
  EXPECT_FALSE(description->AllowCodeChange());
  description->SetDescriptor("SHDGK5");
  EXPECT_TRUE(description->CheckSpaces("A B"));
  EXPECT_FALSE(description->CheckSpaces(" AB"));
  EXPECT_TRUE(IsInMemDescriptor("%imdXYZ"));
}

TEST_F(DictionaryTest, ParametersAndNumbers) {
  EXPECT_EQ(dictionary->PARAMS_GetBreakProzent(), 60);
  dictionary->Params()->AddParam("$trnumb3")->SetDefaultContent("30");
  dictionary->Params()->AddParam("$TRNUMB5")->SetDefaultContent("50");
  dictionary->Params()->AddParam("$TRCODE2A")->SetDefaultContent("some");
  dictionary->Params()->AddParam("$TRNUMBP")->SetDefaultContent("75");
  dictionary->PARAMS_PrepareAllowedNumbers();
  EXPECT_EQ(dictionary->Dic_MinZahl(), 3);
  EXPECT_EQ(dictionary->Dic_MaxZahl(), 5);
  EXPECT_EQ(dictionary->PARAMS_GetProzent(5), 50);
  EXPECT_EQ(dictionary->PARAMS_GetBreakProzent(), 75);
  EXPECT_EQ(dictionary->PARAMS_GetNumberTranslation(2, 0, dctnu_Menge1), "some");
  EXPECT_EQ(dictionary->PARAMS_GetNumberTranslation(10, 0, dctnu_Menge1), "");
}

TEST_F(DictionaryTest, TypeQueries) {
  dictionary->TypeParams()->AddTypeParam(3, "Sample", 0)->TypeTypes()->Types()->AddID(99);
  TGClass_DictionaryCode* code = Add("K", "Core");
  code->CodeTypes()->Types()->AddID(7);
  code->CodeTypes()->Types()->AddID(3);
  Add("L", "Loose")->CodeTypes()->Types()->AddID(21);
  Refresh();
  bool sub = false;
  EXPECT_EQ(dictionary->TYPES_GetSampleTypeNumber("K", sub), 3);
  EXPECT_TRUE(sub);
  EXPECT_EQ(dictionary->TYPES_GetSampleTypeNumber("L", sub), -1);
  EXPECT_EQ(dictionary->TYPES_GetTypeID("sample"), 3);
}

TEST_F(DictionaryTest, ClassSelectionsAndTreeLookups) {
  for (const char* code : {"a", "b", "c"}) Add(code, code);
  Refresh();
  TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
  TGClass_DictionaryTreeNode* k1 = root->AddChild(dicttn_class, "K1", "K1");
  k1->AddChild(dicttn_code, "a");
  k1->AddChild(dicttn_code, "b");
  TGClass_DictionaryTreeNode* k2 = root->AddChild(dicttn_class, "K2", "K2");
  k2->AddChild(dicttn_code, "b")->AddChild(dicttn_code, "c");
  EXPECT_TRUE(dictionary->TREE_HasTree());
  auto codesOf = [&](std::string_view selection) {
    std::vector<TGClass_DictionaryCode*> codes;
    dictionary->TREE_GetCodesForClassData(selection, codes);
    std::string text;
    for (const auto* code : codes) text += code->Code();
    return text;
  };
  EXPECT_EQ(codesOf("U\tK1\tK2"), "abc");
  EXPECT_EQ(codesOf("S\tK1\tK2"), "b");
  EXPECT_EQ(codesOf("U"), "");
  std::vector<TGClass_DictionaryCode*> below;
  dictionary->TREE_GetTreeNodeCodes(dictionary->TREE_GetTreeNodeByCode("b"), below);
  EXPECT_EQ(below.size(), 1u);  // the first "b" in the walk is the one below K1
}

TEST_F(DictionaryTest, StreamRoundTripKeepsCodesAndRebuildsIndexes) {
  dictionary->Description()->SetDescriptor("SGSTRAT");
  Add("q", "Quaternary", "Q");
  Add("t", "Tertiary");
  Refresh();
  TVarnikStream stream;
  dictionary->SaveVarnikClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->Description()->Descriptor(), "SGSTRAT");
  ASSERT_EQ(loaded->Codes()->Count(), 2);
  EXPECT_EQ(loaded->Codes()->SEARCH_CodeByDefaultLong("Tertiary")->Code(), "t");
  EXPECT_EQ(loaded->SEARCH_CODEGetDefaultNormText("q"), "Q");
  EXPECT_EQ(loaded->Codes()->Languages(), std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace varnik
