// The response cache of the request manager: answers kept as text or as temporary files, each
// under the key of the request it was made for, and the temporary files of running requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

namespace varnik {

struct THTTPResponse;

struct TCacheOption {
  bool DoCaching = false;
  std::int32_t ExpirationTime = 0;  // minutes
  bool RenewExpirationTime = false;
};

// What a cached answer was made for. Only an equal key is served: the hash alone would hand one
// requester's answer to another path or another user.
struct TCacheKey {
  std::string Path;
  std::string QueryText;
  std::string Subject;  // the verified token's subject; empty without a token
  bool operator==(const TCacheKey&) const = default;
};

class TResponseCache {
 public:
  TResponseCache() = default;
  TResponseCache(const TResponseCache&) = delete;
  TResponseCache& operator=(const TResponseCache&) = delete;

  // Text entries first, then cached file entries whose file still exists; a hash of -1 is never
  // served.
  bool Serve(std::int32_t AHash, const TCacheKey& AKey, THTTPResponse& AResponse);
  // A temporary file of a running request, not cached until its options say so. AWebSite names
  // the site whose "/getportalfile" may take a cached file (ServeCachedFile).
  void RegisterTempFile(const std::string& AFileName, std::int32_t AHash, const TCacheKey& AKey,
                        const std::string& AWebSite = {});
  // A temporary file that an answer links to (a page's picture): under no request's key, so
  // Serve never answers it; once cached, ServeCachedFile serves it by its name.
  void RegisterLinkedFile(const std::string& AFileName, const std::string& AWebSite);
  // The cached file AFileName (a full path) of a file entry of AWebSite, as a hit serves it (its
  // type by the picture's signature, renewed when its option says so); false for a file that is
  // not cached (yet), another site's, or gone.
  bool ServeCachedFile(const std::string& AWebSite, const std::string& AFileName, THTTPResponse& AResponse);
  // A cached file stays (renewed when its option says so); any other is deleted and dropped.
  void UnRegisterTempFile(const std::string& AFileName);
  void SetTempFileCacheOptions(const std::string& AFileName, const TCacheOption& AOption);
  // Keeps the text when the option caches it.
  void RegisterStringResponse(std::int32_t AHash, const TCacheKey& AKey, const TCacheOption& AOption,
                              const std::string& AText);
  // Drops the entries older than their live time (whole minutes), deleting their files.
  void PurgeExpired(double ANow);
  // Drops every entry and deletes the files.
  void Clear();
  std::size_t Count() const;

 private:
  struct TItemBase {
    std::int32_t RequestHash = 0;
    TCacheKey Key;
    double TimeStamp = 0;
    TCacheOption CacheOption;
    bool Matches(std::int32_t AHash, const TCacheKey& AKey) const { return RequestHash == AHash && Key == AKey; }
  };
  struct TFileItem : TItemBase {
    std::string FileName;
    std::string WebSite;
  };
  struct TTextItem : TItemBase {
    std::string Text;
  };

  mutable std::mutex FTextLock;
  std::list<TTextItem> FTextItems;
  mutable std::mutex FFileLock;
  std::list<TFileItem> FFileItems;
};

}  // namespace varnik
