// Tests of the GUID check before copying objects or projects, and of its difference records.
#include "model/tables/GuidDifferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideGuidTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

// One row for MakeTable. The pointers refer to string literals, and an empty GUID stands for a
// record that has none.
struct TRow {
  const char* Name;
  const char* GUID;
};

class GuidDifferencesTest : public ::testing::Test {
 protected:
  GuidDifferencesTest() { RegisterCoreClassesOnce(&ProvideGuidTestClasses); }

  // Builds a table with the columns ID, name and VARNIKGUID. The name column's own name is the
  // parameter because the check tells objects (LONGNAME) from projects (PRJ_NAME) by it.
  static std::unique_ptr<TGClass_Table> MakeTable(const char* nameField,
                                                  const std::vector<TRow>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* defs = table->GetFieldDefs();
    defs->AddField("ID", "N", 10, 0);
    defs->AddField(nameField, "C", 40, 0);
    defs->AddField("VARNIKGUID", "C", 38, 0);
    for (const TRow& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      // Value indices count from zero in the order the fields were added: 0 is ID, which stays
      // unset, 1 the name and 2 the GUID.
      record->SetValue(1, row.Name);
      record->SetValue(2, row.GUID);
    }
    return table;
  }

  // A plain copy of a difference's values, so that whole lists can be compared at once, order
  // included. IsEqualGUID is not part of it and needs its own check.
  struct TDiffText {
    std::uint8_t TypeObject;
    std::string GUID, SourceName, DestName;
    bool operator==(const TDiffText&) const = default;
  };

  static std::vector<TDiffText> Texts(const TGClass_CopyGUIDsDiffs& diffs) {
    std::vector<TDiffText> texts;
    for (std::int32_t i = 0; i < diffs.Count(); ++i) {
      const TGClass_CopyGUIDsDiff* diff = diffs.Diff(i);
      texts.push_back({diff->TypeObject(), diff->GUID(), diff->SourceName(), diff->DestName()});
    }
    return texts;
  }
};

TEST_F(GuidDifferencesTest, ReportsGuidsOnBothSidesWithTheirNames) {
  // Only "{G2}" is on both sides. "{G1}" and "{g1}" differ in case and do not count as the same
  // GUID, and the empty GUIDs in both tables are not matched with each other.
  auto destination = MakeTable("LONGNAME", {{"Brunnen Ost", "{G1}"}, {"Ohne", ""}, {"Pegel", "{G2}"}});
  auto source = MakeTable("LONGNAME", {{"Quelle Süd", "{G2}"}, {"Leer", ""}, {"Neu", "{g1}"}});
  auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
  // The destination is asked and the source is passed in. False means that shared GUIDs were
  // found; they are appended to the list given as the second argument.
  EXPECT_FALSE(destination->VarnikGUIDSOK(*source, *diffs));
  EXPECT_EQ(Texts(*diffs), (std::vector<TDiffText>{{1, "{G2}", "Quelle Süd", "Pegel"}}));
  // The image depends on the object type: 97 for type 1 here, 99 for type 0 in the project test.
  EXPECT_EQ(diffs->Diff(0)->GetImageIndex(), 97);
  EXPECT_EQ(diffs->Diff(0)->UserClassName(), "{G2}");
}

TEST_F(GuidDifferencesTest, ProjectsAreNamedByTheirProjectName) {
  auto destination = MakeTable("PRJ_NAME", {{"Projekt Ä", "{P}"}});
  auto source = MakeTable("PRJ_NAME", {{"Projekt B", "{P}"}});
  auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
  EXPECT_FALSE(destination->VarnikGUIDSOK(*source, *diffs));
  // The same kind of clash as with LONGNAME, but the PRJ_NAME column makes it type 0. The source
  // name again comes before the destination name.
  EXPECT_EQ(Texts(*diffs), (std::vector<TDiffText>{{0, "{P}", "Projekt B", "Projekt Ä"}}));
  EXPECT_EQ(diffs->Diff(0)->GetImageIndex(), 99);
}

TEST_F(GuidDifferencesTest, PassesWithoutCommonGuidsOrCommonNameField) {
  auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
  auto destination = MakeTable("LONGNAME", {{"A", "{1}"}, {"B", ""}});
  auto source = MakeTable("LONGNAME", {{"C", "{2}"}, {"D", ""}});
  EXPECT_TRUE(destination->VarnikGUIDSOK(*source, *diffs));
  // This table does share "{1}" with the destination, but its name column is PRJ_NAME and the
  // destination's is LONGNAME. Without a common name field the check passes in spite of the equal
  // GUID.
  auto projects = MakeTable("PRJ_NAME", {{"A", "{1}"}});
  EXPECT_TRUE(destination->VarnikGUIDSOK(*projects, *diffs));
  // Both checks wrote to the same list, so a count of zero covers the two of them.
  EXPECT_EQ(diffs->Count(), 0);
}

TEST_F(GuidDifferencesTest, DifferenceKeepsItsItemsThroughACopy) {
  auto diffs = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
  TGClass_CopyGUIDsDiff* diff = diffs->AddDiff();
  diff->SetTypeObject(1);
  diff->SetGUID("{X}");
  diff->SetSourceName("Quelle");
  diff->SetDestName("Ziel");
  // Set to the opposite of its default, which is false as the fresh object below shows; otherwise
  // the check on the copy would pass even if the flag were not copied.
  diff->IsEqualGUID = true;
  auto copy = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiffs>();
  copy->AssignClass(diffs.get());
  // Compares type, GUID and both names; the flag is checked separately because Texts leaves it
  // out.
  EXPECT_EQ(Texts(*copy), Texts(*diffs));
  EXPECT_TRUE(copy->Diff(0)->IsEqualGUID);
  auto fresh = TG_Varnik::CreateRoot<TGClass_CopyGUIDsDiff>();
  EXPECT_FALSE(fresh->IsEqualGUID);
}

}  // namespace
}  // namespace varnik
