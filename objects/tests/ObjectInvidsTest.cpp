// INVIDs of a location object: the layout with long location IDs, names of points, the filters
// of the INVID lists, numbering of new INVIDs and the rewrites when the object moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/util/VarnikError.h"
#include "model/tables/ExpressionEvaluator.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// NewObject() without arguments stands for project PRJ001 and location 12; the expected INVIDs
// starting with PRJ0010012 rest on those defaults.
class ObjectInvidsTest : public TGeneralDataObjectTest {
 protected:
  ObjectInvidsTest() : TGeneralDataObjectTest("ObjectInvids") {}

  // Long name "Brunnen 1", alias "A"; filters 001 (kind A), 002 (kind B) and one without INVID;
  // a sample that shares filter 002's INVID, and a well element.
  std::unique_ptr<TGClass_VarnikObject> ObjectWithPoints() {
    // The tests address these records by table index and by position, so the order of the calls
    // matters: filter 001 is index 0 and position 1, the filter without INVID is index 2 and
    // position 3.
    auto object = NewObject();
    AddTestRecord(*object, "GEN1", {{"LONGNAME", "Brunnen 1"}, {"ALIAS", "A"}});
    AddTestRecord(*object, "FILTER",
                  {{"INVID", "PRJ0010012FIL001"}, {"INVNAME", "F1"}, {"INVZBEG", "2.5"}, {"INVZEND", "4"},
                   {"KIND", "A"}});
    AddTestRecord(*object, "FILTER",
                  {{"INVID", "PRJ0010012FIL002"}, {"INVNAME", "F2"}, {"INVZBEG", "6"}, {"INVZEND", "8"},
                   {"KIND", "B"}});
    AddTestRecord(*object, "FILTER", {{"INVNAME", "ohne"}, {"KIND", "A"}});
    // Sharing FIL002 makes a name lookup by INVID ambiguous on purpose: the sample's name P1 has
    // to win over the filter's F2.
    AddTestRecord(*object, "PROBE",
                  {{"INVID", "PRJ0010012FIL002"}, {"INVNAME", "P1"}, {"INVZBEG", "7"}, {"INVZEND", "7.5"}});
    // Without INVZBEG and INVZEND the depth part of the name stays blank, which gives "P2 ( - )".
    AddTestRecord(*object, "PROBE", {{"INVID", "PRJ0010012PRB001"}, {"INVNAME", "P2"}});
    AddTestRecord(*object, "ELEMENT", {{"INVID", "PRJ0010012ELE004"}});
    return object;
  }
};

TEST_F(ObjectInvidsTest, LocationINVIDKeepsEveryDigitOfTheLocationID) {
  struct TCase {
    std::string ProjectID;
    std::uint32_t LocationID;
    std::string Expected;
  };
  // The location ID is padded to at least four digits, so 12 becomes 0012. 12345 keeps its five
  // digits, and the INVID grows from 16 to 17 characters instead of losing one.
  const std::vector<TCase> cases = {
      {"PRJ001", 12, "PRJ0010012LOC000"},
      {"PRJ001", 9999, "PRJ0019999LOC000"},
      {"PRJ001", 12345, "PRJ00112345LOC000"},
  };
  for (const TCase& c : cases) {
    auto object = NewObject(c.ProjectID, c.LocationID);
    EXPECT_EQ(object->INVID_GetLocationINVID(), c.Expected);
    EXPECT_EQ(object->INVID_GetLocationInvType(), "LOC");
  }
  // Type 8 belongs to the filters. Type 40 has no structure and gives an empty string, not an
  // exception.
  EXPECT_EQ(NewObject()->INVID_GetTableInvType(8), "FIL");
  EXPECT_EQ(NewObject()->INVID_GetTableInvType(40), "");
}

TEST_F(ObjectInvidsTest, ChangeObjectCopiesTheTailByFixedPositions) {
  struct TCase {
    std::string INVID, ProjectID;
    std::int32_t LocationID;
    std::string Expected;
  };
  // The tail is the six characters from position 11, counted from 1. In PRJ00112345FIL002 that is
  // "5FIL00": the last digit of the old location ID moves into the tail and the final 2 drops off.
  // Code that splits INVIDs by their real layout would change this result.
  const std::vector<TCase> cases = {
      {"PRJ0010012LOC000", "NEW002", 7, "NEW0020007LOC000"},
      {"PRJ0010012FIL003", "NEW002", 12345, "NEW00212345FIL003"},
      // An INVID written with a long location ID is still cut at position 11.
      {"PRJ00112345FIL002", "NEW002", 7, "NEW00200075FIL00"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_VarnikObject::INVID_ChangeObject(c.INVID, c.ProjectID, c.LocationID), c.Expected) << c.INVID;

  // The list is rewritten in place and keeps its order.
  TStringList list{"PRJ0010012LOC000", "PRJ0010012FIL003"};
  TGClass_VarnikObject::INVID_ListChangeObject(list, "NEW002", 7);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"NEW0020007LOC000", "NEW0020007FIL003"}));
  // The overload with one argument takes the project and location ID from the object itself, here
  // ABC123 and 5.
  EXPECT_EQ(NewObject("ABC123", 5)->INVID_ChangeObject("PRJ0010012FIL003"), "ABC1230005FIL003");
}

TEST_F(ObjectInvidsTest, NewINVIDsFollowTheHighestRunningNumber) {
  struct TCase {
    std::vector<std::string> Existing;
    std::string Expected;  // empty: refused
  };
  // The next number is the highest existing one plus one. Gaps are not filled: 1, 2 and 7 give 8.
  // Record order has no influence, as 7 before 3 also gives 8, and an empty or unreadable INVID is
  // passed over.
  const std::vector<TCase> cases = {
      {{"PRJ0010012FIL001", "PRJ0010012FIL002", "PRJ0010012FIL007"}, "PRJ0010012FIL008"},
      {{}, "PRJ0010012FIL001"},
      {{"PRJ0010012FIL007", "PRJ0010012FIL003", "", "kaputt"}, "PRJ0010012FIL008"},
      {{"PRJ0010012FIL998"}, "PRJ0010012FIL999"},
      // A fourth digit would not fit the column and read back as 100.
      {{"PRJ0010012FIL999"}, ""},
      {{"PRJ0010012FIL001", "PRJ0010012FIL999"}, ""},
  };
  for (const TCase& c : cases) {
    auto object = NewObject();
    for (const std::string& invid : c.Existing) AddTestRecord(*object, "FILTER", {{"INVID", invid}});
    // In the case without existing INVIDs no record was added before, so this call has to supply
    // the table itself.
    const TGClass_Table* table = object->TABLES_TableNeeded("FILTER");
    if (c.Expected.empty()) {
      // back() needs at least one element, so a refused case must list an existing INVID.
      EXPECT_THROW(object->TABLES_GetNewInvID(*table), EVarnikError) << c.Existing.back();
    } else {
      EXPECT_EQ(object->TABLES_GetNewInvID(*table), c.Expected);
    }
  }
}

TEST_F(ObjectInvidsTest, PointsByPositionAndTheirNames) {
  auto object = ObjectWithPoints();
  struct TCase {
    std::int32_t Source, Position;
    std::string INVID, LongName;
  };
  // Source 1 is the location, at position 0. Sources 8 and 9 are the FILTER and PROBE tables,
  // whose positions count from 1. A record without INVID (8, 3), a position past the end (8, 9)
  // and a source without points (6, 1) all give empty strings.
  const std::vector<TCase> cases = {
      {1, 0, "PRJ0010012LOC000", "Brunnen 1"},
      {8, 1, "PRJ0010012FIL001", "F1 (2.5 - 4)"},
      // The sample with the same INVID names the point.
      {8, 2, "PRJ0010012FIL002", "P1 (7 - 7.5)"},
      {8, 3, "", ""},
      {8, 9, "", ""},
      {9, 2, "PRJ0010012PRB001", "P2 ( - )"},
      {6, 1, "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(object->INVID_GetINVIDByDataSourcePosition(c.Source, c.Position), c.INVID) << c.Source << c.Position;
    EXPECT_EQ(object->INVID_GetLongNameByDataSourcePosition(c.Source, c.Position), c.LongName)
        << c.Source << c.Position;
  }
  // An INVID that matches no record falls back to the long name of the location.
  EXPECT_EQ(object->INVID_GetLongName("PRJ0010012XXX001"), "Brunnen 1");

  // The entry "vorher" shows that the calls append and do not clear the list. These type numbers
  // differ from the data source numbers above: the filters are listed although 8 is not asked for.
  TStringList list{"vorher"};
  object->INVID_GetInvIDList(1, list);
  object->INVID_GetInvIDList(2, list);
  object->INVID_GetInvIDList(7, list);
  // A filter without INVID is listed too, found by its empty INVID.
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"vorher", "Brunnen 1\t[PRJ0010012LOC000]",
                                                     "F1 (2.5 - 4)\t[PRJ0010012FIL001]",
                                                     "P1 (7 - 7.5)\t[PRJ0010012FIL002]", "ohne ( - )\t[]"}));
}

TEST_F(ObjectInvidsTest, PrepareINVIDsFilters) {
  // The cases with a Selection need a registered evaluator, so this comes before the first call.
  RegisterFormelTreeEvaluator();
  auto object = ObjectWithPoints();
  // Frame narrows the result to one INVID. Kinds is a comma-separated list compared with the value
  // of KindField, and Exclude turns that comparison round. Selection is an expression evaluated
  // against the record's fields.
  struct TCase {
    std::int32_t Type;
    std::string Frame, Kinds, KindField;
    bool Exclude;
    std::string Selection;
    std::vector<std::string> Expected;
  };
  const std::string f1 = "PRJ0010012FIL001", f2 = "PRJ0010012FIL002", location = "PRJ0010012LOC000";
  // Filter 001 has kind A and filter 002 kind B, so "A" gives f1 and, with Exclude, f2. The third
  // filter also has kind A but stays out for lack of an INVID.
  const std::vector<TCase> cases = {
      {8, "", "", "", false, "", {f1, f2}},  // the record without INVID is left out
      {8, "", "A", "KIND", false, "", {f1}},
      {8, "", "A", "KIND", true, "", {f2}},
      {8, "", "A,B", "KIND", false, "", {f1, f2}},
      {8, "", "a", "KIND", false, "", {}},  // kinds compare with case
      {8, f2, "", "", false, "", {f2}},
      {8, "", "", "", false, "$KIND$ = 'B'", {f2}},
      {8, "", "", "", false, "$NOFIELD$ = 'B'", {}},  // cannot be evaluated: false
      {9, "", "", "", false, "", {f2, "PRJ0010012PRB001"}},
      // The location: kinds without a field do not filter.
      {1, "", "X", "", false, "", {location}},
      {1, "", "A", "ALIAS", false, "", {location}},
      {1, "", "X", "ALIAS", false, "", {}},
      {1, "PRJ0010012LOC001", "", "", false, "", {}},
      {6, "", "", "", false, "", {}},   // no INVID list of that type
      {40, "", "", "", false, "", {}},  // no structure of that type
  };
  for (const TCase& c : cases) {
    TStringList list;
    std::vector<TGClass_Record*> records;
    object->INVID_PrepareINVIDs(c.Type, c.Frame, c.Kinds, c.KindField, c.Exclude, c.Selection, list, &records);
    EXPECT_EQ(LinesOf(list), c.Expected) << c.Type << " " << c.Frame << " " << c.Kinds << " " << c.Selection;
    ASSERT_EQ(records.size(), c.Expected.size());
    // The records run parallel to the list, entry for entry. For the location only their number is
    // compared.
    for (std::size_t i = 0; i < records.size() && c.Type != 1; ++i)
      EXPECT_EQ(records[i]->GetValue("INVID"), c.Expected[i]);
  }
  UnregisterExpressionEvaluator();
}

TEST_F(ObjectInvidsTest, MovingTheObjectRewritesItsPoints) {
  struct TCase {
    std::string ProjectID;
    std::int32_t LocationID;
    std::string Location, Filter, Sample, Element;
  };
  const std::vector<TCase> cases = {
      // -1 keeps the location ID and still rewrites the project part.
      {"NEW002", -1, "NEW0020012LOC000", "NEW0020012FIL001", "NEW0020012PRB001", "NEW0020012ELE004"},
      {"NEW002", 7, "NEW0020007LOC000", "NEW0020007FIL001", "NEW0020007PRB001", "NEW0020007ELE004"},
      {"NEW002", 12345, "NEW00212345LOC000", "NEW00212345FIL001", "NEW00212345PRB001", "NEW00212345ELE004"},
  };
  for (const TCase& c : cases) {
    // The move changes the object in place, so each case starts from a new one.
    auto object = ObjectWithPoints();
    object->INVID_ChangeINVID(c.ProjectID, c.LocationID);
    SCOPED_TRACE(c.Location);
    EXPECT_EQ(object->ProjectID(), c.ProjectID);
    EXPECT_EQ(object->Params()->INVID(), c.Location);
    const TGClass_Record* filter = object->TABLES_FindTable("FILTER")->GetRecord(0);
    EXPECT_EQ(filter->GetValue("INVID"), c.Filter);
    // A rewritten record is marked as changed, while the one without INVID below keeps trst_read.
    EXPECT_EQ(filter->RecordState(), trst_update);
    // Index 1 is the sample with an INVID of its own; index 0 shares that of filter 002.
    EXPECT_EQ(object->TABLES_FindTable("PROBE")->GetRecord(1)->GetValue("INVID"), c.Sample);
    EXPECT_EQ(object->TABLES_FindTable("ELEMENT")->GetRecord(0)->GetValue("INVID"), c.Element);
    // A record without INVID gets none.
    EXPECT_EQ(object->TABLES_FindTable("FILTER")->GetRecord(2)->GetValue("INVID"), "");
    EXPECT_EQ(object->TABLES_FindTable("FILTER")->GetRecord(2)->RecordState(), trst_read);
  }

  // A new investigation type replaces the structure's one.
  auto object = ObjectWithPoints();
  // Only the type part becomes XYZ. With -1 the location stays 0012, and the running number 002 is
  // kept.
  object->INVID_ChangeTableINVID(8, "NEW002", "XYZ", -1);
  EXPECT_EQ(object->TABLES_FindTable("FILTER")->GetRecord(1)->GetValue("INVID"), "NEW0020012XYZ002");
}

TEST_F(ObjectInvidsTest, LinksChangeOwnAndLinkedProjects) {
  auto object = NewObject();
  TGClass_Record* link =
      AddTestRecord(*object, "LINKS", {{"OWNINV", "PRJ0010012FIL001"}, {"LINKINV", "PRJ0020033LOC000"}});
  TGClass_Record* empty = AddTestRecord(*object, "LINKS", {});
  // The own INVID takes both the new project and location 7. The linked one belongs to another
  // location, so its 0033 has to stay.
  object->INVID_ChangeLinks("NEW002", 7);
  EXPECT_EQ(link->GetValue(2), "NEW0020007FIL001");
  EXPECT_EQ(link->GetValue(3), "NEW0020033LOC000");  // only the linked object's project changes
  // Unlike the move of the points, changing the links leaves the record state as it was.
  EXPECT_EQ(link->RecordState(), trst_read);
  EXPECT_EQ(empty->GetValue(2), "");
  EXPECT_EQ(empty->GetValue(3), "");
}

}  // namespace
}  // namespace varnik
