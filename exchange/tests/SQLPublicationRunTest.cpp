// SQL elements run inside a user-configured publication on an SQLite database: per child node,
// selected data across elements, dropped errors, an engine without a statement, restrictions,
// parameters bound as values and IDs checked before they enter SQL.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/PublicationNode.h"
#include "exchange/publications/Publications.h"
#include "exchange/publications/SQLParams.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "query/SingleQuery.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// A node of the tree as the publications see it: an object with its IDs, or a query node with
// object children.
class TStandInNode : public TPublicationNode {
 public:
  // ADatabase is only borrowed and is handed on to the children, so the database has to outlive
  // the whole tree. The two ID texts are taken by value and moved into place.
  TStandInNode(TGClass_Database* ADatabase, std::string APrjID, std::int32_t ALocID, std::string AInvID)
      : FDatabase(ADatabase), FPrjID(std::move(APrjID)), FLocID(ALocID), FInvID(std::move(AInvID)) {}

  std::uint16_t ClassID() const override { return 1112; }
  std::string PRJ_ID() const override { return FPrjID; }
  std::int32_t LOC_ID() const override { return FLocID; }
  std::string INV_ID() const override { return FInvID; }
  std::int32_t ChildCount() const override { return static_cast<std::int32_t>(FChildren.size()); }
  // An index below zero or past the last child gives null, so with two children Child(2) is null
  // and not an out-of-range read.
  TPublicationNode* Child(std::int32_t AIndex) const override {
    return AIndex >= 0 && AIndex < ChildCount() ? FChildren[AIndex].get() : nullptr;
  }
  TGClass_Database* Database() const override { return FDatabase; }
  bool DatabaseIsOpen() const override { return true; }
  void Expand() override {}

  // Builds the child's INV_ID from a fixed prefix, the location ID and a fixed suffix: AddChild(1)
  // gives "DEMO011BOR001", which the per-child test expects in its NOTE column. The prefix does
  // not follow FPrjID. The returned reference stays valid when more children are added, because
  // the vector moves the unique_ptrs and not the nodes.
  TStandInNode& AddChild(std::int32_t ALocID) {
    FChildren.push_back(std::make_unique<TStandInNode>(FDatabase, FPrjID, ALocID, "DEMO01" + std::to_string(ALocID) + "BOR001"));
    return *FChildren.back();
  }

 private:
  TGClass_Database* FDatabase;
  std::string FPrjID;
  std::int32_t FLocID;
  std::string FInvID;
  std::vector<std::unique_ptr<TStandInNode>> FChildren;
};

// Fixture with a fresh SQLite file, one node with two children and a publication method bound to
// both. Tests add elements, run them and read the tables back through the same connection, so what
// they check is the effect of the SQL and not the text that was built.
class SQLPublicationRunTest : public TTempFolderTest {
 protected:
  SQLPublicationRunTest() : TTempFolderTest("sqlpublicationrun") {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    // SQLite takes an existing file of zero length as an empty database, so the tables below start
    // from nothing in each test.
    PutFileText(PathOf("Lauf.db"), "");
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Lauf");
    FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Lauf.db"), "", true);
    Connection().VDO_ExecuteSQL("CREATE TABLE LOC_LOCREG (PRJ_ID VARCHAR(6), LOC_ID INTEGER, SHORTNAME VARCHAR(80))");
    Connection().VDO_ExecuteSQL("CREATE TABLE RUN_LOG (LOC_ID INTEGER, NOTE VARCHAR(80))");
    // Rows 3 and 4 hold quotes, and row 3 a whole second statement, to show whether a name is
    // treated as data or as SQL. Several tests depend on the count of four and on which ID has
    // which name.
    const std::vector<std::pair<std::int32_t, std::string>> rows{
        {1, "B1"}, {2, "B2"}, {3, "x'); DROP TABLE LOC_LOCREG; --"}, {4, "O'Brien"}};
    // The names go in as bound values :P1 and :P2. Pasted into the statement text, the quote in
    // O'Brien would end the literal early and the set-up itself would fail.
    for (const auto& [id, name] : rows)
      Connection().VDO_ExecuteSQL("INSERT INTO LOC_LOCREG (PRJ_ID, LOC_ID, SHORTNAME) VALUES ('DEMO01', :P1, :P2)",
                                  {{"P1", std::int64_t{id}}, {"P2", name}});
    // The node itself has location ID 0 and its children 1 and 2, so the LOC_ID written to RUN_LOG
    // tells which of them an element ran for.
    FNode = std::make_unique<TStandInNode>(FDatabase.get(), "DEMO01", 0, "");
    FNode->AddChild(1);
    FNode->AddChild(2);
    FMethod = TG_Varnik::CreateRoot<TGClass_PublicationMethodUserConfig>();
    // Database and VOMClass are set as raw pointers to objects the fixture owns. Both are in place
    // before any test calls Execute().
    FMethod->Database = FDatabase.get();
    FMethod->VOMClass = FNode.get();
    // Counts the end-of-progress calls, which lets the tests show that this event comes once per
    // run even when the run ends with an exception.
    FMethod->OnExportProgressEnd = [this](TGClass_PublicationMethod&) { ++FProgressEnds; };
  }
  // A test may have set a sink that captures its own local vector. That vector is gone once the
  // test body ends, so the sink is taken out here before anything later can log into it.
  ~SQLPublicationRunTest() override { SetLogSink({}); }

  TVDOBASDatabase& Connection() { return *FDatabase->VDODatabase; }

  // Adds an element with a single command at the end of the method's publication, which is also
  // its place in the running order. Left at ProviderType_Unknown, the command serves as the
  // general one that SQLite falls back on. The static_cast holds because the collection is asked
  // for exactly this class; the collection keeps the element, and callers get a reference.
  TGClass_PublicationElementSQLExecute& AddElement(std::string_view AName, std::string_view ASQL,
                                                   TVDO_ProviderType AProvider = ProviderType_Unknown) {
    auto* element = static_cast<TGClass_PublicationElementSQLExecute*>(
        FMethod->PublicationConfig()->Elements()->AddClassToCollection(
            TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    element->SetName(AName);
    element->SQLExecute()->SQLCommands()->AddCommand(AProvider, ASQL);
    return *element;
  }

  // Reads the first column of each row as text so that one comparison fits every table: the
  // integer 2 becomes "2", a text stays as it is, and a null or any other type becomes "?". A
  // query without rows gives an empty vector.
  std::vector<std::string> Column(std::string_view ASQL) {
    std::vector<std::string> values;
    for (const auto& row : Connection().VDO_ReadSQL(ASQL).Rows) {
      const TVDOValue& value = row.at(0);
      if (const auto* text = std::get_if<std::string>(&value)) values.push_back(*text);
      else if (const auto* number = std::get_if<std::int64_t>(&value)) values.push_back(std::to_string(*number));
      else values.push_back("?");
    }
    return values;
  }

  // Fixes the message language to English, since several tests compare complete error texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Members are destroyed in reverse order of declaration, so the method goes first, then the
  // node, then the database they both point to. Keep the database declared ahead of the other two.
  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<TStandInNode> FNode;
  std::unique_ptr<TGClass_PublicationMethodUserConfig> FMethod;
  int FProgressEnds = 0;
};

TEST_F(SQLPublicationRunTest, ProceedChildsRunsOncePerChildWithItsLocationID) {
  // The placeholder is in lower case here and in upper case beside it, and both are replaced. The
  // quotes around $invid$ belong to the statement, as the ID is put in as bare text.
  AddElement("Protokoll", "INSERT INTO RUN_LOG (LOC_ID, NOTE) VALUES ($LOCID$, '$invid$')").SetProceedChilds(true);
  AddElement("Knoten", "INSERT INTO RUN_LOG (LOC_ID, NOTE) VALUES ($LOCID$, 'node')");
  FMethod->Execute();
  // Three rows from two elements: LOC_ID 1 and 2 from the element that goes through the children,
  // 0 from the one that runs for the node. The first element adds no row for the node itself.
  EXPECT_EQ(Column("SELECT LOC_ID FROM RUN_LOG ORDER BY LOC_ID"), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Column("SELECT NOTE FROM RUN_LOG ORDER BY LOC_ID"),
            (std::vector<std::string>{"node", "DEMO011BOR001", "DEMO012BOR001"}));
  EXPECT_FALSE(FMethod->Cancel());
  EXPECT_EQ(FProgressEnds, 1);
}

TEST_F(SQLPublicationRunTest, SelectDataElementsFillOneTable) {
  TGClass_PublicationElementSQLExecute& first =
      AddElement("Erste", "SELECT LOC_ID, SHORTNAME FROM LOC_LOCREG WHERE LOC_ID <= 2 ORDER BY LOC_ID");
  TGClass_PublicationElementSQLExecute& second =
      AddElement("Zweite", "SELECT LOC_ID, SHORTNAME FROM LOC_LOCREG WHERE LOC_ID = 4");
  first.SetSelectData(true);
  second.SetSelectData(true);
  first.SQLExecute()->TableNames()->AddTable("LOC_LOCREG");
  // The elements are run one by one and not through FMethod->Execute(). They still find the method
  // through the publication they belong to, and their rows are gathered in its SelectedData().
  EXPECT_TRUE(first.Execute(FDatabase.get(), FNode.get()));
  EXPECT_TRUE(second.Execute(FDatabase.get(), FNode.get()));
  const TGClass_Table* selected = FMethod->SelectedData();
  ASSERT_NE(selected, nullptr);
  // Two fields and not four: the second result has the same columns, so it only adds rows. Rows 1
  // and 2 come from the first element and row 4 from the second, which puts O'Brien at index 2.
  EXPECT_EQ(selected->GetFieldDefs()->Count(), 2);
  ASSERT_EQ(selected->RecordCount(), 3);
  EXPECT_EQ(selected->GetRecord(2)->GetValue("SHORTNAME"), "O'Brien");
}

TEST_F(SQLPublicationRunTest, IgnoreSQLErrorLogsTheErrorAndGoesOn) {
  std::vector<std::string> warnings;
  SetLogSink([&](const std::string& AMessage) { warnings.push_back(AMessage); });
  TGClass_PublicationElementSQLExecute& failing = AddElement("Fehler", "INSERT INTO NO_SUCH_TABLE VALUES (1)");
  AddElement("Danach", "INSERT INTO RUN_LOG (LOC_ID, NOTE) VALUES (9, 'after')");
  // With errors not ignored, the failing element ends the run: the element after it inserts
  // nothing, the progress end is still reported, and the error goes to the caller without a log
  // line.
  EXPECT_THROW(FMethod->Execute(), std::exception);
  EXPECT_EQ(FProgressEnds, 1);
  EXPECT_TRUE(Column("SELECT NOTE FROM RUN_LOG").empty());
  EXPECT_TRUE(warnings.empty());

  // Same elements, one switch changed. The error now becomes one log line and the next element
  // runs; the single "after" row also confirms that the first run had left nothing behind.
  failing.SQLExecute()->SetIgnoreSQLError(true);
  FMethod->Execute();
  EXPECT_EQ(FProgressEnds, 2);
  EXPECT_EQ(Column("SELECT NOTE FROM RUN_LOG"), (std::vector<std::string>{"after"}));
  ASSERT_EQ(warnings.size(), 1u);
  // Only the table name is looked for, because the rest of the wording comes from the database
  // driver.
  EXPECT_NE(warnings[0].find("NO_SUCH_TABLE"), std::string::npos) << warnings[0];
}

TEST_F(SQLPublicationRunTest, AnotherEnginesCommandDoesNothing) {
  // Inside a run, an element whose only command is for another engine is passed over without an
  // error, and the next one still runs. PrepareForWebExecute() treats the same situation
  // differently and raises 10335.
  AddElement("Nur PostgreSQL", "INSERT INTO RUN_LOG (LOC_ID) VALUES (1)", ProviderType_PostGre);
  AddElement("Danach", "INSERT INTO RUN_LOG (LOC_ID) VALUES (2)");
  FMethod->Execute();
  EXPECT_EQ(Column("SELECT LOC_ID FROM RUN_LOG"), (std::vector<std::string>{"2"}));
}

TEST_F(SQLPublicationRunTest, RefusedElementRaisesBeforeAnyElementRuns) {
  AddElement("Erlaubt", "INSERT INTO RUN_LOG (LOC_ID) VALUES (1)");
  TGClass_PublicationElementSQLExecute& refused = AddElement("Gesperrt", "INSERT INTO RUN_LOG (LOC_ID) VALUES (2)");
  // Restrictions switched on with nobody entered refuse the current user. The error then reads as
  // if the element did not exist.
  refused.UserRestrictions()->SetRestrictionsEnabled(true);
  try {
    FMethod->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 10334);
    EXPECT_EQ(e.Message(), "The publication element [Gesperrt] could not be found.");
  }
  // The permitted element comes first in the list, yet it wrote no row, so the restrictions of the
  // whole list are checked before the first statement is run.
  EXPECT_TRUE(Column("SELECT LOC_ID FROM RUN_LOG").empty());
  EXPECT_EQ(FProgressEnds, 1);
}

TEST_F(SQLPublicationRunTest, ParametersAreBoundAndReplaceTextsStored) {
  // The parameters are referred to by kind and identifier, so type String with identifier "1"
  // fills %STRINGPARAM1. Each of the three conditions picks a different row: the string row 3, the
  // number row 2, the replacement text row 4.
  TGClass_PublicationElementSQLExecute& element =
      AddElement("Suche", "INSERT INTO RUN_LOG (LOC_ID, NOTE) SELECT LOC_ID, SHORTNAME FROM LOC_LOCREG "
                          "WHERE SHORTNAME = %STRINGPARAM1 OR LOC_ID = %NUMERICPARAM1 %REPLACEPARAM1");
  TGClass_SQLParams& params = *element.SQLExecute()->SQLParamsDef()->SQLParams();
  params.AddParam(SQLParamType_String, "1", "x'); DROP TABLE LOC_LOCREG; --");
  // A decimal comma is accepted: "2,0" is read as the number 2 and matches LOC_ID 2.
  params.AddParam(SQLParamType_Numeric, "1", "2,0");
  TGClass_SQLParam* replace = params.AddParam(SQLParamType_Replace, "1", "");
  // A replace parameter becomes part of the statement text and cannot be bound as a value, so its
  // input has to be one of the entries listed here.
  replace->EnumerationValues()->AddValue("OR SHORTNAME LIKE 'O%'", "O");
  // Prepares the parameters' input fields, so it comes before the first SetInputValue().
  FMethod->BeforeCreateUserUI();
  replace->SetInputValue("OR SHORTNAME LIKE 'O%'");
  FMethod->Execute();
  EXPECT_EQ(Column("SELECT NOTE FROM RUN_LOG ORDER BY LOC_ID"),
            (std::vector<std::string>{"B2", "x'); DROP TABLE LOC_LOCREG; --", "O'Brien"}));
  // All four rows are still there: the string with DROP TABLE in it was compared as a value and
  // not run.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM LOC_LOCREG"), (std::vector<std::string>{"4"}));

  // This text is not among the enumeration values, so the run raises 22904. RUN_LOG keeps its
  // three rows, which shows that the insert was refused before it reached the database.
  replace->SetInputValue("OR 1=1");
  try {
    FMethod->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 22904);
  }
  EXPECT_EQ(Column("SELECT COUNT(*) FROM RUN_LOG"), (std::vector<std::string>{"3"}));
}

TEST_F(SQLPublicationRunTest, TheRunChecksDefinitionsOutsideElementsAndInActiveOnes) {
  // The publication has parameter definitions of its own besides those of its elements.
  // SQLParamsDef() returns a more general type, hence the cast and the null check.
  auto* own = dynamic_cast<TGClass_SQLParamsDef*>(FMethod->PublicationConfig()->SQLParamsDef());
  ASSERT_NE(own, nullptr);
  TGClass_SQLParam* ownParam = own->SQLParams()->AddParam(SQLParamType_Numeric, "1", "1");
  TGClass_PublicationElementSQLExecute& element = AddElement("Suche", "SELECT 1");
  TGClass_SQLParamsDef& elementDef = *element.SQLExecute()->SQLParamsDef();
  // February has no 31st day, so this default is well formed as text but not valid as a date.
  elementDef.SQLParams()->AddParam(SQLParamType_Date, "1", "31.02.2020");
  FMethod->BeforeCreateUserUI();
  ASSERT_NE(ownParam->InputFieldDef(), nullptr);
  TTG_ValidInfo info;
  EXPECT_TRUE(FMethod->ClassIsValid(own, info));
  EXPECT_FALSE(FMethod->ClassIsValid(&elementDef, info));
  EXPECT_EQ(info.ErrorMessage, "\r\n\r\nThe date 31.02.2020 is invalid!");
  // An inactive element takes no part in the run, so its wrong date no longer counts. The
  // publication's own definitions belong to no element and are still checked, as the emptied
  // number below shows.
  element.SetActive(false);
  EXPECT_TRUE(FMethod->ClassIsValid(&elementDef, info));
  ownParam->SetInputValue("");
  EXPECT_FALSE(FMethod->ClassIsValid(own, info));
  // Takes the input fields away again; InputFieldDef() is null from here on.
  FMethod->AfterDestroyUserUI();
  EXPECT_EQ(ownParam->InputFieldDef(), nullptr);
}

TEST_F(SQLPublicationRunTest, APublicationNamesEachParameterOnce) {
  TGClass_Publication& publication = *FMethod->PublicationConfig();
  auto* own = dynamic_cast<TGClass_SQLParamsDef*>(publication.SQLParamsDef());
  ASSERT_NE(own, nullptr);
  own->SQLParams()->AddParam(SQLParamType_String, "a");
  own->SQLParams()->AddParam(SQLParamType_String, "");  // takes no part, so repeats nothing
  TGClass_PublicationElementSQLExecute& element = AddElement("Suche", "SELECT 1");
  TGClass_SQLParams& params = *element.SQLExecute()->SQLParamsDef()->SQLParams();
  params.AddParam(SQLParamType_String, "");
  // Same letter as the publication's string parameter "a", but of another kind, so it makes a
  // different placeholder and is no repeat.
  params.AddParam(SQLParamType_Numeric, "A");
  TTG_ValidInfo info;
  EXPECT_TRUE(publication.ClassIsValid(&publication, info));
  // Now %STRINGPARAMA exists twice, once in the publication and once in the element. The
  // comparison ignores case and spans both lists.
  params.AddParam(SQLParamType_String, "A");
  EXPECT_FALSE(publication.ClassIsValid(&publication, info));
  EXPECT_EQ(info.ErrorMessage, "The parameter [%STRINGPARAMA] has been defined twice. Please choose a unique identifier.");
  // Switching the element off removes its parameters from the comparison, which leaves one
  // %STRINGPARAMA and a valid publication.
  element.SetActive(false);
  EXPECT_TRUE(publication.ClassIsValid(&publication, info));
}

TEST_F(SQLPublicationRunTest, IDsOutsideTheObjectIDRuleNeverReachTheStatement) {
  AddElement("Protokoll", "INSERT INTO RUN_LOG (LOC_ID, NOTE) VALUES (1, '$PRJID$')");
  // $PRJID$ is replaced as text inside the quotes, so this ID would close the literal and start a
  // second statement. The ID is checked first and error 5931 raised; that RUN_LOG can still be
  // read afterwards shows the table was not dropped.
  TStandInNode bad(FDatabase.get(), "X'); DROP TABLE RUN_LOG; --", 1, "");
  FMethod->VOMClass = &bad;
  try {
    FMethod->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 5931);
  }
  EXPECT_TRUE(Column("SELECT NOTE FROM RUN_LOG").empty());
}

TEST_F(SQLPublicationRunTest, OutsideARunNothingRuns) {
  // Created as a root object, the element belongs to no publication and so finds no running
  // method. The database is open and the statement valid, which leaves the missing run as the one
  // reason why nothing is inserted. Execute() still returns true.
  auto element = TG_Varnik::CreateRoot<TGClass_PublicationElementSQLExecute>();
  TGClass_SQLCommand* command =
      element->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, "INSERT INTO RUN_LOG (LOC_ID) VALUES (1)");
  EXPECT_TRUE(element->Execute(FDatabase.get(), FNode.get()));
  // The step for a single node holds to the same rule when it is called directly.
  element->ExecuteForNode(*FDatabase, *command, FNode.get());
  EXPECT_TRUE(Column("SELECT LOC_ID FROM RUN_LOG").empty());
}

}  // namespace
}  // namespace varnik
