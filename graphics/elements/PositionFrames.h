// The editor frames of an element's position: a plain element's, a group's and a frame's, and
// the hint a group's editor shows for its members. They only name the frame; the server shows
// no editor.
#pragma once

#include "graphics/elements/ElementRecords.h"

namespace varnik {

class TGFrame_BasicRectPos : public TGClass_GraphicBasic {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_SimpeGroupPos : public TGClass_GraphicBasic {
  VARNIK_CLASS_DECLARE()
};

class TGFrame_ComplexGroupPos : public TGClass_GraphicBasic {
  VARNIK_CLASS_DECLARE()
};

// Members of a group are edited by a double click that selects them.
class TGHint_DblClickSelect : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

}  // namespace varnik
