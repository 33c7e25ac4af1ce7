// The process-wide dictionary registration lent to the object-type definitions below it
// (model/definitions/DefinitionsDictionaries.h); without a registration it answers neutrally.
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/text/StringList.h"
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
