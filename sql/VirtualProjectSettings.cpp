// Virtual project management of a database and the list of database settings.
#include "sql/VirtualProjectSettings.h"

#include <atomic>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/model/ClassRegistry.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Stores which object types of a database appear as virtual projects and which field names the
// project, as a management object with a switch and a collection of settings. What is known about
// object types comes from one process-wide source behind this slot, which display names, field
// lists and the default settings all ask. Each of them copes with a missing source, but
// GenerateDefaultSettings then leaves the collection empty, so the source has to be installed
// first. The list of database settings stands apart and takes its item class from the class
// registry.
VARNIK_VALUE_SLOT(ObjectTypeSource, const IVirtualProjectObjectTypes*, "SetVirtualProjectObjectTypes",
                  "object-type definitions (model/definitions)");

}  // namespace

// Only the pointer is handed over: the caller keeps the object alive for as long as it is
// installed.
void SetVirtualProjectObjectTypes(const IVirtualProjectObjectTypes* source) {
  ObjectTypeSource().Replace(source);
}

const IVirtualProjectObjectTypes* VirtualProjectObjectTypes() { return ObjectTypeSource().Get(); }

// ---- One setting ----

VARNIK_CLASS_DEFINE(TGClass_VirtualProjectSetting, TG_Varnik, "TGClass_VirtualProjectSetting")

void TGClass_VirtualProjectSetting::InitProperties() {
  InitProperty<TG_PropertyString>(OTDescriptorIdent);
  InitProperty<TG_PropertyString>(ProjectFieldIdent);
}

std::string TGClass_VirtualProjectSetting::GetUserClassName() const {
  const std::string descriptor = OTDescriptor();
  // The descriptor also serves as the name when no source is installed at all.
  if (const IVirtualProjectObjectTypes* source = VirtualProjectObjectTypes())
    if (std::optional<std::string> name = source->DisplayName(descriptor)) return *name;
  return descriptor;
}

void TGClass_VirtualProjectSetting::FillPossibleFieldNames(TStringList& list) const {
  // Cleared before the source is asked, so that an early return leaves no names of a previously
  // chosen object type.
  list.Clear();
  const IVirtualProjectObjectTypes* source = VirtualProjectObjectTypes();
  if (source == nullptr) return;
  if (const auto names = source->MainTableCharFieldNames(OTDescriptor()))
    for (const std::string& name : *names) list.Add(name);
}

// ---- The settings ----

VARNIK_CLASS_DEFINE(TGClass_VirtualProjectSettings, TG_Varnik, "TGClass_VirtualProjectSettings")

void TGClass_VirtualProjectSettings::InitProperties() {
  LoadClassCollection(TGClass_VirtualProjectSetting::StaticVarnikClass());
}

void TGClass_VirtualProjectSettings::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class goes first, so that the values set below are the ones that stand.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_VirtualProjectSetting::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::string TGClass_VirtualProjectSettings::GetUserClassName() const {
  return GetResourceText(kMsgPreferences);
}

TGClass_VirtualProjectSetting* TGClass_VirtualProjectSettings::Setting(std::int32_t index) const {
  // A null result covers an item of another class as well as a null from At, so callers have to
  // check it.
  return dynamic_cast<TGClass_VirtualProjectSetting*>(At(index));
}

TGClass_VirtualProjectSetting* TGClass_VirtualProjectSettings::AddSetting() {
  return static_cast<TGClass_VirtualProjectSetting*>(
      AddClassToCollection(TGClass_VirtualProjectSetting::StaticVarnikClass()));
}

// ---- The management ----

VARNIK_CLASS_DEFINE(TGClass_VirtualProjectManagement, TG_Varnik, "TGClass_VirtualProjectManagement")

void TGClass_VirtualProjectManagement::InitProperties() {
  // The default is written only when InitProperty returns true; written each time, it would reset
  // a switch already turned on if InitProperties ran again.
  if (InitProperty<TG_PropertyByte>(UseVirtualProjectsIdent)) SetUseVirtualProjects(false);
  InitVarnikClass<TGClass_VirtualProjectSettings>(VirtualProjectSettingsIdent);
}

std::string TGClass_VirtualProjectManagement::GetUserClassName() const {
  return GetResourceText(kMsgVirtualProjects);
}

TGClass_VirtualProjectSettings* TGClass_VirtualProjectManagement::GetVirtualProjectSettings() const {
  return dynamic_cast<TGClass_VirtualProjectSettings*>(GetObject(VirtualProjectSettingsIdent));
}

void TGClass_VirtualProjectManagement::GenerateDefaultSettings() {
  TGClass_VirtualProjectSettings* settings = GetVirtualProjectSettings();
  if (settings == nullptr) return;
  // The old settings go before the source is looked at: calling this without a source empties the
  // collection and adds nothing.
  settings->FreeAll();
  const IVirtualProjectObjectTypes* source = VirtualProjectObjectTypes();
  if (source == nullptr) return;
  for (const IVirtualProjectObjectTypes::TObjectType& objectType : source->ObjectTypes()) {
    // All three conditions must hold. A type with a main table and the option set, but with an
    // empty ProjectNameField, gets no setting, as there would be no field to take the projects
    // from.
    if (!objectType.HasMainTable || !objectType.ShowProjectsInUniqueLocationIDDatabases ||
        objectType.ProjectNameField.empty())
      continue;
    TGClass_VirtualProjectSetting* setting = settings->AddSetting();
    setting->SetOTDescriptor(objectType.Descriptor);
    setting->SetProjectField(objectType.ProjectNameField);
  }
}

// ---- List of database settings ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseSettingsList, TG_Varnik, "TGClass_DatabaseSettingsList")

void TGClass_DatabaseSettingsList::InitProperties() {
  // The item class is found by its ID at run time, so it has to be registered before a list is
  // initialised.
  LoadClassCollection(RegisteredClassOf(kDatabaseSettingsClassID));
}

void TGClass_DatabaseSettingsList::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &RegisteredClassOf(kDatabaseSettingsClassID);
  options.MinItemCount = 0;
}

}  // namespace varnik
