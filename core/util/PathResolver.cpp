// Stored paths onto the file system: drive and UNC mapping, case-insensitive component
// lookup, and root confinement with realpath semantics.
#include "core/util/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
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

std::atomic<std::uint64_t> GFolderListingReads{0};

// A folder's entries by their upper-case form (locale rule), each with the smallest entry
// in byte order of that form, and the folder's identity and times when it was read.
struct TFolderListing {
  dev_t Device = 0;
  ino_t Inode = 0;
  timespec Modified{};
  timespec Changed{};
  std::unordered_map<std::string, std::string> ByUpperName;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool SameFolderState(const TFolderListing& listing, const struct stat& info) {
  return listing.Device == info.st_dev && listing.Inode == info.st_ino && SameTime(listing.Modified, info.st_mtim) &&
         SameTime(listing.Changed, info.st_ctim);
}

// Folder listings kept across calls, so that resolving many names in one folder reads it
// once. A listing is used only while the folder's identity and times are unchanged, and is
// kept only when the folder was last changed well before it was read: a change within the
// same time-stamp tick would otherwise leave the times as they were.
class TFolderListings {
 public:
  // The entry of folder with the upper-case form upperName; empty when none (or the folder
  // cannot be read).
  std::string Find(const std::string& folder, const std::string& upperName) {
    const std::string& path = folder.empty() ? kCurrentFolder : folder;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    {
      std::lock_guard lock(FLock);
      const auto found = FListings.find(path);
      if (found != FListings.end() && SameFolderState(*found->second, info)) return Lookup(*found->second, upperName);
    }
    auto listing = std::make_shared<TFolderListing>();
    if (!Read(path, *listing)) return {};
    listing->Device = info.st_dev;
    listing->Inode = info.st_ino;
    listing->Modified = info.st_mtim;
    listing->Changed = info.st_ctim;
    std::string result = Lookup(*listing, upperName);
    if (info.st_mtim.tv_sec + kSettledSeconds < now.tv_sec) Keep(path, std::move(listing));
    return result;
  }

 private:
  static constexpr const char* kCurrentFolder = ".";
  static constexpr time_t kSettledSeconds = 2;  // coarser than any file system's time stamps
  static constexpr std::size_t kMaxFolders = 256;
  static constexpr std::size_t kMaxNames = 200000;

  static std::string Lookup(const TFolderListing& listing, const std::string& upperName) {
    const auto found = listing.ByUpperName.find(upperName);
    return found == listing.ByUpperName.end() ? std::string() : found->second;
  }

  static bool Read(const std::string& path, TFolderListing& listing) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return false;
    GFolderListingReads.fetch_add(1, std::memory_order_relaxed);
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string& best = listing.ByUpperName[UpperCaseLocale(name)];
      if (best.empty() || name < best) best = name;
    }
    ::closedir(dir);
    return true;
  }

  void Keep(const std::string& path, std::shared_ptr<TFolderListing> listing) {
    std::lock_guard lock(FLock);
    if (auto found = FListings.find(path); found != FListings.end()) {
      FNames -= found->second->ByUpperName.size();
      FListings.erase(found);
    }
    // Bounded by dropping everything: the next names read their folders again.
    if (FListings.size() >= kMaxFolders || FNames + listing->ByUpperName.size() > kMaxNames) {
      FListings.clear();
      FNames = 0;
    }
    FNames += listing->ByUpperName.size();
    FListings.emplace(path, std::move(listing));
  }

  std::mutex FLock;
  std::unordered_map<std::string, std::shared_ptr<const TFolderListing>> FListings;
  std::size_t FNames = 0;
};

TFolderListings& FolderListings() {
  static TFolderListings listings;
  return listings;
}

// The entry of folder that names component: the exact spelling when present, else the
// smallest (in byte order) name equal to it ignoring case; component itself otherwise.
std::string MatchComponent(const std::string& folder, const std::string& component) {
  if (component == "..") return component;
  if (EntryExists(JoinPath(folder, component))) return component;
  std::string best = FolderListings().Find(folder, UpperCaseLocale(component));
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

std::uint64_t FolderListingReads() { return GFolderListingReads.load(std::memory_order_relaxed); }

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
