// The values of one analysis input as a set (class 867), prepared from the configuration's
// definitions, and the collection of sets that holds the sections of a foundation (class 812).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/config/KorvelClass.h"
#include "core/util/EnumSet.h"

namespace varnik {

class IAnalysisInputOwner;
class TGClass_InputProperties;
class TGClass_InputPropertyRefs;
class TGClass_InputProperty;
class TGClass_InputPropertyValue;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;

enum TIpvPrepareOption : std::uint8_t { tipvpo_RemoveNotUsed, tipvpo_UnvisibleNotUsed, tipvpo_PrepareExisting };
using TIpvPrepareOptions = TEnumSet<TIpvPrepareOption, 3>;

// The sort ID of a value that is kept but not used: behind every used one.
inline constexpr std::int32_t kUnusedValueSortID = 9999;

// Class ID 867.
class TGClass_InputPropertiesValues : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_InputPropertyValue* Value(std::int32_t index) const;
  // The first value whose PropertyGUID equals the GUID exactly, or null.
  TGClass_InputPropertyValue* GetPropertyValueByGUID(std::string_view AGUID) const;
  TGClass_InputPropertyValue* AddProperty(const TGClass_InputProperty& InputProperty, std::string_view UnitSystemGUID,
                                          bool AutoValueIsDefault);
  void PrepareFromConfig(const TGClass_InputProperties* Config, const TGClass_InputPropertyRefs* PropertyRefs,
                         std::string_view UnitSystemGUID, TIpvPrepareOptions PrepareOptions);
  void PrepareKorvelResultValues(const TGClass_InputProperties* AInputProperties);
  // One pass over the formula: "$" + MacroName + "$" (any letter case) takes the value's text;
  // an inserted text is never searched again.
  std::string ReplaceFormelParams(std::string_view CalcFormel) const;

  void AddToStructure(TGClass_TableStructure& Structure, std::string_view FldNamePrefix,
                      std::string_view LongNamePrefix) const;
  void AddToRecord(TGClass_Record& ADestinationRecord, const TGClass_TableStructure& ARecordStructure,
                   std::string_view AFldNamePrefix) const;
  bool HasUseFullDependencies() const;
  void CheckDependencies();
  std::int32_t VariationCount() const;
  void SetupUnitSystem(std::string_view UnitSystemGUID);
  void UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem);
  void DisableShowUseInAnalysisName();
  void DisableShowVariations();
  void DisableAllowEdit();
  void ResetDependenceUnvisible();
  bool HorizontalInputProperties() const;
  // ", "-joined "Description = shown value" of the values.
  std::string SectionText() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override {}

 private:
  void RemoveOrHideUnused(const TGClass_InputProperties* Config, const TGClass_InputPropertyRefs* PropertyRefs,
                          TIpvPrepareOptions PrepareOptions);
};

// Class ID 812.
class TGClass_InputPropertiesValuesCollection : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_InputPropertiesValues* Values(std::int32_t index) const;
  void AddToTable(TGClass_Table& Table, std::string_view FldNamePrefix) const;
  std::int32_t VariationCount() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
};

// The analysis object (ground model, foundation, execution) nearest above the object whose
// class has that ID; null without one or while the ID is a placeholder.
IAnalysisInputOwner* AnalysisInputOwner(const TG_Varnik& AObject, std::uint16_t AOwnerClassID);

void ProvideInputPropertiesValuesClasses();

}  // namespace varnik
