// Grain size analyses: stored forms kept byte for byte with unknown items, the curve areas the
// grain chart draws, the legend macros and their captions, and the core start's grain
// configuration and report plugins.
#include "charts/grain/GrainAnalysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charts/design/ChartDesignDrawing.h"
#include "charts/grain/GrainConfiguration.h"
#include "charts/grain/GrainServices.h"
#include "charts/grain/ReportPlugins.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "core/app/CoreStart.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/styles/PointLists.h"

namespace varnik {
namespace {

// Loads into a newly created root, so the result can hold nothing that did not travel through the
// bytes. The tests save it again and compare with ABytes, which shows up an item that was dropped,
// added or moved.
template <class T>
std::unique_ptr<T> LoadedFrom(const std::vector<std::uint8_t>& ABytes) {
  auto loaded = TG_Varnik::CreateRoot<T>();
  TVarnikStream in(ABytes);
  loaded->LoadVarnikClassFromStream(in);
  return loaded;
}

// Items and children no class here declares: a foreign writer's.
void AddForeignItems(TG_Varnik& AObject) {
  // The three items differ in kind (text, integer, real) and the child adds a further class, so a
  // round trip has to carry each of them. The XML check reads item 3 back by this text, so the two
  // must change together.
  WriteTextItem(AObject, 3, "foreign text");
  WriteIntegerItem(AObject, 17, -5);
  WriteRealItem(AObject, 250, 2.5);
  AppendChild(AObject, *VarnikClassRegistry().GetVarnikClass(kGrainFilterSetClassID), 9);
}

// A curve-areas object with the given areas and a spline curve.
void FillCurveAreas(TGClass_GrainConfCurveAreas& AAreas, const std::vector<TGrainCurveArea>& AValues) {
  // Adds to the areas already there instead of replacing them. The drawing test relies on this:
  // two calls with one area each leave two areas. The order of AValues becomes the order of the
  // areas.
  for (const TGrainCurveArea& area : AValues)
    AAreas.NeedGrainConfAreas().AddArea(area.Diameter, area.FromA, area.ToA);
  AAreas.NeedPolyCurve().SetSplineQuality(7);
}

// An analysis with foreign items at every level and a chart set-up of two areas.
std::unique_ptr<TGClass_GrainMain> StoredAnalysis() {
  auto main = TG_Varnik::CreateRoot<TGClass_GrainMain>();
  AddForeignItems(*main);
  auto* setup = AppendChildOf<TGClass_GrainChartSetup>(*main, 4);
  AddForeignItems(*setup);
  FillCurveAreas(setup->NeedCurveAreas(), {{0.063, 10, 40}, {2.0, 60, 100}});
  // CurveAreas() is dereferenced unchecked, so this has to follow the NeedCurveAreas call above.
  AddForeignItems(*setup->CurveAreas());
  // The set-up gets a curve of its own with quality 3 beside the one inside its curve areas with
  // quality 7. Because the numbers differ, mixing up the two levels would change the saved bytes.
  AppendChildOf<TGClass_PolyCurve>(*setup, 0)->SetSplineQuality(3);
  AddForeignItems(*AppendChildOf<TGClass_GrainCalcs>(*main, 5));
  return main;
}

class GrainAnalysisTest : public TChartTest {
 protected:
  GrainAnalysisTest() : TChartTest("grainanalysis") {}
};

// Whole byte strings are compared instead of single items, so the check also covers items that no
// accessor reads.
TEST_F(GrainAnalysisTest, TheStoredFormsComeBackByteForByte) {
  const std::unique_ptr<TGClass_GrainMain> main = StoredAnalysis();
  const std::vector<std::uint8_t> bytes = SavedBytes(*main);
  EXPECT_EQ(SavedBytes(*LoadedFrom<TGClass_GrainMain>(bytes)), bytes);

  // The class XML a sample's "GRZRESULT" holds.
  const std::string xml = main->SaveToClassXMLString();
  auto fromXml = TG_Varnik::CreateRoot<TGClass_GrainMain>();
  fromXml->LoadFromClassXMLString(xml);
  // Both sides are XML written by the same method, so this shows that a load and a second save
  // change nothing. The checks after it make sure that the children are also found under their own
  // classes.
  EXPECT_EQ(fromXml->SaveToClassXMLString(), xml);
  ASSERT_NE(fromXml->GrainChartSetup(), nullptr);
  EXPECT_NE(fromXml->GrainCalcs(), nullptr);
  EXPECT_EQ(ReadTextItem(*fromXml, 3), "foreign text");

  auto plugins = TG_Varnik::CreateRoot<TGClass_ReportPlugins>();
  AddForeignItems(*plugins);
  AddForeignItems(*AppendChildOf<TGClass_ReportPlugin>(*plugins, 0));
  const std::vector<std::uint8_t> pluginBytes = SavedBytes(*plugins);
  const auto loadedPlugins = LoadedFrom<TGClass_ReportPlugins>(pluginBytes);
  EXPECT_EQ(SavedBytes(*loadedPlugins), pluginBytes);
  // Two children were added, the foreign filter set from AddForeignItems and one report plugin.
  // Plugins() lists just the plugin, while the byte comparison above shows that both are kept.
  EXPECT_EQ(loadedPlugins->Plugins().size(), 1u);
}

TEST_F(GrainAnalysisTest, TheConfigurationFileComesBackByteForByteWithItsHeader) {
  auto configuration = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
  AddForeignItems(*configuration);
  FillCurveAreas(*AppendChildOf<TGClass_GrainConfCurveAreas>(*configuration, 0), {{1, 2, 3}});
  const std::string file = PathOf("GrainConf.vxc");
  configuration->SaveVarnikClassToFile(file);
  const std::string stored = FileText(file);
  EXPECT_NE(stored.find("VARNIK-GRAINCONFIG"), std::string::npos);

  auto loaded = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
  loaded->LoadConfigFile(file);
  EXPECT_EQ(loaded->GetVarnikClassRegGUID(), kGrainConfigurationClassID);
  // Without the removal, a save that wrote nothing would leave the first file in place and the
  // comparison below would still pass.
  std::filesystem::remove(file);
  loaded->SaveVarnikClassToFile(file);
  EXPECT_EQ(FileText(file), stored);
}

TEST_F(GrainAnalysisTest, CurveAreasGiveTheChartsSlotTheirAreasInOrderAndTheirCurve) {
  auto curveAreas = TG_Varnik::CreateRoot<TGClass_GrainConfCurveAreas>();
  FillCurveAreas(*curveAreas, {{0.01, 0, 30}, {1, 20, 90}});
  // Through the chart's slot, as the design drawing reads them.
  const TGrainCurveAreasView view = GrainAnalysisOperations().CurveAreas(*curveAreas);
  // Stops the test on a wrong count, because the loop below indexes both areas.
  ASSERT_EQ(view.Areas.size(), 2u);
  // This compares pointers: the view refers to the curve held by curveAreas and not to a copy, so
  // it must not be used after that object is gone.
  EXPECT_EQ(view.PolyCurve, curveAreas->PolyCurve());
  const struct {
    double Diameter, FromA, ToA;
  } expected[] = {{0.01, 0, 30}, {1, 20, 90}};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(view.Areas[i].Diameter, expected[i].Diameter);
    EXPECT_DOUBLE_EQ(view.Areas[i].FromA, expected[i].FromA);
    EXPECT_DOUBLE_EQ(view.Areas[i].ToA, expected[i].ToA);
  }
}

class GrainChartAreasTest : public TChartDrawingTest {
 protected:
  GrainChartAreasTest() : TChartDrawingTest("grainareas", gdtGrain) {}

  // A cast to a reference throws std::bad_cast if the chart's grain part is of another class, so
  // the test ends here instead of going on with a null pointer.
  TGClass_GDChartGrain& Grain() const { return dynamic_cast<TGClass_GDChartGrain&>(*FChart->GDChart()->GrainChart()); }

  // Each call draws into a new recording context, so the count covers one drawing pass and the
  // results of several calls can be compared.
  std::size_t DrawnPrimitives() {
    TRecordingContext dc(2100, 2970);
    FChart->DrawChartDesignPolys(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    return dc.Finish()->Primitives().size();
  }
};

TEST_F(GrainChartAreasTest, TheFirstSeriesAreasAndTheChartsOwnStoredAreasAreDrawn) {
  auto* serie = static_cast<TGClass_GDChartSerie*>(FChart->GDChartParams()->DrawSeries()->Series()->AddClassToCollection(
      TGClass_GDChartSerie::StaticVarnikClass()));
  // The pointer casts give null for an object of another class; the two asserts below catch that
  // before the areas are filled.
  auto* serieAreas = dynamic_cast<TGClass_GrainConfCurveAreas*>(serie->GrainCurveAreas.get());
  auto* ownAreas = dynamic_cast<TGClass_GrainConfCurveAreas*>(Grain().CurveArea());
  ASSERT_NE(serieAreas, nullptr);
  ASSERT_NE(ownAreas, nullptr);
  EXPECT_EQ(DrawnPrimitives(), 0u);
  // One area of a series makes no band; the chart's own areas only when it says so.
  FillCurveAreas(*serieAreas, {{0.01, 0, 30}});
  // Two areas are enough for a band, yet the count stays 0 until SetDrawCurveArea(1). This tells
  // the effect of the switch apart from that of the number of areas.
  FillCurveAreas(*ownAreas, {{0.01, 0, 30}, {1, 20, 90}});
  EXPECT_EQ(DrawnPrimitives(), 0u);
  Grain().SetDrawCurveArea(1);
  // Kept as the measure for the last check, so the test does not fix how many primitives one band
  // takes.
  const std::size_t own = DrawnPrimitives();
  EXPECT_GT(own, 0u);
  // The series now holds the diameters 0.01 and 2 and so reaches the two areas a band needs. The
  // result of 2 * own shows that its band is drawn in addition to the chart's own.
  FillCurveAreas(*serieAreas, {{2, 40, 100}});
  EXPECT_EQ(DrawnPrimitives(), 2 * own);
}

TEST_F(GrainAnalysisTest, ItemsOfAForeignKindAreKeptAndReadAsAbsent) {
  auto area = TG_Varnik::CreateRoot<TGClass_GrainConfArea>();
  // The text "wide" cannot be read as a diameter and gives 0, while the integer 12 in the next
  // line is accepted as a number and read as 12.0.
  WriteTextItem(*area, TGClass_GrainConfArea::DiameterIdent, "wide");
  WriteIntegerItem(*area, TGClass_GrainConfArea::FromAIdent, 12);
  area->SetToA(40);
  area->SetDiameter(3);  // a text item is left alone
  EXPECT_DOUBLE_EQ(area->Diameter(), 0);
  EXPECT_EQ(ReadTextItem(*area, TGClass_GrainConfArea::DiameterIdent), "wide");
  EXPECT_DOUBLE_EQ(area->FromA(), 12);
  EXPECT_DOUBLE_EQ(area->ToA(), 40);
  // An object of another class has no areas.
  EXPECT_TRUE(ReadGrainCurveAreas(*area).Areas.empty());
}

TEST_F(GrainAnalysisTest, TheTwentySixMacrosComeInTreeOrderWithTheirCaptions) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::vector<std::string> names;
  // The analysis table is walked before the class table, so the positions checked below count
  // through both tables joined.
  for (const auto& table : {GrainAnalysisMacros, GrainClassMacros})
    for (const TLTO_RuntimeCalculatedParam& macro : table) names.emplace_back(macro.MacroVarName);
  // A wrong count has to stop the test here, because fixed positions 20 and 21 are read next.
  ASSERT_EQ(names.size(), 26u);
  EXPECT_EQ(names.front(), "%GRAININDICATORS");
  EXPECT_EQ(names[20], "%GRAINd90");
  EXPECT_EQ(names[21], "%GRAINDg");
  EXPECT_EQ(names.back(), "%GRAINDIN18196");

  // Macro refers to the table entry itself. Taking the first and last entry of both tables makes
  // an entry added or lost at either end show up.
  const struct {
    const TLTO_RuntimeCalculatedParam& Macro;
    std::uint16_t CaptionID;
  } captions[] = {{GrainAnalysisMacros.front(), 5404},
                  {GrainAnalysisMacros.back(), 5603},
                  {GrainClassMacros.front(), 5678},
                  {GrainClassMacros.back(), 9245}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.CaptionID);
    EXPECT_EQ(c.Macro.LongnameRes, c.CaptionID);
    EXPECT_EQ(GrainMacroCaption(c.Macro), GetResourceText(c.CaptionID));
  }
  // 5404 has no text yet: its caption stays empty rather than borrowing another.
  EXPECT_EQ(GrainMacroCaption(GrainAnalysisMacros.front()), "");
  // This macro is in neither table and its last two numbers are 0, so its own name serves as the
  // caption. That differs from 5404, where a caption number is set but has no text.
  EXPECT_EQ(GrainMacroCaption({"%GRAINOwn", 'C', 50, 0, 0}), "%GRAINOwn");
}

TEST_F(GrainAnalysisTest, EveryGrainMacroResolvesToAnEmptyTextAndOtherTextStays) {
  const std::unique_ptr<TGClass_GrainMain> main = StoredAnalysis();
  auto macros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
  std::string all;
  // Builds "$%NAME$|" for each macro. Once all of them resolve to empty text, only the 26 bars are
  // left, which is what the check on the second text expects.
  for (const auto& table : {GrainAnalysisMacros, GrainClassMacros})
    for (const TLTO_RuntimeCalculatedParam& macro : table) all += "$" + std::string(macro.MacroVarName) + "$|";
  // The lower-case "$%graindg$" has to resolve like %GRAINDg, so names are matched without regard
  // to case. The third text adds a macro that is not a grain macro.
  const std::string texts[] = {"d10=$%GRAINd10$ Dg=$%graindg$.", all, "$%GRAINKf_BeyerLagerung$ $%OTHER$"};
  for (const std::string& text : texts) AppendChildOf<TGClass_LegendMacro>(*macros, 0)->LegendText = text;

  // The calcs alone clear Dg and leave d10 standing; the call on the whole analysis then clears
  // d10 as well.
  main->GrainCalcs()->CalculateLegendMacros(*macros, main->GrainChartSetup());
  EXPECT_EQ(macros->LegendMacro(0)->LegendText, "d10=$%GRAINd10$ Dg=.");  // the classes first
  main->CalculateLegendMacros(*macros);
  EXPECT_EQ(macros->LegendMacro(0)->LegendText, "d10= Dg=.");
  EXPECT_EQ(macros->LegendMacro(1)->LegendText, std::string(26, '|'));
  EXPECT_EQ(macros->LegendMacro(2)->LegendText, " $%OTHER$");
}

// Steps 19 and 24 of the core start.
class GrainStartTest : public GrainAnalysisTest {
 protected:
  // The reset comes before the registration, so that the grain steps are added to a fresh list.
  // The folders have to exist before a test writes its configuration file there.
  GrainStartTest() {
    ResetCoreSystemFileStepsForTests();
    RegisterGrainServices();
    std::filesystem::create_directories(PathOf("data/SYSLIB"));
    std::filesystem::create_directories(PathOf("data/CONFIG"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  // This also runs when an ASSERT has left a test early. The core is stopped first, while its data
  // folder is still set.
  ~GrainStartTest() override {
    StopCore();
    SetCoreDataFolderForTests({});
    ResetCoreSystemFileStepsForTests();
  }

  std::string ConfigFile() const { return PathOf("data/CONFIG/GrainConf.vxc"); }

  // As a member it is built before the constructor's body runs and destroyed after the
  // destructor's body, so it is still in place during StopCore.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

TEST_F(GrainStartTest, TheStartLoadsTheConfigurationOrTheEmptyOneAndKeepsNoPlugins) {
  auto stored = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
  FillCurveAreas(*AppendChildOf<TGClass_GrainConfCurveAreas>(*stored, 0), {{1, 2, 3}, {4, 5, 6}});
  const std::vector<std::uint8_t> bytes = SavedBytes(*stored);
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    // Both passes begin without a file. Removing a file that does not exist is no error for
    // std::filesystem::remove, so the first pass needs no check.
    std::filesystem::remove(ConfigFile());
    if (withFile) stored->SaveVarnikClassToFile(ConfigFile());
    ASSERT_NO_THROW(StartCore());
    EXPECT_TRUE(CoreSystemFilesLoaded());
    ASSERT_NE(GrainConfiguration(), nullptr);
    // The stored configuration has one child, the curve areas object holding two areas, so the
    // count is 1 and not 2. Without a file the configuration still exists, but is empty.
    EXPECT_EQ(GrainConfiguration()->Count(), withFile ? 1 : 0);
    if (withFile) {
      EXPECT_EQ(SavedBytes(*GrainConfiguration()), bytes);
    }
    ASSERT_NE(ReportPlugins(), nullptr);
    EXPECT_EQ(ReportPlugins()->Count(), 0);
    // The next pass needs a stopped core to start from, and both getters have to give null again
    // after the stop.
    StopCore();
    EXPECT_EQ(GrainConfiguration(), nullptr);
    EXPECT_EQ(ReportPlugins(), nullptr);
  }
}

TEST_F(GrainStartTest, ADamagedConfigurationEndsTheStartNamingTheFile) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto stored = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
  FillCurveAreas(*AppendChildOf<TGClass_GrainConfCurveAreas>(*stored, 0), {{1, 2, 3}});
  std::vector<std::uint8_t> whole = SavedBytes(*stored);
  std::vector<std::uint8_t> otherIdentifier = whole;
  // One byte changes and the length stays the same, so this case differs from a good file in its
  // identifier alone.
  otherIdentifier[4] = 'W';  // "WARNIK-GRAINCONFIG"
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"cut", std::vector<std::uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)},
      {"another identifier", otherIdentifier},
      {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PutFileBytes(ConfigFile(), c.Bytes);
    try {
      StartCore();
      // Reached only if StartCore returned. ADD_FAILURE does not end the test, so the remaining
      // cases still run; an exception of a type other than EVarnikError or its descendants is not
      // caught here and fails the test.
      ADD_FAILURE() << "the start went on";
    } catch (const EVarnikError& error) {
      EXPECT_NE(error.Message().find(ConfigFile()), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(CoreSystemFilesLoaded());
    // The later steps did not run.
    EXPECT_EQ(ReportPlugins(), nullptr);
    // A failed start is also followed by a stop, so the next case does not build on what this one
    // had already set up.
    StopCore();
  }
}

}  // namespace
}  // namespace varnik
