// The scale parameters: the defaults of a new record, the factor rule, the output scales by
// base unit, paper and depth unit, the ranges in metres, the migration of older unit pairs,
// and the inclination node.
#include "drawings/logs/ScaleParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "model/tests/support/TestUnitCatalogue.h"

namespace varnik {
namespace {

// The test catalogue, converting values by the ratio of the units' metre lengths.
class TConvertingUnitCatalogue : public TTestUnitCatalogue {
 public:
  // A false answer leaves target as the caller passed it. When NeedTransformation reports nothing
  // to convert, the conversion is left unused and the value goes through unchanged.
  bool Convert(std::string_view source, std::string_view destination, double value, double& target) override {
    if (!IsConvertable(source, destination)) return false;
    TUnitConversion conversion;
    target = NeedTransformation(source, destination, conversion) ? conversion.Transform(value) : value;
    return true;
  }
};

// The fixture puts the converting catalogue and the English message table in place for the life of
// one test. Members are destroyed in reverse order, so both guards are released before the record
// goes.
class ScaleParamsTest : public TDrawingTest {
 protected:
  ScaleParamsTest() : TDrawingTest("scale-params") {}

  std::unique_ptr<TGClass_ScaleParams> FScale = TG_Varnik::CreateRoot<TGClass_ScaleParams>();
  TUnitCatalogueGuard FUnits{std::make_unique<TConvertingUnitCatalogue>()};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ScaleParamsTest, ANewRecordHoldsItsDefaults) {
  const TGClass_ScaleParams& s = *FScale;
  EXPECT_EQ(s.Scale(), 100u);
  EXPECT_TRUE(s.AutoScale());
  EXPECT_FALSE(s.FitToPage());
  EXPECT_EQ(s.ScaleField(), "");
  EXPECT_EQ(s.RangeFrom(), 0);
  EXPECT_EQ(s.RangeTo(), 0);
  EXPECT_TRUE(s.AutoRange());
  EXPECT_FALSE(s.UserBreak());
  EXPECT_EQ(s.UserBreakBy(), 0);
  EXPECT_FALSE(s.AutoBreak());
  EXPECT_FALSE(s.UseAngleInGraphic() || s.AngleNullHorizontal() || s.StartOnDataSequence() || s.MoveNullBase());
  EXPECT_EQ(s.ScaleFactor(), 1);
  EXPECT_EQ(s.ScaleUnitFactor(), scuf_ignore);
  EXPECT_EQ(s.ScaleBaseFactor(), su_cm);
  EXPECT_EQ(s.ScalePaperUnitSymbol(), "cm");
  EXPECT_EQ(s.ScaleUnitSymbol(), "m");
  // 100 / 10000 = 0.01: with centimetres as base unit the divisor for the base is 1, and a factor
  // of 1 does not count.
  EXPECT_DOUBLE_EQ(s.GraphicOutScale(), 0.01);
  EXPECT_FALSE(s.UseFactor());
  EXPECT_EQ(s.AngleFactor(), 1);
  EXPECT_EQ(s.ScaleUnitFactorName(), "");
  EXPECT_EQ(s.ScaleBaseFactorName(), "cm");
  EXPECT_EQ(s.GetUserClassName(), "Scale");
  EXPECT_EQ(s.GetImageIndex(), 5);
  EXPECT_EQ(s.GetClassChangeMsg(), 206);
  EXPECT_EQ(s.HelpClassID(), 3035);
}

TEST_F(ScaleParamsTest, TheFactorCountsOnlyAboveZeroAndOtherThanOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN fails a greater-than-zero comparison and so ranks with 0 and the negative values. The last
  // row shows that 1 is matched without a tolerance: 1.0000001 already counts as a factor.
  const struct {
    double Factor;
    bool Used;
  } cases[] = {{1, false}, {2, true}, {0.5, true}, {0, false}, {-2, false}, {nan, false}, {1.0000001, true}};
  for (const auto& c : cases) {
    FScale->SetScaleFactor(c.Factor);
    EXPECT_EQ(FScale->UseFactor(), c.Used) << c.Factor;
    // An unused factor leaves the output scale and the range end alone.
    FScale->SetRangeTo(12);
    // A used factor multiplies the output scale but divides the range end. With factor 2 the scale
    // is 100 * 2 / 10000 = 0.02 and the range end 12 / 2 = 6.
    EXPECT_DOUBLE_EQ(FScale->GraphicOutScale(), c.Used ? 100 * c.Factor / 10000 : 0.01) << c.Factor;
    EXPECT_DOUBLE_EQ(FScale->RangeFinalTo(), c.Used ? 12 / c.Factor : 12) << c.Factor;
  }
}

TEST_F(ScaleParamsTest, GraphicOutScaleDividesByTheBaseUnitsCentimetres) {
  // The base unit enters by its length in centimetres: 1, 100, 2.54 and 30.48. For metres with
  // factor 2 at 1:250 that gives 250 * 2 / 100 / 10000 = 0.0005.
  const struct {
    TScaleUnit Base;
    double Factor;
    double Expected;
    const char* Name;
  } cases[] = {{su_cm, 1, 250 / 1.0 / 10000, "cm"},
               {su_m, 2, 250 * 2 / 100.0 / 10000, "m"},
               {su_in, 1, 250 / 2.54 / 10000, "in"},
               {su_ft, 3, 250 * 3 / 30.48 / 10000, "ft"}};
  FScale->SetScale(250);
  for (const auto& c : cases) {
    FScale->SetScaleBaseFactor(c.Base);
    FScale->SetScaleFactor(c.Factor);
    EXPECT_DOUBLE_EQ(FScale->GraphicOutScale(), c.Expected) << c.Name;
    EXPECT_EQ(FScale->ScaleBaseFactorName(), c.Name);
  }
}

// The depth-bound elements' OutScale: the factor never enters, inch paper only by "in" exactly.
TEST_F(ScaleParamsTest, TheOutputScaleOfADepthUnit) {
  // The depth unit divides by its length in metres, and inch paper multiplies by 0.393701. So 200
  // on "cm" paper with depth unit "cm" gives 200 / 0.01 / 10000 = 2, and 240 on "in" paper with
  // "ft" gives about 0.031.
  const struct {
    std::uint32_t Scale;
    const char* Paper;
    const char* DepthUnit;
    double Expected;
  } cases[] = {
      {100, "cm", "m", 0.01},
      {240, "in", "ft", 240 * 0.393701 / 0.3048 / 10000},
      {200, "cm", "cm", 200 / 0.01 / 10000},
      {100, "cm", "furlong", 0.01},  // not in the catalogue: one metre
      {100, "IN", "m", 0.01},        // not inch paper
      {100, "", "m", 0.01},
      {100, "in", "m", 100 * 0.393701 / 10000},
  };
  // A factor of 4 would count in GraphicOutScale. If it entered here too, the first row would give
  // 0.04 instead of 0.01.
  FScale->SetScaleFactor(4);
  for (const auto& c : cases) {
    FScale->SetScale(c.Scale);
    FScale->SetScalePaperUnitSymbol(c.Paper);
    EXPECT_DOUBLE_EQ(FScale->GetGraphicOutScaleUCS(c.DepthUnit), c.Expected) << c.Paper << " " << c.DepthUnit;
  }
}

TEST_F(ScaleParamsTest, WithoutAUnitCatalogueEveryDepthUnitIsAMetre) {
  // This guard takes the place of the fixture's catalogue until the end of the test. With a
  // converting catalogue, "cm" would turn the 250 below into 2.5.
  TUnitCatalogueGuard none{std::make_unique<TNoUnitCatalogue>()};
  FScale->SetScaleUnitSymbol("cm");
  FScale->SetRangeFrom(250);
  EXPECT_DOUBLE_EQ(FScale->GetGraphicOutScaleUCS("ft"), 0.01);
  EXPECT_DOUBLE_EQ(FScale->RangeFinalFrom(), 250);
}

// A catalogue that answers a length of zero (or none at all) for a unit: a metre again, never
// a division by zero.
class TZeroLengthUnitCatalogue : public TTestUnitCatalogue {
 public:
  // Returning true claims a successful conversion, so the caller has to check the length itself.
  // Any source other than "zero" gets NaN; the name "nan" has no special meaning here.
  bool Convert(std::string_view source, std::string_view, double, double& target) override {
    target = source == "zero" ? 0.0 : std::numeric_limits<double>::quiet_NaN();
    return true;
  }
};

TEST_F(ScaleParamsTest, AUnitWithoutAUsableLengthIsAMetre) {
  TUnitCatalogueGuard zero{std::make_unique<TZeroLengthUnitCatalogue>()};
  EXPECT_DOUBLE_EQ(FScale->GetGraphicOutScaleUCS("zero"), 0.01);
  EXPECT_DOUBLE_EQ(FScale->GetGraphicOutScaleUCS("nan"), 0.01);
}

// The range and the break interval are in metres whatever depth unit the element passes.
TEST_F(ScaleParamsTest, RangesAndTheBreakIntervalInMetres) {
  // The factor divides the range end alone, before the unit conversion: for "ft" with factor 2 the
  // end is 1000 / 2 * 0.3048 = 152.4, while the start stays at 250 * 0.3048 = 76.2 and the break
  // interval at 50 * 0.3048 = 15.24.
  const struct {
    const char* Unit;
    double Factor;
    double From, To, BreakBy;
  } cases[] = {
      {"cm", 1, 2.5, 10, 0.5},
      {"m", 2, 250, 500, 50},
      {"ft", 1, 250 * 0.3048, 1000 * 0.3048, 50 * 0.3048},
      {"ft", 2, 250 * 0.3048, 500 * 0.3048, 50 * 0.3048},
      {"furlong", 1, 250, 1000, 50},
      {"M", 1, 250, 1000, 50},  // exact comparison with "m", and the catalogue has no "M"
  };
  FScale->SetRangeFrom(250);
  FScale->SetRangeTo(1000);
  FScale->SetUserBreakBy(50);
  for (const auto& c : cases) {
    FScale->SetScaleUnitSymbol(c.Unit);
    FScale->SetScaleFactor(c.Factor);
    EXPECT_DOUBLE_EQ(FScale->RangeFinalFrom(), c.From) << c.Unit;
    EXPECT_DOUBLE_EQ(FScale->RangeFinalTo(), c.To) << c.Unit;
    // The unit argument stays "cm" in each row while the expected interval follows the symbol set
    // on the record, which shows that the argument has no influence.
    EXPECT_DOUBLE_EQ(FScale->GetUCSUserBreakBy("cm"), c.BreakBy) << c.Unit;
  }
}

// A stored unit pair becomes base unit and factor once, and the paper symbol follows the base
// unit on every load.
TEST_F(ScaleParamsTest, OlderUnitPairsMigrateOnLoad) {
  // A pair with feet multiplies the stored factor by 30.48, so scuf_cmft with factor 2 becomes 2 *
  // 30.48 = 60.96, and it replaces the base unit. scuf_cmcm leaves base and factor as stored. The
  // paper symbol is derived from the resulting base, "cm" or "in", and is empty for metres and
  // feet, even where there is no pair to migrate, as in the last row.
  const struct {
    TScaleUnitFactor UnitFactor;
    TScaleUnit Base;
    double Factor;
    const char* Paper;
    TScaleUnit ExpectedBase;
    double ExpectedFactor;
    const char* ExpectedPaper;
  } cases[] = {
      {scuf_inft, su_cm, 1, "cm", su_in, 30.48, "in"},
      {scuf_cmft, su_cm, 2, "cm", su_cm, 60.96, "cm"},
      {scuf_mft, su_cm, 1, "cm", su_m, 30.48, ""},
      {scuf_cmcm, su_in, 3, "cm", su_in, 3, "in"},
      {scuf_ignore, su_ft, 2, "cm", su_ft, 2, ""},
      {scuf_ignore, su_cm, 1, "in", su_cm, 1, "cm"},
  };
  for (const auto& c : cases) {
    FScale->SetScaleUnitFactor(c.UnitFactor);
    FScale->SetScaleBaseFactor(c.Base);
    FScale->SetScaleFactor(c.Factor);
    FScale->SetScalePaperUnitSymbol(c.Paper);
    const auto loaded = StreamRoundTrip(*FScale);
    SCOPED_TRACE(static_cast<int>(c.UnitFactor));
    EXPECT_EQ(loaded->ScaleBaseFactor(), c.ExpectedBase);
    EXPECT_DOUBLE_EQ(loaded->ScaleFactor(), c.ExpectedFactor);
    // Resetting the pair is what makes the migration run once. If it stayed, the next load would
    // multiply again and turn 30.48 into about 929.
    EXPECT_EQ(loaded->ScaleUnitFactor(), scuf_ignore);
    EXPECT_EQ(loaded->ScalePaperUnitSymbol(), c.ExpectedPaper);
    // Once migrated, a second load changes nothing.
    const std::vector<std::uint8_t> migrated = SavedBytes(*loaded);
    EXPECT_EQ(SavedBytes(*StreamRoundTrip(*loaded)), migrated);
  }
  // The enumeration value serves as the index into this list, so the order here must match the
  // enumeration, and a value added before scuf_ignore needs its name inserted at the same place.
  const std::vector<std::string> names = {"cm/cm", "cm/ft", "in/ft", "m/ft", ""};
  for (std::uint8_t value = scuf_cmcm; value <= scuf_ignore; ++value) {
    FScale->SetScaleUnitFactor(static_cast<TScaleUnitFactor>(value));
    EXPECT_EQ(FScale->ScaleUnitFactorName(), names[value]);
  }
}

TEST_F(ScaleParamsTest, TheInclinationNodeLivesWithTheRecord) {
  TGClass_ScaleParamsAngle* angle = FScale->AngleOptions();
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->ParentVarnik, FScale.get());
  EXPECT_EQ(FScale->Count(), 20);  // not among the items
  EXPECT_EQ(angle->HelpClassID(), 3035);
  EXPECT_EQ(angle->GetUserClassName(), "Inclination");
  EXPECT_EQ(angle->GetImageIndex(), 399);
  EXPECT_EQ(angle->GetClassChangeMsg(), 207);
  // Without a parent record the node answers with its own help number; under a record it gives the
  // record's, as checked above.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_ScaleParamsAngle>()->HelpClassID(), 7402);
  TTG_ClipboardInfo info;
  // The options start out filled, so the empty set afterwards shows that the node clears what it
  // is handed rather than leaving it alone.
  info.ClipboardInfo = TClipInsertOptions{TClipInsertOption::tclpo_CopyClass, TClipInsertOption::tclpo_PasteClass};
  angle->GetClipboardInfo(angle->VarnikClass(), info);
  EXPECT_EQ(info.ClipboardInfo, TClipInsertOptions{});

  EXPECT_EQ(ShownChildren(*FScale), (std::vector<const TG_Varnik*>{angle}));
  // In a comparison the record stands alone.
  auto compared = TG_Varnik::CreateRoot<TGClass_ScaleParams>();
  compared->Compare_VarnikCompareNeeded();
  EXPECT_EQ(ShownChildren(*compared), std::vector<const TG_Varnik*>{});

  // A copy takes the angle factor, not the frame depth; its node is its own.
  FScale->SetAngleFactor(0.5);
  FScale->SetMaxFrameDepth(80);
  const std::unique_ptr<TG_Varnik> copy = FScale->CreateRootClassCopy();
  auto& copied = dynamic_cast<TGClass_ScaleParams&>(*copy);
  EXPECT_EQ(copied.AngleFactor(), 0.5);
  EXPECT_EQ(copied.MaxFrameDepth(), 0);
  ASSERT_NE(copied.AngleOptions(), nullptr);
  EXPECT_NE(copied.AngleOptions(), angle);
  EXPECT_EQ(copied.AngleOptions()->ParentVarnik, &copied);
}

TEST_F(ScaleParamsTest, StoredRecordsKeepTheirBytesAlsoInsideALayout) {
  FScale->SetScale(250);
  FScale->SetAutoScale(false);
  FScale->SetScaleField("$%GEN_SCALE$");
  FScale->SetRangeTo(35.5);
  FScale->SetUserBreak(true);
  FScale->SetUserBreakBy(20);
  // Base unit and paper symbol must agree here. Loading derives the symbol from the base unit, so
  // "cm" paper with an inch base would come back as "in" and the bytes would differ.
  FScale->SetScaleBaseFactor(su_in);
  FScale->SetScalePaperUnitSymbol("in");
  FScale->SetScaleUnitSymbol("ft");
  ExpectStoredBytesKept(*FScale);
  ExpectStoredBytesKept(*TG_Varnik::CreateRoot<TGClass_ScaleParamsAngle>());
  ExpectClassFormsRoundTrip(*FScale);
  // The layout is handed back through this pointer and kept beside the plain pointer to the loaded
  // record, which is read up to the end of the test.
  std::unique_ptr<TGClass_Graphic> layout;
  auto* loaded = dynamic_cast<TGClass_ScaleParams*>(ExpectRoundTripInsideLayout(*FScale, layout));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Scale(), 250u);
  EXPECT_FALSE(loaded->AutoScale());
  EXPECT_EQ(loaded->ScaleUnitSymbol(), "ft");
  EXPECT_EQ(loaded->ScalePaperUnitSymbol(), "in");
  EXPECT_DOUBLE_EQ(loaded->UserBreakBy(), 20);
}

// The frames hand the record out as the elements' view.
TEST_F(ScaleParamsTest, TheRecordIsTheElementsView) {
  // Values set through the interface must arrive in the record itself, and the reverse. The unit
  // is still "m", so the range start of 3 comes back unconverted, and the scale gives 500 / 10000
  // = 0.05.
  IElementScaleParams& view = *FScale;
  view.SetScale(500);
  view.SetAutoRange(false);
  view.SetRangeFrom(3);
  EXPECT_EQ(FScale->Scale(), 500u);
  EXPECT_FALSE(FScale->AutoRange());
  EXPECT_DOUBLE_EQ(view.RangeFinalFrom(), 3);
  EXPECT_DOUBLE_EQ(view.GetGraphicOutScaleUCS("m"), 0.05);
}

}  // namespace
}  // namespace varnik
