// Kinds and options of object type definitions, their cache, variables and updates.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

// Plain enumerations, numbered from 0 in the order written, and the set types built on some of
// them. The second argument of each TEnumSet equals the number of its enumeration's members, so a
// new option goes at the end and that argument grows with it.
enum TErrorType : std::uint8_t { et_Error, et_Warning };

// The zero value is at_OnOpenDB, not at_None, which is 1: a field left at zero does not mean "no
// action".
enum TActionType : std::uint8_t { at_OnOpenDB, at_None };

// Distinct actions, not combinable flags: otd_Add is 0, otd_Delete 1 and otd_Find 2.
enum TOTD_Action : std::uint8_t { otd_Add, otd_Delete, otd_Find };

enum TObjectTypeDefinitionsCacheOption : std::uint8_t { Option_UseDefinitionsCache };
using TObjectTypeDefinitionsCacheOptions = TEnumSet<TObjectTypeDefinitionsCacheOption, 1>;

enum TLocVarCalcMacroType : std::uint8_t {
  cmt_macro, cmt_autocharid, cmt_dbusername, cmt_now, cmt_clear, cmt_WUserName
};

// Here zero does mean none: NoEditor is 0 and the last member, GWSingle_Editor, is 11.
enum TObjectEditorType : std::uint8_t {
  NoEditor, GenDataGrid_Editor, GenData_Editor, Layer_Editor, Sample_Editor, Well_Editor,
  DataSeq_Editor, Pumpingtest_Editor, One2N_Editor, ObjectLink_Editor, DynMesData_Editor,
  GWSingle_Editor
};

enum TDictionaryLoadOption : std::uint8_t {
  dilopt_CheckObjectTypeInstalled, dilopt_LoadTabsDictionaries, dilopt_IgnoreException,
  dilopt_IgnoreSGNSYM
};
using TDictionaryLoadOptions = TEnumSet<TDictionaryLoadOption, 4>;

// The last option, trecfcopt_ObjectNewGUIDs, has ordinal 9, hence the set size of 10.
enum TFormulaCalculationOption : std::uint8_t {
  trecfcopt_EmptyValuesToZero, trecfcopt_OnRecordDuplicate, trecfcopt_DataTypeLabCondition,
  trecfcopt_WithoutChildDataTypes, trecfcopt_ObjectTable, trecfcopt_ObjectCodeScanRecord,
  trecfcopt_ObjectCreate, trecfcopt_ObjectEdit, trecfcopt_ObjectChange, trecfcopt_ObjectNewGUIDs
};
using TFormulaCalculationOptions = TEnumSet<TFormulaCalculationOption, 10>;

// How measurement records are saved; the formula runs drop msop_WithOutMESREGUpdate.
enum TMESSaveOption : std::uint8_t { msop_NewSMPID, msop_KeepSMPID, msop_WithOutMESREGUpdate };
using TMESSaveOptions = TEnumSet<TMESSaveOption, 3>;

enum TAfterDBObjectTypeUpdateAction : std::uint8_t { aou_sndblob };
using TAfterDBObjectTypeUpdateActions = TEnumSet<TAfterDBObjectTypeUpdateAction, 1>;

}  // namespace varnik
