// The registration of the legacy location objects, import filters and document trees.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/objects/LegacyDocumentTree.h"
#include "legacy/objects/LegacyImportFilters.h"
#include "legacy/objects/LegacyLocationObjects.h"

namespace varnik {

// Binds each class to the numeric type code and name under which it is registered for reading.
// Element classes need entries as well as their containers, since objects such as TSVO_LOCOBJ
// fetch their children through reader.Get(). The codes are part of the stored format, so changing
// one would make existing streams unreadable.
void RegisterLegacyObjectClasses() {
  RegisterLegacyClass<TSVO_LOCOBJ>(2000, "TSVO_LOCOBJ");
  RegisterLegacyClass<TSVO_ListEntry>(2001, "TSVO_ListEntry");
  RegisterLegacyClass<TSVO_Liste>(2002, "TSVO_Liste");
  RegisterLegacyClass<TSVO_ListData>(2003, "TSVO_ListData");
  RegisterLegacyClass<TSVO_SEPEntry>(2004, "TSVO_SEPEntry");
  RegisterLegacyClass<TSVO_SEPFltr>(2005, "TSVO_SEPFltr");
  // The constant is 2006, so the codes run from 2000 to 2008 without a gap.
  RegisterLegacyClass<TSVO_SEPFltrs>(kLegacySEPFiltersCode, "TSVO_SEPFltrs");
  RegisterLegacyClass<TSVO_SONFltr>(2007, "TSVO_SONFltr");
  RegisterLegacyClass<TSVO_SONFltrs>(2008, "TSVO_SONFltrs");
  RegisterLegacyClass<TADCTreeEntry>(2092, "TADCTreeEntry");
  RegisterLegacyClass<TADCSortedTreeEntries>(2093, "TADCSortedTreeEntries");
  RegisterLegacyClass<TADCDocumentTree>(2094, "TADCDocumentTree");
}

}  // namespace varnik
