// The geothermal preparation of a layout with the state survey's special function: a run-time
// object computed for the search point in the first single-object frame, and the boreholes
// around the point in the master site plan.
#pragma once

namespace varnik {

class IGeothermalPreparation;

// The implementation the drawing extensions hand the graphic.
IGeothermalPreparation& GeothermalGraphicPreparation();

}  // namespace varnik
