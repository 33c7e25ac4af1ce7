// Named unit systems: the predefined systems, duplicating and deleting a user system with its
// parameter-view assignments, the holder's file, export and import, and the process-wide holder.
#include "catalogues/units/UnitSystems.h"

#include <algorithm>
#include <array>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/units/AnalysisUnitSystemAssignments.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/units/GraphicUnitSettings.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

// Keeps the unit systems as a collection in which the predefined systems come first and the user's
// follow. LoadGlobalUnitSystems creates the one process-wide holder, loads the user's systems from
// the file and then inserts the predefined ones in front. Saving reverses this for the length of
// the write, so the file holds user systems only. A system is tied to its parameter views by GUID
// alone, so duplicating and deleting a system also update the measurement data types, the object
// type definitions and the analysis assignments. Several methods tell predefined from user systems
// by position, so the front of the collection must stay in table order.
constexpr std::string_view kPredefinedAuthor = "Varnik";

struct TPredefinedUnitSystem {
  std::string_view GUID;
  std::uint16_t NameMessage;
};
// In their order in memory.
constexpr std::array<TPredefinedUnitSystem, kPredefinedUnitSystemCount> kPredefinedUnitSystems{{
    {"", kMsgDatabaseUnits},
    {kMetricUnitSystemGUID, kMsgMetric},
    {kUSCustomaryUnitSystemGUID, kMsgUSCustomary},
}};

// Compares with the fixed table and not with positions in a collection, so it still answers
// correctly while the predefined systems are being removed. The empty GUID matches the table's
// first entry.
bool IsPredefinedGUID(std::string_view guid) {
  for (const TPredefinedUnitSystem& predefined : kPredefinedUnitSystems)
    if (predefined.GUID == guid) return true;
  return false;
}

// "Copy of" of the language, with the message tables' fallback when that language has none.
std::string CopyOfText(TResourceLanguage language) {
  // The requested language is tried first, then English, then German. A language without the text
  // therefore gets the English words, and an empty string comes back only when all three have
  // none.
  for (const TResourceLanguage candidate : {language, gstr_english, gstr_german}) {
    std::string text = GetResourceTextInLanguage(kMsgCopyOf, candidate);
    if (!text.empty()) return text;
  }
  return {};
}

// Null when there is no system measurement description; the callers test for that and then leave
// out the data types.
TGClass_MeasurementDataTypes* SystemDataTypes() {
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  return description != nullptr ? description->GetDataTypes() : nullptr;
}

void RegisterUnitSystemAttributes() {
  // The numbers 1 to 3 are the values of GUIDIdent, NameIdent and CreatedByIdent, so a change to
  // that enum has to be made here as well.
  RegisterVarnikAttributes(TGClass_UnitSystem::StaticVarnikClass(),
                           {{1, "GUID", "TG_PropertyString"},
                            {2, "Name", "TGClass_LocalizeStrings"},
                            {3, "CreatedBy", "TG_PropertyString"}});
  // The collection registers its member class under number 0, while the holder below uses 1, the
  // value of UnitSystemsIdent.
  RegisterVarnikAttributes(TGClass_UnitSystems::StaticVarnikClass(), {{0, "UnitSystem", "TGClass_UnitSystem"}});
  RegisterVarnikAttributes(TGClass_UnitSystemsHolder::StaticVarnikClass(),
                           {{1, "UnitSystems", "TGClass_UnitSystems"}});
}

// The slot is created empty on the first call and handed out by reference, so that loading can
// assign to it and freeing can reset it.
std::unique_ptr<TGClass_UnitSystemsHolder>& GlobalHolderSlot() {
  static std::unique_ptr<TGClass_UnitSystemsHolder> holder;
  return holder;
}

}  // namespace

// Offers the three classes of this folder and the graphic unit classes first, and registers the
// attributes of the three afterwards.
void ProvideUnitSystemClasses() {
  ProvideVarnikClass(kUnitSystemClassID, TGClass_UnitSystem::StaticVarnikClass(), {.ImageIndex = 509});
  ProvideVarnikClass(kUnitSystemsClassID, TGClass_UnitSystems::StaticVarnikClass(), {.ImageIndex = 509});
  ProvideVarnikClass(kUnitSystemsHolderClassID, TGClass_UnitSystemsHolder::StaticVarnikClass());
  ProvideGraphicUnitClasses();
  RegisterUnitSystemAttributes();
}

// ---- Unit system ----

VARNIK_CLASS_DEFINE(TGClass_UnitSystem, TG_Varnik, "TGClass_UnitSystem")

void TGClass_UnitSystem::InitProperties() {
  // A new GUID is drawn only when InitProperty answers true. Drawing one unconditionally would cut
  // a system off from the parameter views that list its GUID.
  if (InitProperty<TG_PropertyString>(GUIDIdent)) SetGUID(NewGUIDString());
  InitVarnikClass<TGClass_LocalizeStrings>(NameIdent);
  InitProperty<TG_PropertyString>(CreatedByIdent);
}

TGClass_LocalizeStrings* TGClass_UnitSystem::Name() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(NameIdent));
}

// Returns an empty string when there is no name object; GetUserClassName builds on this and puts
// the general class text in place of an empty name.
std::string TGClass_UnitSystem::CurrentName() const {
  const TGClass_LocalizeStrings* names = Name();
  return names != nullptr ? names->GetUIString(gstr_automatic) : std::string();
}

std::string TGClass_UnitSystem::GetUserClassName() const {
  std::string name = CurrentName();
  return name.empty() ? GetResourceText(kMsgUnitSystem) : name;
}

// The parent collection decides, by looking at its first three members. Without a parent of that
// class the answer is false, even for the empty GUID.
bool TGClass_UnitSystem::IsPredefinedUnitSystem() const {
  const auto* systems = GetParentClass<TGClass_UnitSystems>();
  return systems != nullptr && systems->IsPredefinedUnitSystem(GUID());
}

// One match is enough: the data types are asked first, and the object type definitions only when
// those do not list the GUID. The analysis assignments are not consulted here.
bool TGClass_UnitSystem::IsMapped() const {
  TGClass_MeasurementDataTypes* dataTypes = SystemDataTypes();
  if (dataTypes != nullptr && dataTypes->HasUnitSystem(GUID())) return true;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr && definitions->HasUnitSystem(GUID());
}

bool TGClass_UnitSystem::IsMapped(const TGClass_MeasurementDescription& AMeasurementDescription) const {
  TGClass_MeasurementDataTypes* dataTypes = AMeasurementDescription.GetDataTypes();
  return dataTypes != nullptr && dataTypes->HasUnitSystem(GUID());
}

// Only the object types in the list count, so an export can be limited to the types it is about.
bool TGClass_UnitSystem::IsMapped(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                  const TStringList& AObjectTypeList) const {
  return AObjectTypeDefinitions.HasUnitSystem(AObjectTypeList, GUID());
}

// The database units carry the empty GUID and need no assignment, which is why the GUID is tested
// before the mapping.
bool TGClass_UnitSystem::CanSelect() const { return GUID().empty() || IsMapped(); }

void TGClass_UnitSystem::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// On failure this object is entered as the invalid one together with the message; on success
// validInfo is left as the caller passed it.
bool TGClass_UnitSystem::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  if (!CreatedBy().empty()) return true;
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = GetResourceText(kMsgEntryEmpty);
  return false;
}

// Runs on the copy. All assignments are copied under the new GUID first and the copy takes that
// GUID last, because without a usable source the GUID it still holds serves as the source GUID.
void TGClass_UnitSystem::AfterUserDuplicateCollectionItem(TG_Varnik* source) {
  const auto* sourceSystem = dynamic_cast<const TGClass_UnitSystem*>(source);
  const std::string sourceGUID = sourceSystem != nullptr ? sourceSystem->GUID() : GUID();
  const std::string newGUID = NewGUIDString();
  if (TGClass_LocalizeStrings* names = Name()) {
    // Walks the language values from German to Swedish, so the enum must stay contiguous between
    // them. Languages without a name stay empty instead of receiving a bare "Copy of".
    for (int language = gstr_german; language <= gstr_swedish; ++language) {
      const auto resourceLanguage = static_cast<TResourceLanguage>(language);
      const std::string former = names->GetString(resourceLanguage);
      if (!former.empty()) names->SetString(resourceLanguage, CopyOfText(resourceLanguage) + " " + former);
    }
  }
  if (TGClass_MeasurementDataTypes* dataTypes = SystemDataTypes()) dataTypes->CopyUnitSystem(sourceGUID, newGUID);
  if (TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->CopyUnitSystem(sourceGUID, newGUID);
  // The geotechnical-analysis configuration keeps assignments of its own.
  AnalysisUnitSystemAssignments().CopyUnitSystem(sourceGUID, newGUID);
  // From here on the copy answers to the GUID under which the three assignment stores were just
  // filled.
  SetGUID(newGUID);
}

// ---- Unit systems ----

VARNIK_CLASS_DEFINE(TGClass_UnitSystems, TG_Varnik, "TGClass_UnitSystems")

void TGClass_UnitSystems::InitProperties() { LoadClassCollection(TGClass_UnitSystem::StaticVarnikClass()); }

std::string TGClass_UnitSystems::GetUserClassName() const { return GetResourceText(kMsgUnitSystems); }

// FindUnitSystem passes the -1 of a failed search straight in, so an index outside the collection
// has to come back as null.
TGClass_UnitSystem* TGClass_UnitSystems::UnitSystem(std::int32_t index) const {
  return dynamic_cast<TGClass_UnitSystem*>(CollectionItemClass(index));
}

TGClass_UnitSystem* TGClass_UnitSystems::AddUnitSystem() {
  return static_cast<TGClass_UnitSystem*>(AddClassToCollection(TGClass_UnitSystem::StaticVarnikClass()));
}

// With user systems A and B present, the inserts at index 0 give US customary, A, B, then metric
// in front of that, then the database units in front of all. A second call without a removal in
// between would insert the three again.
void TGClass_UnitSystems::AddPredefinedUnitSystems() {
  // Each goes to the front, so the last of the table is inserted first.
  for (auto predefined = kPredefinedUnitSystems.rbegin(); predefined != kPredefinedUnitSystems.rend(); ++predefined) {
    auto* system =
        static_cast<TGClass_UnitSystem*>(InsertClassToCollection(0, TGClass_UnitSystem::StaticVarnikClass()));
    // Replaces the GUID with the fixed one of the table, by which parameter views and later
    // searches recognise the system.
    system->SetGUID(predefined->GUID);
    system->Name()->SetupFromResource(predefined->NameMessage);
    system->SetCreatedBy(kPredefinedAuthor);
  }
}

bool TGClass_UnitSystems::IsPredefinedUnitSystem(std::string_view guid) const {
  // The empty GUID belongs to the database units and counts as predefined even while the
  // collection is empty.
  if (guid.empty()) return true;
  // Only indices 0 to 2 are examined, so the answer depends on the predefined systems standing in
  // front. A shorter collection is covered by the null test.
  for (std::int32_t i = 0; i < kPredefinedUnitSystemCount; ++i) {
    const TGClass_UnitSystem* system = UnitSystem(i);
    if (system != nullptr && system->GUID() == guid) return true;
  }
  return false;
}

TGClass_UnitSystem* TGClass_UnitSystems::FindUnitSystem(std::string_view guid) const {
  return UnitSystem(GetIndex(guid));
}

// An exact comparison that returns the first match; of two members with the same GUID the later
// one cannot be found this way.
std::int32_t TGClass_UnitSystems::GetIndex(std::string_view guid) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_UnitSystem* system = UnitSystem(i);
    if (system != nullptr && system->GUID() == guid) return i;
  }
  return -1;
}

std::string TGClass_UnitSystems::GetUnitGUID(std::int32_t AIndex) const {
  const TGClass_UnitSystem* system = UnitSystem(AIndex);
  return system != nullptr ? system->GUID() : std::string();
}

// Both lists are appended to and not cleared. Line and pointer share an index only if the two
// start with equal lengths, normally both empty.
void TGClass_UnitSystems::GetAsList(TStringList& AList, std::vector<TGClass_UnitSystem*>& systems,
                                    bool ACanSelectOnly) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_UnitSystem* system = UnitSystem(i);
    // A skipped system is left out of both lists, which keeps them in step.
    if (system == nullptr || (ACanSelectOnly && !system->CanSelect())) continue;
    AList.Add(system->CurrentName());
    systems.push_back(system);
  }
}

void TGClass_UnitSystems::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_UnitSystems::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills its options first, so that the settings below override them.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UnitSystem::StaticVarnikClass();
  options.MinItemCount = 0;
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SpecialButtonSet};
  options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete};
}

// A member that is not a unit system may be deleted; only the predefined systems are held back.
bool TGClass_UnitSystems::EnableDeleteCollectionItem(TG_Varnik* member) {
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(member);
  return system == nullptr || !IsPredefinedUnitSystem(system->GUID());
}

// The text is emptied first, so a refusal reaches the caller without a message.
bool TGClass_UnitSystems::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  messageText.clear();
  return EnableDeleteCollectionItem(member);
}

// Has to run while the member still exists, since its GUID is the key for removing the
// assignments. Predefined systems return early and keep theirs.
void TGClass_UnitSystems::BeforeDeleteCollectionItem(TG_Varnik* member, bool& /*handled*/) {
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(member);
  if (system == nullptr || IsPredefinedUnitSystem(system->GUID())) return;
  if (TGClass_MeasurementDataTypes* dataTypes = SystemDataTypes()) dataTypes->RemoveUnitSystem(system->GUID());
  if (TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->RemoveUnitSystem(system->GUID());
  // The geotechnical-analysis configuration keeps assignments of its own.
  AnalysisUnitSystemAssignments().RemoveUnitSystem(system->GUID());
}

// The database units are refused because their GUID is empty; metric and US customary may be
// duplicated.
bool TGClass_UnitSystems::BeforeUserDuplicateCollectionItem(TG_Varnik* source) {
  const auto* system = dynamic_cast<const TGClass_UnitSystem*>(source);
  return system != nullptr && !system->GUID().empty();
}

// ---- Holder ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_UnitSystemsHolder, TG_Varnik, "TGClass_UnitSystemsHolder",
                           TVarnikStreamMetadata{.StreamIdentifier = TSTMIdf{"VARNIK-USERUNITSYSTEM", 1, 1, 0, 0}})

void TGClass_UnitSystemsHolder::InitProperties() { InitVarnikClass<TGClass_UnitSystems>(UnitSystemsIdent); }

TGClass_UnitSystems* TGClass_UnitSystemsHolder::UnitSystems() const {
  return dynamic_cast<TGClass_UnitSystems*>(GetObject(UnitSystemsIdent));
}

void TGClass_UnitSystemsHolder::InitPreDefinedUnitSystems() { UnitSystems()->AddPredefinedUnitSystems(); }

// Goes from the highest index down, so freeing a member does not shift those still to be checked.
// With two members the loop starts at index 1, and with none it starts at -1 and does nothing.
void TGClass_UnitSystemsHolder::DonePreDefinedUnitSystems() {
  TGClass_UnitSystems* systems = UnitSystems();
  // Checked by GUID: a second call must not free the user's first systems.
  for (std::int32_t i = std::min(kPredefinedUnitSystemCount, systems->Count()) - 1; i >= 0; --i) {
    const TGClass_UnitSystem* system = systems->UnitSystem(i);
    if (system != nullptr && IsPredefinedGUID(system->GUID())) systems->FreeCollectionItem(system);
  }
}

// Uses the user class name, so a system found without a name of its own still yields the general
// class text. Empty therefore means that the GUID is unknown.
std::string TGClass_UnitSystemsHolder::GetUnitSystemName(std::string_view AUnitSystem) const {
  const TGClass_UnitSystem* system = UnitSystems()->FindUnitSystem(AUnitSystem);
  return system != nullptr ? system->GetUserClassName() : std::string();
}

// The predefined systems are freed and created anew around the write, so pointers to them taken
// before this call must not be used after it. Writing them to the file would double them at the
// next start, when loading inserts them again.
void TGClass_UnitSystemsHolder::SaveUserUnitSystemsToFile(const std::string& AFileName) {
  DonePreDefinedUnitSystems();
  try {
    SaveVarnikClassToFile(AFileName);
  } catch (...) {
    // Restores the predefined systems before the error goes on to the caller; otherwise the
    // position tests would take the user's first three systems for predefined ones.
    InitPreDefinedUnitSystems();
    throw;
  }
  InitPreDefinedUnitSystems();
}

// Builds the file's new content in a temporary holder and leaves this holder unchanged. The
// predicate decides which user systems count as used.
template <typename TMapped>
bool TGClass_UnitSystemsHolder::ExportUsedUnitSystemsWhere(const std::string& AFileName, const TMapped& isMapped) {
  const auto exported = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  // Systems already in the file are read first, so the export adds to them instead of replacing
  // them.
  if (FileExists(AFileName)) exported->LoadVarnikClassFromFile(AFileName, true);
  TGClass_UnitSystems* target = exported->UnitSystems();
  const TGClass_UnitSystems* systems = UnitSystems();
  // Starts at index 3, behind the predefined systems, which therefore are not exported. This needs
  // them to be in memory at the time of the call.
  for (std::int32_t i = kPredefinedUnitSystemCount; i < systems->Count(); ++i) {
    const TGClass_UnitSystem* system = systems->UnitSystem(i);
    // The mapping test comes last, so it is run only for systems the target does not hold yet.
    if (system == nullptr || target->FindUnitSystem(system->GUID()) != nullptr || !isMapped(*system)) continue;
    target->AddClassCopyToCollection(system);
  }
  // With nothing to store, no file is written. A file that already held systems is saved again and
  // gives true even if nothing was added.
  if (target->Count() == 0) return false;
  exported->SaveVarnikClassToFile(AFileName);
  return true;
}

bool TGClass_UnitSystemsHolder::ExportUsedUnitSystems(const TGClass_MeasurementDescription& AMeasurementDescription,
                                                      const std::string& AFileName) {
  return ExportUsedUnitSystemsWhere(
      AFileName, [&](const TGClass_UnitSystem& system) { return system.IsMapped(AMeasurementDescription); });
}

bool TGClass_UnitSystemsHolder::ExportUsedUnitSystems(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                                      const TStringList& AObjectTypeList,
                                                      const std::string& AFileName) {
  return ExportUsedUnitSystemsWhere(AFileName, [&](const TGClass_UnitSystem& system) {
    return system.IsMapped(AObjectTypeDefinitions, AObjectTypeList);
  });
}

// A source file that does not exist is passed over silently, and the target file is then left
// alone.
void TGClass_UnitSystemsHolder::ImportUnitSystems(const std::string& ASourceFile, const std::string& ATargetFile) {
  if (!FileExists(ASourceFile)) return;
  const auto imported = TG_Varnik::CreateLocal<TGClass_UnitSystemsHolder>();
  imported->LoadVarnikClassFromFile(ASourceFile, true);
  TGClass_UnitSystems* systems = UnitSystems();
  bool appended = false;
  const TGClass_UnitSystems* source = imported->UnitSystems();
  for (std::int32_t i = 0; i < source->Count(); ++i) {
    const TGClass_UnitSystem* system = source->UnitSystem(i);
    // The search runs on the growing collection, so repeats within the source are caught too. If B
    // is known here and the source lists A, A, B, one copy of A is appended.
    if (system == nullptr || systems->FindUnitSystem(system->GUID()) != nullptr) continue;
    systems->AddClassCopyToCollection(system);
    appended = true;
  }
  // Saves all user systems and not only the new ones, and does so once after the loop.
  if (appended) SaveUserUnitSystemsToFile(ATargetFile);
}

// ---- The process-wide holder ----

TGClass_UnitSystemsHolder* GlobalUnitSystemsHolder() { return GlobalHolderSlot().get(); }

void LoadGlobalUnitSystems(const std::string& ASystemFolder) {
  // Assigning to the slot frees a holder from an earlier call, so pointers into that one end here.
  GlobalHolderSlot() = TG_Varnik::CreateGlobal<TGClass_UnitSystemsHolder>();
  // Folder and file name are joined as they are, so the folder must end with its path separator.
  const std::string fileName = ASystemFolder + std::string(kUserUnitSystemsFile);
  if (FileExists(fileName)) GlobalHolderSlot()->LoadVarnikClassFromFile(fileName, true);
  // Comes after loading, so that the predefined systems land at indices 0 to 2 in front of the
  // user's.
  GlobalHolderSlot()->InitPreDefinedUnitSystems();
}

// Pointers obtained from GlobalUnitSystemsHolder are invalid afterwards, and that function returns
// null until the next load.
void FreeGlobalUnitSystems() { GlobalHolderSlot().reset(); }

}  // namespace varnik
