// Map queries on the test engines: the columns of the destination fields, the statement with its
// bound values and its literal form, the levels, the veto, and the refusals before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/MeasurementServices.h"
#include "core/app/CoreStart.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "query/GISQuery.h"
#include "query/ObjectQuery.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/BoundSql.h"

namespace varnik {
namespace {

constexpr const char* kLOCREG = "VARNIK_LOC_LOCREG";

// The destination fields of a map template (empty: not set).
struct TMapTemplate {
  std::string OID = "VARNIK_LOC_LOCREG.INVID";
  std::string X = "VARNIK_LOC_LOCREG.XCOORD";
  std::string Y = "VARNIK_LOC_LOCREG.YCOORD";
  std::string EPSG = "VARNIK_LOC_LOCREG.EPSG";
  std::string WKT;
  std::string INVID = "VARNIK_LOC_LOCREG.INVID";
  std::vector<std::string> Results;
};

class GISQueryDatabaseTest : public TModelDatabaseTest {
 protected:
  // The measurement description is what the builder resolves table names with.
  GISQueryDatabaseTest() : TModelDatabaseTest("gis-query-db") {
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
  }
  ~GISQueryDatabaseTest() override { ResetCoreSystemFileStepsForTests(); }

  // Opens the database with its system tables and three objects: two named O'Neil in two
  // projects, one whose name is the text of an injection.
  static void OpenWithObjects(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_CheckSystemTables(true);
    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    TVDOBASDatabase& connection = *database.VDODatabase;
    // The coordinate system is a column of the registration's extension.
    auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    connection.CreateTabStructureFromTable(kLOCREG, *fields, {});
    if (fields->FindFieldDef("EPSG") == nullptr) connection.ExecuteSQL("ALTER TABLE VARNIK_LOC_LOCREG ADD EPSG INTEGER");
    AddObject(connection, "000001", 1, 10.5, 20.25, 25832, "O'Neil");
    AddObject(connection, "000002", 7, 11.5, 21.25, 4326, "O'Neil");
    AddObject(connection, "000002", 8, 12.5, 22.25, 4326, "x' OR '1'='1");
  }

  static std::string INVIDOf(const std::string& projectID, int locationID) {
    std::string number = std::to_string(locationID);
    return projectID + std::string(4 - number.size(), '0') + number + "???" + "000";
  }

  static void AddObject(TVDOBASDatabase& connection, const std::string& projectID, int locationID, double x,
                        double y, int epsg, const std::string& longName) {
    TBoundSql values;
    const std::string sql = "INSERT INTO VARNIK_LOC_LOCREG (PRJ_ID, LOCID, INVID, XCOORD, YCOORD, EPSG, LONGNAME) VALUES (" +
                            values.AddText(projectID, varnft_Text, "PRJ_ID") + "," +
                            values.AddText(std::to_string(locationID), varnft_Int, "LOCID") + "," +
                            values.AddText(INVIDOf(projectID, locationID), varnft_Text, "INVID") + "," +
                            values.AddText(std::to_string(x), varnft_Double, "XCOORD") + "," +
                            values.AddText(std::to_string(y), varnft_Double, "YCOORD") + "," +
                            values.AddText(std::to_string(epsg), varnft_Int, "EPSG") + "," +
                            values.AddText(longName, varnft_Text, "LONGNAME") + ")";
    connection.VDO_ExecuteSQL(sql, values.Params());
  }

  // A location query whose one single query is a map template on LOCREG; its condition on the
  // long name is a required parameter.
  static std::unique_ptr<TGClass_GQQuery> MapQuery(const TMapTemplate& map = {},
                                                   TGQ_SingleQueryType type = gqsqt_UserTemplate) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryResultType(gqqrt_loc);
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetQueryType(type);
    single->Tables()->AddTable(kLOCREG);
    single->TemplateJoin()->SetFrom(kLOCREG);
    TGClass_GQTemplateDestFields& dest = *single->TemplateDestFields();
    dest.SetField(TGClass_GQTemplateDestFields::DestOIDFieldIdent, map.OID);
    dest.SetField(TGClass_GQTemplateDestFields::DestXCOORDFieldIdent, map.X);
    dest.SetField(TGClass_GQTemplateDestFields::DestYCOORDFieldIdent, map.Y);
    dest.SetField(TGClass_GQTemplateDestFields::DestEPSGFieldIdent, map.EPSG);
    dest.SetField(TGClass_GQTemplateDestFields::DestWKTFieldIdent, map.WKT);
    dest.SetField(TGClass_GQTemplateDestFields::DestINVIDFieldIdent, map.INVID);
    dest.SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, "VARNIK_LOC_LOCREG.PRJ_ID");
    dest.SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, "VARNIK_LOC_LOCREG.LOCID");
    single->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WherePRJIDFieldIdent,
                                            "VARNIK_LOC_LOCREG.PRJ_ID");
    for (const std::string& field : map.Results) single->ResultFields()->AddResultField(field);
    single->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.LONGNAME", "=:?", true);
    return query;
  }

  static TGClass_GQSingleQuery& SingleOf(const TGClass_GQQuery& query) { return *query.FirstSingleQuery(); }

  // The map layer's road: the value of the parameter, then the table.
  static void Read(TGClass_GQGISQuery& gis, TGClass_Database& database, TGClass_GQQuery& query,
                   const std::string& longName, TGClass_Table& table, bool isDBQuery = true) {
    gis.AssignExternalParams(&database, SingleOf(query), TStringList{"P1=" + longName});
    EXPECT_TRUE(gis.GetGISResultTable(&database, SingleOf(query), "000001", table, isDBQuery));
  }

  static std::vector<std::string> FieldNames(const TGClass_Table& table) {
    std::vector<std::string> names;
    const TGClass_FieldDefs& fields = *table.GetFieldDefs();
    for (std::int32_t i = 0; i < fields.GetFieldCount(); ++i) names.push_back(fields.FieldDef(i)->Field_Name());
    return names;
  }

  static std::vector<std::string> Column(const TGClass_Table& table, std::int32_t field) {
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) values.push_back(table.GetRecord(i)->GetValue(field));
    std::sort(values.begin(), values.end());
    return values;
  }

  static std::string Rendered(const TGClass_GQGISQuery& gis, const TGClass_GQQuery& query,
                              TGClass_Database& database) {
    return VDO_RenderBoundSql(SingleOf(query).LastExecuteSQL, gis.LastExecuteValues().Values(),
                              database.VDODatabase->Dialect());
  }
};

const std::string kWorkedSelect =
    "SELECT VARNIK_LOC_LOCREG.INVID, VARNIK_LOC_LOCREG.XCOORD, VARNIK_LOC_LOCREG.YCOORD, VARNIK_LOC_LOCREG.EPSG "
    "FROM VARNIK_LOC_LOCREG";

TEST_F(GISQueryDatabaseTest, WorkedExampleReadsTheFourColumnsWithTheValueBound) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    auto query = MapQuery();
    auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
    std::string seen;
    gis->SetOnBeforeExecuteSQL([&](const std::string& statement, bool&) { seen = statement; });
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    Read(*gis, database, *query, "O'Neil", *table);

    EXPECT_EQ(FieldNames(*table),
              (std::vector<std::string>{"VARNIK_LOC_LOCREG.INVID", "VARNIK_LOC_LOCREG.XCOORD",
                                        "VARNIK_LOC_LOCREG.YCOORD", "VARNIK_LOC_LOCREG.EPSG"}));
    EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{INVIDOf("000001", 1), INVIDOf("000002", 7)}));
    EXPECT_EQ(Column(*table, 3), (std::vector<std::string>{"25832", "4326"}));

    // Executed with a marker, the literal form as the builder writes it.
    EXPECT_EQ(SingleOf(*query).LastExecuteSQL, kWorkedSelect + " WHERE (VARNIK_LOC_LOCREG.LONGNAME = :P1)");
    EXPECT_EQ(seen, SingleOf(*query).LastExecuteSQL);
    ASSERT_EQ(gis->LastExecuteValues().Values().size(), 1u);
    EXPECT_EQ(gis->LastExecuteValues().Values()[0].Text, "O'Neil");
    EXPECT_EQ(Rendered(*gis, *query, database), kWorkedSelect + " WHERE (VARNIK_LOC_LOCREG.LONGNAME ='O''Neil')");
  });
}

TEST_F(GISQueryDatabaseTest, OutsideValuesFindOnlyTheirOwnRow) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    struct TCase {
      std::string Value;
      std::vector<std::string> INVIDs;
    };
    for (const TCase& c : std::vector<TCase>{{"x' OR '1'='1", {INVIDOf("000002", 8)}},
                                             {"O'Neil' OR 1=1 --", {}},
                                             {"a\\' OR 1=1 -- ", {}},
                                             {"Nobody", {}}}) {
      auto query = MapQuery();
      auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
      auto table = TG_Varnik::CreateRoot<TGClass_Table>();
      Read(*gis, database, *query, c.Value, *table);
      EXPECT_EQ(Column(*table, 0), c.INVIDs) << c.Value;
    }
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM VARNIK_LOC_LOCREG"), std::vector<std::string>{"3"});
  });
}

TEST_F(GISQueryDatabaseTest, ProjectLevelRestrictsToTheProjectOfTheTemplateObject) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    auto query = MapQuery();
    query->TemplateObjID = INVIDOf("000002", 7);
    auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    Read(*gis, database, *query, "O'Neil", *table, false);
    EXPECT_EQ(Column(*table, 0), std::vector<std::string>{INVIDOf("000002", 7)});
    EXPECT_EQ(SingleOf(*query).LastExecuteSQL,
              kWorkedSelect + " WHERE (VARNIK_LOC_LOCREG.PRJ_ID =  :P1) AND (VARNIK_LOC_LOCREG.LONGNAME = :P2)");
    EXPECT_EQ(Rendered(*gis, *query, database),
              kWorkedSelect +
                  " WHERE (VARNIK_LOC_LOCREG.PRJ_ID = '000002') AND (VARNIK_LOC_LOCREG.LONGNAME ='O''Neil')");

    // The project ID is bound, never spliced: one holding an apostrophe finds nothing.
    query->TemplateObjID = "00000'0007???000";
    auto other = TG_Varnik::CreateRoot<TGClass_Table>();
    EXPECT_TRUE(gis->GetGISResultTable(&database, SingleOf(*query), "000001", *other, false));
    EXPECT_EQ(other->GetRecordCount(), 0);
    ASSERT_EQ(gis->LastExecuteValues().Values().size(), 2u);
    EXPECT_EQ(gis->LastExecuteValues().Values()[0].Text, "00000'");
  });
}

TEST_F(GISQueryDatabaseTest, ColumnsFollowTheDestinationFields) {
  struct TCase {
    const char* Name;
    TMapTemplate Map;
    std::vector<std::string> Columns;
  };
  TMapTemplate withoutEPSG;
  withoutEPSG.EPSG.clear();
  TMapTemplate ownOID;
  ownOID.OID = "VARNIK_LOC_LOCREG.SHORTNAME";
  TMapTemplate asName;
  asName.Results = {"VARNIK_LOC_LOCREG.LONGNAME AS NAME", "VARNIK_LOC_LOCREG.LOCID"};
  const std::vector<TCase> cases{
      {"without EPSG the columns move up", withoutEPSG,
       {"VARNIK_LOC_LOCREG.INVID", "VARNIK_LOC_LOCREG.XCOORD", "VARNIK_LOC_LOCREG.YCOORD"}},
      {"an own object ID adds INVID at the end", ownOID,
       {"VARNIK_LOC_LOCREG.SHORTNAME", "VARNIK_LOC_LOCREG.XCOORD", "VARNIK_LOC_LOCREG.YCOORD",
        "VARNIK_LOC_LOCREG.EPSG", "VARNIK_LOC_LOCREG.INVID"}},
      {"an AS name names its column", asName,
       {"VARNIK_LOC_LOCREG.INVID", "VARNIK_LOC_LOCREG.XCOORD", "VARNIK_LOC_LOCREG.YCOORD",
        "VARNIK_LOC_LOCREG.EPSG", "NAME", "VARNIK_LOC_LOCREG.LOCID"}},
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithObjects(database);
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      auto query = MapQuery(c.Map);
      auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
      auto table = TG_Varnik::CreateRoot<TGClass_Table>();
      Read(*gis, database, *query, "O'Neil", *table);
      EXPECT_EQ(FieldNames(*table), c.Columns);
      EXPECT_EQ(table->GetRecordCount(), 2);
    }
  });
}

TEST_F(GISQueryDatabaseTest, AnAsNameGetsADefinitionOnlyFromAFieldOfThatName) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    TMapTemplate map;
    map.Results = {"VARNIK_LOC_LOCREG.LONGNAME AS NAME", "VARNIK_LOC_LOCREG.LONGNAME AS SHORTNAME"};
    auto query = MapQuery(map);
    auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    Read(*gis, database, *query, "x' OR '1'='1", *table);
    ASSERT_EQ(FieldNames(*table).size(), 6u);
    // No query table has NAME: the engine's column, unrenamed. LOCREG has SHORTNAME, whose
    // definition and long name it takes.
    const TGClass_FieldDef& name = *table->GetFieldDefs()->FieldDef(4);
    const TGClass_FieldDef& shortName = *table->GetFieldDefs()->FieldDef(5);
    EXPECT_EQ(name.Field_Name(), "NAME");
    EXPECT_EQ(UpperCaseAscii(name.Field_Long()), "NAME");
    EXPECT_EQ(shortName.Field_Name(), "VARNIK_LOC_LOCREG.SHORTNAME");
    EXPECT_EQ(shortName.Field_Long(), GetResourceText(2521));
    ASSERT_EQ(table->GetRecordCount(), 1);
    EXPECT_EQ(table->GetRecord(0)->GetValue(4), "x' OR '1'='1");
    EXPECT_EQ(table->GetRecord(0)->GetValue(5), "x' OR '1'='1");
  });
}

TEST_F(GISQueryDatabaseTest, DistinctFlagHasNoEffectAndTheVetoLeavesOnlyTheStructure) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    auto query = MapQuery();
    SingleOf(*query).TemplateDef()->SetVOMDistinct(true);
    auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
    int calls = 0;
    gis->SetOnBeforeExecuteSQL([&](const std::string& statement, bool& doExecute) {
      ++calls;
      EXPECT_EQ(statement.rfind(kWorkedSelect + " WHERE ", 0), 0u) << statement;
      doExecute = false;
    });
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    Read(*gis, database, *query, "O'Neil", *table);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FieldNames(*table).size(), 4u);
    EXPECT_EQ(table->GetRecordCount(), 0);
  });
}

TEST_F(GISQueryDatabaseTest, RefusalsComeBeforeAnyStatement) {
  struct TCase {
    const char* Name;
    TGQ_SingleQueryType Type;
    bool IsDBQuery;
    bool GiveValue;
    std::uint16_t Error;  // 0: the database layer's error
  };
  const std::vector<TCase> cases{
      {"default join at database level", gqsqt_DefaultJoin, true, true, 11174},
      {"user join at project level", gqsqt_UserJoin, false, true, 11175},
      {"user join at database level", gqsqt_UserJoin, true, true, 11174},
      {"default join at project level", gqsqt_DefaultJoin, false, true, 11175},
      {"open required parameter", gqsqt_UserTemplate, true, false, 11162},
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithObjects(database);
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      auto query = MapQuery({}, c.Type);
      auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
      bool executed = false;
      gis->SetOnBeforeExecuteSQL([&](const std::string&, bool&) { executed = true; });
      if (c.GiveValue) gis->AssignExternalParams(&database, SingleOf(*query), TStringList{"P1=O'Neil"});
      auto table = TG_Varnik::CreateRoot<TGClass_Table>();
      try {
        gis->GetGISResultTable(&database, SingleOf(*query), "000001", *table, c.IsDBQuery);
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& e) {
        EXPECT_EQ(e.GDError(), c.Error);
        if (c.Error == 11162) {
          EXPECT_NE(e.Message().find("VARNIK_LOC_LOCREG.LONGNAME"), std::string::npos);
        }
      }
      EXPECT_FALSE(executed);
      EXPECT_EQ(table->GetFieldDefs()->GetFieldCount(), 0);
      EXPECT_TRUE(SingleOf(*query).LastExecuteSQL.empty());
    }
  });
}

TEST_F(GISQueryDatabaseTest, UserSQLHasNoPartsAndTheDatabaseErrorPassesOn) {
  OnEveryEngineClosed([this](TGClass_Database& database) {
    OpenWithObjects(database);
    auto query = MapQuery({}, gqsqt_UserSQL);
    SingleOf(*query).UserSQL()->SetSQL("SELECT INVID FROM VARNIK_LOC_LOCREG");
    auto gis = TG_Varnik::CreateRoot<TGClass_GQGISQuery>();
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    EXPECT_THROW(gis->GetGISResultTable(&database, SingleOf(*query), "000001", *table, true), EVarnikError);
    EXPECT_EQ(table->GetRecordCount(), 0);
  });
}

}  // namespace
}  // namespace varnik
