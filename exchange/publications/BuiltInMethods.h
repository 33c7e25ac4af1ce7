// The built-in publication methods as shells: their names, numbers and (for shape files) the
// produce mode. Each one's run comes with its export; until then Execute raises 1094. Methods
// are made per node and never stored, so a shell loses nothing.
#pragma once

#include <cstdint>

#include "exchange/exports/AGSExport.h"
#include "exchange/exports/BuiltInExportMethods.h"
#include "exchange/exports/MeasurementExport.h"
#include "exchange/exports/SEPExport.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/xml/XmlExportMethod.h"

namespace varnik {

// What a shape-file export writes.
enum TProduceMode : std::uint8_t { prod_Undefined, prod_Points, prod_Lines };

#define VARNIK_BUILT_IN_PUBLICATION_METHOD(ClassType, VUID)            \
  class ClassType : public TGClass_PublicationMethod {                 \
    VARNIK_CLASS_DECLARE()                                             \
                                                                       \
   public:                                                             \
    std::int32_t MethodVUID() const override { return VUID; }          \
  };

VARNIK_BUILT_IN_PUBLICATION_METHOD(TGClass_PublicationMethodSendData, -1)                  // 1272

#undef VARNIK_BUILT_IN_PUBLICATION_METHOD

// Class ID 1243.
class TGClass_PublicationMethodExportSHP : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t MethodVUID() const override { return 64; }

  TProduceMode ProduceMode() const { return FProduceMode; }
  void SetProduceMode(TProduceMode value) { FProduceMode = value; }

 private:
  TProduceMode FProduceMode = prod_Undefined;
};

}  // namespace varnik
