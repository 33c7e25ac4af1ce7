// The definitions' checks and look-ups that need the built-in system structures: the structure
// check against the templates, the register and history tables, and the one-to-many hint.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

constexpr std::uint32_t kMainTab = 1u << TGClass_TableDescription::tob_IsMainTab;
constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

class DefinitionsLookupsTest : public ::testing::Test {
 protected:
  DefinitionsLookupsTest() {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    // The long names of the system structures come from the message texts loaded above.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }
  ~DefinitionsLookupsTest() override {
    if (FCreatedStructures) FreeSystemStructures();
  }

  // A core structure whose fields are a copy of the system structure's (empty name: none).
  TGClass_TableStructure* AddTable(std::string_view descriptor, std::uint16_t kind, std::uint32_t options = 0,
                                   std::string_view fieldsOf = "") {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    if (!fieldsOf.empty()) {
      const TGClass_TableStructure* system = GetSystemStructure(fieldsOf);
      EXPECT_NE(system, nullptr) << fieldsOf;
      if (system != nullptr) structure->GetFieldDefs()->AssignClass(system->GetFieldDefs());
    }
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    structure->GetDescription()->SetTab_Name(std::string(descriptor) + " name");
    return structure;
  }

  static void AddViews(TGClass_FieldDef& field, int count) {
    TG_Varnik* views = field.Field_ParameterViews();
    ASSERT_NE(views, nullptr);
    for (int i = 0; i < count; ++i) ASSERT_NE(views->AddClassToCollection(kParameterViewClassID), nullptr);
  }

  static std::int32_t ViewCount(const TGClass_FieldDef& field) {
    return field.Field_ParameterViews() != nullptr ? field.Field_ParameterViews()->Count() : -1;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(DefinitionsLookupsTest, StructureCheckAgainstTheTemplates) {
  using TChange = std::function<void(TGClass_FieldDefs&)>;
  const TChange none = [](TGClass_FieldDefs&) {};
  struct TCase {
    const char* Name;
    std::uint16_t Kind;
    std::uint32_t Options;
    const char* FieldsOf;
    TChange Change;
    std::string Error;        // the inner message; empty: the check passes
    const char* InvTypeAfter;  // each table starts with "AB"
  };
  const std::vector<TCase> cases = {
      {"main general data: corrected", 1, kMainTab, "LOCHEAD", none, "", "AB?"},
      {"other general data: checked, left alone", 1, 0, "LOCHEAD", none, "", "AB"},
      {"other general data is still checked", 1, 0, "LOCDEPTH",
       [](TGClass_FieldDefs& f) { f.FieldDef(1)->SetField_Name("RECNR"); },
       "Column 2 with the name RECID not found. (found: RECNR)", "AB"},
      {"extra fields behind the template", 6, 0, "ASBRTOUR",
       [](TGClass_FieldDefs& f) { f.AddField("EXTRA", "C", 10, 0); }, "", "AB?"},
      {"longer and more decimals than the template", 8, 0, "ASBFILTR",
       [](TGClass_FieldDefs& f) {
         f.FieldDef(3)->SetField_Len(12);
         f.FieldDef(3)->SetField_Dec(4);
       },
       "", "AB?"},
      {"field names ignore case", 9, 0, "LOCPRBS",
       [](TGClass_FieldDefs& f) { f.FieldDef(0)->SetField_Name("locid"); }, "", "AB?"},
      {"too few fields", 6, 0, "ASBRTOUR", [](TGClass_FieldDefs& f) { f.RemoveFieldAt(7); },
       "The table contains only 7 of the necessary 8 columns.", "AB"},
      {"wrong type", 29, 0, "ASBVRT", [](TGClass_FieldDefs& f) { f.FieldDef(0)->SetField_Type("C"); },
       "The data type for field LOCID is not N.", "AB"},
      {"shorter than the template", 31, 0, "ASBVFI", [](TGClass_FieldDefs& f) { f.FieldDef(2)->SetField_Len(2); },
       "The field dimension INTV must be 3,0.", "AB"},
      {"layers without components: LOCDEPTH", 2, 0, "LOCDEPTH", none, "", "AB"},
      {"layers with components: LOCDEPTN", 2, kComponents, "LOCDEPTN", none, "", "AB"},
      {"layers with components are not LOCDEPTH", 2, kComponents, "LOCDEPTH", none,
       "The table contains only 3 of the necessary 6 columns.", "AB"},
      {"vertical layers with components: LOCDEPNV", 19, kComponents, "LOCDEPTV", none,
       "The table contains only 4 of the necessary 7 columns.", "AB"},
      {"kind 25 uses LOCHEAD without correcting", 25, kMainTab, "LOCHEAD", none, "", "AB"},
      {"kind 13 uses LNKREG", 13, 0, "LOCHEAD", none,
       "The table contains only 2 of the necessary 6 columns.", "AB"},
      {"kind 17 has no template", 17, kMainTab, "", none, "", "AB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    TGClass_TableStructure* table = AddTable("TAB", c.Kind, c.Options, c.FieldsOf);
    c.Change(*table->GetFieldDefs());
    table->GetDescription()->SetTab_InvestigationType("AB");
    if (c.Error.empty()) {
      EXPECT_NO_THROW(FDefinitions->CheckObjectTypeStructures());
    } else {
      try {
        FDefinitions->CheckObjectTypeStructures();
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& e) {
        EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
        ASSERT_EQ(e.Errors().Count(), 2);
        EXPECT_EQ(e.Errors()[0], c.Error);
        EXPECT_EQ(e.Errors()[1], "The structural definition of the table TAB (TAB name) is incorrect.");
      }
    }
    EXPECT_EQ(table->GetDescription()->Tab_InvestigationType(), c.InvTypeAfter);
  }
}

TEST_F(DefinitionsLookupsTest, StructureCheckStopsAtTheFirstFaultAndNeedsTheTemplates) {
  TGClass_TableStructure* before = AddTable("BEFORE", 6, 0, "ASBRTOUR");
  TGClass_TableStructure* broken = AddTable("BROKEN", 6, 0, "LOCHEAD");
  TGClass_TableStructure* after = AddTable("AFTER", 6, 0, "ASBRTOUR");
  for (TGClass_TableStructure* table : {before, broken, after})
    table->GetDescription()->SetTab_InvestigationType("AB");
  EXPECT_THROW(FDefinitions->CheckObjectTypeStructures(), EVarnikError);
  EXPECT_EQ(before->GetDescription()->Tab_InvestigationType(), "AB?");
  EXPECT_EQ(after->GetDescription()->Tab_InvestigationType(), "AB");

  // Without a template the structure passes unchecked and keeps its investigation type.
  FreeSystemStructures();
  EXPECT_NO_THROW(FDefinitions->CheckObjectTypeStructures());
  EXPECT_EQ(broken->GetDescription()->Tab_InvestigationType(), "AB");
  CreateSystemStructures();
}

TEST_F(DefinitionsLookupsTest, RegisterTablesTakeTheDepthUnitsWithTheMostParameterViews) {
  struct TDepth {
    const char* Table;
    std::uint16_t Kind;
    const char* Field;
    int Views;
    const char* Unit;
  };
  struct TCase {
    const char* Name;
    std::vector<TDepth> Depths;
    const char* Unit;  // expected on every depth field of the copy; empty: as the system has it
    int Views;
  };
  const std::vector<TCase> cases = {
      {"no depth fields with views", {{"HEAD", 1, "ZCOORDB", 0, "m"}}, "", 0},
      {"any depth field lends to any", {{"HEAD", 1, "INVZEND", 1, "m"}}, "m", 1},
      {"the most views win", {{"HEAD", 1, "ZCOORDB", 1, "m"}, {"FILTER", 8, "INVZBEG", 2, "ft"}}, "ft", 2},
      {"equally many: the first", {{"HEAD", 1, "ZCOORDB", 2, "m"}, {"SAMPLE", 9, "ZCOORDE", 2, "ft"}}, "m", 2},
      {"other kinds lend nothing", {{"PIPES", 6, "ZCOORDB", 3, "cm"}, {"HEAD", 1, "ZCOORDB", 1, "m"}}, "m", 1},
  };
  for (const char* registerTable : {"LOCREG", "FILREG", "PRBREG"}) {
    const TGClass_TableStructure* system = GetSystemStructure(registerTable);
    ASSERT_NE(system, nullptr);
    // A plain copy: what the look-up gives apart from the depth units.
    auto plain = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    plain->AssignClass(system);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(registerTable) + ": " + c.Name);
      FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
      for (const TDepth& depth : c.Depths) {
        TGClass_TableStructure* table = AddTable(depth.Table, depth.Kind);
        table->GetFieldDefs()->AddField("LOCID", "N", 4, 0);
        TGClass_FieldDef* field = table->GetFieldDefs()->AddField(depth.Field, "N", 8, 2);
        AddViews(*field, depth.Views);
        field->SetField_Unit(depth.Unit);
        field->SetField_FmtText(std::string("0.00 ") + depth.Unit);
      }
      auto copy = TG_Varnik::CreateRoot<TGClass_TableStructure>();
      ASSERT_TRUE(FDefinitions->FindVarnikLOCTab(registerTable, *copy));
      const TGClass_FieldDefs* fields = copy->GetFieldDefs();
      ASSERT_EQ(fields->FieldCount(), system->GetFieldDefs()->FieldCount());
      int depthFields = 0;
      for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
        const TGClass_FieldDef* field = fields->FieldDef(i);
        const TGClass_FieldDef* original = plain->GetFieldDefs()->FieldDef(i);
        EXPECT_EQ(field->Field_Name(), original->Field_Name());
        const std::string name = field->Field_Name();
        const bool depth = name == "ZCOORDB" || name == "ZCOORDE" || name == "INVZBEG" || name == "INVZEND";
        depthFields += depth ? 1 : 0;
        const bool changed = depth && *c.Unit != '\0';
        EXPECT_EQ(field->Field_Unit(), changed ? c.Unit : original->Field_Unit()) << name;
        EXPECT_EQ(field->Field_Fmt(), changed ? std::string("0.00 ") + c.Unit : original->Field_Fmt()) << name;
        EXPECT_EQ(ViewCount(*field), depth ? c.Views : ViewCount(*original)) << name;
        // The system structure itself stays as built.
        EXPECT_EQ(ViewCount(*system->GetFieldDefs()->FieldDef(i)), 0) << name;
      }
      EXPECT_EQ(depthFields, 2);
      EXPECT_EQ(fields->FieldDef(0)->Field_Name(), "PRJ_ID");
    }
  }
}

TEST_F(DefinitionsLookupsTest, RegisterNamesAreExactElseTheCoreTableIsTaken) {
  AddTable("LOCREG", 0)->GetFieldDefs()->AddField("LOCID", "N", 4, 0);
  struct TCase {
    const char* Name;
    std::int32_t FieldCount;  // -1: not found
  };
  const std::int32_t registerCount = GetSystemStructure("LOCREG")->GetFieldDefs()->FieldCount();
  for (const TCase& c : std::vector<TCase>{{"LOCREG", registerCount}, {"locreg", 2}, {"filreg", -1}}) {
    auto copy = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    ASSERT_EQ(FDefinitions->FindVarnikLOCTab(c.Name, *copy), c.FieldCount >= 0) << c.Name;
    if (c.FieldCount < 0) continue;
    EXPECT_EQ(copy->GetFieldDefs()->FieldCount(), c.FieldCount) << c.Name;
    EXPECT_EQ(copy->GetFieldDefs()->GetFieldName(0), "PRJ_ID") << c.Name;
  }
  EXPECT_GT(registerCount, 2);
  EXPECT_EQ(FDefinitions->FindDefinitionsCoreStructure("LOCREG")->GetFieldDefs()->FieldCount(), 1);
}

TEST_F(DefinitionsLookupsTest, HistoryTableIsTheCoreTableWithItsHistoryFields) {
  TGClass_TableStructure* layers = AddTable("LAYERS", 2);
  layers->GetFieldDefs()->AddField("LOCID", "N", 4, 0);
  layers->GetFieldDefs()->AddField("DEPTH", "N", 8, 2);
  layers->GetDescription()->SetTab_Name("Layer data");
  layers->GetDescription()->SetTab_Language(17);
  layers->HistoryTableFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  layers->HistoryTableFieldDefs->PrepareForHistory(*layers->GetFieldDefs());
  AddTable("PLAIN", 2)->GetFieldDefs()->AddField("LOCID", "N", 4, 0);

  auto copy = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  copy->GetDescription()->SetTab_Desc("UNTOUCHED");
  struct TMiss {
    const char* Table;
    bool Checked;
  };
  for (const TMiss& c : std::vector<TMiss>{{"PLAIN", false}, {"MISSING", false}, {"layers", true}}) {
    EXPECT_EQ(FDefinitions->HasCheckedHistoryTable(c.Table), c.Checked) << c.Table;
    if (c.Checked) continue;
    EXPECT_FALSE(FDefinitions->FindVarnikHISTab(c.Table, *copy)) << c.Table;
    EXPECT_EQ(copy->GetDescription()->Tab_Desc(), "UNTOUCHED") << c.Table;
  }

  ASSERT_TRUE(FDefinitions->FindVarnikHISTab("LAYERS", *copy));
  const TGClass_FieldDefs* history = layers->HistoryTableFieldDefs.get();
  ASSERT_GT(history->FieldCount(), layers->GetFieldDefs()->FieldCount());
  ASSERT_EQ(copy->GetFieldDefs()->FieldCount(), history->FieldCount());
  for (std::int32_t i = 0; i < history->FieldCount(); ++i)
    EXPECT_EQ(copy->GetFieldDefs()->GetFieldName(i), history->GetFieldName(i)) << i;
  EXPECT_EQ(copy->GetDescription()->Tab_Desc(), "LAYERS");
  EXPECT_EQ(copy->GetDescription()->Tab_Type(), 2);
  EXPECT_EQ(copy->GetDescription()->Tab_Language(), 17);
  EXPECT_EQ(copy->GetDescription()->DisplayNameCLDefault(), "History: Layer data");
  // The core structure keeps its own fields and name.
  EXPECT_EQ(layers->GetFieldDefs()->FieldCount(), 2);
  EXPECT_EQ(layers->GetDescription()->DisplayNameCLDefault(), "Layer data");
}

TEST_F(DefinitionsLookupsTest, OneToManyHintPutsMainTablesInFront) {
  struct TTable {
    const char* Name;
    std::uint16_t Kind;
    bool Main;
  };
  struct TCase {
    const char* Name;
    std::vector<TTable> Tables;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"none", {{"Pipes", 6, true}}, "Additional comments"},
      {"one other", {{"A", 16, false}}, "A"},
      {"one main", {{"A", 16, true}}, "A"},
      {"others in order", {{"A", 16, false}, {"B", 16, false}}, "A\r\nB"},
      {"mains in reverse order in front",
       {{"A", 16, false}, {"M1", 16, true}, {"Pipes", 6, true}, {"B", 16, false}, {"M2", 16, true}},
       "M2\r\nM1\r\nA\r\nB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    int n = 0;
    for (const TTable& table : c.Tables) {
      TGClass_TableStructure* structure = AddTable("T" + std::to_string(++n), table.Kind, table.Main ? kMainTab : 0);
      structure->GetDescription()->SetTab_Name(table.Name);
    }
    EXPECT_EQ(FDefinitions->GetHExtHint(), c.Expected);
  }

  // The derived tables of the object types come after the core tables.
  FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOHRUNG");
  auto* derived = static_cast<TGClass_TableStructure*>(
      objectType->DerivativeTablesStructures()->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  derived->GetDescription()->SetTab_Type(16);
  derived->GetDescription()->SetTab_Name("Derived");
  AddTable("CORE", 16)->GetDescription()->SetTab_Name("Core");
  EXPECT_EQ(FDefinitions->GetHExtHint(), "Core\r\nDerived");
}

}  // namespace
}  // namespace varnik
