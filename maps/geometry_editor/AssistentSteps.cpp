// The capture assistant's steps. They report problems only as texts in their messages; the
// object creation of step 4 passes its errors on to the host.
#include "maps/geometry_editor/AssistentSteps.h"

#include <utility>

#include "catalogues/masks/InputMaskRegistration.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "maps/geometry_editor/GeoEditorClasses.h"
#include "maps/geometry_editor/GeometryEditor.h"
#include "maps/geometry_editor/GeometryText.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The total that StepCaption puts into each caption. The step numbers 1 to 4 are passed in by the
// GetFrameMainCaption methods, so a step added or removed means changing this value and those
// numbers together.
constexpr std::int32_t kStepCount = 4;
constexpr std::int32_t kGeometryTableKind = 34;
constexpr std::int32_t kGeneralDataTableKind = 1;

// The caption text takes the step number, the total and the title, in this order: step 2 passes 2,
// 4 and the text of kMsgAssistentStep2Title.
std::string StepCaption(std::int32_t AStep, std::uint16_t ATitle) {
  return GetResourceTextFmt(kMsgAssistentStepCaption, {AStep, kStepCount, GetResourceText(ATitle)});
}

// "Layer.Field" split at the first "."; both empty without one.
std::pair<std::string, std::string> SplitLayerField(std::string_view AText) {
  // Only the first dot separates, so a field name may hold further dots but a layer name may not:
  // "Plots.No.Old" gives "Plots" and "No.Old".
  const std::size_t dot = AText.find('.');
  if (dot == std::string_view::npos) return {};
  return {std::string(AText.substr(0, dot)), std::string(AText.substr(dot + 1))};
}

// The map's vector layer of that name; null when there is none or it is of another kind.
const TGClass_EGIS_LayerElementar* MapVectorLayer(const TGClass_EGIS_Map& AMap, std::string_view AName) {
  const TGClass_EGIS_LayerElementar* layer = AMap.FindLayer(AName);
  return layer != nullptr && layer->IsVectorLayer() ? layer : nullptr;
}

// The drawing is in the viewer's system; 0 (the map's) without a viewer.
std::int32_t ShapeEPSG(const TGClass_EGIS_Map& AMap) {
  const TVarnik_GisViewerWnd* viewer = AMap.GetGISView();
  return viewer != nullptr ? viewer->EPSGCode() : 0;
}

}  // namespace

// ---- Step 1 ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_AssistentStep_SelectObjectType, TGClass_AssistentStepElementar,
                    "TGClass_EGIS_AssistentStep_SelectObjectType")

void TGClass_EGIS_AssistentStep_SelectObjectType::InitProperties() {
  TGClass_AssistentStepElementar::InitProperties();
  InitProperty<TG_PropertyString>(DescriptorIdent);
  if (InitProperty<TG_PropertyByte>(ProjectAssignmentIdent)) SetPVByte(ProjectAssignmentIdent, pa_Manuel);
  InitProperty<TG_PropertyString>(AssignedPRJIDIdent);
  InitProperty<TG_PropertyString>(PRJIDFieldInMapIdent);
}

std::string TGClass_EGIS_AssistentStep_SelectObjectType::GetFrameMainCaption() const {
  return StepCaption(1, kMsgAssistentStep1Title);
}

// The item is what AfterStep saves; ApplyDescriptor carries the same value into the session, so
// the later steps see the new type at once. Outside an assistant only the item changes.
void TGClass_EGIS_AssistentStep_SelectObjectType::SetDescriptor(std::string_view AValue) {
  SetPVString(DescriptorIdent, AValue);
  ApplyDescriptor(AValue);
}

void TGClass_EGIS_AssistentStep_SelectObjectType::SetProjectAssignment(TProjectAssignment AValue) {
  SetPVByte(ProjectAssignmentIdent, AValue);
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->SetProjectAssignment(AValue);
}

// The session keeps the assigned project in its serializer, not beside the assignment kind. With
// pa_FromMap, step 3's AfterStep can replace this value by the one read from the map.
void TGClass_EGIS_AssistentStep_SelectObjectType::SetAssignedPRJID(std::string_view AValue) {
  SetPVString(AssignedPRJIDIdent, AValue);
  if (TGeometryEditorSessionVariables* session = EditorSession())
    session->VarnikObjectSerialize().SetAssignedPRJID(AValue);
}

void TGClass_EGIS_AssistentStep_SelectObjectType::SetPRJIDFieldInMap(std::string_view AValue) {
  SetPVString(PRJIDFieldInMapIdent, AValue);
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->SetPRJIDFieldInMap(AValue);
}

// Called from SetDescriptor and again from AfterStep. The two tables set here feed the other
// steps: the general-data table is where step 2 takes its field names and field definitions from.
void TGClass_EGIS_AssistentStep_SelectObjectType::ApplyDescriptor(std::string_view ADescriptor) {
  TGeometryEditorSessionVariables* session = EditorSession();
  if (session == nullptr) return;
  // Set before the definitions are looked up, so the session has the new descriptor even when
  // there are no definitions. In that case both tables stay those of the type applied before.
  session->SetOTDescriptor(ADescriptor);
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions == nullptr) return;
  if (TGClass_TableStructure* geometry = definitions->FindObjectTypeDataStructure(ADescriptor, kGeometryTableKind))
    session->SetGeometryTableStructure(geometry);
  if (TGClass_TableStructure* general = definitions->FindObjectTypeDataStructure(ADescriptor, kGeneralDataTableKind))
    session->SetGeneralDataTableStructure(general);
}

void TGClass_EGIS_AssistentStep_SelectObjectType::BeforeStep() {
  // Read into a copy: a broken value must leave the items as they were.
  auto stored = TG_Varnik::CreateRoot<TGClass_EGIS_AssistentStep_SelectObjectType>();
  try {
    if (!stored->LoadVarnikClassFromStreamRegistry(kAssistentSettingsKey, kAssistentStepSection,
                                                   kAssistentStep1Value))
      return;
  } catch (const EVarnikError&) {
    return;
  } catch (const std::exception&) {
    return;
  }
  // Reached only after a complete load. The items are written directly and not through the
  // setters, so the session does not change here; AfterStep hands it the descriptor.
  for (const std::int32_t ident : {DescriptorIdent, AssignedPRJIDIdent, PRJIDFieldInMapIdent})
    SetPVString(ident, stored->GetPVString(ident));
  SetPVByte(ProjectAssignmentIdent, stored->GetPVByte(ProjectAssignmentIdent));
}

void TGClass_EGIS_AssistentStep_SelectObjectType::AfterStep() {
  // Saving comes before applying: if the save throws, the session keeps its object type and
  // tables.
  SaveVarnikClassToStreamRegistry(kAssistentSettingsKey, kAssistentStepSection, kAssistentStep1Value);
  ApplyDescriptor(Descriptor());
}

// Both checks run before the result is formed, so the host can show both messages at once. With
// pa_FromMap, a field "Plots.Project" and an empty descriptor, only the object type message is
// added and the step is refused.
bool TGClass_EGIS_AssistentStep_SelectObjectType::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  bool projectValid = false;
  // Only the input that belongs to the chosen assignment counts: a project typed in by hand does
  // not help when pa_FromMap is set.
  switch (GetPVByte(ProjectAssignmentIdent)) {
    case pa_Manuel: projectValid = !AssignedPRJID().empty(); break;
    case pa_FromMap: projectValid = !PRJIDFieldInMap().empty(); break;
    // The byte comes from stored settings and may hold another value; the project then counts as
    // not chosen.
    default: break;
  }
  const bool typeValid = !Descriptor().empty();
  if (!projectValid) Messages().Add(GetResourceText(kMsgAssistentChooseProject));
  if (!typeValid) Messages().Add(GetResourceText(kMsgAssistentChooseObjectType));
  return projectValid && typeValid;
}

// ---- Step 2 ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_AssistentStep_FieldMapping, TGClass_AssistentStepElementar,
                    "TGClass_EGIS_AssistentStep_FieldMapping")

std::string TGClass_EGIS_AssistentStep_FieldMapping::GetFrameMainCaption() const {
  return StepCaption(2, kMsgAssistentStep2Title);
}

// The search stops at the first line with a value. As the result does not depend on it, a text in
// Messages does not mean that the step was refused; here it is only advice. Without a session the
// advice is given too.
bool TGClass_EGIS_AssistentStep_FieldMapping::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  bool mapped = false;
  if (const TGeometryEditorSessionVariables* session = EditorSession())
    for (std::int32_t i = 0; i < session->FieldMappings().Count() && !mapped; ++i)
      mapped = !session->FieldMappings().ValueFromIndex(i).empty();
  if (!mapped) Messages().Add(GetResourceText(kMsgAssistentAssignMapContent));
  return true;
}

void TGClass_EGIS_AssistentStep_FieldMapping::GetFieldNames(TStringList& AList) const {
  // Emptied first, so that a caller without a session or table gets an empty list and not the
  // names of an earlier type.
  AList.Clear();
  const TGeometryEditorSessionVariables* session = EditorSession();
  const TGClass_TableStructure* structure = session != nullptr ? session->GeneralDataTableStructure() : nullptr;
  if (structure == nullptr) return;
  const TGClass_FieldDefs* fields = structure->GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
    const TGClass_FieldDef* field = fields->FieldDef(i);
    if (field != nullptr && !field->IsIDField()) AList.Add(field->GetUserClassName());
  }
}

// Searches the general-data table that step 1 put into the session. Null without a session,
// without a table or when the search finds no such field.
TGClass_FieldDef* TGClass_EGIS_AssistentStep_FieldMapping::GetVarnikFieldDef(std::string_view ADescriptor) const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  const TGClass_TableStructure* structure = session != nullptr ? session->GeneralDataTableStructure() : nullptr;
  return structure != nullptr ? structure->GetFieldDefs()->FindFieldDef(ADescriptor) : nullptr;
}

// The lines pair a field name with a "Layer.Field" text. They stay in the session as mappings;
// step 3's AfterStep works on a copy of them, so they can be resolved again for another geometry.
void TGClass_EGIS_AssistentStep_FieldMapping::SaveCurrentMappingToSession(const TStringList& AList) {
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->SaveFieldMappings(AList);
}

// ---- Step 3 ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_AssistentStep_Geometrie, TGClass_AssistentStepElementar,
                    "TGClass_EGIS_AssistentStep_Geometrie")

TGClass_EGIS_AssistentStep_Geometrie::TGClass_EGIS_AssistentStep_Geometrie() = default;

TGClass_EGIS_AssistentStep_Geometrie::~TGClass_EGIS_AssistentStep_Geometrie() {
  try {
    // A virtual call in a destructor stays in this class, so this is the FreeRuntime below. It has
    // to run here, while the editor and its options still exist.
    FreeRuntime();
  } catch (const std::exception&) {
    // A settings file that cannot be written must not stop the release.
  }
}

void TGClass_EGIS_AssistentStep_Geometrie::InitProperties() {
  TGClass_AssistentStepElementar::InitProperties();
  if (InitProperty<TG_PropertyByte>(LastUsedGeometryTypeIdent)) SetPVByte(LastUsedGeometryTypeIdent, gmPoint);
  InitProperty<TG_PropertyString>(SnapLayerIdent);
}

// Does nothing when an editor exists, so repeated calls keep the drawing. A step made before it
// has a parent finds no map and returns here; the assistant's SetVarnikMap makes the run-time
// members again once there is one.
void TGClass_EGIS_AssistentStep_Geometrie::InitRuntime() {
  TGClass_EGIS_Map* map = VarnikMap();
  if (FGeometryEditor || map == nullptr || map->GetGISView() == nullptr) return;
  map->CreateRuntimeEditorLayer();
  FGeometryEditor = std::make_unique<TGeometryEditor>(*map->GetGISView(), lnNo);
  // The callback holds a plain pointer to this step. That works because the step owns the editor
  // and FreeRuntime detaches the callback before it releases the editor.
  FGeometryEditor->OnChangeGeometryEvent = [this](const std::string& AWKTString) {
    EditorGeometryChanged(AWKTString);
  };
  FGeometryEditor->SetGeometryMode(gmPoint);
  FEditorBehavior = TG_Varnik::CreateRoot<TGClass_GeoEditor_Behavior>();
  // The user's options must be loaded before SetShapeProperties passes them to the editor. The
  // object is kept afterwards, as SetShapeProperties() applies it again and FreeRuntime saves it.
  FEditorBehavior->LoadFromUserRegistry(kGeometryEditorSettingsKey, kGeometryEditorSettingsValue);
  FGeometryEditor->SetShapeProperties(*FEditorBehavior);
}

void TGClass_EGIS_AssistentStep_Geometrie::FreeRuntime() {
  if (FEditorBehavior) {
    // Moved out before the save: if the save throws, the member is already empty, and the next
    // call skips the options and goes on to release the editor.
    const std::unique_ptr<TGClass_GeoEditor_Behavior> behavior = std::move(FEditorBehavior);
    behavior->SaveToUserRegistry(kGeometryEditorSettingsKey, kGeometryEditorSettingsValue);
  }
  if (FGeometryEditor) {
    // Released with the assistant: the emptied drawing is no change of the run.
    FGeometryEditor->OnChangeGeometryEvent = nullptr;
    FGeometryEditor->ClearLayer();
    FGeometryEditor.reset();
  }
}

std::string TGClass_EGIS_AssistentStep_Geometrie::GetFrameMainCaption() const {
  return StepCaption(3, kMsgAssistentStep3Title);
}

// The way of the drawing into the run: each change the editor reports replaces the session's
// geometry text, which StepValid checks, AfterStep uses to query the map and step 4 writes to the
// object.
void TGClass_EGIS_AssistentStep_Geometrie::EditorGeometryChanged(const std::string& AWKTString) {
  if (TGeometryEditorSessionVariables* session = EditorSession()) session->SetWKTString(AWKTString);
}

// The stored item changes even without an editor; a running editor switches its mode at once.
void TGClass_EGIS_AssistentStep_Geometrie::SetLastUsedGeometryType(TGeometryMode AValue) {
  SetPVByte(LastUsedGeometryTypeIdent, AValue);
  if (FGeometryEditor) FGeometryEditor->SetGeometryMode(AValue);
}

void TGClass_EGIS_AssistentStep_Geometrie::GISMouseDown(TGisMouseButton Button, std::int32_t X, std::int32_t Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseDown(Button, X, Y);
}
void TGClass_EGIS_AssistentStep_Geometrie::GISMouseMove(std::int32_t X, std::int32_t Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseMove(X, Y);
}
void TGClass_EGIS_AssistentStep_Geometrie::GISMouseUp(TGisMouseButton Button, std::int32_t X, std::int32_t Y) {
  if (FGeometryEditor) FGeometryEditor->GISMouseUp(Button, X, Y);
}

void TGClass_EGIS_AssistentStep_Geometrie::SetEditMode(TEditMode aEditMode) {
  if (FGeometryEditor) FGeometryEditor->SetEditMode(aEditMode);
}

void TGClass_EGIS_AssistentStep_Geometrie::ClearLayer() {
  if (!FGeometryEditor) return;
  FGeometryEditor->ClearLayer();
  // The session takes the text straight from the emptied editor, so it is up to date whether or
  // not the clearing itself reported a change.
  if (TGeometryEditorSessionVariables* session = EditorSession())
    session->SetWKTString(FGeometryEditor->GetWKTString());
}

void TGClass_EGIS_AssistentStep_Geometrie::ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode) {
  if (!FGeometryEditor) return;
  // An item that was already checked keeps the drawing; choosing another one starts afresh, and
  // the session's geometry text is renewed with it through ClearLayer.
  if (!aItemIsChecked) ClearLayer();
  FGeometryEditor->SetGeometryMode(aGeometryMode);
}

void TGClass_EGIS_AssistentStep_Geometrie::SetShapeProperties() {
  if (FGeometryEditor && FEditorBehavior) FGeometryEditor->SetShapeProperties(*FEditorBehavior);
}

void TGClass_EGIS_AssistentStep_Geometrie::SetSnapping(bool aSnappingEnable, std::string_view aLayerName) {
  if (FGeometryEditor) FGeometryEditor->SnappingOnOff(aSnappingEnable, aLayerName);
}

// Used twice: StepValid asks whether the project exists, AfterStep assigns it. Every failure
// (other assignment kind, unreadable geometry, no such vector layer) gives an empty text and no
// error.
std::string TGClass_EGIS_AssistentStep_Geometrie::GetProjectIDFromMap() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  const TGClass_EGIS_Map* map = VarnikMap();
  if (session == nullptr || map == nullptr || session->ProjectAssignment() != pa_FromMap) return {};
  if (!ReadGeometryText(session->WKTString())) return {};
  // The project field is stored in the same "Layer.Field" form as the mapping values of step 2.
  const auto [layerName, fieldName] = SplitLayerField(session->PRJIDFieldInMap());
  const TGClass_EGIS_LayerElementar* layer = MapVectorLayer(*map, layerName);
  if (layer == nullptr) return {};
  return layer->GetFieldValuesByMatchingShape(session->WKTString(), fieldName, ShapeEPSG(*map));
}

// The two checks are independent, so a missing drawing and an unknown project can both be
// reported. The project is looked up only for pa_FromMap; for a manual project the drawing alone
// decides.
bool TGClass_EGIS_AssistentStep_Geometrie::StepValid() {
  TGClass_AssistentStepElementar::StepValid();
  const TGeometryEditorSessionVariables* session = EditorSession();
  bool valid = session != nullptr && !session->WKTString().empty();
  if (!valid) Messages().Add(GetResourceText(kMsgAssistentCreateGeometry));
  if (session != nullptr && session->ProjectAssignment() == pa_FromMap) {
    const std::string projectID = GetProjectIDFromMap();
    const TGClass_EGIS_Map* map = VarnikMap();
    TGClass_Database* database = map != nullptr ? map->Database() : nullptr;
    // Without a map or its database the project cannot be confirmed, and that counts as not found.
    if (database == nullptr || !database->PRJMAN_PrjIdExists(projectID)) {
      Messages().Add(GetResourceTextFmt(kMsgProjectNotFound, {projectID}));
      valid = false;
    }
  }
  return valid;
}

void TGClass_EGIS_AssistentStep_Geometrie::AfterStep() {
  TGeometryEditorSessionVariables* session = EditorSession();
  TGClass_EGIS_Map* map = VarnikMap();
  if (session == nullptr || session->WKTString().empty()) return;
  // Starts from the mappings each time, not from the last results. After a step back and a new
  // drawing the lines hold their "Layer.Field" texts again and can be resolved for the new shape;
  // without this the values of the old shape would be split as if they were layer names.
  session->FieldValues().Assign(session->FieldMappings());
  // The marks belong to the values just overwritten. They are set again below, line by line, so a
  // line left unresolved by an early return is not taken for a map value.
  session->ClearResolvedLines();
  if (map == nullptr) return;
  // Optional because a map may have no viewer. Declared at method level so that the lock spans all
  // the queries and is released on each of the returns below.
  std::optional<TGisViewerLock> lock;
  if (map->GetGISView() != nullptr) lock.emplace(*map->GetGISView());
  const std::string& shape = session->WKTString();
  // An unreadable shape leaves all lines with their mapping texts and none marked as resolved.
  if (!ReadGeometryText(shape)) return;
  TStringList& values = session->FieldValues();
  for (std::int32_t i = 0; i < values.Count(); ++i) {
    const std::string value = values.ValueFromIndex(i);
    // A field the user did not map keeps its empty value and gets no mark.
    if (value.empty()) continue;
    const auto [layerName, fieldName] = SplitLayerField(value);
    const TGClass_EGIS_LayerElementar* layer = MapVectorLayer(*map, layerName);
    // A missing layer ends the transfer: the later lines keep their mapping texts and the
    // project is not read either.
    if (layer == nullptr) return;
    if (fieldName.empty()) continue;
    // Replaces the mapping text by what the layer holds under the shape: a line with the value
    // "Plots.Owner" gets the Owner values of the matching Plots features. The name is put back
    // because Put replaces the whole line.
    values.Put(i, values.Names(i) + " =" + layer->GetFieldValuesByMatchingShape(shape, fieldName, ShapeEPSG(*map)));
    session->MarkLineResolved(i);
  }
  // Comes after the loop, so the project is assigned only when no mapped line ended the transfer.
  if (session->ProjectAssignment() == pa_FromMap)
    session->VarnikObjectSerialize().SetAssignedPRJID(GetProjectIDFromMap());
}

// ---- Step 4 ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_AssistentStep_MainDataMask, TGClass_AssistentStepElementar,
                    "TGClass_EGIS_AssistentStep_MainDataMask")

std::string TGClass_EGIS_AssistentStep_MainDataMask::GetFrameMainCaption() const {
  return StepCaption(4, kMsgAssistentStep4Title);
}

bool TGClass_EGIS_AssistentStep_MainDataMask::StepValid() { return TGClass_AssistentStepElementar::StepValid(); }

// Needs step 3's AfterStep to have run, as the replace list is drawn from the session's state.
// Errors from PrepareGeneralData go on to the caller.
void TGClass_EGIS_AssistentStep_MainDataMask::BeforeStep() {
  TGeometryEditorSessionVariables* session = EditorSession();
  if (session == nullptr) return;
  TStringList replaces;
  session->GetReplaceList(replaces);
  TVarnikObjectSerialize& serializer = session->VarnikObjectSerialize();
  // The serializer is given the address of a local list. It must be taken back on both ways out,
  // after success and in the catch block, or the serializer would keep a pointer to a list that no
  // longer exists.
  serializer.SetValueReplaceList(&replaces);
  try {
    serializer.PrepareGeneralData();
  } catch (...) {
    serializer.SetValueReplaceList(nullptr);
    throw;
  }
  serializer.SetValueReplaceList(nullptr);
}

// The order matters: the host first moves the mask's entries into the object, then SaveFinal
// writes it with the geometry text. Saving first would miss what the user typed.
void TGClass_EGIS_AssistentStep_MainDataMask::DoStep() {
  if (OnFinalGetMaskData) OnFinalGetMaskData(*this);
  TGeometryEditorSessionVariables* session = EditorSession();
  // Without an object there is nothing to save; the step then ends without a message.
  if (session != nullptr && session->VarnikObjectSerialize().VarnikObject() != nullptr)
    session->VarnikObjectSerialize().SaveFinal(session->WKTString());
}

// The mask depends on the descriptor step 1 put into the session, so it is looked up on each call
// and follows a changed object type.
TGClass_Mask* TGClass_EGIS_AssistentStep_MainDataMask::Mask() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
  if (session == nullptr || registration == nullptr) return nullptr;
  return registration->PrepareSpecificMask(session->OTDescriptor(), gmaskt_GeneralData, "",
                                           TSpecificMaskOptions{smo_MapsModule});
}

void RegisterAssistentStepClasses() {
  ProvideVarnikClass(kEGIS_AssistentStep_SelectObjectTypeClassID,
                     TGClass_EGIS_AssistentStep_SelectObjectType::StaticVarnikClass());
  // The numbers must equal the Ident values in the class: 1 is the inherited
  // AssistentStepBaseIdent, 2 to 5 run from DescriptorIdent to PRJIDFieldInMapIdent. Stored data
  // is found by them, so an item may not be renumbered.
  RegisterVarnikAttributes(TGClass_EGIS_AssistentStep_SelectObjectType::StaticVarnikClass(),
                           {{1, "AssistentStepBase", "TGClass_AssistentStepBase"},
                            {2, "Descriptor", "TG_PropertyString"},
                            {3, "ProjectAssignment", "TG_PropertyByte"},
                            {4, "AssignedPRJID", "TG_PropertyString"},
                            {5, "PRJIDFieldInMap", "TG_PropertyString"}});
  ProvideVarnikClass(kEGIS_AssistentStep_GeometrieClassID, TGClass_EGIS_AssistentStep_Geometrie::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_AssistentStep_Geometrie::StaticVarnikClass(),
                           {{1, "AssistentStepBase", "TGClass_AssistentStepBase"},
                            {2, "LastUsedGeometryType", "TG_PropertyByte"},
                            {3, "SnapLayer", "TG_PropertyString"}});
  // This step and the field mapping add no items of their own, so no attribute list follows either
  // of them.
  ProvideVarnikClass(kEGIS_AssistentStep_MainDataMaskClassID,
                     TGClass_EGIS_AssistentStep_MainDataMask::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_AssistentStep_FieldMappingClassID,
                     TGClass_EGIS_AssistentStep_FieldMapping::StaticVarnikClass());
}

}  // namespace varnik
