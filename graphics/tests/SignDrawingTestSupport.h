// Shared by the sign-drawing tests: a readable form of what a drawing recorded on a device
// (figures with their points, texts with their origin) and of what it added to an export group.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/styles/ExportModel.h"

namespace varnik {

inline std::string FigureKindName(TFigureKind Kind) {
  static const char* const names[] = {"Line", "Rectangle", "Ellipse", "RoundRect", "Arc",
                                      "Pie",  "Chord",     "Polygon", "Polyline"};
  return names[static_cast<std::size_t>(Kind)];
}

// "Polygon 100,200 115,170 85,170".
inline std::string Describe(const TFigure& Figure) {
  std::ostringstream out;
  out << FigureKindName(Figure.Kind);
  for (const TPoint32& p : Figure.Points) out << ' ' << p.x << ',' << p.y;
  return out.str();
}

// The figures and texts of a finished list, in order; texts as "Text x,y".
inline std::vector<std::string> DescribeList(const TDisplayList& List) {
  std::vector<std::string> result;
  for (const TPrimitive& primitive : List.Primitives()) {
    if (const auto* figure = std::get_if<TFigure>(&primitive.Body)) {
      result.push_back(Describe(*figure));
    } else if (const auto* text = std::get_if<TTextDraw>(&primitive.Body)) {
      result.push_back("Text " + std::to_string(text->Origin.x) + ',' + std::to_string(text->Origin.y));
    } else {
      result.push_back("other");
    }
  }
  return result;
}

// The elements of an export group, in order: "hatch", "outline" (with "closed") or "text", then
// the point values.
inline std::vector<std::string> DescribeExport(const TGClass_GrfExpGroup& Group) {
  std::vector<std::string> result;
  const TGClass_GrfExpElements& elements = *Group.Elements();
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(elements.CollectionItemClass(i));
    std::ostringstream out;
    if (const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(element)) {
      out << (outline->Closed ? "outline closed" : "outline");
    } else if (dynamic_cast<const TGClass_GrfExpText*>(element) != nullptr) {
      out << "text";
    } else {
      out << "hatch";
    }
    const TGClass_GrfExpPoints& points = *element->GrfExpBaseInfo()->Points();
    for (std::int32_t k = 0; k < points.ValueCount(); ++k) out << ' ' << points.GetPointValue(k);
    result.push_back(out.str());
  }
  return result;
}

}  // namespace varnik
