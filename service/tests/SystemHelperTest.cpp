// The system-data helper: "/SystemData" through the request worker, and the in-process entry.
#include "service/data/SystemHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableClasses.h"
#include "objects/records/DemoObjects.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestWorker.h"
#include "service/http/ResponseCache.h"
#include "service/tests/support/WorkerRequest.h"

namespace varnik {
namespace {

// Sends "/SystemData" requests through the request worker to a server object built in memory, and
// calls the helper's in-process entry directly for comparison. The classes are registered first,
// since the server, its configuration and the dictionaries are all created through the class
// system. The base fixture then holds one server and one response cache per test, and two derived
// fixtures add system-wide dictionaries or object-type definitions. That added state is global, so
// each derived fixture releases in its destructor what it set up in its constructor.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideCatalogueClasses();
  ProvideServiceHostClasses();
  ProvideRequestWorkerClasses();
}

// Gives the expected answers their form. The first test pins that form to literal text, so the
// others can compare whole answers through this function without repeating the JSON.
std::string ResultJSON(bool success, const std::string& message) {
  return SystemDataActionResultJSON(success, message);
}

// A server without authentication, with one web site whose name has a non-ASCII letter. The log
// and the site's temporary files go to the test's own folder.
class SystemHelperTest : public TTempFolderTest {
 protected:
  SystemHelperTest() : TTempFolderTest("systemhelper") {
    // Has to come before CreateRoot below, which builds the server from a registered class.
    RegisterCoreClassesOnce(&ProvideClasses);
    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    Config().SetUseAuthentication(false);
    Config().SetLogFileFolder(Folder().string());
    auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(Config().ConfigWebSites());
    // The cast holds because the collection was asked for exactly this class.
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Öffentlich");
    site->SetTmpFileFolder(Folder().string());
  }

  TGClass_HTTP_ServerConfig& Config() const { return *FServer->ServerConfig(); }

  // Runs a complete request, so the answer includes what the worker adds to the helper's text,
  // such as the content type and the error object. Calls within one test share FCache.
  THTTPResponse SystemData(THTTPFields query) {
    return RunWorkerRequest(*FServer, FCache, hrt_SystemData, "/SystemData", std::move(query));
  }

  // Fixes the message language, because the tests compare answers with English texts. As it is
  // declared before the server, it is destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
  TResponseCache FCache;
};

TEST_F(SystemHelperTest, ResultObjectExportsSuccessAndMessage) {
  EXPECT_EQ(ResultJSON(false, "Größe \"x\""),
            "{\n    \"TGClass_SystemDataActionResult\": {\n        \"Success\": false,\n"
            "        \"ResultMessage\": \"Größe \\\"x\\\"\"\n    }\n}");
}

// An action that is unknown, or that belongs to the in-process entry, gets an empty answer and no
// error. The lower-case spelling of Database_GetDatatypes gets the same text as the mixed one, so
// action names are compared without regard to case.
TEST_F(SystemHelperTest, WebActionsAnswerTheirTexts) {
  struct TCase {
    std::string RequestData;
    std::string Expected;  // exact answer; "*" marks a text only checked for a part
  };
  const std::string noDatabase = ResultJSON(false, "No database was chosen!");
  const std::vector<TCase> cases = {
      {"StartupInformation", ""},           // plugin only
      {"DatabaseActionAddObjectType", ""},  // plugin only
      {"DatabaseActionUpdateDatatype", ""},
      {"NoSuchAction", ""},
      {"Database_GetDatatypes", noDatabase},
      {"database_getdatatypes", noDatabase},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = SystemData({{"RequestData", c.RequestData}});
    // The content type is the same for an empty answer, so a client can't tell from it whether
    // there is a JSON text to parse.
    EXPECT_EQ(response.ContentType, "text/json") << c.RequestData;
    EXPECT_EQ(response.Content, c.Expected) << c.RequestData;
  }
}

TEST_F(SystemHelperTest, ServerConfigInAnyCaseListsTheWebSites) {
  const THTTPResponse response = SystemData({{"RequestData", "serverconfig"}});
  EXPECT_NE(response.Content.find("Öffentlich"), std::string::npos) << response.Content;
  // The error object could quote the site's name too, so finding the name is not enough by itself.
  EXPECT_EQ(response.Content.find("jSONVarnikError"), std::string::npos) << response.Content;
}

TEST_F(SystemHelperTest, ErrorsAnswerTheJSONErrorObject) {
  struct TCase {
    THTTPFields Query;
    std::string Message;
  };
  // A request without RequestData and one with an empty value are the same error. An unknown name,
  // in contrast, gives the empty answer tested above.
  const std::vector<TCase> cases = {
      {{}, GetResourceText(10357)},
      {{{"RequestData", ""}}, GetResourceText(10357)},
  };
  for (const TCase& c : cases) {
    const THTTPResponse response = SystemData(c.Query);
    // Errors of this kind come with status 200, so a caller has to look into the body to notice
    // them.
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_NE(response.Content.find("\"jSONVarnikError\""), std::string::npos) << response.Content;
    EXPECT_NE(response.Content.find(c.Message), std::string::npos) << response.Content;
  }
}

// Without object-type definitions no descriptor is a ground description.
TEST_F(SystemHelperTest, UGLConfStandardsWithoutAGroundDescriptionAnswersNotFound) {
  for (const char* descriptor : {"", "BOHR"}) {
    const THTTPResponse response = SystemData({{"RequestData", "UGLConfStandards"}, {"GroundDesc", descriptor}});
    // The descriptor is put into the text as it came: "BOHR" gives "Ground description BOHR not
    // found", and the empty one leaves two blanks between "description" and "not".
    EXPECT_EQ(response.Content, ResultJSON(false, "Ground description " + std::string(descriptor) + " not found"));
  }
}

// The action ends at the first "&": "DatabaseActionAddObjectType&ObjectTypeDesc=BOHR" runs
// DatabaseActionAddObjectType. In "&ServerConfig" nothing is left before the sign, so the answer
// is empty, the same as for a list without a RequestData line.
TEST_F(SystemHelperTest, PluginEntryCutsTheActionAtTheAmpersand) {
  // No node is set on this helper. That is why both database actions report that no database was
  // chosen and StartupInformation, which describes the node, stays empty.
  const THTTP_SystemHelper helper;
  struct TCase {
    std::vector<std::string> Lines;
    std::string Expected;
  };
  const std::string noDatabase = ResultJSON(false, "No database was chosen!");
  const std::vector<TCase> cases = {
      {{"RequestData=DatabaseActionAddObjectType&ObjectTypeDesc=BOHR"}, noDatabase},
      {{"RequestData=DatabaseActionUpdateDatatype", "DatatypeDesc=X"}, noDatabase},
      {{"RequestData=StartupInformation"}, ""},
      {{"RequestData=ServerConfig"}, ""},  // web only
      {{"RequestData=&ServerConfig"}, ""},
      {{"Other=1"}, ""},
  };
  for (const TCase& c : cases) {
    TStringList params;
    for (const std::string& line : c.Lines) params.Add(line);
    EXPECT_EQ(helper.PLUGIN_ProduceSystemDataResult(params), c.Expected) << c.Lines[0];
  }
}

// The dictionaries of the system folder: "STRAT" registered with its file, "BROKEN" registered
// with a file that is no dictionary, "NOFILE" registered without a file, and "FREMD" a file
// that no registration names.
class SystemHelperDictionaryTest : public SystemHelperTest {
 protected:
  // Leaves the dictionaries as files only. Each one is added as loaded, saved to the system folder
  // and unloaded again, so that the tests can see the helper load it from disk.
  SystemHelperDictionaryTest() {
    CreateSystemDictionaryRegistration();
    TGClass_DictionaryRegistration& registration = Registration();
    registration.SetSystemFolder(Folder().string() + "/");
    for (const char* descriptor : {"STRAT", "FREMD"}) {
      auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
      dictionary->Description()->SetDescriptor(descriptor);
      dictionary->Codes()->CODE_Add("q", std::string("Quartär ") + descriptor, "Q");
      dictionary->Codes()->PrepareRuntimes();
      // The registration takes the dictionary over here; from now on it is reached by its
      // descriptor, as in the save and unload calls below.
      registration.AddLoadedDictionary(std::move(dictionary));
      registration.SaveDictionary(descriptor, registration.SystemFolder());
      registration.UnLoadDictionary(descriptor);
    }
    // This file exists but can't be read as a dictionary, so BROKEN fails on its content while
    // NOFILE fails for want of a file.
    WriteBytes("BROKEN.VSD", "kein Wörterbuch");
    for (const char* descriptor : {"STRAT", "BROKEN", "NOFILE"})
      registration.AddRegistrationItem(descriptor, std::string("Name ") + descriptor, ",", 0, 1, {});
  }
  // The registration is global and would otherwise still be there, with its folder and items, for
  // the next test.
  ~SystemHelperDictionaryTest() override { FreeSystemDictionaryRegistration(); }

  // Valid between the fixture's constructor and destructor; outside them there may be no
  // registration to dereference.
  static TGClass_DictionaryRegistration& Registration() { return *SystemDictionaryRegistration(); }
  std::string Dictionary(const std::string& descriptor) {
    return SystemData({{"RequestData", "Dictionary"}, {"Dictionary", descriptor}}).Content;
  }
};

TEST_F(SystemHelperDictionaryTest, ARegisteredDictionaryIsLoadedExportedAndUnloaded) {
  // Makes sure the load below is really the helper's work and not left over from the fixture.
  ASSERT_EQ(Registration().GetDictionaryByDescriptor("STRAT"), nullptr);
  const std::string answer = Dictionary("strat");
  EXPECT_NE(answer.find("Quartär STRAT"), std::string::npos) << answer;
  // The helper unloads what it loaded for the request, so one export does not leave the dictionary
  // in memory.
  EXPECT_EQ(Registration().GetDictionaryByDescriptor("STRAT"), nullptr);

  // One already loaded is exported and stays loaded.
  ASSERT_NE(Registration().LoadStreamDictionary("STRAT"), nullptr);
  // The whole text is compared, so it makes no difference to the client whether the dictionary was
  // already loaded or was read for this request.
  EXPECT_EQ(Dictionary("STRAT"), answer);
  EXPECT_NE(Registration().GetDictionaryByDescriptor("STRAT"), nullptr);

  // No name: the registration itself, every item with its descriptor and names.
  const std::string all = Dictionary("");
  // BROKEN and NOFILE are listed as well, though neither can be loaded: this answer rests on the
  // registered items and not on their files.
  for (const char* descriptor : {"STRAT", "BROKEN", "NOFILE"}) {
    EXPECT_NE(all.find(std::string("\"Descriptor\": \"") + descriptor + "\""), std::string::npos) << all;
    EXPECT_NE(all.find(std::string("Name ") + descriptor), std::string::npos) << all;
  }
}

TEST_F(SystemHelperDictionaryTest, UnregisteredOrUnloadableDictionariesAnswerTheResultObject) {
  // One text covers every reason for refusal, so the answer doesn't tell an unregistered name from
  // an unreadable or absent file.
  const std::string refused = ResultJSON(false, "unable to load dictionary");
  // A file the registration does not name is never read; neither is a path.
  for (const char* descriptor : {"FREMD", "BROKEN", "NOFILE", "../FREMD", "$MEMORY"}) {
    const THTTPResponse response = SystemData({{"RequestData", "Dictionary"}, {"Dictionary", descriptor}});
    EXPECT_EQ(response.StatusCode, 200) << descriptor;
    EXPECT_EQ(response.Content, refused) << descriptor;
    // A failed attempt must leave nothing behind under the name, or a later request would find a
    // dictionary that was never properly loaded.
    EXPECT_EQ(Registration().GetDictionaryByDescriptor(descriptor), nullptr) << descriptor;
  }
  // The in-process entry answers the same.
  TStringList params;
  params.Add("RequestData=Dictionary");
  params.Add("Dictionary=BROKEN");
  // Dictionaries belong to the system and not to a database, so this action works on a fresh
  // helper without a node.
  EXPECT_EQ(THTTP_SystemHelper().PLUGIN_ProduceSystemDataResult(params), refused);
}

// The system's object-type definitions: the demonstration type with its two tables.
class SystemHelperObjectTypesTest : public SystemHelperTest {
 protected:
  // Replaces global definitions, which the destructor frees again; the base fixture's test for
  // UGLConfStandards relies on there being none.
  SystemHelperObjectTypesTest() { ReplaceSystemObjectTypeDefinitions(DemoObjectTypeDefinitions()); }
  ~SystemHelperObjectTypesTest() override { FreeSystemObjectTypeDefinitions(); }
};

TEST_F(SystemHelperObjectTypesTest, ObjectTypesAndTheirTablesAreExported) {
  // The collection of object types, each with its descriptor and its tables' names.
  const std::string types = SystemData({{"RequestData", "objecttypelist"}}).Content;
  // rfind with position 0 can match at the very start only, which makes this a test for the
  // beginning of the text.
  EXPECT_EQ(types.rfind("{\n    \"TGClass_ObjectTypes\": [", 0), 0U) << types;
  for (const std::string& fragment : {"\"Descriptor\": \"" + std::string(kDemoObjectType) + "\"",
                                     "\"" + std::string(kDemoGeneralDataTable) + "\"", std::string("\"VersionStr\"")})
    EXPECT_NE(types.find(fragment), std::string::npos) << types;

  struct TCase {
    std::string ObjectType;
    std::vector<std::string> Tables;  // each in the answer
    // Kept apart from Tables because an unknown type and an empty name differ: "UNBEKANNT" gives
    // some text that names no table, while "" gives no text at all.
    bool Empty;                       // the answer is empty text
  };
  const std::vector<TCase> cases = {
      {std::string(kDemoObjectType), {std::string(kDemoGeneralDataTable), std::string(kDemoSampleTable)}, false},
      {"vdemo", {std::string(kDemoGeneralDataTable)}, false},
      {"UNBEKANNT", {}, false},
      {"", {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ObjectType);
    const std::string answer = SystemData({{"RequestData", "ObjectTypeTables"}, {"ObjectType", c.ObjectType}}).Content;
    EXPECT_EQ(answer.empty(), c.Empty) << answer;
    EXPECT_EQ(answer.find("jSONVarnikError"), std::string::npos) << answer;
    for (const std::string& table : c.Tables) EXPECT_NE(answer.find(table), std::string::npos) << answer;
    // Without this check the case "UNBEKANNT" would also pass if the answer fell back to the
    // tables of the demonstration type.
    if (c.Tables.empty()) {
      EXPECT_EQ(answer.find(std::string(kDemoGeneralDataTable)), std::string::npos) << answer;
    }
  }
}

}  // namespace
}  // namespace varnik
