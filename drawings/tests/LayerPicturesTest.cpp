// Layer pictures of layer tables, of "BOVUDERO" component rows and of a layer description, the
// display range, the sort of other tables, the component limits and the merged background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerTableIndex.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"

namespace varnik {
namespace {

// The column's settings with the texts in the signs' language.
struct TTestLayerPics : TSVO_LayerPics {
  // Legend texts are compared literally below, such as "Sand", so each set of pictures has to ask
  // for them in the language the signs are given in.
  TTestLayerPics() { TextTrc = kLayerSignLanguage; }
};

class LayerPicturesTest : public TLayerPicturesTest {
 protected:
  // LISTE differs from the other tables in the number passed behind its name, 11 against 2, and
  // that makes it the table that needs sorting in the tests. PETRO and COLOR of SCHICHT use the
  // same dictionary at levels 1 and 2, so that one row can carry a sign and a separate background
  // colour. BVSCHICHT ties its component rows to a main row through LAYERID and LAYERCNTR.
  LayerPicturesTest() : TLayerPicturesTest("layer-pictures") {
    AddType(*FDefinitions, "BOHRUNG", {"SCHICHT", "LISTE", "UGL"});
    TGClass_TableStructure* layers =
        AddTable(*FDefinitions, "SCHICHT", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO", "COLOR"});
    SetCoded(*layers, "PETRO", "TPETRO", 1);
    SetCoded(*layers, "COLOR", "TPETRO", 2);
    SetCoded(*AddTable(*FDefinitions, "LISTE", 11, {"PRJ_ID", "LOCID", "DEPTH", "PETRO"}), "PETRO", "TPETRO", 1);
    AddTable(*FDefinitions, "UGL", 2, {"PRJ_ID", "LOCID", "GCLASSDATA"}, kClassData);
    AddType(*FDefinitions, "BOVUDERO", {"BVSCHICHT"});
    TGClass_TableStructure* bovudero =
        AddTable(*FDefinitions, "BVSCHICHT", 2,
                 {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "KIND", "PETRO", "SBESTPROZ",
                  "SBESTFOLGE"},
                 kWithComponents);
    SetCoded(*bovudero, "KIND", "TKIND", 0);
    SetCoded(*bovudero, "PETRO", "TPETRO", 1);
  }

  // "top-bottom:drawtype:first main sign" of each picture.
  static std::string Describe(const TSVO_LayerPics& APictures) {
    // Draw types are printed as numbers and signs by their Index, so "0-2:0:1" means depths 0 to
    // 2, draw type 0 and sign index 1. A picture without main signs ends in "-", because
    // MainSigns[0] counts only when MainSignsC is above 0.
    std::string text;
    for (const TSVO_LayerPic* picture : APictures) {
      if (!text.empty()) text += ' ';
      text += FloatToStrPoint(picture->HG) + "-" + FloatToStrPoint(picture->LG) + ":" +
              std::to_string(picture->DrawType) + ":" +
              (picture->FillSign.MainSignsC > 0 ? std::to_string(picture->FillSign.MainSigns[0].Index) : "-");
    }
    return text;
  }

  // "share/order:first main sign" of a picture's components.
  static std::string Components(const TSVO_LayerPic& APicture) {
    // A picture without a component list and a picture with an empty list both give "", so an
    // expected "" does not tell the two apart.
    std::string text;
    if (!APicture.SubPics) return text;
    for (const TSVO_ComponentPic* component : *APicture.SubPics) {
      if (!text.empty()) text += ' ';
      text += std::to_string(component->Anteil) + "/" + std::to_string(component->Folge) + ":" +
              (component->FillSign.MainSignsC > 0 ? std::to_string(component->FillSign.MainSigns[0].Index) : "-");
    }
    return text;
  }
};

// The rows hold only bottoms, so each top is the bottom of the row before: 2, 5 and 9 give 0-2,
// 2-5 and 5-9. With the range 3 to 6 the layer 0-2 drops out, 2-5 is cut to 3-5 and 5-9 to 5-6. A
// layer that only touches the start of the range, as 0-2 does with 2 to 20, makes no picture
// either.
TEST_F(LayerPicturesTest, LayerTableRowsInTheDisplayRange) {
  auto object = NewObject("BOHRUNG");
  Row(*object, "SCHICHT", {{"DEPTH", "2"}, {"PETRO", "G"}});
  Row(*object, "SCHICHT", {{"DEPTH", "5"}, {"PETRO", "S"}});
  Row(*object, "SCHICHT", {{"DEPTH", "9"}, {"PETRO", "U"}});
  struct TCase {
    const char* Name;
    bool AutoRange;
    double Von, Bis;
    bool Made;
    const char* Expected;
  };
  const TCase cases[] = {
      {"automatic range", true, 0, 0, true, "0-2:0:1 2-5:0:2 5-9:0:3"},
      {"clipped to 3..6", false, 3, 6, true, "3-5:0:2 5-6:0:3"},
      {"the first row outside still gives the next top", false, 2, 20, true, "2-5:0:2 5-9:0:3"},
      {"from equal to to", false, 4, 4, false, ""},
  };
  for (const TCase& c : cases) {
    TTestLayerPics pictures;
    pictures.AutoRange = c.AutoRange;
    pictures.Von = c.Von;
    pictures.Bis = c.Bis;
    EXPECT_EQ(LAYERS_CalculateMergedTablePictures(*object, "SCHICHT", pictures), c.Made) << c.Name;
    EXPECT_EQ(Describe(pictures), c.Expected) << c.Name;
    // BreakProz is set even where the range is refused and the call returns false.
    EXPECT_EQ(pictures.BreakProz, 60) << c.Name;
  }
}

TEST_F(LayerPicturesTest, EmptyTablesUnknownSourcesAndTheSortOfOtherTables) {
  auto object = NewObject("BOHRUNG");
  TTestLayerPics pictures;
  pictures.BreakProz = 5;
  // This call makes the table exist without rows, which separates the empty table from the unknown
  // name "NOWHERE" below.
  object->TABLES_TableNeeded("SCHICHT");
  EXPECT_FALSE(LAYERS_CalculateMergedTablePictures(*object, "SCHICHT", pictures));
  // The 5 set above is overwritten although no picture was made.
  EXPECT_EQ(pictures.BreakProz, 60);
  EXPECT_FALSE(LAYERS_CalculateMergedTablePictures(*object, "NOWHERE", pictures));
  EXPECT_EQ(pictures.Count(), 0);

  // A table that is no layer table is sorted by bottom and made gap-free; a layer table is not.
  Row(*object, "LISTE", {{"DEPTH", "5"}, {"PETRO", "S"}});
  // Entered second but lying higher: in entry order this row would end at 2 below a layer ending
  // at 5. Sorted, it becomes 0-2 and its bottom is the top of the other row.
  Row(*object, "LISTE", {{"DEPTH", "2"}, {"PETRO", "G"}});
  EXPECT_TRUE(LAYERS_CalculateMergedTablePictures(*object, "LISTE", pictures));
  EXPECT_EQ(Describe(pictures), "0-2:0:1 2-5:0:2");
}

// Rows with LAYERCNTR 0 are the main rows, and only they carry DEPTHTO here, so 4, 6 and 8 give
// 0-4, 4-6 and 6-8. The main row's KIND picks the draw type: WL gives 1, EI gives 0 and FO gives
// 2. Layer 1 keeps three components with the shares 60, 33 and 33, which add up to 126. Scaled to
// 100 they are 60 * 100 / 126 = 47 and 33 * 100 / 126 = 26, cut to whole numbers, so their sum is
// 99.
TEST_F(LayerPicturesTest, BovuderoComponentsWithTheirSharesTrimmedAndScaled) {
  auto object = NewObject("BOVUDERO");
  const char* table = "BVSCHICHT";
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "4"}, {"KIND", "WL"}, {"PETRO", "G"}});
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"KIND", "LA"}, {"PETRO", "S"}, {"SBESTPROZ", "60"},
                       {"SBESTFOLGE", "2"}});
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "2"}, {"KIND", "SY"}, {"PETRO", "U"}, {"SBESTPROZ", "150"},
                       {"SBESTFOLGE", "1"}});
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "3"}, {"KIND", "LA"}, {"PETRO", "G"}, {"SBESTPROZ", "5"}});
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "4"}, {"KIND", "EI"}, {"PETRO", "G"}, {"SBESTPROZ", "30"}});
  Row(*object, table, {{"LAYERID", "1"}, {"LAYERCNTR", "5"}, {"KIND", "SY"}, {"PETRO", "U"}, {"SBESTPROZ", "viel"}});
  Row(*object, table, {{"LAYERID", "2"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "6"}, {"KIND", "EI"}, {"PETRO", "S"}});
  Row(*object, table, {{"LAYERID", "2"}, {"LAYERCNTR", "1"}, {"KIND", "LA"}, {"PETRO", "U"}});
  Row(*object, table, {{"LAYERID", "3"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "8"}, {"KIND", "FO"}, {"PETRO", "U"}});
  // No main row has this LAYERID, so the row makes no picture and adds no component to another
  // layer.
  Row(*object, table, {{"LAYERID", "x"}, {"LAYERCNTR", "1"}, {"KIND", "LA"}, {"PETRO", "G"}});
  TTestLayerPics pictures;
  ASSERT_TRUE(LAYERS_CalculateMergedTablePictures(*object, table, pictures));
  EXPECT_EQ(Describe(pictures), "0-4:1:1 4-6:0:2 6-8:2:3");
  // 150 and "viel" are no shares (-1 counts 100 / 3), 5 is below the minimum, a plain kind is no
  // component;
  // a symbol carries its row's sign too.
  EXPECT_EQ(Components(*pictures.At(0)), "47/2:2 26/1:3 26/0:3");
  EXPECT_EQ(pictures.At(0)->SubPics->At(1)->DrawType, svocdt_symbol);
  EXPECT_EQ(pictures.At(0)->SubPics->At(1)->SymbolNr, 7);
  EXPECT_EQ(pictures.At(0)->SubPics->At(0)->LegendText, "Sand");
  // Layer 2 does have an LA row, but its main row is of the plain kind EI and the picture stays
  // without components. Layer 3 has no component rows.
  EXPECT_EQ(Components(*pictures.At(1)), "");
  EXPECT_EQ(Components(*pictures.At(2)), "");

  // Only the largest MaxInterCount stay.
  TTestLayerPics limited;
  limited.MaxInterCount = 1;
  // With the minimum at 0 the share of 5 is no longer dropped for its size, so the count limit has
  // to remove it. Scaling follows the limit: 60 is the only share left and becomes 100.
  limited.MinInterPercent = 0;
  ASSERT_TRUE(LAYERS_CalculateMergedTablePictures(*object, table, limited));
  EXPECT_EQ(Components(*limited.At(0)), "100/2:2");
}

// A layer with several ground types has no sign of its own, hence the "-", and splits 100 evenly:
// three types get 33 each. With a single type the sign goes to the picture itself and no component
// is made. The layer without types makes no picture, so the pictures end at 5 although the
// description reaches 9.
TEST_F(LayerPicturesTest, LayerDescriptionGroundTypesBecomeComponents) {
  auto object = NewObject("BOHRUNG");
  auto description = TG_Varnik::CreateRoot<TTestLayerDescription>();
  description->AddLayer(0, 3, {"G", "S", "U"});
  description->AddLayer(3, 5, {"S"});
  description->AddLayer(5, 9, {});
  // The description is handed over to the object here, so the local pointer must not be used
  // afterwards.
  HoldLayerDescription(*object, "UGL", std::move(description));
  TTestLayerPics pictures;
  ASSERT_TRUE(LAYERS_CalculateMergedTablePictures(*object, "UGL", pictures));
  // Pictures of a layer description get another BreakProz than the 60 of pictures made from table
  // rows.
  EXPECT_EQ(pictures.BreakProz, 73);
  EXPECT_EQ(Describe(pictures), "0-3:1:- 3-5:0:2");
  EXPECT_EQ(Components(*pictures.At(0)), "33/1:1 33/1:2 33/1:3");
  // A component repeats the depths of its picture.
  EXPECT_EQ(pictures.At(0)->SubPics->At(2)->HG, 0);
  EXPECT_EQ(pictures.At(0)->SubPics->At(2)->LG, 3);
  EXPECT_EQ(Components(*pictures.At(1)), "");

  TTestLayerPics clipped;
  ClipTo(clipped, 4, 10);
  ASSERT_TRUE(LAYERS_CalculateMergedTablePictures(*object, "UGL", clipped));
  EXPECT_EQ(Describe(clipped), "4-5:0:2");
}

TEST_F(LayerPicturesTest, MergedBuildsTakeTheBackgroundLevelsColour) {
  auto object = NewObject("BOHRUNG");
  Row(*object, "SCHICHT", {{"DEPTH", "2"}, {"PETRO", "G"}, {"COLOR", "RED"}});
  Row(*object, "SCHICHT", {{"DEPTH", "5"}, {"PETRO", "S"}});
  TTestLayerPics pictures;
  // Sign and colour come from different levels of the same row: G at level 1 gives the sign index
  // 1, RED at level 2 gives the background 0x0000FF.
  pictures.DoMerge = true;
  pictures.SignLevel = 1;
  pictures.BackColorLevel = 2;
  ASSERT_TRUE(LAYERS_CalculateMergedTablePictures(*object, "SCHICHT", pictures));
  ASSERT_EQ(pictures.Count(), 2);
  EXPECT_EQ(pictures.At(0)->FillSign.MainSigns[0].Index, 1);
  EXPECT_EQ(pictures.At(0)->FillSign.MainSigns[0].BackColor, 0x0000FFu);
  // No sign at the background level: white.
  EXPECT_EQ(pictures.At(1)->FillSign.MainSigns[0].BackColor, SignColorWhite);
}

// The merge is called directly on pictures made by hand. They start green and the background is
// red, so neither a red nor a white result can be mistaken for a colour left untouched. The
// background holds one picture with one component, which leaves the second picture and the second
// component of the first without a counterpart.
TEST_F(LayerPicturesTest, APictureWithoutBackgroundCounterpartTurnsWhite) {
  TLayerSign red;
  red.MainSignsC = 1;
  // The third value is the BackColor, the only one that the green copy changes.
  red.MainSigns[0] = {4, 1, 0x0000FF, 0, 0, 0};
  TLayerSign green = red;
  green.MainSigns[0].BackColor = 0x00FF00;
  TTestLayerPics pictures;
  pictures.Insert(std::make_unique<TSVO_LayerPic>(0, 1, green, TConsistencyRefs{}));
  pictures.Insert(std::make_unique<TSVO_LayerPic>(1, 2, green, TConsistencyRefs{}));
  // SubPicsNeeded has to come before the second component is inserted, because that insert goes
  // through SubPics directly and relies on the list being there.
  pictures.At(0)->SubPicsNeeded().Insert(std::make_unique<TSVO_ComponentPic>())->FillSign = green;
  auto second = std::make_unique<TSVO_ComponentPic>();
  second->FillSign = green;
  pictures.At(0)->SubPics->Insert(std::move(second));
  TSVO_LayerPics background;
  background.Insert(std::make_unique<TSVO_LayerPic>(0, 1, red, TConsistencyRefs{}));
  background.At(0)->SubPicsNeeded().Insert(std::make_unique<TSVO_ComponentPic>())->FillSign = red;
  MergeLayerBackColors(pictures, background);
  EXPECT_EQ(pictures.At(0)->FillSign.MainSigns[0].BackColor, 0x0000FFu);
  EXPECT_EQ(pictures.At(0)->SubPics->At(0)->FillSign.MainSigns[0].BackColor, 0x0000FFu);
  EXPECT_EQ(pictures.At(0)->SubPics->At(1)->FillSign.MainSigns[0].BackColor, SignColorWhite);
  EXPECT_EQ(pictures.At(1)->FillSign.MainSigns[0].BackColor, SignColorWhite);
}

TEST_F(LayerPicturesTest, TheTableIndexAnswersAsTheTable) {
  auto object = NewObject("BOVUDERO");
  const char* table = "BVSCHICHT";
  const std::vector<std::vector<std::pair<std::string, std::string>>> rows = {
      {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "4"}},
      {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "1"}},
      {{"LAYERID", "2"}, {"LAYERCNTR", "1"}, {"DEPTHTO", "5"}},  // before its main row
      {{"LAYERID", "2"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "6"}},
      {{"LAYERID", "x"}, {"LAYERCNTR", "1"}},                    // layer 0: no main row
      {{"LAYERID", "2"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "7"}},  // a second main row of layer 2
      {{"LAYERID", "3"}, {"LAYERCNTR", "0"}},
      {{"LAYERID", "3"}, {"LAYERCNTR", "2"}, {"DEPTHFROM", "8"}, {"DEPTHTO", "9"}},
  };
  for (const auto& values : rows) Row(*object, table, values);
  const TGClass_Table& layers = *object->TABLES_FindTable(table);
  const TLayerTableIndex index(layers);
  // The second main row of layer 2 counts as well, so three layers have four main rows.
  EXPECT_EQ(index.MainRows().size(), 4u);
  // Both main rows of layer 2 and the component row standing before them.
  EXPECT_EQ(index.RowsOf(2).size(), 3u);
  // The row with LAYERID "x" is filed under layer 0.
  EXPECT_EQ(index.RowsOf(0).size(), 1u);
  for (std::int32_t i = 0; i < layers.GetRecordCount(); ++i) {
    double top = 0, bottom = 0, indexTop = 0, indexBottom = 0;
    // The index's flags start as true and the table's as false, so a flag that the index fails to
    // write shows up wherever the table answers false.
    bool topCalculated = false, bottomCalculated = false, indexTopCalculated = true, indexBottomCalculated = true;
    layers.GetLayerTopBottom(layers.FindRecord(i), top, bottom, topCalculated, bottomCalculated);
    index.GetLayerTopBottom(*layers.FindRecord(i), indexTop, indexBottom, indexTopCalculated, indexBottomCalculated);
    EXPECT_EQ(CompareDepth(indexTop, top), 0) << i;
    EXPECT_EQ(CompareDepth(indexBottom, bottom), 0) << i;
    EXPECT_EQ(indexTopCalculated, topCalculated) << i;
    EXPECT_EQ(indexBottomCalculated, bottomCalculated) << i;
  }
}

}  // namespace
}  // namespace varnik
