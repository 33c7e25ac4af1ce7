// The data-sequence column's parameter tree: defaults of a new column, what every load re-sets,
// the round trip of a column holding every class of its tree, the libraries it loads, the font
// pastes, and how the value-axis parts inside a column follow its options.
#include "drawings/dataseq/DataSequenceColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/util/Messages.h"
#include "core/util/SignRegistries.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/EditorTreeCaptions.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// Every test starts with a fresh column in FColumn that stands outside any graphic. The accessors
// hand out writable references into that column's tree, so a change made through them is what
// StreamRoundTrip or the layout check later saves.
class DataSequenceColumnTest : public TDrawingTest {
 protected:
  DataSequenceColumnTest() : TDrawingTest("dsqcolumn") {}

  // A series added as the user adds one, with its parameter name.
  TGClass_DataSeqSerie& AddSerie(std::string_view AName) {
    // The collection returns the base class; the casts below hold because the class asked for is
    // the series class itself.
    TG_Varnik* added = Series().AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
    static_cast<TGClass_DataSeqSerie*>(added)->ParamDef()->SetParamName(AName);
    return *static_cast<TGClass_DataSeqSerie*>(added);
  }

  TGClass_DataSeqSeries& Series() const { return *FColumn->Serien(); }
  TGClass_ValueAxis& ValueAxis() const { return *FColumn->ParameterAchse(); }
  TGClass_DepthAxis& DepthAxis() const { return *FColumn->TiefenAchse(); }
  TGClass_Font& ValueLabelFont() const { return *ValueAxis().Beschriftung()->Schriftart(); }
  TGClass_Font& DepthLabelFont() const { return *DepthAxis().Beschriftung()->Schriftart(); }

  // Selects the English texts that the caption checks compare with. Declared before FColumn, so it
  // is in place before the column is built and outlives it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DataSeq> FColumn = TG_Varnik::CreateRoot<TGClass_DataSeq>();
};

// Every class of the column model, the series and options of the column, and the stored
// statistic settings.
const std::vector<std::string> kIssueClassNames = {
    "TGClass_DataSeq", "TGClass_DataSeqDrawSeries", "TGClass_DataSeqLayout", "TGClass_DataSeqCaption",
    "TGClass_DataSeqGrid", "TGClass_DataSeqGridLines", "TGClass_DepthAxis", "TGClass_DepthAxisText",
    "TGClass_DepthAxisParams", "TGClass_DataSeqParam", "TGClass_DataSeqParams", "TGClass_DataSeqSerie",
    "TGClass_DataSeqSeries", "TGClass_DataSeqSeriesOptions", "TGClass_DataSeqSeriesExtOptions",
    "TGClass_SimpleSegmentDef", "TGClass_ColoredSegmentDef", "TGClass_SegmentDef", "TGClass_DataSeqGraphic",
    "TGClass_DataSeqCurve", "TGClass_DataSeqCurveLegend", "TGClass_DataSeqTable", "TGClass_DataSeqPeakValues",
    "TGClass_DataSeqLink", "TGClass_DataSeqStatistic", "TGClass_DataSeqStatistics",
    "TGClass_DataSeqStatisticOptions"};

TEST_F(DataSequenceColumnTest, ClassesKeepTheirBytesNameTheirItemsAndTheirChangeCodes) {
  const std::uint16_t ids[] = {134, 232, 230, 229, 133, 142, 122, 121, 120};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems(kIssueClassNames, {}, true);
  // One row for each id of the list above, in the same order. The grid line class is listed here
  // with its vertical name only.
  const TClassNameCase names[] = {
      {134, "Properties", -1, 203}, {232, "Series", -1, 203},     {230, "Presentation options", -1, 202},
      {229, "Heading", -1, 202},    {133, "Grid", -1, 201},       {142, "Vertical grid lines", -1, 201},
      {122, "Depth axis", -1, 202}, {121, "Text", -1, 202},       {120, "Axis range", -1, 202}};
  ExpectClassNames(names);
  // Inside a grid the same kind of line object is named by its place, so both directions are
  // checked on a real column.
  const TGClass_DataSeqGrid& grid = *FColumn->Layout()->Gitter();
  EXPECT_EQ(grid.GridHor()->GetUserClassName(), "Horizontal grid lines");
  EXPECT_EQ(grid.GridVer()->GetUserClassName(), "Vertical grid lines");
}

TEST_F(DataSequenceColumnTest, NewColumnDefaults) {
  // The column is a root object here, so there is no enclosing object to be found.
  EXPECT_EQ(FColumn->GetObject(1), nullptr);
  // Serien() is a shortcut to the list held by DrawSeries(), not a second list.
  EXPECT_EQ(FColumn->Serien(), FColumn->DrawSeries()->Series());
  // Other tests build on this first series: after one AddSerie the new series has index 1 and the
  // count is 2.
  EXPECT_EQ(Series().Count(), 1);
  EXPECT_TRUE(ValueAxis().UseMasterSkala());

  const TGClass_DepthAxisParams& steps = *DepthAxis().Skala();
  EXPECT_DOUBLE_EQ(steps.Step(), 1.0);
  EXPECT_EQ(steps.AnzahlTeil(), 1);
  // The number of main steps has a value of 2 even while its use is switched off.
  EXPECT_FALSE(steps.UseAnzahlHaupt());
  EXPECT_EQ(steps.AnzahlHaupt(), 2);
  const TGClass_DepthAxisText& labels = *DepthAxis().Beschriftung();
  EXPECT_TRUE(labels.DrawText());
  EXPECT_FALSE(labels.AbsTiefe());
  EXPECT_EQ(labels.AnzKomma(), 1);
  EXPECT_FALSE(labels.UseObjectAngle());

  // Ticks on the left only: stored lengths and the run-time defaults.
  const TGClass_AxisGraphic& sides = *DepthAxis().Darstellung();
  // TickLength() is the stored item and DefaultLength a separate run-time field, so both are
  // compared for each of the four ticks. Only the main tick on the top-left side has a length, 10
  // in both.
  struct TTick {
    const TGClass_TickLine* Tick;
    std::uint8_t Length, Default;
  };
  const TTick ticks[] = {{sides.GetTopLeft()->GetMainTick(), 10, 10},
                         {sides.GetTopLeft()->GetHelpTick(), 0, 0},
                         {sides.GetBottomRight()->GetMainTick(), 0, 0},
                         {sides.GetBottomRight()->GetHelpTick(), 0, 0}};
  for (const TTick& t : ticks) {
    EXPECT_EQ(t.Tick->TickLength(), t.Length);
    EXPECT_EQ(t.Tick->DefaultLength, t.Default);
  }

  const TGClass_DataSeqCaption& caption = *FColumn->Layout()->SeqCaption();
  EXPECT_TRUE(caption.DrawCaption());
  EXPECT_EQ(caption.Schriftart()->TextAlign(), 6);
  EXPECT_EQ(caption.XOffset(), 0);
  const TGClass_DataSeqGrid& grid = *FColumn->Layout()->Gitter();
  EXPECT_FALSE(grid.BisEndtiefe());
  EXPECT_FALSE(grid.Vordergrund());
  EXPECT_FALSE(grid.DrawWithOutData());
  EXPECT_NE(grid.Begrenzungslinie(), nullptr);
  EXPECT_NE(FColumn->Layout()->BackFill(), nullptr);

  // These two alignments are also what every load puts back, as the next test shows; the heading's
  // 6 is only a starting value.
  EXPECT_EQ(ValueLabelFont().TextAlign(), 14);
  EXPECT_EQ(DepthLabelFont().TextAlign(), 10);
}

// Saves a column with arbitrary alignments and reads it into a new one. The label fonts of both
// axes must come back as 14 and 10 whatever was stored, while the heading's alignment must come
// back as stored.
TEST_F(DataSequenceColumnTest, LoadingForcesBothLabelAlignmentsAndKeepsTheHeadings) {
  struct TCase {
    std::uint16_t ValueAlign, DepthAlign, CaptionAlign;
  };
  // The fourth row starts with the two forced values already set. The last row uses 0xFFFF and
  // 0x0102, which have bits in both bytes, so a load that replaced only the low byte would be
  // noticed.
  const TCase cases[] = {{0, 0, 0}, {6, 14, 2}, {10, 6, 9}, {14, 10, 6}, {0xFFFF, 0x0102, 14}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.ValueAlign) + " " + std::to_string(c.DepthAlign));
    ValueLabelFont().SetTextAlign(c.ValueAlign);
    DepthLabelFont().SetTextAlign(c.DepthAlign);
    FColumn->Layout()->SeqCaption()->Schriftart()->SetTextAlign(c.CaptionAlign);
    // Stored lengths of the depth axis's ticks never move its run-time defaults.
    DepthAxis().Darstellung()->GetBottomRight()->GetMainTick()->SetTickLength(7);
    // The loaded column is a separate object; FColumn keeps the odd values until the next row
    // overwrites them.
    const auto loaded = StreamRoundTrip(*FColumn);
    EXPECT_EQ(loaded->ParameterAchse()->Beschriftung()->Schriftart()->TextAlign(), 14);
    EXPECT_EQ(loaded->TiefenAchse()->Beschriftung()->Schriftart()->TextAlign(), 10);
    EXPECT_EQ(loaded->Layout()->SeqCaption()->Schriftart()->TextAlign(), c.CaptionAlign);
    const TGClass_AxisGraphic& sides = *loaded->TiefenAchse()->Darstellung();
    // The same tick is checked twice: its stored length 7 survives the load, while its run-time
    // default further down is still 0.
    EXPECT_EQ(sides.GetBottomRight()->GetMainTick()->TickLength(), 7);
    EXPECT_EQ(sides.GetTopLeft()->GetMainTick()->DefaultLength, 10);
    EXPECT_EQ(sides.GetBottomRight()->GetMainTick()->DefaultLength, 0);
  }
}

// Covers both moments at which the master scale reaches a series: when the series is added to a
// column, and when a column is loaded with UseMasterSkala on. With the option off, loading must
// leave the series' own limits alone.
TEST_F(DataSequenceColumnTest, UnderTheMasterScaleEverySeriesLoadsWithItsSettings) {
  AddSerie("PH");
  // Must come before the "EC" series is added, since that series is expected to pick up the 5 at
  // the moment it is added.
  ValueAxis().Skala()->SetUserVon(5);
  ValueAxis().Skala()->SetUserBis(50);
  // A series added now takes the master's scale, not the value axis object's own items.
  TGClass_DataSeqSerie& added = AddSerie("EC");
  EXPECT_DOUBLE_EQ(added.ParamAxisSerie()->UserVon(), 5);
  for (const bool useMaster : {true, false}) {
    SCOPED_TRACE(useMaster);
    ValueAxis().SetUseMasterSkala(useMaster);
    for (std::int32_t i = 0; i < Series().Count(); ++i) {
      // Gives every series limits that differ from the master and from each other: series 0 gets
      // -1 to 0, series 1 gets -2 to 1 and series 2 gets -3 to 2. Set again in each pass, so both
      // start from the same values.
      Series().Serie(i)->ParamAxisSerie()->SetUserVon(-1.0 - i);
      Series().Serie(i)->ParamAxisSerie()->SetUserBis(i);
    }
    const auto loaded = StreamRoundTrip(*FColumn);
    const TGClass_DataSeqSeries& series = *loaded->Serien();
    // The default series plus "PH" and "EC". The check is fatal because the loop below indexes the
    // list.
    ASSERT_EQ(series.Count(), 3);
    for (std::int32_t i = 0; i < series.Count(); ++i) {
      // For series 2 this expects 5 to 50 under the master scale and -3 to 2 without it.
      EXPECT_DOUBLE_EQ(series.Serie(i)->ParamAxisSerie()->UserVon(), useMaster ? 5 : -1.0 - i);
      EXPECT_DOUBLE_EQ(series.Serie(i)->ParamAxisSerie()->UserBis(), useMaster ? 50 : i);
    }
  }
  // Outside a column a series added keeps its own scale.
  auto alone = TG_Varnik::CreateRoot<TGClass_DataSeqSeries>();
  auto* own = static_cast<TGClass_DataSeqSerie*>(alone->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
  // Compared with a newly created scale rather than a fixed number, so the check follows the class
  // default if that changes.
  EXPECT_DOUBLE_EQ(own->ParamAxisSerie()->UserVon(), TG_Varnik::CreateRoot<TGClass_ValueAxisParams>()->UserVon());
}

// A column with no series cannot come out of a load: the empty list is filled with one series,
// which gets SortID 1.
TEST_F(DataSequenceColumnTest, SeriesListStoredEmptyLoadsWithOneSeries) {
  Series().FreeAll();
  ASSERT_EQ(Series().Count(), 0);
  const auto loaded = StreamRoundTrip(*FColumn);
  ASSERT_EQ(loaded->Serien()->Count(), 1);
  EXPECT_EQ(loaded->Serien()->Serie(0)->SortID, 1);
}

// A column holding every class of its tree with changed items: the layout writes it back byte
// for byte, every class is found again as itself, and changed items and defaults are read back.
TEST_F(DataSequenceColumnTest, AColumnOfEveryClassRoundTripsThroughALayout) {
  TGClass_DataSeqSerie& symbols = *Series().Serie(0);
  symbols.ParamDef()->SetParamName("-:  LAB:PH");
  // Giving a query name is what makes the source read back as dsqsource_Query further down.
  symbols.ParamDef()->SetQueryName("Q1");
  symbols.SetUserCaption("pH value");
  TGClass_DataSeqGraphic& graphic = *symbols.Graphic();
  graphic.SetDrawType(dsqdt_CurveSymbols);
  graphic.Curve()->CurveLegend()->SetUseLegend(true);
  graphic.Curve()->CurveLegend()->SetChartName("Chart");
  graphic.Tabelle()->SetOptionalMacro("[VALUE]");
  graphic.Link()->SetUseLink(true);
  graphic.Link()->ParamDef()->SetParamName("EC");
  graphic.AngleParam()->SetZeroPosition(90);
  // SegmentDef() is returned as a more general type, so the cast can fail; the check below stops
  // the test before the pointer is used.
  auto* segments = dynamic_cast<TGClass_SegmentDef*>(graphic.AngleParam()->SegmentDef());
  ASSERT_NE(segments, nullptr);
  segments->ColoredSegmentDef()->SetSegmentCount(4);
  // The second series is drawn as a table, so the two series must keep different draw types
  // through the round trip.
  AddSerie("T").Graphic()->SetDrawType(dsqdt_table);
  FColumn->DrawSeries()->SeriesOptions()->SetArangeHorizontal(true);
  FColumn->DrawSeries()->SeriesExtOptions()->SetCutCurveDistance(0.5);
  DepthAxis().Skala()->SetStep(2.5);
  DepthAxis().Beschriftung()->SetAnzKomma(3);
  FColumn->Layout()->Gitter()->SetVordergrund(true);
  FColumn->Layout()->SeqCaption()->SetYOffset(-12);

  std::unique_ptr<TGClass_Graphic> layout;
  // The result points into the tree that layout holds, so layout has to stay alive for as long as
  // back is used.
  auto* back = dynamic_cast<TGClass_DataSeq*>(ExpectRoundTripInsideLayout(*FColumn, layout));
  ASSERT_NE(back, nullptr);
  // Class ids that must be present somewhere in the reloaded layout. A failure prints the id,
  // which tells which class was lost. A class added to the column's tree needs its id here to be
  // covered.
  for (const std::uint16_t id : {134, 232, 132, 131, 126, 127, 141, 406, 128, 130, 129, 231, 1018, 1020, 1019, 1022,
                                 140, 252, 125, 123, 124, 119, 118, 105, 122, 120, 121, 230, 133, 142, 229})
    EXPECT_NE(layout->FindClass(id), nullptr) << id;

  const TGClass_DataSeqSeries& series = *back->Serien();
  ASSERT_EQ(series.Count(), 2);
  const TGClass_DataSeqSerie& first = *series.Serie(0);
  EXPECT_EQ(first.ParamDef()->DataSequenceSource(), dsqsource_Query);
  EXPECT_EQ(first.UserCaption(), "pH value");
  EXPECT_EQ(first.DrawType(), dsqdt_CurveSymbols);
  // Reads a combined answer of the series rather than one stored item; the legend was switched on
  // and given a chart name above.
  EXPECT_TRUE(first.UseChartLegend());
  // The link was switched on and also given the parameter "EC" before saving.
  EXPECT_TRUE(first.Graphic()->Link()->HasUseFullLink());
  EXPECT_EQ(first.Graphic()->Tabelle()->OptionalMacro(), "[VALUE]");
  EXPECT_EQ(first.Graphic()->AngleParam()->ZeroPosition(), 90);
  EXPECT_EQ(dynamic_cast<TGClass_SegmentDef*>(first.Graphic()->AngleParam()->SegmentDef())
                ->ColoredSegmentDef()->SegmentCount(), 4);
  EXPECT_EQ(series.Serie(1)->DrawType(), dsqdt_table);
  EXPECT_TRUE(back->DrawSeries()->SeriesOptions()->ArangeHorizontal());
  EXPECT_DOUBLE_EQ(back->DrawSeries()->SeriesExtOptions()->CutCurveDistance(), 0.5);
  EXPECT_DOUBLE_EQ(back->TiefenAchse()->Skala()->Step(), 2.5);
  // Never set in this test, so it shows that an untouched default of 2 comes back beside the
  // changed step of 2.5.
  EXPECT_EQ(back->TiefenAchse()->Skala()->AnzahlHaupt(), 2);
  EXPECT_EQ(back->TiefenAchse()->Beschriftung()->AnzKomma(), 3);
  EXPECT_TRUE(back->Layout()->Gitter()->Vordergrund());
  EXPECT_EQ(back->Layout()->SeqCaption()->YOffset(), -12);
  // Also untouched: the heading keeps its default alignment of 6.
  EXPECT_EQ(back->Layout()->SeqCaption()->Schriftart()->TextAlign(), 6);
}

// Records each library asked for; the names listed in FFailing raise, as a library missing on
// disk does.
class TRecordingRegistries final {
 public:
  // Both nested registries only forward to the owner's Record(), so signs and symbols end up in
  // one list and their relative order can be checked. The prefix "sign " or "symbol " tells them
  // apart.
  class TSigns final : public ISignRegistry {
   public:
    explicit TSigns(TRecordingRegistries& AOwner) : FOwner(AOwner) {}
    void LoadSignLib(std::string_view name, bool) override { FOwner.Record("sign " + std::string(name)); }

   private:
    TRecordingRegistries& FOwner;
  };
  class TSymbols final : public ISymbolRegistry {
   public:
    explicit TSymbols(TRecordingRegistries& AOwner) : FOwner(AOwner) {}
    void LoadSymbolLib(std::string_view name, bool) override { FOwner.Record("symbol " + std::string(name)); }

   private:
    TRecordingRegistries& FOwner;
  };

  // Installs the recorders at once and keeps the registries they replace. The recorders hold a
  // reference to this object, so it must stay where it was built until the destructor has taken
  // them out again.
  TRecordingRegistries()
      : FFormerSigns(RegisterSignRegistry(std::make_unique<TSigns>(*this))),
        FFormerSymbols(RegisterSymbolRegistry(std::make_unique<TSymbols>(*this))) {}
  // Puts the former registries back, so a test that ends early does not leave a recorder behind
  // that refers to a destroyed object.
  ~TRecordingRegistries() {
    RegisterSignRegistry(std::move(FFormerSigns));
    RegisterSymbolRegistry(std::move(FFormerSymbols));
  }

  std::vector<std::string> Loads;
  std::vector<std::string> Failing;

 private:
  // The request is noted before the exception is raised, so a failed library still appears in
  // Loads. Entries in Failing must match the whole text, prefix included, as in "sign A".
  void Record(std::string ALoad) {
    Loads.push_back(ALoad);
    if (std::find(Failing.begin(), Failing.end(), ALoad) != Failing.end()) throw std::runtime_error("no library");
  }

  std::unique_ptr<ISignRegistry> FFormerSigns;
  std::unique_ptr<ISymbolRegistry> FFormerSymbols;
};

// The expected order is the fill table and then the symbol table of each series, followed by the
// fill table of the layout's background. A name passed in replaces the fill tables only; symbol
// tables keep theirs.
TEST_F(DataSequenceColumnTest, LoadSgnSymTabsLoadsTheFillAndSymbolTablesReplacedFirstWhenGiven) {
  AddSerie("EC");
  const auto fillDefs = [](const TGClass_SignOutLine& AFill) { return AFill.Sign()->SignDefs(); };
  const auto symbolDefs = [](const TGClass_DataSeqSerie& ASerie) {
    return ASerie.Graphic()->Symbol()->Symbol()->SymbolDefs();
  };
  struct TCase {
    const char* ChangeVARNDEF;
    std::vector<std::string> Loads;
    const char *FirstFill, *BackFill;
  };
  // With an empty name the stored tables A, B and C are loaded as they are. With "NEW" all three
  // fills are renamed, so the same library is asked for three times, with no merging of equal
  // names.
  const TCase cases[] = {
      {"", {"sign A", "symbol S1", "sign B", "symbol S2", "sign C"}, "A", "C"},
      {"NEW", {"sign NEW", "symbol S1", "sign NEW", "symbol S2", "sign NEW"}, "NEW", "NEW"},
  };
  // The table names are stored anew in each pass, because a pass with a replacement name
  // overwrites the fill names of the column.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ChangeVARNDEF);
    const char* stored[] = {"A", "B"};
    const char* symbolTabs[] = {"S1", "S2"};
    for (std::int32_t i = 0; i < 2; ++i) {
      fillDefs(*Series().Serie(i)->Graphic()->Curve()->SignOutLine())->SetSignTab(stored[i]);
      symbolDefs(*Series().Serie(i))->SetSymbTab(symbolTabs[i]);
    }
    fillDefs(*FColumn->Layout()->BackFill())->SetSignTab("C");
    // Lives for one pass only: each case starts with an empty list, and the former registries are
    // back before the next one.
    TRecordingRegistries registries;
    // A library that does not load leaves the others loading.
    registries.Failing = {"sign A", "symbol S2"};
    // In the first case the very first request, "sign A", fails and four more must follow. In the
    // second case only "symbol S2" fails, with the background fill still to come.
    EXPECT_NO_THROW(FColumn->LoadSgnSymTabs(c.ChangeVARNDEF));
    EXPECT_EQ(registries.Loads, c.Loads);
    // The name stays in the column even when its library could not be loaded, as with "A" in the
    // first case.
    EXPECT_EQ(fillDefs(*Series().Serie(0)->Graphic()->Curve()->SignOutLine())->SignTab(), c.FirstFill);
    EXPECT_EQ(fillDefs(*FColumn->Layout()->BackFill())->SignTab(), c.BackFill);
    EXPECT_EQ(symbolDefs(*Series().Serie(1))->SymbTab(), "S2");
  }
  // Without registries nothing is asked and nothing raises.
  auto formerSigns = RegisterSignRegistry(nullptr);
  EXPECT_NO_THROW(FColumn->LoadSgnSymTabs("X"));
  // Hands the registry back, since it is shared by everything that runs after this test.
  RegisterSignRegistry(std::move(formerSigns));
}

// The same font is pasted into two targets that treat it differently. The expected results are
// built beforehand: for the depth labels a copy with its simple parameters reset, for the heading
// the font unchanged.
TEST_F(DataSequenceColumnTest, PastedFontsIntoDepthLabelsLoseTheirSimpleParametersIntoTheHeadingKeepThem) {
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontColor(0x0000FF);
  font->SetFontAngle(900);
  font->SetTextAlign(9);
  auto reset = TG_Varnik::CreateRoot<TGClass_Font>();
  // Copies all items first, so that reset differs from font only by what ResetSimpleFontParams
  // changes.
  reset->AssignClass(font.get());
  reset->ResetSimpleFontParams();

  TGClass_DepthAxisText& labels = *DepthAxis().Beschriftung();
  TGClass_DataSeqCaption& caption = *FColumn->Layout()->SeqCaption();
  struct TCase {
    TG_Varnik* Target;
    TGClass_Font* TargetFont;
    TGClass_Font* Expected;
  };
  // TargetFont is fetched before the paste and read after it, so the paste has to fill the
  // existing font object rather than put a new one in its place.
  const TCase cases[] = {{&labels, labels.Schriftart(), reset.get()}, {&caption, caption.Schriftart(), font.get()}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target->ClassName());
    TTG_ClipboardInfo info;
    // Asks the target what it would do with a font before one is pasted, as the answer must both
    // allow the paste and name the item.
    c.Target->GetClipboardInfo(TGClass_Font::StaticVarnikClass(), info);
    EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
    EXPECT_EQ(info.ItemClassName, "Font");
    c.Target->ExecutePasteFromClipboard(font.get(), TG_Varnik::tclpo_PasteClass);
    // The pasted font is copied into a root object, so both sides of the byte comparison are
    // free-standing fonts and differ only in their items.
    auto pasted = TG_Varnik::CreateRoot<TGClass_Font>();
    pasted->AssignClass(c.TargetFont);
    EXPECT_EQ(SavedBytes(*pasted), SavedBytes(*c.Expected));
    // Holds for both targets, so the colour is not among the parameters that the reset clears.
    EXPECT_EQ(pasted->FontColor(), 0x0000FF);
  }

  // An object of the class itself replaces the whole object.
  auto otherLabels = TG_Varnik::CreateRoot<TGClass_DepthAxisText>();
  otherLabels->SetAnzKomma(4);
  // The same call as for a font; the class of the pasted object decides whether only the font or
  // the whole object is taken over.
  labels.ExecutePasteFromClipboard(otherLabels.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(labels.AnzKomma(), 4);
  auto otherCaption = TG_Varnik::CreateRoot<TGClass_DataSeqCaption>();
  otherCaption->SetDrawCaption(false);
  caption.ExecutePasteFromClipboard(otherCaption.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_FALSE(caption.DrawCaption());
}

TEST_F(DataSequenceColumnTest, EditorTrees) {
  // The children of a column without a surrounding graphic; there is no element whose scale could
  // be listed.
  EXPECT_EQ(ChildCaptions(*FColumn),
            (std::vector<std::string>{"Series", "Parameter axis", "Depth axis", "Presentation options"}));
  EXPECT_EQ(ChildCaptions(DepthAxis()), (std::vector<std::string>{"Axis range", "Text", "Left axis", "Right axis"}));

  // Inside a graphic the element's scale parameters come first.
  TParentChain chain;
  chain.Add(135);
  TG_Varnik* element = chain.Add(138);  // the data-sequence element
  // The scale is inserted into the element, not into the column, yet the column's tree is expected
  // to show it.
  TG_Varnik* scale = element->InsertItem(CreateRootByClassID(108));
  auto* column = chain.Add(TG_Varnik::CreateRoot<TGClass_DataSeq>(), 2);
  // Compares pointers rather than captions, so the list must hold the very objects of this element
  // and column, with the borrowed scale ahead of the column's own four parts.
  EXPECT_EQ(ShownChildren(*column), (std::vector<const TG_Varnik*>{scale, column->DrawSeries(), column->ParameterAchse(),
                                                                    column->TiefenAchse(), column->Layout()}));
}

// The value axes' question answered by the column: names, SeparateAxisOnSeries and tree nodes.
TEST_F(DataSequenceColumnTest, AxisPartsInsideAColumnFollowItsOptions) {
  struct TCase {
    bool ArangeHorizontal, ParameterAxisEachSerie, UseMasterSkala;
    const char* SerieScaleName;
    const char* MasterScaleName;
    bool Separate, TreeShowsMasterScale;
  };
  // A series scale is called "Interval" only while series are neither arranged horizontally nor
  // given their own axes; "(only grid)" needs the master scale off as well. The last two rows
  // differ only in UseMasterSkala, which alone turns separate axes on for horizontal series. In
  // these rows the tree shows the master scale exactly when the axes are not separate.
  const TCase cases[] = {
      {false, false, true, "Interval", "Axis range", false, true},
      {false, false, false, "Interval", "Axis range (only grid)", false, true},
      {false, true, true, "Axis range", "Axis range", true, false},
      {true, false, true, "Axis range", "Axis range", false, true},
      {true, false, false, "Axis range", "Axis range", true, false},
  };
  TGClass_DataSeqSeriesOptions& options = *FColumn->DrawSeries()->SeriesOptions();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.ArangeHorizontal) + std::to_string(c.ParameterAxisEachSerie) +
                 std::to_string(c.UseMasterSkala));
    // All three options are set in every pass, so no row depends on the one before it.
    options.SetArangeHorizontal(c.ArangeHorizontal);
    options.SetParameterAxisEachSerie(c.ParameterAxisEachSerie);
    ValueAxis().SetUseMasterSkala(c.UseMasterSkala);
    EXPECT_EQ(Series().Serie(0)->ParamAxisSerie()->GetUserClassName(), c.SerieScaleName);
    EXPECT_EQ(ValueAxis().Skala()->GetUserClassName(), c.MasterScaleName);
    EXPECT_EQ(ValueAxis().Beschriftung()->SeparateAxisOnSeries(), c.Separate);
    const std::vector<const TG_Varnik*> shown = ShownChildren(ValueAxis());
    // The emptiness test comes first because front() on an empty vector is undefined.
    EXPECT_EQ(!shown.empty() && shown.front() == ValueAxis().Skala(), c.TreeShowsMasterScale);
  }
  // Outside a column the axis parts take their own branch.
  auto alone = TG_Varnik::CreateRoot<TGClass_DataSeqSerie>();
  // In the first two rows above the same part was called "Interval"; without a column to ask, it
  // falls back to the plain name.
  EXPECT_EQ(alone->ParamAxisSerie()->GetUserClassName(), "Axis range");
  // The temporary axis lives until the end of the full expression, so the label object is still
  // valid when it is asked.
  EXPECT_FALSE(TG_Varnik::CreateRoot<TGClass_ValueAxis>()->Beschriftung()->SeparateAxisOnSeries());
}

}  // namespace
}  // namespace varnik
