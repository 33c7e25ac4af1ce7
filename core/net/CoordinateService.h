// The coordinate service: one point between two EPSG coordinate systems, converted locally
// (PROJ, behind this header) or asked of an external transformation service through the
// process-wide HTTP client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

// Tests: where the message of an unreachable service goes; without one nothing is written.
using TCoordinateServiceLog = std::function<void(const std::string& message)>;
TRegisteredValue<TCoordinateServiceLog>& CoordinateServiceLog();

// Scheme and host of the service ("https://host"), a setting of the installation; empty
// (the default) means not configured, which behaves as a failed connection.
void SetCoordinateServiceBaseAddress(std::string baseAddress);
std::string CoordinateServiceBaseAddress();

// Asks the service for the point (X, Y) of SourceEPSG in TargetEPSG. A failed request or an
// empty answer writes message 10240 to the log once; a value the answer does not hold is NaN.
// Never raises.
void TransformCoordinatesOnline(std::int32_t SourceEPSG, std::int32_t TargetEPSG, double X, double Y,
                                double& NewX, double& NewY);

// ---- Local conversion ----
// X is easting or longitude, Y northing or latitude, whatever axis order a system defines.
// The transformation of a pair of codes is made once per thread and kept (a bounded number of
// pairs); PROJ never reaches the network.

// A coordinate system found by its EPSG code. Extent is its validity extent in the system's
// own units (easting/longitude as X); the area of use is the same in degrees (West above East
// crosses 180°). A system from a ".PRJ" file without an area of use has neither.
struct TCoordinateSystem {
  enum class TSource : std::uint8_t { Unknown, Database, PrjFile };
  std::int32_t EPSGCode = 0;
  TSource Source = TSource::Unknown;
  std::string Name;
  std::string PrjFile;  // the file it came from, for TSource::PrjFile
  bool HasExtent = false;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  double West = 0, South = 0, East = 0, North = 0;

  bool Known() const { return Source != TSource::Unknown; }
};

// The system of EPSGCode: from PROJ's database, else ConfigFolder's file code + ".PRJ" (any
// letter case), else the first "*.PRJ" of ConfigFolder (by name) whose WKT names the code as
// its own; else unknown. Files above 64 KiB are not read.
TCoordinateSystem CoordinateSystemByEPSG(std::int32_t EPSGCode, std::string_view ConfigFolder = {});

// The EPSG codes PROJ's database knows, not deprecated: every geographic system, then every
// projected one, each group ascending. Made once per process.
void CollectAllEPSGCodes(std::vector<std::int32_t>& AList);

// The four-digit TK25 sheet of a point: converted from K to 31467 first unless K is 0; empty
// outside the sheet range and when the conversion fails.
std::string TK25SheetOfPoint(double X, double Y, std::int32_t K);

class TEGISFormatConverter {
 public:
  // ConfigFolder: where systems that PROJ does not know are looked for as ".PRJ" files.
  explicit TEGISFormatConverter(std::string ConfigFolder = {}) : FConfigFolder(std::move(ConfigFolder)) {}

  // True when the point was converted; on failure (unknown code, point outside the
  // transformation's domain) OutX and OutY are X and Y: the point stays unchanged.
  bool CoordConvert2D(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double& OutX,
                      double& OutY) const;
  // The same with a height; a system without one keeps Z as given.
  bool CoordConvert3D(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double Z, double& OutX,
                      double& OutY, double& OutZ) const;

  TCoordinateSystem CoordinateSystemByEPSG(std::int32_t EPSGCode) const;
  // (X, Y) in EPSG's units inside the system's validity extent; false for a system without one.
  bool EPSGBoundings_ValidatePoint(double X, double Y, std::int32_t EPSG) const;
  // The point converted to degrees inside the system's area of use (PROJ keeps a box, not a
  // polygon; West above East crosses 180°); false for a system without one.
  bool EPSGBoundings_ValidatePointInPolygon(double X, double Y, std::int32_t EPSG) const;
  std::string TK25SheetOfPoint(double X, double Y, std::int32_t K) const;

 private:
  std::string FConfigFolder;
};

// The same through a temporary converter.
bool CoordConvert2DByEPSG(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double& OutX,
                          double& OutY);

// The unit symbol of the first axis: "m", "ft", "ftUS", "°", else the unit's own name; empty for
// a system neither projected nor geographic and for an unknown code.
std::string GetEPSGUnitSymbol(std::int32_t EPSGCode);

}  // namespace varnik
