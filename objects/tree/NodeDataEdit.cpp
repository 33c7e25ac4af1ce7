// What the nodes tell the data editor (investigation types, object type, read-only measurements,
// the objects of a sample table) and which favoured layouts they offer. The layouts' classes lie above this library: a node
// reads the query's lists through the kernel's child look-ups only.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ChildLookup.h"
#include "core/model/ObjectRegistry.h"
#include "core/text/Utf8.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Items of a stored query's favoured layouts (632): for the query, for its single results.
constexpr std::int32_t kQueryLayoutsIdent = 1;
// Chosen when QueryFavouredLayouts is called with AResultLayouts true, as the object and
// measuring-point nodes do.
constexpr std::int32_t kResultLayoutsIdent = 2;

// Passed to CharSubstr as the start position, with kInvTypeLength as the length, so the type is
// read directly behind the location part of an INVID.
constexpr std::int32_t kLocationObjectIDLength = 10;
constexpr std::int32_t kInvTypeLength = 3;

// The object's investigation type. A result whose ID was not completed (its type "???") takes
// it from the registry item's INVID, so that no placeholder reaches the editor as a type.
std::string ResultInvType(TGClass_Database& ADatabase, const TGClass_GQResultObject& AObject,
                          const TObjectLOCRegistryItem* AItem) {
  // A completed ID already carries its type, so this path needs no registry access.
  if (AObject.FullLocationIDCalulated()) return AObject.INVTYPE();
  // A null item means the caller has not looked it up. A caller that already holds the item passes
  // it in and saves a second lookup.
  if (AItem == nullptr) {
    try {
      AItem = ADatabase.OBJECT_LOCRegistryItemNeeded(AObject.PRJID(), AObject.LocationID());
    } catch (const std::exception&) {
      // An empty type means unknown. Both callers skip it, so one object that fails to load does
      // not stop the collection for the others.
      return {};
    }
  }
  return AItem != nullptr ? CharSubstr(AItem->INVID(), kLocationObjectIDLength, kInvTypeLength) : std::string();
}

// A query node's information: its first result object's, with every object's investigation type
// added when the editor asks for all of them.
void QueryNodeInfo(TVOM_Elementar& ANode, TGClass_DataEditNodeInfo& DataEditNodeInfo,
                   TNodeInvTypeCollection NodeInvTypeCollection) {
  // May load and execute the query, so asking for the information can take as long as running it.
  TGClass_GQQuery* query = ANode.ExecutedObjectQueryNeeded();
  // Without results the information stays as the caller passed it in.
  if (query == nullptr || !query->IsExecuted() || query->ObjectCount() == 0) return;
  // The object type and the read-only state are taken from this first object; the loop below adds
  // investigation types only.
  ANode.DataEdit_GetResultObjectNodeInfo(*query, *query->ObjectAt(0), DataEditNodeInfo);
  TGClass_Database* database = ANode.GetDatabase();
  if (NodeInvTypeCollection != ColNodeInvTypeAll || database == nullptr) return;
  // Starts at 0 although the first object was handled above; DataEdit_CheckAddMESEditInvType
  // ignores a type that is already listed.
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i)
    if (const TGClass_GQResultObject* object = query->ObjectAt(i))
      if (const std::string invType = ResultInvType(*database, *object, nullptr); !invType.empty())
        ANode.DataEdit_CheckAddMESEditInvType(*database, invType, DataEditNodeInfo);
}

}  // namespace

// Returns null for a missing query, a query without favoured layouts, a missing item and an empty
// list alike, so callers need a single null test to know there is nothing to offer.
TG_Varnik* QueryFavouredLayouts(const TGClass_GQQuery* AQuery, bool AResultLayouts) {
  const TG_Varnik* favoured = AQuery != nullptr ? AQuery->FavouredQueryLayouts() : nullptr;
  TG_Varnik* layouts =
      favoured != nullptr ? ChildOf(*favoured, AResultLayouts ? kResultLayoutsIdent : kQueryLayoutsIdent) : nullptr;
  return layouts != nullptr && layouts->Count() > 0 ? layouts : nullptr;
}

void TVOM_Elementar::DataEdit_CheckAddMESEditInvType(TGClass_Database& TheDataBase, std::string_view InvType,
                                                     TGClass_DataEditNodeInfo& DataEditNodeInfo) const {
  TGClass_MESEditInvTypes* invTypes = DataEditNodeInfo.NodeInvTypes();
  // Keeps each type once in the list: a query with 500 objects of the same type adds one entry.
  if (invTypes == nullptr || invTypes->HasInvType(InvType)) return;
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(TheDataBase);
  const TGClass_MeasurementInvTypes* known = description != nullptr ? description->GetInvTypes() : nullptr;
  // Without a measurement description the type is still added, with an empty name and
  // mprt_Unknown, so the editor does not lose it.
  invTypes->AddInvType(InvType, known != nullptr ? known->GetInvTypeName(InvType) : std::string(),
                       known != nullptr ? known->GetRegType(InvType) : mprt_Unknown);
}

void TVOM_Elementar::DataEdit_GetResultObjectNodeInfo(TGClass_GQQuery& /*GQQuery*/,
                                                      TGClass_GQResultObject& GQResultObject,
                                                      TGClass_DataEditNodeInfo& DataEditNodeInfo) const {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr) return;
  TObjectLOCRegistryItem* item = nullptr;
  // The lookup may throw as well as return null. Both cases end before anything is written, so the
  // information is not left half filled.
  try {
    item = database->OBJECT_LOCRegistryItemNeeded(GQResultObject.PRJID(), GQResultObject.LocationID());
  } catch (const std::exception&) {
    // An object the registry cannot load tells the editor nothing.
    return;
  }
  if (item == nullptr) return;
  if (const std::string invType = ResultInvType(*database, GQResultObject, item); !invType.empty())
    DataEdit_CheckAddMESEditInvType(*database, invType, DataEditNodeInfo);
  DataEditNodeInfo.SetObjectTypeDesc(item->ObjectType());
  // Sets the flag only to true. A read-only state already present in the information is kept even
  // when this project may be edited.
  if (!database->PROJECT_CanEditMesData(GQResultObject.PRJID())) DataEditNodeInfo.SetNodeReadOnly(true);
}

// ---- Object query node ----

TG_Varnik* TVOMDB_ObjectQuery::GetFavouredLayouts() const { return QueryFavouredLayouts(GetObjectQuery(), false); }

void TVOMDB_ObjectQuery::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                                              TNodeInvTypeCollection NodeInvTypeCollection) {
  QueryNodeInfo(*this, DataEditNodeInfo, NodeInvTypeCollection);
}

void TVOMDB_ObjectQuery::MESImportSamples_GetInvIDList(std::string_view SampleTableDesc, TStringList& INVIDNames) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || database->ObjectTypeDefinitions == nullptr) return;
  // The children are the source of the list, so they have to be built first; a node not yet
  // expanded could otherwise yield nothing.
  ExpandNodeOrBuildChildren();
  for (TVOM_Elementar* child : ChildNodes()) {
    const auto* object = dynamic_cast<TVOMDB_Object*>(child);
    if (object == nullptr) continue;
    // Leaves out objects whose type has no data structure for the requested sample table, since
    // samples could not be assigned to them.
    if (database->ObjectTypeDefinitions->FindObjectTypeDataStructure(object->ObjectTypeDecriptor(), SampleTableDesc) ==
        nullptr)
      continue;
    // Each entry is the object's ID, a tab and its display name, so a reader has to split at the
    // first tab to get the ID.
    INVIDNames.Add(object->INV_ID() + "\t" + object->GetUserClassName());
  }
}

// ---- Object node ----

TG_Varnik* TVOMDB_Object::GetFavouredLayouts() const { return QueryFavouredLayouts(PGQ_TGQuery, true); }

// Takes the investigation types from the object type through MEASUREMENTS_GetInvTypes, not from a
// result. The requested collection mode therefore makes no difference here.
void TVOMDB_Object::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                                         TNodeInvTypeCollection /*NodeInvTypeCollection*/) {
  TGClass_Database* database = GetDatabase();
  TObjectLOCRegistryItem* item = ResultObjectRegistryItem();
  if (database == nullptr || item == nullptr) return;
  // The type list may be absent; the object type and the read-only flag are set all the same.
  if (TGClass_MESEditInvTypes* invTypes = DataEditNodeInfo.NodeInvTypes())
    MEASUREMENTS_GetInvTypes(*database, item->ObjectType(), *invTypes);
  DataEditNodeInfo.SetObjectTypeDesc(item->ObjectType());
  // Writes the flag in both directions, unlike DataEdit_GetResultObjectNodeInfo, so an earlier
  // value is replaced.
  DataEditNodeInfo.SetNodeReadOnly(!database->PROJECT_CanEditMesData(PrivPRJID));
}

// ---- Measurement query, measuring point and value selection ----

TG_Varnik* TVOMDB_MesQuery::GetFavouredLayouts() const { return QueryFavouredLayouts(GetObjectQuery(), false); }

void TVOMDB_MesQuery::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                                           TNodeInvTypeCollection NodeInvTypeCollection) {
  QueryNodeInfo(*this, DataEditNodeInfo, NodeInvTypeCollection);
}

TG_Varnik* TVOMDB_MesPoint::GetFavouredLayouts() const { return QueryFavouredLayouts(PGQ_TGQuery, true); }

void TVOMDB_MesPoint::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                                           TNodeInvTypeCollection /*NodeInvTypeCollection*/) {
  // Needs both pointers because they are dereferenced for the call; a node without a result leaves
  // the information unchanged.
  if (PGQ_TGQuery != nullptr && PGQ_TGObject != nullptr)
    DataEdit_GetResultObjectNodeInfo(*PGQ_TGQuery, *PGQ_TGObject, DataEditNodeInfo);
}

void TVOMDB_MesSelection::DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                                               TNodeInvTypeCollection NodeInvTypeCollection) {
  // The cast also covers a missing parent: for null or another node class nothing is filled in.
  // The parent may execute its query to answer.
  if (auto* parent = dynamic_cast<TVOMDB_MesQuery*>(ParentKnoten()))
    parent->DataEdit_GetNodeInfo(DataEditNodeInfo, NodeInvTypeCollection);
}

}  // namespace varnik
