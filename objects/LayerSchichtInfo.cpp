// The regional ("DABO") kind of a layer row: what rule 3 of the record formulas asks of a layer.
#include "objects/VarnikObject.h"

namespace varnik {

void TGClass_VarnikObject::LAYERS_GetDABOSchichtInfo(const TGClass_Record*, const TGClass_TableStructure*,
                                                     bool& IsDABOW, bool& IsDABOK, bool& IsDABOABF,
                                                     bool& HasRegStrat) const {
  IsDABOW = IsDABOK = IsDABOABF = HasRegStrat = false;
}

}  // namespace varnik
