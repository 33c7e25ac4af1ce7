// The measurement data types of object types, answered from a definitions set: the investigation
// types of the object types' tables lead to the data types the description lists for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The test creates objects from all three groups: table structures, object type definitions and a
// measurement description.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideMeasurementDescriptionClasses();
}

TEST(ObjectTypeDataTypesTest, DataTypesFollowTheInvestigationTypesOfTheObjectTypesTables) {
  RegisterCoreClassesOnce(&ProvideClasses);
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  struct TTable {
    const char* Descriptor;
    const char* InvType;
  };
  // The tables share one Tab_Type and differ in the investigation type, so the results below
  // depend on that code alone.
  for (const TTable& table : {TTable{"WATER", "GWM"}, TTable{"SOIL", "BOD"}, TTable{"CODE", "GW"}}) {
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(table.Descriptor);
    structure->GetDescription()->SetTab_Type(16);
    structure->GetDescription()->SetTab_InvestigationType(table.InvType);
  }
  auto addType = [&](const char* descriptor, std::initializer_list<const char*> tables) {
    // AddClassToCollection is told which class to create, and the cast relies on that same class
    // being passed.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  };
  // WELL leads to the codes GWM and GW, of which only GWM counts, so HYDRO is its whole result.
  addType("WELL", {"WATER", "CODE"});
  // SOIL is listed before WATER here, while WELL brings WATER first. In both orders BOD sorts
  // before GWM.
  addType("BORE", {"SOIL", "WATER"});

  auto description = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
  description->GetInvTypes()->AddInvType("GWM")->GetDataTypes()->AddString("HYDRO");
  TGClass_MeasurementInvType* soil = description->GetInvTypes()->AddInvType("BOD");
  soil->GetDataTypes()->AddString("GRAIN");
  soil->GetDataTypes()->AddString("HYDRO");
  // GW does have a data type in the description, so the absence of "NEVER" shows that the code
  // itself was skipped.
  description->GetInvTypes()->AddInvType("GW")->GetDataTypes()->AddString("NEVER");

  struct TCase {
    std::vector<std::string> ObjectTypes;
    std::vector<std::string> Expected;
  };
  // A two-character code is no investigation type; the codes are walked in sorted order.
  const std::vector<TCase> cases = {
      {{"WELL"}, {"HYDRO"}},
      {{"BORE"}, {"GRAIN", "HYDRO"}},
      {{"WELL", "BORE", "MISSING"}, {"GRAIN", "HYDRO"}},
      {{"MISSING"}, {}},
  };
  for (const TCase& c : cases) {
    TStringList objectTypes;
    for (const std::string& objectType : c.ObjectTypes) objectTypes.Add(objectType);
    // A fresh list for each case keeps the results of one case out of the next.
    TStringList dataTypes;
    description->DATATYPE_COMPLEX_ObjectTypesDataTypes(*definitions, objectTypes, dataTypes);
    EXPECT_EQ(dataTypes.Lines(), c.Expected) << objectTypes.Text();
  }
}

}  // namespace
}  // namespace varnik
