// The grid of a legend: cell size, columns and rows, and each item's text and symbol rectangle.
// All figures are the format's signed 32-bit integers, wrapping as they do: stored spaces and
// sizes may lie near the limits.
#include <algorithm>

#include "core/util/WrappingArithmetic.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

namespace {

// Computes the legend's grid from the measured text sizes and the stored settings.
// CalculatePositions collects all figures in this struct, CellSize derives row height and column
// width from them, and the number of columns follows from the width offered. The items then fill
// the grid row by row, each placed by one of two functions, depending on whether text and symbol
// stand side by side or stacked. Rectangles are relative to the legend's upper left corner. The
// items' text sizes and the list's text symbol sizes must be set beforehand.
struct TLegendGrid {
  std::int32_t SW, SH, EX, EY, BX, BY, MaxX, MaxY;
  std::uint8_t A;
  std::int32_t RH = 0, CW = 0, Columns = 1;
};

bool Stacked(std::uint8_t A) { return A == lta_TextAboveSymbol || A == lta_SymbolAboveText; }

// The cell includes the gap to its neighbour. Side by side with SW = 100, MaxX = 200, EX = 50, the
// width is 100 + 200 + 2 * 50 = 400: one gap between symbol and text, one after the cell.
void CellSize(TLegendGrid& g) {
  if (Stacked(g.A)) {
    g.RH = WrapAdd(WrapAdd(g.SH, g.MaxY), WrapMul(2, g.EY));
    g.CW = WrapAdd(std::max(g.SW, g.MaxX), g.EX);
  } else {
    g.RH = WrapAdd(std::max(g.SH, g.MaxY), g.EY);
    g.CW = WrapAdd(WrapAdd(g.SW, g.MaxX), WrapMul(2, g.EX));
  }
}

// Items side by side: text and symbol share the row's middle.
void PlaceSideBySide(const TLegendGrid& g, std::int32_t X0, std::int32_t Y0, TGClass_LegendItem& item) {
  const std::int32_t tw = item.TextSizeX, th = item.TextSizeY;
  TRect32& text = item.TextRect;
  TRect32& symbol = item.SymbolRect;
  if (g.A == lta_TextLeftOfSymbol) {
    // Texts are aligned to the right, so that all symbols of a column start at the same place:
    // with MaxX = 200 a text 150 wide starts at 50 and ends at 200.
    text.left = WrapAdd(X0, WrapSub(g.MaxX, tw));
    text.right = WrapAdd(text.left, tw);
    symbol.left = WrapAdd(text.right, g.EX);
  } else {
    symbol.left = X0;
    text.left = WrapAdd(WrapAdd(X0, g.SW), g.EX);
    text.right = WrapAdd(text.left, g.MaxX);
  }
  symbol.right = WrapAdd(symbol.left, g.SW);
  // With SH = 50 and MaxY = 40 the middle is 25 below Y0, and a text 30 high starts 10 below Y0.
  const std::int32_t middle = WrapAdd(Y0, std::max(g.SH, g.MaxY) / 2);
  text.top = WrapSub(middle, th / 2);
  symbol.top = g.MaxY >= g.SH ? WrapSub(middle, g.SH / 2) : Y0;
  symbol.bottom = WrapAdd(symbol.top, g.SH);
  text.bottom = WrapAdd(text.top, g.A == lta_TextLeftOfSymbol ? th : g.MaxY);
}

// Stacked items: text and symbol centred on the text's middle.
void PlaceStacked(const TLegendGrid& g, std::int32_t X0, std::int32_t Y0, TGClass_LegendItem& item) {
  const std::int32_t tw = item.TextSizeX;
  TRect32& text = item.TextRect;
  TRect32& symbol = item.SymbolRect;
  text.left = WrapAdd(X0, WrapSub(g.MaxX, tw) / 2);
  text.right = WrapAdd(text.left, tw);
  // Centred on the text, so a symbol wider than its text starts to the left of it.
  symbol.left = WrapSub(WrapAdd(text.left, tw / 2), g.SW / 2);
  symbol.right = WrapAdd(symbol.left, g.SW);
  if (g.A == lta_TextAboveSymbol) {
    text.top = Y0;
    text.bottom = WrapAdd(Y0, g.MaxY);
    symbol.top = WrapAdd(text.bottom, g.EY);
    symbol.bottom = WrapAdd(symbol.top, g.SH);
  } else {
    symbol.top = Y0;
    symbol.bottom = WrapAdd(Y0, g.SH);
    text.top = WrapAdd(symbol.bottom, g.EY);
    text.bottom = WrapAdd(text.top, g.MaxY);
  }
}

}  // namespace

// SizeX comes in as the width offered and goes out as the width needed, which is larger if not
// even one column fits. Without options or structure both sizes stay as they were.
void TGClass_LegendItems::CalculatePositions(const TGClass_GraphicLegend& Params, std::int32_t& SizeX,
                                             std::int32_t& SizeY, std::int32_t MaxX, std::int32_t MaxY) {
  const auto* options = dynamic_cast<const TGClass_LegendOptions*>(Params.LegendOptions());
  const auto* structure = dynamic_cast<const TGClass_LegendItemStructure*>(Params.LegendItemStructure());
  if (options == nullptr || structure == nullptr) return;
  const bool textSymbols = HasTextSymbol();
  TLegendGrid g{textSymbols ? TextSymbolX : structure->SymbolWidth(),
                textSymbols ? TextSymbolY : structure->SymbolHeight(),
                options->ElementSpaceX(), options->ElementSpaceY(), options->BorderSpaceX(),
                options->BorderSpaceY(), MaxX, MaxY, structure->TextAlign()};
  CellSize(g);
  // Negative stored spaces can make the cell width 0: it counts as 1, so the division holds.
  const std::int32_t divisor = g.CW == 0 ? 1 : g.CW;
  // The last column needs no gap after it, so EX is added before dividing: (1000 - 60 + 50) / 400
  // gives 2 columns. The minimum of 1 also keeps the divisions by Columns below valid.
  g.Columns = std::max(WrapDiv(WrapAdd(WrapSub(SizeX, WrapMul(2, g.BX)), g.EX), divisor), 1);

  const std::int32_t n = Count();
  const std::int32_t shown = n > g.Columns ? g.Columns : n;
  SizeX = WrapAdd(WrapMul(shown, g.CW), WrapMul(2, g.BX));
  // Takes off the gap after the last column: two columns of 400 with borders of 30 give 800 + 60 -
  // 50 = 810.
  if (shown > 1) SizeX = WrapSub(SizeX, g.EX);
  // A partly filled row counts in full, so 5 items in 2 columns take 3 rows. An empty list still
  // gets the height of one row.
  const std::int32_t rows = std::max(n / g.Columns + (n % g.Columns > 0 ? 1 : 0), 1);
  SizeY = WrapSub(WrapAdd(WrapMul(rows, g.RH), WrapMul(2, g.BY)), g.EY);

  for (std::int32_t i = 0; i < n; ++i) {
    TGClass_LegendItem* item = Item(i);
    if (item == nullptr) continue;
    // Column and row come from the index, so a null item leaves its cell empty. Item 4 of 2
    // columns stands in column 0, row 2.
    const std::int32_t X0 = WrapAdd(WrapMul(i % g.Columns, g.CW), g.BX);
    const std::int32_t Y0 = WrapAdd(WrapMul(i / g.Columns, g.RH), g.BY);
    if (g.A == lta_TextLeftOfSymbol || g.A == lta_SymbolLeftOfText)
      PlaceSideBySide(g, X0, Y0, *item);
    else if (Stacked(g.A))
      PlaceStacked(g, X0, Y0, *item);
  }
}

}  // namespace varnik
