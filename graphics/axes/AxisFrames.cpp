// The editor frames of axis scales and chart axes.
#include "graphics/axes/AxisFrames.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGFrame_GDChartAxisScale, TG_Varnik, "TGFrame_GDChartAxisScale")
VARNIK_CLASS_DEFINE(TGFrame_ValueAxisRange, TG_Varnik, "TGFrame_ValueAxisRange")
VARNIK_CLASS_DEFINE(TGFrame_DataSeqValueAxisEachSerie, TG_Varnik, "TGFrame_DataSeqValueAxisEachSerie")
VARNIK_CLASS_DEFINE(TGFrame_XYChartXAxis, TG_Varnik, "TGFrame_XYChartXAxis")
VARNIK_CLASS_DEFINE(TGFrame_StiffChartXAxis, TG_Varnik, "TGFrame_StiffChartXAxis")

}  // namespace varnik
