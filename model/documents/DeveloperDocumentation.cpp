// The developer documentation classes: their items, collections and the root's stream identifier.
#include "model/documents/DeveloperDocumentation.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"

namespace varnik {

namespace {

// Frame option 1, no hint and no minimum count: the same for all four collections.
void DescriptionCollectionInfo(TCollectionOptions& options, const TVarnikClass& memberClass) {
  // Only the address is stored, so the class object must outlive the options. The callers pass the
  // result of StaticVarnikClass().
  options.CollectionClass = &memberClass;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = 0;
  options.MinItemCount = 0;
}

}  // namespace

// Pairs each of the seven classes defined here with its class id. A class added to this
// documentation model needs its own pair, and an id set beside the wrong class would stand for
// that class instead.
void ProvideDeveloperDocumentationClasses() {
  ProvideVarnikClass(kVarnikPropertyDescriptionClassID, TGClass_VarnikPropertyDescription::StaticVarnikClass());
  ProvideVarnikClass(kVarnikPropertyDescriptionsClassID, TGClass_VarnikPropertyDescriptions::StaticVarnikClass());
  ProvideVarnikClass(kVarnikClassDescriptionClassID, TGClass_VarnikClassDescription::StaticVarnikClass());
  ProvideVarnikClass(kVarnikClassDescriptionsClassID, TGClass_VarnikClassDescriptions::StaticVarnikClass());
  ProvideVarnikClass(kVarnikClassDescriptionRefClassID, TGClass_VarnikClassDescriptionRef::StaticVarnikClass());
  ProvideVarnikClass(kVarnikSubClassDescriptionsClassID, TGClass_VarnikSubClassDescriptions::StaticVarnikClass());
  ProvideVarnikClass(kVarnikDeveloperDocumentationClassID,
                     TGClass_VarnikDeveloperDocumentation::StaticVarnikClass());
}

// ---- Items ----

VARNIK_CLASS_DEFINE(TGClass_VarnikPropertyDescription, TG_Varnik, "TGClass_VarnikPropertyDescription")

void TGClass_VarnikPropertyDescription::InitProperties() {
  // The index is a byte property, so it can hold 0 to 255. The results of InitProperty are not
  // used here, as this class sets no defaults of its own.
  InitProperty<TG_PropertyByte>(PropertyIndexIdent);
  InitProperty<TG_PropertyString>(PropertyXMLIDIdent);
  InitProperty<TG_PropertyString>(PropertyStreamTypeIdent);
  InitProperty<TG_PropertyString>(PropertyNameIdent);
  InitProperty<TG_PropertyString>(PropertyDescriptionIdent);
  InitProperty<TG_PropertyString>(PropertyDefaultValueIdent);
  // The limits are real numbers whatever the described property's type, while the default value
  // above is kept as text.
  InitProperty<TG_PropertyReal>(PropertyMinIdent);
  InitProperty<TG_PropertyReal>(PropertyMaxIdent);
}

// The list of one class's properties. InitProperties, GetCollectionClassInfo and AddDescription
// all name the same member class and must change together, since the typed accessors count on it.
VARNIK_CLASS_DEFINE(TGClass_VarnikPropertyDescriptions, TG_Varnik, "TGClass_VarnikPropertyDescriptions")

void TGClass_VarnikPropertyDescriptions::InitProperties() {
  LoadClassCollection(TGClass_VarnikPropertyDescription::StaticVarnikClass());
}

void TGClass_VarnikPropertyDescriptions::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first, so that the values set by DescriptionCollectionInfo are the
  // ones that remain.
  TG_Varnik::GetCollectionClassInfo(options);
  DescriptionCollectionInfo(options, TGClass_VarnikPropertyDescription::StaticVarnikClass());
}

TGClass_VarnikPropertyDescription* TGClass_VarnikPropertyDescriptions::Description(std::int32_t index) const {
  return MemberAs<TGClass_VarnikPropertyDescription>(*this, index);
}

TGClass_VarnikPropertyDescription* TGClass_VarnikPropertyDescriptions::AddDescription() {
  // The cast relies on AddClassToCollection making a member of the class it is given. The caller
  // gets the new entry still empty and fills in its properties.
  return static_cast<TGClass_VarnikPropertyDescription*>(
      AddClassToCollection(TGClass_VarnikPropertyDescription::StaticVarnikClass()));
}

// ---- References ----

VARNIK_CLASS_DEFINE(TGClass_VarnikClassDescriptionRef, TG_Varnik, "TGClass_VarnikClassDescriptionRef")

void TGClass_VarnikClassDescriptionRef::InitProperties() {
  // A reference carries an index, a class name and a display name but no nested description. This
  // keeps the tree finite: a class can name another, or even itself, without containing it.
  InitProperty<TG_PropertyByte>(ClassIndexIdent);
  InitProperty<TG_PropertyString>(GClassNameIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
}

// The list of sub classes of one described class. Its members are references, not full
// descriptions; those are held in TGClass_VarnikClassDescriptions.
VARNIK_CLASS_DEFINE(TGClass_VarnikSubClassDescriptions, TG_Varnik, "TGClass_VarnikSubClassDescriptions")

void TGClass_VarnikSubClassDescriptions::InitProperties() {
  LoadClassCollection(TGClass_VarnikClassDescriptionRef::StaticVarnikClass());
}

void TGClass_VarnikSubClassDescriptions::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  DescriptionCollectionInfo(options, TGClass_VarnikClassDescriptionRef::StaticVarnikClass());
}

TGClass_VarnikClassDescriptionRef* TGClass_VarnikSubClassDescriptions::Reference(std::int32_t index) const {
  return MemberAs<TGClass_VarnikClassDescriptionRef>(*this, index);
}

TGClass_VarnikClassDescriptionRef* TGClass_VarnikSubClassDescriptions::AddReference() {
  // Only the reference is added. Nothing checks that a description of the named class exists, so
  // the caller has to add that one separately.
  return static_cast<TGClass_VarnikClassDescriptionRef*>(
      AddClassToCollection(TGClass_VarnikClassDescriptionRef::StaticVarnikClass()));
}

// ---- Classes ----

VARNIK_CLASS_DEFINE(TGClass_VarnikClassDescription, TG_Varnik, "TGClass_VarnikClassDescription")

void TGClass_VarnikClassDescription::InitProperties() {
  // The class id is a 32-bit number, unlike the byte-sized indexes of the property descriptions
  // and references.
  InitProperty<TG_PropertyInt32>(ClassIDIdent);
  InitProperty<TG_PropertyString>(VarnikClassNameIdent);
  InitProperty<TG_PropertyString>(ClassDescriptionIdent);
  // Both lists are children of the description, so they can be reached through the two accessors
  // without being added first. Neither leads back to a class description, so setting up the
  // children comes to an end.
  InitVarnikClass<TGClass_VarnikPropertyDescriptions>(VarnikPropertyDescriptionsIdent);
  InitVarnikClass<TGClass_VarnikSubClassDescriptions>(VarnikSubClassDescriptionsIdent);
}

// The identifier and the type must match those given to InitVarnikClass above; the same goes for
// the sub class accessor.
TGClass_VarnikPropertyDescriptions* TGClass_VarnikClassDescription::VarnikPropertyDescriptions() const {
  return ChildAs<TGClass_VarnikPropertyDescriptions>(*this, VarnikPropertyDescriptionsIdent);
}

TGClass_VarnikSubClassDescriptions* TGClass_VarnikClassDescription::VarnikSubClassDescriptions() const {
  return ChildAs<TGClass_VarnikSubClassDescriptions>(*this, VarnikSubClassDescriptionsIdent);
}

// The flat list of all described classes. Nesting between classes is expressed only by the
// references inside each description.
VARNIK_CLASS_DEFINE(TGClass_VarnikClassDescriptions, TG_Varnik, "TGClass_VarnikClassDescriptions")

void TGClass_VarnikClassDescriptions::InitProperties() {
  LoadClassCollection(TGClass_VarnikClassDescription::StaticVarnikClass());
}

void TGClass_VarnikClassDescriptions::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  DescriptionCollectionInfo(options, TGClass_VarnikClassDescription::StaticVarnikClass());
}

TGClass_VarnikClassDescription* TGClass_VarnikClassDescriptions::Description(std::int32_t index) const {
  return MemberAs<TGClass_VarnikClassDescription>(*this, index);
}

TGClass_VarnikClassDescription* TGClass_VarnikClassDescriptions::AddDescription() {
  // The new description brings its two child lists with it, so the caller can go on with
  // VarnikPropertyDescriptions()->AddDescription() or
  // VarnikSubClassDescriptions()->AddReference().
  return static_cast<TGClass_VarnikClassDescription*>(
      AddClassToCollection(TGClass_VarnikClassDescription::StaticVarnikClass()));
}

// ---- Root ----

// The kernel table's entry; the document never had an older stream class.
VARNIK_CLASS_DEFINE_STREAM(TGClass_VarnikDeveloperDocumentation, TG_Varnik, "TGClass_VarnikDeveloperDocumentation",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier("Varnik-VarnikDeveloperDocumentation")})

void TGClass_VarnikDeveloperDocumentation::InitProperties() {
  // The class list is the root's only content. A document is filled from here downwards:
  // VarnikClassDescriptions(), then AddDescription() for each class, then its properties and
  // references.
  InitVarnikClass<TGClass_VarnikClassDescriptions>(VarnikClassDescriptionsIdent);
}

TGClass_VarnikClassDescriptions* TGClass_VarnikDeveloperDocumentation::VarnikClassDescriptions() const {
  return ChildAs<TGClass_VarnikClassDescriptions>(*this, VarnikClassDescriptionsIdent);
}

}  // namespace varnik
