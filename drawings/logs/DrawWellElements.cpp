// The well column's picture set: clearing and the depth conversions over all its lists.
#include "drawings/logs/DrawWellElements.h"

#include "drawings/logs/WellColumnParameters.h"

namespace varnik {

TSVO_DrawWellElements::TSVO_DrawWellElements()
    : WellGraphicOptions(TG_Varnik::CreateRoot<TGClass_WellGraphicOptions>()),
      WellTextOptions(TG_Varnik::CreateRoot<TGClass_WellTextOptions>()) {}

// Defined here and not in the header, because destroying the unique_ptr members needs the complete
// option classes, which the header only declares.
TSVO_DrawWellElements::~TSVO_DrawWellElements() = default;

void TSVO_DrawWellElements::Clear() {
  MinDepth = 0;
  // A very low start lets the first real depth win any maximum taken against it. A newly
  // constructed object holds 0 here until Clear runs.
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

namespace {

// The lists have different types, so the operation must be a generic callable. A new list has to
// be added both here and in Clear; otherwise its depths stay unconverted while the others move.
template <class Operation>
void EachList(TSVO_DrawWellElements& AElements, Operation AOperation) {
  AOperation(AElements.BackFillElements);
  AOperation(AElements.BoreholeElements);
  AOperation(AElements.DepthTexts);
  AOperation(AElements.ElementTexts);
  AOperation(AElements.CasingElements);
  AOperation(AElements.SpecialElements);
}

}  // namespace

void TSVO_DrawWellElements::RecalcBoreholeAngle(double AngleFactor) {
  ScaleDepths(AngleFactor, MinDepth, MaxDepth);
  EachList(*this, [AngleFactor](auto& list) { list.RecalcBoreholeAngle(AngleFactor); });
}

void TSVO_DrawWellElements::RecalcElevation(double Offset) {
  ShiftDepths(Offset, MinDepth, MaxDepth);
  EachList(*this, [Offset](auto& list) { list.RecalcElevation(Offset); });
}

}  // namespace varnik
