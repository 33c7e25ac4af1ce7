// Rendering a graphic's pages: the page as the system's metafile (a display list in device
// units), the export settings, the extended draw options another object draws a graphic with,
// and the two halves of an image request: the recording, which reads the graphic, and the
// playing and encoding, which read only the recording and may run outside the request lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/VarnikDrawTarget.h"
#include "core/util/EnumSet.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TBitmap;
class TDisplayList;
class TStringList;
class TVarnikSynPDFDocument;
enum class TPixelFormat : std::uint8_t;

// The process's picture settings: one record that nothing changes.
struct TPictureExportSettings {
  std::int32_t MaxExtent = 1000;  // the larger side in pixels of page pictures written to files
  std::int32_t PixelFormat = 4;   // bitmap code of BMP and JPEG pictures
  std::int32_t JPEGQuality = 75;
  bool MetafileScaleEnabled = false;
  double MetafileScaleFactor = 1.0;
};
const TPictureExportSettings& PictureExportSettings();

// One page recorded: the list in device units, the frame in 0.01 mm when the page's extent
// was asked for, and the divisor that kept every page coordinate within 32000.
struct TGraphicMetaFile {
  std::shared_ptr<const TDisplayList> List;
  std::optional<TRect32> Frame;
  std::int32_t Divisor = 1;

  std::int32_t Width() const;
  std::int32_t Height() const;
};

// The device size of a page's metafile and its divisor.
struct TMetaFileGeometry {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Divisor = 1;
};
// Paper units divided (integer division first, then the factor); without CrMO_CreateWMF in
// pixels of the reference screen (64-bit products, rounded, saturated into 32 bits), scaled to
// XResolution pixels wide when it is not 0.
TMetaFileGeometry MetaFileGeometry(std::int32_t PageSizeX, std::int32_t PageSizeY, TCreateMetaFileOptions Options,
                                   std::int32_t XResolution,
                                   const TPictureExportSettings& Settings = PictureExportSettings());
// The bytes of an enhanced metafile file: header bounds and frame (0.01 mm on the reference
// screen) cover the whole device area, or the metafile's own frame when it has one.
std::string EmfBytesOf(const TGraphicMetaFile& MetaFile);

// What another object hands a graphic's DrawVarnikClass to have it drawn.
class TGL_ExtendedDrawOptions : public TVarnikDrawOptions {
 public:
  TGL_DrawOptions DrawOptions;
  bool KeepAspect = false;
};

// Bitmap codes: 4 (and any code not listed) 24 bits, 5 32 bits. Codes 0 to 3 (4-bit,
// monochrome, 8- and 16-bit) reach no caller and are refused with 21680.
inline constexpr std::int32_t kBitmapCodeRgb24 = 4, kBitmapCodeArgb32 = 5;
TPixelFormat BitmapPixelFormatOf(std::int32_t PixFormat);
// The list played by the raster player into a white bitmap of its size.
TBitmap PlayBitmap(const TDisplayList& List, std::int32_t PixFormat);

// ---- Image requests ----

enum class TImageOutput : std::uint8_t { Empty, Png, Jpeg, Emf, Pdf };
// 11, 12 PNG; 21, 22 EMF; 31, 32 nothing; 41 PDF; any other JPEG.
TImageOutput ImageOutputOf(std::int32_t ImageType);
// Only types 2 (JPEG) and 12 (PNG) draw the placeholders of frames without data.
bool ImageTypeDrawsNoData(std::int32_t ImageType);

// A PDF page: its list drawn into Width x Height tenths of a millimetre.
struct TRecordedPdfPage {
  std::shared_ptr<const TDisplayList> List;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Everything playing and encoding an image request need; it refers to nothing of the graphic.
struct TImageRecording {
  TImageOutput Output = TImageOutput::Empty;
  TGraphicMetaFile Page;          // PNG, JPEG, EMF
  std::int32_t PixelsPerMetre = 0;  // PNG
  std::int32_t Compression = 75;    // JPEG
  std::vector<TRecordedPdfPage> PdfPages;
  std::int32_t Width = 0;  // the picture's size, 0 for PDF and nothing
  std::int32_t Height = 0;
};
// The answer's bytes.
std::string EncodeImageRecording(const TImageRecording& Recording);
// Appends the pages; the document begins with the first.
void AddPdfPages(TVarnikSynPDFDocument& APdf, const std::vector<TRecordedPdfPage>& Pages);

// The answer of one image request, owned by the request.
struct TImageDataAnswer {
  std::string Bytes;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ErrorCode = 0;  // 8: the copy could not be written
  std::int32_t PageCount = 0;
};
inline constexpr std::int32_t kImageCopyFailedCode = 8;

// Writes the copy of a picture that a request asked for, only inside one of Folders (stored
// paths; links followed): any other name, and a failed write, raise EVarnikError.
void WriteImageCopy(const std::string& OutFileName, std::string_view Bytes, const TStringList& Folders);

// Page n of a file export: FileName for page 1, else the name without extension, " (n)" and
// the extension ("Plan.png", "Plan (2).png").
std::string PageFileName(std::string_view FileName, std::int32_t Page);

}  // namespace varnik
