// Documents in the tree: building, refreshing and searching a node's documents subtree, the
// document rows of a document, and the documents node and its elements.
#include "objects/tree/DocumentNodes.h"

#include <charconv>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "sql/DdlCommands.h"
#include "sql/DocumentSettings.h"

namespace varnik {

namespace {

// The store built here is a temporary, so the returned pointer must refer to settings that outlive
// it. The const_cast is needed because the store takes a non-const database. The result is null
// without a database, and callers also allow for null from the store.
const TGClass_DatabaseSettingsDocuments* DocumentSettingsOf(const TGClass_Database* ADatabase) {
  return ADatabase != nullptr ? TDocumentStore(*const_cast<TGClass_Database*>(ADatabase)).DOCUMENTS_GetObjectTypeDefs()
                              : nullptr;
}

// A document type that is not registered allows editing.
bool DocumentTypeAllowsEdit(const TGClass_Database* ADatabase, std::string_view AType) {
  // Without a database, settings or type list, types stays null, the loop is skipped and the
  // answer is true. The first entry whose extension matches decides, so a later duplicate has no
  // effect.
  const TGClass_DatabaseSettingsDocuments* settings = DocumentSettingsOf(ADatabase);
  const TGClass_DatabaseSettingsDocTypes* types = settings != nullptr ? settings->DatabaseSettingsDocTypes() : nullptr;
  for (std::int32_t i = 0; types != nullptr && i < types->Count(); ++i)
    if (const TGClass_DatabaseSettingsDocType* type = types->DocType(i);
        type != nullptr && SameTextAscii(type->DocExtension(), AType))
      return type->AllowEdit();
  return true;
}

// Looks at direct children only and returns the first match, so a documents node further down,
// below another object, is not found.
TVOMDB_Documents* DocumentsChild(const TVOM_Elementar& ANode) {
  for (TVOM_Elementar* child : ANode.ChildNodes())
    if (auto* documents = dynamic_cast<TVOMDB_Documents*>(child)) return documents;
  return nullptr;
}

// Mirrors the structure recursively. The root gets no element of its own, so its children hang
// directly below AParent: a root with folder A holding one document gives A below the documents
// node and the document below A.
void AddElements(TVOM_Elementar& AParent, TGClass_DocumentStructureNode& ANode, bool AIsRoot, bool AHideEmptyAuto) {
  TVOM_Elementar* parent = &AParent;
  if (!AIsRoot) {
    // An empty automatic folder is left out with everything below it.
    if (AHideEmptyAuto && ANode.IsFolder() && ANode.AddDocumentToPhysicalFolderOnly() && !ANode.FolderContainsDocuments())
      return;
    auto* element = AParent.AddChildNode<TVOMDB_DocumentElement>();
    // The element only refers to the structure node, which belongs to the documents node's
    // ADCObjects. It is set before the name is refreshed because the element takes its name and
    // image from it.
    element->DocumentStructureNode = &ANode;
    element->TreeViewUI_RefreshNodeName();
    parent = element;
  }
  for (std::int32_t i = 0; i < ANode.ChildCount(); ++i)
    if (TGClass_DocumentStructureNode* child = ANode.Child(i)) AddElements(*parent, *child, false, AHideEmptyAuto);
}

}  // namespace

bool IsGraphicDocumentType(std::string_view AType) {
  return SameTextAscii(AType, "VLO") || SameTextAscii(AType, "VGF") || SameTextAscii(AType, "VLL");
}

// ---- Documents of a node ----

TVOMDB_Documents* TVOM_Elementar::AddDocumentsNode() {
  // Returns null when there is no database, when the node has no link info, or when it has no
  // documents and is to be shown only with some. An existing documents node is not looked for, so
  // a caller that wants a replacement removes the old one first, as RefreshDocumentsNode does.
  TGClass_Database* database = GetDatabase();
  std::string prjID;
  std::string invID;
  bool readOnly = false;
  TADC_TreeEntryType linkType = AdcTet_Unknown;
  if (database == nullptr || !GetADCLinkInfo(prjID, invID, readOnly, linkType)) return nullptr;
  TDocumentStore store(*database);
  // The tables are checked or created before the settings and documents are read through the same
  // store.
  store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  const TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
  // The unique owner frees the node on an early return or an exception, up to the point where it
  // is moved into the tree.
  auto owned = TG_Varnik::CreateWithParent<TVOMDB_Documents>(this);
  TGClass_DocumentsOfObject& documents = *owned->ADCObjects;
  documents.PRJID = prjID;
  documents.INVID = invID;
  documents.DocumentsReadOnly = readOnly;
  documents.LinkType = linkType;
  documents.FolderStructureReadOnly = settings != nullptr && settings->FolderStructureReadOnly();
  documents.AllowEditAutoDocuments = settings != nullptr && settings->AllowEditAutoDocuments;
  documents.DocOwner = this;
  // Read before it joins the tree: a failure frees it and reaches the caller.
  store.DOCUMENTS_ReadDocumentsOfObject(documents);
  if (ShowDocumentsNodeOnlyIfDocsExists() &&
      (documents.DocumentItems() == nullptr || documents.DocumentItems()->Count() == 0))
    return nullptr;
  const bool hideEmptyAuto = settings != nullptr && settings->VOMHideEmptyAutoFolders();
  // The raw pointer is taken before the move empties owned. The reference documents stays usable
  // too, since only the ownership changes and not the object.
  TVOMDB_Documents* node = owned.get();
  // The update bracket must be closed on both paths, so the catch block ends it before passing the
  // exception on.
  TreeViewUI_BeginUpdate();
  try {
    AddOwnedChildNode(std::move(owned));
    if (TGClass_DocumentStructure* structure = documents.DocumentStructure(); structure != nullptr && structure->RootNode())
      AddElements(*node, *structure->RootNode(), true, hideEmptyAuto);
  } catch (...) {
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
  return node;
}

// The old documents node goes with all its elements, so pointers to them or to their document
// items must not be kept across this call. Afterwards the node may have no documents node at all,
// because AddDocumentsNode can return null.
void TVOM_Elementar::RefreshDocumentsNode() {
  if (TVOMDB_Documents* documents = DocumentsChild(*this)) RemoveChildNode(documents);
  AddDocumentsNode();
}

// Rebuilds only if the store shows documents for this node's link type; otherwise the subtree is
// left as it is.
void TVOM_Elementar::RefreshDocuments() {
  TGClass_Database* database = GetDatabase();
  if (database != nullptr && TDocumentStore(*database).DOCUMENTS_ShowDocumentsOnNode(GetADCLinkObjType()))
    RefreshDocumentsNode();
}

// Answers from the documents node already in the tree and does not read the database. False
// therefore also means that no documents node has been added yet.
bool TVOM_Elementar::HasDocuments() const {
  const TVOMDB_Documents* documents = DocumentsChild(*this);
  return documents != nullptr && documents->ADCObjects->DocumentItems() != nullptr &&
         documents->ADCObjects->DocumentItems()->Count() > 0;
}

// The walk starts at the node itself, so a node that is neither a documents node nor an element
// returns itself. From a document inside a folder it passes the element, the folder and the
// documents node to reach the owner.
TVOM_Elementar* TVOM_Elementar::GetDocumentsOwnerNode() const {
  for (const TVOM_Elementar* node = this; node != nullptr; node = node->ParentKnoten())
    if (dynamic_cast<const TVOMDB_Documents*>(node) == nullptr && dynamic_cast<const TVOMDB_DocumentElement*>(node) == nullptr)
      return const_cast<TVOM_Elementar*>(node);
  return nullptr;
}

// The predicate accepts document elements only, which is what makes the static_cast valid. The
// IsDocument test keeps out folders, whose ADC_ID is 0.
TVOMDB_DocumentElement* TVOM_Elementar::FindDocument(std::int32_t AADC_ID) {
  return static_cast<TVOMDB_DocumentElement*>(FindInSubtree([AADC_ID](TVOM_Elementar& node) {
    return dynamic_cast<TVOMDB_DocumentElement*>(&node) != nullptr && node.IsDocument() && node.ADC_ID() == AADC_ID;
  }));
}

void TVOM_Elementar::CheckADCPreviewOrSpecialMethod(const TGClass_DocumentItem& D) {
  const TGClass_Database* database = GetDatabase();
  // Adds the start row and makes it the default, but only if the type allows editing and
  // AddIconMethod returns a row. Note the argument order: the popup image comes before the caption
  // here and after it in AddIconMethod.
  auto startRow = [&](bool ignoreReadOnly, std::int32_t image, std::int32_t popupImage, std::int32_t caption) {
    if ((!D.IsReadOnly() || ignoreReadOnly) && database != nullptr && DocumentTypeAllowsEdit(database, D.ADC_TYPE()) &&
        AddIconMethod(CWT_ADCStartMethod, image, caption, popupImage) != nullptr)
      DefaultMethod = CWT_ADCStartMethod;
  };
  // The default chosen here is provisional, as a start row added below replaces it. An editable
  // RTF document first gets preview and then ends with start as default; a read-only one keeps
  // preview.
  if (D.IsNULL() || D.IsADCL()) {
    DefaultMethod = CWT_StartADCManager;
  } else if (!D.IsPDF() && !D.IsEGISMap() && !D.IsFileType("SHP") && !D.IsFileType("ECW")) {
    AddIconMethod(CWT_ADCPreview, 19, 2280);
    DefaultMethod = CWT_ADCPreview;
  }
  const bool graphic = IsGraphicDocumentType(D.ADC_TYPE());
  if (graphic && !IsHiddenMethod(CWT_ADCPrintGraphics)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (graphic && !IsHiddenMethod(CWT_GrfMain)) startRow(false, 26, 59, 2315);
  if (D.IsRTF()) startRow(false, 107, 14, 3302);
  // PDF and ADCL pass true, so a read-only document still gets its start row. The type must allow
  // editing even then.
  if (D.IsPDF()) startRow(true, 91, 266, 2890);
  if (D.IsADCL()) startRow(true, 22, 106, 2890);
  if (D.IsEGISMap() && !MethodIsActive(CWT_EGIS)) startRow(false, 55, 190, 4846);
}

bool TVOM_Elementar::ADCCanOpenInDocumentMethod(TMethodIdent ADCDocumentMethod, TGClass_DocumentItem*& ADCObject,
                                                TGClass_Database*& TheDataBase) const {
  // Both out parameters are set before any test, so they are filled in, possibly with null, even
  // when the answer is false.
  ADCObject = GetADCObject();
  TheDataBase = GetDatabase();
  if (ADCObject == nullptr || TheDataBase == nullptr) return false;
  switch (ADCDocumentMethod) {
    case CWT_GrfMain: return IsGraphicDocumentType(ADCObject->ADC_TYPE());
    case CWT_ADCRTF: return ADCObject->IsRTF();
    case CWT_FuncADCShowPDF: return ADCObject->IsPDF();
    case CWT_FuncADCShowADCL: return ADCObject->IsADCL();
    case CWT_EGIS: return ADCObject->IsEGISMap();
    case CWT_RebuildEGIS: return false;  // needs a running method
    // Methods not listed above accept any document, as long as the item and the database exist.
    default: return true;
  }
}

void TVOM_Elementar::ADCObjectOLEChange(const TGClass_DocumentItem& ADCObject) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !TDocumentStore(*database).DOCUMENTS_CheckDocumentRefresh()) return;
  const std::string name = database->DatabaseName();
  // The search serves as a visitor: several elements may show the same document, and each needs
  // the new values. Database name and ID must both match.
  FindInSubtree([&](TVOM_Elementar& node) {
    TGClass_DocumentItem* item = dynamic_cast<TVOMDB_DocumentElement*>(&node) != nullptr ? node.GetADCObject() : nullptr;
    if (item != nullptr && SameTextAscii(item->ADCLink_DatabaseName(), name) && item->ADC_ID() == ADCObject.ADC_ID()) {
      item->SetADC_DATETIME(ADCObject.ADC_DATETIME());
      item->SetADC_SIZE(ADCObject.ADC_SIZE());
      // Date and size are copied over, while the data held by the item are dropped because they
      // belong to the earlier state.
      item->ClearData();
    }
    return false;  // every node is visited
  });
}

void TVOM_Elementar::ADCGeneralChange(const TGClass_DocumentsOfObject& ADCObjects) {
  TGClass_Database* database = GetDatabase();
  if (database == nullptr || !TDocumentStore(*database).DOCUMENTS_CheckDocumentRefresh()) return;
  // Objects and measuring points compare their own ID and end the descent, so nothing below them
  // is visited. Projects and databases refresh themselves on a match and still pass the change on
  // to their children.
  if (auto* object = dynamic_cast<TVOMDB_Object*>(this)) {
    if (object->IsADCINVID(ADCObjects.INVID)) RefreshDocuments();
    return;
  }
  if (dynamic_cast<TVOMDB_MesPoint*>(this) != nullptr) {
    if (INV_ID() == ADCObjects.INVID) RefreshDocuments();
    return;
  }
  if (dynamic_cast<TVOMDB_Documents*>(this) != nullptr) return;
  if (dynamic_cast<TVOMDB_Project*>(this) != nullptr) {
    if (ADCObjects.INVID == kDocumentProjectINVID && PRJ_ID() == ADCObjects.PRJID) RefreshDocuments();
  } else if (dynamic_cast<TVOMDB_Database*>(this) != nullptr && ADCObjects.INVID == kDocumentDatabaseINVID) {
    RefreshDocuments();
  }
  // The refresh above can replace a child of this node, so it has to be finished before this loop
  // walks the child list.
  for (TVOM_Elementar* child : ChildNodes()) child->ADCGeneralChange(ADCObjects);
}

// ---- Documents node ----

VARNIK_CLASS_DEFINE(TVOMDB_Documents, TVOM_Elementar, "TVOMDB_Documents")

TVOMDB_Documents::TVOMDB_Documents() = default;
TVOMDB_Documents::~TVOMDB_Documents() = default;

void TVOMDB_Documents::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  // AddDocumentsNode dereferences ADCObjects right after creating the node, so it must exist once
  // initialisation is done.
  ADCObjects = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
}

void TVOMDB_Documents::FreeRuntime() {
  // The elements refer into the structure: they go first.
  RemoveChildNodes();
  ADCObjects.reset();
  TVOM_Elementar::FreeRuntime();
}

std::string TVOMDB_Documents::GetUserClassName() const { return GetResourceText(2857); }

std::string TVOMDB_Documents::GetDetails() const {
  const std::int32_t count = ADCObjects && ADCObjects->DocumentItems() ? ADCObjects->DocumentItems()->Count() : 0;
  return std::to_string(count) + " " + GetResourceText(4005);
}

namespace {

// Appends the matching IDs to AList without clearing it and tells whether there was one; a null
// AList makes it a pure test. With VGFOnly, a folder holding 4 of type VLO and 9 of type RTF adds
// "4" and answers true.
bool FolderIds(const TGClass_DocumentStructureNode* ANode, TStringList* AList, bool VGFOnly) {
  if (ANode == nullptr) return false;
  // The structure counts graphics as "VGF" only; the tree counts all three graphic types.
  TStringList ids;
  if (!ANode->GetFolderDocumentsList(&ids, false)) return false;
  bool any = false;
  for (std::int32_t i = 0; i < ids.Count(); ++i) {
    // The ID stays 0 if the text does not start with a number. The item looked up matters only for
    // the graphic filter; without it the ID text is passed on as it is.
    std::int32_t id = 0;
    std::from_chars(ids[i].data(), ids[i].data() + ids[i].size(), id);
    const TGClass_DocumentItem* item = ANode->FindDocument(id);
    if (VGFOnly && (item == nullptr || !IsGraphicDocumentType(item->ADC_TYPE()))) continue;
    any = true;
    if (AList != nullptr) AList->Add(ids[i]);
  }
  return any;
}

}  // namespace

bool TVOMDB_Documents::GetADCIds(TStringList* AList, bool VGFOnly) const {
  const TGClass_DocumentStructure* structure = ADCObjects ? ADCObjects->DocumentStructure() : nullptr;
  return structure != nullptr && FolderIds(structure->RootNode(), AList, VGFOnly);
}

bool TVOMDB_Documents::Publication_CanSHPExport() const {
  return !IsHiddenMethod(CWT_SHP_Export) && GetADCIds(nullptr, true);
}

void TVOMDB_Documents::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (GetADCIds(nullptr, true)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (Publication_CanSHPExport()) AddIconMethod(CWT_Publication, 150, 2277);
}

// ---- Document element ----

VARNIK_CLASS_DEFINE(TVOMDB_DocumentElement, TVOM_Elementar, "TVOMDB_DocumentElement")

void TVOMDB_DocumentElement::InitRuntime() {
  TVOM_Elementar::InitRuntime();
  // Until AddElements assigns the structure node, the element counts as neither folder nor
  // document, and it is read-only.
  DocumentStructureNode = nullptr;
  DefaultMethod = CWT_ADCPreview;
}

bool TVOMDB_DocumentElement::IsDocumentFolder() const {
  return DocumentStructureNode != nullptr && DocumentStructureNode->IsFolder();
}

bool TVOMDB_DocumentElement::IsDocument() const {
  // The item is checked as well, so GetADCObject returns non-null exactly when this is true.
  return DocumentStructureNode != nullptr && DocumentStructureNode->IsDocument() &&
         DocumentStructureNode->DocumentItem() != nullptr;
}

TGClass_DocumentItem* TVOMDB_DocumentElement::GetADCObject() const {
  return IsDocument() ? DocumentStructureNode->DocumentItem() : nullptr;
}

TGClass_DocumentsOfObject* TVOMDB_DocumentElement::GetADCObjects() const {
  return DocumentStructureNode != nullptr ? DocumentStructureNode->DocumentsOfObject() : nullptr;
}

std::string TVOMDB_DocumentElement::GetUserClassName() const {
  if (IsDocumentFolder()) return DocumentStructureNode->NodeName();
  if (const TGClass_DocumentItem* item = GetADCObject()) return item->ADC_NAME();
  return {};
}

std::int32_t TVOMDB_DocumentElement::GetImageIndex() const {
  return DocumentStructureNode != nullptr ? DocumentStructureNode->GetImageIndex() : 0;
}

std::string TVOMDB_DocumentElement::GetHint() const {
  const TGClass_DocumentItem* item = GetADCObject();
  return item != nullptr ? item->GetDocumentTypeName() : std::string();
}

std::int32_t TVOMDB_DocumentElement::ADC_ID() const {
  const TGClass_DocumentItem* item = GetADCObject();
  return item != nullptr ? item->ADC_ID() : 0;
}

bool TVOMDB_DocumentElement::IsReadOnly() const {
  return DocumentStructureNode == nullptr || DocumentStructureNode->IsReadOnly();
}

bool TVOMDB_DocumentElement::GetADCIds(TStringList* AList, bool VGFOnly) const {
  const TGClass_DocumentItem* item = GetADCObject();
  // An element without an item is treated as a folder, and FolderIds answers false for a missing
  // structure node.
  if (item == nullptr) return FolderIds(DocumentStructureNode, AList, VGFOnly);
  if (VGFOnly && !IsGraphicDocumentType(item->ADC_TYPE())) return false;
  if (AList != nullptr) AList->Add(std::to_string(item->ADC_ID()));
  return true;
}

void TVOMDB_DocumentElement::CloseADCData() {
  if (TGClass_DocumentItem* item = GetADCObject()) {
    item->UnLoadData();
    item->UnPrepareData();
  }
}

void TVOMDB_DocumentElement::RefreshDocuments() {
  TGClass_Database* database = GetDatabase();
  // Hands the refresh to the node that owns the documents subtree. That refresh removes the
  // documents node together with this element, so nothing may use this object after the call.
  auto* documents = NearestOfClass<TVOMDB_Documents>();
  TVOM_Elementar* owner = documents != nullptr ? documents->ParentKnoten() : nullptr;
  if (database != nullptr && owner != nullptr &&
      TDocumentStore(*database).DOCUMENTS_ShowDocumentsOnNode(owner->GetADCLinkObjType()))
    owner->RefreshDocuments();
}

TVOMDB_DocumentElement* TVOMDB_DocumentElement::GetDocumentFolder() {
  // A document directly below the documents node has no folder and gives null, because that parent
  // is not a document element.
  if (IsDocumentFolder()) return this;
  auto* parent = dynamic_cast<TVOMDB_DocumentElement*>(ParentKnoten());
  return parent != nullptr && parent->IsDocumentFolder() ? parent : nullptr;
}

bool TVOMDB_DocumentElement::Publication_CanSHPExport() const {
  // Limited to folders: GetADCIds would also answer true for a single graphic document.
  return !IsHiddenMethod(CWT_SHP_Export) && IsDocumentFolder() && GetADCIds(nullptr, true);
}

void TVOMDB_DocumentElement::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  // Without a structure node only the inherited methods are offered.
  if (DocumentStructureNode == nullptr) return;
  if (const TGClass_DocumentItem* item = GetADCObject()) CheckADCPreviewOrSpecialMethod(*item);
  AddIconMethod(CWT_StartADCManager, 88, 2843);
  if (IsDocumentFolder() && GetADCIds(nullptr, true)) AddIconMethod(CWT_ADCPrintGraphics, 129, 4358);
  if (Publication_CanSHPExport()) AddIconMethod(CWT_Publication, 150, 2277);
}

void ProvideDocumentNodeClasses() {
  ProvideVarnikClass(kTVOMDB_DocumentsClassID, TVOMDB_Documents::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_DocumentElementClassID, TVOMDB_DocumentElement::StaticVarnikClass());
}

}  // namespace varnik
