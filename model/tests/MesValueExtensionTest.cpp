// Tests of the measured-value extensions: the in-memory entries and their typed forms, the stored
// class 846 written with a record value, and the extension columns of a table structure.
#include "model/tables/MesValueExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/DateText.h"
#include "core/text/TextLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Follows measured-value extensions from memory to storage. Setters fill text entries in an
// in-memory extension, a record holds one for a field index and turns it into a stored item in
// BeforeTGStore, and a table structure reports which of its columns carry such values. This
// provider bundles the field, description, structure and record classes, because the tests create
// records and structures and stream a record.
void ProvideExtensionTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideRecordClasses();
}

// A failed encoding marks the test as failed but still returns a value: the fatal ASSERT macros
// cannot be used in a function that returns one.
double Stamp(TDateTimeParts parts) {
  double value = 0;
  EXPECT_TRUE(TryEncodeDateTime(parts, value));
  return value;
}

class MesValueExtensionTest : public ::testing::Test {
 protected:
  MesValueExtensionTest() { RegisterCoreClassesOnce(&ProvideExtensionTestClasses); }
  // Held as a member so that it lasts for the whole test; the processing status is compared with
  // English words.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(MesValueExtensionTest, ColumnTableHoldsTheFixedIndexesAndReadTypes) {
  ASSERT_EQ(kMesValueExtensionTypes.size(), 27u);
  EXPECT_EQ(kMesValueExtensionTypes.front().MVExt_Type, "MESCHAR");
  EXPECT_EQ(kMesValueExtensionTypes.back().MVExt_Type, "QUALI_USER");
  struct Case {
    const char* Column;
    std::int32_t Index;
    TMesValueExtensionReadType Read;
  };
  // The spellings are mixed on purpose: the look-up ignores case. The index is a fixed number and
  // not the row, since QUALI_DATE has index 29 in a table of 27 rows.
  for (const Case& c : std::vector<Case>{{"messensib", 4, mvert_float}, {"MethodID", 5, mvert_integer},
                                         {"MESLABDATE", 14, mvert_date}, {"MESCREADAT", 23, mvert_datetime},
                                         {"QUALI_FLAG", 27, mvert_integer}, {"field_lab", 21, mvert_string}}) {
    const TMesValueExtensionType* type = FindMesValueExtensionType(c.Column);
    ASSERT_NE(type, nullptr) << c.Column;
    EXPECT_EQ(type->MVExt_Value, c.Index) << c.Column;
    EXPECT_EQ(type->MVExt_Read, c.Read) << c.Column;
  }
  // The measured value itself is no extension column, and a name must match as a whole: MESCHARX
  // does not pass for MESCHAR.
  EXPECT_EQ(FindMesValueExtensionType("MESVALUE"), nullptr);
  EXPECT_EQ(FindMesValueExtensionType("MESCHARX"), nullptr);
}

TEST_F(MesValueExtensionTest, HasDataLooksAtEveryKindOfField) {
  TMEMClass_MesValueExtension empty;
  EXPECT_FALSE(empty.HasData());
  struct Case {
    const char* Name;
    void (*Fill)(TMEMClass_MesValueExtension&);
    bool Expected;
  };
  // Having an entry is not the same as having data. An empty text, a 0 and a date text that cannot
  // be read count as nothing, while -1 counts because it differs from 0.
  const std::vector<Case> cases = {
      {"empty comment entry", [](TMEMClass_MesValueExtension& e) { e.SetMesComment(""); }, false},
      {"method 0", [](TMEMClass_MesValueExtension& e) { e.SetMesMethod(0); }, false},
      {"method 3", [](TMEMClass_MesValueExtension& e) { e.SetMesMethod(3); }, true},
      {"quality flag", [](TMEMClass_MesValueExtension& e) { e.SetQualiFlag(-1); }, true},
      {"matrix", [](TMEMClass_MesValueExtension& e) { e.SetMesMatrix("water"); }, true},
      {"laboratory date", [](TMEMClass_MesValueExtension& e) { e.SetMesDate(44257); }, true},
      {"quality date", [](TMEMClass_MesValueExtension& e) { e.SetQualiDate(44257.5); }, true},
      {"damaged date", [](TMEMClass_MesValueExtension& e) { e.SetExtensionValue(mvext_MesMature, "xx"); }, false},
  };
  for (const Case& c : cases) {
    TMEMClass_MesValueExtension extension;
    c.Fill(extension);
    EXPECT_EQ(extension.HasData(), c.Expected) << c.Name;
  }
}

TEST_F(MesValueExtensionTest, DatesAndDateTimesUseTheirTextForms) {
  TMEMClass_MesValueExtension extension;
  // The column's kind decides the text form: a date keeps the day only, a date with time goes down
  // to three-digit milliseconds, so 7 is written as 007. Reading parses the text back to the same
  // number.
  extension.SetMesDate(Stamp({2021, 3, 2, 0, 0, 0, 0}));
  extension.SetCreateDate(Stamp({2021, 3, 2, 14, 5, 9, 7}));
  EXPECT_EQ(extension.GetExtensionValue(mvext_MesDate), "02.03.2021");
  EXPECT_EQ(extension.GetExtensionValue(mvext_CreateDate), "02.03.2021 14:05:09:007");
  EXPECT_DOUBLE_EQ(extension.MesDate(), Stamp({2021, 3, 2, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(extension.GetExtensionValueDateTime(mvext_MesDate), Stamp({2021, 3, 2, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(extension.CreateDate(), Stamp({2021, 3, 2, 14, 5, 9, 7}));
  extension.SetMesMature(0);  // no entry yet: an empty one
  EXPECT_EQ(extension.GetExtensionValue(mvext_MesMature), "");
  EXPECT_EQ(extension.MesMature(), 0);
  // Zero has two effects: here it removes the existing entry 14, while above it created the empty
  // entry 22. What remains stands in the order in which it was set, 23 before 22.
  extension.SetMesDate(0);  // an existing entry goes
  EXPECT_EQ(extension.Entries(), (std::vector<std::string>{"23=02.03.2021 14:05:09:007", "22="}));
}

TEST_F(MesValueExtensionTest, ProcessingStatusTexts) {
  // Codes outside 1 to 5 and texts that are no number give an empty text rather than an error.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"1", "created"}, {"2", "in progress"}, {"3", "validated"}, {"4", "printed"},
      {"5", "invoiced"}, {"7", ""}, {"0", ""}, {"abc", ""}, {"", ""}};
  for (const auto& [cond, text] : cases) {
    TMEMClass_MesValueExtension extension;
    extension.SetMesCond(cond);
    EXPECT_EQ(extension.MesCondText(), text) << cond;
  }
}

TEST_F(MesValueExtensionTest, SummaryTextFollowsTheTableOrderAndKeysTheHash) {
  TMEMClass_MesValueExtension extension;
  // The fields are set out of order to show that the summary goes by the column table. The empty
  // comment is left out, and no line break follows the last line.
  extension.SetQualiUser("qa");
  extension.SetMesComment("");
  extension.SetMesChar("<");
  extension.SetMesMethod(12);
  EXPECT_EQ(extension.GetExtMesValText(), "MESCHAR: <\r\nMETHODID: 12\r\nQUALI_USER: qa");
  // The hash is taken from the summary text, so extensions with the same filled fields share a
  // hash whatever the order of their setters.
  EXPECT_EQ(extension.HashCode(), StringHash("MESCHAR: <\r\nMETHODID: 12\r\nQUALI_USER: qa"));

  TMEMClass_MesValueExtension copy;
  copy.Assign(extension);
  EXPECT_EQ(copy.Entries(), extension.Entries());
  EXPECT_EQ(copy.HashCode(), extension.HashCode());
  copy.SetQualiUser("other");
  EXPECT_NE(copy.HashCode(), extension.HashCode());
}

TEST_F(MesValueExtensionTest, StoredRecordValueCarriesTheExtensionItems) {
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  record->SetValue(0, "plain");
  record->SetValue(4, "0.05");
  TMEMClass_MesValueExtension* extension = record->GetValueExtWrite(4);
  extension->SetMesChar("<");
  extension->SetMesMethod(7);
  extension->SetMesDate(Stamp({2021, 3, 2, 0, 0, 0, 0}));
  extension->SetEditDate(Stamp({2021, 3, 2, 14, 5, 9, 7}));
  extension->SetQualiFlag(2);

  // Builds the stored form of the values; until then the record's value collection cannot be
  // examined. AfterTGStore below closes the bracket.
  record->BeforeTGStore();
  TG_Varnik* values = record->GetObject(TGClass_Record::RecordValuesIdent)->AsVarnik();
  // Just the fields 0 and 4 were set, so the stored list has two items and no placeholders for 1
  // to 3. Position 1 in the list is therefore field 4.
  ASSERT_EQ(values->Count(), 2);
  auto* plain = dynamic_cast<TGClass_RecordValue*>(values->At(0)->AsVarnik());
  auto* measured = dynamic_cast<TGClass_RecordValue*>(values->At(1)->AsVarnik());
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(measured, nullptr);
  EXPECT_EQ(plain->GetObject(TGClass_RecordValue::MesValExtIdent), nullptr);
  auto* stored = dynamic_cast<TGClass_MesValueExtension*>(
      measured->GetObject(TGClass_RecordValue::MesValExtIdent)->AsVarnik());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetVarnikClassRegGUID(), 846);
  EXPECT_EQ(stored->GetPVString(mvext_MesChar), "<");
  EXPECT_EQ(stored->GetPVInt32(mvext_MesMethod), 7);
  EXPECT_EQ(stored->GetPVInt32(mvext_QualiFlag), 2);
  EXPECT_DOUBLE_EQ(stored->GetPVTDateTime(mvext_MesDate), Stamp({2021, 3, 2, 0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(stored->GetPVTDateTime(mvext_EditDate), Stamp({2021, 3, 2, 14, 5, 9, 7}));
  // A field that was not set reads as an empty text from the stored item.
  EXPECT_EQ(stored->GetPVString(mvext_MesComment), "");

  // The way back is compared as text: method 7 went from text to a stored integer and must come
  // out as the same text again.
  TMEMClass_MesValueExtension back;
  stored->AssignClass2MEMItems(back);
  for (const std::int32_t index : {mvext_MesChar, mvext_MesMethod, mvext_MesDate, mvext_EditDate, mvext_QualiFlag})
    EXPECT_EQ(back.GetExtensionValue(index), extension->GetExtensionValue(index)) << index;
  EXPECT_TRUE(back.HasData());
  record->AfterTGStore();

  // The stream carries the item; loading a record does not take extensions over.
  auto loaded = StreamRoundTrip(*record);
  EXPECT_EQ(loaded->GetValue(4), "0.05");
  EXPECT_EQ(loaded->GetValueExtRead(4), nullptr);
}

TEST_F(MesValueExtensionTest, StructureListsItsExtensionColumns) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  // INVID, SMPID and MESVALUE are no extension columns and are passed over. The fields are created
  // as text, so the expected read types can come only from the column table.
  for (const char* name : {"INVID", "SMPID", "MesChar", "MESVALUE", "methodid", "MESLABDATE", "QUALI_DATE"})
    structure->GetFieldDefs()->AddField(name, "C", 20, 0);
  TMesValueExtensionItems items;
  items.Insert(std::make_unique<TMesValueExtensionItem>(99, mvert_float, 99));  // emptied first
  structure->PrepareMesValueExtensionItems(items);
  struct Expected {
    std::int32_t Value;
    TMesValueExtensionReadType Read;
    std::int32_t Index;
  };
  // The rows give the fixed column index, the read type and the zero-based field position. The
  // lower-case methodid is fixed index 5 and stands at position 4, after MESVALUE.
  const std::vector<Expected> expected = {
      {2, mvert_string, 2}, {5, mvert_integer, 4}, {14, mvert_date, 5}, {29, mvert_datetime, 6}};
  ASSERT_EQ(items.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < items.Count(); ++i) {
    EXPECT_EQ(items.Item(i)->MVExt_Value, expected[i].Value) << i;
    EXPECT_EQ(items.Item(i)->MVExt_Read, expected[i].Read) << i;
    EXPECT_EQ(items.Item(i)->MVExt_Index, expected[i].Index) << i;
  }
  EXPECT_EQ(items.INVIDIndex, -1);  // the key columns are the callers' to fill
}

}  // namespace
}  // namespace varnik
