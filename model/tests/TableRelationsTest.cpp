// The rule collections of a table structure: table relations with the registry look-up, and
// field dependency chains with their restriction and invalidation look-ups.
#include "model/tables/TableRelations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

class TableRelationsTest : public ::testing::Test {
 protected:
  TableRelationsTest() { RegisterCoreClassesOnce(&ProvideTableDescriptionClasses); }

  // The primary keys are the same for each relation, so the tests tell relations apart by table
  // name, join level and the foreign keys they set themselves. The collection holds the relation;
  // the returned pointer is only for further settings and comparisons.
  TGClass_TableRelation* Add(const std::string& tableName, TJoinLevel level) {
    TGClass_TableRelation* relation = Relations->AddRelation();
    relation->SetTableName(tableName);
    relation->SetJoinLevel(level);
    relation->SetPK1("PRJ_ID");
    relation->SetPK2("LOCID");
    return relation;
  }

  std::unique_ptr<TGClass_TableRelations> Relations =
      TG_Varnik::CreateRoot<TGClass_TableRelations>();
};

TEST_F(TableRelationsTest, RegistryRelationIsFoundExactly) {
  Relations->Prefix_LOC = "VARNIK_LOC_";
  EXPECT_EQ(Relations->GetRelation_LOCREG(), nullptr);
  Add("VARNIK_LOC_LOCHEAD", jl_Main);
  Add("varnik_loc_locreg", jl_Main);
  // Neither entry fits: the first has the right prefix but another table, the second differs from
  // the wanted name in case alone. The look-up compares exactly, unlike the field names in the
  // dependency chains below.
  EXPECT_EQ(Relations->GetRelation_LOCREG(), nullptr);
  TGClass_TableRelation* registry = Add("VARNIK_LOC_LOCREG", jl_Main);
  registry->SetFK1("INVID");
  Add("VARNIK_LOC_LOCREG", jl_Level1);
  // The pointers are compared, so it must be this very relation and not the later one with the
  // same name at jl_Level1.
  EXPECT_EQ(Relations->GetRelation_LOCREG(), registry);
  // Another prefix names another table.
  Relations->Prefix_LOC = "GEO_LOC_";
  // The wanted name is put together from Prefix_LOC and LOCREG at the time of the call, so
  // changing the prefix takes effect without rebuilding the collection.
  EXPECT_EQ(Relations->GetRelation_LOCREG(), nullptr);
}

TEST_F(TableRelationsTest, JoinLevelIsAStoredByte) {
  for (TJoinLevel level : {jl_Main, jl_Level1, jl_Level2, jl_Level3}) {
    TGClass_TableRelation* relation = Add("VARNIK_LOC_LAYERS", level);
    EXPECT_EQ(relation->GetJoinLevel(), level);
    EXPECT_EQ(relation->GetPVByte(TGClass_TableRelation::JoinLevelIdent), level);
  }
  // The loop above added the levels in order, so index 2 holds jl_Level2. It alone gets foreign
  // keys, which makes a mix-up of entries visible after loading.
  TGClass_TableRelation* relation = Relations->Relation(2);
  relation->SetFK1("INVID");
  relation->SetFK2("SUBID");
  auto loaded = StreamRoundTrip(*Relations);
  ASSERT_EQ(loaded->Count(), 4);
  const TGClass_TableRelation* copy = loaded->Relation(2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->TableName(), "VARNIK_LOC_LAYERS");
  EXPECT_EQ(copy->GetJoinLevel(), jl_Level2);
  EXPECT_EQ(copy->PK1(), "PRJ_ID");
  EXPECT_EQ(copy->PK2(), "LOCID");
  EXPECT_EQ(copy->FK1(), "INVID");
  EXPECT_EQ(copy->FK2(), "SUBID");
  // The index equal to the count is already out of range and gives null.
  EXPECT_EQ(loaded->Relation(4), nullptr);
}

// Derives from the relations fixture to reuse the class registration in its constructor; the tests
// written for the base are not run again.
class FieldDependenciesTest : public TableRelationsTest {
 protected:
  // The order of the names is the meaning of the chain: each field is restricted by the one before
  // it, and a change invalidates the ones after it.
  TGClass_FieldDependencyDef* Chain(const std::string& name,
                                    const std::vector<std::string>& fields) {
    TGClass_FieldDependencyDef* chain = Defs->AddFieldDependencyDef(name);
    for (const std::string& field : fields) chain->GetFieldDependencies()->AddFieldName(field);
    return chain;
  }

  std::unique_ptr<TGClass_FieldDependencyDefs> Defs =
      TG_Varnik::CreateRoot<TGClass_FieldDependencyDefs>();
};

TEST_F(FieldDependenciesTest, FieldNamesInChainOrder) {
  TGClass_FieldDependencyDef* chain = Chain("Boden", {"HAUPTART", "NEBENART", "FARBE"});
  ASSERT_NE(chain->GetFieldDependencies(), nullptr);
  TStringList names;
  // An entry put in beforehand shows that GetFieldNames appends and does not clear the list.
  names.Add("VORHER");
  chain->GetFieldNames(names);
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"VORHER", "HAUPTART", "NEBENART", "FARBE"}));
}

TEST_F(FieldDependenciesTest, RestrictionAndInvalidation) {
  TGClass_FieldDependencyDef* chain = Chain("Boden", {"HAUPTART", "NEBENART", "FARBE"});
  struct TCase {
    std::string Field;
    std::string Restricting;
    std::vector<std::string> Invalidated;
  };
  // For NEBENART the direct predecessor HAUPTART restricts, and the followers, here FARBE, become
  // invalid. The search ignores case, and results keep the spelling of the chain. The first field
  // has no restricting one, the last invalidates nothing, and the unknown GEOLOGIE gives neither.
  const std::vector<TCase> cases = {
      {"HAUPTART", "", {"NEBENART", "FARBE"}},
      {"nebenart", "HAUPTART", {"FARBE"}},
      {"FARBE", "NEBENART", {}},
      {"GEOLOGIE", "", {}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(chain->RestrictingField(c.Field), c.Restricting) << c.Field;
    TStringList invalidated;
    chain->AddInvalidatedFields(c.Field, invalidated);
    EXPECT_EQ(LinesOf(invalidated), c.Invalidated) << c.Field;
  }
  EXPECT_EQ(FieldDependencyRestriction("Sand"), "U\tSand");
}

TEST_F(FieldDependenciesTest, ChainOfOneFieldDoesNothing) {
  TGClass_FieldDependencyDef* chain = Chain("Einzeln", {"HAUPTART"});
  EXPECT_EQ(chain->RestrictingField("HAUPTART"), "");
  TStringList invalidated;
  chain->AddInvalidatedFields("HAUPTART", invalidated);
  EXPECT_EQ(invalidated.Count(), 0);
}

TEST_F(FieldDependenciesTest, FieldInTwoChainsIsHandledByEach) {
  // FARBE is the last field of the first chain and the middle one of the second. Results are
  // collected chain by chain in the order the chains were added.
  Chain("Boden", {"HAUPTART", "NEBENART", "FARBE"});
  Chain("Farbe", {"FARBTON", "FARBE", "HELLIGKEIT"});
  TStringList restricting;
  Defs->GetRestrictingFields("FARBE", restricting);
  EXPECT_EQ(LinesOf(restricting), (std::vector<std::string>{"NEBENART", "FARBTON"}));
  TStringList invalidated;
  Defs->GetInvalidatedFields("HAUPTART", invalidated);
  // Invalidation stays within a chain: HAUPTART makes FARBE invalid, but HELLIGKEIT, which follows
  // FARBE in the other chain, is not added.
  EXPECT_EQ(LinesOf(invalidated), (std::vector<std::string>{"NEBENART", "FARBE"}));
  invalidated.Clear();
  Defs->GetInvalidatedFields("farbe", invalidated);
  EXPECT_EQ(LinesOf(invalidated), (std::vector<std::string>{"HELLIGKEIT"}));
}

TEST_F(FieldDependenciesTest, EditorTextsAndStream) {
  // The guard has to stay alive for the whole test, since the class names expected below are the
  // English message texts.
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TGClass_FieldDependencyDef* chain = Chain("", {"", "KÖRNUNG"});
  // Without a name the general class text is shown; once a name is set it takes that place. The
  // entries of the chain behave the same way.
  EXPECT_EQ(chain->GetUserClassName(), "Dependency");
  chain->SetName("Körnung");
  EXPECT_EQ(chain->GetUserClassName(), "Körnung");
  TGClass_FieldDependencies* entries = chain->GetFieldDependencies();
  EXPECT_EQ(entries->FieldDependency(0)->GetUserClassName(), "Data field");
  EXPECT_EQ(entries->FieldDependency(1)->GetUserClassName(), "KÖRNUNG");
  EXPECT_EQ(entries->GetUserClassName(), "Data fields");
  EXPECT_EQ(Defs->GetUserClassName(), "Dependencies");
  TCollectionOptions options;
  Defs->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_FieldDependencyDef::StaticVarnikClass());
  EXPECT_EQ(options.HintRes, 3256);
  EXPECT_FALSE(options.OrderImportant);

  auto loaded = StreamRoundTrip(*Defs);
  ASSERT_EQ(loaded->Count(), 1);
  TStringList names;
  loaded->FieldDependencyDef(0)->GetFieldNames(names);
  // The entry without a name survives the stream too, so the positions in the chain do not shift
  // on loading.
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"", "KÖRNUNG"}));
  EXPECT_EQ(loaded->FieldDependencyDef(0)->Name(), "Körnung");
}

}  // namespace
}  // namespace varnik
