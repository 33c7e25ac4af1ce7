// The keyboard shortcut of a configuration: a key and the modifier keys that go with it.
#pragma once

#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Items 1 Shift, 2 Ctrl, 3 Alt (Booleans stored as bytes) and 4 Letter (the key; empty: no
// shortcut).
class TGClass_ShortCut : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  bool Shift() const { return GetPVBoolean(1); }
  void SetShift(bool value) { SetPVBoolean(1, value); }
  bool Ctrl() const { return GetPVBoolean(2); }
  void SetCtrl(bool value) { SetPVBoolean(2, value); }
  bool Alt() const { return GetPVBoolean(3); }
  void SetAlt(bool value) { SetPVBoolean(3, value); }
  std::string Letter() const { return GetPVString(4); }
  void SetLetter(std::string_view value) { SetPVString(4, value); }

  // A key with at least one modifier, or no key and no modifier at all.
  bool IsValidCombination() const;
  // The same class with identical item values; false for null.
  bool IsSameShortCut(TGClass_ShortCut* shortCut);
};

}  // namespace varnik
