// Selection, refresh rectangles, layers and style bits of the element base. The layer tables are
// the graphic's: an element only asks about its own layer, and answers false, -1 or empty
// outside a graphic. These questions run for every element of every drawn page and allocate
// nothing.
#include <algorithm>
#include <array>

#include "core/text/TextCase.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

namespace {

constexpr TColorRef kSelectionOrange = 0x0050A7FF;  // red 255, green 167, blue 80
constexpr TColorRef kSelectionLightBlue = 0x00FF6060;
constexpr TColorRef kSelectionBlue = 0x00FF0000;

// The owning graphic's answer about the element; false without a graphic.
template <class TQuestion>
bool GraphicSays(const TGClass_GraphicElementar& element, TQuestion question) {
  IVarnikGraphic* graphic = nullptr;
  return element.GetGraphicInterface(graphic) && question(*graphic);
}

TRect32 UnionOf(const TRect32& a, const TRect32& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// ---- Selection ----

TColorRef TGClass_GraphicElementar::GetSelectionColor() const {
  if (IsFixed()) {
    if (FSelectionColor == kDefaultSelectionColor) return kSelectionOrange;
    if (FSelectionColor == kSelectionLightBlue) return kSelectionBlue;
  }
  return FSelectionColor;
}

bool TGClass_GraphicElementar::IsSelected(std::int32_t ActLayer, bool UseAllLayer) const {
  return (UseAllLayer || Layer() == ActLayer) && Selected();
}

bool TGClass_GraphicElementar::IsSelected() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) {
    return Selected() && (g.LAYER_AllEnabled() || Layer() == g.LAYER_Active());
  });
}

void TGClass_GraphicElementar::SetSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer,
                                            bool UseAllLayer, bool SetIt) {
  if (!(UseAllLayer || Layer() == ActLayer) || !ElementInEditableLayer()) return;
  if (SetIt == Selected()) return;
  // Drawn once in the xor-like mix: marks that are there go away.
  InternalSelectionDraw(DrawDC, World, 3);
  TGClass_GraphicElementar::SetSelectionFlag(SetIt);
}

void TGClass_GraphicElementar::DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer,
                                             bool UseAllLayer) {
  if (IsSelected(ActLayer, UseAllLayer)) InternalSelectionDraw(DrawDC, World, 3);
}

std::int32_t TGClass_GraphicElementar::CountSelected(std::int32_t ActLayer, bool UseAllLayer,
                                                     TGClass_GraphicObjects::TCollector* AHolder) {
  if (!IsSelected(ActLayer, UseAllLayer)) return 0;
  if (AHolder != nullptr) AHolder->push_back(this);
  return 1;
}

bool TGClass_GraphicElementar::CheckSelectableOnPoint(const TPoint32& MousePos, std::int32_t) {
  return MousePos.x >= ExtR.left && MousePos.x < ExtR.right && MousePos.y >= ExtR.top && MousePos.y < ExtR.bottom;
}

bool TGClass_GraphicElementar::IsSelectableOnPoint(const TPoint32& MousePos, std::int32_t SelWide) {
  return ElementInWorkLayer() && CanSelect() && CheckSelectableOnPoint(MousePos, SelWide);
}

// The editor's settings of the marks: neither the position point nor the anchor points are marked.
constexpr bool kMarkPositionPoint = false;
constexpr bool kMarkAnchorPoints = false;
constexpr TColorRef kPositionPointColor = 0x00FF0000;  // blue
constexpr TColorRef kAnchorPointColor = 0x000000FF;    // red

void TGClass_GraphicElementar::InternalSelectionDraw(TDeviceContext* DrawDC, const TWO_System& World,
                                                     std::int32_t SelRWide) {
  if (DrawDC == nullptr) return;
  TPoint32 position{-1, -1};
  std::array<TPoint32, 4> anchors;
  anchors.fill({-1, -1});
  if (kMarkPositionPoint) {
    if (TGClass_GraphicPage* page = GetGraphicPage()) {
      SetPosPoint(1, 0, 0, 0);
      position = {page->ObjPosPoint.ObjPointX1, page->ObjPosPoint.ObjPointY1};
    }
  }
  if (kMarkAnchorPoints) GetAnchorPoints(anchors);
  const TSelection<TRop2, &TDeviceContext::SetROP2> mix(*DrawDC, R2_NOTXORPEN);
  const auto square = [&](const TPoint32& P, TColorRef Color) {
    const TBrushSelection brush(*DrawDC, CreateBrush({BS_SOLID, Color, 0, {}}));
    const TPenSelection pen(*DrawDC, CreatePen({PS_SOLID, 0, Color, {}}));
    const TPoint32 d{World.ConWX(P.x), World.ConWY(P.y)};
    DrawDC->Rectangle(d.x - SelRWide, d.y - SelRWide, d.x + SelRWide + 1, d.y + SelRWide + 1);
  };
  {
    const TColorRef colour = GetSelectionColor();
    const TBrushSelection brush(*DrawDC, CreateBrush({BS_SOLID, colour, 0, {}}));
    const TPenSelection pen(*DrawDC, CreatePen({PS_SOLID, 0, colour, {}}));
    SelectionOutline(DrawDC, World, SelRWide, position, anchors);
  }
  if (position.x != -1) square(position, kPositionPointColor);
  for (const TPoint32& anchor : anchors)
    if (anchor.x != -1) square(anchor, kAnchorPointColor);
}

bool TGClass_GraphicElementar::IsMarkedPoint(const TPoint32& P, const TPoint32& PositionPoint,
                                             const std::array<TPoint32, 4>& AnchorPoints) {
  if (PositionPoint.x != -1 && P.x == PositionPoint.x && P.y == PositionPoint.y) return true;
  return std::any_of(AnchorPoints.begin(), AnchorPoints.end(),
                     [&P](const TPoint32& A) { return A.x != -1 && A.x == P.x && A.y == P.y; });
}

void TGClass_GraphicElementar::SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World,
                                                std::int32_t SelRWide, const TPoint32& PositionPoint,
                                                const std::array<TPoint32, 4>& AnchorPoints) {
  if (DrawDC == nullptr) return;
  const std::array<std::pair<TSelectionRectangleCorner, TPoint32>, 4> corners{{
      {src_TopLeft, {ExtR.left, ExtR.top}},
      {src_TopRight, {ExtR.right, ExtR.top}},
      {src_BottomLeft, {ExtR.left, ExtR.bottom}},
      {src_BottomRight, {ExtR.right, ExtR.bottom}},
  }};
  TSelectionRectangleCorners drawn;
  for (const auto& [corner, point] : corners)
    if (!IsMarkedPoint(point, PositionPoint, AnchorPoints)) drawn.Include(corner);
  World.DrawSelectionPoints(*DrawDC, ExtR, SelRWide, drawn);
}

std::int32_t TGClass_GraphicElementar::GetAnchorPoints(std::array<TPoint32, 4>& Points) const {
  Points.fill({-1, -1});
  const TPoint32 leftTop{ExtR.left, ExtR.top}, rightTop{ExtR.right, ExtR.top};
  const TPoint32 leftBottom{ExtR.left, ExtR.bottom}, rightBottom{ExtR.right, ExtR.bottom};
  auto set = [&Points](std::initializer_list<TPoint32> corners) {
    std::int32_t count = 0;
    for (const TPoint32& corner : corners) Points[count++] = corner;
    return count;
  };
  switch (TGClass_GraphicBasic::AnchorTypeOf(Anchors())) {
    case at_LeftTop: return set({leftTop});
    case at_Left: return set({leftTop, leftBottom});
    case at_LeftBottom: return set({leftBottom});
    case at_Top: return set({leftTop, rightTop});
    case at_Center: return set({leftTop, leftBottom, rightTop, rightBottom});
    case at_Bottom: return set({leftBottom, rightBottom});
    case at_RightTop: return set({rightTop});
    case at_Right: return set({rightTop, rightBottom});
    case at_RightBottom: return set({rightBottom});
  }
  return 0;
}

// ---- Refresh rectangles ----

TRect32 TGClass_GraphicElementar::CalculateScreenRefreshRectangle() {
  ScreenRefreshRectangle = ExtR;
  return ScreenRefreshRectangle;
}

std::int32_t TGClass_GraphicElementar::ScreenRefreshRectangleWidth() const {
  return PaperDifference(ScreenRefreshRectangle.right, ScreenRefreshRectangle.left);
}

std::int32_t TGClass_GraphicElementar::ScreenRefreshRectangleHeight() const {
  return PaperDifference(ScreenRefreshRectangle.bottom, ScreenRefreshRectangle.top);
}

TRect32 TGClass_GraphicElementar::UnionScreenRefreshRectanglePropertyChange() {
  const TRect32 before = ScreenRefreshRectangle;
  return UnionOf(before, CalculateScreenRefreshRectangle());
}

void TGClass_GraphicElementar::AddRectToUpdOld(const TRect32& ARect) {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->AddToOldUpdateRectangle(ARect);
}

void TGClass_GraphicElementar::AddRectToUpdNew(const TRect32& ARect) {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->AddToUpdateRectangle(ARect);
}

void TGClass_GraphicElementar::ClearRectUpdNew() {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->ClearUpdateRectangle();
}

// ---- Layers ----

std::string TGClass_GraphicElementar::GetLayerName(std::int32_t& LayerNumber) const {
  LayerNumber = Layer();
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->LAYER_GetName(LayerNumber) : std::string();
}

std::int32_t TGClass_GraphicElementar::GetGraphLayerNumber(std::string_view AName) const {
  IVarnikGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->LAYER_NumberByName(AName) : -1;
}

bool TGClass_GraphicElementar::ElementInVisibleLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_Visible(Layer()); });
}

bool TGClass_GraphicElementar::ElementInSectionObjectLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_IsSectionLayer(Layer()); });
}

bool TGClass_GraphicElementar::ElementInSitePlanLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_IsSitePlanLayer(Layer()); });
}

bool TGClass_GraphicElementar::ElementInEmbeddedLayoutLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_IsEmbeddedLayoutLayer(Layer()); });
}

// The graphic's plain layer: none of section object, site plan and embedded layout.
bool TGClass_GraphicElementar::ElementInEditableLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_IsPlain(Layer()); });
}

// The graphic's editable layer: the active one, or any visible one with all layers enabled,
// and a plain one in both cases.
bool TGClass_GraphicElementar::ElementInWorkLayer() const {
  return GraphicSays(*this, [this](const IVarnikGraphic& g) { return g.LAYER_IsEditable(Layer()); });
}

bool TGClass_GraphicElementar::AllLayerEnabled() const {
  return GraphicSays(*this, [](const IVarnikGraphic& g) { return g.LAYER_AllEnabled(); });
}

bool TGClass_GraphicElementar::ElementLayerOutputEnabled(TGL_DestType OutDest) const {
  return GraphicSays(*this, [this, OutDest](const IVarnikGraphic& g) {
    return g.LAYER_IsVisibleForDestination(Layer(), OutDest);
  });
}

bool TGClass_GraphicElementar::ElementHasVisibleChilds() const {
  const auto* group = dynamic_cast<const IVarnikGraphicGroup*>(this);
  IVarnikGraphic* graphic = nullptr;
  if (group == nullptr || !GetGraphicInterface(graphic)) return false;
  const TGClass_GraphicObjects* members = group->GroupObjects();
  if (members == nullptr) return false;
  for (std::int32_t i = 0; i < members->Count(); ++i) {
    const TG_Varnik* member = members->ElementAt(i);
    if (member != nullptr && graphic->LAYER_Visible(ElementLayer(*member))) return true;
  }
  return false;
}

void TGClass_GraphicElementar::ChangeLayer(std::uint8_t NewLayer, bool OnlyIfSelected) {
  if (OnlyIfSelected && !Selected()) return;
  SetLayer(NewLayer);
}

bool TGClass_GraphicElementar::IsInLayout() const {
  return GraphicSays(*this, [](const IVarnikGraphic& g) { return g.IsLayout(); });
}

bool TGClass_GraphicElementar::PortalEnabled() const {
  return GraphicSays(*this, [](const IVarnikGraphic& g) { return g.PortalEnabled(); });
}

// ---- Styles and names ----

void TGClass_GraphicElementar::AddStyle(std::uint16_t AStyle) { SetStyle(Style() | AStyle); }

// 255 - AStyle as the stored form has it: bits 8 to 15 are cleared as well.
void TGClass_GraphicElementar::RemoveStyle(std::uint16_t AStyle) {
  SetStyle(static_cast<std::uint16_t>(Style() & (255 - AStyle)));
}

void TGClass_GraphicElementar::FindElementsByName(std::string_view AName, TGClass_GraphicObjects::TCollector& Collection) {
  if (SameTextAscii(ElementName(), AName)) Collection.push_back(this);
}

}  // namespace varnik
