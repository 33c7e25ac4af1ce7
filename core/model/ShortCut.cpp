// The keyboard shortcut and its validity rule.
#include "core/model/ShortCut.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_ShortCut, TG_Varnik, "TGClass_ShortCut")

void TGClass_ShortCut::InitProperties() {
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyByte>(2);
  InitProperty<TG_PropertyByte>(3);
  InitProperty<TG_PropertyString>(4);
}

bool TGClass_ShortCut::IsValidCombination() const {
  const bool anyModifier = Shift() || Ctrl() || Alt();
  return Letter().empty() ? !anyModifier : anyModifier;
}

bool TGClass_ShortCut::IsSameShortCut(TGClass_ShortCut* shortCut) {
  return shortCut != nullptr && shortCut->IsExactly(VarnikClass()) &&
         Compare_ClassIdenticalWith(shortCut);
}

}  // namespace varnik
