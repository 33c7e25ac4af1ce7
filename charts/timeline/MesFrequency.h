// The measurement frequency of a time-line data source (class 650): the bounds of the spacing
// between successive measurements that a series keeps.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/TimeRanges.h"

namespace varnik {

class TGClass_Table;

// Class ID 650.
class TGClass_GDMesFrequency : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    CheckMesFrequencyIdent = 1, StartGreaterEqualIdent, StartValueIdent, StartTimeTypeIdent, StopLessEqualIdent,
    StopValueIdent, StopTimeTypeIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool CheckMesFrequency() const { return GetPVBoolean(CheckMesFrequencyIdent); }
  void SetCheckMesFrequency(bool value) { SetPVBoolean(CheckMesFrequencyIdent, value); }
  bool StartGreaterEqual() const { return GetPVBoolean(StartGreaterEqualIdent); }
  void SetStartGreaterEqual(bool value) { SetPVBoolean(StartGreaterEqualIdent, value); }
  std::uint32_t StartValue() const { return GetPVWord32(StartValueIdent); }
  void SetStartValue(std::uint32_t value) { SetPVWord32(StartValueIdent, value); }
  TTimeRange GetStartTimeType() const { return static_cast<TTimeRange>(GetPVByte(StartTimeTypeIdent)); }
  void SetStartTimeType(TTimeRange value) { SetPVByte(StartTimeTypeIdent, value); }
  bool StopLessEqual() const { return GetPVBoolean(StopLessEqualIdent); }
  void SetStopLessEqual(bool value) { SetPVBoolean(StopLessEqualIdent, value); }
  std::uint32_t StopValue() const { return GetPVWord32(StopValueIdent); }
  void SetStopValue(std::uint32_t value) { SetPVWord32(StopValueIdent, value); }
  TTimeRange GetStopTimeType() const { return static_cast<TTimeRange>(GetPVByte(StopTimeTypeIdent)); }
  void SetStopTimeType(TTimeRange value) { SetPVByte(StopTimeTypeIdent, value); }

  // The bounds in days.
  double GetStartBreakValue() const;
  double GetStopBreakValue() const;

  // Keeps the points of APoints (time stamps in field 0, in time order) that follow each other
  // within the bounds; the last point of each run gets break mark 1 in field 4.
  void ApplyFilter(TGClass_Table& APoints) const;
};

}  // namespace varnik
