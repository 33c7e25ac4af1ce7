// The classification of a measurement record by the first comparison list whose limits it keeps.
#include "catalogues/measurements/ComparisonLists.h"

namespace varnik {

std::string LISTCOMPARE_ClassificateRecord(const TGClass_FieldDefs&, const TGClass_CompListGroup&,
                                           const TGClass_Record&) {
  return {};
}

}  // namespace varnik
