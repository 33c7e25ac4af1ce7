// Rendering and outputs of a graphic: every output records the page as a display list first
// and plays it (raster player, EMF writer, PDF document), so the recording is the only step that
// reads the graphic.
//
// An A4 page of 5,000 elements (bench/RenderBench) takes about 45 ms as a PNG of 707 x 1000, 1.2
// times the same primitives recorded, played and encoded straight; recalculation and recording
// (14 ms) need the graphic, playback and encoding (29 ms) only the recorded list.
//
// The service prepares a request's graphic under the global request lock (the layout loaded, its
// frames bound to their objects and calculated) and then lets the lock go: recording, freeing
// the graphic and encoding run beside other requests (B1's log: 5.5 ms of preparation under the
// lock, 1 ms of recording and 15 ms of PNG encoding after it). What they read, and why it is safe:
// - owned by the request: the graphic, its loaded objects with their copies of the definitions,
//   the recorded display lists, a report's collection and working copies, the PDF document;
//   the page counter (G4_ActPrnPage) and the picture's size belong to the graphic and the
//   recording, nothing of the portal image is process-wide;
// - built at the core start and read-only afterwards: the class registry, the message tables,
//   the locale settings, the unit catalogue, the brush, line, colour and user palettes;
// - guarded by locks of their own: the font metrics cache, the font matches and faces and
//   FreeType's library, the pixel blocks, the sign libraries, the registered slots (snapshots),
//   the item pools (per-thread lists, frees from other threads handed over), the response
//   cache, the request history and list; the pass counter is atomic;
// - cairo and pango: a surface and a context per request; cairo's and FreeType's own pools are
//   theirs (scripts/tsan.supp says which reports they give and why);
// - taken under the lock again, briefly: filling a report's next layout (databases, objects
//   caches, dictionaries), the SQL log handed to the server's message stack, the template tags
//   and the HTML builder of a portal page (the server's configuration, which a reload
//   replaces), the error page and the error stack.
// No statement runs after the preparation: the databases' shared connections are only used
// under the lock. scripts/tsan-drawing.sh draws with eight clients at once on a fresh process
// under ThreadSanitizer and fails on any race.
#include "graphics/document/GraphicRendering.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/BmpWriter.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/PdfDocument.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/document/DocumentPageBounds.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicIO.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/styles/ExportModel.h"

namespace varnik {

namespace {

// a * b / c in 64 bits, halves away from zero, saturated into 32 bits; 0 for c = 0.
std::int32_t MulDivRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
  if (c == 0) return 0;
  const std::int64_t product = a * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const std::int64_t result = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Puts the active page back when the scope ends, whichever way.
class TActivePageKept {
 public:
  explicit TActivePageKept(TGClass_Graphic& AGraphic) : FGraphic(AGraphic), FPage(AGraphic.GetActiveGraphPage()) {}
  ~TActivePageKept() { FGraphic.SetActiveGraphPage(FPage); }
  TActivePageKept(const TActivePageKept&) = delete;
  TActivePageKept& operator=(const TActivePageKept&) = delete;

 private:
  TGClass_Graphic& FGraphic;
  std::int32_t FPage;
};

std::int32_t PageCountOf(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicPage* page = AGraphic.GraphicPage();
  return page != nullptr ? page->PageInformation.PageCount : 0;
}

// The active page for a PDF document: the page in whole millimetres; a landscape page is wider
// than high, unrotated.
TRecordedPdfPage RecordPdfPage(TGClass_Graphic& AGraphic) {
  const TGraphicMetaFile metaFile = AGraphic.GetMetaFile({CrMO_DrawAll, CrMO_UsePageExtend}, 0);
  return {metaFile.List, AGraphic.GetPageSizeX() / 10 * 10, AGraphic.GetPageSizeY() / 10 * 10};
}

// A file name of the graphic's own writers (not from a request): a stored path, resolved.
std::string ResolvedOutputName(std::string_view FileName) {
  const std::string path = ResolveStoredPath(FileName);
  return path.empty() ? std::string(FileName) : path;
}

}  // namespace

const TPictureExportSettings& PictureExportSettings() {
  static const TPictureExportSettings settings;
  return settings;
}

std::int32_t TGraphicMetaFile::Width() const { return List ? List->Width() : 0; }
std::int32_t TGraphicMetaFile::Height() const { return List ? List->Height() : 0; }

TMetaFileGeometry MetaFileGeometry(std::int32_t PageSizeX, std::int32_t PageSizeY, TCreateMetaFileOptions Options,
                                   std::int32_t XResolution, const TPictureExportSettings& Settings) {
  double factor = 1.0;
  if (!Options.Contains(CrMO_UsePageExtend) && Settings.MetafileScaleEnabled) factor = Settings.MetafileScaleFactor;
  TMetaFileGeometry geometry;
  CheckCoordinateDivisor(PageSizeX, geometry.Divisor);
  CheckCoordinateDivisor(PageSizeY, geometry.Divisor);
  geometry.Width = RoundHalfEvenInt32((PageSizeX / geometry.Divisor) * factor);
  geometry.Height = RoundHalfEvenInt32((PageSizeY / geometry.Divisor) * factor);
  if (Options.Contains(CrMO_CreateWMF)) return geometry;
  const std::int32_t width = geometry.Width;
  geometry.Width = MulDivRounded(width, ReferenceScreenCaps(HORZRES), std::int64_t{ReferenceScreenCaps(HORZSIZE)} * 10);
  geometry.Height =
      MulDivRounded(geometry.Height, ReferenceScreenCaps(VERTRES), std::int64_t{ReferenceScreenCaps(VERTSIZE)} * 10);
  // A page without width has nothing to scale.
  if (XResolution != 0 && geometry.Width != 0) {
    const double scale = static_cast<double>(XResolution) / geometry.Width;
    geometry.Width = RoundHalfEvenInt32(geometry.Width * scale);
    geometry.Height = RoundHalfEvenInt32(geometry.Height * scale);
  }
  return geometry;
}

std::string EmfBytesOf(const TGraphicMetaFile& MetaFile) {
  if (!MetaFile.List) return {};
  const std::int32_t width = MetaFile.Width(), height = MetaFile.Height();
  const TRect32 frame = MetaFile.Frame.value_or(
      TRect32{0, 0, MulDivRounded(width, std::int64_t{ReferenceScreenCaps(HORZSIZE)} * 100, ReferenceScreenCaps(HORZRES)),
              MulDivRounded(height, std::int64_t{ReferenceScreenCaps(VERTSIZE)} * 100, ReferenceScreenCaps(VERTRES))});
  return WriteEmf(*MetaFile.List, frame, TRect32{0, 0, width - 1, height - 1});
}

TPixelFormat BitmapPixelFormatOf(std::int32_t PixFormat) {
  if (PixFormat >= 0 && PixFormat < kBitmapCodeRgb24)
    throw EVarnikError::CreateResFmt(kMsgPixelFormatNotMade, {PixFormat});
  return PixFormat == kBitmapCodeArgb32 ? TPixelFormat::Argb32 : TPixelFormat::Rgb24;
}

TBitmap PlayBitmap(const TDisplayList& List, std::int32_t PixFormat) {
  const TPixelFormat format = BitmapPixelFormatOf(PixFormat);
  TRasterPlayer player(List.Width(), List.Height());
  List.Play(player);
  const TBitmap& image = player.Image();
  return image.Format() == format ? image : image.Converted(format);
}

TImageOutput ImageOutputOf(std::int32_t ImageType) {
  switch (ImageType) {
    case 11: case 12: return TImageOutput::Png;
    case 21: case 22: return TImageOutput::Emf;
    case 31: case 32: return TImageOutput::Empty;
    case 41: return TImageOutput::Pdf;
    default: return TImageOutput::Jpeg;
  }
}

bool ImageTypeDrawsNoData(std::int32_t ImageType) { return ImageType == 2 || ImageType == 12; }

void AddPdfPages(TVarnikSynPDFDocument& APdf, const std::vector<TRecordedPdfPage>& Pages) {
  for (const TRecordedPdfPage& page : Pages) APdf.AddPage(page.Width, page.Height, page.List.get());
}

std::string EncodeImageRecording(const TImageRecording& Recording) {
  switch (Recording.Output) {
    case TImageOutput::Empty: return {};
    case TImageOutput::Png:
      return EncodePng(PlayBitmap(*Recording.Page.List, kBitmapCodeRgb24), Recording.PixelsPerMetre);
    case TImageOutput::Jpeg:
      return EncodeJpeg(PlayBitmap(*Recording.Page.List, kBitmapCodeRgb24), Recording.Compression);
    case TImageOutput::Emf: return EmfBytesOf(Recording.Page);
    case TImageOutput::Pdf: {
      TVarnikSynPDFDocument pdf;
      AddPdfPages(pdf, Recording.PdfPages);
      pdf.EndDoc();
      return pdf.Bytes();
    }
  }
  return {};
}

void WriteImageCopy(const std::string& OutFileName, std::string_view Bytes, const TStringList& Folders) {
  std::string resolved;
  for (const std::string& folder : Folders) {
    const std::string root = ResolveStoredPath(folder);
    // The folder itself is no file name.
    if (!root.empty() && ConfinePath(root, OutFileName, resolved) && !FolderExists(resolved)) break;
    resolved.clear();
  }
  if (resolved.empty()) throw EVarnikError::CreateResFmt(kMsgOutsideImageCopyFolders, {OutFileName});
  try {
    WriteFileAtomically(resolved, Bytes);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgImageCopyNotWritten, {OutFileName});
  }
}

std::string PageFileName(std::string_view FileName, std::int32_t Page) {
  if (Page <= 1) return std::string(FileName);
  const std::string extension = ExtractFileExt(FileName);
  const std::string_view stem = FileName.substr(0, FileName.size() - extension.size());
  return std::string(stem) + " (" + std::to_string(Page) + ")" + extension;
}

// ---- The graphic's outputs ----

TGraphicMetaFile TGClass_Graphic::GetMetaFile(TCreateMetaFileOptions MetaFileOptions, std::int32_t XResolution) {
  const std::int32_t pageX = GetPageSizeX(), pageY = GetPageSizeY();
  const TMetaFileGeometry geometry = MetaFileGeometry(pageX, pageY, MetaFileOptions, XResolution);
  TGraphicMetaFile metaFile;
  metaFile.Divisor = geometry.Divisor;
  if (MetaFileOptions.Contains(CrMO_UsePageExtend) && !MetaFileOptions.Contains(CrMO_CreateWMF))
    metaFile.Frame = TRect32{0, 0, SaturatedInt32(pageX * 10.0), SaturatedInt32(pageY * 10.0)};
  const TWO_System world(0, pageY, pageX, 0, 0, geometry.Height, geometry.Width, 0, false, UnFit);
  TGL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = GLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = GetFullPageRect();
  options.DrawOnlySelected = !MetaFileOptions.Contains(CrMO_DrawAll);
  const TPass pass(*this);
  if (!MetaFileOptions.Contains(CrMo_WithOutNewCalsDraw)) CalcAllDraw();
  TRecordingContext dc(geometry.Width, geometry.Height);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->DrawAll(dc, nullptr, world, options);
  metaFile.List = dc.Finish();
  return metaFile;
}

TGraphicMetaFile TGClass_Graphic::RebuildMetaFile(std::int32_t APageOfLayout, bool AForPrinter) {
  SetActiveGraphPage(APageOfLayout);
  struct TPrinterVariant {
    bool& Flag;
    ~TPrinterVariant() { Flag = false; }
  } printerVariant{FForPrinter};
  FForPrinter = AForPrinter;
  return GetMetaFile({CrMO_DrawAll, CrMO_UsePageExtend}, 0);
}

std::int32_t TGClass_Graphic::AttachToPDFDocument(TVarnikSynPDFDocument& APdf, std::int32_t AStartPageNumber,
                                                  bool AutoClose) {
  G4_ActPrnPage = AStartPageNumber;
  try {
    for (std::int32_t i = 1; i <= PageCountOf(*this); ++i) {
      // Before each page: the first page's calculation may change the count.
      CheckedDocumentPageCount(*this, AStartPageNumber - 1);
      SetActiveGraphPage(i);
      AddPdfPages(APdf, {RecordPdfPage(*this)});
      ++G4_ActPrnPage;
    }
  } catch (const std::exception&) {
    if (AutoClose) {
      // The page's error is the one reported; the document is ended as far as it got.
      try {
        APdf.EndDoc();
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  if (AutoClose) APdf.EndDoc();
  return G4_ActPrnPage;
}

void TGClass_Graphic::WriteToPDF(const std::string& FileName) {
  const TActivePageKept kept(*this);
  TVarnikSynPDFDocument pdf;
  AttachToPDFDocument(pdf, 1, true);
  pdf.SaveToFile(ResolvedOutputName(FileName));
}

void TGClass_Graphic::WriteToPDFStream(TVarnikStream& APDFStream) {
  const TActivePageKept kept(*this);
  TVarnikSynPDFDocument pdf;
  AttachToPDFDocument(pdf, 1, true);
  pdf.SaveToStream(APDFStream);
}

void TGClass_Graphic::WriteToEMF(const std::string& AFileName) {
  WriteFileAtomically(ResolvedOutputName(AFileName), EmfBytesOf(GetMetaFile({CrMO_DrawAll}, 0)));
}

std::int32_t TGClass_Graphic::GetMaxExtend() const { return std::max(GetPageSizeX(), GetPageSizeY()); }

void TGClass_Graphic::GetMaxExtendSize(std::int32_t MaxExtend, std::int32_t& W, std::int32_t& H,
                                       std::int32_t& DPM) const {
  if (MaxExtend < 1) throw EVarnikError::CreateResFmt(kMsgMaxExtendBelowOne, {MaxExtend});
  W = H = DPM = 0;
  const std::int32_t largest = GetMaxExtend();
  if (largest <= 0) return;
  const double c = static_cast<double>(largest) / MaxExtend;
  W = std::min(RoundHalfEvenInt32(GetPageSizeX() / c), MaxExtend);
  H = std::min(RoundHalfEvenInt32(GetPageSizeY() / c), MaxExtend);
  if (GetPageSizeX() > 0) DPM = RoundHalfEvenInt32(W / (GetPageSizeX() / 10000.0));
}

TGraphicMetaFile TGClass_Graphic::RecordBitmapPage(const TRect32& VisRect, std::int32_t W, std::int32_t H,
                                                   std::int32_t PageNumber, bool DrawNoData, TGL_DestType Destination) {
  CheckRasterSize(W, H);
  const TPass pass(*this);
  CalcAllDraw();
  SetActiveGraphPage(PageNumber);
  const TWO_System world(VisRect.left, VisRect.bottom, VisRect.right, VisRect.top, 0, H, W, 0, true, Center);
  TGL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = Destination;
  options.NoDataOther = DrawNoData;
  options.DrawGroup = false;
  options.ClipRect = VisRect;
  TRecordingContext dc(W, H);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->DrawAll(dc, nullptr, world, options);
  TGraphicMetaFile metaFile;
  metaFile.List = dc.Finish();
  return metaFile;
}

TBitmap TGClass_Graphic::CreateBitmap(const TRect32& VisRect, std::int32_t W, std::int32_t H, std::int32_t PixFormat,
                                      std::int32_t PageNumber, bool DrawNoData, TGL_DestType Destination) {
  BitmapPixelFormatOf(PixFormat);  // refused before anything is drawn
  const TGraphicMetaFile metaFile = RecordBitmapPage(VisRect, W, H, PageNumber, DrawNoData, Destination);
  return PlayBitmap(*metaFile.List, PixFormat);
}

TBitmap TGClass_Graphic::CreateBitmap(std::int32_t MaxResolution) {
  std::int32_t w = 0, h = 0, dpm = 0;
  GetMaxExtendSize(MaxResolution, w, h, dpm);
  return CreateBitmap(GetFullPageRect(), w, h, kBitmapCodeRgb24, 1, false, GLDT_Printer);
}

void TGClass_Graphic::GetJPGStream(std::int32_t PageNumber, std::int32_t MaxResolution, TVarnikStream& S,
                                   TGL_DestType Destination, std::int32_t& W, std::int32_t& H) {
  std::int32_t dpm = 0;
  GetMaxExtendSize(MaxResolution, W, H, dpm);
  const TPictureExportSettings& settings = PictureExportSettings();
  const std::string bytes =
      EncodeJpeg(CreateBitmap(GetFullPageRect(), W, H, settings.PixelFormat, PageNumber, false, Destination),
                 settings.JPEGQuality);
  S.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TGClass_Graphic::GetPNGStream(std::int32_t PageNumber, std::int32_t MaxResolution, TVarnikStream& S,
                                   TGL_DestType Destination, std::int32_t& W, std::int32_t& H) {
  std::int32_t dpm = 0;
  GetMaxExtendSize(MaxResolution, W, H, dpm);
  const std::string bytes =
      EncodePng(CreateBitmap(GetFullPageRect(), W, H, kBitmapCodeRgb24, PageNumber, false, Destination), dpm);
  S.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TGClass_Graphic::WriteToBMP(const std::string& FileName) {
  const TActivePageKept kept(*this);
  const TPictureExportSettings& settings = PictureExportSettings();
  for (std::int32_t i = 1; i <= PageCountOf(*this); ++i) {
    std::int32_t w = 0, h = 0, dpm = 0;
    GetMaxExtendSize(settings.MaxExtent, w, h, dpm);
    const TBitmap bitmap = CreateBitmap(GetFullPageRect(), w, h, settings.PixelFormat, i, false, GLDT_Printer);
    WriteFileAtomically(ResolvedOutputName(PageFileName(FileName, i)), EncodeBmp(bitmap, dpm));
  }
}

namespace {

using TPageStream = void (TGClass_Graphic::*)(std::int32_t, std::int32_t, TVarnikStream&, TGL_DestType, std::int32_t&,
                                              std::int32_t&);

// Every page through one of the stream writers into its numbered file, the active page kept.
void WritePageStreams(TGClass_Graphic& AGraphic, const std::string& FileName, TPageStream AStream) {
  const TActivePageKept kept(AGraphic);
  for (std::int32_t i = 1; i <= PageCountOf(AGraphic); ++i) {
    TVarnikStream stream;
    std::int32_t w = 0, h = 0;
    (AGraphic.*AStream)(i, PictureExportSettings().MaxExtent, stream, GLDT_Printer, w, h);
    stream.SaveToFile(ResolvedOutputName(PageFileName(FileName, i)));
  }
}

}  // namespace

void TGClass_Graphic::WriteToJPG(const std::string& FileName) {
  WritePageStreams(*this, FileName, &TGClass_Graphic::GetJPGStream);
}

void TGClass_Graphic::WriteToPNG(const std::string& FileName) {
  WritePageStreams(*this, FileName, &TGClass_Graphic::GetPNGStream);
}

void TGClass_Graphic::WriteToDXF(const std::string& FileName) {
  TGL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.OutDest = GLDT_DXF;
  options.NoDataScreen = false;
  options.DrawGroup = false;
  options.ClipRect = GetFullPageRect();
  const std::int32_t pageX = GetPageSizeX(), pageY = GetPageSizeY();
  // The identity of the page: the export model holds paper units.
  const TWO_System world(0, pageY, pageX, 0, 0, pageY, pageX, 0, false, UnFit);
  const TActivePageKept kept(*this);
  const TPass pass(*this);
  CalcAllDraw();
  for (std::int32_t i = 1; i <= PageCountOf(*this); ++i) {
    auto writer = CreateRoot<TGClass_GraphicIO>();
    if (GraphicLayers() != nullptr) writer->GraphicLayers()->AssignClass(GraphicLayers());
    writer->World = &world;
    SetActiveGraphPage(i);
    // The elements add export objects instead of drawing; the context only serves measuring.
    TRecordingContext dc(1, 1);
    if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->DrawAll(dc, writer->GrfExpGroup(), world, options);
    writer->ExportToDXF(PageFileName(FileName, i));
    ++G4_ActPrnPage;
  }
}

TImageRecording TGClass_Graphic::RecordImageData(std::int32_t ImageType, std::int32_t MaxResolution,
                                                 std::int32_t Compression, std::int32_t PageNumber) {
  TImageRecording recording;
  recording.Output = ImageOutputOf(ImageType);
  switch (recording.Output) {
    case TImageOutput::Empty: break;
    case TImageOutput::Emf:
      if (MaxResolution < 0) throw EVarnikError::CreateResFmt(kMsgPictureWidthNegative, {MaxResolution});
      recording.Page = GetMetaFile({CrMO_DrawAll}, MaxResolution);
      recording.Width = recording.Page.Width();
      recording.Height = recording.Page.Height();
      break;
    case TImageOutput::Png:
    case TImageOutput::Jpeg:
      GetMaxExtendSize(MaxResolution, recording.Width, recording.Height, recording.PixelsPerMetre);
      recording.Page = RecordBitmapPage(GetFullPageRect(), recording.Width, recording.Height, PageNumber,
                                        ImageTypeDrawsNoData(ImageType), GLDT_Printer);
      recording.Compression = Compression;
      break;
    case TImageOutput::Pdf: {
      const TActivePageKept kept(*this);
      G4_ActPrnPage = 1;
      for (std::int32_t i = 1; i <= PageCountOf(*this); ++i) {
        CheckedDocumentPageCount(*this);
        SetActiveGraphPage(i);
        recording.PdfPages.push_back(RecordPdfPage(*this));
        ++G4_ActPrnPage;
      }
      break;
    }
  }
  return recording;
}

void TGClass_Graphic::GetImageData(const std::string& OutFileName, std::int32_t ImageType, std::int32_t MaxResolution,
                                   std::int32_t Compression, std::int32_t PageNumber, TImageDataAnswer& Answer) {
  Answer = {};
  const TImageRecording recording = RecordImageData(ImageType, MaxResolution, Compression, PageNumber);
  Answer.PageCount = PageCountOf(*this);
  Answer.Width = recording.Width;
  Answer.Height = recording.Height;
  Answer.Bytes = EncodeImageRecording(recording);
  if (!OutFileName.empty()) {
    const TGClass_VarnikConfig* config = VarnikConfig();
    try {
      WriteImageCopy(OutFileName, Answer.Bytes, config != nullptr ? config->ImageCopyFolders() : TStringList());
    } catch (const std::exception&) {
      Answer.ErrorCode = kImageCopyFailedCode;
      throw;
    }
  }
  Answer.ErrorCode = 0;
}

TWO_System TGClass_Graphic::InitStretchDraw(const TRect32& DestRect, bool Fit) const {
  return TWO_System(0, GetPageSizeY(), GetPageSizeX(), 0, DestRect.left, DestRect.bottom, DestRect.right, DestRect.top,
                    Fit, Fit ? Center : UnFit);
}

void TGClass_Graphic::StretchDraw(TDeviceContext& DrawDC, const TGL_DrawOptions& DrawOpt, const TRect32& DestRect,
                                  bool Fit) {
  TGL_DrawOptions options = DrawOpt;
  options.ClipRect = GetFullPageRect();
  const TWO_System world = InitStretchDraw(DestRect, Fit);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->DrawAll(DrawDC, nullptr, world, options);
}

void TGClass_Graphic::PrepareDrawVarnikClass(const TVarnikDrawOptions* ExtendedPrepareOptions) {
  if (ExtendedPrepareOptions == nullptr) CALC_Initialization();
}

bool TGClass_Graphic::DrawVarnikClass(IVarnikDrawTarget& DrawDC, std::int32_t, const TRect32& DestinationRectangle,
                                      const TRect32&, const TVarnikDrawOptions* ExtendedDrawOptions) {
  const auto* extended = dynamic_cast<const TGL_ExtendedDrawOptions*>(ExtendedDrawOptions);
  auto* dc = dynamic_cast<TDeviceContext*>(&DrawDC);
  if (extended == nullptr || dc == nullptr) return false;
  StretchDraw(*dc, extended->DrawOptions, DestinationRectangle, extended->KeepAspect);
  return true;
}

}  // namespace varnik
