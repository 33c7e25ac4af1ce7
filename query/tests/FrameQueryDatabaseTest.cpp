// Frame queries on the fixture database (SQLite and PostgreSQL): template and user SQL with
// portal values, field lines, data-type and object-type queries with registration columns and a
// data sequence, hidden projects, and the refusals that leave every table unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "query/tests/support/QueryEngineFixture.h"

namespace varnik {
namespace {

constexpr const char* kLOCREG = "VARNIK_LOC_LOCREG";

struct TField {
  const char* Name;
  const char* Type;
  std::uint8_t Length;
};

class FrameQueryDatabaseTest : public TQueryEngineTest {
 protected:
  FrameQueryDatabaseTest() : TQueryEngineTest("framequery-db") {}

  // The body on the fixture database of SQLite and of PostgreSQL (when its server runs), with the
  // engine's name.
  void OnExecutionEngines(const std::function<void(TGClass_Database&, const std::string&)>& body) {
    OnQueryEngines(&CreateObjectTables, [&](TGClass_Database& database) { body(database, CurrentEngine); });
  }

  // The drilling type BOHRUNG: a sample register BRFILE (type 8), a sequence register BSNDREG
  // (type 10) whose sequence 2 of PRJ001/1 holds two rows, and its value table BSNDVAL (type 11).
  static void AddFrameFixture(TGClass_Database& database, const std::string& engine) {
    if (!database.MeasurementDescription)
      database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
    TGClass_ObjectTypeDefinitions& definitions = *database.ObjectTypeDefinitions;
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHRUNG");
    objectType->SetDisplayName("Drilling");
    const auto addTable = [&](const char* descriptor, std::uint16_t type, std::vector<TField> fields) {
      objectType->AddCoreTableDescriptor(descriptor);
      TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
      structure->GetDescription()->SetTab_Type(type);
      structure->GetDescription()->SetTab_Name(descriptor);
      for (const TField& field : fields) structure->GetFieldDefs()->AddField(field.Name, field.Type, field.Length, 0);
    };
    addTable("BRFILE", 8, {{"PRJ_ID", "C", 6}, {"LOCID", "N", 9}, {"INVID", "C", 16}, {"INVNAME", "C", 40}});
    addTable("BSNDREG", 10, {{"PRJ_ID", "C", 6}, {"LOCID", "N", 9}, {"SNDID", "N", 9}, {"SNDNAME", "C", 40}});
    addTable("BSNDVAL", 11, {{"PRJ_ID", "C", 6}, {"LOCID", "N", 9}, {"SNDID", "N", 9}, {"TIEFE", "C", 20},
                             {"WERT", "C", 20}});

    Execute(database, "CREATE TABLE VARNIK_LOC_BRFILE (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), "
                      "INVNAME VARCHAR(40))");
    Execute(database, "INSERT INTO VARNIK_LOC_BRFILE VALUES ('PRJ001', 1, 'PRJ0010001BRF001', 'Kern A')");
    Execute(database, "INSERT INTO VARNIK_LOC_BRFILE VALUES ('PRJ002', 1, 'PRJ0020001BRF001', 'Kern B')");
    const std::string blob = engine == "PostgreSQL" ? "BYTEA" : "BLOB";
    Execute(database, "CREATE TABLE VARNIK_LOC_BSNDREG (PRJ_ID VARCHAR(6), LOCID INTEGER, SNDID INTEGER, "
                      "SNDNAME VARCHAR(40), SNDDATA " + blob + ")");
    Execute(database, "INSERT INTO VARNIK_LOC_BSNDREG (PRJ_ID, LOCID, SNDID, SNDNAME) VALUES ('PRJ001', 1, 2, 'S2')");
    Execute(database, "INSERT INTO VARNIK_LOC_BSNDREG (PRJ_ID, LOCID, SNDID, SNDNAME) VALUES ('PRJ001', 1, 1, 'S1')");
    TVarnikStream stream;
    const std::string text = "1.5\t10\r\n2.5\t20\r\n";
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    ZipStreamInPlace(stream, "SND");
    database.VDODatabase->VDO_PutBlobData("VARNIK_LOC_BSNDREG", "SNDDATA", "SNDID = 2",
                                          std::string(stream.Bytes().begin(), stream.Bytes().end()));

    Execute(database, "ALTER TABLE VARNIK_MES_ABCTAB01 ADD SMPDATE TIMESTAMP");
    Execute(database, "UPDATE VARNIK_MES_ABCTAB01 SET SMPDATE = '2020-02-01 00:00:00' WHERE VAL = 1.5");
    Execute(database, "UPDATE VARNIK_MES_ABCTAB01 SET SMPDATE = '2020-01-01 00:00:00' WHERE VAL <> 1.5");
  }

  // A user-template frame query on LOCREG with the location's destination fields and a required
  // parameter condition on the long name.
  static TGClass_GQSingleQuery* AddTemplateQuery(TGClass_GQSingleQueries& frame, const std::string& name) {
    TGClass_GQSingleQuery* query = frame.AddSingleQuery();
    query->SetQueryName(name);
    query->SetQueryType(gqsqt_UserTemplate);
    query->Tables()->AddTable(kLOCREG);
    query->TemplateJoin()->SetFrom(kLOCREG);
    TGClass_GQTemplateDestFields* dest = query->TemplateDestFields();
    dest->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent, "VARNIK_LOC_LOCREG.PRJ_ID");
    dest->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent, "VARNIK_LOC_LOCREG.LOCID");
    query->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.LONGNAME", "=:?", true);
    return query;
  }

  static TGClass_GQSingleQuery* AddUserSQL(TGClass_GQSingleQueries& frame, const std::string& name,
                                           const std::string& sql) {
    TGClass_GQSingleQuery* query = frame.AddSingleQuery();
    query->SetQueryName(name);
    query->SetQueryType(gqsqt_UserSQL);
    query->UserSQL()->SetSQL(sql);
    return query;
  }

  static TLoadedSingleQueryResult* Result(TGClass_GQFrameQuery& executor, TGClass_Database& database,
                                          TGClass_GQSingleQuery& query, const std::string& objectID,
                                          TGQResultObjectType type = tmofot_location) {
    return executor.CurrentFrameResultNeeded(&database, query, type, objectID, nullptr, false, "", {});
  }

  static std::string Columns(const TGClass_Table& table) {
    std::string names;
    for (std::int32_t i = 0; i < table.GetFieldDefs()->FieldCount(); ++i)
      names += (i > 0 ? "|" : "") + table.GetFieldDefs()->GetFieldName(i);
    return names;
  }

  static std::string Column(const TGClass_Table& table, const std::string& name) {
    const std::int32_t field = table.FindFieldIndex(name);
    if (field < 0) return "<no column " + name + ">";
    std::string values;
    for (std::int32_t r = 0; r < table.RecordCount(); ++r)
      values += (r > 0 ? "|" : "") + table.GetRecordFieldData(r, field);
    return values;
  }

  static std::vector<std::string> Counts(TGClass_Database& database) {
    std::vector<std::string> counts;
    for (const char* table : {"VARNIK_LOC_LOCREG", "VARNIK_LOC_FILREG", "VARNIK_MES_ABCTAB01"})
      counts.push_back(Values(*database.VDODatabase, std::string("SELECT COUNT(*) FROM ") + table)[0]);
    return counts;
  }
};

TEST_F(FrameQueryDatabaseTest, TemplateQueryWithPortalValueAndFieldLineReadsOnce) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*frame, "Names");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::vector<TFramePortalQuery> portal{
        {"names", TStringList{"Param1=O'Neil", "Fld1=VARNIK_LOC_LOCREG.LONGNAME"}}};
    executor->SetFrameQueriesParams(&database, *frame, &portal);

    TLoadedSingleQueryResult* result = Result(*executor, database, *query, "PRJ0020001???000");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Columns(*result->ResultTable), "VARNIK_LOC_LOCREG:LONGNAME");
    EXPECT_EQ(Column(*result->ResultTable, "VARNIK_LOC_LOCREG:LONGNAME"), "O'Neil");
    EXPECT_EQ(query->LastExecuteSQL,
              "SELECT VARNIK_LOC_LOCREG.LONGNAME FROM VARNIK_LOC_LOCREG WHERE (VARNIK_LOC_LOCREG.PRJ_ID =  :P1) AND "
              "(VARNIK_LOC_LOCREG.LOCID =  :P2) AND (VARNIK_LOC_LOCREG.LONGNAME = :P3)");
    // Another object of another project finds nothing with the same value.
    EXPECT_EQ(Result(*executor, database, *query, "PRJ0010001???000")->ResultTable->RecordCount(), 0);

    // The second call for the object answers from LoadedResults, without reading.
    Execute(database, "DELETE FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'PRJ002'");
    EXPECT_EQ(Result(*executor, database, *query, "PRJ0020001???000"), result);
    auto shown = TG_Varnik::CreateRoot<TGClass_Table>();
    query->GetActFrameResult(tmofot_location, "PRJ0020001???000", nullptr, "", {}, *shown);
    EXPECT_EQ(shown->RecordCount(), 1);

    // A new request starts empty: the required value is open and refused before anything runs.
    executor->SetFrameQueriesParams(&database, *frame, nullptr);
    EXPECT_EQ(query->LoadedResults.Count(), 0);
    try {
      Result(*executor, database, *query, "PRJ0010001???000");
      ADD_FAILURE() << "accepted";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 11162);
    }
    EXPECT_EQ(query->LoadedResults.Count(), 0);
  });
}

TEST_F(FrameQueryDatabaseTest, DefaultValueFillsTheParameterOfEveryFrameQuery) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*frame, "Names");
    query->Where()->OrAt(0)->AndAt(0)->SetDefaultValue("Bohrung Eins");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    executor->SetFrameQueriesParams(&database, *frame, nullptr);
    TLoadedSingleQueryResult* result =
        executor->CurrentFrameResultNeeded(&database, *query, tmofot_location, "", nullptr, false, "", {});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Column(*result->ResultTable, "VARNIK_LOC_LOCREG:INVID"), "PRJ0010001???000");
  });
}

TEST_F(FrameQueryDatabaseTest, UserSQLWithPlaceholdersMacrosAndHiddenProjects) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* byName =
        AddUserSQL(*frame, "ByName", "SELECT LONGNAME FROM VARNIK_LOC_LOCREG WHERE LONGNAME = %STRINGParam1");
    TGClass_GQSingleQuery* byObject =
        AddUserSQL(*frame, "ByObject", "SELECT LONGNAME FROM VARNIK_LOC_LOCREG WHERE INVID = '$INVID$'");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    struct TCase {
      const char* Value;
      const char* Found;
    };
    for (const TCase& c : {TCase{"O'Neil", "O'Neil"}, TCase{"x' OR '1'='1", ""}, TCase{"a\\' OR 1=1 -- ", ""}}) {
      SCOPED_TRACE(c.Value);
      const std::vector<TFramePortalQuery> portal{{"ByName", TStringList{std::string("Param1=") + c.Value}}};
      executor->SetFrameQueriesParams(&database, *frame, &portal);
      TLoadedSingleQueryResult* result = Result(*executor, database, *byName, "");
      EXPECT_EQ(Column(*result->ResultTable, "LONGNAME"), c.Found);
      EXPECT_EQ(byName->LastExecuteSQL, "SELECT LONGNAME FROM VARNIK_LOC_LOCREG WHERE LONGNAME =  :P1");
    }

    struct TObjectCase {
      const char* ObjectID;
      const char* Found;
    };
    for (const TObjectCase& c : {TObjectCase{"PRJ0010001???000", "Bohrung Eins"},
                                 TObjectCase{"HIDDEN0001???000", ""}}) {
      SCOPED_TRACE(c.ObjectID);
      EXPECT_EQ(Column(*Result(*executor, database, *byObject, c.ObjectID)->ResultTable, "LONGNAME"), c.Found);
    }

    // Refused before anything runs: a second statement, an object ID with an apostrophe.
    TGClass_GQSingleQuery* twoStatements = AddUserSQL(*frame, "Two", "SELECT 1; DELETE FROM VARNIK_LOC_LOCREG");
    struct TRefusal {
      TGClass_GQSingleQuery* Query;
      const char* ObjectID;
      std::uint16_t Message;
    };
    for (const TRefusal& c : {TRefusal{twoStatements, "", 11181},
                              TRefusal{byObject, "PRJ001' OR '1'='1", 5931}}) {
      SCOPED_TRACE(c.Message);
      try {
        Result(*executor, database, *c.Query, c.ObjectID);
        ADD_FAILURE() << "accepted";
      } catch (const EVarnikError& error) {
        EXPECT_EQ(error.GDError(), c.Message);
      }
    }
    EXPECT_EQ(Counts(database), (std::vector<std::string>{"4", "4", "3"}));
  });
}

TEST_F(FrameQueryDatabaseTest, MesdataQueryAndRefusedTableParts) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*frame, "Data");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::vector<TFramePortalQuery> portal{
        {"Data", TStringList{"BuildMesdataQuery=ABC", "QueryExt=", "Param1=PRJ0010001FIL001"}}};
    executor->SetFrameQueriesParams(&database, *frame, &portal);
    TLoadedSingleQueryResult* result = Result(*executor, database, *query, "");
    ASSERT_NE(result, nullptr);
    // Sorted by SMPDATE: the later inserted value comes first. A data-type table's columns are
    // named by the data type.
    EXPECT_EQ(query->LastExecuteSQL,
              "SELECT VARNIK_MES_ABCTAB01.* FROM VARNIK_MES_ABCTAB01 WHERE (VARNIK_MES_ABCTAB01.INVID = :P1)  ORDER BY "
              "VARNIK_MES_ABCTAB01.SMPDATE");
    EXPECT_EQ(Column(*result->ResultTable, "ABC:VAL"), "2.5|1.5");

    for (const char* line : {"BuildMesdataQuery=AB'", "BuildMesdataQuery=X;DROP", "QueryExt=X;DROP"}) {
      SCOPED_TRACE(line);
      const std::vector<TFramePortalQuery> refused{{"Data", TStringList{line}}};
      EXPECT_THROW(executor->SetFrameQueriesParams(&database, *frame, &refused), EVarnikError);
      EXPECT_EQ(query->TemplateJoin()->From(), "VARNIK_MES_ABCTAB01");
    }
    EXPECT_EQ(Counts(database), (std::vector<std::string>{"4", "4", "3"}));
  });
}

TEST_F(FrameQueryDatabaseTest, ObjectQueryWithRegistrationColumns) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*frame, "Samples");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::vector<TFramePortalQuery> portal{
        {"Samples", TStringList{"BuildObjectQuery=BOHRUNG", "ObjectQueryType=8", "TAB_DESC=BRFILE",
                                "Fld1=VARNIK_LOC_FILREG.INVNAME", "Fld2=VARNIK_LOC_FILREG.INVID"}}};
    executor->SetFrameQueriesParams(&database, *frame, &portal);
    EXPECT_EQ(query->PortalObjectQueryType, 8);
    ASSERT_TRUE(query->Tables()->HasTable("VARNIK_LOC_BRFILE")) << query->TemplateJoin()->From();
    TLoadedSingleQueryResult* result = Result(*executor, database, *query, "PRJ0010001???000");
    ASSERT_NE(result, nullptr);
    // The generic columns in the register's field order, whatever order the lines named them in.
    EXPECT_EQ(Columns(*result->ResultTable), "VARNIK_LOC_FILREG:INVID|VARNIK_LOC_FILREG:INVNAME");
    EXPECT_EQ(Column(*result->ResultTable, "VARNIK_LOC_FILREG:INVNAME"), "Kern A");
    EXPECT_EQ(Column(*result->ResultTable, "VARNIK_LOC_FILREG:INVID"), "PRJ0010001BRF001");
  });
}

TEST_F(FrameQueryDatabaseTest, ObjectQueryOfADataSequence) {
  OnExecutionEngines([this](TGClass_Database& database, const std::string& engine) {
    AddFrameFixture(database, engine);
    auto frame = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* query = AddTemplateQuery(*frame, "Sequence");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::vector<TFramePortalQuery> portal{
        {"Sequence", TStringList{"BuildObjectQuery=BOHRUNG", "ObjectQueryType=11", "SNDID=2"}}};
    executor->SetFrameQueriesParams(&database, *frame, &portal);
    TLoadedSingleQueryResult* result = Result(*executor, database, *query, "PRJ0010001???000");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Columns(*result->ResultTable), "TIEFE|WERT");
    EXPECT_EQ(Column(*result->ResultTable, "TIEFE"), "1.5|2.5");
    EXPECT_EQ(Column(*result->ResultTable, "WERT"), "10|20");
  });
}

}  // namespace
}  // namespace varnik
