// The variable picture's map branch: a map document drawn with the element's own map layout
// (item 4), its centre placed on the object, and the features drawn over it. The layout lies
// with the maps, above this library: it is reached through IVarnikVariablePictureMapLayout.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/model/ClassIds.h"
#include "core/net/CoordinateService.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/Trim.h"
#include "core/util/FieldTypes.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/frames/VariablePictureMap.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/documents/MapLayoutScale.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/pictures/PictureRecords.h"
#include "model/documents/DocumentItem.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The refresh rectangle's margin round the element and its legend.
constexpr std::int32_t kRefreshMargin = 100;

TDocumentRect DocumentRectOf(const TRect32& ARect) { return {ARect.left, ARect.top, ARect.right, ARect.bottom}; }

// A macro's value as a number: the decimal comma allowed.
bool MacroNumber(const std::string& AText, double& AValue) {
  // The text is tried first with its decimal separator turned into a dot, so "12,5" is read as
  // 12.5, and then as it stands. False means that neither form is a number, and the caller must
  // not use AValue.
  return TryTextToFloat(DecimalSeparatorToDot(Trim(AText)), AValue) ||
         TryTextToFloat(Trim(AText), AValue);
}

}  // namespace

// Null stands for two cases, no stored layout and a layout without this interface, since
// dynamic_cast passes null through. The callers in this file test the result before using it.
IVarnikVariablePictureMapLayout* TGClass_DrawVarPicture::MapLayout() const {
  return dynamic_cast<IVarnikVariablePictureMapLayout*>(GetEGISMapLayout());
}

// The gate of the whole map branch: for a picture of another kind, for no current document and for
// a document that is no map it gives null, and the methods built on it then do nothing or answer
// null or false.
TGClass_DocumentItem* TGClass_DrawVarPicture::ShownMapDocument() const {
  const TGClass_PictureDataSource* D = DataSource();
  if (D == nullptr || D->PictureType() != gpt_adc) return nullptr;
  TGClass_DocumentItem* document = D->CurrentADCObject();
  return document != nullptr && document->IsEGISMap() ? document : nullptr;
}

void TGClass_DrawVarPicture::BeforeADCPrepare() {
  // Ties the document to this element's layout before it is prepared. EGIS_GetMapInfo later reads
  // the information from the same document.
  if (TGClass_DocumentItem* document = ShownMapDocument()) document->EGIS_CreateMapInfo(GetEGISMapLayout());
}

bool TGClass_DrawVarPicture::INFO_NeedPrintReCalc() { return ShownMapDocument() != nullptr; }

TADC_EGISMapInfo* TGClass_DrawVarPicture::EGIS_GetMapInfo() {
  TGClass_DocumentItem* document = ShownMapDocument();
  return document != nullptr ? document->ADC_EGISMapInfo() : nullptr;
}

// Fits the map's rectangle to the element's present ExtR. CalcDraw and DrawToDevice both call it,
// so the map follows an element that was moved or resized in between; without a map it does
// nothing.
void TGClass_DrawVarPicture::EGIS_RefreshMapInfo() {
  if (TADC_EGISMapInfo* info = EGIS_GetMapInfo()) RecalcMapLayoutRect(*info, DocumentRectOf(ExtR));
}

void TGClass_DrawVarPicture::CalcDraw(TDeviceContext* CalcDC) {
  TGClass_DrawPicture::CalcDraw(CalcDC);
  // Runs after the base calculation so that it works with ExtR as that step left it. The centre is
  // checked last, through the same map information.
  EGIS_RefreshMapInfo();
  EGIS_CheckUserCenterCoordinates();
}

void TGClass_DrawVarPicture::CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed,
                                        std::int32_t ByX, std::int32_t ByY, std::int32_t World2) {
  TGClass_DrawPicture::CornerMove(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
  IVarnikVariablePictureMapLayout* layout = MapLayout();
  TADC_EGISMapInfo* info = EGIS_GetMapInfo();
  // Without a user centre there is nothing to adjust, and the rectangle is left for the next
  // CalcDraw or DrawToDevice to fit.
  if (layout == nullptr || info == nullptr || !layout->EGIS_UsesUserCenter()) return;
  // The scale the map had, over the new rectangle.
  const double scale = MapScale(*info);
  RecalcMapLayoutRect(*info, DocumentRectOf(ExtR));
  // The null extent selects the way that works from a scale. The scale was read before the
  // rectangle was recalculated, so the resized map shows more or less ground and does not stretch
  // the same piece.
  layout->EGIS_AdjustUserCenter(nullptr, scale, info->MapLayoutRect);
}

// Takes the base rectangle, widens it by the legend and then adds the margin. A base of left 500,
// top 300, right 900, bottom 700 with a legend starting at left 350 and top 300 becomes left 250,
// top 200, right 1000, bottom 800.
TRect32 TGClass_DrawVarPicture::CalculateScreenRefreshRectangle() {
  TRect32 rect = TGClass_DrawPicture::CalculateScreenRefreshRectangle();
  const IVarnikVariablePictureMapLayout* layout = MapLayout();
  const TADC_EGISMapInfo* info = EGIS_GetMapInfo();
  if (layout != nullptr && info != nullptr && info->DrawLegend()) {
    const TDocumentRect legend = layout->EGIS_LegendRect(info->MapLayoutRect);
    // A legend below the map lies inside the element; one beside or above it widens the rectangle.
    if (!legend.IsEmpty()) {
      rect.left = std::min(rect.left, legend.Left);
      rect.right = std::max(rect.right, legend.Right);
      rect.top = std::min(rect.top, legend.Top);
    }
  }
  rect = {rect.left - kRefreshMargin, rect.top - kRefreshMargin, rect.right + kRefreshMargin,
          rect.bottom + kRefreshMargin};
  // Kept in the member as well as returned, so that the stored rectangle includes legend and
  // margin too.
  ScreenRefreshRectangle = rect;
  return rect;
}

void TGClass_DrawVarPicture::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                          const TGL_DrawOptions& DrawOpt) {
  // The order matters: the rectangle is fitted before the base class draws the map, and the
  // features come last because they lie over the map and read the same rectangle.
  EGIS_RefreshMapInfo();
  TGClass_DrawPicture::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  EGIS_DrawFeatures(DrawDC, ParentClass, World, DrawOpt);
}

// Moves the centre only when everything needed is there: a layout that uses a user centre, a
// location object, three macros that give numbers, map information and a conversion that succeeds.
// When one of these is missing, the centre stays where it was.
void TGClass_DrawVarPicture::EGIS_CheckUserCenterCoordinates() {
  IVarnikVariablePictureMapLayout* layout = MapLayout();
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject());
  if (layout == nullptr || object == nullptr || !layout->EGIS_UsesUserCenter()) return;
  std::string xMacro, yMacro, epsgMacro;
  layout->EGIS_CenterMacros(xMacro, yMacro, epsgMacro);
  const std::int32_t language = object->GetLanguageID();
  const std::string unitSystem = INFO_UnitSystem();
  double x = 0, y = 0;
  std::int32_t epsg = 0;
  // The tests stop at the first macro that gives no number. Coordinates may have decimals, whereas
  // the coordinate system's number must be a whole one.
  if (!MacroNumber(object->TRANSLATE_GeneralData(xMacro, language, unitSystem, {}), x) ||
      !MacroNumber(object->TRANSLATE_GeneralData(yMacro, language, unitSystem, {}), y) ||
      !TryParseInt32(Trim(object->TRANSLATE_GeneralData(epsgMacro, language, unitSystem, {})), epsg))
    return;
  const TADC_EGISMapInfo* info = EGIS_GetMapInfo();
  if (info == nullptr) return;
  double mapX = x, mapY = y;
  // The object's coordinates are in the system its own macro names, and the layout needs them in
  // the map's. After a failed conversion the unconverted values are not used.
  if (!CoordConvert2DByEPSG(epsg, info->PRINT_MapEPSG(), x, y, mapX, mapY)) return;
  layout->EGIS_SetCenter(mapX, mapY);
}

void TGClass_DrawVarPicture::EGIS_DrawFeatures(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                               const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
  IVarnikVariablePictureMapLayout* layout = MapLayout();
  const TADC_EGISMapInfo* info = EGIS_GetMapInfo();
  IVarnikGraphic* graphic = nullptr;
  // No features without a map under them: LastDrawOK is tested because this runs right after the
  // base class's drawing.
  if (!LastDrawOK || layout == nullptr || info == nullptr || !GetGraphicInterface(graphic) || graphic == nullptr) return;
  // Gathers what the layout needs to know about this element and its map, so that the maps can
  // place their features without access to the picture's classes.
  TVariablePictureMapArea area;
  area.Layer = Layer();
  area.ElementX = XPos();
  area.ElementY = YPos();
  area.MapRect = info->MapLayoutRect;
  area.DisplayExtent = info->DisplayExtent();
  area.MapScale = MapScale(*info);
  area.ScalebarWidth = info->ScalebarWidth();
  area.MapUnits = info->PRINT_MapUnits();
  area.MapEPSG = info->PRINT_MapEPSG();
  // A borrowed pointer: the area does not keep the map alive, so it must not be used after the map
  // information has gone.
  area.Map = info->FVarnikMap;
  // Below the graphic, so that the elements find it; freed with them on every way out.
  const std::unique_ptr<TGClass_GraphicObjects> elements =
      TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(dynamic_cast<TG_Varnik*>(graphic));
  layout->EGIS_AddFeatureElements(*graphic, *elements, area, DrawDC);
  // The elements are drawn while the list still exists. It is freed on leaving this method, so the
  // features are made anew for the next drawing.
  DRAW_RenderElementList(*elements, DrawDC, ParentClass, World, DrawOpt);
}

// ---- The map rotation of the quick view ----

TGClass_GraphicElementar* TGClass_DrawVarPicture::QView_IAmQVClassHandler(TG_Varnik& Config) {
  // The three quick-view methods share this condition, the rotation's class ID and an available
  // layout. Other settings are left to the base class.
  if (Config.GetVarnikClassRegGUID() == kQVC_MapRotationClassID && MapLayout() != nullptr) return this;
  return TGClass_DrawPicture::QView_IAmQVClassHandler(Config);
}

bool TGClass_DrawVarPicture::QView_PrepareConfigClass(TG_Varnik& Config) {
  const IVarnikVariablePictureMapLayout* layout = MapLayout();
  if (Config.GetVarnikClassRegGUID() != kQVC_MapRotationClassID || layout == nullptr)
    return TGClass_DrawPicture::QView_PrepareConfigClass(Config);
  // The setting keeps whole degrees of a turn.
  const double degrees = std::fmod(std::fmod(std::round(layout->EGIS_NorthArrowAngle()), 360) + 360, 360);
  // An angle of -90.4 is rounded to -90, stays -90 after the first fmod and becomes 270. An angle
  // of 359.6 is rounded to 360 and ends as 0. The value thus lies between 0 and 359, as the
  // unsigned word cannot hold a negative one.
  Config.SetPVWord16(TGClass_QVC_MapRotation::AngleIdent, static_cast<std::uint16_t>(degrees));
  return true;
}

void TGClass_DrawVarPicture::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  IVarnikVariablePictureMapLayout* layout = MapLayout();
  if (Config.GetVarnikClassRegGUID() != kQVC_MapRotationClassID || layout == nullptr) {
    TGClass_DrawPicture::QView_DoPropChange(Config, TheAction);
    return;
  }
  // A setting read without its angle (a class not built) would turn the arrow north.
  if (Config.FindProperty(TGClass_QVC_MapRotation::AngleIdent) == nullptr) return;
  // The layout receives the whole degrees of the setting, so a fraction its angle had before is
  // gone after a change.
  layout->EGIS_SetNorthArrowAngle(Config.GetPVWord16(TGClass_QVC_MapRotation::AngleIdent));
  PropertyChangeCalcDrawPictDC();
}

}  // namespace varnik
