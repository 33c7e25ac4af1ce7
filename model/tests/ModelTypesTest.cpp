// Stored ordinals of the table model's and object type definitions' enumerations and the byte
// form of their sets.
#include "model/ObjectTypeDefinitionTypes.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace varnik;

// Pins the numbers and bytes in which enumerations and sets are stored, since inserting or moving
// a member would change the meaning of data already written. This test fixes single ordinals; the
// later ones build on them, as a member's ordinal is also its bit in the stored set. From there
// the checks go on to the byte form, the integer form and how odd input is read.
TEST(ModelTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(tsvo_BuildSMPDATTIM, 11),
      ORD(lbtvo_AddKein, 17),
      ORD(lbtvo_WithoutReadOnlyField, 30),
      ORD(GWSingle_Editor, 11),
      ORD(gmaskt_SearchAndReplace, 11),
      ORD(VUserBtn, 12),
      ORD(TVKK_EditK, 8),
  });
}

TEST(ModelTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  // A row holds the set type, its last member, the member count and the size in bytes. With last
  // ordinal 11 there are 12 members in 2 bytes; 31 members take 4.
  ExpectSetSizes({
      SET_ROW(TObjectTypeDefinitionsCacheOptions, Option_UseDefinitionsCache, 1, 1),
      SET_ROW(TSVO_InterpretationTypes, tsvo_BuildSMPDATTIM, 12, 2),
      SET_ROW(TSVO_TableFieldContentListOptions, tfclo_ignoreempty, 3, 1),
      SET_ROW(TSVO_CopyContentOptions, tcopyco_EmptyValuesOnly, 1, 1),
      SET_ROW(TLTO_BuildFieldListOptions, lbtvo_WithoutReadOnlyField, 31, 4),
      SET_ROW(TLTO_BuildTableListOptions, lbtlo_Descriptor, 8, 1),
      SET_ROW(TAppendFieldsOptions, appfo_WithoutDuplicates, 1, 1),
      SET_ROW(TGoodTableStructureOptions, mgoodtso_ExtendUnitDefs, 2, 1),
      SET_ROW(TDictionaryLoadOptions, dilopt_IgnoreSGNSYM, 4, 1),
      SET_ROW(TConvertValuesOptions, usccvop_LocalizeDecimalSeparator, 2, 1),
      SET_ROW(TAfterDBObjectTypeUpdateActions, aou_sndblob, 1, 1),
      SET_ROW(TSupportedGeometries, gmPolygon, 4, 1),
      SET_ROW(TLTO_TabSet, 255, 256, 32),
  });
}

TEST(ModelTypes, StoredBytesPutBitKInByteKDiv8) {
  ExpectStoredForm(TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_NWGToNull, tsvo_BuildSMPDATTIM},
                   Bytes{0x01, 0x09});
  // Ordinal 17 is bit 1 of byte 2, giving 0x02, and ordinal 30 is bit 6 of byte 3, giving 0x40.
  ExpectStoredForm(TLTO_BuildFieldListOptions{lbtvo_addsingletable, lbtvo_AddKein,
                                              lbtvo_WithoutReadOnlyField},
                   Bytes{0x01, 0x00, 0x02, 0x40});
  Bytes tabs(32, 0x00);
  // Tab 0 is bit 0 of byte 0, tab 9 bit 1 of byte 1, and tab 255 bit 7 of byte 31.
  tabs[0] = 0x01;
  tabs[1] = 0x02;
  tabs[31] = 0x80;
  ExpectStoredForm(TLTO_TabSet{0, 9, 255}, tabs);
}

TEST(ModelTypes, IntegerFormIsLittleEndianOfTheBytes) {
  const TLTO_BuildFieldListOptions options{lbtvo_addsingletable, lbtvo_AddKein,
                                           lbtvo_WithoutReadOnlyField};
  // The bytes 01 00 02 40 are read with the lowest first, which gives 0x40020001.
  EXPECT_EQ(options.ToUInt(), 0x40020001u);
  EXPECT_EQ(TLTO_BuildFieldListOptions::FromUInt(0x40020001u), options);
  EXPECT_EQ(TSVO_InterpretationTypes::FromUInt(0x0901u),
            (TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_NWGToNull, tsvo_BuildSMPDATTIM}));
}

TEST(ModelTypes, ReadingIgnoresBitsBeyondTheMembers) {
  // Of the 32 bits given, the top one has no member and is dropped, so 31 remain and the count
  // stays true to the members.
  EXPECT_EQ(TLTO_BuildFieldListOptions::FromUInt(0xFFFFFFFFu).Count(), 31u);
}

TEST(ModelTypes, ReadingRefusesAWrongSize) {
  // The set takes 32 bytes. Eight are refused with an exception rather than read as a partly
  // filled set.
  const Bytes bytes(8, 0x00);
  EXPECT_THROW(TLTO_TabSet::FromBytes(bytes.data(), 8), std::invalid_argument);
}
