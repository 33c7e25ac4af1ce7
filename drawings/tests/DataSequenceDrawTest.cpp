// The series of a data-sequence column on a recorded page: the value-to-paper mapping, the points
// of curves (start, breaks, end) and bars, the mini-table texts and their vertical positions and
// interpretation, the peak values, the selected object of a multi-object frame, the drawing orders
// and masks, the side-by-side areas and the captions. Every pen has a colour of its own, so a line
// tells its role.
#include "drawings/dataseq/DataSequenceSeriesPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ElementTestFrame.h"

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


}  // namespace
}  // namespace varnik
