// The state a capture run shares between its steps (the drawn geometry, the map, the field
// mappings and their values) and the serializer that creates the new object and writes its
// general data and geometry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/StringList.h"
#include "model/tables/TableKinds.h"

namespace varnik {

class TGClass_Database;
class TGClass_DBData_Object;
class TGClass_EGIS_Map;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikObject;

enum TProjectAssignment : std::uint8_t { pa_Manuel, pa_FromMap };

// The user settings of the capture assistant.
inline constexpr std::string_view kAssistentSettingsKey = "ChildWindows\\EGIS";
inline constexpr std::string_view kAssistentStepSection = "DigiToolSettings";
inline constexpr std::string_view kAssistentStep1Value = "Step1";
inline constexpr std::string_view kFieldMappingSection = "LastUsedFieldMapping";
inline constexpr std::string_view kFieldMappingPrefix = "FLD";
inline constexpr std::uint8_t kMaxFieldMappings = 255;
inline constexpr std::string_view kGeometryField = "GEOWKT";

class TVarnikObjectSerialize {
 public:
  TVarnikObjectSerialize();
  ~TVarnikObjectSerialize();
  TVarnikObjectSerialize(const TVarnikObjectSerialize&) = delete;
  TVarnikObjectSerialize& operator=(const TVarnikObjectSerialize&) = delete;

  // Creates the object once (while the number is -1) with its general data from
  // ValueReplaceList. A failure after the creation deletes the object again, frees the location
  // object and resets the number, so a later call tries anew; the error passes on.
  void PrepareGeneralData();
  // The text into "GEOWKT" of the geometry table's only record, then the object is saved.
  void SaveFinal(std::string_view AWKTString);
  void RemoveObject();

  const std::string& AssignedPRJID() const { return FAssignedPRJID; }
  void SetAssignedPRJID(std::string_view AValue) { FAssignedPRJID = std::string(AValue); }
  std::int32_t AssignedLOCID() const { return FAssignedLOCID; }
  TGClass_VarnikObject* VarnikObject() const { return FVarnikObject.get(); }
  bool DataSaved() const { return FDataSaved; }
  TGClass_TableStructure* GeometryTableStructure() const { return FGeometryTableStructure; }
  void SetGeometryTableStructure(TGClass_TableStructure* AValue) { FGeometryTableStructure = AValue; }
  TGClass_TableStructure* GeneralDataTableStructure() const { return FGeneralDataTableStructure; }
  void SetGeneralDataTableStructure(TGClass_TableStructure* AValue) { FGeneralDataTableStructure = AValue; }
  TGClass_Database* Database() const { return FDatabase; }
  void SetDatabase(TGClass_Database* AValue) { FDatabase = AValue; }
  const std::string& OTDescriptor() const { return FOTDescriptor; }
  void SetOTDescriptor(std::string_view AValue) { FOTDescriptor = std::string(AValue); }
  const TStringList* ValueReplaceList() const { return FValueReplaceList; }
  void SetValueReplaceList(const TStringList* AValue) { FValueReplaceList = AValue; }
  // The object's first record of the general-data table; null without object or table.
  TGClass_Record* GENDATA_Record() const;

 private:
  void InitialiseCreatedObject();
  void SaveObject();

  std::string FAssignedPRJID;
  std::int32_t FAssignedLOCID = -1;
  std::unique_ptr<TGClass_VarnikObject> FVarnikObject;
  std::unique_ptr<TGClass_DBData_Object> FDBDataObject;
  bool FDataSaved = false;
  TGClass_TableStructure* FGeometryTableStructure = nullptr;
  TGClass_TableStructure* FGeneralDataTableStructure = nullptr;
  TGClass_Database* FDatabase = nullptr;
  std::string FOTDescriptor;
  const TStringList* FValueReplaceList = nullptr;
};

class TGeometryEditorSessionVariables {
 public:
  TGeometryEditorSessionVariables();
  ~TGeometryEditorSessionVariables();
  TGeometryEditorSessionVariables(const TGeometryEditorSessionVariables&) = delete;
  TGeometryEditorSessionVariables& operator=(const TGeometryEditorSessionVariables&) = delete;

  // A copy of AList, also written to the user settings as the numbered values "FLD0" ...
  void SaveFieldMappings(const TStringList& AList);
  // Up to 255 lines from the user settings, ending at the first missing or empty value.
  void InitFieldMappingsFromRegistry();
  // Per resolved line "key=value" with the key in the name's last square brackets; values
  // holding ";" left out, a later key wins; "EPSG" the viewer's code.
  void GetReplaceList(TStringList& AList) const;

  const std::string& WKTString() const { return FWKTString; }
  void SetWKTString(std::string_view AValue) { FWKTString = std::string(AValue); }
  TGClass_EGIS_Map* VarnikMap() const { return FVarnikMap; }
  // Also the serializer's database: the map's.
  void SetVarnikMap(TGClass_EGIS_Map* AValue);
  const TStringList& FieldMappings() const { return FFieldMappings; }
  const TStringList& FieldValues() const { return FFieldValues; }
  TStringList& FieldValues() { return FFieldValues; }
  TVarnikObjectSerialize& VarnikObjectSerialize() const { return *FVarnikObjectSerialize; }
  TProjectAssignment ProjectAssignment() const { return FProjectAssignment; }
  void SetProjectAssignment(TProjectAssignment AValue) { FProjectAssignment = AValue; }
  const std::string& PRJIDFieldInMap() const { return FPRJIDFieldInMap; }
  void SetPRJIDFieldInMap(std::string_view AValue) { FPRJIDFieldInMap = std::string(AValue); }

  // The geometries the geometry table allows; empty without one.
  TSupportedGeometries SupportedGeometries() const;
  const std::string& OTDescriptor() const { return FVarnikObjectSerialize->OTDescriptor(); }
  void SetOTDescriptor(std::string_view AValue) { FVarnikObjectSerialize->SetOTDescriptor(AValue); }
  TGClass_TableStructure* GeneralDataTableStructure() const {
    return FVarnikObjectSerialize->GeneralDataTableStructure();
  }
  void SetGeneralDataTableStructure(TGClass_TableStructure* AValue) {
    FVarnikObjectSerialize->SetGeneralDataTableStructure(AValue);
  }
  TGClass_TableStructure* GeometryTableStructure() const { return FVarnikObjectSerialize->GeometryTableStructure(); }
  void SetGeometryTableStructure(TGClass_TableStructure* AValue) {
    FVarnikObjectSerialize->SetGeometryTableStructure(AValue);
  }

  // Which lines of FieldValues the map resolved; only those reach the replace list (an
  // unresolved line still holds its mapping text "Layer.Field", which is no field value).
  void ClearResolvedLines() { FResolvedLines.clear(); }
  void MarkLineResolved(std::int32_t AIndex);
  bool LineResolved(std::int32_t AIndex) const;

 private:
  std::string FWKTString;
  TGClass_EGIS_Map* FVarnikMap = nullptr;
  TStringList FFieldMappings;
  TStringList FFieldValues;
  std::unique_ptr<TVarnikObjectSerialize> FVarnikObjectSerialize;
  TProjectAssignment FProjectAssignment = pa_Manuel;
  std::string FPRJIDFieldInMap;
  std::vector<bool> FResolvedLines;
};

}  // namespace varnik
