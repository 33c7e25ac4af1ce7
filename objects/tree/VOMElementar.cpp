// The object-manager node base: parents, identity, method lists, plugin rows and expansion.
#include "objects/tree/VOMElementar.h"

#include <nlohmann/json.hpp>

#include "core/app/MethodRestrictions.h"
#include "core/app/SolutionDesign.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "core/util/Geometry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "query/QueryConfiguration.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/DocumentNodes.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/SystemNodes.h"
#include "query/QueryResults.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {

// Builds and maintains one node of a lazily filled tree: children appear on first expansion, are
// dropped by a refresh and are built again on the next expansion. The node finds its database and
// project by walking up the parent links and resolves its object through the database it finds.
// Its menu rows live in a list that must exist from runtime initialisation until runtime release,
// and rows pass restriction or hidden checks depending on how they are added. Changes to children
// go through the node operations, which keep the child collection, the connected view and the
// change hook in step.
thread_local std::int32_t tCOMLastErrorCode = 0;

constexpr std::int32_t kGraphicMethodImage = 26;
constexpr std::int32_t kPluginPopupImage = 259;
// Counted from 0, so index 10 is the eleventh character.
constexpr std::size_t kInvTypeStart = 10;  // characters 11 to 13, counted from 1
constexpr std::size_t kInvTypeLength = 3;

}  // namespace

std::int32_t COMLastErrorCode() { return tCOMLastErrorCode; }
// Only failures set a code here: a successful COM_CheckCalledMethodReferenz leaves the previous
// value standing, so the code has meaning only right after a failed call.
void SetCOMLastErrorCode(std::int32_t AValue) { tCOMLastErrorCode = AValue; }

VARNIK_CLASS_DEFINE(TVOM_Elementar, TG_Varnik, "TVOM_Elementar")

TVOM_Elementar::TVOM_Elementar() = default;
// Tells the method windows that this node is going away. By now the derived parts are already
// destroyed, so a virtual call made on the node from there reaches this class's version and not an
// override.
TVOM_Elementar::~TVOM_Elementar() { MethodWindowsNodeDestroyed(this); }

// The method list is created here and not in the constructor. AddIconMethod, AddPopupMethod and
// GetPluginMethodList use it without a null check, so they need this call first; GetMethodList,
// HasMethodInList and GetMethodNames tolerate a missing list.
void TVOM_Elementar::InitRuntime() {
  TG_Varnik::InitRuntime();
  FMethodList = std::make_unique<TV3_MethodList>();
  DefaultMethod = CWT_Unknown;
}

// Releases the rows before the base runtime goes. From here on MethodList() is null, and row
// pointers handed out by the add methods are dangling.
void TVOM_Elementar::FreeRuntime() {
  FMethodList.reset();
  TG_Varnik::FreeRuntime();
}

std::string TVOM_Elementar::GetDetails() const { return "..."; }

// ---- Expansion ----

void TVOM_Elementar::ExpandingEvent(bool& AllowExpansion) {
  // Refusal is the starting answer, so an early failure or a node that cannot add children leaves
  // the expansion disallowed.
  AllowExpansion = false;
  // Children that already exist are kept as they are. Only removing them, as Refresh does, leads
  // to a new build.
  if (Count() > 0) {
    AllowExpansion = true;
    return;
  }
  // Each path below must end this update exactly once: the catch block does it before rethrowing,
  // the normal path after the try.
  TreeViewUI_BeginUpdate();
  try {
    if (TreeViewUI_CanAddChildsOnExpand()) {
      TreeViewUI_AddChildsOnExpand();
      AllowExpansion = Count() > 0;
      // The build found nothing, so the expand mark is taken away and the node shows as a leaf.
      if (!AllowExpansion) TreeViewUI_SetHasChildren(false);
    }
  } catch (...) {
    // A later expansion tries again.
    TreeViewUI_SetHasChildren(true);
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
}

// The order matters: the children are built first, and the method windows hear of the expansion
// only when it is really going to happen.
void TVOM_Elementar::TreeViewUI_HandleExpandingEvent(bool& allowExpansion) {
  ExpandingEvent(allowExpansion);
  if (allowExpansion) MethodWindowsNodeExpanding(this);
}

void TVOM_Elementar::TreeViewUI_HandleOnDblClick() {
  if (Count() == 0 && DefaultMethod != CWT_Unknown) StartPossibleAndNotActiveMethod(DefaultMethod);
}

void TVOM_Elementar::ExpandNode() { TreeViewUI_ExpandNode(false); }

void TVOM_Elementar::ExpandNodeOrBuildChildren() {
  if (TreeViewUI_HasConnection()) {
    ExpandNode();
    return;
  }
  // The answer is discarded because no view waits for it. The method windows are not told either,
  // since this path bypasses TreeViewUI_HandleExpandingEvent.
  bool allowExpansion = false;
  ExpandingEvent(allowExpansion);
}

// Runs the hook on the node first and then down the whole subtree, so a parent prepares before its
// children.
void TVOM_Elementar::BeforeRefreshChilds() {
  BeforeRefresh();
  for (TVOM_Elementar* child : ChildNodes()) child->BeforeRefreshChilds();
}

// Throws the children away and lets the expansion build them again. NoExpand wins over
// ForceExpand: with both set the node stays collapsed, and its children come back at the next
// expansion.
void TVOM_Elementar::Refresh(bool ForceExpand, bool NoExpand) {
  TMethodIdent refusing = CWT_Unknown;
  // Asked before anything changes, so a refused refresh leaves the node, its children and the view
  // untouched, and neither refresh hook runs.
  if (!MethodWindowsCanRefresh(0, refusing)) return;
  // Must precede RemoveChildNodes, because the hook also runs on the child nodes that are about to
  // be removed.
  BeforeRefreshChilds();
  TreeViewUI_BeginUpdate();
  try {
    TreeViewUI_RefreshNodeName();
    if (Count() > 0) {
      // Read before the removal and the collapse, which would otherwise lose the state that
      // decides on reopening.
      const bool wasExpanded = TreeViewUI_NodeIsExpanded();
      RemoveChildNodes();
      TreeViewUI_CollapseNode(false);
      // The collection is empty now, yet the mark has to stay on: it lets the user open the node
      // and so trigger the new build.
      TreeViewUI_SetHasChildren(true);
      if (!NoExpand && (ForceExpand || wasExpanded)) ExpandNode();
    } else {
      TreeViewUI_SetHasChildren(true);
      if (ForceExpand && !NoExpand) ExpandNode();
    }
  } catch (...) {
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
  // Reached only when the refresh succeeded; after an exception this hook is not called.
  AfterRefresh();
}

// Returns a separate list of pointers that are not owned. Callers can therefore change the
// collection while walking the list, as RemoveChildNodes does.
std::vector<TVOM_Elementar*> TVOM_Elementar::ChildNodes() const {
  std::vector<TVOM_Elementar*> nodes;
  for (TG_Object* item : *this)
    if (auto* node = dynamic_cast<TVOM_Elementar*>(item)) nodes.push_back(node);
  return nodes;
}

// The index counts all items of the collection, not just nodes, so it can differ from a position
// in ChildNodes(). An index out of range and an item that is no node both give null.
TVOM_Elementar* TVOM_Elementar::ChildNode(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TVOM_Elementar*>(At(index));
}

void TVOM_Elementar::AddOwnedChildNode(std::unique_ptr<TVOM_Elementar> ANode, TVOM_Elementar* ABefore) {
  TVOM_Elementar* node = ANode.get();
  // Set before the insertion, so that the node can already find its database and project when the
  // collection and the view receive it.
  node->ParentVarnik = this;
  // Stays -1 when ABefore is null or not a child of this node; the new node is then appended. With
  // children A, B, C and ABefore = B the index becomes 1 and the order A, new, B, C.
  std::int32_t index = -1;
  for (std::int32_t i = 0; ABefore != nullptr && i < Count(); ++i)
    if (At(i) == ABefore) index = i;
  if (index < 0) {
    Insert(std::move(ANode));
    TreeViewUI_AddChildNode(node, nullptr);
  } else {
    AtInsert(index, std::move(ANode));
    TreeViewUI_InsertChildNode(ABefore, node);
  }
  ChildNodesChanged();
}

// ChildNodesChanged runs once for each child node and once more at the end, so three child nodes
// give four calls. An override has to cope with being called while children remain.
void TVOM_Elementar::RemoveChildNodes() {
  for (TVOM_Elementar* child : ChildNodes()) RemoveChildNode(child);
  // Whatever else the collection held goes as well.
  TreeViewUI_RemoveChildNodes();
  ChildNodesChanged();
}

void TVOM_Elementar::RemoveChildNode(TVOM_Elementar* ANode) {
  TreeViewUI_RemoveChildNode(ANode);
  ChildNodesChanged();
}

void TVOM_Elementar::MESEdit_GetInvIDList(const TGClass_MESEditInvType* /*MESEditInvType*/, TStringList& /*INVIDs*/,
                                          TStringList& /*INVIDNames*/, TGClass_Selectors*& Selectors) {
  Selectors = nullptr;
}

// ---- Parents and database ----

TVOM_Elementar* TVOM_Elementar::ParentKnoten() const {
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* node = dynamic_cast<TVOM_Elementar*>(parent)) return node;
  return nullptr;
}

// The search starts with the node itself, so a database node answers itself. The walk is const,
// and the cast gives callers a node they can change.
TVOMDB_Database* TVOM_Elementar::GetDataBaseKnoten() const {
  for (const TVOM_Elementar* node = this; node != nullptr; node = node->ParentKnoten())
    if (auto* database = dynamic_cast<const TVOMDB_Database*>(node)) return const_cast<TVOMDB_Database*>(database);
  return nullptr;
}

// Null has two causes: no database node above, or a database node without a database. Callers in
// this class test for it before each use.
TGClass_Database* TVOM_Elementar::GetDatabase() const {
  TVOMDB_Database* node = GetDataBaseKnoten();
  return node != nullptr ? node->FDatabase : nullptr;
}

std::string TVOM_Elementar::GetDatabaseName() const {
  TGClass_Database* database = GetDatabase();
  return database != nullptr ? database->DatabaseName() : std::string();
}

TVOMDB_Project* TVOM_Elementar::GetProjektKnoten() const {
  for (const TVOM_Elementar* node = this; node != nullptr; node = node->ParentKnoten())
    if (auto* project = dynamic_cast<const TVOMDB_Project*>(node)) return const_cast<TVOMDB_Project*>(project);
  return nullptr;
}

// Takes only the database name and project ID from the node's parameters and looks the project up
// in the configured databases. The result is that configured entry, or null when the node, its
// parameters or the configuration is absent.
TGClass_DatabaseProject* TVOM_Elementar::GetProjekt() const {
  TVOMDB_Project* node = GetProjektKnoten();
  TGClass_Databases* databases = ConfiguredDatabases();
  if (node == nullptr || databases == nullptr || node->GetProjectParams() == nullptr) return nullptr;
  const TGClass_ProjectParams& params = *node->GetProjectParams();
  return databases->FindProject(params.PrjDatabaseName(), params.PrjID());
}

// Both searches start at the parent, so the node's own kind does not count. A project node
// directly under a database gives true, while a node below that project gives false.
bool TVOM_Elementar::IsChildOfDatabase() const {
  const TVOM_Elementar* parent = ParentKnoten();
  return parent != nullptr && parent->GetProjektKnoten() == nullptr && parent->GetDataBaseKnoten() != nullptr;
}

// ---- Object identity ----

TObjectLOCRegistryItem* TVOM_Elementar::ResultObjectRegistryItem() const {
  TGClass_Database* database = GetDatabase();
  TGClass_GQResultObject* result = GetQueryResultObject();
  if (database == nullptr || result == nullptr) return nullptr;
  try {
    return database->OBJECT_LOCRegistryItemNeeded(result->PRJID(), result->LocationID());
  } catch (const std::exception&) {
    // An object the registry cannot load is no object for the node.
    return nullptr;
  }
}

std::string TVOM_Elementar::ObjectTypeDecriptor() const {
  TObjectLOCRegistryItem* item = ResultObjectRegistryItem();
  return item != nullptr ? item->ObjectType() : std::string();
}

std::string TVOM_Elementar::ObjectINVID() const {
  TObjectLOCRegistryItem* item = ResultObjectRegistryItem();
  return item != nullptr ? item->INVID() : std::string();
}

// Works on code points, so a multi-byte letter counts as one character. "ABCDEFGHIJKLMN" gives
// "KLM", ten characters give an empty text, and eleven give just the last one. It reads the
// virtual INV_ID, not the registry's INVID.
std::string TVOM_Elementar::INV_TYPE() const {
  const std::u32string invid = Utf8ToU32(INV_ID());
  if (invid.size() <= kInvTypeStart) return {};
  return U32ToUtf8(invid.substr(kInvTypeStart, kInvTypeLength));
}

void TVOM_Elementar::ReadLOCREG(TObjectLOCRegistry& LOCRegistry) const {
  // Cleared first, so that each early return hands back an empty record and not the caller's old
  // contents.
  LOCRegistry = TObjectLOCRegistry{};
  TGClass_Database* database = GetDatabase();
  TGClass_GQResultObject* result = GetQueryResultObject();
  if (database == nullptr || result == nullptr) return;
  // Other kinds of result object are not looked up and leave the record empty.
  if (result->ObjectType() != tmofot_location && result->ObjectType() != tmofot_mespoint) return;
  try {
    database->OBJECT_ReadLOCREG(result->PRJID(), result->LocationID(), LOCRegistry);
  } catch (const std::exception&) {
    // Cleared again because the failed read may have filled part of the record.
    LOCRegistry = TObjectLOCRegistry{};
  }
}

bool TVOM_Elementar::GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                                    TADC_TreeEntryType& LinkObjType) const {
  PRJID.clear();
  INVID.clear();
  READONLY = false;
  LinkObjType = AdcTet_Unknown;
  return false;
}

// ---- Methods ----

std::string TVOM_Elementar::MethodCaption(std::int32_t AMessageID) {
  // Needed before the cast: -1, the default for "no short name", would otherwise become message
  // 65535.
  if (AMessageID < 0) return {};
  return GetResourceText(static_cast<std::uint16_t>(AMessageID));
}

// Frees the rows, so pointers from earlier add calls must not be used after this.
void TVOM_Elementar::GetMethodList() {
  if (FMethodList) FMethodList->Methods.FreeAll();
}

// The returned row belongs to the method list and lives until the list is emptied or released.
// Callers that change the row must expect null.
TV3_Method* TVOM_Elementar::AddIconMethod(TMethodIdent AMethodIdent, std::int32_t AMethodImage,
                                          std::int32_t AMethodNameId, std::int32_t APopupImage,
                                          std::int32_t AMethodShortNameID) {
  const TGClass_MethodRestrictionConfig* restrictions = GlobalMethodRestrictionConfig();
  if (restrictions != nullptr && !restrictions->MethodAvailable(AMethodIdent, RequestUserLogin())) return nullptr;
  auto method = std::make_unique<TV3_Method>(AMethodIdent, MCT_Icon, AMethodImage, APopupImage, -1, true,
                                             MethodCaption(AMethodNameId), MethodCaption(AMethodShortNameID));
  TV3_Method* result = method.get();
  FMethodList->Methods.Insert(std::move(method));
  return result;
}

TV3_Method* TVOM_Elementar::AddPopupMethod(TMethodIdent AMethodIdent, std::string_view AMethodName) {
  // A hidden method gets no row at all, so HasMethodInList and COM_CheckCalledMethodReferenz treat
  // it as not offered unless another call adds it.
  if (IsHiddenMethod(AMethodIdent)) return nullptr;
  auto method = std::make_unique<TV3_Method>(AMethodIdent, MCT_Popup, 0, -1, -1, true, std::string(AMethodName),
                                             std::string());
  TV3_Method* result = method.get();
  FMethodList->Methods.Insert(std::move(method));
  return result;
}

TV3_Method* TVOM_Elementar::AddPopupMethod(TMethodIdent AMethodIdent, std::int32_t AMethodNameId) {
  return AddPopupMethod(AMethodIdent, MethodCaption(AMethodNameId));
}

TV3_Method* TVOM_Elementar::AddGraphicMethod() {
  return AddIconMethod(CWT_GrfMain, kGraphicMethodImage, kMsgGraphicPrinting);
}

// Hidden lists work with the method's VUID, so the ident is translated first; an ident without a
// description counts as shown. One hit is enough, asked in this order: the solution design, the
// user's rights in the database, then the node's own query hook.
bool TVOM_Elementar::IsHiddenMethod(TMethodIdent AMethodIdent) const {
  const TV3_MethodDescription* entry = FindMethodDescription(AMethodIdent);
  if (entry == nullptr) return false;
  const std::int32_t vuid = entry->MethodVUID;
  if (CurrentSolutionDesign != nullptr && CurrentSolutionDesign->SolutionMethods() != nullptr) {
    const TGClass_IDList* hidden = CurrentSolutionDesign->SolutionMethods()->HiddenMethods();
    if (hidden != nullptr && hidden->HasID(static_cast<std::uint32_t>(vuid))) return true;
  }
  const TGClass_Database* database = GetDatabase();
  if (database != nullptr && database->UserRights && database->UserRights->IsHiddenMethod(vuid)) return true;
  return IsHiddenQueryMethod(vuid);
}

// Works the other way round from IsHiddenMethod in doubt: without a database, user rights or a
// description the answer is no, and the row that depends on it is left out.
bool TVOM_Elementar::IsUserMethod(TMethodIdent AMethodIdent) const {
  const TGClass_Database* database = GetDatabase();
  if (database == nullptr || !database->UserRights) return false;
  const TV3_MethodDescription* entry = FindMethodDescription(AMethodIdent);
  return entry != nullptr && database->UserRights->IsUserMethod(entry->MethodVUID);
}

bool TVOM_Elementar::HasMethodInList(std::int32_t AType) const {
  return FMethodList && FMethodList->HasMethod(AType);
}

void TVOM_Elementar::StartPossibleAndNotActiveMethod(std::int32_t AType) {
  // The start request (command code 2) goes to a main-window message no host registers.
  if (!HasMethodInList(AType) || MethodIsActive(AType)) return;
}

void TVOM_Elementar::COM_CheckCalledMethodReferenz(std::int32_t AMethodID) const {
  if (HasMethodInList(AMethodID)) return;
  // Set before the throw, so the code is in place when the caller handles the exception.
  SetCOMLastErrorCode(14);
  throw EMethodNotAvailable(GetResourceTextFmt(kMsgMethodNotAvailable, {AMethodID}));
}

void TVOM_Elementar::GetMethodNames(TStringList& AList) const {
  if (!FMethodList) return;
  for (TObject* item : FMethodList->Methods) AList.Add(static_cast<TV3_Method*>(item)->MethodName);
}

// Appends to the list without emptying it, so it belongs after GetMethodList.
void TVOM_Elementar::GetPluginMethodList() {
  const std::vector<TV3_MethodDescription>& catalogue = MethodCatalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const TMethodPluginRecord* plugin = catalogue[i].Plugin.get();
    if (plugin == nullptr || !IsPossiblePluginNode(*plugin)) continue;
    TMethodIdent ident = CWT_Unknown;
    switch (plugin->PluginType) {
      case pt_VarnikMonitored: ident = CWT_ExecuteNETPlugin; break;
      case pt_WPF: ident = CWT_ExecuteWPFPlugin; break;
      case pt_ExePlugin: ident = CWT_ExecuteExePlugin; break;
      // Leaves the switch and moves on to the next catalogue entry, so a server plugin gets no
      // row.
      case pt_ServerPlugin: continue;
    }
    // Plugins of one type share an ident, so the catalogue index is stored to tell them apart. Two
    // WPF plugins at positions 40 and 41 both get CWT_ExecuteWPFPlugin, with 40 and 41 as their
    // index; ordinary rows carry -1.
    FMethodList->Methods.Insert(std::make_unique<TV3_Method>(ident, MCT_Icon, plugin->ImageIndex, kPluginPopupImage,
                                                          static_cast<std::int32_t>(i), true, plugin->DisplayName,
                                                          std::string()));
  }
}

namespace {

bool StateAdmits(TPluginNodeState AState, bool AOpen) {
  switch (AState) {
    case pns_open: return AOpen;
    case pns_closed: return !AOpen;
    case pns_both: return true;
  }
  // Reached only by a value outside the three states, which admits nothing.
  return false;
}

}  // namespace

// For database and project nodes the flag alone is not enough: the open state must fit too. A
// plugin available on databases with pns_open is offered only while NodeIsOpen() holds. For the
// other four kinds the flag decides.
bool TVOM_Elementar::IsPossiblePluginNode(const TMethodPluginRecord& APluginNode) const {
  if (IsClassType(kTVOMDB_DatabaseClassID) && APluginNode.AvailableOnDatabase)
    return StateAdmits(APluginNode.DBNodeState, NodeIsOpen());
  if (IsClassType(kTVOMDB_ProjectClassID) && APluginNode.AvailableOnProject)
    return StateAdmits(APluginNode.ProjectNodeState, NodeIsOpen());
  if (IsClassType(kTVOMDB_ObjectQueryClassID) && APluginNode.AvailableOnObjectQuery) return true;
  if (IsClassType(kTVOMDB_MesQueryClassID) && APluginNode.AvailableOnMESQuery) return true;
  if (IsClassType(kTVOMDB_ObjectClassID) && APluginNode.AvailableOnObject) return true;
  if (IsClassType(kTVOMDB_MesPointClassID) && APluginNode.AvailableOnMESPoint) return true;
  return false;
}

std::string TVOM_Elementar::CollectPluginNodeInfo() const {
  // Items in their order; the screen position is 0 without a display.
  const TPoint32 position = TreeViewUI_ScreenPosition();
  // The ordered variant keeps the keys as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json info;
  // A negative coordinate wraps around: -5 is written as 4294967291.
  info["ScreenX"] = static_cast<std::uint32_t>(position.x);
  info["ScreenY"] = static_cast<std::uint32_t>(position.y);
  info["NodeType"] = ClassName();
  info["INVID"] = INV_ID();
  // Filled with empty texts first, so the keys are present and in the same order even without a
  // database.
  nlohmann::ordered_json db = {{"Name", ""}, {"Connection", ""}, {"Schema", ""}};
  if (TGClass_Database* database = GetDatabase()) {
    db["Name"] = database->DatabaseName();
    if (database->VDODatabase) {
      // No secret in an answer: password parts are masked.
      db["Connection"] = MaskedConnectionString(database->VDODatabase->DatabaseConnectionString());
      db["Schema"] = database->VDODatabase->DatabaseSettings().Schema();
    }
  }
  info["PluginNodeInfo_DB"] = db;
  nlohmann::ordered_json project = {{"Name", ""}, {"ProjectID", ""}};
  if (TVOMDB_Project* node = GetProjektKnoten(); node != nullptr && node->GetProjectParams() != nullptr) {
    project["Name"] = node->GetProjectParams()->PrjName();
    project["ProjectID"] = node->GetProjectParams()->PrjID();
  }
  info["PluginNodeInfo_Project"] = project;
  info["PluginNodeInfo_Query"] = {{"Name", ""}};
  // With its default settings dump throws when a text is not valid UTF-8.
  return info.dump();
}

// The system queries go in before the documents node, which fixes their order and lets the count
// below tell whether any query node was added.
void TVOM_Elementar::AddResultObjectChildren(TGQ_QueryParentNodeType AParentNodeType) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  if (database->QUERY_HasNodeQueries(AParentNodeType))
    AddSystemQueriesNodes(AParentNodeType, TGQ_QueryResultTypes{gqqrt_loc, gqqrt_mes}, ObjectTypeDecriptor());
  TVOMDB_Documents* documents = AddDocumentsNode();
  // One child means that the documents node stands alone, so it is opened at once. This node is
  // expanded first, because its child can only be shown open inside an open parent.
  if (documents != nullptr && Count() == 1) {
    ExpandNode();
    documents->ExpandNode();
  }
}

bool TVOM_Elementar::ChildDetailsShown(const TGClass_GQConfigVOM* AConfig, TADCObjectNode ANodeKind) const {
  TGClass_Database* database = GetDatabase();
  // The query's configuration is the gate: when it does not ask for details, neither the document
  // store nor the database setting is consulted.
  if (database == nullptr || AConfig == nullptr || !AConfig->DetailsForChildsNodes()) return false;
  return TDocumentStore(*database).DOCUMENTS_ShowDocumentsOnNode(ANodeKind) || database->INFO_DetailsInObjectManager();
}

void TVOM_Elementar::CheckINVIDDocumentDetails() {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !database->ObjectDetailsDocuments) return;
  // Run this after the documents node is up to date. The else branch matters when the last
  // document has gone, as the INVID would otherwise stay listed.
  if (HasDocuments())
    database->ObjectDetailsDocuments->CheckAddINVID(INV_ID());
  else
    database->ObjectDetailsDocuments->DeleteINVID(INV_ID());
}

void TVOM_Elementar::RefreshResultObjectDocuments(TADCObjectNode ANodeKind) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !TDocumentStore(*database).DOCUMENTS_ShowDocumentsOnNode(ANodeKind)) return;
  // Comes first because the steps after it, the document details, the image and the mark, depend
  // on the rebuilt documents.
  RefreshDocumentsNode();
  CheckINVIDDocumentDetails();
  TreeViewUI_RefreshImage();
  TreeViewUI_SetHasChildren(TreeViewUI_NodeHasChildren());
}

// The first three rows need both the customer's switch and the user's right; the last two depend
// on configuration alone. The rows still pass the restriction check in AddIconMethod.
void TVOM_Elementar::AddCustomerImportRows() {
  if (CustomerSwitch(kExternalDataImportSwitch1) && IsUserMethod(CWT_ROVU_ImportExtData))
    AddIconMethod(CWT_ROVU_ImportExtData, 95, 9114);
  if (CustomerSwitch(kExternalDataImportSwitch1) && IsUserMethod(CWT_ROVU_MoveToArchiv))
    AddIconMethod(CWT_ROVU_MoveToArchiv, 83, 9119);
  if (CustomerSwitch(kExternalDataImportSwitch2) && IsUserMethod(CWT_ROVU_ImportExtData))
    AddIconMethod(CWT_ROVU_ImportExtData, 95, 9114);
  if (ImportExtDataOn()) AddIconMethod(CWT_ROVOD_ImportExtData, 95, 9114);
  if (CustomerSwitch(kExternalDataImportSwitch3)) AddIconMethod(CWT_VW_ImportToArchive, 95, 9114);
}

// A missing configuration or section counts as switched off, so callers need no null checks of
// their own.
bool SystemEditOn() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSystem() != nullptr && config->ConfigSystem()->SystemEdit;
}

bool ObjectCompareOn() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSpecialFunctions() != nullptr && config->ConfigSpecialFunctions()->ObjectCompare;
}

bool ImportExtDataOn() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSpecialFunctions() != nullptr &&
         config->ConfigSpecialFunctions()->ShowMethod_ImportExtData();
}

// Registers the base class itself and leaves the rest to one function per node family, so a new
// family needs its own call here.
void ProvideObjectTreeClasses() {
  ProvideVarnikClass(kTVOM_ElementarClassID, TVOM_Elementar::StaticVarnikClass());
  ProvideDatabaseNodeClasses();
  ProvideProjectNodeClasses();
  ProvideSystemNodeClasses();
  ProvideObjectNodeClasses();
  ProvideQueryNodeClasses();
  ProvideMesPointNodeClasses();
  ProvideDocumentNodeClasses();
}

}  // namespace varnik
