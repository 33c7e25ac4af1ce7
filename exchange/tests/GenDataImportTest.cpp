// The general-data import on a database: new objects of a type from a source file the test
// writes, with the project's defaults, a free identity each without a project and the result
// group; updates of the objects a group holds, as the update type says; the query content of the
// editable objects, plausibility errors, a cancelled run.
#include "exchange/imports/MesImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/DateText.h"
#include "core/util/RequestCancel.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/tests/support/MesImportTestSupport.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/DatabaseQueryModel.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

// A quote, a bracket and a semicolon in one value. It must arrive as plain text in the column and
// as the object's name in the result group; pasted into a statement, it would end the string
// early.
constexpr std::string_view kInjection = "x'); DROP TABLE MES_MESREG; --";
// A day number with the time as its fraction, .5 being noon. The fixed clock lets the first and
// last protocol lines be compared exactly.
constexpr double kClock = 45355.5;  // 04.03.2024 12:00
constexpr const char* kProject = "PRJ001";

using TTexts = std::vector<std::string>;

// The program's object type definitions for the scope of a test.
struct TSystemDefinitionsScope {
  // Takes over the definitions and makes them the program's until the scope ends.
  explicit TSystemDefinitionsScope(std::unique_ptr<TGClass_ObjectTypeDefinitions> ADefinitions) {
    ReplaceSystemObjectTypeDefinitions(std::move(ADefinitions));
  }
  // Frees the definitions and does not put back what was set before, so such scopes are not meant
  // to be nested.
  ~TSystemDefinitionsScope() { FreeSystemObjectTypeDefinitions(); }
};

// On the measurement database fixture as the other import tests: the classes of one test program
// are provided in one order.
class GenDataImportTest : private TMesImportRunClassesProvided, public TMeasurementDatabaseTest {
 protected:
  // The base that provides the classes is listed first and is therefore constructed before the
  // database fixture. An import is made here already because Source uses the data source of
  // FImport, and the tests call Source before WithObjects.
  GenDataImportTest() : TMeasurementDatabaseTest("gendataimport") {
    RegisterDatabaseQueryModel();
    NewImport(GMesImportGenData_NewObjects);
  }

  // The short name links a source row to an object; the long name and X are imported.
  void NewImport(TGMesImportMode mode) {
    // A new import drops the options, counts, callbacks and query content of the one before.
    // Whatever a test sets on FImport must therefore come after this call.
    FImport = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    FImport->ImportMode = mode;
    FImport->Now = [] { return kClock; };
    FImport->ParameterLink()->SetDataObjectTypeDesc(kStoredType);
    // Each entry reads object field=source column, so the value under Name ends up in LONGNAME.
    FImport->ParameterLink()->ImportLinks(TStringList({"SHORTNAME=Kurz", "LONGNAME=Name", "XCOORD=X"}));
    // Kurz is both imported and used as the link: its value is compared with SHORTNAME to find the
    // object to update.
    FImport->MesPointLink()->SetLinkField("Kurz");
    FImport->MesPointLink()->SetGenDataField("SHORTNAME");
    FImport->Options()->Records()->SetUpdateRecords(true);
  }

  // The caller owns the table, so one source serves all engines although NewImport replaces the
  // import for each of them.
  std::unique_ptr<TGClass_Table> Source(std::string_view text) {
    return ReadTestImportSource(PathOf("source.csv"), text, FImport->DataSource());
  }

  static void CreateProject(TGClass_Database& database, const char* id) {
    // A failed ASSERT only leaves this function. Callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // so that the test stops as well.
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, id, std::string("Projekt ") + id, "Jörg", "", {}, error))
        << error;
    database.PROJECT_Create(*params);
  }

  static void StoreObject(TGClass_Database& database, std::uint32_t id, std::string_view shortName,
                          bool readOnly = false) {
    auto object = NewStoredObject(database, kProject, id);
    // Set before the LOCREG command below, so that the object is registered as read-only from the
    // start.
    if (readOnly) object->LocRegOptions = 1;
    AddStoredRecord(*object, kStoredGeneral, 1, {{"SHORTNAME", std::string(shortName)}, {"LONGNAME", "Bohrung"}});
    object->TABLES_SetAllUpdStatus();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{});
  }

  // Per engine: the type registered, project PRJ001 with B1 (1) and B2 (2), a group of both, and
  // the import made anew in the mode.
  void WithObjects(TGMesImportMode mode, const std::function<void(TGClass_Database&)>& body) {
    // The body runs for each engine on the same starting data, so one set of expected values holds
    // for all of them. The steps build on each other: the objects need the type and the project,
    // and the group needs the objects.
    OnEveryEngineClosed([&](TGClass_Database& database) {
      NewImport(mode);
      ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(database, *StoredObjectTypeDefinitions()));
      ASSERT_NO_FATAL_FAILURE(CreateProject(database, kProject));
      StoreObject(database, 1, "B1");
      // FReadOnlyB2 is read at this point, so a test sets it before it calls WithObjects.
      StoreObject(database, 2, "B2", FReadOnlyB2);
      FGroup = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      FGroup->SetQueryName("Gruppe");
      FGroup->SetQueryExecuteType(gqqet_group);
      FGroup->SetQueryResultType(gqqrt_loc);
      database.QUERY_CheckAddGroupLocationObject(*FGroup, kProject, 1, "B1");
      database.QUERY_CheckAddGroupLocationObject(*FGroup, kProject, 2, "B2");
      body(database);
    });
  }

  // A general-data column of the stored objects in LOCID order.
  static TTexts Column(TGClass_Database& database, std::string_view column) {
    // The order gives the positions in the result a meaning: with one project, index 0 is location
    // 1. Without it an engine may return the rows in any order.
    return Values(*database.VDODatabase, "SELECT " + std::string(column) + " FROM " +
                                             database.SQL_GetTableName("LOC_" + std::string(kStoredGeneral)) +
                                             " ORDER BY PRJ_ID, LOCID");
  }

  TTexts Protocol() const { return TTexts(FImport->ImportProtocol.begin(), FImport->ImportProtocol.end()); }

  // For the objects imported in these tests VisName equals the long name, so the expected lists
  // hold long names and not short ones.
  static TTexts Names(const TGClass_GQQuery& group) {
    TTexts names;
    for (std::int32_t i = 0; i < group.ObjectCount(); ++i) names.push_back(group.ObjectAt(i)->VisName());
    return names;
  }

  std::unique_ptr<TGClass_GMesImport> FImport;
  std::unique_ptr<TGClass_GQQuery> FGroup;
  bool FReadOnlyB2 = false;
};

TEST_F(GenDataImportTest, NewObjectsTakeTheProjectDefaultsAndTheirValuesAndJoinTheResultGroup) {
  // Three cases in one source: a full row, a row of separators only, and a row whose name has to
  // be quoted because it contains the separator ';' and whose X is empty.
  auto source = Source("Kurz;Name;X\r\nN1;Neu 1;3500.5\r\n;;\r\nN2;\"" + std::string(kInjection) + "\";\r\n");
  WithObjects(GMesImportGenData_NewObjects, [&](TGClass_Database& database) {
    // The project's stored defaults: every new object of the type starts with EPSG 25832.
    auto defaults = NewStoredObject(database, kProject, 0);
    // This object with location ID 0 only carries the defaults. It goes to LOCDEF_SetDefaults and
    // is not saved as an object, so it does not appear in the columns read below.
    AddStoredRecord(*defaults, kStoredGeneral, 1, {{"EPSG", "25832"}});
    TG_Varnik::CreateRoot<TGClass_DBData_Object>()->LOCDEF_SetDefaults(database, kProject, *defaults, true);
    FImport->CurrentProjectID = kProject;

    // Building prepares ImportData and the counts; the objects are written by
    // ExecuteObjectTypeImportData. States and values can therefore be checked before anything is
    // stored.
    FImport->BuildObjectTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    // The empty row gives no record.
    ASSERT_EQ(data.RecordCount(), 2);
    for (std::int32_t r = 0; r < 2; ++r) {
      EXPECT_EQ(StateOf(*data.GetRecord(r)), gmirs_NewImport);
      EXPECT_EQ(data.GetRecord(r)->RecordState(), trst_new);
      // The source has no EPSG column, so this value can only come from the project's defaults.
      EXPECT_EQ(data.GetRecord(r)->GetValue("EPSG"), "25832");
    }
    EXPECT_EQ(data.GetRecord(0)->GetValue("LONGNAME"), "Neu 1");
    // Compared as a number, as is EPSG below, so that differences in the text form, such as
    // trailing zeros, do not matter.
    EXPECT_EQ(std::stod(data.GetRecord(0)->GetValue("XCOORD")), 3500.5);
    EXPECT_EQ(FImport->Counts.CountNewRecords, 2);

    auto result = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    result->SetQueryExecuteType(gqqet_group);
    result->SetQueryResultType(gqqrt_loc);
    EXPECT_TRUE(FImport->ExecuteObjectTypeImportData(source.get(), result.get()));
    EXPECT_EQ(Column(database, "SHORTNAME"), (TTexts{"B1", "B2", "N1", "N2"}));
    EXPECT_EQ(Column(database, "LONGNAME"), (TTexts{"Bohrung", "Bohrung", "Neu 1", std::string(kInjection)}));
    // B1 and B2 hold 1 and 2, so the new objects get 3 and 4 in the order of the source rows.
    EXPECT_EQ(Column(database, "LOCID"), (TTexts{"1", "2", "3", "4"}));
    const TTexts epsg = Column(database, "EPSG");
    EXPECT_EQ(std::stoi(epsg.at(2)), 25832);
    EXPECT_EQ(std::stoi(epsg.at(3)), 25832);
    EXPECT_EQ(Names(*result), (TTexts{"Neu 1", std::string(kInjection)}));
    EXPECT_EQ(result->ObjectAt(1)->LocationID(), 4);

    const TTexts protocol = Protocol();
    // Ends the test when there are too few lines, since index 4 is read below.
    ASSERT_GE(protocol.size(), 5u);
    EXPECT_EQ(protocol.front(), "Import general data: " + DateTimeToLocalOrderText(kClock));
    EXPECT_EQ(protocol[4], "New data records: 2");
    EXPECT_EQ(protocol.back(), "Data import completed. " + DateTimeToLocalOrderText(kClock));
  });
}

TEST_F(GenDataImportTest, WithoutACurrentProjectEachNewObjectTakesAFreeIdentityOfItsOwn) {
  auto source = Source("Kurz;Name\nN1;Eins\nN2;Zwei\n");
  OnEveryEngineClosed([&](TGClass_Database& database) {
    NewImport(GMesImportGenData_NewObjects);
    ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(database, *StoredObjectTypeDefinitions()));
    database.VDODatabase->SetUniqueLocationID(true);
    FImport->BuildObjectTypeImportData(database, source.get());
    ASSERT_EQ(FImport->Counts.CountNewRecords, 2);
    EXPECT_TRUE(FImport->ExecuteObjectTypeImportData(source.get(), nullptr));
    const TTexts invids = Values(*database.VDODatabase,
                                 "SELECT INVID FROM " + database.SQL_GetTableName("LOC_LOCREG") + " ORDER BY INVID");
    ASSERT_EQ(invids.size(), 2u);
    // Only the first ten characters are compared. They must differ between the two objects and
    // consist of digits, so no project ID like PRJ001 can be part of them.
    EXPECT_NE(invids[0].substr(0, 10), invids[1].substr(0, 10));
    for (const std::string& invid : invids)
      EXPECT_EQ(invid.substr(0, 10).find_first_not_of("0123456789"), std::string::npos) << invid;
    EXPECT_EQ(Column(database, "SHORTNAME"), (TTexts{"N1", "N2"}));
  });
}

TEST_F(GenDataImportTest, UpdatesFollowTheUpdateTypeAndRowsWithoutAnObjectStayOut) {
  // One row that links and three that do not: B9 has no object, "b2" differs from B2 in case, and
  // the last row has no link value.
  auto source = Source("Kurz;Name;X\nB1;Neu;100\nB9;Nie;1\nb2;klein;2\n;Ohne;3\n");
  struct TCase {
    TGMesImportRecordUpdateType UpdateType;
    TTexts LongNames;
  };
  // Both update types meet the same data. LONGNAME already holds "Bohrung", so Extend keeps it and
  // Replace writes "Neu". X is empty in the stored object, so both write 100.
  for (const TCase& c : {TCase{gmirup_Extend, {"Bohrung", "Bohrung"}}, TCase{gmirup_Replace, {"Neu", "Bohrung"}}}) {
    SCOPED_TRACE(static_cast<int>(c.UpdateType));
    WithObjects(GMesImportGenData_UpdateObjects, [&](TGClass_Database& database) {
      FImport->Options()->Records()->SetUpdateType(c.UpdateType);
      // Has to come before building: the rows find their objects in the query content, and without
      // it an update import gets no records.
      FImport->CheckBuildQueryContent(database, *FGroup);
      ASSERT_NE(FImport->QueryContent, nullptr);
      FImport->BuildObjectTypeImportData(database, source.get());
      const TGClass_Table& data = *FImport->ImportData;
      ASSERT_EQ(data.RecordCount(), 4);
      // The link value must match exactly: "b2" finds no "B2", an empty one nothing.
      EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_UpdateImport);
      // Rows without an object still become records, which lets the protocol report each of them.
      // Writing passes over them, so the stored objects stay two.
      for (std::int32_t r = 1; r < 4; ++r) EXPECT_EQ(StateOf(*data.GetRecord(r)), gmirs_WithoutMesPointLink) << r;
      // The record knows the object it updates, and so does every copy of it.
      const TGClass_Record& update = *data.GetRecord(0);
      auto copies = TG_Varnik::CreateRoot<TGClass_Table>();
      // Project and location are kept as values at fixed positions of the record, so a copy
      // carries them along.
      for (const TGClass_Record* record : {&update, static_cast<const TGClass_Record*>(copies->AddRecord(&update))}) {
        EXPECT_EQ(record->GetValue(TGClass_GMesImport::kQueryContentProjectIndex), kProject);
        EXPECT_EQ(record->GetValueInt(TGClass_GMesImport::kQueryContentLocationIndex), 1);
      }
      EXPECT_EQ(FImport->Counts.CountUpdateRecords, 1);

      EXPECT_TRUE(FImport->ExecuteObjectTypeImportData(source.get(), nullptr));
      // The run releases the content. A further update import has to call CheckBuildQueryContent
      // again before it builds.
      EXPECT_EQ(FImport->QueryContent, nullptr);
      EXPECT_EQ(Column(database, "LONGNAME"), c.LongNames);
      // An empty field takes the value whatever the update type.
      EXPECT_EQ(std::stod(Column(database, "XCOORD").at(0)), 100.0);
      EXPECT_EQ(Column(database, "SHORTNAME"), (TTexts{"B1", "B2"}));
      const TTexts protocol = Protocol();
      EXPECT_EQ(std::count(protocol.begin(), protocol.end(), "This data record could not be linked to an object."), 3);
    });
  }
}

TEST_F(GenDataImportTest, TheQueryContentHoldsTheEditableObjectsOfTheTypeOnce) {
  // B2 is read-only: its general data are never offered for an update.
  FReadOnlyB2 = true;
  WithObjects(GMesImportGenData_UpdateObjects, [&](TGClass_Database& database) {
    std::vector<std::string> reported;
    // The progress text comes for both objects of the group, B2 included, although B2 does not get
    // into the content.
    FImport->OnProgressText = [&](const std::string& text) { reported.push_back(text); };
    FImport->CheckBuildQueryContent(database, *FGroup);
    ASSERT_NE(FImport->QueryContent, nullptr);
    const TGClass_Table& content = *FImport->QueryContent;
    ASSERT_EQ(content.RecordCount(), 1);
    EXPECT_EQ(content.GetRecord(0)->GetValue("SHORTNAME"), "B1");
    EXPECT_EQ(content.GetRecord(0)->GetValue(TGClass_GMesImport::kQueryContentProjectIndex), kProject);
    EXPECT_EQ(content.GetRecord(0)->GetValue(TGClass_GMesImport::kQueryContentLocationIndex), "1");
    EXPECT_EQ(reported, (TTexts{"B1", "B2"}));

    // Made once: a second call, with another query, leaves it as it is.
    const TGClass_Table* first = FImport->QueryContent.get();
    // With the group emptied, a rebuild would give no records. The unchanged pointer together with
    // the count of 1 shows that the second call left the content alone.
    FGroup->ClearResult();
    FImport->CheckBuildQueryContent(database, *FGroup);
    EXPECT_EQ(FImport->QueryContent.get(), first);
    EXPECT_EQ(FImport->QueryContent->RecordCount(), 1);

    // A type no definitions know gives none, and no update can be built without one.
    auto other = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    other->ImportMode = GMesImportGenData_UpdateObjects;
    other->ParameterLink()->SetDataObjectTypeDesc("NIXDA");
    other->CheckBuildQueryContent(database, *FGroup);
    EXPECT_EQ(other->QueryContent, nullptr);
    // The type is now a known one, but the content is still missing. The row for B1 would find its
    // object otherwise; as it is, building yields an empty table and does not fail.
    other->ParameterLink()->SetDataObjectTypeDesc(kStoredType);
    auto source = Source("Kurz;Name\nB1;Neu\n");
    other->BuildObjectTypeImportData(database, source.get());
    EXPECT_EQ(other->ImportData->RecordCount(), 0);
  });
}

TEST_F(GenDataImportTest, APlausibilityErrorKeepsTheRecordOutUnlessIgnored) {
  // Rule formulas need a registered evaluator, so this comes before the first import is built.
  RegisterFormelTreeEvaluator();
  // The plausibilities are the program's: its definitions hold the type with one rule.
  auto system = StoredObjectTypeDefinitions();
  TGClass_Plausibility* rule = static_cast<TGClass_Plausibilities*>(
                                   system->FindDefinitionsCoreStructure(kStoredGeneral)->GetPlausibilities())
                                   ->AddPlausibility("west");
  rule->SetFormula("$XCOORD$ < 0");
  rule->SetMessageMacro("X must not be negative.");
  rule->SetPlausiType(pt_Error);
  // In this mode the formula describes the bad case, and true means that the rule is violated. For
  // N2, -5 < 0 is true and the record is held back; for N1, 5 < 0 is false and it passes.
  rule->SetPlausiMode(pm_UnPlausible);
  rule->SetPlausiEnabled(true);
  // Handed over only once the rule is complete. From here on system is empty, and rule points into
  // definitions that end with the scope.
  const TSystemDefinitionsScope scope(std::move(system));
  auto source = Source("Kurz;Name;X\nN1;Ost;5\nN2;West;-5\n");
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    WithObjects(GMesImportGenData_NewObjects, [&](TGClass_Database& database) {
      FImport->CurrentProjectID = kProject;
      FImport->Options()->Validation()->SetIgnorePlausibilityErrors(ignore);
      FImport->BuildObjectTypeImportData(database, source.get());
      const TGClass_Table& data = *FImport->ImportData;
      ASSERT_EQ(data.RecordCount(), 2);
      EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_NewImport);
      const TGClass_GMesImportRecordInfo& west = *data.GetRecord(1)->GMesImportRecordInfo();
      // Ignoring the errors does more than let the record through: neither its state nor its
      // message shows that a rule was violated.
      if (ignore) {
        EXPECT_EQ(west.RecordState(), gmirs_NewImport);
        EXPECT_EQ(west.PlausiMessage(), "");
      } else {
        EXPECT_EQ(west.RecordState(), gmirs_NotPlausible);
        EXPECT_EQ(west.PlausiMessage(),
                  "The plausibility check found the following errors for the data record:\r\nX must not be negative.");
      }
      EXPECT_TRUE(FImport->ExecuteObjectTypeImportData(source.get(), nullptr));
      // B1 and B2 are stored already, so N1 alone makes 3, and N1 with N2 makes 4.
      EXPECT_EQ(Column(database, "SHORTNAME").size(), ignore ? 4u : 3u);
    });
  }
}

TEST_F(GenDataImportTest, ATypeTheDatabaseLacksComesFromTheProgramForNewObjectsOnly) {
  const TSystemDefinitionsScope scope(StoredObjectTypeDefinitions());
  auto source = Source("Kurz;Name\nN1;Neu\n");
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    // Prepares the database without registering the stored type, which so far exists only in the
    // program's definitions set above. The check for HasObjectType below confirms this starting
    // point.
    database.STRUCTURE_PrepareDatabase();
    ASSERT_NO_FATAL_FAILURE(CreateProject(database, kProject));
    ASSERT_FALSE(database.ObjectTypeDefinitions->HasObjectType(kStoredType));
    auto group = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // An update needs objects of the type in the database, and there are none here. The import
    // therefore does not fall back on the program's definitions in this mode.
    NewImport(GMesImportGenData_UpdateObjects);
    FImport->CheckBuildQueryContent(database, *group);
    EXPECT_EQ(FImport->GetImportObjectTypeDefinitions(), nullptr);
    EXPECT_EQ(FImport->QueryContent, nullptr);

    NewImport(GMesImportGenData_NewObjects);
    FImport->CurrentProjectID = kProject;
    FImport->BuildObjectTypeImportData(database, source.get());
    // The very same definitions and not a copy, so the scope at the top has to last until the
    // import has run.
    EXPECT_EQ(FImport->GetImportObjectTypeDefinitions(), SystemObjectTypeDefinitions());
    ASSERT_EQ(FImport->Counts.CountNewRecords, 1);
    EXPECT_TRUE(FImport->ExecuteObjectTypeImportData(source.get(), nullptr));
    // Writing registered the type with its tables.
    EXPECT_TRUE(database.ObjectTypeDefinitions->HasObjectType(kStoredType));
    EXPECT_EQ(Column(database, "SHORTNAME"), (TTexts{"N1"}));
  });
}

TEST_F(GenDataImportTest, ACancelStopsTheWritingAndFreesTheQueryContent) {
  auto source = Source("Kurz;Name\nB1;Eins\nB2;Zwei\n");
  WithObjects(GMesImportGenData_UpdateObjects, [&](TGClass_Database& database) {
    // Gives CancelCurrentRequest a request of its own to cancel, so the cancellation ends with
    // this scope and does not reach the next engine's run.
    TVDORequestCancelScope scope;
    TTexts texts;
    FImport->CheckBuildQueryContent(database, *FGroup);
    FImport->Options()->Records()->SetUpdateType(gmirup_Replace);
    FImport->BuildObjectTypeImportData(database, source.get());
    ASSERT_EQ(FImport->Counts.CountUpdateRecords, 2);
    // Set after building, so only the texts of the writing are collected. The callback cancels
    // while record 1 is announced: that record is still written, as "Eins" shows, and the run
    // stops before record 2 is announced.
    FImport->OnProgressText = [&](const std::string& text) {
      texts.push_back(text);
      CancelCurrentRequest();
    };
    EXPECT_FALSE(FImport->ExecuteObjectTypeImportData(source.get(), nullptr));
    EXPECT_EQ(texts, (TTexts{"Data record 1 of 2"}));
    EXPECT_EQ(Column(database, "LONGNAME"), (TTexts{"Eins", "Bohrung"}));
    // The content is released after a cancel just as after a full run, so starting again means
    // building it anew.
    EXPECT_EQ(FImport->QueryContent, nullptr);
    EXPECT_EQ(Protocol().back(), "Data import cancelled. " + DateTimeToLocalOrderText(kClock));
  });
}

}  // namespace
}  // namespace varnik
