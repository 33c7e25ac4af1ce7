// The formulas, plausibility checks, field dependencies and code-scan support the object-type
// definitions hand out, run with the real formula classes: the edit-kind filter, the general-data
// fallback of an object-type descriptor and the system set's code-scan configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/CodeScanConfig.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableFormulas.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Checks what a definition set hands out for a table or object-type descriptor: calculation
// formulas, plausibilities, field dependencies and code-scan settings. The class families
// registered here let CreateRoot and AddClassToCollection build the real classes. The fixture
// swaps in the real formula services and gives each test an empty definition set, which the tests
// fill through AddTable, AddType and AddFormula and then query. The formula services and the
// system definition set are process-wide, so the fixture puts back the one and frees the other
// when a test ends.
void ProvideClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideCatalogueClasses();
}

enum TLimit { Plain, ChangeOnly, EditOnly, CreateOnly };

class DefinitionsFormulasTest : public ::testing::Test {
 protected:
  // RegisterTableFormulas returns the services that were active, so they are taken out and kept
  // before RegisterFormulaServices installs the real ones. In the other order the destructor would
  // put back the wrong ones.
  DefinitionsFormulasTest() {
    RegisterCoreClassesOnce(&ProvideClasses);
    FFormerFormulas = RegisterTableFormulas(nullptr);
    RegisterFormulaServices();
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }
  ~DefinitionsFormulasTest() override {
    RegisterTableFormulas(std::move(FFormerFormulas));
    FreeSystemObjectTypeDefinitions();
  }

  // Kind 1 marks a general-data table; the tests use 2 for the rest. The field CODE matters to the
  // code-scan test, which names it as the code field and later removes it.
  static TGClass_TableStructure* AddTable(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                          std::uint16_t kind) {
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    for (const char* field : {"PRJ_ID", "LOCID", "CODE"}) structure->GetFieldDefs()->AddField(field, "C", 10, 0);
    return structure;
  }
  // Stores only the table names. The structures come from AddTable, so a test needs both calls
  // before an object type leads to any content.
  static void AddType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                      std::initializer_list<const char*> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  }
  // All three flags are written on each call, so at most the one matching the limit is true. The
  // collection is cast unchecked and must be a TGClass_CalcFormulas.
  static void AddFormula(TG_Varnik* formulas, std::string_view name, TLimit limit) {
    TGClass_CalcFormula* formula = static_cast<TGClass_CalcFormulas*>(formulas)->AddFormula(name);
    formula->SetObjectChangeOnly(limit == ChangeOnly);
    formula->SetObjectEditOnly(limit == EditOnly);
    formula->SetObjectCreateOnly(limit == CreateOnly);
  }
  // Joins the names in index order, so a comparison checks order as well as content; an empty list
  // gives an empty text.
  static std::string Names(const TGClass_CalcFormulas& formulas) {
    std::string names;
    for (std::int32_t i = 0; i < formulas.FormulaCount(); ++i)
      names += (names.empty() ? "" : "|") + formulas.Formula(i)->Name();
    return names;
  }

  std::unique_ptr<ITableFormulas> FFormerFormulas;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(DefinitionsFormulasTest, EditKindFiltersTheGatheredFormulas) {
  TGClass_TableStructure* table = AddTable(*FDefinitions, "LAYERS", 2);
  AddFormula(table->GetCalcFormulas(), "plain", Plain);
  AddFormula(table->GetCalcFormulas(), "change", ChangeOnly);
  AddFormula(table->GetCalcFormulas(), "edit", EditOnly);
  AddFormula(table->GetCalcFormulas(), "create", CreateOnly);
  // Has to run before LocVarFormulas is used, because AddFormula works through the raw pointer
  // without a null check.
  table->LocVarFormulasNeeded();
  AddFormula(table->LocVarFormulas.get(), "locvar", Plain);
  auto* scan = static_cast<TGClass_CodeScanConfig*>(table->GetCodeScanConfig());
  // Edit-only on purpose: the code-scan cases below do not pass the edit option, so this formula
  // survives only if the edit-kind filter is skipped for code-scan formulas.
  AddFormula(scan->Formulas(), "scan-edit", EditOnly);

  struct TCase {
    TFormulaCalculationOptions Options;
    const char* Expected;
  };
  // Change-only formulas stay without any option, while edit-only and create-only ones need
  // theirs. With trecfcopt_ObjectChange the filter turns strict: even with the edit and create
  // options set, only "change" is left of the five gathered formulas.
  const std::vector<TCase> cases = {
      {{trecfcopt_ObjectEdit}, "plain|change|edit|locvar"},
      {{}, "plain|change|locvar"},
      {{trecfcopt_ObjectCreate}, "plain|change|create|locvar"},
      {{trecfcopt_ObjectChange, trecfcopt_ObjectEdit, trecfcopt_ObjectCreate}, "change"},
      {{trecfcopt_ObjectCodeScanRecord}, "scan-edit"},
      {{trecfcopt_ObjectCodeScanRecord, trecfcopt_ObjectChange}, "scan-edit"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    auto destination = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
    // The table was added as "LAYERS", so the lookup has to ignore case.
    EXPECT_TRUE(FDefinitions->GetObjectFormulas("layers", c.Options, *destination));
    EXPECT_EQ(Names(*destination), c.Expected);
  }
  // The structure keeps its own formulas whatever was filtered from the copies.
  EXPECT_EQ(Names(*static_cast<TGClass_CalcFormulas*>(table->GetCalcFormulas())), "plain|change|edit|create");
}

TEST_F(DefinitionsFormulasTest, FiltersActOnWhatTheDestinationHeldBefore) {
  AddTable(*FDefinitions, "EMPTY", 2);
  auto destination = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  AddFormula(destination.get(), "held-plain", Plain);
  AddFormula(destination.get(), "held-edit", EditOnly);
  // The table adds nothing, yet the answer is true with "held-plain" left in the destination.
  // "held-edit" goes because the filter runs over the whole destination, not just over what was
  // gathered.
  EXPECT_TRUE(FDefinitions->GetObjectFormulas("EMPTY", {}, *destination));
  EXPECT_EQ(Names(*destination), "held-plain");
  EXPECT_FALSE(FDefinitions->HasObjectFormulas("EMPTY", {}));
  auto untouched = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  EXPECT_FALSE(FDefinitions->GetObjectFormulas("NOWHERE", {}, *untouched));
}

TEST_F(DefinitionsFormulasTest, ObjectTypeDescriptorMeansItsGeneralDataTables) {
  TGClass_TableStructure* general = AddTable(*FDefinitions, "BH_GEN", 1);
  TGClass_TableStructure* layers = AddTable(*FDefinitions, "BH_LAY", 2);
  // The general-data table is listed second, so it must be found by its kind and not by its
  // position.
  AddType(*FDefinitions, "BOREHOLE", {"BH_LAY", "BH_GEN"});
  AddType(*FDefinitions, "PLAIN", {"BH_LAY"});
  AddFormula(layers->GetCalcFormulas(), "layer", Plain);
  static_cast<TGClass_Plausibilities*>(general->GetPlausibilities())->AddPlausibility("general check");
  static_cast<TGClass_Plausibilities*>(layers->GetPlausibilities())->AddPlausibility("layer check");
  general->GetFieldDependencyDefs()->AddFieldDependencyDef("general chain");

  // BH_GEN has no formula, and the one in BH_LAY does not count when the object type is asked for.
  EXPECT_FALSE(FDefinitions->HasObjectFormulas("BOREHOLE", {}));
  EXPECT_TRUE(FDefinitions->HasObjectFormulas("BH_LAY", {}));
  auto plausibilities = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  ASSERT_TRUE(FDefinitions->GetObjectPlausibilities("BOREHOLE", *plausibilities));
  ASSERT_EQ(plausibilities->Count(), 1);
  EXPECT_EQ(static_cast<TGClass_Plausibility*>(plausibilities->At(0)->AsVarnik())->Name(), "general check");
  auto dependencies = TG_Varnik::CreateRoot<TGClass_FieldDependencyDefs>();
  EXPECT_TRUE(FDefinitions->GetObjectFieldDependencyDefs("borehole", *dependencies));
  EXPECT_EQ(dependencies->Count(), 1);
  EXPECT_FALSE(FDefinitions->GetObjectFieldDependencyDefs("BH_LAY", *TG_Varnik::CreateRoot<TGClass_FieldDependencyDefs>()));

  // Any core table name of the object type counts, tried as a table of its own.
  EXPECT_TRUE(FDefinitions->ObjectType_HasFormulas("BOREHOLE"));
  EXPECT_TRUE(FDefinitions->ObjectType_HasFormulas("PLAIN"));
  EXPECT_FALSE(FDefinitions->ObjectType_HasFormulas("MISSING"));
}

// The system set holds the configuration, and the asking set only decides through its own fields
// whether it applies. Comparing pointers shows that the system set's own object is handed out.
TEST_F(DefinitionsFormulasTest, CodeScanSupportComesFromTheSystemSetWhenTheCopyHasTheCodeField) {
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions& system = *SystemObjectTypeDefinitions();
  TGClass_TableStructure* systemGeneral = AddTable(system, "BH_GEN", 1);
  AddType(system, "BOREHOLE", {"BH_GEN"});
  auto* config = static_cast<TGClass_CodeScanConfig*>(systemGeneral->GetCodeScanConfig());
  config->SetNewRecord(true);
  config->SetNewRecordCodeField("CODE");

  TGClass_TableStructure* own = AddTable(*FDefinitions, "BH_GEN", 1);
  EXPECT_EQ(FDefinitions->GetCodeScanSupport("BH_GEN"), config);
  // The asking set has no object type BOREHOLE; only the system set links that name to BH_GEN.
  EXPECT_EQ(FDefinitions->GetCodeScanSupport("BOREHOLE"), config);
  EXPECT_EQ(FDefinitions->GetCodeScanSupport(""), nullptr);
  EXPECT_EQ(FDefinitions->GetCodeScanSupport("OTHER"), nullptr);
  own->GetFieldDefs()->RemoveField("CODE");
  EXPECT_EQ(FDefinitions->GetCodeScanSupport("BH_GEN"), nullptr);
  // The system set's own table still has CODE, so the null result here comes from the switched-off
  // new-record flag alone.
  config->SetNewRecord(false);
  EXPECT_EQ(SystemObjectTypeDefinitions()->GetCodeScanSupport("BH_GEN"), nullptr);
}

}  // namespace
}  // namespace varnik
