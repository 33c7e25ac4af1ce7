// The location-variable formulas of the definitions made as real calculation formulas once the
// catalogues registered their maker; none while only the table model is there.
#include "catalogues/measurements/LocVarFormulaServices.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/Formulas.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/DefinitionsRuntime.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The formula classes are needed too, since the maker registered in the test builds
// TGClass_CalcFormulas and not just the table model's own formula list.
void ProvideLocVarTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideFormulaAndPlausibilityClasses();
}

TEST(LocVarFormulaServicesTest, FormulasAreCalculationFormulasWithTheirOptions) {
  RegisterCoreClassesOnce(&ProvideLocVarTestClasses);
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("SABISGEO");
  objectType->AddCoreTableDescriptor("KOPF");
  TGClass_TableStructure* head = definitions->AddCoreTableStructure("KOPF");
  head->GetDescription()->SetTab_Type(1);
  // SHORTNAME and LONGNAME serve the built-in formula, ZEIT is the field the variable fills; the
  // lower-case display name "zeit" still leads to it.
  for (const char* field : {"PRJ_ID", "LOCID", "SHORTNAME", "LONGNAME", "ZEIT"})
    head->GetFieldDefs()->AddField(field, "C", 10, 0);
  auto* variable = static_cast<TGClass_ObjectTypeVar*>(
      objectType->ObjectTypeVars()->AddClassToCollection(TGClass_ObjectTypeVar::StaticVarnikClass()));
  variable->SetVarType(29);
  variable->SetDisplayName("zeit");
  variable->SetObjectTypeVarValue("$%NOW$");

  // The maker is global and outlives the test, so the former one is kept and put back at the end.
  auto former = RegisterLocVarFormulaMaker(nullptr);
  // With no maker registered, a formula list is still made for the table, but it stays empty.
  definitions->LocVar_PrepareFormulas();
  ASSERT_NE(head->LocVarFormulas, nullptr);
  EXPECT_EQ(head->LocVarFormulas->Count(), 0);

  RegisterLocVarFormulaServices();
  definitions->LocVar_PrepareFormulas();
  // Read only after the second run; the cast gives null unless the list is now the catalogues' own
  // class.
  auto* formulas = dynamic_cast<TGClass_CalcFormulas*>(head->LocVarFormulas.get());
  ASSERT_NE(formulas, nullptr);
  ASSERT_EQ(formulas->FormulaCount(), 2);
  // Formula 0 belongs to no variable: it is the built-in one, filling LONGNAME from SHORTNAME.
  // Formula 1 comes from the variable; it is limited to changes of the object and, unlike the
  // built-in one, does not provide text.
  const TGClass_CalcFormula* builtIn = formulas->Formula(0);
  EXPECT_EQ(builtIn->Destination(), "LONGNAME");
  EXPECT_EQ(builtIn->Formula(), "$SHORTNAME$");
  EXPECT_TRUE(builtIn->Active() && builtIn->Overwrite() && builtIn->OnlyComplete() && builtIn->ProvideText() &&
              builtIn->ObjectTranslateMacro());
  EXPECT_FALSE(builtIn->ObjectCreateOnly() || builtIn->ObjectEditOnly() || builtIn->ObjectChangeOnly());
  const TGClass_CalcFormula* fromVariable = formulas->Formula(1);
  EXPECT_EQ(fromVariable->Destination(), "ZEIT");
  EXPECT_EQ(fromVariable->Formula(), "$%NOW$");
  EXPECT_TRUE(fromVariable->Overwrite() && fromVariable->ObjectChangeOnly() && fromVariable->ObjectTranslateMacro());
  EXPECT_FALSE(fromVariable->ProvideText());
  EXPECT_TRUE(head->FieldDef_HasFormula("ZEIT"));
  RegisterLocVarFormulaMaker(std::move(former));
}

}  // namespace
}  // namespace varnik
