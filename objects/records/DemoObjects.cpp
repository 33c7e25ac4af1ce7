// The demonstration objects: made through the object-record service (OBJECT_New, then filled
// and saved), never written as rows, so the run command shows what a user's first save stores.
#include "objects/records/DemoObjects.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoWaterAnalyses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Passed to AddDemoTable as the type of the general data table; both demonstration object types
// get theirs through AddDemoGeneralDataTable.
constexpr std::uint16_t kGeneralDataType = 1;
// Used twice: it types the sample table in AddDemoSampleTable, and DemoINVID looks up the table's
// investigation type by it. Both uses must keep the same number, or the sample INVIDs would be
// built from another table's type.
constexpr std::uint16_t kSampleType = 9;

struct TDemoSample {
  double From;
  double To;
  std::string_view Name;
  std::string_view Soil;
};

struct TDemoObject {
  TDemoLocation Location;
  std::vector<TDemoSample> Samples;
};

const std::vector<TDemoObject>& DemoObjects() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid. The order is the creation order and also the order of the location INVIDs that
  // CreateDemoObjects passes on.
  static const std::vector<TDemoObject> objects = {
      {{"Borehole North 1", "N1", 3512480.5, 5804120.25, 52.3, 12.5},
       {{1.0, 1.5, "N1-1", "Sand"}, {4.0, 4.5, "N1-2", "Clay"}, {9.0, 10.0, "N1-3", "Gravel"}}},
      {{"Borehole North 2", "N2", 3512610.0, 5804275.5, 49.8, 8.0},
       {{0.5, 1.0, "N2-1", "Topsoil"}, {6.0, 7.0, "N2-2", "Silt"}}},
      {{"Borehole North 3", "N3", 3512395.75, 5804390.0, 55.1, 20.0},
       {{2.0, 2.5, "N3-1", "Sand"}, {11.0, 12.0, "N3-2", "Marl"}, {18.5, 19.5, "N3-3", "Limestone"}}},
  };
  return objects;
}

// Three digits, as the running number of an INVID.
std::string RunningNumber(std::size_t ANumber) {
  std::string digits = std::to_string(ANumber);
  // Pads on the left with zeros: 7 gives "007" and 12 gives "012". The size test guards the
  // unsigned subtraction, which would wrap to a huge count for four digits; 1000 stays "1000".
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void FillDemoObject(TGClass_VarnikObject& AObject, const TDemoObject& ADemo) {
  FillDemoLocation(AObject, ADemo.Location);
  for (std::size_t i = 0; i < ADemo.Samples.size(); ++i) {
    const TDemoSample& sample = ADemo.Samples[i];
    // The record is appended while the arguments are evaluated, so it exists before SetDemoValues
    // writes to it. Numbering starts at 1, which ends the first sample's INVID in "001".
    SetDemoValues(AObject, kDemoSampleTable, AppendDemoRecord(AObject, kDemoSampleTable),
                  {{"INVID", DemoINVID(AObject, kSampleType, i + 1)},
                   {"INVZBEG", DemoNumber(sample.From)},
                   {"INVZEND", DemoNumber(sample.To)},
                   {"INVNAME", std::string(sample.Name)},
                   {"SOIL", std::string(sample.Soil)}});
  }
  // New records get their GUIDs as a user's would.
  AObject.TABLES_CalculateObjectFormulas();
}

}  // namespace

// Creates the structure inside ADefinitions and hands back its field list for the caller to
// extend. LOCID and RECID take positions 1 and 2 in each table made here, so callers number their
// own fields from 3.
TGClass_FieldDefs& AddDemoTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                                std::uint16_t ATableType, std::uint16_t ACaption, std::uint32_t AOptions,
                                const char* AInvestigationType) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(ATableType);
  structure->GetDescription()->SetTab_Name(GetResourceText(ACaption));
  // A mask, not a bit number: callers shift the tob_ constants into place, and 0 sets no option.
  structure->GetDescription()->SetTab_Opt(AOptions);
  structure->GetDescription()->SetTab_InvestigationType(AInvestigationType);
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  fields.AddFieldRes("LOCID", "N", 4, 0, 1, 0, 3798);
  fields.AddFieldRes("RECID", "N", 4, 0, 2, 0, 3813);
  return fields;
}

// The field names are the ones FillDemoLocation writes by name, so a field renamed here must be
// renamed there too.
void AddDemoGeneralDataTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor) {
  TGClass_FieldDefs& fields = AddDemoTable(ADefinitions, ADescriptor, kGeneralDataType, kMsgGeneralData,
                                           1u << TGClass_TableDescription::tob_IsMainTab, "LOC");
  fields.AddFieldRes("SHORTNAME", "C", 40, 0, 3, 0, 2521);
  fields.AddFieldRes("LONGNAME", "C", 80, 0, 4, 0, 4240);
  // The coordinates are wider than the elevations and depths: 5804120.25 alone takes ten
  // characters, more than the 8 of ZCOORDB.
  fields.AddFieldRes("XCOORD", "N", 20, 4, 5, 0, 2517);
  fields.AddFieldRes("YCOORD", "N", 20, 4, 6, 0, 2518);
  fields.AddFieldRes("ZCOORDB", "N", 8, 2, 7, 0, 2519);
  fields.AddFieldRes("ZCOORDE", "N", 8, 2, 8, 0, 2520);
  fields.AddField("VARNIKGUID", "C", 40, 0, 9, 0, "GUID");
}

// Fills positions 1 to 7 and returns the list, because the two object types end it differently:
// one adds VARNIKGUID at 8, the borehole type adds INVART at 8 and VARNIKGUID at 9.
TGClass_FieldDefs& AddDemoSampleTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor) {
  TGClass_FieldDefs& fields = AddDemoTable(ADefinitions, ADescriptor, kSampleType, kMsgSamples,
                                           1u << TGClass_TableDescription::tob_HasHistory, "PRB");
  AddDemoINVIDFields(fields);
  fields.AddFieldRes("SOIL", "C", 40, 0, 7, 0, kMsgSoil);
  return fields;
}

// Occupies positions 3 to 6, directly after the two fields of AddDemoTable. The boreholes' filter
// table uses it as well, so a change here alters both layouts.
void AddDemoINVIDFields(TGClass_FieldDefs& AFields) {
  AFields.AddFieldRes("INVID", "C", 16, 0, 3, 0, 2524);
  AFields.AddFieldRes("INVZBEG", "N", 8, 2, 4, 0, 2532);
  AFields.AddFieldRes("INVZEND", "N", 8, 2, 5, 0, 2533);
  AFields.AddFieldRes("INVNAME", "C", 20, 0, 6, 0, 2534);
}

std::string DemoNumber(double AValue) { return FloatToStrPoint(AValue); }

// Serves both object types, since their general data tables share one layout. Numbers are written
// as text through DemoNumber.
void FillDemoLocation(TGClass_VarnikObject& AObject, const TDemoLocation& ALocation) {
  AObject.GENDATA_SetFieldContent("LONGNAME", ALocation.LongName, true, false);
  AObject.GENDATA_SetFieldContent("SHORTNAME", ALocation.ShortName, true, false);
  AObject.GENDATA_SetFieldContent("XCOORD", DemoNumber(ALocation.X), true, false);
  AObject.GENDATA_SetFieldContent("YCOORD", DemoNumber(ALocation.Y), true, false);
  AObject.GENDATA_SetFieldContent("ZCOORDB", DemoNumber(ALocation.Elevation), true, false);
  AObject.GENDATA_SetFieldContent("ZCOORDE", DemoNumber(ALocation.EndDepth), true, false);
}

// Joins the first ten characters of the location's INVID, the investigation type of the table and
// the running number. For sample 2 with type "PRB" that is ten characters + "PRB" + "002", exactly
// the 16 of the INVID field; a number above 999 would exceed it.
std::string DemoINVID(const TGClass_VarnikObject& AObject, std::int32_t ATableType, std::size_t ANumber) {
  return AObject.INVID_GetLocationINVID().substr(0, 10) + AObject.INVID_GetTableInvType(ATableType) +
         RunningNumber(ANumber);
}

// Takes a free record ID from the same table data that receives the record, so IDs are chosen per
// table. The reference is borrowed; the caller does not release the record.
TGClass_Record& AppendDemoRecord(TGClass_VarnikObject& AObject, std::string_view ATable) {
  TGClass_TableData& data = *AObject.TABLES_TableNeeded(ATable)->GetTableData();
  return *data.AppendRecord(data.RecordIDs_GetFreeRecordID(), true);
}

// ARecord must belong to ATable: the field index is looked up in that table and then applied to
// the record, so a record of another table would get values in the wrong fields. Fields not listed
// are left untouched.
void SetDemoValues(TGClass_VarnikObject& AObject, std::string_view ATable, TGClass_Record& ARecord,
                   std::initializer_list<std::pair<std::string_view, std::string>> AValues) {
  const TGClass_Table& table = *AObject.TABLES_TableNeeded(ATable);
  for (const auto& [field, value] : AValues) ARecord.SetValue(table.FindFieldIndex(field), value);
}

// The order matters: OBJECT_New supplies the ID, OBJECT_LoadData loads the object under it, and
// only then can AFill write to its tables. The object is destroyed on return, so anything needed
// later must be copied out within AFill.
void SaveNewDemoObject(TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords, std::string_view AType,
                       std::string_view AProjectID, const std::function<void(TGClass_VarnikObject&)>& AFill) {
  std::string projectID(AProjectID);
  const std::uint32_t objectID = ARecords.OBJECT_New(ADatabase, AType, projectID);
  auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
  ARecords.OBJECT_LoadData(ADatabase, *object, projectID, objectID);
  AFill(*object);
  TPJO_SaveLOCOptions saveOptions;
  saveOptions.Include(slo_CalcUpdateFlags);
  saveOptions.Include(slo_History);
  ARecords.OBJECT_SaveData(ADatabase, *object, saveOptions);
}

std::unique_ptr<TGClass_ObjectTypeDefinitions> DemoObjectTypeDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  // A type only names its tables by descriptor; the structures are added separately below. Each
  // descriptor listed here needs a matching structure in the same definitions.
  objectType->SetDescriptor(kDemoObjectType);
  objectType->SetDisplayName(GetResourceText(kMsgDemoObjectType));
  objectType->AddCoreTableDescriptor(kDemoGeneralDataTable);
  objectType->AddCoreTableDescriptor(kDemoSampleTable);
  AddDemoGeneralDataTable(*definitions, kDemoGeneralDataTable);
  AddDemoSampleTable(*definitions, kDemoSampleTable).AddField("VARNIKGUID", "C", 40, 0, 8, 0, "GUID");
  AddDemoBoreholeType(*definitions);
  return definitions;
}

// Registers both types, then creates the North objects, their water analyses and finally the
// boreholes. The definitions stay owned here; the registration receives a plain pointer.
void CreateDemoObjects(TGClass_Database& ADatabase, std::string_view AProjectID) {
  // Registered from our own definitions before OBJECT_New, which then finds the types known.
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = DemoObjectTypeDefinitions();
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  for (const std::string_view type : {kDemoObjectType, kDemoBoreholeType})
    ADatabase.OBJECT_PrepareLinkedObjectTypes(type, definitions.get(), AProjectID, options, {}, {});
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  // Collected inside the fill callback, the one place where each object is at hand. Only the three
  // North objects contribute, not the boreholes.
  std::vector<std::string> locationINVIDs;
  for (const TDemoObject& demo : DemoObjects())
    SaveNewDemoObject(ADatabase, *records, kDemoObjectType, AProjectID, [&](TGClass_VarnikObject& object) {
      FillDemoObject(object, demo);
      locationINVIDs.push_back(object.INVID_GetLocationINVID());
    });
  // Runs after the loop because it needs the complete INVID list, and by then the locations have
  // been through OBJECT_SaveData.
  AddDemoWaterAnalyses(ADatabase, locationINVIDs);
  for (std::int32_t i = 0; i < DemoBoreholeCount(); ++i)
    SaveNewDemoObject(ADatabase, *records, kDemoBoreholeType, AProjectID,
                      [i](TGClass_VarnikObject& object) { FillDemoBorehole(object, i); });
}

}  // namespace varnik
