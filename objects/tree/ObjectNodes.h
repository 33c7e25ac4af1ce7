// The object levels of the object-manager tree: the objects folder of a database or project,
// one object of a query result, and the selection nodes that show objects handed in from outside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/tree/VOMElementar.h"

namespace varnik {

class TVOMDB_ObjectQuery;

class TVOMDB_Objects : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 126; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override { AddObjectsQueries(); }
  std::string PRJ_ID() const override;
  // Empty directly under a database node, even when a project exists.
  std::string GetQueryTemplateObjectID() const override;
  void GetMethodList() override;

  // Empty LocDesc: the all-objects query node; else the node of that object type, ignoring case.
  TVOMDB_ObjectQuery* GetDescLocQuery(std::string_view LocDesc) const;
  void CheckForNewLTP(std::string_view TheLTPDesc);
  void CheckAllObjectsReplace();
};

class TVOMDB_Object : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetDetails() const override;
  bool TreeViewUI_NodeHasChildren() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  bool CanDragDrop(TVOMDragDropDest /*DragDropDest*/) const override { return true; }
  TG_Varnik* GetFavouredLayouts() const override;
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  bool IsHiddenQueryMethod(std::int32_t MethodVUID) const override;
  bool Publication_CanSendData() const override { return !IsHiddenMethod(CWT_SendData); }
  bool Publication_CanXMLExport() const override { return true; }
  TGClass_PrjDefItem* GetObjectPrjDef() const override;
  std::string GetQueryTemplateObjectID() const override;
  TGClass_GQResultObject* GetQueryResultObject() const override { return PGQ_TGObject; }
  TGClass_ProjectParams* GetProjectParams() const override;
  std::string PRJ_ID() const override { return PrivPRJID; }
  std::int32_t LOC_ID() const override { return PrivLOCID; }
  std::string INV_ID() const override { return ObjectINVID(); }
  bool GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                      TADC_TreeEntryType& LinkObjType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Location; }
  void RefreshDocuments() override;
  // The object's own query: its project ID as an SQL literal, its location ID in decimal.
  bool PrepareObjectQuery(TGClass_GQQuery& GQQuery) override;
  using TVOM_Elementar::MESEdit_GetInvIDList;
  void MESEdit_GetInvIDList(const TGClass_MESEditInvType* MESEditInvType, TStringList& INVIDs,
                            TStringList& INVIDNames, TGClass_Selectors*& Selectors) override;
  void GetMethodList() override;

  bool ObjectDetailsMeasurements() const;
  bool ObjectDetailsDocuments() const;
  void CheckDetailsMeasurements();
  void CheckDetailsDocuments();
  // The INVID denotes this object itself: running number 0, the same project and location.
  bool IsADCINVID(std::string_view AINVID) const;
  bool CanDuplicateLoc() const;

  std::string PrivPRJID;
  std::int16_t PrivLOCID = 0;  // stored in 16 bits, read sign-extended
  bool AllowChilds = false;
  bool HasNodeQueries = false;
  TGClass_GQQuery* PGQ_TGQuery = nullptr;          // not owned
  TGClass_GQResultObject* PGQ_TGObject = nullptr;  // not owned
  bool JustCreatedLoc = false;
};

// The selection nodes: not registered.
class TVOMDB_ObjectsSelection : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 238; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionSingle : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 240; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionGroup : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 241; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionDocElement;

class TVOMDB_ObjectsSelectionDoc : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override { return VOMName; }
  std::int32_t GetImageIndex() const override { return 129; }
  TVOMDB_ObjectsSelectionDocElement* HasADCID(std::int32_t AADC_ID) const;

  std::string VOMName;
};

class TVOMDB_ObjectsSelectionDocElement : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  TVOMDB_ObjectsSelectionDocElement();
  ~TVOMDB_ObjectsSelectionDocElement() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetHint() const override;
  bool IsDocument() const override { return ADCObject != nullptr; }
  std::int32_t ADC_ID() const override;
  TGClass_DocumentItem* GetADCObject() const override { return ADCObject.get(); }
  void CloseADCData() override;
  void GetMethodList() override;

  std::unique_ptr<TGClass_DocumentItem> ADCObject;
};

void ProvideObjectNodeClasses();

}  // namespace varnik
