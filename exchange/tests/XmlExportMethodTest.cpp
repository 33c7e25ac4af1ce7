// The XML export on SQLite through a stand-in node: file names, the log, the zip archive, the
// byte form of the files and the style sheets with their read confinement.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlExportMethod.h"
#include "exchange/xml/XmlPostProcessor.h"
#include "exchange/xml/XmlRegistration.h"
#include "exchange/xml/XmlTransformRules.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/grounddesc/GroundDescXslt.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProject = "PRJ001";
constexpr std::string_view kBOM = "\xEF\xBB\xBF";

void ProvideXmlExportTestClasses() {
  ProvideExchangeTestClasses();
  ProvideObjectClasses();
  ProvideXmlExportClasses();
}

using TXmlExportClassesProvided = TClassesProvided<&ProvideXmlExportTestClasses>;

// The element tree as "name(child,child)" with text as 'text', read by pugixml.
std::string TreeOf(const pugi::xml_node& node) {
  // An element whose first child is text ends here, so later siblings of that text are not shown.
  // pugixml drops whitespace-only text by default, hence indentation does not change the result:
  // <Short>B1</Short> gives Short'B1' whether the file is indented or not.
  std::string text = node.name();
  if (node.first_child().type() == pugi::node_pcdata) return text + "'" + node.child_value() + "'";
  std::string children;
  for (const pugi::xml_node& child : node.children()) {
    // Comments and processing instructions are left out of the comparison.
    if (child.type() != pugi::node_element) continue;
    children += (children.empty() ? "" : ",") + TreeOf(child);
  }
  return children.empty() ? text : text + "(" + children + ")";
}

// pugixml detects the encoding and skips a byte order mark, so files with and without one compare
// alike. Bytes that do not parse give a text no expected tree equals, which makes the comparison
// fail visibly.
std::string TreeOfBytes(std::string_view bytes) {
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size())) return "not XML";
  return TreeOf(document.document_element());
}

// Every line ends in CR LF, the last one too.
bool AllLinesEndInCRLF(std::string_view bytes) {
  // An empty text fails here already, so a missing result cannot pass as well formed.
  if (!bytes.ends_with("\r\n")) return false;
  // Looks for a line feed without a carriage return before it; "a\nb\r\n" fails at index 1. A lone
  // carriage return is not looked for.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  return true;
}

// The command goes through the shell, so callers must quote paths. Error output is merged in to
// show up in the failure message.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    // Puts the exit status into the text, since the caller gets nothing but the string; the
    // archive test searches for this marker.
    if (pclose(pipe) != 0) output += "\nEXIT FAILED";
  }
  return output;
}

// The order of the bases counts: TXmlExportClassesProvided is constructed before the database
// fixture and destroyed after it.
class XmlExportMethodTest : private TXmlExportClassesProvided, public TModelDatabaseTest {
 protected:
  // The former data folder is read before the body starts the configuration on the test's own
  // folder, so the destructor can put it back.
  XmlExportMethodTest() : TModelDatabaseTest("xmlexport"), FFormerDataFolder(ProgramDataFolder()) {
    fs::create_directories(Data() / "CONFIG");
    // The options point to this folder by default, and the export is not enabled when its folder
    // is missing, so it must exist before a test runs.
    fs::create_directories(Data() / "Export");
    fs::create_directories(Data() / "sheets");
    StartVarnikConfig(Data().string());
    RegisterXmlTransformItemRules();
  }
  ~XmlExportMethodTest() override {
    RegisterXmlTransformRules(nullptr);
    // Null in tests that never call StoreObjects().
    if (FDatabase != nullptr) FDatabase->VarnikClose();
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // One level below the test's folder, which leaves room for files that lie outside the program
  // data yet still within the test's own area.
  fs::path Data() const { return Folder() / "data"; }
  fs::path ExportFolder() const { return Data() / "Export"; }

  // A failing ASSERT leaves just this function, so tests wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well. IDs start at 1, and the tests expect object 3 to carry the short name B3 and
  // the long name "Bohrung 3 Nord".
  void StoreObjects(std::uint32_t ACount) {
    FDatabase = NewDatabase(NewSQLiteDatabase());
    ASSERT_NO_FATAL_FAILURE(OpenWithStoredObjectType(*FDatabase, *StoredObjectTypeDefinitions()));
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::uint32_t id = 1; id <= ACount; ++id) {
      auto object = NewStoredObject(*FDatabase, kProject, id);
      FillStoredObject(*object, id);
      records->OBJECT_LOCREGCmd(*FDatabase, *object, sql::tecmd_insert);
      records->OBJECT_SaveData(*FDatabase, *object, TPJO_SaveLOCOptions{});
    }
  }

  // The objects by location ID with these visible names, in that order.
  void SetQuery(const std::vector<std::pair<std::int32_t, std::string>>& AObjects) {
    FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    FQuery->SetQueryName("Bohrungen");
    // The visible name is free of the stored one: object 1 may be listed as "A" while its short
    // name stays B1. File names thus follow the list and file contents the database.
    for (const auto& [id, name] : AObjects) FQuery->QueryResult()->Objects()->AddLocationObject(kProject, id, name);
    // Set by hand, because the objects were added directly and no SQL ran for them.
    FQuery->Executed = true;
    // Tests for a single object overwrite this after SetQuery() and before NewMethod(), whose
    // InitMethod() chooses the export mode by it.
    FNode.FClassID = kTVOMDB_ObjectQueryClassID;
    FNode.FDatabase = FDatabase.get();
    FNode.FExecutedQuery = FQuery.get();
  }

  // A method on the node with template "T": <Object><Short/><Long/></Object> from general data.
  TGClass_PublicationMethodExportXML& NewMethod() {
    // Replaces the method of an earlier call, so a reference returned before is no longer valid.
    FMethod = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportXML>();
    FMethod->Database = FDatabase.get();
    FMethod->VOMClass = &FNode;
    // Comes after the node is assigned, since the mode depends on the node's class ID.
    FMethod->InitMethod();
    TGClass_XML_Document* document = FMethod->TemplateColl()->XML_Documents()->AddDocument("T");
    document->RootNode()->SetTagName("Object");
    for (const auto& [tag, macro] : {std::pair{"Short", "$SHORTNAME$"}, std::pair{"Long", "$LONGNAME$"}}) {
      TGClass_XML_Node* node = document->RootNode()->XML_Nodes()->AddNode(tag);
      node->XML_TransformItem()->SetTransformType(Transform_Macro);
      node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(macro);
    }
    // Selects the document added above by its display name; Template() relies on this choice.
    FMethod->ExportOptions()->SetTemplateName("T");
    // Rows count from zero, so the first object gives "finish 0 364". The middle argument is not
    // recorded.
    FMethod->OnSingleItemFinish = [this](std::int32_t ARow, std::int64_t, std::int32_t AImage) {
      FEvents.push_back("finish " + std::to_string(ARow) + " " + std::to_string(AImage));
    };
    // The report is handed over with its ownership; its text is copied into the event before it is
    // freed on return.
    FMethod->OnProgressEventErrorDoc = [this](std::int32_t ARow, std::unique_ptr<TStringList> AReport) {
      FEvents.push_back("error " + std::to_string(ARow) + " " + AReport->Text());
    };
    FMethod->OnCanNotWriteFile = [this](const std::string& AName) { FEvents.push_back("cannot " + AName); };
    return *FMethod;
  }

  // Needs a preceding NewMethod(), as FMethod is null until then.
  TGClass_XML_Document& Template() const { return *FMethod->CurrentTemplate(); }

  // The names in the export folder, the time-stamped ones by their extension.
  std::vector<std::string> ExportedNames() const {
    std::vector<std::string> names;
    for (const std::string& name : FolderContent(ExportFolder())) {
      // A time-stamped name differs from run to run, so just its extension is kept and the
      // expected lists can be constant.
      const bool stamped = name.starts_with("Export_");
      names.push_back(stamped ? "<stamp>" + fs::path(name).extension().string() : name);
    }
    // Folder order is unspecified. After sorting, "<stamp>" comes first because '<' precedes the
    // letters in ASCII.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Works after the run because the options make the log name once and then keep it.
  std::string LogText() const { return FileText(FMethod->ExportOptions()->ExportLogFileName()); }
  std::string Exported(std::string_view AName) const { return FileText(ExportFolder() / AName); }

  // The tests compare English message texts, so the language is fixed for the fixture's life.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFormerDataFolder;
  // Members are destroyed in reverse order: the method goes before the node, the node before the
  // query and the query before the database, so no holder of a raw pointer outlives its target.
  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<TGClass_GQQuery> FQuery;
  TStandInPublicationNode FNode;
  std::unique_ptr<TGClass_PublicationMethodExportXML> FMethod;
  std::vector<std::string> FEvents;
};

TEST_F(XmlExportMethodTest, OptionsAreRealAndTheSavedTemplatesReloadUnchanged) {
  ExpectRealClassesNameTheirItems({"TGClass_XML_ExportOptionsFile", "TGClass_XML_ExportTargetOptions",
                                   "TGClass_XML_ExportLogOptions", "TGClass_XML_ExportOptions",
                                   "TGClass_PublicationMethodExportXML"},
                                  {}, true);
  TGClass_PublicationMethodExportXML& method = NewMethod();
  TGClass_XML_ExportOptions& options = *method.ExportOptions();
  EXPECT_EQ(options.ExportFolder(), IncludeTrailingPathDelimiter(Data().string()) + "Export");
  EXPECT_TRUE(options.OverrideExisting());
  EXPECT_TRUE(options.WriteLog());
  EXPECT_EQ(options.ExportTarget(), xmlET_File);
  EXPECT_EQ(options.ExportLogFileName(), options.ExportLogFileName()) << "made once";
  const std::string base = fs::path(options.ExportLogFileName()).filename().string();
  // The prefix takes 7 characters and the suffix 5, so a length of 32 leaves 20 between them.
  EXPECT_TRUE(base.starts_with("Export_") && base.ends_with(").log") && base.size() == 32) << base;
  // Cutting 4 characters removes ".log"; log and archive of one run share the rest of their name.
  EXPECT_EQ(options.ExportZipFileName(), options.ExportLogFileName().substr(0, options.ExportLogFileName().size() - 4) + ".zip");

  method.SaveTemplateCollection();
  ASSERT_TRUE(fs::exists(Data() / "CONFIG" / "XMLTemplates.vxc"));
  // No load is called: a newly created method must find the saved collection by itself. Comparing
  // the serialized text then covers the whole collection and not just the name.
  auto reloaded = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportXML>();
  ASSERT_NE(reloaded->TemplateColl()->XML_Documents()->DocumentByName("T"), nullptr);
  EXPECT_EQ(reloaded->TemplateColl()->SaveToClassXMLString(), method.TemplateColl()->SaveToClassXMLString());
}

TEST_F(XmlExportMethodTest, EnabledOnlyWithTemplateFolderAndNotRunning) {
  TGClass_PublicationMethodExportXML& method = NewMethod();
  // Holds although neither database nor query exists here, so being enabled says nothing about
  // there being objects to export.
  EXPECT_TRUE(method.GetExecuteEnabled());
  method.ExportRunning = true;
  EXPECT_FALSE(method.GetExecuteEnabled());
  method.ExportRunning = false;
  method.ExportOptions()->SetTemplateName("t");
  EXPECT_FALSE(method.GetExecuteEnabled()) << "the display name is matched exactly";
  method.ExportOptions()->SetTemplateName("T");
  method.ExportOptions()->SetExportFolder((Data() / "missing").string());
  EXPECT_FALSE(method.GetExecuteEnabled());
  FNode.FClassID = kTVOMDB_ObjectClassID;
  // The mode is not followed live; a changed class ID takes effect with the next InitMethod().
  method.InitMethod();
  EXPECT_EQ(method.ExportMode(), em_singleObject);
  FNode.FClassID = 1108;
  method.InitMethod();
  EXPECT_EQ(method.ExportMode(), em_Query);
}

TEST_F(XmlExportMethodTest, QueryObjectsBecomeNumberedFilesWithMarkAndCRLF) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(3));
  // Two equal names show that the counter keeps the files apart, and the first name has characters
  // that are replaced: "B.1/a" as row 0 becomes "B_1_a (1).xml".
  SetQuery({{1, "B.1/a"}, {2, "Same"}, {3, "Same"}});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  std::int32_t begun = 0;
  method.OnExportProgressBegin = [&](std::int32_t ACount) { begun = ACount; };
  method.Run();
  EXPECT_EQ(begun, 3);
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log", "B_1_a (1).xml", "Same (2).xml", "Same (3).xml"}));
  const std::string bytes = Exported("Same (3).xml");
  EXPECT_TRUE(bytes.starts_with(std::string(kBOM) + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << bytes;
  EXPECT_TRUE(AllLinesEndInCRLF(bytes)) << bytes;
  EXPECT_NE(bytes.find("\r\n  <Short>"), std::string::npos) << "re-indented: " << bytes;
  EXPECT_EQ(TreeOfBytes(bytes), "Object(Short'B3',Long'Bohrung 3 Nord')");
  EXPECT_EQ(TreeOfBytes(Exported("B_1_a (1).xml")), "Object(Short'B1',Long'Bohrung 1 Nord')");
  EXPECT_EQ(LogText(), "All objects successfully exported\r\n");
  // Events carry the zero-based row, file names the row plus one.
  EXPECT_EQ(FEvents, (std::vector<std::string>{"finish 0 364", "finish 1 364", "finish 2 364"}));
}

TEST_F(XmlExportMethodTest, WithoutMarkAndWithoutLog) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(1));
  SetQuery({{1, "One"}});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  // Without the mark the file must begin with the XML declaration itself.
  Template().SetPVBoolean(TGClass_XML_Document::WriteBOMIdent, false);
  method.ExportOptions()->XML_ExportLogOptions()->SetWriteLog(false);
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"One (1).xml"}));
  EXPECT_TRUE(Exported("One (1).xml").starts_with("<?xml ")) << Exported("One (1).xml");
}

TEST_F(XmlExportMethodTest, AFileThatMayNotBeOverwrittenIsReportedAndCountedOff) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(2));
  SetQuery({{1, "A"}, {2, "B"}});
  // Occupies the name the second object will get, so the first is written and the second refused.
  PutFileText(ExportFolder() / "B (2).xml", "old");
  TGClass_PublicationMethodExportXML& method = NewMethod();
  method.ExportOptions()->XML_ExportTargetOptions()->XML_ExportOptionsFile()->SetOverrideExisting(false);
  std::vector<std::int32_t> todo;
  method.OnExportProgress = [&](std::int32_t, std::int32_t ACount, const std::string&) { todo.push_back(ACount); };
  method.Run();
  EXPECT_EQ(Exported("B (2).xml"), "old");
  EXPECT_EQ(TreeOfBytes(Exported("A (1).xml")), "Object(Short'B1',Long'Bohrung 1 Nord')");
  // One call for two objects: the refused one reports no progress.
  EXPECT_EQ(todo, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(method.MaxTodo(), 1) << "the estimate counts one object less";
  // The refusal is told by the visible name without counter or extension, and no finish event
  // follows for that row.
  EXPECT_EQ(FEvents, (std::vector<std::string>{"finish 0 364", "cannot B"}));
}

TEST_F(XmlExportMethodTest, AZipRunWritesOneArchiveOfDeflatedEntries) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(2));
  SetQuery({{1, "A"}, {2, "B"}});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  method.ExportOptions()->SetExportTarget(xmlET_ZipFile);
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log", "<stamp>.zip"}));
  const std::string archive = method.ExportOptions()->ExportZipFileName();
  // The quotes are needed because the stamped name contains a parenthesis, which the shell would
  // interpret. The option -t unpacks each entry in memory and compares its checksum.
  const std::string test = CommandOutput("unzip -t '" + archive + "'");
  EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
  const std::string info = CommandOutput("zipinfo '" + archive + "'");
  EXPECT_EQ(info.find("EXIT FAILED"), std::string::npos) << info;
  for (const char* entry : {"A (1).xml", "B (2).xml"}) {
    // zipinfo prints the entry name last on its line, so the text from the preceding line break up
    // to the name holds the compression column.
    const std::size_t line = info.find(entry);
    ASSERT_NE(line, std::string::npos) << info;
    // "def" and the level letter: method 8.
    EXPECT_NE(info.substr(info.rfind('\n', line) + 1, line - info.rfind('\n', line)).find(" def"), std::string::npos)
        << info;
  }
  // The option -p writes the bare bytes without headings, so mark and line ends can be checked as
  // stored.
  const std::string entry = CommandOutput("unzip -p '" + archive + "' 'B (2).xml'");
  EXPECT_TRUE(entry.starts_with(kBOM));
  EXPECT_TRUE(AllLinesEndInCRLF(entry));
  EXPECT_EQ(TreeOfBytes(entry), "Object(Short'B2',Long'Bohrung 2 Nord')");
}

TEST_F(XmlExportMethodTest, AnEmptyQueryRaises8297AndLeavesTheEmptyLog) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(1));
  SetQuery({});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  // The error leaves Run() instead of becoming a log block, unlike the failure of a single object.
  const TRaisedVarnikError raised = ExpectVarnikError([&] { method.Run(); });
  EXPECT_EQ(raised.ID, kMsgQueryHasNoResultsToExport);
  EXPECT_NE(raised.Lines.find("[Bohrungen]"), std::string::npos) << raised.Lines;
  // The log file is there although nothing was exported, so it is created before the empty result
  // is noticed.
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log"}));
  EXPECT_EQ(LogText(), "");
}

// Mend: an object that fails is a block of the log, and the run goes on.
TEST_F(XmlExportMethodTest, AFailedObjectIsSkippedWithABlockInTheLog) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(2));
  SetQuery({{1, "A"}});
  // Placed between two good objects to show that the run continues and the counter does too: "C"
  // becomes (3), not (2).
  FQuery->QueryResult()->Objects()->AddLocationObject("PRJ001XXXX000000", "Bad");
  FQuery->QueryResult()->Objects()->AddLocationObject(kProject, 2, "C");
  TGClass_PublicationMethodExportXML& method = NewMethod();
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log", "A (1).xml", "C (3).xml"}));
  const std::string log = LogText();
  EXPECT_TRUE(log.starts_with("[Bad (2)]\r\n")) << log;
  EXPECT_TRUE(log.ends_with("\r\n\r\n")) << log;
  // The success line appears just when no object failed.
  EXPECT_EQ(log.find("All objects successfully exported"), std::string::npos) << log;
}

// A control character is no XML: the document does not parse again and the object is skipped.
TEST_F(XmlExportMethodTest, ADocumentThatDoesNotParseSkipsItsObject) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(1));
  SetQuery({{1, "A"}});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  TGClass_XML_Node* node = Template().RootNode()->XML_Nodes()->AddNode("Bad");
  // The hex escape ends after 01, because y is no hexadecimal digit; the text has three
  // characters, the middle one forbidden in XML 1.0.
  node->SetNodeText(std::string("x\x01y"));
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log"}));
  EXPECT_TRUE(LogText().starts_with("[A (1)]\r\n")) << LogText();
  // Neither finish nor error: a document that does not parse shows up in the log alone, whereas a
  // failing sheet also raises the error event.
  EXPECT_TRUE(FEvents.empty());
}

TEST_F(XmlExportMethodTest, NamesThatLeadOutOfTheFolderAreRefusedWith22902) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(1));
  SetQuery({{1, "A"}});
  TGClass_PublicationMethodExportXML& method = NewMethod();
  // The path is data/Export/A (1).xml/../../../escaped. The first step up cancels the file name,
  // the second leaves Export and the third leaves data, which ends at "escaped" in the test's
  // folder.
  Template().SetPVString(TGClass_XML_Document::DefaultFileExtensionIdent, "xml/../../../escaped");
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log"}));
  EXPECT_FALSE(fs::exists(Folder() / "escaped"));
  EXPECT_NE(LogText().find("lies outside the program-data folder"), std::string::npos) << LogText();

  // An export folder outside the program data stops the whole run with an error, while a bad file
  // name costs just its object.
  method.ExportOptions()->SetExportFolder(Folder().string());
  EXPECT_EQ(ExpectVarnikError([&] { method.Run(); }).ID, kMsgFileOutsideProgramData);
}

TEST_F(XmlExportMethodTest, AnObjectNodeWritesOneFileWithoutCounter) {
  ASSERT_NO_FATAL_FAILURE(StoreObjects(2));
  SetQuery({{2, "Only: one"}});
  FNode.FClassID = kTVOMDB_ObjectClassID;
  // Points into FQuery, which must therefore stay unchanged during the run.
  FNode.FResultObject = FQuery->ObjectAt(0);
  TGClass_PublicationMethodExportXML& method = NewMethod();
  std::vector<std::string> texts;
  method.OnProgressTextMessage = [&](std::int32_t APanel, const std::string& AText) {
    texts.push_back(std::to_string(APanel) + " " + AText);
  };
  method.Run();
  EXPECT_EQ(ExportedNames(), (std::vector<std::string>{"<stamp>.log", "Only_ one.xml"}));
  EXPECT_EQ(TreeOfBytes(Exported("Only_ one.xml")), "Object(Short'B2',Long'Bohrung 2 Nord')");
  ASSERT_FALSE(texts.empty());
  // The progress text shows the visible name as it is; the colon is replaced in the file name
  // only.
  EXPECT_EQ(texts[0], "1 Only: one");
}

// ---- Style sheets ----

constexpr const char* kSheetHead =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";

// The default output turns indentation off, so any indentation in an exported file stems from the
// export. Sheets meant for inclusion pass an empty AOutput.
std::string Sheet(std::string_view ABody, std::string_view AOutput = "<xsl:output method=\"xml\" indent=\"no\"/>") {
  return std::string(kSheetHead) + std::string(AOutput) + std::string(ABody) + "</xsl:stylesheet>";
}

// Repeats the export of a single stored object, each time with a style sheet set in the template,
// so a test varies nothing but the sheet.
class XmlExportSheetTest : public XmlExportMethodTest {
 protected:
  // The single object's file after a run with the template's sheet at this stored path.
  std::string RunWithSheet(const std::string& APath) {
    // Objects are stored on the first call only. Later calls build a new method and overwrite the
    // same file, which is why a test can loop over several sheets.
    if (FDatabase == nullptr) {
      StoreObjects(1);
      SetQuery({{1, "A"}});
    }
    TGClass_PublicationMethodExportXML& method = NewMethod();
    Template().SetPVPathString(TGClass_XML_Document::PostProcXSLTIdent, APath);
    // Keeps events of an earlier run out of the counts for this one.
    FEvents.clear();
    method.Run();
    return Exported("A (1).xml");
  }
  std::string SheetPath(std::string_view AName) const { return (Data() / "sheets" / AName).string(); }
  // What object 1 gives without a sheet; equality with it proves that the untransformed document
  // was written.
  static constexpr const char* kUnprocessed = "Object(Short'B1',Long'Bohrung 1 Nord')";
};

TEST_F(XmlExportSheetTest, ASheetTransformsAndItsResultIsReindented) {
  PutFileText(SheetPath("main.xsl"),
              Sheet("<xsl:template match=\"/Object\"><Out><S><xsl:value-of select=\"Short\"/></S><N>ä</N></Out>"
                    "</xsl:template>"));
  const std::string bytes = RunWithSheet(SheetPath("main.xsl"));
  EXPECT_EQ(TreeOfBytes(bytes), "Out(S'B1',N'ä')");
  // The sheet asks for no indentation, so the line breaks and the two spaces show the formatting
  // done afterwards.
  EXPECT_NE(bytes.find("<Out>\r\n  <S>B1</S>\r\n"), std::string::npos) << bytes;
  EXPECT_TRUE(AllLinesEndInCRLF(bytes));
  EXPECT_EQ(LogText(), "All objects successfully exported\r\n");
}

TEST_F(XmlExportSheetTest, AnyOutputEncodingGivesUTF8DeclaredSo) {
  PutFileText(SheetPath("latin.xsl"), Sheet("<xsl:template match=\"/\"><Out>äß</Out></xsl:template>",
                                            "<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>"));
  const std::string bytes = RunWithSheet(SheetPath("latin.xsl"));
  EXPECT_TRUE(bytes.starts_with(std::string(kBOM) + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes;
  // In ISO-8859-1 the two letters would be the single bytes E4 and DF. Here they must be two bytes
  // each, matching the declared UTF-8.
  EXPECT_NE(bytes.find("<Out>\xC3\xA4\xC3\x9F</Out>"), std::string::npos) << bytes;
}

TEST_F(XmlExportSheetTest, SheetsOfItsFolderAndDocumentsOfTheDataFolderAreRead) {
  PutFileText(SheetPath("inc.xsl"), Sheet("<xsl:template name=\"inc\"><I/></xsl:template>", ""));
  PutFileText(SheetPath("imp.xsl"), Sheet("<xsl:template name=\"imp\"><M/></xsl:template>", ""));
  PutFileText(SheetPath("beside.xml"), "<v>here</v>");
  // Lies beside the sheets folder but still within the program data, so document() reaches it
  // through "../other".
  PutFileText(Data() / "other" / "far.xml", "<v>there</v>");
  // xsl:import comes before the sheet's other children.
  PutFileText(SheetPath("main.xsl"),
              std::string(kSheetHead) +
                  "<xsl:import href=\"imp.xsl\"/><xsl:include href=\"inc.xsl\"/><xsl:output method=\"xml\"/>"
                  "<xsl:template match=\"/\"><Out><xsl:call-template name=\"inc\"/><xsl:call-template name=\"imp\"/>"
                  "<B><xsl:value-of select=\"document('beside.xml')/v\"/></B>"
                  "<F><xsl:value-of select=\"document('../other/far.xml')/v\"/></F></Out></xsl:template>"
                  "</xsl:stylesheet>");
  EXPECT_EQ(TreeOfBytes(RunWithSheet(SheetPath("main.xsl"))), "Out(I,M,B'here',F'there')") << LogText();
}

// Whatever a sheet reaches for outside, the document is written as it was and the log says why.
TEST_F(XmlExportSheetTest, ReadsOutsideWritesAndTheNetworkFailTheSheet) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The zeroed port lets the system choose a free one, which getsockname() reads back after bind()
  // for the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Nothing ever accepts. A connection attempt would wait in the queue, where poll() finds it at
  // the end.
  ASSERT_EQ(listen(listener, 4), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x.xml";

  PutFileText(Folder() / "outside.xml", "<v>secret</v>");
  PutFileText(Folder() / "outside.xsl", Sheet("<xsl:template name=\"inc\"><I/></xsl:template>", ""));
  // The link itself lies in the permitted folder and its target does not, so a check of the
  // unresolved path would let it through.
  fs::create_symlink(Folder() / "outside.xsl", Data() / "sheets" / "link.xsl");
  // Lies inside the data folder, so this case fails for writing at all and not for the place.
  const std::string written = (Data() / "sheets" / "written.xml").string();
  struct Case {
    const char* Name;
    std::string Body;
  };
  const std::vector<Case> cases = {
      {"document() outside", "<xsl:template match=\"/\"><O><xsl:value-of select=\"document('" +
                                 (Folder() / "outside.xml").string() + "')/v\"/></O></xsl:template>"},
      {"include through ..", "<xsl:include href=\"../../outside.xsl\"/><xsl:template match=\"/\"><O/></xsl:template>"},
      {"include through a link", "<xsl:include href=\"link.xsl\"/><xsl:template match=\"/\"><O/></xsl:template>"},
      {"xsl:document", "<xsl:template match=\"/\"><xsl:document href=\"" + written +
                           "\"><W/></xsl:document><O/></xsl:template>"},
      {"loopback URL", "<xsl:template match=\"/\"><O><xsl:value-of select=\"document('" + url +
                           "')/v\"/></O></xsl:template>"},
  };
  for (const Case& c : cases) {
    PutFileText(SheetPath("bad.xsl"), Sheet(c.Body));
    const std::string bytes = RunWithSheet(SheetPath("bad.xsl"));
    // The fallback is the full original document, not an empty or half transformed one.
    EXPECT_EQ(TreeOfBytes(bytes), kUnprocessed) << c.Name;
    EXPECT_EQ(bytes.find("secret"), std::string::npos) << c.Name;
    EXPECT_NE(LogText().find("Failed to transform xml"), std::string::npos) << c.Name << ": " << LogText();
    EXPECT_TRUE(LogText().starts_with("[A (1)]\r\nPRJ_ID=PRJ001\r\nLOCID=1\r\n")) << c.Name << ": " << LogText();
    // Stops before the index below could read an empty vector. One event also means that the
    // object reports the error without a finish, even though its file is written.
    ASSERT_EQ(FEvents.size(), 1u) << c.Name;
    EXPECT_TRUE(FEvents[0].starts_with("error 0 ")) << c.Name;
  }
  EXPECT_FALSE(fs::exists(written));
  // A timeout of zero asks without waiting. The runs are over by now, so a connection made by a
  // sheet would already be queued.
  pollfd waiting{listener, POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 0), 0) << "no connection reached the socket";
  close(listener);
}

TEST_F(XmlExportSheetTest, ASheetOutsideIsRefusedAndAMissingOneIsSkippedSilently) {
  PutFileText(Folder() / "elsewhere.xsl", Sheet("<xsl:template match=\"/\"><O/></xsl:template>"));
  EXPECT_EQ(TreeOfBytes(RunWithSheet((Folder() / "elsewhere.xsl").string())), kUnprocessed);
  EXPECT_NE(LogText().find("The file " + (Folder() / "elsewhere.xsl").string() + " lies outside the program-data folder."),
            std::string::npos)
      << LogText();

  // A sheet that does not exist is no failure: the document stays as it was and the log still ends
  // in success.
  EXPECT_EQ(TreeOfBytes(RunWithSheet(SheetPath("missing.xsl"))), kUnprocessed);
  EXPECT_EQ(LogText(), "All objects successfully exported\r\n");
}

// The read rule belongs to the thread: a layer description that may read nothing and an export
// sheet that reads beside itself run at once without taking each other's rule.
TEST_F(XmlExportSheetTest, LayerDescriptionAndExportSheetKeepTheirRulesOnTwoThreads) {
  PutFileText(SheetPath("beside.xml"), "<v>here</v>");
  PutFileText(SheetPath("reads.xsl"),
              Sheet("<xsl:template match=\"/\"><B><xsl:value-of select=\"document('beside.xml')/v\"/></B></xsl:template>"));
  // Names the very file the other thread may read, by its full path. If that thread's rule applied
  // here, the read would succeed and be counted.
  const std::string layerSheet =
      Sheet("<xsl:template match=\"/\"><xsl:value-of select=\"MAINLAYER/@From\"/>"
            "<xsl:value-of select=\"document('" + SheetPath("beside.xml") + "')/v\"/></xsl:template>",
            "<xsl:output method=\"text\"/>");
  TUGLXMLNode element("MAINLAYER");
  element.SetAttribute("From", "0.50");
  std::atomic<int> exportFailures = 0;
  std::atomic<int> layerFailures = 0;
  std::thread exporter([&] {
    // One processor serves all 200 rounds, so state left over from a round would show as well.
    TXmlPostProcessor processor;
    for (int i = 0; i < 200; ++i) {
      std::string result;
      std::string error;
      if (!processor.Process("<Object/>", SheetPath("reads.xsl"), false, result, error) ||
          TreeOfBytes(result) != "B'here'")
        ++exportFailures;
    }
  });
  std::thread layers([&] {
    // The threads are not forced to interleave; the many rounds give their transformations the
    // chance to overlap.
    for (int i = 0; i < 200; ++i) {
      try {
        const TUGLXMLDocument document(element);
        XsltTransform(document, layerSheet);
        // Reached just when XsltTransform() did not throw. The expected error is swallowed below,
        // since an exception leaving a thread would end the program.
        ++layerFailures;  // reading the file must fail
      } catch (const EVarnikError&) {
      }
    }
  });
  // Both threads use locals of this test by reference, so they must end before the counters are
  // read and the locals go.
  exporter.join();
  layers.join();
  EXPECT_EQ(exportFailures, 0);
  EXPECT_EQ(layerFailures, 0);
}

TEST(XmlPostProcessorTest, LinesEndInCRLFAfterAnOptionalMark) {
  struct Case {
    const char* Text;
    bool BOM;
    const char* Bytes;
  };
  // The cases cover what must not be doubled and what must be added: an existing CR LF and an
  // existing mark stay single, a missing final line end is supplied ("z" becomes "z\r\n"), and an
  // empty text stays empty.
  const Case cases[] = {
      {"<a/>\n", false, "<a/>\r\n"},
      {"<a>\n  <b/>\n</a>", false, "<a>\r\n  <b/>\r\n</a>\r\n"},
      {"x\r\ny\n", true, "\xEF\xBB\xBFx\r\ny\r\n"},
      {"\xEF\xBB\xBFz", true, "\xEF\xBB\xBFz\r\n"},
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TXmlPostProcessor::ToCRLFLines(c.Text, c.BOM), c.Bytes) << c.Text;
}

}  // namespace
}  // namespace varnik
