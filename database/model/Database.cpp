// The product database object (class 1066): its items, its run-time state and the reset that
// every close runs.
#include "database/model/Database.h"

#include "core/model/ClassIds.h"
#include "sql/DocumentSettings.h"

#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/Property.h"
#include "core/model/ObjectRegistry.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/ObjectDetails.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/definitions/VersionOptionSets.h"
#include "sql/DocumentSettings.h"

namespace varnik {

namespace {

// The numbers 1, 3 and 4 are the Ident values of the class's enum, and InitProperties creates the
// items under the same ones with matching classes. A change to an ident or an item's class must be
// made in all three places.
void RegisterDatabaseAttributes() {
  RegisterVarnikAttributes(TGClass_Database::StaticVarnikClass(),
                           {{1, "DatabaseName", "TG_PropertyString"},
                            {3, "ProjectList", "TGClass_ProjectList"},
                            {4, "DatabaseProjectsCache", "TGClass_DatabaseProjectsCache"}});
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Database, TG_Varnik, "TGClass_Database")

TGClass_Database::TGClass_Database() = default;

// A virtual call in a destructor runs this class's own version, so the connection is closed while
// the members are still alive.
TGClass_Database::~TGClass_Database() { FreeRuntime(); }

void TGClass_Database::InitProperties() {
  InitProperty<TG_PropertyString>(DatabaseNameIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectListIdent);
  InitVarnikClass<TGClass_DatabaseProjectsCache>(DatabaseProjectsCacheIdent);
}

// Sets what ResetRuntimeState leaves alone, then runs it. Virtual project names and the visibility
// flag therefore keep their values across later resets.
void TGClass_Database::InitRuntime() {
  VirtualProjectNames.clear();
  FVOMVisible = true;
  if (!ObjectTypeVersionSets) ObjectTypeVersionSets = TG_Varnik::Create<TGClass_ObjectTypeVersionOptionSets>();
  ResetRuntimeState();
}

// Closes the connection before releasing it and the model objects. A second run finds null
// pointers and closes nothing.
void TGClass_Database::FreeRuntime() {
  if (VDODatabase) VDODatabase->VDO_CloseDataBase();
  VDODatabase.reset();
  DatabaseQueries.reset();
  UserRights.reset();
  ObjectTypeUpdates.reset();
  ObjectRegistry.reset();
  MeasurementDescription.reset();
  ObjectTypeDefinitions.reset();
  ObjectTypeVersionSets.reset();
}

// Leaves VDODatabase untouched, so closing the connection is up to the caller.
void TGClass_Database::ResetRuntimeState() {
  DuplicateName = false;
  LastSaveObjectFailed = false;
  HasDocumentTables = false;
  HasLayerQueryTables = false;
  OneTableSetDB = true;
  IsInitializedSysInfo = false;
  CheckedDBVersion = 0;
  MESREGField_PARSMPID = -1;
  MESREGField_VARNIKGUID = -1;
  LOCTYPESField_GENVERS = -1;
  ObjectTypeVersionErrorText.clear();
  DatabaseStructures.Clear();
  // Each assignment from here on destroys the previous object, so raw pointers into the old
  // queries, rights, definitions or registry dangle after a reset.
  DatabaseQueries = TG_Varnik::Create<TGClass_PrjDefItems>();
  UserRights = TG_Varnik::Create<TGClass_UserRights>();
  SysInfo.ClearRecords();
  SysInfo.FieldDefs().Clear();
  DatDictObjectTypes.Clear();
  ObjectDetailsMeasurements = TG_Varnik::Create<TGClass_ObjectDetails>();
  ObjectDetailsDocuments = TG_Varnik::Create<TGClass_ObjectDetails>();
  // DocumentAliasNames() dereferences this pointer without a null test, so it must be filled
  // before the first call.
  FDocumentAliasNames = std::make_unique<TADCAliasNames>();
  // The definitions and the description know their database as parent: the description
  // tells a database's own data types from the system's by it.
  ObjectTypeDefinitions = TG_Varnik::CreateRuntime<TGClass_ObjectTypeDefinitions>(this);
  // The varnik:: qualifier is needed because the member of the same name hides the free function
  // inside this class.
  MeasurementDescription = varnik::MeasurementDescription().CreateDatabaseDescription(*this);
  ObjectRegistry = TG_Varnik::Create<TGClass_ObjectRegistry>();
  ObjectTypeUpdates = TG_Varnik::Create<TGClass_ObjectTypeUpdates>();
}

std::string TGClass_Database::GetDescriptor() const { return DatabaseName(); }

// Without a connection the stored DatabaseName property is the fallback; GetDescriptor returns
// that property in either case.
std::string TGClass_Database::DisplayName() const {
  return VDODatabase ? VDODatabase->VDODatabaseName() : DatabaseName();
}

std::int32_t TGClass_Database::GetImageIndex() const { return VDODatabase ? VDODatabase->ClosedImageIndex() : -1; }

// Null when the item is missing or holds another class: dynamic_cast turns both a null and a
// mismatched object into null, so callers must test the result.
TGClass_ProjectList* TGClass_Database::ProjectList() const {
  TG_Object* item = GetObject(ProjectListIdent);
  return item != nullptr ? dynamic_cast<TGClass_ProjectList*>(item->AsVarnik()) : nullptr;
}

TGClass_DatabaseProjectsCache* TGClass_Database::DatabaseProjectsCache() const {
  TG_Object* item = GetObject(DatabaseProjectsCacheIdent);
  return item != nullptr ? dynamic_cast<TGClass_DatabaseProjectsCache*>(item->AsVarnik()) : nullptr;
}

void ProvideDatabaseModelClasses() {
  ProvideVarnikClass(kDatabaseClassID, TGClass_Database::StaticVarnikClass());
  RegisterDatabaseAttributes();
}

}  // namespace varnik
