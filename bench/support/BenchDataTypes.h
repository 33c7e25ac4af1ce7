// The measurement data type the measurement benchmarks write and read: numeric parameters P01,
// P02, ... of group G01 with the IDs 1, 2, ..., in the small or the large model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "model/tables/FieldDef.h"

namespace varnik {

inline std::unique_ptr<TGClass_MeasurementDataType> BenchNumericDataType(std::string_view ADescriptor,
                                                                         std::int32_t AParameters, bool ALarge) {
  auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  dataType->SetDescriptor(ADescriptor);
  dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Bench");
  for (std::int32_t p = 1; p <= AParameters; ++p) {
    const std::string name = (p < 10 ? "P0" : "P") + std::to_string(p);
    TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp("G01");
    def->SetParam_ID(static_cast<std::uint32_t>(p));
  }
  if (ALarge) dataType->TABLE_SetLDM();
  return dataType;
}

}  // namespace varnik
