// Printing: the table of known paper formats and its look-ups and the printer wrapper (this
// server has no printer). Sizes are in tenths of a millimetre throughout. The PDF document that
// graphics fill page by page is the drawing device's (graphics/device/PdfDocument.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/Geometry.h"

namespace varnik {

// ---- Paper formats ----

// One row of the paper-format table: portrait size and the Windows paper code (negative: the
// format has no Windows paper number).
struct TPaperFormat {
  std::string_view Name;
  std::int32_t Width;
  std::int32_t Height;
  std::int16_t Code;
};

// The 12 rows: A5, A4, A3, A2, A1, A0, the unlimited "USER" format, TABLOID, LETTER, MONARCH,
// STATEMENT, LEGAL.
std::span<const TPaperFormat> PaperFormats();
// The 13 names in table order; the last, "EXECUTIVE", has no row and no look-up reaches it.
std::span<const std::string_view> PaperFormatNames();

// Row indexes that callers name.
inline constexpr std::int32_t kPaperFormatA5 = 0;
inline constexpr std::int32_t kPaperFormatA4 = 1;
inline constexpr std::int32_t kPaperFormatA0 = 5;
inline constexpr std::int32_t kPaperFormatUnlimited = 6;
// FindFittingPaperFormat's index when not even the unlimited format fits.
inline constexpr std::int32_t kPaperFormatNoneFits = 7;

// Printer orientations (the device-mode values).
inline constexpr std::int32_t kOrientationPortrait = 1;
inline constexpr std::int32_t kOrientationLandscape = 2;

// False for Code -1 and for a code no row has; otherwise X and Y become the first such row's
// width and height (swapped for Landscape). X and Y are unchanged when false.
bool GetPaperSizeByCode(std::int32_t Code, bool Landscape, std::int32_t& X, std::int32_t& Y);
// PaperID: the code of the first row whose size equals Width × Height in either orientation,
// compared in whole millimetres; -1 when none does. Orientation: landscape when Height < Width.
void FindPrinterPaperSize(std::int32_t Width, std::int32_t Height, std::int32_t& PaperID,
                          std::int32_t& Orientation);
// The first of the rows A5 to unlimited that the size fits into strictly, unrotated or
// rotated (a size equal to a format takes the next larger one); kPaperFormatNoneFits when none
// does. A Width of 0 gives 0, unrotated.
void FindFittingPaperFormat(std::int32_t Width, std::int32_t Height, std::int32_t& Index,
                            bool& Rotated);

// ---- Printer ----

// What a printer's device context reports (all 0 where there is no printer).
struct TPrinterDeviceCaps {
  std::int32_t HorzSizeMM = 0, VertSizeMM = 0;            // printable area in mm
  std::int32_t HorzRes = 0, VertRes = 0;                  // printable area in pixels
  std::int32_t PhysicalWidth = 0, PhysicalHeight = 0;     // paper in pixels
  std::int32_t PhysicalOffsetX = 0, PhysicalOffsetY = 0;  // printable area's offset in pixels
  std::int32_t LogPixelsX = 0, LogPixelsY = 0;            // pixels per inch
};

class TPrinterParams {
 public:
  TPoint32 PrintableSize;  // 0.1 mm
  TPoint32 PaperSize;      // 0.1 mm
  TPoint32 Resolution;     // pixels of the printable area
  std::int32_t PageFIndex = 0;
  std::int32_t PageFOrient = 0;
  // The physical offsets of the printable area in 0.1 mm, rounded; (0, 0) without a printer.
  TPoint32 Offset() const;

 private:
  friend TPrinterParams MeasurePrinterParams(const TPrinterDeviceCaps& Caps);
  TPoint32 FPhysicalOffset;  // pixels
  TPoint32 FPixelsPerInch;
};

// The page parameters from a device context: the paper becomes the table size of its paper
// code when the table knows it, else the printable size.
TPrinterParams MeasurePrinterParams(const TPrinterDeviceCaps& Caps);

// The system printer. This server has none: every measurement reads 0, no dialog is shown and
// no print job starts; the job operations answer false at once.
class TVarnikPrinter {
 public:
  // Whether a system printer exists; never on this server.
  static bool PrinterExists() { return false; }

  // Measured on every read.
  const TPrinterParams& PrinterParams();
  // Device pixels per 0.1 mm, rounded; 0 without a printable area.
  std::int32_t PixX();
  std::int32_t PixY();
  // 0: not chosen.
  std::int32_t FromPage() const { return FFromPage; }
  void SetFromPage(std::int32_t value) { FFromPage = value; }
  std::int32_t ToPage() const { return FToPage; }
  void SetToPage(std::int32_t value) { FToPage = value; }
  // The printer's device context: none.
  std::uintptr_t Handle() const { return 0; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string value) { FTitle = std::move(value); }

  // The print dialog's answer: false (cancelled) without a printer; nothing changes.
  bool GetPrinterDialogParams(std::int32_t InitToPage, std::int32_t InitMaxPage);
  // FromPage becomes 1 and ToPage AMaxPageCount unless each lies in 1..AMaxPageCount, so a
  // dialog without a chosen range (0 and 0) prints all pages.
  void CheckFromToPageNumbers(std::int32_t AMaxPageCount);
  // Whether the size differs from the measured paper; a running job would get the new paper.
  bool SetPageParams(std::int32_t APaperSizeX, std::int32_t APaperSizeY);
  // The job operations: false, no printer.
  bool BeginDoc();
  bool NewPage();
  bool EndDoc();
  bool AbortDOC();

 private:
  TPrinterParams FPrinterParams;
  std::int32_t FFromPage = 0;
  std::int32_t FToPage = 0;
  std::string FTitle;
};

// The printer object the program creates at its start; used under the global request lock.
TVarnikPrinter& VarnikPrinter();

}  // namespace varnik
