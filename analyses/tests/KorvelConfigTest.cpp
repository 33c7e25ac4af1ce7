// The analysis configuration "KorvelConfig.set": its pinned header and byte-exact round trip, the
// 8-bit texts of older files, the refusals with their lines, the default unit system, the two
// published dictionaries, the pre-defined-foundation walk and its step of the core start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/config/PreDefinedFoundation.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// Produces configuration files by saving a filled configuration or by writing records value by
// value, loads them with LoadConfigFile and compares the objects, bytes or error lines that
// result. The tests of the core start derive from this fixture and run registered steps in order.
// They share program-wide state, namely the step table, the dictionary registration and the
// installed KorvelConfig(), so each ends with FreeCoreSystemFiles.
class KorvelConfigTest : public TKorvelTest {
 protected:
  KorvelConfigTest() : TKorvelTest("KorvelConfigTest") { LoadDataFileMessagesOnce(); }
};

// The message line of the ID as the error holds it ("%s" given the argument).
bool HasLine(const EVarnikError& AError, std::uint16_t AID, const std::string& AArgument = {}) {
  // The whole line must be equal, not just contain the text. A message with "%s" is found only if
  // the caller passes the same argument, here the file path, because the default replaces "%s"
  // with nothing.
  const std::string line = ReplaceAll(GetResourceText(AID), "%s", AArgument);
  for (const std::string& errorLine : AError.Errors())
    if (errorLine == line) return true;
  return false;
}

// Returns the writer and not its bytes, so the caller can append records directly behind the
// header. Identifier and version are free, which lets the refusal cases build headers the loader
// must reject.
TRecordWriter ConfigHeader(std::string_view AIdentifier, std::uint8_t AMajor, std::uint8_t AMinor) {
  TRecordWriter writer;
  writer.Header(AIdentifier, AMajor, AMinor, 0);
  return writer;
}

// A configuration record holding only its version text, as a file of that major version writes it.
std::vector<std::uint8_t> VersionTextFile(std::uint8_t AMajor) {
  TRecordWriter writer = ConfigHeader(kKorvelConfigStreamID, AMajor, 0);
  writer.Object(0, kKorvel_ConfigClassID, 1);
  // The major version in the header decides how texts are stored, so the body has to be written to
  // match it: from 3 on through the writer's Text, before that by hand.
  if (AMajor >= 3) {
    writer.Text(TGClass_Korvel_Config::ConfigFileVersionIdent, "Ölsand");
  } else {
    // 8-bit: a 16-bit length and the bytes in Windows-1252.
    writer.Head(2, TGClass_Korvel_Config::ConfigFileVersionIdent);
    // Six is the byte count: "Ölsand" has six letters and Windows-1252 needs one byte for each,
    // where UTF-8 would need seven.
    writer.W.WriteWord16(6);
    // The hex escape ends after D6 because "l" is no hex digit. The cast brings back 0xD6 where
    // plain char is signed and the value would be negative.
    for (const char c : std::string("\xD6lsand")) writer.Raw(static_cast<std::uint8_t>(c));
  }
  return writer.Result();
}

TEST_F(KorvelConfigTest, EveryClassRoundTripsByteForByteWithThePinnedHeader) {
  // The key is written "si" while the unit system is named "SI", so the default found further down
  // depends on a comparison that ignores case.
  StartConfig("[Korvel]\nDefaultUnitSystem=si\n");
  auto original = FilledKorvelConfig();
  original->SaveVarnikClassToFile(ConfigFile());
  const std::vector<std::uint8_t> saved = FileBytes(ConfigFile());
  // Written out as bytes and not built with the writer, so a change made to both writing and
  // reading of the header would still be caught here. The identifier follows, then major version 3
  // and minor version 0.
  std::vector<std::uint8_t> header = {0x00, 0x00, 0x13, 0x00};
  for (const char c : kKorvelConfigStreamID) header.push_back(static_cast<std::uint8_t>(c));
  header.insert(header.end(), {0x03, 0x00});
  // Must stop the test when it fails, since the next line forms an iterator header.size() bytes
  // into the saved file.
  ASSERT_GT(saved.size(), header.size());
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(header.size())), header);

  auto loaded = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  loaded->LoadConfigFile(ConfigFile(), VarnikConfig()->KorvelDefaultUnitSystem());
  TVarnikStream again;
  // Saving, loading and saving again has to give the same bytes, so a value that is lost, changed
  // or moved while loading shows up as a difference.
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), saved);
  // Loaded GUIDs are the stored ones; the ini name chose the unit system ignoring case.
  const TGClass_Korvel_UnitSystem* system = loaded->Korvel_UnitConfig()->KorvelUnitSystems()->UnitSystem(0);
  // Each object gets a new GUID when it is created, so equality here means that loading replaced
  // it with the stored one.
  EXPECT_EQ(system->GUID(), original->Korvel_UnitConfig()->KorvelUnitSystems()->UnitSystem(0)->GUID());
  EXPECT_EQ(loaded->DefaultUnitSystemGUID(), system->GUID());
  EXPECT_EQ(loaded->ConfigFileVersion(), "2.4 Ölsand");
  // The letter φ does not exist in Windows-1252, so it survives only if the current version writes
  // its texts in a wider form.
  EXPECT_EQ(loaded->InputProperties()->CollectionItemClass(0)->GetPVString(7), "Reibungswinkel φ");
}

TEST_F(KorvelConfigTest, AVersionTwoFileReadsEightBitTextsAndAVersionThreeFileAfterItUTF16) {
  StartConfig("");
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  // The same object loads 2, 3 and 2 again. The text width belongs to the single load: a setting
  // left over from one file would garble the next, in either direction.
  for (const std::uint8_t major : {2, 3, 2}) {
    SCOPED_TRACE(int{major});
    PutFileBytes(ConfigFile(), VersionTextFile(major));
    // Emptied first, because the expected text is the same each time and would otherwise still be
    // there from the load before.
    config->SetPVString(TGClass_Korvel_Config::ConfigFileVersionIdent, "");
    config->LoadConfigFile(ConfigFile(), "");
    EXPECT_EQ(config->ConfigFileVersion(), "Ölsand");
  }
}

TEST_F(KorvelConfigTest, RefusedFilesGiveTheLoadersLinesAndLeaveTheConfigurationEmpty) {
  StartConfig("");
  TRecordWriter otherIdentifier = ConfigHeader("VARNIK-GRAINCONFIG", 3, 0);
  otherIdentifier.Object(0, kKorvel_ConfigClassID, 0);
  TRecordWriter headerless;
  // Starts directly with the object record. The loader finds no identifier to compare, and the
  // case expects the same two lines as a wrong identifier.
  headerless.Object(0, kKorvel_ConfigClassID, 1).Text(TGClass_Korvel_Config::ConfigFileVersionIdent, "alt");
  TRecordWriter newer = ConfigHeader(kKorvelConfigStreamID, 3, 1);
  newer.Object(0, kKorvel_ConfigClassID, 0);
  std::vector<std::uint8_t> truncated = VersionTextFile(3);
  // Cuts three bytes off the end, inside the text value. The header is still whole and correct, so
  // the error arises while reading the value and the "outdated" line must not appear.
  truncated.resize(truncated.size() - 3);
  // Every message in lines has to be among the error lines, and the one in absent must not be. A
  // zero in absent means there is nothing to rule out.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint16_t> lines;
    std::uint16_t absent;
  } cases[] = {
      {"another identifier", otherIdentifier.Result(), {kMsgKorvelConfigOutdated, kMsgBadBlock}, 0},
      {"headerless", headerless.Result(), {kMsgKorvelConfigOutdated, kMsgBadBlock}, 0},
      {"version 3.1", newer.Result(), {}, kMsgBadBlock},
      {"truncated", truncated, {kMsgBadBlock}, kMsgKorvelConfigOutdated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutFileBytes(ConfigFile(), c.bytes);
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    const EVarnikError error = RaisedError([&] { config->LoadConfigFile(ConfigFile(), ""); });
    for (const std::uint16_t id : c.lines) EXPECT_TRUE(HasLine(error, id)) << id << "\n" << error.Errors().Text();
    // Holds for all four files: whatever the cause, the error also names the file that could not
    // be opened.
    EXPECT_TRUE(HasLine(error, kMsgCannotOpenFile, ConfigFile())) << error.Errors().Text();
    if (c.absent != 0) {
      EXPECT_FALSE(HasLine(error, c.absent)) << error.Errors().Text();
    }
    // A newer minor version is already too high: 3.1 is refused where 3.0 loads. The reason is
    // read from the error's number, as this row lists no expected lines.
    if (std::string(c.name) == "version 3.1") {
      EXPECT_EQ(error.GDError(), kMsgFileVersionTooHigh);
    }
    // The checks on the object after the error show that a failed load leaves nothing half read,
    // even in the truncated case where part of the record was readable.
    EXPECT_EQ(config->ConfigFileVersion(), "");
    EXPECT_EQ(config->Korvel_Analyses()->Count(), 0);
    EXPECT_EQ(config->DefaultUnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
  }
}

TEST_F(KorvelConfigTest, TheIniKeyChoosesTheDefaultUnitSystemByNameIgnoringCase) {
  StartConfig("");
  auto source = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  TGClass_Korvel_UnitSystems& systems = *source->Korvel_UnitConfig()->KorvelUnitSystems();
  std::vector<std::string> guids;
  // "SI" and "si" are the same name when case is ignored, and the second system has no name at
  // all. The GUIDs are kept by index to tell these apart.
  for (const char* name : {"SI", "", "Imperial", "si"}) {
    auto* system = static_cast<TGClass_Korvel_UnitSystem*>(
        systems.AddClassToCollection(TGClass_Korvel_UnitSystem::StaticVarnikClass()));
    system->SetName(name);
    guids.push_back(system->GUID());
  }
  source->SaveVarnikClassToFile(ConfigFile());
  // "si" gives index 0, the first match, and not index 3, which is spelled exactly so. An empty
  // key is compared like any other and finds the unnamed system at index 1; "US" matches none and
  // gives the built-in GUID.
  struct Case {
    const char* key;
    std::string expected;
  } cases[] = {
      {"si", guids[0]}, {"IMPERIAL", guids[2]}, {"", guids[1]}, {"US", std::string(kBuiltInDefaultUnitSystemGUID)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    config->LoadConfigFile(ConfigFile(), c.key);
    EXPECT_EQ(config->DefaultUnitSystemGUID(), c.expected);
  }
  // An empty key against unit systems that all have a name: the built-in GUID.
  systems.FreeCollectionItem(systems.CollectionItemClass(1));
  source->SaveVarnikClassToFile(ConfigFile());
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  config->LoadConfigFile(ConfigFile(), "");
  EXPECT_EQ(config->DefaultUnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
  // No file: nothing happens.
  auto withoutFile = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  // A missing file is no error, unlike a damaged one. The key "si" has nothing to search, so the
  // built-in GUID stays.
  withoutFile->LoadConfigFile((Folder() / "none.set").string(), "si");
  EXPECT_EQ(withoutFile->DefaultUnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
}

TEST_F(KorvelConfigTest, TheDictionariesCarryTheirDescriptorsWhateverTheFileStored) {
  StartConfig("");
  auto source = FilledKorvelConfig();
  // Puts values into the file that differ from the fixed ones. Loading must not let them through:
  // the descriptor is the key under which other code finds the dictionary, and the standard reads
  // 9 below although 1 was stored.
  source->DictionaryGroundType()->Description()->SetDescriptor("ANDERS");
  source->DictionaryGroundBehaviour()->Description()->SetDefaultStandard(1);
  source->SaveVarnikClassToFile(ConfigFile());
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  config->LoadConfigFile(ConfigFile(), "");
  struct Case {
    const TGClass_Dictionary* dictionary;
    const char* descriptor;
    std::string displayName;
  } cases[] = {{config->DictionaryGroundType(), "$GEGTYPE", "Ground unit name"},
               {config->DictionaryGroundBehaviour(), "$GEGBEHA", GetResourceText(kMsgGroundBehaviour)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    EXPECT_EQ(c.dictionary->Description()->Descriptor(), c.descriptor);
    EXPECT_EQ(c.dictionary->Description()->DisplayName(), c.displayName);
    EXPECT_EQ(c.dictionary->Description()->DefaultStandard(), 9);
  }
  EXPECT_EQ(config->FoundationTemplate()->ClassName(), "TGClass_KorvelO_Foundation");
  // The GUID comes from the source and the question goes to the loaded configuration, which works
  // because GUIDs are kept on loading. An unknown GUID gives an empty name.
  EXPECT_EQ(config->UnitSystemName(source->Korvel_UnitConfig()->KorvelUnitSystems()->UnitSystem(0)->GUID()), "SI");
  EXPECT_EQ(config->UnitSystemName("{unknown}"), "");
}

// Stands in for a pre-defined foundation: records the calls.
class TTestPreDefinedFoundation : public TG_Varnik, public IPreDefinedFoundation {
 public:
  TTestPreDefinedFoundation(std::vector<std::string>& calls, std::string name) : FCalls(calls), FName(std::move(name)) {}
  void PrepareAsPreDefined(const TGClass_Korvel_Analyses& AAnalyses) override {
    // Notes the name and the number of analyses handed over, so "a:1" says that "a" was called
    // with a list of one.
    FCalls.push_back(FName + ":" + std::to_string(AAnalyses.Count()));
  }

 private:
  // A reference to the test's own vector, which must still exist whenever PrepareAsPreDefined is
  // called.
  std::vector<std::string>& FCalls;
  std::string FName;
};

TEST_F(KorvelConfigTest, ThePreDefinedFoundationWalkCallsEachImplementationOnceInOrder) {
  auto config = FilledKorvelConfig();
  TGClass_Korvel_FoundationClasses& classes = *config->Korvel_FoundationClasses();
  // A second type in the same class, so that the walk has to go on to the next type after
  // finishing the foundations of the first.
  auto* second = static_cast<TGClass_Korvel_FoundationType*>(
      classes.FoundationClass(0)->FoundationTypes()->AddClassToCollection(TGClass_Korvel_FoundationType::StaticVarnikClass()));
  std::vector<std::string> calls;
  TG_Varnik& firstFoundations = *classes.FoundationClass(0)->FoundationTypes()->FoundationType(0)->PreDefinedFoundations();
  // Insert takes ownership through the unique_ptr; the test keeps no pointer and sees the objects
  // only through the recorded calls.
  firstFoundations.Insert(std::make_unique<TTestPreDefinedFoundation>(calls, "a"));
  firstFoundations.Insert(std::make_unique<TTestPreDefinedFoundation>(calls, "b"));
  second->PreDefinedFoundations()->Insert(std::make_unique<TTestPreDefinedFoundation>(calls, "c"));
  // The placeholder member of the first type is passed over.
  config->AfterInitProperties();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
}

// Step 18 of the core start alone, with the dictionary registration before it and a probe after it.
class KorvelCoreStartTest : public KorvelConfigTest {
 protected:
  // The flag is captured by reference in a step that stays in the table, so the caller's variable
  // has to outlive every LoadCoreSystemFiles that follows.
  void RegisterSteps(bool& laterStepRan) {
    // The step table is shared by the whole program; emptying it first keeps registrations of an
    // earlier test from running here.
    ResetCoreSystemFileStepsForTests();
    // These steps are registered without functions, so they hold their places in the sequence but
    // do nothing.
    for (TCoreSystemFileStep step : {TCoreSystemFileStep::SystemFolderCheck, TCoreSystemFileStep::EditDimension,
                                     TCoreSystemFileStep::UsersAndGroups, TCoreSystemFileStep::PaperSizes})
      RegisterCoreSystemFileStep(step, nullptr, nullptr);
    RegisterCoreSystemFileStep(
        TCoreSystemFileStep::DictionaryRegistration, 12,
        [] {
          // The registration has to exist before the dictionary is added to it a few lines below,
          // and the freer given as the last argument takes it down again.
          CreateSystemDictionaryRegistration();
          // A "$GEGTYPE" loaded before: replaced by the configuration's.
          auto loaded = TG_Varnik::CreateRoot<TGClass_Dictionary>();
          loaded->Description()->SetDescriptor(kGroundTypeDescriptor);
          // One code in the old dictionary makes the replacement visible: a published dictionary
          // with no codes cannot be this one.
          loaded->Codes()->CODE_Add("ALT", "alt", "");
          SystemDictionaryRegistration()->AddLoadedDictionary(std::move(loaded));
        },
        FreeSystemDictionaryRegistration);
    RegisterAnalysisServices();
    // Comes after the configuration step, so the flag turns true only if that step ended without
    // an error.
    RegisterCoreSystemFileStep(TCoreSystemFileStep::GrainConfiguration, 26, [&] { laterStepRan = true; }, nullptr);
  }
};

TEST_F(KorvelCoreStartTest, WithoutTheFileTheStartGoesOnWithTheBuiltInGUIDAndEmptyDictionaries) {
  StartConfig("[Korvel]\nDefaultUnitSystem=SI\n");
  bool laterStepRan = false;
  RegisterSteps(laterStepRan);
  EXPECT_EQ(KorvelConfig(), nullptr);
  LoadCoreSystemFiles();
  EXPECT_TRUE(laterStepRan);
  ASSERT_NE(KorvelConfig(), nullptr);
  EXPECT_EQ(KorvelConfig()->DefaultUnitSystemGUID(), kBuiltInDefaultUnitSystemGUID);
  for (const std::string_view descriptor : {kGroundTypeDescriptor, kGroundBehaviourDescriptor}) {
    const TGClass_Dictionary* published = SystemDictionaryRegistration()->GetDictionaryByDescriptor(descriptor);
    ASSERT_NE(published, nullptr) << descriptor;
    // Zero codes for "$GEGTYPE" means that the dictionary with "ALT" was replaced, even though
    // there was no file to read codes from.
    EXPECT_EQ(published->Codes()->Count(), 0) << descriptor;
  }
  // Frees what the steps installed. Without it the configuration would stay in place and the next
  // test's start would not begin from nothing.
  FreeCoreSystemFiles();
  EXPECT_EQ(KorvelConfig(), nullptr);
}

TEST_F(KorvelCoreStartTest, AFileGivesItsCodesAndADamagedFileEndsTheStart) {
  StartConfig("[Korvel]\nDefaultUnitSystem=SI\n");
  FilledKorvelConfig()->SaveVarnikClassToFile(ConfigFile());
  bool laterStepRan = false;
  RegisterSteps(laterStepRan);
  LoadCoreSystemFiles();
  const TGClass_Dictionary* published = SystemDictionaryRegistration()->GetDictionaryByDescriptor(kGroundTypeDescriptor);
  ASSERT_NE(published, nullptr);
  EXPECT_EQ(published->Codes()->Count(), 1);
  EXPECT_EQ(KorvelConfig()->DefaultUnitSystemGUID(),
            KorvelConfig()->Korvel_UnitConfig()->KorvelUnitSystems()->UnitSystem(0)->GUID());
  // Ends the first start, so the second one below runs from the beginning. The steps themselves
  // stay registered, and RegisterSteps is not called again.
  FreeCoreSystemFiles();

  PutFileText(ConfigFile(), "damaged");
  // The first start set the flag to true; without this reset the check after the failed start
  // would say nothing about the second.
  laterStepRan = false;
  const EVarnikError error = RaisedError([] { LoadCoreSystemFiles(); });
  EXPECT_TRUE(HasLine(error, kMsgKorvelConfigOutdated)) << error.Errors().Text();
  EXPECT_FALSE(laterStepRan);
  EXPECT_FALSE(CoreSystemFilesLoaded());
  // The freer uninstalls the configuration of the failed start.
  EXPECT_NE(KorvelConfig(), nullptr);
  // Has to be called after a failed start too. CoreSystemFilesLoaded() is false by then, yet the
  // configuration is still installed, so that flag is no guide to whether freeing is needed.
  FreeCoreSystemFiles();
  EXPECT_EQ(KorvelConfig(), nullptr);
}

}  // namespace
}  // namespace varnik
