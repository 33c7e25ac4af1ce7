// The groundwater observations of an object as one depth-sorted picture list for the groundwater
// column of a log: from a declared or automatic calculation, general-data fields, the standard-
// specific tables and the groundwater statements of coded layer texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/location/ObjectTypes.h"

namespace varnik {

class TGClass_VarnikObject;
class TStringList;
class TSVO_GWaterPics;

// Adds the pictures of ADataSource (a table descriptor, or a general-data field enclosed in "$")
// to GWPics; true when pictures were produced. DetectedDrawType is set to 0, and to the draw
// type of a declared calculation when one applies. Statements of the kinds in
// RemoveGWaterFromFieldContent (picture kinds) are cut out of the layer texts they stand in.
bool GWATER_CalculatePictures(TGClass_VarnikObject& AObject, std::string_view ADataSource,
                              TSVO_GWaterPics& GWPics, std::int32_t& DetectedDrawType,
                              const CWB_GWSet& RemoveGWaterFromFieldContent);
// The row (0 to 19) of the automatic calculation of the object's type, -1 for none.
std::int32_t GWATER_FindAutoCalculation(const TGClass_VarnikObject& AObject);
// "display name [descriptor]" for each declared calculation whose table the object has.
void GWATER_AddTableNames(const TGClass_VarnikObject& AObject, TStringList& AList);
// The shallowest level of GWTab: the first kind-1 picture, else the first kind-4 one.
bool GWATER_GetHighestValue(TGClass_VarnikObject& AObject, std::string_view GWTab, double& GW);

}  // namespace varnik
