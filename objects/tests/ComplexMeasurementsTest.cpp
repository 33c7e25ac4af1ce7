// Complex data types in a measurement set, in memory: which trees count as loaded, which detail
// records are collected below which records (and where a walk ends), master records, read-only
// conditions cached on records, and code-scan records of data types without code scanning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/ComplexMeasurements.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"

namespace varnik {
namespace {

// Offered before the database fixture registers the classes.
using TComplexClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideMacroParserClass, &ProvideObjectClasses>;

// Root "ROO" with group G1 holding "SUA" (which holds "SUC") and "SUB". Each has one numeric
// parameter "VAL".
class ComplexMeasurementsTest : private TComplexClassesProvided, public TModelDatabaseTest {
 protected:
  // The fixture is built anew for each test, so the data type tree, the rules added to it and the
  // set start fresh, and a test may change them without affecting the next one.
  ComplexMeasurementsTest() : TModelDatabaseTest("complexmes") {
    // A function-local static runs its initializer once per process, so the services are
    // registered by the first fixture only and not again for later tests.
    static const bool services = [] {
      RegisterCatalogueServices();
      return true;
    }();
    (void)services;
    // The system description has to exist before the next line asks it for its data types. The
    // destructor frees it again.
    CreateSystemMeasurementDescription();
    root = SystemMeasurementDescription()->GetDataTypes()->AddDataType("ROO");
    TGClass_MeasurementDataTypeGroup* g1 = root->MeasurementDataTypeGroups()->AddGroup("G1");
    sua = g1->MeasurementDataTypes()->AddDataType("SUA");
    sub = g1->MeasurementDataTypes()->AddDataType("SUB");
    // SUC lies one level deeper than SUB, in a group of SUA. A depth-first walk below ROO
    // therefore meets SUA, SUC, SUB in that order, which the expected texts of the collecting
    // tests rely on.
    suc = sua->MeasurementDataTypeGroups()->AddGroup("G2")->MeasurementDataTypes()->AddDataType("SUC");
    for (TGClass_MeasurementDataType* type : {root, sua, sub, suc}) {
      // The display name differs from the descriptor, so that a test can tell which of the two a
      // message uses: "Type SUA" against "SUA".
      type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Type " + type->Descriptor());
      // VAL is the only parameter of these types, so its value sits in the first parameter column,
      // kLoadedParameterStart. Load and the formulas with $VAL$ depend on that.
      DataTypeParameterGroups(*type)->AddGroup("P", "P")->GetParamDefs()->AddDoubleFieldDef("VAL", "Value");
    }
    set = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  }
  // The set is released first, while the data types its entries were made for still exist. Left to
  // the member's own destruction, it would go only after this body, when the description is
  // already freed.
  ~ComplexMeasurementsTest() override {
    set.reset();
    FreeSystemMeasurementDescription();
  }

  // The data type held in the set with the given records: {INVID, SMPID, PARSMPID, VAL}.
  TGClass_Table& Load(TGClass_MeasurementDataType& type, const std::vector<std::vector<std::string>>& rows,
                      bool loaded = true) {
    // The entry is looked up or made for the type. Rows are then appended and nothing is cleared
    // here, so a test that loads the same type repeatedly unloads the set in between.
    TGClass_DBData_DataType* entry = set->GetDBData_DataTypes()->NeedMesdataDataType(type, true);
    // The flag is set by hand and does not depend on the rows: an entry can be loaded with no
    // rows, or held with rows and not loaded.
    entry->StateLoaded = loaded;
    TGClass_Table& table = *entry->LoadedDataTypeTable();
    // A row must have four strings, since they are read by index without a check. An empty string
    // stands for no parent or no value.
    for (const auto& row : rows) {
      TGClass_Record* record = table.AppendRecord();
      record->SetValue(kLoadedINVID, row[0]);
      record->SetValue(kLoadedSMPID, row[1]);
      record->SetValue(kLoadedPARSMPID, row[2]);
      record->SetValue(kLoadedParameterStart, row[3]);
    }
    return table;
  }

  // Every SMPID is followed by a space, so no records give an empty text and two give "31 33 ".
  static std::string SMPIDs(const std::vector<TGClass_Record*>& records) {
    std::string text;
    for (const TGClass_Record* record : records) text += record->GetValue(kLoadedSMPID) + " ";
    return text;
  }
  // Writes a type even when it has no records, as in "SUB:| ". This keeps a type that was visited
  // without a match apart from one that was never reached, which leaves no text.
  static std::string Collected(const TComplexDataTypeRecordReferences& references) {
    std::string text;
    for (std::int32_t i = 0; i < references.Count(); ++i)
      text += references.Item(i).DataTypeReference->Descriptor() + ":" +
              SMPIDs(references.Item(i).RecordReferences) + "| ";
    return text;
  }

  // These point into the system description, which owns the types. Tests must not delete them, and
  // they are invalid once the description is freed.
  TGClass_MeasurementDataType *root = nullptr, *sua = nullptr, *sub = nullptr, *suc = nullptr;
  std::unique_ptr<TGClass_DBData_Measurements> set;
};

TEST_F(ComplexMeasurementsTest, ATreeCountsAsLoadedWhenEveryMemberIs) {
  // This type stands alone, outside the tree of the fixture, and has no groups below it.
  auto simple = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  simple->SetDescriptor("SIM");
  EXPECT_FALSE(set->COMPLEX_DataTypeLoaded(*simple));
  // An empty table is enough: what counts is the loaded flag of the entry, not the number of
  // records.
  Load(*simple, {});
  EXPECT_TRUE(set->COMPLEX_DataTypeLoaded(*simple));
  // Nothing to load below a simple root: no database is touched.
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  EXPECT_FALSE(set->COMPLEX_LoadSubDataTypes(*database, *simple, "AB00010001000001", {}));

  // SUC is taken through three states while the others are loaded: not held at all, held but not
  // loaded, and loaded. Only the last makes the whole tree count, although SUC is two levels below
  // ROO.
  Load(*root, {});
  Load(*sua, {});
  Load(*sub, {});
  EXPECT_FALSE(set->COMPLEX_DataTypeLoaded(*root));
  Load(*suc, {}, false);
  EXPECT_FALSE(set->COMPLEX_DataTypeLoaded(*root));
  // The entry is found by its descriptor and changed in place, so the flag alone turns the answer
  // for the tree.
  set->GetDBData_DataTypes()->FindMesdataDataType("SUC")->StateLoaded = true;
  EXPECT_TRUE(set->COMPLEX_DataTypeLoaded(*root));
}

TEST_F(ComplexMeasurementsTest, DetailRecordsAreCollectedByParentThenTableOrder) {
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", "1"}, {"I1", "20", "", "2"}});
  // SMPID 34 names a parent 99 that does not exist, so it must not appear in any result. The
  // parents 20 and 10 are mixed to show that table order alone does not decide.
  Load(*sua, {{"I1", "31", "20", ""}, {"I1", "32", "10", ""}, {"I1", "33", "20", ""}, {"I1", "34", "99", ""}});
  Load(*suc, {{"I1", "41", "33", ""}, {"I1", "42", "31", ""}});
  Load(*sub, {{"I1", "51", "10", ""}});

  TComplexDataTypeRecordReferences both;
  // The parents are given as 20, then 10. SUA yields 31 and 33 for 20, then 32 for 10. SUC follows
  // that order of SUA: 42 below 31 comes before 41 below 33, although 41 is first in its table.
  set->COMPLEX_CollectSubDataTypeRecords(*root, {roots.GetRecord(1), roots.GetRecord(0)}, both);
  EXPECT_EQ(Collected(both), "SUA:31 33 32 | SUC:42 41 | SUB:51 | ");
  EXPECT_EQ(both.TotalRecordCount, 6);
  EXPECT_EQ(both.InfoMsg, "Type SUA: 3 Records\r\nType SUC: 2 Records\r\nType SUB: 1 Records\r\n");
  // The descriptor is matched without regard to case, and the result is the collected item itself,
  // not a copy.
  EXPECT_EQ(both.FindDataType("suc"), &both.Item(1));
  EXPECT_EQ(both.FindDataType("XYZ"), nullptr);

  // A second collect clears the text but keeps counting.
  TComplexDataTypeRecordReferences one;
  // Values left from earlier use: the 2 SUA and 2 SUC records are added to the 5, giving 9, while
  // "old" must vanish from the text.
  one.TotalRecordCount = 5;
  one.InfoMsg = "old";
  set->COMPLEX_CollectSubDataTypeRecords(*root, *roots.GetRecord(1), one);
  // SUB is held but has no record below 20. It is still collected with an empty list, yet gets no
  // line in the message.
  EXPECT_EQ(Collected(one), "SUA:31 33 | SUC:42 41 | SUB:| ");
  EXPECT_EQ(one.TotalRecordCount, 9);
  EXPECT_EQ(one.InfoMsg, "Type SUA: 2 Records\r\nType SUC: 2 Records\r\n");
}

TEST_F(ComplexMeasurementsTest, AMissingSubDataTypeEndsItsLevel) {
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", ""}});
  // Record 51 does belong to parent 10, so it would be collected if the walk went on past the
  // absent SUA.
  Load(*sub, {{"I1", "51", "10", ""}});
  // SUA is not held: neither it nor the later SUB of the same level is collected.
  TComplexDataTypeRecordReferences references;
  set->COMPLEX_CollectSubDataTypeRecords(*root, *roots.GetRecord(0), references);
  EXPECT_EQ(references.Count(), 0);
  // Without the root itself nothing is collected at all.
  auto other = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  TComplexDataTypeRecordReferences none;
  other->COMPLEX_CollectSubDataTypeRecords(*root, *roots.GetRecord(0), none);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(ComplexMeasurementsTest, MasterRecordsAreFoundByTheirSMPID) {
  // The two masters have different INVIDs, so the INVID returned further down shows which one was
  // found.
  Load(*root, {{"AB0001XYZ000001", "10", "", ""}, {"AB0002XYZ000001", "20", "", ""}});
  TGClass_Table& details = Load(*sua, {{"Q", "31", "20", ""}, {"Q", "32", "77", ""}});
  const struct {
    const TGClass_MeasurementDataType* Parent;
    const char* Key;
    const char* SMPID;  // of the master found, empty for none
  } cases[] = {{root, "20", "20"}, {root, "2", ""}, {root, "", ""}, {suc, "31", ""}};
  // The key "2" is only the beginning of "20" and must not match, and an empty key finds nothing.
  // SUC is not held in the set, so there is no table to search.
  for (const auto& c : cases) {
    const TGClass_Record* master = set->COMPLEX_GetMasterRecord(*c.Parent, c.Key);
    EXPECT_EQ(master != nullptr ? master->GetValue(kLoadedSMPID) : "", c.SMPID) << c.Key;
  }
  // The type passed is that of the detail; the master is sought in the type above it. Record 31
  // has the parent 20 in ROO, whose INVID is returned.
  EXPECT_EQ(set->COMPLEX_GetMasterRecordINVID(*sua, *details.GetRecord(0)), "AB0002XYZ000001");
  // Record 32 names the parent 77, which no ROO record has, so the result is empty.
  EXPECT_EQ(set->COMPLEX_GetMasterRecordINVID(*sua, *details.GetRecord(1)), "");
  // ROO has no type above it, so the result is empty even though the record passed carries the
  // parent 20.
  EXPECT_EQ(set->COMPLEX_GetMasterRecordINVID(*root, *details.GetRecord(0)), "");
}

TEST_F(ComplexMeasurementsTest, ReadOnlyConditionsAreEvaluatedOncePerRecord) {
  TGClass_Plausibility* rule = root->Plausibilities()->AddPlausibility("Locked");
  rule->SetFormula("$VAL$ > 5");
  // With pm_UnPlausible the rule applies when its formula is true: 7 > 5 locks the first record, 1
  // > 5 leaves the second open.
  rule->SetPlausiMode(pm_UnPlausible);
  rule->SetPlausiType(pt_RecordReadOnly);
  rule->SetPlausiEnabled(true);
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", "7"}, {"I1", "11", "", "1"}});
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  TGClass_Record& high = *roots.GetRecord(0);
  TGClass_Record& low = *roots.GetRecord(1);
  // Without a data type the answer is false and nothing is cached, so the next call with a type
  // still evaluates the rule.
  EXPECT_FALSE(set->RecordHasReadOnlyCondition(*database, nullptr, high));
  EXPECT_EQ(high.RecordReadOnlyType, rroyt_NotCalculated);
  EXPECT_TRUE(set->RecordHasReadOnlyCondition(*database, root, high));
  EXPECT_FALSE(set->RecordHasReadOnlyCondition(*database, root, low));
  // The cached answers stand although the values changed.
  high.SetValue(kLoadedParameterStart, "1");
  // The values now are 1 and 9, so a fresh evaluation would give the opposite answers for both
  // records.
  low.SetValue(kLoadedParameterStart, "9");
  EXPECT_TRUE(set->RecordHasReadOnlyCondition(*database, root, high));
  EXPECT_FALSE(set->RecordHasReadOnlyCondition(*database, root, low));

  // Detail records: any collected record that is read-only counts.
  TGClass_Plausibility* detailRule = sua->Plausibilities()->AddPlausibility("Locked");
  detailRule->SetFormula("$VAL$ > 5");
  detailRule->SetPlausiMode(pm_UnPlausible);
  detailRule->SetPlausiType(pt_RecordReadOnly);
  detailRule->SetPlausiEnabled(true);
  // The values run against the parents: 31 with 1 lies below the read-only record 10, and 32 with
  // 8 below the open record 11. The answers further down therefore come from the details alone and
  // not from their parents.
  Load(*sua, {{"I1", "31", "10", "1"}, {"I1", "32", "11", "8"}});
  TComplexDataTypeRecordReferences first, second;
  set->COMPLEX_CollectSubDataTypeRecords(*root, high, first);
  set->COMPLEX_CollectSubDataTypeRecords(*root, low, second);
  EXPECT_FALSE(set->DetailRecordHasReadOnlyCondition(*database, first));
  EXPECT_TRUE(set->DetailRecordHasReadOnlyCondition(*database, second));
}

TEST_F(ComplexMeasurementsTest, ValidationFillsTheInfoOnlyWithErrorRules) {
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", "7"}});
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  TTG_ValidInfo untouched;
  // ROO has no rule yet, so the info keeps its initial valid state.
  set->ValidateRecordContent(*database, *root, *roots.GetRecord(0), untouched);
  EXPECT_TRUE(untouched.IsValid);

  TGClass_Plausibility* rule = root->Plausibilities()->AddPlausibility("Range");
  rule->SetFormula("$VAL$ < 5");
  rule->SetMessageMacro("VAL too high");
  // With pm_Plausible the formula describes the accepted values, the reverse of pm_UnPlausible: 7
  // < 5 is false, so the rule is violated.
  rule->SetPlausiMode(pm_Plausible);
  rule->SetPlausiType(pt_Error);
  rule->SetPlausiEnabled(true);
  TTG_ValidInfo info;
  set->ValidateRecordContent(*database, *root, *roots.GetRecord(0), info);
  EXPECT_FALSE(info.IsValid);
  EXPECT_NE(info.ErrorMessage.find("VAL too high"), std::string::npos) << info.ErrorMessage;
}

TEST_F(ComplexMeasurementsTest, ACodeScanNeedsCodeScanSupport) {
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", ""}});
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  // Both start with values that a write by the call would be likely to change, so finding them
  // unaltered shows that it returned without touching its outputs.
  std::int32_t select = 42;
  bool complete = true;
  set->COMPLEX_NewCodeScanRecord(*database, *root, *roots.GetRecord(0), "CODE", select, complete);
  EXPECT_EQ(select, 42);
  EXPECT_TRUE(complete);
  EXPECT_EQ(roots.GetRecord(0)->GetValue(kLoadedParameterStart), "");
}

TEST_F(ComplexMeasurementsTest, TheReadOnlyDecisionFollowsTheCachedStateThenTheRules) {
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  // The first two cases contradict their cached state: true with no rule at all, and false
  // although 9 > 5 holds. They would fail if the rules were evaluated again.
  const struct {
    const char* Case;
    TRecordReadOnlyType Cached;
    const char* Rule;  // empty: no rule
    bool Enabled;
    TPlausiType Kind;
    const char* Value;
    bool ReadOnly;
    // Where no rule applies, the state still moves from not calculated to false, so that answer is
    // cached as well.
    TRecordReadOnlyType After;
  } cases[] = {
      {"cached true, not evaluated", rroyt_ReadOnlyConditionTrue, "", true, pt_RecordReadOnly, "1", true,
       rroyt_ReadOnlyConditionTrue},
      {"cached false, not evaluated", rroyt_ReadOnlyConditionFalse, "$VAL$ > 5", true, pt_RecordReadOnly, "9", false,
       rroyt_ReadOnlyConditionFalse},
      {"no rule", rroyt_NotCalculated, "", true, pt_RecordReadOnly, "9", false, rroyt_ReadOnlyConditionFalse},
      {"rule holds", rroyt_NotCalculated, "$VAL$ > 5", true, pt_RecordReadOnly, "9", true,
       rroyt_ReadOnlyConditionTrue},
      {"rule does not hold", rroyt_NotCalculated, "$VAL$ > 5", true, pt_RecordReadOnly, "1", false,
       rroyt_ReadOnlyConditionFalse},
      {"rule disabled", rroyt_NotCalculated, "$VAL$ > 5", false, pt_RecordReadOnly, "9", false,
       rroyt_ReadOnlyConditionFalse},
      {"an error rule is no read-only rule", rroyt_NotCalculated, "$VAL$ > 5", true, pt_Error, "9", false,
       rroyt_ReadOnlyConditionFalse},
  };
  for (const auto& c : cases) {
    // The data type is shared by all cases, so the rule of the previous case has to go first.
    root->Plausibilities()->FreeAll();
    if (*c.Rule != '\0') {
      TGClass_Plausibility* rule = root->Plausibilities()->AddPlausibility("Locked");
      rule->SetFormula(c.Rule);
      rule->SetPlausiMode(pm_UnPlausible);
      rule->SetPlausiType(c.Kind);
      rule->SetPlausiEnabled(c.Enabled);
    }
    // Drops the previous table, so that record 0 is the row of this case. The record reference is
    // valid only until the next pass unloads again.
    set->GetDBData_DataTypes()->UnloadMesdataDataTypes();
    TGClass_Record& record = *Load(*root, {{"I1", "10", "", c.Value}}).GetRecord(0);
    // Set after loading and before the call, because the call decides by this state whether it
    // evaluates at all.
    record.RecordReadOnlyType = c.Cached;
    EXPECT_EQ(set->RecordHasReadOnlyCondition(*database, root, record), c.ReadOnly) << c.Case;
    EXPECT_EQ(record.RecordReadOnlyType, c.After) << c.Case;
  }
}

TEST_F(ComplexMeasurementsTest, ValidationReportsOnlyViolatedErrorRulesOnFilledValues) {
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  // The formula accepts values below 5, so 7 violates it and 3 does not. The last two cases keep
  // the violating 7 and change only the enabled flag or the kind of rule.
  const struct {
    const char* Case;
    TPlausiType Kind;
    bool Enabled;
    const char* Value;
    bool Valid;
  } cases[] = {
      {"violated", pt_Error, true, "7", false},
      {"kept", pt_Error, true, "3", true},
      {"empty value not checked", pt_Error, true, "", true},
      {"disabled", pt_Error, false, "7", true},
      {"read-only rule is no validation", pt_RecordReadOnly, true, "7", true},
  };
  for (const auto& c : cases) {
    root->Plausibilities()->FreeAll();
    TGClass_Plausibility* rule = root->Plausibilities()->AddPlausibility("Range");
    rule->SetFormula("$VAL$ < 5");
    rule->SetMessageMacro("VAL too high");
    rule->SetPlausiMode(pm_Plausible);
    rule->SetPlausiType(c.Kind);
    rule->SetPlausiEnabled(c.Enabled);
    set->GetDBData_DataTypes()->UnloadMesdataDataTypes();
    TGClass_Record& record = *Load(*root, {{"I1", "10", "", c.Value}}).GetRecord(0);
    // A new info for each case, since the call leaves a valid info as it is and an earlier error
    // would otherwise carry over.
    TTG_ValidInfo info;
    set->ValidateRecordContent(*database, *root, record, info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Case << ": " << info.ErrorMessage;
  }
}

TEST_F(ComplexMeasurementsTest, ADetailCalculationWithoutChangesWritesNothing) {
  // Nothing changes or is read-only: no statement runs, so a database that was never opened does.
  auto database = NewDatabase("DriverID=SQLite;Database=" + PathOf("none.db"));
  TGClass_CalcFormula* calc = sua->CalcFormulas()->AddFormula("F");
  // Multiplying by 1 gives the value already there: record 31 is calculated from 2 to 2, which
  // must not count as a change.
  calc->SetFormula("$VAL$ * 1");
  calc->SetDestination("VAL");
  calc->SetActive(true);
  calc->SetOverwrite(true);
  TGClass_Plausibility* rule = sua->Plausibilities()->AddPlausibility("Locked");
  rule->SetFormula("$VAL$ > 5");
  rule->SetPlausiMode(pm_UnPlausible);
  rule->SetPlausiType(pt_RecordReadOnly);
  rule->SetPlausiEnabled(true);
  TGClass_Table& roots = Load(*root, {{"I1", "10", "", "1"}});
  // Record 31 with 2 stays open to calculation, while 32 with 9 meets the rule 9 > 5.
  TGClass_Table& details = Load(*sua, {{"I1", "31", "10", "2"}, {"I1", "32", "10", "9"}});
  // 32 is read-only: its detail below would change, but is never visited.
  TGClass_CalcFormula* below = suc->CalcFormulas()->AddFormula("F");
  below->SetFormula("$VAL$ + 1");
  below->SetDestination("VAL");
  below->SetActive(true);
  below->SetOverwrite(true);
  // Record 41 hangs below the read-only 32. If the walk reached it, its value would become 2.
  Load(*suc, {{"I1", "41", "32", "1"}});
  // Filling the records may have marked them as changed. They are set back to read, so that any
  // state other than trst_read afterwards comes from the calculation.
  for (std::int32_t i = 0; i < details.RecordCount(); ++i) details.GetRecord(i)->SetRecordState(trst_read);
  EXPECT_EQ(set->COMPLEX_CalculateDetailRecords(*database, *root, *roots.GetRecord(0)), 0);
  EXPECT_EQ(details.GetRecord(0)->RecordState(), trst_read);
  EXPECT_EQ(details.GetRecord(1)->RecordState(), trst_read);
  // The state of the SUC record was not set back, so its value is compared instead.
  EXPECT_EQ(set->GetDBData_DataTypes()->FindMesdataDataType("SUC")->LoadedDataTypeTable()->GetRecord(0)->GetValue(
                kLoadedParameterStart),
            "1");
  EXPECT_EQ(set->CalculatedDataTypes.Count(), 0);
}

}  // namespace
}  // namespace varnik
