// Stored ordinals of the enumerations of objects and their records, and the byte form of their
// sets.
#include "objects/records/ObjectRecordTypes.h"
#include "objects/location/ObjectTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace varnik;

TEST(ObjectTypes, OrdinalsAreTheStoredOnes) {
  // These are the last members of their enumerations, so a member inserted or removed before them
  // shows at once: one fewer would turn 16 into 15.
  ExpectOrdinals({
      ORD(to_SymboltoGK, 16),
      ORD(trecfcopt_ObjectNewGUIDs, 9),
      ORD(MeasurementOption_SkipEmptyDataTypes, 9),
  });
}

TEST(ObjectTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  // A row gives the set, its last member, the number of members and the stored bytes. Ten members
  // take 2 bytes and 256 take 32, but 17 take 4, not the 3 that would hold their bits.
  ExpectSetSizes({
      SET_ROW(TSVO_TransOpts, to_SymboltoGK, 17, 4),
      SET_ROW(TFormulaCalculationOptions, trecfcopt_ObjectNewGUIDs, 10, 2),
      SET_ROW(TPJ_DeleteObjectOptions, doopt_WithoutMeasurements, 2, 1),
      SET_ROW(TAddObjectOptions, MeasurementOption_SkipEmptyDataTypes, 10, 2),
      SET_ROW(TObjectLoadOptions, oblopt_WithoutGeneralDataDefaults, 5, 1),
      SET_ROW(TPJO_SaveLOCOptions, slo_ExtractDSBlobs, 3, 1),
      SET_ROW(TMESLoadOptions, mlopt_IntervalChanged, 8, 1),
      SET_ROW(TMESSaveOptions, msop_WithOutMESREGUpdate, 3, 1),
      SET_ROW(TMESInsertDetailRecordOptions, midro_ShowProgress, 4, 1),
      SET_ROW(TMESAddDataTypeOptions, madtop_AskLDM, 1, 1),
      SET_ROW(CWB_GWSet, 255, 256, 32),
  });
}

TEST(ObjectTypes, StoredBytesPutBitKInByteKDiv8) {
  // Ordinal 16 lies in byte 16 / 8 = 2 at bit 16 % 8 = 0, hence the 0x01 in the third byte.
  ExpectStoredForm(TSVO_TransOpts{to_SymboltoGK}, Bytes{0x00, 0x00, 0x01, 0x00});
}

TEST(ObjectTypes, ReadingIgnoresBitsBeyondTheMembers) {
  // Bits 16 to 31 are set, but only bit 16 has a member; the others are dropped.
  const Bytes highTrans{0x00, 0x00, 0xFF, 0xFF};
  const auto trans = TSVO_TransOpts::FromBytes(highTrans.data(), highTrans.size());
  EXPECT_EQ(trans, TSVO_TransOpts{to_SymboltoGK});

  EXPECT_EQ(TSVO_TransOpts::FromUInt(0xFFFF0000u), TSVO_TransOpts{to_SymboltoGK});
}

TEST(ObjectTypes, ReadingRefusesAWrongSize) {
  const Bytes bytes(8, 0x00);
  EXPECT_THROW(TSVO_TransOpts::FromBytes(bytes.data(), 3), std::invalid_argument);
}
