// The well column's settings: defaults that survive every stored form, the horizontal scale's
// widths and saved values, the text columns' tables, the piezometer look-up and the tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogues/units/TestUnitCatalogue.h"
#include "catalogues/units/UnitCatalogue.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ClassRegistry.h"
#include "core/util/SignRegistries.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/AxisClassesTestSupport.h"

namespace varnik {
namespace {

// Registries that note what they are asked to load and fail every load.
class TFailingSignRegistry : public ISignRegistry {
 public:
  // Holds a reference to the caller's list, not a copy, so the list has to outlive the registry.
  explicit TFailingSignRegistry(std::vector<std::string>& ALoaded) : FLoaded(ALoaded) {}
  void LoadSignLib(std::string_view name, bool) override {
    // Noted before the throw, so the attempt stays on record although the load fails. The suffix
    // tells signs from symbols when both registries write into one list.
    FLoaded.push_back(std::string(name) + ".SGN");
    throw std::runtime_error("no sign library");
  }

 private:
  std::vector<std::string>& FLoaded;
};

class TFailingSymbolRegistry : public ISymbolRegistry {
 public:
  // Shares the caller's list with the sign registry, so the entries also show in which order the
  // two kinds of library were asked for.
  explicit TFailingSymbolRegistry(std::vector<std::string>& ALoaded) : FLoaded(ALoaded) {}
  void LoadSymbolLib(std::string_view name, bool) override {
    FLoaded.push_back(std::string(name) + ".SYM");
    throw std::runtime_error("no symbol library");
  }

 private:
  std::vector<std::string>& FLoaded;
};

class WellColumnParametersTest : public TDrawingTest {
 protected:
  WellColumnParametersTest() : TDrawingTest("well-column-parameters") {}
};

TEST_F(WellColumnParametersTest, EveryClassRoundTripsWithItsDefaults) {
  for (const std::uint16_t classID : {263, 265, 266, 267, 268, 269, 270, 271, 272, 282}) {
    SCOPED_TRACE(classID);
    auto object = CreateRootByClassID(classID);
    // Rules out a bare base object behind the number: its round trip would succeed too and prove
    // nothing about the settings class.
    ASSERT_NE(object->ClassName().find("TGClass_"), std::string::npos);
    EXPECT_FALSE(object->ClassName() == "TG_Varnik");
    ExpectClassFormsRoundTrip(*object);
    // The bytes go into a second, fresh object of the same class, and saving that one has to give
    // the same bytes. A default that is written but not read back, or read into the wrong item,
    // would show here.
    TVarnikStream stream(SavedBytes(*object));
    auto loaded = CreateRootByClassID(classID);
    loaded->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*object));
  }
  auto well = TG_Varnik::CreateRoot<TGClass_Well>();
  const TGClass_WellHorScale& scale = *well->WellHorScale();
  EXPECT_EQ(scale.Scale(), 10);
  EXPECT_EQ(scale.ConstantWide(), 100);
  // -1 stands for "no width drawn yet"; the column's first calculation relies on it to leave the
  // position alone.
  EXPECT_EQ(scale.LastGraphicWidth(), -1);
  EXPECT_EQ(well->WellSourceOptions()->MFrameObjIndex(), 1);
  const TGClass_WellGraphicOptions& graphic = *well->WellGraphicOptions();
  EXPECT_TRUE(graphic.DrawColors() && graphic.DrawBackfill() && graphic.DrawSpecialCasing() && graphic.DrawCasing() &&
              graphic.DrawBorehole());
  EXPECT_FALSE(graphic.DrawWallThickness() || graphic.UseBLCODE() || graphic.Lines()->DrawCenterLine());
  // One byte per colour channel, 200 in each, which makes a light grey: 200 + 51200 + 13107200 =
  // 13158600.
  EXPECT_EQ(graphic.WallColor(), 200 + 200 * 256 + 200 * 65536);
  EXPECT_NE(graphic.Lines()->CenterLineOptions(), nullptr);
  const TGClass_WellText& text = *well->WellText();
  EXPECT_TRUE(text.WellTextOptions()->DrawDepth() && text.WellTextOptions()->DrawData());
  EXPECT_EQ(text.WellTextOptions()->DepthAlign(), da_Automatic);
  EXPECT_TRUE(text.TextFilter()->DrawText());
  EXPECT_EQ(text.TextFilter()->TextType(), wtmt_default);
  EXPECT_TRUE(well->Piezometers()->AutoOffsets());
  EXPECT_TRUE(well->Piezometers()->Piezometer(9)->DrawPiezometer());
}

TEST_F(WellColumnParametersTest, HorizontalScaleWidths) {
  // The width is diameter * 10 / Scale, enlarged by Percent: 250 at scale 10 with 20 percent gives
  // 300, at scale 20 without percent 125. Ties go to the even number, so 62.5 becomes 62 and 67.5
  // becomes 68. Scale 0 cannot divide and answers 10 whatever the percentage, while a constant
  // width answers 100 regardless of scale and diameter, even at scale 0.
  struct TCase {
    std::uint16_t Scale;
    std::int16_t Percent;
    bool UseConstant;
    std::int32_t Diameter;
    std::int32_t Width;
  } cases[] = {
      {10, 0, false, 250, 250}, {10, 20, false, 250, 300}, {0, 20, false, 250, 10},  {0, 0, true, 250, 100},
      {20, 0, false, 250, 125}, {40, 0, false, 250, 62},   {40, 0, false, 270, 68},  {10, -50, false, 300, 150},
      {10, 0, true, 9999, 100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Scale << " " << c.Percent << " " << c.UseConstant << " " << c.Diameter);
    auto scale = TG_Varnik::CreateRoot<TGClass_WellHorScale>();
    scale->SetScale(c.Scale);
    scale->SetBoreHolePercent(c.Percent);
    scale->SetUseConstantWide(c.UseConstant);
    EXPECT_EQ(scale->CalculateCurrentWidth(c.Diameter), c.Width);
    // The live values change right after saving, so the previous width must come from the saved
    // ones. For 250 at scale 10 the live scale 5 would answer 500 instead of 250.
    scale->SaveParams();
    scale->SetScale(5);
    scale->SetUseConstantWide(false);
    EXPECT_EQ(scale->CalculatePreviousWidth(c.Diameter), c.Width);
  }
  auto scale = TG_Varnik::CreateRoot<TGClass_WellHorScale>();
  // The factor is 1 + percent / 100, so 20 percent gives 1.2.
  EXPECT_DOUBLE_EQ(scale->GetBlFactor(), 1);
  scale->SetBoreHolePercent(20);
  EXPECT_DOUBLE_EQ(scale->GetBlFactor(), 1.2);
}

TEST_F(WellColumnParametersTest, OutputScaleInTheWidthUnit) {
  auto scale = TG_Varnik::CreateRoot<TGClass_WellHorScale>();
  // Scale 10 means 10 mm in nature for 1 mm on paper... in output terms Scale / 10, hence 1.0 here
  // and 2.5 for scale 25 below.
  EXPECT_DOUBLE_EQ(scale->GetOutHorScaleUCS("mm"), 1.0);
  EXPECT_DOUBLE_EQ(scale->GetOutHorScaleUCS("cm"), 1.0);  // no catalogue: unchanged
  // The catalogue is global. From here on "cm" can be converted, 2.5 mm becoming 0.25 cm, while a
  // symbol the catalogue does not know still leaves the value as it is.
  CreateGlobalUnitCatalogue();
  BuildTestUnitCatalogue(*GlobalUnitCatalogue());
  scale->SetScale(25);
  EXPECT_DOUBLE_EQ(scale->GetOutHorScaleUCS("mm"), 2.5);
  EXPECT_DOUBLE_EQ(scale->GetOutHorScaleUCS("cm"), 0.25);
  EXPECT_DOUBLE_EQ(scale->GetOutHorScaleUCS("no unit"), 2.5);
  // Freed so that later tests start without a catalogue, as the "cm" check above does. The checks
  // are EXPECTs, so a failed one still gets here.
  FreeGlobalUnitCatalogue();
}

TEST_F(WellColumnParametersTest, ParamsChangedOverTheFirstFourItemsOnly) {
  struct TCase {
    const char* Change;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*Apply)(TGClass_WellHorScale&);
    bool Changed;
  } cases[] = {
      {"nothing", [](TGClass_WellHorScale&) {}, false},
      {"LastGraphicWidth", [](TGClass_WellHorScale& s) { s.SetLastGraphicWidth(480); }, false},
      {"UseCenterAxis", [](TGClass_WellHorScale& s) { s.SetUseCenterAxis(true); }, false},
      {"Scale", [](TGClass_WellHorScale& s) { s.SetScale(20); }, true},
      {"UseConstantWide", [](TGClass_WellHorScale& s) { s.SetUseConstantWide(true); }, true},
      {"ConstantWide", [](TGClass_WellHorScale& s) { s.SetConstantWide(120); }, true},
      {"BoreHolePercent", [](TGClass_WellHorScale& s) { s.SetBoreHolePercent(5); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Change);
    auto scale = TG_Varnik::CreateRoot<TGClass_WellHorScale>();
    // Sets the baseline: right after saving, saved and current values agree, and any difference
    // found later comes from Apply alone.
    scale->SaveParams();
    EXPECT_EQ(scale->OldScale(), 10);
    c.Apply(*scale);
    EXPECT_EQ(scale->ParamsChanged(), c.Changed);
    // The saved values travel with a copy.
    const auto copy = scale->CreateRootClassCopy();
    // The copy comes back as the base class; the cast holds because a copy has the class of its
    // source.
    EXPECT_EQ(static_cast<TGClass_WellHorScale&>(*copy).ParamsChanged(), c.Changed);
  }
}

TEST_F(WellColumnParametersTest, TextColumnsByTheirItemNumber) {
  auto well = TG_Varnik::CreateRoot<TGClass_Well>();
  const TGClass_WellText& text = *well->WellText();
  // Items 3 to 7 are the five text columns. Name and table type run with the item number (item 3
  // has name 1132 and type 4, item 7 has 1136 and 8), but the help number jumps from 1345 to 1351
  // after the first, so it cannot be computed from the item.
  struct TCase {
    std::int32_t Ident;
    std::uint16_t Name;
    std::uint8_t TabType;
    std::int32_t HelpID;
  } cases[] = {
      {3, 1132, 4, 1345}, {4, 1133, 5, 1351}, {5, 1134, 6, 1352}, {6, 1135, 7, 1353}, {7, 1136, 8, 1354},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Ident);
    const TGClass_WellTableText& column = *text.Column(c.Ident);
    EXPECT_EQ(column.GetUserClassName(), GetResourceText(c.Name));
    EXPECT_EQ(column.TabType(), c.TabType);
    EXPECT_EQ(column.HelpClassID(), c.HelpID);
  }
  // A column outside a well text reports table type 0, yet its name still follows from its item
  // number.
  auto alone = TG_Varnik::CreateRoot<TGClass_WellTableText>();
  alone->SetIdent(3);
  EXPECT_EQ(alone->TabType(), 0);
  EXPECT_EQ(alone->GetUserClassName(), GetResourceText(1132));
  // A number past the last column falls back on the last name, 1136, rather than failing.
  alone->SetIdent(9);
  EXPECT_EQ(alone->GetUserClassName(), GetResourceText(1136));
  // UseText needs both a macro and DrawText: a new column has no macro, and switching DrawText off
  // below silences a column that has one.
  EXPECT_FALSE(alone->UseText());
  alone->SetTextMacro("$CASDIAM$ mm");
  EXPECT_TRUE(alone->UseText());
  alone->SetDrawText(false);
  EXPECT_FALSE(alone->UseText());
}

TEST_F(WellColumnParametersTest, DataTextOnNeedsDrawDataAndOneColumn) {
  auto well = TG_Varnik::CreateRoot<TGClass_Well>();
  TGClass_WellText& text = *well->WellText();
  EXPECT_TRUE(text.DataTextOn());
  text.WellTextOptions()->SetDrawData(false);
  EXPECT_FALSE(text.DataTextOn());
  text.WellTextOptions()->SetDrawData(true);
  // Items 3 to 6 go off one by one, which leaves the filter column, item 7, as the last one on.
  // One column is enough to keep the answer true until that one is switched off as well.
  for (std::int32_t ident = 3; ident <= 6; ++ident) text.Column(ident)->SetDrawText(false);
  EXPECT_TRUE(text.DataTextOn());
  text.TextFilter()->SetDrawText(false);
  EXPECT_FALSE(text.DataTextOn());
}

// "При" in code page 1251 as the filter column's macro under a font of the given charset, from an
// 8-bit stream of an older file.
std::vector<std::uint8_t> LegacyWellText(std::uint8_t CharSet) {
  TRecordWriter writer;
  // The last argument of Object is the number of entries that follow inside it: the text holds the
  // font and the filter column, the font its name and charset, the column its macro.
  writer.Object(0, 270, 2);
  // A string is written as 2, its item number, the length as low and high byte, then one byte per
  // character: 5 and 0 for "Arial", 3 and 0 for the macro below.
  writer.Object(TGClass_WellText::SchriftartIdent, 107, 2).Raw(2).Raw(1).Raw(5).Raw(0);
  for (const char c : std::string("Arial")) writer.Raw(static_cast<std::uint8_t>(c));
  writer.Byte(12, CharSet);
  writer.Object(TGClass_WellText::TextFilterIdent, 269, 1);
  // These three bytes read "При" in code page 1251 and "Ïðè" in the Western one, so the loaded
  // text shows which table decoded them.
  writer.Raw(2).Raw(TGClass_WellTableText::TextMacroIdent).Raw(3).Raw(0).Raw(0xCF).Raw(0xF0).Raw(0xE8);
  return writer.Result();
}

TEST_F(WellColumnParametersTest, ALegacyCyrillicFontDecodesTheColumnMacrosAgain) {
  // Both streams differ in the charset byte alone. 204 is the Cyrillic charset of Windows fonts
  // and 0 the Western one, which leaves the macro as first decoded.
  const struct {
    std::uint8_t CharSet;
    const char* Macro;
  } cases[] = {{204, "При"}, {0, "Ïðè"}};
  for (const auto& c : cases) {
    TVarnikStream stream(LegacyWellText(c.CharSet));
    TSReader reader(stream);
    // Selects the 8-bit strings, and must be set before loading because the strings are decoded
    // during that call.
    reader.StreamStringMode = 0;
    auto text = TG_Varnik::CreateRoot<TGClass_WellText>();
    text->LoadFromReader(reader);
    EXPECT_EQ(text->TextFilter()->TextMacro(), c.Macro) << int(c.CharSet);
    // A column missing from the stream stays empty; decoding again must not give it a text.
    EXPECT_EQ(text->TextBorehole()->TextMacro(), "");
  }
}

TEST_F(WellColumnParametersTest, PiezometerLookUp) {
  auto piezometers = TG_Varnik::CreateRoot<TGClass_Piezometers>();
  // Each offset equals its own number, so the offset read back tells which piezometer the look-up
  // returned.
  for (std::int32_t i = 1; i <= 9; ++i) piezometers->Piezometer(i)->SetPiezometerOffset(static_cast<std::int16_t>(i));
  piezometers->Piezometer(9)->SetDrawPiezometer(false);
  piezometers->Piezometer(2)->SetDrawPiezometer(false);
  // Any index outside 1 to 9 yields the ninth piezometer. The hidden flag differs at the two ends:
  // 0 and -3 answer as the hidden ninth does, whereas 10 and 12 answer "not hidden" although the
  // ninth is.
  struct TCase {
    std::int32_t Index;
    std::int16_t Offset;
    bool Hidden;
  } cases[] = {{1, 1, false}, {2, 2, true}, {8, 8, false}, {9, 9, true},
               {0, 9, true},  {-3, 9, true}, {10, 9, false}, {12, 9, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(piezometers->Piezometer(c.Index)->PiezometerOffset(), c.Offset);
    EXPECT_EQ(piezometers->HidePiezometer(c.Index), c.Hidden);
  }
  EXPECT_EQ(piezometers->Piezometer(1)->GetUserClassName(), GetResourceText(3248) + " 1");
  EXPECT_EQ(piezometers->Piezometer(9)->GetUserClassName(), GetResourceText(3248) + " 9");
  EXPECT_EQ(piezometers->Piezometer(4)->HelpClassID(), 1359);
}

TEST_F(WellColumnParametersTest, SelfDescriptionAndTree) {
  auto well = TG_Varnik::CreateRoot<TGClass_Well>();
  // The table holds plain pointers into the tree of the well, which therefore has to live through
  // the loop.
  struct TCase {
    const TG_Varnik* Object;
    std::uint16_t Name;
    std::int32_t Image;
    std::uint16_t Change;
    std::int32_t HelpID;
  } cases[] = {
      {well.get(), 2494, 33, 203, 1330},
      {well->WellHorScale(), 3239, 80, 212, 1335},
      {well->WellSourceOptions(), 3141, 25, 203, 1337},
      {well->WellGraphicOptions(), 3240, 70, 203, 1338},
      {well->WellGraphicOptions()->Lines(), 1164, 31, 201, 1343},
      {well->WellText(), 1118, 21, 203, 1341},
      {well->Piezometers(), 1569, 82, 203, 1357},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Object->GetUserClassName(), GetResourceText(c.Name));
    EXPECT_EQ(c.Object->GetImageIndex(), c.Image);
    EXPECT_EQ(c.Object->GetClassChangeMsg(), c.Change);
    EXPECT_EQ(c.Object->HelpClassID(), c.HelpID);
  }
  // The font opens the help page of the well text it belongs to, whereas the ticks have a page of
  // their own.
  EXPECT_EQ(well->WellText()->Schriftart()->HelpClassID(), 1341);
  EXPECT_EQ(well->WellText()->TextTicks()->HelpClassID(), 1355);
  // Compares the pointers themselves, so both the order of the children and their identity count.
  EXPECT_EQ(ShownChildren(*well),
            (std::vector<const TG_Varnik*>{well->WellHorScale(), well->WellSourceOptions(), well->WellGraphicOptions(),
                                           well->WellText(), well->Piezometers()}));
}

TEST_F(WellColumnParametersTest, LoadSgnSymTabsOfTheTranslationTypeIgnoresErrors) {
  auto well = TG_Varnik::CreateRoot<TGClass_Well>();
  // A translation type of its own, so that the tables looked up are those of number 1, the same
  // number the expectation asks for below.
  well->WellGraphicOptions()->SetWellTRC(1);
  EXPECT_NO_THROW(well->LoadSgnSymTabs());  // neither registries nor translation types yet
  std::vector<std::string> loaded;
  // The registries are global. The former ones are kept for putting back at the end, before the
  // list they would write into goes out of scope.
  auto formerSigns = RegisterSignRegistry(std::make_unique<TFailingSignRegistry>(loaded));
  auto formerSymbols = RegisterSymbolRegistry(std::make_unique<TFailingSymbolRegistry>(loaded));
  CreateVarnikTranslationTypes();
  std::string signTable;
  std::string symbolTable;
  // The expected names come from the translation types themselves, which keeps the check
  // independent of what the tables are called.
  VarnikTranslationTypes()->GetSignSymbTables(1, signTable, symbolTable);
  EXPECT_NO_THROW(well->LoadSgnSymTabs());
  FreeVarnikTranslationTypes();
  RegisterSignRegistry(std::move(formerSigns));
  RegisterSymbolRegistry(std::move(formerSymbols));
  // Two entries, signs first: the failed sign library did not stop the attempt at the symbol
  // library, and neither was tried twice.
  EXPECT_EQ(loaded, (std::vector<std::string>{signTable + ".SGN", symbolTable + ".SYM"}));
}

}  // namespace
}  // namespace varnik
