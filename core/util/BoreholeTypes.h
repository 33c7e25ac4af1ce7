// Kinds of borehole data: grammar of layer texts, layer signs, groundwater calculation and
// table categories.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TCWB_GrammatikType : std::uint8_t {
  gcgrat_unknown, gcgrat_man, gcgrat_frau, gcgrat_es, gcgrat_mehrzahl
};

enum TLayerSignType : std::uint8_t {
  dlogst_auto, dlogst_merge, dlogst_nen, dlogst_maincols, dlogst_firstmainprozent,
  dlogst_mainprozent
};

enum TGWaterCalculation : std::uint8_t {
  GWaterCalculation_None, GWaterCalculation_GWTYPE, GWaterCalculation_DrillWaterlevels,
  GWaterCalculation_GW, GWaterCalculation_OENORM
};

enum TCategorieTableType : std::uint8_t {
  CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest, CatT_SaveWellDesign
};

}  // namespace varnik
