// Complex data types: traversal order, member lists and copies, relation rows, parameter-ID
// numbering across members, reserved names and the consistency check.
#include <gtest/gtest.h>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tests/support/TestUnitCatalogue.h"
#include "sql/CommandSets.h"

namespace varnik {
namespace {

// kUS is the system for which WithFeetView adds a view. No parameter here starts with a view for
// kMetric, so finding that system on a data type shows that a copy call created it.
constexpr std::string_view kUS = TGClass_FieldDef::BuiltInUnitSystemGUID;
constexpr std::string_view kMetric = "{75B31B90-E720-4986-83C8-099AAD85F1A7}";

// Bundled into one function because RegisterCoreClassesOnce takes the address of a single
// provider.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
  ProvideFormulaAndPlausibilityClasses();
}

// Fixture whose tests start from a lone root data type ROO. Tests that need a hierarchy call
// BuildTree, which hangs four more members below it; the tests then call the complex operations
// mostly on the root and check their effect on members further down.
class ComplexDataTypesTest : public ::testing::Test {
 protected:
  // The registration comes ahead of CreateRoot because the root is an instance of one of the
  // registered classes.
  ComplexDataTypesTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    // The system structures are reached through a global function, so a later fixture in the same
    // process finds those of an earlier one and skips the creation.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    root = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    root->SetDescriptor("ROO");
  }

  // The returned pointer is borrowed: the new data type belongs to the collection of the group.
  static TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataTypeGroup& group, std::string_view descriptor) {
    return group.MeasurementDataTypes()->AddDataType(descriptor);
  }

  // Root with groups G1 (A, B) and G2 (C), where A has a group G3 with D.
  void BuildTree() {
    // The creation order A, B, C, D differs from the traversal order. D is made last but hangs
    // below A, so depth-first walks give ROO, A, D, B, C, and the expected values in the tests
    // rest on that order.
    TGClass_MeasurementDataTypeGroup* g1 = root->MeasurementDataTypeGroups()->AddGroup("G1");
    a = AddSub(*g1, "A");
    b = AddSub(*g1, "B");
    c = AddSub(*root->MeasurementDataTypeGroups()->AddGroup("G2"), "C");
    d = AddSub(*a->MeasurementDataTypeGroups()->AddGroup("G3"), "D");
  }

  // Adds a double parameter and returns its borrowed definition. A paramID of 0 leaves the
  // parameter unnumbered, which is what the numbering tests start from.
  static TGClass_FieldDef* AddParameter(TGClass_MeasurementDataType& dataType, std::string_view group,
                                        std::string_view name, std::uint32_t paramID = 0) {
    TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(dataType);
    TGClass_MeasurementParameterGroup* target = groups->GROUPS_FindGroup(group);
    // An existing group is reused, so two calls with "G" fill one group. The descriptor also
    // serves as the group's name, which is why such a group shows up as "G3   [G3]" in a parameter
    // tree.
    if (target == nullptr) target = groups->AddGroup(group, group);
    TGClass_FieldDef* def = target->GetParamDefs()->AddDoubleFieldDef(name, name);
    def->SetParam_ID(paramID);
    return def;
  }

  // Puts a space after each descriptor, the last one included, so expected texts end in a space,
  // as in "ROO ".
  static std::string Descriptors(const std::vector<TGClass_MeasurementDataType*>& members) {
    std::string text;
    for (const TGClass_MeasurementDataType* member : members) text += member->Descriptor() + " ";
    return text;
  }

  // Declared ahead of root, so the English messages are in place before the constructor body runs
  // and are released after the data types are gone. Tests that compare message texts depend on
  // this language.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDataType> root;
  // Borrowed pointers into the tree that root owns. They stay null until BuildTree has run, so a
  // test that uses them has to call it first.
  TGClass_MeasurementDataType *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(ComplexDataTypesTest, MembersAreListedDepthFirstAndStayAliveAfterTheLists) {
  // A data type without groups is still a member of its own complex.
  EXPECT_EQ(Descriptors(root->COMPLEX_Members()), "ROO ");
  BuildTree();
  // A member's sub data types come before its next sibling: D, below A, precedes B.
  EXPECT_EQ(Descriptors(root->COMPLEX_Members()), "ROO A D B C ");

  auto pointers = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // The collection receives the members themselves, not copies; index 2 is D by the traversal
  // order.
  root->COMPLEX_GetPointer(*pointers);
  ASSERT_EQ(pointers->Count(), 5);
  EXPECT_EQ(pointers->At(2), d);
  // Takes the owning pointer by reference and leaves it null, discarding the collection but not
  // the data types in it.
  TGClass_MeasurementDataType::COMPLEX_RemovePointer(pointers);
  EXPECT_EQ(pointers, nullptr);
  EXPECT_EQ(d->Descriptor(), "D");  // still owned by its group

  auto copies = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  root->COMPLEX_GetCopy(*copies);
  ASSERT_EQ(copies->Count(), 5);
  EXPECT_NE(copies->At(1), a);
  // The copy of A still has its group with D, so copying a member brings along what hangs below
  // it, although D also has a copy of its own in the list.
  EXPECT_EQ(static_cast<TGClass_MeasurementDataType*>(copies->At(1))->INFO_HasSubDataTypes(), true);
  // Destroying the copies must leave the originals usable, which reading A's descriptor afterwards
  // confirms.
  copies.reset();
  EXPECT_EQ(a->Descriptor(), "A");
}

TEST_F(ComplexDataTypesTest, RelationRowsDescribeTheTreeDepthFirst) {
  BuildTree();
  sql::TVDO_DF_ExecuteCommand command;
  // The root row takes the given 100 and each further row the next number. Groups and data types
  // share this one count: A is 102, its group G3 103, D 104, and B continues with 105 as the
  // second entry (SORTID 2) of G1, row 101. In RELAT_TYP, 1 marks the root, 2 a group and 3 a sub
  // data type.
  root->COMPLEX_BuildRelations(command, 100);
  // RELATIONID, PARENTID, SORTID, RELAT_TYP, RELAT_NAME.
  const std::vector<std::string> expected = {
      "100 0 1 1 ROO", "101 100 1 2 G1", "102 101 1 3 A", "103 102 1 2 G3",
      "104 103 1 3 D", "105 101 2 3 B",  "106 100 2 2 G2", "107 106 1 3 C"};
  // Has to be fatal, because the loop uses the row index on expected as well.
  ASSERT_EQ(command.DataRecords.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t i = 0; i < command.DataRecords.Count(); ++i) {
    const sql::TVDO_DF_DataRecord& row = command.DataRecords[i];
    std::string text;
    // The first four columns are read as integers and the name as a string; column 5 repeats the
    // root's descriptor in each row.
    for (std::int32_t column = 0; column < 4; ++column) text += std::to_string(row.GetIntValue(column)) + " ";
    EXPECT_EQ(text + row.GetStringValue(4), expected[i]);
    EXPECT_EQ(row.GetStringValue(5), "ROO");
  }
  // Column 6 links a row to its object by GUID: row 2 is the data type A, row 1 the group G1.
  EXPECT_EQ(command.DataRecords[2].GetStringValue(6), a->GUID());
  EXPECT_EQ(command.DataRecords[1].GetStringValue(6),
            root->MeasurementDataTypeGroups()->Group(0)->GUID());
}

TEST_F(ComplexDataTypesTest, ParameterIDsNumberFromFiftyThousandOrAboveTheGivenStart) {
  struct Case {
    std::uint32_t start, expectedFirst;
  };
  // The first new ID is one above the larger of 50000 and the start: 12 is lifted to 50000 and
  // gives 50001, while 60000 is already higher and gives 60001.
  for (const Case& c : {Case{12, 50001}, Case{60000, 60001}}) {
    auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    TGClass_FieldDef* field = AddParameter(*dataType, "G", "P");
    dataType->MESPARAM_COMPLEX_PARAMID_Actualize(c.start);
    EXPECT_EQ(field->Param_ID(), c.expectedFirst) << c.start;
  }
}

TEST_F(ComplexDataTypesTest, NextMemberStartsAboveThePreviousMembersHighestID) {
  BuildTree();
  // The root's given IDs 7 and 9 make 9 its highest, so the unnumbered PA on A gets 10. Neither
  // the start 12 nor the 50000 floor plays a part once a member has handed on an ID of its own.
  AddParameter(*root, "G", "P7", 7);
  AddParameter(*root, "G", "P9", 9);
  TGClass_FieldDef* onA = AddParameter(*a, "G", "PA");
  root->MESPARAM_COMPLEX_PARAMID_Actualize(12);
  EXPECT_EQ(onA->Param_ID(), 10u);
  EXPECT_EQ(root->MESPARAM_COMPLEX_PARAMID_GetHighest(), 10u);
  // P7 and P9 on the root plus PA on A.
  EXPECT_EQ(root->MESPARAM_COMPLEX_Count(), 3);
  // D is the first member in traversal order that has no parameter; B and C have none either but
  // come later.
  EXPECT_EQ(root->MESPARAM_COMPLEX_WithoutParameters(), d->DisplayNameCLDefault());

  // The index is set on the parameters of the whole complex, so the count for 4 equals the three
  // parameters.
  root->MESPARAM_COMPLEX_SetStateIndexes(4);
  EXPECT_EQ(root->MESPARAM_COMPLEX_CountStateIndexes(4), 3);
  // Clearing puts the IDs back to 0, the unnumbered state.
  root->MESPARAM_COMPLEX_PARAMID_ClearAll();
  EXPECT_EQ(root->MESPARAM_COMPLEX_PARAMID_GetHighest(), 0u);
}

// Members without parameters (the root, D and C here) hand the running start on: the IDs never
// restart at 1, so no two members of the complex share one.
TEST_F(ComplexDataTypesTest, MembersWithoutParametersDoNotRestartTheNumbering) {
  BuildTree();  // ROO A D B C
  TGClass_FieldDef* onA = AddParameter(*a, "G", "PA");
  TGClass_FieldDef* onB1 = AddParameter(*b, "G", "PB1");
  TGClass_FieldDef* onB2 = AddParameter(*b, "H", "PB2");
  // The root has no parameters and passes the lifted start 50000 to A, whose PA becomes 50001. D
  // passes that on unchanged, and B counts on through both of its groups, G and H.
  root->MESPARAM_COMPLEX_PARAMID_Actualize(12);
  EXPECT_EQ(onA->Param_ID(), 50001u);
  EXPECT_EQ(onB1->Param_ID(), 50002u);
  EXPECT_EQ(onB2->Param_ID(), 50003u);
  // Given IDs below the start still hand on their own highest.
  root->MESPARAM_COMPLEX_PARAMID_ClearAll();
  // After the clearing PA alone has an ID, 20. B therefore continues with 21 and 22; the floor of
  // 50000 is not applied to an ID handed on by a member.
  onA->SetParam_ID(20);
  root->MESPARAM_COMPLEX_PARAMID_Actualize(12);
  EXPECT_EQ(onB1->Param_ID(), 21u);
  EXPECT_EQ(onB2->Param_ID(), 22u);
}

TEST_F(ComplexDataTypesTest, ParametersAndDictionariesOfAllMembers) {
  BuildTree();
  AddParameter(*root, "G", "P1")->SetField_Dic("SOIL");
  AddParameter(*d, "G", "P2")->SetField_Dic("COLOUR");
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // Collects the root's P1 first and then D's P2, following the traversal order, so index 1 is P2.
  root->MESPARAM_COMPLEX_GetDataTypeFieldDefs(*fields);
  EXPECT_EQ(fields->FieldCount(), 2);
  EXPECT_EQ(fields->GetFieldName(1), "P2");

  // Called on the root although the dictionary is set on a parameter of D, so the renaming has to
  // walk the complex. The list read afterwards shows the new name and leaves SOIL as it was.
  root->MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor("COLOUR", "COLOR");
  TStringList dictionaries;
  root->DICT_COMPLEX_GetList(dictionaries);
  EXPECT_EQ(dictionaries, (TStringList{"SOIL", "COLOR"}));
}

TEST_F(ComplexDataTypesTest, ReservedFieldNamesAreListedInTheMessage) {
  BuildTree();
  // Without a hit the result is an empty text, not a bare heading; CheckClassWarning shows the
  // same split between nothing to report and a message.
  EXPECT_EQ(root->MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage(), "");
  TGClass_FieldDef* select = AddParameter(*c, "G", "SELECT");
  // The message names the parameter by this long name and puts the field name behind it.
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
  // Each case breaks one rule: P9 is new, so the first can fail on its group alone, and SMPID has
  // no namesake among the parameters, so the third fails on the reserved name.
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
    // Calls AddGroup directly for "g", so that a second group really arises beside "G".
    TGClass_MeasurementParameterGroup* target =
        c.group == "G" ? groups->GROUPS_FindGroup("G") : groups->AddGroup(c.group, "Second");
    target->GetParamDefs()->AddDoubleFieldDef(c.name, c.name);
    EXPECT_EQ(RaisedError([&] { dataType->COMPLEX_CheckBasicDataTypeDefs(); }).GDError(), c.message) << c.name;
  }
}

// Metres with a view in feet for the built-in unit system.
TGClass_FieldDef* WithFeetView(TGClass_FieldDef* def) {
  // The base unit and the view are separate: GetUnitSymbol answers "ft" for a unit system that has
  // a view, while the field's own unit stays "m".
  def->SetField_Unit("m");
  def->Field_ParameterViews()->AddView("ft", "20.2", kUS);
  // Handing the argument back lets the call wrap AddParameter in one expression.
  return def;
}

TEST_F(ComplexDataTypesTest, UnitSystemsAreCopiedAndRemovedInEveryMember) {
  BuildTree();
  // NAME has no view, so a positive answer for the root can come only from DEPTH on D, two levels
  // below.
  AddParameter(*root, "G", "NAME");
  TGClass_FieldDef* depth = WithFeetView(AddParameter(*d, "G", "DEPTH"));
  EXPECT_TRUE(root->COMPLEX_HasUnitSystem(kUS));
  EXPECT_FALSE(a->COMPLEX_HasUnitSystem(kMetric));
  EXPECT_FALSE(b->COMPLEX_HasUnitSystem(kUS));  // D is not below B

  // The copy has to come first: removing kUS beforehand would leave no view to copy from.
  root->COMPLEX_CopyUnitSystem(kUS, kMetric);
  root->COMPLEX_RemoveUnitSystem(kUS);
  EXPECT_FALSE(root->COMPLEX_HasUnitSystem(kUS));
  EXPECT_TRUE(root->COMPLEX_HasUnitSystem(kMetric));
  // The view moves to the other system with its symbol unchanged; nothing is converted to fit the
  // new system's name.
  EXPECT_EQ(depth->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, kMetric), "ft");

  // The collection hands each of its data types on to the complex operations.
  auto collection = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  TGClass_MeasurementDataType* other = collection->AddDataType("OTH");
  WithFeetView(AddParameter(*other, "G", "TOP"));
  // From here on the collection is asked instead of a data type; OTH is independent of the
  // fixture's tree.
  EXPECT_TRUE(collection->HasUnitSystem(kUS));
  collection->CopyUnitSystem(kUS, kMetric);
  collection->RemoveUnitSystem(kUS);
  EXPECT_FALSE(collection->HasUnitSystem(kUS));
  EXPECT_TRUE(collection->HasUnitSystem(kMetric));
}

TEST_F(ComplexDataTypesTest, UnitConversionDropsTheFormerUnitSchemeFormulasOfEveryMember) {
  BuildTree();
  // One formula of each kind on the root and on D shows that the conversion reaches the top and
  // the deepest member, and that it drops flagged formulas alone.
  for (TGClass_MeasurementDataType* member : {root.get(), d}) {
    // The option constant is a bit position, so it is shifted into a mask before it is set.
    member->CalcFormulas()->AddFormula("Old")->SetOptions(1 << TGClass_CalcFormula::optFPSUnits);
    member->CalcFormulas()->AddFormula("Kept");
  }
  root->COMPLEX_ConvertDynamicUnitToUCSSystem();
  for (const TGClass_MeasurementDataType* member : {root.get(), d}) {
    // Fatal on a wrong count, since the next check reads formula 0.
    ASSERT_EQ(member->CalcFormulas()->FormulaCount(), 1) << member->Descriptor();
    EXPECT_EQ(member->CalcFormulas()->Formula(0)->Name(), "Kept");
  }
}

TEST_F(ComplexDataTypesTest, UnknownUnitSymbolsAreListedPerMemberUnderAHeader) {
  // Has to be alive while the symbols are checked: under this catalogue m and cm are known, while
  // l/s and kg are not.
  TUnitCatalogueGuard catalogue;
  BuildTree();
  AddParameter(*root, "G", "DEPTH")->SetField_Unit("m");
  AddParameter(*root, "G", "FLOW")->SetField_Unit("l/s");
  AddParameter(*a, "G", "TOP")->SetField_Unit("cm");
  AddParameter(*d, "G", "MASS")->SetField_Unit("kg");
  TStringList protocol;
  protocol.Add("before");
  // Appends to the list, so "before" stays in front. A header appears only for a member with an
  // unknown symbol: A has just cm, and B and C have no parameters, so ROO and D alone get one.
  root->COMPLEX_DetectUnknownUnitSymbols(protocol);
  const std::string rule = "\r\n" + std::string(80, '_') + "\r\n";
  EXPECT_EQ(protocol, (TStringList{"before", rule + "Data type:\r\nROO\r\n", "FLOW: l/s",
                                   rule + "Data type:\r\nD\r\n", "MASS: kg"}));
}

TEST_F(ComplexDataTypesTest, ParameterTreeHoldsGroupsByNameThenSubDataTypes) {
  BuildTree();
  // G2 is added before G1, yet the tree shows Alpha [G1] ahead of Zeta [G2]: groups are ordered by
  // display name, not by insertion or descriptor.
  DataTypeParameterGroups(*root)->AddGroup("G2", "Zeta");
  DataTypeParameterGroups(*root)->AddGroup("G1", "Alpha");
  AddParameter(*root, "G2", "Z1")->SetField_Long("Zinc");
  AddParameter(*root, "G1", "A1")->SetField_Long("Arsenic");
  AddParameter(*d, "G3", "D1")->SetField_Long("Depth");
  auto names = [](TGClass_MeasurementDataType* dataType, std::string_view name) {
    dataType->DisplayName_LocalizeStrings()->SetUIString(name);
  };
  names(root.get(), "Root");
  names(a, "Sub A");
  names(b, "Sub B");
  names(c, "Sub C");
  names(d, "Sub D");

  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // Starts with a value so that the check afterwards shows the hint being cleared.
  std::string hint = "old";
  // The groups that hold sub data types get no node: Sub A stands directly below Root although it
  // belongs to G1. The G3 in the tree is the parameter group on D, not A's group of the same
  // descriptor.
  EXPECT_TRUE(root->BuildParameterTree(nullptr, 0, *tree, hint));
  EXPECT_EQ(hint, "");
  EXPECT_EQ(TreeText(*tree),
            "Root   [ROO]\n"
            "  Alpha   [G1]\n"
            "    Arsenic   [A1]\n"
            "  Zeta   [G2]\n"
            "    Zinc   [Z1]\n"
            "  Sub A   [A]\n"
            "    Sub D   [D]\n"
            "      G3   [G3]\n"
            "        Depth   [D1]\n"
            "  Sub B   [B]\n"
            "  Sub C   [C]\n");
  EXPECT_EQ(tree->RootNode()->Data(), root.get());

  // A prefix and the data type's descriptor go in front of each parameter's descriptor.
  auto prefixed = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // With a null parent node D becomes the root of the tree. The option puts D's descriptor and a
  // colon behind the prefix, so D1 turns into "P." + "D:" + "D1".
  d->BuildParameters(*prefixed, nullptr, "P.", {lbtvo_AppendDatTypeDesc});
  EXPECT_EQ(TreeText(*prefixed), "Sub D   [D]\n  G3   [G3]\n    Depth   [P.D:D1]\n");
}

TEST_F(ComplexDataTypesTest, SystemUpdateTakesViewsFromTheSameNamedMemberAndParameter) {
  BuildTree();
  TGClass_FieldDef* ownDepth = AddParameter(*d, "G", "DEPTH");
  ownDepth->SetField_Unit("m");
  TGClass_FieldDef* ownLevel = AddParameter(*root, "G", "LEVEL");
  // Named like the parameter on D, but on C, so a match by parameter name alone would wrongly give
  // it a view.
  TGClass_FieldDef* onlyOwn = AddParameter(*c, "G", "DEPTH");
  onlyOwn->SetField_Unit("m");

  // The source: members pair by descriptor, the roots too; its
  // sub data type D has DEPTH with a view, and LEVEL of its root gives a unit.
  auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  source->SetDescriptor("ROO");
  AddParameter(*source, "G", "LEVEL")->SetField_Unit("m");
  // In the source, D sits directly below the root in a group S, while the own D is below A in G3.
  // They still pair, so the path to a member does not matter.
  TGClass_MeasurementDataType* sourceD =
      source->MeasurementDataTypeGroups()->AddGroup("S")->MeasurementDataTypes()->AddDataType("D");
  WithFeetView(AddParameter(*sourceD, "G", "DEPTH"));

  root->SYSTEM_UpdateParameterViews(*source);
  EXPECT_EQ(ownDepth->Field_ParameterViews()->Count(), 1);
  EXPECT_EQ(ownDepth->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, kUS), "ft");
  EXPECT_EQ(ownLevel->Field_Unit(), "m");
  EXPECT_EQ(onlyOwn->Field_ParameterViews()->Count(), 0);  // C has no counterpart
}

TEST_F(ComplexDataTypesTest, ReservedNamesGiveAWarningBeforeStoring) {
  BuildTree();
  std::string caption, message;
  // True means there is nothing to warn about, and the caption stays empty.
  EXPECT_TRUE(root->CheckClassWarning(caption, message));
  EXPECT_EQ(caption, "");
  AddParameter(*d, "G", "SELECT")->SetField_Long("Selection");
  EXPECT_FALSE(root->CheckClassWarning(caption, message));
  EXPECT_EQ(caption, "Warning");
  // The warning is the reserved-name list followed by advice and a question, so it has to change
  // together with that list.
  EXPECT_EQ(message, root->MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage() +
                         "\r\nIt is strongly recommended to change the database field names for these "
                         "parameters.\r\n\r\nDo you want to change the database field names now?");
}

TEST_F(ComplexDataTypesTest, TimeStampParameterOfAnyMemberCounts) {
  BuildTree();
  AddParameter(*root, "G", "P1");
  EXPECT_FALSE(root->INFO_HasTimeStampParameter());
  // Added straight to the group's definitions, because AddParameter creates double fields, which
  // do not count as time stamps, as P1 has just shown.
  DataTypeParameterGroups(*d)->AddGroup("T", "T")->GetParamDefs()->AddField("STAMP", "S", 20, 10);
  EXPECT_TRUE(root->INFO_HasTimeStampParameter());
  // A answers true through D below it; B has no such member.
  EXPECT_TRUE(a->INFO_HasTimeStampParameter());
  EXPECT_FALSE(b->INFO_HasTimeStampParameter());
}

TEST_F(ComplexDataTypesTest, ComparisonListTreeOffersEachListWithItsReportMacro) {
  auto collection = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  // A data type without comparison lists gets no node, whereas the group Empty below Water keeps
  // its node without any list.
  collection->AddDataType("NOL")->DisplayName_LocalizeStrings()->SetUIString("Without lists");
  TGClass_MeasurementDataType* water = collection->AddDataType("W01");
  water->DisplayName_LocalizeStrings()->SetUIString("Water");
  // CompareLists returns a more general type, so the cast is checked before groups is used.
  auto* groups = dynamic_cast<TGClass_CompListGroups*>(water->CompareLists());
  ASSERT_NE(groups, nullptr);
  TGClass_CompListGroup* metals = groups->AddGroup("Metals");
  metals->GetCompLists()->AddList("TVO");
  metals->GetCompLists()->AddList("EU");
  groups->AddGroup("Empty");

  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // Each list carries a macro made of its group and its own name, here "Metals" + "#" + "TVO"
  // behind the %LCVALUE: prefix.
  collection->COMPLISTS_BuildParameters(*tree);
  EXPECT_EQ(TreeText(*tree),
            "Comparison lists\n"
            "  Water\n"
            "    Metals\n"
            "      TVO   [%LCVALUE:Metals#TVO]\n"
            "      EU   [%LCVALUE:Metals#EU]\n"
            "    Empty\n");
  // Water is the first child since the data type NOL is left out; its node and the group's node
  // carry pointers to the objects they show.
  const TGClass_VarnikTreeNode* waterNode = tree->RootNode()->GetFirstChild();
  EXPECT_EQ(waterNode->Data(), water);
  EXPECT_EQ(waterNode->GetFirstChild()->Data(), metals);
}

TEST_F(ComplexDataTypesTest, DisplayNamesAreTakenFromTheSourceByGroupDescriptor) {
  // AddParameter names each group after its descriptor, so a group that finds no match keeps "G2"
  // as its display name.
  AddParameter(*root, "G1", "P1");
  AddParameter(*root, "G2", "P2");
  auto source = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  source->DisplayName_LocalizeStrings()->SetUIString("Source type");
  DataTypeParameterGroups(*source)->AddGroup("G1", "Source group");
  DataTypeParameterGroups(*source)->AddGroup("g2", "Other case");

  // A null source is accepted and leaves the display name empty; the later call with a source
  // fills it.
  root->PrepareLocalizeStrings(nullptr);
  EXPECT_EQ(root->DisplayNameCLDefault(), "");
  root->PrepareLocalizeStrings(source.get());
  EXPECT_EQ(root->DisplayNameCLDefault(), "Source type");
  TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*root);
  EXPECT_EQ(groups->GROUPS_FindGroup("G1")->GetDisplayNameCLDefault(), "Source group");
  EXPECT_EQ(groups->GROUPS_FindGroup("G2")->GetDisplayNameCLDefault(), "G2");  // exact descriptor match only
}

}  // namespace
}  // namespace varnik
