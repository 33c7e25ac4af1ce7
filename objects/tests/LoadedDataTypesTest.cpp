// Loading measurement data types on every test engine: the loaded layout, loads by INVIDs,
// SMPIDs and pattern, the time range, long rows and extensions, ordering and regrouping, the ID
// map on a non-empty table, refused IDs and aborted loads.
#include "objects/measurements/LoadedDataTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "catalogues/measurements/MeasurementDescription.h"
#include "core/util/RequestCancel.h"
#include "objects/measurements/DataTypeLoadInfo.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/tests/support/MeasurementTestDatabase.h"

namespace varnik {
namespace {

// Loaded-table positions of the test parameters.
constexpr std::int32_t kPH = kLoadedParameterStart, kTEMP = kPH + 1, kNOTE = kPH + 2, kSAMPLED = kPH + 3;

// Stores the same three logical samples in two storage models, one row per sample (SDM) and one
// row per value (LDM), and reduces the loaded records to "INVID/sample" keys, so that one expected
// list serves both types. Tests fill the database first, load through LoadDataType, then compare
// Keys for selection and order and Value for single cells. The LDM sample IDs are shifted by 100,
// and Smp and Sample convert between the two numberings.
class LoadedDataTypesTest : public TMeasurementDatabaseTest {
 protected:
  LoadedDataTypesTest() : TMeasurementDatabaseTest("loadeddt") {}

  // Keeps the order of the arguments, which matters because exact IDs are expected back in list
  // order.
  static TStringList IDs(std::initializer_list<std::string_view> ids) {
    TStringList list;
    for (std::string_view id : ids) list.Add(std::string(id));
    return list;
  }

  // SMPIDs are unique over all data types: the LDM type's samples are numbered from 101.
  static std::int64_t Smp(std::string_view type, std::int64_t n) { return type == kLDMType ? n + 100 : n; }
  // The remainder drops the LDM offset: 103 gives 3, and an SDM 3 stays 3. This holds for sample
  // numbers below 100. An empty SMPID gives -1, which matches no test sample, where stoll would
  // throw.
  static std::int64_t Sample(const std::string& smpid) { return smpid.empty() ? -1 : std::stoll(smpid) % 100; }

  // "INVID/sample" per record, in table order (the sample number without the LDM offset).
  static std::vector<std::string> Keys(const TGClass_DBData_DataType& loaded) {
    std::vector<std::string> keys;
    const TGClass_Table& table = *loaded.LoadedDataTypeTable();
    for (std::int32_t i = 0; i < table.RecordCount(); ++i)
      keys.push_back(table.GetRecordFieldData(i, kLoadedINVID) + "/" +
                     std::to_string(Sample(table.GetRecordFieldData(i, kLoadedSMPID))));
    return keys;
  }

  // Returns the cell as text, so a test can tell an empty cell from a stored zero; Number turns it
  // into a value for comparison.
  static std::string Value(const TGClass_DBData_DataType& loaded, std::int32_t record, std::int32_t field) {
    return loaded.LoadedDataTypeTable()->GetRecordFieldData(record, field);
  }

  // Three samples of two objects in both test types: the SDM values in TAB01, the LDM values
  // in the long tables; sample 3 of "P000010001BOR002".
  static void FillBoth(TGClass_Database& db) {
    // The registry rows are the same for both types apart from the shifted SMPID, so dates, times
    // and names can be checked without regard to the storage model.
    for (std::string_view type : {kSDMType, kLDMType}) {
      AddSample(db, type, Smp(type, 1), "P000010001BOR001", "01.03.2020", "10:00", "first");
      AddSample(db, type, Smp(type, 2), "P000010001BOR001", "02.03.2020", "11:00", "second");
      AddSample(db, type, Smp(type, 3), "P000010001BOR002", "01.03.2020", "09:00", "third");
    }
    // The gaps are deliberate test data: sample 1 has no TEMP, sample 2 no NOTE and sample 3 no
    // PH, so a value placed in the wrong record or field shows up.
    AddTab01Row(db, kSDMType, 1, "P000010001BOR001", "01.03.2020", {{"PH", "7.1"}, {"NOTE", "klar"}});
    AddTab01Row(db, kSDMType, 2, "P000010001BOR001", "02.03.2020", {{"PH", "6.5"}, {"TEMP", "12"}});
    AddTab01Row(db, kSDMType, 3, "P000010001BOR002", "01.03.2020", {{"TEMP", "8"}});
    // The long model splits one sample over several rows, numbers in VAL01 and text in TXT01. The
    // values repeat the TAB01 rows above, and 101 to 103 must agree with Smp, or the rows would
    // belong to no registered sample.
    const std::string val = std::string(kLDMType) + "VAL01", txt = std::string(kLDMType) + "TXT01";
    AddLongRow(db, val, "P000010001BOR001", 101, ParamDesc(kLDMType, 1), {{"MESVALUE", "7.1"}});
    AddLongRow(db, txt, "P000010001BOR001", 101, ParamDesc(kLDMType, 3), {{"MESTEXT", "klar"}});
    AddLongRow(db, val, "P000010001BOR001", 102, ParamDesc(kLDMType, 1), {{"MESVALUE", "6.5"}});
    AddLongRow(db, val, "P000010001BOR001", 102, ParamDesc(kLDMType, 2), {{"MESVALUE", "12"}});
    AddLongRow(db, val, "P000010001BOR002", 103, ParamDesc(kLDMType, 2), {{"MESVALUE", "8"}});
  }
};

// Comparing as numbers makes "12" and "12.0" equal. Empty text gives -1 instead of an exception
// from stod, so a missing value fails the comparison with the positive numbers expected here and
// the remaining checks still run.
double Number(const std::string& text) { return text.empty() ? -1.0 : std::stod(text); }

// Works without a database: the type list creates its entry on demand, finds it in any letter
// case, and treats "present" and "loaded" as two separate states.
TEST_F(LoadedDataTypesTest, LoadedTableTakesTheCompleteFieldListAndTheDescription) {
  auto dataType = TestDataType(kSDMType, false);
  auto types = TG_Varnik::CreateRoot<TGClass_DBData_DataTypes>();
  TGClass_DBData_DataType* loaded = types->NeedMesdataDataType(*dataType, true);
  ASSERT_NE(loaded, nullptr);
  // A second request must return the existing entry, not add another; the count of 1 at the end of
  // the test confirms it.
  EXPECT_EQ(types->NeedMesdataDataType(*dataType, true), loaded);
  EXPECT_EQ(types->FindMesdataDataType("msd"), loaded);
  // The entry exists by now, but nothing has been loaded into it, so the lookups for loaded types
  // must not report it.
  EXPECT_FALSE(types->HasLoadedMesdataDataType("MSD"));
  EXPECT_EQ(types->FindLoadedMesdataDataType("MSD"), nullptr);

  const TGClass_FieldDefs& fields = *loaded->LoadedDataTypeTable()->GetFieldDefs();
  // Eight fixed fields come first and the parameters follow in the order of their definition. The
  // constants kPH to kSAMPLED count on this order; a field inserted in between would make the
  // other tests read the wrong cells.
  const std::vector<std::string> expected{"INVID",   "INVTYPE",  "SMPID", "SMPNAME", "SMPDATE", "SMPTIME",
                                          "PARSMPID", "VARNIKGUID", "PH",  "TEMP",    "NOTE",    "SAMPLED"};
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < fields.FieldCount(); ++i) names.push_back(fields.GetFieldName(i));
  EXPECT_EQ(names, expected);
  const TGClass_TableDescription* description = loaded->LoadedDataTypeTable()->GetTableStructure()->GetDescription();
  EXPECT_EQ(description->Tab_Desc(), "MSD");
  EXPECT_EQ(description->Tab_Type(), kLoadedDataTypeTableType);

  // Setting the flag by hand shows that it decides the lookup, even while the table has no
  // records.
  loaded->StateLoaded = true;
  EXPECT_EQ(types->FindLoadedMesdataDataType("Msd"), loaded);
  // Unloading resets the state but keeps the entry in the list, so the pointer is still usable
  // below and the count stays 1.
  types->UnloadMesdataDataTypes();
  EXPECT_FALSE(loaded->StateLoaded);
  EXPECT_EQ(types->DataTypeCount(), 1);
}

TEST_F(LoadedDataTypesTest, LoadsByINVIDsSMPIDsAndPatternInBothModels) {
  // With SMPIDs set, IDs holds sample numbers without the LDM offset; otherwise it holds INVIDs or
  // a pattern.
  struct TCase {
    const char* Name;
    std::vector<std::string> IDs;
    bool SMPIDs;
    std::vector<std::string> Keys;
  };
  // Exact IDs return their records in list order, while a pattern returns them by ascending INVID.
  // The sixteen underscores match because "P000010001BOR001" has exactly sixteen characters. An
  // INVID in the wrong letter case yields no record and does not disturb the other ID.
  const std::vector<TCase> cases{
      {"one INVID", {"P000010001BOR001"}, false, {"P000010001BOR001/1", "P000010001BOR001/2"}},
      {"two INVIDs, list order", {"P000010001BOR002", "P000010001BOR001"}, false,
       {"P000010001BOR002/3", "P000010001BOR001/1", "P000010001BOR001/2"}},
      {"SMPIDs, list order", {"3", "1"}, true, {"P000010001BOR002/3", "P000010001BOR001/1"}},
      {"pattern", {"P000010001BOR%"}, false,
       {"P000010001BOR001/1", "P000010001BOR001/2", "P000010001BOR002/3"}},
      {"sixteen single wildcards", {std::string(16, '_')}, false,
       {"P000010001BOR001/1", "P000010001BOR001/2", "P000010001BOR002/3"}},
      {"letter case differs", {"p000010001bor001", "P000010001BOR002"}, false, {"P000010001BOR002/3"}},
      {"empty list", {}, false, {}},
  };
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    FillBoth(db);
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(type->Descriptor() + ": " + c.Name);
        TStringList ids;
        // For the LDM type the sample number must be shifted before the load: "3" becomes "103".
        // INVIDs go in as they are.
        for (const std::string& id : c.IDs)
          ids.Add(c.SMPIDs ? std::to_string(Smp(type->Descriptor(), std::stoll(id))) : id);
        TMESLoadOptions options;
        if (c.SMPIDs) options.Include(mlopt_LoadSMPIds);
        // A new object for each case, because a further load into the same object appends to the
        // records already there.
        auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
        loaded->LoadDataType(db, *type, ids, options, nullptr, nullptr, "");
        // This holds for the empty list too: a load that finds nothing still counts as completed.
        EXPECT_TRUE(loaded->StateLoaded);
        std::vector<std::string> keys = Keys(*loaded);
        // Case-insensitive engines may also find the lower-case INVID; it is dropped all the same.
        EXPECT_EQ(keys, c.Keys);
        // The values are checked by sample number and not by position, since the order of the
        // records changes from case to case.
        for (std::int32_t r = 0; r < loaded->LoadedDataTypeTable()->RecordCount(); ++r) {
          const std::int64_t sample = Sample(Value(*loaded, r, kLoadedSMPID));
          if (sample == 1) {
            EXPECT_DOUBLE_EQ(Number(Value(*loaded, r, kPH)), 7.1);
            EXPECT_EQ(Value(*loaded, r, kNOTE), "klar");
            // Sample 1 has no TEMP; the 12 of sample 2, which has the same INVID, must not end up
            // here.
            EXPECT_EQ(Value(*loaded, r, kTEMP), "");
            EXPECT_EQ(Value(*loaded, r, kLoadedSMPNAME), "first");
            EXPECT_EQ(Value(*loaded, r, kLoadedSMPTIME), "10:00");
            EXPECT_EQ(Value(*loaded, r, kLoadedSMPDATE), "01.03.2020");
            EXPECT_EQ(Value(*loaded, r, kLoadedINVTYPE), "BOR");
          } else if (sample == 2) {
            EXPECT_DOUBLE_EQ(Number(Value(*loaded, r, kPH)), 6.5);
            EXPECT_DOUBLE_EQ(Number(Value(*loaded, r, kTEMP)), 12.0);
          } else {
            EXPECT_EQ(Value(*loaded, r, kPH), "");
            EXPECT_DOUBLE_EQ(Number(Value(*loaded, r, kTEMP)), 8.0);
          }
        }
      }
    }
  });
}

// The sort options come from the system-wide measurement description and not from the data type
// passed to the load, so each case sets up its own description before loading.
TEST_F(LoadedDataTypesTest, OrderFollowsTheProgramDefinitionsSortOptions) {
  struct TCase {
    const char* Name;
    // When false, no definition is added and the Down value of the case is never applied.
    bool Defined;
    std::string SortField;
    bool Down;
    std::vector<std::string> Keys;
  };
  // Without a sort field, Down reverses the dates within an INVID, so sample 2 comes before sample
  // 1. Sorting by [PH] also puts sample 2 first, as 6.5 is less than 7.1. Sample 3 has no PH but
  // stays last, because the records are grouped by INVID.
  const std::vector<TCase> cases{
      {"not defined", false, "", true, {"P000010001BOR001/1", "P000010001BOR001/2", "P000010001BOR002/3"}},
      {"defined, ascending", true, "", false, {"P000010001BOR001/1", "P000010001BOR001/2", "P000010001BOR002/3"}},
      {"descending dates", true, "", true, {"P000010001BOR001/2", "P000010001BOR001/1", "P000010001BOR002/3"}},
      {"sort field", true, "[PH]", false, {"P000010001BOR001/2", "P000010001BOR001/1", "P000010001BOR002/3"}},
      // INVIDs sorted descending, then grouped again by the pattern's IDs in the order read.
      {"sort field descending, regrouped", true, "[PH]", true,
       {"P000010001BOR001/2", "P000010001BOR001/1", "P000010001BOR002/3"}},
  };
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    FillBoth(db);
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(type->Descriptor() + ": " + c.Name);
        // The description is shared by the whole program, so it is created anew here; otherwise
        // the definition of one case would still apply in the next.
        CreateSystemMeasurementDescription();
        if (c.Defined) {
          TGClass_MeasurementDataType* definition =
              SystemMeasurementDescription()->GetDataTypes()->AddDataType(type->Descriptor());
          definition->SetSortField(c.SortField);
          definition->SetSortFieldDown(c.Down);
        }
        auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
        loaded->LoadDataType(db, *type, IDs({"P000010001BOR%"}), {}, nullptr, nullptr, "");
        EXPECT_EQ(Keys(*loaded), c.Keys);
        // Must follow the load, which reads the sort options. A failed EXPECT_EQ does not leave
        // the loop, so the description is freed even after a mismatch.
        FreeSystemMeasurementDescription();
      }
    }
  });
}

TEST_F(LoadedDataTypesTest, TimeRangeReadsTheLowerBoundAndNotTheUpper) {
  struct TCase {
    const char* Name;
    // Day numbers with the time of day as the fraction; Min belongs to the range and Max does not.
    double Min, Max;
    std::vector<std::string> Keys;
  };
  // 43891 is 01.03.2020, 43892 is 02.03.2020.
  const std::vector<TCase> cases{
      {"both days", 43891.0, 43893.0, {"P000010001BOR001/1", "P000010001BOR001/2"}},
      {"upper bound excluded", 43891.0, 43892.0, {"P000010001BOR001/1"}},
      {"lower bound included", 43892.0, 43900.0, {"P000010001BOR001/2"}},
  };
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    FillBoth(db);
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      for (const TCase& c : cases) {
        SCOPED_TRACE(type->Descriptor() + ": " + c.Name);
        auto range = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfo>();
        range->LoadMode = dtlm_timerange;
        range->FLoadMinDate = c.Min;
        range->FLoadMaxDate = c.Max;
        auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
        loaded->LoadDataType(db, *type, IDs({"P000010001BOR001"}), {}, range.get(), nullptr, "");
        EXPECT_EQ(Keys(*loaded), c.Keys);
        // The last character of the first key tells whether sample 1 leads the result. The third
        // case starts with sample 2, so the PH check is skipped there.
        if (!c.Keys.empty() && c.Keys.front().back() == '1') {
          EXPECT_DOUBLE_EQ(Number(Value(*loaded, 0, kPH)), 7.1);
        }
      }
    }
  });
}

// Covers what happens when several long rows compete for one cell, and which rows are dropped
// without stopping the load.
TEST_F(LoadedDataTypesTest, LongRowsKeepTheFirstValueAndTheirExtensions) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    const std::string invid = "P000010001BOR001";
    AddSample(db, kLDMType, 105, invid, "01.03.2020");
    const std::string val = std::string(kLDMType) + "VAL01";
    // The descriptor part is never compared: "XYZ" rows count for parameter 1 too.
    AddLongRow(db, val, invid, 105, "XYZ00001", {{"MESVALUE", "1.5"}, {"MESCHAR", "<"}, {"METHODID", "0"},
                                               {"MESLABORAT", "Labor A"}});
    // A second row for parameter 1 of the same sample: the 1.5 stored before it must stay, and 9.9
    // must not replace it.
    AddLongRow(db, val, invid, 105, ParamDesc(kLDMType, 1), {{"MESVALUE", "9.9"}});
    AddLongRow(db, val, invid, 105, ParamDesc(kLDMType, 2), {{"MESVALUE", "3"}, {"METHODID", "7"}});
    // Unknown parameter and an ID below 1: skipped.
    AddLongRow(db, val, invid, 105, ParamDesc(kLDMType, 77), {{"MESVALUE", "5"}});
    AddLongRow(db, val, invid, 105, "MLD00000", {{"MESVALUE", "5"}});
    // Parameter IDs need not be consecutive: 42 is the fourth parameter and lands in kSAMPLED,
    // right after NOTE with ID 3.
    AddLongRow(db, std::string(kLDMType) + "DAT01", invid, 105, ParamDesc(kLDMType, 42), {{"MESDATE", "24.12.2019"}});
    // A value row of a sample no registry row knows.
    AddLongRow(db, val, invid, 106, ParamDesc(kLDMType, 1), {{"MESVALUE", "4"}});

    // SDM: a TAB01 value stays when TAB02 has one for the same parameter.
    AddSample(db, kSDMType, 5, invid, "01.03.2020");
    AddTab01Row(db, kSDMType, 5, invid, "01.03.2020", {{"PH", "2.5"}});
    // Value and extension may come from different rows: PH keeps the 2.5 of TAB01, while the "<"
    // of this row is still attached to it.
    AddLongRow(db, std::string(kSDMType) + "TAB02", invid, 5, ParamDesc(kSDMType, 1),
               {{"MESVALUE", "8.5"}, {"MESCHAR", "<"}});

    for (TGClass_MeasurementDataType* type : {&ldm, &sdm}) {
      SCOPED_TRACE(type->Descriptor());
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      loaded->LoadDataType(db, *type, IDs({invid}), TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr, nullptr, "");
      // One record for either type also proves that the value row of sample 106 created none. It
      // must hold before record 0 is read.
      ASSERT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 1);
      TGClass_Record* record = loaded->LoadedDataTypeTable()->GetRecord(0);
      const TMEMClass_MesValueExtension* ph = record->GetValueExtRead(kPH);
      ASSERT_NE(ph, nullptr);
      EXPECT_EQ(ph->MesChar(), "<");
      if (type == &ldm) {
        EXPECT_DOUBLE_EQ(Number(record->GetValue(kPH)), 1.5);
        EXPECT_EQ(ph->MesLaboratory(), "Labor A");
        // The stored METHODID "0" reads back as empty, meaning no method, in contrast to the 7 of
        // TEMP below.
        EXPECT_EQ(ph->GetExtensionValue(mvext_MesMethod), "");
        const TMEMClass_MesValueExtension* temp = record->GetValueExtRead(kTEMP);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->MesMethod(), 7);
        EXPECT_EQ(record->GetValue(kSAMPLED), "24.12.2019");
      } else {
        EXPECT_DOUBLE_EQ(Number(record->GetValue(kPH)), 2.5);
      }
      // Interpreted, a value below the detection limit is kept as a negative number.
      auto interpreted = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      // The "<" is what turns the sign: 1.5 becomes -1.5 for the LDM type and 2.5 becomes -2.5 for
      // the SDM type.
      interpreted->LoadDataType(db, *type, IDs({invid}), TMESLoadOptions{mlopt_LoadExtMesVal, mlopt_InterpreteNumeric},
                                nullptr, nullptr, "");
      ASSERT_EQ(interpreted->LoadedDataTypeTable()->RecordCount(), 1);
      EXPECT_DOUBLE_EQ(Number(interpreted->LoadedDataTypeTable()->GetRecord(0)->GetValue(kPH)),
                       -Number(record->GetValue(kPH)));
    }
  });
}

TEST_F(LoadedDataTypesTest, AnEmptyValueWithExtensionsLoadsEmptyWithoutThem) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType&, TGClass_MeasurementDataType& ldm) {
    const std::string invid = "P000010001BOR001";
    AddSample(db, kLDMType, 105, invid, "01.03.2020");
    const std::string val = std::string(kLDMType) + "VAL01";
    // This row has extensions but no MESVALUE. The next one has both and shows that the extensions
    // are being loaded at all.
    AddLongRow(db, val, invid, 105, ParamDesc(kLDMType, 1), {{"MESCHAR", "<"}, {"MESLABORAT", "Labor A"}});
    AddLongRow(db, val, invid, 105, ParamDesc(kLDMType, 2), {{"MESVALUE", "3"}, {"METHODID", "7"}});
    auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
    loaded->LoadDataType(db, ldm, IDs({invid}), TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr, nullptr, "");
    ASSERT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 1);
    TGClass_Record* record = loaded->LoadedDataTypeTable()->GetRecord(0);
    EXPECT_EQ(record->GetValue(kPH), "");
    // The extension is dropped together with the missing value, although the load asked for
    // extensions.
    EXPECT_EQ(record->GetValueExtRead(kPH), nullptr);
    const TMEMClass_MesValueExtension* temp = record->GetValueExtRead(kTEMP);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->MesMethod(), 7);
  });
}

TEST_F(LoadedDataTypesTest, InvidWithApostropheAndBackslashLoadsExactlyItsRows) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    // The literal ends in a single backslash. An apostrophe ends an SQL text unless it is escaped,
    // and on engines that use the backslash as an escape character it would swallow the closing
    // quote. The second INVID differs in its last character alone, so a loose match would return
    // two records.
    const std::string odd = "P'0001000BOR00\\";
    const std::string other = "P'0001000BOR001";
    for (std::string_view type : {kSDMType, kLDMType}) {
      AddSample(db, type, Smp(type, 1), odd, "01.03.2020");
      AddSample(db, type, Smp(type, 2), other, "01.03.2020");
    }
    AddTab01Row(db, kSDMType, 1, odd, "01.03.2020", {{"PH", "1"}});
    AddTab01Row(db, kSDMType, 2, other, "01.03.2020", {{"PH", "2"}});
    AddLongRow(db, std::string(kLDMType) + "VAL01", odd, 101, ParamDesc(kLDMType, 1), {{"MESVALUE", "1"}});
    AddLongRow(db, std::string(kLDMType) + "VAL01", other, 102, ParamDesc(kLDMType, 1), {{"MESVALUE", "2"}});
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      SCOPED_TRACE(type->Descriptor());
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      loaded->LoadDataType(db, *type, IDs({odd}), {}, nullptr, nullptr, "");
      EXPECT_EQ(Keys(*loaded), std::vector<std::string>{odd + "/1"});
      // A condition instead of an ASSERT, so that a wrong count for one type does not keep the
      // other from being tested.
      if (loaded->LoadedDataTypeTable()->RecordCount() == 1) {
        EXPECT_DOUBLE_EQ(Number(Value(*loaded, 0, kPH)), 1.0);
      }
    }
  });
}

TEST_F(LoadedDataTypesTest, SecondLoadPlacesValuesInItsOwnRecords) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    FillBoth(db);
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      SCOPED_TRACE(type->Descriptor());
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      loaded->LoadDataType(db, *type, IDs({"P000010001BOR002"}), {}, nullptr, nullptr, "");
      // The second load appends its records behind those of the first. Its values must go to
      // records 1 and 2; counting from 0 again would write the 7.1 of sample 1 into the record of
      // sample 3.
      loaded->LoadDataType(db, *type, IDs({"P000010001BOR001"}), {}, nullptr, nullptr, "");
      ASSERT_EQ(Keys(*loaded), (std::vector<std::string>{"P000010001BOR002/3", "P000010001BOR001/1",
                                                         "P000010001BOR001/2"}));
      EXPECT_DOUBLE_EQ(Number(Value(*loaded, 0, kTEMP)), 8.0);
      EXPECT_EQ(Value(*loaded, 0, kPH), "");
      EXPECT_DOUBLE_EQ(Number(Value(*loaded, 1, kPH)), 7.1);
      EXPECT_DOUBLE_EQ(Number(Value(*loaded, 2, kPH)), 6.5);
    }
  });
}

TEST_F(LoadedDataTypesTest, RefusedIDsRunNoStatement) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    FillBoth(db);
    auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
    // A pattern beside further IDs: the internal error, nothing read.
    try {
      // A pattern is accepted only as the sole ID, so the valid INVID beside it is not loaded
      // either.
      loaded->LoadDataType(db, sdm, IDs({"P0000100%", "P000010001BOR001"}), {}, nullptr, nullptr, "");
      // Reached only when the load returns without an exception.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("150212"), std::string::npos);
    }
    EXPECT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 0);
    // A refused load must not leave the type marked as loaded, or lookups would take the empty
    // table for a result.
    EXPECT_FALSE(loaded->StateLoaded);
    // An SMPID that is no integer is named, never read as 0.
    try {
      // The first ID is valid, yet the whole list is refused: the count below stays 0 instead of
      // 1.
      loaded->LoadDataType(db, sdm, IDs({"1", "1 OR 1=1"}), TMESLoadOptions{mlopt_LoadSMPIds}, nullptr, nullptr, "");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_NE(std::string(e.what()).find("1 OR 1=1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 0);
  });
}

TEST_F(LoadedDataTypesTest, AbortedLoadFreesItsRecordsAndTheNextLoadIsFull) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm,
                                 TGClass_MeasurementDataType& ldm) {
    FillBoth(db);
    for (TGClass_MeasurementDataType* type : {&sdm, &ldm}) {
      SCOPED_TRACE(type->Descriptor());
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      {
        // The cancellation applies to the current request, so the inner block ends this scope
        // before the next one begins.
        TVDORequestCancelScope request;
        CancelCurrentRequest();
        // The request is already cancelled when the load starts. The load returns normally, and
        // the caller learns of the abort from StateLoaded.
        loaded->LoadDataType(db, *type, IDs({"P000010001BOR001", "P000010001BOR002"}), {}, nullptr, nullptr, "");
        EXPECT_FALSE(loaded->StateLoaded);
        EXPECT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 0);
      }
      // A new request starts without the cancellation, so the same object can be loaded again.
      TVDORequestCancelScope next;
      loaded->LoadDataType(db, *type, IDs({"P000010001BOR001", "P000010001BOR002"}), {}, nullptr, nullptr, "");
      EXPECT_TRUE(loaded->StateLoaded);
      // Loads append, so records left over from the aborted run would push the count above 3.
      EXPECT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 3);
      EXPECT_DOUBLE_EQ(Number(Value(*loaded, 0, kPH)), 7.1);
    }
  });
}

TEST_F(LoadedDataTypesTest, ChildSMPIDsAndRefreshAndRangeReduction) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    FillBoth(db);
    auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
    loaded->LoadDataType(db, sdm, IDs({"P000010001BOR001", "P000010001BOR002"}), {}, nullptr, nullptr, "");
    ASSERT_EQ(loaded->LoadedDataTypeTable()->RecordCount(), 3);
    TStringList invids;
    loaded->GetLoadedInvidList(invids);
    // Three records but two objects: an INVID with several samples is listed once.
    EXPECT_EQ(invids.Count(), 2);

    // The refreshed sample comes back at the end with its stored values.
    loaded->LoadedDataTypeTable()->ChangeRecordFieldData(0, kPH, "99");
    loaded->RefreshSMPIds(db, sdm, IDs({"1"}), {});
    ASSERT_EQ(Keys(*loaded), (std::vector<std::string>{"P000010001BOR001/2", "P000010001BOR002/3",
                                                       "P000010001BOR001/1"}));
    // 7.1 and not 99: the refresh reads the sample from the database again and discards the change
    // made in memory.
    EXPECT_DOUBLE_EQ(Number(Value(*loaded, 2, kPH)), 7.1);

    // [01.03.2020 10:00, 02.03.2020 00:00): sample 1 only (sample 3 is at 09:00).
    loaded->ReduceToRange(43891.0 + 10.0 / 24.0, 43892.0);
    // The lower bound is 43891.4167, exactly the time of sample 1, which is kept. Sample 3 lies at
    // 43891.375 and sample 2 at about 43892.458, both outside.
    EXPECT_EQ(Keys(*loaded), std::vector<std::string>{"P000010001BOR001/1"});
  });
}

}  // namespace
}  // namespace varnik
