// The comparison-list collection of older descriptions: its own file in the current form, and
// the older object tree converted into the same classes.
#include "catalogues/measurements/CompListCollection.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "catalogues/measurements/LegacyComparisonLists.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Stands in for the legacy stream class: reads its embedded header and answers the content
// prepared here.
constexpr std::int16_t kTestLegacyClassID = 0x2346;
// The stream registry creates the legacy object through a factory without arguments, so the test
// hands its content over through this global.
std::vector<TLegacyDataTypeCompLists> gLegacyContent;

// Needs both bases: TSObject lets the stream create and load it by class ID, and
// ILegacyComparisonLists hands over the lists to be converted.
class TTestLegacyCompLists final : public TSObject, public ILegacyComparisonLists {
 public:
  // Reads only the header; the lists come from the global and not from the file's bytes.
  void Load(TSReader& reader) override { ReadEmbeddedHeader(reader); }
  std::vector<TLegacyDataTypeCompLists> LegacyDataTypeCompLists() const override { return gLegacyContent; }
};

void ProvideClasses() {
  ProvideFieldClasses();
  ProvideParameterAndComparisonListClasses();
  ProvideEditInvTypeAndCompListCollectionClasses();
  // The ID must be the one OlderFile writes for the conversion test. The failure test relies on
  // the next ID, 0x2347, having no class.
  RegisterStreamClass(
      TSObjectClass{"TTestLegacyCompLists", [] { return std::unique_ptr<TSObject>(new TTestLegacyCompLists); }},
      kTestLegacyClassID);
}

// A version-1 file: the legacy object of the type code from the first byte.
std::string OlderFile(std::uint8_t minor, std::int16_t legacyClassID) {
  return LegacyFileBytes(static_cast<std::uint16_t>(legacyClassID), "Varnik20-CompListObj", 1, minor);
}

// One data type with one group and two lists, the second without fields to cover an empty list.
// The numbers all differ (7, 3, 10, 2, 4, 0x20, 50), so values that end up in the wrong property
// are noticed.
TLegacyDataTypeCompLists SampleContent() {
  TLegacyFieldDef nitrate;
  nitrate.Name = "NO3";
  nitrate.Type = "N";
  nitrate.Length = 10;
  nitrate.Decimals = 2;
  nitrate.Number = 4;
  nitrate.Options = 0x20;
  nitrate.LongName = "Nitrat";
  nitrate.Group = "G1";
  nitrate.Unit = "mg/l";
  nitrate.Format = "10.2";
  TLegacyDataTypeCompLists dataType{"W01", {}, 7};
  TLegacyCompListGroup group{"Drinking water", "DW", {}, 3};
  group.Lists.push_back(TLegacyCompList{"Limits", "L", "2001", {{nitrate, 50.0}}});
  group.Lists.push_back(TLegacyCompList{"Empty", "E", "", {}});
  dataType.Groups.push_back(group);
  return dataType;
}

// The same content made directly in the current classes.
void AddSampleContent(TGClass_CompListCollection& collection) {
  TGClass_CompListDatTyp* dataType = collection.AddDataType("W01");
  dataType->SetOptions(7);
  TGClass_CompListGroup* group = dataType->Groups()->AddGroup("Drinking water");
  group->SetShort("DW");
  group->SetOptions(3);
  TGClass_CompList* limits = group->GetCompLists()->AddList("Limits");
  limits->SetShort("L");
  limits->SetStand("2001");
  // The field is added without a name or unit; NO3 and mg/l come from the definition filled in
  // below, and the checks later find the field by that name.
  TGClass_CompListField* value = limits->GetCompListFields()->AddField("", 50.0, "");
  TGClass_FieldDef* field = value->GetField_Unused();
  field->SetField_Name("NO3");
  field->SetField_Type("N");
  field->SetField_Len(10);
  field->SetField_Dec(2);
  field->SetField_Cnt(4);
  field->SetField_Opt(0x20);
  field->SetField_Long("Nitrat");
  field->SetField_Grp("G1");
  field->SetField_Unit("mg/l");
  field->SetField_FmtText("10.2");
  // Takes no argument, so it comes after the type, length, decimals and format text have been set.
  field->SetField_Fmt();
  // Called last, when the definition is complete, so that it does not work on a half-filled field.
  value->AfterInitProperties();
  TGClass_CompList* empty = group->GetCompLists()->AddList("Empty");
  empty->SetShort("E");
}

class CompListCollectionTest : public TTempFolderTest {
 protected:
  CompListCollectionTest() : TTempFolderTest("complistcoll") {
    // Registration happens once for all tests, while the line below renews the legacy content for
    // each test.
    RegisterCoreClassesOnce(&ProvideClasses);
    gLegacyContent = {SampleContent()};
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};

  // The ASSERT macros need a function returning void, and they leave only this helper: a calling
  // test goes on after a failure here.
  static void ExpectSampleContent(const TGClass_CompListCollection& collection) {
    ASSERT_EQ(collection.Count(), 1);
    const TGClass_CompListDatTyp* dataType = collection.DataType(0);
    EXPECT_EQ(dataType->DatTyp(), "W01");
    EXPECT_EQ(dataType->Options(), 7u);
    const TGClass_CompListGroup* group = dataType->Groups()->GROUP_Get("Drinking water");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Short(), "DW");
    EXPECT_EQ(group->Options(), 3u);
    ASSERT_EQ(group->GetCompLists()->Count(), 2);
    const TGClass_CompList* limits = group->COMPLIST_Get("Limits");
    EXPECT_EQ(limits->Short(), "L");
    EXPECT_EQ(limits->Stand(), "2001");
    const TGClass_CompListField* nitrate = limits->FIELD_Get("NO3");
    ASSERT_NE(nitrate, nullptr);
    EXPECT_DOUBLE_EQ(nitrate->Value(), 50.0);
    EXPECT_EQ(nitrate->FieldUnitSymbol(), "mg/l");
    const TGClass_FieldDef* field = nitrate->GetField_Unused();
    EXPECT_EQ(field->Field_Type(), "N");
    EXPECT_EQ(field->Field_Len(), 10);
    EXPECT_EQ(field->Field_Dec(), 2);
    EXPECT_EQ(field->Field_Cnt(), 4);
    EXPECT_EQ(field->Field_Opt(), 0x20u);
    EXPECT_EQ(field->Field_Long(), "Nitrat");
    EXPECT_EQ(field->Field_Grp(), "G1");
    // Compared with what the definition itself answers, not with a fixed number, so the two must
    // agree whichever way the content was loaded.
    EXPECT_EQ(nitrate->Decimals(), field->GetDatabaseUnitDisplayDecimals());
    EXPECT_EQ(group->COMPLIST_Get("Empty")->GetCompListFields()->Count(), 0);
  }
};

TEST_F(CompListCollectionTest, CurrentFormRoundTripsThroughItsFile) {
  auto collection = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
  AddSampleContent(*collection);
  collection->SaveVarnikClassToFile(PathOf("COMPLIST.SYS"));
  // The type code starts behind the first 4 bytes and is 20 characters long.
  EXPECT_EQ(ReadBytes("COMPLIST.SYS").substr(4, 20), "Varnik20-CompListObj");
  // A second, empty collection, so that everything checked must have come from the file.
  auto loaded = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
  loaded->LoadVarnikClassFromFile(PathOf("COMPLIST.SYS"), true);
  ExpectSampleContent(*loaded);
}

TEST_F(CompListCollectionTest, OlderFormConvertsIntoTheSameClasses) {
  WriteBytes("COMPLIST.SYS", OlderFile(0, kTestLegacyClassID));
  auto loaded = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
  loaded->LoadVarnikClassFromFile(PathOf("COMPLIST.SYS"), true);
  ExpectSampleContent(*loaded);

  // Converted lists are appended.
  TVarnikStream stream;
  // The same bytes go through the stream this time, into the collection that already holds the
  // converted data type.
  const std::string bytes = OlderFile(0, kTestLegacyClassID);
  stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  // Writing leaves the position at the end, where the load would find nothing to read.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  // The second W01 is neither merged with the first nor put in its place, so loading twice into
  // one collection doubles its entries.
  EXPECT_EQ(loaded->Count(), 2);
}

TEST_F(CompListCollectionTest, OlderFormWithoutItsLegacyClassFails) {
  WriteBytes("COMPLIST.SYS", OlderFile(0, 0x2347));
  auto loaded = TG_Varnik::CreateRoot<TGClass_CompListCollection>();
  try {
    loaded->LoadVarnikClassFromFile(PathOf("COMPLIST.SYS"), true);
    // Reached only if the load does not throw, which would otherwise go unnoticed.
    ADD_FAILURE() << "loaded";
  } catch (const EVarnikError& error) {
    std::string lines;
    // Joins all lines, so the search does not depend on where in the error list the message
    // stands.
    for (int i = 0; i < error.Errors().Count(); ++i) lines += error.Errors()[i] + "\n";
    EXPECT_NE(lines.find("Class 9031 not found."), std::string::npos) << lines;  // the unknown class ID 0x2347
  }
  // The failed load must not leave a partly filled collection behind.
  EXPECT_EQ(loaded->Count(), 0);
}

}  // namespace
}  // namespace varnik
