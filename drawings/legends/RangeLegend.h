// The range legend (870, 871): fill signs for numeric values by value ranges, the first entry
// that contains a value winning.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_GraphicSign;

enum TRangeLegendItemComp : std::uint8_t { trltc_no, trltc_notEqual, trltc_Equal };

// Class ID 870: by default the half-open range from MinValue inclusive to MaxValue exclusive.
class TGClass_RangeLegendItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MinStateIdent = 1, MinValueIdent, MaxStateIdent, MaxValueIdent, SignIdent };

  void InitProperties() override;
  // ">= 1  And  < 2", one part alone, or empty.
  std::string GetUserClassName() const override;
  // Invalid without any bound and with two equal bounds (2281).
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  TRangeLegendItemComp MinState() const { return static_cast<TRangeLegendItemComp>(GetPVByte(MinStateIdent)); }
  void SetMinState(TRangeLegendItemComp value) { SetPVByte(MinStateIdent, value); }
  double MinValue() const { return GetPVReal(MinValueIdent); }
  void SetMinValue(double value) { SetPVReal(MinValueIdent, value); }
  TRangeLegendItemComp MaxState() const { return static_cast<TRangeLegendItemComp>(GetPVByte(MaxStateIdent)); }
  void SetMaxState(TRangeLegendItemComp value) { SetPVByte(MaxStateIdent, value); }
  double MaxValue() const { return GetPVReal(MaxValueIdent); }
  void SetMaxValue(double value) { SetPVReal(MaxValueIdent, value); }
  TGClass_GraphicSign* Sign() const;

  // A NaN value fails a lower bound and passes an upper one.
  bool Contains(double Value) const;
};

// Class ID 871.
class TGClass_RangeLegendItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1335
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_RangeLegendItem* FindLegendItem(double Value) const;
  TGClass_GraphicSign* FindLegendSign(double Value) const;
};

}  // namespace varnik
