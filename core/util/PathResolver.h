// The one mapping of stored Windows-style paths (backslashes, drive letters, UNC names, any
// letter case) onto this server's file system, and the confinement of outside paths to a root.
// Every file access of the system goes through ResolveStoredPath; every path that comes from
// outside (request, stored document, archive entry) goes through ConfinePath as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// Drive letters map to "/" unless a root is configured for them: with SetDriveRoot('C',
// "/srv/varnik"), "C:\Data\x.txt" resolves below /srv/varnik. An empty root removes the
// mapping. Configured at start-up; letters compare ignoring case.
void SetDriveRoot(char32_t driveLetter, std::string_view root);
// UNC names ("\\server\share\rest") resolve to root + "/server/share/rest"; with no root
// configured (the default) they are refused.
void SetUncRoot(std::string_view root);
// Drops every drive and UNC mapping.
void ResetPathMappings();

// The file-system path for a stored path: "\" becomes "/", a drive letter or UNC name is
// replaced by its root, a relative path is taken below baseFolder when one is given. Each
// component is then looked up in its folder ignoring case (ASCII and locale rule): an entry
// spelt exactly so wins, else the first matching name in byte order; a component without a
// match is kept as given (so new files can be created), and so is everything after it.
// "." components are dropped, ".." components are kept for the file system to resolve.
// Empty for an empty path and for a UNC name without a configured root.
std::string ResolveStoredPath(std::string_view storedPath, const std::string& baseFolder = {});
// How many folder listings the lookup above has read so far; a folder that has not changed
// since it was last read (and not within the seconds before) is not read again.
std::uint64_t FolderListingReads();

// Resolves candidate (a stored path; a relative one lies below root) and follows every
// symbolic link and ".." to the real location, as realpath does, also through links whose
// target does not exist yet. True when that location is root or lies inside it; resolved
// then holds it. False (resolved emptied) when the path escapes the root, is refused by
// ResolveStoredPath, holds a NUL, or the links loop.
bool ConfinePath(const std::string& root, const std::string& candidate, std::string& resolved);

}  // namespace varnik
