// The detail records collected below records of a complex measurement data type, per sub data
// type, for copying a record tree and for testing it for read-only conditions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_DBData_DataType;
class TGClass_MeasurementDataType;
class TGClass_Record;

// The collected records of one sub data type. Nothing is owned: the records belong to the
// loaded table of the measurement set, which must stay loaded while these are used.
class TComplexDataTypeRecords {
 public:
  const TGClass_MeasurementDataType* DataTypeReference = nullptr;
  TGClass_DBData_DataType* MesdataDataTypeReference = nullptr;
  std::vector<TGClass_Record*> RecordReferences;
};

// The entries in collection order: each sub data type once per collect walk.
class TComplexDataTypeRecordReferences {
 public:
  std::string InfoMsg;
  std::int32_t TotalRecordCount = 0;

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TComplexDataTypeRecords& Item(std::int32_t AIndex) const { return *FItems.at(static_cast<std::size_t>(AIndex)); }
  TComplexDataTypeRecords& Add();
  // The first entry whose data type has that descriptor (ASCII case ignored); null when none.
  TComplexDataTypeRecords* FindDataType(std::string_view DataTypeDescriptor) const;

 private:
  std::vector<std::unique_ptr<TComplexDataTypeRecords>> FItems;
};

// The direct sub data types of a data type, group by group in order.
std::vector<TGClass_MeasurementDataType*> ComplexDirectSubDataTypes(const TGClass_MeasurementDataType& ADataType);

}  // namespace varnik
