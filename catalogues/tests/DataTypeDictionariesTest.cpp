// The dictionaries a database's data types name, loaded at the end of the measurement load: the
// ones that cannot be loaded fail the load together with 7527 under 6864.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "core/util/Messages.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

// Fills a global dictionary registration with one loaded dictionary, one that is registered
// without a file and one whose database table is missing, then runs the measurement load against
// databases whose data type D40 names some of them. The constructor sets up the registration,
// AddDataType writes the system rows the load reads, and the test compares the result with the
// names it put in. Because the registration outlives the single databases, a dictionary filled in
// one round has to be unloaded before the next, and the destructor frees the registration at the
// end.
class DataTypeDictionariesTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  // Base classes are built in declaration order, so TCatalogueClassesProvided is complete before
  // the database fixture and before this body creates catalogue objects.
  DataTypeDictionariesTest() : TModelDatabaseTest("dtdics") {
    CreateSystemDictionaryRegistration();
    RegisterDictionaryServices();
    TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
    // No dictionary files in this folder: only what is loaded already can be had.
    registration.SetSystemFolder(PathOf("") + "/");
    registration.AddRegistrationItem("ROCKS", "Rocks", ",", 0, 1, {});
    auto loaded = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    loaded->Description()->SetDescriptor("LOADED");
    // Ownership moves into the registration here. The descriptor has to be set before this line,
    // because loaded is null afterwards.
    registration.AddLoadedDictionary(std::move(loaded));
    // A database dictionary whose table is missing: its fill fails quietly into the item.
    TGClass_DictionaryRegistrationItem* item = registration.AddRegistrationItem("DBROCK", "Rocks DB", ",", 0, 1, {});
    item->SetIsDatabaseDictionary(true);
    item->SetDatabaseSource("TEST_NOTABLE");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE");
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTXT");
  }
  ~DataTypeDictionariesTest() override { FreeSystemDictionaryRegistration(); }

  // Data type D40 with one parameter per named dictionary, in that order.
  static void AddDataType(TGClass_Database& database, const std::vector<std::string>& dictionaries) {
    // Text keys tie the rows together: D40 joins the data type to its group, and G01 joins the
    // group to its parameters.
    InsertRow(database, "SYS_DATTYPES", "DAT_TYPE,DAT_NAME,DAT_OPT",
           {{"P1", std::string("D40")}, {"P2", std::string("Typ")}, {"P3", std::int64_t{0}}});
    InsertRow(database, "SYS_STFGRP", "DAT_TYPE,FIELD_GRP,GRP_NAME,GRP_CNT,GRP_OPT,TAB_DESC",
           {{"P1", std::string("D40")}, {"P2", std::string("G01")}, {"P3", std::string("Werte")},
            {"P4", std::int64_t{1}}, {"P5", std::int64_t{1}}, {"P6", std::string("D40TAB01")}});
    for (std::size_t i = 0; i < dictionaries.size(); ++i) {
      const std::string name = "F" + std::to_string(i + 1);
      // The index gives both the names and the order. The first dictionary becomes TAB_DESC
      // D4000001, FIELD_NAME F1 and FIELD_CNT 1, the second D4000002, F2 and 2. The one-digit
      // suffix keeps TAB_DESC at eight characters for up to nine dictionaries.
      InsertRow(database, "SYS_MESSTRS",
             "TAB_DESC,FIELD_NAME,FIELD_TYPE,FIELD_LEN,FIELD_DEC,FIELD_CNT,FIELD_GRP,FIELD_LONG,FIELD_DIC",
             {{"P1", "D400000" + std::to_string(i + 1)}, {"P2", name}, {"P3", std::string("C")},
              {"P4", std::int64_t{10}}, {"P5", std::int64_t{0}}, {"P6", static_cast<std::int64_t>(i + 1)},
              {"P7", std::string("G01")}, {"P8", name + " long"}, {"P9", dictionaries[i]}});
    }
  }
};

TEST_F(DataTypeDictionariesTest, TheMeasurementLoadLoadsTheDataTypesDictionaries) {
  const struct {
    const char* Case;
    std::vector<std::string> Dictionaries;
    const char* Failed;  // the list message 7527 names; null: the load succeeds
  } cases[] = {
      {"all can be had", {"LOADED", "DBROCK"}, nullptr},
      {"registered without file and unregistered", {"ROCKS", "LOADED", "MISSING", "DBROCK"}, "ROCKS,MISSING"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    OnEveryEngineClosed([&](TGClass_Database& database) {
      // A failed ASSERT returns from the lambda alone, so a database that does not open ends its
      // own round and not the test function.
      ASSERT_TRUE(database.VarnikOpen(true, "", true));
      database.STRUCTURE_CheckSystemTables(true);
      AddDataType(database, current.Dictionaries);
      // DBROCK may still be loaded from the previous round. Unloading it makes this load fill it
      // again, so that the error checked at the end belongs to this database.
      SystemDictionaryRegistration()->UnLoadDictionary("DBROCK");
      if (current.Failed == nullptr) {
        MEASUREMENTS_LoadSystemData(database);
        const TGClass_MeasurementDataType* dataType =
            DatabaseMeasurementDescription(database)->GetDataTypes()->FindByDescriptor("D40");
        ASSERT_NE(dataType, nullptr);
        EXPECT_TRUE(dataType->DicsLoaded);
      } else {
        const EVarnikError error = RaisedError([&] { MEASUREMENTS_LoadSystemData(database); });
        EXPECT_EQ(error.GDError(), 7527);
        // The search text holds the complete list between fixed words, for example "The
        // dictionaries ROCKS,MISSING could not". An additional LOADED or DBROCK, or another order,
        // would break the match.
        EXPECT_NE(error.Message().find(std::string("The dictionaries ") + current.Failed + " could not"),
                  std::string::npos)
            << error.Message();
        const std::vector<std::string> lines = ErrorLines(error);
        EXPECT_NE(std::find(lines.begin(), lines.end(), GetResourceText(6864)), lines.end());
      }
      // The database dictionary never fails the load: it is loaded, empty, with its error.
      EXPECT_NE(SystemDictionaryRegistration()->GetDictionaryByDescriptor("DBROCK"), nullptr);
      EXPECT_NE(SystemDictionaryRegistration()->DatabaseLoadError("DBROCK"), "");
    });
  }
}

}  // namespace
}  // namespace varnik
