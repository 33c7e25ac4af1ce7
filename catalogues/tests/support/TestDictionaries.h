// Dictionaries made in a test and handed to the code that looks them up by descriptor.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "core/text/TextCase.h"

namespace varnik {

class TTestDictionaries : public ILoadedDictionaries {
 public:
  TGClass_Dictionary* GetDictionaryByDescriptor(std::string_view Descriptor) const override {
    for (const auto& dictionary : Items)
      if (SameTextAscii(dictionary->Description()->Descriptor(), Descriptor)) return dictionary.get();
    return nullptr;
  }
  // An empty dictionary of the descriptor, default standard 1, with these delimiters.
  TGClass_Dictionary* Add(std::string_view descriptor, std::string_view delimiters) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor(descriptor);
    dictionary->Description()->SetDefaultStandard(1);
    dictionary->Description()->SetDelimiters(delimiters);
    Items.push_back(std::move(dictionary));
    return Items.back().get();
  }
  std::vector<std::unique_ptr<TGClass_Dictionary>> Items;
};

}  // namespace varnik
