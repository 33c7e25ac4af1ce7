// The registration of the older object type definitions, input masks and field validators.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/definitions/LegacyMasks.h"
#include "legacy/definitions/LegacyObjectTypes.h"
#include "legacy/definitions/LegacyTableFields.h"
#include "legacy/definitions/LegacyValidators.h"

namespace varnik {

// Ties the older validators, mask classes, object type definitions and mask registration to a
// numeric code and a class name each. The Load methods of these classes fetch nested objects
// through reader.Get() as a plain TSObject and find the real class by dynamic_cast afterwards, so
// a code must stay paired with the class whose stored layout it marks. The codes have gaps, such
// as 2071 to 2073, and must not be renumbered to close them.
void RegisterLegacyDefinitionClasses() {
  RegisterLegacyClass<TVAL_PictureValid>(1554, "TVAL_PictureValid");
  RegisterLegacyClass<TVAL_RealValid>(1555, "TVAL_RealValid");
  RegisterLegacyClass<TVAL_RangeValid>(1556, "TVAL_RangeValid");
  RegisterLegacyClass<TVAL_LookUpValid>(1557, "TVAL_LookUpValid");
  RegisterLegacyClass<TVAL_DictValid>(1558, "TVAL_DictValid");
  RegisterLegacyClass<TMEntry>(2020, "TMEntry");
  RegisterLegacyClass<TMaske>(2021, "TMaske");
  RegisterLegacyClass<TMasken>(2022, "TMasken");
  RegisterLegacyClass<TLTO_TblFldEntry>(2070, "TLTO_TblFldEntry");
  RegisterLegacyClass<TLTO_StrEntrys>(2071, "TLTO_StrEntrys");
  RegisterLegacyClass<TLTO_GenericDes>(2073, "TLTO_GenericDes");
  RegisterLegacyClass<TLTO_LocType>(2076, "TLTO_LocType");
  RegisterLegacyClass<TLTO_LocStrs>(2080, "TLTO_LocStrs");
  RegisterLegacyClass<TLTO_LTP>(2081, "TLTO_LTP");
  RegisterLegacyClass<TLTO_MaskList>(2082, "TLTO_MaskList");
  RegisterLegacyClass<TLTO_MaskReg>(2083, "TLTO_MaskReg");
  RegisterLegacyClass<TLTO_LocTypeVar>(2084, "TLTO_LocTypeVar");
}

}  // namespace varnik
