// Stored ordinals of the enumerations of dictionaries, masks, the measurement description and
// evaluation, and the byte form of their sets.
#include "catalogues/DictionaryTypes.h"
#include "catalogues/EvaluationTypes.h"
#include "catalogues/InputMaskTypes.h"
#include "catalogues/MeasurementTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(CatalogueTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(dsqsource_Query, 7),
  });
}

TEST(CatalogueTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TDictionaryBuildListOptions, dicblo_DefineListLanguage, 3, 1),
      SET_ROW(TDictionarySourceTypes, DictSourceXML, 3, 1),
      SET_ROW(TSIDOptions, sido_DisableTreeSearch, 3, 1),
      SET_ROW(TMaskSelectionOptions, mslop_AllowDialog, 3, 1),
      SET_ROW(TTimeLineCalculationOptions, tlcop_AddNULLValuePoints, 4, 1),
      SET_ROW(TPlausibilityCalculationOptions, tplclcopt_ObjectTranslateMacro, 2, 1),
      SET_ROW(TPlausiTypes, pt_RecordReadOnly, 3, 1),
      SET_ROW(TDataTypeListOptions, datatlopt_AddImage, 2, 1),
  });
}

TEST(CatalogueTypes, SetOperationsKeepMembersApart) {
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
