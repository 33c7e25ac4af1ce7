// Depth sequences from sample measurements on SQLite: shared interval boundaries written once,
// zero-height intervals, middle and top points, one value per INVID, and the legend macros; and
// from a frame query's rows, selected by the pre-selection and sorted by depth.
#include "drawings/dataseq/DepthSequences.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "drawings/legends/LegendMacroFilling.h"
#include "drawings/legends/LegendMacros.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/tests/support/MeasurementSampleDatabase.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// Fixture for the sample and query sequences: each test writes into a fresh text table from
// DestTable and compares it as the strings that Rows makes of it. The database, FList and
// ObjectWithSamples come from the base class.
class DepthSequencesTest : public TMeasurementSampleDatabaseTest {
 protected:
  DepthSequencesTest() : TMeasurementSampleDatabaseTest("depthsequences") {}

  // The order of the names is the contract with Rows, which reads columns by index: 0 is DEPTH, 1
  // is VALUE, 2 is LABEL. All are text fields, so a depth keeps the decimals it was written with
  // and "0" can be told from "0.0000" in the expectations.
  static std::unique_ptr<TGClass_Table> DestTable() {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const char* name : {"DEPTH", "VALUE", "LABEL", "ANGLE"}) table->GetFieldDefs()->AddField(name, "C", 30, 0);
    return table;
  }

  // "depth=value" per destination row ("depth" alone for a row without value), "/label" after.
  static std::vector<std::string> Rows(const TGClass_Table& dest) {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < dest.GetRecordCount(); ++i) {
      const TGClass_Record& row = *dest.GetRecord(i);
      // A step's start row has a depth and no value, so it shows as "1", while its end row shows
      // as "1=7"; with a label that becomes "1=7/a". ANGLE, column 3, is left out, so these
      // comparisons say nothing about it.
      rows.push_back(row.GetValue(0) + (row.GetValue(1).empty() ? "" : "=" + row.GetValue(1)) +
                     (row.GetValue(2).empty() ? "" : "/" + row.GetValue(2)));
    }
    return rows;
  }

  // The collection creates each macro from the class it is given and returns it as a base type,
  // hence the cast before SetMacro. Macros stand in the order of the texts, so LegendMacro(0)
  // belongs to the first.
  static std::unique_ptr<TGClass_LegendMacros> Macros(std::initializer_list<const char*> texts) {
    auto macros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
    for (const char* text : texts)
      static_cast<TGClass_LegendMacro*>(macros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()))
          ->SetMacro(text);
    return macros;
  }

  // Runs one whole sample sequence for the parameter MSD:PH: loads the measurements of the given
  // INVIDs, then has MakeMesSondi write the depth rows. List and destination are new on each call,
  // so cases cannot see each other's rows. The INVIDs stay in the caller's order, and that order
  // affects the result.
  std::vector<std::string> Sequence(TGClass_VarnikObject& object, const std::vector<std::string>& invids,
                                    std::uint8_t display, std::string_view zEnd = "") {
    TStringList list;
    for (const std::string& invid : invids) list.Add(invid);
    const TStringList dataTypes({"MSD"});
    auto dest = DestTable();
    auto measurements = NewList();
    measurements->LoadDataGraphic(kMeasurementListDatabaseName, list, dataTypes, {}, "");
    MakeMesSondi(*measurements, &object, "MSD:PH", zEnd, "", "", "", dsqsource_MESSamples, list, dataTypes, nullptr,
                 display, *dest);
    return Rows(*dest);
  }
};

// The measurements and samples are set up once and only read by the cases, which vary the INVIDs
// and the display: 0 gives steps, 1 a point in the middle of the interval, 2 a point at its top.
TEST_F(DepthSequencesTest, SampleIntervalsBecomeStepsOrPoints) {
  AddMeasurement(kSDMType, 1, "PRJ0010012PRB001", "7");
  AddMeasurement(kSDMType, 2, "PRJ0010012PRB002", "8");
  AddMeasurement(kSDMType, 3, "PRJ0010012PRB003", "9");
  AddMeasurement(kSDMType, 4, "PRJ0010012PRB004", "5");
  AddMeasurement(kSDMType, 7, "PRJ0010012PRB005", "6");
  // The second sample's two records: only the last non-empty value counts.
  AddMeasurement(kSDMType, 5, "PRJ0010012PRB002", "8.5");
  // This later record carries only TEMP and no PH. The expected 8.5 therefore shows that an empty
  // value in a newer record does not displace the last one that was filled.
  AddSample(*FDatabase, kSDMType, 6, "PRJ0010012PRB002", "01.03.2020", "11:00", "S6");
  AddTab01Row(*FDatabase, kSDMType, 6, "PRJ0010012PRB002", "01.03.2020", {{"TEMP", "12"}});
  // Each sample is INVID, upper depth and lower depth. PRB001 and PRB002 touch at 1; PRB003 and
  // PRB005 have no height, one at the surface and one at depth 3.
  auto object = ObjectWithSamples({{"PRJ0010012PRB001", "0", "1"},
                                   {"PRJ0010012PRB002", "1", "2"},
                                   {"PRJ0010012PRB003", "0", "0"},
                                   {"PRJ0010012PRB004", "2", "4"},
                                   {"PRJ0010012PRB005", "3", "3"}});
  struct TCase {
    const char* Name;
    std::vector<std::string> Invids;
    std::uint8_t Display;
    std::vector<std::string> Expected;
  };
  // In depth order, 0-1 and 1-2 give "0", "1=7", "2=8.5": the second interval starts where the
  // first ended, so no new start row is written. Given in reverse, the start row "1" remains and
  // is sorted in before "1=7". Without height, 3-3 is widened upwards to 2.9999-3, while 0-0
  // cannot go above ground and lands at 0.0001. Middle points are (0+1)/2 = 0.5 and (2+4)/2 = 3.
  const std::vector<TCase> cases = {
      {"adjacent intervals share their boundary",
       {"PRJ0010012PRB001", "PRJ0010012PRB002"}, 0, {"0", "1=7", "2=8.5"}},
      {"INVIDs merged into one depth order", {"PRJ0010012PRB002", "PRJ0010012PRB001"}, 0, {"0", "1", "1=7", "2=8.5"}},
      {"an interval of no height at 0", {"PRJ0010012PRB003"}, 0, {"0.0001=9"}},
      {"an interval of no height below ground", {"PRJ0010012PRB005"}, 0, {"2.9999", "3=6"}},
      {"middle points", {"PRJ0010012PRB004", "PRJ0010012PRB001"}, 1, {"0.5000=7", "3.0000=5"}},
      {"top points", {"PRJ0010012PRB004"}, 2, {"2.0000=5"}},
      {"no INVIDs", {}, 0, {}},
  };
  for (const TCase& c : cases) {
    // Names the case in every failure message of this round, as all cases share the one
    // expectation below.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Sequence(*object, c.Invids, c.Display), c.Expected);
  }
}

// Calls FillLegendMacros directly with a hand-made table, so the result depends on the table's
// field definitions and its first row and not on a sequence run before.
TEST_F(DepthSequencesTest, LegendMacrosQuoteTheParameterAndTheFirstRow) {
  auto object = ObjectWithSamples();
  auto data = TG_Varnik::CreateRoot<TGClass_Table>();
  // The field name must match the parameter named in the call, because the unit for
  // $%MESPARAMUNIT$ is taken from this field.
  TGClass_FieldDef* field = data->GetFieldDefs()->AddField("MSD:PH", "N", 10, 2);
  field->SetField_Unit("mg/l");
  data->GetFieldDefs()->AddField("DEPTH", "N", 10, 2);
  // Only the parameter's column is filled; DEPTH stays without a value in the one row there is.
  data->AppendRecord()->SetValue(0, "7");
  auto macros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
  // The first macro name is in lower case on purpose: names are matched without regard to case.
  // The x axis stands for the parameter and the y axis for the depth.
  for (const char* text : {"$%mesparamshort$ [$%MESPARAMUNIT$] $%XAXISPARAMSHORT$", "$%YAXISPARAMSHORT$ von $DEPTH$"}) {
    auto* macro = static_cast<TGClass_LegendMacro*>(macros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
    macro->SetMacro(text);
  }
  // The parameter is passed with blanks and dollar signs around it. Both have to be stripped, and
  // the "MSD:" prefix dropped, for the short name to come out as "PH".
  FillLegendMacros(*FList, object.get(), "", nullptr, 9, "", nullptr, nullptr, " $MSD:PH$ ", "$DEPTH$", macros.get(),
                   nullptr, *data);
  EXPECT_EQ(macros->LegendMacro(0)->LegendText, "PH [mg/l] PH");
  // Compares just the ten characters of "DEPTH von ", since the first row holds no depth and the
  // text after them is not part of this test.
  EXPECT_EQ(macros->LegendMacro(1)->LegendText.substr(0, 10), "DEPTH von ");
  // Without an object nothing is written.
  macros->LegendMacro(0)->LegendText = "alt";
  // "alt" serves as a marker: had the call touched the macro despite the null object, the text
  // would have changed.
  FillLegendMacros(*FList, nullptr, "", nullptr, 9, "", nullptr, nullptr, "$MSD:PH$", "", macros.get(), nullptr, *data);
  EXPECT_EQ(macros->LegendMacro(0)->LegendText, "alt");
}

// A frame query whose loaded result for location "PRJ0010012" holds five rows out of depth order:
// intervals ZBEG-DEPTH 1-2, 0-1, 0-0, 3-3 and one without a begin depth.
class QueryDepthSequencesTest : public DepthSequencesTest {
 protected:
  // The members with initialisers, FQuery among them, are built before this body runs, so the
  // finished table can be handed over at its end.
  QueryDepthSequencesTest() {
    RegisterFormelTreeEvaluator();  // the selectors' conditions
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs& fields = *rows->GetFieldDefs();
    fields.AddField("DEPTH", "N", 10, 2);
    fields.AddField("ZBEG", "N", 10, 2);
    TGClass_FieldDef* ph = fields.AddField("PH", "N", 10, 2);
    ph->SetField_Unit("mg/l");
    ph->SetField_Long("pH-Wert");
    fields.AddField("NAME", "C", 10, 0);
    // The tuples run depth, begin, value, name, matching the order in which the fields were added.
    // The depths 2, 1, 0, 3, 4 make an unsorted result visible at once.
    for (const auto& [depth, begin, value, name] : std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"2", "1", "8", "b"}, {"1", "0", "7", "a"}, {"0", "0", "9", "z"}, {"3", "3", "6", "c"}, {"4", "", "5", "d"}}) {
      TGClass_Record& record = *rows->AppendRecord();
      record.SetValue(0, depth);
      record.SetValue(1, begin);
      record.SetValue(2, value);
      record.SetValue(3, name);
    }
    // Ownership of the table passes to the query, filed under the kind location and the frame
    // object. A lookup with another frame object, such as "PRJ0010013", finds no rows.
    FQuery->LoadedResults.Add(tmofot_location, kFrameObject, std::move(rows));
  }

  static constexpr std::string_view kFrameObject = "PRJ0010012";
  std::unique_ptr<TGClass_GQSingleQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<TGClass_VarnikObject> FObject = ObjectWithSamples();
};

TEST_F(QueryDepthSequencesTest, RowsBecomePointsOrStepsInDepthOrder) {
  struct TCase {
    const char* Name;
    std::string_view FrameObject, Value, Depth, Begin, Label, Selector;
    std::vector<std::string> Expected;
  };
  // Without a begin field each row becomes one point, with the depth as stored. With ZBEG the rows
  // become steps with four decimals: 3-3 turns into 2.9999 and 3.0000=6, and the row at depth 4 is
  // missing because it has no begin. The selector "$PH$ > 6" drops the values 6 and 5, leaving
  // depths 0 to 2. An unknown field gives no rows and no exception.
  const std::vector<TCase> cases = {
      {"points, sorted by depth", kFrameObject, "PH", "DEPTH", "", "", "", {"0=9", "1=7", "2=8", "3=6", "4=5"}},
      {"steps: shared boundary once, no height at 0 and below, no begin skipped", kFrameObject, "PH", "DEPTH", "ZBEG",
       "", "", {"0.0000", "0.0001=9", "1.0000=7", "2.0000=8", "2.9999", "3.0000=6"}},
      {"labels from the sorted rows", kFrameObject, "PH", "DEPTH", "", "$NAME$", "",
       {"0=9/z", "1=7/a", "2=8/b", "3=6/c", "4=5/d"}},
      {"the pre-selection's selectors select the query rows", kFrameObject, "PH", "DEPTH", "", "", "$PH$ > 6",
       {"0=9", "1=7", "2=8"}},
      {"another frame object has no rows", "PRJ0010013", "PH", "DEPTH", "", "", "", {}},
      {"no such depth field", kFrameObject, "PH", "TEUFE", "", "", "", {}},
      {"no such parameter", kFrameObject, "LF", "DEPTH", "", "", "", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    // The pre-selection object is passed in every case; without a selector it is simply empty and
    // lets all rows through.
    if (!c.Selector.empty()) preSelection->GetSelectors()->AddSelector(c.Selector, "");
    auto dest = DestTable();
    MakeQuerySondi(*FList, FObject.get(), *FQuery, tmofot_location, c.FrameObject, c.Value, c.Depth, c.Begin, c.Label,
                   dsqsource_Query, preSelection.get(), nullptr, *dest);
    EXPECT_EQ(Rows(*dest), c.Expected);
  }
}

// The legend quotes the parameter's field and the first of the sorted, selected rows; a query
// without rows leaves the legend as it was.
TEST_F(QueryDepthSequencesTest, LegendMacrosQuoteTheParameterAndTheShallowestSelectedRow) {
  struct TCase {
    const char* Name;
    std::string_view FrameObject, Selector;
    std::string Expected;
  };
  // Sorted by depth the first row is depth 0 with the name z; unsorted it would be b. "$PH$ < 9"
  // removes z, whose value is 9, and the next shallowest row is depth 1, named a.
  const std::vector<TCase> cases = {
      {"every row", kFrameObject, "", "PH [mg/l] pH-Wert ab z"},
      {"selected rows", kFrameObject, "$PH$ < 9", "PH [mg/l] pH-Wert ab a"},
      {"no rows", "PRJ0010013", "", "alt"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    if (!c.Selector.empty()) preSelection->GetSelectors()->AddSelector(c.Selector, "");
    auto macros = Macros({"$%MESPARAMSHORT$ [$%MESPARAMUNIT$] $%MESPARAMLONG$ ab $NAME$"});
    // Set before the call so that the case without rows can tell an untouched legend from one that
    // was filled with nothing.
    macros->LegendMacro(0)->LegendText = "alt";
    auto dest = DestTable();
    MakeQuerySondi(*FList, FObject.get(), *FQuery, tmofot_location, c.FrameObject, "PH", "DEPTH", "", "",
                   dsqsource_Query, preSelection.get(), macros.get(), *dest);
    EXPECT_EQ(macros->LegendMacro(0)->LegendText, c.Expected);
  }
}

}  // namespace
}  // namespace varnik
