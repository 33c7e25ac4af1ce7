// The layer kinds of maps and their masks.
#include <gtest/gtest.h>

#include <vector>

#include "core/tests/support/StoredOrdinals.h"
#include "maps/MapLayerTypes.h"

using namespace varnik;

namespace {

// Pins the numbers and the byte form under which layer kinds are stored, then checks the vector,
// document and web masks against the functions that query them.
TEST(MapLayerTypesTest, OrdinalsAndSetAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(lt_VarnikQuery, 4),
      ORD(lt_ALL, 20),
  });
  // Ordinals 0 to 20 make 21 elements; the set takes four bytes although three would hold them.
  ExpectSetSizes({
      SET_ROW(TEGISLayerClass, lt_ALL, 21, 4),
  });
  // Bit n lies in byte n / 8: lt_ALL is 20, so byte 2, bit 4, which is 0x10; lt_SHP is bit 0 of
  // the first byte.
  ExpectStoredForm(TEGISLayerClass{lt_SHP, lt_ALL}, Bytes{0x01, 0x00, 0x10, 0x00});
}

TEST(MapLayerTypesTest, LayerKindsOfMaps) {
  EXPECT_EQ(VectorLayerTypes, (TEGISLayerClass{lt_SHP, lt_DXF, lt_VarnikQuery, lt_VarnikVGF, lt_CSV,
                                               lt_MDB, lt_GML, lt_GEOJSON}));
  EXPECT_EQ(DocumentLayerTypes,
            (TEGISLayerClass{lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_ECW, lt_TIFF, lt_GRD, lt_IMG,
                             lt_CSV, lt_MIF, lt_KML, lt_PNG, lt_GML, lt_GEOJSON}));
  EXPECT_EQ(WebLayerTypes, (TEGISLayerClass{lt_WMS, lt_TMS, lt_WMTS}));

  struct Case {
    TEGISLayerType type;
    bool vector, document, web;
  };
  // A kind may be in two masks, as lt_SHP is, or in none. Values of 32 and above lie outside a
  // 32-bit mask and must give false, since shifting by that much is undefined in C++.
  const std::vector<Case> cases = {
      {lt_SHP, true, true, false},
      {lt_JPG, false, true, false},
      {lt_VarnikQuery, true, false, false},
      {lt_WMS, false, false, true},
      {lt_MDB, true, false, false},
      {lt_WMTS, false, false, true},
      {lt_GEOJSON, true, true, false},
      {lt_ALL, false, false, false},
      {static_cast<TEGISLayerType>(31), false, false, false},
      {static_cast<TEGISLayerType>(32), false, false, false},
      {static_cast<TEGISLayerType>(200), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsVectorLayerType(c.type), c.vector) << int(c.type);
    EXPECT_EQ(IsDocumentLayerType(c.type), c.document) << int(c.type);
    EXPECT_EQ(IsWebLayerType(c.type), c.web) << int(c.type);
  }
  // 31 is the last valid bit, so it is found once the mask has it.
  EXPECT_TRUE(LayerTypeInMask(0x80000000u, static_cast<TEGISLayerType>(31)));
}

}  // namespace
