// Pending object-type updates and the offered online versions: held as data for the database
// model and the start-up; whoever later downloads a package verifies its digest first.
#include "model/definitions/ObjectTypeUpdates.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/StreamIdentifiers.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/VersionOptionSets.h"

namespace varnik {

// Every object type is at least "1.0.0", so these rows only apply once a row asks for more.
const std::array<TObjectTypeUpdate, 3> LTO_CriticalObjectTypes = {{
    {"DSEEMBRK", "1.0.0", "Varnik_erweitert.zip"},
    {"SHSTDAGD", "1.0.0", "Varnik-Standard_-_SEP1.zip"},
    {"ABDBHLUG", "1.0.0", "Bohrdatenbank_LUG_Hessen.zip"},
}};

namespace {

// Shared by both collection classes through DescribeCollection, so changing it alters the update
// list and the online version list alike.
constexpr std::uint32_t kUpdatesFrameOption = 1;

// Fills in the item class and frame option on top of what the base class has already put into the
// options. Only the address of itemClass is stored, so it must outlive the options; both callers
// pass a static class description.
void DescribeCollection(TCollectionOptions& options, const TVarnikClass& itemClass) {
  options.CollectionClass = &itemClass;
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kUpdatesFrameOption);
}

}  // namespace

// ---- TGClass_ObjectTypeUpdate ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeUpdate, TG_Varnik, "TGClass_ObjectTypeUpdate")

void TGClass_ObjectTypeUpdate::InitProperties() {
  // CheckCriticalObjectTypes and CheckDatabaseUpdates assign into these two children without a
  // null test, so both have to be set up here under the idents that the accessors look up.
  InitVarnikClass<TGClass_ObjectType>(SourceObjectTypeIdent);
  InitVarnikClass<TGClass_ObjectType>(DestObjectTypeIdent);
  InitProperty<TG_PropertyString>(URLFileIdent);
}

void TGClass_ObjectTypeUpdate::InitRuntime() {
  WasUpdated = false;
  NeedSndConvert = false;
}

// Carries over the two flags, which are plain members and not properties set up in InitProperties.
// A source of another class leaves the flags as they are.
void TGClass_ObjectTypeUpdate::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_ObjectTypeUpdate*>(&source);
  if (other == nullptr) return;
  WasUpdated = other->WasUpdated;
  NeedSndConvert = other->NeedSndConvert;
}

TGClass_ObjectType* TGClass_ObjectTypeUpdate::SourceObjectType() const {
  return ChildAs<TGClass_ObjectType>(*this, SourceObjectTypeIdent);
}

TGClass_ObjectType* TGClass_ObjectTypeUpdate::DestObjectType() const {
  return ChildAs<TGClass_ObjectType>(*this, DestObjectTypeIdent);
}

// Asks the newer type's option sets about the version being replaced: with a source at "1.2.0" and
// a destination at "1.4.0", the destination's sets are asked about "1.2.0". A missing type or
// missing option sets count as no error.
bool TGClass_ObjectTypeUpdate::HasError() const {
  const TGClass_ObjectType* source = SourceObjectType();
  const TGClass_ObjectType* destination = DestObjectType();
  if (source == nullptr || destination == nullptr) return false;
  const TGClass_ObjectTypeVersionOptionSets* sets = destination->ObjectTypeVersionOptionSets();
  return sets != nullptr && sets->HasError(source->VersionStr());
}

// ---- TGClass_ObjectTypeUpdates ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeUpdates, TG_Varnik, "TGClass_ObjectTypeUpdates")

TGClass_ObjectTypeUpdates::TGClass_ObjectTypeUpdates() = default;
// A virtual call made from a destructor no longer reaches derived classes, so this runs the
// FreeRuntime of this class.
TGClass_ObjectTypeUpdates::~TGClass_ObjectTypeUpdates() { FreeRuntime(); }

void TGClass_ObjectTypeUpdates::InitProperties() { LoadClassCollection(TGClass_ObjectTypeUpdate::StaticVarnikClass()); }

// Starts with an empty list, so UpdateList can be read before the first check has run.
void TGClass_ObjectTypeUpdates::InitRuntime() {
  UpdateList = std::make_unique<TStringList>();
  AbortDownload = false;
  ForceUpdate = false;
}

// Can run more than once, since resetting an empty pointer does nothing. Afterwards UpdateList is
// null until InitRuntime or CheckCriticalObjectTypes creates it again.
void TGClass_ObjectTypeUpdates::FreeRuntime() {
  UpdateList.reset();
  AbortDownload = false;
  ForceUpdate = false;
}

void TGClass_ObjectTypeUpdates::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  DescribeCollection(options, TGClass_ObjectTypeUpdate::StaticVarnikClass());
}

// Callers in this class test the result for null before using it.
TGClass_ObjectTypeUpdate* TGClass_ObjectTypeUpdates::Update(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeUpdate>(*this, index);
}

// The cast is unchecked and relies on the new member being of exactly the class passed in, so the
// two type names must change together.
TGClass_ObjectTypeUpdate* TGClass_ObjectTypeUpdates::AppendUpdate() {
  return static_cast<TGClass_ObjectTypeUpdate*>(AddClassToCollection(TGClass_ObjectTypeUpdate::StaticVarnikClass()));
}

bool TGClass_ObjectTypeUpdates::CheckCriticalObjectTypes() {
  if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
    return CheckCriticalObjectTypes(*system);
  // Without system definitions nothing can be compared; descriptors from an earlier check are
  // dropped so that the list agrees with the false result.
  if (UpdateList) UpdateList->Clear();
  return false;
}

// Looks up each row's descriptor in the system definitions and records the types whose version is
// below the row's. If a row asked for "1.2.0" and the installed type were at "1.1.0", its
// descriptor would go into UpdateList and an update with the row's file would be appended. A
// descriptor that is not installed is skipped.
bool TGClass_ObjectTypeUpdates::CheckCriticalObjectTypes(const TGClass_ObjectTypeDefinitions& ASystemDefinitions,
                                                         std::span<const TObjectTypeUpdate> ARows) {
  if (!UpdateList) UpdateList = std::make_unique<TStringList>();
  UpdateList->Clear();
  for (const TObjectTypeUpdate& row : ARows) {
    const TGClass_ObjectType* objectType = ASystemDefinitions.FindObjectType(row.Descriptor);
    if (objectType == nullptr || !objectType->VersionIsLower(row.CurrentVersion)) continue;
    // Takes the descriptor from the type that was found, not from the row, so the list shows the
    // spelling used in the definitions.
    UpdateList->Add(objectType->Descriptor());
    TGClass_ObjectTypeUpdate* update = AppendUpdate();
    update->SetURLFile(row.URLFile);
    // Only the source side is filled, because a row supplies a version and a file but no newer
    // object type to copy.
    update->SourceObjectType()->AssignClass(objectType);
  }
  return UpdateList->Count() > 0;
}

// Unlike the HasError of a single update, this asks each destination's option sets without naming
// a source version, and stops at the first that reports an error.
bool TGClass_ObjectTypeUpdates::HasError() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ObjectTypeUpdate* update = Update(i);
    const TGClass_ObjectType* destination = update != nullptr ? update->DestObjectType() : nullptr;
    if (destination == nullptr) continue;
    const TGClass_ObjectTypeVersionOptionSets* sets = destination->ObjectTypeVersionOptionSets();
    if (sets != nullptr && sets->HasError()) return true;
  }
  return false;
}

// Does nothing while no handler is set.
void TGClass_ObjectTypeUpdates::FireAddDownloadUpdate() {
  if (AddDownloadUpdate) AddDownloadUpdate(*this);
}

// Compares each type of the database with the system type of the same descriptor and collects
// those where the database is behind: database "1.2.0" against system "1.4.0" gives one update
// holding copies of both. Types known to only one side are passed over. URLFile is not set here.
bool TGClass_ObjectTypeUpdates::CheckDatabaseUpdates(const TGClass_ObjectTypeDefinitions& ADatabaseDefinitions,
                                                     const TGClass_ObjectTypeDefinitions& ASystemDefinitions) {
  // Clears the results of an earlier run, so repeated calls do not pile up updates.
  FreeAll();
  bool hasError = false;
  const TGClass_ObjectTypes* objectTypes = ADatabaseDefinitions.GetObjectTypes();
  // A null type list ends the loop at once, leaving no updates and a false result.
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* databaseType = objectTypes->ObjectType(i);
    if (databaseType == nullptr) continue;
    const TGClass_ObjectType* systemType = ASystemDefinitions.FindObjectType(databaseType->Descriptor());
    if (systemType == nullptr || !databaseType->VersionIsLower(systemType->VersionStr())) continue;
    TGClass_ObjectTypeUpdate* update = AppendUpdate();
    update->SourceObjectType()->AssignClass(databaseType);
    update->DestObjectType()->AssignClass(systemType);
    // Every update is collected; the error question is asked until one answers true.
    if (!hasError) hasError = systemType->HasErrorSinceVersion(databaseType->VersionStr());
  }
  // False does not mean that there is nothing to update; Count() tells that.
  return hasError;
}

// ---- TGClass_OnlineObjectTypeVersion ----

VARNIK_CLASS_DEFINE(TGClass_OnlineObjectTypeVersion, TG_Varnik, "TGClass_OnlineObjectTypeVersion")

void TGClass_OnlineObjectTypeVersion::InitProperties() {
  InitProperty<TG_PropertyString>(URLFileIdent);
  InitVarnikClass<TGClass_ObjectType>(ObjectTypeIdent);
}

TGClass_ObjectType* TGClass_OnlineObjectTypeVersion::ObjectType() const {
  return ChildAs<TGClass_ObjectType>(*this, ObjectTypeIdent);
}

// ---- TGClass_OnlineObjectTypeVersions ----

VARNIK_CLASS_DEFINE(TGClass_OnlineObjectTypeVersions, TG_Varnik, "TGClass_OnlineObjectTypeVersions")

void TGClass_OnlineObjectTypeVersions::InitProperties() {
  LoadClassCollection(TGClass_OnlineObjectTypeVersion::StaticVarnikClass());
}

void TGClass_OnlineObjectTypeVersions::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  DescribeCollection(options, TGClass_OnlineObjectTypeVersion::StaticVarnikClass());
}

TGClass_OnlineObjectTypeVersion* TGClass_OnlineObjectTypeVersions::Version(std::int32_t index) const {
  return MemberAs<TGClass_OnlineObjectTypeVersion>(*this, index);
}

// Returns the first match, ignoring ASCII case, so "abdbhlug" finds "ABDBHLUG" and a later entry
// with the same descriptor is never reached. Entries without an object type are skipped, which
// lets callers use ObjectType() of the result unchecked.
TGClass_OnlineObjectTypeVersion* TGClass_OnlineObjectTypeVersions::GetByDescriptor(
    std::string_view ADescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_OnlineObjectTypeVersion* entry = Version(i);
    const TGClass_ObjectType* objectType = entry != nullptr ? entry->ObjectType() : nullptr;
    if (objectType != nullptr && SameTextAscii(objectType->Descriptor(), ADescriptor)) return entry;
  }
  return nullptr;
}

// An empty string stands for an unknown descriptor, but also for an entry whose version is itself
// empty.
std::string TGClass_OnlineObjectTypeVersions::GetVersionStr(std::string_view ADescriptor) const {
  const TGClass_OnlineObjectTypeVersion* entry = GetByDescriptor(ADescriptor);
  return entry != nullptr ? entry->ObjectType()->VersionStr() : std::string();
}

std::string TGClass_OnlineObjectTypeVersions::GetURLFile(std::string_view ADescriptor) const {
  const TGClass_OnlineObjectTypeVersion* entry = GetByDescriptor(ADescriptor);
  return entry != nullptr ? entry->URLFile() : std::string();
}

// Neither list is cleared first, so descriptors already in AList count as seen. Starting from
// empty lists, a descriptor offered three times is added once to AList and twice to ADuplicates.
void TGClass_OnlineObjectTypeVersions::GetDescriptors(TStringList& AList, TStringList& ADuplicates) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_OnlineObjectTypeVersion* entry = Version(i);
    const TGClass_ObjectType* objectType = entry != nullptr ? entry->ObjectType() : nullptr;
    if (objectType == nullptr) continue;
    const std::string descriptor = objectType->Descriptor();
    if (AList.IndexOf(descriptor) < 0)
      AList.Add(descriptor);
    else
      ADuplicates.Add(descriptor);
  }
}

// ---- TGClass_OnlineObjectTypeVersionsHolder ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_OnlineObjectTypeVersionsHolder, TG_Varnik, "TGClass_OnlineObjectTypeVersionsHolder",
                           TVarnikStreamMetadata{.StreamIdentifier = TSTMIdf{"VARNIK-ONLINEOTVERSIONS", 1, 1, 0, 0}})

void TGClass_OnlineObjectTypeVersionsHolder::InitProperties() {
  // The collection is the holder's single child; the stream identifier belongs to the holder, not
  // to the collection.
  InitVarnikClass<TGClass_OnlineObjectTypeVersions>(OnlineObjectTypeVersionsIdent);
}

TGClass_OnlineObjectTypeVersions* TGClass_OnlineObjectTypeVersionsHolder::OnlineObjectTypeVersions() const {
  return ChildAs<TGClass_OnlineObjectTypeVersions>(*this, OnlineObjectTypeVersionsIdent);
}

// ---- Start-up ----

namespace {

// Class names are plain text here and in the class definitions above, so the compiler will not
// notice when only one of them is renamed.
void RegisterOnlineVersionAttributes() {
  RegisterVarnikAttributes(TGClass_OnlineObjectTypeVersion::StaticVarnikClass(),
                           {{1, "URLFile", "TG_PropertyString"}, {2, "ObjectType", "TGClass_ObjectType"}});
  RegisterVarnikAttributes(TGClass_OnlineObjectTypeVersions::StaticVarnikClass(),
                           {{0, "OnlineObjectTypeVersion", "TGClass_OnlineObjectTypeVersion"}});
  RegisterVarnikAttributes(TGClass_OnlineObjectTypeVersionsHolder::StaticVarnikClass(),
                           {{1, "OnlineObjectTypeVersions", "TGClass_OnlineObjectTypeVersions"}});
}

// Returns a reference so that creating and freeing can replace the pointer itself. The static is
// set up on first use, which keeps it independent of initialization order between source files.
std::unique_ptr<TGClass_ObjectTypeUpdates>& SystemUpdates() {
  static std::unique_ptr<TGClass_ObjectTypeUpdates> updates;
  return updates;
}

}  // namespace

void ProvideObjectTypeUpdateClasses() {
  ProvideVarnikClass(kOnlineObjectTypeVersionClassID, TGClass_OnlineObjectTypeVersion::StaticVarnikClass());
  ProvideVarnikClass(kOnlineObjectTypeVersionsClassID, TGClass_OnlineObjectTypeVersions::StaticVarnikClass());
  ProvideVarnikClass(kOnlineObjectTypeVersionsHolderClassID, TGClass_OnlineObjectTypeVersionsHolder::StaticVarnikClass());
  RegisterOnlineVersionAttributes();
}

// Null before CreateObjectTypeUpdates and after FreeObjectTypeUpdates. The caller does not own the
// object and must not keep the pointer past either call.
TGClass_ObjectTypeUpdates* SystemObjectTypeUpdates() { return SystemUpdates().get(); }

// A second call replaces the object and destroys the previous one, together with its collected
// updates.
void CreateObjectTypeUpdates() { SystemUpdates() = TG_Varnik::CreateGlobal<TGClass_ObjectTypeUpdates>(); }

// Lets shutdown choose the moment of destruction instead of leaving it to the end of the program;
// calling it with nothing created is harmless.
void FreeObjectTypeUpdates() { SystemUpdates().reset(); }

}  // namespace varnik
