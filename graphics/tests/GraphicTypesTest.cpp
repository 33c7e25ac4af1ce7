// Stored ordinals of the enumerations of graphics, signs and symbols, and the byte form of
// their sets.
#include "graphics/GraphicTypes.h"
#include "graphics/SignTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace varnik;

// Pins the numbers, sizes and byte layout these enumerations and their sets have in stored data,
// so a member inserted or moved fails here.
static_assert(sizeof(TGL_OType) == 1);

TEST(GraphicTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(GLOT_DrawGDChart, 43),
      ORD(GLOT_DrawSectionObjectInfo, 53),
      ORD(SgnAddB, 11),
      ORD(sbsCharSet, 13),
  });
}

TEST(GraphicTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TGL_OTypes, GLOT_DrawSectionObjectInfo, 54, 7),
      SET_ROW(TCreateMetaFileOptions, CrMo_WithOutNewCalsDraw, 4, 1),
      SET_ROW(TGraphicStates, gsta_InFirstCalculation, 3, 1),
      SET_ROW(TLegendItemTypes, legit_MeasurementPoint, 8, 1),
  });
}

// Member k sits in byte k div 8 at bit k mod 8: 53 gives byte 6, bit 5, hence 0x20, and the 0x10
// in byte 1 is member 12.
TEST(GraphicTypes, StoredBytesPutBitKInByteKDiv8) {
  ExpectStoredForm(TGL_OTypes{GLOT_Null, GLOT_PolyEdit, GLOT_DrawSectionObjectInfo},
                   Bytes{0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x20});
}

TEST(GraphicTypes, ReadingIgnoresBitsBeyondTheMembers) {
  // The last byte holds bits 48 to 55, but the 54 members end at 53. Six bits of 0xFF survive, so
  // 0x3F is written back.
  const Bytes lastGraphic{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF};
  const auto graphic = TGL_OTypes::FromBytes(lastGraphic.data(), lastGraphic.size());
  EXPECT_EQ(graphic.Count(), 6u);
  EXPECT_TRUE(graphic.Contains(GLOT_DrawSectionObjectInfo));
  EXPECT_EQ(graphic.ToBytes(), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F}));
}

TEST(GraphicTypes, ReadingRefusesAWrongSize) {
  // One byte more than the seven of the set; even all-zero surplus is refused.
  const Bytes bytes(8, 0x00);
  EXPECT_THROW(TGL_OTypes::FromBytes(bytes.data(), 8), std::invalid_argument);
}
