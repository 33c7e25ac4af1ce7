// The response cache's hits by request: a temporary file of a running request is no answer
// until its options cache it.
#include <gtest/gtest.h>

#include <string>

#include "core/tests/support/TestSupport.h"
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

// An uncached portal page registers its picture under the page's hash: until the picture is
// fetched, the same page asked again is made anew, not answered with that picture.
TEST_F(ResponseCacheTest, AFileServesItsRequestOnlyOnceCached) {
  WriteBytes("Bild.png", "PNG-Daten");
  FCache.RegisterTempFile(PathOf("Bild.png"), 7, FKey, "Demo");
  THTTPResponse response;
  EXPECT_FALSE(FCache.Serve(7, FKey, response));
  EXPECT_EQ(response.Content, "");

  FCache.SetTempFileCacheOptions(PathOf("Bild.png"), {true, 5, false});
  ASSERT_TRUE(FCache.Serve(7, FKey, response));
  EXPECT_EQ(response.Content, "PNG-Daten");
  EXPECT_EQ(response.ContentType, "image/png");
  // Another requester's key or another hash stays a miss.
  EXPECT_FALSE(FCache.Serve(7, {"/GetPortalPage", "LAYOUT=Log", "other"}, response));
  EXPECT_FALSE(FCache.Serve(8, FKey, response));
}

}  // namespace
}  // namespace varnik
