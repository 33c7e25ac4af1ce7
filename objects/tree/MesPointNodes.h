// The measuring-point levels: the "Measurement points" folder, measurement queries and groups,
// one measuring point of a result, and a value selection of a query.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/ProjectDefinitions.h"
#include "objects/tree/VOMElementar.h"

namespace varnik {

// Declares the tree nodes for measuring points, from the folder through queries and groups down to
// single points and value selections. A query node refers to a definition that holds its query,
// while a point node keeps unowned pointers to the query and the result object it shows. Finding,
// loading and executing a query is inherited from TVOM_Elementar, which reaches the right data
// through the overrides here, above all GetObjectPrjDef and GetQueryResultObject. Nodes find their
// surroundings by searching the tree, so a node has to be attached to its parent before its query
// methods are used.
class TGClass_PreSelection;
class TVOMDB_MesPoint;
class TVOMDB_MesSelection;

// Measuring-point lists use a progress action above this many records, or with details.
inline constexpr std::int32_t kMesPointNodesProgressRecords = 999;
bool MesPointNodesUseProgress(std::int32_t ARecCnt, bool ADetails);

class TVOMDB_MesQuery;

// Declares no definition or result pointers of its own; the queries below it carry those.
class TVOMDB_MesPoints : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 158; }
  // Answers true without looking at the children, so the node can be expanded before they have
  // been built.
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  std::string PRJ_ID() const override;
  std::string GetQueryTemplateObjectID() const override;
  void GetMethodList() override;

  // Two empty descriptors count as equal.
  TVOMDB_MesQuery* GetDescMesQuery(std::string_view AInvTypeDesc) const;
  void CheckForNewLTP(std::string_view TheLTPDesc);
};

// The definition in QPrjDefItem leads to the query, and the base class loads and executes that
// query when it is needed. Several overrides therefore depend on QPrjDefItem being set before the
// node is asked for data.
class TVOMDB_MesQuery : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return QueryImageIndex; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  std::string GetHint() const override;
  bool CanDragDrop(TVOMDragDropDest DragDropDest) const override { return DragDropDest != tvomdd_SingleFrame; }
  TG_Varnik* GetFavouredLayouts() const override;
  void BeforeRefresh() override;
  void TreeViewUI_AddChildsOnExpand() override;
  bool IsHiddenQueryMethod(std::int32_t MethodVUID) const override;
  bool Publication_CanMesExport() const override;
  bool Publication_CanSHPExport() const override;
  TGClass_PrjDefItem* GetObjectPrjDef() const override { return QPrjDefItem; }
  // Executes the query up front, so its result objects exist when the editor then asks for the
  // node's information. The returned query, which may be null, is ignored here.
  void DataEdit_Prepare() override { ExecutedObjectQueryNeeded(); }
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  std::string PRJ_ID() const override;
  using TVOM_Elementar::MESEdit_GetInvIDList;
  // The using declaration before this override keeps the base class's overloads of the same name
  // callable, since the override would otherwise hide them.
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                            TStringList& INVIDNames, TGClass_Selectors*& Selectors) override;
  void MESImport_GetInvIDList(TStringList& INVIDNames) override;
  void GetMethodList() override;

  TVOMDB_MesPoints* GetMesPointsNode() const { return NearestOfClass<TVOMDB_MesPoints>(); }
  // Through an index of the children, rebuilt when they change.
  TVOMDB_MesPoint* GetMesPointNode(std::string_view AINVID);
  TVOMDB_MesSelection* AddValQueryNode(TGClass_PreSelection& ASelection);

  // A run-time definition (Obj_Free) lives as long as the node that shows it.
  void OwnPrjDefItem(std::unique_ptr<TGClass_PrjDefItem> AItem) { FOwnedPrjDefItem = std::move(AItem); }

  std::int32_t QueryImageIndex = 0;
  // AddMesQueryKnoten sets this pointer and leaves ownership alone. For a run-time definition
  // OwnPrjDefItem must then be given the same item, otherwise the pointer outlives what it points
  // to.
  TGClass_PrjDefItem* QPrjDefItem = nullptr;  // owned when its Obj_Free is set

 protected:
  // Marks the index as stale without rebuilding it, so adding many children in a row costs no
  // repeated rebuilds.
  void ChildNodesChanged() override { FIndexValid = false; }

 private:
  std::unique_ptr<TGClass_PrjDefItem> FOwnedPrjDefItem;
  // Holds plain pointers to child nodes, so it may be read only while FIndexValid is true; an
  // entry for a removed child would dangle.
  std::unordered_map<std::string, TVOMDB_MesPoint*> FPointIndex;
  bool FIndexValid = false;
};

class TVOMDB_MesPoint : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  bool TreeViewUI_NodeHasChildren() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  bool CanDragDrop(TVOMDragDropDest /*DragDropDest*/) const override { return true; }
  TG_Varnik* GetFavouredLayouts() const override;
  bool IsHiddenQueryMethod(std::int32_t MethodVUID) const override;
  bool Publication_CanMesExport() const override;
  TGClass_PrjDefItem* GetObjectPrjDef() const override;
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  std::string GetQueryTemplateObjectID() const override;
  // This override lets the base class treat the node as one result: GetParentSingleQuery then
  // picks the single query that produced the object instead of the first one.
  TGClass_GQResultObject* GetQueryResultObject() const override { return PGQ_TGObject; }
  TGClass_ProjectParams* GetProjectParams() const override;
  std::string PRJ_ID() const override;
  std::int32_t LOC_ID() const override;
  std::string INV_ID() const override;
  bool GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                      TADC_TreeEntryType& LinkObjType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Measurementpoint; }
  void RefreshDocuments() override;
  using TVOM_Elementar::MESEdit_GetInvIDList;
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                            TStringList& INVIDNames, TGClass_Selectors*& Selectors) override;
  void MESImport_GetInvIDList(TStringList& INVIDNames) override;
  void GetMethodList() override;

  bool ObjectDetailsMeasurements() const;
  bool ObjectDetailsDocuments() const;
  void CheckDetailsMeasurements();
  void CheckDetailsDocuments();

  bool AllowChilds = false;
  bool HasNodeQueries = false;
  // GetFavouredLayouts needs only this pointer, while DataEdit_GetNodeInfo needs the result object
  // as well and does nothing if either is null.
  TGClass_GQQuery* PGQ_TGQuery = nullptr;          // not owned
  TGClass_GQResultObject* PGQ_TGObject = nullptr;  // not owned
};

class TVOMDB_MesSelection : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 119; }
  TGClass_PrjDefItem* GetObjectPrjDef() const override;
  // The parent query node's information.
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  // The selection's own selectors, the INVIDs of the parent query.
  using TVOM_Elementar::MESEdit_GetInvIDList;
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                            TStringList& INVIDNames, TGClass_Selectors*& Selectors) override;
  void GetMethodList() override;

  TGClass_PreSelection* PSelection = nullptr;  // not owned
};

void ProvideMesPointNodeClasses();

}  // namespace varnik
