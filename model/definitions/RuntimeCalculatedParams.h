// The fixed parameters that reports and charts offer in their parameter trees: the statistics of
// one measurement parameter and the values of a grain-size analysis, each a macro with its field
// form and the message of its display name.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace varnik {

struct TLTO_RuntimeCalculatedParam {
  std::string_view MacroVarName;
  // A field type letter: 'C' text, 'N' number, 'D' date.
  char VarType;
  // Field length and decimals.
  std::uint8_t VarUnit1;
  std::uint8_t VarUnit2;
  std::uint16_t LongnameRes;
};

inline constexpr std::array<TLTO_RuntimeCalculatedParam, 24> LTO_MesParamStatistics{{
    {"%MESPARAMLONG", 'C', 80, 0, 3712},
    {"%MESPARAMSHORT", 'C', 80, 0, 3713},
    {"%MESPARAMUNIT", 'C', 80, 0, 7090},
    {"%MESPARAMCOUNT", 'N', 20, 0, 4843},
    {"%MESPARAMMID", 'N', 20, 4, 6149},
    {"%MESPARAMMAX", 'N', 20, 4, 6148},
    {"%MESPARAMMIN", 'N', 20, 4, 6152},
    {"%MESPARAMYEAR", 'C', 20, 0, 3724},
    {"%MESPARAMMONTH", 'C', 20, 0, 6585},
    {"%MESPARAMCOUNTNN", 'N', 20, 0, 3725},
    {"%MESPARAMCOUNTNB", 'N', 20, 0, 3726},
    {"%MESPARAMCOUNTUN", 'N', 20, 0, 3727},
    {"%MESPARAMMEDIAN", 'N', 20, 4, 6150},
    {"%MESPARAMSTDDEV", 'N', 20, 4, 3728},
    {"%MESPARAMVARIANCE", 'N', 20, 4, 6164},
    {"%MESPARAMSUM", 'N', 20, 4, 6695},
    {"%MESPARAMFIRST", 'N', 20, 4, 7415},
    {"%MESPARAMFIRSTDATE", 'D', 10, 0, 3529},
    {"%MESPARAMLAST", 'N', 20, 4, 7416},
    {"%MESPARAMLASTDATE", 'D', 10, 0, 3530},
    {"%MESPARAMMINIMUMDATE", 'D', 10, 0, 3531},
    {"%MESPARAMMAXIMUMDATE", 'D', 10, 0, 3532},
    {"%MESPARAMCOUNTALL", 'N', 20, 0, 4844},
    {"%MESPARAMWEIGHTEDAVERAGE", 'N', 20, 4, 4849},
}};

// Every grain-size value is a text of 50 characters.
inline constexpr std::array<TLTO_RuntimeCalculatedParam, 7> LTO_GrainSieveParams{{
    {"%GRAINWetMassF", 'C', 50, 0, 5313},
    {"%GRAINWaterPercent", 'C', 50, 0, 5314},
    {"%GRAINSampleMassF", 'C', 50, 0, 4801},
    {"%GRAINDryMassF", 'C', 50, 0, 5798},
    {"%GRAINRemainderF", 'C', 50, 0, 4803},
    {"%GRAINLossF", 'C', 50, 0, 4804},
    {"%GRAINLargestGrainFPre", 'C', 50, 0, 4805},
}};

// The presieve offers the same values as the sieve.
inline constexpr std::array<TLTO_RuntimeCalculatedParam, 7> LTO_GrainPresieveParams = LTO_GrainSieveParams;

inline constexpr std::array<TLTO_RuntimeCalculatedParam, 11> LTO_GrainHydrometerParams{{
    {"%GRAINAreometerName", 'C', 50, 0, 5780},
    {"%GRAINAreometerVolume", 'C', 50, 0, 5787},
    {"%GRAINAreometerSquare", 'C', 50, 0, 5789},
    {"%GRAINAreometerLengthBody", 'C', 50, 0, 5790},
    {"%GRAINAreometerLengthScale", 'C', 50, 0, 5786},
    {"%GRAINAreometerDiffBodyScale", 'C', 50, 0, 5307},
    {"%GRAINAreometerConst", 'C', 50, 0, 5783},
    {"%GRAINDispersion", 'C', 50, 0, 5797},
    {"%GRAINDryMassA", 'C', 50, 0, 4813},
    {"%GRAINMuA", 'C', 50, 0, 5470},
    {"%GRAINDensity", 'C', 50, 0, 4817},
}};

inline constexpr std::array<TLTO_RuntimeCalculatedParam, 21> LTO_GrainCalculatedParams{{
    {"%GRAININDICATORS", 'C', 50, 0, 5404},
    {"%GRAINKeyName", 'C', 50, 0, 5412},
    {"%GRAIN_U", 'C', 50, 0, 5405},
    {"%GRAIN_C", 'C', 50, 0, 5411},
    {"%GRAINKf_Beyer", 'C', 50, 0, 5406},
    {"%GRAINKf_BeyerLagerung", 'C', 50, 0, 8378},
    {"%GRAINKf_Hazen", 'C', 50, 0, 5407},
    {"%GRAINKf_Seelheim", 'C', 50, 0, 5409},
    {"%GRAINKf_USBR", 'C', 50, 0, 5408},
    {"%GRAINExNr", 'C', 50, 0, 5319},
    {"%GRAINExType", 'C', 50, 0, 5321},
    {"%GRAINExPerson", 'C', 50, 0, 5322},
    {"%GRAINAccDate", 'C', 50, 0, 5323},
    {"%GRAINExDate", 'C', 50, 0, 5324},
    {"%GRAINComment", 'C', 50, 0, 1825},
    {"%GRAINSoilType", 'C', 50, 0, 1822},
    {"%GRAINd10", 'C', 50, 0, 5391},
    {"%GRAINd30", 'C', 50, 0, 5392},
    {"%GRAINd50", 'C', 50, 0, 5602},
    {"%GRAINd60", 'C', 50, 0, 5393},
    {"%GRAINd90", 'C', 50, 0, 5603},
}};

inline constexpr std::array<TLTO_RuntimeCalculatedParam, 5> LTO_GrainAdditionalParams{{
    {"%GRAINDg", 'C', 50, 0, 5678},
    {"%GRAINFg", 'C', 50, 0, 5679},
    {"%GRAINDs", 'C', 50, 0, 5680},
    {"%GRAINKorngrp", 'C', 50, 0, 5681},
    // Its message has a German text only.
    {"%GRAINDIN18196", 'C', 50, 0, 9245},
}};

// The six tables with the message under which a parameter tree groups each.
struct TLTO_RuntimeCalculatedParamGroup {
  std::uint16_t HeadingRes;
  std::span<const TLTO_RuntimeCalculatedParam> Params;
};

inline constexpr std::array<TLTO_RuntimeCalculatedParamGroup, 6> LTO_RuntimeCalculatedParamGroups{{
    {3722, LTO_MesParamStatistics},
    {5413, LTO_GrainSieveParams},
    {5695, LTO_GrainPresieveParams},
    {5427, LTO_GrainHydrometerParams},
    {3308, LTO_GrainCalculatedParams},
    {5674, LTO_GrainAdditionalParams},
}};

}  // namespace varnik
