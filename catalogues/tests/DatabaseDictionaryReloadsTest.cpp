// Database dictionaries built anew on every engine of the test script: from any table, the
// built-in ones, a reload from this database, and the refresh after another database filled them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/app/CoreStart.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"

namespace varnik {
namespace {

constexpr std::uint32_t kClassXMLOption = 1u << 11;

class DatabaseDictionaryReloadsTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DatabaseDictionaryReloadsTest() : TModelDatabaseTest("dbdictre") {
    CreateSystemDictionaryRegistration();
    Registration().SetSystemFolder(Folder().string() + "/");
    RegisterDictionaryServices();
  }
  ~DatabaseDictionaryReloadsTest() override { FreeSystemDictionaryRegistration(); }

  static TGClass_DictionaryRegistration& Registration() { return *SystemDictionaryRegistration(); }

  // TEST_DICT (code, long text, norm text) with the rows in this order.
  static void CreateSource(TGClass_Database& database, const std::vector<std::vector<std::string>>& rows) {
    database.VDODatabase->ExecuteSQL(
        "CREATE TABLE TEST_DICT (CODE VARCHAR(10), LONGTXT VARCHAR(60), NORMTXT VARCHAR(20))");
    for (const std::vector<std::string>& row : rows) AddSourceRow(database, row);
  }
  static void AddSourceRow(TGClass_Database& database, const std::vector<std::string>& row) {
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO TEST_DICT (CODE, LONGTXT, NORMTXT) VALUES (:P1, :P2, :P3)",
                                         {{"P1", row[0]}, {"P2", row[1]}, {"P3", row[2]}});
  }
  static std::vector<std::vector<std::string>> ThreeRows() {
    return {{"c", "Kies", "G"}, {"a", "Ton", "T"}, {"b", "Sand", "S"}};
  }

  static TGClass_DictionaryRegistrationItem& AddDatabaseItem(std::string_view descriptor) {
    TGClass_DictionaryRegistrationItem* item = Registration().AddRegistrationItem(descriptor, "Gesteine", ";", 0, 1, {});
    item->SetIsDatabaseDictionary(true);
    item->SetDatabaseSource("TEST_DICT");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTXT");
    return *item;
  }

  // A dictionary put into the loaded list directly, as a file or an earlier fill left it.
  static TGClass_Dictionary* PutLoaded(std::string_view descriptor, const std::vector<std::string>& codes) {
    TStringList items;
    for (const std::string& code : codes) items.Add(code + "\tText " + code);
    return Registration().CreateInMemDic(descriptor, "Geladen", 1, &items);
  }

  static const TGClass_Dictionary* Loaded(std::string_view descriptor) {
    return Registration().GetDictionaryByDescriptor(descriptor);
  }

  // The codes of a loaded dictionary, "code long norm", sorted; empty when it is not loaded.
  static std::vector<std::string> Codes(const TG_Varnik* loaded) {
    std::vector<std::string> codes;
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(loaded);
    for (std::int32_t i = 0; dictionary != nullptr && i < dictionary->Codes()->CodeCount(); ++i) {
      const TGClass_DictionaryCode* code = dictionary->Codes()->CodeAt(i);
      codes.push_back(code->Code() + " " + code->DefaultLong() + " " + code->DefaultNormText());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  static std::vector<std::string> Codes(std::string_view descriptor) { return Codes(Loaded(descriptor)); }
};

TEST_F(DatabaseDictionaryReloadsTest, AnyTableBuildsADictionaryInPlaceOfTheLoadedOne) {
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database, ThreeRows());
    PutLoaded("TABDIC", {"x"});
    const TG_Varnik* built =
        database.DICTIONARY_CreateInMemDatabaseDictionary("TABDIC", "Aus Tabelle", 2, "TEST_DICT", "CODE", "LONGTXT",
                                                          "NORMTXT");
    EXPECT_EQ(Loaded("TABDIC"), built);
    EXPECT_EQ(Codes(built), (std::vector<std::string>{"a Ton T", "b Sand S", "c Kies G"}));
    const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(built);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->Description()->Descriptor(), "TABDIC");
    EXPECT_EQ(dictionary->Description()->DisplayName(), "Aus Tabelle");
    EXPECT_EQ(dictionary->Description()->DefaultStandard(), 2);

    // Without a norm column the norm texts stay empty.
    EXPECT_EQ(Codes(database.DICTIONARY_CreateInMemDatabaseDictionary("TABDIC", "Aus Tabelle", 2, "TEST_DICT",
                                                                      "CODE", "LONGTXT", "")),
              (std::vector<std::string>{"a Ton ", "b Sand ", "c Kies "}));

    // A fill that fails says so and keeps what was loaded: a missing table, a refused name.
    for (const char* table : {"TEST_NODICT", "TEST_DICT; DROP TABLE TEST_DICT"}) {
      SCOPED_TRACE(table);
      const TG_Varnik* before = Loaded("TABDIC");
      const EVarnikError error = RaisedError([&] {
        database.DICTIONARY_CreateInMemDatabaseDictionary("TABDIC", "Aus Tabelle", 2, table, "CODE", "LONGTXT", "");
      });
      const std::vector<std::string> lines = ErrorLines(error);
      EXPECT_NE(std::find(lines.begin(), lines.end(), FormatText(GetResourceText(1745), {"\"Aus Tabelle\""})),
                lines.end());
      EXPECT_EQ(Loaded("TABDIC"), before);
    }
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT CODE FROM TEST_DICT").size(), 3u);
    Registration().UnLoadDictionary("TABDIC");

    // Without the dictionaries nothing is built.
    ResetSubsystemInterfaces();
    EXPECT_EQ(database.DICTIONARY_CreateInMemDatabaseDictionary("TABDIC", "Aus Tabelle", 2, "TEST_DICT", "CODE",
                                                                "LONGTXT", ""),
              nullptr);
    EXPECT_EQ(Loaded("TABDIC"), nullptr);
    RegisterDictionaryServices();
  });
}

TEST_F(DatabaseDictionaryReloadsTest, BuiltInDictionariesLoadUnlessFilledFromThisDatabase) {
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database, ThreeRows());
    // Only ODBBDICL is registered: it is filled, the other two are passed over.
    TGClass_DictionaryRegistrationItem& dicl = AddDatabaseItem("ODBBDICL");
    database.DICTIONARY_CheckLoadODBBDictionaries();
    EXPECT_EQ(Codes("ODBBDICL"), (std::vector<std::string>{"a Ton ", "b Sand ", "c Kies "}));
    EXPECT_EQ(dicl.Dic_DatabaseName, "Prüfdatenbank");
    EXPECT_EQ(Loaded("ODBBDICO"), nullptr);
    EXPECT_EQ(Loaded("ODBBLTP"), nullptr);

    // ODBBDICO was filled from this database (its name in other case) and is not loaded again;
    // ODBBLTP is a stream dictionary without a file: its failure is passed over.
    AddDatabaseItem("ODBBDICO").Dic_DatabaseName = "PRÜFDATENBANK";
    Registration().AddRegistrationItem("ODBBLTP", "Stream", ",", 0, 1, {});
    EXPECT_NO_THROW(database.DICTIONARY_CheckLoadODBBDictionaries());
    EXPECT_EQ(Loaded("ODBBDICO"), nullptr);
    EXPECT_EQ(Loaded("ODBBLTP"), nullptr);
    for (const char* descriptor : {"ODBBDICL", "ODBBDICO", "ODBBLTP"}) {
      Registration().UnLoadDictionary(descriptor);
      Registration().RemoveRegistrationItemByDescriptor(descriptor);
    }
  });
}

TEST_F(DatabaseDictionaryReloadsTest, ADatabaseDictionaryIsFilledAgainFromThisDatabase) {
  AddDatabaseItem("DBGEST");
  Registration().AddRegistrationItem("FILEDIC", "Stream", ",", 0, 1, {});
  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(database, ThreeRows());
    database.DICTIONARY_LoadDatabaseDictionary("DBGEST");
    AddSourceRow(database, {"d", "Lehm", "L"});
    const TGClass_Dictionary* stream = PutLoaded("FILEDIC", {"x"});

    database.DICTIONARY_CheckReLoadDBObjectTypeDictionaries("DBGEST");
    EXPECT_EQ(Codes("DBGEST"), (std::vector<std::string>{"a Ton ", "b Sand ", "c Kies ", "d Lehm "}));
    // A stream dictionary and an unregistered descriptor stay as they are.
    database.DICTIONARY_CheckReLoadDBObjectTypeDictionaries("FILEDIC");
    database.DICTIONARY_CheckReLoadDBObjectTypeDictionaries("NODIC");
    EXPECT_EQ(Loaded("FILEDIC"), stream);
    EXPECT_EQ(Loaded("NODIC"), nullptr);
    for (const char* descriptor : {"DBGEST", "FILEDIC"}) Registration().UnLoadDictionary(descriptor);
  });
}

TEST_F(DatabaseDictionaryReloadsTest, RefreshRebuildsWhatAnotherDatabaseFilledAndRereadsClassXMLFiles) {
  ResetCoreSystemFileStepsForTests();
  RegisterMeasurementServices();
  for (const char* descriptor : {"DBGEST", "DBOWN", "DBUNUSED", "DBMES"}) AddDatabaseItem(descriptor);
  Registration().AddRegistrationItem("XMLDIC", "Xml", ",", kClassXMLOption, 1, {});
  Registration().AddRegistrationItem("STRDIC", "Stream", ",", 0, 1, {});
  // The class-XML file holds a and b.
  PutLoaded("XMLDIC", {"a", "b"})->Description()->SetSystemOptions(kClassXMLOption);
  Registration().SaveDictionary("XMLDIC", Registration().SystemFolder());
  auto first = Connect(NewSQLiteDatabase("erste.db"), "Erste");

  OnEveryEngine([&](TGClass_Database& database) {
    CreateSource(*first, {{"z", "Erste", "Z"}});
    for (const char* descriptor : {"DBGEST", "DBUNUSED", "DBMES"}) first->DICTIONARY_LoadDatabaseDictionary(descriptor);
    CreateSource(database, ThreeRows());
    const TG_Varnik* own = database.DICTIONARY_LoadDatabaseDictionary("DBOWN");
    // A rebuild of DBOWN would show this row.
    AddSourceRow(database, {"d", "Lehm", "L"});
    PutLoaded("XMLDIC", {"x"});
    const TGClass_Dictionary* stream = PutLoaded("STRDIC", {"x"});

    // The object types use DBGEST, DBOWN and the two file dictionaries; the description DBMES.
    database.ObjectTypeDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(database.ObjectTypeDefinitions->GetObjectTypes()->AddClassToCollection(
        TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    for (const char* descriptor : {"DBGEST", "DBOWN", "XMLDIC", "STRDIC"})
      objectType->ObjectTypeDictionaries()->AddString(descriptor);
    database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
    TGClass_MeasurementDataType* dataType = DatabaseMeasurementDescription(database)->GetDataTypes()->AddDataType("D40");
    TGClass_FieldDef* parameter = dataType->ImportFromXLSGetFieldDefAndGroup("G01", "ART");
    parameter->SetField_Name("ART");
    parameter->SetField_Grp("G01");
    parameter->SetField_Dic("DBMES");

    database.DICTIONARY_RefreshExternalDictionaries();
    const std::vector<std::string> fromHere{"a Ton ", "b Sand ", "c Kies ", "d Lehm "};
    EXPECT_EQ(Codes("DBGEST"), fromHere);
    EXPECT_EQ(Codes("DBMES"), fromHere);
    EXPECT_EQ(Registration().GetRegistrationItemByDescriptor("DBGEST")->Dic_DatabaseName, "Prüfdatenbank");
    // Filled from this database already: the same dictionary with its three codes.
    EXPECT_EQ(Loaded("DBOWN"), own);
    EXPECT_EQ(Codes("DBOWN").size(), 3u);
    // Not used here: still the other database's.
    EXPECT_EQ(Codes("DBUNUSED"), (std::vector<std::string>{"z Erste "}));
    EXPECT_EQ(Registration().GetRegistrationItemByDescriptor("DBUNUSED")->Dic_DatabaseName, "Erste");
    // The class-XML dictionary is read from its file again; a stream one is left.
    EXPECT_EQ(Codes("XMLDIC"), (std::vector<std::string>{"a Text a ", "b Text b "}));
    EXPECT_EQ(Loaded("STRDIC"), stream);

    for (const char* descriptor : {"DBGEST", "DBOWN", "DBUNUSED", "DBMES", "XMLDIC", "STRDIC"})
      Registration().UnLoadDictionary(descriptor);
    first->VDODatabase->DropTableInDB("TEST_DICT");
  });
  ResetCoreSystemFileStepsForTests();
}

}  // namespace
}  // namespace varnik
