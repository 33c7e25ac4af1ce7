// The legend texts of a measurement series: parameter names, short names and units of the X and
// Y parameters, then the object's translation against the series' first data row.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_GQSingleQuery;
class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// Nothing without an object. An empty DataTable is filled with the INVID's summary row when no
// query is given and data types are, so that the object's own data serve the legend.
void FillLegendMacros(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                      std::string_view AUnitSystem, const TGClass_GQSingleQuery* SourceSingleQuery,
                      std::uint8_t INVIDType, std::string_view INVID, const TStringList* DATTYPESList,
                      const TGClass_PreSelection* PreSelection, std::string_view XParam, std::string_view YParam,
                      TGClass_LegendMacros* LegendMacros, TGClass_LegendMacros* SpecialMacros,
                      TGClass_Table& DataTable);

}  // namespace varnik
