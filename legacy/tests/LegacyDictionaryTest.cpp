// Older dictionaries and dictionary registrations: their layouts by minor version, the Cyrillic
// language, the lookups the conversion uses, damaged files, and the loaders' road from the file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/dictionaries/LegacyDictionaries.h"
#include "legacy/tests/support/LegacyDictionaryStreams.h"

namespace varnik {
namespace {

// Codes S and T, an English table, signs with type lists, parameters with a type, and a tree of
// a root, a class with the codes T (sort 3) and S (sort 9), and a second class.
TLegacyDicContent SampleDictionary() {
  TLegacyDicContent d;
  // The positions in this list matter: S is 0 and T is 1, and the long texts, the language table
  // and the tree refer to them. Reordering the codes means changing those numbers too.
  d.Codes = {{"S", "S_DB", 4, 1}, {"T", "T_DB", 0, 0}};
  // Stored in the opposite order to the codes, so pairing them by equal index would fail. S
  // carries 1 and "Sand" is entry 1, which in turn carries 0, the position of S; T and "Ton" refer
  // to each other the same way.
  d.Longs = std::vector<TLegacyDicTextContent>{{"Ton", 1}, {"Sand", 0}};
  // The key 2 is the English language. T has an empty text there and no English sign, so its
  // converted code is expected to have no English definition at all.
  d.Languages[2] = {{"sand", 0}, {"", 1}};
  // Several values are picked to be recognised later: 0x11 as the code group options, 12 as the
  // first sign, and 0x123456, 40 and "x*2" as line colour, relative width and formula, which are
  // read from minor version 2 on.
  TLegacyDicSignContent german{1, 20 | (1 << 8), 0x04000201, 0x11, "Sa", 12, -1, 0xFF, 0xFF00, 0x123456, 40, "x*2"};
  // A copy, so the English sign differs from the German one in language and short text alone.
  TLegacyDicSignContent english = german;
  english.Language = 2;
  english.Short = "sa";
  // S has four type lists, of which three are kept. T ends in the code 0 in place of lists, which
  // the reader takes as having none.
  d.SignTable = {{"S", {german, english}, {{"1", "2"}, {"3"}, {"4"}, {"99"}}},
                 {"T", {{1, 7, 0, 0, "T", 0, 0, 0, 0xFFFFFF, 0, 100, ""}}, {}, 0}};
  d.Params = {{"ZUSATZ", 0, "Zusatz", std::nullopt},
              {"ZUSATZ", 2, "Addition", std::nullopt},
              {"$TYP1", 0, "Hauptart", std::nullopt}};
  // The names are in lower case while the plain parameters use capitals, so the lookups have to
  // ignore case. "$typ1" brings its own sign object, spelled "$TYP1" with the type 7; the
  // differing spelling lets a test tell a stored object from a newly made one.
  d.NormParams = {{"zusatz", 0, "Zus.", std::nullopt}, {"$typ1", 1, "6", TLegacyDicSignsContent{"$TYP1", {}, {{"7"}}}}};
  // An entry starts with its ID, its parent's ID and its sort number; the fifth value is an index.
  // Entries 3 and 4 are children of 2 and point to codes 0 (S) and 1 (T). Entry 5 has index 7
  // although there is one tree class, and it is still expected as a node under the root.
  d.Tree = {{1, 0, 0, 1, 0, 0}, {2, 1, 1, 1, 0, 0}, {3, 2, 9, 2, 0, 0}, {4, 2, 3, 2, 1, 0}, {5, 1, 2, 1, 7, 0}};
  d.TreeClasses = {{"Soils", 3, "SOILS"}};
  return d;
}

class LegacyDictionaryTest : public TTempFolderTest {
 protected:
  LegacyDictionaryTest() : TTempFolderTest("lgdics") {
    // The registration classes and the older stream classes have to be known before a read, as the
    // reader finds the class of an object by its code.
    RegisterCoreClassesOnce(&ProvideDictionaryRegistrationClasses);
    RegisterLegacyStreamClasses();
  }

  // The object read from the bytes as a loader reads it (string mode 0).
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes) {
    return FLegacy.Read<T>(bytes);
  }
  TLegacyTestReader FLegacy;

  // The error lines of reading the bytes; empty when they read.
  static std::string ReadFailure(const std::string& bytes) {
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(stream);
    reader.StreamStringMode = 0;
    try {
      reader.Get();
    } catch (const EVarnikError& error) {
      // A read that fails halfway has to leave the string mode as it was set above, or the next
      // object read with this reader would have its strings misread.
      EXPECT_EQ(reader.StreamStringMode, 0);
      std::string lines;
      for (int i = 0; i < error.Errors().Count(); ++i) lines += error.Errors()[i] + "\n";
      // An empty result means success to the callers, so an error without lines gets a substitute
      // text.
      return lines.empty() ? std::string("(no lines)") : lines;
    } catch (const std::exception& error) {
      // Errors of other kinds count as a failed read too and are returned by their message.
      return error.what();
    }
    return {};
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(LegacyDictionaryTest, MinorVersionsGateTheirFields) {
  const struct {
    std::uint8_t Minor;
    bool HasSignDIN;  // a parameter's own sign object was stored
    std::uint32_t LineC;
    std::uint8_t RelWide;
    const char* Formula;
    int Types;
    int TreeEntries;
  } cases[] = {{0, false, 0, 100, "", 0, 0}, {1, true, 0, 100, "", 2, 0}, {2, true, 0x123456, 40, "x*2", 2, 5}};
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.Minor));
    TLegacyDicContent content = SampleDictionary();
    // The content stays complete and the version alone changes, so differences between the rows
    // come from the layout.
    content.Minor = row.Minor;
    const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(content));
    ASSERT_NE(dic, nullptr);
    const TWBO_CodeDIN* s = dic->FindCodeDIN("S");
    ASSERT_NE(s, nullptr);
    const TWBO_SignDef* german = s->ReturnSignDef(1);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->TheSignDef.LineC, row.LineC);
    EXPECT_EQ(german->TheSignDef.RelWide, row.RelWide);
    EXPECT_EQ(german->TheSignDef.RelFormel, row.Formula);
    EXPECT_EQ(german->TheSignDef.Quanti, 0);
    EXPECT_EQ(s->S3Types.Count(), row.Types);
    // Before minor 1 a parameter gets a fresh sign object named as itself.
    const TWBO_DicPar* norm = dic->FindSysVar(DinVarTab, "$TYP1", 1);
    ASSERT_NE(norm, nullptr);
    ASSERT_NE(norm->ParamDIN, nullptr);
    EXPECT_EQ(norm->ParamDIN->SignCode, row.HasSignDIN ? "$TYP1" : "$typ1");
    EXPECT_EQ(norm->ParamDIN->S3Types.Count(), row.HasSignDIN ? 1 : 0);
    // The tree and its class table exist in every row; without stored entries they are empty and
    // not null.
    ASSERT_NE(dic->Dic_Tree, nullptr);
    ASSERT_NE(dic->Dic_Tree->TreeEntries, nullptr);
    EXPECT_EQ(dic->Dic_Tree->TreeEntries->Count(), row.TreeEntries);
    ASSERT_NE(dic->Dic_TCE, nullptr);
    EXPECT_EQ(dic->Dic_TCE->TreeClassEntries->Count(), row.TreeEntries > 0 ? 1 : 0);
  }
}

TEST_F(LegacyDictionaryTest, TypeListsEndAtCodeZeroAndKeepThree) {
  const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(SampleDictionary()));
  const TWBO_CodeDIN* s = dic->FindCodeDIN("S");
  // The four stored lists go to types, transitions and attributes in this order, and the fourth is
  // read but not kept.
  EXPECT_EQ(s->S3Types.Lines(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(s->S3Transitions.Lines(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(s->S3Attributes.Lines(), (std::vector<std::string>{"4"}));  // "99" is dropped
  EXPECT_TRUE(dic->FindCodeDIN("T")->S3Types.Empty());

  TLegacyDicContent content = SampleDictionary();
  // No class is registered for the code 51. The error has to name that code and also report the
  // block in which it occurred.
  content.SignTable[1].ListsCode = 51;
  const std::string lines = ReadFailure(LegacyDictionaryFile(content));
  EXPECT_NE(lines.find(GetResourceTextFmt(kMsgClassNotFound, {"51"})), std::string::npos) << lines;
  EXPECT_NE(lines.find(GetResourceText(kMsgBadBlock)), std::string::npos) << lines;
}

TEST_F(LegacyDictionaryTest, LanguageTwentyTwoIsCyrillic) {
  const std::string cyrillic = "Глина";
  // Each row mixes both scripts in one file: first a Cyrillic dictionary with a Western table,
  // then the reverse. One code page for the whole file would therefore spoil a text in either row.
  const struct {
    std::int16_t DefaultLanguage;
    int TableLanguage;
  } cases[] = {{22, 1}, {1, 22}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.DefaultLanguage);
    TLegacyDicContent content = SampleDictionary();
    content.Language = row.DefaultLanguage;
    const bool defaultCyrillic = row.DefaultLanguage == 22;
    const std::string name = defaultCyrillic ? cyrillic : "Öl";
    content.DisplayName = name;
    content.Codes[0].Db = name;
    (*content.Longs)[0].Txt = name;
    content.Params[0].Text = defaultCyrillic ? "Добавка" : "Zusätze";
    content.Params[0].Language = static_cast<std::uint8_t>(row.DefaultLanguage);
    content.Languages.clear();
    content.Languages[row.TableLanguage] = {{defaultCyrillic ? "Müll" : cyrillic, 0}};
    // The sign's own language decides here, so its short text has to come back as Cyrillic even in
    // the row whose dictionary language is 1.
    content.SignTable[0].Signs[0].Short = cyrillic;
    content.SignTable[0].Signs[0].Language = 22;
    const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(content));
    ASSERT_NE(dic, nullptr);
    const TLegacyDictionary& plain = dic->LegacyDictionary();
    EXPECT_EQ(plain.DisplayName, name);
    EXPECT_EQ(plain.CodeTab[0].Code_Db, name);
    EXPECT_EQ((*plain.LongTab)[0].Code_Txt, name);
    EXPECT_EQ(plain.Dic_Params[0].ParamTxt, content.Params[0].Text);
    // Language tables are stored from index 0 while languages count from 1, so language 22 is
    // found at index 21.
    const auto& table = plain.LngTabs[static_cast<std::size_t>(row.TableLanguage - 1)];
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ((*table)[0].Code_Txt, content.Languages[row.TableLanguage][0].Txt);
    EXPECT_EQ(plain.Dic_DinTab[0].SignDefs[0].DinKurz, cyrillic);
  }
}

TEST_F(LegacyDictionaryTest, ParameterLookups) {
  TLegacyDicContent content = SampleDictionary();
  // The default language is 2, and a lookup with language 0 means this default. The entries below
  // are arranged to show when it wins over an entry stored with language 0.
  content.Language = 2;
  content.Params = {{"NUR", 0, "any language", std::nullopt},
                 {"both", 0, "any", std::nullopt},
                 {"BOTH", 2, "default", std::nullopt},
                 {"$typ12", 0, "twelve", std::nullopt},
                 {"$TYPx", 0, "letter", std::nullopt},
                 {"TYP5", 0, "no dollar", std::nullopt}};
  content.NormParams = {{"$TYP12", 2, "3", std::nullopt}, {"$TYPx", 2, "none", std::nullopt}};
  const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(content));
  // "nur" has no entry in language 2, so the one with language 0 is returned. "Both" has the two,
  // and the default language wins. Asked for language 1, "both" gives an empty text: an explicit
  // language does not fall back to either entry.
  const struct {
    const char* Name;
    std::uint8_t Language;
    const char* Text;
  } finds[] = {{"nur", 0, "any language"}, {"Both", 0, "default"}, {"both", 2, "default"},
               {"both", 1, ""},             {"missing", 0, ""}};
  for (const auto& row : finds) EXPECT_EQ(dic->FindSysVarText(DicVarTab, row.Name, row.Language), row.Text) << row.Name;
  // The plain and the norm parameters are separate tables; "nur" is in the plain one, so a search
  // in the norm table finds nothing.
  EXPECT_EQ(dic->FindSysVar(DinVarTab, "nur", 0), nullptr);

  // A type parameter starts with "$TYP" in any case. What follows has to be a number to count:
  // "$TYPx" is a type with number 0, while "TYP5" and "$TY" are no types.
  const struct {
    const char* Name;
    bool IsType;
    std::int32_t Number;
  } types[] = {{"$typ12", true, 12}, {"$TYPx", true, 0}, {"TYP5", false, 0}, {"$TY", false, 0}};
  for (const auto& row : types) {
    TWBO_DicPar param;
    param.ParamName = row.Name;
    EXPECT_EQ(param.IsTYP(), row.IsType) << row.Name;
    EXPECT_EQ(param.GetTypeNumber(), row.Number) << row.Name;
  }
  // The number leads to the norm parameter "$TYP12", whose text "3" is the result. A text that is
  // no integer, like "none", gives 0.
  EXPECT_EQ(dic->GetNormTypeOfType("12"), 3);
  EXPECT_EQ(dic->GetNormTypeOfType("x"), 0);  // no integer
  EXPECT_EQ(dic->GetNormTypeOfType(""), 0);
  // The plain parameters carry what the lookups derive.
  const TLegacyDictionaryParam& twelve = dic->LegacyDictionary().Dic_Params[3];
  EXPECT_TRUE(twelve.IsType);
  EXPECT_EQ(twelve.TypeNumber, 12);
  EXPECT_EQ(twelve.NormType, 3);
}

TEST_F(LegacyDictionaryTest, SignSearches) {
  TLegacyDicContent content = SampleDictionary();
  content.SignTable = {{"G", {}, {}, 0}, {"G2", {}, {}, 0}, {"S", {}, {}, 0}};
  const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(content));
  // The number is first tried as a suffix of the code: "G" with 2 finds "G2" at 1. There is no
  // "S2", so "S" with 2 falls back to "S" at 2. A code that is not found leaves the place where it
  // would be inserted: "H" belongs before "S", at 2.
  const struct {
    const char* Code;
    std::int32_t IntZahl;
    bool Found;
    std::int32_t Index;
  } cases[] = {{"G", 2, true, 1}, {"G", 0, true, 0}, {"S", 2, true, 2}, {"", 0, false, 0}, {"H", 0, false, 2}};
  for (const auto& row : cases) {
    std::int32_t index = 0;
    EXPECT_EQ(dic->Dic_DinTab->SearchCode(row.Code, index, row.IntZahl), row.Found) << row.Code << row.IntZahl;
    // For an empty code the search leaves no defined index, so only its result is compared.
    if (row.Code[0] != '\0') {
      EXPECT_EQ(index, row.Index) << row.Code << row.IntZahl;
    }
  }
  EXPECT_EQ(dic->CODE_GetSignDefs(""), nullptr);
  EXPECT_EQ(dic->CODE_GetSignDefs("H"), nullptr);
  ASSERT_NE(dic->CODE_GetSignDefs("G2"), nullptr);
  EXPECT_EQ(dic->CODE_GetSignDefs("G2")->SignCode, "G2");

  TWBO_SignDef def;
  // This background colour and a relative width of 100 both count as unset, so a sign with nothing
  // else is empty. A width of 50 is a real setting and ends that.
  def.TheSignDef.BackC = 0xFFFFFF;
  def.TheSignDef.LineC = 5;  // not looked at
  EXPECT_TRUE(def.IsEmpty());
  def.TheSignDef.RelWide = 100;
  EXPECT_TRUE(def.IsEmpty());
  def.TheSignDef.RelWide = 50;
  EXPECT_FALSE(def.IsEmpty());
}

TEST_F(LegacyDictionaryTest, TreeLookups) {
  TLegacyDicContent content = SampleDictionary();
  content.Tree.push_back({6, 2, 3, 2, 0, 0});  // the SortID of entry 4 again
  const auto dic = Read<TWBO_DIC>(LegacyDictionaryFile(content));
  ASSERT_NE(dic->Dic_Tree->GetByEntryID(5), nullptr);
  EXPECT_EQ(dic->Dic_Tree->GetByEntryID(5)->EntryIdx, 7);
  // 7 is the index inside entry 5 and no entry ID, so the search must not confuse the two.
  EXPECT_EQ(dic->Dic_Tree->GetByEntryID(7), nullptr);
  TWBO_SortIDTreeEntries children;
  // Entry 2 has the children 3, 4 and 6 with the sort numbers 9, 3 and 3. The list holds one entry
  // per sort number and keeps the first, so 6 is dropped and 4 comes before 3.
  dic->Dic_Tree->GetSortedChildEntries(2, children);
  std::vector<std::uint32_t> ids;
  for (const TWBO_TreeEntry* entry : children.Entries()) ids.push_back(entry->EntryID);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{4, 3}));  // by SortID; 6 shares entry 4's
  // Empties the list before the tree is counted: its five sample entries and the added one have to
  // be there still, because the list merely refers to them.
  children.DeleteAll();
  EXPECT_EQ(dic->Dic_Tree->TreeEntries->Count(), 6);  // the view took nothing from the tree
}

TEST_F(LegacyDictionaryTest, DamagedDictionariesFail) {
  // Has to read without error when complete, which the other tests show with the same content;
  // otherwise the cuts below would prove nothing.
  const std::string whole = LegacyDictionaryFile(SampleDictionary());
  // Every cut of the file fails with the error lines, never more.
  for (std::size_t length = 0; length < whole.size(); ++length)
    ASSERT_FALSE(ReadFailure(whole.substr(0, length)).empty()) << length;

  // A field of another class than the Part's, and a count larger than the file.
  std::string wrongClass = whole;
  const std::size_t codeTab = whole.find(std::string("\xFA\x07", 2));  // 2042 of the code table
  ASSERT_NE(codeTab, std::string::npos);
  // The replacement has the same length, so everything behind it keeps its place and the wrong
  // class is the sole damage.
  wrongClass.replace(codeTab, 2, std::string("\x32\x00", 2));  // a plain collection instead
  EXPECT_NE(ReadFailure(wrongClass).find(GetResourceText(kMsgBadBlock)), std::string::npos);
  std::string hugeCount = whole;
  // The count follows the two bytes of the class code, lowest byte first, and becomes 2147483647.
  // The read has to end with an error instead of trying to hold that many entries.
  hugeCount.replace(codeTab + 2, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  EXPECT_NE(ReadFailure(hugeCount), "");
}

TEST_F(LegacyDictionaryTest, RegistrationFileIsConvertedByItsLoader) {
  // The second type is Cyrillic by its language 22 and carries the database fields; the first
  // leaves them empty and shows the plain case.
  const std::vector<TLegacyDicTypeContent> types = {
      {"SOIL", "Soil types", 1 << 4, 2, ";", false, "", "", "", ""},
      {"RUDIC", "Почвы", 0, 22, ",", true, "CODES", "CODE", "LONGTEXT", "NORM"}};
  const struct {
    std::uint8_t Minor;
    const char* Source;
    const char* Norm;
  } cases[] = {{0, "", ""}, {1, "CODES", ""}, {2, "CODES", "NORM"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.Minor));
    WriteBytes("DICREG.SYS", LegacyDicRegFile(row.Minor, types));
    // A new registration for each version, so a value left by the previous row cannot pass for one
    // read from this file.
    auto registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    registration->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
    ASSERT_EQ(registration->GetRegistrationItems()->Count(), 2);
    const TGClass_DictionaryRegistrationItem* soil = registration->GetRegistrationItemByDescriptor("SOIL");
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->DisplayNameCLDefault(), "Soil types");
    EXPECT_EQ(soil->DefaultStandard(), 2);
    EXPECT_EQ(soil->Delimiters(), ";");
    const TGClass_DictionaryRegistrationItem* russian = registration->GetRegistrationItemByDescriptor("RUDIC");
    ASSERT_NE(russian, nullptr);
    EXPECT_EQ(russian->DisplayNameCLDefault(), "Почвы");
    EXPECT_EQ(russian->IsDatabaseDictionary(), row.Minor >= 1);
    EXPECT_EQ(russian->DatabaseSource(), row.Source);
    EXPECT_EQ(russian->GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent), row.Norm);
  }
}

TEST_F(LegacyDictionaryTest, DictionaryFileIsConvertedByItsLoaderAndSavesUnchanged) {
  WriteBytes("DICREG.SYS", LegacyDicRegFile(2, {{"OLDSTRAT", "Old strata", 0, 1, ",", false, "", "", "", ""}}));
  WriteBytes("OLDSTRAT.VSD", LegacyDictionaryFile(SampleDictionary()));
  auto registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  // Has to be set before the dictionary is requested, as "OLDSTRAT.VSD" is found in this folder by
  // its descriptor.
  registration->SetSystemFolder(Folder().string() + "/");
  registration->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  TGClass_Dictionary* dictionary = registration->LoadStreamDictionary("OLDSTRAT");
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->Description()->DisplayName(), "Old strata");

  // The long texts by position, the English one by the code's position in the language table.
  const struct {
    const char* Code;
    const char* Db;
    const char* Long;
    bool English;
  } codes[] = {{"S", "S_DB", "Sand", true}, {"T", "T_DB", "Ton", false}};
  for (const auto& row : codes) {
    const TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(row.Code, false);
    ASSERT_NE(code, nullptr) << row.Code;
    EXPECT_EQ(code->CodeDB(), row.Db);
    EXPECT_EQ(code->DefaultLong(), row.Long);
    EXPECT_EQ(code->CodeDefs()->FindCodeDef(2) != nullptr, row.English) << row.Code;
  }
  const TGClass_DictionaryCode* s = dictionary->Codes()->SEARCH_SearchCode("S", false);
  ASSERT_NE(s->CodeDefs()->FindCodeDef(2), nullptr);
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(2)->LongStream(), "sand");
  // The norm text comes from the short text of the sign in the same language, the long text from
  // the language table, so one converted definition joins two older tables.
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(2)->Norm(), "sa");
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(1)->Norm(), "Sa");
  EXPECT_EQ(s->CodeDefs()->FindCodeDef(1)->Sign()->Sign1(), 12);
  EXPECT_EQ(s->CodeTypes()->Types()->Count(), 2);
  EXPECT_EQ(s->CodeGroupOptions(), 0x11u);
  EXPECT_EQ(dictionary->Params()->GetParamContent("ZUSATZ", 2), "Addition");
  // The norm entry is stored as "zusatz" with language 0 and is still found for language 1 and the
  // name in capitals.
  EXPECT_EQ(dictionary->Params()->GetParamNorm("ZUSATZ", 1), "Zus.");
  // The ID 1 is the number in "$TYP1". The converted parameter gathers its name from the plain
  // entry, the option 6 from the norm entry's text, and the type 7 from the sign object stored
  // with it.
  const TGClass_DictionaryTypeParam* type = dictionary->TypeParams()->FindParamByID(1);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->TypeName(), "Hauptart");
  EXPECT_EQ(type->TypeOption(), 6);
  EXPECT_TRUE(type->TypeTypes()->Types()->HasID(7));
  const TGClass_DictionaryTreeNode* root = dictionary->DictionaryTree()->RootNode();
  ASSERT_EQ(root->ChildCount(), 2);
  ASSERT_EQ(root->Child(0)->ChildCount(), 2);
  EXPECT_EQ(root->Child(0)->NodeName(), "Soils");
  // T comes first because its sort number 3 is below the 9 of S, although S has the lower entry
  // ID.
  EXPECT_EQ(root->Child(0)->Child(0)->NodeName(), "T");

  // Saved in the current form and read back, the dictionary writes the same bytes again.
  TVarnikStream saved;
  dictionary->SaveVarnikClassToStream(saved);
  // Saving leaves the position at the end, so the stream is set back to its start before it is
  // read.
  saved.SetPosition(0);
  auto reread = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  reread->LoadVarnikClassFromStream(saved);
  TVarnikStream again;
  reread->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), saved.Bytes());
  // Equal bytes alone would also result from two empty dictionaries; the count shows that the
  // codes came through.
  EXPECT_EQ(reread->Codes()->Count(), 2);
}

}  // namespace
}  // namespace varnik
