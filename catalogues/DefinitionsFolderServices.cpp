// The catalogue files of a definitions folder, read and written by the catalogues' own classes
// for the definitions holder below them.
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "model/definitions/DefinitionsFolderFiles.h"

namespace varnik {
namespace {

// The mask registration loads as a plain class file; an item still held by a placeholder class
// goes the plain-file way of the base.
class TCatalogueFolderFiles final : public IDefinitionsFolderCatalogues {
 public:
  void SaveInputMaskRegistration(TG_Varnik& ARegistration, const std::string& AFolder) override {
    if (auto* registration = dynamic_cast<TGClass_InputMaskRegistration*>(&ARegistration))
      registration->SaveInputMaskRegistration(AFolder);
    else
      IDefinitionsFolderCatalogues::SaveInputMaskRegistration(ARegistration, AFolder);
  }

  void LoadMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder) override {
    auto* description = dynamic_cast<TGClass_MeasurementDescription*>(&ADescription);
    if (description == nullptr) return IDefinitionsFolderCatalogues::LoadMeasurementDescription(ADescription, AFolder);
    description->DESCRIPTION_LoadFromFolder(AFolder, {});
    description->GetDataTypes()->FIXInvalidFieldDefGroup();
  }

  void SaveMeasurementDescription(TG_Varnik& ADescription, const std::string& AFolder) override {
    if (auto* description = dynamic_cast<TGClass_MeasurementDescription*>(&ADescription))
      description->DESCRIPTION_SaveToFolder(AFolder);
    else
      IDefinitionsFolderCatalogues::SaveMeasurementDescription(ADescription, AFolder);
  }

  void LoadDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder) override {
    IDefinitionsFolderCatalogues::LoadDictionaryRegistration(ARegistration, AFolder);
    if (auto* registration = dynamic_cast<TGClass_DictionaryRegistration*>(&ARegistration))
      registration->AddRuntimeDictionaries();
  }

  void SaveDictionaryRegistration(TG_Varnik& ARegistration, const std::string& AFolder) override {
    // The registration's own save keeps its run-time dictionaries out of the file.
    if (auto* registration = dynamic_cast<TGClass_DictionaryRegistration*>(&ARegistration))
      registration->SaveDictionaryRegistration(AFolder);
    else
      IDefinitionsFolderCatalogues::SaveDictionaryRegistration(ARegistration, AFolder);
  }
};

}  // namespace

void RegisterDefinitionsFolderServices() {
  RegisterDefinitionsFolderCatalogues(std::make_unique<TCatalogueFolderFiles>());
}

}  // namespace varnik
