// Options of tables, field lists, values and records, and the kinds of field validation.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"
#include "core/util/FieldListOptions.h"

namespace varnik {

enum TSVO_InterpretationType : std::uint8_t {
  tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG, tsvo_AddEmptyMesDS,
  tsvo_ReplaceDecimalDelimiter, tsvo_ReformatDecimals, tsvo_AppendExtMesData,
  tsvo_MakeLayerSelection, tsvo_NWGToNull, tsvo_SampleGroundDescriptionAtTop,
  tsvo_TranslateSpecialStyleSheets, tsvo_BuildSMPDATTIM
};
using TSVO_InterpretationTypes = TEnumSet<TSVO_InterpretationType, 12>;

enum TSVO_TableFieldContentListOption : std::uint8_t {
  tfclo_distinct, tfclo_trim, tfclo_ignoreempty
};
using TSVO_TableFieldContentListOptions = TEnumSet<TSVO_TableFieldContentListOption, 3>;

enum TFieldContentListOption : std::uint8_t { fclop_Trim, fclop_IgnoreEmpty };
using TFieldContentListOptions = TEnumSet<TFieldContentListOption, 2>;

enum TSVO_CopyContentOption : std::uint8_t { tcopyco_EmptyValuesOnly };
using TSVO_CopyContentOptions = TEnumSet<TSVO_CopyContentOption, 1>;

// TLTO_BuildFieldListOption(s): core/util/FieldListOptions.h.

enum TLTO_BuildTableListOption : std::uint8_t {
  lbtlo_ExcludeUnvisible, lbtlo_AddImageIndex, lbtlo_OnlyCalculatedTables, lbtlo_LocalizeIPName,
  lbtlo_LocalizeUIName, lbtlo_UGL_AddDescriptionTypes, lbtlo_CoreTablesOnly, lbtlo_Descriptor
};
using TLTO_BuildTableListOptions = TEnumSet<TLTO_BuildTableListOption, 8>;

enum TAppendFieldsOption : std::uint8_t { appfo_WithoutDuplicates };
using TAppendFieldsOptions = TEnumSet<TAppendFieldsOption, 1>;

enum TVAL_VType : std::uint8_t {
  VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime, VPxTime,
  VLinkV, VUserBtn
};

enum TVAL_InpFldType : std::uint8_t {
  TV_NoDict, TVQC_Single, TVQC_Multi, TVQK_Single, TVQK_SingleNorm, TVQK_Multi, TVKK_NoEditC,
  TVKK_NoEditK, TVKK_EditK
};

enum TMaskItem_Edit_CharCase : std::uint8_t { miechc_Normal, miechc_Lowercase, miechc_Uppercase };

enum TFieldUnitType : std::uint8_t { FieldUnitSystemUnit, FieldAllowUserEditUnit };

enum TRecordLockType : std::uint8_t { rlockt_None, rlockt_HasMeasurements, rlockt_HasDocuments };

enum TRecordReadOnlyType : std::uint8_t {
  rroyt_NotCalculated, rroyt_ReadOnlyConditionTrue, rroyt_ReadOnlyConditionFalse
};

enum TConvertValuesOption : std::uint8_t { usccvop_FormatValues, usccvop_LocalizeDecimalSeparator };
using TConvertValuesOptions = TEnumSet<TConvertValuesOption, 2>;

enum TGoodTableStructureOption : std::uint8_t {
  mgoodtso_ExtendFieldNames, mgoodtso_ExtendUnitDefs
};
using TGoodTableStructureOptions = TEnumSet<TGoodTableStructureOption, 2>;

}  // namespace varnik
