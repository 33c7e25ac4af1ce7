// The join record of a data type: its owned joined structure.
#include "catalogues/measurements/ComplexDataTypeJoin.h"

#include "model/tables/TableStructure.h"

namespace varnik {

TComplexDataTypeJoin::TComplexDataTypeJoin() = default;
TComplexDataTypeJoin::~TComplexDataTypeJoin() = default;

TGClass_TableStructure& TComplexDataTypeJoin::ComplexStructure() {
  if (!FComplexStructure) FComplexStructure = TG_Varnik::CreateRuntime<TGClass_TableStructure>();
  return *FComplexStructure;
}

}  // namespace varnik
