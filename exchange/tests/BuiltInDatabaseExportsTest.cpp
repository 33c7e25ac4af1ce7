// Data-sequence unpacking and the ground-description export on SQLite: objects stored with
// their blobs and ground descriptions, run through the query operations, the methods and the
// elements on a stand-in node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "exchange/exports/BuiltInElements.h"
#include "exchange/exports/BuiltInExportMethods.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/Publications.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "exchange/tests/support/AGSTestBoreholes.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/CommandLog.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

// SQL texts below also spell this value out, so a change here has to be made there as well.
constexpr const char* kProject = "PRJ001";

void ProvideBuiltInExportTestClasses() {
  ProvideExchangeTestClasses();
  ProvideObjectClasses();
}

using TExportClassesProvided = TClassesProvided<&ProvideBuiltInExportTestClasses>;

// The base that provides the classes comes first, so they are in place before the database base
// and before FRecords is created.
class BuiltInDatabaseExportsTest : private TExportClassesProvided, public TModelDatabaseTest {
 protected:
  BuiltInDatabaseExportsTest() : TModelDatabaseTest("builtinexports") {}
  // The sink goes first because a test may have set one that captures its own local variables,
  // which are gone by now.
  ~BuiltInDatabaseExportsTest() override {
    SetLogSink({});
    if (FDatabase != nullptr) FDatabase->VarnikClose();
  }

  // Valid once a test has created FDatabase; there is no check for null.
  TVDOBASDatabase& Connection() const { return *FDatabase->VDODatabase; }
  std::vector<std::string> Rows(std::string_view ASQL) const { return Values(Connection(), ASQL); }

  // A query whose result holds the objects, in that order.
  static std::unique_ptr<TGClass_GQQuery> QueryOf(const std::vector<std::int32_t>& AObjects) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    for (std::int32_t id : AObjects)
      query->QueryResult()->Objects()->AddLocationObject(kProject, id, "B" + std::to_string(id));
    // Nothing is run against the database: the flag marks the hand-filled result as that of an
    // executed query.
    query->Executed = true;
    return query;
  }

  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<TGClass_DBData_Object> FRecords = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
};

// ---- Data sequences ----

class UnpackDataSequencesTest : public BuiltInDatabaseExportsTest {
 protected:
  // Objects 1 to 3 with sequence 4 in its blob; object 3 then loses its registration, so it has
  // no blobs. Objects 1 and 3 get an old value row each.
  void StoreObjects(bool ASequencesInMainTable = true) {
    std::unique_ptr<TGClass_ObjectTypeDefinitions> source = StoredObjectTypeDefinitions();
    // Has to happen before the database is opened with these definitions. It makes the type one
    // whose sequences are not kept in the main table.
    if (!ASequencesInMainTable) source->FindDefinitionsCoreStructure(kStoredSequences)->GetDescription()->SetTab_Opt(0);
    FDatabase = NewDatabase(NewSQLiteDatabase());
    ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(*FDatabase, *source));
    for (std::uint32_t id = 1; id <= 3; ++id) {
      auto object = NewStoredObject(*FDatabase, kProject, id);
      FillStoredObject(*object, id);
      // The object is registered first and its data saved afterwards.
      FRecords->OBJECT_LOCREGCmd(*FDatabase, *object, sql::tecmd_insert);
      FRecords->OBJECT_SaveData(*FDatabase, *object, TPJO_SaveLOCOptions{});
    }
    Connection().VDO_ExecuteSQL("DELETE FROM VARNIK_LOC_BOHRWSND WHERE LOCID = 3");
    // Depth 9.9 and the text "alt" do not occur in the blobs, so these rows can be told from
    // unpacked ones. Object 2 gets none and covers the case where there is nothing to replace.
    for (const int id : {1, 3})
      Connection().VDO_ExecuteSQL(
          "INSERT INTO VARNIK_LOC_BOHRWSNV (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) "
          "VALUES (:P1, :P2, 7, 4, 9.9, 'alt')",
          {{"P1", std::string(kProject)}, {"P2", std::int64_t{id}}});
  }

  // Gives rows as "object:sequence:depth:value", so "1:4:0.1:12" is object 1, sequence 4, value 12
  // at depth 0.1. The fixed order makes the lists comparable.
  std::vector<std::string> ValueRows() const {
    return Rows(
        "SELECT LOCID || ':' || SNDID || ':' || DEPTH || ':' || SNDVALUE FROM VARNIK_LOC_BOHRWSNV "
        "ORDER BY LOCID, DEPTH");
  }
};

TEST_F(UnpackDataSequencesTest, BlobsBecomeRowsAndAnObjectWithoutBlobsKeepsItsRows) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects());
  // Object 1's old row is replaced by its two values, object 2 gains two, and object 3 keeps its
  // old row because there is no blob to replace it with.
  const std::vector<std::string> unpacked{"1:4:0.1:12", "1:4:0.2:11", "2:4:0.1:12", "2:4:0.2:12", "3:4:9.9:alt"};
  std::unique_ptr<TGClass_GQQuery> query = QueryOf({1, 2, 3});
  TGClass_QueryMethod_ExtractDataSequences({}).Execute(*FDatabase, *query);
  EXPECT_EQ(ValueRows(), unpacked);
  // Again: the same rows, each once.
  TGClass_QueryMethod_ExtractDataSequences({}).Execute(*FDatabase, *query);
  // Old rows are removed before the new ones are written, so repeating the operation does not
  // double them.
  EXPECT_EQ(ValueRows(), unpacked);
}

TEST_F(UnpackDataSequencesTest, DeletingValueRowsChecksTheNameAndBindsTheIDs) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects());
  const std::vector<std::string> before = ValueRows();
  // A table name cannot be bound as a parameter, so it is checked as an identifier and refused
  // with an error.
  const TRaisedVarnikError raised =
      ExpectVarnikError([&] { FDatabase->DATASEQ_DeleteSndData("BOHRWSNV WHERE 1=1 --", kProject, 1); });
  EXPECT_NE(raised.Lines.find("Invalid SQL name"), std::string::npos) << raised.Lines;
  // The project ID is bound as a value. The whole text, quotes included, is compared with the
  // column, matches no project and deletes nothing.
  FDatabase->DATASEQ_DeleteSndData(kStoredSequenceValues, "PRJ001' OR '1'='1", 1);
  EXPECT_EQ(ValueRows(), before);
  FDatabase->DATASEQ_DeleteSndData(kStoredSequenceValues, kProject, 3);
  EXPECT_EQ(ValueRows(), (std::vector<std::string>{"1:4:9.9:alt"}));
}

TEST_F(UnpackDataSequencesTest, AFailedSaveKeepsTheObjectsRowsAndStopsTheRun) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects());
  // Gives object 2 an old row, so that a delete without its matching insert would show. It has to
  // be stored before the trigger exists, which would refuse this insert as well.
  Connection().VDO_ExecuteSQL(
      "INSERT INTO VARNIK_LOC_BOHRWSNV (PRJ_ID, LOCID, RECID, SNDID, DEPTH, SNDVALUE) "
      "VALUES ('PRJ001', 2, 7, 4, 9.9, 'alt')");
  // Lets the delete for object 2 succeed and makes the insert after it fail, the point at which
  // the old row could be lost.
  Connection().VDO_ExecuteSQL(
      "CREATE TRIGGER REFUSE_TWO BEFORE INSERT ON VARNIK_LOC_BOHRWSNV WHEN NEW.LOCID = 2 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::unique_ptr<TGClass_GQQuery> query = QueryOf({1, 2, 3});
  // The error leaves Execute. Work is kept per object: what was saved for object 1 before the
  // failure stays.
  EXPECT_THROW(TGClass_QueryMethod_ExtractDataSequences({}).Execute(*FDatabase, *query), std::exception);
  // Object 1 is written; object 2's delete went back with its save.
  EXPECT_EQ(ValueRows(), (std::vector<std::string>{"1:4:0.1:12", "1:4:0.2:11", "2:4:9.9:alt", "3:4:9.9:alt"}));
}

TEST_F(UnpackDataSequencesTest, TheFirstObjectsTypeMustKeepItsSequencesInTheMainTable) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(false));
  const std::vector<std::string> before = ValueRows();
  // With this setting the operation does nothing at all: the old row of object 1 is not even
  // deleted.
  TGClass_QueryMethod_ExtractDataSequences({}).Execute(*FDatabase, *QueryOf({1, 2}));
  EXPECT_EQ(ValueRows(), before);
}

TEST_F(UnpackDataSequencesTest, MethodAndElementOnTheNodeAndTheCancelTest) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects());
  std::vector<std::string> log;
  SetLogSink([&](const std::string& AMessage) { log.push_back(AMessage); });
  // Sets the message language to English, because the note is compared as literal text below.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};

  // Cancelled before the first object: nothing written.
  TGClass_QueryMethod_ExtractDataSequences([] { return true; }).Execute(*FDatabase, *QueryOf({1, 2}));
  // The cancel function is asked before an object's old rows are deleted, so object 1 keeps its
  // row.
  EXPECT_EQ(ValueRows(), (std::vector<std::string>{"1:4:9.9:alt", "3:4:9.9:alt"}));

  // The method takes the node's executed query and reports outside automation.
  std::unique_ptr<TGClass_GQQuery> executed = QueryOf({1});
  TStandInPublicationNode node;
  node.FDatabase = FDatabase.get();
  node.FExecutedQuery = executed.get();
  // The collection owns the method and carries the automation parameters, so it must live as long
  // as the method is used.
  auto methods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
  auto* method = static_cast<TGClass_PublicationMethodUnzipDataSequences*>(
      methods->AddClassToCollection(TGClass_PublicationMethodUnzipDataSequences::StaticVarnikClass()));
  method->Database = FDatabase.get();
  method->VOMClass = &node;
  method->Run();
  EXPECT_EQ(ValueRows(), (std::vector<std::string>{"1:4:0.1:12", "1:4:0.2:11", "3:4:9.9:alt"}));
  // The note appears because no automation parameters are set yet; the second run sets them and
  // the log stays at one entry.
  EXPECT_EQ(log, (std::vector<std::string>{"Publications: The publication was successful."}));
  methods->FAutomationParams = "FileName=x";
  method->Run();
  EXPECT_EQ(log.size(), 1u);

  // The element prepares and executes the node's query; a request that has gone stops it.
  auto user = TG_Varnik::CreateRoot<TGClass_PublicationMethodUserConfig>();
  user->Database = FDatabase.get();
  user->VOMClass = &node;
  user->PublicationConfig()->Elements()->AddClassToCollection(
      TGClass_PublicationElementUnzipDataSequences::StaticVarnikClass());
  // Counts the preparations, to show that the cancelled element did prepare its query and stopped
  // after that.
  std::int32_t prepared = 0;
  node.FPrepareObjectQuery = [&](TGClass_GQQuery& AQuery) {
    ++prepared;
    AQuery.QueryResult()->Objects()->AddLocationObject(kProject, 2, "B2");
    AQuery.Executed = true;
    return true;
  };
  {
    // The cancellation belongs to this scope. It ends with the block, so the later run through
    // user->Execute() is not affected.
    TVDORequestCancelScope scope;
    auto* element =
        static_cast<TGClass_PublicationElement*>(user->PublicationConfig()->Elements()->CollectionItemClass(0));
    CancelCurrentRequest();
    EXPECT_FALSE(element->Execute(FDatabase.get(), &node));
  }
  // The query was prepared, but object 2 was not unpacked, as the unchanged rows show.
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ValueRows(), (std::vector<std::string>{"1:4:0.1:12", "1:4:0.2:11", "3:4:9.9:alt"}));
  // The same element without a cancelled request: object 2 now gets its two rows and the user
  // method does not report a cancel.
  user->Execute();
  EXPECT_FALSE(user->Cancel());
  EXPECT_EQ(ValueRows(),
            (std::vector<std::string>{"1:4:0.1:12", "1:4:0.2:11", "2:4:0.1:12", "2:4:0.2:12", "3:4:9.9:alt"}));
  // A node that prepares no query: true without work.
  node.FPrepareObjectQuery = {};
  EXPECT_TRUE(static_cast<TGClass_PublicationElement*>(user->PublicationConfig()->Elements()->CollectionItemClass(0))
                  ->Execute(FDatabase.get(), &node));
}

// ---- Ground descriptions ----

using ags_test::kGroundTable;
using ags_test::kGroundType;

// A layer is given by its lower depth; its upper one follows from the layer before it, or is 0 for
// the first.
struct TTestLayer {
  double Bottom;
  const char* GroundUnit;
  const char* UnitSymbol;
  const char* Description;
};

class GroundDescriptionExportTest : public BuiltInDatabaseExportsTest {
 protected:
  void SetUp() override {
    FDatabase = NewDatabase(NewSQLiteDatabase());
    ASSERT_NO_FATAL_FAILURE(ags_test::OpenWithBoreholeType(*FDatabase));
  }

  // An object with one borehole of these layers (macro: its description type).
  void StoreObject(std::uint32_t AID, const std::vector<TTestLayer>& ALayers, std::string_view AMacro = {}) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_InitialisationNewInProject(kProject, AID, *FDatabase->ObjectTypeDefinitions, kGroundType);
    // Gives "PRJ0010001" for object 1, so the number differs between the objects of a test.
    object->Params()->SetINVID(std::string(kProject) + "000" + std::to_string(AID));
    object->CreateDate = "20260105";
    AddStoredRecord(*object, "BOHRGGEN", 1, {{"SHORTNAME", "B" + std::to_string(AID)}});
    TGClass_Table* table = object->TABLES_TableNeeded(kGroundTable);
    // The cast is null if the table's class data is not a ground description. The fatal check then
    // returns from this helper, and callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->TableClassData());
    ASSERT_NE(ground, nullptr);
    auto* borehole = static_cast<TGClass_UGL_Borehole*>(
        ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
    borehole->SetDescriptionTypeMacro(AMacro);
    for (const TTestLayer& layer : ALayers) {
      // Layers are added from top to bottom, so each depth continues the one before.
      TGClass_UGL_Layer* added = borehole->LayerData()->AddLayer(layer.Bottom);
      added->SetGroundUnit(layer.GroundUnit);
      added->SetUnitSymbol(layer.UnitSymbol);
      added->SetDescription(layer.Description);
    }
    object->TABLES_SetAllUpdStatus();
    FRecords->OBJECT_LOCREGCmd(*FDatabase, *object, sql::tecmd_insert);
    FRecords->OBJECT_SaveData(*FDatabase, *object, TPJO_SaveLOCOptions{});
  }

  // In SQL a null operand makes the whole concatenation null, so a column left unset would spoil
  // the entire row's text and not just its own part.
  std::vector<std::string> ExportRows(std::string_view ATable = "VARNIK_EXP_BOHRGUGL") const {
    return Rows(
        "SELECT LOCID || '|' || RECID || '|' || DEPTHFROM || '|' || DEPTHTO || '|' || GROUNDUNIT || '|' || "
        "UNITSYMBOL || '|' || GEOLDESC FROM " +
        std::string(ATable) + " ORDER BY LOCID, RECID");
  }
};

TEST_F(GroundDescriptionExportTest, OneRowPerLayerAndASecondRunReplacesThem) {
  // The line break in the text arrives as a single blank in the table, and the second layer's
  // empty unit symbol is filled with its ground unit "S".
  ASSERT_NO_FATAL_FAILURE(StoreObject(1, {{1.5, "Mu", "Mu1", "Mutterboden,\r\nhumos"},
                                          {3.0, "S", "", "Sand"},
                                          {4.25, "G", "G2", "Kies"},
                                          {6.0, "T", "T1", "Ton"}}));
  ASSERT_NO_FATAL_FAILURE(StoreObject(2, {{2.0, "S", "S", "Sand"}}));
  TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1, 2}), kGroundTable);
  // RECID counts from 1 within each object. DEPTHFROM repeats the previous DEPTHTO: 0.0 to 1.5,
  // then 1.5 to 3.0.
  const std::vector<std::string> expected{"1|1|0.0|1.5|Mu|Mu1|Mutterboden, humos", "1|2|1.5|3.0|S|S|Sand",
                                          "1|3|3.0|4.25|G|G2|Kies", "1|4|4.25|6.0|T|T1|Ton", "2|1|0.0|2.0|S|S|Sand"};
  EXPECT_EQ(ExportRows(), expected);
  TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1}), kGroundTable);
  // The second run covered object 1 alone: its four rows were replaced, not doubled, and object
  // 2's row was left as it was.
  EXPECT_EQ(ExportRows(), expected);
}

TEST_F(GroundDescriptionExportTest, TheTablePartBeforeTheColonAndTheTableMadeAnew) {
  ASSERT_NO_FATAL_FAILURE(StoreObject(1, {{1.0, "S", "S", "Sand"}}, "SEP3"));
  // A table of another layout is dropped and made again.
  Connection().VDO_ExecuteSQL("CREATE TABLE VARNIK_EXP_BOHRGUGL (OTHER INTEGER)");
  // The part before the colon names the table, regardless of case, and the part after it selects
  // the description type.
  TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1}), "BohrgUGL:SEP3");
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{"1|1|0.0|1.0|S|S|Sand"}));
  // Another description type of the object: no borehole, its rows go.
  TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1}), "BOHRGUGL:OTHER");
  // Old rows are deleted even when there is no matching borehole to write, so the table does not
  // keep results of an earlier description type.
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{}));
  // A structure the object type has not: passed over, the table made all the same.
  TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1}), "G1GD");
  EXPECT_EQ(ExportRows("VARNIK_EXP_G1GD"), (std::vector<std::string>{}));
}

TEST_F(GroundDescriptionExportTest, NamesThatAreNoIdentifiersAreRefusedBeforeAnySQL) {
  ASSERT_NO_FATAL_FAILURE(StoreObject(1, {{1.0, "S", "S", "Sand"}}));
  // The part before the colon must be a usable name. ":SEP3" leaves it empty and fails just like
  // the empty text.
  for (const char* description : {"a b", "", ":SEP3", "X;DROP TABLE VARNIK_LOC_LOCREG", "EXP'"}) {
    // Started after the object was stored, so the log holds nothing but what the refused export
    // would have sent.
    VDO_StartSQLLog();
    const TRaisedVarnikError raised = ExpectVarnikError(
        [&] { TGClass_QueryMethod_ExportGroundDescriptions({}).Execute(*FDatabase, *QueryOf({1}), description); });
    // Copied before the log is stopped, while the active logger is still the one for this case.
    const std::string log = ActiveVDOLogger()->LogFile().Text();
    VDO_StopSQLLog("");
    EXPECT_NE(raised.Lines.find("Invalid SQL name"), std::string::npos) << description << ": " << raised.Lines;
    for (const char* statement : {"SELECT", "CREATE", "DELETE", "DROP", "INSERT"})
      EXPECT_EQ(log.find(statement), std::string::npos) << description << ": " << log;
  }
  // The registration table still exists and still holds the one object.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM VARNIK_LOC_LOCREG"), (std::vector<std::string>{"1"}));
}

TEST_F(GroundDescriptionExportTest, ElementAndMethodOnTheNode) {
  ASSERT_NO_FATAL_FAILURE(StoreObject(1, {{1.0, "S", "", "Sand"}}, "SEP3"));
  ASSERT_NO_FATAL_FAILURE(StoreObject(2, {{2.0, "U", "U", "Schluff"}}));
  TStandInPublicationNode node;
  node.FDatabase = FDatabase.get();
  // Delivers both objects, so the rows that appear depend on the element's description type and
  // not on the query.
  node.FPrepareObjectQuery = [](TGClass_GQQuery& AQuery) {
    AQuery.QueryResult()->Objects()->AddLocationObject(kProject, 1, "B1");
    AQuery.QueryResult()->Objects()->AddLocationObject(kProject, 2, "B2");
    AQuery.Executed = true;
    return true;
  };
  auto user = TG_Varnik::CreateRoot<TGClass_PublicationMethodUserConfig>();
  user->Database = FDatabase.get();
  user->VOMClass = &node;
  auto* element = static_cast<TGClass_PublicationElementExportGroundDesc*>(
      user->PublicationConfig()->Elements()->AddClassToCollection(
          TGClass_PublicationElementExportGroundDesc::StaticVarnikClass()));
  // The database's ground-description structure with the macro: the borehole of that type.
  element->SetDescriptionTypeMacro("SEP3");
  user->Execute();
  // Object 2 has no borehole of type SEP3 and gives no row.
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{"1|1|0.0|1.0|S|S|Sand"}));
  element->SetDescriptionTypeMacro("");
  user->Execute();
  // An empty macro does not restrict the type: object 1's SEP3 borehole is exported along with
  // object 2's.
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{"1|1|0.0|1.0|S|S|Sand", "2|1|0.0|2.0|U|U|Schluff"}));

  // The method: the node's executed query with the method's description type.
  std::unique_ptr<TGClass_GQQuery> executed = QueryOf({2});
  node.FExecutedQuery = executed.get();
  auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportGroundDescriptions>();
  method->Database = FDatabase.get();
  method->VOMClass = &node;
  // A type object 2 does not have: its row disappears, while object 1 is not in this query and
  // keeps its row.
  method->FDescriptionTypeDesc = "BOHRGUGL:NONE";
  method->Run();
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{"1|1|0.0|1.0|S|S|Sand"}));
  // Cancelled: stops before the first object.
  method->FDescriptionTypeDesc = "BOHRGUGL";
  // Set before the run and still effective in it. Without the cancel, object 2's row would come
  // back, since "BOHRGUGL" alone matches its borehole.
  method->SetCancel(true);
  method->Run();
  EXPECT_EQ(ExportRows(), (std::vector<std::string>{"1|1|0.0|1.0|S|S|Sand"}));
}

}  // namespace
}  // namespace varnik
