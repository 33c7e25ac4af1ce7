// The demonstration objects of the run command: a small object type of ours (general data and
// samples) and three objects of it in the first demonstration project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace varnik {

class TGClass_DBData_Object;
class TGClass_Database;
class TGClass_FieldDefs;
class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TGClass_VarnikObject;

inline constexpr std::string_view kDemoObjectType = "VDEMO";
inline constexpr std::string_view kDemoGeneralDataTable = "VDEMOGEN";
inline constexpr std::string_view kDemoSampleTable = "VDEMOPRB";

// The types built as definitions: VDEMO with general data (main table) and samples with
// history, and the demonstration boreholes (DemoBoreholes.h).
std::unique_ptr<TGClass_ObjectTypeDefinitions> DemoObjectTypeDefinitions();

// Registers both types from those definitions (the system definitions stay as they are) and
// creates the three VDEMO objects and the boreholes in AProjectID, each saved with history; the
// VDEMO objects get their water analyses (DemoWaterAnalyses.h).
void CreateDemoObjects(TGClass_Database& ADatabase, std::string_view AProjectID);

// ---- The pieces both demonstration types are made of ----

// OBJECT_New in the project, loaded with its database (its edits then mark the registry row, as
// a user's do), filled by AFill and saved with history.
void SaveNewDemoObject(TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords, std::string_view AType,
                       std::string_view AProjectID, const std::function<void(TGClass_VarnikObject&)>& AFill);

struct TDemoLocation {
  std::string_view LongName;
  std::string_view ShortName;
  double X;
  double Y;
  double Elevation;
  double EndDepth;
};

// A core table with its description (type, caption message, options, investigation type) and
// the key fields LOCID, RECID.
TGClass_FieldDefs& AddDemoTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                                std::uint16_t ATableType, std::uint16_t ACaption, std::uint32_t AOptions,
                                const char* AInvestigationType);
// The main table: names, coordinates, elevation "ZCOORDB", end depth "ZCOORDE" and the GUID.
void AddDemoGeneralDataTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor);
// Samples with history up to the soil (field 7); fields 0 to 5 line up with the sample
// registry "PRBREG", which the save mirrors them into.
TGClass_FieldDefs& AddDemoSampleTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor);
// Fields 3 to 6 of a table of INVIDs with depths (samples, measuring points): INVID, "INVZBEG",
// "INVZEND", "INVNAME", in the dimensions of the sample registry.
void AddDemoINVIDFields(TGClass_FieldDefs& AFields);
void FillDemoLocation(TGClass_VarnikObject& AObject, const TDemoLocation& ALocation);
// The location's INVID with the table type's investigation type and a running number.
std::string DemoINVID(const TGClass_VarnikObject& AObject, std::int32_t ATableType, std::size_t ANumber);
// A new record of the object's table.
TGClass_Record& AppendDemoRecord(TGClass_VarnikObject& AObject, std::string_view ATable);
// Sets the named fields of the record of AObject's table ATable.
void SetDemoValues(TGClass_VarnikObject& AObject, std::string_view ATable, TGClass_Record& ARecord,
                   std::initializer_list<std::pair<std::string_view, std::string>> AValues);
std::string DemoNumber(double AValue);

}  // namespace varnik
