// Data tables of a location object: class data by structure, table look-ups, table references
// in macros, new INVIDs, greatest depths, empty tables, record GUIDs and the update flags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/Tables.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/VarnikObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

constexpr std::uint32_t kClassData = 1u << TGClass_TableDescription::tob_IsClassData;

class ObjectTablesTest : public TDefinitionsTest {
 protected:
  ObjectTablesTest() : TDefinitionsTest("objtables", &ProvideVersionedDataTestClasses) {
    FDefinitions = NewDefinitions();
    AddType(*FDefinitions, "TESTOBJ", {"GENDAT", "SAMPLES", "LAYERS", "GROUND", "%G1SMPGD1", "g1grgrm", "CODES"});
    AddTable(*FDefinitions, "GENDAT", 1, {"PRJ_ID", "LOCID", "LONGNAME", "VARNIKGUID"});
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "SAMPLES", 9, {"PRJ_ID", "LOCID", "INVID", "CODE", "INVZEND", "VARNIKGUID"});
    samples->GetDescription()->SetPVString(TGClass_TableDescription::Tab_InvestigationTypeIdent, "PRB");
    AddTable(*FDefinitions, "LAYERS", 2, {"PRJ_ID", "LOCID", "DEPTH"});
    AddTable(*FDefinitions, "GROUND", 2, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FDefinitions, "%G1SMPGD1", 37, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FDefinitions, "g1grgrm", 37, {"PRJ_ID", "LOCID"}, kClassData);
    AddTable(*FDefinitions, "CODES", 37, {"PRJ_ID", "LOCID"}, kClassData);
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 12, *FDefinitions, "TESTOBJ");
  }

  TGClass_Table* Samples(const std::vector<std::string>& invids) {
    TGClass_Table* table = FObject->TABLES_TableNeeded("SAMPLES");
    for (const std::string& invid : invids) table->AppendObjectRecord(false)->SetValue(2, invid);
    return table;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(ObjectTablesTest, ClassDataIsMadeByClassIDFromTheStructure) {
  struct TCase {
    const char* Descriptor;
    std::uint16_t ClassID;  // 0: no class data
  };
  const TCase cases[] = {{"GROUND", 1270}, {"%G1SMPGD1", 539}, {"g1grgrm", 804}, {"CODES", 0}, {"SAMPLES", 0}};
  for (const TCase& c : cases) {
    const TGClass_Table* table = FObject->TABLES_CreateObjectTable(c.Descriptor);
    ASSERT_NE(table, nullptr) << c.Descriptor;
    const TG_Varnik* classData = table->GetTableClassData();
    if (c.ClassID == 0)
      EXPECT_TRUE(classData == nullptr || table->EmptyTableClassData()) << c.Descriptor;
    else
      EXPECT_TRUE(classData != nullptr && classData->IsClassType(c.ClassID)) << c.Descriptor;
    EXPECT_EQ(FObject->TABLES_TableIsClassData(c.Descriptor), std::string_view(c.Descriptor) != "SAMPLES")
        << c.Descriptor;
  }
  EXPECT_EQ(FObject->TABLES_CreateObjectTable("UNKNOWN"), nullptr);
  // The placeholders offer no boreholes and no edit preview.
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("GROUND"), nullptr);
  std::vector<std::pair<std::string, std::string>> drawClasses;
  FObject->TABLES_AddVarnikDrawClasses(drawClasses);
  EXPECT_TRUE(drawClasses.empty());
  EXPECT_FALSE(FObject->TABLES_DrawVarnikClass("GROUND"));
}

TEST_F(ObjectTablesTest, FindsStructuresAndTablesByDescriptorTypeAndDataSource) {
  EXPECT_EQ(FObject->TABLES_FindDataStructure("LAYERS:$MACRO$"), FObject->TABLES_FindDataStructure("LAYERS"));
  EXPECT_EQ(FObject->TABLES_FindDataStructure(":LAYERS"), nullptr);
  EXPECT_EQ(FObject->TABLES_FindDataStructureType("SAMPLES"), 9);
  EXPECT_EQ(FObject->TABLES_FindDataStructureType("NONE"), 0);
  EXPECT_EQ(FObject->TABLES_FindTable("LAYERS"), nullptr);
  TGClass_Table* layers = FObject->TABLES_TableNeeded(2);
  EXPECT_EQ(FObject->TABLES_FindTable("layers"), layers);
  EXPECT_EQ(FObject->TABLES_FindTableByType(2), layers);
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("LAYERS"), layers);
  EXPECT_EQ(FObject->TABLES_FindLayerDataClass("LAYERS:$M$"), nullptr);
}

TEST_F(ObjectTablesTest, MacroTableSelectorsChooseRecords) {
  Samples({"PRJ0010012PRB001", "PRJ0010012PRB002", "PRJ0010012PRB003"})->FindRecord(1)->SetValue(3, "X");
  struct TCase {
    const char* Macro;
    const char* Table;
    std::int32_t RecordNo;
    const char* Separator;
  };
  const TCase cases[] = {
      {"PRBREG(~)", "SAMPLES", 2, "\r\n"},          {"SAMPLES(3)", "SAMPLES", 2, "\r\n"},
      {"SAMPLES(*; )", "SAMPLES", -3, "; "},         {"SAMPLES(*)", "SAMPLES", -3, "\r\n"},
      {"SAMPLES(%Find:CODE=X)", "SAMPLES", 1, "\r\n"}, {"SAMPLES", "SAMPLES", -2, "\r\n"},
      {"SAMPLES(%INVID)", "SAMPLES", 2, "\r\n"},     {"SAMPLES(abc)", "SAMPLES", -1, "\r\n"},
  };
  for (const TCase& c : cases) {
    std::string tabName, separator;
    std::int32_t recordNo = 99;
    const TGClass_TableStructure* structure =
        FObject->TABLES_FindMacroTable(c.Macro, "PRJ0010012PRB003", tabName, recordNo, separator);
    EXPECT_NE(structure, nullptr) << c.Macro;
    EXPECT_EQ(tabName, c.Table) << c.Macro;
    EXPECT_EQ(recordNo, c.RecordNo) << c.Macro;
    EXPECT_EQ(separator, c.Separator) << c.Macro;
  }
}

TEST_F(ObjectTablesTest, NewInvidsCountOnFromTheLargestRunningNumber) {
  struct TCase {
    std::vector<std::string> Invids;
    const char* Expected;
  };
  const TCase cases[] = {
      {{"PRJ0010012PRB001", "PRJ0010012PRB007"}, "PRJ0010012PRB008"},
      {{}, "PRJ0010012PRB001"},
      {{"short", "PRJ0010012PRBxyz"}, "PRJ0010012PRB001"},
  };
  for (const TCase& c : cases) {
    FObject->TABLES_DeleteTable("SAMPLES");
    EXPECT_EQ(FObject->TABLES_GetNewInvID(*Samples(c.Invids)), c.Expected);
  }
  // A fourth digit would not fit the INVID column.
  FObject->TABLES_DeleteTable("SAMPLES");
  EXPECT_THROW(FObject->TABLES_GetNewInvID(*Samples({"PRJ0010012PRB999"})), EVarnikError);
}

TEST_F(ObjectTablesTest, GreatestDepthAndEmptyTables) {
  TGClass_Table* samples = Samples({"A", "B", "C"});
  const char* depths[] = {"2.5", "-1", "7"};
  for (int i = 0; i < 3; ++i) samples->FindRecord(i)->SetValue(4, depths[i]);
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth("SAMPLES"), 7);
  TGClass_Table* layers = FObject->TABLES_TableNeeded("LAYERS");
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth("LAYERS"), 0);
  for (const char* depth : {"9", "4"}) layers->AppendRecord()->SetValue(2, depth);
  EXPECT_EQ(FObject->TABLES_GetMaxTableDepth(2), 4);  // the last layer, not the deepest value

  FObject->TABLES_DeleteTable("LAYERS");
  FObject->TABLES_TableNeeded("LAYERS");
  FObject->TABLES_TableNeeded("GROUND");
  FObject->TABLES_RemoveEmptyTables();
  EXPECT_EQ(FObject->TABLES_FindTable("LAYERS"), nullptr);
  EXPECT_NE(FObject->TABLES_FindTable("GROUND"), nullptr);
  EXPECT_NE(FObject->TABLES_FindTable("SAMPLES"), nullptr);
}

TEST_F(ObjectTablesTest, FormulasGiveNewRecordsGuidsAndUpdateFlagsFollowTheTables) {
  FObject->TABLES_TableNeeded("GENDAT")->AppendObjectRecord(false);
  TGClass_Table* samples = Samples({"A", "B"});
  samples->FindRecord(0)->SetValue(5, "{KEEP}");
  FObject->TABLES_CalculateObjectFormulas();
  EXPECT_EQ(samples->FindRecord(0)->GetValue(5), "{KEEP}");
  EXPECT_EQ(samples->FindRecord(1)->GetValue(5).size(), 38u);
  EXPECT_EQ(FObject->TABLES_FindTable("GENDAT")->FindRecord(0)->GetValue(3).size(), 38u);

  for (TGClass_Table* table : FObject->ObjectDataTables()) table->STATE_ResetUpdateFlags(false, false);
  EXPECT_FALSE(FObject->TABLES_CalculateUpdated());
  samples->FindRecord(1)->SetRecordState(trst_update);
  EXPECT_TRUE(FObject->TABLES_CalculateUpdated());
  FObject->TABLES_SetAllUpdStatus();
  EXPECT_TRUE(FObject->LocRegUpdate);
  EXPECT_TRUE(samples->GetTableData()->WasUpdateC);
}

TEST_F(ObjectTablesTest, DummyRecordsFillEveryStructureByFieldType) {
  FObject->TABLES_CreateDummyRecordWithData();
  const TGClass_Table* layers = FObject->TABLES_FindTable("LAYERS");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 1);
  EXPECT_EQ(layers->FindRecord(0)->GetValue(2), "A");
}

}  // namespace
}  // namespace varnik
