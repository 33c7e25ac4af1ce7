// The demonstration's water analyses: the data type is added through the description and the
// measurement tables as a user's import adds one, and the samples are written in one batch.
#include "objects/records/DemoWaterAnalyses.h"

#include <cmath>
#include <memory>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/DBDataMeasurements.h"

namespace varnik {

namespace {

// By field: ions, residue and oxygen requirement in mg/l, m- and p-value in mmol/l, hardness in
// German degrees, pH without unit, conductivity in µS/cm.
std::string_view FieldUnit(std::size_t AField) {
  // The cases are positions in kDemoWaterFields: 15 is PH, 16 and 17 are MWERT and PWERT, 18 and
  // 19 are KH and GH, 21 is LEITF. CSV_MN at 20 falls to the default with the ions. Moving an
  // entry of that array means changing these cases and those of DemoWaterValue.
  switch (AField) {
    case 15:
      return "";
    case 16:
    case 17:
      return "mmol/l";
    case 18:
    case 19:
      return "°dH";
    case 21:
      return "µS/cm";
    default:
      return "mg/l";
  }
}

TGClass_MeasurementDescription& OwnDescription(TGClass_Database& ADatabase) {
  // A description the database already has is kept with its data types; one is created only where
  // the lookup finds none. The lookup then runs again, so the null test below covers both ways.
  if (DatabaseMeasurementDescription(ADatabase) == nullptr)
    ADatabase.MeasurementDescription = CreateDatabaseMeasurementDescription(ADatabase);
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) throw EVarnikError::CreateStr("The database has no measurement description.");
  return *description;
}

TGClass_MeasurementDataType& AddWaterDataType(TGClass_MeasurementDescription& ADescription) {
  TGClass_MeasurementDataType& dataType = *ADescription.GetDataTypes()->AddDataType(kDemoWaterDataType);
  dataType.DisplayName_LocalizeStrings()->SetString(gstr_automatic, GetResourceText(kMsgDemoWaterAnalysis));
  // The parameter numbers follow the array and start at 1, so CA gets 1 and LEITF gets 22. Every
  // field is numeric, 20 long with 4 decimals, and stays in the group "G01" it was requested in.
  for (std::size_t i = 0; i < kDemoWaterFields.size(); ++i) {
    TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup("G01", kDemoWaterFields[i]);
    def->SetField_Name(kDemoWaterFields[i]);
    def->SetField_Type("N");
    def->SetField_Len(20);
    def->SetField_Dec(4);
    def->SetField_Grp("G01");
    def->SetField_Unit(FieldUnit(i));
    def->SetParam_ID(static_cast<std::uint32_t>(i + 1));
  }
  // The analyses belong to the locations' measurement type, so that what offers a location's
  // parameters (the charts' axis quick settings) finds them.
  TGClass_MeasurementInvTypes& invTypes = *ADescription.GetInvTypes();
  TGClass_MeasurementInvType* location = invTypes.FindInvType(kDemoLocationInvType);
  // Both the measurement type and its link to the data type are looked up before they are added,
  // so an existing "LOC" is reused and "WAS" is not listed in it twice.
  if (location == nullptr) location = invTypes.AddInvType(kDemoLocationInvType);
  if (!location->HasDataType(kDemoWaterDataType)) location->GetDataTypes()->AddString(kDemoWaterDataType);
  return dataType;
}

// Both indexes are 0-based and shown 1-based: object 0 with sample 0 gives "N1-W01", object 2 with
// sample 39 gives "N3-W40". The padding to two digits keeps the names in sample order when they
// are sorted as text, up to 99 samples.
std::string SampleName(std::int32_t AObject, std::int32_t ASample) {
  const std::string number = std::to_string(ASample + 1);
  return "N" + std::to_string(AObject + 1) + "-W" + (number.size() < 2 ? "0" : "") + number;
}

}  // namespace

// The values depend on the three indexes alone, so each run writes the same data. CA of sample 4
// at object 1 is 10 + 8 + 3 = 21, MG of sample 3 there is 5 + 3 + 74 % 40 = 42, and NA (field 2)
// of sample 5 there is 3 + 0.5 + 1 = 4.5.
double DemoWaterValue(std::size_t AField, std::int32_t ASample, std::int32_t AObject) {
  switch (AField) {
    case 0:  // CA
      return 10 + 2 * ASample + 3 * AObject;
    case 1:  // MG: rising with the samples like CA, so the regression demonstration has a
             // correlation to show, and scattered around it
      return 5 + ASample + (17 * ASample + 23 * AObject) % 40;
    case 15:  // PH
      // The pH runs from 7.0 to 7.4 and repeats every five samples, alike at all objects.
      return 7 + 0.1 * (ASample % 5);
    default:
      return static_cast<double>(AField + 1) + 0.5 * (ASample % 4) + AObject;
  }
}

std::string DemoWaterSampleDate(std::int32_t ASample) {
  // Four samples make a year, in months 1, 4, 7 and 10. Sample 5 has month 1 + 3 * 1 = 4 and year
  // 2000 + 1, so "01.04.2001"; the last one, 39, falls on "01.10.2009".
  const std::int32_t month = 1 + 3 * (ASample % 4);
  return std::string("01.") + (month < 10 ? "0" : "") + std::to_string(month) + "." +
         std::to_string(2000 + ASample / 4);
}

void AddDemoWaterAnalyses(TGClass_Database& ADatabase, const std::vector<std::string>& ALocationINVIDs) {
  TGClass_MeasurementDataType& dataType = AddWaterDataType(OwnDescription(ADatabase));
  // The data type must have its fields by now, because the database is extended from it and the
  // table below takes its columns from the same definitions.
  MEASUREMENTS_AddDataTypeToDatabase(ADatabase, dataType, 0);
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  dataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
  const TGClass_FieldDefs& fields = *table->GetFieldDefs();
  // The position in ALocationINVIDs is the object index for both the sample names and the values,
  // so a list in another order would put N1's data at another location.
  for (std::size_t object = 0; object < ALocationINVIDs.size(); ++object)
    for (std::int32_t sample = 0; sample < kDemoWaterSampleCount; ++sample) {
      TGClass_Record& record = *table->AddRecord(nullptr);
      const auto objectIndex = static_cast<std::int32_t>(object);
      record.SetValue(fields.FindFieldIndex("INVID"), ALocationINVIDs[object]);
      record.SetValue(fields.FindFieldIndex("INVTYPE"), kDemoLocationInvType);
      record.SetValue(fields.FindFieldIndex("SMPNAME"), SampleName(objectIndex, sample));
      record.SetValue(fields.FindFieldIndex("SMPDATE"), DemoWaterSampleDate(sample));
      record.SetValue(fields.FindFieldIndex("SMPTIME"), "10:00");
      for (std::size_t f = 0; f < kDemoWaterFields.size(); ++f)
        record.SetValue(fields.FindFieldIndex(kDemoWaterFields[f]),
                        FloatToStrPoint(DemoWaterValue(f, sample, objectIndex)));
    }
  // One call after both loops writes the whole table: three locations make 3 * 40 = 120 records.
  // The records carry no sample ID of their own, which is why the option for new ones is passed.
  TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(ADatabase, dataType, *table, 0,
                                                                            TMESSaveOptions{msop_NewSMPID});
}

}  // namespace varnik
