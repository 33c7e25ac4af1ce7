// The value-axis scale as a stored class: its items, defaults and forms, its names and images by
// the enclosing classes and the column's options, the category settings and the stacked
// percentages with their saved copy.
#include "graphics/axes/ValueAxisParams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/axes/AxisFrames.h"
#include "graphics/tests/AxisTestSupport.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Checks a value-axis scale alone and below other classes: what it stores, what it is called and
// which editor frame it gets. Most tests set items away from their defaults, call one method and
// read the items back; where the whole state matters they compare ClassStreamBytes before and
// after. Name, image and frame depend on the parent's class, the item number or sort position, and
// the column options, so those tests build a parent by class ID and install the options through
// TColumnOptionsGuard before they ask the axis.
class ValueAxisParamsTest : public ::testing::Test {
 protected:
  ValueAxisParamsTest() { RegisterCoreClassesOnce(&ProvideAxisTestClasses); }

  // Names such as "Axis range" and "Interval" are compared as English text, so the message table
  // is fixed for the fixture's lifetime.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ValueAxisParamsTest, NewScaleHasTheDefaultsOfItsItems) {
  const auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  EXPECT_EQ(axis->Step(), 10);
  EXPECT_EQ(axis->AnzahlTeil(), 1);
  EXPECT_FALSE(axis->UserRange());
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 100);
  EXPECT_EQ(axis->UserAbstCMM(), 0);
  EXPECT_FALSE(axis->LogScale());
  EXPECT_FALSE(axis->Spiegel());
  EXPECT_FALSE(axis->UseAnzahlHaupt());
  EXPECT_EQ(axis->AnzahlHaupt(), 2);
  EXPECT_EQ(axis->Decimals(), 2);
  EXPECT_TRUE(axis->RoundAuto());
  EXPECT_EQ(axis->RoundPercent(), 5);
  EXPECT_FALSE(axis->CutDec());
  // The range object has to exist on a new scale, and the next line reads through this pointer.
  ASSERT_NE(axis->GetExtValueAxisRange(), nullptr);
  EXPECT_EQ(axis->GetExtValueAxisRange()->GetVarnikClassRegGUID(), 740);
  EXPECT_FALSE(axis->UseExponent());
  EXPECT_FALSE(axis->UseThousandSeparator());
  EXPECT_EQ(axis->YDrawOffset(), 0);
  EXPECT_TRUE(axis->DrawAxis());
  // The data range before the first reset, and after it.
  EXPECT_EQ(axis->GesamtMin, 0);
  EXPECT_EQ(axis->GesamtMax(), 0);
  // The reset turns the range inside out, with the minimum at 1.7e38 and the maximum at -1.7e38. A
  // first value such as 5 is below the one and above the other, so it can replace both; starting
  // from 0 and 0 would leave 0 in the range.
  axis->ResetGesamtMinMax();
  EXPECT_EQ(axis->GesamtMin, 1.7e38);
  EXPECT_EQ(axis->GesamtMax(), -1.7e38);
  EXPECT_EQ(axis->ActGraphicWide, -1);
  EXPECT_EQ(axis->RoundToRange, 0);
}

// The export model's element list holds records of any class, which no one member name describes.
TEST_F(ValueAxisParamsTest, ClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_ValueAxisParams"}, {{"TGClass_GrfExpElements", 0}});
}

TEST_F(ValueAxisParamsTest, ScaleRoundTripsThroughStreamAndJson) {
  // Created by number to go through the class registry, as a reader of stored records does.
  const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(123);
  // A pass-through object would mean that class 123 is not registered as a real class. The test
  // stops here with a clear message instead of a bad_cast from the reference cast below.
  ASSERT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr);
  auto& axis = dynamic_cast<TGClass_ValueAxisParams&>(*object);
  // The values differ from the defaults of a new scale, so an item lost on the way would show. Two
  // of them are negative to cover the sign.
  axis.SetStep(2.5);
  axis.SetUserRange(true);
  axis.SetUserBis(-7);
  axis.SetUserAbstCMM(-300);
  axis.SetAnzahlHaupt(9);
  axis.SetDrawAxis(false);
  ExpectByteExactRoundTrips(axis);

  const std::vector<std::uint8_t> stored = ClassStreamBytes(axis);
  auto loaded = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  loaded->LoadFromClassJSONString(axis.SaveToClassJSONString());
  // Comparing the streams covers the stored items together, without a list that has to grow with
  // the class.
  EXPECT_EQ(ClassStreamBytes(*loaded), stored);
}

// An axis stored before item 19 existed is drawn.
TEST_F(ValueAxisParamsTest, StoredScaleWithoutItem19DrawsItsAxis) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // Set to false first, so that true after the round trip can come from the missing item alone and
  // not from a value that was kept.
  axis->SetDrawAxis(false);
  axis->FreeObject(TGClass_ValueAxisParams::DrawAxisIdent);
  // Makes sure that the item is really gone; otherwise the round trip would test a stored value.
  ASSERT_EQ(axis->GetObject(TGClass_ValueAxisParams::DrawAxisIdent), nullptr);
  const auto loaded = StreamRoundTrip(*axis);
  EXPECT_TRUE(loaded->DrawAxis());
}

// Answers one set of options for every axis part: a column around everything.
class TFixedColumnOptions final : public IAxisColumnOptions {
 public:
  explicit TFixedColumnOptions(TDataSeqAxisOptions options) : FOptions(options) {}
  // Ignores which part is asking. The case of columns that do not answer is made by installing no
  // fake, not by returning nullopt here.
  std::optional<TDataSeqAxisOptions> ColumnOptionsOf(const TG_Varnik&) const override { return FOptions; }

 private:
  TDataSeqAxisOptions FOptions;
};

// Keeps the fake column options for one scope. A loop creates a guard per row, so the options of
// one row end before the next begins.
class TColumnOptionsGuard {
 public:
  explicit TColumnOptionsGuard(std::optional<TDataSeqAxisOptions> options) {
    // With nullopt FFakes stays null and nothing is installed, which is the state of columns that
    // have not answered.
    if (options)
      FFakes = std::make_unique<TDrawingExtensionsFakes>(
          TDrawingExtensionFakes{.AxisColumnOptions = std::make_unique<TFixedColumnOptions>(*options)});
  }

 private:
  std::unique_ptr<TDrawingExtensionsFakes> FFakes;
};

TEST_F(ValueAxisParamsTest, NamesAndImagesFollowTheEnclosingClasses) {
  // A row gives the parent's class, the axis's item number in it and the column's answer. Under
  // 901, item 3 is named "Y-axis" while item 2 keeps the general name, so the parent alone does
  // not decide.
  struct Case {
    std::uint16_t ParentID;  // 0: none
    std::uint8_t Ident;
    std::optional<TDataSeqAxisOptions> Column;
    std::string Name;
    std::int32_t Image;
  };
  // The flags are given by position. The second stands for a scale of its own for each series; the
  // third, when false, leads to the "only grid" name. The first is true just for the horizontal
  // column in the frame test below.
  const TDataSeqAxisOptions plainColumn{false, false, true};
  const TDataSeqAxisOptions gridOnly{false, false, false};
  const TDataSeqAxisOptions eachSerie{false, true, true};
  // The last 131 row with gridOnly fixes an order: a series is named "Interval" before the grid
  // mark is considered, so it gets no "(only grid)".
  const std::vector<Case> cases = {
      {0, 1, std::nullopt, "Axis range", 55},
      {901, 3, std::nullopt, "Y-axis", 52},
      {901, 2, std::nullopt, "Axis range", 55},
      {385, 1, std::nullopt, "Axis range", 52},
      {1427, 1, std::nullopt, "Axis range", 52},
      {1418, 1, std::nullopt, "Axis range", 52},
      {1417, 1, std::nullopt, "Axis range", 55},
      // In a column: on a series as interval, else marked as a grid when the parameter axis
      // has its own scale.
      {131, 2, plainColumn, "Interval", 55},
      {131, 2, eachSerie, "Axis range", 55},
      {134, 2, gridOnly, "Axis range (only grid)", 55},
      {134, 2, plainColumn, "Axis range", 55},
      {131, 2, gridOnly, "Interval", 55},
      // Until the columns answer, a scale inside one takes the branch outside a column.
      {131, 2, std::nullopt, "Axis range", 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name + " under " + std::to_string(c.ParentID));
    // Declared ahead of the parent and the axis, so it is destroyed after them and the options
    // hold for their whole life.
    const TColumnOptionsGuard column(c.Column);
    const std::unique_ptr<TG_Varnik> parent = c.ParentID != 0 ? CreateRootByClassID(c.ParentID) : nullptr;
    // A null parent makes a free-standing axis, which is the row with ParentID 0. The parent is
    // declared first and so outlives the axis that points to it.
    auto axis = TG_Varnik::CreateWithParent<TGClass_ValueAxisParams>(parent.get());
    // The item number is part of the naming rule, so it has to be set before the name and image
    // are read.
    axis->SetIdent(c.Ident);
    EXPECT_EQ(axis->GetUserClassName(), c.Name);
    EXPECT_EQ(axis->GetImageIndex(), c.Image);
    EXPECT_EQ(axis->GetClassChangeMsg(), 213);
  }
}

TEST_F(ValueAxisParamsTest, EditorFramesFollowTheEnclosingClassesAndTheColumn) {
  // The axis class itself serves as the answer for places that have no special frame.
  const TVarnikClass& own = TGClass_ValueAxisParams::StaticVarnikClass();
  const TVarnikClass& scale = TGFrame_GDChartAxisScale::StaticVarnikClass();
  const TVarnikClass& range = TGFrame_ValueAxisRange::StaticVarnikClass();
  const TVarnikClass& eachSerie = TGFrame_DataSeqValueAxisEachSerie::StaticVarnikClass();
  const TDataSeqAxisOptions vertical{false, false, true};
  const TDataSeqAxisOptions verticalEachSerie{false, true, true};
  const TDataSeqAxisOptions horizontal{true, false, true};
  struct Case {
    std::uint16_t ParentID;  // 0: none
    std::int32_t SerieSortID;
    std::optional<TDataSeqAxisOptions> Column;
    const TVarnikClass* Frame;
  };
  // The 131 rows show the order of the conditions. A vertical column gives the range frame for any
  // series. With a scale for each series, the first keeps the column's frame and series 2 gets its
  // own. A horizontal column, or none that answers, falls back to the axis class.
  const std::vector<Case> cases = {
      {0, 0, std::nullopt, &own},
      {349, 0, std::nullopt, &scale},  // a chart axis
      {1152, 0, std::nullopt, &scale},
      {901, 0, std::nullopt, &scale},
      {385, 0, std::nullopt, &scale},
      {383, 0, std::nullopt, &own},  // a time line itself is no Y axis
      {131, 1, vertical, &range},
      {131, 3, vertical, &range},
      {131, 1, verticalEachSerie, &own},  // the first series keeps the column's frame
      {131, 2, verticalEachSerie, &eachSerie},
      {131, 2, horizontal, &own},
      {131, 2, std::nullopt, &own},  // the columns have not answered
      {134, 2, vertical, &own},      // in the column, not on a series
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ParentID << " sort " << c.SerieSortID);
    const TColumnOptionsGuard column(c.Column);
    const std::unique_ptr<TG_Varnik> parent = c.ParentID != 0 ? CreateRootByClassID(c.ParentID) : nullptr;
    // The sort position belongs to the parent, the series, and not to the axis; position 1 is the
    // first series.
    if (parent != nullptr) parent->SortID = c.SerieSortID;
    auto axis = TG_Varnik::CreateWithParent<TGClass_ValueAxisParams>(parent.get());
    // Compares addresses, because a class is described by one static object; the name is added for
    // the failure text.
    EXPECT_EQ(&axis->GetFrameClass(), c.Frame) << axis->GetFrameClass().Name();
  }
}

TEST_F(ValueAxisParamsTest, CategoryAxesSetTheirItems) {
  struct Case {
    std::int32_t CatCount;
    bool StartOnAxis, EndOnAxis;
    double UserBis;
    std::uint8_t AnzahlHaupt;
  };
  // The upper end is the number of categories less one, plus one for each end that does not lie on
  // the axis, and at least 1. Five categories give 4 with both ends on the axis, 5 with one and 6
  // with none. No categories with both ends on the axis would give -1 and are raised to 1. The
  // main divisions get the same number, so one division is one unit wide.
  const std::vector<Case> cases = {
      {5, true, true, 4, 4}, {5, false, false, 6, 6}, {5, true, false, 5, 5},
      {0, true, true, 1, 1}, {1, true, true, 1, 1},   {0, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
    // These three start opposite to what categories need, so the checks below prove that they are
    // reset.
    axis->SetLogScale(true);
    axis->SetSpiegel(true);
    axis->SetUserVon(3);
    axis->SetAxisCategories(c.CatCount, c.StartOnAxis, c.EndOnAxis);
    SCOPED_TRACE(c.CatCount);
    EXPECT_EQ(axis->UserBis(), c.UserBis);
    EXPECT_EQ(axis->AnzahlHaupt(), c.AnzahlHaupt);
    EXPECT_EQ(axis->AnzahlTeil(), 0);
    EXPECT_FALSE(axis->LogScale());
    EXPECT_TRUE(axis->CutDec());
    EXPECT_EQ(axis->Decimals(), 0);
    EXPECT_TRUE(axis->UseAnzahlHaupt());
    EXPECT_FALSE(axis->Spiegel());
    EXPECT_TRUE(axis->UserRange());
    EXPECT_EQ(axis->UserVon(), 0);
  }

  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  axis->SetGesamtMinMax(2, 20, true);
  // With true the limits are worked out around the data range 2 to 20 and reach beyond it on both
  // sides, here from -1 to 21.
  axis->PrepareAxisCategories(3, true);
  EXPECT_DOUBLE_EQ(axis->UserVon(), -1);
  EXPECT_DOUBLE_EQ(axis->UserBis(), 21);
  EXPECT_EQ(axis->AnzahlHaupt(), 4);
  // With false the data range no longer counts: three categories with both ends off the axis run
  // from 0 to 3 - 1 + 2 = 4.
  axis->PrepareAxisCategories(3, false);
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 4);

  axis->CategorieLabels()->AddLabel(0.5, "A");
  // Clearing does not leave the list empty. The label "A" at 0.5 is replaced by blank labels at
  // the whole positions 0, 1 and 2, one for each of the three categories.
  axis->ClearCategoriesLabels();
  const TCategorieLabels& labels = *axis->CategorieLabels();
  ASSERT_EQ(labels.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(labels.Label(i).LabelPosition, i);
    EXPECT_EQ(labels.Label(i).LabelCaption, "");
  }
}

TEST_F(ValueAxisParamsTest, StackedPercentagesKeepTheScaleToRestore) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // The items set here differ from the percentage scale, for example -4 to 12 against 0 to 100, so
  // a change and its reversal can both be seen.
  axis->SetUserRange(false);
  axis->SetUserVon(-4);
  axis->SetUserBis(12);
  axis->SetLogScale(true);
  axis->SetSpiegel(true);
  axis->SetAnzahlHaupt(7);
  axis->SetDecimals(3);
  axis->SetUseExponent(true);
  axis->SetUseThousandSeparator(true);
  const std::vector<std::uint8_t> before = ClassStreamBytes(*axis);

  // False switches to percentages and saves a copy of the scale first; true brings that copy back.
  // A restore therefore needs an earlier call with false.
  axis->SetForStackPercent(false);
  EXPECT_TRUE(axis->UserRange());
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 100);
  EXPECT_FALSE(axis->LogScale());
  EXPECT_FALSE(axis->Spiegel());
  EXPECT_TRUE(axis->UseAnzahlHaupt());
  EXPECT_EQ(axis->AnzahlHaupt(), 2);
  EXPECT_EQ(axis->Decimals(), 1);
  EXPECT_FALSE(axis->UseExponent());
  EXPECT_FALSE(axis->UseThousandSeparator());

  axis->SetForStackPercent(true);
  // The byte comparison also covers items that are not named in this test, such as the step.
  EXPECT_EQ(ClassStreamBytes(*axis), before);
  // The copy stays: a second restore after another change gives the same scale.
  axis->SetDecimals(9);
  axis->SetForStackPercent(true);
  EXPECT_EQ(ClassStreamBytes(*axis), before);

  // Without a drawn axis nothing changes.
  auto hidden = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // An axis that is not drawn is left as it is by the switch to percentages, so its stream must
  // stay the same to the byte.
  hidden->SetDrawAxis(false);
  const std::vector<std::uint8_t> hiddenBefore = ClassStreamBytes(*hidden);
  hidden->SetForStackPercent(false);
  EXPECT_EQ(ClassStreamBytes(*hidden), hiddenBefore);
}

TEST_F(ValueAxisParamsTest, ChartDefaults) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // Offset and range are moved away from their defaults first, so that the reset is visible.
  axis->SetUserAbstCMM(50);
  axis->SetUserRange(true);
  axis->SetUserVon(5);
  axis->SetUserBis(6);
  axis->PrepareForCharts();
  EXPECT_EQ(axis->UserAbstCMM(), 0);
  EXPECT_FALSE(axis->UserRange());
  EXPECT_EQ(axis->UserVon(), 0);
  EXPECT_EQ(axis->UserBis(), 100);
  EXPECT_TRUE(axis->UseAnzahlHaupt());
  // Charts get three main divisions of four parts and use that count, whereas a new scale has 2
  // and 1 and leaves the count unused.
  EXPECT_EQ(axis->AnzahlHaupt(), 3);
  EXPECT_EQ(axis->AnzahlTeil(), 4);
}

}  // namespace
}  // namespace varnik
