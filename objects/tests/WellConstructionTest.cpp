// The well construction: investigation points that follow their elements, constructions copied
// between objects, and well-design versions copied and deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "model/tables/TableDescription.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Builds well objects in memory from small table definitions and checks how elements,
// investigation points, construction data and saved versions act on each other. The constructor
// registers the dictionaries and the destructor frees them, so no test sees another's. NewWell
// joins an object to its own definitions; the tests then fill rows by field index, call a method
// of the object and read columns or single values back. Indices count from 0 through the field
// lists in WellDefinitions, where LOCID and RECID take 0 and 1, so inserting a field into a list
// shifts the numbers the tests use.
class WellConstructionTest : public TVersionedDataObjectTest {
 protected:
  WellConstructionTest() : TVersionedDataObjectTest("well-construction") {
    CreateSystemDictionaryRegistration();
    // Each entry is a code, a tab and its long text; the copy test relies on both halves.
    TStringList codes{"fir\tFilterrohr", "mp\tMesspunkt", "vr\tVollrohr"};
    TGClass_Dictionary* elements = SystemDictionaryRegistration()->CreateInMemDic("ELDIC", "Elements", 0, &codes);
    // Only these two codes get the measurement point bit. "vr" stays without it and is the
    // counterexample: its elements must end up with neither INVID nor point.
    for (const char* code : {"fir", "mp"})
      elements->Codes()->SEARCH_SearchCode(code, false)->SetCodeBaseOption(
          TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit, true);
    TStringList methods{"sp\tSpuelbohrung", "tr\tTrockenbohrung"};
    // WellDefinitions ties no field to this dictionary or the two after it, yet the copy test
    // depends on their texts: "sp" becomes "Spuelbohrung", "mei" "Meissel" and "pvc" "PVC-U".
    SystemDictionaryRegistration()->CreateInMemDic("S3ASBBV", "Methods", 0, &methods);
    TStringList tools{"mei\tMeissel"};
    SystemDictionaryRegistration()->CreateInMemDic("S3ASBBW", "Tools", 0, &tools);
    TStringList materials{"pvc\tPVC-U", "st\tStahl"};
    SystemDictionaryRegistration()->CreateInMemDic("S3ASBRM", "Materials", 0, &materials);
  }
  ~WellConstructionTest() override { FreeSystemDictionaryRegistration(); }

  // Elements (6) and points (8), borehole sections (4), and the version register (26) with
  // saved elements (29) and points (31).
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> WellDefinitions(const char* objectType, bool withVersions) {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME"}, kTestMainTab);
    TGClass_TableStructure* elements =
        AddTable(*definitions, "ELEM", 6, {"LOCID", "RECID", "ELCODE", "ELBEG", "ELEND", "ELMAT", "INVID", "TOURID"});
    elements->GetFieldDefs()->FieldDef(2)->SetField_Dic("ELDIC");
    // This type becomes the middle of the generated INVIDs: PRJ0010007ELE001 is project PRJ001,
    // location 7 in four digits, ELE, then a running number in three digits.
    elements->GetDescription()->SetTab_InvestigationType("ELE");
    AddTable(*definitions, "POINTS", 8, {"LOCID", "RECID", "INVID", "INVNAME", "INVZBEG", "INVZEND"})
        ->GetDescription()
        ->SetTab_InvestigationType("ELE");
    AddTable(*definitions, "BORE", 4, {"LOCID", "RECID", "BLVERF", "BLWERK"});
    TGClass_TableStructure* versions = AddTable(*definitions, "VERSIONS", 26, {"LOCID", "RECID", "INTV", "INTCNT"});
    versions->GetFieldDefs()->FieldDef(2)->SetField_Type("I");
    versions->GetFieldDefs()->FieldDef(3)->SetField_Type("I");
    // INTV moves the code and depths one place up from ELEM, to 3, 4 and 5. INVID is still at 6,
    // because ELMAT is left out.
    TGClass_TableStructure* savedElements =
        AddTable(*definitions, "SVELEM", 29, {"LOCID", "RECID", "INTV", "ELCODE", "ELBEG", "ELEND", "INVID"});
    savedElements->GetFieldDefs()->FieldDef(3)->SetField_Dic("ELDIC");
    savedElements->GetDescription()->SetTab_InvestigationType("ELE");
    // INVID is at 3 here but at 2 in POINTS. The depths are at 4 and 5 in both, as INTV comes in
    // and INVNAME drops out.
    AddTable(*definitions, "SVPOINTS", 31, {"LOCID", "RECID", "INTV", "INVID", "INVZBEG", "INVZEND"});
    // Has ELCODE and INVID like an element table, but neither the dictionary nor the investigation
    // type, so that a test can show the field names alone bring no points.
    AddTable(*definitions, "SAMPLES", 9, {"LOCID", "RECID", "ELCODE", "INVID"});
    // The tables above are defined in either case; the flag only decides whether the object type
    // lists the version and sample tables.
    if (withVersions)
      AddType(*definitions, objectType,
              {"GEN", "ELEM", "POINTS", "BORE", "VERSIONS", "SVELEM", "SVPOINTS", "SAMPLES"});
    else
      AddType(*definitions, objectType, {"GEN", "ELEM", "POINTS", "BORE"});
    return definitions;
  }

  std::unique_ptr<TGClass_VarnikObject> NewWell(const char* objectType = "SSGSTDV1", bool withVersions = true) {
    // The vector holds pointers, so a definitions set keeps its address when a later call makes
    // the vector grow. As a fixture member it also outlives the wells, which are locals of the
    // test bodies.
    FDefinitions.push_back(WellDefinitions(objectType, withVersions));
    auto object = TGClass_VarnikObject::Empty_Create();
    // Every well starts with the same identity, PRJ001 and 7; a test that needs two identities has
    // to change the project ID itself.
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions.back(), objectType);
    return object;
  }

  std::vector<std::unique_ptr<TGClass_ObjectTypeDefinitions>> FDefinitions;
};

TEST_F(WellConstructionTest, PointsFollowTheirElements) {
  auto well = NewWell();
  TGClass_Table* elements = well->TABLES_TableNeeded("ELEM");
  AddRow(*elements, 1, {{2, "fir"}, {3, "2.00"}, {4, "5.00"}});
  AddRow(*elements, 2, {{2, "vr"}, {3, "0.00"}, {4, "2.00"}});
  AddRow(*elements, 3, {{2, "mp"}, {3, "5.00"}, {4, "6.00"}});
  ASSERT_EQ(well->TABLES_FindTable("POINTS"), nullptr);

  EXPECT_TRUE(well->WELL_CheckINVIDs("ELEM", "unused"));
  // The running number counts measurement points, not rows: the "vr" row is passed over and the
  // third row gets 002.
  EXPECT_EQ(Column(*elements, 6), (std::vector<std::string>{"PRJ0010007ELE001", "", "PRJ0010007ELE002"}));
  const TGClass_Table* points = well->TABLES_FindTable("POINTS");
  ASSERT_NE(points, nullptr);  // made when missing
  EXPECT_EQ(Column(*points, 2), (std::vector<std::string>{"PRJ0010007ELE001", "PRJ0010007ELE002"}));
  EXPECT_EQ(Column(*points, 4), (std::vector<std::string>{"2.00", "5.00"}));
  EXPECT_EQ(Column(*points, 5), (std::vector<std::string>{"5.00", "6.00"}));

  // Nothing to do: a point whose range matches its element is not marked.
  for (std::int32_t i = 0; i < points->RecordCount(); ++i) points->FindRecord(i)->SetRecordState(trst_read);
  // The result tells whether anything changed. The points were set to trst_read just before, so a
  // needless mark would show in the next check.
  EXPECT_FALSE(well->WELL_CheckINVIDs("ELEM", ""));
  EXPECT_EQ(points->FindRecord(0)->RecordState(), trst_read);

  // A changed depth is taken, and only that point is marked.
  elements->FindRecord(2)->SetValue(4, "6.50");
  EXPECT_TRUE(well->WELL_CheckINVIDs("ELEM", ""));
  EXPECT_EQ(points->FindRecord(0)->RecordState(), trst_read);
  EXPECT_EQ(points->FindRecord(1)->RecordState(), trst_update);
  EXPECT_EQ(points->FindRecord(1)->GetValue(5), "6.50");

  // The code changes away: INVID and point go; back again: the next running number.
  elements->FindRecord(0)->SetValue(2, "vr");
  EXPECT_TRUE(well->WELL_CheckINVIDs("ELEM", ""));
  EXPECT_EQ(elements->FindRecord(0)->GetValue(6), "");
  EXPECT_EQ(Column(*points, 2), (std::vector<std::string>{"PRJ0010007ELE002"}));
  elements->FindRecord(0)->SetValue(2, "fir");
  EXPECT_TRUE(well->WELL_CheckINVIDs("ELEM", ""));
  // 001 is free again but is not reused: the number goes on from 002, the highest one left.
  EXPECT_EQ(elements->FindRecord(0)->GetValue(6), "PRJ0010007ELE003");
  // The new point goes to the end, so points stand in the order they were made, here the reverse
  // of their elements.
  EXPECT_EQ(Column(*points, 2), (std::vector<std::string>{"PRJ0010007ELE002", "PRJ0010007ELE003"}));

  // An orphaned point is removed.
  AddRow(*well->TABLES_FindTable("POINTS"), 9, {{2, "PRJ0010007ELE077"}});
  // No element carries number 077. Removing the point counts as a change, hence true although the
  // elements are untouched.
  EXPECT_TRUE(well->WELL_CheckINVIDs("ELEM", ""));
  EXPECT_EQ(points->RecordCount(), 2);
}

TEST_F(WellConstructionTest, OnlyElementTablesHavePoints) {
  auto well = NewWell();
  AddRow(*well->TABLES_TableNeeded("BORE"), 1, {{2, "sp"}});
  EXPECT_FALSE(well->WELL_CheckINVIDs("BORE", ""));
  AddRow(*well->TABLES_TableNeeded("SAMPLES"), 1, {{2, "fir"}});
  EXPECT_FALSE(well->WELL_CheckINVIDs("SAMPLES", ""));
  // "fir" would earn an INVID in an element table; here the field stays empty.
  EXPECT_EQ(well->TABLES_FindTable("SAMPLES")->FindRecord(0)->GetValue(3), "");
  EXPECT_FALSE(well->WELL_CheckINVIDs("NOSUCH", ""));
  EXPECT_EQ(well->TABLES_FindTable("POINTS"), nullptr);
}

TEST_F(WellConstructionTest, SavedVersionsKeepPointsPerVersion) {
  auto well = NewWell();
  TGClass_Table* elements = well->TABLES_TableNeeded("SVELEM");
  AddRow(*elements, 1, {{2, "1"}, {3, "fir"}, {4, "1.00"}, {5, "2.00"}});
  AddRow(*elements, 2, {{2, "2"}, {3, "fir"}, {4, "3.00"}, {5, "4.00"}, {6, "PRJ0010007ELE001"}});
  // Row 1 has no INVID and gets 002, since 001 is already taken by row 2 in the other version:
  // numbers are shared across versions. Row 2 keeps its INVID and still gets its missing point.
  EXPECT_TRUE(well->WELL_CheckINVIDs("SVELEM", ""));
  const TGClass_Table* points = well->TABLES_FindTable("SVPOINTS");
  ASSERT_NE(points, nullptr);
  // The same INVID in another version is another point.
  AddRow(*elements, 3, {{2, "1"}, {3, "fir"}, {4, "5.00"}, {5, "6.00"}, {6, "PRJ0010007ELE001"}});
  EXPECT_TRUE(well->WELL_CheckINVIDs("SVELEM", ""));
  EXPECT_EQ(Column(*points, 2), (std::vector<std::string>{"1", "2", "1"}));
  // 001 appears twice, once for version 2 and once for version 1, so a point is identified by INTV
  // and INVID together.
  EXPECT_EQ(Column(*points, 3),
            (std::vector<std::string>{"PRJ0010007ELE002", "PRJ0010007ELE001", "PRJ0010007ELE001"}));
  EXPECT_EQ(Column(*points, 4), (std::vector<std::string>{"1.00", "3.00", "5.00"}));
}

TEST_F(WellConstructionTest, ThePiezometerSummaryProducesThePoints) {
  auto well = NewWell("SSGSTDV1", false);
  TGClass_Table* elements = well->TABLES_TableNeeded("ELEM");
  AddRow(*elements, 1, {{2, "fir"}, {3, "2.00"}, {4, "5.00"}, {7, "1"}});
  AddRow(*elements, 2, {{2, "vr"}, {3, "0.00"}, {4, "2.00"}, {7, "1"}});
  AddRow(*elements, 3, {{2, "mp"}, {3, "1.00"}, {4, "1.50"}, {7, "2"}});
  well->TTABS_CreateTempTableSet(CatT_Piezometer);
  // The test never calls WELL_CheckINVIDs: updating the summary alone has to bring INVIDs and
  // points up to date.
  well->TTABS_UpdateSummaryTable(CatT_Piezometer);
  const TGClass_Table* points = well->TABLES_FindTable("POINTS");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(Column(*points, 4), (std::vector<std::string>{"2.00", "1.00"}));
  EXPECT_EQ(Column(*points, 5), (std::vector<std::string>{"5.00", "1.50"}));
  EXPECT_EQ(Column(*well->TABLES_FindTable("ELEM"), 6),
            (std::vector<std::string>{"PRJ0010007ELE001", "", "PRJ0010007ELE002"}));
}

TEST_F(WellConstructionTest, DesignTablesAndData) {
  auto well = NewWell();
  // No row has been added yet, so the answer comes from the object's definitions, not from its
  // data.
  EXPECT_TRUE(well->WELL_HasDesignTables(false));
  // Starts as true to prove that the call writes the flag even when it finds no data.
  bool locked = true;
  EXPECT_FALSE(well->WELL_HasData(locked));
  EXPECT_FALSE(locked);
  TGClass_Record* element = AddRow(*well->TABLES_TableNeeded("ELEM"), 1, {{2, "vr"}});
  EXPECT_TRUE(well->WELL_HasData(locked));
  EXPECT_FALSE(locked);
  element->RecordLockType = rlockt_HasDocuments;
  EXPECT_TRUE(well->WELL_HasData(locked));
  EXPECT_FALSE(locked);
  // Of the two lock types tried, only measurements lock the construction; documents leave it open.
  element->RecordLockType = rlockt_HasMeasurements;
  EXPECT_TRUE(well->WELL_HasData(locked));
  EXPECT_TRUE(locked);

  // Declared before the object that is initialised with it, so it is destroyed after that object.
  auto definitions = NewDefinitions();
  AddTable(*definitions, "GEN", 1, {"LOCID", "RECID"}, kTestMainTab);
  AddTable(*definitions, "SAMPLES", 9, {"LOCID", "RECID"});
  AddType(*definitions, "PLAIN", {"GEN", "SAMPLES"});
  auto plain = TGClass_VarnikObject::Empty_Create();
  plain->RUNTIME_Initialisation("PRJ001", 8, *definitions, "PLAIN");
  EXPECT_FALSE(plain->WELL_HasDesignTables(false));
}

TEST_F(WellConstructionTest, WhichTypesCanTakeAConstruction) {
  struct TCase {
    const char* Own;
    const char* Source;
    bool Expected;
  };
  // The lower-case names show that case does not matter. The relation is not the same for all
  // types: SSGSTDV1 takes from two other types, while BOHRUNG refuses SSGSTDV1 and takes its own
  // kind.
  const TCase cases[] = {
      {"SSGSTDV1", "abdbsep3", true}, {"SSGSTDV1", "WWKBRUNN", true}, {"SSGSTDV1", "BOHRUNG", false},
      {"BOHRUNG", "SSGSTDV1", false}, {"BOHRUNG", "bohrung", true},
  };
  for (const TCase& c : cases) {
    auto well = NewWell(c.Own);
    EXPECT_EQ(well->WELL_CanAssignData(c.Source), c.Expected) << c.Own << " " << c.Source;
  }
}

TEST_F(WellConstructionTest, CopyingFromSep3TurnsCodesIntoLongTexts) {
  auto source = NewWell("ABDBSEP3");
  AddRow(*source->TABLES_TableNeeded("BORE"), 1, {{2, "sp"}, {3, "mei"}});
  AddRow(*source->TABLES_TableNeeded("ELEM"), 1,
         {{2, "fir"}, {3, "1.00"}, {4, "2.00"}, {5, "pvc"}, {6, "PRJ0010007ELE001"}});
  AddRow(*source->TABLES_TableNeeded("POINTS"), 1, {{2, "PRJ0010007ELE001"}, {3, "Filter 1"}});

  auto well = NewWell("SSGSTDV1");
  // Has to come before the copy: both wells start as PRJ001 and 7, and without a different project
  // the rewritten point INVID would look like the source's.
  well->Params()->SetProjectID("PRJ002");
  // A row that must vanish: the copy replaces the table's content and does not append to it, so
  // one record is left.
  AddRow(*well->TABLES_TableNeeded("BORE"), 1, {{2, "old"}});
  well->WELL_AssignData(*source);

  const TGClass_Table* bore = well->TABLES_FindTable("BORE");
  ASSERT_EQ(bore->RecordCount(), 1);
  EXPECT_EQ(bore->FindRecord(0)->GetValue(2), "Spuelbohrung");
  EXPECT_EQ(bore->FindRecord(0)->GetValue(3), "Meissel");
  const TGClass_Table* elements = well->TABLES_FindTable("ELEM");
  EXPECT_EQ(elements->FindRecord(0)->GetValue(5), "PVC-U");
  // Copied elements lose their INVIDs; the copied points take this object's identity.
  EXPECT_EQ(elements->FindRecord(0)->GetValue(6), "");
  const TGClass_Table* points = well->TABLES_FindTable("POINTS");
  // Only the identity part changes, PRJ001 to PRJ002; location 7 is the same in both wells and the
  // ending ELE001 is kept.
  EXPECT_EQ(Column(*points, 2), (std::vector<std::string>{"PRJ0020007ELE001"}));

  // Back into a SEP3 object the long texts become codes; between two other types nothing
  // is recoded.
  auto sep3 = NewWell("ABDBSEP3");
  sep3->WELL_AssignData(*well);
  EXPECT_EQ(sep3->TABLES_FindTable("BORE")->FindRecord(0)->GetValue(2), "sp");
  EXPECT_EQ(sep3->TABLES_FindTable("ELEM")->FindRecord(0)->GetValue(5), "pvc");
  auto other = NewWell("WWKBRUNN");
  other->WELL_AssignData(*well);
  EXPECT_EQ(other->TABLES_FindTable("BORE")->FindRecord(0)->GetValue(2), "Spuelbohrung");
}

TEST_F(WellConstructionTest, FiltersOfAnImportedObject) {
  auto well = NewWell();
  auto imported = NewWell();
  EXPECT_TRUE(well->WELL_CheckFilters(*imported));  // no points of its own
  AddRow(*well->TABLES_TableNeeded("POINTS"), 1, {{2, "PRJ0010007FIL001"}});
  // Now the well has a point and the imported object has none to match it.
  EXPECT_FALSE(well->WELL_CheckFilters(*imported));
  imported->Params()->SetProjectID("PRJ009");
  AddRow(*imported->TABLES_TableNeeded("POINTS"), 1, {{2, "prj0090003fil001"}});
  // The two INVIDs differ in project, location digits and case, and agree only in the ending
  // FIL001, which is enough.
  EXPECT_TRUE(well->WELL_CheckFilters(*imported));
}

// Fills the register and the saved elements with matching INTV values, so the tests can check that
// copying or deleting a version changes both tables together.
class WellVersionsTest : public WellConstructionTest {
 protected:
  // Versions at the positions given, each with one saved element.
  std::unique_ptr<TGClass_VarnikObject> WellWithVersions(const std::vector<const char*>& AVersions) {
    auto well = NewWell();
    TGClass_Table* versions = well->TABLES_TableNeeded("VERSIONS");
    TGClass_Table* elements = well->TABLES_TableNeeded("SVELEM");
    std::int32_t position = 0;
    for (const char* version : AVersions) {
      // Record IDs start at 1 and INTCNT at 0: versions 1, 2 and 5 get IDs 1, 2, 3 and positions
      // 0, 1, 2.
      AddRow(*versions, position + 1, {{2, version}, {3, std::to_string(position).c_str()}});
      AddRow(*elements, position + 1, {{2, version}, {3, "vr"}});
      ++position;
    }
    return well;
  }
};

TEST_F(WellVersionsTest, CopyAVersion) {
  auto well = WellWithVersions({"1", "2", "5"});
  // The new number is one above the highest, 5 + 1 = 6, not the count plus one. The new position,
  // by contrast, follows the last one and is 3.
  EXPECT_EQ(well->WELL_CopyVersion(2), 6);
  const TGClass_Table* versions = well->TABLES_FindTable("VERSIONS");
  EXPECT_EQ(Column(*versions, 2), (std::vector<std::string>{"1", "2", "5", "6"}));
  EXPECT_EQ(versions->FindRecord(3)->GetValue(3), "3");
  EXPECT_EQ(versions->FindRecord(3)->RecordID, 4);
  EXPECT_TRUE(versions->GetTableData()->WasUpdateC);
  const TGClass_Table* elements = well->TABLES_FindTable("SVELEM");
  EXPECT_EQ(Column(*elements, 2), (std::vector<std::string>{"1", "2", "5", "6"}));
  EXPECT_EQ(elements->FindRecord(3)->RecordState(), trst_update);

  // Version 4 is a gap in the register; an unknown source gives -1.
  EXPECT_EQ(well->WELL_CopyVersion(4), -1);
  EXPECT_EQ(NewWell()->WELL_CopyVersion(1), -1);  // no register rows
}

TEST_F(WellVersionsTest, DeleteAVersion) {
  struct TCase {
    std::int32_t Deleted;
    std::int32_t Expected;
    std::vector<std::string> Left;       // "INTV" in position order
    std::vector<std::string> Positions;  // "INTCNT"
  };
  // The result is the version one position before the deleted one: with the order 3, 1, 2,
  // deleting 1 gives 3 and deleting 2 gives 1. It is 0 when nothing is deleted, be it the first
  // version or the unknown 9.
  const TCase cases[] = {
      {3, 0, {"3", "1", "2"}, {"0", "1", "2"}},  // the first version stays
      {1, 3, {"3", "2"}, {"0", "1"}},
      {2, 1, {"3", "1"}, {"0", "1"}},
      {9, 0, {"3", "1", "2"}, {"0", "1", "2"}},
  };
  for (const TCase& c : cases) {
    // Stored out of position order: the register sorts by "INTCNT".
    auto well = WellWithVersions({"1", "2", "3"});
    TGClass_Table* versions = well->TABLES_FindTable("VERSIONS");
    versions->FindRecord(0)->SetValue(3, "1");
    versions->FindRecord(1)->SetValue(3, "2");
    versions->FindRecord(2)->SetValue(3, "0");
    EXPECT_EQ(well->WELL_DeleteVersion(c.Deleted), c.Expected) << c.Deleted;
    // The rows come out sorted even when nothing was deleted: stored as 1, 2, 3, they read 3, 1, 2
    // in the first and last case.
    EXPECT_EQ(Column(*versions, 2), c.Left) << c.Deleted;
    // Positions are closed up after a deletion: without version 1, positions 0 and 2 become 0 and
    // 1.
    EXPECT_EQ(Column(*versions, 3), c.Positions) << c.Deleted;
    // Each version began with one saved element, so equal counts mean that the deleted version
    // took its element along.
    EXPECT_EQ(well->TABLES_FindTable("SVELEM")->RecordCount(), static_cast<std::int32_t>(c.Left.size()));
  }
}

}  // namespace
}  // namespace varnik
