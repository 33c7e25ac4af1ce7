// The editor frames of axis scales and chart axes. They have neither items nor code: an
// object's GetFrameClass names one of them, and the server shows no editor.
#pragma once

#include "core/model/Varnik.h"

namespace varnik {

class TGFrame_GDChartAxisScale : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_ValueAxisRange : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_DataSeqValueAxisEachSerie : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_XYChartXAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_StiffChartXAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

}  // namespace varnik
