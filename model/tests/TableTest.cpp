// Tests of the table: structure look-up, object records and defaults, emptiness, column
// operations, finders, free IDs, sorting and the filtered record enumeration.
#include "model/tables/Table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "sql/CommandLog.h"
#include "core/util/UserDesktop.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideTableTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideSystemStructureClasses();
  ProvideTableObjectClasses();
}

struct TField {
  const char* Name;
  const char* Type;
};

// A location object as far as tables need it: it knows one structure by descriptor.
class TTestLocationObject : public TG_Varnik, public IVarnikObject {
 public:
  TGClass_TableStructure* Known = nullptr;
  std::string KnownDescriptor;
  TGClass_TableStructure* FindCachedDataStructure(std::string_view ADescriptor) override {
    return ADescriptor == KnownDescriptor ? Known : nullptr;
  }
  void GENDATA_UpdateRecordFromGrid(TG_Varnik*, TG_Varnik*, TG_Varnik*) override {}
};

// Evaluates "a+b" and plain numbers; anything else fails.
bool AddingCalculator(std::string_view text, double& value, std::string& errorText) {
  const auto plus = text.find('+');
  auto parse = [](std::string_view part, double& out) {
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && ptr == part.data() + part.size();
  };
  double a = 0, b = 0;
  if (plus == std::string_view::npos ? parse(text, a)
                                     : parse(text.substr(0, plus), a) && parse(text.substr(plus + 1), b)) {
    value = a + b;
    return true;
  }
  errorText = "bad formula";
  return false;
}

class TableTest : public ::testing::Test {
 protected:
  TableTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  static std::unique_ptr<TGClass_Table> MakeTable(std::string_view descriptor, std::uint16_t kind,
                                                  std::initializer_list<TField> fields) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    for (const TField& field : fields)
      structure->GetFieldDefs()->AddField(field.Name, field.Type, field.Type[0] == 'N' ? 8 : 40,
                                          field.Type[0] == 'N' ? 2 : 0);
    return table;
  }

  // One record per row; row[i] goes to field i, empty texts are left out.
  static void Fill(TGClass_Table& table, const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows) {
      TGClass_Record* record = table.AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i)
        record->SetValue(static_cast<std::int32_t>(i), row[i]);
    }
  }

  static std::vector<std::string> Column(const TGClass_Table& table, std::int32_t field) {
    std::vector<std::string> values;
    for (std::int32_t r = 0; r < table.GetRecordCount(); ++r)
      values.push_back(table.GetRecordFieldData(r, field));
    return values;
  }
};

TEST_F(TableTest, FindsItsStructureItselfOrThroughTheLocationObject) {
  auto table = MakeTable("MESDAT", 1, {{"A", "C"}});
  EXPECT_EQ(table->TableDescriptor(), "MESDAT");
  EXPECT_EQ(table->StructureDescriptor(), "MESDAT");
  EXPECT_EQ(table->DisplayName(), "MESDAT");
  EXPECT_TRUE(table->EmptyTableClassData());

  TTestLocationObject object;
  auto shared = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  shared->GetDescription()->SetTab_Desc("MESDAT");
  object.Known = shared.get();
  object.KnownDescriptor = "MESDAT";

  table->ClearTableStructureInstance();
  table->SetDataDescriptor("MESDAT");
  // No location object above the table.
  EXPECT_THROW(
      {
        try {
          table->GetTableStructure();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "IERR:20170731");
          throw;
        }
      },
      std::runtime_error);

  table->ParentVarnik = &object;
  EXPECT_EQ(table->GetTableStructure(), shared.get());
  table->SetDataDescriptor("OTHER");
  EXPECT_THROW(table->GetTableStructure(), std::runtime_error);
  table->SetDataDescriptor("");
  EXPECT_THROW(table->GetTableStructure(), std::runtime_error);
  table->ParentVarnik = nullptr;
}

TEST_F(TableTest, DataDescriptorNamesTheTableButNotItsStructure) {
  auto table = MakeTable("LOCHEAD", 1, {{"A", "C"}});
  table->SetDataDescriptor("LOCHEAD_Ü");
  EXPECT_EQ(table->TableDescriptor(), "LOCHEAD_Ü");
  EXPECT_EQ(table->StructureDescriptor(), "LOCHEAD");
  std::string id;
  EXPECT_TRUE(table->CollectionCompareItemID(id));
  EXPECT_EQ(id, "LOCHEAD_Ü");
}

TEST_F(TableTest, ObjectRecordNeededAppendsOrInserts) {
  struct TCase {
    std::int32_t Index;
    bool DoInsert;
    bool Result;
    std::int32_t Count;
    std::int32_t NewRecordAt;  // -1: none
  };
  const std::vector<TCase> cases = {
      {5, false, true, 6, 5}, {1, false, false, 3, -1}, {1, true, true, 4, 1},
      {-1, true, false, 3, -1}, {3, false, true, 4, 3},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable("T", 1, {{"A", "C"}, {"B", "C"}, {"C", "C"}});
    Fill(*table, {{"", "", "x"}, {"", "", "y"}, {"", "", "z"}});
    for (std::int32_t r = 0; r < 3; ++r) table->FindRecord(r)->RecordID = r + 1;
    EXPECT_EQ(table->ObjectRecordNeeded(c.Index, c.DoInsert, false), c.Result) << c.Index;
    EXPECT_EQ(table->GetRecordCount(), c.Count) << c.Index;
    if (c.NewRecordAt >= 0) {
      const TGClass_Record* record = table->GetRecord(c.NewRecordAt);
      EXPECT_EQ(record->RecordState(), trst_update);
      EXPECT_EQ(record->RecordID, c.NewRecordAt + 1 > 3 ? c.NewRecordAt + 1 : 4) << c.Index;
    }
  }
}

TEST_F(TableTest, AppendObjectRecordTakesTheSmallestFreeID) {
  auto table = MakeTable("T", 1, {{"A", "C"}});
  Fill(*table, {{"a"}, {"b"}, {"c"}});
  const std::int32_t ids[] = {1, 2, 4};
  for (std::int32_t r = 0; r < 3; ++r) table->FindRecord(r)->RecordID = ids[r];
  TGClass_Record* record = table->AppendObjectRecord(false);
  EXPECT_EQ(record->RecordID, 3);
  EXPECT_EQ(record->RecordState(), trst_update);
  EXPECT_EQ(table->GetRecordCount(), 4);
}

TEST_F(TableTest, SetDefaultValuesFillsOnlyEmptyFieldsFromTheThird) {
  TExpressionEvaluatorHooks hooks;
  hooks.CalculateNumber = &AddingCalculator;
  RegisterExpressionEvaluator(hooks);

  auto table = MakeTable("T", 1,
                         {{"LOCID", "N"}, {"RECID", "N"}, {"TOMORROW", "D"}, {"BROKEN", "D"},
                          {"USER", "C"}, {"RO", "C"}, {"PLAIN", "C"}, {"FILLED", "C"}});
  TGClass_FieldDefs* defs = table->GetFieldDefs();
  const std::vector<std::pair<std::int32_t, const char*>> defaults = {
      {0, "7"}, {1, "8"}, {2, "$%now$+1"}, {3, "$%NOW$+x"}, {4, "$%WSUSERNAME$"},
      {5, "$%ReadOnlyAfterCreate$"}, {6, "Grüße"}, {7, "neu"}};
  for (const auto& [index, text] : defaults) defs->FieldDef(index)->SetField_Def(text);

  TGClass_Record* record = table->AppendRecord();
  record->SetValue(7, "alt");
  const double before = LocalNowDateTime();
  table->SetDefaultValues(record);
  const double after = LocalNowDateTime();
  UnregisterExpressionEvaluator();

  EXPECT_EQ(record->GetValue(0), "");
  EXPECT_EQ(record->GetValue(1), "");
  const std::string tomorrow = record->GetValue(2);
  EXPECT_TRUE(tomorrow == DateToDottedText(std::floor(before) + 1) ||
              tomorrow == DateToDottedText(std::floor(after) + 1))
      << tomorrow;
  EXPECT_EQ(record->GetValue(3), "");
  EXPECT_EQ(record->GetValue(4), GetWindowsUserName());
  EXPECT_EQ(record->GetValue(5), "");
  EXPECT_EQ(record->GetValue(6), "Grüße");
  EXPECT_EQ(record->GetValue(7), "alt");
}

TEST_F(TableTest, SetDefaultValuesTellsWhenARegistrationFieldGotADefault) {
  const bool created = SystemStructures() == nullptr;
  if (created) CreateSystemStructures();
  const TGClass_TableStructure* registration = GetSystemStructure("LOCREG");
  ASSERT_NE(registration, nullptr);
  const std::string shared = registration->GetFieldDefs()->GetFieldName(3);
  struct TCase {
    std::string FieldName;
    std::string Default;
    bool Result;
  };
  const std::vector<TCase> cases = {
      {shared, "x", true}, {shared, "$%ReadOnlyAfterCreate$", true}, {shared, "", false},
      {"OWNFIELD", "x", false},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable("T", 1, {{"LOCID", "N"}, {"RECID", "N"}});
    table->GetFieldDefs()->AddField(c.FieldName, "C", 20, 0)->SetField_Def(c.Default);
    EXPECT_EQ(table->SetDefaultValues(table->AppendRecord()), c.Result) << c.FieldName << c.Default;
  }
  if (created) FreeSystemStructures();
}

TEST_F(TableTest, RecordEmptyChecksTheFieldsOfTheTableKind) {
  struct TCase {
    const char* Descriptor;
    std::uint16_t Kind;
    std::int32_t Field;
    bool Empty;
  };
  const std::vector<TCase> cases = {
      {"T", 1, 1, true},        {"T", 1, 2, false},        {"T", 10, 2, true},
      {"T", 10, 3, false},      {"T", 23, 2, true},        {"lgr2svst", 1, 7, true},
      {"LGR2SVST", 1, 8, true}, {"LGR2SVST", 1, 9, false},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable(c.Descriptor, c.Kind, {});
    for (int i = 0; i < 10; ++i) table->GetFieldDefs()->AddField("F" + std::to_string(i), "C", 10, 0);
    table->AppendRecord()->SetValue(c.Field, "ä");
    EXPECT_EQ(table->RecordEmpty(0), c.Empty) << c.Descriptor << " " << c.Kind << " " << c.Field;
  }
  auto table = MakeTable("T", 1, {{"A", "C"}});
  EXPECT_TRUE(table->RecordEmpty(5));
  EXPECT_TRUE(table->RecordEmpty(nullptr));
}

TEST_F(TableTest, DeleteLastEmptyRecordsStopsAtTheFirstRecordWithAValue) {
  auto table = MakeTable("T", 1, {{"A", "C"}, {"B", "C"}});
  Fill(*table, {{"a"}, {}, {"b"}, {}, {}});
  table->DeleteLastEmptyRecords();
  EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(table->GetRecordCountByField("a"), 2);
  EXPECT_EQ(table->GetRecordCountByField("nope"), 0);
  EXPECT_TRUE(table->IsEmptyColumn(1));
  EXPECT_FALSE(table->IsEmptyColumn(0));
}

TEST_F(TableTest, RecordAccessOutsideTheRecords) {
  auto table = MakeTable("T", 1, {{"A", "C"}});
  Fill(*table, {{"a"}});
  EXPECT_THROW(table->GetRecord(1), std::out_of_range);
  EXPECT_THROW(table->DeleteRecord(-1), std::out_of_range);
  EXPECT_EQ(table->FindRecord(1), nullptr);
  EXPECT_EQ(table->GetRecordFieldData(3, 0), "");
  table->ChangeRecordFieldData(3, 0, "x");
  table->ChangeRecordFieldData(0, 0, "Öl");
  EXPECT_EQ(table->GetRecordFieldData(0, 0), "Öl");
  EXPECT_EQ(table->GetRecord(0)->RecordState(), trst_update);
  IVarnikRecord* added = table->AppendRecord_Intf(42);
  EXPECT_EQ(table->GetRecord(1)->RecordID, 42);
  EXPECT_EQ(added, static_cast<IVarnikRecord*>(table->GetRecord(1)));
  EXPECT_EQ(table->FindRecordByFieldValue(0, "Öl"), static_cast<IVarnikRecord*>(table->GetRecord(0)));
  EXPECT_EQ(table->FindRecordByFieldValue(0, "öl"), nullptr);
}

TEST_F(TableTest, Finders) {
  auto table = MakeTable("T", 1, {{"NAME", "C"}, {"NR", "N"}, {"INVID", "C"}});
  Fill(*table, {{"Müller", "3", "PRJ1000101A00001"}, {"müller", "7", "PRJ1000102B00002"}});
  table->FindRecord(1)->RecordID = 9;
  EXPECT_EQ(table->FindRecordByString("müller", "name"), table->FindRecord(1));
  EXPECT_EQ(table->FindRecordByString("MÜLLER", "NAME"), nullptr);
  EXPECT_EQ(table->FindRecordByString("müller", "MISSING"), nullptr);
  std::int32_t index = 55;
  EXPECT_EQ(table->FindRecordByInteger(7, "NR", index), table->FindRecord(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table->FindRecordByInteger(8, "NR", index), nullptr);
  EXPECT_EQ(index, -1);
  index = 55;
  EXPECT_EQ(table->FindRecordByInteger(7, "MISSING", index), nullptr);
  EXPECT_EQ(index, 55);
  EXPECT_EQ(table->FindRecordByRecordID(9), table->FindRecord(1));
  EXPECT_EQ(table->FindRecordByRecordID(10), nullptr);
  EXPECT_EQ(table->FindRecordByINVID("PRJ1000102B00002", index), table->FindRecord(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table->FindRecordByINVID("prj1000102B00002", index), nullptr);
  EXPECT_EQ(index, -1);

  table->ChangeINVID("NEW", 12);
  EXPECT_EQ(Column(*table, 2), (std::vector<std::string>{"NEW0012A00001", "NEW0012B00002"}));
}

TEST_F(TableTest, GetFreeIDCountsTheGroupOnly) {
  auto table = MakeTable("T", 1, {{"GRP", "C"}, {"ID", "C"}});
  Fill(*table, {{"A", "B-3"}, {"A", "B-1"}, {"A", "7"}, {"a", "2"}, {"B", "5"}, {"A", "x"}});
  struct TCase {
    const char* Group;
    const char* GroupField;
    bool UseGap;
    std::int32_t Expected;
  };
  const std::vector<TCase> cases = {
      {"A", "GRP", true, 2}, {"A", "GRP", false, 8}, {"B", "GRP", true, 1},
      {"B", "GRP", false, 6}, {"C", "GRP", true, 1}, {"A", "NOGRP", false, 1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(table->GetFreeID(c.GroupField, c.Group, "ID", nullptr, c.UseGap), c.Expected)
        << c.Group << c.UseGap;
  // Without the record holding 7 the largest is 3.
  EXPECT_EQ(table->GetFreeID("GRP", "A", "ID", table->FindRecord(2), false), 4);
  // 1, 2, 3 without gap.
  auto full = MakeTable("T", 1, {{"GRP", "C"}, {"ID", "C"}});
  Fill(*full, {{"A", "1"}, {"A", "3"}, {"A", "2"}});
  EXPECT_EQ(full->GetFreeID("GRP", "A", "ID", nullptr, true), 4);
}

TEST_F(TableTest, SortBySingleFieldByTypeLetter) {
  struct TCase {
    char Type;
    std::vector<std::string> Values;
    std::vector<std::string> Sorted;
  };
  const std::vector<TCase> cases = {
      {'N', {"10", "9.5", "", "1e-13", "0"}, {"", "1e-13", "0", "9.5", "10"}},
      {'C', {"b", "B", "ä", "a"}, {"B", "a", "b", "ä"}},
      {'D', {"02.01.2020", "01.01.2020 18:00", "01.01.2020 06:00", ""},
       {"", "01.01.2020 18:00", "01.01.2020 06:00", "02.01.2020"}},
      {'S', {"3", "1", "2"}, {"3", "1", "2"}},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable("T", 1, {{"V", "C"}});
    for (std::size_t i = 0; i < c.Values.size(); ++i) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValue(0, c.Values[i]);
      record->SortID = static_cast<std::int32_t>(i) + 1;
    }
    table->SortBySingleField(0, c.Type);
    EXPECT_EQ(Column(*table, 0), c.Sorted) << c.Type;
    for (std::int32_t r = 0; r < table->GetRecordCount(); ++r)
      EXPECT_EQ(table->FindRecord(r)->SortID, r + 1);
  }
}

TEST_F(TableTest, SortByFieldTakesEachKeyInItsOwnDirection) {
  struct TCase {
    bool Down1;
    bool Down2;
    std::vector<std::string> Order;  // field 2 texts after sorting
  };
  const std::vector<TCase> cases = {
      {false, false, {"a1", "a2", "b1", "b2"}},
      {true, false, {"b1", "b2", "a1", "a2"}},
      {false, true, {"a2", "a1", "b2", "b1"}},
      {true, true, {"b2", "b1", "a2", "a1"}},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable("T", 1, {{"K1", "C"}, {"K2", "N"}, {"TAG", "C"}});
    Fill(*table, {{"b", "2", "b2"}, {"a", "1", "a1"}, {"b", "1", "b1"}, {"a", "2", "a2"}});
    // Numbered first: the second key must decide even though the sort IDs differ.
    table->SortBySingleField(2, 'S');
    table->SortByField(0, 1, c.Down1, c.Down2);
    EXPECT_EQ(Column(*table, 2), c.Order) << c.Down1 << c.Down2;
  }
  auto table = MakeTable("T", 1, {{"K1", "C"}});
  Fill(*table, {{"b"}, {"a"}});
  table->SortByField(5, -1, false, false);
  EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"b", "a"}));
}

TEST_F(TableTest, RecordsFilterByVersionAndDetailsOfTheTableKind) {
  struct TCase {
    std::uint16_t Kind;
    std::int32_t Version;
    std::int32_t Details;
    std::vector<std::string> Tags;
  };
  const std::vector<TCase> cases = {
      {29, 2, 5, {"r1"}},        {29, 2, -1, {"r1", "r2"}}, {29, -1, -1, {"r1", "r2", "r3", "r4"}},
      {1, 2, 5, {"r1", "r2", "r3", "r4"}}, {27, 1, 5, {"r3", "r4"}},
      {6, 3, 6, {"r2", "r4"}},
  };
  for (const TCase& c : cases) {
    auto table = MakeTable("T", c.Kind, {{"TAG", "C"}, {"INTV", "N"}, {"TOURID", "N"}});
    Fill(*table, {{"r1", "2", "5"}, {"r2", "2", "6"}, {"r3", "1", "5"}, {"r4", "1", "6"}});
    std::vector<std::string> tags;
    for (TGClass_Record* record : table->Records(c.Version, c.Details)) tags.push_back(record->GetValue(0));
    EXPECT_EQ(tags, c.Tags) << c.Kind << " " << c.Version << " " << c.Details;
  }
  auto table = MakeTable("T", 29, {{"TAG", "C"}});
  Fill(*table, {{"a"}, {"b"}});
  auto enumerator = table->Records().GetEnumerator();
  ASSERT_TRUE(enumerator->MoveNext());
  EXPECT_EQ(enumerator->Current()->GetValue(0), "a");
  ASSERT_TRUE(enumerator->MoveNext());
  EXPECT_FALSE(enumerator->MoveNext());
  EXPECT_FALSE(enumerator->MoveNext());
}

TEST_F(TableTest, ColumnOperationsKeepValuesWithTheirFields) {
  auto table = MakeTable("T", 1, {{"A", "C"}, {"B", "C"}, {"C", "C"}, {"D", "C"}});
  Fill(*table, {{"a1", "b1", "c1", "d1"}, {"a2", "", "c2", "d2"}});
  table->RemoveColumn(1);
  EXPECT_EQ(table->GetFieldDefs()->FieldCount(), 3);
  EXPECT_EQ(table->GetFieldDefs()->GetFieldName(1), "C");
  EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"c1", "c2"}));

  table->RemoveFields({0});
  EXPECT_EQ(table->GetFieldDefs()->FieldCount(), 2);
  EXPECT_EQ(table->GetFieldDefs()->GetFieldName(0), "C");
  EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"d1", "d2"}));

  table->ClearColumn(1);
  EXPECT_TRUE(table->IsEmptyColumn(1));
}

TEST_F(TableTest, AppendTableByStructureMapsFieldsByName) {
  auto source = MakeTable("S", 1, {{"X", "C"}, {"NAME", "C"}, {"NR", "N"}});
  Fill(*source, {{"drop", "Jürgen", "1"}, {}, {"only-x"}});
  auto destination = MakeTable("D", 1, {{"NR", "N"}, {"name", "C"}});
  destination->AppendTableByStructure(source.get());
  // The empty source record is skipped; a record holding only unmapped values stays empty.
  ASSERT_EQ(destination->GetRecordCount(), 2);
  EXPECT_EQ(Column(*destination, 0), (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(Column(*destination, 1), (std::vector<std::string>{"Jürgen", ""}));

  auto same = MakeTable("S", 1, {{"X", "C"}, {"NAME", "C"}, {"NR", "N"}});
  Fill(*same, {{"x", "y", "2"}});
  EXPECT_FALSE(same->AppendTable(destination.get(), true));
  EXPECT_EQ(same->GetRecordCount(), 1);
  EXPECT_TRUE(same->AppendTable(source.get(), true));
  EXPECT_EQ(Column(*same, 1), (std::vector<std::string>{"y", "Jürgen", "", ""}));
  EXPECT_TRUE(same->AppendTable(destination.get(), false));
  EXPECT_EQ(same->GetRecordCount(), 6);
}

TEST_F(TableTest, CreateFromSystemStructureCopiesAKnownStructure) {
  const bool created = SystemStructures() == nullptr;
  if (created) CreateSystemStructures();
  auto known = TGClass_Table::CreateFromSystemStructure("locreg");
  auto unknown = TGClass_Table::CreateFromSystemStructure("NO_SUCH_TABLE");
  const TGClass_TableStructure* system = GetSystemStructure("LOCREG");
  ASSERT_NE(system, nullptr);
  {
    EXPECT_NE(known->GetTableStructure(), system);
    EXPECT_EQ(known->GetFieldDefs()->FieldCount(), system->GetFieldDefs()->FieldCount());
    EXPECT_EQ(known->StructureDescriptor(), system->GetStructureDescriptor());
    EXPECT_GT(known->GetFieldDefs()->FieldCount(), 2);
  }
  EXPECT_EQ(unknown->GetFieldDefs()->FieldCount(), 0);
  if (created) FreeSystemStructures();
}

}  // namespace
}  // namespace varnik
