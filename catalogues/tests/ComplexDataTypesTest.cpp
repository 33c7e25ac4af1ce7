// Complex data types: traversal order, member lists and copies, relation rows, parameter-ID
// numbering across members, reserved names and the consistency check.
#include <gtest/gtest.h>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "sql/CommandSets.h"

namespace varnik {
namespace {

void ProvideClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
}

class ComplexDataTypesTest : public ::testing::Test {
 protected:
  ComplexDataTypesTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    root = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    root->SetDescriptor("ROO");
  }

  static TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataTypeGroup& group, std::string_view descriptor) {
    return group.MeasurementDataTypes()->AddDataType(descriptor);
  }

  // Root with groups G1 (A, B) and G2 (C), where A has a group G3 with D.
  void BuildTree() {
    TGClass_MeasurementDataTypeGroup* g1 = root->MeasurementDataTypeGroups()->AddGroup("G1");
    a = AddSub(*g1, "A");
    b = AddSub(*g1, "B");
    c = AddSub(*root->MeasurementDataTypeGroups()->AddGroup("G2"), "C");
    d = AddSub(*a->MeasurementDataTypeGroups()->AddGroup("G3"), "D");
  }

  static TGClass_FieldDef* AddParameter(TGClass_MeasurementDataType& dataType, std::string_view group,
                                        std::string_view name, std::uint32_t paramID = 0) {
    TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(dataType);
    TGClass_MeasurementParameterGroup* target = groups->GROUPS_FindGroup(group);
    if (target == nullptr) target = groups->AddGroup(group, group);
    TGClass_FieldDef* def = target->GetParamDefs()->AddDoubleFieldDef(name, name);
    def->SetParam_ID(paramID);
    return def;
  }

  static std::string Descriptors(const std::vector<TGClass_MeasurementDataType*>& members) {
    std::string text;
    for (const TGClass_MeasurementDataType* member : members) text += member->Descriptor() + " ";
    return text;
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDataType> root;
  TGClass_MeasurementDataType *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(ComplexDataTypesTest, MembersAreListedDepthFirstAndStayAliveAfterTheLists) {
  EXPECT_EQ(Descriptors(root->COMPLEX_Members()), "ROO ");
  BuildTree();
  EXPECT_EQ(Descriptors(root->COMPLEX_Members()), "ROO A D B C ");

  auto pointers = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  root->COMPLEX_GetPointer(*pointers);
  ASSERT_EQ(pointers->Count(), 5);
  EXPECT_EQ(pointers->At(2), d);
  TGClass_MeasurementDataType::COMPLEX_RemovePointer(pointers);
  EXPECT_EQ(pointers, nullptr);
  EXPECT_EQ(d->Descriptor(), "D");  // still owned by its group

  auto copies = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  root->COMPLEX_GetCopy(*copies);
  ASSERT_EQ(copies->Count(), 5);
  EXPECT_NE(copies->At(1), a);
  EXPECT_EQ(static_cast<TGClass_MeasurementDataType*>(copies->At(1))->INFO_HasSubDataTypes(), true);
  copies.reset();
  EXPECT_EQ(a->Descriptor(), "A");
}

TEST_F(ComplexDataTypesTest, RelationRowsDescribeTheTreeDepthFirst) {
  BuildTree();
  sql::TVDO_DF_ExecuteCommand command;
  root->COMPLEX_BuildRelations(command, 100);
  // RELATIONID, PARENTID, SORTID, RELAT_TYP, RELAT_NAME.
  const std::vector<std::string> expected = {
      "100 0 1 1 ROO", "101 100 1 2 G1", "102 101 1 3 A", "103 102 1 2 G3",
      "104 103 1 3 D", "105 101 2 3 B",  "106 100 2 2 G2", "107 106 1 3 C"};
  ASSERT_EQ(command.DataRecords.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t i = 0; i < command.DataRecords.Count(); ++i) {
    const sql::TVDO_DF_DataRecord& row = command.DataRecords[i];
    std::string text;
    for (std::int32_t column = 0; column < 4; ++column) text += std::to_string(row.GetIntValue(column)) + " ";
    EXPECT_EQ(text + row.GetStringValue(4), expected[i]);
    EXPECT_EQ(row.GetStringValue(5), "ROO");
  }
  EXPECT_EQ(command.DataRecords[2].GetStringValue(6), a->GUID());
  EXPECT_EQ(command.DataRecords[1].GetStringValue(6),
            root->MeasurementDataTypeGroups()->Group(0)->GUID());
}

TEST_F(ComplexDataTypesTest, ParameterIDsNumberFromFiftyThousandOrAboveTheGivenStart) {
  struct Case {
    std::uint32_t start, expectedFirst;
  };
  for (const Case& c : {Case{12, 50001}, Case{60000, 60001}}) {
    auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    TGClass_FieldDef* field = AddParameter(*dataType, "G", "P");
    dataType->MESPARAM_COMPLEX_PARAMID_Actualize(c.start);
    EXPECT_EQ(field->Param_ID(), c.expectedFirst) << c.start;
  }
}

TEST_F(ComplexDataTypesTest, NextMemberStartsAboveThePreviousMembersHighestID) {
  BuildTree();
  AddParameter(*root, "G", "P7", 7);
  AddParameter(*root, "G", "P9", 9);
  TGClass_FieldDef* onA = AddParameter(*a, "G", "PA");
  root->MESPARAM_COMPLEX_PARAMID_Actualize(12);
  EXPECT_EQ(onA->Param_ID(), 10u);
  EXPECT_EQ(root->MESPARAM_COMPLEX_PARAMID_GetHighest(), 10u);
  EXPECT_EQ(root->MESPARAM_COMPLEX_Count(), 3);
  EXPECT_EQ(root->MESPARAM_COMPLEX_WithoutParameters(), d->DisplayNameCLDefault());

  root->MESPARAM_COMPLEX_SetStateIndexes(4);
  EXPECT_EQ(root->MESPARAM_COMPLEX_CountStateIndexes(4), 3);
  root->MESPARAM_COMPLEX_PARAMID_ClearAll();
  EXPECT_EQ(root->MESPARAM_COMPLEX_PARAMID_GetHighest(), 0u);
}

TEST_F(ComplexDataTypesTest, ParametersAndDictionariesOfAllMembers) {
  BuildTree();
  AddParameter(*root, "G", "P1")->SetField_Dic("SOIL");
  AddParameter(*d, "G", "P2")->SetField_Dic("COLOUR");
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  root->MESPARAM_COMPLEX_GetDataTypeFieldDefs(*fields);
  EXPECT_EQ(fields->FieldCount(), 2);
  EXPECT_EQ(fields->GetFieldName(1), "P2");

  root->MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor("COLOUR", "COLOR");
  TStringList dictionaries;
  root->DICT_COMPLEX_GetList(dictionaries);
  EXPECT_EQ(dictionaries, (TStringList{"SOIL", "COLOR"}));
}

TEST_F(ComplexDataTypesTest, ReservedFieldNamesAreListedInTheMessage) {
  BuildTree();
  EXPECT_EQ(root->MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage(), "");
  TGClass_FieldDef* select = AddParameter(*c, "G", "SELECT");
  select->SetField_Long("Selection");
  EXPECT_EQ(root->MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage(),
            "The database field names for the following parameters are reserved words and may not be used in most "
            "databases:\r\n\r\nSelection :   SELECT\r\n");
}

TEST_F(ComplexDataTypesTest, ConsistencyCheckReportsTheFirstRepeatedGroupOrParameter) {
  BuildTree();
  AddParameter(*root, "G", "P1");
  EXPECT_NO_THROW(root->COMPLEX_CheckBasicDataTypeDefs());

  struct Case {
    std::string group, name;
    std::uint16_t message;
  };
  const Case cases[] = {
      {"g", "P9", 6843},      // a group descriptor that differs only in case
      {"G", "p1", 8331},      // a parameter named twice ignoring case
      {"G", "SMPID", 8331},   // a parameter named like a reserved field
  };
  for (const Case& c : cases) {
    auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    dataType->SetDescriptor("CHK");
    AddParameter(*dataType, "G", "P1");
    TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*dataType);
    TGClass_MeasurementParameterGroup* target =
        c.group == "G" ? groups->GROUPS_FindGroup("G") : groups->AddGroup(c.group, "Second");
    target->GetParamDefs()->AddDoubleFieldDef(c.name, c.name);
    EXPECT_EQ(RaisedError([&] { dataType->COMPLEX_CheckBasicDataTypeDefs(); }).GDError(), c.message) << c.name;
  }
}

}  // namespace
}  // namespace varnik
