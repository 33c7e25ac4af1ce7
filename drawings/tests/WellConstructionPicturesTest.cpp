// Well-construction pictures on well tables, a well dictionary and well settings the tests
// build: borehole and back-fill intervals, the split against borehole sections, casing strings
// and their spacing, special elements, piezometers, measuring points and the default macros.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"

namespace varnik {
namespace {

using TRow = std::vector<std::pair<std::string, std::string>>;

// Runs WELL_CalcPictures on table rows held in memory. The constructor builds the definitions, the
// dictionary and an object without rows in the tables under test; a test adds rows and turns on
// texts, calls Calculate, and then reads the results from FElements. Rows and settings have to be
// in place before Calculate. A test may call it again on the same FElements, and the expected
// lists then hold the last run alone.
class WellConstructionPicturesTest : public TLogPicturesTest {
 protected:
  WellConstructionPicturesTest() : TLogPicturesTest("well-pictures") {
    // Expected values below lean on single columns of these entries: the 6 that ends ROHR returns
    // negated as a casing's wall value, the 9 of KIES is its fill sign's index, and the number
    // after the text is the DrawType (FIL 2, SPITZE 4). The bracketed part of FIL's text is there
    // to be dropped from the legend. Changing an entry changes those tests.
    AddDictionary("WELL", {{"ROHR", "Vollrohr", 1, 0, 0, 3, 0, 0, 2, 1, 0, 6},
                           {"FIL", "Filterrohr [Schlitz]", 2, 4, 0, 8, 0, 0, 3, 2, 0, 0, true},
                           {"KIES", "Filterkies", 0, 0, 0, 9},
                           {"TON", "Tonsperre", 0, 0, 0, 10},
                           {"SPITZE", "Spitze", 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
                           {"KONUS", "Konus", 5},
                           {"PUMPE", "Pumpe", 21}});
    FType = AddType(*FDefinitions, "BRUNNEN", {"GEN", "BORE", "FILL", "CASE", "SPEC", "IBSPDATA"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
    TGClass_TableStructure* bore =
        AddTable(*FDefinitions, "BORE", 27, {"PRJ_ID", "LOCID", "INTV", "BLBEG", "BLEND", "BLWIDE", "BLCODE"});
    SetNumeric(*bore, {"BLBEG", "BLEND", "BLWIDE"});
    SetDictionary(*bore, "BLCODE", "WELL");
    FFill = AddTable(*FDefinitions, "FILL", 28, {"PRJ_ID", "LOCID", "INTV", "VFCODE", "VFBEG", "VFEND", "VFWIDE"});
    SetNumeric(*FFill, {"VFBEG", "VFEND", "VFWIDE"});
    SetDictionary(*FFill, "VFCODE", "WELL");
    FCase = AddTable(*FDefinitions, "CASE", 29,
                     {"PRJ_ID", "LOCID", "INTV", "TOURID", "ELCODE", "ELBEG", "ELEND", "ELWIDE", "ELTHICKN", "INVID"});
    SetNumeric(*FCase, {"ELBEG", "ELEND", "ELWIDE", "ELTHICKN"});
    SetDictionary(*FCase, "ELCODE", "WELL");
    TGClass_TableStructure* spec = AddTable(
        *FDefinitions, "SPEC", 30, {"PRJ_ID", "LOCID", "INTV", "ELCODE", "ELBEG", "ELEND", "ELWIDE", "ELTHICKN"});
    SetNumeric(*spec, {"ELBEG", "ELEND", "ELWIDE", "ELTHICKN"});
    SetDictionary(*spec, "ELCODE", "WELL");
    AddTable(*FDefinitions, "IBSPDATA", 8, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "SPDSTGW"});
    FObject = NewObject("BRUNNEN");
    FWellText = TG_Varnik::CreateRoot<TGClass_WellText>();
    FPiezometers = TG_Varnik::CreateRoot<TGClass_Piezometers>();
    // Every text starts switched off, so a result holds just the texts a test asks for with
    // SetText.
    for (std::int32_t item = TGClass_WellText::kFirstColumnIdent; item <= TGClass_WellText::kLastColumnIdent; ++item)
      FWellText->Column(item)->SetDrawText(false);
  }

  // The default alignment 0 matters: such a text carries the diameter at its depth in FolgDum,
  // which the first test checks.
  void SetText(std::int32_t AItem, std::string_view AMacro, std::uint8_t ATickAlign = 0) {
    TGClass_WellTableText* text = FWellText->Column(AItem);
    text->SetDrawText(true);
    text->SetTextMacro(AMacro);
    text->SetTickAlign(ATickAlign);
  }
  void Borehole(const char* ABegin, const char* AEnd, const char* AWidth) {
    // INTV 1 is the version that Calculate asks for; a row with another value would not belong to
    // the calculated well. All the row helpers write the same one.
    Row(*FObject, "BORE", {{"INTV", "1"}, {"BLBEG", ABegin}, {"BLEND", AEnd}, {"BLWIDE", AWidth}});
  }
  // Leaving the width empty is a case of its own: the interval is then cut at the borehole
  // sections and takes their widths, while a given width is kept as it is.
  void Backfill(const char* ACode, const char* ABegin, const char* AEnd, const char* AWidth = "") {
    Row(*FObject, "FILL", {{"INTV", "1"}, {"VFCODE", ACode}, {"VFBEG", ABegin}, {"VFEND", AEnd}, {"VFWIDE", AWidth}});
  }
  // An empty thickness makes the wall value come from the dictionary sign. AINVID ties a screen to
  // its row in IBSPDATA, so both must carry the same key.
  void Casing(const char* AString, const char* ACode, const char* ABegin, const char* AEnd, const char* AWidth,
              const char* AThickness = "", const char* AINVID = "") {
    Row(*FObject, "CASE",
        {{"INTV", "1"},
         {"TOURID", AString},
         {"ELCODE", ACode},
         {"ELBEG", ABegin},
         {"ELEND", AEnd},
         {"ELWIDE", AWidth},
         {"ELTHICKN", AThickness},
         {"INVID", AINVID}});
  }
  void Special(const char* ACode, const char* ABegin, const char* AEnd, const char* AWidth) {
    Row(*FObject, "SPEC", {{"INTV", "1"}, {"ELCODE", ACode}, {"ELBEG", ABegin}, {"ELEND", AEnd}, {"ELWIDE", AWidth}});
  }

  void Calculate() { WELL_CalcPictures(*FObject, 1, FElements, FPiezometers.get(), FWellText.get(), 1, ""); }

  // Keeps the list's own order, so comparisons also check the sorting. It serves the borehole and
  // the back-fill pictures alike.
  static std::vector<std::tuple<double, double, double>> Intervals(const TSVO_BackFillPics& APictures) {
    std::vector<std::tuple<double, double, double>> result;
    for (const TSVO_BackFillPic* picture : APictures)
      result.emplace_back(picture->DepthFrom, picture->DepthTo, picture->Diameter);
    return result;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> result;
    for (const TSVO_WellTextPic* text : FElements.ElementTexts) result.push_back(text->Beschrift);
    return result;
  }
  std::vector<double> DepthMarks() const {
    std::vector<double> result;
    for (int i = 0; i < FElements.DepthTexts.Count(); ++i) result.push_back(FElements.DepthTexts[i]);
    return result;
  }

  // These point at structures made by the constructor. The last test replaces FDefinitions and
  // uses none of them afterwards.
  TGClass_ObjectType* FType = nullptr;
  TGClass_TableStructure* FFill = nullptr;
  TGClass_TableStructure* FCase = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_WellText> FWellText;
  std::unique_ptr<TGClass_Piezometers> FPiezometers;
  // Holds input as well as output: BoreHolePercent and the depth alignment of WellTextOptions are
  // set here before Calculate, which reads them.
  TSVO_DrawWellElements FElements;
};

TEST_F(WellConstructionPicturesTest, BoreholeIntervalsAndTheirText) {
  SetText(TGClass_WellText::TextBoreholeIdent, "Bohrung");
  Borehole("0", "6", "300");
  Borehole("10", "8", "250");  // an end above the begin is the begin
  Calculate();
  using TInterval = std::tuple<double, double, double>;
  EXPECT_EQ(Intervals(FElements.BoreholeElements), (std::vector<TInterval>{{0, 6, 300}, {10, 10, 250}}));
  // Each interval gives a mark for its begin and one for its end, and equal depths are not merged:
  // the interval corrected to 10..10 leaves 10 twice.
  EXPECT_EQ(DepthMarks(), (std::vector<double>{0, 6, 10, 10}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Bohrung", "Bohrung"}));
  EXPECT_EQ(FElements.MaxBoreholeDiameter, 300);
  EXPECT_EQ(FElements.MaxDepth, 10);
  EXPECT_TRUE(FElements.HasWellDesignElements);
  // A text of alignment 0 takes the borehole's diameter at its depth.
  EXPECT_EQ(FElements.ElementTexts.At(0)->FolgDum, 300);
}

// The three intervals overlap so that their middles come close together: 2, 4 and 4.2. In
// automatic mode 4 stays, being 2 away from the first text, while 4.2 is only 0.2 from the second
// and moves to (4.2 + 4.6) / 2 = 4.4.
TEST_F(WellConstructionPicturesTest, TextDepthsFollowTheDepthAlignment) {
  SetText(TGClass_WellText::TextBoreholeIdent, "B");
  Borehole("0", "4", "300");
  Borehole("3", "5", "250");
  Borehole("3.8", "4.6", "200");
  struct Case {
    TDepthAlign Align;
    std::vector<double> Depths;
  };
  const std::vector<Case> cases = {
      {da_Top, {0, 3, 3.8}},
      {da_Bottom, {4, 4.6, 5}},  // the texts are kept in depth order
      {da_Center, {2, 4, 4.2}},
      // Automatic: the middle, moved half way to the bottom when within 0.5 of an earlier text.
      {da_Automatic, {2, 4, 4.4}},
  };
  for (const Case& c : cases) {
    // The rows stay the same for all cases; only the option changes before each recalculation.
    FElements.WellTextOptions->SetDepthAlign(c.Align);
    Calculate();
    std::vector<double> depths;
    for (const TSVO_WellTextPic* text : FElements.ElementTexts) depths.push_back(text->Teufe);
    ASSERT_EQ(depths.size(), c.Depths.size());
    // Compared with a tolerance because depths such as 3.8 and 4.6 have no exact binary value.
    for (std::size_t i = 0; i < depths.size(); ++i)
      EXPECT_NEAR(depths[i], c.Depths[i], 1e-9) << static_cast<int>(c.Align) << " " << i;
  }
}

// The borehole pictures depend on the borehole text being on. The depth marks and the largest
// diameter do not, so the scale of the well stays the same when the text is off.
TEST_F(WellConstructionPicturesTest, WithoutTheBoreholeTextOnlyTheDrawingGoes) {
  Borehole("0", "6", "300");
  Calculate();
  EXPECT_EQ(FElements.BoreholeElements.Count(), 0);
  EXPECT_EQ(DepthMarks(), (std::vector<double>{0, 6}));
  EXPECT_EQ(FElements.MaxBoreholeDiameter, 300);
}

TEST_F(WellConstructionPicturesTest, ABackfillWithoutWidthIsSplitAgainstTheBoreholeSections) {
  SetText(TGClass_WellText::TextBackfillIdent, "Kies");
  Borehole("0", "12", "200");
  Borehole("12", "30", "150");
  Backfill("KIES", "0", "20");
  Calculate();
  using TInterval = std::tuple<double, double, double>;
  EXPECT_EQ(Intervals(FElements.BackFillElements), (std::vector<TInterval>{{0, 12, 200}, {12, 20, 150}}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Kies"}));  // the piece repeats the text: printed once
  // The text stands at the middle of the unsplit record.
  EXPECT_DOUBLE_EQ(FElements.ElementTexts.At(0)->Teufe, 10);
  EXPECT_EQ(FElements.BackFillElements.At(0)->FillSign.MainSign[0].Index, 9);
}

// No text is turned on here: unlike borehole pictures, back-fill pictures are made without one. A
// record may be cut more than once, as 2..20 is at 5 and at 12, and each piece looks up its own
// width.
TEST_F(WellConstructionPicturesTest, SplitPiecesTakeTheirOwnTurn) {
  using TInterval = std::tuple<double, double, double>;
  struct Case {
    std::vector<std::tuple<const char*, const char*, const char*>> Sections;
    const char* From;
    const char* To;
    std::vector<TInterval> Expected;
  };
  const std::vector<Case> cases = {
      {{{"0", "5", "300"}, {"5", "12", "200"}, {"12", "30", "150"}},
       "2",
       "20",
       {{2, 5, 300}, {5, 12, 200}, {12, 20, 150}}},
      // Above the first section: the piece finds no section and takes the widest borehole.
      {{{"2", "30", "200"}}, "0", "10", {{0, 2, 200}, {2, 10, 200}}},
      {{{"2", "4", "250"}}, "0", "10", {{0, 2, 250}, {2, 4, 250}, {4, 10, 250}}},
      // A section of no length splits nothing.
      {{{"3", "3", "500"}, {"0", "30", "200"}}, "0", "10", {{0, 10, 200}}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, since sections left from the case before would cut the next
    // back-fill too.
    FObject = NewObject("BRUNNEN");
    for (const auto& [begin, end, width] : c.Sections) Borehole(begin, end, width);
    Backfill("KIES", c.From, c.To);
    Calculate();
    EXPECT_EQ(Intervals(FElements.BackFillElements), c.Expected) << c.From << ".." << c.To;
  }
}

TEST_F(WellConstructionPicturesTest, OwnWidthsAreKeptWidestFirstAndEqualTextsPrintOnce) {
  SetText(TGClass_WellText::TextBackfillIdent, "$VFCODE$");
  Borehole("0", "20", "200");
  Backfill("KIES", "0", "5", "180");
  Backfill("KIES", "5", "10", "220");
  Backfill("TON", "10", "20", "180");
  Calculate();
  using TInterval = std::tuple<double, double, double>;
  // Sorted by falling width; the two of width 180 stay in the order of their rows. The wide ones
  // come first although 5..10 lies deeper than 0..5.
  EXPECT_EQ(Intervals(FElements.BackFillElements), (std::vector<TInterval>{{5, 10, 220}, {0, 5, 180}, {10, 20, 180}}));
  EXPECT_EQ(Texts().size(), 2u);
  // A back-fill wider than the borehole counts: 220 wins over the borehole's 200.
  EXPECT_EQ(FElements.MaxBoreholeDiameter, 220);
}

// Without a borehole the width comes from the casing: 1.5 x 100 x 2 = 300. The 100 left beside two
// strings of 100 is shared by three equal gaps of 33.3, so the first axis stands at 33.3 + 50 =
// 83.3 and the second 133.3 further on, which leaves the same gap on the right.
TEST_F(WellConstructionPicturesTest, CasingStringsAloneSetTheWellWidthAndSpacing) {
  Casing("1", "ROHR", "0", "10", "100");
  Casing("2", "ROHR", "0", "8", "100");
  Calculate();
  EXPECT_EQ(FElements.MaxCasingDiameter, 100);
  EXPECT_EQ(FElements.MaxWellDiameter, 300);  // 1.5 x casing x strings
  EXPECT_EQ(FElements.MaxBoreholeDiameter, 300);
  EXPECT_DOUBLE_EQ(FElements.CasingDistance, 100.0 / 3 + 100);
  EXPECT_DOUBLE_EQ(FElements.CasingLeftStart, 100.0 / 3 + 50);
  ASSERT_EQ(FElements.CasingElements.Count(), 2);
  EXPECT_EQ(FElements.CasingElements.At(1)->Folge, 2);
  // No wall thickness: the code sign's intensity, negated.
  EXPECT_EQ(FElements.CasingElements.At(0)->Ws, -6);
}

// With 50 percent and a borehole of 201 the width is 301.5, rounded to 302, so d = (302 - 100) / 2
// = 101, the distance 201 and the left start 151. The special element only makes the well wider
// than the borehole, which moves the left start and leaves the distance alone.
TEST_F(WellConstructionPicturesTest, SpacingRoundsTheWidenedBoreholeAndHalvesTheOutsideTruncated) {
  struct Case {
    std::int32_t Percent;
    const char* Borehole;
    const char* Special;
    double Distance;
    double LeftStart;
  };
  // d = ([borehole x a] - 100) / 2; left start = d + 50 + ([(well - borehole) x a] div 2).
  const std::vector<Case> cases = {
      {0, "200", "", 150, 100},     {0, "200", "203", 150, 101},  // [3] div 2 = 1
      {50, "201", "", 201, 151},                                  // [301.5] = 302
      {50, "203", "", 202, 152},                                  // [304.5] = 304: halves to even
      {50, "200", "205", 200, 154},                               // [7.5] = 8, div 2 = 4
      {50, "200", "207", 200, 155},                               // [10.5] = 10, div 2 = 5
      {0, "200", "201", 150, 100},                                // [1] div 2 = 0: truncated
  };
  for (const Case& c : cases) {
    FObject = NewObject("BRUNNEN");
    Borehole("0", "10", c.Borehole);
    Casing("1", "ROHR", "0", "10", "100");
    // An empty string in the table of cases means no special element, so the well is as wide as
    // the borehole.
    if (*c.Special != 0) Special("ROHR", "0", "1", c.Special);
    FElements.BoreHolePercent = c.Percent;
    Calculate();
    EXPECT_DOUBLE_EQ(FElements.CasingDistance, c.Distance) << c.Percent << " " << c.Borehole;
    EXPECT_DOUBLE_EQ(FElements.CasingLeftStart, c.LeftStart) << c.Percent << " " << c.Borehole << " " << c.Special;
  }
}

// String 2 is the widest and the hidden one. Its picture is left out, but 125 remains the largest
// casing diameter, so hiding a string does not change the sizes derived from it.
TEST_F(WellConstructionPicturesTest, AHiddenPiezometerStillCountsItsDiameter) {
  FPiezometers->Piezometer(2)->SetDrawPiezometer(false);
  Casing("1", "ROHR", "0", "10", "100");
  Casing("2", "ROHR", "0", "8", "125");
  Casing("3", "ROHR", "0", "6", "80");
  Calculate();
  std::vector<int> strings;
  for (const TSVO_WellPic* picture : FElements.CasingElements) strings.push_back(picture->Folge);
  EXPECT_EQ(strings, (std::vector<int>{1, 3}));
  EXPECT_EQ(FElements.MaxCasingDiameter, 125);
}

TEST_F(WellConstructionPicturesTest, GraphicTypesOfSpecialElements) {
  SetText(TGClass_WellText::TextSpecialIdent, "Teil");
  Casing("1", "ROHR", "0", "10", "100");
  Casing("1", "KONUS", "10", "11", "100");
  // The cone ends at 11, where the next element of string 1 starts with width 60; that 60 becomes
  // the cone's wall value. Moving either depth would break the link.
  Casing("1", "ROHR", "11", "12", "60");
  Special("SPITZE", "12", "13", "90");
  Calculate();
  ASSERT_EQ(FElements.SpecialElements.Count(), 1);
  const TSVO_WellPic& tip = *FElements.SpecialElements.At(0);
  // The width 90 and the end 13 given above are not kept: this code has a top depth only, so the
  // diameter is 0 and the lower end is its begin, 12.
  EXPECT_EQ(tip.Dum, 0);
  EXPECT_EQ(tip.LG, 12);
  EXPECT_EQ(tip.DrawType, 4);
  ASSERT_EQ(Texts(), (std::vector<std::string>{"Teil"}));
  EXPECT_FALSE(FElements.ElementTexts.At(0)->DrawMurmel);
  // A cone's wall is the diameter of the element of its string that starts at its end.
  EXPECT_EQ(FElements.CasingElements.At(1)->Ws, 60);
  // The top-depth-only code adds no end mark.
  EXPECT_EQ(DepthMarks(), (std::vector<double>{0, 10, 10, 11, 11, 12, 12}));
}

TEST_F(WellConstructionPicturesTest, AScreenTakesItsMeasuringPointsTextAndRestWater) {
  SetText(TGClass_WellText::TextWellDesignIdent, "Filter");
  // The filter text is joined to the design text with a comma. The pipe, which has no INVID, keeps
  // the plain text, so the two texts differ and both are printed.
  SetText(TGClass_WellText::TextFilterIdent, "$INVID$");
  Borehole("0", "20", "300");
  Casing("1", "ROHR", "0", "14", "125");
  Casing("1", "FIL", "14", "19", "125", "5", "PRJ0010007FIL001");
  Row(*FObject, "IBSPDATA", {{"INVID", "PRJ0010007FIL001"}, {"SPDSTGW", "3.5"}});
  Calculate();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Filter", "Filter, PRJ0010007FIL001"}));
  const TSVO_WellPic* water = nullptr;
  // The rest water sits in the same list as the casing pictures, so it is picked out by its draw
  // order. Its depth comes from SPDSTGW and its borehole diameter from the section around it.
  for (const TSVO_WellPic* picture : FElements.CasingElements)
    if (picture->DrawOrder == 7) water = picture;
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->LG, 3.5);
  EXPECT_EQ(water->HGBLDum, 300);

  // This function gathers the screens alone: one picture from two casing rows. The string number
  // stays 0 although the row says 1, and the legend text loses the bracketed part.
  TSVO_WellPics filters;
  EXPECT_FALSE(WELL_CalcFILPics(*FObject, 2, kTestSignLanguage, filters));  // another version
  ASSERT_TRUE(WELL_CalcFILPics(*FObject, 1, kTestSignLanguage, filters));
  ASSERT_EQ(filters.Count(), 1);
  EXPECT_EQ(filters.At(0)->Folge, 0);
  EXPECT_EQ(filters.At(0)->HG, 14);
  EXPECT_EQ(filters.At(0)->LG, 19);
  EXPECT_EQ(filters.At(0)->LegendText, "Filterrohr");
  EXPECT_EQ(filters.At(0)->DrawType, 2);
}

TEST_F(WellConstructionPicturesTest, DefaultMacrosOfTheWellTexts) {
  // The borehole default contains words and not just a macro, so the expected text holds only with
  // the English messages.
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  FFill->GetFieldDefs();
  struct Case {
    std::int32_t Item;
    const char* Expected;
  };
  const std::vector<Case> cases = {
      {TGClass_WellText::TextBoreholeIdent, "Borehole diameter $BLWIDE$mm"},
      {TGClass_WellText::TextBackfillIdent, "$VFCODE$"},
      {TGClass_WellText::TextWellDesignIdent, "$ELCODE$"},
      {TGClass_WellText::TextSpecialIdent, "$ELCODE$"},
      {TGClass_WellText::TextFilterIdent, ""},
  };
  for (const Case& c : cases) {
    // Starting from a filled macro shows that the default replaces it, even where the default is
    // empty, as for the filter text.
    FWellText->Column(c.Item)->SetTextMacro("old");
    WELL_CreateDefaultTranslations(*FObject, 0, *FWellText->Column(c.Item));
    EXPECT_EQ(FWellText->Column(c.Item)->TextMacro(), c.Expected) << c.Item;
  }
  // A text outside the well texts has no table.
  auto loose = TG_Varnik::CreateRoot<TGClass_WellTableText>();
  // Here the old macro has to survive: with no table to take fields from, nothing is written.
  loose->SetTextMacro("kept");
  WELL_CreateDefaultTranslations(*FObject, 0, *loose);
  EXPECT_EQ(loose->TextMacro(), "kept");
}

// The defaults are built from the fields a table really has: with VFTYP, VFKGVON and VFKGBIS the
// back-fill text names the code and a range, where the table with VFCODE gave just the code.
TEST_F(WellConstructionPicturesTest, DefaultMacrosFollowTheFieldsAndTheObjectType) {
  FDefinitions = NewDefinitions();
  TGClass_ObjectType* type = AddType(*FDefinitions, "BRUNNEN2", {"GEN", "FILL5", "CASE6", "SPEC7"});
  AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID"}, kTestMainTab);
  AddTable(*FDefinitions, "FILL5", 5, {"PRJ_ID", "LOCID", "VFTYP", "VFKGVON", "VFKGBIS"});
  AddTable(*FDefinitions, "CASE6", 6, {"PRJ_ID", "LOCID", "ELTYP", "ELMAT"});
  AddTable(*FDefinitions, "SPEC7", 7, {"PRJ_ID", "LOCID", "ELTYP"});
  // The descriptor ties this variable to SPEC7. Its macro takes the place of the one that would be
  // built from ELTYP.
  AddVar(*type, 10, "SPEC7", "Sonder $ELTYP$")->SetDescriptor("SPEC7");
  FObject = NewObject("BRUNNEN2");
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {TGClass_WellText::TextBackfillIdent, "$VFTYP$$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$"},
      {TGClass_WellText::TextWellDesignIdent, "$ELTYP$$[ ]ELMAT$"},
      {TGClass_WellText::TextSpecialIdent, "Sonder $ELTYP$"},  // the object type's own
  };
  for (const auto& [item, expected] : cases) {
    WELL_CreateDefaultTranslations(*FObject, 0, *FWellText->Column(item));
    EXPECT_EQ(FWellText->Column(item)->TextMacro(), expected) << item;
  }
}

}  // namespace
}  // namespace varnik
