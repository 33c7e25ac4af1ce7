// The registration of the legacy dictionary classes under their stored type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/dictionaries/LegacyDictionaries.h"

namespace varnik {

// 2052 lies between them but belongs to the graphic transfer options; the view by SortID is
// never stored and has no code.
void RegisterLegacyDictionaryClasses() {
  RegisterLegacyClass<TWBO_CItem>(2040, "TWBO_CItem");
  RegisterLegacyClass<TWBO_LItem>(2041, "TWBO_LItem");
  RegisterLegacyClass<TWBO_CodeC>(2042, "TWBO_CodeC");
  RegisterLegacyClass<TWBO_LongC>(2043, "TWBO_LongC");
  RegisterLegacyClass<TWBO_LongIdx>(2044, "TWBO_LongIdx");
  RegisterLegacyClass<TWBO_DicPar>(2045, "TWBO_DicPar");
  RegisterLegacyClass<TWBO_SignDef>(2046, "TWBO_SignDef");
  RegisterLegacyClass<TWBO_CodeDIN>(2047, "TWBO_CodeDIN");
  RegisterLegacyClass<TWBO_DINTAB>(2048, "TWBO_DINTAB");
  RegisterLegacyClass<TWBO_DIC>(2049, "TWBO_DIC");
  RegisterLegacyClass<TWBO_DicType>(2050, "TWBO_DicType");
  RegisterLegacyClass<TWBO_DicReg>(2051, "TWBO_DicReg");
  RegisterLegacyClass<TWBO_TreeClassEntry>(2053, "TWBO_TreeClassEntry");
  RegisterLegacyClass<TWBO_TreeClassEntries>(2054, "TWBO_TreeClassEntries");
  RegisterLegacyClass<TWBO_TreeEntry>(2055, "TWBO_TreeEntry");
  RegisterLegacyClass<TWBO_SortedTreeEntries>(2056, "TWBO_SortedTreeEntries");
  RegisterLegacyClass<TWBO_TreeEntries>(2057, "TWBO_TreeEntries");
}

}  // namespace varnik
