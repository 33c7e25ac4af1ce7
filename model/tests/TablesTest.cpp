// Tests of the tables collection: look-up, listing and deleting by descriptor.
#include "model/tables/Tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

class TablesTest : public ::testing::Test {
 protected:
  TablesTest() {
    RegisterCoreClassesOnce(&ProvideTableTestClasses);
    FTables = TG_Varnik::CreateRoot<TGClass_Tables>();
  }

  TGClass_Table* Add(std::string_view structureDescriptor, std::string_view dataDescriptor = {}) {
    auto* table = static_cast<TGClass_Table*>(
        FTables->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
    table->GetTableStructure()->GetDescription()->SetTab_Desc(structureDescriptor);
    table->SetDataDescriptor(dataDescriptor);
    return table;
  }

  std::vector<std::string> Descriptors() const {
    TStringList list;
    FTables->GetTableDescriptors(list);
    std::vector<std::string> result;
    for (int i = 0; i < list.Count(); ++i) result.push_back(list[i]);
    return result;
  }

  std::unique_ptr<TGClass_Tables> FTables;
};

TEST_F(TablesTest, FindsTablesByDescriptorIgnoringCase) {
  TGClass_Table* head = Add("LOCHEAD");
  TGClass_Table* layers = Add("LAYERS", "LAYERS_ÄLT");
  struct TCase {
    const char* Descriptor;
    TGClass_Table* Expected;
  };
  const std::vector<TCase> cases = {
      {"lochead", head}, {"LOCHEAD", head}, {"layers_Ält", layers},
      {"LAYERS", nullptr}, {"", nullptr}, {"MISSING", nullptr},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FTables->FindTableByDescriptor(c.Descriptor), c.Expected) << c.Descriptor;
    EXPECT_EQ(FTables->HasTable(c.Descriptor), c.Expected != nullptr) << c.Descriptor;
  }
  EXPECT_EQ(FTables->Table(1), layers);
}

TEST_F(TablesTest, EmptyDescriptorFindsOnlyATableWithoutDescriptor) {
  Add("LOCHEAD");
  TGClass_Table* nameless = Add("");
  EXPECT_EQ(FTables->FindTableByDescriptor(""), nameless);
}

TEST_F(TablesTest, ListsStructureDescriptorsAndDeletesByDataDescriptor) {
  Add("LOCHEAD");
  Add("LAYERS", "LAYERS2");
  Add("WELL");
  TStringList list;
  list.Add("before");
  FTables->GetTableDescriptors(list);
  EXPECT_EQ(list.Text(), "before\r\nLOCHEAD\r\nLAYERS\r\nWELL\r\n");

  FTables->DeleteTableByDescriptor("UNKNOWN");
  EXPECT_EQ(FTables->Count(), 3);
  FTables->DeleteTableByDescriptor("layers");
  EXPECT_EQ(FTables->Count(), 3);
  FTables->DeleteTableByDescriptor("layers2");
  EXPECT_EQ(Descriptors(), (std::vector<std::string>{"LOCHEAD", "WELL"}));
}

TEST_F(TablesTest, KeepsItsTablesThroughACopy) {
  TGClass_Table* table = Add("LOCHEAD", "HEAD");
  table->GetFieldDefs()->AddField("NAME", "C", 20, 0);
  table->AppendRecord()->SetValue(0, "Brunnen Süd");
  auto copy = TG_Varnik::CreateRoot<TGClass_Tables>();
  copy->AssignClass(FTables.get());
  TGClass_Table* copied = copy->FindTableByDescriptor("head");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->StructureDescriptor(), "LOCHEAD");
  EXPECT_EQ(copied->GetRecordFieldData(0, 0), "Brunnen Süd");
  EXPECT_EQ(copied->GetFieldDefsCount_Intf(), 1);
  EXPECT_NE(copied->GetFieldDefs_Intf(), nullptr);
  copied->ClearRecords();
  EXPECT_EQ(copied->GetRecordCount(), 0);
}

TEST_F(TablesTest, KeepsTablesRecordsAndClassDataThroughTheClassStream) {
  TGClass_Table* table = Add("LOCHEAD", "HEAD");
  table->GetFieldDefs()->AddField("NAME", "C", 20, 0);
  table->GetFieldDefs()->AddField("NR", "N", 10, 0);
  TGClass_Record* record = table->AppendRecord();
  record->SetValue(0, "Grünwald");
  record->SetValue(1, "17");
  table->AppendRecord()->SetValue(1, "18");
  auto classData = TG_Varnik::CreateRoot<TGClass_Tables>();
  table->SetTableClassData(std::move(classData));
  EXPECT_FALSE(table->EmptyTableClassData());

  TVarnikStream stream;
  FTables->SaveVarnikClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Tables>();
  loaded->LoadVarnikClassFromStream(stream);

  TGClass_Table* back = loaded->FindTableByDescriptor("HEAD");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->StructureDescriptor(), "LOCHEAD");
  ASSERT_EQ(back->GetRecordCount(), 2);
  EXPECT_EQ(back->GetRecordFieldData(0, 0), "Grünwald");
  EXPECT_EQ(back->GetRecordFieldData(0, 1), "17");
  EXPECT_EQ(back->GetRecordFieldData(1, 0), "");
  EXPECT_EQ(back->GetRecordFieldData(1, 1), "18");
  ASSERT_NE(back->TableClassData(), nullptr);
  EXPECT_TRUE(back->TableClassData()->IsExactly(TGClass_Tables::StaticVarnikClass()));
}

}  // namespace
}  // namespace varnik
