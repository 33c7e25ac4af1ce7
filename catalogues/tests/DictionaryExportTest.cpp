// The dictionary export on every engine of the test script: the code table, the sign table's
// language blocks and option words, parameter rows, the cancelled request and refused names;
// and the simple entries' round trip.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictSimpleEntries.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryExport.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

using TRow = std::map<std::string, std::string>;

// Exports one prepared dictionary to each engine and reads the tables back as maps from column
// name to value. MakeDictionary supplies the values, Rows fetches them, and DropExportTables
// clears the way before a run and tidies up after it. The expected numbers in the tests are packed
// from the single values set in MakeDictionary, so the two must be changed together. The class
// provider is the first base class and is therefore constructed before the database fixture.
class DictionaryExportTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DictionaryExportTest() : TModelDatabaseTest("dicexp") {}

  // The whole table by column name (upper case: some engines fold names), rows ordered by their first column.
  static std::vector<TRow> Rows(TGClass_Database& database, const std::string& table, const std::string& first,
                                std::vector<std::string>* columns = nullptr) {
    sql::TVDOTable rows;
    database.VDODatabase->ReadUnstructuredTableData("SELECT * FROM " + table + " ORDER BY " + first, rows,
                                                    TReadTableContentOptions{});
    const sql::TVDOFieldDefs& fields = rows.FieldDefs();
    // Names are appended in table order, so the caller passes an empty vector. Columns are listed
    // even when none of the rows has a value in them.
    if (columns != nullptr)
      for (std::int32_t j = 0; j < fields.GetFieldCount(); ++j) columns->push_back(UpperCaseAscii(fields.GetFieldDef_Intf(j)->GetFieldName()));
    std::vector<TRow> result;
    for (std::int32_t i = 0; i < rows.GetRecordCount(); ++i) {
      // Empty values are left out of the map. A test can thus check for an empty cell with count,
      // while at throws for it.
      TRow row;
      for (std::int32_t j = 0; j < fields.GetFieldCount(); ++j)
        if (const std::string value = rows.GetRecord_Intf(i)->GetValue(j); !value.empty())
          row[UpperCaseAscii(fields.GetFieldDef_Intf(j)->GetFieldName())] = value;
      result.push_back(row);
    }
    return result;
  }

  // The servers keep tables between runs: each test starts and ends without the export's tables.
  static void DropExportTables(TGClass_Database& database, const std::string& descriptor) {
    // The export writes two tables, the second named after the descriptor with _SIGN added. Asking
    // first whether a table exists lets this run on a database that has neither.
    for (const std::string& table : {descriptor, descriptor + "_SIGN"})
      if (database.VDODatabase->TableInDBExists(table)) database.VDODatabase->DropTableInDB(table);
  }

  // Default language 3; the codes' languages in the order 7, 3, 9.
  static std::unique_ptr<TGClass_Dictionary> MakeDictionary() {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor("GEST");
    dictionary->Description()->SetDisplayName("Gesteine");
    dictionary->Description()->SetDefaultStandard(3);
    TGClass_DictionaryCode* k = dictionary->Codes()->CODE_Add("K", "Kies", "G");
    TGClass_DictionaryCodeDefs& defs = *k->CodeDefs();
    TGClass_DictionaryCodeDef* seven = defs.LanguageCodeDefNeeded(7);
    // The new definition for language 7 is last at this point and is moved to the front, ahead of
    // the default language 3. Language 9 is added afterwards, which gives the order 7, 3, 9.
    defs.MoveItem(defs.Count() - 1, 0);
    TGClass_DictionaryCodeDef* three = defs.FindCodeDef(3);
    TGClass_DictionaryCodeDef* nine = defs.LanguageCodeDefNeeded(9);
    // The symbol-log group is set together with an intensity of 7 in the default language below.
    // The group takes the place of that intensity in the exported word: 5 + 15 = 20.
    k->SetSymbolLogGroup(5);
    k->SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionMeasurementPointBit, true);
    k->SetCodeGroupOptions(6);
    three->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 7);
    three->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 12);
    three->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign2Ident, 3);
    three->Sign()->SetPVWord32(TGClass_DictionaryCodeSign::SignColorIdent, 255);
    three->Sign()->SetPVString(TGClass_DictionaryCodeSign::PercentFormulaIdent, "$A$*2");
    TGClass_DictionaryCodeGraphic& graphic = *three->Graphic();
    graphic.SetGraphicType(2);
    graphic.SetPVByte(TGClass_DictionaryCodeGraphic::LineStyleIdent, 1);
    graphic.SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, 3);
    graphic.SetPVByte(TGClass_DictionaryCodeGraphic::TextAlignIdent, 5);
    graphic.SetSymbolNumber(9);
    three->Grammar()->SetPVByte(TGClass_DictionaryCodeGrammar::GrammarTypeIdent, 3);
    three->Grammar()->SetPVBoolean(TGClass_DictionaryCodeGrammar::UseGrammarIdent, true);
    // Intensities 7 and 16 lie on either side of the limit of 16 for the further languages: 7 is
    // exported, 16 becomes 0.
    seven->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 7);
    seven->SetNorm("Gr");
    nine->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 16);
    // A draw order has three bits in the exported word, so 7 is the largest that fits and 8 is
    // left out.
    nine->Graphic()->SetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent, 8);
    // Only a default definition: a large symbol number and one fill sign.
    TGClass_DictionaryCode* n = dictionary->Codes()->CODE_Add("N", "Nichts", "");
    n->CodeDefs()->FindCodeDef(3)->Graphic()->SetSymbolNumber(200);
    n->CodeDefs()->FindCodeDef(3)->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 12);
    dictionary->Codes()->PrepareRuntimes();
    TGClass_DictionaryParam* param = dictionary->Params()->AddParam("PAR");
    // The trailing blank is there for the export, which has to mark it so that it is not lost.
    param->ParamDefs()->LanguageParamDefNeeded(3)->SetNorm("ab ");
    param->ParamDefs()->LanguageParamDefNeeded(9)->SetNorm("x");
    return dictionary;
  }
};

// Builds a column name of a language block, for example L3_SNO from 3 and "_SNO".
std::string Block(std::int32_t language, const char* suffix) { return "L" + std::to_string(language) + suffix; }

// One exporter and one dictionary serve all engines, so the export must not leave anything in them
// that changes the next run.
TEST_F(DictionaryExportTest, CodeAndSignTablesWithTheirBlocks) {
  const auto dictionary = MakeDictionary();
  auto exporter = TG_Varnik::CreateRoot<TGClass_DictionaryExport>();
  OnEveryEngine([&](TGClass_Database& database) {
    DropExportTables(database, "GEST");
    exporter->ExportDictionaryToDatabase(*dictionary, *database.VDODatabase);
    // Twice: the contents are replaced, not added.
    exporter->ExportDictionaryToDatabase(*dictionary, *database.VDODatabase);

    const std::vector<TRow> codes = Rows(database, "GEST", "CODE_INP");
    // The codes K and N and the parameter PAR share the code table, and ordering by CODE_INP puts
    // them in that sequence.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].at("CODE_INP"), "K");
    EXPECT_EQ(codes[0].at("CODE_L3"), "Kies");
    EXPECT_EQ(codes[2].at("CODE_INP"), "PAR");

    std::vector<std::string> columns;
    const std::vector<TRow> signs = Rows(database, "GEST_SIGN", "SIGNCODE", &columns);
    // One key column and nine columns for each of three languages make 28. The blocks come as 3,
    // 7, 9 although the code K holds its definitions as 7, 3, 9.
    std::vector<std::string> expectedColumns{"SIGNCODE"};
    for (std::int32_t language : {3, 7, 9})
      for (const char* suffix : {"_OPT1", "_OPT2", "_OPT3", "_REPL", "_SNO", "_FCOL", "_BCOL", "_PROZ", "_FORMEL"})
        expectedColumns.push_back(Block(language, suffix));
    EXPECT_EQ(columns, expectedColumns);
    ASSERT_EQ(signs.size(), 3u);

    const TRow& k = signs[0];
    // Default block: log group 5 + 15 in byte 0, measurement point bit 8, grammar 3 and bit 20.
    EXPECT_EQ(std::stoll(k.at("L3_OPT1")), 20 + (1 << 8) + (3 << 16) + (1 << 20));
    // Graphic type 2 fills the lowest byte, line style 1 the next, and symbol number 9 the top
    // one. The byte between holds draw order 3 in its low three bits and text alignment 5 above
    // them: 3 + 5 * 8 = 43.
    EXPECT_EQ(std::stoll(k.at("L3_OPT2")), 2 + (1 << 8) + (43 << 16) + (9LL << 24));
    EXPECT_EQ(std::stoll(k.at("L3_OPT3")), 6);
    EXPECT_EQ(k.at("L3_REPL"), "G");
    // Two fill signs share one number, the second in the upper 16 bits: 3 * 65536 + 12 = 196620.
    EXPECT_EQ(std::stoll(k.at("L3_SNO")), 196620);
    EXPECT_EQ(std::stoll(k.at("L3_FCOL")), 255);
    // MakeDictionary sets no percentage, so 100 is the default.
    EXPECT_EQ(std::stoll(k.at("L3_PROZ")), 100);
    EXPECT_EQ(k.at("L3_FORMEL"), "$A$*2");
    // Further blocks: the intensity itself, only below 16; no group options; a draw order of 8
    // leaves its bits clear.
    EXPECT_EQ(std::stoll(k.at("L7_OPT1")), 7);
    EXPECT_EQ(std::stoll(k.at("L7_OPT3")), 0);
    EXPECT_EQ(k.at("L7_REPL"), "Gr");
    EXPECT_EQ(std::stoll(k.at("L9_OPT1")), 0);
    EXPECT_EQ(std::stoll(k.at("L9_OPT2")), 0);

    const TRow& n = signs[1];
    // Symbol number 200 sets bit 31: a negative signed word. One fill sign: its number alone.
    EXPECT_EQ(std::stoll(n.at("L3_OPT2")), static_cast<std::int32_t>(200u << 24));
    EXPECT_LT(std::stoll(n.at("L3_OPT2")), 0);
    EXPECT_EQ(std::stoll(n.at("L3_SNO")), 12);
    // N has no definition in languages 7 and 9, so those cells are empty and Rows leaves them out.
    EXPECT_EQ(n.count("L7_OPT1") + n.count("L9_OPT1"), 0u);

    // A parameter row: the code and the norms, a trailing blank marked.
    EXPECT_EQ(signs[2], (TRow{{"SIGNCODE", "PAR"}, {"L3_REPL", "ab '"}, {"L9_REPL", "x"}}));
    DropExportTables(database, "GEST");
  });
}

// With a single language the sign table has the key and one block of nine columns, ten in all.
// Rows is called just for the column names, and its result is dropped.
TEST_F(DictionaryExportTest, OneLanguageGivesTheTemplateColumns) {
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  dictionary->Description()->SetDescriptor("ONE");
  dictionary->Description()->SetDefaultStandard(1);
  dictionary->Codes()->CODE_Add("A", "Sand", "");
  dictionary->Codes()->PrepareRuntimes();
  auto exporter = TG_Varnik::CreateRoot<TGClass_DictionaryExport>();
  OnEveryEngine([&](TGClass_Database& database) {
    DropExportTables(database, "ONE");
    exporter->ExportDictionaryToDatabase(*dictionary, *database.VDODatabase);
    std::vector<std::string> columns;
    Rows(database, "ONE_SIGN", "SIGNCODE", &columns);
    DropExportTables(database, "ONE");
    EXPECT_EQ(columns, (std::vector<std::string>{"SIGNCODE", "L1_OPT1", "L1_OPT2", "L1_OPT3", "L1_REPL", "L1_SNO",
                                                 "L1_FCOL", "L1_BCOL", "L1_PROZ", "L1_FORMEL"}));
  });
}

// A request cancelled before the export starts still gets the complete code table with its three
// rows, but no sign table. A refused descriptor throws and leaves no table A behind.
TEST_F(DictionaryExportTest, CancelledRequestAndRefusedNames) {
  const auto dictionary = MakeDictionary();
  auto exporter = TG_Varnik::CreateRoot<TGClass_DictionaryExport>();
  OnEveryEngine([&](TGClass_Database& database) {
    DropExportTables(database, "GEST");
    {
      // The inner block destroys the scope before the tables are read, which keeps the
      // cancellation to the export.
      TVDORequestCancelScope scope;
      CancelCurrentRequest();
      exporter->ExportDictionaryToDatabase(*dictionary, *database.VDODatabase);
    }
    EXPECT_EQ(Rows(database, "GEST", "CODE_INP").size(), 3u);
    EXPECT_FALSE(database.VDODatabase->TableInDBExists("GEST_SIGN"));

    dictionary->Description()->SetDescriptor("A;B");
    EXPECT_THROW(exporter->ExportDictionaryToDatabase(*dictionary, *database.VDODatabase), EVarnikError);
    EXPECT_FALSE(database.VDODatabase->TableInDBExists("A"));
    // The dictionary is shared by all engines, so the valid descriptor is restored before the next
    // engine's run.
    dictionary->Description()->SetDescriptor("GEST");
    DropExportTables(database, "GEST");
  });
}

TEST_F(DictionaryExportTest, SimpleEntriesRoundTrip) {
  auto entries = TG_Varnik::CreateRoot<TGClass_DictSimpleEntrys>();
  EXPECT_EQ(entries->GetUserClassName(), "Entries");
  EXPECT_EQ(entries->CollectionClassType(), &TGClass_DictSimpleEntry::StaticVarnikClass());
  auto* entry = static_cast<TGClass_DictSimpleEntry*>(entries->AddClassToCollection(TGClass_DictSimpleEntry::StaticVarnikClass()));
  // The joined text is empty only if all three fields of a new entry are.
  EXPECT_EQ(entry->Code() + entry->Long() + entry->Recode(), "");
  entry->SetCode("A");
  entry->SetLong("Sand");
  entry->SetRecode("S1");
  const std::unique_ptr<TGClass_DictSimpleEntrys> copy = StreamRoundTrip(*entries);
  ASSERT_EQ(copy->Count(), 1);
  // The cast shows that the entry came back as its own class and not merely as some collection
  // item.
  const auto* read = dynamic_cast<const TGClass_DictSimpleEntry*>(copy->CollectionItemClass(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Code() + "|" + read->Long() + "|" + read->Recode(), "A|Sand|S1");
  EXPECT_EQ(copy->GetVarnikClassRegGUID(), kDictSimpleEntrysClassID);
}

}  // namespace
}  // namespace varnik
