// The object-group import against a database: the objects read with their general data or
// from the registry alone, in one project or all, and matched with the rows of a source.
#include "exchange/imports/ImportObjectGroup.h"

#include <gtest/gtest.h>

#include "core/model/ProjectDefinitions.h"
#include "exchange/tests/support/MesImportTestSupport.h"
#include "model/tables/FieldDefs.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/DatabaseQueryModel.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

constexpr std::string_view kInjection = "x'); DROP TABLE MES_MESREG; --";
constexpr std::string_view kProjectInjection = "x'; --";

class ImportObjectGroupDatabaseTest : private TMesImportRunClassesProvided, public TMeasurementDatabaseTest {
 protected:
  ImportObjectGroupDatabaseTest() : TMeasurementDatabaseTest("importobjectgroup") {
    // The group's result is the query model's: without it no object could be added.
    RegisterDatabaseQueryModel();
    FRows->GetFieldDefs()->AddTextFieldDef("Kurz", 50, "Kurz");
    for (std::string_view name : {std::string_view("B1"), std::string_view("B2"), std::string_view("B9"), kInjection}) FRows->AppendRecord()->SetValue(0, name);
  }

  static void StoreObject(TGClass_Database& database, std::string_view project, std::uint32_t id,
                          std::string_view shortName) {
    auto object = NewStoredObject(database, project, id);
    AddStoredRecord(*object, kStoredGeneral, 1, {{"SHORTNAME", std::string(shortName)}, {"LONGNAME", "Bohrung"}});
    object->TABLES_SetAllUpdStatus();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{});
  }

  // B1 and B2 in PRJ001, another B2 in PRJ002 and one named like SQL; the link reads the short
  // name of the general data.
  void WithObjects(const std::function<void(TGClass_Database&)>& body) {
    OnEveryEngineClosed([&](TGClass_Database& database) {
      ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(database, *StoredObjectTypeDefinitions()));
      StoreObject(database, "PRJ001", 1, "B1");
      StoreObject(database, "PRJ001", 2, "B2");
      StoreObject(database, "PRJ002", 3, "B2");
      StoreObject(database, "PRJ001", 4, kInjection);
      TGClass_ImportObjectGroupObjectLink& link = *FGroup->GetObjectLink();
      link.SetTableDesc(kStoredGeneral);
      const TGClass_TableStructure* general =
          database.ObjectTypeDefinitions->FindDefinitionsCoreStructure(kStoredGeneral);
      link.SetupTableFields(general);
      link.DataSourceItems.Add("Kurz");
      link.AddLink(*general->GetFieldDefs()->FindFieldDef("SHORTNAME"), "Kurz");
      body(database);
    });
  }

  // Per import data row: the source value and the state.
  std::vector<std::pair<std::string, std::int32_t>> States() const {
    std::vector<std::pair<std::string, std::int32_t>> states;
    const TGClass_Table& data = *FGroup->ImportData();
    const std::int32_t state = FGroup->StateFieldIndex();
    for (std::int32_t i = 0; i < data.RecordCount(); ++i)
      states.emplace_back(data.GetRecord(i)->GetValue(state - 1), data.GetRecord(i)->GetValueInt(state));
    return states;
  }

  std::unique_ptr<TGClass_ImportObjectGroup> FGroup = TG_Varnik::CreateRoot<TGClass_ImportObjectGroup>();
  std::unique_ptr<TGClass_Table> FRows = TG_Varnik::CreateRoot<TGClass_Table>();
};

using TStates = std::vector<std::pair<std::string, std::int32_t>>;

std::unique_ptr<TGClass_GQQuery> NewGroup(std::string_view name) {
  auto group = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  group->SetQueryName(name);
  group->SetQueryExecuteType(gqqet_group);
  group->SetQueryResultType(gqqrt_loc);
  return group;
}

// The group's objects as "project/location name", in the order they were added.
std::vector<std::string> Members(const TGClass_GQQuery& group) {
  std::vector<std::string> members;
  const TGClass_GQResultObjects& objects = *group.QueryResult()->Objects();
  for (std::int32_t i = 0; i < objects.ObjectCount(); ++i)
    members.push_back(objects.ObjectAt(i)->ObjectIdent().substr(0, 6) + "/" +
                      std::to_string(objects.ObjectAt(i)->LocationID()) + " " + objects.ObjectAt(i)->VisName());
  return members;
}

std::vector<std::string> ProjectsOf(const TGClass_GQQuery& group) {
  std::vector<std::string> projects;
  const TGClass_ProjectList& list = *group.QueryResult()->Projects();
  for (std::int32_t i = 0; i < list.Count(); ++i)
    projects.push_back(dynamic_cast<const TGClass_ProjectParams*>(list.At(i)->AsVarnik())->PrjID());
  return projects;
}

TEST_F(ImportObjectGroupDatabaseTest, RowsMatchTheObjectsOfAllProjectsOrOne) {
  WithObjects([&](TGClass_Database& database) {
    FGroup->BuildImportData(&database, FRows.get(), "");
    EXPECT_EQ(States(), (TStates{{"B1", 1}, {"B2", 2}, {"B2", 2}, {"B9", 3}, {std::string(kInjection), 1}}));
    EXPECT_EQ(FGroup->ImportData()->GetRecord(0)->GetValue("PRJ_ID"), "PRJ001");
    EXPECT_EQ(FGroup->ImportData()->GetRecord(0)->GetValueInt(1), 1);

    FGroup->BuildImportData(&database, FRows.get(), "PRJ001");
    EXPECT_EQ(States(), (TStates{{"B1", 1}, {"B2", 1}, {"B9", 3}, {std::string(kInjection), 1}}));

    // A project ID is a value: one like SQL finds no object and harms nothing.
    // No longer than a project ID (six characters): Firebird refuses a bound text longer than
    // its column.
    FGroup->BuildImportData(&database, FRows.get(), kProjectInjection);
    EXPECT_EQ(States(), (TStates{{"B1", 3}, {"B2", 3}, {"B9", 3}, {std::string(kInjection), 3}}));
    EXPECT_FALSE(FGroup->ObjectsFounded());
    FGroup->BuildImportData(&database, FRows.get(), "");
    EXPECT_EQ(FGroup->ImportData()->RecordCount(), 5);
  });
}

TEST_F(ImportObjectGroupDatabaseTest, ExecuteAddsEachObjectFoundOnceAndWritesTheProtocol) {
  // B1 a second time: its object is found for two rows and must be added and counted once.
  FRows->AppendRecord()->SetValue(0, "B1");
  WithObjects([&](TGClass_Database& database) {
    FGroup->BuildImportData(&database, FRows.get(), "");
    ASSERT_EQ(States(), (TStates{{"B1", 1}, {"B2", 2}, {"B2", 2}, {"B9", 3}, {std::string(kInjection), 1}, {"B1", 1}}));
    auto group = NewGroup("Gefundene Bohrungen");
    FGroup->ExecuteImportData("/daten/Bohrungen.csv", *group);
    EXPECT_EQ(Members(*group), (std::vector<std::string>{"PRJ001/1 Bohrung", "PRJ001/2 Bohrung", "PRJ002/3 Bohrung",
                                                         "PRJ001/4 Bohrung"}));
    EXPECT_EQ(ProjectsOf(*group), (std::vector<std::string>{"PRJ001", "PRJ002"}));
    EXPECT_EQ(FGroup->ImportProtocol.Lines(),
              (std::vector<std::string>{"Import file:", "", "/daten/Bohrungen.csv", "",
                                        "One new object group was created:", "", "Gefundene Bohrungen", "",
                                        "One Varnik object was found for 4 data records of the import file.", "",
                                        "No Varnik object was found for 1 data records of the import file."}));

    // A second run starts a new protocol; objects already in the group are not counted again.
    FGroup->BuildImportData(&database, FRows.get(), "PRJ002");
    FGroup->ExecuteImportData("zwei.csv", *group);
    EXPECT_EQ(Members(*group).size(), 4U);
    ASSERT_EQ(FGroup->ImportProtocol.Count(), 11);
    EXPECT_EQ(FGroup->ImportProtocol[2], "zwei.csv");
    EXPECT_EQ(FGroup->ImportProtocol[8], "One Varnik object was found for 0 data records of the import file.");
    EXPECT_EQ(FGroup->ImportProtocol[10], "No Varnik object was found for 4 data records of the import file.");
  });
}

TEST_F(ImportObjectGroupDatabaseTest, AProjectIDLikeSQLIsMatchedVerbatim) {
  WithObjects([&](TGClass_Database& database) {
    // The register keeps six characters of a project ID: this is the injection as it is stored.
    const std::string stored(kInjection.substr(0, 6));
    StoreObject(database, stored, 5, "B9");
    FGroup->BuildImportData(&database, FRows.get(), stored);
    EXPECT_EQ(States(), (TStates{{"B1", 3}, {"B2", 3}, {"B9", 1}, {std::string(kInjection), 3}}));
    auto group = NewGroup("G");
    FGroup->ExecuteImportData("x.csv", *group);
    EXPECT_EQ(Members(*group), std::vector<std::string>{stored + "/5 Bohrung"});
    EXPECT_EQ(ProjectsOf(*group), std::vector<std::string>{stored});

    // The whole text is a value compared as it is: no object has it, nothing is cut to fit.
    FGroup->BuildImportData(&database, FRows.get(), kInjection);
    EXPECT_EQ(States(), (TStates{{"B1", 3}, {"B2", 3}, {"B9", 3}, {std::string(kInjection), 3}}));
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM " + database.SQL_GetTableName("MES_MESREG")),
              std::vector<std::string>{"0"});
  });
}

TEST_F(ImportObjectGroupDatabaseTest, TheSelectJoinsTheObjectTableUnlessItIsTheRegistry) {
  WithObjects([&](TGClass_Database& database) {
    TGClass_ImportObjectGroupObjectLink& link = *FGroup->GetObjectLink();
    // A repeated link, a register field and a link to no source field add nothing to the list.
    link.AddLink(*link.TableFields().FindFieldDef("SHORTNAME"), "Kurz");
    link.AddLink(*link.TableFields().FindFieldDef("LONGNAME"), "Kurz");
    link.AddLink(*link.TableFields().FindFieldDef("XCOORD"), "Rechts");
    const std::string R = database.SQL_GetTableName("LOC_LOCREG");
    const std::string T = database.SQL_GetTableName("LOC_" + std::string(kStoredGeneral));
    const std::string registerList = R + ".PRJ_ID," + R + ".LOCID," + R + ".LONGNAME,";
    struct TCase {
      std::string TableDesc;
      bool WithProject;
      std::string Expected;
    };
    const TCase cases[] = {
        {std::string(kStoredGeneral), false,
         "SELECT " + registerList + T + ".SHORTNAME FROM " + T + " INNER JOIN " + R + " ON (" + T + ".LOCID = " + R +
             ".LOCID) AND (" + T + ".PRJ_ID = " + R + ".PRJ_ID)"},
        {std::string(kStoredGeneral), true,
         "SELECT " + registerList + T + ".SHORTNAME FROM " + T + " INNER JOIN " + R + " ON (" + T + ".LOCID = " + R +
             ".LOCID) AND (" + T + ".PRJ_ID = " + R + ".PRJ_ID) WHERE " + R + ".PRJ_ID = :P1"},
        // The register ignoring case: no join, its own fields from itself.
        {"LocReg", true, "SELECT " + registerList + R + ".SHORTNAME FROM " + R + " WHERE " + R + ".PRJ_ID = :P1"},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.TableDesc);
      link.SetTableDesc(c.TableDesc);
      EXPECT_EQ(FGroup->BuildSelect(database, c.WithProject), c.Expected);
    }
  });
}

TEST_F(ImportObjectGroupDatabaseTest, TheRegistryAloneIsReadWithoutAJoin) {
  WithObjects([&](TGClass_Database& database) {
    TGClass_ImportObjectGroupObjectLink& link = *FGroup->GetObjectLink();
    link.SetTableDesc("locreg");
    link.GetLinkItems()->ClearRecords();
    auto registry = TG_Varnik::CreateRoot<TGClass_Table>();
    registry->GetFieldDefs()->AddTextFieldDef("LONGNAME", 50, "");
    link.SetupTableFields(registry->GetTableStructure());
    link.AddLink(*registry->GetFieldDefs()->FieldDef(0), "Kurz");
    FRows->GetRecord(0)->SetValue(0, "Bohrung");
    FGroup->BuildImportData(&database, FRows.get(), "PRJ001");
    ASSERT_GE(FGroup->ImportData()->RecordCount(), 3);
    EXPECT_EQ(States().front(), (std::pair<std::string, std::int32_t>{"Bohrung", 2}));
  });
}

TEST_F(ImportObjectGroupDatabaseTest, ATableNameThatIsNoIdentifierRaisesBeforeAnyRead) {
  WithObjects([&](TGClass_Database& database) {
    FGroup->GetObjectLink()->SetTableDesc("GEN x");
    const EVarnikError error = RaisedError([&] { FGroup->BuildImportData(&database, FRows.get(), ""); });
    EXPECT_NE(ErrorListText(error, true).find("LOC_GEN x"), std::string::npos) << ErrorListText(error, true);
  });
}

}  // namespace
}  // namespace varnik
