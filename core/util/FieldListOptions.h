// The options of the field and parameter lists the editors build. Declared in core because the
// drawing branch asks for these lists too, through the slots the data road fills.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TLTO_BuildFieldListOption : std::uint8_t {
  lbtvo_addsingletable, lbtvo_addallheadtables, lbtvo_addsummaryheadtable, lbtvo_locvars,
  lbtvo_vlqlocvars, lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil, lbtvo_AddMesswerte,
  lbtvo_AddMesswerteHeader, lbtvo_DatTypeTabsOnly, lbtvo_DatTypeTabsExcluse, lbtvo_AppendTabDesc,
  lbtvo_SndForXY, lbtvo_DynForXY, lbtvo_AppendDatTypeDesc, lbtvo_AddTableLocvars,
  lbtvo_AddBegOffsetField, lbtvo_AddKein, lbtvo_AddAuto, lbtvo_SndAddDepth, lbtvo_NumberFieldsOnly,
  lbtvo_TextFieldsOnly, lbtvo_DictionaryFieldsOnly, lbtvo_PrefixDelCharDD, lbtvo_PrefixDelCharNone,
  lbtvo_RemoveUGLStyleSheetFields, lbtvo_FieldNames, lbtvo_FieldNamesDollar, lbtvo_FieldLongOnly,
  lbtvo_AddCASNumber, lbtvo_WithoutReadOnlyField
};
using TLTO_BuildFieldListOptions = TEnumSet<TLTO_BuildFieldListOption, 31>;

}  // namespace varnik
