// The location object: identity, definitions in force, constructors, run-time set-up, object
// checks and the object stream.
#include "objects/location/VarnikObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/LegacyStream.h"
#include "core/text/DateFormats.h"
#include "core/text/TextCase.h"
#include "core/util/ActingUser.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/LegacyLocationObject.h"
#include "objects/location/StructureLookupScope.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Builds a location object, keeps its identity and answers which definitions describe it. An
// initialisation stores project and location ID in Params, adds one object type to the definitions
// in force, prepares definitions and temporary tables and stores the INVID last. Nearly every
// later question goes through VarnikObjectDefinitions and ObjectDescriptor, which read a live
// TStructureLookupScope first, then the object's own definitions, then a cache found through the
// parents or a holder. The setters of project and location ID, a stream load and the destructor
// report to the identity observers, so whoever finds the object by its IDs can follow.
VARNIK_CLASS_DEFINE(TGClass_VarnikObjectParams, TG_Varnik, "TGClass_VarnikObjectParams")

namespace {

// The stored major version of the older stream form, whose body is one legacy object.
constexpr std::uint8_t kLegacyStreamMajor = 0;

}  // namespace

// Version 0 holds the legacy location object.
VARNIK_CLASS_DEFINE_STREAM(TGClass_VarnikObject, TG_Varnik, "TGClass_VarnikObject",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{std::string(kLocationObjectStreamIdentifier), 1, 1, 1, 1},
                               .OldStreamClassID = kLocationObjectOldStreamClassID,
                               .LastLegacyMajor = kLegacyStreamMajor})

// ---- TGClass_VarnikObjectParams ----

void TGClass_VarnikObjectParams::InitProperties() {
  InitProperty<TG_PropertyString>(ProjectIDIdent);
  InitProperty<TG_PropertyWord32>(LocationIDIdent);
  InitProperty<TG_PropertyString>(INVIDIdent);
  // Only the units get a start value here, and only when InitProperty answers true; with false the
  // value that is there stays.
  if (InitProperty<TG_PropertyByte>(ObjectTypeUnitsIdent)) SetObjectTypeUnits(tgotu_metric);
  InitProperty<TG_PropertyString>(ObjectTypeDefinitionsCacheGUIDIdent);
}

namespace {

// Params reach their object through the parent link. With a parent of another class, or none, the
// cast gives null and nobody is told.
void TellIdentityChanged(TG_Varnik* AParent) {
  if (auto* object = dynamic_cast<TGClass_VarnikObject*>(AParent)) object->IdentityChanged();
}

}  // namespace

void TGClass_VarnikObjectParams::SetProjectID(std::string_view AValue) {
  // The value is stored before the observers are told, so one that reads ProjectID in its callback
  // gets the new ID. They are told even when the new value equals the old one.
  SetPVString(ProjectIDIdent, AValue);
  TellIdentityChanged(ParentVarnik);
}

std::uint32_t TGClass_VarnikObjectParams::LocationID() const { return GetPVWord32(LocationIDIdent); }
void TGClass_VarnikObjectParams::SetLocationID(std::uint32_t AValue) {
  SetPVWord32(LocationIDIdent, AValue);
  TellIdentityChanged(ParentVarnik);
}
TVarnikObjectTypeUnits TGClass_VarnikObjectParams::ObjectTypeUnits() const {
  return static_cast<TVarnikObjectTypeUnits>(GetPVByte(ObjectTypeUnitsIdent));
}
void TGClass_VarnikObjectParams::SetObjectTypeUnits(TVarnikObjectTypeUnits AValue) {
  SetPVByte(ObjectTypeUnitsIdent, static_cast<std::uint8_t>(AValue));
}

// ---- Enumerables ----

TGClass_Table* TObjectDataTables::TIterator::operator*() const { return FTables->Table(FIndex); }
TObjectDataTables::TIterator TObjectDataTables::begin() const { return {FObject->DataTables(), 0}; }
TObjectDataTables::TIterator TObjectDataTables::end() const {
  const TGClass_Tables* tables = FObject->DataTables();
  // Iterators compare by index only. Without a collection begin and end both stand at 0, so the
  // null pointer is never followed; with three tables the walk visits 0, 1 and 2 and stops at 3. A
  // range-for asks for the end once, so its body must not remove tables.
  return {tables, tables != nullptr ? tables->Count() : 0};
}
TObjectDataTables::TIterator TObjectDetailTables::begin() const {
  return {FObject->CategoryTables(FCategory), 0};
}
TObjectDataTables::TIterator TObjectDetailTables::end() const {
  const TGClass_Tables* tables = FObject->CategoryTables(FCategory);
  return {tables, tables != nullptr ? tables->Count() : 0};
}

// ---- Construction ----

TGClass_VarnikObject::TGClass_VarnikObject() = default;
TGClass_VarnikObject::~TGClass_VarnikObject() {
  // Taken first: an observer told of the end may no longer remove itself.
  const std::vector<IVarnikObjectIdentityObserver*> observers = std::move(FIdentityObservers);
  // From here on a RemoveIdentityObserver called out of ObjectFreed searches an empty list and
  // does nothing, while the loop below runs over the local list.
  FIdentityObservers.clear();
  // Told before FreeRuntime, so the category lists and the edit table still exist during the
  // callback.
  for (IVarnikObjectIdentityObserver* observer : observers) observer->ObjectFreed();
  // A virtual call in a destructor runs this class's version; an override in a derived class is
  // not reached from here.
  FreeRuntime();
}

std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Database_Create(TGClass_Database* AParentDatabase) {
  return CreateWithParent<TGClass_VarnikObject>(AParentDatabase);
}

std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Graphic_Create(TG_Varnik* AParentGraphic) {
  return CreateWithParent<TGClass_VarnikObject>(AParentGraphic);
}

std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Empty_Create() {
  return CreateRoot<TGClass_VarnikObject>();
}

// Makes an object whose only type is the system-variable type, without project or database. The
// definitions built here end with the function, so the object must work from its own set, which
// RUNTIME_Initialisation fills from them.
std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::TranslateSysVars_Create() {
  auto object = Empty_Create();
  auto definitions = CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kSystemVariablesObjectType);
  objectType->DisplayName_LocalizeStrings()->SetupNew(kSystemVariablesObjectType);
  objectType->SetOptions(1);
  // Has to come before the initialisation: the type is taken over there, and variables added to
  // the local definitions afterwards would not be part of that step.
  definitions->AddRuntimeObjectTypeVars();
  object->RUNTIME_Initialisation(*definitions, kSystemVariablesObjectType);
  return object;
}

// ObjectID, ProjectID and the set-up methods use Params() without a null test, so that item has to
// exist as long as the object is used. The definitions item may go:
// ClearObjectTypeDefinitionsInstance frees it and the cache takes its place.
void TGClass_VarnikObject::InitProperties() {
  InitVarnikClass<TGClass_VarnikObjectParams>(ParamsIdent);
  InitVarnikClass<TGClass_ObjectTypeDefinitions>(ObjectTypeDefinitionsIdent);
  InitVarnikClass<TGClass_Tables>(DataTablesIdent);
}

void TGClass_VarnikObject::InitRuntime() {
  FDetailTables.SetCategory(CatT_LayerDescription);
  // Null means that the search for a definitions cache starts at the object itself.
  FObjectTypeDefinitionsCacheHolder = nullptr;
  FEditDesignProfileTable.reset();
  // An empty slot stands for a list that does not exist, which TObjectDetailTables walks as no
  // tables. RUNTIME_PrepareTempTables has the lists made.
  for (auto& list : FCategoryTables) list.reset();
  CreateDate.clear();
  LocRegOptions = 0;
  DataSeqDataLoaded = false;
  LocRegUpdate = false;
  LastLayerDepthChecked = false;
  VOMClassName.clear();
  LoadedTableTypes = {};
  LoadSingleTableDescriptor.clear();
  AnyDataChangeDetected = false;
}

// Resetting an empty slot does nothing, so a repeated call does no harm to the members released
// here. The base class comes last.
void TGClass_VarnikObject::FreeRuntime() {
  for (auto& list : FCategoryTables) list.reset();
  FEditDesignProfileTable.reset();
  TG_Varnik::FreeRuntime();
}

std::int32_t TGClass_VarnikObject::GetLanguageID() const {
  const TGClass_TableStructure* general = TABLES_FindGenDataStructure();
  // The object has no language of its own: it is that of the general-data structure, and 0 for a
  // type without one.
  return general != nullptr ? general->GetDescription()->Tab_Language() : 0;
}

void TGClass_VarnikObject::TreeViewUI_CreateChildNodes() {
  if (TGClass_Tables* tables = DataTables()) TreeViewUI_AddChildClass(tables);
}

// ---- Stream ----

void TGClass_VarnikObject::LoadVarnikClassFromStream(TVarnikStream& stream) {
  // Cleared before the load because ConvertLegacyObject sets it on the way. A value left from an
  // earlier load of an older object would skip the structure check of a current stream.
  FConvertedLegacyObject = false;
  TG_Varnik::LoadVarnikClassFromStream(stream);
  // A converted older object brings its own type structures; a current one is checked.
  if (!FConvertedLegacyObject) VarnikObjectDefinitions()->CheckObjectTypeStructures();
  // The stream brought Params items of its own, past their setters.
  IdentityChanged();
}

void TGClass_VarnikObject::ConvertLegacyObject(TSObject& legacy) {
  const auto* source = dynamic_cast<const ILegacyLocationObject*>(&legacy);
  if (source == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  // The last argument keeps the conversion from running RUNTIME_Prepare, so the temporary tables
  // and prepared definitions are not made by that call.
  ConvertLegacyLocationObject(source->LegacyLocationObject(), *this, false);
  // Set only after the conversion has come through; when it throws, the flag stays false.
  FConvertedLegacyObject = true;
}

// ---- Identity and definitions ----

TGClass_VarnikObjectParams* TGClass_VarnikObject::Params() const {
  return dynamic_cast<TGClass_VarnikObjectParams*>(GetObject(ParamsIdent));
}

TGClass_Tables* TGClass_VarnikObject::DataTables() const {
  return dynamic_cast<TGClass_Tables*>(GetObject(DataTablesIdent));
}

TGClass_ObjectTypeDefinitions* TGClass_VarnikObject::OwnObjectTypeDefinitions() const {
  // Null is a normal answer here and tells VarnikObjectDefinitions to ask the cache.
  return dynamic_cast<TGClass_ObjectTypeDefinitions*>(GetObject(ObjectTypeDefinitionsIdent));
}

TGClass_ObjectTypeDefinitions* TGClass_VarnikObject::VarnikObjectDefinitions() const {
  TStructureLookupScope* scope = TStructureLookupScope::Of(*this);
  // Inside a look-up scope the first successful answer serves all later calls, so neither the
  // object's item nor the cache is asked again.
  if (scope != nullptr && scope->Definitions != nullptr) return scope->Definitions;
  TGClass_ObjectTypeDefinitions* definitions = OwnObjectTypeDefinitions();
  if (definitions == nullptr) {
    IVarnikObjectTypeDefinitionsCache* cache = nullptr;
    // Plain errors: reaching here without definitions is a fault of the program, not of data.
    if (!FindDefinitionsCache(cache)) throw std::runtime_error("IERR:20171101");
    // The object's own definitions win over the cache; the GUID counts only when there are none. A
    // GUID the cache does not know ends in the exception below, so callers need no null test.
    definitions = cache->FindObjectTypeDefinitions(Params()->ObjectTypeDefinitionsCacheGUID());
    if (definitions == nullptr) throw std::runtime_error("IERR:20170720");
  }
  // Reached only with a valid pointer: a failed search throws before it and leaves the scope
  // without an entry, so the next call searches again.
  if (scope != nullptr) scope->Definitions = definitions;
  return definitions;
}

// A look-up scope that has already kept the pointer would go on answering with the freed
// definitions. Call this outside any scope of the object, or while a TSuspended lives.
void TGClass_VarnikObject::ClearObjectTypeDefinitionsInstance() { FreeObject(ObjectTypeDefinitionsIdent); }

bool TGClass_VarnikObject::FindDefinitionsCache(IVarnikObjectTypeDefinitionsCache*& ACache) const {
  ACache = nullptr;
  // The holder lets an object use a cache that its own parents do not lead to.
  const TG_Varnik* start = FObjectTypeDefinitionsCacheHolder != nullptr ? FObjectTypeDefinitionsCacheHolder : this;
  return start->ParentSupports(ACache);
}

TGClass_TableStructure* TGClass_VarnikObject::FindCachedDataStructure(std::string_view ADescriptor) {
  IVarnikObjectTypeDefinitionsCache* cache = nullptr;
  // Answers null where VarnikObjectDefinitions would throw for want of a GUID or a cache. The
  // cache found is only a probe: the look-up itself goes through the definitions in force, so the
  // object's own set still comes first.
  if (Params()->ObjectTypeDefinitionsCacheGUID().empty() || !FindDefinitionsCache(cache)) return nullptr;
  return TABLES_FindDataStructure(ADescriptor);
}

namespace {

// An object's definitions count by their first type only; further types in the collection are
// ignored. Null when there is no collection or it is empty.
const TGClass_ObjectType* FirstObjectType(const TGClass_ObjectTypeDefinitions& definitions) {
  const TGClass_ObjectTypes* types = definitions.GetObjectTypes();
  return types != nullptr && types->Count() > 0 ? types->ObjectType(0) : nullptr;
}

}  // namespace

std::string TGClass_VarnikObject::ObjectDescriptor() const {
  TStructureLookupScope* scope = TStructureLookupScope::Of(*this);
  // The optional tells "not asked yet" from "no type": an empty descriptor is kept as well and is
  // not looked up twice.
  if (scope != nullptr && scope->Descriptor) return *scope->Descriptor;
  const TGClass_ObjectType* type = FirstObjectType(*VarnikObjectDefinitions());
  std::string descriptor = type != nullptr ? type->Descriptor() : std::string();
  if (scope != nullptr) scope->Descriptor = descriptor;
  return descriptor;
}

std::string TGClass_VarnikObject::ObjectTypeNameUILocalized() const {
  const TGClass_ObjectType* type = FirstObjectType(*VarnikObjectDefinitions());
  return type != nullptr ? type->DisplayNameCLDefault() : std::string();
}

std::string TGClass_VarnikObject::ObjectTypeNameIPLocalized() const {
  const TGClass_ObjectType* type = FirstObjectType(*VarnikObjectDefinitions());
  return type != nullptr ? type->DisplayNameIPLocalized() : std::string();
}

std::uint32_t TGClass_VarnikObject::ObjectID() const { return Params()->LocationID(); }
std::string TGClass_VarnikObject::ProjectID() const { return Params()->ProjectID(); }

void TGClass_VarnikObject::AddIdentityObserver(IVarnikObjectIdentityObserver* AObserver) {
  // No test for duplicates: an observer added twice is told twice and has to be removed twice.
  FIdentityObservers.push_back(AObserver);
}

void TGClass_VarnikObject::RemoveIdentityObserver(IVarnikObjectIdentityObserver* AObserver) {
  // The last added goes first: an entry is mostly replaced soon after it was added.
  const auto found = std::find(FIdentityObservers.rbegin(), FIdentityObservers.rend(), AObserver);
  // Turns the reverse position into the forward one that erase needs. With A, B, A and a call for
  // A, found stands on the third entry, its base() is the end, and next(found).base() is the third
  // entry again, so A, B remain. An unknown observer changes nothing.
  if (found != FIdentityObservers.rend()) FIdentityObservers.erase(std::next(found).base());
}

void TGClass_VarnikObject::IdentityChanged() {
  if (FIdentityObservers.empty()) return;
  // Copied: an observer may leave while it is told.
  const std::vector<IVarnikObjectIdentityObserver*> observers = FIdentityObservers;
  // An observer removed by another one during the round is still in the copy and is told, so it
  // must outlive the round.
  for (IVarnikObjectIdentityObserver* observer : observers) observer->ObjectIdentityChanged();
}
bool TGClass_VarnikObject::IsSEP3() const { return SameTextAscii(ObjectDescriptor(), "ABDBSEP3"); }

TObjectLinkType TGClass_VarnikObject::ObjectLinkType() const {
  const std::string descriptor = ObjectDescriptor();
  const TGClass_ObjectTypeDefinitions& definitions = *VarnikObjectDefinitions();
  // Kind 12 is asked first, so a type that has structures of both kinds counts as ltLocLinked.
  if (definitions.FindObjectTypeDataStructure(descriptor, 12) != nullptr) return ltLocLinked;
  if (definitions.FindObjectTypeDataStructure(descriptor, 14) != nullptr) return ltPrbLinked;
  return ltNotLinked;
}

TStructureWalk TGClass_VarnikObject::ObjectTypeCoreStructures(std::int32_t ATableStructureType) const {
  return VarnikObjectDefinitions()->ObjectTypeCoreStructures(ObjectDescriptor(), ATableStructureType);
}

TStructureWalk TGClass_VarnikObject::ObjectTypeDataStructures(std::int32_t ATableStructureType) const {
  TStructureLookupScope* scope = TStructureLookupScope::Of(*this);
  // No scope is in force outside a text translation and also while a TSuspended lives; the
  // definitions are then walked directly and nothing is kept.
  if (scope == nullptr)
    return VarnikObjectDefinitions()->ObjectTypeDataStructures(ObjectDescriptor(), ATableStructureType);
  const TStructureLookupScope::TStructuresOfKind* kept = scope->FindStructuresOfKind(ATableStructureType);
  if (kept == nullptr) {
    std::vector<TGClass_TableStructure*> structures;
    for (TGClass_TableStructure* structure :
         VarnikObjectDefinitions()->ObjectTypeDataStructures(ObjectDescriptor(), ATableStructureType))
      structures.push_back(structure);
    // The pointer leads into the scope's vector and is good only until the next kind is added
    // there. It is used up at once, when the walk below takes its copy.
    kept = &scope->StructuresOfKind.emplace_back(
        TStructureLookupScope::TStructuresOfKind{ATableStructureType, std::move(structures)});
  }
  // A copy: the scope's list may grow while the walk runs.
  return TStructureWalk([structures = kept->Structures, index = std::size_t{0}]() mutable -> TGClass_TableStructure* {
    // Each call hands out the next structure and null ends the walk: with two structures the
    // answers are the first, the second, then null. The index belongs to this walk, so nested
    // walks of the same kind do not disturb each other.
    return index < structures.size() ? structures[index++] : nullptr;
  });
}

TGClass_Database* TGClass_VarnikObject::GetParentDatabase() const {
  TGClass_Database* database = nullptr;
  return ParentSupports(database) ? database : nullptr;
}

std::string TGClass_VarnikObject::GetObjectOwner(std::int32_t AMaxLength) const {
  const TGClass_Database* database = GetParentDatabase();
  if (database == nullptr) return {};
  if (database->VDODatabase != nullptr) {
    const TGClass_DatabaseSettings& settings = database->VDODatabase->DatabaseSettings();
    const std::string owner = VDO_GetObjOwner(settings.FObjOwnerWSLogin, settings.UserName());
    // The connection's owner counts only when it is not the workstation login and not empty. Every
    // other case, a database without a connection included, falls through to the acting user.
    if (!settings.FObjOwnerWSLogin && !owner.empty()) return owner;
  }
  // The process account would name the service for every request: the acting user is the one
  // who edits.
  return ActingUserName(AMaxLength);
}

TGClass_TableStructure* TGClass_VarnikObject::OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
    std::string_view ATableDescriptor, std::string_view ATableDisplayName, std::uint16_t ATableType,
    std::uint16_t ATableLanguage, std::uint32_t ATableOptions) {
  // Adds to the definitions in force. For an object without its own set that is the cache's entry
  // for its GUID, not something private to this object.
  return VarnikObjectDefinitions()->AddStructure_PrepareForGraphic(ObjectDescriptor(), ATableDescriptor,
                                                                   ATableDisplayName, ATableType, ATableLanguage,
                                                                   ATableOptions);
}

// ---- Run-time set-up ----

void TGClass_VarnikObject::RUNTIME_Initialisation(std::string_view AProjectID, std::uint32_t ALocationID,
                                                  const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                                  std::string_view AObjectTypeDescriptor) {
  // Each setter tells the observers, so they hear twice and see a mixed identity in between: going
  // from project A, location 1 to B, 2 they first find B, 1 and then B, 2.
  Params()->SetProjectID(AProjectID);
  Params()->SetLocationID(ALocationID);
  InitialiseObjectType(ASourceDefinitions, AObjectTypeDescriptor);
}

void TGClass_VarnikObject::RUNTIME_Initialisation(const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                                  std::string_view AObjectTypeDescriptor) {
  RUNTIME_Initialisation(kNoProjectID, kNoProjectLocationID, ASourceDefinitions, AObjectTypeDescriptor);
}

void TGClass_VarnikObject::RUNTIME_InitialisationLoadFromProject(
    std::string_view AProjectID, std::uint32_t AObjectID, const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
    std::string_view AObjectTypeDescriptor, std::string_view ACreateDate, std::uint32_t ALocRegOptions) {
  Params()->SetProjectID(AProjectID);
  Params()->SetLocationID(AObjectID);
  CreateDate = ACreateDate;
  // Bit 0 of these options makes ObjectReadOnly answer true: 1 or 3 locks the object, 0 or 2 does
  // not.
  LocRegOptions = ALocRegOptions;
  InitialiseObjectType(ASourceDefinitions, AObjectTypeDescriptor);
}

void TGClass_VarnikObject::RUNTIME_InitialisationNewInProject(std::string_view AProjectID, std::uint32_t AObjectID,
                                                              const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                                              std::string_view AObjectTypeDescriptor) {
  // A new object starts with today's date and options 0, so it is not read-only. floor cuts the
  // time of day off before the date text is made.
  RUNTIME_InitialisationLoadFromProject(AProjectID, AObjectID, ASourceDefinitions, AObjectTypeDescriptor,
                                        DateToYYYYMMDDText(std::floor(LocalNowDateTime()), false), 0);
}

void TGClass_VarnikObject::InitialiseObjectType(const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                                std::string_view AObjectTypeDescriptor) {
  // Must come first: ObjectDescriptor reads the first type of the definitions, and a fresh object
  // has none before this call. The preparation below asks for that descriptor, and the INVID is
  // stored once identity and type are both set.
  VarnikObjectDefinitions()->AddObjectType(ASourceDefinitions, AObjectTypeDescriptor, false, true);
  RUNTIME_Prepare();
  Params()->SetINVID(INVID_GetLocationINVID());
}

void TGClass_VarnikObject::RUNTIME_Prepare() {
  // Goes before the temporary tables, since preparing the well versions works on the definitions
  // that describe the tables.
  RUNTIME_PrepareDefinitions();
  RUNTIME_PrepareTempTables();
}

void TGClass_VarnikObject::RUNTIME_PrepareTempTables() {
  // Names as many categories as kCategoryCount. CategoryTables uses the category as a plain array
  // index without a range test, so a new category needs a larger count as well as an entry here.
  for (const TCategorieTableType category :
       {CatT_Piezometer, CatT_DataSequence, CatT_LayerDescription, CatT_Pumpingtest, CatT_SaveWellDesign})
    TTABS_CreateTempTableSet(category);
}

void TGClass_VarnikObject::RUNTIME_PrepareDefinitions() {
  VarnikObjectDefinitions()->Well_PrepareVersions(ObjectDescriptor(), HasParentDatabase());
  DATASEQ_EditDesignProfileTableNeeded();
}

void TGClass_VarnikObject::RUNTIME_PrepareAfterCreate() {
  // Called for its side effect: GENDATA_FindRecord appends the first record to an empty
  // general-data table. The formulas in the next step then have a record to write to.
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(1))
    GENDATA_FindRecord(structure->StructureDescriptor());
  TABLES_CalculateObjectFormulas({trecfcopt_ObjectTable, trecfcopt_ObjectCreate});
  RUNTIME_PrepareClassObjects(false);
}

void TGClass_VarnikObject::RUNTIME_PrepareClassObjects(bool ACreateCopy) {
  // Does nothing for a type without a class table or while that table has no class data.
  if (TGClass_Table* table = GENDATA_GetVarnikClassTable())
    if (TG_Varnik* classData = table->TableClassData()) classData->GObjectClassData_AfterCreate(ACreateCopy);
}

// Copies the values as they stand after loading; later edits do not reach these members, so they
// can serve for comparison. Call it once the data is loaded, because reading general data appends
// missing records.
void TGClass_VarnikObject::RUNTIME_SpecialInitsAfterLoad() {
  REM_LoadTK25 = GENDATA_GetFieldContent("TK25");
  REM_LoadARFACHExt = GENDATA_GetFieldContent("ARFACHEXT");
  REM_LoadARNUM = GENDATA_GetFieldContent("ARNUM");
  REM_CurrentXCoord = GENDATA_GetX();
  REM_CurrentYCoord = GENDATA_GetY();
  REM_CurrentZCoordB = GENDATA_GetElevation();
  REM_RARAV_CalcGemError = false;
}

// ---- Object checks ----

bool TGClass_VarnikObject::RUNTIME_LocEditRARAV() const {
  const TGClass_Database* database = GetParentDatabase();
  // The database setting is asked first, so without it no descriptor is looked up. For "GSANHA"
  // only this method can answer true; for "ABDBSEP3" RUNTIME_LocEditRARAV_SEP does so too.
  if (database == nullptr || !database->INFO_LocEditRARAV()) return false;
  const std::string descriptor = ObjectDescriptor();
  return SameTextAscii(descriptor, "GSANHA") || SameTextAscii(descriptor, "ABDBSEP3");
}

bool TGClass_VarnikObject::RUNTIME_LocEditRARAV_SEP() const {
  const TGClass_Database* database = GetParentDatabase();
  return database != nullptr && database->INFO_LocEditRARAV() && SameTextAscii(ObjectDescriptor(), "ABDBSEP3");
}

bool TGClass_VarnikObject::RUNTIME_CanDeleteFromDatabase() const {
  const TGClass_Database* database = GetParentDatabase();
  return database != nullptr && database->PROJECT_CanDeleteObjects(ProjectID());
}

// Shows at most one message per call and answers true when it showed one. The first check that
// fails ends the method, so a second problem appears only after the first is solved.
bool TGClass_VarnikObject::RUNTIME_SpecialWarningAfterEditAfterSave() {
  const TGClass_Database* database = GetParentDatabase();
  // Without a database no check runs at all, not even the depth comparison, which reads only the
  // object's own tables.
  if (database == nullptr) return false;
  const std::string descriptor = ObjectDescriptor();
  // The object has one descriptor, so at most one of the two flags is true; that lets the
  // archive-number check pick its table by hlug alone.
  const bool hlug = SameTextAscii(descriptor, "ABDBHLUG") && database->INFO_LocEditROVU();
  const bool lrlp = SameTextAscii(descriptor, "ALGBRLP") && database->INFO_LocEditRURU();
  // The server shows nothing: the hook takes the text, the answer lets a caller report it.
  const auto warn = [](std::uint16_t textID) {
    ShowMessageDialogText(GetResourceText(kMsgWarningExclamation) + " " + GetResourceText(textID),
                          GetResourceText(kMsgInputControl), mtWarning);
    return true;
  };
  if (hlug || lrlp) {
    if (!GENDATA_CHECK_TK25PRJID(ProjectID())) return warn(kMsgTK25DiffersFromProject);
    // The last argument leaves out the object's own location ID; otherwise its own stored row
    // could make its number look taken.
    if (!GENDATA_CHECK_HLUGARNUM(hlug ? "HLUGSTM" : "LRLPSTM", true)) return warn(kMsgArchiveNumberTaken);
  }
  if (SameTextAscii(descriptor, "GSANHA")) {
    const double depth = std::max(TABLES_GetMaxTableDepth("GSASCHGE"), TABLES_GetMaxTableDepth("GSASCHS3"));
    // With layers down to 12.5 and an end depth of 15 the message appears; with an end depth of
    // 12.5, or with no layer depth above 0, it does not.
    const double endDepth = GENDATA_GetFieldContentReal("ZCOORDE");
    // A missing end depth (NaN) sorts below every number.
    if (depth > 0 && !std::isnan(endDepth) && endDepth > depth) {
      ShowMessageDialogText(GetResourceText(kMsgEndDepthBelowLastLayer), GetResourceText(kMsgInputControl),
                            mtInformation);
      return true;
    }
  }
  return false;
}

TObjectDetailTables& TGClass_VarnikObject::CATTABS_CategorieTables(TCategorieTableType ACategory) {
  // One shared member serves all categories: a later call also changes the category behind
  // references handed out before. A walk already begun keeps its own table list, but take the
  // reference and start the walk at once.
  FDetailTables.SetCategory(ACategory);
  return FDetailTables;
}

// ---- Registration ----

void ProvideLocationObjectClasses() {
  ProvideVarnikClass(kVarnikObjectParamsClassID, TGClass_VarnikObjectParams::StaticVarnikClass());
  ProvideVarnikClass(kVarnikObjectClassID, TGClass_VarnikObject::StaticVarnikClass());
}

}  // namespace varnik
