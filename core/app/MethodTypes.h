// The object manager's method identifiers and how a method is offered.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

// The members carry no explicit numbers, so their position fixes them: MCT_Icon is 0 and MCT_Popup
// is 1. A member put in front of these would shift both, and a value stored earlier as 0 would
// then read as the newcomer. A further call type therefore belongs at the end, and the one-byte
// base leaves room for values up to 255.
enum TMethodCallType : std::uint8_t { MCT_Icon, MCT_Popup };

// The method identifiers of the object manager. Numbers missing here are unused.
enum TMethodIdent : std::uint16_t {
  // CWT_Unknown is what a zero-initialised ident holds, which differs from a restriction whose
  // MethodID was never set: that one reads -1 through MethodIdent(). The 16-bit base cannot hold
  // -1, and casting it to this type gives 65535, so compare idents as 32-bit integers to keep an
  // unset one from looking like a real number.
  CWT_Unknown = 0, CWT_ExecutePIFunc = 1, CWT_Refresh = 2, CWT_OpenDatabase = 3,
  CWT_CloseDatabase = 4, CWT_DBPropertys = 5, CWT_DatabaseConfig = 6, CWT_ProjectCopyAll = 7,
  CWT_LGRBAdd = 8, CWT_LGRBIMPEXT = 9, CWT_EGIS = 10, CWT_DatabaseAddObjects = 11,
  CWT_ObjectTypeUpdatesDB = 12, CWT_ProjectOpen = 13, CWT_ProjectClose = 14, CWT_ProjectCreate = 15,
  CWT_ProjectCreateVAVO = 16, CWT_ProjectBuildVAVO = 17, CWT_ProjectDeleteVAVO = 18,
  // The shared table is applied a single time, which matters for this group: a check for
  // CWT_ProjectAddObjF (22) consults the restriction of CWT_ProjectAddObj (21), while a check for
  // 21 itself moves on to CWT_DatabaseAddObjects (11). Enabling only the restriction of 11
  // therefore leaves 22 unaffected.
  CWT_ProjectDelete = 19, CWT_ProjectCopy = 20, CWT_ProjectAddObj = 21, CWT_ProjectAddObjF = 22,
  CWT_AddLocQuery = 23, CWT_FuncAddObjectGroup = 24, CWT_DelLocQuery = 25, CWT_DelLocGroup = 26,
  CWT_BuildLocQuery = 27, CWT_BuildLocGroup = 28, CWT_ImportObjectGroup = 29,
  CWT_AddToLocGroup = 30, CWT_NewQParams = 31, CWT_DuplQG = 32, CWT_DuplQGProjekt = 33,
  CWT_RefreshGONames = 34, CWT_CalcSyn = 35, CWT_Func_CloseQueryNode = 36,
  CWT_ROVU_ImportExtData = 37, CWT_ROVU_MoveToArchiv = 38, CWT_CreateLoc = 39,
  CWT_CreateLocFunc = 40, CWT_DeleteLoc = 41, CWT_DeleteAllLocs = 42, CWT_DuplicateLocDlg = 43,
  CWT_BASEditor = 44, CWT_GeneralDataGrid = 45, CWT_GPSLocation = 46, CWT_GrfMain = 47,
  CWT_SwitchToVll = 48, CWT_StartSchnitt = 49, CWT_StartLageplan = 50, CWT_ExportSEP = 51,
  CWT_ImportSEP = 52, CWT_ImportDozuvo = 53, CWT_ImportGeneralData = 54, CWT_SendData = 55,
  CWT_DocumentImport = 56, CWT_CreateDatabaseReport = 57, CWT_ExportDT = 58, CWT_ImportDT = 59,
  // The numbering jumps from 61 to 66 here. The explicit 66 is what keeps the gap, since without
  // it CWT_Shutdown would become 62 and no longer match a MethodID stored as 66.
  CWT_SelectLanguage = 60, CWT_SysPass = 61, CWT_Shutdown = 66, CWT_EditVarnikClass = 67,
  CWT_EditUGLConfig = 68, CWT_mX_SystemConfig = 69, CWT_EditDic = 70, CWT_ExportDic = 71,
  CWT_ExportAllDictionaries = 72, CWT_ExtDicProp = 73, CWT_ROVUDict = 74, CWT_ROVUMitarb = 75,
  CWT_ROVUAdressen = 76, CWT_DeleteDictionary = 77, CWT_DRIL_Edit = 78, CWT_DRIL_EditSingle = 79,
  CWT_ManagLT = 80, CWT_LTProp = 81, CWT_DeleteLT = 82, CWT_ExportLT = 83, CWT_ObjectTypeUnits = 84,
  CWT_DataSequenceTypes = 85, CWT_EditSgn = 86, CWT_ImportSig = 87, CWT_ExportCGMSymbols = 88,
  CWT_NewSystemQuery = 89, CWT_EditSystemQuery = 90, CWT_CompareSystemQueries = 91,
  CWT_NewPublication = 92, CWT_EditPublication = 93, CWT_DeletePublication = 94,
  CWT_Publication = 95, CWT_VLQEdit = 96, CWT_VLQManager = 97, CWT_VLQPath = 98, CWT_VLQNew = 99,
  CWT_VLQDelete = 100, CWT_ADCManager = 101, CWT_ADCPreview = 102, CWT_ADCStartMethod = 103,
  CWT_ADCRTF = 104, CWT_FuncADCShowPDF = 105, CWT_FuncADCShowADCL = 106, CWT_StartADCManager = 107,
  CWT_ADCPrintGraphics = 108, CWT_ADCCamera = 109, CWT_VarnikHelpMaker = 110,
  CWT_OnlineUpdate = 111, CWT_MESEditor = 112, CWT_MesDB_DTM = 113, CWT_EditSelection = 114,
  CWT_AddSelection = 115, CWT_DelSelection = 116, CWT_DuplSelection = 117, CWT_SurferIso = 118,
  CWT_MoveMP = 119, CWT_DBConnectionCreate = 120, CWT_DBConnectionEdit = 121,
  CWT_DBConnectionDelete = 122, CWT_SEP3Dict = 123, CWT_ImportQueries = 124,
  CWT_ProjectConvert = 125, CWT_MesDatTypDelete = 126, CWT_MeasurementDataType = 127,
  CWT_MesAutoImport = 128, CWT_MesvalExtension = 129, CWT_XMLConfig = 130, CWT_SHP_Export = 131,
  CWT_GrainConfiguration = 132, CWT_GrainConfigurationImport = 133, CWT_SampleMixer = 134,
  CWT_ROVOD_ImportExtData = 135, CWT_VW_ImportToArchive = 136, CWT_RebuildEGIS = 137,
  CWT_SystemConfig = 138, CWT_VarnikUsersConfig = 139, CWT_SendSysData = 140,
  CWT_ROVOD_Sep3Convert = 141, CWT_KorvelConfig = 142, CWT_Sep3ConvertConfig = 143,
  // 145 is left out, so CWT_ObjConvertConfig needs its written number to stay at 146.
  CWT_SurferISOLine = 144, CWT_ObjConvertConfig = 146, CWT_SurferExport = 147, CWT_GTEditor = 148,
  CWT_DADO_Geothermie = 149, CWT_DatabaseTestVDO = 150, CWT_VarnikMethodTemplate = 151,
  CWT_VarnikMethodTemplateNoModal = 152, CWT_CheckImportValues = 153,
  CWT_ImportMeasurementData = 154, CWT_PaperSizes = 155, CWT_ModelViever = 156,
  CWT_RebuildModelViewer = 157, CWT_ObjectCompare = 158, CWT_CompareVarnikObjects = 159,
  CWT_CompareDataTypesSys = 160, CWT_UnitSystemsConfig = 161, CWT_WebMap = 162, CWT_DeleteLTs = 163,
  CWT_DeleteDTs = 164, CWT_LLUR_UpdateArchive = 165, CWT_MapsManager = 166,
  CWT_OnlineObjectTypeUpdateForce = 167, CWT_PrepareMobileSystem = 168,
  CWT_ObjectCalculateFormulas = 169, CWT_EGISMapOptimize = 170, CWT_PluginConfig = 171,
  CWT_ExecuteNETPlugin = 172, CWT_DatabaseActions = 173, CWT_SystemDatabaseConfig = 174,
  CWT_AddSystemDatabaseConfig = 175, CWT_ImortSystemDatabaseConfigs = 176,
  CWT_DeleteConfigFile = 177, CWT_MethodRestrictionConfig = 178, CWT_ExecuteWPFPlugin = 179,
  // 181 is the highest ident, so a new one can take 182 without touching stored numbers. Adding it
  // here does not restrict it: AddMissingRestrictions works from the restrictable table, and
  // MethodAvailable answers true until an enabled restriction applies to the ident.
  CWT_ExecuteExePlugin = 180, CWT_ProjectCreateNew = 181
};

}  // namespace varnik
