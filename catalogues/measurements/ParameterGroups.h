// The parameter groups of a measurement data type: each group a named list of field
// definitions (the data type's measured parameters), and the collection of a data type's groups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_LocalizeStrings;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TStringList;
struct TTG_ClipboardInfo;

// Class ID 576: one group. Items 1 Descriptor, 2 plain display name of older definitions,
// 3 MeasurementGroupOptions (bit 0 IsVisible), 5 ParamDefs, 6 DisplayName_LocalizeStrings.
class TGClass_MeasurementParameterGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, DisplayNameIdent = 2, OptionsIdent = 3, ParamDefsIdent = 5, DisplayNameLocalizeIdent = 6
  };

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  TGClass_FieldDefs* GetParamDefs() const;
  TGClass_LocalizeStrings* GetDisplayName_LocalizeStrings() const;
  // The localized name in the current language, else the plain item 2.
  std::string GetDisplayNameCLDefault() const;
  std::string GetDisplayNameIPLocalized() const;
  bool GetIsVisible() const { return GetItemOption(OptionsIdent, 0); }
  void SetIsVisible(bool value) { SetItemOption(OptionsIdent, 0, value); }

  // Adds the group's node under parentNode and its parameters below it (see the .cpp).
  void BuildParameters(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parentNode,
                       std::string_view dataTypeDesc, std::string_view prefix,
                       TLTO_BuildFieldListOptions options) const;

  // ---- TG_Varnik ----
  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetDescriptor() const override { return Descriptor(); }
  std::string GetUserClassName() const override;  // message 6690 when unnamed
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  bool CollectionCompareItemID(std::string& id) const override;
};

// Class ID 577: the groups of one data type, in column order.
class TGClass_MeasurementParameterGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t GroupCount() const { return Count(); }
  TGClass_MeasurementParameterGroup* Group(std::int32_t index) const;
  TGClass_MeasurementParameterGroup* AddGroup(std::string_view descriptor, std::string_view displayName);

  // An ancestor of class ID 1066 (the database) exists.
  bool IsInDataBase() const;

  // ---- Parameter IDs ----
  std::uint32_t PARAMID_GetHighest() const;
  // Fields without an ID get lastParamID + 1, + 2, ... in group and field order.
  void PARAMID_Actualize(std::uint32_t lastParamID);
  void PARAMID_ClearAll();

  // ---- Parameters ----
  TGClass_FieldDef* MESPARAM_FindFieldDefByParamID(std::uint32_t paramId) const;
  // Appends copies of all fields.
  void MESPARAM_GetParameters(TGClass_FieldDefs& fieldDefs) const;
  void MESPARAM_ResetValueCount();
  bool MESPARAM_WithoutValueCount(const TStringList* optionalParameters) const;
  void MESPARAM_SetStateIndexes(std::int32_t value);
  std::int32_t MESPARAM_CountStateIndexes(std::int32_t value) const;
  void MESPARAM_GetByProperty(TStringList& fieldList, std::string_view property) const;
  // Each removes the fields not kept, then every group left without fields.
  void MESPARAM_ReduceOnFieldList(const TStringList& fieldList);
  void MESPARAM_ReduceOnProperty(std::string_view property);
  void MESPARAM_ReduceOnFieldDefs(const TGClass_FieldDefs& fieldDefs);
  bool MESPARAM_HasTimeStampParameter() const;
  void MESPARAM_ChangeDictionaryItemDescriptor(std::string_view oldDesc, std::string_view newDesc);
  void MESPARAM_DeleteParamByFieldName(std::string_view fieldName);
  void DICT_GetList(TStringList& dictionaries) const;

  // ---- Groups ----
  void GROUPS_RemoveEmptyGroups();
  // Exact comparison of the descriptor.
  TGClass_MeasurementParameterGroup* GROUPS_FindGroup(std::string_view descriptor) const;
  TGClass_MeasurementParameterGroup* GROUPS_FindGroupByFieldName(std::string_view fieldName) const;
  bool FRAME_CanEdit() const;

  // ---- Unit systems: each group's fields do the work ----
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);
  bool HasUnitSystem(std::string_view ASourceGUID) const;
  void RemoveUnitSystem(std::string_view ASourceGUID);
  void ConvertDynamicUnitToUCSSystem();
  // The number of protocol lines appended, one per field with a unit the catalogue does not know.
  std::int32_t DetectUnknownUnitSymbols(TStringList& AProtokoll) const;

  // ---- TG_Varnik ----
  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // message 3050
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  const TVarnikClass& GetFrameClass() const override;
};

// The editor frame class of the groups of a database's data type; a marker without items.
class TGFrame_MeasurementParameterGroupsDB : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Offers the classes of the parameter groups, measurement programs and comparison lists for
// their class IDs and registers their JSON attributes (once).
void ProvideParameterAndComparisonListClasses();

}  // namespace varnik
