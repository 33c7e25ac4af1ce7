// Mouse editing of a graphic: the button and move entry points of a view, their ghosts in the
// view's context and the notifications to its message target. Only a desktop view calls them;
// every change they make ends in an undo step.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/model/ClassIds.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

// Notification codes and their parameters as the view reads them.
constexpr std::int32_t kNotifyInserted = 2, kNotifyPanels = 3, kNotifyPenSelection = 16, kNotifyDblClick = 25,
                       kNotifyChanged = 26, kNotifyPortalLink = 30;
constexpr std::int32_t kPanelsOneElement = 1, kPanelsCursor = 2, kPanelsSeveral = 3;
// Added on each side of the changed rectangles in CalcInvRgn, in device units.
constexpr std::int32_t kInvalidateMargin = 4;
// Tested before a node is added in G4_AddPolyPoint and before one is inserted in G4_EditPolyNode.
constexpr std::int32_t kMaxPolyPoints = 8192;
constexpr std::uint16_t kStyleMovesVertically = 4, kStyleScalesHorizontally = 8, kStyleScalesVertically = 0x10;

// Must agree with the table in InsertRuleOf: a tool listed here without a row there is taken as an
// insert tool, but G4_InsertByTool then returns without creating anything.
const TGL_OTypes& InsertTools() {
  static const TGL_OTypes tools{GLOT_DrawLog,         GLOT_DrawWell,         GLOT_DrawDepthScale, GLOT_DrawGWater,
                                GLOT_DrawSamples,     GLOT_DrawVarText,      GLOT_DrawRectangle,  GLOT_DrawEllipse,
                                GLOT_DrawCircle,      GLOT_DrawText,         GLOT_DrawLine,       GLOT_DrawPolyLine,
                                GLOT_DrawPicture,     GLOT_SObjectFrame,     GLOT_DrawDataSequence, GLOT_DrawSymbol,
                                GLOT_DrawSymbolLog,   GLOT_DrawVarPicture,   GLOT_DrawGDChart,    GLOT_DrawReport,
                                GLOT_MObjectFrame,    GLOT_DrawGraphicLegend};
  return tools;
}

bool IsInsertTool(TGL_OType Tool) { return InsertTools().Contains(Tool); }
bool IsSelectionTool(TGL_OType Tool) { return Tool == GLOT_Null || Tool == GLOT_PenTool; }
// These frames go into the graphic's own collection even when a group is selected.
bool IsTopLevelType(TGL_OType Tool) { return Tool == GLOT_SObjectFrame || Tool == GLOT_MObjectFrame; }

// One row of the tool table: -1 leaves an item as the element made it; a fixed YPos is 0.
struct TInsertRule {
  TGL_OType Tool;
  std::uint16_t ClassID;
  // Without a single selected group the click inserts nothing.
  bool NeedsGroup;
  std::int32_t XWide, MinXWide, MinYWide;
  // The element takes the height of its group frame and sits at YPos 0, wherever in the group the
  // click was.
  bool GroupHeight;
  // Style bits removed from the new element; 0 removes none.
  std::uint16_t ClearedStyle;
  // Becomes G4_ActCorner for the drag that follows the click. It also decides in G4_ReleaseInsert
  // whether a click without movement is discarded (4) or kept (0).
  std::uint8_t Corner;
};

// 4 and 0x10 give 0x14. Elements whose rule clears it can be neither moved nor scaled vertically,
// which keeps them at the full height of their group; the depth scale adds 8 for 0x1C and also
// loses horizontal scaling.
constexpr std::uint16_t kColumnStyle = kStyleMovesVertically | kStyleScalesVertically;

// Gives null for a tool without a row. As an example, the depth scale needs a group, starts 100
// wide with minimums of 50 by 200, takes the group's height and is only moved by the first drag.
const TInsertRule* InsertRuleOf(TGL_OType Tool) {
  static const TInsertRule rules[] = {
      {GLOT_DrawLog, kDrawLogClassID, true, -1, 400, 200, false, 0, 4},
      {GLOT_DrawWell, kDrawWellClassID, true, -1, 400, 200, false, 0, 4},
      {GLOT_DrawDepthScale, kDrawDepthScaleClassID, true, 100, 50, 200, true,
       kColumnStyle | kStyleScalesHorizontally, 0},
      {GLOT_DrawGWater, kDrawGWaterClassID, true, 100, 50, 200, true, kColumnStyle, 0},
      {GLOT_DrawSamples, kDrawSamplesClassID, true, -1, 100, 200, false, 0, 4},
      {GLOT_DrawVarText, kDrawVarTextClassID, true, -1, -1, -1, false, 0, 4},
      {GLOT_DrawRectangle, kDrawRectangleClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawEllipse, kDrawEllipseClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawCircle, kDrawCircleClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawText, kDrawTextClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawLine, kDrawLineClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawPolyLine, kDrawPolyLineClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawPicture, kDrawPictureClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_SObjectFrame, kSObjectFrameClassID, false, -1, 500, 200, false, 0, 4},
      {GLOT_DrawDataSequence, kDrawDataSequenceClassID, true, -1, 50, 200, false, 0, 4},
      {GLOT_DrawSymbol, kDrawSymbolClassID, false, -1, -1, -1, false, 0, 4},
      {GLOT_DrawSymbolLog, kDrawSymbolLogClassID, true, 30, 20, 100, true, kColumnStyle, 0},
      {GLOT_DrawVarPicture, kDrawVarPictureClassID, true, -1, -1, -1, false, 0, 4},
      {GLOT_DrawGDChart, kDrawGDChartClassID, true, -1, -1, -1, false, 0, 4},
      {GLOT_DrawReport, kDrawReportClassID, true, -1, 30, 10, false, 0, 4},
      {GLOT_MObjectFrame, kMObjectFrameClassID, false, -1, 500, 200, false, 0, 4},
      {GLOT_DrawGraphicLegend, kDrawGraphicLegendClassID, true, -1, -1, -1, false, 0, 4},
  };
  for (const TInsertRule& rule : rules)
    if (rule.Tool == Tool) return &rule;
  return nullptr;
}

std::int32_t Round(double Value) { return RoundHalfEvenInt32(Value); }

// Mouse positions arrive in device units, while element extents and drag origins are in world
// units, so a position is converted before it is compared with them.
TPoint32 ToWorld(const TWO_System& World, const TPoint32& P) { return {Round(World.ConXW(P.x)), Round(World.ConYW(P.y))}; }

// All four edges count as inside. The rectangle must be normalized: with left greater than right
// no point is inside.
bool Inside(const TRect32& R, const TPoint32& P) {
  return P.x >= R.left && P.x <= R.right && P.y >= R.top && P.y <= R.bottom;
}

// Accepts null and other element types and gives null for them, so callers need a single test
// before using a polyline.
TGClass_DrawPolyLine* AsPolyLine(TG_Varnik* AElement) {
  return AElement != nullptr && ElementIdent(*AElement) == GLOT_DrawPolyLine
             ? dynamic_cast<TGClass_DrawPolyLine*>(AElement)
             : nullptr;
}

// The dotted black pen in NOT-XOR of the ghosts, hollow, for a scope.
class TGhostPen {
 public:
  // A black pen in this mix inverts the pixels it touches, so drawing the same ghost a second time
  // restores the picture. That holds only if both passes use identical coordinates.
  explicit TGhostPen(TDeviceContext& DC)
      : FMix(DC, R2_NOTXORPEN), FPen(DC, CreatePen({PS_DOT, 1, 0x000000, {}})), FBrush(DC, StockBrush(NULL_BRUSH)) {}

 private:
  TSelection<TRop2, &TDeviceContext::SetROP2> FMix;
  TPenSelection FPen;
  TBrushSelection FBrush;
};

}  // namespace

// ---- Document operations the editor builds on ----

void TGClass_Graphic::CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2,
                                  std::int32_t& ByX, std::int32_t& ByY) {
  // ByX and ByY pass by reference through the selected elements one after another, so each element
  // works on the offset its predecessors left. With nothing selected the offset stays as it was.
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  objects->ForEachElementAtEveryDepth([&](TG_Varnik& AElement) {
    TGClass_GraphicElementar* element = AsGraphicElement(&AElement);
    if (element != nullptr && element->IsSelected())
      element->CheckByXByY(ActCorner, DrawNewPoly, ShiftPressed, World2, ByX, ByY);
  });
}

// Moves selected top-level elements and, in unselected groups, the selected children. The children
// of a selected group are not visited, so a child selected along with its group is not moved a
// second time here. IC may be null; the elements then move without being recalculated.
void TGClass_Graphic::IntMoveSelectedObjects(TDeviceContext* IC, std::int32_t ByX, std::int32_t ByY) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  const auto move = [&](TGClass_GraphicElementar& AElement) {
    AElement.MoveBy(ByX, ByY);
    if (IC != nullptr) AElement.CalcDraw(IC);
  };
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
    if (element == nullptr) continue;
    // Cleared before and after the move, so that the move status of one drag does not carry over
    // into the next.
    element->ResetMoveStatus();
    if (element->IsSelected()) {
      move(*element);
    } else if (const TGClass_GraphicObjects* children = GroupObjectsOf(*element)) {
      for (std::int32_t j = 0; j < children->Count(); ++j) {
        TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(j));
        if (child != nullptr && child->IsSelected()) move(*child);
      }
    }
    element->ResetMoveStatus();
  }
}

// Replaces InvRgn with the area before and after a change. It reads G4_UpdRectOld and
// G4_UpdRectNew as they stand, so it belongs after the change and after PrepareMouseWorldParams,
// which empties both.
void TGClass_Graphic::CalcInvRgn(const TWO_System& ScreenWorld, TRegion& InvRgn) const {
  const auto widened = [&ScreenWorld](const TRect32& R) {
    TRect32 d = ScreenWorld.ConWRect(R);
    // World and device axes can run in opposite directions, so the converted rectangle is put in
    // order before it is widened.
    d = {std::min(d.left, d.right), std::min(d.top, d.bottom), std::max(d.left, d.right),
         std::max(d.top, d.bottom)};
    // The right and bottom edges of a region are exclusive, hence the extra 1. A device rectangle
    // from 100 to 200 becomes 96 to 205 and covers the pixels 96 to 204.
    return TRegion::FromRect({d.left - kInvalidateMargin, d.top - kInvalidateMargin, d.right + kInvalidateMargin + 1,
                              d.bottom + kInvalidateMargin + 1});
  };
  InvRgn = TRegion::Combine(widened(G4_UpdRectOld), widened(G4_UpdRectNew), TRegionCombine::Or);
}

void TGClass_Graphic::PrepareMouseWorldParams(const TWO_System& World, const TPoint32& MousePos, std::int32_t& World2,
                                              std::int32_t& HitSize, TPoint32& WorldPos) {
  // Both rectangles start empty for each press and release, so the invalid region covers only what
  // the current operation changes.
  G4_UpdRectOld = {};
  G4_UpdRectNew = {};
  World2 = Round(World.ConToW(2));
  // At least 3 world units, so that handles can still be hit at a large zoom: a handle size that
  // converts to 1 gives 3.
  HitSize = std::max(Round(World.ConToW(GraphicEditOptions().HandleSize)), 3);
  WorldPos = ToWorld(World, MousePos);
}

// ---- Notifications and helpers ----

namespace {

// A graphic without a message target drops its notifications, so callers need not test for one.
void Post(IGraphicMessageTarget* Target, std::int32_t Code, std::int32_t Param) {
  if (Target != nullptr) Target->PostGraphicMessage(Code, Param);
}

}  // namespace

// Replaces SnapPos with the nearest snap point any element offers, or leaves it unchanged when
// none offers one. NotThisElement keeps a dragged element from snapping to itself.
void TGClass_Graphic::G4_FindASnap(const TG_Varnik* NotThisElement, TPoint32& SnapPos) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  TGClass_GraphicPage* page = GraphicPage();
  if (objects == nullptr) return;
  bool found = false;
  TPoint32 best{};
  double bestDistance = std::numeric_limits<double>::infinity();
  const auto ask = [&](TG_Varnik* AElement) {
    TGClass_GraphicElementar* element = AsGraphicElement(AElement);
    if (element == nullptr || AElement == NotThisElement) return;
    TPoint32 candidate{};
    if (!element->SnapPoint(page, SnapPos, candidate)) return;
    // Squared distances are enough for comparing: offsets (3,4) and (0,6) give 25 and 36, so the
    // first is nearer. They are held in double because 50000 squared already exceeds 32 bits.
    const double dx = double(candidate.x) - SnapPos.x, dy = double(candidate.y) - SnapPos.y;
    const double distance = dx * dx + dy * dy;
    // Not greater: on a tie the later element wins.
    if (!found || distance <= bestDistance) {
      best = candidate;
      bestDistance = distance;
      found = true;
    }
  };
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element == nullptr) continue;
    // A group is represented by its children; its own snap point is not asked for.
    if (const TGClass_GraphicObjects* children = GroupObjectsOf(*element)) {
      for (std::int32_t j = 0; j < children->Count(); ++j) ask(children->ElementAt(j));
    } else {
      ask(element);
    }
  }
  if (found) SnapPos = best;
}

// Selection and G4_SelectedElement are cleared before the owner frees the element, so neither
// still refers to it afterwards. The local pointer is kept for the free call.
void TGClass_Graphic::G4_RemoveInsertedElement() {
  TGClass_GraphicElementar* element = AsGraphicElement(G4_SelectedElement);
  if (element == nullptr) return;
  element->SetLayer(0);
  G4_ResetAllSelection();
  G4_SelectedElement = nullptr;
  if (TG_Varnik* owner = element->ParentVarnik) owner->FreeI(element);
}

// ---- Button down ----

void TGClass_Graphic::UI_LButtonDown(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool CtrlPress,
                                     bool AltPress) {
  std::int32_t world2 = 0, hitSize = 0;
  TPoint32 mouse;
  PrepareMouseWorldParams(UIScreenWorld, AMousePos, world2, hitSize, mouse);

  // A polyline in progress takes the click as its next point, and nothing else happens.
  if (GLObjType == GLOT_DrawPolyLine && G4_PolyStarted && CanEdit()) {
    if (G4_AddPolyPoint(mouse, ShiftPress, world2)) {
      // The accepted point, after snapping and Shift, becomes the origin of the next segment.
      // mouse was changed by reference in the call.
      G4_OriMousePosLeftClick = G4_OldMousePos = mouse;
      G4_FirstMouseMove = G4_MouseLButtonOK = G4_LastPolyPointOK = true;
    } else {
      // A refused point keeps UI_LButtonDblClk from finishing the line on this click.
      G4_LastPolyPointOK = false;
    }
    return;
  }

  G4_OriMousePosLeftClick = G4_OldMousePos = mouse;
  // Stays false unless a branch accepts the press. Without it, UI_LButtonMouseMove draws no ghost
  // and UI_LButtonUp does nothing.
  G4_MouseLButtonOK = false;
  G4_FirstMouseMove = true;
  G4_SingleSelectedGroup = nullptr;
  G4_ActCorner = 0;

  if (IsInsertTool(GLObjType)) {
    if (CanEdit()) G4_InsertByTool(GLObjType, mouse, world2);
  } else if (GLObjType == GLOT_PolyEdit) {
    if (CanEdit()) G4_EditPolyNode(mouse, ShiftPress, CtrlPress);
  } else if ((GLObjType == GLOT_Null && IsQuickLayout()) || (CtrlPress && AltPress)) {
    // Only arms the release, which may follow a portal link.
    G4_MouseLButtonOK = true;
  } else if (GLObjType == GLOT_Null) {
    if (!CanEdit()) return;
    // Handles are tried before selection, since a handle may lie over another element that a plain
    // hit test would select instead. The press is armed either way: on empty paper the drag that
    // follows becomes a rubber band.
    if (!G4_GrabHandle(mouse, hitSize)) G4_ClickSelect(mouse, hitSize, ShiftPress, CtrlPress);
    G4_MouseLButtonOK = true;
  } else if (GLObjType == GLOT_ZoomIn) {
    G4_MouseLButtonOK = true;
  } else if (GLObjType == GLOT_SectionTool) {
    FindSectionToolLayer(mouse, ShiftPress);
  } else if (GLObjType == GLOT_PenTool) {
    G4_PenToolClick(mouse, hitSize);
  }
}

// Returns true when the click is accepted, even if it adds no node, and false when there is no
// polyline, the point lies outside the selected group or the line is full. AMouse is updated to
// the node actually used.
bool TGClass_Graphic::G4_AddPolyPoint(TPoint32& AMouse, bool ShiftPress, std::int32_t World2) {
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  TGClass_PolyPoints* points = poly != nullptr ? poly->PolyPoints() : nullptr;
  if (points == nullptr) return false;
  const TGClass_GraphicElementar* group = AsGraphicElement(G4_GetSingleSelectedGroup());
  if (group != nullptr && !Inside(group->ExtR, AMouse)) return false;
  if (GraphicEditOptions().SnapToElements) G4_FindASnap(nullptr, AMouse);
  // This is the offset of the last mouse move, not of the click. It passes through the same check
  // as in DrawGhost, so the KnotenFaks call below repeats the segment on screen and thereby erases
  // it.
  std::int32_t byX = PaperDifference(G4_OldMousePos.x, G4_OriMousePosLeftClick.x);
  std::int32_t byY = PaperDifference(G4_OldMousePos.y, G4_OriMousePosLeftClick.y);
  CheckByXByY(G4_ActCorner, true, ShiftPress, World2, byX, byY);
  TPoint32 last{};
  poly->GetPoint(points->Count() - 1, last);
  // Shift constrains the new segment as the element's check decided.
  const TPoint32 next = ShiftPress ? TPoint32{PaperSum(last.x, byX), PaperSum(last.y, byY)} : AMouse;
  AMouse = next;
  // A second click on the last node adds no duplicate but still counts as accepted, so a double
  // click there can finish the line.
  if (next.x == last.x && next.y == last.y) return true;
  if (points->Count() >= kMaxPolyPoints) return false;
  if ((byX != 0 || byY != 0) && UIScreenDC != nullptr) {
    const TGhostPen ghost(*UIScreenDC);
    poly->KnotenFaks(*UIScreenDC, UIScreenWorld, byX, byY);
  }
  const TGClass_GraphicPage* page = GraphicPage();
  // A node holds its paper position and the matching page coordinates, which are 0 without a page.
  points->AddPoint(next.x, next.y, page != nullptr ? page->GetWX(next.x) : 0.0,
                   page != nullptr ? page->GetWY(next.y) : 0.0, false);
  // Counted from 1 and pointing at the node still to be placed: with three nodes stored it is 4.
  poly->ActSelPunkt = points->Count() + 1;
  // While the line is being drawn, the extent covers just the newest node. UI_LButtonDblClk
  // computes the full extent when the line is finished.
  poly->ExtR = {next.x, next.y, next.x, next.y};
  if (UIScreenDC != nullptr) {
    const TGhostPen ghost(*UIScreenDC);
    poly->DrawNewTeil(*UIScreenDC, UIScreenWorld);
  }
  G4_RefreshSelectedObjName();
  return true;
}

// Creates the element at once on the press, selects it and arms a drag. G4_ReleaseInsert then
// sizes, moves or removes it and stores the undo step; a polyline is completed by UI_LButtonDblClk
// instead. The tests of tool, group and position come before the selection is touched, so a click
// they refuse leaves it as it was.
void TGClass_Graphic::G4_InsertByTool(TGL_OType GLObjType, TPoint32 AMouse, std::int32_t World2) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  const TInsertRule* rule = InsertRuleOf(GLObjType);
  if (objects == nullptr || rule == nullptr) return;
  if (GraphicEditOptions().SnapToElements) G4_FindASnap(nullptr, AMouse);
  TGClass_GraphicObjects* target = objects;
  TGClass_GraphicElementar* group = nullptr;
  if (!IsTopLevelType(GLObjType)) {
    group = AsGraphicElement(G4_GetSingleSelectedGroup());
    if (group != nullptr) {
      // With a group selected, the element becomes its child, and a click outside the group is
      // refused instead of falling back to the graphic itself.
      if (!Inside(group->ExtR, AMouse)) return;
      target = GroupObjectsOf(*group);
      if (target == nullptr) return;
    }
  }
  if (rule->NeedsGroup && group == nullptr) return;
  // Kept for G4_ReleaseInsert, which sets the element up in this group. The group has to be
  // fetched before the next lines drop the selection it was found by.
  G4_SingleSelectedGroup = group;
  SetFullSelection(UIScreenDC, UIScreenWorld, false);
  G4_SelectionChangedUnselectAll();
  TGClass_GraphicElementar* element = AsGraphicElement(target->AddClassToCollection(rule->ClassID));
  if (element == nullptr) return;
  element->AfterInsert(World2, World2, World2, ActLayer());
  // In a group frame 1500 high, a rule with GroupHeight makes the element 1500 high. Any other
  // kind of group gives 100.
  const std::int32_t groupHeight = group != nullptr && group->Ident() == GLOT_SObjectFrame ? group->YWide() : 100;
  if (rule->XWide >= 0) element->SetXWide(rule->XWide);
  if (rule->GroupHeight) element->SetYWide(groupHeight);
  if (rule->MinXWide >= 0) element->SetMinXWide(rule->MinXWide);
  if (rule->MinYWide >= 0) element->SetMinYWide(rule->MinYWide);
  if (rule->ClearedStyle != 0) element->RemoveStyle(rule->ClearedStyle);
  G4_SelectedElement = element;
  element->SetXPos(AMouse.x);
  element->SetYPos(rule->GroupHeight ? 0 : AMouse.y);
  const TGClass_GraphicPage* page = GraphicPage();
  // The page coordinates are derived from the position the element now reports, so XPos and YPos
  // must be set first.
  if (page != nullptr) {
    element->SetRXPos(page->GetWX(element->XPos()));
    element->SetRYPos(page->GetWY(element->YPos()));
  }
  element->SetExtention();
  element->SetSelectionFlag(true);
  G4_SelectionChangedToOne();
  if (TGClass_DrawPolyLine* poly = AsPolyLine(element); poly != nullptr && poly->PolyPoints() != nullptr) {
    // From here UI_LButtonDown sends clicks to G4_AddPolyPoint and UI_LButtonUp ignores releases,
    // until a double click ends the line.
    G4_PolyStarted = G4_LastPolyPointOK = true;
    poly->PolyPoints()->AddPoint(AMouse.x, AMouse.y, page != nullptr ? page->GetWX(AMouse.x) : 0.0,
                                 page != nullptr ? page->GetWY(AMouse.y) : 0.0, false);
    // The first node is placed by this click, so the active one is the second.
    poly->ActSelPunkt = 2;
    poly->ExtR = {AMouse.x, AMouse.y, AMouse.x, AMouse.y};
  }
  // The origin is the snapped position, so the offsets of the drag count from where the element
  // really starts.
  G4_OriMousePosLeftClick = G4_OldMousePos = AMouse;
  // 4: the drag resizes the new element from its far corner; 0: it only moves.
  G4_ActCorner = rule->Corner;
  G4_MouseLButtonOK = true;
}

// Ctrl inserts a node, Shift toggles the Unstetig flag of the node that was hit, and a plain click
// starts dragging it. Ctrl wins when both are held. Only the plain click arms the button, so the
// other two cannot turn into a drag.
void TGClass_Graphic::G4_EditPolyNode(TPoint32 AMouse, bool ShiftPress, bool CtrlPress) {
  G4_UpdRectNew = {};
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  if (poly == nullptr || poly->PolyPoints() == nullptr) return;
  if (CtrlPress) {
    if (poly->PolyPoints()->Count() < kMaxPolyPoints) {
      TRect32 update{};
      if (poly->InsertKnoten(AMouse, update)) AddToUpdateRectangle(update);
    }
    G4_RefreshSelectedObjName();
    return;
  }
  if (!poly->FoundSelKnoten(AMouse, UIScreenWorld)) return;
  if (ShiftPress) {
    // ActSelPunkt counts from 1 and PointAt from 0, so active node 3 is PointAt(2).
    if (TGClass_PolyPoint* node = poly->PolyPoints()->PointAt(poly->ActSelPunkt - 1))
      node->SetUnstetig(!node->Unstetig());
    // The toggle can change the shape of the line, so its extent is added both before and after
    // the recalculation.
    AddToUpdateRectangle(poly->ExtR);
    poly->SetExtention();
    AddToUpdateRectangle(poly->ExtR);
    return;
  }
  // A node drag begins from the node itself.
  G4_OriMousePosLeftClick = G4_OldMousePos = AMouse;
  G4_MouseLButtonOK = true;
}

// Works only with exactly one selected element. On a hit the corner goes to G4_ActCorner, which
// makes the following drag scale the element instead of moving it.
bool TGClass_Graphic::G4_GrabHandle(const TPoint32& AMouse, std::int32_t HitSize) {
  TGClass_GraphicElementar* single = G4_CountSelected == 1 ? AsGraphicElement(G4_SelectedElement) : nullptr;
  if (single == nullptr) return false;
  const TRect32& r = single->ExtR;
  // A straight line has its start as corner 1 and its end as corner 4, and no others.
  const bool line = single->Ident() == GLOT_DrawLine;
  // The width and height of a line may be negative, and its box does not show which end is the
  // start. A line from (300,100) with widths (-200,50) ends at (100,150), while the top left
  // corner of its box, (100,100), is not on the line.
  const TPoint32 start{single->XPos(), single->YPos()};
  const TPoint32 end{PaperSum(single->XPos(), single->XWide()), PaperSum(single->YPos(), single->YWide())};
  const std::pair<std::uint8_t, TPoint32> corners[] = {{1, line ? start : TPoint32{r.left, r.top}},
                                                       {2, {r.right, r.top}},
                                                       {3, {r.left, r.bottom}},
                                                       {4, line ? end : TPoint32{r.right, r.bottom}}};
  // The first corner within reach wins, so on an element so small that its handles overlap, the
  // lower number is taken.
  for (const auto& [corner, point] : corners) {
    if (line && (corner == 2 || corner == 3)) continue;
    // Tests a square around the corner: with a hit size of 3, a corner at x 100 is hit from 97 to
    // 103. The subtraction is done in 64 bits so that it cannot overflow.
    if (std::abs(std::int64_t{AMouse.x} - point.x) <= HitSize && std::abs(std::int64_t{AMouse.y} - point.y) <= HitSize) {
      G4_ActCorner = corner;
      // The origin is the corner itself, not the click. Pressed at 102 for a corner at 100 and
      // released at 150, the offset is 50 and the corner lands under the mouse at 150.
      G4_OriMousePosLeftClick = G4_OldMousePos = point;
      return true;
    }
  }
  return false;
}

// Groups are tested before single elements. A click on nothing clears the selection, which is what
// lets the following drag act as a rubber band.
void TGClass_Graphic::G4_ClickSelect(const TPoint32& AMouse, std::int32_t HitSize, bool ShiftPress, bool CtrlPress) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  // Without Ctrl a group is hit only on a band along its border.
  TG_Varnik* hit = objects->GetSelectableGroupByMouse(CtrlPress, AMouse, HitSize);
  if (hit == nullptr) hit = objects->GetSelectableElementByMouse(AMouse, HitSize, false);
  if (hit == nullptr) {
    UI_UnselectAll();
    return;
  }
  // A plain click replaces the selection; with Shift the element hit is added or taken out.
  if (!ShiftPress) {
    SetSelectionToThis(hit);
    return;
  }
  TGClass_GraphicElementar* element = AsGraphicElement(hit);
  if (element == nullptr) return;
  // The group above the element's collection: a selected one keeps its children as they are.
  const TG_Varnik* collection = element->ParentVarnik;
  const TGClass_GraphicElementar* parent = collection != nullptr ? AsGraphicElement(collection->ParentVarnik) : nullptr;
  if (parent != nullptr && parent->IsSelected()) return;
  element->SetSelection(UIScreenDC, UIScreenWorld, ActLayer(), LAYER_AllEnabled(), !element->IsSelected());
  // After a toggle none, one or several elements may be selected, so the selection state is
  // determined anew.
  G4_SelectionChangedSelectUnknown();
}

// Looks for single elements only and skips the group test of G4_ClickSelect. Only a hit arms the
// button.
void TGClass_Graphic::G4_PenToolClick(const TPoint32& AMouse, std::int32_t HitSize) {
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  if (TG_Varnik* hit = objects->GetSelectableElementByMouse(AMouse, HitSize, true)) {
    if (SetSelectionToThis(hit)) Post(MsgWinHandle, kNotifyPenSelection, 1);
    G4_MouseLButtonOK = true;
    return;
  }
  // Has to come before UI_UnselectAll, because the test needs the number of elements selected up
  // to now.
  if (G4_CountSelected > 0) Post(MsgWinHandle, kNotifyPenSelection, 1);
  UI_UnselectAll();
}

// ---- Ghosts ----

namespace {

// The selected elements' feedback: a selected group with its children, a selected child of an
// unselected group alone.
void DrawSelectedFaks(const TGClass_GraphicObjects& Objects, TDeviceContext& DC, TGL_FaxMode Mode,
                      const TWO_System& World, std::int32_t ByX, std::int32_t ByY) {
  for (std::int32_t i = 0; i < Objects.Count(); ++i) {
    TGClass_GraphicElementar* element = AsGraphicElement(Objects.ElementAt(i));
    if (element == nullptr) continue;
    const bool selected = element->IsSelected();
    if (selected) element->DrawFaks(&DC, Mode, World, 0, ByX, ByY);
    const TGClass_GraphicObjects* children = GroupObjectsOf(*element);
    for (std::int32_t j = 0; children != nullptr && j < children->Count(); ++j) {
      TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(j));
      // A child is drawn once even if both it and its group are selected. A second pass in the
      // same mix would wipe out the first.
      if (child != nullptr && (selected || child->IsSelected())) child->DrawFaks(&DC, Mode, World, 0, ByX, ByY);
    }
  }
}

// The ghost of one drag state: shared by drawing and erasing, which the XOR mix makes the same.
struct TGhostRequest {
  // Erasing needs the same values as the drawing before it. Point serves only the rubber band and
  // the zoom frame; other ghosts follow from the offset.
  TGL_OType Tool;
  TPoint32 Point;
  std::int32_t ByX, ByY;
  TGL_FaxMode Mode;
};

// Chooses the ghost by tool and selection: the new element or polyline segment, a handle drag, a
// rubber band, the moved selection or a polyline node. It reads the current state of the graphic,
// so selection and geometry must not change between drawing and erasing.
void DrawGhostFor(TGClass_Graphic& G, const TGhostRequest& R) {
  // A zero offset has no ghost. Since erasing applies the same test, nothing is inverted by
  // mistake.
  if (R.ByX == 0 && R.ByY == 0) return;
  TDeviceContext* dc = G.UIScreenDC;
  if (dc == nullptr) return;
  const TWO_System& world = G.UIScreenWorld;
  TGClass_GraphicElementar* selected = AsGraphicElement(G.G4_SelectedElement);
  const auto elementFaks = [&] {
    if (selected == nullptr) return;
    selected->DrawFaks(dc, R.Mode, world, G.G4_ActCorner, R.ByX, R.ByY);
    // An erase pass ends here; the position panels are updated only for the ghost that stays
    // visible.
    if (R.Mode == fm_erase) return;
    selected->SetPosPoint(2, G.G4_ActCorner, R.ByX, R.ByY);
    Post(G.MsgWinHandle, kNotifyPanels, kPanelsOneElement);
  };
  if (IsInsertTool(R.Tool)) {
    TGClass_DrawPolyLine* poly = AsPolyLine(G.G4_SelectedElement);
    if (G.G4_PolyStarted && poly != nullptr)
      poly->KnotenFaks(*dc, world, R.ByX, R.ByY);
    else
      elementFaks();
  } else if (IsSelectionTool(R.Tool) && G.G4_ActCorner != 0) {
    elementFaks();
  } else if ((IsSelectionTool(R.Tool) && G.G4_CountSelected == 0) || R.Tool == GLOT_ZoomIn) {
    const TPoint32& o = G.G4_OriMousePosLeftClick;
    dc->Rectangle(world.ConWX(o.x), world.ConWY(o.y), world.ConWX(R.Point.x), world.ConWY(R.Point.y));
  } else if (IsSelectionTool(R.Tool)) {
    if (const TGClass_GraphicObjects* objects = G.GraphicObjects())
      DrawSelectedFaks(*objects, *dc, R.Mode, world, R.ByX, R.ByY);
    // The position panels follow the drawn ghost only.
    if (R.Mode == fm_erase) return;
    if (G.G4_CountSelected == 1 && selected != nullptr) {
      selected->SetPosPoint(2, 0, R.ByX, R.ByY);
      Post(G.MsgWinHandle, kNotifyPanels, kPanelsOneElement);
    } else {
      Post(G.MsgWinHandle, kNotifyPanels, kPanelsSeveral);
    }
  } else if (R.Tool == GLOT_PolyEdit) {
    if (TGClass_DrawPolyLine* poly = AsPolyLine(G.G4_SelectedElement)) poly->KnotenFaks(*dc, world, R.ByX, R.ByY);
  }
}

}  // namespace

void TGClass_Graphic::UI_LButtonMouseMove(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool,
                                          bool) {
  const TPoint32 mouse = ToWorld(UIScreenWorld, AMousePos);
  const TGraphicEditOptions& options = GraphicEditOptions();
  // The cursor position is shown while no drag is armed, during node editing and while a polyline
  // is being drawn. In other drags the ghost posts the panel updates itself, and this message
  // would compete with them.
  if (options.ShowCursorPosition && GLObjType != GLOT_Null &&
      (!G4_MouseLButtonOK || GLObjType == GLOT_PolyEdit || G4_PolyStarted)) {
    if (TGClass_GraphicPage* page = GraphicPage()) {
      TGL_ObjPKoord& pos = page->ObjPosPoint;
      pos.ObjPointType = PPT_Curs;
      pos.ObjPointX1 = mouse.x;
      pos.ObjPointY1 = mouse.y;
      pos.ObjPointWX1 = page->GetWX(mouse.x);
      pos.ObjPointWY1 = page->GetWY(mouse.y);
    }
    // The message carries only a code, so the position must already be in the page's ObjPosPoint
    // when it is posted.
    Post(MsgWinHandle, kNotifyPanels, kPanelsCursor);
  }
  if (!G4_MouseLButtonOK || (mouse.x == G4_OldMousePos.x && mouse.y == G4_OldMousePos.y)) return;
  if (UIScreenDC != nullptr) {
    const TGhostPen ghost(*UIScreenDC);
    // The previous ghost is erased with its stored position and offset before the new one is
    // drawn. On the first move there is none, and an erase pass would draw one instead.
    if (!G4_FirstMouseMove) DrawGhostFor(*this, {GLObjType, G4_OldMousePos, G4_OldByX, G4_OldByY, fm_erase});
    DrawGhost(GLObjType, mouse, ShiftPress);
  }
  G4_OldMousePos = mouse;
  G4_FirstMouseMove = false;
}

// Draws the ghost for the offset from the drag origin and records that offset for the erase pass.
// The caller must have a TGhostPen in place and stores the mouse position afterwards.
void TGClass_Graphic::DrawGhost(TGL_OType GLObjType, const TPoint32& APoint, bool ShiftPress) {
  std::int32_t byX = PaperDifference(APoint.x, G4_OriMousePosLeftClick.x);
  std::int32_t byY = PaperDifference(APoint.y, G4_OriMousePosLeftClick.y);
  const std::int32_t world2 = Round(UIScreenWorld.ConToW(2));
  CheckByXByY(G4_ActCorner, G4_PolyStarted, ShiftPress, world2, byX, byY);
  if (GLObjType == GLOT_PolyEdit)
    if (TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement)) poly->KorrPolyEdit(byX, byY);
  // The corrected offset is kept because it cannot be worked out again later: Shift may have been
  // pressed or released since.
  G4_ActByX = G4_OldByX = byX;
  G4_ActByY = G4_OldByY = byY;
  DrawGhostFor(*this, {GLObjType, APoint, byX, byY, fm_draw});
}

// Counterpart of UI_EraseScrollFakse. The erase call has to run while UIScreenWorld is still the
// one the ghost was drawn with, and this one after the mapping has changed; otherwise the old
// lines stay on screen.
void TGClass_Graphic::UI_DrawScrollFakse(TGL_OType GLObjType, const TPoint32& MousePos, bool ShiftPress) {
  if (!G4_MouseLButtonOK || G4_FirstMouseMove || UIScreenDC == nullptr) return;
  const TPoint32 mouse = ToWorld(UIScreenWorld, MousePos);
  const TGhostPen ghost(*UIScreenDC);
  DrawGhost(GLObjType, mouse, ShiftPress);
  G4_OldMousePos = mouse;
}

void TGClass_Graphic::UI_EraseScrollFakse(TGL_OType GLObjType, const TPoint32& MousePos) {
  // Before the first move of a drag there is no ghost on screen, so there is nothing to erase.
  if (!G4_MouseLButtonOK || G4_FirstMouseMove || UIScreenDC == nullptr) return;
  const TPoint32 mouse = ToWorld(UIScreenWorld, MousePos);
  const TGhostPen ghost(*UIScreenDC);
  DrawGhostFor(*this, {GLObjType, G4_OldMousePos, G4_OldByX, G4_OldByY, fm_erase});
  G4_OldMousePos = mouse;
}

// ---- Button up ----

void TGClass_Graphic::UI_LButtonUp(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool CtrlPress,
                                   bool AltPress, TRegion& InvRgn) {
  // A polyline in progress ignores releases: its nodes are set by presses, and its ghost keeps
  // following the mouse with the button up.
  if (G4_PolyStarted || !G4_MouseLButtonOK) return;
  G4_MouseLButtonOK = false;
  std::int32_t world2 = 0, hitSize = 0;
  TPoint32 mouse;
  PrepareMouseWorldParams(UIScreenWorld, AMousePos, world2, hitSize, mouse);
  // The ghost is erased before the element changes. It is drawn from the element's current
  // geometry, so after a move the erase pass would hit other pixels.
  if (UIScreenDC != nullptr && !G4_FirstMouseMove) {
    const TGhostPen ghost(*UIScreenDC);
    DrawGhostFor(*this, {GLObjType, G4_OldMousePos, G4_OldByX, G4_OldByY, fm_erase});
  }
  if (IsInsertTool(GLObjType)) {
    G4_ReleaseInsert(mouse, ShiftPress, CtrlPress, world2, InvRgn);
  } else if (IsSelectionTool(GLObjType)) {
    // A link is followed in a quick layout, or with Ctrl and Alt.
    if ((IsQuickLayout() || (CtrlPress && AltPress)) && LinkMapItems != nullptr &&
        LinkMapItems->FindItem(AMousePos) != nullptr) {
      Post(MsgWinHandle, kNotifyPortalLink, 0);
      return;
    }
    if (!IsQuickLayout()) G4_ReleaseSelection(mouse, ShiftPress, CtrlPress, world2, InvRgn);
  } else if (GLObjType == GLOT_PolyEdit) {
    G4_ReleaseNodeDrag(mouse, InvRgn);
  }
}

// Gives the offset after the selected elements have checked it. A false result means no movement
// is left even though the mouse may have moved; G4_ReleaseSelection then changes nothing and
// stores no undo step.
bool TGClass_Graphic::G4_CorrectedOffset(const TPoint32& AMouse, bool ShiftPress, std::int32_t World2,
                                         std::int32_t& ByX, std::int32_t& ByY) {
  ByX = PaperDifference(AMouse.x, G4_OriMousePosLeftClick.x);
  ByY = PaperDifference(AMouse.y, G4_OriMousePosLeftClick.y);
  CheckByXByY(G4_ActCorner, false, ShiftPress, World2, ByX, ByY);
  return ByX != 0 || ByY != 0;
}

void TGClass_Graphic::G4_ReleaseInsert(TPoint32 AMouse, bool ShiftPress, bool CtrlPress, std::int32_t World2,
                                       TRegion& InvRgn) {
  TGClass_GraphicElementar* inserted = AsGraphicElement(G4_SelectedElement);
  // Snapping applies only when the drag sizes the element, and the element itself is left out
  // because its own points would be the nearest.
  if (GraphicEditOptions().SnapToElements && G4_ActCorner != 0) G4_FindASnap(G4_SelectedElement, AMouse);
  if (G4_ActCorner != 0 && AMouse.x == G4_OriMousePosLeftClick.x && AMouse.y == G4_OriMousePosLeftClick.y) {
    // Released where it started: no size was drawn, so nothing is inserted.
    G4_RemoveInsertedElement();
  } else if (inserted != nullptr) {
    std::int32_t byX = 0, byY = 0;
    G4_CorrectedOffset(AMouse, ShiftPress, World2, byX, byY);
    TMeasuringContext display;
    auto* group = dynamic_cast<TGClass_GraphicGroup*>(G4_SingleSelectedGroup);
    // The cast gives null when the element was inserted outside a group, and the group steps are
    // then skipped.
    if (group != nullptr) {
      group->SetUpNewElementar(inserted);
      group->ResetMoveStatus();
    }
    // With corner 4 the drag pulls the far corner; with corner 0 the element keeps its size and is
    // shifted, and a plain click leaves it where it was placed.
    if (G4_ActCorner != 0) {
      inserted->CornerMove(&display, G4_ActCorner, CtrlPress, byX, byY, World2);
      SetGRLPagesC();
    } else {
      inserted->MoveBy(byX, byY);
      inserted->CalcDraw(&display);
    }
    if (group != nullptr) group->ResetMoveStatus();
    inserted->Link_RefreshDependingElements();
    // Stored after the element has its final size and position, so the undo step holds the
    // finished insertion.
    StoreToBackStream(inserted->GetObjName() + " ", kMsgDrawStep);
    CalcInvRgn(UIScreenWorld, InvRgn);
    IsBadGraph = true;
  }
  // Posted whether the element was kept or removed.
  Post(MsgWinHandle, kNotifyInserted, 0);
}

// Three outcomes: nothing selected and no handle gives a rubber band, a selection without a handle
// is moved, and a grabbed handle scales the one selected element. Moving and scaling each store
// one undo step.
void TGClass_Graphic::G4_ReleaseSelection(TPoint32 AMouse, bool ShiftPress, bool CtrlPress, std::int32_t World2,
                                          TRegion& InvRgn) {
  TGClass_GraphicElementar* selected = AsGraphicElement(G4_SelectedElement);
  if (GraphicEditOptions().SnapToElements && G4_ActCorner != 0 && selected != nullptr)
    G4_FindASnap(selected, AMouse);
  // Released at the origin the press was only a click, whose selection was already made on button
  // down. The test follows snapping, so a handle that snaps back to its start also ends here.
  if (AMouse.x == G4_OriMousePosLeftClick.x && AMouse.y == G4_OriMousePosLeftClick.y) return;
  std::int32_t byX = 0, byY = 0;
  if (G4_ActCorner == 0 && G4_CountSelected == 0) {
    SelectByRubberBand(AMouse);
  } else if (G4_ActCorner == 0) {
    if (!G4_CorrectedOffset(AMouse, ShiftPress, World2, byX, byY)) return;
    TMeasuringContext display;
    IntMoveSelectedObjects(&display, byX, byY);
    Post(MsgWinHandle, kNotifyChanged, 1);
    CalcInvRgn(UIScreenWorld, InvRgn);
    IsBadGraph = true;
    StoreToBackStream("", kMsgMoveElementsStep);
    G4_ActByX = G4_ActByY = 0;
    if (G4_CountSelected > 1) Post(MsgWinHandle, kNotifyPanels, kPanelsSeveral);
  } else if (selected != nullptr) {
    if (!G4_CorrectedOffset(AMouse, ShiftPress, World2, byX, byY)) return;
    TMeasuringContext display;
    selected->CornerMove(&display, G4_ActCorner, CtrlPress, byX, byY, World2);
    SetGRLPagesC();
    G4_OneObjectKoordMessage();
    Post(MsgWinHandle, kNotifyChanged, 1);
    CalcInvRgn(UIScreenWorld, InvRgn);
    IsBadGraph = true;
    StoreToBackStream("", kMsgScaleElementsStep);
  }
}

void TGClass_Graphic::G4_ReleaseNodeDrag(TPoint32 AMouse, TRegion& InvRgn) {
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  if (poly == nullptr) return;
  if (GraphicEditOptions().SnapToElements) G4_FindASnap(poly, AMouse);
  if (AMouse.x == G4_OriMousePosLeftClick.x && AMouse.y == G4_OriMousePosLeftClick.y) return;
  // The extent before the move, so that CalcInvRgn also covers the place the line leaves.
  G4_UpdRectOld = poly->ExtR;
  std::int32_t byX = PaperDifference(AMouse.x, G4_OriMousePosLeftClick.x);
  std::int32_t byY = PaperDifference(AMouse.y, G4_OriMousePosLeftClick.y);
  poly->KorrPolyEdit(byX, byY);
  // The correction can cancel the whole offset; the graphic then stays unmodified.
  if (byX == 0 && byY == 0) return;
  // A node drag stores no undo step.
  poly->MoveKnoten(byX, byY);
  IsBadGraph = true;
  CalcInvRgn(UIScreenWorld, InvRgn);
}

// Selects what lies completely inside the band, then updates the selection state once at the end
// instead of per element.
void TGClass_Graphic::SelectByRubberBand(TPoint32 AEnd) {
  const TWO_System& w = UIScreenWorld;
  const auto clamp = [](double V, double A, double B) {
    // std::clamp requires its lower bound first, and the world axes can run either way. With
    // bounds 1000 and 0, a y of 1200 becomes 1000.
    return Round(std::clamp(V, std::min(A, B), std::max(A, B)));
  };
  AEnd.x = clamp(AEnd.x, w.WorldX1, w.WorldX2);
  AEnd.y = clamp(AEnd.y, w.WorldY2, w.WorldY1);
  const TPoint32& o = G4_OriMousePosLeftClick;
  // Sorted by coordinate, so the direction of the drag makes no difference.
  const TRect32 band{std::min(o.x, AEnd.x), std::min(o.y, AEnd.y), std::max(o.x, AEnd.x), std::max(o.y, AEnd.y)};
  const auto within = [&band](const TRect32& R) {
    // The edges may touch, but an element that is only partly inside is not selected.
    return R.left >= band.left && R.top >= band.top && R.right <= band.right && R.bottom <= band.bottom;
  };
  const auto trySelect = [&](TGClass_GraphicElementar& E) {
    if (!E.CanSelect() || !E.ElementInWorkLayer() || E.IsSelected() || !within(E.ExtR)) return false;
    E.SetSelection(UIScreenDC, UIScreenWorld, ActLayer(), LAYER_AllEnabled(), true);
    // The flag is read back instead of assumed, so an element that did not become selected counts
    // as not taken.
    return E.IsSelected();
  };
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    for (std::int32_t i = 0; i < objects->Count(); ++i) {
      TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i));
      // A group selected as a whole keeps its children out. If the group does not fit in the band,
      // its children are tried one by one, so a small band inside a large group picks single
      // elements.
      if (element == nullptr || trySelect(*element)) continue;
      const TGClass_GraphicObjects* children = GroupObjectsOf(*element);
      for (std::int32_t j = 0; children != nullptr && j < children->Count(); ++j)
        if (TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(j))) trySelect(*child);
    }
  }
  G4_SelectionChangedSelectUnknown();
}

// ---- Double click, drops, nodes ----

bool TGClass_Graphic::UI_LButtonDblClk(const TPoint32& AMousePos, TGL_OType GLObjType, TRect32& InvRect) {
  InvRect = {};
  const TPoint32 mouse = ToWorld(UIScreenWorld, AMousePos);
  if (IsSelectionTool(GLObjType)) {
    // Disarmed, so the release that follows the double click neither moves nor scales anything.
    G4_MouseLButtonOK = false;
    TGClass_GraphicElementar* selected = AsGraphicElement(G4_SelectedElement);
    if (selected != nullptr && selected->MOUSE_DblClickHandled(mouse)) return true;
    Post(MsgWinHandle, kNotifyDblClick, 0);
  }
  if (!G4_PolyStarted || !G4_LastPolyPointOK) return false;
  G4_PolyStarted = false;
  G4_ActCorner = 0;
  G4_MouseLButtonOK = false;
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  if (poly == nullptr) return false;
  // G4_AddPolyPoint left just the last node as the extent, so the full one is computed before it
  // goes to InvRect.
  poly->SetExtention();
  InvRect = poly->ExtR;
  // A single node is no line, so the element is removed again and no undo step is stored. InvRect
  // is filled before this, since poly must not be used once it has been removed.
  if (poly->PolyPoints() == nullptr || poly->PolyPoints()->Count() <= 1) {
    G4_RemoveInsertedElement();
    return false;
  }
  poly->CalcWorldExt();
  StoreToBackStream(poly->GetObjName() + " ", kMsgDrawStep, true);
  IsBadGraph = true;
  return true;
}

// Accept is true exactly when an element is returned.
TG_Varnik* TGClass_Graphic::DragOver(const TWO_System& World, const TPoint32& MPos, const TGL_OTypes& WantedTypes,
                                     bool& Accept) {
  const TPoint32 point = ToWorld(World, MPos);
  Accept = false;
  const auto takes = [&](TG_Varnik* AElement) {
    TGClass_GraphicElementar* element = AsGraphicElement(AElement);
    return element != nullptr && TypeInSet(WantedTypes, element->Ident()) && Inside(element->ExtR, point);
  };
  // The selected element is asked first and takes the drop even if another suitable element covers
  // it. It may be a child of a group, which the search below does not reach.
  if (takes(G4_SelectedElement)) {
    Accept = true;
    return G4_SelectedElement;
  }
  const TGClass_GraphicObjects* objects = GraphicObjects();
  // Runs from last to first, so of overlapping elements the later one in the collection wins. A
  // null collection starts at -1 and ends the loop at once.
  for (std::int32_t i = objects != nullptr ? objects->Count() - 1 : -1; i >= 0; --i) {
    if (takes(objects->ElementAt(i))) {
      Accept = true;
      return objects->ElementAt(i);
    }
  }
  return nullptr;
}

void TGClass_Graphic::DeleteActKnoten(TRect32& InvRect) {
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  // Active nodes count from 1, so 0 or less means that no node is active.
  if (poly == nullptr || poly->ActSelPunkt <= 0) return;
  if (!poly->DeleteActKnoten(InvRect)) return;
  G4_RefreshSelectedObjName();
  IsBadGraph = true;
}

// The two cases run the same steps in opposite order, so a call with DrawPoints false mirrors one
// with true. Hidden nodes are left out of both, while the selection handles are drawn in either
// case.
void TGClass_Graphic::ShowPolyPoints(TDeviceContext& DC, const TWO_System& World, bool DrawPoints) {
  TGClass_DrawPolyLine* poly = AsPolyLine(G4_SelectedElement);
  if (poly == nullptr) return;
  const TGraphicEditOptions& options = GraphicEditOptions();
  const auto handles = [&] { poly->InternalSelectionDraw(&DC, World, options.HandleSize); };
  const auto nodes = [&] {
    if (!options.HidePolyNodes) poly->DrawSelKnoten(DC, World, TGL_DrawOptions{}, options.HandleSize);
  };
  if (DrawPoints) {
    handles();
    nodes();
  } else {
    nodes();
    handles();
  }
}

}  // namespace varnik
