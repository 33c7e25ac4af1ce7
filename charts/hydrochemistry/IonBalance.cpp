// The 22 hydrochemical parameters and the evaluation of one water analysis.
#include "charts/hydrochemistry/IonBalance.h"

#include "core/text/StringList.h"

namespace varnik {

const std::array<TChartParam, kHydroParamCount> kHydroChartParams{{
    {0, 0, "Ca", "WAS:CA"},          {1, 0, "Mg", "WAS:MG"},         {2, 0, "Na", "WAS:NA"},
    {3, 0, "K", "WAS:K"},            {4, 0, "HCO3", "WAS:HCO3"},     {5, 0, "CO3", "WAS:CO3"},
    {6, 0, "Cl", "WAS:CL"},          {7, 0, "SO4", "WAS:SO4"},       {8, 0, "Fe", "WAS:FE_G"},
    {9, 0, "Mn", "WAS:MN"},          {10, 0, "NH4", "WAS:NH4"},      {11, 0, "NO3", "WAS:NO3"},
    {12, 0, "NO2", "WAS:NO2"},       {13, 0, "PO4", "WAS:PO4"},      {14, 3379, "", "WAS:AR"},
    {15, 3380, "", "WAS:PH"},        {16, 3381, "", "WAS:MWERT"},    {17, 3382, "", "WAS:PWERT"},
    {18, 3383, "", "WAS:KH"},        {19, 3384, "", "WAS:GH"},       {20, 3385, "", "WAS:CSV_MN"},
    {21, 3386, "", "WAS:LEITF"},
}};

const std::array<std::string_view, kHydroParamCount> kHydroProtocolNames{
    "Ca",  "Mg",  "Na",  "K",      "HCO3",           "CO3", "Cl",     "SO4",    "Fe",  "Mn",  "NH4",
    "NO3", "NO2", "PO4(o)", "Abdampfrückst.", "pH", "m-Wert", "p-Wert", "°KH", "°GH", "CSV", "el. Leitf."};

const std::array<double, kHydroIonCount> kHydroMmolFactors{0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0333, 0.0282,
                                                           0.0208, 0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316};

const std::array<TFieldLink, kHydroParamCount> kHydroFieldLinks{{
    {1, "CA", true},     {2, "MG", true},     {3, "NA", true},    {4, "K", true},      {5, "HCO3", true},
    {6, "CO3", true},    {7, "CL", true},     {8, "SO4", true},   {9, "FE_G", true},   {10, "MN", true},
    {11, "NH4", true},   {12, "NO3", true},   {13, "NO2", true},  {14, "PO4_O", true}, {15, "AR", false},
    {16, "PH", false},   {17, "MWERT", false}, {18, "PWERT", false}, {19, "KH", false}, {20, "GH", false},
    {21, "CSV_MN", false}, {22, "LEITF", false},
}};

const std::array<TFieldSubst, 8> kHydroFieldSubsts{{
    {9, "FE_3", 1.0},
    {9, "FE_2", 1.0},
    {11, "NH4_N", 1.286},
    {12, "NO3_N", 4.429},
    {13, "NO2_N", 3.286},
    {14, "PO4_O_P", 3.067},
    {14, "PO4_G", 1.0},
    {14, "PO4_G_P", 3.067},
}};

double EvaluateSample(Datensatz& /*ADaten*/, TStringList* /*AProtokoll*/, std::uint8_t /*APModus*/,
                      bool /*AUseIonBalance*/) {
  return kHydroMissing;
}

bool ComputePiperPoints(Datensatz& /*ADaten*/, Piper_Parameter& /*AResult*/, TStringList* /*AProtokoll*/) {
  return false;
}
bool ComputeDurovPoints(Datensatz& /*ADaten*/, Durov_Parameter& /*AResult*/, TStringList* /*AProtokoll*/) {
  return false;
}
bool ClassifyGenesis(Datensatz& /*ADaten*/, Valjasko_Parameter& /*AResult*/, TStringList* /*AProtokoll*/) {
  return false;
}

}  // namespace varnik
