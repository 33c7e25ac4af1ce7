// The folder tree of one owner's documents (database, project, object or measuring point),
// the owner with its document items, a cache of several owners, the document-link rows and the
// change information used when documents are copied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "sql/DocumentTypes.h"

namespace varnik {

class TStringList;
class TGClass_IDList;
class TGClass_StringList;
class TADCAliasNames;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObject;
class TGClass_DocumentStructure;
class TGClass_DocumentStructureNodes;
class THeadlessTreeNode;
class THeadlessTreeView;

// Offers the classes of this file that have class IDs (821, 944 to 946).
void ProvideDocumentStructureClasses();

// Where a folder node comes from; not stored.
enum TADC_StructureNodeSourceType : std::uint8_t { AdcNode_User, AdcNode_AutoLink, AdcNode_UserWithAutoLink };

// One entry of a version-1 tree. The legacy stream classes (a layer above) implement
// ILegacyDocumentTree on the object they read, so the tree converts it without knowing them.
struct TLegacyDocumentTreeEntry {
  std::int32_t EntryID = 0;
  std::int32_t ParentID = 0;
  std::int32_t SortID = 0;
  std::uint8_t EntryType = 0;
  std::string EntryName;
};

class ILegacyDocumentTree {
 public:
  // The entry of the root first, then the others in stream order.
  virtual std::vector<TLegacyDocumentTreeEntry> LegacyEntries() const = 0;

 protected:
  ~ILegacyDocumentTree() = default;
};

// One node (class ID 944): a folder or a reference to a document by its ID.
class TGClass_DocumentStructureNode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NodeTypeIdent = 1, NodeNameIdent, ChildNodesIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::int32_t GetImageIndex() const override;

  TADC_TreeEntryType NodeType() const { return static_cast<TADC_TreeEntryType>(GetPVByte(NodeTypeIdent)); }
  void SetNodeType(TADC_TreeEntryType value) { SetPVByte(NodeTypeIdent, value); }
  std::string NodeName() const { return GetPVString(NodeNameIdent); }
  void SetNodeName(std::string_view value) { SetPVString(NodeNameIdent, value); }
  TGClass_DocumentStructureNodes* ChildNodes() const;
  std::int32_t ChildCount() const;
  TGClass_DocumentStructureNode* Child(std::int32_t index) const;

  TADC_StructureNodeSourceType NodeSourceType = AdcNode_User;
  std::string PhysicalFolder;

  bool IsFolder() const { return NodeType() == AdcTet_Folder; }
  bool IsDocument() const { return NodeType() == AdcTet_Document; }
  // NodeName as a number; 0 when it is none.
  std::int32_t DocumentID() const;
  TGClass_DocumentsOfObject* DocumentsOfObject() const;
  TGClass_DocumentItem* DocumentItem() const;
  std::string DocumentName() const;
  TGClass_DocumentStructureNode* Folder();
  bool IsReadOnly() const;
  bool FolderStructureReadOnly() const;
  bool CanModifyFolder() const;
  bool CanAddDocumentToFolder() const { return !IsReadOnly(); }
  bool AddDocumentToPhysicalFolderOnly() const;
  bool CanModifyDocument() const;
  bool FolderContainsDocuments() const { return GetFolderDocumentsList(nullptr, false); }

  // The first direct child folder of that name, ignoring case.
  TGClass_DocumentStructureNode* FindChildFolder(std::string_view folderName) const;
  // The item of the node's owner with that ID.
  TGClass_DocumentItem* FindDocument(std::int32_t adcID) const;
  std::string FullFolderName() const;
  // Document IDs of the subtree whose items exist (with graphicsOnly: type "VGF") go to list.
  bool GetFolderDocumentsList(TStringList* list, bool graphicsOnly) const;
  // Drops from the list the files that the direct children already link.
  bool RemoveExistingFileLinks(TStringList& fileNames, std::string& removedNames) const;
  // Frees every auto-link node of the subtree with its own subtree.
  void RemoveAutoLinkNodes();
};

// The children of a node (class ID 945).
class TGClass_DocumentStructureNodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DocumentStructureNode* Node(std::int32_t index) const;
  TGClass_DocumentStructureNode* AddNode();
  // The item of the first child whose item links a file of that name (no folder, ignoring case).
  TGClass_DocumentItem* FindDocumentByFileName(std::string_view fileName) const;
};

// The tree (class ID 946), stored as "Varnik-ADCSTRUC" without its auto-link folders.
class TGClass_DocumentStructure : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RootNodeIdent = 1 };
  // Legacy trees deeper than this are refused: a ParentID loop must not recurse forever.
  static constexpr int kMaxLegacyDepth = 256;

  TGClass_DocumentStructure();
  ~TGClass_DocumentStructure() override;

  void InitProperties() override;
  void InitRuntime() override;
  // The root becomes a folder named by message 2857 in the current language.
  void AfterInitProperties() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void ConvertLegacyTree(const ILegacyDocumentTree& legacy);

  TGClass_DocumentStructureNode* RootNode() const;

  bool NewDocTree = true;
  bool DocTreeChanged = false;
  bool DocNameChanged = false;

  using TG_Varnik::ChangeInternalDocumentLinks;
  void ChangeInternalDocumentLinks(const class TGClass_DocumentLinksChangeInfo& changeInfo);
  TGClass_DocumentStructureNode* AddFolder(TGClass_DocumentStructureNode* parentNode, std::string_view folderName);
  TGClass_DocumentStructureNode* AddDocument(TGClass_DocumentStructureNode* parentNode, std::int32_t id);
  TGClass_DocumentStructureNode* AddPath(std::string_view pathName, TADC_TreeEntryType linkType,
                                         const TADCAliasNames* aliasNames, TADC_StructureNodeSourceType sourceType,
                                         std::string_view configPhysicalPath);
  // Lines "\<folder>\<sub-folder>" for the folders of node's subtree, node first; the
  // parallel vector gets each line's folder.
  void CreateFolderList(const TGClass_DocumentStructureNode* node, TStringList& list,
                        std::vector<TGClass_DocumentStructureNode*>& folders) const;
  // "\\Documents\Reports\" for a folder; "" for a document node.
  std::string GetFullFolderName(const TGClass_DocumentStructureNode* node) const;
  std::string GetADCFinderID(const TGClass_DocumentStructureNode* node) const;
  // The last match of the whole tree; a matching folder's subtree is not searched.
  TGClass_DocumentStructureNode* FindDocument(std::int32_t id) const;
  TGClass_DocumentStructureNode* FindFolder(std::string_view folderName) const;
  void GetChildDocuments(const TGClass_DocumentStructureNode* parentNode, TGClass_IDList& ids) const;
  // The documents a path of GetFullFolderName's form (optionally ending in a name or mask)
  // addresses go to items as copies; without items: whether the named document is there.
  bool GetFolderDocuments(std::string_view searchFolder, class TGClass_DocumentItems* items,
                          bool wildCardSupport) const;
  void SortChilds(TGClass_DocumentStructureNode* parentNode);
  void SortStructure();

 private:
  std::unique_ptr<TG_Object> FSaveRootNode;
};

// The document items of one owner (no class ID).
class TGClass_DocumentItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DocumentItem* Item(std::int32_t index) const;
  TGClass_DocumentItem* AddItem();
  std::string GetDocumentName(std::int32_t index) const;
  TGClass_DocumentItem* AddDocumentName(std::string_view name);
};

// The documents of one owner (no class ID).
class TGClass_DocumentsOfObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DocumentItemsIdent = 1, DocumentStructureIdent };

  void InitProperties() override;
  void InitRuntime() override;

  TGClass_DocumentItems* DocumentItems() const;
  TGClass_DocumentStructure* DocumentStructure() const;

  TADC_TreeEntryType LinkType = AdcTet_Unknown;
  std::string PRJID;
  std::string INVID;
  bool DocumentsReadOnly = false;
  bool FolderStructureReadOnly = false;
  bool AllowEditAutoDocuments = false;
  void* TreeNode = nullptr;         // the window's node; not owned
  TG_Varnik* DocOwner = nullptr;    // not owned

  TGClass_DocumentItem* FindADCObjectByID(std::int32_t anID) const;
  // For a PDF the name may carry "|" and further text.
  TGClass_DocumentItem* FindFirstDokumentByName(std::string_view anName) const;
  TGClass_DocumentStructureNode* FindDocumentNode(std::int32_t id) const;
  std::string GetFullDocumentPath(std::int32_t id) const;
  TGClass_DocumentStructureNode* AddFullDocumentPath(std::string_view documentPath);
  bool HasDocumentFullPath(std::string_view fullPathDocument) const;
  bool HasDocument(std::string_view sourceADCPath, const TGClass_DocumentItem& sourceADCObject,
                   std::int32_t& destinationADC_ID, bool& documentIsUpdated, bool addRootPath) const;
  // Characters 7 to 10 of INVID; -1 when they are no number.
  std::int32_t GetLOCID() const;
  void ChangeADCLink(std::string_view newPrjID, std::int32_t newLocID);
  void DeleteADCObject(TGClass_DocumentItem* adcObj);
  // Reconciles the tree with the items and the owner kind's default tree.
  void CheckDocumentStructure(const TADCAliasNames* aliasNames, const TStringList* defaultTree);
  // The structure as tree items under parentNode (null: the top level), under update locking:
  // folders by name, documents by their item's name (a document without item is left out with
  // its subtree); each item carries its structure node. The root item (image 157) becomes
  // TreeNode.
  void GenTree(THeadlessTreeView& theTreeView, THeadlessTreeNode* parentNode);
  // The image of TreeNode by the owner's kind; nothing without TreeNode.
  void SetRootImageIndex();

 private:
  void AddDefaultTree(const TADCAliasNames* aliasNames, const TStringList& defaultTree);
  std::string AddRootPath(std::string_view path) const;
};

// Several owners, a cache for drawings and copying (no class ID).
class TGClass_DocumentsOfObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DocumentsOfObject* Owner(std::int32_t index) const;
  TGClass_DocumentsOfObject* FindADCObjects(std::string_view prjID, std::string_view invID) const;
  TGClass_DocumentItem* FindADCObject(std::int32_t adcID) const;
  TGClass_DocumentsOfObject* AddDocumentsOfObject(std::string_view prjID, std::string_view invID);
  TGClass_DocumentsOfObject* AddDistinctADCObjects(std::string_view prjID, std::string_view invID);
  void CacheADCData(const TGClass_DocumentItem& adcObject);
  void FindCachedADCDATA(TGClass_DocumentItem& adcObject) const;
  TGClass_DocumentsOfObject* FindDestinationADCObjects(std::string_view sPRJID, std::string_view sINVID,
                                                       std::string_view dPRJID, std::int32_t dLocID) const;
};

// One document-link row (no class ID).
class TGClass_DocumentLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ADC_IDIdent = 1, ADC_PRJIDIdent, ADC_INVIDIdent, ADC_NAMEIdent, ADC_READONLYIdent };
  void InitProperties() override;
  std::int32_t ADC_ID() const { return GetPVInt32(ADC_IDIdent); }
  void SetADC_ID(std::int32_t value) { SetPVInt32(ADC_IDIdent, value); }
  std::string ADC_PRJID() const { return GetPVString(ADC_PRJIDIdent); }
  void SetADC_PRJID(std::string_view value) { SetPVString(ADC_PRJIDIdent, value); }
  std::string ADC_INVID() const { return GetPVString(ADC_INVIDIdent); }
  void SetADC_INVID(std::string_view value) { SetPVString(ADC_INVIDIdent, value); }
  std::string ADC_NAME() const { return GetPVString(ADC_NAMEIdent); }
  void SetADC_NAME(std::string_view value) { SetPVString(ADC_NAMEIdent, value); }
  bool ADC_READONLY() const { return GetPVBoolean(ADC_READONLYIdent); }
  void SetADC_READONLY(bool value) { SetPVBoolean(ADC_READONLYIdent, value); }
  // Characters 7 to 10 of ADC_INVID; 0 when they are no number.
  std::int32_t ObjectID() const;
  std::string INVType() const;
};

class TGClass_DocumentLinks : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_DocumentLink* Link(std::int32_t index) const;
  TGClass_DocumentLink* FindLink(std::int32_t id) const;
};

// What changes when documents are copied to another owner or database (class ID 821).
class TGClass_DocumentLinksChangeInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DstDatabasenameIdent = 1, SrcProjectIDIdent, DstProjectIDIdent, SrcObjectIDIdent, DstObjectIDIdent, ADCIDMapIdent
  };
  void InitProperties() override;
  std::string DstDatabasename() const { return GetPVString(DstDatabasenameIdent); }
  void SetDstDatabasename(std::string_view value) { SetPVString(DstDatabasenameIdent, value); }
  std::string SrcProjectID() const { return GetPVString(SrcProjectIDIdent); }
  void SetSrcProjectID(std::string_view value) { SetPVString(SrcProjectIDIdent, value); }
  std::string DstProjectID() const { return GetPVString(DstProjectIDIdent); }
  void SetDstProjectID(std::string_view value) { SetPVString(DstProjectIDIdent, value); }
  std::int32_t SrcObjectID() const { return GetPVInt32(SrcObjectIDIdent); }
  void SetSrcObjectID(std::int32_t value) { SetPVInt32(SrcObjectIDIdent, value); }
  std::int32_t DstObjectID() const { return GetPVInt32(DstObjectIDIdent); }
  void SetDstObjectID(std::int32_t value) { SetPVInt32(DstObjectIDIdent, value); }
  // Lines "old ID=new ID".
  TGClass_StringList* ADCIDMap() const;
};

}  // namespace varnik
