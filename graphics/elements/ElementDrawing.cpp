// The element base's drawing: the tests of a drawing pass, an element drawn as an area with its
// fill sign and outline on a device or into the graphic-export model, the error marking, the
// screen buffer, elements drawn through generated sub-elements, and the clipboard copy.
//
// Every rendered page passes here once per element: the tests and the area drawing allocate
// nothing beyond the pens, brushes and display-list records the drawing itself makes
// (bench/ElementDrawBench compares them with the same records made straight on a context).
#include "graphics/elements/ElementBase.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/util/UserDesktop.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementGeometry.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistryFill.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Fixed settings of the element base; the system never changes them.
constexpr bool kAutoScaleSigns = true;
constexpr std::int32_t kFullScale = 100;
constexpr std::string_view kVectorSignBlockName = "VARNIKSIGN";
// The screen buffer holds ten times the screen's pixels of the refresh rectangle.
constexpr std::int32_t kScreenBufferOversampling = 10;

const TGL_DrawFillOptions kAreaOptions{GLDT_BackFill, GLDT_OutLine};

// Sign fills are drawn as vector hatches only here; everywhere else as tiled pattern bitmaps.
bool IsVectorDestination(TGL_DestType OutDest) { return OutDest == GLDT_Printer || OutDest == GLDT_HTML; }

std::int32_t PlusOne(std::int32_t Value) {
  return Value == std::numeric_limits<std::int32_t>::max() ? Value : Value + 1;
}

TRect32 Normalized(const TRect32& R) {
  return {std::min(R.left, R.right), std::min(R.top, R.bottom), std::max(R.left, R.right), std::max(R.top, R.bottom)};
}

TRect32 Offset(const TRect32& R, std::int32_t DX, std::int32_t DY) {
  const auto add = [](std::int32_t A, std::int32_t B) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{A} + B, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  return {add(R.left, DX), add(R.top, DY), add(R.right, DX), add(R.bottom, DY)};
}

// The owning graphic as the persistent object it is, so that a temporary collection can hang
// below it; null outside a graphic.
TG_Varnik* GraphicObjectOf(const TGClass_GraphicElementar& AElement) {
  IVarnikGraphic* graphic = nullptr;
  return AElement.GetGraphicInterface(graphic) ? dynamic_cast<TG_Varnik*>(graphic) : nullptr;
}

// ---- Area drawing on a device ----

// A library fill's descriptor, flat record and pen width: only library fills read them.
std::string SignTabOf(const TElementAreaDrawing& Area) { return Area.Sign->SignDefs()->SignTab(); }
TDrawSign DrawSignOf(const TElementAreaDrawing& Area) { return Area.Sign->GetDrawSign(); }
std::int32_t PenWidthOf(const TElementAreaDrawing& Area) { return Area.Sign->Colors()->PenWidth(); }

void DrawContour(const TElementAreaDrawing& Area, TDeviceContext& DC) {
  Area.Element.DrawObjectContureToDevice(&DC, Area.World, Area.Options);
}

// A brush style of the palette: the contour drawn once with the style brush and the outline.
// What it changes (pen, brush, its colours, the background mode) each scope puts back itself,
// so the branch needs no copy of the whole device state: it is the one every page draws most.
void DrawBrushStyleArea(TDeviceContext& DC, const TElementAreaDrawing& Area) {
  const TPenSelection pen(DC, Area.OutlinePen);
  std::optional<TBrushSelection> hollow;
  std::optional<TStyleBrushSelection> brush;
  if (Area.Fill)
    brush.emplace(DC, Area.BrushStyle, Area.BackColor, Area.SignColor);
  else
    hollow.emplace(DC, CreateHollowBrush());
  const TBkModeSetting mode(DC, Area.Transparent ? TRANSPARENT : DC.State().BackgroundMode);
  DrawContour(Area, DC);
}

// A library sign on a printer or HTML page: the background, then the outline, then the signs as
// vector hatches of the contour's region.
void DrawVectorSignArea(TDeviceContext& DC, const TElementAreaDrawing& Area) {
  const TColorRef back = Area.BackColor;
  if (Area.Transparent) {
    if (Area.Fill) {
      // Mixed into what lies below, white would change nothing: it is left hollow.
      const TPenSelection pen(DC, StockPen(NULL_PEN));
      const TBrushSelection brush(DC, CreateColorBrush(back, true));
      const TRop2 previous = DC.SetROP2(R2_NOTXORPEN);
      DrawContour(Area, DC);
      DC.SetROP2(previous);
    }
    if (Area.Outline) {
      const TPenSelection pen(DC, Area.OutlinePen);
      const TBrushSelection brush(DC, CreateHollowBrush());
      DrawContour(Area, DC);
    }
  } else {
    const TPenSelection pen(DC, Area.OutlinePen);
    const TBrushSelection brush(DC, Area.Fill ? CreateColorBrush(back, kWhiteToHollowSetting) : CreateHollowBrush());
    DrawContour(Area, DC);
  }
  const TSGN_SgnReg* registry = SignLibraries();
  if (!Area.Fill || registry == nullptr) return;
  std::int32_t shadeFactor = 1;
  const TRegion region = Area.Element.GetObjectContureRegion(Area.OutDest, Area.World, shadeFactor);
  FillWithHatch(*registry, &DC, Area.World, region, SignTabOf(Area), DrawSignOf(Area), kWhiteToHollowSetting,
                TGClass_GraphicElementar::CanUseAutoScaleSign(Area.OutDest), PenWidthOf(Area), shadeFactor, kFullScale,
                nullptr);
}

// A library sign on the screen: the contour tiled with the sign's pattern bitmap, through the
// contour's region as clip, or by the xor method where no region can be selected; then the
// outline.
void DrawPatternSignArea(TDeviceContext& DC, const TElementAreaDrawing& Area) {
  const TSGN_SgnReg* registry = SignLibraries();
  if (Area.Fill && registry != nullptr) {
    std::int32_t w = 0, h = 0;
    const std::shared_ptr<const TBitmap> tile =
        CreateSignBitmap(*registry, &DC, Area.World, SignTabOf(Area), DrawSignOf(Area), kWhiteToHollowSetting,
                         TGClass_GraphicElementar::CanUseAutoScaleSign(Area.OutDest), kFullScale, w, h);
    std::shared_ptr<const TRegion> clip;
    if (ClipRegionSetting()) {
      std::int32_t shadeFactor = 1;
      TRegion region = Area.Element.GetObjectContureRegion(Area.OutDest, Area.World, shadeFactor);
      if (!region.IsEmpty()) clip = std::make_shared<const TRegion>(std::move(region));
    }
    const TRect32 box = Normalized(Area.World.ConWRect(Area.Element.ExtR));
    TilePattern(DC, clip, box, tile, Area.Transparent, [&] { DrawContour(Area, DC); });
  }
  if (Area.Outline) {
    const TPenSelection pen(DC, Area.OutlinePen);
    const TBrushSelection brush(DC, StockBrush(NULL_BRUSH));
    DrawContour(Area, DC);
  }
}

// ---- The screen buffer ----

// The element drawn once into a list of ten times the screen's pixels of its refresh rectangle.
TDisplayListPtr RecordScreenBuffer(TGClass_GraphicElementar& AElement, const TGL_DrawOptions& DrawOpt) {
  const TRect32& r = AElement.ScreenRefreshRectangle;
  // Screen pixels of the refresh rectangle: paper units are tenths of a millimetre.
  const auto pixels = [](std::int64_t Length, TDeviceCap Resolution, TDeviceCap Size, TDeviceCap LogicalPixels) {
    const std::int64_t size = std::max(1, ReferenceScreenCaps(Size));
    std::int64_t result = Length * ReferenceScreenCaps(Resolution) / (size * 10);
    if (AppliedDesktopDPI > 96 && ReferenceScreenCaps(LogicalPixels) == 96) result = result * AppliedDesktopDPI / 96;
    // The oversampled size must stay a device coordinate.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(result, 0, std::numeric_limits<std::int32_t>::max() / kScreenBufferOversampling));
  };
  const std::int32_t w = pixels(std::int64_t{r.right} - r.left, HORZRES, HORZSIZE, LOGPIXELSX);
  const std::int32_t h = pixels(std::int64_t{r.bottom} - r.top, VERTRES, VERTSIZE, LOGPIXELSY);
  const std::int32_t bufferWidth = w * kScreenBufferOversampling, bufferHeight = h * kScreenBufferOversampling;
  TRecordingContext buffer(bufferWidth, bufferHeight);
  const TWO_System bufferWorld(r.left, r.bottom, r.right, r.top, 0, bufferHeight, bufferWidth, 0, false, UnFit);
  AElement.IntDrawToDevice(&buffer, nullptr, bufferWorld, DrawOpt);
  return buffer.Finish();
}

// ---- Sub-elements ----

// DrawOnlySelected is the element's choice, not its sub-elements'.
TGL_DrawOptions SubElementOptions(const TGL_DrawOptions& DrawOpt) {
  TGL_DrawOptions options = DrawOpt;
  options.DrawOnlySelected = false;
  return options;
}

}  // namespace

// ---- Taking part in a pass ----

bool RectanglesMeet(const TRect32& A, const TRect32& B) {
  return std::max(A.left, B.left) < std::min(A.right, B.right) && std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
}

bool TGClass_GraphicElementar::IsToBeDrawn(const TGL_DrawOptions& DrawOpt) {
  if (DrawOpt.OnlyPolys && Ident() != GLOT_DrawLine && Ident() != GLOT_DrawPolyLine) return false;
  // The graphic and the layer are looked up once: this runs for every element of every page.
  IVarnikGraphic* graphic = nullptr;
  if (!GetGraphicInterface(graphic)) return false;
  const std::int32_t layer = Layer();
  if (!graphic->LAYER_Visible(layer)) return false;
  if (DrawOpt.OnlyLayer != -1 && DrawOpt.OnlyLayer != layer) return false;
  if (DrawOpt.DrawOnlySelected && !Selected()) return false;
  if (!RectanglesMeet(DrawOpt.ClipRect, ScreenRefreshRectangle)) return false;
  return graphic->LAYER_IsVisibleForDestination(layer, DrawOpt.OutDest);
}

bool TGClass_GraphicElementar::CheckDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                         const TGL_DrawOptions& DrawOpt) {
  const bool drawn = IsToBeDrawn(DrawOpt);
  if (drawn) DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  return drawn;
}

void TGClass_GraphicElementar::CreateOutPutCollection(const TGL_DrawOptions& DrawOpt,
                                                      TGClass_GraphicObjects::TCollector& OutPutCollection) {
  if (IsToBeDrawn(DrawOpt)) OutPutCollection.push_back(this);
}

bool TGClass_GraphicElementar::CanUseAutoScaleSign(TGL_DestType OutDest) {
  return kAutoScaleSigns && OutDest != GLDT_DXF;
}

// ---- The base's drawing: an area, or the sub-elements ----

bool TGClass_GraphicElementar::DRAW_UseDrawElements() { return false; }

void TGClass_GraphicElementar::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                            const TGL_DrawOptions& DrawOpt) {
  if (DRAW_UseDrawElements()) {
    if (CalcOK)
      DRAW_DrawElements(DrawDC, ParentClass, World, DrawOpt);
    else if (DrawOptionsNoData(DrawOpt) && DrawDC != nullptr)
      DrawErrorFaks(*DrawDC, World, kErrorMarkingColor);
    return;
  }
  if (ParentClass != nullptr)
    DrawSignOutlineToIO(ParentClass, World, kAreaOptions);
  else if (DrawDC != nullptr)
    DrawSignOutlineToDevice(*DrawDC, World, DrawOpt.OutDest, kAreaOptions);
}

void TGClass_GraphicElementar::SimpleSignOutLineOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                                    const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                                                    TGL_DrawFillOptions Options) {
  SetExtention();
  if (ParentClass != nullptr)
    DrawSignOutlineToIO(ParentClass, World, Options);
  else if (DrawDC != nullptr)
    DrawSignOutlineToDevice(*DrawDC, World, DrawOpt.OutDest, Options);
}

void TGClass_GraphicElementar::DrawSignOutlineToDevice(TDeviceContext& DrawDC, const TWO_System& World,
                                                       TGL_DestType OutDest, TGL_DrawFillOptions Options) {
  TElementAreaDrawing(*this, World, OutDest, Options).Draw(DrawDC);
}

// ---- An area drawing read once ----

// Each item is read once: a page draws thousands of elements, and their records are rarely in
// the cache.
TElementAreaDrawing::TElementAreaDrawing(TGClass_GraphicElementar& AElement, const TWO_System& AWorld,
                                         TGL_DestType AOutDest, TGL_DrawFillOptions AOptions)
    : Element(AElement), World(AWorld), OutDest(AOutDest), Options(AOptions) {
  const TGClass_SignOutLine* signOutLine = AElement.GetSignOutLine();
  const TGClass_GraphicSign* sign = signOutLine != nullptr ? signOutLine->Sign() : nullptr;
  const TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
  const TGClass_SignColors* colors = sign != nullptr ? sign->Colors() : nullptr;
  if (defs == nullptr || colors == nullptr) return;
  Sign = sign;
  Fill = Options.Contains(GLDT_BackFill);
  Outline = Options.Contains(GLDT_OutLine);
  Vector = defs->SignType() == FTGL_Vector;
  Transparent = colors->Transparent();
  BackColor = colors->BackColor();
  SignColor = colors->SignColor();
  BrushStyle = Vector ? 0 : defs->MainSign(1)->Index();
  const TGClass_Line* line = signOutLine->OutLine();
  OutlinePen = Outline && line != nullptr ? line->Pen(World) : StockPen(NULL_PEN);
}

void TElementAreaDrawing::Draw(TDeviceContext& DrawDC) const {
  if (Sign == nullptr) return;
  if (!Vector) {
    DrawBrushStyleArea(DrawDC, *this);
    return;
  }
  // Every pen, brush, mode and clip changed below is back on every way out, an error's too.
  const TSavedDeviceState saved(&DrawDC);
  if (IsVectorDestination(OutDest))
    DrawVectorSignArea(DrawDC, *this);
  else
    DrawPatternSignArea(DrawDC, *this);
}

TRegion TGClass_GraphicElementar::GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World,
                                                         std::int32_t& ShadeFactor) {
  ShadeFactor = 1;
  if (IsVectorDestination(OutDest)) {
    // Paper units, divided so that every coordinate stays below 32000 as the hatch needs.
    CheckRectCoordinateDivisor(ExtR, ShadeFactor);
    return TRegion::FromRect(
        {ExtR.left / ShadeFactor, ExtR.top / ShadeFactor, ExtR.right / ShadeFactor, ExtR.bottom / ShadeFactor});
  }
  const TRect32 device = Normalized(World.ConWRect(ExtR));
  return TRegion::FromRect({device.left, device.top, PlusOne(device.right), PlusOne(device.bottom)});
}

// ---- Into the export model ----

TGClass_GrfExpGroup* TGClass_GraphicElementar::CheckExportBlock(TG_Varnik* ParentClass, std::string_view AName) {
  TGClass_GrfExpElements* elements = FindGrfExpElements(ParentClass);
  if (elements == nullptr) return nullptr;
  TGClass_GrfExpGroup* block = elements->AddGroup();
  block->SetBaseInfo(ExtR.left, ExtR.top, ExtR.right, ExtR.bottom, Layer(),
                     AName.empty() ? std::string_view(GetUserClassName()) : AName);
  return block;
}

void TGClass_GraphicElementar::DrawSignOutlineToIO(TG_Varnik* ParentClass, const TWO_System& World,
                                                   TGL_DrawFillOptions Options) {
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  if (signOutLine == nullptr) return;
  const TGClass_GraphicSign* sign = signOutLine->Sign();
  const TGClass_Line* line = signOutLine->OutLine();
  const bool fill = Options.Contains(GLDT_BackFill) && sign != nullptr;
  const bool outline = Options.Contains(GLDT_OutLine) && line != nullptr && line->Style() != 0;
  const bool hatch = fill && sign->HasSolidHatch();
  const bool vector = fill && sign->HasVectorSign();
  TG_Varnik* parent = ParentClass;
  if (int{outline} + int{hatch} + int{vector} >= 2) parent = CheckExportBlock(ParentClass, {});
  if (parent == nullptr) return;
  if (hatch) DrawObjectHatchToIO(parent);
  if (vector) DrawObjectVectorFillToIO(parent, World);
  if (outline) DrawObjectContureToIO(parent, Options);
}

void TGClass_GraphicElementar::DrawObjectVectorFillToIO(TG_Varnik* ParentClass, const TWO_System& World) {
  const TGClass_SignOutLine* signOutLine = GetSignOutLine();
  const TGClass_GraphicSign* sign = signOutLine != nullptr ? signOutLine->Sign() : nullptr;
  const TSGN_SgnReg* registry = SignLibraries();
  if (sign == nullptr || sign->SignDefs() == nullptr || sign->Colors() == nullptr) return;
  TGClass_GrfExpGroup* block = CheckExportBlock(ParentClass, kVectorSignBlockName);
  if (block == nullptr || registry == nullptr) return;
  std::int32_t shadeFactor = 1;
  const TRegion region = GetObjectContureRegion(GLDT_Printer, World, shadeFactor);
  FillWithHatch(*registry, nullptr, World, region, sign->SignDefs()->SignTab(), sign->GetDrawSign(),
                kWhiteToHollowSetting, CanUseAutoScaleSign(GLDT_DXF), sign->Colors()->PenWidth(), shadeFactor,
                kFullScale, block);
}

// ---- The error marking ----

void TGClass_GraphicElementar::DrawErrorFaks(TDeviceContext& DrawDC, const TWO_System& World, TColorRef ErrorCol) {
  const TPenSelection pen(DrawDC, CreatePen({PS_DOT, 1, ErrorCol, {}}));
  const TBrushSelection brush(DrawDC, StockBrush(NULL_BRUSH));
  DrawFaks(&DrawDC, fm_draw, World, 0, 0, 0);
}

// ---- The screen buffer ----

void TGClass_GraphicElementar::EMFDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                               const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
  if (DrawOpt.OutDest != GLDT_Screen) {
    IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (!ScreenBuffer()) SetScreenBuffer(RecordScreenBuffer(*this, DrawOpt));
  if (DrawDC != nullptr) PlayInto(*ScreenBuffer(), *DrawDC, Normalized(World.ConWRect(ScreenRefreshRectangle)));
}

void TGClass_GraphicElementar::GetElementOutRect(const TWO_System& World, std::int32_t OffsetX, std::int32_t OffsetY,
                                                 TRect32& ElementRect, TRect32& OutRect) {
  ElementRect = Normalized(World.ConWRect(ScreenRefreshRectangle));
  OutRect = Normalized(World.ConWRect(Offset(ScreenRefreshRectangle, OffsetX, OffsetY)));
}

void TGClass_GraphicElementar::OutBufferBMPToDevice(TDeviceContext& DrawDC, const TWO_System& World,
                                                    std::int32_t OffsetX, std::int32_t OffsetY, std::uint32_t Rop) {
  if (!ScreenBuffer()) return;
  TRect32 elementRect, outRect;
  GetElementOutRect(World, OffsetX, OffsetY, elementRect, outRect);
  const std::int32_t w = elementRect.right - elementRect.left, h = elementRect.bottom - elementRect.top;
  if (w <= 0 || h <= 0) return;
  TRasterContext bitmap(w, h);
  PlayInto(*ScreenBuffer(), bitmap, {0, 0, w, h});
  DrawDC.BitBlt(outRect, std::make_shared<const TBitmap>(bitmap.Image()), {0, 0}, Rop);
}

// ---- Sub-elements ----

void TGClass_GraphicElementar::DRAW_DrawElements(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                                 const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
  // Below the graphic, so that the sub-elements find it; freed with them on every way out.
  const std::unique_ptr<TGClass_GraphicObjects> elements =
      TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(GraphicObjectOf(*this));
  DRAW_GetElementList(*elements, World, Layer());
  DRAW_RenderElementList(*elements, DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_GraphicElementar::DRAW_RenderElementList(TGClass_GraphicObjects& ElementList, TDeviceContext* DrawDC,
                                                      TG_Varnik* ParentClass, const TWO_System& World,
                                                      const TGL_DrawOptions& DrawOpt) {
  TG_Varnik* block = CheckExportBlock(ParentClass, {});
  if (ParentClass != nullptr && block == nullptr) return;
  const TGL_DrawOptions options = SubElementOptions(DrawOpt);
  for (std::int32_t i = 0; i < ElementList.Count(); ++i) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(ElementList.ElementAt(i)))
      element->CheckDraw(block != nullptr ? nullptr : DrawDC, block, World, options);
  }
}

// ---- The clipboard ----

bool TGClass_GraphicElementar::CheckCopyToClipBoard(bool CopyAll) {
  return CopyAll ? ElementInVisibleLayer() : Selected();
}

void TGClass_GraphicElementar::DoCopyToClipBoard(bool CopyAll, TGClass_GraphicObjects& GObjects) {
  if (CheckCopyToClipBoard(CopyAll)) GObjects.Insert(CreateRootClassCopy());
}

}  // namespace varnik
