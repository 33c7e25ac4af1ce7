// What an export group of a drawn page holds, for the column tests: texts with their anchor,
// outlines with their points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/styles/ExportModel.h"

namespace varnik {

// What the export model of one page holds: texts with their anchor, outlines with their points.
struct TExported {
  struct TText {
    std::string Text;
    std::int32_t X = 0, Y = 0;
  };
  struct TLine {
    std::vector<std::int32_t> Points;
  };
  std::vector<TText> Texts;
  std::vector<TLine> Lines;
  // The texts and lines of a named sub-group; the group's own members when Name is empty.
  static TExported Of(const TGClass_GrfExpGroup& AGroup) {
    TExported result;
    const TGClass_GrfExpElements* elements = AGroup.Elements();
    for (std::int32_t i = 0; i < elements->Count(); ++i) {
      const TG_Varnik* item = elements->CollectionItemClass(i);
      const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(item);
      if (element == nullptr) continue;
      const TGClass_GrfExpPoints* points = element->GrfExpBaseInfo()->Points();
      std::vector<std::int32_t> values;
      for (std::int32_t k = 0; k < points->ValueCount(); ++k) values.push_back(points->GetPointValue(k));
      if (const auto* text = dynamic_cast<const TGClass_GrfExpText*>(item))
        result.Texts.push_back({text->Text(), values.size() > 0 ? values[0] : 0, values.size() > 1 ? values[1] : 0});
      else if (dynamic_cast<const TGClass_GrfExpOutLine*>(item) != nullptr)
        result.Lines.push_back({values});
    }
    return result;
  }
  const TText* Find(std::string_view AText) const {
    for (const TText& text : Texts)
      if (text.Text == AText) return &text;
    return nullptr;
  }
  bool HasLine(const std::vector<std::int32_t>& APoints) const {
    for (const TLine& line : Lines)
      if (line.Points == APoints) return true;
    return false;
  }
};

}  // namespace varnik
