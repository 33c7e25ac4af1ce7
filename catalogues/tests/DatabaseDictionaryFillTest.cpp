// Database dictionaries filled from a table of the open database on every engine of the test
// script: the full fill, conditions with and without the query model, and refused names.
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
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/model/Property.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {
namespace {

// Stands in for the query model: answers a fixed where text and notes what it was asked.
class TFixedConditionText : public IDictionaryConditionText {
 public:
  // The text is fixed for the object's whole life, so the answer does not depend on the
  // conditions; a test checks those through the noted pointers.
  explicit TFixedConditionText(std::string text) : FText(std::move(text)) {}
  std::optional<std::string> WhereText(TGClass_Database& ADatabase, const TG_Varnik& AConditions) override {
    AskedDatabase = &ADatabase;
    AskedConditions = &AConditions;
    return FText;
  }
  // Both pointers only observe and own nothing. They stay null until WhereText is called, so a
  // comparison with a real address also proves that the call took place.
  const TGClass_Database* AskedDatabase = nullptr;
  const TG_Varnik* AskedConditions = nullptr;

 private:
  std::string FText;
};

struct TCode {
  std::string Code, Long, Norm;
  // Compares all three texts, so one comparison of whole vectors covers the number, the order and
  // the content of the codes.
  bool operator==(const TCode&) const = default;
};

// GoogleTest finds this function through the type's namespace and prints a failed comparison as
// "a|Ton|T" instead of raw bytes.
void PrintTo(const TCode& code, std::ostream* out) { *out << code.Code << "|" << code.Long << "|" << code.Norm; }

// The registration made here lasts for one whole test and so spans all engines of its loop;
// whatever one engine loads must be unloaded before the next one starts.
class DatabaseDictionaryFillTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DatabaseDictionaryFillTest() : TModelDatabaseTest("dbdict") {
    // The registration has to exist before a test calls AddItem, since Registration() dereferences
    // the pointer unchecked.
    CreateSystemDictionaryRegistration();
    RegisterDictionaryServices();
  }
  ~DatabaseDictionaryFillTest() override {
    // Takes back the where text also when a test stops early, so that a builder left behind cannot
    // answer in the next test.
    RegisterDictionaryConditionText(nullptr);
    FreeSystemDictionaryRegistration();
  }

  static TGClass_DictionaryRegistration& Registration() { return *SystemDictionaryRegistration(); }

  // The source table, named without the database prefix, its rows out of code order.
  static void CreateSource(TGClass_Database& database) {
    database.VDODatabase->ExecuteSQL(
        "CREATE TABLE TEST_DICT (CODE VARCHAR(10), LONGTXT VARCHAR(60), NORMTXT VARCHAR(20))");
    // The rows go in as c, a, b, while the tests expect a, b, c; a fill that merely kept the
    // insertion order would fail.
    for (const TCode& row : std::vector<TCode>{{"c", "Kies", "G"}, {"a", "Ton", "T"}, {"b", "Sand", "S"}})
      database.VDODatabase->VDO_ExecuteSQL("INSERT INTO TEST_DICT (CODE, LONGTXT, NORMTXT) VALUES (:P1, :P2, :P3)",
                                           {{"P1", row.Code}, {"P2", row.Long}, {"P3", row.Norm}});
  }

  static TGClass_DictionaryRegistrationItem& AddItem(std::string_view descriptor, std::string_view source,
                                                     std::string_view code, std::string_view longText,
                                                     std::string_view norm) {
    // The delimiter ";" and the standard 1 given here come back in the loaded dictionary's
    // description, where the first test checks them.
    TGClass_DictionaryRegistrationItem* item =
        Registration().AddRegistrationItem(descriptor, "Gesteine DB", ";", 0x20, 1, {});
    // This flag sends the load to a table. An item without it, such as FILEDIC in the first test,
    // gets nullptr from the database load.
    item->SetIsDatabaseDictionary(true);
    // Source and column names are stored as given, even malformed ones; the tests rely on them
    // being refused at loading and not here.
    item->SetDatabaseSource(source);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, code);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, longText);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, norm);
    return *item;
  }

  // Gives the item's condition list one stored entry, as a registration file read before the
  // condition classes exist keeps it.
  static void AddCondition(TGClass_DictionaryRegistrationItem& item) {
    TG_Varnik* conditions = item.DRI_DBOption()->GetGQWhere();
    ASSERT_NE(conditions, nullptr);
    // The entry has no content because none is needed: a list that is not empty is enough to make
    // the load ask for a where text. The list takes over the object with the moved pointer.
    conditions->Insert(std::make_unique<TG_PropertyString>());
  }

  static std::vector<TCode> Codes(const TG_Varnik* loaded) {
    std::vector<TCode> codes;
    // The cast also accepts a null pointer, so a missing dictionary and an empty one both give an
    // empty list. Tests that expect no codes therefore check the pointer first.
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(loaded);
    if (dictionary == nullptr) return codes;
    for (std::int32_t i = 0; i < dictionary->Codes()->CodeCount(); ++i) {
      const TGClass_DictionaryCode* code = dictionary->Codes()->CodeAt(i);
      codes.push_back({code->Code(), code->DefaultLong(), code->DefaultNormText()});
    }
    return codes;
  }

  // The line ends with its line break, and the actual reason follows on the next line of the load
  // error.
  static std::string NotLoadedLine() { return "The necessary dictionary \"Gesteine DB\" could not be loaded.\r\n"; }
};

TEST_F(DatabaseDictionaryFillTest, WithoutConditionsFillsFullyFromItsTable) {
  // The items are added once, outside the engine loop, because the registration outlives each
  // database.
  TGClass_DictionaryRegistrationItem& withNorm = AddItem("DBGEST", "TEST_DICT", "CODE", "LONGTXT", "NORMTXT");
  AddItem("DBGEST2", "TEST_DICT", "CODE", "LONGTXT", "");
  // A registered item that is not a database dictionary, used below to show that being registered
  // is not enough.
  Registration().AddRegistrationItem("FILEDIC", "Stream", ",", 0, 1, {});
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database);
    TG_Varnik* loaded = database.DICTIONARY_LoadDatabaseDictionary("DBGEST");
    EXPECT_EQ(Codes(loaded), (std::vector<TCode>{{"a", "Ton", "T"}, {"b", "Sand", "S"}, {"c", "Kies", "G"}}));
    // The outcome is noted on the registration item, not on the dictionary: success flag, error
    // text and the name of the database it came from.
    EXPECT_TRUE(withNorm.Dic_DatabaseSuccLoad);
    EXPECT_EQ(withNorm.Dic_DatabaseLoadError, "");
    EXPECT_EQ(withNorm.Dic_DatabaseName, "Prüfdatenbank");
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(loaded);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->Description()->Descriptor(), "DBGEST");
    EXPECT_EQ(dictionary->Description()->DisplayName(), "Gesteine DB");
    EXPECT_EQ(dictionary->Description()->Delimiters(), ";");
    EXPECT_EQ(dictionary->Description()->DefaultStandard(), 1);
    // The loaded dictionary is kept in the registration, and that is the same object the load
    // returned, not a copy.
    EXPECT_EQ(Registration().GetDictionaryByDescriptor("DBGEST"), loaded);
    // Loaded once: the second call hands back the same dictionary without reading again.
    EXPECT_EQ(database.DICTIONARY_LoadDatabaseDictionary("DBGEST"), loaded);

    // Without a norm column two columns are read and the norm texts stay empty.
    EXPECT_EQ(Codes(database.DICTIONARY_LoadDatabaseDictionary("DBGEST2")),
              (std::vector<TCode>{{"a", "Ton", ""}, {"b", "Sand", ""}, {"c", "Kies", ""}}));

    // Neither an unregistered descriptor nor a stream dictionary is built here.
    EXPECT_EQ(database.DICTIONARY_LoadDatabaseDictionary("NODIC"), nullptr);
    EXPECT_EQ(database.DICTIONARY_LoadDatabaseDictionary("FILEDIC"), nullptr);
    // Asking for an unknown descriptor must not leave an entry behind in the registration.
    EXPECT_EQ(Registration().GetDictionaryByDescriptor("NODIC"), nullptr);

    // The dictionary service's load sends a database dictionary to its table as well.
    Registration().UnLoadDictionary("DBGEST");
    DictionaryService().LoadDictionary(database, "DBGEST");
    EXPECT_EQ(Codes(Registration().GetDictionaryByDescriptor("DBGEST")).size(), 3u);
    // Both dictionaries have to go before the next engine runs; otherwise its load would hand back
    // the ones filled from this engine's table.
    Registration().UnLoadDictionary("DBGEST");
    Registration().UnLoadDictionary("DBGEST2");
  });
}

TEST_F(DatabaseDictionaryFillTest, ConditionsNeedTheQueryModelsWhereText) {
  TGClass_DictionaryRegistrationItem& item = AddItem("DBGEST", "TEST_DICT", "CODE", "LONGTXT", "NORMTXT");
  // Added before the loop, so the same condition applies on each engine, with and without the
  // where text.
  AddCondition(item);
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database);
    // No query model: loaded but empty, and the item says why; never all codes.
    const TG_Varnik* failed = database.DICTIONARY_LoadDatabaseDictionary("DBGEST");
    // A refused fill still returns a dictionary, and Codes would show a null pointer as empty too,
    // so only this check tells the two apart.
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(Codes(failed), std::vector<TCode>{});
    EXPECT_FALSE(item.Dic_DatabaseSuccLoad);
    // A search backwards from position 0 can only match at the very start, so this tests that the
    // error begins with the line.
    EXPECT_EQ(item.Dic_DatabaseLoadError.rfind(NotLoadedLine(), 0), 0u) << item.Dic_DatabaseLoadError;
    EXPECT_NE(item.Dic_DatabaseLoadError.find("conditions"), std::string::npos) << item.Dic_DatabaseLoadError;
    // Without unloading, the next call would return the empty dictionary again and never ask the
    // builder.
    Registration().UnLoadDictionary("DBGEST");

    // With the where text registered, only the matching codes come.
    auto builder = std::make_unique<TFixedConditionText>("CODE <> 'b' AND NORMTXT IS NOT NULL");
    // The plain pointer is taken before the move hands the builder over; it is good only while the
    // builder stays registered, so it is not used after the reset at the end.
    TFixedConditionText* fake = builder.get();
    RegisterDictionaryConditionText(std::move(builder));
    // The where text drops the row b, and both remaining rows have a norm text, so two of the
    // three codes are left.
    EXPECT_EQ(Codes(database.DICTIONARY_LoadDatabaseDictionary("DBGEST")),
              (std::vector<TCode>{{"a", "Ton", "T"}, {"c", "Kies", "G"}}));
    EXPECT_TRUE(item.Dic_DatabaseSuccLoad);
    EXPECT_EQ(item.Dic_DatabaseLoadError, "");
    // The builder must be asked with the open database itself and the item's own condition list,
    // which comparing addresses proves.
    EXPECT_EQ(fake->AskedDatabase, &database);
    EXPECT_EQ(fake->AskedConditions, item.DRI_DBOption()->GetGQWhere());
    Registration().UnLoadDictionary("DBGEST");
    // The first half of the loop expects no builder, so it must be gone before the next engine
    // starts.
    RegisterDictionaryConditionText(nullptr);
  });
}

TEST_F(DatabaseDictionaryFillTest, RowsWithoutCodeAreSkippedAndARepeatedCodeKeepsTheCodesBefore) {
  TGClass_DictionaryRegistrationItem& item = AddItem("DBREP", "TEST_REP", "CODE", "LONGTXT", "");
  OnEveryEngine([&](TGClass_Database& database) {
    database.VDODatabase->ExecuteSQL("CREATE TABLE TEST_REP (CODE VARCHAR(10), LONGTXT VARCHAR(60))");
    // Traced through the fill: a is taken, the row without a code is passed over, b is taken, the
    // second a ends the fill, and c is not reached. Two codes remain, and a keeps its first text
    // "Ton".
    const std::vector<std::pair<std::optional<std::string>, std::string>> rows{
        {"a", "Ton"}, {std::nullopt, "Leer"}, {"b", "Sand"}, {"a", "Kies"}, {"c", "Lehm"}};
    // A missing code is bound as a default TVDOValue, which is how the row without a code gets
    // into the table.
    for (const auto& [code, longText] : rows)
      database.VDODatabase->VDO_ExecuteSQL("INSERT INTO TEST_REP (CODE, LONGTXT) VALUES (:P1, :P2)",
                                           {{"P1", code ? TVDOValue(*code) : TVDOValue()}, {"P2", longText}});
    const auto* loaded = dynamic_cast<const TGClass_Dictionary*>(database.DICTIONARY_LoadDatabaseDictionary("DBREP"));
    ASSERT_NE(loaded, nullptr);
    // Read in table order: the codes before the repeated one, each once, and usable.
    EXPECT_EQ(Codes(loaded), (std::vector<TCode>{{"a", "Ton", ""}, {"b", "Sand", ""}}));
    // A search by code has to work after the broken-off fill too, not just the walk through the
    // list.
    EXPECT_EQ(loaded->SEARCH_DefaultLong("b", false), "Sand");
    EXPECT_FALSE(item.Dic_DatabaseSuccLoad);
    // The whole text is compared here: first the general line, then the reason naming the repeated
    // code, each with its own line break.
    EXPECT_EQ(item.Dic_DatabaseLoadError, NotLoadedLine() + "The dictionary contains the code 'a' twice.\r\n");
    // The partly filled dictionary stays registered in spite of the error, so it must be unloaded
    // like a complete one.
    EXPECT_EQ(Registration().GetDictionaryByDescriptor("DBREP"), loaded);
    Registration().UnLoadDictionary("DBREP");
    database.VDODatabase->ExecuteSQL("DROP TABLE TEST_REP");
  });
}

TEST_F(DatabaseDictionaryFillTest, BadNamesAreRefusedBeforeAnySQLAndAMissingTableLeavesItEmpty) {
  // Each case spoils one name and leaves the others valid, so the refusal can be put down to that
  // name. The missing table is different: its name is well formed, and only the database can tell
  // that it does not exist.
  const struct {
    const char* Case;
    const char* Source;
    const char* Code;
    const char* Long;
    const char* Norm;
    const char* ErrorPart;  // in the load error after the 1745 line
  } cases[] = {
      {"table with a statement", "TEST_DICT; DROP TABLE TEST_DICT", "CODE", "LONGTXT", "", "Invalid SQL name"},
      {"code column with a subquery", "TEST_DICT", "(SELECT 1)", "LONGTXT", "", "Invalid SQL name"},
      {"long column with a second column", "TEST_DICT", "CODE", "LONGTXT,NORMTXT", "", "Invalid SQL name"},
      {"norm column with a comment", "TEST_DICT", "CODE", "LONGTXT", "NORMTXT --", "Invalid SQL name"},
      {"empty table name", "", "CODE", "LONGTXT", "", "Invalid SQL name"},
      {"missing table", "TEST_NODICT", "CODE", "LONGTXT", "", ""},
  };
  // Each case gets its own item, DBBAD0 for the first and so on; the loop below builds the same
  // descriptor from the same index.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    AddItem("DBBAD" + std::to_string(i), cases[i].Source, cases[i].Code, cases[i].Long, cases[i].Norm);
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].Case);
      const std::string descriptor = "DBBAD" + std::to_string(i);
      const TG_Varnik* loaded = database.DICTIONARY_LoadDatabaseDictionary(descriptor);
      ASSERT_NE(loaded, nullptr);
      // A refused name gives an empty dictionary, not an exception, so the caller learns the
      // reason only from the registration item.
      EXPECT_EQ(Codes(loaded), std::vector<TCode>{});
      const TGClass_DictionaryRegistrationItem* item = Registration().GetRegistrationItemByDescriptor(descriptor);
      EXPECT_FALSE(item->Dic_DatabaseSuccLoad);
      EXPECT_EQ(item->Dic_DatabaseLoadError.rfind(NotLoadedLine(), 0), 0u) << item->Dic_DatabaseLoadError;
      EXPECT_NE(item->Dic_DatabaseLoadError.find(cases[i].ErrorPart), std::string::npos) << item->Dic_DatabaseLoadError;
      // The empty dictionary is registered as well and would be returned on the next engine
      // without a new attempt.
      Registration().UnLoadDictionary(descriptor);
    }
    // No refused text ran: the source table is still there with its rows.
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT CODE FROM TEST_DICT").size(), 3u);
  });
}

}  // namespace
}  // namespace varnik
