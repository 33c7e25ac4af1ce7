// The description of a table: descriptor, table kind, option bits, language, investigation type,
// display names and extension options (geometry kinds, project options of a main table).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TPublishedProperties;
class TStringList;

// Implemented by the table structure: its description asks it whether another structure of the
// same collection carries the same descriptor.
class IVarnikTableStructure {
 public:
  virtual bool DescriptorDuplicate() const = 0;

 protected:
  ~IVarnikTableStructure() = default;
};

// The geometry kinds a geometry table (kind 34) accepts (class ID 1527).
class TGClass_TableExtOption_Geometry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SupportsPointIdent = 1,
    SupportsLineIdent,
    SupportsMultiPointIdent,
    SupportsPolygonIdent
  };

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  bool SupportsPoint() const { return GetPVBoolean(SupportsPointIdent); }
  void SetSupportsPoint(bool value) { SetPVBoolean(SupportsPointIdent, value); }
  bool SupportsLine() const { return GetPVBoolean(SupportsLineIdent); }
  void SetSupportsLine(bool value) { SetPVBoolean(SupportsLineIdent, value); }
  bool SupportsMultiPoint() const { return GetPVBoolean(SupportsMultiPointIdent); }
  void SetSupportsMultiPoint(bool value) { SetPVBoolean(SupportsMultiPointIdent, value); }
  bool SupportsPolygon() const { return GetPVBoolean(SupportsPolygonIdent); }
  void SetSupportsPolygon(bool value) { SetPVBoolean(SupportsPolygonIdent, value); }
};

// Project options of an object type's main table (class ID 1680).
class TGClass_TableExtOption_MainTab : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ShowProjectsInUniqueLocationIDDatabasesIdent = 1, ProjectNameFieldIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 10493

  bool ShowProjectsInUniqueLocationIDDatabases() const {
    return GetPVBoolean(ShowProjectsInUniqueLocationIDDatabasesIdent);
  }
  void SetShowProjectsInUniqueLocationIDDatabases(bool value) {
    SetPVBoolean(ShowProjectsInUniqueLocationIDDatabasesIdent, value);
  }
  std::string ProjectNameField() const { return GetPVString(ProjectNameFieldIdent); }
  void SetProjectNameField(std::string_view value) { SetPVString(ProjectNameFieldIdent, value); }
};

// The extension options of a description (class ID 1528).
class TGClass_TableExtOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableExtOption_GeometryIdent = 1, TableExtOption_MainTabIdent };

  void InitProperties() override;
  // "TableExtOption_Geometry" only.
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  TGClass_TableExtOption_Geometry* TableExtOption_Geometry() const;
  TGClass_TableExtOption_MainTab* TableExtOption_MainTab() const;
  // The kinds whose Supports... item is set; empty without the geometry child.
  TSupportedGeometries GetSupportedGeometries() const;
};

// The description of one table (class ID 329), the first item of every table structure.
class TGClass_TableDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    Tab_DescIdent = 1,
    Tab_NameIdent,
    Tab_OptIdent,
    Tab_TypeIdent,
    Tab_LanguageIdent,
    Tab_InvestigationTypeIdent,
    DisplayName_LocalizeStringsIdent,
    Tab_ExtOptionsIdent
  };

  // The bits of Tab_Opt (bit 0 is the lowest); 4, 6 and 7 forbid when set.
  enum TTabOptBit : std::int32_t {
    tob_IsMainTab = 0,
    tob_IsSEP1Compatible = 1,
    tob_NullBasedLayers = 2,
    tob_CanPrintDIN4022 = 3,
    tob_NoEdit = 4,
    tob_UnVisible = 5,
    tob_NoDeleteRecord = 6,
    tob_NoInsertRecord = 7,
    tob_LayerHasComponents = 8,
    tob_HasHistory = 9,
    tob_IsClassData = 10,
    tob_IsCalculated = 11,
    tob_AllowNegativeLayerDepth = 12,
    tob_CalcLayerFromDepth = 13
  };

  void InitProperties() override;
  void InitRuntime() override;
  // Keeps the legacy Tab_Name as the automatic entry of the display names.
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  // ---- Items ----
  std::string Tab_Desc() const { return GetPVString(Tab_DescIdent); }
  void SetTab_Desc(std::string_view value) { SetPVString(Tab_DescIdent, value); }
  std::string Tab_Name() const { return GetPVString(Tab_NameIdent); }
  void SetTab_Name(std::string_view value) { SetPVString(Tab_NameIdent, value); }
  std::uint32_t Tab_Opt() const { return GetPVWord32(Tab_OptIdent); }
  void SetTab_Opt(std::uint32_t value) { SetPVWord32(Tab_OptIdent, value); }
  std::uint16_t Tab_Type() const { return GetPVWord16(Tab_TypeIdent); }
  void SetTab_Type(std::uint16_t value) { SetPVWord16(Tab_TypeIdent, value); }
  std::uint16_t Tab_Language() const { return GetPVWord16(Tab_LanguageIdent); }
  void SetTab_Language(std::uint16_t value) { SetPVWord16(Tab_LanguageIdent, value); }
  std::string Tab_InvestigationType() const { return GetPVString(Tab_InvestigationTypeIdent); }
  void SetTab_InvestigationType(std::string_view value) {
    SetPVString(Tab_InvestigationTypeIdent, value);
  }
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TGClass_TableExtOptions* Tab_ExtOptions() const;

  // Not stored: real contents are edited with all their stored decimals.
  bool AllwaysShowContentDecimals = false;

  // ---- Option bits ----
  bool IsMainTab() const { return GetItemOption(Tab_OptIdent, tob_IsMainTab); }
  bool IsSEP1Compatible() const { return GetItemOption(Tab_OptIdent, tob_IsSEP1Compatible); }
  void SetIsSEP1Compatible(bool value) { SetItemOption(Tab_OptIdent, tob_IsSEP1Compatible, value); }
  bool NullBasedLayers() const { return GetItemOption(Tab_OptIdent, tob_NullBasedLayers); }
  bool CanPrintDIN4022() const { return GetItemOption(Tab_OptIdent, tob_CanPrintDIN4022); }
  bool AllowEdit() const { return !GetItemOption(Tab_OptIdent, tob_NoEdit); }
  bool UnVisible() const { return GetItemOption(Tab_OptIdent, tob_UnVisible); }
  bool AllowDeleteRecord() const { return !GetItemOption(Tab_OptIdent, tob_NoDeleteRecord); }
  void SetAllowDeleteRecord(bool value) { SetItemOption(Tab_OptIdent, tob_NoDeleteRecord, !value); }
  bool AllowInsertRecord() const { return !GetItemOption(Tab_OptIdent, tob_NoInsertRecord); }
  void SetAllowInsertRecord(bool value) { SetItemOption(Tab_OptIdent, tob_NoInsertRecord, !value); }
  bool LayerHasComponents() const { return GetItemOption(Tab_OptIdent, tob_LayerHasComponents); }
  bool HasHistory() const { return GetItemOption(Tab_OptIdent, tob_HasHistory); }
  bool IsClassData() const { return GetItemOption(Tab_OptIdent, tob_IsClassData); }
  bool IsCalculated() const { return GetItemOption(Tab_OptIdent, tob_IsCalculated); }
  bool AllowNegativeLayerDepth() const {
    return GetItemOption(Tab_OptIdent, tob_AllowNegativeLayerDepth);
  }
  bool CalcLayerFromDepth() const { return GetItemOption(Tab_OptIdent, tob_CalcLayerFromDepth); }

  // ---- Derived by kind and options ----
  bool HasClassData() const { return IsClassData(); }
  bool IsEGISGeometryData() const { return Tab_Type() == 34; }
  bool IsObjectGroundDescription() const { return Tab_Type() == 2 && IsClassData(); }
  bool IsLayerDataTable() const { return Tab_Type() == 2 || Tab_Type() == 19; }
  bool IsLayerDataTableWithComponents() const {
    return IsLayerDataTable() && LayerHasComponents();
  }
  bool CalculateLayerFromDepth() const {
    return IsLayerDataTable() && LayerHasComponents() && CalcLayerFromDepth();
  }
  // Kinds 1 to 9, 11, 15, 16, 19, 22, 23 and 26 to 33.
  bool CanHaveUnits() const;
  // Kind 1: mprt_LocReg, 8: mprt_FilReg, 9: mprt_PrbReg, else mprt_Unknown.
  TMesPointRegType GetInvTypeRegType() const;
  // The first three characters of the investigation type, "???" when it is shorter than 3.
  std::string GetInvTypeDesc() const;
  // Pads the investigation type with "?" to three characters.
  void CorrectInvType();

  // ---- Display names ----
  // The UI-language entry with the fallbacks of the localized strings; Tab_Name when there is
  // no entry at all.
  std::string DisplayNameCLDefault() const;
  // The data-input language entry with the same fallbacks, else DisplayNameCLDefault.
  std::string DisplayNameIPLocalized() const;
  // DisplayNameCLDefault + " [" + Tab_Desc + "]".
  std::string DisplayNameDesc() const;

  // The name of a table kind; empty for a kind without a name.
  static std::string GetTabTypeAsString(std::int32_t tabType);

  // The enclosing table structure reports another structure of its descriptor; false without
  // an enclosing structure.
  bool DescriptorDuplicate() const;
};

// Offers the description classes and those of field dependencies, table relations, INVID and
// the data-change protocol for their class IDs (ProvideVarnikClass).
void ProvideTableDescriptionClasses();

}  // namespace varnik
