// The input-mask registration ("MSKREG.SYS"): which masks exist, which belong to which table or
// object type, and the masks loaded so far; it picks the mask a table is edited with.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/InputMaskTypes.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class ILegacyInputMaskRegistration;
class TGClass_InputMaskRegistration;
class TGClass_LocalizeStrings;
class TGClass_Mask;
class TGClass_StringList;
class TGClass_UserRights;
class TCollectionOptions;
struct TTG_ClipboardInfo;

inline constexpr std::string_view kInputMaskRegistrationFile = "MSKREG.SYS";
inline constexpr std::int32_t kMaskTypeCount = 12;

enum TSpecificMaskOption : std::uint8_t { smo_Primary, smo_MapsModule };
using TSpecificMaskOptions = TEnumSet<TSpecificMaskOption, 2>;

// Class ID 934: one registered mask.
class TGClass_InputMaskRegistrationItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1, PlainDisplayNameIdent, MaskTypeIdent, IsPrimaryMaskIdent, DisplayNameLocalizeIdent,
    IsMapsModuleMaskIdent
  };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override { return DisplayNameCLDefault(); }
  TVarValue GetSortValue() const override;
  // The registration's language for this item; -1 outside a registration.
  std::int32_t GetLanguageID() const override;
  std::string GetDescriptor() const override { return Descriptor(); }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void TreeViewUI_CreateChildNodes() override;
  bool CollectionCompareItemID(std::string& id) const override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  TVarnikMaskType MaskType() const { return static_cast<TVarnikMaskType>(GetPVByte(MaskTypeIdent)); }
  void SetMaskType(TVarnikMaskType value) { SetPVByte(MaskTypeIdent, value); }
  bool IsPrimaryMask() const { return GetPVBoolean(IsPrimaryMaskIdent); }
  void SetIsPrimaryMask(bool value) { SetPVBoolean(IsPrimaryMaskIdent, value); }
  bool IsMapsModuleMask() const { return GetPVBoolean(IsMapsModuleMaskIdent); }
  void SetIsMapsModuleMask(bool value) { SetPVBoolean(IsMapsModuleMaskIdent, value); }
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;

  // The automatic-language name when the localized names hold any, else the stored plain name.
  std::string DisplayNameCLDefault() const;
  std::string DisplayNameIPLocalized() const;
  // The names of the mask types 0 to 10, in type order.
  static void GetMaskTypeNamesAsList(TStringList& AList);
};

// Class ID 935.
class TGClass_InputMaskRegistrationItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // message 4130
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_InputMaskRegistrationItem* ItemAt(std::int32_t index) const;
};

// Class ID 937: the masks of one table or object type, in order.
class TGClass_InputMaskList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 1, MaskDescriptorsIdent };

  void InitProperties() override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  TGClass_StringList* MaskDescriptors() const;
};

// Class ID 938.
class TGClass_InputMaskLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_InputMaskList* ListAt(std::int32_t index) const;
};

// Class ID 936. No lock of its own: first loads of masks run under the request lock, the rest
// of the time it is only read.
class TGClass_InputMaskRegistration : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TMaskTranslationIDEvent = std::int32_t (*)(std::string_view AMaskDescriptor);
  using TGetInputCategoryEvent =
      std::function<void(TGClass_InputMaskRegistration& Sender, std::string& InputCategory,
                         std::string& InputCategoryName)>;
  using TSelectInputMaskEvent =
      std::function<TGClass_Mask*(TGClass_InputMaskRegistration& Sender, const TStringList& MaskList,
                                  TVarnikMaskType MaskType, std::string_view InputCategoryName)>;

  ~TGClass_InputMaskRegistration() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // Saves the registration after every load (the older form converted or the current one).
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  // Registration items and masks: FindMaskTranslationID of their descriptor.
  std::int32_t GetChildClassLanguageID(const TG_Varnik* AChild) const override;

  // The folder of the mask files (with a trailing delimiter); the configuration's system library
  // folder while none is set.
  std::string SystemFolder() const;
  void SetSystemFolder(std::string_view folder) { FSystemFolder = std::string(folder); }

  TGClass_InputMaskRegistrationItems* RegistrationItems() const;
  TGClass_InputMaskLists* MaskLists() const;

  // ---- Lookups (descriptors ignore ASCII case unless said otherwise) ----
  TGClass_InputMaskRegistrationItem* GetRegistrationItemByDescriptor(std::string_view Descriptor) const;
  void RemoveRegistrationItemByDescriptor(std::string_view ADescriptor);
  TGClass_InputMaskList* FindMaskList(std::string_view SearchDesc) const;
  std::string FindMaskLink(std::string_view MaskDescriptor) const;
  // -1 while the translation event is not assigned.
  std::int32_t FindMaskTranslationID(std::string_view MaskDescriptor) const;
  // The list is found by its exact descriptor, the item in it ignoring case.
  bool InputMaskListHasItem(std::string_view AObjecttypeDescriptor, std::string_view AItemDescriptor) const;
  void GetCompareRegistrationItems(std::string_view ADescriptor, TG_Varnik& AItems) const;
  // Lines "display name [descriptor]"; with an input category the masks are loaded to ask them,
  // and their load errors reach the caller.
  void GetMaskNames(std::string_view SearchDesc, TVarnikMaskType MaskType, std::string_view InputCategory,
                    TStringList& List);
  std::string GetCurrentMaskDisplayName(TVarnikMaskType MaskType) const;
  std::int32_t PrimaryMaskFieldDecimals(std::string_view SearchDesc, std::string_view FieldName);

  // ---- Loading ----
  TGClass_Mask* FindLoadVarnikMask(std::string_view Descriptor) const;
  void UnloadVarnikMask(std::string_view Descriptor);
  // Loads SystemFolder() + descriptor + ".VBM" once and keeps it; a mask that cannot be read is
  // dropped again and the error raised. A descriptor that is no plain file name is refused.
  TGClass_Mask* LoadVarnikMask(std::string_view Descriptor);
  TGClass_Mask* TryLoadVarnikMask(TVarnikMaskType MaskType, std::string_view Descriptor);
  // Nothing when the table has no mask or its first one cannot be read.
  TGClass_Mask* TryLoadGridMask(std::string_view GridTableDescriptor);
  TGClass_Mask* PrepareSpecificMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                    std::string_view InputCategory, TSpecificMaskOptions ARequiredMaskOptions);
  TGClass_Mask* LoadVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                   TMaskSelectionOptions MaskSelectionOptions, bool& MskChanged);
  TGClass_Mask* LoadVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType,
                                   TMaskSelectionOptions MaskSelectionOptions);
  bool SelectNewVarnikEditMask(std::string_view SearchDesc, TVarnikMaskType MaskType, bool& MskChanged,
                               bool ForceDialog);
  std::string GetIniMask(std::string_view SearchDesc, TVarnikMaskType MaskType) const;
  void PutIniMask(std::string_view SearchDesc, std::string_view Value, TVarnikMaskType MaskType);

  // ---- Maintenance ----
  void AddToMaskLists(std::string_view AObjecttypeDescriptor, std::string_view AItemDescriptor);
  void DeleteFromMaskLists(std::string_view AObjecttypeDescriptor, std::string_view AItemDescriptor);
  void SaveRegistration();
  void RestoreRegistration();
  // Writes DestinationFolder + "MSKREG.SYS", then SaveRegistration.
  void SaveInputMaskRegistration(std::string_view DestinationFolder);
  void SetUserRights(const TGClass_UserRights* AUserRights, std::string_view Selector);
  // The content of a version-1 registration, appended to the items and lists.
  void ConvertLegacyRegistration(const ILegacyInputMaskRegistration& ALegacy);

  // ---- Run-time state ----
  std::array<std::string, kMaskTypeCount> LastUsedMasks;
  std::string LastUsedLayerTable, LastUsedWellTable, LastUsedSampleTable, LastUsedLinkTable, LastUsed1ToManyTable;
  TMaskTranslationIDEvent OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = nullptr;
  // Not assigned in this program: the dialog paths give no mask and the input category is empty.
  TGetInputCategoryEvent OnGetInputCategory;
  TSelectInputMaskEvent OnSelectInputMask;

 private:
  // Loads the version-1 registration's content; 3208 while no legacy class is registered.
  void LoadLegacyRegistration(TVarnikStream& stream);
  void RecordChoice(TGClass_Mask* AMask, std::string_view SearchDesc, TVarnikMaskType MaskType,
                    std::string_view APreviousDescriptor, std::int32_t APreviousEditDimension, bool& MskChanged);

  std::string FSystemFolder;
  std::vector<std::unique_ptr<TGClass_Mask>> FLoadedInputMasks;
  TStringList FMaskInitRegistry;
  std::unique_ptr<TGClass_InputMaskRegistrationItems> FSavedRegistrationItems;
  std::unique_ptr<TGClass_InputMaskLists> FSavedMaskLists;
};

// Offers the mask classes and the registration classes (934 to 938) for their class IDs.
void ProvideInputMaskRegistrationClasses();

// The process-wide registration of the system folder; null before it is created.
TGClass_InputMaskRegistration* SystemInputMaskRegistration();
void CreateSystemInputMaskRegistration();
void FreeSystemInputMaskRegistration();
// Loads SystemFolder() + "MSKREG.SYS"; required: a missing or damaged file raises the load error.
void LoadSystemInputMaskRegistration();
// Writes the file of an empty registration into ASystemFolder where none exists (true); an
// existing file is never touched (false).
bool CreateEmptyInputMaskRegistrationFile(std::string_view ASystemFolder);

}  // namespace varnik
