// Tests of collections shown as tables: property columns by kind, the round trip through edited
// records, and what no column shows surviving through the record's tag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

class TTestRow;

// A collection of TTestRow.
class TTestRows : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// One item of every column kind, a kind without a column (Time), a nested collection no column
// shows, and a hook that writes its name to column 5 and reads column 6 back.
class TTestRow : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, RealIdent, IntIdent, Word32Ident, DateIdent, TimeIdent, ChildrenIdent, HookIdent };
  void InitProperties() override {
    InitProperty<TG_PropertyString>(NameIdent);
    if (InitProperty<TG_PropertyReal>(RealIdent)) SetPVReal(RealIdent, 1.5);
    if (InitProperty<TG_PropertyInt16>(IntIdent)) SetPVInt16(IntIdent, -3);
    InitProperty<TG_PropertyWord32>(Word32Ident);
    InitProperty<TG_PropertyDateTime>(DateIdent);
    InitProperty<TG_PropertyTime>(TimeIdent);
    InitVarnikClass<TTestRows>(ChildrenIdent);
    InitProperty<TG_PropertyString>(HookIdent);
  }
  void CollectionItemToRecord(IVarnikRecord* record) const override { record->SetValue(5, GetPVString(NameIdent) + "!"); }
  void CollectionItemFromRecord(const IVarnikRecord* record) override { SetPVString(HookIdent, record->GetValue(6)); }

  std::string Name() const { return GetPVString(NameIdent); }
  TG_Varnik* Children() const { return GetObject(ChildrenIdent)->AsVarnik(); }
};

VARNIK_CLASS_DEFINE(TTestRow, TG_Varnik, "TTestRow")
VARNIK_CLASS_DEFINE(TTestRows, TG_Varnik, "TTestRows")

void TTestRows::InitProperties() { LoadClassCollection(TTestRow::StaticVarnikClass()); }

void TTestRows::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TTestRow::StaticVarnikClass();
}

const std::vector<std::int32_t> kColumns{TTestRow::NameIdent, TTestRow::RealIdent, TTestRow::IntIdent,
                                         TTestRow::Word32Ident, TTestRow::DateIdent};

class TableCollectionsTest : public ::testing::Test {
 protected:
  TableCollectionsTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Columns as kColumns, then the hook's two columns.
  static std::unique_ptr<TGClass_Table> MakeTable() {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* fields = table->GetFieldDefs();
    fields->AddField("NAME", "C", 40, 0);
    fields->AddField("REAL", "N", 20, 4);
    fields->AddField("INT", "N", 10, 0);
    fields->AddField("WORD", "N", 12, 0);
    fields->AddField("DATE", "N", 20, 8);
    fields->AddField("HOOKOUT", "C", 40, 0);
    fields->AddField("HOOKIN", "C", 40, 0);
    return table;
  }

  static TTestRow* AddRow(TG_Varnik& rows, std::string_view name, std::int32_t childCount) {
    auto* row = static_cast<TTestRow*>(rows.AddClassToCollection(TTestRow::StaticVarnikClass()));
    row->SetPVString(TTestRow::NameIdent, name);
    for (std::int32_t i = 0; i < childCount; ++i)
      AddRow(*row->Children(), std::string(name) + "." + std::to_string(i), 0);
    return row;
  }

  static std::vector<std::string> Names(const TG_Varnik& rows) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < rows.Count(); ++i)
      names.push_back(static_cast<const TTestRow*>(rows.CollectionItemClass(i))->Name());
    return names;
  }

  static std::vector<std::string> RecordValues(const TGClass_Table& table, std::int32_t index) {
    std::vector<std::string> values;
    for (std::int32_t j = 0; j < 7; ++j) values.push_back(table.GetRecord(index)->GetValue(j));
    return values;
  }
};

TEST_F(TableCollectionsTest, EmptyCollectionAndEmptyTable) {
  auto rows = TG_Varnik::CreateRoot<TTestRows>();
  auto table = MakeTable();
  table->CollectionClassToTable(rows.get(), kColumns);
  EXPECT_EQ(table->GetRecordCount(), 0);

  AddRow(*rows, "a", 1);
  AddRow(*rows, "b", 0);
  table->CollectionTableToClass(rows.get(), kColumns);
  EXPECT_EQ(rows->Count(), 0);

  // Neither a null collection nor one without an item class is touched.
  table->CollectionTableToClass(nullptr, kColumns);
  auto untyped = TG_Varnik::CreateRoot<TG_Varnik>();
  table->CollectionTableToClass(untyped.get(), kColumns);
  EXPECT_EQ(untyped->Count(), 0);
}

TEST_F(TableCollectionsTest, ValuesByKindAndAfterExistingRecords) {
  auto rows = TG_Varnik::CreateRoot<TTestRows>();
  TTestRow* row = AddRow(*rows, "Sand", 0);
  row->SetPVReal(TTestRow::RealIdent, 2.25);
  row->SetPVWord32(TTestRow::Word32Ident, 4000000000u);
  row->SetPVTDateTime(TTestRow::DateIdent, 45000.5);
  auto table = MakeTable();
  table->AppendRecord()->SetValue(0, "before");
  table->CollectionClassToTable(rows.get(), kColumns);
  ASSERT_EQ(table->GetRecordCount(), 2);
  EXPECT_EQ(RecordValues(*table, 1),
            (std::vector<std::string>{"Sand", "2.25", "-3", "4000000000", "45000.5", "Sand!", ""}));
  EXPECT_EQ(table->GetRecord(1)->VarnikTag, static_cast<TG_Varnik*>(row));

  // An ident the item lacks leaves its column empty, there and back.
  auto other = MakeTable();
  other->CollectionClassToTable(rows.get(), {TTestRow::NameIdent, 99});
  EXPECT_EQ(other->GetRecord(0)->GetValue(1), "");
  other->CollectionTableToClass(rows.get(), {TTestRow::NameIdent, 99});
  EXPECT_EQ(Names(*rows), (std::vector<std::string>{"Sand"}));
}

TEST_F(TableCollectionsTest, EditedRecordsRebuildTheCollection) {
  auto rows = TG_Varnik::CreateRoot<TTestRows>();
  AddRow(*rows, "a", 2);
  AddRow(*rows, "b", 0);
  TTestRow* c = AddRow(*rows, "c", 1);
  c->SetPVWord32(TTestRow::Word32Ident, 4000000000u);
  auto table = MakeTable();
  table->CollectionClassToTable(rows.get(), kColumns);

  table->GetTableData()->DeleteRecord(1);     // b removed
  table->GetTableData()->MoveItem(1, 0);      // c first
  table->GetRecord(1)->SetValue(1, "7.5");    // a edited
  table->GetRecord(1)->SetValue(6, "hooked");
  TGClass_Record* added = table->AppendRecord();  // a new row without a tag
  added->SetValue(0, "d");
  table->CollectionTableToClass(rows.get(), kColumns);

  ASSERT_EQ(Names(*rows), (std::vector<std::string>{"c", "a", "d"}));
  const auto* newC = static_cast<const TTestRow*>(rows->CollectionItemClass(0));
  const auto* newA = static_cast<const TTestRow*>(rows->CollectionItemClass(1));
  const auto* newD = static_cast<const TTestRow*>(rows->CollectionItemClass(2));
  // Nested collections no column shows come through the tag's copy.
  EXPECT_EQ(Names(*newA->Children()), (std::vector<std::string>{"a.0", "a.1"}));
  EXPECT_EQ(Names(*newC->Children()), (std::vector<std::string>{"c.0"}));
  EXPECT_EQ(newC->GetPVWord32(TTestRow::Word32Ident), 4000000000u);
  EXPECT_DOUBLE_EQ(newA->GetPVReal(TTestRow::RealIdent), 7.5);
  EXPECT_EQ(newA->GetPVString(TTestRow::HookIdent), "hooked");
  // The untagged row: its columns read from the record (empty: 0), everything else the defaults.
  EXPECT_EQ(newD->Children()->Count(), 0);
  EXPECT_EQ(newD->GetPVInt16(TTestRow::IntIdent), 0);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(table->GetRecord(i)->VarnikTag, rows->CollectionItemClass(i));
}

TEST_F(TableCollectionsTest, KindWithoutColumnFormRaises) {
  auto rows = TG_Varnik::CreateRoot<TTestRows>();
  AddRow(*rows, "a", 1);
  AddRow(*rows, "b", 0);
  for (std::int32_t ident : {static_cast<std::int32_t>(TTestRow::TimeIdent), static_cast<std::int32_t>(TTestRow::ChildrenIdent)}) {
    SCOPED_TRACE(ident);
    auto table = MakeTable();
    try {
      table->CollectionClassToTable(rows.get(), {TTestRow::NameIdent, ident});
      FAIL() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_STREQ(error.what(), "TG_Table: PropertyType undefined");
    }
    // The record of the failing item stays.
    EXPECT_EQ(table->GetRecordCount(), 1);

    table->GetRecord(0)->SetValue(0, "changed");
    EXPECT_THROW(table->CollectionTableToClass(rows.get(), {TTestRow::NameIdent, ident}), EVarnikError);
    EXPECT_EQ(Names(*rows), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(*static_cast<const TTestRow*>(rows->CollectionItemClass(0))->Children()),
              (std::vector<std::string>{"a.0"}));
  }
}

}  // namespace
}  // namespace varnik
