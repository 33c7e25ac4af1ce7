// The series of a data-sequence column on a recorded page: the value-to-paper mapping, the points
// of curves (start, breaks, end) and bars, the mini-table texts and their vertical positions and
// interpretation, the peak values, the selected object of a multi-object frame, the drawing orders
// and masks, the side-by-side areas and the captions. Every pen has a colour of its own, so a line
// tells its role.
#include "core/tests/support/BytesHash.h"
#include "drawings/dataseq/DataSequenceSeriesPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceAxes.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequencePoints.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/SignDrawingTestSupport.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The column's drawing area: from BeginPX 200 to XPos + InnerRight 1100, from BeginPY 200 down
// 10 m at 1:100; the value axis 0 .. 9, so a value v lies at 200 + 100 v.
constexpr std::int32_t kLeft = 200, kRight = 1100, kTop = 200;

enum TPenColour : TColorRef {
  kCurvePen = 0x000011, kSecondCurvePen = 0x000022, kBetweenLine = 0x000033, kLeaderPen = 0x000044,
  kValueTopLine = 0x030000, kDepthLeftLine = 0x010000, kHorMainGrid = 0x000100, kRed = 0x0000FF
};

struct TPoint {
  std::int32_t X, Y;
  bool operator==(const TPoint&) const = default;
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& AStream, const TPoint& APoint) {
  return AStream << "(" << APoint.X << "," << APoint.Y << ")";
}

struct TText {
  std::string Text;
  std::int32_t X, Y;
  std::uint32_t Align;
};

// A picture: its interval, value and text ("" when missing the value).
struct TPic {
  double HG, LG;
  double Value;
  bool OK = true;
  std::string Text = {};
};

void Pen(TGClass_Line* Line, TColorRef Colour) {
  ASSERT_NE(Line, nullptr);
  Line->SetStyle(1);
  Line->SetWidth(1);
  Line->SetColor(static_cast<std::int32_t>(Colour));
}

class DataSequenceDrawTest : public TDrawingTest {
 protected:
  DataSequenceDrawTest() : TDrawingTest("dsqdraw") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->ScaleParams.emplace();
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FColumn = FFrame->AddChild<TGClass_DrawDataSequence>();
    Place(*FColumn);
  }

  // Position, margins and pens of a column; its value axis from 0 to 9.
  static void Place(TGClass_DrawDataSequence& AColumn) {
    AColumn.SetElementPosition(100, 100, 1200, 2500);
    AColumn.SetBasePX(100);
    AColumn.SetBasePY(100);
    AColumn.InnerRight = 1000;
    TGClass_DataSeq& params = *AColumn.SOParams();
    TGClass_ValueAxisParams& axis = *params.ParameterAchse()->Skala();
    axis.SetUserRange(true);
    axis.SetUserVon(0);
    axis.SetUserBis(9);
    axis.SetStep(0);
    params.TiefenAchse()->Skala()->SetStep(0);
    Pen(params.ParameterAchse()->Darstellung()->GetTopLeft()->GetAxisLine(), kValueTopLine);
    Pen(params.TiefenAchse()->Darstellung()->GetTopLeft()->GetAxisLine(), kDepthLeftLine);
    Pen(params.Layout()->Gitter()->GridHor()->MainLine(), kHorMainGrid);
    params.TiefenAchse()->Darstellung()->GetBottomRight()->GetMainTick()->SetTickLength(12);
    // The axis labels are the axes' own subject.
    params.ParameterAchse()->Beschriftung()->SetPVBoolean(TGClass_ValueAxisText::DrawTextIdent, false);
    params.TiefenAchse()->Beschriftung()->SetDrawText(false);
  }

  TGClass_DataSeq& Params() const { return *FColumn->SOParams(); }
  TGClass_DataSeqSeries& Series() const { return *FColumn->Series(); }
  TGClass_DataSeqSeriesOptions& Options() const { return *Params().DrawSeries()->SeriesOptions(); }

  // Series I of the column with a draw type and a curve pen of its own.
  TGClass_DataSeqSerie& Serie(std::int32_t I, TDataSeqDrawType AType = dsqdt_Curve,
                              TGClass_DrawDataSequence* AColumn = nullptr) {
    TGClass_DataSeqSeries& series = *(AColumn != nullptr ? AColumn : FColumn)->Series();
    while (series.Count() <= I) series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
    TGClass_DataSeqSerie& serie = *series.Serie(I);
    serie.Graphic()->SetDrawType(AType);
    Pen(serie.Graphic()->Curve()->SignOutLine()->OutLine(), I == 0 ? kCurvePen : kSecondCurvePen);
    serie.Graphic()->Curve()->SignOutLine()->SetBrushSign(0, 0);
    return serie;
  }
  TGClass_DataSeqTable& Table(std::int32_t I) const { return *Series().Serie(I)->Graphic()->Tabelle(); }

  // The series' pictures, one object per list, the objects named OBJ1, OBJ2, ...
  static void Pictures(TGClass_DataSeqSerie& ASerie, const std::vector<std::vector<TPic>>& AObjects) {
    auto data = std::make_shared<TDataSequenceSeriesData>();
    std::int32_t n = 0;
    for (const std::vector<TPic>& object : AObjects) {
      TDataSequenceObjectData& objectData = data->AddObjectData("OBJ" + std::to_string(++n) + "-LONG-ID", 0);
      for (const TPic& pic : object)
        objectData.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(pic.HG, pic.LG, pic.Value, pic.OK,
                                                                   pic.Text, 0));
    }
    data->GetMinMaxData(data->MinValue, data->MaxValue);
    ASerie.SetSeriesData(std::move(data));
  }

  // The page from ABegin to AEnd drawn on a recording device.
  TDisplayListPtr Draw(double ABegin = 0, double AEnd = 10, TGClass_DrawDataSequence* AColumn = nullptr) {
    TGClass_DrawDataSequence& column = AColumn != nullptr ? *AColumn : *FColumn;
    TDataSeqDrawPage page;
    page.Begin = ABegin;
    page.End = AEnd;
    page.Scale = 0.01;
    TRecordingContext dc(kPageWidth, kPageHeight);
    column.DrawDataAreas(&dc, FWorld, TGL_DrawOptions{}, page);
    return dc.Finish();
  }

  static std::vector<std::vector<TPoint>> Polylines(const TDisplayList& AList, TColorRef AColour) {
    std::vector<std::vector<TPoint>> lines;
    for (const TPrimitive& p : AList.Primitives()) {
      const auto* figure = std::get_if<TFigure>(&p.Body);
      if (figure == nullptr || PenShape(AList.StateOf(p)).Color != AColour) continue;
      if (figure->Kind != TFigureKind::Polyline && figure->Kind != TFigureKind::Line) continue;
      std::vector<TPoint> points;
      for (const TPoint32& point : figure->Points) points.push_back({point.x, point.y});
      lines.push_back(points);
    }
    return lines;
  }
  // Indexes of the primitives drawn with a pen colour, in drawing order.
  static std::vector<std::size_t> Indexes(const TDisplayList& AList, TColorRef AColour) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < AList.Primitives().size(); ++i) {
      const TPrimitive& p = AList.Primitives()[i];
      if (std::holds_alternative<TFigure>(p.Body) && PenShape(AList.StateOf(p)).Color == AColour) found.push_back(i);
    }
    return found;
  }
  static std::vector<TText> Texts(const TDisplayList& AList) {
    std::vector<TText> texts;
    for (const TPrimitive& p : AList.Primitives()) {
      const auto* text = std::get_if<TTextDraw>(&p.Body);
      if (text == nullptr || text->Run == nullptr) continue;
      texts.push_back({text->Run->Text, text->Origin.x, text->Origin.y, AList.StateOf(p).TextAlign});
    }
    return texts;
  }
  static std::vector<std::string> Strings(const TDisplayList& AList) {
    std::vector<std::string> strings;
    for (const TText& text : Texts(AList)) strings.push_back(text.Text);
    return strings;
  }
  std::int32_t HeightOfEight(const TGClass_Font& AFont) const {
    std::int32_t width = 0, height = 0;
    AFont.GetTextExtend(FWorld, "8", width, height);
    return height;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
  TGClass_DrawDataSequence* FColumn = nullptr;
  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
};

// ---- Value to paper ----

TEST(DataSequenceXMappingTest, ValuesMapLinearlyOrByDecadesAndStayInsideTheLimit) {
  struct TCase {
    const char* Label;
    TDataSequenceXMapping Mapping;
    double Value;
    bool OK;
    std::int32_t X;
  };
  const auto linear = [](double AMin, bool AUserRange, double AUserVon, bool AHideZero) {
    TDataSequenceXMapping m;
    m.Left = 200;
    m.OutHorScale = 0.01;
    m.MinValue = AMin;
    m.UserRange = AUserRange;
    m.UserVon = AUserVon;
    m.HideZero = AHideZero;
    return m;
  };
  const auto logarithmic = [&](double AMin, bool AUserRange, double AUserVon) {
    TDataSequenceXMapping m = linear(AMin, AUserRange, AUserVon, false);
    m.LogScale = true;
    m.OutHorScale = 0.002;  // 500 paper units a decade
    return m;
  };
  const TCase cases[] = {
      {"from the range's minimum", linear(1, false, 0, false), 3.5, true, 450},
      {"from the user's start", linear(1, true, 2, false), 3.5, true, 350},
      {"a hidden zero lies just left of an axis from 0", linear(0, false, 0, true), 0, true, 190},
      {"a zero is shown on an axis from below 0", linear(-1, false, 0, true), 0, true, 300},
      {"a zero is hidden on a user axis from 0", linear(-1, true, 0, true), 0, true, 190},
      {"a missing zero is no hidden zero", linear(0, false, 0, true), 0, false, 200},
      {"beyond the limit", linear(0, false, 0, false), 1e300, true, 1073741823},
      {"below the limit", linear(0, false, 0, false), -1e300, true, -1073741823},
      {"a decade from the start", logarithmic(1, false, 0), 100, true, 1200},
      {"below a logarithmic start", logarithmic(5, false, 0), 2, true, -1},
      {"below a logarithmic user start", logarithmic(0.1, true, 5), 2, true, -1},
      {"from a logarithmic user start", logarithmic(0.1, true, 5), 50, true, 700},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Mapping.ValueToX(c.Value, c.OK), c.X) << c.Label;
}

// ---- Curves and bars ----

TEST_F(DataSequenceDrawTest, ACurveRunsThroughItsPointsBreaksAtAMissingValueAndEndsAtThePageEnd) {
  Pictures(Serie(0), {{{0, 1, 1}, {1, 2, 2}, {2, 3, 0, false}, {3, 4, 4}, {4, 5, 5}, {5, 12, 6}}});
  // The line starts and ends on the base line at Left; the end at 10 m lies between 5 at 5 m and
  // 6 at 12 m.
  EXPECT_EQ(Polylines(*Draw(), kCurvePen),
            (std::vector<std::vector<TPoint>>{{{200, 300}, {300, 300}, {400, 400}, {200, 400}},
                                              {{200, 600}, {600, 600}, {700, 700}, {771, 1200}, {200, 1200}}}));
}

TEST_F(DataSequenceDrawTest, ACurveStartsAtThePageTopBetweenThePictureAboveAndTheFirstOnThePage) {
  struct TCase {
    const char* Label;
    std::vector<TPic> Pictures;
    double Begin;
    std::vector<TPoint> Line;
  };
  // Points at one place count once in the line.
  const TCase cases[] = {
      {"interpolated at the page top", {{0, 1, 1}, {1, 3, 5}, {3, 4, 6}}, 2,
       {{200, 200}, {500, 200}, {700, 300}, {800, 400}, {200, 400}}},
      {"the picture above ends at the page top", {{0, 2, 1}, {2, 3, 5}}, 2,
       {{200, 200}, {300, 200}, {700, 300}, {200, 300}}},
  };
  for (const TCase& c : cases) {
    Pictures(Serie(0), {c.Pictures});
    const std::vector<std::vector<TPoint>> lines = Polylines(*Draw(c.Begin, c.Begin + 10), kCurvePen);
    ASSERT_EQ(lines.size(), 1u) << c.Label;
    EXPECT_EQ(lines.front(), c.Line) << c.Label;
  }
}

TEST_F(DataSequenceDrawTest, BarsRunFromThePreviousDepthToTheirOwn) {
  Pictures(Serie(0, dsqdt_bar), {{{0, 2, 1}, {2, 5, 3}, {5, 12, 2}}});
  // Page 2 from 3 m: the bar at the page top carries the value of its own picture, the last one
  // ends at the page end.
  const std::vector<std::vector<TPoint>> lines = Polylines(*Draw(3, 8), kCurvePen);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front(),
            (std::vector<TPoint>{{200, 200}, {500, 200}, {500, 400}, {400, 400}, {400, 700}, {200, 700}}));
}


// ---- Texts beside the points ----

TEST(DataSequenceTableTextTest, ValuesAreRoundedSeparatedAndInterpreted) {
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TLocaleGuard comma(CommaLocale());
  RegisterCoreClassesOnce(&ProvideDrawingTestClasses);
  auto table = TG_Varnik::CreateRoot<TGClass_DataSeqTable>();
  struct TCase {
    const char* Label;
    bool UseNull, Interpret, UseDecimals;
    const char* Text;
    double Value;
    bool OK;
    std::string Shown;
  };
  const TCase cases[] = {
      {"a missing value keeps its text", false, true, true, "k.A.", 0, false, "k.A."},
      {"a zero without zero values", false, false, false, "0", 0, true, ""},
      {"a zero with zero values", true, false, false, "0.0", 0, true, "0,0"},
      {"rounded to one decimal", false, false, true, "2.345", 2.345, true, "2,3"},
      {"not interpreted", true, true, false, "0", 0, true, "n.i."},
      {"not taken", false, true, false, "-88", -88, true, "n.t."},
      {"not found", false, true, false, "-99", -99, true, "n.f."},
      {"below the limit of detection", false, true, false, "-0.5", -0.5, true, "<0,5"},
      {"a zero without zero values is not interpreted", false, true, false, "0", 0, true, ""},
  };
  for (const TCase& c : cases) {
    table->SetPVBoolean(TGClass_DataSeqTable::UseNullValuesIdent, c.UseNull);
    table->SetPVBoolean(TGClass_DataSeqTable::InterpretValuesIdent, c.Interpret);
    table->SetPVBoolean(TGClass_DataSeqTable::UseDecimalsIdent, c.UseDecimals);
    table->SetPVByte(TGClass_DataSeqTable::DecimalsIdent, 1);
    EXPECT_EQ(DataSequenceTableText(c.Text, c.Value, c.OK, *table), c.Shown) << c.Label;
  }
}

TEST_F(DataSequenceDrawTest, TableTextsStandByTheirVerticalPositionInsideTheArea) {
  Serie(0, dsqdt_table);
  TGClass_DataSeqTable& table = Table(0);
  table.SetDrawValues(true);
  Pen(table.Zwischenlinie(), kBetweenLine);
  const std::int32_t t8 = HeightOfEight(*table.Schriftart());
  ASSERT_GT(t8, 0);
  struct TCase {
    const char* Label;
    std::uint8_t Align;
    std::uint8_t LineStyle;
    std::vector<TPic> Pictures;
    std::vector<std::int32_t> Ys;  // of the texts "a" and "b"
  };
  const TCase cases[] = {
      // "a" at 1 m has only itself in the table: its interval starts at the area top.
      {"at the bottom of the interval", 1, 0, {{0, 1, 1, true, "a"}, {1, 3, 3, true, "b"}}, {200 + t8, 300 + t8}},
      {"below the line between", 1, 1, {{0, 1, 1, true, "a"}, {1, 3, 3, true, "b"}}, {205 + t8, 305 + t8}},
      {"at the depth", 2, 0, {{0, 1, 1, true, "a"}, {1, 3, 3, true, "b"}}, {300, 500}},
      {"in the middle", 0, 0, {{0, 1, 1, true, "a"}, {1, 3, 3, true, "b"}}, {300 + t8 / 2 - 50, 500 + t8 / 2 - 100}},
      {"kept below the top and above the bottom", 1, 0, {{0, 0.0001, 1, true, "a"}, {0.0001, 10, 3, true, "b"}},
       {200 + t8, 200 + t8}},
      {"never below the bottom", 1, 0, {{0, 9.99, 1, true, "a"}, {9.99, 10, 3, true, "b"}}, {200 + t8, 1200}},
  };
  for (const TCase& c : cases) {
    table.SetPVByte(TGClass_DataSeqTable::VerticalTextAlignIdent, c.Align);
    table.Zwischenlinie()->SetStyle(c.LineStyle);
    Pictures(*Series().Serie(0), {c.Pictures});
    const TDisplayListPtr list = Draw();
    std::vector<std::int32_t> ys;
    for (const TText& text : Texts(*list)) {
      if (text.Text != "a" && text.Text != "b") continue;
      ys.push_back(text.Y);
      // Centred in the table's area.
      EXPECT_EQ(text.X, 650) << c.Label;
      EXPECT_EQ(text.Align, std::uint32_t{TA_CENTER | TA_BOTTOM}) << c.Label;
    }
    EXPECT_EQ(ys, c.Ys) << c.Label;
    // A line across the table at every point, when the line between has a style.
    EXPECT_EQ(Polylines(*list, kBetweenLine).size(), c.LineStyle != 0 ? 2u : 0u) << c.Label;
  }
}

TEST_F(DataSequenceDrawTest, AMiniTableWritesLeftOfTheCurveButNoHiddenZero) {
  Serie(0);
  TGClass_DataSeqTable& table = Table(0);
  table.SetDrawValues(true);
  table.SetPVByte(TGClass_DataSeqTable::VerticalTextAlignIdent, 2);
  Pen(table.Zwischenlinie(), kBetweenLine);
  FColumn->WertWide = 150;
  Pictures(*Series().Serie(0), {{{0, 1, 4, true, "4"}, {1, 2, 0, true, "0"}, {2, 3, 2, true, "2"}}});
  const TDisplayListPtr list = Draw();
  // The area starts after the mini table: BeginPX 200 + 150.
  std::vector<std::string> shown;
  for (const TText& text : Texts(*list)) {
    if (text.Align != std::uint32_t{TA_RIGHT | TA_BOTTOM}) continue;
    shown.push_back(text.Text);
    EXPECT_EQ(text.X, 340);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "2"}));
  // The line between runs across the mini table at every point, the zero's too.
  EXPECT_EQ(Polylines(*list, kBetweenLine), (std::vector<std::vector<TPoint>>{{{200, 300}, {350, 300}},
                                                                               {{200, 400}, {350, 400}},
                                                                               {{200, 500}, {350, 500}}}));
  // The values map onto the area right of the mini table: 4 of 9 across 750.
  const std::vector<std::vector<TPoint>> curve = Polylines(*list, kCurvePen);
  ASSERT_FALSE(curve.empty());
  EXPECT_EQ(curve.front()[1], (TPoint{683, 300}));
}

TEST_F(DataSequenceDrawTest, PeakValuesBeyondTheRightEdgeStackDownToTheElementBottom) {
  Serie(0);
  const TGClass_DataSeqPeakValues& peaks = *Series().Serie(0)->Graphic()->Ausreisser();
  const_cast<TGClass_DataSeqPeakValues&>(peaks).SetPVBoolean(TGClass_DataSeqPeakValues::DrawValuesIdent, true);
  Pen(peaks.Anstrich(), kLeaderPen);
  const std::int32_t hp = HeightOfEight(*peaks.Schriftart());
  ASSERT_GT(hp, 3);
  // Two peaks 3 units apart, one inside, one below the element's bottom (YPos + YWide = 2600).
  Pictures(*Series().Serie(0),
           {{{0, 1, 20, true, "20"}, {1, 1.03, 30, true, "30"}, {1.03, 2, 5, true, "5"}, {2, 24.5, 40, true, "40"}}});
  const TDisplayListPtr list = Draw(0, 25);
  // The leaders: right edge 1100, the longer right depth tick 12 + 10, then 20 and 10 further.
  const std::int32_t y2 = 300 + hp;
  EXPECT_EQ(Polylines(*list, kLeaderPen),
            (std::vector<std::vector<TPoint>>{{{1100, 300}, {1122, 300}}, {{1122, 300}, {1142, 300}},
                                              {{1142, 300}, {1152, 300}}, {{1100, 303}, {1122, 303}},
                                              {{1122, 303}, {1142, y2}}, {{1142, y2}, {1152, y2}}}));
  std::vector<std::pair<std::string, TPoint>> texts;
  for (const TText& text : Texts(*list)) {
    EXPECT_EQ(text.Align, std::uint32_t{TA_LEFT | TA_BOTTOM});
    texts.push_back({text.Text, {text.X, text.Y}});
  }
  EXPECT_EQ(texts, (std::vector<std::pair<std::string, TPoint>>{{"20", {1162, 300}}, {"30", {1162, y2}}}));
}

// ---- Objects of a multi-object frame ----

TEST_F(DataSequenceDrawTest, TheSelectedObjectOfTheFrameIsDrawnLastInRed) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* column = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawDataSequence>(members));
  Place(*column);
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, column);
  serie.ParamDef()->SetMFrameObjIndex(0);
  Pictures(serie, {{{0, 1, 1}, {1, 2, 1}}, {{0, 1, 2}, {1, 2, 2}}, {{0, 1, 3}, {1, 2, 3}}});
  struct TCase {
    const char* Selected;
    std::vector<std::int32_t> Normal, Red;  // X of the curves in drawing order
  };
  const TCase cases[] = {
      {"obj2-long-ANY", {300, 500}, {400}},  // the first ten characters, ignoring case
      {"OBJ4-LONG-ID", {300, 400, 500}, {}},
      {"", {300, 400, 500}, {}},
  };
  for (const TCase& c : cases) {
    column->SelectedMFrameObjectID = c.Selected;
    const TDisplayListPtr list = Draw(0, 10, column);
    const auto xs = [&](TColorRef AColour) {
      std::vector<std::int32_t> found;
      for (const auto& line : Polylines(*list, AColour)) found.push_back(line.at(1).X);
      return found;
    };
    EXPECT_EQ(xs(kCurvePen), c.Normal) << c.Selected;
    EXPECT_EQ(xs(kRed), c.Red) << c.Selected;
    if (!c.Red.empty()) {
      EXPECT_GT(Indexes(*list, kRed).front(), Indexes(*list, kCurvePen).back()) << c.Selected;
    }
    // The series' pen is back.
    EXPECT_EQ(serie.Graphic()->Curve()->SignOutLine()->OutLine()->Color(), kCurvePen);
  }
  // Outside a multi-object frame only the first object is drawn, whatever is selected.
  TGClass_DataSeqSerie& single = Serie(0);
  single.ParamDef()->SetMFrameObjIndex(0);
  Pictures(single, {{{0, 1, 1}, {1, 2, 1}}, {{0, 1, 2}, {1, 2, 2}}});
  FColumn->SelectedMFrameObjectID = "OBJ1-LONG-ID";
  EXPECT_EQ(Polylines(*Draw(), kCurvePen).size(), 1u);
  EXPECT_TRUE(Polylines(*Draw(), kRed).empty());
}

// ---- Drawing orders ----

TEST_F(DataSequenceDrawTest, TheDrawingOrderPutsCurvesTablesAndAxesInTurn) {
  Pictures(Serie(0), {{{0, 1, 1}, {1, 2, 2}}});
  Pictures(Serie(1, dsqdt_table), {{{0, 1, 1, true, "1"}, {1, 2, 2, true, "2"}}});
  Pen(Table(1).Zwischenlinie(), kBetweenLine);
  Params().TiefenAchse()->Skala()->SetStep(1);
  struct TCase {
    const char* Label;
    bool Foreground, Original;
    // Order of the first curve line (c), table line (t), value axis top line (v) and grid line (g).
    std::string Order;
  };
  const TCase cases[] = {
      {"grid, curves, axis lines, tables", false, false, "gcvt"},
      {"in front of the grid", true, false, "ctgv"},
      {"the original order", false, true, "gvct"},
  };
  for (const TCase& c : cases) {
    Params().Layout()->Gitter()->SetVordergrund(c.Foreground);
    Params().DrawSeries()->SeriesExtOptions()->SetPVBoolean(TGClass_DataSeqSeriesExtOptions::OriginalDrawOrderIdent,
                                                            c.Original);
    const TDisplayListPtr list = Draw();
    std::vector<std::pair<std::size_t, char>> firsts;
    for (const auto& [colour, letter] : {std::pair{kCurvePen, 'c'}, std::pair{kBetweenLine, 't'},
                                         std::pair{kValueTopLine, 'v'}, std::pair{kHorMainGrid, 'g'}}) {
      const std::vector<std::size_t> found = Indexes(*list, colour);
      ASSERT_FALSE(found.empty()) << c.Label << " " << letter;
      firsts.push_back({found.front(), letter});
    }
    std::sort(firsts.begin(), firsts.end());
    std::string order;
    for (const auto& first : firsts) order += first.second;
    EXPECT_EQ(order, c.Order) << c.Label;
  }
}

TEST_F(DataSequenceDrawTest, ACurveWithSymbolsDrawsItsCurveAndThenItsSymbolsPassWithTheValues) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_CurveSymbols);
  TGClass_DataSeqTable& table = Table(0);
  table.SetDrawValues(true);
  table.SetPVInt16(TGClass_DataSeqTable::TextOffsetXIdent, 7);
  table.SetPVInt16(TGClass_DataSeqTable::TextOffsetYIdent, -9);
  TGClass_DataSeqPeakValues& peaks = *serie.Graphic()->Ausreisser();
  peaks.SetPVBoolean(TGClass_DataSeqPeakValues::DrawValuesIdent, true);
  Pen(peaks.Anstrich(), kLeaderPen);
  Pictures(serie, {{{0, 1, 1, true, "1"}, {1, 2, 3, true, "3"}, {2, 3, 30, true, "30"}}});
  const std::int32_t t8 = HeightOfEight(*table.Schriftart());
  const TDisplayListPtr list = Draw();
  // Values only beside the symbols inside the area, none in a mini table; one leader, of the curve.
  std::vector<std::pair<std::string, TPoint>> values;
  for (const TText& text : Texts(*list))
    if (text.Align == std::uint32_t{TA_CENTER | TA_BOTTOM}) values.push_back({text.Text, {text.X, text.Y}});
  EXPECT_EQ(values, (std::vector<std::pair<std::string, TPoint>>{{"1", {307, 291 + t8 / 2}},
                                                                  {"3", {507, 391 + t8 / 2}}}));
  // The three lines of one leader.
  EXPECT_EQ(Polylines(*list, kLeaderPen).size(), 3u);
}

// The process's sign and symbol registries for one test, the symbol table "TEST" holding an L
// (symbol 3), whose turn shows on the page; the former registries come back afterwards.
class TTestSymbolRegistries {
 public:
  TTestSymbolRegistries() {
    auto symbols = std::make_unique<TSGN_SymReg>();
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t line = 0;
    library->CreateFromASCII({"[Ell#3]", "Line=0,50,100,50", "Line=50,50,50,0"}, "", line);
    symbols->RefreshSymbolLib("TEST", std::move(library));
    FFormerSymbols = RegisterSymbolRegistry(std::move(symbols));
    FFormerSigns = RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
  }
  ~TTestSymbolRegistries() {
    RegisterSignRegistry(std::move(FFormerSigns));
    RegisterSymbolRegistry(std::move(FFormerSymbols));
  }
  TTestSymbolRegistries(const TTestSymbolRegistries&) = delete;
  TTestSymbolRegistries& operator=(const TTestSymbolRegistries&) = delete;

 private:
  std::unique_ptr<ISymbolRegistry> FFormerSymbols;
  std::unique_ptr<ISignRegistry> FFormerSigns;
};

TEST_F(DataSequenceDrawTest, SymbolsTurnByTheZeroPlusTheAngleInTenthsRounded) {
  const TTestSymbolRegistries registries;
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_symbols);
  TGClass_DataSeqSymbol& definition = *serie.Graphic()->Symbol();
  definition.SetXWide(1000);
  definition.SetYWide(1000);
  TGClass_GraphicSymbol& symbol = *definition.Symbol();
  symbol.SymbolDefs()->SetSymbTab("TEST");
  symbol.SymbolDefs()->SetIndex(3);
  Pen(symbol.SignOutLine()->OutLine(), kCurvePen);
  TGClass_AngleParam& angle = *serie.Graphic()->AngleParam();
  angle.SetZeroPosition(90);
  angle.SetDirection(rot_positiv);
  // Value v at X 200 + 100 v, end depth d at Y 200 + 100 d; the symbol centred there.
  struct TCase {
    double Angle;
    std::uint16_t Tenths;  // 90 degrees plus the angle, times ten, rounded
  };
  const TCase cases[] = {{0, 900}, {4.5, 945}, {12.16, 1022}, {-100, 3500}};
  auto data = std::make_shared<TDataSequenceSeriesData>();
  TDataSequenceObjectData& object = data->AddObjectData("OBJ1-LONG-ID", 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto pic = std::make_unique<TSVO_DataSeqPic>(2.0 * i, 2.0 * i + 1, 4, true, "", 0);
    pic->Angle = cases[i].Angle;
    object.SONPics.Insert(std::move(pic));
  }
  data->GetMinMaxData(data->MinValue, data->MaxValue);
  serie.SetSeriesData(std::move(data));

  // The symbol drawn on its own, turned by tenths of a degree, centred at (600, Y).
  const auto turnedAt = [&](std::uint16_t ATenths, std::int32_t AY) {
    auto turned = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    turned->AssignClass(&symbol);
    turned->SymbolDefs()->SetSymbolAngle(ATenths);
    // The series keeps a turned symbol's size.
    turned->SymbolDefs()->SetScaleRotatedSymbol(false);
    TRecordingContext dc(kPageWidth, kPageHeight);
    DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, *turned, FWorld, 0, 600 - 500, AY - 500, 1000, 1000);
    return DescribeList(*dc.Finish());
  };
  // The fixture tells a tenth apart: 102.1 degrees and 102.2 are drawn differently.
  ASSERT_NE(turnedAt(1021, 700), turnedAt(1022, 700));
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    for (const std::string& figure : turnedAt(cases[i].Tenths, static_cast<std::int32_t>(300 + 200 * i)))
      expected.push_back(figure);
  ASSERT_EQ(expected.size(), 2 * std::size(cases));
  std::vector<std::string> drawn;
  const TDisplayListPtr list = Draw();
  for (const std::size_t i : Indexes(*list, kCurvePen)) {
    const auto& figure = std::get<TFigure>(list->Primitives()[i].Body);
    drawn.push_back(Describe(figure));
  }
  EXPECT_EQ(drawn, expected);
}

// ---- Areas ----

TEST_F(DataSequenceDrawTest, SeriesSideBySideShareTheWidthOrTakeTheirOwn) {
  Options().SetArangeHorizontal(true);
  FColumn->SetXWide(1201);
  FColumn->MinRightPlace = 50;
  for (std::int32_t i = 0; i < 3; ++i) Pictures(Serie(i), {{{0, 1, 1}, {1, 2, 2}}});
  struct TCase {
    const char* Label;
    bool AutoWide, AutoDistance, Empty1, DrawEmpty;
    std::int32_t Count;
    std::vector<TPoint> Spans;  // the value axis's top line of each area: from Left to Right
  };
  const TCase cases[] = {
      {"a third each, the remainder dropped", true, true, false, false, 3, {{200, 450}, {600, 850}, {1000, 1250}}},
      {"an empty series takes no place", true, true, true, false, 2, {{200, 650}, {800, 1250}}},
      {"an empty series drawn", true, true, true, true, 3, {{200, 450}, {600, 850}, {1000, 1250}}},
      {"the user's width and distance", false, false, false, false, 3, {{200, 350}, {390, 540}, {580, 730}}},
  };
  Options().SetPVInt16(TGClass_DataSeqSeriesOptions::UserHorizontalWideIdent, 300);
  Options().SetPVInt16(TGClass_DataSeqSeriesOptions::UserHorizontalDistanceIdent, 40);
  for (const TCase& c : cases) {
    Options().SetPVBoolean(TGClass_DataSeqSeriesOptions::AutoHorizontalWideIdent, c.AutoWide);
    Options().SetPVBoolean(TGClass_DataSeqSeriesOptions::AutoHorizontalDistanceIdent, c.AutoDistance);
    Options().SetPVBoolean(TGClass_DataSeqSeriesOptions::DrawEmptySeriesIdent, c.DrawEmpty);
    Pictures(*Series().Serie(1), c.Empty1 ? std::vector<std::vector<TPic>>{{}}
                                          : std::vector<std::vector<TPic>>{{{0, 1, 1}, {1, 2, 2}}});
    FColumn->UsedArangedSeriesCount = c.Count;
    std::vector<TPoint> spans;
    for (const auto& line : Polylines(*Draw(), kValueTopLine)) spans.push_back({line.front().X, line.back().X});
    EXPECT_EQ(spans, c.Spans) << c.Label;
  }
}

TEST_F(DataSequenceDrawTest, TheCaptionStandsInItsBandMovedByItsOffsets) {
  TGClass_DataSeqSerie& serie = Serie(0);
  serie.SetUserCaption("Porosity");
  Pictures(serie, {{{0, 1, 1}, {1, 2, 2}}});
  TGClass_DataSeqCaption& caption = *Params().Layout()->SeqCaption();
  caption.SetDrawCaption(true);
  const auto captionAt = [&] {
    for (const TText& text : Texts(*Draw()))
      if (text.Text == "Porosity") return TPoint{text.X, text.Y};
    return TPoint{-1, -1};
  };
  const TPoint plain = captionAt();
  ASSERT_NE(plain, (TPoint{-1, -1}));
  caption.SetXOffset(7);
  caption.SetYOffset(11);
  EXPECT_EQ(captionAt(), (TPoint{plain.X + 7, plain.Y + 11}));
  caption.SetDrawCaption(false);
  EXPECT_EQ(captionAt(), (TPoint{-1, -1}));
}

// ---- A whole page ----

// A page of every draw type as the recording holds it, byte for byte: curve with peak values and a
// mini table, bar with a mini table, a table, linked symbols with values, differences and angles,
// and a curve with symbols. The passes keep their settings and text between points and series, and
// what they record must not depend on that.
TEST_F(DataSequenceDrawTest, APageOfEveryDrawTypeRecordsTheSameBytesEveryTime) {
  Options().SetArangeHorizontal(true);
  const TDataSeqDrawType types[] = {dsqdt_Curve, dsqdt_bar, dsqdt_table, dsqdt_symbols, dsqdt_CurveSymbols};
  for (std::int32_t s = 0; s < 5; ++s) {
    TGClass_DataSeqSerie& serie = Serie(s, types[s]);
    TGClass_DataSeqTable& table = Table(s);
    table.SetDrawValues(true);
    table.SetPVByte(TGClass_DataSeqTable::VerticalTextAlignIdent, static_cast<std::uint8_t>(s % 3));
    table.SetPVInt16(TGClass_DataSeqTable::TextOffsetXIdent, static_cast<std::int16_t>(3 * s));
    table.SetPVBoolean(TGClass_DataSeqTable::InterpretValuesIdent, s == 2);
    table.SetPVBoolean(TGClass_DataSeqTable::UseDecimalsIdent, s == 1);
    table.SetPVByte(TGClass_DataSeqTable::DecimalsIdent, 1);
    Pen(table.Zwischenlinie(), kBetweenLine);
    TGClass_DataSeqPeakValues& peaks = *serie.Graphic()->Ausreisser();
    peaks.SetPVBoolean(TGClass_DataSeqPeakValues::DrawValuesIdent, true);
    Pen(peaks.Anstrich(), kLeaderPen);
    auto data = std::make_shared<TDataSequenceSeriesData>();
    TDataSequenceObjectData& object = data->AddObjectData("OBJ1-LONG-ID", 0);
    for (std::int32_t i = 0; i < 40; ++i) {
      const double value = (i * 7 + s * 3) % 13 - (i % 11 == 0 ? 0 : 1.5);
      const std::string text = i % 5 == 0 ? "-" + std::to_string(i) : std::to_string(i);
      auto pic = std::make_unique<TSVO_DataSeqPic>(i * 0.25, (i + 1) * 0.25, value * (i % 9 == 0 ? 3 : 1),
                                                   i % 17 != 5, text, 0);
      pic->SecWert = value + 2;
      pic->SecWertOK = i % 3 != 0;
      pic->Angle = i * 9.5;
      object.SONPics.Insert(std::move(pic));
    }
    data->GetMinMaxData(data->MinValue, data->MaxValue);
    serie.SetSeriesData(std::move(data));
  }
  TGClass_DataSeqLink& link = *Series().Serie(3)->Graphic()->Link();
  link.SetUseLink(true);
  link.SetDrawValues(true);
  link.ParamDef()->SetParamName("linked");
  // Every kind of written text is on the page: mini-table and symbol values, table texts,
  // differences and peak values.
  std::set<std::uint32_t> aligns;
  for (const TText& text : Texts(*Draw(0, 12))) aligns.insert(text.Align);
  EXPECT_EQ(aligns, (std::set<std::uint32_t>{TA_LEFT | TA_BOTTOM, TA_RIGHT | TA_BOTTOM, TA_CENTER | TA_BOTTOM}));
  EXPECT_GT(Texts(*Draw(0, 12)).size(), 150u);
  const auto recorded = [&] { return WriteEmf(*Draw(0, 12), {0, 0, kPageWidth, kPageHeight}); };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  EXPECT_EQ(RecordedBytesHash(first), 5972856986284383488ull) << first.size();
}

}  // namespace
}  // namespace varnik
