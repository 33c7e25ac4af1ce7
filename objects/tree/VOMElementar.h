// The base of every object-manager node: where a node stands (database, project, query), which
// object it denotes, which methods it offers and how it expands. Nodes are run-time only: they
// carry no stored items and are never written to a class stream.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/MethodTypes.h"
#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"
#include "sql/DocumentTypes.h"

namespace varnik {

class TStringList;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_ProjectParams;
class TGClass_PrjDefItem;
class TGClass_GQQuery;
class TGClass_GQResultObject;
class TObjectLOCRegistryItem;
struct TObjectLOCRegistry;
class TVOMDB_Database;
class TVOMDB_Project;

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

  // ---- Virtual operations of a node ----
  virtual std::string GetHint() const { return {}; }
  virtual bool CanDragDrop(TVOMDragDropDest /*DragDropDest*/) const { return false; }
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

 protected:
  // The message text of AMessageID (empty for -1).
  static std::string MethodCaption(std::int32_t AMessageID);

 private:
  std::unique_ptr<TV3_MethodList> FMethodList;
};

// Offers the node classes with their class IDs to the class registry.
void ProvideObjectTreeClasses();

}  // namespace varnik
