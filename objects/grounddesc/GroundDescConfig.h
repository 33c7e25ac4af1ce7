// The ground-description configuration (".UGL" content): its standards with their properties,
// ground types, property links and mask titles, and what it computes for the rest of the
// system (the layer table structure, the dictionaries it uses, the layer-query variables).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "model/definitions/GroundDescriptionConfigs.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_LocalizeStrings;
class TGClass_MaskItem_Label;
class TGClass_TableStructure;
class TGClass_UGL_Conf_DefaultMacros;
class TGClass_UGL_Conf_DescriptionType;
class TGClass_UGL_Conf_DescriptionTypes;
class TGClass_UGL_Conf_ExtendedTransStyleSheets;
class TGClass_UGL_Conf_Samples;
class TGClass_UGL_Conf_TransStyleSheet;
class TGClass_UGL_Conf_TransStyleSheets;
class TGClass_VersionHistory;
class TPublishedProperties;
class TTG_ValidInfo;

// The translation type of a configuration without standards.
inline constexpr std::int32_t kUGLDefaultClassLanguage = 9;

// Class ID 547: one property a ground type can carry.
class TGClass_UGL_Conf_Property : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Ident 2 has no property name: older files carry the name only there.
  enum : std::int32_t { PropertyIDIdent = 1, PlainNameIdent, DictionaryIdent, DelimitersIdent, Name_LocalizeStringsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // "[" PropertyID "]  " Name
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t PropertyID() const { return GetPVWord16(PropertyIDIdent); }
  void SetPropertyID(std::uint16_t value) { SetPVWord16(PropertyIDIdent, value); }
  std::string PlainName() const { return GetPVString(PlainNameIdent); }
  void SetPlainName(std::string_view value) { SetPVString(PlainNameIdent, value); }
  std::string Dictionary() const { return GetPVString(DictionaryIdent); }
  void SetDictionary(std::string_view value) { SetPVString(DictionaryIdent, value); }
  std::string Delimiters() const { return GetPVString(DelimitersIdent); }
  void SetDelimiters(std::string_view value) { SetPVString(DelimitersIdent, value); }
  TGClass_LocalizeStrings* Name_LocalizeStrings() const;
  // The user-interface language's name when the strings hold any, else item 2.
  std::string Name() const;
};

// Class ID 548.
class TGClass_UGL_Conf_Properties : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1342
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_Property* Property(std::int32_t index) const;
  // The first property with the ID, or null.
  TGClass_UGL_Conf_Property* FindProperty(std::uint16_t APropertyID) const;
  // Appends every PropertyID in decimal; List is not cleared.
  void GetGUIDList(TStringList& List) const;
};

// Class ID 589: the use of one property by a ground type.
class TGClass_UGL_Conf_PropertyLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PropertyIDIdent = 1, MainRequiredIdent, SubRequiredIdent, MainVisibleIdent, SubVisibleIdent };

  void InitProperties() override;
  // "[" PropertyID "]", then one blank and the property's Name when it is found.
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t PropertyID() const { return GetPVWord16(PropertyIDIdent); }
  void SetPropertyID(std::uint16_t value) { SetPVWord16(PropertyIDIdent, value); }
  bool MainRequired() const { return GetPVBoolean(MainRequiredIdent); }
  bool SubRequired() const { return GetPVBoolean(SubRequiredIdent); }
  bool MainVisible() const { return GetPVBoolean(MainVisibleIdent); }
  bool SubVisible() const { return GetPVBoolean(SubVisibleIdent); }
  // Among the properties of the enclosing standard; null when none has the ID.
  TGClass_UGL_Conf_Property* UGL_Conf_Property() const;
  // The property's field name in a ground-type record.
  std::string StructureFieldName() const { return std::to_string(PropertyID()); }
};

// Class ID 590.
class TGClass_UGL_Conf_PropertyLinks : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1342
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_PropertyLink* PropertyLink(std::int32_t index) const;
  // Appends every PropertyID in decimal; List is not cleared.
  void GetPropertyIDList(TStringList& List) const;
};

// Class ID 1313: a title placed in a ground type's input form.
class TGClass_UGL_Conf_MaskHeader : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GUIDIdent = 1, MaskItem_LabelIdent };

  void InitProperties() override;
  // "[" GUID "]  " and the label text in the user-interface language.
  std::string GetUserClassName() const override;

  std::uint16_t GUIDValue() const { return GetPVWord16(GUIDIdent); }
  void SetGUIDValue(std::uint16_t value) { SetPVWord16(GUIDIdent, value); }
  TGClass_MaskItem_Label* MaskItem_Label() const;
};

// Class ID 1314.
class TGClass_UGL_Conf_MaskHeaders : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 2574
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 549: one ground type of a standard.
class TGClass_UGL_Conf_GroundType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Ident 2 has no property name, as in the property.
  enum : std::int32_t {
    GroundTypeIDIdent = 1, PlainNameIdent, CodeIdent, UGL_Conf_PropertyLinksIdent, ClassNameDescriptionMacroIdent,
    Name_LocalizeStringsIdent, MaskHeadersIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // "[" GroundTypeID "]  " Name
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t GroundTypeID() const { return GetPVWord16(GroundTypeIDIdent); }
  void SetGroundTypeID(std::uint16_t value) { SetPVWord16(GroundTypeIDIdent, value); }
  std::string PlainName() const { return GetPVString(PlainNameIdent); }
  void SetPlainName(std::string_view value) { SetPVString(PlainNameIdent, value); }
  std::string Code() const { return GetPVString(CodeIdent); }
  void SetCode(std::string_view value) { SetPVString(CodeIdent, value); }
  std::string ClassNameDescriptionMacro() const { return GetPVString(ClassNameDescriptionMacroIdent); }
  TGClass_UGL_Conf_PropertyLinks* UGL_Conf_PropertyLinks() const;
  TGClass_LocalizeStrings* Name_LocalizeStrings() const;
  TGClass_UGL_Conf_MaskHeaders* MaskHeaders() const;
  // The user-interface language's name when the strings hold any, else item 2.
  std::string Name() const;
};

// Class ID 550.
class TGClass_UGL_Conf_GroundTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3950
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_GroundType* GroundType(std::int32_t index) const;
  // Clears List; per ground type its English name becomes its Name, then its data-input text
  // is added, the ground type in objects beside it.
  void AddIPItemNames(TStringList& List, std::vector<TG_Varnik*>& objects) const;
};

// Class ID 551: one description standard.
class TGClass_UGL_Conf_Standard : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    StandardIDIdent = 1, NameIdent, UGL_Conf_PropertiesIdent, UGL_Conf_GroundTypesIdent, InterbeddedDictionaryIdent,
    UGL_Conf_TransStyleSheetsIdent, UGL_Conf_SamplesIdent, UGL_Conf_ExtendedTransStyleSheetsIdent,
    UnitSymbolDictionaryIdent, UGL_Conf_DescriptionTypesIdent, ClassLanguageIdent, UGL_Conf_DefaultMacrosIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // "[" StandardID "]  " Name
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::uint16_t StandardID() const { return GetPVWord16(StandardIDIdent); }
  void SetStandardID(std::uint16_t value) { SetPVWord16(StandardIDIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string InterbeddedDictionary() const { return GetPVString(InterbeddedDictionaryIdent); }
  void SetInterbeddedDictionary(std::string_view value) { SetPVString(InterbeddedDictionaryIdent, value); }
  std::string UnitSymbolDictionary() const { return GetPVString(UnitSymbolDictionaryIdent); }
  void SetUnitSymbolDictionary(std::string_view value) { SetPVString(UnitSymbolDictionaryIdent, value); }
  std::int32_t ClassLanguage() const { return GetPVInt32(ClassLanguageIdent); }
  void SetClassLanguage(std::int32_t value) { SetPVInt32(ClassLanguageIdent, value); }

  TGClass_UGL_Conf_Properties* UGL_Conf_Properties() const;
  TGClass_UGL_Conf_GroundTypes* UGL_Conf_GroundTypes() const;
  TGClass_UGL_Conf_TransStyleSheets* UGL_Conf_TransStyleSheets() const;
  TGClass_UGL_Conf_Samples* UGL_Conf_Samples() const;
  TGClass_UGL_Conf_ExtendedTransStyleSheets* UGL_Conf_ExtendedTransStyleSheets() const;
  TGClass_UGL_Conf_DescriptionTypes* UGL_Conf_DescriptionTypes() const;
  TGClass_UGL_Conf_DefaultMacros* UGL_Conf_DefaultMacros() const;

  // One text field per property: "UGL_" + standard ID + "_" + property ID (4 digits at least).
  void AddPropertiesToFieldDefs(TGClass_FieldDefs& AFieldDefs) const;
  // The field name of a property of a standard.
  static std::string PropertyFieldName(std::uint32_t AStandardID, std::uint32_t APropertyID);

  // ---- Style sheets (GroundDescStyles.cpp) ----
  // The extended pairs' fields that AFieldDefs lacks, grouped "%UGLStyleSheet".
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const;
  // "-}   " Name " [" MacroName "]" per extended pair.
  void AddSpecialTranslationStyleFieldNames(TStringList& AList) const;
  // The default line (message 7766 " [$GEOLDESC$]"), then one per extended pair; not cleared.
  void GetTranslationStyleNames(TStringList& AList) const;
  // The lines that name the standard and the style-sheet pair in a style-sheet error.
  std::string GetStyleSheetErrorDescription(const TGClass_UGL_Conf_TransStyleSheet* ATransStyleSheet) const;
  // The first extended pair whose MacroName equals MacroName in upper case; null when none.
  TGClass_UGL_Conf_TransStyleSheets* FindSpecialTranslationStyle(std::string_view MacroName) const;
};

// Class ID 562.
class TGClass_UGL_Conf_Standards : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3953
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Conf_Standard* Standard(std::int32_t index) const;
  // The first standard with the ID, or null.
  TGClass_UGL_Conf_Standard* FindStandard(std::uint16_t AStandardID) const;
  // Clears AList; every standard's Name, the standard in objects beside it.
  void AddItemNames(TStringList& AList, std::vector<TG_Varnik*>& objects) const;
};

// Class ID 563: one configuration, the root of a ".UGL" file.
class TGClass_UGL_Conf : public TG_Varnik, public IVarnikChangeTracker, public IGroundDescriptionConfig {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UGL_Conf_StandardsIdent = 1, VersionHistoryIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // message 3954
  void TreeViewUI_CreateChildNodes() override;
  // Checks description types (GroundDescStyles.cpp); every other class is valid.
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;
  // The file header; read without one, the identifier is empty once, so a rewrite carries it.
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  // With the header: checked (1627 for a newer file), then the tree; without it the tree in
  // 8-bit texts (GroundDescRegistry.cpp).
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;

  // A configuration records no change of its own: writing it adds no history entry.
  bool Modified() override { return false; }
  void DoCommit() override;

  TGClass_UGL_Conf_Standards* UGL_Conf_Standards() const;
  TGClass_VersionHistory* VersionHistory() const;
  std::int32_t StandardCount() const;
  TGClass_UGL_Conf_Standard* Standard(std::int32_t index) const;

  // Run time: set by the registry before the file is read.
  std::string ConfDescriptor;
  TStringList* UserTranslationStyles() const { return FUserTranslationStyles.get(); }
  // The file was read without its stream header.
  mutable bool WithOutStreamVersion = false;

  // The layer table of the described layers; the caller owns it. Null without "LOCDEPTN".
  std::unique_ptr<TGClass_TableStructure> CreateLayerTableStructure(bool AddStandardProperties,
                                                                    const TGClass_FieldDef* ASystemFieldDef) const;
  // The same with the standards' properties and no depth field: the definitions' form.
  std::unique_ptr<TGClass_TableStructure> CreateLayerTableStructure() const override;
  // Field_Dic of the layer table's field; empty when the field is missing or has none.
  std::string GetDictionaryDescriptor(std::string_view FieldName) const;
  // The layer table's fields from "LAYERID" on, as layer-query variables.
  void GetVLQVarNames(TStringList& AList) const override;
  // Per standard: its ClassLanguage into AUGLLanguages (once), then the interbedding, unit
  // symbol and property dictionaries. AList is not cleared and may hold a descriptor twice.
  void GetDictionaryList(TStringList& AList, std::vector<std::int32_t>* AUGLLanguages) const;
  // Every standard's JSON export in order; the default macros are not exported.
  std::string ExportStandardsJSON() const;

  // ---- Description types over all standards (GroundDescStyles.cpp) ----
  bool HasDescriptionTypes() const;
  std::int32_t CountDescriptionTypes() const;
  // The first type whose macro equals AMacro exactly; null when none.
  TGClass_UGL_Conf_DescriptionType* FindDescriptionType(std::string_view AMacro) const;
  // Clears AList, then every type's macro, standard by standard.
  void GetDescriptionTypeList(TStringList& AList) const;
  // Not cleared; the full name, with " [" descriptor ":" macro "]" when AWithDescriptor.
  void AddDescriptionTypesNames(TStringList& AList, bool AWithDescriptor) const override;
  void AddDescriptionTypesNames(TStringList& AList, std::vector<TG_Varnik*>& objects, bool AWithDescriptor) const;
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(TStringList& AList) const;

 private:
  std::unique_ptr<TStringList> FUserTranslationStyles;
};

// Offers the configuration classes and the JSON names of their items.
void ProvideGroundDescConfigClasses();

}  // namespace varnik
