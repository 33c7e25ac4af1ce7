// The description of a layer or sub-layer and its ground types: the property items follow the
// configured ground type; a ground type is shown, edited, validated and translated through a
// table structure built from its configuration.
#include "core/model/ClassIds.h"
#include "objects/grounddesc/GroundDescLayers.h"

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMask.h"
#include "catalogues/sep3/SEP3SyntaxCheck.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/NumberText.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "objects/location/VarnikObject.h"
#include "core/model/Variant.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescXmlNode.h"

namespace varnik {
namespace {

// Turns the configured ground type of a layer or sub-layer into names, input masks, XML and
// validation. A ground type stores a number and a collection of property items; its configuration
// is looked up through the enclosing layer data on demand, so a detached object finds none. From
// that configuration a temporary table structure is built, and a matching temporary record carries
// depths and values into translation. The display name is cached until a refresh clears it. The
// description above the ground types holds the interbedding code and keeps the number of ground
// types in step with it.
constexpr std::string_view kNotInterbedded = "no";
// Option bits 8 (LayerHasComponents) and 10 (IsClassData).
constexpr std::uint32_t kGroundTypeTableOptions = 1280;
constexpr std::uint16_t kLayerTableType = 2;
// Length given to every property's text field; CheckProperties hands it on from the field as
// InFieldMaxLen, so structure and validation share one limit.
constexpr std::uint8_t kPropertyFieldLength = 254;
// Set on a property field only when the property names a dictionary; free-text fields get option
// 0.
constexpr std::uint32_t kDictionaryFieldOption = 4;

}  // namespace

// ---- TGClass_UGL_GroundType ----

VARNIK_CLASS_DEFINE(TGClass_UGL_GroundType, TG_Varnik, "TGClass_UGL_GroundType")

void TGClass_UGL_GroundType::InitProperties() {
  InitProperty<TG_PropertyWord16>(GroundTypeIDIdent);
  // The collection class is found through the class registry by its ID, so the items are handled
  // here as plain TG_Varnik objects and read through their property identifiers.
  InitVarnikClass(RegisteredClassOf(kUGL_PropertiesClassID), UGL_PropertiesIdent);
  // The GUID is written only when InitProperty returns true. Setting it unconditionally would
  // replace an identity the object already has.
  if (InitProperty<TG_PropertyString>(UGL_GroundTypeIDIdent)) SetPVString(UGL_GroundTypeIDIdent, NewGUIDString());
}

// An empty string marks the name as not yet built; GetUserClassName builds it on the next request.
void TGClass_UGL_GroundType::InitRuntime() { FRuntimeClassNameDescription.clear(); }

// Adds property items that the configuration links but the object lacks. Passing false keeps
// stored items that are no longer linked, so their values are not lost here. Number 0 means no
// ground type is set, and nothing is prepared.
void TGClass_UGL_GroundType::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (GroundTypeID() != 0) PrepareNeededProperties(GroundTypeID(), false);
}

// Gives null when the object is absent or of another type; the methods below test for this before
// using it.
TG_Varnik* TGClass_UGL_GroundType::UGL_Properties() const {
  return dynamic_cast<TG_Varnik*>(GetObject(UGL_PropertiesIdent));
}

// Counts 0 without a collection, so loops over the properties need no null check of their own.
std::int32_t TGClass_UGL_GroundType::PropertyCount() const {
  const TG_Varnik* properties = UGL_Properties();
  return properties != nullptr ? properties->Count() : 0;
}

// Checks the range itself and answers null for a bad index, a missing collection or a member of
// another type.
TG_Varnik* TGClass_UGL_GroundType::Property(std::int32_t index) const {
  const TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr || index < 0 || index >= properties->Count()) return nullptr;
  return dynamic_cast<TG_Varnik*>(properties->At(index));
}

// Linear search by the numeric property ID. With duplicate IDs the first item wins, so later ones
// are neither read nor reported by callers that search this way.
TG_Varnik* TGClass_UGL_GroundType::FindPropertyItem(std::uint16_t APropertyID) const {
  const TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr) return nullptr;
  for (std::int32_t i = 0; i < properties->Count(); ++i)
    if (auto* property = dynamic_cast<TG_Varnik*>(properties->At(i)))
      if (property->GetPVWord16(kUGLPropertyGUIDIdent) == APropertyID) return property;
  return nullptr;
}

// Appends without looking for an existing item with the same ID. PrepareNeededProperties calls
// FindPropertyItem first to avoid duplicates; other callers have to do the same.
TG_Varnik* TGClass_UGL_GroundType::AddPropertyItem(std::uint16_t APropertyID, std::string_view AValue) {
  TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr) return nullptr;
  TG_Varnik* property = properties->AddClassToCollection(kUGL_PropertyClassID);
  if (property == nullptr) return nullptr;
  property->SetPVWord16(kUGLPropertyGUIDIdent, APropertyID);
  property->SetPVString(kUGLPropValueIdent, AValue);
  return property;
}

TGClass_UGL_LayerData* TGClass_UGL_GroundType::UGL_LayerData() const {
  return GetParentClass<TGClass_UGL_LayerData>();
}

// Walks from the ground type to its layer data, from there to the standard chosen by the borehole,
// and then to that standard's ground types. A break anywhere in the chain gives null.
const TGClass_UGL_Conf_GroundTypes* TGClass_UGL_GroundType::UGL_Conf_GroundTypes() const {
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  const TGClass_UGL_Conf_Standard* standard = layerData != nullptr ? layerData->UGL_Conf_Standard() : nullptr;
  return standard != nullptr ? standard->UGL_Conf_GroundTypes() : nullptr;
}

namespace {

// The number is wrapped as a value and compared with the GroundTypeIDIdent property of the
// collection's members. An unknown number or a missing collection gives null.
const TGClass_UGL_Conf_GroundType* FindConfGroundType(const TGClass_UGL_Conf_GroundTypes* groundTypes,
                                                      std::uint16_t id) {
  if (groundTypes == nullptr) return nullptr;
  return dynamic_cast<const TGClass_UGL_Conf_GroundType*>(
      groundTypes->CollectionClassItemByValue(TGClass_UGL_Conf_GroundType::GroundTypeIDIdent, TVarValue(id)));
}

// Finds how a ground type uses a property, such as whether it is required. Null means that this
// ground type does not link the property, which is normal for items kept from an earlier choice.
const TGClass_UGL_Conf_PropertyLink* FindConfLink(const TGClass_UGL_Conf_GroundType* conf, std::uint16_t propertyID) {
  if (conf == nullptr) return nullptr;
  const TGClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i)
    if (const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i); link != nullptr && link->PropertyID() == propertyID)
      return link;
  return nullptr;
}

}  // namespace

// Resolved anew on each call, so a changed ground type number or standard takes effect without any
// cache to reset.
const TGClass_UGL_Conf_GroundType* TGClass_UGL_GroundType::UGL_Conf_GroundType() const {
  return FindConfGroundType(UGL_Conf_GroundTypes(), GroundTypeID());
}

// Either list pointer may be null when the caller needs just the configurations. A list is filled
// only if its configuration was found, so an unknown number leaves the list as it was passed in.
void TGClass_UGL_GroundType::GetActAndNewConfGroundType(std::uint16_t NewGroundTypeID,
                                                        const TGClass_UGL_Conf_GroundType*& ActConfGroundType,
                                                        const TGClass_UGL_Conf_GroundType*& NewConfGroundType,
                                                        TStringList* ActGUIDList, TStringList* NewGUIDList) const {
  const TGClass_UGL_Conf_GroundTypes* groundTypes = UGL_Conf_GroundTypes();
  ActConfGroundType = FindConfGroundType(groundTypes, GroundTypeID());
  NewConfGroundType = FindConfGroundType(groundTypes, NewGroundTypeID);
  if (ActGUIDList != nullptr && ActConfGroundType != nullptr)
    ActConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*ActGUIDList);
  if (NewGUIDList != nullptr && NewConfGroundType != nullptr)
    NewConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*NewGUIDList);
}

// Tells whether changing the ground type would drop values the user filled in. Suppose the current
// type links 3, 5 and 8, the new one links 5, item 3 has a value and item 8 is empty: the result
// is true and LooseNames holds the name of 3. An unknown new number links nothing, so every filled
// property of the current type counts. An unknown current number gives false.
bool TGClass_UGL_GroundType::CheckLooseProperties(std::uint16_t NewGroundTypeID, std::string& LooseNames) const {
  LooseNames.clear();
  const TGClass_UGL_Conf_GroundType* actual = nullptr;
  const TGClass_UGL_Conf_GroundType* next = nullptr;
  TStringList actualIDs, newIDs;
  GetActAndNewConfGroundType(NewGroundTypeID, actual, next, &actualIDs, &newIDs);
  if (actual == nullptr) return false;
  bool result = false;
  const TGClass_UGL_Conf_PropertyLinks* links = actual->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i);
    // The ID lists are searched by field name, which works because a link's field name and its
    // entry in the ID list are the same text.
    if (link == nullptr || newIDs.IndexOf(link->StructureFieldName()) >= 0) continue;
    const TG_Varnik* property = FindPropertyItem(link->PropertyID());
    // Items are created empty for every link, so an item that exists but has no value loses
    // nothing.
    if (property == nullptr || property->GetPVString(kUGLPropValueIdent).empty()) continue;
    // Set before the name is looked up: the result can be true while LooseNames stays empty, when
    // the property has no configuration or no name.
    result = true;
    if (const TGClass_UGL_Conf_Property* conf = link->UGL_Conf_Property())
      if (!conf->Name().empty()) LooseNames += conf->Name() + "\r\n";
  }
  return result;
}

// Brings the items in line with the links of the given ground type, but does not store that number
// itself. With items 3 and 5 and new links 5 and 8, deleting gives 5 and 8, while not deleting
// gives 3, 5 and 8. Item 5 keeps its value in both cases, because only missing items are added.
void TGClass_UGL_GroundType::PrepareNeededProperties(std::uint16_t NewGroundTypeID, bool DeleteNotNeededProperties) {
  const TGClass_UGL_Conf_GroundType* conf = FindConfGroundType(UGL_Conf_GroundTypes(), NewGroundTypeID);
  TStringList neededIDs;
  // For an unknown ground type the list stays empty, so the deletion below, when requested,
  // removes every item.
  if (conf != nullptr) conf->UGL_Conf_PropertyLinks()->GetPropertyIDList(neededIDs);
  TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr) return;
  // Runs from the end because freeing an item moves the later ones down; counting upwards would
  // skip the neighbour of each freed item.
  if (DeleteNotNeededProperties)
    for (std::int32_t i = properties->Count() - 1; i >= 0; --i) {
      const TG_Varnik* property = Property(i);
      if (property == nullptr ||
          neededIDs.IndexOf(std::to_string(property->GetPVWord16(kUGLPropertyGUIDIdent))) < 0)
        properties->AtFree(i);
    }
  // Stands after the deletion on purpose: an unknown ground type can still clear the old items, it
  // just has none to add.
  if (conf == nullptr) return;
  const TGClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i)
    if (const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i))
      if (FindPropertyItem(link->PropertyID()) == nullptr) AddPropertyItem(link->PropertyID());
}

// Builds the name on first use. A ground type whose name comes out empty is built again on every
// call, since empty also stands for not built.
std::string TGClass_UGL_GroundType::GetUserClassName() const {
  if (FRuntimeClassNameDescription.empty()) CreateClassNameDescriptionRecord(nullptr);
  return FRuntimeClassNameDescription;
}

// Fills the cached name in two stages: first the localized configured name, then the text
// translated from the record if that is not empty. A given record supplies the values to
// translate; with null a temporary one is made from the stored items. Without a configuration the
// name ends up empty.
void TGClass_UGL_GroundType::CreateClassNameDescriptionRecord(const TGClass_Record* ARecord) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  std::string fallback;
  std::unique_ptr<TGClass_TableStructure> structure;
  if (conf != nullptr) {
    // The English name is set on a copy: the shared configuration stays as it was loaded.
    if (const TGClass_LocalizeStrings* names = conf->Name_LocalizeStrings()) {
      std::unique_ptr<TG_Varnik> copy = names->CreateRootClassCopy();
      auto* localized = static_cast<TGClass_LocalizeStrings*>(copy.get());
      // The configured name serves as the English entry before the automatic language choice is
      // made, so it is among the texts that choice can draw on.
      localized->SetString(gstr_english, conf->Name());
      fallback = localized->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic);
    } else {
      fallback = conf->Name();
    }
    structure = GroundTypeTableStructureNeeded();
  }
  // Stored before the early return, so a ground type outside a Varnik object still shows its plain
  // name.
  FRuntimeClassNameDescription = fallback;
  TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  if (structure == nullptr || object == nullptr) return;
  // Declared outside the condition because it owns the record that the raw pointer refers to until
  // the translation has finished.
  std::unique_ptr<TGClass_Record> temporary;
  auto* record = const_cast<TGClass_Record*>(ARecord);
  if (record == nullptr) {
    temporary = CreateRuntimeStructureRecord(*structure);
    record = temporary.get();
  }
  const std::string translated = object->TRANSLATE_RecordData(conf->ClassNameDescriptionMacro(), 0, CurrentUnitSystem(),
                                                              record, structure.get(), TSVO_TransOpts{});
  if (!translated.empty()) FRuntimeClassNameDescription = translated;
}

// The base class does the paste. Only a paste that replaces this object needs the follow-up: the
// cached name is dropped first, then the owner's description is checked, so a text generator
// asking for the name gets the pasted values.
void TGClass_UGL_GroundType::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
  if (insertOption != tclpo_PasteClass) return;
  TreeViewUI_RefreshNodeName();
  CheckCalcDescription();
}

// The ID is the ground type number alone; two entries of the same ground type give the same ID
// even if their property values differ.
bool TGClass_UGL_GroundType::CollectionCompareItemID(std::string& id) const {
  id = std::to_string(GroundTypeID());
  return true;
}

// Clears the cached name and lets the owning node refresh itself, since the owner's node text
// contains the ground type's name. Call it after changing a property value, or GetUserClassName
// keeps returning the old text.
void TGClass_UGL_GroundType::TreeViewUI_RefreshNodeName() {
  FRuntimeClassNameDescription.clear();
  // The sub-layer is tested first because it lies inside a layer itself; testing for the layer
  // first would refresh the main layer for a sub-layer's ground type.
  if (TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>()) {
    subLayer->TreeViewUI_RefreshNodeName();
  } else if (TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>()) {
    layer->TreeViewUI_RefreshNodeName();
  }
}

// Passes the change to the nearest owner, sub-layer before layer. The owner then either generates
// its text again or, for a user-written text, marks it as needing a check.
void TGClass_UGL_GroundType::CheckCalcDescription() {
  if (TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>()) {
    subLayer->CheckAutoCalcDescription();
  } else if (TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>()) {
    layer->CheckAutoCalcDescription();
  }
}

// Builds a new structure that the caller owns: the system structure's fields followed by one text
// field per linked property. Null is returned without a configuration or without the system
// structure, and callers take that as nothing to translate or validate.
std::unique_ptr<TGClass_TableStructure> TGClass_UGL_GroundType::GroundTypeTableStructureNeeded() const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  const TGClass_UGL_Conf* config = conf != nullptr ? conf->GetParentClass<TGClass_UGL_Conf>() : nullptr;
  if (config == nullptr) return nullptr;
  const TGClass_TableStructure* system = GetSystemStructure("LOCDEPTN");
  if (system == nullptr) return nullptr;
  auto structure = TG_Varnik::CreateRuntime<TGClass_TableStructure>();
  // Works on a copy, as the system structure is shared and must not gain the property fields of
  // one ground type.
  structure->AssignClass(system);
  TGClass_TableDescription* description = structure->GetDescription();
  description->SetTab_Desc(config->ConfDescriptor);
  if (TGClass_LocalizeStrings* names = description->DisplayName_LocalizeStrings()) names->SetupNew(config->ConfDescriptor);
  description->SetTab_Opt(kGroundTypeTableOptions);
  description->SetTab_Type(kLayerTableType);
  const TGClass_UGL_Conf_Standard* standard = conf->GetParentClass<TGClass_UGL_Conf_Standard>();
  // The language comes from the standard that contains the ground type; a ground type outside a
  // standard gets the default class language.
  description->SetTab_Language(
      static_cast<std::uint16_t>(standard != nullptr ? standard->ClassLanguage() : kUGLDefaultClassLanguage));
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const TGClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i);
    const TGClass_UGL_Conf_Property* property = link != nullptr ? link->UGL_Conf_Property() : nullptr;
    // A link whose property is not configured gets no field. Code that searches fields by property
    // ID must therefore accept that none is found.
    if (property == nullptr) continue;
    // Records and validation look this field up by the property ID written as a decimal number, so
    // the link's field name has to be exactly that text, such as 37 for ID 37.
    TGClass_FieldDef* field = fields.AddTextFieldDef(link->StructureFieldName(), kPropertyFieldLength, "");
    const std::string dictionary = property->Dictionary();
    field->SetField_Dic(dictionary);
    field->SetField_Opt(dictionary.empty() ? 0 : kDictionaryFieldOption);
  }
  return structure;
}

// Fills a record with the owner's depths and the property values as texts. A sub-layer sets both
// depths, a main layer just the lower one; a bottom of 2.5 is written as 2.50. Outside any layer
// the record is returned without values, not as null.
std::unique_ptr<TGClass_Record> TGClass_UGL_GroundType::CreateRuntimeStructureRecord(
    TGClass_TableStructure& TableStructure) const {
  auto record = TG_Varnik::CreateRuntime<TGClass_Record>();
  const TGClass_FieldDefs& fields = *TableStructure.GetFieldDefs();
  const auto setDepth = [&](std::string_view name, double value) {
    const std::int32_t index = fields.FindFieldIndex(name);
    // The depth fields come from the copied system structure; a field that it does not have is
    // passed over.
    if (index >= 0) record->SetValue(index, FloatToStrFixedPoint(value, 2));
  };
  if (const TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>()) {
    setDepth("DEPTHFROM", subLayer->Top());
    setDepth("DEPTHTO", subLayer->Bottom());
  } else if (const TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>()) {
    setDepth("DEPTHTO", layer->Bottom());
  } else {
    return record;
  }
  for (std::int32_t i = 0; i < PropertyCount(); ++i)
    if (const TG_Varnik* property = Property(i)) {
      const std::int32_t index = fields.FindFieldIndex(std::to_string(property->GetPVWord16(kUGLPropertyGUIDIdent)));
      // Items kept from an earlier ground type have no field in this structure and stay out of the
      // record.
      if (index >= 0) record->SetValue(index, property->GetPVString(kUGLPropValueIdent));
    }
  return record;
}

// The way back from an edited record. Values go only into items that already exist and have a
// field; no item is created, items without a field keep their value, and depths are not taken
// over. An emptied field empties the item's value.
void TGClass_UGL_GroundType::FromRuntimeStructureRecord(TGClass_TableStructure& TableStructure,
                                                        const TGClass_Record& ARecord) {
  const TGClass_FieldDefs& fields = *TableStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < PropertyCount(); ++i)
    if (TG_Varnik* property = Property(i)) {
      const std::int32_t index = fields.FindFieldIndex(std::to_string(property->GetPVWord16(kUGLPropertyGUIDIdent)));
      if (index >= 0) property->SetPVString(kUGLPropValueIdent, ARecord.GetValue(index));
    }
}

// Gives both objects or neither: on failure both pointers are reset, so a caller may test the
// result alone. The caller owns the two objects.
bool TGClass_UGL_GroundType::CreateStructureAndRuntimeRecord(std::unique_ptr<TGClass_TableStructure>& TableStructure,
                                                             std::unique_ptr<TGClass_Record>& RuntimeRecord) const {
  TableStructure = GroundTypeTableStructureNeeded();
  RuntimeRecord = TableStructure != nullptr ? CreateRuntimeStructureRecord(*TableStructure) : nullptr;
  if (TableStructure != nullptr && RuntimeRecord != nullptr) return true;
  RuntimeRecord.reset();
  TableStructure.reset();
  return false;
}

namespace {

constexpr std::int16_t kMaskLeft = 10;
constexpr std::int16_t kMaskRowHeight = 25;
constexpr std::int16_t kMaskItemHeight = 20;

// Row 0 starts at 10 and row 3 at 85. Items are 20 high in rows of 25, which leaves a gap of 5
// between them.
std::int16_t MaskRowTop(std::int32_t row) { return static_cast<std::int16_t>(row * kMaskRowHeight + 10); }

// Finds the heading that belongs above a property's row. The first header for the property counts;
// null means the row has no heading.
const TGClass_UGL_Conf_MaskHeader* FindMaskHeader(const TGClass_UGL_Conf_GroundType& conf, std::uint16_t propertyID) {
  const TGClass_UGL_Conf_MaskHeaders* headers = conf.MaskHeaders();
  if (headers == nullptr) return nullptr;
  for (std::int32_t i = 0; i < headers->Count(); ++i)
    if (const auto* header = dynamic_cast<const TGClass_UGL_Conf_MaskHeader*>(headers->At(i));
        header != nullptr && header->GUIDValue() == propertyID)
      return header;
  return nullptr;
}

}  // namespace

// Lays out one row of label and edit field per visible property, with an extra row for a heading
// where one is configured. With LabelWidth 150 the label covers 10 to 160, the edit field 170 to
// 370, and the mask is 390 wide. Null is returned without a configuration.
std::unique_ptr<TGClass_Mask> TGClass_UGL_GroundType::InputMaskNeeded(bool AForSubLayer, std::int32_t LabelWidth) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (conf == nullptr) return nullptr;
  auto mask = TG_Varnik::CreateRuntime<TGClass_Mask>();
  mask->SetDescriptor("$_UGLRT");
  mask->SetName(conf->Name());
  if (TGClass_LocalizeStrings* caption = mask->CaptionLocalizeStrings()) caption->SetString(gstr_english, conf->Name());
  auto* page = static_cast<TGClass_MaskPage*>(mask->MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
  page->CaptionLocalizeStrings()->SetString(gstr_english, GetResourceTextInLanguage(kMsgUGLProperties, gstr_english));
  TGClass_MaskItems* items = page->MaskItems();
  // Positions are 16-bit. The largest value derived from the label width is LabelWidth + 240,
  // which has to fit that range.
  const auto width = [](std::int32_t value) { return static_cast<std::int16_t>(value); };
  std::int32_t row = 0;
  const TGClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i);
    const TGClass_UGL_Conf_Property* property = link != nullptr ? link->UGL_Conf_Property() : nullptr;
    // Main layers and sub-layers have separate visibility flags. A hidden property is left before
    // its heading is made and before the row is counted, so it leaves no gap.
    if (property == nullptr || !(AForSubLayer ? link->SubVisible() : link->MainVisible())) continue;
    if (const TGClass_UGL_Conf_MaskHeader* header = FindMaskHeader(*conf, link->PropertyID());
        header != nullptr && header->MaskItem_Label() != nullptr) {
      // The configured label is copied, since its position and header flag are set for this mask
      // and the configuration is shared.
      auto* title = static_cast<TGClass_MaskItem_Label*>(items->AddClassCopyToCollection(header->MaskItem_Label()));
      // The heading spans label and edit field: starting at 10 with a width of LabelWidth + 210,
      // it ends where the edit field ends.
      title->Position()->SetBounds(kMaskLeft, MaskRowTop(row), width(LabelWidth + 210), kMaskItemHeight);
      title->IsGroundDescriptionHeader = true;
      ++row;
    }
    auto* label = static_cast<TGClass_MaskItem_Label*>(items->AddClassToCollection(TGClass_MaskItem_Label::StaticVarnikClass()));
    label->Position()->SetBounds(kMaskLeft, MaskRowTop(row), width(LabelWidth), kMaskItemHeight);
    if (const TGClass_LocalizeStrings* names = property->Name_LocalizeStrings())
      label->LabelLocalizeStrings()->AssignClass(names);
    // Set after the names are assigned; the other way round, the assignment would overwrite the
    // English text.
    label->LabelLocalizeStrings()->SetString(gstr_english, property->Name());
    label->UGLPropertyGUID = link->PropertyID();
    auto* edit = static_cast<TGClass_MaskItem_Edit*>(items->AddClassToCollection(TGClass_MaskItem_Edit::StaticVarnikClass()));
    edit->Position()->SetBounds(width(LabelWidth + 20), MaskRowTop(row), 200, kMaskItemHeight);
    edit->SetFieldName(link->StructureFieldName());
    edit->SetEnabled(true);
    if (property->Dictionary().empty()) {
      edit->SetValidationType(VNoV);
    } else {
      edit->SetValidationType(VDictV);
      // Several codes may be entered in one field; CheckProperties validates with the same
      // multi-code setting.
      edit->EditValidDictionary()->SetDictionaryInputType(TVQC_Multi);
    }
    ++row;
  }
  mask->SetWidth(width(LabelWidth + 240));
  // Three rows give a height of 115: the last row ends at 80, and the rest is margin.
  mask->SetHeight(static_cast<std::int16_t>(row * kMaskRowHeight + 40));
  return mask;
}

// Writes the ground type's node and lets the registered hook write each property into it, in the
// order of the links. Without a hook the node has just its three attributes. Nothing is written
// when the ground type is not configured.
void TGClass_UGL_GroundType::UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC) {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (conf == nullptr) return;
  TUGLXMLNode& node = ParentNode.AddChild("GROUNDTYPE");
  node.SetAttribute("ID", std::to_string(conf->GroundTypeID()));
  node.SetAttribute("Code", conf->Code());
  node.SetAttribute("Name", conf->Name());
  const auto writer = UGLDescriptionTextHooks().PropertyXML;
  // Stays null for a ground type inside a sub-layer, although the search for a layer would succeed
  // there. This is what separates storing the grammatical type from reading it.
  TGClass_UGL_Layer* mainLayer = GetParentClass<TGClass_UGL_SubLayer>() == nullptr ? GetParentClass<TGClass_UGL_Layer>()
                                                                                    : nullptr;
  const TGClass_UGL_Layer* enclosingLayer = GetParentClass<TGClass_UGL_Layer>();
  TCWB_GrammatikType current = gcgrat_unknown;
  const TGClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TGClass_UGL_Conf_PropertyLink* link = links->PropertyLink(i);
    const TG_Varnik* property = link != nullptr ? FindPropertyItem(link->PropertyID()) : nullptr;
    // Skipping also applies to the first link: if its item is missing, the grammatical type stays
    // unknown for this ground type and the layer's stored one is left alone.
    if (property == nullptr) continue;
    const TCWB_GrammatikType found =
        writer != nullptr ? writer(*property, link->UGL_Conf_Property(), node, TranslateTRC, current) : current;
    if (i != 0) continue;
    // The first property's grammatical type carries through the ground type and, for a main
    // layer, on to its sub-layers.
    current = found;
    if (mainLayer != nullptr) {
      // With several ground types in a main layer, each one overwrites this, so the sub-layers see
      // the one stored last.
      mainLayer->LastFoundedGrammatik = found;
    } else if (found == gcgrat_unknown && enclosingLayer != nullptr) {
      // A sub-layer's ground type that finds no type of its own takes the main layer's. The layer
      // has to write its own description before its sub-layers for this to work.
      current = enclosingLayer->LastFoundedGrammatik;
    }
  }
}

// The class node text for dictionary restrictions: a U, a tab and the number, so ground type 12
// gives U, tab, 12.
std::string TGClass_UGL_GroundType::UGLClassData() const { return "U\t" + std::to_string(GroundTypeID()); }

// Checks the values of dictionary properties and stops at the first failure, leaving ValidInfo
// filled for that property. Without a table structure there is nothing to check and the result is
// true, so ClassIsValid has to test for a configured ground type beforehand.
bool TGClass_UGL_GroundType::CheckProperties(TTG_ValidInfo& ValidInfo) const {
  std::unique_ptr<TGClass_TableStructure> structure = GroundTypeTableStructureNeeded();
  if (structure == nullptr) return true;
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>();
  const TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>();
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  for (std::int32_t i = 0; i < PropertyCount(); ++i) {
    const TG_Varnik* property = Property(i);
    if (property == nullptr) continue;
    const std::uint16_t propertyID = property->GetPVWord16(kUGLPropertyGUIDIdent);
    const TGClass_FieldDef* field = fields.FindFieldDef(std::to_string(propertyID));
    // Items without a field or without a dictionary are passed over here, so the required flag is
    // evaluated for dictionary properties only.
    if (field == nullptr || field->Field_Dic().empty()) continue;
    const TGClass_UGL_Conf_PropertyLink* link = FindConfLink(conf, propertyID);
    // Cleared for every property so that an error or restriction from the one before does not
    // carry over.
    ValidInfo.Clear();
    ValidInfo.InvalidClass = const_cast<TGClass_UGL_GroundType*>(this);
    ValidInfo.InLayerValidType = rt_sep3;
    ValidInfo.InFieldDictionary = field->Field_Dic();
    ValidInfo.InFieldMaxLen = field->Field_Len();
    bool required = false;
    // Sub-layers are tested first, as they have an enclosing layer too; depths and the required
    // flag must come from the sub-layer itself.
    if (subLayer != nullptr) {
      ValidInfo.InLayerTop = subLayer->Top();
      ValidInfo.InLayerBottom = subLayer->Bottom();
      ValidInfo.InLayerSubLayer = true;
      required = link != nullptr && link->SubRequired();
    } else if (layer != nullptr) {
      ValidInfo.InLayerTop = layer->Top();
      ValidInfo.InLayerBottom = layer->Bottom();
      ValidInfo.InLayerSubLayer = false;
      required = link != nullptr && link->MainRequired();
    }
    const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    ValidInfo.InFieldDictionaryRestriction.ClassNodes = UGLClassData();
    // The restriction to the ground type's class nodes is dropped for a dictionary without a tree.
    // If the dictionary is not found, the restriction stays in place.
    if (registration != nullptr)
      if (const TGClass_Dictionary* dictionary = registration->GetDictionaryByDescriptor(field->Field_Dic());
          dictionary != nullptr && !dictionary->TREE_HasTree())
        ValidInfo.InFieldDictionaryRestriction.ClassNodes.clear();
    const std::string value = property->GetPVString(kUGLPropValueIdent);
    // An empty value is acceptable unless this link requires it for the kind of layer at hand;
    // either way it is not passed to the dictionary.
    if (value.empty()) {
      if (!required) continue;
      const TGClass_UGL_Conf_Property* confProperty = link != nullptr ? link->UGL_Conf_Property() : nullptr;
      // The message falls back to the property's number when the configured property cannot be
      // found.
      const std::string name = confProperty != nullptr ? confProperty->Name() : std::to_string(propertyID);
      ValidInfo.ErrorMessage = GetResourceTextFmt(kMsgPropertyRequired, {name});
      return false;
    }
    // Without dictionaries the codes cannot be checked and are accepted, whereas a missing
    // required value has already been reported above.
    if (registration == nullptr) continue;
    // A result of 0 means the value was rejected; the message is then derived from the error
    // details in ValidInfo.
    if (registration->ValidateDictionary(TVQC_Multi, value, ValidInfo) == 0) {
      ValidInfo.ErrorMessage = SEP3ValidMessageByErrorNumber(ValidInfo);
      return false;
    }
  }
  return true;
}

// The configuration is tested first because CheckProperties answers true when it has no structure,
// which would let an unset ground type pass.
bool TGClass_UGL_GroundType::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  if (UGL_Conf_GroundType() == nullptr) {
    ValidInfo.ErrorMessage = GetResourceText(kMsgChooseGroundType);
    return false;
  }
  return CheckProperties(ValidInfo);
}

// Gives the ground type and its property items new identities, or empties them when AClear is set.
// The items' identity is a separate property from kUGLPropertyGUIDIdent, which holds the numeric
// property ID and must stay unchanged.
void TGClass_UGL_GroundType::BuildGUIDS(bool AClear) {
  SetPVString(UGL_GroundTypeIDIdent, AClear ? std::string() : NewGUIDString());
  for (std::int32_t i = 0; i < PropertyCount(); ++i)
    if (TG_Varnik* property = Property(i))
      property->SetPVString(kUGLPropertyIdentityIdent, AClear ? std::string() : NewGUIDString());
}

// ---- TGClass_UGL_GroundTypes ----

VARNIK_CLASS_DEFINE(TGClass_UGL_GroundTypes, TG_Varnik, "TGClass_UGL_GroundTypes")

void TGClass_UGL_GroundTypes::InitProperties() { LoadClassCollection(TGClass_UGL_GroundType::StaticVarnikClass()); }

std::string TGClass_UGL_GroundTypes::GetUserClassName() const { return GetResourceText(kMsgGroundTypes); }

// Offers pasting for ground types into this collection.
void TGClass_UGL_GroundTypes::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                               TTG_ClipboardInfo& clipboardInfo) const {
  CheckCollectionClipboardInfo(clipboardClass, &TGClass_UGL_GroundType::StaticVarnikClass(),
                               GetResourceText(kMsgGroundType), 296, clipboardInfo);
}

void TGClass_UGL_GroundTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton};
  options.CollectionClass = &TGClass_UGL_GroundType::StaticVarnikClass();
  options.PropsMsg = 296;
  options.HintRes = kMsgDoubleClickToEdit;
  // The collection is edited for interbeddings, which have at least two ground types;
  // CheckGroundTypeCount keeps the same minimum.
  options.MinItemCount = 2;
  // The first entry is the main ground type, and the names are joined in this order, so moving an
  // entry changes the meaning.
  options.OrderImportant = true;
}

TGClass_UGL_GroundType* TGClass_UGL_GroundTypes::GroundType(std::int32_t index) const {
  return UGLCollectionMember<TGClass_UGL_GroundType>(*this, index);
}

// Joins the names in collection order, for example two names A and B to A / B. Members of another
// type are left out without leaving a separator.
std::string TGClass_UGL_GroundTypes::GetClassNameDescriptions() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_GroundType* groundType = GroundType(i)) {
      if (!result.empty()) result += " / ";
      result += groundType->GetUserClassName();
    }
  return result;
}

void TGClass_UGL_GroundTypes::BuildGUIDS(bool AClear) { UGLBuildMemberGUIDS<TGClass_UGL_GroundType>(*this, AClear); }

// ---- TGClass_UGL_Description ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Description, TG_Varnik, "TGClass_UGL_Description")

void TGClass_UGL_Description::InitProperties() {
  // A new description starts as not interbedded, which matches the single ground type that
  // CheckGroundTypeCount creates.
  if (InitProperty<TG_PropertyString>(InterbeddedCodeIdent)) SetInterbeddedCode(kNotInterbedded);
  InitVarnikClass<TGClass_UGL_GroundTypes>(UGL_GroundTypesIdent);
}

void TGClass_UGL_Description::InitRuntime() {
  VLQ_ID.clear();
  VLQ_NAME.clear();
  VLQ_RESULT.clear();
}

TGClass_UGL_GroundTypes* TGClass_UGL_Description::UGL_GroundTypes() const {
  return dynamic_cast<TGClass_UGL_GroundTypes*>(GetObject(UGL_GroundTypesIdent));
}

TGClass_UGL_LayerData* TGClass_UGL_Description::UGL_LayerData() const {
  return GetParentClass<TGClass_UGL_LayerData>();
}

// Every code other than no counts as interbedded, including an empty one, which
// HasValidInterbeddedCode rejects separately.
bool TGClass_UGL_Description::IsInterbedded() const { return InterbeddedCode() != kNotInterbedded; }

// Keeps at least two ground types for an interbedding and exactly one otherwise. Going from three
// back to one frees the last two together with their property values and keeps the first. While
// the object takes part in a comparison the count is left as it is.
void TGClass_UGL_Description::CheckGroundTypeCount() {
  if (Compare_CompareInfo() != nullptr) return;
  TGClass_UGL_GroundTypes* groundTypes = UGL_GroundTypes();
  if (groundTypes == nullptr) return;
  if (IsInterbedded()) {
    while (groundTypes->Count() < 2) groundTypes->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
  } else if (groundTypes->Count() == 0) {
    groundTypes->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
  } else {
    while (groundTypes->Count() > 1) groundTypes->AtFree(groundTypes->Count() - 1);
  }
}

// The first ground type is the main one; null if the collection is missing or empty.
TGClass_UGL_GroundType* TGClass_UGL_Description::MainGroundType() const {
  const TGClass_UGL_GroundTypes* groundTypes = UGL_GroundTypes();
  return groundTypes != nullptr ? groundTypes->GroundType(0) : nullptr;
}

// Writes the code and its translated text, then nests the ground types in this node. The node is
// written for layers that are not interbedded too, with the code no.
void TGClass_UGL_Description::UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC) {
  TUGLXMLNode& node = ParentNode.AddChild("INTERBEDDING");
  node.SetAttribute("Code", InterbeddedCode());
  node.SetAttribute("Value", InterbeddedText(TranslateTRC, TSVO_TransOpts{}));
  if (TGClass_UGL_GroundTypes* groundTypes = UGL_GroundTypes())
    for (std::int32_t i = 0; i < groundTypes->Count(); ++i)
      if (TGClass_UGL_GroundType* groundType = groundTypes->GroundType(i)) groundType->UGLXML(node, TranslateTRC);
}

std::string TGClass_UGL_Description::InterbeddedText(std::int32_t ALanguage, TSVO_TransOpts AOptions) const {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // Without dictionaries the code stands for itself, as for a dictionary that is not loaded.
  if (registration == nullptr) return InterbeddedCode();
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  // Without layer data an empty dictionary name is passed on.
  return registration->TRANSLATE_Content(InterbeddedCode(),
                                         layerData != nullptr ? layerData->InterbeddedDictionaryName() : "",
                                         ALanguage, Klartext, AOptions);
}

// An empty code is invalid in every case. Any other code is accepted while no dictionaries are
// available, because it cannot be looked up then.
bool TGClass_UGL_Description::HasValidInterbeddedCode() const {
  if (InterbeddedCode().empty()) return false;
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return true;
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  std::string error;
  return registration->ValidateMultiCode(InterbeddedCode(),
                                         layerData != nullptr ? layerData->InterbeddedDictionaryName() : "", error) != 0;
}

// The part of VLQ_RESULT before its first point: 12.3 gives 12. A result without a point gives an
// empty text, not the whole result.
std::string TGClass_UGL_Description::AGSLegendNumber() const {
  const std::size_t point = VLQ_RESULT.find('.');
  return point == std::string::npos ? std::string() : VLQ_RESULT.substr(0, point);
}

}  // namespace varnik
