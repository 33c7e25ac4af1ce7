// The documents' folder tree: storing without auto-link folders, the legacy conversion, paths,
// look-ups, sorting and the reconciliation with the items and the default tree.
#include "model/documents/DocumentStructure.h"

#include <charconv>
#include <functional>
#include <set>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/model/ValueLists.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "model/documents/DocumentItem.h"
#include "sql/DocumentSettings.h"

namespace varnik {

namespace {

// Key under which the class definition further down looks up the structure's stream identifier and
// its old stream class ID.
constexpr std::string_view kStreamID = "Varnik-ADCSTRUC";

// True when the whole text is one decimal number that fits 32 bits. from_chars takes a minus sign
// but neither a plus sign nor leading blanks, so "-5" passes while "+5", " 5" and "5a" fail. For
// "5a" value has already become 5 by then, so callers must go by the answer and not by value.
bool ParseInt(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Characters from..to (1-based, inclusive) of an INVID, counted as characters: a project
// part holding an umlaut must not shift the object part.
std::string InvidCharacters(std::string_view invid, int from, int to) {
  // The 1-based inclusive range becomes a 0-based start and a length: 7 to 10 asks for 4
  // characters from offset 6.
  return CharSubstr(invid, from - 1, to - from + 1);
}

// An INVID too short for the range yields an empty or partial text; an empty or non-numeric one
// answers false.
bool InvidPart(std::string_view invid, int from, int to, std::int32_t& value) {
  return ParseInt(InvidCharacters(invid, from, to), value);
}

// Root first, children in order, depth first; a matching node's subtree is passed over.
template <class F>
void WalkMatches(TGClass_DocumentStructureNode* node, F&& matches, TGClass_DocumentStructureNode*& found) {
  if (node == nullptr) return;
  if (matches(*node)) {
    found = node;
    return;
  }
  // The walk goes on through the siblings after a hit, so a later match overwrites an earlier one
  // and found ends as the last match in walk order. It stays as the caller set it when nothing
  // matches, hence the callers start it at null.
  for (std::int32_t i = 0; i < node->ChildCount(); ++i) WalkMatches(node->Child(i), matches, found);
}

// Visits the node before its children and reads ChildCount and Child afresh at each step. The
// visitor may therefore reorder the children of the node it is given, as SortStructure does, and
// the new order is the one walked.
template <class F>
void WalkAll(TGClass_DocumentStructureNode* node, F&& visit) {
  if (node == nullptr) return;
  visit(*node);
  for (std::int32_t i = 0; i < node->ChildCount(); ++i) WalkAll(node->Child(i), visit);
}

}  // namespace

// Ties class IDs to the class descriptions of the structure, its nodes, their collections and the
// change info. The items, owners and links defined further down get no ID here.
void ProvideDocumentStructureClasses() {
  ProvideVarnikClass(kDocumentLinksChangeInfoClassID, TGClass_DocumentLinksChangeInfo::StaticVarnikClass());
  ProvideVarnikClass(kDocumentStructureNodeClassID, TGClass_DocumentStructureNode::StaticVarnikClass());
  ProvideVarnikClass(kDocumentStructureNodesClassID, TGClass_DocumentStructureNodes::StaticVarnikClass());
  ProvideVarnikClass(kDocumentStructureClassID, TGClass_DocumentStructure::StaticVarnikClass());
}

// ---- Node ----

VARNIK_CLASS_DEFINE(TGClass_DocumentStructureNode, TG_Varnik, "TGClass_DocumentStructureNode")

void TGClass_DocumentStructureNode::InitProperties() {
  // The type is set only when InitProperty answers true, so a value that is already there is not
  // overwritten by the default.
  if (InitProperty<TG_PropertyByte>(NodeTypeIdent)) SetNodeType(AdcTet_Unknown);
  InitProperty<TG_PropertyString>(NodeNameIdent);
  // The nested collection makes the tree recursive: node, its collection, the nodes in it. Walks
  // up through ParentVarnik therefore meet a collection between two nodes.
  InitVarnikClass<TGClass_DocumentStructureNodes>(ChildNodesIdent);
}

// Both members live outside the numbered properties. A node starts as a user node and becomes
// auto-link when AddPath or a copy from another node marks it so.
void TGClass_DocumentStructureNode::InitRuntime() {
  NodeSourceType = AdcNode_User;
  PhysicalFolder.clear();
}

// Carries the run-time members over to a copy; a source of another class leaves them as they are.
void TGClass_DocumentStructureNode::AssignRuntime(const TG_Varnik& source) {
  if (const auto* node = dynamic_cast<const TGClass_DocumentStructureNode*>(&source)) {
    NodeSourceType = node->NodeSourceType;
    PhysicalFolder = node->PhysicalFolder;
  }
}

// Folders differ by source: a pure user folder has one image, folders with any auto-link part the
// other. A document takes its item's image, or 0 when the item is gone; other node types answer
// -1.
std::int32_t TGClass_DocumentStructureNode::GetImageIndex() const {
  if (IsFolder()) return NodeSourceType == AdcNode_User ? 129 : 520;
  if (IsDocument()) {
    const TGClass_DocumentItem* item = DocumentItem();
    return item != nullptr ? item->GetTreeViewImageIndex() : 0;
  }
  return -1;
}

// The typed view of the child collection. ChildCount and Child below turn a missing collection
// into 0 and null, so loops over them need no test of their own.
TGClass_DocumentStructureNodes* TGClass_DocumentStructureNode::ChildNodes() const {
  return ChildAs<TGClass_DocumentStructureNodes>(*this, ChildNodesIdent);
}

std::int32_t TGClass_DocumentStructureNode::ChildCount() const {
  const TGClass_DocumentStructureNodes* nodes = ChildNodes();
  return nodes != nullptr ? nodes->Count() : 0;
}

TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::Child(std::int32_t index) const {
  const TGClass_DocumentStructureNodes* nodes = ChildNodes();
  return nodes != nullptr ? nodes->Node(index) : nullptr;
}

// A document node keeps its ID as decimal text in its name, as AddDocument writes it: "17" gives
// 17. A name that is no number gives 0. The node type is not looked at, so a folder named "2024"
// would answer 2024; callers test IsDocument first.
std::int32_t TGClass_DocumentStructureNode::DocumentID() const {
  std::int32_t id = 0;
  return ParseInt(NodeName(), id) ? id : 0;
}

// Found by walking up the parents, so a node that hangs in no owner's tree gets null, and
// everything that depends on the owner (items, read-only flags) then answers empty or false.
TGClass_DocumentsOfObject* TGClass_DocumentStructureNode::DocumentsOfObject() const {
  return GetParentClass<TGClass_DocumentsOfObject>();
}

// The tree holds no item pointers: each call looks the ID up in the owner's item list. The result
// belongs to that list, and it is null for folders and for nodes whose item has been removed.
TGClass_DocumentItem* TGClass_DocumentStructureNode::DocumentItem() const {
  if (!IsDocument()) return nullptr;
  return FindDocument(DocumentID());
}

std::string TGClass_DocumentStructureNode::DocumentName() const {
  const TGClass_DocumentItem* item = DocumentItem();
  return item != nullptr ? item->ADC_NAME() : std::string();
}

// The node itself when it is a folder, else the nearest folder above it. The cast fails on the
// collections between nodes, and the loop simply climbs past them.
TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::Folder() {
  if (IsFolder()) return this;
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik) {
    auto* node = dynamic_cast<TGClass_DocumentStructureNode*>(parent);
    if (node != nullptr && node->IsFolder()) return node;
  }
  return nullptr;
}

// The owner's flag covers the whole tree; the item's own flag adds to it for a document. A folder
// has no item, so only the owner's flag counts there.
bool TGClass_DocumentStructureNode::IsReadOnly() const {
  const TGClass_DocumentsOfObject* owner = DocumentsOfObject();
  if (owner != nullptr && owner->DocumentsReadOnly) return true;
  const TGClass_DocumentItem* item = DocumentItem();
  return item != nullptr && item->IsReadOnly();
}

bool TGClass_DocumentStructureNode::FolderStructureReadOnly() const {
  const TGClass_DocumentsOfObject* owner = DocumentsOfObject();
  return owner != nullptr && owner->FolderStructureReadOnly;
}

// Stricter than CanModifyDocument: a folder that is both user and auto-link
// (AdcNode_UserWithAutoLink) cannot be modified as a folder, while documents in it still can.
bool TGClass_DocumentStructureNode::CanModifyFolder() const {
  return !IsReadOnly() && !FolderStructureReadOnly() && NodeSourceType == AdcNode_User;
}

// True for each folder that has an auto-link part, the mixed kind included; these are the folders
// to which AddPath gives a physical path.
bool TGClass_DocumentStructureNode::AddDocumentToPhysicalFolderOnly() const {
  return NodeSourceType == AdcNode_AutoLink || NodeSourceType == AdcNode_UserWithAutoLink;
}

// Refuses pure auto-link nodes only. The folder structure flag plays no part here, since it guards
// folders and not documents.
bool TGClass_DocumentStructureNode::CanModifyDocument() const {
  return !IsReadOnly() && NodeSourceType != AdcNode_AutoLink;
}

// Looks at direct children only and skips documents, so a document node whose name equals the
// folder name is not mistaken for it. The first match in child order wins.
TGClass_DocumentStructureNode* TGClass_DocumentStructureNode::FindChildFolder(std::string_view folderName) const {
  for (std::int32_t i = 0; i < ChildCount(); ++i) {
    TGClass_DocumentStructureNode* child = Child(i);
    if (child != nullptr && child->IsFolder() && SameTextLocale(child->NodeName(), folderName)) return child;
  }
  return nullptr;
}

// Searches the owner's whole item list, not the subtree of this node: an ID that sits in another
// folder is found as well.
TGClass_DocumentItem* TGClass_DocumentStructureNode::FindDocument(std::int32_t adcID) const {
  const TGClass_DocumentsOfObject* owner = DocumentsOfObject();
  return owner != nullptr ? owner->FindADCObjectByID(adcID) : nullptr;
}

// Empty for a node outside a structure and for a node that is no folder.
std::string TGClass_DocumentStructureNode::FullFolderName() const {
  const auto* structure = GetParentClass<TGClass_DocumentStructure>();
  return structure != nullptr ? structure->GetFullFolderName(this) : std::string();
}

// Collects the IDs of documents in this folder and in all folders below it, as text. With a null
// list it only tells whether there is such a document. With graphicsOnly, items of another type
// than "VGF" are passed over. A document node without an item does not count.
bool TGClass_DocumentStructureNode::GetFolderDocumentsList(TStringList* list, bool graphicsOnly) const {
  if (!IsFolder() || DocumentsOfObject() == nullptr) return false;
  bool found = false;
  // The walk takes non-const nodes, hence the cast; the visitor changes nothing in the tree.
  WalkAll(const_cast<TGClass_DocumentStructureNode*>(this), [&](TGClass_DocumentStructureNode& node) {
    const TGClass_DocumentItem* item = node.DocumentItem();
    if (item == nullptr || (graphicsOnly && !SameTextAscii(item->ADC_TYPE(), "VGF"))) return;
    found = true;
    if (list != nullptr) list->Add(std::to_string(node.DocumentID()));
  });
  return found;
}

// Takes out of fileNames those files that a direct child already links to. Only the file name part
// is compared, so the same name in another directory counts as existing too. Answers whether
// something was taken out and lists it in removedNames, one name per line.
bool TGClass_DocumentStructureNode::RemoveExistingFileLinks(TStringList& fileNames, std::string& removedNames) const {
  removedNames.clear();
  bool removed = false;
  // Counted down, because Delete shifts the later entries and would make an upward loop skip one.
  for (int f = fileNames.Count() - 1; f >= 0; --f) {
    const std::string name = ExtractFileName(fileNames[f]);
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
      const TGClass_DocumentItem* item = Child(i) != nullptr ? Child(i)->DocumentItem() : nullptr;
      if (item == nullptr || !SameTextLocale(ExtractFileName(item->ADC_FILE()), name)) continue;
      // Put in front because the loop runs backwards: of "a" and "b", "b" comes first and then
      // "a", which gives "a", "b" in the original order.
      removedNames.insert(0, name + "\r\n");
      fileNames.Delete(f);
      removed = true;
      // Without leaving the inner loop, a second child with the same file name would delete
      // whatever entry has moved to position f.
      break;
    }
  }
  return removed;
}

// Frees pure auto-link children with everything below them. User folders and the mixed kind stay,
// but are searched in turn, since auto-link folders can hang below them. The loop runs downwards
// so that AtFree does not shift children still to be visited.
void TGClass_DocumentStructureNode::RemoveAutoLinkNodes() {
  TGClass_DocumentStructureNodes* nodes = ChildNodes();
  if (nodes == nullptr) return;
  for (std::int32_t i = nodes->Count() - 1; i >= 0; --i) {
    TGClass_DocumentStructureNode* child = nodes->Node(i);
    if (child == nullptr) continue;
    if (child->NodeSourceType == AdcNode_AutoLink)
      nodes->AtFree(i);
    else
      child->RemoveAutoLinkNodes();
  }
}

// ---- Nodes ----

VARNIK_CLASS_DEFINE(TGClass_DocumentStructureNodes, TG_Varnik, "TGClass_DocumentStructureNodes")

void TGClass_DocumentStructureNodes::InitProperties() {
  // Members of the collection are nodes; the same class is named in GetCollectionClassInfo, and
  // the two must agree.
  LoadClassCollection(TGClass_DocumentStructureNode::StaticVarnikClass());
}

void TGClass_DocumentStructureNodes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocumentStructureNode::StaticVarnikClass();
}

TGClass_DocumentStructureNode* TGClass_DocumentStructureNodes::Node(std::int32_t index) const {
  return MemberAs<TGClass_DocumentStructureNode>(*this, index);
}

// The cast relies on AddClassToCollection creating the class it is given. The new node belongs to
// the collection.
TGClass_DocumentStructureNode* TGClass_DocumentStructureNodes::AddNode() {
  return static_cast<TGClass_DocumentStructureNode*>(AddClassToCollection(TGClass_DocumentStructureNode::StaticVarnikClass()));
}

// Compares the file name part of each direct child's stored file with that of fileName,
// directories ignored. Subfolders are not searched, and the first match wins.
TGClass_DocumentItem* TGClass_DocumentStructureNodes::FindDocumentByFileName(std::string_view fileName) const {
  const std::string name = ExtractFileName(fileName);
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DocumentItem* item = Node(i) != nullptr ? Node(i)->DocumentItem() : nullptr;
    if (item != nullptr && SameTextLocale(ExtractFileName(item->ADC_FILE()), name)) return item;
  }
  return nullptr;
}

// ---- Structure ----

// Versions 0 and 1 hold the legacy tree, converted through ILegacyDocumentTree.
VARNIK_CLASS_DEFINE_STREAM(TGClass_DocumentStructure, TG_Varnik, "TGClass_DocumentStructure",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kStreamID),
                               .OldStreamClassID = OldStreamClassIDOf(kStreamID),
                               .LastLegacyMajor = 1})

TGClass_DocumentStructure::TGClass_DocumentStructure() = default;
TGClass_DocumentStructure::~TGClass_DocumentStructure() = default;

void TGClass_DocumentStructure::InitProperties() { InitVarnikClass<TGClass_DocumentStructureNode>(RootNodeIdent); }

void TGClass_DocumentStructure::InitRuntime() {
  NewDocTree = true;
  DocTreeChanged = false;
  DocNameChanged = false;
}

// Forces the root to be a folder and gives it the name in the current language, whatever name it
// had. Full folder paths begin with that name, so they change with the language; AddRootPath
// exists to build them from the name in force.
void TGClass_DocumentStructure::AfterInitProperties() {
  TGClass_DocumentStructureNode* root = RootNode();
  if (root == nullptr) return;
  root->SetNodeType(AdcTet_Folder);
  root->SetNodeName(GetResourceText(kMsgDocuments));
}

// Puts a copy of the tree without auto-link nodes in the root's place for the time of storing and
// parks the original in FSaveRootNode. AfterTGStore must follow before the next call: a second
// call in between would overwrite the parked original with the pruned copy.
void TGClass_DocumentStructure::BeforeTGStore() {
  TGClass_DocumentStructureNode* root = RootNode();
  if (root == nullptr) return;
  auto copy = root->CreateRootClassCopy();
  // RootNode finds its member by this ident, so the copy must carry it to be taken for the root.
  copy->SetIdent(static_cast<std::uint8_t>(RootNodeIdent));
  // The source types are run-time members: the copy is pruned where the original is auto-link.
  std::function<void(const TGClass_DocumentStructureNode&, TGClass_DocumentStructureNode&)> prune =
      [&](const TGClass_DocumentStructureNode& original, TGClass_DocumentStructureNode& pruned) {
        // Original and copy are walked in step by index. Counting down keeps them aligned: with
        // children user, auto, user, freeing index 1 of the copy leaves index 0 matching on both
        // sides. Counting up would pair the third original with a child that has already moved.
        for (std::int32_t i = original.ChildCount() - 1; i >= 0; --i) {
          if (original.Child(i)->NodeSourceType == AdcNode_AutoLink)
            pruned.ChildNodes()->AtFree(i);
          else
            prune(*original.Child(i), *pruned.Child(i));
        }
      };
  prune(*root, static_cast<TGClass_DocumentStructureNode&>(*copy));
  // The position is taken before the removal, so that the copy goes in at the same place and the
  // order of the members stays the same.
  const std::int32_t index = IndexOf(root);
  // AtDelete hands the node over without freeing it; the parked original keeps all its nodes, the
  // auto-link ones included.
  FSaveRootNode = AtDelete(index);
  copy->ParentVarnik = this;
  AtInsert(index, std::move(copy));
}

// Frees the pruned copy and puts the original back at its position. Nothing is parked when
// BeforeTGStore found no root, and then nothing is done.
void TGClass_DocumentStructure::AfterTGStore() {
  if (!FSaveRootNode) return;
  const std::int32_t index = IndexOf(RootNode());
  AtFree(index);
  AtInsert(index, std::move(FSaveRootNode));
}

// Entry point for old streams: the object read there must offer ILegacyDocumentTree, else the
// block counts as bad and the call throws.
void TGClass_DocumentStructure::ConvertLegacyObject(TSObject& legacy) {
  const auto* tree = dynamic_cast<const ILegacyDocumentTree*>(&legacy);
  if (tree == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyTree(*tree);
  // The root's name follows the current language, as after loading the current form.
  AfterInitProperties();
}

// Rebuilds the tree from a flat list. Entry 0 is the root; each other entry hangs below the entry
// whose EntryID equals its ParentID. With root 1, entry 2 (parent 1, sort 5), entry 3 (parent 1,
// sort 2) and entry 4 (parent 2), the root gets 3 and then 2, and 2 gets 4. Entries that no chain
// of parents ties to the root are left out. An empty list leaves the tree as it is.
void TGClass_DocumentStructure::ConvertLegacyTree(const ILegacyDocumentTree& legacy) {
  const std::vector<TLegacyDocumentTreeEntry> entries = legacy.LegacyEntries();
  TGClass_DocumentStructureNode* root = RootNode();
  if (root == nullptr || entries.empty()) return;
  // Clears the children already there, so that the conversion replaces the tree and does not add
  // to it.
  root->ChildNodes()->FreeAll();
  root->SetNodeType(static_cast<TADC_TreeEntryType>(entries[0].EntryType));
  root->SetNodeName(entries[0].EntryName);
  // Each entry is taken once and nesting is bounded: a ParentID loop cannot recurse forever.
  std::vector<bool> taken(entries.size(), false);
  // Marks the root as used, so that a root naming itself as its parent is not added below itself.
  taken[0] = true;
  std::function<void(TGClass_DocumentStructureNode&, std::int32_t, int)> addChildren =
      [&](TGClass_DocumentStructureNode& node, std::int32_t entryID, int depth) {
        // The taken marks bound the number of nodes, not the depth: a long chain of single
        // children would still nest deeply. The test comes before the search for children, so an
        // entry kMaxLegacyDepth levels below the root throws even when it is a leaf.
        if (depth > kMaxLegacyDepth) throw EVarnikError::CreateRes(kMsgBadBlock);
        std::vector<std::size_t> children;
        for (std::size_t i = 0; i < entries.size(); ++i)
          if (!taken[i] && entries[i].ParentID == entryID) children.push_back(i);
        // The stable sort keeps entries with equal SortID in list order.
        std::stable_sort(children.begin(), children.end(),
                         [&](std::size_t a, std::size_t b) { return entries[a].SortID < entries[b].SortID; });
        // All siblings are marked before the first descent. Otherwise a child whose EntryID
        // repeats its parent's would claim its own siblings as children.
        for (std::size_t i : children) taken[i] = true;
        for (std::size_t i : children) {
          TGClass_DocumentStructureNode* child = node.ChildNodes()->AddNode();
          child->SetNodeType(static_cast<TADC_TreeEntryType>(entries[i].EntryType));
          child->SetNodeName(entries[i].EntryName);
          addChildren(*child, entries[i].EntryID, depth + 1);
        }
      };
  addChildren(*root, entries[0].EntryID, 1);
}

TGClass_DocumentStructureNode* TGClass_DocumentStructure::RootNode() const {
  return ChildAs<TGClass_DocumentStructureNode>(*this, RootNodeIdent);
}

// Renumbers the document nodes after a copy gave documents new IDs: the map holds old ID = new ID.
// Folders and documents that are not in the map keep their names. Each node is looked up once,
// under its old name, so a map that swaps 5 and 6 works as well.
void TGClass_DocumentStructure::ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& changeInfo) {
  const TGClass_StringList* map = changeInfo.ADCIDMap();
  if (map == nullptr) return;
  WalkAll(RootNode(), [&](TGClass_DocumentStructureNode& node) {
    if (!node.IsDocument() || map->IndexOfName(node.NodeName()) < 0) return;
    node.SetNodeName(map->GetValue(node.NodeName()));
  });
}

// Adds without looking for a folder of the same name; AddPath does that search before it calls
// here. The node belongs to parentNode's collection, and a null parent gives null.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddFolder(TGClass_DocumentStructureNode* parentNode,
                                                                     std::string_view folderName) {
  if (parentNode == nullptr) return nullptr;
  TGClass_DocumentStructureNode* node = parentNode->ChildNodes()->AddNode();
  node->SetNodeType(AdcTet_Folder);
  node->SetNodeName(folderName);
  return node;
}

// Writes the ID as decimal text, the form DocumentID reads back. Whether an item with this ID
// exists is not tested; CheckDocumentStructure drops nodes that have none.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddDocument(TGClass_DocumentStructureNode* parentNode,
                                                                       std::int32_t id) {
  if (parentNode == nullptr) return nullptr;
  TGClass_DocumentStructureNode* node = parentNode->ChildNodes()->AddNode();
  node->SetNodeType(AdcTet_Document);
  node->SetNodeName(std::to_string(id));
  return node;
}

namespace {

// Chooses the list of folders to leave out for the kind of owner. A list set for that kind
// replaces the general one entirely; an empty one, or a kind without its own list, falls back to
// RemoveFolders.
std::string RemoveFoldersOf(const TADCAliasName& alias, TADC_TreeEntryType linkType) {
  const std::string* byKind = nullptr;
  switch (linkType) {
    case AdcTet_Database: byKind = &alias.RemoveFoldersD; break;
    case AdcTet_Project: byKind = &alias.RemoveFoldersP; break;
    case AdcTet_Location: byKind = &alias.RemoveFoldersO; break;
    case AdcTet_InvId: byKind = &alias.RemoveFoldersM; break;
    default: break;
  }
  return byKind != nullptr && !byKind->empty() ? *byKind : alias.RemoveFolders;
}

// The comma-separated positions; a text that does not parse removes nothing.
std::set<std::int32_t> RemovedPositions(std::string_view text) {
  // Positions count from 0, as AddPath numbers the parts: "0,2" leaves out the first and third
  // folder. A bad part discards the positions read before it too, so "0,x" yields the empty set.
  std::set<std::int32_t> positions;
  TStringList parts;
  SplitAtChar(text, U',', parts, true, true);
  for (int i = 0; i < parts.Count(); ++i) {
    std::int32_t position = 0;
    if (!ParseInt(parts[i], position)) return {};
    positions.insert(position);
  }
  return positions;
}

}  // namespace

// Walks a backslash-separated path down from the root, reusing folders that exist and creating the
// others, and answers the deepest one. Null means that no folder was used: the path was empty or
// all its parts were left out. Callers then fall back to the root.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::AddPath(std::string_view pathName, TADC_TreeEntryType linkType,
                                                                   const TADCAliasNames* aliasNames,
                                                                   TADC_StructureNodeSourceType sourceType,
                                                                   std::string_view configPhysicalPath) {
  TStringList parts;
  SplitAtChar(pathName, U'\\', parts, true, true);
  if (parts.Count() == 0) return nullptr;
  std::set<std::int32_t> removed;
  if (aliasNames != nullptr) {
    // The first part of the path selects the alias. Without an alias no part is left out.
    if (const TADCAliasName* alias = aliasNames->GetAlias(parts[0])) removed = RemovedPositions(RemoveFoldersOf(*alias, linkType));
  }
  TGClass_DocumentStructureNode* current = RootNode();
  TGClass_DocumentStructureNode* last = nullptr;
  std::string physicalPath;
  for (int i = 0; i < parts.Count(); ++i) {
    if (!physicalPath.empty()) physicalPath += "\\";
    physicalPath += parts[i];
    // A left-out part is missing in the tree but stays in physicalPath. For "A\B\C" with position
    // 1 removed, the tree gets A with C directly below it, while C's physical path is still built
    // from "A\B\C".
    if (removed.contains(i)) continue;
    // The enclosing dollar signs are dropped for the folder's name only; physicalPath keeps the
    // part as written, because that text goes on to GetPhysicalFileName.
    const std::string name = StripEnclosingChar(parts[i], U'$');
    TGClass_DocumentStructureNode* folder = current->FindChildFolder(name);
    if (folder == nullptr) {
      folder = AddFolder(current, name);
      folder->NodeSourceType = sourceType;
    } else if (sourceType == AdcNode_AutoLink && folder->NodeSourceType == AdcNode_User) {
      // A user folder met by an auto-link path becomes the mixed kind and so survives storing and
      // RemoveAutoLinkNodes; as pure auto-link it would be pruned with its user documents. In the
      // other direction nothing changes: a user path leaves an auto-link folder as it is.
      folder->NodeSourceType = AdcNode_UserWithAutoLink;
    }
    // A physical path is set once; a later path through the same folder does not replace it. The
    // configured path takes precedence over the one built from the parts.
    if (sourceType == AdcNode_AutoLink && folder->PhysicalFolder.empty()) {
      const std::string path = configPhysicalPath.empty() ? physicalPath : std::string(configPhysicalPath);
      folder->PhysicalFolder = aliasNames != nullptr ? aliasNames->GetPhysicalFileName(path) : path;
    }
    current = folder;
    last = folder;
  }
  return last;
}

// Fills two parallel lists in walk order: entry i of list is the path of entry i of folders.
// Callers rely on that, so both must come in empty and list unsorted. Documents are passed over,
// and a start node that is no folder adds nothing.
void TGClass_DocumentStructure::CreateFolderList(const TGClass_DocumentStructureNode* node, TStringList& list,
                                                 std::vector<TGClass_DocumentStructureNode*>& folders) const {
  std::function<void(TGClass_DocumentStructureNode*, const std::string&)> add =
      [&](TGClass_DocumentStructureNode* folder, const std::string& parentPath) {
        if (folder == nullptr || !folder->IsFolder()) return;
        // Paths begin with one backslash and end without one, such as "\Documents\Plans" for a
        // root named Documents.
        const std::string path = parentPath + "\\" + folder->NodeName();
        list.Add(path);
        folders.push_back(folder);
        for (std::int32_t i = 0; i < folder->ChildCount(); ++i) add(folder->Child(i), path);
      };
  add(const_cast<TGClass_DocumentStructureNode*>(node), "");
}

// Gives the outer form of a path, with two backslashes in front and one behind:
// "\\Documents\Plans\". The node is compared by address, so folders of equal names are told apart.
// The whole folder list is rebuilt on each call, which counts in loops over large trees.
std::string TGClass_DocumentStructure::GetFullFolderName(const TGClass_DocumentStructureNode* node) const {
  if (node == nullptr || !node->IsFolder()) return {};
  TStringList list;
  std::vector<TGClass_DocumentStructureNode*> folders;
  CreateFolderList(RootNode(), list, folders);
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (folders[i] == node) return "\\" + list[static_cast<int>(i)] + "\\";
  return {};
}

// A text that identifies a node: the full path for a folder, "@doc17" for document 17, empty for
// other types.
std::string TGClass_DocumentStructure::GetADCFinderID(const TGClass_DocumentStructureNode* node) const {
  if (node == nullptr) return {};
  if (node->IsFolder()) return GetFullFolderName(node);
  if (node->IsDocument()) return "@doc" + node->NodeName();
  return {};
}

// Finds the node that shows a document, wherever it lies in the tree; the item itself comes from
// FindADCObjectByID.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::FindDocument(std::int32_t id) const {
  TGClass_DocumentStructureNode* found = nullptr;
  WalkMatches(RootNode(), [&](const TGClass_DocumentStructureNode& node) { return node.IsDocument() && node.DocumentID() == id; },
              found);
  return found;
}

// Searches the whole tree by the bare name, not by a path. The root takes part: its own name
// answers the root at once, without a look below it.
TGClass_DocumentStructureNode* TGClass_DocumentStructure::FindFolder(std::string_view folderName) const {
  TGClass_DocumentStructureNode* found = nullptr;
  WalkMatches(RootNode(),
              [&](const TGClass_DocumentStructureNode& node) { return node.IsFolder() && SameTextLocale(node.NodeName(), folderName); },
              found);
  return found;
}

// Collects the IDs of all document nodes at and below parentNode, through all nested folders.
// Whether the items still exist is not tested.
void TGClass_DocumentStructure::GetChildDocuments(const TGClass_DocumentStructureNode* parentNode,
                                                  TGClass_IDList& ids) const {
  WalkAll(const_cast<TGClass_DocumentStructureNode*>(parentNode), [&](TGClass_DocumentStructureNode& node) {
    if (node.IsDocument()) ids.AddID(static_cast<std::uint32_t>(node.DocumentID()));
  });
}

// Searches one folder, not its subfolders. "\\Documents\Plans\" means all its documents,
// "\\Documents\Plans\a.pdf" a single name or, where allowed, a mask. With items null it tests
// whether the name exists. With items given, copies of the matches are added, and the answer
// reflects the form of the search: true for a whole folder or a mask, even if the folder is
// missing, and false for a plain name.
bool TGClass_DocumentStructure::GetFolderDocuments(std::string_view searchFolder, TGClass_DocumentItems* items,
                                                   bool wildCardSupport) const {
  if (searchFolder.size() <= 2 || !searchFolder.starts_with("\\\\")) return false;
  // One of the two leading backslashes goes, which gives the form CreateFolderList writes.
  std::string rest(searchFolder.substr(1));
  std::string folderPath;
  std::string name;
  bool result = false;
  bool wholeFolder = false;
  bool wildcard = false;
  if (rest.ends_with('\\')) {
    folderPath = TrimRightChar(rest, U'\\');
    wholeFolder = true;
    result = true;
  } else {
    const std::size_t slash = rest.rfind('\\');
    if (slash == std::string::npos) return false;
    folderPath = rest.substr(0, slash);
    name = rest.substr(slash + 1);
    // Without wildcard support, "*" and "?" are ordinary characters and the name must match as a
    // whole.
    wildcard = wildCardSupport && name.find_first_of("*?") != std::string::npos;
    result = wildcard;
  }
  TStringList list;
  std::vector<TGClass_DocumentStructureNode*> folders;
  CreateFolderList(RootNode(), list, folders);
  TGClass_DocumentStructureNode* folder = nullptr;
  for (int i = 0; i < list.Count() && folder == nullptr; ++i)
    if (SameTextLocale(list[i], folderPath)) folder = folders[static_cast<std::size_t>(i)];
  if (folder == nullptr) return result;
  for (std::int32_t i = 0; i < folder->ChildCount(); ++i) {
    const TGClass_DocumentStructureNode* child = folder->Child(i);
    const TGClass_DocumentItem* item = child != nullptr && child->IsDocument() ? child->DocumentItem() : nullptr;
    if (item == nullptr) continue;
    if (items == nullptr) {
      if (SameTextLocale(item->ADC_NAME(), name)) return true;
      continue;
    }
    const bool take = wholeFolder ? true
                      : wildcard  ? MatchesMask(item->ADC_NAME(), name, false)
                                  : SameTextLocale(item->ADC_NAME(), name);
    // The items receive copies; the originals stay with their owner.
    if (take) items->AddClassCopyToCollection(item);
  }
  return result;
}

// Sorts the direct children by key: documents by their name, folders by their full path behind a
// "/". The order is first worked out as SortID, counted from 1, and then carried out by moves.
// With documents b, a, b the keys are a, b, b and the SortIDs 2, 1, 3.
void TGClass_DocumentStructure::SortChilds(TGClass_DocumentStructureNode* parentNode) {
  TGClass_DocumentStructureNodes* nodes = parentNode != nullptr ? parentNode->ChildNodes() : nullptr;
  if (nodes == nullptr || nodes->Count() == 0) return;
  TStringList keys;
  keys.SetSorted(true);
  // Equal names must be kept as separate keys, else the key list would be shorter than the child
  // list and two children would get the same SortID.
  keys.SetDuplicates(dupAccept);
  // The sorted list loses the link between key and child, so the keys are held here a second time
  // in child order.
  std::vector<std::string> childKeys;
  for (std::int32_t i = 0; i < nodes->Count(); ++i) {
    const TGClass_DocumentStructureNode* child = nodes->Node(i);
    childKeys.push_back(child->IsFolder() ? "/" + GetFullFolderName(child) : child->DocumentName());
    keys.Add(childKeys.back());
  }
  // Marks key positions already given away: the second of two equal names must take the next
  // position, not the first one again.
  std::vector<bool> used(static_cast<std::size_t>(keys.Count()), false);
  for (std::int32_t i = 0; i < nodes->Count(); ++i) {
    // Equal keys take their positions in child order.
    int position = 0;
    for (int k = 0; k < keys.Count(); ++k) {
      if (!used[static_cast<std::size_t>(k)] && SameTextLocale(keys[k], childKeys[static_cast<std::size_t>(i)])) {
        used[static_cast<std::size_t>(k)] = true;
        position = k;
        break;
      }
    }
    nodes->Node(i)->SortID = position + 1;
  }
  // Ascending SortID: the node meant for each place is moved there in turn.
  for (std::int32_t target = 0; target < nodes->Count(); ++target) {
    // Places before target are settled, so the search starts there. In the example above, target 0
    // finds a at place 1 and moves it to the front; b and b then already stand right.
    for (std::int32_t j = target; j < nodes->Count(); ++j) {
      if (nodes->Node(j)->SortID == target + 1) {
        nodes->MoveItem(j, target);
        break;
      }
    }
  }
}

// Each node's children are sorted before the walk goes down to them. Documents without children
// fall out at once in SortChilds.
void TGClass_DocumentStructure::SortStructure() {
  WalkAll(RootNode(), [&](TGClass_DocumentStructureNode& node) { SortChilds(&node); });
}

// ---- Items ----

VARNIK_CLASS_DEFINE(TGClass_DocumentItems, TG_Varnik, "TGClass_DocumentItems")

void TGClass_DocumentItems::InitProperties() { LoadClassCollection(TGClass_DocumentItem::StaticVarnikClass()); }

void TGClass_DocumentItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocumentItem::StaticVarnikClass();
}

TGClass_DocumentItem* TGClass_DocumentItems::Item(std::int32_t index) const {
  return MemberAs<TGClass_DocumentItem>(*this, index);
}

TGClass_DocumentItem* TGClass_DocumentItems::AddItem() {
  return static_cast<TGClass_DocumentItem*>(AddClassToCollection(TGClass_DocumentItem::StaticVarnikClass()));
}

// Checks the range itself, so an index outside the list gives an empty name.
std::string TGClass_DocumentItems::GetDocumentName(std::int32_t index) const {
  const TGClass_DocumentItem* item = index >= 0 && index < Count() ? Item(index) : nullptr;
  return item != nullptr ? item->ADC_NAME() : std::string();
}

// Sets the name only: the ID is left to the caller, and no tree node is made here.
TGClass_DocumentItem* TGClass_DocumentItems::AddDocumentName(std::string_view name) {
  TGClass_DocumentItem* item = AddItem();
  if (item != nullptr) item->SetADC_NAME(name);
  return item;
}

// ---- One owner ----

VARNIK_CLASS_DEFINE(TGClass_DocumentsOfObject, TG_Varnik, "TGClass_DocumentsOfObject")

void TGClass_DocumentsOfObject::InitProperties() {
  // The two halves of an owner: the items hold the documents, the structure refers to them by ID.
  // Nodes reach the items by climbing to this object.
  InitVarnikClass<TGClass_DocumentItems>(DocumentItemsIdent);
  InitVarnikClass<TGClass_DocumentStructure>(DocumentStructureIdent);
}

void TGClass_DocumentsOfObject::InitRuntime() {
  // While the kind is unknown, AddPath uses the alias's general RemoveFolders list.
  LinkType = AdcTet_Unknown;
  PRJID.clear();
  INVID.clear();
  DocumentsReadOnly = false;
  FolderStructureReadOnly = false;
  AllowEditAutoDocuments = false;
  TreeNode = nullptr;
  DocOwner = nullptr;
}

TGClass_DocumentItems* TGClass_DocumentsOfObject::DocumentItems() const {
  return ChildAs<TGClass_DocumentItems>(*this, DocumentItemsIdent);
}

TGClass_DocumentStructure* TGClass_DocumentsOfObject::DocumentStructure() const {
  return ChildAs<TGClass_DocumentStructure>(*this, DocumentStructureIdent);
}

// The link from tree to items: nodes call this for each access to their document. It is a linear
// search, and the first item with the ID wins.
TGClass_DocumentItem* TGClass_DocumentsOfObject::FindADCObjectByID(std::int32_t anID) const {
  const TGClass_DocumentItems* items = DocumentItems();
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
    if (items->Item(i) != nullptr && items->Item(i)->ADC_ID() == anID) return items->Item(i);
  return nullptr;
}

// For a PDF item only the part of anName before the first "|" counts, trimmed: "Report.pdf | 3"
// finds the PDF "Report.pdf". Items of other types are compared with the full text. Without a bar
// the whole name is used.
TGClass_DocumentItem* TGClass_DocumentsOfObject::FindFirstDokumentByName(std::string_view anName) const {
  const std::string_view beforeBar = anName.substr(0, anName.find('|'));
  const std::string pdfName = Trim(beforeBar);
  const TGClass_DocumentItems* items = DocumentItems();
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i) {
    TGClass_DocumentItem* item = items->Item(i);
    if (item != nullptr && SameTextLocale(item->ADC_NAME(), item->IsPDF() ? std::string_view(pdfName) : anName))
      return item;
  }
  return nullptr;
}

TGClass_DocumentStructureNode* TGClass_DocumentsOfObject::FindDocumentNode(std::int32_t id) const {
  return DocumentStructure()->FindDocument(id);
}

// The full path of the folder nearest above the document, ending in a backslash and without the
// document's name. Empty when the document has no node.
std::string TGClass_DocumentsOfObject::GetFullDocumentPath(std::int32_t id) const {
  TGClass_DocumentStructureNode* node = FindDocumentNode(id);
  if (node == nullptr) return {};
  for (TG_Varnik* parent = node->ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* folder = dynamic_cast<TGClass_DocumentStructureNode*>(parent); folder != nullptr && folder->IsFolder())
      return DocumentStructure()->GetFullFolderName(folder);
  return {};
}

// Makes sure the folders of a full path exist and answers the deepest one. The first part stands
// for the root and is dropped without comparing it: "\\Documents\Plans\2024" adds "Plans\2024". A
// path that names the root alone answers the root.
TGClass_DocumentStructureNode* TGClass_DocumentsOfObject::AddFullDocumentPath(std::string_view documentPath) {
  TGClass_DocumentStructure* structure = DocumentStructure();
  std::string path = TrimLeftChar(documentPath, U'\\');
  const std::size_t slash = path.find('\\');
  const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  TGClass_DocumentStructureNode* folder =
      rest.empty() ? nullptr : structure->AddPath(rest, AdcTet_Unknown, nullptr, AdcNode_User, {});
  return folder != nullptr ? folder : structure->RootNode();
}

// Puts the root's current name in front, so a path kept without it fits the form GetFullFolderName
// gives: "Plans\" becomes "\\Documents\Plans\" with a root named Documents.
std::string TGClass_DocumentsOfObject::AddRootPath(std::string_view path) const {
  return "\\\\" + DocumentStructure()->RootNode()->NodeName() + "\\" + TrimLeftChar(path, U'\\');
}

bool TGClass_DocumentsOfObject::HasDocumentFullPath(std::string_view fullPathDocument) const {
  if (fullPathDocument.empty()) return false;
  // The null item list selects the existence test; the last part of the path is the document's
  // name, the parts before it its folder.
  return DocumentStructure()->GetFolderDocuments(AddRootPath(fullPathDocument), nullptr, false);
}

// Looks for the document that a copy of sourceADCObject would meet here: same name, same type,
// same folder. The path must end in a backslash like those of GetFullDocumentPath, for instance
// "Plans\" with addRootPath. The two output values are set only when the answer is true.
bool TGClass_DocumentsOfObject::HasDocument(std::string_view sourceADCPath, const TGClass_DocumentItem& sourceADCObject,
                                            std::int32_t& destinationADC_ID, bool& documentIsUpdated,
                                            bool addRootPath) const {
  const std::string path = addRootPath ? AddRootPath(sourceADCPath) : std::string(sourceADCPath);
  const TGClass_DocumentItems* items = DocumentItems();
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i) {
    const TGClass_DocumentItem* item = items->Item(i);
    if (item == nullptr || !SameTextLocale(item->ADC_NAME(), sourceADCObject.ADC_NAME()) ||
        !SameTextLocale(item->ADC_TYPE(), sourceADCObject.ADC_TYPE()) ||
        !SameTextLocale(GetFullDocumentPath(item->ADC_ID()), path))
      continue;
    destinationADC_ID = item->ADC_ID();
    // True when the source is strictly newer; equal dates count as not updated.
    documentIsUpdated = sourceADCObject.ADC_DATETIME() > item->ADC_DATETIME();
    return true;
  }
  return false;
}

// Reads characters 7 to 10 of the INVID: "ABCDEF0042XYZ" gives 42. The fixed words PROJECT and
// DATABASE hold no number there and give -1, which sets them apart from an object numbered 0.
std::int32_t TGClass_DocumentsOfObject::GetLOCID() const {
  std::int32_t value = 0;
  return InvidPart(INVID, 7, 10, value) ? value : -1;
}

void TGClass_DocumentsOfObject::ChangeADCLink(std::string_view newPrjID, std::int32_t newLocID) {
  PRJID = newPrjID;
  // These two words stand for the owner itself and hold no object part, so only the project
  // changes.
  if (INVID == "PROJECT" || INVID == "DATABASE") return;
  // The same replacement as the item's, through a scratch item.
  auto item = TG_Varnik::Create<TGClass_DocumentItem>();
  item->SetADCLink_PRJID(PRJID);
  item->SetADCLink_INVID(INVID);
  item->ChangeADCLink(newPrjID, newLocID);
  INVID = item->ADCLink_INVID();
}

// Removes the document from the tree and then from the items. The node must go first, since
// finding it needs the ID read from adcObj, and FreeI ends that object's life.
void TGClass_DocumentsOfObject::DeleteADCObject(TGClass_DocumentItem* adcObj) {
  if (adcObj == nullptr) return;
  if (TGClass_DocumentStructureNode* node = FindDocumentNode(adcObj->ADC_ID())) node->FreeMySelf();
  DocumentItems()->FreeI(adcObj);
}

// Each line reads number=parent=name, with a physical path as an optional fourth part. The parent
// is the 1-based position of another line; the first part is not read. With "1=0=Documents",
// "2=1=Plans" and "3=2=2024", the third line gives the path "Plans\2024".
void TGClass_DocumentsOfObject::AddDefaultTree(const TADCAliasNames* aliasNames, const TStringList& defaultTree) {
  TGClass_DocumentStructure* structure = DocumentStructure();
  // Taken before any folder is added: afterwards the first added folder would make the tree look
  // old, and the remaining user folders would be left out.
  const bool newTree = structure->RootNode()->ChildCount() == 0;
  struct TLine {
    bool Valid = false;
    std::int32_t Parent = 0;
    std::string Name;
    std::string PhysicalPath;
  };
  std::vector<TLine> lines;
  for (int i = 0; i < defaultTree.Count(); ++i) {
    TStringList parts;
    SplitAtChar(defaultTree[i], U'=', parts, false, false);
    TLine line;
    if (parts.Count() >= 3) {
      line.Valid = ParseInt(Trim(parts[1]), line.Parent);
      line.Name = parts[2];
      if (parts.Count() >= 4) line.PhysicalPath = parts[3];
    }
    // Unusable lines are kept as well, marked invalid, because parents refer to lines by position
    // and a gap would shift every later reference.
    lines.push_back(line);
  }
  // Line 1 is the root. The walk up stops at a line already passed or a number beyond the
  // list as at a non-numeric one: a cycle would otherwise never end.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].Valid || lines[i].Name.empty()) continue;
    std::string path = lines[i].Name;
    std::vector<bool> passed(lines.size(), false);
    passed[i] = true;
    std::int32_t parent = lines[i].Parent;
    // Builds the path from the leaf upwards, putting each parent's name in front. Parent 1 is the
    // root, which AddPath starts from anyway, so it ends the walk and does not appear in the path.
    while (parent > 1 && static_cast<std::size_t>(parent) <= lines.size() && !passed[static_cast<std::size_t>(parent - 1)]) {
      const TLine& up = lines[static_cast<std::size_t>(parent - 1)];
      passed[static_cast<std::size_t>(parent - 1)] = true;
      if (!up.Valid || up.Name.empty()) break;
      path = up.Name + "\\" + path;
      parent = up.Parent;
    }
    // Lines with a physical path are added on each run, because auto-link folders are not stored
    // with the tree. Plain lines are added to a new tree only, so a default folder the user
    // removed does not come back while the tree has other nodes. With AllowEditAutoDocuments,
    // lines with a physical path are treated as plain ones.
    if (!lines[i].PhysicalPath.empty() && !AllowEditAutoDocuments)
      structure->AddPath(path, LinkType, aliasNames, AdcNode_AutoLink, lines[i].PhysicalPath);
    else if (newTree)
      structure->AddPath(path, LinkType, aliasNames, AdcNode_User, {});
  }
}

// Brings tree and items into agreement: the default folders come first, then nodes without an item
// go, then items without a node get one. The default tree has to come first so that linked files
// find the folders it made.
void TGClass_DocumentsOfObject::CheckDocumentStructure(const TADCAliasNames* aliasNames, const TStringList* defaultTree) {
  TGClass_DocumentStructure* structure = DocumentStructure();
  if (defaultTree != nullptr && defaultTree->Count() > 0) AddDefaultTree(aliasNames, *defaultTree);
  // Document nodes whose item is gone.
  std::function<void(TGClass_DocumentStructureNode&)> dropDangling = [&](TGClass_DocumentStructureNode& node) {
    TGClass_DocumentStructureNodes* nodes = node.ChildNodes();
    // Downwards, because AtFree shifts the children behind the freed one.
    for (std::int32_t i = nodes->Count() - 1; i >= 0; --i) {
      TGClass_DocumentStructureNode* child = nodes->Node(i);
      // Only document nodes can be dropped; a folder stays even when it is left empty.
      if (child->IsDocument() && FindADCObjectByID(child->DocumentID()) == nullptr)
        nodes->AtFree(i);
      else
        dropDangling(*child);
    }
  };
  dropDangling(*structure->RootNode());
  // Items without a node.
  bool added = false;
  const TGClass_DocumentItems* items = DocumentItems();
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    const TGClass_DocumentItem* item = items->Item(i);
    // Searches the whole tree, so a document the user moved to another folder keeps its place.
    // Nodes added by this loop count too: a second item with the same ID gets no second node.
    if (item == nullptr || structure->FindDocument(item->ADC_ID()) != nullptr) continue;
    TGClass_DocumentStructureNode* folder = nullptr;
    if (item->IsLinkToFile())
      folder = structure->AddPath(ExtractFilePath(item->ADC_FILE()), LinkType, aliasNames, AdcNode_User, {});
    // Documents stored in the database go to the root, as do linked files whose path yields no
    // folder.
    if (folder == nullptr) folder = structure->RootNode();
    structure->AddDocument(folder, item->ADC_ID())->NodeSourceType = AdcNode_User;
    added = true;
  }
  // Sorting happens only after a node was added for an item; otherwise the order of the tree is
  // left as it is, new default folders included.
  if (added) structure->SortStructure();
}

// ---- Several owners ----

VARNIK_CLASS_DEFINE(TGClass_DocumentsOfObjects, TG_Varnik, "TGClass_DocumentsOfObjects")

void TGClass_DocumentsOfObjects::InitProperties() { LoadClassCollection(TGClass_DocumentsOfObject::StaticVarnikClass()); }

void TGClass_DocumentsOfObjects::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocumentsOfObject::StaticVarnikClass();
}

TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::Owner(std::int32_t index) const {
  return MemberAs<TGClass_DocumentsOfObject>(*this, index);
}

// Both parts must be equal character by character, case included, unlike the names of folders and
// documents.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::FindADCObjects(std::string_view prjID, std::string_view invID) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DocumentsOfObject* owner = Owner(i); owner != nullptr && owner->PRJID == prjID && owner->INVID == invID)
      return owner;
  return nullptr;
}

// Searches all owners in order and answers the first item with the ID.
TGClass_DocumentItem* TGClass_DocumentsOfObjects::FindADCObject(std::int32_t adcID) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DocumentItem* item = Owner(i) != nullptr ? Owner(i)->FindADCObjectByID(adcID) : nullptr) return item;
  return nullptr;
}

// Does not test for an owner with the same key; AddDistinctADCObjects does.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::AddDocumentsOfObject(std::string_view prjID, std::string_view invID) {
  auto* owner = static_cast<TGClass_DocumentsOfObject*>(AddClassToCollection(TGClass_DocumentsOfObject::StaticVarnikClass()));
  owner->PRJID = prjID;
  owner->INVID = invID;
  return owner;
}

// Null means that this pair is already there, not that adding failed; FindADCObjects then gives
// the existing owner.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::AddDistinctADCObjects(std::string_view prjID, std::string_view invID) {
  return FindADCObjects(prjID, invID) == nullptr ? AddDocumentsOfObject(prjID, invID) : nullptr;
}

// Hands loaded content on to the listed item with the same ID, if that one has none yet. Content
// already there is not replaced. CopyADC_DATA shares the bytes, so a large document is not held
// twice.
void TGClass_DocumentsOfObjects::CacheADCData(const TGClass_DocumentItem& adcObject) {
  if (adcObject.ADC_DATA() == nullptr) return;
  TGClass_DocumentItem* cached = FindADCObject(adcObject.ADC_ID());
  if (cached != nullptr && cached != &adcObject && cached->ADC_DATA() == nullptr) cached->CopyADC_DATA(adcObject);
}

// The opposite direction of CacheADCData: fills adcObject from the listed item with its ID. When
// nothing is cached it stays without content, and the caller has to load it.
void TGClass_DocumentsOfObjects::FindCachedADCDATA(TGClass_DocumentItem& adcObject) const {
  if (adcObject.ADC_DATA() != nullptr) return;
  const TGClass_DocumentItem* cached = FindADCObject(adcObject.ADC_ID());
  if (cached != nullptr && cached != &adcObject && cached->ADC_DATA() != nullptr) adcObject.CopyADC_DATA(*cached);
}

// Finds the owner that corresponds to a source owner after a copy into another project. A scratch
// owner gets the source key, ChangeADCLink rewrites it for the destination, and the result is
// looked up. The list itself is not changed.
TGClass_DocumentsOfObject* TGClass_DocumentsOfObjects::FindDestinationADCObjects(std::string_view sPRJID,
                                                                                 std::string_view sINVID,
                                                                                 std::string_view dPRJID,
                                                                                 std::int32_t dLocID) const {
  auto key = TG_Varnik::Create<TGClass_DocumentsOfObject>();
  key->PRJID = sPRJID;
  key->INVID = sINVID;
  key->ChangeADCLink(dPRJID, dLocID);
  return FindADCObjects(key->PRJID, key->INVID);
}

// ---- Links ----

VARNIK_CLASS_DEFINE(TGClass_DocumentLink, TG_Varnik, "TGClass_DocumentLink")

void TGClass_DocumentLink::InitProperties() {
  InitProperty<TG_PropertyInt32>(ADC_IDIdent);
  InitProperty<TG_PropertyString>(ADC_PRJIDIdent);
  InitProperty<TG_PropertyString>(ADC_INVIDIdent);
  InitProperty<TG_PropertyString>(ADC_NAMEIdent);
  InitProperty<TG_PropertyByte>(ADC_READONLYIdent);
}

// Takes the same four characters as GetLOCID, but answers 0 and not -1 when they are no number.
std::int32_t TGClass_DocumentLink::ObjectID() const {
  std::int32_t value = 0;
  return InvidPart(ADC_INVID(), 7, 10, value) ? value : 0;
}

// The three characters behind the object number: "ABCDEF0042XYZ" gives "XYZ". A shorter INVID
// yields what is left of them.
std::string TGClass_DocumentLink::INVType() const {
  return InvidCharacters(ADC_INVID(), 11, 13);
}

VARNIK_CLASS_DEFINE(TGClass_DocumentLinks, TG_Varnik, "TGClass_DocumentLinks")

void TGClass_DocumentLinks::InitProperties() { LoadClassCollection(TGClass_DocumentLink::StaticVarnikClass()); }

void TGClass_DocumentLinks::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocumentLink::StaticVarnikClass();
}

TGClass_DocumentLink* TGClass_DocumentLinks::Link(std::int32_t index) const { return MemberAs<TGClass_DocumentLink>(*this, index); }

// First link with the ID, or null.
TGClass_DocumentLink* TGClass_DocumentLinks::FindLink(std::int32_t id) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (Link(i) != nullptr && Link(i)->ADC_ID() == id) return Link(i);
  return nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_DocumentLinksChangeInfo, TG_Varnik, "TGClass_DocumentLinksChangeInfo")

void TGClass_DocumentLinksChangeInfo::InitProperties() {
  InitProperty<TG_PropertyString>(DstDatabasenameIdent);
  InitProperty<TG_PropertyString>(SrcProjectIDIdent);
  InitProperty<TG_PropertyString>(DstProjectIDIdent);
  InitProperty<TG_PropertyInt32>(SrcObjectIDIdent);
  InitProperty<TG_PropertyInt32>(DstObjectIDIdent);
  // Pairs of old and new document ID, held as name and value. ChangeInternalDocumentLinks reads
  // them to renumber the tree.
  InitVarnikClass<TGClass_StringList>(ADCIDMapIdent);
}

TGClass_StringList* TGClass_DocumentLinksChangeInfo::ADCIDMap() const {
  return ChildAs<TGClass_StringList>(*this, ADCIDMapIdent);
}

}  // namespace varnik
