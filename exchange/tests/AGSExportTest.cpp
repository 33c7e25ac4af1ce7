// The AGS export on SQLite with stand-in layouts and legend classification: two boreholes with
// layers and sub-layers whose texts hold a quote, a comma, a line break and a character outside
// code page 1252, read back by a reader written from the format's rules and compared with a
// file written by hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "exchange/exports/AGSExport.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "exchange/tests/support/AGS4Reader.h"
#include "exchange/tests/support/AGSTestBoreholes.h"
#include "model/tables/AGSLines.h"
#include "model/tables/Record.h"
#include "objects/ObjectClasses.h"
#include "objects/exports/AGSLayouts.h"
#include "objects/grounddesc/ExportDescriptor.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

using ags_test::kProject;

// Passed to TClassesProvided, which is the fixture's first base. C++ builds bases in declaration
// order, so these classes are provided before the database base and the fixture's members are
// built.
void ProvideAGSExportTestClasses() {
  ProvideExchangeTestClasses();
  ProvideObjectClasses();
}
using TAGSClassesProvided = TClassesProvided<&ProvideAGSExportTestClasses>;

// ---- Stand-in layouts ----

struct TStandInLayout {
  std::string Name;
  // Looked up by exact match, so a key in another case would not be found and would read as an
  // absent parameter.
  std::map<std::string, std::string> Comments;  // upper-case names
  // May be empty: the layout then contributes a name and comment parameters but no lines.
  // "Schichten" and "Legende" are like that, yet GEOL and ABBR appear in the file, so those groups
  // do not come from a layout's own lines.
  std::function<void(TGClass_GQResult&, std::vector<std::string>&)> Append;
};

// A view on the layouts vector of the object that opened it. Indexes are not checked, so callers
// must stay below LayoutCount().
class TStandInReport final : public IAGSReportLayouts {
 public:
  explicit TStandInReport(const std::vector<TStandInLayout>& ALayouts) : FLayouts(ALayouts) {}
  std::int32_t LayoutCount() const override { return static_cast<std::int32_t>(FLayouts.size()); }
  std::string LayoutName(std::int32_t AIndex) const override { return FLayouts[AIndex].Name; }
  std::string LayoutCommentParam(std::int32_t AIndex, std::string_view AName) const override {
    const auto found = FLayouts[AIndex].Comments.find(std::string(AName));
    // An absent parameter and an empty one look the same to the caller: both give an empty string.
    return found != FLayouts[AIndex].Comments.end() ? found->second : std::string();
  }
  void AppendLayoutAGSLines(std::int32_t AIndex, TGClass_GQResult& AResult, std::vector<std::string>& ALines) override {
    // Calling an empty std::function would throw std::bad_function_call, hence the test first.
    if (FLayouts[AIndex].Append) FLayouts[AIndex].Append(AResult, ALines);
  }

 private:
  // A reference, not a copy: the report must not outlive the TStandInAGSLayouts that made it, and
  // later edits to that object's Layouts show through.
  const std::vector<TStandInLayout>& FLayouts;
};

// Legend numbers by ground unit: (number, class name).
class TStandInAGSLayouts final : public IAGSLayouts {
 public:
  // Records the file name and the export descriptor in force at that moment before it may throw,
  // so a test can check what was asked for even when the opening fails. The descriptor has to be
  // caught here because it is empty again once the export has ended.
  std::unique_ptr<IAGSReportLayouts> OpenAGSReport(const std::string& AFileName) override {
    Opened.push_back(AFileName);
    Descriptors.push_back(CurrentExportDescriptor());
    if (!HasReport) throw EVarnikError::CreateResFmt(kMsgNotInLayoutList, {std::string(kAGSReportName)});
    return std::make_unique<TStandInReport>(Layouts);
  }
  // Writes legend number and name straight into the layers' descriptions and returns an empty
  // string for success. A set Problem is returned before any layer is touched, so the descriptions
  // then stay without legend values.
  std::string ClassifyAGSLegend(TGClass_VarnikObject& AObject, std::string_view ADescriptionTypeDesc) override {
    if (!Problem.empty()) return Problem;
    // The cast gives null when the object has no such layer data or it is of another class. The
    // loop below then runs zero times and the result still counts as success.
    auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(AObject.TABLES_FindLayerDataClass(ADescriptionTypeDesc));
    const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
    for (std::int32_t l = 0; layers != nullptr && l < layers->LayerCount(); ++l) {
      TGClass_UGL_Description* description = layers->Layer(l)->UGL_Description();
      const auto legend = Legend.find(layers->Layer(l)->GroundUnit());
      // A layer without a description, or with a ground unit missing from Legend, is passed over
      // without a problem being reported.
      if (description == nullptr || legend == Legend.end()) continue;
      // The number gets a decimal part as text: ground unit "S" maps to "12" and is stored as
      // "12.0", with "Sand" as its name.
      description->VLQ_RESULT = legend->second.first + ".0";
      description->VLQ_NAME = legend->second.second;
    }
    return {};
  }

  std::vector<TStandInLayout> Layouts;
  // False makes OpenAGSReport throw kMsgNotInLayoutList, as if the configuration held no such
  // report.
  bool HasReport = true;
  // A text here is what ClassifyAGSLegend returns in place of classifying.
  std::string Problem;
  std::map<std::string, std::pair<std::string, std::string>> Legend;
  std::vector<std::string> Opened;
  std::vector<std::string> Descriptors;
};

// A layout that writes one group "PROJ" with a row per object of the result it gets.
void AppendObjectNames(TGClass_GQResult& AResult, std::vector<std::string>& ALines) {
  // Groups are separated by an empty line, which the reader demands. The first group must not get
  // one, and this group does come first when TRAN is blocked.
  if (!ALines.empty()) ALines.emplace_back();
  ALines.push_back(AGSLine({"GROUP", "PROJ"}));
  ALines.push_back(AGSLine({"HEADING", "PROJ_ID"}));
  // One empty field, because UNIT, TYPE and DATA rows need as many fields as the HEADING row.
  ALines.push_back(AGSLine({"UNIT", ""}));
  ALines.push_back(AGSLine({"TYPE", "ID"}));
  // One row per object in result order, so the PROJ rows show which objects the export handed to
  // the layout.
  for (std::int32_t i = 0; i < AResult.Objects()->ObjectCount(); ++i)
    ALines.push_back(AGSLine({"DATA", AResult.Objects()->ObjectAt(i)->VisName()}));
}

// Swaps the program data folder, the layouts slot and the log sink, which are shared by the whole
// process, and puts them back in the destructor. A test that leaves one of them changed would
// affect the tests after it.
class AGSExportTest : private TAGSClassesProvided, public TModelDatabaseTest {
 protected:
  // The former folder is read in the initialiser list, before the body replaces it.
  AGSExportTest() : TModelDatabaseTest("agsexport"), FFormerDataFolder(ProgramDataFolder()) {
    // Relative names in the automation parameters resolve below this folder: "ags/export.ags"
    // becomes Daten/ags/export.ags in the test's directory.
    SetProgramDataFolder(PathOf("Daten"));
    std::filesystem::create_directories(PathOf("Daten/ags"));
    auto layouts = std::make_unique<TStandInAGSLayouts>();
    // The raw pointer is taken before ownership moves into the slot, so that tests can go on
    // changing the layouts and reading what was recorded.
    FLayouts = layouts.get();
    // The order matters: the block list test edits entry 0 (PROJ) and entry 1 (GEOL) by index.
    FLayouts->Layouts = {{"Projekt", {{"AGSEXPORT", "PROJ"}, {"LOCATIONS", "1"}}, &AppendObjectNames},
                         {"Schichten", {{"AGSEXPORT", "GEOL"}}, {}},
                         {"Legende", {{"AGSEXPORT", "ABBR"}}, {}}};
    // Both units share number 12 and their names differ in case alone. This lets the test of the
    // ABBR rows show that duplicates are compared with case.
    FLayouts->Legend = {{"S", {"12", "Sand"}}, {"Mu", {"12", "SAND"}}};
    FFormerLayouts = AGSLayoutsSlot().Replace(std::move(layouts));
    // The sink captures this, so it has to be removed before FLog is destroyed.
    SetLogSink([this](const std::string& AMessage) { FLog.push_back(AMessage); });
  }
  // Runs before the members are destroyed. Replacing the slot's content drops the layouts object
  // FLayouts points to, so nothing may use that pointer afterwards. FDatabase is still null if
  // SetUp did not get as far as making it.
  ~AGSExportTest() override {
    SetLogSink({});
    AGSLayoutsSlot().Replace(std::move(FFormerLayouts));
    SetProgramDataFolder(FFormerDataFolder);
    if (FDatabase != nullptr) FDatabase->VarnikClose();
  }

  // Stores three objects that cover the cases: object 1 with two layers and two sub-layers, object
  // 2 with one layer, object 3 with none. The assertion wrapper is needed because a fatal failure
  // inside a helper merely returns from that helper.
  void SetUp() override {
    FDatabase = NewDatabase(NewSQLiteDatabase());
    ASSERT_NO_FATAL_FAILURE(ags_test::OpenWithBoreholeType(*FDatabase));
    // The second sub-layer has -1 as its lower depth, meaning it is described at the single depth
    // 2.75. The name holds quotes and a comma, and the first description a line break, to exercise
    // the quoting.
    ASSERT_NO_FATAL_FAILURE(ags_test::StoreBorehole(
        *FDatabase, 1, "BK \"Nord\", 1",
        {{1.5, "Mu", "Mutterboden\nhumos", {}},
         {3.0, "S", "Sand, kiesig", {{2.0, 2.5, "Kieslage"}, {2.75, -1, "Holz"}}}}));
    // The two escaped bytes are one UTF-8 letter that code page 1252 does not have, so the file
    // must show a question mark for it.
    ASSERT_NO_FATAL_FAILURE(ags_test::StoreBorehole(*FDatabase, 2, "Brunnen \xC5\x91", {{2.0, "S", "Sand", {}}}));
    ASSERT_NO_FATAL_FAILURE(ags_test::StoreBorehole(*FDatabase, 3, "Leer", {}));
  }

  // The query node of these objects, and the method made on it.
  TGClass_PublicationMethodExportAGS& Method(const std::vector<std::int32_t>& AObjects,
                                             std::uint16_t ANodeClass = kTVOMDB_ObjectQueryClassID) {
    TGClass_PublicationMethodExportAGS* method = &FOnNode.Make(*FDatabase, AObjects, ANodeClass);
    // A fixed date, so that the written bytes can be compared with a stored file on any day. It is
    // entered as day.month.year and written as 2026-12-30.
    method->TRANRecord()->SetValue("TRAN_DATE", "30.12.2026");
    return *method;
  }

  // One "Name=value" per line. With parameters set the run counts as automation and logs no
  // success note.
  void Automation(std::string AParams) { FOnNode.Methods->FAutomationParams = std::move(AParams); }
  static std::string StandardParams() {
    // The last literal is split after \xBC because a hex escape takes in as many hex digits as
    // follow, and the "f" of the next letters is one.
    return "FileName=ags/export.ags\r\nDescriptionType=BOHRGUGL\r\nAGSConfig=AGSExport.AED\r\nTRAN_PROD=Varnik\r\n"
           "TRAN_STAT=Entwurf\r\nTRAN_DESC=Pr\xC3\xBC" "fung\r\n";
  }
  // Reads the raw bytes, so that line ends and code page can be checked as well as the text.
  std::string Written(std::string_view AName = "ags/export.ags") const {
    return ReadBytes("Daten/" + std::string(AName));
  }

  const std::string FFormerDataFolder;
  // Not owned: the object belongs to the layouts slot while the test runs.
  TStandInAGSLayouts* FLayouts = nullptr;
  std::unique_ptr<IAGSLayouts> FFormerLayouts;
  std::vector<std::string> FLog;
  std::unique_ptr<TGClass_Database> FDatabase;
  // Declared after FDatabase and therefore destroyed before it, as its methods refer to that
  // database.
  ags_test::TAGSMethodOnNode FOnNode;
};

// Checks the output twice: byte for byte against a stored file, then through the reader, whose
// findings point at the broken rule or value where a byte comparison merely says that something
// differs.
TEST_F(AGSExportTest, TheFileKeepsTheFormatsRulesAndEqualsTheHandWrittenOne) {
  TGClass_PublicationMethodExportAGS& method = Method({1, 2, 3});
  Automation(StandardParams());
  method.Run();
  const std::string bytes = Written();
  const std::string golden = FileText(std::string(VARNIK_SOURCE_DIR) + "/exchange/tests/data/agsexport.ags");
  EXPECT_EQ(bytes, golden);

  const ags4::TFile file = ags4::Read(bytes);
  EXPECT_EQ(file.Errors, std::vector<std::string>{});
  std::vector<std::string> groups;
  for (const ags4::TGroup& group : file.Groups) groups.push_back(group.Name);
  EXPECT_EQ(groups, (std::vector<std::string>{"TRAN", "PROJ", "GEOL", "DETL", "ABBR"}));
  const ags4::TGroup* geol = file.Find("GEOL");
  ASSERT_NE(geol, nullptr);
  // Two layers of object 1 and one of object 2; object 3 has no layers and adds no row. Row 2 is
  // therefore the second object's layer.
  ASSERT_EQ(geol->Rows.size(), 3U);
  // The values written, after the quoting and the code page: the quote and comma kept, the line
  // break a blank, the character outside the code page a "?".
  EXPECT_EQ(geol->Value(0, "LOCA_ID"), "BK \"Nord\", 1");
  EXPECT_EQ(geol->Value(0, "GEOL_DESC"), "Mutterboden humos");
  EXPECT_EQ(geol->Value(1, "GEOL_DESC"), "Sand, kiesig");
  EXPECT_EQ(geol->Value(2, "LOCA_ID"), "Brunnen ?");
  // A layer's top is the base of the layer above it, here 1.5, and depths are written with two
  // decimals.
  EXPECT_EQ(geol->Value(1, "GEOL_TOP"), "1.50");
  EXPECT_EQ(geol->Value(1, "GEOL_BASE"), "3.00");
  const ags4::TGroup* tran = file.Find("TRAN");
  ASSERT_NE(tran, nullptr);
  // The two UTF-8 bytes of the umlaut have become the single code page 1252 byte FC.
  EXPECT_EQ(tran->Value(0, "TRAN_DESC"), "Pr\xFC" "fung");
  EXPECT_EQ(tran->Value(0, "TRAN_DATE"), "2026-12-30");
  // AGSExport.AED has no version suffix in its name, which gives 4.0.
  EXPECT_EQ(tran->Value(0, "TRAN_AGS"), "4.0");
  const ags4::TGroup* detl = file.Find("DETL");
  ASSERT_NE(detl, nullptr);
  // Described at one depth: top and base equal.
  EXPECT_EQ(detl->Value(1, "DETL_TOP"), "2.75");
  EXPECT_EQ(detl->Value(1, "DETL_BASE"), "2.75");
  // The legend rows sorted as text, the repeated one once, the one differing in case kept.
  const ags4::TGroup* abbr = file.Find("ABBR");
  ASSERT_NE(abbr, nullptr);
  // Unit "S" occurs in objects 1 and 2 but yields one "Sand" row; a repeated one would raise the
  // count above 3.
  ASSERT_EQ(abbr->Rows.size(), 3U);
  EXPECT_EQ(abbr->Value(0, "ABBR_HDNG"), "GEOL_BGS");
  // Upper-case letters have lower codes than lower-case ones, so "SAND" sorts before "Sand".
  EXPECT_EQ(abbr->Value(1, "ABBR_DESC"), "SAND");
  EXPECT_EQ(abbr->Value(2, "ABBR_DESC"), "Sand");
  // No byte-order mark, no warning, and in automation no success note.
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The character replaced by a question mark is not reported either.
  EXPECT_EQ(FLog, std::vector<std::string>{});
  // One opening serves the three objects, with the name passed on exactly as it stood in the
  // parameters.
  EXPECT_EQ(FLayouts->Opened, (std::vector<std::string>{"AGSExport.AED"}));
}

// Shows that the reader does find broken files. Without this its empty error lists in the other
// tests would prove nothing.
TEST_F(AGSExportTest, TheReaderRefusesFilesThatBreakTheRules) {
  // A correct header of one column with no DATA row. Cases add one row to it, so a single
  // deviation decides the result; the headers that are themselves broken are written out in full.
  const std::string group = "\"GROUP\",\"ABCD\"\r\n\"HEADING\",\"ABCD_A\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"X\"\r\n";
  struct TCase {
    std::string Bytes;
    // Null marks a correct file; otherwise a piece of text that the first error must contain.
    const char* Broken;
  };
  const TCase cases[] = {
      {group + "\"DATA\",\"1\"\r\n", nullptr},
      {group + "\"DATA\",\"1\"\n", "line break"},
      {group, "without DATA"},
      {group + "\"DATA\",\"1\",\"2\"\r\n", "field count"},
      {group + "\"DATA\",1\r\n", "quoted"},
      {group + "\"DATA\",\"a\"b\"\r\n", "quoted"},
      {"\"GROUP\",\"abcd\"\r\n\"HEADING\",\"ABCD_A\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"X\"\r\n\"DATA\",\"1\"\r\n", "group name"},
      {"\"GROUP\",\"ABCD\"\r\n\"UNIT\",\"\"\r\n\"HEADING\",\"ABCD_A\"\r\n\"TYPE\",\"X\"\r\n\"DATA\",\"1\"\r\n", "after"},
      {"\"GROUP\",\"ABCD\"\r\n\"HEADING\",\"ABCD_A\",\"ABCD_A\"\r\n\"UNIT\",\"\",\"\"\r\n\"TYPE\",\"X\",\"X\"\r\n"
       "\"DATA\",\"1\",\"2\"\r\n",
       "twice"},
      {group + "\"DATA\",\"1\"\r\n" + group + "\"DATA\",\"1\"\r\n", "empty line"},
      {group + "\"ROW\",\"1\"\r\n", "descriptor"},
  };
  for (const TCase& c : cases) {
    const ags4::TFile file = ags4::Read(c.Bytes);
    if (c.Broken == nullptr) {
      EXPECT_EQ(file.Errors, std::vector<std::string>{}) << c.Bytes;
      continue;
    }
    // Must be fatal, since front() of an empty vector is undefined.
    ASSERT_FALSE(file.Errors.empty()) << c.Bytes;
    // The first error alone is compared, because one broken rule may bring further errors with it.
    EXPECT_NE(file.Errors.front().find(c.Broken), std::string::npos) << c.Bytes << file.Errors.front();
  }
  // The counterpart of the broken quoting above: doubled quotes read back as single ones, and a
  // comma inside a quoted field does not split it.
  const ags4::TFile quoted = ags4::Read(group + "\"DATA\",\"a \"\"b\"\", c\"\r\n");
  ASSERT_EQ(quoted.Groups.size(), 1U);
  EXPECT_EQ(quoted.Groups[0].Value(0, "ABCD_A"), "a \"b\", c");
}

TEST(AGSLines, FieldsAreQuotedWithDoubledQuotesAndLineBreaksBecomeBlanks) {
  struct TCase {
    const char* Text;
    const char* Field;
  };
  // CR and LF each become one blank, so "\r\n" gives two blanks while a lone "\n" or "\r" gives
  // one.
  const TCase cases[] = {{"", "\"\""},
                         {"Sand", "\"Sand\""},
                         {"a \"b\"", "\"a \"\"b\"\"\""},
                         {"a,b", "\"a,b\""},
                         {"a\r\nb\nc\rd", "\"a  b c d\""}};
  for (const TCase& c : cases) EXPECT_EQ(AGSField(c.Text), c.Field) << c.Text;
  EXPECT_EQ(AGSLine({"DATA", "1", "x\"y"}), "\"DATA\",\"1\",\"x\"\"y\"");
  // Lines end with CR LF, the last one too, and an empty entry becomes an empty line. The umlaut
  // fits into code page 1252 as FC, the other letter turns into a question mark.
  EXPECT_EQ(AGSFileBytes({AGSLine({"A"}), "", AGSLine({"\xC3\xBC\xC5\x91"})}), "\"A\"\r\n\r\n\"\xFC?\"\r\n");
}

TEST_F(AGSExportTest, TheVersionComesFromTheConfigurationsNameAndFollowsAGSConfig) {
  TGClass_PublicationMethodExportAGS& method = Method({2});
  struct TCase {
    const char* FileName;
    const char* Version;
  };
  // The suffix "_4-1" gives 4.1, with or without a folder in front. The match respects case: the
  // same name in lower case falls back to 4.0.
  for (const TCase c : {TCase{"C:\\Konfig\\AGSExport_4-1.AED", "4.1"}, TCase{"AGSExport.AED", "4.0"},
                        TCase{"agsexport_4-1.aed", "4.0"}}) {
    method.SetAGSVersion(c.FileName);
    EXPECT_EQ(method.TRANRecord()->GetValue("TRAN_AGS"), c.Version) << c.FileName;
  }
  // Without "AGSConfig" the version set when the method was made stays.
  method.SetAGSVersion("AGSExport.AED");
  Automation("FileName=ags/export.ags\r\nDescriptionType=BOHRGUGL\r\n");
  method.Run();
  // The pointer from Find leads into a temporary file object, which lives until the end of this
  // full expression; storing the pointer for a later line would leave it dangling.
  EXPECT_EQ(ags4::Read(Written()).Find("TRAN")->Value(0, "TRAN_AGS"), "4.0");
  // "AGSConfig" names the configuration used, and the version written is that configuration's.
  Automation("FileName=ags/export.ags\r\nDescriptionType=BOHRGUGL\r\nAGSConfig=AGSExport_4-1.AED\r\n");
  method.Run();
  // Opened keeps growing over both runs, hence the last entry.
  EXPECT_EQ(FLayouts->Opened.back(), "AGSExport_4-1.AED");
  EXPECT_EQ(ags4::Read(Written()).Find("TRAN")->Value(0, "TRAN_AGS"), "4.1");
}

TEST_F(AGSExportTest, TheVersionFieldChoosesFromTheTwoVersionsInMemory) {
  // The registration is global to the process, so an earlier test may have created it already.
  if (SystemDictionaryRegistration() == nullptr) CreateSystemDictionaryRegistration();
  TGClass_PublicationMethodExportAGS& method = Method({2});
  // The field names its dictionary by descriptor, and the lookup below uses the same descriptor.
  // The two must agree for the field to offer the versions.
  EXPECT_EQ(method.TRANTable()->GetFieldDefs()->FindFieldDef("TRAN_AGS")->Field_Dic(), "%IMDAEV");
  const TGClass_Dictionary* versions = SystemDictionaryRegistration()->GetDictionaryByDescriptor("%IMDAEV");
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->Codes()->CodeCount(), 2);
  for (const char* version : {"4.0", "4.1"}) {
    const TGClass_DictionaryCode* code = versions->Codes()->SEARCH_SearchCode(version, false);
    ASSERT_NE(code, nullptr) << version;
  }
}

TEST_F(AGSExportTest, WithoutTheReportOrTheLayoutsNothingIsWritten) {
  // The fixture's layouts stay registered but the report is missing from them, which is a
  // different failure from having no layouts at all, tested further down.
  FLayouts->HasReport = false;
  TGClass_PublicationMethodExportAGS& method = Method({1});
  Automation(StandardParams());
  const TRaisedVarnikError missing = ExpectVarnikError([&] { method.Run(); });
  EXPECT_EQ(missing.ID, kMsgNotInLayoutList);
  EXPECT_NE(missing.Lines.find("AGSExport"), std::string::npos) << missing.Lines;
  // The report is opened before the target file is created, so a failure leaves no empty or
  // partial file.
  EXPECT_FALSE(FileExists(PathOf("Daten/ags/export.ags")));
  // The layouts interface unregistered: 1094 before anything is written.
  std::unique_ptr<IAGSLayouts> standIn = AGSLayoutsSlot().Replace(nullptr);
  EXPECT_EQ(ExpectVarnikError([&] { method.Run(); }).ID, kMsgFunctionNotAvailable);
  EXPECT_FALSE(FileExists(PathOf("Daten/ags/export.ags")));
  // Put back because FLayouts points to this object, which would otherwise be destroyed at the end
  // of the test body.
  AGSLayoutsSlot().Replace(std::move(standIn));
  // The descriptor is put back on the failing path too.
  EXPECT_EQ(CurrentExportDescriptor(), "");
}

TEST_F(AGSExportTest, ALegendProblemIsAWarningAndTheFileIsStillWritten) {
  FLayouts->Problem = GetResourceTextFmt(kMsgFileDoesNotExist, {"/syslib/AGSLEGEND.VLQ"});
  TGClass_PublicationMethodExportAGS& method = Method({1, 2});
  Automation(StandardParams());
  method.Run();
  // One warning for the whole run, though two objects were exported.
  ASSERT_EQ(FLog.size(), 1U);
  EXPECT_EQ(FLog[0], GetResourceText(kMsgAGSExport) + ": " + GetResourceText(kMsgAGSLegendWarning) + "\r\n\r\n" +
                         FLayouts->Problem);
  const ags4::TFile file = ags4::Read(Written());
  EXPECT_EQ(file.Errors, std::vector<std::string>{});
  ASSERT_NE(file.Find("GEOL"), nullptr);
  // Layers are written whether or not they could be classified: two rows from object 1, one from
  // object 2.
  EXPECT_EQ(file.Find("GEOL")->Rows.size(), 3U);
  EXPECT_EQ(file.Find("GEOL")->Value(0, "GEOL_LEG"), "");
  // Without legend numbers no legend rows, and no "ABBR" header without rows.
  EXPECT_EQ(file.Find("ABBR"), nullptr);
}

TEST_F(AGSExportTest, GroupsWithoutRowsAndBlockedGroupsAreLeftOut) {
  // An object without layers: no "GEOL" rows, and the group without rows goes with its header.
  TGClass_PublicationMethodExportAGS& method = Method({3});
  Automation(StandardParams());
  method.Run();
  std::vector<std::string> groups;
  // The range is a data member of a temporary, which keeps the whole temporary alive for the loop.
  // Behind a function returning a reference it could be gone before the first pass.
  for (const ags4::TGroup& group : ags4::Read(Written()).Groups) groups.push_back(group.Name);
  EXPECT_EQ(groups, (std::vector<std::string>{"TRAN", "PROJ"}));

  // A block list without "TRAN" (and "DETL"): neither is written.
  FLayouts->Layouts[1].Comments["AGSEXPORT"] = "GEOL";
  // The marker "**" in front of a group name is dropped when the list is built: the list below
  // holds plain PROJ.
  FLayouts->Layouts[0].Comments["AGSEXPORT"] = "**PROJ";
  TGClass_PublicationMethodExportAGS& blocked = Method({1, 2});
  blocked.PrepareBlockList();
  // The list is sorted and holds DETL and TRAN although no layout names them. An entry here means
  // that the group is written.
  EXPECT_EQ(blocked.BlockList().Text(), "ABBR\r\nDETL\r\nGEOL\r\nPROJ\r\nTRAN\r\n");
  // Each index is looked up just before its deletion because removing an entry shifts the ones
  // after it.
  blocked.BlockList().Delete(blocked.BlockList().IndexOf("TRAN"));
  blocked.BlockList().Delete(blocked.BlockList().IndexOf("DETL"));
  blocked.FUseBlockList = true;
  struct TCase {
    const char* Group;
    bool Enabled;
  };
  // Case and the leading "**" are ignored in the comparison. A group that is not on the list, such
  // as LOCA, is refused.
  for (const TCase c : {TCase{"GEOL", true}, TCase{"geol", true}, TCase{"TRAN", false}, TCase{"**PROJ", true},
                        TCase{"**TRAN", false}, TCase{"LOCA", false}})
    EXPECT_EQ(blocked.GroupEnabled(c.Group), c.Enabled) << c.Group;
  Automation(StandardParams());
  // The run uses the edited list as it stands; rebuilding it would bring TRAN and DETL back.
  blocked.Run();
  groups.clear();
  const ags4::TFile file = ags4::Read(Written());
  EXPECT_EQ(file.Errors, std::vector<std::string>{});
  for (const ags4::TGroup& group : file.Groups) groups.push_back(group.Name);
  EXPECT_EQ(groups, (std::vector<std::string>{"PROJ", "GEOL", "ABBR"}));
}

TEST_F(AGSExportTest, SingleFilesAndSingleObjectsWriteOneFilePerObject) {
  TGClass_PublicationMethodExportAGS& method = Method({1, 2});
  // The file name then serves as a prefix: "ags/Bohrung_" plus the object's visible name plus
  // ".AGS". That name comes from the query result (B1), not from the stored borehole name.
  method.FUseSingleFiles = true;
  Automation("FileName=ags/Bohrung_\r\nDescriptionType=BOHRGUGL:SEP3\r\n");
  method.Run();
  // Each file's layouts get that object alone.
  for (const char* name : {"B1", "B2"}) {
    const ags4::TFile file = ags4::Read(Written("ags/Bohrung_" + std::string(name) + ".AGS"));
    EXPECT_EQ(file.Errors, std::vector<std::string>{}) << name;
    ASSERT_NE(file.Find("PROJ"), nullptr) << name;
    EXPECT_EQ(file.Find("PROJ")->Rows, (std::vector<std::vector<std::string>>{{name}}));
  }
  // The descriptor after the ":" is the layer classes' during the export, and only then.
  EXPECT_EQ(FLayouts->Descriptors, (std::vector<std::string>{"SEP3"}));
  EXPECT_EQ(CurrentExportDescriptor(), "");

  // On an object node only its own object; its name through the file-name rule.
  TGClass_PublicationMethodExportAGS& single = Method({1, 2}, kTVOMDB_ObjectClassID);
  // The colon and the slash cannot stay in a file name; each becomes an underscore, giving "B2_
  // a_b".
  FOnNode.Query->ObjectAt(1)->SetVisName("B2: a/b");
  // Project and location number on the node pick object 2 out of the two objects in the query.
  FOnNode.Node.FPrjID = kProject;
  FOnNode.Node.FLocID = 2;
  EXPECT_EQ(single.ExportMode(), em_singleObject);
  Automation("FileName=ags/Objekt_\r\nDescriptionType=BOHRGUGL\r\n");
  single.Run();
  EXPECT_TRUE(FileExists(PathOf("Daten/ags/Objekt_B2_ a_b.AGS")));
  EXPECT_FALSE(FileExists(PathOf("Daten/ags/Objekt_B1.AGS")));
}

TEST_F(AGSExportTest, AnEmptyQueryGivesANoteAndTargetsAreConfined) {
  TGClass_PublicationMethodExportAGS& method = Method({});
  Automation(StandardParams());
  method.Run();
  // Unlike the success note, this note is logged in automation too.
  EXPECT_EQ(FLog, (std::vector<std::string>{GetResourceText(kMsgNote) + ": " +
                                            GetResourceText(kMsgQueryHasNoResults)}));
  EXPECT_TRUE(FLayouts->Opened.empty());
  TGClass_PublicationMethodExportAGS& outside = Method({1});
  // Resolves to a file next to the Daten folder, outside the program data, and is refused.
  Automation("FileName=../fremd.ags\r\nDescriptionType=BOHRGUGL\r\n");
  EXPECT_EQ(ExpectVarnikError([&] { outside.Run(); }).ID, kMsgFileOutsideProgramData);
  EXPECT_FALSE(FileExists(PathOf("fremd.ags")));
}

TEST_F(AGSExportTest, TheMethodsStateAndItsEnabledRule) {
  TGClass_PublicationMethodExportAGS& method = Method({1});
  EXPECT_EQ(method.MethodVUID(), 73);
  EXPECT_EQ(method.ExportMode(), em_Query);
  // No description type has been chosen yet, which alone keeps the method disabled further down.
  EXPECT_EQ(method.FDescriptionItemIndex, -1);
  EXPECT_TRUE(method.FUsedConfigFile.ends_with("AGSExport.AED")) << method.FUsedConfigFile;
  const TGClass_Record& record = *method.TRANRecord();
  EXPECT_EQ(record.GetValue("TRAN_ISNO"), "0");
  EXPECT_EQ(record.GetValue("TRAN_DLIM"), "|");
  EXPECT_EQ(record.GetValue("TRAN_RCON"), "+");
  EXPECT_EQ(method.TRANTable()->GetFieldDefs()->FieldCount(), 10);
  // Any content will do: the enabled rule asks whether the file exists and does not read it as a
  // configuration.
  WriteBytes("Daten/AGSExport.AED", "x");
  method.FUsedConfigFile = PathOf("Daten/AGSExport.AED");
  // Both conditions are needed: here the file exists but no description type is chosen, and in the
  // last check it is the other way round.
  EXPECT_FALSE(method.GetExecuteEnabled());
  method.FDescriptionItemIndex = 0;
  EXPECT_TRUE(method.GetExecuteEnabled());
  method.FUsedConfigFile = PathOf("Daten/Fehlt.AED");
  EXPECT_FALSE(method.GetExecuteEnabled());
}

}  // namespace
}  // namespace varnik
