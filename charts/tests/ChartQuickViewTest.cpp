// The chart element in quick views: which configurations it claims per chart type and range,
// preparing and applying them item by item, the start count clamped to its byte, the request
// formulas a time-line axis takes, the selectors of its data sources, and the time-line wizard
// with customer switch 9 on and off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/XYChart.h"
#include "charts/design/TimeLineWizard.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableDescription.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// A date that cannot be decoded fails the calling test through EXPECT_TRUE but does not stop it;
// the method then still returns the year field of parts.
int YearOf(double ADate) {
  TDateTimeParts parts;
  EXPECT_TRUE(TryDecodeDateTime(ADate, parts));
  return parts.Year;
}

// The frame of one object with its measurement list.
class TQuickViewFrame : public TGClass_SObjectFrame {
 public:
  // Tests set this to null to play a frame whose object is not there yet, and put it back
  // afterwards. Both DATA_GetObject and the view built from it follow the change at once.
  TG_Varnik* Object = nullptr;   // not owned
  IGroupMeasurementList* MesData = nullptr;  // not owned
  IGroupMeasurementList* GetDATA_MeasurementList() override { return MesData; }
  TG_Varnik* Query = nullptr;    // not owned: the source query "Q"
  // The index is ignored, so whatever index the chart asks for, it gets the same object.
  TG_Varnik* DATA_GetObject(std::int32_t) override { return Object; }
  using TGClass_SObjectFrame::DATA_GetObject;
  std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex) override {
    return TestObjectView(DATA_GetObject(ObjectIndex));
  }
  // The name is compared exactly, and any source name other than "Q" gets null. A series must
  // therefore name its query "Q" to reach the one set here.
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override { return SourceName == "Q" ? Query : nullptr; }
  // This fixed pair, a location with the ID "OBJ", is also the key under which the frame-query
  // test stores its loaded rows. Changing it in one place alone would leave that test without a
  // result to read field names from.
  void DATA_GetObjectIdentifiers(std::int32_t, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    ObjectType = tmofot_location;
    ObjectID = "OBJ";
    MesPointINVID.clear();
  }
};

// Gives a configuration without a parent, owned by the test and holding its constructor's values.
// It does not belong to the graphic's collection of configurations, which matters for the test
// that needs the collection's check.
template <class T>
std::unique_ptr<T> NewConfig() {
  return TG_Varnik::CreateRoot<T>();
}

// A chart on a frame of one location whose measurement type "LOC" holds the data type "TTT"
// (numeric A and B, text T) and "OTH" (numeric X), the data type of no series.
class ChartQuickViewTest : public TChartTest {
 protected:
  // The order matters: the object type and its table must be in the definitions before the object
  // is initialised from them, and the measurement description must be in the list before the frame
  // hands that list out.
  ChartQuickViewTest() : TChartTest("chartqv") {
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    TGClass_TableStructure* main = AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    // "LOC" is also the descriptor BuildDescription gives to the investigation type that holds
    // TTT. This shared text links the frame's object to the fields A, B and T, while OTH hangs on
    // "FIL" and stays out of reach.
    main->GetDescription()->SetTab_InvestigationType("LOC");
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOHRUNG");
    BuildDescription();
    Graphic->SetNewPage(2100, 2970);
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    // The graphic's object collection takes the frame, and the frame's group takes the chart;
    // FFrame and FChart are plain pointers into that tree and are valid as long as Graphic lives.
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TQuickViewFrame>(objects));
    FFrame->Object = FObject.get();
    FFrame->MesData = FListHandle.get();
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    FChart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    // Tests start from a time-line chart; those about other chart types switch it themselves, and
    // must switch it back if they go on to use time-line configurations.
    FChart->GDChart()->SetChartType(gdtTimeLine);
  }

  void BuildDescription() {
    auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    // Builds one data type with a single parameter group "P". Each pair is a field name and
    // whether the field is numeric.
    auto addDataType = [&](std::string_view descriptor, std::vector<std::pair<std::string, bool>> fields) {
      TGClass_MeasurementDataType* dataType = description->GetDataTypes()->AddDataType(descriptor);
      TGClass_MeasurementParameterGroups* groups = DataTypeParameterGroups(*dataType);
      TGClass_MeasurementParameterGroup* group = groups->AddGroup("P", "P");
      for (const auto& [name, numeric] : fields) {
        // Each field starts as a double and is turned into text when its flag is false, so T
        // differs from A and B in nothing but its type. That difference is what keeps it out of
        // the formulas an axis offers.
        TGClass_FieldDef* def = group->GetParamDefs()->AddDoubleFieldDef(name, name);
        if (!numeric) def->SetFieldTypeType(varnft_Text);
      }
    };
    addDataType("TTT", {{"A", true}, {"B", true}, {"T", false}});
    addDataType("OTH", {{"X", true}});
    TGClass_MeasurementInvType* invType = description->GetInvTypes()->AddInvType("LOC");
    invType->GetDataTypes()->AddString("TTT");
    // A second investigation type that the frame's object does not have. It makes $OTH:X$ a
    // well-formed formula on an existing numeric field that the axis still must not offer.
    TGClass_MeasurementInvType* other = description->GetInvTypes()->AddInvType("FIL");
    other->GetDataTypes()->AddString("OTH");
    FList->InitalizeMeasurementDescription(*description, "");
  }

  // The cast is unchecked and relies on the chart's time-line part being of this class. Range and
  // LeftParams both go through here, so they share that assumption.
  TGClass_GDTimeLineChart& TimeLine() const {
    return *static_cast<TGClass_GDTimeLineChart*>(FChart->GDChart()->TimeLineChart());
  }
  TGClass_GDTimeAxisRange& Range() const { return *TimeLine().GetTimeAxis()->GetAxisRange(); }
  TGClass_ValueAxisParams& LeftParams() const { return *TimeLine().GetLeftYAxis()->GetAxisParams(); }
  TGClass_GDTimeLineSeries& Series() const { return *FChart->TimeLineSeries(); }

  // Appends a series at the end of the chart's list and returns a reference to it; the list keeps
  // ownership. Tests count on the order of calls: the first series added is Serie(0), the next
  // Serie(1).
  TGClass_GDTimeLineSerie& AddSerie(TGDTimeLineSerieType AType, std::string_view ACaption = "",
                                    std::string_view AFormula = "$TTT:A$", Ttlca_axis AAxis = tlca_aLeft) const {
    auto* serie = static_cast<TGClass_GDTimeLineSerie*>(
        Series().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie->SetSerieType(AType);
    serie->SetUserCaption(ACaption);
    // The frame-query test overrides this with 0 before it names its query; the other tests keep 1
    // and formulas on the measurement data.
    serie->GetDataSource()->SetDataSourceType(1);
    serie->GetDataSource()->SetFormula(AFormula);
    serie->GetCalculation()->SetAxisType(AAxis);
    return *serie;
  }

  // Changes the two types and nothing else: the stored dates and the relative count stay, so a
  // test can set them before or after this call.
  void SetRange(TTisType AStart, TTisType AEnd) const {
    Range().SetStartType(AStart);
    Range().SetEndType(AEnd);
  }

  // A claim means that the chart returns itself. Null or any other element counts as not claimed.
  bool Claims(TG_Varnik& AConfig) const { return FChart->QView_IAmQVClassHandler(AConfig) == FChart; }

  // Members are destroyed in reverse order, so the graphic with its frame goes before the list
  // handle, the list, the object and the definitions that the frame and the object refer to. Keep
  // this order when adding members.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Made from FList, which therefore has to be declared above it. The frame gets the plain
  // pointer, so the handle must outlive the frame.
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TQuickViewFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
  // Keeps the English messages in force while a test runs. The wizard's class name is compared
  // with its English text, so another language would fail that test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- Claims ----

TEST_F(ChartQuickViewTest, TheTimeRangeSelectorsAreClaimedByTheRangeTypes) {
  // The start type decides most of the split: a relative start goes to the relative selector, with
  // an end that is now or relative. An absolute start with a relative end is the gap, claimed by
  // neither; no row is claimed by both.
  auto absolute = NewConfig<TGClass_QVC_TimeLineAxisRange>();
  auto relative = NewConfig<TGClass_QVC_TimeLineStartRelative>();
  const struct {
    TTisType Start, End;
    bool Absolute, Relative;
  } cases[] = {
      {tiaxt_relativ, tiaxt_now, false, true},   {tiaxt_relativ, tiaxt_relativ, false, true},
      {tiaxt_absolut, tiaxt_absolut, true, false}, {tiaxt_auto, tiaxt_now, true, false},
      {tiaxt_absolut, tiaxt_relativ, false, false},
  };
  for (const auto& c : cases) {
    SetRange(c.Start, c.End);
    EXPECT_EQ(Claims(*absolute), c.Absolute) << int(c.Start) << " " << int(c.End);
    EXPECT_EQ(Claims(*relative), c.Relative) << int(c.Start) << " " << int(c.End);
  }
}

TEST_F(ChartQuickViewTest, EachChartTypeClaimsItsOwnFamily) {
  auto left = NewConfig<TGClass_QVC_TimeLineLeftAxisParam>();
  auto right = NewConfig<TGClass_QVC_TimeLineRightAxisParam>();
  auto timeScale = NewConfig<TGClass_QVC_TimeLineTimeAxisScale>();
  auto xParam = NewConfig<TGClass_QVC_XAxisParam>();
  auto yParam = NewConfig<TGClass_QVC_YAxisParam>();
  auto xScale = NewConfig<TGClass_QVC_XAxisScale>();
  auto yScale = NewConfig<TGClass_QVC_YAxisScale>();
  auto xRange = NewConfig<TGClass_QVC_XAxisRange>();
  auto yRange = NewConfig<TGClass_QVC_YAxisRange>();
  auto other = NewConfig<TGClass_QVC_MapRotation>();
  // The position here is the column in Claimed below. A configuration added in the middle shifts
  // every row, so new ones need a value at the same place in each row.
  TG_Varnik* all[] = {left.get(), right.get(), timeScale.get(), xParam.get(), yParam.get(),
                      xScale.get(), yScale.get(), xRange.get(), yRange.get(), other.get()};
  // Read by column, a time line claims 0 to 2, an XY chart 3 to 8, an XY chart with categories
  // just 8, and a Schoeller chart 6 and 8, its Y scale and Y range. Column 9 is a map setting that
  // none of these charts takes.
  const struct {
    TCTO_DiagrammTyp Type;
    bool Categories;
    std::vector<bool> Claimed;
  } cases[] = {
      {gdtTimeLine, false, {true, true, true, false, false, false, false, false, false, false}},
      {gdtXY, false, {false, false, false, true, true, true, true, true, true, false}},
      // A categories chart claims only the Y range of the XY family.
      {gdtXY, true, {false, false, false, false, false, false, false, false, true, false}},
      {gdtSchoeller, false, {false, false, false, false, false, false, true, false, true, false}},
      {gdtPiper, false, {false, false, false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    FChart->GDChart()->SetChartType(c.Type);
    // Set in each round, also to false, because all rows share one chart: without it the true of
    // the third row would still hold for the Schoeller and Piper rows.
    FChart->GDChart()->XYChart()->GetXAxis()->GetChartParameter()->SetRecordsBuildXCategories(c.Categories);
    for (std::size_t i = 0; i < std::size(all); ++i)
      EXPECT_EQ(Claims(*all[i]), c.Claimed[i]) << int(c.Type) << " " << c.Categories << " config " << i;
  }
}

TEST_F(ChartQuickViewTest, AYAxisScaleIsClaimedOnlyWhileItsAxisDrawsTicks) {
  auto left = NewConfig<TGClass_QVC_TimeLineYAxisScaleLeft>();
  auto right = NewConfig<TGClass_QVC_TimeLineYAxisScaleRight>();
  // The two axes get opposite settings in both rounds. If a scale looked at the wrong axis, or at
  // either of them, one of the two checks would fail.
  for (const bool ticks : {false, true}) {
    TimeLine().GetLeftYAxis()->SetDrawTicks(ticks);
    TimeLine().GetRightYAxis()->SetDrawTicks(!ticks);
    EXPECT_EQ(Claims(*left), ticks);
    EXPECT_EQ(Claims(*right), !ticks);
  }
}

// ---- Prepare and apply ----

TEST_F(ChartQuickViewTest, PreparingTheAxisRangeReplacesAnAutomaticRangeByTheStoredDates) {
  SetRange(tiaxt_auto, tiaxt_auto);
  auto absolute = NewConfig<TGClass_QVC_TimeLineAxisRange>();
  // Preparing does more than fill the configuration: it also changes the chart, turning both
  // automatic ends into absolute ones.
  EXPECT_TRUE(FChart->QView_PrepareConfigClass(*absolute));
  EXPECT_EQ(Range().GetStartType(), tiaxt_absolut);
  EXPECT_EQ(Range().GetEndType(), tiaxt_absolut);
  // No dates were set, so the expected ones are derived from the clock: the range runs from 1
  // January of the current year to 1 January of the next. In 2010 that would be 1.1.2010 to
  // 1.1.2011.
  const int year = YearOf(LocalNowDateTime());
  EXPECT_EQ(absolute->StartAbsolute(), TestDateTime(year, 1, 1));
  EXPECT_EQ(absolute->EndAbsolute(), TestDateTime(year + 1, 1, 1));
  EXPECT_EQ(Range().GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent), TestDateTime(year, 1, 1));

  // Both dates differ from the prepared ones, so the checks on the range below cannot pass on
  // values left over from preparing.
  absolute->SetStartAbsolute(TestDateTime(2004, 1, 1));
  absolute->SetEndAbsolute(TestDateTime(2006, 1, 1));
  FChart->QView_DoPropChange(*absolute, 0);
  EXPECT_EQ(Range().GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent), TestDateTime(2004, 1, 1));
  EXPECT_EQ(Range().GetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent), TestDateTime(2006, 1, 1));
}

TEST_F(ChartQuickViewTest, TheRelativeStartIsRoundedEndsNowAndIsClampedToItsByte) {
  // The end starts as absolute so that the switch to "now" made by preparing can be seen. Rounding
  // of the start is turned on in the same step.
  SetRange(tiaxt_relativ, tiaxt_absolut);
  Range().SetStartRelativeType(tiaxrt_days);
  // Seven days is what the configuration must read back; type and count are stored apart, so both
  // are checked.
  Range().SetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent, 7);
  auto relative = NewConfig<TGClass_QVC_TimeLineStartRelative>();
  EXPECT_TRUE(FChart->QView_PrepareConfigClass(*relative));
  EXPECT_EQ(relative->StartRelativeType(), tiaxrt_days);
  EXPECT_EQ(relative->StartRelative(), 7);
  EXPECT_TRUE(Range().GetPVBoolean(TGClass_GDTimeAxisRange::StartRelativeRoundIdent));
  EXPECT_EQ(Range().GetEndType(), tiaxt_now);

  // The request's values: count first, then the type (3: months).
  const struct {
    const char* Count;
    int Stored;
  } cases[] = {{"12", 12}, {"255", 255}, {"256", 255}, {"300", 255}};
  // 255 is the last count that fits and 256 the first that does not. Without the clamp a plain
  // conversion to a byte would turn 256 into 0 and 300 into 44, giving a much shorter period than
  // the one asked for.
  for (const auto& c : cases) {
    // The same configuration is reused, so each request must overwrite the count and type of the
    // one before.
    relative->AssignPortalParams(TStringList({c.Count, "3"}));
    FChart->QView_DoPropChange(*relative, 0);
    EXPECT_EQ(Range().GetPVByte(TGClass_GDTimeAxisRange::StartRelativeIdent), c.Stored) << c.Count;
    EXPECT_EQ(Range().GetStartRelativeType(), tiaxrt_months);
  }
}

TEST_F(ChartQuickViewTest, TheTimeAndYScalesGoBackAndForthItemByItem) {
  // The chart claims the left scale configuration while the left axis draws ticks, so ticks are on
  // here as they would be in use.
  TimeLine().GetLeftYAxis()->SetDrawTicks(true);
  // The four tick counts 6, 2, 4 and 3 all differ. Main and help ticks, or the time and the Y
  // scale, cannot be mixed up without a check failing.
  TimeLine().GetTimeAxis()->GetAxisScale()->SetAnzahlHaupt(6);
  TimeLine().GetTimeAxis()->GetAxisScale()->SetAnzahlTeil(2);
  LeftParams().SetAnzahlHaupt(4);
  LeftParams().SetAnzahlTeil(3);
  LeftParams().SetUseAnzahlHaupt(false);
  LeftParams().SetStep(2.5);
  auto timeScale = NewConfig<TGClass_QVC_TimeLineTimeAxisScale>();
  auto yScale = NewConfig<TGClass_QVC_TimeLineYAxisScaleLeft>();
  EXPECT_TRUE(FChart->QView_PrepareConfigClass(*timeScale));
  EXPECT_TRUE(FChart->QView_PrepareConfigClass(*yScale));
  EXPECT_EQ(timeScale->GetPVByte(TGClass_QVC_TimeLineTimeAxisScale::MainTickIdent), 6);
  EXPECT_EQ(timeScale->GetPVByte(TGClass_QVC_TimeLineTimeAxisScale::HelpTickIdent), 2);
  EXPECT_EQ(yScale->GetPVByte(TGClass_QVC_AxisScale::MainTickIdent), 4);
  EXPECT_EQ(yScale->GetPVByte(TGClass_QVC_AxisScale::HelpTickIdent), 3);
  EXPECT_FALSE(yScale->GetPVBoolean(TGClass_QVC_AxisScale::UseMainTickIdent));
  EXPECT_EQ(yScale->GetPVReal(TGClass_QVC_AxisScale::StepIdent), 2.5);

  // Changes a few items and leaves the rest as prepared. The flag goes from false to true and the
  // step from 2.5 to 5, so the checks show the way back from configuration to axis.
  timeScale->SetPVByte(TGClass_QVC_TimeLineTimeAxisScale::MainTickIdent, 9);
  yScale->SetPVBoolean(TGClass_QVC_AxisScale::UseMainTickIdent, true);
  yScale->SetPVReal(TGClass_QVC_AxisScale::StepIdent, 5);
  FChart->QView_DoPropChange(*timeScale, 0);
  FChart->QView_DoPropChange(*yScale, 0);
  EXPECT_EQ(TimeLine().GetTimeAxis()->GetAxisScale()->AnzahlHaupt(), 9);
  EXPECT_TRUE(LeftParams().UseAnzahlHaupt());
  EXPECT_EQ(LeftParams().Step(), 5);
}

TEST_F(ChartQuickViewTest, AnAxisParameterIsPreparedOnlyForAnAxisWithASeriesFormula) {
  auto left = NewConfig<TGClass_QVC_TimeLineLeftAxisParam>();
  auto right = NewConfig<TGClass_QVC_TimeLineRightAxisParam>();
  // Only the left axis gets a series. The right one has no formula to show, which is why preparing
  // its configuration returns false below.
  AddSerie(gdtlsData, "", "$TTT:B$", tlca_aLeft);
  LeftParams().SetUserRange(true);
  LeftParams().SetUserVon(1);
  LeftParams().SetUserBis(9);
  LeftParams().SetDecimals(3);
  TimeLine().GetLeftYAxis()->SetTitle("Boron");
  EXPECT_TRUE(FChart->QView_PrepareConfigClass(*left));
  EXPECT_FALSE(FChart->QView_PrepareConfigClass(*right));
  EXPECT_EQ(left->Formula(), "$TTT:B$");
  // The formula was read from the chart, so it carries no request mark. A marked formula is
  // checked against what the axis offers when it is applied; an unmarked one is taken as it
  // stands.
  EXPECT_FALSE(left->FormulaFromRequest());
  EXPECT_TRUE(left->GetPVBoolean(TGClass_QVC_AxisParamBase::UserRangeIdent));
  EXPECT_EQ(left->GetPVReal(TGClass_QVC_AxisParamBase::UserBisIdent), 9);
  EXPECT_EQ(left->GetPVByte(TGClass_QVC_AxisParamBase::DecimalsIdent), 3);
  EXPECT_EQ(left->GetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent), "Boron");

  // The formula is left alone while limit and label change. Applying writes all items, so the last
  // check makes sure that the series gets its own formula back.
  left->SetPVReal(TGClass_QVC_AxisParamBase::UserBisIdent, 20);
  left->SetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent, "Bor");
  FChart->QView_DoPropChange(*left, 0);
  EXPECT_EQ(LeftParams().UserBis(), 20);
  EXPECT_EQ(TimeLine().GetLeftYAxis()->GetTitle(), "Bor");
  EXPECT_EQ(Series().FindFormula(tlca_aLeft), "$TTT:B$");
}

TEST_F(ChartQuickViewTest, ARequestFormulaIsTakenOnlyWhenTheAxisOffersIt) {
  AddSerie(gdtlsData, "", "$TTT:A$", tlca_aLeft);
  // A second series with the same formula serves two checks: the offered list must still name each
  // formula once, and a request must reach this series, Serie(1), as well as the first.
  AddSerie(gdtlsData, "", "$TTT:A$", tlca_aLeft);
  TStringList offered;
  FChart->QView_AxisFormulaChoices(tlca_aLeft, offered);
  EXPECT_EQ(offered.Text(), TStringList({"$TTT:A$", "$TTT:B$"}).Text());

  // An offered formula must match as a whole and in its exact spelling. Refused are a calculation
  // on an offered field, the text field T, a layout text, a field of the other investigation type,
  // the lower-case spelling and an empty text.
  const struct {
    const char* Formula;
    bool Taken;
  } cases[] = {
      {"$TTT:B$", true},       {"$TTT:A$", true},   {"$TTT:A$ / 2", false}, {"$TTT:T$", false},
      {"%LAYOUTNAME", false},  {"$OTH:X$", false},  {"$ttt:b$", false},     {"", false},
  };
  for (const auto& c : cases) {
    // Formula and upper limit are put back in each round, because an accepted request changes
    // both. The limit is 100 on the axis and 50 in the configuration, so it tells whether anything
    // was applied.
    Series().SetFormula(tlca_aLeft, "$TTT:A$");
    LeftParams().SetUserBis(100);
    auto left = NewConfig<TGClass_QVC_TimeLineLeftAxisParam>();
    left->SetPVReal(TGClass_QVC_AxisParamBase::UserBisIdent, 50);
    // The request brings the formula alone; the limit of 50 set just before stays in the
    // configuration. The text also gets marked as coming from a request, which triggers the check.
    left->AssignPortalParams(TStringList({c.Formula}));
    if (c.Taken) {
      FChart->QView_DoPropChange(*left, 0);
      EXPECT_EQ(Series().Serie(1)->GetDataSource()->Formula(), c.Formula);
      EXPECT_EQ(LeftParams().UserBis(), 50);
      continue;
    }
    // Caught by hand rather than with EXPECT_THROW, because the message must also name the
    // configuration by its user class name.
    try {
      FChart->QView_DoPropChange(*left, 0);
      ADD_FAILURE() << c.Formula << " was taken";
    } catch (const EVarnikError& error) {
      EXPECT_NE(std::string(error.what()).find(left->GetUserClassName()), std::string::npos) << error.what();
    }
    // Nothing changed before the refusal.
    EXPECT_EQ(Series().FindFormula(tlca_aLeft), "$TTT:A$") << c.Formula;
    // The limit still being 100 shows that the formula is checked before any item is written; a
    // later check would leave the axis half changed.
    EXPECT_EQ(LeftParams().UserBis(), 100) << c.Formula;
  }
}

// A request's settings come before its frame is bound: the collection checks them once the
// object is there, before any formula is evaluated.
TEST_F(ChartQuickViewTest, ARequestFormulaAppliedBeforeTheObjectIsCheckedByTheCollection) {
  // The chart has to find the configuration in the graphic's own collection when it builds its
  // pictures, so this test cannot use a free one from NewConfig.
  auto* configs = dynamic_cast<TGClass_QVConfigs*>(DrawingExtensions().ExtensionConfig().QVConfigs(*Graphic));
  ASSERT_NE(configs, nullptr);
  auto* left = dynamic_cast<TGClass_QVC_TimeLineLeftAxisParam*>(configs->AddClassToCollection(
      kQVC_TimeLineLeftAxisParamClassID));
  ASSERT_NE(left, nullptr);
  AddSerie(gdtlsData, "", "$TTT:A$", tlca_aLeft);
  for (const auto& [formula, taken] : {std::pair{"$TTT:B$", true}, std::pair{"%LAYOUTNAME", false}}) {
    // Without an object there is nothing to check the formula against. Applying must then go
    // through quietly even for the text that is refused later.
    FFrame->Object = nullptr;
    left->AssignPortalParams(TStringList({formula}));
    FChart->QView_DoPropChange(*left, 0);
    // With the object back, CreateElementPictures is where the postponed check happens: the
    // offered formula passes and the layout text throws.
    FFrame->Object = FObject.get();
    if (taken)
      EXPECT_NO_THROW(FChart->CreateElementPictures()) << formula;
    else
      EXPECT_THROW(FChart->CreateElementPictures(), EVarnikError) << formula;
  }
  // Unmarked, the same text is the layout's own.
  left->SetFormula("%LAYOUTNAME");
  EXPECT_NO_THROW(FChart->CreateElementPictures());
}

TEST_F(ChartQuickViewTest, AFrameQuerySourceOffersTheNumericFieldsOfItsResult) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
  // One date, one number and one text field; the offered list must hold just the number, WAS:CA.
  rows->GetFieldDefs()->AddField("WAS:SMPDATE", "D", 10, 0);
  rows->GetFieldDefs()->AddField("WAS:CA", "N", 10, 2);
  rows->GetFieldDefs()->AddField("WAS:NOTE", "C", 10, 0);
  // Stored under the type and ID the frame reports for its object. The query takes over the rows,
  // so the local pointer is empty afterwards.
  query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
  FFrame->Query = query.get();
  TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, "", "$WAS:CA$", tlca_aRight);
  // Turns the series from the measurement data to the named frame query. The offered fields then
  // come from the query's result and not from TTT.
  serie.GetDataSource()->SetDataSourceType(0);
  serie.GetDataSource()->SetQueryName("Q");
  TStringList offered;
  FChart->QView_AxisFormulaChoices(tlca_aRight, offered);
  EXPECT_EQ(offered.Text(), TStringList({"$WAS:CA$"}).Text());
  // The same list is passed again and must come back empty: the call replaces its contents, and
  // the left axis has no series that could offer anything.
  FChart->QView_AxisFormulaChoices(tlca_aLeft, offered);
  EXPECT_EQ(offered.Count(), 0);
}

TEST_F(ChartQuickViewTest, AStoredFormulaOfAnyFormPassesUnmarked) {
  // These three texts are all refused when a request brings them. Set with SetFormula they carry
  // no mark and reach the series unchanged.
  for (const char* formula : {"$TTT:A$ / 2", "%LAYOUTNAME", "$OTH:X$"}) {
    auto left = NewConfig<TGClass_QVC_TimeLineLeftAxisParam>();
    left->SetFormula(formula);
    // Each round adds one more series, so from the second round on the formula is applied to an
    // axis that still has series with the text of the round before.
    AddSerie(gdtlsData, "", "$TTT:A$", tlca_aLeft);
    FChart->QView_DoPropChange(*left, 0);
    EXPECT_EQ(Series().FindFormula(tlca_aLeft), formula);
  }
}

TEST_F(ChartQuickViewTest, TheXYAndSchoellerSelectorsPrepareFalseAndAssignTheirAxis) {
  FChart->GDChart()->SetChartType(gdtXY);
  TGClass_GDChartAxis& xAxis = *FChart->GDChart()->XYChart()->GetXAxis();
  xAxis.GetChartParameter()->SetFormula("$TTT:A$");
  xAxis.GetChartParameter()->SetTitle("A");
  xAxis.GetAxisParams()->SetUserVon(3);
  auto xParam = NewConfig<TGClass_QVC_XAxisParam>();
  // False here does not mean that nothing happened: formula, label and limits are filled in all
  // the same, as the next checks show. A caller must not take the result as a sign of an empty
  // configuration.
  EXPECT_FALSE(FChart->QView_PrepareConfigClass(*xParam));
  EXPECT_EQ(xParam->Formula(), "$TTT:A$");
  EXPECT_EQ(xParam->GetPVString(TGClass_QVC_AxisParamBase::AxisLabelIdent), "A");
  EXPECT_EQ(xParam->GetPVReal(TGClass_QVC_AxisParamBase::UserVonIdent), 3);
  xParam->SetFormula("$TTT:B$");
  xParam->SetPVReal(TGClass_QVC_AxisParamBase::UserVonIdent, 4);
  FChart->QView_DoPropChange(*xParam, 0);
  // Formula and title live in the chart parameter of the axis, the limits in its axis parameters.
  // One configuration has to write to both.
  EXPECT_EQ(xAxis.GetChartParameter()->Formula(), "$TTT:B$");
  EXPECT_EQ(xAxis.GetAxisParams()->UserVon(), 4);

  auto yRange = NewConfig<TGClass_QVC_YAxisRange>();
  TGClass_ValueAxisParams& yParams = *FChart->GDChart()->XYChart()->GetYAxis()->GetAxisParams();
  yParams.SetUserBis(77);
  EXPECT_FALSE(FChart->QView_PrepareConfigClass(*yRange));
  // The range configuration has its own identifiers in TGClass_QVC_AxisRangeBase; those of the
  // axis parameter classes are not meant for it.
  EXPECT_EQ(yRange->GetPVReal(TGClass_QVC_AxisRangeBase::UserBisIdent), 77);
  yRange->SetPVReal(TGClass_QVC_AxisRangeBase::UserBisIdent, 88);
  FChart->QView_DoPropChange(*yRange, 0);
  EXPECT_EQ(yParams.UserBis(), 88);
}

// ---- Selectors ----

TEST_F(ChartQuickViewTest, SelectorsComeFromTheDataSourcesAndARoseOffersNone) {
  auto selection = NewConfig<TGClass_QVC_SelectionSelElement>();
  // With null the method answers just yes or no; given a list it also adds the selectors. The
  // answer must be the same both ways.
  EXPECT_FALSE(FChart->QView_HasQVSelectors(nullptr));
  EXPECT_FALSE(Claims(*selection));
  std::vector<TGClass_Selector*> offered;
  // One selector per series, so the list has to be gathered across all data sources. It follows
  // the order in which the series were added.
  for (const char* name : {"Limit", "Depth"}) {
    TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData);
    TGClass_Selector* selector = serie.GetDataSource()->GetPreSelection()->GetSelectors()->AddSelector("$TTT:A$ > 1", "");
    selector->SetSelectorName(name);
    selector->SetAllowQuickConfig(true);
    offered.push_back(selector);
  }
  EXPECT_TRUE(FChart->QView_HasQVSelectors(nullptr));
  // The claim on the selection element follows the selectors: refused above while the chart had
  // none, accepted now.
  EXPECT_TRUE(Claims(*selection));
  TQVSelectorList list;
  EXPECT_TRUE(FChart->QView_HasQVSelectors(&list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "Limit");
  EXPECT_EQ(list[1].Selector, offered[1]);
  // The name is matched without regard to case, "depth" finding "Depth". The change lands in the
  // selector of the data source itself, and an unknown name gives false.
  EXPECT_TRUE(FChart->QView_SelectorParamChange("depth", "$TTT:A$ > 5"));
  EXPECT_EQ(offered[1]->ExpressionMacro(), "$TTT:A$ > 5");
  EXPECT_FALSE(FChart->QView_SelectorParamChange("Other", "1"));

  // The series and their selectors are still there; the chart type alone switches them off. The
  // list must stay empty, and even the known name "Limit" is refused.
  FChart->GDChart()->SetChartType(gdtRose);
  EXPECT_FALSE(FChart->QView_HasQVSelectors(nullptr));
  list.clear();
  EXPECT_FALSE(FChart->QView_HasQVSelectors(&list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(Claims(*selection));
  EXPECT_FALSE(FChart->QView_SelectorParamChange("Limit", "1"));
}

// ---- The wizard ----

class ChartQuickViewWizardTest : public ChartQuickViewTest {
 protected:
  // The measurement series with its two calculated lines, and a fixed line.
  void AddMeasurementSerie() {
    // The wizard knows its measurement series by this caption alone, so it must be the constant
    // itself. This series becomes index 0 and the fixed line below index 1.
    TGClass_GDTimeLineSerie& serie = AddSerie(gdtlsData, kWizardMeasurementSerieCaption);
    FMeasurement = &serie;
    for (std::string_view text : {kWizardGroundElevationLine, kWizardMaximumLine}) {
      auto* line = static_cast<TGClass_GDTimeLineSpecial*>(
          serie.GetCalculatedLines()->AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
      line->SetLegendText(text);
      // Hidden on purpose: a new wizard shows the maximum, so a false read from the chart proves
      // that the wizard was filled.
      line->SetShowLine(false);
    }
    serie.GetGraphic()->SetDrawSymbols(false);
    // Again the opposite of a new wizard, which breaks no curve and holds 60 days; here the break
    // is on with 5 months.
    serie.GetGraphic()->SetBreakCurve(true);
    serie.GetGraphic()->SetBreakCurveValue(5);
    serie.GetGraphic()->SetBreakCurveTime(tiaxrt_months);
    AddSerie(gdtlsFixedLine, "Limit value");
  }
  TGClass_GDTimeLineSerie* FMeasurement = nullptr;
};

TEST_F(ChartQuickViewWizardTest, ANewWizardHasItsDefaults) {
  // The wizard takes its start date from the clock, so the test can only enclose it between two
  // readings. Start and end must be equal, which one shared reading gives.
  const double before = LocalNowDateTime();
  auto wizard = NewConfig<TGClass_QVC_TimeLine_Wizzard>();
  const double after = LocalNowDateTime();
  EXPECT_GE(wizard->TimeScale_UserStart(), before);
  EXPECT_LE(wizard->TimeScale_UserStart(), after);
  EXPECT_EQ(wizard->TimeScale_UserEnd(), wizard->TimeScale_UserStart());
  EXPECT_EQ(wizard->BreakValue(), 60u);
  EXPECT_EQ(wizard->GetBreakTime(), tiaxrt_days);
  EXPECT_TRUE(wizard->ShowSymbols());
  EXPECT_TRUE(wizard->TimeScale_Auto());
  EXPECT_EQ(wizard->TimeScaleType(), tiaxt_auto);
  EXPECT_EQ(wizard->YScale_UserEnd(), 100);
  EXPECT_EQ(wizard->YScale_StepValue(), 2);
  EXPECT_EQ(wizard->GetUserClassName(), "Time line assistant");

  AddMeasurementSerie();
  wizard->GetSeries()->AssignClass(&Series());
  // Stored under its class ID with every item and its series.
  std::unique_ptr<TG_Varnik> byID = CreateRootByClassID(kQVC_TimeLine_WizzardClassID);
  EXPECT_NE(dynamic_cast<TGClass_QVC_TimeLine_Wizzard*>(byID.get()), nullptr);
  wizard->SetBreakValue(75);
  wizard->SetYScale_UserStart(-3);
  // Values changed from their defaults go out as bytes and into a new object. If an item were not
  // stored, its default, such as 60 for the break value, would come back instead of 75.
  auto reloaded = ReloadedFromBytes<TGClass_QVC_TimeLine_Wizzard>(*wizard);
  EXPECT_EQ(reloaded->BreakValue(), 75u);
  EXPECT_EQ(reloaded->YScale_UserStart(), -3);
  EXPECT_EQ(reloaded->TimeScale_UserStart(), wizard->TimeScale_UserStart());
  ASSERT_EQ(reloaded->GetSeries()->SerieCount(), 2);
  EXPECT_EQ(reloaded->GetSeries()->Serie(0)->UserCaption(), kWizardMeasurementSerieCaption);
  // The free lines are the series other than the measurement series. The pointer in each entry
  // leads to the wizard's own series, not to the chart's.
  TWizardSerieList lines;
  wizard->GetFreeLines(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, "Limit value");
  EXPECT_EQ(lines[0].second, wizard->GetSeries()->Serie(1));
}

TEST_F(ChartQuickViewWizardTest, WithTheSwitchOffTheWizardIsNeitherClaimedFilledNorApplied) {
  SetCustomerSwitch(kTimeLineWizardSwitch, false);
  AddMeasurementSerie();
  auto wizard = NewConfig<TGClass_QVC_TimeLine_Wizzard>();
  EXPECT_FALSE(Claims(*wizard));
  EXPECT_FALSE(FChart->QView_PrepareConfigClass(*wizard));
  // The chart's series has its symbols off, so a filled wizard would say false here; true is the
  // untouched default.
  EXPECT_TRUE(wizard->ShowSymbols());
  EXPECT_EQ(wizard->GetSeries()->SerieCount(), 0);
  // Applying a wizard makes both range types automatic and hands its series to the chart. An
  // absolute start and two remaining series therefore show that this wizard, whose own list is
  // empty, was not applied.
  SetRange(tiaxt_absolut, tiaxt_absolut);
  FChart->QView_DoPropChange(*wizard, 0);
  EXPECT_EQ(Range().GetStartType(), tiaxt_absolut);
  EXPECT_EQ(Series().SerieCount(), 2);
}

TEST_F(ChartQuickViewWizardTest, WithTheSwitchOnTheWizardFillsFromAndAppliesToTheChart) {
  SetCustomerSwitch(kTimeLineWizardSwitch, true);
  AddMeasurementSerie();
  SetRange(tiaxt_absolut, tiaxt_relativ);
  Range().SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, TestDateTime(2001, 1, 1));
  LeftParams().SetUserRange(true);
  LeftParams().SetUserVon(2);
  LeftParams().SetUserBis(8);
  auto wizard = NewConfig<TGClass_QVC_TimeLine_Wizzard>();
  // Set against its default so that the true expected after preparing can only come from
  // preparing.
  wizard->SetTimeScale_Auto(false);
  ASSERT_TRUE(Claims(*wizard));
  // The switch is not enough for a claim: the chart must also be a time line.
  FChart->GDChart()->SetChartType(gdtXY);
  EXPECT_FALSE(Claims(*wizard));
  FChart->GDChart()->SetChartType(gdtTimeLine);

  // Returns false although the wizard is filled, as the checks below show. False with the switch
  // off and false here thus mean different things.
  EXPECT_FALSE(FChart->QView_PrepareConfigClass(*wizard));
  // True although the chart's range is absolute to relative. The wizard starts from an automatic
  // scale and merely takes over the absolute start date as a proposal.
  EXPECT_TRUE(wizard->TimeScale_Auto());
  EXPECT_TRUE(wizard->YScale_UserRange());
  EXPECT_EQ(wizard->YScale_UserStart(), 2);
  EXPECT_EQ(wizard->YScale_UserEnd(), 8);
  EXPECT_EQ(wizard->TimeScale_UserStart(), TestDateTime(2001, 1, 1));
  EXPECT_FALSE(wizard->ShowSymbols());
  EXPECT_TRUE(wizard->BreakCurve());
  EXPECT_EQ(wizard->BreakValue(), 5u);
  EXPECT_EQ(wizard->GetBreakTime(), tiaxrt_months);
  EXPECT_FALSE(wizard->ShowGelaendehoehe());
  EXPECT_FALSE(wizard->ShowMaximum());
  ASSERT_EQ(wizard->GetSeries()->SerieCount(), 2);

  // Applied unchanged: both range types become automatic.
  wizard->SetShowMaximum(true);
  wizard->SetShowSymbols(true);
  wizard->SetYScale_UserRange(false);
  // Edits the wizard's copy of the fixed line. That the chart shows the new caption after applying
  // proves that the series travel back with the settings.
  wizard->GetSeries()->Serie(1)->SetUserCaption("Changed in the form");
  FChart->QView_DoPropChange(*wizard, 0);
  EXPECT_EQ(Range().GetStartType(), tiaxt_auto);
  EXPECT_EQ(Range().GetEndType(), tiaxt_auto);
  EXPECT_EQ(Series().Serie(1)->UserCaption(), "Changed in the form");
  // Fetched from the chart after applying, not through FMeasurement, so the checks hold whether
  // the series was updated in place or replaced.
  TGClass_GDTimeLineSerie& measurement = *Series().Serie(0);
  EXPECT_TRUE(measurement.GetGraphic()->DrawSymbols());
  EXPECT_TRUE(measurement.GetFixedLineByLegendText(kWizardMaximumLine)->ShowLine());
  EXPECT_FALSE(measurement.GetFixedLineByLegendText(kWizardGroundElevationLine)->ShowLine());
  // Without a user range the axis goes over to its main tick count, and its labels get two
  // decimals.
  EXPECT_TRUE(LeftParams().UseAnzahlHaupt());
  EXPECT_FALSE(LeftParams().UserRange());
  EXPECT_EQ(LeftParams().Decimals(), 2);
  // Applying also works the other way: the wizard takes the step and the lower bound that the left
  // axis arrived at.
  EXPECT_EQ(wizard->m_RT_YScaleStep, LeftParams().StepValue);
  EXPECT_EQ(wizard->m_RT_YScaleVon, LeftParams().GesamtMin);
}

TEST_F(ChartQuickViewWizardTest, TheMeasurementSerieAndItsLinesAreKnownByTheirExactTexts) {
  SetCustomerSwitch(kTimeLineWizardSwitch, true);
  AddMeasurementSerie();
  // The caption no longer matches the constant, though the lines below the series keep their
  // texts. The wizard then has no series to read from.
  FMeasurement->SetUserCaption("MESSWERTSERIE");
  auto wizard = NewConfig<TGClass_QVC_TimeLine_Wizzard>();
  FChart->QView_PrepareConfigClass(*wizard);
  // Not the measurement series: the wizard's own defaults stay.
  EXPECT_TRUE(wizard->ShowSymbols());
  // The series does break its curve and hides its maximum line; the opposite values here are the
  // wizard's defaults, so nothing was read from it.
  EXPECT_FALSE(wizard->BreakCurve());
  EXPECT_TRUE(wizard->ShowMaximum());
}

}  // namespace
}  // namespace varnik
