// Paper-format table and look-ups, and the printer wrapper without a printer.
#include "graphics/device/PdfPages.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/util/MathFunctions.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// Name, portrait width and height in tenths of a millimetre, code. Row order matters:
// FindFittingPaperFormat returns row indexes and takes the first row that fits, so A5 to A0 must
// stay in ascending size.
constexpr std::array<TPaperFormat, 12> kPaperFormats{{
    {"A5", 1480, 2100, 11},
    {"A4", 2100, 2970, 9},
    {"A3", 2970, 4200, 8},
    {"A2", 4200, 5940, 66},
    {"A1", 5940, 8410, -11},
    {"A0", 8410, 11890, -12},
    {"USER", 100000, 100000, -1},
    {"TABLOID", 2794, 4318, 3},
    {"LETTER", 2159, 2794, 1},
    {"MONARCH", 984, 1905, 37},
    {"STATEMENT", 1397, 2159, 6},
    {"LEGAL", 2159, 3556, 5},
}};

// The first twelve names follow the rows of kPaperFormats; EXECUTIVE has no row there, so its
// index must not be used on that table.
constexpr std::array<std::string_view, 13> kPaperFormatNames{
    "A5",      "A4",     "A3",      "A2",        "A1",    "A0",       "USER",
    "TABLOID", "LETTER", "MONARCH", "STATEMENT", "LEGAL", "EXECUTIVE"};

double NearestEven(double x) { return DecimalRound(x, 0, 0, 0); }

// Tenths of a millimetre to whole millimetres, ties to even.
double WholeMillimetres(std::int32_t tenths) { return NearestEven(tenths / 10.0); }

// A zero denominator gives 0 instead of a division whose result could not be cast to an integer.
std::int32_t RoundedRatio(double numerator, double denominator, double factor) {
  if (denominator == 0) return 0;
  return static_cast<std::int32_t>(NearestEven(numerator / denominator * factor));
}

}  // namespace

// ---- Paper formats ----

std::span<const TPaperFormat> PaperFormats() { return kPaperFormats; }

std::span<const std::string_view> PaperFormatNames() { return kPaperFormatNames; }

bool GetPaperSizeByCode(std::int32_t Code, bool Landscape, std::int32_t& X, std::int32_t& Y) {
  // -1 means no known format, yet the USER row carries it too; without this check an unmatched
  // paper would come back as 100000 x 100000. X and Y stay untouched on false.
  if (Code == -1) return false;
  for (const TPaperFormat& row : kPaperFormats) {
    if (row.Code != Code) continue;
    X = Landscape ? row.Height : row.Width;
    Y = Landscape ? row.Width : row.Height;
    return true;
  }
  return false;
}

void FindPrinterPaperSize(std::int32_t Width, std::int32_t Height, std::int32_t& PaperID,
                          std::int32_t& Orientation) {
  PaperID = -1;
  Orientation = Height < Width ? kOrientationLandscape : kOrientationPortrait;
  // Comparing whole millimetres absorbs pixel rounding: 2481 pixels at 300 per inch give 2101
  // tenths, which round to 210 mm and match A4's 2100.
  const double width = WholeMillimetres(Width);
  const double height = WholeMillimetres(Height);
  for (const TPaperFormat& row : kPaperFormats) {
    const double rowWidth = WholeMillimetres(row.Width);
    const double rowHeight = WholeMillimetres(row.Height);
    // Either order matches, as the table holds portrait sizes only; the orientation was already
    // set from the input and stands even when no row matches.
    if ((width == rowWidth && height == rowHeight) || (width == rowHeight && height == rowWidth)) {
      PaperID = row.Code;
      return;
    }
  }
}

void FindFittingPaperFormat(std::int32_t Width, std::int32_t Height, std::int32_t& Index,
                            bool& Rotated) {
  Index = 0;
  Rotated = false;
  if (Width == 0) return;
  for (std::int32_t row = kPaperFormatA5; row <= kPaperFormatUnlimited; ++row) {
    const TPaperFormat& format = kPaperFormats[static_cast<std::size_t>(row)];
    // Strictly smaller on both sides: 2100 x 2970 does not fit the A4 row, upright or turned, and
    // the A3 row is the first it passes.
    if (Width < format.Width && Height < format.Height) {
      Index = row;
      return;
    }
    // Turning is tried before the next row, so a small sheet turned wins over a larger one
    // upright: 2000 x 1400 fails A5 upright but fits it turned, as 2000 < 2100 and 1400 < 1480.
    if (Width < format.Height && Height < format.Width) {
      Index = row;
      Rotated = true;
      return;
    }
  }
  Index = kPaperFormatNoneFits;
}

// ---- Printer ----

TPoint32 TPrinterParams::Offset() const {
  // An inch is 254 tenths of a millimetre: 50 pixels at 300 per inch become 42.
  return {RoundedRatio(FPhysicalOffset.x, FPixelsPerInch.x, 254),
          RoundedRatio(FPhysicalOffset.y, FPixelsPerInch.y, 254)};
}

TPrinterParams MeasurePrinterParams(const TPrinterDeviceCaps& Caps) {
  TPrinterParams params;
  params.PrintableSize = {Caps.HorzSizeMM * 10, Caps.VertSizeMM * 10};
  params.Resolution = {Caps.HorzRes, Caps.VertRes};
  params.FPhysicalOffset = {Caps.PhysicalOffsetX, Caps.PhysicalOffsetY};
  params.FPixelsPerInch = {Caps.LogPixelsX, Caps.LogPixelsY};
  const TPoint32 paper{RoundedRatio(Caps.PhysicalWidth, Caps.LogPixelsX, 254),
                       RoundedRatio(Caps.PhysicalHeight, Caps.LogPixelsY, 254)};
  std::int32_t code = -1;
  std::int32_t orientation = kOrientationPortrait;
  FindPrinterPaperSize(paper.x, paper.y, code, orientation);
  TPoint32 known;
  // The table's exact size replaces the measured one, turned to the measured orientation. With
  // code -1 the look-up fails and the printable area stands in for the paper.
  if (GetPaperSizeByCode(code, orientation == kOrientationLandscape, known.x, known.y))
    params.PaperSize = known;
  else
    params.PaperSize = params.PrintableSize;
  return params;
}

const TPrinterParams& TVarnikPrinter::PrinterParams() {
  // Measured anew on each call into the same member, so a reference from an earlier call sees the
  // new values.
  FPrinterParams = MeasurePrinterParams(TPrinterDeviceCaps{});  // no printer: nothing to read
  return FPrinterParams;
}

std::int32_t TVarnikPrinter::PixX() {
  const TPrinterParams& params = PrinterParams();
  // Pixels per tenth of a millimetre, rounded to a whole number: 4960 over 2100 gives 2. An
  // unknown printable size of 0 gives 0.
  return RoundedRatio(params.Resolution.x, params.PrintableSize.x, 1);
}

std::int32_t TVarnikPrinter::PixY() {
  const TPrinterParams& params = PrinterParams();
  return RoundedRatio(params.Resolution.y, params.PrintableSize.y, 1);
}

bool TVarnikPrinter::GetPrinterDialogParams(std::int32_t /*InitToPage*/,
                                            std::int32_t /*InitMaxPage*/) {
  return false;
}

void TVarnikPrinter::CheckFromToPageNumbers(std::int32_t AMaxPageCount) {
  // Each end is corrected by itself: 3 to 12 of 10 pages becomes 3 to 10, while 8 to 3 stays
  // reversed. With no pages the range becomes 1 to 0.
  if (FFromPage < 1 || FFromPage > AMaxPageCount) FFromPage = 1;
  if (FToPage < 1 || FToPage > AMaxPageCount) FToPage = AMaxPageCount;
}

bool TVarnikPrinter::SetPageParams(std::int32_t APaperSizeX, std::int32_t APaperSizeY) {
  const TPoint32 measured = PrinterParams().PaperSize;
  // True means the requested size differs from the measured paper; nothing is set on a device.
  return measured != TPoint32{APaperSizeX, APaperSizeY};
}

bool TVarnikPrinter::BeginDoc() {
  ProcessPendingMessages();
  return false;
}

bool TVarnikPrinter::NewPage() { return false; }
bool TVarnikPrinter::EndDoc() { return false; }
bool TVarnikPrinter::AbortDOC() { return false; }

TVarnikPrinter& VarnikPrinter() {
  // Built on the first call and shared by all callers, so a page range set by one is seen by the
  // next.
  static TVarnikPrinter printer;
  return printer;
}

}  // namespace varnik
