// The ground-description configuration model: the classes of a ".UGL" file's tree and the
// layer table structure, dictionary list and layer-query variables it computes.
#include "objects/grounddesc/GroundDescConfig.h"

#include <algorithm>

#include "catalogues/masks/InputMask.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VersionHistory.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescPublish.h"
#include "objects/grounddesc/GroundDescStyles.h"

namespace varnik {

namespace {

// Help IDs of the desktop editors; the server shows none.

constexpr std::uint32_t kLayerTableOptions = 1280;  // LayerHasComponents (bit 8), IsClassData (bit 10)
constexpr std::uint16_t kLayerTableType = 2;
// Shared by the three layer texts and the property fields of the standards.
constexpr std::uint8_t kLayerTextFieldWidth = 254;
// Set on property fields that name a dictionary; property fields without one get option 0.
constexpr std::uint32_t kDictionaryFieldOption = 4;
// The layer-table fields from "LAYERID" on are layer-query variables.
constexpr std::int32_t kFirstVLQVarField = 2;
// The cast is there because the option is given by its number; GetVLQVarNames puts it into the
// option set of its field list call.
constexpr auto kVLQVarOption = static_cast<TLTO_BuildFieldListOption>(22);

// "[" ID "]" then two blanks and the name: the display form of the numbered members.
std::string NumberedName(std::uint32_t id, std::string_view name) {
  // ID 12 with the name "Sand" gives "[12]  Sand"; an empty name leaves the number and the two
  // blanks.
  return "[" + std::to_string(id) + "]  " + std::string(name);
}

// The plain collection options of the configuration's collections: frame 1, hint 3256.
void SetPlainCollectionOptions(TCollectionOptions& options, const TVarnikClass& memberClass) {
  // The options keep a pointer to the class, not a copy, so memberClass must outlive them; the
  // callers here pass a StaticVarnikClass().
  options.CollectionClass = &memberClass;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

// Name of a property or ground type: the name strings when they hold any, else item 2.
std::string LocalizedOrPlainName(const TGClass_LocalizeStrings* names, const std::string& plainName) {
  // Both a missing string object and one without entries fall back to the plain name, so callers
  // need no null check of their own.
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return plainName;
}

// Older files carry the plain name only: it becomes the language-neutral entry.
void KeepPlainName(TGClass_LocalizeStrings* names, const std::string& plainName) {
  // All three conditions protect existing data: names that already hold an entry are not
  // overwritten, and a repeated call changes nothing.
  if (!plainName.empty() && names != nullptr && names->Count() == 0) names->SetString(gstr_automatic, plainName);
}

// Pads with zeros on the left: 12 becomes "0012". Numbers of more than four digits are kept whole,
// so 12345 stays "12345".
std::string FourDigits(std::uint32_t number) {
  std::string text = std::to_string(number);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

// Gives the numbered items of the classes their property names and type names. In the collection
// classes entry 0 describes the member class; in the others each number stands for one item.
void RegisterConfigAttributes() {
  RegisterVarnikAttributes(TGClass_UGL_Conf::StaticVarnikClass(),
                           {{1, "UGL_Conf_Standards", "TGClass_UGL_Conf_Standards"},
                            {2, "VersionHistory", "TGClass_VersionHistory"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_Standards::StaticVarnikClass(),
                           {{0, "UGL_Conf_Standard", "TGClass_UGL_Conf_Standard"}});
  // The numbers are item numbers, not display order: the samples are item 7 and the extended style
  // sheets item 8, although InitProperties gives them the positions 5 and 4.
  RegisterVarnikAttributes(
      TGClass_UGL_Conf_Standard::StaticVarnikClass(),
      {{1, "StandardID", "TG_PropertyWord16"}, {2, "Name", "TG_PropertyString"},
       {3, "UGL_Conf_Properties", "TGClass_UGL_Conf_Properties"},
       {4, "UGL_Conf_GroundTypes", "TGClass_UGL_Conf_GroundTypes"},
       {5, "InterbeddedDictionary", "TG_PropertyString"},
       {6, "UGL_Conf_TransStyleSheets", "TGClass_UGL_Conf_TransStyleSheets"},
       {7, "UGL_Conf_Samples", "TGClass_UGL_Conf_Samples"},
       {8, "UGL_Conf_ExtendedTransStyleSheets", "TGClass_UGL_Conf_ExtendedTransStyleSheets"},
       {9, "UnitSymbolDictionary", "TG_PropertyString"},
       {10, "UGL_Conf_DescriptionTypes", "TGClass_UGL_Conf_DescriptionTypes"},
       {11, "ClassLanguage", "TG_PropertyInt32"},
       {12, "UGL_Conf_DefaultMacros", "TGClass_UGL_Conf_DefaultMacros"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_Properties::StaticVarnikClass(),
                           {{0, "UGL_Conf_Property", "TGClass_UGL_Conf_Property"}});
  // Item 2 has no property name: "PlainName" is the class JSON form's own.
  RegisterVarnikAttributes(TGClass_UGL_Conf_Property::StaticVarnikClass(),
                           {{1, "PropertyID", "TG_PropertyWord16"}, {2, "PlainName", "TG_PropertyString"},
                            {3, "Dictionary", "TG_PropertyString"},
                            {4, "Delimiters", "TG_PropertyString"},
                            {5, "Name_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_GroundTypes::StaticVarnikClass(),
                           {{0, "UGL_Conf_GroundType", "TGClass_UGL_Conf_GroundType"}});
  // As with the properties, "PlainName" is item 2, the text kept beside the localized names.
  RegisterVarnikAttributes(TGClass_UGL_Conf_GroundType::StaticVarnikClass(),
                           {{1, "GroundTypeID", "TG_PropertyWord16"}, {2, "PlainName", "TG_PropertyString"},
                            {3, "Code", "TG_PropertyString"},
                            {4, "UGL_Conf_PropertyLinks", "TGClass_UGL_Conf_PropertyLinks"},
                            {5, "ClassNameDescriptionMacro", "TG_PropertyString"},
                            {6, "Name_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {7, "MaskHeaders", "TGClass_UGL_Conf_MaskHeaders"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_PropertyLinks::StaticVarnikClass(),
                           {{0, "UGL_Conf_PropertyLink", "TGClass_UGL_Conf_PropertyLink"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass(),
                           {{1, "PropertyID", "TG_PropertyWord16"}, {2, "MainRequired", "TG_PropertyBoolean"},
                            {3, "SubRequired", "TG_PropertyBoolean"}, {4, "MainVisible", "TG_PropertyBoolean"},
                            {5, "SubVisible", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_MaskHeaders::StaticVarnikClass(),
                           {{0, "UGL_Conf_MaskHeader", "TGClass_UGL_Conf_MaskHeader"}});
  RegisterVarnikAttributes(TGClass_UGL_Conf_MaskHeader::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyWord16"}, {2, "MaskItem_Label", "TGClass_MaskItem_Label"}});
}

}  // namespace

// Makes the configuration's classes known under their class IDs and then registers their
// attributes. Only the classes of this tree defined here are covered; the style sheets, samples,
// description types and default macros that a standard also holds are not in this list.
void ProvideGroundDescConfigClasses() {
  // The braces name just the values that differ from the defaults. The collection classes below
  // give an image but no help ID.
  ProvideVarnikClass(kUGL_ConfClassID, TGClass_UGL_Conf::StaticVarnikClass(), {.ImageIndex = 33, .HelpClassID = 5354});
  ProvideVarnikClass(kUGL_Conf_StandardsClassID, TGClass_UGL_Conf_Standards::StaticVarnikClass(), {.ImageIndex = 168});
  ProvideVarnikClass(kUGL_Conf_StandardClassID, TGClass_UGL_Conf_Standard::StaticVarnikClass(),
                     {.ImageIndex = 169, .HelpClassID = 5358});
  ProvideVarnikClass(kUGL_Conf_PropertiesClassID, TGClass_UGL_Conf_Properties::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kUGL_Conf_PropertyClassID, TGClass_UGL_Conf_Property::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 5362});
  ProvideVarnikClass(kUGL_Conf_GroundTypesClassID, TGClass_UGL_Conf_GroundTypes::StaticVarnikClass(),
                     {.ImageIndex = 211});
  ProvideVarnikClass(kUGL_Conf_GroundTypeClassID, TGClass_UGL_Conf_GroundType::StaticVarnikClass(),
                     {.ImageIndex = 63, .HelpClassID = 5366});
  ProvideVarnikClass(kUGL_Conf_PropertyLinksClassID, TGClass_UGL_Conf_PropertyLinks::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kUGL_Conf_PropertyLinkClassID, TGClass_UGL_Conf_PropertyLink::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 5370});
  ProvideVarnikClass(kUGL_Conf_MaskHeadersClassID, TGClass_UGL_Conf_MaskHeaders::StaticVarnikClass(),
                     {.ImageIndex = 21});
  ProvideVarnikClass(kUGL_Conf_MaskHeaderClassID, TGClass_UGL_Conf_MaskHeader::StaticVarnikClass(),
                     {.ImageIndex = 21, .HelpClassID = 5366});
  // Comes last, after the classes have been provided, and describes the items of those same
  // classes.
  RegisterConfigAttributes();
}

// ---- Property ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_Property, TG_Varnik, "TGClass_UGL_Conf_Property")

void TGClass_UGL_Conf_Property::InitProperties() {
  InitProperty<TG_PropertyWord16>(PropertyIDIdent);
  InitProperty<TG_PropertyString>(PlainNameIdent);
  InitProperty<TG_PropertyString>(DictionaryIdent);
  // The default delimiters are set only when InitProperty returns true; otherwise the value
  // already present is left alone.
  if (InitProperty<TG_PropertyString>(DelimitersIdent)) SetDelimiters(",-()");
  InitVarnikClass<TGClass_LocalizeStrings>(Name_LocalizeStringsIdent);
}

// Runs once the items are in place, so the plain name can be taken over as a localized entry;
// Name() then reads it from the localized strings.
void TGClass_UGL_Conf_Property::AfterInitProperties() { KeepPlainName(Name_LocalizeStrings(), PlainName()); }

std::string TGClass_UGL_Conf_Property::GetUserClassName() const { return NumberedName(PropertyID(), Name()); }

// PlainName is left out: AfterInitProperties puts it into Name_LocalizeStrings when that is empty,
// so the export carries the name through the strings.
void TGClass_UGL_Conf_Property::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"PropertyID", "Dictionary", "Delimiters", "Name_LocalizeStrings"};
}

// The base class adds its entries first and the class's own follow. Each row ties a public name to
// an item and to the kind of value it shows.
void TGClass_UGL_Conf_Property::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties,
                         {{"PropertyID", PropertyIDIdent, TPublishedType::Integer},
                          {"Dictionary", DictionaryIdent, TPublishedType::Text},
                          {"Delimiters", DelimitersIdent, TPublishedType::Text},
                          {"Name_LocalizeStrings", Name_LocalizeStringsIdent, TPublishedType::Object}});
}

// Null when the item is absent or holds another class; Name() and KeepPlainName both accept that.
TGClass_LocalizeStrings* TGClass_UGL_Conf_Property::Name_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(Name_LocalizeStringsIdent));
}

// Prefers the localized text for the automatic language and uses the plain name only when there
// are no localized entries.
std::string TGClass_UGL_Conf_Property::Name() const { return LocalizedOrPlainName(Name_LocalizeStrings(), PlainName()); }

// ---- Properties ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_Properties, TG_Varnik, "TGClass_UGL_Conf_Properties")

void TGClass_UGL_Conf_Properties::InitProperties() {
  // Fixes the member class of the collection; Property() and FindProperty() cast their results to
  // this same class.
  LoadClassCollection(TGClass_UGL_Conf_Property::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_Properties::GetUserClassName() const { return GetResourceText(kMsgUGLProperties); }

void TGClass_UGL_Conf_Properties::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Called after the base method so that these settings win over whatever the base put into the
  // options.
  SetPlainCollectionOptions(options, TGClass_UGL_Conf_Property::StaticVarnikClass());
}

// The dynamic_cast turns a missing item or one of another class into null, so loops over Count()
// test each entry.
TGClass_UGL_Conf_Property* TGClass_UGL_Conf_Properties::Property(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_Property*>(CollectionItemClass(index));
}

// Looks the property up by its ID item, not by its position in the collection; null when no member
// has that ID. Property links resolve their target this way.
TGClass_UGL_Conf_Property* TGClass_UGL_Conf_Properties::FindProperty(std::uint16_t APropertyID) const {
  return dynamic_cast<TGClass_UGL_Conf_Property*>(
      CollectionClassItemByValue(TGClass_UGL_Conf_Property::PropertyIDIdent, TVarValue(APropertyID)));
}

// Appends the IDs as decimal text in collection order. The list is not cleared here, so callers
// can collect into a list that already has entries.
void TGClass_UGL_Conf_Properties::GetGUIDList(TStringList& List) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Conf_Property* property = Property(i)) List.Add(std::to_string(property->PropertyID()));
}

// ---- Property link ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_PropertyLink, TG_Varnik, "TGClass_UGL_Conf_PropertyLink")

void TGClass_UGL_Conf_PropertyLink::InitProperties() {
  InitProperty<TG_PropertyWord16>(PropertyIDIdent);
  InitProperty<TG_PropertyByte>(MainRequiredIdent);
  InitProperty<TG_PropertyByte>(SubRequiredIdent);
  // A link starts out visible for both main and sub use, while no starting value is set here for
  // the two required flags. The default applies only when InitProperty returns true.
  if (InitProperty<TG_PropertyByte>(MainVisibleIdent)) SetPVBoolean(MainVisibleIdent, true);
  if (InitProperty<TG_PropertyByte>(SubVisibleIdent)) SetPVBoolean(SubVisibleIdent, true);
}

// A link to property 7 named "Colour" reads "[7] Colour", with one blank and not the two of
// NumberedName. If the property cannot be found, just "[7]" remains.
std::string TGClass_UGL_Conf_PropertyLink::GetUserClassName() const {
  std::string name = "[" + std::to_string(PropertyID()) + "]";
  if (const TGClass_UGL_Conf_Property* property = UGL_Conf_Property()) name += " " + property->Name();
  return name;
}

// The link exports only the property's ID and its flags; name and dictionary belong to the
// property and are reached through the ID.
void TGClass_UGL_Conf_PropertyLink::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"PropertyID", "MainRequired", "SubRequired", "MainVisible", "SubVisible"};
}

void TGClass_UGL_Conf_PropertyLink::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties,
                         {{"PropertyID", PropertyIDIdent, TPublishedType::Integer},
                          {"MainRequired", MainRequiredIdent, TPublishedType::Boolean},
                          {"SubRequired", SubRequiredIdent, TPublishedType::Boolean},
                          {"MainVisible", MainVisibleIdent, TPublishedType::Boolean},
                          {"SubVisible", SubVisibleIdent, TPublishedType::Boolean}});
}

// Every property element of a text asks this: a link inside a standard reads the standard's own
// properties (the only collection of them its ancestors hold) instead of searching the standard's
// whole tree; a loose link still searches upwards.
TGClass_UGL_Conf_Property* TGClass_UGL_Conf_PropertyLink::UGL_Conf_Property() const {
  const TGClass_UGL_Conf_Properties* properties = nullptr;
  // The parent standard also decides which property is meant: the same ID can exist in several
  // standards, and the link must find the one of its own.
  if (const auto* standard = GetParentClass<TGClass_UGL_Conf_Standard>()) properties = standard->UGL_Conf_Properties();
  // Reached when there is no parent standard and also when that standard has no properties object.
  if (properties == nullptr)
    properties = dynamic_cast<const TGClass_UGL_Conf_Properties*>(
        FindParentClassChild(TGClass_UGL_Conf_Properties::StaticVarnikClass()));
  // An ID without a matching property gives null, just as a missing collection does, so callers
  // must test the result.
  return properties != nullptr ? properties->FindProperty(PropertyID()) : nullptr;
}

// ---- Property links ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_PropertyLinks, TG_Varnik, "TGClass_UGL_Conf_PropertyLinks")

void TGClass_UGL_Conf_PropertyLinks::InitProperties() {
  LoadClassCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_PropertyLinks::GetUserClassName() const { return GetResourceText(kMsgUGLProperties); }

void TGClass_UGL_Conf_PropertyLinks::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetPlainCollectionOptions(options, TGClass_UGL_Conf_PropertyLink::StaticVarnikClass());
}

// Null for an entry that is missing or not a link.
TGClass_UGL_Conf_PropertyLink* TGClass_UGL_Conf_PropertyLinks::PropertyLink(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_PropertyLink*>(CollectionItemClass(index));
}

// Lists the IDs as the links state them, without checking that such properties exist. Like
// GetGUIDList it appends and does not clear the list.
void TGClass_UGL_Conf_PropertyLinks::GetPropertyIDList(TStringList& List) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_Conf_PropertyLink* link = PropertyLink(i)) List.Add(std::to_string(link->PropertyID()));
}

// ---- Mask header ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_MaskHeader, TG_Varnik, "TGClass_UGL_Conf_MaskHeader")

void TGClass_UGL_Conf_MaskHeader::InitProperties() {
  InitProperty<TG_PropertyWord16>(GUIDIdent);
  InitVarnikClass<TGClass_MaskItem_Label>(MaskItem_LabelIdent);
}

std::string TGClass_UGL_Conf_MaskHeader::GetUserClassName() const {
  // Label and text object may each be missing; the header is then shown by its number alone, as in
  // "[3]  ".
  const TGClass_MaskItem_Label* label = MaskItem_Label();
  const TGClass_LocalizeStrings* texts = label != nullptr ? label->LabelLocalizeStrings() : nullptr;
  return NumberedName(GUIDValue(), texts != nullptr ? texts->GetUIString(gstr_automatic) : std::string());
}

// Null when the label item is absent or of another class, which GetUserClassName allows for.
TGClass_MaskItem_Label* TGClass_UGL_Conf_MaskHeader::MaskItem_Label() const {
  return dynamic_cast<TGClass_MaskItem_Label*>(GetObject(MaskItem_LabelIdent));
}

// ---- Mask headers ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_MaskHeaders, TG_Varnik, "TGClass_UGL_Conf_MaskHeaders")

void TGClass_UGL_Conf_MaskHeaders::InitProperties() {
  LoadClassCollection(TGClass_UGL_Conf_MaskHeader::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_MaskHeaders::GetUserClassName() const { return GetResourceText(kMsgMaskTitles); }

void TGClass_UGL_Conf_MaskHeaders::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // The mask headers use the same plain options as the other collections here; only the member
  // class differs.
  SetPlainCollectionOptions(options, TGClass_UGL_Conf_MaskHeader::StaticVarnikClass());
}

// ---- Ground type ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_GroundType, TG_Varnik, "TGClass_UGL_Conf_GroundType")

void TGClass_UGL_Conf_GroundType::InitProperties() {
  InitProperty<TG_PropertyWord16>(GroundTypeIDIdent);
  InitProperty<TG_PropertyString>(PlainNameIdent);
  InitProperty<TG_PropertyString>(CodeIdent);
  // The links say which properties this ground type uses; the properties themselves are stored
  // once, in the standard.
  InitVarnikClass<TGClass_UGL_Conf_PropertyLinks>(UGL_Conf_PropertyLinksIdent, 1);
  InitProperty<TG_PropertyString>(ClassNameDescriptionMacroIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Name_LocalizeStringsIdent);
  InitVarnikClass<TGClass_UGL_Conf_MaskHeaders>(MaskHeadersIdent, 2);
}

// Same rule as for properties: a ground type that has only a plain name gets it as its first
// localized entry.
void TGClass_UGL_Conf_GroundType::AfterInitProperties() { KeepPlainName(Name_LocalizeStrings(), PlainName()); }

std::string TGClass_UGL_Conf_GroundType::GetUserClassName() const { return NumberedName(GroundTypeID(), Name()); }

// Besides the plain name, the description macro and the mask headers are left out of the export;
// they are stored items of the class all the same.
void TGClass_UGL_Conf_GroundType::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"GroundTypeID", "Code", "UGL_Conf_PropertyLinks", "Name_LocalizeStrings"};
}

// Publishes the same four items as the JSON export, so a change to one list should be weighed
// against the other.
void TGClass_UGL_Conf_GroundType::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(*this, properties,
                         {{"GroundTypeID", GroundTypeIDIdent, TPublishedType::Integer},
                          {"Code", CodeIdent, TPublishedType::Text},
                          {"UGL_Conf_PropertyLinks", UGL_Conf_PropertyLinksIdent, TPublishedType::Object},
                          {"Name_LocalizeStrings", Name_LocalizeStringsIdent, TPublishedType::Object}});
}

// This and the two accessors below return null when the item is absent or of another class; the
// objects stay owned by the ground type.
TGClass_UGL_Conf_PropertyLinks* TGClass_UGL_Conf_GroundType::UGL_Conf_PropertyLinks() const {
  return dynamic_cast<TGClass_UGL_Conf_PropertyLinks*>(GetObject(UGL_Conf_PropertyLinksIdent));
}

TGClass_LocalizeStrings* TGClass_UGL_Conf_GroundType::Name_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(Name_LocalizeStringsIdent));
}

TGClass_UGL_Conf_MaskHeaders* TGClass_UGL_Conf_GroundType::MaskHeaders() const {
  return dynamic_cast<TGClass_UGL_Conf_MaskHeaders*>(GetObject(MaskHeadersIdent));
}

// Follows the same order of preference as the property's name, through the shared helper.
std::string TGClass_UGL_Conf_GroundType::Name() const {
  return LocalizedOrPlainName(Name_LocalizeStrings(), PlainName());
}

// ---- Ground types ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_GroundTypes, TG_Varnik, "TGClass_UGL_Conf_GroundTypes")

void TGClass_UGL_Conf_GroundTypes::InitProperties() {
  LoadClassCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_GroundTypes::GetUserClassName() const { return GetResourceText(kMsgGroundTypes); }

void TGClass_UGL_Conf_GroundTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetPlainCollectionOptions(options, TGClass_UGL_Conf_GroundType::StaticVarnikClass());
}

// Entries that are not ground types come back as null, which AddIPItemNames passes over.
TGClass_UGL_Conf_GroundType* TGClass_UGL_Conf_GroundTypes::GroundType(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_GroundType*>(CollectionItemClass(index));
}

// Fills two parallel lists: the text at an index belongs to the object at the same index. The
// pointers are not owned by the caller and are good only while the configuration lives.
void TGClass_UGL_Conf_GroundTypes::AddIPItemNames(TStringList& List, std::vector<TG_Varnik*>& objects) const {
  // Both lists are emptied together, since leftovers in one of them would shift the pairing.
  List.Clear();
  objects.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_UGL_Conf_GroundType* groundType = GroundType(i);
    // Both skips happen before anything is added, so an entry left out is missing from both lists
    // and the indexes still agree. List positions can therefore differ from collection positions.
    if (groundType == nullptr) continue;
    TGClass_LocalizeStrings* names = groundType->Name_LocalizeStrings();
    if (names == nullptr) continue;
    names->SetString(gstr_english, groundType->Name());
    // The text is the localize string built from the name's entries, not the plain display name
    // that AddItemNames of the standards uses.
    List.Add(names->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic));
    objects.push_back(groundType);
  }
}

// ---- Standard ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_Standard, TG_Varnik, "TGClass_UGL_Conf_Standard")

void TGClass_UGL_Conf_Standard::InitProperties() {
  InitProperty<TG_PropertyWord16>(StandardIDIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  // The properties and ground types of a standard belong together: the links inside the ground
  // types refer to these properties by ID.
  InitVarnikClass<TGClass_UGL_Conf_Properties>(UGL_Conf_PropertiesIdent, 1);
  InitVarnikClass<TGClass_UGL_Conf_GroundTypes>(UGL_Conf_GroundTypesIdent, 2);
  InitProperty<TG_PropertyString>(InterbeddedDictionaryIdent);
  InitVarnikClass<TGClass_UGL_Conf_TransStyleSheets>(UGL_Conf_TransStyleSheetsIdent, 3);
  InitVarnikClass<TGClass_UGL_Conf_Samples>(UGL_Conf_SamplesIdent, 5);
  InitVarnikClass<TGClass_UGL_Conf_ExtendedTransStyleSheets>(UGL_Conf_ExtendedTransStyleSheetsIdent, 4);
  InitProperty<TG_PropertyString>(UnitSymbolDictionaryIdent);
  InitVarnikClass<TGClass_UGL_Conf_DescriptionTypes>(UGL_Conf_DescriptionTypesIdent, 6);
  // A standard starts with the default class language when InitProperty returns true.
  // CreateLayerTableStructure uses the same constant when there is no standard at all.
  if (InitProperty<TG_PropertyInt32>(ClassLanguageIdent)) SetClassLanguage(kUGLDefaultClassLanguage);
  InitVarnikClass<TGClass_UGL_Conf_DefaultMacros>(UGL_Conf_DefaultMacrosIdent, 7);
}

std::string TGClass_UGL_Conf_Standard::GetUserClassName() const { return NumberedName(StandardID(), Name()); }

// The default macros are stored with the standard but appear neither in this export list nor among
// the published properties.
void TGClass_UGL_Conf_Standard::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"StandardID",
          "Name",
          "UGL_Conf_Properties",
          "UGL_Conf_GroundTypes",
          "UGL_Conf_TransStyleSheets",
          "UGL_Conf_Samples",
          "UGL_Conf_ExtendedTransStyleSheets",
          "InterbeddedDictionary",
          "UnitSymbolDictionary",
          "UGL_Conf_DescriptionTypes",
          "ClassLanguage"};
}

// Nested collections are published as objects, the dictionaries as plain text and the ID and
// language as integers.
void TGClass_UGL_Conf_Standard::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishGroundDescItems(
      *this, properties,
      {{"StandardID", StandardIDIdent, TPublishedType::Integer},
       {"Name", NameIdent, TPublishedType::Text},
       {"UGL_Conf_Properties", UGL_Conf_PropertiesIdent, TPublishedType::Object},
       {"UGL_Conf_GroundTypes", UGL_Conf_GroundTypesIdent, TPublishedType::Object},
       {"UGL_Conf_TransStyleSheets", UGL_Conf_TransStyleSheetsIdent, TPublishedType::Object},
       {"UGL_Conf_Samples", UGL_Conf_SamplesIdent, TPublishedType::Object},
       {"UGL_Conf_ExtendedTransStyleSheets", UGL_Conf_ExtendedTransStyleSheetsIdent, TPublishedType::Object},
       {"InterbeddedDictionary", InterbeddedDictionaryIdent, TPublishedType::Text},
       {"UnitSymbolDictionary", UnitSymbolDictionaryIdent, TPublishedType::Text},
       {"UGL_Conf_DescriptionTypes", UGL_Conf_DescriptionTypesIdent, TPublishedType::Object},
       {"ClassLanguage", ClassLanguageIdent, TPublishedType::Integer}});
}

// The accessors from here to the default macros share one contract: null when the item is absent
// or of another class, and no transfer of ownership. Property links and the dictionary list rely
// on the null.
TGClass_UGL_Conf_Properties* TGClass_UGL_Conf_Standard::UGL_Conf_Properties() const {
  return dynamic_cast<TGClass_UGL_Conf_Properties*>(GetObject(UGL_Conf_PropertiesIdent));
}

TGClass_UGL_Conf_GroundTypes* TGClass_UGL_Conf_Standard::UGL_Conf_GroundTypes() const {
  return dynamic_cast<TGClass_UGL_Conf_GroundTypes*>(GetObject(UGL_Conf_GroundTypesIdent));
}

TGClass_UGL_Conf_TransStyleSheets* TGClass_UGL_Conf_Standard::UGL_Conf_TransStyleSheets() const {
  return dynamic_cast<TGClass_UGL_Conf_TransStyleSheets*>(GetObject(UGL_Conf_TransStyleSheetsIdent));
}

TGClass_UGL_Conf_Samples* TGClass_UGL_Conf_Standard::UGL_Conf_Samples() const {
  return dynamic_cast<TGClass_UGL_Conf_Samples*>(GetObject(UGL_Conf_SamplesIdent));
}

TGClass_UGL_Conf_ExtendedTransStyleSheets* TGClass_UGL_Conf_Standard::UGL_Conf_ExtendedTransStyleSheets() const {
  return dynamic_cast<TGClass_UGL_Conf_ExtendedTransStyleSheets*>(GetObject(UGL_Conf_ExtendedTransStyleSheetsIdent));
}

TGClass_UGL_Conf_DescriptionTypes* TGClass_UGL_Conf_Standard::UGL_Conf_DescriptionTypes() const {
  return dynamic_cast<TGClass_UGL_Conf_DescriptionTypes*>(GetObject(UGL_Conf_DescriptionTypesIdent));
}

TGClass_UGL_Conf_DefaultMacros* TGClass_UGL_Conf_Standard::UGL_Conf_DefaultMacros() const {
  return dynamic_cast<TGClass_UGL_Conf_DefaultMacros*>(GetObject(UGL_Conf_DefaultMacrosIdent));
}

// Standard 3 and property 17 give "UGL_0003_0017". The standard's number is part of the name, so
// equal property IDs in different standards still get different fields. IDs above 9999 make the
// name longer and are not cut off.
std::string TGClass_UGL_Conf_Standard::PropertyFieldName(std::uint32_t AStandardID, std::uint32_t APropertyID) {
  return "UGL_" + FourDigits(AStandardID) + "_" + FourDigits(APropertyID);
}

// Appends one text field for each property to the given definitions. Existing fields keep their
// positions, which the fixed positions of the layer rows depend on.
void TGClass_UGL_Conf_Standard::AddPropertiesToFieldDefs(TGClass_FieldDefs& AFieldDefs) const {
  const TGClass_UGL_Conf_Properties* properties = UGL_Conf_Properties();
  if (properties == nullptr) return;
  for (std::int32_t i = 0; i < properties->Count(); ++i) {
    const TGClass_UGL_Conf_Property* property = properties->Property(i);
    // Such an entry adds no field, so the number of new fields can be lower than Count().
    if (property == nullptr) continue;
    TGClass_FieldDef* field =
        AFieldDefs.AddTextFieldDef(PropertyFieldName(StandardID(), property->PropertyID()), kLayerTextFieldWidth, "");
    // The field name holds only numbers, so the readable form goes into the long name: the
    // standard's name, " - " and the property's name.
    if (TGClass_LocalizeStrings* longNames = field->Field_LongLocalizeStrings())
      longNames->SetupNew(Name() + " - " + property->Name());
    // An empty dictionary name marks a free text field. Otherwise the dictionary name and the
    // option are set together; GetDictionaryDescriptor later reads the name back from the field.
    if (property->Dictionary().empty()) {
      field->SetField_Opt(0);
    } else {
      field->SetField_Dic(property->Dictionary());
      field->SetField_Opt(kDictionaryFieldOption);
    }
  }
}

// ---- Standards ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf_Standards, TG_Varnik, "TGClass_UGL_Conf_Standards")

void TGClass_UGL_Conf_Standards::InitProperties() {
  // Standard() and FindStandard() cast to this member class and return null for anything else.
  LoadClassCollection(TGClass_UGL_Conf_Standard::StaticVarnikClass());
}

std::string TGClass_UGL_Conf_Standards::GetUserClassName() const { return GetResourceText(kMsgStandards); }

void TGClass_UGL_Conf_Standards::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetPlainCollectionOptions(options, TGClass_UGL_Conf_Standard::StaticVarnikClass());
}

TGClass_UGL_Conf_Standard* TGClass_UGL_Conf_Standards::Standard(std::int32_t index) const {
  return dynamic_cast<TGClass_UGL_Conf_Standard*>(CollectionItemClass(index));
}

// Searches by the standard's ID; its index in the collection plays no part. Null when no standard
// carries the ID.
TGClass_UGL_Conf_Standard* TGClass_UGL_Conf_Standards::FindStandard(std::uint16_t AStandardID) const {
  return dynamic_cast<TGClass_UGL_Conf_Standard*>(
      CollectionClassItemByValue(TGClass_UGL_Conf_Standard::StandardIDIdent, TVarValue(AStandardID)));
}

// Texts and objects are parallel lists, so a chosen index leads straight to the standard. Both are
// emptied first and filled under one condition; the object pointers are borrowed from the
// configuration.
void TGClass_UGL_Conf_Standards::AddItemNames(TStringList& AList, std::vector<TG_Varnik*>& objects) const {
  AList.Clear();
  objects.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TGClass_UGL_Conf_Standard* standard = Standard(i)) {
      AList.Add(standard->Name());
      objects.push_back(standard);
    }
  }
}

// ---- Configuration ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Conf, TG_Varnik, "TGClass_UGL_Conf")

void TGClass_UGL_Conf::InitProperties() {
  // The tree of a configuration has two branches, the standards and the version history; DoCommit
  // writes to the second.
  InitVarnikClass<TGClass_UGL_Conf_Standards>(UGL_Conf_StandardsIdent);
  InitVarnikClass<TGClass_VersionHistory>(VersionHistoryIdent);
}

// Sets up the state that is not part of the stored items. FreeRuntime is its counterpart, and the
// style list exists only between the two calls.
void TGClass_UGL_Conf::InitRuntime() {
  FUserTranslationStyles = std::make_unique<TStringList>();
  WithOutStreamVersion = false;
}

void TGClass_UGL_Conf::FreeRuntime() { FUserTranslationStyles.reset(); }

std::string TGClass_UGL_Conf::GetUserClassName() const { return GetResourceText(kMsgGroundDescriptionStandards); }

void TGClass_UGL_Conf::TreeViewUI_CreateChildNodes() {
  // Without a connected tree view there is nothing to build. With one, only the standards become a
  // child node; the version history is not shown.
  if (!TreeViewUI_HasConnection()) return;
  if (TGClass_UGL_Conf_Standards* standards = UGL_Conf_Standards()) TreeViewUI_AddChildClass(standards);
}

// Supplies the identification written with the stream. oldStreamClassID is set to 0 in either
// case.
void TGClass_UGL_Conf::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  oldStreamClassID = 0;
  // The flag works once: it yields an empty identification and is cleared straight away, so the
  // next call returns the normal one again. Whoever wants a stream without identification must set
  // it before each save. It is changed inside a const method.
  if (WithOutStreamVersion) {
    WithOutStreamVersion = false;
    idf = TSTMIdf{};
    return;
  }
  idf = TSTMIdf{"VARNIK-UGLCONFIG", 1, 1, 0, 0};
}

// Adds a new history item each time it is called, so two commits give two entries. Without a
// history object or its item list nothing is recorded.
void TGClass_UGL_Conf::DoCommit() {
  if (TGClass_VersionHistory* history = VersionHistory())
    if (TGClass_HistoryItems* items = history->HistoryItems())
      items->AddClassToCollection(TGClass_HistoryItem::StaticVarnikClass());
}

// Null when the item is absent or of another class; StandardCount() and Standard() below turn that
// into 0 and null.
TGClass_UGL_Conf_Standards* TGClass_UGL_Conf::UGL_Conf_Standards() const {
  return dynamic_cast<TGClass_UGL_Conf_Standards*>(GetObject(UGL_Conf_StandardsIdent));
}

TGClass_VersionHistory* TGClass_UGL_Conf::VersionHistory() const {
  return dynamic_cast<TGClass_VersionHistory*>(GetObject(VersionHistoryIdent));
}

// Together with Standard() this lets callers loop over the standards without testing the
// collection: with no collection the count is 0 and the loop does not run.
std::int32_t TGClass_UGL_Conf::StandardCount() const {
  const TGClass_UGL_Conf_Standards* standards = UGL_Conf_Standards();
  return standards != nullptr ? standards->Count() : 0;
}

TGClass_UGL_Conf_Standard* TGClass_UGL_Conf::Standard(std::int32_t index) const {
  const TGClass_UGL_Conf_Standards* standards = UGL_Conf_Standards();
  return standards != nullptr ? standards->Standard(index) : nullptr;
}

// Builds the table layout for layer rows: a copy of the system structure LOCDEPTN, then the three
// layer texts, then, if asked for, the property fields of all standards. The caller owns the
// result. It is null when the system structure is not available, so each caller has to check.
std::unique_ptr<TGClass_TableStructure> TGClass_UGL_Conf::CreateLayerTableStructure(
    bool AddStandardProperties, const TGClass_FieldDef* ASystemFieldDef) const {
  const TGClass_TableStructure* system = GetSystemStructure("LOCDEPTN");
  if (system == nullptr) return nullptr;
  auto structure = TG_Varnik::CreateRuntime<TGClass_TableStructure>();
  // Assigning into a new structure gives this method its own object to change; the shared system
  // structure is only read.
  structure->AssignClass(system);

  TGClass_TableDescription* description = structure->GetDescription();
  // The same descriptor serves as the table's description and as its display name.
  description->SetTab_Desc(ConfDescriptor);
  if (TGClass_LocalizeStrings* names = description->DisplayName_LocalizeStrings()) names->SetupNew(ConfDescriptor);
  description->SetTab_Opt(kLayerTableOptions);
  description->SetTab_Type(kLayerTableType);

  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // With a field definition given, both depth fields take over its unit settings; with null they
  // keep those of the system structure. A depth field that is not found is passed over.
  if (ASystemFieldDef != nullptr) {
    for (std::string_view depthField : {"DEPTHFROM", "DEPTHTO"})
      if (TGClass_FieldDef* field = fields.FindFieldDef(depthField)) field->AssignSystemUnitDefs(ASystemFieldDef);
  }
  // Field positions 6 to 8 are written by the borehole's layer rows.
  for (std::string_view textField : {"GEOLDESC", "GROUNDUNIT", "UNITSYMBOL"})
    fields.AddTextFieldDef(textField, kLayerTextFieldWidth, "");

  // The table has one language but there may be several standards, so the first one decides;
  // without a standard the default applies.
  const TGClass_UGL_Conf_Standard* first = Standard(0);
  description->SetTab_Language(
      static_cast<std::uint16_t>(first != nullptr ? first->ClassLanguage() : kUGLDefaultClassLanguage));
  // These fields must come after the three layer texts. That way positions 6 to 8 are the same
  // with and without the properties, and the borehole can use fixed positions.
  if (AddStandardProperties) {
    for (std::int32_t i = 0; i < StandardCount(); ++i)
      if (const TGClass_UGL_Conf_Standard* standard = Standard(i)) standard->AddPropertiesToFieldDefs(fields);
  }
  return structure;
}

// Short form with the properties included and the depth units left as the system structure has
// them.
std::unique_ptr<TGClass_TableStructure> TGClass_UGL_Conf::CreateLayerTableStructure() const {
  return CreateLayerTableStructure(true, nullptr);
}

// Finds the dictionary of a layer-table field by its name. The whole structure is built for each
// call, so looking up many fields this way repeats that work.
std::string TGClass_UGL_Conf::GetDictionaryDescriptor(std::string_view FieldName) const {
  const std::unique_ptr<TGClass_TableStructure> structure = CreateLayerTableStructure(true, nullptr);
  if (!structure) return {};
  const TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef(FieldName);
  // Returned as a string of its own because the field is destroyed with the temporary structure at
  // the end. An unknown field and a field without a dictionary may both give an empty text.
  return field != nullptr ? field->Field_Dic() : std::string();
}

// Names the variables usable in layer queries by building the full layer table and reading its
// field names, so a property added to a standard shows up here without further change.
void TGClass_UGL_Conf::GetVLQVarNames(TStringList& AList) const {
  const std::unique_ptr<TGClass_TableStructure> structure = CreateLayerTableStructure(true, nullptr);
  // If the structure cannot be built, AList is left as it is.
  if (!structure) return;
  TLTO_BuildFieldListOptions options;
  options.Include(kVLQVarOption);
  // The start index leaves out the fields before "LAYERID"; it depends on the field order of the
  // system structure.
  structure->GetFieldDefs()->GetFieldNamesExt(AList, options, kFirstVLQVarField);
}

// Collects the dictionaries the standards refer to and, if wanted, their languages. Neither list
// is cleared, so results can be gathered over several configurations; AUGLLanguages may be null.
void TGClass_UGL_Conf::GetDictionaryList(TStringList& AList, std::vector<std::int32_t>* AUGLLanguages) const {
  for (std::int32_t i = 0; i < StandardCount(); ++i) {
    const TGClass_UGL_Conf_Standard* standard = Standard(i);
    if (standard == nullptr) continue;
    // Each language is entered once: standards with the languages 1, 2 and 1 add 1 and 2 to an
    // empty list. The dictionary names are added without such a check.
    if (AUGLLanguages != nullptr &&
        std::find(AUGLLanguages->begin(), AUGLLanguages->end(), standard->ClassLanguage()) == AUGLLanguages->end())
      AUGLLanguages->push_back(standard->ClassLanguage());
    // Empty names mean no dictionary and are left out. For each standard the order is
    // interbedding, unit symbols, then the properties in collection order.
    if (!standard->InterbeddedDictionary().empty()) AList.Add(standard->InterbeddedDictionary());
    if (!standard->UnitSymbolDictionary().empty()) AList.Add(standard->UnitSymbolDictionary());
    const TGClass_UGL_Conf_Properties* properties = standard->UGL_Conf_Properties();
    // The null test sits in the loop condition, so a standard without properties still contributes
    // its two dictionaries above.
    for (std::int32_t p = 0; properties != nullptr && p < properties->Count(); ++p) {
      const TGClass_UGL_Conf_Property* property = properties->Property(p);
      if (property != nullptr && !property->Dictionary().empty()) AList.Add(property->Dictionary());
    }
  }
}

// Exports the standards branch only; the version history is not part of the text. An empty string
// means there is no standards object.
std::string TGClass_UGL_Conf::ExportStandardsJSON() const {
  TGClass_UGL_Conf_Standards* standards = UGL_Conf_Standards();
  return standards != nullptr ? standards->SaveToJSONExportString() : std::string();
}

}  // namespace varnik
