// Small data types for the tests of the measurement tables of an open database.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/LocalizeStrings.h"
#include "model/tables/FieldDef.h"

namespace varnik {

// The data-type classes must be offered before the database fixture registers the classes.
struct TDataTypeClassesProvided {
  TDataTypeClassesProvided() {
    static const bool provided = [] {
      ProvideMeasurementDataTypeClasses();
      return true;
    }();
    (void)provided;
  }
};

// A data type "Probe" with one numeric parameter per name in group G01, numbered from 1.
inline std::unique_ptr<TGClass_MeasurementDataType> NumericDataType(std::string_view descriptor,
                                                                    std::initializer_list<std::string_view> names) {
  auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  dataType->SetDescriptor(descriptor);
  dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Probe");
  std::uint32_t id = 1;
  for (const std::string_view name : names) {
    TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp("G01");
    def->SetParam_ID(id++);
  }
  return dataType;
}

}  // namespace varnik
