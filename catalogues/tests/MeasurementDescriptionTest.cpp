// The measurement description: "INVDEF.SYS" with the built-in data type "G78", its version
// checks, the structural check, parameter renumbering, the completion of a database's
// description from the system one, and its part of the core start.
#include "catalogues/measurements/MeasurementDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {
namespace {

// Builds small measurement descriptions in memory, saves them to "INVDEF.SYS" in a temporary
// folder and checks what comes back after a load, a copy, a repair, a completion or a core start.
// The helpers build a tree of root data types, parameter groups and sub data types, then flatten
// it to plain vectors, so that whole descriptions compare in one expectation. The first fixture
// works on a description it owns; the second sets up a system folder from which StartCore() loads
// the file. Both register the classes offered here before they create an object.
void ProvideDescriptionTestClasses() {
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
}

TGClass_MeasurementInvType* AddInvType(TGClass_MeasurementDescription& description, std::string_view descriptor,
                                       TMesPointRegType regType, std::initializer_list<const char*> dataTypes) {
  TGClass_MeasurementInvType* invType = description.GetInvTypes()->AddInvType(descriptor);
  invType->SetOptions(regType);
  for (const char* dataType : dataTypes) invType->GetDataTypes()->AddString(dataType);
  return invType;
}

TGClass_FieldDefs* AddGroup(TGClass_MeasurementDataType& dataType, std::string_view group) {
  return DataTypeParameterGroups(dataType)->AddGroup(group, group)->GetParamDefs();
}

// Sub data types do not hang directly under their parent but in a group in between. The first
// group is reused when there is one, so a second call for the same parent adds a sibling;
// otherwise "subs" is created.
TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataType& parent, std::string_view descriptor) {
  TGClass_MeasurementDataTypeGroups* groups = parent.MeasurementDataTypeGroups();
  TGClass_MeasurementDataTypeGroup* group = groups->Count() > 0 ? groups->Group(0) : groups->AddGroup("subs");
  return group->MeasurementDataTypes()->AddDataType(descriptor);
}

// Lists only the roots, in collection order. The sub data type "SOS" stays out and has to be
// looked up with DATATYPE_COMPLEX_FindDataType().
std::vector<std::string> DataTypeDescriptors(const TGClass_MeasurementDescription& description) {
  std::vector<std::string> descriptors;
  const TGClass_MeasurementDataTypes* roots = description.GetDataTypes();
  for (std::int32_t i = 0; i < roots->DataTypeCount(); ++i) descriptors.push_back(roots->DataType(i)->Descriptor());
  return descriptors;
}

std::vector<std::string> ListOf(const TGClass_StringList& list) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < list.Count(); ++i) lines.push_back(list.GetString(i));
  return lines;
}

// Goes root by root and, within a root, through COMPLEX_Members(), which yields the root itself
// and its sub data types. The result has the order in which the repair hands out its numbers.
std::vector<std::uint32_t> ParamIDs(const TGClass_MeasurementDescription& description) {
  std::vector<std::uint32_t> ids;
  const TGClass_MeasurementDataTypes* roots = description.GetDataTypes();
  for (std::int32_t i = 0; i < roots->DataTypeCount(); ++i)
    for (TGClass_MeasurementDataType* member : roots->DataType(i)->COMPLEX_Members())
      for (const TGClass_FieldDef* field : member->Parameters()) ids.push_back(field->Param_ID());
  return ids;
}

// A sample type (lists water and G78 support), a location type and two data types, one with a
// sub data type.
void FillDescription(TGClass_MeasurementDescription& description) {
  AddInvType(description, "PRB", mprt_PrbReg, {"WAS"});
  AddInvType(description, "LOC", mprt_LocReg, {"WAS", "SOI"});
  TGClass_MeasurementDataType* water = description.GetDataTypes()->AddDataType("WAS");
  TGClass_FieldDefs* params = AddGroup(*water, "CHEM");
  // The numbers 7, 3, 4 and 9 are distinct but neither ascending nor gapless, so a renumbering
  // shows at once.
  params->AddField("PH", "N", 10, 2, "pH")->SetParam_ID(7);
  params->AddField("LF", "N", 10, 2, "conductivity")->SetParam_ID(3);
  TGClass_MeasurementDataType* soil = description.GetDataTypes()->AddDataType("SOI");
  AddGroup(*soil, "SOIL")->AddField("ORG", "N", 10, 2, "organic")->SetParam_ID(4);
  AddGroup(*AddSub(*soil, "SOS"), "GRAIN")->AddField("D50", "N", 10, 3, "d50")->SetParam_ID(9);
}

// Gives a test an empty description and a temporary folder. A test that creates the system
// description need not free it, as the destructor does.
class MeasurementDescriptionTest : public TTempFolderTest {
 protected:
  MeasurementDescriptionTest() : TTempFolderTest("mdesc") {
    RegisterCoreClassesOnce(&ProvideDescriptionTestClasses);
    description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  }
  ~MeasurementDescriptionTest() override { FreeSystemMeasurementDescription(); }

  std::string FolderName() const { return PathOf("") + "/"; }
  // The saved file with its version bytes replaced (they follow the identifier).
  void WriteVersion(std::uint8_t major, std::uint8_t minor) {
    // Needs a file saved beforehand. The identifier has 15 characters, so the major version is the
    // byte at offset 15 from its start and the minor version the one after. The rest of the file
    // stays as it was, so a refusal comes from the version alone.
    std::string bytes = ReadBytes("INVDEF.SYS");
    const std::size_t at = bytes.find("Varnik20-INVDEF") + 15;
    bytes[at] = static_cast<char>(major);
    bytes[at + 1] = static_cast<char>(minor);
    WriteBytes("INVDEF.SYS", bytes);
  }

  std::unique_ptr<TGClass_MeasurementDescription> description;
};

// "G78" is added in memory before the save, yet must not reach the file; the load adds it again.
// If the file held it as well, a load could end up with two.
TEST_F(MeasurementDescriptionTest, RoundTripKeepsExactlyOneSystemDataTypeAtTheEnd) {
  FillDescription(*description);
  description->DESCRIPTION_AddSystemDataTypes();
  description->DESCRIPTION_SaveToFolder(FolderName());

  // The file: the old class, the identifier and version 2.3, and no "G78" in any form.
  const std::string bytes = ReadBytes("INVDEF.SYS");
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x38\x08", 2));
  const std::size_t id = bytes.find("Varnik20-INVDEF");
  ASSERT_NE(id, std::string::npos);
  EXPECT_EQ(bytes.substr(id + 15, 2), std::string("\x02\x03", 2));
  // Looks for the name with two bytes per character. The literal is split because "\07" in one
  // piece would be read as an octal escape, and the length 6 is given because the text contains
  // zero bytes.
  EXPECT_EQ(bytes.find(std::string("G\0" "7\0" "8\0", 6)), std::string::npos);
  EXPECT_EQ(bytes.find("G78"), std::string::npos);
  // In memory it is back after the save.
  EXPECT_EQ(DataTypeDescriptors(*description), (std::vector<std::string>{"WAS", "SOI", "G78"}));

  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  loaded->DESCRIPTION_LoadFromFolder(FolderName(), {});
  EXPECT_EQ(DataTypeDescriptors(*loaded), (std::vector<std::string>{"WAS", "SOI", "G78"}));
  // "PRB" was filled with "WAS" alone and has "G78" after the load, while "LOC", of the other
  // registration type, keeps its list unchanged.
  EXPECT_EQ(ListOf(*loaded->GetInvTypes()->FindInvType("PRB")->GetDataTypes()),
            (std::vector<std::string>{"WAS", "G78"}));
  EXPECT_EQ(ListOf(*loaded->GetInvTypes()->FindInvType("LOC")->GetDataTypes()),
            (std::vector<std::string>{"WAS", "SOI"}));
  EXPECT_NE(loaded->DATATYPE_COMPLEX_FindDataType("SOS"), nullptr);

  // The built-in data type as the system defines it.
  const TGClass_MeasurementDataType* g78 = loaded->DATATYPE_ROOT_FindDataType("G78");
  EXPECT_EQ(g78->Options(), 12384u);
  const TGClass_MeasurementParameterGroup* group = DataTypeParameterGroups(*g78)->Group(0);
  EXPECT_EQ(group->Descriptor(), "G78");
  EXPECT_EQ(group->GetPVWord32(TGClass_MeasurementParameterGroup::OptionsIdent), 3u);
  const struct {
    const char* Name;
    const char* Type;
    int Len;
    int Cnt;
  } fields[] = {{"GRZRESULT", "M", 0, 1}, {"GRZSOIL", "C", 60, 2}};
  ASSERT_EQ(group->GetParamDefs()->FieldCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const TGClass_FieldDef* field = group->GetParamDefs()->FieldDef(i);
    EXPECT_EQ(field->Field_Name(), fields[i].Name);
    EXPECT_EQ(field->Field_Type(), fields[i].Type);
    EXPECT_EQ(field->Field_Len(), fields[i].Len);
    EXPECT_EQ(field->Field_Cnt(), fields[i].Cnt);
    EXPECT_EQ(field->Field_Opt(), 768u);
    EXPECT_EQ(field->Field_Grp(), "G78");
  }

  // A second save and load still gives one.
  loaded->DESCRIPTION_SaveToFolder(FolderName());
  auto again = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  again->DESCRIPTION_LoadFromFolder(FolderName(), {});
  EXPECT_EQ(DataTypeDescriptors(*again), (std::vector<std::string>{"WAS", "SOI", "G78"}));
}

// Every parameter of every member, one line each: member, group and the field's stored items.
std::vector<std::string> ParameterLines(const TGClass_MeasurementDescription& description) {
  std::vector<std::string> lines;
  const TGClass_MeasurementDataTypes* roots = description.GetDataTypes();
  for (std::int32_t i = 0; i < roots->DataTypeCount(); ++i)
    for (TGClass_MeasurementDataType* member : roots->DataType(i)->COMPLEX_Members())
      for (const TG_Varnik* group : member->ParameterGroups()) {
        const TGClass_FieldDefs* defs = TGClass_MeasurementDataType::GroupParamDefs(*group);
        // A group without field definitions is printed with -1, which keeps it apart from one with
        // an empty set, printed with 0.
        lines.push_back(member->Descriptor() + " " + TGClass_MeasurementDataType::GroupDescriptor(*group) + ": " +
                        std::to_string(defs != nullptr ? defs->FieldCount() : -1));
        for (std::int32_t f = 0; defs != nullptr && f < defs->FieldCount(); ++f) {
          const TGClass_FieldDef* field = defs->FieldDef(f);
          lines.push_back("  " + field->Field_Name() + " " + field->Field_Type() + " " +
                          std::to_string(field->Field_Len()) + "." + std::to_string(field->Field_Dec()) + " " +
                          field->Field_Long() + " [" + field->Field_Unit() + "] " + field->Field_Grp() + " #" +
                          std::to_string(field->Param_ID()));
        }
      }
  return lines;
}

// A root whose sub data types (two levels) carry their own parameter groups with fields.
void FillComplexDescription(TGClass_MeasurementDescription& description) {
  // The tree is "GWA" over "GWS" over "GWF", and "GWS" has two groups. The fields differ in type,
  // length, decimals and unit, so that ParameterLines() shows a dropped or swapped item.
  TGClass_MeasurementDataType* root = description.GetDataTypes()->AddDataType("GWA");
  TGClass_FieldDefs* head = AddGroup(*root, "HEAD");
  head->AddField("PH", "N", 10, 2, "pH")->SetParam_ID(1);
  TGClass_MeasurementDataType* sub = AddSub(*root, "GWS");
  TGClass_FieldDefs* ions = AddGroup(*sub, "IONS");
  ions->AddField("NA", "N", 12, 3, "sodium")->SetParam_ID(2);
  ions->FieldDef(0)->SetField_Unit("mg/l");
  ions->AddField("CL", "N", 12, 3, "chloride")->SetParam_ID(3);
  AddGroup(*sub, "NOTE")->AddField("REMARK", "C", 80, 0, "remark")->SetParam_ID(4);
  AddGroup(*AddSub(*sub, "GWF"), "FRAC")->AddField("D50", "N", 10, 4, "d50")->SetParam_ID(5);
}

TEST_F(MeasurementDescriptionTest, SubDataTypeParametersSurviveFileAndCopy) {
  FillComplexDescription(*description);
  description->DESCRIPTION_SaveToFolder(FolderName());
  // Taken after the save, which appends "G78" with its two fields again.
  const std::vector<std::string> expected = ParameterLines(*description);
  // The groups are "HEAD", "IONS", "NOTE", "FRAC" and "G78". Without this check, equally empty
  // results would pass the comparisons below.
  ASSERT_EQ(expected.size(), 12u);  // five groups and seven fields

  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  loaded->DESCRIPTION_LoadFromFolder(FolderName(), {});
  EXPECT_EQ(ParameterLines(*loaded), expected);

  auto copied = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  copied->AssignClass(description.get());
  EXPECT_EQ(ParameterLines(*copied), expected);
  // The copy of a loaded description as well (its groups come from the file).
  auto copiedLoaded = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  copiedLoaded->AssignClass(loaded.get());
  EXPECT_EQ(ParameterLines(*copiedLoaded), expected);
}

// The file is saved while the description is still empty, and the description is filled only
// afterwards. The two therefore differ, and a load that took over part of the file before refusing
// it would show in the data types or the investigation types.
TEST_F(MeasurementDescriptionTest, RefusedFilesLeaveTheDescriptionAsItWas) {
  description->DESCRIPTION_SaveToFolder(FolderName());
  FillDescription(*description);
  const std::vector<std::string> before = DataTypeDescriptors(*description);
  // A newer minor version is refused like a newer major one, with text 1627. Version 1 and a
  // missing file have texts of their own and share 1686.
  const struct {
    const char* Case;
    std::uint8_t Major, Minor;  // 0, 0: no file
    std::vector<std::uint16_t> Lines;
  } cases[] = {
      {"version 2.4", 2, 4, {1627}},
      {"version 3.0", 3, 0, {1627}},
      {"version 1", 1, 0, {3208, 1631, 1686}},
      {"missing", 0, 0, {3692, 1686}},
  };
  const std::string saved = ReadBytes("INVDEF.SYS");
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Puts the intact file back, since WriteVersion() changes it in place and the previous case
    // has left its own version in it.
    WriteBytes("INVDEF.SYS", saved);
    if (current.Major == 0)
      std::filesystem::remove(PathOf("INVDEF.SYS"));
    else
      WriteVersion(current.Major, current.Minor);
    const TRaisedVarnikError caught = ExpectVarnikError([&] { description->DESCRIPTION_LoadFromFolder(FolderName(), {}); });
    // Only the first twelve characters of a text are compared, so anything filled in further along
    // does not matter.
    for (std::uint16_t line : current.Lines)
      EXPECT_NE(caught.Lines.find(GetResourceText(line).substr(0, 12)), std::string::npos) << line << "\n" << caught.Lines;
    EXPECT_EQ(DataTypeDescriptors(*description), before);
    EXPECT_EQ(description->GetInvTypes()->Count(), 2);
  }
}

// After the rename there is no "INVDEF.SYS" in the folder, so the load succeeds only if it uses
// the given name.
TEST_F(MeasurementDescriptionTest, OtherFileNameInTheFolder) {
  FillDescription(*description);
  description->DESCRIPTION_SaveToFolder(FolderName());
  std::filesystem::rename(PathOf("INVDEF.SYS"), PathOf("OTHER.SYS"));
  auto loaded = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  loaded->DESCRIPTION_LoadFromFolder(FolderName(), "OTHER.SYS");
  EXPECT_EQ(DataTypeDescriptors(*loaded), (std::vector<std::string>{"WAS", "SOI", "G78"}));
}

TEST_F(MeasurementDescriptionTest, StructuralCheckNamesTheRepeatedDescriptor) {
  // The comparison ignores case and covers the data types below all roots together: "sos" below
  // "WAS" clashes with "SOS" below "SOI". The message names the descriptor met second in
  // collection order. As "WAS" comes before "SOI", that is "SOS" there, and "was" for the added
  // root.
  const struct {
    const char* Case;
    std::function<void(TGClass_MeasurementDescription&)> Build;
    std::uint16_t ID;  // 0: passes
    const char* Named;
  } cases[] = {
      {"distinct", [](TGClass_MeasurementDescription&) {}, 0, ""},
      {"investigation types differing in case",
       [](TGClass_MeasurementDescription& d) { AddInvType(d, "prb", mprt_PrbReg, {}); }, 6835, "prb"},
      {"sub data type named as a root",
       [](TGClass_MeasurementDescription& d) { AddSub(*d.DATATYPE_ROOT_FindDataType("WAS"), "sos"); }, 6819, "SOS"},
      {"root data types differing in case",
       [](TGClass_MeasurementDescription& d) { d.GetDataTypes()->AddDataType("was"); }, 6819, "was"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    // Built anew for each case, since the duplicates a case adds would make the next one fail as
    // well.
    auto checked = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    FillDescription(*checked);
    current.Build(*checked);
    if (current.ID == 0) {
      EXPECT_NO_THROW(checked->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs());
      continue;
    }
    const TRaisedVarnikError caught = ExpectVarnikError([&] { checked->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs(); });
    EXPECT_EQ(caught.ID, current.ID);
    EXPECT_EQ(caught.Category, EC_DataStructureError);
    EXPECT_NE(caught.Lines.find(GetResourceTextFmt(current.ID, {current.Named})), std::string::npos) << caught.Lines;
    EXPECT_NE(caught.Lines.find(GetResourceText(6834)), std::string::npos) << caught.Lines;
  }
}

TEST_F(MeasurementDescriptionTest, RepairNumbersParametersFrom50001InCollectionOrder) {
  FillDescription(*description);
  description->DESCRIPTION_AddSystemDataTypes();
  // Gives the highest number in use, here the 9 of "D50", not the number of parameters.
  EXPECT_EQ(description->COMPLEX_PARAMID_GetLast(), 9u);
  description->COMPLEX_PARAMID_RepairAll();
  // In order these are "PH", "LF", "ORG", "D50" and the two fields of "G78". Earlier numbers are
  // replaced even though they were unique.
  EXPECT_EQ(ParamIDs(*description), (std::vector<std::uint32_t>{50001, 50002, 50003, 50004, 50005, 50006}));
  EXPECT_EQ(description->COMPLEX_PARAMID_GetLast(), 50006u);
}

// "NOP" has no parameters itself, so a repair that skipped such a root would leave "X" of its sub
// data type at 5, the number "D50" also carries. "X" gets 50006, after the five fields of "GWA",
// and "G78" the last two.
TEST_F(MeasurementDescriptionTest, RepairNumbersSubDataTypesBelowARootWithoutParameters) {
  FillComplexDescription(*description);
  TGClass_MeasurementDataType* bare = description->GetDataTypes()->AddDataType("NOP");
  AddGroup(*AddSub(*bare, "NPS"), "G")->AddField("X", "N", 10, 2, "x")->SetParam_ID(5);
  description->DESCRIPTION_AddSystemDataTypes();
  description->COMPLEX_PARAMID_RepairAll();
  EXPECT_EQ(ParamIDs(*description),
            (std::vector<std::uint32_t>{50001, 50002, 50003, 50004, 50005, 50006, 50007, 50008}));
}

TEST_F(MeasurementDescriptionTest, DeletingARootStrikesItsMembersFromTheInvestigationTypes) {
  FillDescription(*description);
  description->GetInvTypes()->FindInvType("LOC")->GetDataTypes()->AddString("sos");
  description->DATATYPE_COMPLEX_DeleteDataType("SOS");  // a sub data type stays
  EXPECT_NE(description->DATATYPE_COMPLEX_FindDataType("SOS"), nullptr);
  // Takes "SOI" out together with its sub data type and strikes both names from "LOC", ignoring
  // case: the list shrinks from "WAS", "SOI", "sos" to "WAS".
  description->DATATYPE_COMPLEX_DeleteDataType("SOI");
  EXPECT_EQ(DataTypeDescriptors(*description), (std::vector<std::string>{"WAS"}));
  EXPECT_EQ(ListOf(*description->GetInvTypes()->FindInvType("LOC")->GetDataTypes()),
            (std::vector<std::string>{"WAS"}));
}

TEST_F(MeasurementDescriptionTest, CompletionTakesTheSystemTextsOfNamesakesOnly) {
  CreateSystemMeasurementDescription();
  TGClass_MeasurementDescription& system = *SystemMeasurementDescription();
  FillDescription(system);
  system.DATATYPE_ROOT_FindDataType("WAS")->DisplayName_LocalizeStrings()->SetString(gstr_english, "Water");
  system.DATATYPE_ROOT_FindDataType("WAS")->SetOptions(0x11);  // bits 0 and 4 are system options
  system.GetInvTypes()->FindInvType("PRB")->GetDisplayName_LocalizeStrings()->SetString(gstr_english, "Sample");

  // "prb" has the system's "PRB" as its namesake despite the case. "OWN" has none, neither as an
  // investigation type nor as a data type, and must come through unchanged.
  AddInvType(*description, "prb", mprt_PrbReg, {"WAS"});
  AddInvType(*description, "OWN", mprt_LocReg, {"OWN"});
  description->GetInvTypes()->FindInvType("OWN")->GetDisplayName_LocalizeStrings()->SetString(gstr_english, "Own");
  TGClass_MeasurementDataType* water = description->GetDataTypes()->AddDataType("WAS");
  AddGroup(*water, "CHEM")->AddField("PH", "N", 10, 2, "local pH");
  TGClass_MeasurementDataType* own = description->GetDataTypes()->AddDataType("OWN");
  own->DisplayName_LocalizeStrings()->SetString(gstr_english, "Own type");
  // One of the two system bits is set on purpose: without a namesake in the system description,
  // the completion must not clear it.
  own->SetOptions(0x10);
  AddGroup(*own, "G")->AddField("X", "N", 10, 2, "own x");

  // Completes in place: "water" and "own" are read again afterwards through the pointers taken
  // before the call.
  description->DESCRIPTION_AddSystemDataTypeParameters(nullptr);
  EXPECT_EQ(water->DisplayName_LocalizeStrings()->GetUIString(gstr_english), "Water");
  EXPECT_EQ(water->Options() & 0x11u, 0x11u);
  EXPECT_EQ(own->DisplayName_LocalizeStrings()->GetUIString(gstr_english), "Own type");
  EXPECT_EQ(own->Options(), 0x10u);
  EXPECT_EQ(description->GetInvTypes()->FindInvType("prb")->GetDisplayName_LocalizeStrings()->GetUIString(gstr_english),
            "Sample");
  EXPECT_EQ(description->GetInvTypes()->FindInvType("OWN")->GetDisplayName_LocalizeStrings()->GetUIString(gstr_english),
            "Own");
}

// ---- Core start ----

class MeasurementCoreStartTest : public TTempFolderTest {
 protected:
  MeasurementCoreStartTest() : TTempFolderTest("mdescstart") {
    RegisterCoreClassesOnce(&ProvideDescriptionTestClasses);
    // Start steps outlive a single test, so leftovers are dropped before the two services
    // register. The data folder has to be set before StartCore() runs, and the empty dictionary
    // registration gives the dictionary part its file.
    ResetCoreSystemFileStepsForTests();
    RegisterDictionaryServices();
    RegisterMeasurementServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateEmptyDictionaryRegistrationFile(SystemFolder());
  }
  ~MeasurementCoreStartTest() override {
    // Stops the core while the test folder is still set, then takes back folder, steps and
    // interfaces. A test may have called StopCore() already, so the call has to bear a repeat.
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
    ResetSubsystemInterfaces();
  }
  std::string SystemFolder() { return PathOf("data/SYSLIB") + "/"; }
};

TEST_F(MeasurementCoreStartTest, StartLoadsRepairsAndLinksAndStopFrees) {
  {
    // The inner block frees the written description before the start, so what the system
    // description holds comes from the file.
    auto written = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    FillDescription(*written);
    written->DESCRIPTION_SaveToFolder(SystemFolder());
  }
  ASSERT_NO_THROW(StartCore());
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(DataTypeDescriptors(*system), (std::vector<std::string>{"WAS", "SOI", "G78"}));
  const std::vector<std::uint32_t> ids = ParamIDs(*system);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.size(), 6u);  // PH, LF, ORG, the sub data type's D50 and the two of "G78"
  // The file carries 7, 3, 4 and 9; the start renumbers, so the ids run from 50001 to 50006
  // without a gap.
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], 50001 + i);
  EXPECT_NE(SystemDictionaryRegistration()->OnGLOBAL_MeasurementDescription_DictionaryUsed, nullptr);
  EXPECT_TRUE(CoreSystemFilesLoaded());
  StopCore();
  EXPECT_EQ(SystemMeasurementDescription(), nullptr);
}

TEST_F(MeasurementCoreStartTest, EmptyFileStartsAndMissingFileStopsTheStart) {
  // The first call creates the file and returns true; with the file in place, the second returns
  // false.
  EXPECT_TRUE(CreateEmptyMeasurementDescriptionFile(SystemFolder()));
  EXPECT_FALSE(CreateEmptyMeasurementDescriptionFile(SystemFolder()));
  ASSERT_NO_THROW(StartCore());
  EXPECT_EQ(DataTypeDescriptors(*SystemMeasurementDescription()), (std::vector<std::string>{"G78"}));
  StopCore();

  // The core has been stopped, so the next start has to read the folder again. It fails with 3692,
  // whose text a direct load of a missing file reports too.
  std::filesystem::remove(SystemFolder() + "INVDEF.SYS");
  const TRaisedVarnikError caught = ExpectVarnikError([] { StartCore(); });
  EXPECT_EQ(caught.ID, 3692);
  EXPECT_FALSE(CoreSystemFilesLoaded());
}

TEST_F(MeasurementCoreStartTest, DatabaseModelAsksTheSystemForInvestigationTypeNames) {
  const auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // Before the start there is no system description to ask, and the answer is nullopt rather than
  // an error.
  EXPECT_EQ(MeasurementDescription().InvestigationTypeDisplayName(*database, "PRB"), std::nullopt);
  {
    auto written = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    FillDescription(*written);
    written->GetInvTypes()->FindInvType("PRB")->GetDisplayName_LocalizeStrings()->SetString(gstr_automatic, "Sample");
    written->DESCRIPTION_SaveToFolder(SystemFolder());
  }
  ASSERT_NO_THROW(StartCore());
  // The lookup ignores case. An unknown descriptor gives nullopt, the same answer as before the
  // start.
  EXPECT_EQ(MeasurementDescription().InvestigationTypeDisplayName(*database, "prb"), "Sample");
  EXPECT_EQ(MeasurementDescription().InvestigationTypeDisplayName(*database, "XXX"), std::nullopt);
}

}  // namespace
}  // namespace varnik
