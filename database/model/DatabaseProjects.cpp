// The projects cache of an open database, its entries, and the plain collection of project
// parameters.
#include "database/model/DatabaseProjects.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "sql/SqlDialect.h"

namespace varnik {

// ---- TGClass_DatabaseProject ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseProject, TG_Varnik, "TGClass_DatabaseProject")

TGClass_DatabaseProject::TGClass_DatabaseProject() = default;

// Inside a destructor the call reaches this class's own FreeRuntime, not one of a derived class.
TGClass_DatabaseProject::~TGClass_DatabaseProject() { FreeRuntime(); }

// Puts the parameters at position 1. ProjectParams reads the same position and
// ProvideDatabaseProjectClasses registers it by that number, so the three must be changed
// together.
void TGClass_DatabaseProject::InitProperties() { InitVarnikClass<TGClass_ProjectParams>(1); }

// The queries are held by a member and not as a numbered item, so they are no part of the entry's
// properties.
void TGClass_DatabaseProject::InitRuntime() {
  FProjectQueries = TG_Varnik::CreateRuntime<TGClass_PrjDefItems>(this);
}

// Afterwards ProjectQueries returns null until InitRuntime has run again. A repeated call does no
// harm, as resetting an empty pointer does nothing.
void TGClass_DatabaseProject::FreeRuntime() { FProjectQueries.reset(); }

std::string TGClass_DatabaseProject::GetDescriptor() const { return ProjectID(); }

// Null when the item is missing or is not of the parameter class. The methods below test for this
// and fall back to empty texts.
TGClass_ProjectParams* TGClass_DatabaseProject::ProjectParams() const {
  TG_Object* item = GetObject(1);
  return item != nullptr ? dynamic_cast<TGClass_ProjectParams*>(item->AsVarnik()) : nullptr;
}

std::string TGClass_DatabaseProject::DatabaseName() const {
  // The parent database takes precedence over the name in the parameters, even if the two differ.
  if (const auto* database = GetParentClass<TGClass_Database>()) return database->DatabaseName();
  const TGClass_ProjectParams* params = ProjectParams();
  return params != nullptr ? params->PrjDatabaseName() : std::string();
}

std::string TGClass_DatabaseProject::ProjectID() const {
  const TGClass_ProjectParams* params = ProjectParams();
  return params != nullptr ? params->PrjID() : std::string();
}

std::string TGClass_DatabaseProject::ProjectName() const {
  const TGClass_ProjectParams* params = ProjectParams();
  return params != nullptr ? params->PrjName() : std::string();
}

// Example: database "Plant", project "AB1", name "North" and alias "N" give "1,Plant,AB1,North,N".
// Without an alias the last part is left out together with its comma. Without a name its comma
// stays, as in "1,Plant,AB1,", and HasName is false.
std::string TGClass_DatabaseProject::PROJECT_CreateString(bool& HasName) const {
  const std::string name = ProjectName();
  HasName = !name.empty();
  std::string result = "1," + DatabaseName() + "," + ProjectID() + "," + name;
  const TGClass_ProjectParams* params = ProjectParams();
  const std::string alias = params != nullptr ? params->PrjAlias() : std::string();
  if (!alias.empty()) result += "," + alias;
  return result;
}

std::int32_t TGClass_DatabaseProject::OBJECT_GetFirstFreeID() const {
  const auto* database = GetParentClass<TGClass_Database>();
  // Without a parent database, or with one that has no connection object yet, there is nowhere to
  // look for IDs. The answer -1 can be told from a free ID, which starts at 1.
  if (database == nullptr || !database->VDODatabase) return -1;
  // The condition limits the search to this project, so two projects can get the same LOCID.
  const std::int64_t id =
      database->VDODatabase->GetFreeID(std::string(kVarnikTablePrefix) + "LOC_LOCREG", "LOCID",
                                       TVDOBASDatabase::SQL_GetProjectIDCondition(ProjectID()));
  return static_cast<std::int32_t>(id);
}

// ---- TGClass_DatabaseProjectsCache ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseProjectsCache, TG_Varnik, "TGClass_DatabaseProjectsCache")

void TGClass_DatabaseProjectsCache::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; setting the entry class before that call could be
  // undone by it.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DatabaseProject::StaticVarnikClass();
}

// Goes through the entries in order on each call, with no index to keep up to date when projects
// are added or their parameters change.
TGClass_DatabaseProject* TGClass_DatabaseProjectsCache::FindProject(std::string_view PrjID) const {
  for (TG_Object* item : *this) {
    auto* project = dynamic_cast<TGClass_DatabaseProject*>(item);
    // Project IDs are made of 0-9 and A-Y only: the ASCII rule is the whole rule.
    if (project != nullptr && SameTextAscii(project->ProjectID(), PrjID)) return project;
  }
  return nullptr;
}

// Counts the entries of the project class, which gives the range for Project: 0 up to this count
// less 1.
std::int32_t TGClass_DatabaseProjectsCache::ProjectCount() const {
  return CountChildClasses(TGClass_DatabaseProject::StaticVarnikClass());
}

// The index counts project entries only. If the collection holds another object, then A and B,
// index 0 gives A and index 1 gives B. A negative or too large index gives null.
TGClass_DatabaseProject* TGClass_DatabaseProjectsCache::Project(std::int32_t index) const {
  std::int32_t position = 0;
  for (TG_Object* item : *this) {
    auto* project = dynamic_cast<TGClass_DatabaseProject*>(item);
    if (project == nullptr) continue;
    if (position == index) return project;
    ++position;
  }
  return nullptr;
}

// ---- TGClass_DatabaseProjects ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseProjects, TG_Varnik, "TGClass_DatabaseProjects")

void TGClass_DatabaseProjects::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ProjectParams::StaticVarnikClass();
}

// Here the items are the parameters themselves, so the ID is read directly; the cache finds it
// through the parameters inside its entries. Case is ignored in both.
TGClass_ProjectParams* TGClass_DatabaseProjects::FindProjectParams(std::string_view PrjID) const {
  for (TG_Object* item : *this) {
    auto* params = dynamic_cast<TGClass_ProjectParams*>(item);
    if (params != nullptr && SameTextAscii(params->PrjID(), PrjID)) return params;
  }
  return nullptr;
}

void ProvideDatabaseProjectClasses() {
  ProvideVarnikClass(kDatabaseProjectClassID, TGClass_DatabaseProject::StaticVarnikClass());
  ProvideVarnikClass(kDatabaseProjectsClassID, TGClass_DatabaseProjects::StaticVarnikClass());
  ProvideVarnikClass(kDatabaseProjectsCacheClassID, TGClass_DatabaseProjectsCache::StaticVarnikClass());
  // The attribute number 1 is the item position used by InitProperties and ProjectParams.
  RegisterVarnikAttributes(TGClass_DatabaseProject::StaticVarnikClass(),
                           {{1, "ProjectParams", "TGClass_ProjectParams"}});
}

}  // namespace varnik
