// The results of evaluating layer queries for one object, and the messages that explain why
// a classification of layer queries cannot be shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/Object.h"
#include "core/model/ObjectCollection.h"
#include "core/model/ValueCollections.h"
#include "objects/location/LayerQueryTypes.h"
#include "core/util/FieldTypes.h"
#include "core/util/TranslateOptions.h"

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

class TGClass_Record;
class TGClass_TableStructure;
class TLTO_CalculatedLocTypeVars;

// The object's translator of record macros: the macro's value text, its field type in
// CalcVarType. A function value, so that the location object fills it and the macro parser
// passes it on without knowing the object.
using TOnTranslateRecordData = std::function<std::string(
    std::string_view TextMacro, std::int32_t TranslateLanguage, std::string_view AUnitSystem,
    const TGClass_Record* TranslateRecord, const TGClass_TableStructure& TableStructure,
    const TLTO_CalculatedLocTypeVars& TheValueList, TVarnikFieldType& CalcVarType, std::string_view AnInvid,
    TSVO_TransOpts TransOpts)>;

// The object a layer query evaluates, copied by value into the query before each run.
struct TVarnikObjectLayerQueryInfo {
  std::int32_t ObjectID = 0;
  std::string ObjectDescriptor;
  double GroundWaterLevel = 0;
  bool HasGroundWaterLevel = false;
  double BoreholeElevation = 0;
  TOnTranslateRecordData OnTranslateRecordData;  // may be empty
};

// messageID and hintID are left as the caller set them where the error kind names none.
void GetLayerQueryErrorMessageIDs(TSVQ_ClassError errorKind, bool singleQuery,
                                  std::uint16_t& messageID, std::uint16_t& hintID);

}  // namespace varnik
