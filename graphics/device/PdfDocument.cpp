// PDF documents written through cairo's PDF surface page by page, each page a display list.
#include "graphics/device/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <utility>

#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/VectorPlayer.h"

namespace varnik {

namespace {

// 1 mm = 72/25.4 pt.
constexpr double kPointsPerTenthMM = 72.0 / 254.0;
constexpr std::int32_t kFirstPageWidth = 2100;  // A4 until the first page sets its own size
constexpr std::int32_t kFirstPageHeight = 2970;

[[noreturn]] void RaiseCairoError(cairo_status_t status) {
  throw EVarnikError::CreateStr(std::string("PDF: ") + cairo_status_to_string(status));
}

}  // namespace

// The stream closure holds this object's address for as long as the surface lives, so the object
// must never move: it is heap-allocated through the unique_ptr and copying is deleted.
struct TVarnikSynPDFDocument::TSurface {
  std::string Bytes;
  cairo_surface_t* Surface = nullptr;

  TSurface() {
    Surface = cairo_pdf_surface_create_for_stream(&TSurface::Write, this, kFirstPageWidth * kPointsPerTenthMM,
                                                  kFirstPageHeight * kPointsPerTenthMM);
    const cairo_status_t status = cairo_surface_status(Surface);
    // A constructor that throws gets no destructor call, so the surface is released here before
    // raising.
    if (status != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(Surface);
      RaiseCairoError(status);
    }
  }
  // Destroying an unfinished surface makes cairo finish it, which can still call Write; Bytes is
  // alive then, because members go only after this body.
  ~TSurface() { cairo_surface_destroy(Surface); }
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<TSurface*>(closure)->Bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  }
};

TVarnikSynPDFDocument::TVarnikSynPDFDocument() = default;
TVarnikSynPDFDocument::~TVarnikSynPDFDocument() = default;

void TVarnikSynPDFDocument::BeginDoc() {
  // Built before anything is reset: if creation throws, the earlier document's bytes and page
  // count stay as they were. An unfinished earlier surface is destroyed by the assignment.
  FSurface = std::make_unique<TSurface>();
  FBytes.clear();
  FPageCount = 0;
  FIsOpen = true;
}

void TVarnikSynPDFDocument::EndDoc() {
  // Closed before anything can fail. After an error FBytes is still empty from BeginDoc, so both
  // save methods return false; a second call finds no surface and keeps the finished bytes.
  FIsOpen = false;
  if (!FSurface) return;
  const std::unique_ptr<TSurface> surface = std::move(FSurface);
  // Finishing writes the rest of the PDF through Write, so Bytes is complete only after this call.
  cairo_surface_finish(surface->Surface);
  const cairo_status_t status = cairo_surface_status(surface->Surface);
  if (status != CAIRO_STATUS_SUCCESS) RaiseCairoError(status);
  FBytes = std::move(surface->Bytes);
}

bool TVarnikSynPDFDocument::AddPage(std::int32_t Width, std::int32_t Height, const TDisplayList* Page) {
  if (Width <= 0 || Height <= 0) return false;
  // Comes after the size check, so a refused size neither opens a document nor drops an ended one.
  // A page added after EndDoc starts afresh.
  if (!FIsOpen) BeginDoc();
  cairo_surface_t* surface = FSurface->Surface;
  const double width = Width * kPointsPerTenthMM;
  const double height = Height * kPointsPerTenthMM;
  // The size must be set before anything is drawn on the page.
  cairo_pdf_surface_set_size(surface, width, height);
  cairo_t* cr = cairo_create(surface);
  struct TContextOwner {
    cairo_t* Cr;
    ~TContextOwner() { cairo_destroy(Cr); }
  } owner{cr};
  if (Page != nullptr) PlayVectorInto(cr, *Page, 0, 0, width, height);
  cairo_show_page(cr);
  // Cairo contexts keep their first error, so one check after the page is shown also covers the
  // drawing before it.
  const cairo_status_t status = cairo_status(cr);
  if (status != CAIRO_STATUS_SUCCESS) RaiseCairoError(status);
  ++FPageCount;
  return true;
}

bool TVarnikSynPDFDocument::SaveToFile(const std::string& FileName) const {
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
