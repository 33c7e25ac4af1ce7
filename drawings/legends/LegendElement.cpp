// The legend element: its calculation (the source's items copied, measured, laid out and
// aligned in the element) and its drawing as rectangles, lines, symbols and texts.
#include "drawings/legends/LegendElement.h"

#include <algorithm>
#include <optional>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/WrappingArithmetic.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

// Turns the items of a linked source element into a framed legend. CalcDraw fetches the source's
// list, copies it into the run-time list, measures the texts, takes their maxima, lets
// CalculatePositions fill the item rectangles and then works out the alignment offsets.
// DRAW_GetElementList reads those rectangles and offsets and has the graphic interface make an
// outline rectangle and the texts and symbols of the items. The grid is not laid out again at
// drawing time, so a calculation has to come first. Options, structure and parameters are looked
// up on each use and may be null.
VARNIK_CLASS_DEFINE(TGClass_DrawGraphicLegend, TGClass_GraphicElementar, "TGClass_DrawGraphicLegend")

namespace {

constexpr std::uint16_t kProblemNoSource = 3868, kSolutionNoSource = 3869, kProblemNoItems = 3870,
                        kSolutionNoItems = 3871;
constexpr std::int32_t kBasicHelpID = 2700;

// The text of an item's text symbol; none when its first symbol is no text symbol.
const TGClass_SymbolText* TextSymbolOf(const TGClass_LegendItem& item) {
  // The count is tested before index 0 is read, so an item with an empty symbol list counts as one
  // without a text symbol.
  const TGClass_LegendSymbols* symbols = item.LegendSymbols();
  if (symbols == nullptr || symbols->Count() == 0) return nullptr;
  return dynamic_cast<const TGClass_SymbolText*>(symbols->CollectionItemClass(0));
}

std::string SymbolTextOf(const TGClass_SymbolText& symbol) {
  const TGClass_String* text = symbol.SymbolString();
  return text != nullptr ? text->StringValue() : std::string();
}

}  // namespace

// ---- Persistent protocol and self-description ----

void TGClass_DrawGraphicLegend::InitProperties() {
  // The basic record's class is taken from the registry by its ID, while the legend parameters are
  // created by their static type.
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_GraphicLegend>(GraphicLegendIdent);
}

// The base class is set up first and the item list last. FreeRuntime goes the opposite way, so the
// list is gone before the base frees its own run-time data.
void TGClass_DrawGraphicLegend::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  m_Rahmen = {};
  m_XDiff1 = 0;
  m_XDiff2 = 0;
  m_RuntimeLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
}

void TGClass_DrawGraphicLegend::FreeRuntime() {
  m_RuntimeLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawGraphicLegend::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawGraphicLegend);
}

// The basic record gets help ID 2700, whereas the element class itself is registered with 2698.
void TGClass_DrawGraphicLegend::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawGraphicLegend::GetUserClassName() const {
  const std::string name = ElementName();
  return name.empty() ? GetResourceText(kMsgLegend) : name;
}

// Hands back an empty entry whatever clipboard class is asked for.
void TGClass_DrawGraphicLegend::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawGraphicLegend::TreeViewUI_DefaultClass() { return LegendOptions(); }

// The link is nothing but the source name stored in the options. Without options it is empty,
// which GetProblemInfo reports as a missing source.
std::string TGClass_DrawGraphicLegend::GetLink_LinkToName() const {
  const TGClass_LegendOptions* options = LegendOptions();
  return options != nullptr ? options->SourceElementName() : std::string();
}

// The empty name is ruled out first: a legend without a source also has an empty link name, and
// two empty names would otherwise count as a link.
bool TGClass_DrawGraphicLegend::Link_IsLinkedTo(std::string_view ALinkToName) {
  return !ALinkToName.empty() && SameTextLocale(ALinkToName, GetLink_LinkToName());
}

std::string TGClass_DrawGraphicLegend::GetObjName() const { return GetResourceText(kMsgLegend); }

void TGClass_DrawGraphicLegend::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (GetLink_LinkToName().empty()) {
    ProblemInfo.TheProblem = kProblemNoSource;
    ProblemInfo.TheLoesung = kSolutionNoSource;
    // Leaves here so that the missing source is not overwritten by the problem of missing items,
    // which would apply as well.
    return;
  }
  // A source name that leads to no element, or to one that produces no legend items, ends up here
  // too, together with a source whose list is empty.
  const TG_Varnik* items = FindLegendItems();
  if (items == nullptr || items->Count() == 0) {
    ProblemInfo.TheProblem = kProblemNoItems;
    ProblemInfo.TheLoesung = kSolutionNoItems;
  }
}

// Recalculates only if the element has a graphic group and that group asks for it; otherwise the
// last layout stays.
void TGClass_DrawGraphicLegend::CheckLegendCalcDraw() {
  IVarnikGraphicGroup* group = nullptr;
  if (GetGraphicGroupInterface(group) && group->INFO_NeedLegendReCalc()) CalcDrawDC();
}

TGClass_GraphicLegend* TGClass_DrawGraphicLegend::GraphicLegend() const {
  return ChildAs<TGClass_GraphicLegend>(*this, GraphicLegendIdent);
}

// Null when the parameters are absent or their child is of another class, so callers test the
// result before use.
TGClass_LegendOptions* TGClass_DrawGraphicLegend::LegendOptions() const {
  const TGClass_GraphicLegend* legend = GraphicLegend();
  return legend != nullptr ? dynamic_cast<TGClass_LegendOptions*>(legend->LegendOptions()) : nullptr;
}

TGClass_LegendItemStructure* TGClass_DrawGraphicLegend::LegendItemStructure() const {
  const TGClass_GraphicLegend* legend = GraphicLegend();
  return legend != nullptr ? dynamic_cast<TGClass_LegendItemStructure*>(legend->LegendItemStructure()) : nullptr;
}

// The link target must implement IVarnikLegendItemProducer; any other target gives null, as does a
// missing one. The result is a plain TG_Varnik, which CalcDraw still has to cast to
// TGClass_LegendItems.
TG_Varnik* TGClass_DrawGraphicLegend::FindLegendItems() {
  auto* producer = dynamic_cast<IVarnikLegendItemProducer*>(Link_GetLinkTo());
  return producer != nullptr ? producer->LEGEND_GetItems() : nullptr;
}

// ---- Calculation ----

void TGClass_DrawGraphicLegend::CalcDraw(TDeviceContext* CalcDC) {
  // Cleared first, so a calculation without source, parameters or run-time list ends as not OK,
  // and KeepInSectionBreakOff answers false.
  CalcOK = false;
  const auto* source = dynamic_cast<const TGClass_LegendItems*>(FindLegendItems());
  const TGClass_GraphicLegend* params = GraphicLegend();
  if (source != nullptr && params != nullptr && m_RuntimeLegendItems) {
    // Done before SetXWide and SetYWide below change the element's extent.
    AddRectToUpdOld(ScreenRefreshRectangle);
    const TWO_System World = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    // Sizes and rectangles are written to this copy. The source's own list is const here and keeps
    // its values.
    m_RuntimeLegendItems->AssignClass(source);
    MeasureItems(CalcDC, World);
    std::int32_t maxX = 0, maxY = 0;
    TakeMaxima(maxX, maxY);
    // sizeX goes into CalculatePositions as the width available for columns and comes back as the
    // width the grid needs, for example 1000 in and 810 out.
    std::int32_t sizeX = XWide(), sizeY = YWide();
    m_RuntimeLegendItems->CalculatePositions(*params, sizeX, sizeY, maxX, maxY);
    // The element only widens by calculation; its height is always the legend's.
    if (sizeX > XWide()) SetXWide(sizeX);
    SetYWide(sizeY);
    // Uses the grid's width, not the element's. AlignInElement needs the difference between the
    // two, so it runs after both the frame and the element's width are set.
    m_Rahmen = {XPos(), YPos(), WrapAdd(XPos(), sizeX), WrapAdd(YPos(), sizeY)};
    AlignInElement();
    // An empty list still gets a size but does not count as a successful calculation.
    CalcOK = m_RuntimeLegendItems->Count() > 0;
  }
  // The base calculation runs in every case, also without a source, and comes after the new size
  // is set.
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

// Measures with a temporary text element that is set up once with the structure's font and then
// given one string after another. The results go into the items' size fields, which TakeMaxima and
// CalculatePositions read.
void TGClass_DrawGraphicLegend::MeasureItems(TDeviceContext* CalcDC, const TWO_System& World) {
  const TGClass_LegendItemStructure* structure = LegendItemStructure();
  const TGClass_Font* font = structure != nullptr ? structure->Font() : nullptr;
  // Without a font the items keep the sizes they already hold, and the layout goes on with those.
  if (font == nullptr) return;
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(this, Layer(), font);
  // Word breaking is off, so the width found is that of the unbroken text.
  if (TGClass_TextParams* textParams = text->TextParams()) textParams->SetWordBreak(false);
  // Declared before the font selection and therefore destroyed after it: the font is released
  // while the context still exists.
  std::optional<TMeasuringContext> screen;
  TDeviceContext& dc = ContextOrScreen(CalcDC, screen);
  // Has to stay a named local although nothing reads it. A temporary would give the font back at
  // the end of this line, before the first text is measured.
  const TSelectedFont selection = font->SelectFont(&World, dc, false, false);
  const auto measure = [&](const std::string& AText, std::int32_t& AWidth, std::int32_t& AHeight) {
    text->OutPutText = AText;
    text->CalcExtention(&dc, World);
    AWidth = text->MLineTextXWide;
    AHeight = text->RTextYWide;
  };
  for (std::int32_t i = 0; i < m_RuntimeLegendItems->Count(); ++i) {
    TGClass_LegendItem* item = m_RuntimeLegendItems->Item(i);
    if (item == nullptr) continue;
    measure(item->Text(), item->TextSizeX, item->TextSizeY);
    if (const TGClass_SymbolText* symbol = TextSymbolOf(*item))
      measure(SymbolTextOf(*symbol), item->SymbolTextSizeX, item->SymbolTextSizeY);
  }
}

// Needs the sizes from MeasureItems. It resets the list's text symbol sizes as well, since these
// would otherwise keep the maxima of an earlier calculation.
void TGClass_DrawGraphicLegend::TakeMaxima(std::int32_t& MaxX, std::int32_t& MaxY) {
  const TGClass_LegendOptions* options = LegendOptions();
  TGClass_LegendItems& items = *m_RuntimeLegendItems;
  items.TextSymbolX = 0;
  items.TextSymbolY = 0;
  MaxX = 0;
  MaxY = 0;
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    TGClass_LegendItem* item = items.Item(i);
    if (item == nullptr) continue;
    // The fixed width replaces the measured one before the maximum is taken, so all items get the
    // same text width. The measured height stays.
    if (options != nullptr && options->UseFixedWidth()) item->TextSizeX = options->FixedWidth();
    MaxX = std::max(MaxX, item->TextSizeX);
    MaxY = std::max(MaxY, item->TextSizeY);
    if (TextSymbolOf(*item) != nullptr) {
      items.TextSymbolX = std::max(items.TextSymbolX, item->SymbolTextSizeX);
      items.TextSymbolY = std::max(items.TextSymbolY, item->SymbolTextSizeY);
    }
  }
}

// Finds the left offset m_XDiff1 and a correction m_XDiff2 such that the drawn width, element
// width + m_XDiff2 - m_XDiff1, comes to the grid's width. With W = 1000 and L = 600, centring
// gives 200 and -200, so 1000 - 200 - 200 = 600, starting 200 from the left. Right alignment gives
// 400 and 0, left alignment 0 and -400, both again 600 wide.
void TGClass_DrawGraphicLegend::AlignInElement() {
  const TGClass_LegendOptions* options = LegendOptions();
  const std::int32_t W = XWide(), L = WrapSub(m_Rahmen.right, m_Rahmen.left);
  switch (options != nullptr ? options->Align() : 0) {
    case 1:
      // The halving truncates, so an odd difference leaves the frame one unit wider than the grid:
      // W = 1001 and L = 600 give an offset of 200 and a width of 601.
      m_XDiff1 = WrapSub(W, L) / 2;
      m_XDiff2 = WrapSub(0, m_XDiff1);
      break;
    case 2:
      m_XDiff1 = WrapSub(W, L);
      m_XDiff2 = 0;
      break;
    default:
      m_XDiff1 = 0;
      m_XDiff2 = WrapSub(L, W);
  }
}

// ---- Drawing ----

void TGClass_DrawGraphicLegend::DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System&,
                                                    std::int32_t Layer) {
  IVarnikGraphic* graphic = nullptr;
  const TGClass_GraphicLegend* params = GraphicLegend();
  if (!GetGraphicInterface(graphic) || params == nullptr || !m_RuntimeLegendItems) return;
  const auto layer = static_cast<std::uint8_t>(Layer);
  // One measuring context serves all texts of this call.
  TMeasuringContext info;
  // The item rectangles are relative to the grid's corner, so the alignment offset is added once
  // here and carries over to the frame and all items.
  const std::int32_t X = WrapAdd(XPos(), m_XDiff1), Y = YPos();
  graphic->OBJECTS_AddRectangle(ElementList, X, Y, WrapSub(WrapAdd(XWide(), m_XDiff2), m_XDiff1), YWide(), layer,
                                params->SignOutline());
  for (std::int32_t i = 0; i < m_RuntimeLegendItems->Count(); ++i)
    if (TGClass_LegendItem* item = m_RuntimeLegendItems->Item(i))
      AddItemElements(*graphic, ElementList, layer, info, *item, X, Y);
}

void TGClass_DrawGraphicLegend::AddItemElements(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList,
                                                std::uint8_t ALayer, TDeviceContext& InfoDC,
                                                const TGClass_LegendItem& Item, std::int32_t X, std::int32_t Y) {
  const std::string text = Item.Text();
  const TRect32& textRect = Item.TextRect;
  // An empty text makes no text element, but the item's symbols are still added below.
  if (!text.empty()) {
    const TGClass_LegendItemStructure* structure = LegendItemStructure();
    AddText(Graphic, ElementList, ALayer, InfoDC, WrapAdd(X, textRect.left), WrapAdd(Y, textRect.top), text,
            WrapSub(textRect.right, textRect.left), structure != nullptr ? structure->TextFrame() : nullptr);
  }
  const TRect32& box = Item.SymbolRect;
  // Turns the relative rectangle into a position plus width and height. A symbol rectangle of 30,
  // 20, 130, 70 at X = 200 and Y = 100 becomes 230, 120, 100, 50.
  AddSymbolElements(Graphic, ElementList, ALayer, InfoDC, Item,
                    {WrapAdd(X, box.left), WrapAdd(Y, box.top), WrapSub(box.right, box.left),
                     WrapSub(box.bottom, box.top)});
}

void TGClass_DrawGraphicLegend::AddSymbolElements(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList,
                                                  std::uint8_t ALayer, TDeviceContext& InfoDC,
                                                  const TGClass_LegendItem& Item, const TRect32& Box) {
  const std::int32_t x = Box.left, y = Box.top, w = Box.right, h = Box.bottom;
  const TGClass_LegendItemStructure* structure = LegendItemStructure();
  const TGClass_LegendSymbols* symbols = Item.LegendSymbols();
  if (structure == nullptr || symbols == nullptr) return;
  // All symbols of an item share the same box and are added in list order. The casts pick the way
  // of drawing, and a symbol of any other class adds nothing.
  for (std::int32_t i = 0; i < symbols->Count(); ++i) {
    TG_Varnik* symbol = symbols->CollectionItemClass(i);
    if (const auto* outline = dynamic_cast<const TGClass_SignOutLine*>(symbol)) {
      Graphic.OBJECTS_AddRectangle(ElementList, x, y, w, h, ALayer, outline);
    } else if (const auto* line = dynamic_cast<const TGClass_Line*>(symbol)) {
      // A horizontal line across the box at half its height: with h = 50 it runs 25 below the top,
      // w wide and with no vertical extent.
      Graphic.OBJECTS_AddLine(ElementList, x, WrapAdd(y, h / 2), w, 0, ALayer, line);
    } else if (auto* dataSeq = dynamic_cast<TGClass_DataSeqSymbol*>(symbol)) {
      TGClass_GraphicSymbol* graphicSymbol = dataSeq->Symbol();
      if (graphicSymbol != nullptr && graphicSymbol->SymbolDefs() != nullptr)
        graphicSymbol->SymbolDefs()->SetScaleRotatedSymbol(false);
      // A stored size of -1 means that the symbol takes the box's size; width and height are
      // decided separately.
      const std::int32_t symbolW = dataSeq->XWide() == -1 ? w : dataSeq->XWide();
      const std::int32_t symbolH = dataSeq->YWide() == -1 ? h : dataSeq->YWide();
      // Centred in the structure's box, also when text symbols set the box's size.
      Graphic.OBJECTS_AddSymbol(ElementList, WrapAdd(x, structure->SymbolWidth() / 2),
                                WrapAdd(y, structure->SymbolHeight() / 2), symbolW, symbolH, ALayer, graphicSymbol);
    } else if (const auto* textSymbol = dynamic_cast<const TGClass_SymbolText*>(symbol)) {
      AddText(Graphic, ElementList, ALayer, InfoDC, x, y, SymbolTextOf(*textSymbol), w, nullptr);
    }
  }
}

TG_Varnik* TGClass_DrawGraphicLegend::AddText(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList,
                                              std::uint8_t ALayer, TDeviceContext& InfoDC, std::int32_t X,
                                              std::int32_t Y, std::string_view AText, std::int32_t AWidth,
                                              const TGClass_TextFrame* AFrame) {
  const TGClass_LegendItemStructure* structure = LegendItemStructure();
  const TGClass_LegendOptions* options = LegendOptions();
  const TGClass_Font* font = structure != nullptr ? structure->Font() : nullptr;
  // The alignment comes from the structure's font, or is 0 when there is none.
  TG_Varnik* added = Graphic.OBJECTS_AddText(ElementList, X, Y, ALayer, AText, font != nullptr ? font->TextAlign() : 0,
                                             font, &InfoDC);
  auto* text = dynamic_cast<TGClass_DrawText*>(added);
  // The frame and width steps need a TGClass_DrawText. Anything else the graphic returns is passed
  // on unchanged, null included.
  if (text == nullptr) return added;
  if (TGClass_TextFrame* frame = text->TextFrame(); frame != nullptr && AFrame != nullptr) frame->AssignClass(AFrame);
  // The fixed-width step: the text breaks its words at the given width.
  if (options != nullptr && options->UseFixedWidth()) {
    // Word breaking and width are set before CalcDraw, so that this calculation already breaks the
    // text at AWidth.
    if (TGClass_TextParams* params = text->TextParams()) params->SetWordBreak(true);
    text->SetXWide(AWidth);
    text->CalcDraw(&InfoDC);
  }
  return added;
}

void ProvideLegendElementClasses() {
  // Provides the options and item structure classes too, so one call covers the element and these
  // children.
  ProvideLegendElementParamsClasses();
  ProvideVarnikClass(kDrawGraphicLegendClassID, TGClass_DrawGraphicLegend::StaticVarnikClass(),
                     {.ImageIndex = 186, .HelpClassID = 2698});
  // Number 2 has to agree with GraphicLegendIdent, under which InitProperties creates the child
  // and GraphicLegend() finds it.
  RegisterVarnikAttributes(TGClass_DrawGraphicLegend::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "GraphicLegend", "TGClass_GraphicLegend"}});
}

}  // namespace varnik
