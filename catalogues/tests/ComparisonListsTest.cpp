// Comparison lists: class-stream round trips (also of older values that carry only their field
// definition), look-ups, validity, the grid row and the unit conversion of record values.
#include "catalogues/measurements/ComparisonLists.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/DataTypeMembers.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "sql/VDOTable.h"
#include "catalogues/tests/support/MassConcentrationUnits.h"

namespace varnik {
namespace {

void ProvideClasses() {
  ProvideFieldClasses();
  ProvideParameterAndComparisonListClasses();
}

// The owner that answers the long names of the parameters.
class TestDataType : public TG_Varnik, public IVarnikMeasurementDataType {
 public:
  std::string MESPARAM_DATTYPE_GetFieldLongDisplay(std::string_view fieldName) const override {
    return "Long " + std::string(fieldName);
  }
  bool INFO_FrameCanEdit() const override { return true; }
};

class ComparisonListsTest : public ::testing::Test {
 protected:
  ComparisonListsTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    groups = TG_Varnik::CreateRoot<TGClass_CompListGroups>();
    for (const char* groupName : {"Drinking water", "Soil"}) {
      TGClass_CompListGroup* group = groups->AddGroup(groupName);
      for (const char* listName : {"Class 1", "Class 2"}) {
        TGClass_CompList* list = group->GetCompLists()->AddList(listName);
        list->GetCompListFields()->AddField("PB", 10.0, "ug/l");
      }
    }
  }

  std::string Validate(TG_Varnik& object) {
    TTG_ValidInfo info;
    return object.ClassIsValid(nullptr, info) ? "valid" : std::to_string(info.ErrorNumber);
  }

  std::unique_ptr<TGClass_CompListGroups> groups;
};

TEST_F(ComparisonListsTest, GroupsRoundTripWithListsAndValues) {
  TGClass_CompList* list = groups->Group(1)->GetCompLists()->List(0);
  list->SetShort("Z0");
  list->SetStand("2021");
  list->SetOptions(3);
  list->GetCompListFields()->AddField("CD", 0.5, "mg/l")->SetDecimals(2);
  groups->Group(1)->SetShort("S");

  auto loaded = StreamRoundTrip(*groups);
  const TGClass_CompListGroup* soil = loaded->GROUP_Get("Soil");
  ASSERT_NE(soil, nullptr);
  EXPECT_EQ(soil->Short(), "S");
  const TGClass_CompList* first = soil->COMPLIST_Get("Class 1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Short(), "Z0");
  EXPECT_EQ(first->Stand(), "2021");
  EXPECT_EQ(first->Options(), 3u);
  const TGClass_CompListField* cadmium = first->FIELD_Get("CD");
  ASSERT_NE(cadmium, nullptr);
  EXPECT_DOUBLE_EQ(cadmium->Value(), 0.5);
  EXPECT_EQ(cadmium->FieldUnitSymbol(), "mg/l");
  EXPECT_EQ(cadmium->Decimals(), 2);
  EXPECT_EQ(first->FIELD_Get("PB")->Decimals(), -1);
  EXPECT_TRUE(first->HasField("PB"));
  EXPECT_FALSE(first->HasField("pb"));
}

TEST_F(ComparisonListsTest, OlderValueTakesNameUnitAndDecimalsFromItsFieldDefinition) {
  struct Case {
    std::string fieldName, unit, expectedName, expectedUnit;
    std::int32_t expectedDecimals;
  };
  const Case cases[] = {
      {"", "", "NO3", "mg/l", 3},         // only the embedded definition: all three from it
      {"OWN", "", "OWN", "", -1},         // a name of its own is kept
      {"", "ug/l", "", "ug/l", -1},       // so is a unit of its own
  };
  for (const Case& c : cases) {
    auto fields = TG_Varnik::CreateRoot<TGClass_CompListFields>();
    TGClass_CompListField* value = fields->AddField(c.fieldName, 1.0, c.unit);
    TGClass_FieldDef* embedded = value->GetField_Unused();
    embedded->SetField_Name("NO3");
    embedded->SetFieldTypeType(varnft_Double);
    embedded->SetField_Dec(1);
    embedded->SetField_FmtText("10.3");
    embedded->SetField_Unit("mg/l");
    auto loaded = StreamRoundTrip(*fields);
    const TGClass_CompListField* read = loaded->Field(0);
    EXPECT_EQ(read->FieldName(), c.expectedName) << c.fieldName << "/" << c.unit;
    EXPECT_EQ(read->FieldUnitSymbol(), c.expectedUnit) << c.fieldName << "/" << c.unit;
    EXPECT_EQ(read->Decimals(), c.expectedDecimals) << c.fieldName << "/" << c.unit;
  }
}

TEST_F(ComparisonListsTest, ListsOfAllGroupsInGroupAndListOrder) {
  TStringList all;
  groups->LISTS_GetAll(all);
  EXPECT_EQ(all, (TStringList{"Drinking water: Class 1", "Drinking water: Class 2", "Soil: Class 1", "Soil: Class 2"}));
  TStringList names;
  std::vector<TGClass_CompListGroup*> objects;
  groups->GROUPS_GetList(names, objects);
  EXPECT_EQ(names, (TStringList{"Drinking water", "Soil"}));
  EXPECT_EQ(objects[1], groups->Group(1));
}

TEST_F(ComparisonListsTest, NamesDifferingOnlyInCaseAreInvalidButFoundExactly) {
  TGClass_CompLists* lists = groups->Group(0)->GetCompLists();
  lists->List(1)->SetListName("class 1");
  EXPECT_EQ(Validate(*lists->List(0)), "5668");
  EXPECT_EQ(Validate(*lists->List(1)), "5668");
  EXPECT_EQ(lists->COMPLIST_Get("class 1"), lists->List(1));
  EXPECT_EQ(lists->COMPLIST_Get("Class 1"), lists->List(0));
  lists->List(1)->SetListName("");
  EXPECT_EQ(Validate(*lists->List(1)), "6936");
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  EXPECT_EQ(lists->List(1)->GetUserClassName(), "List");
  EXPECT_EQ(groups->GetUserClassName(), "Comparison lists");

  groups->Group(1)->SetGroupName("DRINKING WATER");
  EXPECT_EQ(Validate(*groups->Group(0)), "5666");
  EXPECT_EQ(groups->GROUP_Get("Drinking water"), groups->Group(0));
  groups->Group(1)->SetGroupName("");
  EXPECT_EQ(Validate(*groups->Group(1)), "5667");
  EXPECT_EQ(Validate(*groups->Group(0)), "valid");
}

TEST_F(ComparisonListsTest, RecordValueIsConvertedIntoTheListUnit) {
  auto previous = RegisterUnitCatalogue(std::make_unique<MassConcentrationUnits>());
  auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  TGClass_CompListField* limit = groups->Group(0)->GetCompLists()->List(0)->FIELD_Get("PB");
  struct Case {
    std::string recordUnit;
    bool converts;
    double expected;
  };
  const Case cases[] = {
      {"ug/l", true, 2.5},     // the same unit: taken as it is
      {"mg/l", true, 2500.0},  // milligrams into micrograms
      {"m", false, -1.0},      // no conversion: the target stays untouched
  };
  for (const Case& c : cases) {
    field->SetField_Unit(c.recordUnit);
    double compareValue = -1.0;
    EXPECT_EQ(TGClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(2.5, *field, *limit, compareValue), c.converts)
        << c.recordUnit;
    EXPECT_DOUBLE_EQ(compareValue, c.expected) << c.recordUnit;
  }
  RegisterUnitCatalogue(std::move(previous));
}

TEST_F(ComparisonListsTest, ValueGoesToAGridRowAndBack) {
  auto owner = TG_Varnik::CreateRoot<TestDataType>();
  auto fields = TG_Varnik::CreateRuntime<TGClass_CompListFields>(owner.get());
  TGClass_CompListField* value = fields->AddField("PB", 12.5, "ug/l");
  value->SetDecimals(1);
  EXPECT_EQ(value->GetFieldLong(), "Long PB");
  EXPECT_EQ(groups->Group(0)->GetCompLists()->List(0)->FIELD_Get("PB")->GetFieldLong(), "");

  sql::TVDOTable table;
  for (const char* column : {"LONG", "NAME", "VALUE", "UNIT", "SPARE", "DEC"}) table.FieldDefs().AddTextFieldDef(column, 50);
  sql::TVDORecord& record = *table.AppendRecord_Intf(1);
  value->CollectionItemToRecord(&record);
  EXPECT_EQ(record.GetValue(0), "Long PB");
  EXPECT_EQ(record.GetValue(3), "ug/l");

  record.SetValue(1, "CD");
  record.SetValueReal(2, 3.0);
  record.SetValueInt(5, 4);
  TGClass_CompListField* other = fields->AddField("", 0.0, "");
  other->CollectionItemFromRecord(&record);
  EXPECT_EQ(other->FieldName(), "CD");
  EXPECT_DOUBLE_EQ(other->Value(), 3.0);
  EXPECT_EQ(other->FieldUnitSymbol(), "ug/l");
  EXPECT_EQ(other->Decimals(), 4);
}

}  // namespace
}  // namespace varnik
