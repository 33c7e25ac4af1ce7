// The layer-query records of the objects: the stored ordinals of the query kinds and options,
// the calculated layers and the messages of classification errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/tests/support/StoredOrdinals.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "objects/location/LayerQueryResults.h"
#include "objects/location/LayerQueryTypes.h"

using namespace varnik;

namespace {

// Pins down the layer-query records: the numeric values and sizes in which kinds and options are
// stored, the defaults and counting of calculated layers, and the message IDs chosen for each
// classification error. The ordinals and the one-byte error kind belong to the stored form, so
// reordering or widening these enums would change how stored data reads. The last test ties some
// of those IDs to the actual message texts.
static_assert(sizeof(TSVQ_ClassError) == 1);

TEST(LayerQueryRecordsTest, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(qsu_excl, 1),
      ORD(qlc_MultiClassification, 3),
      ORD(vlqo_geothermic, 4),
      ORD(vlqce_OK, 0),
      ORD(vlqce_params, 6),
      ORD(qlcop_WithoutSubLayers, 1),
  });
  ExpectSetSizes({
      SET_ROW(TSVQ_CalculationOptions, qlcop_WithoutSubLayers, 2, 1),
  });
  // A set stores one bit per ordinal: ordinal 1 gives 1 << 1, which is 0x02.
  ExpectStoredForm(TSVQ_CalculationOptions{qlcop_WithoutSubLayers}, Bytes{0x02});
}

TEST(LayerQueryRecordsTest, CalculatedLayersCountTrueLayers) {
  TSVQ_CalculatedSingleLayer fresh;
  EXPECT_EQ(fresh.LayerID, 0);
  EXPECT_FALSE(fresh.LayerErr);
  EXPECT_FALSE(fresh.LayerTrue);
  // A new layer starts with its expression marked as failed, so the initial value 0.0 cannot pass
  // for a result.
  EXPECT_TRUE(fresh.ExprErr);
  EXPECT_EQ(fresh.ExprValue, 0.0);

  TSVQ_CalculatedLayers layers;
  EXPECT_EQ(layers.TrueCount(), 0);
  EXPECT_EQ(layers.TrueClausels.Count(), 0);
  for (bool isTrue : {true, false, true, true}) {
    auto layer = std::make_unique<TSVQ_CalculatedSingleLayer>();
    layer->LayerTrue = isTrue;
    layers.CalculatedLayers.Insert(std::move(layer));
  }
  // An empty entry is allowed in the list and must be skipped when counting: true, false, true,
  // true and null give 3.
  layers.CalculatedLayers.Insert(static_cast<TObject*>(nullptr));
  EXPECT_EQ(layers.TrueCount(), 3);
  // The clause list keeps duplicates; adding 4 twice gives two entries.
  layers.TrueClausels.Add(4);
  layers.TrueClausels.Add(4);
  EXPECT_EQ(layers.TrueClausels.Count(), 2);
}

TEST(LayerQueryRecordsTest, LayerQueryErrorMessages) {
  struct Case {
    TSVQ_ClassError kind;
    bool singleQuery;
    std::uint16_t messageID, hintID;
  };
  // A start value that none of the expected IDs uses, so an output left alone can be told from one
  // set to 0. vlqce_loctype clears the hint to 0, vlqce_tabs sets only the message, and vlqce_OK
  // touches neither. The single-query flag changes the hint of vlqce_calc from 4407 to 4451.
  constexpr std::uint16_t kUntouched = 1;
  const std::vector<Case> cases = {
      {vlqce_classfile, false, 4402, 4403}, {vlqce_opid, false, 4404, 4405},
      {vlqce_loctype, false, 4450, 0},      {vlqce_tabs, false, 1186, kUntouched},
      {vlqce_calc, true, 4406, 4451},       {vlqce_calc, false, 4406, 4407},
      {vlqce_params, true, 2282, 0},        {vlqce_OK, false, kUntouched, kUntouched},
  };
  for (const Case& c : cases) {
    std::uint16_t messageID = kUntouched;
    std::uint16_t hintID = kUntouched;
    GetLayerQueryErrorMessageIDs(c.kind, c.singleQuery, messageID, hintID);
    EXPECT_EQ(messageID, c.messageID) << int(c.kind);
    EXPECT_EQ(hintID, c.hintID) << int(c.kind);
  }
}

// The IDs must name the texts the classification errors describe.
TEST(LayerQueryRecordsTest, LayerQueryErrorTextsAreInTheMessageData) {
  const TMessageTableGuard messages(TMessageSource::DataFile);
  EXPECT_EQ(GetResourceTextInLanguage(4402, gstr_english),
            "The file selected for the classification is damaged or does not exist.");
  EXPECT_EQ(GetResourceTextInLanguage(4451, gstr_english),
            "Check the definition of the single query on the tab 'Layer queries'.");
  EXPECT_EQ(GetResourceTextInLanguage(1186, gstr_english),
            "The chosen layer data table for this object is empty.");
  EXPECT_EQ(GetResourceTextInLanguage(2282, gstr_english),
            "In the display properties incorrect parameters are selected.");
  EXPECT_EQ(GetResourceTextInLanguage(4406, gstr_german),
            "Die Klassifikation enthält Schichtabfragen mit Syntaxfehlern.");
}

}  // namespace
