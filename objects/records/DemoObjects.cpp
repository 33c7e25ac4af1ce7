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
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

constexpr std::uint16_t kGeneralDataType = 1;
constexpr std::uint16_t kSampleType = 9;

struct TDemoSample {
  double From;
  double To;
  std::string_view Name;
  std::string_view Soil;
};

struct TDemoObject {
  std::string_view LongName;
  std::string_view ShortName;
  double X;
  double Y;
  double Elevation;
  double EndDepth;
  std::vector<TDemoSample> Samples;
};

const std::vector<TDemoObject>& DemoObjects() {
  static const std::vector<TDemoObject> objects = {
      {"Borehole North 1", "N1", 3512480.5, 5804120.25, 52.3, 12.5,
       {{1.0, 1.5, "N1-1", "Sand"}, {4.0, 4.5, "N1-2", "Clay"}, {9.0, 10.0, "N1-3", "Gravel"}}},
      {"Borehole North 2", "N2", 3512610.0, 5804275.5, 49.8, 8.0,
       {{0.5, 1.0, "N2-1", "Topsoil"}, {6.0, 7.0, "N2-2", "Silt"}}},
      {"Borehole North 3", "N3", 3512395.75, 5804390.0, 55.1, 20.0,
       {{2.0, 2.5, "N3-1", "Sand"}, {11.0, 12.0, "N3-2", "Marl"}, {18.5, 19.5, "N3-3", "Limestone"}}},
  };
  return objects;
}

// A core table of the demonstration type with its description and the key fields LOCID, RECID.
TGClass_FieldDefs& AddDemoTable(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                                std::uint16_t ATableType, std::uint16_t ACaption, unsigned AOptionBit,
                                const char* AInvestigationType) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(ATableType);
  structure->GetDescription()->SetTab_Name(GetResourceText(ACaption));
  structure->GetDescription()->SetTab_Opt(1u << AOptionBit);
  structure->GetDescription()->SetTab_InvestigationType(AInvestigationType);
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  fields.AddFieldRes("LOCID", "N", 4, 0, 1, 0, 3798);
  fields.AddFieldRes("RECID", "N", 4, 0, 2, 0, 3813);
  return fields;
}

// Fields 0 to 5 of the samples line up with the sample registry "PRBREG", which the save
// mirrors them into.
void AddDemoTables(TGClass_ObjectTypeDefinitions& ADefinitions) {
  TGClass_FieldDefs& generalFields = AddDemoTable(ADefinitions, kDemoGeneralDataTable, kGeneralDataType,
                                                  kMsgGeneralData, TGClass_TableDescription::tob_IsMainTab, "LOC");
  generalFields.AddFieldRes("SHORTNAME", "C", 40, 0, 3, 0, 2521);
  generalFields.AddFieldRes("LONGNAME", "C", 80, 0, 4, 0, 4240);
  generalFields.AddFieldRes("XCOORD", "N", 20, 4, 5, 0, 2517);
  generalFields.AddFieldRes("YCOORD", "N", 20, 4, 6, 0, 2518);
  generalFields.AddFieldRes("ZCOORDB", "N", 8, 2, 7, 0, 2519);
  generalFields.AddFieldRes("ZCOORDE", "N", 8, 2, 8, 0, 2520);
  generalFields.AddField("VARNIKGUID", "C", 40, 0, 9, 0, "GUID");

  TGClass_FieldDefs& sampleFields = AddDemoTable(ADefinitions, kDemoSampleTable, kSampleType, kMsgSamples,
                                                 TGClass_TableDescription::tob_HasHistory, "PRB");
  sampleFields.AddFieldRes("INVID", "C", 16, 0, 3, 0, 2524);
  sampleFields.AddFieldRes("INVZBEG", "N", 8, 2, 4, 0, 2532);
  sampleFields.AddFieldRes("INVZEND", "N", 8, 2, 5, 0, 2533);
  sampleFields.AddFieldRes("INVNAME", "C", 20, 0, 6, 0, 2534);
  sampleFields.AddFieldRes("SOIL", "C", 40, 0, 7, 0, kMsgSoil);
  sampleFields.AddField("VARNIKGUID", "C", 40, 0, 8, 0, "GUID");
}

std::string Number(double AValue) { return FloatToStrPoint(AValue); }

// Three digits, as the running number of an INVID.
std::string RunningNumber(std::size_t ANumber) {
  std::string digits = std::to_string(ANumber);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

void FillDemoObject(TGClass_VarnikObject& AObject, const TDemoObject& ADemo) {
  AObject.GENDATA_SetFieldContent("LONGNAME", ADemo.LongName, true, false);
  AObject.GENDATA_SetFieldContent("SHORTNAME", ADemo.ShortName, true, false);
  AObject.GENDATA_SetFieldContent("XCOORD", Number(ADemo.X), true, false);
  AObject.GENDATA_SetFieldContent("YCOORD", Number(ADemo.Y), true, false);
  AObject.GENDATA_SetFieldContent("ZCOORDB", Number(ADemo.Elevation), true, false);
  AObject.GENDATA_SetFieldContent("ZCOORDE", Number(ADemo.EndDepth), true, false);
  TGClass_Table& samples = *AObject.TABLES_TableNeeded(kDemoSampleTable);
  // The location's INVID with the samples' investigation type and a running number.
  const std::string invidStart = AObject.INVID_GetLocationINVID().substr(0, 10) + AObject.INVID_GetTableInvType(kSampleType);
  for (std::size_t i = 0; i < ADemo.Samples.size(); ++i) {
    const TDemoSample& sample = ADemo.Samples[i];
    TGClass_TableData& data = *samples.GetTableData();
    TGClass_Record& record = *data.AppendRecord(data.RecordIDs_GetFreeRecordID(), true);
    record.SetValue(samples.FindFieldIndex("INVID"), invidStart + RunningNumber(i + 1));
    record.SetValue(samples.FindFieldIndex("INVZBEG"), Number(sample.From));
    record.SetValue(samples.FindFieldIndex("INVZEND"), Number(sample.To));
    record.SetValue(samples.FindFieldIndex("INVNAME"), sample.Name);
    record.SetValue(samples.FindFieldIndex("SOIL"), sample.Soil);
  }
  // New records get their GUIDs as a user's would.
  AObject.TABLES_CalculateObjectFormulas();
}

}  // namespace

std::unique_ptr<TGClass_ObjectTypeDefinitions> DemoObjectTypeDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kDemoObjectType);
  objectType->SetDisplayName(GetResourceText(kMsgDemoObjectType));
  objectType->AddCoreTableDescriptor(kDemoGeneralDataTable);
  objectType->AddCoreTableDescriptor(kDemoSampleTable);
  AddDemoTables(*definitions);
  return definitions;
}

void CreateDemoObjects(TGClass_Database& ADatabase, std::string_view AProjectID) {
  // Registered from our own definitions before OBJECT_New, which then finds the type known.
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = DemoObjectTypeDefinitions();
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kDemoObjectType, definitions.get(), AProjectID, options, {}, {});
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  for (const TDemoObject& demo : DemoObjects()) {
    std::string projectID(AProjectID);
    const std::uint32_t objectID = records->OBJECT_New(ADatabase, kDemoObjectType, projectID);
    // Loaded with its database, as a user's object is: its edits mark the registry row.
    auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
    records->OBJECT_LoadData(ADatabase, *object, projectID, objectID);
    FillDemoObject(*object, demo);
    TPJO_SaveLOCOptions saveOptions;
    saveOptions.Include(slo_CalcUpdateFlags);
    saveOptions.Include(slo_History);
    records->OBJECT_SaveData(ADatabase, *object, saveOptions);
  }
}

}  // namespace varnik
