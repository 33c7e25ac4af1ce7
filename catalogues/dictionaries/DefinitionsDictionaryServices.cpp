// The process-wide dictionary registration lent to the object-type definitions below it
// (model/definitions/DefinitionsDictionaries.h); without a registration it answers neutrally.
#include <memory>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "model/definitions/DefinitionsDictionaries.h"

namespace varnik {
namespace {

constexpr std::int32_t kDatabaseSource = 2;

class TRegistrationDefinitionsDictionaries : public IDefinitionsDictionaries {
 public:
  void DetectDatabaseDictionaries(TStringList& names, TStringList* detected) override {
    if (const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->DetectDictionaries(names, kDatabaseSource, detected);
  }
  void LoadStreamDictionary(std::string_view descriptor) override {
    if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
      registration->LoadStreamDictionary(descriptor);
  }
  bool DefinesMeasuringPoints(std::string_view descriptor) override {
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) return false;
    if (const TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(descriptor))
      return HasMeasuringPoints(*loaded);
    const TGClass_Dictionary* dictionary = nullptr;
    try {
      dictionary = registration->LoadStreamDictionary(descriptor);
    } catch (const std::exception&) {
      return false;  // a dictionary that cannot be loaded is passed over
    }
    if (dictionary == nullptr) return false;
    const bool result = HasMeasuringPoints(*dictionary);
    registration->UnLoadDictionary(descriptor);
    return result;
  }
  bool RegisteredDictionaryName(std::string_view descriptor, std::string& displayName) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    const TGClass_DictionaryRegistrationItem* item =
        registration != nullptr ? registration->GetRegistrationItemByDescriptor(descriptor) : nullptr;
    if (item == nullptr) return false;
    displayName = item->DisplayNameCLDefault();
    return true;
  }
  void AppendRegistrationItemCopies(const TStringList& names, TG_Varnik& items) override {
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    if (registration == nullptr) return;
    for (const std::string& name : names)
      if (const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(name))
        items.AddClassCopyToCollection(item);
  }
  void CopyDictionaries(const TStringList& names, const TG_Varnik& source, TG_Varnik& destination,
                        std::string_view sourceFolder, std::string_view destinationFolder) override {
    const std::string sourcePath = IncludeTrailingPathDelimiter(sourceFolder);
    const std::string destinationPath = IncludeTrailingPathDelimiter(destinationFolder);
    // Stored names become file names: a refused one stops the copy before any file or item changes.
    for (const std::string& name : names)
      CheckPlainFileNamePart(name, sourcePath + name + std::string(kDictionaryFileExtension));
    auto& destinationRegistration = dynamic_cast<TGClass_DictionaryRegistration&>(destination);
    destinationRegistration.CopyDictionariesByList(names, &dynamic_cast<const TGClass_DictionaryRegistration&>(source),
                                                   sourcePath, destinationPath);
    destinationRegistration.SaveDictionaryRegistration(destinationPath);
  }
  TG_Varnik* StreamDictionary(std::string_view descriptor) override {
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    return registration != nullptr ? registration->LoadStreamDictionary(descriptor) : nullptr;
  }
  TG_Varnik* SystemRegistration() override { return SystemDictionaryRegistration(); }
  void RemoveRegistrationItem(TG_Varnik& registration, std::string_view descriptor) override {
    dynamic_cast<TGClass_DictionaryRegistration&>(registration).RemoveRegistrationItemByDescriptor(descriptor);
  }
  void SaveRegistration(TG_Varnik& registration, std::string_view folder) override {
    dynamic_cast<TGClass_DictionaryRegistration&>(registration).SaveDictionaryRegistration(folder);
  }

 private:
  static bool HasMeasuringPoints(const TGClass_Dictionary& dictionary) {
    return dictionary.Codes() != nullptr && dictionary.Codes()->HasSyntaxOptionMeasurementPoint();
  }
};

}  // namespace

void RegisterDefinitionsDictionaryServices() {
  RegisterDefinitionsDictionaries(std::make_unique<TRegistrationDefinitionsDictionaries>());
}

}  // namespace varnik
