// The enumerations and option sets the whole system shares. Ordinals are stored formats
// (byte items of persistent classes, request parameters): members are never reordered.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/util/EnumSet.h"

namespace varnik {

enum TVarnikNodeAttachMode : std::uint8_t {
  gnaAdd, gnaAddFirst, gnaInsert, gnaAddChild, gnaAddChildFirst
};

enum TVarnikExtNode : std::uint8_t { gen_Object, gen_Mes, gen_None, gen_ADC };

enum TMethodCallType : std::uint8_t { MCT_Icon, MCT_Popup };

enum TExportHeaderType : std::uint8_t {
  meh_None, meh_Shortname, meh_ShortWithUnit, meh_Longname, meh_LongWithUnit, meh_UserDefined
};

enum TExportFileFormat : std::uint8_t { meff_Excel, meff_Access, meff_CSV, meff_UserDefined };

enum TExportFileNameEnhancement : std::uint8_t { mefne_Without, mefne_Date, mefne_DateTime };

enum TVarnikHTTPRequestType : std::uint8_t {
  hrt_GetImage, hrt_GetImageTools, hrt_GetInfoPage, hrt_GetPortalPage, hrt_GetPortalFile,
  hrt_GetPortalData, hrt_GetPortalReport, hrt_ShowDocument, hrt_GetDefaultPage, hrt_GetMap,
  hrt_Admin, hrt_RawData, hrt_SystemData, hrt_WebApp, hrt_Login, hrt_GetPage, hrt_GetData,
  hrt_SetData, hrt_NewData
};

enum TErrorType : std::uint8_t { et_Error, et_Warning };

enum TActionType : std::uint8_t { at_OnOpenDB, at_None };

enum TOTD_Action : std::uint8_t { otd_Add, otd_Delete, otd_Find };

enum TDepthAlign : std::uint8_t { da_Automatic, da_Top, da_Center, da_Bottom };

enum TDataTypeFormulasType : std::uint8_t {
  DataTypeFormulas_DataType, DataTypeFormulas_CodeScanRecord
};

enum TObjectTypeDefinitionsCacheOption : std::uint8_t { Option_UseDefinitionsCache };
using TObjectTypeDefinitionsCacheOptions = TEnumSet<TObjectTypeDefinitionsCacheOption, 1>;

enum TLocVarCalcMacroType : std::uint8_t {
  cmt_macro, cmt_autocharid, cmt_dbusername, cmt_now, cmt_clear, cmt_WUserName
};

enum TDataTypeTableType : std::uint8_t { dttt_tab01, dttt_val, dttt_txt, dttt_dat };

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

enum TSVO_CopyContentOption : std::uint8_t { tcopyco_EmptyValuesOnly };
using TSVO_CopyContentOptions = TEnumSet<TSVO_CopyContentOption, 1>;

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

enum TLTO_BuildTableListOption : std::uint8_t {
  lbtlo_ExcludeUnvisible, lbtlo_AddImageIndex, lbtlo_OnlyCalculatedTables, lbtlo_LocalizeIPName,
  lbtlo_LocalizeUIName, lbtlo_UGL_AddDescriptionTypes, lbtlo_CoreTablesOnly, lbtlo_Descriptor
};
using TLTO_BuildTableListOptions = TEnumSet<TLTO_BuildTableListOption, 8>;

enum TDataTypeFieldListType : std::uint8_t {
  dtfltp_CompleteTable, dtfltp_DatabaseTable, dtfltp_UserParameters, dtfltp_ParametersOnly
};

enum TAppendFieldsOption : std::uint8_t { appfo_WithoutDuplicates };
using TAppendFieldsOptions = TEnumSet<TAppendFieldsOption, 1>;

// varnft_Unknown is the value for a type that cannot be mapped.
enum TVarnikFieldType : std::uint8_t {
  varnft_Text, varnft_Int, varnft_Double, varnft_Date, varnft_TimeStamp, varnft_Blob, varnft_Memo,
  varnft_Unknown
};

enum TFormatNumberOption : std::uint8_t {
  fnop_plus, fnop_elevation, fnop_cutdecimals, fnop_keepdecimals, fnop_absolute, fnop_grad,
  fnop_exponent, fnop_significant
};
using TFormatNumberOptions = TEnumSet<TFormatNumberOption, 8>;

enum TDictionaryBuildListOption : std::uint8_t {
  dicblo_AddEmptyEntry, dicblo_OrderByTreeStructure, dicblo_DefineListLanguage
};
using TDictionaryBuildListOptions = TEnumSet<TDictionaryBuildListOption, 3>;

enum TDictionarySourceType : std::uint8_t { DictSourceVUZ, DictSourceDB, DictSourceXML };
using TDictionarySourceTypes = TEnumSet<TDictionarySourceType, 3>;

enum TCWB_GrammatikType : std::uint8_t {
  gcgrat_unknown, gcgrat_man, gcgrat_frau, gcgrat_es, gcgrat_mehrzahl
};

enum TWB_WhatText : std::uint8_t { DIN, SEP, Klartext, UserDef };

enum TSVO_TransOpt : std::uint8_t {
  to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace, to_WithOutReformat, to_AsRTF,
  to_StringInApostroph, to_DateToFloat, to_WithOutCalc, to_IgnoreUnknownFields, to_WithOutOr,
  to_KeepEmptyFieldMacro, to_AppendBlanks, to_OnlyKlarTexte, to_UseInputLanguage, to_UseUILanguage,
  to_GKtoSymbol, to_SymboltoGK
};
using TSVO_TransOpts = TEnumSet<TSVO_TransOpt, 17>;

enum TSIDOption : std::uint8_t { sido_GetLong, sido_EditMultiLong, sido_DisableTreeSearch };
using TSIDOptions = TEnumSet<TSIDOption, 3>;

enum TObjectEditorType : std::uint8_t {
  NoEditor, GenDataGrid_Editor, GenData_Editor, Layer_Editor, Sample_Editor, Well_Editor,
  DataSeq_Editor, Pumpingtest_Editor, One2N_Editor, ObjectLink_Editor, DynMesData_Editor,
  GWSingle_Editor
};

enum TVarnikMaskType : std::uint8_t {
  gmaskt_GeneralData, gmaskt_GeneralDataWellDesign, gmaskt_GeneralDataLayerData,
  gmaskt_GeneralDataDataSequence, gmaskt_GeneralDataPumpTest, gmaskt_LayerData, gmaskt_SubLayerData,
  gmaskt_FilterData, gmaskt_GridData, gmaskt_GraphicAttributes, gmaskt_Documents,
  gmaskt_SearchAndReplace
};

enum TMaskItem_Edit_CharCase : std::uint8_t { miechc_Normal, miechc_Lowercase, miechc_Uppercase };

enum TObjectLinkType : std::uint8_t { ltNotLinked, ltLocLinked, ltPrbLinked, ltFilLinked };

enum TMaskSelectionOption : std::uint8_t {
  mslop_AutoSelectPrimaryMask, mslop_ShowDialog, mslop_AllowDialog
};
using TMaskSelectionOptions = TEnumSet<TMaskSelectionOption, 3>;

enum TNodeInvTypeCollection : std::uint8_t { ColNodeInvTypeFirstOnly, ColNodeInvTypeAll };

enum TEditorNavigation : std::uint8_t {
  engd_GotoFirst, engd_GotoLast, engd_GotoPrev, engd_GotoNext, engd_Create
};

enum TMesEditRulerRangeEditType : std::uint8_t { tlre_buttoncalendar, tlre_buttonedit, tlre_edit };

enum TVAL_VType : std::uint8_t {
  VNoV, VPxPV, VRangeV, VStrLV, VRealV, VDictV, VDictComboV, VMemoV, VPxDate, VPxDateTime, VPxTime,
  VLinkV, VUserBtn
};

enum TVAL_InpFldType : std::uint8_t {
  TV_NoDict, TVQC_Single, TVQC_Multi, TVQK_Single, TVQK_SingleNorm, TVQK_Multi, TVKK_NoEditC,
  TVKK_NoEditK, TVKK_EditK
};

enum TInputPropertyVariationType : std::uint8_t {
  ipnt_constant, ipnt_list, ipnt_increment, ipnt_statistic, ipnt_novalue, ipnt_auto,
  ipnt_listAllButton
};

// gstr_automatic stands for the user's language.
enum TResourceLanguage : std::uint8_t {
  gstr_automatic, gstr_german, gstr_english, gstr_dutch, gstr_france, gstr_russian, gstr_italian,
  gstr_portugese, gstr_turkish, gstr_spanish, gstr_polish, gstr_swedish
};
using TResourceLanguages = TEnumSet<TResourceLanguage, 12>;

enum TScaleUnit : std::uint8_t { su_cm, su_m, su_in, su_ft };

enum TBuildLocalizeStringType : std::uint8_t {
  BuildLocalizeUIString, BuildLocalizeDataInputString, BuildLocalizeLanguageString
};

enum TFieldUnitType : std::uint8_t { FieldUnitSystemUnit, FieldAllowUserEditUnit };

enum TGL_OType : std::uint8_t {
  GLOT_Null, GLOT_ZoomIn, GLOT_ZoomOut, GLOT_GraphicBasic, GLOT_Free01, GLOT_Varnik3DrawRectangle,
  GLOT_Free02, GLOT_Varnik3DrawEllipse, GLOT_Varnik3DrawCircle, GLOT_Varnik3DrawText,
  GLOT_Varnik3DrawLine, GLOT_Varnik3DrawPolyLine, GLOT_PolyEdit, GLOT_Varnik3DrawPicture,
  GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawDepthScale, GLOT_DrawGWater, GLOT_DrawSamples,
  GLOT_DrawVarText, GLOT_GraphicGroup, GLOT_DrawRectangle, GLOT_DrawEllipse, GLOT_DrawCircle,
  GLOT_DrawText, GLOT_DrawLine, GLOT_DrawPolyLine, GLOT_DrawPicture, GLOT_SObjectFrame,
  GLOT_Varnik3DrawLog, GLOT_Varnik3DrawWell, GLOT_Varnik3DrawDepthScale, GLOT_Varnik3DrawGWater,
  GLOT_Varnik3DrawSamples, GLOT_Varnik3DrawVarText, GLOT_DrawDataSequence,
  GLOT_Varnik3DrawDataSequence, GLOT_Varnik3Symbol, GLOT_DrawSymbol, GLOT_DrawSymbolLog,
  GLOT_Varnik3DrawSymbolLog, GLOT_DrawVarPicture, GLOT_Free03, GLOT_DrawGDChart, GLOT_Free04,
  GLOT_DrawReport, GLOT_DrawSectionHorScale, GLOT_PAN, GLOT_MObjectFrame, GLOT_SectionTool,
  GLOT_DrawGraphicLegend, GLOT_PenTool, GLOT_SitePlan, GLOT_DrawSectionObjectInfo
};
using TGL_OTypes = TEnumSet<TGL_OType, 54>;

enum TGL_PUType : std::uint8_t { GLPU_Delete, GLPU_Text, GLPU_Move, GLPU_Master, GLPU_NoMaster };

enum TGL_DestType : std::uint8_t { GLDT_Screen, GLDT_Printer, GLDT_DXF, GLDT_HTML };

enum TGrfExpOutLineType : std::uint8_t { exolt_linepoly, exolt_ellipse, exolt_circle, exolt_arc };

enum TArangeDirection : std::uint8_t { ardir_Backward, ardir_Forward };

enum TClassConnectOption : std::uint8_t { frclco_AppendData, frclco_KeepFrameQueryParams };
using TClassConnectOptions = TEnumSet<TClassConnectOption, 2>;

enum TCreateMetaFileOption : std::uint8_t {
  CrMO_DrawAll, CrMO_CreateWMF, CrMO_UsePageExtend, CrMo_WithOutNewCalsDraw
};
using TCreateMetaFileOptions = TEnumSet<TCreateMetaFileOption, 4>;

enum TTimeRange : std::uint8_t {
  tiaxrt_minutes, tiaxrt_hours, tiaxrt_days, tiaxrt_months, tiaxrt_years, tiaxrt_halfyears,
  tiaxrt_singlemonth, tiaxrt_singlehalfyear, tiaxrt_allyears, tiaxrt_weeks
};

enum TTimeRangePos : std::uint8_t { tiaxp_begin, tiaxp_middle };

enum TTimeSlotDirection : std::uint8_t { tisldir_both, tisldir_backward };

enum TDataTypeLoadMode : std::uint8_t { dtlm_all, dtlm_timerange };

enum TGraphicState : std::uint8_t {
  gsta_InBackStepStore, gsta_InRemoveFromUI, gsta_InFirstCalculation
};
using TGraphicStates = TEnumSet<TGraphicState, 3>;

enum TGraphPictureType : std::uint8_t {
  gpt_empty, gpt_bmp, gpt_wmf, gpt_varnik, gpt_mcm, gpt_Layoutlist, gpt_adc, gpt_classdata,
  gpt_BarCode
};

enum TPlacementCorner : std::uint8_t {
  pc_TopLeft, pc_TopCenter, pc_TopRight, pc_CenterLeft, pc_CenterCenter, pc_CenterRight,
  pc_BottomLeft, pc_BottomCenter, pc_BottomRight
};

enum TEGISMapMode : std::uint8_t { emm_Interactive, emm_Layout };

enum TGraphVarPictureSource : std::uint8_t {
  gvps_file, gvps_layoutlist, gvps_adc, gvps_classdata, gvps_BarCode
};

enum TGraphPictureADCLink : std::uint8_t {
  gpadcl_database, gpadcl_project, gpadcl_location, gpadcl_invid
};

enum TGWaterCalculation : std::uint8_t {
  GWaterCalculation_None, GWaterCalculation_GWTYPE, GWaterCalculation_DrillWaterlevels,
  GWaterCalculation_GW, GWaterCalculation_OENORM
};

enum TTimeLineCalculationOption : std::uint8_t {
  tlcop_NULLNumericToZero, tlcop_SortResultByTime, tlcop_AddSMPIDs, tlcop_AddNULLValuePoints
};
using TTimeLineCalculationOptions = TEnumSet<TTimeLineCalculationOption, 4>;

enum TSV_DataSequenceSource : std::uint8_t {
  dsqsource_DataSequence, dsqsource_Samples, dsqsource_Layers, dsqsource_GeneralData,
  dsqsource_MESSamples, dsqsource_MESObject, dsqsource_MESFilters, dsqsource_Query
};

enum TCTO_DiagrammTyp : std::uint8_t {
  gdtUnknown, gdtTri, gdtXY, gdtTimeLine, gdtGeneseBbg, gdtPiper, gdtDurov, gdtSingleCharts,
  gdtGrain, gdtSchoeller, gdtRose, gdtCircle, gdtStiff, gdtBoxplot, gdtHistogram, gdtDurovN
};

enum TSymDrawType : std::uint8_t {
  SymNull, SymEllipse, SymRectangle, SymLine, SymPoly, SymArc, SymChord, SymPie, SymCircle
};

enum TSgnDrawType : std::uint8_t {
  SgnInvalid, SgnNull, Sgn12a, Sgn12b, Sgn12c, Sgn4, Sgn1A, Sgn1B, SgnWA, SgnWB, SgnAddA, SgnAddB
};

enum TSignStyle : std::uint8_t {
  sbsNone, sbsBitMap, sbsVector, sbsSymbol, sbsColor, sbsLine, sbsFont, sbsUsrFill, sbsUsrLine,
  sbsUsrFont, sbsUsrSymb, sbsUniqueColor, sbsUsrColor, sbsCharSet
};

enum TGLBT_FillType : std::uint8_t { FTGL_Brush, FTGL_Vector };

enum TLayerSignType : std::uint8_t {
  dlogst_auto, dlogst_merge, dlogst_nen, dlogst_maincols, dlogst_firstmainprozent,
  dlogst_mainprozent
};

enum TLegendItemType : std::uint8_t {
  legit_NotSpecified, legit_LayerMainSign, legit_LayerSubSign, legit_Consistency, legit_Samples,
  legit_Groundwater, legit_LayerComponent, legit_MeasurementPoint
};
using TLegendItemTypes = TEnumSet<TLegendItemType, 8>;

enum TBuildQueryTemplateOption : std::uint8_t {
  bqtop_AddLOCREG, bqtop_AddVLQTabs, bqtop_AddSystemQueries, bqtop_AddUserJoins, bqtop_AddUserSQL
};
using TBuildQueryTemplateOptions = TEnumSet<TBuildQueryTemplateOption, 5>;

enum TVDO_ValidDatabase : std::uint8_t {
  vdoValidDB_IsValid, vdoValidDB_ConStrEmpty, vdoValidDB_FileNotFound
};

enum TGoodTableStructureOption : std::uint8_t {
  mgoodtso_ExtendFieldNames, mgoodtso_ExtendUnitDefs
};
using TGoodTableStructureOptions = TEnumSet<TGoodTableStructureOption, 2>;

enum TGQ_QueryType : std::uint8_t {
  gqgqt_AllObjects, gqgqt_LocTypes, gqgqt_User, gqgqt_InvTypes, gqgqt_UserSys, gqgqt_ExtObj,
  gqgqt_SysExecute, gqgqt_SysTemplate, gqgqt_VirtualProjekt, gqgqt_AllObjectsReplace
};

enum TGQ_QueryExecuteType : std::uint8_t { gqqet_sqlselect, gqqet_group };

enum TGQ_QueryResultType : std::uint8_t { gqqrt_loc, gqqrt_mes };
using TGQ_QueryResultTypes = TEnumSet<TGQ_QueryResultType, 2>;

enum TGQ_QueryParentNodeType : std::uint8_t {
  gqqn_Database, gqqn_DatabaseQueries, gqqn_Project, gqqn_ProjectQueries, gqqn_Location,
  gqqn_Mespoint
};

enum TGQ_QueryDestNodeLevel : std::uint8_t { gqqnl_database, gqqnl_project };

enum TGQ_SingleQueryType : std::uint8_t {
  gqsqt_DefaultJoin, gqsqt_UserJoin, gqsqt_UserSQL, gqsqt_UserTemplate
};

enum TGQ_SingleQueriesSort : std::uint8_t { gqsqs_NoSort, gqsqs_AscSort, gqsqs_DescSort };

enum TGQ_DetectTableStructureOption : std::uint8_t {
  dtsopt_LongTableNames, dtsopt_DetectExternalTimeStampFields, dtsopt_DetectVarnikTablesOnly
};
using TGQ_DetectTableStructureOptions = TEnumSet<TGQ_DetectTableStructureOption, 3>;

enum TGQ_QueryBuildSQLOption : std::uint8_t {
  qbusqlo_GIS, qbusqlo_Preview, qbusqlo_Execute, qbusqlo_NoDistinct
};
using TGQ_QueryBuildSQLOptions = TEnumSet<TGQ_QueryBuildSQLOption, 4>;

enum TGQ_ParamsSourceOption : std::uint8_t {
  tsqps_DefaultValue, tsqps_LastValue, tsqps_DisableDialog
};
using TGQ_ParamsSourceOptions = TEnumSet<TGQ_ParamsSourceOption, 3>;

enum TGQResultObjectType : std::uint8_t { tmofot_location, tmofot_mespoint };
using TGQResultObjectTypes = TEnumSet<TGQResultObjectType, 2>;

enum TSQLParamType : std::uint8_t {
  SQLParamType_Numeric, SQLParamType_String, SQLParamType_Date, SQLParamType_DateTime,
  SQLParamType_Replace
};

enum TSelectorParamType : std::uint8_t { tspt_without, tspt_string, tspt_numeric, tspt_date };

enum TPlausibilityCalculationOption : std::uint8_t {
  tplclcopt_DontCalcEmptyParameters, tplclcopt_ObjectTranslateMacro
};
using TPlausibilityCalculationOptions = TEnumSet<TPlausibilityCalculationOption, 2>;

enum TFormulaCalculationOption : std::uint8_t {
  trecfcopt_EmptyValuesToZero, trecfcopt_OnRecordDuplicate, trecfcopt_DataTypeLabCondition,
  trecfcopt_WithoutChildDataTypes, trecfcopt_ObjectTable, trecfcopt_ObjectCodeScanRecord,
  trecfcopt_ObjectCreate, trecfcopt_ObjectEdit, trecfcopt_ObjectChange, trecfcopt_ObjectNewGUIDs
};
using TFormulaCalculationOptions = TEnumSet<TFormulaCalculationOption, 10>;

enum TPJ_DeleteObjectOption : std::uint8_t {
  doopt_CheckRemoveObjectFromGroups, doopt_WithoutMeasurements
};
using TPJ_DeleteObjectOptions = TEnumSet<TPJ_DeleteObjectOption, 2>;

enum TAddObjectOption : std::uint8_t {
  ObjectOption_RemoveLink, ObjectOption_UseObjectID, DocumentOption_HandleDocuments,
  DocumentOption_Synchronize, DocumentOption_Update, DocumentOption_AddNew,
  MeasurementOption_HandleMeasurements, MeasurementOption_AddMissingDataTypes,
  MeasurementOption_AddMissingMesParameters, MeasurementOption_SkipEmptyDataTypes
};
using TAddObjectOptions = TEnumSet<TAddObjectOption, 10>;

enum TObjectTypeRegisterOption : std::uint8_t {
  otrop_MustExist, otrop_WithoutLoadingDictionaries, otrop_LoadTabsDictionaries
};
using TObjectTypeRegisterOptions = TEnumSet<TObjectTypeRegisterOption, 3>;

enum TExcelTarget : std::uint8_t {
  ExcelTarget_None, ExcelTarget_OneLayoutReportTabs, ExcelTarget_SFrameOneFile,
  ExcelTarget_SFrameManyFiles
};

enum TMesPointNameListType : std::uint8_t { mponlt_dictionary, mponlt_simple };

enum TProjectNeedOption : std::uint8_t { prnop_AllowChooseDB };
using TProjectNeedOptions = TEnumSet<TProjectNeedOption, 1>;

enum TVarnikObjectTypeUnits : std::uint8_t { tgotu_metric, tgotu_imperial };

enum TPJO_LockInvMode : std::uint8_t { lim_OnLoad, lim_OnRuntime };

enum TObjectLoadOption : std::uint8_t {
  oblopt_LockMeasurementPoints, oblopt_LoadTabsDictionaries, oblopt_RemoveParameterViews,
  oblopt_NoRegisterDictionaries, oblopt_WithoutGeneralDataDefaults
};
using TObjectLoadOptions = TEnumSet<TObjectLoadOption, 5>;

enum TDictionaryLoadOption : std::uint8_t {
  dilopt_CheckObjectTypeInstalled, dilopt_LoadTabsDictionaries, dilopt_IgnoreException,
  dilopt_IgnoreSGNSYM
};
using TDictionaryLoadOptions = TEnumSet<TDictionaryLoadOption, 4>;

enum TSVO_SndListType : std::uint8_t { sndlt_all, sndlt_pcpt, sndlt_dp, sndlt_gds };

enum TSVO_DesignProfilType : std::uint8_t {
  dpt_user, dpt_singleLayer, dpt_doubleLayer, dpt_rename
};

enum TPJO_SaveLOCOption : std::uint8_t { slo_CalcUpdateFlags, slo_History, slo_ExtractDSBlobs };
using TPJO_SaveLOCOptions = TEnumSet<TPJO_SaveLOCOption, 3>;

enum TRecordLockType : std::uint8_t { rlockt_None, rlockt_HasMeasurements, rlockt_HasDocuments };

enum TRecordReadOnlyType : std::uint8_t {
  rroyt_NotCalculated, rroyt_ReadOnlyConditionTrue, rroyt_ReadOnlyConditionFalse
};

enum TMesPointRegType : std::uint8_t { mprt_Unknown, mprt_LocReg, mprt_FilReg, mprt_PrbReg };

enum TAssignLayerVersionResult : std::uint8_t {
  SourceNotFound, DestinationReplace, DestinationAdd
};

enum TCategorieTableType : std::uint8_t {
  CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest, CatT_SaveWellDesign
};

enum TDynamicUnit : std::uint8_t {
  tdu_meter, tdu_feet, tdu_cmeter, tdu_inches, tdu_mmeter, tdu_kpa, tdu_ksf, tdu_nmmdeg,
  tdu_inpddeg, tdu_m3, tdu_in3, tdu_knm3, tdu_pcf, tdu_ml, tdu_ft3, tdu_gcm, tdu_gin, tdu_cm3,
  tdu_mgm3, tdu_lbft3, tdu_mpa
};
// The fixed symbol of each unit, indexed by ordinal.
inline constexpr std::array<std::string_view, 21> DynamicUnitSymbols = {
  "m", "ft", "cm", "in", "mm", "kPa", "ksf", "Nmm/deg", "in*lb/deg", "m3", "in3", "kN/m3", "pcf",
  "ml", "ft3", "g/cm", "g/in", "cm3", "Mg/m3", "lb/ft3", "MPa"
};

enum TConvertValuesOption : std::uint8_t { usccvop_FormatValues, usccvop_LocalizeDecimalSeparator };
using TConvertValuesOptions = TEnumSet<TConvertValuesOption, 2>;

// Ordinal = position in the picture-extension table.
enum TVarnikImageFormat : std::uint8_t {
  gifmt_unknown, gifmt_jpeg, gifmt_jpg, gifmt_bmp, gifmt_png, gifmt_tiff, gifmt_ico, gifmt_pcx,
  gifmt_tif
};

enum TMESDataModelConversion : std::uint8_t { mdmc_toLDM, mdmc_toSDM };

enum TMESLoadOption : std::uint8_t {
  mlopt_LoadExtMesVal, mlopt_LoadSMPIds, mlopt_InterpreteNumeric, mlopt_SortByDepth,
  mlopt_GetStatParams, mlopt_CountTimeRange, mlopt_LoadTimeInterval, mlopt_IntervalChanged
};
using TMESLoadOptions = TEnumSet<TMESLoadOption, 8>;

enum TMESSaveOption : std::uint8_t { msop_NewSMPID, msop_KeepSMPID, msop_WithOutMESREGUpdate };
using TMESSaveOptions = TEnumSet<TMESSaveOption, 3>;

enum TMESInsertDetailRecordOption : std::uint8_t {
  midro_ClearGuid, midro_WithoutRootRecord, midro_AddToMesdataDataType, midro_ShowProgress
};
using TMESInsertDetailRecordOptions = TEnumSet<TMESInsertDetailRecordOption, 4>;

enum TMESAddDataTypeOption : std::uint8_t { madtop_AskLDM };
using TMESAddDataTypeOptions = TEnumSet<TMESAddDataTypeOption, 1>;

enum TMESDescriptionType : std::uint8_t { mesdest_NotDefined, mesdest_System, mesdest_Database };

enum TPlausiMode : std::uint8_t { pm_Plausible, pm_UnPlausible };

enum TPlausiType : std::uint8_t { pt_Error, pt_Message, pt_RecordReadOnly };
using TPlausiTypes = TEnumSet<TPlausiType, 3>;

enum TPlausiState : std::uint8_t { pstate_notCalculated, pstate_Calculated, pstate_CalcException };

enum TDataTypeListOption : std::uint8_t { datatlopt_ComplexDataTypes, datatlopt_AddImage };
using TDataTypeListOptions = TEnumSet<TDataTypeListOption, 2>;

enum TAfterDBObjectTypeUpdateAction : std::uint8_t { aou_sndblob };
using TAfterDBObjectTypeUpdateActions = TEnumSet<TAfterDBObjectTypeUpdateAction, 1>;

enum TCurveFitType : std::uint8_t {
  cft_LinearFit, cft_ParabolFit, cft_PolyFit, cft_HyperbolFit, cft_LogFit, cft_Exponential,
  cft_LogFit2, cft_Exponential2
};

enum TGDTimeLineSerieType : std::uint8_t {
  gdtlsData, gdtlsAggregation, gdtlsFixedLine, gdtlsRegression, gdtlsGenerator,
  gdtlsCheckedFixedLine
};
using TGDTimeLineSerieTypeSet = TEnumSet<TGDTimeLineSerieType, 6>;

enum TStiffRecordType : std::uint8_t { srt_First, srt_Last };

enum TStartViewType : std::uint8_t { svt_FullExtent, svt_Userdefined };

enum TEGIS_LoadMode : std::uint8_t { UseThreadLoading, UseCompleteLoading };

enum TProjectAssignment : std::uint8_t { pa_Manuel, pa_FromMap };

enum TLoginType : std::uint8_t { nt_DesktopLogin, nt_WebLogin };

enum TExportMode : std::uint8_t { em_Query, em_singleObject };

enum TGeometryMode : std::uint8_t { gmPoint, gmMultipoint, gmLine, gmPolygon };
using TSupportedGeometries = TEnumSet<TGeometryMode, 4>;

enum TEGISLayerType : std::uint8_t {
  lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_VarnikQuery, lt_ECW, lt_TIFF, lt_VarnikVGF, lt_GRD, lt_IMG,
  lt_CSV, lt_WMS, lt_MIF, lt_KML, lt_TMS, lt_MDB, lt_PNG, lt_GML, lt_WMTS, lt_GEOJSON, lt_ALL
};
using TEGISLayerClass = TEnumSet<TEGISLayerType, 21>;

enum TADCObjectNode : std::uint8_t {
  adcn_Unknown, adcn_DataBase, adcn_Project, adcn_Location, adcn_Measurementpoint
};
using TADCObjectNodes = TEnumSet<TADCObjectNode, 5>;

enum TADC_TreeEntryType : std::uint8_t {
  AdcTet_Unknown, AdcTet_Folder, AdcTet_Document, AdcTet_Database, AdcTet_Project, AdcTet_Location,
  AdcTet_InvId
};

enum TADCZipOption : std::uint8_t { zo_Userdefined, zo_compressedOnly, zo_uncompressedOnly };

// Sets over the byte values 0..255.
using TLTO_TabSet = TByteSet;
using CWB_GWSet = TByteSet;

// The method identifiers of the object manager. Numbers missing here are unused.
enum TMethodIdent : std::uint16_t {
  CWT_Unknown = 0, CWT_ExecutePIFunc = 1, CWT_Refresh = 2, CWT_OpenDatabase = 3,
  CWT_CloseDatabase = 4, CWT_DBPropertys = 5, CWT_DatabaseConfig = 6, CWT_ProjectCopyAll = 7,
  CWT_LGRBAdd = 8, CWT_LGRBIMPEXT = 9, CWT_EGIS = 10, CWT_DatabaseAddObjects = 11,
  CWT_ObjectTypeUpdatesDB = 12, CWT_ProjectOpen = 13, CWT_ProjectClose = 14, CWT_ProjectCreate = 15,
  CWT_ProjectCreateVAVO = 16, CWT_ProjectBuildVAVO = 17, CWT_ProjectDeleteVAVO = 18,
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
  CWT_ExecuteExePlugin = 180, CWT_ProjectCreateNew = 181
};

// Image indices of tree and list nodes. Numbers missing here are unused.
enum CPR_PropertiesImages : std::uint16_t {
  PR_Empty = 0, PR_TreeLine = 1, PR_TreeZweig = 2, PR_CheckedDis = 3, PR_UnCheckedDis = 4,
  PR_GrfScale = 5, PR_SondParamAchse = 6, PR_SondTiefenAchse = 7, PR_SondSeries = 8,
  PR_SondSerie = 9, PR_SondGitter = 10, PR_Layer = 11, PR_Line = 12, PR_Polyline = 13,
  PR_ActLayer = 14, PR_Rectangle = 15, PR_Circle = 16, PR_Checked = 17, PR_Ellipse = 18,
  PR_Symbol = 19, PR_SelectedObjects = 20, PR_Text = 21, PR_SVQuery = 22, PR_Borehole = 23,
  PR_Position = 24, PR_DataSource = 25, PR_Font = 26, PR_LogGraphic = 27, PR_LogBorhole = 28,
  PR_ImageDocDB = 29, PR_Sign = 30, PR_Outline = 31, PR_Symboltype = 32, PR_Hammer = 33,
  PR_TextParams = 34, PR_SymbolSignOutLine = 35, PR_SObjectFrame = 36, PR_SVQueryFile = 37,
  PR_SVQueryInput = 38, PR_LogLine = 39, PR_Plasticity = 40, PR_Filter = 41,
  PR_LogSpecialElements = 42, PR_MainLayers = 43, PR_SubLayers = 44, PR_Gear = 45,
  PR_SignLevel = 46, PR_Picture = 47, PR_VarPicture = 48, PR_WordDocDB = 49, PR_VarText = 50,
  PR_DepthScale = 51, PR_VerSkala = 52, PR_WordDocLink = 53, PR_DataSeqLayout = 54,
  PR_HorSkala = 55, PR_DataSeqDrawType = 56, PR_DataSeq = 57, PR_DataSeqSeries = 58,
  PR_GraphicMain = 59, PR_Page = 60, PR_GraphicObjects = 61, PR_SimpleGroup = 62,
  PR_SubLayerArea = 63, PR_DataSeqTable = 64, PR_DataSeqCurve = 65, PR_DataSeqPeaks = 66,
  PR_DataSeqLink = 67, PR_SOColors = 68, PR_SOMergedSign = 69, PR_Configure = 70, PR_Report = 71,
  PR_ExcelDocDB = 72, PR_ExcelDocLink = 73, PR_AcrobatDocDB = 74, PR_AcrobatDocLink = 75,
  PR_SampleGraphic = 76, PR_DrawSamples = 77, PR_DrawGWater = 78, PR_GWaterGraphic = 79,
  PR_HorScale = 80, PR_Piezo = 81, PR_Piezos = 82, PR_Well = 83, PR_PaletteSign = 84,
  PR_Palette = 85, PR_SingleColor = 86, PR_SingleLine = 87, PR_Fonts = 88, PR_ImageDocLink = 89,
  PR_Query = 90, PR_QueryOutOfDate = 91, PR_QueryMissing = 92, PR_Delete = 93,
  PR_SitePlanFrame = 94, PR_VarnikLogo = 95, PR_Objects = 96, PR_SingleLoc = 97, PR_SingleInv = 98,
  PR_Project = 99, PR_Zauberstab = 100, PR_ProjectOpen = 101, PR_Papierkorb = 102,
  PR_ProjectCopy = 103, PR_ProjectCopyAll = 104, PR_ProjectAddObjects = 105, PR_Eye = 106,
  PR_InputMask = 107, PR_ProjectVConversion = 108, PR_Free_Stoffgruppe = 109, PR_Parameter = 110,
  PR_Datentyp = 111, PR_Link = 112, PR_MObjectFrame = 113, PR_GDChart = 114, PR_Triangle = 115,
  PR_GDChartLayout = 116, PR_GDChartPointLabel = 117, PR_GISLayerDB = 118, PR_Selector = 119,
  PR_TableSelection = 120, PR_Selectors = 121, PR_DatTypes = 122, PR_XYChart = 123,
  PR_XYChartXAxis = 124, PR_GDChartSerie = 125, PR_Locations = 126, PR_TreeView = 127,
  PR_LocationDuplicate = 128, PR_Folder = 129, PR_ImportExport = 130, PR_ListComparison = 131,
  PR_Parameters = 132, PR_ReportStat = 133, PR_GDTimeLine = 134, PR_RightVerAxis = 135,
  PR_PiperChart = 136, PR_DurovChart = 137, PR_GeneseChart = 138, PR_Time = 139,
  PR_TimeLineSpecial = 140, PR_TimeLineGraphic = 141, PR_CellDesign = 142, PR_CellDesigns = 143,
  PR_LayoutList = 144, PR_Layout = 145, PR_Databases = 146, PR_DatabaseLink = 147,
  PR_ChartDesign = 148, PR_UserPolyLines = 149, PR_UserPolyLine = 150, PR_UserPolyLinePoints = 151,
  PR_UserPolyPoint = 152, PR_Brille = 153, PR_Plus = 154, PR_Minus = 155, PR_HelpDoc = 156,
  PR_DocManager = 157, PR_MultiInv = 158, PR_MSOffice = 159, PR_MSWord = 160, PR_MSExcel = 161,
  PR_NavigateDown = 162, PR_SQL = 163, PR_PDA = 164, PR_GIS = 165, PR_ISOLinie = 166,
  PR_CrossSection = 167, PR_Dictionaries = 168, PR_Dictionary = 169, PR_LocTypes = 170,
  PR_LocType = 171, PR_Signature = 172, PR_SymbolDef = 173, PR_VarnikLogoAndCD = 174,
  PR_PasswordEdit = 175, PR_Fragezeichen = 177, PR_Hotlink = 178, PR_GISSelection = 179,
  PR_YellowLayers = 180, PR_Zeiger = 181, PR_SimpleElements = 182, PR_ZauberParameter = 183,
  PR_Order = 184, PR_Scaling = 185, PR_Legend = 186, PR_LegendItem = 187, PR_ReportHeader = 188,
  PR_QVConfig = 189, PR_World = 190, PR_Refresh = 191, PR_DuplicateQuery = 192,
  PR_Objektgroup = 193, PR_GISConfig = 194, PR_Printer = 195, PR_Setup = 196, PR_Help = 197,
  PR_Network = 198, PR_ArangeAbsolut = 199, PR_Zirkel = 200, PR_GrafikExportImport = 201,
  PR_ComplexElements = 202, PR_File = 203, PR_NULLDoc = 204, PR_LaborKolben = 205,
  PR_ReportLine = 206, PR_Keys = 207, PR_KeyFile = 208, PR_Regresh2 = 209, PR_SingleLayer = 210,
  PR_SubLayerAreas = 211, I_HardDisk = 212, I_Floppy = 213, I_CDRom = 214, I_Remote = 215,
  I_HardDiskOpen = 216, I_RemoteOpen = 217, I_FloppyOpen = 218, I_CDRomOpen = 219,
  I_DataBaseOpen = 220, PR_Preview = 221, I_LocTypes = 222, I_WWWDatabaseOpen = 223,
  I_SysQuery = 224, I_SysGroup = 225, I_InvTypes = 226, PR_MGP_GraphicDB = 227, I_ADCNULL = 228,
  I_LocHasINV = 229, I_LocHasINVADC = 230, I_LocHasADC = 231, I_LocNoINVADC = 232, I_LocNoINV = 233,
  I_LocNoADC = 234, I_ConfigLocQuery = 235, I_ConfigMesQuery = 236, I_ADCDBOpen = 237,
  I_ExtObj = 238, I_ExtObjGroup = 239, I_ExtObjSingle = 240, I_ExtObjGroups = 241,
  I_InvHasINV = 242, I_InvHasINVADC = 243, I_InvHasADC = 244, I_InvNoINVADC = 245,
  PR_GISLayerLink = 246, I_SFrameNoObject = 247, I_MFrameNoObject = 248, I_LocLink = 249,
  I_INVLink = 250, PR_Thickness = 251, PR_LayerSequence = 252, PR_PortalLink = 253,
  PR_SortASC = 254, PR_SortDESC = 255, PR_Close = 256, PR_BlankReport = 257, PR_AutoQuery = 258,
  PR_COMPlugin = 259, PR_Queries = 260, PR_PieChart = 261, PR_BarChart = 262, PR_XML = 263,
  PR_Attributes = 264, PR_Attribute = 265, PR_LayoutReport = 266, PR_Guardian = 267,
  PR_EMailServer = 268, PR_Portal = 269, PR_XMLs = 270, PR_XMLEdit = 271, PR_EMail = 272,
  PR_PeriodicReport = 273, PR_XMLNode = 274, PR_XMLNodes = 275, PR_VBA_Module = 276,
  PR_VBA_Project = 277, PR_GraphPercent = 278, PR_Graph = 279, PR_StackPercent = 280,
  PR_Stack = 281, PR_PieBar = 282, PR_AlarmReport = 283, PR_VarTextOK = 284, PR_CheckBoxesOK = 285,
  PR_PlausiReport = 286, PR_PortalLayout = 287, PR_GrainFilters = 288, PR_GrainFilter = 289,
  PR_Areometer = 290, PR_Favoured = 291, PR_Regulations = 292, PR_Regulation = 293,
  PR_GrainLow = 294, PR_Server = 295, PR_Service = 296, PR_WebService = 297, PR_ImageServer = 298,
  PR_PortalServer = 299, PR_CurveArea = 300, PR_CurveType = 301, PR_Methods = 302, PR_Mail = 303,
  PR_NewGroup = 304, PR_AddToGroup = 305, PR_RemFromGroup = 306, PR_GrainChart = 307,
  PR_MesFrequency = 308, PR_ExtValueRange = 309, PR_Users = 310, PR_Geothermic = 311,
  PR_DataSeqCurveSymbols = 312, PR_ZoomLayer = 313, PR_DataSeqSymbols = 314, PR_DataSeqBar = 315,
  PR_LayerProperties = 316, PR_SMS = 317, PR_Statistic = 318, PR_Statistics = 319, PR_Google = 320,
  PR_MultiScale = 321, PR_MagGlass = 322, PR_GrainConfig = 323, PR_DuplicateGroup = 324,
  PR_CodeTransition = 325, PR_CodeAttributes = 326, PR_Generalisation = 327, PR_Pack = 328,
  PR_LayerClassification = 329, PR_ProjectLink = 330, PR_MGP_GraphicLink = 331,
  PR_MGP_LayoutListDB = 332, PR_MGP_LayoutListLink = 333, PR_User = 334, PR_Proxy = 335,
  PR_TreeMinus = 336, PR_TreePlus = 337, PR_SitePlanFrames = 338, PR_ParameterLink = 339,
  PR_ParametersLink = 340, PR_SingleGear = 341, PR_NamedGears = 342, PR_Info = 343, PR_Isos = 344,
  PR_Iso = 345, PR_LabSampleConf = 346, PR_GrainConfImport = 347, PR_Zip = 348, PR_Model = 349,
  PR_Zielscheibe = 350, PR_Free_PICasagrande = 351, PR_Free_PIPlast = 352, PR_PolygonStift = 353,
  PR_Monitor = 354, PR_Schoeller = 355, PR_RTFDocDB = 356, PR_RTFDocLink = 357,
  PR_UnknownDocDB = 358, PR_UnknownDocLink = 359, PR_OnlineUpdate = 360, PR_GreenCheck = 361,
  PR_PrevArrow = 362, PR_NextArrow = 363, PR_OKHacken = 364, PR_TopLayer = 365,
  PR_ActiveLayer = 366, PR_DisabledLayers = 367, PR_PlusGreen = 368, PR_FlagWorld = 369,
  PR_FlagGerman = 370, PR_FlagEnglish = 371, PR_FlagFrance = 372, PR_FlagRussia = 373,
  PR_RunProcess = 374, PR_Mouse = 375, PR_RectCenter = 376, PR_Plug = 377, PR_UnPlug = 378,
  PR_InputMaskPlus = 379, PR_MeasurementParameterGroups = 380, PR_MeasurementParameterGroup = 381,
  PR_Root = 382, PR_FlagItalian = 383, PR_Band = 384, PR_Units = 385, PR_RoseChart = 386,
  PR_Gradient = 387, PR_AngleParam = 388, PR_Mesprogs = 389, PR_Mesprog = 390, PR_Logs = 391,
  PR_Premium = 392, PR_ArcGisModule = 393, PR_ClientServer = 394, PR_ImageServerModule = 395,
  PR_PortalServerModule = 396, PR_Site = 397, PR_Download = 398, PR_Angle = 399,
  PR_GradientLegend = 400, PR_Labs = 401, PR_Conversions = 402, PR_MeasurementDataTypeGroups = 403,
  PR_MeasurementDataTypeGroup = 404, PR_DocumentImport = 405, PR_Info2 = 406, PR_Distance = 407,
  PR_TopLeft = 408, PR_TopCenter = 409, PR_TopRight = 410, PR_BottomLeft = 411,
  PR_BottomCenter = 412, PR_BottomRight = 413, PR_CenterLeft = 414, PR_CenterCenter = 415,
  PR_CenterRight = 416, PR_DatatypeExport = 417, PR_DataTypeImport = 418, PR_RedMinus = 419,
  PR_Warning = 420, PR_GroundLevel = 421, PR_PlusMinus = 422, PR_Equal = 423, PR_NotEqual = 424,
  PR_A_Minus_B = 425, PR_B_Minus_A = 426, PR_VarXMLNode = 427, PR_VarXMLNodes = 428,
  PR_LayerExport = 429, PR_DatabaseSystem = 430, PR_Column = 431, PR_Condition = 432,
  PR_CircleChart = 433, PR_Telefon = 435, PR_ConfidenceLow = 436, PR_ConfidenceHigh = 437,
  PR_TableSelection2 = 438, PR_ParameterTime = 439, PR_TableWarning = 440, PR_Warnings = 441,
  PR_RedFlag = 442, PR_Pages = 443, PR_LayoutOverview = 444, PR_Log3D = 445, PR_Rename = 446,
  PR_Save = 447, PR_Elevation = 448, PR_BPKDLand = 449, PR_Interpol = 450, PR_Atom = 451,
  PR_NotEqualRed = 452, PR_PlusBlue = 453, PR_RectangleBlue = 454, PR_MinusBlue = 455,
  PR_CompareAllElements = 456, PR_CompareAllDiffs = 457, PR_CompareDiffElements = 458,
  PR_CompareNewElements = 459, PR_CompareDiffOrder = 460, PR_Tables = 461,
  PR_ObjectTypedefinition = 462, PR_CompareSysqueries = 463, PR_PortalLayoutActive = 464,
  PR_FlagTurkish = 465, PR_FlagSpanish = 466, PR_AttributesLink = 468, PR_AttributeLink = 469,
  PR_InputMasks = 470, PR_Toolbox = 471, PR_VuduDuvuv = 472, PR_FlagDutch = 473,
  PR_FlagPolish = 474, PR_FlagPortugese = 475, PR_TablesRef = 476, PR_InputMasksRef = 477,
  PR_StopProcess = 478, PR_Restart = 479, PR_Cubes = 480, PR_CubeYellow = 481, PR_CubeGreen = 482,
  PR_CubeGreenError = 483, PR_FireDACDBClose = 484, PR_FireDACDBOpen = 485, PR_LogFile = 486,
  PR_LayoutLink = 487, PR_RootRed = 488, PR_LayoutLinkOk = 489, PR_LayoutLinkProblem = 490,
  PR_Boreholes = 491, PR_Publication = 492, PR_Rotation = 493, PR_NorthArrow = 494, PR_Camera = 495,
  PR_ExcelFile = 496, PR_AccessFile = 497, PR_AddEGISLayer = 498, PR_AddEGISWMSLayer = 499,
  PR_AddEGISTMSLayer = 500, PR_FlagSweden = 501, PR_JavaScript = 502, PR_CSVFormat = 503,
  PR_GMSFormat = 504, PR_Table = 505, PR_Record = 506, PR_HTMLCollection = 507, PR_HTMLTag = 508,
  PR_UnitsGroup = 509, PR_QGIS = 510, PR_TimeSchedule = 511, PR_CPU = 512, PR_Count = 513,
  PR_Generator = 514, PR_LimiterLine = 515, PR_FilterDelete = 516, PR_FilterSelection = 517,
  PR_FilterToSelection = 518, PR_Bar = 519, PR_SystemFolder = 520, PR_UGL = 521,
  PR_WorldSearch = 522, PR_Menue = 523, PR_WorldWithRect = 524, PR_ServerSingle = 525,
  PR_Stiff = 526, PR_CenterCenter2 = 527, PR_TrafficLight = 528, PR_SignalDisc = 529,
  PR_MesImport = 530, PR_BarCode = 531, PR_MarkerDelete = 532, PR_MarkerAdd = 533,
  PR_ContourLine = 534, PR_ActiveWebSite = 535, PR_ErrorSign = 536, PR_Cutter = 537,
  PR_Mobile = 538, PR_Bluetooth = 539, PR_WLAN = 540, PR_USB = 541,
  PR_ObjectCalculateFormulas = 542, PR_ObjectTypeUpdatesDB = 543, PR_ColorPicker = 544,
  PR_Triangulate = 545, PR_RectangleInvert = 546, PR_ChartBoxplot = 551, PR_Folders = 552,
  PR_Repository = 553, PR_DatabaseWarning = 554, PR_Pdf = 555, PR_ImageFile = 556, PR_Prev = 557,
  PR_Next = 558, PR_PictureGray = 559, PR_First = 560, PR_Last = 561, PR_PageBorder = 562,
  PR_SystemDatabase = 563, PR_SystemDatabases = 564, PR_SystemDatabaseAdd = 565,
  PR_SystemDatabaseDelete = 566, PR_SystemDatabaseOpen = 567, PR_SystemDatabaseWarning = 568,
  PR_PrintAll = 569, PR_ZoomIn = 570, PR_ZoomOut = 571, PR_ZoomToPage = 572, PR_Undo = 573,
  PR_StartWork = 574, PR_LocationAdd = 575, PR_JumpToLocation = 576, PR_Scissor = 577,
  PR_Copy = 578, PR_Paste = 579, PR_Keyboard = 580
};

}  // namespace varnik
