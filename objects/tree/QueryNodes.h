// The object query node: one stored, system or run-time object query or group whose executed
// result becomes object nodes; it creates and deletes objects of its project.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/ProjectDefinitions.h"
#include "objects/tree/VOMElementar.h"

namespace varnik {

class TVOMDB_Object;
class TVOMDB_Objects;

// Insertion lists use a progress action from this many records, or when details are computed.
inline constexpr std::int32_t kObjectNodesProgressRecords = 1000;
bool ObjectNodesUseProgress(std::int32_t ARecCnt, bool ADetails);

// The image of a query node of the definition (isMes: a measurement query node).
std::int32_t QueryNodeImage(const TGClass_PrjDefItem& APrjDefItem, bool AIsMes);

class TVOMDB_ObjectQuery : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return QueryImageIndex; }
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  std::string GetHint() const override;
  std::string GetDetails() const override;
  bool CanDragDrop(TVOMDragDropDest DragDropDest) const override { return DragDropDest != tvomdd_SingleFrame; }
  TG_Varnik* GetFavouredLayouts() const override;
  void BeforeRefresh() override;
  void TreeViewUI_AddChildsOnExpand() override;
  bool IsHiddenQueryMethod(std::int32_t MethodVUID) const override;
  void DataEdit_Prepare() override { ExecutedObjectQueryNeeded(); }
  void DataEdit_GetNodeInfo(TGClass_DataEditNodeInfo& DataEditNodeInfo,
                            TNodeInvTypeCollection NodeInvTypeCollection) override;
  // With a database: "INVID<tab>name" of each object node whose type has that data table.
  void MESImportSamples_GetInvIDList(std::string_view SampleTableDesc, TStringList& INVIDNames) override;
  bool Publication_CanSendData() const override { return !IsHiddenMethod(CWT_SendData); }
  bool Publication_CanXMLExport() const override { return true; }
  bool Publication_CanSHPExport() const override;
  TGClass_PrjDefItem* GetObjectPrjDef() const override { return QPrjDefItem; }
  std::string PRJ_ID() const override;
  void GetMethodList() override;

  TVOMDB_Object* AddVOMDB_Object(TGClass_GQQuery& Query, TGClass_GQResultObject& GQResultObject,
                                 bool AllowOpenChildNodes, bool AHasNodeQueries);
  TVOMDB_Objects* GetLocationsNode() const;
  // Through an index of the children, rebuilt when they change; null while the query is not loaded.
  TVOMDB_Object* GetLocationNode(std::string_view APrjID, std::int16_t ALocID);
  // 21000 before anything is written when the project may not add objects.
  bool CreateNewLocation(std::string_view LTPDesc);
  // 21000 before anything is written when the project or the registry item refuses deleting.
  void DeleteLocation(TVOMDB_Object& TheLoc);
  // The number of objects that were not deleted.
  std::int32_t DeleteAllObjects();

  // A run-time definition (Obj_Free) lives as long as the node that shows it.
  void OwnPrjDefItem(std::unique_ptr<TGClass_PrjDefItem> AItem) { FOwnedPrjDefItem = std::move(AItem); }

  std::int32_t QueryImageIndex = 0;
  TGClass_PrjDefItem* QPrjDefItem = nullptr;  // owned when its Obj_Free is set

 protected:
  void ChildNodesChanged() override { FIndexValid = false; }

 private:
  std::unique_ptr<TGClass_PrjDefItem> FOwnedPrjDefItem;
  void AddLoadFailureRows();
  std::unordered_map<std::string, TVOMDB_Object*> FLocationIndex;
  bool FIndexValid = false;
};

void ProvideQueryNodeClasses();

}  // namespace varnik
