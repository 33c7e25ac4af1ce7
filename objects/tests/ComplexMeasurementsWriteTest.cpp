// Record trees of a complex data type in the database: a tree inserts under SMPIDs counted down
// from the next free one + the number of detail records, and loads back as the same tree; a bad
// SMPID is refused before anything is written.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ComplexMeasurements.h"
#include "objects/DBDataMeasurements.h"
#include "objects/VarnikObject.h"
#include "objects/tests/support/MeasurementTestDatabase.h"

namespace varnik {
namespace {

struct TWriteClassesProvided {
  TWriteClassesProvided() {
    static const bool provided = [] {
      ProvideCatalogueClasses();
      ProvideMacroParserClass();
      ProvideObjectClasses();
      return true;
    }();
    (void)provided;
  }
};

class ComplexMeasurementsWriteTest : private TWriteClassesProvided, public TMeasurementDatabaseTest {
 protected:
  ComplexMeasurementsWriteTest() : TMeasurementDatabaseTest("complexwrite") {}

  // Root "CRT" with the detail type "CDT" below it, tables and registry extension made.
  struct TTree {
    std::unique_ptr<TGClass_MeasurementDataType> Root;
    TGClass_MeasurementDataType* Detail = nullptr;
  };
  static TTree MakeTree(TGClass_Database& database) {
    TTree tree;
    tree.Root = TestDataType("CRT", false);
    tree.Detail = tree.Root->MeasurementDataTypeGroups()->AddGroup("G")->MeasurementDataTypes()->AddDataType("CDT");
    TGClass_FieldDef* def = tree.Detail->ImportFromXLSGetFieldDefAndGroup("G01", "PH");
    def->SetField_Name("PH");
    def->SetField_Type("N");
    def->SetField_Len(20);
    def->SetField_Dec(4);
    def->SetField_Grp("G01");
    def->SetParam_ID(1);
    MEASUREMENTS_DataTypeCheckMESREGExtension(database, *tree.Root);
    for (TGClass_MeasurementDataType* member : tree.Root->COMPLEX_Members())
      MEASUREMENTS_CheckDataTypeStructures(database, *member);
    return tree;
  }

  // The loaded records of a data type as "SMPID/PARSMPID/INVID/PH" lines, by SMPID.
  static std::vector<std::string> Rows(TGClass_DBData_Measurements& set, std::string_view descriptor) {
    std::map<std::int64_t, std::string> bySMPID;
    const TGClass_Table& table = *set.GetDBData_DataTypes()->FindMesdataDataType(descriptor)->LoadedDataTypeTable();
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
      const TGClass_Record& r = *table.GetRecord(i);
      bySMPID[std::stoll(r.GetValue(kLoadedSMPID))] = r.GetValue(kLoadedSMPID) + "/" + r.GetValue(kLoadedPARSMPID) +
                                                     "/" + r.GetValue(kLoadedINVID) + "/" +
                                                     r.GetValue(kLoadedParameterStart);
    }
    std::vector<std::string> rows;
    for (const auto& [smpid, row] : bySMPID) rows.push_back(row);
    return rows;
  }

  // A source tree in memory: root SMPID 500 with details 501 (PH 1) and 502 (PH 2).
  static void FillSource(TGClass_DBData_Measurements& set, TTree& tree) {
    TGClass_Table& roots = *set.GetDBData_DataTypes()->NeedMesdataDataType(*tree.Root, true)->LoadedDataTypeTable();
    TGClass_Record* root = roots.AppendRecord();
    root->SetValue(kLoadedINVID, "AB00010001BOR001");
    root->SetValue(kLoadedSMPID, "500");
    root->SetValue(kLoadedParameterStart, "7");
    TGClass_Table& details =
        *set.GetDBData_DataTypes()->NeedMesdataDataType(*tree.Detail, true)->LoadedDataTypeTable();
    for (const char* smpid : {"501", "502"}) {
      TGClass_Record* detail = details.AppendRecord();
      detail->SetValue(kLoadedINVID, "AB00010001BOR001");
      detail->SetValue(kLoadedSMPID, smpid);
      detail->SetValue(kLoadedPARSMPID, "500");
      detail->SetValue(kLoadedParameterStart, smpid[2] == '1' ? "1" : "2");
    }
  }
};

TEST_F(ComplexMeasurementsWriteTest, ATreeInsertsDownwardsAndLoadsBackAsATree) {
  const struct {
    const char* Case;
    TMESInsertDetailRecordOptions Options;
    std::vector<std::string> Roots;
    std::vector<std::string> Details;
  } cases[] = {
      // Next free SMPID 11 (a registry row 10 exists): root 13, details 12 and 11 in write order.
      {"with root", {}, {"13//AB00020002BOR001/7"}, {"11/13/AB00020002BOR001/2", "12/13/AB00020002BOR001/1"}},
      // Details take 11 and 12 below the posted parent.
      {"without root", {midro_WithoutRootRecord}, {}, {"11/77/AB00020002BOR001/2", "12/77/AB00020002BOR001/1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                   TGClass_MeasurementDataType&) {
      TTree tree = MakeTree(database);
      AddSample(database, "XXX", 10, "ZZ00010001BOR001", "");
      auto source = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
      FillSource(*source, tree);
      TComplexDataTypeRecordReferences references;
      TGClass_Record& root =
          *source->GetDBData_DataTypes()->FindMesdataDataType("CRT")->LoadedDataTypeTable()->GetRecord(0);
      source->COMPLEX_CollectSubDataTypeRecords(*tree.Root, root, references);
      ASSERT_EQ(references.TotalRecordCount, 2);
      source->COMPLEX_InsertComplexDataTypeRecords(database, *tree.Root, root, references, "AB00020002BOR001",
                                                   c.Options, 77);

      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
      EXPECT_FALSE(loaded->COMPLEX_LoadSubDataTypes(database, *tree.Root, "AB00020002BOR001", {}));
      EXPECT_TRUE(loaded->COMPLEX_DataTypeLoaded(*tree.Root));
      EXPECT_EQ(Rows(*loaded, "CRT"), c.Roots);
      EXPECT_EQ(Rows(*loaded, "CDT"), c.Details);
    });
  }
}

TEST_F(ComplexMeasurementsWriteTest, ABadSMPIDWritesNothing) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                 TGClass_MeasurementDataType&) {
    TTree tree = MakeTree(database);
    auto source = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    FillSource(*source, tree);
    TGClass_Table& details = *source->GetDBData_DataTypes()->FindMesdataDataType("CDT")->LoadedDataTypeTable();
    TGClass_Record& root =
        *source->GetDBData_DataTypes()->FindMesdataDataType("CRT")->LoadedDataTypeTable()->GetRecord(0);
    TComplexDataTypeRecordReferences references;
    source->COMPLEX_CollectSubDataTypeRecords(*tree.Root, root, references);
    details.GetRecord(1)->SetValue(kLoadedSMPID, "5x");
    EXPECT_THROW(source->COMPLEX_InsertComplexDataTypeRecords(database, *tree.Root, root, references,
                                                              "AB00020002BOR001", {}, 0),
                 EVarnikError);
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM " + database.SQL_GetTableName("MES_MESREG")),
              std::vector<std::string>{"0"});
  });
}

}  // namespace
}  // namespace varnik
