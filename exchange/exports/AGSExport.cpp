// The AGS export: passes over the query's objects, each writing the "TRAN" group, the layouts'
// groups in the report's order with "GEOL", "DETL" and the legend where the layouts ask for
// them, into one file or one file per object.
#include "exchange/exports/AGSExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/CodedContent.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/CodePage.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/ProcessInfo.h"
#include "core/util/RegistrySettings.h"
#include "core/util/TranslateOptions.h"
#include "core/util/VarnikError.h"
#include "exchange/exports/BuiltInExportMethods.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationNode.h"
#include "model/tables/AGSLines.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/exports/AGSLayouts.h"
#include "objects/grounddesc/ExportDescriptor.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Execute takes the node's executed query to ExportQuery, which calls PassLines once for the whole
// result or once per object and writes the returned lines as a file. PassLines walks the layouts
// in order: the "GEOL" layout makes AppendGroundLines load the objects and feed TAGSGroundLines,
// while other enabled layouts append their own lines. The legend set is shared within a pass:
// ground rows fill it and an "ABBR" layout further on prints it. AfterInitProperties must have run
// before Execute, because the "TRAN" record it creates is used there without a null test.
constexpr std::string_view kSettingsKey = "ChildWindows";
constexpr std::string_view kSettingsSection = "AGSExport";
constexpr std::string_view kLastUsedConfigValue = "LastUsedConfig";
constexpr std::string_view kVersion41Marker = "AGSExport_4-1";
constexpr std::string_view kAGSVersionDictionary = "%IMDAEV";
constexpr std::string_view kAGSVersion40 = "4.0";
constexpr std::string_view kAGSVersion41 = "4.1";
constexpr std::int32_t kVersionTranslationType = 1;
constexpr std::string_view kGroundTypeDictionary = "BRSTBGSC";
constexpr std::uint16_t kGroundTypeGroupProperty = 26;
constexpr std::uint8_t kGeneralDataTableType = 1;
constexpr std::uint8_t kGroundDescriptionTableType = 2;
constexpr std::int32_t kProgressSteps = 100;
// GROUP, HEADING, UNIT and TYPE: a group of no more lines has no "DATA" row.
constexpr std::size_t kGroupHeaderLines = 4;

// Column order of the "TRAN" group. AppendTRAN builds HEADING and DATA from this array but spells
// out UNIT and TYPE by hand, so a field added, removed or moved here needs the same change in
// those two rows.
constexpr std::string_view kTRANFields[] = {"TRAN_ISNO", "TRAN_DATE", "TRAN_PROD", "TRAN_STAT", "TRAN_DESC",
                                            "TRAN_AGS",  "TRAN_RECV", "TRAN_DLIM", "TRAN_RCON", "TRAN_REM"};
// The fields an automation call may fill. The other five, such as "TRAN_DATE" and "TRAN_AGS", keep
// what AfterInitProperties and SetAGSVersion put there.
constexpr std::string_view kTRANAutomationFields[] = {"TRAN_PROD", "TRAN_STAT", "TRAN_DESC", "TRAN_RECV", "TRAN_REM"};

std::string Depth(double AValue) { return FloatToStrFixedPoint(AValue, 2); }

// The value of property 26 of the description's main ground type, upper case.
std::string GroundTypeGroup(const TGClass_UGL_Description* ADescription) {
  // Any link of this chain may be missing; no description, no main ground type and no such
  // property all end in an empty string, which GroundTypeGroupText hands back unchanged.
  const TGClass_UGL_GroundType* groundType = ADescription != nullptr ? ADescription->MainGroundType() : nullptr;
  const TG_Varnik* property = groundType != nullptr ? groundType->FindPropertyItem(kGroundTypeGroupProperty) : nullptr;
  return property != nullptr ? UpperCaseLocale(property->GetPVString(kUGLPropValueIdent)) : std::string();
}

std::string GroundTypeGroupText(const std::string& AGroup) {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // Without dictionaries a code stands for itself.
  if (registration == nullptr || AGroup.empty()) return AGroup;
  return registration->TRANSLATE_Content(AGroup, kGroundTypeDictionary, 0, Klartext, TSVO_TransOpts{});
}

void AppendGroup(const std::vector<std::string>& AGroup, std::vector<std::string>& ALines) {
  // A "GEOL" group with three layers has 4 + 3 = 7 lines and adds 8 with the empty line in front;
  // one with only its header has 4 and adds nothing, not even the empty line.
  if (AGroup.size() <= kGroupHeaderLines) return;
  ALines.emplace_back();
  ALines.insert(ALines.end(), AGroup.begin(), AGroup.end());
}

// The legend rows; when the "ABBR" layout wrote no header of its own they would continue the
// group before them, so the "ABBR" header goes first.
void AppendLegend(const TAGSLegendRows& ALegend, bool AHeaderWritten, std::vector<std::string>& ALines) {
  if (ALegend.empty()) return;
  // With a header already written the rows follow it directly, without an empty line, so they
  // still belong to that group. Their cells are fixed as heading, code and description, in the
  // order of the header below.
  if (!AHeaderWritten) {
    ALines.emplace_back();
    ALines.push_back(AGSLine({"GROUP", "ABBR"}));
    ALines.push_back(AGSLine({"HEADING", "ABBR_HDNG", "ABBR_CODE", "ABBR_DESC"}));
    ALines.push_back(AGSLine({"UNIT", "", "", ""}));
    ALines.push_back(AGSLine({"TYPE", "X", "X", "X"}));
  }
  ALines.insert(ALines.end(), ALegend.begin(), ALegend.end());
}

// A result of the query's projects and one of its objects.
std::unique_ptr<TGClass_GQResult> WorkingResult(const TGClass_GQResult& AResult, const TGClass_GQResultObject& AObject) {
  // A fresh result owned by the caller. It must outlive the pass, since PassLines only gets
  // references to it.
  auto working = TG_Varnik::CreateRoot<TGClass_GQResult>();
  working->Projects()->AssignClass(AResult.Projects());
  working->Objects()->AddClassToCollection(TGClass_GQResultObject::StaticVarnikClass())->AssignClass(&AObject);
  return working;
}

std::string TRANDate(const TGClass_Record& ARecord) {
  const std::string stored = ARecord.GetValue("TRAN_DATE");
  // An unset date stays an empty cell and never reaches the date formatting.
  if (stored.empty()) return {};
  // The quoted hyphens are literal text, so the output keeps the "yyyy-mm-dd" form that AppendTRAN
  // names in its UNIT row.
  return FormatDateTimePattern("yyyy\"-\"mm\"-\"dd", ARecord.GetValueDate(ARecord.FindFieldIndex("TRAN_DATE")),
                               CurrentLocaleSettings());
}

}  // namespace

// ---- Legend and ground lines ----

bool TAGSLegendOrder::operator()(const std::string& ALeft, const std::string& ARight) const {
  // The byte comparison breaks ties: "SAND" and "Sand" are equal to the locale rule, and then
  // "SAND" goes first because "A" has the lower byte. Without it the set would take the second for
  // a duplicate and drop it.
  const int order = CompareTextLocale(ALeft, ARight);
  return order != 0 ? order < 0 : ALeft < ARight;
}

TAGSGroundLines::TAGSGroundLines(bool AGEOLEnabled, bool ADETLEnabled) {
  // A group that is not enabled keeps its vector empty, and AddObject and AppendTo rely on that
  // instead of a separate flag. Each row below must have as many cells as HEADING, as must the
  // DATA rows in AddObject.
  if (AGEOLEnabled) {
    FGEOL.push_back(AGSLine({"GROUP", "GEOL"}));
    FGEOL.push_back(AGSLine({"HEADING", "LOCA_ID", "GEOL_TOP", "GEOL_BASE", "GEOL_DESC", "GEOL_LEG", "GEOL_GEOL",
                             "GEOL_GEO2", "GEOL_STAT", "GEOL_BGS", "GEOL_FORM"}));
    FGEOL.push_back(AGSLine({"UNIT", "", "m", "m", "", "", "", "", "", "", ""}));
    FGEOL.push_back(AGSLine({"TYPE", "ID", "2DP", "2DP", "X", "PA", "PA", "PA", "X", "PA", "X"}));
  }
  if (ADETLEnabled) {
    FDETL.push_back(AGSLine({"GROUP", "DETL"}));
    FDETL.push_back(AGSLine({"HEADING", "LOCA_ID", "DETL_TOP", "DETL_BASE", "DETL_DESC"}));
    FDETL.push_back(AGSLine({"UNIT", "", "m", "m", ""}));
    FDETL.push_back(AGSLine({"TYPE", "ID", "2DP", "2DP", "X"}));
  }
}

void TAGSGroundLines::AddObject(TGClass_VarnikObject& AObject, std::string_view ADescriptionTypeDesc,
                                TAGSLegendRows& ALegend) {
  // The cast yields null both when the object has no such data and when the data is of another
  // class, so either case ends at the return below.
  const auto* borehole = dynamic_cast<const TGClass_UGL_Borehole*>(AObject.TABLES_FindLayerDataClass(ADescriptionTypeDesc));
  const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
  if (layers == nullptr || layers->LayerCount() == 0) return;
  const std::string longName = AObject.GENDATA_GetFieldContent("LONGNAME");
  for (std::int32_t l = 0; l < layers->LayerCount(); ++l) {
    const TGClass_UGL_Layer* layer = layers->Layer(l);
    if (layer == nullptr) continue;
    const TGClass_UGL_Description* description = layer->UGL_Description();
    // Empty without a description, so a non-empty legend number proves that the description
    // exists; the legend rows below dereference it on that ground.
    const std::string legend = description != nullptr ? description->AGSLegendNumber() : std::string();
    const std::string group = GroundTypeGroup(description);
    const std::string groupText = GroundTypeGroupText(group);
    // Only the "GEOL" row depends on the group being enabled. The legend rows below are collected
    // either way.
    if (!FGEOL.empty())
      FGEOL.push_back(AGSLine({"DATA", longName, Depth(layer->Top()), Depth(layer->Bottom()),
                               layer->DescriptionWithoutLF(), legend, "", "", layer->GroundUnit(), group, groupText}));
    // Layers without a legend number add nothing to the legend. The set spans all objects of the
    // pass, so boreholes that share a number and text yield one row.
    if (!legend.empty()) {
      ALegend.insert(AGSLine({"DATA", "GEOL_LEG", legend, description->VLQ_NAME}));
      ALegend.insert(AGSLine({"DATA", "GEOL_BGS", group, UpperCaseLocale(groupText)}));
    }
    const TGClass_UGL_SubLayers* subLayers = layer->UGL_SubLayers();
    // An empty FDETL means the group is disabled, and then the sublayers are not visited at all.
    for (std::int32_t s = 0; !FDETL.empty() && subLayers != nullptr && s < subLayers->Count(); ++s) {
      const TGClass_UGL_SubLayer* sub = subLayers->SubLayer(s);
      if (sub == nullptr) continue;
      const double top = sub->TopCalculated();
      // A sublayer with AtDefined is a point, not an interval: its base repeats its top, for
      // example "2.30" and "2.30".
      FDETL.push_back(AGSLine({"DATA", longName, Depth(top), Depth(sub->AtDefined() ? top : sub->BottomCalculated()),
                               sub->DescriptionWithoutLF()}));
    }
  }
}

void TAGSGroundLines::AppendTo(std::vector<std::string>& ALines) const {
  AppendGroup(FGEOL, ALines);
  AppendGroup(FDETL, ALines);
}

std::string AGSFileBytes(const std::vector<std::string>& ALines) {
  // Adds up the length first so that the text is allocated once; the 2 is for CR LF. Lines of 3
  // and 0 characters need 5 + 2 = 7.
  std::size_t size = 0;
  for (const std::string& line : ALines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : ALines) {
    text += line;
    text += "\r\n";
  }
  return WideToAnsi(text, kSystemAnsiCodePage);
}

// ---- The method ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportAGS, TGClass_PublicationMethod, "TGClass_PublicationMethodExportAGS")

TGClass_PublicationMethodExportAGS::TGClass_PublicationMethodExportAGS() = default;
// Defined here because the header only forward-declares TGClass_Table, and destroying the
// unique_ptr to it needs the complete type.
TGClass_PublicationMethodExportAGS::~TGClass_PublicationMethodExportAGS() = default;

void TGClass_PublicationMethodExportAGS::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  FExportFileName.clear();
  FDescriptionItemIndex = -1;
  FBlockList.Clear();
  // These settings serve PrepareBlockList and GroupEnabled: layouts sharing a group leave one
  // entry, and names match whatever their letter case.
  FBlockList.SetSorted(true);
  FBlockList.SetDuplicates(dupIgnore);
  FBlockList.SetCaseSensitive(false);
  FUseBlockList = false;
  const TGClass_VarnikConfig* config = VarnikConfig();
  // No separator is inserted between folder and file name. Without a configuration object the
  // folder is empty and the fallback is just "AGSExport.AED".
  const std::string folder = config != nullptr ? config->ConfigSystem()->ConfigFolder() : std::string();
  const std::string fallback = folder + std::string(kSettingsSection) + ".AED";
  FUsedConfigFile = RegReadString(kSettingsKey, kSettingsSection, kLastUsedConfigValue, fallback);
  // A value that is stored but empty must not win over the fallback either.
  if (FUsedConfigFile.empty()) FUsedConfigFile = fallback;
}

void TGClass_PublicationMethodExportAGS::AfterInitProperties() {
  TGClass_PublicationMethod::AfterInitProperties();
  FTRANTable = CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* defs = FTRANTable->GetFieldDefs();
  for (std::string_view name : kTRANFields) {
    if (name == "TRAN_DATE")
      defs->AddDateFieldDef(name, "");
    else
      defs->AddTextFieldDef(name, 255, "")->SetField_Dic(name == "TRAN_AGS" ? kAGSVersionDictionary : "");
  }
  // Kept as a plain pointer next to FTRANTable, which holds the table; the class does not delete
  // the record itself.
  FTRAN_TABLE_Record_Intf = FTRANTable->AppendRecord();
  FTRAN_TABLE_Record_Intf->SetValue("TRAN_ISNO", "0");
  FTRAN_TABLE_Record_Intf->SetValueDate("TRAN_DATE", LocalNowDateTime());
  FTRAN_TABLE_Record_Intf->SetValue("TRAN_DLIM", "|");
  FTRAN_TABLE_Record_Intf->SetValue("TRAN_RCON", "+");
  // Needs the record from above, as SetAGSVersion does nothing while that is null, and the file
  // name chosen in InitRuntime.
  SetAGSVersion(FUsedConfigFile);
  // "TRAN_AGS" chooses from the versions this export writes, each its own text.
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration()) {
    // Each entry is key, tab, text; here both are the same, as in "4.0", tab, "4.0".
    TStringList versions;
    for (const std::string_view version : {kAGSVersion40, kAGSVersion41})
      versions.Add(std::string(version) + "\t" + std::string(version));
    registration->CreateInMemDic(kAGSVersionDictionary, kAGSVersionDictionary, kVersionTranslationType, &versions);
  }
}

void TGClass_PublicationMethodExportAGS::InitMethod() {
  // Without a node, or with one of another class, FExportMode keeps its value, which starts as
  // em_Query.
  if (VOMClass == nullptr) return;
  if (VOMClass->ClassID() == kTVOMDB_ObjectQueryClassID) FExportMode = em_Query;
  if (VOMClass->ClassID() == kTVOMDB_ObjectClassID) FExportMode = em_singleObject;
}

bool TGClass_PublicationMethodExportAGS::GetExecuteEnabled() const {
  // Index 0 is a valid choice; -1, set in InitRuntime, means none yet. Execute does not ask this
  // method.
  return FDescriptionItemIndex >= 0 && FileExists(ResolveStoredPath(FUsedConfigFile));
}

void TGClass_PublicationMethodExportAGS::SetAGSVersion(std::string_view AFileName) {
  if (FTRAN_TABLE_Record_Intf == nullptr) return;
  // The marker may stand anywhere in the path but must match in letter case: "AGSExport_4-1.AED"
  // gives "4.1", "AGSExport.AED" gives "4.0".
  FTRAN_TABLE_Record_Intf->SetValue("TRAN_AGS",
                                    AFileName.find(kVersion41Marker) != std::string_view::npos ? kAGSVersion41 : kAGSVersion40);
}

void TGClass_PublicationMethodExportAGS::PrepareBlockList() {
  FBlockList.Clear();
  // These three are listed whatever the layouts say, because this class writes them itself. A
  // layout's own "GEOL" comment then adds no second entry.
  for (const char* group : {"GEOL", "DETL", "TRAN"}) FBlockList.Add(group);
  std::unique_ptr<IAGSReportLayouts> layouts = AGSLayoutsSlot().Get().OpenAGSReport(FUsedConfigFile);
  for (std::int32_t i = 0; i < layouts->LayoutCount(); ++i) {
    std::string group = Trim(layouts->LayoutCommentParam(i, "AGSEXPORT"));
    // Names are stored without their leading asterisks, so "**ABBR" is listed as "ABBR".
    // GroupEnabled strips the same prefix when it looks a layout up.
    if (group.starts_with("**")) group.erase(0, group.find_first_not_of('*'));
    FBlockList.Add(group);
  }
}

bool TGClass_PublicationMethodExportAGS::GroupEnabled(std::string_view AGroup) const {
  // The list has a say only while FUseBlockList is set; until then every group passes, even if the
  // list is empty. Despite its name, an entry in it enables the group.
  if (!FUseBlockList) return true;
  if (FBlockList.IndexOf(AGroup) >= 0) return true;
  return AGroup.starts_with("**") && FBlockList.IndexOf(AGroup.substr(2)) >= 0;
}

void TGClass_PublicationMethodExportAGS::TakeAutomationParams() {
  TStringList params;
  params.SetText(GetAutomationParams());
  // File name and description type are overwritten even by empty values, whereas an empty
  // "AGSConfig" keeps the configuration chosen in InitRuntime.
  FExportFileName = params.Values("FileName");
  FDescriptionTypeDesc = params.Values("DescriptionType");
  const std::string config = params.Values("AGSConfig");
  if (!config.empty()) {
    FUsedConfigFile = config;
    // "TRAN_AGS" must name the version of the configuration written, readers pick their
    // dictionary by it.
    SetAGSVersion(FUsedConfigFile);
  }
  for (std::string_view field : kTRANAutomationFields)
    FTRAN_TABLE_Record_Intf->SetValue(field, params.Values(field));
}

void TGClass_PublicationMethodExportAGS::Progress(std::int32_t ADone, const std::string& AText) const {
  if (OnExportProgress) OnExportProgress(ADone, kProgressSteps, AText);
}

void TGClass_PublicationMethodExportAGS::Execute() {
  if (Cancel()) return;
  if (InAutomationMode()) TakeAutomationParams();
  // Begin stands outside the try block; from here on both the normal path and the catch block call
  // the end handler, so a progress display is closed even when the export throws.
  if (OnExportProgressBegin) OnExportProgressBegin(kProgressSteps);
  std::string errorText;
  try {
    TGClass_GQQuery* query = nullptr;
    if (VOMClass != nullptr) {
      // The node is expanded before it is asked for its query.
      VOMClass->Expand();
      query = VOMClass->ExecutedObjectQueryNeeded();
    }
    if (query != nullptr && query->ObjectCount() == 0) {
      ShowExportMessage(GetResourceText(kMsgNote) + ": " + GetResourceText(kMsgQueryHasNoResults));
    } else if (query != nullptr && query->IsExecuted() && !ExportCancelled(this)) {
      // The project ID is what makes ExportQuery pick a single object; the empty ID in the other
      // branch selects all of them.
      if (FExportMode == em_singleObject)
        errorText = ExportQuery(*query, VOMClass->PRJ_ID(), VOMClass->LOC_ID());
      else
        errorText = ExportQuery(*query, {}, 0);
    }
  } catch (...) {
    if (OnExportProgressEnd) OnExportProgressEnd(*this);
    throw;
  }
  if (OnExportProgressEnd) OnExportProgressEnd(*this);
  // A warning is shown in automation mode too; only the success message is kept back there.
  if (!errorText.empty())
    ShowExportMessage(GetResourceText(kMsgAGSExport) + ": " + errorText);
  else if (!InAutomationMode())
    ShowExportMessage(GetResourceText(kMsgPublications) + ": " + GetResourceText(kMsgPublicationSuccessful));
}

std::string TGClass_PublicationMethodExportAGS::ExportQuery(const TGClass_GQQuery& AQuery, std::string_view AProjectID,
                                                           std::int32_t ALocationID) {
  const bool singleObject = !AProjectID.empty();
  // A named variable, so that the scope lasts until the function returns and covers all passes.
  const TExportDescriptorScope descriptor(ExportDescriptorOf(FDescriptionTypeDesc));
  std::unique_ptr<IAGSReportLayouts> layouts = AGSLayoutsSlot().Get().OpenAGSReport(FUsedConfigFile);
  // Requires a query that has been executed; Execute tests IsExecuted before it calls.
  TGClass_GQResult& result = *AQuery.QueryResult();
  // A single object gets its own file even when FUseSingleFiles is off.
  const bool perObject = FUseSingleFiles || singleObject;
  const std::int32_t passCount = perObject ? AQuery.ObjectCount() : 1;
  std::string errorText;
  for (std::int32_t pass = 0; pass < passCount; ++pass) {
    const TGClass_GQResultObject* object = AQuery.ObjectAt(perObject ? pass : 0);
    if (object == nullptr) continue;
    // Location IDs are compared together with the project ID; both must match. Objects that do not
    // match are skipped before any progress is reported.
    if (singleObject && (object->PRJID() != AProjectID || object->LocationID() != ALocationID)) continue;
    if (ExportCancelled(this)) break;
    // With three objects the passes report 0, 33 and 66 of 100.
    Progress(passCount > 0 ? pass * kProgressSteps / passCount : 0, object->VisName());
    std::unique_ptr<TGClass_GQResult> working = WorkingResult(result, *object);
    // In a per-object pass both references name the same one-object result. In a common pass the
    // data source is the whole result, and the working result holds just its first object.
    TGClass_GQResult& dataSource = perObject ? *working : result;
    const std::vector<std::string> lines = PassLines(*layouts, dataSource, *working, errorText);
    // Per object, FExportFileName is only a prefix and must bring its own separator: "out/" and an
    // object "B1" give "out/B1.AGS". For one common file it is the complete name.
    const std::string fileName =
        perObject ? FExportFileName + ReplaceInvalidFileNameChars(object->VisName()) + ".AGS" : FExportFileName;
    WriteExportFile(fileName, AGSFileBytes(lines));
  }
  return errorText;
}

void TGClass_PublicationMethodExportAGS::AppendTRAN(std::vector<std::string>& ALines) const {
  const TGClass_Record& record = *FTRAN_TABLE_Record_Intf;
  ALines.push_back(AGSLine({"GROUP", "TRAN"}));
  std::vector<std::string> heading{"HEADING"};
  std::vector<std::string> data{"DATA"};
  for (std::string_view field : kTRANFields) {
    heading.emplace_back(field);
    data.push_back(field == "TRAN_DATE" ? TRANDate(record) : record.GetValue(field));
  }
  ALines.push_back(AGSLine(heading));
  // One cell for each entry of kTRANFields after the row name; the date unit and "DT" stand second
  // because "TRAN_DATE" does.
  ALines.push_back(AGSLine({"UNIT", "", "yyyy-mm-dd", "", "", "", "", "", "", "", ""}));
  ALines.push_back(AGSLine({"TYPE", "X", "DT", "X", "X", "X", "X", "X", "X", "X", "X"}));
  ALines.push_back(AGSLine(data));
}

std::vector<std::string> TGClass_PublicationMethodExportAGS::PassLines(IAGSReportLayouts& ALayouts,
                                                                       TGClass_GQResult& ADataSource,
                                                                       TGClass_GQResult& AWorking,
                                                                       std::string& AErrorText) {
  std::vector<std::string> lines;
  // Local to the pass, so with one file per object each file lists just its own legend.
  TAGSLegendRows legend;
  if (GroupEnabled("TRAN")) AppendTRAN(lines);
  for (std::int32_t i = 0; i < ALayouts.LayoutCount(); ++i) {
    if (ExportCancelled(this)) break;
    Progress(kProgressSteps / 2, GetResourceText(kMsgAGSExport) + " " + ALayouts.LayoutName(i));
    const std::string comment = ALayouts.LayoutCommentParam(i, "AGSEXPORT");
    // Remembered to tell whether the layout wrote any line; if not, AppendLegend has to supply the
    // "ABBR" header.
    const std::size_t before = lines.size();
    // Tested before GroupEnabled because this layout also stands for "DETL" and the legend, which
    // are needed even if "GEOL" is disabled. The layout's own lines are not used.
    if (SameTextAscii(comment, "GEOL")) {
      AppendGroundLines(ADataSource, legend, lines, AErrorText);
    } else if (GroupEnabled(comment)) {
      // "LOCATIONS" set to "1" gives the layout all objects of the pass; otherwise it sees only
      // the working object.
      TGClass_GQResult& source = ALayouts.LayoutCommentParam(i, "LOCATIONS") == "1" ? ADataSource : AWorking;
      ALayouts.AppendLayoutAGSLines(i, source, lines);
    }
    // Comes after the layout's own lines so that the rows can continue its header. The legend
    // holds only what layouts before this one collected, so "GEOL" has to precede "ABBR" in the
    // report.
    if (SameTextAscii(comment, "ABBR") || (SameTextAscii(comment, "**ABBR") && GroupEnabled("ABBR")))
      AppendLegend(legend, lines.size() != before, lines);
  }
  return lines;
}

void TGClass_PublicationMethodExportAGS::AppendGroundLines(const TGClass_GQResult& ADataSource, TAGSLegendRows& ALegend,
                                                           std::vector<std::string>& ALines, std::string& AErrorText) {
  TAGSGroundLines ground(GroupEnabled("GEOL"), GroupEnabled("DETL"));
  const TGClass_GQResultObjects* objects = ADataSource.Objects();
  auto records = CreateRoot<TGClass_DBData_Object>();
  IAGSLayouts& classification = AGSLayoutsSlot().Get();
  // Without a database or objects the loop does not run, and AppendTo then finds headers only and
  // writes nothing.
  for (std::int32_t i = 0; Database != nullptr && objects != nullptr && i < objects->ObjectCount(); ++i) {
    if (ExportCancelled(this)) break;
    // Loads just the two table types used here, for the long name and the layers. Each object is
    // released at the end of its turn, so a large query does not pile up in memory.
    std::unique_ptr<TGClass_VarnikObject> object =
        LoadQueryObject(*Database, *records, *objects->ObjectAt(i), {kGeneralDataTableType, kGroundDescriptionTableType});
    const auto* borehole = dynamic_cast<const TGClass_UGL_Borehole*>(object->TABLES_FindLayerDataClass(FDescriptionTypeDesc));
    const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
    if (layers == nullptr || layers->LayerCount() == 0) continue;
    // Runs before AddObject, which reads the legend numbers from this same object.
    const std::string problem = classification.ClassifyAGSLegend(*object, FDescriptionTypeDesc);
    // Only the first problem is kept. AErrorText belongs to the whole export, so problems in
    // further passes do not replace it either.
    if (!problem.empty() && AErrorText.empty())
      AErrorText = GetResourceText(kMsgAGSLegendWarning) + "\r\n\r\n" + problem;
    ground.AddObject(*object, FDescriptionTypeDesc, ALegend);
  }
  ground.AppendTo(ALines);
}

}  // namespace varnik
