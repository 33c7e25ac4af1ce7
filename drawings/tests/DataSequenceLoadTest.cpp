// Loading the series of a data-sequence column on test objects and frames: values from the
// object's sequences whatever the name's prefix, samples by kind, formulas, the frame object a
// series draws, the scale range taken from the data, the depth unit and the greatest depth, and
// measurements through the frame's measurement list.
#include "drawings/dataseq/DataSequenceLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/util/RequestCancel.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/tests/support/DataSequenceFrame.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/TestSequences.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// "depth|value" per raw row.
std::vector<std::string> RawRows(const TGClass_Table& ATable) {
  // An empty cell leaves its side of the bar blank, so a row with depth 1 and no value reads "1|".
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i)
    rows.push_back(ATable.GetRecord(i)->GetValue(kRawDepthField) + "|" + ATable.GetRecord(i)->GetValue(kRawValueField));
  return rows;
}

// Gives the column one more series with this name and object index, and returns it still owned by
// the column's collection. A lone series whose name is empty is taken over, so a series added with
// an empty name would be reused by the next call. The reference must not be used after FreeAll on
// the collection.
TGClass_DataSeqSerie& AddSerie(TGClass_DrawDataSequence& AColumn, std::string_view AName, std::uint16_t AObjectIndex = 1) {
  TGClass_DataSeqSeries& series = *AColumn.Series();
  // The collection starts with one empty series: the first call takes it.
  TGClass_DataSeqSerie* serie = series.Count() == 1 && series.Serie(0)->ParamDef()->ParamName().empty()
                                    ? series.Serie(0)
                                    : static_cast<TGClass_DataSeqSerie*>(
                                          series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
  // The name decides which source is read, and the index counts the frame's objects from 1.
  serie->ParamDef()->SetParamName(AName);
  serie->ParamDef()->SetMFrameObjIndex(AObjectIndex);
  return *serie;
}

// The raw values the series loaded, per object record.
std::vector<std::vector<std::string>> Loaded(const TGClass_DataSeqSerie& ASerie) {
  // The outer list has one entry per object record. An empty outer list means no record at all,
  // either because SeriesData is null or because it holds none; a record without rows shows as one
  // empty inner list. The tests rely on this difference.
  std::vector<std::vector<std::string>> records;
  if (ASerie.SeriesData() == nullptr) return records;
  for (const auto& data : ASerie.SeriesData()->ObjectData) records.push_back(RawRows(*data->LoadedData));
  return records;
}

// Sets up the table definitions, three objects and a frame with one data-sequence column. The
// frame starts with the first object only; tests add sequences, rows and series, then call
// CreateElementPictures, which does the loading.
class DataSequenceLoadTest : public TLogPicturesTest {
 protected:
  DataSequenceLoadTest() : TLogPicturesTest("dsqload") {
    RegisterFormelTreeEvaluator();
    // The KIND cells and the kind filter of a series both use the codes, such as KERN, not the
    // texts beside them.
    AddDictionary("PRBART", {{"KERN", "Kernprobe"}, {"WASSER", "Wasserprobe"}});
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "SNDREG", "SNDDAT", "PROBEN", "LAYERS"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
    AddTable(*FDefinitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
    TGClass_TableStructure* values = AddTable(*FDefinitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    SetNumeric(*values, {"DEPTH"});
    // The depth fields carry different units, ft here and cm and dm in PROBEN, and none is m. The
    // unit a column reports therefore shows which field it came from, and m shows that no field
    // supplied one.
    values->GetFieldDefs()->FindFieldDef("DEPTH")->SetField_Unit("ft");
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "PROBEN", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND", "WATER", "TOP"});
    SetNumeric(*samples, {"INVZBEG", "INVZEND", "TOP"});
    samples->GetFieldDefs()->FindFieldDef("INVZEND")->SetField_Unit("cm");
    // TOP is a second numeric field of the same table, so a series can name it as depth field in
    // place of the usual one.
    samples->GetFieldDefs()->FindFieldDef("TOP")->SetField_Unit("dm");
    AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "LAYERID", "DEPTH", "PETRO"});
    // The ids 7, 8 and 9 become FObjects[0] to FObjects[2] with the names B7, B8 and B9.
    for (std::int32_t id : {7, 8, 9}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation("PRJ001", id, *FDefinitions, "BOHRUNG");
      Row(*FObjects.back(), "GEN", {{"LONGNAME", "B" + std::to_string(id)}, {"ZCOORDB", "100"}});
    }

    // Only the first object enters the frame, so an object index of 1 is the sole valid one until
    // a test assigns FFrame->Objects.
    FSetup = std::make_unique<TDataSequenceInFrame<>>(std::vector<TG_Varnik*>{FObjects[0].get()});
    FFrame = FSetup->Frame;
    FColumn = FSetup->Column;
  }

  TGClass_VarnikObject& Object(std::size_t AIndex = 0) { return *FObjects[AIndex]; }

  // Rows are pairs of depth and value. The name is passed on as it stands, so a name with a prefix
  // such as "-> KIND" can be registered too.
  static TGClass_Table& Sequence(TGClass_VarnikObject& AObject, std::string_view AName,
                                 const std::vector<std::pair<const char*, const char*>>& ARows) {
    return AddTestSequence(AObject, AName, ARows);
  }

  // Needs scale parameters to be present: it must not be called between a reset of ScaleParams and
  // the next emplace.
  TTestScaleParams& Scale() { return *FFrame->ScaleParams; }

  // Declared before FSetup and so destroyed after it, because the frame refers to these objects
  // through plain pointers. FFrame and FColumn are borrowed from FSetup and end with it.
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TDataSequenceInFrame<>> FSetup;
  TTestElementFrame* FFrame = nullptr;
  TGClass_DrawDataSequence* FColumn = nullptr;
};

TEST_F(DataSequenceLoadTest, SourcesOfTheValues) {
  // This name also fits the KIND field of the sample rows below. The sequence holds 5 and 6 while
  // the field holds codes, so the loaded values tell which source was used.
  Sequence(Object(), "-> KIND", {{"1", "5"}, {"2", "6"}});
  Sequence(Object(), "Tip", {{"0", "1"}, {"3", "4"}});
  // Begin and end depth are equal in these rows, so the expected depths 1, 2 and 3 hold whichever
  // of the two is read.
  Row(Object(), "PROBEN", {{"INVID", "P1"}, {"INVZBEG", "1"}, {"INVZEND", "1"}, {"KIND", "KERN"}, {"WATER", "11"}});
  Row(Object(), "PROBEN", {{"INVID", "P2"}, {"INVZBEG", "2"}, {"INVZEND", "2"}, {"KIND", "WASSER"}, {"WATER", "12"}});
  Row(Object(), "PROBEN", {{"INVID", "P3"}, {"INVZBEG", "3"}, {"INVZEND", "3"}, {"KIND", "KERN"}, {"WATER", "13"}});
  struct TCase {
    const char* Name;
    const char* Kinds;
    const char* Formula;
    std::vector<std::string> Expected;
  };
  // "tip" finds the sequence "Tip", so case does not matter. TOP exists but is empty in the rows,
  // which yields three rows with blank values, while an unknown field yields no rows. The filter
  // KERN keeps the first and third sample, and the formula doubles 11, 12 and 13.
  const std::vector<TCase> cases = {
      // A registered sequence wins over the prefix's source; depth 0 is stored as entered.
      {"-> KIND", "", "", {"1|5", "2|6"}},
      {"tip", "", "", {"0.0001|1", "3|4"}},
      {"-> TOP", "", "", {"1|", "2|", "3|"}},
      {"-> NOFIELD", "", "", {}},
      {"-> WATER", "KERN", "", {"1|11", "3|13"}},
      {"-> WATER", "", "$param$ * 2", {"1|22", "2|24", "3|26"}},
      {"Missing", "", "", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the series of the previous case, so its name, filter and formula cannot carry over.
    FColumn->Series()->FreeAll();
    TGClass_DataSeqSerie& serie = AddSerie(*FColumn, c.Name);
    serie.ParamDef()->SetPVString(TGClass_DataSeqParam::ProbenartenIdent, c.Kinds);
    // Names the sample field that is compared with the kind codes; with an empty list of kinds it
    // filters nothing, as the "-> TOP" case shows.
    serie.ParamDef()->SetPVString(TGClass_DataSeqParam::ProbenartenFieldIdent, "KIND");
    serie.ParamDef()->SetPVString(TGClass_DataSeqParam::FormelIdent, c.Formula);
    FColumn->CreateElementPictures();
    // The braces wrap the expected rows in one object record. An empty Expected thus means that a
    // record exists without rows, not that nothing was loaded.
    EXPECT_EQ(Loaded(serie), std::vector<std::vector<std::string>>{c.Expected});
  }
}

TEST_F(DataSequenceLoadTest, ASimpleFormulaOnOneField) {
  struct TCase {
    const char* Formula;
    std::int32_t Field;
    std::vector<std::string> Expected;
  };
  // Cells that are not numbers, "x" and "", stay as they are. The placeholder is found in any of
  // these spellings and may occur twice: -1.5 * -1.5 gives 2.25. An empty formula changes nothing,
  // and a formula on the angle field leaves the value column alone.
  const std::vector<TCase> cases = {
      {"$PARAM$*2", kRawValueField, {"4", "x", "", "-3"}},
      {"($Param$) * ($PARAM$)", kRawValueField, {"4", "x", "", "2.25"}},
      {"", kRawValueField, {"2", "x", "", "-1.5"}},
      {"$PARAM$*10", kRawAngleField, {"2", "x", "", "-1.5"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Formula);
    auto table = CreateRawTable();
    for (const char* value : {"2", "x", "", "-1.5"}) table->AppendRecord()->SetValue(kRawValueField, value);
    // Only the first row has an angle, so 3 * 10 = 30 can be checked there.
    table->GetRecord(0)->SetValue(kRawAngleField, "3");
    // The table is changed in place, so each case builds a new one.
    CalculateSimpleParamFormel(*table, c.Formula, c.Field);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) values.push_back(table->GetRecord(i)->GetValue(kRawValueField));
    EXPECT_EQ(values, c.Expected);
    // The angle changes only when it is the chosen field; the formulas on the value field must
    // leave it at 3.
    EXPECT_EQ(table->GetRecord(0)->GetValue(kRawAngleField), c.Field == kRawAngleField ? "30" : "3");
  }
}

TEST_F(DataSequenceLoadTest, TheAngleFormulaWorksOnFieldThree) {
  Sequence(Object(), "Tip", {{"1", "5"}});
  TGClass_DataSeqSerie& serie = AddSerie(*FColumn, "Tip");
  serie.Graphic()->AngleParam()->SetFormula("$PARAM$+45");
  FColumn->CreateElementPictures();
  ASSERT_EQ(serie.SeriesData()->ObjectData.size(), 1u);
  // The angle field of a table sequence is empty: the formula cannot be computed and keeps it.
  EXPECT_EQ(serie.SeriesData()->ObjectData[0]->LoadedData->GetRecord(0)->GetValue(kRawAngleField), "");
  // A constant needs no input, so it fills the empty angle cell where "$PARAM$+45" could not. The
  // value field keeps its 5.
  serie.Graphic()->AngleParam()->SetFormula("45");
  FColumn->CreateElementPictures();
  // The record is looked up again from SeriesData, because the pictures were created anew since
  // the last check.
  EXPECT_EQ(serie.SeriesData()->ObjectData[0]->LoadedData->GetRecord(0)->GetValueReal(kRawAngleField), 45);
  EXPECT_EQ(serie.SeriesData()->ObjectData[0]->LoadedData->GetRecord(0)->GetValue(kRawValueField), "5");
}

TEST_F(DataSequenceLoadTest, OnlyTheObjectOfTheSeriesIsLoaded) {
  FFrame->Objects = {FObjects[0].get(), FObjects[1].get(), FObjects[2].get()};
  // Each object stores its own number as the value, so the loaded row names the object it came
  // from. The pointer from c_str stays valid until the end of the statement, which covers the
  // call.
  for (std::size_t i = 0; i < 3; ++i) Sequence(Object(i), "Tip", {{"1", std::to_string(i + 1).c_str()}});
  struct TCase {
    std::uint16_t Index;
    std::vector<std::vector<std::string>> Expected;
    std::string INVID;
  };
  // Index 2 selects Object(1), since the frame's positions count from 1. Here an empty Expected
  // means no object record at all.
  const std::vector<TCase> cases = {
      {2, {{"1|2"}}, Object(1).INVID_GetLocationINVID()},
      {3, {{"1|3"}}, Object(2).INVID_GetLocationINVID()},
      // Outside a multi-object frame index 0 names no object, as an index past the frame's does.
      {0, {}, ""},
      {4, {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    FColumn->Series()->FreeAll();
    TGClass_DataSeqSerie& serie = AddSerie(*FColumn, "Tip", c.Index);
    FColumn->CreateElementPictures();
    EXPECT_EQ(Loaded(serie), c.Expected);
    // Without a record there is no ObjectData[0] to read.
    if (!c.Expected.empty()) {
      EXPECT_EQ(serie.SeriesData()->ObjectData[0]->INVID, c.INVID);
    }
  }
}

TEST_F(DataSequenceLoadTest, StartOnDataSequenceTakesTheRangeOfTheValues) {
  struct TCase {
    const char* Name;
    bool Start;
    std::vector<std::pair<const char*, const char*>> Rows;
    double From, To;
    bool Auto;
  };
  // With the option on, the range runs from the smallest to the greatest depth and automatic
  // ranging goes off. In the other cases the parameters keep their starting state of 0, 0 and
  // automatic: a smallest depth of -1 blocks the change even though 30 is usable.
  const std::vector<TCase> cases = {
      {"values from 2.5 to 30", true, {{"2.5", "1"}, {"10", "2"}, {"30", "3"}}, 2.5, 30, false},
      {"option off", false, {{"2.5", "1"}, {"30", "3"}}, 0, 0, true},
      {"a negative smallest depth", true, {{"-1", "1"}, {"30", "3"}}, 0, 0, true},
      {"no values", true, {}, 0, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts from fresh parameters, as a range set by the previous case would otherwise still be
    // there.
    Scale() = TTestScaleParams();
    Scale().StartOnDataSequenceValue = c.Start;
    // The same sequence name is used again with other rows, so the old sequence has to go first.
    Object().DATASEQ_RemoveAll();
    Sequence(Object(), "Tip", c.Rows);
    FColumn->Series()->FreeAll();
    AddSerie(*FColumn, "Tip");
    FColumn->CreateElementPictures();
    EXPECT_DOUBLE_EQ(Scale().RangeFrom(), c.From);
    EXPECT_DOUBLE_EQ(Scale().RangeTo(), c.To);
    EXPECT_EQ(Scale().AutoRange(), c.Auto);
  }
}

TEST_F(DataSequenceLoadTest, PicturesWithAngleAndScaleFactorsAndStacking) {
  Sequence(Object(), "Tip", {{"1", "5"}, {"2", "6"}});
  Sequence(Object(), "Cone", {{"1", "1"}, {"2", "2"}});
  TGClass_DataSeqSerie& tip = AddSerie(*FColumn, "Tip");
  AddSerie(*FColumn, "Cone");
  Scale().UseAngleInGraphicValue = true;
  Scale().AngleFactorValue = 0.5;
  Scale().ScaleFactorValue = 2;
  FColumn->CreateElementPictures();
  const TSVO_DataSeqPics& pics = tip.SeriesData()->ObjectData[0]->SONPics;
  ASSERT_EQ(pics.Count(), 2);
  // 2 m times the angle factor 0.5, then times the scale factor 2.
  EXPECT_DOUBLE_EQ(pics.At(1)->LG, 2);
  // The limits span both series: the 1 comes from Cone and the 6 from Tip. They are values, not
  // depths, and the two factors do not change them.
  EXPECT_DOUBLE_EQ(FColumn->Series()->MinSonValue, 1);
  EXPECT_DOUBLE_EQ(FColumn->Series()->MaxSonValue, 6);

  FColumn->SOParams()->DrawSeries()->SeriesOptions()->SetDrawStapel(true);
  // Angle and scale factor go back to neutral before the stacked run.
  Scale().UseAngleInGraphicValue = false;
  Scale().ScaleFactorValue = 1;
  FColumn->CreateElementPictures();
  // Stacked: the first series' picture at 2 m holds the sum of both.
  std::vector<double> stacked;
  // Both picture lists are gathered, so the check does not depend on which of them holds the sum.
  // At 2 m it is 6 + 2 = 8, and small whole numbers compare exactly as doubles.
  for (const TSVO_DataSeqPic* pic : *tip.SeriesData()->StapelPics) stacked.push_back(pic->Wert);
  for (const TSVO_DataSeqPic* pic : tip.SeriesData()->ObjectData[0]->SONPics) stacked.push_back(pic->Wert);
  EXPECT_NE(std::find(stacked.begin(), stacked.end(), 8.0), stacked.end());
}

TEST_F(DataSequenceLoadTest, NothingWithoutScaleParametersOrObjects) {
  Sequence(Object(), "Tip", {{"1", "5"}});
  TGClass_DataSeqSerie& serie = AddSerie(*FColumn, "Tip");
  // Takes away the scale parameters while the object is still in the frame, then does the reverse
  // below, so that each absence is tested alone.
  FFrame->ScaleParams.reset();
  FColumn->CreateElementPictures();
  EXPECT_TRUE(Loaded(serie).empty());
  FFrame->ScaleParams.emplace();
  FFrame->Objects.clear();
  FColumn->CreateElementPictures();
  EXPECT_TRUE(Loaded(serie).empty());
  FFrame->Objects = {FObjects[0].get()};
  FColumn->CreateElementPictures();
  // With both back, the same series loads one record, which proves that the empty results above
  // came from what was taken away.
  EXPECT_EQ(Loaded(serie).size(), 1u);
}

TEST_F(DataSequenceLoadTest, RegisteredSequencesOfTheSeries) {
  Sequence(Object(), "Tip", {{"1", "5"}});
  struct TCase {
    const char* First;
    const char* Second;
    bool UseLink;
    bool Expected;
  };
  // The second name belongs to the series' link and counts only when the link is in use. The first
  // name must be that of a registered sequence: "-> Tip" is not, although "Tip" is.
  const std::vector<TCase> cases = {
      {"Tip", "", false, true},
      {"-> Tip", "", false, false},
      {"Cone", "Tip", true, true},
      {"Cone", "Tip", false, false},
      {"Cone", "Other", true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.First) + "/" + c.Second);
    FColumn->Series()->FreeAll();
    TGClass_DataSeqSerie& serie = AddSerie(*FColumn, c.First);
    serie.Graphic()->Link()->SetPVBoolean(TGClass_DataSeqLink::UseLinkIdent, c.UseLink);
    serie.Graphic()->Link()->ParamDef()->SetParamName(c.Second);
    // The function for a given object and the column's own method must agree. No pictures are
    // created first, so the answer does not depend on loaded data.
    EXPECT_EQ(UseLocSondData(*FColumn->Series(), Object()), c.Expected);
    EXPECT_EQ(FColumn->UseLocSondData(), c.Expected);
  }
}

TEST_F(DataSequenceLoadTest, DepthUnitAndGreatestDepth) {
  Sequence(Object(), "Tip", {{"1", "5"}, {"30", "6"}});
  // Begin and end differ here, so a greatest depth of 12 shows that the end of the sample counts,
  // not its begin.
  Row(Object(), "PROBEN", {{"INVID", "P1"}, {"INVZBEG", "1"}, {"INVZEND", "12"}, {"WATER", "11"}});
  struct TCase {
    std::vector<const char*> Names;
    const char* DepthField;
    const char* Unit;
    double MaxDepth;
  };
  // Naming TOP as depth field changes the unit to dm but leaves the depth at 12, as the row has no
  // TOP value. With ZCOORDB first, the unit stays m while the following series still supplies the
  // depth of 30.
  const std::vector<TCase> cases = {
      {{}, "", "m", 0},
      // The first series' sequence is missing: the second one's table gives the unit.
      {{"Missing", "Tip"}, "", "ft", 30},
      {{"-> WATER"}, "", "cm", 12},
      {{"-> WATER"}, "TOP", "dm", 12},
      {{"-+  ZCOORDB", "Tip"}, "", "m", 30},
      {{"Missing"}, "", "m", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Names.empty() ? "no series" : c.Names.front());
    FColumn->Series()->FreeAll();
    for (const char* name : c.Names)
      AddSerie(*FColumn, name).ParamDef()->SetPVString(TGClass_DataSeqParam::DepthFieldNameIdent, c.DepthField);
    // A column without series must still answer, with m and 0.
    if (c.Names.empty()) {
      EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), "m");
      EXPECT_EQ(FColumn->GetMaxTiefeParams(), 0);
      continue;
    }
    EXPECT_EQ(FColumn->INFO_GetDepthUnitSymbol(), c.Unit);
    EXPECT_DOUBLE_EQ(FColumn->GetMaxTiefeParams(), c.MaxDepth);
  }
}


TEST_F(DataSequenceLoadTest, ASeriesOfAllObjectsLoadsEachObjectUntilTheRequestIsCancelled) {
  for (std::size_t i = 0; i < 3; ++i) Sequence(Object(i), "Tip", {{"1", std::to_string(i + 1).c_str()}});
  // This frame joins the same graphic as the fixture's own frame and gets a separate column, so
  // FColumn plays no part here.
  TGClass_GraphicObjects* objects = FSetup->Graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TObjectListFrame>(objects));
  frame->ObjectGraphics = FSetup->ObjectGraphics.get();
  // A gap in the frame's positions is skipped.
  frame->Objects = {FObjects[0].get(), nullptr, FObjects[2].get()};
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* column = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawDataSequence>(members));
  // In this kind of frame index 0 stands for all objects, unlike in the frame of the fixture.
  TGClass_DataSeqSerie& all = AddSerie(*column, "Tip", 0);
  // Index 3 counts positions including the gap, so it still means the third object.
  TGClass_DataSeqSerie& second = AddSerie(*column, "Tip", 3);
  column->CreateElementPictures();
  // The gap adds no empty record: the third object's data directly follows the first's.
  EXPECT_EQ(Loaded(all), (std::vector<std::vector<std::string>>{{"1|1"}, {"1|3"}}));
  EXPECT_EQ(Loaded(second), (std::vector<std::vector<std::string>>{{"1|3"}}));
  // Every record of a series of all objects gets its pictures, a single-object series only one.
  EXPECT_EQ(all.SeriesData()->ObjectData[1]->SONPics.Count(), 1);

  // Cancelled while the first object is handed out: what was loaded so far stays.
  TVDORequestCancelScope scope;
  // With 0 the cancellation comes with the first object handed out. The scope above has to be
  // alive during the call that follows.
  frame->CancelAfter = 0;
  column->CreateElementPictures();
  // The two records of the earlier run are replaced, and the third object is no longer reached.
  EXPECT_EQ(Loaded(all), (std::vector<std::vector<std::string>>{{"1|1"}}));
}

// The drawings' classes offered before the measurement database's fixture registers its own.
struct TDrawingClassesFirst {
  // Serves as a base class because bases are constructed in the order they are listed, ahead of
  // the members. The static variable limits the call to once per process.
  TDrawingClassesFirst() {
    static const bool provided = (ProvideDrawingTestClasses(), true);
    (void)provided;
  }
};

// A frame with a source query, whose objects are the location "PRJ0010012".
class TQueryFrame : public TTestElementFrame {
 public:
  TG_Varnik* SourceQuery = nullptr;  // not owned
  // Ignores the name asked for: a null SourceQuery plays the part of a query that does not exist.
  TG_Varnik* DATA_GetSourceQuery(std::string_view) override { return SourceQuery; }
  void DATA_GetObjectIdentifiers(std::int32_t, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    // The type and id must match the key under which the fixture stores the query's rows, or they
    // would not be found.
    ObjectType = tmofot_location;
    ObjectID = "PRJ0010012";
    MesPointINVID.clear();
  }
};

// Sample measurements and a frame query's rows through the frame's measurement list.
class DataSequenceMeasurementLoadTest : private TDrawingClassesFirst, public TMeasurementSampleDatabaseTest {
 protected:
  DataSequenceMeasurementLoadTest() : TMeasurementSampleDatabaseTest("dsqload-mes") {
    RegisterFormelTreeEvaluator();
    // The ids are those of the two samples in FObject, which links the values 7 and 8 to their
    // depths.
    AddMeasurement(kSDMType, 1, "PRJ0010012PRB001", "7");
    AddMeasurement(kSDMType, 2, "PRJ0010012PRB002", "8");
    FFrame->Database = FDatabase;
    FFrame->MesData = FListHandle.get();
    // This one series serves all cases of the test, which change its settings instead of adding
    // new ones.
    FSerie = &AddSerie(*FColumn, "-}  MSD:PH");

    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    rows->GetFieldDefs()->AddField("DEPTH", "N", 10, 2);
    rows->GetFieldDefs()->AddField("PH", "N", 10, 2);
    // The rows are entered with depth 3 before depth 1, so the expected order 1, 3 shows that
    // loading sorts them.
    for (const auto& [depth, value] : std::vector<std::pair<const char*, const char*>>{{"3", "6"}, {"1", "9"}}) {
      TGClass_Record& record = *rows->AppendRecord();
      // Positions 0 and 1 follow the order in which DEPTH and PH were added above.
      record.SetValue(0, depth);
      record.SetValue(1, value);
    }
    FQuery->LoadedResults.Add(tmofot_location, "PRJ0010012", std::move(rows));
  }

  // The members are initialised in this order, before the constructor body: FSetup needs FObject,
  // and FFrame and FColumn are read from FSetup. Moving them would read members that are not set
  // up yet.
  std::unique_ptr<TGClass_VarnikObject> FObject =
      ObjectWithSamples({{"PRJ0010012PRB001", "0", "1"}, {"PRJ0010012PRB002", "1", "2"}});
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<IGroupMeasurementList> FListHandle = MeasurementListHandle(*FList);
  TDataSequenceInFrame<TQueryFrame> FSetup{{FObject.get()}};
  TQueryFrame* FFrame = FSetup.Frame;
  TGClass_DrawDataSequence* FColumn = FSetup.Column;
  TGClass_DataSeqSerie* FSerie = nullptr;
};

TEST_F(DataSequenceMeasurementLoadTest, MeasurementsAndQueryRowsThroughTheMeasurementList) {
  struct TCase {
    const char* Name;
    const char* Param;
    const char* Query;
    bool Holder;
    bool WithQuery;
    std::vector<std::string> Expected;
  };
  // The samples reach from 0 to 1 and from 1 to 2, and each value stands at the lower end: 7 at 1
  // and 8 at 2. The start at 0 is a row without a value. Query rows need the measurement list as
  // well, so without it they are missing too.
  const std::vector<TCase> cases = {
      {"sample measurements", "-}  MSD:PH", "", true, false, {"0|", "1|7", "2|8"}},
      {"without a measurement list", "-}  MSD:PH", "", false, false, {}},
      {"an unknown parameter", "-}  MSD:LF", "", true, false, {}},
      {"an unknown data type", "-}  XYZ:PH", "", true, false, {}},
      {"query rows in depth order", "PH", "FrameQuery", true, true, {"1|9", "3|6"}},
      {"no such query", "PH", "FrameQuery", true, false, {}},
      {"query without a measurement list", "PH", "FrameQuery", false, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FSerie->ParamDef()->SetParamName(c.Param);
    FSerie->ParamDef()->SetQueryName(c.Query);
    // The query's rows have a DEPTH column that must be named; sample measurements leave the name
    // empty.
    FSerie->ParamDef()->SetPVString(TGClass_DataSeqParam::DepthFieldNameIdent, c.WithQuery ? "DEPTH" : "");
    FFrame->MesData = c.Holder ? FListHandle.get() : nullptr;
    FFrame->SourceQuery = c.WithQuery ? FQuery.get() : nullptr;
    FColumn->CreateElementPictures();
    // One object record is expected in every case, even when nothing could be read into it.
    EXPECT_EQ(Loaded(*FSerie), std::vector<std::vector<std::string>>{c.Expected});
  }
}

}  // namespace
}  // namespace varnik
