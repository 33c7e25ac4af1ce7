// Keeping a node's subtree in step with changes made elsewhere (an object's name, measurement
// edits), the editors' lists of a node, the shorter forms of the measuring-point lists and the
// nearest query nodes above.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "objects/location/QueryLoadedObject.h"
#include "objects/location/VarnikObject.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

constexpr std::int32_t kImageAllDataTypes = 122;  // PR_DatTypes of the property images
constexpr std::int32_t kSelectorSelectionObjectIdent = 2;

// The query and result object of an object or measuring-point node; false for other nodes.
bool ResultNode(TVOM_Elementar& ANode, TGClass_GQQuery*& AQuery, TGClass_GQResultObject*& AObject) {
  // True tells only that the node is of one of the two classes. Both pointers can still be null,
  // as they are after TVOMDB_Object::InitRuntime, so callers have to test them. On false the
  // outputs keep what the caller put in.
  if (auto* object = dynamic_cast<TVOMDB_Object*>(&ANode)) {
    AQuery = object->PGQ_TGQuery;
    AObject = object->PGQ_TGObject;
    return true;
  }
  if (auto* point = dynamic_cast<TVOMDB_MesPoint*>(&ANode)) {
    AQuery = point->PGQ_TGQuery;
    AObject = point->PGQ_TGObject;
    return true;
  }
  return false;
}

}  // namespace

void TVOM_Elementar::CloseCurrentDatabase() {
  if (TVOMDB_Database* database = GetDataBaseKnoten()) database->Close();
}

TVOMDB_ObjectQuery* TVOM_Elementar::GetLocQueryKnoten() const { return NearestOfClass<TVOMDB_ObjectQuery>(); }

TVOMDB_MesQuery* TVOM_Elementar::GetMesQueryKnoten() const { return NearestOfClass<TVOMDB_MesQuery>(); }

void TVOM_Elementar::MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                                          TStringList& INVIDNames) {
  // This form has no parameter for the selectors, so the full form gets a local pointer to fill
  // and its value goes no further.
  TGClass_Selectors* selectors = nullptr;
  MESEdit_GetInvIDList(MESEditInvType, INVIDs, INVIDNames, selectors);
}

void TVOM_Elementar::MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDNames) {
  // The IDs land in a local list that ends with the call; the caller receives the names only.
  TStringList invids;
  TGClass_Selectors* selectors = nullptr;
  MESEdit_GetInvIDList(MESEditInvType, invids, INVIDNames, selectors);
}

// ---- Changes made elsewhere ----

void TVOM_Elementar::ObjectNameChanged(TGClass_VarnikObject* AObject) {
  TVOMDB_Database* database = GetDataBaseKnoten();
  if (database == nullptr || AObject == nullptr) return;
  // The update bracket is opened here, at the starting node, and not in ObjectNameHasChanged,
  // which calls itself for every child. One rename thus gives one bracket around the whole walk.
  TreeViewUI_BeginUpdate();
  try {
    ObjectNameHasChanged(*AObject);
  } catch (...) {
    // The bracket must be closed on the exception path too, or the begin above would stay without
    // its end. The exception then goes on to the caller.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
}

void TVOM_Elementar::ObjectNameHasChanged(TGClass_VarnikObject& AObject) {
  TGClass_GQQuery* query = nullptr;
  TGClass_GQResultObject* result = nullptr;
  if (!ResultNode(*this, query, result)) {
    // A node that shows no result of its own passes the change down, so folders and query nodes
    // are crossed until object or measuring-point nodes are reached.
    for (TVOM_Elementar* child : ChildNodes()) child->ObjectNameHasChanged(AObject);
    return;
  }
  // Result nodes are not descended into: their children are queries and documents.
  if (PRJ_ID() != AObject.ProjectID() || LOC_ID() != static_cast<std::int32_t>(AObject.ObjectID())) return;
  // Here the node stands for the renamed object. It still keeps its name when no result is
  // attached or when its query was executed as a group.
  if (query == nullptr || result == nullptr || query->QueryExecuteType() == gqqet_group) return;
  bool changed = false;
  // The query works out the visible name, which need not be the plain object name. Its return
  // value counts only if it sets the flag; otherwise the node is neither renamed nor redrawn.
  const std::string name = query->GetChangedObjectName(*result, TQueryLoadedVarnikObject(AObject), changed);
  if (!changed) return;
  // The name has to be stored before the refresh, because TVOMDB_Object::GetUserClassName reads it
  // from the result object.
  result->SetVisName(name);
  TreeViewUI_RefreshNodeName();
}

void TVOM_Elementar::DBMesEditChange(const TStringList* CheckObjectDetailsINVIDs) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !database->INFO_DetailsInObjectManager()) return;
  const auto affected = [&](const TVOM_Elementar& ANode) {
    // A null list means that every node is affected, while an empty list affects none. With a list
    // holding one INVID, only nodes with that INVID have their details read again.
    return CheckObjectDetailsINVIDs == nullptr || CheckObjectDetailsINVIDs->IndexOf(ANode.INV_ID()) >= 0;
  };
  if (auto* object = dynamic_cast<TVOMDB_Object*>(this)) {
    if (affected(*object)) object->CheckDetailsMeasurements();
    // The image follows the measurement details, so it is refreshed after the check. This also
    // happens for nodes that are not in the list. Children of a result node are not visited.
    TreeViewUI_RefreshImage();
    return;
  }
  if (auto* point = dynamic_cast<TVOMDB_MesPoint*>(this)) {
    if (affected(*point)) point->CheckDetailsMeasurements();
    TreeViewUI_RefreshImage();
    return;
  }
  // Other nodes hold no details here and only hand the same list on to their children.
  for (TVOM_Elementar* child : ChildNodes()) child->DBMesEditChange(CheckObjectDetailsINVIDs);
}

// ---- Editor lists ----

void TVOM_Elementar::TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t /*propID*/, TStringList& list) {
  TGClass_Database* database = GetDatabase();
  if (propVarnik == nullptr || database == nullptr || !propVarnik->IsClassType(kSelectorClassID)) return;
  // The entry for all data types is added before the catalogue is asked for, so it leads the
  // entries added here and is there even when the database has no measurement description.
  TabList_AddListItem(list, "(" + GetResourceText(kMsgAllDataTypes) + ")", kImageAllDataTypes);
  if (const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database)) {
    // The call wants a vector for the data types themselves, but only the entries written to the
    // list are used here.
    std::vector<TGClass_MeasurementDataType*> dataTypes;
    description->GUI_BuildDataTypesList(std::string_view(), list, dataTypes, TDataTypeListOptions{datatlopt_AddImage});
  }
}

bool TVOM_Elementar::BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                                        std::string& hint) {
  TGClass_Database* database = GetDatabase();
  // A missing database ends up as a null description, so the single test below covers both cases
  // and leaves them to the base class.
  const TGClass_MeasurementDescription* description =
      database != nullptr ? DatabaseMeasurementDescription(*database) : nullptr;
  if (propVarnik == nullptr || description == nullptr || !propVarnik->IsClassType(kSelectorClassID))
    return TG_Varnik::BuildParameterTree(propVarnik, propID, tree, hint);
  description->GUI_BuildSelectorParameters(tree, nullptr, propVarnik->GetPVString(kSelectorSelectionObjectIdent));
  return true;
}

}  // namespace varnik
