// The depth marks and element texts of the well-construction column: depth marks right-aligned
// left of the well, element texts word-broken right of it, each joined to its depth by a leader
// of four points. A text that would overlap the previous one is pushed below it.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/util/MathFunctions.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterContext.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Depth marks end this far left of the well; their leaders bend between the three offsets.
constexpr std::int32_t kDepthTextEnd = 70, kDepthLeader1 = 10, kDepthLeader2 = 30, kDepthLeader3 = 40;
// Element texts keep these margins from the well and from the element's right edge.
constexpr std::int32_t kElementTextLeft = 70, kElementTextRight = 50, kElementLeader1 = 30, kElementLeader2 = 40;
// The gap separates a leader's start from the inner column when an element text has no position of
// its own; see LeaderStart.
constexpr std::int32_t kLeaderStartGap = 10, kDotRadius = 5;
constexpr std::uint16_t kAlignLeftTop = 0, kAlignRightBottom = 10;
constexpr std::int32_t kDepthDecimals = 2;

// The sum is formed in double, so adding two large coordinates cannot overflow a 32-bit integer on
// the way, and a fractional b enters unrounded.
std::int32_t Offset(std::int32_t a, double b) { return SaturatedInt32(static_cast<double>(a) + b); }

}  // namespace

// One page's texts; the element's ScreenActTextBegin carries the cursor from text to text.
class TWellTextPage {
 public:
  // Keeps references and raw pointers only, so the page object must not outlive the arguments.
  // DrawWellTexts uses it as a temporary for one Draw call.
  TWellTextPage(TGClass_DrawWell& AWell, TDeviceContext* DrawDC, const TWO_System& World,
                const TGL_DrawOptions& DrawOpt, TGClass_GrfExpGroup* Group, const TGClass_DrawWell::TPageValues& Page)
      : Well(AWell), DC(DrawDC), World(World), DrawOpt(DrawOpt), Group(Group), Page(Page) {}

  void Draw();

 private:
  void ResetCursor();
  // On screen a text starting below the element is left out, while one starting exactly at Bottom
  // is still drawn. Other outputs get all texts, however far they were pushed down.
  bool ToBeDrawn(std::int32_t StartY) const { return DrawOpt.OutDest != GLDT_Screen || StartY <= Bottom; }
  // False means that the depth has no y on this page; both callers then skip the text and leave
  // the cursor where it was.
  bool DepthY(double Depth, std::int32_t& Y) {
    return Well.CalculateLayerY(Page.PageBeg, Page.PageEnd, Depth, Page.OutScale, Y);
  }
  void DepthMarks();
  void ElementTexts();
  void ElementText(const TSVO_WellTextPic& APicture, std::int32_t Yd);
  // Where an element text's leader starts, relative to XPos.
  std::int32_t LeaderStart(const TSVO_WellTextPic& APicture);
  void Leader(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t X3, std::int32_t X4, std::int32_t Y2);
  void Dot(std::int32_t X, std::int32_t Y);

  TGClass_DrawWell& Well;
  TDeviceContext* DC;
  const TWO_System& World;
  const TGL_DrawOptions& DrawOpt;
  TGClass_GrfExpGroup* Group;
  const TGClass_DrawWell::TPageValues& Page;
  const TGClass_Line* Ticks = nullptr;
  // Shared by both passes, so each pass sets the font alignment it needs before its first text.
  std::unique_ptr<TGClass_DrawText> Text;
  std::int32_t Bottom = 0;
};

// Needs FWellElements to be built already and draws nothing without it. Ticks, Text and Bottom
// must be set before the two passes, which rely on them. Each pass resets the cursor, so depth
// marks on the left never push element texts on the right.
void TWellTextPage::Draw() {
  const TGClass_WellText* wellText = Well.WellText();
  if (wellText == nullptr || !Well.FWellElements) return;
  const bool dataTexts = Well.DataTextOn(), depthMarks = Well.DrawDepth();
  if (!dataTexts && !depthMarks) return;
  Ticks = wellText->TextTicks();
  Text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  Text->PrepareSimpleText(&Well, Well.Layer(), wellText->Schriftart());
  Text->BuildExpGroup = false;
  if (TGClass_TextParams* params = Text->TextParams()) params->SetWordBreak(true);
  Bottom = Offset(Well.YPos(), Well.YWide());
  if (depthMarks && Well.FWellElements->DepthTexts.Count() > 0) DepthMarks();
  if (dataTexts && Well.FWellElements->ElementTexts.Count() > 0) ElementTexts();
}

// Puts the cursor at the top edge of the element, or lower by the base offset when the scale moves
// its zero line.
void TWellTextPage::ResetCursor() {
  Well.ScreenActTextBegin = Well.YPos();
  const IElementScaleParams* scale = Well.INFO_GetScaleParams();
  if (scale != nullptr && scale->MoveNullBase())
    Well.ScreenActTextBegin = Offset(Well.ScreenActTextBegin, Well.CALC_GetMaxYBaseOffset());
}

void TWellTextPage::DepthMarks() {
  ResetCursor();
  const std::int32_t begin = Offset(Well.XPos(), Well.BasePX());
  const std::int32_t xt = Offset(begin, -kDepthTextEnd);
  if (TGClass_Font* font = Text->GetFont()) font->SetTextAlign(kAlignRightBottom);
  // With bottom alignment yt is the lower edge of a mark, so consecutive marks stay at least one
  // ALineHigh apart. With a line height of 30 and the cursor at 0, depths at y 100 and 110 give
  // marks at 100 and 130; the second leader bends from 110 down to 130.
  for (const double depth : Well.FWellElements->DepthTexts) {
    // Marks above the top were set to -9999 and are never written.
    if (depth < kWellDepthMarkNotDrawn + 1) continue;
    std::int32_t yd = 0;
    if (!DepthY(depth, yd)) continue;
    const std::int32_t yt = std::max(yd, Offset(Well.ScreenActTextBegin, Well.ALineHigh));
    // Moved before the visibility test, so a mark that is not drawn still takes up its place for
    // the marks after it.
    Well.ScreenActTextBegin = yt;
    if (!ToBeDrawn(yt)) continue;
    const std::string label = Well.GetAngleTiefenText(depth, Well.NNHoehe, Page.ElevationOffset, kDepthDecimals);
    Text->AlignedTextOutFontAlign(DC, Group, World, DrawOpt, false, xt, yt, label, false);
    Leader(Offset(begin, -kDepthLeader1), yd, Offset(begin, -kDepthLeader2), Offset(begin, -kDepthLeader3), xt, yt);
  }
}

void TWellTextPage::ElementTexts() {
  ResetCursor();
  if (TGClass_Font* font = Text->GetFont()) font->SetTextAlign(kAlignLeftTop);
  for (const TSVO_WellTextPic* picture : Well.FWellElements->ElementTexts) {
    // Skipped before the cursor is touched, so such an element takes no room in the column.
    if (picture->DrawElType == svowpdt_nodraw || picture->Beschrift.empty()) continue;
    std::int32_t yd = 0;
    if (DepthY(picture->Teufe, yd)) ElementText(*picture, yd);
  }
}

// Measures first, because the height decides the position. With height 80 and the cursor at 0, a
// depth at y 300 gives a text from 220 to 300 and a straight leader. The next, at y 340, would
// start at 260 but is pushed to 300 and ends at 380, so its leader drops by 40.
void TWellTextPage::ElementText(const TSVO_WellTextPic& APicture, std::int32_t Yd) {
  const std::int32_t inner = Offset(Well.XPos(), Well.InnerRight);
  const std::int32_t xl = Offset(inner, kElementTextLeft);
  const std::int32_t xr = Offset(Offset(Well.XPos(), Well.XWide()), -kElementTextRight);
  // An element too narrow for both margins gives width 0 instead of a negative one.
  const std::int32_t width = std::max(xr - xl, 0);
  std::int32_t widest = 0, height = 0;
  std::optional<TMeasuringContext> screen;
  Text->CalcTextExtentionWordBreak(&ContextOrScreen(DC, screen), World, APicture.Beschrift, width, widest, height);
  // The text ends on its depth line unless that would overlap the previous text.
  const std::int32_t yt = std::max(Offset(Yd, -static_cast<double>(height)), Well.ScreenActTextBegin);
  if (!ToBeDrawn(yt)) return;
  Text->SetXWide(width);
  const std::int32_t yb = Offset(yt, height);
  Text->RectangleTextOutFontAlign(DC, Group, World, DrawOpt, true, TRect32{xl, yt, xr, yb}, APicture.Beschrift);
  // The next text may start right at this lower edge; a text left out above does not move the
  // cursor.
  Well.ScreenActTextBegin = yb;
  const std::int32_t xs = Offset(Well.XPos(), LeaderStart(APicture));
  Leader(xs, Yd, Offset(inner, kElementLeader1), Offset(inner, kElementLeader2), xl, yb);
  if (APicture.DrawMurmel) Dot(xs, Yd);
}

// FolgDum is read by Align: as a diameter in case 0, as a casing string number in cases 1 and 2.
// In cases 0 and 1 the value -1 means none. For case 0, diameter 200, factor 1, HorUCS 2 and
// CenterX 300 give 300 + 200 / 2 / 2 = 350.
std::int32_t TWellTextPage::LeaderStart(const TSVO_WellTextPic& APicture) {
  const bool withString = APicture.FolgDum != -1;
  const std::int32_t beside = Offset(Well.InnerRight, kLeaderStartGap);
  switch (APicture.Align) {
    case 0:
      // The right edge of an element of that diameter on the axis.
      return withString ? Offset(Page.CenterX, RoundHalfEven(APicture.FolgDum * Page.BlFactor / 2 / Page.HorUCS))
                        : beside;
    case 1:
      return withString ? Well.CasingStringAxis(Page, RoundHalfEvenInt32(APicture.FolgDum), 0) : Page.CenterX;
    case 2:
      return Well.CasingStringAxis(Page, RoundHalfEvenInt32(APicture.FolgDum), APicture.HalfDum);
    default:
      return beside;
  }
}

// Runs level at Y1 from X1 to X2, slants to Y2 at X3 and runs level to X4. The 4 counts the
// coordinate pairs that follow it and must change with them.
void TWellTextPage::Leader(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t X3, std::int32_t X4,
                           std::int32_t Y2) {
  if (Ticks == nullptr) return;
  Ticks->DrawWorldAnstrich(DC, Group, World, Well.Layer(), 4, X1, Y1, X2, Y1, X3, Y2, X4, Y2);
}

void TWellTextPage::Dot(std::int32_t X, std::int32_t Y) {
  if (Ticks == nullptr) return;
  if (Group == nullptr && DC != nullptr) {
    // The hollow brush keeps the circle unfilled when drawing directly to the device. The
    // selection is a named object so that it lasts until DrawCircle has returned.
    const TBrushSelection hollow(*DC, CreateHollowBrush());
    Ticks->DrawCircle(DC, Group, World, Well.Layer(), X, Y, kDotRadius, false);
    return;
  }
  Ticks->DrawCircle(DC, Group, World, Well.Layer(), X, Y, kDotRadius, false);
}

void TGClass_DrawWell::DrawWellTexts(TDeviceContext* DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                                     TGClass_GrfExpGroup* Group, const TPageValues& Page) {
  TWellTextPage(*this, DrawDC, World, DrawOpt, Group, Page).Draw();
}

}  // namespace varnik
