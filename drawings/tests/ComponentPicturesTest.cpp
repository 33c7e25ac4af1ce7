// Component pictures of the plot-flag standards (layer tables and layer descriptions) and of
// the layer-type standards: which rows are drawn, transparency, symbol depths and the range.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "drawings/logs/ComponentPictures.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"

namespace varnik {
namespace {

// Stores layer rows in a test object, lets LAYERS_ComponentsG1 or LAYERS_ComponentsROVU_Z1 collect
// the component pictures from them, and compares the collection as one line of text. The fixture
// constructor defines the tables before a test creates its object; a main layer is added first and
// the component rows follow it. The collection is filled by the call under test, and ClipTo
// narrows its range beforehand where the range matters. Describe then turns the pictures into
// text, so a single comparison covers their number, order, depths, kind and signs.
struct TTestComponentPics : TSVO_ComponentPics {
  TTestComponentPics() {
    ATRCDrv = kLayerSignLanguage;
    TextTrc = kLayerSignLanguage;
    AutoRange = true;
  }
};

// The object types share the same three tables, so a test can store an identical row under two
// types and see that the type alone changes the result.
class ComponentPicturesTest : public TLayerPicturesTest {
 protected:
  ComponentPicturesTest() : TLayerPicturesTest("component-pictures") {
    for (const char* type : {"G1BORLOG", "R1BORLOG", "GTBORLOG", "UGBORLOG", "BOHRUNG"})
      AddType(*FDefinitions, type, {"G1SRCLAS", "ROVU", "UGL"});
    // PLOTLAYER and DOMFRACT are the columns the plot-flag cases vary. ROVU below has neither;
    // there the code in EGART decides what is drawn.
    TGClass_TableStructure* plotted =
        AddTable(*FDefinitions, "G1SRCLAS", 2,
                 {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO", "PLOTLAYER", "DOMFRACT"},
                 kWithComponents);
    SetCoded(*plotted, "PETRO", "TPETRO", 1);
    TGClass_TableStructure* rovu = AddTable(*FDefinitions, "ROVU", 2,
                                            {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "EGART",
                                             "PETRO"},
                                            kWithComponents);
    SetCoded(*rovu, "EGART", "TKIND", 0);
    SetCoded(*rovu, "PETRO", "TPETRO", 1);
    // This table has no depth columns: its layers come from the description object that a test
    // attaches with HoldLayerDescription.
    AddTable(*FDefinitions, "UGL", 2, {"PRJ_ID", "LOCID", "GCLASSDATA"}, kClassData);
  }

  // A main layer 0..10 of "G1SRCLAS" and component rows after it.
  std::unique_ptr<TGClass_VarnikObject> PlottedObject(std::string_view AType) {
    // The main row has LAYERCNTR 0 and stores no top depth; the cases with a calculated component
    // top expect 0.
    auto object = NewObject(AType);
    Row(*object, "G1SRCLAS", {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "10"}, {"PETRO", "G"}});
    return object;
  }

  // Shares LAYERID 1 with the main layer and is told apart by LAYERCNTR 1. An empty AFrom or ATo
  // means the depth is not stored and has to be calculated. PETRO is fixed to "S", which shows up
  // as sign 2 in the expected texts.
  static TGClass_Record* Component(TGClass_VarnikObject& AObject, const char* AFrom, const char* ATo,
                                   const char* APlot, const char* ADomFract) {
    return Row(AObject, "G1SRCLAS",
               {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", AFrom}, {"DEPTHTO", ATo}, {"PETRO", "S"},
                {"PLOTLAYER", APlot}, {"DOMFRACT", ADomFract}});
  }

  // "top-bottom:drawtype:symbol@middle:transparent:first main sign" of each picture.
  static std::string Describe(const TSVO_ComponentPics& AComponents) {
    std::string text;
    for (const TSVO_ComponentPic* component : AComponents) {
      if (!text.empty()) text += ' ';
      text += FloatToStrPoint(component->HG) + "-" + FloatToStrPoint(component->LG) + ":" +
              std::to_string(component->DrawType);
      if (component->DrawType == svocdt_symbol)
        text += ":" + std::to_string(component->SymbolNr) + "@" + FloatToStrPoint(component->Mitte);
      else
        text += std::string(component->Transparent ? ":t" : ":o") + ":" +
                (component->FillSign.MainSignsC > 0 ? std::to_string(component->FillSign.MainSigns[0].Index) : "-");
    }
    return text;
  }
};

TEST_F(ComponentPicturesTest, PlotFlagRowsAndTheirTransparency) {
  struct TCase {
    const char* Name;
    const char* Type;
    const char* From;
    const char* To;
    const char* Plot;
    const char* DomFract;
    const char* Expected;
  };
  // The rule for transparency depends on the type. With an empty fraction the row is transparent
  // under GTBORLOG but opaque under R1BORLOG, where stored depths count: a missing top makes it
  // transparent even with fraction "G". The flag must match exactly, so " 1" draws nothing.
  const TCase cases[] = {
      {"plot 1, fraction given: opaque", "G1BORLOG", "2", "4", "1", "G", "2-4:1:o:2"},
      {"plot 1, fraction empty: transparent", "GTBORLOG", "2", "4", "1", "", "2-4:1:t:2"},
      {"plot 0", "G1BORLOG", "2", "4", "0", "", ""},
      {"plot empty", "G1BORLOG", "2", "4", "", "", ""},
      {"plot with a leading blank", "G1BORLOG", "2", "4", " 1", "", ""},
      {"R1: both depths stored, fraction empty: opaque", "R1BORLOG", "2", "4", "1", "", "2-4:1:o:2"},
      {"R1: top calculated: transparent", "R1BORLOG", "", "4", "1", "G", "0-4:1:t:2"},
  };
  for (const TCase& c : cases) {
    auto object = PlottedObject(c.Type);
    Component(*object, c.From, c.To, c.Plot, c.DomFract);
    TTestComponentPics components;
    // The expected text also gives the expected return value: its first character is the
    // terminator when nothing is drawn, and the call must then return false.
    EXPECT_EQ(LAYERS_ComponentsG1(*object, "G1SRCLAS", components), *c.Expected != 0) << c.Name;
    EXPECT_EQ(Describe(components), c.Expected) << c.Name;
  }
}

TEST_F(ComponentPicturesTest, PlotFlagStandardsOnlyAndTheDisplayRange) {
  // Same table and same row as a drawn case, but BOHRUNG is no plot-flag type, so the flag is
  // ignored and the collection stays empty.
  auto other = PlottedObject("BOHRUNG");
  Component(*other, "2", "4", "1", "");
  TTestComponentPics components;
  EXPECT_FALSE(LAYERS_ComponentsG1(*other, "G1SRCLAS", components));
  EXPECT_EQ(components.Count(), 0);

  // The type name is in lower case on purpose: it must be recognised as G1BORLOG regardless of
  // case.
  auto object = PlottedObject("g1borlog");
  Component(*object, "2", "4", "1", "x");
  Component(*object, "6", "8", "1", "x");
  TTestComponentPics clipped;
  // The range 3 to 5 cuts through the component 2 to 4 and misses the one from 6 to 8, so one
  // picture remains.
  ClipTo(clipped, 3, 5);
  ASSERT_TRUE(LAYERS_ComponentsG1(*object, "G1SRCLAS", clipped));
  // Partly inside: drawn with its own depths.
  EXPECT_EQ(Describe(clipped), "2-4:1:o:2");
}

TEST_F(ComponentPicturesTest, PlottedSubLayersOfALayerDescription) {
  auto object = NewObject("UGBORLOG");
  auto description = TG_Varnik::CreateRoot<TTestLayerDescription>();
  TTestLayerDescription::TLayer& layer = description->AddLayer(0, 6, {"G"});
  const auto sub = [](double ATop, double ABottom, bool APlot, bool ATransparent,
                      std::vector<std::string> AGroundTypes) {
    TTestLayerDescription::TSubLayer subLayer;
    subLayer.Info.TopCalculated = ATop;
    subLayer.Info.BottomCalculated = ABottom;
    subLayer.Info.PlotToGraphic = APlot;
    subLayer.Info.TransparentGraphic = ATransparent;
    subLayer.GroundTypes = std::move(AGroundTypes);
    return subLayer;
  };
  // The second sub-layer is dropped for its plot flag and the third because it has no ground type
  // and so no sign. The first and fourth remain, and their transparency comes straight from the
  // flag, not from a fraction or from stored depths.
  layer.SubLayers = {sub(1, 2, true, false, {"S"}), sub(2, 3, false, false, {"U"}), sub(3, 4, true, true, {}),
                     sub(4, 5, true, true, {"U"})};
  HoldLayerDescription(*object, "UGL", std::move(description));
  TTestComponentPics components;
  ASSERT_TRUE(LAYERS_ComponentsG1(*object, "UGL", components));
  EXPECT_EQ(Describe(components), "1-2:1:o:2 4-5:1:t:3");
}

TEST_F(ComponentPicturesTest, LayerTypeCodesMakeSymbolsAndLayers) {
  auto object = NewObject("BOHRUNG");
  // The main layer's bottom of 10 is what a component without a stored bottom gets: the "ST" row
  // below becomes 3 to 10.
  Row(*object, "ROVU", {{"LAYERID", "1"}, {"LAYERCNTR", "0"}, {"DEPTHTO", "10"}, {"PETRO", "G"}});
  const auto component = [&](const char* AFrom, const char* ATo, const char* ACode, const char* APetro) {
    Row(*object, "ROVU",
        {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", AFrom}, {"DEPTHTO", ATo}, {"EGART", ACode},
         {"PETRO", APetro}});
  };
  component("", "4", "SY", "");    // top calculated: at the stored bottom
  component("3", "4", "SY", "");   // both stored: the middle
  component("3", "", "ST", "");    // bottom calculated: at the stored top
  component("5", "6", "NS", "");   // symbol number 0: never drawn
  component("5", "6", "LA", "U");  // a layer component
  component("6", "7", "LA", "");   // no sign: not drawn
  component("6", "7", "EI", "G");  // graphic type 0
  component("6", "7", "", "G");    // no code
  TTestComponentPics components;
  ASSERT_TRUE(LAYERS_ComponentsROVU_Z1(*object, "ROVU", "EGART", components));
  EXPECT_EQ(Describe(components), "0-4:0:7@4 3-4:0:7@3.5 3-10:0:9@3 5-6:1:o:3");
  // The index counts pictures, not rows. Both agree here because the first three rows are all
  // drawn.
  EXPECT_EQ(components.At(2)->LegendText, "Steine");

  // A symbol exactly on the range's bottom is drawn; the layer component outside is not.
  TTestComponentPics clipped;
  // A symbol is judged by its own depth, not by its layer. The first one spans 0 to 4 and overlaps
  // the range, but it sits at 4, below 3.5, and drops out; the third reaches down to 10, yet sits
  // at 3 and stays.
  ClipTo(clipped, 0, 3.5);
  ASSERT_TRUE(LAYERS_ComponentsROVU_Z1(*object, "ROVU", "EGART", clipped));
  EXPECT_EQ(Describe(clipped), "3-4:0:7@3.5 3-10:0:9@3");

  // An unknown code column or an unknown table must end in false rather than fail; the
  // collection's content is not checked here.
  EXPECT_FALSE(LAYERS_ComponentsROVU_Z1(*object, "ROVU", "PETRO2", clipped));
  EXPECT_FALSE(LAYERS_ComponentsROVU_Z1(*object, "NOWHERE", "EGART", clipped));
}

}  // namespace
}  // namespace varnik
