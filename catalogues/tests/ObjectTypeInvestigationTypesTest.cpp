// The investigation types an object type brings from the system definitions reach a database's
// measurement description and its tables SYS_INVTYPES / SYS_INVTABS, on every engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/tests/support/CatalogueTestSupport.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// A table type without a template, so registering checks no template against these tables.
constexpr std::uint16_t kUntemplatedTableType = 17;

class ObjectTypeInvestigationTypesTest : private TCatalogueClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectTypeInvestigationTypesTest() : TModelDatabaseTest("otinvtypes") {
    ResetCoreSystemFileStepsForTests();
    RegisterMeasurementServices();
    FSource = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    AddDataType(*FSource, "D40");
    // The system description knows "BOH" for D40 and a data type no database here has; "GWM"
    // lists only data types the databases lack.
    CreateSystemMeasurementDescription();
    TGClass_MeasurementDescription& system = *SystemMeasurementDescription();
    AddDataType(system, "D40");
    TGClass_MeasurementInvType* boh = system.GetInvTypes()->AddInvType("BOH");
    boh->GetDisplayName_LocalizeStrings()->SetupNew("Bohrung");
    boh->GetDataTypes()->AddString("D40");
    boh->GetDataTypes()->AddString("X99");
    system.GetInvTypes()->AddInvType("GWM")->GetDataTypes()->AddString("W10");

    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddObjectType(*definitions, "BOHR", "BOH");
    AddObjectType(*definitions, "PEGEL", "GWM");
    ReplaceSystemObjectTypeDefinitions(std::move(definitions));
  }
  ~ObjectTypeInvestigationTypesTest() override {
    ResetCoreSystemFileStepsForTests();
    FreeSystemMeasurementDescription();
    ReplaceSystemObjectTypeDefinitions(nullptr);
  }

  static void AddDataType(TGClass_MeasurementDescription& description, std::string_view descriptor) {
    TGClass_MeasurementDataType* dataType = description.GetDataTypes()->AddDataType(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Typ " + std::string(descriptor));
    TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", "WERT");
    def->SetField_Name("WERT");
    def->SetField_Long("Wert");
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp("G01");
  }

  // An object type with a head table and one data table of the investigation type.
  static void AddObjectType(TGClass_ObjectTypeDefinitions& definitions, const std::string& descriptor,
                            std::string_view invType) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetOptions(3);
    for (const std::string& table : {descriptor + "KOPF", descriptor + "DATEN"}) {
      objectType->AddCoreTableDescriptor(table);
      TGClass_TableStructure* structure = definitions.AddCoreTableStructure(table);
      structure->GetDescription()->SetTab_Type(kUntemplatedTableType);
      structure->GetFieldDefs()->AddField("LOCID", "N", 4, 0, 1, 0, "");
      structure->GetFieldDefs()->AddField("RECID", "N", 4, 0, 2, 0, "");
    }
    definitions.FindDefinitionsCoreStructure(descriptor + "DATEN")->GetDescription()->SetTab_InvestigationType(invType);
  }

  // The database holds D40 without any investigation type.
  void Open(TGClass_Database& database) const {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    MEASUREMENTS_LoadSystemData(database);
    ASSERT_TRUE(MEASUREMENTS_ROOT_AddDataType(database, *FSource->DATATYPE_ROOT_FindDataType("D40"), 0, nullptr,
                                              nullptr));
  }

  // The stored investigation types and links, "INV_TYPE" or "INV_TYPE DAT_TYPE", sorted.
  static std::vector<std::string> Stored(TGClass_Database& database) {
    std::vector<std::string> rows;
    for (const std::string& key :
         Values(*database.VDODatabase, "SELECT INV_TYPE FROM " + database.SQL_GetTableName("SYS_INVTYPES")))
      rows.push_back(Trimmed(key));
    // Both columns in one order, so the two reads pair up.
    const std::string order = " FROM " + database.SQL_GetTableName("SYS_INVTABS") + " ORDER BY INV_TYPE, DAT_TYPE";
    const std::vector<std::string> invTypes = Values(*database.VDODatabase, "SELECT INV_TYPE" + order);
    const std::vector<std::string> dataTypes = Values(*database.VDODatabase, "SELECT DAT_TYPE" + order);
    for (std::size_t i = 0; i < invTypes.size() && i < dataTypes.size(); ++i)
      rows.push_back(Trimmed(invTypes[i]) + " " + Trimmed(dataTypes[i]));
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  static std::string Trimmed(std::string value) {
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
  }

  static bool DescriptionHas(const TGClass_Database& database, std::string_view invType) {
    return DatabaseMeasurementDescription(database)->GetInvTypes()->FindInvType(invType) != nullptr;
  }

  std::unique_ptr<TGClass_MeasurementDescription> FSource;
};

TEST_F(ObjectTypeInvestigationTypesTest, TheObjectTypesSystemInvestigationTypesAreAddedWhereTheyKeepADataType) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    ASSERT_EQ(Stored(database), std::vector<std::string>{});

    // GWM keeps none of its data types here: nothing is written.
    MeasurementDescription().AddObjectTypeInvestigationTypes(database, "PEGEL");
    EXPECT_EQ(Stored(database), std::vector<std::string>{});

    // BOH keeps D40 (X99 falls away): the type and its one link reach the tables.
    MeasurementDescription().AddObjectTypeInvestigationTypes(database, "BOHR");
    EXPECT_TRUE(DescriptionHas(database, "BOH"));
    EXPECT_EQ(Stored(database), (std::vector<std::string>{"BOH", "BOH D40"}));

    // Offered again, nothing is added twice; an unknown object type offers nothing.
    MeasurementDescription().AddObjectTypeInvestigationTypes(database, "BOHR");
    MeasurementDescription().AddObjectTypeInvestigationTypes(database, "KEINER");
    EXPECT_EQ(Stored(database), (std::vector<std::string>{"BOH", "BOH D40"}));

    // Read back from the tables, the description has it with its data type.
    MEASUREMENTS_LoadSystemData(database);
    ASSERT_TRUE(DescriptionHas(database, "BOH"));
    EXPECT_EQ(DatabaseMeasurementDescription(database)->GetInvTypes()->FindInvType("BOH")->GetDataTypes()->Count(), 1);
  });
}

TEST_F(ObjectTypeInvestigationTypesTest, TheStructureUpdateRestoresAMissingInvestigationType) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database);
    database.OBJECT_PrepareLinkedObjectTypes("BOHR", nullptr, {}, {otrop_WithoutLoadingDictionaries}, {}, {});
    ASSERT_EQ(Stored(database), (std::vector<std::string>{"BOH", "BOH D40"}));

    // The database loses the investigation type: its rows go and the description is read again.
    for (const char* table : {"SYS_INVTABS", "SYS_INVTYPES"})
      database.VDODatabase->VDO_ExecuteSQL("DELETE FROM " + database.SQL_GetTableName(table));
    MEASUREMENTS_LoadSystemData(database);
    ASSERT_FALSE(DescriptionHas(database, "BOH"));

    database.STRUCTURE_DoUpdate("BOHR");
    EXPECT_TRUE(DescriptionHas(database, "BOH"));
    EXPECT_EQ(Stored(database), (std::vector<std::string>{"BOH", "BOH D40"}));
  });
}

}  // namespace
}  // namespace varnik
