// The groundwater calculation tables and their look-ups.
#include "model/definitions/GroundwaterCalculations.h"

#include <algorithm>

#include "core/text/TextCase.h"

namespace varnik {

// Holds two constant tables, the fields of each groundwater calculation and the object types that
// apply one by themselves, with a look-up for each. The first look-up indexes by ordinal, the
// second searches by descriptor. Both tables are built on the first call and live until the
// program ends, so the pointers handed out stay valid.
const std::array<TGWaterCalculationFields, 5>& GWaterCalculationFieldDefs() {
  static const std::array<TGWaterCalculationFields, 5> rows = {{
      {GWaterCalculation_None, {"", "", "", ""}, 0},
      {GWaterCalculation_GWTYPE, {"GWTYPE", "WDSTGW", "", ""}, 2},
      {GWaterCalculation_DrillWaterlevels, {"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"}, 9},
      {GWaterCalculation_GW, {"GW", "", "", ""}, 0},
      {GWaterCalculation_OENORM, {"GWART", "GWTIEFEA", "", ""}, 0},
  }};
  return rows;
}

const TGWaterCalculationFields* FindGWaterCalculationFields(TGWaterCalculation calculation) {
  const auto& rows = GWaterCalculationFieldDefs();
  // The ordinal is the row index, so a new calculation needs its row at the same position. A
  // negative value would wrap to a huge position and fail the range test below.
  const auto position = static_cast<std::size_t>(calculation);
  return position < rows.size() ? &rows[position] : nullptr;
}

const std::array<TGWaterAutoCalculation, 20>& GWaterAutoCalculations() {
  // The object type is the key, not the table: GSAGRWS3 serves both GSANHA and WIELOC_, and
  // ONGRUNDW serves two as well. A new row also needs the array size raised here and in the
  // header.
  static const std::array<TGWaterAutoCalculation, 20> rows = {{
      {"IBBORSND", "IBWATER", GWaterCalculation_GWTYPE},
      {"BORSND02", "SOTWATER", GWaterCalculation_GWTYPE},
      {"G1BORLOG", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
      {"G2BORLOG", "G2WATLEV", GWaterCalculation_DrillWaterlevels},
      {"ABDBSEP3", "S3GRUNDW", GWaterCalculation_GW},
      {"LGRBSTV2", "LGR2GRDW", GWaterCalculation_GW},
      {"SNUISAG", "SNUISGW", GWaterCalculation_GW},
      {"GSANHA", "GSAGRWS3", GWaterCalculation_GW},
      {"ENISOBOR", "E1GWATER", GWaterCalculation_GW},
      {"ENISO002", "E2GWATER", GWaterCalculation_GW},
      {"WIELOC_", "GSAGRWS3", GWaterCalculation_GW},
      {"GTBORLOG", "GTWATLEV", GWaterCalculation_GW},
      {"UGBORLOG", "UGWATLEV", GWaterCalculation_GW},
      {"YEMENOBJ", "YMGWATER", GWaterCalculation_GW},
      {"G3BORLOG", "G3WATLEV", GWaterCalculation_GW},
      {"ARCOBJCT", "ARCGWATR", GWaterCalculation_GW},
      {"OENBGLOC", "ONGRUNDW", GWaterCalculation_OENORM},
      {"OESRMLOC", "ONGRUNDW", GWaterCalculation_OENORM},
      {"BEWLOC_", "BWGRUNDW", GWaterCalculation_OENORM},
      {"NUED4022", "NUEGW", GWaterCalculation_OENORM},
  }};
  return rows;
}

const TGWaterAutoCalculation* FindGWaterAutoCalculation(std::string_view objectTypeDescriptor) {
  const auto& rows = GWaterAutoCalculations();
  const auto found =
      std::find_if(rows.begin(), rows.end(), [objectTypeDescriptor](const auto& row) {
        return SameTextAscii(objectTypeDescriptor, row.ObjectTypeDescriptor);
      });
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace varnik
