// Record trees of a complex data type in the database: a tree inserts under SMPIDs counted down
// from the next free one + the number of detail records, and loads back as the same tree; a bad
// SMPID is refused before anything is written; recalculated detail and master records are
// written back, read-only and unchanged ones are not.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/NumberText.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/ComplexMeasurements.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/MeasurementTestDatabase.h"

namespace varnik {
namespace {

using TWriteClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideMacroParserClass, &ProvideObjectClasses>;

// The class offering is the first base, so it is constructed before the database fixture and
// destroyed after it. Swapping the two bases would open the fixture without these classes.
class ComplexMeasurementsWriteTest : private TWriteClassesProvided, public TMeasurementDatabaseTest {
 protected:
  ComplexMeasurementsWriteTest() : TMeasurementDatabaseTest("complexwrite") {}

  // Root "CRT" with the detail type "CDT" below it, tables and registry extension made.
  struct TTree {
    // Root owns the whole tree. Detail only points at a type below it, so it must not be used
    // after Root is gone. Returning or moving a TTree leaves it valid, since only the unique_ptr
    // moves and not the type it points to.
    std::unique_ptr<TGClass_MeasurementDataType> Root;
    TGClass_MeasurementDataType* Detail = nullptr;
  };
  // The field PH has to be defined on the detail type before the last two steps, because they make
  // the database structures from the finished tree. COMPLEX_Members supplies the types whose own
  // tables are checked.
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
    // The key is the SMPID as a number, so 9 comes before 10, which text order would reverse. Two
    // records with the same SMPID would collapse into one line, the later one winning.
    std::map<std::int64_t, std::string> bySMPID;
    // The descriptor must already have an entry in the set, as the result of the lookup is used
    // unchecked. A type without records still gives an empty list, which the case without a root
    // relies on.
    const TGClass_Table& table = *set.GetDBData_DataTypes()->FindMesdataDataType(descriptor)->LoadedDataTypeTable();
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
      const TGClass_Record& r = *table.GetRecord(i);
      // An empty PARSMPID leaves its place between the slashes. A root with SMPID 13 and PH 7
      // becomes "13//AB00020002BOR001/7", a detail below it "12/13/AB00020002BOR001/1".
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
    // The set is fresh, so the entry has to come from NeedMesdataDataType. The tests later reach
    // the same table with FindMesdataDataType. PARSMPID is left unset for the root, which marks it
    // as the top of the tree.
    TGClass_Table& roots = *set.GetDBData_DataTypes()->NeedMesdataDataType(*tree.Root, true)->LoadedDataTypeTable();
    TGClass_Record* root = roots.AppendRecord();
    root->SetValue(kLoadedINVID, "AB00010001BOR001");
    root->SetValue(kLoadedSMPID, "500");
    root->SetValue(kLoadedParameterStart, "7");
    TGClass_Table& details =
        *set.GetDBData_DataTypes()->NeedMesdataDataType(*tree.Detail, true)->LoadedDataTypeTable();
    // Both details name 500 in PARSMPID, the link that makes them children of the root. Their
    // order in the table matters: it is the order of writing, and so decides which one gets the
    // higher new SMPID.
    for (const char* smpid : {"501", "502"}) {
      TGClass_Record* detail = details.AppendRecord();
      detail->SetValue(kLoadedINVID, "AB00010001BOR001");
      detail->SetValue(kLoadedSMPID, smpid);
      detail->SetValue(kLoadedPARSMPID, "500");
      // The third character tells the two apart: "501" gets PH 1 and "502" gets PH 2. PH is what
      // identifies a detail after the insert, when its SMPID has changed.
      detail->SetValue(kLoadedParameterStart, smpid[2] == '1' ? "1" : "2");
    }
  }
};

// Both cases start from 11 + 2 = 13 and count down. The details therefore get the same numbers, 12
// for PH 1 and 11 for PH 2, whether the root takes 13 or is left out. Only their parent differs,
// 13 or the posted 77.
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
    // The two data types the fixture hands in are not needed, so the parameters stay unnamed. Each
    // run builds its own tree, because the structures have to be made in that run's database.
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                   TGClass_MeasurementDataType&) {
      TTree tree = MakeTree(database);
      // This registry row moves the next free SMPID to 11. Its INVID belongs to neither the source
      // nor the target, so it cannot show up among the loaded rows.
      AddSample(database, "XXX", 10, "ZZ00010001BOR001", "");
      auto source = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
      FillSource(*source, tree);
      TComplexDataTypeRecordReferences references;
      // This is a reference into the table of the source set, so source has to outlive the insert
      // below.
      TGClass_Record& root =
          *source->GetDBData_DataTypes()->FindMesdataDataType("CRT")->LoadedDataTypeTable()->GetRecord(0);
      // Collecting comes first, since the insert takes its detail records from these references.
      // The total is 2 because the root is not counted, and that total is what the first SMPID is
      // raised by.
      source->COMPLEX_CollectSubDataTypeRecords(*tree.Root, root, references);
      ASSERT_EQ(references.TotalRecordCount, 2);
      // The tree goes under a new INVID, so the load below finds the copy and not the source. The
      // 77 only shows when the root is left out; with a root, the root keeps an empty PARSMPID and
      // the details point at 13.
      source->COMPLEX_InsertComplexDataTypeRecords(database, *tree.Root, root, references, "AB00020002BOR001",
                                                   c.Options, 77);

      // A second, empty set makes sure the compared rows come from the database and not from the
      // records in memory.
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
      EXPECT_FALSE(loaded->COMPLEX_LoadSubDataTypes(database, *tree.Root, "AB00020002BOR001", {}));
      // The type counts as loaded even in the case without a root, where its table holds no record
      // at all.
      EXPECT_TRUE(loaded->COMPLEX_DataTypeLoaded(*tree.Root));
      EXPECT_EQ(Rows(*loaded, "CRT"), c.Roots);
      EXPECT_EQ(Rows(*loaded, "CDT"), c.Details);
    });
  }
}

// The whole registry is counted afterwards. No sample row is added here, so a single row written
// before the refusal would turn the expected 0 into something else.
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
    // The SMPID is spoilt after collecting, so the refusal has to come from the insert. It sits in
    // the second detail: the root and the first detail are valid, and must not be written either.
    details.GetRecord(1)->SetValue(kLoadedSMPID, "5x");
    EXPECT_THROW(source->COMPLEX_InsertComplexDataTypeRecords(database, *tree.Root, root, references,
                                                              "AB00020002BOR001", {}, 0),
                 EVarnikError);
    EXPECT_EQ(Values(*database.VDODatabase, "SELECT COUNT(*) FROM " + database.SQL_GetTableName("MES_MESREG")),
              std::vector<std::string>{"0"});
  });
}

// Formulas run from the program's measurement description: root "FRT" (PH, TOT := PH * 10)
// with the detail type "FDT" (PH, DBL := PH * 2). A record with PH above its type's limit is
// read-only (root 8, detail 5).
class ComplexMeasurementsFormulaTest : public ComplexMeasurementsWriteTest {
 protected:
  ComplexMeasurementsFormulaTest() {
    // A local static runs its initialiser once per process, while this constructor runs again for
    // each test. The services are therefore registered a single time however many tests use the
    // fixture.
    static const bool services = [] {
      RegisterCatalogueServices();
      return true;
    }();
    (void)services;
    // The description must exist before types are added to it. It belongs to the program and not
    // to the fixture, so root and detail are plain pointers into it.
    CreateSystemMeasurementDescription();
    root = SystemMeasurementDescription()->GetDataTypes()->AddDataType("FRT");
    detail = root->MeasurementDataTypeGroups()->AddGroup("G")->MeasurementDataTypes()->AddDataType("FDT");
    Prepare(*root, "TOT", "$PH$ * 10", "8");
    Prepare(*detail, "DBL", "$PH$ * 2", "5");
  }
  // Runs before the base classes are torn down. From here on root and detail point at freed types,
  // so nothing later may use them.
  ~ComplexMeasurementsFormulaTest() override { FreeSystemMeasurementDescription(); }

  // PH becomes parameter 1 and the result parameter 2, which is why the tests read the result at
  // kLoadedParameterStart + 1. The type's own formula and its read-only rule both depend on PH
  // alone.
  static void Prepare(TGClass_MeasurementDataType& type, const char* result, const char* formula, const char* limit) {
    type.DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Type " + type.Descriptor());
    AddNumericParameter(type, "PH", 1);
    AddNumericParameter(type, result, 2);
    TGClass_CalcFormula* calc = type.CalcFormulas()->AddFormula("F");
    calc->SetFormula(formula);
    calc->SetDestination(result);
    calc->SetActive(true);
    calc->SetOverwrite(true);
    TGClass_Plausibility* rule = type.Plausibilities()->AddPlausibility("Locked");
    // With limit "5" the text is "$PH$ > 5". A record with PH 7 is locked, one with exactly 5 is
    // not.
    rule->SetFormula(std::string("$PH$ > ") + limit);
    rule->SetPlausiMode(pm_UnPlausible);
    rule->SetPlausiType(pt_RecordReadOnly);
    rule->SetPlausiEnabled(true);
  }

  // Writes {SMPID, PARSMPID, PH, result} records of a type under one INVID, then loads the tree
  // into a fresh set.
  std::unique_ptr<TGClass_DBData_Measurements> Store(
      TGClass_Database& database, const std::vector<std::vector<std::string>>& roots,
      const std::vector<std::vector<std::string>>& details) {
    MEASUREMENTS_DataTypeCheckMESREGExtension(database, *root);
    for (TGClass_MeasurementDataType* member : root->COMPLEX_Members())
      MEASUREMENTS_CheckDataTypeStructures(database, *member);
    auto writer = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    // Roots are written before details, so a parent row already exists when a detail names it in
    // PARSMPID.
    for (auto [type, rows] : {std::pair{root, &roots}, std::pair{detail, &details}}) {
      TGClass_Table& table = *writer->GetDBData_DataTypes()->NeedMesdataDataType(*type, true)->LoadedDataTypeTable();
      for (const auto& row : *rows) {
        TGClass_Record* record = table.AppendRecord();
        record->SetValue(kLoadedINVID, "AB00010001BOR001");
        record->SetValue(kLoadedINVTYPE, "BOR");
        record->SetValue(kLoadedSMPID, row[0]);
        record->SetValue(kLoadedPARSMPID, row[1]);
        record->SetValue(kLoadedParameterStart, row[2]);
        record->SetValue(kLoadedParameterStart + 1, row[3]);
        // msop_KeepSMPID keeps the numbers given in the rows. Without it the later lookups of
        // records such as 501 and the PARSMPID links between the rows would not hold.
        writer->MesRecordAction(database, *type, *record, sql::tecmd_insert, TMESSaveOptions{msop_KeepSMPID});
      }
    }
    auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    EXPECT_FALSE(loaded->COMPLEX_LoadSubDataTypes(database, *root, "AB00010001BOR001", {}));
    return loaded;
  }

  // "SMPID:result" of every stored record of a type, by SMPID.
  std::vector<std::string> Stored(TGClass_Database& database, TGClass_MeasurementDataType& type) {
    auto set = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    // Only the INVID that Store writes is loaded. The set is a new one, so values calculated in
    // another set but not written do not appear.
    set->GetDBData_DataTypes()->NeedMesdataDataType(type, true)->LoadDataType(database, type, "AB00010001BOR001", {},
                                                                              nullptr, nullptr, "");
    std::map<std::int64_t, std::string> bySMPID;
    const TGClass_Table& table = *set->GetDBData_DataTypes()->FindMesdataDataType(type.Descriptor())->LoadedDataTypeTable();
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
      const TGClass_Record& r = *table.GetRecord(i);
      // An empty result stays empty, giving "503:", so that it cannot be taken for a calculated
      // zero. Other values pass through a number, so trailing decimals such as in "2.0000" do not
      // matter to the comparison.
      const std::string value = r.GetValue(kLoadedParameterStart + 1);
      bySMPID[std::stoll(r.GetValue(kLoadedSMPID))] =
          r.GetValue(kLoadedSMPID) + ":" + (value.empty() ? value : FloatToStrPoint12(r.GetValueReal(kLoadedParameterStart + 1)));
    }
    std::vector<std::string> rows;
    for (const auto& [smpid, row] : bySMPID) rows.push_back(row);
    return rows;
  }

  // Compares the SMPID as text and throws when there is none, so a wrong number fails the test
  // instead of yielding a null reference. The result refers into the set's table and lives only as
  // long as that does.
  static TGClass_Record& RecordOf(TGClass_DBData_Measurements& set, std::string_view descriptor, std::string_view smpid) {
    TGClass_Table& table = *set.GetDBData_DataTypes()->FindMesdataDataType(descriptor)->LoadedDataTypeTable();
    for (std::int32_t i = 0; i < table.RecordCount(); ++i)
      if (table.GetRecord(i)->GetValue(kLoadedSMPID) == smpid) return *table.GetRecord(i);
    throw std::runtime_error("no record " + std::string(smpid));
  }

  TGClass_MeasurementDataType* root = nullptr;
  TGClass_MeasurementDataType* detail = nullptr;
};

TEST_F(ComplexMeasurementsFormulaTest, ChangedDetailRecordsAreWrittenBack) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                 TGClass_MeasurementDataType&) {
    // Below master 500: 501 changes; 502 already holds its result in memory (the database holds
    // 9, which must stay); 503 is read-only (PH 7 > 5). 504 hangs below master 600.
    auto set = Store(database, {{"500", "", "1", ""}, {"600", "", "2", ""}},
                     {{"501", "500", "1", ""}, {"502", "500", "2", "9"}, {"503", "500", "7", ""},
                      {"504", "600", "3", ""}});
    // 2 * 2 is 4, so memory already agrees with the formula while the database still holds 9. The
    // state is put back to trst_read so that the record does not count as changed merely because
    // of this SetValue.
    TGClass_Record& unchanged = RecordOf(*set, "FDT", "502");
    unchanged.SetValue(kLoadedParameterStart + 1, "4");
    unchanged.SetRecordState(trst_read);

    // The result is the number of records written. Of the three details below 500, only 501
    // changes and may be written.
    EXPECT_EQ(set->COMPLEX_CalculateDetailRecords(database, *root, RecordOf(*set, "FRT", "500")), 1);
    // 501 becomes 1 * 2 = 2. A 4 at 502 would mean that an unchanged record was written, a 14 at
    // 503 that the lock was ignored, and a 6 at 504 that details of another master were touched.
    EXPECT_EQ(Stored(database, *detail), (std::vector<std::string>{"501:2", "502:9", "503:", "504:"}));
    EXPECT_EQ(RecordOf(*set, "FDT", "501").RecordState(), trst_read);
    // The lock also holds in memory: the result of 503 is not even filled in there.
    EXPECT_EQ(RecordOf(*set, "FDT", "503").GetValue(kLoadedParameterStart + 1), "");
    // The type whose record was written is listed once. The root type is absent, as this call
    // leaves masters alone.
    EXPECT_EQ(set->CalculatedDataTypes.Count(), 1);
    EXPECT_EQ(set->CalculatedDataTypes.IndexOf("FDT"), 0);
    // Details were not written to the root.
    EXPECT_EQ(Stored(database, *root), (std::vector<std::string>{"500:", "600:"}));
  });
}

// Master PH 3 gives 3 * 10 = 30. PH 9 is above the root's limit of 8, so the master stays without
// a result although its detail is calculated as usual.
TEST_F(ComplexMeasurementsFormulaTest, AComplexRecordRecalculatesItsMasterUnlessReadOnly) {
  const struct {
    const char* Case;
    const char* MasterPH;
    std::vector<std::string> Roots;  // stored afterwards
    std::int32_t Calculated;         // entries of CalculatedDataTypes
  } cases[] = {
      {"master written", "3", {"500:30"}, 1},
      {"read-only master kept", "9", {"500:"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType&,
                                   TGClass_MeasurementDataType&) {
      auto set = Store(database, {{"500", "", c.MasterPH, ""}}, {{"501", "500", "1", ""}});
      TGClass_Record& record = RecordOf(*set, "FDT", "501");
      // Only the detail record is passed in; the master 500 it belongs to is updated in the
      // database by the same call.
      set->COMPLEX_CalculateComplexRecord(database, *detail, record, -1, DataTypeFormulas_DataType);
      // The record itself is calculated in memory only.
      EXPECT_EQ(record.GetValue(kLoadedParameterStart + 1), "2");
      // The calculated detail is left marked as changed, so saving it is up to the caller.
      // COMPLEX_CalculateDetailRecords, by contrast, writes its records and leaves them as read.
      EXPECT_EQ(record.RecordState(), trst_update);
      EXPECT_EQ(Stored(database, *detail), std::vector<std::string>{"501:"});
      EXPECT_EQ(Stored(database, *root), c.Roots);
      // The list follows what was written, not what was calculated: with a locked master it stays
      // empty even though the detail got its result of 2.
      EXPECT_EQ(set->CalculatedDataTypes.Count(), c.Calculated);
      EXPECT_GE(set->CalcFormulasResults->FormulaCount(), 1);
    });
  }
}

}  // namespace
}  // namespace varnik
