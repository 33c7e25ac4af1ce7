// The layer column's texts beside the column, or in table form instead of it: layer texts, depth
// texts and their leader lines for one page, stacked down the page by the element's text cursor.
// With a page break set the texts of a page are stacked first and lifted into the lowest gap, so
// that they do not run past the page's last layer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/location/LogPictures.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/TextLabelWriter.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Leader lines of the layer texts bend between these offsets right of the column.
constexpr std::int32_t kTextLeader1 = 10, kTextLeader2 = 45, kTextLeader3 = 55, kTextLeader4 = 65;
// Depth texts stand right-aligned left of the column, their leaders between these offsets.
constexpr std::int32_t kDepthLeader1 = 10, kDepthLeader2 = 30, kDepthLeader3 = 40, kDepthTextOffset = 50;
// Table form: separators keep this margin from the sides, ticks bend halfway.
constexpr std::int32_t kTableLineMargin = 20, kTableTickBend = 10;
// Room added on each side of a text block, so a block 100 wide gets a frame 108 wide.
constexpr std::int32_t kFrameMargin = 4;
constexpr std::uint16_t kAlignRightTop = 2, kAlignRightBottom = 10;

// The per-thread opaque-text switch is off while the column's texts are drawn and back to what
// it was afterwards, also when a text fails.
class TTextOpaqueRectOff {
 public:
  // The old value is saved in the initializer, before the body overwrites the switch.
  TTextOpaqueRectOff() : FSaved(GlobalTextOpaqueRect()) { SetGlobalTextOpaqueRect(0); }
  ~TTextOpaqueRectOff() { SetGlobalTextOpaqueRect(FSaved); }
  // A copy would put the saved value back a second time, perhaps after other code has changed the
  // switch.
  TTextOpaqueRectOff(const TTextOpaqueRectOff&) = delete;
  TTextOpaqueRectOff& operator=(const TTextOpaqueRectOff&) = delete;

 private:
  std::uint8_t FSaved;
};

// The kept blocks are found by text alone while one page's texts are drawn on their world.
class TDrawingWorldMark {
 public:
  TDrawingWorldMark(const TWO_System*& Mark, const TWO_System* World) : FMark(Mark) { Mark = World; }
  // Clears the mark instead of restoring an earlier value, so two marks on the same field must not
  // nest.
  ~TDrawingWorldMark() { FMark = nullptr; }
  TDrawingWorldMark(const TDrawingWorldMark&) = delete;
  TDrawingWorldMark& operator=(const TDrawingWorldMark&) = delete;

 private:
  const TWO_System*& FMark;
};

// One entry of the paged layout; Extra marks the last text of a null-based log.
struct TPagedText {
  TSVO_UserBreakText Text;
  bool Extra = false;
};

}  // namespace

// The layout and drawing of one page's texts. The column's text cursor (ScreenActTextBegin and
// the block fields of the element base) carries the state from layer to layer.
class TLayerTextPage {
 public:
  // Keeps references to all but the group and the depths, so the object must not outlive the call
  // that supplies them.
  TLayerTextPage(TGClass_DrawLog& ALog, TDeviceContext& DrawDC, TGClass_GrfExpGroup* ParentGroup,
                 const TWO_System& World, const TGL_DrawOptions& DrawOpt, double PageStart, double PageEnd)
      : Log(ALog), DC(DrawDC), Parent(ParentGroup), World(World), DrawOpt(DrawOpt), PageStart(PageStart),
        PageEnd(PageEnd) {}

  void Draw(std::int32_t OnPage);

 private:
  bool SetUp();
  void AddExportGroups();
  void MasterPictures(std::int32_t OnPage);
  void ClippedPictures(std::int32_t OnPage);
  void PagedLayout();
  bool LayerY(std::int32_t Index, double& Top, double& Bottom);
  void SetInRange(double PicTop, double PicBottom);
  // Without the bottom-only option each layer passes; with it the answer hangs on InRange, which
  // has to be set for the current layer first.
  bool FilterPasses() const { return !BottomOnly || InRange; }
  void LayerStep();
  void SubLayerTexts();
  bool SubLayerBelongs(const TSVO_SubLayerText& AText) const;
  std::int32_t SubLayerTextY(const TSVO_SubLayerText& AText) const;
  void EndOfLog();
  std::int32_t WriteLayerText(std::int32_t Top, std::int32_t Height, const std::string& TheText);
  void LayerLeader();
  void DepthTexts();
  void MarkCuts(double PicTop, double PicBottom);
  void DepthText(double Depth, std::int32_t Y, bool BottomAtY);
  void TableStep(bool Closing);
  void TableTicks(std::int32_t FromY, std::int32_t ToY);
  void TableFrame(const std::string& TheText);
  // Four-point leaders: from (X1, X2) at FromY to (X3, X4) at ToY.
  void Leader(TG_Varnik* Group, std::int32_t X1, std::int32_t X2, std::int32_t X3, std::int32_t X4,
              std::int32_t FromY, std::int32_t ToY);
  // Runs level from R + 10 to R + 45 at FromY, slants to R + 55 at ToY and ends level at R + 65;
  // with equal Ys it is a straight line.
  void TextLeader(std::int32_t FromY, std::int32_t ToY) {
    Leader(DataGroup, R + kTextLeader1, R + kTextLeader2, R + kTextLeader3, R + kTextLeader4, FromY, ToY);
  }
  void DepthLeader(TG_Varnik* Group, std::int32_t FromY, std::int32_t ToY) {
    Leader(Group, L - kDepthLeader1, L - kDepthLeader2, L - kDepthLeader3, L - kDepthTextOffset, FromY, ToY);
  }
  // Output goes either to the export group or to the device: with a group the drawing calls get a
  // null device. Measuring still uses DC in both cases.
  TDeviceContext* Device() const { return Parent != nullptr ? nullptr : &DC; }
  // Reads the column's block fields, so it holds for the text placed last: a top of 300 and a
  // height of 80 give 380.
  std::int32_t BlockBottom() const { return Log.AlignedTextBlockTop + Log.ScreenTextBlockHigh; }
  // This and TableFrames exclude each other, and both prove that Table is not null. TableStep and
  // TableTicks rely on that and do not test it themselves.
  bool TableLines() const { return TableForm && Table != nullptr && Table->TableType() == dlogtt_table; }
  bool TableFrames() const { return TableForm && Table != nullptr && Table->TableType() != dlogtt_table; }
  bool BoreholeTexts() const { return !TableForm && DrawData; }
  bool BoreholeDepths() const { return !TableForm && DrawDepth; }

  TGClass_DrawLog& Log;
  TDeviceContext& DC;
  TGClass_GrfExpGroup* Parent;
  // Has to stay declared before Pens, whose initializer reads this member; members are initialized
  // in the order of declaration.
  const TWO_System& World;
  const TGL_DrawOptions& DrawOpt;
  const double PageStart, PageEnd;

  const TGClass_LogTextOptions* Options = nullptr;
  const TGClass_Font* Font = nullptr;
  const TGClass_LogTable* Table = nullptr;
  // One text element serves all texts of the page, so each write sets its place and content anew.
  // DepthLabels is built on it and is declared later, hence destroyed first.
  std::unique_ptr<TGClass_DrawText> Text;
  // The depth texts through Text; made once the page's groups are known.
  std::optional<TTextLabelWriter> DepthLabels;
  TG_Varnik* DepthGroup = nullptr;
  TG_Varnik* DataGroup = nullptr;
  bool TableForm = false, DrawData = false, DrawDepth = false, Break = false;
  // The text options a page reads for every layer, read once.
  bool BottomOnly = false, SubLayers = false;
  const TGClass_Line* Ticks = nullptr;
  // Whether the column's kept text blocks hold this page's font, scale and width.
  bool BlocksMeasured = false;
  std::int32_t LineHigh = 0, ElementBottom = 0, R = 0, L = 0, X = 0, W = 0, Right = 0, TextX = 0, TextWide = 0;
  // OutScale is the depth covered by one world unit; depth differences are divided by it to get
  // Ys.
  double Elevation = 0, ElevationOffset = 0, OutScale = 1;

  // The current layer: its depths as used, its Y, its text and whether it lies in the page.
  double Top = 0, Bottom = 0;
  // Whether the depths as used are the page's cut rather than the layer's own boundary: a cut
  // gets no depth text, which would read as a boundary at the page's end or start.
  bool TopIsCut = false, BottomIsCut = false;
  std::int32_t LayerTop = 0, LayerBottom = 0;
  std::string LayerText;
  bool InRange = false;
  // The previous row of the table lines.
  std::int32_t PrevBottom = -1, PrevTop = -1, PrevSeparator = 0;
  // The leaders' pen, made once a page: two leaders a layer made theirs from the line's items.
  TLinePens Pens{World};
};

// Prepares the page state and then picks one of three layouts. The order matters: SetUp finds the
// font that the text element and line height need, and the export groups must exist before the
// depth labels are bound to theirs.
void TLayerTextPage::Draw(std::int32_t OnPage) {
  if (!SetUp()) return;
  const TTextOpaqueRectOff opaqueOff;
  Text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  Text->PrepareSimpleText(&Log, Log.Layer(), Font);
  Text->BuildExpGroup = false;
  LineHigh = Font->GetLineHighWorld(World);
  // Each page starts stacking at the element's top; otherwise the first text would be placed below
  // the texts of the page drawn before.
  Log.ScreenActTextBegin = Log.YPos();
  // Added as doubles and then saturated, because a plain 32-bit sum could overflow: 2147483000 +
  // 1000 ends at 2147483647 instead of turning negative.
  ElementBottom = SaturatedInt32(static_cast<double>(Log.YPos()) + Log.YWide());
  AddExportGroups();
  DepthLabels.emplace(*Text, Device(), DepthGroup, World, DrawOpt);
  BlocksMeasured = Log.MeasuredBlocksFor(World);
  // Has to remain a named local: it keeps the mark set until Draw returns, through whichever
  // layout runs. Without matching measures the mark is null.
  const TDrawingWorldMark mark(Log.FMeasuredBlocks.DrawingWorld, BlocksMeasured ? &World : nullptr);
  Elevation = Log.DATA_GetElevation();
  double referenceElevation = 0;
  // The shift from the log's own elevation to the frame's reference: 120 against 100 gives 20, and
  // without a reference it is 0.
  ElevationOffset = Log.DATA_MFrameUseElevation(referenceElevation) ? referenceElevation - Elevation : 0;

  IElementScaleParams* scale = Log.INFO_GetScaleParams();
  if (scale == nullptr) return;
  OutScale = Log.GetOutScaleFromFrame();
  Break = scale->UserBreak() || scale->AutoBreak();
  // Whole layers are drawn only by a master without page breaks. The paged layout needs a break,
  // data texts, an unturned font and at least one layer text; the rest is drawn clipped to the
  // page, including a break with a turned font.
  if (Log.IsMaster && !Break)
    MasterPictures(OnPage);
  else if (Break && DrawData && Font->FontAngle() == 0 && Log.FLayerTexts && Log.FLayerTexts->Count() > 0)
    PagedLayout();
  else
    ClippedPictures(OnPage);
}

// Reads once what the layers share. False means there is nothing to draw, and Draw then returns
// before it touches the cursor or the opaque-text switch.
bool TLayerTextPage::SetUp() {
  const TGClass_LogText* textParams = Log.TextParams();
  Options = textParams != nullptr ? textParams->LogTextOptions() : nullptr;
  Font = textParams != nullptr ? textParams->Schriftart() : nullptr;
  if (Options == nullptr || Font == nullptr || Log.DATA_GetObject() == nullptr) return false;
  DrawData = Options->DrawData();
  DrawDepth = Options->DrawDepth();
  BottomOnly = Options->TextOnLayerBottomOnly();
  SubLayers = Options->DepthRelatedComponents();
  Ticks = Options->TextTicks();
  if (!DrawData && !DrawDepth) return false;
  TableForm = Log.IsTableForm();
  const TGClass_Log* params = Log.LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  Table = graphic != nullptr ? graphic->LogTable() : nullptr;
  X = Log.XPos();
  W = Log.XWide();
  Right = SaturatedInt32(static_cast<double>(X) + W);
  R = SaturatedInt32(static_cast<double>(X) + Log.InnerRight);
  L = SaturatedInt32(static_cast<double>(X) + Log.BasePX());
  TextX = Log.TextOriginX();
  TextWide = Log.WideForText();
  return true;
}

void TLayerTextPage::AddExportGroups() {
  // Both groups start as the parent, so the early return for table form or missing elements still
  // leaves a valid target for the texts.
  DepthGroup = DataGroup = Parent;
  if (Parent == nullptr || TableForm) return;
  TGClass_GrfExpElements* elements = Parent->Elements();
  if (elements == nullptr) return;
  const std::int32_t top = Log.YPos(), bottom = ElementBottom;
  if (DrawDepth) {
    TGClass_GrfExpGroup* group = elements->AddGroup();
    // The depth texts' group covers the strip from the element's left edge to L, the data texts'
    // group below the strip from R to the right edge.
    group->SetBaseInfo(X, top, L, bottom, Log.Layer(), "DepthText");
    DepthGroup = group;
  }
  if (DrawData) {
    TGClass_GrfExpGroup* group = elements->AddGroup();
    group->SetBaseInfo(R, top, Right, bottom, Log.Layer(), "DataText");
    DataGroup = group;
  }
}

// ---- Which texts the page gets ----

bool TLayerTextPage::LayerY(std::int32_t Index, double& ATop, double& ABottom) {
  // The clipped depths return through the arguments, but the Ys land in the members LayerTop and
  // LayerBottom, so each call overwrites those of the layer before. On false the callers skip the
  // layer.
  return Log.CalculateLayerY(PageStart, PageEnd, Log.PictHG(Index), Log.PictLG(Index), OutScale, ATop, ABottom,
                             LayerTop, LayerBottom, true);
}

// Compares the depths in use with the layer's own. A layer from 2 to 8 on a page starting at 5 is
// used from 5 to 8: its top is a cut, its bottom a real boundary.
void TLayerTextPage::MarkCuts(double PicTop, double PicBottom) {
  TopIsCut = CompareFloatNaN(Top, PicTop, 0) > 0;
  BottomIsCut = CompareFloatNaN(Bottom, PicBottom, 0) < 0;
}

// Tests the layer's own boundary, not the clipped one, at the end where the text is aligned. On a
// page from 10 to 20, a layer from 8 to 14 is in range by its bottom (alignment 3) but not by its
// top. Both page ends count as inside.
void TLayerTextPage::SetInRange(double PicTop, double PicBottom) {
  const double reference = Log.FTextAlignTC == 3 ? PicBottom : PicTop;
  InRange = CompareFloatNaN(reference, PageStart, 0) >= 0 && CompareFloatNaN(reference, PageEnd, 0) <= 0;
}

void TLayerTextPage::MasterPictures(std::int32_t OnPage) {
  const std::int32_t last = Log.PictCount() - 1;
  bool anyStep = false;
  for (const std::int32_t i : Log.PagePictures(OnPage)) {
    double clippedTop = 0, clippedBottom = 0;
    if (!LayerY(i, clippedTop, clippedBottom)) continue;
    // The layer's full depths are used, and LayerY above only supplies the Ys and the visibility.
    // The cut flags therefore keep their initial false, and boundaries outside the page are not
    // treated as cuts.
    Top = Log.PictHG(i);
    Bottom = Log.PictLG(i);
    Log.CalculatePlace(&DC, World, i, Bottom - Top, LayerText);
    // Set outright, so the bottom-only option holds back no text on this path.
    InRange = true;
    LayerStep();
    anyStep = true;
    if (SubLayers) SubLayerTexts();
    if (i == last) EndOfLog();
  }
  // TableStep draws one row late, so the last row needs this closing call; with no step made there
  // is no row to close.
  if (anyStep && TableLines()) TableStep(true);
}

void TLayerTextPage::ClippedPictures(std::int32_t OnPage) {
  const std::int32_t last = Log.PictCount() - 1;
  bool anyStep = false;
  for (const std::int32_t i : Log.PagePictures(OnPage)) {
    if (!LayerY(i, Top, Bottom)) continue;
    MarkCuts(Log.PictHG(i), Log.PictLG(i));
    // Takes the unclipped depths on purpose: a clipped top would equal the page start and always
    // pass as in range.
    SetInRange(Log.PictHG(i), Log.PictLG(i));
    // Has to run before LayerStep, which reads the LayerText passed here and the column's block
    // fields.
    Log.CalculatePlace(&DC, World, i, Bottom - Top, LayerText);
    LayerStep();
    anyStep = true;
    if (SubLayers && FilterPasses()) SubLayerTexts();
    // The log ends here only if its last layer does. If that layer reaches 30 and the page stops
    // at 25, Bottom is 25 and the closing texts are left out.
    if (i == last && CompareFloatNaN(Bottom, Log.PictLG(i), 0) == 0) EndOfLog();
  }
  if (anyStep && TableLines()) TableStep(true);
}

// ---- One layer ----

void TLayerTextPage::LayerStep() {
  // A screen shows nothing below the element, a printed page breaks by itself.
  if (DrawOpt.OutDest == GLDT_Screen && Log.ScreenActTextBegin > ElementBottom && !Break) return;
  const bool filter = FilterPasses();
  const bool hasText = DrawData && filter && !LayerText.empty();
  // The frame goes first so that the text is painted on top of it.
  if (hasText && TableFrames()) TableFrame(LayerText);
  if (hasText) WriteLayerText(Log.AlignedTextBlockTop, Log.ScreenTextBlockHigh, LayerText);
  if (BoreholeTexts() && filter) LayerLeader();
  // Must come before the Prev values are updated, since it draws the row they still describe.
  if (TableLines()) TableStep(false);
  PrevBottom = LayerBottom;
  PrevTop = LayerTop;
  // A text that runs past its layer pushes the separator down: with the layer ending at 500 and
  // its block at 540, the line is drawn at 540 so that it does not cross the text.
  PrevSeparator = Log.ScreenActTextBegin > LayerBottom ? BlockBottom() : LayerBottom;
  if (BoreholeDepths() && filter) DepthTexts();
}

// Writes one text through the shared element and returns the height it took, which SubLayerTexts
// uses to stack the next one. Without text parameters nothing is drawn and the height is 0.
std::int32_t TLayerTextPage::WriteLayerText(std::int32_t ATop, std::int32_t Height, const std::string& TheText) {
  TGClass_TextParams* params = Text->TextParams();
  if (params == nullptr) return 0;
  params->SetText(TheText);
  params->SetWordBreak(true);
  Text->OutPutText = TheText;
  Text->SetXPos(TextX);
  Text->SetXWide(TextWide);
  if (Font->FontAngle() != 0) {
    // A turned text runs along its layer: the layer's height is the width it breaks at.
    const std::int32_t layerHigh = SaturatedInt32(static_cast<double>(LayerBottom) - LayerTop);
    Text->SetYPos(LayerTop);
    Text->SetYWide(layerHigh);
    params->SetWordBreakBy(layerHigh);
  } else {
    // An unturned text takes the block's place as worked out by the caller, not the layer's Y.
    Text->SetYPos(ATop);
    Text->SetYWide(Height);
  }
  // A block the page's calculation measured is placed by that measure; a text with CR LF is
  // measured as drawn (the drawing folds the pair).
  const TGClass_DrawLog::TMeasuredBlock* measured =
      BlocksMeasured && TheText.find('\n') == std::string::npos ? Log.MeasuredBlock(TheText) : nullptr;
  if (measured != nullptr)
    Text->DrawMeasuredText(Device(), DataGroup, World, DrawOpt, measured->TextHigh, measured->Widest);
  else
    Text->DrawToDevice(Device(), DataGroup, World, DrawOpt);
  return Text->YWide();
}

// Ties the layer's boundary to its text block, by alignment: 1 links the tops, 3 the bottoms, and
// 2 marks the lower boundary.
void TLayerTextPage::LayerLeader() {
  switch (Log.FTextAlignTC) {
    case 1:
      TextLeader(LayerTop, Log.AlignedTextBlockTop);
      break;
    case 3:
      TextLeader(LayerBottom, BlockBottom());
      break;
    case 2:
      // Alignment 2 marks lower boundaries only, so the layer that starts the page gets an extra
      // straight leader for its upper one.
      if (PageStart == Top) TextLeader(Log.ScreenRealPictureBegin, Log.ScreenRealPictureBegin);
      // The leader bends only if the text has run past the layer: from 500 down to a block ending
      // at 540, for example. Otherwise it stays level at the boundary.
      if (Log.ScreenActTextBegin > LayerBottom)
        TextLeader(LayerBottom, BlockBottom());
      else
        TextLeader(LayerBottom, LayerBottom);
      break;
    default:
      break;
  }
}

void TLayerTextPage::Leader(TG_Varnik* Group, std::int32_t X1, std::int32_t X2, std::int32_t X3, std::int32_t X4,
                            std::int32_t FromY, std::int32_t ToY) {
  // Text and depth leaders both pass through here, so without a tick line neither is drawn.
  if (Ticks == nullptr) return;
  Pens.DrawWorldAnstrich(*Ticks, Device(), Group, Log.Layer(), 4, X1, FromY, X2, FromY, X3, ToY, X4, ToY);
}

// ---- Depth texts ----

void TLayerTextPage::DepthText(double Depth, std::int32_t Y, bool BottomAtY) {
  const std::string text = Log.GetAngleTiefenText(Depth, Elevation, ElevationOffset, Log.FDepthDecimals);
  // The text's right edge is where DepthLeader ends, 50 left of L. BottomAtY decides whether Y is
  // the lower or the upper edge of the text.
  DepthLabels->Write(BottomAtY ? kAlignRightBottom : kAlignRightTop, L - kDepthTextOffset, Y, text);
}

// Labels one boundary per layer, the top for alignment 1 and the bottom for 2 and 3, so that
// neighbours do not both write the depth they share. The block fields and cut flags must already
// describe this layer.
void TLayerTextPage::DepthTexts() {
  const bool filter = FilterPasses();
  switch (Log.FTextAlignTC) {
    case 1: {
      const int order = CompareFloatNaN(Top, PageStart, 0);
      // A top inside the page is labelled whatever the filter says; one exactly on the page start
      // needs the filter too.
      if (!TopIsCut && (order > 0 || (order == 0 && filter))) {
        DepthText(Top, Log.AlignedTextBlockTop, false);
        DepthLeader(DepthGroup, LayerTop, Log.AlignedTextBlockTop);
      }
      break;
    }
    case 2:
      if (PageStart == Top && filter && !TopIsCut) {
        DepthText(Top, LayerTop, false);
        DepthLeader(Parent, LayerTop, LayerTop);
      }
      // Leaves only after the top label above, which a layer cut at its bottom still needs.
      if (BottomIsCut) break;
      // Follows the same test as LayerLeader, so that the depth left of the column and the text
      // leader right of it end at the same Y.
      if (Log.ScreenActTextBegin > LayerBottom) {
        DepthText(Bottom, BlockBottom(), false);
        DepthLeader(DepthGroup, LayerBottom, BlockBottom());
      } else {
        DepthText(Bottom, LayerBottom, false);
        DepthLeader(DepthGroup, LayerBottom, LayerBottom);
      }
      break;
    case 3: {
      const int order = CompareFloatNaN(Bottom, PageEnd, 0);
      if (!BottomIsCut && (order < 0 || (order == 0 && filter))) {
        // The depth stands on the block's bottom line, matching a text aligned to the layer's
        // bottom.
        DepthText(Bottom, BlockBottom(), true);
        DepthLeader(DepthGroup, LayerBottom, BlockBottom());
      }
      break;
    }
    default:
      break;
  }
}

// ---- Sub-layer texts and the end of the log ----

bool TLayerTextPage::SubLayerBelongs(const TSVO_SubLayerText& AText) const {
  const int fromTop = CompareFloatNaN(AText.BeiTiefe, Top, 0);
  const int toBottom = CompareFloatNaN(AText.BeiTiefe, Bottom, 0);
  // The top counts and the bottom does not, so a text on a shared boundary appears once: with
  // layers 0 to 3 and 3 to 7, a text at 3 goes to the second.
  if (fromTop >= 0 && toBottom < 0) return true;
  // No layer follows the log's deepest point, so a text exactly there goes to the layer ending
  // there; otherwise it would be lost.
  return toBottom == 0 && CompareFloatNaN(Bottom, Log.GetMaxTiefe(), 0) == 0;
}

std::int32_t TLayerTextPage::SubLayerTextY(const TSVO_SubLayerText& AText) const {
  // With a page start of 10 and a scale of 0.01, a text at depth 12 lies 200 below the element's
  // top. Half a line height is then taken off, so that its first line is centred on the depth.
  const double offset = RoundHalfEven((AText.BeiTiefe - PageStart) / OutScale);
  return SaturatedInt32(static_cast<double>(Log.YPos()) + offset - LineHigh / 2);
}

void TLayerTextPage::SubLayerTexts() {
  if (!Log.FSubLayerTexts) return;
  std::int32_t next = BlockBottom();
  for (const TSVO_SubLayerText* subText : *Log.FSubLayerTexts) {
    if (subText->TheText.empty() || !SubLayerBelongs(*subText)) continue;
    // Each text stands at its own depth unless the one before is in the way: wanted at 285 with
    // the previous ending at 310, it moves to 310.
    const std::int32_t y = std::max(SubLayerTextY(*subText), next);
    std::int32_t widest = 0;
    const std::int32_t height = Log.MeasureTextBlock(&DC, World, subText->TheText, widest);
    next = SaturatedInt32(static_cast<double>(y) + WriteLayerText(y, height, subText->TheText));
  }
  // The cursor only moves down, so later layers are placed below these texts and a layer without
  // any leaves it alone.
  Log.ScreenActTextBegin = std::max(Log.ScreenActTextBegin, next);
}

void TLayerTextPage::EndOfLog() {
  // Taken once, so that the closing text, its leader and the depth below all use the same Y.
  const std::int32_t cursor = Log.ScreenActTextBegin;
  if (DrawData && Log.FNullBased) {
    // A null-based log has one text more than it has pictures: with three pictures, at 0 to 2, the
    // text at index 3 is read here.
    const std::string last = Log.GetLayerText(Log.PictCount());
    if (!last.empty()) {
      WriteLayerText(cursor, Log.ScreenTextBlockHigh, last);
      if (!TableForm) TextLeader(LayerBottom, cursor);
    }
  }
  if (BoreholeDepths() && (Log.FTextAlignTC == 1 || Log.FTextAlignTC == 2)) {
    DepthText(Bottom, cursor, false);
    DepthLeader(DepthGroup, LayerBottom, cursor);
  }
}

// ---- Table form ----

void TLayerTextPage::TableTicks(std::int32_t FromY, std::int32_t ToY) {
  const TGClass_Line* ticks = Table->Ticks();
  if (ticks == nullptr) return;
  // The left tick leaves the side at FromY and slants after 10 units to meet the separator's start
  // at ToY; the right one mirrors it. Equal Ys give straight ticks.
  ticks->DrawWorldAnstrich(Device(), Parent, World, Log.Layer(), 3, X, FromY, X + kTableTickBend, FromY,
                           X + kTableLineMargin, ToY, 0, 0);
  ticks->DrawWorldAnstrich(Device(), Parent, World, Log.Layer(), 3, Right - kTableLineMargin, ToY,
                           Right - kTableTickBend, FromY, Right, FromY, 0, 0);
}

// Works one row behind, because a row's lower line depends on where its text ended. The first call
// draws just the top line, each later one finishes the row before: three layers and the closing
// call give four separators.
void TLayerTextPage::TableStep(bool Closing) {
  const TGClass_Line* boundaries = Table->Boundaries();
  const TGClass_Line* sides = Table->Sides();
  const auto separator = [&](std::int32_t Y) {
    if (boundaries != nullptr)
      boundaries->DrawWorld(Device(), Parent, World, Log.Layer(), X + kTableLineMargin, Y, Right - kTableLineMargin, Y);
  };
  // PrevBottom starts at -1, which stands for no row yet.
  if (PrevBottom >= 0 || Closing) {
    separator(PrevSeparator);
    TableTicks(PrevBottom, PrevSeparator);
    if (sides != nullptr) {
      sides->DrawWorld(Device(), Parent, World, Log.Layer(), X, PrevTop, X, PrevBottom);
      sides->DrawWorld(Device(), Parent, World, Log.Layer(), Right, PrevTop, Right, PrevBottom);
    }
  } else {
    separator(LayerTop);
    TableTicks(LayerTop, LayerTop);
  }
}

void TLayerTextPage::TableFrame(const std::string& TheText) {
  if (TheText.empty() || Table == nullptr) return;
  // The width of the text measured or laid out last, so the column must hold this text's values
  // when the frame is drawn.
  const std::int32_t widest = Log.RealMLineTextXWide;
  // The frame hugs the text, not the column. With TextX 100, a width of 400 and a text 200 wide,
  // it starts from 100 for left, 200 for centred and 300 for right alignment, less the margin.
  std::int32_t textLeft = TextX;
  if (Font->TextAlignCenter())
    textLeft = TextX + TextWide / 2 - widest / 2;
  else if (Font->TextAlignRight())
    textLeft = TextX + TextWide - widest;
  const std::int32_t left = textLeft - kFrameMargin, top = Log.AlignedTextBlockTop - kFrameMargin;
  const std::int32_t width = widest + 2 * kFrameMargin, height = Log.ScreenTextBlockHigh + 2 * kFrameMargin;
  switch (Table->TableType()) {
    case dlogtt_rectangle:
    case dlogtt_roundrectangle: {
      auto frame = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
      frame->Rounded = Table->TableType() == dlogtt_roundrectangle;
      frame->SimpleRectangleOut(&Log, Log.Layer(), Device(), Parent, World, Table->SignOutLine(), DrawOpt,
                                TRect32{left, top, left + width, top + height});
      break;
    }
    case dlogtt_circle: {
      auto circle = TG_Varnik::CreateRoot<TGClass_DrawCircle>();
      circle->ParentVarnik = &Log;
      circle->SetLayer(Log.Layer());
      circle->SetXPos(left + width / 2);
      circle->SetYPos(top + height / 2);
      // The circle goes round the corners of the framed block, so it is larger than the block in
      // both directions.
      circle->SetRadius(TGClass_DrawLog::FrameCircleRadius(width, height));
      const TGClass_SignOutLine* outline = Table->SignOutLine();
      if (TGClass_Line* line = circle->GetOutLine(); line != nullptr && outline != nullptr && outline->OutLine())
        line->AssignClass(outline->OutLine());
      circle->SetExtention();
      circle->DrawToDevice(Device(), Parent, World, DrawOpt);
      break;
    }
    default:
      break;
  }
}

// ---- The paged text layout ----

void TLayerTextPage::PagedLayout() {
  // Places are collected before anything is drawn, because an overrun at the page's end can move
  // texts further up.
  std::vector<TPagedText> entries;
  const std::int32_t pictures = Log.PictCount();
  const std::int32_t count = pictures + (Log.FNullBased ? 1 : 0);
  // Both start at impossible extremes; INT_MIN in lowestBottom also tells that no layer has been
  // accepted yet.
  std::int32_t lowestBottom = INT_MIN, topmost = INT_MAX;
  // 1. Collect: every text of the page stacked by the cursor.
  for (std::int32_t i = 0; i < count; ++i) {
    const bool extra = i == pictures;
    // The extra text has no picture of its own and borrows the last one's.
    const std::int32_t picture = std::min(i, pictures - 1);
    if (Log.FLayerPics->At(picture)->DrawType == svoldt_nodraw) continue;
    double clippedTop = 0, clippedBottom = 0;
    if (!LayerY(picture, clippedTop, clippedBottom)) continue;
    if (extra) {
      if (lowestBottom == INT_MIN) continue;
      // The extra text gets a strip one line high under the lowest layer and no depth range of its
      // own. The strip is left out of lowestBottom, so the text may still have to be lifted.
      LayerTop = lowestBottom;
      LayerBottom = SaturatedInt32(static_cast<double>(LayerTop) + LineHigh);
      clippedTop = clippedBottom;
    } else {
      lowestBottom = std::max(lowestBottom, LayerBottom);
    }
    topmost = std::min(topmost, LayerTop);
    Top = clippedTop;
    Bottom = clippedBottom;
    SetInRange(Log.PictHG(picture), Log.PictLG(picture));
    // A filtered text becomes empty but keeps its entry, since the table lines of the layer are
    // drawn from it.
    std::string text = FilterPasses() ? Log.GetLayerText(i) : std::string();
    std::int32_t widest = 0;
    const std::int32_t height = Log.MeasureTextBlock(&DC, World, text, widest);
    // The layer's Ys go into the column before CheckTextAlign places the block there.
    Log.ScreenRealPictureBegin = LayerTop;
    Log.ScreenActTextEnd = LayerBottom;
    Log.CheckTextAlign(Log.FTextAlignTC, false, height, height, Log.AlignedTextBlockTop);
    const std::int32_t blockTop = Log.AlignedTextBlockTop;
    entries.push_back({TSVO_UserBreakText(std::move(text), blockTop, blockTop + height, widest, LayerTop, LayerBottom,
                                          Top, Bottom, Log.PictHG(picture), Log.PictLG(picture), true),
                       extra});
    if (!SubLayers || !FilterPasses() || !Log.FSubLayerTexts) continue;
    for (const TSVO_SubLayerText* subText : *Log.FSubLayerTexts) {
      if (subText->TheText.empty() || !SubLayerBelongs(*subText)) continue;
      const std::int32_t subHeight = Log.MeasureTextBlock(&DC, World, subText->TheText, widest);
      // The last entry is the layer's main text or its previous sub-layer text, so taking its
      // bottom as the limit keeps the texts from overlapping.
      const std::int32_t y = std::max(SubLayerTextY(*subText), entries.back().Text.MainBottom);
      entries.push_back({TSVO_UserBreakText(subText->TheText, y, y + subHeight, widest, LayerTop, LayerBottom, Top,
                                            Bottom, Log.PictHG(picture), Log.PictLG(picture), false),
                         false});
      Log.ScreenActTextBegin = std::max(Log.ScreenActTextBegin, y + subHeight);
    }
  }
  if (entries.empty()) return;

  // 2. Lift: texts below the page's last layer move up into the lowest gap above them.
  const auto lift = [&](std::size_t From, std::int32_t By) {
    // Moves the entry and all that follow by the same amount, which keeps their distances and
    // their order.
    for (std::size_t k = From; k < entries.size(); ++k) {
      entries[k].Text.MainTop -= By;
      entries[k].Text.MainBottom -= By;
    }
  };
  // Each pass either brings the last text up to the limit or closes one gap fully. With a limit of
  // 1000 and texts at 700 to 800 and 900 to 1050, the second moves up by 50; an overrun of 150
  // would first use up the gap of 100.
  while (entries.back().Text.MainBottom > lowestBottom) {
    const TSVO_UserBreakText& last = entries.back().Text;
    if (entries.size() == 1) {
      // A single text rises no higher than the topmost layer: 30 too low with 10 free above, it
      // moves by 10 and still overruns, so the loop must be left here.
      lift(0, std::min(last.MainBottom - lowestBottom, last.MainTop - topmost));
      break;
    }
    // The lowest gap: above entry j, from the last entry upwards; above the first lies T.
    std::int32_t gap = 0;
    // The size serves as the mark for no gap found, since no entry has that index.
    std::size_t below = entries.size();
    for (std::size_t j = entries.size(); j-- > 0;) {
      const std::int32_t above = j == 0 ? topmost : entries[j - 1].Text.MainBottom;
      if (entries[j].Text.MainTop > above) {
        gap = entries[j].Text.MainTop - above;
        below = j;
        break;
      }
    }
    // The texts are packed tight up to the top, so the rest of the overrun stays; going on would
    // loop forever.
    if (below == entries.size()) break;
    // The amount is passed by value, so it stays fixed although last refers to an entry being
    // moved.
    lift(below, std::min(last.MainBottom - lowestBottom, gap));
  }

  // 3. Draw each entry in order.
  std::int32_t previousBottom = INT_MIN;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const TSVO_UserBreakText& entry = entries[k].Text;
    // Collecting left the column's fields at the last text. They are set back for each entry
    // because the frame, BlockBottom and the depth texts read them.
    Log.AlignedTextBlockTop = entry.MainTop;
    Log.ScreenActTextBegin = entry.MainBottom;
    Log.ScreenTextBlockHigh = entry.MainBottom - entry.MainTop;
    // MainRight holds the text's width here, not the position of an edge.
    Log.RealMLineTextXWide = entry.MainRight;
    if (TableFrames()) TableFrame(entry.TheText);
    SetInRange(entry.PicHG, entry.PicLG);
    const bool filter = FilterPasses();
    if (filter && !entry.TheText.empty()) WriteLayerText(entry.MainTop, Log.ScreenTextBlockHigh, entry.TheText);
    // Sub-layer entries bring only their text; leaders, table lines and depths belong to the layer
    // and are drawn once, with its main entry.
    if (entry.IsMain) {
      LayerTop = Log.ScreenRealPictureBegin = entry.RealTop;
      LayerBottom = Log.ScreenActTextEnd = entry.RealBottom;
      Top = entry.RHG;
      Bottom = entry.RLG;
      // The extra entry of a null-based log stands below the last layer: its depth is that bottom.
      if (entries[k].Extra)
        TopIsCut = BottomIsCut = false;
      else
        MarkCuts(entry.PicHG, entry.PicLG);
      // The higher of layer top and text top, but never above the previous text's end: 500 and 520
      // after a text ending at 510 give 510.
      const std::int32_t y = std::max(std::min(LayerTop, entry.MainTop), previousBottom);
      if (BoreholeTexts() && filter) {
        if (k > 0)
          TextLeader(LayerTop, y);
        else if (Log.FTextAlignTC != 3)
          TextLeader(topmost, topmost);
      }
      if (TableLines()) {
        const std::int32_t separatorY = k > 0 ? y : topmost;
        if (const TGClass_Line* boundaries = Table->Boundaries())
          boundaries->DrawWorld(Device(), Parent, World, Log.Layer(), X + kTableLineMargin, separatorY,
                                Right - kTableLineMargin, separatorY);
        TableTicks(k > 0 ? LayerTop : topmost, separatorY);
        if (const TGClass_Line* sides = Table->Sides()) {
          sides->DrawWorld(Device(), Parent, World, Log.Layer(), X, LayerTop, X, LayerBottom);
          sides->DrawWorld(Device(), Parent, World, Log.Layer(), Right, LayerTop, Right, LayerBottom);
        }
      }
      // The extra entry carries the last layer's bottom depth. Alignments 2 and 3 label bottoms
      // themselves and would write it twice; alignment 1 labels tops only and gets the final depth
      // from here.
      const bool extraWithoutDepth = entries[k].Extra && (Log.FTextAlignTC == 2 || Log.FTextAlignTC == 3);
      if (BoreholeDepths() && filter && !extraWithoutDepth) DepthTexts();
    }
    // Set for sub-layer entries too, so that the next layer's line also stays below them.
    previousBottom = entry.MainBottom;
  }

  // 4. Close the table and the last leader.
  const bool filter = FilterPasses();
  if (TableLines()) {
    // The table closes under whichever reaches lower, the layers or the texts; the sides are
    // extended if the last drawn layer does not end there.
    const std::int32_t lowest = std::max(lowestBottom, entries.back().Text.MainBottom);
    if (const TGClass_Line* sides = Table->Sides(); sides != nullptr && LayerBottom != lowest) {
      sides->DrawWorld(Device(), Parent, World, Log.Layer(), X, LayerBottom, X, lowest);
      sides->DrawWorld(Device(), Parent, World, Log.Layer(), Right, LayerBottom, Right, lowest);
    }
    if (const TGClass_Line* boundaries = Table->Boundaries())
      boundaries->DrawWorld(Device(), Parent, World, Log.Layer(), X + kTableLineMargin, lowest,
                            Right - kTableLineMargin, lowest);
    TableTicks(lowest, lowest);
  }
  // Alignments 2 and 3 still need a leader at the last boundary, as the loop above draws them at
  // layer tops.
  if (BoreholeTexts() && filter && Log.FTextAlignTC != 1) TextLeader(LayerBottom, LayerBottom);
}

std::int32_t TGClass_DrawLog::FrameCircleRadius(std::int32_t AWidth, std::int32_t AHeight) {
  // Half the diagonal: a block of 60 by 80 gives 50. An exact half goes to the even number, so 3
  // by 4 gives 2.
  return RoundHalfEvenInt32(std::hypot(AWidth, AHeight) / 2);
}

void TGClass_DrawLog::DrawLayerTexts(TDeviceContext& DrawDC, TGClass_GrfExpGroup* ParentGroup,
                                     const TWO_System& World, const TGL_DrawOptions& DrawOpt, std::int32_t OnPage,
                                     double PageStart, double PageEnd) {
  // The temporary lives for this one call, so from page to page nothing is kept except what is
  // stored in the column.
  TLayerTextPage(*this, DrawDC, ParentGroup, World, DrawOpt, PageStart, PageEnd).Draw(OnPage);
}

}  // namespace varnik
