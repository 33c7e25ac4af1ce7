// The layer-query registry. Every file it opens comes from a stored setting or a request (a
// layout's operation file, a macro's file, a preview), so each name is resolved and confined to
// the registry's roots first: the search folders for queries, the system library folder for
// syntax classes. A name outside them counts as missing.
#include "drawings/layerqueries/LayerQueryRegistry.h"

#include <algorithm>

#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassSearch.h"
#include "core/model/Variant.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryFiles.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The step number handed to RegisterCoreSystemFileStep at the end of this file.
constexpr std::int32_t kLayerQuerySubsystem = 22;
// The constructor reads the saved folders with this prefix and SetSearchPath writes them with it.
// Changing it would leave the folders already saved unread.
constexpr std::string_view kSearchPathValuePrefix = "P";
constexpr int kReportRuleWidth = 120;
constexpr int kReportIDWidth = 4;

// Owns the process-wide registry and, through it, the loaded queries. It is null until the start
// step creates the registry and again after the stop step, so LayerQueries() can return null.
std::unique_ptr<TSVQ_LayerQueries> GLayerQueries;

// The search path is kept as one string with ';' between the folders. SearchRoots and
// AddSearchPath split it here, and SetSearchPath joins it again.
TStringList SplitFolders(std::string_view AFolders) {
  TStringList parts;
  SplitAtChar(AFolders, U';', parts, true, true);
  return parts;
}

// Folders compare ignoring case and a trailing delimiter: the configured system folder ends in
// one, a folder typed by hand often does not.
bool SameFolder(std::string_view AFolder, std::string_view BFolder) {
  return SameTextLocale(ExcludeTrailingPathDelimiter(AFolder), ExcludeTrailingPathDelimiter(BFolder));
}

bool ListHoldsFolder(const TStringList& AList, std::string_view AFolder) {
  for (int i = 0; i < AList.Count(); ++i) {
    if (SameFolder(AList[i], AFolder)) return true;
  }
  return false;
}

// The real location of the file inside one of the roots, or empty.
std::string ConfinedFile(std::string_view AFileName, const std::vector<std::string>& ARoots) {
  const std::string fileName(AFileName);
  for (const std::string& root : ARoots) {
    std::string resolved;
    // Both tests must hold for one root. A name that fits inside a root but has no file there
    // moves on to the next root instead of ending the search.
    if (ConfinePath(ResolveStoredPath(root), fileName, resolved) && FileExists(resolved)) return resolved;
  }
  return {};
}

}  // namespace

TSVQ_LayerQueries::TSVQ_LayerQueries() {
  TStringList saved;
  RegReadStringList(kLayerQuerySettingsKey, kLayerQuerySearchPathSection, kSearchPathValuePrefix, saved,
                    kMaxSavedSearchFolders);
  // The system folder is put in front here and is not among the saved values: with A and B saved,
  // the path becomes the system folder, then A, then B.
  FSearchFolders = GetSystemFolder();
  if (saved.Count() > 0) FSearchFolders += ";" + JoinNonEmptyLines(saved, ";");
}

// Defined here because the header only forward-declares TGClass_SVQ_LayerQuery, and the
// unique_ptrs in FQueries need the complete type to delete their objects.
TSVQ_LayerQueries::~TSVQ_LayerQueries() = default;

// Empty while there is no configuration or it has no system part.
std::string TSVQ_LayerQueries::GetSystemFolder() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  return system != nullptr ? system->QueryDefFolder() : std::string();
}

// Split anew on each call, so a path changed by SetSearchPath applies from the next load on.
std::vector<std::string> TSVQ_LayerQueries::SearchRoots() const {
  const TStringList parts = SplitFolders(FSearchFolders);
  return std::vector<std::string>(parts.begin(), parts.end());
}

// ---- File list ----

const TStringList& TSVQ_LayerQueries::GetFileNames() {
  if (!DoNewSearch) return FFileNames;
  FFileNames.Clear();
  try {
    FindFilesInFolders(FSearchFolders, "*" + std::string(kLayerQueryFileExtension), FFileNames, false);
  } catch (const std::exception& error) {
    // Drops whatever the search had found before it failed, so that no partial list remains behind
    // the error.
    FFileNames.Clear();
    RaiseErrorWithResourceContext(error, 2, kMsgInvalidSearchPath, {FSearchFolders});
  }
  return FFileNames;
}

void TSVQ_LayerQueries::GetLayerQueriesList(TStringList& List) {
  const TStringList& files = GetLayerQueries();
  // The bracket holds the position in the file list, which GetIndexFileName reads back: Sand.VLQ
  // as the first file gives "Sand [0]".
  for (int i = 0; i < files.Count(); ++i) List.Add(ExtractFileNameNoExt(files[i]) + " [" + std::to_string(i) + "]");
}

// The index counts in the list as GetFileNames returns it now, so a text from GetLayerQueriesList
// fits only while that list is the same. With three files, "[2]" gives the last one and "[3]"
// gives an empty name.
std::string TSVQ_LayerQueries::GetIndexFileName(std::string_view Auswahl) {
  const std::int32_t index = GetLastBracketInteger(Auswahl, U'[', U']');
  const TStringList& files = GetFileNames();
  return index >= 0 && index < files.Count() ? files[index] : std::string();
}

// ---- Loaded queries ----

TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::FindLoaded(std::string_view FileName) const {
  // A query whose stored name is empty must not answer for a setting that names no file.
  if (FileName.empty()) return nullptr;
  // The caller must hold FQueriesLock, since this walks FQueries without locking. A query answers
  // to two names: the spelling it was first requested by and the file name its class reports.
  for (const auto& query : FQueries) {
    if (SameTextLocale(query->SourceFile, FileName) || SameTextLocale(query->GetClassFileName(), FileName))
      return query.get();
  }
  return nullptr;
}

// The registry keeps ownership of the returned query. The pointer is valid until UnLoadLayerQuery
// removes the query or the registry is destroyed.
TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetLayerQuery(std::string_view FileName) const {
  std::lock_guard lock(FQueriesLock);
  return FindLoaded(FileName);
}

TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::LoadConfined(std::string_view FileName,
                                                        const std::vector<std::string>& Roots) {
  // Held from the first lookup to the push_back, so two threads asking for the same file cannot
  // both load it. The mutex is not recursive: code running under it must call FindLoaded and not
  // GetLayerQuery, which locks again.
  std::lock_guard lock(FQueriesLock);
  if (TGClass_SVQ_LayerQuery* loaded = FindLoaded(FileName)) return loaded;
  // Confinement comes after the first lookup, so a query already in the list is returned without
  // touching the disk.
  const std::string resolved = ConfinedFile(FileName, Roots);
  if (resolved.empty()) return nullptr;
  // Another spelling of a file already loaded.
  if (TGClass_SVQ_LayerQuery* loaded = FindLoaded(resolved)) return loaded;
  std::unique_ptr<TGClass_SVQ_LayerQuery> query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  // Loads before the query joins FQueries. If this raises, the local unique_ptr frees the
  // half-read object and the list stays as it was.
  query->LoadVarnikClassFromFile(resolved, true);
  // Keeps the name as requested, not the resolved path, so that the next request with the same
  // spelling is met by the first lookup.
  query->SourceFile = std::string(FileName);
  FQueries.push_back(std::move(query));
  return FQueries.back().get();
}

// Here the allowed roots are the search folders; LoadSyntaxClasses passes the system library
// folder instead.
TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::LoadLayerQuery(std::string_view FileName) {
  return LoadConfined(FileName, SearchRoots());
}

void TSVQ_LayerQueries::UnLoadLayerQuery(TGClass_SVQ_LayerQuery* LayerQuery) {
  if (LayerQuery == nullptr) return;
  std::lock_guard lock(FQueriesLock);
  // Erasing destroys the query, so pointers to it handed out earlier must no longer be used. A
  // pointer that is not in the list changes nothing.
  std::erase_if(FQueries, [&](const auto& query) { return query.get() == LayerQuery; });
}

// ---- Syntax classes ----

void TSVQ_LayerQueries::LoadSyntaxClasses(const TGClass_ObjectTypeDefinitions& OTD) {
  const TGClass_ObjectTypes* types = OTD.GetObjectTypes();
  if (types == nullptr) return;
  const std::string systemFolder = SystemLibraryFolder();
  // Without a system folder there is no root to confine the files to, so no syntax class is
  // loaded.
  if (systemFolder.empty()) return;
  const std::string folder = IncludeTrailingPathDelimiter(systemFolder);
  for (std::int32_t i = 0; i < types->Count(); ++i) {
    const TGClass_ObjectType* type = types->ObjectType(i);
    // Types whose objects cannot be created get no syntax class, and GetSyntaxClass later finds
    // none for them.
    if (type == nullptr || !type->AllowCreateObject()) continue;
    const std::string descriptor = type->Descriptor();
    // A descriptor that is no plain name part would name another file: it has none.
    if (!IsPlainFileName(descriptor)) continue;
    // The name is already a full path, yet it still passes the confinement with the system library
    // folder as its one root. IsSyntax is set on the query returned, whether it was loaded now or
    // before.
    if (TGClass_SVQ_LayerQuery* query =
            LoadConfined(folder + descriptor + std::string(kSyntaxClassFileExtension), {systemFolder}))
      query->IsSyntax = true;
  }
}

// The IsSyntax test keeps an ordinary query for the same object type from being taken for its
// syntax class.
TGClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetSyntaxClass(std::string_view ObjectTypeDesc) const {
  std::lock_guard lock(FQueriesLock);
  for (const auto& query : FQueries) {
    if (query->IsSyntax && SameTextLocale(query->ObjectTypeDesc(), ObjectTypeDesc)) return query.get();
  }
  return nullptr;
}

std::int32_t TSVQ_LayerQueries::GetSyntaxOperationID(std::string_view ObjectTypeDesc,
                                                     std::string_view LayerTabDesc) const {
  const TGClass_SVQ_LayerQuery* syntax = GetSyntaxClass(ObjectTypeDesc);
  const TGClass_SVQ_Execute* execute = syntax != nullptr ? syntax->Execute() : nullptr;
  const TG_Varnik* classifications = execute != nullptr ? execute->Classifications() : nullptr;
  if (classifications == nullptr) return -1;
  // Looks the classification up by its operation name, which has to equal the layer table's
  // descriptor. An item that is no TGClass_SVQ_Operation casts to null and gives -1, like a
  // missing one.
  const auto* operation = dynamic_cast<const TGClass_SVQ_Operation*>(classifications->CollectionClassItemByValue(
      TGClass_SVQ_Operation::OperationNameIdent, TVarValue(std::string(LayerTabDesc))));
  return operation != nullptr ? operation->OperationID() : -1;
}

// ---- Syntax check and preview ----

namespace {

// The result layer for the record alone, classified by the query's classification.
TSVO_QSchichten ClassifyRecord(TGClass_SVQ_LayerQuery& AQuery, std::uint16_t AClassificationID,
                               const TVarnikObjectLayerQueryInfo& AInfo, const TGClass_Table& ATable,
                               TGClass_Record& ARecord) {
  // The order matters: the run is set up for the object and the classification prepared before the
  // record is added, and ClassifyLayers then works on the layers that AddLayerRecord put into
  // schichten.
  AQuery.SVQMain_InitLayerQueryExecute(AInfo);
  AQuery.PrepareClassification(AClassificationID);
  TSVO_QSchichten schichten;
  AQuery.AddLayerRecord(ATable, &ARecord, 0, 0, false, schichten);
  AQuery.ClassifyLayers(AClassificationID, *ATable.GetTableStructure(), schichten);
  return schichten;
}

// Calls AProc for the layers that hold, in the order of the calculated collection. Entries of
// another type and IDs the query has no definition for are skipped. The walk has no early exit, so
// a caller wanting one layer must ignore the rest itself.
template <class F>
void ForEachTrueLayer(const TGClass_SVQ_LayerQuery& AQuery, const TSVO_QSSchicht& ASchicht, F&& AProc) {
  const TVarnikObjectCollection& calculated = ASchicht.CalcLay.CalculatedLayers;
  for (int i = 0; i < calculated.Count(); ++i) {
    const auto* layer = dynamic_cast<const TSVQ_CalculatedSingleLayer*>(calculated[i]);
    if (layer == nullptr || !layer->LayerTrue) continue;
    if (const TGClass_SVQ_Layer* definition = AQuery.FindLayer(layer->LayerID)) AProc(*definition);
  }
}

void AddReportRule(TStringList& AText) {
  AText.Add(std::string(kReportRuleWidth, '-'));
  AText.Add("");
}

void AddLayerReport(const TGClass_SVQ_LayerQuery& AQuery, const TSVO_QSSchicht& ASchicht, int ANumber,
                    TStringList& AText) {
  // Number 0 stands for the main layer and prints no number; sub-layers count from 1. Sub-layer 2
  // with HG 1.5 and LG 2 gets the caption text followed by "2 (1.50 - 2.00)", with the local
  // decimal separator.
  std::string caption = GetResourceText(ANumber == 0 ? kMsgMainLayer : kMsgSubLayer);
  if (ANumber > 0) caption += " " + std::to_string(ANumber);
  caption += " (" + FloatToStrFixedLocal(ASchicht.HG, 2) + " - " + FloatToStrFixedLocal(ASchicht.LG, 2) + ")";

  AText.Add(caption + " " + GetResourceText(kMsgLayerClassification) + ":");
  AText.Add("");
  ForEachTrueLayer(AQuery, ASchicht, [&](const TGClass_SVQ_Layer& layer) {
    // IDs are padded to four digits, so 7 is printed as 0007 and the names line up.
    AText.Add(IntToStrZeroPad(layer.LayerID(), kReportIDWidth) + ": " + layer.LayerName());
  });
  TSVO_VLQExecuteResult result;
  ASchicht.GetExecuteResult(result);
  // When the expression failed, a dash is printed in place of ExprValue, so the failure cannot be
  // read as a result.
  AText.Add(GetResourceText(kMsgCalculationValue) +
            (result.ExprError ? std::string(": -") : ": " + FloatToStrFixedLocal(result.ExprValue, 2)));
  AddReportRule(AText);

  AText.Add(caption + " " + GetResourceText(kMsgSingleConditions) + ":");
  AText.Add("");
  for (const std::int32_t id : ASchicht.CalcLay.TrueClausels) {
    // The IDs are 32 bits wide but FindClausel takes 16. Without the range test, 65537 would wrap
    // to 1 and print the name of a different condition.
    const TGClass_SVQ_Clausel* clausel = id >= 0 && id <= 0xFFFF ? AQuery.FindClausel(static_cast<std::uint16_t>(id)) : nullptr;
    if (clausel != nullptr) AText.Add(IntToStrZeroPad(id, kReportIDWidth) + ": " + clausel->ClauselName());
  }
  AddReportRule(AText);
}

}  // namespace

std::string TSVQ_LayerQueries::SVQMain_CheckSchichtSyntaxVLS(const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                                             const TGClass_Table& TheTab, TGClass_Record& TheRecord) {
  const std::string& descriptor = VarnikObjectLayerQueryInfo.ObjectDescriptor;
  TGClass_SVQ_LayerQuery* syntax = GetSyntaxClass(descriptor);
  if (syntax == nullptr) return {};
  const std::int32_t classificationID = GetSyntaxOperationID(descriptor, TheTab.TableDescriptor());
  // Must come before the cast to 16 bits below, where -1 would turn into classification 65535.
  if (classificationID < 0) return {};
  const TSVO_QSchichten schichten = ClassifyRecord(*syntax, static_cast<std::uint16_t>(classificationID),
                                                   VarnikObjectLayerQueryInfo, TheTab, TheRecord);
  // An empty result has no front() to read, so it counts as no error found.
  if (schichten.Schichten.empty()) return {};
  std::string error;
  // Only the main layer is examined. The visit goes through all its true layers, and the test for
  // an empty error keeps the first name found.
  ForEachTrueLayer(*syntax, *schichten.Schichten.front()->MSchicht, [&](const TGClass_SVQ_Layer& layer) {
    if (error.empty()) error = layer.LayerName();
  });
  return error;
}

bool TSVQ_LayerQueries::SVQMain_LayerQueryPreview(std::string_view AVLQFileName, std::uint16_t AClassificationID,
                                                  const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                                  const TGClass_Table& ALayerTable, TGClass_Record& ALayerRecord,
                                                  std::string& AResultSignDesc, TLayerSign& AResultLayerSign,
                                                  TStringList& AResultText) {
  TGClass_SVQ_LayerQuery* query = nullptr;
  // Only loading is guarded. An error raised later, while the record is classified or reported,
  // reaches the caller.
  try {
    query = LoadLayerQuery(AVLQFileName);
  } catch (const EVarnikError&) {
    // A damaged file does not load: the preview answers false, as for a missing one.
    return false;
  }
  // Checked before any result parameter is written, so an answer of false leaves them untouched.
  if (query == nullptr || query->FindClassification(AClassificationID) == nullptr) return false;
  const TSVO_QSchichten schichten =
      ClassifyRecord(*query, AClassificationID, VarnikObjectLayerQueryInfo, ALayerTable, ALayerRecord);
  // Set even when the record yields no layer. The preview then answers true with this descriptor
  // and adds no report.
  AResultSignDesc = query->SignDesc();
  if (schichten.Schichten.empty()) return true;
  const TSVO_QMSchicht& main = *schichten.Schichten.front();
  main.MSchicht->GetClassSign(*query, *ALayerTable.GetTableStructure(), AResultLayerSign);
  AddLayerReport(*query, *main.MSchicht, 0, AResultText);
  // Shifted by one because 0 marks the main layer in AddLayerReport.
  for (std::size_t i = 0; i < main.SubSchichten.size(); ++i)
    AddLayerReport(*query, *main.SubSchichten[i], static_cast<int>(i + 1), AResultText);
  return true;
}

// ---- Search path ----

void TSVQ_LayerQueries::SetSearchPath(const TStringList& NewPaths) {
  // The path in use takes the folders as given, including the system folder if the list names it;
  // only the saved copy below leaves it out.
  FSearchFolders = JoinNonEmptyLines(NewPaths, ";");
  const std::string systemFolder = GetSystemFolder();
  TStringList saved;
  for (int i = 0; i < NewPaths.Count(); ++i) {
    // The constructor adds the system folder itself, so saving it would put it on the path twice
    // after the next start.
    if (!NewPaths[i].empty() && !SameFolder(NewPaths[i], systemFolder)) saved.Add(NewPaths[i]);
  }
  RegWriteStringList(kLayerQuerySettingsKey, kLayerQuerySearchPathSection, kSearchPathValuePrefix, saved);
  // Makes the next GetFileNames search the new folders. Queries already loaded stay in FQueries.
  DoNewSearch = true;
}

void TSVQ_LayerQueries::AddSearchPath(std::string_view NewPath) {
  // Starts from the whole current path, because SetSearchPath replaces the path and does not
  // append to it.
  TStringList parts = SplitFolders(FSearchFolders);
  if (ListHoldsFolder(parts, NewPath)) return;
  parts.Add(std::string(NewPath));
  SetSearchPath(parts);
}

// ---- The process-wide registry ----

TSVQ_LayerQueries* LayerQueries() { return GLayerQueries.get(); }

void ReplaceLayerQueriesForTests(std::unique_ptr<TSVQ_LayerQueries> ARegistry) { GLayerQueries = std::move(ARegistry); }

// Only registers the two steps and creates nothing yet. The first function builds the registry at
// start, the second frees it together with its queries.
void RegisterLayerQueryRegistry() {
  RegisterCoreSystemFileStep(
      TCoreSystemFileStep::LayerQueries, kLayerQuerySubsystem,
      [] {
        // Stored before the syntax classes load, so LayerQueries() already answers during that
        // step.
        GLayerQueries = std::make_unique<TSVQ_LayerQueries>();
        // Without object type definitions the registry still works for queries, but the syntax
        // check finds no class and returns an empty text.
        if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
          GLayerQueries->LoadSyntaxClasses(*definitions);
      },
      [] { GLayerQueries.reset(); });
}

}  // namespace varnik
