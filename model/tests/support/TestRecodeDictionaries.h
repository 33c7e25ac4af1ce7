// Dictionaries by descriptor with their UseRecode, for tests of recoding: "PLAIN" does not
// recode, "RECODED" does, and recoding writes every code "OLD" as "NEW".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/StringBuild.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

// Dictionaries by descriptor with their UseRecode; every other answer is empty.
class TRecodeDictionary : public IFieldDictionary {
 public:
  TRecodeDictionary(std::string descriptor, bool useRecode)
      : FDescriptor(std::move(descriptor)), FUseRecode(useRecode) {}
  std::string Descriptor() const override { return FDescriptor; }
  bool UseRecode() const override { return FUseRecode; }
  std::int32_t BreakPercent() const override { return 60; }
  bool SearchInputLong(std::string_view, std::string&) const override { return false; }
  bool SearchCodeStringByInputLong(std::string_view, std::string&) const override { return false; }
  std::string TranslateMultiCodeInputContent(std::string_view c) const override { return std::string(c); }
  bool CodeExistsExt(std::string_view, std::string_view) const override { return false; }
  std::string DefaultLong(std::string_view, bool) const override { return {}; }
  const TG_Varnik* SearchCode(std::string_view, bool) const override { return nullptr; }
  const TG_Varnik* SearchCodeByDefaultNormText(std::string_view) const override { return nullptr; }
  std::string CodeText(const TG_Varnik&) const override { return {}; }
  std::string TranslationInputLong(const TG_Varnik&) const override { return {}; }
  void DefaultLongs(std::vector<std::pair<std::string, const TG_Varnik*>>&, std::string_view) const override {}
  std::int32_t SampleTypeNumber(std::string_view, bool&) const override { return -1; }
  bool CodeHasType(std::string_view, std::int32_t) const override { return false; }

 private:
  std::string FDescriptor;
  bool FUseRecode;
};

class TRecodeDictionaries : public TNoDictionaryCatalogue {
 public:
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    for (TRecodeDictionary& dictionary : FDictionaries)
      if (dictionary.Descriptor() == descriptor) return &dictionary;
    return nullptr;
  }
  std::string RecodeCodes(std::string_view content, std::string_view descriptor, bool, std::int32_t) override {
    RecodedDescriptors.emplace_back(descriptor);
    return ReplaceAll(content, "OLD", "NEW");
  }
  std::vector<std::string> RecodedDescriptors;

 private:
  std::vector<TRecodeDictionary> FDictionaries{{"PLAIN", false}, {"RECODED", true}};
};

}  // namespace varnik
