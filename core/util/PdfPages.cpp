// Paper-format table and look-ups, the printer wrapper without a printer, and PDF documents
// written through cairo's PDF surface page by page.
#include "core/util/PdfPages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <utility>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/util/MathFunctions.h"
#include "core/util/SafeFile.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// Looks up paper sizes, answers printer questions on a system without a printer, and writes PDF
// documents through cairo. Sizes are in tenths of a millimetre throughout; the printer code
// converts pixels to that unit and the PDF code scales it to points. A PDF document collects its
// output in memory: AddPage opens it when needed and draws one page, EndDoc completes the bytes,
// and only then do SaveToFile and SaveToStream have something to write. The row order of the
// format table matters, because FindFittingPaperFormat uses its format constants as row numbers.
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

// The first twelve names follow the rows of kPaperFormats; EXECUTIVE has no row there, so an index
// into this list is not always valid for the size table.
constexpr std::array<std::string_view, 13> kPaperFormatNames{
    "A5",      "A4",     "A3",      "A2",        "A1",    "A0",       "USER",
    "TABLOID", "LETTER", "MONARCH", "STATEMENT", "LEGAL", "EXECUTIVE"};

double NearestEven(double x) { return DecimalRound(x, 0, 0, 0); }

// Tenths of a millimetre to whole millimetres, ties to even.
double WholeMillimetres(std::int32_t tenths) { return NearestEven(tenths / 10.0); }

// 1 mm = 72/25.4 pt.
constexpr double kPointsPerTenthMM = 72.0 / 254.0;
constexpr double kLineWidth = 2;                // 0.2 mm
constexpr std::int32_t kFirstPageWidth = 2100;  // A4 until the first page sets its own size
constexpr std::int32_t kFirstPageHeight = 2970;

// Converts pixels to tenths of a millimetre when factor is 254, the tenths in an inch: 600 pixels
// at 300 per inch give 508. A zero denominator, as from an unmeasured resolution, gives 0 instead
// of a division.
std::int32_t RoundedRatio(double numerator, double denominator, double factor) {
  if (denominator == 0) return 0;
  return static_cast<std::int32_t>(NearestEven(numerator / denominator * factor));
}

[[noreturn]] void RaiseCairoError(cairo_status_t status) {
  throw EVarnikError::CreateStr(std::string("PDF: ") + cairo_status_to_string(status));
}

// The canvas of one page: cairo in user units of 0.1 mm.
class TCairoPageCanvas final : public TPdfPageCanvas {
 public:
  // The context is borrowed from AddPage, which destroys it after drawing, so a canvas must not be
  // kept beyond the draw callback.
  explicit TCairoPageCanvas(cairo_t* cr) : FCr(cr) {}

  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override {
    cairo_move_to(FCr, X1, Y1);
    cairo_line_to(FCr, X2, Y2);
    // Stroking also clears the current path, so the next shape does not connect to this line.
    cairo_stroke(FCr);
  }
  void Rectangle(const TRect32& Rect) override {
    // Widening to double before subtracting keeps extreme coordinates from overflowing 32 bits.
    cairo_rectangle(FCr, Rect.left, Rect.top, static_cast<double>(Rect.right) - Rect.left,
                    static_cast<double>(Rect.bottom) - Rect.top);
    cairo_stroke(FCr);
  }
  void Text(std::int32_t X, std::int32_t Y, std::string_view Text, std::int32_t Height) override {
    const std::string text(Text);  // cairo wants a terminated string
    cairo_set_font_size(FCr, Height);
    // For cairo, Y is the baseline of the text, not its top edge; Height is the font size in
    // tenths of a millimetre.
    cairo_move_to(FCr, X, Y);
    cairo_show_text(FCr, text.c_str());
  }

 private:
  cairo_t* FCr;
};

}  // namespace

// ---- Paper formats ----

std::span<const TPaperFormat> PaperFormats() { return kPaperFormats; }

std::span<const std::string_view> PaperFormatNames() { return kPaperFormatNames; }

bool GetPaperSizeByCode(std::int32_t Code, bool Landscape, std::int32_t& X, std::int32_t& Y) {
  // -1 is both the code of the USER row and the "no match" result of FindPrinterPaperSize, so it
  // never yields a size. X and Y stay untouched whenever the result is false.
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
  // Orientation comes from the given size alone and is set even when no format matches; a square
  // counts as portrait.
  Orientation = Height < Width ? kOrientationLandscape : kOrientationPortrait;
  // Comparing whole millimetres absorbs small measuring differences: 2098 by 2972 becomes 210 by
  // 297 and matches A4.
  const double width = WholeMillimetres(Width);
  const double height = WholeMillimetres(Height);
  for (const TPaperFormat& row : kPaperFormats) {
    const double rowWidth = WholeMillimetres(row.Width);
    const double rowHeight = WholeMillimetres(row.Height);
    if ((width == rowWidth && height == rowHeight) || (width == rowHeight && height == rowWidth)) {
      PaperID = row.Code;
      return;
    }
  }
}

// Tries the rows from small to large, upright before rotated, so the first hit is the smallest
// fitting format. A sheet of 2000 by 1400 gets A5 rotated. The comparison is strict: exactly 1480
// by 2100 does not fit A5 and gets A4. Width 0 returns index 0 without looking at Height.
void FindFittingPaperFormat(std::int32_t Width, std::int32_t Height, std::int32_t& Index,
                            bool& Rotated) {
  Index = 0;
  Rotated = false;
  if (Width == 0) return;
  for (std::int32_t row = kPaperFormatA5; row <= kPaperFormatUnlimited; ++row) {
    const TPaperFormat& format = kPaperFormats[static_cast<std::size_t>(row)];
    if (Width < format.Width && Height < format.Height) {
      Index = row;
      return;
    }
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
  return {RoundedRatio(FPhysicalOffset.x, FPixelsPerInch.x, 254),
          RoundedRatio(FPhysicalOffset.y, FPixelsPerInch.y, 254)};
}

// The paper size is measured from pixels, matched to a known format and then replaced by that
// format's exact size, so small rounding differences disappear. Without a match the printable area
// serves as the paper size.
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
  if (GetPaperSizeByCode(code, orientation == kOrientationLandscape, known.x, known.y))
    params.PaperSize = known;
  else
    params.PaperSize = params.PrintableSize;
  return params;
}

const TPrinterParams& TVarnikPrinter::PrinterParams() {
  // Measured anew on each call into the same member, so a reference returned earlier shows the new
  // values.
  FPrinterParams = MeasurePrinterParams(TPrinterDeviceCaps{});  // no printer: nothing to read
  return FPrinterParams;
}

std::int32_t TVarnikPrinter::PixX() {
  const TPrinterParams& params = PrinterParams();
  // Whole pixels per tenth of a millimetre: 4000 pixels over 2000 tenths give 2.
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

// Each bound is corrected on its own: pages 0 to 99 of a 10-page document become 1 to 10. With no
// pages the result is 1 to 0, an empty range.
void TVarnikPrinter::CheckFromToPageNumbers(std::int32_t AMaxPageCount) {
  if (FFromPage < 1 || FFromPage > AMaxPageCount) FFromPage = 1;
  if (FToPage < 1 || FToPage > AMaxPageCount) FToPage = AMaxPageCount;
}

bool TVarnikPrinter::SetPageParams(std::int32_t APaperSizeX, std::int32_t APaperSizeY) {
  const TPoint32 measured = PrinterParams().PaperSize;
  // True means that the requested size differs from the measured one.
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
  static TVarnikPrinter printer;
  return printer;
}

// ---- PDF pages ----

struct TVarnikSynPDFDocument::TSurface {
  std::string Bytes;
  cairo_surface_t* Surface = nullptr;

  TSurface() {
    Surface = cairo_pdf_surface_create_for_stream(&TSurface::Write, this,
                                                  kFirstPageWidth * kPointsPerTenthMM,
                                                  kFirstPageHeight * kPointsPerTenthMM);
    const cairo_status_t status = cairo_surface_status(Surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      // A constructor that throws gets no destructor call, so the surface has to be released here.
      cairo_surface_destroy(Surface);
      RaiseCairoError(status);
    }
  }
  ~TSurface() { cairo_surface_destroy(Surface); }
  // Cairo keeps this object's address for Write; a copy would share the surface while output still
  // went to the first object.
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  // Cairo may deliver the output in many pieces, so each one is appended.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<TSurface*>(closure)->Bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  }
};

// Constructor and destructor are defined here, where TSurface is complete, because deleting it
// through the unique_ptr requires that.
TVarnikSynPDFDocument::TVarnikSynPDFDocument() = default;
TVarnikSynPDFDocument::~TVarnikSynPDFDocument() = default;

void TVarnikSynPDFDocument::BeginDoc() {
  // Created before the other members are reset: if this throws, the previous document's state is
  // unchanged. On success earlier pages and finished bytes are dropped.
  FSurface = std::make_unique<TSurface>();
  FBytes.clear();
  FPageCount = 0;
  FIsOpen = true;
}

void TVarnikSynPDFDocument::EndDoc() {
  FIsOpen = false;
  // A second EndDoc stops here and leaves the finished bytes in place.
  if (!FSurface) return;
  // Taking the surface into a local releases it on the error path too.
  const std::unique_ptr<TSurface> surface = std::move(FSurface);
  // Finishing writes the rest of the PDF through Write, so Bytes is complete only after this call.
  cairo_surface_finish(surface->Surface);
  const cairo_status_t status = cairo_surface_status(surface->Surface);
  if (status != CAIRO_STATUS_SUCCESS) RaiseCairoError(status);
  FBytes = std::move(surface->Bytes);
}

bool TVarnikSynPDFDocument::AddPage(std::int32_t Width, std::int32_t Height,
                                    const TPdfPageDrawer& Draw) {
  if (Width <= 0 || Height <= 0) return false;
  // After EndDoc this starts a new document and discards the finished one, so save before adding
  // further pages.
  if (!FIsOpen) BeginDoc();
  cairo_surface_t* surface = FSurface->Surface;
  // The size must be set before anything is drawn on the page.
  cairo_pdf_surface_set_size(surface, Width * kPointsPerTenthMM, Height * kPointsPerTenthMM);
  cairo_t* cr = cairo_create(surface);
  // Destroys the context on every way out, including an exception from Draw.
  struct TContextOwner {
    cairo_t* Cr;
    ~TContextOwner() { cairo_destroy(Cr); }
  } owner{cr};
  // From here on coordinates are tenths of a millimetre: an A4 width of 2100 becomes about 595.3
  // points.
  cairo_scale(cr, kPointsPerTenthMM, kPointsPerTenthMM);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kLineWidth);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  if (Draw) {
    TCairoPageCanvas canvas(cr);
    Draw(canvas);
  }
  cairo_show_page(cr);
  // A cairo context keeps its first error, so one check here covers all the drawing calls above; a
  // failed page is not counted.
  const cairo_status_t status = cairo_status(cr);
  if (status != CAIRO_STATUS_SUCCESS) RaiseCairoError(status);
  ++FPageCount;
  return true;
}

bool TVarnikSynPDFDocument::SaveToFile(const std::string& FileName) const {
  // Nothing is written while the document is open, or before EndDoc has produced any bytes.
  if (FIsOpen || FBytes.empty()) return false;
  WriteFileAtomically(FileName, FBytes);
  return true;
}

bool TVarnikSynPDFDocument::SaveToStream(TVarnikStream& Stream) const {
  if (FIsOpen || FBytes.empty()) return false;
  Stream.Write(FBytes.data(), static_cast<std::int64_t>(FBytes.size()));
  return true;
}

}  // namespace varnik
