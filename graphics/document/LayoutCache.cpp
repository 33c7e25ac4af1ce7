// The kept layout files: a map by full path over a list in order of use.
#include "graphics/document/LayoutCache.h"

#include <filesystem>
#include <list>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// What tells a changed file: its time stamp (nanoseconds on Linux) and its size.
struct TFileStamp {
  std::filesystem::file_time_type Time;
  std::uintmax_t Size = 0;
  bool operator==(const TFileStamp&) const = default;
};

bool StampOf(const std::string& APath, TFileStamp& AStamp) {
  std::error_code error;
  const std::filesystem::path path(APath);
  if (!std::filesystem::is_regular_file(path, error)) return false;
  AStamp.Time = std::filesystem::last_write_time(path, error);
  if (error) return false;
  AStamp.Size = std::filesystem::file_size(path, error);
  return !error;
}

}  // namespace

struct TLayoutFileCache::TState {
  struct TEntry {
    std::string Path;
    TFileStamp Stamp;
    TLayoutFileBytes Bytes;
  };
  std::size_t MaxEntries;
  std::int64_t MaxBytes;
  mutable std::mutex Lock;
  std::list<TEntry> Entries;  // the one used last first
  std::unordered_map<std::string, std::list<TEntry>::iterator> ByPath;
  std::int64_t Bytes = 0;

  void Drop(std::list<TEntry>::iterator AEntry) {
    Bytes -= static_cast<std::int64_t>(AEntry->Bytes->size());
    ByPath.erase(AEntry->Path);
    Entries.erase(AEntry);
  }
};

TLayoutFileCache::TLayoutFileCache(std::size_t AMaxEntries, std::int64_t AMaxBytes)
    : FState(std::make_unique<TState>()) {
  FState->MaxEntries = AMaxEntries;
  FState->MaxBytes = AMaxBytes;
}

TLayoutFileCache::~TLayoutFileCache() = default;

TLayoutFileBytes TLayoutFileCache::FileBytes(const std::string& APath) {
  TState& state = *FState;
  TFileStamp stamp;
  const bool present = StampOf(APath, stamp);
  {
    const std::lock_guard<std::mutex> guard(state.Lock);
    const auto found = state.ByPath.find(APath);
    if (found != state.ByPath.end()) {
      if (present && found->second->Stamp == stamp) {
        state.Entries.splice(state.Entries.begin(), state.Entries, found->second);
        return found->second->Bytes;
      }
      state.Drop(found->second);
    }
  }
  if (!present) return nullptr;
  // Read outside the lock; the stamp taken before the read: a file written meanwhile shows a
  // newer stamp at the next request and is read again.
  const std::string text = ReadWholeFile(APath);
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());
  const auto size = static_cast<std::int64_t>(bytes->size());
  if (state.MaxEntries == 0 || size > state.MaxBytes) return bytes;
  const std::lock_guard<std::mutex> guard(state.Lock);
  // Another request may have read the same file meanwhile: the entry read last stays.
  if (const auto found = state.ByPath.find(APath); found != state.ByPath.end()) state.Drop(found->second);
  state.Entries.push_front({APath, stamp, bytes});
  state.ByPath.emplace(APath, state.Entries.begin());
  state.Bytes += size;
  while (state.Entries.size() > state.MaxEntries || state.Bytes > state.MaxBytes) state.Drop(std::prev(state.Entries.end()));
  return bytes;
}

void TLayoutFileCache::Clear() {
  const std::lock_guard<std::mutex> guard(FState->Lock);
  FState->ByPath.clear();
  FState->Entries.clear();
  FState->Bytes = 0;
}

std::size_t TLayoutFileCache::Count() const {
  const std::lock_guard<std::mutex> guard(FState->Lock);
  return FState->Entries.size();
}

std::int64_t TLayoutFileCache::KeptBytes() const {
  const std::lock_guard<std::mutex> guard(FState->Lock);
  return FState->Bytes;
}

TLayoutFileCache& LayoutFileCache() {
  static TLayoutFileCache GLayoutFileCache;
  return GLayoutFileCache;
}

}  // namespace varnik
