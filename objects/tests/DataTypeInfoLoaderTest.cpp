// The data-type information loader on every test engine: statistics and the range to load, the
// user's last ruler range, the registry read in batches of 100 INVIDs, the counting steps with
// the command log quiet, a cancel after a step, and the entry that owns a loader.
#include "objects/measurements/DataTypeInfoLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/DateText.h"
#include "model/tables/Table.h"
#include "objects/measurements/DataTypeLoadInfo.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "sql/CommandLog.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

class DataTypeInfoLoaderTest : public TMeasurementDatabaseTest {
 protected:
  DataTypeInfoLoaderTest() : TMeasurementDatabaseTest("infoloader") {}

  static double Day(int day) { return EncodeDateOrZero(2026, 1, 1) + day; }

  static std::string Invid(std::int32_t n) {
    const std::string digits = std::to_string(n);
    return "P00001" + std::string(4 - digits.size(), '0') + digits + "BOR001";
  }

  // ADays days from 1 January, APerDay samples a day every 12 minutes from midnight, spread
  // round-robin over AInvids INVIDs.
  static void Fill(TGClass_Database& db, std::string_view type, std::int32_t ADays, std::int32_t APerDay,
                   std::int32_t AInvids) {
    db.VDODatabase->VDO_BeginTransaction();
    std::int64_t smpid = 1;
    for (std::int32_t d = 0; d < ADays; ++d)
      for (std::int32_t s = 0; s < APerDay; ++s, ++smpid)
        AddSample(db, type, smpid, Invid(static_cast<std::int32_t>(smpid % AInvids)), DateToDottedText(Day(d)),
                  TimeText(s * 12));
    db.VDODatabase->VDO_CommitTransaction();
  }

  static std::string TimeText(std::int32_t AMinutes) {
    const auto twoDigits = [](std::int32_t value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    return twoDigits(AMinutes / 60) + ":" + twoDigits(AMinutes % 60);
  }

  static TStringList List(std::initializer_list<std::string> AItems) {
    TStringList list;
    for (const std::string& item : AItems) list.Add(item);
    return list;
  }

  static std::unique_ptr<TGClass_MesdataDataTypeInfoLoader> Loader(TGClass_Database& db,
                                                                    const TGClass_MeasurementDataType& type,
                                                                    std::int32_t AInvids) {
    auto loader = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfoLoader>();
    loader->Database = &db;
    loader->DataType = &type;
    for (std::int32_t i = 0; i < AInvids; ++i) loader->GetDataTypeInfo()->FIDs.Add(Invid(i));
    return loader;
  }
};

TEST_F(DataTypeInfoLoaderTest, FewRecordsLoadEverythingAndTwoHundredFiftyInvidsTakeThreeQueries) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    Fill(db, kSDMType, 10, 100, 250);  // 1,000 records over ten days: below RecordLoadMax
    auto loader = Loader(db, sdm, 250);
    EXPECT_EQ(MesRegistryReads([&] { loader->Initalize(); }), 3);
    const TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
    EXPECT_EQ(info.StatRecordCount, 1000);
    EXPECT_EQ(info.StatRecordMinDate, Day(0));
    EXPECT_EQ(info.StatRecordMaxDate, Day(9));
    EXPECT_EQ(info.LoadMode, dtlm_all);
    EXPECT_EQ(info.FLoadMinDate, Day(0));
    EXPECT_EQ(info.FLoadMaxDate, Day(10));
    EXPECT_EQ(info.RulerRangeMinDate, Day(0));
    EXPECT_EQ(info.RulerRangeMaxDate, Day(10));
    EXPECT_EQ(info.Intervals.size(), 1000U);
    EXPECT_TRUE(info.IntervalCountFinished());

    // Samples of INVIDs not asked for, and of another data type, do not count.
    AddSample(db, kSDMType, 90001, "P000099999BOR001", DateToDottedText(Day(40)));
    AddSample(db, kLDMType, 90002, Invid(1), DateToDottedText(Day(50)));
    auto again = Loader(db, sdm, 250);
    again->Initalize();
    EXPECT_EQ(again->GetDataTypeInfo()->StatRecordCount, 1000);
    EXPECT_EQ(again->GetDataTypeInfo()->StatRecordMaxDate, Day(9));

    // No INVIDs: nothing is read.
    auto none = Loader(db, sdm, 0);
    EXPECT_EQ(MesRegistryReads([&] { none->Initalize(); }), 0);
    EXPECT_EQ(none->GetDataTypeInfo()->StatRecordCount, 0);
  });
}

TEST_F(DataTypeInfoLoaderTest, ManyRecordsLoadTheNewestPartCorrectedByItsCount) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    Fill(db, kSDMType, 100, 120, 10);  // 12,000 records over 100 days
    auto loader = Loader(db, sdm, 10);
    // Statistics, then the count in the first estimate's range.
    EXPECT_EQ(MesRegistryReads([&] { loader->Initalize(); }), 2);
    const TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
    EXPECT_EQ(info.StatRecordCount, 12000);
    EXPECT_EQ(info.LoadMode, dtlm_timerange);
    // The estimate 99 - 5000 * 99 / 12000 = 57.75 days gives day 57 on; 43 days of 120 are
    // 5,160 records, so 100 - 5000 * 43 / 5160 = 58.33 gives day 58.
    EXPECT_EQ(info.IntervalCountCount, 5160);
    EXPECT_EQ(info.FLoadMinDate, Day(58));
    EXPECT_EQ(info.FLoadMaxDate, Day(100));
    EXPECT_EQ(info.RulerRangeMinDate, Day(58));
    EXPECT_EQ(info.RulerMinDate, Day(0));
    EXPECT_EQ(info.RulerMaxDate, Day(100));
    EXPECT_FALSE(info.IntervalCountFinished());
  });
}

TEST_F(DataTypeInfoLoaderTest, TheUsersLastRangeAppliesWithinTheStatistics) {
  auto loader = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfoLoader>();
  TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
  info.StatRecordMinDate = Day(0);
  info.StatRecordMaxDate = Day(99);
  struct TCase {
    const char* Name;
    double Min, Max;
    bool MaxSet, Result;
    double RulerMin, RulerMax;
  };
  const std::vector<TCase> cases = {
      {"both inside", Day(10) + 0.5, Day(20) + 0.5, true, true, Day(10) + 0.5, Day(20) + 0.5},
      {"no maximum", Day(30), Day(5), false, true, Day(30), Day(99)},
      {"minimum outside", Day(200), Day(40), true, true, -7, Day(40)},
      {"both outside", Day(-5), Day(200), true, false, -7, -7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    info.RulerRangeMinDate = info.RulerRangeMaxDate = -7;
    info.LoadMode = dtlm_all;
    EXPECT_EQ(loader->CheckAssignLastUserRulerInterval(c.Min, c.Max, c.MaxSet), c.Result);
    EXPECT_EQ(info.RulerRangeMinDate, c.RulerMin);
    EXPECT_EQ(info.RulerRangeMaxDate, c.RulerMax);
    EXPECT_TRUE(info.UserIntervalChecked);
    EXPECT_EQ(info.UserIntervalAssigned, c.Result);
    EXPECT_EQ(info.UserIntervalMin, c.Min);
    EXPECT_EQ(info.LoadMode, c.Result ? dtlm_timerange : dtlm_all);
  }
  // The load bounds are whole days around the chosen range.
  loader->CheckAssignLastUserRulerInterval(Day(10) + 0.5, Day(20) + 0.5, true);
  EXPECT_EQ(info.FLoadMinDate, Day(10));
  EXPECT_EQ(info.FLoadMaxDate, Day(21));
  // -1 stands for no range: nothing is checked.
  EXPECT_FALSE(loader->CheckAssignLastUserRulerInterval(-1, Day(20), true));
  EXPECT_FALSE(info.UserIntervalChecked);
}

TEST_F(DataTypeInfoLoaderTest, StepsCountTheNewestIntervalsFirstQuietlyAndACancelClassifies) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    Fill(db, kSDMType, 100, 120, 10);
    auto loader = Loader(db, sdm, 10);
    loader->Initalize();
    TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
    std::int32_t drawn = 0;
    info.OnDrawIntervals = [&drawn](TGClass_MesdataDataTypeInfo&) { ++drawn; };

    EXPECT_FALSE(loader->RunPendingStep());  // nothing scheduled yet
    loader->ReadInfos();
    EXPECT_TRUE(info.ReadInfosStarted);
    EXPECT_TRUE(loader->HasPendingStep());
    EXPECT_EQ(info.IntervalPosition, 900);
    EXPECT_EQ(info.IntervalCountMinDate, Day(90));

    db.VDODatabase->SetShowVDOCursor(true);
    // The step's own queries stay out of the command log.
    EXPECT_EQ(MesRegistryReads([&] { EXPECT_TRUE(loader->RunPendingStep()); }), 0);
    EXPECT_FALSE(db.VDODatabase->Logger().Suspended());
    EXPECT_TRUE(db.VDODatabase->ShowVDOCursor());
    EXPECT_EQ(drawn, 1);
    // Days 90 to 99, 0.1 day an interval: twelve samples each.
    for (std::size_t i = 900; i < 1000; ++i) {
      ASSERT_TRUE(info.Intervals[i].Loaded) << i;
      ASSERT_EQ(info.Intervals[i].RecordCount, 12) << i;
    }
    // Half of the first and of the last interval of the range count.
    EXPECT_EQ(info.GetIntervalRecordCount(Day(90) + 0.05, Day(95) - 0.05), 588);
    // The next step is pending; a cancel drops it and classifies what was counted.
    EXPECT_TRUE(loader->HasPendingStep());
    EXPECT_EQ(info.IntervalPosition, 800);
    loader->Cancel();
    EXPECT_FALSE(loader->HasPendingStep());
    EXPECT_FALSE(info.ReadInfosStarted);
    EXPECT_FALSE(info.Intervals[899].Loaded);
    EXPECT_EQ(info.Intervals[899].FRecordRange, 0);
    EXPECT_EQ(info.Intervals[950].FRecordRange, 3);
    EXPECT_FALSE(loader->RunPendingStep());
  });
}

TEST_F(DataTypeInfoLoaderTest, AllStepsCountTheWholeRuler) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    Fill(db, kSDMType, 100, 120, 10);
    auto loader = Loader(db, sdm, 10);
    loader->Initalize();
    TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
    loader->ReadInfos();
    std::int32_t steps = 0;
    while (loader->RunPendingStep()) ++steps;
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(info.IntervalCountFinished());
    EXPECT_FALSE(info.ReadInfosStarted);
    EXPECT_EQ(info.GetIntervalRecordCount(Day(0), Day(100)), 12000);
    // Without the frequency switch nothing is counted at all.
    auto quiet = Loader(db, sdm, 10);
    quiet->GetDataTypeInfo()->FBuildMesFrequency = false;
    quiet->Initalize();
    quiet->ReadInfos();
    EXPECT_FALSE(quiet->HasPendingStep());
  });
}

TEST_F(DataTypeInfoLoaderTest, AnEntryWithALoaderLoadsItsRangeAndTakesTheDefinitionsOptions) {
  OnEveryEngineWithDataTypes([&](TGClass_Database& db, TGClass_MeasurementDataType& sdm, TGClass_MeasurementDataType&) {
    Fill(db, kSDMType, 10, 10, 1);
    CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* definition = SystemMeasurementDescription()->GetDataTypes()->AddDataType(kSDMType);
    definition->LoadOptions()->SetInitiallyRecordCount(40);
    definition->LoadOptions()->SetBuildMesFrequency(false);
    auto entry = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
    EXPECT_FALSE(entry->ShowMesEditTimeLineRuler());
    entry->InitDataTypeInfoLoader(sdm, db, List({Invid(0)}));
    ASSERT_TRUE(entry->ShowMesEditTimeLineRuler());
    TGClass_MesdataDataTypeInfoLoader& loader = *entry->DataTypeInfoLoader();
    TGClass_MesdataDataTypeInfo& info = *loader.GetDataTypeInfo();
    EXPECT_EQ(info.RecordLoadMax(), 40);
    EXPECT_FALSE(info.FBuildMesFrequency);
    EXPECT_EQ(info.FIDs.Count(), 1);
    // A second call keeps the loader it has.
    entry->InitDataTypeInfoLoader(sdm, db, List({Invid(1), Invid(2)}));
    EXPECT_EQ(&loader, entry->DataTypeInfoLoader());
    EXPECT_EQ(info.FIDs.Count(), 1);

    // 100 records above 40: the newest days are loaded, whatever range the caller passes.
    loader.Initalize();
    EXPECT_EQ(info.LoadMode, dtlm_timerange);
    entry->LoadDataType(db, sdm, Invid(0), {}, nullptr, nullptr, "");
    // 9 - 40 * 9 / 100 gives day 5 on; its 50 records correct it to day 6: four days of ten.
    EXPECT_EQ(info.FLoadMinDate, Day(6));
    EXPECT_EQ(entry->LoadedDataTypeTable()->RecordCount(), 40);
    EXPECT_GT(info.FStartLoadTime, 0);
    EXPECT_GE(info.FEndLoadTime, info.FStartLoadTime);
    FreeSystemMeasurementDescription();
  });
}

}  // namespace
}  // namespace varnik
