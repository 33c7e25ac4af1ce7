// The well column's test frame: a single-object frame at 1:100 over a well object with the
// tables the well pictures read, its well column the master, and well pictures set by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Messages.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {

// Builds what a well column needs to be calculated in a test. The constructor registers the WELL
// dictionary and the BRUNNEN tables, puts one frame into a graphic and hangs the column under it
// with its texts switched off. A test then enters table rows through Bind or writes pictures
// straight into the column's elements through SetWell, adjusts options through the accessors and
// ends with Calculate. One paper unit is 0.01 m at 1:100, which is 0.1 mm on paper, so the page of
// 2100 by 2970 units measures 210 by 297 mm.
inline constexpr std::int32_t kWellPageWidth = 2100, kWellPageHeight = 2970;

// A single-object frame whose well column is the one a test names.
class TWellColumnFrame : public TTestElementFrame {
 public:
  // A plain pointer that the fixture's constructor sets; until then the lookup below answers null
  // for the well column too.
  TGClass_GraphicElementar* Column = nullptr;
  // Compares the ident alone and ignores the name, so a search for another kind of element gets
  // null even if the frame has such a child.
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view) override {
    return AIdent == GLOT_DrawWell ? Column : nullptr;
  }
};

// One casing or special element set by hand.
struct TWellTestElement {
  // The field order matters to brace initialisation: {2, 0, 5, 125} sets Folge 2, HG 0, LG 5 and
  // Dum 125 and leaves DrawType and DrawOrder at 1.
  std::uint8_t Folge = 1;
  double HG = 0;
  double LG = 0;
  double Dum = 0;
  std::uint8_t DrawType = 1;
  std::uint8_t DrawOrder = 1;
};

class TWellColumnTest : public TLogPicturesTest {
 protected:
  explicit TWellColumnTest(std::string_view prefix = "well-column") : TLogPicturesTest(prefix) {
    // BLCODE, VFCODE and ELCODE all point to this one dictionary, so it holds the codes for the
    // three tables together; Bind enters its casings with ROHR.
    AddDictionary("WELL", {{"ROHR", "Vollrohr", 1, 0, 0, 3, 0, 0, 2, 1, 0, 6},
                           {"FIL", "Filterrohr", 2, 4, 0, 8, 0, 0, 3, 2, 0, 0, true},
                           {"KIES", "Filterkies", 0, 0, 0, 9}});
    AddType(*FDefinitions, "BRUNNEN", {"GEN", "BORE", "FILL", "CASE"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
    FBore = AddTable(*FDefinitions, "BORE", 27, {"PRJ_ID", "LOCID", "INTV", "BLBEG", "BLEND", "BLWIDE", "BLCODE"});
    SetNumeric(*FBore, {"BLBEG", "BLEND", "BLWIDE"});
    SetDictionary(*FBore, "BLCODE", "WELL");
    TGClass_TableStructure* fill =
        AddTable(*FDefinitions, "FILL", 28, {"PRJ_ID", "LOCID", "INTV", "VFCODE", "VFBEG", "VFEND", "VFWIDE"});
    SetNumeric(*fill, {"VFBEG", "VFEND", "VFWIDE"});
    SetDictionary(*fill, "VFCODE", "WELL");
    TGClass_TableStructure* casing = AddTable(
        *FDefinitions, "CASE", 29,
        {"PRJ_ID", "LOCID", "INTV", "TOURID", "ELCODE", "ELBEG", "ELEND", "ELWIDE", "ELTHICKN", "INVID"});
    SetNumeric(*casing, {"ELBEG", "ELEND", "ELWIDE", "ELTHICKN"});
    SetDictionary(*casing, "ELCODE", "WELL");

    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TWellColumnFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kWellPageWidth, kWellPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->FlexPages = &FPages;
    FColumn = FFrame->AddChild<TGClass_DrawWell>();
    FColumn->SetElementPosition(100, 0, 1000, 2500);
    // The margin of a column without depth texts: a calculation keeps the column in place.
    FColumn->SetBasePX(150);
    // The column is made known in three places that must agree: its own master flag, the frame's
    // Master and the pointer the ident lookup returns.
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
    FFrame->Column = FColumn;
    for (std::int32_t item = TGClass_WellText::kFirstColumnIdent; item <= TGClass_WellText::kLastColumnIdent; ++item)
      Text().Column(item)->SetDrawText(false);
    TextOptions().SetDrawDepth(false);
  }

  TGClass_Well& Params() { return *FColumn->WellParams(); }
  TGClass_WellHorScale& HorScale() { return *Params().WellHorScale(); }
  TGClass_WellText& Text() { return *Params().WellText(); }
  TGClass_WellTextOptions& TextOptions() { return *Text().WellTextOptions(); }
  // Relies on the emplace in the constructor; a test that resets ScaleParams must not call this
  // afterwards.
  TTestScaleParams& Scale() { return *FFrame->ScaleParams; }
  TSVO_DrawWellElements& Elements() { return *FColumn->FWellElements; }

  // A well object in the frame; ABoreholes "from:to:diameter", ACasings "string:from:to:diameter".
  TGClass_VarnikObject& Bind(const std::vector<std::vector<std::string>>& ABoreholes = {},
                             const std::vector<std::vector<std::string>>& ACasings = {}) {
    // A second call replaces the object of the first, so references to the earlier one end here.
    // Bind({{"0", "10", "300"}}, {{"1", "0", "10", "125"}}) gives one bore and one casing row; a
    // row with too few strings throws from at().
    FObject = NewObject("BRUNNEN");
    for (const std::vector<std::string>& b : ABoreholes)
      Row(*FObject, "BORE", {{"INTV", "0"}, {"BLBEG", b.at(0)}, {"BLEND", b.at(1)}, {"BLWIDE", b.at(2)}});
    for (const std::vector<std::string>& c : ACasings)
      Row(*FObject, "CASE",
          {{"INTV", "0"}, {"TOURID", c.at(0)}, {"ELCODE", "ROHR"}, {"ELBEG", c.at(1)}, {"ELEND", c.at(2)},
           {"ELWIDE", c.at(3)}});
    FFrame->Objects = {FObject.get()};
    return *FObject;
  }

  // Pictures by hand from MinDepth to MaxDepth, MaxWell wide, with the elements given; an
  // object is bound when none is.
  void SetWell(double AMinDepth, double AMaxDepth, double AMaxWell, const std::vector<TWellTestElement>& ACasing = {}) {
    // An object bound earlier by the test is kept together with its rows.
    if (!FObject) Bind();
    TSVO_DrawWellElements& e = Elements();
    // Without clearing, a second SetWell in one test would add its casings to those of the first.
    e.Clear();
    e.MinDepth = AMinDepth;
    e.MaxDepth = AMaxDepth;
    e.MaxWellDiameter = AMaxWell;
    e.HasWellDesignElements = true;
    for (const TWellTestElement& c : ACasing) {
      e.CasingElements.Add(new TSVO_WellPic(c.Folge, c.HG, c.LG, c.Dum, 0, 0, TDrawSign{}, c.DrawType, c.DrawOrder, 0, 0));
    }
  }

  void Calculate() {
    TMeasuringContext dc;
    FColumn->CalcDraw(&dc);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  // Declared ahead of FGraphic and therefore destroyed after it, because the frame inside the
  // graphic keeps a plain pointer to these object graphics.
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages FPages;
  TWellColumnFrame* FFrame = nullptr;
  TGClass_DrawWell* FColumn = nullptr;
  TGClass_TableStructure* FBore = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

}  // namespace varnik
