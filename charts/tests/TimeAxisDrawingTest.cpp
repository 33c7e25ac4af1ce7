// The time axis of a time-line chart on a recorded page: which ticks, labels, sub-ticks and grid
// lines land where for absolute, relative and logarithmic axes, the start and end labels and the
// labels near the end left out, the link-map items through a test link model, and the frame.
// Pens tell their role by colour; the chart square is x 200..1200, y 1200 (bottom)..200 (top).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ConcernFakesTestSupport.h"

namespace varnik {
namespace {

// Sets up a time axis, draws it into a recording context and reads the recorded lines and texts
// back as columns and labels. The fixture gives contour, main grid and help grid a colour each, so
// the readers can tell their lines apart, and starts with a range of 3653 days on 1000 units. A
// test changes range, scale or text settings, calls Axis and passes the result to Texts, Marks or
// Grid. Settings stay in force within a test, so the order of its steps matters. With link-map
// items and a condition link the same call fills items instead of drawing.
enum TPenColour : TColorRef { kContour = 0x000005, kMainGrid = 0x000003, kHelpGrid = 0x000004 };

// Dates are day numbers, so a difference is a count of days: 1 January 2000 is 36526 and 1 January
// 2001 is 36892, which makes 366.
double Day(int Year, int Month, int DayOfMonth) { return TestDateTime(Year, Month, DayOfMonth); }

// Links every label: the URL carries the record's tick date and the portal page's object IDs
// as the link saw them.
class TTickLinkModel : public IPortalLinkModel {
 public:
  std::unique_ptr<TG_Varnik> CreateLinkParams() const override { return TG_Varnik::CreateRoot<TGClass_GLLinkParams>(); }
  // Reads the tick date from column 0 of the record and its description from field definition 0.
  // The static casts need exactly these classes behind the two generic pointers.
  bool GetLinkParams(TG_Varnik& ConditionLink, TG_Varnik& GLLinkParams, std::string_view, TG_Varnik*, TG_Varnik* DS,
                     TG_Varnik* TableStructure) const override {
    auto* record = static_cast<TGClass_Record*>(DS);
    auto* structure = static_cast<TGClass_TableStructure*>(TableStructure);
    std::string ids;
    // The object IDs are read during the call, through the condition link itself. The axis puts
    // them there only while it builds the labels, so a later look would find the list empty.
    const auto* page = static_cast<TGClass_GLGetPortalPage*>(
        static_cast<TGClass_GLConditionLink&>(ConditionLink).GetGLLink()->LinkParameters(glinkt_GetPortalPage));
    for (std::int32_t i = 0; i < page->ObjectIDs()->Count(); ++i)
      ids += static_cast<TGClass_GLObjectID*>(page->ObjectIDs()->CollectionItemClass(i))->ObjectID() + ";";
    const TGClass_FieldDef* field = structure->GetFieldDefs()->FieldDef(0);
    auto& params = static_cast<TGClass_GLLinkParams&>(GLLinkParams);
    params.SetVarnikServiceAction("/getportalpage?");
    params.SetURLParams(field->Field_Name() + "=" + record->GetValue(0) + "&IDS=" + ids);
    // Packs type, length and decimals of the field into the macro, the one free text an item
    // carries on: type S, length 20 and 10 decimals give "S20.10".
    params.SetHREFMacro(field->Field_Type() + std::to_string(field->Field_Len()) + "." + std::to_string(field->Field_Dec()));
    return true;
  }
  TPortalLinkParams ReadLinkParams(const TG_Varnik& GLLinkParams) const override {
    const auto& params = static_cast<const TGClass_GLLinkParams&>(GLLinkParams);
    return {params.VarnikServiceAction(), params.URLParams(), params.HREFMacro(), 0};
  }
};

// Each test gets a fresh chart with absolute dates. Tests that need another range type or scale
// change it themselves.
class TimeAxisDrawingTest : public TChartDrawingTest {
 protected:
  TimeAxisDrawingTest() : TChartDrawingTest("timeaxis", gdtTimeLine) {
    ChartTestPen(Template().Contour(), kContour);
    ChartTestPen(Template().MainDivisions(), kMainGrid);
    ChartTestPen(Template().HelpDivisions(), kHelpGrid);
    // Both pointers are borrowed from the chart. They have to be set before Range, which goes
    // through FAxis.
    FTimeLine = static_cast<TGClass_GDTimeLineChart*>(FChart->GDChart()->TimeLineChart());
    FAxis = FTimeLine->GetTimeAxis();
    Range(Day(2000, 1, 1), Day(2010, 1, 1));
  }

  // Also sets both ends back to absolute, so a test that made them relative gets a usable range
  // again by calling this.
  void Range(double Start, double End) {
    TGClass_GDTimeAxisRange* range = FAxis->GetAxisRange();
    range->SetStartType(tiaxt_absolut);
    range->SetEndType(tiaxt_absolut);
    range->SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, Start);
    range->SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, End);
  }
  TGClass_GDTimeAxisScale& Scale() const { return *FAxis->GetAxisScale(); }
  TGClass_GDTimeAxisText& Text() const { return *FAxis->GetAxisText(); }

  // Every call records into a new context, so a list holds the output of one run only. Items and
  // ObjectIDs matter just for the link map; with the defaults the axis draws.
  TDisplayListPtr Axis(TGClass_LinkMapItems* Items = nullptr, const TStringList* ObjectIDs = nullptr) {
    TRecordingContext dc(2100, 2970);
    FAxis->HandleCalcAndDraw(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{}, Items, ObjectIDs);
    return dc.Finish();
  }

  static std::vector<std::string> Texts(const TDisplayList& List) {
    std::vector<std::string> texts;
    for (const TRecordedText& text : RecordedTexts(List)) texts.push_back(text.Text);
    return texts;
  }
  // Tick marks of one length, by their column.
  static std::vector<std::int32_t> Marks(const TDisplayList& List, std::int32_t Length) {
    // A mark starts on the bottom line at y 1200 and runs down by exactly Length. Main ticks are
    // 20 long and sub-ticks 10, so the length separates them although both use the contour pen.
    // The columns keep drawing order, which the tests compare.
    std::vector<std::int32_t> columns;
    for (const TRecordedLine& line : RecordedLines(List, kContour))
      if (line.X1 == line.X2 && line.Y1 == 1200 && line.Y2 == 1200 + Length) columns.push_back(line.X1);
    return columns;
  }
  // The colour alone selects the lines and only X1 is kept, so the result can be compared directly
  // with the columns from Marks.
  static std::vector<std::int32_t> Grid(const TDisplayList& List, TColorRef Colour) {
    std::vector<std::int32_t> columns;
    for (const TRecordedLine& line : RecordedLines(List, Colour)) columns.push_back(line.X1);
    return columns;
  }

  TGClass_GDTimeLineChart* FTimeLine = nullptr;
  TGClass_GDTimeLineAxis* FAxis = nullptr;
};

TEST_F(TimeAxisDrawingTest, TenYearsGetYearTicksStartAndEndLabelsAndHalfYearSubTicks) {
  const TDisplayListPtr list = Axis();
  EXPECT_EQ(FAxis->AxisRounder, tar_Year);
  EXPECT_EQ(FAxis->Stepper, 1);
  EXPECT_EQ(FAxis->EndCounter, 11);
  // Half of 365 days; the step is the same after a leap year's tick.
  EXPECT_DOUBLE_EQ(FAxis->HelpStep, 182.5);

  // Start and end labels are drawn before the ticks between them, so 2010 comes second and 2001
  // third.
  std::vector<std::string> expected{"01.01.2000", "01.01.2010"};
  for (int year = 2001; year <= 2009; ++year) expected.push_back("01.01." + std::to_string(year));
  EXPECT_EQ(Texts(*list), expected);
  // One mark and one grid line per label: the ticks of 2000 and 2010 are not drawn twice, those
  // of 1999 and 2011 lie outside.
  std::vector<std::int32_t> columns{200, 1200};
  // Example: 1 January 2001 is 366 days after the start, 1000 * 366 / 3653 is 100.2, which rounds
  // to column 300.
  for (int year = 2001; year <= 2009; ++year)
    columns.push_back(200 + static_cast<std::int32_t>(std::lround(1000 * (Day(year, 1, 1) - Day(2000, 1, 1)) / 3653)));
  EXPECT_EQ(Marks(*list, 20), columns);
  EXPECT_EQ(Grid(*list, kMainGrid), columns);
  // Half a year after every tick inside, also the one of 2000; none after 2010.
  const std::vector<std::int32_t> sub = Marks(*list, 10);
  // One for each year from 2000 to 2009. The first lies 182.5 days after the start: 1000 * 182.5 /
  // 3653 is just under 50, hence column 250.
  ASSERT_EQ(sub.size(), 10u);
  EXPECT_EQ(sub.front(), 250);
  EXPECT_EQ(Grid(*list, kHelpGrid), sub);
}

TEST_F(TimeAxisDrawingTest, LabelsNearTheEndAreLeftOutAndWithoutStartEndEveryTickIsLabelled) {
  // 1 January 2010 lies 4 units before the end of 15 January 2010.
  Range(Day(2000, 1, 1), Day(2010, 1, 15));
  TDisplayListPtr list = Axis();
  std::vector<std::string> texts = Texts(*list);
  // The range has 3667 days, so the last 14 take 3.8 units. The tick's label gives way to the end
  // label, which must appear once.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "01.01.2010"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "15.01.2010"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "01.01.2009"), 1);
  // Its mark and grid line stay.
  EXPECT_EQ(Marks(*list, 20).size(), 12u);

  // 1 January 2001 at paper 1160 lies 40 units before the end: left out; at 1158 it is shown.
  Scale().SetAnzahlHaupt(2);
  // The tick lies 366 days after the start: 366 / 381.25 of 1000 units is 960, column 1160, and
  // 366 / 382 is 958.1, column 1158. Three marks in both cases, start, end and this tick, show
  // that only the label depends on the distance.
  for (const auto& [span, shown] : {std::pair{381.25, 0}, std::pair{382.0, 1}}) {
    Range(Day(2000, 1, 1), Day(2000, 1, 1) + span);
    list = Axis();
    texts = Texts(*list);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "01.01.2001"), shown) << span;
    EXPECT_EQ(Marks(*list, 20).size(), 3u) << span;
  }
  // Back to the former scale and range, since the next steps count the yearly ticks from 2000 to
  // 2010.
  Scale().SetAnzahlHaupt(10);
  Range(Day(2000, 1, 1), Day(2010, 1, 15));

  // Without an end label nothing competes with 1 January 2010, so it is labelled again. The
  // separate mark at 15 January goes too, which leaves 11 marks instead of 12.
  Text().SetDoDrawStartEnd(false);
  list = Axis();
  texts = Texts(*list);
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.front(), "01.01.2000");
  EXPECT_EQ(texts.back(), "01.01.2010");
  EXPECT_EQ(Marks(*list, 20).size(), 11u);

  // Start and end stay switched off here. Turning the text off keeps the 11 main marks, while a
  // sub-division of 0 removes the short marks together with their grid lines.
  Text().SetDoDraw(false);
  Scale().SetAnzahlTeil(0);
  list = Axis();
  EXPECT_TRUE(Texts(*list).empty());
  EXPECT_EQ(Marks(*list, 20).size(), 11u);
  EXPECT_TRUE(Marks(*list, 10).empty());
  EXPECT_TRUE(Grid(*list, kHelpGrid).empty());
}

TEST_F(TimeAxisDrawingTest, RelativeLabelsCountDaysForWeeks) {
  Range(Day(2024, 1, 1), Day(2024, 1, 1) + 100);
  Text().SetTextMode(tatm_relative);
  Text().SetRelativeMode(tiaxrt_weeks);
  // The step is 11 days although the mode is weeks: the tenth label is 9 * 11 = 99, and the next,
  // 110, would pass the 100 days of the range.
  const TDisplayListPtr list = Axis();
  EXPECT_EQ(FAxis->AxisRounder, tar_Day);
  EXPECT_EQ(FAxis->Stepper, 11);
  EXPECT_EQ(FAxis->EndCounter, 10);
  // Relative labels get no separate start and end labels.
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"0", "11", "22", "33", "44", "55", "66", "77", "88", "99"}));
}

TEST_F(TimeAxisDrawingTest, LogarithmicTicksByDecadesAndMirrored) {
  Text().SetDoDrawStartEnd(false);
  Scale().SetLogScale(true);
  Scale().SetAnzahlTeil(0);
  TDisplayListPtr list = Axis();
  // f = 10^8: the decades from 10^-7 days; 10^4 lies beyond 3653 days.
  EXPECT_EQ(Texts(*list), (std::vector<std::string>{"0.0000001", "0.000001", "0.00001", "0.0001", "0.001", "0.01",
                                                    "0.1", "1", "10", "100", "1000"}));
  // A tick at t days lies at log10(t * 10^8) / log10(3653 * 10^8) of the width. For 1000 days that
  // is 11 / 11.56, about 951 units, so column 1151.
  const std::vector<std::int32_t> plain = Marks(*list, 20);
  ASSERT_EQ(plain.size(), 11u);
  EXPECT_EQ(plain.back(), 200 + static_cast<std::int32_t>(std::lround(1000 * 11 / std::log10(3653e8))));

  Scale().SetSpiegel(true);
  list = Axis();
  const std::vector<std::int32_t> mirrored = Marks(*list, 20);
  ASSERT_EQ(mirrored.size(), plain.size());
  // Mirroring reflects a column about the middle of the chart, x 700, so the two columns add up to
  // 1400: 1151 becomes 249. One unit is allowed because both are rounded.
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NEAR(mirrored[i], 1400 - plain[i], 1) << i;
}

TEST_F(TimeAxisDrawingTest, UnresolvableOrEmptyRangesDrawNothing) {
  // Two relative ends give no fixed date to count from, so no range results. The second case has
  // two valid dates but a length of zero.
  TGClass_GDTimeAxisRange* range = FAxis->GetAxisRange();
  range->SetStartType(tiaxt_relativ);
  range->SetEndType(tiaxt_relativ);
  EXPECT_TRUE(Axis()->Primitives().empty());
  Range(Day(2000, 1, 1), Day(2000, 1, 1));
  EXPECT_TRUE(Axis()->Primitives().empty());
}

TEST_F(TimeAxisDrawingTest, LinkMapGivesOneItemPerVisibleLabelWithTheFramesObjectIDs) {
  const std::unique_ptr<TGClass_LinkMapItems> list = TG_Varnik::CreateRoot<TGClass_LinkMapItems>();
  TGClass_LinkMapItems& items = *list;
  // Without a condition link the axis adds nothing.
  Axis(&items);
  EXPECT_EQ(items.Count(), 0);

  // Held by pointer so that the link model can be ended before the checks. The items are read
  // after that, so they must not depend on it.
  auto fakes = std::make_unique<TDrawingExtensionsFakes>(
      TDrawingExtensionFakes{.PortalLinkModel = std::make_unique<TTickLinkModel>()});
  auto& link = static_cast<TGClass_GLConditionLink&>(
      *FAxis->GetConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
  link.GetGLLink()->SetLinkType(glinkt_GetPortalPage);
  TStringList ids;
  ids.Add("B1");
  ids.Add("B2");
  Range(Day(2000, 1, 1), Day(2010, 1, 15));
  const TDisplayListPtr drawn = Axis(&items, &ids);
  fakes.reset();

  // Nothing is drawn; the label of 2010, too near to the end, gets no item.
  EXPECT_TRUE(RecordedLines(*drawn, kContour).empty());
  EXPECT_TRUE(RecordedTexts(*drawn).empty());
  // Start, end and the nine years from 2001 to 2009, in the order in which the labels are
  // otherwise drawn; that is why item 1 is the end, 15 January 2010, with day number 40193.
  ASSERT_EQ(items.Count(), 11);
  const std::string field = "%PORTAL_TIMEAXIS_TICKDATETIME=";
  EXPECT_EQ(items.ItemAt(0)->URLParams(), field + "36526.0000000000&IDS=B1;B2;");
  EXPECT_EQ(items.ItemAt(1)->URLParams(), field + "40193.0000000000&IDS=B1;B2;");
  EXPECT_EQ(items.ItemAt(2)->URLParams(), field + "36892.0000000000&IDS=B1;B2;");
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    const TGClass_LinkMapItem& item = *items.ItemAt(i);
    EXPECT_EQ(item.VarnikServiceAction(), "/getportalpage?");
    EXPECT_EQ(item.HREFMacro(), "S20.10");
    EXPECT_EQ(item.HintText(), "");
    // Strict comparisons demand an area with width and height; an empty rectangle could not be
    // hit.
    const TRect32 rectangle = item.GetRectangle();
    EXPECT_LT(rectangle.left, rectangle.right);
    EXPECT_LT(rectangle.top, rectangle.bottom);
  }
  // The link's object IDs are lent for the labels only.
  const auto* page =
      static_cast<TGClass_GLGetPortalPage*>(link.GetGLLink()->LinkParameters(glinkt_GetPortalPage));
  EXPECT_EQ(page->ObjectIDs()->Count(), 0);
}

TEST_F(TimeAxisDrawingTest, FrameDrawsUpperAxisAndTheContourOfTheAxesSwitchedOn) {
  // With the tick labels off, the axis title is the only text left to find further down.
  Text().SetDoDraw(false);
  FAxis->SetDrawUpperAxis(true);
  TRecordingContext dc(2100, 2970);
  FChart->DrawTimeLineTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  // Finish hands over what was recorded since the last Finish, so the same context serves all
  // three drawing steps without mixing their lines.
  const TDisplayListPtr frame = dc.Finish();
  const std::vector<TRecordedLine> lines = RecordedLines(*frame, kContour);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), TRecordedLine{200, 200, 1200, 200}), 1);

  Template().Parameters()->SetDoDraw(true);
  FAxis->SetTitle("Time");
  FChart->FXAxParamTextAbst = 70;
  FChart->DrawTimeLineAxis(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  const std::vector<TRecordedText> titles = RecordedTexts(*dc.Finish());
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].Text, "Time");
  EXPECT_EQ(titles[0].Align, 6u);
  // The title stands at the middle of 200..1200, and 70 units, the distance set above, below the
  // bottom line at 1200.
  EXPECT_EQ(titles[0].X, 700);
  EXPECT_EQ(titles[0].Y, 1270);

  // The right axis is switched off, so only the bottom and left sides of the square may be drawn.
  FTimeLine->GetRightYAxis()->SetDrawAxis(false);
  FChart->DrawTimeLineContour(&dc, nullptr, FWorld, FChartWorld);
  EXPECT_EQ(RecordedLines(*dc.Finish(), kContour),
            (std::vector<TRecordedLine>{{200, 1200, 1200, 1200}, {200, 1200, 200, 200}}));
}

TEST_F(TimeAxisDrawingTest, FrameDrawsTheValueAxesWithTicksInnerTicksOnTheRightOnlyWhenAlone) {
  ChartTestPen(Template().MainOuterLine(), 0x000011);
  ChartTestPen(Template().HelpOuterLine(), 0x000012);
  Template().Labels()->SetDoDraw(true);
  // The time axis itself draws nothing on an unresolvable range.
  FAxis->GetAxisRange()->SetStartType(tiaxt_relativ);
  FAxis->GetAxisRange()->SetEndType(tiaxt_relativ);
  TGClass_GDTimeLineYAxis& left = *FTimeLine->GetLeftYAxis();
  TGClass_GDTimeLineYAxis& right = *FTimeLine->GetRightYAxis();
  left.SetTitle("Left");
  right.SetTitle("Right");
  // Collects by colour in a fixed sequence. Two drawings therefore compare equal even if they
  // differ in the order of the colours, but not if lines of one colour change order.
  auto lines = [](const TDisplayList& List) {
    std::vector<TRecordedLine> all;
    for (TColorRef colour : {TColorRef{0x000011}, TColorRef{0x000012}, TColorRef{kContour}, TColorRef{kMainGrid},
                             TColorRef{kHelpGrid}})
      for (const TRecordedLine& line : RecordedLines(List, colour)) all.push_back(line);
    return all;
  };
  struct {
    bool Left, Right;
    // The right axis gets 26 when alone and 10 beside the left one; the two differ by 16 only. The
    // left axis gets 25 in both of its cases.
    std::vector<std::uint16_t> Options;  // 0: the left axis's, else the right axis's
  } const cases[] = {{true, false, {25}}, {true, true, {25, 10}}, {false, true, {26}}, {false, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Left << c.Right);
    left.SetDrawTicks(c.Left);
    right.SetDrawTicks(c.Right);
    TRecordingContext dc(2100, 2970);
    FChart->DrawTimeLineTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
    const TDisplayListPtr frame = dc.Finish();
    for (std::uint16_t options : c.Options) {
      // 25 selects the left axis, 10 and 26 the right. Drawing the value axes directly with these
      // options gives the expected picture, so the frame is checked against DrawValueAxis and not
      // against fixed coordinates.
      TGClass_GDTimeLineYAxis& axis = options == 25 ? left : right;
      FChart->DrawValueAxis(&dc, nullptr, FWorld, FChartWorld, *axis.GetAxisParams(), options, axis.GetTitle(),
                            TGL_DrawOptions{}, nullptr, 0);
    }
    const TDisplayListPtr expected = dc.Finish();
    EXPECT_EQ(lines(*frame), lines(*expected));
    EXPECT_EQ(Texts(*frame), Texts(*expected));
  }
}

TEST_F(TimeAxisDrawingTest, CalendarEdgesDrawOnlyTheTicksInsideAndMembersAnswerTheirTicks) {
  Range(Day(1, 1, 1), Day(11, 1, 1));
  const TDisplayListPtr list = Axis();
  const std::vector<std::string> texts = Texts(*list);
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.front(), "01.01.0001");
  EXPECT_EQ(texts.back(), "01.01.0010");
  std::string label;
  // An index before the first tick answers NaN and leaves the label empty. Index 0 is the start
  // year 1, so index 3 is year 4.
  EXPECT_TRUE(std::isnan(FAxis->GetBetterTickDate(-1, label)));
  EXPECT_EQ(label, "");
  EXPECT_EQ(FAxis->GetBetterTickDate(3, label), Day(4, 1, 1));
  EXPECT_EQ(label, "01.01.0004");

  // A stored start beyond the calendar leaves the fields of the last calculation.
  Range(Day(9999, 1, 1), Day(9999, 1, 1) + 400);
  // The end, 400 days after 1 January 9999, falls beyond that year. The calculation reports false,
  // and StartValue still holds year 1 from the Axis call above, so callers must check the result
  // before using the fields.
  EXPECT_FALSE(FAxis->CalculateDrawing(0, 0));
  EXPECT_EQ(FAxis->StartValue, Day(1, 1, 1));
}

TEST_F(TimeAxisDrawingTest, TextExtentMeasuresTheSampleOfTheWidestLabel) {
  std::int32_t dateWide = 0, dateHigh = 0, daysWide = 0, daysHigh = 0;
  // Angle 0 keeps width and height apart; a turned text would mix them in its extent.
  Text().GetFont()->SetFontAngle(0);
  FAxis->GetTextExtend(FWorld, 0, 0, dateWide, dateHigh);
  Text().SetTextMode(tatm_relative);
  Text().SetDecimals(0);
  FAxis->GetTextExtend(FWorld, 0, 0, daysWide, daysHigh);
  // "DD.MM.YYYY" is wider than the "3653." days of the range.
  EXPECT_GT(dateWide, daysWide);
  EXPECT_GT(daysWide, 0);
  EXPECT_EQ(dateHigh, daysHigh);
  std::int32_t textWide = 0, textHigh = 0;
  // The range of 3653 days gives the sample its digits. Its decimal point stays even with 0
  // decimals, so measuring "3653" alone would not be the same sample.
  Text().GetFont()->GetTextExtend(FWorld, "3653.", textWide, textHigh);
  EXPECT_EQ(daysWide, textWide);
}

}  // namespace
}  // namespace varnik
