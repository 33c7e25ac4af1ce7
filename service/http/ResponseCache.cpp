// The response cache: two lists, each under its own lock, so that a hit never waits for the
// global request lock and the purge timer never takes it.
#include "service/http/ResponseCache.h"

#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/MimeTypes.h"

namespace varnik {

namespace {

// Whole minutes from AFrom to ATo (date-times); 0 when ATo lies before AFrom.
std::int64_t WholeMinutesBetween(double AFrom, double ATo) {
  if (!(ATo > AFrom)) return 0;
  // Rounded to milliseconds first: a span of exactly six minutes must not count as five.
  const auto milliseconds = static_cast<std::int64_t>(std::llround((ATo - AFrom) * 86400000.0));
  return milliseconds / 60000;
}

// A cached file that vanished or cannot be read is passed over: the answer is made anew.
std::optional<std::string> CachedFileBytes(const std::string& AFileName) {
  try {
    return ReadWholeFile(AFileName);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

void DeleteIfExists(const std::string& AFileName) {
  if (FileExists(AFileName)) TryDeleteFile(AFileName);
}

}  // namespace

bool TResponseCache::Serve(std::int32_t AHash, const TCacheKey& AKey, THTTPResponse& AResponse) {
  if (AHash == -1) return false;
  {
    const std::lock_guard lock(FTextLock);
    for (TTextItem& entry : FTextItems) {
      if (!entry.Matches(AHash, AKey)) continue;
      AResponse.ContentType = "text/html";
      AResponse.Content = entry.Text;
      if (entry.CacheOption.RenewExpirationTime) entry.TimeStamp = LocalNowDateTime();
      return true;
    }
  }
  // A file of a running request is its answer only once cached.
  const std::lock_guard lock(FFileLock);
  for (TFileItem& entry : FFileItems) {
    if (!entry.CacheOption.DoCaching || !entry.Matches(AHash, AKey) || !FileExists(entry.FileName)) continue;
    std::optional<std::string> data = CachedFileBytes(entry.FileName);
    if (!data) continue;
    AResponse.ContentType = MimeTypeFromFileExt(entry.FileName);
    AResponse.Content = std::move(*data);
    if (entry.CacheOption.RenewExpirationTime) entry.TimeStamp = LocalNowDateTime();
    return true;
  }
  return false;
}

void TResponseCache::RegisterTempFile(const std::string& AFileName, std::int32_t AHash, const TCacheKey& AKey,
                                      const std::string& AWebSite) {
  TFileItem entry;
  entry.WebSite = AWebSite;
  entry.RequestHash = AHash;
  entry.Key = AKey;
  entry.TimeStamp = LocalNowDateTime();
  entry.FileName = AFileName;
  const std::lock_guard lock(FFileLock);
  FFileItems.push_back(std::move(entry));
}

void TResponseCache::RegisterLinkedFile(const std::string& AFileName, const std::string& AWebSite) {
  RegisterTempFile(AFileName, -1, TCacheKey{}, AWebSite);
}

// The file is read with the list let go: every viewer of a cached page asks for its picture.
// A purge that deletes it meanwhile makes the read fail, and the worker answers instead.
bool TResponseCache::ServeCachedFile(const std::string& AWebSite, const std::string& AFileName,
                                     THTTPResponse& AResponse) {
  std::string fileName;
  {
    const std::lock_guard lock(FFileLock);
    for (TFileItem& entry : FFileItems) {
      if (!entry.CacheOption.DoCaching || entry.WebSite != AWebSite || !SameTextAscii(entry.FileName, AFileName))
        continue;
      if (entry.CacheOption.RenewExpirationTime) entry.TimeStamp = LocalNowDateTime();
      fileName = entry.FileName;
      break;
    }
  }
  if (fileName.empty()) return false;
  std::optional<std::string> data = CachedFileBytes(fileName);
  if (!data) return false;
  AResponse.ContentType = ServedMimeTypeOfFile(*data, fileName);
  AResponse.Content = std::move(*data);
  return true;
}

void TResponseCache::UnRegisterTempFile(const std::string& AFileName) {
  const std::lock_guard lock(FFileLock);
  for (auto it = FFileItems.begin(); it != FFileItems.end(); ++it) {
    if (!SameTextAscii(it->FileName, AFileName)) continue;
    if (it->CacheOption.DoCaching) {
      if (it->CacheOption.RenewExpirationTime) it->TimeStamp = LocalNowDateTime();
      return;
    }
    DeleteIfExists(it->FileName);
    FFileItems.erase(it);
    return;
  }
}

void TResponseCache::SetTempFileCacheOptions(const std::string& AFileName, const TCacheOption& AOption) {
  const std::lock_guard lock(FFileLock);
  for (TFileItem& entry : FFileItems) {
    if (SameTextAscii(entry.FileName, AFileName)) {
      entry.CacheOption = AOption;
      return;
    }
  }
}

void TResponseCache::RegisterStringResponse(std::int32_t AHash, const TCacheKey& AKey, const TCacheOption& AOption,
                                            const std::string& AText) {
  if (!AOption.DoCaching) return;
  TTextItem entry;
  entry.RequestHash = AHash;
  entry.Key = AKey;
  entry.TimeStamp = LocalNowDateTime();
  entry.CacheOption = AOption;
  entry.Text = AText;
  const std::lock_guard lock(FTextLock);
  FTextItems.push_back(std::move(entry));
}

void TResponseCache::PurgeExpired(double ANow) {
  const auto expired = [ANow](const TItemBase& AEntry) {
    return AEntry.CacheOption.ExpirationTime < WholeMinutesBetween(AEntry.TimeStamp, ANow);
  };
  {
    const std::lock_guard lock(FTextLock);
    FTextItems.remove_if(expired);
  }
  const std::lock_guard lock(FFileLock);
  FFileItems.remove_if([&](const TFileItem& AEntry) {
    if (!expired(AEntry)) return false;
    DeleteIfExists(AEntry.FileName);
    return true;
  });
}

void TResponseCache::Clear() {
  {
    const std::lock_guard lock(FTextLock);
    FTextItems.clear();
  }
  const std::lock_guard lock(FFileLock);
  for (const TFileItem& entry : FFileItems) DeleteIfExists(entry.FileName);
  FFileItems.clear();
}

std::size_t TResponseCache::Count() const {
  std::size_t count = 0;
  {
    const std::lock_guard lock(FTextLock);
    count += FTextItems.size();
  }
  const std::lock_guard lock(FFileLock);
  return count + FFileItems.size();
}

}  // namespace varnik
