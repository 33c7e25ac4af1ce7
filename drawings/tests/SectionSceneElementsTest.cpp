// The section-wide scene elements: the distance ruler's and the horizontal scale's classes and
// element lists, and what the section sets in its scene elements after a placement (extent,
// texts, scale and unit, ground-level points) and the legend items it gathers from its frames.
#include "drawings/sections/SectionHorScale.h"
#include "drawings/sections/SectionObjectInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/model/ProjectDefinitions.h"
#include "core/util/Messages.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The class IDs whose stored bytes the first test checks; a new scene element class has to be
// entered here to be covered.
constexpr std::uint16_t kSceneElementClassIDs[] = {1100, 893, 892, 891, 850, 1320, 1322, 1323, 1321};
// In tenths of a millimetre, like the other paper lengths in these tests.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

// Builds a graphic with its section and lets each test put together just the objects, frames and
// scenes it needs. Scale covers the horizontal scale on its own, while AddObject, AddScene and
// AddSceneElement set up what the section's Calc methods search through. The tests then read the
// elements' fields directly or turn the drawn list into lines of text with Rows.
class SectionSceneElementsTest : public TDrawingTest {
 protected:
  SectionSceneElementsTest() : TDrawingTest("section-elements") {
    // The type name must be the one AddObject passes when it initialises its location object
    // against these definitions.
    AddType(*FDefinitions, "BOHRUNG", {"GEN1", "SCHICHT"});
    AddTable(*FDefinitions, "GEN1", 1, {"PRJ_ID", "LOCID", "LONGNAME"});
    FDefinitions->AddRuntimeObjectTypeVars();
    // The section belongs to the graphic; the tests work with the one found there instead of
    // creating their own.
    FSection = dynamic_cast<TGClass_Section*>(FGraphic->MasterCross());
  }

  template <class T>
  T* AddElement(TGClass_GraphicObjects& AList) {
    // The list is given as the parent at creation and then takes the element over. The parent is
    // the element's way to its graphic, without which the scale and the ruler draw nothing; the
    // returned pointer is borrowed.
    return AList.InsertItem(TG_Varnik::CreateWithParent<T>(&AList));
  }

  // The simple elements, one row each: kind, position, size (texts: their text and alignment).
  std::vector<std::string> Rows(TGClass_GraphicElementar& AElement, const TWO_System* AWorld = nullptr) {
    auto list = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(FGraphic.get());
    // Without a world the ruler is asked directly with a null one, so it lays out its texts with
    // the height kept in FLastTextHeight. The other way passes a world, from which the ruler
    // measures its font anew.
    if (auto* ruler = dynamic_cast<TGClass_DrawSectionObjectInfo*>(&AElement); ruler != nullptr && AWorld == nullptr)
      ruler->AppendElements(*list, nullptr, AElement.Layer());
    else
      AElement.DRAW_GetElementList(*list, AWorld != nullptr ? *AWorld : FWorld, AElement.Layer());
    // The rows keep the order of the list, so a comparison with them also checks the order in
    // which the elements are drawn.
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      auto* element = dynamic_cast<TGClass_GraphicElementar*>(list->ElementAt(i));
      const std::string at = std::to_string(element->XPos()) + " " + std::to_string(element->YPos());
      const std::string size = " " + std::to_string(element->XWide()) + "x" + std::to_string(element->YWide());
      if (auto* text = dynamic_cast<TGClass_DrawText*>(element))
        rows.push_back("text '" + text->TextParams()->Text() + "' " + TextAnchor(*text) + " a" +
                       std::to_string(text->GetFont()->TextAlign()));
      else if (dynamic_cast<TGClass_DrawRectangle*>(element))
        rows.push_back("rectangle " + at + size);
      else if (dynamic_cast<TGClass_DrawLine*>(element))
        rows.push_back("line " + at + size);
      else
        rows.push_back("other");
    }
    return rows;
  }

  // The point the text was placed at: its box is laid around it by the alignment.
  static std::string TextAnchor(const TGClass_DrawText& AText) {
    const TGClass_Font& font = *AText.GetFont();
    // Takes back what the alignment did to the box: a centred text gives its middle, a
    // bottom-aligned one its lower edge. Right alignment has no branch; the rows compared in these
    // tests use the alignments 0, 6 and 14.
    const std::int32_t x = font.TextAlignCenter() ? AText.XPos() + AText.XWide() / 2 : AText.XPos();
    const std::int32_t y = font.TextAlignBottom() ? AText.YPos() + AText.YWide() : AText.YPos();
    return std::to_string(x) + " " + std::to_string(y);
  }

  static std::vector<std::string> Texts(const std::vector<std::string>& ARows) {
    std::vector<std::string> texts;
    for (const std::string& row : ARows)
      if (row.rfind("text", 0) == 0) texts.push_back(row);
    return texts;
  }

  // Adds a new scale at each call, in a fixed box that the expected positions are worked out from:
  // X from 1000 to 3000, Y from 2000 to 2075. FScale refers to the latest one.
  TGClass_DrawSectionHorScale& Scale(double ADenominator, std::int16_t AMinWidth, std::string_view AUnit) {
    FScale = AddElement<TGClass_DrawSectionHorScale>(*FGraphic->GraphicObjects());
    FScale->SetElementPosition(1000, 2000, 2000, 75);
    TGClass_SectionHorScale& params = *FScale->SectionHorScale();
    params.SectionHorScalePosition()->SetSectionHorScale(ADenominator);
    params.SectionHorScalePosition()->SetMinWidth(AMinWidth);
    params.SectionHorScaleGraphic()->SetUnitSymbol(AUnit);
    // Works out the bar's length from the denominator, the minimum width and the unit, so it has
    // to follow the three setters. Divisions, style, label side and relative position may still be
    // changed afterwards, as the tests do before they ask for the list.
    FScale->CalcDraw(nullptr);
    return *FScale;
  }

  // A section object on the line at PapX with a frame holding an embedded location object.
  TGClass_SectionObject& AddObject(std::int32_t APapX, std::int32_t APapY, double AStartDistance) {
    TGClass_SectionObject& object = *FSection->SectionObjects()->AddObject();
    // Read before the new frame is entered below, so the IDs run 1, 2, 3 in step with FFrames: the
    // object with ID 1 has FFrames[0].
    object.SetLocationID(static_cast<std::int16_t>(FFrames.size() + 1));
    object.SetPositionType(spt_direct);
    object.PapX = APapX;
    object.PapY = APapY;
    object.StartDistance = AStartDistance;
    auto* frame = AddElement<TGClass_SObjectFrame>(*FGraphic->GraphicObjects());
    auto location = TGClass_VarnikObject::Empty_Create();
    // Uses the same location ID as the section object, so that the frame's embedded location and
    // the section object stand for the same place.
    location->RUNTIME_Initialisation("PRJ001", object.LocationID(), *FDefinitions, "BOHRUNG");
    // The cache takes ownership, and location is empty after the move.
    frame->ObjectsCache()->AddObjectFrameEmbeddedVarnikObject(std::move(location));
    // Without a frame the section would have no place to look for this object's scene elements.
    object.ObjectFrame = frame;
    FFrames.push_back(frame);
    return object;
  }

  // An element of the scene in Frame, named by the scene's ID as the section names them.
  template <class T>
  T* AddSceneElement(TGClass_SObjectFrame& AFrame, const TGClass_SectionScene& AScene) {
    T* element = AddElement<T>(*AFrame.GroupObjects());
    // This name is the link between an element and its scene. The section finds the element by it,
    // so an element without the name would be passed over.
    element->SetElementName(AScene.SceneElementNameIdent());
    // Gives a stand-alone test element the kind of its scene; this is how TTestAreaElement can
    // serve as a log or a legend.
    if (TGClass_GraphicBasic* basic = element->GetBasic()) basic->SetIdent(AScene.SceneObjectType());
    return element;
  }

  TGClass_SectionScene& AddScene(TGL_OType AType) {
    return *FSection->SectionScenes()->AddScene("scene", AType, ssot_user);
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Selects the English messages, on which expected names such as "Distance ruler" and "Distance:"
  // depend.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TGClass_Section* FSection = nullptr;
  TGClass_DrawSectionHorScale* FScale = nullptr;
  // Borrowed frames in the order of AddObject; the list of the graphic owns them.
  std::vector<TGClass_SObjectFrame*> FFrames;
};

// ---- Classes ----

TEST_F(SectionSceneElementsTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kSceneElementClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_SectionObjectInfo", "TGClass_SectionObjectInfoOptions",
                                   "TGClass_SectionObjectTexts", "TGClass_SectionObjectText",
                                   "TGClass_DrawSectionObjectInfo", "TGClass_SectionHorScale",
                                   "TGClass_SectionHorScalePosition", "TGClass_SectionHorScaleGraphic",
                                   "TGClass_DrawSectionHorScale"},
                                  {}, true);
  // The names come from the message table, so this check depends on the English one chosen by
  // FMessages.
  const TClassNameCase names[] = {
      {1100, "Distance ruler", 407, 0}, {893, "Labeling", 50, 0}, {1320, "Horizontal scale", 6, 0}, {1323, "View", 27, 0}};
  ExpectClassNames(names);
}

TEST_F(SectionSceneElementsTest, NewParametersHaveTheirDefaults) {
  auto ruler = TG_Varnik::CreateRoot<TGClass_DrawSectionObjectInfo>();
  const TGClass_SectionObjectInfoOptions& options = *ruler->SectionObjectInfo()->SectionObjectInfoOptions();
  EXPECT_EQ(options.TextCaption(), "Distance:");
  EXPECT_EQ(options.TextLineStartOffsetX(), -200);
  EXPECT_EQ(options.TextLineEndOffsetX(), 200);
  // The ending @.2 asks for two decimals: a distance of 40 becomes "40.00" in the placement test.
  EXPECT_EQ(options.TextMacro(), "$%Distance@.2$");
  EXPECT_EQ(options.TranslateTRC(), 0);
  EXPECT_EQ(options.TextPositionType(), spoitp_BetweenObjects);
  EXPECT_EQ(ruler->Ident(), GLOT_DrawSectionObjectInfo);
  // Pins the number as well as the constant, since the line above would still hold if the constant
  // were renumbered.
  EXPECT_EQ(ruler->Ident(), 53);
  EXPECT_EQ(ruler->GetObjName(), "Distance ruler");
  // 0 means not measured yet; building the list with a world fills it.
  EXPECT_EQ(ruler->FLastTextHeight, 0);

  auto scale = TG_Varnik::CreateRoot<TGClass_DrawSectionHorScale>();
  const TGClass_SectionHorScalePosition& position = *scale->SectionHorScale()->SectionHorScalePosition();
  // 0 is no usable denominator, so a new scale draws nothing until the section has written its own
  // scale into it.
  EXPECT_EQ(position.SectionHorScale(), 0);
  EXPECT_EQ(position.StartOffsetX(), -200);
  EXPECT_EQ(position.EndOffsetX(), 200);
  EXPECT_EQ(position.MinWidth(), 500);
  EXPECT_EQ(position.RelativeHorPosition(), 100);
  const TGClass_SectionHorScaleGraphic& graphic = *scale->SectionHorScale()->SectionHorScaleGraphic();
  EXPECT_EQ(graphic.Divisions(), 2);
  EXPECT_EQ(graphic.TickLength(), 20);
  EXPECT_EQ(graphic.ScaleStyle(), shscales_rectangles);
  EXPECT_EQ(graphic.RectangleHeight(), 10);
  EXPECT_EQ(graphic.LabelPos(), shscalel_top);
  EXPECT_EQ(graphic.UnitType(), shscalelu_auto);
  EXPECT_EQ(graphic.UnitSymbol(), "m");
  EXPECT_EQ(scale->Ident(), 46);
  EXPECT_EQ(scale->GetObjName(), "Horizontal scale");
}

// ---- Horizontal scale ----

TEST_F(SectionSceneElementsTest, TheBarTakesTheSmallestNiceLengthAndSwitchesOnlyExactUnits) {
  // The minimum width is turned into a world length and rounded up to a round number. For 1:25000,
  // 500 tenths of a millimetre are 1250 m, which become 2000 m, shown as 2 km and drawn 800 long.
  // For "ft" at 1:100000 the 600 stand for 6000 ft, or 1.14 mi, which become 2 mi: 10560 ft and a
  // length of 1056.
  struct TCase {
    double Denominator;
    std::int16_t MinWidth;
    const char* Unit;
    double World;
    // The larger unit is chosen by the exact symbol. "m" and the Cyrillic "м" change to
    // kilometres, but a capital "M" is not recognised and keeps 2000; an empty symbol stays empty
    // as well.
    const char* FinalUnit;
    std::int32_t Length;
  };
  const TCase cases[] = {
      {1000, 500, "m", 50, "m", 500},
      {25000, 500, "m", 2, "km", 800},
      {25000, 500, "м", 2, "км", 800},
      {25000, 500, "M", 2000, "M", 800},
      {100000, 600, "ft", 2, "mi", 1056},
      {1000, 600, "ft", 100, "ft", 1000},
      {100, 1, "m", 0.01, "m", 1},
      {1000, 500, "", 50, "", 500},
  };
  for (const TCase& c : cases) {
    // The denominator and unit alone do not tell the two cases of 1000 with different widths apart
    // from their length, but the unit does: "m" against "ft" and the empty one.
    SCOPED_TRACE(std::to_string(c.Denominator) + " " + c.Unit);
    const TGClass_DrawSectionHorScale& scale = Scale(c.Denominator, c.MinWidth, c.Unit);
    EXPECT_DOUBLE_EQ(scale.FDisplayWorldUnits, c.World);
    EXPECT_EQ(scale.FFinalUnitSymbol, c.FinalUnit);
    EXPECT_EQ(scale.FDisplayLength, c.Length);
  }
}

TEST_F(SectionSceneElementsTest, TheElementListDrawsLineTicksLabelsAndSegments) {
  // XPos 1000, YPos 2000, XWide 2000, YWide 75: base line at 2075, the bar ending at 3000.
  struct TCase {
    const char* Name;
    double Denominator;
    // 2 and 4 give inner ticks and segments. With 3 the bar keeps its base line and the two end
    // ticks with their labels.
    std::int16_t Divisions;
    // In the rectangle style the segments alternate between an open one, drawn as its upper line,
    // and a filled rectangle. The height of 10 is added to the tick length of 20, which makes
    // ticks of 30; the simple style has the plain 20.
    TSectionHorScaleStyle Style;
    // Labels keep 5 from the ticks. On top they end at 2045 - 5 = 2040 and are bottom-aligned;
    // below they begin at 2000 + 20 + 5 = 2025. The base line changes sides too, from the lower
    // edge 2075 to the upper edge 2000.
    TSectionHorScaleLabelPos LabelPos;
    std::vector<std::string> Rows;
  };
  // The bar stands at the right end because the relative position is 100 by default. It starts at
  // 3000 - 500 = 2500 for 1:1000 and at 3000 - 800 = 2200 for 1:25000. The unit appears on the
  // last label alone.
  const TCase cases[] = {
      {"1:1000, halves, top", 1000, 2, shscales_rectangles, shscalel_top,
       {"line 2500 2075 500x0", "line 2500 2045 0x30", "text '0' 2500 2040 a14", "line 2750 2045 0x30",
        "text '25' 2750 2040 a14", "line 2500 2065 250x0", "rectangle 2750 2065 250x10", "line 3000 2045 0x30",
        "text '50 m' 3000 2040 a14"}},
      {"1:25000, halves, bottom, simple", 25000, 2, shscales_simple, shscalel_bottom,
       {"line 2200 2000 800x0", "line 2200 2000 0x20", "text '0' 2200 2025 a6", "line 2600 2000 0x20",
        "text '1' 2600 2025 a6", "line 3000 2000 0x20", "text '2 km' 3000 2025 a6"}},
      {"1:1000, quarters", 1000, 4, shscales_rectangles, shscalel_top,
       {"line 2500 2075 500x0", "line 2500 2045 0x30", "text '0' 2500 2040 a14", "line 2625 2045 0x30",
        "text '12.5' 2625 2040 a14", "line 2750 2045 0x30", "text '25' 2750 2040 a14", "line 2875 2045 0x30",
        "text '37.5' 2875 2040 a14", "line 2500 2065 125x0", "rectangle 2625 2065 125x10",
        "line 2750 2065 125x0", "rectangle 2875 2065 125x10", "line 3000 2045 0x30",
        "text '50 m' 3000 2040 a14"}},
      {"three divisions: ends only", 1000, 3, shscales_rectangles, shscalel_top,
       {"line 2500 2075 500x0", "line 2500 2045 0x30", "text '0' 2500 2040 a14", "line 3000 2045 0x30",
        "text '50 m' 3000 2040 a14"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_DrawSectionHorScale& scale = Scale(c.Denominator, 500, "m");
    // Changed after Scale has calculated the bar: these settings shape the list and not the
    // length, so no second calculation is needed here.
    TGClass_SectionHorScaleGraphic& graphic = *scale.SectionHorScale()->SectionHorScaleGraphic();
    graphic.SetDivisions(c.Divisions);
    graphic.SetScaleStyle(c.Style);
    graphic.SetLabelPos(c.LabelPos);
    EXPECT_EQ(Rows(scale), c.Rows);
  }
}

// The percentage applies to the width the bar leaves free and not to the whole box: 2000 - 500 =
// 1500, and 50 percent of it puts the start at 1000 + 750 = 1750. At 100 the bar therefore still
// ends inside the box.
TEST_F(SectionSceneElementsTest, TheRelativePositionPlacesTheBarInTheFreeWidth) {
  struct TCase {
    std::int16_t Relative;
    std::string BaseLine;
  };
  const TCase cases[] = {{0, "line 1000 2075 500x0"}, {50, "line 1750 2075 500x0"}, {100, "line 2500 2075 500x0"}};
  for (const TCase& c : cases) {
    TGClass_DrawSectionHorScale& scale = Scale(1000, 500, "m");
    scale.SectionHorScale()->SectionHorScalePosition()->SetRelativeHorPosition(c.Relative);
    // The base line is the first row of the list, and its X is the start of the bar.
    EXPECT_EQ(Rows(scale).front(), c.BaseLine) << c.Relative;
  }
}

// Decision: a denominator the section has not written, or a nonsensical one, draws nothing.
TEST_F(SectionSceneElementsTest, AScaleThatIsNotPositiveGivesAnEmptyList) {
  // NaN compares false with 0 in either direction, so it gets past a check for "less than or equal
  // to 0". The condition has to ask whether the value is greater than 0.
  for (const double denominator : {0.0, -1000.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(denominator);
    TGClass_DrawSectionHorScale& scale = Scale(denominator, 500, "m");
    // A length of 0 marks the scale as not drawable, and the list is empty instead of holding a
    // bar without width.
    EXPECT_EQ(scale.FDisplayLength, 0);
    EXPECT_TRUE(Rows(scale).empty());
  }
}

// Labels are centred on the ends of the bar and stand outside its box, so a refresh of the box
// alone would leave parts of them on the screen. The rectangle reaches 100 further at the sides
// and 50 further above and below.
TEST_F(SectionSceneElementsTest, TheRefreshRectangleReachesBeyondTheLabels) {
  TGClass_DrawSectionHorScale& scale = Scale(1000, 500, "m");
  // Copied before the call, so the margins are measured from the box as it was.
  const TRect32 base = scale.ExtR;
  const TRect32 rect = scale.CalculateScreenRefreshRectangle();
  EXPECT_EQ(rect.left, base.left - 100);
  EXPECT_EQ(rect.right, base.right + 100);
  EXPECT_EQ(rect.top, base.top - 50);
  EXPECT_EQ(rect.bottom, base.bottom + 50);
  // The rectangle is stored in the element as well as returned.
  EXPECT_EQ(scale.ScreenRefreshRectangle.left, rect.left);
}

// Both elements are roots and have no graphic above them. The scale has a positive denominator and
// the ruler a text, so the empty list is due to the missing graphic and not to missing content.
TEST_F(SectionSceneElementsTest, WithoutAGraphicBothListsStayEmpty) {
  auto scale = TG_Varnik::CreateRoot<TGClass_DrawSectionHorScale>();
  scale->SectionHorScale()->SectionHorScalePosition()->SetSectionHorScale(1000);
  scale->CalculateBar();
  auto ruler = TG_Varnik::CreateRoot<TGClass_DrawSectionObjectInfo>();
  ruler->SectionObjectInfo()->SectionObjectTexts()->AddText(100, "1");
  auto list = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  scale->DRAW_GetElementList(*list, FWorld, 0);
  ruler->DRAW_GetElementList(*list, FWorld, 0);
  EXPECT_EQ(list->Count(), 0);
}

// ---- Distance ruler ----

TEST_F(SectionSceneElementsTest, RulerTextsStandBetweenOrBelowTheObjects) {
  // Between the objects, a text stands halfway to the next one, (100 + 300) / 2 = 200 and (300 +
  // 700) / 2 = 500, and a vertical line through the band marks each object. Below the objects, the
  // text stands at the object's own position and the lines are left out.
  struct TCase {
    TSectionObjectInfoTextPosition Position;
    std::vector<std::string> Rows;
  };
  // Band at (0, 1000) of 1000 x 100; a line height of 20 puts the text line at 1040.
  const TCase cases[] = {
      {spoitp_BetweenObjects,
       {"rectangle 0 1000 1000x100", "text 'Distance:' 10 1040 a0", "text '12.50' 200 1040 a6",
        "line 100 1000 0x100", "text '8.00' 500 1040 a6", "line 300 1000 0x100", "line 700 1000 0x100"}},
      {spoitp_BelowObject,
       {"rectangle 0 1000 1000x100", "text 'Distance:' 10 1040 a0", "text '12.50' 100 1040 a6",
        "text '8.00' 300 1040 a6"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Position));
    auto* ruler = AddElement<TGClass_DrawSectionObjectInfo>(*FGraphic->GraphicObjects());
    // The text line is centred in the band: 1000 + (100 - 20) / 2 = 1040. The caption begins 10
    // right of the band's left edge.
    ruler->SetElementPosition(0, 1000, 1000, 100);
    TGClass_SectionObjectInfo& info = *ruler->SectionObjectInfo();
    info.SectionObjectInfoOptions()->SetTextPositionType(c.Position);
    info.SectionObjectTexts()->AddText(100, "12.50");
    info.SectionObjectTexts()->AddText(300, "8.00");
    // An empty text draws no text, but its object at 700 still gets its line in the first case.
    info.SectionObjectTexts()->AddText(700, "");
    // Set by hand because Rows asks without a world here, and the ruler then takes the height from
    // this field. It keeps the expected rows independent of the font.
    ruler->FLastTextHeight = 20;
    EXPECT_EQ(Rows(*ruler), c.Rows);
  }
}

// The order of the two lists matters: the first, with a world, measures the font and stores the
// height, and the second, without one, must reach the same position from the stored value.
TEST_F(SectionSceneElementsTest, TheTextLineFollowsTheFontWithAWorldAndKeepsItWithout) {
  auto* ruler = AddElement<TGClass_DrawSectionObjectInfo>(*FGraphic->GraphicObjects());
  // The odd height of 101 lets the halving round, so the expected value has to use the same
  // integer division as the ruler.
  ruler->SetElementPosition(0, 1000, 1000, 101);
  const std::int32_t lineHeight = ruler->SectionObjectInfo()->ObjectsFont()->GetLineHighWorld(FWorld);
  // A height of 0 would make the comparison below hold without showing that the font was measured.
  ASSERT_GT(lineHeight, 0);
  const std::string caption = "text 'Distance:' 10 " + std::to_string(1000 + (101 - lineHeight) / 2) + " a0";
  // Row 0 is the band's rectangle, row 1 the caption.
  EXPECT_EQ(Rows(*ruler, &FWorld).at(1), caption);
  EXPECT_EQ(ruler->FLastTextHeight, lineHeight);
  EXPECT_EQ(Rows(*ruler).at(1), caption);
}

// ---- The section's scene elements ----

TEST_F(SectionSceneElementsTest, PlacementStretchesTheElementsOverAllObjects) {
  // The three scenes cover both sides of the columns: the ruler and the legend lie above, the
  // scale lies below. User height and Y offset are set on the scene, and the section carries them
  // over to the element.
  TGClass_SectionScene& info = AddScene(GLOT_DrawSectionObjectInfo);
  info.SetSectionSceneYPosition(ssyp_top);
  info.SetUserHeight(80);
  info.SetOffsetY(-30);
  TGClass_SectionScene& scale = AddScene(GLOT_DrawSectionHorScale);
  scale.SetSectionSceneYPosition(ssyp_bottom);
  scale.SetOffsetY(50);
  TGClass_SectionScene& legend = AddScene(GLOT_DrawGraphicLegend);
  legend.SetSectionSceneYPosition(ssyp_top);
  legend.SetUserHeight(300);
  // The legend's offsets replace the 200 on each side that the ruler and the scale have by
  // default: 500 - 50 = 450, and 1000 + 50 + 70 = 1120 wide.
  dynamic_cast<TGClass_GraphicLegend*>(legend.SceneObject())->SetLegendStartOffsetX(-50);
  dynamic_cast<TGClass_GraphicLegend*>(legend.SceneObject())->SetLegendEndOffsetX(70);
  AddObject(500, 700, 0);
  AddObject(900, 650, 40);
  AddObject(1500, 720, 100);
  // The upper and lower bounds of the columns are set by hand, as this test calls the scene
  // calculations without placing the frames first.
  FSection->FMinElementY = 600;
  FSection->FSectionInnerHeight = 2400;
  FSection->SectionParams()->SetHorizontalScale(2500);
  // Each of these scenes has one element for the whole section, placed in the last object's frame,
  // where FindLastSceneElement looks it up.
  auto* ruler = AddSceneElement<TGClass_DrawSectionObjectInfo>(*FFrames.back(), info);
  auto* bar = AddSceneElement<TGClass_DrawSectionHorScale>(*FFrames.back(), scale);
  auto* legendElement = AddSceneElement<TTestAreaElement>(*FFrames.back(), legend);
  EXPECT_EQ(FSection->FindLastSceneElement(info), ruler);

  FSection->CalcObjectInfoScenes();
  FSection->CalcHorScaleScenes();
  FSection->CalcLegendScenes();

  struct TCase {
    const char* Name;
    TGClass_GraphicElementar* Element;
    std::int32_t XPos, XWide, YPos, YWide;
  };
  // The objects run from 500 to 1500; with 200 on each side this gives 300 and a width of 1400.
  // The ruler goes up from 600 by its offset of 30 and its height of 80, to 490. The legend is
  // compared with its own height, so that row checks the position and width.
  const TCase cases[] = {
      {"ruler above", ruler, 300, 1400, 600 - 30 - 80, 80},
      // 5 mm below the lowest column end; 10 + 20 + 45 high.
      {"scale below", bar, 300, 1400, 2450, 75},
      {"legend", legendElement, 450, 1120, 600 - 300, legendElement->YWide()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Element->XPos(), c.XPos);
    EXPECT_EQ(c.Element->XWide(), c.XWide);
    EXPECT_EQ(c.Element->YPos(), c.YPos);
    EXPECT_EQ(c.Element->YWide(), c.YWide);
  }
  const TGClass_SectionObjectTexts& texts = *ruler->SectionObjectInfo()->SectionObjectTexts();
  // Asserted before the texts are fetched by index.
  ASSERT_EQ(texts.TextCount(), 3);
  EXPECT_EQ(texts.TextAt(0)->ObjectPosition(), 500);
  EXPECT_EQ(texts.TextAt(2)->ObjectPosition(), 1500);
  // The differences of StartDistance, 40 - 0 and 100 - 40. The objects share the same calculated
  // coordinates, so the texts cannot come from those.
  EXPECT_EQ(texts.TextAt(0)->ObjectText(), "40.00");
  EXPECT_EQ(texts.TextAt(1)->ObjectText(), "60.00");
  // The last object has no next one.
  EXPECT_EQ(texts.TextAt(2)->ObjectText(), "");
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScalePosition()->SectionHorScale(), 2500);
  // At 1:2500 the minimum width of 500 stands for 125 m, which is rounded up to 200 m: 800 on
  // paper.
  EXPECT_EQ(bar->FDisplayLength, 800);
  // A second placement starts the texts afresh.
  FSection->CalcObjectInfoScenes();
  EXPECT_EQ(texts.TextCount(), 3);
}

// From one object to itself the extent would be 0, so 10 is used in its place. The offsets of 200
// come on top, and the element begins at 800 - 200 = 600.
TEST_F(SectionSceneElementsTest, OneObjectGivesTenTenthsOfAMillimetrePlusTheOffsets) {
  TGClass_SectionScene& info = AddScene(GLOT_DrawSectionObjectInfo);
  AddObject(800, 700, 0);
  auto* ruler = AddSceneElement<TGClass_DrawSectionObjectInfo>(*FFrames.back(), info);
  FSection->CalcObjectInfoScenes();
  EXPECT_EQ(ruler->XPos(), 600);
  EXPECT_EQ(ruler->XWide(), 10 + 400);
}

// Distance is measured along the line, 5 - 0. ObjectDistance is measured between the calculated
// coordinates, (0, 0) to (3, 4), which is 5 as well. ProjectionDistance belongs to the object
// itself: from (3, 4) to its intersection (3, 6.5) is 2.5.
TEST_F(SectionSceneElementsTest, TheMacroSeesTheDistancesToTheNextObject) {
  TGClass_SectionScene& info = AddScene(GLOT_DrawSectionObjectInfo);
  TGClass_SectionObject& first = AddObject(500, 700, 0);
  first.SetXCalcCoord(0);
  first.SetYCalcCoord(0);
  TGClass_SectionObject& second = AddObject(900, 650, 5);
  second.SetXCalcCoord(3);
  second.SetYCalcCoord(4);
  second.SetPositionType(spt_projection);
  second.SetXIntersectCoord(3);
  second.SetYIntersectCoord(6.5);
  auto* ruler = AddSceneElement<TGClass_DrawSectionObjectInfo>(*FFrames.back(), info);
  // The brackets and bars keep empty values visible. Without the format ending the numbers come
  // out in short form, 5 and not 5.00.
  ruler->SectionObjectInfo()->SectionObjectInfoOptions()->SetTextMacro(
      "[$%Distance$|$%ObjectDistance$|$%ProjectionDistance$]");
  FSection->CalcObjectInfoScenes();
  const TGClass_SectionObjectTexts& texts = *ruler->SectionObjectInfo()->SectionObjectTexts();
  ASSERT_EQ(texts.TextCount(), 2);
  // The first object is direct and has no projection distance, so its last value stays empty and
  // is not written as 0.
  EXPECT_EQ(texts.TextAt(0)->ObjectText(), "[5|5|]");
  // The last object has no next one, which empties the first two values, but its own projection
  // distance is still given.
  EXPECT_EQ(texts.TextAt(1)->ObjectText(), "[||2.5]");
}

// The unit is taken over when the section both uses EPSG codes and has one. If either is missing,
// the type becomes manual and the user's "yd" stays.
TEST_F(SectionSceneElementsTest, TheScaleUnitComesFromTheCoordinateSystemOrIsManual) {
  struct TCase {
    TCoordinateHandlingMode Mode;
    std::int32_t EPSG;
    TSectionHorScaleUnitType UnitType;
    const char* Unit;
  };
  const TCase cases[] = {
      {chm_None, 25832, shscalelu_manual, "yd"},
      {chm_UseEPSG, 0, shscalelu_manual, "yd"},
      {chm_UseEPSG, 25832, shscalelu_auto, "m"},
      {chm_UseEPSG, 2263, shscalelu_auto, "ftUS"},
  };
  TGClass_SectionScene& scene = AddScene(GLOT_DrawSectionHorScale);
  AddObject(500, 700, 0);
  auto* bar = AddSceneElement<TGClass_DrawSectionHorScale>(*FFrames.back(), scene);
  // The scene holds parameters of its own, separate from those of the element in the frame. The
  // calculation has to bring both into line, so each is checked.
  TGClass_SectionHorScaleGraphic& sceneGraphic =
      *dynamic_cast<TGClass_SectionHorScale*>(scene.SceneObject())->SectionHorScaleGraphic();
  TGClass_SectionHorScaleGraphic& graphic = *bar->SectionHorScale()->SectionHorScaleGraphic();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.EPSG);
    FSection->SectionParams()->SetCoordinateHandlingMode(c.Mode);
    FSection->SectionParams()->SetEPSG(c.EPSG);
    // Set anew for each case, since an automatic unit overwrites both symbols.
    sceneGraphic.SetUnitSymbol("yd");
    graphic.SetUnitSymbol("yd");
    FSection->CalcHorScaleScenes();
    EXPECT_EQ(graphic.UnitType(), c.UnitType);
    EXPECT_EQ(sceneGraphic.UnitType(), c.UnitType);
    EXPECT_EQ(graphic.UnitSymbol(), c.Unit);
    EXPECT_EQ(sceneGraphic.UnitSymbol(), c.Unit);
    // The code is recorded in the scene's parameters for automatic units, so the manual cases do
    // not look at it.
    if (c.UnitType == shscalelu_auto) {
      EXPECT_EQ(sceneGraphic.SectionEPSG, c.EPSG);
    }
  }
}

// The points are the PapX and PapY of the objects on the line, in their order. The third object
// has a frame and a position but spt_none, so the line ends at 900.
TEST_F(SectionSceneElementsTest, GroundLevelLineRunsThroughTheTopsAndHiddenScenesStay) {
  TGClass_SectionScene& ground = AddScene(GLOT_DrawPolyLine);
  AddObject(500, 700, 0);
  AddObject(900, 650, 40);
  TGClass_SectionObject& offLine = AddObject(1200, 600, 70);
  offLine.SetPositionType(spt_none);
  // Placed in the second frame, that of the last object still on the line.
  auto* line = AddSceneElement<TGClass_DrawPolyLine>(*FFrames[1], ground);
  // A leftover point that has to be gone after the calculation, which shows that the list is
  // rebuilt and not extended.
  line->PolyPoints()->AddSimplePoint(1, 1);
  FSection->CalcGroundLevelLines();
  std::vector<std::string> points;
  for (std::int32_t i = 0; i < line->PolyPoints()->Count(); ++i) {
    const TGClass_PolyPoint* p = line->PolyPoints()->PointAt(i);
    points.push_back(std::to_string(p->X()) + " " + std::to_string(p->Y()));
  }
  EXPECT_EQ(points, (std::vector<std::string>{"500 700", "900 650"}));
  ground.SetVisible(false);
  // Emptied first, so that a count of 0 proves the hidden scene was passed over: a calculation
  // would have entered the two points again.
  line->PolyPoints()->Clear();
  FSection->CalcGroundLevelLines();
  EXPECT_EQ(line->PolyPoints()->Count(), 0);
}

// A log column whose legend items a test gives.
class TLegendLogElement : public TTestAreaElement {
 public:
  // The element owns the items; LEGEND_GetItems lends out the bare pointer, which is valid as long
  // as the element lives.
  std::unique_ptr<TGClass_LegendItems> Items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  TG_Varnik* LEGEND_GetItems() override { return Items.get(); }
};

// Two columns with three items each offer six. The same text and kind is entered once, which
// leaves "Sand" and "Gravelly", and the ground water is dropped because these columns are logs.
TEST_F(SectionSceneElementsTest, LegendItemsComeInGroupOrderWithoutDuplicates) {
  TGClass_SectionScene& log = AddScene(GLOT_DrawLog);
  AddObject(500, 700, 0);
  AddObject(900, 650, 40);
  for (TGClass_SObjectFrame* frame : FFrames) {
    auto* element = AddSceneElement<TLegendLogElement>(*frame, log);
    // Added with the sub sign before the main sign, so the expected order cannot come from the
    // order of adding.
    element->Items->AddItem("Gravelly", legit_LayerSubSign);
    element->Items->AddItem("Groundwater", legit_Groundwater);
    element->Items->AddItem("Sand", legit_LayerMainSign);
  }
  FSection->BuildLegendItems();
  std::vector<std::string> texts;
  // The reference is used again after the second build, which refills the same list.
  const TGClass_LegendItems& items = *FSection->LegendItems();
  for (std::int32_t i = 0; i < items.Count(); ++i) texts.push_back(items.Item(i)->Text());
  // Main signs before sub signs; ground water only from ground-water columns.
  EXPECT_EQ(texts, (std::vector<std::string>{"Sand", "Gravelly"}));
  // Building again must begin with an empty list or recognise the items it already has; the count
  // stays at 2.
  FSection->BuildLegendItems();
  EXPECT_EQ(items.Count(), 2);
}

// ---- Placement ----

TEST_F(SectionSceneElementsTest, TextsHangAboveOrBelowTheColumnsByAlignmentAndAngle) {
  // The expected positions are not written as constants, since a text's size depends on its font.
  // A second text with the same settings is laid out at the same point, and the shifts are
  // measured against it.
  TGClass_SectionScene& name = AddScene(GLOT_DrawVarText);
  name.SetOffsetX(20);
  name.SetOffsetY(-40);
  FSection->FMaxElevation = 100;
  TGClass_SectionObject& object = AddObject(0, 0, 0);
  // Enters the scene among those shown for this object, which AddObject does not do.
  object.GetSceneIDs()->AddID(name.ID());
  object.Elevation = 98;
  object.MaxYWide = 12;
  auto* text = AddSceneElement<TGClass_DrawVarText>(*FFrames.back(), name);
  text->TextParams()->SetText("North 1");
  // The text as the first pass leaves it, calculated outside the frame.
  auto* twin = AddElement<TGClass_DrawVarText>(*FGraphic->GraphicObjects());
  twin->TextParams()->SetText("North 1");

  // These values are the indexes of the shift array below, so the two must keep the same order.
  enum TShift { None, HalfLeft, Left, HalfRight, Right };
  struct TCase {
    const char* Name;
    std::uint16_t Align;
    std::uint16_t Angle;
    // Follows from the bottom alignment bit: such a text hangs under the column, any other stands
    // above it.
    bool Below;   // YPos: top + PapYWide; else above by its height when inclined, else kept
    TShift Shift;  // XPos against the first pass, in parts of XWide (vertical fonts only)
  };
  const TCase cases[] = {
      {"top, upright", 0, 0, false, None},
      {"top, inclined", 0, 450, false, None},
      {"top, vertical, left", 0, 900, false, None},
      {"top, vertical, centred", kTextAlignCenterBits, 900, false, HalfLeft},
      {"top, vertical, right", kTextAlignRightBit, 2700, false, Left},
      {"bottom, upright, centred", kTextAlignBottomBit | kTextAlignCenterBits, 0, true, None},
      {"bottom, inclined, right", kTextAlignBottomBit | kTextAlignRightBit, 450, true, None},
      {"bottom, vertical, centred", kTextAlignBottomBit | kTextAlignCenterBits, 900, true, HalfRight},
      {"bottom, vertical, right", kTextAlignBottomBit | kTextAlignRightBit, 2700, true, Right},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both texts need the same font settings, or their boxes would differ and the comparison would
    // mean nothing.
    for (TGClass_DrawText* t : {static_cast<TGClass_DrawText*>(text), static_cast<TGClass_DrawText*>(twin)}) {
      t->GetFont()->SetTextAlign(c.Align);
      t->GetFont()->SetFontAngle(c.Angle);
    }
    // Has to run before the lines below read PapX, PapY and PapYWide, because placing works these
    // values out: the test itself has not set PapYWide.
    FSection->PlaceObjectFrame(object);
    const std::int32_t top = object.PapY + name.OffsetY();
    // The size is given as 0 and filled by CalcDrawDC from the text and its font.
    twin->SetElementPosition(object.PapX + name.OffsetX(), top, 0, 0);
    twin->CalcDrawDC();
    // Fatal, because the shifts below are fractions of this width.
    ASSERT_EQ(text->XWide(), twin->XWide());
    ASSERT_EQ(text->YWide(), twin->YWide());
    const std::int32_t w = text->XWide();
    // Half the width uses integer division, and the negative shift negates the rounded half, so an
    // odd width is treated alike on both sides.
    const std::int32_t shift[] = {0, -(w / 2), -w, w / 2, w};
    EXPECT_EQ(text->XPos(), twin->XPos() + shift[c.Shift]);
    // Below the column the text begins at top plus the column's height. Above it, an inclined or
    // vertical text is raised by its own height so that it does not run into the column; an
    // upright one stays where its alignment put it.
    const std::int32_t expectedY = c.Below ? top + object.PapYWide : c.Angle != 0 ? top - text->YWide() : twin->YPos();
    EXPECT_EQ(text->YPos(), expectedY);
  }
  // With a column or text of no size, the shifts would be 0 and the cases above would pass without
  // proving anything.
  EXPECT_GT(object.PapYWide, 50);
  EXPECT_GT(text->XWide(), 0);
}

// The conditions are supplied one after the other, and the result moves from 1 for no page or no
// frame through 2, 3 and 4 to 0 for success. Each number names the first condition that is not
// met, so the order of the steps in this test matters.
TEST_F(SectionSceneElementsTest, TheProjectionFollowsTheLeftmostFrameOrSaysWhatIsMissing) {
  // The line runs through the first object (location 1) 250 m from its start.
  FSection->SectionPoints()->AddPoint(0, 0, 0, 0, "", -1);
  // Bound to project PRJ001 and location 1, the identity that the object added below gets.
  FSection->SectionPoints()->AddPoint(250, 0, 0, 0, "PRJ001", 1);
  FSection->SectionPoints()->AddPoint(1000, 0, 0, 0, "", -1);
  FSection->SectionParams()->SetHorizontalScale(1000);
  auto projection = TG_Varnik::CreateRoot<TGClass_ProjectionParams>();

  // Outside a graphic there is no page; a graphic without frames has no frame to follow.
  auto loose = TG_Varnik::CreateRoot<TGClass_Section>();
  EXPECT_EQ(loose->SectionProjectionOK(*projection), 1);
  EXPECT_EQ(FSection->SectionProjectionOK(*projection), 1);

  TGClass_SectionObject& object = AddObject(700, 600, 0);
  object.SetProjectID("PRJ001");
  // The bound point stands where the object does.
  object.SetXCalcCoord(250);
  object.SetYCalcCoord(0);
  // Refers to the frame itself and not to the entry in FFrames, so it stays valid when the next
  // AddObject lets the vector grow.
  TGClass_SObjectFrame& frame = *FFrames.back();
  // A frame further right never counts.
  AddObject(1500, 600, 0);
  // The leftmost frame is found by X position: 5000 puts this one behind the frame at 100.
  FFrames.back()->SetElementPosition(5000, 0, 100, 100);
  frame.SetElementPosition(100, 0, 100, 100);
  EXPECT_EQ(FSection->SectionProjectionOK(*projection), 2);  // no master column

  auto* samples = AddElement<TTestAreaElement>(*frame.GroupObjects());
  samples->GetBasic()->SetIdent(GLOT_DrawSamples);
  // The master flag meets the second condition but does not make the column a log, so the result
  // moves on to 3.
  samples->IsMaster = true;
  EXPECT_EQ(FSection->SectionProjectionOK(*projection), 3);  // a master, but no log

  auto* log = AddElement<TTestAreaElement>(*frame.GroupObjects());
  log->GetBasic()->SetIdent(GLOT_DrawLog);
  // The log's X of 400 becomes the anchor on the page, checked at the end.
  log->SetElementPosition(400, 650, 100, 800);
  EXPECT_EQ(FSection->SectionProjectionOK(*projection), 4);  // the frame names no section object

  // Project and location together must name an object of the section; they match the object above
  // and, through it, the bound point at 250 m.
  frame.FrameParams()->ProjectParams()->SetPrjID("PRJ001");
  frame.FrameParams()->SetLocationID(object.LocationID());
  EXPECT_EQ(FSection->SectionProjectionOK(*projection), 0);
  // Read after the successful call, which has entered the anchor point in the page. The expected
  // paper position is then 2500 + 400 = 2900.
  const TGClass_GraphicPage& page = *FSection->GetParentGraphicPage();
  // 250 m at 1:1000 are 2500 tenths of a millimetre from the log's anchor.
  EXPECT_EQ(projection->PaperPosX(), 2500 + page.ObjPosPoint.ObjPointX1);
  EXPECT_EQ(projection->PaperPosY(), page.ObjPosPoint.ObjPointY1);
  EXPECT_EQ(page.ObjPosPoint.ObjPointX1, 400);
}

}  // namespace
}  // namespace varnik
