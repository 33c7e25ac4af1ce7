// The multi-object frame: its classes, the binding to query results and object-manager nodes, the
// primary calculation, objects loaded by position on first use, the common reference elevation,
// storing in a layout without objects or project, and the answers to the elements inside.
// A question (GetDATA_Database, the names and hints) never loads or opens anything.
#include "drawings/frames/MultiObjectFrame.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/util/FloatCompare.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/data/FrameDatabaseView.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/data/FrameObjectViews.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PositionFrames.h"
#include "model/documents/DocumentStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/FrameQueries.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMultiObjectFrameMessage = 2998, kAllObjectsMessage = 3317, kNoObjectMessage = 1059,
                        kCurrentMessage = 3134, kPropertiesMessage = 2494, kDataSourceMessage = 3141,
                        kAlignElevationMessage = 4241;
constexpr std::int32_t kBasicHelpID = 2481, kPropertiesHelpID = 2483, kElevationHelpID = 7212,
                       kParamsHelpID = 2514, kGroupObjectsHelpID = 2516;
// Bits of AConnectOptions in DATA_ConnectDataClass, tested independently of each other. Their
// values must stay distinct powers of two.
constexpr std::uint32_t kAppendBit = 1, kKeepFrameQueryParamsBit = 2;
constexpr std::int32_t kQVStartElevationIdent = 1;
// Start value for the maximum search in CalcFrameElevation. It has to lie below the elevations
// that can occur, because a candidate wins only when it is strictly greater.
constexpr double kLowestElevation = -1.7e38;

void InitBoolean(TG_Varnik& AObject, std::int32_t AIdent) { AObject.InitProperty<TG_PropertyByte>(AIdent); }

// The shared bounds check for positions in the query result. Null comes back for a missing result,
// a missing object list, a negative index or one at or past the count. Callers rely on the
// negative case: those with one-based numbers pass ObjectIndex - 1, so number 0 becomes -1 and
// yields null.
TGClass_GQResultObject* ResultObjectAt(const TGClass_GQResult* AResult, std::int32_t AIndex) {
  TGClass_GQResultObjects* objects = AResult != nullptr ? AResult->Objects() : nullptr;
  if (objects == nullptr || AIndex < 0 || AIndex >= objects->ObjectCount()) return nullptr;
  return objects->ObjectAt(AIndex);
}

// Recognises the selector by its registered class GUID, so this code needs no knowledge of the
// selector's C++ type.
bool IsStartElevationSelector(const TG_Varnik& AConfig) {
  return AConfig.GetVarnikClassRegGUID() == kQVC_MFrameStartElevationClassID;
}

VARNIK_INTERFACE_SLOT(MultiFrameNodesSlot, "RegisterMultiFrameNodes", "object manager (nodes filling frames)",
                      IMultiFrameNodes);

}  // namespace

// Reaches the object manager through an interface slot, so the frame can take over the manager's
// nodes without including its headers. ConnectObjectManagerNode is the user of this access here.
const IMultiFrameNodes& MultiFrameNodes() { return MultiFrameNodesSlot().Get(); }

// Ownership of the implementation moves into the slot. The caller receives the pointer that
// Replace hands back and owns that one from then on.
std::unique_ptr<IMultiFrameNodes> RegisterMultiFrameNodes(std::unique_ptr<IMultiFrameNodes> impl) {
  return MultiFrameNodesSlot().Replace(std::move(impl));
}

// ---- Parameter classes ----

VARNIK_CLASS_DEFINE(TGClass_MObjectFrameElevation, TG_Varnik, "TGClass_MObjectFrameElevation")

void TGClass_MObjectFrameElevation::InitProperties() {
  // The three values work as a chain: the user start elevation counts only while alignment is on,
  // and StartElevation is read for the alignment only while the user flag is set.
  // DATA_GetMFrameElevation evaluates them in this order.
  InitBoolean(*this, AlignElevationIdent);
  InitBoolean(*this, UserStartElevationIdent);
  InitProperty<TG_PropertyReal>(StartElevationIdent);
}

std::string TGClass_MObjectFrameElevation::GetUserClassName() const { return GetResourceText(kAlignElevationMessage); }

VARNIK_CLASS_DEFINE(TGClass_MObjectFrameParams, TG_Varnik, "TGClass_MObjectFrameParams")

void TGClass_MObjectFrameParams::InitProperties() {
  // FrameElements holds the objects and their projects for a frame bound to result objects, while
  // ProjectParams describes the one project or database of the other two connection types.
  // ConnectionType decides which of them OpenFrameDatabase reads.
  InitVarnikClass<TGClass_GQResult>(FrameElementsIdent);
  InitProperty<TG_PropertyByte>(ConnectionTypeIdent);
  InitVarnikClass<TGClass_ProjectParams>(ProjectParamsIdent);
  InitVarnikClass<TGClass_ObjectFrameLinkOptions>(ObjectFrameLinkOptionsIdent, 1);
}

// The selection is runtime state and starts out empty here. DATA_Clear empties it too, because a
// selected INVID means nothing once the objects are gone.
void TGClass_MObjectFrameParams::InitRuntime() {
  TG_Varnik::InitRuntime();
  CurrentSelectedObjectINVID.clear();
}

std::string TGClass_MObjectFrameParams::GetUserClassName() const { return GetResourceText(kDataSourceMessage); }

void TGClass_MObjectFrameParams::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

// BeforeTGStore frees this child while a layout is being stored, and AfterTGStore puts it back.
// The frame's own accessors therefore test for null before they use it.
TGClass_GQResult* TGClass_MObjectFrameParams::FrameElements() const {
  return ChildAs<TGClass_GQResult>(*this, FrameElementsIdent);
}

TGClass_ProjectParams* TGClass_MObjectFrameParams::ProjectParams() const {
  return ChildAs<TGClass_ProjectParams>(*this, ProjectParamsIdent);
}

TGClass_ObjectFrameLinkOptions* TGClass_MObjectFrameParams::ObjectFrameLinkOptions() const {
  return ChildAs<TGClass_ObjectFrameLinkOptions>(*this, ObjectFrameLinkOptionsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_MObjectFrameProperties, TG_Varnik, "TGClass_MObjectFrameProperties")

void TGClass_MObjectFrameProperties::InitProperties() {
  InitVarnikClass<TGClass_MObjectFrameParams>(FrameParamsIdent, 1);
  InitVarnikClass<TGClass_ScaleParams>(ScaleParamsIdent);
  InitVarnikClass<TGClass_GQFrameQueries>(FrameQueriesIdent, 2);
  InitVarnikClass<TGClass_MObjectFrameElevation>(FrameElevationIdent, 3);
}

std::string TGClass_MObjectFrameProperties::GetUserClassName() const { return GetResourceText(kPropertiesMessage); }

void TGClass_MObjectFrameProperties::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TGClass_MObjectFrameParams* TGClass_MObjectFrameProperties::FrameParams() const {
  return ChildAs<TGClass_MObjectFrameParams>(*this, FrameParamsIdent);
}

TGClass_ScaleParams* TGClass_MObjectFrameProperties::ScaleParams() const {
  return ChildAs<TGClass_ScaleParams>(*this, ScaleParamsIdent);
}

TG_Varnik* TGClass_MObjectFrameProperties::FrameQueries() const {
  return ChildAs<TGClass_GQFrameQueries>(*this, FrameQueriesIdent);
}

TGClass_MObjectFrameElevation* TGClass_MObjectFrameProperties::FrameElevation() const {
  return ChildAs<TGClass_MObjectFrameElevation>(*this, FrameElevationIdent);
}

// ---- TGClass_MObjectFrame: persistent base ----

VARNIK_CLASS_DEFINE(TGClass_MObjectFrame, TGClass_ObjectFrameBase, "TGClass_MObjectFrame")

TGClass_MObjectFrame::TGClass_MObjectFrame() = default;
// Defined in this file because destroying the owning pointers needs the full types that the
// includes above supply.
TGClass_MObjectFrame::~TGClass_MObjectFrame() = default;

void TGClass_MObjectFrame::InitProperties() {
  TGClass_ObjectFrameBase::InitProperties();
  InitVarnikClass<TGClass_MObjectFrameProperties>(FramePropertiesIdent, 2);
}

// Elevation state starts as "nothing found", so DATA_GetMFrameElevation reports no calculated
// elevation before the first calculation. The query helper gets this frame as its parent, which is
// why the base runtime is set up first.
void TGClass_MObjectFrame::InitRuntime() {
  TGClass_ObjectFrameBase::InitRuntime();
  ElevationFound = false;
  MaxElevation = 0;
  FFrameQueryHelper = TG_Varnik::CreateWithParent<TGClass_GQFrameQuery>(this);
}

// Runs in the reverse order of InitRuntime: the helper has this frame as its parent and has to go
// before the base class gives up its own runtime state.
void TGClass_MObjectFrame::FreeRuntime() {
  FFrameQueryHelper.reset();
  OriginalFrameParams.reset();
  TGClass_ObjectFrameBase::FreeRuntime();
}

void TGClass_MObjectFrame::AfterInitProperties() {
  TGClass_ObjectFrameBase::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_MObjectFrame);
  if (TGClass_GraphicObjects* objects = GroupObjects()) objects->SortID = 3;
}

void TGClass_MObjectFrame::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->FHelpClassID = kBasicHelpID;
  if (TGClass_MObjectFrameProperties* properties = FrameProperties()) properties->FHelpClassID = kPropertiesHelpID;
  if (TGClass_MObjectFrameElevation* elevation = FrameElevation()) elevation->FHelpClassID = kElevationHelpID;
  if (TGClass_MObjectFrameParams* params = FrameParams()) params->FHelpClassID = kParamsHelpID;
  if (TGClass_GraphicObjects* objects = GroupObjects()) objects->FHelpClassID = kGroupObjectsHelpID;
}

// A name given to the element wins. Without one the general resource text for a multi-object frame
// is used.
std::string TGClass_MObjectFrame::GetUserClassName() const {
  std::string name = ElementName();
  return name.empty() ? GetResourceText(kMultiObjectFrameMessage) : name;
}

// Overwrites the caller's structure with a default-constructed one, so values left in it from an
// earlier query do not survive the call.
void TGClass_MObjectFrame::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TG_Varnik* TGClass_MObjectFrame::TreeViewUI_DefaultClass() { return FrameParams(); }

TGClass_MObjectFrameProperties* TGClass_MObjectFrame::FrameProperties() const {
  return ChildAs<TGClass_MObjectFrameProperties>(*this, FramePropertiesIdent);
}

// This accessor and the next two walk down from the frame properties and pass a null on instead of
// failing, so callers need one test at the end of the chain.
TGClass_MObjectFrameParams* TGClass_MObjectFrame::FrameParams() const {
  TGClass_MObjectFrameProperties* properties = FrameProperties();
  return properties != nullptr ? properties->FrameParams() : nullptr;
}

TGClass_MObjectFrameElevation* TGClass_MObjectFrame::FrameElevation() const {
  TGClass_MObjectFrameProperties* properties = FrameProperties();
  return properties != nullptr ? properties->FrameElevation() : nullptr;
}

TGClass_GQResult* TGClass_MObjectFrame::FrameElements() const {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->FrameElements() : nullptr;
}

TGClass_VarnikObjectsCache* TGClass_MObjectFrame::ObjectsCache() const {
  return dynamic_cast<TGClass_VarnikObjectsCache*>(VarnikObjectsCache());
}

// Without parameters the frame counts as bound to result objects, the same state in which
// DATA_Clear leaves it.
TGL_MFrameConType TGClass_MObjectFrame::ConnectionType() const {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->ConnectionType() : GLMCon_ResultObjects;
}

void TGClass_MObjectFrame::SetConnectionType(TGL_MFrameConType AType) {
  if (TGClass_MObjectFrameParams* params = FrameParams()) params->SetConnectionType(AType);
}

void TGClass_MObjectFrame::ClearCache() {
  if (TGClass_VarnikObjectsCache* cache = ObjectsCache()) cache->ClearCache();
}

void TGClass_MObjectFrame::ClearFrameQueryResults(bool ClearFrameQueryParams) {
  ClearLoadedFrameQueries(GetDATA_FrameQueries(), ClearFrameQueryParams);
}

// ---- Storing ----

void TGClass_MObjectFrame::BeforeTGStore() {
  // A layout is stored without its objects and project. The whole parameter object is copied
  // before the two children are freed, as the copy is all that AfterTGStore has to restore them
  // from. Outside a layout nothing is copied or removed.
  TGClass_ObjectFrameBase::BeforeTGStore();
  TGClass_MObjectFrameParams* params = FrameParams();
  if (params == nullptr || !IsInLayout()) return;
  OriginalFrameParams = params->CreateRootClassCopy();
  params->FreeObject(TGClass_MObjectFrameParams::FrameElementsIdent);
  params->FreeObject(TGClass_MObjectFrameParams::ProjectParamsIdent);
  // With the project parameters gone, a project or database connection would point at nothing, so
  // the stored type has to be result objects. The copy still carries the real type.
  params->SetConnectionType(GLMCon_ResultObjects);
}

// The copy doubles as the sign that BeforeTGStore removed something. Without one the parameters
// are left as they are. The base class runs last here and first in BeforeTGStore, so the pair is
// nested around the store.
void TGClass_MObjectFrame::AfterTGStore() {
  if (OriginalFrameParams != nullptr) {
    if (TGClass_MObjectFrameParams* params = FrameParams()) params->AssignClass(OriginalFrameParams.get());
    OriginalFrameParams.reset();
  }
  TGClass_ObjectFrameBase::AfterTGStore();
}

// ---- Binding ----

bool TGClass_MObjectFrame::DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                                 std::uint32_t AConnectOptions) {
  // With options 0 the frame is emptied including its query parameters. With 2 it is emptied but
  // keeps them. With 1 nothing is cleared, and with 3 the second bit has no effect, because it is
  // read only for the clearing.
  const bool append = (AConnectOptions & kAppendBit) != 0;
  // The clearing comes before the tests below. A null data class or an empty result therefore
  // returns false and still leaves a frame without objects, unless the append bit is set.
  if (!append) DATA_Clear((AConnectOptions & kKeepFrameQueryParamsBit) == 0);
  TGClass_GQResult* elements = FrameElements();
  if (ADataClass == nullptr || elements == nullptr) return false;
  if (auto* result = dynamic_cast<TGClass_GQResult*>(ADataClass)) {
    if (result->Objects() == nullptr || result->Objects()->ObjectCount() == 0) return false;
    elements->AssignClass(result);
    // The frame keeps its own copy of the query, independent of the caller's object. If no query
    // is given, an appending call leaves the earlier one in place.
    if (AVOMSingleQuery != nullptr) FVOMQuery = AVOMSingleQuery->CreateRootClassCopy();
    return true;
  }
  return ConnectObjectManagerNode(*ADataClass, AVOMSingleQuery, append);
}

// Expects FrameElements() to be present, which DATA_ConnectDataClass has checked. The unnamed
// query parameter is not used: the query comes from the node's own parent.
bool TGClass_MObjectFrame::ConnectObjectManagerNode(TG_Varnik& ANode, TG_Varnik*, bool AAppend) {
  // Tried only when not appending, because a project or database connection replaces the binding
  // and cannot be added to objects already there.
  if (!AAppend && DATA_CheckConnectVOMDB(&ANode)) {
    // Project- or database-connected now; a master frame query turns the frame into its result.
    DATA_CheckExecuteMasterFrameQuery();
    return true;
  }
  if (ObjectFrameNodes().NodeKind(ANode) == IObjectFrameNodes::TNodeKind::Other) return false;
  // An appending call keeps the query of the first binding. Otherwise the node's parent query is
  // copied before the objects are added, so it is in place even if adding them reports false.
  if (!AAppend)
    if (TG_Varnik* query = ObjectFrameNodes().GetParentSingleQuery(ANode)) FVOMQuery = query->CreateRootClassCopy();
  return MultiFrameNodes().AddObjectsToQueryResult(ANode, *FrameElements(), AAppend);
}

// Returns the frame to its unbound state: no cached objects, no result, no selection, no
// object-manager query, and result objects as the connection type. The flag decides whether the
// parameters of the frame queries are cleared along with their results. The elements inside are
// reset last, when the frame's own data has already been emptied.
void TGClass_MObjectFrame::DATA_Clear(bool ClearFrameQueryParams) {
  ClearCache();
  if (TGClass_GQResult* elements = FrameElements()) elements->Clear();
  if (TGClass_MObjectFrameParams* params = FrameParams()) params->CurrentSelectedObjectINVID.clear();
  FVOMQuery.reset();
  ClearFrameQueryResults(ClearFrameQueryParams);
  if (FFrameQueryHelper != nullptr) FFrameQueryHelper->ClearExternalTableStrucs();
  SetConnectionType(GLMCon_ResultObjects);
  DATA_ResetGroupElements();
}

// ---- Calculation ----

void TGClass_MObjectFrame::CalcDraw(TDeviceContext* CalcDC) {
  // Data is bound only in the primary calculation. Other passes go straight to the base class and
  // draw with what is already connected.
  if (InPrimaryCalc()) {
    try {
      // Must come before the connection type is read. The clearing sets it to result objects, so a
      // layout opens no project or database below.
      if (IsInLayout()) DATA_Clear(true);
      const TGL_MFrameConType type = ConnectionType();
      if (type == GLMCon_Project || type == GLMCon_Database)
        if (TGClass_MObjectFrameParams* params = FrameParams()) DATA_TryOpenDataConnection(*params->ProjectParams());
      // Runs after the connection has been tried, so that the elements inside find an open
      // database when they are bound.
      DATA_ConnectToDrawElements();
    } catch (const std::exception& error) {
      // The failure is recorded with the graphic and the base calculation still runs, so one
      // broken connection does not stop the frame from being drawn.
      INFO_AddGraphicException(error);
    }
  }
  TGClass_ObjectFrameBase::CalcDraw(CalcDC);
}

void TGClass_MObjectFrame::DATA_ConnectToDrawElements() {
  if (GetDATA_ObjectCount() > 0) {
    // Loads the first object even when alignment is off and CalcFrameElevation returns early.
    // OpenFrameDatabase takes the project from the first cache entry and would otherwise find
    // none.
    DATA_NeedObjectAt(0);
    double elevation = 0;
    // The returned flag is not needed: Elevation is set to 0 before any early return, and
    // ElevationFound records whether the value counts. MaxElevation has to be stored before the
    // elements below ask for it.
    CalcFrameElevation(elevation);
    MaxElevation = elevation;
  }
  // Starts the offset again from 0 for this binding. CALC_MaxYBaseOffset comes at the end, after
  // the group elements have received their parameters.
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  CALC_CheckScaleField();
  DATA_CheckPrepareGroupMessData();
  SetGroupElementParams();
  CALC_MaxYBaseOffset();
}

// ---- Objects by position ----

TGClass_LoadedVarnikObject* TGClass_MObjectFrame::DATA_NeedObjectAt(std::int32_t Index) {
  // Takes a zero-based position. An object found in the cache is returned at once, so the database
  // is touched only the first time an object is needed or after ClearCache. Null means a position
  // out of range, a missing cache or an object that could not be loaded, and callers have to
  // expect it.
  TGClass_GQResultObject* object = ResultObjectAt(FrameElements(), Index);
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  if (object == nullptr || cache == nullptr) return nullptr;
  if (TGClass_LoadedVarnikObject* cached = cache->VarnikObjects()->FindLVarnikObject(object->SVObjectID())) return cached;
  try {
    return LoadObjectAt(Index);
  } catch (const std::exception& error) {
    // The first calculation goes on without the object and lists what failed.
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(error);
    return nullptr;
  }
}

// Called from DATA_NeedObjectAt, which has already checked the position and the cache, so neither
// is tested again. The object names its project by PRJID, the project leads to its database, and
// the location is loaded from there into the cache. An unknown project or a missing database gives
// null, while other failures arrive as exceptions.
TGClass_LoadedVarnikObject* TGClass_MObjectFrame::LoadObjectAt(std::int32_t Index) {
  TGClass_GQResult* elements = FrameElements();
  TGClass_GQResultObject* object = ResultObjectAt(elements, Index);
  TGClass_ProjectParams* project =
      elements->Projects() != nullptr ? elements->Projects()->FindProjectParams(object->PRJID()) : nullptr;
  TGClass_Databases* databases = ConfiguredDatabases();
  if (project == nullptr || databases == nullptr) return nullptr;
  TGClass_Database* database = databases->ProjectDatabaseNeeded(*project, {});
  // Tested before the null check, so a changed database name reaches the graphic even when no
  // database could be provided.
  if (project->DatabaseNameChanged) SetGraphBad();
  if (database == nullptr) return nullptr;
  return ObjectsCache()->LoadVarnikObjectToGraphic(GetParentClass(kGraphicClassID), *database, *project,
                                                   static_cast<std::uint32_t>(object->LocationID()), INFO_UnitSystem());
}

// ---- Reference elevation ----

bool TGClass_MObjectFrame::CalcFrameElevation(double& Elevation) {
  // Both results are reset first, so each early return leaves 0 and "not found" behind. The return
  // value says that alignment is on and there are objects, not that an elevation was found: if no
  // used object has a valid one, the method returns true with 0 and ElevationFound false.
  Elevation = 0;
  ElevationFound = false;
  TGClass_MObjectFrameElevation* settings = FrameElevation();
  const std::int32_t count = GetDATA_ObjectCount();
  if (count == 0 || settings == nullptr || !settings->AlignElevation()) return false;
  TStringList used;
  // The elements inside name the objects they use, and those alone count, so an object nobody
  // draws neither gets loaded here nor shifts the reference.
  for (TGClass_GraphicElementar* child : Children()) child->MFrameGetUsedObjects(used);
  std::vector<std::int32_t> positions;
  // The entries are one-based numbers and "0" stands for all objects. With three objects, "0"
  // gives positions 0, 1 and 2, while "1" and "3" give 0 and 2. Text that is no number is skipped,
  // and a number past the end later yields no entry.
  if (used.IndexOf("0") >= 0) {
    for (std::int32_t i = 0; i < count; ++i) positions.push_back(i);
  } else {
    for (std::int32_t i = 0; i < used.Count(); ++i) {
      std::int32_t id = 0;
      if (TryParseInt32(used[i], id)) positions.push_back(id - 1);
    }
  }
  Elevation = kLowestElevation;
  for (std::int32_t position : positions) {
    TGClass_LoadedVarnikObject* entry = DATA_NeedObjectAt(position);
    if (entry == nullptr) continue;
    // A NaN compares false: it never wins.
    const double elevation = entry->Elevation();
    // For elevations 12.5, NaN and 30 the maximum goes from the start value to 12.5, stays there,
    // and ends at 30.
    if (elevation > Elevation) {
      Elevation = elevation;
      ElevationFound = true;
    }
  }
  // Keeps the start value of the search from leaving the method as if it were a real elevation.
  if (!ElevationFound) Elevation = 0;
  return true;
}

// Compares a fresh maximum with the one stored at the last binding. MaxElevation itself is not
// written here: DATA_ObjectsChanged triggers the new binding. With 30 stored and 30 found it
// returns false and nothing is recalculated.
bool TGClass_MObjectFrame::CheckFrameElevationChange() {
  double elevation = 0;
  if (!CalcFrameElevation(elevation) || CompareFloatNaN(elevation, MaxElevation, 0) == 0) return false;
  DATA_ObjectsChanged();
  return true;
}

// A start elevation entered by the user takes precedence over the calculated maximum. With
// alignment off, the argument is left untouched. In the calculated case it is written even when
// the result is false, so callers should go by the return value.
bool TGClass_MObjectFrame::DATA_GetMFrameElevation(double& AMaxElevation) {
  TGClass_MObjectFrameElevation* settings = FrameElevation();
  if (settings == nullptr || !settings->AlignElevation()) return false;
  if (settings->UserStartElevation()) {
    AMaxElevation = settings->StartElevation();
    return true;
  }
  AMaxElevation = MaxElevation;
  return ElevationFound;
}

// ---- Changes ----

void TGClass_MObjectFrame::DATA_ObjectsChanged() {
  // Projects that no object refers to any more are dropped before the elements are bound again.
  if (TGClass_GQResult* elements = FrameElements()) elements->DeleteUnUsedProjects();
  DATA_ConnectAndCalcDrawElements();
}

// The plain refresh reloads results but keeps the parameters of the frame queries.
void TGClass_MObjectFrame::DATA_Refresh() { DATA_Refresh(false); }

void TGClass_MObjectFrame::DATA_Refresh(bool ClearFrameQueryParams) {
  // Objects, query results and documents are all discarded before the recalculation, because
  // anything left in a cache would be found there and not read anew.
  ClearCache();
  ClearFrameQueryResults(ClearFrameQueryParams);
  DOCUMENTS_ClearDocumentsCache();
  DATA_ObjectsChanged();
}

void TGClass_MObjectFrame::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& ChangeInfo) {
  TGClass_GQResult* elements = FrameElements();
  TGClass_ProjectList* projects = elements != nullptr ? elements->Projects() : nullptr;
  if (projects == nullptr) return;
  const std::string source = ChangeInfo.SrcProjectID(), destination = ChangeInfo.DstProjectID();
  // Without both project IDs the change concerns the database alone. All projects in the list get
  // the new database name, and the object identifiers stay as they are.
  if (source.empty() || destination.empty()) {
    for (std::int32_t i = 0; i < projects->Count(); ++i)
      if (auto* project = dynamic_cast<TGClass_ProjectParams*>(projects->At(i)))
        project->SetPrjDatabaseName(ChangeInfo.DstDatabasename());
    return;
  }
  TGClass_Databases* databases = ConfiguredDatabases();
  for (std::int32_t i = 0; i < projects->Count(); ++i) {
    auto* project = dynamic_cast<TGClass_ProjectParams*>(projects->At(i));
    // Only projects with the source ID are moved to the destination. The others in the list keep
    // their database and ID.
    if (project != nullptr && project->PrjID() == source && databases != nullptr)
      databases->ChangeProjectParams(ChangeInfo.DstDatabasename(), destination, *project);
  }
  TGClass_GQResultObjects* objects = elements->Objects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_GQResultObject* object = objects->ObjectAt(i);
    const std::string ident = object->ObjectIdent();
    // The first six characters of an identifier are the project ID and the rest names the object
    // within it. Moving from AAAAAA to BBBBBB turns AAAAAA17 into BBBBBB17. An identifier of six
    // characters or fewer becomes the bare destination ID, as substr past the end would throw.
    if (object->PRJID() == source) object->SetObjectIdent(destination + (ident.size() > 6 ? ident.substr(6) : ""));
  }
}

// ---- IVarnikObjectFrame ----

TG_Varnik* TGClass_MObjectFrame::GetDATA_Database() { return OpenFrameDatabase(); }

IFrameDatabase* TGClass_MObjectFrame::GetDATA_FrameDatabase() { return FrameDatabaseView(OpenFrameDatabase()); }

// A project or database connection names its database directly. For result objects the database is
// that of the first object in the cache, found through its project, so the answer is null until an
// object has been loaded. Where objects come from several projects, this one stands for the frame.
TGClass_Database* TGClass_MObjectFrame::OpenFrameDatabase() {
  TGClass_MObjectFrameParams* params = FrameParams();
  if (params == nullptr) return nullptr;
  if (params->ConnectionType() != GLMCon_ResultObjects)
    return OpenConfiguredDatabase(params->ProjectParams()->PrjDatabaseName());
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  TGClass_LoadedVarnikObjects* entries = cache != nullptr ? cache->VarnikObjects() : nullptr;
  TGClass_ProjectList* projects = params->FrameElements()->Projects();
  if (entries == nullptr || entries->EntryCount() == 0 || projects == nullptr) return nullptr;
  TGClass_ProjectParams* project = projects->FindProjectParams(entries->Entry(0)->ObjectPrjID());
  return project != nullptr ? OpenConfiguredDatabase(project->PrjDatabaseName()) : nullptr;
}

TG_Varnik* TGClass_MObjectFrame::GetDATA_QueryHelper() { return FFrameQueryHelper.get(); }

std::string TGClass_MObjectFrame::GetDATA_ProjectID() { return TGClass_ObjectFrameBase::GetDATA_ProjectID(); }

// Reads the identifier from the query result, so it works without loading the object. An empty
// frame gives an empty string.
std::string TGClass_MObjectFrame::GetDATA_ObjectINVID() {
  TGClass_GQResultObject* first = ResultObjectAt(FrameElements(), 0);
  return first != nullptr ? first->ObjectIdent() : std::string();
}

void TGClass_MObjectFrame::DATA_GetObjectIDList(TStringList& List) {
  if (TGClass_GQResult* elements = FrameElements()) elements->Objects()->GetObjectIDs(List);
}

std::string TGClass_MObjectFrame::GetDATA_SelectedObjectINVID() {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->CurrentSelectedObjectINVID : std::string();
}

// Counts the objects in the query result, loaded or not. A missing result or list counts as 0,
// which lets callers use a positive count as proof that both exist.
std::int32_t TGClass_MObjectFrame::GetDATA_ObjectCount() {
  TGClass_GQResult* elements = FrameElements();
  return elements != nullptr && elements->Objects() != nullptr ? elements->Objects()->ObjectCount() : 0;
}

void TGClass_MObjectFrame::DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType,
                                                     std::string& ObjectID, std::string& MesPointINVID) {
  // The outputs are reset first, so an object that cannot be loaded leaves a default type and
  // empty strings and not the caller's old values.
  ObjectType = TGQResultObjectType{};
  ObjectID.clear();
  MesPointINVID.clear();
  TGClass_LoadedVarnikObject* entry = DATA_NeedObjectAt(ObjectIndex);
  if (entry == nullptr) return;
  // Needs no null test: DATA_NeedObjectAt has just returned an entry for the same position.
  TGClass_GQResultObject* object = ResultObjectAt(FrameElements(), ObjectIndex);
  ObjectType = object->ObjectType();
  if (ObjectType == tmofot_mespoint) {
    // For a measuring point both outputs carry the point's own identifier. For other types
    // ObjectID is the INVID of the loaded object and MesPointINVID stays empty.
    ObjectID = MesPointINVID = object->ObjectIdent();
  } else {
    ObjectID = entry->ObjectINVID();
  }
}

// Here the index is one-based and 0 means all objects, unlike the zero-based positions of
// DATA_NeedObjectAt. Index 1 names the object at position 0, and an index past the end gives the
// text for no object.
std::string TGClass_MObjectFrame::DATA_GetObjectName(std::int32_t ObjectIndex) {
  if (ObjectIndex == 0) return GetResourceText(kAllObjectsMessage);
  TGClass_GQResultObject* object = ResultObjectAt(FrameElements(), ObjectIndex - 1);
  return object != nullptr ? object->VisName() : GetResourceText(kNoObjectMessage);
}

std::string TGClass_MObjectFrame::DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                                            std::int32_t MesPointIndex) {
  // One-based like DATA_GetObjectName, but 0 has no special meaning here: it becomes position -1
  // and gives the text for no object.
  TGClass_GQResultObject* object = ResultObjectAt(FrameElements(), ObjectIndex - 1);
  if (object == nullptr) return GetResourceText(kNoObjectMessage);
  std::string hint = GetResourceTextCapitalized(kCurrentMessage) + ": " + object->VisName();
  TGClass_VarnikObjectsCache* cache = ObjectsCache();
  // Only an object already in the cache: a hint never loads.
  TGClass_LoadedVarnikObject* entry = cache != nullptr ? cache->VarnikObjects()->FindLVarnikObject(object->SVObjectID()) : nullptr;
  // The part about the measuring point is added only if the object is loaded. Before that the hint
  // ends after the object's name.
  if (entry != nullptr && entry->LoadedObject() != nullptr)
    hint += " - " + entry->LoadedObject()->INVID_GetLongNameByDataSourcePosition(DataSourceType, MesPointIndex);
  return hint;
}

TG_Varnik* TGClass_MObjectFrame::GetDATA_FirstObject() { return TGClass_ObjectFrameBase::GetDATA_FirstObject(); }
IGroupMeasurementList* TGClass_MObjectFrame::GetDATA_MeasurementList() {
  return TGClass_ObjectFrameBase::GetDATA_MeasurementList();
}
// The children read the location object itself, not its cache entry.
TG_Varnik* TGClass_MObjectFrame::DATA_GetObject(std::int32_t ObjectIndex) {
  TGClass_LoadedVarnikObject* entry = DATA_NeedObjectAt(ObjectIndex);
  return entry != nullptr ? entry->LoadedObject() : nullptr;
}

// The result of DATA_NeedObjectAt goes on unchecked, so LoadedObjectView also receives null for an
// object that is not available.
std::unique_ptr<IFrameObjectView> TGClass_MObjectFrame::DATA_GetObjectViewAt(std::int32_t ObjectIndex) {
  return LoadedObjectView(DATA_NeedObjectAt(ObjectIndex));
}

TG_Varnik* TGClass_MObjectFrame::DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) {
  return TGClass_ObjectFrameBase::DATA_TryLoadLocation(PRJID, LOCID);
}

TG_Varnik* TGClass_MObjectFrame::DATA_GetDBVarnikObject() { return TGClass_ObjectFrameBase::DATA_GetDBVarnikObject(); }

void TGClass_MObjectFrame::DATA_AddQueryDataSources(TStringList& List) {
  TGClass_ObjectFrameBase::DATA_AddQueryDataSources(List);
}

TG_Varnik* TGClass_MObjectFrame::DATA_GetSourceQuery(std::string_view SourceName) {
  return TGClass_ObjectFrameBase::DATA_GetSourceQuery(SourceName);
}

// ---- Element and group operations ----

TG_Varnik* TGClass_MObjectFrame::GraphicProperties() const { return FrameProperties(); }

std::string TGClass_MObjectFrame::GetObjName() const { return GetResourceText(kMultiObjectFrameMessage); }

IElementScaleParams* TGClass_MObjectFrame::INFO_GetScaleParams() {
  TGClass_MObjectFrameProperties* properties = FrameProperties();
  return properties != nullptr ? properties->ScaleParams() : nullptr;
}

// The base class is asked first, and its handler wins. The frame offers itself only for the
// start-elevation selector and only while the settings allow a start elevation to be set.
TGClass_GraphicElementar* TGClass_MObjectFrame::QView_IAmQVClassHandler(TG_Varnik& Config) {
  if (TGClass_GraphicElementar* handler = TGClass_ObjectFrameBase::QView_IAmQVClassHandler(Config)) return handler;
  TGClass_MObjectFrameElevation* settings = FrameElevation();
  return IsStartElevationSelector(Config) && settings != nullptr && settings->CanSetStartElevation() ? this : nullptr;
}

// Fills the selector with the current start elevation under the same ident that QView_DoPropChange
// reads back. The two have to agree on it, or the user's entry would be lost.
bool TGClass_MObjectFrame::QView_PrepareConfigClass(TG_Varnik& Config) {
  if (TGClass_ObjectFrameBase::QView_PrepareConfigClass(Config)) return true;
  TGClass_MObjectFrameElevation* settings = FrameElevation();
  if (!IsStartElevationSelector(Config) || settings == nullptr || !settings->CanSetStartElevation()) return false;
  Config.SetPVReal(kQVStartElevationIdent, settings->StartElevation());
  return true;
}

// The conditions are tested again because this call stands on its own and the settings may have
// changed since the selector was prepared. The new value is stored before the recalculation, which
// reads it through DATA_GetMFrameElevation.
void TGClass_MObjectFrame::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  TGClass_ObjectFrameBase::QView_DoPropChange(Config, TheAction);
  TGClass_MObjectFrameElevation* settings = FrameElevation();
  if (!IsStartElevationSelector(Config) || settings == nullptr || !settings->CanSetStartElevation()) return;
  settings->SetStartElevation(Config.GetPVReal(kQVStartElevationIdent));
  DATA_ObjectsChanged();
}

void TGClass_MObjectFrame::CheckLegendCalcDraw() {
  for (TGClass_GraphicElementar* child : Children()) child->CheckLegendCalcDraw();
}

// Returns the list inside the frame queries, not the child object itself. A missing level on the
// way gives null.
TG_Varnik* TGClass_MObjectFrame::GetDATA_FrameQueries() {
  TGClass_MObjectFrameProperties* properties = FrameProperties();
  auto* queries = properties != nullptr ? dynamic_cast<TGClass_GQFrameQueries*>(properties->FrameQueries()) : nullptr;
  return queries != nullptr ? queries->Queries() : nullptr;
}

// Combines the frame's own queries, the query helper and the object-manager query into one view.
// The pointers are passed without ownership, and the last one is null when the frame was not bound
// through a query.
std::unique_ptr<IFrameQueries> TGClass_MObjectFrame::GetDATA_FrameQueriesView() {
  return FrameQueriesView(dynamic_cast<TGClass_GQSingleQueries*>(GetDATA_FrameQueries()), FFrameQueryHelper.get(),
                          dynamic_cast<TGClass_GQSingleQuery*>(FVOMQuery.get()));
}

TG_Varnik* TGClass_MObjectFrame::GetDATA_ProjectParams() {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr ? params->ProjectParams() : nullptr;
}

bool TGClass_MObjectFrame::GetDATA_DatabaseConnected() { return ConnectionType() == GLMCon_Database; }
// Both connections share one enum value, so turning one on turns the other off. Passing false to
// either setter ends in result objects: a project-connected frame loses that connection through
// SetDATA_DatabaseConnected(false) as well.
void TGClass_MObjectFrame::SetDATA_DatabaseConnected(bool Value) {
  SetConnectionType(Value ? GLMCon_Database : GLMCon_ResultObjects);
}
bool TGClass_MObjectFrame::GetDATA_ProjectConnected() { return ConnectionType() == GLMCon_Project; }
void TGClass_MObjectFrame::SetDATA_ProjectConnected(bool Value) {
  SetConnectionType(Value ? GLMCon_Project : GLMCon_ResultObjects);
}

bool TGClass_MObjectFrame::GetDATA_AllowDatabaseConnection() {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr && params->ObjectFrameLinkOptions()->LinkDatabase();
}

bool TGClass_MObjectFrame::GetDATA_AllowProjectConnection() {
  TGClass_MObjectFrameParams* params = FrameParams();
  return params != nullptr && params->ObjectFrameLinkOptions()->LinkProject();
}

// Objects take precedence over the connection type. A project-connected frame with two locations
// and one measuring point shows 240, with locations alone 126, and without any objects 330. An
// empty frame bound to result objects falls through to 248.
std::int32_t TGClass_MObjectFrame::GetIconImageIndex() {
  TGClass_GQResult* elements = FrameElements();
  if (GetDATA_ObjectCount() > 0) {
    // The result and its list need no null test here, because a positive object count implies
    // both.
    if (elements->Objects()->OnlyLocations()) return 126;
    return elements->Objects()->OnlyMesPoints() ? 158 : 240;
  }
  switch (ConnectionType()) {
    case GLMCon_Project: return 330;
    case GLMCon_Database: return 147;
    case GLMCon_ResultObjects: break;
  }
  return 248;
}

void TGClass_MObjectFrame::DATA_AllowAllLinkTypes() {
  if (TGClass_MObjectFrameParams* params = FrameParams()) params->ObjectFrameLinkOptions()->AllowAllLinkTypes();
}

// Looks at the query result alone. A project or database connection without objects does not count
// as data.
bool TGClass_MObjectFrame::DATA_HasData() { return GetDATA_ObjectCount() > 0; }

void TGClass_MObjectFrame::DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) {
  // Covers the objects loaded so far and loads none itself, so the list can grow as more objects
  // are used. The base class adds its own entries afterwards.
  if (TGClass_VarnikObjectsCache* cache = ObjectsCache()) cache->VarnikObjects()->GetObjectTypeDefinitionsGUIDs(AList);
  TGClass_ObjectFrameBase::DATA_AddObjectTypeDefinitionsGUIDs(AList);
}

// Ties each class ID to its C++ class. The frame and its three parameter classes are offered
// together, since InitProperties creates the parameter classes as children of the frame.
void ProvideMultiObjectFrameClasses() {
  ProvideVarnikClass(kMObjectFrameClassID, TGClass_MObjectFrame::StaticVarnikClass(),
                     {.ImageIndex = 113, .HelpClassID = 2479});
  ProvideVarnikClass(kMObjectFrameParamsClassID, TGClass_MObjectFrameParams::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kMObjectFramePropertiesClassID, TGClass_MObjectFrameProperties::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kMObjectFrameElevationClassID, TGClass_MObjectFrameElevation::StaticVarnikClass(),
                     {.ImageIndex = 199});
}


// The returned class description is static, so the caller must not free it.
const TVarnikClass* TGClass_MObjectFrame::GetPositionFrameClass() const {
  return &TGFrame_ComplexGroupPos::StaticVarnikClass();
}

}  // namespace varnik
