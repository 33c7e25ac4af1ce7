// The well-construction column inside the test frame: its units, the pictures it prepares, its
// calculation as master and follower (pages, folding, width about the centre axis), page ranges,
// minimum width, macros, problems, names, positions and the quick-view scale.
#include "drawings/logs/WellColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Property.h"
#include "core/model/VarnikClass.h"
#include "core/text/NumberText.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/NamedTree.h"
#include "graphics/device/DisplayList.h"
#include "graphics/document/DocumentPageBounds.h"
#include "graphics/document/PortalOutput.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/WellColumnTestFrame.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// A quick-view selector standing in for the horizontal-scale class (467): item 1 the scale.
class TTestHorScaleSelector : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Can be changed on the living object, so one selector can first pose as the horizontal-scale
  // class and then as a foreign one.
  std::uint16_t RegisteredID = 467;
  // The quick view reads and writes the scale through this item, so its number and its type have
  // to match GetPVWord32(1) and SetPVWord32(1).
  void InitProperties() override { InitProperty<TG_PropertyWord32>(1); }
  std::uint16_t GetVarnikClassRegGUID() const override { return RegisteredID; }
};
VARNIK_CLASS_DEFINE(TTestHorScaleSelector, TG_Varnik, "TTestHorScaleSelector")

class WellColumnTest : public TWellColumnTest {
 protected:
  // Stands to the right of the first column and is 1000 tall, less than the master's 2500, so that
  // a calculation has to raise its height.
  TGClass_DrawWell* AddFollower() {
    TGClass_DrawWell* follower = FFrame->AddChild<TGClass_DrawWell>();
    follower->SetElementPosition(1200, 0, 600, 1000);
    return follower;
  }
  // "begin-end" of each page of the frame.
  std::string PageRanges(TGClass_DrawWell& AColumn) const {
    // Walks pages 1 to PageCount, which is valid only after a calculation has set the count. Three
    // pages read like "0.5-24 24-48 48-50".
    std::string text;
    for (std::int32_t page = 1; page <= FPages.PageCount; ++page) {
      if (!text.empty()) text += ' ';
      text += FloatToStrPoint(AColumn.GetPageBeg(page)) + "-" + FloatToStrPoint(AColumn.GetPageEnd(page));
    }
    return text;
  }
  // Writes the results of the picture preparation straight into the column, for cases that need
  // depths and diameters but no object. The flag at the end matters: without it the column counts
  // as having no well design.
  static void SetPictures(TGClass_DrawWell& AColumn, double AMin, double AMax, double AMaxWell) {
    TSVO_DrawWellElements& e = *AColumn.FWellElements;
    e.MinDepth = AMin;
    e.MaxDepth = AMax;
    e.MaxWellDiameter = AMaxWell;
    e.HasWellDesignElements = true;
  }
};

namespace {

TEST_F(WellColumnTest, UnitsComeFromTheBoreholeTable) {
  EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "m");  // no object
  EXPECT_EQ(FColumn->INFO_GetWidthUnitSymbol(), "mm");
  Bind();
  EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "m");  // fields without a unit
  EXPECT_EQ(FColumn->INFO_GetWidthUnitSymbol(), "mm");
  // The depth unit is that of the field BLEND and the width unit that of BLWIDE. Until they have
  // one, the column answers "m" and "mm".
  FBore->GetFieldDefs()->FindFieldDef("BLEND")->SetField_Unit("ft");
  FBore->GetFieldDefs()->FindFieldDef("BLWIDE")->SetField_Unit("in");
  Bind({{"0", "10", "300"}});
  EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "ft");
  EXPECT_EQ(FColumn->INFO_GetWidthUnitSymbol(), "in");
}

TEST_F(WellColumnTest, PicturesOfTheObjectAndTheTranslationTypes) {
  // The borehole row reads from, to, diameter; the casing row puts its type in front. The maxima
  // below, 300 and 10, come from the borehole because the casing is narrower (125) and shorter
  // (8).
  Bind({{"0", "10", "300"}}, {{"1", "0", "8", "125"}});
  FColumn->CreateElementPictures();
  EXPECT_TRUE(FColumn->HasPict());
  EXPECT_DOUBLE_EQ(Elements().MaxWellDiameter, 300);
  EXPECT_DOUBLE_EQ(Elements().MaxDepth, 10);
  // Both translation types fall back on the object's when the settings leave them 0.
  EXPECT_EQ(FColumn->SignTRC, FObject->TRC_GetASBDrvNumb());
  EXPECT_EQ(FColumn->TextTRC, FObject->TRC_GetASBDrvNumb());
  // Two different numbers, so a mix-up of the sign and the text translation type would show.
  Params().WellGraphicOptions()->SetWellTRC(5);
  TextOptions().SetTextTRC(6);
  FColumn->CreateElementPictures();
  EXPECT_EQ(Elements().SignLanguageID, 5);
  EXPECT_EQ(Elements().TextLanguageID, 6);

  // A column with a default macro gets it from the object's translations.
  TGClass_WellTableText& casing = *Text().TextWellDesign();
  // The default type marks the macro as replaceable: the next preparation overwrites "old".
  casing.SetTextType(wtmt_default);
  casing.SetTextMacro("old");
  FColumn->CreateElementPictures();
  auto expected = TG_Varnik::CreateRoot<TGClass_WellText>();
  // Number 6 is the text translation type set above; the expected macro has to be built with the
  // same one.
  WELL_CreateDefaultTranslations(*FObject, 6, *expected->TextWellDesign());
  EXPECT_EQ(casing.TextMacro(), expected->TextWellDesign()->TextMacro());
  EXPECT_NE(casing.TextMacro(), "old");

  // Without the frame's object graphics nothing is prepared.
  FFrame->ObjectGraphics = nullptr;
  FColumn->CreateElementPictures();
  EXPECT_FALSE(FColumn->HasPict());
}

TEST_F(WellColumnTest, AnOutsideVersionNameIsStoredForUse) {
  Bind({{"0", "10", "300"}});
  FFrame->BasicRecord()->SetIdent(GLOT_SObjectFrame);
  // The part after the tab is the version name: "Ausbau 2" is stored, "Bohrung" is not.
  FGraphic->SetCOM_VersionName("Bohrung\tAusbau 2");
  FColumn->GetCalculateParams(FObject.get());
  const TGClass_WellSourceOptions& source = *Params().WellSourceOptions();
  EXPECT_EQ(source.WellSource_VersionName(), "Ausbau 2");
  EXPECT_TRUE(source.WellSource_UseForCOM());
  // The graphic answers the outside name first; without one the column's own.
  EXPECT_EQ(FGraphic->GetWellVersionName(), "Ausbau 2");
  // Nothing after the tab counts as no outside name, so the graphic passes the question on to the
  // column.
  FGraphic->SetCOM_VersionName("Bohrung\t");
  EXPECT_EQ(FGraphic->GetWellVersionName(), FColumn->GetWellVersionName());
}

TEST_F(WellColumnTest, WithoutWellDesignTheColumnFoldsAndSaysWhy) {
  Bind();
  // A base offset left from an earlier calculation. Folding works it into the position: the top
  // goes to 200 and the height to 2300, which puts the lower edge at 2500, and the offset itself
  // returns to 0.
  FColumn->SetBasePY(200);
  Calculate();
  EXPECT_FALSE(FColumn->CalcOK);
  // The inner right edge falls back to 150, the left base of a column without depth texts, so the
  // drawing has no width left.
  EXPECT_EQ(FColumn->InnerRight, 150);
  EXPECT_EQ(FColumn->YPos(), 200);
  EXPECT_EQ(FColumn->YWide(), 2300);
  EXPECT_EQ(FColumn->BasePY(), 0);
  TGL_ProblemInfo info;
  FColumn->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1197);
  EXPECT_EQ(GetResourceText(info.TheProblem), "There is no well design information for this object.");
}

TEST_F(WellColumnTest, ProblemsOfAnUncalculatedColumnWithWellDesign) {
  // Well design has to be present here, otherwise the answer would be problem 1197 whatever the
  // error number.
  SetWell(0, 10, 300);
  struct Case {
    std::uint8_t Error;
    std::uint16_t Problem, Solution;
  };
  for (const Case c : {Case{2, 1187, 1188}, Case{6, 1198, 1199}}) {
    // Both values are set by hand, without a calculation, to look at the translation of each error
    // number into a problem and its solution alone.
    FColumn->CalcOK = false;
    FColumn->CalcError = c.Error;
    TGL_ProblemInfo info;
    FColumn->GetProblemInfo(info);
    EXPECT_EQ(info.TheProblem, c.Problem) << int(c.Error);
    EXPECT_EQ(info.TheLoesung, c.Solution) << int(c.Error);
  }
}

TEST_F(WellColumnTest, MasterPages) {
  struct Case {
    const char* Name;
    bool UserBreak;
    double BreakBy, MaxDepth;
    std::int32_t YWide;
    bool CalcOK;
    std::uint8_t Error;
    std::int32_t Pages;
  };
  // One metre is 100 paper units. Without user breaks the counts follow 1 + units / (height -
  // 101), fraction dropped: 25 m at 2500 gives 1 + 2500 / 2399 = 2, and 0.05 m at 102 gives 1 + 5
  // / 1 = 6. Heights of 100 and 101 leave nothing to divide by and end in error 4. User breaks
  // round up, 25 / 10 to 3, while an exact 20 / 10 stays 2. More than 1000 pages is error 4 too,
  // as with 10001 m at 10 m.
  const Case cases[] = {
      {"user break 10 m over 25 m", true, 10, 25, 2500, true, 0, 3},
      {"user break exactly 2 pages", true, 10, 20, 2500, true, 0, 2},
      {"10001 m at 10 m", true, 10, 10001, 2500, false, 4, 0},
      // 2500 paper units on pages of 2399 usable units.
      {"paper length", false, 0, 25, 2500, true, 0, 2},
      {"one page", false, 0, 20, 2500, true, 0, 1},
      {"100 units tall", false, 0, 0.05, 100, false, 4, 0},
      {"101 units tall", false, 0, 0.05, 101, false, 4, 0},
      {"102 units tall", false, 0, 0.05, 102, true, 0, 6},
      {"more than 1000 pages", false, 0, 30, 102, false, 4, 0},
  };
  for (const Case& c : cases) {
    SetWell(0, c.MaxDepth, 300);
    Scale().UserBreakValue = c.UserBreak;
    Scale().UserBreakByValue = c.BreakBy;
    FColumn->SetElementPosition(100, 0, 1000, c.YWide);
    // A stale count, so that the number found afterwards must come from this calculation.
    FPages.PageCount = 77;
    Calculate();
    EXPECT_EQ(FColumn->CalcOK, c.CalcOK) << c.Name;
    EXPECT_EQ(FColumn->CalcError, c.Error) << c.Name;
    // Page count and usable height are compared after a success only; the 0 pages in the failing
    // rows are placeholders.
    if (c.CalcOK) {
      EXPECT_EQ(FPages.PageCount, c.Pages) << c.Name;
      EXPECT_EQ(FColumn->YWideForUse, c.YWide - 100) << c.Name;
    }
  }
}

TEST_F(WellColumnTest, AFollowerIsAtLeastAsTallAsItsMaster) {
  SetWell(0, 20, 300);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  TGClass_DrawWell* follower = AddFollower();
  // Same depths and diameter as the master, entered directly so that the follower can be
  // calculated on its own.
  SetPictures(*follower, 0, 20, 300);
  TMeasuringContext dc;
  follower->CalcDraw(&dc);
  EXPECT_TRUE(follower->CalcOK);
  // Raised from 1000 to the height of the master.
  EXPECT_EQ(follower->YWide(), 2500);

  // A taller follower keeps its height.
  follower->SetElementPosition(1200, 0, 600, 2800);
  follower->CalcDraw(&dc);
  EXPECT_EQ(follower->YWide(), 2800);

  // The follower depends on a calculated master: one that is not calculated gives error 1, and no
  // master at all gives error 7.
  FColumn->CalcOK = false;
  follower->CalcDraw(&dc);
  EXPECT_EQ(follower->CalcError, 1);
  FFrame->Master = nullptr;
  follower->CalcDraw(&dc);
  EXPECT_EQ(follower->CalcError, 7);
}

TEST_F(WellColumnTest, TheCentreAxisStaysWhenTheWidthChanges) {
  HorScale().SetUseCenterAxis(true);
  SetWell(0, 20, 300);
  Calculate();  // the first calculation: LastGraphicWidth -1 moves nothing
  EXPECT_EQ(FColumn->XPos(), 100);
  EXPECT_EQ(FColumn->XWide(), 1000);
  EXPECT_EQ(HorScale().LastGraphicWidth(), 300);
  // The drawing grows from 300 to 360, and half of the 60 goes to the left: the column moves from
  // 100 to 70 and widens from 1000 to 1030. Its right edge stays at 1100 and the axis keeps its
  // place on the paper.
  SetWell(0, 20, 360);
  Calculate();
  EXPECT_EQ(FColumn->XPos(), 70);
  EXPECT_EQ(FColumn->XWide(), 1030);
  EXPECT_EQ(HorScale().LastGraphicWidth(), 360);
  // Without the centre axis only the width is remembered.
  HorScale().SetUseCenterAxis(false);
  // Back to 300, which would move the column to 100 again if the axis still counted. The width is
  // remembered all the same, so a later switch back to the centre axis starts from the current
  // value.
  SetWell(0, 20, 300);
  Calculate();
  EXPECT_EQ(FColumn->XPos(), 70);
  EXPECT_EQ(HorScale().LastGraphicWidth(), 300);
}

TEST_F(WellColumnTest, InnerRightByTheHorizontalScale) {
  struct Case {
    const char* Name;
    bool Constant;
    std::uint16_t ConstantWide, Scale;
    double MaxWell;
    std::int32_t Width;
  };
  // The drawing begins at 150 and takes the width of the horizontal scale: 300 mm at 1:20 gives
  // 150, so its right edge lies at 300 and its axis at 225. A constant width replaces the computed
  // one, and scale 0 falls back on 10.
  const Case cases[] = {
      {"1:10 is one paper unit per mm", false, 0, 10, 300, 300},
      {"1:20", false, 0, 20, 300, 150},
      {"constant width", true, 250, 10, 300, 250},
      {"constant width without diameters", true, 250, 10, 0, 250},
      {"scale 0 draws 10 wide", false, 0, 0, 300, 10},
  };
  for (const Case& c : cases) {
    HorScale().SetUseConstantWide(c.Constant);
    HorScale().SetConstantWide(c.ConstantWide);
    HorScale().SetScale(c.Scale);
    SetWell(0, 20, c.MaxWell);
    Calculate();
    ASSERT_TRUE(FColumn->CalcOK) << c.Name;
    EXPECT_EQ(FColumn->BasePX(), 150) << c.Name;
    EXPECT_EQ(FColumn->InnerRight - FColumn->BasePX(), c.Width) << c.Name;
    const TGClass_DrawWell::TPageValues page = FColumn->PageValues(1);
    EXPECT_EQ(page.CenterX, 150 + c.Width / 2) << c.Name;
    // No diameters under a constant width: taken as 100 mm.
    if (c.MaxWell == 0) {
      EXPECT_DOUBLE_EQ(Elements().MaxWellDiameter, 100) << c.Name;
    }
  }
}

TEST_F(WellColumnTest, DepthTextsWidenTheLeftMargin) {
  TextOptions().SetDrawDepth(true);
  SetWell(0, 20, 300);
  Calculate();
  std::int32_t width = 0, height = 0;
  // Measured with the column's own font on a page of the same size, so the expectation follows the
  // font instead of fixed numbers. "888.00" is the sample for the widest depth text.
  Text().Schriftart()->GetTextExtend(TWO_System::CreatePage(kWellPageWidth, kWellPageHeight), "888.00", width, height);
  // With depth texts the left base is the text width plus 50 instead of the usual 150, and the
  // drawing of 300 starts from there.
  EXPECT_EQ(FColumn->BasePX(), width + 50);
  EXPECT_EQ(FColumn->ALineHigh, height);
  EXPECT_EQ(FColumn->InnerRight, width + 50 + 300);
}

TEST_F(WellColumnTest, AWellAboveDepthZeroGetsABaseOffset) {
  SetWell(-2, 20, 300);
  Calculate();
  // The part above zero sets the offset, at 100 units per metre: 2 m give 200.
  EXPECT_EQ(FColumn->BasePY(), 200);
  // Now RangeFrom decides instead of the depth of the pictures: -1 gives 100, although the well
  // still starts at -2. A range that starts below zero depth, as with 3 further on, gives 0 and no
  // negative offset.
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = -1;
  Scale().RangeToValue = 20;
  Calculate();
  EXPECT_EQ(FColumn->BasePY(), 100);
  Scale().RangeFromValue = 3;
  Calculate();
  EXPECT_EQ(FColumn->BasePY(), 0);
}

TEST_F(WellColumnTest, PageRangesOfMasterAndFollower) {
  SetWell(0.5, 50, 300);
  Calculate();
  // 2400 usable units at 0.01 m each.
  EXPECT_EQ(PageRanges(*FColumn), "0.5-24 24-48 48-50");
  // A page after the last one answers 0.
  EXPECT_DOUBLE_EQ(FColumn->GetPageEnd(4), 0);

  // Without the automatic range the pages run on from RangeFrom to RangeTo.
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 5;
  Scale().RangeToValue = 40;
  Calculate();
  // Here the steps start at RangeFrom: 5 + 24 = 29, and the second page is cut off at RangeTo.
  EXPECT_EQ(PageRanges(*FColumn), "5-29 29-40");
  EXPECT_DOUBLE_EQ(FColumn->GetMinTiefe(), 5);
  EXPECT_DOUBLE_EQ(FColumn->GetMaxTiefe(), 40);

  TGClass_DrawWell* follower = AddFollower();
  // The follower's own pictures end at 20 m, so the 29 to 40 m of its second page can only come
  // from the master.
  SetPictures(*follower, 0, 20, 300);
  TMeasuringContext dc;
  follower->CalcDraw(&dc);
  EXPECT_DOUBLE_EQ(follower->GetPageBeg(2), 29);
  EXPECT_DOUBLE_EQ(follower->GetPageEnd(2), 40);

  // With user breaks the pages are the breaks.
  Scale().AutoRangeValue = true;
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  Calculate();
  // An ASSERT, because the checks below ask for pages 2 and 3. 50 m in steps of 20 m make three
  // pages, the last of them ending at 50 and not at 60.
  ASSERT_EQ(FPages.PageCount, 3);
  EXPECT_DOUBLE_EQ(FColumn->GetPageBeg(2), FColumn->GetDrawVonUserBreak(2));
  EXPECT_DOUBLE_EQ(FColumn->GetPageEnd(3), 50);
}

TEST_F(WellColumnTest, MinimumWidthAndDepthRange) {
  struct Case {
    const char* Name;
    double MinDepth, MaxWell;
    bool Texts;
    std::int32_t XWide, YEnd;
  };
  // The width is the drawing plus 150, but at least 400: 100 + 150 is raised to 400, 300 + 150
  // stays 450, and texts make it 950. The range is in whole metres and begins at 0 even for a well
  // from -2; those 2 m are added to the end, giving 2002.
  const Case cases[] = {
      {"at least 400", 0, 100, false, 400, 2000},
      {"drawing + 150", 0, 300, false, 450, 2000},
      {"texts add 500", 0, 300, true, 950, 2000},
      {"a negative top lengthens the range", -2, 300, false, 450, 2002},
  };
  for (const Case& c : cases) {
    SetWell(c.MinDepth, 2000, c.MaxWell);
    Text().TextWellDesign()->SetDrawText(c.Texts);
    // DrawData has to go off as well, since the other text columns could still be on.
    TextOptions().SetDrawData(c.Texts);
    // Begin and end start from -1, so the expected 0 must have been written by the call.
    std::int32_t width = 0, begin = -1, end = -1;
    ASSERT_TRUE(FColumn->GetMinElWide(-1, width, begin, end)) << c.Name;
    EXPECT_EQ(width, c.XWide) << c.Name;
    EXPECT_EQ(begin, 0) << c.Name;
    EXPECT_EQ(end, c.YEnd) << c.Name;
  }
  // Without well design there is no minimum width to report, and the call says so by returning
  // false.
  Elements().HasWellDesignElements = false;
  std::int32_t width = 0, begin = 0, end = 0;
  EXPECT_FALSE(FColumn->GetMinElWide(-1, width, begin, end));
}

TEST_F(WellColumnTest, MacroParametersOnlyWhereAbsent) {
  HorScale().SetScale(20);
  HorScale().SetBoreHolePercent(25);
  // Casing rows read type, from, to, diameter. Type 1 occurs twice, 8 m and 4 m long, type 3 once
  // with 3 m.
  SetWell(0, 20, 300, {{1, 2, 10, 125}, {1, 10, 14, 125}, {3, 1, 4, 50}});
  TLTO_CalculatedLocTypeVars vars;
  // Variable 5 is filled beforehand; it must survive, although the column has its own value, 25,
  // to offer for it.
  vars.SetValue(5, "kept");
  FColumn->INFO_AddMacroParameters(vars);
  EXPECT_EQ(vars.GetValue(4), "1:20");
  EXPECT_EQ(vars.GetValue(5), "kept");
  EXPECT_EQ(vars.GetValue(6), FloatToStrFixedLocal(1.25, 2));
  // Variable 23 + type holds the total length of that casing type: 8 + 4 = 12 for type 1, 0 for
  // the absent type 2, 3 for type 3. The row ends at 32, and 33 stays unset.
  EXPECT_EQ(vars.GetValue(24), FloatToStrFixedLocal(12, 2));
  EXPECT_EQ(vars.GetValue(25), FloatToStrFixedLocal(0, 2));
  EXPECT_EQ(vars.GetValue(26), FloatToStrFixedLocal(3, 2));
  EXPECT_EQ(vars.GetValue(32), FloatToStrFixedLocal(0, 2));
  EXPECT_EQ(vars.GetValue(33), "");
  // With an empty set of variables the percentage does get into variable 5.
  TLTO_CalculatedLocTypeVars percent;
  FColumn->INFO_AddMacroParameters(percent);
  EXPECT_EQ(percent.GetValue(5), "25");
}

TEST_F(WellColumnTest, NamesAndRightInfo) {
  EXPECT_EQ(FColumn->GetUserClassName(), "Well design (Master)");
  EXPECT_EQ(FColumn->GetObjName(), "Well design (Master)");
  FColumn->SetElementName("Ausbau");
  FColumn->IsMaster = false;
  // A name given by the user replaces the class name, but GetObjName keeps to the fixed name,
  // which has lost its "(Master)" along with the flag.
  EXPECT_EQ(FColumn->GetUserClassName(), "Ausbau");
  EXPECT_EQ(FColumn->GetObjName(), "Well design");
  TGL_RightInfo info;
  FColumn->GetRightInfo(nullptr, {0, 0}, info);
  // -1 until the column is calculated, 1 afterwards.
  EXPECT_EQ(info.RightIParam, -1);
  FColumn->CalcOK = true;
  FColumn->GetRightInfo(nullptr, {0, 0}, info);
  EXPECT_EQ(info.RightIParam, 1);
}

TEST_F(WellColumnTest, PositionsStandOnTheAxisAtTheBaseLine) {
  SetWell(-1, 20, 300);
  Calculate();
  ASSERT_EQ(FColumn->BasePX(), 150);
  ASSERT_EQ(FColumn->BasePY(), 100);
  // Has to hold before the page is dereferenced below.
  ASSERT_NE(FColumn->GetGraphicPage(), nullptr);
  const TGClass_GraphicPage& page = *FColumn->GetGraphicPage();
  // Column left edge 100, plus the drawing's base 150, plus half of its width of 300: the axis
  // stands at 400. XPos keeps answering the left edge.
  EXPECT_DOUBLE_EQ(FColumn->RXPos(), page.GetWX(100 + 150 + 150));
  EXPECT_EQ(FColumn->XPos(), 100);
  EXPECT_DOUBLE_EQ(FColumn->RYPos(), page.GetWY(FColumn->YPos() + 100));
  std::int32_t x = 0, y = 0;
  // The way back from the point on the axis to the corner of the column: 400 - 300 = 100 and 300 -
  // 100 = 200.
  FColumn->PosPoint2XY(400, 300, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  // The point stored on the page is taken from the column's axis and base line, not from the zeros
  // passed in.
  FColumn->SetPosPoint(0, 0, 0, 0);
  const TGL_ObjPKoord& point = FColumn->GetGraphicPage()->ObjPosPoint;
  EXPECT_EQ(point.ObjPointX1, FColumn->XPos() + 300);
  EXPECT_EQ(point.ObjPointY1, FColumn->YPos() + 100);
}

TEST_F(WellColumnTest, QuickViewHorizontalScale) {
  SetWell(0, 20, 300);
  // Saves 1:10 as the former scale, the one a previous width is computed from.
  HorScale().SaveParams();
  Calculate();
  auto selector = TG_Varnik::CreateRoot<TTestHorScaleSelector>();
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*selector), FColumn);
  EXPECT_TRUE(FColumn->QView_PrepareConfigClass(*selector));
  // Preparing the selector copies the current scale into its item 1.
  EXPECT_EQ(selector->GetPVWord32(1), 10u);

  // 1:20 halves the drawing; the column widens about its centre.
  selector->SetPVWord32(1, 20);
  // The drawing shrinks from 300 to 150, and half of the difference, 75, moves the left edge from
  // 100 to 175. The width loses the same 75, so the right edge stays at 1100.
  FColumn->QView_DoPropChange(*selector, 0);
  EXPECT_EQ(HorScale().Scale(), 20);
  EXPECT_EQ(FColumn->XPos(), 175);
  EXPECT_EQ(FColumn->XWide(), 925);
  EXPECT_EQ(HorScale().LastGraphicWidth(), 150);

  // A constant width ignores the selector.
  HorScale().SetUseConstantWide(true);
  selector->SetPVWord32(1, 40);
  // The scale stays at 20, although the selector now says 40.
  FColumn->QView_DoPropChange(*selector, 0);
  EXPECT_EQ(HorScale().Scale(), 20);

  // Any other class number makes the column decline: no handler and nothing prepared.
  selector->RegisteredID = 447;
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*selector), nullptr);
  EXPECT_FALSE(FColumn->QView_PrepareConfigClass(*selector));
}

TEST_F(WellColumnTest, AnUncalculatedColumnDrawsItsErrorMark) {
  // Draws the column into a recording and answers the pen colour of the first primitive, or -1
  // when nothing was drawn. The 64-bit result has room for -1 beside every 32-bit colour. Red is
  // the lowest byte: 255 is red, 0xFF0000 blue and 0xFF00FF magenta.
  const auto markColour = [&] {
    TRecordingContext dc(kWellPageWidth, kWellPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kWellPageWidth, kWellPageHeight), TGL_DrawOptions{});
    const TDisplayListPtr list = dc.Finish();
    return list->Primitives().empty() ? -1 : static_cast<std::int64_t>(list->StateOf(list->Primitives().front()).Pen->Color);
  };
  Calculate();
  EXPECT_EQ(markColour(), 0xFF0000);  // no object
  Bind();
  Calculate();
  EXPECT_EQ(markColour(), 0xFF00FF);  // no well design
  // Well design that could not be calculated: red.
  SetWell(0, 30, 300);
  // A height of 101 leaves no usable page length, which leads to error 4.
  FColumn->SetElementPosition(100, 0, 1000, 101);
  Calculate();
  ASSERT_EQ(FColumn->CalcError, 4);
  EXPECT_EQ(markColour(), 255);
}

// The column stops at 1000 pages and so does its document: the PDF and the page count answer
// the bound, never a document of what the other columns page.
TEST_F(WellColumnTest, ItsPageBoundHoldsForTheDocument) {
  constexpr std::int32_t kPdf = 41;
  SetWell(0, 25, 300);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // Two separate ways to the page count; they have to agree for a column within the bound.
  EXPECT_EQ(CheckedDocumentPageCount(*FGraphic), PortalPageCount(*FGraphic));
  // 30 m on pages of 2 usable units: more than 1000 pages.
  SetWell(0, 30, 300);
  FColumn->SetElementPosition(100, 0, 1000, 102);
  Calculate();
  ASSERT_EQ(FColumn->CalcError, 4);
  // Counting the pages and recording the PDF are both tried, as each has to refuse by itself with
  // the same message. The lambdas refer to the fixture and run while it is alive.
  const std::function<void()> answers[] = {[&] { CheckedDocumentPageCount(*FGraphic); },
                                           [&] { FGraphic->RecordImageData(kPdf, 1000, 70, 1); }};
  for (const auto& answer : answers) {
    const TRaisedVarnikError refused = ExpectVarnikError(answer);
    EXPECT_EQ(refused.ID, kMsgAnswerExceedsLimit);
    EXPECT_EQ(refused.Lines, "The answer exceeds the limit of pages of one log = 1000.\n");
  }
}

TEST_F(WellColumnTest, StoredFormAndRoundTripInsideALayout) {
  const std::uint16_t ids[] = {264};
  ExpectEveryClassKeepsItsBytes(ids);

  auto column = TG_Varnik::CreateRoot<TGClass_DrawWell>();
  TGClass_Well& params = *column->WellParams();
  // The values differ from the defaults, such as scale 10 and object index 1, so a setting lost on
  // the way would show up as its default.
  params.WellHorScale()->SetScale(25);
  params.WellHorScale()->SetUseCenterAxis(true);
  params.WellSourceOptions()->SetMFrameObjIndex(2);
  params.WellGraphicOptions()->SetWellTRC(3);
  column->SetElementName("Brunnen");
  std::unique_ptr<TGClass_Graphic> layout;
  // The result points into the loaded layout, so the layout is held in a variable that outlives
  // the checks.
  auto* inside = dynamic_cast<TGClass_DrawWell*>(ExpectRoundTripInsideLayout(*column, layout));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->HorScale()->Scale(), 25);
  EXPECT_TRUE(inside->HorScale()->UseCenterAxis());
  // The column was never calculated, and the -1 for "no width yet" survives storing.
  EXPECT_EQ(inside->HorScale()->LastGraphicWidth(), -1);
  EXPECT_EQ(inside->SourceOptions()->MFrameObjIndex(), 2);
  EXPECT_EQ(inside->GraphicOptions()->WellTRC(), 3);
  EXPECT_EQ(inside->ElementName(), "Brunnen");
  EXPECT_EQ(inside->Ident(), GLOT_DrawWell);
  EXPECT_EQ(inside->GetImageIndex(), 83);
  EXPECT_EQ(inside->HelpClassID(), 1327);
}

// A table text of the column offers the fields of the object's table of its type and the
// object type's variables; other parts and a column without object offer nothing.
TEST_F(WellColumnTest, ATableTextOffersTheFieldsOfItsTable) {
  // The 4 is the table type, the one the borehole text asks for. No table of type 5 is defined,
  // which is why the backfill text finds nothing further down.
  AddTable(*FDefinitions, "BOHRABSCHNITT", 4, {"PRJ_ID", "LOCID", "TIEFE"});
  AddType(*FDefinitions, "AUSBAU", {"GEN", "BOHRABSCHNITT"});
  TGClass_WellText& texts = *FColumn->WellParams()->WellText();
  // Builds the tree for one edited part and collects the texts of its top level, walking from the
  // first node through its siblings. The call succeeds and gives the hint in each case, so an
  // empty list is the sign that nothing is offered.
  const auto topNodes = [&](TG_Varnik* AEdited) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    std::string hint;
    EXPECT_TRUE(FColumn->BuildParameterTree(AEdited, 0, *tree, hint));
    EXPECT_EQ(hint, GetResourceText(kMsgListNeedsObject));
    std::vector<std::string> nodes;
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
      nodes.push_back(node->Text());
    return nodes;
  };
  // Asked before the frame has an object.
  EXPECT_TRUE(topNodes(texts.TextBorehole()).empty());
  FObject = NewObject("AUSBAU");
  // The frame gets a plain pointer while the fixture keeps the object, so this must follow the
  // assignment above, which replaces the former object.
  FFrame->Objects = {FObject.get()};
  const std::vector<std::string> borehole = topNodes(texts.TextBorehole());
  // Stops here if a node is missing, since both are indexed next: first the table's fields, then
  // the variables of the object type.
  ASSERT_EQ(borehole.size(), 2u);
  EXPECT_NE(borehole[0].find("[BOHRABSCHNITT]"), std::string::npos) << borehole[0];
  EXPECT_NE(borehole[1].find("[CALCPARS]"), std::string::npos) << borehole[1];
  EXPECT_TRUE(topNodes(texts.TextBackfill()).empty());  // no table of type 5
  // The well text as a whole is not a table text, so it offers nothing even with an object.
  EXPECT_TRUE(topNodes(&texts).empty());
}

}  // namespace
}  // namespace varnik
