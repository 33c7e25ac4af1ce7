// The value-extension catalogue: its methods, the file "MESVALEXT.SYS", the conversion of a
// former "METHODEN.SYS", core-start step 12, and the code-scan configuration held by data types
// and table structures.
#include "catalogues/measurements/MesValueExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/CoreStart.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Stands in for the legacy class of the former methods file: its embedded header, a count, then
// per entry the number and five 8-bit texts.
constexpr std::int16_t kTestLegacyMethodsClassID = 31901;
// No class is registered under this number in this document, so a former file that starts with it
// can't be read. The value differs from kTestLegacyMethodsClassID by one, which keeps the two
// apart in the error text that one test checks.
constexpr std::int16_t kUnregisteredLegacyClassID = 31902;

// Joins two roles: as a TSObject the stream machinery can create it from its class number, and
// through ILegacyMethods a caller can fetch the entries without knowing this type.
class TTestLegacyMethods : public TSObject, public ILegacyMethods {
 public:
  // Reads in exactly the order in which FormerMethodsFile writes. The class number in front is not
  // read here, so Load starts at the embedded header. A change to either side needs the same
  // change in the other.
  void Load(TSReader& reader) override {
    ReadEmbeddedHeader(reader);
    // A signed 16-bit count: with 0 the loop does not run and the entry list stays empty.
    const std::int16_t count = reader.ReadInt16();
    for (std::int16_t i = 0; i < count; ++i) {
      TLegacyMethodEntry entry;
      entry.Number = reader.ReadInt32();
      // The order of these pointers is the order of the texts in the file: name, comment, DIN, EU,
      // ISO. Swapping two would still read without an error but put the texts into the wrong
      // fields.
      for (std::string* text : {&entry.Name, &entry.Comment, &entry.DIN, &entry.EU, &entry.ISO})
        *text = reader.ConvertAnsiString(reader.ReadAnsiString());
      FEntries.push_back(entry);
    }
  }
  std::vector<TLegacyMethodEntry> LegacyMethodEntries() const override { return FEntries; }

 private:
  std::vector<TLegacyMethodEntry> FEntries;
};

// The fixture constructor calls this for each test, but the static local runs the lambda once per
// process, so the class number is registered a single time.
void RegisterTestLegacyClassOnce() {
  [[maybe_unused]] static const bool registered = [] {
    // The factory returns an empty object; its entries arrive later through Load.
    RegisterStreamClass({"TTestLegacyMethods", [] { return std::unique_ptr<TSObject>(new TTestLegacyMethods); }},
                        kTestLegacyMethodsClassID);
    return true;
  }();
}

// A former methods file: the object of the given class from the first byte, with its embedded
// header "Varnik20-Methoden" 1.0.
std::string FormerMethodsFile(std::int16_t classID, const std::vector<TLegacyMethodEntry>& entries) {
  // Builds the file in memory, so that tests can write it to disk and later compare the file with
  // the same bytes.
  TVarnikStream stream;
  TSWriter writer(stream);
  // The class number has to come first, because the reader picks the class to create from it
  // before anything else can be interpreted.
  writer.WriteWord16(static_cast<std::uint16_t>(classID));
  writer.WriteSTM_ID("Varnik20-Methoden");
  // The two bytes after the header text are the version, 1 and then 0.
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteInt16(static_cast<std::int16_t>(entries.size()));
  for (const TLegacyMethodEntry& entry : entries) {
    writer.WriteInt32(entry.Number);
    for (const std::string* text : {&entry.Name, &entry.Comment, &entry.DIN, &entry.EU, &entry.ISO}) {
      // Each text is a 16-bit length followed by that many bytes, with no terminator. An empty
      // text is therefore just a zero length, as for the unused norms in the tests below.
      writer.WriteWord16(static_cast<std::uint16_t>(text->size()));  // ASCII only: bytes are characters
      writer.WriteBuffer(text->data(), text->size());
    }
  }
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Shared ground for the catalogue tests: a temporary folder with a system library in it, the
// registered classes, and English messages.
class MesValueExtensionsTest : public TTempFolderTest {
 protected:
  // The classes must be registered before a test creates or loads a catalogue, and the SYSLIB
  // folder must exist before a test writes into it. Both happen here, so test bodies can start
  // with their data.
  MesValueExtensionsTest() : TTempFolderTest("mesvalext") {
    RegisterCoreClassesOnce(&ProvideCatalogueClasses);
    RegisterTestLegacyClassOnce();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
  }
  // Ends with a slash because callers append file names directly, as InSyslib does.
  std::string Syslib() const { return PathOf("data/SYSLIB") + "/"; }
  bool InSyslib(const char* name) const { return std::filesystem::exists(Syslib() + name); }
  // A catalogue with the methods given, saved as the system library's catalogue file.
  void WriteCatalogue(const std::vector<std::pair<std::int32_t, const char*>>& methods) {
    // Goes through the catalogue's own save, so the file has the real format. Methods are added in
    // the order given, which lets a test pass them unsorted.
    auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
    for (const auto& [ident, name] : methods) catalogue->Methods()->AddMethod(ident, name);
    // One matrix entry goes along so that a round trip can show that the matrix collection is
    // stored as well as the methods.
    catalogue->Matrixes()->AddEntry("water");
    catalogue->SaveStandard(Syslib());
  }

  // Several tests compare complete English texts, so the message source and language are held
  // fixed for as long as the fixture lives.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// AddMethod accepts a number already in use; the conflict shows up only when ClassIsValid is
// asked. Both owners of the number are invalid, and each message names the other one.
TEST_F(MesValueExtensionsTest, MethodValidationNamesTheOtherMethod) {
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  TGClass_MesValueMethods* methods = catalogue->Methods();
  TGClass_MesValueMethod* chloride = methods->AddMethod(4, "Chloride");
  TGClass_MesValueMethod* nitrate = methods->AddMethod(4, "Nitrate");
  TGClass_MesValueMethod* unnamed = methods->AddMethod(9, "");
  TGClass_MesValueMethod* sulfate = methods->AddMethod(5, "Sulfate");
  struct Case {
    TGClass_MesValueMethod* Method;
    bool Valid;
    std::string Message;
  };
  for (const Case& c : std::vector<Case>{{chloride, false, "The method number 4 is already used from the method Nitrate"},
                                         {nitrate, false, "The method number 4 is already used from the method Chloride"},
                                         {unnamed, false, "The method name can not be empty"},
                                         {sulfate, true, ""}}) {
    // A fresh info for each case, so that a message from an earlier case can't be taken for the
    // one expected now.
    TTG_ValidInfo info;
    EXPECT_EQ(c.Method->ClassIsValid(c.Method, info), c.Valid) << c.Method->Name();
    EXPECT_EQ(info.ErrorMessage, c.Message) << c.Method->Name();
  }
  // Number 4 and the name Chloride are now both shared.
  nitrate->SetName("Chloride");  // the same method twice: invalid without a message
  TTG_ValidInfo info;
  EXPECT_FALSE(chloride->ClassIsValid(chloride, info));
  EXPECT_EQ(info.ErrorMessage, "");
}

TEST_F(MesValueExtensionsTest, MethodNamesListsAndNewNumbers) {
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  TGClass_MesValueMethods* methods = catalogue->Methods();
  auto* first = static_cast<TGClass_MesValueMethod*>(methods->AddClassToCollection(TGClass_MesValueMethod::StaticVarnikClass()));
  EXPECT_EQ(first->Ident(), 1);  // none yet: 1
  first->SetName("Chloride");
  first->SetDIN("38405");
  methods->AddMethod(7, "DIN 38404 pH")->SetDIN("38404");
  auto* next = static_cast<TGClass_MesValueMethod*>(methods->AddClassToCollection(TGClass_MesValueMethod::StaticVarnikClass()));
  // Numbers in use are 1 and 7, so the next is 7 + 1 = 8. Counting the methods would give 3 and
  // filling the first gap would give 2.
  EXPECT_EQ(next->Ident(), 8);  // the largest + 1
  next->SetName("Sulfate");

  // The DIN is appended in brackets when there is one. The second method has DIN 38404 but its
  // name already contains it, so nothing is added; the third has no DIN at all.
  EXPECT_EQ(first->GetNameWithDIN(), "Chloride[38405]");
  EXPECT_EQ(methods->Method(1)->GetNameWithDIN(), "DIN 38404 pH");
  EXPECT_EQ(next->GetNameWithDIN(), "Sulfate");

  TStringList names;
  std::vector<TGClass_MesValueMethod*> entries;
  // With true the list begins with an empty text, which shifts the methods by one: Chloride is at
  // position 1, not 0. The entries vector is filled alongside and is what GetListIndex searches.
  methods->GetNameList(names, entries, true);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            (std::vector<std::string>{"", "Chloride[38405]", "DIN 38404 pH", "Sulfate"}));
  // The first number of each pair is a method number, the second the expected list position.
  // Number 7 is the second method and so gives 2, while 0, -3 and the unknown 99 fall back to
  // position 0, the empty text.
  for (const auto& [id, position] : std::vector<std::pair<int, int>>{{0, 0}, {-3, 0}, {1, 1}, {7, 2}, {8, 3}, {99, 0}})
    EXPECT_EQ(TGClass_MesValueMethods::GetListIndex(entries, id), position) << id;
  EXPECT_EQ(methods->GetMethodName(7), "DIN 38404 pH");
  EXPECT_EQ(methods->GetMethodName(6), "");
}

// A methods sheet as a user might edit it: rows of up to six cells, nullptr for an empty cell.
void WriteMethodsSheet(const std::string& fileName, const std::vector<std::vector<const char*>>& rows) {
  TExcelAdapter adapter;
  TWorksheet& sheet = adapter.ActiveWorksheet();
  // Row 0 is taken as the heading, so the methods start in row 1; hence the row + 1 below.
  sheet.SetText(0, 0, "header");
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t column = 0; column < rows[row].size(); ++column)
      if (rows[row][column] != nullptr)
        sheet.SetText(static_cast<std::int32_t>(row + 1), static_cast<std::int32_t>(column), rows[row][column]);
  adapter.SaveToFile(fileName);
}

// Puts the fields in the sheet's column order, so a method can be compared as one list with a row
// or with another method.
std::vector<std::string> MethodRow(const TGClass_MesValueMethod& method) {
  return {method.Name(), std::to_string(method.Ident()), method.DIN(), method.EU(), method.ISO(), method.Comment()};
}

// Exports two methods, checks the sheet cell by cell, then imports it into a second catalogue. The
// cell check matters because an export and import that shared the same mistake would still agree
// with each other.
TEST_F(MesValueExtensionsTest, MethodsRoundTripThroughASheet) {
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  TGClass_MesValueMethods* methods = catalogue->Methods();
  TGClass_MesValueMethod* chloride = methods->AddMethod(4, "Chloride");
  chloride->SetDIN("38405");
  chloride->SetISO("10304");
  chloride->SetComment("ion chromatography");
  methods->AddMethod(12, "Sulfate")->SetEU("EN 1");
  const std::string file = PathOf("methods.xlsx");
  methods->ExportMethods(file);

  TExcelAdapter adapter;
  adapter.LoadFromFile(file);
  const TWorksheet& sheet = adapter.ActiveWorksheet();
  const auto text = [&](int row, int column) {
    const TSheetCell* cell = sheet.FindCell(row, column);
    return cell != nullptr ? CellDisplayText(adapter.Workbook(), *cell) : std::string("<none>");
  };
  const std::vector<std::vector<std::string>> expected = {
      {"Method name", "number", "DIN-Norm", "EURO-Norm", "ISO-Norm", "Remarks"},
      {"Chloride", "4", "38405", "<none>", "10304", "ion chromatography"},
      {"Sulfate", "12", "<none>", "EN 1", "<none>", "<none>"}};
  // Rows count from 0: the heading plus two methods makes 2 the last one.
  ASSERT_EQ(sheet.LastRow(), 2);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 6; ++column) EXPECT_EQ(text(row, column), expected[row][column]) << row << column;
  EXPECT_EQ(sheet.FindCell(1, 1)->Kind, TCellKind::Text);  // the number as decimal text

  auto other = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  // An import replaces the methods instead of adding to them: with this one present, the count
  // afterwards is 2 and not 3.
  other->Methods()->AddMethod(99, "to be replaced");
  ASSERT_TRUE(other->Methods()->ImportMethods(file));
  ASSERT_EQ(other->Methods()->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(MethodRow(*other->Methods()->Method(i)), MethodRow(*methods->Method(i)));
}

TEST_F(MesValueExtensionsTest, BadMethodRowsLeaveTheMethodsAsTheyWere) {
  struct Case {
    std::vector<std::vector<const char*>> Rows;
    std::uint16_t Message;
  };
  // The first two cases put a valid row before the bad one. As the old method must survive there
  // too, an import may not touch the collection until the whole sheet has been checked. Message
  // 8776 concerns the name, 8777 the number, which has to be a whole number.
  const std::vector<Case> cases = {
      {{{"Nitrate", "2"}, {"  ", "3"}}, 8776},          // a blank name, after trimming
      {{{"Nitrate", "2"}, {nullptr, "3", "DIN"}}, 8776},  // no name cell
      {{{"Nitrate", "two"}}, 8777},
      {{{"Nitrate"}}, 8777},                              // no number cell
      {{{"Nitrate", "2.5"}}, 8777},
  };
  for (const Case& c : cases) {
    const std::string file = PathOf("bad.xlsx");
    WriteMethodsSheet(file, c.Rows);
    auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
    catalogue->Methods()->AddMethod(5, "Kept");
    try {
      catalogue->Methods()->ImportMethods(file);
      // Records the failure without leaving the test, so the check of the kept method and the
      // remaining cases still run.
      ADD_FAILURE() << "no error for message " << c.Message;
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Message);
    }
    ASSERT_EQ(catalogue->Methods()->Count(), 1);
    EXPECT_EQ(catalogue->Methods()->Method(0)->Name(), "Kept");
  }
  // Trimmed cells, empty cells as empty texts; a missing file changes nothing.
  WriteMethodsSheet(PathOf("good.xlsx"), {{" Nitrate ", " 7 ", nullptr, " EN ", "", "x"}});
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  ASSERT_TRUE(catalogue->Methods()->ImportMethods(PathOf("good.xlsx")));
  EXPECT_EQ(MethodRow(*catalogue->Methods()->Method(0)),
            (std::vector<std::string>{"Nitrate", "7", "", "EN", "", "x"}));
  // A missing file is reported by a false result, unlike a bad row, which throws. The count of 1
  // is the method from the import before.
  EXPECT_FALSE(catalogue->Methods()->ImportMethods(PathOf("missing.xlsx")));
  EXPECT_EQ(catalogue->Methods()->Count(), 1);
}

TEST_F(MesValueExtensionsTest, MethodsExchangeGoesThroughTheFileRequests) {
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  TGClass_MesValueMethods* methods = catalogue->Methods();
  const std::string file = PathOf("chosen.xlsx");
  // Not connected, as on the server: nothing asked, written or read.
  const std::set<std::string> before = Names();
  methods->AfterExportVarnikClass();
  EXPECT_FALSE(methods->ImportCollectionClass());
  EXPECT_EQ(Names(), before);

  TVarnikUIBridge& bridge = VarnikUIBridge();
  std::vector<std::string> filters;
  // The handlers capture local variables by reference and both answer with the same path, so what
  // the export writes is what the imports read.
  bridge.UIOnGetSaveFileName = [&](std::string_view aFilter, std::string& fileName, std::string_view, bool) {
    filters.emplace_back(aFilter);
    fileName = file;
    return true;
  };
  bridge.UIOnGetOpenFileName = [&](std::string_view aFilters, std::string& fileName, std::string_view) {
    filters.emplace_back(aFilters);
    fileName = file;
    return true;
  };
  methods->AddMethod(3, "Nitrate");
  methods->AfterExportVarnikClass();
  auto other = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  const bool imported = other->Methods()->ImportCollectionClass();  // empty: nothing to confirm
  // Existing methods need a confirmation that no dialog gives here.
  const bool overwritten = methods->ImportCollectionClass();
  // Detached before the assertions, because a failing ASSERT returns at once and would leave the
  // bridge with handlers that refer to dead local variables.
  bridge.UIOnGetSaveFileName = nullptr;
  bridge.UIOnGetOpenFileName = nullptr;
  EXPECT_TRUE(imported);
  ASSERT_EQ(other->Methods()->Count(), 1);
  EXPECT_EQ(other->Methods()->Method(0)->Ident(), 3);
  EXPECT_FALSE(overwritten);
  // Three requests: one export and two imports. The refused import is among them, so the file is
  // asked for before the confirmation.
  EXPECT_EQ(filters, std::vector<std::string>(3, "MS Excel (2007) file|*.xls; *.xlsx"));
}

// The names are saved unsorted and come back in order without regard to case. By plain byte order
// "chloride" would come last, since lower-case letters follow the capitals.
TEST_F(MesValueExtensionsTest, CatalogueFileRoundTripSortsMethodsByName) {
  WriteCatalogue({{3, "Sulfate"}, {1, "chloride"}, {2, "Nitrate"}});
  auto loaded = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  loaded->Initialize(Syslib());
  TGClass_MesValueMethods* methods = loaded->Methods();
  ASSERT_EQ(methods->Count(), 3);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) order.push_back(methods->Method(i)->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"chloride", "Nitrate", "Sulfate"}));
  EXPECT_EQ(loaded->Matrixes()->Count(), 1);
  EXPECT_FALSE(InSyslib("METHODEN.SYS"));

  // A catalogue written by a newer version is refused.
  std::string bytes = ReadBytes("data/SYSLIB/MESVALEXT.SYS");
  // The version byte comes after four leading bytes and the 16 characters of the header text, so
  // it is at offset 4 + 16 = 20.
  const std::size_t versionAt = 4 + std::string_view("Varnik-MESVALEXT").size();
  bytes[versionAt] = 3;
  WriteBytes("data/SYSLIB/MESVALEXT.SYS", bytes);
  auto newer = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  try {
    newer->Initialize(Syslib());
    FAIL() << "a version-3 catalogue loaded";
  } catch (const EVarnikError& error) {
    // The error must name the file, so that a user can tell which one was refused.
    EXPECT_NE(std::string(error.what()).find("MESVALEXT.SYS"), std::string::npos) << error.what();
  }
}

// Covers the takeover in one Initialize call: the existing catalogue is loaded, unknown numbers
// are added from the former file, the result is saved, and the former file is removed.
TEST_F(MesValueExtensionsTest, FormerMethodsAreTakenOverAndTheirFileGoesAfterTheCatalogueIsWritten) {
  WriteCatalogue({{4, "Chloride"}});
  // Number 4 collides with the catalogue's Chloride under a different name, while 6 is new. Two
  // methods must therefore result, not three.
  WriteBytes("data/SYSLIB/METHODEN.SYS",
             FormerMethodsFile(kTestLegacyMethodsClassID, {{4, "Old chloride", "", "", "", ""},
                                                           {6, "Nitrate", "ion chromatography", "38405", "EN 10304", "ISO 10304"}}));
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  catalogue->Initialize(Syslib());
  EXPECT_FALSE(InSyslib("METHODEN.SYS"));
  // By now the former file is gone, so this second catalogue can have Nitrate only from the saved
  // catalogue. That shows the takeover reached the disk and not just memory.
  auto reloaded = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  reloaded->Initialize(Syslib());
  for (const TGClass_MesValueExtensions* c : {catalogue.get(), reloaded.get()}) {
    ASSERT_EQ(c->Methods()->Count(), 2);
    EXPECT_EQ(c->Methods()->GetMethodName(4), "Chloride");  // a known number keeps its method
    const TGClass_MesValueMethod* nitrate = c->Methods()->FindMethod(6);
    // Stops here if the method is missing, as the next lines dereference the pointer.
    ASSERT_NE(nitrate, nullptr);
    EXPECT_EQ(nitrate->Comment(), "ion chromatography");
    EXPECT_EQ(nitrate->DIN(), "38405");
    EXPECT_EQ(nitrate->EU(), "EN 10304");
    EXPECT_EQ(nitrate->ISO(), "ISO 10304");
  }
}

// The former file may go only once its methods are stored elsewhere. When the save fails it must
// stay, so that a later start can take the methods over again.
TEST_F(MesValueExtensionsTest, FailedCatalogueWriteKeepsTheFormerMethodsFile) {
  // A folder in the catalogue file's place makes the write fail.
  std::filesystem::create_directories(Syslib() + "MESVALEXT.SYS");
  const std::string former = FormerMethodsFile(kTestLegacyMethodsClassID, {{2, "Nitrate", "", "", "", ""}});
  WriteBytes("data/SYSLIB/METHODEN.SYS", former);
  std::vector<std::string> log;
  // The sink writes into a local vector and is therefore removed again right after Initialize,
  // before the checks.
  SetLogSink([&log](const std::string& line) { log.push_back(line); });
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  EXPECT_NO_THROW(catalogue->Initialize(Syslib()));
  SetLogSink(nullptr);
  // The methods are usable in this session although they could not be saved. The failure is only
  // logged, with a single line.
  EXPECT_EQ(catalogue->Methods()->GetMethodName(2), "Nitrate");
  EXPECT_EQ(ReadBytes("data/SYSLIB/METHODEN.SYS"), former);
  EXPECT_EQ(log.size(), 1u);
}

// In contrast to a failed write, a former file that can't be read makes Initialize throw.
TEST_F(MesValueExtensionsTest, UnreadableFormerMethodsFileFailsAndIsLeftAlone) {
  // The entry list is empty because reading already stops at the class number.
  const std::string former = FormerMethodsFile(kUnregisteredLegacyClassID, {});
  WriteBytes("data/SYSLIB/METHODEN.SYS", former);
  auto catalogue = TG_Varnik::CreateRoot<TGClass_MesValueExtensions>();
  try {
    catalogue->Initialize(Syslib());
    FAIL() << "an unknown legacy class was read";
  } catch (const EVarnikError& error) {
    const std::string text = error.what();
    // The error text carries both the cause and its context: the unknown class at the start and
    // the file being opened. Searching for the parts keeps the test independent of how they are
    // joined.
    for (const std::string& part : {std::string("Class 31902 not found."), GetResourceText(1630),
                                    std::string("Unable to open file"), std::string("METHODEN.SYS")})
      EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  EXPECT_EQ(ReadBytes("data/SYSLIB/METHODEN.SYS"), former);
  // No catalogue may be written either; one without the former methods would look like a finished
  // takeover.
  EXPECT_FALSE(InSyslib("MESVALEXT.SYS"));
}

// Runs the same catalogue files through the core start instead of calling Initialize directly.
class ValueExtensionStartTest : public MesValueExtensionsTest {
 protected:
  // The steps are cleared before the value-extension services are registered, so registrations
  // from elsewhere don't take part. The data folder is the parent of SYSLIB, where WriteCatalogue
  // puts its file.
  ValueExtensionStartTest() {
    ResetCoreSystemFileStepsForTests();
    RegisterValueExtensionServices();
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  // Runs after a failed assertion too, so the core is stopped and the global settings are put back
  // before the next test. The core stops first, while its folder is still set.
  ~ValueExtensionStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }
};

// A missing file and a damaged one end differently: without a file there is an empty catalogue,
// with a damaged one there is none. The start succeeds in both cases.
TEST_F(ValueExtensionStartTest, StartLoadsTheCatalogueOrGoesOnWithout) {
  struct Case {
    const char* Name;
    std::string CatalogueBytes;  // empty: no file
    bool CatalogueExpected;
  };
  WriteCatalogue({{12, "Chloride"}});
  // Kept in memory because each round deletes the file; the damaged case is the first half of
  // these bytes.
  const std::string good = ReadBytes("data/SYSLIB/MESVALEXT.SYS");
  for (const Case& c : std::vector<Case>{{"no file", "", true},
                                         {"catalogue file", good, true},
                                         {"damaged file", good.substr(0, good.size() / 2), false}}) {
    // Clears what the round before left behind. Removing a file that does not exist is not an
    // error here.
    std::filesystem::remove(Syslib() + "MESVALEXT.SYS");
    if (!c.CatalogueBytes.empty()) WriteBytes("data/SYSLIB/MESVALEXT.SYS", c.CatalogueBytes);
    ASSERT_NO_THROW(StartCore()) << c.Name;
    EXPECT_TRUE(CoreSystemFilesLoaded()) << c.Name;
    EXPECT_EQ(GlobalMesValueExtensions() != nullptr, c.CatalogueExpected) << c.Name;
    if (GlobalMesValueExtensions() != nullptr) {
      const bool loaded = !c.CatalogueBytes.empty();
      // The number arrives as text: "12" finds Chloride when the file was loaded and gives an
      // empty name in the empty catalogue.
      EXPECT_EQ(TGClass_MesValueExtensions::GetMethodNameByID("12"), loaded ? "Chloride" : "") << c.Name;
      // Zero, a negative number, a non-number and an empty text give an empty name instead of an
      // error. "-12" must not be matched to method 12.
      for (const char* id : {"0", "-12", "x", ""}) EXPECT_EQ(TGClass_MesValueExtensions::GetMethodNameByID(id), "");
    }
    // Stopping inside the loop lets the next case start from nothing, and it must also clear the
    // global pointer.
    StopCore();
    EXPECT_EQ(GlobalMesValueExtensions(), nullptr) << c.Name;
  }
}

TEST_F(MesValueExtensionsTest, CodeScanConfigIsTheRealClassInDataTypesAndStructures) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // The code field set further down is looked up among these fields, so the structure needs at
  // least one.
  structure->GetFieldDefs()->AddField("SAMPLECODE", "C", 20, 0);
  // The cast gives null if the structure holds another class than the real configuration, which is
  // what this test guards against.
  auto* config = dynamic_cast<TGClass_CodeScanConfig*>(structure->GetCodeScanConfig());
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(config->NewRecord());
  EXPECT_NE(config->Formulas(), nullptr);
  EXPECT_EQ(config->Formulas()->GetVarnikClassRegGUID(), 823);
  EXPECT_EQ(config->UserClassName(), "Code-scanner configuration");

  struct Case {
    bool NewRecord;
    const char* CodeField;
    bool Supported;
  };
  // Support needs both conditions: new records switched on, and a code field that exists in the
  // structure. The second case fails on the unknown field, the third on the switch.
  for (const Case& c : std::vector<Case>{{true, "SAMPLECODE", true}, {true, "OTHER", false}, {false, "SAMPLECODE", false}}) {
    // The pointer refers to the configuration inside the structure, so a change here takes effect
    // in HasCodeScanSupport without being handed back.
    config->SetNewRecord(c.NewRecord);
    config->SetNewRecordCodeField(c.CodeField);
    EXPECT_EQ(structure->HasCodeScanSupport(), c.Supported) << c.CodeField << c.NewRecord;
  }

  // The last case left the switch off but the code field at SAMPLECODE. Only the switch has to be
  // set again, and the field name is checked after the round trip.
  config->SetNewRecord(true);
  // The structure has no field DEPTH; the name is stored and read back as plain text all the same.
  config->SetNewRecordSelectField("DEPTH");
  config->SetNewRecordComplete(true);
  auto loaded = StreamRoundTrip(*structure);
  // Cast again on the loaded copy, since reading has to create the real class too and not just
  // fill in values.
  const auto* held = dynamic_cast<TGClass_CodeScanConfig*>(loaded->GetCodeScanConfig());
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->NewRecord());
  EXPECT_EQ(held->NewRecordCodeField(), "SAMPLECODE");
  EXPECT_EQ(held->NewRecordSelectField(), "DEPTH");
  EXPECT_TRUE(held->NewRecordComplete());

  // A data type holds its configuration through its own accessor, so the class is checked there
  // separately.
  auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  EXPECT_NE(dynamic_cast<TGClass_CodeScanConfig*>(dataType->CodeScanConfig()), nullptr);
}

}  // namespace
}  // namespace varnik
