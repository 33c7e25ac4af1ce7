// The object frame's data binding as far as the frame base drives it: the master frame query
// (portal object IDs, or a copy of the first frame query), locations loaded on demand into the
// objects cache, the data sources, the frame-query check, and the children and frame queries
// kept aside while a graphic with embedded layouts is saved. The data road answers through
// FrameDataSource().ObjectFrames(); nothing here puts a request value into SQL.
#include <algorithm>
#include <exception>
#include <memory>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/PortalData.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameBase.h"
#include "graphics/elements/ObjectFrameData.h"

namespace varnik {

namespace {

// Connects an object frame to its data and starts the calculation of its elements. The master
// frame query hands the frame queries their parameters, then connects the frame to a scratch
// result made from portal object IDs or from the first frame query; with neither it only names the
// database and marks it connected. Recalculating is a separate step,
// DATA_ConnectAndCalcDrawElements, which the master query does not take itself. Frame queries are
// reached through GetDATA_FrameQueriesView, whose base version gives null, so the methods here
// test it before use.
constexpr std::string_view kVOMQuerySourceName = "->UTQREP";
constexpr std::uint16_t kUnusedFrameQueryMessage = 1567;
constexpr std::uint16_t kMissingDataSourceMessage = 1575;

void AddProtocolLine(TStringList& Protocol, std::uint16_t AMessageID, std::string_view AName) {
  Protocol.Add("- " + GetResourceTextFmt(AMessageID, {std::string(AName)}) + "\n");
}

bool ContainsIgnoringCase(const std::vector<std::string>& ANames, std::string_view AName) {
  return std::any_of(ANames.begin(), ANames.end(), [&](const std::string& name) { return SameTextAscii(name, AName); });
}

// Moves every item of ASource to the end of ADestination, in order.
void MoveItems(TG_Varnik& ASource, TG_Varnik& ADestination) {
  // AtDelete hands over ownership and shortens the source, which is what ends the loop; the two
  // collections must therefore be different ones. Taking from the front keeps the order.
  while (ASource.Count() > 0) {
    std::unique_ptr<TG_Object> item = ASource.AtDelete(0);
    ADestination.Insert(std::move(item));
  }
}

}  // namespace

// Walks back from the last "]" and counts inner pairs, so "DS [A[1]]" gives "A[1]": the inner "]"
// raises depth to 1, its "[" lowers it to 0, and the next "[" is the opening one. Text after the
// last "]" is ignored.
std::string FrameQueryNameOfDataSource(std::string_view ADataSourceName) {
  const std::size_t close = ADataSourceName.rfind(']');
  if (close == std::string_view::npos) return {};
  std::int32_t depth = 0;
  // The index is unsigned: testing before the decrement lets the loop reach position 0 and stop
  // there without wrapping round.
  for (std::size_t at = close; at-- > 0;) {
    if (ADataSourceName[at] == ']') {
      ++depth;
    } else if (ADataSourceName[at] == '[') {
      if (depth == 0) return std::string(ADataSourceName.substr(at + 1, close - at - 1));
      --depth;
    }
  }
  return {};
}

VARNIK_CLASS_DEFINE(TGClass_ObjectFrameBase, TGClass_GraphicGroup, "TGClass_ObjectFrameBase")

void TGClass_ObjectFrameBase::DATA_ResetGroupElements() {
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  SetGroupElementParams();
}

// A connected project wins over the objects. If its parameters are not a TGClass_ProjectParams,
// the first object answers as if no project were connected, and without an object the ID is empty.
std::string TGClass_ObjectFrameBase::GetDATA_ProjectID() {
  if (GetDATA_ProjectConnected())
    if (auto* project = dynamic_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams())) return project->PrjID();
  const std::unique_ptr<IFrameObjectView> first = GetDATA_FirstObjectView();
  return first != nullptr ? first->ProjectID() : std::string();
}

TG_Varnik* TGClass_ObjectFrameBase::GetDATA_FirstObject() {
  // The view ends with this call, so the object behind Persistent() has to outlive it; the caller
  // gets no ownership.
  const std::unique_ptr<IFrameObjectView> first = GetDATA_FirstObjectView();
  return first != nullptr ? &first->Persistent() : nullptr;
}

std::unique_ptr<IFrameObjectView> TGClass_ObjectFrameBase::GetDATA_FirstObjectView() {
  return FObjectsCache != nullptr ? FObjectsCache->First() : nullptr;
}

std::unique_ptr<IFrameQueries> TGClass_ObjectFrameBase::GetDATA_FrameQueriesView() { return nullptr; }

TG_Varnik* TGClass_ObjectFrameBase::DATA_GetSourceQuery(std::string_view SourceName) {
  // Tested before the frame queries, so a frame query with this same name cannot be reached here.
  if (SameTextAscii(SourceName, kVOMQuerySourceName)) return FVOMQuery.get();
  const std::unique_ptr<IFrameQueries> queries = GetDATA_FrameQueriesView();
  return queries != nullptr ? queries->FindSourceQuery(SourceName) : nullptr;
}

void TGClass_ObjectFrameBase::DATA_AddQueryDataSources(TStringList& List) { DATA_GetFrameQueryDataSources(List); }

void TGClass_ObjectFrameBase::DATA_GetFrameQueryDataSources(TStringList& List) {
  if (const std::unique_ptr<IFrameQueries> queries = GetDATA_FrameQueriesView()) queries->AddDataSourceNames(List);
}

// Asks the cache first and loads only on a miss, which needs a frame database. Null means no
// cache, no database, nothing loaded, or a load that failed during the primary calculation.
TG_Varnik* TGClass_ObjectFrameBase::DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) {
  if (FObjectsCache == nullptr) return nullptr;
  if (const std::unique_ptr<IFrameObjectView> cached = FObjectsCache->Find(PRJID, LOCID)) return &cached->Persistent();
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database == nullptr) return nullptr;
  try {
    // A temporary project carries the requested ID together with the frame's own database name;
    // the frame's project parameters stay as they are.
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(PRJID);
    project->SetPrjDatabaseName(GetDATA_DatabaseName());
    IVarnikGraphic* graphic = nullptr;
    const bool inGraphic = GetGraphicInterface(graphic);
    const std::unique_ptr<IFrameObjectView> loaded = FObjectsCache->Load(
        dynamic_cast<TG_Varnik*>(graphic), *database, *project, LOCID, inGraphic ? graphic->UnitSystemName() : std::string());
    return loaded != nullptr ? &loaded->Persistent() : nullptr;
  } catch (const std::exception& error) {
    // The graphic's first calculation goes on and lists what failed; any later one reports it.
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(error);
    return nullptr;
  }
}

void TGClass_ObjectFrameBase::SetFrameQueriesParamsFrom(const IFrameDatabase* DataBase,
                                                        const TGO_PortalData* PortalData) {
  if (const std::unique_ptr<IFrameQueries> queries = GetDATA_FrameQueriesView())
    queries->SetParams(DataBase, PortalData != nullptr ? &PortalData->PortalQueries : nullptr);
}

// Callers destroy the scratch query, and with it the result it keeps, soon after this returns, so
// nothing may hold on to Result(). The option is a bit position, hence the shift.
void TGClass_ObjectFrameBase::ConnectToQueryResult(const IFrameScratchQuery& AScratchQuery) {
  DATA_ConnectDataClass(AScratchQuery.Result(), nullptr,
                        1u << frclco_KeepFrameQueryParams);
}

// Takes the first road that applies: portal object IDs, then a first frame query that defines
// destination fields, then the bare database connection. Once a road is chosen there is no falling
// back to the next, even if it yields no scratch query; the frame then keeps its present
// connection.
void TGClass_ObjectFrameBase::DATA_ExecuteMasterFrameQuery(const IFrameDatabase* DataBase,
                                                           const TGO_PortalData* PortalData) {
  IObjectFrameData& data = FrameDataSource().ObjectFrames();
  SetFrameQueriesParamsFrom(DataBase, PortalData);
  if (PortalData != nullptr && PortalData->ObjectIDs.Count() > 0) {
    TStringList ids;
    // This kind of frame takes only the first ID: of 7, 8 and 9 it shows 7. The count test above
    // guarantees that element 0 exists.
    if (Ident() == GLOT_SObjectFrame) {
      ids.Add(PortalData->ObjectIDs[0]);
    } else {
      ids.Assign(PortalData->ObjectIDs);
    }
    // A bad ID raises 5931 here, before the frame changes.
    if (std::unique_ptr<IFrameScratchQuery> scratch = data.QueryFromObjectIDs(DataBase, ids)) ConnectToQueryResult(*scratch);
    return;
  }
  const std::unique_ptr<IFrameQueries> queries = GetDATA_FrameQueriesView();
  if (DataBase != nullptr && queries != nullptr && queries->FirstQueryDefinesDestination()) {
    if (std::unique_ptr<IFrameScratchQuery> scratch =
            queries->ExecuteFirst(*DataBase, PortalData != nullptr ? &PortalData->PortalQueries : nullptr))
      ConnectToQueryResult(*scratch);
    return;
  }
  // Without project parameters the frame is not marked as connected, even if the database is open.
  // The name is stored also for a closed database.
  auto* project = dynamic_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams());
  if (project == nullptr || DataBase == nullptr) return;
  project->SetPrjDatabaseName(DataBase->DatabaseObject().GetPVString(1));
  if (DataBase->ConnectionOpen()) SetDATA_DatabaseConnected(true);
}

// Passes no portal data, so the road over object IDs is never taken from here. A frame without a
// connection or without frame queries is left alone.
void TGClass_ObjectFrameBase::DATA_CheckExecuteMasterFrameQuery() {
  TG_Varnik* queries = GetDATA_FrameQueries();
  if ((GetDATA_DatabaseConnected() || GetDATA_ProjectConnected()) && queries != nullptr && queries->Count() > 0)
    DATA_ExecuteMasterFrameQuery(GetDATA_FrameDatabase(), nullptr);
}

// Sets parameters only; no query runs and the frame's connection does not change.
void TGClass_ObjectFrameBase::DATA_PortalParamsToFrameQueries(const TGO_PortalData& PortalData) {
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database != nullptr) SetFrameQueriesParamsFrom(database, &PortalData);
}

void TGClass_ObjectFrameBase::DATA_CheckPrepareGroupMessData() {
  const IFrameDatabase* database = GetDATA_FrameDatabase();
  if (database != nullptr && FMesData) FMesData->InitializeMeasurementDescription(*database, INFO_UnitSystem());
}

// Compares the data sources the frame queries offer with the names the children use, in both
// directions, and then lets the frame and its children add their own checks.
void TGClass_ObjectFrameBase::PORTAL_CheckGraphic(TStringList& Protocol) {
  TStringList sources;
  DATA_GetFrameQueryDataSources(sources);
  std::vector<std::string> sourceNames;
  for (std::int32_t i = 0; i < sources.Count(); ++i) sourceNames.push_back(FrameQueryNameOfDataSource(sources[i]));
  TStringList usedList;
  for (TGClass_GraphicElementar* child : Children()) child->DATA_HandleFrameQueryNames("", "", usedList);
  std::vector<std::string> used;
  // Names differing only in case count as one use; sorting them afterwards gives the protocol a
  // fixed order whatever the order of the children.
  for (std::int32_t i = 0; i < usedList.Count(); ++i)
    if (!ContainsIgnoringCase(used, usedList[i])) used.push_back(usedList[i]);
  std::sort(used.begin(), used.end(), [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  // One frame query is the frame's master query: it needs no element using it.
  if (sourceNames.size() >= 2)
    for (std::size_t i = 1; i < sourceNames.size(); ++i)
      if (!ContainsIgnoringCase(used, sourceNames[i])) AddProtocolLine(Protocol, kUnusedFrameQueryMessage, sourceNames[i]);
  for (const std::string& name : used)
    if (!ContainsIgnoringCase(sourceNames, name)) AddProtocolLine(Protocol, kMissingDataSourceMessage, name);
  // Runs the element's own check for the frame, passing over the group class; the children follow
  // separately in the next step.
  TGClass_GraphicElementar::PORTAL_CheckGraphic(Protocol);
  for (TGClass_GraphicElementar* child : Children()) child->PORTAL_CheckGraphic(Protocol);
}

// Leaves the group objects and frame queries empty until EMDLAYOUTS_RestoreFromBuffer. Each save
// needs its restore before the next one, as a new buffer replaces the old and destroys what it
// still holds.
void TGClass_ObjectFrameBase::EMDLAYOUTS_SaveToBuffer() {
  FObjectsBuffer = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  MoveItems(*GroupObjects(), *FObjectsBuffer);
  if (TG_Varnik* queries = GetDATA_FrameQueries()) {
    FQueriesBuffer = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    MoveItems(*queries, *FQueriesBuffer);
  }
}

// Restored items go behind any that were added since the save. The buffers are dropped at the end,
// so a second restore does nothing.
void TGClass_ObjectFrameBase::EMDLAYOUTS_RestoreFromBuffer() {
  if (FObjectsBuffer != nullptr) MoveItems(*FObjectsBuffer, *GroupObjects());
  TG_Varnik* queries = GetDATA_FrameQueries();
  if (FQueriesBuffer != nullptr && queries != nullptr) MoveItems(*FQueriesBuffer, *queries);
  FObjectsBuffer.reset();
  FQueriesBuffer.reset();
}

void TGClass_ObjectFrameBase::DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                                        TClassConnectOptions AConnectOptions) {
  std::uint32_t options = 0;
  // Rebuilds the option set as a bit mask over options 0 and 1: both set give 3, only option 1
  // gives 2.
  for (std::uint32_t bit = 0; bit < 2; ++bit)
    if (AConnectOptions.Contains(static_cast<TClassConnectOption>(bit))) options |= 1u << bit;
  DATA_ConnectDataClass(ADataClass, AVOMSingleQuery, options);
  DATA_ConnectAndCalcDrawElements();
}

bool TGClass_ObjectFrameBase::DATA_CheckConnectVOMDB(TG_Varnik* AVOMClass) {
  IFrameAssignmentData& nodes = FrameDataSource().FrameAssignment();
  using TKind = IFrameAssignmentData::TVOMNodeKind;
  const TKind kind = nodes.VOMNodeKind(AVOMClass);
  // Database connections take precedence: a frame that allows both kinds accepts a database node
  // and refuses a project node. A refusal comes before DATA_Clear, so the frame keeps its data.
  const bool accepted = (kind == TKind::Database && GetDATA_AllowDatabaseConnection()) ||
                        (kind == TKind::Project && !GetDATA_AllowDatabaseConnection() && GetDATA_AllowProjectConnection());
  if (!accepted) return false;
  DATA_Clear(true);
  auto* project = dynamic_cast<TGClass_ProjectParams*>(GetDATA_ProjectParams());
  const std::string databaseName = nodes.VOMNodeDatabaseName(AVOMClass);
  if (project != nullptr && !databaseName.empty()) project->SetPrjDatabaseName(databaseName);
  if (kind == TKind::Project) {
    if (TGClass_ProjectParams* params = nodes.VOMNodeProjectParams(AVOMClass); params != nullptr && project != nullptr) {
      project->AssignClass(params);
      // Runs after AssignClass, because it works on the project parameters just copied from the
      // node.
      nodes.ProjectDatabaseNeeded(*project);
      SetDATA_ProjectConnected(true);
    }
  } else if (nodes.VOMNodeDatabaseOpen(AVOMClass)) {
    SetDATA_DatabaseConnected(true);
  }
  // True means the node was accepted, not that data is connected: with a closed database the frame
  // is cleared and its database named, but not marked as connected.
  return true;
}

// The elements get their data before the calculation, which would otherwise run on what they held
// before. The context is a local one for measuring.
void TGClass_ObjectFrameBase::DATA_ConnectAndCalcDrawElements() {
  TMeasuringContext display;
  DATA_ConnectToDrawElements();
  CalcDraw(&display);
}

// The group and the connection both declare it: one operation answers both.
void TGClass_ObjectFrameBase::DATA_Clear(bool ClearFrameQueryParams) { TGClass_GraphicGroup::DATA_Clear(ClearFrameQueryParams); }

}  // namespace varnik
