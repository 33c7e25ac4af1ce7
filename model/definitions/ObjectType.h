// TGClass_ObjectType, the schema of one kind of location object, with its collection, its
// snapshot, its input categories, its ground-water calculation list and the fixed predicates on
// object-type and table descriptors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/BoreholeTypes.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TGClass_StringList;
class TGClass_IDList;
class TGClass_LocalizeStrings;
class TGClass_TableStructures;
class TGClass_ObjectTypeVars;
class TGClass_ObjectTypeVersionOptionSets;
class TGClass_ObjectTypeInputCategories;
class TCollectionOptions;
class TPublishedProperties;
class TStringList;

// Children ask their parent chain for it to learn which object type they belong to.
class IVarnikObjectType {
 public:
  virtual std::string GetObjectTypeDescriptor() const = 0;

 protected:
  ~IVarnikObjectType() = default;
};

struct TObjectTypeGWaterCalculation {
  std::string TableDesciptor;
  TGWaterCalculation CalculationType = GWaterCalculation_None;
};

class TObjectTypeGWaterCalculations {
 public:
  std::vector<TObjectTypeGWaterCalculation> Items;

  // Table descriptor compared ignoring ASCII case; null when none.
  const TObjectTypeGWaterCalculation* FindCalculation(std::string_view ATableDesciptor) const;
  // The table of the only calculation; empty unless there is exactly one.
  std::string GetGWSingleTableDesc() const;
};

class TGClass_ObjectType : public TG_Varnik, public IVarnikObjectType {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1,
    DisplayNameIdent = 2,
    OptionsIdent = 3,
    CoreTableNamesIdent = 4,
    ObjectTypeVarsIdent = 5,
    DisplayName_LocalizeStringsIdent = 6,
    InputCategoriesIdent = 8,
    ObjectTypeDictionariesIdent = 9,
    LinkedObjectTypesIdent = 10,
    ObjectTypeVersionOptionSetsIdent = 12,
    CanInstallIdent = 13,
    LinkInfoIdent = 14,
    SystemDataTypesIdent = 15,
    TRCListIdent = 16,
  };
  // Bit numbers of Options; bits 9 to 31 are carried as read.
  enum TOptionBit : std::int32_t {
    otob_SystemObjectType = 0,
    otob_SEP1Compatible = 1,
    otob_CanCreate = 2,
    otob_NeedLink = 3,
    otob_CanCreateMesProgramms = 4,
    otob_IsGraphicAttribute = 5,
    otob_HasDynamicUnits = 6,
    otob_IsDocumentDescription = 7,
    otob_AllowOnMobileDevices = 8,
  };

  TGClass_ObjectType();
  ~TGClass_ObjectType() override;

  // ---- Items ----
  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  TGClass_StringList* CoreTableNames() const;
  TGClass_ObjectTypeVars* ObjectTypeVars() const;
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TGClass_ObjectTypeInputCategories* InputCategories() const;
  TGClass_StringList* ObjectTypeDictionaries() const;
  TGClass_StringList* LinkedObjectTypes() const;
  TGClass_ObjectTypeVersionOptionSets* ObjectTypeVersionOptionSets() const;
  bool CanInstall() const { return GetPVBoolean(CanInstallIdent); }
  void SetCanInstall(bool value) { SetPVBoolean(CanInstallIdent, value); }
  std::string LinkInfo() const { return GetPVString(LinkInfoIdent); }
  void SetLinkInfo(std::string_view value) { SetPVString(LinkInfoIdent, value); }
  TGClass_StringList* SystemDataTypes() const;
  TGClass_IDList* TRCList() const;

  // ---- Runtime fields ----
  std::unique_ptr<TG_Varnik> InputMasksRef;
  std::unique_ptr<TGClass_TableStructures> FSystemViewTableStructures;
  std::unique_ptr<TGClass_TableStructures> FDerivativeTablesStructures;
  TObjectTypeGWaterCalculations FObjectTypeGWaterCalculations;
  // The defaults key (project, or acting user) whose "DEF_" rows were last made current.
  std::string LastLoadedDefaultsID;
  // The general-data field defaults as registered, kept before a project's "DEF_" rows first
  // replace them; empty until then (see KeepOriginalGeneralDataDefaults).
  struct TOriginalFieldDefault {
    std::string Table;
    std::string Field;
    std::string Value;
  };
  std::vector<TOriginalFieldDefault> OriginalGeneralDataDefaults;
  bool DICSIGNLoaded = false;
  std::string CurrentInputCategory;
  bool SystemInputCategory = false;

  TGClass_TableStructures* DerivativeTablesStructures() const {
    return FDerivativeTablesStructures.get();
  }

  // ---- Data-sequence types (DefinitionsUnits.cpp) ----
  // The catalogue of DataSequenceTypes.h, made by the catalogues; null until loaded.
  std::unique_ptr<TG_Varnik> FDataSequenceTypesHolder;
  // A catalogue that cannot be read leaves the one loaded before.
  void LoadDataSequenceTypes();

  // ---- Names ----
  // Item 6 in the interface language (with the localized fallbacks) once it holds any entry,
  // else item 2.
  std::string DisplayNameCLDefault() const;
  std::string DisplayNameIPLocalized() const;
  // Case counts: input-category codes are compared exactly.
  std::string CurrentInputCategoryName() const;

  // ---- Options ----
  bool IsDocumentDescription() const { return GetItemOption(OptionsIdent, otob_IsDocumentDescription); }
  bool IsGraphicAttribute() const { return GetItemOption(OptionsIdent, otob_IsGraphicAttribute); }
  bool HasDynamicUnits() const { return GetItemOption(OptionsIdent, otob_HasDynamicUnits); }
  bool AllowOnMobileDevices() const { return GetItemOption(OptionsIdent, otob_AllowOnMobileDevices); }
  bool CanCreate() const { return GetItemOption(OptionsIdent, otob_CanCreate); }
  void SetCanCreate(bool value) { SetItemOption(OptionsIdent, otob_CanCreate, value); }
  bool CanCreateMesProgramms() const { return GetItemOption(OptionsIdent, otob_CanCreateMesProgramms); }
  void SetCanCreateMesProgramms(bool value) { SetItemOption(OptionsIdent, otob_CanCreateMesProgramms, value); }
  bool AllowCreateObject() const { return !IsGraphicAttribute() && !IsDocumentDescription(); }
  bool CanUseMask(TVarnikMaskType AMaskType) const;
  // The nine option labels, bit 0 first; the list is cleared first.
  static void GetOptionList(TStringList& AList);

  // ---- Versions ----
  std::string VersionStr() const;
  // Only a readable, higher argument counts: equal, lower and unreadable give false.
  bool VersionIsLower(std::string_view AVersionStr) const;
  bool HasErrorSinceVersion(std::string_view AVersionStr) const;
  void PrepareVersionStrFromDB(std::string_view AVersionStr);

  // ---- Core table names (descriptors compared ignoring ASCII case) ----
  void SetCoreTableDescriptors(const TStringList& Items);
  void AddCoreTableDescriptor(std::string_view AAddDescriptor);
  void ReplaceCoreTableDescriptor(std::string_view ASearchDescriptor, std::string_view AReplaceDescriptor);
  void AddCoreTableDescriptorCondition(std::string_view ASearchDescriptor, std::string_view AAddDescriptor);
  void DeleteCoreTableDescriptor(std::string_view ADeleteDescriptor);

  // ---- IVarnikObjectType ----
  std::string GetObjectTypeDescriptor() const override { return Descriptor(); }

  // ---- Virtual operations ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetLanguageID() const override;
  std::string GetDescriptor() const override { return Descriptor(); }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;
  // Below a definitions holder every part is shown; elsewhere only the parts that hold entries,
  // besides the variables.
  void TreeViewUI_CreateChildNodes() override;
  const TVarnikClass& GetFrameClass() const override;
};

// Names the object type's editor frame; the server shows no editor.
class TGFrame_ObjectTypeSystem : public TGClass_ObjectType {
  VARNIK_CLASS_DECLARE()
};

class TGClass_ObjectTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectType* ObjectType(std::int32_t index) const;
  TGClass_ObjectType* ObjectTypeByDescriptor(std::string_view ADescriptor) const;
  void SetTableDescs(std::string_view AOldDesc, std::string_view ANewDesc, bool AKeepOldReference);
  void DeleteTable(std::string_view ATableDesc);
  void ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc);
  void RemoveDynamicUnits();
  void RemoveAllOTDictionaries();
  void RemoveCoreTableNames();

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  std::string GetUserClassName() const override;
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  void AfterDeleteCollectionItem(std::uint16_t classID) override;
};

// The snapshot of an object type that graphic attributes keep.
class TGClass_ObjectTypeDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, DisplayNameIdent, OptionsIdent };
  void InitProperties() override;
  void AssignFromObjectType(const TGClass_ObjectType& AObjectType);
};

class TGClass_ObjectTypeInputCategory : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CategoryCodeIdent = 1, CategoryNameIdent };
  std::string CategoryCode() const { return GetPVString(CategoryCodeIdent); }
  void SetCategoryCode(std::string_view value) { SetPVString(CategoryCodeIdent, value); }
  std::string CategoryName() const { return GetPVString(CategoryNameIdent); }
  void SetCategoryName(std::string_view value) { SetPVString(CategoryNameIdent, value); }

  void InitProperties() override;
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;
};

class TGClass_ObjectTypeInputCategories : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectTypeInputCategory* Category(std::int32_t index) const;
  std::string InputCategoriesCodes() const;
  // "name [code]" per category; the objects go to the parallel vector.
  void GetCategoriesNames(TStringList& AList, std::vector<TG_Varnik*>* AObjects = nullptr) const;
  void GetCategoriesNamesDefault(TStringList& AList, std::vector<TG_Varnik*>* AObjects = nullptr) const;
  bool HasCategoryCode(std::string_view ACode) const;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;
};

// Predicates on descriptors; all ignore ASCII case.
bool IsVarnikLayerDescriptionObjectType(std::string_view ADescriptor);
bool IsLayerQueryObjectType(std::string_view ADescriptor);
bool IsLayerQueryTable(std::string_view AObjectTypeDescriptor, std::string_view ATableDescriptor);
bool IsDaboObjectType(std::string_view ADescriptor);

}  // namespace varnik
