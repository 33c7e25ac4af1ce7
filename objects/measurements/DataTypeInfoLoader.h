// Gathers the load information of one measurement data type for a list of INVIDs from the
// registry table "MES_MESREG": the statistics and the range to load, then the ruler's record
// counts in steps, the newest intervals first. The server has no message loop: ReadInfos leaves
// its step pending and the owner runs it (RunPendingStep) on its own thread, pausing
// kStepPauseMilliseconds between steps where a client waits on the ruler.
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"
#include "objects/measurements/DataTypeLoadInfo.h"
#include "objects/records/ObjectRecordTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDataType;

class TGClass_MesdataDataTypeInfoLoader : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataTypeInfoIdent = 1 };
  static constexpr std::int32_t kStepPauseMilliseconds = 200;

  void InitProperties() override;
  TGClass_MesdataDataTypeInfo* GetDataTypeInfo() const;

  // Neither is owned.
  const TGClass_MeasurementDataType* DataType = nullptr;
  TGClass_Database* Database = nullptr;

  // The statistics, the range to load and the ruler.
  void Initalize();
  // The range the user chose last, when it lies in the statistics' range; -1 for a date: none.
  bool CheckAssignLastUserRulerInterval(double AMinDate, double AMaxDate, bool AMaxDateSet);
  // Prepares the next counting step and leaves it pending; when the counting is finished or
  // cancelled, classifies the frequencies instead.
  void ReadInfos();
  bool HasPendingStep() const { return FStepPending; }
  // Runs the pending step (false when none is pending), then prepares the next one. Holds the
  // action token, hides the wait cursor and suspends the command log meanwhile; all three, and
  // the step's counting, are put right on every path, an error included.
  bool RunPendingStep();
  // Drops a pending step and finishes with the classification.
  void Cancel();
  // One registry query per batch of INVIDs: mlopt_GetStatParams the statistics, else
  // mlopt_LoadTimeInterval the dates of the step, else the count in the range.
  void RunInBatches(TMESLoadOptions ALoadOptions);

 private:
  bool FInCancel = false;
  bool FStepPending = false;
  bool FStepRunning = false;
};

}  // namespace varnik
