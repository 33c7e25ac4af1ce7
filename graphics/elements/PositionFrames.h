// The editor frames of an element's position: a plain element's, a group's and a frame's. They
// only name the frame; the server shows no editor.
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

}  // namespace varnik
