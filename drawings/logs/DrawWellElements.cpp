// The well column's picture set: clearing and the depth conversions over all its lists.
#include "drawings/logs/DrawWellElements.h"

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"

namespace varnik {

TSVO_DrawWellElements::TSVO_DrawWellElements()
    : WellGraphicOptions(CreateRootByClassID(kWellGraphicOptionsClassID)),
      WellTextOptions(CreateRootByClassID(kWellTextOptionsClassID)) {}

TSVO_DrawWellElements::~TSVO_DrawWellElements() = default;

void TSVO_DrawWellElements::Clear() {
  MinDepth = 0;
  MaxDepth = -1.7e38;
  BackFillElements.FreeAll();
  BoreholeElements.FreeAll();
  MaxBoreholeDiameter = 0;
  MaxWellDiameter = 0;
  MaxCasingDiameter = 0;
  MaxSpecialDiameter = 0;
  CasingLeftStart = 0;
  CasingDistance = 0;
  DepthTexts.Clear();
  ElementTexts.FreeAll();
  CasingElements.FreeAll();
  SpecialElements.FreeAll();
  HasWellDesignElements = false;
}

void TSVO_DrawWellElements::RecalcBoreholeAngle(double AngleFactor) {
  ScaleDepths(AngleFactor, MinDepth, MaxDepth);
  BackFillElements.RecalcBoreholeAngle(AngleFactor);
  BoreholeElements.RecalcBoreholeAngle(AngleFactor);
  DepthTexts.RecalcBoreholeAngle(AngleFactor);
  ElementTexts.RecalcBoreholeAngle(AngleFactor);
  CasingElements.RecalcBoreholeAngle(AngleFactor);
  SpecialElements.RecalcBoreholeAngle(AngleFactor);
}

void TSVO_DrawWellElements::RecalcElevation(double Offset) {
  ShiftDepths(Offset, MinDepth, MaxDepth);
  BackFillElements.RecalcElevation(Offset);
  BoreholeElements.RecalcElevation(Offset);
  DepthTexts.RecalcElevation(Offset);
  ElementTexts.RecalcElevation(Offset);
  CasingElements.RecalcElevation(Offset);
  SpecialElements.RecalcElevation(Offset);
}

}  // namespace varnik
