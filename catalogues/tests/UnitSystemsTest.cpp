// Named unit systems: the predefined systems, the holder's file without them, export and
// import, duplicating and deleting with the parameter-view assignments, and the core start.
#include "catalogues/units/UnitSystems.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/units/UnitServices.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/RegistrySettings.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Checks how named unit systems are kept, stored, exchanged and loaded at the start. A holder owns
// the list, in which the three predefined systems stand in front and the user's follow, so the
// first user system has index 3. The fields' parameter views refer to a system by its GUID; a
// system with such a reference counts as mapped, which decides about selection and export and is
// carried along by duplicating and deleting. Files hold user systems only, so saving takes the
// predefined ones out and puts them back. The first fixture works on its own holder, the second on
// the one that the core start creates.
constexpr std::string_view kSurvey = "{0A1B2C3D-0000-4000-8000-000000000001}";
constexpr std::string_view kMarine = "{0A1B2C3D-0000-4000-8000-000000000002}";
constexpr std::string_view kMining = "{0A1B2C3D-0000-4000-8000-000000000003}";

// Registration takes a single function, so both class sets are put together here; the tests need
// table fields as well as unit systems.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

class UnitSystemsTest : public TTempFolderTest {
 protected:
  UnitSystemsTest() : TTempFolderTest("unitsystems") {
    RegisterCoreClassesOnce(&ProvideClasses);
    // Created once and not freed by the fixture, so later tests in the same process find it and
    // skip this.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FHolder = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
    // Puts the predefined systems in before a test adds its own, which fixes their indexes at 0 to
    // 2.
    FHolder->InitPreDefinedUnitSystems();
  }
  // The system measurement description is global. Without this, the mappings of one test would
  // still count in the next; it also runs after tests that never created one.
  ~UnitSystemsTest() override { FreeSystemMeasurementDescription(); }

  TGClass_UnitSystems& Systems() const { return *FHolder->UnitSystems(); }

  // Replaces the GUID a new system gets with a known one. The creator is set because a system
  // without one is not valid. The list owns the system that is returned.
  static TGClass_UnitSystem* AddUserSystem(TGClass_UnitSystems& systems, std::string_view guid,
                                           std::string_view english, std::string_view german = {}) {
    TGClass_UnitSystem* system = systems.AddUnitSystem();
    system->SetGUID(guid);
    system->Name()->SetString(gstr_english, english);
    system->Name()->SetString(gstr_german, german);
    system->SetCreatedBy("Tester");
    return system;
  }

  // Keeps the order of the list and includes the predefined systems, the database units as an
  // empty string.
  static std::vector<std::string> GUIDsOf(const TGClass_UnitSystems& systems) {
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < systems.Count(); ++i) guids.push_back(systems.GetUnitGUID(i));
    return guids;
  }

  // Reads into a new holder that never gets the predefined systems, so the result is exactly what
  // the file holds.
  static std::vector<std::string> GUIDsInFile(const std::string& fileName) {
    auto holder = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
    holder->LoadVarnikClassFromFile(fileName, true);
    return GUIDsOf(*holder->UnitSystems());
  }

  // A system measurement description whose one data type has a field shown in feet in the
  // given unit systems; the field is handed back.
  static TGClass_FieldDef* MapInSystemDescription(std::initializer_list<std::string_view> guids) {
    // The description is global and owns all that is built here. The returned field is valid until
    // the fixture's destructor frees it.
    CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* dataType = SystemMeasurementDescription()->GetDataTypes()->AddDataType("BOR");
    TGClass_FieldDef* depth =
        DataTypeParameterGroups(*dataType)->AddGroup("G", "G")->GetParamDefs()->AddDoubleFieldDef("DEPTH", "Depth");
    depth->SetField_Unit("m");
    TGClass_ParameterView* view = depth->Field_ParameterViews()->AddView("ft", "20.2", "");
    // One view can serve several systems. A system counts as mapped once its GUID stands in such a
    // list.
    for (std::string_view guid : guids) view->UnitSystems()->AddString(guid);
    return depth;
  }

  // Sets the message language to English for the test. Members are built before the constructor
  // body runs, so the predefined systems already get their names under it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_UnitSystemsHolder> FHolder;
};

TEST_F(UnitSystemsTest, ThePredefinedSystemsStandFirstInTheirOrder) {
  AddUserSystem(Systems(), kSurvey, "Survey");
  // The database units have the empty string as their GUID, so an empty GUID is a regular key here
  // and not a missing value.
  const struct {
    std::string GUID;
    std::string Name;
  } expected[] = {
      {"", "Database units"},
      {"{75B31B90-E720-4986-83C8-099AAD85F1A7}", "Metric"},
      {"{F412F2A9-8189-475C-A65E-4F7525829927}", "US customary"},
      {std::string(kSurvey), "Survey"},
  };
  ASSERT_EQ(Systems().Count(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TGClass_UnitSystem* system = Systems().UnitSystem(i);
    EXPECT_EQ(system->GUID(), expected[i].GUID);
    EXPECT_EQ(system->CurrentName(), expected[i].Name);
    EXPECT_EQ(system->GetUserClassName(), expected[i].Name);
    EXPECT_EQ(system->CreatedBy(), i < 3 ? "Varnik" : "Tester");
    EXPECT_EQ(system->IsPredefinedUnitSystem(), i < 3);
    EXPECT_EQ(Systems().GetIndex(expected[i].GUID), i);
    EXPECT_EQ(Systems().FindUnitSystem(expected[i].GUID), system);
    EXPECT_EQ(FHolder->GetUnitSystemName(expected[i].GUID), expected[i].Name);
  }
  // The German names come from the message tables too.
  EXPECT_EQ(Systems().UnitSystem(0)->Name()->GetString(gstr_german), "Datenbankeinheiten");

  // Letter case counts: the metric GUID in lower case is not recognised.
  const struct {
    std::string_view GUID;
    bool Predefined;
  } predefinedCases[] = {
      {"", true}, {"{75B31B90-E720-4986-83C8-099AAD85F1A7}", true}, {"{F412F2A9-8189-475C-A65E-4F7525829927}", true},
      {kSurvey, false}, {"{75b31b90-e720-4986-83c8-099aad85f1a7}", false},  // exact comparison
  };
  for (const auto& current : predefinedCases)
    EXPECT_EQ(Systems().IsPredefinedUnitSystem(current.GUID), current.Predefined) << current.GUID;

  EXPECT_EQ(Systems().GetIndex(kMarine), -1);
  EXPECT_EQ(Systems().FindUnitSystem(kMarine), nullptr);
  EXPECT_EQ(FHolder->GetUnitSystemName(kMarine), "");
  // One before the first and one past the last index; both give an empty string instead of an
  // error. That is also the GUID of the database units, so the text alone does not tell the two
  // apart.
  EXPECT_EQ(Systems().GetUnitGUID(-1), "");
  EXPECT_EQ(Systems().GetUnitGUID(4), "");
  // A system without a name is named by its class; a free-standing one is never predefined.
  auto loose = TG_Varnik::CreateLocal<TGClass_UnitSystem>();
  // A new system starts with a GUID of its own, braces included.
  EXPECT_TRUE(IsGUIDText(loose->GUID()));
  EXPECT_EQ(loose->GUID().front(), '{');
  EXPECT_EQ(loose->GetUserClassName(), "Unit system");
  // In the list the empty GUID means the database units. Outside a list it does not make a system
  // predefined, because that takes the owning list too.
  loose->SetGUID("");
  EXPECT_FALSE(loose->IsPredefinedUnitSystem());
}

TEST_F(UnitSystemsTest, TheFileHoldsTheUserSystemsOnly) {
  TGClass_UnitSystem* survey = AddUserSystem(Systems(), kSurvey, "Survey", "Vermessung");
  AddUserSystem(Systems(), kMarine, "Marine");
  const std::string fileName = PathOf(kUserUnitSystemsFile);
  FHolder->SaveUserUnitSystemsToFile(fileName);

  // In memory the predefined systems are back in front, the user's objects untouched.
  EXPECT_EQ(GUIDsOf(Systems()),
            (std::vector<std::string>{"", std::string(kMetricUnitSystemGUID), std::string(kUSCustomaryUnitSystemGUID),
                                      std::string(kSurvey), std::string(kMarine)}));
  // The same object and not just an equal one: pointers that callers hold on user systems survive
  // a save.
  EXPECT_EQ(Systems().UnitSystem(3), survey);

  auto reread = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  reread->LoadVarnikClassFromFile(fileName, true);
  EXPECT_EQ(GUIDsOf(*reread->UnitSystems()), (std::vector<std::string>{std::string(kSurvey), std::string(kMarine)}));
  const TGClass_UnitSystem* loaded = reread->UnitSystems()->UnitSystem(0);
  EXPECT_EQ(loaded->Name()->GetString(gstr_german), "Vermessung");
  EXPECT_EQ(loaded->CreatedBy(), "Tester");

  TSTMIdf idf;
  // Preset to -1, so that the 0 expected below must come from the call.
  std::int16_t oldClassID = -1;
  reread->GetStmIdf(idf, oldClassID);
  EXPECT_EQ(idf.STM_ID, "VARNIK-USERUNITSYSTEM");
  EXPECT_EQ(std::vector<int>({idf.STM_SVHi, idf.STM_LVHi, idf.STM_SVLo, idf.STM_LVLo, oldClassID}),
            std::vector<int>({1, 1, 0, 0, 0}));
  EXPECT_NE(ReadBytes(std::string(kUserUnitSystemsFile)).find("VARNIK-USERUNITSYSTEM"), std::string::npos);

  // A second removal of the predefined systems leaves the user's first systems alone.
  reread->DonePreDefinedUnitSystems();
  EXPECT_EQ(reread->UnitSystems()->Count(), 2);
}

TEST_F(UnitSystemsTest, ExportWritesTheMappedUserSystemsTheFileLacks) {
  AddUserSystem(Systems(), kSurvey, "Survey");
  AddUserSystem(Systems(), kMarine, "Marine");
  // Three situations in one: Survey is a mapped user system, Metric is mapped but predefined, and
  // Marine is a user system nobody maps. Only Survey belongs in the file.
  MapInSystemDescription({kSurvey, kMetricUnitSystemGUID});
  const TGClass_MeasurementDescription& description = *SystemMeasurementDescription();
  const std::string fileName = PathOf("export/UNITS.SYS");
  std::filesystem::create_directories(PathOf("export"));

  EXPECT_TRUE(FHolder->ExportUsedUnitSystems(description, fileName));
  EXPECT_EQ(GUIDsInFile(fileName), std::vector<std::string>{std::string(kSurvey)});
  // Again: nothing new, the former content written anew.
  EXPECT_TRUE(FHolder->ExportUsedUnitSystems(description, fileName));
  EXPECT_EQ(GUIDsInFile(fileName), std::vector<std::string>{std::string(kSurvey)});

  // A system the file lacks is added behind what it holds.
  SystemMeasurementDescription()->GetDataTypes()->CopyUnitSystem(kSurvey, kMarine);
  EXPECT_TRUE(FHolder->ExportUsedUnitSystems(description, fileName));
  EXPECT_EQ(GUIDsInFile(fileName), (std::vector<std::string>{std::string(kSurvey), std::string(kMarine)}));

  // Nothing mapped and no file: false, and no file is made.
  const std::string otherFile = PathOf("export/NONE.SYS");
  // Metric stays mapped after these two calls. Since predefined systems are not exported, there is
  // still nothing to write.
  SystemMeasurementDescription()->GetDataTypes()->RemoveUnitSystem(kSurvey);
  SystemMeasurementDescription()->GetDataTypes()->RemoveUnitSystem(kMarine);
  EXPECT_FALSE(FHolder->ExportUsedUnitSystems(description, otherFile));
  EXPECT_FALSE(std::filesystem::exists(otherFile));

  // The object-type form keeps a file's systems whatever the object types map.
  auto definitions = TG_Varnik::CreateLocal<TGClass_ObjectTypeDefinitions>();
  EXPECT_TRUE(FHolder->ExportUsedUnitSystems(*definitions, TestLines({"BOH"}), fileName));
  EXPECT_EQ(GUIDsInFile(fileName), (std::vector<std::string>{std::string(kSurvey), std::string(kMarine)}));
}

TEST_F(UnitSystemsTest, ImportAppendsNewSystemsAndWritesTheUserSystems) {
  AddUserSystem(Systems(), kSurvey, "Survey");
  // The source knows Survey under another name and brings Mining as new. It never gets the
  // predefined systems, so its file holds just these two.
  auto source = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  AddUserSystem(*source->UnitSystems(), kSurvey, "Survey from elsewhere");
  AddUserSystem(*source->UnitSystems(), kMining, "Mining");
  source->SaveVarnikClassToFile(PathOf("source.SYS"));
  // Holds only a system that the target list already has, for the case in which there is nothing
  // to import.
  auto known = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  AddUserSystem(*known->UnitSystems(), kSurvey, "Survey");
  known->SaveVarnikClassToFile(PathOf("known.SYS"));

  const struct {
    const char* Case;
    const char* Source;
    bool TargetWritten;
  } cases[] = {
      {"missing source", "missing.SYS", false},
      {"nothing new", "known.SYS", false},
      {"one new system", "source.SYS", true},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Removed before each case, so that its existence afterwards means this import wrote it. A
    // missing source is no error; the call simply does nothing.
    std::filesystem::remove(PathOf("target.SYS"));
    FHolder->ImportUnitSystems(PathOf(current.Source), PathOf("target.SYS"));
    EXPECT_EQ(std::filesystem::exists(PathOf("target.SYS")), current.TargetWritten);
  }
  EXPECT_EQ(GUIDsOf(Systems()),
            (std::vector<std::string>{"", std::string(kMetricUnitSystemGUID), std::string(kUSCustomaryUnitSystemGUID),
                                      std::string(kSurvey), std::string(kMining)}));
  // The GUID decides what is known, and for a known system the existing entry wins: the name from
  // the source is dropped.
  EXPECT_EQ(Systems().UnitSystem(3)->CurrentName(), "Survey");
  // The file gets all user systems, the ones held before included, and not merely the imported
  // one.
  EXPECT_EQ(GUIDsInFile(PathOf("target.SYS")), (std::vector<std::string>{std::string(kSurvey), std::string(kMining)}));
}

TEST_F(UnitSystemsTest, SelectingNeedsAMappingExceptForTheDatabaseUnits) {
  AddUserSystem(Systems(), kSurvey, "Survey");
  AddUserSystem(Systems(), kMarine, "Marine");
  // Without a system description nothing is mapped.
  EXPECT_FALSE(Systems().UnitSystem(3)->IsMapped());
  MapInSystemDescription({kSurvey});

  // Index 0 is the exception: the database units can be selected without a mapping. Being
  // predefined is not enough, as indexes 1 and 2 show.
  const struct {
    std::int32_t Index;
    bool Mapped;
    bool CanSelect;
  } cases[] = {{0, false, true}, {1, false, false}, {2, false, false}, {3, true, true}, {4, false, false}};
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Index);
    const TGClass_UnitSystem* system = Systems().UnitSystem(current.Index);
    EXPECT_EQ(system->IsMapped(), current.Mapped);
    EXPECT_EQ(system->IsMapped(*SystemMeasurementDescription()), current.Mapped);
    EXPECT_EQ(system->CanSelect(), current.CanSelect);
  }

  TStringList names;
  std::vector<TGClass_UnitSystem*> systems;
  // With true the list is limited to the systems that can be selected, here indexes 0 and 3. Names
  // and pointers are filled in step.
  Systems().GetAsList(names, systems, true);
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"Database units", "Survey"}));
  EXPECT_EQ(systems, (std::vector<TGClass_UnitSystem*>{Systems().UnitSystem(0), Systems().UnitSystem(3)}));
  // Appended, never cleared.
  Systems().GetAsList(names, systems, false);
  EXPECT_EQ(names.Count(), 7);
  EXPECT_EQ(systems.size(), 7u);
}

TEST_F(UnitSystemsTest, ADuplicateGetsANewGUIDCopyNamesAndTheSourceViews) {
  AddUserSystem(Systems(), kSurvey, "Survey", "Vermessung");
  const TGClass_FieldDef* depth = MapInSystemDescription({kSurvey});
  // The database units cannot be duplicated, but the other predefined systems can.
  EXPECT_FALSE(Systems().BeforeUserDuplicateCollectionItem(Systems().UnitSystem(0)));
  EXPECT_TRUE(Systems().BeforeUserDuplicateCollectionItem(Systems().UnitSystem(1)));
  ASSERT_TRUE(Systems().BeforeUserDuplicateCollectionItem(Systems().UnitSystem(3)));

  THeadlessListView list;
  // Duplicating goes through the list view, so the systems are connected to a list without a
  // window. That list is a local object, so the connection is cut again as soon as the call is
  // done.
  Systems().ListViewUI_Build(&list.ListViewHandler());
  auto* copy = dynamic_cast<TGClass_UnitSystem*>(Systems().ListViewUI_DuplicateItem(Systems().UnitSystem(3), false));
  Systems().ListViewUI_ClearConnection();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(IsGUIDText(copy->GUID()));
  EXPECT_NE(copy->GUID(), kSurvey);
  // The prefix follows the language of each name. A language without a name stays empty and does
  // not become a bare prefix, as the French entry shows.
  EXPECT_EQ(copy->Name()->GetString(gstr_english), "Copy of Survey");
  EXPECT_EQ(copy->Name()->GetString(gstr_german), "Kopie von Vermessung");
  EXPECT_EQ(copy->Name()->GetString(gstr_france), "");
  EXPECT_EQ(Systems().UnitSystem(3)->CurrentName(), "Survey");
  // The field shows feet in both systems now.
  EXPECT_EQ(depth->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, copy->GUID()), "ft");
  EXPECT_TRUE(copy->IsMapped());
}

TEST_F(UnitSystemsTest, DeletingRemovesTheViewsAndSparesThePredefinedSystems) {
  AddUserSystem(Systems(), kSurvey, "Survey");
  MapInSystemDescription({kSurvey, kMetricUnitSystemGUID});
  for (std::int32_t i = 0; i < 4; ++i) {
    // Preset with text, so the check below shows that the call clears it. A refusal leaves the
    // message empty too, so callers must go by the return value.
    std::string message = "left over";
    EXPECT_EQ(Systems().EnableDeleteCollectionItem(Systems().UnitSystem(i)), i == 3) << i;
    EXPECT_EQ(Systems().CanDeleteCollectionItem(Systems().UnitSystem(i), message), i == 3) << i;
    EXPECT_EQ(message, "");
  }

  THeadlessListView list;
  Systems().ListViewUI_Build(&list.ListViewHandler());
  // Every row selected: only the user system goes.
  for (std::int32_t row = 0; row < list.Count(); ++row) list.Item(row)->Selected = true;
  EXPECT_TRUE(Systems().ListViewUI_DeleteItems());
  Systems().ListViewUI_ClearConnection();
  EXPECT_EQ(Systems().Count(), 3);
  TGClass_MeasurementDataTypes& dataTypes = *SystemMeasurementDescription()->GetDataTypes();
  // The mapping of the deleted system goes with it, so no view refers to a GUID that no longer
  // exists. The mapping of the metric system stays.
  EXPECT_FALSE(dataTypes.HasUnitSystem(kSurvey));
  EXPECT_TRUE(dataTypes.HasUnitSystem(kMetricUnitSystemGUID));
}

TEST_F(UnitSystemsTest, ValidationAndEditorDescription) {
  TGClass_UnitSystem* system = AddUserSystem(Systems(), kSurvey, "Survey");
  TTG_ValidInfo valid;
  EXPECT_TRUE(system->ClassIsValid(system, valid));
  // The name is still there; the missing creator alone makes the system invalid.
  system->SetCreatedBy("");
  EXPECT_FALSE(system->ClassIsValid(system, valid));
  EXPECT_FALSE(valid.IsValid);
  EXPECT_EQ(valid.ErrorMessage, "The entry may not be empty!");

  TCollectionOptions options;
  Systems().GetCollectionClassInfo(options);
  // Compares addresses: the list must offer this very class object for new entries.
  EXPECT_EQ(options.CollectionClass, &TGClass_UnitSystem::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption.ToUInt(), 64u);
  EXPECT_EQ(options.CollectionFrameButton.ToUInt(), 13u);
  EXPECT_EQ(Systems().GetUserClassName(), "Unit systems");
}

// ---- The core start ----

class UnitSystemsStartTest : public TTempFolderTest {
 protected:
  UnitSystemsStartTest() : TTempFolderTest("unitsystemstart") {
    RegisterCoreClassesOnce(&ProvideClasses);
    ResetCoreSystemFileStepsForTests();
    FOldCatalogue = RegisterUnitCatalogue(nullptr);
    RegisterUnitServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  ~UnitSystemsStartTest() override {
    // Runs before the members are destroyed, so the core still stops under the test's message
    // language and settings file. It must also cope with a start that failed.
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
    RegisterUnitCatalogue(std::move(FOldCatalogue));
  }

  std::string SystemsFile() const { return PathOf("data/SYSLIB/") + std::string(kUserUnitSystemsFile); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Keeps reads and writes of settings in the temporary folder. The base class is built first, so
  // PathOf can already be used here.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};

 private:
  std::unique_ptr<IUnitCatalogue> FOldCatalogue;
};

TEST_F(UnitSystemsStartTest, TheStartLoadsTheUserSystemsAndTheCurrentSystem) {
  const struct {
    const char* Case;
    bool WithFile;
    const char* Current;  // in the settings store; null: not there
    std::vector<std::string> GUIDs;
  } cases[] = {
      {"no file, empty store", false, nullptr,
       {"", std::string(kMetricUnitSystemGUID), std::string(kUSCustomaryUnitSystemGUID)}},
      {"a user system, chosen", true, "{0A1B2C3D-0000-4000-8000-000000000001}",
       {"", std::string(kMetricUnitSystemGUID), std::string(kUSCustomaryUnitSystemGUID), std::string(kSurvey)}},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Both files could be left from the case before, and either would change what the start finds.
    std::filesystem::remove(SystemsFile());
    std::filesystem::remove(PathOf("settings.ini"));
    if (current.WithFile) {
      // No predefined systems are put into this holder, so the file has Survey alone; the start
      // has to add the other three in front.
      auto holder = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
      TGClass_UnitSystem* system = holder->UnitSystems()->AddUnitSystem();
      system->SetGUID(kSurvey);
      system->SetCreatedBy("Tester");
      holder->SaveVarnikClassToFile(SystemsFile());
    }
    // Written before the start, which reads the choice from the settings.
    if (current.Current != nullptr) RegWriteString("UserSettings\\", "UnitConversion\\", "UnitSystem", current.Current);

    ASSERT_NO_THROW(StartCore());
    ASSERT_NE(GlobalUnitSystemsHolder(), nullptr);
    std::vector<std::string> guids;
    for (std::int32_t i = 0; i < GlobalUnitSystemsHolder()->UnitSystems()->Count(); ++i)
      guids.push_back(GlobalUnitSystemsHolder()->UnitSystems()->GetUnitGUID(i));
    EXPECT_EQ(guids, current.GUIDs);
    // Without a stored choice the current system is the empty GUID, which stands for the database
    // units.
    EXPECT_EQ(CurrentUnitSystem(), current.Current != nullptr ? current.Current : "");

    StopCore();
    // The stop releases the holder and also forgets the current system, so the next start depends
    // on the stored settings alone.
    EXPECT_EQ(GlobalUnitSystemsHolder(), nullptr);
    EXPECT_EQ(CurrentUnitSystem(), "");
  }
}

// Here a damaged file ends the start with an error, unlike a damaged unit catalogue file, which is
// logged while the start goes on.
TEST_F(UnitSystemsStartTest, ADamagedFileStopsTheStart) {
  PutFileText(SystemsFile(), "VARNIK-USERUNITSYSTEM, but nothing behind it");
  const EVarnikError error = RaisedError([] { StartCore(); });
  std::string lines;
  // The error can carry several lines. They are joined because the file name may stand in any of
  // them, and the whole text is printed if it is not found.
  for (const std::string& line : LinesOf(error.Errors())) lines += line + "\n";
  EXPECT_NE(lines.find(std::string(kUserUnitSystemsFile)), std::string::npos) << lines;
  EXPECT_FALSE(CoreSystemFilesLoaded());
}

}  // namespace
}  // namespace varnik
