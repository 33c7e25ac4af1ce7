// The geothermal log of an arbitrary search point: the boreholes around it and their
// thickness-weighted thermal conductivities per depth interval, written into a run-time object
// that a layout then draws like a borehole log (the operation itself is a member of class 1041).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_IDList;

inline constexpr std::string_view kGeothermalSearchResultTable = "%SEARCHRESULT";
inline constexpr std::string_view kGeothermalLogTable = "%GEOTHERMICLOG";
inline constexpr std::string_view kGeothermalLongName = "DADO Geothermieportal";

// 1 + the calculation distances below ADistance, counted in list order up to the first that is
// not smaller.
std::int32_t GeothermalDistanceClass(const TGClass_IDList* ADistances, double ADistance);

}  // namespace varnik
