// Reading a definitions stream (a version-1 stream holds a legacy object, converted here), the
// EPSG codes and GIS layers of the maps' services, and the process-wide definitions set of the
// system folder.
#include <memory>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/model/LegacyStream.h"
#include "core/net/CoordinateService.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/LegacyDefinitions.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Converts legacy definition objects into the current object types and table structures, answers
// field values at map points through a layer cache, and holds the one process-wide definitions
// set. Conversion empties the current collections and refills them record by record, after which
// AfterInitProperties runs. The cache lives between InitRuntime and FreeRuntime; outside that span
// look-ups give an empty text. The process-wide set sits in a function-local static owned here: it
// is null until created or replaced, and whoever asks for it gets a plain pointer that ends with
// the set.
std::unique_ptr<TGClass_ObjectTypeDefinitions>& SystemDefinitions() {
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions;
  return definitions;
}

void AddLegacyObjectType(TGClass_ObjectTypes& objectTypes, const TLegacyObjectType& legacy) {
  // The collection creates and owns the new item; the cast relies on it being of the class passed
  // in.
  auto* objectType = static_cast<TGClass_ObjectType*>(objectTypes.AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(legacy.Descriptor);
  objectType->DisplayName_LocalizeStrings()->SetupNew(legacy.DisplayName);
  objectType->SetOptions(legacy.Options);
  TStringList names;
  for (const std::string& name : legacy.CoreTableNames) names.Add(name);
  objectType->SetCoreTableDescriptors(names);
  for (const TLegacyObjectTypeVar& legacyVar : legacy.Vars) {
    auto* var = static_cast<TGClass_ObjectTypeVar*>(
        objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
    var->SetDescriptor(legacyVar.Descriptor);
    var->DisplayName_LocalizeStrings()->SetupNew(legacyVar.DisplayName);
    var->SetVarType(legacyVar.VarType);
    var->SetObjectTypeVarValue(legacyVar.Value);
  }
}

void AddLegacyStructure(TGClass_TableStructures& structures, const TLegacyTableStructure& legacy) {
  auto* structure =
      static_cast<TGClass_TableStructure*>(structures.AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  TGClass_TableDescription* description = structure->GetDescription();
  description->SetTab_Desc(legacy.Descriptor);
  description->DisplayName_LocalizeStrings()->SetupNew(legacy.DisplayName);
  description->SetTab_Opt(legacy.Options);
  description->SetTab_Type(legacy.Type);
  description->SetTab_Language(legacy.Language);
  description->SetTab_InvestigationType(legacy.InvestigationType);
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  // Whatever fields a new structure starts with are dropped first, so that the legacy fields alone
  // make up the table, in their stored order.
  fields->ClearFields();
  for (const TLegacyFieldDef& legacyField : legacy.Fields)
    AssignLegacyFieldDef(*fields->AddField(legacyField.Name, legacyField.Type, legacyField.Length, legacyField.Decimals),
                         legacyField);
}

}  // namespace

// Overwrites the whole field definition, including the name, type, length and decimals that
// AddField was already given. SetField_Fmt without an argument stays last, when the type, length,
// decimals and format text are in place.
void AssignLegacyFieldDef(TGClass_FieldDef& AField, const TLegacyFieldDef& ALegacy) {
  AField.SetField_Name(ALegacy.Name);
  AField.SetField_Type(ALegacy.Type);
  AField.SetField_Len(ALegacy.Length);
  AField.SetField_Dec(ALegacy.Decimals);
  AField.SetField_Cnt(ALegacy.Number);
  AField.SetField_Opt(ALegacy.Options);
  AField.Field_LongLocalizeStrings()->SetupNew(ALegacy.LongName);
  AField.SetField_Dic(ALegacy.Dictionary);
  AField.SetField_Grp(ALegacy.Group);
  AField.SetField_Unit(ALegacy.Unit);
  AField.SetField_FmtText(ALegacy.Format);
  AField.SetField_Def(ALegacy.Default);
  AField.SetField_Fmt();
}

void TGClass_ObjectTypeDefinitions::ConvertLegacyObject(TSObject& legacy) {
  // An object of another kind is rejected before anything in this set has been touched.
  const auto* older = dynamic_cast<const ILegacyObjectTypeDefinitions*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyObjectTypeDefinitions(*older);
  AfterInitProperties();
}

void TGClass_ObjectTypeDefinitions::ConvertLegacyObjectTypeDefinitions(const ILegacyObjectTypeDefinitions& ALegacy) {
  TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  // The old object types must go before the loop, or its duplicate check would find them and skip
  // the legacy ones. Within the stream the first record of a descriptor wins: of two "GWM" records
  // the second is ignored.
  objectTypes->FreeAll();
  for (const TLegacyObjectType& legacyType : ALegacy.LegacyObjectTypes())
    if (objectTypes->ObjectTypeByDescriptor(legacyType.Descriptor) == nullptr) AddLegacyObjectType(*objectTypes, legacyType);

  TGClass_TableStructures* structures = GetJSONExportCoreStructures();
  // Emptied after the object types and filled by the same first-one-wins rule, here by table
  // descriptor.
  structures->FreeAll();
  for (const TLegacyTableStructure& legacyStructure : ALegacy.LegacyTableStructures())
    if (!HasDefinitionsCoreStructure(legacyStructure.Descriptor)) AddLegacyStructure(*structures, legacyStructure);
}

void TGClass_ObjectTypeDefinitions::EGISGetAllEPGSCodes(std::vector<std::int32_t>& AList) { CollectAllEPSGCodes(AList); }

void TGClass_ObjectTypeDefinitions::InitRuntime() {
  TG_Varnik::InitRuntime();
  // A repeated call keeps the existing cache and the layers it has loaded.
  if (FLoadedEGISLayers == nullptr) FLoadedEGISLayers = std::make_unique<TEGISLayerCache>();
}

void TGClass_ObjectTypeDefinitions::FreeRuntime() {
  // The reverse of InitRuntime: the cache goes before the base class frees its part.
  FLoadedEGISLayers.reset();
  TG_Varnik::FreeRuntime();
}

std::string TGClass_ObjectTypeDefinitions::GetFieldValueFromGISFile(double X, double Y, std::string_view AFileName,
                                                                    std::string_view AFieldName, std::int32_t EPSG,
                                                                    TEGISFileOrigin AOrigin) {
  // No cache, no file name and no value at the point all give an empty text, so the caller can't
  // tell them apart from an empty field.
  if (FLoadedEGISLayers == nullptr || AFileName.empty()) return {};
  return FLoadedEGISLayers->FieldValueAtPoint(AFileName, AOrigin, AFieldName, X, Y, EPSG).value_or(std::string());
}

TGClass_ObjectTypeDefinitions* SystemObjectTypeDefinitions() { return SystemDefinitions().get(); }

void CreateSystemObjectTypeDefinitions() {
  // Puts a new set in place without reading any file; a former set is destroyed by the assignment.
  SystemDefinitions() = TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>();
}

void FreeSystemObjectTypeDefinitions() { SystemDefinitions().reset(); }

// Takes ownership and destroys the former set, so pointers into it end here. Null leaves the
// process without a system set, as FreeSystemObjectTypeDefinitions does.
void ReplaceSystemObjectTypeDefinitions(std::unique_ptr<TGClass_ObjectTypeDefinitions> ADefinitions) {
  SystemDefinitions() = std::move(ADefinitions);
}

}  // namespace varnik
