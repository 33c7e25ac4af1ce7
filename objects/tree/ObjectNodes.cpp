// The objects folder, the object node and the selection nodes: identity, images, children and
// method lists.
#include "objects/tree/ObjectNodes.h"

#include <charconv>

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/SqlFragments.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DocumentStore.h"
#include "database/model/ObjectDetails.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "objects/records/DBDataObject.h"
#include "objects/tree/DocumentNodes.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"
#include "query/StandardQueries.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// A part of an INVID as a number; a part that is none counts as 0.
std::int32_t NumberPart(const std::u32string& AText, std::size_t AStart, std::size_t ALength) {
  // Positions count code points, not bytes, so a multi-byte character in front does not shift a
  // part. A text too short for the whole part gives 0, not the digits that are there.
  if (AText.size() < AStart + ALength) return 0;
  const std::string part = U32ToUtf8(AText.substr(AStart, ALength));
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The number must fill the whole part: "0042" gives 42, but "12a4" and " 042" give 0. A caller
  // cannot tell such a part from a real zero.
  return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// The prefixed, schema-qualified object registry table of the node's database.
std::string RegistryTable(const TGClass_Database* ADatabase) {
  // With no database object to name a schema, the table name carries the prefix only.
  if (ADatabase == nullptr || !ADatabase->VDODatabase) return VDO_GetPrefixTabName("LOC_LOCREG");
  return VDO_GetSchemaPrefixTabName(ADatabase->VDODatabase->DatabaseSettings().Schema(), "LOC_LOCREG");
}

}  // namespace

// ---- Objects folder ----

VARNIK_CLASS_DEFINE(TVOMDB_Objects, TVOM_Elementar, "TVOMDB_Objects")

std::string TVOMDB_Objects::GetUserClassName() const { return GetResourceText(2330); }

std::string TVOMDB_Objects::PRJ_ID() const {
  TGClass_DatabaseProject* project = GetProjekt();
  // An empty ID stands for a folder without a project; GetMethodList relies on this when it works
  // out the rights.
  return project != nullptr ? project->ProjectID() : std::string();
}

std::string TVOMDB_Objects::GetQueryTemplateObjectID() const { return IsChildOfDatabase() ? std::string() : PRJ_ID(); }

TVOMDB_ObjectQuery* TVOMDB_Objects::GetDescLocQuery(std::string_view LocDesc) const {
  // The first match in child order wins; children that are no object query nodes, or have no query
  // yet, are passed over. An empty descriptor asks for the all-objects node and accepts it before
  // and after CheckAllObjectsReplace. Any other descriptor is compared without regard to ASCII
  // case.
  for (TVOM_Elementar* child : ChildNodes()) {
    auto* node = dynamic_cast<TVOMDB_ObjectQuery*>(child);
    const TGClass_GQQuery* query = node != nullptr ? node->GetObjectQuery() : nullptr;
    if (query == nullptr) continue;
    if (LocDesc.empty() ? (query->QueryType() == gqgqt_AllObjects || query->QueryType() == gqgqt_AllObjectsReplace)
                        : SameTextAscii(query->ObjectDescriptor, LocDesc))
      return node;
  }
  return nullptr;
}

void TVOMDB_Objects::CheckForNewLTP(std::string_view TheLTPDesc) {
  TGClass_DatabaseProject* project = GetProjekt();
  // A folder without children is left as it is, so nothing is added to it here.
  if (Count() == 0 || project == nullptr) return;
  TGClass_PrjDefItem* item = project->ProjectQueries()->QUERREL_HasObjectTypeQuery(TheLTPDesc);
  // A node is added only if the project has a query for this type and the folder does not show it
  // yet. This makes repeated calls for the same type harmless to the list.
  if (item == nullptr || GetDescLocQuery(TheLTPDesc) != nullptr) return;
  TVOMDB_ObjectQuery* all = GetDescLocQuery({});
  TVOMDB_ObjectQuery* node = AddLocQueryKnoten(item, -1);
  if (node != nullptr && all != nullptr) {
    // Right after the all-objects node.
    const std::vector<TVOM_Elementar*> children = ChildNodes();
    // With the children all, A, B, node the loop stops at i = 0, since A and not the new node
    // follows, and moves the node from index 3 to 1. If the node already follows the all-objects
    // node, the loop runs out without a move.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
      if (children[i] == all && children[i + 1] != node) {
        MoveItem(IndexOf(node), static_cast<std::int32_t>(i + 1));
        break;
      }
  }
  CheckAllObjectsReplace();
}

void TVOMDB_Objects::CheckAllObjectsReplace() {
  TGClass_DatabaseProject* project = GetProjekt();
  TGClass_Database* database = GetDatabase();
  TVOMDB_ObjectQuery* all = GetDescLocQuery({});
  if (project == nullptr || database == nullptr || all == nullptr) return;
  TGClass_PrjDefItem* item = project->ProjectQueries()->QUERREL_HasObjectTypeQuery({});
  auto* query = item != nullptr ? dynamic_cast<TGClass_GQQuery*>(item->Obj_Data()) : nullptr;
  // The replacement is made once: after it the query has the type tested here, and later calls end
  // at this line.
  if (query == nullptr || query->QueryType() == gqgqt_AllObjectsReplace) return;
  // The replacement query belongs to this function and is gone when it returns, so its name and
  // contents must be taken over by the item before then.
  std::unique_ptr<TG_Varnik> replacement =
      database->QUERY_FindReplaceDefaultQuery(TGQ_QueryResultTypes{gqqrt_loc}.ToBytes()[0], GetResourceText(2316));
  auto* replacing = dynamic_cast<TGClass_GQQuery*>(replacement.get());
  if (replacing == nullptr) return;
  item->InitializeQuery(replacing);
  // The query is fetched from the item again, because the pointer read before InitializeQuery need
  // not be the one the item holds now.
  query = dynamic_cast<TGClass_GQQuery*>(item->Obj_Data());
  // This type is what stops the next call at the check above. GetDescLocQuery accepts it for an
  // empty descriptor, so the all-objects node can still be found.
  query->SetQueryType(gqgqt_AllObjectsReplace);
  query->Executed = false;
  item->SetObj_Name(replacing->QueryName());
  // The refreshes come last, when the item already has its new query, type and name.
  all->TreeViewUI_RefreshNodeName();
  all->Refresh(false, false);
}

void TVOMDB_Objects::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  TGClass_Database* database = GetDatabase();
  if (database != nullptr && database->VDODatabase) {
    const std::string P = PRJ_ID();
    // Without a project there is neither an import nor an add right, and the database is not asked
    // for them. The right to edit queries is asked for even with an empty ID.
    const bool importRight = !P.empty() && database->PROJECT_CanImportObjects(P);
    const bool addRight = !P.empty() && database->PROJECT_CanAddObjects(P);
    const bool unique = database->VDODatabase->UniqueLocationID();
    const bool queries = database->PROJECT_CanEditQueries(P);
    // UniqueLocationID alone is enough for this row and for the general import below, so both can
    // appear in a folder without a project or without the matching right.
    if (addRight || unique) AddIconMethod(CWT_CreateLoc, 7, 2318);
    if (queries) {
      AddIconMethod(CWT_AddLocQuery, 12, 2341);
      AddIconMethod(CWT_FuncAddObjectGroup, 14, 2350);
      AddIconMethod(CWT_ImportObjectGroup, 158, 4484);
    }
    if (importRight || unique) AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    if (importRight) AddIconMethod(CWT_ImportDozuvo, 67, 2586);
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    // The system definitions can be null and are tested before they are counted; the row also
    // needs at least one object type within the given limits.
    if (importRight && system != nullptr && system->CountObjectTypes(1, 2) > 0) AddIconMethod(CWT_ImportSEP, 32, 2450);
    if (database->HasLayerQueryTables && queries) AddIconMethod(CWT_VLQManager, 84, 1145);
  }
  // Refresh stands outside the database test, so it is offered even when there is no open
  // database.
  AddPopupMethod(CWT_Refresh, 2378);
}

// ---- Object node ----

VARNIK_CLASS_DEFINE(TVOMDB_Object, TVOM_Elementar, "TVOMDB_Object")

void TVOMDB_Object::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  // The node exists before a query result is attached to it, so the methods below have to cope
  // with both pointers being null.
  PGQ_TGQuery = nullptr;
  PGQ_TGObject = nullptr;
  PrivPRJID.clear();
  PrivLOCID = 0;
  JustCreatedLoc = false;
  // This is the starting value; GetMethodList puts CWT_GrfMain in its place for two object types.
  DefaultMethod = CWT_BASEditor;
}

std::string TVOMDB_Object::GetUserClassName() const {
  return PGQ_TGObject != nullptr ? PGQ_TGObject->VisName() : std::string();
}

bool TVOMDB_Object::ObjectDetailsMeasurements() const {
  const TGClass_Database* database = GetDatabase();
  // The answer comes from a store shared through the database and keyed by project and object
  // number, not from the node. A store that is not there counts as no measurements.
  return database != nullptr && database->ObjectDetailsMeasurements &&
         database->ObjectDetailsMeasurements->HasObject(PrivPRJID, PrivLOCID);
}

bool TVOMDB_Object::ObjectDetailsDocuments() const {
  const TGClass_Database* database = GetDatabase();
  return database != nullptr && database->ObjectDetailsDocuments &&
         database->ObjectDetailsDocuments->HasObjectINVID(PrivPRJID, PrivLOCID);
}

void TVOMDB_Object::CheckDetailsMeasurements() {
  // This renews the entry in the database's store and leaves the image alone. A caller that wants
  // the change to show refreshes the image afterwards, as DBMesEditChange does.
  if (TGClass_Database* database = GetDatabase()) database->INFO_RefreshObjectMeasurementDetails(PrivPRJID, PrivLOCID);
}

void TVOMDB_Object::CheckDetailsDocuments() { CheckINVIDDocumentDetails(); }

std::int32_t TVOMDB_Object::GetImageIndex() const {
  const bool measurements = ObjectDetailsMeasurements();
  const bool documents = ObjectDetailsDocuments();
  // The case with both kinds must be tested before the single ones, since an object with both
  // would otherwise get the image for documents alone.
  if (measurements && documents) return 230;
  if (documents) return 231;
  return measurements ? 229 : 232;
}

std::string TVOMDB_Object::GetDetails() const {
  const TGClass_Database* database = GetDatabase();
  std::string name;
  if (database != nullptr && database->ObjectTypeDefinitions)
    name = database->ObjectTypeDefinitions->ObjectTypeDisplayNameUILocalized(ObjectTypeDecriptor());
  // The base class answers when there are no type definitions or when they have no display name
  // for this type.
  return name.empty() ? TVOM_Elementar::GetDetails() : name;
}

bool TVOMDB_Object::TreeViewUI_NodeHasChildren() const {
  // The answer needs no children to be created; they are built in TreeViewUI_AddChildsOnExpand.
  // Documents count from the details store, and AllowChilds switched off rules out children
  // whatever else is there.
  return AllowChilds && (HasNodeQueries || ObjectDetailsDocuments());
}

void TVOMDB_Object::TreeViewUI_AddChildsOnExpand() { AddResultObjectChildren(gqqn_Location); }

bool TVOMDB_Object::IsHiddenQueryMethod(std::int32_t MethodVUID) const {
  const TGClass_GQConfigVOM* config = QueryConfigVOM(PGQ_TGQuery);
  // A query without this configuration hides nothing.
  return config != nullptr && config->IsHiddenResultObjectsMethod(static_cast<std::uint32_t>(MethodVUID));
}

TGClass_PrjDefItem* TVOMDB_Object::GetObjectPrjDef() const {
  const TVOM_Elementar* parent = ParentKnoten();
  // The search starts at the parent, so the result is the definition of the query this object is
  // listed under, or null if no object query node stands above.
  const auto* query = parent != nullptr ? parent->NearestOfClass<TVOMDB_ObjectQuery>() : nullptr;
  return query != nullptr ? query->QPrjDefItem : nullptr;
}

std::string TVOMDB_Object::GetQueryTemplateObjectID() const {
  return PGQ_TGObject != nullptr ? PGQ_TGObject->ObjectIdent() : std::string();
}

TGClass_ProjectParams* TVOMDB_Object::GetProjectParams() const {
  // The parameters come with the query result, not from the database, so each link of that chain
  // may be missing. Null then means that none are known.
  if (PGQ_TGQuery == nullptr || PGQ_TGQuery->QueryResult() == nullptr || PGQ_TGQuery->QueryResult()->Projects() == nullptr)
    return nullptr;
  return PGQ_TGQuery->QueryResult()->Projects()->FindProjectParams(PrivPRJID);
}

bool TVOMDB_Object::GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                                   TADC_TreeEntryType& LinkObjType) const {
  // The base class fills the outputs before anything is looked up, so when false is returned they
  // hold its values and not those of this object.
  TVOM_Elementar::GetADCLinkInfo(PRJID, INVID, READONLY, LinkObjType);
  TGClass_Database* database = GetDatabase();
  TObjectLOCRegistryItem* item = database != nullptr ? ResultObjectRegistryItem() : nullptr;
  if (item == nullptr) return false;
  PRJID = PrivPRJID;
  INVID = item->INVID();
  LinkObjType = AdcTet_Location;
  // Either reason is enough for read-only: no right to edit documents in the project, or an object
  // that is itself read-only.
  READONLY = !database->PROJECT_CanEditDocuments(PrivPRJID) || item->ObjectReadOnly();
  return true;
}

void TVOMDB_Object::RefreshDocuments() { RefreshResultObjectDocuments(adcn_Location); }

bool TVOMDB_Object::IsADCINVID(std::string_view AINVID) const {
  // The INVID is cut by character position: 0 to 5 hold the project, 6 to 9 the object number, and
  // 13 to 15 must count as zero. Positions 10 to 12 play no part. The conversion to code points
  // keeps the positions right for characters of several bytes.
  const std::u32string invid = Utf8ToU32(AINVID);
  const std::string project = invid.size() >= 6 ? U32ToUtf8(invid.substr(0, 6)) : std::string();
  // For project "ABCDEF" and object 42, "ABCDEF0042000000" belongs to this node, while
  // "ABCDEF0042000001" does not, because its last part is 1.
  return NumberPart(invid, 13, 3) == 0 && project == PrivPRJID && NumberPart(invid, 6, 4) == PrivLOCID;
}

bool TVOMDB_Object::CanDuplicateLoc() const { return PGQ_TGQuery != nullptr && PGQ_TGQuery->CanDuplicateLoc(); }

bool TVOMDB_Object::PrepareObjectQuery(TGClass_GQQuery& GQQuery) {
  // The same full table name goes into the query and both conditions, so the columns are always
  // qualified with the table that is queried.
  const std::string table = RegistryTable(GetDatabase());
  // The ID goes in as a doubled-apostrophe literal: a stored ID can never end it.
  InitSimpleLocQuery(GQQuery, table, table + ".PRJ_ID", "=" + SqlTextLiteral(PRJ_ID()), true);
  // The object number is an integer turned into digits, so unlike the project ID it needs no
  // quoting.
  GQQuery.AddCondition(table + ".LOCID", "=" + std::to_string(LOC_ID()));
  return true;
}

void TVOMDB_Object::MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                                         TStringList& INVIDNames, TGClass_Selectors*& Selectors) {
  // The selectors are cleared before the early return, so the caller gets a defined null even if
  // nothing is read. The two lists are not touched in that case.
  Selectors = nullptr;
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || MESEditInvType == nullptr) return;
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  records->OBJECT_ReadMesPointNames(*database, PRJ_ID(), static_cast<std::uint32_t>(LOC_ID()),
                                    MESEditInvType->InvTypeRegType(), MESEditInvType->SampleTypeNumber(), INVIDs,
                                    INVIDNames, mponlt_dictionary);
}

void TVOMDB_Object::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  // The type is known only once the node has its result, so the default set in InitRuntime is
  // corrected here. The comparison ignores ASCII case, and other types keep the default they have.
  if (SameTextAscii(ObjectTypeDecriptor(), "SNUISAG") || SameTextAscii(ObjectTypeDecriptor(), "SNUISPV"))
    DefaultMethod = CWT_GrfMain;
  TGClass_Database* database = GetDatabase();
  if (database != nullptr) {
    const std::string& P = PrivPRJID;
    const bool readOnly = database->INFO_ObjectDataReadOnly();
    const bool documents = TDocumentStore(*database).DOCUMENTS_AllowOnNode(adcn_Location);
    // Read-only data does not remove the two editor rows; it only gives them another text for the
    // same command.
    AddIconMethod(CWT_BASEditor, 25, readOnly ? 2142 : 2314);
    AddIconMethod(CWT_MESEditor, 33, readOnly ? 2441 : 6210);
    AddGraphicMethod();
    AddIconMethod(CWT_WebMap, 156, 10124);
    if (documents) AddIconMethod(CWT_ADCManager, 88, 2843);
    AddCustomerImportRows();
    // Three things must agree before duplicating is offered: the node's query, the database as a
    // whole and the right to add objects in this project.
    if (CanDuplicateLoc() && database->INFO_AllowDuplicateObject() && database->PROJECT_CanAddObjects(P))
      AddIconMethod(CWT_DuplicateLocDlg, 31, 2447);
    AddIconMethod(CWT_Publication, 150, 2277);
    if (ObjectCompareOn())
      AddIconMethod(CWT_CompareVarnikObjects, 72, 6233);
    if (database->PROJECT_CanDeleteObjects(P)) AddIconMethod(CWT_DeleteLoc, 9, 2331);
    if (documents) AddIconMethod(CWT_CheckImportValues, 140, 8566);
  }
  // These two rows need no database and so stand outside the block.
  AddPopupMethod(CWT_Refresh, 2378);
  AddPopupMethod(CWT_Func_CloseQueryNode, 5867);
}

// ---- Selection nodes ----

VARNIK_CLASS_DEFINE(TVOMDB_ObjectsSelection, TVOM_Elementar, "TVOMDB_ObjectsSelection")
VARNIK_CLASS_DEFINE(TVOMDB_ObjectsSelectionSingle, TVOM_Elementar, "TVOMDB_ObjectsSelectionSingle")
VARNIK_CLASS_DEFINE(TVOMDB_ObjectsSelectionGroup, TVOM_Elementar, "TVOMDB_ObjectsSelectionGroup")
VARNIK_CLASS_DEFINE(TVOMDB_ObjectsSelectionDoc, TVOM_Elementar, "TVOMDB_ObjectsSelectionDoc")
VARNIK_CLASS_DEFINE(TVOMDB_ObjectsSelectionDocElement, TVOM_Elementar, "TVOMDB_ObjectsSelectionDocElement")

std::string TVOMDB_ObjectsSelection::GetUserClassName() const { return GetResourceText(3027); }
std::string TVOMDB_ObjectsSelectionSingle::GetUserClassName() const { return GetResourceText(3028); }
std::string TVOMDB_ObjectsSelectionGroup::GetUserClassName() const { return GetResourceText(3029); }

TVOMDB_ObjectsSelectionDocElement* TVOMDB_ObjectsSelectionDoc::HasADCID(std::int32_t AADC_ID) const {
  // Elements without a document are passed over and not compared by their ADC_ID(), which would be
  // 0 for them, so a search for 0 does not hit an empty element.
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* element = dynamic_cast<TVOMDB_ObjectsSelectionDocElement*>(child);
        element != nullptr && element->ADCObject && element->ADCObject->ADC_ID() == AADC_ID)
      return element;
  return nullptr;
}

TVOMDB_ObjectsSelectionDocElement::TVOMDB_ObjectsSelectionDocElement() = default;
// The destructor is defined in this file, where DocumentItem.h is included, so the document type
// is complete at the point where ADCObject is destroyed.
TVOMDB_ObjectsSelectionDocElement::~TVOMDB_ObjectsSelectionDocElement() = default;

void TVOMDB_ObjectsSelectionDocElement::FreeRuntime() {
  // The document is released before the base class tears down its own runtime state. From then on
  // the getters below give their values for an element without a document.
  ADCObject.reset();
  TVOM_Elementar::FreeRuntime();
}

std::string TVOMDB_ObjectsSelectionDocElement::GetUserClassName() const {
  return ADCObject ? ADCObject->ADC_NAME() : std::string();
}

std::int32_t TVOMDB_ObjectsSelectionDocElement::GetImageIndex() const {
  // An element without a document still needs an image and gets this fixed one.
  return ADCObject ? ADCObject->GetImageIndex() : 228;
}

std::string TVOMDB_ObjectsSelectionDocElement::GetHint() const {
  return ADCObject ? ADCObject->GetDocumentTypeName() : std::string();
}

std::int32_t TVOMDB_ObjectsSelectionDocElement::ADC_ID() const { return ADCObject ? ADCObject->ADC_ID() : 0; }

void TVOMDB_ObjectsSelectionDocElement::CloseADCData() {
  if (!ADCObject) return;
  // The data is unloaded before its preparation is undone. The document object itself stays, so
  // name, ID and image can still be asked for after closing.
  ADCObject->UnLoadData();
  ADCObject->UnPrepareData();
}

void TVOMDB_ObjectsSelectionDocElement::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  // Which rows are added depends on the document, so without one the list stays as the base class
  // left it.
  if (ADCObject) CheckADCPreviewOrSpecialMethod(*ADCObject);
}

void ProvideObjectNodeClasses() {
  // Only the folder and the object node are provided under a class ID here; the selection node
  // classes are not among them.
  ProvideVarnikClass(kTVOMDB_ObjectsClassID, TVOMDB_Objects::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_ObjectClassID, TVOMDB_Object::StaticVarnikClass());
}

}  // namespace varnik
