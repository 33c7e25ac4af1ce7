// The roots GIS files may come from and the forms refused before any of them is resolved.
#include "maps/gis/GisFileAccess.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/text/TextCase.h"
#include "core/util/PathResolver.h"

namespace varnik {

namespace {

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// "PG:dbname=…", "WMS:http…", "GPKG:file:layer": a word of two or more characters before the
// first colon, ahead of any separator. "C:\x" and "C:/x" are drive letters.
bool HasConnectionPrefix(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!IsAsciiLetter(text[0])) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char ch) {
    return IsAsciiLetter(ch) || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == ' ' || ch == '.';
  });
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

TGisFileRoots::TGisFileRoots(std::vector<std::string> Roots) {
  for (auto& root : Roots) Add(std::move(root));
}

void TGisFileRoots::Add(std::string Root) {
  if (!Root.empty()) FRoots.push_back(std::move(Root));
}

std::string TGisFileRoots::Confine(std::string_view StoredPath) const {
  if (IsRefusedGisSource(StoredPath)) return {};
  const std::string candidate(StoredPath);
  for (const std::string& root : FRoots) {
    std::string resolved;
    if (ConfinePath(root, candidate, resolved) && IsRegularFile(resolved)) return resolved;
  }
  return {};
}

bool IsRefusedGisSource(std::string_view StoredPath) {
  if (StoredPath.empty()) return true;
  if (StoredPath.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos) return true;
  std::string path(StoredPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  path = LowerCaseAscii(path);
  const auto start = path.find_first_not_of(' ');
  if (start == std::string::npos) return true;
  const std::string_view text = std::string_view(path).substr(start);
  // Inline GeoJSON or XML descriptions that the library would take for a data source.
  if (text.front() == '{' || text.front() == '<' || text.front() == '[') return true;
  // The library takes "/vsi…" only at the start; a resolved path always starts at a root.
  if (text.starts_with("/vsi")) return true;
  if (text.find("://") != std::string_view::npos) return true;
  return HasConnectionPrefix(text);
}

const std::vector<std::string>& GisVectorFileDrivers() {
  // Plain files read whole by the library itself: nothing here opens a database, a service or
  // another file named inside the data.
  static const std::vector<std::string> drivers = {"ESRI Shapefile", "GeoJSON", "KML", "GML", "MapInfo File",
                                                   "DXF", "CSV"};
  return drivers;
}

const std::vector<std::string>& GisRasterFileDrivers() {
  static const std::vector<std::string> drivers = {"GTiff", "PNG", "JPEG", "AAIGrid", "GSAG", "GSBG",
                                                   "GS7BG", "HFA", "BMP", "GIF"};
  return drivers;
}

}  // namespace varnik
