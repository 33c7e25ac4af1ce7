// The transform item, its sub-items and the code lists: items, defaults, captions, run-time
// code lists, the editor's field help, the memory clean-up and the preparation by type.
#include "exchange/xml/XmlTransformItems.h"

#include <utility>

#include "core/model/ChildLookup.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "database/model/Database.h"
#include "exchange/xml/XmlDocument.h"
#include "sql/BASDatabase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "exchange/xml/XmlNodes.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// One slot serves both functions below, so the rules registered last answer for every transform
// item in the process. Before a registration the neutral rules are in force and loading a code
// list does nothing.
VARNIK_INTERFACE_SLOT(TransformRulesSlot, "RegisterXmlTransformRules", "XML transform items (exchange/xml)",
                      IXmlTransformRules);

}  // namespace

IXmlTransformRules& XmlTransformRules() { return TransformRulesSlot().Get(); }

// The caller owns the rules it gets back. A reference taken earlier from XmlTransformRules still
// points to those replaced rules, so they must outlive any preparation or export that is using
// them.
std::unique_ptr<IXmlTransformRules> RegisterXmlTransformRules(std::unique_ptr<IXmlTransformRules> ARules) {
  return TransformRulesSlot().Replace(std::move(ARules));
}

// Rows stand in the editor's order, which differs from the stored ordinals: Transform_Nothing is
// ordinal 2 but row 0, and Transform_Simple is ordinal 0 but row 1. Look a row up by its Type and
// never index the table with a type. A new type added without a row here leaves a zeroed last row,
// which reads as Transform_Simple; the search in GetUserClassName meets the real row first, and
// the new type gets no caption of its own.
const TTransformTypeCaption kTransformTypeCaptions[kTransformItemTypeCount] = {
    {Transform_Nothing, kMsgNoneText},
    {Transform_Simple, kMsgWithCodeTransformation},
    {Transform_Macro, kMsgWithoutCodeTransformation},
    {Transform_Table, kMsgGenerateSubnode},
    {Transform_LayerGenerator, kMsgGenerateLayerSubnodes},
    {Transform_SubLayer, kMsgGenerateSubLayerSubnodes},
    {Transform_LithoSEP3, kMsgGenerateLithologySEP3Subnodes},
    {Transform_LithoSachsen, kMsgGenerateSaxonyLithologySubnodes},
    {Transform_SingleLayerQuery, kMsgWithLayerQueries},
    {Transform_Coord, kMsgTransformCoordinates},
    {Transform_ColorSEP3, kMsgEvaluateSEP3LayerColors},
    {Transform_GeneseSEP3, kMsgFirstApplicableGeneticTerm},
    {Transform_PiezoGenerator, kMsgGeneratePiezometerSubnodes},
    {Transform_Piezo, kMsgGenerateCasingSubnodes},
    {Transform_WKTCoords, kMsgCreateWKTCoordinates},
    {Transform_TreeMatch, kMsgSearchCommonParentNodes},
};

// ---- Code lists ----

VARNIK_CLASS_DEFINE(TGClass_XML_TransformNode, TG_Varnik, "TGClass_XML_TransformNode")

void TGClass_XML_TransformNode::InitProperties() {
  InitProperty<TG_PropertyString>(SourceKeyIdent);
  InitProperty<TG_PropertyString>(DestKeyIdent);
}

// An entry with just one key keeps the arrow, so source "A" with no destination reads "A --> ".
// The general caption needs both keys to be empty.
std::string TGClass_XML_TransformNode::GetUserClassName() const {
  const std::string source = SourceKey();
  const std::string dest = DestKey();
  if (source.empty() && dest.empty()) return GetResourceText(kMsgUntitled);
  return source + " --> " + dest;
}

// The destination key takes no part in the order, so entries with the same source key compare as
// equal.
TVarValue TGClass_XML_TransformNode::GetSortValue() const { return TVarValue(SourceKey()); }

VARNIK_CLASS_DEFINE(TGClass_XML_TransformNodes, TG_Varnik, "TGClass_XML_TransformNodes")

void TGClass_XML_TransformNodes::InitProperties() { LoadClassCollection(TGClass_XML_TransformNode::StaticVarnikClass()); }

std::string TGClass_XML_TransformNodes::GetUserClassName() const { return GetResourceText(kMsgCodeList); }

TGClass_XML_TransformNode* TGClass_XML_TransformNodes::Entry(std::int32_t index) const {
  return MemberAs<TGClass_XML_TransformNode>(*this, index);
}

// Nothing checks for duplicates: a second entry with the same source key is added as well, and the
// look-ups then answer with the first one in stored order. The collection owns the entry; the
// returned pointer is for filling or changing it.
TGClass_XML_TransformNode* TGClass_XML_TransformNodes::AddTransformNode(std::string_view ASourceKey,
                                                                        std::string_view ADestKey) {
  // The static_cast holds because the collection is asked for exactly this class.
  auto* entry =
      static_cast<TGClass_XML_TransformNode*>(AddClassToCollection(TGClass_XML_TransformNode::StaticVarnikClass()));
  entry->SetSourceKey(ASourceKey);
  entry->SetDestKey(ADestKey);
  return entry;
}

VARNIK_CLASS_DEFINE(TGClass_XML_KeyListConfig, TG_Varnik, "TGClass_XML_KeyListConfig")

TGClass_XML_KeyListConfig::TGClass_XML_KeyListConfig() = default;

// A virtual call in a destructor stays at the level of the class being destroyed, so the clean-up
// has to be called here by the class that owns the members. Running it a second time after the
// framework has already freed the run-time part is harmless, as resetting an empty unique_ptr does
// nothing.
TGClass_XML_KeyListConfig::~TGClass_XML_KeyListConfig() { FreeRuntime(); }

void TGClass_XML_KeyListConfig::InitProperties() {
  InitProperty<TG_PropertyString>(DBFileNameIdent);
  InitProperty<TG_PropertyString>(KeyTableNameIdent);
  InitProperty<TG_PropertyString>(Fld_SourceKeyIdent);
  InitProperty<TG_PropertyString>(Fld_DestKeyIdent);
  InitProperty<TG_PropertyString>(Fld_ListDescriptorIdent);
}

void TGClass_XML_KeyListConfig::InitRuntime() { FTableNames = std::make_unique<TStringList>(); }

// Both members can be null from here on. KeyListDB and GetTableNames make theirs again when asked,
// so the object stays usable after a clean-up.
void TGClass_XML_KeyListConfig::FreeRuntime() {
  FKeyListDB.reset();  // closes the connection when it is open
  FTableNames.reset();
}

// Only the connection object is made here; no file is opened, which is left to the caller. The
// reference holds until FreeRuntime, after which the next call makes a new object.
TVDOBASDatabase& TGClass_XML_KeyListConfig::KeyListDB() {
  if (!FKeyListDB) FKeyListDB = std::make_unique<TVDOBASDatabase>(FDC_DataBase, "KeyListDB");
  return *FKeyListDB;
}

std::string TGClass_XML_KeyListConfig::GetUserClassName() const { return GetResourceText(kMsgCodeListDatabase); }

void TGClass_XML_KeyListConfig::GetTableNames(TStringList& AList, bool ReloadDatabase) {
  // The list is missing when InitRuntime has not run yet or FreeRuntime has already run.
  if (!FTableNames) FTableNames = std::make_unique<TStringList>();
  if (ReloadDatabase) {
    // The names are cleared before the file is checked, so after a changed, emptied or wrong path
    // the result is an empty list and not the tables of the file read before.
    FTableNames->Clear();
    const std::string file = DBFileName();
    if (!file.empty() && FileExists(file)) {
      // A local connection leaves the one from KeyListDB as it is, whatever file that has open,
      // and goes away at the end of this block, also when reading throws.
      TVDOBASDatabase connection(FDC_DataBase, "KeyListDB");
      connection.VDO_OpenMSAccessDataBase(file);
      connection.GetTableNames_AccessOnly(*FTableNames);
    }
  }
  // Without a reload this gives the names of the last reading, or an empty list when there was
  // none. The caller's earlier content is replaced in either case.
  AList.Assign(*FTableNames);
}

// ---- Sub-items ----

void TXmlRuntimeCodeList::Init(TG_Varnik& owner) {
  // The sub-item becomes the parent so that the list stands inside a document, which
  // InitNodesFromDB requires. Calling this again drops the old list with its entries.
  FNodes = TG_Varnik::CreateRuntime<TGClass_XML_TransformNodes>(&owner);
}

// The unique_ptr itself is handed over, so the helper can make or replace the list, and owner is
// the receiving sub-item and not the one copied from. The source's list may be null, when its
// run-time part has been freed.
void TXmlRuntimeCodeList::Assign(TG_Varnik& owner, const TXmlRuntimeCodeList& source) {
  owner.CheckAssignRuntimeClass(source.FNodes.get(), FNodes);
}

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_XML_TransformSubItem, TG_Varnik, "TGClass_XML_TransformSubItem")

std::string TGClass_XML_TransformSubItem::GetUserClassName() const {
  return GetResourceText(kMsgTransformationSettings);
}

// Looks at the direct parent only, unlike OwnerNode, which climbs. The result is null for a
// sub-item without a parent or with a parent of another class.
TGClass_XML_TransformItem* TGClass_XML_TransformSubItem::OwnerItem() const {
  return dynamic_cast<TGClass_XML_TransformItem*>(ParentVarnik);
}

// The way leads from the item to its node, the node's document and the document's object; a gap at
// any step gives null, so callers must check.
TGClass_VarnikObject* TGClass_XML_TransformSubItem::LocObj() const {
  const TGClass_XML_TransformItem* item = OwnerItem();
  return item != nullptr ? item->LocObj() : nullptr;
}

VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_XML_CodeListSubItem, TGClass_XML_TransformSubItem, "TGClass_XML_CodeListSubItem")

TGClass_XML_CodeListSubItem::~TGClass_XML_CodeListSubItem() { FreeRuntime(); }

// The list exists from here on but has no entries; they come with the preparation of the item. A
// non-null RuntimeNodes is therefore no sign that a code list was loaded.
void TGClass_XML_CodeListSubItem::InitRuntime() { FRuntimeNodes.Init(*this); }

void TGClass_XML_CodeListSubItem::FreeRuntime() { FRuntimeNodes.Free(); }

// Any code-list sub-item is accepted as the source, whatever its concrete class. For a source
// without a run-time list of this kind the own list stays unchanged.
void TGClass_XML_CodeListSubItem::AssignRuntime(const TG_Varnik& source) {
  if (const auto* item = dynamic_cast<const TGClass_XML_CodeListSubItem*>(&source))
    FRuntimeNodes.Assign(*this, item->FRuntimeNodes);
}

// A code list that was read but had no rows counts as not prepared, just like one that was never
// read.
bool TGClass_XML_CodeListSubItem::RuntimeNodesPrepared() const {
  return RuntimeNodes() != nullptr && RuntimeNodes()->Count() > 0;
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_Simple, TGClass_XML_CodeListSubItem, "TGClass_XML_TransformItem_Simple")

void TGClass_XML_TransformItem_Simple::InitProperties() {
  InitProperty<TG_PropertyString>(SourceTableIdent);
  InitProperty<TG_PropertyString>(MacroTextIdent);
  InitVarnikClass<TGClass_XML_TransformNodes>(InternalTransformNodesIdent);
  InitProperty<TG_PropertyByte>(ItemListTypeIdent);
  InitProperty<TG_PropertyString>(KeyListDescriptorIdent);
  InitProperty<TG_PropertyString>(MacroConditionIdent);
}

TGClass_XML_TransformNodes* TGClass_XML_TransformItem_Simple::InternalTransformNodes() const {
  return ChildAs<TGClass_XML_TransformNodes>(*this, InternalTransformNodesIdent);
}

// Chooses between the list loaded from the code-list database and the one stored in the template.
// The run-time list is null after FreeRuntime, so the result needs a check before use.
TGClass_XML_TransformNodes* TGClass_XML_TransformItem_Simple::TransformNodesForUse() const {
  return UseLinkedDBTable() ? RuntimeNodes() : InternalTransformNodes();
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_Table, TGClass_XML_TransformSubItem, "TGClass_XML_TransformItem_Table")

void TGClass_XML_TransformItem_Table::InitProperties() {
  InitProperty<TG_PropertyString>(SourceTableIdent);
  // A zero byte would mean gt_multiplyMyself, so the wanted default has to be written out. The
  // result of InitProperty guards it, so that the value is not set on every call.
  if (InitProperty<TG_PropertyByte>(GeneratorTypeIdent)) SetGeneratorType(gt_multiplySubnodes);
  InitProperty<TG_PropertyString>(RecordConditionIdent);
  InitProperty<TG_PropertyByte>(SourceTableTypeIdent);
  InitProperty<TG_PropertyByte>(CheckRecordCountIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_SingleLayerQuery, TG_Varnik,
                    "TGClass_XML_TransformItem_SingleLayerQuery")

void TGClass_XML_TransformItem_SingleLayerQuery::InitProperties() {
  InitProperty<TG_PropertyString>(SingleConditionIdent);
  InitProperty<TG_PropertyString>(DestKeyIdent);
}

std::string TGClass_XML_TransformItem_SingleLayerQuery::GetUserClassName() const {
  const std::string key = DestKey();
  return key.empty() ? GetResourceText(kMsgSingleCondition) : key;
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_SingleLayerQuerys, TG_Varnik,
                    "TGClass_XML_TransformItem_SingleLayerQuerys")

void TGClass_XML_TransformItem_SingleLayerQuerys::InitProperties() {
  LoadClassCollection(TGClass_XML_TransformItem_SingleLayerQuery::StaticVarnikClass());
}

std::string TGClass_XML_TransformItem_SingleLayerQuerys::GetUserClassName() const {
  return GetResourceText(kMsgXmlSingleConditions);
}

// Built like AddTransformNode: the condition and the key are stored unchecked, and the collection
// owns the query. With an empty key the query shows the general caption instead.
TGClass_XML_TransformItem_SingleLayerQuery* TGClass_XML_TransformItem_SingleLayerQuerys::AddCondition(
    std::string_view ACondition, std::string_view ADestKey) {
  auto* query = static_cast<TGClass_XML_TransformItem_SingleLayerQuery*>(
      AddClassToCollection(TGClass_XML_TransformItem_SingleLayerQuery::StaticVarnikClass()));
  query->SetSingleCondition(ACondition);
  query->SetDestKey(ADestKey);
  return query;
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_SLQ, TGClass_XML_TransformSubItem, "TGClass_XML_TransformItem_SLQ")

void TGClass_XML_TransformItem_SLQ::InitProperties() {
  InitProperty<TG_PropertyString>(SourceFieldIdent);
  InitVarnikClass<TGClass_XML_TransformItem_SingleLayerQuerys>(SingleLayerQuerysIdent);
}

TGClass_XML_TransformItem_SingleLayerQuerys* TGClass_XML_TransformItem_SLQ::SingleLayerQuerys() const {
  return ChildAs<TGClass_XML_TransformItem_SingleLayerQuerys>(*this, SingleLayerQuerysIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_Macro, TGClass_XML_TransformSubItem, "TGClass_XML_TransformItem_Macro")

void TGClass_XML_TransformItem_Macro::InitProperties() {
  InitProperty<TG_PropertyString>(MacroTextIdent);
  InitProperty<TG_PropertyString>(MacroConditionIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_Coord, TGClass_XML_CodeListSubItem, "TGClass_XML_TransformItem_Coord")

void TGClass_XML_TransformItem_Coord::InitProperties() {
  // Relies on the idents 1 to 6 being consecutive and all texts: the five macros, then the key
  // list descriptor. An ident of another kind placed inside this range would be created as a text,
  // which is why the byte ZCoordOption, ident 7, follows the loop.
  for (std::int32_t ident = Macro_SourceEPSGIdent; ident <= KeyListDescriptorIdent; ++ident)
    InitProperty<TG_PropertyString>(ident);
  InitProperty<TG_PropertyByte>(ZCoordOptionIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_ColorSEP3, TGClass_XML_CodeListSubItem,
                    "TGClass_XML_TransformItem_ColorSEP3")

void TGClass_XML_TransformItem_ColorSEP3::InitProperties() {
  InitProperty<TG_PropertyByte>(TargetIdent);
  InitProperty<TG_PropertyString>(KeyListDescriptorIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_GeneseSEP3, TGClass_XML_CodeListSubItem,
                    "TGClass_XML_TransformItem_GeneseSEP3")

void TGClass_XML_TransformItem_GeneseSEP3::InitProperties() { InitProperty<TG_PropertyString>(KeyListDescriptorIdent); }

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_WKTCoords, TGClass_XML_TransformSubItem,
                    "TGClass_XML_TransformItem_WKTCoords")

void TGClass_XML_TransformItem_WKTCoords::InitProperties() { InitProperty<TG_PropertyString>(MacroTextIdent); }

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem_TreeMatch, TGClass_XML_CodeListSubItem,
                    "TGClass_XML_TransformItem_TreeMatch")

void TGClass_XML_TransformItem_TreeMatch::InitProperties() {
  InitProperty<TG_PropertyString>(MacroTextIdent);
  // The comma is set under the same guard as the other defaults, so it does not overwrite the
  // separator each time this runs.
  if (InitProperty<TG_PropertyString>(SeparatorIdent)) SetSeparator(",");
  InitProperty<TG_PropertyString>(DicDescriptorIdent);
  InitProperty<TG_PropertyString>(KeyListDescriptorIdent);
}

// ---- The transform item ----

VARNIK_CLASS_DEFINE(TGClass_XML_TransformItem, TG_Varnik, "TGClass_XML_TransformItem")

void TGClass_XML_TransformItem::InitProperties() {
  // Transform_Nothing is ordinal 2, while a zero byte would mean Transform_Simple. Without this
  // default a new item would be taken for one with a code transformation.
  if (InitProperty<TG_PropertyByte>(TransformTypeIdent)) SetTransformType(Transform_Nothing);
  // The sub-items are created whatever the type is, and the methods below count on it: they use
  // the accessors' results without a null check. Leaving one out to save memory would break
  // OptimizeMemory and PrepareTransformItem.
  InitVarnikClass<TGClass_XML_TransformItem_Table>(XML_TransformItem_TableIdent);
  if (InitProperty<TG_PropertyByte>(UseForExportIdent)) SetUseForExport(true);
  InitVarnikClass<TGClass_XML_TransformItem_SLQ>(XML_TransformItem_SLQIdent);
  InitVarnikClass<TGClass_XML_TransformItem_Simple>(XML_TransformItem_SimpleIdent);
  InitVarnikClass<TGClass_XML_TransformItem_Macro>(XML_TransformItem_MacroIdent);
  InitVarnikClass<TGClass_XML_TransformItem_Coord>(XML_TransformItem_CoordIdent);
  InitVarnikClass<TGClass_XML_TransformItem_ColorSEP3>(XML_TransformItem_ColorSEP3Ident);
  InitVarnikClass<TGClass_XML_TransformItem_GeneseSEP3>(XML_TransformItem_GeneseSEP3Ident);
  InitVarnikClass<TGClass_XML_TransformItem_WKTCoords>(XML_TransformItem_WKTCoordsIdent);
  InitVarnikClass<TGClass_XML_TransformItem_TreeMatch>(XML_TransformItem_TreeMatchIdent);
}

// The stored byte is cast to the enum without a range check, so a value such as 200 can arrive
// here; it matches no row and gets the general caption. The search goes by Type because the rows
// are not in ordinal order.
std::string TGClass_XML_TransformItem::GetUserClassName() const {
  const TTransformItemType type = TransformType();
  for (const TTransformTypeCaption& caption : kTransformTypeCaptions)
    if (caption.Type == type)
      return GetResourceTextWithColonSpace(kMsgTransformation) + GetResourceText(caption.MessageID);
  return GetResourceText(kMsgTransformation);
}

TGClass_XML_TransformItem_Table* TGClass_XML_TransformItem::XML_TransformItem_Table() const {
  return ChildAs<TGClass_XML_TransformItem_Table>(*this, XML_TransformItem_TableIdent);
}
TGClass_XML_TransformItem_SLQ* TGClass_XML_TransformItem::XML_TransformItem_SLQ() const {
  return ChildAs<TGClass_XML_TransformItem_SLQ>(*this, XML_TransformItem_SLQIdent);
}
TGClass_XML_TransformItem_Simple* TGClass_XML_TransformItem::XML_TransformItem_Simple() const {
  return ChildAs<TGClass_XML_TransformItem_Simple>(*this, XML_TransformItem_SimpleIdent);
}
TGClass_XML_TransformItem_Macro* TGClass_XML_TransformItem::XML_TransformItem_Macro() const {
  return ChildAs<TGClass_XML_TransformItem_Macro>(*this, XML_TransformItem_MacroIdent);
}
TGClass_XML_TransformItem_Coord* TGClass_XML_TransformItem::XML_TransformItem_Coord() const {
  return ChildAs<TGClass_XML_TransformItem_Coord>(*this, XML_TransformItem_CoordIdent);
}
TGClass_XML_TransformItem_ColorSEP3* TGClass_XML_TransformItem::XML_TransformItem_ColorSEP3() const {
  return ChildAs<TGClass_XML_TransformItem_ColorSEP3>(*this, XML_TransformItem_ColorSEP3Ident);
}
TGClass_XML_TransformItem_GeneseSEP3* TGClass_XML_TransformItem::XML_TransformItem_GeneseSEP3() const {
  return ChildAs<TGClass_XML_TransformItem_GeneseSEP3>(*this, XML_TransformItem_GeneseSEP3Ident);
}
TGClass_XML_TransformItem_WKTCoords* TGClass_XML_TransformItem::XML_TransformItem_WKTCoords() const {
  return ChildAs<TGClass_XML_TransformItem_WKTCoords>(*this, XML_TransformItem_WKTCoordsIdent);
}
TGClass_XML_TransformItem_TreeMatch* TGClass_XML_TransformItem::XML_TransformItem_TreeMatch() const {
  return ChildAs<TGClass_XML_TransformItem_TreeMatch>(*this, XML_TransformItem_TreeMatchIdent);
}

// The climb starts at the parent and stops at the nearest node, passing over whatever lies
// between, such as the attribute that holds the item. An item without an enclosing node gets null,
// and so do Document and LocObj, which build on this.
TGClass_XML_Node* TGClass_XML_TransformItem::OwnerNode() const {
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* node = dynamic_cast<TGClass_XML_Node*>(parent)) return node;
  return nullptr;
}

TGClass_XML_Document* TGClass_XML_TransformItem::Document() const {
  const TGClass_XML_Node* node = OwnerNode();
  return node != nullptr ? node->Document() : nullptr;
}

TGClass_VarnikObject* TGClass_XML_TransformItem::LocObj() const {
  const TGClass_XML_Document* document = Document();
  return document != nullptr ? document->LocObj() : nullptr;
}

// The search begins with the item's own node and then goes up through its parents; the first node
// with a table or lithology type decides. For a macro node below a plain node below a table node,
// the first two are passed over and the third supplies the fields.
void TGClass_XML_TransformItem::GetPossibleFieldNames(TStringList& AList) const {
  for (const TGClass_XML_Node* node = OwnerNode(); node != nullptr; node = node->ParentNode()) {
    const TTransformItemType type = node->TransformType();
    // Below a lithology node the values come from the parts of a layer description and not from a
    // table, so three fixed names are offered. AList is cleared first in this branch only; the
    // table branch adds to what the list already holds.
    if (type == Transform_LithoSEP3 || type == Transform_LithoSachsen) {
      AList.Clear();
      for (const char* column : {"[ROCKNAME]", "[PERCENTAGE]", "[ROCKCOLOR]"}) AList.Add(column);
      return;
    }
    if (type != Transform_Table) continue;
    const std::string source = node->XML_TransformItem()->XML_TransformItem_Table()->SourceTable();
    const TGClass_VarnikObject* object = node->LocObj();
    // The nearest table node ends the search even when it can offer nothing, because its table is
    // named but unknown, its name is empty or there is no object. Fields of a table further up are
    // not offered in its place.
    if (source.empty() || object == nullptr) return;
    if (const TGClass_TableStructure* structure = object->TABLES_FindDataStructure(source))
      for (std::int32_t i = 0; i < structure->GetFieldDefs()->FieldCount(); ++i)
        AList.Add(structure->GetFieldDefs()->FieldDef(i)->Field_Name());
    return;
  }
}

// The emptied parts are lost for this object: if the type is changed afterwards, the sub-item of
// the new type starts without its conditions, codes or macro text. Call it once the type is
// settled. The other sub-items and the macro condition are kept.
void TGClass_XML_TransformItem::OptimizeMemory() {
  const TTransformItemType type = TransformType();
  if (type != Transform_SingleLayerQuery) XML_TransformItem_SLQ()->SingleLayerQuerys()->FreeAll();
  // Only the list in use is emptied, the run-time one for a linked database table and otherwise
  // the stored one. The null check covers a run-time list that has been freed.
  if (type != Transform_Simple)
    if (TGClass_XML_TransformNodes* nodes = XML_TransformItem_Simple()->TransformNodesForUse()) nodes->FreeAll();
  if (type != Transform_Macro) XML_TransformItem_Macro()->SetMacroText("");
}

// ---- Preparation by type ----

namespace {

// Null stands for both a document without a database and a database without definitions. The
// database keeps ownership of the definitions.
const TGClass_ObjectTypeDefinitions* DatabaseDefinitions(const TGClass_XML_Document& ADocument) {
  const TGClass_Database* database = ADocument.Database();
  return database != nullptr ? database->ObjectTypeDefinitions.get() : nullptr;
}

// The table type of a core structure of the database's definitions, when it exists.
void RegisterCoreTableType(TGClass_XML_Document& ADocument, std::string_view AStructure) {
  const TGClass_ObjectTypeDefinitions* definitions = DatabaseDefinitions(ADocument);
  if (definitions == nullptr || AStructure.empty()) return;
  // A name without a core structure is passed over silently, so a misspelt table in a template
  // raises no error here; its type is just not registered.
  if (const TGClass_TableStructure* structure = definitions->FindDefinitionsCoreStructure(AStructure))
    ADocument.RegisterNeededTableType(structure->GetDescription()->Tab_Type());
}

// Only the table names are used; the list of macros is there because ExtractMacros fills both.
// Names that are no core structures drop out in RegisterCoreTableType.
void RegisterMacroTables(TGClass_XML_Document& ADocument, std::string_view AText) {
  if (AText.empty()) return;
  TStringList macros;
  TStringList tables;
  ExtractMacros(AText, macros, &tables, false, false, false);
  for (std::int32_t i = 0; i < tables.Count(); ++i) RegisterCoreTableType(ADocument, tables[i]);
}

}  // namespace

// Without a document or without definitions nothing is registered or loaded, and nothing is raised
// even when DoRaiseExceptions is true. The flag matters only to the rules that load code lists.
void TGClass_XML_TransformItem::PrepareTransformItem(bool DoRaiseExceptions) {
  TGClass_XML_Document* document = Document();
  if (document == nullptr || DatabaseDefinitions(*document) == nullptr) return;
  IXmlTransformRules& rules = XmlTransformRules();
  switch (TransformType()) {
    case Transform_Simple: {
      TGClass_XML_TransformItem_Simple& simple = *XML_TransformItem_Simple();
      // A linked list is read from the code-list database into the run-time list, where
      // TransformNodesForUse finds it. A stored list needs no loading, just its search index.
      if (simple.UseLinkedDBTable())
        rules.InitRuntimeTransformNodes(simple, DoRaiseExceptions);
      else if (const TGClass_XML_TransformNodes* nodes = simple.InternalTransformNodes())
        nodes->PrepareSearch();  // the copies take the sorted index along
      // Needed for both kinds of list: where the codes come from says nothing about the table the
      // values come from. An empty table name is ignored.
      RegisterCoreTableType(*document, simple.SourceTable());
      break;
    }
    case Transform_Table: {
      const TGClass_XML_TransformItem_Table& table = *XML_TransformItem_Table();
      // An external table is registered by name, since the database's core structures, through
      // which the other branch finds a table type, are not consulted for it.
      if (table.SourceTableType() == stt_ExternalTable)
        document->RegisterNeededExternalTable(table.SourceTable());
      else
        RegisterCoreTableType(*document, table.SourceTable());
      break;
    }
    case Transform_Macro:
      RegisterMacroTables(*document, XML_TransformItem_Macro()->MacroText());
      // The condition may name tables that the text does not, so both are scanned.
      RegisterMacroTables(*document, XML_TransformItem_Macro()->MacroCondition());
      break;
    case Transform_LayerGenerator:
      // The generator has no sub-item that names its tables, so the types it needs are fixed here
      // and must be kept in step with what the generator reads.
      document->RegisterNeededTableType(19);
      document->RegisterNeededTableType(2);
      break;
    // With the neutral rules in force this call does nothing, the run-time list stays empty and
    // RuntimeNodesPrepared answers false. The same goes for the two SEP3 types below.
    case Transform_Coord: rules.InitRuntimeTransformNodes(*XML_TransformItem_Coord(), DoRaiseExceptions); break;
    case Transform_ColorSEP3: rules.InitRuntimeTransformNodes(*XML_TransformItem_ColorSEP3(), DoRaiseExceptions); break;
    case Transform_GeneseSEP3:
      rules.InitRuntimeTransformNodes(*XML_TransformItem_GeneseSEP3(), DoRaiseExceptions);
      break;
    case Transform_PiezoGenerator:
      // As with the layer generator, no property names the tables, so the four types are listed
      // here.
      for (std::uint16_t type : {3, 4, 5, 6}) document->RegisterNeededTableType(type);
      break;
    case Transform_WKTCoords: RegisterMacroTables(*document, XML_TransformItem_WKTCoords()->MacroText()); break;
    // This sub-item has two descriptors, DicDescriptor and KeyListDescriptor, and goes through a
    // rule of its own instead of the one that loads a single code list.
    case Transform_TreeMatch: rules.PrepareTreeMatch(*XML_TransformItem_TreeMatch(), DoRaiseExceptions); break;
    // Nothing is registered here for Transform_Nothing, the layer queries, the two lithology
    // types, the sub-layers and Transform_Piezo. A stored byte outside the enum ends here too.
    default: break;
  }
}

}  // namespace varnik
