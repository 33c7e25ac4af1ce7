// Dictionaries: long-text lists, the code table of lookup links, type names and code lists by
// type, resource-language copies, the selection tree and the JSON export form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryTableExport.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/MemoryTable.h"
#include "core/model/NamedTree.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

constexpr std::int32_t kGerman = 1;   // translation type of the German resource language
constexpr std::int32_t kEnglish = 5;  // one of the English ones

// Each test gets its own dictionary with German as the default language, so the texts passed to
// CODE_Add land in the German definition.
class DictionaryListsTest : public ::testing::Test {
 protected:
  DictionaryListsTest() {
    RegisterCoreClassesOnce(&ProvideDictionaryClasses);
    LoadDataFileMessagesOnce(gstr_english);
    CreateVarnikTranslationTypes();
    dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDefaultStandard(kGerman);
    dictionary->Description()->SetDisplayName("Stratigraphy");
  }
  // Pairs with CreateVarnikTranslationTypes in the constructor. This body runs before the member
  // dictionary is destroyed, so the dictionary outlives the translation types and its destruction
  // must not depend on them.
  ~DictionaryListsTest() override { FreeVarnikTranslationTypes(); }

  // The code gets an empty norm text. Left-out categories are set as an empty string, which the
  // category restriction treats as belonging to no category. The returned pointer is non-owning.
  TGClass_DictionaryCode* Add(std::string_view code, std::string_view text, std::string_view categories = {}) {
    TGClass_DictionaryCode* added = dictionary->Codes()->CODE_Add(code, text, "");
    added->SetCodeCategories(categories);
    return added;
  }
  // Called after the last Add and before lists, tables or selection trees are read. Tests that
  // read only definitions or parameters do without it.
  void Refresh() { dictionary->Codes()->PrepareRuntimes(); }

  // The lines of a list with the code of each line's object ("-" for none) behind a "=".
  static std::vector<std::string> LinesWithCodes(const TStringList& list, const std::vector<TG_Varnik*>& objects) {
    // Line and object belong together by index: at() throws when there are fewer objects than
    // lines, while surplus objects would go unnoticed.
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
      const auto* code = dynamic_cast<const TGClass_DictionaryCode*>(objects.at(static_cast<std::size_t>(i)));
      lines.push_back(list[i] + "=" + (code != nullptr ? code->Code() : "-"));
    }
    return lines;
  }

  std::unique_ptr<TGClass_Dictionary> dictionary;
};

TEST_F(DictionaryListsTest, TypeNamesAndTypeLists) {
  dictionary->TypeParams()->AddTypeParam(1, "A", 0);
  dictionary->TypeParams()->AddTypeParam(2, "B", 0);
  dictionary->TypeParams()->AddTypeParam(3, "C", 0);
  struct Case {
    std::vector<std::uint32_t> ids;
    const char* names;
    std::vector<std::string> list;
    std::vector<std::string> listWithNumbers;
  };
  // Id 9 has no type parameter. In the lists its number stands in for the name. In the joined
  // names it contributes an empty text: 1, 9, 3 gives "A,,C", but 9, 2 gives "B", as no comma is
  // written while the result is still empty.
  for (const Case& c : {Case{{9, 2}, "B", {"9", "B"}, {"9\t[9]", "B\t[2]"}},
                        Case{{1, 9, 3}, "A,,C", {"A", "9", "C"}, {"A\t[1]", "9\t[9]", "C\t[3]"}},
                        Case{{}, "", {}, {}}}) {
    auto ids = TG_Varnik::CreateRoot<TGClass_IDList>();
    for (std::uint32_t id : c.ids) ids->AddID(id);
    EXPECT_EQ(dictionary->TYPES_GetTypeNames(*ids), c.names);
    TStringList plain;
    TStringList numbered;
    dictionary->TYPES_GetTypeList(*ids, plain, false);
    dictionary->TYPES_GetTypeList(*ids, numbered, true);
    EXPECT_EQ(plain.Lines(), c.list) << c.names;
    EXPECT_EQ(numbered.Lines(), c.listWithNumbers) << c.names;
  }
}

TEST_F(DictionaryListsTest, CodesByTypeAndTypeNameInList) {
  // A third argument of 4 marks a number type whatever its id: type 8, added below with 4, is
  // picked up by TYPES_DefineNumberType, while type 5 with 5 and type 7 with 0 are not.
  dictionary->TypeParams()->AddTypeParam(4, "Number", 4);
  dictionary->TypeParams()->AddTypeParam(5, "Percent", 5);
  dictionary->TypeParams()->AddTypeParam(7, "Rock", 0);
  TGClass_DictionaryCode* gravel = Add("G", "Gravel");
  gravel->CodeTypes()->Types()->AddID(7);
  gravel->CodeTypes()->Attributes()->AddID(5);
  Add("S", "Sand")->CodeTypes()->Types()->AddID(7);
  Add("U", "Silt")->CodeTypes()->Transitions()->AddID(7);
  Refresh();

  // The field list selects the id list of the code: 0 is Types, 1 Transitions, 2 Attributes.
  struct Case {
    std::int32_t list;
    std::string_view code;
    std::string_view type;
    bool expected;
  };
  // Type names match without regard to case, so "rock" finds "Rock". List 7 is not refused but
  // acts like 2 and finds Percent among the attributes of G. An unknown code (X) or type (Clay)
  // gives false.
  for (const Case& c : {Case{0, "G", "rock", true}, Case{1, "G", "Rock", false}, Case{1, "U", "Rock", true},
                        Case{2, "G", "percent", true}, Case{7, "G", "Percent", true}, Case{0, "X", "Rock", false},
                        Case{0, "G", "Clay", false}}) {
    EXPECT_EQ(dictionary->TYPES_CodeHasTypeNameInList(c.code, c.type, c.list), c.expected)
        << c.code << " " << c.type << " " << c.list;
  }

  TStringList list;
  // Type ids come as text. The number type yields one fixed line, which stands first although 7 is
  // asked for first, and the repeated 4 adds no second line. Type 7 yields the codes that carry it
  // in Types, as text with the code in brackets.
  dictionary->TYPES_GetCodesByTypeList(0, TStringList{"7", "4", "4"}, list, false);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Numerical data", "Gravel (G)", "Sand (S)"}));
  list.Clear();
  // With the last argument true a line holds the bare code. List 1 looks in Transitions, so type 7
  // now finds U instead of G and S.
  dictionary->TYPES_GetCodesByTypeList(1, TStringList{"5", "7"}, list, true);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Numerical data in percent (e.g. 50%)", "U"}));
  list.Clear();
  // The id "x" makes the call throw, but the line for type 4 has already been written and stays,
  // so a caller that catches the error holds a partly filled list.
  EXPECT_THROW(dictionary->TYPES_GetCodesByTypeList(0, TStringList{"4", "x", "7"}, list, true), EConvertError);
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"Numerical data"});

  // Every number type goes into all three lists, without a duplicate check.
  dictionary->TypeParams()->AddTypeParam(8, "Depth", 4);
  auto types = TG_Varnik::CreateRoot<TGClass_DictionaryCodeTypes>();
  // 4 is entered beforehand, so the 4 and 8 added by the call make "4,4,8" here, whereas the two
  // lists that start empty read "4,8".
  types->Types()->AddID(4);
  dictionary->TYPES_DefineNumberType(*types);
  EXPECT_EQ(types->Types()->GetSeparatedIDs(U','), "4,4,8");
  EXPECT_EQ(types->Transitions()->GetSeparatedIDs(U','), "4,8");
  EXPECT_EQ(types->Attributes()->GetSeparatedIDs(U','), "4,8");
}

TEST_F(DictionaryListsTest, ParameterNormsAndPercentagesOutsideTheDigits) {
  dictionary->Params()->AddParam("$TRNUMB1")->ParamDefs()->DefaultParamDef()->SetNorm("1/4");
  dictionary->Params()->AddParam("$TRNUMB2")->SetDefaultContent("abc");
  EXPECT_EQ(dictionary->PARAMS_GetNormExtension(1, 0), "1/4");
  // 0 and 10 lie outside the digits 1 to 9 and give an empty text, not an error.
  EXPECT_EQ(dictionary->PARAMS_GetNormExtension(0, 0), "");
  EXPECT_EQ(dictionary->PARAMS_GetNormExtension(10, 0), "");
  // The content "abc" of $TRNUMB2 is no number and counts as 0 without a conversion error. The
  // number 10 also gives 0, so the result does not tell whether a percentage exists.
  EXPECT_EQ(dictionary->PARAMS_GetProzent(2), 0);
  EXPECT_EQ(dictionary->PARAMS_GetProzent(10), 0);
  auto plain = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  plain->PARAMS_PrepareAllowedNumbers();
  EXPECT_EQ(plain->Dic_MinZahl(), 0);
  EXPECT_EQ(plain->Dic_MaxZahl(), 0);
}

TEST_F(DictionaryListsTest, DefaultLongsSortedRestrictedOrInTreeOrder) {
  Add("A", "Same", "x");
  Add("B", "Same", "y");
  Add("c", "Alpha");
  Refresh();
  TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
  root->AddChild(dicttn_class, "K", "K")->AddChild(dicttn_code, "c");
  root->AddChild(dicttn_code, "A");
  root->AddChild(dicttn_code, "none");

  TDictionaryQueryRestriction startsWithB;
  startsWithB.CodeStartsWith = "B";
  TDictionaryQueryRestriction categoryX;
  // Category "X" finds the "x" of A, so case does not count. c passes as well, because a code
  // without categories is not held back by this restriction.
  categoryX.InputCategory = "X";
  TDictionaryQueryRestriction classK;
  // Class names are separated by tabs. The tree has no class U, which is simply passed over; K
  // lets through c, the code beneath it.
  classK.ClassNodes = "U\tK";
  struct Case {
    TDictionaryBuildListOptions options;
    const TDictionaryQueryRestriction* restriction;
    std::vector<std::string> expected;
  };
  // Sorting is by text, and a text that is already listed gets its code appended: "Same" for A,
  // "Same [B]" for B. When the prefix leaves B alone, no mark is needed. The last case follows the
  // tree instead: c under K comes before A, B is missing as it has no node, and the prefix "B" has
  // no effect.
  const Case cases[] = {
      {{}, nullptr, {"Alpha=c", "Same=A", "Same [B]=B"}},
      {{dicblo_AddEmptyEntry}, nullptr, {"=-", "Alpha=c", "Same=A", "Same [B]=B"}},
      {{}, &startsWithB, {"Same=B"}},
      {{}, &categoryX, {"Alpha=c", "Same=A"}},
      {{}, &classK, {"Alpha=c"}},
      {{dicblo_OrderByTreeStructure, dicblo_AddEmptyEntry}, &startsWithB, {"=-", "Alpha=c", "Same=A"}},
  };
  for (const Case& c : cases) {
    // The old line and its null object must both be gone afterwards: GetDefaultLongs replaces the
    // two containers and does not append.
    TStringList list{"old"};
    std::vector<TG_Varnik*> objects{nullptr};
    dictionary->GetDefaultLongs(list, objects, c.options, c.restriction, gstr_automatic);
    EXPECT_EQ(LinesWithCodes(list, objects), c.expected);
  }
}

TEST_F(DictionaryListsTest, DefaultLongsInTheListLanguage) {
  TGClass_DictionaryCode* code = Add("S", "Sand");
  code->CodeDefs()->LanguageCodeDefNeeded(kEnglish)->SetLong("sand (en)");
  Refresh();
  struct Case {
    TDictionaryBuildListOptions options;
    TResourceLanguage language;
    const char* expected;
  };
  // The language argument counts only together with dicblo_DefineListLanguage: the third case asks
  // for English without that option and still gets the text of the default definition.
  for (const Case& c : {Case{{dicblo_DefineListLanguage}, gstr_english, "sand (en)"},
                        Case{{dicblo_DefineListLanguage}, gstr_german, "Sand"},
                        Case{{}, gstr_english, "Sand"}}) {
    TStringList list;
    std::vector<TG_Varnik*> objects;
    dictionary->GetDefaultLongs(list, objects, c.options, nullptr, c.language);
    EXPECT_EQ(list.Lines(), std::vector<std::string>{c.expected}) << c.language;
  }
}

TEST_F(DictionaryListsTest, CodeTableForLookupLinks) {
  Add("b", "Boulder");
  Add("a", "Anhydrite");
  Refresh();
  TVarnikMemTable table;
  const TDictionaryTableExport lookup(*dictionary);
  const IVarnikDictionaryTableExport& asLookup = lookup;
  asLookup.GetDictionaryAsTable(table, "ROCK");
  ASSERT_EQ(table.FieldCount(), 2);
  EXPECT_EQ(table.FieldDef(0).Name, "ROCK");
  EXPECT_EQ(table.FieldDef(1).Name, "DisplayName");
  EXPECT_EQ(table.FieldDef(1).Size, 255);
  ASSERT_EQ(table.RecordCount(), 2);
  table.First();
  EXPECT_EQ(table.FieldValue("ROCK").AsString(), "a");
  EXPECT_EQ(table.FieldValue("DisplayName").AsString(), "Anhydrite");
  table.Next();
  EXPECT_EQ(table.FieldValue("ROCK").AsString(), "b");
  // A second export replaces the structure and rows of the first.
  dictionary->GetDictionaryAsTable(table, "C1", "C2");
  // The caller names both fields this time. C2 sits at index 1, not behind the two older fields,
  // and the rows stay at 2 instead of growing to 4.
  EXPECT_EQ(table.FieldIndex("C2"), 1);
  EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(DictionaryListsTest, CopyResLanguageMovesStoredTextsIntoLocalizedOnes) {
  TGClass_DictionaryCode* both = Add("S", "Sand");
  TGClass_DictionaryCodeDef* english = both->CodeDefs()->LanguageCodeDefNeeded(kEnglish);
  english->SetLong("sand");
  TGClass_DictionaryCode* germanOnly = Add("T", "Ton");
  TGClass_DictionaryParam* param = dictionary->Params()->AddParam("$TRPLUS");
  param->SetDefaultContent("mit");
  param->ParamDefs()->LanguageParamDefNeeded(kEnglish)->SetContent("with");
  // The copy works inside existing definitions: the German text goes into the German slot of the
  // English definition's localized strings, beside its own "sand". T has no English definition and
  // gets none, hence its count of 1. Parameter contents are handled the same way.
  dictionary->CopyResLanguage(kGerman, kEnglish);
  EXPECT_EQ(english->LongLocalizeStrings()->GetString(gstr_german), "Sand");
  EXPECT_EQ(english->LongLocalizeStrings()->GetString(gstr_english), "sand");
  EXPECT_EQ(germanOnly->CodeDefs()->Count(), 1);
  EXPECT_EQ(param->ParamDefs()->FindParamDef(kEnglish)->ContentLocalizeStrings()->GetString(gstr_german), "mit");
}

// Codes and parameters keep one definition per language the same way; only a code's long text
// follows a language change into the new resource language.
TEST_F(DictionaryListsTest, DefinitionsPerLanguage) {
  TGClass_DictionaryCodeDefs* codeDefs = Add("S", "Sand")->CodeDefs();
  TGClass_DictionaryParamDefs* paramDefs = dictionary->Params()->AddParam("$TRPLUS")->ParamDefs();
  paramDefs->DefaultParamDef()->SetContent("mit");
  ASSERT_EQ(codeDefs->Count(), 1);
  ASSERT_EQ(paramDefs->Count(), 1);
  EXPECT_EQ(codeDefs->DefaultCodeDef(), codeDefs->FindCodeDef(kGerman));
  EXPECT_EQ(paramDefs->DefaultParamDef(), paramDefs->FindParamDef(kGerman));
  // The Needed calls return the definition that exists and add one only where it is missing; the
  // Find calls return null and add nothing.
  EXPECT_EQ(codeDefs->LanguageCodeDefNeeded(kGerman), codeDefs->DefaultCodeDef());
  EXPECT_EQ(paramDefs->LanguageParamDefNeeded(kGerman), paramDefs->DefaultParamDef());
  EXPECT_EQ(codeDefs->FindCodeDef(kEnglish), nullptr);
  EXPECT_EQ(paramDefs->FindParamDef(kEnglish), nullptr);

  codeDefs->CopyCodeDef(kGerman, kEnglish);
  paramDefs->CopyParamDef(kGerman, kEnglish);
  codeDefs->CopyCodeDef(99, 98);  // no definition to copy: nothing added
  paramDefs->CopyParamDef(99, 98);
  ASSERT_EQ(codeDefs->Count(), 2);
  ASSERT_EQ(paramDefs->Count(), 2);
  EXPECT_EQ(codeDefs->FindCodeDef(kEnglish)->Long(), "Sand");
  EXPECT_EQ(paramDefs->FindParamDef(kEnglish)->Content(), "mit");

  // Once the German definition is removed, the English copy is the only one left and takes over
  // German. It is relabelled, not duplicated, so the count stays 1.
  codeDefs->RemoveCodeDef(kGerman);
  paramDefs->RemoveParamDef(kGerman);
  codeDefs->ChangeCodeDefLanguage(kEnglish, kGerman);
  paramDefs->ChangeParamDefLanguage(kEnglish, kGerman);
  ASSERT_EQ(codeDefs->Count(), 1);
  ASSERT_EQ(paramDefs->Count(), 1);
  EXPECT_EQ(codeDefs->FindCodeDef(kEnglish), nullptr);
  EXPECT_EQ(paramDefs->FindParamDef(kEnglish), nullptr);
  // The copy stored its text under German; moved from English to German, the code's text
  // goes from the English entry (empty) to the German one, the parameter's stays put.
  EXPECT_EQ(codeDefs->DefaultCodeDef()->LongLocalizeStrings()->GetString(gstr_german), "");
  EXPECT_EQ(paramDefs->DefaultParamDef()->ContentLocalizeStrings()->GetString(gstr_german), "mit");
}

class DictionarySelectionTreeTest : public DictionaryListsTest {
 protected:
  // Root "Stratigraphy"
  //   K1 (class)            a [x]   b [y]
  //   K2 (class)            c [y]
  //   K3 (class, cats z)    d [x]
  //   e (code, no categories)
  DictionarySelectionTreeTest() {
    Add("a", "Alpha");
    Add("b", "Beta");
    Add("c", "Gamma");
    Add("dd", "Delta");
    Add("e", "Epsilon");
    Refresh();
    TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
    root->SetNodeName("Stratigraphy");
    TGClass_DictionaryTreeNode* k1 = root->AddChild(dicttn_class, "K1", "k1");
    // Categories are put on the tree nodes, while the codes themselves were added without any, so
    // the restricted tree below depends on the node categories.
    k1->AddChild(dicttn_code, "a")->SetNodeCategories("x");
    k1->AddChild(dicttn_code, "b")->SetNodeCategories("y");
    root->AddChild(dicttn_class, "K2", "k2")->AddChild(dicttn_code, "c")->SetNodeCategories("y");
    TGClass_DictionaryTreeNode* k3 = root->AddChild(dicttn_class, "K3", "k3");
    k3->SetNodeCategories("z");
    k3->AddChild(dicttn_code, "dd")->SetNodeCategories("x");
    root->AddChild(dicttn_code, "e");
    tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  }

  // Each selection node as indentation, caption and "*" when it carries no data.
  std::vector<std::string> Shown() const {
    std::vector<std::string> lines;
    // GetNext walks in display order, children before the next sibling, and ends with null. The
    // root has level 0, so K1 is indented by two blanks and a by four.
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNext()) {
      lines.push_back(std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text() +
                      (node->Data() == nullptr ? "*" : ""));
    }
    return lines;
  }

  // Its nodes point into the dictionary's tree through Data(). As a member of the derived class it
  // is destroyed before the dictionary, so these pointers do not outlive their targets.
  std::unique_ptr<TGClass_VarnikTree> tree;
};

TEST_F(DictionarySelectionTreeTest, WholeTreeWithCodesAndTexts) {
  dictionary->TREE_GenTree(*tree, nullptr, gstr_automatic);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Stratigraphy", "  K1", "    a\tAlpha", "    b\tBeta", "  K2",
                                               "    c\tGamma", "  K3", "    dd\tDelta", "  e\tEpsilon"}));
  EXPECT_EQ(dictionary->MaxCodeLen(), 2);
  EXPECT_EQ(tree->RootNode()->Data(), dictionary->DictionaryTree()->RootNode());
}

TEST_F(DictionarySelectionTreeTest, RestrictionsLeaveOutCodesAndEmptyClasses) {
  TDictionaryQueryRestriction category;
  // e has no categories and passes. K3 carries category z, not x, so it stays just as the way to
  // dd and has no data, shown by "*". K1 has no categories and keeps its data.
  category.InputCategory = "x";
  dictionary->TREE_GenTree(*tree, &category, gstr_automatic);
  // b and c name only another category; K2 is left empty and removed; K3 leads to dd only.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Stratigraphy", "  K1", "    a\tAlpha", "  K3*", "    dd\tDelta",
                                               "  e\tEpsilon"}));

  tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TDictionaryQueryRestriction prefix;
  // Only dd begins with "d", so K1 and K2 lose their codes and vanish. K3 keeps its data here, as
  // no category is asked for.
  prefix.CodeStartsWith = "d";
  dictionary->TREE_GenTree(*tree, &prefix, gstr_automatic);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Stratigraphy", "  K3", "    dd\tDelta"}));
}

TEST_F(DictionarySelectionTreeTest, ValidKeysTreeAndClearedNodeData) {
  // The known keys become nodes directly under the root in place of the class structure. Of the
  // two unknown keys only the last, q2, is named in the message.
  const std::string message = dictionary->TREE_BuildValidKeysTree(TStringList{"a", "q1", "e", "q2"});
  EXPECT_EQ(message, "The key q2 was determined from the underlying shape, but is not part of the dictionary.");
  const TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
  EXPECT_EQ(root->NodeData(), "%ValidKeys");
  EXPECT_EQ(root->NodeName(), "Stratigraphy");
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->Child(1)->NodeName(), "e");
  EXPECT_EQ(dictionary->TREE_BuildValidKeysTree(TStringList{"a"}), "");

  root->Child(0)->SetNodeData("leaf");
  dictionary->TREE_ClearNodeData();
  EXPECT_EQ(root->NodeData(), "");
  EXPECT_EQ(root->Child(0)->NodeData(), "");
}

TEST_F(DictionaryListsTest, JsonExportOfASmallDictionary) {
  // The fixture's messages set English as the current language.
  dictionary->Description()->SetDescriptor("STRAT");
  TGClass_DictionaryCode* code = Add("S", "Sand");
  // The default definition is German, yet the export writes this English text as Long next to the
  // German CodeStandard: the current language decides which localized text appears.
  code->CodeDefs()->DefaultCodeDef()->LongLocalizeStrings()->SetString(gstr_english, "Sand (current language)");
  dictionary->Params()->AddParam("$TRPLUS")->SetDefaultContent("mit");
  dictionary->TypeParams()->AddTypeParam(3, "Rock", 0);
  dictionary->DictionaryTree()->RootNode()->AddChild(dicttn_code, "S");
  Refresh();

  const nlohmann::json json = nlohmann::json::parse(dictionary->SaveToJSONExportString());
  // On a const json, operator[] must not be called with an absent key, so the outer key is
  // asserted first.
  ASSERT_TRUE(json.contains("TGClass_Dictionary")) << json.dump();
  const nlohmann::json& root = json["TGClass_Dictionary"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : root.items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"Codes", "Description", "DictionaryTree", "Params", "TypeParams"}));
  EXPECT_EQ(root["Description"]["Descriptor"], "STRAT");
  EXPECT_EQ(root["Description"]["DisplayName"], "Stratigraphy");

  const nlohmann::json& exported = root["Codes"].at(0);
  EXPECT_EQ(exported["Code"], "S");
  for (const char* name : {"CodeBaseOptions", "CodeDefs", "TranslateNumberType", "CodeTypes"}) {
    EXPECT_TRUE(exported.contains(name)) << name;
  }
  EXPECT_FALSE(exported.contains("CodeDB"));
  const nlohmann::json& definition = exported["CodeDefs"].at(0);
  EXPECT_EQ(definition["CodeStandard"], kGerman);
  EXPECT_EQ(definition["Long"], "Sand (current language)");
  EXPECT_TRUE(definition.contains("Long_LocalizeStrings"));
  EXPECT_EQ(root["Params"].at(0)["ParamDefs"].at(0)["Content"], "mit");
  EXPECT_EQ(root["TypeParams"].at(0)["TypeName"], "Rock");
  EXPECT_EQ(root["DictionaryTree"]["RootNode"]["ChildNodes"].at(0)["NodeName"], "S");
}

}  // namespace
}  // namespace varnik
