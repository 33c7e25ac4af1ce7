// The build steps that the measurement and the general-data builds of the import engine share:
// where a source field goes and which import fields are linked. Only the engine's sources use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "catalogues/units/UnitAlgebra.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/MesImport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"

namespace varnik {

// The general data's values begin after LOCID and RECID: the protocol counts from there.
inline constexpr std::int32_t kGenDataParameterStart = 2;

struct TGClass_GMesImport::TDestinationInfo {
  // The linked database field; empty without a link.
  std::string FieldName;
  std::int32_t FieldIndex = -1;
  std::unique_ptr<TAffineConstant> Converter;
};

// Every field counts one value when a link reaches it, none otherwise; no column stays fixed.
inline void MarkLinkedFields(const TGClass_GMesImportParameterLink& ALinks, TGClass_FieldDefs& AFields) {
  for (std::int32_t i = 0; i < AFields.FieldCount(); ++i) {
    TGClass_FieldDef& field = *AFields.FieldDef(i);
    field.ValueCount = ALinks.HasDatabaseParameter(field.Field_Name()) ? 1 : 0;
    field.SetIsLastFixedCol(false);
  }
}

}  // namespace varnik
