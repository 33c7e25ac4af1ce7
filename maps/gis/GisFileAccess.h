// Where GIS files may be opened from. Every GIS file the system opens comes from a stored map,
// a stored element or a request, so it is confined to the roots the caller names (the
// program-data folder, the database's document roots, the configured GIS folders) and opened
// read-only through a fixed list of file drivers; nothing reaches the network.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGisFileRoots {
 public:
  TGisFileRoots() = default;
  explicit TGisFileRoots(std::vector<std::string> Roots);
  // Empty roots are ignored; a root is taken as given (the caller resolved it).
  void Add(std::string Root);
  const std::vector<std::string>& Roots() const { return FRoots; }

  // The file-system path of StoredPath when it names an existing regular file inside one of
  // the roots, after the path resolver and ConfinePath; a relative path is tried below each
  // root in turn. Empty for a refused form (IsRefusedGisSource), a path outside every root and
  // a missing file alike: outside counts as missing.
  std::string Confine(std::string_view StoredPath) const;

 private:
  std::vector<std::string> FRoots;
};

// Forms that never reach the GIS library, checked before any resolution: virtual file systems
// ("/vsi…", also with backslashes or in another case), inline descriptions ("{…", "<…"), URLs ("scheme://"), connection strings
// ("PG:…", any prefix of two or more letters before a colon; a drive letter is one), texts
// holding a NUL or a line break, and the empty text.
bool IsRefusedGisSource(std::string_view StoredPath);

// The short names of the read-only drivers GIS files open with, vector and raster.
const std::vector<std::string>& GisVectorFileDrivers();
const std::vector<std::string>& GisRasterFileDrivers();

}  // namespace varnik
