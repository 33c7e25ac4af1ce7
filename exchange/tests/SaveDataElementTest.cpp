// The save-data and close elements and the database report: the save element's items, file
// name and neighbours, its writes inside a publication run on SQLite (workbooks, delimited text,
// appends, the refusals), the close element's deferred method, the report's calls through a test
// document, and the ".VPC" stream of the built-in elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/MethodList.h"
#include "core/model/ClassIds.h"
#include "core/model/ValidInfo.h"
#include "core/model/Varnik.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/exports/BuiltInElements.h"
#include "exchange/exports/BuiltInExportMethods.h"
#include "exchange/exports/OdtReportInterface.h"
#include "exchange/exports/SaveDataElement.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/Publications.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/PublicationFileHeader.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// 30.12.2026 14:30:05 as days since 30.12.1899.
constexpr double kSomeLocalTime = 46386.0 + (14 * 3600 + 30 * 60 + 5) / 86400.0;

class SaveDataElementTest : public TTempFolderTest {
 protected:
  SaveDataElementTest() : TTempFolderTest("savedata") {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    FMethod = TG_Varnik::CreateRoot<TGClass_PublicationMethodUserConfig>();
    FMethod->VOMClass = &FNode;
  }

  TGClass_PublicationElements& Elements() const { return *FMethod->PublicationConfig()->Elements(); }

  // Sets FUserFileName, the name used by the run, and not the stored export file name. The export
  // format is left to the user, whose initial choice is Excel, so tests that want CSV set it
  // themselves.
  TGClass_PublicationElementSaveData& AddSave(std::string_view AFile, bool AActive = true, bool AAppend = false) {
    auto* save = static_cast<TGClass_PublicationElementSaveData*>(
        Elements().AddClassToCollection(TGClass_PublicationElementSaveData::StaticVarnikClass()));
    save->FUserFileName = AFile;
    save->SetActive(AActive);
    save->SetExcelAppend(AAppend);
    return *save;
  }

  // With SelectData set, the rows are kept by the method for the next save element and not thrown
  // away after the statement.
  TGClass_PublicationElementSQLExecute& AddSelect(std::string_view ASQL) {
    auto* element = static_cast<TGClass_PublicationElementSQLExecute*>(
        Elements().AddClassToCollection(TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    element->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, ASQL);
    element->SetSelectData(true);
    return *element;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TStandInPublicationNode FNode;
  std::unique_ptr<TGClass_PublicationMethodUserConfig> FMethod;
};

TEST_F(SaveDataElementTest, BuiltInElementsNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_PublicationElementSaveData", "TGClass_PublicationElementExportGroundDesc",
       "TGClass_PublicationElementUnzipDataSequences", "TGClass_PublicationElementCloseDatabase"},
      {}, true);
}

TEST_F(SaveDataElementTest, DefaultsUserChoicesAndDisplayNames) {
  auto save = TG_Varnik::CreateRoot<TGClass_PublicationElementSaveData>();
  EXPECT_TRUE(save->Active());
  EXPECT_EQ(save->ExportFormat(), meff_UserDefined);
  EXPECT_EQ(save->ExportHeaderType(), meh_UserDefined);
  EXPECT_EQ(save->ExportFileNameEnhancement(), mefne_Without);
  EXPECT_EQ(save->ExportWorksheetIndex(), 0);
  EXPECT_FALSE(save->ExcelAppend());
  // Left to the user: the creation values of the user's choice.
  EXPECT_EQ(save->FinalFormat(), meff_Excel);
  EXPECT_EQ(save->FinalHeaderType(), meh_LongWithUnit);
  // The user's choices count only while the element leaves format and header as user-defined. Once
  // they are fixed below, meff_Access and meh_None win although the user's fields still hold CSV
  // and short names.
  save->FUserFormat = meff_CSV;
  save->FUserHeaderType = meh_Shortname;
  EXPECT_EQ(save->FinalFormat(), meff_CSV);
  EXPECT_EQ(save->FinalHeaderType(), meh_Shortname);
  save->SetExportFormat(meff_Access);
  save->SetExportHeaderType(meh_None);
  EXPECT_EQ(save->FinalFormat(), meff_Access);
  EXPECT_EQ(save->FinalHeaderType(), meh_None);

  // The name is split at the first bar only: "Daten.mdb|Tabelle|2" gives the database "Daten.mdb"
  // and the table "Tabelle|2". Without a bar the table name is empty.
  save->FUserFileName = "Daten.mdb|Tabelle|2";
  EXPECT_EQ(save->AccessDatabaseName(), "Daten.mdb");
  EXPECT_EQ(save->AccessTableName(), "Tabelle|2");
  save->FUserFileName = "Daten.mdb";
  EXPECT_EQ(save->AccessDatabaseName(), "Daten.mdb");
  EXPECT_EQ(save->AccessTableName(), "");

  EXPECT_EQ(save->GetUserClassName(), "Export");
  save->SetName("Ergebnis");
  EXPECT_EQ(save->GetUserClassName(), "Ergebnis");
  auto ground = TG_Varnik::CreateRoot<TGClass_PublicationElementExportGroundDesc>();
  EXPECT_EQ(ground->GetUserClassName(), "Export ground descriptions");
  auto unzip = TG_Varnik::CreateRoot<TGClass_PublicationElementUnzipDataSequences>();
  EXPECT_EQ(unzip->GetUserClassName(), "Unpack data sequences");
  unzip->SetName("Auspacken");
  EXPECT_EQ(unzip->GetUserClassName(), "Auspacken");
  auto close = TG_Varnik::CreateRoot<TGClass_PublicationElementCloseDatabase>();
  // Unlike the other elements here, the close element keeps its class name on display even when it
  // has been given a name.
  close->SetName("Schluss");
  EXPECT_EQ(close->GetUserClassName(), "Close database");
}

TEST_F(SaveDataElementTest, FileNameRuleAndUserInterfaceHooks) {
  const struct {
    const char* ExportFileName;
    TExportFileNameEnhancement Enhancement;
    TExportFileFormat Format;
    const char* Expected;
  } cases[] = {
      {"D:\\Out\\result.csv", mefne_Date, meff_Excel, "D:\\Out\\result_20261230.xlsx"},
      {"out/Daten.XLSX", mefne_DateTime, meff_CSV, "out/Daten_20261230143005.csv"},
      {"Bericht.txt", mefne_Without, meff_Access, "Bericht.mdb"},
      {"ohne", mefne_Date, meff_CSV, "ohne_20261230.csv"},
  };
  // The name is built in three steps: drop the old extension, add the time mark, add the extension
  // of the format. "out/Daten.XLSX" with date and time as CSV becomes "out/Daten", then
  // "out/Daten_20261230143005", then ".csv". A name without an extension simply gains one.
  for (const auto& c : cases) {
    auto save = TG_Varnik::CreateRoot<TGClass_PublicationElementSaveData>();
    save->ExportFileNameLocalizeStrings()->SetString(gstr_english, c.ExportFileName);
    save->SetExportFileNameEnhancement(c.Enhancement);
    save->SetExportFormat(c.Format);
    EXPECT_EQ(save->MakeUserFileName(kSomeLocalTime), c.Expected) << c.ExportFileName;
  }
  // The user's format gives the extension, in lower case; none when the user chose none.
  auto save = TG_Varnik::CreateRoot<TGClass_PublicationElementSaveData>();
  save->ExportFileNameLocalizeStrings()->SetString(gstr_english, "Liste.XLSX");
  save->FUserFormat = meff_UserDefined;
  EXPECT_EQ(save->MakeUserFileName(kSomeLocalTime), "Liste");
  save->FUserFormat = meff_CSV;
  EXPECT_EQ(save->MakeUserFileName(kSomeLocalTime), "Liste.csv");

  // The hooks: the name at the current time; emptied afterwards. Without a name the user chooses.
  save->SetExportFileNameEnhancement(mefne_Date);
  // This hook uses the current clock, so only the form can be compared: the length, the prefix
  // "Liste_" of six characters and the eight digits after it.
  save->BeforeCreateUserUI();
  ASSERT_EQ(save->FUserFileName.size(), std::string("Liste_20261230.csv").size()) << save->FUserFileName;
  EXPECT_EQ(save->FUserFileName.substr(0, 6), "Liste_");
  EXPECT_TRUE(std::all_of(save->FUserFileName.begin() + 6, save->FUserFileName.begin() + 14, ::isdigit));
  save->AfterDestroyUserUI();
  EXPECT_EQ(save->FUserFileName, "");
  // With no configured name the two hooks behave differently: the one after the dialog leaves the
  // user's choice alone, so that a run can use it, while the one before the dialog clears it for a
  // new choice.
  save->ExportFileNameLocalizeStrings()->SetString(gstr_english, "");
  save->FUserFileName = "chosen.csv";
  save->AfterDestroyUserUI();
  EXPECT_EQ(save->FUserFileName, "chosen.csv");
  save->BeforeCreateUserUI();
  EXPECT_EQ(save->FUserFileName, "");
}

TEST_F(SaveDataElementTest, NeighbouringSaveElements) {
  AddSelect("SELECT 1");                                                 // 0
  TGClass_PublicationElementSaveData& a = AddSave("a.xlsx");             // 1
  TGClass_PublicationElementSQLExecute& select = AddSelect("SELECT 2");  // 2
  TGClass_PublicationElementSaveData& b = AddSave("b.xlsx", false);      // 3 inactive
  TGClass_PublicationElementSaveData& c = AddSave("");                   // 4 no file
  TGClass_PublicationElementSaveData& d = AddSave("", true, true);       // 5 appends
  // Element a stands at position 1 with only a select before it. For b at position 3 the active a
  // comes earlier, so b is no first export, whatever its own state.
  EXPECT_TRUE(FMethod->IsFirstExport(a));
  EXPECT_FALSE(FMethod->IsFirstExport(select));
  EXPECT_FALSE(FMethod->IsFirstExport(b));
  EXPECT_EQ(FMethod->GetPreviousExportFileName(a), "");
  // Past the element without a file and the inactive one.
  EXPECT_EQ(FMethod->GetPreviousExportFileName(d), "a.xlsx");
  EXPECT_EQ(FMethod->GetPreviousExportFileName(c), "a.xlsx");
  // An appending element takes over the earlier file, so there is nothing to ask the user for. A
  // configured name of its own, as set below, brings the file name back into view.
  EXPECT_FALSE(d.ShowExportFileName());
  EXPECT_TRUE(c.ShowExportFileName());
  d.ExportFileNameLocalizeStrings()->SetString(gstr_english, "own.xlsx");
  EXPECT_TRUE(d.ShowExportFileName());

  // Only inactive save elements before: a first export; positions 0 and 1 always are.
  a.SetActive(false);
  EXPECT_TRUE(FMethod->IsFirstExport(b));
  EXPECT_TRUE(FMethod->IsFirstExport(c));
  EXPECT_EQ(FMethod->GetPreviousExportFileName(c), "");
  // An element that is not in the publication has nothing before it: it counts as a first export
  // and shows its file name even though it is set to append.
  auto alone = TG_Varnik::CreateRoot<TGClass_PublicationElementSaveData>();
  alone->SetExcelAppend(true);
  EXPECT_TRUE(alone->ShowExportFileName());
  EXPECT_TRUE(FMethod->IsFirstExport(*alone));
}

TEST_F(SaveDataElementTest, ChecksWhileRunAndWhileEdited) {
  TGClass_PublicationElementSaveData& running = AddSave("");
  TTG_ValidInfo info;
  EXPECT_FALSE(running.ClassIsValid(&running, info));
  EXPECT_EQ(info.ErrorMessage, "Choose an export file.");
  // Each of the three changes is enough by itself to make the missing file name acceptable:
  // appending, being inactive, or having a name.
  for (const auto& setUp :
       std::vector<std::function<void()>>{[&] { running.SetExcelAppend(true); }, [&] { running.SetActive(false); },
                                          [&] { running.FUserFileName = "x.csv"; }}) {
    // Returns to the failing state before each change. Without this, the change made in the
    // previous pass would still be in force and hide one that has no effect.
    running.SetExcelAppend(false);
    running.SetActive(true);
    running.FUserFileName.clear();
    setUp();
    TTG_ValidInfo valid;
    EXPECT_TRUE(running.ClassIsValid(&running, valid));
  }

  // Edited: a publication outside a running method.
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  auto* edited =
      static_cast<TGClass_PublicationElementSaveData*>(list->AddPublication()->Elements()->AddClassToCollection(
          TGClass_PublicationElementSaveData::StaticVarnikClass()));
  const struct {
    const char* FileName;
    bool Valid;
  } cases[] = {{"result.xlsx", false}, {"D:\\Out\\result.xlsx", true}, {"out/result.csv", true}, {"", true}};
  for (const auto& c : cases) {
    edited->ExportFileNameLocalizeStrings()->SetString(gstr_english, c.FileName);
    TTG_ValidInfo edit;
    EXPECT_EQ(edited->ClassIsValid(edited, edit), c.Valid) << c.FileName;
    if (!c.Valid) {
      EXPECT_EQ(edit.ErrorMessage, "Export file: Full file name including folder(s)!");
    }
  }
}

TEST_F(SaveDataElementTest, CloseElementListsTheClosingMethodOnce) {
  // The list of startup methods is shared by the whole process, so it is emptied before the test
  // and again at its end; otherwise entries from one test would be counted in another.
  ClearStartupMethods();
  Elements().AddClassToCollection(TGClass_PublicationElementCloseDatabase::StaticVarnikClass());
  EXPECT_TRUE(FMethod->CloseMethodAfterExecute());
  FMethod->Execute();
  // The second run is the point of the test: the closing method has to stay a single entry in the
  // list however often the publication is executed.
  FMethod->Execute();
  const std::vector<TV3_StartupMethod> methods = StartupMethods();
  ASSERT_EQ(methods.size(), 1u);
  EXPECT_EQ(methods[0].MethodIdent, 81);
  EXPECT_EQ(methods[0].MethodParam, 0);
  EXPECT_FALSE(FMethod->Cancel());
  ClearStartupMethods();
}

// ---- Writes inside a run ----

class SaveDataRunTest : public SaveDataElementTest {
 protected:
  // Adds a database with three rows and a program-data folder to the fixture. Relative export
  // names are resolved against that folder, so the files written by a run can be found again with
  // DataPath().
  SaveDataRunTest() {
    // The program-data folder is a subfolder of the temporary one. A name such as
    // "../elsewhere.xlsx" thus leaves program data but still ends up where the tests can look for
    // it.
    std::filesystem::create_directories(Folder() / "data");
    // The folder setting is global. The former value is kept so that the destructor can put it
    // back for the tests that follow.
    FFormerProgramData = ProgramDataFolder();
    SetProgramDataFolder(PathOf("data"));
    PutFileText(PathOf("Lauf.db"), "");
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Lauf");
    FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Lauf.db"), "", true);
    FDatabase->VDODatabase->VDO_ExecuteSQL("CREATE TABLE WERTE (NR INTEGER, NAME VARCHAR(40))");
    for (const auto& [nr, name] : std::vector<std::pair<int, std::string>>{{1, "eins"}, {2, "zwei"}, {3, "drei"}})
      FDatabase->VDODatabase->VDO_ExecuteSQL("INSERT INTO WERTE (NR, NAME) VALUES (:P1, :P2)",
                                             {{"P1", std::int64_t{nr}}, {"P2", name}});
    // The method and the node are both given the same database, as each has a pointer of its own
    // to it.
    FMethod->Database = FDatabase.get();
    FNode.FDatabase = FDatabase.get();
  }
  ~SaveDataRunTest() override { SetProgramDataFolder(FFormerProgramData); }

  std::string DataPath(std::string_view AName) const { return PathOf("data/" + std::string(AName)); }

  // The CSV file's lines.
  std::vector<std::string> Lines(std::string_view AName) const {
    TStringList lines;
    lines.SetText(FileText(DataPath(AName)));
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < lines.Count(); ++i) result.push_back(lines[i]);
    return result;
  }

  // The second column (the name) of every row below the header of the workbook's sheet.
  static std::vector<std::string> SheetNames(const std::string& AFile, std::string_view ASheet) {
    // Reads the workbook back with the adapter, with the first row taken as the header. Record 0
    // is therefore the first data row, and value 1 is the NAME column.
    TExcelAdapter adapter;
    adapter.LoadFromFile(AFile);
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    adapter.SheetToTable(ASheet, true, *table);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) names.push_back(table->GetRecord(i)->GetValue(1));
    return names;
  }

  std::string FFormerProgramData;
  std::unique_ptr<TGClass_Database> FDatabase;
};

TEST_F(SaveDataRunTest, EachSaveElementWritesWhatWasSelectedSinceTheLastSave) {
  // The order of elements is what is being tested: select, save, save, select, save. Each save
  // takes the gathered rows and leaves none, so the second save has nothing to write and the third
  // sees row 3 only.
  AddSelect("SELECT NR, NAME FROM WERTE WHERE NR <= 2 ORDER BY NR");
  AddSave("out/erste.csv").SetExportFormat(meff_CSV);
  AddSave("out/leer.csv").SetExportFormat(meff_CSV);
  AddSelect("SELECT NR, NAME FROM WERTE WHERE NR = 3");
  TGClass_PublicationElementSaveData& third = AddSave("out/dritte.csv");
  third.SetExportFormat(meff_CSV);
  third.SetExportHeaderType(meh_None);
  FMethod->Execute();
  // The folder is made; the second element finds nothing selected and writes nothing.
  const std::vector<std::string> first = Lines("out/erste.csv");
  // One header line and two rows. The third file has its header switched off, which leaves exactly
  // the one row.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_NE(first[1].find("eins"), std::string::npos);
  EXPECT_NE(first[2].find("zwei"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(DataPath("out/leer.csv")));
  const std::vector<std::string> last = Lines("out/dritte.csv");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NE(last[0].find("drei"), std::string::npos);
  // The last save used up the rows, so the method holds no table once the run has ended.
  EXPECT_EQ(FMethod->SelectedData(), nullptr);
}

TEST_F(SaveDataRunTest, AppendWritesIntoTheEarlierWorkbookOrStartsOne) {
  AddSelect("SELECT NR, NAME FROM WERTE WHERE NR <= 2 ORDER BY NR");
  TGClass_PublicationElementSaveData& first = AddSave("mappe.xlsx");
  first.ExportWorksheetNameLocalizeStrings()->SetString(gstr_english, "Erste");
  AddSelect("SELECT NR, NAME FROM WERTE WHERE NR = 3");
  // No file name of its own: the appending element finds "mappe.xlsx" through the save element
  // before it and adds a second sheet to that workbook.
  TGClass_PublicationElementSaveData& append = AddSave("", true, true);
  append.SetExportWorksheetIndex(1);
  append.ExportWorksheetNameLocalizeStrings()->SetString(gstr_english, "Zweite");
  FMethod->Execute();
  TExcelAdapter adapter;
  adapter.LoadFromFile(DataPath("mappe.xlsx"));
  TStringList sheets;
  adapter.GetSheets(sheets);
  EXPECT_EQ(sheets.Text(), "Erste\r\nZweite\r\n");
  // Both sheets are read again to show that appending left the first one as it was and that the
  // second holds only the rows selected after the first save.
  EXPECT_EQ(SheetNames(DataPath("mappe.xlsx"), "Erste"), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_EQ(SheetNames(DataPath("mappe.xlsx"), "Zweite"), (std::vector<std::string>{"drei"}));

  // The earlier element had nothing selected, so its workbook is not there: the append starts it.
  Elements().Clear();
  // Stands before the select, so it has no rows and creates no file. Its name is still the one the
  // appending element takes over, which then has to make the folder and the workbook itself.
  AddSave("neu/mappe2.xlsx");
  AddSelect("SELECT NR, NAME FROM WERTE WHERE NR = 1");
  AddSave("", true, true);
  FMethod->Execute();
  EXPECT_EQ(SheetNames(DataPath("neu/mappe2.xlsx"), ""), (std::vector<std::string>{"eins"}));
}

TEST_F(SaveDataRunTest, RefusalsWriteNothing) {
  // The absolute path lies next to the "data" folder and not in it, so the write has to be refused
  // although the folder exists.
  const std::string outside = (Folder() / "elsewhere.csv").string();
  const struct {
    const char* Name;
    std::string File;
    TExportFileFormat Format;
    bool Append;
    std::uint16_t ID;
    std::string Line;
  } cases[] = {
      {"no file", "", meff_CSV, false, kMsgChooseExportFile, "Choose an export file."},
      {"no file to append to", "", meff_Excel, true, kMsgChooseExportFile, "Choose an export file."},
      {"outside", outside, meff_CSV, false, kMsgFileOutsideProgramData, "lies outside the program-data folder"},
      {"outside workbook", "../elsewhere.xlsx", meff_Excel, false, kMsgFileOutsideProgramData, "elsewhere.xlsx"},
      {"Access", "db/daten.mdb|WERTE", meff_Access, false, kMsgFunctionNotAvailable, "Microsoft Access: "},
  };
  for (const auto& c : cases) {
    Elements().Clear();
    // Rows are selected in every case, because a save element without data writes nothing anyway
    // and the refusal would not be shown.
    AddSelect("SELECT NR, NAME FROM WERTE");
    TGClass_PublicationElementSaveData& save = AddSave(c.File, true, c.Append);
    save.SetExportFormat(c.Format);
    const TRaisedVarnikError raised = ExpectVarnikError([&] { FMethod->Execute(); });
    EXPECT_EQ(raised.ID, c.ID) << c.Name;
    EXPECT_NE(raised.Lines.find(c.Line), std::string::npos) << c.Name << ": " << raised.Lines;
  }
  // The folder is still empty, so the Access case did not even leave its "db" subfolder behind.
  EXPECT_EQ(FolderContent(PathOf("data")), (std::set<std::string>{}));
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "elsewhere.xlsx"));
}

TEST_F(SaveDataRunTest, NothingHappensOutsideARunOrWithoutSelectedData) {
  // Without a running method Execute() reports success and writes nothing, the same rule the SQL
  // element follows.
  auto alone = TG_Varnik::CreateRoot<TGClass_PublicationElementSaveData>();
  alone->FUserFileName = "alleine.csv";
  EXPECT_TRUE(alone->Execute(FDatabase.get(), &FNode));
  AddSave("ohne.csv").SetExportFormat(meff_CSV);
  FMethod->Execute();
  // A user-defined format writes nothing, but the selected data is used up.
  AddSelect("SELECT NR FROM WERTE");
  TGClass_PublicationElementSaveData& userDefined = AddSave("frei.csv");
  userDefined.SetExportFormat(meff_UserDefined);
  userDefined.FUserFormat = meff_UserDefined;
  // "ohne.csv" is still first in the list and runs again before the select, so it has no rows this
  // time either.
  FMethod->Execute();
  EXPECT_EQ(FolderContent(PathOf("data")), (std::set<std::string>{}));
}

TEST_F(SaveDataRunTest, TheHostNamesTheFileBeforeTheRun) {
  AddSelect("SELECT NR, NAME FROM WERTE ORDER BY NR");
  TGClass_PublicationElementSaveData& save = AddSave("");
  // The stored name ends in .xlsx while the format is CSV, and the format decides: the run gets
  // "Export\Werte.csv". The backslash is understood as a folder separator, since the file is later
  // read as "Export/Werte.csv".
  save.ExportFileNameLocalizeStrings()->SetString(gstr_english, "Export\\Werte.xlsx");
  save.SetExportFormat(meff_CSV);
  FMethod->BeforeCreateUserUI();
  EXPECT_EQ(save.FUserFileName, "Export\\Werte.csv");
  FMethod->Execute();
  // The name made for the run is cleared only after Execute(), which needs it. Calling this hook
  // earlier would leave the save element without a file.
  FMethod->AfterDestroyUserUI();
  EXPECT_EQ(save.FUserFileName, "");
  // One header line and the three rows of WERTE.
  EXPECT_EQ(Lines("Export/Werte.csv").size(), 4u);
}

// ---- The database report ----

std::vector<std::string>* GReportCalls = nullptr;

// Test document that does nothing but note its calls. The notes go to a list outside the object
// because its last call, CloseDocument(), comes when the owning method is destroyed, and the test
// has to read the list after that.
class TRecordingReport : public IVarnikOdtReport {
 public:
  explicit TRecordingReport(bool AFilled, bool AFailLayouts) : FFilled(AFilled), FFailLayouts(AFailLayouts) {}
  bool PropertiesValuesFilled() const override {
    GReportCalls->push_back("PropertiesValuesFilled");
    return FFilled;
  }
  void PrepareDocument() override { GReportCalls->push_back("PrepareDocument"); }
  void ProducePropertiesValues() override { GReportCalls->push_back("ProducePropertiesValues"); }
  void ProduceLayouts(std::string_view ADatabaseName, std::string_view AUserName, std::string_view APassword,
                      bool ADoReplace) override {
    // The note contains the password, so a test can tell that it was really handed over. This list
    // is separate from the log lines that are searched for it.
    GReportCalls->push_back("ProduceLayouts " + std::string(ADatabaseName) + " " + std::string(AUserName) + " " +
                            std::string(APassword) + (ADoReplace ? " replace" : " keep"));
    // Raises after the note is made, so the failure happens at a moment when the credentials have
    // already been passed on.
    if (FFailLayouts) throw EVarnikError::CreateResFmt(kMsgCannotOpenFile, {std::string("Vorlage.odt")});
  }
  void ProduceMakros(bool ADoReplace) override {
    GReportCalls->push_back(std::string("ProduceMakros") + (ADoReplace ? " replace" : " keep"));
  }
  void CloseDocument() override { GReportCalls->push_back("CloseDocument"); }

 private:
  bool FFilled;
  bool FFailLayouts;
};

// Fixture for the report: a database with a stored user and password, a log that is collected line
// by line, and a replaceable factory for the document. The document gets its credentials from the
// database settings filled in here.
class DatabaseReportTest : public SaveDataRunTest {
 protected:
  DatabaseReportTest() {
    GReportCalls = &FCalls;
    SetLogSink([this](const std::string& AMessage) { FLog.push_back(AMessage); });
    FDatabase->SetDatabaseName("Lauf");
    TGClass_DatabaseSettings& settings = FDatabase->VDODatabase->DatabaseSettings();
    settings.SetUseStoredPassword(true);
    settings.SetUserName("ADMIN");
    settings.SetPassword(kPassword);
  }
  // Everything global that points into this object is undone before its members go: the factory,
  // the sink that captures this, and the pointer to FCalls. The reports are local to the tests and
  // already gone by then, so their closing call has been noted.
  ~DatabaseReportTest() override {
    OdtReportFactory().Reset();
    SetLogSink({});
    GReportCalls = nullptr;
  }

  std::unique_ptr<TGClass_PublicationMethodCreateDatabaseReport> NewReport(bool AFilled, bool AFailLayouts = false) {
    // The two flags are captured by value, because the factory keeps the function and calls it
    // after NewReport() has returned.
    OdtReportFactory().Replace(
        [AFilled, AFailLayouts] { return std::make_unique<TRecordingReport>(AFilled, AFailLayouts); });
    auto report = TG_Varnik::CreateRoot<TGClass_PublicationMethodCreateDatabaseReport>();
    report->Database = FDatabase.get();
    report->VOMClass = &FNode;
    return report;
  }

  static constexpr const char* kPassword = "Geheim-7731";
  std::vector<std::string> FCalls;
  std::vector<std::string> FLog;
};

TEST_F(DatabaseReportTest, WithoutTheDocumentSubsystemTheReportIsNotAvailable) {
  // Made directly and not with NewReport(), so no document factory is in place.
  auto report = TG_Varnik::CreateRoot<TGClass_PublicationMethodCreateDatabaseReport>();
  EXPECT_EQ(report->MethodVUID(), 54);
  // Both file names are required: with neither or only the source set, the method stays disabled.
  // Being enabled does not mean the document can be made, as Run() still raises an error below.
  EXPECT_FALSE(report->GetExecuteEnabled());
  report->FFileName = "Vorlage.odt";
  EXPECT_FALSE(report->GetExecuteEnabled());
  report->FFileNameTarget = "Bericht.odt";
  EXPECT_TRUE(report->GetExecuteEnabled());
  EXPECT_EQ(ExpectVarnikError([&] { report->Run(); }).ID, kMsgFunctionNotAvailable);
  report.reset();
  EXPECT_TRUE(FCalls.empty());
}

TEST_F(DatabaseReportTest, TheDocumentsCallsInOrderAndClosedWithTheMethod) {
  auto report = NewReport(true);
  report->FDoReplace = true;
  report->Run();
  // The comparison is exact, so it checks the order and also that CloseDocument is not yet in the
  // list when Run() returns.
  EXPECT_EQ(FCalls, (std::vector<std::string>{"PropertiesValuesFilled", "PrepareDocument", "ProducePropertiesValues",
                                              std::string("ProduceLayouts Lauf ADMIN ") + kPassword + " replace",
                                              "ProduceMakros replace"}));
  // The document is closed when the method is destroyed and not at the end of the run.
  report.reset();
  EXPECT_EQ(FCalls.back(), "CloseDocument");

  // Property values not filled: nothing more.
  FCalls.clear();
  report = NewReport(false);
  report->Run();
  // The method is destroyed before the comparison because CloseDocument is noted only then. It is
  // expected even though the document was never prepared.
  report.reset();
  EXPECT_EQ(FCalls, (std::vector<std::string>{"PropertiesValuesFilled", "CloseDocument"}));
}

TEST_F(DatabaseReportTest, ThePasswordReachesNoErrorTextOrLogLine) {
  auto report = NewReport(true, true);
  const TRaisedVarnikError raised = ExpectVarnikError([&] { report->Run(); });
  EXPECT_EQ(raised.ID, kMsgCannotOpenFile);
  // The password had already been passed to the document when the error was raised, so it could
  // have got into the text along the way.
  EXPECT_EQ(raised.Lines.find(kPassword), std::string::npos) << raised.Lines;
  // The host writes a failed run to the log, as the service's top-level handlers do.
  try {
    report->Run();
  } catch (const std::exception& error) {
    TStringList lines;
    ErrorListToStrings(error, lines);
    for (std::int32_t i = 0; i < lines.Count(); ++i) LogWarning(lines[i]);
  }
  // A successful run is added so that its log lines are searched too. NewReport() swaps the
  // factory, which leaves the failing report with the document it already has.
  auto succeeding = NewReport(true);
  succeeding->Run();
  // Both methods are destroyed before the search, so that anything logged while closing is
  // included.
  report.reset();
  succeeding.reset();
  // Without this the loop below would pass on an empty log and prove nothing.
  ASSERT_FALSE(FLog.empty());
  for (const std::string& line : FLog) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

// ---- The stored form ----

TEST_F(SaveDataElementTest, PublicationFileKeepsTheBuiltInElements) {
  // Gives the elements values that differ from their defaults, saves them to a file, loads them
  // into a new publication and compares. A setting still at its default would look right even if
  // it had been lost on the way.
  auto list = TG_Varnik::CreateRoot<TGClass_Publications>();
  TGClass_Publication* publication = list->AddPublication();
  publication->VOMNameLocalizeStrings()->SetString(gstr_english, "Bohrungen");
  TGClass_PublicationElements& elements = *publication->Elements();
  auto* save = static_cast<TGClass_PublicationElementSaveData*>(
      elements.AddClassToCollection(TGClass_PublicationElementSaveData::StaticVarnikClass()));
  save->SetName("Speichern");
  save->SetExportFormat(meff_CSV);
  save->SetExportHeaderType(meh_ShortWithUnit);
  save->ExportFileNameLocalizeStrings()->SetString(gstr_german, "D:\\Aus\\werte.csv");
  save->SetExportFileNameEnhancement(mefne_DateTime);
  save->ExportWorksheetNameLocalizeStrings()->SetString(gstr_english, "Values");
  save->SetExportWorksheetIndex(3);
  save->SetExcelAppend(true);
  // This is a value for a run and not a setting. The loaded element has it empty, so it is not
  // part of the stored form.
  save->FUserFileName = "run time only";
  auto* ground = static_cast<TGClass_PublicationElementExportGroundDesc*>(
      elements.AddClassToCollection(TGClass_PublicationElementExportGroundDesc::StaticVarnikClass()));
  ground->SetDescriptionTypeMacro("SEP3");
  ground->SetActive(false);
  elements.AddClassToCollection(TGClass_PublicationElementUnzipDataSequences::StaticVarnikClass());
  elements.AddClassToCollection(TGClass_PublicationElementCloseDatabase::StaticVarnikClass());

  const std::string file = PathOf("built-in.VPC");
  publication->SaveVarnikClassToFile(file);
  const std::vector<std::uint8_t> stored = FileBytes(file);
  EXPECT_TRUE(StartsWithPublicationHeader(stored));

  auto loaded = TG_Varnik::CreateRoot<TGClass_Publication>();
  loaded->LoadVarnikClassFromFile(file, true);
  ASSERT_EQ(loaded->Elements()->Count(), 4);
  // The elements are fetched by position, so the casts check the order in the file together with
  // the class of each one.
  const auto* back =
      dynamic_cast<const TGClass_PublicationElementSaveData*>(loaded->Elements()->CollectionItemClass(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name(), "Speichern");
  EXPECT_EQ(back->ExportFormat(), meff_CSV);
  EXPECT_EQ(back->ExportHeaderType(), meh_ShortWithUnit);
  EXPECT_EQ(back->ExportFileNameLocalizeStrings()->GetString(gstr_german), "D:\\Aus\\werte.csv");
  EXPECT_EQ(back->ExportFileNameEnhancement(), mefne_DateTime);
  // Read through the accessor for the current language, which the message guard has set to
  // English, the language the name was stored in.
  EXPECT_EQ(back->ExportWorksheetName(), "Values");
  EXPECT_EQ(back->ExportWorksheetIndex(), 3);
  EXPECT_TRUE(back->ExcelAppend());
  EXPECT_EQ(back->FUserFileName, "");
  const auto* groundBack =
      dynamic_cast<const TGClass_PublicationElementExportGroundDesc*>(loaded->Elements()->CollectionItemClass(1));
  ASSERT_NE(groundBack, nullptr);
  EXPECT_EQ(groundBack->DescriptionTypeMacro(), "SEP3");
  EXPECT_FALSE(groundBack->Active());
  EXPECT_NE(
      dynamic_cast<const TGClass_PublicationElementUnzipDataSequences*>(loaded->Elements()->CollectionItemClass(2)),
      nullptr);
  EXPECT_NE(dynamic_cast<const TGClass_PublicationElementCloseDatabase*>(loaded->Elements()->CollectionItemClass(3)),
            nullptr);
  // Follows from the close element having been loaded, as nothing in this test sets it directly.
  EXPECT_TRUE(loaded->CloseDatabaseAfterExecute());
  const std::string again = PathOf("again.VPC");
  loaded->SaveVarnikClassToFile(again);
  // Saving the loaded publication has to give the same bytes. This also covers the items without
  // an expectation of their own, since anything lost or changed on loading would alter the second
  // file.
  EXPECT_EQ(FileBytes(again), stored);
}

}  // namespace
}  // namespace varnik
