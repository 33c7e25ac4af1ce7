// The coordinate service. Local conversion through PROJ: a transformation costs a database
// look-up and pipeline construction (tens of milliseconds) while a point through a made one
// costs microseconds, so each thread keeps its own context and the transformations it made,
// keyed by the pair of codes. Online transformation over the external REST service: the request
// as a GeoJSON feature in the query, the answer read as its first bracketed pair of numbers.
#include "core/net/CoordinateService.h"

#include <proj.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "core/net/GaussKrueger.h"
#include "core/net/VarnikHTTP.h"
#include "core/text/TextCase.h"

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

VARNIK_VALUE_SLOT(CoordinateServiceLog, TCoordinateServiceLog, "CoordinateServiceLog", kTestSeam);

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

// ---- Local conversion ----

namespace {

// Enough for every pair a map, a section or an export uses at once; past it the oldest pair
// goes, so a request naming many codes cannot grow the cache without bound.
constexpr std::size_t kKeptTransformations = 32;

struct TProjObjectFree {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using TProjObject = std::unique_ptr<PJ, TProjObjectFree>;

// One PROJ context per thread: PROJ objects must not be shared between threads.
class TThreadProj {
 public:
  TThreadProj() : FContext(proj_context_create()) {
    if (FContext == nullptr) return;
    proj_context_set_enable_network(FContext, 0);
    proj_log_level(FContext, PJ_LOG_NONE);
  }
  ~TThreadProj() {
    FTransformations.clear();
    if (FContext != nullptr) proj_context_destroy(FContext);
  }
  TThreadProj(const TThreadProj&) = delete;
  TThreadProj& operator=(const TThreadProj&) = delete;

  PJ_CONTEXT* Context() const { return FContext; }

  // Null when either code is unknown or no transformation joins them; a failure is kept too,
  // so an unknown code is not looked up again for every point.
  PJ* Transformation(std::int32_t SourceEPSG, std::int32_t DestEPSG) {
    const auto key = std::make_pair(SourceEPSG, DestEPSG);
    if (const auto found = FTransformations.find(key); found != FTransformations.end()) return found->second.get();
    if (FTransformations.size() >= kKeptTransformations) {
      FTransformations.erase(FOrder.front());
      FOrder.pop_front();
    }
    FOrder.push_back(key);
    return FTransformations.emplace(key, MakeTransformation(SourceEPSG, DestEPSG)).first->second.get();
  }

  TProjObject MakeTransformation(std::int32_t SourceEPSG, std::int32_t DestEPSG) const {
    if (FContext == nullptr || SourceEPSG <= 0 || DestEPSG <= 0) return nullptr;
    const std::string source = "EPSG:" + std::to_string(SourceEPSG);
    const std::string dest = "EPSG:" + std::to_string(DestEPSG);
    TProjObject raw(proj_create_crs_to_crs(FContext, source.c_str(), dest.c_str(), nullptr));
    if (!raw) return nullptr;
    // Easting/longitude first whatever the systems' axis order.
    return TProjObject(proj_normalize_for_visualization(FContext, raw.get()));
  }

 private:
  PJ_CONTEXT* FContext;
  std::map<std::pair<std::int32_t, std::int32_t>, TProjObject> FTransformations;
  std::deque<std::pair<std::int32_t, std::int32_t>> FOrder;
};

TThreadProj& ThreadProj() {
  thread_local TThreadProj tProj;
  return tProj;
}

// ---- Coordinate systems ----

// A ".PRJ" file holds one WKT text of a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t kLargestPrjFile = 64 * 1024;
constexpr int kBoundsDensifyPoints = 21;

void ReadAreaOfUse(PJ_CONTEXT* context, PJ* crs, TCoordinateSystem& ASystem) {
  double west = 0, south = 0, east = 0, north = 0;
  if (proj_get_area_of_use(context, crs, &west, &south, &east, &north, nullptr) == 0) return;
  if (!std::isfinite(west) || !std::isfinite(south) || !std::isfinite(east) || !std::isfinite(north) ||
      west < -1000 || south < -1000)  // PROJ answers -1000 for an unknown area
    return;
  // The extent in the system's own units through the box densified along its edges: a straight
  // edge in degrees bends in a projection.
  const TProjObject geographic(proj_create(context, "EPSG:4326"));
  if (!geographic) return;
  const TProjObject raw(proj_create_crs_to_crs_from_pj(context, geographic.get(), crs, nullptr, nullptr));
  if (!raw) return;
  const TProjObject transformation(proj_normalize_for_visualization(context, raw.get()));
  if (!transformation) return;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (proj_trans_bounds(context, transformation.get(), PJ_FWD, west, south, east, north, &xMin, &yMin, &xMax, &yMax,
                        kBoundsDensifyPoints) == 0)
    return;
  ASystem.HasExtent = true;
  ASystem.West = west;
  ASystem.South = south;
  ASystem.East = east;
  ASystem.North = north;
  ASystem.XMin = xMin;
  ASystem.YMin = yMin;
  ASystem.XMax = xMax;
  ASystem.YMax = yMax;
}

void DescribeSystem(PJ_CONTEXT* context, PJ* crs, TCoordinateSystem& ASystem) {
  const char* name = proj_get_name(crs);
  ASystem.Name = name != nullptr ? name : "";
  ReadAreaOfUse(context, crs, ASystem);
}

std::string ReadPrjText(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLargestPrjFile) return {};
  std::ifstream stream(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!stream.read(text.data(), static_cast<std::streamsize>(text.size()))) return {};
  return text;
}

TProjObject SystemOfPrjFile(PJ_CONTEXT* context, const std::filesystem::path& file) {
  const std::string wkt = ReadPrjText(file);
  if (wkt.empty() || wkt.find('\0') != std::string::npos) return nullptr;
  TProjObject crs(proj_create(context, wkt.c_str()));
  if (!crs || proj_is_crs(crs.get()) == 0) return nullptr;
  return crs;
}

// The regular files of Folder ending in ".prj" in any case, by name.
std::vector<std::filesystem::path> PrjFilesOf(std::string_view Folder) {
  std::vector<std::filesystem::path> files;
  if (Folder.empty()) return files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(std::filesystem::path(Folder), error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (SameTextAscii(it->path().extension().string(), ".prj")) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool NamesCode(const PJ* crs, std::string_view code) {
  const char* authority = proj_get_id_auth_name(crs, 0);
  const char* own = proj_get_id_code(crs, 0);
  return authority != nullptr && own != nullptr && SameTextAscii(authority, "EPSG") && code == own;
}

TCoordinateSystem FindCoordinateSystem(PJ_CONTEXT* context, std::int32_t EPSGCode, std::string_view ConfigFolder) {
  TCoordinateSystem system;
  system.EPSGCode = EPSGCode;
  if (context == nullptr || EPSGCode <= 0) return system;
  const std::string code = std::to_string(EPSGCode);
  if (const TProjObject crs{proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr)}) {
    system.Source = TCoordinateSystem::TSource::Database;
    DescribeSystem(context, crs.get(), system);
    return system;
  }
  const std::vector<std::filesystem::path> files = PrjFilesOf(ConfigFolder);
  const auto take = [&](const std::filesystem::path& file, const TProjObject& crs) {
    system.Source = TCoordinateSystem::TSource::PrjFile;
    system.PrjFile = file.string();
    DescribeSystem(context, crs.get(), system);
  };
  for (const std::filesystem::path& file : files) {
    if (!SameTextAscii(file.stem().string(), code)) continue;
    if (const TProjObject crs = SystemOfPrjFile(context, file)) {
      take(file, crs);
      return system;
    }
  }
  for (const std::filesystem::path& file : files) {
    const TProjObject crs = SystemOfPrjFile(context, file);
    if (crs && NamesCode(crs.get(), code)) {
      take(file, crs);
      return system;
    }
  }
  return system;
}

// The longitude in the area of use; West above East is a box across 180°.
bool LongitudeInArea(double longitude, double west, double east) {
  if (west <= east) return longitude >= west && longitude <= east;
  return longitude >= west || longitude <= east;
}

std::vector<std::int32_t> SortedCodes(PJ_CONTEXT* context, std::initializer_list<PJ_TYPE> types) {
  std::vector<std::int32_t> codes;
  for (const PJ_TYPE type : types) {
    PROJ_STRING_LIST list = proj_get_codes_from_database(context, "EPSG", type, 0);
    if (list == nullptr) continue;
    for (PROJ_STRING_LIST entry = list; *entry != nullptr; ++entry) {
      std::int32_t code = 0;
      const std::string_view text(*entry);
      const auto result = std::from_chars(text.data(), text.data() + text.size(), code);
      if (result.ec == std::errc() && result.ptr == text.data() + text.size() && code > 0) codes.push_back(code);
    }
    proj_string_list_destroy(list);
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

bool ConvertThrough(PJ* ATransformation, double X, double Y, double& OutX, double& OutY) {
  if (ATransformation == nullptr || !std::isfinite(X) || !std::isfinite(Y)) return false;
  proj_errno_reset(ATransformation);
  const PJ_COORD result = proj_trans(ATransformation, PJ_FWD, proj_coord(X, Y, 0, 0));
  if (proj_errno(ATransformation) != 0 || !std::isfinite(result.xy.x) || !std::isfinite(result.xy.y)) return false;
  OutX = result.xy.x;
  OutY = result.xy.y;
  return true;
}

std::string UnitSymbol(const char* unitName, const char* unitAuthority, const char* unitCode) {
  struct TKnownUnit {
    std::string_view Code;  // EPSG unit code
    std::string_view Name;
    std::string_view Symbol;
  };
  static constexpr TKnownUnit kKnownUnits[] = {
      {"9001", "metre", "m"}, {"9002", "foot", "ft"}, {"9003", "US survey foot", "ftUS"},
      {"9102", "degree", "\u00B0"}, {"9122", "degree", "\u00B0"},
  };
  const std::string_view name = unitName != nullptr ? unitName : "";
  const bool epsgUnit = unitAuthority != nullptr && std::string_view(unitAuthority) == "EPSG" && unitCode != nullptr;
  for (const TKnownUnit& unit : kKnownUnits) {
    if ((epsgUnit && unit.Code == unitCode) || unit.Name == name) return std::string(unit.Symbol);
  }
  return std::string(name);
}

}  // namespace

bool TEGISFormatConverter::CoordConvert2D(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y,
                                          double& OutX, double& OutY) const {
  double newX = X, newY = Y;
  const bool converted = ConvertThrough(ThreadProj().Transformation(SourceEPSG, DestEPSG), X, Y, newX, newY);
  OutX = newX;
  OutY = newY;
  return converted;
}

bool TEGISFormatConverter::CoordConvert3D(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double Z,
                                          double& OutX, double& OutY, double& OutZ) const {
  OutX = X;
  OutY = Y;
  OutZ = Z;
  PJ* transformation = ThreadProj().Transformation(SourceEPSG, DestEPSG);
  if (transformation == nullptr || !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z)) return false;
  proj_errno_reset(transformation);
  const PJ_COORD result = proj_trans(transformation, PJ_FWD, proj_coord(X, Y, Z, 0));
  if (proj_errno(transformation) != 0 || !std::isfinite(result.xyz.x) || !std::isfinite(result.xyz.y) ||
      !std::isfinite(result.xyz.z))
    return false;
  OutX = result.xyz.x;
  OutY = result.xyz.y;
  OutZ = result.xyz.z;
  return true;
}

TCoordinateSystem TEGISFormatConverter::CoordinateSystemByEPSG(std::int32_t EPSGCode) const {
  return varnik::CoordinateSystemByEPSG(EPSGCode, FConfigFolder);
}

bool TEGISFormatConverter::EPSGBoundings_ValidatePoint(double X, double Y, std::int32_t EPSG) const {
  const TCoordinateSystem system = CoordinateSystemByEPSG(EPSG);
  return system.HasExtent && X >= system.XMin && X <= system.XMax && Y >= system.YMin && Y <= system.YMax;
}

bool TEGISFormatConverter::EPSGBoundings_ValidatePointInPolygon(double X, double Y, std::int32_t EPSG) const {
  const TCoordinateSystem system = CoordinateSystemByEPSG(EPSG);
  if (!system.HasExtent) return false;
  double longitude = X, latitude = Y;
  if (EPSG != 4326 && !CoordConvert2D(EPSG, 4326, X, Y, longitude, latitude)) return false;
  return latitude >= system.South && latitude <= system.North &&
         LongitudeInArea(longitude, system.West, system.East);
}

std::string TEGISFormatConverter::TK25SheetOfPoint(double X, double Y, std::int32_t K) const {
  double x = X, y = Y;
  if (K != 0 && K != 31467 && !CoordConvert2D(K, 31467, X, Y, x, y)) return {};
  return MapSheetNumberInRange(x, y);
}

TCoordinateSystem CoordinateSystemByEPSG(std::int32_t EPSGCode, std::string_view ConfigFolder) {
  return FindCoordinateSystem(ThreadProj().Context(), EPSGCode, ConfigFolder);
}

void CollectAllEPSGCodes(std::vector<std::int32_t>& AList) {
  // Reading the database's code lists takes a while and the list never changes while running.
  static const std::vector<std::int32_t> kCodes = [] {
    PJ_CONTEXT* context = ThreadProj().Context();
    std::vector<std::int32_t> codes;
    if (context == nullptr) return codes;
    codes = SortedCodes(context, {PJ_TYPE_GEOGRAPHIC_2D_CRS, PJ_TYPE_GEOGRAPHIC_3D_CRS});
    const std::vector<std::int32_t> projected = SortedCodes(context, {PJ_TYPE_PROJECTED_CRS});
    codes.insert(codes.end(), projected.begin(), projected.end());
    return codes;
  }();
  AList.insert(AList.end(), kCodes.begin(), kCodes.end());
}

std::string TK25SheetOfPoint(double X, double Y, std::int32_t K) {
  const TEGISFormatConverter converter;
  return converter.TK25SheetOfPoint(X, Y, K);
}

bool CoordConvert2DByEPSG(std::int32_t SourceEPSG, std::int32_t DestEPSG, double X, double Y, double& OutX,
                          double& OutY) {
  const TEGISFormatConverter converter;
  return converter.CoordConvert2D(SourceEPSG, DestEPSG, X, Y, OutX, OutY);
}

std::string GetEPSGUnitSymbol(std::int32_t EPSGCode) {
  PJ_CONTEXT* context = ThreadProj().Context();
  if (context == nullptr || EPSGCode <= 0) return {};
  const std::string code = std::to_string(EPSGCode);
  const TProjObject crs(proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  if (!crs) return {};
  switch (proj_get_type(crs.get())) {
    case PJ_TYPE_PROJECTED_CRS:
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
      break;
    default:
      return {};
  }
  const TProjObject system(proj_crs_get_coordinate_system(context, crs.get()));
  if (!system || proj_cs_get_axis_count(context, system.get()) < 1) return {};
  const char* unitName = nullptr;
  const char* unitAuthority = nullptr;
  const char* unitCode = nullptr;
  if (proj_cs_get_axis_info(context, system.get(), 0, nullptr, nullptr, nullptr, nullptr, &unitName, &unitAuthority,
                            &unitCode) == 0)
    return {};
  return UnitSymbol(unitName, unitAuthority, unitCode);
}

}  // namespace varnik
