// Parameter groups and measurement programs: class-stream round trips, validity rules,
// parameter-ID numbering, reductions, the parameter tree and the standard program.
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/ParameterGroups.h"

#include <gtest/gtest.h>

#include "core/app/LocalizeStrings.h"
#include "core/model/NamedTree.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDefs.h"

namespace varnik {
namespace {

// Builds parameter groups and measurement programs in memory, changes them through their own
// methods and compares the resulting state with fixed values. The base fixture registers the
// classes and gives each test a new, empty group collection; a derived fixture adds three programs
// beside it. Storage is tested by sending a collection through StreamRoundTrip and reading the
// loaded copy by position, so the order of insertion matters in nearly every expectation. Validity
// checks are reduced to short strings, which lets rule tests compare error numbers directly.
void ProvideClasses() {
  ProvideFieldClasses();
  ProvideParameterAndComparisonListClasses();
}

class ParameterGroupsTest : public ::testing::Test {
 protected:
  ParameterGroupsTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    groups = TG_Varnik::CreateRoot<TGClass_MeasurementParameterGroups>();
  }

  // Each entry of fields serves as both name and label of a double field, in the order given. An
  // empty list gives a group without parameters, which the caller can fill with other field types.
  TGClass_MeasurementParameterGroup* AddGroup(std::string_view descriptor, std::string_view name,
                                              std::initializer_list<std::string_view> fields) {
    TGClass_MeasurementParameterGroup* group = groups->AddGroup(descriptor, name);
    for (std::string_view field : fields) group->GetParamDefs()->AddDoubleFieldDef(field, field);
    return group;
  }

  // Folds the result into one string: "valid", or the error number as text. A failed expectation
  // then shows which rule answered, not just that one did.
  std::string Validate(TG_Varnik& object) {
    TTG_ValidInfo info;
    return object.ClassIsValid(nullptr, info) ? "valid" : std::to_string(info.ErrorNumber);
  }

  std::unique_ptr<TGClass_MeasurementParameterGroups> groups;
};

TEST_F(ParameterGroupsTest, GroupsRoundTripWithTheirParametersNamesAndOptions) {
  TGClass_MeasurementParameterGroup* metals = AddGroup("MET", "Metals", {"PB", "CD"});
  metals->SetIsVisible(true);
  metals->GetDisplayName_LocalizeStrings()->SetString(gstr_german, "Metalle");
  // Only CD gets an ID, so the loaded copy must return 7 at position 1 for both the order and the
  // ID to have survived.
  metals->GetParamDefs()->FieldDef(1)->SetParam_ID(7);
  AddGroup("ION", "Ions", {"NA"});

  auto loaded = StreamRoundTrip(*groups);
  ASSERT_EQ(loaded->GroupCount(), 2);
  const TGClass_MeasurementParameterGroup* group = loaded->Group(0);
  EXPECT_EQ(group->Descriptor(), "MET");
  EXPECT_TRUE(group->GetIsVisible());
  EXPECT_FALSE(loaded->Group(1)->GetIsVisible());
  EXPECT_EQ(group->GetDisplayName_LocalizeStrings()->GetString(gstr_german), "Metalle");
  EXPECT_EQ(group->GetParamDefs()->GetFieldName(1), "CD");
  EXPECT_EQ(group->GetParamDefs()->FieldDef(1)->Param_ID(), 7u);
  // NA exists only in the second group. The lookup has to return the group object of the loaded
  // collection, not the one it was written from.
  EXPECT_EQ(loaded->GROUPS_FindGroupByFieldName("NA"), loaded->Group(1));
}

// The group starts with an empty name, and a plain string is then stored under DisplayNameIdent.
// Loading turns that string into exactly one localized entry, from which the default display name
// and the user class name are answered.
TEST_F(ParameterGroupsTest, PlainNameOfOlderDefinitionsBecomesTheDisplayName) {
  TGClass_MeasurementParameterGroup* group = groups->AddGroup("OLD", "");
  group->SetPVString(TGClass_MeasurementParameterGroup::DisplayNameIdent, "Older group");
  auto loaded = StreamRoundTrip(*groups);
  const TGClass_LocalizeStrings* names = loaded->Group(0)->GetDisplayName_LocalizeStrings();
  EXPECT_EQ(names->Count(), 1);
  EXPECT_EQ(loaded->Group(0)->GetDisplayNameCLDefault(), "Older group");
  EXPECT_EQ(loaded->Group(0)->GetUserClassName(), "Older group");
}

// Validity reports one error only, so the order of the rules shows in the number. Case A breaks
// two rules, an empty name and a descriptor already used by "a", and must answer 6933, the number
// for the missing name.
TEST_F(ParameterGroupsTest, GroupValidityFirstFailingRuleWins) {
  struct Case {
    std::string descriptor, name, expected;
  };
  const Case cases[] = {
      {"A", "", "6933"},                // no name comes before the duplicate descriptor below
      {"B", "Metals [MET]", "5691"},    // a short-name reference in brackets
      {"C", "Metals [] x", "valid"},    // empty brackets are no reference
      {"D", "Heavy metals", "valid"},
  };
  AddGroup("a", "Duplicate", {"X"});  // same descriptor as case A ignoring case
  for (const Case& c : cases) {
    TGClass_MeasurementParameterGroup* group = groups->AddGroup(c.descriptor, c.name);
    EXPECT_EQ(Validate(*group), c.expected) << c.name;
  }
  // This group has a name, so its check gets as far as the duplicate rule. It runs after the loop
  // because the twin "A" is only added there.
  EXPECT_EQ(Validate(*groups->Group(0)), "5685");
  // The lookup tells the two descriptors apart by case, although validity counts them as
  // duplicates: "A" gives the group at index 1 and "a" the one at index 0.
  EXPECT_EQ(groups->GROUPS_FindGroup("A"), groups->Group(1));
  EXPECT_EQ(groups->GROUPS_FindGroup("a"), groups->Group(0));
}

// Numbering continues above the given value and skips fields that have an ID. With 100 passed in,
// A gets 101, B keeps its 7 and C in the next group gets 102, so the count runs on across groups.
TEST_F(ParameterGroupsTest, ParameterIDsNumberTheFieldsWithoutOne) {
  TGClass_MeasurementParameterGroup* first = AddGroup("G1", "One", {"A", "B"});
  AddGroup("G2", "Two", {"C"});
  first->GetParamDefs()->FieldDef(1)->SetParam_ID(7);
  groups->PARAMID_Actualize(100);
  EXPECT_EQ(groups->Group(0)->GetParamDefs()->FieldDef(0)->Param_ID(), 101u);
  EXPECT_EQ(groups->Group(0)->GetParamDefs()->FieldDef(1)->Param_ID(), 7u);
  EXPECT_EQ(groups->Group(1)->GetParamDefs()->FieldDef(0)->Param_ID(), 102u);
  EXPECT_EQ(groups->PARAMID_GetHighest(), 102u);
  EXPECT_EQ(groups->MESPARAM_FindFieldDefByParamID(7)->Field_Name(), "B");
  groups->PARAMID_ClearAll();
  // With every ID cleared the highest is 0, the value that stands for no ID.
  EXPECT_EQ(groups->PARAMID_GetHighest(), 0u);
}

TEST_F(ParameterGroupsTest, ReductionsRemoveFieldsAndTheGroupsLeftEmpty) {
  AddGroup("G1", "One", {"A", "B"});
  AddGroup("G2", "Two", {"C"});
  // The list names the fields to keep. A leaves G1, and C leaves G2, which then has no fields and
  // is removed by the same call.
  groups->MESPARAM_ReduceOnFieldList(TStringList{"B"});
  ASSERT_EQ(groups->GroupCount(), 1);
  EXPECT_EQ(groups->Group(0)->Descriptor(), "G1");
  EXPECT_EQ(groups->Group(0)->GetParamDefs()->FieldCount(), 1);

  // The property text has the form key=value, and the queries below pass only the key. B has no
  // such key, so the reduction drops it and D moves up to index 0.
  groups->Group(0)->GetParamDefs()->AddDoubleFieldDef("D", "D")->SetField_Prp("CAS=7439-92-1");
  TStringList withCas;
  groups->MESPARAM_GetByProperty(withCas, "CAS");
  EXPECT_EQ(withCas, (TStringList{"D"}));
  groups->MESPARAM_ReduceOnProperty("CAS");
  EXPECT_EQ(groups->Group(0)->GetParamDefs()->GetFieldName(0), "D");

  groups->MESPARAM_DeleteParamByFieldName("D");
  groups->GROUPS_RemoveEmptyGroups();
  EXPECT_EQ(groups->GroupCount(), 0);
}

TEST_F(ParameterGroupsTest, CopiesStateIndexesAndTimeStampsAcrossGroups) {
  AddGroup("G1", "One", {"A", "B"});
  TGClass_MeasurementParameterGroup* second = AddGroup("G2", "Two", {});
  EXPECT_FALSE(groups->MESPARAM_HasTimeStampParameter());
  second->GetParamDefs()->AddTimeStampFieldDef("TS", "Stamp");
  EXPECT_TRUE(groups->MESPARAM_HasTimeStampParameter());

  // Sets the index on all three fields, A, B and TS. TS is then changed to 1, which leaves two
  // fields with index 3.
  groups->MESPARAM_SetStateIndexes(3);
  second->GetParamDefs()->FieldDef(0)->StateIndex = 1;
  EXPECT_EQ(groups->MESPARAM_CountStateIndexes(3), 2);

  auto copies = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // Collects the fields in group order, so TS from the second group lands at index 2. The pointers
  // must differ from those in the groups, as the target collection holds its own definitions.
  groups->MESPARAM_GetParameters(*copies);
  ASSERT_EQ(copies->FieldCount(), 3);
  EXPECT_NE(copies->FieldDef(0), groups->Group(0)->GetParamDefs()->FieldDef(0));
  EXPECT_EQ(copies->GetFieldName(2), "TS");
}

// The group holds one field each of double, text, date and integer type, so the number filter has
// two to keep and two to drop.
TEST_F(ParameterGroupsTest, ParameterTreeKeepsOnlyNumericFieldsWhenAsked) {
  TGClass_MeasurementParameterGroup* group = AddGroup("MET", "Metals", {"PB"});
  group->GetParamDefs()->AddTextFieldDef("LAB", 20, "Laboratory");
  group->GetParamDefs()->AddDateFieldDef("DAY", "Day");
  group->GetParamDefs()->AddIntFieldDef("CNT", "Count");

  // Walks from the first child through its siblings and gathers their texts in tree order, without
  // going deeper.
  const auto childTexts = [](TGClass_VarnikTreeNode* node) {
    std::vector<std::string> texts;
    for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
      texts.push_back(child->Text());
    return texts;
  };
  auto all = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  group->BuildParameters(*all, nullptr, "CHE", "", {});
  TGClass_VarnikTreeNode* groupNode = all->RootNode();
  ASSERT_NE(groupNode, nullptr);
  EXPECT_EQ(groupNode->Text(), "Metals   [MET]");
  EXPECT_EQ(childTexts(groupNode).size(), 4u);

  auto numeric = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  group->BuildParameters(*numeric, nullptr, "CHE", "P.", {lbtvo_NumberFieldsOnly, lbtvo_AppendDatTypeDesc});
  // LAB and DAY are gone. Each text is the label, three spaces and a bracketed reference made of
  // prefix, data type and field name: "P." with "CHE" and CNT gives [P.CHE:CNT]. Count comes
  // before PB although PB was added first.
  EXPECT_EQ(childTexts(numeric->RootNode()), (std::vector<std::string>{"Count   [P.CHE:CNT]", "PB   [P.CHE:PB]"}));
}

// Supplies the programs "Metals", "Metals full" and "Ions" at indexes 0, 1 and 2, each with the
// field PB. Two names share a prefix for the counting test, and the tests reach the programs by
// index, so the order must stay as it is.
class MeasurementProgramsTest : public ParameterGroupsTest {
 protected:
  MeasurementProgramsTest() {
    programs = TG_Varnik::CreateRoot<TGClass_MesPrograms>();
    for (const char* name : {"Metals", "Metals full", "Ions"}) {
      TGClass_MesProgram* program = programs->AddProgram(name);
      program->GetFieldList()->AddString("PB");
    }
  }
  std::unique_ptr<TGClass_MesPrograms> programs;
};

TEST_F(MeasurementProgramsTest, ProgramsRoundTripWithFieldListsAndStandard) {
  programs->Program(1)->GetFieldList()->AddString("CD");
  programs->Program(1)->SetOptions(5);
  programs->Program(1)->SetStandardProgram(true);
  auto loaded = StreamRoundTrip(*programs);
  ASSERT_EQ(loaded->ProgramCount(), 3);
  TStringList fields;
  loaded->Program(1)->GetFields(fields);
  // PB comes from the fixture and CD from this test; the stored list keeps that order.
  EXPECT_EQ(fields, (TStringList{"PB", "CD"}));
  EXPECT_EQ(loaded->Program(1)->Options(), 5u);
  // Program 1, the standard one, reports image 17; program 0, with neither flag nor options set
  // here, reports 390.
  EXPECT_EQ(loaded->Program(1)->GetImageIndex(), 17);
  EXPECT_EQ(loaded->Program(0)->GetImageIndex(), 390);
}

// Setting the flag on one program also changes its siblings: program 0 loses it as soon as program
// 1 receives it.
TEST_F(MeasurementProgramsTest, StandardProgramIsExclusiveWithinTheCollection) {
  programs->Program(0)->SetStandardProgram(true);
  programs->Program(1)->SetStandardProgram(true);
  EXPECT_FALSE(programs->Program(0)->Standard());
  EXPECT_TRUE(programs->Program(1)->Standard());
  EXPECT_FALSE(programs->Program(2)->Standard());
  programs->Program(1)->SetStandardProgram(false);
  EXPECT_FALSE(programs->Program(1)->Standard());

  auto alone = TG_Varnik::CreateRoot<TGClass_MesProgram>();
  alone->SetStandardProgram(true);
  EXPECT_FALSE(alone->Standard());  // outside a collection nothing happens
}

TEST_F(MeasurementProgramsTest, CountsProgramsByExactPrefixAndSortsNames) {
  // "Metals" matches itself and "Metals full", which makes 2. The comparison is case-sensitive, so
  // "metals" finds nothing.
  EXPECT_EQ(programs->CountMesProgram("Metals"), 2);
  EXPECT_EQ(programs->CountMesProgram("metals"), 0);
  TStringList names;
  std::vector<TGClass_MesProgram*> objects;
  programs->GetNames(names, objects);
  EXPECT_EQ(names, (TStringList{"Ions", "Metals", "Metals full"}));
  // The objects follow the sorted names position by position: "Ions" comes first, and that is
  // program 2.
  EXPECT_EQ(objects[0], programs->Program(2));
}

// The program holds PB, CD, ZN and is given ZN, NI, PB. CD is not in the new list and goes, PB and
// ZN stay in their old order, and NI is appended. The order of the new list does not move the
// names that were already there.
TEST_F(MeasurementProgramsTest, AddListKeepsPositionsOfKeptNames) {
  TGClass_MesProgram* program = programs->Program(0);
  program->GetFieldList()->AddString("CD");
  program->GetFieldList()->AddString("ZN");
  program->AddList(TStringList{"ZN", "NI", "PB"});
  TStringList fields;
  program->GetFields(fields);
  EXPECT_EQ(fields, (TStringList{"PB", "ZN", "NI"}));
}

TEST_F(MeasurementProgramsTest, ProgramValidity) {
  EXPECT_EQ(Validate(*programs->Program(0)), "valid");
  // Clashes with "Metals" at index 0, because the duplicate check ignores case, unlike the prefix
  // count.
  programs->Program(2)->SetName("metals");
  EXPECT_EQ(Validate(*programs->Program(2)), "5670");
  programs->Program(2)->SetName("");
  EXPECT_EQ(Validate(*programs->Program(2)), "1643");

  programs->Program(1)->SetStandardProgram(true);
  // A standard program needs at least one field; emptying the list gives 7632 on the program and
  // on the collection that holds it.
  programs->Program(1)->GetFieldList()->FreeAll();
  EXPECT_EQ(Validate(*programs->Program(1)), "7632");
  EXPECT_EQ(Validate(*programs), "7632");
  programs->Program(1)->GetFieldList()->AddString("PB");
  // Program 2 still has its empty name here, and the collection nevertheless answers "valid": its
  // own check does not pass on that program's name error.
  EXPECT_EQ(Validate(*programs), "valid");
}

}  // namespace
}  // namespace varnik
