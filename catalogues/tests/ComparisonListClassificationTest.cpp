// The classification of a record by a group of comparison lists, the cases of %LCCLASS:.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/tests/support/MassConcentrationUnits.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tests/support/TestRecordTable.h"

namespace varnik {
namespace {

void ProvideClasses() {
  ProvideRecordTestClasses();
  ProvideParameterAndComparisonListClasses();
}

class ComparisonListClassificationTest : public ::testing::Test {
 protected:
  ComparisonListClassificationTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    FPreviousUnits = RegisterUnitCatalogue(std::make_unique<MassConcentrationUnits>());
    Group = TG_Varnik::CreateRoot<TGClass_CompListGroup>();
    // PB and ZN in both lists; CD only in the more severe one.
    TGClass_CompList* l1 = Group->GetCompLists()->AddList("Limit one");
    l1->SetShort("L1");
    l1->GetCompListFields()->AddField("PB", 10.0, "ug/l");
    l1->GetCompListFields()->AddField("ZN", 100.0, "ug/l");
    TGClass_CompList* l2 = Group->GetCompLists()->AddList("Limit two");
    l2->GetCompListFields()->AddField("PB", 20.0, "ug/l");
    l2->GetCompListFields()->AddField("ZN", 200.0, "ug/l");
    l2->GetCompListFields()->AddField("CD", 10.0, "ug/l");
  }
  ~ComparisonListClassificationTest() override { RegisterUnitCatalogue(std::move(FPreviousUnits)); }

  std::unique_ptr<TGClass_CompListGroup> Group;

 private:
  std::unique_ptr<IUnitCatalogue> FPreviousUnits;
};

TEST_F(ComparisonListClassificationTest, ClassOfTheFirstListKept) {
  struct TCase {
    const char* Name;
    const char* Unit;  // of every record field
    std::vector<std::pair<const char*, const char*>> Values;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"below the first limit", "ug/l", {{"PB", "5"}}, "L1"},
      {"exactly the first limit", "ug/l", {{"PB", "10"}}, "L1"},
      {"between the limits; an unnamed short takes the list name", "ug/l", {{"PB", "15"}}, "Limit two"},
      {"above the last limit", "ug/l", {{"PB", "25"}}, ">Limit two"},
      {"a parameter in no list", "ug/l", {{"HG", "500"}}, ""},
      {"zero, negative and text are passed over", "ug/l", {{"PB", "0"}, {"ZN", "-500"}, {"CD", "x"}}, ""},
      {"the most severe value decides", "ug/l", {{"PB", "5"}, {"ZN", "150"}}, "Limit two"},
      {"a later value only tries the lists above", "ug/l", {{"PB", "15"}, {"ZN", "50"}}, "Limit two"},
      {"a value only in the last list", "ug/l", {{"CD", "5"}}, "L1"},
      {"converted once from mg/l for each list", "mg/l", {{"PB", "0.015"}}, "Limit two"},
      {"converted above the last limit", "mg/l", {{"PB", "0.025"}, {"ZN", "0.001"}}, ">Limit two"},
      {"a unit without conversion", "m", {{"PB", "5"}}, "Unit Error"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestRecordTable table(5, {{"INVID", "C"}, {"PB", "N"}, {"ZN", "N"}, {"CD", "N"}, {"HG", "N"}});
    TGClass_FieldDefs& fields = *table.Structure->GetFieldDefs();
    for (std::int32_t i = 1; i < fields.FieldCount(); ++i) fields.FieldDef(i)->SetField_Unit(c.Unit);
    TGClass_Record* record = table.Row();
    record->SetValue(0, "P1");
    for (const auto& [name, value] : c.Values) record->SetValue(fields.FindFieldIndex(name), value);
    EXPECT_EQ(LISTCOMPARE_ClassificateRecord(fields, *Group, *record), c.Expected);
  }
}

TEST_F(ComparisonListClassificationTest, AValueWithoutFieldDefinitionIsPassedOver) {
  TTestRecordTable table(5, {{"INVID", "C"}, {"PB", "N"}});
  TGClass_FieldDefs& fields = *table.Structure->GetFieldDefs();
  fields.FieldDef(1)->SetField_Unit("ug/l");
  TGClass_Record* record = table.Row();
  record->SetValue(1, "5");
  record->SetValue(4, "500");  // beyond the field definitions
  EXPECT_EQ(LISTCOMPARE_ClassificateRecord(fields, *Group, *record), "L1");
}

// The field test against limits 10, 20, 8 and 0, and a record's exceedances against the first list.
TEST_F(ComparisonListClassificationTest, FieldsExceedingALimitGiveExceedanceRecords) {
  TGClass_CompList* other = Group->GetCompLists()->AddList("Limit three");
  other->GetCompListFields()->AddField("PB", 8.0, "ug/l");
  other->GetCompListFields()->AddField("ZN", 0.0, "ug/l");
  struct TCase {
    const char* List;
    const char* Field;
    const char* Value;
    const char* Unit;
    bool Exceeded;
    double Ratio, Percent;
  };
  const std::vector<TCase> cases = {
      {"Limit one", "PB", "12", "ug/l", true, 1.2, 20},
      {"Limit two", "PB", "12", "ug/l", false, 0, 0},
      {"Limit one", "PB", "10", "ug/l", false, 0, 0},  // equal is kept
      {"Limit three", "PB", "12", "ug/l", true, 1.5, 50},
      {"Limit three", "PB", "0.012", "mg/l", true, 1.5, 50},
      {"Limit three", "PB", "8.0004", "ug/l", true, 1.0, 0},  // 1.00005 and 0.005: halves go to even
      {"Limit three", "PB", "8.0012", "ug/l", true, 1.0002, 0.02},  // 1.00015 and 0.015
      {"Limit three", "ZN", "5", "ug/l", false, 0, 0},  // a limit of 0 never counts
      {"Limit one", "PB", "", "ug/l", false, 0, 0},
      {"Limit one", "PB", "x", "ug/l", false, 0, 0},
      {"Limit one", "PB", "12", "m", false, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.List) + " " + c.Field + " " + c.Value + " " + c.Unit);
    TTestRecordTable table(5, {{"INVID", "C"}, {"PB", "N"}, {"ZN", "N"}});
    TGClass_FieldDefs& fields = *table.Structure->GetFieldDefs();
    const std::int32_t index = fields.FindFieldIndex(c.Field);
    fields.FieldDef(index)->SetField_Unit(c.Unit);
    TGClass_Record* record = table.Row();
    record->SetValue(index, c.Value);
    const TGClass_CompListField& limit = *Group->COMPLIST_Get(c.List)->FIELD_Get(c.Field);
    auto result = TG_Varnik::CreateRoot<TGClass_Record>();
    ASSERT_EQ(LISTCOMPARE_CalculateField(*Group, *record, *fields.FieldDef(index), index, limit, *result), c.Exceeded);
    EXPECT_EQ(LISTCOMPARE_CalculateField(*Group, *record, *fields.FieldDef(index), index, limit), c.Exceeded);
    if (!c.Exceeded) continue;
    EXPECT_EQ(result->GetValue(0), c.Field);
    EXPECT_DOUBLE_EQ(result->GetValueReal(2), limit.Value());
    EXPECT_EQ(result->GetValue(3), "ug/l");
    EXPECT_DOUBLE_EQ(result->GetValueReal(5), c.Ratio);
    EXPECT_DOUBLE_EQ(result->GetValueReal(6), c.Percent);
    EXPECT_EQ(result->RecordID, index);
  }

  TTestRecordTable table(5, {{"INVID", "C"}, {"PB", "N"}, {"ZN", "N"}, {"CD", "N"}});
  TGClass_FieldDefs& fields = *table.Structure->GetFieldDefs();
  for (std::int32_t i = 1; i < fields.FieldCount(); ++i) fields.FieldDef(i)->SetField_Unit("ug/l");
  TGClass_Record* record = table.Row();
  record->SetValue(1, "12");
  record->SetValue(2, "150");
  record->SetValue(3, "50");
  auto results = TG_Varnik::CreateRoot<TGClass_Table>();
  TStringList names;
  for (const char* name : {"ZN", "CD", "HG", "PB"}) names.Add(name);  // CD is not in the list, HG not a field
  LISTCOMPARE_CalculateRecord(*results, *Group, *Group->COMPLIST_Get("Limit one"), *record, fields, names);
  ASSERT_EQ(results->GetRecordCount(), 2);
  EXPECT_EQ(results->GetRecord(0)->GetValue(0), "ZN");
  EXPECT_EQ(results->GetRecord(0)->RecordID, 2);
  EXPECT_EQ(results->GetRecord(1)->GetValue(0), "PB");
  EXPECT_DOUBLE_EQ(results->GetRecord(1)->GetValueReal(6), 20);
}

}  // namespace
}  // namespace varnik
