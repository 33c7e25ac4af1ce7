// The fitted curve of a trend line (a special line of a time-line or XY series): the fit of the
// line's type over a series' points, its texts, curve and band tables.
#pragma once

namespace varnik {

class TGClass_GDTimeLineSpecial;
class TGClass_Table;
class TGClass_ValueAxisParams;

// Fits ALine's trend type to fields 0 (x) and 1 (y) of APoints, with x limited to AMinX..AMaxX
// when UseXRange. A failed fit changes nothing and answers false.
bool FitTrendCurve(TGClass_GDTimeLineSpecial& ALine, const TGClass_Table& APoints, bool UseXRange, double AMinX,
                   double AMaxX);

// The band tables of the line's curve results, x by AXAxis and y by AYAxis.
void NormiereTrendBands(TGClass_GDTimeLineSpecial& ALine, TGClass_ValueAxisParams& AXAxis,
                        TGClass_ValueAxisParams& AYAxis);

}  // namespace varnik
