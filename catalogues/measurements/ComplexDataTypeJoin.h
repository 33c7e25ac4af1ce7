// The run-time join record every data type carries: whether it takes part in the current join of
// a complex data type and where its columns lie in the root's wide record.
#pragma once

#include <cstdint>
#include <memory>

namespace varnik {

class TGClass_TableStructure;

struct TComplexDataTypeJoin {
  TComplexDataTypeJoin();
  ~TComplexDataTypeJoin();
  TComplexDataTypeJoin(const TComplexDataTypeJoin&) = delete;
  TComplexDataTypeJoin& operator=(const TComplexDataTypeJoin&) = delete;

  // The root's joined field list; created empty on first use, since most data types never join.
  TGClass_TableStructure& ComplexStructure();
  bool HasComplexStructure() const { return FComplexStructure != nullptr; }

  bool Selected = false;
  bool HasSelectedSubs = false;
  std::int32_t DataTypeStart = -1;
  std::int32_t DataTypeEnd = -1;
  std::int32_t DataTypeSMPID = -1;
  std::int32_t DataTypeParentSMPID = -1;

 private:
  std::unique_ptr<TGClass_TableStructure> FComplexStructure;
};

}  // namespace varnik
