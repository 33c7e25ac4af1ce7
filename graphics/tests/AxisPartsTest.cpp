// The axis parts: the defaults of new objects (the tick lengths of a new value axis above all),
// what a stored object keeps, their names by where they lie, and what a data-sequence column's
// options decide about separate axes and tree nodes.
#include "graphics/axes/AxisParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Builds axis parts, alone or hung in a TParentChain, and checks what they hold when new, after a
// stream round trip and after reading a record that lacks items. Names and column options depend
// on what lies above a part, so those tests first hang the holder and then the part. The options
// themselves come from a fake that a guard holds for the length of one case. The fixture registers
// the axis classes before each test body, which creating objects by class ID relies on.
constexpr std::uint16_t kDepthAxisID = 122;
constexpr std::uint16_t kDataSeqID = 134;
constexpr std::uint16_t kDepthScaleGraphicID = 226;

class AxisPartsTest : public ::testing::Test {
 protected:
  AxisPartsTest() { RegisterCoreClassesOnce(&ProvideAxisTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The four tick lines of one axis, in the order both readers below fill them. The defaulted
// comparison lets one EXPECT_EQ cover all four.
struct TTickLengths {
  std::uint8_t TopMain, TopHelp, BottomMain, BottomHelp;
  bool operator==(const TTickLengths&) const = default;
};

// The lengths the tick lines hold now, which are the ones that go through the stream. The axis
// must have both sides with both ticks, as nothing is checked for null.
TTickLengths StoredLengths(const TGClass_ValueAxis& axis) {
  const TGClass_AxisGraphic* sides = axis.Darstellung();
  return {sides->GetTopLeft()->GetMainTick()->TickLength(), sides->GetTopLeft()->GetHelpTick()->TickLength(),
          sides->GetBottomRight()->GetMainTick()->TickLength(), sides->GetBottomRight()->GetHelpTick()->TickLength()};
}

// The DefaultLength fields, which do not follow the stored length: with 4, 25 and 7 stored and
// loaded, they still read 10, 0, 0, 0.
TTickLengths DefaultLengths(const TGClass_ValueAxis& axis) {
  const TGClass_AxisGraphic* sides = axis.Darstellung();
  return {sides->GetTopLeft()->GetMainTick()->DefaultLength, sides->GetTopLeft()->GetHelpTick()->DefaultLength,
          sides->GetBottomRight()->GetMainTick()->DefaultLength,
          sides->GetBottomRight()->GetHelpTick()->DefaultLength};
}

TEST_F(AxisPartsTest, NewPartsHoldTheirDefaults) {
  auto tick = TG_Varnik::CreateRoot<TGClass_TickLine>();
  EXPECT_EQ(tick->TickLength(), 10);
  EXPECT_TRUE(tick->AutoLength());
  EXPECT_EQ(tick->TickAnchor(), 6);
  EXPECT_EQ(tick->DefaultLength, 10);
  EXPECT_NE(tick->GetLine(), nullptr);

  // A lone side draws its main tick only.
  auto side = TG_Varnik::CreateRoot<TGClass_Axis>();
  EXPECT_NE(side->GetAxisLine(), nullptr);
  EXPECT_EQ(side->GetMainTick()->TickLength(), 10);
  // The help tick is of the same class as the lone tick line above, which starts with 10, so the 0
  // comes from being part of a side.
  EXPECT_EQ(side->GetHelpTick()->TickLength(), 0);

  auto sides = TG_Varnik::CreateRoot<TGClass_AxisGraphic>();
  EXPECT_EQ(sides->GetTopLeft()->SortID, 1);
  EXPECT_EQ(sides->GetBottomRight()->SortID, 2);

  auto labels = TG_Varnik::CreateRoot<TGClass_ValueAxisText>();
  EXPECT_TRUE(labels->DrawText());
  EXPECT_EQ(labels->AnzKomma(), 1);
  EXPECT_NE(labels->Schriftart(), nullptr);
  EXPECT_FALSE(labels->CutDec());
  EXPECT_FALSE(labels->UseExponent());

  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxis>();
  EXPECT_TRUE(axis->UseMasterSkala());
  EXPECT_TRUE(axis->AllowQuickConfig());
  EXPECT_NE(axis->Skala(), nullptr);
  EXPECT_NE(axis->Beschriftung(), nullptr);
}

// A new value axis has a tick of length 10 only on TopLeft's main tick, stored and by default.
TEST_F(AxisPartsTest, NewValueAxisTicksOnlyTopLeftMainTick) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxis>();
  EXPECT_EQ(StoredLengths(*axis), (TTickLengths{10, 0, 0, 0}));
  EXPECT_EQ(DefaultLengths(*axis), (TTickLengths{10, 0, 0, 0}));
}

// The lengths set for a new axis are not forced onto a loaded one; the run-time defaults are.
TEST_F(AxisPartsTest, LoadedValueAxisKeepsItsStoredTickLengths) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxis>();
  TGClass_AxisGraphic* sides = axis->Darstellung();
  // Three of the four lengths move away from the new-axis values 10, 0, 0, 0. A load that set
  // those values again would therefore fail the comparison of stored lengths.
  sides->GetTopLeft()->GetHelpTick()->SetTickLength(4);
  sides->GetBottomRight()->GetMainTick()->SetTickLength(25);
  sides->GetBottomRight()->GetHelpTick()->SetTickLength(7);
  axis->SetUseMasterSkala(false);
  axis->Beschriftung()->SetAnzKomma(3);
  axis->Skala()->SetStep(2.5);

  std::vector<std::uint8_t> stored;
  const auto loaded = StreamRoundTrip(*axis, &stored);
  EXPECT_EQ(StoredLengths(*loaded), (TTickLengths{10, 4, 25, 7}));
  EXPECT_EQ(DefaultLengths(*loaded), (TTickLengths{10, 0, 0, 0}));
  EXPECT_FALSE(loaded->UseMasterSkala());
  EXPECT_EQ(loaded->Beschriftung()->AnzKomma(), 3);
  EXPECT_EQ(loaded->Skala()->Step(), 2.5);
  // Saving the loaded axis again must give the same bytes, which also covers items that no getter
  // above reads.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  ExpectClassFormsRoundTrip(*axis);
}

// A tick line stored without its length and anchor (an older file) reads the defaults.
TEST_F(AxisPartsTest, MissingItemsReadTheirDefaults) {
  TRecordWriter record;
  // Item 3 is the only one in the record. A new tick line has AutoLength true, so false below
  // shows that the item was read, while length 10 and anchor 6 stay as they were.
  record.Object(0, 105, 1).Byte(3, 0);
  TVarnikStream in(record.Result());
  auto tick = TG_Varnik::CreateRoot<TGClass_TickLine>();
  tick->LoadVarnikClassFromStream(in);
  EXPECT_EQ(tick->TickLength(), 10);
  EXPECT_FALSE(tick->AutoLength());
  EXPECT_EQ(tick->TickAnchor(), 6);
  EXPECT_NE(tick->GetLine(), nullptr);
}

TEST_F(AxisPartsTest, EveryPartKeepsItsStoredBytes) {
  for (const std::uint16_t classID : {105, 118, 119, 124, 125}) {
    SCOPED_TRACE(classID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    ASSERT_NE(object, nullptr);
    // The cast has to fail, so that the kept bytes speak for a class that knows its items and not
    // for a pass-through object.
    EXPECT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr) << object->ClassName();
    ExpectStoredBytesKept(*object);
  }
}

TEST_F(AxisPartsTest, ClassesNameTheirItems) {
  ExpectAxisClassesNameTheirItems({"TGClass_TickLine", "TGClass_Axis", "TGClass_AxisGraphic", "TGClass_ValueAxisText",
                                   "TGClass_ValueAxis"});
}

TEST_F(AxisPartsTest, NamesByWhereThePartLies) {
  struct TCase {
    std::uint16_t HolderID;  // 0: none
    std::uint16_t PartID;
    std::uint8_t Ident;
    std::string Name;
  };
  // One class takes different names by holder and ident. Class 118 with ident 1 is "Top axis"
  // under 125, "Left axis" under 122 and just "Axis" with no holder; class 105 under the depth
  // scale graphic is told apart by ident 4 or 2.
  const std::vector<TCase> cases = {
      {kDepthScaleGraphicID, 105, 4, "Main help tags"}, {kDepthScaleGraphicID, 105, 2, "Minor help tags"},
      {0, 105, 4, "Tag line"},                          {125, 118, 1, "Top axis"},
      {125, 118, 2, "Bottom axis"},                     {kDepthAxisID, 118, 1, "Left axis"},
      {kDepthAxisID, 118, 2, "Right axis"},             {0, 118, 1, "Axis"},
      {0, 124, 3, "Text"},                              {0, 125, 1, "Parameter axis"},
  };
  for (const TCase& c : cases) {
    // A new chain for each case, so no holder of the case before is left above the part.
    TParentChain chain;
    if (c.HolderID != 0) chain.Add(c.HolderID);
    // Hung through a pair of sides, as a value axis holds its axes.
    if (c.HolderID != 0 && c.PartID == 118) chain.Add(119, 4);
    const TG_Varnik* part = chain.Add(c.PartID, c.Ident);
    EXPECT_EQ(part->GetUserClassName(), c.Name) << c.HolderID << " " << c.PartID << " " << int(c.Ident);
  }
}

// Answers for the objects below a column (a placeholder of class 134) with the given options.
class TFakeColumnOptions final : public IAxisColumnOptions {
 public:
  explicit TFakeColumnOptions(TDataSeqAxisOptions options) : FOptions(options) {}
  std::optional<TDataSeqAxisOptions> ColumnOptionsOf(const TG_Varnik& AxisPart) const override {
    // No column above the part gives no options at all, which is a different answer from a column
    // whose options are all false.
    if (AxisPart.GetParentClass(kDataSeqID) == nullptr) return std::nullopt;
    return FOptions;
  }

 private:
  TDataSeqAxisOptions FOptions;
};

// Keeps the fake options in place for one case. It is declared ahead of the chain in the loops
// below, so the parts are destroyed before the fake is.
class TColumnOptionsGuard {
 public:
  explicit TColumnOptionsGuard(TDataSeqAxisOptions options)
      : FFakes(TDrawingExtensionFakes{.AxisColumnOptions = std::make_unique<TFakeColumnOptions>(options)}) {}

 private:
  TDrawingExtensionsFakes FFakes;
};

TEST_F(AxisPartsTest, SeparateAxisOnSeriesByTheColumnsOptions) {
  struct TCase {
    bool ArangeHorizontal, ParameterAxisEachSerie, UseMasterSkala, Separate;
  };
  // In these rows the answer follows ParameterAxisEachSerie while ArangeHorizontal is false, and
  // is the opposite of UseMasterSkala once it is true. So true, true, true gives false, although
  // each series asks for its own axis, and true, false, false gives true.
  const std::vector<TCase> cases = {
      {false, false, true, false}, {false, true, true, true},  {false, true, false, true},
      {true, true, true, false},   {true, false, false, true}, {true, true, false, true},
  };
  for (const TCase& c : cases) {
    const TColumnOptionsGuard guard({c.ArangeHorizontal, c.ParameterAxisEachSerie, c.UseMasterSkala});
    TParentChain column;
    column.Add(kDataSeqID);
    const auto* labels = column.Add(TG_Varnik::CreateRoot<TGClass_ValueAxisText>(), 3);
    EXPECT_EQ(labels->SeparateAxisOnSeries(), c.Separate)
        << c.ArangeHorizontal << c.ParameterAxisEachSerie << c.UseMasterSkala;
    // Outside a column never, whatever a column would answer.
    EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_ValueAxisText>()->SeparateAxisOnSeries());
  }
}

TEST_F(AxisPartsTest, ValueAxisTreeInsideAColumn) {
  struct TCase {
    bool ArangeHorizontal, ParameterAxisEachSerie, UseMasterSkala, ShowsScale;
  };
  // Here the scale node shows exactly where ParameterAxisEachSerie is false. The two rows with
  // ArangeHorizontal set give the same picture as the two without it.
  const std::vector<TCase> cases = {
      {false, false, true, true}, {false, true, true, false}, {true, false, true, true}, {true, true, false, false},
  };
  for (const TCase& c : cases) {
    // The column's own UseMasterSkala stays false throughout; the value of the case goes to the
    // axis further down.
    const TColumnOptionsGuard guard({c.ArangeHorizontal, c.ParameterAxisEachSerie, false});
    TParentChain column;
    column.Add(kDataSeqID);
    auto* axis = column.Add(TG_Varnik::CreateRoot<TGClass_ValueAxis>(), 2);
    axis->SetUseMasterSkala(c.UseMasterSkala);
    std::vector<const TG_Varnik*> expected;
    if (c.ShowsScale) expected.push_back(axis->Skala());
    // The labels and the two sides are expected in every case, with the scale, if shown, ahead of
    // them. The sides stand directly below the axis: the Darstellung object that holds them has no
    // node in between.
    expected.insert(expected.end(), {axis->Beschriftung(), axis->Darstellung()->GetTopLeft(),
                                     axis->Darstellung()->GetBottomRight()});
    EXPECT_EQ(ShownChildren(*axis), expected) << c.ArangeHorizontal << c.ParameterAxisEachSerie << c.UseMasterSkala;
  }
}

}  // namespace
}  // namespace varnik
