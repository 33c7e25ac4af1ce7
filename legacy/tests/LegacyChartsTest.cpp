// The legacy charts and project parameters: field order of a whole chart, the font style
// bytes, the time line's second header and dates, the database identifier and damaged charts.
#include <gtest/gtest.h>

#include <string>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/charts/LegacyCharts.h"
#include "legacy/charts/LegacyProjectParams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// gtest builds a new fixture for each test, so the message table and the reader start fresh there.
// Within one test the same FLegacy serves every Read call, and the versions asked of it afterwards
// are those of the stream read last.
class LegacyChartsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The classes have to be known before a Read,
  // since the stream names the object to create by its stored code.
  static void SetUpTestSuite() { RegisterLegacyObjectTestClasses(); }

  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes) {
    return FLegacy.Read<T>(bytes);
  }

  // Declared before the reader, so it is built first and destroyed last: the English messages are
  // in place for the reader's whole life.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;
};

// Gives typed access to a part held by its base class. dynamic_cast yields null both for an absent
// part and for one of another class, so either case throws and gtest reports a failed test instead
// of a null being dereferenced. The reference lives no longer than the object that owns the part.
template <typename T>
const T& Part(const std::unique_ptr<TSObject>& object) {
  const auto* typed = dynamic_cast<const T*>(object.get());
  if (typed == nullptr) throw std::logic_error("missing part");
  return *typed;
}

// Code 3555 is read as a plain chart, and the second argument comes back as the loaded major
// version. Neighbouring numeric fields mostly hold different values, so two fields read in the
// wrong order show up as a wrong number.
TEST_F(LegacyChartsTest, AChartReadsEveryPartInStoredOrder) {
  const auto chart = Read<TCTO_GDChart>(ChartStream(3555, 2).Take());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(FLegacy.Reader().LoadedMajor(kLegacyChartIdentifier), 2);
  EXPECT_EQ(chart->Color, 0x00FF00);
  EXPECT_EQ(chart->BevelOuter, 2);
  EXPECT_EQ(chart->BorderStyle, 1);
  EXPECT_EQ(chart->Chart3dPercent, 15);
  // A chart may have no foot: the part is then null and the read still succeeds. The fields
  // checked below must be right all the same.
  EXPECT_EQ(chart->Foot, nullptr);
  EXPECT_EQ(chart->MarginTop, 13);
  EXPECT_FALSE(chart->View3D);
  EXPECT_TRUE(chart->View3DWalls);
  EXPECT_EQ(chart->Comment, "chart note");
  EXPECT_EQ(chart->MetaResolutionY, 120);

  const auto& axis = Part<TCTO_GDChartAxis>(chart->BottomAxis);
  EXPECT_EQ(axis.DateTimeFormat, "dd.mm.yyyy");
  EXPECT_EQ(axis.Increment, 0.5);
  EXPECT_EQ(axis.LabelsAngle, 90);
  EXPECT_EQ(axis.LabelStyle, 2);
  EXPECT_EQ(axis.Maximum, 100);
  EXPECT_EQ(axis.Minimum, -1);
  EXPECT_EQ(axis.TickLength, 7);
  EXPECT_EQ(Part<TCTO_GDChartPen>(axis.Ticks).Color, 5);
  EXPECT_EQ(Part<TCTO_GDChartAxisTitle>(axis.Title).Caption, "Depth");
  EXPECT_TRUE(Part<TCTO_GDChartFont>(Part<TCTO_GDChartAxisTitle>(axis.Title).Font).HasStyle(TCTO_GDChartFont::fsBold));
  EXPECT_EQ(axis.TitleSize, 8);

  EXPECT_EQ(Part<TCTO_GDChartWall>(chart->BottomWall).Color, 0x808080);
  EXPECT_EQ(Part<TCTO_GDChartGradient>(chart->Gradient).EndColor, 2);
  const auto& legend = Part<TCTO_GDChartLegend>(chart->Legend);
  EXPECT_EQ(legend.TextStyle, 9);
  EXPECT_EQ(legend.FirstValue, -8);
  const auto& title = Part<TCTO_GDChartTitle>(chart->Title);
  ASSERT_EQ(title.Text.Count(), 2);
  EXPECT_EQ(title.Text[0], "Water level");

  // The list holds series of different classes, here a line series and then a bar series. The
  // pointer form of dynamic_cast gives null on a mismatch, and the ASSERT stops the test before it
  // is dereferenced.
  const auto& series = Part<TColl>(chart->SeriesList);
  ASSERT_EQ(series.Count(), 2);
  const auto* line = dynamic_cast<const TCTO_GDLineSeries*>(series.At(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->DatTypDesc, "WSP");
  EXPECT_EQ(line->Faktor, 2.5);
  EXPECT_EQ(line->UnderLimit, -1);
  EXPECT_EQ(line->InvId, "PRJ0010007BOH000");
  EXPECT_EQ(line->LineBrush, 6);
  EXPECT_EQ(Part<TCTO_GDSeriesPointer>(line->Pointer).VertSize, 5);
  EXPECT_TRUE(line->Stairs);
  const auto* bars = dynamic_cast<const TCTO_GDBarSeries*>(series.At(1));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->Name, "bars");
  EXPECT_EQ(bars->BarStyle, 7);
  EXPECT_EQ(bars->MultiBar, 2);
}

// A style counts as set only if its byte is exactly 1, not merely non-zero. For the bytes 1, 2, 0,
// 1 bold and strike-out are set, while the 2 leaves italic unset; 255 leaves bold unset in the
// last case.
TEST_F(LegacyChartsTest, AFontStyleMemberIsSetOnlyByAStoredOne) {
  using F = TCTO_GDChartFont;
  struct TCase {
    std::uint8_t Bytes[4];
    bool Bold, Italic, Underline, StrikeOut;
  };
  const TCase cases[] = {
      {{1, 2, 0, 1}, true, false, false, true},
      {{1, 1, 1, 1}, true, true, true, true},
      {{0, 0, 0, 0}, false, false, false, false},
      {{255, 1, 2, 0}, false, true, false, false},
  };
  for (const TCase& c : cases) {
    TLegacyStreamWriter w;
    const auto font = Read<F>(Font(w, "Arial", c.Bytes[0], c.Bytes[1], c.Bytes[2], c.Bytes[3]).Take());
    ASSERT_NE(font, nullptr);
    // Packs the four bytes into one number to identify the case: 1, 2, 0, 1 gives 1201 and 255, 1,
    // 2, 0 gives 255120. It covers the checks below it, not the ASSERT above.
    SCOPED_TRACE(int(c.Bytes[0]) * 1000 + c.Bytes[1] * 100 + c.Bytes[2] * 10 + c.Bytes[3]);
    EXPECT_EQ(font->HasStyle(F::fsBold), c.Bold);
    EXPECT_EQ(font->HasStyle(F::fsItalic), c.Italic);
    EXPECT_EQ(font->HasStyle(F::fsUnderline), c.Underline);
    EXPECT_EQ(font->HasStyle(F::fsStrikeOut), c.StrikeOut);
    EXPECT_EQ(font->Height, -11);
  }
}

TEST_F(LegacyChartsTest, ATimeLineReadsItsSecondHeaderAndMovesLaterDatesOntoTheBase) {
  struct TCase {
    double StoredFirst, StoredLast, First, Last;
  };
  const TCase cases[] = {
      {693595, 40000, 1.0, 40000},                // one day above the threshold: 31 December 1899
      {693594, 693594.5, 693594, 0.5},            // the threshold itself stays; above it moves
      {730120.25, 0, 36526.25, 0},                // 1 January 2000, 6 o'clock
  };
  for (const TCase& c : cases) {
    TLegacyStreamWriter w = ChartStream(3556, 1);
    // The time line's own header and fields follow the complete chart: chart type, first date,
    // last date, automatic flag. Writing them in another order would shift everything after the
    // header.
    w.Header("Varnik30-Z-Layout", 3, 1).Byte(2).Double(c.StoredFirst).Double(c.StoredLast).Boolean(true);
    const auto timeLine = Read<TCTO_GDZeitreihe>(w.Take());
    ASSERT_NE(timeLine, nullptr);
    // Exact comparison of doubles is fine here, because halves and quarters of this size are
    // represented exactly and the subtraction does not round.
    EXPECT_EQ(timeLine->FirstDate, c.First);
    EXPECT_EQ(timeLine->LastDate, c.Last);
    EXPECT_EQ(timeLine->ChartType, 2);
    EXPECT_TRUE(timeLine->DateAutomatic);
    EXPECT_EQ(timeLine->Comment, "chart note");  // the chart's own fields came first
    // Both headers of the one stream are remembered under their own identifiers: the second, 3.1,
    // must not overwrite the chart's major version 1.
    EXPECT_EQ(FLegacy.Reader().LoadedMajor(kLegacyChartIdentifier), 1);
    EXPECT_EQ(FLegacy.Reader().LoadedMajor(kLegacyTimeLineIdentifier), 3);
    EXPECT_EQ(FLegacy.Reader().LoadedMinor(kLegacyTimeLineIdentifier), 1);
  }
}

// Covers three layouts: a chart with one header, a time line whose second header adds further
// places to cut, and a project entry.
TEST_F(LegacyChartsTest, ADamagedChartFailsAtEveryCut) {
  TLegacyStreamWriter timeLine = ChartStream(3556, 1);
  timeLine.Header("Varnik30-Z-Layout", 3, 1).Byte(2).Double(1).Double(2).Boolean(true);
  TLegacyStreamWriter project;
  ProjectParams(project, 2086, "A", "C");
  for (const std::string& whole : {ChartStream(3555, 2).Take(), timeLine.Take(), project.Take()}) ExpectEveryCutFails(whole);
}

// An empty first reference gives way to the second. A filled one wins unless it names a project
// database and the second is a path: LocDataBase7 yields to C:\data\p.db, but Main does not, and
// DB1 also stays when the second is just DB2.
TEST_F(LegacyChartsTest, TheDatabaseIdentifierFollowsTheTwoReferences) {
  struct TCase {
    const char* A;
    const char* C;
    const char* DBIdent;
  };
  const TCase cases[] = {
      {"", "", ""},
      {"DB1", "", "DB1"},
      {"", "C:\\data\\p.db", "C:\\data\\p.db"},
      {"DB1", "DB2", "DB1"},                                  // second without a path
      {"LocDataBase7", "C:\\data\\p.db", "C:\\data\\p.db"},   // a project database, second with a path
      {"X_PDB_1", "D:\\p", "D:\\p"},
      {"locdatabase", "C:\\data\\p.db", "locdatabase"},       // case-sensitive
      {"Main", "C:\\data\\p.db", "Main"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " | " + c.C);
    TLegacyStreamWriter w;
    const auto params = Read<TPJO_BasicPrjParam>(ProjectParams(w, 2085, c.A, c.C).Take());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->DBIdent, c.DBIdent);
  }
}

TEST_F(LegacyChartsTest, AProjectEntryCopiesEveryParameterButItsExtraInformation) {
  TLegacyStreamWriter w;
  const auto stored = Read<TPJO_PrjID>(ProjectParams(w, 2086, "LocDataBase", "C:\\p").Take());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->PrjId, "PRJ001");
  EXPECT_EQ(stored->PrjName, "Harbour");
  EXPECT_EQ(stored->PrjAlias, "HB");
  EXPECT_EQ(stored->PrjType, U'B');
  EXPECT_EQ(stored->PrjOpt, 5);
  EXPECT_EQ(stored->PrjAutor, "Meier");
  EXPECT_EQ(stored->PrjDate, 36526.5);
  // The empty list matters for the copy below: if it were copied along, it would wipe out the
  // entry that the target already has.
  EXPECT_TRUE(stored->ExtPrjInfo.Empty());

  TPJO_PrjID copy;
  copy.ExtPrjInfo.Add("kept");
  copy.FillFromV2PrjParams(*stored);
  EXPECT_EQ(copy.PrjId, "PRJ001");
  EXPECT_EQ(copy.PrjDate, 36526.5);
  // The source was stored with LocDataBase and C:\p, so its identifier had already been resolved
  // to the path; the copy takes that result.
  EXPECT_EQ(copy.DBIdent, "C:\\p");
  ASSERT_EQ(copy.ExtPrjInfo.Count(), 1);
  EXPECT_EQ(copy.ExtPrjInfo[0], "kept");
}

}  // namespace
}  // namespace varnik
