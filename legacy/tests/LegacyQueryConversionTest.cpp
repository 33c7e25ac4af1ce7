// The conversion of stored queries of version 2: partial queries, a group's members and
// projects, the measurement selections with their filter lines, and the converted query saved
// and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ProjectDefinitions.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/queries/LegacyObjectQuery.h"
#include "legacy/tests/support/LegacyQueryStreams.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Selectors.h"
#include "model/tables/SystemStructures.h"
#include "query/LegacyObjectQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// Writes stored version 2 queries to a file, loads them as current queries and checks what the
// conversion made of them; filter lines are also converted by direct calls. The fixture provides
// the system structures and a measurement description with one data type, W01, whose field types
// decide how a filter value is written. Load goes through the ordinary file loader, so conversion
// happens as part of loading. The last test saves a converted query and loads it again to compare
// the two.
class LegacyQueryConversionTest : public TDrawingTest {
 protected:
  LegacyQueryConversionTest() : TDrawingTest("legacy-query-conversion") {
    RegisterLegacyStreamClasses();
    // The structures are shared beyond this fixture, so they are built if absent, and the flag
    // records whether the destructor has to free them.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    CreateSystemMeasurementDescription();
    // The fields cover three ways of writing a value: NAME as quoted text, DATE as a quoted date
    // with the year first, NO3 as a bare number. XYZ, used in the cases, is not among them and so
    // counts as unknown.
    FWater = SystemMeasurementDescription()->GetDataTypes()->AddDataType("W01");
    TGClass_FieldDefs& fields = *DataTypeParameterGroups(*FWater)->AddGroup("P", "P")->GetParamDefs();
    fields.AddField("NAME", "C", 40, 0);
    fields.AddField("DATE", "D", 10, 0);
    fields.AddField("NO3", "N", 10, 2);
  }
  // The description goes first, in reverse order of creation, and FWater must not be used after
  // that.
  ~LegacyQueryConversionTest() override {
    FreeSystemMeasurementDescription();
    if (FCreatedStructures) FreeSystemStructures();
  }

  // Each call overwrites OLD.VSQ. The parts the tests refer to belong to the returned query, so it
  // has to be kept while they are in use.
  std::unique_ptr<TGClass_GQQuery> Load(const std::string& bytes) {
    WriteBytes("OLD.VSQ", bytes);
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->LoadVarnikClassFromFile(PathOf("OLD.VSQ"), true);
    return query;
  }

  static TGClass_PreSelections& PreSelectionsOf(const TGClass_GQQuery& query) {
    auto* preSelections = dynamic_cast<TGClass_PreSelections*>(query.QuerySelections());
    EXPECT_NE(preSelections, nullptr);
    return *preSelections;
  }

  TGClass_MeasurementDataType* FWater = nullptr;
  bool FCreatedStructures = false;
};

TEST_F(LegacyQueryConversionTest, AGroupConvertsItsPartsMembersAndProjects) {
  auto query = Load(ConvertibleQueryStream(
      lqt_Group, {{"$U - A - B"}, {"A-B"}, {" - "}, {"LOC", true}}, {}));
  EXPECT_EQ(query->QueryName(), "Old wells");
  EXPECT_EQ(query->QueryType(), gqgqt_LocTypes);
  EXPECT_EQ(query->QueryExecuteType(), gqqet_group);
  EXPECT_EQ(query->QueryResultType(), gqqrt_loc);
  EXPECT_EQ(query->Queries()->SortType(), gqsqs_DescSort);

  struct Expected {
    TGQ_SingleQueryType Type;
    std::vector<std::string> Tables;
  };
  // The table text decides kind and names. In $U - A - B the $U is a marker for a user join and
  // not a table; A-B without it is a default join, and blanks round the dash make no difference. A
  // lone dash names no table and gives a template. The fourth part has its SQL flag set, which
  // makes LOC a user SQL part.
  const Expected expected[] = {{gqsqt_UserJoin, {"A", "B"}},
                               {gqsqt_DefaultJoin, {"A", "B"}},
                               {gqsqt_UserTemplate, {}},
                               {gqsqt_UserSQL, {"LOC"}}};
  TGClass_GQSingleQueries& singles = *query->SingleQueries();
  ASSERT_EQ(singles.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TGClass_GQSingleQuery& single = *singles.SingleQueryAt(i);
    EXPECT_EQ(single.QueryName(), "Part " + std::to_string(i + 1));
    EXPECT_EQ(single.QueryType(), expected[i].Type);
    TStringList tables;
    single.Tables()->GetTableNames(tables);
    EXPECT_EQ(std::vector<std::string>(tables.begin(), tables.end()), expected[i].Tables);
    EXPECT_TRUE(single.PreviewTableValues());
    ASSERT_EQ(single.Where()->OrCount(), 2);
    EXPECT_EQ(single.Where()->OrAt(0)->AndCount(), 2);
    const TGClass_GQAnd& name = *single.Where()->OrAt(0)->AndAt(1);
    EXPECT_EQ(name.FieldName(), "LOC.NAME");
    EXPECT_EQ(name.Condition(), "LIKE 'B%'");
    EXPECT_TRUE(name.ParamRequired());
    EXPECT_EQ(single.Where()->OrAt(1)->AndAt(0)->FieldName(), "LOC.TYPE");
    ASSERT_EQ(single.Visuals()->Count(), 3);
    EXPECT_EQ(single.Visuals()->VisualAt(0)->ExtendText(), "Name");
    EXPECT_EQ(single.Visuals()->VisualAt(0)->SortType(), gqvs_AscSort);
    EXPECT_EQ(single.Visuals()->VisualAt(1)->SortType(), gqvs_DescSort);
    EXPECT_EQ(single.Visuals()->VisualAt(2)->SortType(), gqvs_NoSort);
  }
  EXPECT_EQ(singles.SingleQueryAt(3)->UserSQL()->SQL(), "SELECT 1");
  // A part without the SQL flag still has its SQL object, with an empty text.
  EXPECT_EQ(singles.SingleQueryAt(0)->UserSQL()->SQL(), "");

  // Two entries of one project give it once; the object of another kind is skipped.
  TGClass_GQResult& result = *query->QueryResult();
  // PRJ002 has an object below but no project here: an object's project need not be in the project
  // list.
  ASSERT_EQ(result.Projects()->Count(), 1);
  const auto& project = *result.Projects()->FindProjectParams("PRJ001");
  EXPECT_EQ(project.PrjName(), "Harbour");
  EXPECT_EQ(project.PrjAlias(), "HB");
  EXPECT_EQ(project.PrjOptions(), 5u);
  EXPECT_EQ(project.PrjAuthor(), "Meier");
  EXPECT_DOUBLE_EQ(project.PrjCreateDate(), 36526.5);
  EXPECT_EQ(project.PrjDatabaseName(), "DB1");
  TGClass_GQResultObjects& objects = *result.Objects();
  ASSERT_EQ(objects.ObjectCount(), 3);
  // Locations are found by project and number together, measuring points by their ID alone.
  ASSERT_NE(objects.FindLocationObject("PRJ001", 17), nullptr);
  EXPECT_EQ(objects.FindLocationObject("PRJ001", 17)->VisName(), "B 17");
  EXPECT_NE(objects.FindLocationObject("PRJ002", 3), nullptr);
  ASSERT_NE(objects.FindMesPointObject("INV-0001"), nullptr);
  EXPECT_EQ(objects.FindMesPointObject("INV-0001")->VisName(), "GW 1");
}

// Built by the same helper as the group, which gave three objects and one project. With this query
// type both lists exist but are empty.
TEST_F(LegacyQueryConversionTest, ASelectionQueryKeepsAnEmptyResult) {
  auto query = Load(ConvertibleQueryStream(lqt_MultiPrjSQL, {{"LOC"}}, {}));
  EXPECT_EQ(query->QueryExecuteType(), gqqet_sqlselect);
  EXPECT_EQ(query->ObjectCount(), 0);
  EXPECT_EQ(query->QueryResult()->Projects()->Count(), 0);
}

TEST_F(LegacyQueryConversionTest, FilterLinesBecomeSelectionExpressions) {
  const std::string longName(300, 'x');
  // A limit of 255 on either bytes or characters would cut this value; its case expects it whole.
  std::string umlauts;
  for (int i = 0; i < 130; ++i) umlauts += "\xC3\xA4";  // "ä": 260 characters, 520 bytes
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string expected;
  };
  // Conditions sit at even positions, connectors between them. The date 01.02.2003 is the first of
  // February and turns into 20030201; the jokers * and ? become % and _. A single line is written
  // bare, while several lines give each surviving condition its own brackets, even if just one is
  // left, as in ($NO3$>1). With the unknown in the middle, XYZ takes AND along and OR joins its
  // neighbours.
  const Case cases[] = {
      {"date field", {"DATE = 01.02.2003"}, "$DATE$='20030201'"},
      {"like with jokers", {"NAME LIKE A*?"}, "$NAME$ LIKE 'A%_'"},
      {"has a list", {"NAME HAS A,B"}, "$NAME$ HAS ('A','B')"},
      {"has one value", {"NAME HAS A"}, "$NAME$ HAS 'A'"},
      {"apostrophe doubled", {"NAME = O'Brien"}, "$NAME$='O''Brien'"},
      {"two signs taken whole", {"NO3 <= 5"}, "$NO3$<=5"},
      {"brackets around", {"(NO3 <> 5 ))"}, "$NO3$<>5"},
      {"greater or equal", {"NO3 >= 5"}, "$NO3$>=5"},
      {"system data field", {"SMPNAME = P1"}, "$SMPNAME$='P1'"},
      {"is null", {"NAME IS NULL"}, "$NAME$IS NULL"},
      {"is not null", {"NAME IS NOT NULL"}, "$NAME$IS NOT NULL"},
      {"past 255 characters", {"NAME = " + umlauts}, "$NAME$='" + umlauts + "'"},
      {"unknown long field", {longName + " = 1"}, ""},
      {"unknown field alone", {"XYZ = 1"}, ""},
      {"no operator", {"NAME"}, ""},
      {"two conditions", {"NO3 > 1", " AND ", "NAME = A"}, "($NO3$>1) AND ($NAME$='A')"},
      // A dropped condition takes the connector before it, after it when it is the first.
      {"unknown first", {"XYZ = 1", " AND ", "NO3 > 1", " OR ", "NAME = A"}, "($NO3$>1) OR ($NAME$='A')"},
      {"unknown in the middle", {"NO3 > 1", " AND ", "XYZ = 1", " OR ", "NAME = A"}, "($NO3$>1) OR ($NAME$='A')"},
      {"unknown last", {"NO3 > 1", " AND ", "NAME = A", " OR ", "XYZ = 1"}, "($NO3$>1) AND ($NAME$='A')"},
      {"all but one unknown", {"XYZ = 1", " AND ", "XYZ = 2", " OR ", "NO3 > 1"}, "($NO3$>1)"},
  };
  for (const Case& c : cases) {
    TLegacySelector selector{"W01", "S", c.lines, ""};
    EXPECT_EQ(ConvertLegacyFilterExpression(selector, FWater), c.expected) << c.name;
  }
  // Without a data type no field can be looked up, so even a line that converts with FWater gives
  // an empty text.
  EXPECT_EQ(ConvertLegacyFilterExpression({"W01", "S", {"NO3 > 1"}, ""}, nullptr), "");
}

// The flag of a selection changes how its filters count. Unset, each filter with lines gives a
// selector tied to its data type. Set, the first filter alone decides: All takes First and drops
// Second, and All empty gets no selector because its First has no lines, although Second has one.
TEST_F(LegacyQueryConversionTest, SelectionsBecomePreSelections) {
  const std::vector<TTestSelection> selections = {
      {"Water",
       false,
       {{"W01", "Nitrate", {"NO3 > 1", " AND ", "XYZ = 1"}}, {"W01", "Empty", {}}, {"W99", "Other", {"NO3 > 1"}}}},
      {"All empty", true, {{"W01", "First", {}}, {"W01", "Second", {"NO3 > 1"}}}},
      {"All", true, {{"W01", "First", {"NAME LIKE B*"}}, {"W01", "Second", {"NO3 > 1"}}}},
  };
  auto query = Load(ConvertibleQueryStream(lqt_SinglePrjSQL, {{"LOC"}}, selections));
  TGClass_PreSelections& preSelections = PreSelectionsOf(*query);
  // A selection that ends up without selectors still counts, so the positions match the stored
  // ones.
  ASSERT_EQ(preSelections.Count(), 3);

  const TGClass_PreSelection& water = *preSelections.PreSelection(0);
  EXPECT_EQ(water.SelectionName(), "Water");
  ASSERT_EQ(water.GetSelectors()->Count(), 2);  // the empty filter is passed over
  const TGClass_Selector& nitrate = *water.GetSelectors()->Selector(0);
  EXPECT_EQ(nitrate.SelectorName(), "Nitrate");
  EXPECT_EQ(nitrate.SelectionObject(), "W01");
  // XYZ is dropped with its AND; the brackets stay because three lines were stored.
  EXPECT_EQ(nitrate.ExpressionMacro(), "($NO3$>1)");
  // A data type the description lacks leaves the expression empty.
  EXPECT_EQ(water.GetSelectors()->Selector(1)->SelectionObject(), "W99");
  EXPECT_EQ(water.GetSelectors()->Selector(1)->ExpressionMacro(), "");

  EXPECT_EQ(preSelections.PreSelection(1)->GetSelectors()->Count(), 0);
  const TGClass_PreSelection& all = *preSelections.PreSelection(2);
  ASSERT_EQ(all.GetSelectors()->Count(), 1);
  EXPECT_EQ(all.GetSelectors()->Selector(0)->SelectorName(), "First");
  // Not tied to W01, although the fields of W01 served to convert its line.
  EXPECT_EQ(all.GetSelectors()->Selector(0)->SelectionObject(), "");
  EXPECT_EQ(all.GetSelectors()->Selector(0)->ExpressionMacro(), "$NAME$ LIKE 'B%'");
}

// Only a group stores its result, so a group carries every part of the conversion through.
TEST_F(LegacyQueryConversionTest, AConvertedGroupSavesAndReadsBackUnchanged) {
  auto query = Load(ConvertibleQueryStream(lqt_Group, {{"$U - A - B"}, {"LOC", true}},
                                           {{"Water", false, {{"W01", "Nitrate", {"NO3 > 1"}}}}}));
  // Taken before the save, so it records the conversion itself and not a state the save may have
  // touched.
  const std::string converted = query->SaveToClassXMLString();
  query->SaveVarnikClassToFile(PathOf("NEW.VSQ"));
  auto reread = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // The same call as for the old file, which here meets the form just saved.
  reread->LoadVarnikClassFromFile(PathOf("NEW.VSQ"), true);
  EXPECT_EQ(reread->SaveToClassXMLString(), converted);
  EXPECT_EQ(reread->ObjectCount(), 3);
  // One stored line, hence no brackets round the expression.
  EXPECT_EQ(PreSelectionsOf(*reread).PreSelection(0)->GetSelectors()->Selector(0)->ExpressionMacro(), "$NO3$>1");
}

}  // namespace
}  // namespace varnik
