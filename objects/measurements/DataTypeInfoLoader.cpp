// The data-type information loader: registry statistics, the range to load, the user's last
// ruler range and the ruler counted in pending steps.
#include "objects/measurements/DataTypeInfoLoader.h"

#include <algorithm>
#include <string>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "core/app/MethodList.h"
#include "core/model/ChildLookup.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "sql/BoundSql.h"
#include "sql/CommandLog.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDODatabase.h"
#include "sql/VDOTable.h"

namespace varnik {

// Reads the registry for a list of INVIDs and turns the results into load ranges and ruler counts,
// which are kept in the child info object; the loader itself holds the step flags. Initalize comes
// first, because it gathers the statistics and builds the intervals that the steps walk over.
// After that ReadInfos and RunPendingStep alternate: ReadInfos picks the next lower block of
// intervals, RunPendingStep queries its dates, has them counted and calls ReadInfos again.
// DataType, Database and the info's FIDs must be set before, since RunInBatches leaves without
// reading when either pointer is null.
VARNIK_CLASS_DEFINE(TGClass_MesdataDataTypeInfoLoader, TG_Varnik, "TGClass_MesdataDataTypeInfoLoader")

namespace {

constexpr std::string_view kRegistryTable = "MES_MESREG";
// The structure name finds the field definitions, while the table name goes through
// SQL_GetTableName into the query; the two are not interchangeable.
constexpr std::string_view kRegistryStructure = "MESREG";
// Registry queries take as many INVIDs at a time as the loads do.
constexpr std::int32_t kBatchSize = static_cast<std::int32_t>(kLoadIDBatchSize);

// The last batch holds just the remaining IDs, and a start at or past the end gives an empty list.
TStringList Batch(const TStringList& AIDs, std::int32_t AFirst) {
  TStringList batch;
  const std::int32_t last = std::min(AIDs.Count(), AFirst + kBatchSize);
  for (std::int32_t i = AFirst; i < last; ++i) batch.Add(AIDs[i]);
  return batch;
}

// A copy of a registry field under the result column's name, read from the column the field
// takes in the result (not its place in the registry).
void AddFieldCopy(sql::TVDOTable& ATable, const sql::TVDOFieldDef& AField, std::string_view AName,
                  TVarnikFieldType AType) {
  // The new field goes to the end, so the calls must follow the order of the select list: after
  // SMPIDCNT in column 0 the two date copies become 1 and 2, the numbers RunInBatches reads by.
  const std::int32_t column = ATable.FieldDefs().GetFieldCount();
  ATable.FieldDefs().AddField_Intf(AName, AType, AField.GetFieldLen(), AField.GetPhysicalDataType(), column);
}

// The hidden wait cursor and the suspended command log of one step, put back however it ends.
class TQuietDatabaseScope {
 public:
  // Both settings are captured in the initialisers, before the body changes them, so a scope
  // opened inside another puts back the outer one's state.
  explicit TQuietDatabaseScope(TVDOBASDatabase& ADatabase)
      : FDatabase(ADatabase), FCursor(ADatabase.ShowVDOCursor()), FSuspended(ADatabase.Logger().Suspended()) {
    FDatabase.SetShowVDOCursor(false);
    FDatabase.Logger().SetSuspended(true);
  }
  ~TQuietDatabaseScope() {
    FDatabase.SetShowVDOCursor(FCursor);
    FDatabase.Logger().SetSuspended(FSuspended);
  }
  // A copy would restore the settings a second time, over whatever was set in between.
  TQuietDatabaseScope(const TQuietDatabaseScope&) = delete;
  TQuietDatabaseScope& operator=(const TQuietDatabaseScope&) = delete;

 private:
  TVDOBASDatabase& FDatabase;
  bool FCursor;
  bool FSuspended;
};

}  // namespace

void TGClass_MesdataDataTypeInfoLoader::InitProperties() {
  // The other methods dereference this child without a check, so this must have run before them.
  InitVarnikClass<TGClass_MesdataDataTypeInfo>(DataTypeInfoIdent);
}

TGClass_MesdataDataTypeInfo* TGClass_MesdataDataTypeInfoLoader::GetDataTypeInfo() const {
  return ChildAs<TGClass_MesdataDataTypeInfo>(*this, DataTypeInfoIdent);
}

// ---- Registry queries ----

void TGClass_MesdataDataTypeInfoLoader::RunInBatches(TMESLoadOptions ALoadOptions) {
  TGClass_MesdataDataTypeInfo& info = *GetDataTypeInfo();
  if (Database == nullptr || DataType == nullptr) return;
  sql::TVDOTable registry;
  if (!Database->TABLE_SetStructureFromDatabaseStructure(kRegistryStructure, registry)) return;
  const sql::TVDOFieldDefs& fields = registry.FieldDefs();
  const sql::TVDOFieldDef* smpid = fields.GetFieldDef_Intf(fields.FindFieldIndex("SMPID"));
  const sql::TVDOFieldDef* smpdate = fields.GetFieldDef_Intf(fields.FindFieldIndex("SMPDATE"));
  const sql::TVDOFieldDef* smptime = fields.GetFieldDef_Intf(fields.FindFieldIndex("SMPTIME"));
  // Statistics win when both options are given, and with neither one the query counts the records
  // of the range.
  const bool statistics = ALoadOptions.Contains(mlopt_GetStatParams);
  const bool dates = !statistics && ALoadOptions.Contains(mlopt_LoadTimeInterval);
  // SMPID is needed for the two counting queries, whose result column takes its physical type;
  // SMPTIME is needed just for dates kept without time stamps.
  if (smpdate == nullptr || (!dates && smpid == nullptr) || (dates && !info.FUseTimeStamp && smptime == nullptr)) return;
  // With time stamps SMPDATE holds the sample's time as well.
  const TVarnikFieldType dateType = info.FUseTimeStamp ? varnft_TimeStamp : smpdate->GetFieldType();

  std::string fieldList;
  std::string range;
  TVDOParams params;
  sql::TVDOTable result;
  if (statistics) {
    fieldList = "COUNT(SMPID) AS SMPIDCNT,MIN(SMPDATE) AS SMPDATEMIN,MAX(SMPDATE) AS SMPDATEMAX";
    result.FieldDefs().AddField_Intf("SMPIDCNT", varnft_Int, 10, smpid->GetPhysicalDataType(), 0);
    AddFieldCopy(result, *smpdate, "SMPDATEMIN", varnft_TimeStamp);
    AddFieldCopy(result, *smpdate, "SMPDATEMAX", varnft_TimeStamp);
  } else if (dates) {
    fieldList = info.FUseTimeStamp ? "SMPDATE" : "SMPDATE,SMPTIME";
    // The upper bound is P1 with time stamps and P2 without, and the same string names it in the
    // condition and in the parameter list, which must agree.
    const std::string high = info.FUseTimeStamp ? "P1" : "P2";
    range = " AND (SMPDATE>=:P0) AND (SMPDATE<:" + high + ")";
    params = {{"P0", VDO_DateTimeToBindText(info.IntervalCountMinDate)},
              {high, VDO_DateTimeToBindText(info.IntervalCountMaxDate)}};
    AddFieldCopy(result, *smpdate, "SMPDATE", dateType);
    if (!info.FUseTimeStamp) AddFieldCopy(result, *smptime, "SMPTIME", smptime->GetFieldType());
    if (!info.IntervalTable) info.IntervalTable = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* intervalFields = info.IntervalTable->GetFieldDefs();
    // The columns are added once, so further batches append to the same layout. FinishIntervalLoad
    // tells from the number of columns whether a separate time was read.
    if (intervalFields->FieldCount() == 0) {
      intervalFields->AddField("SMPDATE", info.FUseTimeStamp ? "S" : "D", 23, 0);
      if (!info.FUseTimeStamp) intervalFields->AddField("SMPTIME", "C", 12, 0);
    }
  } else {
    fieldList = "COUNT(SMPID) AS SMPIDCNT";
    range = " AND (SMPDATE>= :P1) AND (SMPDATE< :P2)";
    params = {{"P1", VDO_DateTimeToBindText(info.IntervalCountMinDate)},
              {"P2", VDO_DateTimeToBindText(info.IntervalCountMaxDate)}};
    result.FieldDefs().AddField_Intf("SMPIDCNT", varnft_Int, 10, smpid->GetPhysicalDataType(), 0);
  }

  TReadTableContentOptions options;
  options.Include(rtcoo_AllowAlternateOrder);
  const std::string schema = Database->VDODatabase->DatabaseSettings().Schema();
  const std::string table = Database->SQL_GetTableName(kRegistryTable);
  // An empty ID list runs no query and leaves the info as it was.
  for (std::int32_t first = 0; first < info.FIDs.Count(); first += kBatchSize) {
    const std::string condition =
        MEASUREMENTS_GetIDConditionMESREG(Batch(info.FIDs, first), DataType->Descriptor(), false) + range;
    std::string unused;
    const std::string select = VDO_CreateSimpleSelect(schema, table, false, fieldList, condition, {}, unused);
    Database->VDODatabase->ReadTableContent(select, params, result, options);
    if (statistics) {
      if (result.GetRecordCount() == 0) continue;
      const sql::TVDORecord& row = result.Record(0);
      const std::int32_t count = row.GetValueInt(0);
      // Over no rows SQL gives a count of 0 and null for MIN and MAX; skipping such a batch keeps
      // those nulls out of the date range.
      if (count <= 0) continue;
      // The batches combine by adding to what the info already holds; nothing in this method
      // resets the totals first.
      info.StatRecordCount += count;
      info.StatRecordMinDate = std::min(info.StatRecordMinDate, row.GetValueTimeStamp(1));
      info.StatRecordMaxDate = std::max(info.StatRecordMaxDate, row.GetValueTimeStamp(2));
    } else if (dates) {
      TGClass_Table& intervals = *info.IntervalTable;
      for (std::int32_t r = 0; r < result.GetRecordCount(); ++r) {
        TGClass_Record* record = intervals.AppendRecord();
        record->SetValue(0, result.Record(r).GetValue(0));
        if (!info.FUseTimeStamp) record->SetValue(1, result.Record(r).GetValue(1));
      }
    } else if (result.GetRecordCount() > 0) {
      // The sum runs on over the batches, so the caller sets the counter to zero beforehand, as
      // Initalize does.
      info.IntervalCountCount += result.Record(0).GetValueInt(0);
    }
  }
}

// ---- Statistics and the range to load ----

void TGClass_MesdataDataTypeInfoLoader::Initalize() {
  // Estimates the range in two passes. With 20000 records, a StatDataRange of 100 days and a
  // maximum of 5000, the first pass starts 5000 * 100 / 20000 = 25 days before the newest record.
  // If 10000 records turn out to lie in those 25 days, the second pass shortens them to 5000 * 25
  // / 10000 = 12.5 days.
  TGClass_MesdataDataTypeInfo& info = *GetDataTypeInfo();
  RunInBatches(TMESLoadOptions{mlopt_GetStatParams});
  const std::int32_t loadMax = info.RecordLoadMax();
  // Records that all share one date cannot be divided by a date range, so they are loaded whole
  // even above the maximum.
  if (info.StatRecordCount > loadMax && info.StatRecordMaxDate > info.StatRecordMinDate) {
    info.LoadMode = dtlm_timerange;
    // The most recent part of the series that holds about RecordLoadMax records at an even rate.
    info.SetLoadMinDate(info.StatRecordMaxDate -
                        loadMax * info.StatDataRange() / static_cast<double>(info.StatRecordCount));
    info.SetLoadMaxDate(info.StatRecordMaxDate);
    // The bounds are read back from the fields, so the count covers the range as the setters
    // stored it.
    info.IntervalCountMinDate = info.FLoadMinDate;
    info.IntervalCountMaxDate = info.FLoadMaxDate;
    info.IntervalCountCount = 0;
    RunInBatches(TMESLoadOptions{mlopt_CountTimeRange});
    // Corrects once and just downwards: a range holding fewer records than the maximum is not
    // widened.
    if (info.IntervalCountCount > loadMax)
      info.SetLoadMinDate(info.FLoadMaxDate -
                          loadMax * info.IntervalCountRange() / static_cast<double>(info.IntervalCountCount));
  } else {
    info.LoadMode = dtlm_all;
    info.SetLoadMinDate(info.StatRecordMinDate);
    info.SetLoadMaxDate(info.StatRecordMaxDate);
  }
  info.RulerRangeMinDate = info.FLoadMinDate;
  info.RulerRangeMaxDate = info.FLoadMaxDate;
  // Needs the statistics from the first query, because the ruler spans their dates.
  info.PrepareIntervals();
}

// Judges each end separately. With statistics from 100 to 200, a chosen range of 50 to 150 leaves
// the ruler's start as it was, moves its end to 150 and returns true.
bool TGClass_MesdataDataTypeInfoLoader::CheckAssignLastUserRulerInterval(double AMinDate, double AMaxDate,
                                                                         bool AMaxDateSet) {
  TGClass_MesdataDataTypeInfo& info = *GetDataTypeInfo();
  info.UserIntervalChecked = false;
  info.UserIntervalAssigned = false;
  // A missing date leaves both flags false and the remembered user range untouched.
  if (AMinDate == -1 || AMaxDate == -1) return false;
  const auto inStatistics = [&info](double date) {
    return info.StatRecordMinDate <= date && date <= info.StatRecordMaxDate;
  };
  bool result = false;
  if (inStatistics(AMinDate)) {
    info.RulerRangeMinDate = AMinDate;
    result = true;
  }
  if (!AMaxDateSet) {
    // An open end follows the newest record, but does not count as an assignment; the result then
    // depends on the start date alone.
    info.RulerRangeMaxDate = info.StatRecordMaxDate;
  } else if (inStatistics(AMaxDate)) {
    info.RulerRangeMaxDate = AMaxDate;
    result = true;
  }
  // The chosen dates are remembered even when neither was accepted; UserIntervalAssigned tells the
  // two cases apart.
  info.UserIntervalChecked = true;
  info.UserIntervalAssigned = result;
  info.UserIntervalMin = AMinDate;
  info.UserIntervalMax = AMaxDate;
  if (result) {
    info.LoadMode = dtlm_timerange;
    info.SetLoadMinDate(info.RulerRangeMinDate);
    info.SetLoadMaxDate(info.RulerRangeMaxDate);
  }
  return result;
}

// ---- Counting the ruler in steps ----

void TGClass_MesdataDataTypeInfoLoader::ReadInfos() {
  TGClass_MesdataDataTypeInfo& info = *GetDataTypeInfo();
  if (!info.FBuildMesFrequency) return;
  // Nothing here clears FInCancel, so a cancelled loader prepares no further step.
  if (info.IntervalCountFinished() || FInCancel) {
    info.CalculateIntervalRecordRanges();
    info.ReadInfosStarted = false;
    return;
  }
  const std::int32_t position = info.IntervalPosition;
  // Walks down from the newest interval: with 1000 intervals and a step of 100 the blocks are 900
  // to 999, then 800 to 899, and so on. The limit at 0 shortens the last block, so from position
  // 50 it covers 0 to 49.
  info.IntervalPosition = std::max(position - info.IntervalRange(), 0);
  info.PrepareIntervalLoad(info.IntervalPosition, position - 1);
  FStepPending = true;
  info.ReadInfosStarted = true;
}

bool TGClass_MesdataDataTypeInfoLoader::RunPendingStep() {
  // The running flag turns away a nested call, for instance from a callback, while a step is being
  // read.
  if (!FStepPending || FStepRunning) return false;
  FStepPending = false;
  FStepRunning = true;
  TGClass_MesdataDataTypeInfo& info = *GetDataTypeInfo();
  try {
    TLongActionTokenScope token;
    if (Database != nullptr && Database->VDODatabase) {
      // Both scopes end with the try block, so the draw callback in FinishIntervalLoad runs after
      // the cursor and the log are put back.
      TQuietDatabaseScope quiet(*Database->VDODatabase);
      RunInBatches(TMESLoadOptions{mlopt_LoadTimeInterval});
    }
  } catch (...) {
    // The failed step is closed with the dates read so far and the next one is prepared before the
    // error goes on. A caller that catches it can continue with the following block; this one is
    // not repeated.
    info.FinishIntervalLoad();
    FStepRunning = false;
    ReadInfos();
    throw;
  }
  // Must come before ReadInfos, which replaces the interval table and the step's bounds that are
  // still needed here.
  info.FinishIntervalLoad();
  FStepRunning = false;
  ReadInfos();
  return true;
}

void TGClass_MesdataDataTypeInfoLoader::Cancel() {
  FInCancel = true;
  // The step never runs on another thread: a pending one is dropped, its intervals uncounted.
  if (FStepPending) {
    FStepPending = false;
    GetDataTypeInfo()->IntervalTable.reset();
  }
  // With FInCancel set, ReadInfos goes straight to the classification. A running step is left
  // alone because RunPendingStep makes that call itself at its end; a second Cancel finds
  // ReadInfosStarted false and does nothing more.
  if (!FStepRunning && GetDataTypeInfo()->ReadInfosStarted) ReadInfos();
}

}  // namespace varnik
