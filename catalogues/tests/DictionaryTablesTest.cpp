// Dictionaries and tables in both directions: the fill from rows with its duplicate rules, the
// database dictionary built from rows a table holds, the refresh from an imported code table and
// the dictionary written out as a table.
#include "catalogues/dictionaries/DictionaryTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryConditionText.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/app/TranslationTypes.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tests/support/TableTestClasses.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {
namespace {

constexpr std::int32_t kGerman = 1;
// Not 2 on purpose: the table built in the last test names its column "CODE_L3", after the number
// of the language and not after its position.
constexpr std::int32_t kFurther = 3;

void ProvideClasses() {
  ProvideTableTestClasses();
  ProvideDictionaryClasses();
}

struct TCode {
  std::string Code, Long, Norm;
  bool operator==(const TCode&) const = default;
};

// GoogleTest finds this by the argument's type and uses it in failure messages. It has to stay in
// the namespace of TCode to be found.
void PrintTo(const TCode& code, std::ostream* out) { *out << code.Code << "|" << code.Long << "|" << code.Norm; }

// Answers a fixed selection text for any condition list.
class TFixedSelectionText : public IDictionaryConditionText {
 public:
  // An empty optional stands for conditions that cannot be turned into a text, which is different
  // from a text that selects everything.
  explicit TFixedSelectionText(std::optional<std::string> text) : FText(std::move(text)) {}
  std::optional<std::string> WhereText(TGClass_Database&, const TG_Varnik&) override { return std::nullopt; }
  std::optional<std::string> SelectionText(const TG_Varnik&) override { return FText; }

 private:
  std::optional<std::string> FText;
};

class DictionaryTablesTest : public ::testing::Test {
 protected:
  // The English messages are loaded because several tests compare whole error texts, and the
  // translation types because some of those texts contain the name of a language.
  DictionaryTablesTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    LoadDataFileMessagesOnce(gstr_english);
    CreateVarnikTranslationTypes();
    Dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    Dictionary->Description()->SetDescriptor("GEST");
    Dictionary->Description()->SetDefaultStandard(kGerman);
  }
  // The body runs before the members are destroyed, so Dictionary outlives the translation types.
  // Only one test creates the system registration; freeing it must also work when there is none.
  ~DictionaryTablesTest() override {
    RegisterDictionaryConditionText(nullptr);
    FreeSystemDictionaryRegistration();
    FreeVarnikTranslationTypes();
  }

  // A table of text columns with the given names, one record per row.
  static std::unique_ptr<TGClass_Table> MakeTable(const std::vector<std::string>& columns,
                                                  const std::vector<std::vector<std::string>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const std::string& column : columns) table->GetFieldDefs()->AddField(column, "C", 80, 0);
    for (const auto& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      // Values go in by position. A row may be shorter than the column list, and the remaining
      // values are then left unset, as in the cases without a norm.
      for (std::size_t j = 0; j < row.size(); ++j) record->SetValue(static_cast<std::int32_t>(j), row[j]);
    }
    return table;
  }

  // Reads the codes in the dictionary's own order, with the texts of its default language, so a
  // comparison also checks the sorting.
  static std::vector<TCode> Codes(const TGClass_Dictionary& dictionary) {
    std::vector<TCode> codes;
    for (std::int32_t i = 0; i < dictionary.Codes()->CodeCount(); ++i) {
      const TGClass_DictionaryCode* code = dictionary.Codes()->CodeAt(i);
      codes.push_back({code->Code(), code->DefaultLong(), code->DefaultNormText()});
    }
    return codes;
  }

  static std::vector<std::string> RecordValues(const TGClass_Table& table, std::int32_t index, std::int32_t count) {
    std::vector<std::string> values;
    for (std::int32_t j = 0; j < count; ++j) values.push_back(table.GetRecord(index)->GetValue(j));
    return values;
  }

  std::unique_ptr<TGClass_Dictionary> Dictionary;
};

TEST_F(DictionaryTablesTest, FillFromTableSkipsEmptyRowsAndMakesLongTextsUnique) {
  struct TCase {
    const char* Name;
    std::vector<std::vector<std::string>> Rows;
    bool ReadNorm;
    std::vector<TCode> Expected;
  };
  // A skipped row does not reserve its long text: the row without a code has "Kies" too, yet "D"
  // gets plain "Kies" and not "Kies [D]". Only the right side is trimmed, so " A" keeps its blank
  // while "A  " becomes "A".
  const std::vector<TCase> cases{
      {"codes differing in case are two codes", {{"A", "Sand", "S"}, {"a", "Ton", "T"}}, true,
       {{"A", "Sand", "S"}, {"a", "Ton", "T"}}},
      {"right-trimmed, a repeated long text gets the code", {{"A  ", "Sand  ", "S "}, {"B", "Sand", ""}}, true,
       {{"A", "Sand", "S"}, {"B", "Sand [B]", ""}}},
      {"leading blanks stay", {{" A", " Sand"}}, false, {{" A", " Sand", ""}}},
      {"rows without code or long text are skipped", {{"", "Kies"}, {"C", "   "}, {"D", "Kies"}}, false,
       {{"D", "Kies", ""}}},
      {"norms only when asked for", {{"A", "Sand", "S"}}, false, {{"A", "Sand", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    auto table = MakeTable({"CODE", "LONG", "NORM"}, c.Rows);
    DICTIONARY_FillFromTable(*table, *dictionary, c.ReadNorm);
    EXPECT_EQ(Codes(*dictionary), c.Expected);
  }
}

TEST_F(DictionaryTablesTest, FillFromTableDuplicatesRaiseAndKeepTheCodesBefore) {
  struct TCase {
    const char* Name;
    std::vector<std::vector<std::string>> Rows;
    std::string Message;
    std::vector<TCode> Kept;
  };
  const std::string german = VarnikTranslationTypes()->GetTypeName(kGerman);
  ASSERT_FALSE(german.empty());
  // In the last case "X" brings "Sand", which "B" already has, so it is extended to "Sand [X]".
  // That is the text of "A", and a second attempt is not made: the fill raises. In the first case
  // "C" is never reached, because the error ends the fill at the row before it.
  const std::vector<TCase> cases{
      {"repeated code", {{"A", "Sand"}, {"B", "Ton"}, {"A", "Kies"}, {"C", "Lehm"}},
       "The dictionary contains the code 'A' twice.", {{"A", "Sand", ""}, {"B", "Ton", ""}}},
      {"repeated code after trimming", {{"A", "Sand"}, {"A ", "Kies"}}, "The dictionary contains the code 'A' twice.",
       {{"A", "Sand", ""}}},
      {"extended long text taken too", {{"A", "Sand [X]"}, {"B", "Sand"}, {"X", "Sand"}},
       "In this field the dictionary for the " + german + " language contains the double entry 'Sand [X]'.",
       {{"A", "Sand [X]", ""}, {"B", "Sand", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    // Needed for the message about a repeated long text, which names the default language.
    dictionary->Description()->SetDefaultStandard(kGerman);
    auto table = MakeTable({"CODE", "LONG"}, c.Rows);
    try {
      DICTIONARY_FillFromTable(*table, *dictionary, false);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
    // The fill is not undone after an error: the rows before the failing one stay, and the
    // repeated code does not overwrite the first one's text.
    EXPECT_EQ(Codes(*dictionary), c.Kept);
  }
}

TEST_F(DictionaryTablesTest, DatabaseDictionaryFromRowsTheTableHolds) {
  CreateSystemDictionaryRegistration();
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
  TGClass_DictionaryRegistrationItem* item = registration.AddRegistrationItem("DBGEST", "Gesteine", ";", 0x20, kGerman, {});
  item->SetIsDatabaseDictionary(true);
  // The item names the columns to read: KB for the code, KT for the long text and KN for the norm.
  // The tables below use these names in varying positions.
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "KB");
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "KT");
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, "KN");
  registration.AddRegistrationItem("FILEDIC", "Stream", ",", 0, kGerman, {});
  // Columns found by name, wherever they stand; values trimmed; codes sorted.
  auto table = MakeTable({"OTHER", "KT", "KN", "KB"},
                         {{"1", " Ton ", "T", " b"}, {"2", "Sand", "S", "a"}, {"3", "Kies", "", "X"}});

  // An unknown descriptor and an item that is not a database dictionary both give null without an
  // error.
  EXPECT_EQ(DICTIONARY_LoadDatabaseDictionary(*table, "NODIC"), nullptr);
  EXPECT_EQ(DICTIONARY_LoadDatabaseDictionary(*table, "FILEDIC"), nullptr);
  TGClass_Dictionary* loaded = DICTIONARY_LoadDatabaseDictionary(*table, "DBGEST");
  ASSERT_NE(loaded, nullptr);
  // Sorted without regard to case: a, b, X. In plain byte order "X" would stand before "a".
  EXPECT_EQ(Codes(*loaded), (std::vector<TCode>{{"a", "Sand", "S"}, {"b", "Ton", "T"}, {"X", "Kies", ""}}));
  EXPECT_EQ(loaded->Description()->Descriptor(), "DBGEST");
  EXPECT_EQ(loaded->Description()->Delimiters(), ";");
  EXPECT_EQ(registration.GetDictionaryByDescriptor("DBGEST"), loaded);
  // The dictionary is already loaded, so the empty table is not read and the same object comes
  // back with its codes. For this reason each later load is preceded by an unload.
  EXPECT_EQ(DICTIONARY_LoadDatabaseDictionary(*MakeTable({"KB", "KT"}, {}), "DBGEST"), loaded);
  registration.UnLoadDictionary("DBGEST");

  // Without the long-text column nothing is filled; without the norm column no norms are read.
  EXPECT_TRUE(Codes(*DICTIONARY_LoadDatabaseDictionary(*MakeTable({"KB"}, {{"a"}}), "DBGEST")).empty());
  registration.UnLoadDictionary("DBGEST");
  EXPECT_EQ(Codes(*DICTIONARY_LoadDatabaseDictionary(*MakeTable({"KB", "KT"}, {{"a", "Sand"}}), "DBGEST")),
            (std::vector<TCode>{{"a", "Sand", ""}}));
  registration.UnLoadDictionary("DBGEST");

  // The item's conditions select the rows, with field names in dollars; conditions that cannot
  // be built take no row rather than all of them.
  item->DRI_DBOption()->GetGQWhere()->Insert(std::make_unique<TG_PropertyString>());
  // The selection text is an expression that has to be evaluated for each record. The destructor
  // of the fixture does not take the evaluator out again, so the test does it at its end.
  RegisterFormelTreeEvaluator();
  RegisterDictionaryConditionText(std::make_unique<TFixedSelectionText>("$KN$ <> 'T'"));
  // Of the three rows only "a" with the norm S is selected: "b" has T, and "X" with its empty norm
  // does not meet the condition either.
  EXPECT_EQ(Codes(*DICTIONARY_LoadDatabaseDictionary(*table, "DBGEST")),
            (std::vector<TCode>{{"a", "Sand", "S"}}));
  registration.UnLoadDictionary("DBGEST");
  RegisterDictionaryConditionText(std::make_unique<TFixedSelectionText>(std::nullopt));
  EXPECT_TRUE(Codes(*DICTIONARY_LoadDatabaseDictionary(*table, "DBGEST")).empty());
  registration.UnLoadDictionary("DBGEST");

  // A repeated code raises, and nothing is registered.
  RegisterDictionaryConditionText(nullptr);
  // Without conditions all rows are read again, so both rows with the code "a" reach the fill.
  item->DRI_DBOption()->GetGQWhere()->FreeAll();
  EXPECT_THROW(DICTIONARY_LoadDatabaseDictionary(*MakeTable({"KB", "KT"}, {{"a", "Sand"}, {"a", "Ton"}}), "DBGEST"),
               EVarnikError);
  // The failed dictionary must not be registered with part of its codes, since the next load would
  // return it without reading the table.
  EXPECT_EQ(registration.GetDictionaryByDescriptor("DBGEST"), nullptr);
  UnregisterExpressionEvaluator();
}

TEST_F(DictionaryTablesTest, RefreshCodesMakesTheCodesThoseOfTheTable) {
  Dictionary->Codes()->CODE_Add("A", "Sand", "S");
  Dictionary->Codes()->CODE_Add("B", "Ton", "T");
  Dictionary->Codes()->CODE_Add("Z", "Alt", "");
  Dictionary->Codes()->PrepareRuntimes();
  // code, long, norm
  auto table = MakeTable({"CODE", "LONG", "NORM"},
                         {{"C", "Kies", ""}, {"A", "Feinsand", "fS"}, {"D", "Kies", "G"}, {"E", "Kies", ""}});
  // 0, 1 and 2 are the columns of code, long text and norm, and -1 means that there is no column
  // for the categories. 0x41 is given to codes that are new: "C" gets it, the existing "A" keeps
  // its 0.
  Dictionary_RefreshCodes(*table, *Dictionary, 0, 1, 2, -1, 0x41, "", false, nullptr);
  // B and Z are gone; a long text another code has takes the norm, else the code.
  EXPECT_EQ(Codes(*Dictionary), (std::vector<TCode>{{"A", "Feinsand", "fS"},
                                                    {"C", "Kies", ""},
                                                    {"D", "Kies [G]", "G"},
                                                    {"E", "Kies [E]", ""}}));
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode("C", false)->CodeBaseOptions(), 0x41u);
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode("A", false)->CodeBaseOptions(), 0u);
  // The search by long text must know the extended text. "C" came first and keeps plain "Kies";
  // "D" has the norm G and becomes "Kies [G]"; "E" has no norm and falls back to its code.
  EXPECT_EQ(Dictionary->SEARCH_CodeStringByDefaultLong("Kies [G]", false), "D");

  // Without a norm column the norms become empty; an unchanged long text stays as it is.
  Dictionary_RefreshCodes(*MakeTable({"CODE", "LONG"}, {{"A", "Feinsand"}}), *Dictionary, 0, 1, -1, -1, 0, "", false,
                          nullptr);
  // The table is the complete list, so C, D and E are removed along with the norm of "A".
  EXPECT_EQ(Codes(*Dictionary), (std::vector<TCode>{{"A", "Feinsand", ""}}));
}

TEST_F(DictionaryTablesTest, RefreshCodesErrorsAndTheSEP3Rows) {
  Dictionary->Codes()->CODE_Add("1.2", "Alt", "");
  Dictionary->Codes()->CODE_Add("K", "Kies", "");
  Dictionary->Codes()->PrepareRuntimes();
  // value 4 decides for a SEP 3 dictionary
  auto sep3 = MakeTable({"CODE", "LONG", "NORM", "CAT", "SEP"},
                        {{"1.2", "Alt", "", "", "x"}, {"K", "Kies", "", "", "x"}, {"K", "Kies", "", "", "x"},
                         {"", "Leer", "", "", "x"}, {"M", "Mergel", "", "", ""}});
  // Read as an ordinary dictionary, the table is refused: it holds "K" twice and a row without a
  // code.
  EXPECT_THROW(Dictionary_RefreshCodes(*sep3, *Dictionary, 0, 1, 2, -1, 0, "", false, nullptr), EVarnikError);

  Dictionary->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
  Dictionary_RefreshCodes(*sep3, *Dictionary, 0, 1, 2, -1, 0, "", true, nullptr);
  // For a SEP 3 dictionary the second "K" and the row without a code are passed over, and "M" is
  // left out because its value 4 is empty. "1.2" is removed although its row has that value.
  EXPECT_EQ(Codes(*Dictionary), (std::vector<TCode>{{"K", "Kies", ""}}));

  try {
    Dictionary_RefreshCodes(*MakeTable({"CODE", "LONG"}, {{"N", "Neu"}, {"K", ""}}), *Dictionary, 0, 1, -1, -1, 0, "",
                            false, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    // The placeholder of the message is filled with the descriptor of the dictionary, GEST.
    EXPECT_STREQ(error.what(), "The dictionary contains no text in the chosen language GEST.");
  }
  // The code added before the failing row stays.
  EXPECT_NE(Dictionary->Codes()->SEARCH_SearchCode("N", false), nullptr);
}

TEST_F(DictionaryTablesTest, RefreshCodesNormsAndCategories) {
  Dictionary->Codes()->CODE_Add("A", "Sand", "")->SetCodeCategories("BW");
  Dictionary->Codes()->PrepareRuntimes();
  auto table = MakeTable({"CODE", "LONG", "NORM", "CAT"}, {{"A", "Sand", "", "GW, BW"}, {"B", "Ton", "T", "GW,,NI"}});
  TStringList errors;
  // The known keys are given with blanks and an empty entry, and both are tolerated: BW and BY
  // remain. An unknown key is reported in errors, but the code still gets it.
  Dictionary_RefreshCodes(*table, *Dictionary, 0, 1, 2, 3, 0, " BW , BY,", false, &errors);
  // The entries are trimmed and empty ones dropped: "GW, BW" becomes "BW,GW", and "GW,,NI" becomes
  // "GW,NI".
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode("A", false)->CodeCategories(), "BW,GW");
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode("B", false)->CodeCategories(), "GW,NI");
  // The message has no text yet: each unknown key once, as the key alone.
  EXPECT_EQ(errors, (TStringList{"GW", "NI"}));

  // The norm-appending dictionaries, whatever the case of the descriptor.
  Dictionary->Description()->SetDescriptor("bl30192");
  Dictionary_RefreshCodes(*table, *Dictionary, 0, 1, 2, -1, 0, "", false, nullptr);
  // For this descriptor the norm is appended in round brackets even though the long text is
  // unique: "Ton" with T gives "Ton (T)". "A" has no norm and keeps its text.
  EXPECT_EQ(Codes(*Dictionary), (std::vector<TCode>{{"A", "Sand", ""}, {"B", "Ton (T)", "T"}}));
}

TEST_F(DictionaryTablesTest, BuildTableFieldsAndRecords) {
  TGClass_DictionaryCode* code = Dictionary->Codes()->CODE_Add("G", "Kies", "");
  code->SetCodeDB("9");
  code->SetCodeCategories("BW,GW");
  code->CodeDefs()->LanguageCodeDefNeeded(kFurther)->SetLong("Gravel");
  // Links the code to type 7, which gets its name "Probe" only further down. The table shows the
  // name in the first type column, not the number.
  code->CodeTypes()->Types()->AddID(7);
  Dictionary->Codes()->CODE_Add("S", "Sand", "");  // no definition in the further language
  Dictionary->Codes()->PrepareRuntimes();
  TGClass_DictionaryParam* param = Dictionary->Params()->AddParam("P1");
  param->SetDefaultContent("ab ");
  param->ParamDefs()->LanguageParamDefNeeded(kFurther)->SetContent("cd ");
  Dictionary->Params()->AddParam("$trnumb2")->SetDefaultContent("20 ");
  Dictionary->TypeParams()->AddTypeParam(7, "Probe", 2);
  const std::string german = VarnikTranslationTypes()->GetTypeName(kGerman);

  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  Dictionary_BuildTable(*table, *Dictionary, false);
  const TGClass_FieldDefs& fields = *table->GetFieldDefs();
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < fields.Count(); ++i) names.push_back(fields.FieldDef(i)->Field_Name());
  EXPECT_EQ(names, (std::vector<std::string>{"CODE_INP", "CODE_DB", "CODE_OPT", "CODE_L1", "CODE_L3", "CODE_TYP1",
                                             "CODE_TYP2", "CODE_TYP3"}));
  EXPECT_TRUE(fields.FieldDef(0)->IsRequired());
  EXPECT_EQ(fields.FieldDef(0)->Field_Fmt(), "30");
  EXPECT_EQ(fields.FieldDef(0)->Field_Len(), 80);
  EXPECT_EQ(fields.FieldDef(1)->Field_Long(), "DB-code");
  EXPECT_EQ(fields.FieldDef(2)->Field_Long(), "Options");
  EXPECT_TRUE(fields.FieldDef(2)->MesParamNegativeAllowed());
  EXPECT_EQ(fields.FieldDef(3)->Field_Long(), german);
  EXPECT_TRUE(fields.FieldDef(3)->IsRequired());
  EXPECT_EQ(fields.FieldDef(3)->Field_Len(), 254);
  EXPECT_EQ(fields.FieldDef(4)->Field_Dic(), "@BTN3DOTS");
  EXPECT_FALSE(fields.FieldDef(4)->IsRequired());
  EXPECT_EQ(fields.FieldDef(5)->Field_Long(), "CODE_TYP1");

  // One record for each entry: two codes, two parameters and one type parameter, in this order.
  ASSERT_EQ(table->GetRecordCount(), 5);
  // Taken from the code itself, since the test does not fix which option bits its settings switch
  // on. "S" without settings has 0.
  const std::string options = std::to_string(static_cast<std::int32_t>(code->GetObjectCodeOpt()));
  EXPECT_EQ(RecordValues(*table, 0, 8), (std::vector<std::string>{"G", "9", options, "Kies", "Gravel", "Probe", "", ""}));
  // The categories have no column of their own. They are kept as a comment in the extension of
  // value 0, and a code without categories gets no extension at all.
  EXPECT_EQ(table->GetRecord(0)->GetValueExtRead(0)->MesComment(), "BW,GW");
  EXPECT_EQ(RecordValues(*table, 1, 5), (std::vector<std::string>{"S", "", "0", "Sand", ""}));
  EXPECT_EQ(table->GetRecord(1)->GetValueExtRead(0), nullptr);
  // Parameters: a trailing blank is marked; the number parameter's content goes to value 2 as it is.
  EXPECT_EQ(RecordValues(*table, 2, 5), (std::vector<std::string>{"P1", "", "", "ab '", "cd '"}));
  EXPECT_EQ(RecordValues(*table, 3, 5), (std::vector<std::string>{"$trnumb2", "", "20 ", "", ""}));
  // The code is "$TYP" followed by the type's ID 7; its number 2 goes to value 2 and its name to
  // the column of the default language.
  EXPECT_EQ(RecordValues(*table, 4, 6), (std::vector<std::string>{"$TYP7", "", "2", "Probe", "", ""}));
  // Each record points back to the object it was made from, and not to a copy. The dictionary has
  // to live as long as these pointers are used.
  EXPECT_EQ(table->GetRecord(0)->VarnikTag, static_cast<TG_Varnik*>(code));
  EXPECT_EQ(table->GetRecord(2)->VarnikTag, static_cast<TG_Varnik*>(param));
  EXPECT_EQ(table->GetRecord(4)->VarnikTag, static_cast<TG_Varnik*>(Dictionary->TypeParams()->CollectionItemClass(0)));

  // For editing: no type columns, and the number parameter's content in value 3.
  auto edit = TG_Varnik::CreateRoot<TGClass_Table>();
  Dictionary_BuildTable(*edit, *Dictionary, true);
  // The eight fields from above less the three type columns.
  EXPECT_EQ(edit->GetFieldDefs()->Count(), 5);
  EXPECT_EQ(RecordValues(*edit, 3, 5), (std::vector<std::string>{"$trnumb2", "", "", "20 ", ""}));
}

}  // namespace
}  // namespace varnik
