// A data-sequence column in a test frame on an A4 page: the frame's scale parameters at their
// defaults, object graphics and flexible pages of its own, the objects a caller gives.
#pragma once

#include <memory>
#include <vector>

#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {

template <class TFrame = TTestElementFrame>
class TDataSequenceInFrame {
 public:
  static constexpr std::int32_t kA4Width = 2100, kA4Height = 2970;

  explicit TDataSequenceInFrame(std::vector<TG_Varnik*> AObjects) {
    Graphic->SetNewPage(kA4Width, kA4Height);
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrame>(objects));
    Frame->ScaleParams.emplace();
    Frame->SetElementPosition(0, 0, kA4Width, kA4Height);
    Frame->ObjectGraphics = ObjectGraphics.get();
    Frame->FlexPages = &Pages;
    Frame->Objects = std::move(AObjects);
    Column = Frame->template AddChild<TGClass_DrawDataSequence>();
  }
  TDataSequenceInFrame(const TDataSequenceInFrame&) = delete;
  TDataSequenceInFrame& operator=(const TDataSequenceInFrame&) = delete;

  std::unique_ptr<TGClass_VarnikObjectGraphics> ObjectGraphics = TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages Pages;
  TFrame* Frame = nullptr;
  TGClass_DrawDataSequence* Column = nullptr;
};

}  // namespace varnik
