// The time range of a time axis (class 391), also the range of histogram, box-plot and Stiff
// charts: its stored ends and their resolution against the data and the clock.
#pragma once

#include <cstdint>
#include <string>

#include "charts/ChartTypes.h"
#include "charts/TimeLineTypes.h"
#include "core/model/Varnik.h"

namespace varnik {

// Class ID 391.
class TGClass_GDTimeAxisRange : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    StartTypeIdent = 1, StartAbsoluteIdent, StartRelativeTypeIdent, StartRelativeIdent, StartRelativeRoundIdent,
    EndTypeIdent, EndAbsoluteIdent, EndRelativeTypeIdent, EndRelativeIdent, EndRelativeRoundIdent,
    StiffRecordTypeIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  const TVarnikClass& GetFrameClass() const override;

  TTisType GetStartType() const { return static_cast<TTisType>(GetPVByte(StartTypeIdent)); }
  void SetStartType(TTisType value) { SetPVByte(StartTypeIdent, value); }
  TTimeRange GetStartRelativeType() const { return static_cast<TTimeRange>(GetPVByte(StartRelativeTypeIdent)); }
  void SetStartRelativeType(TTimeRange value) { SetPVByte(StartRelativeTypeIdent, value); }
  TTisType GetEndType() const { return static_cast<TTisType>(GetPVByte(EndTypeIdent)); }
  void SetEndType(TTisType value) { SetPVByte(EndTypeIdent, value); }
  TTimeRange GetEndRelativeType() const { return static_cast<TTimeRange>(GetPVByte(EndRelativeTypeIdent)); }
  void SetEndRelativeType(TTimeRange value) { SetPVByte(EndRelativeTypeIdent, value); }
  TStiffRecordType GetStiffRecordType() const {
    return static_cast<TStiffRecordType>(GetPVByte(StiffRecordTypeIdent));
  }
  void SetStiffRecordType(TStiffRecordType value) { SetPVByte(StiffRecordTypeIdent, value); }

  // The data range AMinTimeStamp..AMaxTimeStamp is recorded first; true with AFinalStart before
  // AFinalEnd, which callers use only then. A range the calendar cannot hold answers false.
  bool FinalStartEnd(double AMinTimeStamp, double AMaxTimeStamp, double& AFinalStart, double& AFinalEnd);
  // AFinalEnd - AFinalStart of the resolution; not positive when it failed.
  double GetOutHorScale(double MinTimeStamp, double MaxTimeStamp);
  bool CanCalulate(double MinTimeStamp, double MaxTimeStamp);
  bool IsInRange() const { return true; }

  double FinalStart() const { return FFinalStart; }
  double FinalEnd() const { return FFinalEnd; }
  double MinRange() const { return FMinRange; }
  double MaxRange() const { return FMaxRange; }
  bool ValidAuto() const { return FValidAuto; }
  // The last resolution found both ends but the end not after the start (a reversed or empty
  // range): the chart says that no data lies in it.
  bool Reversed() const { return FReversed; }

 private:
  double FFinalStart = 0;
  double FFinalEnd = 0;
  double FMinRange = 0;
  double FMaxRange = 0;
  bool FValidAuto = true;
  bool FReversed = false;
};

// Editor-frame descriptors of the range: inside a histogram or box plot, inside a Stiff chart.
class TGFrame_TimeRangeAxisSum : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
class TGFrame_StiffTimeRange : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

}  // namespace varnik
