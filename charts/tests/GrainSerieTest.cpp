// The grain series of one sample: the analysis stored as class XML in its "G78" record gives
// the chart its curve areas and curve; the series stays empty; a text that is no class XML of
// an analysis gives none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/grain/GrainAnalysis.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/types/GrainChart.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"

namespace varnik {
namespace {

// Stores one measurement of type G78 in a sample database, has the series made from it and checks
// what reaches the areas, curve, pictures and legend macros the caller handed in. The fixture puts
// the type with its GRZRESULT field into the description first; a test then stores a text, fetches
// the object and calls Made. The measurement list FList is shared by the whole fixture, so a test
// that changes the database in between has to replace it.
constexpr std::string_view kInvid = "PRJ0010012PRB001";
constexpr std::string_view kGrainType = "G78";

// TChartClassesFirst stands first among the bases, so it is constructed before the database
// fixture and destroyed after it.
class GrainSerieTest : private TChartClassesFirst, public TMeasurementSampleDatabaseTest {
 protected:
  GrainSerieTest() : TMeasurementSampleDatabaseTest("grainserie") {
    auto type = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
    type->SetDescriptor(kGrainType);
    TGClass_FieldDef* result = type->ImportFromXLSGetFieldDefAndGroup("G78", "GRZRESULT");
    result->SetField_Name("GRZRESULT");
    result->SetField_Type("M");
    result->SetField_Len(0);
    result->SetField_Grp("G78");
    // The check needs the finished field definition and has to come before the move below, which
    // leaves the pointer null.
    MEASUREMENTS_CheckDataTypeStructures(*FDatabase, *type);
    Description().GetDataTypes()->Insert(std::move(type));
    FList = NewList();
  }

  // The sample and its table row are tied together by the same type, number, kInvid and date, so
  // these arguments must change in both calls.
  void StoreResult(std::string_view AText) {
    AddSample(*FDatabase, kGrainType, 1, kInvid, "01.03.2020");
    AddTab01Row(*FDatabase, kGrainType, 1, kInvid, "01.03.2020", {{"GRZRESULT", AText}});
  }

  std::int32_t ResultIndex() const {
    return Description().DATATYPE_ROOT_FindDataType(kGrainType)->FIELDDEFS_DATTYPE_FindFieldIndex("GRZRESULT");
  }

  // The analysis of the tests: two areas, a curve and an item no class here declares.
  static std::string StoredAnalysisXML() {
    auto main = TG_Varnik::CreateRoot<TGClass_GrainMain>();
    WriteTextItem(*main, 3, "foreign");
    TGClass_GrainChartSetup* setup = AppendChildOf<TGClass_GrainChartSetup>(*main, 0);
    TGClass_GrainConfCurveAreas& areas = setup->NeedCurveAreas();
    // The diameter comes first and the upper bound last: the second area (2, 60, 100) is read back
    // below as Diameter 2 and ToA 100.
    areas.NeedGrainConfAreas().AddArea(0.063, 10, 40);
    areas.NeedGrainConfAreas().AddArea(2, 60, 100);
    AppendChildOf<TGClass_PolyCurve>(*setup, 0)->SetSplineQuality(9);
    AppendChildOf<TGClass_GrainCalcs>(*main, 0);
    return main->SaveToClassXMLString();
  }

  // Owns the four objects the operation writes into. Returning it by value moves the pointers, so
  // the objects themselves stay where they are.
  struct TSerie {
    std::unique_ptr<TGClass_Table> Pictures = TG_Varnik::CreateRoot<TGClass_Table>();
    std::unique_ptr<TGClass_GrainConfCurveAreas> Areas = TG_Varnik::CreateRoot<TGClass_GrainConfCurveAreas>();
    std::unique_ptr<TGClass_PolyCurve> Curve = TG_Varnik::CreateRoot<TGClass_PolyCurve>();
    std::unique_ptr<TGClass_LegendMacros> Macros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
  };

  TSerie Made(TGClass_VarnikObject& AObject) {
    TSerie serie;
    // Two placeholders with a slash between them: when both resolve to nothing, "Sample /" is
    // left. That text therefore shows that the macro was processed, while an empty LegendText
    // shows that it was not.
    AppendChildOf<TGClass_LegendMacro>(*serie.Macros, 0)->SetMacro("Sample $%GRAINd60$/$%GRAINDIN18196$");
    GrainAnalysisOperations().MakeGrainSerie(*FList, AObject, "", kMeasurementListDatabaseName, kInvid,
                                             serie.Macros.get(), *serie.Pictures, *serie.Areas, *serie.Curve, true);
    return serie;
  }
};

TEST_F(GrainSerieTest, TheStoredAnalysisGivesTheCurveAreasAndAnEmptySeries) {
  const std::string xml = StoredAnalysisXML();
  StoreResult(xml);
  const std::unique_ptr<TGClass_VarnikObject> object = ObjectWithSamples();
  const TSerie serie = Made(*object);
  const TGrainCurveAreasView view = ReadGrainCurveAreas(*serie.Areas);
  // Stops the test here if an area is missing, because Areas[1] is read next.
  ASSERT_EQ(view.Areas.size(), 2u);
  EXPECT_DOUBLE_EQ(view.Areas[1].Diameter, 2);
  EXPECT_DOUBLE_EQ(view.Areas[1].ToA, 100);
  EXPECT_EQ(serie.Curve->SplineQuality(), 9);
  EXPECT_EQ(serie.Pictures->RecordCount(), 0);
  EXPECT_EQ(serie.Macros->LegendMacro(0)->LegendText, "Sample /");

  // The stored text comes back byte for byte, unknown items and all.
  const std::unique_ptr<TGClass_GrainMain> main = GetGrainMain(*FList, kInvid, ResultIndex());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->SaveToClassXMLString(), xml);
}

TEST_F(GrainSerieTest, NoAnalysisLeavesTheSerieAsItWas) {
  const struct {
    const char* Name;
    const char* Stored;  // null: no measurement at all
  } cases[] = {{"no measurement", nullptr}, {"empty text", ""}, {"no XML", "<VarnikClass><Grain"},
               {"another class", "<?xml version=\"1.0\"?><VarnikClass Version=\"1.0\"><GrainFilter/></VarnikClass>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case stores under the same number, kInvid and date, so the rows of the case before have
    // to go from both tables first.
    FDatabase->VDODatabase->VDO_ExecuteSQL("DELETE FROM " + FDatabase->SQL_GetTableName("MES_MESREG"), {});
    FDatabase->VDODatabase->VDO_ExecuteSQL("DELETE FROM " + TableName(*FDatabase, "G78TAB01"), {});
    // An empty text still stores a sample and a row with an empty field; only the null case leaves
    // the tables without a measurement.
    if (c.Stored != nullptr) StoreResult(c.Stored);
    // Replaced after the rows have changed, so nothing read for the previous case can answer for
    // this one.
    FList = NewList();
    const std::unique_ptr<TGClass_VarnikObject> object = ObjectWithSamples();
    const TSerie serie = Made(*object);
    EXPECT_EQ(GetGrainMain(*FList, kInvid, ResultIndex()), nullptr);
    EXPECT_EQ(serie.Areas->Count(), 0);
    // Without an analysis the legend is not touched.
    EXPECT_EQ(serie.Macros->LegendMacro(0)->LegendText, "");
  }
}

}  // namespace
}  // namespace varnik
