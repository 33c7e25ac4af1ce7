// The table and field lists of a definitions set, the table list of a query, and the questions
// asked of its object types: filters, links, tables, investigation types, layer queries, ground
// descriptions and the installation check.
#include "model/definitions/DefinitionsQueries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Puts both registrations behind one function whose address can be handed to
// RegisterCoreClassesOnce.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// The tob_ names are bit positions, while SetTab_Opt takes the finished mask, hence the shifts:
// position 3 would give the mask 8. Masks can be combined with a bitwise or.
constexpr std::uint32_t kMainTab = 1u << TGClass_TableDescription::tob_IsMainTab;
constexpr std::uint32_t kUnVisible = 1u << TGClass_TableDescription::tob_UnVisible;
constexpr std::uint32_t kCalculated = 1u << TGClass_TableDescription::tob_IsCalculated;
constexpr std::uint32_t kNoDelete = 1u << TGClass_TableDescription::tob_NoDeleteRecord;
constexpr std::uint32_t kGround = 1u << TGClass_TableDescription::tob_IsClassData;

std::vector<std::string> Lines(const TStringList& list) { return list.Lines(); }

// A null entry becomes "(none)" instead of being followed, because the object list of a query
// holds null for a row that has no table structure of its own.
std::vector<std::string> Descriptors(const std::vector<TG_Varnik*>& objects) {
  std::vector<std::string> result;
  for (const TG_Varnik* object : objects) result.push_back(object != nullptr ? object->GetDescriptor() : "(none)");
  return result;
}

// One loaded configuration made up by the test: two description types and one query variable.
class TFakeGroundDescriptionConfig : public IGroundDescriptionConfig {
 public:
  explicit TFakeGroundDescriptionConfig(std::string descriptor) : FDescriptor(std::move(descriptor)) {}
  // Adds the same two names whatever the configuration's descriptor is, so a test can tell them
  // from the table's own row.
  void AddDescriptionTypesNames(TStringList& list, bool withDescriptor) const override {
    list.Add(withDescriptor ? "Soil [SOIL]" : "Soil");
    list.Add(withDescriptor ? "Rock [ROCK]" : "Rock");
  }
  // The name carries the configuration's own descriptor, so "GSASCHS3" yields "GSASCHS3.PETRO" and
  // the result shows which configuration was asked.
  void GetVLQVarNames(TStringList& list) const override { list.Add(FDescriptor + ".PETRO"); }
  // There is no layer table in this fake, so a caller gets null.
  std::unique_ptr<TGClass_TableStructure> CreateLayerTableStructure() const override { return nullptr; }

 private:
  std::string FDescriptor;
};

// Loaded layer-description configurations made up by the test: the descriptors it names are
// loaded; loading records what was asked and fails for the descriptors named to fail.
class TFakeGroundDescriptionConfigs : public TNoGroundDescriptionConfigs {
 public:
  // Decides what FindUGL finds. Tests put descriptors in directly, and CheckLoadUGL adds those it
  // loads.
  std::set<std::string> Loaded;
  // A descriptor in here makes CheckLoadUGL throw, and it is then not added to Loaded.
  std::set<std::string> Failing;
  // Holds "free" and "load " with folder and descriptor, in the order of the calls, so that tests
  // can compare the sequence.
  std::vector<std::string> Calls;

  // Creates the configuration on first demand. The map keeps its elements in place when others are
  // added, so a returned pointer stays good as long as this object lives, even after FreeAll.
  const IGroundDescriptionConfig* FindUGL(std::string_view descriptor) const override {
    if (!Loaded.contains(std::string(descriptor))) return nullptr;
    // try_emplace leaves an existing entry alone, so a second request for the same descriptor
    // returns the same object.
    auto [found, added] = FConfigs.try_emplace(std::string(descriptor), std::string(descriptor));
    return &found->second;
  }
  // Empties only Loaded. The configurations already created stay in FConfigs, but FindUGL no
  // longer returns them until they are loaded again.
  void FreeAll() override {
    Calls.push_back("free");
    Loaded.clear();
  }
  void CheckLoadUGL(const std::string& folder, std::string_view descriptor) override {
    // Recorded before the failure check, so a failed load still shows up in the sequence.
    Calls.push_back("load " + folder + std::string(descriptor));
    if (Failing.contains(std::string(descriptor))) throw EVarnikError::CreateRes(1631);
    Loaded.insert(std::string(descriptor));
  }

 private:
  // Mutable because FindUGL is const and still has to create entries.
  mutable std::map<std::string, TFakeGroundDescriptionConfig> FConfigs;
};

// Gives each test an empty definitions set and a fake set of ground description configurations.
// The fake takes the place of the registered one for the length of the test, and the destructor
// puts the former one back.
class DefinitionsQueriesTest : public ::testing::Test {
 protected:
  DefinitionsQueriesTest() {
    // The classes are registered before the first object of them is created below.
    RegisterCoreClassesOnce(&ProvideModelClasses);
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto configs = std::make_unique<TFakeGroundDescriptionConfigs>();
    // The raw pointer is taken before the move, since the registration owns the fake from then on.
    // Tests reach the fake through it to set Loaded and Failing and to read Calls.
    FConfigs = configs.get();
    FFormerConfigs = RegisterGroundDescriptionConfigs(std::move(configs));
  }
  ~DefinitionsQueriesTest() override {
    // Ends the registration of the fake, so FConfigs must not be used from here on.
    RegisterGroundDescriptionConfigs(std::move(FFormerConfigs));
    if (FCreatedStructures) FreeSystemStructures();
  }

  // Tables are given by descriptor only, so a type can name tables that are added to the set
  // later, as most tests here do. The display name is derived: "ALPHA" becomes "Type ALPHA".
  TGClass_ObjectType* AddType(std::string_view descriptor, std::initializer_list<const char*> tables,
                              std::uint32_t options = 0) {
    // The cast fits because the collection is asked to create exactly this class.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetDisplayName(std::string("Type ") + std::string(descriptor));
    objectType->SetOptions(options);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
    return objectType;
  }

  // Adds the table to the set but to no object type, so a table that no AddType call names belongs
  // to none. Names are derived: "LAYERS" is shown as "Table LAYERS" and its field "ZTO" as "Long
  // ZTO".
  TGClass_TableStructure* AddTable(std::string_view descriptor, std::uint16_t kind, std::uint32_t options = 0,
                                   std::string_view invType = "", std::initializer_list<const char*> fields = {}) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    TGClass_TableDescription* description = structure->GetDescription();
    description->SetTab_Type(kind);
    description->SetTab_Opt(options);
    description->SetTab_Name("Table " + std::string(descriptor));
    description->SetTab_InvestigationType(invType);
    for (const char* field : fields)
      structure->GetFieldDefs()->AddField(field, "C", 10, 0, std::string("Long ") + field);
    return structure;
  }

  // Being a member, it is ready before the constructor body creates the system structures.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  // Not owned; valid only while the fake is registered.
  TFakeGroundDescriptionConfigs* FConfigs = nullptr;
  std::unique_ptr<IGroundDescriptionConfigs> FFormerConfigs;
};

// ---- Table lists ----

TEST_F(DefinitionsQueriesTest, TableNamesByKindsAndOptions) {
  // ELSEWHERE is left out here on purpose: it can then turn up only in the case without an object
  // type.
  AddType("BOHRUNG", {"LOCHEAD", "HEAD2", "LAYERS", "HIDDEN", "CALC", "ODD"});
  AddTable("LOCHEAD", 1, kMainTab);
  AddTable("HEAD2", 1);
  AddTable("LAYERS", 2);
  AddTable("HIDDEN", 2, kUnVisible);
  AddTable("CALC", 2, kCalculated);
  // 300 does not fit the 8-bit kinds of a set. Cut to eight bits it would be 44, which allKinds
  // contains, so the case would fail if the kind were narrowed before the lookup.
  AddTable("ODD", 300);
  AddTable("ELSEWHERE", 2);

  struct TCase {
    const char* Name;
    const char* ObjectType;
    TLTO_TabSet Tabs;
    TLTO_BuildTableListOptions Options;
    std::vector<std::string> Expected;
  };
  TLTO_TabSet allKinds;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int kind = 0; kind <= 255; ++kind) allKinds.Include(static_cast<std::uint8_t>(kind));
  // Without lbtlo_Descriptor a row shows name and bracketed descriptor, with it the descriptor
  // alone, and an image index goes in front with a tab. The lower-case "bohrung" finds the type as
  // well. An empty object type means the whole set, while an unknown one gives nothing.
  const std::vector<TCase> cases = {
      {"image index, name and descriptor", "BOHRUNG", {1}, {lbtlo_AddImageIndex},
       {"34\tTable LOCHEAD [LOCHEAD]", "34\tTable HEAD2 [HEAD2]"}},
      {"image index and descriptor alone", "BOHRUNG", {1}, {lbtlo_AddImageIndex, lbtlo_Descriptor},
       {"34\tLOCHEAD", "34\tHEAD2"}},
      {"a kind of 300 is in no set", "bohrung", allKinds, {lbtlo_Descriptor},
       {"LOCHEAD", "HEAD2", "LAYERS", "HIDDEN", "CALC"}},
      {"unvisible left out", "BOHRUNG", {2}, {lbtlo_ExcludeUnvisible, lbtlo_Descriptor}, {"LAYERS", "CALC"}},
      {"calculated only", "BOHRUNG", {2}, {lbtlo_OnlyCalculatedTables}, {"Table CALC [CALC]"}},
      {"whole set without object type", "", {2}, {lbtlo_Descriptor, lbtlo_CoreTablesOnly},
       {"LAYERS", "HIDDEN", "CALC", "ELSEWHERE"}},
      {"unknown object type", "UNBEKANNT", allKinds, {}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    // AddTableNames appends, so this row must survive at the front. The object list holds only the
    // added rows, hence objects[i] belongs to c.Expected[i] and to row i + 1 of the list.
    list.Add("kept");
    std::vector<TG_Varnik*> objects;
    FDefinitions->AddTableNames(c.ObjectType, list, c.Tabs, c.Options, &objects);
    std::vector<std::string> expected = c.Expected;
    expected.insert(expected.begin(), "kept");
    EXPECT_EQ(Lines(list), expected);
    // Stops here on a different size, since the loop below indexes both vectors with the same i.
    ASSERT_EQ(objects.size(), c.Expected.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
      EXPECT_NE(c.Expected[i].find(objects[i]->GetDescriptor()), std::string::npos) << c.Expected[i];
    // Counting has to apply the same filters as listing: with all kinds BOHRUNG gives 5, as ODD is
    // left out of both.
    EXPECT_EQ(FDefinitions->CountTables(c.ObjectType, c.Tabs, c.Options), static_cast<std::int32_t>(c.Expected.size()));
  }

  // LOCHEAD and HEAD2 are the two tables of kind 1.
  EXPECT_EQ(FDefinitions->CountGeneralDataCoreTables("BOHRUNG"), 2);
  EXPECT_EQ(FDefinitions->CountGeneralDataCoreTables("UNBEKANNT"), 0);
}

TEST_F(DefinitionsQueriesTest, GroundDescriptionTablesListTheirDescriptionTypes) {
  AddType("BOHRUNG", {"SCHICHT"});
  AddTable("SCHICHT", 2, kGround);
  const TLTO_TabSet tabs{2};
  const TLTO_BuildTableListOptions options{lbtlo_UGL_AddDescriptionTypes, lbtlo_AddImageIndex, lbtlo_Descriptor};

  // The table is marked as a ground description, but no configuration is loaded for it, so it is
  // listed like any other table.
  TStringList withoutConfig;
  FDefinitions->AddTableNames("BOHRUNG", withoutConfig, tabs, options);
  EXPECT_EQ(Lines(withoutConfig), (std::vector<std::string>{"23\tSCHICHT"}));

  FConfigs->Loaded.insert("SCHICHT");
  TStringList list;
  std::vector<TG_Varnik*> objects;
  FDefinitions->AddTableNames("BOHRUNG", list, tabs, options, &objects);
  // The description types follow their table and take over its image index. lbtlo_Descriptor
  // shortens the row of the table only; the types keep name and bracket.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"23\tSCHICHT", "23\tSoil [SOIL]", "23\tRock [ROCK]"}));
  // The table is repeated for each of its description types, which keeps the objects in step with
  // the rows.
  EXPECT_EQ(Descriptors(objects), (std::vector<std::string>{"SCHICHT", "SCHICHT", "SCHICHT"}));
}

TEST_F(DefinitionsQueriesTest, QueryTablesListMainTablesThenTheRegisterThenTheOthers) {
  // LAYERS comes first here but last in the result, so the expected order cannot come from this
  // list alone.
  AddType("BOHRUNG", {"LAYERS", "LOCHEAD", "LINK", "SAMPLES", "HIDDENKIND"});
  AddTable("LAYERS", 2);
  AddTable("LOCHEAD", 1, kMainTab);
  // Kinds 12 and 11 are both in the requested set and still produce no row, even though LINK is
  // marked as a main table.
  AddTable("LINK", 12, kMainTab);
  AddTable("SAMPLES", 9, kMainTab);
  AddTable("HIDDENKIND", 11);
  const TLTO_TabSet tabs{1, 2, 9, 11, 12};

  TStringList list;
  list.Add("old");
  std::vector<TG_Varnik*> objects;
  FDefinitions->AddQueryObjectTypeTables("BOHRUNG", list, tabs, "VARNIK", &objects);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"VARNIK_LOC_LOCHEAD", "VARNIK_LOC_SAMPLES", "VARNIK_LOC_LOCREG",
                                                    "VARNIK_LOC_LAYERS"}));
  // The register row stands for no table structure of the set, so its object is null. It is kept
  // all the same so that rows and objects stay in step.
  EXPECT_EQ(Descriptors(objects), (std::vector<std::string>{"LOCHEAD", "SAMPLES", "(none)", "LAYERS"}));

  // Here the list and the objects are emptied first, even for an unknown type, whereas
  // AddTableNames appends to what is there.
  FDefinitions->AddQueryObjectTypeTables("UNBEKANNT", list, tabs, "VARNIK", &objects);
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(objects.empty());
}

TEST_F(DefinitionsQueriesTest, TableDisplayNames) {
  AddType("BOHRUNG", {"LOCREG", "LAYERS"});
  AddTable("LOCREG", 1);
  AddTable("LAYERS", 2);
  const TGClass_TableStructure* system = GetSystemStructure("LOCREG");
  ASSERT_NE(system, nullptr);
  // If both names were equal, the next check could not tell whether the system structure or the
  // set had supplied the name.
  ASSERT_NE(system->GetDescription()->DisplayNameCLDefault(), "Table LOCREG");

  // LOCREG exists in both places, and the name of the system structure wins over "Table LOCREG".
  EXPECT_EQ(FDefinitions->GetTableDisplayName("locreg"), system->GetDescription()->DisplayNameCLDefault());
  EXPECT_EQ(FDefinitions->GetTableDisplayName("layers"), "Table LAYERS");
  EXPECT_EQ(FDefinitions->GetTableDisplayName("NONE"), "");
}

TEST_F(DefinitionsQueriesTest, FieldListsOfTablesAndObjectTypes) {
  AddType("BOHRUNG", {"LOCHEAD", "LAYERS", "PIPES"});
  AddTable("LOCHEAD", 1, 0, "", {"LOCID", "NAME", "DEPTH"});
  AddTable("LAYERS", 2, 0, "", {"LOCID", "ZTO", "PETRO"});
  AddTable("PIPES", 6, 0, "", {"LOCID", "DIAMETER"});

  TStringList table;
  // Counted from 0, index 1 is NAME. The second 1 keeps DEPTH out, and "L" becomes the prefix in
  // "L.NAME".
  FDefinitions->GetFieldNamesExt("lochead", table, {lbtvo_FieldNames}, "L", 1, 1);
  EXPECT_EQ(Lines(table), (std::vector<std::string>{"L.NAME"}));
  // An unknown table leaves the list alone, so the one row from the call before is still there.
  FDefinitions->GetFieldNamesExt("MISSING", table, {lbtvo_FieldNames});
  EXPECT_EQ(table.Count(), 1);

  // LOCID is in both tables and listed once; the names come sorted; PIPES is not of the kinds.
  TStringList fields;
  FDefinitions->GetFieldNamesExt("BOHRUNG", TLTO_TabSet{1, 2}, fields, {lbtvo_FieldNames}, -1);
  EXPECT_EQ(Lines(fields), (std::vector<std::string>{"DEPTH", "LOCID", "NAME", "PETRO", "ZTO"}));

  THeadlessListView view;
  // The final 1 skips the first field, LOCID. Without lbtvo_FieldNames the captions are the long
  // names, and PETRO comes before ZTO although it was added after it.
  FDefinitions->ListViewUI_GetFieldNamesExt(&view.ListViewHandler(), "BOHRUNG", TLTO_TabSet{2}, {}, 1);
  ASSERT_EQ(view.Count(), 2);
  EXPECT_EQ(view.Item(0)->Caption, "Long PETRO");
  EXPECT_EQ(view.Item(1)->Caption, "Long ZTO");

  // The result must be the very field definition of LOCHEAD, not an equal one, and the name is
  // found in lower case too.
  EXPECT_EQ(FDefinitions->FindGeneralDataField("BOHRUNG", "depth"),
            FDefinitions->FindDefinitionsCoreStructure("LOCHEAD")->GetFieldDefs()->FindFieldDef("DEPTH"));
  // PETRO exists in the object type, but in LAYERS of kind 2, which is not a general data table.
  EXPECT_EQ(FDefinitions->FindGeneralDataField("BOHRUNG", "PETRO"), nullptr);
}

TEST_F(DefinitionsQueriesTest, RuntimeGraphicTable) {
  TGClass_ObjectType* objectType = AddType("BOHRUNG", {});
  struct TCase {
    const char* ObjectType;
    const char* Table;
    bool Listed;
  };
  for (const TCase& c : {TCase{"bohrung", "GRAPH1", true}, TCase{"UNBEKANNT", "GRAPH2", false}}) {
    SCOPED_TRACE(c.Table);
    // The structure is created even when the object type is unknown; only the entry in a type's
    // table list is then missing.
    TGClass_TableStructure* structure = FDefinitions->AddStructure_PrepareForGraphic(c.ObjectType, c.Table, "Graphic",
                                                                                     36, 7, kUnVisible);
    ASSERT_EQ(FDefinitions->FindDefinitionsCoreStructure(c.Table), structure);
    const TGClass_TableDescription* description = structure->GetDescription();
    EXPECT_EQ(description->DisplayNameCLDefault(), "Graphic");
    EXPECT_EQ(description->DisplayName_LocalizeStrings()->Count(), 1);
    EXPECT_EQ(description->Tab_Type(), 36);
    EXPECT_EQ(description->Tab_Language(), 7);
    EXPECT_TRUE(description->UnVisible());
    // The new structure already has its two key fields, without any field having been added by the
    // test.
    ASSERT_EQ(structure->GetFieldDefs()->Count(), 2);
    EXPECT_EQ(structure->GetFieldDefs()->FieldDef(0)->Field_Name(), "LOCID");
    EXPECT_EQ(structure->GetFieldDefs()->FieldDef(1)->Field_Name(), "RECID");
    // Both rounds look at BOHRUNG, so the second also shows that a table for an unknown type does
    // not end up with this one.
    EXPECT_EQ(objectType->CoreTableNames()->HasString(c.Table, false), c.Listed);
  }
}

// ---- Object type queries ----

TEST_F(DefinitionsQueriesTest, ObjectTypeNamesByOptionsAndDescriptors) {
  // The otob_ names are bit positions as well, turned into masks for SetOptions.
  constexpr std::uint32_t kDocuments = 1u << TGClass_ObjectType::otob_IsDocumentDescription;
  constexpr std::uint32_t kGraphic = 1u << TGClass_ObjectType::otob_IsGraphicAttribute;
  AddType("ALPHA", {});
  AddType("DOCS", {}, kDocuments);
  AddType("GSANHA", {}, kGraphic);
  AddType("BETA", {}, kDocuments | kGraphic);

  struct TCase {
    const char* Name;
    std::int32_t Type1, Type2;
    bool AddDescriptor;
    const char* Only;
    std::vector<std::string> Expected;
  };
  // Filter 7 returns the types with kDocuments, and with 5 as the second filter only BETA remains,
  // which has both bits. "$vlqtypes" goes by something other than kGraphic, since BETA has that
  // bit too and is not listed. The item list ignores case and blanks, and its order does not
  // matter: ALPHA comes first as in the set.
  const std::vector<TCase> cases = {
      {"all", -1, -1, true, "", {"Type ALPHA [ALPHA]", "Type DOCS [DOCS]", "Type GSANHA [GSANHA]", "Type BETA [BETA]"}},
      {"lower case, blanks and an empty item; set order", -1, -1, false, " beta , ,alpha ",
       {"Type ALPHA", "Type BETA"}},
      {"document descriptions", 7, -1, false, "", {"Type DOCS", "Type BETA"}},
      {"both bits", 7, 5, false, "", {"Type BETA"}},
      {"layer-query object types", -1, -1, true, "$vlqtypes", {"Type GSANHA [GSANHA]"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    FDefinitions->GetObjectTypeNames(list, c.Type1, c.Type2, c.AddDescriptor, c.Only);
    EXPECT_EQ(Lines(list), c.Expected);
  }
  EXPECT_EQ(FDefinitions->CountObjectTypes(7), 2);
  // The two filters are combined, so only BETA counts, and giving them in the opposite order to
  // the case above makes no difference.
  EXPECT_EQ(FDefinitions->CountObjectTypes(5, 7), 1);
  EXPECT_TRUE(FDefinitions->HasADCTypes());
  EXPECT_TRUE(FDefinitions->HasLayerQueryObjectTypes());
  EXPECT_TRUE(FDefinitions->HasVLQTypes());

  THeadlessListView view;
  FDefinitions->ListViewUI_GetObjectTypeNames(&view.ListViewHandler(), 7, "");
  ASSERT_EQ(view.Count(), 2);
  // The view is sorted, with BETA before DOCS although DOCS was added first. Each row carries the
  // object type itself as its data.
  EXPECT_EQ(view.Item(0)->Data.Varnik(), FDefinitions->FindObjectType("BETA"));
  EXPECT_EQ(view.Item(1)->Data.Varnik(), FDefinitions->FindObjectType("DOCS"));

  // An empty set answers no three times, so the answers above must come from the types added
  // there.
  auto plain = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  EXPECT_FALSE(plain->HasADCTypes());
  EXPECT_FALSE(plain->HasLayerQueryObjectTypes());
  EXPECT_FALSE(plain->HasVLQTypes());
}

TEST_F(DefinitionsQueriesTest, FlagsAndLinkOfOneObjectType) {
  constexpr std::uint32_t kNeedLink = 1u << TGClass_ObjectType::otob_NeedLink;
  constexpr std::uint32_t kDynamicUnits = 1u << TGClass_ObjectType::otob_HasDynamicUnits;
  // Both link tables are of kind 12. The first in the type's list is expected, even though LNK2 is
  // the one marked as a main table.
  AddType("LINKED", {"LOCHEAD", "LNK1", "LNK2"}, kNeedLink | kDynamicUnits);
  AddType("NOFLAG", {"LNK1"});
  AddType("NOTABLE", {"LOCHEAD"}, kNeedLink);
  AddTable("LOCHEAD", 1, kNoDelete);
  AddTable("LNK1", 12, 0, "GWM");
  AddTable("LNK2", 12, kMainTab, "XYZ");

  std::string link = "untouched", invType = "untouched";
  EXPECT_TRUE(FDefinitions->ObjectTypeNeedLink("linked", link, invType));
  EXPECT_EQ(link, "LNK1");
  EXPECT_EQ(invType, "GWM");
  // A link needs the flag and a table of kind 12: NOFLAG lacks the first, NOTABLE the second.
  for (const char* descriptor : {"NOFLAG", "NOTABLE", "UNBEKANNT"}) {
    std::string l = "untouched", i = "untouched";
    EXPECT_FALSE(FDefinitions->ObjectTypeNeedLink(descriptor, l, i)) << descriptor;
    // Joined so that one comparison covers both strings. On a negative answer neither may be
    // changed.
    EXPECT_EQ(l + i, "untoucheduntouched") << descriptor;
  }

  EXPECT_TRUE(FDefinitions->ObjectTypeHasDynamicUnits("LINKED"));
  EXPECT_FALSE(FDefinitions->ObjectTypeHasDynamicUnits("UNBEKANNT"));
  // The mark is set on the table LOCHEAD, not on the object type, and NOFLAG does not contain that
  // table.
  EXPECT_TRUE(FDefinitions->ObjectTypeHasNoDeleteRecordFlags("NOTABLE"));
  EXPECT_FALSE(FDefinitions->ObjectTypeHasNoDeleteRecordFlags("NOFLAG"));
  EXPECT_EQ(FDefinitions->ObjectTypeDisplayNameUILocalized("linked"), "Type LINKED");
  EXPECT_EQ(FDefinitions->ObjectTypeDisplayNameIPLocalized("UNBEKANNT"), "");

  FDefinitions->FindObjectType("LINKED")->CurrentInputCategory = "K1";
  std::string category = "x", categoryName = "x";
  FDefinitions->ObjectTypeInputCategoryInfo("LINKED", category, categoryName);
  EXPECT_EQ(category, "K1");
  // The category still holds "K1" from the call before, so the empty result shows that both
  // strings are cleared for an unknown type. ObjectTypeNeedLink, in contrast, leaves its strings
  // alone.
  FDefinitions->ObjectTypeInputCategoryInfo("UNBEKANNT", category, categoryName);
  EXPECT_EQ(category + categoryName, "");
}

TEST_F(DefinitionsQueriesTest, LinkedObjectTypesDepthFirst) {
  // The links form a cycle: A leads to B, B to C and back to A, C back to B. The walk has to end
  // in spite of it.
  AddType("A", {})->LinkedObjectTypes()->AddString("B");
  TGClass_ObjectType* b = AddType("B", {});
  b->LinkedObjectTypes()->AddString("MISSING");
  b->LinkedObjectTypes()->AddString("C");
  b->LinkedObjectTypes()->AddString("A");
  AddType("C", {})->LinkedObjectTypes()->AddString("B");
  AddType("D", {})->LinkedObjectTypes()->AddString("A");

  TStringList list;
  FDefinitions->GetLinkedObjectTypes("A", list);
  // From A the walk takes B, skips MISSING, takes C, whose link to B is already listed, and then
  // returns to B's last link, A. The starting type is thus listed when a link leads back to it.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"B", "C", "A"}));
  TStringList fromD;
  FDefinitions->GetLinkedObjectTypes("D", fromD);
  // No type links to D, so D itself is not in its own list.
  EXPECT_EQ(Lines(fromD), (std::vector<std::string>{"A", "B", "C"}));
  TStringList none;
  FDefinitions->GetLinkedObjectTypes("MISSING", none);
  EXPECT_TRUE(none.Empty());
}

TEST_F(DefinitionsQueriesTest, ObjectTypesByTables) {
  AddType("A", {"T1", "T2"});
  AddType("B", {"T2"});
  AddType("C", {"T3"});
  for (const char* table : {"T1", "T2", "T3"}) AddTable(table, 1);

  struct TCase {
    std::vector<std::string> Tables;
    std::int32_t From;
    bool All;
    const char* Names;
    std::vector<std::string> Descriptors;
  };
  // From is the index of the first table that counts. With {"T1", "T2"} and 1 only T2 is left,
  // which A and B have. With 5 none is left: "all of them" then holds for every type and "one of
  // them" for no type.
  const std::vector<TCase> cases = {
      {{"t1", "T2"}, 0, true, "Type A", {"A"}},
      {{"T1", "T2"}, 0, false, "Type A, Type B", {"A", "B"}},
      {{"T1", "T2"}, 1, true, "Type A, Type B", {"A", "B"}},
      {{"T1"}, 5, true, "Type A, Type B, Type C", {"A", "B", "C"}},
      {{"T1"}, 5, false, "", {}},
  };
  for (const TCase& c : cases) {
    TStringList tables;
    for (const std::string& table : c.Tables) tables.Add(table);
    TStringList types;
    // The old entry must be gone afterwards, also when no type matches.
    types.Add("old");
    EXPECT_EQ(FDefinitions->GetObjectTypesByTabList(tables, &types, c.From, c.All), c.Names);
    EXPECT_EQ(Lines(types), c.Descriptors);
  }
  TStringList types;
  EXPECT_EQ(FDefinitions->GetObjectTypesByTabList(&types, "T2"), "Type A, Type B");
  // A and B both contain T2, and the first of them is returned.
  EXPECT_EQ(FDefinitions->FindObjectTypeDescByTable("t2"), "A");
  EXPECT_EQ(FDefinitions->FindObjectTypeByTable("T3"), FDefinitions->FindObjectType("C"));
  EXPECT_EQ(FDefinitions->FindObjectTypeDescByTable("T9"), "");
}

TEST_F(DefinitionsQueriesTest, InvestigationTypesAndTheirRegisters) {
  AddType("A", {"HEAD", "FILTER", "SHORT", "LONG"});
  AddType("B", {"FILTER", "SAMPLES", "PROBES", "OTHER"});
  AddTable("OTHER", 16, 0, "FIL");
  AddTable("HEAD", 1, 0, "GWM");
  AddTable("FILTER", 8, 0, "FIL");
  // "FI" and "FILT" differ from "FIL" by one character in length. Neither is expected in the lists
  // below, where all the types have three characters.
  AddTable("SHORT", 16, 0, "FI");
  AddTable("LONG", 16, 0, "FILT");
  AddTable("SAMPLES", 9, 0, "prb");
  AddTable("PROBES", 16, 0, "SND");

  TStringList a;
  FDefinitions->GetObjectTypeInvTypes("A", a);
  // The order is that of the object type's table list, HEAD before FILTER, not the order in which
  // the tables were added.
  EXPECT_EQ(Lines(a), (std::vector<std::string>{"GWM", "FIL"}));
  TStringList all;
  FDefinitions->GetAllInvTypes(all);
  // FIL is used in both object types but listed once, and "prb" keeps the case in which it was
  // stored.
  EXPECT_EQ(Lines(all), (std::vector<std::string>{"GWM", "FIL", "prb", "SND"}));
  TStringList some, types;
  types.Add("B");
  types.Add("MISSING");
  // A descriptor that is not in the set is passed over and does not stop the others.
  FDefinitions->GetObjectInvTypes(types, some);
  EXPECT_EQ(Lines(some), (std::vector<std::string>{"FIL", "prb", "SND"}));

  // The stored type is "prb", so the comparison ignores case.
  EXPECT_TRUE(FDefinitions->ObjectTypeHasInvType("B", "PRB"));
  EXPECT_FALSE(FDefinitions->ObjectTypeHasInvType("A", "PRB"));

  // Kind 8 leads to rt_FILREG and kind 9 to rt_PRBREG. The other types get rt_LOCREG, including
  // "NON", which no table uses.
  struct TCase {
    const char* InvType;
    LTPRegType Expected;
  };
  // "FIL" is used by a kind-16 table and then a kind-8 table: the kind 8 decides.
  for (const TCase& c : {TCase{"fil", rt_FILREG}, TCase{"PRB", rt_PRBREG}, TCase{"GWM", rt_LOCREG},
                         TCase{"SND", rt_LOCREG}, TCase{"NON", rt_LOCREG}})
    EXPECT_EQ(FDefinitions->GetRegisterType(c.InvType), c.Expected) << c.InvType;

  EXPECT_EQ(FDefinitions->FindObjectTypeDescriptorForInvType("SND"), "B");
  EXPECT_EQ(FDefinitions->FindObjectTypeDescriptorForInvType("gwm"), "A");
  // A and B share FILTER, yet B is expected: OTHER, the first table added with this type, belongs
  // to B alone.
  EXPECT_EQ(FDefinitions->FindObjectTypeDescriptorForInvType("FIL"), "B");
  EXPECT_EQ(FDefinitions->FindObjectTypeDescriptorForInvType("NON"), "");
}

TEST_F(DefinitionsQueriesTest, LayerQueriesWithoutGroundDescription) {
  // GSANHA has two candidates, and GSASCHS3 is expected over GSALAY, the one of kind 2. PLAIN has
  // a table with the same fields as GSALAY and still gets no layer-query table.
  AddType("GSANHA", {"GSALAY", "GSASCHS3"});
  AddType("ABDBSEP3", {"SEPLAY"});
  AddType("PLAIN", {"PLAINLAY"});
  AddTable("GSALAY", 2, 0, "", {"LOCID", "ZTO", "PETRO"});
  AddTable("GSASCHS3", 19, 0, "", {"LOCID", "ZTO", "PETRO", "COLOR", "NOTE"});
  AddTable("SEPLAY", 2, 0, "", {"LOCID", "ZTO", "STRAT"});
  AddTable("PLAINLAY", 2, 0, "", {"LOCID", "ZTO", "PETRO"});
  FDefinitions->FindDefinitionsCoreStructure("GSASCHS3")->GetFieldDefs()->FindFieldDef("PETRO")->SetField_Dic("PETRO");
  FDefinitions->FindDefinitionsCoreStructure("GSASCHS3")->GetFieldDefs()->FindFieldDef("COLOR")->SetField_Dic("COLOR");
  // ZTO has a dictionary entry but is only the second field, so it must be missing from the list.
  // NOTE is the reverse case: late enough, but without an entry.
  FDefinitions->FindDefinitionsCoreStructure("GSASCHS3")->GetFieldDefs()->FindFieldDef("ZTO")->SetField_Dic("LOCID");
  FDefinitions->FindDefinitionsCoreStructure("SEPLAY")->GetFieldDefs()->FindFieldDef("STRAT")->SetField_Dic("STRAT");

  EXPECT_EQ(FDefinitions->GetLayerQueryTableDescriptor("GSANHA"), "GSASCHS3");
  EXPECT_EQ(FDefinitions->GetLayerQueryTableDescriptor("abdbsep3"), "SEPLAY");
  EXPECT_EQ(FDefinitions->GetLayerQueryTableDescriptor("PLAIN"), "");
  EXPECT_EQ(FDefinitions->GetLayerQueryTableStructure("GSANHA"),
            FDefinitions->FindDefinitionsCoreStructure("GSASCHS3"));

  // Dictionary fields from the third on, prefixed with the object type.
  TStringList fields;
  FDefinitions->GetLayerQueryFields(fields);
  // The order is that of the types and their fields, not alphabetical: PETRO stands before COLOR.
  EXPECT_EQ(Lines(fields), (std::vector<std::string>{"Long PETRO[GSANHA.PETRO]", "Long COLOR[GSANHA.COLOR]",
                                                     "Long STRAT[ABDBSEP3.STRAT]"}));
  EXPECT_FALSE(FDefinitions->GroundDescription_HasObjectStructure());
  // Without a ground description in the set the selection comes back whole.
  EXPECT_EQ(FDefinitions->GroundDescription_GetSelection("GSASCHS3.PETRO"), "GSASCHS3.PETRO");
}

TEST_F(DefinitionsQueriesTest, GroundDescriptionDecidesTheLayerQueryTable) {
  AddType("ABDBSEP3", {"SEPLAY"});
  AddType("GSANHA", {"GSASCHS3"});
  AddType("OTHER", {"LOCHEAD"});
  AddTable("SEPLAY", 2, 0, "", {"LOCID", "ZTO", "STRAT"});
  AddTable("GSASCHS3", 2, kGround, "", {"LOCID", "ZTO", "PETRO"});
  // A second ground description, added after GSASCHS3, which must not displace it.
  AddTable("LOCHEAD", 2, kGround);

  EXPECT_EQ(FDefinitions->GroundDescription_GetObjectStructureDescriptor(), "GSASCHS3");
  // The ground description overrides the type's own table: ABDBSEP3 would otherwise give SEPLAY.
  // Even an unknown type gets it.
  for (const char* objectType : {"ABDBSEP3", "OTHER", "UNBEKANNT"})
    EXPECT_EQ(FDefinitions->GetLayerQueryTableDescriptor(objectType), "GSASCHS3") << objectType;
  EXPECT_TRUE(FDefinitions->GroundDescription_Exists("gsanha"));
  // This asks about the type's own tables, so ABDBSEP3 is refused although its layer queries use
  // GSASCHS3.
  EXPECT_FALSE(FDefinitions->GroundDescription_Exists("ABDBSEP3"));
  // The field part is cut off when the table part names the ground description. That match is
  // case-sensitive, so the lower-case selection below is returned unchanged.
  EXPECT_EQ(FDefinitions->GroundDescription_GetSelection("GSASCHS3.PETRO"), "GSASCHS3");
  EXPECT_EQ(FDefinitions->GroundDescription_GetSelection("gsaschs3.petro"), "gsaschs3.petro");

  // Without its configuration the ground description gives no fields.
  TStringList fields;
  FDefinitions->GetLayerQueryFields(fields);
  EXPECT_TRUE(fields.Empty());
  FConfigs->Loaded.insert("GSASCHS3");
  FDefinitions->GetLayerQueryFields(fields);
  // The fake adds one name per call, so two equal rows mean that repeated names are not dropped.
  EXPECT_EQ(Lines(fields), (std::vector<std::string>{"GSASCHS3.PETRO", "GSASCHS3.PETRO"}));
}

TEST_F(DefinitionsQueriesTest, LoadingTheGroundDescriptionConfigurations) {
  AddTable("FIRST", 2, kGround);
  // Without the kGround mark no load is expected for this table.
  AddTable("PLAIN", 2);
  AddTable("SECOND", 2, kGround);
  AddTable("THIRD", 2, kGround);
  // Stands for a configuration from an earlier load. It must be gone after the "free" that comes
  // first.
  FConfigs->Loaded.insert("STALE");
  FConfigs->Failing.insert("SECOND");

  // The error raised for SECOND does not come out of this call, and THIRD is still loaded after
  // it.
  FDefinitions->GroundDescription_LoadConfigs("/sys/");
  EXPECT_EQ(FConfigs->Calls, (std::vector<std::string>{"free", "load /sys/FIRST", "load /sys/SECOND",
                                                        "load /sys/THIRD"}));
  EXPECT_EQ(FConfigs->Loaded, (std::set<std::string>{"FIRST", "THIRD"}));

  // A stored name that leaves the folder is raised, and nothing loaded is freed.
  FDefinitions->AddCoreTableStructure("../ESCAPE")->GetDescription()->SetTab_Type(2);
  // The mark is needed here, since tables without it are passed over, as PLAIN was.
  FDefinitions->FindDefinitionsCoreStructure("../ESCAPE")->GetDescription()->SetTab_Opt(kGround);
  FConfigs->Calls.clear();
  EXPECT_THROW(FDefinitions->GroundDescription_LoadConfigs("/sys/"), EVarnikError);
  // The bad name is the last of four ground descriptions. As not even "free" was recorded, all
  // names must be checked before the first configuration is touched.
  EXPECT_TRUE(FConfigs->Calls.empty());
  EXPECT_EQ(FConfigs->Loaded, (std::set<std::string>{"FIRST", "THIRD"}));
}

TEST_F(DefinitionsQueriesTest, InstallCheck) {
  AddType("LOCAL", {});
  // The system definitions are global, so this test may create and later free them only if there
  // are none yet.
  ASSERT_EQ(SystemObjectTypeDefinitions(), nullptr);
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypes* systemTypes = SystemObjectTypeDefinitions()->GetObjectTypes();
  auto* installed =
      static_cast<TGClass_ObjectType*>(systemTypes->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  installed->SetDescriptor("SYSTEM");

  std::vector<std::string> asked;
  TUIOnInstallObjectType& handler = VarnikUIBridge().UIOnInstallObjectType;
  // Kept so that the handler can be put back at the end, since the bridge is shared beyond this
  // test.
  const TUIOnInstallObjectType former = handler;
  EXPECT_TRUE(FDefinitions->CheckInstallObjectType("system"));
  // LOCAL exists in the tested set but not in the system definitions, and those are what count
  // here.
  EXPECT_FALSE(FDefinitions->CheckInstallObjectType("LOCAL"));

  // Notes each question as "descriptor=name" and agrees to it, so the answer is true for every
  // type that is asked about.
  handler = [&asked](std::string_view descriptor, std::string_view name) {
    asked.push_back(std::string(descriptor) + "=" + std::string(name));
    return true;
  };
  EXPECT_TRUE(FDefinitions->CheckInstallObjectType("SYSTEM"));
  EXPECT_TRUE(FDefinitions->CheckInstallObjectType("LOCAL"));
  EXPECT_TRUE(FDefinitions->CheckInstallObjectType("NOWHERE"));
  // The lambda refers to the local vector, so it must not stay in the bridge after this test
  // returns.
  handler = former;
  FreeSystemObjectTypeDefinitions();
  // SYSTEM is missing because a type that is already installed is accepted without a question.
  EXPECT_EQ(asked, (std::vector<std::string>{"LOCAL=Type LOCAL", "NOWHERE=???"}));
}

}  // namespace
}  // namespace varnik
