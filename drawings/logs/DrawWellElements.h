// Everything the well-construction column draws of one object: borehole and back-fill
// intervals, casings and special elements, their texts and depth marks, with the column's
// graphic and text options. Owned by the well element and rebuilt at each picture calculation.
#pragma once

#include <cstdint>
#include <memory>

#include "core/model/ClassIds.h"
#include "drawings/logs/WellPictures.h"

namespace varnik {

class TGClass_WellGraphicOptions;
class TGClass_WellTextOptions;

class TSVO_DrawWellElements {
 public:
  TSVO_DrawWellElements();
  ~TSVO_DrawWellElements();
  TSVO_DrawWellElements(const TSVO_DrawWellElements&) = delete;
  TSVO_DrawWellElements& operator=(const TSVO_DrawWellElements&) = delete;

  // Frees every picture and resets the figures; the languages, the borehole widening and the
  // options stay.
  void Clear();
  // Every list, MinDepth and MaxDepth included.
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  double MinDepth = 0;
  double MaxDepth = 0;
  TSVO_BackFillPics BackFillElements;
  TSVO_BackFillPics BoreholeElements;
  double MaxBoreholeDiameter = 0;
  double MaxWellDiameter = 0;
  double MaxCasingDiameter = 0;
  double MaxSpecialDiameter = 0;
  double CasingLeftStart = 0;
  double CasingDistance = 0;
  TSVO_WellDepthPics DepthTexts;
  TSVO_WellTextPics ElementTexts;
  TSVO_WellPics CasingElements;
  TSVO_WellPics SpecialElements;
  std::int32_t SignLanguageID = 0;
  std::int32_t TextLanguageID = 0;
  std::int32_t BoreHolePercent = 0;
  bool HasWellDesignElements = false;
  // The column's option classes (267 and 268, WellColumnParameters.h), with their defaults.
  std::unique_ptr<TGClass_WellGraphicOptions> WellGraphicOptions;
  std::unique_ptr<TGClass_WellTextOptions> WellTextOptions;
};

}  // namespace varnik
