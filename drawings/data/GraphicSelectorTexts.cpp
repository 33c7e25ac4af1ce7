// Selector macros in graphics' texts read the selectors (class 339) and translate their parameter
// through the dictionary registration, asked at each call since the core start makes and frees it.
#include "drawings/data/GraphicSelectorTexts.h"

#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

class TTableSelectorTexts final : public IGraphicSelectorTexts {
 public:
  bool HasParam(const TQVSelectorEntry& ASelector) const override {
    return ASelector.ModelSelector != nullptr && ASelector.ModelSelector->HasParam();
  }
  std::string ParamFrameText(const TQVSelectorEntry& ASelector) const override {
    return ASelector.ModelSelector != nullptr ? ASelector.ModelSelector->GetParamFrameText() : std::string();
  }
  bool HasDictionary(const TQVSelectorEntry& ASelector) const override {
    return ASelector.ModelSelector != nullptr && ASelector.ModelSelector->HasDictionary();
  }
  std::string TranslateContent(std::string_view AContent, std::string_view ADictionary,
                               TWB_WhatText AType) const override {
    return DictionaryCatalogue().TranslateContent(AContent, ADictionary, 0, AType, {to_AppendBlanks}, false, 0);
  }
};

}  // namespace

IGraphicSelectorTexts& TableSelectorTexts() {
  static TTableSelectorTexts answer;
  return answer;
}

void AppendQVSelectors(const TQuickConfigList& AFound, TQVSelectorList& AList) {
  for (const auto& [name, selector] : AFound) AList.push_back({name, selector, selector});
}

}  // namespace varnik
