// Investigation types (measurement point types, class IDs 580/581): the 3-character codes of
// INVIDs with the data types each allows, and the dynamic measurement data (897), result tables
// stored as an object's class data and addressed by ">DYM:" graphic macros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TCollectionOptions;
class TGClass_LocalizeStrings;
class TGClass_StringList;
class TGClass_Table;
class TGClass_Tables;
class TStringList;

// The registration table type (Tab_Type) of a registration type: 1, 8, 9, else 0.
std::int32_t RegistrationTableType(TMesPointRegType ARegType);

class TGClass_MeasurementInvType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, PlainDisplayNameIdent = 2, OptionsIdent = 3, DataTypesIdent = 4,
    DisplayName_LocalizeStringsIdent = 5
  };

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  TGClass_StringList* GetDataTypes() const;
  TGClass_LocalizeStrings* GetDisplayName_LocalizeStrings() const;
  // Item 5 in the current language when it has entries, else the plain item 2.
  std::string GetDisplayNameCLDefault() const;
  std::string GetDisplayNameIPLocalized() const;

  // Exact comparison; false for an empty descriptor.
  bool HasDataType(std::string_view DataTypeDescriptor) const;
  // Options when it is 1, 2 or 3, else mprt_Unknown.
  TMesPointRegType GetRegTyp() const;
  // Drops the entries that name no data type of the owning description (none without one).
  void RemoveUselessDataTypes();
  void ChangesToTableStructure(std::string_view AOldInvDesc);

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetDescriptor() const override { return Descriptor(); }
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::int32_t GetLanguageID() const override;
};

// Descriptor searches ignore case; searches in the data-type lists are exact.
class TGClass_MeasurementInvTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MeasurementInvType* InvType(std::int32_t index) const;
  TGClass_MeasurementInvType* AddInvType(std::string_view descriptor);

  TGClass_MeasurementInvType* FindInvType(std::string_view InvTypeDescriptor) const;
  std::string GetInvTypeName(std::string_view InvTypeDescriptor) const;
  bool InvTypeHasDataType(std::string_view InvTypeDescriptor, std::string_view DataTypeDescriptor) const;
  TMesPointRegType GetRegType(std::string_view InvTypeDescriptor) const;
  std::int32_t GetRegTabType(std::string_view InvTypeDescriptor) const;
  bool HasDataType(std::string_view DataTypeDescriptor) const;
  void INVTYPES_GetDescListForDatTyp(std::string_view ADatTyp, TStringList& AInvTypList) const;
  void INVTYPES_GetDatTypesForInvTypes(const TStringList& AInvTypList, TStringList& ADatTypList) const;
  void API_GetDataTypesForInvType(std::string_view AInvTyp, TStringList& ADatTypList, TMesPointRegType ARegTyp) const;
  void CheckComplexDataTypes(std::string_view DataTypeDescriptor, const TStringList& ComplexDescriptors);
  // AValidInvTypes is accepted as callers pass it and restricts nothing.
  void UpdateInvTypes(std::string_view DataTypeDescriptor, const TGClass_MeasurementInvTypes& SourceInvTypes,
                      const TStringList* AValidInvTypes);
  void DataTypeDeleted(const TStringList& ComplexDescriptors);
  // Copies from the system description the investigation types of the list this collection
  // lacks; true when one of them kept a data type.
  bool AddPossibleInvTypes(const TStringList& InvTypes);
  void RemoveUselessInvTypes();
  void RemoveUselessDataTypes();
  void CheckRelations();

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

class TGClass_DynamicMeasurementData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DynTablesIdent = 1 };

  TGClass_Tables* GetDynTables() const;
  // Field names become ">DYM:" + structure descriptor + "." + name, and back.
  static void PrepareDynFieldNames(TGClass_Table& DataTable);
  static void ResetDynFieldNames(TGClass_Table& DataTable);
  // The result table every ">DYM:" name of the macro points to; null when one points nowhere
  // or the macro holds no names.
  TGClass_Table* FindGraphicMacroTable(std::string_view GraphicMacro) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
};

// Offers the investigation-type classes and the dynamic data for their class IDs.
void ProvideInvestigationTypeClasses();

}  // namespace varnik
