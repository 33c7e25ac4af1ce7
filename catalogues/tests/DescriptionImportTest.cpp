// Importing data types into a description: copies with their investigation types and new
// parameter IDs, extensions, merges, the system update and its checks, comparison, the copy of
// one investigation type, user-right options and the sample-import data type.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// Exercises the import of measurement data types from a source description into an own one. The
// fixture starts both empty, and the tests build small trees of main data types, sub data types
// and parameters with AddRoot, AddSub and AddParameter. They then run an import on the own
// description and compare names, parameter IDs and investigation-type lists. The system update
// additionally takes two dictionary registrations and two folders. Expected texts rely on the
// English message table that the fixture holds for the length of a test.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideDictionaryRegistrationClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
  ProvideFormulaAndPlausibilityClasses();
  ProvideMeasurementDescriptionClasses();
}

// Holds the own description, which is always the target of an import, and the source it reads
// from. Some tests replace both inside a loop to start each case afresh.
class DescriptionImportTest : public TTempFolderTest {
 protected:
  // The classes must be registered before the descriptions are created. The system structures are
  // process-wide and stay in place after a test, so they are created only if no earlier test has
  // done so.
  DescriptionImportTest() : TTempFolderTest("descimport") {
    RegisterCoreClassesOnce(&ProvideClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    own = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    source = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    sourceDicREG = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    ownDicREG = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  }

  // The display name is built from the descriptor, so W01 becomes "Name W01"; the expected
  // messages and difference texts contain it in that form.
  static TGClass_MeasurementDataType* AddRoot(TGClass_MeasurementDescription& description, std::string_view descriptor) {
    TGClass_MeasurementDataType* dataType = description.GetDataTypes()->AddDataType(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Name " + std::string(descriptor));
    return dataType;
  }
  // Looks for the group by GUID and creates it on first use, so sub data types added with the same
  // group label share one group.
  static TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataType& parent, std::string_view descriptor,
                                             std::string_view group = "G") {
    TGClass_MeasurementDataTypeGroups* groups = parent.MeasurementDataTypeGroups();
    TGClass_MeasurementDataTypeGroup* found = nullptr;
    for (std::int32_t i = 0; i < groups->Count(); ++i)
      if (groups->Group(i)->GUID() == group) found = groups->Group(i);
    if (found == nullptr) {
      found = groups->AddGroup(group);
      found->SetGUID(group);
    }
    TGClass_MeasurementDataType* sub = found->MeasurementDataTypes()->AddDataType(descriptor);
    sub->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Name " + std::string(descriptor));
    return sub;
  }
  // Leaves the parameter ID to the caller.
  static TGClass_FieldDef* AddParameter(TGClass_MeasurementDataType& dataType, std::string_view name,
                                        std::string_view group = "P") {
    TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(dataType);
    TGClass_MeasurementParameterGroup* found = groups->GROUPS_FindGroup(group);
    if (found == nullptr) found = groups->AddGroup(group, group);
    TGClass_FieldDef* field = found->GetParamDefs()->AddDoubleFieldDef(name, name);
    field->SetField_Grp(group);
    // Numbered after the field has been added, so the first field of a group gets 1 and the second
    // 2. The extension test depends on these numbers.
    field->SetField_Cnt(static_cast<std::uint16_t>(found->GetParamDefs()->FieldCount()));
    return field;
  }
  // An unknown investigation type gives the same empty list as one without data types. The
  // descriptors are returned as stored, whether or not a data type of that name exists.
  static std::vector<std::string> InvTypeList(const TGClass_MeasurementDescription& description, std::string_view invType) {
    const TGClass_MeasurementInvType* found = description.GetInvTypes()->FindInvType(invType);
    if (found == nullptr) return {};
    std::vector<std::string> list;
    for (std::int32_t i = 0; i < found->GetDataTypes()->Count(); ++i) list.push_back(found->GetDataTypes()->GetString(i));
    return list;
  }
  // Collects the IDs of the main data type and its sub data types in member order, so an expected
  // list also fixes the order of numbering. The const_cast only serves to reach COMPLEX_Members;
  // nothing is changed.
  static std::vector<std::uint32_t> ParamIDs(const TGClass_MeasurementDataType& root) {
    std::vector<std::uint32_t> ids;
    for (TGClass_MeasurementDataType* member : const_cast<TGClass_MeasurementDataType&>(root).COMPLEX_Members())
      for (const TGClass_FieldDef* field : member->Parameters()) ids.push_back(field->Param_ID());
    return ids;
  }
  // The two folders are only named here, not created, so a test can take the existence of "dst" as
  // a sign that the update wrote something.
  void SystemUpdate(bool withMessage = false) {
    own->DESCRIPTION_SYSTEM_Update(*source, *sourceDicREG, *ownDicREG, Folder().string() + "/src/",
                                   Folder().string() + "/dst/", withMessage);
  }

  // As the first member it is set up before the constructor body runs and is destroyed after the
  // descriptions.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDescription> own;
  std::unique_ptr<TGClass_MeasurementDescription> source;
  std::unique_ptr<TGClass_DictionaryRegistration> sourceDicREG;
  std::unique_ptr<TGClass_DictionaryRegistration> ownDicREG;
};

TEST_F(DescriptionImportTest, AddedDataTypeIsNumberedAndJoinsTheSourcesInvestigationTypes) {
  // Sets the highest ID already in use, so numbering of the copy must go on from 50008.
  AddParameter(*AddRoot(*own, "OLD"), "A")->SetParam_ID(50007);
  TGClass_MeasurementDataType* water = AddRoot(*source, "W01");
  AddParameter(*water, "PH")->SetParam_ID(3);
  AddParameter(*water, "NO3")->SetParam_ID(4);
  AddParameter(*AddSub(*water, "W02"), "CL")->SetParam_ID(5);
  // Only the main data type is listed in the source; its sub data type W02 has to be added to the
  // own list by the import.
  source->GetInvTypes()->AddInvType("PRB")->GetDataTypes()->AddString("W01");
  source->GetInvTypes()->AddInvType("LOC")->GetDataTypes()->AddString("X99");
  own->GetInvTypes()->AddInvType("prb")->GetDataTypes()->AddString("GONE");

  TGClass_MeasurementDataType* copy = own->DATATYPE_COMPLEX_AddDataType(*source, *water, nullptr, nullptr);
  ASSERT_NE(copy, water);
  EXPECT_EQ(ParamIDs(*copy), (std::vector<std::uint32_t>{50008, 50009, 50010}));
  // Numbering applies to the copy, and the source keeps its IDs 3, 4 and 5.
  EXPECT_EQ(ParamIDs(*water), (std::vector<std::uint32_t>{3, 4, 5}));
  // The own investigation type of that descriptor (any case) gets the data type and its sub data
  // types; descriptors that name no data type are dropped; the other type is not copied.
  EXPECT_EQ(InvTypeList(*own, "PRB"), (std::vector<std::string>{"W01", "W02"}));
  EXPECT_EQ(own->GetInvTypes()->Count(), 1);

  // The selection names parameters of the main data type. PH is left out, NO3 stays, and the sub
  // data type's CL stays although it is not selected.
  TStringList selected{"NO3"};
  auto other = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  TGClass_MeasurementDataType* reduced = other->DATATYPE_COMPLEX_AddDataType(*source, *water, nullptr, &selected);
  EXPECT_EQ(reduced->Parameters().size(), 1u);
  // With no IDs in use in this description the numbers start at 50001, for NO3 and then CL.
  EXPECT_EQ(ParamIDs(*reduced), (std::vector<std::uint32_t>{50001, 50002}));  // the sub data type keeps its own
  // This description had no investigation type PRB beforehand, so the import has to create it.
  EXPECT_EQ(InvTypeList(*other, "PRB"), (std::vector<std::string>{"W01", "W02"}));
}

TEST_F(DescriptionImportTest, ExtendingAddsMissingParametersAndTheirGroups) {
  TGClass_MeasurementDataType* mine = AddRoot(*own, "W01");
  AddParameter(*mine, "PH", "P")->SetParam_ID(50004);
  TGClass_MeasurementDataType* theirs = AddRoot(*source, "W01");
  AddParameter(*theirs, "PH", "P");
  // A number above those in the own group, where PH has 1. TEMP arrives with 9, the highest
  // becomes 9, and TEMP ends up with 10.
  AddParameter(*theirs, "TEMP", "P")->SetField_Cnt(9);
  AddParameter(*theirs, "X", "Q");
  AddParameter(*theirs, "NO3", "Q");
  auto added = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  own->DATATYPE_COMPLEX_ExtendDataType(*theirs, *mine, nullptr, added.get());

  std::vector<std::string> names;
  for (const TGClass_FieldDef* field : mine->Parameters()) names.push_back(field->Field_Name());
  EXPECT_EQ(names, (std::vector<std::string>{"PH", "TEMP", "X", "NO3"}));
  // PH keeps the ID it had; only the three added parameters are numbered, following on from it.
  EXPECT_EQ(ParamIDs(*mine), (std::vector<std::uint32_t>{50004, 50005, 50006, 50007}));
  // Group Q existed only in the source: its copy holds only the added fields.
  const TGClass_MeasurementParameterGroup* q = DataTypeParameterGroups(*mine)->GROUPS_FindGroup("Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetParamDefs()->FieldCount(), 2);
  // The field number follows the highest in the group, the new field's own number counted.
  EXPECT_EQ(mine->MESPARAM_DATTYPE_FindFieldDef("TEMP")->Field_Cnt(), 10);
  // The optional last argument receives the fields that were added: TEMP, X and NO3, without the
  // existing PH.
  EXPECT_EQ(added->FieldCount(), 3);

  // A second run finds all four names present and adds nothing. It also shows that the list of
  // added fields may be left out.
  own->DATATYPE_COMPLEX_ExtendDataType(*theirs, *mine, nullptr, nullptr);
  EXPECT_EQ(mine->Parameters().size(), 4u);
}

// Covers the three ways a sub data type can meet the own tree: W02 exists and lacks one parameter,
// W03 is new in an existing group, and W04 is new in a group the own data type does not have.
TEST_F(DescriptionImportTest, MergeKeepsOwnContentAndAddsSubDataTypes) {
  TGClass_MeasurementDataType* mine = AddRoot(*own, "W01");
  AddParameter(*mine, "PH")->SetField_Long("own long name");
  AddParameter(*AddSub(*mine, "W02"), "CL");
  TGClass_MeasurementDataType* theirs = AddRoot(*source, "W01");
  AddParameter(*theirs, "PH")->SetField_Long("their long name");
  TGClass_MeasurementDataType* theirSub = AddSub(*theirs, "W02");
  AddParameter(*theirSub, "CL");
  AddParameter(*theirSub, "SO4");
  AddSub(*theirs, "W03");
  AddSub(*theirs, "W04", "H");
  source->GetInvTypes()->AddInvType("PRB")->GetDataTypes()->AddString("W01");

  own->DESCRIPTION_COMPLEX_UpdateDataType(*source, *theirs, *mine, nullptr);
  std::vector<std::string> members;
  for (const TGClass_MeasurementDataType* member : mine->COMPLEX_Members()) members.push_back(member->Descriptor());
  EXPECT_EQ(members, (std::vector<std::string>{"W01", "W02", "W03", "W04"}));
  // Parameters present on both sides are not overwritten, so the own long name wins.
  EXPECT_EQ(mine->MESPARAM_DATTYPE_FindFieldDef("PH")->Field_Long(), "own long name");
  EXPECT_NE(own->DATATYPE_COMPLEX_FindDataType("W02")->MESPARAM_DATTYPE_FindFieldDef("SO4"), nullptr);
  // The source lists W01 alone; the update enters the sub data types with it, old and new ones
  // alike.
  EXPECT_EQ(InvTypeList(*own, "PRB"), (std::vector<std::string>{"W01", "W02", "W03", "W04"}));
}

TEST_F(DescriptionImportTest, SystemUpdateRefusesConflictsAndBadNamesBeforeAnyChange) {
  // Each case starts from a harmless merge of W01 and lets Prepare add one reason to refuse the
  // whole update.
  struct TCase {
    std::string Name;
    std::function<void(TGClass_MeasurementDescription& own, TGClass_MeasurementDescription& source)> Prepare;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {"sub over a root",
       [](TGClass_MeasurementDescription&, TGClass_MeasurementDescription& from) { AddSub(*AddRoot(from, "S01"), "W01"); },
       "The sub data type to import Name W01  [W01] already exists as a main data type in the system settings."},
      {"root over a sub",
       [](TGClass_MeasurementDescription& to, TGClass_MeasurementDescription& from) {
         AddSub(*AddRoot(to, "R01"), "S09");
         AddRoot(from, "S09");
       },
       "The main data type to import Name S09  [S09] already exists as a sub data type n the system settings."},
      {"dictionary name leaving its folder",
       [](TGClass_MeasurementDescription&, TGClass_MeasurementDescription& from) {
         AddParameter(*AddRoot(from, "N01"), "CODE")->SetField_Dic("../evil");
       },
       "../evil"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    own = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    source = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    AddParameter(*AddRoot(*own, "W01"), "PH");
    // The parameter that would be merged if the update began before its checks were finished; its
    // absence afterwards shows that nothing was touched.
    AddParameter(*AddRoot(*source, "W01"), "NEW");
    c.Prepare(*own, *source);
    // Counted after Prepare, because one case adds the main data type R01 to the own description.
    const std::int32_t rootsBefore = own->GetDataTypes()->Count();
    try {
      SystemUpdate();
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_NE(ErrorListText(e, true).find(c.Message), std::string::npos) << ErrorListText(e, true);
    }
    EXPECT_EQ(own->GetDataTypes()->Count(), rootsBefore);
    EXPECT_EQ(own->DATATYPE_ROOT_FindDataType("W01")->MESPARAM_DATTYPE_FindFieldDef("NEW"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "dst"));
  }
}

TEST_F(DescriptionImportTest, SystemUpdateMergesUnlessTheHandlerDeclines) {
  for (const bool declines : {false, true}) {
    SCOPED_TRACE(declines ? "declined" : "merged");
    own = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    AddParameter(*AddRoot(*own, "W01"), "PH");
    source = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    AddParameter(*AddRoot(*source, "W01"), "NEW");
    AddParameter(*AddRoot(*source, "B01"), "X");
    std::vector<std::string> asked;
    // The return value decides: true merges the data type, false leaves the own one as it is. The
    // handler is asked only about W01; B01 is new to the own description and is copied without a
    // question, even in the declined pass.
    own->OnDTImportMessage = [&](TGClass_MeasurementDataType& dataType) {
      asked.push_back(dataType.Descriptor());
      return !declines;
    };
    SystemUpdate(true);
    EXPECT_EQ(asked, std::vector<std::string>{"W01"});
    EXPECT_EQ(own->DATATYPE_ROOT_FindDataType("W01")->MESPARAM_DATTYPE_HasField("NEW"), !declines);
    EXPECT_NE(own->DATATYPE_ROOT_FindDataType("B01"), nullptr);
  }
  // Without a handler, or without AWithMessage, the update merges.
  own->OnDTImportMessage = nullptr;
  SystemUpdate(true);
  EXPECT_TRUE(own->DATATYPE_ROOT_FindDataType("W01")->MESPARAM_DATTYPE_HasField("NEW"));
}

TEST_F(DescriptionImportTest, DifferencesListMissingDataTypesFirst) {
  AddRoot(*source, "M01");
  AddRoot(*source, "M02");
  AddParameter(*AddRoot(*source, "C01"), "NEW");
  AddRoot(*own, "C01");
  auto diffs = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypeDiffs>();
  // C01 stands first in the request but appears after M01 and M02 in the result, which otherwise
  // keeps the requested order. UNKNOWN exists in neither description and gets no entry between
  // them.
  own->CalculateDataTypeDiffs(*source, TStringList{"C01", "M01", "UNKNOWN", "M02"}, *diffs);
  // A lower bound, since an existing data type such as C01 may yield more than one difference.
  ASSERT_GE(diffs->Count(), 3);
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(diffs->Diff(i)->DataTypeDiffType(), measdtdt_DataTypeMissing);
    EXPECT_EQ(diffs->Diff(i)->SourceParameterName(), "(All)");
    EXPECT_EQ(diffs->Diff(i)->DiffDescription(), "Data type is missing");
  }
  EXPECT_EQ(diffs->Diff(0)->DataTypeName(), "Name M01  [M01]");
  EXPECT_EQ(diffs->Diff(1)->DataTypeName(), "Name M02  [M02]");
  EXPECT_EQ(diffs->Diff(2)->DataTypeDiffType(), measdtdt_ParameterMissing);
}

TEST_F(DescriptionImportTest, UserRightsHideAndProtectDataTypes) {
  struct TCase {
    std::int32_t Typ;
    const char* Val;
    std::uint32_t Options;
  };
  // 512 + 4 = 516. A matching right replaces bits 8 and 9 and leaves the others alone: the value
  // 256 turns 516 into 256 + 4 = 260, and 768 turns it into 772.
  constexpr std::uint32_t kStart = (1u << 9) | (1u << 2);  // read-only, large data model
  const TCase cases[] = {
      {2, "W01=256", (1u << 8) | (1u << 2)},
      {2, "W02=768", kStart | (1u << 8)},   // a sub data type
      {2, "W01=abc", kStart},
      {2, "W01", kStart},
      {2, "=256", kStart},
      {3, "W01=256", kStart},
      {2, "NONE=256", kStart},
  };
  TGClass_MeasurementDataType* root = AddRoot(*own, "W01");
  TGClass_MeasurementDataType* sub = AddSub(*root, "W02");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Val);
    // Both are reset for each case, as the rights change the options in place.
    root->SetOptions(kStart);
    sub->SetOptions(kStart);
    auto rights = TG_Varnik::CreateRoot<TGClass_UserRights>();
    rights->LoadRights(std::vector<TUserRightRow>{{1, "ALLUSERS", c.Typ, 0, c.Val, "", ""}}, "");
    own->USERRIGHTS_SetDataTypeOptions(*rights);
    // Every descriptor that matters here has three characters. Rows that name no data type fall
    // through to the main data type, which must then be unchanged.
    const std::string_view descriptor = std::string_view(c.Val).substr(0, 3);
    EXPECT_EQ((descriptor == "W02" ? sub : root)->Options(), c.Options);
  }
}

TEST_F(DescriptionImportTest, InvestigationTypeCopyAndSampleImportDataType) {
  TGClass_MeasurementDataType* water = AddRoot(*source, "W01");
  AddRoot(*source, "B01");
  TGClass_MeasurementInvType* prb = source->GetInvTypes()->AddInvType("PRB");
  for (const char* dataType : {"W01", "B01", "X99"}) prb->GetDataTypes()->AddString(dataType);
  AddRoot(*own, "B01");
  // Copies the investigation type with its list as it stands, including X99, which names no data
  // type. B01 already exists and is not added again, so W01 is the only new data type. The empty
  // and the unknown name change nothing.
  own->API_AddMeasurementDescription("prb", *source);
  own->API_AddMeasurementDescription("", *source);
  own->API_AddMeasurementDescription("NONE", *source);
  EXPECT_EQ(own->GetInvTypes()->Count(), 1);
  EXPECT_EQ(InvTypeList(*own, "PRB"), (std::vector<std::string>{"W01", "B01", "X99"}));
  EXPECT_EQ(own->GetDataTypes()->Count(), 2);
  // The own description gets its own copy of W01 rather than a reference to the source's object.
  EXPECT_NE(own->DATATYPE_ROOT_FindDataType("W01"), water);

  own->DATATYPE_AddEmptyDataTypeSampleImport("LOC");
  const TGClass_MeasurementDataType* empty = own->DATATYPE_ROOT_FindDataType("$SI");
  ASSERT_NE(empty, nullptr);
  // Bits 5 and 6 together, 32 + 64 = 96.
  EXPECT_EQ(empty->Options(), (1u << 5) | (1u << 6));
  EXPECT_EQ(empty->DisplayNameCLDefault(), "Without import of measurements");
  // The investigation type LOC did not exist in the own description, so the call creates it and
  // enters the placeholder data type.
  EXPECT_EQ(InvTypeList(*own, "LOC"), std::vector<std::string>{"$SI"});
}

}  // namespace
}  // namespace varnik
