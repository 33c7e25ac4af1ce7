// The location object: identity, definitions in force, constructors, run-time set-up, object
// checks and the object stream.
#include "objects/VarnikObject.h"

#include <stdexcept>

#include "core/model/ClassIdTable.h"
#include "model/tables/Tables.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikObjectParams, TG_Varnik, "TGClass_VarnikObjectParams")
VARNIK_CLASS_DEFINE(TGClass_VarnikObject, TG_Varnik, "TGClass_VarnikObject")

// ---- TGClass_VarnikObjectParams ----

void TGClass_VarnikObjectParams::InitProperties() {
  InitProperty<TG_PropertyString>(ProjectIDIdent);
  InitProperty<TG_PropertyWord32>(LocationIDIdent);
  InitProperty<TG_PropertyString>(INVIDIdent);
  InitProperty<TG_PropertyByte>(ObjectTypeUnitsIdent);
  InitProperty<TG_PropertyString>(ObjectTypeDefinitionsCacheGUIDIdent);
}

std::uint32_t TGClass_VarnikObjectParams::LocationID() const { return 0; }
void TGClass_VarnikObjectParams::SetLocationID(std::uint32_t) {}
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
  return {tables, tables != nullptr ? tables->Count() : 0};
}
TObjectDataTables::TIterator TObjectDetailTables::begin() const {
  return {FObject->CategoryTables(FCategory), 0};
}
TObjectDataTables::TIterator TObjectDetailTables::end() const {
  const TGClass_Tables* tables = FObject->CategoryTables(FCategory);
  return {tables, tables != nullptr ? tables->Count() : 0};
}

// ---- TGClass_VarnikObject ----

TGClass_VarnikObject::TGClass_VarnikObject() = default;
TGClass_VarnikObject::~TGClass_VarnikObject() = default;

std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Database_Create(TGClass_Database*) { return {}; }
std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Graphic_Create(TG_Varnik*) { return {}; }
std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::Empty_Create() { return {}; }
std::unique_ptr<TGClass_VarnikObject> TGClass_VarnikObject::TranslateSysVars_Create() { return {}; }

void TGClass_VarnikObject::InitProperties() {}
void TGClass_VarnikObject::InitRuntime() {}
void TGClass_VarnikObject::FreeRuntime() {}
std::int32_t TGClass_VarnikObject::GetLanguageID() const { return TG_Varnik::GetLanguageID(); }
void TGClass_VarnikObject::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  TG_Varnik::GetStmIdf(idf, oldStreamClassID);
}
void TGClass_VarnikObject::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TG_Varnik::LoadVarnikClassFromStream(stream);
}
void TGClass_VarnikObject::TreeViewUI_CreateChildNodes() {}
TGClass_TableStructure* TGClass_VarnikObject::FindCachedDataStructure(std::string_view) { return nullptr; }

TGClass_VarnikObjectParams* TGClass_VarnikObject::Params() const {
  return dynamic_cast<TGClass_VarnikObjectParams*>(GetObject(ParamsIdent));
}
TGClass_Tables* TGClass_VarnikObject::DataTables() const {
  return dynamic_cast<TGClass_Tables*>(GetObject(DataTablesIdent));
}
TGClass_ObjectTypeDefinitions* TGClass_VarnikObject::OwnObjectTypeDefinitions() const {
  return dynamic_cast<TGClass_ObjectTypeDefinitions*>(GetObject(ObjectTypeDefinitionsIdent));
}

TGClass_ObjectTypeDefinitions* TGClass_VarnikObject::VarnikObjectDefinitions() const {
  if (TGClass_ObjectTypeDefinitions* own = OwnObjectTypeDefinitions()) return own;
  IVarnikObjectTypeDefinitionsCache* cache = nullptr;
  // Plain errors: these are faults of the program, not of the data.
  if (!FindDefinitionsCache(cache)) throw std::runtime_error("IERR:20171101");
  TGClass_ObjectTypeDefinitions* cached = cache->FindObjectTypeDefinitions(Params()->ObjectTypeDefinitionsCacheGUID());
  if (cached == nullptr) throw std::runtime_error("IERR:20170720");
  return cached;
}

void TGClass_VarnikObject::ClearObjectTypeDefinitionsInstance() { FreeObject(ObjectTypeDefinitionsIdent); }

bool TGClass_VarnikObject::FindDefinitionsCache(IVarnikObjectTypeDefinitionsCache*& ACache) const {
  ACache = nullptr;
  const TG_Varnik* start = FObjectTypeDefinitionsCacheHolder != nullptr ? FObjectTypeDefinitionsCacheHolder : this;
  return start->ParentSupports(ACache);
}
std::string TGClass_VarnikObject::ObjectDescriptor() const { return {}; }
std::string TGClass_VarnikObject::ObjectTypeNameUILocalized() const { return {}; }
std::string TGClass_VarnikObject::ObjectTypeNameIPLocalized() const { return {}; }
std::uint32_t TGClass_VarnikObject::ObjectID() const { return 0; }
std::string TGClass_VarnikObject::ProjectID() const { return {}; }
bool TGClass_VarnikObject::IsSEP3() const { return false; }
TObjectLinkType TGClass_VarnikObject::ObjectLinkType() const { return ltNotLinked; }
TStructureWalk TGClass_VarnikObject::ObjectTypeCoreStructures(std::int32_t ATableStructureType) const {
  return VarnikObjectDefinitions()->ObjectTypeCoreStructures(ObjectDescriptor(), ATableStructureType);
}
TStructureWalk TGClass_VarnikObject::ObjectTypeDataStructures(std::int32_t ATableStructureType) const {
  return VarnikObjectDefinitions()->ObjectTypeDataStructures(ObjectDescriptor(), ATableStructureType);
}
TGClass_Database* TGClass_VarnikObject::GetParentDatabase() const { return nullptr; }
std::string TGClass_VarnikObject::GetObjectOwner() const { return {}; }
TGClass_TableStructure* TGClass_VarnikObject::OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
    std::string_view, std::string_view, std::int32_t, std::int32_t, std::int64_t) {
  return nullptr;
}

void TGClass_VarnikObject::RUNTIME_Initialisation(std::string_view, std::uint32_t,
                                                  const TGClass_ObjectTypeDefinitions&, std::string_view) {}
void TGClass_VarnikObject::RUNTIME_Initialisation(const TGClass_ObjectTypeDefinitions&, std::string_view) {}
void TGClass_VarnikObject::RUNTIME_InitialisationLoadFromProject(std::string_view, std::uint32_t,
                                                                 const TGClass_ObjectTypeDefinitions&,
                                                                 std::string_view, std::string_view,
                                                                 std::uint32_t) {}
void TGClass_VarnikObject::RUNTIME_InitialisationNewInProject(std::string_view, std::uint32_t,
                                                              const TGClass_ObjectTypeDefinitions&,
                                                              std::string_view) {}
void TGClass_VarnikObject::RUNTIME_Prepare() {}
void TGClass_VarnikObject::RUNTIME_PrepareTempTables() {}
void TGClass_VarnikObject::RUNTIME_PrepareDefinitions() {}
void TGClass_VarnikObject::RUNTIME_PrepareAfterCreate() {}
void TGClass_VarnikObject::RUNTIME_PrepareClassObjects(bool) {}
void TGClass_VarnikObject::RUNTIME_SpecialInitsAfterLoad() {}
std::string TGClass_VarnikObject::RUNTIME_CalcSimpleMacros(std::string_view AMacro) { return std::string(AMacro); }
bool TGClass_VarnikObject::RUNTIME_LocEditRARAV() const { return false; }
bool TGClass_VarnikObject::RUNTIME_LocEditRARAV_SEP() const { return false; }
bool TGClass_VarnikObject::RUNTIME_CanDeleteFromDatabase() const { return false; }
bool TGClass_VarnikObject::RUNTIME_SpecialWarningAfterEditAfterSave() { return false; }

TObjectDetailTables& TGClass_VarnikObject::CATTABS_CategorieTables(TCategorieTableType ACategory) {
  FDetailTables.SetCategory(ACategory);
  return FDetailTables;
}

void ProvideObjectClasses() {}

}  // namespace varnik
