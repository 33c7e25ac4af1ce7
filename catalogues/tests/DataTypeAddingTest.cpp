// Adding data types to a database on every engine: what the writers store reads back equal,
// a failed add leaves nothing behind, preparing an object type adds its system data types, and
// a data type naming a missing dictionary keeps the database from opening.
#include "catalogues/measurements/DataTypeAdding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "database/tests/support/RegisteredFake.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

class DataTypeAddingTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  DataTypeAddingTest() : TModelDatabaseTest("dtadding") {
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
    FSource = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  }
  ~DataTypeAddingTest() override {
    ResetCoreSystemFileStepsForTests();
    FreeSystemMeasurementDescription();
    ReplaceSystemObjectTypeDefinitions(nullptr);
  }

  static TGClass_FieldDef* AddParameter(TGClass_MeasurementDataType& dataType, std::string_view group,
                                        std::string_view name, std::string_view longName = {}) {
    TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup(group, name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp(group);
    if (!longName.empty()) def->SetField_Long(longName);
    return def;
  }

  static TGClass_MeasurementDataType& AddDataType(TGClass_MeasurementDataTypes& dataTypes, std::string_view descriptor) {
    TGClass_MeasurementDataType* dataType = dataTypes.AddDataType(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Typ " + std::string(descriptor));
    return *dataType;
  }

  // An object type with its head table (LOCID, RECID) of the investigation type AInvType.
  static void AddObjectType(TGClass_ObjectTypeDefinitions& definitions, const char* descriptor,
                            std::string_view invType) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetOptions(3);
    objectType->AddCoreTableDescriptor(std::string(descriptor) + "HEAD");
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(std::string(descriptor) + "HEAD");
    structure->GetDescription()->SetTab_Type(1);
    if (!invType.empty()) structure->GetDescription()->SetTab_InvestigationType(invType);
    structure->GetFieldDefs()->AddField("LOCID", "N", 4, 0, 1, 0, "");
    structure->GetFieldDefs()->AddField("RECID", "N", 4, 0, 2, 0, "");
  }

  // "D40" with two parameter groups under investigation type "BOH"; the complex "K10" with
  // its sub data type "K11" in the group "Schichten".
  void BuildSource() {
    TGClass_MeasurementDataType& flat = AddDataType(*FSource->GetDataTypes(), "D40");
    AddParameter(flat, "G01", "PH", "pH-Wert");
    AddParameter(flat, "G01", "TEMP");
    AddParameter(flat, "G02", "LF", "Leitfähigkeit");
    TGClass_MeasurementInvType* invType = FSource->GetInvTypes()->AddInvType("BOH");
    invType->GetDisplayName_LocalizeStrings()->SetupNew("Bohrung");
    invType->GetDataTypes()->AddString("D40");

    TGClass_MeasurementDataType& root = AddDataType(*FSource->GetDataTypes(), "K10");
    AddParameter(root, "G01", "TIEFE", "Tiefe");
    TGClass_MeasurementDataTypeGroup* group = root.MeasurementDataTypeGroups()->AddGroup("Schichten");
    group->SetGUID("{8A1C6A38-0F43-4B49-9E0B-6C1D8E2B7A11}");
    TGClass_MeasurementDataType& sub = AddDataType(*group->MeasurementDataTypes(), "K11");
    AddParameter(sub, "G01", "DICKE", "Dicke");
  }

  TGClass_MeasurementDataType& Source(std::string_view descriptor) const {
    return *FSource->GetDataTypes()->FindByDescriptor(descriptor);
  }

  static void Open(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    MEASUREMENTS_LoadSystemData(database);
  }

  // Each data type with its groups, parameters (ID, position) and sub data types, and each
  // investigation type with its data types: what a load has to give back.
  static void Describe(const TGClass_MeasurementDataType& dataType, std::vector<std::string>& lines) {
    lines.push_back(dataType.Descriptor() + " " + dataType.DisplayNameCLDefault());
    auto* groups = static_cast<TGClass_MeasurementParameterGroups*>(dataType.MeasurementParameterGroups());
    for (std::int32_t g = 0; g < groups->GroupCount(); ++g) {
      const TGClass_FieldDefs* params = groups->Group(g)->GetParamDefs();
      for (std::int32_t i = 0; i < params->FieldCount(); ++i) {
        const TGClass_FieldDef* param = params->FieldDef(i);
        lines.push_back("  " + groups->Group(g)->Descriptor() + "." + param->Field_Name() + " #" +
                        std::to_string(param->Param_ID()) + " cnt " + std::to_string(param->Field_Cnt()) + " " +
                        param->Field_Long() + " " + param->Field_Dic());
      }
    }
    const TGClass_MeasurementDataTypeGroups* subGroups = dataType.MeasurementDataTypeGroups();
    for (std::int32_t g = 0; subGroups != nullptr && g < subGroups->Count(); ++g) {
      lines.push_back("  group " + subGroups->Group(g)->Name() + " " + subGroups->Group(g)->GUID());
      const TGClass_MeasurementDataTypes* types = subGroups->Group(g)->MeasurementDataTypes();
      for (std::int32_t t = 0; t < types->DataTypeCount(); ++t) Describe(*types->DataType(t), lines);
    }
  }

  static std::vector<std::string> Describe(const TGClass_Database& database) {
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    std::vector<std::string> lines;
    const TGClass_MeasurementDataTypes* dataTypes = description->GetDataTypes();
    for (std::int32_t i = 0; i < dataTypes->DataTypeCount(); ++i) Describe(*dataTypes->DataType(i), lines);
    const TGClass_MeasurementInvTypes* invTypes = description->GetInvTypes();
    for (std::int32_t i = 0; i < invTypes->Count(); ++i) {
      std::string line = "inv " + invTypes->InvType(i)->Descriptor() + " " + invTypes->InvType(i)->GetDisplayNameCLDefault();
      const TGClass_StringList* types = invTypes->InvType(i)->GetDataTypes();
      for (std::int32_t t = 0; t < types->Count(); ++t) line += " " + types->GetString(t);
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::string> Column(TGClass_Database& database, std::string_view table, std::string_view column) {
    std::vector<std::string> values = Values(
        *database.VDODatabase, "SELECT " + std::string(column) + " FROM " + database.SQL_GetTableName(table));
    for (std::string& value : values)
      while (!value.empty() && value.back() == ' ') value.pop_back();
    std::sort(values.begin(), values.end());
    return values;
  }

  // The structures' fields as data type (the descriptor's first three characters) and field
  // name, read in one order on every engine (no string functions of the engines' own).
  std::vector<std::string> TypedFieldNames(TGClass_Database& database) {
    const std::string select = " FROM " + database.SQL_GetTableName("SYS_MESSTRS") + " ORDER BY TAB_DESC, FIELD_NAME";
    const std::vector<std::string> descriptors = Values(*database.VDODatabase, "SELECT TAB_DESC" + select);
    const std::vector<std::string> fields = Values(*database.VDODatabase, "SELECT FIELD_NAME" + select);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < descriptors.size() && i < fields.size(); ++i) {
      std::string field = fields[i];
      while (!field.empty() && field.back() == ' ') field.pop_back();
      names.push_back(descriptors[i].substr(0, 3) + field);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<TGClass_MeasurementDescription> FSource;
};

TEST_F(DataTypeAddingTest, WrittenDataTypesReadBackEqual) {
  BuildSource();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(database, Source("D40"), 0, nullptr, nullptr));
    ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(database, Source("K10"), 0, nullptr, nullptr));
    std::vector<std::string> written = Describe(database);
    // A parameter without long name is stored with its name as long name, which the load needs.
    const auto unnamed = std::find(written.begin(), written.end(), "  G01.TEMP #50002 cnt 3  ");
    ASSERT_NE(unnamed, written.end());
    *unnamed = "  G01.TEMP #50002 cnt 3 TEMP ";
    // Complex and flat alike: every member has its rows, the complex its relation tree.
    EXPECT_EQ(Column(database, "SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"D40", "K10", "K11"}));
    EXPECT_EQ(Column(database, "SYS_STFGRP", "TAB_DESC"),
              (std::vector<std::string>{"D40TAB01", "D40TAB01", "K10TAB01", "K11TAB01"}));
    EXPECT_EQ(Column(database, "SYS_DATRELAT", "RELAT_NAME"),
              (std::vector<std::string>{"K10", "K11", "Schichten"}));
    EXPECT_EQ(Column(database, "SYS_INVTABS", "DAT_TYPE"), (std::vector<std::string>{"D40"}));

    MEASUREMENTS_LoadSystemData(database);
    EXPECT_EQ(Describe(database), written);
    database.VarnikClose();
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    EXPECT_EQ(Describe(database), written);
  });
}

TEST_F(DataTypeAddingTest, FailedAddLeavesNothingOfTheComplex) {
  BuildSource();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(database, Source("D40"), 0, nullptr, nullptr));
    // The sub data type's table is in the way: its creation fails after the root was added.
    database.VDODatabase->VDO_ExecuteSQL("CREATE TABLE " + database.SQL_GetTableName("MES_K11TAB01") +
                                         " (SMPID INTEGER)");
    const EVarnikError error =
        RaisedError([&] { MEASUREMENTS_ROOT_AddDataType(database, Source("K10"), 0, nullptr, nullptr); });
    const std::vector<std::string> lines = ErrorLines(error);
    EXPECT_NE(std::find(lines.begin(), lines.end(), FormatText(GetResourceText(7350), {"Typ K11"})), lines.end());

    EXPECT_EQ(Column(database, "SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"D40"}));
    EXPECT_EQ(Column(database, "SYS_STFGRP", "DAT_TYPE"), (std::vector<std::string>{"D40", "D40"}));
    for (const std::string& key : Column(database, "SYS_MESSTRS", "TAB_DESC")) EXPECT_EQ(key.substr(0, 3), "D40");
    EXPECT_TRUE(Column(database, "SYS_DATRELAT", "DAT_TYPE").empty());
    EXPECT_EQ(Column(database, "SYS_INVTYPES", "INV_TYPE"), (std::vector<std::string>{"BOH"}));
    EXPECT_EQ(Column(database, "SYS_INVTABS", "DAT_TYPE"), (std::vector<std::string>{"D40"}));
    for (const char* table : {"MES_K10TAB01", "MES_K10TAB02", "MES_K11TAB01"})
      EXPECT_FALSE(database.VDODatabase->TableInDBExists(database.SQL_GetTableName(table))) << table;
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(database);
    EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("K10"), nullptr);
    EXPECT_EQ(description->DATATYPE_COMPLEX_FindDataType("K11"), nullptr);
    EXPECT_NE(description->DATATYPE_ROOT_FindDataType("D40"), nullptr);
  });
}

TEST_F(DataTypeAddingTest, PreparingAnObjectTypeAddsItsSystemDataTypes) {
  CreateSystemMeasurementDescription();
  AddParameter(AddDataType(*SystemMeasurementDescription()->GetDataTypes(), "S10"), "G01", "WERT", "Wert");
  auto system = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  for (const char* descriptor : {"BOHR", "PEGEL"}) AddObjectType(*system, descriptor, "");
  // BOHR lists the system data type twice, and one the system lacks; PEGEL lists none.
  auto* bohr = system->FindObjectType("BOHR");
  for (const char* name : {"S10", "S99", "S10"}) bohr->SystemDataTypes()->AddString(name);
  ReplaceSystemObjectTypeDefinitions(std::move(system));

  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    const TObjectTypeRegisterOptions options{otrop_WithoutLoadingDictionaries};
    ASSERT_TRUE(database.OBJECTTYPE_Register("PEGEL", nullptr, options, {}, {}));
    EXPECT_TRUE(Column(database, "SYS_DATTYPES", "DAT_TYPE").empty());

    ASSERT_TRUE(database.OBJECTTYPE_Register("BOHR", nullptr, options, {}, {}));
    EXPECT_EQ(Column(database, "SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"S10"}));
    EXPECT_EQ(Column(database, "SYS_MESSTRS", "FIELD_NAME"), (std::vector<std::string>{"WERT"}));
    // The description was read again from the tables.
    const TGClass_MeasurementDataType* added =
        DatabaseMeasurementDescription(database)->DATATYPE_ROOT_FindDataType("S10");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->DicsLoaded);
  });
}

// BOHR (investigation type BOH: A10 auto-created, N10 neither) is linked to PEGEL (PEG: P10 with
// a standard program of X only, E10 with an empty standard program).
TEST_F(DataTypeAddingTest, AnObjectTypeAndItsLinkedTypesGetTheirAutoAndProgramDataTypes) {
  CreateSystemMeasurementDescription();
  TGClass_MeasurementDescription& systemDescription = *SystemMeasurementDescription();
  for (const char* descriptor : {"A10", "N10", "P10", "E10"}) {
    TGClass_MeasurementDataType& dataType = AddDataType(*systemDescription.GetDataTypes(), descriptor);
    AddParameter(dataType, "G01", "X", "Lang X");
    AddParameter(dataType, "G01", "Y", "Lang Y");
  }
  systemDescription.GetDataTypes()->FindByDescriptor("A10")->SetOption(TGClass_MeasurementDataType::optAutoCreate, true);
  for (const char* descriptor : {"P10", "E10"}) {
    auto* programs = static_cast<TGClass_MesPrograms*>(
        systemDescription.GetDataTypes()->FindByDescriptor(descriptor)->MesPrograms());
    TGClass_MesProgram* program = programs->AddProgram("Standard");
    program->SetStandardProgram(true);
    if (std::string_view(descriptor) == "P10") program->GetFieldList()->AddString("X");
  }
  const struct {
    const char* InvType;
    std::vector<const char*> DataTypes;
  } invTypes[] = {{"BOH", {"A10", "N10"}}, {"PEG", {"P10", "E10"}}};
  for (const auto& entry : invTypes) {
    TGClass_MeasurementInvType* invType = systemDescription.GetInvTypes()->AddInvType(entry.InvType);
    invType->GetDisplayName_LocalizeStrings()->SetupNew(entry.InvType);
    for (const char* dataType : entry.DataTypes) invType->GetDataTypes()->AddString(dataType);
  }
  auto system = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddObjectType(*system, "BOHR", "BOH");
  AddObjectType(*system, "PEGEL", "PEG");
  system->FindObjectType("BOHR")->LinkedObjectTypes()->AddString("PEGEL");
  ReplaceSystemObjectTypeDefinitions(std::move(system));

  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    const TObjectTypeRegisterOptions options{otrop_WithoutLoadingDictionaries};
    for (const char* objectType : {"BOHR", "PEGEL"})
      ASSERT_TRUE(database.OBJECTTYPE_Register(objectType, nullptr, options, {}, {}));
    MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(database, "BOHR");
    EXPECT_EQ(Column(database, "SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"A10", "P10"}));
    EXPECT_EQ(TypedFieldNames(database), (std::vector<std::string>{"A10X", "A10Y", "P10X"}));
    // Present already: a second run adds nothing.
    MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(database, "BOHR");
    EXPECT_EQ(Column(database, "SYS_DATTYPES", "DAT_TYPE"), (std::vector<std::string>{"A10", "P10"}));
  });
}

}  // namespace
}  // namespace varnik
