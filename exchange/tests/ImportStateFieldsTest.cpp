// The state fields of an import preview: the fields added, each record's codes from its states,
// and the protocol counts.
#include "exchange/imports/ImportStateFields.h"

#include <gtest/gtest.h>

#include "core/tests/support/TestSupport.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Exercises the two steps that prepare an import preview: AddStateFields extends the table's field
// list, then SetRecordStateFields turns each record's import information into text codes and adds
// up the counts. The tests add the fields before appending records, and attach the information
// before the codes are computed.
class ImportStateFieldsTest : public ::testing::Test {
 protected:
  ImportStateFieldsTest() { RegisterCoreClassesOnce(&ProvideExchangeTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ImportStateFieldsTest, AddStateFieldsRenamesTimeTurnsDatesIntoTextAndAppends) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  fields.AddField("SMPDATE", "D", 10, 0);
  fields.AddField("SMPTIME", "C", 5, 0);
  fields.AddField("STAMP", "S", 23, 0);
  AddStateFields(*table);
  // Three fields exist already and three are appended, giving indices 3 to 5. The assertion stops
  // the test here, because the loop below dereferences those definitions.
  ASSERT_EQ(fields.Count(), 6);
  // The time field is renamed in place and keeps index 1, while the fields of type D and S around
  // it keep their positions and become text.
  EXPECT_EQ(fields.GetFieldName(1), "_SMPTIME");
  EXPECT_EQ(fields.FieldDef(0)->FieldTypeType(), varnft_Text);
  EXPECT_EQ(fields.FieldDef(2)->FieldTypeType(), varnft_Text);
  const char* const names[] = {"MIMPRECVALSTATE", "MIMPRECUPDSTATE", "MIMPRECWRISTATE"};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(3 + i);
    EXPECT_EQ(field.Field_Name(), names[i]);
    EXPECT_EQ(field.FieldTypeType(), varnft_Text);
    EXPECT_EQ(field.Field_Len(), 5);
    EXPECT_EQ(field.Field_Long(), "State");
  }
}

TEST_F(ImportStateFieldsTest, RecordStateFieldsAndCounts) {
  struct Case {
    const char* Name;
    TGMesImportRecordState State;
    TRecordState RecordState;
    TGMesImportValueValidState Valid;
    TGMesImportValueUpdateState Update;
    const char* ValidCode;
    const char* UpdateCode;
    const char* WriteCode;
  };
  // The record's state can override that of its value: "not plausible" gets validity code 1
  // although its value is valid, and "ignored" gets an empty one although its value is invalid. An
  // unchanged record leaves both value codes empty and still gets write code 3.
  const Case cases[] = {
      {"new, clean", gmirs_NewImport, trst_new, gmivs_IsValid, gmius_New, "0", "", "1"},
      {"updated, replaced", gmirs_UpdateImport, trst_update, gmivs_IsValid, gmius_Update, "0", "1", "2"},
      {"updated, ignored", gmirs_UpdateImport, trst_update, gmivs_IsInValidEmpty, gmius_NoUpdate, "2", "2", "2"},
      {"new, invalid", gmirs_NewImport, trst_new, gmivs_IsInValid, gmius_Calculate, "1", "", "1"},
      {"importable but unchanged", gmirs_UpdateImport, trst_read, gmivs_IsValid, gmius_Keep, "", "", "3"},
      {"not plausible", gmirs_NotPlausible, trst_new, gmivs_IsValid, gmius_New, "1", "", "4"},
      {"ignored", gmirs_NewIgnore, trst_new, gmivs_IsInValid, gmius_New, "", "", "4"},
  };
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("PH", "C", 10, 0);
  AddStateFields(*table);
  for (const Case& c : cases) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetRecordState(c.RecordState);
    auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
    info->SetRecordState(c.State);
    info->ValueInfos()->AddValidInfo(0, c.Valid, "")->SetUpdateState(c.Update);
    // Ownership moves to the record, so the states have to be set on the information before this
    // line.
    record.SetRecordClassData(std::move(info));
  }
  table->AppendRecord();  // without information: not imported
  TGMesImportRecordCounts counts;
  SetRecordStateFields(*table, counts);
  // Row r of the table belongs to cases[r], because the records were appended in that order.
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(std::size(cases)); ++r) {
    const TGClass_Record& record = *table->FindRecord(r);
    EXPECT_EQ(record.GetValue("MIMPRECVALSTATE"), cases[r].ValidCode) << cases[r].Name;
    EXPECT_EQ(record.GetValue("MIMPRECUPDSTATE"), cases[r].UpdateCode) << cases[r].Name;
    EXPECT_EQ(record.GetValue("MIMPRECWRISTATE"), cases[r].WriteCode) << cases[r].Name;
  }
  // Index 7 is the bare record appended after the seven cases; another case would shift it and may
  // change the counts below.
  EXPECT_EQ(table->FindRecord(7)->GetValue("MIMPRECWRISTATE"), "4");
  // The counts follow the write codes 1, 2, 2, 1, 3, 4, 4 of the cases plus 4 for the bare record:
  // two new, two updated, one kept, three not imported.
  EXPECT_EQ(counts.CountNewRecords, 2);
  EXPECT_EQ(counts.CountUpdateRecords, 2);
  EXPECT_EQ(counts.CountKeepRecords, 1);
  EXPECT_EQ(counts.CountNoImportRecords, 3);
}

}  // namespace
}  // namespace varnik
