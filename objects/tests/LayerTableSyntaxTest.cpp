// The syntax check of a layer table: depth faults, coded values against their dictionary, the
// log line of each fault, and the syntax class for main layers only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/editing/LayerSyntaxCheck.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// A syntax class for the table "PLAIN" of the test type: a layer whose soil is "bad" is wrong.
class TBadSoilSyntax : public ILayerSyntaxCheck {
 public:
  std::int32_t GetSyntaxOperationID(std::string_view objectType, std::string_view table) const override {
    return objectType == kVersionedType && table == "PLAIN" ? 1 : -1;
  }
  std::string CheckSchichtSyntax(TGClass_VarnikObject&, std::string_view, const TGClass_Record& record) const override {
    ++Calls;
    return record.GetValue(4) == "bad" ? "Syntax at " + record.GetValue(2) : std::string();
  }
  mutable std::int32_t Calls = 0;
};

class LayerTableSyntaxTest : public TVersionedDataObjectTest {
 protected:
  LayerTableSyntaxTest() : TVersionedDataObjectTest("layersyntax") {
    CreateSystemDictionaryRegistration();
    TStringList codes{"G\tKies", "S\tSand"};
    SystemDictionaryRegistration()->CreateInMemDic("TSOIL", "Soils", 0, &codes)->Description()->SetDelimiters(",");
    SystemDictionaryRegistration()->AddRegistrationItem("TSOIL", "Soils", ",", 0, 0, "");
    FDefinitions->FindDefinitionsCoreStructure("LVDET")->GetFieldDefs()->FieldDef(4)->SetField_Dic("TSOIL");
    TGClass_TableStructure* plain = AddTable(*FDefinitions, "PLAIN", 2, {"LOCID", "RECID", "DEPTH", "LAYERCNTR", "SOIL"});
    plain->GetFieldDefs()->FieldDef(2)->SetField_Type("N");
    plain->GetFieldDefs()->FieldDef(3)->SetField_Type("N");
    AddToType(*FDefinitions, "PLAIN");
    FObject = NewObject(*FDefinitions);
  }
  ~LayerTableSyntaxTest() override { FreeSystemDictionaryRegistration(); }

  TGClass_Table& Layers(std::string_view descriptor, const std::vector<std::vector<std::pair<std::int32_t, const char*>>>& rows) {
    TGClass_Table& table = *FObject->TABLES_TableNeeded(descriptor);
    std::int32_t id = 0;
    for (const auto& row : rows) {
      TGClass_Record* record = AddRow(table, ++id, {});
      for (const auto& [field, value] : row) record->SetValue(field, value);
    }
    return table;
  }

  static std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns(1);
    for (const char c : line) {
      if (c == '\t') columns.emplace_back();
      else columns.back() += c;
    }
    return columns;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(LayerTableSyntaxTest, AnEmptyTableHasNoErrors) {
  TStringList log;
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(Layers("LVDET", {}), &log), -1);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(Layers("LVDET", {}), nullptr), -1);
}

TEST_F(LayerTableSyntaxTest, ADepthAboveThePreviousLayerIsTheOnlyFault) {
  TGClass_Table& table = Layers("LVDET", {{{3, "2.0"}, {4, "G"}}, {{3, "1.0"}, {4, "S"}}, {{3, "3.0"}, {4, "G,S"}}});
  // The depth rules compare both neighbours: the layer above the shallower one is not shallower
  // than its next, so the check without a log stops there; the log names both rows.
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, nullptr), 0);
  TStringList log;
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, &log), 1);
  ASSERT_EQ(log.Count(), 2);
  EXPECT_EQ(Columns(log[0])[6], "2.0");
  const std::vector<std::string> columns = Columns(log[1]);
  ASSERT_EQ(columns.size(), 9U);
  EXPECT_EQ(columns[0], "PRJ001");
  EXPECT_EQ(columns[1], "0007");
  EXPECT_EQ(columns[2], "LVDET");
  EXPECT_EQ(columns[3], "1.00");
  EXPECT_EQ(columns[5], "0000");  // the depth rules carry no message number
  EXPECT_EQ(columns[6], "1.0");
}

TEST_F(LayerTableSyntaxTest, TwoFaultsInARowGiveTwoLinesAndTheRowsNumber) {
  TGClass_Table& table = Layers("LVDET", {{{3, "2.0"}, {4, "G"}}, {{3, "1.0"}, {4, "G,X"}}});
  TStringList log;
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, &log), 1);
  // Row 0's depth (its next is shallower), then row 1's depth and its soil.
  ASSERT_EQ(log.Count(), 3);
  EXPECT_EQ(Columns(log[1])[6], "1.0");
  const std::vector<std::string> soil = Columns(log[2]);
  EXPECT_EQ(soil[6], "G,X");
  EXPECT_NE(soil[5], "0000");
  EXPECT_FALSE(soil[7].empty());  // the faulty stretch of the value
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, nullptr), 0);
  // Known codes pass.
  TGClass_Table& good = Layers("LVDET", {});
  good.ClearRecords();
  AddRow(good, 1, {{3, "1.0"}, {4, "S"}});
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(good, nullptr), -1);
}

TEST_F(LayerTableSyntaxTest, OnlyMainLayersMeetTheSyntaxClass) {
  auto check = std::make_unique<TBadSoilSyntax>();
  TBadSoilSyntax& syntax = *check;
  auto former = RegisterLayerSyntaxCheck(std::move(check));
  TGClass_Table& table = Layers("PLAIN", {{{2, "1.0"}, {3, "0"}, {4, "bad"}},
                                          {{2, "2.0"}, {3, "1"}, {4, "bad"}},
                                          {{2, "3.0"}, {4, "good"}}});
  TStringList log;
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, &log), 0);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Syntax at 1.0"}));
  EXPECT_EQ(syntax.Calls, 2);  // rows 0 and 2; the component row 1 is not asked
  // Without the syntax class (nothing registered) there is nothing to find.
  RegisterLayerSyntaxCheck(nullptr);
  EXPECT_EQ(FObject->LAYERS_CheckSyntax(table, nullptr), -1);
  RegisterLayerSyntaxCheck(std::move(former));
}

}  // namespace
}  // namespace varnik
