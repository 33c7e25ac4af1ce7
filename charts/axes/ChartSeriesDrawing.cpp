// The series drawing of the charts: symbols, connections, point labels and curves.
#include "charts/axes/ChartSeriesDrawing.h"

#include <memory>
#include <string>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "drawings/dataseq/DataSequencePoints.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TableCurves.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/styles/Curves.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

// Label anchors of a point label's tick line: to the right, down to the right; others up right.
constexpr std::uint8_t kAnchorRight = 4, kAnchorDownRight = 8;
// Used on both sides of the leader line: between the symbol's edge and the line's start, and, for
// the right anchor, between the line's end and the text.
constexpr std::int32_t kLabelGap = 5;
constexpr std::uint16_t kAlignLeftTop = 0, kAlignLeftBottom = 8;

bool SquareTested(TCTO_DiagrammTyp ChartType) {
  return ChartType == gdtXY || ChartType == gdtTimeLine || ChartType == gdtGrain || ChartType == gdtSchoeller;
}

TPoint32 PaperPoint(const TChartSeriesOutput& Out, double X, double Y) {
  return {Out.ChartWorld->ConWX(X), Out.ChartWorld->ConWY(Y)};
}

// Draws one symbol centred on P; halving the size truncates.
class TSymbolDrawer {
 public:
  // Symbol, sign registry and sizes are looked up once here, so that a series with many points
  // does not repeat the lookups in Draw. Out is kept by reference and has to outlive the drawer.
  TSymbolDrawer(const TChartSeriesOutput& Out, const TGClass_DataSeqSymbol& ASymbol)
      : FOut(Out), FSymbol(ASymbol.Symbol()), FSigns(SignLibraries()), FXWide(ASymbol.XWide()),
        FYWide(ASymbol.YWide()) {}

  // Draw dereferences both pointers unchecked, so a caller must get true here first.
  bool Ready() const { return FSymbol != nullptr && FSigns != nullptr; }
  // P is the centre, while the symbol drawing takes a corner. A symbol 7 wide and 10 high at (100,
  // 200) starts at (100 - 3, 200 - 5) = (97, 195).
  void Draw(TPoint32 P) const {
    // With an export block the device context is passed as null, so the symbol goes to the block
    // alone and is not painted as well.
    DrawSymbolToWorld(*FSigns, FOut.ExpBlock != nullptr ? nullptr : FOut.DrawDC, FOut.ExpBlock, *FSymbol, *FOut.World,
                      FOut.Layer, P.x - FXWide / 2, P.y - FYWide / 2, FXWide, FYWide);
  }

 private:
  const TChartSeriesOutput& FOut;
  const TGClass_GraphicSymbol* FSymbol;
  const TSGN_SgnReg* FSigns;
  std::int32_t FXWide;
  std::int32_t FYWide;
};

// The leader line and text offsets of one call, from its first text.
struct TLabelOffsets {
  // The points are distances from a label's data point, not paper positions, which lets one set
  // serve each label of the call.
  TPoint32 Start{0, 0};
  TPoint32 End{0, 0};
  TPoint32 Text{0, 0};
  std::uint16_t Align = kAlignLeftBottom;
};

// Without a tick line the length is 0 and the anchor falls to the up-right case. Paper y grows
// downwards, so up means minus. With a symbol 20 by 20 and a tick length of 30, halfX and halfY
// are 10 + 5 = 15 and the up-right line runs from (15, -15) to (45, -45), where the text starts.
TLabelOffsets LabelOffsets(const TChartSeriesOutput& Out, TGClass_DrawText& Text, const TGClass_TickLine* ATickLine,
                           const TGClass_DataSeqSymbol* Symbol, TPoint32 P, const std::string& FirstText) {
  const std::int32_t t = ATickLine != nullptr ? ATickLine->TickLength() : 0;
  const std::uint8_t anchor = ATickLine != nullptr ? ATickLine->TickAnchor() : 0;
  const std::int32_t halfX = Symbol != nullptr ? Symbol->XWide() / 2 + kLabelGap : 0;
  const std::int32_t halfY = Symbol != nullptr ? Symbol->YWide() / 2 + kLabelGap : 0;
  TLabelOffsets offsets;
  if (anchor == kAnchorRight) {
    // The returned rectangle is what matters here: its height tells how far bottom-aligned text
    // has to move down for its middle to sit level with the point. A text 40 high gives a y offset
    // of 20. This height is taken from the first label and used for the later ones too.
    const TRect32 r = Text.AlignedTextOut(Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, kAlignLeftBottom, false,
                                          P.x, P.y, FirstText, true);
    offsets.Start = {halfX, 0};
    offsets.End = {halfX + t, 0};
    offsets.Text = {halfX + t + kLabelGap, (r.bottom - r.top) / 2};
  } else if (anchor == kAnchorDownRight) {
    offsets.Start = {halfX, halfY};
    offsets.End = {halfX + t, halfY + t};
    offsets.Text = offsets.End;
    // Top alignment lets the text hang below the line's end; the up-right case keeps the default
    // bottom alignment, so that its text stands above it.
    offsets.Align = kAlignLeftTop;
  } else {
    offsets.Start = {halfX, -halfY};
    offsets.End = {halfX + t, -halfY - t};
    offsets.Text = offsets.End;
  }
  return offsets;
}

// The chart world as the table's curve-point routine sees it.
class TChartCurveWorld final : public ICurvePointsWorld {
 public:
  explicit TChartCurveWorld(const TWO_System& AChartWorld) : FChartWorld(AChartWorld) {}
  std::int32_t ConWX(double X) const override { return FChartWorld.ConWX(X); }
  std::int32_t ConWY(double Y) const override { return FChartWorld.ConWY(Y); }

 private:
  const TWO_System& FChartWorld;
};

// The curve-point table: device y, device x, two unused fields, the point flag.
std::unique_ptr<TGClass_Table> NewCurvePointTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  // The curve code addresses fields by index, so the order of the names counts: y is field 0 and x
  // field 1, the reverse of the picture table's x and y columns.
  for (const char* name : {"DEVY", "DEVX", "F2", "F3", "FLAG"}) fields.AddField(name, "N", 12, 0);
  return table;
}

}  // namespace

// Both edges belong to the square. A NaN fails each comparison and so counts as outside.
bool InUnitSquare(double X, double Y) { return X >= 0 && X <= 1 && Y >= 0 && Y <= 1; }

bool ChartPointShown(TCTO_DiagrammTyp ChartType, std::int32_t AXIndex, std::int32_t AYIndex, double X, double Y) {
  switch (ChartType) {
    case gdtXY:
    case gdtTimeLine:
    case gdtGrain:
    case gdtSchoeller:
    case gdtBoxplot:
      return InUnitSquare(X, Y);
    case gdtDurovN:
      // The pair is recognised by its column numbers: with x from column 9 the window is 1 to 2
      // and y is not looked at, with y from column 8 it is -1 to 0 and x is not looked at. So x =
      // 1.4 from column 9 is drawn and 0.4 is not. Other columns pass untested.
      if (AXIndex == 9) return X >= 1 && X <= 2;
      if (AYIndex == 8) return Y >= -1 && Y <= 0;
      return true;
    default:
      return true;
  }
}

void IntDrawPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                   std::int32_t AYIndex, TGClass_DataSeqSymbol& ASymbol) {
  const TSymbolDrawer drawer(Out, ASymbol);
  // This has to come first: the next statement calls through ASymbol.Symbol(), which Ready has
  // shown not to be null.
  if (!drawer.Ready()) return;
  // Chart symbols keep their size whatever their angle.
  if (TGClass_SingleSymbol* defs = ASymbol.Symbol()->SymbolDefs()) defs->SetScaleRotatedSymbol(false);
  const std::int32_t count = APictures.GetRecordCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const IVarnikRecord* record = APictures.GetRecord_Intf(i);
    const double x = record->GetValueReal(AXIndex), y = record->GetValueReal(AYIndex);
    if (ChartPointShown(Out.ChartType, AXIndex, AYIndex, x, y)) drawer.Draw(PaperPoint(Out, x, y));
  }
}

void IntDrawMarkedPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, TGClass_DataSeqSymbol& ASymbol,
                         std::int32_t AMarkField, std::int32_t AMark) {
  const TSymbolDrawer drawer(Out, ASymbol);
  if (!drawer.Ready()) return;
  // The flag is set on the symbol's definition and not put back, so it still holds for later
  // drawing with the same symbol.
  if (TGClass_SingleSymbol* defs = ASymbol.Symbol()->SymbolDefs()) defs->SetScaleRotatedSymbol(false);
  for (std::int32_t i = 0; i < APictures.GetRecordCount(); ++i) {
    const IVarnikRecord* record = APictures.GetRecord_Intf(i);
    const double x = record->GetValueReal(0), y = record->GetValueReal(1);
    if (InUnitSquare(x, y) && record->GetValueInt(AMarkField) == AMark) drawer.Draw(PaperPoint(Out, x, y));
  }
}

void IntDrawSymbolAt(const TChartSeriesOutput& Out, TGClass_DataSeqSymbol& ASymbol, TPoint32 P) {
  const TSymbolDrawer drawer(Out, ASymbol);
  if (!drawer.Ready()) return;
  if (TGClass_SingleSymbol* defs = ASymbol.Symbol()->SymbolDefs()) defs->SetScaleRotatedSymbol(false);
  drawer.Draw(P);
}

// ASymbol is const here, and the symbol's rotation scaling is used as it stands instead of being
// switched off.
void IntDrawSymbols(const TChartSeriesOutput& Out, IVarnikTable& APictures, const TGClass_DataSeqSymbol& ASymbol) {
  const TSymbolDrawer drawer(Out, ASymbol);
  if (!drawer.Ready()) return;
  for (std::int32_t i = 0; i < APictures.GetRecordCount(); ++i) {
    const IVarnikRecord* record = APictures.GetRecord_Intf(i);
    const double x = record->GetValueReal(0), y = record->GetValueReal(1);
    if (InUnitSquare(x, y)) drawer.Draw(PaperPoint(Out, x, y));
  }
}

void IntDrawConnectPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                          std::int32_t AYIndex, const TGClass_PolyCurve* ACurve, const TGClass_Line* ALine) {
  auto polyLine = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  polyLine->SetLayer(Out.Layer);
  if (ACurve != nullptr) polyLine->PolyCurve()->AssignClass(ACurve);
  const bool tested = SquareTested(Out.ChartType);
  std::vector<TPoint32> points;
  points.reserve(static_cast<std::size_t>(APictures.GetRecordCount()));
  for (std::int32_t i = 0; i < APictures.GetRecordCount(); ++i) {
    const IVarnikRecord* record = APictures.GetRecord_Intf(i);
    const double x = record->GetValueReal(AXIndex), y = record->GetValueReal(AYIndex);
    // A point left out does not break the line: its neighbours are joined directly, so with A, B,
    // C and B outside the line runs from A to C.
    if (!tested || InUnitSquare(x, y)) points.push_back(PaperPoint(Out, x, y));
  }
  polyLine->PolyPoints()->AssignSimplePoints(points);
  if (ALine != nullptr) polyLine->GetSignOutLine()->OutLine()->AssignClass(ALine);
  polyLine->SimpleSignOutLineOut(Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, TGL_DrawFillOptions{GLDT_OutLine});
}

void IntDrawPointLabels(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                        std::int32_t AYIndex, std::int32_t ATextIndex, const TGClass_DataSeqSymbol* ASymbol,
                        const TGClass_Font* AFont, const TGClass_TickLine* ATickLine, bool ADrawSymbol) {
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(Out.Element, Out.Layer, AFont);
  const bool tested = Out.ChartType == gdtXY || Out.ChartType == gdtTimeLine || Out.ChartType == gdtGrain;
  const TGClass_Line* leader = ATickLine != nullptr ? ATickLine->GetLine() : nullptr;
  // Stays empty until the first label that is drawn, since the offsets may need a real text to
  // measure.
  std::optional<TLabelOffsets> offsets;
  for (std::int32_t i = 0; i < APictures.GetRecordCount(); ++i) {
    const IVarnikRecord* record = APictures.GetRecord_Intf(i);
    const double x = record->GetValueReal(AXIndex), y = record->GetValueReal(AYIndex);
    if (tested && !InUnitSquare(x, y)) continue;
    const std::string label = record->GetValue(ATextIndex);
    // Skipping before the offsets and the leader keeps an empty text from setting the height for
    // the others and from leaving a line that leads to nothing.
    if (label.empty()) continue;
    const TPoint32 p = PaperPoint(Out, x, y);
    if (!offsets) offsets = LabelOffsets(Out, *text, ATickLine, ADrawSymbol ? ASymbol : nullptr, p, label);
    if (leader != nullptr)
      leader->DrawWorld(Out.DrawDC, Out.ExpBlock, *Out.World, Out.Layer, p.x + offsets->Start.x,
                        p.y + offsets->Start.y, p.x + offsets->End.x, p.y + offsets->End.y);
    text->AlignedTextOut(Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, offsets->Align, false,
                         p.x + offsets->Text.x, p.y + offsets->Text.y, label, false);
  }
}

void IntDrawCurveTable(const TChartSeriesOutput& Out, IVarnikTable& ACurvePoints,
                       const TGClass_SignOutLine& ASignOutLine, bool ASpiegelX, bool ASpiegelY,
                       std::optional<double> ALogTimeRange) {
  // One point makes no curve. The count is taken before the range record is added below, so that
  // record cannot pass for a second point.
  if (ACurvePoints.GetRecordCount() < 2) return;
  const TWO_System& c = *Out.ChartWorld;
  // The stored order of the rectangle: y(0), x(0), then the square's far y and x(1).
  const TRect32 reference{c.ConWY(0), c.ConWX(0), c.ConWY(0) + (c.ConWY(0) - c.ConWY(1)), c.ConWX(1)};
  std::uint8_t flags = TableCurveFlags(ASpiegelX, ASpiegelY, false, true, true, false, false);
  if (ALogTimeRange) {
    flags |= kTableCurveLogarithmic;
    IVarnikRecord* range = ACurvePoints.AppendRecord_Intf(ACurvePoints.GetRecordCount() + 1);
    range->SetValueReal(0, 0);
    range->SetValueReal(kTableCurveLogRangeField, *ALogTimeRange);
  }
  DrawTableCurve(*Out.World, Out.DrawDC, Out.ExpBlock, Out.DrawOpt, Out.Layer, reference, ACurvePoints, ASignOutLine,
                 flags);
}

void IntDrawCurve(const TChartSeriesOutput& Out, const TGClass_Table& APictures,
                  const TGClass_SignOutLine& ASignOutLine, bool ADrawStair, bool ADrawToChartEnd, bool ASpiegelX,
                  bool ASpiegelY, std::optional<double> ALogTimeRange) {
  // Plain structs, not text-valued records: a curve has a point per picture. The logarithmic
  // range rides on a real field of an extra record, which only the data table keeps unrounded.
  TDataSequencePointTable points;
  const std::unique_ptr<TGClass_Table> logPoints = ALogTimeRange ? NewCurvePointTable() : nullptr;
  // Both tables live to the end of the function, so the reference stays valid through the drawing.
  // The cast gives the two branches of the conditional one common type.
  IVarnikTable& curvePoints = logPoints != nullptr ? static_cast<IVarnikTable&>(*logPoints) : points;
  CalculateCurvePoints(APictures, TChartCurveWorld(*Out.ChartWorld), curvePoints, ADrawStair, ADrawToChartEnd);
  IntDrawCurveTable(Out, curvePoints, ASignOutLine, ASpiegelX, ASpiegelY, ALogTimeRange);
}

}  // namespace varnik
