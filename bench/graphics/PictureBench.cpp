// The picture holders against their libraries in the same run: a 4000 x 3000 photo-like picture
// (a smooth gradient with noise, made here and encoded once) decoded by TSJPGImage from JPEG, PNG
// and TIFF bytes beside libjpeg-turbo, libpng and libtiff decoding the same bytes into a plain
// buffer of blue, green, red and filler bytes (the device's pixel order), and an enhanced metafile
// of 10,000 records (a page of rectangles, lines and texts written by the device's EMF writer)
// played onto a recording context beside the page's own drawing recorded straight. The ratios
// are printed after the runs. The page row draws a page holding the photo in a picture element at
// 1000 pixels wide beside the decoded photo stretched straight onto a raster of the page's size.
#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/util/ClassStream.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/device/TextRun.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/MetafilePlayer.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/LibjpegStraight.h"

namespace varnik {
namespace {

constexpr std::int32_t kPhotoWidth = 4000;
constexpr std::int32_t kPhotoHeight = 3000;
constexpr std::uint32_t kMetafileRecords = 10000;

using TBytes = std::vector<std::uint8_t>;

// ---- the photo and its three files ----

// RGB rows: gradients across both axes, noise of +-12 per channel, as a photo's sky and ground.
const TBytes& PhotoRgb() {
  static const TBytes rgb = [] {
    TBytes pixels(std::size_t(kPhotoWidth) * kPhotoHeight * 3);
    std::uint32_t seed = 12345;
    std::size_t at = 0;
    for (std::int32_t y = 0; y < kPhotoHeight; ++y)
      for (std::int32_t x = 0; x < kPhotoWidth; ++x) {
        const int base[3] = {40 + 160 * x / kPhotoWidth, 60 + 150 * y / kPhotoHeight, 200 - 120 * (x + y) / (kPhotoWidth + kPhotoHeight)};
        for (const int channel : base) {
          seed = seed * 1664525u + 1013904223u;
          pixels[at++] = static_cast<std::uint8_t>(std::clamp(channel + int(seed >> 24) % 25 - 12, 0, 255));
        }
      }
    return pixels;
  }();
  return rgb;
}

void AppendToBytes(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* bytes = static_cast<TBytes*>(png_get_io_ptr(Png));
  bytes->insert(bytes->end(), Data, Data + Length);
}
void NoFlush(png_structp) {}

TBytes PhotoPng() {
  TBytes bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &bytes, AppendToBytes, NoFlush);
  png_set_IHDR(png, info, kPhotoWidth, kPhotoHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::int32_t y = 0; y < kPhotoHeight; ++y)
    png_write_row(png, PhotoRgb().data() + std::size_t(y) * kPhotoWidth * 3);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// LZW with the horizontal predictor, as scanners and photo programs write TIFF; through a
// temporary file, which libtiff writes most plainly.
TBytes PhotoTiff() {
  char path[] = "/tmp/PictureBenchXXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) std::abort();
  close(descriptor);
  TIFF* tiff = TIFFOpen(path, "w");
  if (tiff == nullptr) std::abort();
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kPhotoWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kPhotoHeight);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tiff, TIFFTAG_PREDICTOR, 2);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  for (std::int32_t y = 0; y < kPhotoHeight; ++y)
    if (TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(PhotoRgb().data()) + std::size_t(y) * kPhotoWidth * 3,
                          std::uint32_t(y), 0) < 0)
      std::abort();
  TIFFClose(tiff);
  std::ifstream file(path, std::ios::binary);
  TBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(path);
  return bytes;
}

TBytes PhotoJpeg() {
  const TStraightJpegInput rgb{PhotoRgb().data(), kPhotoWidth, kPhotoHeight, std::ptrdiff_t(kPhotoWidth) * 3, JCS_RGB, 3};
  const std::string bytes = LibjpegStraight(rgb, 85);
  return TBytes(bytes.begin(), bytes.end());
}

// Each file made when a row first needs it.
const TBytes& PhotoFile(TVarnikImageFormat Format) {
  if (Format == gifmt_jpeg) {
    static const TBytes jpeg = PhotoJpeg();
    return jpeg;
  }
  if (Format == gifmt_png) {
    static const TBytes png = PhotoPng();
    return png;
  }
  static const TBytes tiff = PhotoTiff();
  return tiff;
}

// ---- the libraries called straight, into one plain buffer; a failure ends the run ----

// A fresh buffer for each decode, as a picture gets, left uninitialised: the libraries fill it.
using TPlainBuffer = std::unique_ptr<std::uint8_t[]>;

TPlainBuffer NewPlainBuffer(std::size_t Width, std::size_t Height) {
  return TPlainBuffer(new std::uint8_t[Width * Height * 4]);
}

TPlainBuffer JpegStraight(std::span<const std::uint8_t> Bytes) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t(info.output_width) * 4;
  TPlainBuffer out = NewPlainBuffer(info.output_width, info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

struct TPngSource {
  std::span<const std::uint8_t> Bytes;
  std::size_t Position = 0;
};

void ReadPngSource(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(Png));
  if (Length > source->Bytes.size() - source->Position) png_error(Png, "truncated");
  std::memcpy(Data, source->Bytes.data() + source->Position, Length);
  source->Position += Length;
}

TPlainBuffer PngStraight(std::span<const std::uint8_t> Bytes) {
  TPngSource source{Bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_read_fn(png, &source, ReadPngSource);
  png_read_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const std::size_t stride = png_get_rowbytes(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  TPlainBuffer out = NewPlainBuffer(png_get_image_width(png, info), height);
  for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.get() + stride * y, nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

struct TTiffSource {
  std::span<const std::uint8_t> Bytes;
  toff_t Position = 0;
};

tmsize_t TiffRead(thandle_t Handle, void* Buffer, tmsize_t Size) {
  auto* source = static_cast<TTiffSource*>(Handle);
  if (source->Position >= source->Bytes.size()) return 0;
  const tmsize_t count = std::min<tmsize_t>(Size, tmsize_t(source->Bytes.size() - source->Position));
  std::memcpy(Buffer, source->Bytes.data() + source->Position, std::size_t(count));
  source->Position += toff_t(count);
  return count;
}
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t TiffSeek(thandle_t Handle, toff_t Offset, int Whence) {
  auto* source = static_cast<TTiffSource*>(Handle);
  const toff_t base = Whence == SEEK_CUR ? source->Position : Whence == SEEK_END ? source->Bytes.size() : 0;
  return source->Position = base + Offset;
}
int TiffClose(thandle_t) { return 0; }
toff_t TiffSize(thandle_t Handle) { return static_cast<TTiffSource*>(Handle)->Bytes.size(); }
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

// The strips as the library decodes them (RGB), each widened into the plain buffer's rows.
TPlainBuffer TiffStraight(std::span<const std::uint8_t> Bytes) {
  TTiffSource source{Bytes};
  TIFF* tiff = TIFFClientOpen("photo", "rm", &source, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                              TiffUnmap);
  if (tiff == nullptr) std::abort();
  std::uint32_t width = 0, height = 0, rowsPerStrip = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  std::vector<std::uint8_t> strip(static_cast<std::size_t>(TIFFStripSize(tiff)));
  TPlainBuffer out = NewPlainBuffer(width, height);
  for (std::uint32_t top = 0, index = 0; top < height; top += rowsPerStrip, ++index) {
    if (TIFFReadEncodedStrip(tiff, index, strip.data(), tmsize_t(strip.size())) < 0) std::abort();
    const std::uint32_t rows = std::min(rowsPerStrip, height - top);
    for (std::uint32_t y = 0; y < rows; ++y) {
      const std::uint8_t* rgb = strip.data() + std::size_t(y) * width * 3;
      std::uint8_t* bgrx = out.get() + (std::size_t(top) + y) * width * 4;
      for (std::uint32_t x = 0; x < width; ++x, rgb += 3, bgrx += 4)
        bgrx[0] = rgb[2], bgrx[1] = rgb[1], bgrx[2] = rgb[0], bgrx[3] = 0xFF;
    }
  }
  TIFFClose(tiff);
  return out;
}

// ---- the decode rows ----

// The ratio of each run of a row (a repetition each), by the row's name.
std::map<std::string, std::vector<double>> GRunRatios;

double MedianOf(std::vector<double> Values) {
  if (Values.empty()) return std::nan("");
  std::sort(Values.begin(), Values.end());
  const std::size_t middle = Values.size() / 2;
  return Values.size() % 2 == 1 ? Values[middle] : (Values[middle - 1] + Values[middle]) / 2;
}

template <typename TBody>
double WallSeconds(TBody&& ABody) {
  const auto start = std::chrono::steady_clock::now();
  std::forward<TBody>(ABody)();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ours and the baseline in turn, each first every other iteration, so both see the same load on a
// shared machine; the row's time is ours, "Ratio" ours over the baseline's, "BaselineMs" its time.
template <typename TOurs, typename TBaseline>
void Compare(benchmark::State& State, const std::string& AName, TOurs&& AOurs, TBaseline&& ABaseline) {
  double ours = 0, baseline = 0;
  bool oursFirst = true;
  for (auto _ : State) {
    double oursWall = 0;
    if (oursFirst) oursWall = WallSeconds(AOurs);
    baseline += WallSeconds(ABaseline);
    if (!oursFirst) oursWall = WallSeconds(AOurs);
    oursFirst = !oursFirst;
    ours += oursWall;
    State.SetIterationTime(oursWall);
  }
  State.counters["Ratio"] = ours / baseline;
  State.counters["BaselineMs"] = baseline / static_cast<double>(State.iterations()) * 1e3;
  GRunRatios[AName].push_back(ours / baseline);
}

void BM_Decode(benchmark::State& State, const std::string& AName, TVarnikImageFormat Format) {
  const TBytes& bytes = PhotoFile(Format);
  MeasureSkippingOnError(State, 1, [&] {
    Compare(
        State, AName,
        [&] {
          TSJPGImage image;
          image.LoadFromBytes(bytes, Format);
          if (image.Width() != kPhotoWidth || image.Height() != kPhotoHeight) State.SkipWithError("wrong size");
        },
        [&] {
          const TPlainBuffer buffer = Format == gifmt_jpeg ? JpegStraight(bytes)
                                      : Format == gifmt_png ? PngStraight(bytes)
                                                            : TiffStraight(bytes);
          benchmark::DoNotOptimize(buffer.get());
        });
  });
}

// ---- the metafile ----

// A page of rectangles in changing fills, lines in changing pens and short texts: what layouts
// hold. Each step writes about ten records (objects created, selected and deleted around them).
void DrawMetafilePage(TDeviceContext& DC, std::int32_t Steps) {
  TFontSelection font(DC, CreateFont({"Liberation Sans", -14, 0, 400, false, false, false, 1}));
  for (std::int32_t i = 0; i < Steps; ++i) {
    const std::int32_t x = 20 + (i * 37) % 1900, y = 20 + (i * 53) % 2700;
    {
      TBrushSelection brush(DC, CreateBrush({BS_SOLID, TColorRef(0x204080 + (i % 16) * 0x0A0B0C), 0, {}}));
      DC.Rectangle(x, y, x + 60, y + 30);
    }
    {
      TPenSelection pen(DC, CreatePen({PS_SOLID, 1 + i % 3, TColorRef(0x102030 * (i % 5)), {}}));
      DC.MoveTo(x, y + 40);
      DC.LineTo(x + 80, y + 60);
    }
    TextOut(DC, x, y + 70, "Ton " + std::to_string(i));
  }
}

std::uint32_t EmfRecordCount(const std::string& Emf) {
  std::uint32_t count = 0;
  std::memcpy(&count, Emf.data() + 52, 4);
  return count;
}

struct TMetafileSample {
  std::int32_t Steps = 0;
  TBytes Bytes;
};

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

std::string EmfOfSteps(std::int32_t Steps) {
  TRecordingContext page(kPageWidth, kPageHeight);
  DrawMetafilePage(page, Steps);
  const TRect32 frame{0, 0, kPageWidth * 50800 / 1920, kPageHeight * 28600 / 1080};
  return WriteEmf(*page.Finish(), frame, {0, 0, kPageWidth - 1, kPageHeight - 1});
}

// The fewest steps whose file holds at least kMetafileRecords records.
const TMetafileSample& MetafileSample() {
  static const TMetafileSample sample = [] {
    std::int32_t steps = 1000;
    std::string emf = EmfOfSteps(steps);
    steps = std::int32_t(std::int64_t(steps) * kMetafileRecords / EmfRecordCount(emf));
    while ((emf = EmfOfSteps(steps), EmfRecordCount(emf) < kMetafileRecords)) ++steps;
    while (steps > 1 && EmfRecordCount(EmfOfSteps(steps - 1)) >= kMetafileRecords) emf = EmfOfSteps(--steps);
    return TMetafileSample{steps, TBytes(emf.begin(), emf.end())};
  }();
  return sample;
}

// The page's file played beside the page's own drawing recorded straight.
void BM_PlayMetafile(benchmark::State& State, const std::string& AName) {
  const TMetafileSample& sample = MetafileSample();
  std::size_t played = 0, straight = 0;
  Compare(
      State, AName,
      [&] {
        TRecordingContext dc(kPageWidth, kPageHeight);
        if (!PlayEnhancedMetafile(dc, sample.Bytes, {0, 0, kPageWidth, kPageHeight})) State.SkipWithError("not played");
        played = dc.Finish()->Primitives().size();
      },
      [&] {
        TRecordingContext dc(kPageWidth, kPageHeight);
        DrawMetafilePage(dc, sample.Steps);
        straight = dc.Finish()->Primitives().size();
      });
  if (played != straight) State.SkipWithError("the played page differs from the straight one");
  State.counters["Records"] = EmfRecordCount(std::string(sample.Bytes.begin(), sample.Bytes.begin() + 56));
  State.counters["Primitives"] = static_cast<double>(played);
}

// ---- the page ----

constexpr std::int32_t kPageRasterWidth = 1000;
constexpr std::int32_t kPageRasterHeight = kPageRasterWidth * kPageHeight / kPageWidth;

// A picture element on the page holding the JPEG photo, embedded from a file as a layout would;
// decoded once, as every later drawing of it draws from the decoded picture.
std::unique_ptr<TGClass_DrawPicture> PhotoPageElement() {
  char path[] = "/tmp/PictureBenchXXXXXX.jpg";
  const int descriptor = mkstemps(path, 4);
  if (descriptor < 0) std::abort();
  close(descriptor);
  {
    std::ofstream file(path, std::ios::binary);
    const TBytes& jpeg = PhotoFile(gifmt_jpeg);
    file.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  }
  auto element = TG_Varnik::CreateRoot<TGClass_DrawPicture>();
  element->SetElementPosition(100, 100, 1900, 1425);
  element->DataSource()->NewPictureFromFile(path);
  element->Picture()->PreparePicture();
  std::remove(path);
  return element;
}

void BM_PicturePage(benchmark::State& State, const std::string& AName) {
  MeasureSkippingOnError(State, 1, [&] {
    const std::unique_ptr<TGClass_DrawPicture> element = PhotoPageElement();
    const TSJPGImage* photo = element->DataSource()->CurrentImage();
    if (photo == nullptr) {
      State.SkipWithError("the photo was not decoded");
      return;
    }
    const TWO_System world(0, 0, kPageWidth, kPageHeight, 0, 0, kPageRasterWidth, kPageRasterHeight, true, Center);
    const TRect32 destination = world.ConWRect(element->ExtR);
    const TGL_DrawOptions options{};
    Compare(
        State, AName,
        [&] {
          TRasterContext page(kPageRasterWidth, kPageRasterHeight);
          element->DrawToDevice(&page, nullptr, world, options);
          benchmark::DoNotOptimize(page.Image().Width());
          if (!element->LastDrawOK) State.SkipWithError("the page was not drawn");
        },
        [&] {
          TRasterContext page(kPageRasterWidth, kPageRasterHeight);
          page.SetStretchBltMode(HALFTONE);
          page.StretchBlt(destination, photo->Pixels(), {0, 0, photo->Pixels()->Width(), photo->Pixels()->Height()},
                          0x00CC0020);
          benchmark::DoNotOptimize(page.Image().Width());
        });
  });
}

void RegisterPictureBenchmarks() {
  const std::pair<const char*, TVarnikImageFormat> formats[] = {{"Jpeg", gifmt_jpeg}, {"Png", gifmt_png}, {"Tiff", gifmt_tiff}};
  for (const auto& [name, format] : formats) {
    const std::string row = std::string("BM_Decode/") + name;
    benchmark::RegisterBenchmark(row.c_str(), BM_Decode, row, format)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_PlayMetafile", BM_PlayMetafile, std::string("BM_PlayMetafile"))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PicturePage", BM_PicturePage, std::string("BM_PicturePage"))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideStyleClasses, &ProvideSignClasses,
                           &ProvideGraphicClasses>();
  RegisterPictureBenchmarks();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter&) {
    std::printf("files: JPEG %zu, PNG %zu, TIFF %zu bytes; metafile %zu bytes in %d steps\n",
                PhotoFile(gifmt_jpeg).size(), PhotoFile(gifmt_png).size(), PhotoFile(gifmt_tiff).size(),
                MetafileSample().Bytes.size(), MetafileSample().Steps);
    // The median of the runs' ratios.
    for (const char* format : {"Jpeg", "Png", "Tiff"}) {
      const std::string what = std::string(format) + " decode / library straight";
      PrintBenchRatio(what.c_str(), MedianOf(GRunRatios[std::string("BM_Decode/") + format]), 1.0, 1.2);
    }
    PrintBenchRatio("metafile played / recorded straight", MedianOf(GRunRatios["BM_PlayMetafile"]), 1.0, 2.0);
    PrintBenchRatio("page with the photo / photo stretched straight", MedianOf(GRunRatios["BM_PicturePage"]), 1.0,
                    1.5);
  });
}
