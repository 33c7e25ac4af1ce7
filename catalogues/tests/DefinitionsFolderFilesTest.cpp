// The definitions folder with the real catalogues: the holder's load and save of its four files,
// a failed load or save that changes nothing, and the core start over "LTPDEF.SYS" and the
// system files that follow it.
#include "model/definitions/DefinitionsFolderFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/masks/InputMaskServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "core/app/CoreStart.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/DefinitionsCoreStart.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Writes marked holders to temporary folders and reads them back, so a load that replaced only
// some parts shows up as a mix of markers. One fixture works on a holder directly, while the other
// registers the services and lets StartCore read the same four file names from a system folder
// that it first fills with empty files. Failures are produced by deleting, replacing or cutting
// off files, then recognised by message number and English text. Both fixtures provide their
// classes through this function, which must happen before a root object is created.
void ProvideFolderTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

// FolderContent is compared with this set as a whole, so a leftover temporary file fails a test
// just as a missing file does. The snapshots of a folder are also taken by walking these names.
const std::set<std::string> kFolderFiles = {"DICREG.SYS", "INVDEF.SYS", "LTPDEF.SYS", "MSKREG.SYS"};

// A holder whose four parts each carry the marker: an object type, a dictionary, a data type.
std::unique_ptr<TGClass_ObjectTypeDefinitionsHolder> MarkedHolder(std::string_view marker) {
  auto holder = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsHolder>();
  auto* objectType = static_cast<TGClass_ObjectType*>(holder->ObjectTypeDefinitions()->GetObjectTypes()->AddClassToCollection(
      TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(marker);
  objectType->SystemDataTypes()->AddString("SYSDT");
  // The second entry differs only in case, so that a removal ignoring case has two candidates and
  // a test can see that just one of them goes.
  objectType->SystemDataTypes()->AddString("sysdt");
  // The holder hands out its catalogue parts as a base type and the casts are unchecked, so the
  // parts must already be of the real catalogue classes when this runs.
  static_cast<TGClass_DictionaryRegistration*>(holder->DictionaryRegistration())
      ->AddRegistrationItem(marker, marker, ";", 0, 0, "");
  static_cast<TGClass_MeasurementDescription*>(holder->MeasurementDescription())->GetDataTypes()->AddDataType(marker);
  return holder;
}

// Sums up a holder as text, for example "FIRST dic:FIRST dt:FIRST". If only the object types had
// been replaced it would read "SECOND dic:FIRST dt:FIRST". The input mask registration does not
// appear in the text, so a test that cares about it has to compare the part itself.
std::string Markers(const TGClass_ObjectTypeDefinitionsHolder& holder) {
  const auto* dictionaries = static_cast<const TGClass_DictionaryRegistration*>(holder.DictionaryRegistration());
  const auto* description = static_cast<const TGClass_MeasurementDescription*>(holder.MeasurementDescription());
  std::string text = holder.GetObjectTypeDescriptor();
  for (const char* marker : {"FIRST", "SECOND"}) {
    if (dictionaries->HasRegistrationItem(marker)) text += std::string(" dic:") + marker;
    if (description->GetDataTypes()->FindByDescriptor(marker) != nullptr) text += std::string(" dt:") + marker;
  }
  return text;
}

class DefinitionsFolderFilesTest : public TTempFolderTest {
 protected:
  DefinitionsFolderFilesTest() : TTempFolderTest("deffolder") {
    RegisterCoreClassesOnce(&ProvideFolderTestClasses);
    RegisterDefinitionsFolderServices();
  }
  // The catalogue registration is not held by the fixture object, so it is set back to null here
  // and does not carry over into later tests.
  ~DefinitionsFolderFilesTest() override { RegisterDefinitionsFolderCatalogues(nullptr); }

  // Saves a marked holder into a new subfolder and returns the path without a trailing delimiter,
  // which is why callers add "/" before a file name.
  std::string Written(std::string_view marker, std::string_view folder) {
    std::filesystem::create_directories(PathOf(folder));
    MarkedHolder(marker)->SaveStructures(PathOf(folder));
    return PathOf(folder);
  }
};

TEST_F(DefinitionsFolderFilesTest, SaveAndLoadNameTheSameFilesWithAndWithoutTrailingDelimiter) {
  for (const bool trailingOnSave : {false, true}) {
    SCOPED_TRACE(trailingOnSave ? "saved with delimiter" : "saved without");
    // The folder is emptied for each way of saving; otherwise the files of the first pass could
    // make the second one succeed.
    std::filesystem::remove_all(PathOf("set"));
    std::filesystem::create_directories(PathOf("set"));
    MarkedHolder("FIRST")->SaveStructures(PathOf("set") + (trailingOnSave ? "/" : ""));
    EXPECT_EQ(FolderContent(PathOf("set")), kFolderFiles);
    for (const char* suffix : {"", "/"}) {
      auto loaded = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsHolder>();
      loaded->LoadStructures(PathOf("set") + suffix);
      EXPECT_EQ(Markers(*loaded), "FIRST dic:FIRST dt:FIRST") << "loaded with '" << suffix << "'";
    }
  }
}

TEST_F(DefinitionsFolderFilesTest, FailedLoadLeavesEveryPartAsItWas) {
  const std::string first = Written("FIRST", "first");
  const std::string second = Written("SECOND", "second");
  // Kept to show at the end that the failed loads, the restores between the cases and the final
  // load left this file byte for byte the same.
  const std::string secondBytes = FileText(second + "/LTPDEF.SYS");
  struct TCase {
    const char* Name;
    const char* File;         // removed, or overwritten with Replacement
    const char* Replacement;  // null: removed
    std::uint16_t ID;
    std::vector<std::string> Texts;
  };
  // The case table keeps a bare pointer into this string, so it has to live as long as the table.
  const std::string dictionaryFile = FileText(second + "/DICREG.SYS");
  // Each of the four files is the cause of failure once. The first three cases delete a file and
  // expect 3692. In the last one all names are present, but LTPDEF.SYS holds dictionary
  // registration bytes, so it is refused with 1633 for its identifier.
  const std::vector<TCase> cases = {
      {"no mask registration", "MSKREG.SYS", nullptr, 3692, {"MSKREG.SYS", "does not exist"}},
      {"no measurement description", "INVDEF.SYS", nullptr, 3692, {"INVDEF.SYS"}},
      {"no dictionary registration", "DICREG.SYS", nullptr, 3692, {"DICREG.SYS"}},
      {"definitions that are a dictionary registration", "LTPDEF.SYS", dictionaryFile.c_str(), 1633,
       {"Varnik20-LTPDEF", "Upon checking the file", "LTPDEF.SYS"}},
  };
  // The expected fragments are English, so the message language is fixed while the cases run.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto holder = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsHolder>();
    holder->LoadStructures(first);
    const std::array<const TG_Varnik*, 4> parts = {holder->ObjectTypeDefinitions(), holder->MeasurementDescription(),
                                                   holder->InputMaskRegistration(), holder->DictionaryRegistration()};
    const std::string saved = FileText(second + "/" + c.File);
    if (c.Replacement == nullptr) std::filesystem::remove(second + "/" + c.File);
    else PutFileText(second + "/" + c.File, c.Replacement);

    const TRaisedVarnikError caught = ExpectVarnikError([&] { holder->LoadStructures(second); });
    EXPECT_EQ(caught.ID, c.ID);
    for (const std::string& text : c.Texts) EXPECT_NE(caught.Lines.find(text), std::string::npos) << caught.Lines;
    EXPECT_EQ(Markers(*holder), "FIRST dic:FIRST dt:FIRST");
    const std::array<const TG_Varnik*, 4> after = {holder->ObjectTypeDefinitions(), holder->MeasurementDescription(),
                                                   holder->InputMaskRegistration(), holder->DictionaryRegistration()};
    // Equal markers could also come from parts that were rebuilt with the same content. Comparing
    // the addresses shows that the holder still has the very same four objects, including the mask
    // registration that Markers leaves out.
    EXPECT_EQ(after, parts);
    // Makes the second folder whole again, so that the next case fails for its own file and the
    // load after the loop can succeed.
    PutFileText(second + "/" + c.File, saved);
  }
  // Whole again, the second folder replaces all four.
  auto holder = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsHolder>();
  holder->LoadStructures(first);
  holder->LoadStructures(second);
  EXPECT_EQ(Markers(*holder), "SECOND dic:SECOND dt:SECOND");
  // A load that added its parts beside the old ones would leave eight here.
  EXPECT_EQ(holder->Count(), 4);
  EXPECT_EQ(FileText(second + "/LTPDEF.SYS"), secondBytes);
}

TEST_F(DefinitionsFolderFilesTest, FailedSaveKeepsTheFolderFiles) {
  const std::string folder = Written("FIRST", "set");
  std::map<std::string, std::string> before;
  for (const std::string& name : kFolderFiles) before[name] = FileText(folder + "/" + name);

  auto holder = MarkedHolder("SECOND");
  TGClass_ObjectTypes* objectTypes = holder->ObjectTypeDefinitions()->GetObjectTypes();
  // The file has to outgrow the limit set below. The descriptors TYPE0 to TYPE199 alone come to
  // 1290 characters, far more than the 16 bytes of room.
  for (int i = 0; i < 200; ++i)
    static_cast<TGClass_ObjectType*>(objectTypes->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()))
        ->SetDescriptor("TYPE" + std::to_string(i));
  {
    // The limit lies just above the old size of LTPDEF.SYS, so the save breaks off while writing.
    // It holds only inside this block and is lifted before the folder is examined. Where it cannot
    // be installed the test is skipped, since the save would then simply succeed.
    const TScopedFileSizeLimit limit(before["LTPDEF.SYS"].size() + 16);
    if (!limit.Installed()) GTEST_SKIP() << "no file size limit here";
    EXPECT_ANY_THROW(holder->SaveStructures(folder));
  }
  // No partly written or temporary file may remain beside the four, and each of them must still
  // have its bytes from before the save.
  EXPECT_EQ(FolderContent(folder), kFolderFiles);
  for (const std::string& name : kFolderFiles) EXPECT_EQ(FileText(folder + "/" + name), before[name]) << name;
}

TEST_F(DefinitionsFolderFilesTest, DescriptorAndSystemDataTypesOfTheObjectTypes) {
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitionsHolder>()->GetObjectTypeDescriptor(), "");
  auto holder = MarkedHolder("FIRST");
  EXPECT_EQ(holder->GetObjectTypeDescriptor(), "FIRST");
  // This points at the object type's own list, so the checks below see each removal without
  // fetching it again.
  const TGClass_StringList* dataTypes = holder->ObjectTypeDefinitions()->FindObjectType("FIRST")->SystemDataTypes();
  // Only the first entry equal ignoring case goes.
  holder->RemoveSysDTFromObjectTypes("SysDT");
  ASSERT_EQ(dataTypes->Count(), 1);
  EXPECT_EQ(dataTypes->GetString(0), "sysdt");
  holder->RemoveSysDTFromObjectTypes("OTHER");
  EXPECT_EQ(dataTypes->Count(), 1);
}

// ---- Core start ----

class DefinitionsCoreStartTest : public TTempFolderTest {
 protected:
  // The steps are reset before the services register theirs, so steps left by an earlier test do
  // not run as well. The folder must exist before the four empty files are written into it. Each
  // test therefore begins with a complete system folder and takes away or replaces what it needs.
  DefinitionsCoreStartTest() : TTempFolderTest("defstart") {
    RegisterCoreClassesOnce(&ProvideFolderTestClasses);
    ResetCoreSystemFileStepsForTests();
    RegisterDefinitionsServices();
    RegisterDictionaryServices();
    RegisterInputMaskServices();
    RegisterMeasurementServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateEmptyObjectTypeDefinitionsFile(SystemFolder());
    CreateEmptyDictionaryRegistrationFile(SystemFolder());
    CreateEmptyInputMaskRegistrationFile(SystemFolder());
    CreateEmptyMeasurementDescriptionFile(SystemFolder());
  }
  // Some tests have already stopped the core, so StopCore has to accept a second call. The data
  // folder is a global setting and would otherwise still name this test's temporary folder.
  ~DefinitionsCoreStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
    ResetSubsystemInterfaces();
  }
  std::string SystemFolder() { return PathOf("data/SYSLIB") + "/"; }
};

TEST_F(DefinitionsCoreStartTest, SystemFilesLoadInTheirOrder) {
  // With a file missing the start stops there: the first missing file names the order.
  struct TCase {
    std::vector<const char*> Missing;
    const char* Reported;
  };
  // Each row leaves one more file in place than the row before. In the second, LTPDEF.SYS is
  // present and the other three are missing; if MSKREG.SYS were read before DICREG.SYS, the
  // message would name MSKREG.SYS instead.
  const std::vector<TCase> cases = {
      {{"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS", "INVDEF.SYS"}, "LTPDEF.SYS"},
      {{"DICREG.SYS", "MSKREG.SYS", "INVDEF.SYS"}, "DICREG.SYS"},
      {{"MSKREG.SYS", "INVDEF.SYS"}, "MSKREG.SYS"},
      {{"INVDEF.SYS"}, "INVDEF.SYS"},
  };
  // The fixture wrote the empty set's file; a second call never replaces it.
  const std::string emptySet = FileText(SystemFolder() + "LTPDEF.SYS");
  EXPECT_FALSE(CreateEmptyObjectTypeDefinitionsFile(SystemFolder()));
  EXPECT_EQ(FileText(SystemFolder() + "LTPDEF.SYS"), emptySet);
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::map<std::string, std::string> files;
  for (const std::string& name : kFolderFiles) files[name] = FileText(SystemFolder() + name);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Reported);
    // All four files are put back first, because the previous case deleted some that this one
    // needs.
    for (const auto& [name, bytes] : files) PutFileText(SystemFolder() + name, bytes);
    for (const char* name : c.Missing) std::filesystem::remove(SystemFolder() + name);
    const TRaisedVarnikError caught = ExpectVarnikError([] { StartCore(); });
    EXPECT_EQ(caught.ID, 3692);
    EXPECT_NE(caught.Lines.find(std::string(c.Reported) + " does not exist"), std::string::npos) << caught.Lines;
    EXPECT_FALSE(CoreSystemFilesLoaded());
    // A start that failed is stopped as well, so the next case begins from a stopped core.
    StopCore();
  }
  for (const auto& [name, bytes] : files) PutFileText(SystemFolder() + name, bytes);
  ASSERT_NO_THROW(StartCore());
  EXPECT_TRUE(CoreSystemFilesLoaded());
}

// Builds the opening bytes of a system file with a chosen identifier and version and no body, so a
// test can decide which check refuses it. The result is made with an explicit length because the
// bytes can include zeros, such as a minor version of 0, which would end a plain C string early.
std::string StreamHeader(std::string_view identifier, std::uint8_t major, std::uint8_t minor) {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(2081);
  writer.WriteSTM_ID(std::string(identifier));
  writer.WriteByte(major);
  writer.WriteByte(minor);
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

TEST_F(DefinitionsCoreStartTest, RefusedDefinitionsFileStopsTheStartWithItsChain) {
  struct TCase {
    const char* Name;
    std::string Content;  // empty: no file
    std::uint16_t ID;     // the innermost message; the context lines follow
    std::vector<std::string> Texts;
  };
  // The rows get further into the file one by one: no file, a wrong identifier, the right
  // identifier with version 2.1 where the message names 2.0, and a valid header followed by a bad
  // body. The four body bytes are given with their length, since three of them are zero and would
  // be lost otherwise.
  const std::vector<TCase> cases = {
      {"missing", "", 3692, {"LTPDEF.SYS does not exist", "Unable to open file"}},
      {"another identifier", StreamHeader("Varnik20-DICREG", 2, 0), 1633,
       {"Varnik20-LTPDEF", "Upon checking the file", "Unable to open file"}},
      {"newer version", StreamHeader("Varnik20-LTPDEF", 2, 1), 1627, {"2.0", "Upon checking the file", "Unable to open file"}},
      {"damaged body", StreamHeader("Varnik20-LTPDEF", 2, 0) + std::string("\x07\x00\x00\x00", 4), 1631,
       {"internal error (bad block)", "Unable to open file"}},
  };
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The fixture's empty file is removed in every case, so a row with empty content really runs
    // without the file.
    std::filesystem::remove(SystemFolder() + "LTPDEF.SYS");
    if (!c.Content.empty()) PutFileText(SystemFolder() + "LTPDEF.SYS", c.Content);
    const TRaisedVarnikError caught = ExpectVarnikError([] { StartCore(); });
    EXPECT_EQ(caught.ID, c.ID);
    for (const std::string& text : c.Texts) EXPECT_NE(caught.Lines.find(text), std::string::npos) << caught.Lines;
    // The empty set of the first step stays; the later steps never ran.
    ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
    EXPECT_FALSE(SystemObjectTypeDefinitions()->HasObjectTypes());
    EXPECT_EQ(SystemDictionaryRegistration()->GetRegistrationItems()->ItemAt(0), nullptr);
    EXPECT_FALSE(CoreSystemFilesLoaded());
    StopCore();
  }
}

TEST_F(DefinitionsCoreStartTest, LoadedSetStartsAndStopFreesIt) {
  // With the fixture's empty file gone, the object type found after the start can only come from
  // the set saved on the next line. The other three files stay empty but present, as the start
  // needs them too.
  std::filesystem::remove(SystemFolder() + "LTPDEF.SYS");
  MarkedHolder("BOHRUNG")->ObjectTypeDefinitions()->SaveUpdates(SystemFolder());
  ASSERT_NO_THROW(StartCore());
  ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
  // Found although the case differs from the stored "BOHRUNG".
  EXPECT_TRUE(SystemObjectTypeDefinitions()->HasObjectType("bohrung"));
  EXPECT_NE(SystemObjectTypeUpdates(), nullptr);
  StopCore();
  // Both globals must be null after the stop, so pointers taken from them while the core was
  // running must not be used any more.
  EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(SystemObjectTypeUpdates(), nullptr);
}

}  // namespace
}  // namespace varnik
