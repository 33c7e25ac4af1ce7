// The measurement description (class ID 582): the investigation types and the measurement data
// types, the definitions file "INVDEF.SYS" (stored as "Varnik20-INVDEF" 2.3, old class 2104),
// the built-in data type "G78", the structural check and the completion from the system description.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalogues/MeasurementTypes.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_MeasurementDataType;
class TGClass_MeasurementDataTypes;
class TGClass_MeasurementInvTypes;
class TGClass_ObjectTypeDefinitions;
class TSObject;

inline constexpr std::string_view kMeasurementDescriptionFile = "INVDEF.SYS";
// The built-in sieve and hydrometer data type: in memory after every load, never in the file.
inline constexpr std::string_view kSystemDataTypeDescriptor = "G78";

class TGClass_MeasurementDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvTypesIdent = 1, DataTypesIdent = 2 };
  using TOnDTImportMessage = std::function<bool(TGClass_MeasurementDataType& ADataType)>;

  TGClass_MeasurementInvTypes* GetInvTypes() const;
  TGClass_MeasurementDataTypes* GetDataTypes() const;
  // mesdest_Database under a database (class ID 1066), else mesdest_System.
  TMESDescriptionType GetDescriptionType() const;

  // ---- The definitions file ----
  // Replaces the content by AFolder + "INVDEF.SYS" (or + UseFileName); a file that cannot be
  // read leaves the content as it was.
  void DESCRIPTION_LoadFromFolder(std::string_view AFolder, std::string_view UseFileName);
  // Writes AFolder + "INVDEF.SYS" without the system data types; they are back afterwards
  // whether or not the write succeeded.
  void DESCRIPTION_SaveToFolder(std::string_view AFolder);
  void DESCRIPTION_AddSystemDataTypes();
  void DESCRIPTION_DeleteSystemDataTypes();

  // ---- Checks and completion ----
  // EVarnikError of category EC_DataStructureError with the line 6834 for a repeated
  // investigation type (6835) or data type (6819) or a faulty data type.
  void DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
  // Texts, options, long names and parameter views from the system description's namesakes.
  void DESCRIPTION_AddSystemDataTypeParameters(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions);

  // ---- Data types ----
  // Exact comparison of the descriptor.
  TGClass_MeasurementDataType* DATATYPE_ROOT_FindDataType(std::string_view ADescriptor) const;
  // Each root and its sub data types in pre-order, root by root.
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(std::string_view ADescriptor) const;
  // Frees a root data type and strikes it and its sub data types from every investigation type.
  void DATATYPE_COMPLEX_DeleteDataType(std::string_view ADataTypeDescriptor);
  void DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  std::uint32_t COMPLEX_PARAMID_GetLast() const;
  // Numbers every parameter anew from 50001 through the data types in collection order.
  void COMPLEX_PARAMID_RepairAll();
  // The system definitions' structure of AOldInvDesc takes ANewInvDesc.
  void INVTYPES_ChangesToTableStructures(std::string_view AOldInvDesc, std::string_view ANewInvDesc);

  // ---- TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;

  // Asked by the system update before it overwrites a data type; not assigned by default.
  TOnDTImportMessage OnDTImportMessage;
  // The last time range chosen on a time ruler; -1.0 when unset.
  double LastUserRulerMinDate = -1.0;
  double LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;

 private:
  void ConvertLegacyDescription(const TSObject& legacy);
};

// Offers the description's class for its class ID.
void ProvideMeasurementDescriptionClasses();

// ---- The system description of the process ----
// Null outside the core start.
TGClass_MeasurementDescription* SystemMeasurementDescription();
void CreateSystemMeasurementDescription();
void FreeSystemMeasurementDescription();
// "INVDEF.SYS" of the system folder (required), then the repairs the start runs once.
void LoadSystemMeasurementDescription();
// Writes the file of an empty description into ASystemFolder where none exists (true); an
// existing file is never touched (false).
bool CreateEmptyMeasurementDescriptionFile(std::string_view ASystemFolder);

}  // namespace varnik
