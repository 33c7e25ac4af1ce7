// Symbol-log pictures on a dictionary and layer tables the tests build: the group rule, the two
// references, the gap filling around components, and the layer-description path through a test
// class data.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "objects/grounddesc/GroundLayerInfo.h"
#include "drawings/logs/SymbolLogPictures.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

// The enumerator is a bit number, so it is shifted into a mask before it goes to AddTable as a
// table flag.
constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;
constexpr std::int32_t kGroup = 17;  // codes of symbol-log group 2

// A layer description of fixed layers: each (layer, sub layer, ground type) has a "PETRO" value.
class TTestLayerDescription : public TG_Varnik {
 public:
  const TVarnikClass& VarnikClass() const override { return FClass; }
  std::int32_t GObjectClassData_GetLayerCount() const override { return static_cast<std::int32_t>(Layers.size()); }
  // An index beyond the list makes at() throw instead of returning false, so a caller that runs
  // past the layer count fails the test.
  bool GObjectClassData_GetLayer(std::int32_t ALayerIndex, TGroundLayerInfo& ALayer) const override {
    ALayer = Layers.at(static_cast<std::size_t>(ALayerIndex));
    return true;
  }
  // A layer without an entry has no sub layers; looking it up with find keeps this const and adds
  // no empty entry.
  std::int32_t GObjectClassData_GetSubLayerCount(std::int32_t ALayerIndex) const override {
    const auto found = SubLayers.find(ALayerIndex);
    return found == SubLayers.end() ? 0 : static_cast<std::int32_t>(found->second.size());
  }
  bool GObjectClassData_GetSubLayer(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                    TGroundSubLayerInfo& ASubLayer) const override {
    ASubLayer = SubLayers.at(ALayerIndex).at(static_cast<std::size_t>(ASubLayerIndex));
    return true;
  }
  // Sub layer index -1 means the layer itself. A key missing from Petro gives false and leaves
  // both output pointers as they were, which is how a test stages a ground type without data.
  bool GObjectClassData_CreateStructureAndRuntimeRecord(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                                        std::int32_t AGroundTypeIndex,
                                                        std::unique_ptr<TG_Varnik>& AStructure,
                                                        std::unique_ptr<TG_Varnik>& ARecord) const override {
    const auto found = Petro.find({ALayerIndex, ASubLayerIndex, AGroundTypeIndex});
    if (found == Petro.end()) return false;
    // The caller takes ownership of the result, so it gets a copy and the fixture's table
    // structure stays where it is.
    AStructure = Structure->CreateCopy();
    auto record = TG_Varnik::CreateRoot<TGClass_Record>();
    // The index is looked up in the same structure that was copied, so record and structure agree
    // on where "PETRO" is.
    record->SetValue(Structure->GetFieldDefs()->FindFieldIndex("PETRO"), found->second);
    ARecord = std::move(record);
    return true;
  }

  // Not owned. It must be set before a key present in Petro is asked for, because that path
  // dereferences it.
  const TGClass_TableStructure* Structure = nullptr;
  std::vector<TGroundLayerInfo> Layers;
  std::map<std::int32_t, std::vector<TGroundSubLayerInfo>> SubLayers;
  // Keyed by layer, sub layer or -1, and ground type, all counted from 0.
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::string> Petro;

 private:
  TVarnikClass FClass{"TTestLayerDescription", &TG_Varnik::StaticVarnikClass(), nullptr};
};

class SymbolLogPicturesTest : public TLogPicturesTest {
 protected:
  SymbolLogPicturesTest() : TLogPicturesTest("symbol-log") {
    // A, B, C and E in group 2, D in group 3, X no symbol-log code, N in group 2 without graphic.
    AddDictionary("SYMB", {{"A", "Mit A [Anm.]", 2, 11, 2, 5},
                           {"B", "Mit B", 2, 12, 2},
                           {"C", "Mit C", 2, 13, 2},
                           {"E", "Mit E", 2, 14, 2},
                           {"D", "Mit D", 2, 21, 3},
                           {"X", "Ohne", 0, 0, 0},
                           {"N", "Ungezeichnet", 0, 0, 2}});
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "PLAIN", "COMP", "DESC", "GROUND"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    // Two fields share the dictionary, so that a second field can supply a reference the first one
    // leaves free.
    TGClass_TableStructure* plain = AddTable(*FDefinitions, "PLAIN", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO", "ADD"});
    SetNumeric(*plain, {"DEPTH"});
    SetDictionary(*plain, "PETRO", "SYMB");
    SetDictionary(*plain, "ADD", "SYMB");
    TGClass_TableStructure* comp =
        AddTable(*FDefinitions, "COMP", 2, {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO"},
                 kComponents);
    SetNumeric(*comp, {"DEPTHFROM", "DEPTHTO"});
    SetDictionary(*comp, "PETRO", "SYMB");
    // Kept in a member because the layer description hands out copies of this structure; its
    // "PETRO" field needs the dictionary for the codes to be found.
    FDescription = AddTable(*FDefinitions, "DESC", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"});
    SetDictionary(*FDescription, "PETRO", "SYMB");
    AddTable(*FDefinitions, "GROUND", 2, {"PRJ_ID", "LOCID", "GCLASSDATA"},
             1u << TGClass_TableDescription::tob_IsClassData);
    FObject = NewObject("BOHRUNG");
  }

  // Counter 0 marks the row of the layer itself. It stores no top: the layer starts at the bottom
  // of the one before it, or at 0 for the first.
  void MainRow(std::string_view ALayerID, std::string_view ABottom, std::string_view APetro) {
    Row(*FObject, "COMP",
        {{"LAYERID", std::string(ALayerID)},
         {"LAYERCNTR", "0"},
         {"DEPTHTO", std::string(ABottom)},
         {"PETRO", std::string(APetro)}});
  }
  // Components repeat the layer's ID with a counter from 1 upwards and bring a top of their own.
  void ComponentRow(std::string_view ALayerID, std::string_view ACounter, std::string_view ATop,
                    std::string_view ABottom, std::string_view APetro) {
    Row(*FObject, "COMP",
        {{"LAYERID", std::string(ALayerID)},
         {"LAYERCNTR", std::string(ACounter)},
         {"DEPTHFROM", std::string(ATop)},
         {"DEPTHTO", std::string(ABottom)},
         {"PETRO", std::string(APetro)}});
  }

  // Each picture as "top..bottom:symbol,symbol".
  static std::vector<std::string> Describe(const TGOG_SymbolLogPictures& APictures) {
    std::vector<std::string> result;
    for (const TGOG_SymbolLogPicture* picture : APictures) {
      // Depths are written in tenths as whole numbers, so 2.0 becomes "20". A reference that was
      // not filled prints as 0.
      const auto depth = [](double d) { return std::to_string(static_cast<int>(d * 10)); };
      result.push_back(depth(picture->PictureTop) + ".." + depth(picture->PictureBottom) + ":" +
                       std::to_string(picture->ConsistencyRefs[0].SymbolNr) + "," +
                       std::to_string(picture->ConsistencyRefs[1].SymbolNr));
    }
    return result;
  }

  // Starts with an empty picture list on each call, so results do not add up over several calls in
  // one test. AResult may be null when the return value is of no interest.
  std::vector<std::string> Pictures(std::string_view ASource, std::int32_t AGroup, bool AComponents,
                                    bool* AResult = nullptr) {
    TGOG_SymbolLogPictures pictures;
    const bool result =
        LAYERS_CalcSymbolLogPictures(*FObject, ASource, AGroup, AComponents, pictures, kTestSignLanguage);
    if (AResult != nullptr) *AResult = result;
    return Describe(pictures);
  }

  TGClass_TableStructure* FDescription = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(SymbolLogPicturesTest, CodesOfTheGroupGiveTheFirstTwoReferences) {
  // Group 17 shows codes of dictionary group 2, and 18 those of group 3, which here is D alone. In
  // "X,N,B" the first two are skipped without using up a reference, so B becomes reference 0 and
  // the picture reads "0..20:12,0".
  struct Case {
    const char* Petro;
    const char* Add;
    std::int32_t Group;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> cases = {
      {"A", "", 17, {"0..20:11,0"}},
      {"A", "", 18, {}},  // group 2 is shown only by 17
      {"D", "", 18, {"0..20:21,0"}},
      {"A,B,C", "", 17, {"0..20:11,12"}},  // the third code is not shown
      {"X,N,B", "", 17, {"0..20:12,0"}},   // no group, no graphic: skipped
      {"A", "C", 17, {"0..20:11,13"}},     // the second field fills reference 1
      {"Q,A", "", 17, {"0..20:11,0"}},     // an unknown code is passed over
      {"", "", 17, {}},
  };
  for (const Case& c : cases) {
    // A new object per case keeps the rows of earlier cases out of the result.
    FObject = NewObject("BOHRUNG");
    Row(*FObject, "PLAIN", {{"DEPTH", "2.0"}, {"PETRO", c.Petro}, {"ADD", c.Add}});
    bool result = false;
    EXPECT_EQ(Pictures("PLAIN", c.Group, false, &result), c.Expected) << c.Petro << " " << c.Group;
    // True is returned exactly when at least one picture came out.
    EXPECT_EQ(result, !c.Expected.empty());
  }
}

TEST_F(SymbolLogPicturesTest, TheReferenceCarriesSignAndLegendText) {
  Row(*FObject, "PLAIN", {{"DEPTH", "2.0"}, {"PETRO", "A"}});
  TGOG_SymbolLogPictures pictures;
  // Stops here if there is no picture, because At(0) below needs one.
  ASSERT_TRUE(LAYERS_CalcSymbolLogPictures(*FObject, "PLAIN", kGroup, false, pictures, kTestSignLanguage));
  const TConsistencyRef& ref = pictures.At(0)->ConsistencyRefs[0];
  EXPECT_EQ(ref.DrawType, 2);
  EXPECT_EQ(ref.FillSign.MainSign[0].Index, 5);
  // The dictionary text is "Mit A [Anm.]"; the part in brackets does not reach the legend.
  EXPECT_EQ(ref.LegendText, "Mit A");
}

TEST_F(SymbolLogPicturesTest, GapsAroundComponentsTakeTheLayersSymbols) {
  struct Case {
    const char* Name;
    std::vector<std::tuple<const char*, const char*, const char*>> Components;  // top, bottom, petro
    const char* LayerPetro;
    bool UseComponents;
    std::vector<std::string> Expected;
  };
  // In the first case the layer covers 0 to 10 with A, and the components cover 2 to 3 and 5 to 6.
  // The remaining stretches 0 to 2, 3 to 5 and 6 to 10 become pictures with symbol 11. With X as
  // the layer's code the same stretches stay empty, and a component reaching the bottom leaves no
  // stretch after it.
  const std::vector<Case> cases = {
      {"two components",
       {{"2.0", "3.0", "B"}, {"5.0", "6.0", "C"}},
       "A",
       true,
       {"0..20:11,0", "20..30:12,0", "30..50:11,0", "50..60:13,0", "60..100:11,0"}},
      {"component mode off", {{"2.0", "3.0", "B"}}, "A", false, {"0..100:11,0"}},
      {"no own codes", {{"2.0", "3.0", "B"}, {"5.0", "6.0", "C"}}, "X", true, {"20..30:12,0", "50..60:13,0"}},
      // a component without a picture leaves no gap: the layer covers it
      {"component without codes", {{"2.0", "3.0", "X"}}, "A", true, {"0..100:11,0"}},
      {"component to the bottom", {{"4.0", "10.0", "B"}}, "A", true, {"0..40:11,0", "40..100:12,0"}},
  };
  for (const Case& c : cases) {
    FObject = NewObject("BOHRUNG");
    MainRow("1", "10.0", c.LayerPetro);
    // Counting starts at 1 because 0 belongs to the layer row.
    std::int32_t counter = 1;
    for (const auto& [top, bottom, petro] : c.Components)
      ComponentRow("1", std::to_string(counter++), top, bottom, petro);
    EXPECT_EQ(Pictures("COMP", kGroup, c.UseComponents), c.Expected) << c.Name;
  }
}

// Layer 2 starts at 4.0 but its component already at 3.0, so there is nothing to fill before it
// and no picture with reversed depths may appear. Below the component, 6 to 10 is filled with A.
// Layer 1 has code X and gives no picture.
TEST_F(SymbolLogPicturesTest, AComponentAboveTheLayerTopAddsNoGapBeforeIt) {
  MainRow("1", "4.0", "X");
  MainRow("2", "10.0", "A");
  ComponentRow("2", "1", "3.0", "6.0", "B");
  EXPECT_EQ(Pictures("COMP", kGroup, true), (std::vector<std::string>{"30..60:12,0", "60..100:11,0"}));
}

TEST_F(SymbolLogPicturesTest, LayerDescriptionsStopAtTheFirstGroundTypeThatGaveSomething) {
  auto description = std::make_unique<TTestLayerDescription>();
  // Set while the pointer is still held here; the description is moved into the table further
  // down.
  description->Structure = FDescription;
  for (const auto& [top, bottom] : {std::pair{0.0, 4.0}, std::pair{4.0, 10.0}, std::pair{10.0, 12.0}}) {
    TGroundLayerInfo layer;
    layer.Top = top;
    layer.Bottom = bottom;
    layer.GroundTypeCount = 2;
    description->Layers.push_back(layer);
  }
  // Layer 0: its first ground type has no symbol, the second one has.
  description->Petro[{0, -1, 0}] = "X";
  description->Petro[{0, -1, 1}] = "B";
  // Layer 1: own symbol A, a sub layer 5..6 with C, one with an undefined bottom.
  description->Petro[{1, -1, 0}] = "A";
  // E never shows: ground type 0 of this layer has already given A, so the search ends before it.
  description->Petro[{1, -1, 1}] = "E";
  description->Petro[{1, 0, 0}] = "C";
  // Sub layer 1 has a valid code, so its missing picture is due to the undefined bottom alone.
  description->Petro[{1, 1, 0}] = "C";
  const auto subLayer = [](double ATop, double ABottom, bool ABottomDefined) {
    TGroundSubLayerInfo sub;
    sub.Top = ATop;
    sub.Bottom = ABottom;
    sub.TopDefined = true;
    sub.BottomDefined = ABottomDefined;
    return sub;
  };
  // The position in this list is the sub layer index used in the Petro keys above.
  description->SubLayers[1] = {subLayer(5, 6, true), subLayer(7, 8, false)};
  // Layer 2: no structure for its ground types.
  FObject->TABLES_TableNeeded("GROUND")->SetTableClassData(std::move(description));

  // Without components, layer 1 is one picture from 4 to 10. With them, the sub layer 5 to 6
  // splits it, and 7 to 8 is covered by the layer's own symbol. Layer 2 adds nothing in either
  // mode.
  EXPECT_EQ(Pictures("GROUND", kGroup, false), (std::vector<std::string>{"0..40:12,0", "40..100:11,0"}));
  EXPECT_EQ(Pictures("GROUND", kGroup, true),
            (std::vector<std::string>{"0..40:12,0", "40..50:11,0", "50..60:13,0", "60..100:11,0"}));
}

TEST_F(SymbolLogPicturesTest, OtherDataGivesFalse) {
  // Starts as true, so the expected false must have come from the call.
  bool result = true;
  EXPECT_TRUE(Pictures("MISSING", kGroup, true, &result).empty());
  EXPECT_FALSE(result);
  // Asks for the table without adding a row: a defined but empty table gives the same answer as an
  // unknown one.
  FObject->TABLES_TableNeeded("COMP");
  EXPECT_TRUE(Pictures("COMP", kGroup, true, &result).empty());
  EXPECT_FALSE(result);
}

}  // namespace
}  // namespace varnik
