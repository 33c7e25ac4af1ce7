// Selector macros in graphics' texts read the selectors (class 339) and translate their parameter
// through the dictionary registration, asked at each call since the core start makes and frees it.
#include "drawings/data/GraphicSelectorTexts.h"

#include <memory>
#include <string>
#include <string_view>

#include "graphics/document/GraphicSelectorTexts.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

class TTableSelectorTexts final : public IGraphicSelectorTexts {
 public:
  bool HasParam(const TG_Varnik& ASelector) const override {
    const auto* selector = dynamic_cast<const TGClass_Selector*>(&ASelector);
    return selector != nullptr && selector->HasParam();
  }
  std::string ParamFrameText(const TG_Varnik& ASelector) const override {
    const auto* selector = dynamic_cast<const TGClass_Selector*>(&ASelector);
    return selector != nullptr ? selector->GetParamFrameText() : std::string();
  }
  bool HasDictionary(const TG_Varnik& ASelector) const override {
    const auto* selector = dynamic_cast<const TGClass_Selector*>(&ASelector);
    return selector != nullptr && selector->HasDictionary();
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

}  // namespace varnik
