// The triangle and hydrochemical series of a chart in a single-object frame, made from the frame
// query's rows: points and their columns, interpreted values, the extended Durov chart's log, and
// the area a Piper or Durov chart classifies a record into.
#include "charts/HydroChemicalSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/design/ChartDesign.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/DurovChart.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "charts/tests/support/ChartSingleObjectFrame.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/util/Messages.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

using TSample = std::map<std::string, std::string>;

// Milli-equivalents close to balanced: cations 4.09, anions 4.08.
const TSample kBalanced = {{"CA", "40"},  {"MG", "12"}, {"NA", "23"}, {"K", "4"},
                           {"HCO3", "128"}, {"CL", "35"}, {"SO4", "48"}};

// Works on its own copy, so kBalanced stays as it is. Fields can be changed or added but not taken
// out; a sample without a field has to be written out in full.
TSample With(TSample ASample, const TSample& AChanges) {
  for (const auto& [field, value] : AChanges) ASample[field] = value;
  return ASample;
}

// Every table built here gets all seven columns, also for samples that leave some out, whose cells
// then stay unset. A sample can name only these fields, besides NAME in the query rows.
const std::vector<std::string> kAnalysisFields = {"CA", "MG", "NA", "K", "HCO3", "CL", "SO4"};

// Builds a graphic with one frame, one chart in it and one series that reads the frame's query. A
// test sets the chart type and formulas, hands in samples with Rows and calls
// CreateElementPictures; the points are then in the series' picture table.
class HydroChemicalSeriesTest : public TChartTest {
 protected:
  HydroChemicalSeriesTest() : TChartTest("hydroseries") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOHRUNG");
    Graphic->SetNewPage(2100, 2970);
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TChartSingleObjectFrame>(objects));
    // The series asks for its query by name, so this name and the one given to its data source
    // below must be the same.
    FFrame->QueryName = "Q";
    // The frame gets plain pointers to the query, the list and the object, which the fixture owns.
    // Whoever replaces FQuery has to set this pointer again.
    FFrame->Query = FQuery.get();
    FFrame->MesData = FListHandle.get();
    FFrame->Objects = {FObject.get()};
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    // The chart is inserted among the frame's own members and not directly into the graphic, since
    // it draws on the frame's data.
    FChart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    auto* serie = static_cast<TGClass_GDChartSerie*>(FChart->GDChartParams()->DrawSeries()->Series()->AddClassToCollection(
        TGClass_GDChartSerie::StaticVarnikClass()));
    serie->DataSource()->SetDataSourceType(TGClass_GDChartDataSource::kFrameQuerySource);
    serie->DataSource()->SetQueryName("Q");
    FSerie = serie;
  }

  // The frame query's rows: the analysis fields as "WAS:<name>" and NAME.
  void Rows(const std::vector<TSample>& ASamples) {
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = rows->GetFieldDefs();
    for (const std::string& name : kAnalysisFields) fields->AddField("WAS:" + name, "N", 10, 2);
    fields->AddField("NAME", "C", 20, 0);
    for (const TSample& sample : ASamples) {
      TGClass_Record& record = *rows->AppendRecord();
      // Samples use the bare field names while the query's columns carry the data type, so the
      // prefix is added here for everything but NAME.
      for (const auto& [field, value] : sample) record.SetValue(rows->FindFieldIndex(field == "NAME" ? field : "WAS:" + field), value);
    }
    // The rows go over to the query and pile up there: a test that wants other rows in a second
    // pass needs a new query.
    FQuery->LoadedResults.Add(tmofot_mespoint, "OBJ-1", std::move(rows));
  }

  TGClass_GDChart& Chart() const { return *FChart->GDChart(); }
  TGClass_GDChartPiper& Piper() const { return *dynamic_cast<TGClass_GDChartPiper*>(Chart().PiperChart()); }
  TGClass_DiagParams& DurovParams() const {
    return *dynamic_cast<TGClass_GDChartDurov*>(Chart().DurovChart())->GetParams();
  }
  TGClass_GDChartDurovN& DurovN() const { return *dynamic_cast<TGClass_GDChartDurovN*>(Chart().DurovN()); }

  // Column AColumn of every picture row, to six decimals.
  std::vector<double> Numbers(std::int32_t AColumn) const {
    // Rounding makes the numbers comparable with ==, provided that the expected values are rounded
    // in the same way.
    std::vector<double> values;
    for (std::int32_t i = 0; i < FSerie->Pictures()->GetRecordCount(); ++i)
      values.push_back(std::round(FSerie->Pictures()->GetRecord(i)->GetValueReal(AColumn) * 1e6) / 1e6);
    return values;
  }

  // An analysis in a table of its own, its fields named without data type.
  struct TAnalysis {
    std::unique_ptr<TGClass_Table> Table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_Record* Record = nullptr;
  };
  static TAnalysis AnalysisRecord(const TSample& ASample) {
    TAnalysis analysis;
    for (const std::string& name : kAnalysisFields) analysis.Table->GetFieldDefs()->AddField(name, "N", 10, 2);
    analysis.Record = analysis.Table->AppendRecord();
    for (const auto& [field, value] : ASample) analysis.Record->SetValue(analysis.Table->FindFieldIndex(field), value);
    return analysis;
  }

  // The parameter set's own result on ASample: the reference the series are compared with.
  static std::unique_ptr<TGClass_DiagParams> Evaluated(const TSample& ASample) {
    TAnalysis analysis = AnalysisRecord(ASample);
    auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
    // The field indices have to be known before the values are read by them. The analysis is
    // destroyed at the end of this function, so the parameter set goes on with the values it has
    // read.
    params->InitFieldIndices(*analysis.Table->GetFieldDefs(), true);
    params->SetValuesFromRecord(*analysis.Record);
    return params;
  }

  // Keeps the messages in English for the whole test, as the expected logs are compared word for
  // word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  // Wraps the list declared just before it, so the two must stay in this order.
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  // Declared after the object, the list and the query and thus destroyed before them, so the
  // frame's plain pointers do not outlive what they point to. The frame, chart and series below
  // belong to the graphic.
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TChartSingleObjectFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
  TGClass_GDChartSerie* FSerie = nullptr;
};

TEST_F(HydroChemicalSeriesTest, TrianglePointsFromTheShareOfTheRightAndUpperCorner) {
  Chart().SetChartType(gdtTri);
  auto& triangle = *dynamic_cast<TGClass_GDChartTriangle*>(Chart().Triangle());
  triangle.LeftEdge()->SetFormula("$WAS:CA$");
  triangle.UpperEdge()->SetFormula("$WAS:MG$");
  triangle.RightEdge()->SetFormula("$WAS:NA$");
  // In order: right corner only, upper corner only, a zero sum, a corner that cannot be read,
  // equal shares, and a coded value (-99) that counts as 0.
  Rows({{{"CA", "0"}, {"MG", "0"}, {"NA", "1"}},
        {{"CA", "0"}, {"MG", "1"}, {"NA", "0"}},
        {{"CA", "0"}, {"MG", "0"}, {"NA", "0"}},
        {{"CA", "1"}, {"MG", ""}, {"NA", "1"}},
        {{"CA", "1"}, {"MG", "1"}, {"NA", "1"}},
        {{"CA", "-99"}, {"MG", "0"}, {"NA", "2"}}});
  FChart->CreateElementPictures();
  // Six rows give four points: the zero sum and the unreadable corner are left out. x is the right
  // share plus half the upper one, for equal shares 1/3 + 1/6 = 0.5.
  EXPECT_EQ(Numbers(kHydroSerieXColumn), (std::vector<double>{1, 0.5, 0.5, 1}));
  // The height of the triangle is taken as 0.866 and not as the longer 0.866025, so equal shares
  // give 0.866 / 3 = 0.288667.
  EXPECT_EQ(Numbers(kHydroSerieYColumn), (std::vector<double>{0, 0.866, 0.288667, 0}));
  // A corner without a formula: the chart is not collected at all.
  triangle.RightEdge()->SetFormula(" \t");
  FChart->CreateElementPictures();
  EXPECT_EQ(FSerie->Pictures()->GetRecordCount(), 0);
}

TEST_F(HydroChemicalSeriesTest, PiperRecordsHoldTheThreePointsOfFeasibleSamples) {
  Chart().SetChartType(gdtPiper);
  ASSERT_TRUE(Piper().UseIonBalance());
  // A chloride below its detection limit enters with the limit, a coded value as 0; a sample
  // without cations is not plotted.
  Rows({kBalanced, With(kBalanced, {{"CL", "-35"}}), With(kBalanced, {{"NA", "-99"}}),
        {{"CL", "35"}, {"SO4", "48"}}});
  FChart->CreateElementPictures();
  // Three entries for four samples. The second equals kBalanced because the detection limit of 35
  // is just the chloride value there; in the third the coded sodium counts as 0.
  const std::vector<TSample> expected = {kBalanced, kBalanced, With(kBalanced, {{"NA", "0"}})};
  std::vector<double> columns[6];
  for (const TSample& sample : expected) {
    const auto params = Evaluated(sample);
    params->CalculatePiper(true);
    // The reference itself has to be feasible, otherwise its results would say nothing about the
    // series.
    ASSERT_TRUE(params->Durchfuehrbar());
    const Piper_Parameter& p = params->PiperResults();
    const double values[6] = {p.x_Kation, p.y_Kation, p.x_Anion, p.y_Anion, p.x_Vierstoff, p.y_Vierstoff};
    for (int k = 0; k < 6; ++k) columns[k].push_back(std::round(values[k] * 1e6) / 1e6);
  }
  // The cation, anion and diamond points in that order; column 2 lies between them and holds none
  // of their coordinates.
  const std::int32_t pictureColumns[6] = {0, 1, 3, 4, 5, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Numbers(pictureColumns[k]), columns[k]) << "column " << pictureColumns[k];
  // The parameter set's log is the chart's.
  EXPECT_NE(FChart->GetProtokoll().find("Major compound not analysed :Ca, Mg, Na, K, HCO3"), std::string::npos)
      << FChart->GetProtokoll();
  FChart->ClearElementPictures();
  EXPECT_EQ(FChart->GetProtokoll(), "");
}

// The label of a hydrochemical point reads the interpreted sample (the detection limit); a
// triangle's label reads the values as stored, below the limit with "<".
TEST_F(HydroChemicalSeriesTest, LabelsOfHydrochemicalAndTrianglePoints) {
  // The label is written into the record together with the point, so it has to be set up before
  // the pictures are created.
  FSerie->PointLabel()->SetDrawLabel(true);
  FSerie->PointLabel()->SetTextMacro("Cl $WAS:CL$");
  // One set of rows serves both chart types, so the difference between the labels comes from the
  // type alone.
  Rows({With(kBalanced, {{"CL", "-35"}})});
  Chart().SetChartType(gdtPiper);
  FChart->CreateElementPictures();
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), 1);
  // Copied as a string, because the next CreateElementPictures makes the records anew.
  const std::string piperLabel = FSerie->Pictures()->GetRecord(0)->GetValue(kHydroSerieLabelColumn);
  Chart().SetChartType(gdtTri);
  auto& triangle = *dynamic_cast<TGClass_GDChartTriangle*>(Chart().Triangle());
  triangle.LeftEdge()->SetFormula("$WAS:CA$");
  triangle.UpperEdge()->SetFormula("$WAS:MG$");
  triangle.RightEdge()->SetFormula("$WAS:NA$");
  FChart->CreateElementPictures();
  // Still one record: the triangle's point replaces the Piper point and is not added to it.
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), 1);
  const std::string triangleLabel = FSerie->Pictures()->GetRecord(0)->GetValue(kHydroSerieLabelColumn);
  EXPECT_EQ(piperLabel, "Cl 35.00");
  EXPECT_EQ(triangleLabel, "Cl <35.00");
}

TEST_F(HydroChemicalSeriesTest, PiperWithoutIonBalancePlotsWhatTheBalanceWouldRefuse) {
  // Two major compounds missing: with the ion balance the sample is not feasible.
  const TSample unbalanced = {{"CA", "40"}, {"NA", "23"}, {"K", "4"}, {"HCO3", "128"}, {"CL", "35"}};
  for (const bool useIonBalance : {true, false}) {
    const auto params = Evaluated(unbalanced);
    params->CalculatePiper(useIonBalance);
    SCOPED_TRACE(useIonBalance);
    Chart().SetChartType(gdtPiper);
    Piper().SetUseIonBalance(useIonBalance);
    // A new query drops the rows of the first pass, which would otherwise be plotted along with
    // the new ones. The frame still points to the old query at this moment, so its pointer has to
    // follow at once.
    FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
    FFrame->Query = FQuery.get();
    Rows({unbalanced});
    FChart->CreateElementPictures();
    EXPECT_EQ(FSerie->Pictures()->GetRecordCount(), params->Durchfuehrbar() ? 1 : 0);
    // Ties the reference to the setting, so the comparison above cannot pass with both passes
    // feasible or both refused.
    EXPECT_EQ(params->Durchfuehrbar(), !useIonBalance);
    if (params->Durchfuehrbar()) {
      EXPECT_EQ(Numbers(5), std::vector<double>{std::round(params->PiperResults().x_Vierstoff * 1e6) / 1e6});
    }
  }
}

TEST_F(HydroChemicalSeriesTest, DurovRecordsRepeatTheAnionXAndCationYForTheSquare) {
  Chart().SetChartType(gdtDurov);
  Rows({kBalanced});
  FChart->CreateElementPictures();
  const auto params = Evaluated(kBalanced);
  params->CalculateDurov();
  ASSERT_TRUE(params->Durchfuehrbar());
  const Durov_Parameter& d = params->DurovResults();
  const auto rounded = [](double AValue) { return std::vector<double>{std::round(AValue * 1e6) / 1e6}; };
  EXPECT_EQ(Numbers(0), rounded(d.x_Kation));
  EXPECT_EQ(Numbers(1), rounded(d.y_Kation));
  EXPECT_EQ(Numbers(3), rounded(d.x_Anion));
  EXPECT_EQ(Numbers(4), rounded(d.y_Anion));
  // The point in the square is made of the x of the anion point and the y of the cation point. It
  // is stored once more in columns 5 and 6, the pair that holds the diamond point in a Piper
  // chart.
  EXPECT_EQ(Numbers(5), rounded(d.x_Anion));
  EXPECT_EQ(Numbers(6), rounded(d.y_Kation));
}

TEST_F(HydroChemicalSeriesTest, GenesisRecordsHoldTheGenesisPoint) {
  Chart().SetChartType(gdtGeneseBbg);
  Rows({kBalanced});
  FChart->CreateElementPictures();
  const auto params = Evaluated(kBalanced);
  params->CalculateGenese();
  // The expected count follows the reference: a sample that is not feasible must leave no record.
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), params->Durchfuehrbar() ? 1 : 0);
  if (params->Durchfuehrbar()) {
    EXPECT_EQ(Numbers(0), std::vector<double>{std::round(params->GeneseResults().x * 1e6) / 1e6});
  }
}

// Gives both triangles all three formulas, so a test starts from a complete chart and takes away
// or adds only what it is about.
class HydroChemicalDurovNTest : public HydroChemicalSeriesTest {
 protected:
  HydroChemicalDurovNTest() {
    Chart().SetChartType(gdtDurovN);
    const auto set = [](TGClass_GDChartTriangleDurov* ATriangle) {
      ATriangle->GDChartParameterTop()->SetFormula("$WAS:CA$");
      ATriangle->GDChartParameterBottom()->SetFormula("$WAS:MG$");
      ATriangle->GDChartParameterRight()->SetFormula("$WAS:NA$");
    };
    set(DurovN().GDChartTriangleDurovLeft());
    set(DurovN().GDChartTriangleDurovTop());
  }

  // True gives the parameter of the axis below the square, false that of the axis to its right.
  // The cast is there because the two parts are of different classes and the conditional needs a
  // common pointer type.
  TGClass_GDChartParameter& Axis(bool ABottom) const {
    TGClass_GDChartDurovExt& ext = *DurovN().GDChartDurovExt();
    TGClass_GDChartDurovXYPart* part = ABottom ? static_cast<TGClass_GDChartDurovXYPart*>(ext.GDChartDurovXYBottom())
                                               : ext.GDChartDurovXYRight();
    return *part->GDChartAxis()->GetChartParameter();
  }
};

TEST_F(HydroChemicalDurovNTest, MissingAxisParametersGiveNoRecordsAndTheirMessage) {
  Rows({kBalanced});
  // One missing formula out of six is enough to stop the whole collection, although the sample
  // itself could be calculated.
  DurovN().GDChartTriangleDurovTop()->GDChartParameterRight()->SetFormula("");
  FChart->CreateElementPictures();
  EXPECT_EQ(FSerie->Pictures()->GetRecordCount(), 0);
  EXPECT_EQ(FChart->GetProtokoll(), "Missing axis parameter setting.");
}

TEST_F(HydroChemicalDurovNTest, WithoutTheExtensionOnlyTheTrianglesWrite) {
  Rows({kBalanced});
  FChart->CreateElementPictures();
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), 1);
  EXPECT_EQ(FChart->GetProtokoll(), "");
  const TGClass_Record& record = *FSerie->Pictures()->GetRecord(0);
  // Besides the three coordinate pairs the triangles also write columns 7 and 10; the value
  // columns of the extension stay empty.
  for (std::int32_t column : {0, 1, 3, 4, 5, 6, 7, 10}) EXPECT_NE(record.GetValue(column), "") << column;
  for (std::int32_t column : {kDurovNBottomValueColumn, kDurovNRightValueColumn})
    EXPECT_EQ(record.GetValue(column), "") << column;
}

TEST_F(HydroChemicalDurovNTest, AFailingExtensionFormulaRemovesItsRecordAndNamesTheFormula) {
  DurovN().GDChartDurovExt()->SetUseExt(true);
  Axis(false).SetFormula("$WAS:CL$");
  // The plus at the end lacks its second operand, so the formula cannot be processed whatever the
  // values are. The formula on the right works, and yet no record may remain.
  Axis(true).SetFormula("$WAS:SO4$ / $WAS:HCO3$ +");
  TGClass_ValueAxisParams& right = *DurovN().GDChartDurovExt()->GDChartDurovXYRight()->GDChartAxis()->GetAxisParams();
  TGClass_ValueAxisParams& bottom = *DurovN().GDChartDurovExt()->GDChartDurovXYBottom()->GDChartAxis()->GetAxisParams();
  for (TGClass_ValueAxisParams* axis : {&right, &bottom}) {
    // A fixed range of 0 to 100 on both axes makes the normalised values easy to foresee: each is
    // the value divided by 100.
    axis->SetUserRange(true);
    axis->SetPVReal(TGClass_ValueAxisParams::UserVonIdent, 0);
    axis->SetPVReal(TGClass_ValueAxisParams::UserBisIdent, 100);
  }
  Rows({kBalanced});
  FChart->CreateElementPictures();
  EXPECT_EQ(FSerie->Pictures()->GetRecordCount(), 0);
  EXPECT_EQ(FChart->GetProtokoll(),
            "The formula \r\n$WAS:SO4$ / $WAS:HCO3$ + \r\ncould not be processed!");
  // A bottom formula that works: both values stored and normalised, one below and one to the
  // right of the square.
  Axis(true).SetFormula("$WAS:SO4$");
  // Collects the same rows again; the message of the failed formula has to be gone, so a
  // collection starts with an empty log.
  FChart->CreateElementPictures();
  ASSERT_EQ(FSerie->Pictures()->GetRecordCount(), 1);
  EXPECT_EQ(FChart->GetProtokoll(), "");
  // Sulphate 48 becomes 0.48, less 1 is -0.52 and lies below the square; chloride 35 becomes 0.35,
  // plus 1 is 1.35 and lies to its right.
  EXPECT_EQ(Numbers(kDurovNBottomValueColumn), std::vector<double>{0.48 - 1});
  EXPECT_EQ(Numbers(kDurovNRightValueColumn), std::vector<double>{0.35 + 1});
}

// ---- Area classification ----

class HydroChemicalAreaTest : public HydroChemicalSeriesTest {
 protected:
  // Two areas: a square of side 0.02 around (X, Y) and one around the origin, listed first.
  void Areas(double X, double Y) const {
    TGClass_UserPolyLines& areas = *FChart->GDChartParams()->ChartDesign()->UserPolyLines();
    const auto add = [&](const char* AName, double ACenterX, double ACenterY) {
      TGClass_UserPolyLine& area = *areas.AddUserPolyLine();
      area.SetName(AName);
      for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        area.PolyPoints()->AddPoint(0, 0, ACenterX + dx * 0.01, ACenterY + dy * 0.01, false);
    };
    // Stands first in the list, so an answer that takes the first area without testing the point
    // fails. It also catches a point that was never calculated and stayed at 0, 0.
    add("Origin", 0, 0);
    add("Sample", X, Y);
  }
};

TEST_F(HydroChemicalAreaTest, APiperChartNamesTheAreaOfTheDiamondPoint) {
  Chart().SetChartType(gdtPiper);
  Piper().SetUseIonBalance(false);  // the classification uses the ion balance all the same
  const auto reference = Evaluated(kBalanced);
  reference->CalculatePiper(true);
  ASSERT_TRUE(reference->Durchfuehrbar());
  // The square is laid around the diamond point worked out by the parameter set, so the chart has
  // to arrive at the same point to within 0.01.
  Areas(reference->PiperResults().x_Vierstoff, reference->PiperResults().y_Vierstoff);
  const TAnalysis analysis = AnalysisRecord(kBalanced);
  EXPECT_EQ(FChart->CALC_AreaClassification(*analysis.Record), "Sample");
  // Not feasible: no point, no area.
  const TAnalysis noCations = AnalysisRecord({{"CL", "35"}, {"SO4", "48"}});
  // Had the missing point been taken as 0, 0, the answer would be "Origin".
  EXPECT_EQ(FChart->CALC_AreaClassification(*noCations.Record), "");
  // The same chart as a Durov chart has no areas there.
  Chart().SetChartType(gdtXY);
  EXPECT_EQ(FChart->CALC_AreaClassification(*analysis.Record), "");
}

TEST_F(HydroChemicalAreaTest, ADurovChartNamesTheAreaOfTheCentrePoint) {
  Chart().SetChartType(gdtDurov);
  const auto reference = Evaluated(kBalanced);
  reference->CalculateDurov();
  ASSERT_TRUE(reference->Durchfuehrbar());
  // The centre has the x of the anion point and the y of the cation point, as in columns 5 and 6
  // of the series.
  Areas(reference->DurovResults().x_Anion, reference->DurovResults().y_Kation);
  const TAnalysis analysis = AnalysisRecord(kBalanced);
  EXPECT_EQ(FChart->CALC_AreaClassification(*analysis.Record), "Sample");
}

TEST_F(HydroChemicalAreaTest, ARecordOutsideATableLeavesThePlotPosition) {
  // A record created on its own belongs to no table, so there are no field definitions in which to
  // look up the analysis.
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  // The two start values differ from each other and from 0, so a position that is reset or swapped
  // would be noticed. Both calls work on the same variables.
  double x = 7, y = 8;
  AreaClassification_Piper(DurovParams(), *record, x, y);
  AreaClassification_Durov(DurovParams(), *record, x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

}  // namespace
}  // namespace varnik
