// The input property value: stored form, binding and defaults, units and their switch, lists,
// pickups, variation counts, and validation with its messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analyses/tests/support/InputValuesSample.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueCollections.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"

namespace varnik {
namespace {

// Follows an input value from binding to a definition, through its unit, default, lists and
// increments, to its validation. The fixture binds all properties of the sample once, and ValueOf
// then finds a value by the GUID of its property, so repeated calls within a test work on the same
// object. A test changes that value, or the value's own copy of the definition reached through
// PropertyDefinitions(), and reads the derived result. The validation tests use a second fixture
// that turns a check into its message and its outcome.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class InputPropertyValueTest : public TKorvelTest {
 protected:
  InputPropertyValueTest() : TKorvelTest("InputPropertyValueTest") {}

  // Every property of the sample, bound without a unit system.
  TGClass_InputPropertiesValues& Values() {
    // Built at the first call and then reused, so changes made through one ValueOf remain visible
    // to the next. Binding copies the definitions, so a change to the sample's own definitions
    // after this point would not reach the values.
    if (!FValues) {
      FValues = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
      FValues->PrepareFromConfig(&S.Properties(), nullptr, "", {tipvpo_RemoveNotUsed});
    }
    return *FValues;
  }
  TGClass_InputPropertyValue& ValueOf(const TGClass_InputProperty* AProperty) {
    TGClass_InputPropertyValue* value = Values().GetPropertyValueByGUID(AProperty->PropertyGUID());
    EXPECT_NE(value, nullptr);
    return *value;
  }
  static std::vector<std::uint8_t> StreamBytes(TG_Varnik& AObject) {
    TVarnikStream stream;
    AObject.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
  // Creates an object by its class ID, loads the bytes and saves it again. If the result equals
  // the input, reading and writing agree and the ID leads to the right class.
  static std::vector<std::uint8_t> Reloaded(std::uint16_t AClassID, const std::vector<std::uint8_t>& ABytes) {
    TVarnikStream stream;
    stream.Write(ABytes.data(), static_cast<std::int64_t>(ABytes.size()));
    // Writing leaves the position at the end, and loading would find nothing to read there.
    stream.SetPosition(0);
    std::unique_ptr<TG_Varnik> again = CreateRootByClassID(AClassID);
    again->LoadVarnikClassFromStream(stream);
    return StreamBytes(*again);
  }

  TInputValuesSample S;
  // Declared after the sample, so it is destroyed before it. The values therefore do not outlive
  // the definitions they were bound from.
  std::unique_ptr<TGClass_InputPropertiesValues> FValues;
};

TEST_F(InputPropertyValueTest, ValuesSetsAndSectionsRoundTripAloneAndInsideTheirFoundation) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  // The entries differ from what binding fills in, for example a start of -1.5 instead of 5, so a
  // value that is lost changes the bytes. The text also contains a comma and a letter outside
  // ASCII.
  force.SetInputValue("12,5 Ölkraft");
  force.SetVariationType(ipnt_increment);
  force.SetIncrementStart(-1.5);
  force.SetUseInAnalysisName(true);
  force.SetAutomaticValue(true);
  const std::vector<std::uint8_t> value = StreamBytes(force);
  EXPECT_EQ(Reloaded(kInputPropertyValueClassID, value), value);
  const std::vector<std::uint8_t> set = StreamBytes(Values());
  EXPECT_EQ(Reloaded(kInputPropertiesValuesClassID, set), set);

  std::unique_ptr<TG_Varnik> foundation = CreateRootByClassID(kKorvelO_FoundationClassID);
  // The foundation's sections (item 4).
  TG_Varnik* sections = ChildOf(*foundation, 4);
  ASSERT_NE(sections, nullptr);
  for (int i = 0; i < 2; ++i) {
    // The sections are created inside the foundation's own collection, which owns them, so that
    // saving the foundation writes them along.
    auto* section = static_cast<TGClass_InputPropertiesValues*>(
        sections->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass()));
    section->PrepareFromConfig(&S.Properties(), nullptr, S.Big, {tipvpo_RemoveNotUsed});
  }
  const std::vector<std::uint8_t> owner = StreamBytes(*foundation);
  EXPECT_EQ(Reloaded(kKorvelO_FoundationClassID, owner), owner);
  // The collection is nested in the foundation. The copy as a root object gives it a form that can
  // be saved and then loaded by its own class ID.
  const std::vector<std::uint8_t> collection = StreamBytes(*sections->CreateRootClassCopy());
  EXPECT_EQ(Reloaded(kInputPropertiesValuesCollectionClassID, collection), collection);
}

TEST_F(InputPropertyValueTest, BindingCopiesTheDefinitionOnceAndFillsTheDefaults) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  const TGClass_InputProperty* copy = force.PropertyDefinitions();
  ASSERT_NE(copy, nullptr);
  // The value works on a copy of the definition. This is what allows the other tests to change
  // flags and bounds through a value without altering the sample.
  EXPECT_NE(copy, S.Force);
  EXPECT_EQ(force.KorvelUnitGUID(), S.KN->GUID());
  EXPECT_EQ(force.InputValue(), "10.00");
  EXPECT_EQ(force.InputValueList(), "1,2");
  // Start equal to end: the recommended range, the step their difference.
  EXPECT_EQ(force.IncrementStart(), 5);
  // The recommended range of 5 to 50 gives the start and the end, and the step becomes 50 - 5 =
  // 45. Binding does this because both bounds of a new value are equal.
  EXPECT_EQ(force.IncrementEnd(), 50);
  EXPECT_EQ(force.Increment(), 45);
  EXPECT_EQ(copy->FieldDef()->Field_Unit(), "kN");
  EXPECT_EQ(copy->FieldDef()->Field_Fmt(), "20.2");
  // Without a recommended range the valid one: here none at all.
  const TGClass_InputPropertyValue& plain = ValueOf(S.Profile);
  EXPECT_EQ(plain.IncrementStart(), 0);
  EXPECT_EQ(plain.Increment(), 0);
  EXPECT_EQ(plain.GetCurrentUnitAbbreviationInBrackets(), "[]");

  // Binding again must not reset what the user has entered: "7" stays, although the default is
  // "10.00". Pointers to the definition copy stay valid as well, since the same object is filled
  // again.
  force.SetInputValue("7");
  force.AssignInputPropertyDefinitions(*S.Force, "");
  EXPECT_EQ(force.PropertyDefinitions(), copy);  // overwritten in place
  EXPECT_EQ(force.InputValue(), "7");
  EXPECT_EQ(force.InputPropertySortID, S.Force->SortID);
}

// An entered text wins for whatever variation, as the row with "3" shows. If the input is empty,
// the default steps in for a constant or a list, provided the main definition has one; for no
// value and automatic the result stays empty.
TEST_F(InputPropertyValueTest, ResultValueByVariationAndTheMainDefinitionsDefaultSwitch) {
  struct TCase {
    TInputPropertyVariationType Variation;
    bool WithoutDefault;
    const char* Input;
    const char* Result;
  };
  const TCase cases[] = {
      {ipnt_constant, false, "", "10.00"}, {ipnt_list, false, "", "10.00"}, {ipnt_novalue, false, "", ""},
      {ipnt_auto, false, "", ""},          {ipnt_constant, true, "", ""},   {ipnt_novalue, false, "3", "3"},
  };
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Result);
    force.PropertyDefinitions()->NumericDefinitions()->SetPVBoolean(
        TGClass_InputPropertyNumeric::WithoutDefaultValueIdent, c.WithoutDefault);
    force.SetVariationType(c.Variation);
    force.SetInputValue(c.Input);
    EXPECT_EQ(force.ResultValue(), c.Result);
    if (std::string(c.Result).empty()) {
      // NaN stands for "no number". Code that calculates with RealValue has to test for it,
      // because comparisons with NaN are false.
      EXPECT_TRUE(std::isnan(force.RealValue()));
    }
  }
  force.SetInputValue("");
  // In MN the unit-dependent default, but the main definition still decides whether there is one.
  force.SetKorvelUnitGUID(S.MN->GUID());
  force.SetVariationType(ipnt_constant);
  force.PropertyDefinitions()->NumericDefinitions()->SetPVBoolean(
      TGClass_InputPropertyNumeric::WithoutDefaultValueIdent, true);
  EXPECT_EQ(force.ResultValue(), "");
  force.PropertyDefinitions()->NumericDefinitions()->SetPVBoolean(
      TGClass_InputPropertyNumeric::WithoutDefaultValueIdent, false);
  EXPECT_EQ(force.ResultValue(), "0.010");
  // Setting a number writes it as text with the decimals of the current unit: three in MN, so 2.5
  // becomes "2.500". In kN the default has two.
  force.SetRealValue(2.5);
  EXPECT_EQ(force.InputValue(), "2.500");
}

// Each text is compared with the default of the old unit. The input "10.00" and the list "1,2"
// still match and are replaced by the defaults for MN.
TEST_F(InputPropertyValueTest, AUnitSystemSwitchTakesOnlyValuesStillAtTheOldDefault) {
  TGClass_InputPropertyValue& atDefault = ValueOf(S.Force);
  atDefault.SetupUnitSystem(S.Big);
  EXPECT_EQ(atDefault.KorvelUnitGUID(), S.MN->GUID());
  EXPECT_EQ(atDefault.InputValue(), "0.010");
  EXPECT_EQ(atDefault.InputValueList(), "0.001,0.002");
  EXPECT_EQ(atDefault.GetDisplayName(), "Last [MN]");

  // A set of its own, because the value above has already changed its unit and no longer has the
  // old defaults.
  auto other = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  TGClass_InputPropertyValue* changed = other->AddProperty(*S.Force, S.SI, false);
  // 12 is not the default of 10.00, so it counts as entered and the text stays "12" while the unit
  // changes. The number is not recalculated, and neither is the list.
  changed->SetInputValue("12");
  changed->SetInputValueList("1, 3");
  changed->SetupUnitSystem(S.Big);
  EXPECT_EQ(changed->InputValue(), "12");  // no conversion
  EXPECT_EQ(changed->InputValueList(), "1, 3");
  // The same unit again: nothing happens.
  changed->SetInputValue("");
  // The value is in this unit already, so the call ends early. Otherwise it might fill the empty
  // input with the default for MN.
  changed->SetupUnitSystem(S.Big);
  EXPECT_EQ(changed->InputValue(), "");
}

TEST_F(InputPropertyValueTest, ValueListsSplitTrimAndCompareAsNumbers) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  struct TCase {
    const char* List;
    std::int32_t Count;
    const char* First;
  };
  // Parts that are blank after trimming do not count, so "1, ,2 , 3" has three. A first value is
  // given out when there are at least two: "5" counts as one entry but yields an empty text.
  for (const TCase& c : {TCase{"1, ,2 , 3", 3, "1"}, TCase{"5", 1, ""}, TCase{"", 0, ""}, TCase{"a,b", 2, "a"}}) {
    SCOPED_TRACE(c.List);
    force.SetInputValueList(c.List);
    EXPECT_EQ(force.InputValueListCount(), c.Count);
    EXPECT_EQ(force.FirstValueFromList(), c.First);
  }
  struct TSame {
    const char* A;
    const char* B;
    bool Same;
  };
  // The lists are compared position by position as numbers, so "1.0" equals "1". Two parts that
  // are not numbers count as equal whatever their wording, hence "x,1" and "y,1" are the same.
  // Different lengths are unequal, and so are 2 and 2.0001.
  for (const TSame& c : {TSame{"1,2", "1.0, 2", true}, TSame{"x,1", "y,1", true}, TSame{"", "", true},
                         TSame{"1,2", "1", false}, TSame{"1,2", "1,2.0001", false}}) {
    SCOPED_TRACE(std::string(c.A) + "|" + c.B);
    EXPECT_EQ(TGClass_InputPropertyValue::SameNumericValueList(c.A, c.B), c.Same);
  }
  // Rounds to the two decimals of kN. 1.125 is exact in binary and goes up to 1.13, so halves are
  // not rounded to the even digit. A part that is not a number is kept in its place.
  EXPECT_EQ(force.RoundNumericValueList("1.125, x,-2.004,3"), "1.13,x,-2.00,3.00");
  force.SetInputValueList("3,x,-1,2");
  const auto sorted = force.GetSortedNumericValueList();
  // The "x" is dropped here instead of being kept, so four parts give three sorted numbers.
  ASSERT_EQ(sorted->Count(), 3);
  EXPECT_EQ((*sorted)[0], -1);
  EXPECT_EQ((*sorted)[2], 3);
}

TEST_F(InputPropertyValueTest, VariationCountsFollowTheRunningSumAndSaturate) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  force.SetVariationType(ipnt_increment);
  struct TCase {
    double Start, End, Step;
    std::int32_t Count;
  };
  // Counts the values from start to end: 0, 2.5, 5, 7.5 and 10 make five, while a step of 3 ends
  // at 9 after four. A step that is zero, negative or NaN, or an end not above the start, gives 1.
  // Adding 1 to 1e20 does not change a double, so an unguarded sum would not advance; that case
  // and the tiny step end at the maximum count.
  const TCase cases[] = {
      {0, 10, 2.5, 5}, {0, 10, 3, 4}, {0, 10, 0, 1}, {0, 10, -1, 1}, {10, 10, 1, 1}, {10, 0, 1, 1},
      {0, 10, kNaN, 1}, {0, 1e6, 0.5, 2000001}, {0, 10, 1e-300, kMaxVariationCount},
      {1e20, 2e20, 1, kMaxVariationCount},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Count);
    force.SetIncrementStart(c.Start);
    force.SetIncrementEnd(c.End);
    force.SetIncrement(c.Step);
    EXPECT_EQ(force.VariationCount(), c.Count);
  }
  force.SetVariationType(ipnt_list);
  // An empty list counts as 1 and not 0, which would wipe out a product of counts.
  force.SetInputValueList("");
  EXPECT_EQ(force.VariationCount(), 1);
  force.SetInputValueList("1,2,3");
  EXPECT_EQ(force.VariationCount(), 3);
  // Profile inputs, their profile values and group members count once.
  for (const TGClass_InputProperty* property : {S.Depth, S.Profile, S.Member}) {
    TGClass_InputPropertyValue& value = ValueOf(property);
    value.SetVariationType(ipnt_list);
    value.SetInputValueList("1,2,3,4");
    EXPECT_EQ(value.VariationCount(), 1);
  }
  // The product of 10,000,000,000 does not fit into 32 bits and has to stop at the maximum instead
  // of wrapping round.
  EXPECT_EQ(MultiplyVariationCounts(100000, 100000), kMaxVariationCount);
}

TEST_F(InputPropertyValueTest, PickupsPreferTheOwnersEventsAndAlwaysRewriteTheList) {
  TGClass_InputPropertyValue& soil = ValueOf(S.Soil);
  auto items = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // Without a handler the items come from the value's own definition, "Kies" being the first of
  // two.
  soil.GetPossiblePickupItems(*items, ipnt_list);
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->CollectionItemClass(0)->GetUserClassName(), "Kies");

  int calls = 0;
  soil.OnGetPossiblePickupItems = [&](TGClass_VarnikCollection& AItems, TInputPropertyVariationType) {
    TStringList names;
    names.Add("Fundament A");
    AItems.BuildStringCollection(names);
  };
  soil.OnSetCurrentPickupItems = [&](TGClass_VarnikCollection&) { ++calls; };
  // The handler's single item replaces those two. The chosen items go to the second handler and
  // are also written into the value's list, so the stored text is right whether or not an owner
  // listens.
  soil.SelectAllOrDefaultPickupItems(false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(soil.InputValueList(), "Fundament A");
  auto empty = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  // An empty choice clears the list even though a handler is set.
  soil.SetCurrentPickupItems(*empty);
  EXPECT_EQ(soil.InputValueList(), "");
}

// CheckAllowVariation changes a variation that the text definition knows but forbids. An increment
// is left as it is, while a forbidden list becomes a constant.
TEST_F(InputPropertyValueTest, ForbiddenVariationsFallBackToAConstantAndTextCodesFollowTheDictionary) {
  TGClass_InputPropertyValue& soil = ValueOf(S.Soil);
  soil.SetVariationType(ipnt_increment);
  soil.CheckAllowVariation();
  EXPECT_EQ(soil.VariationType(), ipnt_increment);  // not a text variation: left
  soil.SetVariationType(ipnt_list);
  soil.CheckAllowVariation();
  EXPECT_EQ(soil.VariationType(), ipnt_constant);
  soil.SetInputValueList("kies, Unbekannt,Sand");
  // One code for each entry, in the same order. "kies" is found in spite of its case, and the
  // unknown name leaves an empty place, so the third code still belongs to the third entry.
  EXPECT_EQ(soil.GetCodesForStringValueList(), "G,,S");
  EXPECT_EQ(soil.PropertyValueInputType(), ipft_stringPickup);

  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  force.SetVariationType(ipnt_increment);
  force.SetIncrementStart(0);
  force.SetIncrementEnd(10);
  force.SetIncrement(2.5);
  // The expected text is built with the same local number format, because the decimal separator
  // depends on the settings of the machine.
  EXPECT_EQ(force.DisplayValue(), "Min:" + FloatToStrFixedLocal(0, 2) + " Max:" + FloatToStrFixedLocal(10, 2) +
                                      " Inc:" + FloatToStrFixedLocal(2.5, 2));
}

// ---- Validation ----

class InputPropertyValueValidationTest : public InputPropertyValueTest {
 protected:
  // The value's check; the message when it fails.
  static std::string Check(TGClass_InputPropertyValue& AValue, bool& APassed, TTG_ValidInfo* AInfo = nullptr) {
    // Takes the details when the caller has no use for them. The outcome is returned through
    // APassed and the message as the result, so a test can compare both from one call.
    TTG_ValidInfo info;
    TTG_ValidInfo& used = AInfo != nullptr ? *AInfo : info;
    APassed = AValue.ClassIsValid(nullptr, used);
    return used.ErrorMessage;
  }
  // Builds the usual form of a message: the display name, a blank line, then the text. Messages
  // about ranges have a format of their own and are compared without this helper.
  static std::string Plain(const TGClass_InputPropertyValue& AValue, std::uint16_t AMessage) {
    return AValue.GetDisplayName() + ":\r\n\r\n" + GetResourceText(AMessage);
  }
};

TEST_F(InputPropertyValueValidationTest, ExclusiveBoundsMarkTheRangeErrorAndAutoCorrectSkipsIt) {
  TGClass_InputPropertyValue& value = ValueOf(S.Profile);
  TGClass_InputPropertyNumeric& numeric = *value.PropertyDefinitions()->NumericDefinitions();
  // Gives this parameter, which has no bounds in the sample, a range from 0, excluded, to 10,
  // included. Hence 0 fails and the message shows ">0", while 10 passes.
  numeric.SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 10);
  numeric.SetPVBoolean(TGClass_InputPropertyNumeric::MinValueExcludeIdent, true);
  bool passed = true;
  value.SetInputValue("0");
  EXPECT_EQ(Check(value, passed), GetResourceTextFmt(kMsgOutsideValidRange, {"Wert", " >0 ", " 10"}));
  EXPECT_FALSE(passed);
  value.SetInputValue("10");
  Check(value, passed);
  EXPECT_TRUE(passed);
  value.SetInputValue("11");
  // 11 lies above the maximum, but with automatic correction switched on the check does not report
  // it.
  value.UseMinMaxAutoCorrect = true;
  Check(value, passed);
  EXPECT_TRUE(passed);
  value.UseMinMaxAutoCorrect = false;
  value.SetInputValue("");
  // An empty input passes as long as a default can replace it, so the default has to be switched
  // off to reach this message. With the variation set to no value the empty input is valid again.
  numeric.SetPVBoolean(TGClass_InputPropertyNumeric::WithoutDefaultValueIdent, true);
  EXPECT_EQ(Check(value, passed), Plain(value, kMsgValueMustBeEntered));
  value.SetVariationType(ipnt_novalue);
  Check(value, passed);
  EXPECT_TRUE(passed);
}

TEST_F(InputPropertyValueValidationTest, TheRecommendedRangeWarnsOnceWhenShown) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  // 60 is within the valid range but above the recommended end of 50, so it can cause a warning
  // but no error.
  force.SetInputValue("60");
  bool passed = false;
  Check(force, passed);
  EXPECT_TRUE(passed);  // CheckWarning is off
  force.CheckWarning = true;
  TTG_ValidInfo info;
  EXPECT_EQ(Check(force, passed, &info),
            GetResourceTextFmt(kMsgOutsideRecommendedRange, {"Last [kN]", " " + FloatToStrFixedLocal(5, 2) + " ",
                                                             " " + FloatToStrFixedLocal(50, 2)}));
  EXPECT_FALSE(passed);
  EXPECT_TRUE(info.IsWarning);
  // The check clears the flag when it issues the warning. The next check of the same 60 passes, so
  // a user who keeps the value is not stopped a second time.
  EXPECT_FALSE(force.CheckWarning);
  Check(force, passed);
  EXPECT_TRUE(passed);
}

TEST_F(InputPropertyValueValidationTest, ListsAndIncrementsByTheirResults) {
  TGClass_InputPropertyValue& force = ValueOf(S.Force);
  force.SetVariationType(ipnt_list);
  struct TListCase {
    const char* List;
    std::int32_t Result;
  };
  // 0 means that all entries are fine and 1 that the list is empty or holds something that is not
  // a number. An entry of 60, outside the recommended 5 to 50, gives 3. The graver finding wins
  // regardless of the order: "10,60,x" gives 1, and "60,200,10" gives 2 although 60 is met first.
  for (const TListCase& c : {TListCase{"10,20", 0}, TListCase{"", 1}, TListCase{"10,60,x", 1},
                             TListCase{"10,60", 3}, TListCase{"60,200,10", 2}}) {
    SCOPED_TRACE(c.List);
    force.SetInputValueList(c.List);
    EXPECT_EQ(force.NumericValueListOK(), c.Result);
  }
  bool passed = true;
  force.SetInputValueList("10,x");
  EXPECT_EQ(Check(force, passed), Plain(force, kMsgValueListInvalid));
  // The list still contains "x", and one such entry is enough for there to be no minimum. With
  // "30,10,20" the smallest number is found without sorting.
  double minimum = 1;
  EXPECT_FALSE(force.GetMinRealValue(minimum));
  force.SetInputValueList("30,10,20");
  EXPECT_TRUE(force.GetMinRealValue(minimum));
  EXPECT_EQ(minimum, 10);

  force.SetVariationType(ipnt_increment);
  struct TIncrementCase {
    double Start, End, Step;
    std::uint16_t Message;
  };
  // A step of 12 does not fit between 0 and 10 and is reported as an invalid step. With 10 and 10
  // the bounds are reported instead, although the step itself is positive.
  for (const TIncrementCase& c : {TIncrementCase{0, 10, 12, kMsgIncrementInvalid},
                                  TIncrementCase{10, 10, 1, kMsgMaximumBelowMinimum},
                                  TIncrementCase{0, 10, 0, kMsgIncrementInvalid}, TIncrementCase{0, 10, -1, 0}}) {
    SCOPED_TRACE(c.Step);
    force.SetIncrementStart(c.Start);
    force.SetIncrementEnd(c.End);
    force.SetIncrement(c.Step);
    const std::string message = Check(force, passed);
    EXPECT_EQ(passed, c.Message == 0);
    if (c.Message != 0) {
      EXPECT_EQ(message, Plain(force, c.Message));
    }
  }
}

TEST_F(InputPropertyValueValidationTest, TextPickupListsMatchTheirEntriesExactly) {
  TGClass_InputPropertyValue& soil = ValueOf(S.Soil);
  // Set directly and without CheckAllowVariation, which would turn the list back into a constant
  // for this parameter.
  soil.SetVariationType(ipnt_list);
  bool passed = false;
  soil.SetInputValueList("Kies,Sand");
  Check(soil, passed);
  EXPECT_TRUE(passed);
  // The case matters in this check, so "sand" does not match "Sand". GetCodesForStringValueList is
  // more lenient and finds entries regardless of case.
  soil.SetInputValueList("Kies,sand");
  EXPECT_EQ(Check(soil, passed), Plain(soil, kMsgTextNotInDictionary));
  soil.SetInputValueList("");
  EXPECT_EQ(Check(soil, passed), Plain(soil, kMsgInputRequired));
  // A file name that may stay empty passes; one that may not needs an input.
  TGClass_InputPropertyValue& file = ValueOf(S.File);
  EXPECT_EQ(Check(file, passed), Plain(file, kMsgInputRequired));
  file.PropertyDefinitions()->FileNameDefinitions()->SetPVBoolean(
      TGClass_InputPropertyFileName::AllowInputTypeNoValueIdent, true);
  Check(file, passed);
  EXPECT_TRUE(passed);
}

TEST_F(InputPropertyValueValidationTest, SectionsCompareWithThePreviousSectionOnly) {
  auto sections = TG_Varnik::CreateRoot<TGClass_InputPropertiesValuesCollection>();
  std::vector<TGClass_InputPropertyValue*> forces;
  for (const char* input : {"20", "20", "30"}) {
    // Each section has to be a member of the same collection, because a value finds its
    // predecessor through the section before its own.
    auto* section = static_cast<TGClass_InputPropertiesValues*>(
        sections->AddClassToCollection(TGClass_InputPropertiesValues::StaticVarnikClass()));
    TGClass_InputPropertyValue* force = section->AddProperty(*S.Force, "", false);
    force->SetInputValue(input);
    force->SeriesValueCheck = prrsvch_decrease_equal;
    forces.push_back(force);
  }
  bool passed = false;
  Check(*forces[0], passed);
  EXPECT_TRUE(passed);
  // The second 20 equals the first, which "decrease or equal" permits. The first section has no
  // predecessor and so nothing to be compared with, and the third fails because 30 is greater than
  // 20.
  Check(*forces[1], passed);
  EXPECT_TRUE(passed);  // equal stays allowed
  EXPECT_EQ(Check(*forces[2], passed), Plain(*forces[2], kMsgMustNotBeGreaterThanPreviousSection));
  struct TCase {
    TPropRefSeriesValueCheck Check;
    bool Passes;
  };
  for (const TCase& c : {TCase{prrsvch_increase, true}, TCase{prrsvch_decrease, false},
                         TCase{prrsvch_increase_equal, true}, TCase{prrsvch_none, true}}) {
    // The pair of 20 and 30 stays the same and just the rule changes, so both increasing rules
    // pass and the strict decrease fails.
    forces[2]->SeriesValueCheck = c.Check;
    Check(*forces[2], passed);
    EXPECT_EQ(passed, c.Passes);
  }
  // The strict decrease has just failed for 30 after 20. With a predecessor that is not a number
  // the comparison is dropped and the same value passes.
  forces[1]->SetInputValue("x");  // no number: not compared
  forces[2]->SeriesValueCheck = prrsvch_decrease;
  forces[2]->UseMinMaxAutoCorrect = true;
  forces[1]->UseMinMaxAutoCorrect = true;
  Check(*forces[2], passed);
  EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace varnik
