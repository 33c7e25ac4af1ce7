// One input property value of an analysis input: the stored choice (constant, list, increment,
// statistic, no value, automatic) bound at run time to a copy of its definition, with its texts,
// lists, pickups, variation count, input tables and validation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/KorvelClass.h"

namespace varnik {

// Holds one input choice of an analysis and answers what the input means, how it is shown and
// whether it is acceptable. The stored items keep the choice itself. The run-time members add a
// private copy of the definition, which supplies the kind, limits, decimals and dictionary. A
// value must therefore be bound to a definition before it can be checked against limits or written
// as XML. Validation and the minimum and maximum readers first derive an input type, then read the
// stored items that belong to it. Profile and parameter-group operations also reach sibling values
// in the enclosing set.
class TStringList;
class TGClass_InputProperty;
class TGClass_InputPropertyNumeric;
class TGClass_InputPropertiesValues;
class TGClass_Korvel_Unit;
class TGClass_Table;
class TGClass_VarnikCollection;
class TGClass_VarnikTreeNode;
class TVarnikRealCollection;

// Which input an editor and the validation see; derived, never stored.
enum TPropertyValueInputType : std::uint8_t {
  // The numeric kinds select number and range checks in ClassIsValid, the string kinds select
  // presence or dictionary checks. GetMinRealValue and GetMaxRealValue answer only for the value,
  // list and increment kinds and return false for the others.
  ipft_numericValue, ipft_numericList, ipft_numericIncrement, ipft_numericStatistic, ipft_numericPickup,
  ipft_numericPickupList, ipft_stringValue, ipft_stringPickup, ipft_stringPickupList, ipft_stringFileName
};

// The largest Integer: variation counts and their products stop there.
inline constexpr std::int32_t kMaxVariationCount = 2147483647;
// Saturating product of two counts (both at least 1).
std::int32_t MultiplyVariationCounts(std::int32_t a, std::int32_t b);

// Class ID 866.
class TGClass_InputPropertyValue : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    // These numbers identify the stored items, counting up from 1 by position. Add a new one at
    // the end: an insertion in the middle would shift each later number and make it address a
    // different item.
    PropertyGUIDIdent = 1, InputValueIdent, VariationTypeIdent, InputValueListIdent, IncrementStartIdent,
    IncrementEndIdent, IncrementIdent, UseInAnalysisNameIdent, KorvelUnitGUIDIdent, AutomaticValueIdent
  };
  using TPickupEvent = std::function<void(TGClass_VarnikCollection& Items)>;
  using TPossiblePickupEvent =
      std::function<void(TGClass_VarnikCollection& Items, TInputPropertyVariationType VariationType)>;
  using TValueChangeEvent = std::function<void(TG_Varnik* Sender, TG_Varnik* SelectedObject)>;

  TGClass_InputPropertyValue();
  // Defined out of line because TGClass_InputProperty is only forward-declared here, and
  // unique_ptr needs the complete type to delete it.
  ~TGClass_InputPropertyValue() override;

  // ---- Stored items ----
  std::string PropertyGUID() const { return GetPVString(PropertyGUIDIdent); }
  // The GUID ties the value to its counterparts elsewhere: SeriesCheck uses it to find the same
  // property in the previous section.
  void SetPropertyGUID(std::string_view value) { SetPVString(PropertyGUIDIdent, value); }
  std::string InputValue() const { return GetPVString(InputValueIdent); }
  // For a dictionary property this is the long text that the user sees. The XML writer turns it
  // into a code, and ContentFromXMLValue turns a code back into the long text.
  void SetInputValue(std::string_view value) { SetPVString(InputValueIdent, value); }
  TInputPropertyVariationType VariationType() const;
  // Selects which of the other stored items count: InputValue for a constant, InputValueList for a
  // list, the three increment items for an increment. No value and automatic need none of them, so
  // old contents can remain there unused.
  void SetVariationType(TInputPropertyVariationType value) { SetPVByte(VariationTypeIdent, value); }
  std::string InputValueList() const { return GetPVString(InputValueListIdent); }
  // The parts are separated by commas, for numbers and for texts alike.
  void SetInputValueList(std::string_view value) { SetPVString(InputValueListIdent, value); }
  double IncrementStart() const { return GetPVReal(IncrementStartIdent); }
  // Start, end and step belong together. Validation demands a start below the end and a step that
  // is neither zero nor larger than the distance between them.
  void SetIncrementStart(double value) { SetPVReal(IncrementStartIdent, value); }
  double IncrementEnd() const { return GetPVReal(IncrementEndIdent); }
  void SetIncrementEnd(double value) { SetPVReal(IncrementEndIdent, value); }
  double Increment() const { return GetPVReal(IncrementIdent); }
  void SetIncrement(double value) { SetPVReal(IncrementIdent, value); }
  bool UseInAnalysisName() const { return GetPVBoolean(UseInAnalysisNameIdent); }
  void SetUseInAnalysisName(bool value) { SetPVBoolean(UseInAnalysisNameIdent, value); }
  std::string KorvelUnitGUID() const { return GetPVString(KorvelUnitGUIDIdent); }
  void SetKorvelUnitGUID(std::string_view value) { SetPVString(KorvelUnitGUIDIdent, value); }
  bool AutomaticValue() const { return GetPVBoolean(AutomaticValueIdent); }
  // Separate from the variation type ipnt_auto: this flag is written as the XML attribute "auto",
  // while ipnt_auto is written as variation "auto".
  void SetAutomaticValue(bool value) { SetPVBoolean(AutomaticValueIdent, value); }

  // ---- Run-time state (never stored) ----
  bool Visible = true;
  TPossiblePickupEvent OnGetPossiblePickupItems;
  TPickupEvent OnGetDefaultPickupItems;
  TPickupEvent OnGetCurrentPickupItems;
  TPickupEvent OnSetCurrentPickupItems;
  // Held for the owner: an editor raises it, the value never does.
  TValueChangeEvent OnPropertyValueChange;
  std::int32_t InputPropertySortID = 0;
  // Enables the recommended-range check. It starts off, and RangeMessage turns it off again after
  // a warning was shown, so an owner that wants the warning again must set it again.
  bool CheckWarning = false;
  bool ShowVariations = true;
  bool ShowUseInAnalysisName = true;
  // When false, ClassIsValid accepts the value without looking at its content.
  bool AllowEdit = true;
  // Switches off the valid-range check but leaves the recommended-range check working.
  bool UseMinMaxAutoCorrect = false;
  // Hides the value because of another input. Such a value passes validation and is left out when
  // the whole set is written as XML, even if Visible is still true.
  bool DependenceUnvisible = false;
  // The order this value must keep against the same property in the preceding section, such as
  // strictly increasing. With prrsvch_none no comparison takes place.
  TPropRefSeriesValueCheck SeriesValueCheck = prrsvch_none;
  TPropAutomaticType CurrentAutomaticType = prautot_without;
  bool ShowAutomaticType = false;

  // The value's own copy of its definition; null until bound.
  TGClass_InputProperty* PropertyDefinitions() const { return FPropertyDefinitions.get(); }

  // ---- Binding ----
  void AssignInputPropertyDefinitions(const TGClass_InputProperty& InputProperty, std::string_view UnitSystemGUID);
  void AssignInputPropertyDefaultVariation(const TGClass_InputProperty& InputProperty);
  void InitializeKorvelUnit();
  void InitializeDefaultValue();
  void CheckAllowVariation();
  void SetupUnitSystem(std::string_view UnitSystemGUID);
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);

  // ---- Reading ----
  std::string ResultValue() const;
  // Can be NaN, so callers that compare must test for it: SeriesCheck treats NaN on either side as
  // nothing to compare.
  double RealValue() const;
  void SetRealValue(double X);
  std::string DisplayValue() const;
  TPropertyValueInputType PropertyValueInputType() const;
  std::int32_t VariationCount() const;
  std::int32_t InputValueListCount() const;
  std::string FirstValueFromList() const;
  // DependenceUnvisible is not part of this test, so a caller that must also leave out dependent
  // hidden values checks it separately.
  bool HasVisibleReference() const { return Visible && FPropertyDefinitions != nullptr; }
  TGClass_Korvel_Unit* GetCurrentKorvelUnit() const;
  std::string GetCurrentUnitAbbreviation() const;
  std::string GetCurrentUnitAbbreviationInBrackets() const;
  std::string GetDisplayName() const;
  std::string GetDisplayNameWithoutUnit() const;
  bool HasNoValueAutoAllVariation() const;

  // The numeric definition for the value's unit (the main one when none matches); null without
  // a definition.
  TGClass_InputPropertyNumeric* UnitDependedNumeric() const;
  double UnitDependedDefaultValue() const;
  std::int32_t UnitDependedDecimals() const;
  double UnitDependedSpinIncrement() const;
  double UnitDependedMinValue() const;
  double UnitDependedMaxValue() const;
  bool UnitDependedMinValueExclude() const;
  bool UnitDependedMaxValueExclude() const;
  double UnitDependedMinValueWarning() const;
  double UnitDependedMaxValueWarning() const;
  bool UnitDependedMinValueWarningExclude() const;
  bool UnitDependedMaxValueWarningExclude() const;
  bool UnitDependedHasWarningRange() const;
  // Ask this before using the limits: without an error range the minimum and maximum have no
  // meaning for the check, and a number passes.
  bool UnitDependedHasErrorRange() const;
  std::string UnitDependedDefaultValueList() const;

  // ---- Lists ----
  std::int32_t GetNumericValueList(TStringList& AList) const;
  std::int32_t GetNumericValueListCount() const { return InputValueListCount(); }
  // The order is ascending: GetMinRealValue takes the first element and GetMaxRealValue the last.
  std::unique_ptr<TVarnikRealCollection> GetSortedNumericValueList() const;
  static bool SameNumericValueList(std::string_view List1, std::string_view List2);
  std::string RoundNumericValueList(std::string_view List) const;
  std::string GetCodesForStringValueList() const;

  // ---- Pickups (Items: a collection of TGClass_String) ----
  void GetPossiblePickupItems(TGClass_VarnikCollection& Items, TInputPropertyVariationType AVariationType) const;
  void GetDefaultPickupItems(TGClass_VarnikCollection& Items) const;
  void GetCurrentPickupItems(TGClass_VarnikCollection& Items) const;
  void SetCurrentPickupItems(TGClass_VarnikCollection& Items);
  void SelectAllOrDefaultPickupItems(bool DefaultItems);

  // ---- Relations in the enclosing set ----
  TGClass_InputPropertiesValues* EnclosingValues() const;
  TGClass_InputPropertyValue* GetProfileValue() const;
  bool IsProfileValue() const;
  bool IsParameterGroupValue() const;
  void GetParameterGroupValues(std::vector<TGClass_InputPropertyValue*>& Items) const;

  // ---- Kernel XML read-back and the input tables ----
  void ContentFromXMLValue(const TGClass_VarnikTreeNode& Node);
  void GetProfileDepthValues(TStringList& AList) const;
  void BuildProfileInputTable(TGClass_Table& InputTable) const;
  void BuildParameterGroupInputTable(TGClass_Table& InputTable) const;
  void AdjustParameterGroupValueCount(std::int32_t NewCount);
  void AdjustParameterIncrement(std::int32_t ValueCount);
  void AdjustParameterIncrementEnd(std::int32_t ValueCount);
  void AdjustParameterGroupIncrement(std::int32_t ValueCount);

  // ---- Record fields and dependencies ----
  // The field name "%" + prefix + MacroName; false (and empty) when the value has no visible
  // reference.
  bool CanAddToStructure(std::string_view FldNamePrefix, std::string& FldName) const;
  bool HasUseFullDependencies() const;
  void SetSubValuesDependenceUnvisible();

  // ---- Validation ----
  std::int32_t NumericValueListOK() const;
  // Both list checks return 0 for a good list and 1 for an empty one. The number check adds 2 for
  // outside the valid range and 3 for outside the recommended range, while here 2 means a text
  // that is not offered.
  std::int32_t StringValueListOK() const;
  bool GetMinRealValue(double& RMinValue) const;
  bool GetMaxRealValue(double& RMaxValue) const;

  // ---- Class self-description ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;
  void TreeViewUI_RefreshNodeName() override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

 private:
  // True when an ancestor is a configuration object. Values there are templates for later input,
  // so ClassIsValid and SeriesCheck accept them as they are.
  bool BelongsToConfiguration() const;
  bool IsOutsideErrorRange(double X, std::string& MinMark, std::string& MaxMark) const;
  bool IsOutsideWarningRange(double X, std::string& MinMark, std::string& MaxMark) const;
  bool PlainMessage(TTG_ValidInfo& ValidInfo, std::uint16_t AMessage);
  bool RangeMessage(TTG_ValidInfo& ValidInfo, bool AWarning, std::string_view MinMark, std::string_view MaxMark);
  bool SeriesCheck(TTG_ValidInfo& ValidInfo);
  std::int32_t IncrementCount() const;

  // Owned by this value alone and released with it. PropertyDefinitions() lends the raw pointer,
  // which must not be deleted or kept beyond the value's life.
  std::unique_ptr<TGClass_InputProperty> FPropertyDefinitions;
};

// The value class, offered to the registry.
void ProvideInputPropertyValueClasses();

}  // namespace varnik
