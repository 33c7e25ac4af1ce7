// Editing a table: edit texts and picked dates stored back, the fields derived from a changed
// one, defaults for the next record, duplicated records, fixed grid columns and edit rights.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TableTestClasses.h"
#include "model/tests/support/TestRecodeDictionaries.h"

namespace varnik {
namespace {

LocaleSettings CommaSlashLocale() {
  LocaleSettings settings = CommaLocale();
  settings.DateSeparator = U'/';
  return settings;
}

double Date(int year, int month, int day) { return EncodeDateOrZero(year, month, day); }

// "CODES": every code X has the input long text "Long X", the default long text "Default X",
// sample type 1 with sub-numbering for the test types starting with "S".
class TCodesDictionary : public TRecodeDictionary {
 public:
  TCodesDictionary() : TRecodeDictionary("CODES", false) {}
  const TG_Varnik* SearchCode(std::string_view code, bool) const override {
    FLast = std::string(code);
    return &FCode;
  }
  std::string TranslationInputLong(const TG_Varnik&) const override { return "Long " + FLast; }
  std::string DefaultLong(std::string_view code, bool ignoreCase) const override {
    return ignoreCase && code != "NONE" ? "Default " + std::string(code) : std::string();
  }
  std::int32_t SampleTypeNumber(std::string_view testType, bool& subNumbering) const override {
    subNumbering = true;
    return testType.starts_with("S") ? 1 : -1;
  }
  bool CodeHasType(std::string_view code, std::int32_t typeNumber) const override {
    return typeNumber == 1 && code.starts_with("S");
  }

 private:
  TGClass_FieldDef FCode;
  mutable std::string FLast;
};

// "CODES" loaded; "SHDGK5R" registered, its sheets found only east of 3500000.
class TEditingCatalogue : public TNoDictionaryCatalogue {
 public:
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "CODES" ? &FCodes : nullptr;
  }
  bool IsRegistered(std::string_view descriptor) override { return descriptor == "SHDGK5R"; }
  std::string LANU_GetDGK5(double RW, double HW) override {
    return RW > 3500000 ? std::to_string(static_cast<int>(RW / 1000)) + "-" + std::to_string(static_cast<int>(HW / 1000))
                        : std::string();
  }

 private:
  TCodesDictionary FCodes;
};

class TableEditingTest : public ::testing::Test {
 protected:
  TableEditingTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }
  ~TableEditingTest() override { RegisterDictionaryCatalogue(std::move(FSaved)); }

  // A table of the descriptor and kind with the fields (name, type letter, length, decimals).
  struct TField {
    const char* Name;
    const char* Type;
    std::uint8_t Len;
    std::uint8_t Dec;
  };
  static std::unique_ptr<TGClass_Table> Table(std::string_view ADescriptor, std::uint16_t AKind,
                                              const std::vector<TField>& AFields) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableDescription& description = *table->GetTableStructure()->GetDescription();
    description.SetTab_Desc(ADescriptor);
    description.SetTab_Type(AKind);
    for (const TField& field : AFields)
      table->GetFieldDefs()->AddField(field.Name, field.Type, field.Len, field.Dec)->PrepareValidationOptions();
    return table;
  }

  static std::vector<std::uint32_t> Ids(const TGClass_IDList& AList) {
    std::vector<std::uint32_t> ids;
    AList.CopyIds(ids);
    return ids;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<IDictionaryCatalogue> FSaved = RegisterDictionaryCatalogue(std::make_unique<TEditingCatalogue>());
};

TEST_F(TableEditingTest, EditTextsAndPickedValuesBecomeStoredValues) {
  TLocaleGuard locale(CommaSlashLocale());
  auto table = Table("DATA", 1,
                     {{"DATE", "D", 10, 0}, {"REAL", "N", 10, 2}, {"STAMP", "S", 23, 0}, {"TEXT", "C", 10, 0},
                      {"SMPTIME", "C", 5, 0}, {"FIXED", "C", 10, 0}});
  table->GetFieldDefs()->FieldDef(5)->ValidateOptions()->SetValidateFieldIsReadOnly(true);
  struct Case {
    std::int32_t Field;
    const char* Stored;
    const char* Typed;
    double Picked;
    bool Changed;
    const char* Result;
  };
  const Case cases[] = {
      {0, "24.12.2020", "24/12/2020", 0, false, "24.12.2020"},
      {0, "24.12.2020", "25/12/2020", 0, true, "25.12.2020"},
      {0, "24.12.2020", "31/02/2020", 0, true, ""},  // an invalid date is no date
      {0, "24.12.2020", "25/12/2020", Date(2020, 12, 26), true, "26.12.2020"},
      {0, "24.12.2020", "25/12/2020", Date(2020, 12, 24), false, "24.12.2020"},  // the picker decides
      {1, "12.5", "12,50", 0, false, "12.5"},                                    // the same number
      {1, "12.5", "12,5  ", 0, false, "12.5"},
      {1, "12.5", "12,6", 0, true, "12.6"},
      {1, "", "0", 0, true, "0"},
      {1, "0", "", 0, true, ""},
      {1, "12.5", "", 17, true, ""},  // no picker for numbers
      {2, "24.12.2020 10:30:00:000", "24/12/2020 10:30:00", 0, false, "24.12.2020 10:30:00:000"},
      {2, "24.12.2020 10:30:00:000", "24/12/2020 10:31:00", 0, true, "24.12.2020 10:31:00:000"},
      {3, "abc", "abc   ", 0, false, "abc"},
      {3, "abc", " abc", 0, true, " abc"},
      {3, "abc", "ABC", 0, true, "ABC"},
      {4, "10:30", "11:00", 0, true, "11:00"},
      {4, "10:30", "11:00", 0.5, true, "12:00"},
      {5, "abc", "xyz", 0, false, "abc"},  // read-only
      {9, "", "xyz", 0, false, ""},        // no such field
  };
  for (const Case& c : cases) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValue(c.Field, c.Stored);
    record.SetRecordState(trst_read);
    TGClass_IDList updated;
    updated.AddID(7);
    EXPECT_EQ(table->Edit_ContentFromControl(record, c.Field, c.Typed, c.Picked, &updated), c.Changed)
        << c.Field << " " << c.Typed;
    EXPECT_EQ(record.GetValue(c.Field), c.Result) << c.Field << " " << c.Typed;
    EXPECT_EQ(record.RecordState(), c.Changed ? trst_update : trst_read) << c.Typed;
    EXPECT_EQ(Ids(updated), c.Changed ? (std::vector<std::uint32_t>{7, static_cast<std::uint32_t>(c.Field)})
                                      : std::vector<std::uint32_t>{7});
    EXPECT_FALSE(table->Edit_ContentFromControl(record, c.Field, c.Typed, c.Picked, nullptr)) << "again " << c.Typed;
  }
  // A field is noted once however often it changes.
  TGClass_Record& record = *table->AppendRecord();
  TGClass_IDList updated;
  table->Edit_ContentFromControl(record, 3, "a", 0, &updated);
  table->Edit_ContentFromControl(record, 3, "b", 0, &updated);
  EXPECT_EQ(Ids(updated), std::vector<std::uint32_t>{3});
}

TEST_F(TableEditingTest, DerivedFieldsByTableAndChangedField) {
  struct Case {
    const char* Descriptor;
    std::uint16_t Kind;
    std::vector<std::pair<const char*, const char*>> Values;  // every field is text, in this order
    const char* Changed;
    std::vector<std::pair<const char*, const char*>> Expected;  // the written fields, in writing order
    const char* Message;
  };
  const Case cases[] = {
      {"shstdagd", 1, {{"HFINHOEH", "12.5"}, {"HFINGHOE", ""}}, "hfinhoeh", {{"HFINGHOE", "12.5"}}, ""},
      {"SHSTDAGD", 1, {{"HFINHOEH", "12.5"}, {"HFINGHOE", "3"}}, "HFINHOEH", {}, ""},
      {"SHSTDAGD", 1, {{"HFINHOEH", ""}, {"HFINGHOE", ""}}, "HFINHOEH", {}, ""},
      {"SHSTDAGD", 1, {{"XCOORD", "3550000"}, {"YCOORD", "6010000"}, {"DGK5", ""}}, "YCOORD",
       {{"DGK5", "3550-6010"}}, ""},
      {"SHSTDAGD", 1, {{"XCOORD", "1000"}, {"YCOORD", "6010000"}, {"DGK5", "old"}}, "XCOORD", {},
       "The DGK 5 could not be calculated; please enter per Hand."},
      {"SHSTDAGD", 1, {{"XCOORD", "0"}, {"YCOORD", "6010000"}, {"DGK5", ""}}, "XCOORD", {}, ""},
      {"SHSTDAGD", 1, {{"XCOORD", "x"}, {"YCOORD", "6010000"}, {"DGK5", ""}}, "XCOORD", {}, ""},
      {"SHSTDAGD", 1, {{"XCOORD", "3550000"}, {"YCOORD", "6010000"}}, "XCOORD", {}, ""},
      {"SHSTDAGD", 1, {{"ZCOORDB", "7"}, {"GHOEHE", ""}}, "ZCOORDB", {{"GHOEHE", "7"}}, ""},
      {"AlgBrlp", 1, {{"ZCOORDB", "7"}, {"GHOEHE", ""}}, "ZCOORDB", {{"GHOEHE", "7"}}, ""},
      {"ABDBHLUG", 1, {{"ZCOORDB", "7"}, {"GHOEHE", ""}}, "ZCOORDB", {{"GHOEHE", "7"}}, ""},
      {"OTHER", 1, {{"ZCOORDB", "7"}, {"GHOEHE", ""}}, "ZCOORDB", {}, ""},
      {"DABOGEOA", 1, {{"UID", "u1"}, {"SUID", ""}}, "UID", {{"SUID", "u1"}}, ""},
      {"G1BORLOG", 1, {{"WDMETHOD", "WLM2"}, {"WLM2", "4.5"}, {"WATERDEPTH", "1"}}, "WDMETHOD",
       {{"WATERDEPTH", "4.5"}}, ""},
      {"G1BORLOG", 1, {{"WDMETHOD", ""}, {"WLM2", "4.5"}, {"WATERDEPTH", "1"}}, "WDMETHOD", {{"WATERDEPTH", ""}}, ""},
      {"G1BORLOG", 1, {{"WDMETHOD", "wlr1"}, {"WLR1", "3.25"}, {"WATERDEPTH", ""}}, "WLR1", {{"WATERDEPTH", "3.25"}},
       ""},
      {"G1BORLOG", 1, {{"WDMETHOD", "WLM2"}, {"WLM1", "3"}, {"WATERDEPTH", ""}}, "WLM1", {}, ""},
      // "WLM" and "WLR" are sought with their case.
      {"G1BORLOG", 1, {{"WDMETHOD", "xwlm"}, {"xwlm", "3"}, {"WATERDEPTH", ""}}, "xwlm", {}, ""},
      {"G1BORLOG", 1, {{"WDMETHOD", "WLM2"}, {"WLM2", "4.5"}}, "WDMETHOD", {}, ""},
      {"SAMPLES", 9, {{"INVZBEG", "2.5"}, {"INVZEND", ""}}, "INVZBEG", {{"INVZEND", "2.5"}}, ""},
      {"SAMPLES", 9, {{"INVZBEG", ""}, {"INVZEND", ""}}, "INVZBEG", {{"INVZEND", ""}}, ""},
      {"SAMPLES", 9, {{"INVZBEG", "2.5"}, {"INVZEND", "3"}}, "INVZBEG", {}, ""},
      {"SAMPLES", 2, {{"INVZBEG", "2.5"}, {"INVZEND", ""}}, "INVZBEG", {}, ""},
      {"BACKFILL", 5, {{"VFCODE", "Kö [K]"}, {"VFTYP", ""}}, "VFCODE", {{"VFTYP", "Kö"}}, ""},
      {"PIPES", 6, {{"ELCODE", "Köln-Ost [K] [2]"}, {"ELTYP", "old"}}, "ELCODE", {{"ELTYP", "Köln-"}}, ""},
      {"PIPES", 7, {{"ELCODE", ""}, {"ELTYP", "old"}}, "ELCODE", {}, ""},
      {"PIPES", 8, {{"ELCODE", "K [K]"}, {"ELTYP", ""}}, "ELCODE", {}, ""},
  };
  for (const Case& c : cases) {
    auto table = Table(c.Descriptor, c.Kind, {});
    TGClass_FieldDefs& fields = *table->GetFieldDefs();
    for (const auto& [name, value] : c.Values) {
      TGClass_FieldDef& field = *fields.AddField(name, "C", 5, 0);
      if (std::string_view(name).ends_with("CODE")) {
        field.SetField_Dic("CODES");
        field.SetDictionaryInputType(TVKK_NoEditK);
      }
      field.PrepareValidationOptions();
    }
    TGClass_Record& record = *table->AppendRecord();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.Values.size()); ++i) record.SetValue(i, c.Values[i].second);
    TGClass_IDList calculated;
    std::string message;
    table->Edit_FieldContentChanged(record, table->FindFieldIndex(c.Changed), calculated, message);
    std::vector<std::pair<std::string, std::string>> written;
    for (std::uint32_t id : Ids(calculated))
      written.emplace_back(fields.GetFieldName(static_cast<std::int32_t>(id)), record.GetValue(static_cast<std::int32_t>(id)));
    std::vector<std::pair<std::string, std::string>> expected(c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(written, expected) << c.Descriptor << " " << c.Changed;
    EXPECT_EQ(message, c.Message) << c.Descriptor << " " << c.Changed;
    // Fields not written keep their values.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.Values.size()); ++i)
      if (!calculated.HasID(static_cast<std::uint32_t>(i))) {
        EXPECT_EQ(record.GetValue(i), c.Values[i].second) << c.Descriptor << " " << c.Values[i].first;
      }
  }
}

TEST_F(TableEditingTest, CodesFillTheirTextsFromTheDictionary) {
  // Code fields with a dictionary: the default long text (also an empty one) or the input long text.
  auto table = Table("abdbsep3", 1, {{"GEMEINDESL", "C", 10, 0}, {"GEMEINDE", "C", 40, 0}, {"PROJEKTSL", "C", 10, 0},
                                     {"PROJEKT", "C", 40, 0}});
  table->GetFieldDefs()->FieldDef(0)->SetField_Dic("CODES");
  TGClass_Record& record = *table->AppendRecord();
  record.SetValue(0, "g1");
  record.SetValue(1, "old");
  record.SetValue(2, "p1");
  record.SetValue(3, "old");
  TGClass_IDList calculated;
  std::string message;
  table->Edit_FieldContentChanged(record, 0, calculated, message);
  EXPECT_EQ(record.GetValue(1), "Default g1");
  record.SetValue(0, "NONE");
  table->Edit_FieldContentChanged(record, 0, calculated, message);
  EXPECT_EQ(record.GetValue(1), "");
  table->Edit_FieldContentChanged(record, 2, calculated, message);  // no dictionary: nothing
  EXPECT_EQ(record.GetValue(3), "old");
  EXPECT_EQ(Ids(calculated), std::vector<std::uint32_t>{1});

  auto pipes = Table("PIPES", 6, {{"ELCODE", "C", 10, 0}, {"ELTYP", "C", 6, 0}});
  TGClass_FieldDef& code = *pipes->GetFieldDefs()->FieldDef(0);
  code.SetField_Dic("CODES");
  code.SetDictionaryInputType(TVQC_Single);
  TGClass_Record& pipe = *pipes->AppendRecord();
  pipe.SetValue(0, "PVC");
  pipe.SetRecordState(trst_read);
  pipes->Edit_FieldContentChanged(pipe, 0, calculated, message);
  EXPECT_EQ(pipe.GetValue(1), "Long P");  // cut to the target's length
  EXPECT_EQ(pipe.RecordState(), trst_update);
}

TEST_F(TableEditingTest, NewSampleNamesWhenTheDepthOrTheTypeChanges) {
  for (const char* descriptor : {"G1SAMPLE", "OTHERSMP"}) {
    auto table = Table(descriptor, 9, {{"TESTTYPE", "C", 10, 0}, {"INVNAME", "C", 10, 0}, {"INVZBEG", "N", 10, 2},
                                       {"INVZEND", "N", 10, 2}});
    table->GetFieldDefs()->FieldDef(0)->SetField_Dic("CODES");
    for (const auto& [name, depth] : std::vector<std::pair<const char*, const char*>>{{"1", "1"}, {"2", "2"}, {"4", "4"}}) {
      TGClass_Record& other = *table->AppendRecord();
      other.SetValue(0, "S1");
      other.SetValue(1, name);
      other.SetValue(2, depth);
    }
    TGClass_Record& record = *table->AppendRecord();
    record.SetValue(0, "S1");
    record.SetValue(2, "3");
    TGClass_IDList calculated;
    std::string message;
    // A changed test type names the sample only in the sample object types.
    table->Edit_FieldContentChanged(record, 0, calculated, message);
    const bool sampleType = std::string_view(descriptor) == "G1SAMPLE";
    EXPECT_EQ(record.GetValue(1), sampleType ? "3" : "") << descriptor;
    record.SetValue(1, "");
    table->Edit_FieldContentChanged(record, 2, calculated, message);
    EXPECT_EQ(record.GetValue(1), "3");
    EXPECT_EQ(record.GetValue(3), "3");
    EXPECT_EQ(Ids(calculated), (std::vector<std::uint32_t>{1, 3}));
    // A name already given stays.
    record.SetValue(1, "9");
    table->Edit_FieldContentChanged(record, 1, calculated, message);
    EXPECT_EQ(record.GetValue(1), "9");
  }
}

TEST_F(TableEditingTest, DefaultsForTheNextCoreRecord) {
  auto table = Table("ASFKERN", 2, {{"DEPTH", "N", 10, 2}, {"DESCR", "C", 10, 0}});
  TGClass_Record& current = *table->AppendRecord();
  current.SetValue(0, "4.6");
  table->Edit_BeforeInsertRecord(nullptr);
  EXPECT_EQ(table->GetFieldDefs()->FieldDef(0)->Field_Def(), "");
  table->Edit_BeforeInsertRecord(&current);
  EXPECT_EQ(table->GetFieldDefs()->FieldDef(0)->Field_Def(), "6");  // 5.6 as a whole number
  EXPECT_EQ(table->GetFieldDefs()->FieldDef(1)->Field_Def(), "KLF");
  // A record without a depth proposes none.
  table->Edit_BeforeInsertRecord(table->AppendRecord());
  EXPECT_EQ(table->GetFieldDefs()->FieldDef(0)->Field_Def(), "6");

  auto other = Table("OTHER", 2, {{"DEPTH", "N", 10, 2}, {"DESCR", "C", 10, 0}});
  other->AppendRecord()->SetValue(0, "4");
  other->Edit_BeforeInsertRecord(other->FindRecord(0));
  EXPECT_EQ(other->GetFieldDefs()->FieldDef(1)->Field_Def(), "");
}

TEST_F(TableEditingTest, DuplicatedRecordsLoseTheirIdentities) {
  auto table = Table("SAMPLES", 9, {{"INVID", "C", 20, 0}, {"VARNIKGUID", "C", 38, 0}, {"NAME", "C", 10, 0}});
  for (const char* name : {"a", "b"}) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValue(0, "P-1-2");
    record.SetValue(1, "{guid}");
    record.SetValue(2, name);
  }
  table->Edit_AfterRecordsDuplicate();
  for (std::int32_t r = 0; r < 2; ++r) {
    EXPECT_EQ(table->FindRecord(r)->GetValue(0), "");
    EXPECT_EQ(table->FindRecord(r)->GetValue(1), "");
  }
  EXPECT_EQ(table->FindRecord(1)->GetValue(2), "b");
}

TEST_F(TableEditingTest, FixedGridColumnsAndEditRights) {
  struct Case {
    std::uint16_t Kind;
    std::int32_t FixedField;  // -1: none marked
    std::vector<std::uint32_t> Grid;
    std::int32_t FixedCols;
  };
  // Fields A, INVZEND, C, D.
  const Case cases[] = {
      {1, 2, {}, 3}, {1, 2, {3, 2, 0}, 2}, {1, 2, {0, 1}, 0}, {1, -1, {}, 0},
      {9, -1, {}, 2}, {9, -1, {1}, 1},     {9, -1, {0, 2}, 0}, {9, 3, {0, 1, 3}, 3},
  };
  for (const Case& c : cases) {
    auto table = Table("DATA", c.Kind, {{"A", "C", 5, 0}, {"INVZEND", "N", 8, 2}, {"C", "C", 5, 0}, {"D", "C", 5, 0}});
    if (c.FixedField >= 0) table->GetFieldDefs()->FieldDef(c.FixedField)->SetIsLastFixedCol(true);
    TGClass_IDList grid;
    grid.AddIDs(c.Grid);
    std::int32_t fixedCols = -5;
    table->EDIT_PrepareGridFields(grid, fixedCols);
    EXPECT_EQ(fixedCols, c.FixedCols) << c.Kind << " " << c.FixedField << " " << c.Grid.size();
    if (c.Grid.empty()) {
      EXPECT_EQ(Ids(grid), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    }
  }

  auto table = Table("DATA", 1, {{"A", "C", 5, 0}, {"B", "C", 5, 0}});
  table->GetFieldDefs()->FieldDef(1)->SetIsReadOnly(true);
  EXPECT_TRUE(table->EDIT_CanEditField(0));
  EXPECT_FALSE(table->EDIT_CanEditField(1));
  EXPECT_FALSE(table->EDIT_CanEditField(2));
  EXPECT_FALSE(table->EDIT_CanEditField(-1));
  table->GetTableStructure()->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                                              TGClass_TableDescription::tob_NoEdit, true);
  EXPECT_FALSE(table->EDIT_CanEditField(0));
}

}  // namespace
}  // namespace varnik
