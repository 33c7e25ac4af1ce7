// The SEP1 export over a query of in-memory objects: file numbers counted over skipped objects
// too, SEP3 and filterless types skipped, the catalogue with its index, objects that do not fit
// the columns named in the log, the files' bytes and the confinement of their targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "exchange/exports/SEPExport.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/SEPTestObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

// TDefinitionsTest takes a single provider by address, so this joins the exchange classes and the
// general data-object classes for it.
void ProvideSEPExportTestClasses() {
  ProvideExchangeTestClasses();
  ProvideGeneralDataObjectClasses();
}

// The entry at index i of the list given to SetObjects gets LocationID i + 1, and Load uses that
// number to find it again.
struct TQueryObjectData {
  std::string Type;          // object type
  std::string ArchiveNumber;  // "ARNUM"
  std::string Layer;         // the first coded field of its one layer
};

// Runs the export without a database: SetObjects builds the query, Load makes an object when the
// export asks for it, and Run starts a new method. SetObjects must come before Run, which
// dereferences FQuery.
class SEPExportTest : public TDefinitionsTest {
 protected:
  SEPExportTest() : TDefinitionsTest("sepexport", &ProvideSEPExportTestClasses) {
    FFormerProgramData = ProgramDataFolder();
    SetProgramDataFolder(PathOf("data"));
    // One call makes data and data/out. OutputFiles lists data/out even where a test writes
    // nothing, and listing a missing folder would throw.
    std::filesystem::create_directories(PathOf("data/out"));
    // The sink captures this and writes to FLog, so the destructor has to clear it before the
    // members go.
    SetLogSink([this](const std::string& AMessage) { FLog.push_back(AMessage); });
    // ABDBSEP3 gets the same filter as the SEP type, so a missing filter cannot be why it is
    // skipped. PEGEL gets definitions below but no filter, which covers the other reason.
    FFilters.List().FFilters = {{std::string(kSEPType), SEPTestFilterEntries()},
                                {"ABDBSEP3", SEPTestFilterEntries()}};
    for (const char* type : {kSEPType.data(), "ABDBSEP3", "PEGEL"}) FDefinitions.push_back(SEPTestDefinitions(type));
  }
  ~SEPExportTest() override {
    SetLogSink({});
    SetProgramDataFolder(FFormerProgramData);
  }

  // A query of the objects, named "B1", "B2", ... in order.
  void SetObjects(const std::vector<TQueryObjectData>& AObjects) {
    FObjects = AObjects;
    FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    for (std::size_t i = 0; i < AObjects.size(); ++i)
      FQuery->QueryResult()->Objects()->AddLocationObject("PRJ001", static_cast<std::int32_t>(i + 1),
                                                          "B" + std::to_string(i + 1));
    // Nothing runs this query against a database, so the flag is set by hand.
    FQuery->Executed = true;
  }

  // The loader that ExportObjects calls back. The type must be one of the three set up in the
  // constructor, because the definitions found for it are dereferenced.
  std::unique_ptr<TGClass_VarnikObject> Load(const TGClass_GQResultObject& AResult) {
    const TQueryObjectData& wanted = FObjects[static_cast<std::size_t>(AResult.LocationID() - 1)];
    const TGClass_ObjectTypeDefinitions* definitions = nullptr;
    for (const auto& candidate : FDefinitions)
      if (candidate->FindObjectTypeDataStructure(wanted.Type, kSEPGeneral) != nullptr) definitions = candidate.get();
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", static_cast<std::uint32_t>(AResult.LocationID()), *definitions, wanted.Type);
    // These three fields form the key that ObjectBytes expects at the start of the lines: "5312",
    // "HY" and archive number "1" give 5312HY0001.
    AddTestRecord(*object, kSEPGeneral, {{"TK25", "5312"}, {"ARFACH", "HY"}, {"ARNUM", wanted.ArchiveNumber}});
    AddSEPLayer(*object, "2", {{3, wanted.Layer}});
    return object;
  }

  void Run(TExportSEPType AType, const std::string& ADestination) {
    FMethod = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportSEP>();
    FMethod->SetExportType(AType);
    FMethod->SetOutputDestination(ADestination);
    FMethod->OnExportProgress = [this](std::int32_t ADone, std::int32_t ACount, const std::string& AText) {
      FProgress.push_back(std::to_string(ADone) + "/" + std::to_string(ACount) + " " + AText);
    };
    // Calls the export step itself with the query and the loader; Execute would need a node and a
    // database.
    FMethod->ExportObjects(*FQuery, [this](const TGClass_GQResultObject& AResult) { return Load(AResult); });
  }

  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("data/out")))
      names.push_back(entry.path().filename().string());
    // directory_iterator gives its entries in no fixed order, while the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // "5312HY" + the archive number in four digits, line 1 to 3 and the layer line.
  static std::string ObjectBytes(const std::string& AArchiveNumber, const std::string& ALayer) {
    // Takes at most four characters, since the count of zeros is unsigned and would wrap for a
    // longer number. "12" gives 5312HY0012.
    const std::string key = "5312HY" + std::string(4 - AArchiveNumber.size(), '0') + AArchiveNumber;
    // Ten characters of key, three of line number and 67 blanks make 80 columns.
    std::string line2 = key + "001" + std::string(67, ' ');
    line2[30] = 'U';
    const std::string line3 = key + "002" + std::string(67, ' ');
    // The block both starts and ends with a line break, so two blocks joined in a catalogue have
    // an empty line between them.
    return "\r\n" + line2 + "\r\n" + line3 + "\r\n" + key + "100" + "2.00/" + ALayer + "////et$\r\n";
  }

  TSEPFilterListScope FFilters;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Owned by the fixture, as Load passes the objects a reference to one of these.
  std::vector<std::unique_ptr<TGClass_ObjectTypeDefinitions>> FDefinitions;
  std::vector<TQueryObjectData> FObjects;
  std::unique_ptr<TGClass_GQQuery> FQuery;
  std::unique_ptr<TGClass_PublicationMethodExportSEP> FMethod;
  std::vector<std::string> FLog;
  std::vector<std::string> FProgress;
  std::string FFormerProgramData;
};

// Objects 2 (SEP3), 4 (no filter) and 5 (an archive number of five characters) are skipped;
// the numbers keep counting, so the files have gaps. Texts go out in code page 1252.
TEST_F(SEPExportTest, SingleFilesAreNumberedOverSkippedObjects) {
  SetObjects({{std::string(kSEPType), "1", "G"},
              {"ABDBSEP3", "2", "G"},
              {std::string(kSEPType), "3", "Löß"},
              {"PEGEL", "4", "G"},
              {std::string(kSEPType), "12345", "G"},
              {std::string(kSEPType), "6", "T"}});
  Run(texpst_SingleFiles, "out/SEP");
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"SEP00001.HY", "SEP00003.HY", "SEP00006.HY"}));
  EXPECT_EQ(FileText(PathOf("data/out/SEP00001.HY")), ObjectBytes("1", "G"));
  EXPECT_EQ(FileText(PathOf("data/out/SEP00003.HY")), ObjectBytes("3", "L\xF6\xDF"));
  // Only B5 is logged; the objects skipped for their type or for a missing filter leave no line.
  EXPECT_EQ(FLog, (std::vector<std::string>{"The object B5 was left out of the SEP export: its archive number or layer "
                                            "lines do not fit the fixed columns."}));
  // Six reports for three files: skipped objects are reported too. The size is asserted first
  // because the next check indexes the list.
  ASSERT_EQ(FProgress.size(), 6u);
  EXPECT_EQ(FProgress[2], "3/6 B3");
}

TEST_F(SEPExportTest, TheCatalogueHoldsTheObjectsAndItsIndexTheirNumbers) {
  // The skipped object comes first, so the first exported one has number 2; a count that left out
  // skipped objects would show in the index.
  SetObjects({{"ABDBSEP3", "1", "G"}, {std::string(kSEPType), "2", "G"}, {std::string(kSEPType), "3", "S"}});
  Run(texpst_Catalog, "out/KATALOG.HY");
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"KATALOG.HY", "KATALOG.NHY"}));
  EXPECT_EQ(FileText(PathOf("data/out/KATALOG.HY")), ObjectBytes("2", "G") + ObjectBytes("3", "S"));
  EXPECT_EQ(FileText(PathOf("data/out/KATALOG.NHY")), "00002.HY\r\n00003.HY\r\n");
}

TEST_F(SEPExportTest, ACatalogueWithoutExportableObjectsIsWrittenEmpty) {
  SetObjects({{"ABDBSEP3", "1", "G"}, {"PEGEL", "2", "G"}});
  Run(texpst_Catalog, "out/LEER.HY");
  // The listing shows that both files exist, the two checks below that they hold nothing.
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"LEER.HY", "LEER.NHY"}));
  EXPECT_EQ(FileText(PathOf("data/out/LEER.HY")), "");
  EXPECT_EQ(FileText(PathOf("data/out/LEER.NHY")), "");
}

TEST_F(SEPExportTest, TargetsOutsideTheProgramDataFolderAreRefusedBeforeAnyObject) {
  // This object can be exported, so an empty FProgress shows that the refusal came first, not that
  // there was nothing to do.
  SetObjects({{std::string(kSEPType), "1", "G"}});
  for (const TExportSEPType type : {texpst_SingleFiles, texpst_Catalog}) {
    FProgress.clear();
    const TRaisedVarnikError raised = ExpectVarnikError([&] { Run(type, "../elsewhere/SEP"); });
    EXPECT_EQ(raised.ID, kMsgFileOutsideProgramData);
    EXPECT_TRUE(FProgress.empty());
  }
  // The target is taken from the data folder, so ../elsewhere would lie beside it in the test
  // folder. Not even that folder is made.
  EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere")));
}

TEST_F(SEPExportTest, CancelStopsBeforeTheNextObject) {
  SetObjects({{std::string(kSEPType), "1", "G"}, {std::string(kSEPType), "2", "G"}});
  FMethod = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportSEP>();
  FMethod->SetOutputDestination("OUT\\SEP");  // a stored path: backslashes, any letter case
  // The flag is set in the report for object 1. The file of that object is still written, object 2
  // is not.
  FMethod->OnExportProgress = [this](std::int32_t, std::int32_t, const std::string&) { FMethod->SetCancel(true); };
  FMethod->ExportObjects(*FQuery, [this](const TGClass_GQResultObject& AResult) { return Load(AResult); });
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"SEP00001.HY"}));
}

TEST_F(SEPExportTest, ExecuteNeedsAnExecutedQueryOfTheNode) {
  TStandInPublicationNode node;
  auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportSEP>();
  EXPECT_EQ(method->ExportType(), texpst_SingleFiles);
  EXPECT_EQ(method->MethodVUID(), 65);
  EXPECT_EQ(method->GetUserClassName(), "SEP1 export");
  method->VOMClass = &node;
  method->Execute();  // no database: nothing asked
  EXPECT_EQ(node.FExecutedQueryAsked, 0);
  SetObjects({{std::string(kSEPType), "1", "G"}});
  // Node and database are both there now, so the cleared flag is what keeps the export from
  // starting.
  FQuery->Executed = false;
  node.FExecutedQuery = FQuery.get();
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  method->Database = database.get();
  method->SetOutputDestination("out/SEP");
  method->Execute();
  EXPECT_EQ(node.FExecutedQueryAsked, 1);
  EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(SEPExportTest, ClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_PublicationMethodExportSEP"}, {}, true);
}

// ---- Through the node and a product database ----

void ProvideSEPDatabaseTestClasses() {
  ProvideExchangeTestClasses();
  ProvideObjectClasses();
}

using TSEPDatabaseClassesProvided = TClassesProvided<&ProvideSEPDatabaseTestClasses>;

// Bases are constructed in the order listed, so the class provider's constructor runs before that
// of the database fixture.
class SEPExportDatabaseTest : private TSEPDatabaseClassesProvided, public TModelDatabaseTest {
 protected:
  SEPExportDatabaseTest() : TModelDatabaseTest("sepexportdb") {
    FFormerProgramData = ProgramDataFolder();
    SetProgramDataFolder(PathOf("data"));
    std::filesystem::create_directories(PathOf("data"));
  }
  ~SEPExportDatabaseTest() override {
    // Null if the test ended before it made its database.
    if (FDatabase != nullptr) FDatabase->VarnikClose();
    SetProgramDataFolder(FFormerProgramData);
  }

  std::unique_ptr<TGClass_Database> FDatabase;
  std::string FFormerProgramData;
};

// Each object is read from the database with its general data; the type has no SEP layer
// table, so the file holds the head lines alone.
TEST_F(SEPExportDatabaseTest, ExecuteLoadsEachObjectOfTheNodesQuery) {
  FDatabase = NewDatabase(NewSQLiteDatabase());
  // A fatal failure inside a helper leaves only the helper. The macro ends the test too, so
  // nothing goes on with a database that did not open.
  ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(*FDatabase, *StoredObjectTypeDefinitions()));
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  for (std::uint32_t id = 1; id <= 2; ++id) {
    auto object = NewStoredObject(*FDatabase, "PRJ001", id);
    FillStoredObject(*object, id);
    records->OBJECT_LOCREGCmd(*FDatabase, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(*FDatabase, *object, TPJO_SaveLOCOptions{});
  }
  TSEPFilterListScope filters;
  // The long name (field 4) at column 14 of line 2.
  filters.List().FFilters = {{std::string(kStoredType), {{1, 1, 4, 0, 0}, {1, 5, 2, 0, 0}, {1, 7, 4, 0, 0},
                                                         {1, 11, 3, 0, 0}, {2, 14, 20, 0, 4}}}};
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // The order 2, 1 tells the file number from the object number: object 2 goes into SEP00001.HY
  // and object 1 into SEP00002.HY.
  for (std::int32_t id : {2, 1}) query->QueryResult()->Objects()->AddLocationObject("PRJ001", id, "B" + std::to_string(id));
  query->Executed = true;
  TStandInPublicationNode node;
  node.FDatabase = FDatabase.get();
  node.FExecutedQuery = query.get();
  auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportSEP>();
  method->Database = FDatabase.get();
  method->VOMClass = &node;
  method->SetOutputDestination("SEP");
  method->Run();
  std::string line = "0000HY0000001" + std::string(67, ' ');
  // Column 14 is index 13. The name has 14 characters and is padded with six blanks to the 20 of
  // the filter entry.
  line.replace(13, 20, "Bohrung 2 Nord      ");
  // Index 30 lies inside the name field (13 to 32), so the U has to be set after the name; the
  // padding would overwrite it otherwise.
  line[30] = 'U';
  EXPECT_EQ(FileText(PathOf("data/SEP00001.HY")), "\r\n" + line + "\r\n");
  // Only nine characters change; " Nord", the padding and the U stay as they are.
  line.replace(13, 9, "Bohrung 1");
  EXPECT_EQ(FileText(PathOf("data/SEP00002.HY")), "\r\n" + line + "\r\n");
}

}  // namespace
}  // namespace varnik
