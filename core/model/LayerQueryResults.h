// The results of evaluating layer queries for one object, and the messages that explain why
// a classification of layer queries cannot be shown.
#pragma once

#include <cstdint>

#include "core/model/Object.h"
#include "core/model/ObjectCollection.h"
#include "core/model/ValueCollections.h"
#include "core/model/LayerQueryTypes.h"

namespace varnik {

class TSVQ_CalculatedSingleLayer : public TObject {
 public:
  std::uint16_t LayerID = 0;
  bool LayerErr = false;
  bool LayerTrue = false;  // the layer fulfils the query
  bool ExprErr = true;     // no expression has been evaluated yet
  double ExprValue = 0.0;
};

class TSVQ_CalculatedLayers : public TObject {
 public:
  TVarnikIntegerCollection TrueClausels;
  // Holds TSVQ_CalculatedSingleLayer objects and owns them.
  TVarnikObjectCollection CalculatedLayers;

  // The calculated layers whose LayerTrue is set.
  int TrueCount() const;
};

// messageID and hintID are left as the caller set them where the error kind names none.
void GetLayerQueryErrorMessageIDs(TSVQ_ClassError errorKind, bool singleQuery,
                                  std::uint16_t& messageID, std::uint16_t& hintID);

}  // namespace varnik
