// The editor's operations on many elements at once: keyboard moves, typed coordinates, the
// alignment guides, the layer of the selection, building and dissolving groups and converting an
// object frame. Each change that reaches the document ends in an undo step.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/ShapeLine.h"

namespace varnik {

namespace {

// Carries out edits on the selected or addressed elements of a graphic, on the page coordinates
// held in the elements. Operations that rebuild the element tree move children between the
// top-level collection and a group's own collection, renumber or carry over sort IDs, and free an
// emptied container only afterwards. Coordinate edits first pass the wanted shift through
// CheckByXByY, which can reduce it, and apply what is left. Most changes set IsBadGraph, store an
// undo step and then announce the new selection. The guide methods share PositionAlignEdges, which
// the check fills and the drawing reads.
constexpr std::uint16_t kStyleNotSelectable = TGClass_GraphicBasic::kStyleNotSelectable;

// The nearest group the element lies in, below its graphic; null outside groups.
TGClass_GraphicGroup* EnclosingGroup(const TG_Varnik& AElement) {
  // The walk starts at the parent, so a group passed in yields the group around it, not itself.
  // The graphic is tested first, which ends the search at the nearest graphic even if that one
  // lies in a group of another.
  for (TG_Varnik* parent = AElement.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik) {
    if (dynamic_cast<const IVarnikGraphic*>(parent) != nullptr) return nullptr;
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(parent)) return group;
  }
  return nullptr;
}

std::int32_t Clamp(std::int32_t AValue, std::int32_t ALow, std::int32_t AHigh) {
  // The lower bound wins if the bounds are reversed, where std::clamp would be undefined. With
  // bounds 10 and 100, 120 gives 100 and -5 gives 10.
  return std::max(ALow, std::min(AValue, AHigh));
}

TRect32 Union(const TRect32& A, const TRect32& B) {
  return {std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right), std::max(A.bottom, B.bottom)};
}

// Widens ARect by AWith; an empty (all-zero) rectangle takes AWith.
void Widen(TRect32& ARect, const TRect32& AWith) {
  // Only four zeros count as empty. A rectangle without area somewhere else on the page still
  // takes part in the union, and without this test a fresh rectangle would drag the page origin
  // into every result.
  const bool empty = ARect.left == 0 && ARect.top == 0 && ARect.right == 0 && ARect.bottom == 0;
  ARect = empty ? AWith : Union(ARect, AWith);
}

bool IsGroupType(std::uint16_t AIdent) {
  // Joining accepts object frames as well as plain groups; dissolving a group accepts
  // GLOT_GraphicGroup alone and does not use this test.
  return AIdent == GLOT_GraphicGroup || AIdent == GLOT_SObjectFrame || AIdent == GLOT_MObjectFrame;
}

// A line inside a group stays inside the group's rectangle.
void ClampToGroup(const TGClass_GraphicGroup& AGroup, std::int32_t& X1, std::int32_t& Y1, std::int32_t& X2,
                  std::int32_t& Y2) {
  const TRect32& r = AGroup.ExtR;
  // Each end is limited on its own, so a line reaching over the border can change its slope. In a
  // group from 0 to 100, a line from x -20 to 150 becomes 0 to 100; one lying wholly to the right
  // collapses onto the right edge.
  X1 = Clamp(X1, r.left, r.right);
  X2 = Clamp(X2, r.left, r.right);
  Y1 = Clamp(Y1, r.top, r.bottom);
  Y2 = Clamp(Y2, r.top, r.bottom);
}

// The second corner's change as the typed coordinates mean it: a circle's radius, half the size
// of an ellipse or a symbol, the corner itself otherwise.
struct TSecondCorner {
  // The corner number passed on to CheckByXByY and CornerMove.
  std::uint8_t Corner;
  std::int32_t DX, DY;
};

TSecondCorner SecondCornerChange(std::uint16_t AIdent, std::int32_t DX, std::int32_t DY) {
  if (AIdent == GLOT_DrawCircle) return {2, DX, 0};
  // Integer division rounds toward zero: a change of (10, -7) becomes (5, -3), and a change of 1
  // becomes 0, which leaves the corner where it is.
  if (AIdent == GLOT_DrawEllipse || AIdent == GLOT_DrawSymbol) return {4, DX / 2, DY / 2};
  return {4, DX, DY};
}

// AElement becomes the graphic's one selected element.
void SelectOnly(TGClass_Graphic& AGraphic, TGClass_GraphicElementar& AElement) {
  AGraphic.SetFullSelection(nullptr, AGraphic.UIScreenWorld, false);
  AElement.SetSelectionFlag(true);
  // Set before the notification, so that code reached from it already finds the new element.
  AGraphic.G4_SelectedElement = &AElement;
  AGraphic.G4_SelectionChangedToOne();
}

}  // namespace

// ---- Keyboard moves ----

bool TGClass_Graphic::UI_KeyboardMoveSelectedObjects(std::int32_t X, std::int32_t Y, TRegion& InvRgn) {
  // Two device units expressed in world units, so the step handed to the check follows the current
  // zoom.
  const std::int32_t world2 = RoundHalfEvenInt32(UIScreenWorld.ConToW(2));
  CheckByXByY(0, false, false, world2, X, Y);
  // The check may have cut the move down to nothing. Then no element moves, InvRgn stays as it was
  // and no undo step is stored.
  if (X == 0 && Y == 0) return false;
  TMeasuringContext display;
  IntMoveSelectedObjects(&display, X, Y);
  CalcInvRgn(UIScreenWorld, InvRgn);
  IsBadGraph = true;
  RefreshStatusBarText();
  StoreToBackStream("", kMsgMoveElementsStep);
  return true;
}

// ---- Typed coordinates ----

void TGClass_Graphic::CorrectPosChanging(TG_Varnik* TheObj) {
  TGClass_GraphicElementar* element = AsGraphicElement(TheObj);
  TGClass_GraphicPage* page = GraphicPage();
  // Only the page's New values are corrected here; the element itself does not move. The Obj
  // values are the current position and the New values the wanted one.
  if (element == nullptr || page == nullptr) return;
  TGL_ObjPKoord& p = page->ObjPosPoint;
  if (element->Ident() == GLOT_DrawLine) {
    if (const TGClass_GraphicGroup* group = EnclosingGroup(*element))
      ClampToGroup(*group, p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
    return;
  }
  // The shift is checked, not the coordinate, and the allowed part is added back to the old point.
  // With an old X of 100 and a wanted 130, a check that leaves 20 of the 30 yields 120.
  std::int32_t dx = p.NewPointX1 - p.ObjPointX1, dy = p.NewPointY1 - p.ObjPointY1;
  if (dx != 0 || dy != 0) {
    element->CheckByXByY(0, false, false, 1, dx, dy);
    p.NewPointX1 = p.ObjPointX1 + dx;
    p.NewPointY1 = p.ObjPointY1 + dy;
  }
  dx = p.NewPointX2 - p.ObjPointX2;
  dy = p.NewPointY2 - p.ObjPointY2;
  if (dx == 0 && dy == 0) return;
  const std::uint16_t ident = element->Ident();
  if (ident == GLOT_DrawCircle) {
    // A circle has one measure, so a vertical change is dropped before the check.
    dy = 0;
    element->CheckByXByY(2, false, false, 1, dx, dy);
    p.NewPointX2 = dx;
  } else if (ident == GLOT_DrawEllipse || ident == GLOT_DrawSymbol) {
    dx /= 2;
    dy /= 2;
    element->CheckByXByY(4, false, false, 1, dx, dy);
    p.NewPointX2 = dx;
    p.NewPointY2 = dy;
  } else {
    element->CheckByXByY(4, false, false, 1, dx, dy);
    p.NewPointX2 = p.ObjPointX2 + dx;
    p.NewPointY2 = p.ObjPointY2 + dy;
  }
}

// The target is read from NewPosition's Obj fields, the current position from the page's
// ObjPosPoint, which SetPosPoint refreshes. NewPosition must therefore not be the page's own
// point, or the refresh would overwrite the target and every difference would be zero.
bool TGClass_Graphic::ChangeObjKoord(const TWO_System& World, TG_Varnik* TheObj, const TGL_ObjPKoord& NewPosition,
                                     TRegion& InvRgn) {
  TGClass_GraphicElementar* element = AsGraphicElement(TheObj);
  TGClass_GraphicPage* page = GraphicPage();
  if (element == nullptr || page == nullptr) return false;
  TGClass_GraphicGroup* group = EnclosingGroup(*element);
  if (group != nullptr) group->ResetMoveStatus();
  element->SetPosPoint(1, 0, 0, 0);
  const TGL_ObjPKoord& p = page->ObjPosPoint;
  bool changed = false;
  TMeasuringContext display;
  if (auto* line = dynamic_cast<TGClass_DrawLine*>(element); line != nullptr && element->Ident() == GLOT_DrawLine) {
    // Recorded before the ends change, while ExtR still covers the line's old place.
    Widen(G4_UpdRectOld, line->ExtR);
    std::int32_t x1 = NewPosition.ObjPointX1, y1 = NewPosition.ObjPointY1, x2 = NewPosition.ObjPointX2,
                 y2 = NewPosition.ObjPointY2;
    if (group != nullptr) ClampToGroup(*group, x1, y1, x2, y2);
    line->SetXPos(x1);
    line->SetYPos(y1);
    // Widths are signed and keep the line's direction: from (50, 10) to (20, 40) they are -30 and
    // 30.
    line->SetXWide(x2 - x1);
    line->SetYWide(y2 - y1);
    line->RotateWell();
    line->CalcDraw(&display);
    changed = true;
  } else {
    std::int32_t dx = NewPosition.ObjPointX1 - p.ObjPointX1, dy = NewPosition.ObjPointY1 - p.ObjPointY1;
    if (dx != 0 || dy != 0) {
      element->CheckByXByY(0, false, false, 1, dx, dy);
      // Tested again because the check can reduce the shift to zero, which must not count as a
      // change.
      if (dx != 0 || dy != 0) {
        element->MoveBy(dx, dy);
        changed = true;
      }
    }
    // The first move changed the page's point: the second corner compares with the new one.
    element->SetPosPoint(1, 0, 0, 0);
    // If the first move shifted the element by 10 and its second point from 200 to 210, a typed
    // 210 now means no resizing. Compared with the old 200 it would stretch the element by another
    // 10.
    const TSecondCorner second =
        SecondCornerChange(element->Ident(), NewPosition.ObjPointX2 - p.ObjPointX2, NewPosition.ObjPointY2 - p.ObjPointY2);
    dx = second.DX;
    dy = second.DY;
    if (dx != 0 || dy != 0) {
      element->CheckByXByY(second.Corner, false, false, 1, dx, dy);
      if (dx != 0 || dy != 0) {
        element->CornerMove(&display, second.Corner, false, dx, dy, 1);
        changed = true;
      }
    }
  }
  if (changed) {
    if (group != nullptr) group->ResetMoveStatus();
    CalcInvRgn(World, InvRgn);
    IsBadGraph = true;
    G4_OneObjectKoordMessage();
  }
  return changed;
}

// ---- Alignment guides ----

bool TGClass_Graphic::UI_CheckShowPositionAligns() {
  if (!GraphicEditOptions().ShowPositionAligns) return false;
  PositionAlignEdges = {};
  TRect32 reference{};
  const TGClass_GraphicElementar* single = AsGraphicElement(G4_SelectedElement);
  // Several selected elements are compared by their common rectangle, a single one by its own.
  // With no selection there is nothing to align.
  if (G4_CountSelected >= 2 && FMultiSelected) {
    if (!FMultiSelected->GetExtRSumme(reference)) return false;
  } else if (single != nullptr) {
    reference = single->ExtR;
  } else {
    return false;
  }
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return false;
  TGL_PositionAlignEdges& a = PositionAlignEdges;
  objects->ForEachElementAtEveryDepth([&](TG_Varnik& AElement) {
    const TGClass_GraphicElementar* element = AsGraphicElement(&AElement);
    // Selected elements would match their own edges, so they are left out.
    if (element == nullptr || element->IsSelected()) return;
    const TRect32& r = element->ExtR;
    // Edges match only when exactly equal and of the same side: with a reference left of 100, an
    // element at 101 gives no guide, nor does one whose right edge is 100. The first match is
    // enough, since further ones would give the same line.
    if (!a.EdgeLeft && r.left == reference.left) a.EdgeLeft = true, a.Edges.left = r.left;
    if (!a.EdgeTop && r.top == reference.top) a.EdgeTop = true, a.Edges.top = r.top;
    if (!a.EdgeRight && r.right == reference.right) a.EdgeRight = true, a.Edges.right = r.right;
    if (!a.EdgeBottom && r.bottom == reference.bottom) a.EdgeBottom = true, a.Edges.bottom = r.bottom;
  });
  return UI_HasDrawPositionAligns();
}

bool TGClass_Graphic::UI_HasDrawPositionAligns() const {
  const TGL_PositionAlignEdges& a = PositionAlignEdges;
  return a.EdgeLeft || a.EdgeTop || a.EdgeRight || a.EdgeBottom;
}

void TGClass_Graphic::UI_DrawPositionAligns() {
  if (UIScreenDC == nullptr) return;
  TDeviceContext& dc = *UIScreenDC;
  // With this mix mode a second drawing of the same line restores the pixels beneath it. Drawing
  // and removing must therefore alternate, with the same edges and the same world transform.
  TSelection<TRop2, &TDeviceContext::SetROP2> mix(dc, R2_NOTXORPEN);
  TPenSelection pen(dc, CreatePen({PS_SOLID, 1, GraphicEditOptions().PositionAlignColor, {}}));
  const TWO_System& w = UIScreenWorld;
  const auto vertical = [&](std::int32_t X) {
    dc.MoveTo(w.ConWX(X), w.ConWY(0));
    dc.LineTo(w.ConWX(X), w.ConWY(GetPageSizeY()));
  };
  const auto horizontal = [&](std::int32_t Y) {
    dc.MoveTo(w.ConWX(0), w.ConWY(Y));
    dc.LineTo(w.ConWX(GetPageSizeX()), w.ConWY(Y));
  };
  const TGL_PositionAlignEdges& a = PositionAlignEdges;
  if (a.EdgeLeft) vertical(a.Edges.left);
  if (a.EdgeTop) horizontal(a.Edges.top);
  if (a.EdgeRight) vertical(a.Edges.right);
  if (a.EdgeBottom) horizontal(a.Edges.bottom);
}

void TGClass_Graphic::UI_UnDrawPositionAligns() {
  if (!UI_HasDrawPositionAligns()) return;
  // The second drawing erases the guides and needs the edges of the first, so they are cleared
  // only afterwards.
  UI_DrawPositionAligns();
  PositionAlignEdges = {};
}

// ---- Layer of the selection ----

void TGClass_Graphic::SetNewLayerForSelectedObjects() {
  const TGClass_GraphicLayers* layers = GraphicLayers();
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (layers == nullptr || objects == nullptr) return;
  const auto layer = static_cast<std::uint8_t>(layers->SelectedLayer);
  const bool allEnabled = LAYER_AllEnabled();
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
    if (element == nullptr) continue;
    element->ChangeLayer(layer, true);
    // Unless all layers are enabled, every top-level element loses its selection flag here,
    // including those that were not selected.
    if (!allEnabled) element->SetSelectionFlag(false);
  }
  IsBadGraph = true;
  StoreToBackStream("", kMsgMoveToLayerStep);
  G4_SelectionChangedSelectUnknown();
}

// ---- Groups ----

bool TGClass_Graphic::CanCreateGroup() const {
  std::int32_t count = 0;
  // The count is an output the call requires; only the yes or no is used.
  return CanEdit() && G4_CountSelected > 1 && FMultiSelected && FMultiSelected->CanCreateGroup(count);
}

bool TGClass_Graphic::CanDestroyGroup() const {
  if (!CanEdit()) return false;
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    const TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
    // One selected plain group is enough, and it must lie at the top level, the same test
    // DestroyGroup gathers by.
    if (element != nullptr && element->Ident() == GLOT_GraphicGroup && element->IsSelected()) return true;
  }
  return false;
}

bool TGClass_Graphic::CanJoinGroups() const {
  std::int32_t count = 0;
  return CanEdit() && G4_CountSelected > 1 && FMultiSelected && FMultiSelected->CanJoinGroups(count);
}

void TGClass_Graphic::CreateGroup(TRect32& AInvRect) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr || !FMultiSelected || FMultiSelected->SelectedObjects.empty()) return;
  // AInvRect serves twice: as the area the caller gets back and as the new group's position.
  FMultiSelected->GetExtRSumme(AInvRect);
  // A copy, so that changes to the selection during the regrouping cannot disturb the membership
  // test.
  const std::vector<TG_Varnik*> members(FMultiSelected->SelectedObjects.begin(),
                                        FMultiSelected->SelectedObjects.end());
  auto* group = dynamic_cast<TGClass_GraphicGroup*>(objects->AddClassToCollection(kGraphicGroupClassID));
  if (group == nullptr) return;
  group->SetElementPosition(AInvRect);
  group->SetLayer(ActLayer());
  TGClass_GraphicObjects* children = group->GroupObjects();
  // Top-level order, not selection order: the group keeps the drawing order of its children.
  for (std::int32_t i = 0; i < objects->Count();) {
    TG_Varnik* item = objects->ElementAt(i);
    // The new group already lies in the same collection and must not be moved into itself.
    if (item == nullptr || item == group || std::find(members.begin(), members.end(), item) == members.end()) {
      ++i;
      continue;
    }
    // The index stays put after a move, because the next item slides into the vacated place. From
    // A, B, C with C and A selected, A goes at index 0, B is passed over, then C goes, giving A,
    // C.
    children->MoveCollectionItemFrom(objects, i);
    if (TGClass_GraphicElementar* element = AsGraphicElement(item)) {
      element->SetSelectionFlag(false);
      // Keeps the child from being selected by itself while it is grouped; DestroyGroup takes the
      // style off again.
      element->AddStyle(kStyleNotSelectable);
    }
  }
  children->SetSortIDsByOrder();
  objects->SetSortIDsByOrder();
  group->SetExtention();
  group->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream("", kMsgGroupElementsStep);
  SelectOnly(*this, *group);
}

void TGClass_Graphic::DestroyGroup(TRect32& AInvRect) {
  AInvRect = {};
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  // Gathered before anything moves, since releasing children and freeing groups shifts the
  // indices. It also limits the work to one level: an inner group released and selected below is
  // not dissolved in the same run.
  std::vector<TGClass_GraphicGroup*> groups;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    auto* group = dynamic_cast<TGClass_GraphicGroup*>(objects->ElementAt(i));
    if (group != nullptr && group->Ident() == GLOT_GraphicGroup && group->IsSelected()) groups.push_back(group);
  }
  for (TGClass_GraphicGroup* group : groups) {
    Widen(AInvRect, group->ExtR);
    TGClass_GraphicObjects* children = group->GroupObjects();
    while (children != nullptr && children->Count() > 0) {
      TG_Varnik* item = children->ElementAt(0);
      // Taking index 0 until none is left releases the children in their drawing order.
      objects->MoveCollectionItemFrom(children, 0);
      if (TGClass_GraphicElementar* element = AsGraphicElement(item)) {
        element->RemoveStyle(kStyleNotSelectable);
        element->SetSelectionFlag(true);
      }
    }
    // Freed only once it is empty, so the released children do not go with it.
    objects->FreeI(group);
  }
  objects->SetSortIDsByOrder();
  IsBadGraph = true;
  StoreToBackStream("", kMsgUngroupStep);
  G4_SelectionChangedSelectUnknown();
}

void TGClass_Graphic::JoinGroups(TRect32& AInvRect) {
  AInvRect = {};
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  // A selected object frame is preferred as the target, so joining it with plain groups leaves a
  // frame. Only without one does the leftmost plain group take the others in.
  TG_Varnik* found = objects->ELEMENTS_FindMostLeft({GLOT_SObjectFrame, GLOT_MObjectFrame}, true);
  if (found == nullptr) found = objects->ELEMENTS_FindMostLeft({GLOT_GraphicGroup}, true);
  auto* target = dynamic_cast<TGClass_GraphicGroup*>(found);
  if (target == nullptr) return;
  Widen(AInvRect, target->ExtR);
  std::vector<TGClass_GraphicGroup*> sources;
  TRect32 joined = target->ExtR;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    auto* group = dynamic_cast<TGClass_GraphicGroup*>(objects->ElementAt(i));
    if (group == nullptr || !IsGroupType(group->Ident()) || !group->IsSelected()) continue;
    // A target of (0, 0, 50, 50) and a source of (80, 20, 120, 60) join to (0, 0, 120, 60).
    joined = Union(joined, group->ExtR);
    if (group != target) sources.push_back(group);
  }
  // The target gets its full size before the children arrive and are set up in it.
  target->SetElementPosition(joined);
  Widen(AInvRect, joined);
  TGClass_GraphicObjects* targetChildren = target->GroupObjects();
  for (TGClass_GraphicGroup* source : sources) {
    Widen(AInvRect, source->ExtR);
    TGClass_GraphicObjects* children = source->GroupObjects();
    while (children != nullptr && children->Count() > 0) {
      TG_Varnik* item = children->ElementAt(0);
      targetChildren->MoveCollectionItemFrom(children, 0);
      if (TGClass_GraphicElementar* element = AsGraphicElement(item)) target->SetUpNewElementar(element);
    }
    objects->FreeI(source);
  }
  TMeasuringContext display;
  target->CalcDraw(&display);
  targetChildren->SetSortIDsByOrder();
  objects->SetSortIDsByOrder();
  IsBadGraph = true;
  StoreToBackStream("", kMsgMergeGroupsStep);
  SelectOnly(*this, *target);
}

void TGClass_Graphic::ChangeFrame(TG_Varnik* SourceFrame, TRect32& AInvRect) {
  AInvRect = {};
  TGClass_GraphicObjects* objects = GraphicObjects();
  auto* source = dynamic_cast<TGClass_GraphicGroup*>(SourceFrame);
  if (objects == nullptr || source == nullptr) return;
  std::uint16_t newClassID = 0, newIdent = 0;
  if (source->Ident() == GLOT_MObjectFrame) {
    newClassID = kSObjectFrameClassID;
    newIdent = GLOT_SObjectFrame;
  } else if (source->Ident() == GLOT_SObjectFrame) {
    newClassID = kMObjectFrameClassID;
    newIdent = GLOT_MObjectFrame;
  } else {
    return;
  }
  // Looked up before anything is added: a frame that is not in the top-level collection is refused
  // with the document unchanged.
  const std::int32_t sourceIndex = objects->IndexOf(source);
  if (sourceIndex < 0) return;
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(objects->AddClassToCollection(newClassID));
  if (frame == nullptr) return;
  // Frames lie above the drawing branch: made by class ID, they are the frames the registry holds.
  if (TGClass_GraphicBasic* basic = frame->GetBasic(); basic != nullptr && source->GetBasic() != nullptr) {
    basic->AssignClass(source->GetBasic());
    // Must follow the assignment, which could otherwise bring the source's type along and undo the
    // conversion.
    basic->SetIdent(newIdent);
  }
  TGClass_GraphicObjects* children = frame->GroupObjects();
  TGClass_GraphicObjects* sourceChildren = source->GroupObjects();
  while (children != nullptr && sourceChildren != nullptr && sourceChildren->Count() > 0)
    children->MoveCollectionItemFrom(sourceChildren, 0);
  TG_Varnik* queries = frame->GetDATA_FrameQueries();
  const TG_Varnik* sourceQueries = source->GetDATA_FrameQueries();
  if (queries != nullptr && sourceQueries != nullptr) queries->AssignClass(sourceQueries);
  frame->SortID = source->SortID;
  // The new frame takes the source's place, so the drawing order holds. With the source at 2 and
  // the new frame at 5, the frame moves to 2 and the freeing below closes the gap.
  objects->MoveItem(objects->IndexOf(frame), sourceIndex);
  // Read while the source still exists; the next line frees it.
  AInvRect = source->ExtR;
  objects->FreeI(source);
  frame->DATA_Refresh();
  frame->SetExtention();
  frame->CalcWorldCoord();
  IsBadGraph = true;
  StoreToBackStream("", kMsgConvertObjectFrameStep);
  SelectOnly(*this, *frame);
}

}  // namespace varnik
