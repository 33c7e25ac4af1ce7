// The table's delimited-text output: headers by type, the ";" rule for decimal points, tables
// without fields, and the file written with CR LF lines.
#include "model/tables/TableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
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

}  // namespace
}  // namespace varnik
