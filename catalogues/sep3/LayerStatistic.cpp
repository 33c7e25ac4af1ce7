// Resetting the statistics of a conversion run.
#include "catalogues/sep3/LayerStatistic.h"

namespace varnik {

void TLayerStatistic::Reset() {
  FLayerCnt = 0;
  FSubLayerCnt = 0;
  FsuccLayerCnt = 0;
  FsuccSubLayerCnt = 0;
  FErrLayerCnt = 0;
  FErrSubLayerCnt = 0;
  FHSErrCode = 0;
  FObjectCount = 0;
  FPrjStart = 0;
}

}  // namespace varnik
