// Sequences derived from samples, general data and layers on tables and a dictionary the tests
// build: the prefixes, the point representation, the leading empty value and the bar widths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawings/logs/DataSequenceLoading.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

class DataSequenceLoadingTest : public TLogPicturesTest {
 protected:
  DataSequenceLoadingTest() : TLogPicturesTest("derived-sequences") {
    // Bar widths 4 and 2; "Z" has none.
    AddDictionary("BAR", {{"A", "Eins", 0, 0, 0, 0, 0, 4}, {"B", "Zwei", 0, 0, 0, 0, 0, 2}, {"Z", "Null"}});
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "PROBEN", "LAYERS"});
    TGClass_TableStructure* general = AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "ZCOORDB"}, kTestMainTab);
    SetNumeric(*general, {"ZCOORDB"});
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "PROBEN", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "WATER"});
    SetNumeric(*samples, {"INVZBEG", "INVZEND"});
    TGClass_TableStructure* layers =
        AddTable(*FDefinitions, "LAYERS", 2,
                 {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO", "KF"}, kComponents);
    SetNumeric(*layers, {"DEPTHFROM", "DEPTHTO"});
    SetDictionary(*layers, "PETRO", "BAR");
    FObject = NewObject("BOHRUNG");
  }

  static std::unique_ptr<TGClass_Table> Target() {
    auto table = TGClass_Table::CreateFromSystemStructure({});
    table->GetFieldDefs()->AddField("DEPTH", "N", 20, 4, 1, 0, "");
    table->GetFieldDefs()->AddField("VALUE", "C", 40, 0, 2, 0, "");
    return table;
  }

  // Each row as "depth|value".
  static std::vector<std::string> Rows(const TGClass_Table& ATable) {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < ATable.RecordCount(); ++i)
      rows.push_back(ATable.GetRecord(i)->GetValue(0) + "|" + ATable.GetRecord(i)->GetValue(1));
    return rows;
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(DataSequenceLoadingTest, SamplesByPointRepresentation) {
  Row(*FObject, "PROBEN", {{"INVID", "P1"}, {"INVZBEG", "2"}, {"INVZEND", "4"}, {"WATER", "11"}});
  Row(*FObject, "PROBEN", {{"INVID", "P2"}, {"INVZBEG", "5"}, {"INVZEND", "5"}, {"WATER", "12"}});
  Row(*FObject, "PROBEN", {{"INVID", "P3"}, {"INVZBEG", "1"}, {"INVZEND", "1.5"}, {"WATER", "13"}});
  TStringList invids;
  for (const char* invid : {"P1", "P2"}) invids.Add(invid);
  struct Case {
    const char* Name;
    std::int32_t Punkt;
    std::vector<std::string> Expected;
  };
  const std::vector<Case> cases = {
      // The table's first sample starts the curve with an empty value at its top; a sample of equal
      // depths lies at that depth whatever the representation.
      {"-> WATER", 1, {"2.0000|", "3.0000|11", "5|12"}},
      {"-> water", 2, {"2.0000|", "2.0000|11", "5|12"}},
      {"WATER", 3, {"2.0000|", "4.0000|11", "5|12"}},
      {"-> MISSING", 1, {}},
  };
  for (const Case& c : cases) {
    auto target = Target();
    DATASEQ_CreateFromSamples(*FObject, c.Name, invids, c.Punkt, *target);
    EXPECT_EQ(Rows(*target), c.Expected) << c.Name;
  }
  // A selection without the table's first sample has no leading empty value.
  TStringList third;
  third.Add("P3");
  auto target = Target();
  DATASEQ_CreateFromSamples(*FObject, "-> WATER", third, 3, *target);
  EXPECT_EQ(Rows(*target), (std::vector<std::string>{"1.5000|13"}));
}

TEST_F(DataSequenceLoadingTest, AGeneralDataValueLiesAtDepthZero) {
  Row(*FObject, "GEN", {{"ZCOORDB", "123,5"}});
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"-+  GEN : ZCOORDB", {"0|123.5000"}}, {"-+  GEN:MISSING", {}}, {"-+  ZCOORDB", {}},  // no table before a colon
  };
  for (const auto& [name, expected] : cases) {
    auto target = Target();
    DATASEQ_CreateFromGenData(*FObject, name, *target);
    EXPECT_EQ(Rows(*target), expected) << name;
  }
}

TEST_F(DataSequenceLoadingTest, LayerValuesAsBarWidthsOrNumbers) {
  const std::vector<std::tuple<const char*, const char*, const char*>> layers = {
      {"2.0", "A,B", "1,5"}, {"4.0", "A-B-Q", ""}, {"6.0", "", "x"}, {"7.5", "Z", "2"}};
  std::int32_t id = 1;
  for (const auto& [bottom, petro, kf] : layers)
    Row(*FObject, "LAYERS",
        {{"LAYERID", std::to_string(id++)}, {"LAYERCNTR", "0"}, {"DEPTHTO", bottom}, {"PETRO", petro}, {"KF", kf}});
  // A component row is no main layer.
  Row(*FObject, "LAYERS",
      {{"LAYERID", "1"}, {"LAYERCNTR", "1"}, {"DEPTHFROM", "0.5"}, {"DEPTHTO", "1.0"}, {"PETRO", "A"}});
  auto bars = Target();
  DATASEQ_CreateFromLayers(*FObject, "-|  LAYERS:PETRO", *bars);
  // (4 + 2) / 2; (4 + 2 + 0) / 3 with the unknown code counted; empty 0; a code without width 0.
  EXPECT_EQ(Rows(*bars), (std::vector<std::string>{"2.0|3.0000", "4.0|2.0000", "6.0|0.0000", "7.5|0.0000"}));
  auto numbers = Target();
  DATASEQ_CreateFromLayers(*FObject, "-|  LAYERS:KF", *numbers);
  EXPECT_EQ(Rows(*numbers), (std::vector<std::string>{"2.0|1.5000", "4.0|0.0000", "6.0|", "7.5|2.0000"}));
}

}  // namespace
}  // namespace varnik
