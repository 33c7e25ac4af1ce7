// Element order (the collection's order is the drawing order: the first element lies at the back)
// and the simple elements program code creates in one call. The server arranges no selection and
// keeps no back steps: an arrangement marks the graphic changed and stores nothing to return to.
#include <cstdint>
#include <string>

#include "core/text/Utf8.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/PaperRect.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Also counts toward the width: the shortened text is measured with these dots attached.
constexpr std::string_view kClippedTextEnd = "...";

// A null item, or one that is no graphic element, counts as unselected. The two searches below can
// therefore return the index of such an item.
bool SelectedFor(const TGClass_Graphic& AGraphic, TG_Varnik* AItem) {
  const TGClass_GraphicElementar* element = AItem != nullptr ? AsGraphicElement(AItem) : nullptr;
  return element != nullptr && element->IsSelected(AGraphic.ActLayer(), AGraphic.LAYER_AllEnabled());
}

// Gives -1 when the collection is empty or every item is selected; SelectedToBack then has nothing
// to pass and stops.
std::int32_t FirstUnselected(const TGClass_Graphic& AGraphic, const TGClass_GraphicObjects& AObjects) {
  for (std::int32_t i = 0; i < AObjects.Count(); ++i)
    if (!SelectedFor(AGraphic, AObjects.ElementAt(i))) return i;
  return -1;
}

// Mirror of FirstUnselected, searching from the front of the drawing (the highest index) down;
// also -1 when nothing is unselected.
std::int32_t LastUnselected(const TGClass_Graphic& AGraphic, const TGClass_GraphicObjects& AObjects) {
  for (std::int32_t i = AObjects.Count() - 1; i >= 0; --i)
    if (!SelectedFor(AGraphic, AObjects.ElementAt(i))) return i;
  return -1;
}

// The steps as they stand: an element may move twice, so the moved elements' order follows the
// steps, not their former order.
bool SelectedToBack(const TGClass_Graphic& AGraphic, TGClass_GraphicObjects& AObjects) {
  const std::int32_t n = AObjects.Count();
  std::int32_t i = FirstUnselected(AGraphic, AObjects);
  // With the first unselected element in the last place, all others are selected and already lie
  // behind it, so no move is needed.
  if (i < 0 || i == n - 1) return false;
  bool moved = false;
  // Example with capitals selected, a B c D: D moves to give D a B c, then B gives B D a c, then D
  // is met again and gives D B a c. There i has gone from 0 to 3 = n - 1 and the loop ends.
  for (std::int32_t k = n - 1; k > 0 && i < n - 1;) {
    if (SelectedFor(AGraphic, AObjects.ElementAt(k))) {
      AObjects.MoveItem(k, 0);
      // One more element now lies before the first unselected one, so its index grows with each
      // move. k stays, because the element that stood before the moved one has slid into its place
      // and must be tested next. This growth of i is also what ends the loop while selected
      // elements keep turning up.
      ++i;
      moved = true;
    } else {
      --k;
    }
  }
  // Sort IDs follow the new order once, after the last move; without a move they stay untouched.
  if (moved) AObjects.SetSortIDsByOrder();
  return moved;
}

// Runs SelectedToBack in the other direction: k climbs from the back, and m, the index of the last
// unselected element, falls by one with each move. With capitals selected, A b C d becomes b C d
// A, then b d A C, then b d C A, where m has reached 0.
bool SelectedToFront(const TGClass_Graphic& AGraphic, TGClass_GraphicObjects& AObjects) {
  const std::int32_t n = AObjects.Count();
  std::int32_t m = LastUnselected(AGraphic, AObjects);
  // Covers two cases: -1, nothing is unselected, and 0, only the rearmost element is unselected
  // and everything else already lies in front of it.
  if (m <= 0) return false;
  bool moved = false;
  for (std::int32_t k = 0; k < n - 1 && m > 0;) {
    if (SelectedFor(AGraphic, AObjects.ElementAt(k))) {
      AObjects.MoveItem(k, n - 1);
      --m;
      moved = true;
    } else {
      ++k;
    }
  }
  if (moved) AObjects.SetSortIDsByOrder();
  return moved;
}

// Widens the rectangle by the element's ExtR; an item that is no graphic element leaves it as it
// was.
void AddElementRect(TG_Varnik* AItem, TRect32& AInvRect) {
  if (const TGClass_GraphicElementar* element = AItem != nullptr ? AsGraphicElement(AItem) : nullptr)
    AInvRect = JoinedRect(AInvRect, element->ExtR);
}

bool LiesOnLayer(TG_Varnik* AItem, std::int32_t ALayerNumber) {
  return AItem != nullptr && ElementLayer(*AItem) == ALayerNumber;
}

// The top-level collection with AArrange, then the children of every top-level group that
// AEnterGroup admits.
template <class FArrange, class FEnter>
bool ArrangeTopLevelAndGroups(TGClass_GraphicObjects& AObjects, FArrange&& AArrange, FEnter&& AEnterGroup) {
  // The top level goes first, so the loop below meets the groups in their new order. It goes one
  // level deep: a group inside a group moves as an item, but its own children are not rearranged.
  bool moved = AArrange(AObjects);
  for (std::int32_t i = 0; i < AObjects.Count(); ++i) {
    TG_Varnik* element = AObjects.ElementAt(i);
    TGClass_GraphicObjects* children = element != nullptr ? GroupObjectsOf(*element) : nullptr;
    // The call stands before "|| moved" on purpose: the other way round, short-circuiting would
    // skip every group after the first move.
    if (children != nullptr && AEnterGroup(element)) moved = AArrange(*children) || moved;
  }
  return moved;
}

template <class TElement>
TElement* AppendElement(TGClass_GraphicObjects& ElementList) {
  return ElementList.InsertItem(TG_Varnik::CreateWithParent<TElement>(&ElementList));
}

// Placed (left, top, width, height) on ALayer and fixed, with a copy of AStyle in the element's
// own style record when one is given.
template <class TElement, class FStyleOf>
TElement* AddPlacedElement(TGClass_GraphicObjects& ElementList, const TRect32& APlace, std::uint8_t ALayer,
                           const TG_Varnik* AStyle, FStyleOf&& AStyleOf) {
  auto* element = AppendElement<TElement>(ElementList);
  // The rectangle serves as four plain numbers here: {10, 20, 30, 5} means 30 wide and 5 high at
  // (10, 20), not a right edge at 30.
  element->SetBasicProperties(APlace.left, APlace.top, APlace.right, APlace.bottom, ALayer);
  // AStyleOf runs only when a style is given; an element that returns no style record keeps its
  // defaults.
  if (TG_Varnik* own = AStyle != nullptr ? AStyleOf(*element) : nullptr) own->AssignClass(AStyle);
  return element;
}

}  // namespace

// ---- Order of the selected elements ----

void TGClass_Graphic::OBJECTS_ArangeSelected(TRect32& AInvRect, bool AToFront) {
  // A selected group moves as a whole and keeps its inner order; only groups that are not selected
  // have their selected children rearranged. Without a collection AInvRect stays as the caller
  // passed it.
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  ArrangeTopLevelAndGroups(
      *objects,
      [&](TGClass_GraphicObjects& AObjects) {
        return AToFront ? SelectedToFront(*this, AObjects) : SelectedToBack(*this, AObjects);
      },
      [&](TG_Varnik* AGroup) { return !SelectedFor(*this, AGroup); });
  GetExtRForSelectedTypes({}, AInvRect);
  // Done whether or not anything moved, since the result of the arrangement is not looked at;
  // OBJECTS_ArangeLayer marks only after a move.
  MarkChanged();
}

// Backward means all the way to the back, not one place down.
void TGClass_Graphic::OBJECTS_ArangeBackward(TRect32& AInvRect) { OBJECTS_ArangeSelected(AInvRect, false); }

void TGClass_Graphic::OBJECTS_ArangeForward(TRect32& AInvRect) { OBJECTS_ArangeSelected(AInvRect, true); }

// ---- Order of a layer's elements ----

bool TGClass_Graphic::OBJECTS_ArangeElementsBackward(TGClass_GraphicObjects& Objects, std::int32_t ALayerNumber,
                                                     TRect32& AInvRect) {
  const std::int32_t n = Objects.Count();
  if (n <= 1) return false;
  bool moved = false;
  // c counts the elements already moved to the back, and the loop stops before reaching them, so
  // each element is met once and the layer keeps its inner order. With capitals on the layer, a B
  // c D becomes D a B c, then B D a c, and ends at k = 1, c = 2.
  for (std::int32_t k = n - 1, c = 0; k >= c;) {
    TG_Varnik* element = Objects.ElementAt(k);
    if (LiesOnLayer(element, ALayerNumber)) {
      AddElementRect(element, AInvRect);
      Objects.MoveItem(k, 0);
      ++c;
      // True also when the moves restore the old order: two elements both on the layer swap twice,
      // and the collection still counts as moved.
      moved = true;
    } else {
      --k;
    }
  }
  if (moved) Objects.SetSortIDsByOrder();
  return moved;
}

bool TGClass_Graphic::OBJECTS_ArangeElementsForward(TGClass_GraphicObjects& Objects, std::int32_t ALayerNumber,
                                                    TRect32& AInvRect) {
  const std::int32_t n = Objects.Count();
  if (n <= 1) return false;
  bool moved = false;
  // Mirror of the backward loop: the places after c hold the moved elements. With capitals on the
  // layer, A b C d becomes b C d A, then b d A C, and ends at k = 2, c = 1.
  for (std::int32_t k = 0, c = n - 1; c >= k;) {
    TG_Varnik* element = Objects.ElementAt(k);
    if (LiesOnLayer(element, ALayerNumber)) {
      AddElementRect(element, AInvRect);
      Objects.MoveItem(k, n - 1);
      --c;
      moved = true;
    } else {
      ++k;
    }
  }
  if (moved) Objects.SetSortIDsByOrder();
  return moved;
}

// Arranges the top level only, without entering groups, and does not mark the graphic changed; the
// caller learns of a move from the result.
bool TGClass_Graphic::OBJECTS_ArangeElementsForward(std::int32_t ALayerNumber) {
  TGClass_GraphicObjects* objects = GraphicObjects();
  TRect32 discarded{};
  return objects != nullptr && OBJECTS_ArangeElementsForward(*objects, ALayerNumber, discarded);
}

void TGClass_Graphic::OBJECTS_ArangeLayer(TRect32& AInvRect, std::int32_t ALayerNumber, bool AToFront) {
  AInvRect = {};
  // -1 stands for the selected layer, or layer 0 when the graphic has no layers. It is resolved
  // before the lambda below reads the number by reference.
  if (ALayerNumber == -1) ALayerNumber = GraphicLayers() != nullptr ? GraphicLayers()->SelectedLayer : 0;
  TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return;
  const bool moved = ArrangeTopLevelAndGroups(
      *objects,
      [&](TGClass_GraphicObjects& AObjects) {
        // Both calls widen the same AInvRect, so it ends up covering the layer's elements of the
        // top level and of all groups entered.
        return AToFront ? OBJECTS_ArangeElementsForward(AObjects, ALayerNumber, AInvRect)
                        : OBJECTS_ArangeElementsBackward(AObjects, ALayerNumber, AInvRect);
      },
      [](TG_Varnik*) { return true; });
  if (moved) MarkChanged();
}

void TGClass_Graphic::OBJECTS_ArangeLayerBackward(TRect32& AInvRect, std::int32_t ALayerNumber) {
  OBJECTS_ArangeLayer(AInvRect, ALayerNumber, false);
}

void TGClass_Graphic::OBJECTS_ArangeLayerForward(TRect32& AInvRect, std::int32_t ALayerNumber) {
  OBJECTS_ArangeLayer(AInvRect, ALayerNumber, true);
}

// ---- Simple elements made by program code ----

TG_Varnik* TGClass_Graphic::OBJECTS_AddRectangle(TGClass_GraphicObjects& ElementList, std::int32_t AXPos,
                                                 std::int32_t AYPos, std::int32_t AXWide, std::int32_t AYWide,
                                                 std::uint8_t ALayer, const TG_Varnik* ASignOutLine) {
  return AddPlacedElement<TGClass_DrawRectangle>(ElementList, {AXPos, AYPos, AXWide, AYWide}, ALayer, ASignOutLine,
                                                 [](auto& AElement) { return AElement.GetSignOutLine(); });
}

TG_Varnik* TGClass_Graphic::OBJECTS_AddLine(TGClass_GraphicObjects& ElementList, std::int32_t AXPos,
                                            std::int32_t AYPos, std::int32_t AXWide, std::int32_t AYWide,
                                            std::uint8_t ALayer, const TG_Varnik* ALine) {
  return AddPlacedElement<TGClass_DrawLine>(ElementList, {AXPos, AYPos, AXWide, AYWide}, ALayer, ALine,
                                            [](auto& AElement) { return AElement.GetOutLine(); });
}

TG_Varnik* TGClass_Graphic::OBJECTS_AddSymbol(TGClass_GraphicObjects& ElementList, std::int32_t AXPos,
                                              std::int32_t AYPos, std::int32_t AXWide, std::int32_t AYWide,
                                              std::uint8_t ALayer, const TG_Varnik* AGraphicSymbol) {
  return AddPlacedElement<TGClass_DrawSymbol>(ElementList, {AXPos, AYPos, AXWide, AYWide}, ALayer, AGraphicSymbol,
                                              [](auto& AElement) { return AElement.GetSymbol(); });
}

TG_Varnik* TGClass_Graphic::OBJECTS_AddImage(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                                             std::int32_t AXPos, std::int32_t AYPos, std::int32_t AXWidth,
                                             std::int32_t AYHeight, TVarnikStream& AStream) {
  // No style is passed, so the lambda is never called and only fills the parameter.
  auto* picture = AddPlacedElement<TGClass_DrawPicture>(ElementList, {AXPos, AYPos, AXWidth, AYHeight}, ALayer,
                                                        nullptr, [](auto&) { return nullptr; });
  // The picture is read before CalcDraw, so that the calculation works with the loaded picture.
  // The element stays in the list even when it has no data source.
  if (TGClass_PictureDataSource* source = picture->DataSource()) source->PictureFromStream(AStream);
  TMeasuringContext display;
  picture->CalcDraw(&display);
  return picture;
}

TG_Varnik* TGClass_Graphic::OBJECTS_AddText(TGClass_GraphicObjects& ElementList, std::int32_t AXPos,
                                            std::int32_t AYPos, std::uint8_t ALayer, std::string_view AText,
                                            std::int32_t AAlign, const TG_Varnik* AFont, TDeviceContext* CalcDC) {
  auto* text = AppendElement<TGClass_DrawText>(ElementList);
  // The alignment keeps only its low 16 bits. AFont may be null or of another class; the cast then
  // yields null and the text is set without a given font.
  text->SetProperties(AXPos, AYPos, ALayer, AText, static_cast<std::uint16_t>(AAlign),
                      dynamic_cast<const TGClass_Font*>(AFont), CalcDC);
  return text;
}

TG_Varnik* TGClass_Graphic::OBJECTS_AddTextClipped(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                                                   std::string_view AText, const TG_Varnik* AFont,
                                                   std::int32_t AXPos, std::int32_t AYPos, std::int32_t AWidth) {
  // Empty text adds no element, so callers must expect null.
  if (AText.empty()) return nullptr;
  TMeasuringContext display;
  const auto* font = dynamic_cast<const TGClass_Font*>(AFont);
  const std::int32_t align = font != nullptr ? font->TextAlign() : 0;
  TG_Varnik* element = OBJECTS_AddText(ElementList, AXPos, AYPos, ALayer, AText, align, AFont, &display);
  std::string remaining(AText);
  // A width equal to AWidth already counts as too wide. "Sand" is tried whole, then as "San...",
  // "Sa...", "S..." and at last "...", which stays even if it is still too wide, because nothing
  // is left to cut.
  while (AsGraphicElement(element)->XWide() >= AWidth && !remaining.empty()) {
    // The rejected element leaves the list before the next is appended, so exactly one text
    // remains at the end.
    ElementList.FreeI(element);
    // Cuts one character rather than one byte, so a multi-byte UTF-8 character is never split. The
    // dots are not part of remaining and are added afresh each round.
    remaining = CharSubstr(remaining, 0, CharLength(remaining) - 1);
    element = OBJECTS_AddText(ElementList, AXPos, AYPos, ALayer, remaining + std::string(kClippedTextEnd), align,
                              AFont, &display);
  }
  return element;
}

}  // namespace varnik
