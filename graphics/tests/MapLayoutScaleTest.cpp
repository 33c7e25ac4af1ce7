// A map document's scale and the part of its element the map occupies.
#include <gtest/gtest.h>

#include <string>

#include "core/model/Varnik.h"
#include "graphics/documents/MapLayoutScale.h"

namespace varnik {
namespace {

class TTestMap : public TG_Varnik, public IVarnikEGISMapPrint {
 public:
  TDocumentExtent PRINT_MapExtent() const override { return Extent; }
  std::string PRINT_MapUnits() const override { return "m"; }
  std::int32_t PRINT_MapEPSG() const override { return 25832; }
  TDocumentExtent Extent;
};

TEST(MapLayoutScale, TheMapTakesTheCentredPartOfItsElementAndItsScaleFromIt) {
  TTestMap map;
  TADC_EGISMapInfo info;
  info.ConnectMap(&map);
  map.Extent = {1000, 2000, 1000 + 1234.5, 2000 + 617.25};
  info.MapLayoutRect = {0, 0, 1000, 500};
  EXPECT_EQ(MapScale(info), 12300);

  struct TCase {
    TDocumentRect Element;
    TDocumentRect Map;
  };
  for (const TCase& c : {TCase{{0, 0, 2000, 2000}, {0, 500, 2000, 1500}},
                         TCase{{100, 100, 500, 150}, {250, 100, 350, 150}},
                         TCase{{0, 0, 2000, 1000}, {0, 0, 2000, 1000}}}) {
    RecalcMapLayoutRect(info, c.Element);
    EXPECT_EQ(info.MapLayoutRect, c.Map) << c.Element.Right << "x" << c.Element.Bottom;
  }
  // Without a map the extent is empty: no scale to compute, and the whole element.
  TADC_EGISMapInfo empty;
  RecalcMapLayoutRect(empty, {0, 0, 400, 300});
  EXPECT_FALSE(empty.MapLayoutRect.IsEmpty());
  EXPECT_EQ(MapScale(empty), 0);
}

}  // namespace
}  // namespace varnik
