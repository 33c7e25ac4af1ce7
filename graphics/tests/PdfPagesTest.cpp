// The paper-format table and its look-ups, and the printer wrapper on a server without printers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/device/PdfPages.h"

namespace varnik {
namespace {

// ---- Paper formats ----

TEST(PaperFormats, TableRowsAndNames) {
  // The name list has one entry more than the format table: "EXECUTIVE" at index 12 has no row
  // behind it, so an index into the names is not always valid for PaperFormats(). The sizes are
  // asserted first because the indexing below relies on them.
  ASSERT_EQ(PaperFormats().size(), 12u);
  ASSERT_EQ(PaperFormatNames().size(), 13u);
  EXPECT_EQ(PaperFormatNames()[12], "EXECUTIVE");
  struct Row {
    std::size_t Index;
    std::string_view Name;
    std::int32_t Width, Height;
    std::int16_t Code;
  };
  // Widths and heights count tenths of a millimetre, so A4 is 2100 x 2970. The indices are checked
  // as well as the values, because FindFittingPaperFormat answers with an index into this order.
  const std::vector<Row> rows = {
      {0, "A5", 1480, 2100, 11},    {1, "A4", 2100, 2970, 9},        {4, "A1", 5940, 8410, -11},
      {5, "A0", 8410, 11890, -12},  {6, "USER", 100000, 100000, -1}, {9, "MONARCH", 984, 1905, 37},
      {11, "LEGAL", 2159, 3556, 5},
  };
  for (const Row& row : rows) {
    const TPaperFormat& format = PaperFormats()[row.Index];
    EXPECT_EQ(format.Name, row.Name);
    EXPECT_EQ(PaperFormatNames()[row.Index], row.Name);
    EXPECT_EQ(format.Width, row.Width) << row.Name;
    EXPECT_EQ(format.Height, row.Height) << row.Name;
    EXPECT_EQ(format.Code, row.Code) << row.Name;
  }
}

TEST(PaperFormats, FindPrinterPaperSizeComparesWholeMillimetres) {
  struct Case {
    std::int32_t Width, Height;
    std::int32_t PaperID, Orientation;
  };
  // Both sides are rounded to whole millimetres, halves to the even number, before they are
  // compared: 2101 x 2969 becomes 210 x 297 and is still A4, while 2000 x 3000 matches nothing. A
  // miss answers -1 with portrait, and a match with the sides swapped answers landscape.
  const std::vector<Case> cases = {
      {2100, 2970, 9, kOrientationPortrait},  {2970, 2100, 9, kOrientationLandscape},
      {2101, 2969, 9, kOrientationPortrait},  {2000, 3000, -1, kOrientationPortrait},
      {2095, 2970, 9, kOrientationPortrait},   // 209.5 mm rounds to the even 210
      {2085, 2970, -1, kOrientationPortrait},  // 208.5 mm rounds to 208
      {2159, 2794, 1, kOrientationPortrait},  {2794, 2159, 1, kOrientationLandscape},
      {4200, 5940, 66, kOrientationPortrait}, {11890, 8410, -12, kOrientationLandscape},
      {1905, 984, 37, kOrientationLandscape}, {1500, 1500, -1, kOrientationPortrait},
  };
  for (const Case& c : cases) {
    std::int32_t paperID = 0;
    std::int32_t orientation = 0;
    FindPrinterPaperSize(c.Width, c.Height, paperID, orientation);
    EXPECT_EQ(paperID, c.PaperID) << c.Width << " x " << c.Height;
    EXPECT_EQ(orientation, c.Orientation) << c.Width << " x " << c.Height;
  }
}

TEST(PaperFormats, FindFittingPaperFormatTakesTheFirstStrictFit) {
  struct Case {
    std::int32_t Width, Height;
    std::int32_t Index;
    bool Rotated;
  };
  // A format fits only if it is larger on both sides, so exactly A4 moves on to index 2. 2000 x
  // 1000 is too wide for A5 upright (1480) but fits it turned. A zero side answers 0 whatever the
  // other side is, and a side of 100000 or more passes even USER and answers 7.
  const std::vector<Case> cases = {
      {2000, 2900, 1, false},  {2900, 2000, 1, true},    {2100, 2970, 2, false},
      {200000, 10, 7, false},  {1000, 1000, 0, false},   {2000, 1000, 0, true},
      {0, 50000, 0, false},    {99999, 99999, 6, false}, {100000, 10, 7, false},
      {8409, 11889, 5, false}, {8410, 11890, 6, false},
  };
  for (const Case& c : cases) {
    // Neither start value is a default answer, so the cases without a fit also prove that both
    // results are written.
    std::int32_t index = -5;
    bool rotated = true;
    FindFittingPaperFormat(c.Width, c.Height, index, rotated);
    EXPECT_EQ(index, c.Index) << c.Width << " x " << c.Height;
    EXPECT_EQ(rotated, c.Rotated) << c.Width << " x " << c.Height;
  }
}

TEST(PaperFormats, GetPaperSizeByCode) {
  struct Case {
    std::int32_t Code;
    bool Landscape;
    bool Found;
    std::int32_t X, Y;
  };
  // Landscape swaps the two sides of the row. Code -1 is refused although the USER row carries it,
  // and on a refusal x and y keep the values the caller put in, here 7 and 8.
  const std::vector<Case> cases = {
      {9, false, true, 2100, 2970},  {9, true, true, 2970, 2100},  {66, false, true, 4200, 5940},
      {-11, true, true, 8410, 5940}, {37, false, true, 984, 1905}, {-1, false, false, 7, 8},
      {12345, false, false, 7, 8},   {0, false, false, 7, 8},
  };
  for (const Case& c : cases) {
    std::int32_t x = 7;
    std::int32_t y = 8;
    EXPECT_EQ(GetPaperSizeByCode(c.Code, c.Landscape, x, y), c.Found) << c.Code;
    EXPECT_EQ(x, c.X) << c.Code;
    EXPECT_EQ(y, c.Y) << c.Code;
  }
}

// ---- Printer ----

TEST(VarnikPrinter, CheckFromToPageNumbers) {
  struct Case {
    std::int32_t From, To, MaxPages;
    std::int32_t NewFrom, NewTo;
  };
  // A first page outside 1..MaxPages becomes 1 and a last page outside it becomes MaxPages, each
  // on its own: -1..5 of 10 gives 1..5, and 3..0 gives 3..10.
  const std::vector<Case> cases = {
      {0, 0, 10, 1, 10}, {9, 10, 10, 9, 10}, {11, 12, 10, 1, 10},
      {-1, 5, 10, 1, 5}, {3, 0, 10, 3, 10},  {1, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    TVarnikPrinter printer;
    printer.SetFromPage(c.From);
    printer.SetToPage(c.To);
    printer.CheckFromToPageNumbers(c.MaxPages);
    EXPECT_EQ(printer.FromPage(), c.NewFrom) << c.From << ".." << c.To << " of " << c.MaxPages;
    EXPECT_EQ(printer.ToPage(), c.NewTo) << c.From << ".." << c.To << " of " << c.MaxPages;
  }
}

TEST(VarnikPrinter, WithoutAPrinterEverythingAnswersAtOnce) {
  // This is the one shared printer object, so the page range and the title set below are put back
  // before the test ends.
  TVarnikPrinter& printer = VarnikPrinter();
  EXPECT_EQ(&printer, &VarnikPrinter());
  EXPECT_FALSE(TVarnikPrinter::PrinterExists());
  const TPrinterParams& params = printer.PrinterParams();
  EXPECT_EQ(params.PrintableSize, (TPoint32{0, 0}));
  EXPECT_EQ(params.PaperSize, (TPoint32{0, 0}));
  EXPECT_EQ(params.Resolution, (TPoint32{0, 0}));
  EXPECT_EQ(params.Offset(), (TPoint32{0, 0}));
  EXPECT_EQ(printer.PixX(), 0);
  EXPECT_EQ(printer.PixY(), 0);
  EXPECT_EQ(printer.Handle(), 0u);

  printer.SetFromPage(2);
  printer.SetToPage(3);
  // A refused dialog must leave the range the caller had set.
  EXPECT_FALSE(printer.GetPrinterDialogParams(3, 5));
  EXPECT_EQ(printer.FromPage(), 2);
  EXPECT_EQ(printer.ToPage(), 3);
  printer.SetFromPage(0);
  printer.SetToPage(0);

  EXPECT_FALSE(printer.BeginDoc());
  EXPECT_FALSE(printer.NewPage());
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_FALSE(printer.AbortDOC());
  // The page size is judged without a device: a real size is accepted, an empty one refused.
  EXPECT_TRUE(printer.SetPageParams(2100, 2970));
  EXPECT_FALSE(printer.SetPageParams(0, 0));

  printer.SetTitle("Bohrprofil Süd");
  EXPECT_EQ(printer.Title(), "Bohrprofil Süd");
  printer.SetTitle("");
}

TEST(VarnikPrinter, MeasuredPaperIsTheTableSizeOfItsCode) {
  struct Case {
    TPrinterDeviceCaps Caps;
    TPoint32 PrintableSize, PaperSize, Offset;
  };
  // A 600 dpi printer with A4 in both orientations, and with paper the table does not know.
  const std::vector<Case> cases = {
      {{203, 287, 4800, 6774, 4960, 7016, 80, 98, 600, 600}, {2030, 2870}, {2100, 2970}, {34, 41}},
      {{287, 203, 6774, 4800, 7016, 4960, 98, 80, 600, 600}, {2870, 2030}, {2970, 2100}, {41, 34}},
      {{120, 120, 2835, 2835, 3000, 3000, 0, 0, 600, 600}, {1200, 1200}, {1200, 1200}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The offset comes from dots: 80 at 600 dpi are 80 * 254 / 600 = 33.9, so 34 tenths of a
    // millimetre. In the last case 3000 dots would be 1270, but with no matching format the paper
    // size falls back to the printable 1200.
    const TPrinterParams params = MeasurePrinterParams(c.Caps);
    EXPECT_EQ(params.PrintableSize, c.PrintableSize);
    EXPECT_EQ(params.Resolution, (TPoint32{c.Caps.HorzRes, c.Caps.VertRes}));
    EXPECT_EQ(params.PaperSize, c.PaperSize);
    EXPECT_EQ(params.Offset(), c.Offset);
  }
}

}  // namespace
}  // namespace varnik
