// The input property definitions: defaults, ranges within the tolerance and with NaN, validity,
// the unit look-ups, the text definition's dictionary, the field definition's unit settings at the
// core start and through the product's unit systems, parameter groups, automatic types, look-ups
// by GUID and the display names by place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/units/AnalysisUnitSystemAssignments.h"
#include "catalogues/units/UnitSystems.h"
#include "core/app/CoreStart.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/EditorTreeCaptions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/ParameterViews.h"

namespace varnik {
namespace {

// Pins down how a parameter definition answers when it stands alone, sits in a collection or
// belongs to a whole configuration, since several results depend on that place. The simpler tests
// create an object with CreateRoot, set its published values by ident and ask for a derived
// result. Others start from FilledKorvelConfig, whose properties 0, 1 and 2 are a numeric, a text
// and a file name parameter, and change it before they assert. The last test saves such a
// configuration to disk, lets the registered core start load it, and then follows changes in a
// unit-system catalogue into the loaded copy.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class InputPropertyTest : public TKorvelTest {
 protected:
  InputPropertyTest() : TKorvelTest("InputPropertyTest") {}
};

// The cast is unchecked, so the index must exist and the collection must hold input properties.
// The collection keeps ownership. Indexes move when a member is freed: the look-up test below
// frees property 0, after which index 0 yields the text property.
TGClass_InputProperty* PropertyAt(const TGClass_Korvel_Config& AConfig, std::int32_t AIndex) {
  return static_cast<TGClass_InputProperty*>(AConfig.InputProperties()->CollectionItemClass(AIndex));
}

// A numeric property in a collection, so that validity applies.
struct TNumericFixture {
  // The order of these three members matters: they are initialised from top to bottom, so the
  // collection must exist before a property is added to it, and the property before Numeric can
  // refer to its definition. The pointer and the reference are borrowed and end with Properties.
  std::unique_ptr<TGClass_InputProperties> Properties = TG_Varnik::CreateRoot<TGClass_InputProperties>();
  TGClass_InputProperty* Property = AddSampleMember<TGClass_InputProperty>(*Properties);
  TGClass_InputPropertyNumeric& Numeric = *Property->NumericDefinitions();
};

TEST_F(InputPropertyTest, NewDefinitionsStartWithTheirDefaults) {
  auto property = TG_Varnik::CreateRoot<TGClass_InputProperty>();
  // Numeric is the starting kind, yet the text and file name definitions read below exist as well.
  // The kind selects which definition applies, not which ones are created, so switching it later
  // needs no construction.
  EXPECT_EQ(property->PropertyType(), iptp_numeric);
  EXPECT_EQ(property->GetUserClassName(), GetResourceText(kMsgNotDefined));
  const TGClass_InputPropertyNumeric& numeric = *property->NumericDefinitions();
  EXPECT_EQ(numeric.GetPVReal(TGClass_InputPropertyNumeric::SpinIncrementIdent), 1.0);
  EXPECT_TRUE(numeric.GetPVBoolean(TGClass_InputPropertyNumeric::AllowInputTypeConstantIdent));
  EXPECT_EQ(numeric.DefaultInputType(), ipnt_constant);
  EXPECT_EQ(numeric.GetUserClassName(), GetResourceText(kMsgNumeric));
  const TGClass_InputPropertyString& text = *property->StringDefinitions();
  EXPECT_EQ(text.PropertyType(), tipt_Enum);
  EXPECT_EQ(text.PropertyLength(), 80);
  EXPECT_TRUE(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeConstantIdent));
  EXPECT_FALSE(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeListIdent));
  EXPECT_FALSE(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeNoValueIdent));
  EXPECT_FALSE(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeAutoIdent));
  EXPECT_EQ(property->FileNameDefinitions()->FileType(), ipfnt_In);
  EXPECT_EQ(property->HelpClassID(), 6714);
  EXPECT_EQ(property->NumericDefinitions()->HelpClassID(), 6715);
  EXPECT_EQ(property->StringDefinitions()->HelpClassID(), -1);
  // Added to a collection it gets a GUID of its own.
  TNumericFixture fixture;
  // Two members are needed to see that the GUIDs differ. The check for an empty text is separate
  // because one empty and one filled GUID would also be unequal.
  auto* second = AddSampleMember<TGClass_InputProperty>(*fixture.Properties);
  EXPECT_NE(second->PropertyGUID(), fixture.Property->PropertyGUID());
  EXPECT_FALSE(second->PropertyGUID().empty());
}

// A valid range exists when its two bounds differ by more than the tolerance. In these rows a
// recommended range counts if its own bounds differ, neither lies outside the valid range, and it
// is not simply the valid range again. So 10 to 90 inside 0 to 100 counts, while -5 to 90 is
// dropped as a whole, not cut down to 0 to 90.
TEST_F(InputPropertyTest, RangesCompareWithinTheToleranceAndNaNIsBelowEveryNumber) {
  // The tolerance has to grow with the size of the numbers. Near 0 a gap of 1e-13 vanishes, and
  // near 1e15 a gap of 0.5 does too, although 0.5 is far more than 1e-12 and doubles of that size
  // can still represent it. A fixed tolerance would fail the two rows with 1e15.
  struct Case {
    double min, max, minWarning, maxWarning;
    bool errorRange, warningRange;
  } cases[] = {
      {0, 0, 0, 0, false, false},
      {1e-13, 0, 0, 0, false, false},      // within 1e-12 of 0
      {0, 100, 10, 90, true, true},
      {0, 100, 0, 100, true, false},       // the valid range itself
      {0, 100, 1e-13, 100, true, false},   // still the valid range within the tolerance
      {0, 100, 10, 10, true, false},       // empty
      {0, 100, -5, 90, true, false},       // below the valid range
      {0, 100, 10, 100.5, true, false},    // above it
      {1e15, 2e15, 1e15 + 0.5, 2e15 - 0.5, true, false},  // the relative tolerance: the valid range
      {1e15, 2e15, 1e15 - 0.5, 1.5e15, true, true},        // a hair below the bound is the bound
      {kNaN, 100, kNaN, 90, true, true},   // NaN equals NaN: not below the valid range
      {kNaN, 100, kNaN, 100, true, false}, // the valid range itself
      {kNaN, 100, 10, 90, true, true},     // any number is above NaN
      {0, 100, kNaN, 90, true, false},     // NaN is below the valid range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " " << c.max << " " << c.minWarning << " " << c.maxWarning);
    // A new definition for each row, so that no bound set by an earlier row can influence the next
    // one.
    auto numeric = TG_Varnik::CreateRoot<TGClass_InputPropertyNumeric>();
    numeric->SetPVReal(TGClass_InputPropertyNumeric::MinValueIdent, c.min);
    numeric->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, c.max);
    numeric->SetPVReal(TGClass_InputPropertyNumeric::MinValueWarningIdent, c.minWarning);
    numeric->SetPVReal(TGClass_InputPropertyNumeric::MaxValueWarningIdent, c.maxWarning);
    EXPECT_EQ(numeric->HasErrorRange(), c.errorRange);
    EXPECT_EQ(numeric->HasWarningRange(), c.warningRange);
  }
}

// The first failing step supplies the message. Bounds of 0 and 0 mean no range and pass; otherwise
// the maximum must exceed the minimum. Then a variant other than automatic must be allowed, the
// default variant must be among the allowed ones, and a statistic needs its types. The row with 9
// and 1 breaks both of the first two steps and reports the bounds, which fixes their order.
TEST_F(InputPropertyTest, NumericValidityChecksItsStepsInOrderOnlyInsideANumericProperty) {
  using N = TGClass_InputPropertyNumeric;
  // Neighbouring doubles near 5 lie about 9e-16 apart, so 5 + 1e-13 is a number of its own and a
  // plain comparison finds the maximum larger. HasErrorRange compares with a tolerance instead, so
  // the two methods can judge the same pair of bounds differently.
  struct Case {
    const char* name;
    double min, max;
    std::vector<std::int32_t> allowed;  // the allow flags set; all others cleared
    TInputPropertyVariationType defaultType;
    const char* statisticTypes;
    std::uint16_t message;  // 0: valid
  } cases[] = {
      {"no range", 0, 0, {N::AllowInputTypeConstantIdent}, ipnt_constant, "", 0},
      {"equal bounds", 5, 5, {N::AllowInputTypeConstantIdent}, ipnt_constant, "", kMsgMaximumBelowMinimum},
      // Step 1 compares plainly: bounds equal within the tolerance are still different.
      {"bounds a hair apart", 5, 5 + 1e-13, {N::AllowInputTypeConstantIdent}, ipnt_constant, "", 0},
      {"reversed bounds before the variants", 9, 1, {}, ipnt_constant, "", kMsgMaximumBelowMinimum},
      {"automatic alone", 0, 0, {N::AllowInputTypeAutoIdent}, ipnt_auto, "", kMsgNoInputVariantSelected},
      {"no value alone", 0, 0, {N::AllowInputTypeNoValueIdent}, ipnt_novalue, "", 0},
      {"default not allowed", 0, 0, {N::AllowInputTypeNoValueIdent}, ipnt_constant, "", kMsgDefaultVariantNotAllowed},
      {"automatic default without its flag", 0, 0, {N::AllowInputTypeListIdent}, ipnt_auto, "",
       kMsgDefaultVariantNotAllowed},
      {"automatic default with its flag", 0, 0, {N::AllowInputTypeListIdent, N::AllowInputTypeAutoIdent}, ipnt_auto,
       "", 0},
      {"list-all button is not checked", 0, 0, {N::AllowInputTypeIncrementIdent}, ipnt_listAllButton, "", 0},
      {"statistic without types", 0, 0, {N::AllowInputTypeStatisticIdent}, ipnt_statistic, "",
       kMsgStatisticTypesMissing},
      {"statistic with types", 0, 0, {N::AllowInputTypeStatisticIdent}, ipnt_statistic, "MEAN", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNumericFixture fixture;
    N& numeric = fixture.Numeric;
    numeric.SetPVReal(N::MinValueIdent, c.min);
    numeric.SetPVReal(N::MaxValueIdent, c.max);
    // Some flags are set from the start, the one for constants among them. Without clearing all
    // six, the row "automatic alone" would still have a constant to choose and would not reach its
    // message.
    for (const std::int32_t ident : {N::AllowInputTypeNoValueIdent, N::AllowInputTypeConstantIdent,
                                     N::AllowInputTypeListIdent, N::AllowInputTypeIncrementIdent,
                                     N::AllowInputTypeStatisticIdent, N::AllowInputTypeAutoIdent})
      numeric.SetPVBoolean(ident, false);
    for (const std::int32_t ident : c.allowed) numeric.SetPVBoolean(ident, true);
    numeric.SetDefaultInputType(c.defaultType);
    numeric.SetPVString(N::StatisticTypesIdent, c.statisticTypes);
    TTG_ValidInfo info;
    // The result is reported twice, as the return value and in info.IsValid, and callers may read
    // either, so both must agree. A valid definition leaves the message empty.
    EXPECT_EQ(numeric.ClassIsValid(nullptr, info), c.message == 0);
    EXPECT_EQ(info.IsValid, c.message == 0);
    EXPECT_EQ(info.ErrorMessage, c.message == 0 ? std::string() : GetResourceText(c.message));
    // The same definition in a text property, or standing alone, is valid.
    fixture.Property->SetPropertyType(iptp_text);
    // A new info object, because the one above may already hold the failure of the first check.
    TTG_ValidInfo other;
    EXPECT_TRUE(numeric.ClassIsValid(nullptr, other));
  }
  // Bounds of 5 and 5 are rejected in the row "equal bounds". Here no property encloses the
  // definition, so there is no numeric kind that would switch the checks on, and the same bounds
  // pass.
  auto alone = TG_Varnik::CreateRoot<N>();
  alone->SetPVReal(N::MinValueIdent, 5);
  alone->SetPVReal(N::MaxValueIdent, 5);
  TTG_ValidInfo info;
  EXPECT_TRUE(alone->ClassIsValid(nullptr, info));
}

// Differs from the numeric check in two ways. Allowing no value is not enough here: the second row
// allows no value and automatic and still reports that no variant is selected. And the default is
// compared with the flags just for constant and list, so a default of automatic passes without its
// flag.
TEST_F(InputPropertyTest, TextValidityCountsOnlyConstantAndList) {
  using S = TGClass_InputPropertyString;
  struct Case {
    bool constant, list, noValue, automatic;
    TInputPropertyVariationType defaultType;
    std::uint16_t message;
  } cases[] = {
      {true, false, false, false, ipnt_constant, 0},
      {false, false, true, true, ipnt_novalue, kMsgNoInputVariantSelected},
      {false, true, false, false, ipnt_constant, kMsgDefaultVariantNotAllowed},
      {true, false, false, false, ipnt_list, kMsgDefaultVariantNotAllowed},
      {false, true, false, false, ipnt_list, 0},
      // Other defaults are not checked for texts.
      {true, false, false, false, ipnt_auto, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.constant << c.list << c.noValue << c.automatic << int(c.defaultType));
    TNumericFixture fixture;
    // A new property is numeric, and the text definition's checks do not apply there. Without this
    // switch the failing rows would pass.
    fixture.Property->SetPropertyType(iptp_text);
    S& text = *fixture.Property->StringDefinitions();
    text.SetPVBoolean(S::AllowInputTypeConstantIdent, c.constant);
    text.SetPVBoolean(S::AllowInputTypeListIdent, c.list);
    text.SetPVBoolean(S::AllowInputTypeNoValueIdent, c.noValue);
    text.SetPVBoolean(S::AllowInputTypeAutoIdent, c.automatic);
    text.SetDefaultInputType(c.defaultType);
    TTG_ValidInfo info;
    EXPECT_EQ(text.ClassIsValid(nullptr, info), c.message == 0);
    EXPECT_EQ(info.ErrorMessage, c.message == 0 ? std::string() : GetResourceText(c.message));
    // Back to numeric with the text definition unchanged: even the rows that have just failed must
    // now be valid.
    fixture.Property->SetPropertyType(iptp_numeric);
    TTG_ValidInfo other;
    EXPECT_TRUE(text.ClassIsValid(nullptr, other));
  }
}

// Two look-ups that build on each other's data: KorvelNumericDef goes from a unit GUID to a
// definition, FindUnitGUID from a unit system to the unit of the definition that lists it. Both
// fall back to the main definition, so an unknown GUID still yields an answer instead of null.
TEST_F(InputPropertyTest, TheNumericDefinitionForAUnitAndTheUnitForAUnitSystem) {
  TNumericFixture fixture;
  TGClass_InputProperty& property = *fixture.Property;
  TGClass_InputPropertyNumeric& main = fixture.Numeric;
  auto* further = AddSampleMember<TGClass_InputPropertyNumeric>(*property.NumericsDefinitions());
  // This definition keeps its empty unit GUID throughout. It shows that an empty request can be
  // met by a further definition when the main one has a unit.
  auto* empty = AddSampleMember<TGClass_InputPropertyNumeric>(*property.NumericsDefinitions());
  further->SetPropertyUnitGUID("{unit-b}");
  // The main definition is compared first, ignoring case, then the further ones exactly, and the
  // main one is returned if nothing matched. With "{unit-a}" as main unit, "" passes over the main
  // definition and the one for "{unit-b}" and ends at the empty one. With an empty main unit the
  // first comparison already matches, so the further definitions are not reached.
  struct Case {
    const char* mainUnit;
    const char* asked;
    const TGClass_InputPropertyNumeric* expected;
  } cases[] = {
      {"{UNIT-A}", "{unit-a}", &main},  // the main definition ignoring case
      {"{unit-a}", "{unit-b}", further},
      {"{unit-a}", "{UNIT-B}", &main},  // a further definition only exactly
      {"{unit-a}", "", empty},          // the first further one with an empty unit
      {"", "", &main},                  // two empty texts are equal
      {"{unit-a}", "{unknown}", &main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mainUnit << " / " << c.asked);
    main.SetPropertyUnitGUID(c.mainUnit);
    EXPECT_EQ(property.KorvelNumericDef(c.asked), c.expected);
  }

  main.SetPropertyUnitGUID("{unit-a}");
  main.SetPVString(TGClass_InputPropertyNumeric::PropertyUnitSystemGUIDsIdent, " {SYS-1} ,, {sys-2}");
  further->SetPVString(TGClass_InputPropertyNumeric::PropertyUnitSystemGUIDsIdent, "{sys-3}");
  TStringList listed;
  listed.Add("stale");
  // The text is split at commas, blanks are trimmed and empty parts dropped, so " {SYS-1} ,,
  // {sys-2}" gives two entries. The case stays as written. The entry "stale" must be gone
  // afterwards: the method clears the list before filling it.
  main.GetKorvelUnitSystemGUIDsList(listed);
  ASSERT_EQ(listed.Count(), 2);
  EXPECT_EQ(listed[0], "{SYS-1}");
  EXPECT_EQ(listed[1], "{sys-2}");
  // System GUIDs are matched without regard to case, unlike the units of further definitions. The
  // pair with "{SYS-3}" proves it: it reaches the list holding "{sys-3}" and returns "{unit-b}". A
  // failed match would have returned the main unit, as it does for "{sys-4}" and for the empty
  // text.
  const std::pair<const char*, const char*> systems[] = {
      {"{sys-1}", "{unit-a}"}, {"{SYS-3}", "{unit-b}"}, {"{sys-4}", "{unit-a}"}, {"", "{unit-a}"}};
  for (const auto& [system, unit] : systems) EXPECT_EQ(property.FindUnitGUID(system), unit) << system;

  EXPECT_FALSE(property.ProfileInput());
  main.SetPVBoolean(TGClass_InputPropertyNumeric::EditProfileIdent, true);
  EXPECT_TRUE(property.ProfileInput());
  // The profile flag and the main unit stay stored when the kind changes. Both questions look at
  // the kind as well, so a date property answers no to each despite those leftovers.
  property.SetPropertyType(iptp_date);
  EXPECT_FALSE(property.ProfileInput());
  EXPECT_FALSE(property.HasNumericUnit());
}

TEST_F(InputPropertyTest, EnumerationsAreTheNonBlankTrimmedLines) {
  auto numeric = TG_Varnik::CreateRoot<TGClass_InputPropertyNumeric>();
  EXPECT_FALSE(numeric->HasEnumerations());
  // Covers every kind of line end: CR LF, a lone CR and a lone LF. The empty line between two CR
  // LF pairs and the blank after the last LF add no entry, which leaves "10", "20" and "30".
  numeric->SetPVString(TGClass_InputPropertyNumeric::EnumerationIdent, " 10 \r\n\r\n20\r30\n ");
  TStringList entries;
  entries.Add("stale");
  EXPECT_TRUE(numeric->HasEnumerations(entries));
  EXPECT_EQ(LinesOf(entries), (std::vector<std::string>{"10", "20", "30"}));
  auto text = TG_Varnik::CreateRoot<TGClass_InputPropertyString>();
  text->SetPVString(TGClass_InputPropertyString::EnumerationIdent, " \r\n ");
  // The list still holds the three entries from above. It must be emptied even when the answer is
  // false, or a caller that ignores the return value would show the enumeration of another
  // definition.
  EXPECT_FALSE(text->HasEnumerations(entries));
  EXPECT_EQ(entries.Count(), 0);
}

// The dictionary's description is derived from the property that holds it: the descriptor is the
// property's GUID and the display name its description. The default standard is filled in where
// the stored one is 0, and the value depends on whether a configuration encloses the property.
TEST_F(InputPropertyTest, ATextDictionaryIsDescribedByItsPropertyAndGetsItsStandard) {
  auto source = FilledKorvelConfig();
  TGClass_InputProperty& text = *PropertyAt(*source, 1);
  text.SetDescription("Bodenart nach DIN");
  // A stored standard other than 0 stays.
  auto* kept = AddSampleMember<TGClass_InputProperty>(*source->InputProperties());
  // The sample has three properties, so this one becomes index 3. Its standard of 4 must come back
  // unchanged, while the text property at index 1 receives 9.
  kept->StringDefinitions()->Dictionary()->Description()->SetDefaultStandard(4);
  TVarnikStream stream;
  source->SaveVarnikClassToStream(stream);
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  // A second stream over the saved bytes, so that reading does not depend on the position at which
  // writing ended.
  TVarnikStream input(stream.Bytes());
  config->LoadVarnikClassFromStream(input);
  const TGClass_DictionaryDescription& loaded = *PropertyAt(*config, 1)->StringDefinitions()->Dictionary()->Description();
  EXPECT_EQ(loaded.Descriptor(), text.PropertyGUID());
  EXPECT_EQ(loaded.DisplayName(), "Bodenart nach DIN");
  EXPECT_EQ(loaded.DefaultStandard(), 9);
  EXPECT_EQ(PropertyAt(*config, 3)->StringDefinitions()->Dictionary()->Description()->DefaultStandard(), 4);
  // Outside a configuration the standard becomes 1.
  auto alone = TG_Varnik::CreateRoot<TGClass_InputProperty>();
  // The property was neither loaded nor added to anything, so the description is already completed
  // by the time it is read through Dictionary().
  EXPECT_EQ(alone->StringDefinitions()->Dictionary()->Description()->DefaultStandard(), 1);
  EXPECT_EQ(alone->StringDefinitions()->Dictionary()->Description()->Descriptor(), alone->PropertyGUID());
}

// The property starts out unlike the result on purpose: numeric kind, dictionary text, constants
// forbidden. Each of these must be changed by the call. The list flag follows the argument, and
// since it is off by default, the run with true is the one that shows it being set.
TEST_F(InputPropertyTest, PrepareStringEnumInputMakesATextEnumeration) {
  for (const bool allowList : {false, true}) {
    auto property = TG_Varnik::CreateRoot<TGClass_InputProperty>();
    TGClass_InputPropertyString& text = *property->StringDefinitions();
    text.SetPropertyType(tipt_Dict);
    text.SetPVBoolean(TGClass_InputPropertyString::AllowInputTypeConstantIdent, false);
    property->PrepareStringEnumInput(allowList);
    EXPECT_EQ(property->PropertyType(), iptp_text);
    EXPECT_EQ(text.PropertyType(), tipt_Enum);
    EXPECT_TRUE(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeConstantIdent));
    EXPECT_EQ(text.GetPVBoolean(TGClass_InputPropertyString::AllowInputTypeListIdent), allowList);
  }
}

TEST_F(InputPropertyTest, ParameterGroupsWorkOnTheEnclosingCollection) {
  auto config = FilledKorvelConfig();
  TGClass_InputProperty& numeric = *PropertyAt(*config, 0);
  TGClass_InputProperty& text = *PropertyAt(*config, 1);
  TGClass_InputProperty& file = *PropertyAt(*config, 2);
  // Item 2 of each member holds the name compared here. Reading it by number lets the helper work
  // on the plain TG_Varnik collections that the group methods fill.
  auto names = [](const TG_Varnik& AItems) {
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < AItems.Count(); ++i) result.push_back(AItems.CollectionItemClass(i)->GetPVString(2));
    return result;
  };
  TG_Varnik possible;
  // Offers the other members of the enclosing collection in their order and leaves out the asking
  // property itself: "phi" asks and gets the text and the file parameter.
  numeric.GetPossibleParameterGroupParams(possible);
  EXPECT_EQ(names(possible), (std::vector<std::string>{"Bodenart", "Ergebnisdatei"}));
  EXPECT_NE(possible.CollectionItemClass(0), &text);  // copies

  // The text's order; blanks trimmed, empty parts and unknown GUIDs skipped.
  numeric.SetPVString(TGClass_InputProperty::ParameterGroupParamsIdent,
                      " " + file.PropertyGUID() + " ,,{unknown}," + text.PropertyGUID());
  TG_Varnik current;
  // Each part of the stored text is looked up in the enclosing collection, so the result follows
  // the order of the text, not that of the collection. The file parameter therefore comes first,
  // although it stands behind the text parameter.
  numeric.GetCurrentParameterGroupParams(current);
  EXPECT_EQ(names(current), (std::vector<std::string>{"Ergebnisdatei", "Bodenart"}));
  EXPECT_EQ(numeric.GetCurrentParameterGroupParamsNames(), "Ergebnisdatei,Bodenart");

  // The way back: the GUIDs of the given members are joined with plain commas in the order of the
  // collection. The members are copies, so this works because a copy keeps the GUID of its
  // original. Blanks and unknown parts of the first text do not return.
  text.SetCurrentParameterGroupParams(current);
  EXPECT_EQ(text.ParameterGroupParams(), file.PropertyGUID() + "," + text.PropertyGUID());
  // An empty choice writes an empty text and so removes the former group.
  text.SetCurrentParameterGroupParams(TG_Varnik());
  EXPECT_EQ(text.ParameterGroupParams(), "");

  // Outside a collection nothing happens.
  auto alone = TG_Varnik::CreateRoot<TGClass_InputProperty>();
  // This GUID exists in the configuration above, but a property without a collection has nowhere
  // to look it up. Both lists stay empty and the names come back as an empty text.
  alone->SetPVString(TGClass_InputProperty::ParameterGroupParamsIdent, text.PropertyGUID());
  TG_Varnik none;
  alone->GetPossibleParameterGroupParams(none);
  alone->GetCurrentParameterGroupParams(none);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(alone->GetCurrentParameterGroupParamsNames(), "");
}

// For each reference the entries of the summary with the same GUID are counted, together with
// those among them that allow an automatic value. No such entry, or none that allows it, gives
// "without"; all of them give "all"; anything between gives "mixed". With a/true and a/false one
// of two allows it, so "a" is mixed, while "b" has no entry. The check box appears as soon as one
// reference is not "without".
TEST_F(InputPropertyTest, AutomaticTypesCountEachGUIDOfTheSummary) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, bool>> summary;  // GUID, AllowAutomaticValue
    std::vector<TPropAutomaticType> expected;             // for the references "a", "b"
    bool showCheckBox;
  } cases[] = {
      {"empty summary", {}, {prautot_without, prautot_without}, false},
      {"twice, with and without", {{"a", true}, {"a", false}}, {prautot_mixed, prautot_without}, true},
      {"all with", {{"b", true}, {"a", true}, {"b", true}}, {prautot_all, prautot_all}, true},
      {"all without", {{"a", false}, {"b", false}}, {prautot_without, prautot_without}, false},
      {"GUIDs compare exactly", {{"A", true}}, {prautot_without, prautot_without}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto refs = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
    for (const char* guid : {"a", "b"}) AddSampleMember<TGClass_InputPropertyRef>(*refs)->SetGUID(guid);
    // Starting from "all" shows that the calculation overwrites an earlier result. In the row with
    // the empty summary this reference must drop back to "without".
    refs->Ref(0)->SetCurrentAutomaticType(prautot_all);
    auto summary = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
    for (const auto& [guid, automatic] : c.summary) {
      // The same GUID may occur several times in the summary, and each occurrence counts. This is
      // what makes "mixed" possible at all.
      auto* ref = AddSampleMember<TGClass_InputPropertyRef>(*summary);
      ref->SetGUID(guid);
      ref->SetAllowAutomaticValue(automatic);
    }
    refs->CalculateAutomaticType(*summary);
    EXPECT_EQ(refs->Ref(0)->CurrentAutomaticType(), c.expected[0]);
    EXPECT_EQ(refs->Ref(1)->CurrentAutomaticType(), c.expected[1]);
    EXPECT_EQ(refs->ShouldShowAutoCheckBox(), c.showCheckBox);
  }
}

TEST_F(InputPropertyTest, DefinitionsAreFoundByGUIDInTheConfigurationOnly) {
  auto config = FilledKorvelConfig();
  // The indexes are built before the twin is added and given its GUID. The look-ups below must
  // still find it, so an answer may not come from an index that has become outdated.
  config->BuildIndexes();
  TGClass_InputProperty& numeric = *PropertyAt(*config, 0);
  auto& properties = *static_cast<TGClass_InputProperties*>(config->InputProperties());
  const TGClass_Korvel_Analyse_Norm& norm = *config->Korvel_Analyses()->Analyse(0)->Models()->Model(0)->Korvel_Norms()->Norm(0);
  auto& ref = *static_cast<TGClass_InputPropertyRef*>(norm.AnalysisParameters()->CollectionItemClass(0));
  EXPECT_EQ(ref.GetKorvelInputProperty(), &numeric);
  EXPECT_EQ(ref.GetUserClassName(), "phi");
  // The first of equal GUIDs; exact case; a GUID set since is seen.
  auto* twin = AddSampleMember<TGClass_InputProperty>(properties);
  twin->SetPropertyGUID(numeric.PropertyGUID());
  EXPECT_EQ(properties.FindProperty(numeric.PropertyGUID()), &numeric);
  std::string lower = numeric.PropertyGUID();
  // The conversion to unsigned char is needed because tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(properties.FindProperty(lower), nullptr);
  // Frees the first of the two equal GUIDs, after which the reference must lead to the twin. From
  // here on the variable numeric refers to a destroyed object and must not be used, which is why
  // the code below works with twin and PropertyAt.
  properties.FreeCollectionItem(&numeric);
  EXPECT_EQ(ref.GetKorvelInputProperty(), twin);
  ref.SetGUID("{unknown}");
  EXPECT_EQ(ref.GetKorvelInputProperty(), nullptr);
  EXPECT_EQ(ref.GetUserClassName(), "");

  // The profile parameter and the choice of parameters.
  TGClass_InputPropertyNumeric& main = *twin->NumericDefinitions();
  // After the removal index 0 is the text parameter, so its GUID becomes the profile parameter and
  // the look-up has to return that very object.
  main.SetPVString(TGClass_InputPropertyNumeric::ProfileParamIdent, PropertyAt(*config, 0)->PropertyGUID());
  EXPECT_EQ(main.GetProfileInputProperty(), PropertyAt(*config, 0));
  TStringList list;
  list.Add("kept");
  std::vector<TG_Varnik*> objects;
  // Names and objects are appended, not replaced: "kept" stays in front. Since it has no object,
  // the name at position i + 1 belongs to objects[i] here. The twin is listed although its own
  // definition asks, and shows the text for an undefined name because it was never given one.
  main.GetKorvelParameters(list, objects);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"kept", "Bodenart", "Ergebnisdatei", GetResourceText(kMsgNotDefined)}));
  ASSERT_EQ(objects.size(), 3U);
  EXPECT_EQ(objects[2], twin);

  // Outside a configuration nothing is found.
  auto alone = TG_Varnik::CreateRoot<TGClass_InputPropertyRef>();
  // The GUID is valid in the configuration, but this reference belongs to none, so both the
  // look-up and the list of parameters stay empty.
  alone->SetGUID(twin->PropertyGUID());
  EXPECT_EQ(alone->GetKorvelInputProperty(), nullptr);
  TStringList none;
  objects.clear();
  alone->GetKorvelParameters(none, objects);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(InputPropertyTest, DisplayNamesByPlaceAndByUnit) {
  auto config = FilledKorvelConfig();
  TGClass_Korvel_Analyse& analysis = *config->Korvel_Analyses()->Analyse(0);
  TGClass_Korvel_Analyse_Norm& norm = *analysis.Models()->Model(0)->Korvel_Norms()->Norm(0);
  auto& entry = *static_cast<TGClass_Korvel_Analyse_FD_Type*>(norm.Foundations()->CollectionItemClass(0));
  auto& behaviour = *static_cast<TGClass_Korvel_Analyse_GM_GBehaviour*>(
      norm.GroundModel()->GroundBehaviours()->CollectionItemClass(0));
  const std::string linked = GetResourceText(kMsgLinkedInputParameters);
  auto free = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  // The same class of reference list is used in all these places, and its caption comes from where
  // it hangs. The lists of the norm and of the analysis share one prefix. The list without an
  // owner gets no prefix and no leading blank, just the common text.
  struct Case {
    const TG_Varnik* refs;
    std::uint16_t prefix;
  } cases[] = {
      {entry.FoundationPropertyRefs(), kMsgFoundation},
      {entry.FoundationSectionPropertyRefs(), kMsgFoundationSection},
      {behaviour.InputPropertyRefs(), kMsgGroundUnit},
      {norm.GroundModel()->GMInputPropertyRefs(), kMsgGroundModel},
      {norm.AnalysisParameters(), kMsgAnalysis},
      {analysis.PropertyRefs(), kMsgAnalysis},
      {free.get(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    ASSERT_NE(c.refs, nullptr);
    EXPECT_EQ(c.refs->GetUserClassName(), c.prefix == 0 ? linked : GetResourceText(c.prefix) + " " + linked);
  }

  TGClass_InputProperty& numeric = *PropertyAt(*config, 0);
  EXPECT_EQ(numeric.GetUserClassName(), "phi");
  // The main definition is named by its unit in brackets. The further definition of the sample
  // shows the general text instead, as a new definition does.
  EXPECT_EQ(numeric.NumericDefinitions()->GetUserClassName(), "[kN]");
  EXPECT_EQ(numeric.NumericsDefinitions()->Numeric(0)->GetUserClassName(), GetResourceText(kMsgNumeric));
  // The definitions for the other kinds exist in a numeric property too and can be asked for their
  // captions.
  EXPECT_EQ(numeric.StringDefinitions()->GetUserClassName(), GetResourceText(kMsgAlphanumeric));
  EXPECT_EQ(numeric.FileNameDefinitions()->GetUserClassName(), GetResourceText(kMsgFileName));
  EXPECT_EQ(numeric.Dependencies()->GetUserClassName(), GetResourceText(kMsgDependencies));
  auto* dependence = static_cast<TGClass_InputPropertyDependence*>(numeric.Dependencies()->CollectionItemClass(0));
  EXPECT_EQ(dependence->GetUserClassName(), GetResourceText(kMsgUntitled));
  EXPECT_EQ(config->InputProperties()->GetUserClassName(), GetResourceText(kMsgInputParameters));
}

TEST_F(InputPropertyTest, CollectionOptionsAndTreeChildrenAsTheEditorShowsThem) {
  auto config = FilledKorvelConfig();
  TCollectionOptions options;
  config->InputProperties()->GetCollectionClassInfo(options);
  // Compares addresses: there is one class object per class, so this also tells a derived or a
  // similar class apart.
  EXPECT_EQ(options.CollectionClass, &TGClass_InputProperty::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption,
            (TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton, tcfb_SearchPanel}));
  EXPECT_EQ(options.HintRes, kMsgDoubleClickToEdit);
  EXPECT_EQ(options.CheckUniqueProperty, TGClass_InputProperty::MacroNameIdent);
  TGClass_InputProperty& numeric = *PropertyAt(*config, 0);
  TCollectionOptions numerics;
  numeric.NumericsDefinitions()->GetCollectionClassInfo(numerics);
  EXPECT_EQ(numerics.CollectionFrameOption, (TCollectionFrameOptions{tcfb_SpecialButtonSet, tcfb_DisableMultiSelect}));
  EXPECT_EQ(numerics.CollectionFrameButton, (TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete}));
  TCollectionOptions refs;
  // The temporary list is destroyed at the end of this statement. The options are read afterwards,
  // so they may not refer to anything that the list owned.
  TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>()->GetCollectionClassInfo(refs);
  EXPECT_EQ(refs.CollectionClass, &TGClass_InputPropertyRef::StaticVarnikClass());
  EXPECT_EQ(refs.HintRes, kMsgInputParameter);
  EXPECT_EQ(refs.MinItemCount, 0);

  // Children by kind; the further units list the main definition first, and only their own delete.
  const std::string numericsName = numeric.NumericsDefinitions()->GetUserClassName();
  const std::string fieldName = numeric.FieldDef()->GetUserClassName();
  const std::string dependencies = GetResourceText(kMsgDependencies);
  // The main definition is not a direct child. It appears one level below, as the first entry
  // under the further units, which is why "[kN]" leads the list checked next.
  EXPECT_EQ(ChildCaptions(numeric), (std::vector<std::string>{numericsName, fieldName, dependencies}));
  EXPECT_EQ(ChildCaptions(*numeric.NumericsDefinitions()),
            (std::vector<std::string>{"[kN]", GetResourceText(kMsgNumeric)}));
  EXPECT_FALSE(numeric.NumericsDefinitions()->EnableDeleteCollectionItem(numeric.NumericDefinitions()));
  EXPECT_TRUE(numeric.NumericsDefinitions()->EnableDeleteCollectionItem(numeric.NumericsDefinitions()->Numeric(0)));
  TGClass_InputProperty& text = *PropertyAt(*config, 1);
  EXPECT_EQ(ChildCaptions(text), (std::vector<std::string>{GetResourceText(kMsgAlphanumeric), dependencies}));
  EXPECT_EQ(ChildCaptions(*text.StringDefinitions()).size(), 1U);  // its dictionary
  // The dictionary is shown for a dictionary text. As a simple text the definition has no
  // children, although the dictionary object can still exist.
  text.StringDefinitions()->SetPropertyType(tipt_Simple);
  EXPECT_TRUE(ChildCaptions(*text.StringDefinitions()).empty());
  EXPECT_EQ(ChildCaptions(*PropertyAt(*config, 2)),
            (std::vector<std::string>{GetResourceText(kMsgFileName), dependencies}));
  // A date has no definition of its own in the tree, so the dependencies, which each kind above
  // shares, are all that is left.
  text.SetPropertyType(iptp_date);
  EXPECT_EQ(ChildCaptions(text), (std::vector<std::string>{dependencies}));
}

TEST_F(InputPropertyTest, TheFileRoundTripsByteForByteWithEveryDefinitionClass) {
  StartConfig("");
  auto original = FilledKorvelConfig();
  original->SaveVarnikClassToFile(ConfigFile());
  const std::vector<std::uint8_t> saved = FileBytes(ConfigFile());
  auto loaded = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  loaded->LoadConfigFile(ConfigFile(), "");
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  // The file and the stream must hold the same form, and loading must lose nothing that saving
  // writes. Equal bytes would not reveal a value dropped by the very first save, so the checks
  // below compare selected values with the sample as well.
  EXPECT_EQ(again.Bytes(), saved);
  TGClass_InputProperty& numeric = *PropertyAt(*loaded, 0);
  EXPECT_EQ(numeric.PropertyGUID(), PropertyAt(*original, 0)->PropertyGUID());
  EXPECT_EQ(numeric.NumericDefinitions()->MaxValue(), 45.5);
  EXPECT_EQ(numeric.NumericsDefinitions()->Count(), 1);
  EXPECT_EQ(numeric.Dependencies()->Count(), 1);
  EXPECT_EQ(numeric.GetCurrentParameterGroupParamsNames(), "Bodenart");
  EXPECT_EQ(PropertyAt(*loaded, 1)->StringDefinitions()->Dictionary()->Codes()->Count(), 1);
  EXPECT_EQ(PropertyAt(*loaded, 2)->FileNameDefinitions()->FileType(), ipfnt_Out);
  const auto& norm = *loaded->Korvel_Analyses()->Analyse(0)->Models()->Model(0)->Korvel_Norms()->Norm(0);
  // A checked cast, unlike the ones elsewhere: it shows that loading created members of the right
  // class, which equal bytes alone do not say.
  auto* ref = dynamic_cast<TGClass_InputPropertyRef*>(norm.AnalysisParameters()->CollectionItemClass(0));
  ASSERT_NE(ref, nullptr);
  EXPECT_TRUE(ref->AllowAutomaticValue());
  // The reference stores a GUID and not a pointer, so after loading it must resolve to the
  // property of the loaded configuration and not to that of the original.
  EXPECT_EQ(ref->GetKorvelInputProperty(), &numeric);
}

// Adds the registrations that the core start works from. RegisterSteps must run before
// LoadCoreSystemFiles. The destructor withdraws the unit-system hook, and it does so even if an
// ASSERT ends the test early, so that later tests do not call into this one's configuration.
class InputPropertyCoreStartTest : public InputPropertyTest {
 protected:
  void RegisterSteps() {
    // Steps left by another test in the same process must go first, or they would take part in
    // this start.
    ResetCoreSystemFileStepsForTests();
    // These four steps are registered without functions, so they take their place in the start but
    // do no work here.
    for (TCoreSystemFileStep step : {TCoreSystemFileStep::SystemFolderCheck, TCoreSystemFileStep::EditDimension,
                                     TCoreSystemFileStep::UsersAndGroups, TCoreSystemFileStep::PaperSizes})
      RegisterCoreSystemFileStep(step, nullptr, nullptr);
    // Creation and release are registered as a pair, so FreeCoreSystemFiles can undo what the
    // start has created.
    RegisterCoreSystemFileStep(TCoreSystemFileStep::DictionaryRegistration, 12, [] { CreateSystemDictionaryRegistration(); },
                               FreeSystemDictionaryRegistration);
    RegisterAnalysisServices();
  }
  ~InputPropertyCoreStartTest() override { RegisterAnalysisUnitSystemAssignments(nullptr); }
};

// Runs in two halves. First a saved configuration is loaded by the core start, and the field
// definitions must have taken over the units of their properties. Then a separate unit-system
// catalogue is changed, and the views of the loaded configuration must follow, although the
// catalogue is not connected with it by any call in this test.
TEST_F(InputPropertyCoreStartTest, FieldDefinitionsCarryTheUnitAndTheProductsUnitSystemsReachTheirViews) {
  StartConfig("");
  auto source = FilledKorvelConfig();
  TGClass_InputProperty& numeric = *PropertyAt(*source, 0);
  // Views for the product's unit systems "{S}" and "{T}"; the text property has views too but no unit.
  numeric.FieldDef()->Field_ParameterViews()->AddView("kN", "", "{S}");
  numeric.FieldDef()->Field_ParameterViews()->AddView("MN", "", "{T}");
  // The counterpart for the second half: this view names "{S}" as well, but its property has no
  // unit and must be left out when "{S}" is duplicated.
  PropertyAt(*source, 1)->FieldDef()->Field_ParameterViews()->AddView("x", "", "{S}");
  // A numeric property whose unit GUID names no unit, and one without a unit.
  auto* unknownUnit = AddSampleMember<TGClass_InputProperty>(*source->InputProperties());
  // Added fourth, so it is index 3 after loading. The text "alt" marks the field unit, so that a
  // later change or its absence can be seen. The property after it, index 4, carries the same mark
  // but no unit GUID.
  unknownUnit->NumericDefinitions()->SetPropertyUnitGUID("{unknown}");
  unknownUnit->FieldDef()->SetField_Unit("alt");
  auto* withoutUnit = AddSampleMember<TGClass_InputProperty>(*source->InputProperties());
  withoutUnit->FieldDef()->SetField_Unit("alt");
  // The file has to be complete before the core start, which reads it. Later changes to source
  // would not reach the loaded configuration.
  source->SaveVarnikClassToFile(ConfigFile());

  RegisterSteps();
  LoadCoreSystemFiles();
  ASSERT_NE(KorvelConfig(), nullptr);
  const TGClass_Korvel_Config& config = *KorvelConfig();
  // Refers into the configuration owned by the core start and becomes invalid with
  // FreeCoreSystemFiles at the end of the test.
  const TGClass_FieldDef& field = *PropertyAt(config, 0)->FieldDef();
  EXPECT_EQ(field.Field_Unit(), "kN");
  EXPECT_EQ(field.FieldTypeType(), varnft_Double);
  EXPECT_EQ(field.Field_Fmt(), "20.2");
  // A unit GUID that leads to no unit still causes an update: "alt" is replaced by an empty unit
  // and the format becomes "20.0". At index 4 there is no GUID at all, so the field definition is
  // not touched and keeps "alt".
  EXPECT_EQ(PropertyAt(config, 3)->FieldDef()->Field_Unit(), "");
  EXPECT_EQ(PropertyAt(config, 3)->FieldDef()->Field_Fmt(), "20.0");
  EXPECT_EQ(PropertyAt(config, 4)->FieldDef()->Field_Unit(), "alt");
  EXPECT_NE(PropertyAt(config, 4)->FieldDef()->Field_Fmt(), "20.0");

  // The product's unit-system catalogue duplicates "{S}", then deletes "{T}".
  auto holder = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  holder->InitPreDefinedUnitSystems();
  TGClass_UnitSystems& systems = *holder->UnitSystems();
  TGClass_UnitSystem* survey = systems.AddUnitSystem();
  survey->SetGUID("{S}");
  TGClass_UnitSystem* deleted = systems.AddUnitSystem();
  deleted->SetGUID("{T}");
  auto* copy = static_cast<TGClass_UnitSystem*>(systems.AddClassCopyToCollection(survey));
  // Copying alone is not the whole step. This call takes the original as its argument and
  // completes the duplication, after which the copy has a GUID of its own and the views for "{S}"
  // have been doubled under it.
  copy->AfterUserDuplicateCollectionItem(survey);
  bool handled = false;
  // The system is not really deleted here. The announcement alone must already remove the views
  // for "{T}", while the GUID can still be read from the object.
  systems.BeforeDeleteCollectionItem(deleted, handled);
  const std::string copied = copy->GUID();
  // Stops the test if the GUID was not renewed, because the old view for "{S}" would then satisfy
  // the next checks without any copy having been made.
  ASSERT_NE(copied, "{S}");
  EXPECT_TRUE(field.HasUnitSystem(copied));
  // The new view takes its symbol from the view for "{S}". The one for "{T}" has "MN", so a copy
  // of the wrong view would be noticed.
  EXPECT_EQ(field.Field_ParameterViews()->GetByUnitSystemGUID(copied)->UnitSymbol(), "kN");
  EXPECT_FALSE(field.HasUnitSystem("{T}"));
  EXPECT_TRUE(field.HasUnitSystem("{S}"));
  const TGClass_FieldDef& textField = *PropertyAt(config, 1)->FieldDef();
  EXPECT_FALSE(textField.HasUnitSystem(copied));
  FreeCoreSystemFiles();
}

}  // namespace
}  // namespace varnik
