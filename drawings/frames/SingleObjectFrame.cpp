// The single-object frame: its classes, the binding (embedded object, linked object, project,
// database), the primary calculation that (re)loads the object, storing the embedded object,
// and the answers to the elements inside. The frame opens databases only while it calculates
// or when a caller reloads it; a question (GetDATA_Database) never opens one.
#include "drawings/frames/SingleObjectFrame.h"

#include <exception>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/data/FrameObjectViews.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PositionFrames.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/FrameQueries.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Binds one location object, a project or a database to the elements of a drawing group. The
// connection type in the parameters selects the path: binding fills the parameters and the objects
// cache, the primary calculation refreshes the cache, and DATA_ConnectToDrawElements then passes
// the state on to the children. Entry 0 of the cache is the frame's object, and the answers about
// names, identifiers and elevation are read from it. A new binding starts with DATA_Clear, so that
// nothing of the former one remains in the parameters, the cache or the queries.
constexpr std::uint16_t kObjectFrameMessage = 1032, kNoObjectMessage = 1059, kCurrentMessage = 3134,
                        kPropertiesMessage = 2494, kDataSourceMessage = 3141, kLinkOptionsMessage = 8877,
                        kDatabaseNotFoundMessage = 2354;
constexpr std::int32_t kBasicHelpID = 2474, kPropertiesHelpID = 2476, kParamsHelpID = 2490,
                       kGroupObjectsHelpID = 2491;
constexpr std::uint32_t kKeepFrameQueryParamsBit = 2;

// Whatever the caller had put into the info is overwritten with default values.
void RefuseClipboard(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo = TTG_ClipboardInfo{}; }

// The default is written only when InitProperty answers true; otherwise the present value of the
// property stays.
void InitBoolean(TG_Varnik& AObject, std::int32_t AIdent, bool ADefault) {
  if (AObject.InitProperty<TG_PropertyByte>(AIdent)) AObject.SetPVBoolean(AIdent, ADefault);
}

// For the reloading paths, which call it inside a try block, so that a missing configuration is
// recorded or raised later like a failed load. The binding and the questions call
// ConfiguredDatabases() themselves and treat null as no database.
TGClass_Databases& Databases() {
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) throw EVarnikError::CreateResFmt(kDatabaseNotFoundMessage, {std::string()});
  return *databases;
}

VARNIK_INTERFACE_SLOT(ObjectFrameNodesSlot, "RegisterObjectFrameNodes", "object manager (nodes binding frames)",
                      IObjectFrameNodes);

}  // namespace

const IObjectFrameNodes& ObjectFrameNodes() { return ObjectFrameNodesSlot().Get(); }

// The implementation that was in the slot goes back to the caller, who then owns it.
std::unique_ptr<IObjectFrameNodes> RegisterObjectFrameNodes(std::unique_ptr<IObjectFrameNodes> impl) {
  return ObjectFrameNodesSlot().Replace(std::move(impl));
}

// ---- TGClass_ObjectFrameLinkOptions ----

VARNIK_CLASS_DEFINE(TGClass_ObjectFrameLinkOptions, TG_Varnik, "TGClass_ObjectFrameLinkOptions")

void TGClass_ObjectFrameLinkOptions::InitProperties() {
  // Both start as false, so a new frame allows neither a database nor a project connection until
  // AllowAllLinkTypes or a setter changes that.
  InitBoolean(*this, LinkDatabaseIdent, false);
  InitBoolean(*this, LinkProjectIdent, false);
}

std::string TGClass_ObjectFrameLinkOptions::GetUserClassName() const { return GetResourceText(kLinkOptionsMessage); }

void TGClass_ObjectFrameLinkOptions::AllowAllLinkTypes() {
  SetLinkDatabase(true);
  SetLinkProject(true);
}

// ---- TGClass_SObjectFrameParams ----

VARNIK_CLASS_DEFINE(TGClass_SObjectFrameParams, TG_Varnik, "TGClass_SObjectFrameParams")

void TGClass_SObjectFrameParams::InitProperties() {
  if (InitProperty<TG_PropertyByte>(ConnectionTypeIdent)) SetConnectionType(ZORCon_Empty);
  // The frame uses the project parameters and the link options without a null test once it has the
  // parameters, so both children must be created here.
  InitVarnikClass<TGClass_ProjectParams>(ProjectParamsIdent);
  InitProperty<TG_PropertyInt16>(LocationIDIdent);
  InitProperty<TG_PropertyString>(INVIDIdent);
  InitVarnikClass<TGClass_ScaleParams>(ScaleParamsIdent);
  InitVarnikClass<TGClass_ObjectFrameLinkOptions>(ObjectFrameLinkOptionsIdent, 1);
}

std::string TGClass_SObjectFrameParams::GetUserClassName() const { return GetResourceText(kDataSourceMessage); }

void TGClass_SObjectFrameParams::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

TGClass_ProjectParams* TGClass_SObjectFrameParams::ProjectParams() const {
  return ChildAs<TGClass_ProjectParams>(*this, ProjectParamsIdent);
}

TGClass_ScaleParams* TGClass_SObjectFrameParams::ScaleParams() const {
  return ChildAs<TGClass_ScaleParams>(*this, ScaleParamsIdent);
}

TGClass_ObjectFrameLinkOptions* TGClass_SObjectFrameParams::ObjectFrameLinkOptions() const {
  return ChildAs<TGClass_ObjectFrameLinkOptions>(*this, ObjectFrameLinkOptionsIdent);
}

// ---- TGClass_SObjectFrameProperties ----

VARNIK_CLASS_DEFINE(TGClass_SObjectFrameProperties, TG_Varnik, "TGClass_SObjectFrameProperties")

void TGClass_SObjectFrameProperties::InitProperties() {
  InitVarnikClass<TGClass_SObjectFrameParams>(SObjectFrameParamsIdent, 1);
  // Carries the embedded object as bytes: BeforeTGStore writes them and ReadEmbeddedObject turns
  // them back into an object in the cache.
  InitProperty<TG_PropertyStream>(BorholeDataIdent);
  InitVarnikClass<TGClass_GQFrameQueries>(FrameQueriesIdent, 2);
}

std::string TGClass_SObjectFrameProperties::GetUserClassName() const { return GetResourceText(kPropertiesMessage); }

void TGClass_SObjectFrameProperties::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

TGClass_SObjectFrameParams* TGClass_SObjectFrameProperties::SObjectFrameParams() const {
  return ChildAs<TGClass_SObjectFrameParams>(*this, SObjectFrameParamsIdent);
}

TG_Varnik* TGClass_SObjectFrameProperties::FrameQueries() const {
  return ChildAs<TGClass_GQFrameQueries>(*this, FrameQueriesIdent);
}

// Adapts the stored state without a lasting change in memory. A ZORCon_Data frame with a loaded
// object is stored as ZORCon_Data plus the object's bytes; the same frame in a layout is stored as
// ZORCon_Empty without them. A ZORCon_Link frame outside a layout keeps its type and writes no
// object.
void TGClass_SObjectFrameProperties::BeforeTGStore() {
  TGClass_SObjectFrameParams* params = SObjectFrameParams();
  if (params == nullptr) return;
  auto* frame = GetParentClass<TGClass_SObjectFrame>();
  // Without a parent frame the object stays null, and a ZORCon_Data record is then stored as
  // empty.
  TGClass_LoadedVarnikObject* entry = frame != nullptr ? frame->FirstCachedObject() : nullptr;
  TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
  const bool inLayout = frame != nullptr && frame->IsInLayout();
  // Must be taken before the next line changes the type, because AfterTGStore restores the type
  // from this member.
  OriginalConnectionType = params->ConnectionType();
  // ZORCon_Data without an object would promise stream contents that are not there.
  if (inLayout || (OriginalConnectionType == ZORCon_Data && object == nullptr)) params->SetConnectionType(ZORCon_Empty);
  // Runs even when no object is written, and has to come before the stream is fetched and
  // dereferenced below.
  PrepareStreamProperty(BorholeDataIdent);
  if (!inLayout && OriginalConnectionType == ZORCon_Data && object != nullptr)
    object->SaveVarnikClassToStream(*GetStreamProperty(BorholeDataIdent));
}

// Second half of the pair with BeforeTGStore. It writes the remembered type back without a test,
// so it may run only after BeforeTGStore has set it for this store.
void TGClass_SObjectFrameProperties::AfterTGStore() {
  if (TGClass_SObjectFrameParams* params = SObjectFrameParams()) params->SetConnectionType(OriginalConnectionType);
}

// ---- TGClass_SObjectFrame: persistent base ----

VARNIK_CLASS_DEFINE(TGClass_SObjectFrame, TGClass_ObjectFrameBase, "TGClass_SObjectFrame")

TGClass_SObjectFrame::TGClass_SObjectFrame() = default;
// Destroying the query helper needs its complete class, which the includes of this file provide.
TGClass_SObjectFrame::~TGClass_SObjectFrame() = default;

void TGClass_SObjectFrame::InitProperties() {
  TGClass_ObjectFrameBase::InitProperties();
  InitVarnikClass<TGClass_SObjectFrameProperties>(FramePropertiesIdent, 2);
}

void TGClass_SObjectFrame::InitRuntime() {
  TGClass_ObjectFrameBase::InitRuntime();
  FFrameQueryHelper = TG_Varnik::CreateWithParent<TGClass_GQFrameQuery>(this);
}

// Runs in the reverse order of InitRuntime: the helper, whose parent is this frame, goes before
// the base's run-time part. Afterwards the helper is null, which is why DATA_Clear tests it.
void TGClass_SObjectFrame::FreeRuntime() {
  FFrameQueryHelper.reset();
  TGClass_ObjectFrameBase::FreeRuntime();
}

void TGClass_SObjectFrame::AfterInitProperties() {
  TGClass_ObjectFrameBase::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_SObjectFrame);
  if (TGClass_GraphicObjects* objects = GroupObjects()) objects->SortID = 3;
  // Comes last because it reads the stream property and fills the objects cache; if either is
  // missing it returns without an error.
  ReadEmbeddedObject();
}

// Each help ID is set only where its record exists, so a frame with missing parts is accepted.
void TGClass_SObjectFrame::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->FHelpClassID = kBasicHelpID;
  if (TGClass_SObjectFrameProperties* properties = FrameProperties()) properties->FHelpClassID = kPropertiesHelpID;
  if (TGClass_SObjectFrameParams* params = FrameParams()) params->FHelpClassID = kParamsHelpID;
  if (TGClass_GraphicObjects* objects = GroupObjects()) objects->FHelpClassID = kGroupObjectsHelpID;
}

// A name given to the element takes precedence; the general text is used only when that name is
// empty.
std::string TGClass_SObjectFrame::GetUserClassName() const {
  std::string name = ElementName();
  return name.empty() ? GetResourceText(kObjectFrameMessage) : name;
}

void TGClass_SObjectFrame::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  RefuseClipboard(clipboardInfo);
}

TG_Varnik* TGClass_SObjectFrame::TreeViewUI_DefaultClass() { return FrameParams(); }

TGClass_SObjectFrameProperties* TGClass_SObjectFrame::FrameProperties() const {
  return ChildAs<TGClass_SObjectFrameProperties>(*this, FramePropertiesIdent);
}

TGClass_SObjectFrameParams* TGClass_SObjectFrame::FrameParams() const {
  TGClass_SObjectFrameProperties* properties = FrameProperties();
  return properties != nullptr ? properties->SObjectFrameParams() : nullptr;
}

// Null both when there is no cache and when the base holds a cache of another class.
TGClass_VarnikObjectsCache* TGClass_SObjectFrame::ObjectsCache() const {
  return dynamic_cast<TGClass_VarnikObjectsCache*>(VarnikObjectsCache());
}

// The one place that decides which object is the frame's: the first entry, or null for a missing
// or empty cache. An entry can exist while its LoadedObject() is null, so callers that need the
// object test both.
TGClass_LoadedVarnikObject* TGClass_SObjectFrame::FirstCachedObject() const {
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  TGClass_LoadedVarnikObjects* entries = cache != nullptr ? cache->VarnikObjects() : nullptr;
  return entries != nullptr && entries->EntryCount() > 0 ? entries->Entry(0) : nullptr;
}

// Missing parameters count as ZORCon_Empty. Code that has seen any other type may therefore use
// FrameParams() without a null test, as GetObjName and GetDATA_ProjectID do.
TGL_SFrameConType TGClass_SObjectFrame::ConnectionType() const {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->ConnectionType() : ZORCon_Empty;
}

// Without parameters the call has no effect, and ConnectionType() goes on answering ZORCon_Empty.
void TGClass_SObjectFrame::SetConnectionType(TGL_SFrameConType AType) {
  if (TGClass_SObjectFrameParams* params = FrameParams()) params->SetConnectionType(AType);
}

TG_Varnik* TGClass_SObjectFrame::OwningGraphic() const { return GetParentClass(kGraphicClassID); }

void TGClass_SObjectFrame::ClearCache() {
  if (TGClass_VarnikObjectsCache* cache = ObjectsCache()) cache->ClearCache();
}

// The measurement lists unload their data through the holder they put into FMesData; until they
// exist a frame holds none.
void TGClass_SObjectFrame::UnloadMesData() {}

// Reaches only the frame's own queries. The copied object-manager query and the query helper are
// cleared separately in DATA_Clear.
void TGClass_SObjectFrame::ClearFrameQueryResults(bool ClearFrameQueryParams) {
  ClearLoadedFrameQueries(GetDATA_FrameQueries(), ClearFrameQueryParams);
}

// ---- Storing: the embedded object ----

void TGClass_SObjectFrame::ReadEmbeddedObject() {
  TGClass_SObjectFrameProperties* properties = FrameProperties();
  TVarnikStream* stream =
      properties != nullptr ? properties->GetStreamProperty(TGClass_SObjectFrameProperties::BorholeDataIdent) : nullptr;
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  if (stream == nullptr || cache == nullptr) return;
  // The old entry goes before anything is read, so a wrong header or a failed read cannot leave an
  // object that does not belong to this stream.
  cache->ClearCache();
  // The empty object serves twice: it supplies the header identification to compare with, and it
  // then receives the data.
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Empty_Create();
  TSTMIdf idf;
  std::int16_t oldClassID = 0;
  object->GetStmIdf(idf, oldClassID);
  // A header that does not match ends the reading without an error and with an empty cache.
  if (!stream->HasCorrectHeader(idf)) return;
  try {
    // The location object's reader checks the header's version and bounds every count.
    object->LoadVarnikClassFromStream(*stream);
    // The stream is rewound after success as well as after failure, so the next reader starts at
    // its beginning.
    stream->SetPosition(0);
  } catch (const std::exception&) {
    // A damaged embedded object leaves the frame without one; the next calculation empties it.
    stream->SetPosition(0);
    // The object has not been handed over yet, so its unique_ptr frees the partly read data here.
    return;
  }
  // Ownership passes to the cache; from now on the object is reached through FirstCachedObject.
  cache->AddObjectFrameEmbeddedVarnikObject(std::move(object));
}

// ---- Binding ----

bool TGClass_SObjectFrame::DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                                 std::uint32_t AConnectOptions) {
  // The old binding is gone before the new class is looked at, so a null or refused class leaves
  // the frame empty. Options 2 give 2 & 2 = 2, hence false, and the frame-query parameters stay;
  // options 0 or 1 give 0, hence true, and they are cleared. Bit value 1 has no effect in this
  // frame, which holds a single object.
  DATA_Clear((AConnectOptions & kKeepFrameQueryParamsBit) == 0);
  if (ADataClass == nullptr) return false;
  // Query results bring their project list with them; any other class is taken as an
  // object-manager node. AVOMSingleQuery is passed on only for results, since a node supplies its
  // own query.
  if (dynamic_cast<TGClass_GQResult*>(ADataClass) != nullptr || dynamic_cast<TGClass_GQResultObject*>(ADataClass) != nullptr)
    return ConnectQueryResult(ADataClass, AVOMSingleQuery);
  return ConnectObjectManagerNode(*ADataClass);
}

bool TGClass_SObjectFrame::ConnectObjectManagerNode(TG_Varnik& ANode) {
  // This check gets the node first. When it accepts, the master query is run and no single object
  // is linked.
  if (DATA_CheckConnectVOMDB(&ANode)) {
    DATA_CheckExecuteMasterFrameQuery();
    return true;
  }
  const IObjectFrameNodes& nodes = ObjectFrameNodes();
  const IObjectFrameNodes::TNodeKind kind = nodes.NodeKind(ANode);
  // A project or database node that was not accepted above ends here, because only objects and
  // measuring points lead to a location that can be loaded.
  if (kind != IObjectFrameNodes::TNodeKind::Object && kind != IObjectFrameNodes::TNodeKind::MesPoint) return false;
  TGClass_ProjectParams* project = nodes.GetProjectParams(ANode);
  if (project == nullptr) return false;
  const bool linked = LinkOneObject(*project, nodes.LocationID(ANode));
  // LinkOneObject answers true only when the parameters exist, so FrameParams() is not null here.
  // A measuring point is bound as its location plus this INVID; a non-empty INVID is what later
  // marks the frame as bound to a point.
  if (linked && kind == IObjectFrameNodes::TNodeKind::MesPoint) FrameParams()->SetINVID(nodes.MesPointINVID(ANode));
  // The frame keeps its own copy of the query and so does not depend on how long the tree node
  // lives.
  if (linked)
    if (TG_Varnik* query = nodes.GetParentSingleQuery(ANode)) FVOMQuery = query->CreateRootClassCopy();
  return linked;
}

// Reduces both accepted classes to a pair of result and object. A result with five objects binds
// the one at position 0; a single result object is bound itself, and its parent result is needed
// because the project list is there.
bool TGClass_SObjectFrame::ConnectQueryResult(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery) {
  auto* result = dynamic_cast<TGClass_GQResult*>(ADataClass);
  auto* object = dynamic_cast<TGClass_GQResultObject*>(ADataClass);
  if (result != nullptr) {
    TGClass_GQResultObjects* objects = result->Objects();
    // An empty result gives null and is refused by the test below.
    object = objects != nullptr && objects->ObjectCount() > 0 ? objects->ObjectAt(0) : nullptr;
  } else if (object != nullptr) {
    result = object->GetParentClass<TGClass_GQResult>();
  }
  if (result == nullptr || object == nullptr || result->Projects() == nullptr) return false;
  // The object carries only a project ID; the full parameters, with the database name, come from
  // the result's project list.
  TGClass_ProjectParams* project = result->Projects()->FindProjectParams(object->PRJID());
  if (project == nullptr) return false;
  if (!LinkOneObject(*project, object->LocationID())) return false;
  if (object->ObjectType() == tmofot_mespoint) FrameParams()->SetINVID(object->INVID());
  // The query is optional here; without one the binding still succeeds and FVOMQuery stays null,
  // as DATA_Clear left it.
  if (AVOMSingleQuery != nullptr) FVOMQuery = AVOMSingleQuery->CreateRootClassCopy();
  return true;
}

// The order matters: LoadLinkedObject reads the project and the location from the parameters, so
// these are filled first, and the type becomes ZORCon_Link only after the load has returned. When
// the load raises, the type is still the ZORCon_Empty set by DATA_Clear.
bool TGClass_SObjectFrame::LinkOneObject(const TGClass_ProjectParams& AProjectParams, std::int32_t AObjectID) {
  TGClass_Databases* databases = ConfiguredDatabases();
  TGClass_Database* database = databases != nullptr ? databases->FindDataBase(AProjectParams.PrjDatabaseName()) : nullptr;
  TGClass_SObjectFrameParams* params = FrameParams();
  // Refused before anything is written, so an unknown database leaves the parameters as they were.
  if (database == nullptr || params == nullptr) return false;
  params->ProjectParams()->AssignClass(&AProjectParams);
  params->SetLocationID(static_cast<std::int16_t>(AObjectID));
  // The load raises to the caller; the cache frees the object of a failed load.
  LoadLinkedObject(*database);
  params->SetConnectionType(ZORCon_Link);
  return true;
}

// Returns without an error when a part is missing or the location ID is negative. The callers have
// cleared the cache before, so the frame then simply has no object.
void TGClass_SObjectFrame::LoadLinkedObject(TG_Varnik& ADatabase) {
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  auto* database = dynamic_cast<TGClass_Database*>(&ADatabase);
  TGClass_SObjectFrameParams* params = FrameParams();
  // The sign is tested before the cast below: -1 would otherwise become location 4294967295.
  if (cache == nullptr || database == nullptr || params == nullptr || params->LocationID() < 0) return;
  cache->LoadVarnikObjectToGraphic(OwningGraphic(), *database, *params->ProjectParams(),
                                   static_cast<std::uint32_t>(params->LocationID()), INFO_UnitSystem());
}

// Binds an object that is already in memory, without asking a database. Its project and object IDs
// are recorded as for a normal link, so DATA_HasConnectedObject recognises it. A later primary
// calculation also treats it as a link: it clears the entry and loads the object from the named
// database.
void TGClass_SObjectFrame::DATA_ConnectDSCalcObject(std::string_view ADatabaseName, TGClass_VarnikObject& AVarnikObject) {
  DATA_Clear(true);
  TGClass_SObjectFrameParams* params = FrameParams();
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  if (params == nullptr || cache == nullptr) return;
  params->SetConnectionType(ZORCon_Link);
  params->ProjectParams()->SetPrjDatabaseName(ADatabaseName);
  params->ProjectParams()->SetPrjID(AVarnikObject.ProjectID());
  params->SetLocationID(static_cast<std::int16_t>(AVarnikObject.ObjectID()));
  // The entry refers to the object without owning it: the caller frees it after clearing the frame.
  TGClass_LoadedVarnikObject* entry = cache->VarnikObjects()->AddEntry();
  entry->SetLoadedObjectReference(&AVarnikObject);
  // The entry has to be in the cache by now, because the elements take their data from it.
  DATA_ConnectAndCalcDrawElements();
}

// Brings the frame back to ZORCon_Empty and drops the object, the measuring point and the query
// results. The scale parameters and the link options are not touched; the frame-query parameters
// go only when the argument is true.
void TGClass_SObjectFrame::DATA_Clear(bool ClearFrameQueryParams) {
  TGClass_SObjectFrameParams* params = FrameParams();
  if (params != nullptr) {
    params->ProjectParams()->ClearProperties();
    params->SetConnectionType(ZORCon_Empty);
    params->SetINVID("");
  }
  ClearCache();
  UnloadMesData();
  FVOMQuery.reset();
  ClearFrameQueryResults(ClearFrameQueryParams);
  if (FFrameQueryHelper != nullptr) FFrameQueryHelper->ClearExternalTableStrucs();
  // Comes last, so that elements asking the frame during their reset find the parameters, cache
  // and queries already cleared.
  DATA_ResetGroupElements();
}

// ---- Calculation ----

void TGClass_SObjectFrame::CalcDraw(TDeviceContext* CalcDC) {
  // Objects and connections are refreshed in the primary calculation only; other passes go
  // straight to the base and work with what is in the cache.
  if (InPrimaryCalc()) {
    // Changes the live type, unlike the temporary change while storing. With ZORCon_Empty the
    // switch below loads nothing.
    if (IsInLayout()) SetConnectionType(ZORCon_Empty);
    switch (ConnectionType()) {
      // The one connected type whose cache is not cleared: the embedded object comes from the
      // frame itself and not from a database.
      case ZORCon_Data:
        CalcEmbeddedObject();
        break;
      case ZORCon_Link:
        CalcLinkedObject();
        break;
      case ZORCon_Project:
      case ZORCon_Database:
        // No single object belongs to these two types, so the cache is emptied and only the data
        // connection is opened.
        ClearCache();
        if (TGClass_SObjectFrameParams* params = FrameParams()) DATA_TryOpenDataConnection(*params->ProjectParams());
        break;
      case ZORCon_Empty:
        break;
    }
    // Runs for each type, ZORCon_Empty included, so the elements also follow the loss of an
    // object.
    DATA_ConnectToDrawElements();
  }
  TGClass_ObjectFrameBase::CalcDraw(CalcDC);
}

void TGClass_SObjectFrame::CalcEmbeddedObject() {
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
  // Nothing could be read from the stream, so the type is corrected to match the empty cache.
  if (object == nullptr) {
    SetConnectionType(ZORCon_Empty);
    return;
  }
  // Not null here, since the object was just found through this cache.
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  // The definitions go into the cache before the object is told to look there and before it is
  // prepared.
  cache->CacheFrameEmbeddedObjectTypeDefinitions(*object);
  // An embedded object has no parent: it finds the shared definitions from the cache upwards.
  object->SetObjectTypeDefinitionsCacheHolder(cache);
  object->RUNTIME_Prepare();
  // A failure with the dictionaries is recorded on the graphic and ends there; the object stays in
  // the cache and the calculation goes on.
  try {
    if (TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions())
      definitions->LoadObjectTypeDictionaries(object->ObjectDescriptor(), {}, {}, {}, nullptr);
  } catch (const std::exception& error) {
    INFO_AddGraphicException(error);
  }
}

void TGClass_SObjectFrame::CalcLinkedObject() {
  // Cleared before the load, so a failure shows a frame without an object and not the former state
  // of it.
  ClearCache();
  TGClass_SObjectFrameParams* params = FrameParams();
  if (params == nullptr) return;
  try {
    TGClass_ProjectParams& project = *params->ProjectParams();
    // Kept as a copy because the next call may choose another database and write its name into the
    // same project parameters.
    const std::string databaseName = project.PrjDatabaseName();
    TGClass_Database* database = Databases().ProjectDatabaseNeeded(project, TProjectNeedOptions{prnop_AllowChooseDB});
    // If the name was A before the call and is B now, or the project reports a change itself, the
    // graphic is marked through SetGraphBad.
    if (project.DatabaseNameChanged || project.PrjDatabaseName() != databaseName) SetGraphBad();
    // Null without an exception is possible and leaves the cache empty, with nothing recorded
    // here.
    if (database != nullptr) LoadLinkedObject(*database);
  } catch (const std::exception& error) {
    INFO_AddGraphicException(error);
  }
}

void TGClass_SObjectFrame::DATA_ConnectToDrawElements() {
  // The base offset starts again from 0, and CALC_MaxYBaseOffset deals with it at the very end,
  // after the elements have received their data and parameters. An offset from an earlier object
  // must not be carried over.
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  CALC_CheckScaleField();
  // Only a database connection inside a graphic that reports this special function gets the
  // additional preparation, and it runs before the group's data is prepared.
  if (ConnectionType() == ZORCon_Database)
    if (auto* graphic = dynamic_cast<TGClass_Graphic*>(OwningGraphic()))
      if (graphic->AdHocSpecialFunctionDADOGeothermic()) DrawingExtensions().GeothermalPreparation().DADO_PrepareGeothermicGraphic(*graphic);
  DATA_CheckPrepareGroupMessData();
  SetGroupElementParams();
  CALC_MaxYBaseOffset();
}

// ---- Changes ----

void TGClass_SObjectFrame::DATA_ObjectsChanged() {
  // Reloads outside the drawing pass. A failed load must not keep the elements from being
  // recalculated, or they would go on showing the object just removed from the cache. The
  // exception is therefore held back and raised at the end.
  ClearCache();
  std::exception_ptr failure;
  TGClass_SObjectFrameParams* params = FrameParams();
  // Location 0 counts as no object to reload; the elements are then recalculated with an empty
  // cache.
  if (params != nullptr && params->LocationID() != 0) {
    try {
      TGClass_Database* database = Databases().DataBaseNeed(params->ProjectParams()->PrjDatabaseName());
      if (database != nullptr) LoadLinkedObject(*database);
    } catch (...) {
      // Catches everything, including exceptions not derived from std::exception, since it is only
      // kept and not handled.
      failure = std::current_exception();
    }
  }
  DATA_ConnectAndCalcDrawElements();
  // The caller still learns of the failure, but after the elements have been brought in line with
  // the empty cache.
  if (failure) std::rethrow_exception(failure);
}

// The short form keeps the frame-query parameters and drops only the loaded results.
void TGClass_SObjectFrame::DATA_Refresh() { DATA_Refresh(false); }

void TGClass_SObjectFrame::DATA_Refresh(bool ClearFrameQueryParams) {
  UnloadMesData();
  ClearFrameQueryResults(ClearFrameQueryParams);
  DOCUMENTS_ClearDocumentsCache();
  // Only a link can be fetched again from its database. DATA_ObjectsChanged also recalculates the
  // elements, so the other branch does just that part and leaves an embedded object in the cache.
  if (ConnectionType() == ZORCon_Link) {
    DATA_ObjectsChanged();
  } else {
    DATA_ConnectAndCalcDrawElements();
  }
}

// ---- Moved objects ----

void TGClass_SObjectFrame::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& ChangeInfo) {
  TGClass_SObjectFrameParams* params = FrameParams();
  if (params == nullptr) return;
  const TGL_SFrameConType type = params->ConnectionType();
  // An empty frame and an embedded object are not redirected; only the types that refer to a
  // database are.
  if (type != ZORCon_Link && type != ZORCon_Project && type != ZORCon_Database) return;
  TGClass_ProjectParams& project = *params->ProjectParams();
  // Without both project IDs the change concerns the database alone, so the name is replaced
  // whatever project the frame uses.
  if (ChangeInfo.SrcProjectID().empty() || ChangeInfo.DstProjectID().empty()) {
    project.SetPrjDatabaseName(ChangeInfo.DstDatabasename());
    return;
  }
  // The frame refers to another project than the moved one and keeps its link.
  if (project.PrjID() != ChangeInfo.SrcProjectID()) return;
  if (TGClass_Databases* databases = ConfiguredDatabases()) {
    databases->ChangeProjectParams(ChangeInfo.DstDatabasename(), ChangeInfo.DstProjectID(), project);
  } else {
    // Without the configured databases no project record can be copied: name and ID only.
    project.SetPrjDatabaseName(ChangeInfo.DstDatabasename());
    project.SetPrjID(ChangeInfo.DstProjectID());
  }
  // The code below treats the INVID as six characters of project ID, four digits of location and a
  // rest. The first part has to follow the project, the second the object, and the rest is carried
  // over.
  const std::string invid = params->INVID();
  // A source object of -1 means that no single object was moved; only the project part of the
  // INVID then changes, in the last branch.
  if (ChangeInfo.SrcObjectID() != -1 && params->LocationID() == ChangeInfo.SrcObjectID()) {
    params->SetLocationID(static_cast<std::int16_t>(ChangeInfo.DstObjectID()));
    if (!invid.empty()) {
      std::string location = std::to_string(ChangeInfo.DstObjectID());
      // Pads to four digits: 42 has two characters, gets two zeros in front and becomes 0042.
      if (location.size() < 4) location.insert(0, 4 - location.size(), '0');
      // With project ABC123 and object 42, XYZ7890017M01 becomes ABC1230042M01. An INVID of ten
      // characters or fewer has no rest to carry over.
      params->SetINVID(ChangeInfo.DstProjectID() + location + (invid.size() > 10 ? invid.substr(10) : std::string()));
    }
  } else if (!invid.empty()) {
    // Location and rest stay: with project ABC123, XYZ7890017M01 becomes ABC1230017M01.
    params->SetINVID(ChangeInfo.DstProjectID() + (invid.size() > 6 ? invid.substr(6) : std::string()));
  }
}

// ---- IVarnikObjectFrame ----

TG_Varnik* TGClass_SObjectFrame::GetDATA_Database() { return OpenFrameDatabase(); }

IFrameDatabase* TGClass_SObjectFrame::GetDATA_FrameDatabase() { return FrameDatabaseView(OpenFrameDatabase()); }

// Looks the database up by the name in the project parameters for each type except ZORCon_Empty.
// An embedded object's frame therefore also answers with a database when the named one is already
// open.
TGClass_Database* TGClass_SObjectFrame::OpenFrameDatabase() {
  TGClass_SObjectFrameParams* params = FrameParams();
  if (params == nullptr || params->ConnectionType() == ZORCon_Empty) return nullptr;
  return OpenConfiguredDatabase(params->ProjectParams()->PrjDatabaseName());
}

TG_Varnik* TGClass_SObjectFrame::GetDATA_QueryHelper() { return FFrameQueryHelper.get(); }

// A project connection answers from the parameters because it has no object. The other types
// answer from the cached object, so a link whose load failed gives an empty ID.
std::string TGClass_SObjectFrame::GetDATA_ProjectID() {
  if (GetDATA_ProjectConnected()) return FrameParams()->ProjectParams()->PrjID();
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  return entry != nullptr ? entry->ObjectPrjID() : std::string();
}

std::string TGClass_SObjectFrame::GetDATA_ObjectINVID() {
  TGQResultObjectType type = tmofot_location;
  std::string objectID, mesPointINVID;
  DATA_GetObjectIdentifiers(0, type, objectID, mesPointINVID);
  // The measuring point comes before its location, so a frame bound to a point identifies itself
  // by the point.
  if (!mesPointINVID.empty()) return mesPointINVID;
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  return entry != nullptr ? entry->ObjectINVID() : std::string();
}

void TGClass_SObjectFrame::DATA_GetObjectIDList(TStringList& List) {
  const std::string invid = GetDATA_ObjectINVID();
  if (!invid.empty()) List.Add(invid);
}

// Counts the binding and not the loaded object: project and database connections give 1, and so
// does a link whose load failed. Callers still have to test the object for null.
std::int32_t TGClass_SObjectFrame::GetDATA_ObjectCount() { return ConnectionType() != ZORCon_Empty ? 1 : 0; }

// The position is ignored, as there is one object at most. The outputs are reset first, so without
// an object the caller gets the location type and two empty strings. For a measuring point both
// strings hold the same INVID.
void TGClass_SObjectFrame::DATA_GetObjectIdentifiers(std::int32_t, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                                     std::string& MesPointINVID) {
  ObjectType = tmofot_location;
  ObjectID.clear();
  MesPointINVID.clear();
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  if (entry == nullptr) return;
  MesPointINVID = FrameParams()->INVID();
  if (MesPointINVID.empty()) {
    ObjectID = entry->ObjectINVID();
  } else {
    ObjectType = tmofot_mespoint;
    ObjectID = MesPointINVID;
  }
}

// Without a loaded object the answer is a readable message and not an empty string, unlike
// DATA_GetLocationShortName.
std::string TGClass_SObjectFrame::DATA_GetObjectName(std::int32_t) {
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
  return object != nullptr ? object->GENDATA_GetLongName() : GetResourceText(kNoObjectMessage);
}

std::string TGClass_SObjectFrame::DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t,
                                                            std::int32_t MesPointIndex) {
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  TGClass_VarnikObject* object = entry != nullptr ? entry->LoadedObject() : nullptr;
  std::string name = object != nullptr ? object->INVID_GetLongNameByDataSourcePosition(DataSourceType, MesPointIndex)
                                       : std::string();
  // An unknown position and a missing object give the same text; the prefix is added in either
  // case.
  if (name.empty()) name = GetResourceText(kNoObjectMessage);
  return GetResourceTextCapitalized(kCurrentMessage) + ": " + name;
}

// Gives the cache entry, whereas DATA_GetObject gives the location object inside it. Casting one
// result to the other's class would yield null.
TG_Varnik* TGClass_SObjectFrame::GetDATA_FirstObject() { return FirstCachedObject(); }
IGroupMeasurementList* TGClass_SObjectFrame::GetDATA_MeasurementList() {
  return TGClass_ObjectFrameBase::GetDATA_MeasurementList();
}
// The elements read the location object itself (the columns cast it), the services take either.
TG_Varnik* TGClass_SObjectFrame::DATA_GetObject(std::int32_t) {
  TGClass_LoadedVarnikObject* entry = FirstCachedObject();
  return entry != nullptr ? entry->LoadedObject() : nullptr;
}

std::unique_ptr<IFrameObjectView> TGClass_SObjectFrame::DATA_GetObjectViewAt(std::int32_t) {
  return LoadedObjectView(FirstCachedObject());
}

// This forward and those that follow name the base class explicitly; an unqualified call would
// reach the same override again and never end.
TG_Varnik* TGClass_SObjectFrame::DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) {
  return TGClass_ObjectFrameBase::DATA_TryLoadLocation(PRJID, LOCID);
}

TG_Varnik* TGClass_SObjectFrame::DATA_GetDBVarnikObject() { return TGClass_ObjectFrameBase::DATA_GetDBVarnikObject(); }

void TGClass_SObjectFrame::DATA_AddQueryDataSources(TStringList& List) {
  TGClass_ObjectFrameBase::DATA_AddQueryDataSources(List);
}

TG_Varnik* TGClass_SObjectFrame::DATA_GetSourceQuery(std::string_view SourceName) {
  return TGClass_ObjectFrameBase::DATA_GetSourceQuery(SourceName);
}

// The argument stays unchanged; callers must not read it after false.
bool TGClass_SObjectFrame::DATA_GetMFrameElevation(double&) { return false; }

// ---- Element and group operations ----

TG_Varnik* TGClass_SObjectFrame::GraphicProperties() const { return FrameProperties(); }

std::string TGClass_SObjectFrame::GetObjName() const {
  std::string name = GetResourceText(kObjectFrameMessage);
  // The project ID is added only for a bound frame, which also guarantees that the parameters
  // exist.
  if (ConnectionType() != ZORCon_Empty) name += " " + FrameParams()->ProjectParams()->PrjID();
  return name;
}

IElementScaleParams* TGClass_SObjectFrame::INFO_GetScaleParams() {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->ScaleParams() : nullptr;
}

void TGClass_SObjectFrame::CheckLegendCalcDraw() {
  for (TGClass_GraphicElementar* child : Children()) child->CheckLegendCalcDraw();
}

// Returns the list inside the holder and not the holder itself, because ClearLoadedFrameQueries
// and the view below cast the result to TGClass_GQSingleQueries.
TG_Varnik* TGClass_SObjectFrame::GetDATA_FrameQueries() {
  TGClass_SObjectFrameProperties* properties = FrameProperties();
  auto* queries = properties != nullptr ? dynamic_cast<TGClass_GQFrameQueries*>(properties->FrameQueries()) : nullptr;
  return queries != nullptr ? queries->Queries() : nullptr;
}

// Joins three sources: the frame's own queries, the helper and the query copied at binding time.
// Each of them may be null, and the frame goes on owning them.
std::unique_ptr<IFrameQueries> TGClass_SObjectFrame::GetDATA_FrameQueriesView() {
  return FrameQueriesView(dynamic_cast<TGClass_GQSingleQueries*>(GetDATA_FrameQueries()), FFrameQueryHelper.get(),
                          dynamic_cast<TGClass_GQSingleQuery*>(FVOMQuery.get()));
}

TG_Varnik* TGClass_SObjectFrame::GetDATA_ProjectParams() {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->ProjectParams() : nullptr;
}

bool TGClass_SObjectFrame::GetDATA_DatabaseConnected() { return ConnectionType() == ZORCon_Database; }
// False sets ZORCon_Empty whatever the type was before. Only the type changes; the parameters and
// the cache are left to DATA_Clear or the next calculation.
void TGClass_SObjectFrame::SetDATA_DatabaseConnected(bool Value) {
  SetConnectionType(Value ? ZORCon_Database : ZORCon_Empty);
}
bool TGClass_SObjectFrame::GetDATA_ProjectConnected() { return ConnectionType() == ZORCon_Project; }
void TGClass_SObjectFrame::SetDATA_ProjectConnected(bool Value) { SetConnectionType(Value ? ZORCon_Project : ZORCon_Empty); }

bool TGClass_SObjectFrame::GetDATA_AllowDatabaseConnection() {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr && params->ObjectFrameLinkOptions()->LinkDatabase();
}

bool TGClass_SObjectFrame::GetDATA_AllowProjectConnection() {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr && params->ObjectFrameLinkOptions()->LinkProject();
}

// A measuring point changes the icon only for an embedded or linked object: a link gives 250 with
// an INVID and 249 without. An empty frame falls through to 247.
std::int32_t TGClass_SObjectFrame::GetIconImageIndex() {
  TGClass_SObjectFrameParams* params = FrameParams();
  const bool mesPoint = params != nullptr && !params->INVID().empty();
  switch (ConnectionType()) {
    case ZORCon_Data: return mesPoint ? 98 : 97;
    case ZORCon_Link: return mesPoint ? 250 : 249;
    case ZORCon_Project: return 330;
    case ZORCon_Database: return 147;
    case ZORCon_Empty: break;
  }
  return 247;
}

void TGClass_SObjectFrame::DATA_AllowAllLinkTypes() {
  if (TGClass_SObjectFrameParams* params = FrameParams()) params->ObjectFrameLinkOptions()->AllowAllLinkTypes();
}

// True means that the named database is open, not that an object is loaded. An embedded object
// alone therefore gives false.
bool TGClass_SObjectFrame::DATA_HasData() { return GetDATA_Database() != nullptr; }

// The definitions used by the cached object are added first, then those the base knows of.
void TGClass_SObjectFrame::DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) {
  if (TGClass_VarnikObjectsCache* cache = ObjectsCache()) cache->VarnikObjects()->GetObjectTypeDefinitionsGUIDs(AList);
  TGClass_ObjectFrameBase::DATA_AddObjectTypeDefinitionsGUIDs(AList);
}

// Matches links only, by project ID and location ID; the database name is not compared.
bool TGClass_SObjectFrame::DATA_HasConnectedObject(std::string_view AProjectID, std::int32_t AObjectID) {
  TGClass_SObjectFrameParams* params = FrameParams();
  return params != nullptr && params->ConnectionType() == ZORCon_Link && params->ProjectParams()->PrjID() == AProjectID &&
         params->LocationID() == AObjectID;
}

// The master element is asked only when an object entry exists. On false both outputs keep the
// caller's values.
bool TGClass_SObjectFrame::DATA_GetElevationInfo(double& Elevation, std::int32_t& PaperYStart) {
  TGClass_GraphicElementar* master = FirstCachedObject() != nullptr ? CALC_GetFrameMaster() : nullptr;
  if (master == nullptr) return false;
  Elevation = master->DATA_GetElevation();
  // Only NaN differs from itself, so an unknown elevation becomes 0.
  if (Elevation != Elevation) Elevation = 0;
  PaperYStart = master->GetBasic() != nullptr ? master->GetBasic()->BeginPY() : 0;
  return true;
}

std::string TGClass_SObjectFrame::DATA_GetLocationShortName() {
  const TGClass_LoadedVarnikObject* loaded = FirstCachedObject();
  TGClass_VarnikObject* object = loaded != nullptr ? loaded->LoadedObject() : nullptr;
  return object != nullptr ? object->GENDATA_GetShortName() : std::string();
}

// Null stands alike for a missing configuration, an unknown name and a database that is known but
// closed. The lookup does not open anything.
TGClass_Database* OpenConfiguredDatabase(std::string_view AName) {
  TGClass_Databases* databases = ConfiguredDatabases();
  TGClass_Database* database = databases != nullptr ? databases->FindDataBase(AName) : nullptr;
  // Open, not Connected: texts and links ask for the database while the picture is recorded,
  // after the request lock is let go, and on a server engine Connected is a round trip on the
  // shared connection that a request under the lock may be using at the same moment (PostgreSQL's
  // protocol then stalls both for good).
  const bool open = database != nullptr && database->VDODatabase != nullptr && database->VDODatabase->IsOpen();
  return open ? database : nullptr;
}

// Accepts null, since the cast then gives null and the call ends. Results are always dropped; the
// parameters only on request.
void ClearLoadedFrameQueries(TG_Varnik* AFrameQueries, bool AClearParams) {
  auto* queries = dynamic_cast<TGClass_GQSingleQueries*>(AFrameQueries);
  if (queries == nullptr) return;
  queries->ClearLoadedResults();
  if (AClearParams) queries->ClearParams();
}

// Enters each class defined above with VARNIK_CLASS_DEFINE under its class ID; a class added to
// this file needs its own entry here.
void ProvideSingleObjectFrameClasses() {
  ProvideVarnikClass(kSObjectFrameParamsClassID, TGClass_SObjectFrameParams::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kSObjectFrameClassID, TGClass_SObjectFrame::StaticVarnikClass(),
                     {.ImageIndex = 36, .HelpClassID = 2472});
  ProvideVarnikClass(kSObjectFramePropertiesClassID, TGClass_SObjectFrameProperties::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kObjectFrameLinkOptionsClassID, TGClass_ObjectFrameLinkOptions::StaticVarnikClass(),
                     {.ImageIndex = 112});
}


const TVarnikClass* TGClass_SObjectFrame::GetPositionFrameClass() const {
  return &TGFrame_ComplexGroupPos::StaticVarnikClass();
}

}  // namespace varnik
