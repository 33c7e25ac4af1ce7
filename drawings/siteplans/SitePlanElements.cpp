// The elements a site plan keeps for each object (symbols, labels, tick lines), filled from the
// object's scenes and data, and their place on the paper.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanPlacement.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The element counts as fixed: the editor does not move it by hand.
constexpr std::uint16_t kStyleSitePlanElement = 32;
// A data-driven size below this (tenths of a millimetre), or none, takes the default.
constexpr std::int32_t kMinDataSymbolSize = 2, kDefaultDataSymbolSize = 20;

// Scenes of other types, and the GLOT_Null that stands for a missing scene, make no elements.
bool IsElementScene(TGL_OType AType) {
  return AType == GLOT_DrawText || AType == GLOT_DrawLine || AType == GLOT_DrawSymbol;
}

// Whatever is neither text nor line comes out as a symbol, so the type must have passed
// IsElementScene first.
const TVarnikClass& ElementClassOf(TGL_OType AType) {
  if (AType == GLOT_DrawText) return TGClass_DrawText::StaticVarnikClass();
  if (AType == GLOT_DrawLine) return TGClass_DrawLine::StaticVarnikClass();
  return TGClass_DrawSymbol::StaticVarnikClass();
}

// name=value replaced or appended; unlike SetValue an empty value keeps its line, as the legend
// lists every symbol number met.
void PutNameValue(TStringList& AList, const std::string& AName, std::string_view AValue) {
  std::string line = AName + "=" + std::string(AValue);
  // A name already listed is replaced in its row, so a symbol number met on several objects stays
  // one entry and carries the text of the last one.
  if (const int index = AList.IndexOfName(AName); index >= 0)
    AList.Put(index, std::move(line));
  else
    AList.Add(std::move(line));
}

// The collection that owns the element frees it; one without a parent is left alone. Callers must
// drop their own pointers to the element as well, since this reaches none of them.
void FreeFromGraphic(TG_Varnik* AElement) {
  if (AElement->ParentVarnik != nullptr) AElement->ParentVarnik->FreeCollectionItem(AElement);
}

}  // namespace

// ---- Filling one element (members of the object) ----

void TGClass_SitePlanObject::CheckSymbolScene(TGClass_DrawSymbol& DrawSymbol, const TGClass_SitePlanScene& SitePlanScene,
                                              TDeviceContext* CalcDC) {
  const auto* symbol = dynamic_cast<const TGClass_SitePlanSymbol*>(SitePlanScene.SceneObject());
  TGClass_GraphicSymbol* graphicSymbol = DrawSymbol.GetSymbol();
  if (symbol == nullptr || graphicSymbol == nullptr) return;
  const TGClass_SitePlanSymbolType* symbolType = symbol->SymbolType();
  const TGClass_SitePlanColorType* colorType = symbol->ColorType();
  const TGClass_SitePlanSizeType* sizeType = symbol->SizeType();
  const TGClass_SitePlanSymbolParams* symbolParams = symbol->SymbolParams();

  // The symbol number is either fixed in the scene or read from the object's data, with 0 when
  // there is no object. Only numbers read from the data enter the legend lists: number 7 with
  // description "Well" and order 3 gives "7=Well" in one list and "7=3" in the other.
  if (TGClass_SingleSymbol* defs = graphicSymbol->SymbolDefs(); defs != nullptr && symbolType != nullptr) {
    defs->SetSymbTab(symbolType->SymbTab());
    defs->SetSymbolAngle(symbolType->SymbolAngle());
    defs->SetScaleRotatedSymbol(false);
    std::int32_t number = symbolType->Index();
    if (symbolType->MustReadFromData()) {
      std::string description;
      std::int32_t order = 0;
      number = VarnikObject ? VarnikObject->GENDATA_GetSitePlanSymbol(symbolType->DataSource(), description, order) : 0;
      const std::string key = std::to_string(number);
      if (SitePlanScene.SymbolLegendDescriptions) PutNameValue(*SitePlanScene.SymbolLegendDescriptions, key, description);
      if (SitePlanScene.SymbolLegendOrders) PutNameValue(*SitePlanScene.SymbolLegendOrders, key, std::to_string(order));
    }
    // The index has 16 bits. Without the clamp a number of -1 would wrap to 65535 and 65536 to 0;
    // they become 0 and 65535 instead.
    defs->SetIndex(static_cast<std::uint16_t>(std::clamp(number, 0, 0xFFFF)));
  }

  TGClass_SignOutLine* signOutLine = graphicSymbol->SignOutLine();
  TGClass_GraphicSign* sign = signOutLine != nullptr ? signOutLine->Sign() : nullptr;
  TGClass_SignColors* colors = sign != nullptr ? sign->Colors() : nullptr;
  std::int32_t signColor = colorType != nullptr ? colorType->Color() : 0;
  if (colorType != nullptr && colorType->MustReadFromData()) {
    // Stored colour numbers count from 1; the empty descriptor reads the standard palette.
    const std::int32_t index =
        VarnikObject ? WrapSub(VarnikObject->GENDATA_GetFieldContentInteger(colorType->DataSource()), 1) : -1;
    // A stored 1 reads palette entry 0, and an object that is missing asks for entry -1. Without a
    // registry the colour set in the scene stays.
    if (const TSGN_SgnReg* registry = SignLibraries()) signColor = registry->GetColorByIndex("", index);
  }
  if (colors != nullptr) {
    colors->SetSignColor(signColor);
    if (colorType != nullptr) colors->SetTransparent(colorType->Transparent());
  }
  if (TGClass_Line* outline = signOutLine != nullptr ? signOutLine->OutLine() : nullptr; outline != nullptr) {
    // The line style is copied before the colour is set, so that the sign's colour has the last
    // word over the one the style brings along.
    if (symbolParams != nullptr && symbolParams->Line() != nullptr) outline->AssignClass(symbolParams->Line());
    if (symbolParams != nullptr && symbolParams->LineColorFromSymbol()) outline->SetColor(signColor);
  }

  std::int32_t width = 0, height = 0;
  if (sizeType != nullptr && sizeType->MustReadFromData()) {
    // The field holds millimetres.
    const double millimetres = VarnikObject ? VarnikObject->GENDATA_GetFieldContentReal(sizeType->DataSource())
                                            : std::nan("");
    // A field of 3.5 gives 35 tenths. A field of 0.1 gives 1, which is below the minimum, and
    // becomes 20, that is 2 mm; so does an empty field that reads as NaN.
    std::int32_t size = std::isfinite(millimetres) ? RoundHalfEvenInt32(millimetres * 10) : kDefaultDataSymbolSize;
    if (size < kMinDataSymbolSize) size = kDefaultDataSymbolSize;
    width = height = size;
  } else if (sizeType != nullptr) {
    width = sizeType->SizeX();
    height = sizeType->SizeY();
  }

  const std::int32_t offsetX = SitePlanScene.OffsetX(), offsetY = SitePlanScene.OffsetY();
  // Grows the box around all symbols of the object, measured from its point. As the box starts at
  // zero, it also contains the point itself. A symbol 35 wide at offset 10 reaches from 10 - 17 =
  // -7 to 10 + 17 = 27.
  SymbolDimension.left = std::min(SymbolDimension.left, offsetX - width / 2);
  SymbolDimension.top = std::min(SymbolDimension.top, offsetY - height / 2);
  SymbolDimension.right = std::max(SymbolDimension.right, offsetX + width / 2);
  SymbolDimension.bottom = std::max(SymbolDimension.bottom, offsetY + height / 2);
  // The offset is kept on the element because the object's place on the paper is only applied
  // later, when PlaceObjectElements adds the two.
  DrawSymbol.SitePlanSceneOffsetX = offsetX;
  DrawSymbol.SitePlanSceneOffsetY = offsetY;
  DrawSymbol.SetXWide(width);
  DrawSymbol.SetYWide(height);
  DrawSymbol.CalcDraw(CalcDC);
}

void TGClass_SitePlanObject::CheckTextScene(TGClass_DrawText& DrawText, const TGClass_SitePlanScene& SitePlanScene,
                                            TDeviceContext* CalcDC) {
  const auto* textOut = dynamic_cast<const TGClass_TextOut*>(SitePlanScene.SceneObject());
  if (textOut == nullptr) return;
  const TGClass_TextParams* params = textOut->TextParams();
  std::string label = params != nullptr ? params->Text() : std::string();
  // Without an object there is nothing to translate against, and the label becomes empty rather
  // than showing the raw text. A label that is not empty also proves that params is not null,
  // which the call below relies on.
  if (!label.empty() && VarnikObject) {
    std::uint8_t language = 0;
    TSVO_TransOpts options;
    params->PrepareTranslationParams(static_cast<std::uint8_t>(VarnikObject->GetLanguageID()), language, options);
    const IVarnikGraphic* graphic = GraphicOf(*this);
    label = VarnikObject->TRANSLATE_GeneralData(label, language, graphic != nullptr ? graphic->UnitSystemName() : "",
                                                options);
    // Trailing line breaks ("\", which the translation turns into CR) would only add empty
    // rows to the label block.
    while (!label.empty() && (label.back() == '\\' || label.back() == '\r')) label.pop_back();
  } else {
    label.clear();
  }
  // Font and text go in before CalcDraw, and the sizes are read after it, so that the label block
  // is measured with the new content.
  if (TGClass_Font* font = DrawText.GetFont(); font != nullptr && textOut->Font() != nullptr)
    font->AssignClass(textOut->Font());
  if (TGClass_TextParams* elementParams = DrawText.TextParams()) elementParams->SetText(label);
  DrawText.CalcDraw(CalcDC);
  DrawText.SitePlanSceneOffsetX = SitePlanScene.OffsetX();
  DrawText.SitePlanSceneOffsetY = SitePlanScene.OffsetY();
  // Several text scenes form one label block.
  CurrentTextW = std::max(CurrentTextW, WrapAdd(DrawText.XWide(), SitePlanScene.OffsetX()));
  // The block runs from 0 to the farthest right and bottom edge: two rows 25 high at offsets 0 and
  // 30 make it 55 high, the gap included. A negative offset does not enlarge it.
  CurrentTextH = std::max(CurrentTextH, WrapAdd(DrawText.YWide(), SitePlanScene.OffsetY()));
}

// Only the line style is set here. The ends depend on where the label lands, so
// PlaceObjectElements sets the position.
void TGClass_SitePlanObject::CheckLineScene(TGClass_DrawLine& DrawLine, const TGClass_SitePlanScene& SitePlanScene) {
  const auto* line = dynamic_cast<const TGClass_Line*>(SitePlanScene.SceneObject());
  if (TGClass_Line* outline = DrawLine.GetOutLine(); outline != nullptr && line != nullptr) outline->AssignClass(line);
}

// ---- The plan's side ----

void TGClass_SitePlan::RefreshObjectElements(TGClass_SitePlanObject& SitePlanObject, TDeviceContext* CalcDC) {
  if (!SitePlanObject.VarnikObject || GetParentGraphicObjects() == nullptr) return;
  // The element name, the label's language and its translation each look up the general-data
  // structure: one walk of the definitions serves them all.
  const TStructureLookupScope lookups(*SitePlanObject.VarnikObject);
  // The scene checks only ever enlarge these measures. They must start from zero at each rebuild,
  // or a symbol or label that has since shrunk would keep its old space.
  SitePlanObject.SymbolDimension = {};
  SitePlanObject.CurrentTextW = 0;
  SitePlanObject.CurrentTextH = 0;
  BuildObjectElements(SitePlanObject, CalcDC);
}

// Matches the elements already in the drawing with the scenes instead of making all of them anew.
// It takes those bearing the object's name, gives each visible scene the one of its type and layer
// or adds a new one, fills it, and frees what no scene claimed. Handles the scenes can reuse
// therefore keep their pointers across rebuilds.
void TGClass_SitePlan::BuildObjectElements(TGClass_SitePlanObject& SitePlanObject, TDeviceContext* CalcDC) {
  TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const TGClass_SitePlanScenes* scenes = SitePlanScenes();
  if (elements == nullptr || scenes == nullptr) return;
  if (!SitePlanObject.GraphicObjects) SitePlanObject.GraphicObjects = std::make_unique<std::vector<TG_Varnik*>>();
  std::vector<TG_Varnik*>& own = *SitePlanObject.GraphicObjects;
  const std::string name = GetObjectElementName(SitePlanObject);
  TGClass_GraphicObjects::TCollector previous = TakeObjectElements(name);
  // Layer 0 holds the user's elements: a scene without a layer of its own (a plan not started)
  // makes none there and takes none away.
  std::erase_if(previous, [](TG_Varnik* candidate) {
    const auto* element = dynamic_cast<const TGClass_GraphicElementar*>(candidate);
    return element == nullptr || element->Layer() == 0;
  });

  bool lineDone = false;
  for (std::int32_t i = 0; i < scenes->SceneCount(); ++i) {
    TGClass_SitePlanScene* scene = scenes->SceneAt(i);
    const TGL_OType type = scene != nullptr ? scene->SceneType() : GLOT_Null;
    if (!IsElementScene(type) || !scene->Visible()) continue;
    // Only the first visible line scene makes a tick line.
    if (type == GLOT_DrawLine && std::exchange(lineDone, true)) continue;
    const std::int32_t layer = scene->GraphicLayerID();
    if (layer == 0) continue;
    const auto found = std::find_if(previous.begin(), previous.end(), [&](TG_Varnik* candidate) {
      const auto* element = dynamic_cast<const TGClass_GraphicElementar*>(candidate);
      return element != nullptr && element->Ident() == type && element->Layer() == layer;
    });
    TG_Varnik* item = found != previous.end() ? *found : elements->AddClassToCollection(ElementClassOf(type));
    auto* element = dynamic_cast<TGClass_GraphicElementar*>(item);
    if (element == nullptr) continue;
    if (auto* text = dynamic_cast<TGClass_DrawText*>(element))
      SitePlanObject.CheckTextScene(*text, *scene, CalcDC);
    else if (auto* line = dynamic_cast<TGClass_DrawLine*>(element))
      SitePlanObject.CheckLineScene(*line, *scene);
    else if (auto* symbol = dynamic_cast<TGClass_DrawSymbol*>(element))
      SitePlanObject.CheckSymbolScene(*symbol, *scene, CalcDC);
    // Name, type and layer are what the next rebuild finds the element by. With another name or
    // layer it would be missed and a second one added beside it.
    element->SetElementName(name);
    element->SetLayer(static_cast<std::uint8_t>(layer));
    element->AddStyle(kStyleSitePlanElement);
    // An element found by name may not be in the object's list yet, while a reused one usually is;
    // the test adopts the first and avoids listing the second twice.
    if (std::find(own.begin(), own.end(), item) == own.end()) own.push_back(item);
    // A claimed element leaves the candidates, so the loop below does not free it and a second
    // scene of the same type and layer gets another one. The iterator still holds, as nothing has
    // changed the vector since the search.
    if (found != previous.end()) previous.erase(found);
  }
  // What is left belonged to scenes now hidden or gone.
  for (TG_Varnik* element : previous) {
    // The pointer leaves the object's list before the element is freed, as PlaceObjectElements
    // walks that list and would otherwise meet a dangling entry.
    std::erase(own, element);
    FreeFromGraphic(element);
  }
}

// Indexes the elements on the scenes' layers by name, so that rebuilding many objects needs one
// walk over the list instead of one search per object. The index does not follow later additions
// to the drawing. When the elements or scenes are missing no index is made, and the lookup
// searches directly.
void TGClass_SitePlan::BeginElementPass() {
  const TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  const TGClass_SitePlanScenes* scenes = SitePlanScenes();
  if (elements == nullptr || scenes == nullptr) return;
  auto layers = CreateRoot<TGClass_IDList>();
  layers->SetSeparatedIDs(scenes->GetLayersIDs(), U',', true, false);
  ElementsByName = std::make_shared<std::unordered_map<std::string, std::vector<TG_Varnik*>>>();
  // In list order, as a walk over the list collects them.
  for (std::int32_t i = 0; i < elements->Count(); ++i) {
    TG_Varnik* element = elements->ElementAt(i);
    const auto* elementar = dynamic_cast<const TGClass_GraphicElementar*>(element);
    // Names are folded to upper case here and again in TakeObjectElements, so "p1a" and "P1A"
    // share one entry. Both sides must fold alike or the lookup finds nothing.
    if (elementar != nullptr && layers->HasID(elementar->Layer()))
      (*ElementsByName)[UpperCaseAscii(elementar->ElementName())].push_back(element);
  }
}

// The index holds plain pointers, so it must not outlive the pass: elements freed later by other
// means would still be listed in it.
void TGClass_SitePlan::EndElementPass() { ElementsByName.reset(); }

// Within a pass the names come from the index and can be taken once; a second request for the same
// name returns an empty list. Outside a pass each call searches the drawing.
std::vector<TG_Varnik*> TGClass_SitePlan::TakeObjectElements(const std::string& AName) {
  TGClass_GraphicObjects::TCollector found;
  if (ElementsByName) {
    // Taken out of the index: what the caller frees must not stay behind in it.
    if (auto entry = ElementsByName->find(UpperCaseAscii(AName)); entry != ElementsByName->end()) {
      found = std::move(entry->second);
      ElementsByName->erase(entry);
    }
  } else if (const TGClass_GraphicObjects* elements = GetParentGraphicObjects()) {
    if (const TGClass_SitePlanScenes* scenes = SitePlanScenes())
      elements->CollectObjects(found, AName, scenes->GetLayersIDs());
  }
  return found;
}

// One placer then serves all placements until EndLabelPlacement. Without objects there is none.
void TGClass_SitePlan::BeginLabelPlacement() {
  const TGClass_SitePlanObjects* objects = SitePlanObjects();
  LabelPlacer = objects != nullptr ? std::make_shared<TSitePlanLabelPlacer>(*objects, true) : nullptr;
}

void TGClass_SitePlan::EndLabelPlacement() { LabelPlacer.reset(); }

// Needs the label size measured by RefreshObjectElements, the plan size from CalcPlanSize and the
// object's final paper point. Symbols are moved in any case; label and tick line are either placed
// or removed.
void TGClass_SitePlan::PlaceObjectElements(TGClass_SitePlanObject& SitePlanObject) {
  TGClass_SitePlanObjects* objects = SitePlanObjects();
  const TGClass_SitePlanParams* params = SitePlanParams();
  if (!SitePlanObject.GraphicObjects || GetParentGraphicObjects() == nullptr || objects == nullptr ||
      params == nullptr)
    return;
  std::vector<TG_Varnik*>& own = *SitePlanObject.GraphicObjects;

  // 1. The symbols at the object's point; their real position keeps the world coordinates.
  for (TG_Varnik* item : own) {
    auto* symbol = dynamic_cast<TGClass_DrawSymbol*>(item);
    if (symbol == nullptr) continue;
    symbol->SetXPos(WrapAdd(SitePlanObject.FinalPapX, symbol->SitePlanSceneOffsetX));
    symbol->SetYPos(WrapAdd(SitePlanObject.FinalPapY, symbol->SitePlanSceneOffsetY));
    symbol->SetExtention();
    symbol->CalcWorldCoord();
    // Written after CalcWorldCoord, so the object's own coordinates stand here without the scene
    // offset. A coordinate of 12.5 is stored as 1250.
    symbol->SetRXPos(SitePlanObject.XCalcCoord() * 100);
    symbol->SetRYPos(SitePlanObject.YCalcCoord() * 100);
  }

  // 2. The label's place.
  TSitePlanPlaceRequest request;
  request.RH = SitePlanObject.CurrentTextH;
  request.RB = SitePlanObject.CurrentTextW;
  request.MiniX = params->XPosition();
  request.MiniY = params->YPosition();
  // The label is to stay within the map's rectangle on the paper: a map at 200 that is 1500 wide
  // ends at 1700.
  request.MaxiX = WrapAdd(params->XPosition(), PlanLCMM);
  request.MaxiY = WrapAdd(params->YPosition(), PlanHCMM);
  request.IgnoreLimit = params->CTPIgnoreLimits();
  // Brings the tick length to the tenths of a millimetre used for paper positions: 25 becomes 250.
  request.MaxDiff = RoundHalfEvenInt32(params->CTPMaxTickLen() * 10.0);
  std::shared_ptr<TSitePlanLabelPlacer> placer = LabelPlacer;
  // Outside a pass a placer is built for this one call.
  if (!placer) placer = std::make_shared<TSitePlanLabelPlacer>(*objects, false);
  TSitePlanPlace place;
  const std::int32_t result = placer->CalcPlace(SitePlanObject, request, place);

  // 3. Label and tick line there, or 4. both removed until the next rebuild.
  if (result == 2 || params->CTPIgnoreOverlapping()) {
    SitePlanObject.TextPosCalculated = true;
    placer->LabelPlaced(SitePlanObject);
    const TRect32& textRect = SitePlanObject.TextRect;
    const std::int32_t w = WrapSub(textRect.right, textRect.left);
    const bool alignToTick = params->CTPTextAlignToTick();
    // Directions count from 1, so direction 1 reads entry 0. A direction outside the table throws
    // instead of reading past it. As ignored overlaps also lead here, CalcPlace has to supply a
    // direction even when its result is not 2.
    const std::uint16_t align = kSitePlanLabelDirections.at(static_cast<std::size_t>(place.DRichtung - 1)).TextAlign;
    for (TG_Varnik* item : own) {
      if (auto* text = dynamic_cast<TGClass_DrawText*>(item)) {
        std::int32_t x = WrapAdd(textRect.left, text->SitePlanSceneOffsetX);
        // Shifts each row within the block: a row 120 wide in a block of 200 moves by 40 when
        // centred, by 80 when right-aligned and not at all otherwise. The right bit is part of the
        // centre bits, so the masked value is compared whole; testing the right bit alone would
        // also catch centred text.
        if (alignToTick && (align & kTextAlignCenterBits) == kTextAlignCenterBits)
          x = WrapAdd(x, WrapSub(w, text->XWide()) / 2);
        else if (alignToTick && (align & kTextAlignCenterBits) == kTextAlignRightBit)
          x = WrapAdd(x, WrapSub(w, text->XWide()));
        text->SetXPos(x);
        text->SetYPos(WrapAdd(textRect.top, text->SitePlanSceneOffsetY));
        text->SetExtention();
        text->CalcWorldCoord();
        // Without alignment to the tick the font keeps the alignment that came with the scene's
        // font.
        if (TGClass_Font* font = text->GetFont(); font != nullptr && alignToTick) font->SetTextAlign(align);
      } else if (auto* line = dynamic_cast<TGClass_DrawLine*>(item)) {
        const bool toCentre = params->CTPTickToSymbolCenter();
        // The tick ends either at the object's point or at the end point chosen with the label's
        // place.
        const std::int32_t endX = toCentre ? SitePlanObject.FinalPapX : place.DXToPos;
        const std::int32_t endY = toCentre ? SitePlanObject.FinalPapY : place.DYToPos;
        // The last two arguments are distances from the start, not a second point: a line from 100
        // to 80 passes -20.
        line->SetElementPosition(place.DXPos, place.DYPos, WrapSub(endX, place.DXPos), WrapSub(endY, place.DYPos));
      }
    }
    return;
  }
  SitePlanObject.HasRemovedGraphicElements = true;
  // Symbols stay. Label and line are freed and leave the list in the same step; the next rebuild
  // no longer finds them by name and adds new ones.
  std::erase_if(own, [](TG_Varnik* item) {
    if (dynamic_cast<TGClass_DrawText*>(item) == nullptr && dynamic_cast<TGClass_DrawLine*>(item) == nullptr)
      return false;
    FreeFromGraphic(item);
    return true;
  });
}

}  // namespace varnik
