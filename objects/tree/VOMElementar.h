// The base of every object-manager node: where a node stands (database, project, query), which
// object it denotes, which methods it offers and how it expands. Nodes are run-time only: they
// carry no stored items and are never written to a class stream.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/MethodTypes.h"
#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"
#include "core/util/ResultObjectTypes.h"
#include "objects/location/ObjectTypes.h"
#include "query/QueryTypes.h"
#include "sql/DocumentTypes.h"

namespace varnik {

class TStringList;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_ProjectParams;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TGClass_GQQuery;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_GQSingleQuery;
class TGClass_GQSystemQuery;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObject;
class TGClass_Selectors;
class TGClass_MESEditInvType;
class TGClass_DataEditNodeInfo;
class TGClass_VarnikObject;
class TVOMDB_ObjectQuery;
class TVOMDB_MesQuery;
class TVOMDB_Documents;
class TVOMDB_DocumentElement;
class TObjectLOCRegistryItem;
struct TObjectLOCRegistry;
class TVOMDB_Database;
class TVOMDB_Project;

// The pool of a database's own stored queries.
inline constexpr std::string_view kDatabaseQueryPool = "DBDEF";

// Where a node is to be dropped.
enum TVOMDragDropDest : std::uint8_t { tvomdd_SingleFrame, tvomdd_MultiFrame, tvomdd_QVLayout };

enum TExtendedObjectNodesOption : std::uint8_t { teon_UseExistingGroup, teon_NoSingleObjects, teon_noTreeSelection };
using TExtendedObjectNodesOptions = TEnumSet<TExtendedObjectNodesOption, 3>;

enum TVOMDB_DatabasesAddOption : std::uint8_t { tdbt_OpenDB, tdbt_AllowPrjCreate };
using TVOMDB_DatabasesAddOptions = TEnumSet<TVOMDB_DatabasesAddOption, 2>;

// The automation error code of the last failed entry point, per thread: its caller reads it on
// its own thread right after the call.
std::int32_t COMLastErrorCode();
void SetCOMLastErrorCode(std::int32_t AValue);

// The plain (not EVarnikError) exception a called method that is not offered raises.
class EMethodNotAvailable : public std::runtime_error {
 public:
  explicit EMethodNotAvailable(const std::string& AMessage) : std::runtime_error(AMessage) {}
};

class TVOM_Elementar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TVOM_Elementar();
  ~TVOM_Elementar() override;

  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetDetails() const override;
  void TreeViewUI_HandleOnDblClick() override;
  void TreeViewUI_HandleExpandingEvent(bool& allowExpansion) override;
  // With a database and a selector (339): "(All data types)", then the measurement data types.
  void TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t propID, TStringList& list) override;
  // With a database and a selector: the parameters of the selector's data type (item 2).
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // ---- Virtual operations of a node ----
  virtual std::string GetHint() const { return {}; }
  virtual bool CanDragDrop(TVOMDragDropDest /*DragDropDest*/) const { return false; }
  // A favoured-layouts list (class 631, a child of the query's 632) with at least one layout.
  virtual TG_Varnik* GetFavouredLayouts() const { return nullptr; }
  // Builds the children on first demand.
  virtual void ExpandingEvent(bool& AllowExpansion);
  virtual void BeforeRefresh() {}
  virtual void AfterRefresh() {}
  // Empties the method list; overrides call it first and then add their rows in table order.
  virtual void GetMethodList();
  virtual bool IsHiddenQueryMethod(std::int32_t /*MethodVUID*/) const { return false; }
  virtual bool Publication_CanSendData() const { return false; }
  virtual bool Publication_CanMesExport() const { return false; }
  virtual bool Publication_CanSEPExport() const { return false; }
  virtual bool Publication_CanSHPExport() const { return false; }
  virtual bool Publication_CanXMLExport() const { return false; }
  virtual bool Publication_CanAGSExport() const { return false; }
  virtual bool Publication_CanUnzipDataSequences() const { return false; }
  virtual bool Publication_CanGMSExport() const { return false; }
  virtual bool Publication_CanGroundDescriptionsExport() const { return false; }
  virtual bool Publication_CanCreateDatabaseReport() const { return false; }
  virtual TGClass_ProjectParams* GetProjectParams() const { return nullptr; }
  virtual TGClass_PrjDefItem* GetObjectPrjDef() const { return nullptr; }
  virtual std::string GetQueryTemplateObjectID() const { return {}; }
  virtual TGClass_GQResultObject* GetQueryResultObject() const { return nullptr; }
  virtual bool PrepareObjectQuery(TGClass_GQQuery& /*GQQuery*/) { return false; }
  virtual void DataEdit_Prepare() {}
  virtual void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& /*DataEditNodeInfo*/,
                                    TNodeInvTypeCollection /*NodeInvTypeCollection*/) {}
  virtual std::string PRJ_ID() const { return {}; }
  virtual std::int32_t LOC_ID() const { return 0; }
  virtual std::string INV_ID() const { return {}; }
  // Clears the four outputs and answers false.
  virtual bool GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                              TADC_TreeEntryType& LinkObjType) const;
  virtual TADCObjectNode GetADCLinkObjType() const { return adcn_Unknown; }
  virtual bool ShowDocumentsNodeOnlyIfDocsExists() const { return true; }
  virtual bool IsDocument() const { return false; }
  virtual bool IsDocumentFolder() const { return false; }
  virtual std::int32_t ADC_ID() const { return 0; }
  virtual void CloseADCData() {}
  virtual std::string GetFolderName() const { return {}; }
  virtual void RefreshDocuments();
  virtual TGClass_DocumentItem* GetADCObject() const { return nullptr; }
  virtual TGClass_DocumentsOfObject* GetADCObjects() const { return nullptr; }
  virtual bool GetADCIds(TStringList* /*AList*/, bool /*VGFOnly*/) const { return false; }
  // The full form: Selectors is set to none and the lists are left as they are.
  virtual void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                                    TStringList& INVIDNames, TGClass_Selectors*& Selectors);
  // The short form (a selectors variable of its own) and the names-only form.
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs, TStringList& INVIDNames);
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDNames);
  virtual void MESImport_GetInvIDList(TStringList& /*INVIDNames*/) {}
  virtual void MESImportSamples_GetInvIDList(std::string_view /*SampleTableDesc*/, TStringList& /*INVIDNames*/) {}
  virtual void MESExport_GetDataTypesList(TStringList& /*DataTypesList*/) {}
  // Whether the node is open (a database node's connection, a project node's project).
  virtual bool NodeIsOpen() const { return false; }

  // ---- Parents and database ----
  TVOM_Elementar* ParentKnoten() const;
  TVOMDB_Database* GetDataBaseKnoten() const;
  TGClass_Database* GetDatabase() const;
  std::string GetDatabaseName() const;
  TVOMDB_Project* GetProjektKnoten() const;
  TGClass_DatabaseProject* GetProjekt() const;
  bool IsChildOfDatabase() const;
  void CloseCurrentDatabase();
  // The node itself or its nearest ancestor of that query kind; null when none.
  TVOMDB_ObjectQuery* GetLocQueryKnoten() const;
  TVOMDB_MesQuery* GetMesQueryKnoten() const;

  // ---- Object identity ----
  TObjectLOCRegistryItem* ResultObjectRegistryItem() const;
  std::string ObjectTypeDecriptor() const;
  std::string ObjectINVID() const;
  // Characters 11 to 13 of INV_ID; empty below 11 characters.
  std::string INV_TYPE() const;
  void ReadLOCREG(TObjectLOCRegistry& LOCRegistry) const;

  // ---- Methods ----
  TV3_MethodList* MethodList() const { return FMethodList.get(); }
  TMethodIdent DefaultMethod = CWT_Unknown;

  // Not added (null) when the method restrictions refuse it to the request's user; hidden lists
  // are not asked.
  TV3_Method* AddIconMethod(TMethodIdent AMethodIdent, std::int32_t AMethodImage, std::int32_t AMethodNameId,
                            std::int32_t APopupImage = -1, std::int32_t AMethodShortNameID = -1);
  // Not added when the method is hidden; no restriction check.
  TV3_Method* AddPopupMethod(TMethodIdent AMethodIdent, std::string_view AMethodName);
  TV3_Method* AddPopupMethod(TMethodIdent AMethodIdent, std::int32_t AMethodNameId);
  TV3_Method* AddGraphicMethod();
  bool IsHiddenMethod(TMethodIdent AMethodIdent) const;
  bool IsUserMethod(TMethodIdent AMethodIdent) const;
  bool HasMethodInList(std::int32_t AType) const;
  bool MethodIsActive(std::int32_t /*AType*/) const { return false; }
  void StartPossibleAndNotActiveMethod(std::int32_t AType);
  // EMethodNotAvailable (message 2469) and COMLastErrorCode 14 when the list lacks the ID.
  void COM_CheckCalledMethodReferenz(std::int32_t AMethodID) const;
  void GetMethodNames(TStringList& AList) const;
  void GetPluginMethodList();
  bool IsPossiblePluginNode(const TMethodPluginRecord& APluginNode) const;
  // The node-information record of a plugin as JSON (connection string masked).
  std::string CollectPluginNodeInfo() const;

  // ---- Tree upkeep ----
  // Asks a connected view to expand the node (which calls the expanding hook); ignored without one.
  void ExpandNode();
  // ExpandNode through a connected view; without one ExpandingEvent is called directly, for the
  // operations that must open what the node stands for (a database, a project).
  void ExpandNodeOrBuildChildren();
  void Refresh(bool ForceExpand, bool NoExpand);
  // A folder node for each sub-folder of GetFolderName, hidden ones included, recursively.
  void AddFolders();
  // This node when its folder name equals FolderName ignoring case, else the folder node of
  // the subtree with that name, or null.
  TVOM_Elementar* FindFolder(std::string_view FolderName);
  void BeforeRefreshChilds();
  // Child nodes as nodes, in child order.
  std::vector<TVOM_Elementar*> ChildNodes() const;
  TVOM_Elementar* ChildNode(std::int32_t index) const;
  // Adds a node of class T as last child, shown in a connected view.
  template <class T>
  T* AddChildNode() {
    auto node = TG_Varnik::CreateWithParent<T>(this);
    T* result = node.get();
    AddOwnedChildNode(std::move(node));
    return result;
  }
  void AddOwnedChildNode(std::unique_ptr<TVOM_Elementar> ANode, TVOM_Elementar* ABefore = nullptr);
  // Frees the child nodes and, with a view, their display entries.
  void RemoveChildNodes();
  void RemoveChildNode(TVOM_Elementar* ANode);
  // The first node of the subtree (depth first, the node itself included) that pred accepts.
  template <class Pred>
  TVOM_Elementar* FindInSubtree(Pred pred) {
    if (pred(*this)) return this;
    for (TVOM_Elementar* child : ChildNodes())
      if (TVOM_Elementar* found = child->FindInSubtree(pred)) return found;
    return nullptr;
  }
  // The nearest node from this one upwards of class T, or null.
  template <class T>
  T* NearestOfClass() const {
    for (const TVOM_Elementar* node = this; node != nullptr; node = node->ParentKnoten())
      if (auto* found = dynamic_cast<const T*>(node)) return const_cast<T*>(found);
    return nullptr;
  }

  // ---- Changes made elsewhere ----
  // The object's new display name on every node of it below the database node, in one update.
  void ObjectNameChanged(TGClass_VarnikObject* AObject);
  void ObjectNameHasChanged(TGClass_VarnikObject& AObject);
  // Measurement details re-checked on the object and measuring-point nodes of the INVIDs (all
  // without a list) when the database shows details in the object manager.
  void DBMesEditChange(const TStringList* CheckObjectDetailsINVIDs);

  // ---- Data editing ----
  // Adds InvType with its name and register kind unless the info lists it already.
  void DataEdit_CheckAddMESEditInvType(TGClass_Database& TheDataBase, std::string_view InvType,
                                       TGClass_DataEditNodeInfo& DataEditNodeInfo) const;
  // The result object's type, its investigation type and whether its project's measurements are
  // read-only; nothing without the registry item.
  void DataEdit_GetResultObjectNodeInfo(TGClass_GQQuery& GQQuery, TGClass_GQResultObject& GQResultObject,
                                        TGClass_DataEditNodeInfo& DataEditNodeInfo) const;

  // ---- Queries of a node ----
  // The loaded query of GetObjectPrjDef, its TemplateObjID set from the nearest measuring-point,
  // object or project node; null when none is loaded.
  TGClass_GQQuery* GetObjectQuery() const;
  TGClass_GQQuery* ReadObjectQueryDef(TGClass_PrjDefItem& APrjDefItem);
  TGClass_GQQuery* ObjectQueryNeeded();
  void ExecutedObjectQuery(TGClass_GQQuery& TheQuery);
  TGClass_GQQuery* ExecutedObjectQueryNeeded();
  std::int32_t QueryObjectCount();
  std::string QueryObjectDescriptor() const;
  std::string GetQueryName() const;
  bool ParentIsGroup() const;
  bool CanModifyQuery() const;
  bool CanDuplicateQuery() const;
  // The project's query list (pool: the project ID), else the database's ("DBDEF"), else null.
  TGClass_PrjDefItems* GetObjectPrjDefs(std::string& CurrentPool) const;
  TVOMDB_ObjectQuery* AddLocQueryKnoten(TGClass_PrjDefItem* APrjDefItem, std::int32_t DefImage);
  TVOMDB_MesQuery* AddMesQueryKnoten(TGClass_PrjDefItem* APrjDefItem, std::int32_t DefImage);
  void AddObjectsQueries();
  void AddUniqueLocationDBQueries(std::string_view AProjectName);
  void AddSystemQueriesNodes(TGQ_QueryParentNodeType ParentNodeType, TGQ_QueryResultTypes ResultTypes,
                             std::string_view ACondition);
  // Errors are swallowed: a query that fails gets no node.
  TVOM_Elementar* AddSystemQueryKnoten(const TGClass_GQSystemQuery& ASystemQuery);
  bool CheckAddQueryToVOM(TGClass_GQQuery& GQQuery);
  TGClass_GQSingleQuery* GetParentSingleQuery();
  bool AddObjectsToQueryResult(TGClass_GQResult& QueryResult, bool AppendData);
  bool AddObjectsToQueryResult(TGClass_GQResult& QueryResult, TGQResultObjectTypes ResultTypes,
                               std::string_view OnlyFromPRJ);
  static void ProcessClass_RefreshExecutedQuery(TVOM_Elementar& AVarnikClass);

  // ---- Documents of a node ----
  TVOMDB_Documents* AddDocumentsNode();
  void RefreshDocumentsNode();
  bool HasDocuments() const;
  TVOM_Elementar* GetDocumentsOwnerNode() const;
  TVOMDB_DocumentElement* FindDocument(std::int32_t AADC_ID);
  // The document rows of a document node's list.
  void CheckADCPreviewOrSpecialMethod(const TGClass_DocumentItem& ADCObject);
  bool ADCCanOpenInDocumentMethod(TMethodIdent ADCDocumentMethod, TGClass_DocumentItem*& ADCObject,
                                  TGClass_Database*& TheDataBase) const;
  void ADCObjectOLEChange(const TGClass_DocumentItem& ADCObject);
  void ADCGeneralChange(const TGClass_DocumentsOfObject& ADCObjects);

 protected:
  // The children of an object or measuring-point node: its system queries of that parent kind,
  // then its documents node, opened when it is the only child.
  void AddResultObjectChildren(TGQ_QueryParentNodeType AParentNodeType);
  // Whether a query's object nodes compute details: documents or measurements shown per node.
  bool ChildDetailsShown(const class TGClass_GQConfigVOM* AConfig, TADCObjectNode ANodeKind) const;
  // The node's INVID joins the database's document details when its documents node holds a
  // document, else leaves them.
  void CheckINVIDDocumentDetails();
  // The documents node rebuilt when the database shows documents on this kind of node, then the
  // details, the image and the has-children mark.
  void RefreshResultObjectDocuments(TADCObjectNode ANodeKind);
  // The customers' import rows of object and object query nodes, each with its switch.
  void AddCustomerImportRows();
  // Shared by object and measurement query nodes: their query's configuration hides the method;
  // a shape-file export needs the method shown and a select query.
  bool QueryConfigHidesMethod(std::int32_t MethodVUID) const;
  bool QueryAllowsSHPExport();
  // Calls AAdd for each result object of the executed query, in result order, with the progress
  // action AMessageID when AProgress holds (the loop stops when the request is cancelled).
  void ForEachResultObject(TGClass_GQQuery& AQuery, bool AProgress, std::int32_t AMessageID,
                           const std::function<void(TGClass_GQResultObject&)>& AAdd);

  // Called whenever the child collection changes through the node operations.
  virtual void ChildNodesChanged() {}
  // The message text of AMessageID (empty for -1).
  static std::string MethodCaption(std::int32_t AMessageID);

 private:
  std::unique_ptr<TV3_MethodList> FMethodList;
};

// A query's favoured query layouts (632) or their result layouts, when the list holds one.
TG_Varnik* QueryFavouredLayouts(const TGClass_GQQuery* AQuery, bool AResultLayouts);

// The object-manager part of a query's configuration, or null.
const class TGClass_GQConfigVOM* QueryConfigVOM(const TGClass_GQQuery* AQuery);

// The configuration switches several method lists ask; false without a configuration.
bool SystemEditOn();
bool ObjectCompareOn();
bool ImportExtDataOn();

// Offers the node classes with their class IDs to the class registry.
void ProvideObjectTreeClasses();

}  // namespace varnik
