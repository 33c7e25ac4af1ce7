// The long-table pivot of the measurement import: sorted parameter columns, group keys compared
// value by value ignoring case, extension columns carried into the value comments; and the
// tagged Octoware export read into one record per sample.
#include <gtest/gtest.h>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class TableImportTransformsTest : public ::testing::Test {
 protected:
  TableImportTransformsTest() {
    RegisterCoreClassesOnce(&ProvideTableTestClasses);
    FTarget = TG_Varnik::CreateRoot<TGClass_Table>();
  }

  // Every column is a text field of length 50, so another length in a target comes from the
  // transform. Cells are written by position: a row shorter than AFields leaves its last fields
  // unset.
  static std::unique_ptr<TGClass_Table> Source(const std::vector<std::string>& AFields, const Rows& ARows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const std::string& name : AFields) table->GetFieldDefs()->AddField(name, "C", 50, 0);
    for (const auto& row : ARows) {
      TGClass_Record& record = *table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i) record.SetValue(static_cast<std::int32_t>(i), row[i]);
    }
    return table;
  }

  static std::vector<std::string> FieldNames(const TGClass_Table& ATable) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < ATable.GetFieldDefs()->Count(); ++i)
      names.push_back(ATable.GetFieldDefs()->GetFieldName(i));
    return names;
  }

  // Cells come out in field order, so an expected row must list its values in the order FieldNames
  // reports, not in that of the source.
  static Rows Values(const TGClass_Table& ATable) {
    Rows rows;
    for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) {
      rows.emplace_back();
      for (std::int32_t i = 0; i < ATable.GetFieldDefs()->Count(); ++i)
        rows.back().push_back(ATable.FindRecord(r)->GetValue(i));
    }
    return rows;
  }

  std::unique_ptr<TGClass_Table> FTarget;
};

TEST_F(TableImportTransformsTest, PivotsOneRecordPerSampleWithSortedParameterColumns) {
  // The row {"2", "", "9"} has a value but no parameter name, so it gives neither a column nor a
  // cell. The blank value of sample 3 counts as empty.
  const auto source = Source({"SMPID", "PARAM", "VALUE"},
                             {{"1", "pH", "7.1"}, {"1", "LF", "450"}, {"2", "PH", "6.8"}, {"3", "LF", " "},
                              {"2", "", "9"}, {"2", "Cl", ""}});
  // The source calls the column PARAM: option names are matched ignoring case.
  ASSERT_TRUE(FTarget->TransformLDMTable(*source, TStringList{"SMPID"}, "param", "VALUE"));
  // pH and PH are one column, named as first met; a parameter seen only with empty values still
  // gets its column, but sample 3 with no value makes no record.
  EXPECT_EQ(FieldNames(*FTarget), (std::vector<std::string>{"SMPID", "Cl", "LF", "pH"}));
  EXPECT_EQ(Values(*FTarget), (Rows{{"1", "", "450", "7.1"}, {"2", "", "", "6.8"}}));
  // Field 3 is pH, after SMPID, Cl and LF. Parameter columns get length 255, not the 50 of the
  // source's VALUE column.
  EXPECT_EQ(FTarget->GetFieldDefs()->FieldDef(3)->Field_Len(), 255);
}

TEST_F(TableImportTransformsTest, GroupKeysCompareValueByValueIgnoringCase) {
  // Joined into one string, A + BC and AB + C would both read ABC and the groups would merge. Row
  // 3 (a, bc) joins the first group and adds LF; row 4 (ab, c) joins the second, where its pH 9
  // replaces the 8.
  const auto source = Source({"A", "B", "PARAM", "VALUE"},
                             {{"A", "BC", "pH", "7"}, {"AB", "C", "pH", "8"}, {"a", "bc", "LF", "5"}, {"ab", "c", "pH", "9"}});
  ASSERT_TRUE(FTarget->TransformLDMTable(*source, TStringList{"A", "B"}, "PARAM", "VALUE"));
  EXPECT_EQ(Values(*FTarget), (Rows{{"A", "BC", "5", "7"}, {"AB", "C", "", "9"}}));
}

TEST_F(TableImportTransformsTest, ExtensionColumnsGoIntoTheValueComments) {
  const auto source = Source({"SMPID", "PARAM", "VALUE", "LAB", "METHOD"},
                             {{"1", "pH", "7.1", "L1", "M"}, {"1", "LF", "450", "L2", ""}});
  ASSERT_TRUE(FTarget->TransformLDMTable(*source, TStringList{"smpid"}, "PARAM", "VALUE"));
  // The definitions of the extension columns LAB and METHOD are kept as the target's class data.
  // The cast gives null for data of another type too, so the test has to stop before the pointer
  // is used.
  const auto* extensions = dynamic_cast<const TGClass_FieldDefs*>(FTarget->TableClassData());
  ASSERT_NE(extensions, nullptr);
  EXPECT_EQ(extensions->Count(), 2);
  const TGClass_Record& record = *FTarget->FindRecord(0);
  // Field 2 is pH although its row comes first in the source, because LF sorts before it. A
  // comment has one NAME:value line per extension column, and an empty value keeps its line, as
  // METHOD: does for LF below.
  EXPECT_EQ(record.GetValueExtRead(2)->MesComment(), "LAB:L1\r\nMETHOD:M");
  EXPECT_EQ(record.GetValueExtRead(1)->MesComment(), "LAB:L2\r\nMETHOD:");
}

TEST_F(TableImportTransformsTest, MissingOptionColumnsGiveNoRecords) {
  const auto source = Source({"SMPID", "PARAM", "VALUE"}, {{"1", "pH", "7"}});
  // The target starts with a field and a record of its own, to show that a failing call still
  // throws the old content away.
  FTarget->GetFieldDefs()->AddField("OLD", "C", 5, 0);
  FTarget->AppendRecord()->SetValue(0, "x");
  struct Case {
    TStringList Groups;
    const char* Parameter;
    const char* Value;
    std::vector<std::string> Fields;
  };
  // A missing parameter or value column leaves no fields at all, even with a valid group. In the
  // last case SMPID is found before NONE fails, so the SMPID column remains.
  const Case cases[] = {{TStringList{}, "PARAM", "VALUE", {}},
                        {TStringList{"SMPID"}, "NONE", "VALUE", {}},
                        {TStringList{"SMPID"}, "PARAM", "NONE", {}},
                        {TStringList{"SMPID", "NONE"}, "PARAM", "VALUE", {"SMPID"}}};
  for (const Case& c : cases) {
    EXPECT_FALSE(FTarget->TransformLDMTable(*source, c.Groups, c.Parameter, c.Value));
    EXPECT_EQ(FTarget->RecordCount(), 0);
    EXPECT_EQ(FieldNames(*FTarget), c.Fields);
  }
}

TEST_F(TableImportTransformsTest, FieldValuesToStringsTrimsAndSkipsEmpty) {
  const auto source = Source({"A"}, {{" x "}, {""}, {"  "}, {"y"}});
  // The entry "kept" shows that values are appended to the list, which is why it is cleared
  // between the calls below.
  TStringList list{"kept"};
  source->FieldValuesToStrings(0, list, {});
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"kept", " x ", "", "  ", "y"}));
  list.Clear();
  // Trimming alone keeps one entry per record, so list positions still match record indexes; with
  // fclop_IgnoreEmpty that match is lost.
  source->FieldValuesToStrings(0, list, {fclop_Trim});
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "", "", "y"}));
  list.Clear();
  source->FieldValuesToStrings(0, list, {fclop_Trim, fclop_IgnoreEmpty});
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));
}

TEST_F(TableImportTransformsTest, OctowareFilesGiveOneRecordPerSample) {
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TTempFolder folder("octoware");
  const std::string file = folder.PathOf("export.txt");
  // A parameter value before the first sample is dropped, but its parameter is still a column;
  // tags are case-sensitive and other lines are ignored.
  WriteFileAtomically(file,
                      "HEADER\\Octoware export\r\n"
                      "PPA> Zn \\x\\99\\mg\r\n"
                      "EST>early\r\n"
                      "OCT>S1\\24.12.2020 10:30\\a\\b\\c\\d\\Sample one\r\n"
                      "EST>Well 1\r\n"
                      "PPA>pH\\x\\ 7.1 \\ \r\n"
                      "PPA>Fe\\x\\0.5\\ mg/l\r\n"
                      "ppa>Cu\\x\\1\\\r\n"
                      "OCT>S2\\25.12.2020\r\n"
                      "PPA>PH\\x\\6.8\\\r\n"
                      "PPA>Unknown stays\r\n");
  // An OCT> line opens a record, and the EST> and PPA> lines after it fill that record. In the
  // PPA> lines value and unit are trimmed and joined without a blank: 0.5 and " mg/l" give
  // 0.5mg/l. "EST>early" precedes the first sample and reaches no record.
  ASSERT_TRUE(FTarget->TransformOctowareTable(file));
  // Five fixed columns come first, then the parameters sorted ignoring case: pH stands before
  // Unknown stays, which a sort by character code would reverse. Cu is absent because its tag is
  // in lower case.
  EXPECT_EQ(FieldNames(*FTarget), (std::vector<std::string>{"ID", "Measuerement point", "SMPNAME", "SMPDATE", "SMPTIME",
                                                            "Fe", "pH", "Unknown stays", "Zn"}));
  EXPECT_EQ(Values(*FTarget), (Rows{{"S1", "Well 1", "Sample one", "24.12.2020", "10:30", "0.5mg/l", "7.1", "", ""},
                                    {"S2", "", "", "25.12.2020", "", "", "6.8", "", ""}}));
  const TGClass_FieldDefs& fields = *FTarget->GetFieldDefs();
  // Packs type, length and long name into one text: a date field of length 10 named SMPDATE reads
  // "D10 SMPDATE".
  const auto shape = [&fields](std::int32_t i) {
    return fields.FieldDef(i)->Field_Type() + std::to_string(fields.FieldDef(i)->Field_Len()) + " " +
           fields.FieldDef(i)->Field_Long();
  };
  EXPECT_EQ(shape(0), "C0 ID");
  EXPECT_EQ(shape(1), "C100 Measuerement point");
  EXPECT_EQ(shape(3), "D10 SMPDATE");
  EXPECT_EQ(shape(4), "C5 SMPTIME");
  EXPECT_EQ(shape(5), "C255 Fe");

  // The table is rebuilt on every call; a file without samples gives false.
  WriteFileAtomically(file, "PPA>pH\\x\\7\\\r\n");
  EXPECT_FALSE(FTarget->TransformOctowareTable(file));
  // The five fixed columns and pH: the columns are built even though no sample follows, and
  // nothing of the first import's nine is left over.
  EXPECT_EQ(FTarget->GetFieldDefs()->Count(), 6);
  EXPECT_ANY_THROW(FTarget->TransformOctowareTable(folder.PathOf("missing.txt")));
  EXPECT_EQ(FTarget->RecordCount(), 0);
}

}  // namespace
}  // namespace varnik
