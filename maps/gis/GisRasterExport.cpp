// A window of a raster layer written into a new file without resampling: a copy from GDAL's
// memory driver into a temporary folder beside the target, moved into place.
#include <cpl_error.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

namespace {

// One row of the table that ties a file extension to a GDAL driver, with the limits CopyWindow
// must respect when it builds the copy.
struct TRasterFormat {
  const char* Extension;
  const char* Driver;
  bool AllBands;       // the format holds several bands
  bool ByteOrWord;     // the format holds only 8- and 16-bit cells
  std::vector<std::string> Options;
};

// Only the last extension decides: "a.b.asc" is looked up as ".asc". The table is static, so the
// returned pointer stays valid; null means that no row matches.
const TRasterFormat* RasterFormatOfFile(const std::string& fileName) {
  static const std::vector<TRasterFormat> formats = {
      {".grd", "GS7BG", false, false, {}},
      {".tif", "GTiff", true, false, {}},
      {".tiff", "GTiff", true, false, {}},
      {".png", "PNG", true, true, {"WORLDFILE=YES"}},
      {".asc", "AAIGrid", false, false, {}},
  };
  const std::string extension = std::filesystem::path(fileName).extension().string();
  for (const TRasterFormat& format : formats)
    if (SameTextAscii(extension, format.Extension)) return &format;
  return nullptr;
}

// A block of cells by its first column and row and its size. A zero size means that the extent
// misses the grid.
struct TCellWindow {
  int Column = 0;
  int Row = 0;
  int Columns = 0;
  int Rows = 0;
};

// The whole cells covering the extent, clipped to the grid (north-up grids).
TCellWindow WindowOf(const std::array<double, 6>& gt, int width, int height, const TGisExtent& extent) {
  // With gt {0, 10, 0, 50, 0, -10} on 10 x 5 cells, X 12 to 38 and Y 21 to 45 give left 1.2, right
  // 3.8, top 0.5 and bottom 2.9. Rounding outward yields columns 1 to 4 and rows 0 to 3, the
  // window {1, 0, 3, 3}.
  const double left = (extent.XMin - gt[0]) / gt[1];
  const double right = (extent.XMax - gt[0]) / gt[1];
  const double top = (extent.YMax - gt[3]) / gt[5];
  const double bottom = (extent.YMin - gt[3]) / gt[5];
  // An extent wholly to one side has both its ends clamped to the same edge, which makes the size
  // 0 rather than negative.
  const int column0 = std::clamp(static_cast<int>(std::floor(std::min(left, right))), 0, width);
  const int column1 = std::clamp(static_cast<int>(std::ceil(std::max(left, right))), 0, width);
  const int row0 = std::clamp(static_cast<int>(std::floor(std::min(top, bottom))), 0, height);
  const int row1 = std::clamp(static_cast<int>(std::ceil(std::max(top, bottom))), 0, height);
  return {column0, row0, column1 - column0, row1 - row0};
}

// Band 1's no-data value, else one for the cells the cutting polygon leaves out.
double NoDataFor(const TGisRasterLayer& source, GDALDataType type) {
  if (const auto noData = source.NoData()) return *noData;
  // Unsigned 8- and 16-bit cells cannot hold -9999, so they fall back to 0.
  return type == GDT_Byte || type == GDT_UInt16 ? 0 : -9999;
}

bool CopyWindow(const TGisRasterLayer& source, const TRasterFormat& format, const TCellWindow& window,
                const std::string& path) {
  // GDAL keeps its last error until it is reset; a stale one from earlier work would make the
  // check at the end report failure.
  CPLErrorReset();
  GDALDatasetH input = source.Impl().Dataset.get();
  const int bands = format.AllBands ? GDALGetRasterCount(input) : 1;
  GDALDataType type = GDALGetRasterDataType(GDALGetRasterBand(input, 1));
  // Other cell types are narrowed to bytes for such a format. GDAL rounds and clamps on writing,
  // so 12.6 becomes 13 and 300 becomes 255.
  if (format.ByteOrWord && type != GDT_Byte && type != GDT_UInt16) type = GDT_Byte;
  TDataset memory(GDALCreate(GDALGetDriverByName("MEM"), "", window.Columns, window.Rows, bands, type, nullptr));
  if (!memory) return false;
  const auto& gt = source.Impl().GeoTransform;
  // Only the origin moves, by whole cells; the cell size stays, so nothing is resampled. A window
  // starting at column 1 of a grid with origin 0 and step 10 begins at X 10.
  std::array<double, 6> windowTransform = {gt[0] + window.Column * gt[1], gt[1], 0,
                                           gt[3] + window.Row * gt[5],    0,     gt[5]};
  GDALSetGeoTransform(memory.get(), windowTransform.data());
  if (TSpatialReference srs = SystemOfEPSG(source.EffectiveEPSG())) GDALSetSpatialRef(memory.get(), srs.get());
  const bool cut = source.HasCuttingPolygon();
  const double noData = NoDataFor(source, type);
  // Holds one band of the window as doubles, 8 bytes a cell, and is reused for the next band: 1000
  // x 1000 cells take 8 MB.
  std::vector<double> cells(static_cast<std::size_t>(window.Columns) * static_cast<std::size_t>(window.Rows));
  for (int band = 1; band <= bands; ++band) {
    if (GDALRasterIO(GDALGetRasterBand(input, band), GF_Read, window.Column, window.Row, window.Columns, window.Rows,
                     cells.data(), window.Columns, window.Rows, GDT_Float64, 0, 0) != CE_None)
      return false;
    GDALRasterBandH output = GDALGetRasterBand(memory.get(), band);
    // A source with neither a cut nor a no-data value gets no such mark, so none of its real
    // values turns into a gap.
    if (cut || source.NoData()) GDALSetRasterNoDataValue(output, noData);
    if (cut) {
      // CellValue judges by band 1 and the cut, so the same cells are blanked in every copied
      // band. The window's offset is added because it counts cells of the source grid.
      for (int row = 0; row < window.Rows; ++row)
        for (int column = 0; column < window.Columns; ++column) {
          // None outside the cut (and for no-data, which stays no-data).
          if (!source.CellValue(window.Column + column, window.Row + row)) cells[static_cast<std::size_t>(row) * window.Columns + column] = noData;
        }
    }
    if (GDALRasterIO(output, GF_Write, 0, 0, window.Columns, window.Rows, cells.data(), window.Columns, window.Rows,
                     GDT_Float64, 0, 0) != CE_None)
      return false;
  }
  TOptionList options(format.Options);
  TDataset written(
      GDALCreateCopy(GDALGetDriverByName(format.Driver), path.c_str(), memory.get(), FALSE, options.Get(), nullptr, nullptr));
  if (!written) return false;
  // Closing flushes the file, and a write error such as a full disk may show only then. The error
  // state is therefore read after the close, and the handle is gone before the file is moved.
  written.reset();
  return CPLGetLastErrorType() != CE_Failure;
}

}  // namespace

// An extension outside the table throws. A layer without dataset or geotransform, an invalid
// extent, or one that misses the grid returns quietly with nothing written.
void WriteGisRasterWindow(const TGisRasterLayer& ASource, const std::string& AFileName, const TGisExtent& AExtent) {
  const TRasterFormat* format = RasterFormatOfFile(AFileName);
  if (format == nullptr) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
  EnsureGisLibrary();
  const auto& impl = ASource.Impl();
  if (!impl.Dataset || !impl.HasGeoTransform || !AExtent.Valid) return;
  const TCellWindow window = WindowOf(impl.GeoTransform, ASource.Width(), ASource.Height(), AExtent);
  if (window.Columns <= 0 || window.Rows <= 0) return;
  // CopyWindow writes to the path it is handed, not to AFileName, and its result tells whether
  // that copy was completed.
  WriteGisFileThroughFolder(AFileName,
                            [&](const std::string& path) { return CopyWindow(ASource, *format, window, path); });
}

}  // namespace varnik
