// The online coordinate transformation over the external REST service: the request as a
// GeoJSON feature in the query, the answer read as its first bracketed pair of numbers.
#include "core/net/CoordinateService.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <string_view>
#include <utility>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "core/net/VarnikHTTP.h"

namespace varnik {

namespace {

constexpr std::string_view kTransformPath = "/grs/rest/geocoding/geometry/transform.json";

struct TServiceSettings {
  std::mutex Mutex;
  std::string BaseAddress;
};

TServiceSettings& ServiceSettings() {
  static TServiceSettings settings;
  return settings;
}

// The process-wide client serves one call at a time.
std::mutex& ClientMutex() {
  static std::mutex mutex;
  return mutex;
}

// The shortest form that reads back as the same value, with "." whatever the locale.
std::string PointNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TransformURL(std::string baseAddress, std::int32_t SourceEPSG, std::int32_t TargetEPSG, double X,
                         double Y) {
  std::string feature = R"({"type":"Feature","geometry":{"type":"Point","coordinates":[)";
  feature += PointNumberText(X);
  feature += ',';
  feature += PointNumberText(Y);
  feature += R"(]},"crs":{"type":"name","properties":{"name":"EPSG:)";
  feature += std::to_string(SourceEPSG);
  feature += R"("}},"properties":{"targetCrs":"EPSG:)";
  feature += std::to_string(TargetEPSG);
  feature += R"("}})";
  while (baseAddress.ends_with('/')) baseAddress.pop_back();
  return baseAddress + std::string(kTransformPath) + "?data=" + EncodeURLQueryValue(feature);
}

// False when there is no service to ask or the request failed.
bool FetchAnswer(std::int32_t SourceEPSG, std::int32_t TargetEPSG, double X, double Y, std::string& answer) {
  const std::string baseAddress = CoordinateServiceBaseAddress();
  if (baseAddress.empty()) return false;
  const std::lock_guard lock(ClientMutex());
  TVarnikHTTP* http = VarnikHTTP();
  if (http == nullptr) return false;
  try {
    answer = http->Get(kMsgIsLoading, TransformURL(baseAddress, SourceEPSG, TargetEPSG, X, Y));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// A server has no dialog to show: the message goes to the log.
void LogServiceUnreachable() {
  // Requests run on several threads while a test may replace the log.
  const TCoordinateServiceLog log = CoordinateServiceLog().Snapshot();
  if (!log) return;
  try {
    log(GetResourceText(kMsgTransformCoordinates) + ": " + GetResourceText(kMsgServiceUnreachable));
  } catch (const std::exception&) {
    // The caller gets its NaN values whether the log could be written or not.
  }
}

// The first bracketed pair "[x, y]" of the answer; NaN for a part that is missing.
void ReadTransformedPoint(std::string_view answer, double& NewX, double& NewY) {
  NewX = NewY = std::numeric_limits<double>::quiet_NaN();
  const std::size_t open = answer.find('[');
  if (open == std::string_view::npos) return;
  std::string_view pair = answer.substr(open + 1);
  const std::size_t close = pair.find(']');
  if (close == std::string_view::npos) return;
  pair = pair.substr(0, close);
  const std::size_t comma = pair.find(',');
  const std::string_view xText = pair.substr(0, comma);
  const std::string_view yText = comma == std::string_view::npos ? std::string_view() : pair.substr(comma + 1);
  NewX = TextToFloatNaN(Trim(xText));
  NewY = TextToFloatNaN(Trim(yText));
}

}  // namespace

TRegisteredValue<TCoordinateServiceLog>& CoordinateServiceLog() {
  static TRegisteredValue<TCoordinateServiceLog> slot("CoordinateServiceLog", kTestSeam);
  return slot;
}

void SetCoordinateServiceBaseAddress(std::string baseAddress) {
  TServiceSettings& settings = ServiceSettings();
  const std::lock_guard lock(settings.Mutex);
  settings.BaseAddress = std::move(baseAddress);
}

std::string CoordinateServiceBaseAddress() {
  TServiceSettings& settings = ServiceSettings();
  const std::lock_guard lock(settings.Mutex);
  return settings.BaseAddress;
}

void TransformCoordinatesOnline(std::int32_t SourceEPSG, std::int32_t TargetEPSG, double X, double Y,
                                double& NewX, double& NewY) {
  try {
    std::string answer;
    if (!FetchAnswer(SourceEPSG, TargetEPSG, X, Y, answer) || answer.empty()) {
      LogServiceUnreachable();
      answer.clear();
    }
    ReadTransformedPoint(answer, NewX, NewY);
  } catch (const std::exception&) {
    NewX = NewY = 0;
  }
}

}  // namespace varnik
