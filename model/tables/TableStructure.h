// TGClass_TableStructure, the schema of one table (description, field definitions and the
// rules attached to it), and TGClass_TableStructures, the collection of an object type's tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class IFieldDictionary;
class TGClass_FieldDefs;
struct LocaleSettings;
class TGClass_FieldDependencyDefs;
class TTG_ValidInfo;
class TCollectionOptions;
class TMesValueExtensionItems;
class TGClass_VarnikTree;
class TPublishedProperties;
namespace sql {
class TVDO_DF_TabDef;
class TVDO_DF_ExecuteCommand;
}  // namespace sql

// Field lists and the SQL layer's table definitions meet in the SQL layer's AssignToDFTabDef,
// GetPhysDataTypesFromDFTabDef and AppendFieldsFromDFTabDef over IVarnikFieldDefs.

class TGClass_TableStructure : public TG_Varnik, public IVarnikTableStructure {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptionIdent = 1,
    FieldDefsIdent = 2,
    PlausibilitiesIdent = 3,
    CalcFormulasIdent = 4,
    FieldDependencyDefsIdent = 5,
    CodeScanConfigIdent = 6,
  };

  TGClass_TableStructure();
  ~TGClass_TableStructure() override;

  // ---- Items ----
  TGClass_TableDescription* GetDescription() const;
  TGClass_FieldDefs* GetFieldDefs() const;
  // Classes of higher layers, held as they are stored.
  TG_Varnik* GetPlausibilities() const;
  TG_Varnik* GetCalcFormulas() const;
  TGClass_FieldDependencyDefs* GetFieldDependencyDefs() const;
  TG_Varnik* GetCodeScanConfig() const;
  std::string GetStructureDescriptor() const;
  std::string StructureDescriptor() const { return GetStructureDescriptor(); }

  // ---- Runtime fields ----
  bool StructurePhysicalChecked = false;
  std::int32_t PhysicalIndexFieldPRJ_ID = -1;
  std::unique_ptr<TGClass_FieldDefs> DefaultTableFieldDefs;
  std::unique_ptr<TGClass_FieldDefs> HistoryTableFieldDefs;
  std::unique_ptr<TGClass_FieldDefs> ClassTableFieldDefs;
  std::unique_ptr<TG_Varnik> LocVarFormulas;
  std::unique_ptr<TG_Varnik> InputMasksRef;

  // ---- Columns by table kind (-1 for none) ----
  std::int32_t GetDepthFromFldNr() const;
  std::int32_t GetDepthToFldNr() const;
  TGClass_FieldDef* GetDepthToFld() const;
  TGClass_FieldDef* GetWidthFld() const;
  std::int32_t GetDepthLayerIDFld() const;
  std::int32_t GetDepthLayerCntFld() const;
  std::int32_t GetPlotLayerFld() const;
  std::string GetDatabaseReadSortFieldName() const;
  std::int32_t GenerateDescriptionGetInfo(std::string& fieldName) const;
  std::int32_t ShouldCreateINVID() const;

  // ---- Kind and option queries ----
  bool IsMainGeneralDataTable() const;
  bool HasDEFTable() const;
  bool IsGeometryPanelViable() const;
  bool HasTableOption(std::int32_t Flag) const;
  bool IsSEPDIN4022Report() const;
  void SetSEPDIN4022Report();
  bool IsSEPCompatible(std::int32_t FieldIndex) const;
  std::int32_t GetSEPDefWB(std::int32_t FieldIndex) const;
  bool CanUseMask(TVarnikMaskType AMaskType) const;
  bool HasCodeScanSupport() const;
  // Empties the list, then one item per field named as a value-extension column, in field order.
  void PrepareMesValueExtensionItems(TMesValueExtensionItems& MesValueExtensionItems) const;

  // ---- Dictionaries of the fields (loaded ones only: these never load) ----
  IFieldDictionary* GetFieldDictionary(std::int32_t FldIndex) const;
  IFieldDictionary* GetFieldDictionary(std::string_view FldName) const;
  // Some field's dictionary is registered as a layer-description-key dictionary.
  bool HasDictionarySEP3() const;
  // 60, raised by the break percentage of each sign-used field's registered dictionary; WhatSignUse
  // 0 takes the sign kinds 1 to 3.
  std::int32_t CalcBreakProz(std::int32_t WhatSignUse) const;

  // ---- Formulas ----
  void LocVarFormulasNeeded();
  // A formula of CalcFormulas or LocVarFormulas writes the field (case counts).
  bool FieldDef_HasFormula(std::string_view AField_Name) const;

  // ---- Physical columns ----
  void SaveFieldPrjIDIndex();
  void RestoreFieldPrjIDIndex();
  std::int32_t FieldRECIDPhysicalIndex() const;

  // ---- SQL of object tables (lines joined by CR LF) ----
  // The table name and the condition come from the system's own keys, never from a request.
  std::unique_ptr<sql::TVDO_DF_ExecuteCommand> LOCATION_CreateUpdateCmd(
      std::string_view FinalTableName, std::string_view WHEREClausel,
      std::int32_t MaxField) const;
  std::unique_ptr<sql::TVDO_DF_ExecuteCommand> LOCATION_CreateInsertCmd(
      std::string_view FinalTableName, std::string_view PRJID, bool OneTableSet,
      std::int32_t LOCID, std::int32_t MaxField) const;

  // ---- Field services ----
  void PrepareValidationInfo(std::int32_t FieldIndex, TTG_ValidInfo& ValidInfo) const;
  void SNDDATA_SetUnit(std::string_view AUnitSymbol);
  // A top-level node "Data fields" with one node per field: long name and field name (the
  // name between "$" signs with AMacroInDollar).
  void AddFieldDefsParams(TGClass_VarnikTree& ATree, bool AMacroInDollar) const;
  // The same node with the entries of GetFieldNamesExt under the options, sorted.
  void AddFieldDefsParams(TGClass_VarnikTree& ATree,
                          TLTO_BuildFieldListOptions ABuildFieldListOptions) const;
  // Empties the rules (plausibilities, formulas, dependency chains, code-scan configuration)
  // and prepares the field definitions for the comparison with a database.
  void PrepareForDBCompare();

  // ---- Units (FieldUnits.cpp) ----
  void UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem);

  // ---- Value formatting for text macros (FieldDataFormat.cpp) ----
  // One stored value of the field as output text; an unknown field or an empty value unchanged.
  // Numbers take the decimal separator of ASettings when given, else of the settings in force.
  std::string FormatFieldData(std::string_view AFieldName, std::string_view AFieldData, std::string_view AFormatString,
                              std::uint8_t ATRCDrv, double AAbsDatum, TSVO_TransOpts ATransOpts,
                              const LocaleSettings* ASettings = nullptr) const;

  // ---- Validation options (FieldValidate.cpp) ----
  // The field's own options, then what this table adds (read-only, immediate change, links).
  void PrepareFieldValidationOptions(TGClass_FieldDef& AFieldDef) const;
  // Tells every field that the unit system changed.
  void UnitSystemChanged();
  void PrepareValidationOptions() const;

  // The structure lies in a TGClass_TableStructures and another structure there has the same
  // descriptor (case counts).
  bool DescriptorDuplicate() const override;

  // ---- Virtual operations ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetLanguageID() const override;
  std::string GetDescriptor() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;

 private:
  std::int32_t TabType() const;
  std::int32_t FieldIndex(std::string_view fieldName) const;
  bool LayerHasComponents() const;
  bool IsSEP1Compatible() const;
  std::int32_t LastFieldToWrite(std::int32_t MaxField) const;
};

class TGClass_TableStructures : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_TableStructure* Structure(std::int32_t index) const;
  TGClass_TableStructure* TableStructureByDescriptor(std::string_view ADescriptor) const;
  TGClass_TableStructure* TableStructureByName(std::string_view AName) const;
  bool HasTable(std::string_view ATableDescriptor) const;
  void AddDatabaseStructure(const TGClass_TableStructure* Structure,
                            const sql::TVDO_DF_TabDef& PhysTabDef, bool RemovePrjIDField);
  bool StructureChecked(std::string_view StructureName) const;
  bool SetStructureFlag(std::string_view StructureName);
  void DeleteTableStructure(std::string_view StructureName);
  void InsertStructures(const TGClass_TableStructures* ATableStructures);
  void PrepareForDBCompare();
  // ---- Units (FieldUnits.cpp) ----
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  // Per structure with unknown unit symbols: a header entry (a rule of 80 "_", "Table:" and
  // the descriptor), then its fields' lines.
  void DetectUnknownUnitSymbols(TStringList& AProtokoll) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Offers the table-structure classes to the class-ID table.
void ProvideTableStructureClasses();

}  // namespace varnik
