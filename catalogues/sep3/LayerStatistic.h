// What one conversion run of coded layer descriptions did: counts, error lines and the
// petrography codes met. The converters fill the fields; this class only resets them.
#pragma once

#include <cstdint>
#include <string>

#include "core/text/StringList.h"

namespace varnik {

class TLayerStatistic {
 public:
  TLayerStatistic() { FPetCodes.SetCaseSensitive(true); }

  // The counts of the run (layers to the main-rock error code, objects, start time) go back
  // to 0; the lists, the main rock and its count belong to the layer in work and stay.
  void Reset();
  bool HasHauptError() const { return FHSErrCode != 0; }

  std::int32_t FLayerCnt = 0;
  std::int32_t FSubLayerCnt = 0;
  std::int32_t FsuccLayerCnt = 0;
  std::int32_t FsuccSubLayerCnt = 0;
  std::int32_t FErrLayerCnt = 0;
  std::int32_t FErrSubLayerCnt = 0;
  std::int32_t FHSErrCode = 0;  // error code of the main-rock check, 0 for none
  TStringList FSubSchichtError;
  TStringList FPetCodes;  // case-sensitive
  std::string FMainRock;
  std::int32_t FPethHCount = 0;
  std::int32_t FObjectCount = 0;
  double FPrjStart = 0;  // days since 30.12.1899
};

}  // namespace varnik
