// System queries: loading and saving the ".VSQ" files, the look-ups on the collection, the
// query-definition records, and the process-wide collection with its core-start parts.
#include "query/SystemQueries.h"

#include <exception>
#include <mutex>
#include <utility>

#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "query/ObjectQuery.h"

namespace varnik {
namespace {

constexpr std::int32_t kQuerySubsystem = 15;
constexpr std::int32_t kSysQuerySortID = 1;

// Gives null both for a missing item and for an item of another class. The pointer is borrowed, as
// the owner keeps the object. Each caller passes the ident of its own class: 1 for a system query,
// 5 for a query definition.
TGClass_GQQuery* QueryItem(const TG_Varnik& owner, std::int32_t ident) {
  TG_Object* item = owner.GetObject(ident);
  return item != nullptr ? dynamic_cast<TGClass_GQQuery*>(item->AsVarnik()) : nullptr;
}

// The configuration's query-definition folder; empty before the configuration exists.
std::string DefaultQueryDefFolder() {
  // The configuration and its system part are tested separately, since either may still be null
  // when this is called early. The empty result makes LoadSysQueries stop before it searches.
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSystem() != nullptr ? config->ConfigSystem()->QueryDefFolder()
                                                                 : std::string();
}

}  // namespace

// ---- TGClass_GQSystemQuery ----

VARNIK_CLASS_DEFINE(TGClass_GQSystemQuery, TG_Varnik, "TGClass_GQSystemQuery")

void TGClass_GQSystemQuery::InitProperties() { InitVarnikClass<TGClass_GQQuery>(GQQueryIdent, kSysQuerySortID); }

// The file name is a plain member and no item of the class, so it has to be carried over here or a
// copy would lose its display name and its link to the file. A source of another class changes
// nothing.
void TGClass_GQSystemQuery::AssignRuntime(const TG_Varnik& source) {
  if (const auto* systemQuery = dynamic_cast<const TGClass_GQSystemQuery*>(&source))
    FFileName = systemQuery->FFileName;
}

TGClass_GQQuery* TGClass_GQSystemQuery::GetGQQuery() const { return QueryItem(*this, GQQueryIdent); }

std::string TGClass_GQSystemQuery::GetUserClassName() const { return ExtractFileNameNoExt(FFileName); }

TVarValue TGClass_GQSystemQuery::GetSortValue() const { return TVarValue(GetUserClassName()); }

// The ID holds the bare name, so "Wells.VSQ" and "wells.vsq" both give "WELLS", even from
// different sub-folders. Look-ups that must tell such files apart use the whole file name, as
// FindSystemQueryByFileName does.
bool TGClass_GQSystemQuery::CollectionCompareItemID(std::string& id) const {
  id = UpperCaseLocale(GetUserClassName());
  return true;
}

// ---- TGClass_GQSystemQueries ----

VARNIK_CLASS_DEFINE(TGClass_GQSystemQueries, TG_Varnik, "TGClass_GQSystemQueries")

void TGClass_GQSystemQueries::InitProperties() { LoadClassCollection(TGClass_GQSystemQuery::StaticVarnikClass()); }

void TGClass_GQSystemQueries::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; called later, it could overwrite the settings made
  // below.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  options.CollectionClass = &TGClass_GQSystemQuery::StaticVarnikClass();
  options.HintRes = kMsgSystemQueries;
  options.MinItemCount = 0;
  options.OrderImportant = false;
}

// An item of another class also gives null, so loops over the collection test each result even
// when the index is in range.
TGClass_GQSystemQuery* TGClass_GQSystemQueries::SystemQuery(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  TG_Object* item = At(index);
  return item != nullptr ? dynamic_cast<TGClass_GQSystemQuery*>(item->AsVarnik()) : nullptr;
}

void TGClass_GQSystemQueries::LoadSysQueries(std::string_view AFolder) {
  // Emptied before the folder is known, so a call that finds no folder still leaves an empty
  // collection. Pointers to earlier entries are invalid from here on.
  FreeAll();
  const std::string folder = AFolder.empty() ? DefaultQueryDefFolder() : std::string(AFolder);
  // An empty folder is kept empty instead of being given a delimiter, because the next line uses
  // emptiness to tell that there is nothing to search.
  FFolder = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder);
  if (FFolder.empty()) return;
  // Loading never stops the start: an unreadable folder keeps what was loaded so far, a
  // damaged file keeps its entry with what could be read.
  try {
    TStringList files;
    FindFilesInFolders(FFolder, "*.VSQ", files, true);
    for (const std::string& fileName : files) {
      // The cast is unchecked and relies on the collection creating an object of exactly the class
      // passed in. The entry is added and named before its file is read, which is why a failed
      // read still leaves a named entry.
      auto* entry = static_cast<TGClass_GQSystemQuery*>(AddClassToCollection(TGClass_GQSystemQuery::StaticVarnikClass()));
      entry->SetFileName(fileName);
      // A handler of its own for each file: an error in one ends that read only and the loop goes
      // on. With the outer handler alone, the first damaged file would end the whole load.
      try {
        if (TGClass_GQQuery* query = entry->GetGQQuery()) query->LoadVarnikClassFromFile(fileName, true);
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
  }
}

void TGClass_GQSystemQueries::SaveSysQueries(const TStringList& AFileList) const {
  for (const std::string& fileName : AFileList) {
    const TGClass_GQSystemQuery* systemQuery = FindSystemQueryByFileName(fileName);
    // Runs before the query is tested, so the folder is also created for a listed file that has no
    // system query. Nothing is caught in this loop: an exception leaves the files before it
    // written and the rest untouched.
    ForceFileFolder(fileName);
    TGClass_GQQuery* query = systemQuery != nullptr ? systemQuery->GetGQQuery() : nullptr;
    if (query != nullptr) query->SaveVarnikClassToFile(fileName);
  }
}

void TGClass_GQSystemQueries::SysQueryChanged(const TGClass_GQQuery& AnSysQuery, std::string_view SysQueryFileName) {
  const TGClass_GQSystemQuery* systemQuery = FindSystemQueryByFileName(SysQueryFileName);
  TGClass_GQQuery* query = systemQuery != nullptr ? systemQuery->GetGQQuery() : nullptr;
  // Copies into the existing query object, so the entry and its file name stay the same. Nothing
  // is written to disk, and an unknown file name does nothing. The shared collection is handed out
  // as const, so this works on a collection of the caller's own.
  if (query != nullptr) query->AssignClass(&AnSysQuery);
}

// Compares the complete file name with its folder, one entry after the other. If two entries carry
// the same name, the later one is never found.
TGClass_GQSystemQuery* TGClass_GQSystemQueries::FindSystemQueryByFileName(std::string_view FileName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_GQSystemQuery* systemQuery = SystemQuery(i);
    if (systemQuery != nullptr && SameTextLocale(systemQuery->FileName(), FileName)) return systemQuery;
  }
  return nullptr;
}

void TGClass_GQSystemQueries::GetChangedQueryFiles(TStringList& AFileNames,
                                                   const TGClass_GQSystemQueries* AnOldGQSystemQueries) const {
  AFileNames.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_GQSystemQuery* systemQuery = SystemQuery(i);
    if (systemQuery == nullptr) continue;
    TGClass_GQSystemQuery* old = AnOldGQSystemQueries != nullptr
                                     ? AnOldGQSystemQueries->FindSystemQueryByFileName(systemQuery->FileName())
                                     : nullptr;
    // If the old collection has A and B and this one has A unchanged, B edited and C added, the
    // list is B, C. A file found only in the old collection is not reported. The result can go
    // straight to SaveSysQueries.
    if (old == nullptr || !systemQuery->Compare_ClassIdenticalWith(old)) AFileNames.Add(systemQuery->FileName());
  }
}

std::string TGClass_GQSystemQueries::GetUserClassName() const { return GetResourceText(kMsgSystemQueries); }

// ---- TGClass_GQQueryDef, TGClass_GQQueryDefs ----

VARNIK_CLASS_DEFINE(TGClass_GQQueryDef, TG_Varnik, "TGClass_GQQueryDef")

void TGClass_GQQueryDef::InitProperties() {
  InitProperty<TG_PropertyInt32>(IDIdent);
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(OwnerIdent);
  // The query item is created up front only when the loader reports it for the object being read.
  // A newly made definition therefore has none until SetGQQuery is called.
  if (LoaderHasClass(GQQueryIdent)) InitVarnikClass<TGClass_GQQuery>(GQQueryIdent);
}

TGClass_GQQuery* TGClass_GQQueryDef::GQQuery() const { return QueryItem(*this, GQQueryIdent); }

// The definition takes over ownership; afterwards the query is reached through GQQuery.
void TGClass_GQQueryDef::SetGQQuery(std::unique_ptr<TGClass_GQQuery> value) { SetObject(GQQueryIdent, std::move(value)); }

VARNIK_CLASS_DEFINE(TGClass_GQQueryDefs, TG_Varnik, "TGClass_GQQueryDefs")

void TGClass_GQQueryDefs::InitProperties() { LoadClassCollection(TGClass_GQQueryDef::StaticVarnikClass()); }

void TGClass_GQQueryDefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  options.CollectionClass = &TGClass_GQQueryDef::StaticVarnikClass();
  options.MinItemCount = 0;
}

// ---- The process-wide collection ----

namespace {

// The lock guards the pointer, not the collection behind it. Readers can use the collection
// without the lock because it is const once it is stored here.
struct TGlobalSystemQueries {
  std::mutex Lock;
  std::shared_ptr<const TGClass_GQSystemQueries> Current;
};

// Built on the first call, which C++ makes thread-safe, so it does not depend on the order in
// which static objects of other source files are set up.
TGlobalSystemQueries& GlobalHolder() {
  static TGlobalSystemQueries holder;
  return holder;
}

// The old collection loses this reference while the lock is held. If it was the last one, the
// destructor runs here and must not call GlobalSystemQueries, as std::mutex cannot be locked twice
// by one thread.
void StoreGlobalSystemQueries(std::shared_ptr<const TGClass_GQSystemQueries> systemQueries) {
  TGlobalSystemQueries& holder = GlobalHolder();
  const std::lock_guard lock(holder.Lock);
  holder.Current = std::move(systemQueries);
}

void CreateEmptyGlobalSystemQueries() {
  StoreGlobalSystemQueries(TG_Varnik::CreateGlobal<TGClass_GQSystemQueries>());
}

// Readers that still hold the collection keep it alive; new calls of GlobalSystemQueries get null.
void FreeGlobalSystemQueries() { StoreGlobalSystemQueries(nullptr); }

// The numbers are the item idents of the classes, such as 1 to 5 for the enum of
// TGClass_GQQueryDef, and 0 stands for the element class of a collection. A change to an enum or
// to InitProperties has to be repeated here.
void RegisterSystemQueryAttributes() {
  RegisterVarnikAttributes(TGClass_GQSystemQuery::StaticVarnikClass(), {{1, "GQQuery", "TGClass_GQQuery"}});
  RegisterVarnikAttributes(TGClass_GQSystemQueries::StaticVarnikClass(),
                           {{0, "GQSystemQuery", "TGClass_GQSystemQuery"}});
  RegisterVarnikAttributes(TGClass_GQQueryDef::StaticVarnikClass(),
                           {{1, "ID", "TG_PropertyInt32"},
                            {2, "Descriptor", "TG_PropertyString"},
                            {3, "Name", "TG_PropertyString"},
                            {4, "Owner", "TG_PropertyString"},
                            {5, "GQQuery", "TGClass_GQQuery"}});
  RegisterVarnikAttributes(TGClass_GQQueryDefs::StaticVarnikClass(), {{0, "GQQueryDef", "TGClass_GQQueryDef"}});
}

}  // namespace

// Returns a copy of the pointer, which keeps that collection alive across a reload. Two calls may
// return different collections, so take it once for a piece of work and test it for null.
std::shared_ptr<const TGClass_GQSystemQueries> GlobalSystemQueries() {
  TGlobalSystemQueries& holder = GlobalHolder();
  const std::lock_guard lock(holder.Lock);
  return holder.Current;
}

void ReloadGlobalSystemQueries(std::string_view AFolder) {
  // Filled before it is published: no reader ever sees a half-loaded collection.
  std::shared_ptr<TGClass_GQSystemQueries> loaded = TG_Varnik::CreateGlobal<TGClass_GQSystemQueries>();
  // Reads the files without holding the lock, so readers go on with the old collection meanwhile.
  // Load errors are swallowed inside, so an unreadable folder ends with an empty or partial
  // collection replacing the old one.
  loaded->LoadSysQueries(AFolder);
  StoreGlobalSystemQueries(std::move(loaded));
}

void ProvideSystemQueryClasses() {
  ProvideVarnikClass(kGQQueryDefClassID, TGClass_GQQueryDef::StaticVarnikClass());
  ProvideVarnikClass(kGQQueryDefsClassID, TGClass_GQQueryDefs::StaticVarnikClass());
  ProvideVarnikClass(kGQSystemQueryClassID, TGClass_GQSystemQuery::StaticVarnikClass(), {.ImageIndex = 203});
  ProvideVarnikClass(kGQSystemQueriesClassID, TGClass_GQSystemQueries::StaticVarnikClass(), {.ImageIndex = 192});
  RegisterSystemQueryAttributes();
}

void RegisterSystemQueryServices() {
  // No stop function here: the stop of the later step frees the holder for both. Storing an empty
  // collection this early means that code running between the two steps gets an empty collection,
  // not null.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kQuerySubsystem, CreateEmptyGlobalSystemQueries,
                             nullptr);
  // The lambda is needed because a function pointer cannot use the default argument of
  // ReloadGlobalSystemQueries. The empty folder it passes selects the configuration's folder, so
  // the configuration must exist by this step or nothing is loaded.
  RegisterCoreSystemFileStep(
      TCoreSystemFileStep::SystemQueries, kQuerySubsystem, [] { ReloadGlobalSystemQueries(); },
      FreeGlobalSystemQueries);
}

}  // namespace varnik
