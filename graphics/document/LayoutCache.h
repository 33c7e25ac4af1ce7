// Layout files kept as their bytes, so that a request parses the kept bytes instead of reading
// the file again; the entry is read anew when the file's time stamp or size changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnik {

using TLayoutFileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Thread-safe; bounded by a count and by bytes, the entry used longest ago going first. The
// bytes, not a loaded graphic, are kept: each request builds its own graphic from them, exactly
// as from the file, and no two requests ever share a mutable object.
class TLayoutFileCache {
 public:
  static constexpr std::size_t kDefaultMaxEntries = 64;
  static constexpr std::int64_t kDefaultMaxBytes = 64 * 1024 * 1024;

  explicit TLayoutFileCache(std::size_t AMaxEntries = kDefaultMaxEntries, std::int64_t AMaxBytes = kDefaultMaxBytes);
  ~TLayoutFileCache();
  TLayoutFileCache(const TLayoutFileCache&) = delete;
  TLayoutFileCache& operator=(const TLayoutFileCache&) = delete;

  // The bytes of the file at the full path APath, read when not kept or changed on disk; null
  // when the file is gone (its entry dropped). A read error passes on as the file read raises it.
  TLayoutFileBytes FileBytes(const std::string& APath);
  void Clear();
  std::size_t Count() const;
  std::int64_t KeptBytes() const;

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};

// The process's cache of the portal requests' layouts; the configuration reload clears it.
TLayoutFileCache& LayoutFileCache();

}  // namespace varnik
