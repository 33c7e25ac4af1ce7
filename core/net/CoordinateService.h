// The coordinate service: one point between two EPSG coordinate systems, converted locally
// (PROJ, behind this header) or asked of an external transformation service through the
// process-wide HTTP client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

class TEGISFormatConverter {
 public:
  // True when the point was converted; on failure (unknown code, point outside the
  // transformation's domain) OutX and OutY are X and Y: the point stays unchanged.
  bool CoordConvert2D(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double& OutX,
                      double& OutY) const;
};

// The same through a temporary converter.
bool CoordConvert2DByEPSG(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double& OutX,
                          double& OutY);

// The unit symbol of the first axis: "m", "ft", "ftUS", "°", else the unit's own name; empty for
// a system neither projected nor geographic and for an unknown code.
std::string GetEPSGUnitSymbol(std::int32_t EPSGCode);

}  // namespace varnik
