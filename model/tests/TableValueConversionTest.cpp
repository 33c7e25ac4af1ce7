// Whole-table value operations: unit conversion and formatting of every record, and the records
// of a data-sequence blob.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestUnitCatalogue.h"

namespace varnik {
namespace {

constexpr std::string_view kUS = TGClass_FieldDef::BuiltInUnitSystemGUID;

void ProvideConversionTestClasses() {
  ProvideFieldClasses();
  ProvideParameterViewClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
}

class TableValueConversionTest : public ::testing::Test {
 protected:
  TableValueConversionTest() { RegisterCoreClassesOnce(&ProvideConversionTestClasses); }

  // DEPTH in metres showing feet with two decimals, NAME a text; one record per depth text.
  static std::unique_ptr<TGClass_Table> DepthTable(const std::vector<std::string>& depths, bool negativeAllowed) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* defs = table->GetTableStructure()->GetFieldDefs();
    defs->AddField("DEPTH", "N", 20, 4);
    defs->AddField("NAME", "C", 20, 0);
    TGClass_FieldDef* depth = defs->FieldDef(0);
    depth->SetField_Unit("m");
    depth->SetField_FmtText("20.2");
    depth->Internal_AddDisplayUnitsToMeter();
    depth->SetMesParamNegativeAllowed(negativeAllowed);
    for (const std::string& d : depths) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValue(0, d);
      record->SetValue(1, "1.23456");
    }
    return table;
  }

  static std::vector<std::string> Column(const TGClass_Table& table, std::int32_t field) {
    std::vector<std::string> values;
    for (std::int32_t r = 0; r < table.GetRecordCount(); ++r) values.push_back(table.GetRecordFieldData(r, field));
    return values;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(TableValueConversionTest, UnitConversionAndFormatting) {
  TUnitCatalogueGuard catalogue;
  TConvertValuesOptions format;
  format.Include(usccvop_FormatValues);
  TConvertValuesOptions none;
  struct Case {
    std::string UnitSystem;
    TConvertValuesOptions Options;
    bool NegativeAllowed;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> cases{
      // Formatting only: nothing converted, the missing-value code kept.
      {"", format, false, {"1.00", "-99", ""}},
      {"", none, false, {"1", "-99", ""}},
      {std::string(kUS), none, false, {"3.28083989501", "-99", ""}},
      {std::string(kUS), format, false, {"3.28", "-99", ""}},
      // A field that allows negative values converts the code like any number.
      {std::string(kUS), format, true, {"3.28", "-324.80", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.UnitSystem + (c.NegativeAllowed ? " negative" : ""));
    auto table = DepthTable({"1", "-99", ""}, c.NegativeAllowed);
    table->UNITSYSTEM_ConvertValues(c.UnitSystem, c.Options);
    EXPECT_EQ(Column(*table, 0), c.Expected);
    EXPECT_EQ(Column(*table, 1), (std::vector<std::string>(3, "1.23456")));  // no unit: untouched
  }
}

TEST_F(TableValueConversionTest, SourceValuesTakeTheUnitsOfTheFieldsOfTheSameName) {
  TUnitCatalogueGuard catalogue;
  // Destination: DEPTH in feet, LEN in metres (same unit as the source), CODE without unit.
  auto destination = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* own = destination->GetTableStructure()->GetFieldDefs();
  own->AddField("LEN", "N", 20, 4);
  own->AddField("DEPTH", "N", 20, 4);
  own->AddField("CODE", "N", 20, 4);
  own->FieldDef(0)->SetField_Unit("m");
  own->FieldDef(1)->SetField_Unit("ft");
  destination->AppendRecord()->SetValue(1, "7");

  struct Case {
    bool NegativeAllowed;
    std::vector<std::string> Depths;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> cases{
      {false, {"0.3048", "-99", ""}, {"1", "-99", ""}},
      // A field that allows negative values converts the code like any number.
      {true, {"0.3048", "-99"}, {"1", "-324.803149606"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NegativeAllowed);
    auto source = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* defs = source->GetTableStructure()->GetFieldDefs();
    defs->AddField("DEPTH", "N", 20, 4);
    defs->AddField("LEN", "N", 20, 4);
    defs->AddField("CODE", "N", 20, 4);
    defs->AddField("OTHER", "N", 20, 4);
    defs->FieldDef(0)->SetField_Unit("m");
    defs->FieldDef(0)->SetMesParamNegativeAllowed(c.NegativeAllowed);
    defs->FieldDef(1)->SetField_Unit("m");
    defs->FieldDef(2)->SetField_Unit("m");  // the destination's CODE has no unit
    defs->FieldDef(3)->SetField_Unit("km");  // no field of that name in the destination
    for (const std::string& depth : c.Depths) {
      TGClass_Record* record = source->AppendRecord();
      record->SetValue(0, depth);
      for (std::int32_t f = 1; f < 4; ++f) record->SetValue(f, "2");
    }
    destination->UNITSYSTEM_ConvertSourceValues(*source);
    EXPECT_EQ(Column(*source, 0), c.Expected);
    for (std::int32_t f = 1; f < 4; ++f)
      EXPECT_EQ(Column(*source, f), std::vector<std::string>(c.Depths.size(), "2")) << f;
    EXPECT_EQ(Column(*destination, 1), std::vector<std::string>{"7"});
  }
}

TEST_F(TableValueConversionTest, LoadInterpretationMarksEveryRecordBelowTheDetectionLimit) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetTableStructure()->GetFieldDefs()->AddField("PH", "N", 20, 4);
  for (const char* mark : {"<", "", "<"}) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, "0.5");
    if (*mark != 0) record->GetValueExtWrite(0)->SetMesChar(mark);
  }
  table->MakeMesLoadInterpretation();
  EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"-0.5", "0.5", "-0.5"}));
}

TEST_F(TableValueConversionTest, DataSequenceBlobGivesOneRecordPerLine) {
  struct Case {
    std::string Blob;
    std::vector<std::vector<std::string>> Expected;  // record ID, values 2, 3, 4
  };
  const std::vector<Case> cases{
      {"1.5\t2.5\r\n3\t4", {{"1", "7", "1.5", "2.5"}, {"2", "7", "3", "4"}}},
      {"", {}},
      // An empty line uses up its number; a third part is dropped; one part leaves value 4 empty.
      {"a\n\nb\tc\td\ne", {{"1", "7", "a", ""}, {"3", "7", "b", "c"}, {"4", "7", "e", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Blob);
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->AddDataSequenceBlobString(7, c.Blob);
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t r = 0; r < table->GetRecordCount(); ++r) {
      const TGClass_Record* record = table->GetRecord(r);
      rows.push_back({std::to_string(record->RecordID), record->GetValue(2), record->GetValue(3), record->GetValue(4)});
      EXPECT_EQ(record->GetValue(0), "");
    }
    EXPECT_EQ(rows, c.Expected);
  }
}

}  // namespace
}  // namespace varnik
