// Stored paths onto the file system: drive and UNC mapping, case-insensitive component
// lookup, and root confinement with realpath semantics.
#include "core/util/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "core/text/CharClasses.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

struct TPathMappings {
  std::shared_mutex Lock;
  std::map<char, std::string> DriveRoots;  // upper-case letter -> root
  std::string UncRoot;
};

TPathMappings& Mappings() {
  static TPathMappings mappings;
  return mappings;
}

std::string WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool EntryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder that names component: the exact spelling when present, else the
// smallest (in byte order) name equal to it ignoring case; component itself otherwise.
std::string MatchComponent(const std::string& folder, const std::string& component) {
  if (component == "..") return component;
  if (EntryExists(JoinPath(folder, component))) return component;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return component;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (SameTextLocale(name, component) && (best.empty() || name < best)) best = name;
  }
  ::closedir(dir);
  return best.empty() ? component : best;
}

// The folder a stored path starts from, with the rest of the path; false when refused.
bool SplitStoredRoot(const std::string& path, const std::string& baseFolder, std::string& start,
                     std::string_view& rest) {
  rest = path;
  if (path.starts_with("//")) {
    std::shared_lock lock(Mappings().Lock);
    if (Mappings().UncRoot.empty()) return false;
    start = Mappings().UncRoot;
    rest.remove_prefix(2);
    return true;
  }
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
    std::shared_lock lock(Mappings().Lock);
    const auto found = Mappings().DriveRoots.find(static_cast<char>(UpperCharAscii(path[0])));
    start = found != Mappings().DriveRoots.end() ? found->second : "/";
    rest.remove_prefix(2);
    return true;
  }
  if (path.starts_with('/')) {
    start = "/";
    return true;
  }
  start = baseFolder;
  return true;
}

// realpath(3) that also follows links whose target does not exist yet: the location a
// file access would reach. Empty when links nest beyond the kernel's limit.
std::string RealLocation(const std::string& path) {
  std::string absolute = path;
  if (!absolute.starts_with('/')) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
    absolute = JoinPath(buffer, path);
  }
  std::vector<std::string> pending = SplitComponents(absolute);
  std::reverse(pending.begin(), pending.end());
  std::string current;  // empty stands for "/"
  int links = 0;
  while (!pending.empty()) {
    const std::string component = std::move(pending.back());
    pending.pop_back();
    if (component == ".") continue;
    if (component == "..") {
      current.erase(current.empty() ? 0 : current.rfind('/'));
      continue;
    }
    const std::string next = current + "/" + component;
    struct stat info {};
    if (::lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      current = next;
      continue;
    }
    if (++links > 40) return {};
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
    if (length < 0) return {};
    target.resize(static_cast<std::size_t>(length));
    if (target.starts_with('/')) current.clear();
    std::vector<std::string> targetParts = SplitComponents(target);
    pending.insert(pending.end(), targetParts.rbegin(), targetParts.rend());
  }
  return current.empty() ? "/" : current;
}

}  // namespace

void SetDriveRoot(char32_t driveLetter, std::string_view root) {
  if (driveLetter > 0x7F || !IsAsciiLetter(static_cast<char>(driveLetter))) return;
  const char letter = static_cast<char>(UpperCharAscii(driveLetter));
  std::unique_lock lock(Mappings().Lock);
  if (root.empty())
    Mappings().DriveRoots.erase(letter);
  else
    Mappings().DriveRoots[letter] = WithoutTrailingSlashes(root);
}

void SetUncRoot(std::string_view root) {
  std::unique_lock lock(Mappings().Lock);
  Mappings().UncRoot = root.empty() ? std::string() : WithoutTrailingSlashes(root);
}

void ResetPathMappings() {
  std::unique_lock lock(Mappings().Lock);
  Mappings().DriveRoots.clear();
  Mappings().UncRoot.clear();
}

std::string ResolveStoredPath(std::string_view storedPath, const std::string& baseFolder) {
  if (storedPath.empty()) return {};
  std::string path(storedPath);
  for (char& ch : path)
    if (ch == '\\') ch = '/';
  std::string current;
  std::string_view rest;
  if (!SplitStoredRoot(path, baseFolder, current, rest)) return {};
  for (const std::string& component : SplitComponents(rest)) {
    if (component == ".") continue;
    current = JoinPath(current, MatchComponent(current, component));
  }
  if (current.empty()) return ".";
  if (path.ends_with('/') && !current.ends_with('/')) current += '/';
  return current;
}

bool ConfinePath(const std::string& root, const std::string& candidate, std::string& resolved) {
  resolved.clear();
  // The file functions see a name only up to its first NUL, so such a name would reach
  // another place than the one checked here.
  if (root.empty() || candidate.find('\0') != std::string::npos) return false;
  const std::string realRoot = RealLocation(root);
  if (realRoot.empty()) return false;
  const std::string stored = candidate.empty() ? realRoot : ResolveStoredPath(candidate, realRoot);
  if (stored.empty()) return false;
  const std::string location = RealLocation(stored);
  if (location.empty()) return false;
  const bool inside = realRoot == "/" || location == realRoot ||
                      (location.starts_with(realRoot) && location[realRoot.size()] == '/');
  if (inside) resolved = location;
  return inside;
}

}  // namespace varnik
