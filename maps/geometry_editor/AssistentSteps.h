// The four steps of the map data-capture assistant (classes 1550 to 1553): object type and
// project, field mapping, the drawn geometry, and the general-data mask. Class IDs and item
// numbers are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "maps/geometry_editor/Assistent.h"
#include "maps/geometry_editor/GeometryEditorSession.h"
#include "maps/geometry_editor/GeometryEditorTypes.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

class TGClass_FieldDef;
class TGClass_GeoEditor_Behavior;
class TGClass_Mask;
class TGeometryEditor;

// Class ID 1550: step 1.
class TGClass_EGIS_AssistentStep_SelectObjectType : public TGClass_AssistentStepElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DescriptorIdent = 2, ProjectAssignmentIdent, AssignedPRJIDIdent, PRJIDFieldInMapIdent };
  void InitProperties() override;
  std::string GetFrameMainCaption() const override;
  bool StepValid() override;
  // Reads the items from the user settings; a failed read leaves them as they were.
  void BeforeStep() override;
  // Writes the items to the user settings, then applies the descriptor.
  void AfterStep() override;

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view AValue);
  TProjectAssignment ProjectAssignment() const {
    return static_cast<TProjectAssignment>(GetPVByte(ProjectAssignmentIdent));
  }
  void SetProjectAssignment(TProjectAssignment AValue);
  std::string AssignedPRJID() const { return GetPVString(AssignedPRJIDIdent); }
  void SetAssignedPRJID(std::string_view AValue);
  std::string PRJIDFieldInMap() const { return GetPVString(PRJIDFieldInMapIdent); }
  void SetPRJIDFieldInMap(std::string_view AValue);

  // The session's object type with its geometry (34) and general-data (1) tables; a table not
  // found leaves the one set before.
  void ApplyDescriptor(std::string_view ADescriptor);
};

// Class ID 1553: step 2.
class TGClass_EGIS_AssistentStep_FieldMapping : public TGClass_AssistentStepElementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetFrameMainCaption() const override;
  // Always true; without a mapped line the hint 11004.
  bool StepValid() override;

  // The display names of the general-data fields that are no ID fields, in structure order.
  void GetFieldNames(TStringList& AList) const;
  TGClass_FieldDef* GetVarnikFieldDef(std::string_view ADescriptor) const;
  void SaveCurrentMappingToSession(const TStringList& AList);
};

// Class ID 1551: step 3.
class TGClass_EGIS_AssistentStep_Geometrie : public TGClass_AssistentStepElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LastUsedGeometryTypeIdent = 2, SnapLayerIdent };
  TGClass_EGIS_AssistentStep_Geometrie();
  ~TGClass_EGIS_AssistentStep_Geometrie() override;

  void InitProperties() override;
  // The editor on the map's viewer; nothing outside an assistant with a map on a viewer.
  void InitRuntime() override;
  // The display options back to the user settings; the editor emptied and freed.
  void FreeRuntime() override;
  std::string GetFrameMainCaption() const override;
  bool StepValid() override;
  // Resolves the mapping lines from the map features under the geometry.
  void AfterStep() override;

  TGeometryMode LastUsedGeometryType() const {
    return static_cast<TGeometryMode>(GetPVByte(LastUsedGeometryTypeIdent));
  }
  void SetLastUsedGeometryType(TGeometryMode AValue);
  std::string SnapLayer() const { return GetPVString(SnapLayerIdent); }
  void SetSnapLayer(std::string_view AValue) { SetPVString(SnapLayerIdent, AValue); }

  TGeometryEditor* GeometryEditor() const { return FGeometryEditor.get(); }
  TGClass_GeoEditor_Behavior* EditorBehavior() const { return FEditorBehavior.get(); }

  void GISMouseDown(TGisMouseButton Button, std::int32_t X, std::int32_t Y);
  void GISMouseMove(std::int32_t X, std::int32_t Y);
  void GISMouseUp(TGisMouseButton Button, std::int32_t X, std::int32_t Y);
  void SetEditMode(TEditMode aEditMode);
  void ClearLayer();
  void ClearLayerAndSetNewMode(bool aItemIsChecked, TGeometryMode aGeometryMode);
  void SetShapeProperties();
  void SetSnapping(bool aSnappingEnable, std::string_view aLayerName);
  // The project field's values under the geometry; empty unless the project comes from the map.
  std::string GetProjectIDFromMap() const;

 private:
  void EditorGeometryChanged(const std::string& AWKTString);

  std::unique_ptr<TGeometryEditor> FGeometryEditor;
  std::unique_ptr<TGClass_GeoEditor_Behavior> FEditorBehavior;
};

// Class ID 1552: step 4.
class TGClass_EGIS_AssistentStep_MainDataMask : public TGClass_AssistentStepElementar {
  VARNIK_CLASS_DECLARE()

 public:
  using TNotifyEvent = std::function<void(TGClass_EGIS_AssistentStep_MainDataMask& Sender)>;

  std::string GetFrameMainCaption() const override;
  bool StepValid() override;
  // Creates the object (once) with the values from the map.
  void BeforeStep() override;
  // The host fills the object from the mask, then the geometry is written.
  void DoStep() override;
  // The object type's general-data mask for the map module; null without one.
  TGClass_Mask* Mask() const;

  TNotifyEvent OnFinalGetMaskData;
};

void RegisterAssistentStepClasses();

}  // namespace varnik
