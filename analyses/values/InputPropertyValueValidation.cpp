// Validation of an input property value against its definition: presence, list contents,
// increments, the valid and recommended ranges, and the comparison with the previous section.
#include <cmath>
#include <unordered_set>

#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueCollections.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Decides whether an input value is acceptable and fills in the message when it is not.
// ClassIsValid is the entry: it lets exempt values through, checks the content by input type, and
// ends with the comparison to the previous section. The list checks return small result codes,
// which it turns into messages. The message helpers mark the value as invalid and return false, so
// a check can return their result directly. Errors are tested before warnings, and the first
// finding ends the check.
bool TGClass_InputPropertyValue::BelongsToConfiguration() const {
  return GetParentClass(kKorvel_ConfigClassID) != nullptr;
}

// The marks are passed on to IsOutsideRange and later stand in front of the limits in the message.
// Without a range they keep their earlier content, which is then not used.
bool TGClass_InputPropertyValue::IsOutsideErrorRange(double X, std::string& MinMark, std::string& MaxMark) const {
  if (UseMinMaxAutoCorrect || !UnitDependedHasErrorRange()) return false;
  return IsOutsideRange(X, UnitDependedMinValue(), UnitDependedMaxValue(), UnitDependedMinValueExclude(),
                        UnitDependedMaxValueExclude(), MinMark, MaxMark);
}

// Does not look at CheckWarning; callers decide whether a finding here matters.
bool TGClass_InputPropertyValue::IsOutsideWarningRange(double X, std::string& MinMark, std::string& MaxMark) const {
  if (!UnitDependedHasWarningRange()) return false;
  return IsOutsideRange(X, UnitDependedMinValueWarning(), UnitDependedMaxValueWarning(),
                        UnitDependedMinValueWarningExclude(), UnitDependedMaxValueWarningExclude(), MinMark, MaxMark);
}

// Returns 0 for a good list, 1 for an empty or unreadable one, 2 for a part outside the valid
// range, 3 for a part outside the recommended range. With a recommended maximum of 100, the parts
// 5, 200, abc give 1: the 200 only notes a 3, and the unreadable part then ends the loop.
std::int32_t TGClass_InputPropertyValue::NumericValueListOK() const {
  TStringList parts;
  if (GetNumericValueList(parts) == 0) return 1;
  const bool withDefinition = PropertyDefinitions() != nullptr;
  std::int32_t result = 0;
  std::string minMark;
  std::string maxMark;
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    bool ok = false;
    const double x = TextToFloatNaNOk(parts[i], ok);
    if (!ok) return 1;
    // Without a definition there are no limits, so only readability is checked.
    if (!withDefinition) continue;
    if (IsOutsideErrorRange(x, minMark, maxMark)) return 2;
    // A later unreadable or invalid part still outranks the warning.
    if (IsOutsideWarningRange(x, minMark, maxMark)) result = 3;
  }
  return result;
}

// Compares the parts with the texts offered for a list. The comparison is exact, including upper
// and lower case, and one text that is not offered is enough for result 2.
std::int32_t TGClass_InputPropertyValue::StringValueListOK() const {
  TStringList parts;
  if (GetNumericValueList(parts) == 0) return 1;
  // A temporary collection, owned here and released on return; the names are copied into the set
  // for quick lookup.
  auto items = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  GetPossiblePickupItems(*items, ipnt_list);
  std::unordered_set<std::string> names;
  for (std::int32_t i = 0; i < items->Count(); ++i)
    if (const TG_Varnik* item = items->CollectionItemClass(i)) names.insert(item->GetUserClassName());
  for (std::int32_t i = 0; i < parts.Count(); ++i)
    if (!names.contains(parts[i])) return 2;
  return 0;
}

// The result is 0 whenever the function returns false, so callers must use the return value to
// tell that from a real minimum of 0.
bool TGClass_InputPropertyValue::GetMinRealValue(double& RMinValue) const {
  RMinValue = 0;
  switch (PropertyValueInputType()) {
    case ipft_numericValue: RMinValue = RealValue(); return true;
    case ipft_numericList: {
      // Any finding blocks the answer, including result 3 for the recommended range.
      if (NumericValueListOK() != 0) return false;
      const auto numbers = GetSortedNumericValueList();
      if (numbers->Count() == 0) return false;
      RMinValue = (*numbers)[0];
      return true;
    }
    case ipft_numericIncrement: RMinValue = IncrementStart(); return true;
    default: return false;
  }
}

// Mirrors GetMinRealValue. For an increment it gives the entered end, even if the steps do not
// land on it: 0 to 10 by 3 gives 10, although the steps reach only 9.
bool TGClass_InputPropertyValue::GetMaxRealValue(double& RMaxValue) const {
  RMaxValue = 0;
  switch (PropertyValueInputType()) {
    case ipft_numericValue: RMaxValue = RealValue(); return true;
    case ipft_numericList: {
      if (NumericValueListOK() != 0) return false;
      const auto numbers = GetSortedNumericValueList();
      if (numbers->Count() == 0) return false;
      RMaxValue = (*numbers)[numbers->Count() - 1];
      return true;
    }
    case ipft_numericIncrement: RMaxValue = IncrementEnd(); return true;
    default: return false;
  }
}

// InvalidClass points back to this value so that the receiver of the message can find the input
// concerned.
bool TGClass_InputPropertyValue::PlainMessage(TTG_ValidInfo& ValidInfo, std::uint16_t AMessage) {
  ValidInfo.IsValid = false;
  ValidInfo.InvalidClass = this;
  ValidInfo.ErrorMessage = GetDisplayName() + ":\r\n\r\n" + GetResourceText(AMessage);
  return false;
}

// Serves errors and warnings with the same layout and only swaps the limits and the text. A
// warning also sets IsValid to false; IsWarning is what tells the two apart.
bool TGClass_InputPropertyValue::RangeMessage(TTG_ValidInfo& ValidInfo, bool AWarning, std::string_view MinMark,
                                              std::string_view MaxMark) {
  // The limits are shown with the decimals of the value's unit, matching the unit in which they
  // apply.
  const TFixedLocalNumberText number(UnitDependedDecimals());
  const double minimum = AWarning ? UnitDependedMinValueWarning() : UnitDependedMinValue();
  const double maximum = AWarning ? UnitDependedMaxValueWarning() : UnitDependedMaxValue();
  const std::string name = GetDisplayName();
  const std::string lower = " " + std::string(MinMark) + number(minimum) + " ";
  const std::string upper = " " + std::string(MaxMark) + number(maximum);
  ValidInfo.IsValid = false;
  ValidInfo.InvalidClass = this;
  ValidInfo.ErrorMessage = GetResourceTextFmt(AWarning ? kMsgOutsideRecommendedRange : kMsgOutsideValidRange,
                                              {name, lower, upper});
  if (AWarning) {
    ValidInfo.IsWarning = true;
    // Shown once: the next check of this value passes the recommended range.
    if (ValidInfo.WithShowMessage) CheckWarning = false;
  }
  return false;
}

// Compares this value with the same property one section earlier. It passes whenever there is
// nothing to compare: no rule, no enclosing collection, the first section, no such property there,
// or a number missing on either side. After a previous 10, the strict rule prrsvch_increase
// rejects 10 while prrsvch_increase_equal accepts it.
bool TGClass_InputPropertyValue::SeriesCheck(TTG_ValidInfo& ValidInfo) {
  if (SeriesValueCheck == prrsvch_none || BelongsToConfiguration()) return true;
  const TGClass_InputPropertiesValues* values = EnclosingValues();
  const auto* sections = values != nullptr ? dynamic_cast<const TGClass_InputPropertiesValuesCollection*>(
                                                 values->ParentVarnik)
                                           : nullptr;
  if (sections == nullptr) return true;
  const std::int32_t index = sections->IndexOf(values);
  // Covers the first section as well as a set that the collection does not find; index - 1 would
  // otherwise be out of range.
  if (index <= 0) return true;
  const TGClass_InputPropertiesValues* previousSection = sections->Values(index - 1);
  const TGClass_InputPropertyValue* previous =
      previousSection != nullptr ? previousSection->GetPropertyValueByGUID(PropertyGUID()) : nullptr;
  if (previous == nullptr) return true;
  const double p = previous->RealValue();
  const double v = RealValue();
  if (std::isnan(p) || std::isnan(v)) return true;
  switch (SeriesValueCheck) {
    case prrsvch_increase: return v <= p ? PlainMessage(ValidInfo, kMsgMustBeGreaterThanPreviousSection) : true;
    case prrsvch_decrease: return v >= p ? PlainMessage(ValidInfo, kMsgMustBeLessThanPreviousSection) : true;
    case prrsvch_increase_equal: return v < p ? PlainMessage(ValidInfo, kMsgMustNotBeLessThanPreviousSection) : true;
    case prrsvch_decrease_equal:
      return v > p ? PlainMessage(ValidInfo, kMsgMustNotBeGreaterThanPreviousSection) : true;
    default: return true;
  }
}

bool TGClass_InputPropertyValue::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  const TInputPropertyVariationType variation = VariationType();
  // These values skip the section comparison too. The definition must be tested here because the
  // branches below use it without a further check.
  if (!AllowEdit || definition == nullptr || BelongsToConfiguration() || DependenceUnvisible ||
      variation == ipnt_novalue || variation == ipnt_auto)
    return true;
  std::string minMark;
  std::string maxMark;
  switch (PropertyValueInputType()) {
    case ipft_numericValue: {
      if (ResultValue().empty()) return PlainMessage(validInfo, kMsgValueMustBeEntered);
      const double x = RealValue();
      if (IsOutsideErrorRange(x, minMark, maxMark)) return RangeMessage(validInfo, false, minMark, maxMark);
      // Reached only when the valid range holds, so an error is never reported as a mere warning.
      if (CheckWarning && IsOutsideWarningRange(x, minMark, maxMark))
        return RangeMessage(validInfo, true, minMark, maxMark);
      break;
    }
    case ipft_numericList: {
      const std::int32_t result = NumericValueListOK();
      if (result == 1) return PlainMessage(validInfo, kMsgValueListInvalid);
      // The marks are empty because the message speaks for the whole list and NumericValueListOK
      // does not hand back those of the failing part.
      if (result == 2) return RangeMessage(validInfo, false, "", "");
      if (result == 3 && CheckWarning && UnitDependedHasWarningRange()) return RangeMessage(validInfo, true, "", "");
      break;
    }
    case ipft_numericIncrement: {
      const double start = IncrementStart();
      const double end = IncrementEnd();
      const double step = Increment();
      // Equal bounds are rejected as well, and the negated form also catches a NaN bound.
      if (!(start < end)) return PlainMessage(validInfo, kMsgMaximumBelowMinimum);
      // For 0 to 10 a step of 10 is still accepted, while 0 and 12 are rejected.
      if (!(step != 0 && !(step > end - start))) return PlainMessage(validInfo, kMsgIncrementInvalid);
      // The end is tested only if the start passes, so the marks belong to the bound that failed.
      if (IsOutsideErrorRange(start, minMark, maxMark) || IsOutsideErrorRange(end, minMark, maxMark))
        return RangeMessage(validInfo, false, minMark, maxMark);
      if (CheckWarning &&
          (IsOutsideWarningRange(start, minMark, maxMark) || IsOutsideWarningRange(end, minMark, maxMark)))
        return RangeMessage(validInfo, true, minMark, maxMark);
      break;
    }
    case ipft_stringValue:
    case ipft_stringFileName: {
      const TGClass_InputPropertyFileName* file = definition->FileNameDefinitions();
      // A file name whose definition allows "no value" may stay empty. The function returns at
      // once, without the section comparison.
      if (definition->PropertyType() == iptp_filename && file != nullptr &&
          file->GetPVBoolean(TGClass_InputPropertyFileName::AllowInputTypeNoValueIdent))
        return true;
      if (InputValue().empty()) return PlainMessage(validInfo, kMsgInputRequired);
      break;
    }
    case ipft_stringPickup:
      if (InputValue().empty()) return PlainMessage(validInfo, kMsgInputRequired);
      break;
    case ipft_stringPickupList: {
      const std::int32_t result = StringValueListOK();
      if (result == 1) return PlainMessage(validInfo, kMsgInputRequired);
      if (result == 2) return PlainMessage(validInfo, kMsgTextNotInDictionary);
      break;
    }
    // The numeric pickup kinds have no content check here and go straight on to the section
    // comparison.
    default: break;
  }
  // Reached only without an earlier finding. A range warning therefore hides a section error until
  // the warning no longer applies.
  return SeriesCheck(validInfo);
}

}  // namespace varnik
