// Drawing one page of the layer column: the placeholder of an element that cannot be shown, and in
// borehole form the layers themselves (main signs, plasticity, interbedding, sequence and
// mixed-rock bands, component areas and symbols, filters, then borders and lines). A page of a
// 1,000-layer log visits only its own pictures, and an interbedded layer only its blocks on the
// page: a stored scale of 1:1 over a deep layer would otherwise make millions of blocks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "drawings/logs/WellPictures.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/logs/SubLayerParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Placeholder colours, red in the low byte: no object, a failed calculation, nothing to show.
constexpr TColorRef kNoObjectColour = 0xFF0000, kFailedColour = 0x0000FF, kEmptyColour = 0xFF00FF;
// The plasticity strip stands outside the column: DrawLayerFills starts it at X2 +
// kPlasticityOffset, so with X2 = 250 it begins at 270. Changing the offset moves only the strip,
// not the layers or their lines.
constexpr std::int32_t kPlasticityOffset = 20, kPlasticityWidth = 15, kPlasticitySpacing = 20;
// A band edge this close to the layer's edge is the layer's edge: no sliver, no separator.
constexpr std::int32_t kBandSnap = 5;
constexpr std::int32_t kFilterWidthDivisor = 5;
// Filters are filled by this fixed rule and with a break percentage of 0; the column's own
// FSignMergeTRC and BreakProz, which layers and components follow, have no effect on them.
constexpr TLayerSignType kFilterMergeRule = dlogst_merge;

std::string Numbered(std::string_view AName, std::int64_t ANumber) { return std::string(AName) + std::to_string(ANumber); }

// Gives null where the parent offers no element list, and callers pass that null on.
// DrawLayerFills reads a null group as a sign that block names need not be built.
TGClass_GrfExpGroup* AddExportGroup(TGClass_GrfExpGroup* AParent, std::string_view AName, const TRect32& ARect,
                                    std::uint8_t ALayer) {
  TGClass_GrfExpElements* elements = FindGrfExpElements(AParent);
  if (elements == nullptr) return nullptr;
  TGClass_GrfExpGroup* group = elements->AddGroup();
  group->SetBaseInfo(ARect.left, ARect.top, ARect.right, ARect.bottom, ALayer, AName);
  return group;
}

// Nearest integer of a paper length, halves to even; 0 for what is not a number.
std::int64_t PaperLength(double ALength) {
  // An infinite length gives 0 as well, as when a thickness is divided by a scale of 0.
  // InterbeddingBlockCount then makes one block of the layer, and the loop over blocks stays
  // finite.
  if (!std::isfinite(ALength)) return 0;
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  // The clamp comes before the cast because converting a double beyond the integer's range is
  // undefined. It also bounds the height so far that doubling a remainder in
  // InterbeddingBlockCount fits 64 bits.
  return static_cast<std::int64_t>(RoundHalfEven(std::clamp(ALength, -kLimit, kLimit)));
}

// H div MinBlockHeight blocks, one more when the remainder exceeds half a block.
std::int64_t InterbeddingBlockCount(std::int64_t H, std::int64_t MinBlockHeight) {
  // A height of 0 has no meaning as a divisor: the layer is one block.
  if (MinBlockHeight <= 0) return 1;
  // With blocks of 50, a height of 130 gives 2 and a remainder of 30; 60 > 50 adds a third. A
  // height of 125 stays at 2, because exactly half a block does not count. A height of 20 gives 0,
  // is raised to 1, and its negative remainder adds nothing.
  std::int64_t n = H / MinBlockHeight;
  if (n <= 0) n = 1;
  if (2 * (H - n * MinBlockHeight) > MinBlockHeight) ++n;
  return n;
}

}  // namespace

// What one call draws with; lives during the call only.
struct TGClass_DrawLog::TLayerDrawing {
  TDeviceContext* DC = nullptr;  // null while the export model receives the drawing
  TGClass_GrfExpGroup* BoreholeGroup = nullptr;
  TGClass_GrfExpGroup* PlasticityGroup = nullptr;
  // World and DrawOpt point at the arguments of DrawLayers, and the settings below point into the
  // column's parameter tree. Nothing here owns them, so the structure must not outlive that call.
  const TWO_System* World = nullptr;
  const TGL_DrawOptions* DrawOpt = nullptr;
  double PageStart = 0, PageEnd = 0;
  bool BMPFill = false;
  bool AutoScaleSign = false;
  std::uint8_t Layer = 0;
  std::int32_t X1 = 0, X2 = 0, XC = 0;
  double OutScale = 1;
  std::string SignTable, SymbolTable;
  std::vector<std::int32_t> Pictures;  // the page's pictures, svoldt_nodraw left out
  // Each picture's place on the page, worked out once for the fills, bands and lines.
  struct TPlace {
    // The result of CalculateLayerY for this picture. The passes test it before they use Rect or
    // the clipped depths.
    bool OnPage = false;
    double ClippedTop = 0, ClippedBottom = 0;
    TRect32 Rect;
  };
  // Position k means the same picture in Pictures and Places, whereas the value Pictures[k] is its
  // index in FLayerPics. Leaving an entry out of one list would shift the places of all pictures
  // after it, so off-page pictures keep an entry with OnPage false.
  std::vector<TPlace> Places;  // by Pictures' order
  bool EveryPictureVisited = false;
  // Counts the pictures met on this page, and numbers their export blocks from MAINLAYER1. It goes
  // up even when the main layers are switched off and only plasticity is drawn.
  std::int32_t LayersDrawn = 0;
  // Set by bands, mixed-rock strips and component areas, which can cover the main layers' borders;
  // DrawLayerLines then draws those again. Symbols do not set it.
  bool ComponentsDrawn = false;
  const TSGN_SgnReg* Signs = nullptr;
  const TGClass_LogLayers* Layers = nullptr;
  const TGClass_MainLayers* Main = nullptr;
  const TGClass_LayerBorders* Borders = nullptr;
  const TGClass_LogSpecialElements* Special = nullptr;
  TGClass_SubLayers* SubLayers = nullptr;
  TLayerSignType MergeRule = dlogst_auto;
  std::int32_t BreakProz = 0;
  // The interbedding variant's block height and its lines of interbedding, sequence, mixed rock.
  std::uint16_t MinBlockHeight = 0;
  const TGClass_Line* BandLines[3] = {nullptr, nullptr, nullptr};
  // The page's fills and lines share their pens and prepared signs; the column's lines and the
  // sign library do not change while it draws.
  std::optional<TLayerFillCache> Fills;

  const TGClass_Line* Sides() const { return Borders != nullptr ? Borders->Sides() : nullptr; }
  const TGClass_Line* Boundaries() const { return Borders != nullptr ? Borders->Boundaries() : nullptr; }
  // Components and filters use this pen width too, so a column without main-layer settings still
  // draws them, with a pen of 1, without colours and not transparent.
  std::uint8_t SignPenWidth() const { return Main != nullptr ? Main->SignPenWidth() : 1; }
  bool DrawColors() const { return Main != nullptr && Main->DrawColors(); }
  bool Transparent() const { return Main != nullptr && Main->Transparent(); }
  bool DrawMainLayers() const {
    return Layers != nullptr && Layers->DrawLayers() && Main != nullptr && Main->DrawMainLayers();
  }

  // DINFillRect into the borehole group; without a sign registry backgrounds and borders only.
  // AShared false for lines that change between fills (the filters' one line of each's style).
  void Fill(TGClass_GrfExpGroup* AGroup, std::string_view ABlock, const TRect32& ARect, const TLayerSign& ASign,
            std::uint8_t APenWidth, const TGClass_Line* ARand, const TGClass_Line* AGrenze, bool ADrawColors,
            bool ATransparent, TLayerSignType ARule, std::int32_t ABreakProz, bool AShared = true) {
    // The cache is made on first use, by a fill or by a line, whichever comes first, and is bound
    // to World from then on. World must therefore be set before the first call and stay the same
    // for the page.
    if (!Fills) Fills.emplace(*World);
    TLayerFillCache* cache = AShared ? &*Fills : nullptr;
    if (Signs != nullptr)
      DINFillRect(*Signs, DC, AGroup, *World, Layer, ABlock, BMPFill, ARect, SignTable, ASign, APenWidth, ARand,
                  AGrenze, ADrawColors, ATransparent, AutoScaleSign, ARule, ABreakProz, cache);
    else
      DINFillRect(DC, AGroup, *World, Layer, ABlock, BMPFill, ARect, nullptr, ASign, APenWidth, ARand, AGrenze,
                  ADrawColors, ATransparent, AutoScaleSign, ARule, ABreakProz, cache);
  }
  void Line(const TGClass_Line* ALine, std::int32_t AX1, std::int32_t AY1, std::int32_t AX2, std::int32_t AY2) {
    // Callers hand over lines straight from the settings, such as a BandLines entry that was never
    // set; a missing one just leaves the line out.
    if (ALine == nullptr) return;
    if (!Fills) Fills.emplace(*World);
    Fills->Pens().DrawWorld(*ALine, DC, BoreholeGroup, Layer, AX1, AY1, AX2, AY2);
  }
};

// ---- The page ----

void TGClass_DrawLog::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                   const TGL_DrawOptions& DrawOpt) {
  // Without a valid calculation none of the page's depths are read. The placeholder needs a device
  // context and the matching draw option, otherwise the element stays blank.
  if (!CalcOK) {
    if (DrawOptionsNoData(DrawOpt) && DrawDC != nullptr) DrawPlaceholder(*DrawDC, World);
    return;
  }
  const std::int32_t page = GetGraphActPage();
  const double pageStart = GetPageBeg(page), pageEnd = GetPageEnd(page);
  if (!DRAW_IsOnPage(page)) return;
  TGClass_GrfExpGroup* group = ParentClass != nullptr ? CheckExportBlock(ParentClass, {}) : nullptr;
  // One target at a time: with a ParentClass the drawing goes to the export group, and the device
  // context is dropped even if the caller passed one. The draw methods below therefore have to
  // accept a null context.
  TDeviceContext* dc = ParentClass != nullptr ? nullptr : DrawDC;
  if (IsImageLog()) {
    DrawImageLog(dc, group, World, DrawOpt, page, pageStart, pageEnd);
    return;
  }
  if (!IsTableForm()) DrawLayers(dc, group, World, DrawOpt, page, pageStart, pageEnd);
  // DrawLayerTexts takes a reference, yet dc is null during an export. The holder is declared out
  // here so that a context created for measuring lives until the texts are done.
  std::optional<TMeasuringContext> screen;
  DrawLayerTexts(ContextOrScreen(dc, screen), group, World, DrawOpt, page, pageStart, pageEnd);
}

void TGClass_DrawLog::DrawPlaceholder(TDeviceContext& DrawDC, const TWO_System& World) {
  const TGClass_LogDataSource* source = DataSourceParams();
  // A failed layer query leaves no pictures, so HasPict alone would not show the failure. The
  // tests below go by precedence: a missing object first, then a failure, then an empty column. An
  // empty column for which ElementInSectionObjectLayer is true gets no placeholder at all.
  const bool queryFailed = source != nullptr && source->SignSourceType() == dlogsst_query && FClassError != vlqce_OK;
  if (DATA_GetObject() == nullptr)
    DrawErrorFaks(DrawDC, World, kNoObjectColour);
  else if (HasPict() || queryFailed)
    DrawErrorFaks(DrawDC, World, kFailedColour);
  else if (!ElementInSectionObjectLayer())
    DrawErrorFaks(DrawDC, World, kEmptyColour);
}

// Both names are emptied first, so they stay empty where no translation types exist. An empty
// answer from the query keeps the translation type's sign table. The library is loaded last
// because only then is the final name known, and the fills that follow look their signs up by it.
void TGClass_DrawLog::GetSignSymbolTables(std::string& SignTable, std::string& SymbolTable) {
  SignTable.clear();
  SymbolTable.clear();
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
    types->GetSignSymbTables(FSignTRC, SignTable, SymbolTable);
  const TGClass_LogDataSource* source = DataSourceParams();
  if (source != nullptr && source->SignSourceType() == dlogsst_query) {
    std::string querySigns = LayerColumnQueries().QuerySignTable(*this);
    if (!querySigns.empty()) SignTable = std::move(querySigns);
  }
  if (TSGN_SgnReg* signs = SignLibraries(); signs != nullptr && !SignTable.empty())
    signs->LoadSignLib(SignTable, true);
}

// ---- Borehole form ----

void TGClass_DrawLog::DrawLayers(TDeviceContext* DrawDC, TGClass_GrfExpGroup* ParentGroup, const TWO_System& World,
                                 const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart,
                                 double PageEnd) {
  const TGClass_Log* params = LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  if (graphic == nullptr) return;
  TLayerDrawing d;
  d.DC = DrawDC;
  d.World = &World;
  d.DrawOpt = &DrawOpt;
  d.PageStart = PageStart;
  d.PageEnd = PageEnd;
  d.BMPFill = DrawOpt.OutDest == GLDT_Screen;
  d.AutoScaleSign = CanUseAutoScaleSign(DrawOpt.OutDest);
  d.Layer = Layer();
  // The sums are formed in double and then saturated, because adding two large 32-bit positions
  // could overflow. With XPos 1000, BasePX 150 and InnerRight 250 the column runs from 1150 to
  // 1250, and its centre line stands at 1200.
  d.X1 = SaturatedInt32(static_cast<double>(XPos()) + BasePX());
  d.X2 = SaturatedInt32(static_cast<double>(XPos()) + InnerRight);
  d.XC = d.X1 + (d.X2 - d.X1) / 2;
  d.Layers = params->LogLayers();
  d.Main = d.Layers != nullptr ? d.Layers->MainLayers() : nullptr;
  d.Borders = d.Main != nullptr ? d.Main->LayerBorders() : nullptr;
  d.Special = graphic->LogSpecialElements();
  d.SubLayers = d.Layers != nullptr ? d.Layers->SubLayers() : nullptr;
  d.MergeRule = FSignMergeTRC;
  d.BreakProz = FLayerPics ? FLayerPics->BreakProz : 0;
  d.Signs = SignLibraries();

  const TGClass_LogPlasticity* plasticity = d.Special != nullptr ? d.Special->LogPlasticity() : nullptr;
  // Both groups take the column's full rectangle. Plasticity gets a group of its own beside the
  // borehole's, since its strip lies outside the column.
  if (ParentGroup != nullptr) {
    const TRect32 base{d.X1, ExtR.top, d.X2, ExtR.bottom};
    d.BoreholeGroup = AddExportGroup(ParentGroup, "BoreholeLog", base, d.Layer);
    if (plasticity != nullptr && plasticity->DrawPlasticity())
      d.PlasticityGroup = AddExportGroup(ParentGroup, "Plasticity", base, d.Layer);
  }
  GetSignSymbolTables(d.SignTable, d.SymbolTable);
  IElementScaleParams* scale = INFO_GetScaleParams();
  // Depths cannot be turned into paper rows without scale parameters, and the break test further
  // down dereferences them.
  if (scale == nullptr) return;
  d.OutScale = GetOutScaleFromFrame();
  d.Pictures = PagePictures(OnPage);
  d.Places.reserve(d.Pictures.size());
  for (const std::int32_t i : d.Pictures) {
    const TSVO_LayerPic& picture = *FLayerPics->At(i);
    TLayerDrawing::TPlace& place = d.Places.emplace_back();
    place.Rect = {d.X1, 0, d.X2, 0};
    place.OnPage = CalculateLayerY(d.PageStart, d.PageEnd, picture.HG, picture.LG, d.OutScale, place.ClippedTop,
                                   place.ClippedBottom, place.Rect);
  }
  // False for a master that breaks by its pictures, where the page holds just the flexible page's
  // pictures. DrawLayerLines then decides on the bottom line without comparing clipped depths.
  d.EveryPictureVisited = !(IsMaster && !scale->UserBreak() && !scale->AutoBreak());

  // The order is the stacking: later steps paint over earlier ones. Fills come first, bands and
  // areas cover them, filters lie on top, and the lines come last so that no fill hides them.
  // DrawLayerLines also relies on ComponentsDrawn having been settled by the steps before it.
  DrawLayerFills(d);
  if (DATA_GetObject() != nullptr) {
    DrawSubLayerBands(d);
    DrawComponentAreas(d);
    DrawComponentSymbols(d);
  }
  DrawFilters(d);
  DrawLayerLines(d);
}

void TGClass_DrawLog::DrawLayerFills(TLayerDrawing& d) {
  const TGClass_LogPlasticity* plasticity = d.Special != nullptr ? d.Special->LogPlasticity() : nullptr;
  // The line type belongs to the condition because DrawKons takes the line by reference.
  // Plasticity does not depend on the main layers being drawn.
  const bool drawPlasticity = plasticity != nullptr && plasticity->DrawPlasticity() && plasticity->LineType() != nullptr;
  const TSignDrawingLibraries libraries{SymbolLibraries(), d.Signs};
  const TGClass_Line* plasticityLine = drawPlasticity ? plasticity->LineType() : nullptr;
  // The main layers' settings, read from their items once a page.
  const bool mainLayers = d.DrawMainLayers();
  const std::uint8_t penWidth = d.SignPenWidth();
  const TGClass_Line* sides = d.Sides();
  const TGClass_Line* boundaries = d.Boundaries();
  const bool drawColors = d.DrawColors(), transparent = d.Transparent();
  for (std::size_t k = 0; k < d.Pictures.size(); ++k) {
    const TSVO_LayerPic& picture = *FLayerPics->At(d.Pictures[k]);
    if (!d.Places[k].OnPage) continue;
    const TRect32& rect = d.Places[k].Rect;
    ++d.LayersDrawn;
    // The block name only names an export group.
    const std::string block = d.BoreholeGroup != nullptr ? Numbered("MAINLAYER", d.LayersDrawn) : std::string();
    if (mainLayers)
      d.Fill(d.BoreholeGroup, block, rect, picture.FillSign, penWidth, sides, boundaries, drawColors, transparent,
             d.MergeRule, d.BreakProz);
    if (plasticityLine != nullptr)
      DrawKons(libraries, d.DC, d.PlasticityGroup, *d.World, d.Layer, "PLASTICITY", d.BMPFill,
               d.X2 + kPlasticityOffset, rect.top, rect.bottom, kPlasticityWidth, kPlasticitySpacing,
               picture.Konsistenz, d.SymbolTable, d.SignTable, *plasticityLine);
  }
}

// ---- Interbedding, sequence and mixed-rock bands ----

void TGClass_DrawLog::DrawSubLayerBands(TLayerDrawing& d) {
  TGClass_VarnikObject* object = LoadedObject();
  if (d.SubLayers == nullptr || object == nullptr) return;
  // The object's descriptor decides which set of band settings applies, so this must run before
  // ConfigType is read. It changes the parameter object itself, which is why SubLayers is not
  // const. A type other than the two below draws no bands.
  d.SubLayers->SetConfigTypeByDesc(object->ObjectDescriptor());
  if (d.SubLayers->ConfigType() == slcft_vudero) {
    const TGClass_SubLayersVUDERO* vudero = d.SubLayers->SubLayersVUDERO();
    if (!d.SubLayers->DrawSubLayers() || vudero == nullptr) return;
    if (const TGClass_SubLayersVUDEROParams* p = vudero->SubLayersVUDEROParams()) d.MinBlockHeight = p->MinBlockHeight();
    if (const TGClass_SubLayersVUDEROLines* l = vudero->SubLayersVUDEROLines()) {
      d.BandLines[0] = l->Wechselfolge();
      d.BandLines[1] = l->Abfolge();
      d.BandLines[2] = l->Mischgestein();
    }
  } else if (d.SubLayers->ConfigType() == slcft_g1) {
    // G1 bands are drawn whether DrawSubLayers is set or not; one line serves all three roles.
    const TGClass_SubLayersG1* g1 = d.SubLayers->SubLayersG1();
    const TGClass_SubLayersG1Interbedding* interbedding = g1 != nullptr ? g1->SubLayersG1Interbedding() : nullptr;
    if (interbedding == nullptr) return;
    if (const auto* p = interbedding->SubLayersG1InterbeddingParams()) d.MinBlockHeight = p->MinBlockHeight();
    if (const auto* l = interbedding->SubLayersG1InterbeddingLines())
      d.BandLines[0] = d.BandLines[1] = d.BandLines[2] = l->Wechselfolge();
  } else {
    return;
  }

  std::vector<const TSVO_ComponentPic*> components;
  for (std::size_t k = 0; k < d.Pictures.size(); ++k) {
    const TSVO_LayerPic& picture = *FLayerPics->At(d.Pictures[k]);
    if (picture.DrawType == svoldt_mainlayer || !picture.SubPics || picture.SubPics->Count() == 0) continue;
    if (!d.Places[k].OnPage) continue;
    const TRect32& layerRect = d.Places[k].Rect;
    // Only the pointers are copied and sorted, so the picture's own component list keeps its
    // order. The stable sort leaves components that compare equal in list order, which keeps bands
    // from changing places between drawings. The vector is reused to save an allocation per layer.
    components.assign(picture.SubPics->begin(), picture.SubPics->end());
    std::stable_sort(components.begin(), components.end(), [](const TSVO_ComponentPic* a, const TSVO_ComponentPic* b) {
      return TComponentPicsOrder(a, b) < 0;
    });
    if (picture.DrawType == svoldt_interbedding)
      DrawInterbedding(d, picture, layerRect, components);
    else if (picture.DrawType == svoldt_sequence)
      DrawSequence(d, picture, layerRect, components);
    else if (picture.DrawType == svoldt_merge)
      DrawMixedRock(d, layerRect, components);
  }
}

void TGClass_DrawLog::DrawInterbedding(TLayerDrawing& d, const TSVO_LayerPic& APicture, const TRect32& ALayerRect,
                                       const std::vector<const TSVO_ComponentPic*>& AComponents) {
  const double top = APicture.HG, bottom = APicture.LG;
  // A layer from depth 2 to 5 at an OutScale of 0.01 is 300 high on paper; with a MinBlockHeight
  // of 100 that makes 3 blocks of depth 1 each. Shares of 30 and 70 split the first into 2 to 2.3
  // and 2.3 to 3.
  const std::int64_t n = InterbeddingBlockCount(PaperLength((bottom - top) / d.OutScale), d.MinBlockHeight);
  const double e = (bottom - top) / static_cast<double>(n);
  // Only the blocks that meet the page, one more on each side against rounding; the bands' own
  // page test decides.
  std::int64_t first = 1, last = n;
  // For a layer from 0 with blocks of 1 and a page from 10 to 20, from is 10 and to is 21; block
  // 10 ends at the page's start and block 21 begins at its end. Clamping in double before the cast
  // keeps huge quotients within 1 to n, and a NaN leaves that limit at its default.
  if (e > 0) {
    const double count = static_cast<double>(n);
    const double from = std::floor((d.PageStart - top) / e), to = std::ceil((d.PageEnd - top) / e) + 1;
    if (!std::isnan(from)) first = static_cast<std::int64_t>(std::clamp(from, 1.0, count));
    if (!std::isnan(to)) last = static_cast<std::int64_t>(std::clamp(to, 1.0, count));
  }
  for (std::int64_t k = first; k <= last; ++k) {
    // Each edge is computed from the layer's top rather than by adding e repeatedly, so rounding
    // errors do not build up over thousands of blocks, and blocks skipped before the page need no
    // visit.
    const double blockEnd = top + static_cast<double>(k) * e;
    double a = top + static_cast<double>(k - 1) * e;
    for (std::size_t j = 0; j < AComponents.size(); ++j) {
      // The last component runs to the block's end whatever its share says, so shares such as 33,
      // 33 and 33 leave no gap.
      const double b = j + 1 == AComponents.size() ? blockEnd : a + e * AComponents[j]->Anteil / 100;
      DrawBand(d, ALayerRect, *AComponents[j], a, b, d.BandLines[0]);
      a = b;
    }
  }
}

// Works like one interbedding block spanning the whole layer: shares of 25 and 75 in a layer from
// 10 to 20 give 10 to 12.5 and 12.5 to 20. The last component closes the layer at its bottom.
void TGClass_DrawLog::DrawSequence(TLayerDrawing& d, const TSVO_LayerPic& APicture, const TRect32& ALayerRect,
                                   const std::vector<const TSVO_ComponentPic*>& AComponents) {
  const double top = APicture.HG, bottom = APicture.LG;
  double a = top;
  for (std::size_t j = 0; j < AComponents.size(); ++j) {
    const double b = j + 1 == AComponents.size() ? bottom : a + (bottom - top) * AComponents[j]->Anteil / 100;
    DrawBand(d, ALayerRect, *AComponents[j], a, b, d.BandLines[1]);
    a = b;
  }
}

bool TGClass_DrawLog::DrawBand(TLayerDrawing& d, const TRect32& ALayerRect, const TSVO_ComponentPic& AComponent,
                               double a, double b, const TGClass_Line* ALine) {
  TRect32 band{d.X1, 0, d.X2, 0};
  if (!CalculateLayerY(d.PageStart, d.PageEnd, a, b, d.OutScale, band)) return false;
  // With the layer's top at 1000, a band top of 1004 moves to 1000 while 1005 stays. The
  // difference is taken in 64 bits because two distant 32-bit rows could overflow it.
  if (std::abs(static_cast<std::int64_t>(band.top) - ALayerRect.top) < kBandSnap) band.top = ALayerRect.top;
  if (std::abs(static_cast<std::int64_t>(band.bottom) - ALayerRect.bottom) < kBandSnap) band.bottom = ALayerRect.bottom;
  // No boundary line is passed, since bands are parted by the separator below. That one is drawn
  // only when the top still lies under the layer's top after snapping, so the layer's own edge
  // does not get a second line.
  d.Fill(d.BoreholeGroup, "SUBLAYER", band, AComponent.FillSign, d.SignPenWidth(), d.Sides(), nullptr, d.DrawColors(),
         d.Transparent(), d.MergeRule, d.BreakProz);
  if (band.top > ALayerRect.top) d.Line(ALine, d.X1, band.top, d.X2, band.top);
  d.ComponentsDrawn = true;
  return true;
}

void TGClass_DrawLog::DrawMixedRock(TLayerDrawing& d, const TRect32& ALayerRect,
                                    const std::vector<const TSVO_ComponentPic*>& AComponents) {
  const std::int32_t w = d.X2 - d.X1;
  std::int32_t x = d.X1;
  for (std::size_t j = 0; j < AComponents.size(); ++j) {
    // Of three shares of 33.3, 33.3 and 33.4 in a width of 100, the first two strips become 33
    // wide and the last takes the remaining 34. Ending it at X2 keeps rounding from leaving a gap
    // at the column's right edge.
    const std::int32_t right = j + 1 == AComponents.size()
                                   ? d.X2
                                   : SaturatedInt32(static_cast<double>(x) +
                                                    PaperLength(static_cast<double>(w) * AComponents[j]->Anteil / 100));
    const TRect32 strip{x, ALayerRect.top, right, ALayerRect.bottom};
    // The reverse of a band: strips stand side by side, so they get the boundaries but no sides,
    // and the mixed-rock line parts them.
    d.Fill(d.BoreholeGroup, "SUBLAYER", strip, AComponents[j]->FillSign, d.SignPenWidth(), nullptr, d.Boundaries(),
           d.DrawColors(), d.Transparent(), d.MergeRule, d.BreakProz);
    if (x > d.X1) d.Line(d.BandLines[2], x, ALayerRect.top, x, ALayerRect.bottom);
    d.ComponentsDrawn = true;
    x = right;
  }
}

// ---- Component areas and symbols ----

void TGClass_DrawLog::DrawComponentAreas(TLayerDrawing& d) {
  if (!FComponentPics || FComponentPics->Count() == 0 || d.SubLayers == nullptr) return;
  if (!d.SubLayers->DrawSubLayers() || !d.SubLayers->DrawAreaComponents()) return;
  const TGClass_LayerBorders* borders = d.SubLayers->AreaLayerBorders();
  if (borders == nullptr) return;
  const std::int32_t offset = d.SubLayers->AreaXOffset();
  // The whole column width is shifted by the offset, so areas keep the column's width. They take
  // their border lines from the sub-layer settings and their transparency from the component, but
  // pen, colours and merge rule from the column.
  const std::int32_t x1 = SaturatedInt32(static_cast<double>(d.X1) + offset);
  const std::int32_t x2 = SaturatedInt32(static_cast<double>(d.X2) + offset);
  for (const TSVO_ComponentPic* component : *FComponentPics) {
    if (component->DrawType != svocdt_layer) continue;
    TRect32 rect{x1, 0, x2, 0};
    if (!CalculateLayerY(d.PageStart, d.PageEnd, component->HG, component->LG, d.OutScale, rect)) continue;
    d.Fill(d.BoreholeGroup, "SUBLAYER", rect, component->FillSign, d.SignPenWidth(), borders->Sides(),
           borders->Boundaries(), d.DrawColors(), component->Transparent, d.MergeRule, d.BreakProz);
    d.ComponentsDrawn = true;
  }
}

void TGClass_DrawLog::DrawComponentSymbols(TLayerDrawing& d) {
  if (!FComponentPics || FComponentPics->Count() == 0 || d.SubLayers == nullptr) return;
  if (!d.SubLayers->DrawSubLayers() || !d.SubLayers->DrawSymbolComponents()) return;
  const TGClass_SignOutLine* outline = d.SubLayers->SymbolSignOutLine();
  if (outline == nullptr) return;
  auto symbol = TG_Varnik::CreateRoot<TGClass_DrawSymbol>();
  TGClass_GraphicSymbol* graphicSymbol = symbol->GetSymbol();
  TGClass_SingleSymbol* definition = graphicSymbol != nullptr ? graphicSymbol->SymbolDefs() : nullptr;
  // This also covers a missing graphicSymbol, so the code after it may use that pointer unchecked.
  if (definition == nullptr) return;
  definition->SetSymbTab(d.SymbolTable);
  if (TGClass_SignOutLine* own = graphicSymbol->SignOutLine()) own->AssignClass(outline);
  symbol->SetLayer(d.Layer);
  const std::int32_t x = SaturatedInt32(static_cast<double>(d.XC) + d.SubLayers->SymbolXOffset());
  for (const TSVO_ComponentPic* component : *FComponentPics) {
    if (component->DrawType != svocdt_symbol) continue;
    // The range is open at the start and closed at the end, so a symbol at depth 10 between pages
    // 0 to 10 and 10 to 20 appears on the first page only.
    if (!(component->Mitte > d.PageStart && component->Mitte <= d.PageEnd)) continue;
    std::int32_t y = 0;
    if (!CalculateLayerY(d.PageStart, d.PageEnd, component->Mitte, d.OutScale, y)) continue;
    // One symbol element serves the whole list, so index, position and extent are set anew for
    // each component before it is drawn.
    definition->SetIndex(static_cast<std::uint16_t>(component->SymbolNr));
    symbol->SetElementPosition(x, y, d.SubLayers->SymbolXWide(), d.SubLayers->SymbolYWide());
    symbol->SetExtention();
    symbol->DrawToDevice(d.DC, d.BoreholeGroup, *d.World, *d.DrawOpt);
  }
}

// ---- Filters and the second pass ----

void TGClass_DrawLog::DrawFilters(TLayerDrawing& d) {
  const TGClass_LogFilters* filters = d.Special != nullptr ? d.Special->LogFilters() : nullptr;
  if (!FWellPics || FWellPics->Count() == 0 || filters == nullptr || !filters->DrawFilters()) return;
  const std::int32_t w = d.X2 - d.X1;
  // A column 100 wide gives (100 - 20) / 2 = 40 on each side, which leaves a filter 20 wide in the
  // middle.
  const std::int32_t margin = (w - w / kFilterWidthDivisor) / 2;
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  for (std::int32_t i = 0; i < FWellPics->Count(); ++i) {
    const TSVO_WellPic& filter = *FWellPics->At(i);
    TRect32 rect{d.X1 + margin, 0, d.X2 - margin, 0};
    if (!CalculateLayerY(d.PageStart, d.PageEnd, filter.HG, filter.LG, d.OutScale, rect)) continue;
    TLayerSign sign{};
    sign.CreateFromDrawSign(filter.FillSign);
    line->SetStyle(filter.LineType);
    // The number comes from the filter's place in the list, not from a count of those drawn, so a
    // filter keeps its export name on each page it spans. The line is restyled for each filter,
    // hence the final false, which bypasses the shared cache.
    d.Fill(d.BoreholeGroup, Numbered("FILTER", i + 1), rect, sign, d.SignPenWidth(), line.get(), line.get(),
           d.DrawColors(), false, kFilterMergeRule, 0, false);
  }
}

// Without a loaded object there is no table to compare with, and the log counts as complete, so
// its bottom line may be drawn.
bool TGClass_DrawLog::LogCutBeforeTableEnd() {
  if (LoadedObject() == nullptr) return false;
  return CompareFloatNaN(GetMaxTiefe(), GetMaxTiefeParams(), 0) != 0;
}

void TGClass_DrawLog::DrawLayerLines(TLayerDrawing& d) {
  const TGClass_LayerSign* mainSign = d.Main != nullptr ? d.Main->LayerSign() : nullptr;
  // The main fills already drew these borders, so they are repeated only where components may have
  // covered them. The sign type dlogst_firstmainprozent is exempt; a missing LayerSign is not.
  const bool borders = d.ComponentsDrawn && d.DrawMainLayers() &&
                       (mainSign == nullptr || mainSign->SignType() != dlogst_firstmainprozent);
  const TGClass_Line* sides = d.Sides();
  const TGClass_Line* boundaries = d.Boundaries();
  const TGClass_LogLines* lines = d.Special != nullptr ? d.Special->LogLines() : nullptr;
  const bool drawLines = lines != nullptr && lines->DrawLines();
  const std::int32_t lastPicture = PictCount() - 1;
  std::optional<bool> cut;  // asked once, and only when the last picture is on the page
  for (std::size_t k = 0; k < d.Pictures.size(); ++k) {
    const std::int32_t i = d.Pictures[k];
    const TSVO_LayerPic& picture = *FLayerPics->At(i);
    if (!d.Places[k].OnPage) continue;
    const TRect32& rect = d.Places[k].Rect;
    const double clippedBottom = d.Places[k].ClippedBottom;
    if (borders) {
      if (sides != nullptr && sides->Style() != 0) {
        d.Line(sides, d.X1, rect.top, d.X1, rect.bottom);
        d.Line(sides, d.X2, rect.top, d.X2, rect.bottom);
      }
      if (boundaries != nullptr && boundaries->Style() != 0) {
        d.Line(boundaries, d.X1, rect.top, d.X2, rect.top);
        d.Line(boundaries, d.X1, rect.bottom, d.X2, rect.bottom);
      }
    }
    if (!drawLines) continue;
    d.Line(lines->CenterLine(), d.XC, rect.top, d.XC, rect.bottom);
    // Only the log's last picture can carry the bottom line; the last one on a page may continue
    // into further layers on the next.
    if (i != lastPicture) continue;
    if (!cut) cut = LogCutBeforeTableEnd();
    // The line marks the true end of the log. If the last layer runs from 8 to 12 and the page
    // ends at 10, the clipped bottom 10 differs from 12 and the line is left to the next page. It
    // is also omitted when the pictures do not reach the table's largest depth.
    if (*cut || (d.EveryPictureVisited && CompareFloatNaN(clippedBottom, picture.LG, 0) != 0)) continue;
    d.Line(lines->BottomLine(), d.X1, rect.bottom, d.X2, rect.bottom);
  }
}

}  // namespace varnik
