// Stored ordinals of the enumerations of core and the byte form of their sets.
#include "core/tests/support/StoredOrdinals.h"
#include "core/text/NumberFormatOptions.h"
#include "core/util/FieldTypes.h"
#include "core/util/ImageTypes.h"
#include "core/util/LanguageTypes.h"
#include "core/app/MethodTypes.h"
#include "core/util/TreeNodeTypes.h"
#include "core/util/UnitTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace varnik;

// Checked at compile time. The image indices reach 580, which one byte could not hold.
static_assert(sizeof(TMethodIdent) == 2 && sizeof(CPR_PropertiesImages) == 2);

TEST(SharedTypes, OrdinalsAreTheStoredOnes) {
  // Rows on both sides of a gap, such as 61 and 66 or 144 and 146, catch a gap that was closed or
  // filled by shifting: every later ordinal would move, and stored values would then mean other
  // members.
  ExpectOrdinals({
      ORD(gnaAddChildFirst, 4),
      ORD(gen_ADC, 3),
      ORD(varnft_Unknown, 7),
      ORD(gstr_automatic, 0),
      ORD(gstr_swedish, 11),
      ORD(SQLParamType_Replace, 4),
      ORD(tdu_inpddeg, 8),
      ORD(tdu_mpa, 20),
      ORD(gifmt_tif, 8),
      // Method identifiers: 62..65 and 145 are unused.
      ORD(CWT_Unknown, 0),
      ORD(CWT_SysPass, 61),
      ORD(CWT_Shutdown, 66),
      ORD(CWT_SurferISOLine, 144),
      ORD(CWT_ObjConvertConfig, 146),
      ORD(CWT_ProjectCreateNew, 181),
      // Image indices: 176, 434, 467 and 547..550 are unused.
      ORD(PR_Empty, 0),
      ORD(PR_PasswordEdit, 175),
      ORD(PR_Fragezeichen, 177),
      ORD(I_HardDisk, 212),
      ORD(PR_SortDESC, 255),
      ORD(PR_Close, 256),
      ORD(PR_CircleChart, 433),
      ORD(PR_Telefon, 435),
      ORD(PR_FlagSpanish, 466),
      ORD(PR_AttributesLink, 468),
      ORD(PR_RectangleInvert, 546),
      ORD(PR_ChartBoxplot, 551),
      ORD(PR_Keyboard, 580),
  });
}

TEST(SharedTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  // A set takes one bit per member, rounded up to whole bytes: 8 members fit in 1 byte, 12 need 2.
  ExpectSetSizes({
      SET_ROW(TFormatNumberOptions, fnop_significant, 8, 1),
      SET_ROW(TResourceLanguages, gstr_swedish, 12, 2),
  });
}

TEST(SharedTypes, DynamicUnitSymbolsFollowMemberOrder) {
  // The last ordinal is 20, so the table needs 21 entries. The size alone does not prove the
  // order, hence the samples from start to end.
  static_assert(DynamicUnitSymbols.size() == tdu_mpa + 1u);
  EXPECT_EQ(DynamicUnitSymbols[tdu_meter], "m");
  EXPECT_EQ(DynamicUnitSymbols[tdu_inches], "in");
  EXPECT_EQ(DynamicUnitSymbols[tdu_nmmdeg], "Nmm/deg");
  EXPECT_EQ(DynamicUnitSymbols[tdu_inpddeg], "in*lb/deg");
  EXPECT_EQ(DynamicUnitSymbols[tdu_knm3], "kN/m3");
  EXPECT_EQ(DynamicUnitSymbols[tdu_mgm3], "Mg/m3");
  EXPECT_EQ(DynamicUnitSymbols[tdu_mpa], "MPa");
}

TEST(EnumSet, StoredBytesPutBitKInByteKDiv8) {
  ExpectStoredForm(TFormatNumberOptions{}, Bytes{0x00});
  // Ordinals 0 and 7 give 0x01 + 0x80 = 0x81.
  ExpectStoredForm(TFormatNumberOptions{fnop_plus, fnop_significant}, Bytes{0x81});
  // Ordinal 1 sets bit 1 of byte 0, which is 0x02. Ordinal 11 falls into byte 11 div 8 = 1 at bit
  // 11 mod 8 = 3, which is 0x08.
  ExpectStoredForm(TResourceLanguages{gstr_german, gstr_swedish}, Bytes{0x02, 0x08});
}
