// The graphic's side of the section tool: handing a click to the log columns, highlighting the
// picked layers and turning them into a filled area.
#include <algorithm>

#include "core/util/MessageIds.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/SectionTool.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

void TGClass_Graphic::ResetSectionTool() { SectionTool->Reset(); }

bool TGClass_Graphic::GetSectionToolStarted() const { return SectionTool->ToolStarted; }

void TGClass_Graphic::SetSectionToolStarted(bool Value) { SectionTool->ToolStarted = Value; }

// The click goes to the direct children of each top-level group. A column that returns true ends
// the search in its own group only, because the break leaves just the inner loop; later groups are
// still asked. The update rectangle is emptied first, even when the graphic has no objects.
void TGClass_Graphic::FindSectionToolLayer(const TPoint32& WorldMousePos, bool ShiftPress) {
  G4_UpdRectNew = {};
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TG_Varnik* group = objects->ElementAt(i);
    const TGClass_GraphicObjects* children = group != nullptr ? GroupObjectsOf(*group) : nullptr;
    if (children == nullptr) continue;
    for (std::int32_t j = 0; j < children->Count(); ++j) {
      TG_Varnik* child = children->ElementAt(j);
      if (child == nullptr || ElementIdent(*child) != GLOT_DrawLog) continue;
      TGClass_GraphicElementar* column = AsGraphicElement(child);
      if (column != nullptr && column->FindSectionToolLayer(*SectionTool, GraphicPage(), WorldMousePos, ShiftPress))
        break;
    }
  }
}

void TGClass_Graphic::ShowSelectedSectionToolLayers(TDeviceContext& DC, const TWO_System& World) {
  if (SectionTool->Count() == 0) return;
  const TGraphicEditOptions& options = GraphicEditOptions();
  // R2_NOTXORPEN is its own inverse: drawing the same handles a second time at the same place
  // restores the pixels beneath. A second call with unchanged layers and world therefore removes
  // the marks, so calls have to be paired.
  const TSelection<TRop2, &TDeviceContext::SetROP2> mix(DC, R2_NOTXORPEN);
  const TBrushSelection brush(DC, CreateBrush({BS_SOLID, options.SectionToolColor, 0, {}}));
  const TPenSelection pen(DC, CreatePen({PS_SOLID, 0, options.SectionToolColor, {}}));
  const TSelectionRectangleCorners corners{src_TopLeft, src_TopRight, src_BottomLeft, src_BottomRight};
  for (std::int32_t i = 0; i < SectionTool->Count(); ++i)
    World.DrawSelectionPoints(DC, SectionTool->Item(i).RightInfo.RightRect, options.HandleSize, corners);
}

TG_Varnik* TGClass_Graphic::UI_AddSectionToolPoly(const TGClass_SignOutLine& ASignOutLine) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  // An area needs at least two picked layers. All conditions are tested before InsertItem, so a
  // refused call leaves no empty polyline among the graphic's objects.
  if (SectionTool->Count() < 2 || objects == nullptr || GraphicPage() == nullptr) return nullptr;
  auto* poly = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPolyLine>(objects));
  poly->SetLayer(static_cast<std::uint8_t>(LAYER_Active()));
  poly->AddStyle(0x20);
  // The points and the sign outline are filled in before SetExtention and CalcDraw, so that both
  // work on the complete element.
  SectionTool->FillPolyPoints(*GraphicPage(), *poly->PolyPoints());
  if (TGClass_SignOutLine* own = poly->GetSignOutLine()) own->AssignClass(&ASignOutLine);
  poly->SetExtention();
  poly->CalcDraw(UIScreenDC);
  IsBadGraph = true;
  SetSelectionToThis(poly);
  // The back step is stored last, when the new element is already computed and selected.
  StoreToBackStream(poly->GetObjName() + " ", kMsgDrawStep);
  return poly;
}

}  // namespace varnik
