// The capture run's shared state and the serializer of the new object.
#include "maps/geometry_editor/GeometryEditorSession.h"

#include <string>

#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISMap.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

// ---- TVarnikObjectSerialize ----

TVarnikObjectSerialize::TVarnikObjectSerialize()
    : FDBDataObject(TG_Varnik::CreateRoot<TGClass_DBData_Object>()) {}

// The header only forward-declares the classes held by the two unique_ptr members, so the
// destructor has to be defined here, where their full definitions are included.
TVarnikObjectSerialize::~TVarnikObjectSerialize() = default;

// The number is the guard: once it is set, a further call returns at once. Without a database the
// call also returns without an error and leaves the number at -1, so a caller can tell by
// AssignedLOCID() whether an object exists.
void TVarnikObjectSerialize::PrepareGeneralData() {
  if (FAssignedLOCID != -1 || FDatabase == nullptr) return;
  std::string projectID = FAssignedPRJID;
  const std::uint32_t objectID = FDBDataObject->OBJECT_New(*FDatabase, FOTDescriptor, projectID);
  // Stored before the initialisation, because InitialiseCreatedObject and RemoveObject both read
  // the number from the field.
  FAssignedLOCID = static_cast<std::int32_t>(objectID);
  // A project ID that came back changed is taken over; a difference in ASCII case alone keeps the
  // assigned spelling.
  if (!SameTextAscii(projectID, FAssignedPRJID)) FAssignedPRJID = projectID;
  try {
    InitialiseCreatedObject();
  } catch (...) {
    // The object is gone again: forget it, so the next call creates it anew rather than
    // working on a number that no longer exists.
    try {
      // Has to run while the number is still set: RemoveObject does nothing for a negative one.
      RemoveObject();
    } catch (const EVarnikError&) {
      // The first error is the one the host must see.
    }
    FVarnikObject.reset();
    FAssignedLOCID = -1;
    // The inner handler has ended by now, so this passes on the error of InitialiseCreatedObject,
    // not one from the deletion.
    throw;
  }
}

// Sets up a fresh object, saves it, then reads it back into a second one that takes its place.
// Needs FDatabase and the number to be set, and leaves the clean-up after an exception to
// PrepareGeneralData.
void TVarnikObjectSerialize::InitialiseCreatedObject() {
  const auto objectID = static_cast<std::uint32_t>(FAssignedLOCID);
  FVarnikObject = TGClass_VarnikObject::Database_Create(FDatabase);
  if (FDatabase->ObjectTypeDefinitions == nullptr) throw EVarnikError(kMsgObjectNotCreated, GetResourceText(kMsgObjectNotCreated));
  FVarnikObject->RUNTIME_InitialisationNewInProject(FAssignedPRJID, 0, *FDatabase->ObjectTypeDefinitions,
                                                    FOTDescriptor);
  // This call gets the IDs, not the object in memory; the load further down brings the stored
  // general data into FVarnikObject.
  if (FValueReplaceList != nullptr)
    FDBDataObject->OBJECT_ReplaceObjectGeneralData(*FDatabase, FAssignedPRJID, objectID, *FValueReplaceList);
  SaveObject();
  // Loaded into a local first, so a half-loaded object does not end up in FVarnikObject. The move
  // frees the object initialised above, and pointers taken from it die with it.
  auto loaded = TGClass_VarnikObject::Database_Create(FDatabase);
  FDBDataObject->OBJECT_LoadData(*FDatabase, *loaded, FAssignedPRJID, objectID);
  FVarnikObject = std::move(loaded);
}

// Dereferences the database and the object unchecked; both callers make sure of them first.
void TVarnikObjectSerialize::SaveObject() {
  FDBDataObject->OBJECT_SaveData(*FDatabase, *FVarnikObject, TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
}

// Without an object or a database nothing happens and DataSaved() keeps its value. The text is
// stored only if the geometry table has exactly one record; the object itself is saved in either
// case.
void TVarnikObjectSerialize::SaveFinal(std::string_view AWKTString) {
  if (!FVarnikObject || FDatabase == nullptr) return;
  TGClass_Table* table = FGeometryTableStructure != nullptr
                             ? FVarnikObject->TABLES_FindTable(FGeometryTableStructure->GetDescription()->Tab_Desc())
                             : nullptr;
  if (table != nullptr && table->RecordCount() == 1) {
    TGClass_Record* record = table->GetRecord(0);
    record->SetRecordState(trst_update);
    const std::int32_t index = FGeometryTableStructure->GetFieldDefs()->FindFieldIndex(kGeometryField);
    if (index >= 0) record->SetValue(index, AWKTString);
    table->GetTableData()->WasUpdateC = true;
  }
  SaveObject();
  // Reached only if SaveObject did not throw.
  FDataSaved = true;
}

// Deletes the stored object only. The number and FVarnikObject stay as they are;
// PrepareGeneralData resets them itself after a failure.
void TVarnikObjectSerialize::RemoveObject() {
  if (FDatabase == nullptr || FAssignedLOCID < 0) return;
  FDBDataObject->OBJECT_Delete(*FDatabase, FAssignedPRJID, static_cast<std::uint32_t>(FAssignedLOCID), {});
}

// The record is looked up inside FVarnikObject, so fetch it again once PrepareGeneralData has
// replaced that object.
TGClass_Record* TVarnikObjectSerialize::GENDATA_Record() const {
  if (!FVarnikObject || FGeneralDataTableStructure == nullptr) return nullptr;
  TGClass_Table* table = FVarnikObject->TABLES_FindTable(FGeneralDataTableStructure->GetDescription()->Tab_Desc());
  return table != nullptr ? table->FindRecord(0) : nullptr;
}

// ---- TGeometryEditorSessionVariables ----

TGeometryEditorSessionVariables::TGeometryEditorSessionVariables()
    : FVarnikObjectSerialize(std::make_unique<TVarnikObjectSerialize>()) {}

TGeometryEditorSessionVariables::~TGeometryEditorSessionVariables() = default;

// A null map also takes the database away from the serializer, which turns its creating, saving
// and deleting into calls without effect.
void TGeometryEditorSessionVariables::SetVarnikMap(TGClass_EGIS_Map* AValue) {
  FVarnikMap = AValue;
  FVarnikObjectSerialize->SetDatabase(AValue != nullptr ? AValue->Database() : nullptr);
}

void TGeometryEditorSessionVariables::SaveFieldMappings(const TStringList& AList) {
  FFieldMappings.Assign(AList);
  RegWriteStringList(kAssistentSettingsKey, kFieldMappingSection, kFieldMappingPrefix, AList);
}

void TGeometryEditorSessionVariables::InitFieldMappingsFromRegistry() {
  FFieldMappings.Clear();
  RegReadStringList(kAssistentSettingsKey, kFieldMappingSection, kFieldMappingPrefix, FFieldMappings,
                    kMaxFieldMappings);
}

void TGeometryEditorSessionVariables::MarkLineResolved(std::int32_t AIndex) {
  if (AIndex < 0) return;
  if (static_cast<std::size_t>(AIndex) >= FResolvedLines.size()) FResolvedLines.resize(AIndex + 1, false);
  FResolvedLines[static_cast<std::size_t>(AIndex)] = true;
}

// A line beyond the end of the list counts as unresolved, so the list need not match FieldValues
// in length.
bool TGeometryEditorSessionVariables::LineResolved(std::int32_t AIndex) const {
  return AIndex >= 0 && static_cast<std::size_t>(AIndex) < FResolvedLines.size() &&
         FResolvedLines[static_cast<std::size_t>(AIndex)];
}

// The same index addresses FFieldValues and the resolved flags, so lines must not be inserted or
// removed between marking and this call.
void TGeometryEditorSessionVariables::GetReplaceList(TStringList& AList) const {
  for (std::int32_t i = 0; i < FFieldValues.Count(); ++i) {
    const std::string value = FFieldValues.ValueFromIndex(i);
    if (value.empty() || !LineResolved(i)) continue;
    // Several features under the geometry: no single value, the field keeps its default.
    if (value.find(';') != std::string::npos) continue;
    // A line "Area [AREA]=12" becomes "AREA=12".
    AList.SetValue(GetLastBracketContent(FFieldValues.Names(i), U'[', U']'), value);
  }
  const TVarnik_GisViewerWnd* viewer = FVarnikMap != nullptr ? FVarnikMap->GetGISView() : nullptr;
  // Set last, so it replaces a mapped field whose key is also "EPSG". Without a map or viewer the
  // value is "0".
  AList.SetValue("EPSG", std::to_string(viewer != nullptr ? viewer->EPSGCode() : 0));
}

TSupportedGeometries TGeometryEditorSessionVariables::SupportedGeometries() const {
  const TGClass_TableStructure* structure = GeometryTableStructure();
  if (structure == nullptr) return {};
  const TGClass_TableExtOptions* options = structure->GetDescription()->Tab_ExtOptions();
  return options != nullptr ? options->GetSupportedGeometries() : TSupportedGeometries{};
}

}  // namespace varnik
