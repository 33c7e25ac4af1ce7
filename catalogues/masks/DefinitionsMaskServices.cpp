// The input-mask registrations and the data-sequence catalogues as the object-type definitions
// see them (model/definitions/DefinitionsMasksUnits.h).
#include "catalogues/masks/DefinitionsMaskServices.h"

#include <memory>
#include <string>

#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/measurements/DataSequenceTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "model/definitions/DefinitionsMasksUnits.h"

namespace varnik {

namespace {

// The definitions only ever hand back objects the catalogues gave them.
const TGClass_InputMaskRegistration& AsRegistration(const TG_Varnik& registration) {
  return dynamic_cast<const TGClass_InputMaskRegistration&>(registration);
}
TGClass_InputMaskRegistration& AsRegistration(TG_Varnik& registration) {
  return dynamic_cast<TGClass_InputMaskRegistration&>(registration);
}

class TDefinitionsMaskRegistry : public IDefinitionsMaskRegistry {
 public:
  TG_Varnik* SystemRegistration() override { return SystemInputMaskRegistration(); }

  bool MaskList(const TG_Varnik& ARegistration, std::string_view ALink, TStringList& AMasks) override {
    const TGClass_InputMaskList* list = AsRegistration(ARegistration).FindMaskList(ALink);
    if (list == nullptr) return false;
    const TGClass_StringList* masks = list->MaskDescriptors();
    for (std::int32_t i = 0; i < masks->Count(); ++i) AMasks.Add(masks->GetString(i));
    return true;
  }

  void MaskListsNaming(const TG_Varnik& ARegistration, std::string_view AMask, TStringList& ALinks) override {
    const TGClass_InputMaskLists* lists = AsRegistration(ARegistration).MaskLists();
    for (std::int32_t i = 0; i < lists->Count(); ++i) {
      const TGClass_InputMaskList* list = lists->ListAt(i);
      if (list != nullptr && list->MaskDescriptors()->HasString(AMask, true)) ALinks.Add(list->Descriptor());
    }
  }

  void AddToMaskList(TG_Varnik& ARegistration, std::string_view ALink, const TStringList& AMasks) override {
    TGClass_InputMaskRegistration& registration = AsRegistration(ARegistration);
    TGClass_InputMaskList* list = registration.FindMaskList(ALink);
    if (list == nullptr) {
      list = static_cast<TGClass_InputMaskList*>(
          registration.MaskLists()->AddClassToCollection(TGClass_InputMaskList::StaticVarnikClass()));
      list->SetDescriptor(ALink);
    }
    for (const std::string& mask : AMasks)
      if (!list->MaskDescriptors()->HasString(mask, true)) list->MaskDescriptors()->AddString(mask);
  }

  void CopyRegistrationItem(const TG_Varnik& ASource, TG_Varnik& ADestination, std::string_view AMask) override {
    const TGClass_InputMaskRegistrationItem* item = AsRegistration(ASource).GetRegistrationItemByDescriptor(AMask);
    if (item == nullptr) return;
    TGClass_InputMaskRegistration& destination = AsRegistration(ADestination);
    TG_Varnik* target = destination.GetRegistrationItemByDescriptor(AMask);
    // An existing item is replaced where it stands.
    if (target == nullptr)
      target = destination.RegistrationItems()->AddClassToCollection(TGClass_InputMaskRegistrationItem::StaticVarnikClass());
    target->AssignClass(item);
  }

  void SaveRegistration(TG_Varnik& ARegistration, std::string_view AFolder) override {
    AsRegistration(ARegistration).SaveInputMaskRegistration(AFolder);
  }

  bool RegisteredMaskType(const TG_Varnik& ARegistration, std::string_view AMask, TVarnikMaskType& AMaskType) override {
    const TGClass_InputMaskRegistrationItem* item = AsRegistration(ARegistration).GetRegistrationItemByDescriptor(AMask);
    if (item == nullptr) return false;
    AMaskType = item->MaskType();
    return true;
  }

  bool RegisteredMaskName(const TG_Varnik& ARegistration, std::string_view AMask,
                          std::string& ADisplayName) override {
    const TGClass_InputMaskRegistrationItem* item = AsRegistration(ARegistration).GetRegistrationItemByDescriptor(AMask);
    if (item == nullptr) return false;
    ADisplayName = item->DisplayNameCLDefault();
    return true;
  }

  void RemoveRegistrationItem(TG_Varnik& ARegistration, std::string_view AMask) override {
    AsRegistration(ARegistration).RemoveRegistrationItemByDescriptor(AMask);
  }

  std::int32_t MaskListCount(const TG_Varnik& ARegistration) override {
    return AsRegistration(ARegistration).MaskLists()->Count();
  }

  std::string MaskListDescriptor(const TG_Varnik& ARegistration, std::int32_t AIndex) override {
    const TGClass_InputMaskList* list = AsRegistration(ARegistration).MaskLists()->ListAt(AIndex);
    return list != nullptr ? list->Descriptor() : std::string();
  }

  void RemoveMaskList(TG_Varnik& ARegistration, std::int32_t AIndex) override {
    TGClass_InputMaskLists* lists = AsRegistration(ARegistration).MaskLists();
    if (const TG_Varnik* list = lists->CollectionItemClass(AIndex)) lists->FreeCollectionItem(list);
  }

  void LoadMask(TG_Varnik& ARegistration, std::string_view AMask) override {
    AsRegistration(ARegistration).LoadVarnikMask(AMask);
  }

  bool LoadedMaskFieldEdit(const TG_Varnik& ARegistration, std::string_view AMask, std::string_view AFieldName,
                           TMaskFieldEdit& AEdit) override {
    const TGClass_Mask* mask = AsRegistration(ARegistration).FindLoadVarnikMask(AMask);
    const TGClass_MaskItem_Edit* edit = mask != nullptr ? mask->FindItem_Edit(AFieldName) : nullptr;
    if (edit == nullptr) return false;
    AEdit.ValidationType = edit->ValidationType();
    if (const TGClass_MaskItem_EditValidDictionary* dictionary = edit->EditValidDictionary())
      AEdit.DictionaryInputType = dictionary->DictionaryInputType();
    return true;
  }

  void BindMaskEdits(TG_Varnik& AMask,
                     const std::function<TGClass_FieldDef*(std::string_view AFieldName)>& AFieldOf) override {
    const TGClass_MaskPages* pages = dynamic_cast<TGClass_Mask&>(AMask).MaskPages();
    for (std::int32_t p = 0; pages != nullptr && p < pages->Count(); ++p) {
      const TGClass_MaskPage* page = pages->Page(p);
      const TGClass_MaskItems* items = page != nullptr ? page->MaskItems() : nullptr;
      for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i) {
        auto* edit = MemberAs<TGClass_MaskItem_Edit>(*items, i);
        if (edit == nullptr) continue;
        // An item whose field is not found keeps the field it was bound to.
        if (TGClass_FieldDef* field = AFieldOf(edit->FieldName())) edit->EditFieldDef = field;
      }
    }
  }
};

class TDataSequenceCatalogue : public IDataSequenceCatalogue {
 public:
  std::unique_ptr<TG_Varnik> Load(std::string_view AObjectTypeDescriptor) override {
    auto holder = TG_Varnik::CreateRoot<TGClass_DataSequenceTypesHolder>();
    holder->LoadByObjecttypeDesc(AObjectTypeDescriptor);
    return holder;
  }

  std::int32_t CountTypes(const TG_Varnik& AHolder) override {
    return dynamic_cast<const TGClass_DataSequenceTypesHolder&>(AHolder).CountTypes();
  }

  std::string UnitSymbol(const TG_Varnik& AHolder, std::string_view ASNDName, std::string_view AUnitSystem) override {
    return dynamic_cast<const TGClass_DataSequenceTypesHolder&>(AHolder).GetUnitSymbol(ASNDName, AUnitSystem);
  }
};

}  // namespace

void RegisterDefinitionsMaskServices() {
  RegisterDefinitionsMaskRegistry(std::make_unique<TDefinitionsMaskRegistry>());
  RegisterDataSequenceCatalogue(std::make_unique<TDataSequenceCatalogue>());
}

}  // namespace varnik
