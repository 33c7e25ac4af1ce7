// The shape tests' surroundings: a graphic with a test frame as group, the palettes and English
// messages, a page projection a test sets, shapes placed in either, and the export model
// written out as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {

struct TShapeMessagesLoaded {
  TShapeMessagesLoaded() { LoadDataFileMessagesOnce(gstr_english); }
};

class ShapeTestBase : public ::testing::Test, private TElementClassesRegistered, private TShapeMessagesLoaded {
 protected:
  ShapeTestBase() {
    CreatePenStylePalette();
    CreateBrushStylePalette();
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
  }
  ~ShapeTestBase() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // A shape on the graphic's page, outside any group.
  template <class T>
  T* Add() {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    return objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
  }
  // The same at a position and size (left, top, width, height).
  template <class T>
  T* Placed(const TRect32& Position) {
    T* element = Add<T>();
    element->SetElementRectangle(Position);
    return element;
  }
  // A shape inside the frame, whose extent is Group.
  template <class T>
  T* AddInGroup(const TRect32& Group) {
    FFrame->ExtR = Group;
    return FFrame->AddChild<T>();
  }

  // World X = WorldX + (paper - PaperX) * ScaleX (mirrored when not XRight), likewise Y.
  void SetProjection(double ScaleX, double ScaleY, bool XRight = true, bool YDown = true, std::int32_t PaperX = 0,
                     double WorldX = 0) {
    TRecordWriter w;
    w.Object(0, 169, 9).Int32(1, PaperX).Int32(2, 0).Real(3, WorldX).Real(4, 0).Real(5, ScaleX).Real(6, ScaleY);
    w.Byte(7, XRight ? 1 : 0).Byte(8, YDown ? 1 : 0).Byte(9, 1);
    auto projection = CreateRootByClassID(169);
    TVarnikStream in(w.Result());
    projection->LoadVarnikClassFromStream(in);
    FGraphic->GraphicPage()->SetObject(TGClass_GraphicPage::ProjectionParamsIdent, std::move(projection));
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
};

// The export model as text: "outline <type>[ closed]: v0 v1 ...", "hatch: v0 v1 ...", a group as
// "group(<members>)", members separated by "; ".
inline std::string DescribeExport(const TG_Varnik& Parent) {
  const TGClass_GrfExpElements* elements = FindGrfExpElements(&Parent);
  std::string text;
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    const TG_Varnik* item = elements->At(i)->AsVarnik();
    if (!text.empty()) text += "; ";
    if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(item)) {
      text += "group(" + DescribeExport(*group) + ")";
      continue;
    }
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(item);
    if (element == nullptr) continue;
    if (const auto* outLine = dynamic_cast<const TGClass_GrfExpOutLine*>(element)) {
      static const char* const kTypes[] = {"linepoly", "ellipse", "circle", "arc"};
      text += std::string("outline ") + kTypes[outLine->OutLineType() & 3] + (outLine->Closed ? " closed" : "");
    } else {
      text += "hatch";
    }
    text += ":";
    const TGClass_GrfExpPoints* points = element->GrfExpBaseInfo()->Points();
    for (std::int32_t v = 0; v < points->ValueCount(); ++v) text += " " + std::to_string(points->GetPointValue(v));
  }
  return text;
}

}  // namespace varnik
