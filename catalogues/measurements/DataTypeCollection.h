// The classes around the measurement data type: the data-type collection (579, stored as
// "Varnik-MeasurementDataTypes" 1.0), data-type groups of sub data types (1047/1048), editor
// load options (1319) and the parameter differences between two data types (1007/1008).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_MeasurementDataType;
class TGClass_VarnikTree;
class TStringList;

// ---- Differences ----

enum TMeasurementDataTypeDiffType : std::uint8_t {
  measdtdt_DataTypeMissing, measdtdt_ParameterMissing, measdtdt_ParameterUnitDiff,
  measdtdt_ParameterLongNameDiff
};

class TGClass_MeasurementDataTypeDiff : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TMeasurementDataTypeDiffType DataTypeDiffType() const {
    return static_cast<TMeasurementDataTypeDiffType>(GetPVByte(1));
  }
  void SetDataTypeDiffType(TMeasurementDataTypeDiffType value) { SetPVByte(1, value); }
  std::string DataTypeName() const { return GetPVString(2); }
  void SetDataTypeName(std::string_view value) { SetPVString(2, value); }
  std::string SourceParameterName() const { return GetPVString(3); }
  void SetSourceParameterName(std::string_view value) { SetPVString(3, value); }
  std::string DiffDescription() const { return GetPVString(4); }
  void SetDiffDescription(std::string_view value) { SetPVString(4, value); }

  void InitProperties() override;
  TVarValue GetSortValue() const override;
};

class TGClass_MeasurementDataTypeDiffs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MeasurementDataTypeDiff* Diff(std::int32_t index) const;
  TGClass_MeasurementDataTypeDiff* AddDiff(TMeasurementDataTypeDiffType type,
                                           std::string_view description);
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// ---- Load options ----

class TGClass_MeasurementDataTypeLoadOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  bool UseTimeLineRuler() const { return GetPVBoolean(1); }
  void SetUseTimeLineRuler(bool value) { SetPVBoolean(1, value); }
  std::int16_t InitiallyRecordCount() const { return GetPVInt16(2); }
  void SetInitiallyRecordCount(std::int16_t value) { SetPVInt16(2, value); }
  bool BuildMesFrequency() const { return GetPVBoolean(3); }
  void SetBuildMesFrequency(bool value) { SetPVBoolean(3, value); }

  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// ---- Collection ----

class TGClass_MeasurementDataTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MeasurementDataType* DataType(std::int32_t index) const;
  std::int32_t DataTypeCount() const { return Count(); }
  // The first data type with that descriptor (exact, as the collection look-ups compare).
  TGClass_MeasurementDataType* FindByDescriptor(std::string_view descriptor) const;
  // A new data type appended (with a fresh GUID).
  TGClass_MeasurementDataType* AddDataType(std::string_view descriptor);

  bool IsInDataBase() const;
  void ROOT_GetDataTypeNames(TStringList& AList) const;
  void FIXInvalidFieldDefGroup();
  // ---- Each data type's complex-wide operation ----
  // The first error raised stops the check.
  void COMPLEX_CheckBasicDataTypeDefs();
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);
  void RemoveUnitSystem(std::string_view AGUID);
  bool HasUnitSystem(std::string_view ASourceGUID);
  void UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem);
  // The selection tree of the comparison lists: one top node, then per data type with
  // comparison-list groups its groups and their lists, each list with its report macro.
  void COMPLISTS_BuildParameters(TGClass_VarnikTree& Tree) const;
  // Descriptors of ADataTypeList (roots to take over from ATargetDataTypes) that would stand
  // both as a root and as a sub data type, each followed by ","; empty when none.
  std::string HasRootChildError(const TStringList& ADataTypeList,
                                const TGClass_MeasurementDataTypes& ATargetDataTypes);
  std::string HasRootChildError(std::string_view ADataTypeDesc,
                                const TGClass_MeasurementDataTypes& ATargetDataTypes);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetHelpClassID() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
};

// ---- Groups of sub data types ----

class TGClass_MeasurementDataTypeGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GUID() const { return GetPVString(1); }
  void SetGUID(std::string_view value) { SetPVString(1, value); }
  std::string Name() const { return GetPVString(2); }
  void SetName(std::string_view value) { SetPVString(2, value); }
  TGClass_MeasurementDataTypes* MeasurementDataTypes() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void SetUserClassName(const std::string& value) override { SetName(value); }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  TG_Varnik* NamedCollectionItems() const override;
};

class TGClass_MeasurementDataTypeGroups : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MeasurementDataTypeGroup* Group(std::int32_t index) const;
  TGClass_MeasurementDataTypeGroup* AddGroup(std::string_view name);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

}  // namespace varnik
