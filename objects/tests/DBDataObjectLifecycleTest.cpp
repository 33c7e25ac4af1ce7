// Objects and projects created, added and deleted on every test engine: the rows each operation
// leaves, the refusals before anything is written, and failed writes that leave every table as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/ObjectTypeTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/DatabaseQueryModel.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

constexpr std::uint32_t kHasHistory = 1U << 9;

// Offered before the database-model fixture registers the class lists.
using TLifecycleClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideObjectClasses>;

// The rows an operation may touch, per table as "PRJ_ID/LOCID" in order.
const std::vector<std::string>& WatchedTables() {
  static const std::vector<std::string> tables{
      "VARNIK_LOC_LOCREG",   "VARNIK_LOC_PRBREG",   "VARNIK_LOC_FILREG",   "VARNIK_LOC_BOHRHEAD",
      "VARNIK_HIS_BOHRHEAD", "VARNIK_DEF_BOHRHEAD", "VARNIK_LOC_BOHRPRB",  "VARNIK_LOC_BOHRGEO",
      "VARNIK_SYS_PRJDEFS"};
  return tables;
}

class DBDataObjectLifecycleTest : private TLifecycleClassesProvided, public TModelDatabaseTest {
 protected:
  DBDataObjectLifecycleTest() : TModelDatabaseTest("objlife") { RegisterDatabaseQueryModel(); }

  struct TField {
    const char* Name;
    const char* Type;
    std::uint16_t Length;
    std::uint16_t Decimals;
  };

  static void AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor, std::uint16_t kind,
                       std::initializer_list<TField> fields, std::uint32_t options = 0) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t count = 1;
    for (const TField& field : fields)
      structure->GetFieldDefs()->AddField(field.Name, field.Type, field.Length, field.Decimals, count++, 0, "");
  }

  // BOHR: general data with history, samples and a geometry table.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Source() {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHR");
    objectType->SetOptions(3);
    for (const char* table : {"BOHRHEAD", "BOHRPRB", "BOHRGEO"}) objectType->AddCoreTableDescriptor(table);
    const TField location{"LOCID", "N", 4, 0};
    const TField record{"RECID", "N", 4, 0};
    AddTable(*definitions, "BOHRHEAD", 1, {location, record, {"LONGNAME", "C", 40, 0}, {"VARNIKGUID", "C", 38, 0}},
             kHasHistory);
    AddTable(*definitions, "BOHRPRB", 9,
             {location, record, {"INVID", "C", 16, 0}, {"INVZBEG", "N", 8, 2}, {"INVZEND", "N", 8, 2},
              {"INVNAME", "C", 20, 0}});
    AddTable(*definitions, "BOHRGEO", 34, {location, record, {"GEOWKT", "M", 0, 0}});
    return definitions;
  }

  // The database opened with BOHR registered, its tables made, and projects P00001 and P00002.
  static void Open(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    ASSERT_NO_FATAL_FAILURE(OpenWithObjectType(database, "BOHR", source));
    CreateProjects(database, {"P00001", "P00002"});
  }

  static void CreateProjects(TGClass_Database& database, std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
      auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      std::string error;
      ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, id, std::string("Projekt ") + id, "Jörg", "", {},
                                                       error))
          << error;
      database.PROJECT_Create(*params);
    }
  }

  static std::unique_ptr<TGClass_VarnikObject> Load(TGClass_Database& database, std::string_view project,
                                                    std::uint32_t id) {
    auto object = TGClass_VarnikObject::Database_Create(&database);
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(database, *object, project, id);
    return object;
  }

  // A general-data value of the stored object.
  static std::string General(TGClass_Database& database, std::string_view project, std::uint32_t id,
                             std::string_view field) {
    return Load(database, project, id)->GENDATA_GetFieldContent(field);
  }

  // An object's rows as the writer leaves them, in every table it owns.
  static void StoreObject(TVDOBASDatabase& connection, const std::string& project, std::int32_t location) {
    const std::string id = std::to_string(location);
    std::string number = "000" + id;
    number = number.substr(number.size() - 4);
    const TVDOParams params{{"P1", project}, {"P2", project + number + "000"}, {"P3", project + number + "PRB001"}};
    for (const std::string& sql : std::vector<std::string>{
             "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) VALUES (:P1, " + id +
                 ", 'BOHR', :P2, 0)",
             "INSERT INTO VARNIK_LOC_BOHRHEAD (PRJ_ID, LOCID, RECID, LONGNAME) VALUES (:P1, " + id + ", 1, 'B')",
             "INSERT INTO VARNIK_HIS_BOHRHEAD (PRJ_ID, LOCID, RECID, LONGNAME) VALUES (:P1, " + id + ", 0, 'B')",
             "INSERT INTO VARNIK_LOC_BOHRPRB (PRJ_ID, LOCID, RECID, INVID) VALUES (:P1, " + id + ", 1, :P3)",
             "INSERT INTO VARNIK_LOC_PRBREG (PRJ_ID, LOCID, RECID, INVID) VALUES (:P1, " + id + ", 1, :P3)",
             "INSERT INTO VARNIK_LOC_BOHRGEO (PRJ_ID, LOCID, RECID) VALUES (:P1, " + id + ", 1)"}) {
      TVDOParams used;
      for (const TVDOParam& param : params)
        if (sql.find(":" + param.Name) != std::string::npos) used.push_back(param);
      connection.VDO_ExecuteSQL(sql, used);
    }
  }

  static void StoreDefaults(TVDOBASDatabase& connection, const std::string& project) {
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_DEF_BOHRHEAD (PRJ_ID, LOCID, RECID, LONGNAME) VALUES (:P1, 9999, 1, 'Vorgabe')",
        {{"P1", project}});
  }

  // Every watched table's rows; a table that is gone reads as such.
  static std::vector<std::string> Snapshot(TVDOBASDatabase& connection) {
    std::vector<std::string> rows;
    for (const std::string& table : WatchedTables()) {
      if (!connection.TableInDBExists(table)) {
        rows.push_back(table + " missing");
        continue;
      }
      // Stored definitions are numbered per key, not by location.
      const std::string second = table == "VARNIK_SYS_PRJDEFS" ? "OBJ_ID" : "LOCID";
      try {
        const TVDOReadResult result = connection.VDO_ReadSQL("SELECT PRJ_ID, " + second + " FROM " + table +
                                                             " ORDER BY PRJ_ID, " + second);
        for (const auto& row : result.Rows)
          rows.push_back(table + " " + ValueToText(row.at(0)) + "/" + ValueToText(row.at(1)));
      } catch (const EVarnikError&) {
        // A table the test broke on purpose.
        rows.push_back(table + " without PRJ_ID");
      }
    }
    return rows;
  }

  static std::string ValueToText(const TVDOValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(static_cast<std::int64_t>(*real));
    return "null";
  }

  static std::vector<std::string> RowsOf(const std::vector<std::string>& snapshot, const std::string& key) {
    std::vector<std::string> rows;
    for (const std::string& row : snapshot)
      if (row.find(" " + key) != std::string::npos) rows.push_back(row);
    return rows;
  }

  // A table the statements need, replaced by one without PRJ_ID: its statement fails late.
  static void BreakTable(TVDOBASDatabase& connection, const std::string& table) {
    connection.DropTableInDB(table);
    connection.VDO_ExecuteSQL("CREATE TABLE " + table + " (OTHER INTEGER)");
  }

  struct TFaultCase {
    const char* Name;
    std::function<void(TVDOBASDatabase&)> Arrange;
    const char* ExpectedLine;
  };

  // Per case and engine: object P00001/1 with defaults stored, the case's arrangement, then the
  // operation must raise with AHeadline and the case's line and leave every table as it was.
  void ExpectNothingChanges(const std::vector<TFaultCase>& ACases,
                            const std::function<void(TGClass_Database&)>& AOperation, const char* AHeadline,
                            const std::function<void(TGClass_Database&)>& AAfterwards) {
    const auto source = Source();
    for (const TFaultCase& c : ACases) {
      SCOPED_TRACE(c.Name);
      OnEveryEngineClosed([&](TGClass_Database& database) {
        Open(database, *source);
        TVDOBASDatabase& connection = *database.VDODatabase;
        StoreObject(connection, "P00001", 1);
        StoreDefaults(connection, "P00001");
        c.Arrange(connection);
        const std::vector<std::string> before = Snapshot(connection);

        const std::string lines = RaisedLines([&] { AOperation(database); });

        EXPECT_NE(lines.find(AHeadline), std::string::npos) << lines;
        EXPECT_NE(lines.find(c.ExpectedLine), std::string::npos) << lines;
        EXPECT_EQ(Snapshot(connection), before);
        AAfterwards(database);
      });
    }
  }

  // The error of body, all its lines in one text ("none" when it did not raise).
  static std::string RaisedLines(const std::function<void()>& body) {
    try {
      body();
    } catch (const EVarnikError& e) {
      return ErrorListTextOneLine(e);
    }
    return "none";
  }
};

TEST_F(DBDataObjectLifecycleTest, DeletingAnObjectLeavesNoRowOfIt) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    StoreObject(connection, "P00001", 1);
    StoreObject(connection, "P00001", 2);
    StoreObject(connection, "P00002", 1);
    const std::vector<std::string> before = Snapshot(connection);
    database.OBJECT_LOCRegistryItemNeeded("P00001", 1);
    database.LastSaveObjectFailed = true;

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_Delete(database, "P00001", 1, {});

    const std::vector<std::string> after = Snapshot(connection);
    EXPECT_TRUE(RowsOf(after, "P00001/1").empty()) << ::testing::PrintToString(after);
    // The other object of the project and the same location ID of another project stay whole.
    EXPECT_EQ(RowsOf(after, "P00001/2"), RowsOf(before, "P00001/2"));
    EXPECT_EQ(RowsOf(after, "P00002/1"), RowsOf(before, "P00002/1"));
    EXPECT_EQ(RowsOf(before, "P00001/2").size(), 6U);
    EXPECT_FALSE(database.LastSaveObjectFailed);
    // The registry forgets the object: asking for it again reads the (now missing) row.
    EXPECT_THROW(database.OBJECT_LOCRegistryItemNeeded("P00001", 1), EVarnikError);
  });
}

TEST_F(DBDataObjectLifecycleTest, DeletingASavedObjectLeavesNoRowInAnyOfItsTables) {
  const auto source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::uint32_t id : {1U, 2U}) {
      auto object = NewStoredObject(database, "P00001", id);
      FillStoredObject(*object, id);
      records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
      records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});
    }
    const auto count = [&](const std::string& table, std::uint32_t id) {
      return Values(*database.VDODatabase,
                    "SELECT COUNT(*) FROM VARNIK_" + table + " WHERE LOCID = " + std::to_string(id))[0];
    };
    const std::vector<std::string> tables = {"LOC_BOHRWGEN", "LOC_BOHRWPRB", "HIS_BOHRWPRB", "LOC_BOHRWSND",
                                             "LOC_G1GRANLY", "LOC_G1GRPANL", "LOC_PRBREG",   "LOC_LOCREG"};
    for (const std::string& table : tables) ASSERT_NE(count(table, 1), "0") << table;

    records->OBJECT_Delete(database, "P00001", 1, {});

    for (const std::string& table : tables) {
      EXPECT_EQ(count(table, 1), "0") << table;
      EXPECT_NE(count(table, 2), "0") << table;
    }
  });
}

TEST_F(DBDataObjectLifecycleTest, DeletesThatCannotFinishChangeNothing) {
  // The registry statements run after the object-type tables' deletes.
  const std::vector<TFaultCase> cases = {
      {"late statement fails", [](TVDOBASDatabase& c) { BreakTable(c, "VARNIK_LOC_FILREG"); }, "VARNIK_LOC_FILREG"},
      {"measurement statement fails", [](TVDOBASDatabase& c) { BreakTable(c, "VARNIK_MES_MESREG"); },
       "VARNIK_MES_MESREG"},
  };
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  ExpectNothingChanges(
      cases, [&](TGClass_Database& database) { records->OBJECT_Delete(database, "P00001", 1, {}); },
      "remaining data with the LOCID 1 are still",
      // The registry still knows the object.
      [](TGClass_Database& database) { EXPECT_NO_THROW(database.OBJECT_LOCRegistryItemNeeded("P00001", 1)); });
}

// An object's documents go with it in the delete's transaction: all of them or, when a later
// statement fails, none.
TEST_F(DBDataObjectLifecycleTest, AnObjectsDocumentsAreDeletedWithItOrKeptWhole) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    StoreObject(connection, "P00001", 1);
    StoreObject(connection, "P00001", 2);
    TDocumentStore store(database);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    for (const char* invid : {"P000010001000000", "P000010001LOC002", "P000010002000000"}) {
      auto item = TG_Varnik::Create<TGClass_DocumentItem>();
      item->SetADC_NAME(invid);
      item->SetADC_TYPE("txt");
      item->SetADCLink_PRJID("P00001");
      item->SetADCLink_INVID(invid);
      item->SetADC_DATABytes({'x'});
      item->SetADC_SIZE(1);
      store.DOCUMENTS_AddDocument(*item, true);
    }
    const auto documents = [&] {
      std::vector<std::string> rows;
      for (const char* table : {"VARNIK_ADC_ADCDATA", "VARNIK_ADC_ADCLINK"})
        for (const std::string& id : Values(connection, std::string("SELECT ADC_ID FROM ") + table + " ORDER BY ADC_ID"))
          rows.push_back(std::string(table) + " " + id);
      return rows;
    };
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();

    records->OBJECT_Delete(database, "P00001", 2, {});
    EXPECT_EQ(documents(), (std::vector<std::string>{"VARNIK_ADC_ADCDATA 1", "VARNIK_ADC_ADCDATA 2",
                                                     "VARNIK_ADC_ADCLINK 1", "VARNIK_ADC_ADCLINK 2"}));
    EXPECT_FALSE(database.ObjectDetailsDocuments->HasINVID("P000010002000000"));

    BreakTable(connection, "VARNIK_LOC_FILREG");
    EXPECT_NE(RaisedLines([&] { records->OBJECT_Delete(database, "P00001", 1, {}); }), "none");
    EXPECT_EQ(documents().size(), 4U);
    EXPECT_TRUE(database.ObjectDetailsDocuments->HasINVID("P000010001000000"));
  });
}

TEST_F(DBDataObjectLifecycleTest, ADeleteTakesTheObjectOutOfStoredGroupsOnlyWhenAsked) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    StoreObject(connection, "P00001", 1);
    StoreObject(connection, "P00001", 2);
    // One group of the project and one of the whole database, each holding both objects.
    for (const char* key : {"P00001", "DBDEF"}) {
      auto group = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      group->SetQueryName("Gruppe");
      group->SetQueryExecuteType(gqqet_group);
      group->SetQueryResultType(gqqrt_loc);
      ASSERT_TRUE(database.QUERY_CheckAddGroupLocationObject(*group, "P00001", 1, "B1"));
      ASSERT_TRUE(database.QUERY_CheckAddGroupLocationObject(*group, "P00001", 2, "B2"));
      auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
      database.QUERY_AddQuery(*group, key, *items);
    }
    const auto members = [&](const char* key) {
      auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
      database.QUERY_LoadInfo(key, {}, *items);
      std::vector<std::int32_t> locations;
      for (std::int32_t i = 0; i < items->Count(); ++i) {
        auto* item = dynamic_cast<TGClass_PrjDefItem*>(items->At(i)->AsVarnik());
        const auto* query = dynamic_cast<const TGClass_GQQuery*>(item->Obj_Data());
        for (std::int32_t j = 0; query != nullptr && j < query->QueryResult()->Objects()->ObjectCount(); ++j)
          locations.push_back(query->QueryResult()->Objects()->ObjectAt(j)->LocationID());
      }
      return locations;
    };
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();

    records->OBJECT_Delete(database, "P00001", 2, {});
    EXPECT_EQ(members("P00001"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(members("DBDEF"), (std::vector<std::int32_t>{1, 2}));

    TPJ_DeleteObjectOptions options;
    options.Include(doopt_CheckRemoveObjectFromGroups);
    records->OBJECT_Delete(database, "P00001", 1, options);
    EXPECT_EQ(members("P00001"), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(members("DBDEF"), (std::vector<std::int32_t>{2}));
  });
}

TEST_F(DBDataObjectLifecycleTest, DeletingAProjectRemovesItsRowsAndRegistration) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    for (const char* project : {"P00001", "P00002"}) {
      StoreObject(connection, project, 1);
      StoreObject(connection, project, 2);
      StoreDefaults(connection, project);
    }
    // A general-data structure without its "DEF_" table: no statement may name it.
    connection.DropTableInDB("VARNIK_DEF_BOHRHEAD");
    const std::vector<std::string> before = Snapshot(connection);

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->PROJECT_Delete(database, *database.ProjectList()->FindProjectParams("P00001"));

    const std::vector<std::string> after = Snapshot(connection);
    EXPECT_TRUE(RowsOf(after, "P00001/").empty()) << ::testing::PrintToString(after);
    EXPECT_EQ(RowsOf(after, "P00002/"), RowsOf(before, "P00002/"));
    EXPECT_EQ(database.ProjectList()->FindProjectParams("P00001"), nullptr);
    EXPECT_FALSE(database.PRJMAN_PrjIdExists("P00001"));
    EXPECT_TRUE(database.PRJMAN_PrjIdExists("P00002"));
  });
}

TEST_F(DBDataObjectLifecycleTest, AProjectDeleteThatCannotFinishKeepsEverything) {
  const std::vector<TFaultCase> cases = {
      {"late statement fails", [](TVDOBASDatabase& c) { BreakTable(c, "VARNIK_LOC_PRBREG"); },
       "P00001 - Projekt P00001"},
      {"measurement statement fails", [](TVDOBASDatabase& c) { BreakTable(c, "VARNIK_MES_MESREG"); },
       "P00001 - Projekt P00001"},
  };
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  ExpectNothingChanges(
      cases,
      [&](TGClass_Database& database) {
        records->PROJECT_Delete(database, *database.ProjectList()->FindProjectParams("P00001"));
      },
      "could not be fully deleted",
      // The registration was rolled back with the rest, and is there once.
      [](TGClass_Database& database) {
        EXPECT_TRUE(database.PRJMAN_PrjIdExists("P00001"));
        EXPECT_NE(database.ProjectList()->FindProjectParams("P00001"), nullptr);
      });
}

// BOHR's main table has the investigation type "BOH", for which the database lists "D40" (small
// model, WERT a number); each object has one sample with a value.
class DBDataObjectMeasurementsTest : public DBDataObjectLifecycleTest {
 protected:
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> MeasuredSource() {
    auto definitions = Source();
    definitions->FindDefinitionsCoreStructure("BOHRHEAD")->GetDescription()->SetTab_InvestigationType("BOH");
    return definitions;
  }

  static void AddDataType(TGClass_Database& database) {
    auto description = InvestigationDescription("D40");
    TGClass_MeasurementDataType* dataType = description->GetDataTypes()->AddDataType("D40");
    AddValue(*dataType, "Wasser");
    AddRootDataType(database, *dataType);
  }

  // A description whose investigation type "BOH" lists the data type ADescriptor.
  static std::unique_ptr<TGClass_MeasurementDescription> InvestigationDescription(const char* ADescriptor) {
    auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    TGClass_MeasurementInvType* invType = description->GetInvTypes()->AddInvType("BOH");
    invType->GetDisplayName_LocalizeStrings()->SetupNew("Bohrung");
    invType->GetDataTypes()->AddString(ADescriptor);
    return description;
  }

  // The display name and the one parameter WERT, a number.
  static void AddValue(TGClass_MeasurementDataType& dataType, const std::string& displayName) {
    dataType.DisplayName_LocalizeStrings()->SetString(gstr_automatic, displayName);
    TGClass_FieldDef* value = dataType.ImportFromXLSGetFieldDefAndGroup("G01", "WERT");
    value->SetField_Name("WERT");
    value->SetFieldTypeType(varnft_Double);
    value->SetField_Grp("G01");
  }

  static void AddRootDataType(TGClass_Database& database, TGClass_MeasurementDataType& dataType) {
    MEASUREMENTS_LoadSystemData(database);
    ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(database, dataType, 0, nullptr, nullptr));
    MEASUREMENTS_LoadSystemData(database);
  }

  static void StoreSample(TVDOBASDatabase& connection, const std::string& invid, std::int64_t smpid,
                          const std::string& value) {
    connection.VDO_ExecuteSQL(
        "INSERT INTO VARNIK_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) VALUES (:P1, :P2, 'S', 'BOH', "
        "'D40')",
        {{"P1", smpid}, {"P2", invid}});
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_MES_D40TAB01 (INVID, INVTYPE, SMPID, WERT) VALUES (:P1, 'BOH', :P2, :P3)",
                              {{"P1", invid}, {"P2", smpid}, {"P3", std::stod(value)}});
  }

  // P00001/1 with one D40 sample of 1.5.
  static void OpenWithOneSample(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source) {
    Open(database, source);
    AddDataType(database);
    StoreObject(*database.VDODatabase, "P00001", 1);
    StoreSample(*database.VDODatabase, "P000010001BOH001", 1, "1.5");
  }

  // A closed database on a new SQLite file of the test folder.
  std::unique_ptr<TGClass_Database> FileDatabase(const std::string& fileName, const std::string& name) const {
    const std::string file = PathOf(fileName);
    PutFileText(file, "");
    return NewDatabase("DriverID=SQLite;Database=" + file, name);
  }

  // "INVID value" of every sample and "INVID" of every register row, sorted.
  static std::vector<std::string> Measurements(TVDOBASDatabase& connection) {
    std::vector<std::string> rows;
    const TVDOReadResult values = connection.VDO_ReadSQL("SELECT INVID, WERT FROM VARNIK_MES_D40TAB01");
    for (const auto& row : values.Rows) {
      const auto* number = std::get_if<double>(&row.at(1));
      rows.push_back(ValueToText(row.at(0)) + " " + (number != nullptr ? std::to_string(*number) : ValueToText(row.at(1))));
    }
    for (const std::string& invid : Values(connection, "SELECT INVID FROM VARNIK_MES_MESREG"))
      rows.push_back(invid + " registered");
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST_F(DBDataObjectMeasurementsTest, ObjectsAndProjectsAreDeletedAndCopiedWithTheirMeasurements) {
  const auto source = MeasuredSource();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    AddDataType(database);
    TVDOBASDatabase& connection = *database.VDODatabase;
    std::int64_t smpid = 0;
    for (const auto& [project, location, value] :
         std::vector<std::tuple<std::string, std::int32_t, std::string>>{
             {"P00001", 1, "1.5"}, {"P00001", 2, "2.5"}, {"P00002", 1, "3.5"}}) {
      StoreObject(connection, project, location);
      StoreSample(connection, project + "000" + std::to_string(location) + "BOH001", ++smpid, value);
    }
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();

    // Without measurements asked for, they stay.
    TPJ_DeleteObjectOptions withoutMeasurements;
    withoutMeasurements.Include(doopt_WithoutMeasurements);
    StoreObject(connection, "P00001", 3);
    StoreSample(connection, "P000010003BOH001", ++smpid, "9");
    records->OBJECT_Delete(database, "P00001", 3, withoutMeasurements);
    connection.VDO_ExecuteSQL("DELETE FROM VARNIK_MES_D40TAB01 WHERE INVID = 'P000010003BOH001'");
    ASSERT_EQ(Values(connection, "SELECT INVID FROM VARNIK_MES_MESREG WHERE INVID = 'P000010003BOH001'"),
              std::vector<std::string>{"P000010003BOH001"});
    connection.VDO_ExecuteSQL("DELETE FROM VARNIK_MES_MESREG WHERE INVID = 'P000010003BOH001'");

    records->OBJECT_Delete(database, "P00001", 2, {});
    EXPECT_EQ(Measurements(connection),
              (std::vector<std::string>{"P000010001BOH001 1.500000", "P000010001BOH001 registered",
                                        "P000020001BOH001 3.500000", "P000020001BOH001 registered"}));

    // The added object is P00002/2 and takes a copy of P00001/1's sample.
    auto object = Load(database, "P00001", 1);
    TAddObjectOptions options;
    options.Include(MeasurementOption_HandleMeasurements);
    records->OBJECT_Add(&database, database, *object, "P00002", options, {}, TStringList());
    ASSERT_EQ(object->ObjectID(), 2U);
    const std::vector<std::string> copied{"P000010001BOH001 1.500000", "P000010001BOH001 registered",
                                          "P000020001BOH001 3.500000", "P000020001BOH001 registered",
                                          "P000020002BOH001 1.500000", "P000020002BOH001 registered"};
    EXPECT_EQ(Measurements(connection), copied);

    records->PROJECT_Delete(database, *database.ProjectList()->FindProjectParams("P00001"));
    EXPECT_EQ(Measurements(connection), (std::vector<std::string>(copied.begin() + 2, copied.end())));
  });
}

TEST_F(DBDataObjectLifecycleTest, NewObjectsAreRefusedBeforeAnythingIsWritten) {
  struct TCase {
    const char* Name;
    std::function<void(TGClass_Database&)> Arrange;
    bool WithLink;
    const char* ExpectedLine;
  };
  const std::vector<TCase> cases = {
      {"project full",
       [](TGClass_Database& d) {
         d.VDODatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) "
                                       "VALUES ('P00001', 9998, 'BOHR', 'P000019998000', 0)");
       },
       false, "9998 objects"},
      {"project write protected",
       [](TGClass_Database& d) { d.ProjectList()->FindProjectParams("P00001")->SetPrjOptions(1); }, false,
       "write protected"},
  };
  const auto source = Source();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OnEveryEngineClosed([&](TGClass_Database& database) {
      Open(database, *source);
      c.Arrange(database);
      const std::vector<std::string> before = Snapshot(*database.VDODatabase);

      auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
      std::string project = "P00001";
      const std::string lines =
          RaisedLines([&] { records->OBJECT_New(database, "BOHR", project, c.WithLink, "INV", "PRB", true); });

      EXPECT_NE(lines.find("The object could not be created."), std::string::npos) << lines;
      EXPECT_NE(lines.find(c.ExpectedLine), std::string::npos) << lines;
      EXPECT_EQ(Snapshot(*database.VDODatabase), before);
    });
  }
}

TEST_F(DBDataObjectLifecycleTest, AnObjectMadeWithALinkHasItsLinkRow) {
  auto source = StoredObjectTypeDefinitions();
  source->FindObjectType(kStoredType)->AddCoreTableDescriptor("BOHRWLNK");
  // The link columns with the dimensions the link table's template asks for.
  stored_object_detail::AddTable(*source, "BOHRWLNK", 12, {"LOCID", "RECID", "INVID"});
  TGClass_FieldDefs* links = source->FindDefinitionsCoreStructure("BOHRWLNK")->GetFieldDefs();
  links->AddField("LNKINVID", "C", 16, 0, 4, 0, "");
  links->AddField("INVIDT", "C", 60, 0, 5, 0, "");
  links->AddField("LNKINVIDT", "C", 60, 0, 6, 0, "");
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    std::string project = "P00001";
    ASSERT_EQ(records->OBJECT_New(database, kStoredType, project, true, "P000070001PRB001", "PRB", true), 1U);
    const auto column = [&](const std::string& field) {
      return Values(*database.VDODatabase, "SELECT " + field + " FROM VARNIK_LOC_BOHRWLNK");
    };
    const std::string own = Load(database, "P00001", 1)->INVID_GetLocationINVID();
    EXPECT_EQ(own.substr(0, 10), "P000010001");
    EXPECT_EQ(column("LOCID"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column("INVID"), (std::vector<std::string>{own}));
    EXPECT_EQ(column("LNKINVID"), (std::vector<std::string>{"P000070001PRB001"}));
    EXPECT_EQ(column("INVIDT"), (std::vector<std::string>{own}));
    EXPECT_EQ(column("LNKINVIDT"), (std::vector<std::string>{"PRB"}));
    // Without the link flag no link row is written.
    ASSERT_EQ(records->OBJECT_New(database, kStoredType, project, false, "P000070001PRB001", "PRB", true), 2U);
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM VARNIK_LOC_BOHRWLNK"),
              (std::vector<std::string>{"1"}));
  });
}

TEST_F(DBDataObjectLifecycleTest, NewObjectsAreNumberedFromOneWithRecordGUIDs) {
  const auto source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 3; ++i) {
      std::string project = "P00001";
      ids.push_back(records->OBJECT_NewToProject(database, kStoredType, project));
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT LOCID FROM VARNIK_LOC_LOCREG ORDER BY LOCID"),
              (std::vector<std::string>{"1", "2", "3"}));
    std::vector<std::string> guids;
    for (std::uint32_t id : ids) {
      auto object = Load(database, "P00001", id);
      EXPECT_EQ(object->GENDATA_GetFieldContent("LONGNAME"), "New object");
      guids.push_back(object->GENDATA_GetFieldContent("VARNIKGUID"));
      EXPECT_FALSE(guids.back().empty());
    }
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(std::unique(guids.begin(), guids.end()), guids.end());
    EXPECT_EQ(SystemObjectTypeDefinitions() == nullptr ? std::string(kStoredType)
                                                        : SystemObjectTypeDefinitions()->LastCreatedObjectType,
              kStoredType);

    // A default of LONGNAME names the next object instead.
    database.ObjectTypeDefinitions->FindGeneralDataField(kStoredType, "LONGNAME")->SetField_Def("Neue Bohrung");
    std::string project = "P00001";
    EXPECT_EQ(records->OBJECT_New(database, kStoredType, project), 4U);
    EXPECT_EQ(General(database, "P00001", 4, "LONGNAME"), "Neue Bohrung");
  });
}

TEST_F(DBDataObjectLifecycleTest, ANewObjectGetsItsGeometryRowOrNothingAtAll) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    std::string project = "P00001";
    ASSERT_EQ(records->OBJECT_New(database, "BOHR", project), 1U);
    EXPECT_EQ(Values(connection, "SELECT RECID FROM VARNIK_LOC_BOHRGEO WHERE PRJ_ID = 'P00001' AND LOCID = 1"),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(RowsOf(Snapshot(connection), "P00001/1"),
              (std::vector<std::string>{"VARNIK_LOC_LOCREG P00001/1", "VARNIK_LOC_BOHRHEAD P00001/1",
                                        "VARNIK_LOC_BOHRGEO P00001/1"}));

    // The geometry row is the last statement: its failure takes back the registry row and the save.
    BreakTable(connection, "VARNIK_LOC_BOHRGEO");
    const std::vector<std::string> before = Snapshot(connection);
    const std::string lines = RaisedLines([&] { records->OBJECT_New(database, "BOHR", project); });
    EXPECT_NE(lines.find("The object could not be created."), std::string::npos) << lines;
    EXPECT_EQ(Snapshot(connection), before);
  });
}

TEST_F(DBDataObjectLifecycleTest, UniqueLocationIDsFollowTheLargestRegisteredINVID) {
  const auto source = Source();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    database.VDODatabase->SetUniqueLocationID(true);
    database.VDODatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM) "
                                         "VALUES ('000012', 7, 'BOHR', '0000120007000', 0)");
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    std::string project;
    EXPECT_EQ(records->OBJECT_New(database, "BOHR", project), 8U);
    EXPECT_EQ(project, "000012");
    // An added object ignores the project it is offered: the database gives the pair.
    auto object = Load(database, "000012", 8);
    records->OBJECT_Add(nullptr, database, *object, "P00001", {}, {}, TStringList());
    EXPECT_EQ(object->ProjectID(), "000012");
    EXPECT_EQ(object->ObjectID(), 9U);
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT LOCID FROM VARNIK_LOC_BOHRHEAD ORDER BY LOCID"),
              (std::vector<std::string>{"8", "9"}));
  });
}

TEST_F(DBDataObjectLifecycleTest, AddedObjectsKeepOrTakeTheirLocationID) {
  const auto source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001", "P00002"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (int i = 0; i < 3; ++i) records->OBJECT_NewToProject(database, kStoredType, "P00001");
    records->OBJECT_NewToProject(database, kStoredType, "P00002");

    struct TCase {
      std::uint32_t Source;
      bool UseObjectID;
      std::uint32_t Expected;
    };
    for (const TCase& c : std::vector<TCase>{{3, true, 3}, {2, false, 4}}) {
      SCOPED_TRACE(c.Source);
      auto object = Load(database, "P00001", c.Source);
      TAddObjectOptions options;
      if (c.UseObjectID) options.Include(ObjectOption_UseObjectID);
      // Without a source database there are no documents or measurements to copy, asked or not.
      options.Include(DocumentOption_HandleDocuments);
      records->OBJECT_Add(nullptr, database, *object, "P00002", options, {}, TStringList());
      EXPECT_EQ(object->ProjectID(), "P00002");
      EXPECT_EQ(object->ObjectID(), c.Expected);
      EXPECT_EQ(General(database, "P00002", c.Expected, "LONGNAME"), "New object");
    }

    // With a source, the object's documents travel to the new object.
    TDocumentStore store(database);
    store.DOCUMENTS_GetObjectTypeDefs()->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    auto document = TG_Varnik::Create<TGClass_DocumentItem>();
    document->SetADC_NAME("Schichtenverzeichnis");
    document->SetADC_TYPE("txt");
    document->SetADCLink_PRJID("P00001");
    document->SetADCLink_INVID("P000010001BOR001");
    document->SetADC_DATABytes({'a', 'b'});
    document->SetADC_SIZE(2);
    store.DOCUMENTS_AddDocument(*document, true);
    auto object = Load(database, "P00001", 1);
    TAddObjectOptions options;
    options.Include(DocumentOption_HandleDocuments);
    records->OBJECT_Add(&database, database, *object, "P00002", options, {}, TStringList());
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT INVID FROM VARNIK_ADC_ADCLINK WHERE PRJ_ID = 'P00002'"),
              (std::vector<std::string>{"P00002" + PadLeftChar(std::to_string(object->ObjectID()), U'0', 4) + "BOR001"}));
  });
}

TEST_F(DBDataObjectLifecycleTest, ProjectCopiesGiveNewGUIDsOnlyWithinOneDatabaseAndStopWhenCancelled) {
  const auto source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001", "P00002"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (int i = 0; i < 2; ++i) records->OBJECT_NewToProject(database, kStoredType, "P00001");
    const auto guids = [](TGClass_Database& db, const char* project) {
      std::vector<std::string> values;
      for (std::uint32_t id : {1U, 2U}) values.push_back(General(db, project, id, "VARNIKGUID"));
      return values;
    };
    const std::vector<std::string> original = guids(database, "P00001");

    TStringList types;
    types.Add(std::string(kStoredType));
    {
      // A cancelled request copies nothing.
      TVDORequestCancelScope request;
      CancelCurrentRequest();
      records->PROJECT_Copy(database, database, "P00001", "P00002", types, TStringList(), {});
      EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00002'"),
                (std::vector<std::string>{"0"}));
    }
    records->PROJECT_Copy(database, database, "P00001", "P00002", types, TStringList(), {});
    const std::vector<std::string> copied = guids(database, "P00002");
    for (std::size_t i = 0; i < original.size(); ++i) EXPECT_NE(copied[i], original[i]);

    auto other = NewDatabase(NewSQLiteDatabase("Ziel Ö.db"), "Zieldatenbank");
    OpenWithStoredObjectType(*other, *source);
    CreateProjects(*other, {"Z00001"});
    records->PROJECT_Copy(database, *other, "P00001", "Z00001", types, TStringList(), {});
    EXPECT_EQ(guids(*other, "Z00001"), original);
    other->VarnikClose();
  });
}

TEST_F(DBDataObjectLifecycleTest, AProjectSentToAnotherDatabaseKeepsItsIdentityAndObjects) {
  const auto source = StoredObjectTypeDefinitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    CreateProjects(database, {"P00001"});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (int i = 0; i < 2; ++i) records->OBJECT_NewToProject(database, kStoredType, "P00001");
    TGClass_DatabaseProject* project = database.PROJECT_Needed("P00001");
    ASSERT_NE(project, nullptr);

    auto other = NewDatabase(NewSQLiteDatabase("Versand Ö.db"), "Versand");
    ASSERT_TRUE(other->VarnikOpen(true, "", true));
    other->STRUCTURE_PrepareDatabase();
    records->PROJECT_CopyToSendData(database, *other, *project, {});

    const TGClass_ProjectParams* sent = other->ProjectList()->FindProjectParams("P00001");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->PrjName(), "Projekt P00001");
    EXPECT_EQ(sent->PrjDatabaseName(), other->DatabaseName());
    EXPECT_EQ(Values(*other->VDODatabase, "SELECT LOCID FROM VARNIK_LOC_LOCREG ORDER BY LOCID"),
              (std::vector<std::string>{"1", "2"}));
    // The project is closed again in the destination.
    EXPECT_EQ(other->DatabaseProjectsCache()->FindProject("P00001"), nullptr);

    other->VarnikClose();
  });
}

TEST_F(DBDataObjectMeasurementsTest, AnObjectsMeasurementsAreCopiedWithinADatabase) {
  const auto source = MeasuredSource();
  const struct {
    const char* Case;
    const char* ToProject;
    std::uint32_t ToObject;
    const char* Copy;  // INVID of the copied sample; empty when the copy is refused
  } cases[] = {
      {"other project", "P00002", 5, "P000020005BOH001"},
      {"other object", "P00001", 2, "P000010002BOH001"},
      {"same object keeps its INVID", "P00001", 1, "P000010001BOH001"},
      {"wildcard in the project", "P0000_", 1, ""},
      {"lower case project", "p00002", 1, ""},
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    AddDataType(database);
    TVDOBASDatabase& connection = *database.VDODatabase;
    StoreObject(connection, "P00001", 1);
    StoreSample(connection, "P000010001BOH001", 1, "1.5");
    StoreSample(connection, "P000010003BOH001", 2, "7.5");  // another object: never copied
    const std::vector<std::string> before = Measurements(connection);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Case);
      auto set = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
      if (std::string(c.Copy).empty()) {
        EXPECT_THROW(set->COMPLEX_CopyObjectMeasurements(database, database, "BOHR", "P00001", c.ToProject, 1,
                                                         c.ToObject, nullptr, {}),
                     EVarnikError);
        EXPECT_EQ(Measurements(connection), before);
        continue;
      }
      set->COMPLEX_CopyObjectMeasurements(database, database, "BOHR", "P00001", c.ToProject, 1, c.ToObject, nullptr,
                                          {});
      std::vector<std::string> expected = before;
      expected.push_back(std::string(c.Copy) + " 1.500000");
      expected.push_back(std::string(c.Copy) + " registered");
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Measurements(connection), expected);
      // Back to the source rows alone for the next case.
      connection.VDO_ExecuteSQL("DELETE FROM VARNIK_MES_D40TAB01 WHERE SMPID > 2");
      connection.VDO_ExecuteSQL("DELETE FROM VARNIK_MES_MESREG WHERE SMPID > 2");
      ASSERT_EQ(Measurements(connection), before);
    }
  });
}

TEST_F(DBDataObjectMeasurementsTest, AnObjectsMeasurementsAreCopiedToAnotherDatabase) {
  const auto source = MeasuredSource();
  std::int32_t run = 0;
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithOneSample(database, *source);
    TVDOBASDatabase& connection = *database.VDODatabase;
    const std::vector<std::string> before = Measurements(connection);

    auto destination = FileDatabase("copy" + std::to_string(++run) + ".db", "Prüfdatenbank");
    Open(*destination, *source);
    AddDataType(*destination);
    StoreSample(*destination->VDODatabase, "P000020001BOH001", 1, "4.5");
    auto set = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    set->COMPLEX_CopyObjectMeasurements(database, *destination, "BOHR", "P00001", "P00002", 1, 3, nullptr, {});

    EXPECT_EQ(Measurements(connection), before);
    EXPECT_EQ(Measurements(*destination->VDODatabase),
              (std::vector<std::string>{"P000020001BOH001 4.500000", "P000020001BOH001 registered",
                                        "P000020003BOH001 1.500000", "P000020003BOH001 registered"}));
  });
}

TEST_F(DBDataObjectMeasurementsTest, AProjectSentWithMeasurementsTakesItsDataTypesAlong) {
  const auto source = MeasuredSource();
  std::int32_t run = 0;
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithOneSample(database, *source);
    TStringList types;
    database.OBJECTTYPE_GetObjectTypes(types, "P00001");
    EXPECT_EQ(types.Lines(), (std::vector<std::string>{"BOHR"}));

    auto destination = FileDatabase("send" + std::to_string(++run) + ".db", "Versand");
    ASSERT_TRUE(destination->VarnikOpen(true, "", true));
    destination->STRUCTURE_PrepareDatabase();
    MEASUREMENTS_LoadSystemData(*destination);
    TAddObjectOptions options;
    options.Include(MeasurementOption_HandleMeasurements);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->PROJECT_CopyToSendData(database, *destination, *database.PROJECT_Needed("P00001"), options);
    EXPECT_EQ(Values(*destination->VDODatabase, "SELECT DAT_TYPE FROM VARNIK_SYS_DATTYPES"),
              (std::vector<std::string>{"D40"}));
    EXPECT_EQ(Measurements(*destination->VDODatabase),
              (std::vector<std::string>{"P000010001BOH001 1.500000", "P000010001BOH001 registered"}));
    destination->VarnikClose();
  });
}

// "C40" is complex: each sample (WERT) carries detail samples of "C41" (WERT) below it.
class DBDataObjectComplexMeasurementsTest : public DBDataObjectMeasurementsTest {
 protected:
  static void AddComplexDataType(TGClass_Database& database) {
    auto description = InvestigationDescription("C40");
    TGClass_MeasurementDataType* root = description->GetDataTypes()->AddDataType("C40");
    TGClass_MeasurementDataType* detail =
        root->MeasurementDataTypeGroups()->AddGroup("G")->MeasurementDataTypes()->AddDataType("C41");
    for (TGClass_MeasurementDataType* type : {root, detail}) AddValue(*type, "Komplex " + type->Descriptor());
    AddRootDataType(database, *root);
  }

  static void StoreComplexSample(TVDOBASDatabase& connection, const std::string& type, const std::string& invid,
                                 std::int64_t smpid, std::int64_t parent, double value) {
    // A root sample has no PARSMPID at all.
    const std::string parentColumn = parent != 0 ? ", PARSMPID" : "";
    const std::string parentValue = parent != 0 ? ", " + std::to_string(parent) : "";
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE" + parentColumn +
                                  ") VALUES (:P1, :P2, 'S', 'BOH', :P3" + parentValue + ")",
                              {{"P1", smpid}, {"P2", invid}, {"P3", type}});
    connection.VDO_ExecuteSQL("INSERT INTO VARNIK_MES_" + type +
                                  "TAB01 (INVID, INVTYPE, SMPID, WERT) VALUES (:P1, 'BOH', :P2, :P3)",
                              {{"P1", invid}, {"P2", smpid}, {"P3", value}});
  }

  // "TYPE INVID WERT parent-WERT" of every sample: the tree read back without its SMPIDs.
  static std::vector<std::string> Tree(TVDOBASDatabase& connection) {
    std::vector<std::string> rows;
    const TVDOReadResult result = connection.VDO_ReadSQL(
        "SELECT R.DAT_TYPE, R.INVID, V.WERT, P.WERT FROM VARNIK_MES_MESREG R "
        "JOIN (SELECT SMPID, WERT FROM VARNIK_MES_C40TAB01 UNION ALL SELECT SMPID, WERT FROM VARNIK_MES_C41TAB01) V "
        "ON V.SMPID = R.SMPID LEFT JOIN VARNIK_MES_C40TAB01 P ON P.SMPID = R.PARSMPID");
    for (const auto& row : result.Rows) {
      std::string line;
      for (const auto& value : row) {
        const auto* number = std::get_if<double>(&value);
        line += (number != nullptr ? std::to_string(*number) : ValueToText(value)) + " ";
      }
      rows.push_back(line);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST_F(DBDataObjectComplexMeasurementsTest, ComplexMeasurementsAreCopiedAsTrees) {
  const auto source = MeasuredSource();
  std::int32_t run = 0;
  const std::vector<std::string> sourceTree{
      "C40 P000010001BOH001 1.500000 null ", "C41 P000010001BOH001 2.500000 1.500000 ",
      "C41 P000010001BOH001 3.500000 1.500000 "};
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    AddComplexDataType(database);
    TVDOBASDatabase& connection = *database.VDODatabase;
    StoreObject(connection, "P00001", 1);
    StoreComplexSample(connection, "C40", "P000010001BOH001", 10, 0, 1.5);
    StoreComplexSample(connection, "C41", "P000010001BOH001", 11, 10, 2.5);
    StoreComplexSample(connection, "C41", "P000010001BOH001", 12, 10, 3.5);
    ASSERT_EQ(Tree(connection), sourceTree);

    // Within the database: the copy is a second tree under the new INVID.
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->COMPLEX_CopyObjectMeasurements(
        database, database, "BOHR", "P00001", "P00002", 1, 4, nullptr, {});
    std::vector<std::string> expected = sourceTree;
    for (const std::string& line : sourceTree) expected.push_back(ReplaceAll(line, "P000010001", "P000020004"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Tree(connection), expected);

    // Into another database, which holds the same data type.
    const std::string file = PathOf("complex" + std::to_string(++run) + ".db");
    PutFileText(file, "");
    auto destination = NewDatabase("DriverID=SQLite;Database=" + file);
    Open(*destination, *source);
    AddComplexDataType(*destination);
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->COMPLEX_CopyObjectMeasurements(
        database, *destination, "BOHR", "P00001", "P00002", 1, 7, nullptr, {});
    std::vector<std::string> copied;
    for (const std::string& line : sourceTree) copied.push_back(ReplaceAll(line, "P000010001", "P000020007"));
    EXPECT_EQ(Tree(*destination->VDODatabase), copied);
    EXPECT_EQ(Tree(connection), expected);
  });
}

}  // namespace
}  // namespace varnik
