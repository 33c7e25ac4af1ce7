// Stored ordinals of the HTTP request kinds.
#include "service/http/RequestTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

static_assert(sizeof(TVarnikHTTPRequestType) == 1);

TEST(RequestTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(hrt_GetImage, 0),
      ORD(hrt_Admin, 10),
      ORD(hrt_NewData, 18),
  });
}
