// The layer descriptions read from BIS tables, on every engine: versions and layers of both kinds
// of BIS layer table, sub-layers that find no main layer, and keys holding an apostrophe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tests/support/ModelTestDatabase.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// Fills BIS source tables on each engine, has OBJECT_ReadBISLayerDescriptions build an object's
// version and layer tables from them, and compares these tables column by column. The fixture
// registers two object types, one per kind of BIS layer table, so the same source rows can be read
// under both sets of rules. The object's key travels in its general data, so that record must be
// in place before the read. Columns are compared in record order, which makes the order of
// versions and layers part of what is tested.
struct TDatabaseHelpers : TModelDatabaseTest {
  using TModelDatabaseTest::Connect;
  using TModelDatabaseTest::DropProductTables;
};

// The enum gives a bit position, not a mask, so it is shifted before it can serve as table
// options.
constexpr std::uint32_t kLayerComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

// Fields of the object's layer tables.
constexpr std::int32_t kVersion = 2, kLayerID = 3, kLayerCounter = 4, kDepthFrom = 5, kDepthTo = 6, kPetro = 7,
                       kColour = 8, kOrder = 9;

// FBISDefinitions has a default initialiser, so it is already filled in when the constructor body
// starts adding tables to it.
class BISLayerReaderTest : public TGeneralDataObjectTest {
 protected:
  BISLayerReaderTest() : TGeneralDataObjectTest("BISLayerReader") {
    AddTable(*FBISDefinitions, "GEN", 1, {"LOCID", "RECID", "PKEY", "LONGNAME"}, kTestMainTab);
    // Both kinds share table types and leading field order, which lets the test read either one
    // with the same field positions.
    for (const char* kind : {"BK", "BO"}) {
      const std::string prefix(kind);
      AddTable(*FBISDefinitions, prefix + "BISTYP", 18, {"LOCID", "RECID", "INTV", "BISKEY", "BEZ", "DATUM"});
      std::vector<std::string> layerFields = {"LOCID",  "RECID",   "INTV",  "LAYERID", "LAYERCNTR",
                                              "DEPTHFROM", "DEPTHTO", "PETRO", "FARBE"};
      // Only the BO layer table has the order field. It goes last and so becomes position 9,
      // kOrder, while positions 0 to 8 stay the same for both kinds.
      if (prefix == "BO") layerFields.push_back("SBESTFOLGE");
      AddTable(*FBISDefinitions, prefix + "BISSCH", 19, layerFields, kLayerComponents);
    }
    // The first two letters of a type name are also the prefix of its BIS tables. The test depends
    // on this when it cuts the table names out of the type with substr(0, 2).
    AddType(*FBISDefinitions, "BKVUDERO", {"GEN", "BKBISTYP", "BKBISSCH"});
    AddType(*FBISDefinitions, "BOVUDERO", {"GEN", "BOBISTYP", "BOBISSCH"});
  }

  // The BIS tables: key K1 has two versions, "O'Key" one. Version V1 holds two main layers, a
  // sub-layer of the first, one whose parent is nowhere and one whose parent is in V2.
  static void CreateBISTables(TVDOBASDatabase& connection) {
    // MASTERKEY holds the object's key and TYPKEY the version's own key, which the layer rows
    // repeat in FKEY.
    connection.VDO_ExecuteSQL(
        "CREATE TABLE VARNIK_BIS_TYP (TYPKEY VARCHAR(20), MASTERKEY VARCHAR(20), BEZ VARCHAR(20), DATUM VARCHAR(20))");
    for (const auto& row : std::vector<std::vector<std::string>>{
             {"V1", "K1", "erste", "2020"}, {"V2", "K1", "zweite", "2021"}, {"V3", "O'Key", "apo", "1999"}})
      connection.VDO_ExecuteSQL("INSERT INTO VARNIK_BIS_TYP VALUES (:P1, :P2, :P3, :P4)",
                                {{"P1", row[0]}, {"P2", row[1]}, {"P3", row[2]}, {"P4", row[3]}});
    // Both layer tables get identical rows, so any difference between the BK and BO results comes
    // from the reader and not from the data.
    for (const char* table : {"VARNIK_BIS_BKSCH", "VARNIK_BIS_BOSCH"}) {
      connection.VDO_ExecuteSQL(std::string("CREATE TABLE ") + table +
                                " (SCHKEY VARCHAR(20), FKEY VARCHAR(20), X2 VARCHAR(20), X3 VARCHAR(20), "
                                "TEUFE_VON VARCHAR(20), TEUFE_BIS VARCHAR(20), PARENT VARCHAR(20), "
                                "PETRO VARCHAR(20), FARBE VARCHAR(20), SBESTFOLGE VARCHAR(20))");
      // Each row gives SCHKEY, FKEY, the two depths, PARENT, PETRO and FARBE; a PARENT of 0 marks
      // a main layer. The order value is 99 in every row, yet the BO case expects 1, 2, 3 and 1,
      // which shows that the order is counted and not copied.
      for (const auto& row : std::vector<std::vector<std::string>>{{"S1", "V1", "0", "1234", "0", "Sand", "gelb"},
                                                                  {"S2", "V1", "1234", "2000", "0", "Kies", "grau"},
                                                                  {"S3", "V1", "100", "600", "S1", "Ton", "braun"},
                                                                  {"S4", "V1", "200", "700", "S9", "Torf", "schwarz"},
                                                                  {"S5", "V1", "300", "800", "S6", "Gips", "weiss"},
                                                                  {"S6", "V2", "0", "500", "0", "Lehm", "rot"},
                                                                  {"S7", "V3", "0", "100", "0", "Mergel", "blau"}})
        connection.VDO_ExecuteSQL(std::string("INSERT INTO ") + table +
                                      " VALUES (:P1, :P2, 'x', 'y', :P3, :P4, :P5, :P6, :P7, '99')",
                                  {{"P1", row[0]},
                                   {"P2", row[1]},
                                   {"P3", row[2]},
                                   {"P4", row[3]},
                                   {"P5", row[4]},
                                   {"P6", row[5]},
                                   {"P7", row[6]}});
    }
  }

  // Returns the object alone, since the reader writes its result into the object's own tables.
  // PKEY in the general data is the only place where the key is handed over; an empty AKey
  // therefore stands for an object without a key.
  std::unique_ptr<TGClass_VarnikObject> ReadObject(TGClass_Database& ADatabase, const std::string& AType,
                                                   const std::string& AKey) {
    auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
    object->RUNTIME_Initialisation("PRJ001", 12, *FBISDefinitions, AType);
    AddTestRecord(*object, "GEN", {{"PKEY", AKey}, {"LONGNAME", "B 1"}});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_ReadBISLayerDescriptions(ADatabase, *object);
    return object;
  }

  // Gives one field of all records in table order. A null table yields an empty list just as an
  // empty table does, so the callers check for null first where the difference matters.
  static std::vector<std::string> Column(const TGClass_Table* table, std::int32_t field) {
    std::vector<std::string> values;
    for (std::int32_t i = 0; table != nullptr && i < table->RecordCount(); ++i)
      values.push_back(table->FindRecord(i)->GetValue(field));
    return values;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FBISDefinitions = NewDefinitions();

 private:
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(BISLayerReaderTest, BuildsVersionsAndLayersFromTheBISTables) {
  using TColumn = std::vector<std::string>;
  struct TCase {
    std::string Type, Key;
    TColumn Versions, VersionKeys, VersionNames, VersionDates;
    // The layer table by field.
    TColumn LayerVersions, LayerIDs, LayerCounters, DepthsFrom, DepthsTo, Petro, Colours, Order;
  };
  // Layer IDs start at 0 in each version, and a sub-layer takes the ID of its main layer with a
  // counter from 1. So S1 is 0/0, S2 is 1/0 and S3, whose parent is S1, is 0/1, while S6 starts
  // again at 0/0 in V2. The depth 1234 reads 12.340 for BK and 1234.00 for BO.
  const std::vector<TCase> cases = {
      // Centimetres with three decimals; S4 and S5 find no main layer of their version.
      {"BKVUDERO", "K1", {"1", "2"}, {"V1", "V2"}, {"erste", "zweite"}, {"2020", "2021"},
       {"1", "1", "1", "2"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"},
       {"0.000", "12.340", "1.000", "0.000"}, {"12.340", "20.000", "6.000", "5.000"},
       {"Sand", "Kies", "Ton", "Lehm"}, {"gelb", "grau", "braun", "rot"}, {}},
      // Depths as stored with two decimals; the order field counts per version.
      {"BOVUDERO", "K1", {"1", "2"}, {"V1", "V2"}, {"erste", "zweite"}, {"2020", "2021"},
       {"1", "1", "1", "2"}, {"0", "1", "0", "0"}, {"0", "0", "1", "0"},
       {"0.00", "1234.00", "100.00", "0.00"}, {"1234.00", "2000.00", "600.00", "500.00"},
       {"Sand", "Kies", "Ton", "Lehm"}, {"gelb", "grau", "braun", "rot"}, {"1", "2", "3", "1"}},
      // The key is a bound value: the apostrophe is neither doubled nor part of the statement.
      {"BKVUDERO", "O'Key", {"1"}, {"V3"}, {"apo"}, {"1999"},
       {"1"}, {"0"}, {"0"}, {"0.000"}, {"1.000"}, {"Mergel"}, {"blau"}, {}},
      {"BKVUDERO", "Unbekannt", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
  };

  PutFileText(PathOf("BIS.db"), "");
  for (const TTestEngine& engine : TestEngines(PathOf("BIS.db"))) {
    SCOPED_TRACE(engine.Name);
    std::unique_ptr<TGClass_Database> database = TDatabaseHelpers::Connect(engine.ConnectionString);
    TVDOBASDatabase& connection = *database->VDODatabase;
    // CreateBISTables uses plain CREATE TABLE, which fails on an existing table, so the database
    // is emptied first.
    TDatabaseHelpers::DropProductTables(connection);
    CreateBISTables(connection);
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Type + " " + c.Key);
      auto object = ReadObject(*database, c.Type, c.Key);
      const std::string kind = c.Type.substr(0, 2);
      const TGClass_Table* versions = object->TABLES_FindTable(kind + "BISTYP");
      const TGClass_Table* layers = object->TABLES_FindTable(kind + "BISSCH");
      // Both tables are expected for the unknown key too, where they are just empty. That differs
      // from an object without a key, for which neither table is made.
      ASSERT_NE(versions, nullptr);
      ASSERT_NE(layers, nullptr);
      EXPECT_EQ(Column(versions, 2), c.Versions);
      EXPECT_EQ(Column(versions, 3), c.VersionKeys);
      EXPECT_EQ(Column(versions, 4), c.VersionNames);
      EXPECT_EQ(Column(versions, 5), c.VersionDates);
      EXPECT_EQ(Column(layers, kVersion), c.LayerVersions);
      EXPECT_EQ(Column(layers, kLayerID), c.LayerIDs);
      EXPECT_EQ(Column(layers, kLayerCounter), c.LayerCounters);
      EXPECT_EQ(Column(layers, kDepthFrom), c.DepthsFrom);
      EXPECT_EQ(Column(layers, kDepthTo), c.DepthsTo);
      EXPECT_EQ(Column(layers, kPetro), c.Petro);
      EXPECT_EQ(Column(layers, kColour), c.Colours);
      // The BK cases leave this column empty because their layer table has no position 9.
      if (!c.Order.empty()) {
        EXPECT_EQ(Column(layers, kOrder), c.Order);
      }
      // Record IDs counted anew, the build's key gone, the version tables removed.
      for (std::int32_t i = 0; i < layers->RecordCount(); ++i) {
        // The IDs must run from 1 without gaps even though S4 and S5 were dropped on the way.
        EXPECT_EQ(layers->FindRecord(i)->RecordID, i + 1);
        EXPECT_TRUE(layers->FindRecord(i)->GetValue(4711).empty());
      }
      EXPECT_EQ(object->CategoryTables(CatT_LayerDescription), nullptr);
    }

    // Without a key nothing is read and neither table is made.
    auto keyless = ReadObject(*database, "BKVUDERO", "");
    EXPECT_EQ(keyless->TABLES_FindTable("BKBISTYP"), nullptr);
    EXPECT_EQ(keyless->TABLES_FindTable("BKBISSCH"), nullptr);
    TDatabaseHelpers::DropProductTables(connection);
  }
}

}  // namespace
}  // namespace varnik
