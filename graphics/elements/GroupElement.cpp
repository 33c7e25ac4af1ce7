// The group element: its items and run-time members, the forwarding to its children, its
// calculation, drawing and growth around its children.
#include "graphics/elements/GroupElement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValueLists.h"
#include "core/util/AnswerBounds.h"
#include "core/util/Messages.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PositionFrames.h"
#include "graphics/styles/ExportModel.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_GraphicGroup, TGClass_GraphicElementar, "TGClass_GraphicGroup")

namespace {

constexpr std::uint16_t kGroupNameMessage = 1063;
// The group's mark: light grey, one unit wide, strokes 5 device pixels long.
constexpr TColorRef kGroupMarkColor = 0x00C0C0C0;
constexpr std::int32_t kGroupMarkPixels = 5;

bool IsOneOf(std::uint16_t AIdent, std::initializer_list<TGL_OType> ATypes) {
  return std::find(ATypes.begin(), ATypes.end(), AIdent) != ATypes.end();
}

}  // namespace

// Columns that can lead a frame. SetUpNewElementar chooses the master anew when one is added, and
// CalcFrameChildren holds back those that were not chosen.
bool IsMasterColumnType(std::uint16_t AIdent) {
  return IsOneOf(AIdent, {GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawSamples, GLOT_DrawDataSequence});
}

// StretchElements gives these columns the group's own top and height. Code that measures the
// children against the group's height has to leave them out, or it would measure the group against
// itself.
bool IsStretchedColumnType(std::uint16_t AIdent) {
  return IsOneOf(AIdent, {GLOT_DrawDepthScale, GLOT_DrawGWater, GLOT_DrawSymbolLog});
}

bool IsObjectFrameType(std::uint16_t AIdent) { return IsOneOf(AIdent, {GLOT_SObjectFrame, GLOT_MObjectFrame}); }

// The first test is a range over the enumerators, so it depends on their order: a type added
// between GLOT_DrawLog and GLOT_DrawVarText becomes a dependent column without being named here.
// Types outside that range have to be listed.
bool IsDependentColumnType(std::uint16_t AIdent) {
  return (AIdent >= GLOT_DrawLog && AIdent <= GLOT_DrawVarText) ||
         IsOneOf(AIdent, {GLOT_DrawDataSequence, GLOT_DrawSymbolLog, GLOT_DrawVarPicture, GLOT_DrawReport});
}

bool IsPictureColumnType(std::uint16_t AIdent) {
  return IsMasterColumnType(AIdent) || IsOneOf(AIdent, {GLOT_DrawGWater, GLOT_DrawSymbolLog, GLOT_DrawReport});
}

TGClass_GraphicGroup::TGClass_GraphicGroup() = default;
TGClass_GraphicGroup::~TGClass_GraphicGroup() { LinkSorter.clear(); }

// ---- Persistent base ----

void TGClass_GraphicGroup::InitProperties() {
  // The basic record is made by its class ID, the object list by its type. GroupObjects() finds
  // the list again under the same GroupObjectsIdent, so the two places have to agree.
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_GraphicObjects>(GroupObjectsIdent);
}

// The base comes first, since the members below are made with this group as their owner.
// FVOMQuery, FQueriesBuffer and FObjectsBuffer are not made here, though FreeRuntime releases them
// too.
void TGClass_GraphicGroup::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FInParentUpdate = false;
  FMaxYBaseOffset = 0;
  FFlexPages = std::make_unique<TFlexPages>();
  // The column drawers' object data and the loaded-object entry are classes above graphics: made
  // by their class IDs, placeholders until those libraries are linked.
  FVarnikObjectGraphics = CreateRuntimeClass(RegisteredClassOf(kVarnikObjectGraphicsClassID));
  // The cache comes from the data source registered at this moment. A source registered later does
  // not reach groups that already have their run-time members.
  FObjectsCache = FrameDataSource().ObjectFrames().CreateObjectsCache(*this);
  FTranslateVarnikObject = CreateRuntimeClass(RegisteredClassOf(kLoadedVarnikObjectClassID));
  // May stay null; LEGEND_FinalCalculation then asks for the items again.
  FLegendItems = DrawingExtensions().GroupLegendItems().CreateItems(*this);
  FMesData = FrameDataSource().GroupMeasurements().CreateList(*this);
}

void TGClass_GraphicGroup::FreeRuntime() {
  // Not owning: emptied before the children it points at can go.
  LinkSorter.clear();
  // The members were made with this group as owner, so they go before the base releases its own
  // run-time part. Resetting a member that was never made does nothing.
  FLegendItems.reset();
  FTranslateVarnikObject.reset();
  FObjectsCache.reset();
  FVarnikObjectGraphics.reset();
  FMesData.reset();
  FVOMQuery.reset();
  FQueriesBuffer.reset();
  FObjectsBuffer.reset();
  FFlexPages.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_GraphicGroup::AfterInitProperties() {
  // The type is written into the basic record before the base's step runs, so that step already
  // meets the element as a group.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_GraphicGroup);
  TGClass_GraphicElementar::AfterInitProperties();
}

// A name given to the element wins; without one the general text for a group stands in.
// GetObjName() gives that general text even when the element has a name.
std::string TGClass_GraphicGroup::GetUserClassName() const {
  std::string name = ElementName();
  return name.empty() ? GetResourceText(kGroupNameMessage) : name;
}

TG_Varnik* TGClass_GraphicGroup::TreeViewUI_DefaultClass() { return GroupObjects(); }

std::string TGClass_GraphicGroup::GetObjName() const { return GetResourceText(kGroupNameMessage); }

// Builds a new list of plain pointers at each call, in list order. Entries that are no graphic
// elements, such as placeholders, are left out, so its size can be below GroupObjects()->Count().
// The list is a snapshot: a child added during a loop is not visited, and one freed during it
// leaves a dangling pointer. Without an object list the answer is empty.
std::vector<TGClass_GraphicElementar*> TGClass_GraphicGroup::Children() const {
  std::vector<TGClass_GraphicElementar*> children;
  const TGClass_GraphicObjects* objects = GroupObjects();
  if (objects == nullptr) return children;
  children.reserve(static_cast<std::size_t>(objects->Count()));
  for (std::int32_t i = 0; i < objects->Count(); ++i)
    if (TGClass_GraphicElementar* child = AsGraphicElement(objects->ElementAt(i))) children.push_back(child);
  return children;
}

// ---- IVarnikGraphicGroup ----

TGClass_GraphicObjects* TGClass_GraphicGroup::GroupObjects() const {
  // Can be null, so the methods that use the list directly check it first.
  return ChildAs<TGClass_GraphicObjects>(*this, GroupObjectsIdent);
}

TRect32 TGClass_GraphicGroup::INFO_ExtRectangle() const { return ExtR; }

// A plain group has no variables of its own: its surroundings' pass through.
void TGClass_GraphicGroup::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  IVarnikGraphicGroup* group = nullptr;
  if (GetGraphicGroupInterface(group)) group->INFO_AppendMacroParameters(CalcVars);
}

IElementScaleParams* TGClass_GraphicGroup::INFO_GetScaleParams() { return nullptr; }

bool TGClass_GraphicGroup::INFO_NeedLegendReCalc() {
  const auto children = Children();
  return std::any_of(children.begin(), children.end(), [](auto* c) { return c->INFO_NeedLegendReCalc(); });
}

TGClass_GraphicElementar* TGClass_GraphicGroup::FIND_ElementByIdent(std::uint16_t AIdent, std::string_view ALayerName) {
  // The layer name is turned into its number once, before the loop. An empty name matches any
  // layer, and the -1 is then not compared. The search covers the group's own children, without
  // going into nested groups; the first match in list order wins.
  const std::int32_t layer = ALayerName.empty() ? -1 : GetGraphLayerNumber(ALayerName);
  for (TGClass_GraphicElementar* child : Children())
    if (child->Ident() == AIdent && (ALayerName.empty() || child->Layer() == layer)) return child;
  return nullptr;
}

void TGClass_GraphicGroup::CALC_ChildUpdated(TGClass_GraphicElementar*, TGL_PUType) {}

TGClass_GraphicElementar* TGClass_GraphicGroup::CALC_GetFrameMaster() { return nullptr; }

// While this answers null, CalcFrameChildren calculates the children in the plain way. An object
// frame has to answer its chosen column here to get the calculation by master.
TGClass_GraphicElementar* TGClass_GraphicGroup::CALC_SetFrameMaster() { return nullptr; }

std::int32_t TGClass_GraphicGroup::CALC_GetFrameMaxYBaseOffset() { return FMaxYBaseOffset; }

TFlexPages* TGClass_GraphicGroup::CALC_GetFlexPages() { return FFlexPages.get(); }

TG_Varnik* TGClass_GraphicGroup::CALC_GetVarnikObjectGraphics() { return FVarnikObjectGraphics.get(); }

void TGClass_GraphicGroup::CALC_CheckScaleField() {}

void TGClass_GraphicGroup::CALC_CreateAllPictures() {}

// Leaves the three reference arguments as they came in, so a caller has to set them before the
// call.
void TGClass_GraphicGroup::CALC_GetPageRange(std::int32_t, double&, double&, std::int32_t&) {}

// Grows the group until it encloses its children, with AValue as margin on the right and at the
// bottom alone; it never shrinks it. Example: position 100, width 200, a child from 80 to 330,
// margin 10. The left step gives width 220 and position 80, so the right edge stays at 300. Then
// 340 lies beyond 300, and the width becomes 260.
bool TGClass_GraphicGroup::EDIT_FrameExplose(std::int32_t AValue) {
  bool changed = false;
  for (const TGClass_GraphicElementar* child : Children()) {
    const TRect32& r = child->ExtR;
    if (r.left < XPos()) {
      // The width is widened before the position moves, because the difference needs the old
      // position. The other way round it would be zero and the right edge would slip to the left.
      SetXWide(PaperSum(XWide(), PaperDifference(XPos(), r.left)));
      SetXPos(r.left);
      changed = true;
    }
    if (PaperSum(r.right, AValue) > PaperSum(XPos(), XWide())) {
      SetXWide(PaperDifference(PaperSum(r.right, AValue), XPos()));
      changed = true;
    }
    // Stretched columns follow the group's height, so they never push it.
    if (IsStretchedColumnType(child->Ident())) continue;
    if (r.top < YPos()) {
      // Same order as for the width: the height first, from the old top, then the top itself.
      SetYWide(PaperSum(YWide(), PaperDifference(YPos(), r.top)));
      SetYPos(r.top);
      changed = true;
    }
    if (PaperSum(r.bottom, AValue) > PaperSum(YPos(), YWide())) {
      SetYWide(PaperDifference(PaperSum(r.bottom, AValue), YPos()));
      changed = true;
    }
  }
  if (changed) {
    // Called on both sides of SetExtention, so that the area before the growth is redrawn as well
    // as the area after it.
    AddToGraphicUpdateRegion();
    SetExtention();
    AddToGraphicUpdateRegion();
  }
  // Runs even when nothing grew, and reaches the children through the group's own CalcWorldCoord.
  CalcWorldCoord();
  return changed;
}

// ---- Data slots: empty in the group ----

IGroupMeasurementList* TGClass_GraphicGroup::GetDATA_MeasurementList() { return FMesData.get(); }
std::string TGClass_GraphicGroup::GetDATA_ProjectID() { return {}; }
TG_Varnik* TGClass_GraphicGroup::GetDATA_FirstObject() { return nullptr; }
TG_Varnik* TGClass_GraphicGroup::DATA_TryLoadLocation(std::string_view, std::int32_t) { return nullptr; }
// The entry made in InitRuntime, still owned by the group; null once FreeRuntime has run.
TG_Varnik* TGClass_GraphicGroup::DATA_GetDBVarnikObject() { return FTranslateVarnikObject.get(); }
void TGClass_GraphicGroup::DATA_AddQueryDataSources(TStringList&) {}
TG_Varnik* TGClass_GraphicGroup::DATA_GetSourceQuery(std::string_view) { return nullptr; }
TG_Varnik* TGClass_GraphicGroup::GetDATA_FrameQueries() { return nullptr; }
TG_Varnik* TGClass_GraphicGroup::GetDATA_QueryHelper() { return nullptr; }
TG_Varnik* TGClass_GraphicGroup::GetDATA_ProjectParams() { return nullptr; }
bool TGClass_GraphicGroup::GetDATA_DatabaseConnected() { return false; }
void TGClass_GraphicGroup::SetDATA_DatabaseConnected(bool) {}
bool TGClass_GraphicGroup::GetDATA_ProjectConnected() { return false; }
void TGClass_GraphicGroup::SetDATA_ProjectConnected(bool) {}
bool TGClass_GraphicGroup::GetDATA_AllowDatabaseConnection() { return false; }
bool TGClass_GraphicGroup::GetDATA_AllowProjectConnection() { return false; }
bool TGClass_GraphicGroup::CheckFrameElevationChange() { return false; }
std::int32_t TGClass_GraphicGroup::GetIconImageIndex() { return -1; }
bool TGClass_GraphicGroup::DATA_ConnectDataClass(TG_Varnik*, TG_Varnik*, std::uint32_t) { return false; }
void TGClass_GraphicGroup::DATA_Clear(bool) {}
void TGClass_GraphicGroup::DATA_ConnectToDrawElements() {}
void TGClass_GraphicGroup::DATA_AllowAllLinkTypes() {}
void TGClass_GraphicGroup::DATA_ObjectsChanged() {}
void TGClass_GraphicGroup::DATA_Refresh() {}
// A plain group counts as filled, so CheckDraw goes on to its children even when empty frames are
// not to be drawn.
bool TGClass_GraphicGroup::DATA_HasData() { return true; }

// A plain group adds nothing itself and just passes the list down. Children that are no groups are
// skipped; nested groups carry the call on to theirs.
void TGClass_GraphicGroup::DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) {
  for (TGClass_GraphicElementar* child : Children())
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(child)) group->DATA_AddObjectTypeDefinitionsGUIDs(AList);
}

void TGClass_GraphicGroup::SetUpNewElementar(TGClass_GraphicElementar* NewElementar) {
  if (NewElementar == nullptr) return;
  // The new element gets its parameters before the master is chosen, so the choice meets an
  // element that is already set up.
  NewElementar->SetParams();
  if (IsMasterColumnType(NewElementar->Ident())) CALC_SetFrameMaster();
}

// ---- Forwarding to the children ----

void TGClass_GraphicGroup::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  TGClass_GraphicElementar::LoadSgnSymTabs(ChangeVARNDEF);
  for (TGClass_GraphicElementar* child : Children()) child->LoadSgnSymTabs(ChangeVARNDEF);
}

std::int32_t TGClass_GraphicGroup::CountSelected(std::int32_t ActLayer, bool UseAllLayer,
                                                 TGClass_GraphicObjects::TCollector* AHolder) {
  // A selected group counts as one element and hides its children: with three selected children
  // the answer is 1 when the group is selected and 3 when it is not. The collector receives
  // exactly the elements counted, and may be null when the number alone is wanted.
  if (IsSelected(ActLayer, UseAllLayer)) {
    if (AHolder != nullptr) AHolder->push_back(this);
    return 1;
  }
  std::int32_t count = 0;
  for (TGClass_GraphicElementar* child : Children()) {
    if (!child->IsSelected(ActLayer, UseAllLayer)) continue;
    if (AHolder != nullptr) AHolder->push_back(child);
    ++count;
  }
  return count;
}

void TGClass_GraphicGroup::SetSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer,
                                        bool UseAllLayer, bool SetIt) {
  const auto children = Children();
  // The children are cleared first whatever SetIt says, so group and children are not selected
  // together. The group then tries itself.
  for (TGClass_GraphicElementar* child : children) child->SetSelection(DrawDC, World, ActLayer, UseAllLayer, false);
  TGClass_GraphicElementar::SetSelection(DrawDC, World, ActLayer, UseAllLayer, SetIt);
  // A group that cannot be selected itself (its layer, say) hands the selection to its children.
  if (SetIt && !Selected())
    for (TGClass_GraphicElementar* child : children) child->SetSelection(DrawDC, World, ActLayer, UseAllLayer, true);
}

void TGClass_GraphicGroup::SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide,
                                            const TPoint32& PositionPoint,
                                            const std::array<TPoint32, 4>& AnchorPoints) {
  if (DrawDC == nullptr) return;
  TGClass_GraphicElementar::SelectionOutline(DrawDC, World, SelRWide, PositionPoint, AnchorPoints);
  // Each edge stops 10 device units short of the corners, which leaves them open: for a rectangle
  // from 0 to 100 the top edge runs from 10 to 90.
  constexpr std::int32_t kShortened = 10;
  const TRect32 r = World.ConWRect(ExtR);
  const auto edge = [DrawDC](std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    DrawDC->MoveTo(X1, Y1);
    DrawDC->LineTo(X2, Y2);
  };
  edge(r.left + kShortened, r.top, r.right - kShortened, r.top);
  edge(r.right, r.top + kShortened, r.right, r.bottom - kShortened);
  edge(r.left + kShortened, r.bottom, r.right - kShortened, r.bottom);
  edge(r.left, r.top + kShortened, r.left, r.bottom - kShortened);
  // The children that can be selected show their own marks too, so the content of a selected group
  // can be seen.
  for (TGClass_GraphicElementar* child : Children())
    if (child->CanSelect()) child->InternalSelectionDraw(DrawDC, World, SelRWide);
}

void TGClass_GraphicGroup::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed,
                                      std::int32_t ByX, std::int32_t ByY, std::int32_t World2) {
  // The old screen rectangle is noted before the corner moves; afterwards it could no longer be
  // told which area has to be redrawn.
  AddRectToUpdOld(ScreenRefreshRectangle);
  IntDoCornerMove(ActCorner, ByX, ByY, World2);
  const TRect32 newRect{XPos(), YPos(), PaperSum(XPos(), XWide()), PaperSum(YPos(), YWide())};
  const auto children = Children();
  // With Ctrl the children scale in any case. Without it they keep their size as long as they
  // still fit: children reaching from 0 to 300 stay as they are in a group from 0 to 320, and are
  // scaled when it ends at 250.
  bool scale = CtrlPressed;
  if (!scale) {
    bool any = false;
    TRect32 reach{};
    for (TGClass_GraphicElementar* child : children) {
      if (IsStretchedColumnType(child->Ident())) continue;
      const TRect32& r = child->ExtR;
      // The first child's rectangle starts the union. Starting from the empty rectangle would pull
      // the reach to the origin and call for scaling where nothing sticks out.
      reach = any ? TRect32{std::min(reach.left, r.left), std::min(reach.top, r.top), std::max(reach.right, r.right),
                            std::max(reach.bottom, r.bottom)}
                  : r;
      any = true;
    }
    // With no children, or stretched ones alone, there is no reach to compare and nothing is
    // scaled.
    scale = any && (reach.left < newRect.left || reach.top < newRect.top || reach.right > newRect.right ||
                    reach.bottom > newRect.bottom);
  }
  if (scale)
    for (TGClass_GraphicElementar* child : children) child->ScaleToNewGroupSize(newRect);
  CalcWorldCoord();
  CalcDraw(CalcDC);
}

void TGClass_GraphicGroup::SetSelectionFlag(bool SetIt) {
  TGClass_GraphicElementar::SetSelectionFlag(SetIt);
  // The children's flags are cleared for either value of SetIt. Unlike SetSelection, this hands
  // nothing down when the group itself does not take the flag.
  for (TGClass_GraphicElementar* child : Children()) child->SetSelectionFlag(false);
}

TGClass_GraphicElementar* TGClass_GraphicGroup::GetFirstUnSelected() {
  for (TGClass_GraphicElementar* child : Children())
    if (!child->Selected()) return child;
  return nullptr;
}

// Goes from the end of the list. CheckDraw draws in list order, so this is the unselected child
// drawn last, above the others where they overlap. Null when all are selected or there are none.
TGClass_GraphicElementar* TGClass_GraphicGroup::GetLastUnSelected() {
  const auto children = Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (!(*it)->Selected()) return *it;
  return nullptr;
}

void TGClass_GraphicGroup::CreateOutPutCollection(const TGL_DrawOptions& DrawOpt,
                                                  TGClass_GraphicObjects::TCollector& OutPutCollection) {
  // The group does not add itself; the children decide what goes into the collection.
  for (TGClass_GraphicElementar* child : Children()) child->CreateOutPutCollection(DrawOpt, OutPutCollection);
}

void TGClass_GraphicGroup::FindElementsByName(std::string_view AName, TGClass_GraphicObjects::TCollector& Collection) {
  for (TGClass_GraphicElementar* child : Children()) child->FindElementsByName(AName, Collection);
}

// Walks the whole subtree, as nested groups do the same for their children. CalcDraw uses
// CalcWorldCoordAfterChildren instead, which skips the groups that have just done this.
void TGClass_GraphicGroup::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  for (TGClass_GraphicElementar* child : Children()) child->CalcWorldCoord();
}

void TGClass_GraphicGroup::ResetMoveStatus() {
  for (TGClass_GraphicElementar* child : Children()) child->WasVertMoved = false;
}

void TGClass_GraphicGroup::MoveBy(std::int32_t ByX, std::int32_t ByY) {
  TGClass_GraphicElementar::MoveBy(ByX, ByY);
  // The guard lives to the end of the method, so the children move while the group is marked as
  // updating them. The group's own move, above, runs without the mark.
  const TInParentUpdate inUpdate(*this);
  for (TGClass_GraphicElementar* child : Children()) child->MoveBy(ByX, ByY);
}

void TGClass_GraphicGroup::PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                           std::int32_t NewPageY) {
  TGClass_GraphicElementar::PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY);
  for (TGClass_GraphicElementar* child : Children()) child->PageSizeChanged(OldPageX, OldPageY, NewPageX, NewPageY);
}

bool TGClass_GraphicGroup::PageSizeCanChange(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                             std::int32_t NewPageY) {
  // One refusal is enough: the group answers first, then the children in order, and those after
  // the first refusal are not asked.
  if (!TGClass_GraphicElementar::PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY)) return false;
  for (TGClass_GraphicElementar* child : Children())
    if (!child->PageSizeCanChange(OldPageX, OldPageY, NewPageX, NewPageY)) return false;
  return true;
}

void TGClass_GraphicGroup::ChangeLayer(std::uint8_t NewLayer, bool OnlyIfSelected) {
  TGClass_GraphicElementar::ChangeLayer(NewLayer, OnlyIfSelected);
  // A selected group takes its children along whether they are selected or not. When the group is
  // not selected and OnlyIfSelected is set, just the selected children change layer. Without
  // OnlyIfSelected everything changes.
  const bool onlySelectedChildren = OnlyIfSelected && !Selected();
  for (TGClass_GraphicElementar* child : Children()) child->ChangeLayer(NewLayer, onlySelectedChildren);
}

void TGClass_GraphicGroup::AddStyleIncludeChilds(std::uint16_t AStyle) {
  AddStyle(AStyle);
  // Goes one level down: a nested group gets the style itself but does not pass it to its own
  // children. RemoveStyleIncludeChilds works to the same depth.
  for (TGClass_GraphicElementar* child : Children()) child->AddStyle(AStyle);
}

void TGClass_GraphicGroup::RemoveStyleIncludeChilds(std::uint16_t AStyle) {
  RemoveStyle(AStyle);
  for (TGClass_GraphicElementar* child : Children()) child->RemoveStyle(AStyle);
}

namespace {

// Stops at the first yes, so later children may not be asked. It suits plain questions; a call
// that has to reach each child needs a loop like the one in QView_PrepareConfigClass. No children
// means no.
template <class TQuestion>
bool AnyChildSays(const std::vector<TGClass_GraphicElementar*>& AChildren, TQuestion AQuestion) {
  return std::any_of(AChildren.begin(), AChildren.end(), AQuestion);
}

}  // namespace

bool TGClass_GraphicGroup::DisableMFrameObjektListWork() {
  return AnyChildSays(Children(), [](auto* c) { return c->DisableMFrameObjektListWork(); });
}

bool TGClass_GraphicGroup::INFO_NeedPrintReCalc() {
  return AnyChildSays(Children(), [](auto* c) { return c->INFO_NeedPrintReCalc(); });
}

bool TGClass_GraphicGroup::INFO_HasPageCountMakros() {
  return AnyChildSays(Children(), [](auto* c) { return c->INFO_HasPageCountMakros(); });
}

// A single child that disables the list work is enough to forbid appending.
bool TGClass_GraphicGroup::DATA_CanAppendData() { return !DisableMFrameObjektListWork(); }

double TGClass_GraphicGroup::GetMaxTiefeParams() {
  // Starting at 0 means that an empty group answers 0, and that negative values from the children
  // do not show.
  double largest = 0;
  for (TGClass_GraphicElementar* child : Children()) largest = std::max(largest, child->GetMaxTiefeParams());
  return largest;
}

std::int32_t TGClass_GraphicGroup::CALC_GetPageCount() {
  // An empty group still takes one page. Otherwise the longest child decides: children with 2, 5
  // and 3 pages give 5, not their sum.
  std::int32_t pages = 1;
  for (TGClass_GraphicElementar* child : Children()) pages = std::max(pages, child->CALC_GetPageCount());
  return pages;
}

TGClass_GraphicElementar* TGClass_GraphicGroup::QView_IAmQVClassHandler(TG_Varnik& Config) {
  // The first child in list order that offers a handler wins; the later ones are not asked.
  for (TGClass_GraphicElementar* child : Children())
    if (TGClass_GraphicElementar* handler = child->QView_IAmQVClassHandler(Config)) return handler;
  return nullptr;
}

bool TGClass_GraphicGroup::QView_PrepareConfigClass(TG_Varnik& Config) {
  bool prepared = false;
  // The call stands left of the "or" on purpose: each child prepares its part even after an
  // earlier one has said yes. With the operands swapped, the rest would be skipped.
  for (TGClass_GraphicElementar* child : Children()) prepared = child->QView_PrepareConfigClass(Config) || prepared;
  return prepared;
}

void TGClass_GraphicGroup::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  for (TGClass_GraphicElementar* child : Children()) child->QView_DoPropChange(Config, TheAction);
}

void TGClass_GraphicGroup::PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) {
  TGClass_GraphicElementar::PORTAL_GetLinkMap(World, LinkMapItems);
  for (TGClass_GraphicElementar* child : Children()) child->PORTAL_GetLinkMap(World, LinkMapItems);
}

std::string TGClass_GraphicGroup::PORTAL_RenderDiv(const TWO_System& World) {
  // The children's parts are joined in list order; the group adds no part of its own.
  std::string divs;
  for (TGClass_GraphicElementar* child : Children()) divs += child->PORTAL_RenderDiv(World);
  return divs;
}

void TGClass_GraphicGroup::PORTAL_CheckGraphic(TStringList& Protocol) {
  TGClass_GraphicElementar::PORTAL_CheckGraphic(Protocol);
  for (TGClass_GraphicElementar* child : Children()) child->PORTAL_CheckGraphic(Protocol);
}

void TGClass_GraphicGroup::ATTRIBUTES_Clear() {
  TGClass_GraphicElementar::ATTRIBUTES_Clear();
  for (TGClass_GraphicElementar* child : Children()) child->ATTRIBUTES_Clear();
}

void TGClass_GraphicGroup::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                      TStringList& List) {
  for (TGClass_GraphicElementar* child : Children()) child->DATA_HandleFrameQueryNames(OldName, NewName, List);
}

bool TGClass_GraphicGroup::RedrawAllMFrameDataSequences() {
  bool any = false;
  for (TGClass_GraphicElementar* child : Children()) {
    if (!child->INFO_ElementDrawAllMFrameSeries()) continue;
    // The group passes itself along with the redraw. The answer tells whether there was a child to
    // redraw, not whether its picture changed.
    child->PropertyChangeRedraw(this);
    any = true;
  }
  return any;
}

bool TGClass_GraphicGroup::ADCDataChanged(TG_Varnik* DataBase) {
  bool changed = false;
  // Picture columns alone are asked. As the call stands before the "or", each of them handles the
  // change, even when an earlier one has already reported one.
  for (TGClass_GraphicElementar* child : Children())
    if (child->Ident() == GLOT_DrawVarPicture) changed = child->DOCUMENTS_ADCDataChanged(DataBase) || changed;
  return changed;
}

// Placeholder children count too: they keep their type in their position record.
std::int32_t TGClass_GraphicGroup::CountElementsByType(std::uint16_t WhatType) {
  const TGClass_GraphicObjects* objects = GroupObjects();
  return objects != nullptr ? objects->CountByType(static_cast<TGL_OType>(WhatType)) : 0;
}

void TGClass_GraphicGroup::RemoveElementsByType(const TGL_OTypes& WhatTypes) {
  TGClass_GraphicObjects* objects = GroupObjects();
  if (objects == nullptr) return;
  // Runs backwards because freeing an entry moves the later ones down: going forwards, the
  // neighbour of a removed child would be skipped.
  for (std::int32_t i = objects->Count() - 1; i >= 0; --i) {
    const TG_Varnik* child = objects->ElementAt(i);
    if (child == nullptr || !WhatTypes.Contains(static_cast<TGL_OType>(ElementIdent(*child)))) continue;
    // The sorter holds plain pointers, so the child has to leave it before AtFree destroys the
    // child. Lists taken from Children() before this call may still point at freed elements.
    std::erase(LinkSorter, child);
    objects->AtFree(i);
  }
  // Closes the gaps in the sort IDs once, after the last removal.
  objects->SetSortIDsByOrder();
}

bool TGClass_GraphicGroup::HasVerticalScaleElements() {
  // Reads the list directly instead of Children(), so a placeholder for a master column counts as
  // well.
  const TGClass_GraphicObjects* objects = GroupObjects();
  if (objects == nullptr) return false;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TG_Varnik* child = objects->ElementAt(i);
    if (child != nullptr && IsMasterColumnType(ElementIdent(*child))) return true;
  }
  return false;
}

// ---- Legend ----

void TGClass_GraphicGroup::LEGEND_FinalCalculation() {
  // Rebuilds the legend from nothing. For each type in the fixed order the children put their
  // items into a scratch list, which is compacted and then appended, so the result is grouped by
  // type and not by child.
  IGroupLegendItems& legend = DrawingExtensions().GroupLegendItems();
  if (!FLegendItems) FLegendItems = legend.CreateItems(*this);
  if (!FLegendItems) return;
  // The old items go before the scratch list is asked for; if there is none, the legend stays
  // empty instead of showing outdated entries.
  legend.FreeItems(*FLegendItems);
  const std::unique_ptr<TG_Varnik> scratch = legend.CreateItems(*this);
  if (!scratch) return;
  const auto children = Children();
  for (TLegendItemType type : kGroupLegendItemOrder) {
    // A child with items of its own (a layer column) gives copies of them; the others add.
    for (TGClass_GraphicElementar* child : children) child->LEGEND_CollectItems({type}, *scratch);
    legend.Compact(*scratch);
    legend.Append(*FLegendItems, *scratch);
    // The scratch list is used again for the next type. Without emptying it, the items of this
    // type would be appended once more in each later round.
    legend.FreeItems(*scratch);
  }
}

TG_Varnik* TGClass_GraphicGroup::LEGEND_GetItems() { return FLegendItems.get(); }

// ---- Calculation ----

void TGClass_GraphicGroup::PrepareLinkSorter() {
  LinkSorter.clear();
  for (TGClass_GraphicElementar* child : Children()) {
    if (child->GetCalculationLevel() == 0)
      LinkSorter.insert(LinkSorter.begin(), child);
    else
      LinkSorter.push_back(child);
  }
}

void TGClass_GraphicGroup::SetGroupElementParams() {
  PrepareLinkSorter();
  // Level 0 gets its parameters first, so elements of higher levels can build on them. The legend
  // comes last, since it collects from children that are already set up.
  for (TGClass_GraphicElementar* child : LinkSorter) child->SetParams();
  LEGEND_FinalCalculation();
}

void TGClass_GraphicGroup::CalcDraw(TDeviceContext* CalcDC) {
  // The mark says that this group's subtree has its world coordinates from the calculation just
  // done. It is cleared first, so a calculation that throws leaves it off, and the parent then
  // calculates the coordinates itself.
  FSubtreeWorldCoordFresh = false;
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  // Only a mark set during this calculation counts: a child that fails or is left out keeps
  // none and gets its world coordinates below.
  for (TGClass_GraphicElementar* child : Children())
    if (auto* group = CachedDynamicCast<TGClass_GraphicGroup>(child)) group->FSubtreeWorldCoordFresh = false;
  // An object frame arranges its columns around a master; any other group calculates its children
  // one after the other.
  if (IsObjectFrameType(Ident()))
    CalcFrameChildren(CalcDC);
  else
    CalcChildren(CalcDC);
  CalcWorldCoordAfterChildren();
  // Set last, once the whole subtree is done, for the parent's CalcWorldCoordAfterChildren to
  // read.
  FSubtreeWorldCoordFresh = true;
}

// Spares repeated walks: without the mark, a group three levels down would be recalculated by each
// group above it. A nested group that has just finished is passed over; other children get their
// coordinates here.
void TGClass_GraphicGroup::CalcWorldCoordAfterChildren() {
  TGClass_GraphicElementar::CalcWorldCoord();
  for (TGClass_GraphicElementar* child : Children()) {
    auto* group = CachedDynamicCast<TGClass_GraphicGroup>(child);
    if (group != nullptr && group->FSubtreeWorldCoordFresh) {
      // The mark is good for one use. If it stayed on, a later calculation could take old
      // coordinates for fresh ones.
      group->FSubtreeWorldCoordFresh = false;
      continue;
    }
    child->CalcWorldCoord();
  }
}

void TGClass_GraphicGroup::CalcChildren(TDeviceContext* CalcDC) {
  for (TGClass_GraphicElementar* child : Children()) {
    // Outside the try: an aborted or overdue answer is no child's failure to list.
    CheckAnswerElementProgress();
    try {
      // In the first calculation one failing child does not keep the following ones from being
      // calculated.
      child->CalcDraw(CalcDC);
    } catch (...) {
      // The graphic's first calculation goes on and lists what failed; any later one reports it.
      if (!InPrimaryCalc()) throw;
      INFO_AddGraphicException(std::current_exception());
    }
  }
}

void TGClass_GraphicGroup::CalcFrameChildren(TDeviceContext* CalcDC) {
  // The master is chosen anew at each calculation, and the stretched columns take the frame's
  // height before any child is calculated.
  TGClass_GraphicElementar* master = CALC_SetFrameMaster();
  StretchElements();
  if (master == nullptr) {
    CalcChildren(CalcDC);
    return;
  }
  SetExtention();
  AddToGraphicUpdateRegion();
  // With a master every child's error passes on: the dependents cannot be placed without it.
  for (TGClass_GraphicElementar* child : Children()) {
    CheckAnswerElementProgress();
    // The first round leaves out the master-type columns that were not chosen. The chosen one is
    // calculated at its place in the list, so dependents listed before it do not have its result
    // yet; UpdateChildsByMaster below calculates them again.
    if (child == master || !IsMasterColumnType(child->Ident())) child->CalcDraw(CalcDC);
  }
  UpdateChildsByMaster(CalcDC, master);
  // Comes last because it reads base offsets that the calculation of the logs and wells may have
  // changed.
  CALC_MaxYBaseOffset();
}

void TGClass_GraphicGroup::StretchElements() {
  for (TGClass_GraphicElementar* child : Children()) {
    if (!IsStretchedColumnType(child->Ident())) continue;
    // The area is reported before the position changes, so the place the column leaves is redrawn
    // too.
    child->AddToGraphicUpdateRegion();
    child->SetYPos(YPos());
    child->SetYWide(YWide());
    child->SetExtention();
    child->CalcWorldCoord();
  }
}

void TGClass_GraphicGroup::UpdateChildsByMaster(TDeviceContext* ACalcDC, TGClass_GraphicElementar* MasterEl) {
  for (TGClass_GraphicElementar* child : Children()) {
    // The master is passed over, as its result is what the others now follow. Calculating it again
    // here would gain nothing for them.
    if (child == MasterEl || !IsDependentColumnType(child->Ident())) continue;
    child->AddToGraphicUpdateRegion();
    child->CalcDraw(ACalcDC);
  }
}

void TGClass_GraphicGroup::CALC_MaxYBaseOffset() {
  // Counts logs and wells alone and starts at 0: offsets of 12 and 30 give 30, and a frame with
  // neither gives 0.
  FMaxYBaseOffset = 0;
  for (TGClass_GraphicElementar* child : Children())
    if (child->Ident() == GLOT_DrawLog || child->Ident() == GLOT_DrawWell)
      FMaxYBaseOffset = std::max(FMaxYBaseOffset, child->BasePY());
}

// Does two things: it raises the group's minimum to the largest minimum among its children, and it
// widens the group where a child at its minimum would stick out to the right or below. The
// position stays. Example: group at 100 with width 50, child at 120 with minimum 40. The child
// ends at 160, beyond 150, so the width becomes 60. The answer tells whether the group grew.
bool TGClass_GraphicGroup::CalcMinLimits() {
  SetMinXWide(kGroupMinimumSize);
  SetMinYWide(kGroupMinimumSize);
  bool grew = false;
  for (TGClass_GraphicElementar* child : Children()) {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    child->GetMinXY(minX, minY);
    SetMinXWide(std::max(MinXWide(), minX));
    SetMinYWide(std::max(MinYWide(), minY));
    if (PaperSum(child->XPos(), minX) > PaperSum(XPos(), XWide())) {
      SetXWide(PaperDifference(PaperSum(child->XPos(), minX), XPos()));
      grew = true;
    }
    if (PaperSum(child->YPos(), minY) > PaperSum(YPos(), YWide())) {
      SetYWide(PaperDifference(PaperSum(child->YPos(), minY), YPos()));
      grew = true;
    }
  }
  // The extent follows from position and size, so it is brought up to date once, after the last
  // change.
  if (grew) SetExtention();
  return grew;
}

// ---- Drawing ----

bool TGClass_GraphicGroup::CheckDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                     const TGL_DrawOptions& DrawOpt) {
  // The group's own visibility governs its mark and the answer, not its children: they are still
  // asked below, and each makes its own check. An OnlyLayer of -1 stands for any layer.
  const bool visible = ElementInVisibleLayer();
  if (DrawOpt.DrawGroup && visible && (DrawOpt.OnlyLayer == -1 || DrawOpt.OnlyLayer == Layer()) &&
      InActiveOrEnabledLayer() && RectanglesMeet(DrawOpt.ClipRect, ExtR))
    DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  // A frame without data skips its children here, unless empty frames are wanted. Its own mark may
  // already have been drawn.
  if (!DrawOpt.DrawEmptyFrames && !DATA_HasData()) return visible;
  TGClass_GrfExpGroup* block = CheckExportBlock(ParentClass, {});
  // Where there is an export block, the children are drawn into it, so they stay together as a
  // group in the export; otherwise they go to the parent handed in.
  TG_Varnik* childParent = block != nullptr ? block : ParentClass;
  for (TGClass_GraphicElementar* child : Children()) {
    CheckAnswerElementProgress();
    child->CheckDraw(DrawDC, childParent, World, DrawOpt);
  }
  return visible;
}

bool TGClass_GraphicGroup::InActiveOrEnabledLayer() const {
  IVarnikGraphic* graphic = nullptr;
  // Without a graphic there is no layer to compare, so the answer is no and the mark is not drawn.
  if (!GetGraphicInterface(graphic)) return false;
  return graphic->LAYER_AllEnabled() || Layer() == graphic->LAYER_Active();
}

void TGClass_GraphicGroup::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik*, const TWO_System& World,
                                        const TGL_DrawOptions&) {
  if (DrawDC == nullptr) return;
  DrawGroupMark(*DrawDC, World);
  DrawIcon(DrawDC, World);
}

void TGClass_GraphicGroup::DrawGroupMark(TDeviceContext& DrawDC, const TWO_System& World) {
  const TPenSelection pen(DrawDC, CreatePen({PS_SOLID, 0, kGroupMarkColor, {}}));
  // The stroke length is converted from device pixels to drawing units, so the mark keeps its size
  // on the screen at any zoom. If 5 pixels come to 12.4 units, the strokes are 12 long: with the
  // left edge at 100, the top left one runs from 100 to 112. Two strokes at each corner point
  // inwards.
  const double length = static_cast<double>(std::lround(World.ConToW(kGroupMarkPixels)));
  const double left = ExtR.left;
  const double top = ExtR.top;
  const double right = ExtR.right;
  const double bottom = ExtR.bottom;
  World.Line(DrawDC, left, top, left + length, top);
  World.Line(DrawDC, left, top, left, top + length);
  World.Line(DrawDC, right, top, right - length, top);
  World.Line(DrawDC, right, top, right, top + length);
  World.Line(DrawDC, left, bottom, left + length, bottom);
  World.Line(DrawDC, left, bottom, left, bottom - length);
  World.Line(DrawDC, right, bottom, right - length, bottom);
  World.Line(DrawDC, right, bottom, right, bottom - length);
}

// The server has no image list, and every server output draws with DrawGroup off, so no icon
// ever reaches an answer.
void TGClass_GraphicGroup::DrawIcon(TDeviceContext*, const TWO_System&) {}

// ---- Registration ----

void ProvideGroupElementClasses() {
  ProvideVarnikClass(kGraphicGroupClassID, TGClass_GraphicGroup::StaticVarnikClass(), {.ImageIndex = 62});
  // Names the two parts that InitProperties makes, the basic record and the object list, with the
  // classes expected in them.
  RegisterVarnikAttributes(TGClass_GraphicGroup::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "GroupObjects", "TGClass_GraphicObjects"}});
}


const TVarnikClass& TGClass_GraphicGroup::GetFrameClass() const {
  // Compares the object's actual class: a plain group answers its own class, while a derived class
  // that does not override this gets the double-click hint instead.
  if (&VarnikClass() == &StaticVarnikClass()) return VarnikClass();
  return TGHint_DblClickSelect::StaticVarnikClass();
}

const TVarnikClass* TGClass_GraphicGroup::GetPositionFrameClass() const {
  return &TGFrame_SimpeGroupPos::StaticVarnikClass();
}

}  // namespace varnik
