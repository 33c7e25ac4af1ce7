// The quick-view selector classes: stored forms, names and descriptions, the request values they
// take (and refuse), the time interval's variables, and the scales applied through the frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/WellColumnTestFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/TextBundle.h"
#include "model/definitions/ObjectTypeVars.h"

namespace varnik {

namespace {

// Both the byte round-trip test and the frame HTML test loop over this list, so a class ID left
// out here drops out of both. 542, 593 and 1058 have no row in the tables below, so these two
// loops are what reaches them.
constexpr std::uint16_t kSelectorClassIDs[] = {448, 476, 542, 482, 489, 479, 480, 593,  594,  595,
                                               1058, 1059, 1060, 1251, 1252, 1253, 499, 491, 492, 500,
                                               447, 467, 913, 450, 1070, 1076, 1080, 1054, 1368};

double Date(int year, int month, int day) {
  double date = 0;
  EXPECT_TRUE(TryEncodeDate(year, month, day, date));
  return date;
}

// Noon on 15 June 2026, as a plain function so that its address can serve as the quick-view clock.
// The default interval depends on the current year, so a running clock would break the expected
// dates each New Year.
double Mid2026() { return Date(2026, 6, 15) + 0.5; }

// Comparing text down to the millisecond gives readable failures and avoids exact equality of
// doubles with a fractional day.
std::string Dotted(double ADateTime) { return DateTimeToDottedTextMs(ADateTime); }

// Creates an object by class ID and hands it over as T, by default the selector base. A wrong type
// is recorded as a non-fatal failure and gives null, so callers either assert on the result or
// rely on a class ID known to match.
template <class T = TGClass_QVC_Elementar>
std::unique_ptr<T> Selector(std::uint16_t AClassID) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(AClassID);
  auto* selector = dynamic_cast<T*>(object.get());
  EXPECT_NE(selector, nullptr) << AClassID;
  if (selector == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. On the early return above, object still
  // owns the instance and frees it; here it must let go first, or two unique_ptrs would delete the
  // same instance.
  object.release();
  return std::unique_ptr<T>(selector);
}

TStringList Values(std::initializer_list<std::string> AValues) { return TStringList(AValues); }

// The constructor body runs after the member initialisers, so the saved clock is not overwritten
// by FPreviousClock's nullptr. The destructor puts that clock back, which keeps the fixed date out
// of tests of other fixtures in the same process.
class QuickViewSelectorClassesTest : public TDrawingTest {
 protected:
  QuickViewSelectorClassesTest() : TDrawingTest("quick-view-selector-classes") {
    FPreviousClock = SetQuickViewClock(&Mid2026);
  }
  ~QuickViewSelectorClassesTest() override { SetQuickViewClock(FPreviousClock); }

  // The expected names and descriptions are English literals, hence the explicit language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TQuickViewClock FPreviousClock = nullptr;
};

}  // namespace

TEST_F(QuickViewSelectorClassesTest, EveryClassIsBuiltAndKeepsItsBytesInsideALayout) {
  ExpectEveryClassKeepsItsBytes(kSelectorClassIDs);
  // The items survive the layout with their values.
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  range->SetStartAbsolute(Date(2024, 5, 15) + 0.25);
  range->SetPortalFrameHTML("<div>range</div>");
  // The helper returns a bare pointer to the loaded item and takes layout by reference. Declaring
  // layout out here keeps it alive while loaded is checked.
  std::unique_ptr<TGClass_Graphic> layout;
  auto* loaded = dynamic_cast<TGClass_QVC_TimeLineAxisRange*>(ExpectRoundTripInsideLayout(*range, layout));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Dotted(loaded->StartAbsolute()), "15.05.2024 06:00:00:000");
  EXPECT_EQ(loaded->GetPortalFrameHTML(), "<div>range</div>");
}

TEST_F(QuickViewSelectorClassesTest, DefaultsAsStored) {
  // Ident is the number of the stored item. Items are read as reals whatever they hold, so one
  // double column serves them all.
  struct TCase {
    std::uint16_t ClassID;
    std::int32_t Ident;
    double Value;
  };
  const TCase cases[] = {
      {448, 1, 4},     {448, 2, 10},  {482, 4, 100},  {482, 5, 2},    {479, 3, 0},    {594, 3, 100},
      {594, 4, 2},     {1059, 1, 0},  {1253, 2, 0},   {491, 1, 1},    {492, 3, 100},  {447, 1, 100},
      {467, 1, 100},   {913, 1, 0},   {1076, 1, 25000}, {1076, 2, 0}, {1080, 1, 0},   {1368, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.ClassID) + " item " + std::to_string(c.Ident));
    EXPECT_DOUBLE_EQ(CreateRootByClassID(c.ClassID)->GetPVReal(c.Ident), c.Value);
  }
  // A time interval made in 2026 spans 2025 and 2026.
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  // With the clock at 15.06.2026 the start is 1 January of the previous year and the end is 1
  // January of the next. The end is the midnight after the last day, so all of 2026 lies inside.
  EXPECT_EQ(Dotted(range->StartAbsolute()), "01.01.2025 00:00:00:000");
  EXPECT_EQ(Dotted(range->EndAbsolute()), "01.01.2027 00:00:00:000");
}

TEST_F(QuickViewSelectorClassesTest, NamesDescriptionsAndChangeCodes) {
  // Count is what GetQVClassInfo returns: the number of request values, or -1 for a class that
  // describes none. The -1 rows therefore have empty descriptions and an empty portal name.
  // Several descriptions are written as one string with "|" between them.
  struct TCase {
    std::uint16_t ClassID;
    const char* Name;
    std::uint16_t ChangeCode;
    std::int32_t Count;
    const char* Descriptions;
    const char* PortalName;
  };
  const TCase cases[] = {
      {448, "Time line presentation for the last...", 203, 2, "Value|Start type", "Time line presentation for the last"},
      {476, "Time interval", 203, 2, "Start time (Numeric)|End time (Numeric)", "TimeLineAxisRange"},
      {482, "Parameter for left axis", 203, 1, "Parameter for left axis (Alphanumeric)", "TimeLineLeftAxisParam"},
      {489, "Parameter for right axis", 203, 1, "Parameter for right axis (Alphanumeric)", "TimeLineRightAxisParam"},
      {479, "X-Axis parameter", 203, -1, "", ""},
      {480, "Y-Axis parameter", 203, -1, "", ""},
      {594, "X-Axis range", 203, -1, "", ""},
      {595, "Y-Axis range", 203, -1, "", ""},
      {1059, "Axis scale X-Axis", 203, -1, "", ""},
      {1060, "Axis scale Y-Axis", 203, -1, "", ""},
      {1251, "Axis range left Y-Axis", 203, -1, "", ""},
      {1252, "Axis range right Y-Axis", 203, -1, "", ""},
      {1253, "Axis scale time axis", 203, -1, "", ""},
      {499, "Content for text elements", 202, -1, "", ""},
      {491, "Page print number", 202, -1, "", ""},
      {492, "Data sequence - Interval", 213, -1, "", ""},
      {500, "Selection parameter", 203, -1, "", ""},
      {447, "Vertical scale", 206, 1, "Vertical scale", "Vertical scale"},
      {467, "Horizontal scale", 206, 1, "Horizontal scale", "Horizontal scale"},
      {913, "Align to elevation", 203, -1, "", ""},
      {450, "List comparison", 203, -1, "", ""},
      {1070, "Measurement program", 203, -1, "", ""},
      {1076, "Scale", 244, -1, "", ""},
      {1080, "Coordinates", 321, 2, "X co-ordinate (Numeric)|Y co-ordinate (Numeric)", "Coordinates"},
      {1054, "Drawing layer", 0, -1, "", ""},
      {1368, "Map rotation angle", 203, -1, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassID);
    auto selector = Selector(c.ClassID);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetUserClassName(), c.Name);
    // The layers keep the base's code.
    const std::uint16_t changeCode = c.ClassID == 1054 ? Selector(481)->GetClassChangeMsg() : c.ChangeCode;
    // The 0 in the table's row for 1054 is not compared; its expected code is read from a fresh
    // 481 object, so a change to the base's code needs no change here.
    EXPECT_EQ(selector->GetClassChangeMsg(), changeCode);
    EXPECT_EQ(selector->GetPortalName(), c.PortalName);
    std::string name;
    std::int32_t image = 0;
    TStringList descriptions;
    // This lookup starts from the class ID alone and must agree with the instance queried above.
    // The list starts empty, so joined holds just what the call added.
    EXPECT_EQ(GetQVClassInfo(c.ClassID, name, image, &descriptions), c.Count);
    EXPECT_EQ(name, c.Name);
    std::string joined;
    for (std::int32_t i = 0; i < descriptions.Count(); ++i) joined += (i > 0 ? "|" : "") + descriptions[i];
    EXPECT_EQ(joined, c.Descriptions);
  }
  auto left = Selector<TGClass_QVC_AxisParamBase>(482);
  EXPECT_EQ(left->GetFrameCaption(), "Parameter for left axis");
}

TEST_F(QuickViewSelectorClassesTest, FrameHTMLOnlyWhereTheClassHasIt) {
  for (const std::uint16_t classID : kSelectorClassIDs) {
    SCOPED_TRACE(classID);
    auto selector = Selector(classID);
    ASSERT_NE(selector, nullptr);
    // The setter is called on every class. One without a frame must accept the call and still
    // return an empty string, so code that hands out frames need not ask for the class first.
    selector->SetPortalFrameHTML("<p>frame</p>");
    const bool hasFrame = classID == 447 || classID == 448 || classID == 467 || classID == 476 || classID == 492 ||
                          classID == 500;
    EXPECT_EQ(selector->GetPortalFrameHTML(), hasFrame ? "<p>frame</p>" : "");
  }
}

// ---- Request values ----

TEST_F(QuickViewSelectorClassesTest, TimeIntervalReadsNumbersAndDottedDates) {
  struct TCase {
    const char* Value;
    const char* Expected;
  };
  // Decimal comma and decimal point are both read. Day 45427 is 15.05.2024 and the .5 is noon, so
  // both numeric rows give 12:00. An empty value is accepted as 0, whereas the coordinates below
  // keep their old number for it.
  const TCase cases[] = {
      {"15.05.2024 10:30", "15.05.2024 10:30:00:000"},         // 16 characters: the minute, no seconds
      {"15.05.2024", "15.05.2024 00:00:00:000"},               // 10 characters: midnight
      {"15-05-2024T10:30:45:250", "15.05.2024 10:30:45:250"},  // any separators
      {"45427,5", "15.05.2024 12:00:00:000"},                  // a number is the date-time itself
      {"45427.5", "15.05.2024 12:00:00:000"},
      {"", ""},                                                // the date-time 0
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
    // A new selector for each row keeps one row's result from hiding the next one's failure. The
    // constant second value shows that the end is read independently of the start's format.
    range->AssignPortalParams(Values({c.Value, "01.01.2030"}));
    EXPECT_EQ(Dotted(range->StartAbsolute()), c.Expected);
    EXPECT_EQ(Dotted(range->EndAbsolute()), "01.01.2030 00:00:00:000");
  }
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  const double before = range->StartAbsolute();
  EXPECT_ANY_THROW(range->AssignPortalParams(Values({"00.05.2024", "01.01.2030"})));
  // The first value is a valid date and the second is not, yet the start stays as it was. Both
  // values must therefore be converted before either is stored; storing the start at once would
  // leave a half-changed interval.
  EXPECT_ANY_THROW(range->AssignPortalParams(Values({"01.01.2024", "ab.cd.efgh"})));
  EXPECT_EQ(range->StartAbsolute(), before);
}

TEST_F(QuickViewSelectorClassesTest, OneValueFailsAndAppliesNothing) {
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  const double start = range->StartAbsolute();
  // The one value is a valid date, so the failure comes from the count alone, and it must come
  // before anything is stored. The message has to contain the class name, which tells the reader
  // which selector refused its values.
  const EVarnikError error = RaisedError([&] { range->AssignPortalParams(Values({"15.05.2024"})); });
  EXPECT_EQ(error.GDError(), 21985);
  EXPECT_NE(error.Message().find("Time interval"), std::string::npos) << error.Message();
  EXPECT_EQ(range->StartAbsolute(), start);

  auto coordinates = Selector<TGClass_QVC_Coordinates>(1080);
  EXPECT_EQ(RaisedError([&] { coordinates->AssignPortalParams(Values({"1.5"})); }).GDError(), 21985);
  EXPECT_EQ(coordinates->X(), 0);
}

TEST_F(QuickViewSelectorClassesTest, CoordinatesTakeNumbersOnly) {
  struct TCase {
    const char* X;
    const char* Y;
    double ExpectedX, ExpectedY;
  };
  // Each coordinate is judged on its own: "abc" leaves X at 7 while the "4" beside it still
  // becomes Y. Text that is no number, the empty string included, raises no error here, but a
  // wrong number of values does, as the test above shows.
  const TCase cases[] = {{"1,5", "2.25", 1.5, 2.25}, {"1.5", " 3 ", 1.5, 3}, {"abc", "4", 7, 4}, {"", "x1", 7, 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.X) + "/" + c.Y);
    auto coordinates = Selector<TGClass_QVC_Coordinates>(1080);
    // 7 and 8 differ from each other and from the stored default 0, so a kept value can be told
    // from one that was reset or swapped.
    coordinates->SetPVReal(1, 7);
    coordinates->SetPVReal(2, 8);
    coordinates->AssignPortalParams(Values({c.X, c.Y}));
    EXPECT_DOUBLE_EQ(coordinates->X(), c.ExpectedX);
    EXPECT_DOUBLE_EQ(coordinates->Y(), c.ExpectedY);
  }
}

TEST_F(QuickViewSelectorClassesTest, ScalesTakeWholeNumbersWithinTheFrameRange) {
  struct TCase {
    const char* Value;
    std::uint32_t Expected;  // 0: the line fails
    std::uint16_t Error;
  };
  // The two codes separate two checks. "-5" and "40000" are whole numbers outside the range and
  // give 21986; "abc" and "1.5" are not whole numbers and give 21987. 1 and 30000 are accepted, 0
  // is refused.
  const TCase cases[] = {{"200", 200, 0},  {"1", 1, 0},     {"30000", 30000, 0}, {"0", 0, 21986},
                         {"40000", 0, 21986}, {"-5", 0, 21986}, {"abc", 0, 21987},   {"1.5", 0, 21987}};
  for (const std::uint16_t classID : {kQVC_ScaleParamsVerScaleClassID, kQVC_ScaleParamsHorScaleClassID}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::to_string(classID) + " " + c.Value);
      auto scale = Selector<TGClass_QVC_ScaleBase>(classID);
      if (c.Expected != 0) {
        scale->AssignPortalParams(Values({c.Value}));
        EXPECT_EQ(scale->Scale(), c.Expected);
        continue;
      }
      const EVarnikError error = RaisedError([&] { scale->AssignPortalParams(Values({c.Value})); });
      EXPECT_EQ(error.GDError(), c.Error);
      EXPECT_NE(error.Message().find(scale->GetUserClassName()), std::string::npos) << error.Message();
      // A refused value leaves the stored default of 100, not a clamped or partly read number.
      EXPECT_EQ(scale->Scale(), 100u);
    }
  }
  auto scale = Selector<TGClass_QVC_ScaleBase>(447);
  // An empty list is no error for a scale, unlike too few values for the interval or the
  // coordinates; the scale simply stays.
  scale->AssignPortalParams(TStringList());
  EXPECT_EQ(scale->Scale(), 100u);
}

TEST_F(QuickViewSelectorClassesTest, StartRelativeReadsCountThenType) {
  struct TCase {
    std::vector<std::string> Values;
    // The request gives the count first and the type second. The stored items run the other way:
    // the defaults of items 1 and 2, 4 and 10, appear below as type 4 and count 10 wherever the
    // values are ignored.
    std::uint8_t Count, Type;
  };
  const std::vector<TCase> cases = {
      {{"5", "2"}, 5, 2},       // five days
      {{"3", "0"}, 3, 0},       // minutes
      {{"12", "3"}, 12, 3},     // months
      {{"2", "7"}, 2, 4},       // any other number: years
      {{"255", "3"}, 255, 3},   // the largest count the byte holds
      {{"300", "3"}, 255, 3},   // clamped, not its low 8 bits (44)
      {{"-1", "3"}, 0, 3},
      {{"5"}, 10, 4},           // not exactly two values: ignored
      {{"5", "2", "1"}, 10, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Values.size());
    auto relative = Selector<TGClass_QVC_TimeLineStartRelative>(448);
    TStringList values;
    // The values come from a vector, which the braced-list helper cannot take, so the list is
    // filled line by line.
    for (const std::string& value : c.Values) values.Add(value);
    relative->AssignPortalParams(values);
    EXPECT_EQ(relative->StartRelative(), c.Count);
    EXPECT_EQ(relative->StartRelativeType(), c.Type);
  }
  auto relative = Selector<TGClass_QVC_TimeLineStartRelative>(448);
  // Two values of which one is no number are an error, while a wrong number of values is passed
  // over in silence. The count still holds its default of 10 afterwards.
  EXPECT_EQ(RaisedError([&] { relative->AssignPortalParams(Values({"five", "2"})); }).GDError(), 21987);
  EXPECT_EQ(relative->StartRelative(), 10);
}

TEST_F(QuickViewSelectorClassesTest, AxisFormulasAreMarkedAsFromTheRequest) {
  for (const std::uint16_t classID : {kQVC_TimeLineLeftAxisParamClassID, kQVC_TimeLineRightAxisParamClassID}) {
    SCOPED_TRACE(classID);
    auto axis = Selector<TGClass_QVC_AxisParamBase>(classID);
    axis->SetFormula("[NO3]");
    EXPECT_FALSE(axis->FormulaFromRequest());
    // With no values in the request the formula set before stays in place.
    axis->AssignPortalParams(TStringList());
    EXPECT_EQ(axis->Formula(), "[NO3]");
    // The first value becomes the formula and further ones are dropped without an error.
    axis->AssignPortalParams(Values({"[CL]", "ignored"}));
    EXPECT_EQ(axis->Formula(), "[CL]");
    EXPECT_TRUE(axis->FormulaFromRequest());
    // Setting the formula directly must also clear the mark. If it stayed set, the author's own
    // formula would later be checked against the offered list as though a request had sent it.
    axis->SetFormula("[SO4]");
    EXPECT_FALSE(axis->FormulaFromRequest());
  }
}

// A chart's hook as the charts will apply the selector: the offered parameters pass, any other
// request formula fails the request; the author's own formula is never checked.
TEST_F(QuickViewSelectorClassesTest, ARequestFormulaOutsideTheOfferedListFails) {
  auto axis = Selector<TGClass_QVC_AxisParamBase>(kQVC_TimeLineLeftAxisParamClassID);
  TStringList offered;
  offered.Add("[NO3]");
  offered.Add("[CL]");
  // The lambda captures by reference, so each call checks the formula the axis holds at that
  // moment.
  const auto chartHook = [&] { axis->CheckFormulaOffered(offered); };
  // This text is not in the offered list and still passes, because SetFormula leaves it unmarked.
  axis->SetFormula("$%FILE(/etc/passwd)$");
  EXPECT_NO_THROW(chartHook());
  axis->AssignPortalParams(Values({"[CL]"}));
  EXPECT_NO_THROW(chartHook());
  // The comparison respects case: "[cl]" is not the offered "[CL]".
  axis->AssignPortalParams(Values({"[cl]"}));
  EXPECT_EQ(RaisedError(chartHook).GDError(), 21988);
  // The same text passed above when it was set directly. It fails now because it came through the
  // request, so the origin decides and not the content.
  axis->AssignPortalParams(Values({"$%FILE(/etc/passwd)$"}));
  EXPECT_EQ(RaisedError(chartHook).GDError(), 21988);
}

TEST_F(QuickViewSelectorClassesTest, ClassesWithoutRequestValuesIgnoreThem) {
  // These three classes accept a call with values, raise nothing and leave their items alone, so a
  // request line addressed to one of them does not fail the request.
  auto text = Selector(499);
  text->AssignPortalParams(Values({"Element", "new text"}));
  EXPECT_EQ(text->GetPVString(2), "");
  auto range = Selector(492);
  range->AssignPortalParams(Values({"5", "6"}));
  EXPECT_EQ(range->GetPVReal(2), 0);
  auto selection = Selector(500);
  selection->AssignPortalParams(Values({"Name", "Param"}));
  EXPECT_EQ(selection->GetPVString(2), "");
  // Nothing sets a loaded text selector's reference: it names no element.
  EXPECT_EQ(dynamic_cast<TGClass_QVC_TextSelElement&>(*text).ReferencedElement(), nullptr);
}

TEST_F(QuickViewSelectorClassesTest, ATextElementOffersItselfAsReferenceOnlyForItsKindAndWhenItHandlesTheSelector) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* text = dynamic_cast<TGClass_DrawText*>(graphic->GraphicObjects()->AddClassToCollection(kDrawTextClassID));
  ASSERT_NE(text, nullptr);
  text->SetLayer(graphic->ActLayer());
  auto selector = Selector(499);
  // Each call builds a new list, so the counts below do not add up from one query to the next.
  const auto references = [&](const TGL_OTypes& AKinds) {
    auto list = TG_Varnik::CreateRoot<TGClass_QVC_ElementReferences>();
    text->QView_AddElementReferences(*selector, AKinds, *list);
    return list;
  };
  // Its texts do not allow quick configuration: no handler, no reference.
  EXPECT_EQ(references({GLOT_DrawText})->Count(), 0);
  // From here on the element handles the selector, which leaves the requested kinds as the
  // deciding condition. The next query asks for another kind and still gets nothing.
  text->TextParams()->SetAllowQuickConfig(true);
  EXPECT_EQ(references({GLOT_DrawVarText})->Count(), 0);
  // Two kinds are asked for and one of them matches, so the element is listed once, not once per
  // kind.
  const auto list = references({GLOT_DrawText, GLOT_DrawVarText});
  ASSERT_EQ(list->Count(), 1);
  const auto* reference = dynamic_cast<const TGClass_QVC_ElementReference*>(list->At(0));
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->ReferenceName(), text->GetUserClassName());
  // The text element as a whole is the target, so the reference to a detail stays null.
  EXPECT_EQ(reference->ElementarReference, text);
  EXPECT_EQ(reference->DetailReference, nullptr);
}

// ---- The time interval's variables and portal values ----

TEST_F(QuickViewSelectorClassesTest, TimeIntervalVariablesOfAWednesdayToAMonday) {
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  range->SetStartAbsolute(Date(2024, 5, 15) + 0.75);  // a Wednesday, 18:00
  range->SetEndAbsolute(Date(2025, 2, 3) + 0.25);     // a Monday, 06:00
  TLTO_CalculatedLocTypeVars vars;
  // The variable list may already hold entries when it is created. Remembering its size lets the
  // order check below look at just the ones the interval appends.
  const std::size_t preset = vars.Items().size();
  range->AddCalculatedLocTypeVars(vars);
  double weekEndTime = 0;
  // The last millisecond of a day, needed because the week's end is expected at the close of its
  // Sunday and not at midnight.
  ASSERT_TRUE(TryEncodeTime(23, 59, 59, 999, weekEndTime));
  struct TCase {
    std::uint32_t ID;
    double Value;
  };
  // The start is rounded down and the end up, by week, month and year. Wednesday 15.05.2024 goes
  // back to Monday the 13th, and Monday 03.02.2025 forward to Sunday the 9th at 23:59:59.999. The
  // month's and year's ends are plain dates, 28.02.2025 and 31.12.2025, without the time of day
  // that the week's end carries.
  const TCase cases[] = {
      {55, Date(2024, 5, 15) + 0.75},          {56, Date(2025, 2, 3) + 0.25},
      {65, Date(2024, 5, 13)},                 {66, Date(2025, 2, 9) + weekEndTime},
      {57, Date(2024, 5, 1)},                  {58, Date(2025, 2, 28)},
      {59, Date(2024, 1, 1)},                  {60, Date(2025, 12, 31)},
  };
  std::vector<std::uint32_t> added;
  for (std::size_t i = preset; i < vars.Items().size(); ++i) added.push_back(vars.Items()[i].ID);
  EXPECT_EQ(added, (std::vector<std::uint32_t>{55, 56, 65, 66, 57, 58, 59, 60}));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ID);
    EXPECT_EQ(vars.GetValue(c.ID), FloatToStrPoint12(c.Value));
  }
  // December ends on the 31st.
  range->SetEndAbsolute(Date(2025, 12, 10));
  // The second call on the same list must replace variable 58, since its value is read again by
  // ID. December is its own case because the month after it belongs to the next year.
  range->AddCalculatedLocTypeVars(vars);
  EXPECT_EQ(vars.GetValue(58), FloatToStrPoint12(Date(2025, 12, 31)));
}

TEST_F(QuickViewSelectorClassesTest, TimeIntervalPortalParamsInTheLocalOrder) {
  auto range = Selector<TGClass_QVC_TimeLineAxisRange>(476);
  range->SetStartAbsolute(Date(2024, 5, 15) + 0.5);
  range->SetEndAbsolute(Date(2025, 2, 3));
  // The old line must be gone afterwards: the method replaces the list's content, which the count
  // of 2 confirms.
  TStringList list{"old"};
  range->GetPortalParams(list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], "Param1=" + DateTimeToLocalOrderText(range->StartAbsolute()));
  EXPECT_EQ(list[1], "Param2=" + DateTimeToLocalOrderText(range->EndAbsolute()));
  // The expected texts above come from the same formatting function as the result, so they would
  // agree even if it dropped the time. This check pins the noon of the start.
  EXPECT_NE(list[0].find("12:00"), std::string::npos);
}

// ---- Applied through the frames and the well column ----

class QuickViewVerticalScaleTest : public TLayerColumnTest {
 protected:
  // FConfigs and FSelector are initialised before the constructor body runs, so the collection
  // exists when the selector is added and the pointer is not reset afterwards.
  QuickViewVerticalScaleTest() : TLayerColumnTest("quick-view-vertical-scale") {
    FSelector = FConfigs->AddClassToCollection(kQVC_ScaleParamsVerScaleClassID);
  }
  // The request's lines reach the live selector, which is applied to the graphic.
  void Request(std::initializer_list<std::string> ALines) {
    FConfigs->SetPortalParams(TStringList(ALines));
    // The first call changes just the selector; this one carries its value to the frame. When a
    // value is refused the first call throws, this line is not reached and the frame keeps its
    // scale.
    FGraphic->QView_DoPropChange(*FSelector, 0);
  }

  std::unique_ptr<TGClass_QVConfigs> FConfigs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  // A bare pointer to the item added to FConfigs, which must outlive its use.
  TG_Varnik* FSelector = nullptr;
};

TEST_F(QuickViewVerticalScaleTest, ARequestScaleGoesToTheFrameAndItsBreak) {
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*FSelector), FFrame);
  FGraphic->QView_PrepareClass(*FSelector);
  EXPECT_EQ(FSelector->GetPVWord32(1), 100u);

  Scale().UserBreakValue = true;
  // The break value grows with the scale: from 100 to 200 it is multiplied by 200 / 100, so 2.5
  // becomes 5.
  Scale().UserBreakByValue = 2.5;
  Request({"447~Param1=200"});  // the value of "QLConfig1"
  EXPECT_EQ(Scale().Scale(), 200u);
  EXPECT_DOUBLE_EQ(Scale().UserBreakByValue, 5);

  // Without a user break, or with none to scale, only the scale changes.
  Scale().UserBreakValue = false;
  // The scale doubles again, but with the user break switched off its value stays at 5 instead of
  // becoming 10.
  Request({"447~Param1=400"});
  EXPECT_EQ(Scale().Scale(), 400u);
  EXPECT_DOUBLE_EQ(Scale().UserBreakByValue, 5);
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 0;
  Request({"447~Param1=100"});
  EXPECT_EQ(Scale().Scale(), 100u);
  EXPECT_DOUBLE_EQ(Scale().UserBreakByValue, 0);

  // A refused scale fails the request and leaves the frame.
  EXPECT_EQ(RaisedError([&] { Request({"447~Param1=0"}); }).GDError(), 21986);
  EXPECT_EQ(RaisedError([&] { Request({"447~Param1=40000"}); }).GDError(), 21986);
  // 100 is what the last accepted request set, so neither refused value reached the frame.
  EXPECT_EQ(Scale().Scale(), 100u);
}

TEST_F(QuickViewVerticalScaleTest, OnlyAFrameWithAMasterColumnHandlesIt) {
  FFrame->Master = nullptr;
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*FSelector), nullptr);
  auto horizontal = CreateRootByClassID(kQVC_ScaleParamsHorScaleClassID);
  // The master column is put back before the horizontal selector is tried. Otherwise the null
  // result could come from the missing column instead of the selector's class.
  FFrame->Master = FColumn;
  EXPECT_EQ(FGraphic->QView_GetQVClassHandler(*horizontal), nullptr);
}

class QuickViewHorizontalScaleTest : public TWellColumnTest {
 protected:
  QuickViewHorizontalScaleTest() : TWellColumnTest("quick-view-horizontal-scale") {
    FSelector = FConfigs->AddClassToCollection(kQVC_ScaleParamsHorScaleClassID);
  }
  void Request(std::initializer_list<std::string> ALines) {
    FConfigs->SetPortalParams(TStringList(ALines));
    // The horizontal selector is applied to the column directly, where the vertical fixture goes
    // through the graphic.
    FColumn->QView_DoPropChange(*FSelector, 0);
  }

  std::unique_ptr<TGClass_QVConfigs> FConfigs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  TG_Varnik* FSelector = nullptr;
};

TEST_F(QuickViewHorizontalScaleTest, ARequestChangesTheWellsScaleUnlessItsWidthIsConstant) {
  SetWell(0, 20, 300);
  HorScale().SaveParams();
  Calculate();
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*FSelector), FColumn);
  Request({"467~Param1=20"});
  EXPECT_EQ(HorScale().Scale(), 20);

  // With a constant width the request for 40 is still accepted without an error, but the column's
  // scale remains at 20.
  HorScale().SetUseConstantWide(true);
  Request({"467~Param1=40"});
  EXPECT_EQ(HorScale().Scale(), 20);
  // The constant width is still on here. The value is read before the column is asked, so bad text
  // fails the request even when the scale would not have been applied.
  EXPECT_EQ(RaisedError([&] { Request({"467~Param1=abc"}); }).GDError(), 21987);
}

}  // namespace varnik
