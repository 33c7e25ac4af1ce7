// The measurement description's look-ups and lists: root and complex searches, graphic and
// data-sequence parameter names, conditions, the INVID and SMPID conditions, the complex
// selection and join, investigation-type operations and the data-type lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/measurements/Plausibilities.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestUnitCatalogue.h"

namespace varnik {
namespace {

// Passed by address to RegisterCoreClassesOnce in the fixture constructor. A test that needs a
// further family of classes has to have its provider called here, because the objects below are
// created through the class-based factories.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideMeasurementDataTypeClasses();
  ProvideParameterAndComparisonListClasses();
  ProvideMeasurementDescriptionClasses();
  ProvideFormulaAndPlausibilityClasses();
}

// Gives each test its own empty description, while the class registration and the system
// structures are shared by the whole process. Tests may therefore change the description freely,
// but whatever they change globally they have to undo themselves.
class DescriptionLookupsTest : public ::testing::Test {
 protected:
  // The order matters: classes are registered before the first CreateRoot, and the system
  // structures exist before a description is built. The null check keeps a later test in the same
  // process from creating the structures a second time.
  DescriptionLookupsTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  }

  // An empty name leaves the display name as AddDataType set it, which is enough for tests that
  // compare descriptors only. The pointer returned is not the caller's to delete; the data type
  // sits in the description's own collection.
  TGClass_MeasurementDataType* AddRoot(std::string_view descriptor, std::string_view name = "") {
    TGClass_MeasurementDataType* dataType = description->GetDataTypes()->AddDataType(descriptor);
    if (!name.empty()) dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, name);
    return dataType;
  }
  // Sub data types hang below a group, not directly below the parent. The first group is reused
  // when there is one, so several calls for one parent put their data types side by side in "G" in
  // call order.
  static TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataType& parent, std::string_view descriptor) {
    TGClass_MeasurementDataTypeGroups* groups = parent.MeasurementDataTypeGroups();
    TGClass_MeasurementDataTypeGroup* group = groups->Count() > 0 ? groups->Group(0) : groups->AddGroup("G");
    return group->MeasurementDataTypes()->AddDataType(descriptor);
  }
  // All parameters of a data type go into one group "P", created on the first call. That is why
  // the expected trees show a single "P   [P]" line per data type. Without a long name the short
  // name serves as both.
  static TGClass_FieldDef* AddParameter(TGClass_MeasurementDataType& dataType, std::string_view name,
                                        std::string_view longName = "") {
    TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(dataType);
    TGClass_MeasurementParameterGroup* group = groups->GROUPS_FindGroup("P");
    if (group == nullptr) group = groups->AddGroup("P", "P");
    return group->GetParamDefs()->AddDoubleFieldDef(name, longName.empty() ? name : longName);
  }
  // The descriptors are stored as plain strings without a check that such a data type exists.
  // Tests use this to list unknown ones like "XXX" and sub data types like "SUB".
  TGClass_MeasurementInvType* AddInvType(std::string_view descriptor, const std::vector<std::string>& dataTypes) {
    TGClass_MeasurementInvType* invType = description->GetInvTypes()->AddInvType(descriptor);
    for (const std::string& dataType : dataTypes) invType->GetDataTypes()->AddString(dataType);
    return invType;
  }

  // Declared before the description, so it is constructed first and destroyed last; the English
  // message table is in place for the description's whole lifetime.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_MeasurementDescription> description;
};

// The tree text one level deeper.
std::string Indented(std::string_view text) {
  // Each line gets two more leading spaces and keeps its newline: "A\n  B\n" becomes "  A\n
  // B\n". The input has to end in a newline, as the tree constants do.
  std::string indented;
  // The body sets end before the step expression reads it, so the next pass starts just behind the
  // newline found. An empty text never enters the loop and gives an empty result.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    indented += "  " + std::string(text.substr(start, end - start)) + "\n";
  }
  return indented;
}

// Puts "|" between the entries so that one comparison checks content, order and number together.
// An empty list gives "", and {"A", "B"} gives "A|B".
std::string Joined(const TStringList& list) {
  std::string text;
  for (const std::string& line : list) text += (text.empty() ? "" : "|") + line;
  return text;
}

// ---- SQL conditions ----

TEST(DescriptionSqlConditionsTest, EachEntryBecomesOneComparisonJoinedByOr) {
  struct Case {
    TStringList entries;
    std::string invid;
    std::string smpid;
  };
  // An empty list gives an empty condition, not one that matches nothing. The entry "007" shows
  // the difference between the two columns: INVID is text and keeps its zeros, while SMPID goes
  // through an integer and comes out as 7 without quotes.
  const std::vector<Case> cases = {
      {{}, "", ""},
      {{"17"}, "INVID = '17'", "SMPID = 17"},
      {{"1", "-20"}, "INVID = '1' OR INVID = '-20'", "SMPID = 1 OR SMPID = -20"},
      {{"007", "8"}, "INVID = '007' OR INVID = '8'", "SMPID = 7 OR SMPID = 8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselINVIDList(c.entries), c.invid);
    EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(c.entries), c.smpid);
  }
}

// A single quote inside an entry is written twice, the SQL way of putting a quote into a literal.
// O'B therefore becomes 'O''B'.
TEST(DescriptionSqlConditionsTest, InvidsAreLiteralsWithTheirQuotesDoubled) {
  EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselINVIDList({"P1L1BOH001", "O'B"}),
            "INVID = 'P1L1BOH001' OR INVID = 'O''B'");
  // The entry holds four quotes and each is doubled, so the OR inside it stays part of one literal
  // and the result is still a single comparison.
  EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselINVIDList({"x' OR '1'='1"}),
            "INVID = 'x'' OR ''1''=''1'");
}

TEST(DescriptionSqlConditionsTest, ASampleIdThatIsNoIntegerIsRefusedAndNamed) {
  // The refused entries are trailing text after a number, an empty entry, a letter, a decimal
  // point and a number of twenty digits, which is beyond the range of a 64-bit integer.
  for (const std::string bad : {"1 OR 1=1", "", "12a", "3.5", "99999999999999999999"}) {
    try {
      // The valid "1" comes first, so one bad entry is enough to refuse the whole list; no partial
      // condition is returned.
      TGClass_MeasurementDescription::SQL_GetClauselSMPIDList({"1", bad});
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const EVarnikError& error) {
      // The message has to quote the entry itself, so a user can find it in a long list. For the
      // empty entry the search is for two adjacent quotes.
      EXPECT_NE(error.Message().find("'" + bad + "'"), std::string::npos) << error.Message();
    }
  }
}

// ---- Look-ups ----

TEST_F(DescriptionLookupsTest, ComplexSearchFindsASubDataTypeBeforeALaterRoot) {
  // The same descriptor is placed twice, once below the first root and once as a root after it.
  // The complex search goes through a root and its members before the next root and meets the
  // nested one first, while the root search sees the top level only.
  TGClass_MeasurementDataType* first = AddRoot("AAA");
  TGClass_MeasurementDataType* nested = AddSub(*first, "BBB");
  TGClass_MeasurementDataType* later = AddRoot("BBB");
  EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("BBB"), nested);
  EXPECT_EQ(description->DATATYPE_ROOT_FindDataType("BBB"), later);
  EXPECT_EQ(description->FindDataType("BBB", true), nested);
  EXPECT_EQ(description->FindDataType("BBB", false), later);
  // Descriptors are compared with their case here, so "aaa" does not find "AAA". The
  // investigation-type look-ups further down ignore case.
  EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("aaa"), nullptr);

  TStringList all;
  // The list follows the same order as the search and keeps duplicates, so both data types named
  // BBB appear.
  description->DATATYPE_COMPLEX_GetList(all);
  EXPECT_EQ(Joined(all), "AAA|BBB|BBB");
}

TEST_F(DescriptionLookupsTest, GraphicAndDataSequenceParameterNames) {
  TGClass_MeasurementDataType* dataType = AddRoot("W01");
  AddParameter(*dataType, "PH", "pH value");
  TGClass_FieldDef* temp = AddParameter(*dataType, "TEMP", "Temperature");
  // The properties are "name=value" lines separated by CR LF. COMPLEX_GetFieldProperty picks one
  // value out of this text.
  temp->SetField_Prp("CAS=123-45-6\r\nUnit=C");

  EXPECT_EQ(description->COMPLEX_FindGraphicParam("W01:TEMP"), temp);
  EXPECT_EQ(description->COMPLEX_FindGraphicParam("W02:TEMP"), nullptr);
  // The display form is the long name, three spaces and the key in brackets. A key that resolves
  // to no parameter is handed back unchanged, as the next check shows.
  EXPECT_EQ(description->COMPLEX_GetUIGraphicParamName("W01:TEMP"), "Temperature   [W01:TEMP]");
  EXPECT_EQ(description->COMPLEX_GetUIGraphicParamName("W01:NONE"), "W01:NONE");
  // A leading percent sign in the property name is ignored, so "%CAS" reads the CAS line. A field
  // without that property and a null data type both give an empty text.
  EXPECT_EQ(TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(dataType, "TEMP", "%CAS"), "123-45-6");
  EXPECT_EQ(TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(dataType, "PH", "CAS"), "");
  EXPECT_EQ(TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(nullptr, "TEMP", "CAS"), "");

  struct Case {
    std::string name;
    bool found;
    std::string field;
  };
  // The accepted names start with "-}", "-;" or "-:", followed by descriptor and parameter with
  // ":" or "$" between them and blanks around. The parameter may be given by its long name, but
  // the answer uses the short one: "Temperature" yields "W01:TEMP". With "-]" the same text is not
  // recognised.
  const std::vector<Case> cases = {
      {"-}  W01 : TEMP", true, "W01:TEMP"},
      {"-;  W01 $ PH", true, "W01:PH"},
      {"-:  W01 : Temperature", true, "W01:TEMP"},
      {"-:  W01 : NONE", false, ""},
      {"-:  W01 no separators", false, ""},
      {"-]  W01 : TEMP", false, ""},
      {"-}  X99 : TEMP", false, ""},
  };
  for (const Case& c : cases) {
    // Starts with a leftover value, because a failed call must empty the field and not merely
    // leave it alone.
    std::string field = "stale";
    TGClass_MeasurementDataType* answer = description->COMPLEX_HasSndMesParam(c.name, field);
    EXPECT_EQ(answer == dataType, c.found) << c.name;
    // Together with the check before it, this rules out a third outcome: the answer is either this
    // very data type or null.
    EXPECT_EQ(answer == nullptr, !c.found) << c.name;
    EXPECT_EQ(field, c.field) << c.name;
  }
}

TEST_F(DescriptionLookupsTest, DataTypeConditionsNeedEveryNamedDataType) {
  AddSub(*AddRoot("AAA"), "SUB");
  struct Case {
    std::string text;
    bool expected;
  };
  // Lines with another key, such as User, do not count, and a text without data-type lines is
  // fulfilled. The key is matched without regard to case, and sub data types satisfy a condition
  // like roots do. One missing data type makes the whole answer false. The DatTypeX line is not
  // passed over like the User line: it gives false.
  const std::vector<Case> cases = {
      {"", true},
      {"User=Anna", true},
      {"DatType=AAA\r\nDATTYPE=SUB", true},
      {"DatType=AAA\r\ndattype=XYZ", false},
      {"DatTypeX=aaa", false},
  };
  for (const Case& c : cases) {
    auto conditions = TG_Varnik::CreateRoot<TGClass_StringList>();
    conditions->SetText(c.text);
    EXPECT_EQ(description->DESCRIPTION_CheckDataTypeConditions(*conditions), c.expected) << c.text;
  }
}

TEST_F(DescriptionLookupsTest, RecordCountsAreResetOnRoots) {
  TGClass_MeasurementDataType* first = AddRoot("AAA");
  TGClass_MeasurementDataType* second = AddRoot("BBB");
  first->RecordCount = 4;
  // Zero is a known count of an empty data type and differs from -1, which means not yet counted.
  // With counts of 4 and 0 the description therefore has no root without a record count.
  second->RecordCount = 0;
  EXPECT_FALSE(description->DATATYPE_ROOT_WithoutRecordCount());
  description->DESCRIPTION_ROOT_ResetRecordCount();
  EXPECT_EQ(first->RecordCount, -1);
  EXPECT_TRUE(description->DATATYPE_ROOT_WithoutRecordCount());
}

// ---- Complex selection and join ----

TEST_F(DescriptionLookupsTest, ASubDataTypeTwoLevelsDownBringsItsAncestors) {
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  TGClass_MeasurementDataType* child = AddSub(*root, "CHI");
  AddSub(*child, "GRA");
  AddSub(*root, "OTH");
  // A selection left over from earlier work. Creating the complex list has to clear it, otherwise
  // OLD would take part in a join nobody asked for.
  AddRoot("OLD")->ComplexDataTypeJoin.Selected = true;

  // The given entry stays in front and the missing ancestors are appended from the root downwards,
  // hence GRA, then ROO, then CHI. The sibling OTH is no ancestor and stays out.
  TStringList list{"GRA"};
  description->COMPLEX_CreateComplexList(list);
  EXPECT_EQ(Joined(list), "GRA|ROO|CHI");
  EXPECT_FALSE(description->DATATYPE_ROOT_FindDataType("OLD")->ComplexDataTypeJoin.Selected);
}

TEST_F(DescriptionLookupsTest, JoinPlacesEachSelectedMemberAfterThePrevious) {
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  for (const char* name : {"A", "B", "C", "D", "E"}) AddParameter(*root, name);
  TGClass_MeasurementDataType* sub = AddSub(*root, "SUB");
  for (const char* name : {"X", "Y", "Z"}) AddParameter(*sub, name);
  // Never named in the list, so it must add no fields; the field count of the joined structure
  // below checks that.
  AddSub(*root, "UNS");

  // Fetches the complete table of one data type on its own, without its sub data types. These
  // separate lists are the yardstick for the positions in the join.
  auto own = [](const TGClass_MeasurementDataType& dataType) {
    auto fields = TG_Varnik::CreateRuntime<TGClass_FieldDefs>();
    dataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
    return fields;
  };
  const auto rootFields = own(*root);
  const auto subFields = own(*sub);
  // The counts are read, not written as numbers, because the complete table holds key fields such
  // as SMPID besides the parameters added above. A change to those fields then leaves the test
  // valid.
  const std::int32_t rootCount = rootFields->FieldCount();
  const std::int32_t subCount = subFields->FieldCount();

  TStringList roots;
  // Only the sub data type is named; its root is drawn in and returned in roots.
  description->COMPLEX_PrepareJoin({"SUB"}, roots);
  EXPECT_EQ(Joined(roots), "ROO");
  const TComplexDataTypeJoin& rootJoin = root->ComplexDataTypeJoin;
  const TComplexDataTypeJoin& subJoin = sub->ComplexDataTypeJoin;
  EXPECT_TRUE(rootJoin.HasSelectedSubs);
  // Start and end are zero-based and both inclusive. If the root had 8 fields and the sub data
  // type 7, the root would cover 0 to 7 and the sub data type 8 to 14.
  EXPECT_EQ(rootJoin.DataTypeStart, 0);
  EXPECT_EQ(rootJoin.DataTypeEnd, rootCount - 1);
  EXPECT_EQ(subJoin.DataTypeStart, rootCount);
  EXPECT_EQ(subJoin.DataTypeEnd, rootCount + subCount - 1);
  EXPECT_EQ(rootJoin.DataTypeSMPID, rootFields->FindFieldIndex("SMPID"));
  // This position counts from the start of the joined structure, so the root's fields are added to
  // the index within the sub data type.
  EXPECT_EQ(subJoin.DataTypeSMPID, rootCount + subFields->FindFieldIndex("SMPID"));
  // Unlike DataTypeSMPID, this index is relative to the data type's own fields and carries no
  // offset. Code that reads both must not treat them alike.
  EXPECT_EQ(subJoin.DataTypeParentSMPID, subFields->FindFieldIndex("PARSMPID"));

  const TGClass_FieldDefs* joined = root->ComplexDataTypeJoin.ComplexStructure().GetFieldDefs();
  // An assertion that stops the test, since the names below are read at positions derived from
  // this count.
  ASSERT_EQ(joined->FieldCount(), rootCount + subCount);
  // Field names in the join carry the descriptor in front, so equally named fields of different
  // data types, such as SMPID, stay distinct.
  EXPECT_EQ(joined->GetFieldName(rootCount + subCount - 1), "SUB:Z");
  EXPECT_EQ(joined->GetFieldName(rootCount - 1), "ROO:E");

  // A second join without the sub data type starts afresh.
  description->COMPLEX_PrepareJoin({"ROO"}, roots);
  EXPECT_FALSE(root->ComplexDataTypeJoin.HasSelectedSubs);
  // The structure is rebuilt and not extended: the count falls back to the root's own fields.
  EXPECT_EQ(root->ComplexDataTypeJoin.ComplexStructure().GetFieldDefs()->FieldCount(), rootCount);
}

// ---- Investigation types ----

TEST_F(DescriptionLookupsTest, InvestigationTypesFollowADataTypeAndItsMembers) {
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  AddSub(*root, "SUB");
  TGClass_MeasurementInvType* invType = AddInvType("BOH", {"SUB"});

  // Adds the data type and its members, skipping what is already listed. SUB was there before, so
  // it keeps its place and only ROO is appended.
  TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddInvType(*root, *invType);
  EXPECT_EQ(invType->GetDataTypes()->Text(), "SUB\r\nROO\r\n");
  EXPECT_TRUE(description->INVTYPES_HasDataType("roo"));

  TStringList possible;
  // Both the investigation type and, in the check above, the data type are found without regard to
  // case. This overload also returns sub data types, whereas the one taking editor investigation
  // types returns roots only.
  description->INVTYPES_AddPossibleDataTypes("boh", possible);
  EXPECT_EQ(Joined(possible), "SUB|ROO");

  // Removal covers the members too, so SUB goes as well although it was listed before the root was
  // added.
  TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteInvType(*root, *invType);
  EXPECT_EQ(invType->GetDataTypes()->Count(), 0);
  EXPECT_FALSE(description->INVTYPES_HasDataType("ROO"));
}

TEST_F(DescriptionLookupsTest, PossibleDataTypesAreTheRootsEveryEditorInvestigationTypeLists) {
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  AddSub(*root, "SUB");
  AddRoot("WAS");
  AddRoot("SOI");
  AddInvType("BOH", {"WAS", "ROO", "SUB"});
  AddInvType("PRB", {"SOI", "ROO", "SUB"});

  struct Case {
    std::vector<std::string> editInvTypes;
    std::string expected;
  };
  // Without editor entries all three roots are offered. With entries a root must be listed by each
  // of them: BOH and PRB share ROO and SUB, and SUB drops out as it is no root. The order is that
  // of the description, not of the investigation type, so BOH gives ROO before WAS. One unknown
  // entry leaves nothing.
  const std::vector<Case> cases = {
      {{}, "ROO|WAS|SOI"},
      {{"boh"}, "ROO|WAS"},
      {{"BOH", "PRB"}, "ROO"},
      {{"BOH", "NON"}, ""},
  };
  for (const Case& c : cases) {
    auto editInvTypes = TG_Varnik::CreateRoot<TGClass_MESEditInvTypes>();
    for (const std::string& descriptor : c.editInvTypes) editInvTypes->AddInvType(descriptor, descriptor, mprt_PrbReg);
    // The entry already in the list must survive, because the call appends to it.
    TStringList possible{"kept"};
    description->INVTYPES_AddPossibleDataTypes(*editInvTypes, possible);
    EXPECT_EQ(Joined(possible), "kept" + (c.expected.empty() ? "" : "|" + c.expected)) << c.expected;
  }
}

TEST_F(DescriptionLookupsTest, LanguageNeedsAnInvestigationTypeListingTheDataType) {
  AddRoot("ROO");
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  // No investigation type lists ROO here, so there is nothing to take a language from and the
  // answer is -1.
  EXPECT_EQ(description->DATATYPE_COMPLEX_Language("ROO", definitions.get()), -1);
}

// ---- Formulas, plausibilities and units of all data types ----

TEST_F(DescriptionLookupsTest, FormulaAndConditionQuestionsReachSubDataTypes) {
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  TGClass_MeasurementDataType* sub = AddSub(*root, "SUB");
  AddRoot("WAS");
  // Left without an active flag, so that having a formula and having an active one are told apart.
  root->CalcFormulas()->AddFormula("Idle");
  sub->CalcFormulas()->AddFormula("Sum")->SetActive(true);
  auto addRule = [](TGClass_MeasurementDataType& dataType, TPlausiType type) {
    TGClass_Plausibility* rule = dataType.Plausibilities()->AddPlausibility("Rule");
    rule->SetPlausiType(type);
    // The helper enables each rule, so the cases differ only in the rule's type and in the data
    // type that holds it.
    rule->SetPlausiEnabled(true);
  };
  addRule(*root, pt_RecordReadOnly);
  addRule(*sub, pt_Error);

  struct Case {
    const char* descriptor;
    bool activeFormulas, readOnly, validation;
  };
  // Each question concerns the named data type alone: ROO reports no active formula although its
  // member SUB has one, and SUB does not inherit the read-only rule of ROO. A descriptor in the
  // wrong case or an unknown one answers false without an error.
  for (const Case& c : std::initializer_list<Case>{{"ROO", false, true, false},
                                                    {"SUB", true, false, true},
                                                    {"WAS", false, false, false},
                                                    {"sub", false, false, false},
                                                    {"XXX", false, false, false}}) {
    EXPECT_EQ(description->DATATYPE_COMPLEX_HasActiveFormulas(c.descriptor), c.activeFormulas) << c.descriptor;
    EXPECT_EQ(description->DATATYPE_COMPLEX_HasReadOnlyConditions(c.descriptor), c.readOnly) << c.descriptor;
    EXPECT_EQ(description->DATATYPE_COMPLEX_HasValidationConditions(c.descriptor), c.validation) << c.descriptor;
  }
}

TEST_F(DescriptionLookupsTest, UnitOperationsRunThroughEveryRootAndItsMembers) {
  // Has to stand before the units are examined, as it provides the catalogue they are looked up
  // in. The unit m is known to it; l/s and kg are not.
  TUnitCatalogueGuard catalogue;
  TGClass_MeasurementDataType* root = AddRoot("ROO");
  TGClass_MeasurementDataType* sub = AddSub(*root, "SUB");
  AddParameter(*sub, "FLOW")->SetField_Unit("l/s");
  AddParameter(*AddRoot("WAS"), "MASS")->SetField_Unit("kg");
  AddParameter(*root, "DEPTH")->SetField_Unit("m");

  TStringList protocol;
  description->DATATYPE_COMPLEX_DetectUnknownUnitSymbols(protocol);
  // The heading put before each data type that has findings, starting with a line break and a rule
  // of 80 underscores.
  const std::string rule = "\r\n" + std::string(80, '_') + "\r\n";
  // ROO gets no heading, because its only unit is known, yet the search still goes on to its
  // member SUB. Each finding is a line of its own behind the heading.
  EXPECT_EQ(protocol, (TStringList{rule + "Data type:\r\nSUB\r\n", "FLOW: l/s", rule + "Data type:\r\nWAS\r\n",
                                   "MASS: kg"}));

  // The constant is a bit number, not a mask, so it is shifted before it is passed to SetOptions.
  sub->CalcFormulas()->AddFormula("Old")->SetOptions(1 << TGClass_CalcFormula::optFPSUnits);
  sub->CalcFormulas()->AddFormula("Kept");
  description->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  // The conversion drops the formula with the option set and keeps the other. The assertion
  // protects the access to formula 0 that follows.
  ASSERT_EQ(sub->CalcFormulas()->FormulaCount(), 1);
  EXPECT_EQ(sub->CalcFormulas()->Formula(0)->Name(), "Kept");
}

// ---- Parameter trees ----

class DescriptionParameterTreesTest : public DescriptionLookupsTest {
 protected:
  // Roots Root (ROO, with the sub data type Sub), Water (WAS) and Soil (SOI); BOH lists Water
  // and Root, PRB lists Sub and Soil.
  DescriptionParameterTreesTest() {
    // The set-up keeps a sub data type in an investigation type (SUB in PRB) and a root in another
    // (ROO in BOH), because the rules for formulas and plausibilities differ exactly there.
    root = AddRoot("ROO", "Root");
    AddParameter(*root, "R1", "Rain");
    sub = AddSub(*root, "SUB");
    sub->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Sub");
    AddParameter(*sub, "S1", "Snow");
    water = AddRoot("WAS", "Water");
    AddParameter(*water, "W1", "Wind");
    AddParameter(*AddRoot("SOI", "Soil"), "X1", "Xenon");
    AddInvType("BOH", {"WAS", "ROO"})->GetDisplayName_LocalizeStrings()->SetString(gstr_automatic, "Borehole");
    AddInvType("PRB", {"SUB", "SOI"})->GetDisplayName_LocalizeStrings()->SetString(gstr_automatic, "Probe");
  }

  // Runs one build step on a fresh, empty tree and returns its text, so that no nodes carry over
  // between cases.
  std::string Built(const std::function<void(TGClass_VarnikTree&)>& build) const {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    build(*tree);
    return TreeText(*tree);
  }

  // Each level is indented by two spaces, and a node reads as name, three spaces and key in
  // brackets. The parameters show their bare key here; where the edited object is a formula or a
  // plausibility the key becomes "ROO:R1".
  static constexpr const char* kRootTree =
      "Root   [ROO]\n  P   [P]\n    Rain   [R1]\n  Sub   [SUB]\n    P   [P]\n      Snow   [S1]\n";
  static constexpr const char* kWaterTree = "Water   [WAS]\n  P   [P]\n    Wind   [W1]\n";
  static constexpr const char* kSoilTree = "Soil   [SOI]\n  P   [P]\n    Xenon   [X1]\n";

  TGClass_MeasurementDataType* root = nullptr;
  TGClass_MeasurementDataType* sub = nullptr;
  TGClass_MeasurementDataType* water = nullptr;
};

TEST_F(DescriptionParameterTreesTest, EditedObjectDecidesWhichDataTypesOfferTheirParameters) {
  TGClass_CalcFormula* subFormula = sub->CalcFormulas()->AddFormula("F");
  TGClass_Plausibility* subRule = sub->Plausibilities()->AddPlausibility("P");
  // Its data type NON appears in no investigation type, so the formula has nothing to offer. As a
  // root it still shows up, without parameters, when the description itself is edited.
  TGClass_CalcFormula* unlistedFormula = AddRoot("NON", "None")->CalcFormulas()->AddFormula("F");
  auto detachedFormula = TG_Varnik::CreateRoot<TGClass_CalcFormula>();

  struct Case {
    const char* what;
    TG_Varnik* edited;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // A formula of a sub data type offers what the investigation types of its root list.
      {"formula", subFormula,
       "Root   [ROO]\n  P   [P]\n    Rain   [ROO:R1]\n  Sub   [SUB]\n    P   [P]\n      Snow   [SUB:S1]\n"
       "Water   [WAS]\n  P   [P]\n    Wind   [WAS:W1]\n"},
      // A plausibility keeps its own data type: PRB lists Sub (no root) and Soil.
      {"plausibility", subRule, "Soil   [SOI]\n  P   [P]\n    Xenon   [SOI:X1]\n"},
      {"data type", water, kWaterTree},
      {"description", description.get(), std::string(kRootTree) + kWaterTree + kSoilTree + "None   [NON]\n"},
      {"unlisted formula", unlistedFormula, ""},
      {"formula without data type", detachedFormula.get(), ""},
      {"nothing", nullptr, ""},
  };
  for (const Case& c : cases) {
    // An old hint has to be emptied in every case, including those that build no tree.
    std::string hint = "old";
    EXPECT_EQ(Built([&](TGClass_VarnikTree& tree) {
                // The answer is true even when the tree stays empty, so callers cannot take it as
                // a sign that parameters were found.
                EXPECT_TRUE(description->BuildParameterTree(c.edited, 0, tree, hint));
              }),
              c.expected)
        << c.what;
    EXPECT_EQ(hint, "") << c.what;
  }
  // The rules ask their description.
  std::string hint;
  // The expected text is taken from the second case by its index, so the plausibility has to keep
  // that place in the list.
  EXPECT_EQ(Built([&](TGClass_VarnikTree& tree) { subRule->BuildParameterTree(subRule, 0, tree, hint); }),
            cases[1].expected);
}

TEST_F(DescriptionParameterTreesTest, InvestigationTypesCarryTheirRootDataTypesByDisplayName) {
  // A second "Water" is passed over; an unknown descriptor and a sub data type are skipped.
  AddRoot("WA2", "Water");
  description->GetInvTypes()->FindInvType("BOH")->GetDataTypes()->AddString("WA2");
  description->GetInvTypes()->FindInvType("BOH")->GetDataTypes()->AddString("XXX");

  struct Case {
    const char* invType;
    const char* prefix;
    TLTO_BuildFieldListOptions options;
    std::string expected;
  };
  // BOH lists Water first, but Root comes first in the tree. The filter finds "prb" without regard
  // to case, and the prefix is set before the full key: "Q." and SOI:X1 give "Q.SOI:X1". An
  // unknown investigation type builds nothing.
  const std::vector<Case> cases = {
      {"", "", {},
       "Borehole   [BOH]\n" + Indented(kRootTree) + Indented(kWaterTree) + "Probe   [PRB]\n" + Indented(kSoilTree)},
      {"prb", "Q.", {lbtvo_AppendDatTypeDesc}, "Probe   [PRB]\n  Soil   [SOI]\n    P   [P]\n      Xenon   [Q.SOI:X1]\n"},
      {"NON", "", {}, ""},
  };
  for (const Case& c : cases) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    description->GUI_COMPLEX_BuildParameters(*tree, nullptr, c.invType, c.prefix, c.options);
    EXPECT_EQ(TreeText(*tree), c.expected) << c.invType;
    // The unknown investigation type leaves the tree without a root node, so there is no data
    // pointer to check.
    if (tree->RootNode() != nullptr) {
      EXPECT_EQ(tree->RootNode()->Data(), description.get());
    }
  }
}

TEST_F(DescriptionParameterTreesTest, SelectorOffersOneOrEveryListedDataType) {
  water->SetOption(TGClass_MeasurementDataType::optHidden, true);
  // Walks only the chain of siblings from the root node, so parameters and nested data types do
  // not appear in the text.
  auto topLevel = [&](std::string_view selection) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    description->GUI_BuildSelectorParameters(*tree, nullptr, selection);
    std::string names;
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
      names += node->Text() + "|";
    return names;
  };
  // Sub data types are listed on their own and below their root; hidden ones only when asked for.
  EXPECT_EQ(topLevel(""), "Root   [ROO]|Soil   [SOI]|Sub   [SUB]|");
  EXPECT_EQ(topLevel("SUB"), "Sub   [SUB]|");
  EXPECT_EQ(topLevel("WAS"), "Water   [WAS]|");
  EXPECT_EQ(topLevel("XXX"), "");
}

// ---- Data-type lists ----

TEST_F(DescriptionLookupsTest, DataTypeListsNameEachVisibleDataTypeOnce) {
  AddRoot("WAS", "Water");
  AddRoot("HID", "Hidden")->SetOption(TGClass_MeasurementDataType::optHidden, true);
  AddRoot("SYS", "Internal")->SetOption(TGClass_MeasurementDataType::optVarnikClass, true);
  TGClass_MeasurementDataType* soil = AddRoot("SOI", "Soil");
  AddSub(*soil, "GRA")->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Grain");
  AddInvType("BOH", {"WAS", "HID", "GRA", "XXX"});
  AddInvType("PRB", {"SOI", "WAS", "SYS"});

  struct Case {
    std::string invType;
    TDataTypeListOptions options;
    std::string expected;
  };
  // The lists are sorted by display name, and WAS appears once although both investigation types
  // list it. Sub data types need the complex option: BOH lists GRA, yet without it only Water is
  // offered. HID, SYS and the unknown XXX never appear. With the image option each line starts
  // with "111" and a tab.
  const std::vector<Case> cases = {
      {"", {}, "Soil  [SOI]|Water  [WAS]"},
      {"", {datatlopt_ComplexDataTypes}, "Grain  [GRA]|Soil  [SOI]|Water  [WAS]"},
      {"boh", {}, "Water  [WAS]"},
      {"NON", {}, ""},
      {"PRB", {datatlopt_AddImage}, "111\tSoil  [SOI]|111\tWater  [WAS]"},
  };
  for (const Case& c : cases) {
    TStringList list;
    std::vector<TGClass_MeasurementDataType*> objects;
    description->GUI_BuildDataTypesList(c.invType, list, objects, c.options);
    EXPECT_EQ(Joined(list), c.expected) << c.invType;
    // Lines and objects run in parallel, so the sizes must agree before the loop uses one index
    // for both.
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(list.Count()));
    // The descriptor in the last brackets of a line has to be that of the object at the same
    // place, which shows that sorting moved both together.
    for (std::int32_t i = 0; i < list.Count(); ++i)
      EXPECT_EQ(objects[i]->Descriptor(), GetLastBracketContent(list[i], U'[', U']'));
  }
}

TEST_F(DescriptionLookupsTest, TimeRulerResetClearsBothRangesButNotTheFlag) {
  TGClass_MeasurementDataType* dataType = AddRoot("WAS");
  dataType->LastUserRulerMinDate = 10.0;
  dataType->LastUserRulerMaxDate = 20.0;
  // Only the two dates are cleared by the reset; this flag must come through unchanged.
  dataType->LastUserRulerMaxDateSet = true;
  description->LastUserRulerMinDate = 1.0;
  description->LastUserRulerMaxDate = 2.0;
  // Clears the range of the data type passed in and that of the description itself. The value -1
  // stands for no range.
  description->GUI_FullTimeRulerReset(*dataType);
  EXPECT_EQ(dataType->LastUserRulerMinDate, -1.0);
  EXPECT_EQ(dataType->LastUserRulerMaxDate, -1.0);
  EXPECT_TRUE(dataType->LastUserRulerMaxDateSet);
  EXPECT_EQ(description->LastUserRulerMinDate, -1.0);
  EXPECT_EQ(description->LastUserRulerMaxDate, -1.0);
}

// ---- Dictionary usage through the system definitions ----

TEST_F(DescriptionLookupsTest, DictionaryUsageAsksTheSystemDefinitions) {
  // These definitions are global and not part of the fixture, so the test creates them itself and
  // frees them at its end.
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions& definitions = *SystemObjectTypeDefinitions();
  TGClass_TableStructure* layers = definitions.AddCoreTableStructure("BH_LAY");
  layers->GetDescription()->SetTab_Desc("BH_LAY");
  layers->GetDescription()->SetTab_Name("Layers");
  // Links the field to its dictionary by name. This is one of two ways an object type comes to
  // need a dictionary; the other is its own list, filled with OWN below.
  layers->GetFieldDefs()->AddField("PETRO", "C", 10, 0)->SetField_Dic("PETRO");
  auto* borehole = static_cast<TGClass_ObjectType*>(
      definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  borehole->SetDescriptor("BOREHOLE");
  borehole->SetDisplayName("Borehole");
  // The object type refers to the table by descriptor, and that link leads from the dictionary's
  // field up to Borehole in the usage tree.
  borehole->AddCoreTableDescriptor("BH_LAY");
  borehole->ObjectTypeDictionaries()->AddString("OWN");

  auto item = TG_Varnik::CreateRoot<TGClass_DictionaryRegistrationItem>();
  // Written in lower case on purpose of the comparison: the field names the dictionary "PETRO",
  // and the usage is found all the same.
  item->SetDescriptor("petro");
  auto tree = TG_Varnik::CreateRuntime<TGClass_VarnikTree>();
  description->DICT_DictionaryUsageTree(*item, *tree, true);
  EXPECT_EQ(TreeText(*tree), "Borehole   [BOREHOLE]\n  Layers   [BH_LAY]\n");
  // Only the dictionaries no object type needs are removed; the folder holds none of them.
  TStringList candidates;
  for (const char* name : {"OWN", "SPARE", "Petro"}) candidates.Add(name);
  // OWN is kept through the object type's list and Petro through the field, again without regard
  // to case. Only SPARE is left over, hence the answer 1.
  EXPECT_EQ(TGClass_MeasurementDescription::DICT_COMPLEX_RemoveUnusedDictionaries(
                (std::filesystem::temp_directory_path() / "varnik-no-such-folder/").string(), candidates),
            1);
  // Ends the life of the definitions, so the reference taken above must not be used after this.
  // The checks before it do not stop the test when they fail, so this line is still reached.
  FreeSystemObjectTypeDefinitions();
}

}  // namespace
}  // namespace varnik
