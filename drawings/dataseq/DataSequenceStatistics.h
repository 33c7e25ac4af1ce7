// Stored statistic settings of a data-sequence series. No series of this system is of the
// statistic type, so nothing evaluates them: they are read and written back unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "drawings/logs/LogParameterNode.h"

namespace varnik {

class TGClass_SignOutLine;

enum TStatisticMethod : std::uint8_t {
  stm_min, stm_max, stm_mean, lin_trend, lin_toleranceBound, lin_transformation
};

// Class ID 772.
class TGClass_DataSeqStatistic : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { StatisticMethodIdent = 1, CombinePerGUIdent, CombineFieldIdent, SignOutLineIdent, ToleranceIdent };
  TGClass_DataSeqStatistic() : TLogParameterNode(0, 318, 0) {}
  void InitProperties() override;
  // The method's caption; 4902 for a method without one.
  std::string GetUserClassName() const override;

  TStatisticMethod StatisticMethod() const { return static_cast<TStatisticMethod>(GetPVByte(StatisticMethodIdent)); }
  void SetStatisticMethod(TStatisticMethod value) { SetPVByte(StatisticMethodIdent, value); }
  bool CombinePerGU() const { return GetPVBoolean(CombinePerGUIdent); }
  std::string CombineField() const { return GetPVString(CombineFieldIdent); }
  TGClass_SignOutLine* SignOutLine() const;
  std::int16_t Tolerance() const { return GetPVInt16(ToleranceIdent); }
};

// Class ID 773: at least one statistic.
class TGClass_DataSeqStatistics : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_DataSeqStatistics() : TLogParameterNode(0, 319, 0) {}
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DataSeqStatistic* Statistic(std::int32_t index) const;
};

// Class ID 774.
class TGClass_DataSeqStatisticOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DataSeqStatisticsIdent = 1 };
  TGClass_DataSeqStatisticOptions() : TLogParameterNode(1469, 46, 0) {}
  void InitProperties() override;

  TGClass_DataSeqStatistics* DataSeqStatistics() const;
};

void ProvideDataSequenceStatisticClasses();

}  // namespace varnik
