// The table's delimited texts: headers by type, the ";" rule for decimal points, tables without
// fields, the file written with CR LF lines and read back, column texts and the matrix file.
#include "model/tables/TableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/text/CodePage.h"
#include "core/text/StringList.h"
#include "core/util/SafeFile.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

class TableTextTest : public ::testing::Test {
 protected:
  TableTextTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Fields "A" (long name "Alpha"), "B" and "C" (empty long names), with the given rows.
  static std::unique_ptr<TGClass_Table> Table(const std::vector<std::vector<std::string>>& ARows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs& fields = *table->GetFieldDefs();
    fields.AddField("A", "N", 20, 4)->SetField_Long("Alpha");
    fields.AddField("B", "C", 20, 0)->SetField_Long("");
    fields.AddField("C", "C", 20, 0)->SetField_Long("");
    for (const auto& row : ARows) {
      TGClass_Record& record = *table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i) record.SetValue(static_cast<std::int32_t>(i), row[i]);
    }
    return table;
  }

  static std::vector<std::string> Lines(const TGClass_Table& ATable, char32_t ADelimiter, TTableTextHeader AHeader) {
    TStringList lines;
    CreateASCII(ATable, lines, ADelimiter, AHeader, {});
    return {lines.begin(), lines.end()};
  }
};

TEST_F(TableTextTest, ValuesAsStoredButDecimalPointsUnderASemicolon) {
  const auto table = Table({{"12.5", "24.12.2020", "0.000"}, {"7", "a.b", ""}});
  using L = std::vector<std::string>;
  EXPECT_EQ(Lines(*table, U';', TTableTextHeader::ShortName), (L{"A;B;C", "12,5;24,12,2020;0.000", "7;a,b;"}));
  EXPECT_EQ(Lines(*table, U',', TTableTextHeader::None), (L{"12.5,24.12.2020,0.000", "7,a.b,"}));
  // Long names; the empty ones at the end leave no delimiters behind.
  EXPECT_EQ(Lines(*table, U'\t', TTableTextHeader::LongName)[0], "Alpha");
}

TEST_F(TableTextTest, ATableWithoutFieldsWritesAllColumnsWithoutHeader) {
  auto bare = TG_Varnik::CreateRoot<TGClass_Table>();
  EXPECT_TRUE(Lines(*bare, U',', TTableTextHeader::ShortName).empty());
  bare->AppendRecord()->SetValue(1, "x");
  const std::vector<std::string> lines = Lines(*bare, U',', TTableTextHeader::ShortName);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0], "," + std::string("x") + std::string(253, ','));
}

TEST_F(TableTextTest, TheFileTakesTheLocalesListSeparatorAndCrLfLines) {
  TTempFolder folder("tabletext");
  LocaleSettings settings;
  settings.ListSeparator = U';';
  TLocaleGuard locale(settings);
  const auto table = Table({{"1.5", "x", "y"}});
  const std::string file = folder.PathOf("t.csv");
  SaveToSimpleCSV(*table, file, TTableTextHeader::ShortName, {});
  EXPECT_EQ(FileText(file), "A;B;C\r\n1,5;x;y\r\n");
  // An existing file is replaced; a folder that does not exist raises.
  SaveToSimpleCSV(*Table({}), file, TTableTextHeader::None, {});
  EXPECT_EQ(FileText(file), "");
  EXPECT_ANY_THROW(SaveToSimpleCSV(*table, folder.PathOf("missing/t.csv"), TTableTextHeader::None, {}));
}

// The fields (name, type, length) and the values of a table read from text.
struct TReadBack {
  std::vector<std::string> Fields;
  std::vector<std::vector<std::string>> Rows;
};

TReadBack Contents(const TGClass_Table& ATable) {
  TReadBack result;
  const TGClass_FieldDefs& fields = *ATable.GetFieldDefs();
  for (std::int32_t i = 0; i < fields.Count(); ++i) {
    const TGClass_FieldDef& field = *fields.FieldDef(i);
    result.Fields.push_back(field.Field_Name() + " " + field.Field_Type() + std::to_string(field.Field_Len()) + " " +
                            field.Field_Long());
  }
  for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) {
    result.Rows.emplace_back();
    for (std::int32_t i = 0; i < fields.Count(); ++i) result.Rows.back().push_back(ATable.FindRecord(r)->GetValue(i));
  }
  return result;
}

TEST_F(TableTextTest, DelimitedLinesBecomeTextFieldsAndRecords) {
  using L = std::vector<std::string>;
  using R = std::vector<std::vector<std::string>>;
  struct Case {
    L Lines;
    char32_t Delimiter;
    bool Header;
    L Fields;
    R Rows;
  };
  const Case cases[] = {
      {{"a;b", "1;2;3"}, U';', true, {"a C255 a", "b C255 b", "Col 3 C255 Col 3"}, {{"1", "2", "3"}}},
      {{" x ; y ", "1;", ";2"}, U';', false, {"Col 1 C255 Col 1", "Col 2 C255 Col 2"},
       {{"x", "y"}, {"1", ""}, {"", "2"}}},
      // An empty line is a record without values.
      {{"h", "", "1"}, U'\t', true, {"h C255 h"}, {{""}, {"1"}}},
      // Each pair of blanks counts once, in one pass: two blanks give two parts, three and four
      // give three (the middle one empty), five give four.
      {{"1 2", "1  2", "1   2", "1    2", "1     2"}, U' ', false,
       {"Col 1 C255 Col 1", "Col 2 C255 Col 2", "Col 3 C255 Col 3", "Col 4 C255 Col 4"},
       {{"1", "2", "", ""}, {"1", "2", "", ""}, {"1", "", "2", ""}, {"1", "", "2", ""}, {"1", "", "", "2"}}},
  };
  for (const Case& c : cases) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TStringList lines;
    for (const std::string& line : c.Lines) lines.Add(line);
    ReadFromASCII(*table, lines, c.Delimiter, c.Header);
    const TReadBack read = Contents(*table);
    EXPECT_EQ(read.Fields, c.Fields) << c.Lines[0];
    EXPECT_EQ(read.Rows, c.Rows) << c.Lines[0];
  }
}

TEST_F(TableTextTest, WhatTheFileSaveWritesReadsBack) {
  TTempFolder folder("tabletext");
  LocaleSettings settings;
  settings.ListSeparator = U';';
  TLocaleGuard locale(settings);
  const auto table = Table({{"1.5", "Müller", "x;y"}, {"", "Öl", ""}});
  const std::string file = folder.PathOf("t.csv");
  SaveToSimpleCSV(*table, file, TTableTextHeader::ShortName, {});
  auto read = TG_Varnik::CreateRoot<TGClass_Table>();
  ReadFromASCII(*read, file, U';', true);
  // No quoting: the value holding the delimiter splits into a fourth column.
  EXPECT_EQ(Contents(*read).Fields, (std::vector<std::string>{"A C255 A", "B C255 B", "C C255 C", "Col 4 C255 Col 4"}));
  EXPECT_EQ(Contents(*read).Rows, (std::vector<std::vector<std::string>>{{"1,5", "Müller", "x", "y"}, {"", "Öl", "", ""}}));

  // Older files: Windows-1252 without a mark, UTF-16 with one.
  WriteFileAtomically(file, WideToAnsi("Maß;Öl\r\n", kSystemAnsiCodePage));
  auto ansi = TG_Varnik::CreateRoot<TGClass_Table>();
  ReadFromASCII(*ansi, file, U';', false);
  EXPECT_EQ(Contents(*ansi).Rows, (std::vector<std::vector<std::string>>{{"Maß", "Öl"}}));
  WriteFileAtomically(file, std::string("\xFF\xFE" "a\0;\0\xE4\0\r\0\n\0", 12));
  auto wide = TG_Varnik::CreateRoot<TGClass_Table>();
  ReadFromASCII(*wide, file, U';', false);
  EXPECT_EQ(Contents(*wide).Rows, (std::vector<std::vector<std::string>>{{"a", "ä"}}));

  // A file that cannot be read raises and leaves the table as it was.
  EXPECT_ANY_THROW(ReadFromASCII(*wide, folder.PathOf("missing.csv"), U';', false));
  EXPECT_EQ(wide->RecordCount(), 1);
  EXPECT_EQ(wide->GetFieldDefs()->Count(), 2);
}

TEST_F(TableTextTest, ColumnTextsAndTheMatrixFile) {
  const auto table = Table({{"1.5", "a", ""}, {"", "b", ""}, {"2.25", "", ""}});
  EXPECT_EQ(table->FieldValuesToString(0, U';'), "1.5;;2.25");
  EXPECT_EQ(table->FieldValuesToString(1, U'|'), "a|b|");
  EXPECT_EQ(table->FieldValuesToString(0, 2, U';'), "1.50;;2.25");
  EXPECT_EQ(table->FieldValuesToString(0, 0, U' '), "2  2");
  EXPECT_EQ(Table({})->FieldValuesToString(0, U';'), "");

  TTempFolder folder("tabletext");
  const std::string file = folder.PathOf("m.txt");
  SaveMaximaMatrix(*Table({{"1.5", "a", ""}, {"", "b", "3"}}), file);
  EXPECT_EQ(FileText(file), "M : matrix(\r\n[1.5,a,],\r\n[,b,3]\r\n);\r\n");
  SaveMaximaMatrix(*Table({}), file);
  EXPECT_EQ(FileText(file), "M : matrix(\r\n);\r\n");
}

}  // namespace
}  // namespace varnik
