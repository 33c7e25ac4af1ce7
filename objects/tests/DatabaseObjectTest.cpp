// The database object: which tables a build takes over from a location object, the reduction for
// comparison, the merge of a changed version, and giving the tables back.
#include "objects/records/DatabaseObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class DatabaseObjectTest : public TGeneralDataObjectTest {
 protected:
  DatabaseObjectTest() : TGeneralDataObjectTest("dbobject") {
    // A layer table (type 2) and a further object table (type 3) besides the general ones.
    AddTable(*FDefinitions, "LAYER", 2, {"PRJ_ID", "LOCID", "DEPTH"});
    AddTable(*FDefinitions, "EXTRA", 3, {"PRJ_ID", "LOCID", "NOTE"});
    TGClass_ObjectType* type = FDefinitions->FindObjectType(kTestObjectType);
    type->AddCoreTableDescriptor("LAYER");
    type->AddCoreTableDescriptor("EXTRA");
  }

  static std::vector<std::string> Descriptors(const TGClass_Tables& tables) {
    TStringList list;
    tables.GetTableDescriptors(list);
    return list.Lines();
  }

  // A layer table (its records compared by DEPTH) of DEPTH and VALUE; record n has depth "Rn".
  static std::unique_ptr<TGClass_Table> NameValueTable(const std::vector<std::pair<std::int32_t, std::string>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetTableStructure()->GetDescription()->SetTab_Type(2);
    table->GetTableStructure()->GetFieldDefs()->AddField("DEPTH", "C", 20, 0);
    table->GetTableStructure()->GetFieldDefs()->AddField("VALUE", "C", 20, 0);
    for (const auto& [id, value] : rows) {
      TGClass_Record* record = table->GetTableData()->AppendRecord(id, false);
      record->SetValue(0, "R" + std::to_string(id));
      record->SetValue(1, value);
      record->SetRecordState(trst_read);
    }
    return table;
  }

  static std::vector<std::string> Rows(const TGClass_Table& table) {
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < table.GetRecordCount(); ++r) {
      const TGClass_Record* record = table.GetRecord(r);
      rows.push_back(record->GetValue(0) + "=" + record->GetValue(1) + " " + std::to_string(record->RecordState()));
    }
    return rows;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DatabaseObjectTest, TheClassIsRegisteredAndNamedByItsDisplayName) {
  EXPECT_NE(dynamic_cast<TGClass_DatabaseObject*>(CreateRootByClassID(kDatabaseObjectClassID).get()), nullptr);
  auto object = TG_Varnik::CreateRoot<TGClass_DatabaseObject>();
  EXPECT_EQ(object->GetUserClassName(), "untitled");
  object->SetUserClassName("Bohrung 1");
  auto copy = object->CreateRootClassCopy();
  EXPECT_EQ(copy->GetUserClassName(), "Bohrung 1");
}

TEST_F(DatabaseObjectTest, ABuildTakesOverTheNonEmptyTablesOfItsTypes) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Records;  // table, value of its first text field
    std::vector<std::string> Taken;
    std::vector<std::string> Kept;
  };
  const std::vector<TCase> cases = {
      // An empty first record of a main table leaves it with the object; the other main table goes.
      {"empty main record", {{"GEN1", ""}, {"GEN2", "A"}}, {"GEN2"}, {"GEN1"}},
      // Without a layer-description register the layer table goes as a plain table.
      {"plain layers", {{"GEN1", "B"}, {"LAYER", "1.5"}, {"EXTRA", "x"}, {"PROBE", "P"}},
       {"GEN1", "LAYER", "EXTRA", "PROBE"}, {}},
      // Links (type 12) stay with the object.
      {"links stay", {{"GEN1", "B"}, {"LINKS", "L"}}, {"GEN1"}, {"LINKS"}},
  };
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto location = NewObject();
    for (const auto& [table, value] : c.Records) {
      TGClass_Record* record = AddTestRecord(*location, table, {});
      if (!value.empty()) record->SetValue(2, value);
    }
    auto object = TG_Varnik::CreateRoot<TGClass_DatabaseObject>();
    object->Build(*database, *location);
    EXPECT_EQ(Descriptors(*object->DataTables()), c.Taken);
    EXPECT_EQ(Descriptors(*location->DataTables()), c.Kept);
    EXPECT_EQ(object->ObjectDescriptor(), kTestObjectType);
    EXPECT_EQ(object->Params()->ProjectID(), "PRJ001");
    // A table taken over from a location object still finds its structure.
    for (std::int32_t t = 0; t < object->DataTables()->Count(); ++t)
      EXPECT_GT(object->DataTables()->Table(t)->GetFieldDefs()->FieldCount(), 0);
  }
}

TEST_F(DatabaseObjectTest, AChangedTableIsMergedRecordByRecord) {
  auto original = NameValueTable({{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}});
  auto changed = NameValueTable({{1, "x"}, {3, "c"}, {4, "d"}, {5, "y"}});
  // A record whose own properties differ (its state) is not merged.
  changed->FindRecordByRecordID(5)->SetRecordState(trst_update);
  auto object = TG_Varnik::CreateRoot<TGClass_DatabaseObject>();
  object->Compare_HandleSimpleTable(*original, *changed);
  // Changed values taken over, the missing record removed, the new one appended.
  EXPECT_EQ(Rows(*original), (std::vector<std::string>{"R1=x 1", "R3=c 0", "R5=e 0", "R4=d 1"}));
  EXPECT_TRUE(original->GetTableData()->WasUpdateC);
  for (std::int32_t r = 0; r < original->GetRecordCount(); ++r)
    EXPECT_NE(original->GetRecord(r)->RecordState(), trst_delete);
}

TEST_F(DatabaseObjectTest, AChangedVersionIsMergedAndGivenBackForSaving) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  auto location = NewObject();
  AddTestRecord(*location, "GEN1", {{"LONGNAME", "B1"}, {"VARNIKGUID", "{G}"}});
  AddTestRecord(*location, "PROBE", {{"INVID", "PRJ0010012PRB001"}, {"INVZBEG", "1"}, {"INVZEND", "2"}, {"KIND", "a"}});
  auto object = TG_Varnik::CreateRoot<TGClass_DatabaseObject>();
  object->Build(*database, *location);
  std::unique_ptr<TGClass_DatabaseObject> changed(
      static_cast<TGClass_DatabaseObject*>(object->CreateRootClassCopy().release()));
  changed->DataTables()->FindTableByDescriptor("PROBE")->GetRecord(0)->SetValue(6, "b");

  object->Compare_Reduce();
  changed->Compare_Reduce();
  // The keys of the stored rows take no part in the comparison.
  const TGClass_Table& probe = *object->DataTables()->FindTableByDescriptor("PROBE");
  for (const char* field : {"INVID", "PRJ_ID", "LOCID"}) EXPECT_LT(probe.FindFieldIndex(field), 0) << field;
  EXPECT_LT(object->DataTables()->FindTableByDescriptor("GEN1")->FindFieldIndex("VARNIKGUID"), 0);
  EXPECT_EQ(probe.GetRecord(0)->RecordState(), trst_read);

  object->Compare_HandleAllChanges(*changed);
  auto saved = NewObject();
  saved->DataTables()->Clear();
  object->SyncBack(*saved);
  const TGClass_Table* given = saved->DataTables()->FindTableByDescriptor("PROBE");
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->GetRecord(0)->GetValue(given->FindFieldIndex("KIND")), "b");
  EXPECT_EQ(given->GetRecord(0)->RecordState(), trst_update);
  EXPECT_TRUE(given->GetTableData()->WasUpdateC);
  EXPECT_FALSE(saved->DataTables()->FindTableByDescriptor("GEN1")->GetTableData()->WasUpdateC);
}

}  // namespace
}  // namespace varnik
