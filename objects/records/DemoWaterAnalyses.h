// The demonstration's water analyses: the data type "WAS" with the 22 hydrochemical fields the
// charts link to by default, and quarterly samples at the northern demonstration objects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_Database;

inline constexpr std::string_view kDemoWaterDataType = "WAS";
// The measurement type of the demonstration locations, which holds "WAS".
inline constexpr std::string_view kDemoLocationInvType = "LOC";
// The fields in the order of the charts' default links (Ca, Mg, ... electrical conductivity).
inline constexpr std::array<std::string_view, 22> kDemoWaterFields = {
    "CA",  "MG", "NA",  "K",  "HCO3", "CO3",   "CL",    "SO4", "FE_G", "MN",     "NH4",
    "NO3", "NO2", "PO4", "AR", "PH",  "MWERT", "PWERT", "KH",  "GH",   "CSV_MN", "LEITF"};
inline constexpr std::int32_t kDemoWaterSampleCount = 40;

// The value of field AField (an index into kDemoWaterFields) of sample ASample (0-based,
// quarterly from 1 January 2000) at the demonstration object AObject (0 = N1, 1 = N2, 2 = N3).
double DemoWaterValue(std::size_t AField, std::int32_t ASample, std::int32_t AObject);
// The sample's date in the dotted form.
std::string DemoWaterSampleDate(std::int32_t ASample);

// Adds "WAS" to the database's measurement description and its tables, then writes
// kDemoWaterSampleCount samples at each location INVID of ALocationINVIDs (N1, N2, N3 in order).
void AddDemoWaterAnalyses(TGClass_Database& ADatabase, const std::vector<std::string>& ALocationINVIDs);

}  // namespace varnik
