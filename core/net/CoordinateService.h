// The online coordinate transformation: one point between two EPSG coordinate systems, asked
// of an external transformation service through the process-wide HTTP client.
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

}  // namespace varnik
