// Stored ordinals of the shared enumerations and the byte form of their sets.
#include "core/util/LayerQueryTypes.h"
#include "core/util/SharedTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varnik;

namespace {

struct OrdinalCase {
  const char* Name;
  long Actual;
  long Expected;
};
#define ORD(member, ordinal) OrdinalCase{#member, static_cast<long>(member), ordinal}

struct SetCase {
  const char* Name;
  std::size_t MemberCount;
  std::size_t LastPlusOne;
  std::size_t StoredSize;
  std::size_t ExpectedCount;
  std::size_t ExpectedStoredSize;
};
#define SET_ROW(set, lastMember, count, bytes)                                                   \
  SetCase{#set, set::MemberCount, static_cast<std::size_t>(lastMember) + 1u, set::StoredSize, \
          count, bytes}

using Bytes = std::vector<std::uint8_t>;

// The stored bytes of a set, and that reading them back gives the same set.
template <typename TSet>
void ExpectStoredForm(const TSet& set, const Bytes& expected) {
  const Bytes bytes = set.ToBytes();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), TSet::StoredSize);
  EXPECT_EQ(TSet::FromBytes(bytes.data(), bytes.size()), set);
}

}  // namespace

static_assert(sizeof(TVarnikHTTPRequestType) == 1 && sizeof(TGL_OType) == 1 &&
              sizeof(TSVQ_ClassError) == 1);
static_assert(sizeof(TMethodIdent) == 2 && sizeof(CPR_PropertiesImages) == 2);

TEST(SharedTypes, OrdinalsAreTheStoredOnes) {
  const std::vector<OrdinalCase> cases = {
      ORD(gnaAddChildFirst, 4),
      ORD(gen_ADC, 3),
      ORD(hrt_GetImage, 0),
      ORD(hrt_Admin, 10),
      ORD(hrt_NewData, 18),
      ORD(tsvo_BuildSMPDATTIM, 11),
      ORD(lbtvo_AddKein, 17),
      ORD(lbtvo_WithoutReadOnlyField, 30),
      ORD(varnft_Unknown, 7),
      ORD(to_SymboltoGK, 16),
      ORD(GWSingle_Editor, 11),
      ORD(gmaskt_SearchAndReplace, 11),
      ORD(VUserBtn, 12),
      ORD(TVKK_EditK, 8),
      ORD(gstr_automatic, 0),
      ORD(gstr_swedish, 11),
      ORD(GLOT_DrawGDChart, 43),
      ORD(GLOT_DrawSectionObjectInfo, 53),
      ORD(tiaxrt_weeks, 9),
      ORD(dsqsource_Query, 7),
      ORD(gdtDurovN, 15),
      ORD(SgnAddB, 11),
      ORD(sbsCharSet, 13),
      ORD(gqgqt_AllObjectsReplace, 9),
      ORD(SQLParamType_Replace, 4),
      ORD(trecfcopt_ObjectNewGUIDs, 9),
      ORD(MeasurementOption_SkipEmptyDataTypes, 9),
      ORD(tdu_inpddeg, 8),
      ORD(tdu_mpa, 20),
      ORD(gifmt_tif, 8),
      ORD(cft_Exponential2, 7),
      ORD(lt_VarnikQuery, 4),
      ORD(lt_ALL, 20),
      ORD(AdcTet_InvId, 6),
      ORD(zo_uncompressedOnly, 2),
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
      // Layer queries.
      ORD(qsu_excl, 1),
      ORD(qlc_MultiClassification, 3),
      ORD(vlqo_geothermic, 4),
      ORD(vlqce_OK, 0),
      ORD(vlqce_params, 6),
      ORD(qlcop_WithoutSubLayers, 1),
  };
  for (const OrdinalCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

TEST(SharedTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  const std::vector<SetCase> cases = {
      SET_ROW(TObjectTypeDefinitionsCacheOptions, Option_UseDefinitionsCache, 1, 1),
      SET_ROW(TSVO_InterpretationTypes, tsvo_BuildSMPDATTIM, 12, 2),
      SET_ROW(TSVO_TableFieldContentListOptions, tfclo_ignoreempty, 3, 1),
      SET_ROW(TSVO_CopyContentOptions, tcopyco_EmptyValuesOnly, 1, 1),
      SET_ROW(TLTO_BuildFieldListOptions, lbtvo_WithoutReadOnlyField, 31, 4),
      SET_ROW(TLTO_BuildTableListOptions, lbtlo_Descriptor, 8, 1),
      SET_ROW(TAppendFieldsOptions, appfo_WithoutDuplicates, 1, 1),
      SET_ROW(TFormatNumberOptions, fnop_significant, 8, 1),
      SET_ROW(TDictionaryBuildListOptions, dicblo_DefineListLanguage, 3, 1),
      SET_ROW(TDictionarySourceTypes, DictSourceXML, 3, 1),
      SET_ROW(TSVO_TransOpts, to_SymboltoGK, 17, 4),
      SET_ROW(TSIDOptions, sido_DisableTreeSearch, 3, 1),
      SET_ROW(TMaskSelectionOptions, mslop_AllowDialog, 3, 1),
      SET_ROW(TResourceLanguages, gstr_swedish, 12, 2),
      SET_ROW(TGL_OTypes, GLOT_DrawSectionObjectInfo, 54, 7),
      SET_ROW(TClassConnectOptions, frclco_KeepFrameQueryParams, 2, 1),
      SET_ROW(TCreateMetaFileOptions, CrMo_WithOutNewCalsDraw, 4, 1),
      SET_ROW(TGraphicStates, gsta_InFirstCalculation, 3, 1),
      SET_ROW(TTimeLineCalculationOptions, tlcop_AddNULLValuePoints, 4, 1),
      SET_ROW(TLegendItemTypes, legit_MeasurementPoint, 8, 1),
      SET_ROW(TBuildQueryTemplateOptions, bqtop_AddUserSQL, 5, 1),
      SET_ROW(TGoodTableStructureOptions, mgoodtso_ExtendUnitDefs, 2, 1),
      SET_ROW(TGQ_QueryResultTypes, gqqrt_mes, 2, 1),
      SET_ROW(TGQ_DetectTableStructureOptions, dtsopt_DetectVarnikTablesOnly, 3, 1),
      SET_ROW(TGQ_QueryBuildSQLOptions, qbusqlo_NoDistinct, 4, 1),
      SET_ROW(TGQ_ParamsSourceOptions, tsqps_DisableDialog, 3, 1),
      SET_ROW(TGQResultObjectTypes, tmofot_mespoint, 2, 1),
      SET_ROW(TPlausibilityCalculationOptions, tplclcopt_ObjectTranslateMacro, 2, 1),
      SET_ROW(TFormulaCalculationOptions, trecfcopt_ObjectNewGUIDs, 10, 2),
      SET_ROW(TPJ_DeleteObjectOptions, doopt_WithoutMeasurements, 2, 1),
      SET_ROW(TAddObjectOptions, MeasurementOption_SkipEmptyDataTypes, 10, 2),
      SET_ROW(TObjectTypeRegisterOptions, otrop_LoadTabsDictionaries, 3, 1),
      SET_ROW(TProjectNeedOptions, prnop_AllowChooseDB, 1, 1),
      SET_ROW(TObjectLoadOptions, oblopt_WithoutGeneralDataDefaults, 5, 1),
      SET_ROW(TDictionaryLoadOptions, dilopt_IgnoreSGNSYM, 4, 1),
      SET_ROW(TPJO_SaveLOCOptions, slo_ExtractDSBlobs, 3, 1),
      SET_ROW(TConvertValuesOptions, usccvop_LocalizeDecimalSeparator, 2, 1),
      SET_ROW(TMESLoadOptions, mlopt_IntervalChanged, 8, 1),
      SET_ROW(TMESSaveOptions, msop_WithOutMESREGUpdate, 3, 1),
      SET_ROW(TMESInsertDetailRecordOptions, midro_ShowProgress, 4, 1),
      SET_ROW(TMESAddDataTypeOptions, madtop_AskLDM, 1, 1),
      SET_ROW(TPlausiTypes, pt_RecordReadOnly, 3, 1),
      SET_ROW(TDataTypeListOptions, datatlopt_AddImage, 2, 1),
      SET_ROW(TAfterDBObjectTypeUpdateActions, aou_sndblob, 1, 1),
      SET_ROW(TGDTimeLineSerieTypeSet, gdtlsCheckedFixedLine, 6, 1),
      SET_ROW(TSupportedGeometries, gmPolygon, 4, 1),
      SET_ROW(TEGISLayerClass, lt_ALL, 21, 4),
      SET_ROW(TADCObjectNodes, adcn_Measurementpoint, 5, 1),
      SET_ROW(TSVQ_CalculationOptions, qlcop_WithoutSubLayers, 2, 1),
      SET_ROW(TLTO_TabSet, 255, 256, 32),
      SET_ROW(CWB_GWSet, 255, 256, 32),
  };
  for (const SetCase& c : cases) {
    EXPECT_EQ(c.MemberCount, c.ExpectedCount) << c.Name;
    EXPECT_EQ(c.LastPlusOne, c.ExpectedCount) << c.Name;
    EXPECT_EQ(c.StoredSize, c.ExpectedStoredSize) << c.Name;
  }
}

TEST(SharedTypes, DynamicUnitSymbolsFollowMemberOrder) {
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
  ExpectStoredForm(TFormatNumberOptions{fnop_plus, fnop_significant}, Bytes{0x81});
  ExpectStoredForm(TSVQ_CalculationOptions{qlcop_WithoutSubLayers}, Bytes{0x02});
  ExpectStoredForm(TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_NWGToNull, tsvo_BuildSMPDATTIM},
                   Bytes{0x01, 0x09});
  ExpectStoredForm(TResourceLanguages{gstr_german, gstr_swedish}, Bytes{0x02, 0x08});
  ExpectStoredForm(TSVO_TransOpts{to_SymboltoGK}, Bytes{0x00, 0x00, 0x01, 0x00});
  ExpectStoredForm(TLTO_BuildFieldListOptions{lbtvo_addsingletable, lbtvo_AddKein,
                                              lbtvo_WithoutReadOnlyField},
                   Bytes{0x01, 0x00, 0x02, 0x40});
  ExpectStoredForm(TEGISLayerClass{lt_SHP, lt_ALL}, Bytes{0x01, 0x00, 0x10, 0x00});
  ExpectStoredForm(TGL_OTypes{GLOT_Null, GLOT_PolyEdit, GLOT_DrawSectionObjectInfo},
                   Bytes{0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x20});
  Bytes tabs(32, 0x00);
  tabs[0] = 0x01;
  tabs[1] = 0x02;
  tabs[31] = 0x80;
  ExpectStoredForm(TLTO_TabSet{0, 9, 255}, tabs);
}

TEST(EnumSet, IntegerFormIsLittleEndianOfTheBytes) {
  const TLTO_BuildFieldListOptions options{lbtvo_addsingletable, lbtvo_AddKein,
                                           lbtvo_WithoutReadOnlyField};
  EXPECT_EQ(options.ToUInt(), 0x40020001u);
  EXPECT_EQ(TLTO_BuildFieldListOptions::FromUInt(0x40020001u), options);
  EXPECT_EQ(TSVO_InterpretationTypes::FromUInt(0x0901u),
            (TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_NWGToNull, tsvo_BuildSMPDATTIM}));
}

TEST(EnumSet, ReadingIgnoresBitsBeyondTheMembers) {
  const Bytes full6{0xFF};
  const auto series = TGDTimeLineSerieTypeSet::FromBytes(full6.data(), full6.size());
  EXPECT_EQ(series.Count(), 6u);
  EXPECT_EQ(series.ToBytes(), Bytes{0x3F});

  const Bytes highTrans{0x00, 0x00, 0xFF, 0xFF};
  const auto trans = TSVO_TransOpts::FromBytes(highTrans.data(), highTrans.size());
  EXPECT_EQ(trans, TSVO_TransOpts{to_SymboltoGK});

  const Bytes lastGraphic{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF};
  const auto graphic = TGL_OTypes::FromBytes(lastGraphic.data(), lastGraphic.size());
  EXPECT_EQ(graphic.Count(), 6u);
  EXPECT_TRUE(graphic.Contains(GLOT_DrawSectionObjectInfo));
  EXPECT_EQ(graphic.ToBytes(), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F}));

  EXPECT_EQ(TLTO_BuildFieldListOptions::FromUInt(0xFFFFFFFFu).Count(), 31u);
  EXPECT_EQ(TSVO_TransOpts::FromUInt(0xFFFF0000u), TSVO_TransOpts{to_SymboltoGK});
}

TEST(EnumSet, ReadingRefusesAWrongSize) {
  const Bytes bytes(8, 0x00);
  EXPECT_THROW(TGL_OTypes::FromBytes(bytes.data(), 8), std::invalid_argument);
  EXPECT_THROW(TSVO_TransOpts::FromBytes(bytes.data(), 3), std::invalid_argument);
  EXPECT_THROW(TLTO_TabSet::FromBytes(bytes.data(), 8), std::invalid_argument);
}

TEST(EnumSet, SetOperationsKeepMembersApart) {
  const TPlausiTypes errors{pt_Error};
  const TPlausiTypes all{pt_Error, pt_Message, pt_RecordReadOnly};
  EXPECT_EQ(all - errors, (TPlausiTypes{pt_Message, pt_RecordReadOnly}));
  EXPECT_EQ(all & errors, errors);
  EXPECT_EQ(errors | TPlausiTypes{pt_Message}, (TPlausiTypes{pt_Error, pt_Message}));
  EXPECT_TRUE(TPlausiTypes{}.Empty());
  EXPECT_FALSE(errors.Contains(pt_Message));
  // A value outside the members (from a damaged stream) is neither stored nor found.
  TPlausiTypes damaged;
  damaged.Include(static_cast<TPlausiType>(9));
  EXPECT_TRUE(damaged.Empty());
  EXPECT_FALSE(all.Contains(static_cast<TPlausiType>(9)));
}
