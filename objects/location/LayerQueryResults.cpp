// Layer-query results and the error messages of classifications.
#include "objects/location/LayerQueryResults.h"

namespace varnik {

// Counts the fulfilled layers of a result and turns a classification error into a message number
// and a hint number. Items of another type fail the cast and are passed over.
int TSVQ_CalculatedLayers::TrueCount() const {
  int count = 0;
  for (const TObject* item : CalculatedLayers) {
    const auto* layer = dynamic_cast<const TSVQ_CalculatedSingleLayer*>(item);
    if (layer != nullptr && layer->LayerTrue) ++count;
  }
  return count;
}

void GetLayerQueryErrorMessageIDs(TSVQ_ClassError errorKind, bool singleQuery,
                                  std::uint16_t& messageID, std::uint16_t& hintID) {
  switch (errorKind) {
    case vlqce_classfile:
      messageID = 4402;
      hintID = 4403;
      break;
    case vlqce_opid:
      messageID = 4404;
      hintID = 4405;
      break;
    case vlqce_loctype:
      messageID = 4450;
      hintID = 0;
      break;
    case vlqce_tabs:
      // Sets the message alone, so hintID keeps the caller's value, whereas vlqce_params and
      // vlqce_loctype clear it to 0.
      messageID = 1186;
      break;
    case vlqce_calc:
      messageID = 4406;
      hintID = singleQuery ? 4451 : 4407;
      break;
    case vlqce_params:
      messageID = 2282;
      hintID = 0;
      break;
    case vlqce_OK:
      break;
  }
}

}  // namespace varnik
