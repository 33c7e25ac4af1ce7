// The response cache's hits by request: a temporary file of a running request is no answer
// until its options cache it, and a file an answer links to answers only its link.
#include <gtest/gtest.h>

#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/FileFunctions.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/ResponseCache.h"

namespace varnik {
namespace {

class ResponseCacheTest : public TTempFolderTest {
 protected:
  ResponseCacheTest() : TTempFolderTest("varnik-response-cache") {}

  TResponseCache FCache;
  const TCacheKey FKey{"/GetPortalPage", "LAYOUT=Log", "demo"};
};

// A map layer's file is the map request's answer, but only once its options cache it.
TEST_F(ResponseCacheTest, AFileServesItsRequestOnlyOnceCached) {
  WriteBytes("Karte.json", "{}");
  const TCacheKey key{"/GetMap", "MapName=Karte", "demo"};
  FCache.RegisterTempFile(PathOf("Karte.json"), 7, key, "Demo");
  THTTPResponse response;
  EXPECT_FALSE(FCache.Serve(7, key, response));
  EXPECT_EQ(response.Content, "");

  FCache.SetTempFileCacheOptions(PathOf("Karte.json"), {true, 5, false});
  ASSERT_TRUE(FCache.Serve(7, key, response));
  EXPECT_EQ(response.Content, "{}");
  // Another requester's key or another hash stays a miss.
  EXPECT_FALSE(FCache.Serve(7, {"/GetMap", "MapName=Karte", "other"}, response));
  EXPECT_FALSE(FCache.Serve(8, key, response));
}

// A page's picture answers no request key, cached or not: only its link, by name, once cached;
// an uncached one is deleted when it is let go.
TEST_F(ResponseCacheTest, ALinkedFileIsServedByItsNameOnly) {
  WriteBytes("Bild.png", "\x89PNG-Daten");
  FCache.RegisterLinkedFile(PathOf("Bild.png"), "Demo");
  THTTPResponse response;
  EXPECT_FALSE(FCache.ServeCachedFile("Demo", PathOf("Bild.png"), response));
  FCache.SetTempFileCacheOptions(PathOf("Bild.png"), {true, 5, false});
  for (const TCacheKey& key : {FKey, TCacheKey{}}) {
    EXPECT_FALSE(FCache.Serve(-1, key, response));
    EXPECT_FALSE(FCache.Serve(0, key, response));
  }
  EXPECT_EQ(response.Content, "");
  EXPECT_FALSE(FCache.ServeCachedFile("Andere", PathOf("Bild.png"), response));
  ASSERT_TRUE(FCache.ServeCachedFile("Demo", PathOf("Bild.png"), response));
  EXPECT_EQ(response.ContentType, "image/png");

  WriteBytes("Neu.png", "\x89PNG");
  FCache.RegisterLinkedFile(PathOf("Neu.png"), "Demo");
  FCache.UnRegisterTempFile(PathOf("Neu.png"));
  EXPECT_FALSE(FileExists(PathOf("Neu.png")));
  EXPECT_TRUE(FileExists(PathOf("Bild.png")));
}

}  // namespace
}  // namespace varnik
