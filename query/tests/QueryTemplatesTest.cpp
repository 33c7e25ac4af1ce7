// The query templates of a database's object types, the free templates and the join text of
// table relations, as trees and template shapes compared character for character.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableRelations.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryConfiguration.h"
#include "query/QueryHelper.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/SystemQueries.h"

namespace varnik {
namespace {

// Handed as one callback to RegisterCoreClassesOnce, both by the fixture's constructor and by the
// join test that has no fixture. A new module whose classes the templates need is added here, so
// that both ways in see the same set.
void ProvideTemplateTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
  ProvideQueryClasses();
  ProvideQueryConfigurationClasses();
}

// Folds a braced list into the option set, so a case can write its options inline. An empty list
// leaves the set as default-constructed, which the tests also write as a plain {}.
TBuildQueryTemplateOptions BuildOptions(std::initializer_list<TBuildQueryTemplateOption> members) {
  TBuildQueryTemplateOptions options;
  for (TBuildQueryTemplateOption member : members) options.Include(member);
  return options;
}

// One line per node: indented by level, text, image, "*" when it carries a template.
void DumpNodes(const TGClass_VarnikTreeNode* node, std::string& text) {
  // Walks siblings in a loop and children by recursion, so a parent's line comes before its
  // children's and a null node adds nothing. The text is appended to, never cleared, which lets
  // the recursion share one string.
  for (; node != nullptr; node = node->GetNextSibling()) {
    // The line for "Head data" at level 2 starts with 2 * 2 = 4 blanks and reads "    Head data
    // (34)*". The star depends only on Data() being set, so headings such as "Drilling (171)" have
    // none.
    text += std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text() + " (" +
            std::to_string(node->GetImageIndex()) + ")" + (node->Data() != nullptr ? "*" : "") + "\n";
    // A leaf hands over null here and the loop in the nested call ends at once.
    DumpNodes(node->GetFirstChild(), text);
  }
}

// Starts at the first top-level node. The others at that level are reached as its siblings, which
// is how "Templates of the system configuration" gets into the dump beside "Standard templates".
std::string TreeWithImages(const TGClass_VarnikTree& tree) {
  std::string text;
  DumpNodes(tree.RootNode(), text);
  return text;
}

// Puts the bar before each name but the first, so no table gives an empty text, one gives the bare
// name and two give "A|B". The parentheses keep the choice of separator apart from the name that
// follows.
std::string Joined(const TGClass_GQTables& tables) {
  std::string text;
  for (std::int32_t i = 0; i < tables.Count(); ++i) text += (i > 0 ? "|" : "") + tables.TableAt(i)->TableName();
  return text;
}

// The items a template builder sets, one line each.
std::string TemplateShape(const TGClass_GQSingleQuery& single) {
  // The labels and their order are part of the expected texts in TemplateShapes. A change here has
  // to be made in each of those strings too.
  std::string text = "name=" + single.TempTemplateName + "\n";
  // Gives for example "kind=3 BOHR/ABC/17": query type, object type, table or data type, table
  // type. The query type is printed as the enumerator's number, so reordering that enumeration
  // changes the expected texts.
  text += "kind=" + std::to_string(single.QueryType()) + " " + single.TempTemplateLocType + "/" +
          single.TempTemplateTabDesc + "/" + std::to_string(single.TempTemplateTabType) + "\n";
  text += "tables=" + Joined(*single.Tables()) + "\n";
  text += "from=" + single.TemplateJoin()->From() + "\n";
  std::string where;
  // Fields are counted from 1, not from 0. An unset field still gets its separator, so a value
  // that slips to a neighbouring position shows up as a difference.
  for (std::int32_t ident = 1; ident <= 3; ++ident)
    where += (ident > 1 ? "|" : "") + single.TemplateWhereFields()->Field(ident);
  text += "where=" + where + "\n";
  std::string dest;
  // Eight positions are printed. The eighth is empty in the expected shapes, which is why those
  // lines end in a bar after the EPSG field.
  for (std::int32_t ident = 1; ident <= 8; ++ident)
    dest += (ident > 1 ? "|" : "") + single.TemplateDestFields()->Field(ident);
  text += "dest=" + dest + "\n";
  std::string visuals;
  // The brackets make blanks in the extending text visible: "SHORTNAME[ : ]" and "INVZEND[m)]"
  // follow their fields, while "LONGNAME[]" has no text after it.
  for (std::int32_t i = 0; i < single.Visuals()->Count(); ++i)
    visuals += (i > 0 ? "|" : "") + single.Visuals()->VisualAt(i)->FieldName() + "[" +
               single.Visuals()->VisualAt(i)->ExtendText() + "]";
  text += "visuals=" + visuals + "\n";
  return text;
}

// Holds one database, helper, query and tree for each test. A test fills the definitions through
// the Add methods, lets PrepareTemplates write templates into FQuery and nodes into the tree, and
// compares both as text.
class QueryTemplatesTest : public TTempFolderTest {
 protected:
  // The member initialisers at the end of the class have already run when this body starts, so
  // FDatabase exists and can be given its measurement description here.
  QueryTemplatesTest() : TTempFolderTest("templates") {
    RegisterCoreClassesOnce(&ProvideTemplateTestClasses);
    // The system structures are shared beyond this object. Remembering whether they were missing
    // lets the destructor free only what this fixture created and leave structures that were there
    // before.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    if (!FDatabase->MeasurementDescription)
      FDatabase->MeasurementDescription = CreateDatabaseMeasurementDescription(*FDatabase);
  }
  ~QueryTemplatesTest() override {
    // Members are destroyed only after this body has run. Without the explicit reset the database
    // would outlive the system structures freed on the next line.
    FDatabase.reset();
    if (FCreatedStructures) FreeSystemStructures();
  }

  TGClass_ObjectTypeDefinitions& Definitions() { return *FDatabase->ObjectTypeDefinitions; }
  TGClass_MeasurementDescription& Description() { return *DatabaseMeasurementDescription(*FDatabase); }

  // The tables are stored as descriptors only, so an object type can name tables that AddTable
  // defines later, as BuildDefinitions does. The options are a bit mask, and 0 gives a type that
  // may be created.
  void AddObjectType(std::string_view descriptor, std::string_view name, std::initializer_list<const char*> tables,
                     std::uint32_t options = 0) {
    // The collection hands back a more general type. The cast holds because the class passed in is
    // the very one cast to.
    auto* objectType = static_cast<TGClass_ObjectType*>(
        Definitions().GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    objectType->SetDisplayName(name);
    objectType->SetOptions(options);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
  }
  void AddTable(std::string_view descriptor, std::uint16_t kind, std::string_view name, std::string_view invType = "",
                bool mainTable = true) {
    TGClass_TableDescription* description = Definitions().AddCoreTableStructure(descriptor)->GetDescription();
    description->SetTab_Type(kind);
    // The enumerator is a bit position, hence the shift. The whole option word is written, so a
    // table added with mainTable false ends up with no option bit at all.
    description->SetTab_Opt(mainTable ? 1u << TGClass_TableDescription::tob_IsMainTab : 0u);
    description->SetTab_Name(name);
    description->SetTab_InvestigationType(invType);
  }
  void AddDataType(std::string_view descriptor, std::string_view name, bool longDataModel) {
    TGClass_MeasurementDataType* dataType = Description().GetDataTypes()->AddDataType(descriptor);
    dataType->DisplayName_LocalizeStrings()->SetUIString(name);
    // The data model decides the joined tables: ABC without this call leads to
    // VARNIK_MES_ABCTAB01, LDV with it to VARNIK_MES_LDVVAL01 followed by VARNIK_SYS_MESSTRS.
    if (longDataModel) dataType->TABLE_SetLDM();
  }
  // Data types are listed by name, not by object, so an investigation type can list one that was
  // never added.
  void AddInvType(std::string_view descriptor, std::initializer_list<const char*> dataTypes) {
    TGClass_MeasurementInvType* invType = Description().GetInvTypes()->AddInvType(descriptor);
    for (const char* dataType : dataTypes) invType->GetDataTypes()->AddString(dataType);
  }

  // A drilling with a head table, a layer table and a sample table whose investigation types
  // have a short-model and a long-model data type (and one the description lacks); an object
  // type that may not be created; one without tables.
  void BuildDefinitions() {
    // The order of the tables is the order of the nodes and of AllTemplates: head, its data type,
    // layers, samples, their data type. Tests that index AllTemplates depend on it.
    AddObjectType("BOHR", "Drilling", {"BHEAD", "BLAYER", "BSAMPLE"});
    AddTable("BHEAD", 1, "Head data", "BHRTYPE");
    // Without an investigation type the layer table gets a template of its own but no data-type
    // nodes below it.
    AddTable("BLAYER", 2, "Layers", "", false);
    AddTable("BSAMPLE", 8, "Samples", "PRBTYPE");
    // The graphic bit keeps this type out of the template trees. Its table GHEAD is still a core
    // table and therefore turns up in the free templates' table list.
    AddObjectType("GRAF", "Graphic", {"GHEAD"}, 1u << TGClass_ObjectType::otob_IsGraphicAttribute);
    AddTable("GHEAD", 1, "Graphic head");
    AddObjectType("LEER", "Empty", {});
    AddDataType("ABC", "Water", false);
    AddDataType("LDV", "Logs", true);
    // BHEAD's BHRTYPE has to lead to this type and on to ABC for "Water  [ABC]" to hang below
    // "Head data". ZZZ has no data type behind it and must give no node.
    AddInvType("BHR", {"ABC", "ZZZ"});
    AddInvType("PRB", {"LDV"});
  }

  // Members are built in this order and destroyed in reverse, so the settings and message guards
  // are in place before the database is created and stay until it is gone.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  // The expected trees and descriptions contain English message texts, so the language must be
  // fixed here rather than taken from the machine.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
  std::unique_ptr<TGClass_GQQueryHelper> FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  // Owns the templates in AllTemplates. The tree is declared after it and so is destroyed first,
  // before the templates its nodes carry.
  std::unique_ptr<TGClass_GQQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  std::unique_ptr<TGClass_VarnikTree> FTree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
};

// The worked example: head tables T1 and the registration table, then the table T2.
TEST(QueryTemplatesJoinTest, RelationsJoinByTheirLevels) {
  // This is a plain TEST without the fixture, so it has to register the classes itself before the
  // first CreateRoot.
  RegisterCoreClassesOnce(&ProvideTemplateTestClasses);
  auto relations = TG_Varnik::CreateRoot<TGClass_TableRelations>();
  relations->Prefix_LOC = "VARNIK_LOC_";
  // An empty text means the relation has no such column. Main and level 1 relations join on both
  // PK columns; at level 3 the FK1 of the relation before is compared with the new relation's PK1.
  const auto add = [&](const char* table, TJoinLevel level, const char* pk1, const char* pk2, const char* fk1) {
    TGClass_TableRelation* relation = relations->AddRelation();
    relation->SetTableName(table);
    relation->SetJoinLevel(level);
    relation->SetPK1(pk1);
    relation->SetPK2(pk2);
    relation->SetFK1(fk1);
  };
  add("VARNIK_LOC_T1", jl_Main, "PRJ_ID", "LOCID", "");
  // As a second main relation it is attached by LEFT JOIN, so rows of T1 without a registration
  // row stay in the result. The level 1 table below is attached by INNER JOIN, and to T1 rather
  // than to this one.
  add("VARNIK_LOC_LOCREG", jl_Main, "PRJ_ID", "LOCID", "INVID");
  add("VARNIK_LOC_T2", jl_Level1, "PRJ_ID", "LOCID", "INVID");
  // Each join is wrapped in its own pair of parentheses, so three tables open with two of them and
  // the five tables further down with four.
  const std::string example =
      "((VARNIK_LOC_T1 LEFT JOIN VARNIK_LOC_LOCREG ON (VARNIK_LOC_T1.PRJ_ID = VARNIK_LOC_LOCREG.PRJ_ID) AND "
      "(VARNIK_LOC_T1.LOCID = VARNIK_LOC_LOCREG.LOCID)) INNER JOIN VARNIK_LOC_T2 ON (VARNIK_LOC_T1.PRJ_ID = "
      "VARNIK_LOC_T2.PRJ_ID) AND (VARNIK_LOC_T1.LOCID = VARNIK_LOC_T2.LOCID))";
  EXPECT_EQ(TGClass_GQQueryHelper::BuildRelationsJoin(*relations, true), example);

  // Level 2 joins the registration table's INVID when asked, else the relation before; level 3
  // always the relation before.
  add("VARNIK_MES_ABCVAL01", jl_Level2, "INVID", "", "PARAM_DESC");
  // Its place in the list matters: level 3 takes the relation directly before it, so PARAM_DESC,
  // the FK1 of VARNIK_MES_ABCVAL01, meets TAB_DESC here.
  add("VARNIK_SYS_MESSTRS", jl_Level3, "TAB_DESC", "", "");
  const std::string level3 =
      " INNER JOIN VARNIK_SYS_MESSTRS ON VARNIK_MES_ABCVAL01.PARAM_DESC = VARNIK_SYS_MESSTRS.TAB_DESC)";
  // With true the level 2 table hangs on VARNIK_LOC_LOCREG.INVID, although VARNIK_LOC_T2 stands
  // directly before it. With false, in the next check, it hangs on VARNIK_LOC_T2.INVID and the
  // rest of the text is unchanged.
  EXPECT_EQ(TGClass_GQQueryHelper::BuildRelationsJoin(*relations, true),
            "((" + example + " INNER JOIN VARNIK_MES_ABCVAL01 ON VARNIK_LOC_LOCREG.INVID = VARNIK_MES_ABCVAL01.INVID)" +
                level3);
  EXPECT_EQ(
      TGClass_GQQueryHelper::BuildRelationsJoin(*relations, false),
      "((" + example + " INNER JOIN VARNIK_MES_ABCVAL01 ON VARNIK_LOC_T2.INVID = VARNIK_MES_ABCVAL01.INVID)" + level3);
  // No relations give an empty text, without stray parentheses.
  EXPECT_EQ(TGClass_GQQueryHelper::BuildRelationsJoin(*TG_Varnik::CreateRoot<TGClass_TableRelations>(), true), "");
}

TEST_F(QueryTemplatesTest, TreesOfLocationAndMeasurementPointQueries) {
  BuildDefinitions();
  struct TCase {
    TGQ_QueryResultType ResultType;
    TBuildQueryTemplateOptions Options;
    const char* Tree;
  };
  // The first case also fixes the empty heading for system templates: asking for them adds the
  // heading even though none was loaded.
  const TCase cases[] = {
      {gqqrt_loc, BuildOptions({bqtop_AddLOCREG, bqtop_AddUserJoins, bqtop_AddUserSQL, bqtop_AddSystemQueries}),
       "Standard templates (95)\n"
       "  All objects (126)*\n"
       "  Drilling (171)\n"
       "    Head data (34)*\n"
       "      Water  [ABC] (111)*\n"
       "    Layers (23)*\n"
       "    Samples (41)*\n"
       "      Logs  [LDV] (111)*\n"
       "  User-defined table links (125)*\n"
       "  Alternative SQL-Command (163)*\n"
       "Templates of the system configuration (95)\n"},
      // The "all objects" template is for locations only; the graphic type may not be created,
      // the empty one has no templates.
      {gqqrt_mes, BuildOptions({bqtop_AddLOCREG}),
       "Standard templates (95)\n"
       "  Drilling (171)\n"
       "    Head data (34)*\n"
       "      Water  [ABC] (111)*\n"
       "    Layers (23)*\n"
       "    Samples (41)*\n"
       "      Logs  [LDV] (111)*\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tree);
    // The result type must be set before PrepareTemplates, which reads it from the query: with the
    // same bqtop_AddLOCREG, "All objects" appears for locations and not for measurement points.
    FQuery->SetQueryResultType(c.ResultType);
    // A new tree for each case, so the dump can hold only nodes of this run.
    FTree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, c.Options);
    EXPECT_EQ(TreeWithImages(*FTree), c.Tree);
    // Every node with data is one of the query's templates, and every template has a node.
    std::size_t withData = 0;
    // Despite its name, withData counts templates, not nodes. The parent check makes sure each one
    // belongs to this query.
    for (const auto& queryTemplate : FQuery->AllTemplates) {
      EXPECT_EQ(queryTemplate->GetParentClass<TGClass_GQQuery>(), FQuery.get());
      ++withData;
    }
    const std::string tree = c.Tree;
    // The stars in the expected text are the nodes with a template: 8 in the location case and 5
    // in the measurement-point case. The count must equal the number of templates.
    EXPECT_EQ(withData, static_cast<std::size_t>(std::count(tree.begin(), tree.end(), '*')));
  }
}

TEST_F(QueryTemplatesTest, TemplateShapes) {
  BuildDefinitions();
  struct TCase {
    TGQ_QueryResultType ResultType;
    const char* Name;
    const char* Shape;
  };
  // The where fields stay on the registration table throughout, while the first three dest fields
  // move to the sample table where one is joined. The sixth dest field is SMPID for data-type
  // templates and INVID otherwise. Data-type templates carry table type 17, the others the type of
  // their own table.
  const TCase cases[] = {
      {gqqrt_loc, "Water  [ABC]",
       "name=Water  [ABC]\nkind=3 BOHR/ABC/17\n"
       "tables=VARNIK_LOC_BHEAD|VARNIK_LOC_LOCREG|VARNIK_MES_ABCTAB01\n"
       "from=((VARNIK_LOC_BHEAD LEFT JOIN VARNIK_LOC_LOCREG ON (VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_LOCREG.PRJ_ID) "
       "AND (VARNIK_LOC_BHEAD.LOCID = VARNIK_LOC_LOCREG.LOCID)) INNER JOIN VARNIK_MES_ABCTAB01 ON "
       "VARNIK_LOC_LOCREG.INVID = VARNIK_MES_ABCTAB01.INVID)\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID\n"
       "dest=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_MES_ABCTAB01.SMPID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.LONGNAME[]\n"},
      // A sample table: its own INVID, the short name, investigation name and depths.
      {gqqrt_mes, "Samples",
       "name=Samples\nkind=3 BOHR/BSAMPLE/8\n"
       "tables=VARNIK_LOC_BHEAD|VARNIK_LOC_LOCREG|VARNIK_LOC_BSAMPLE\n"
       "from=((VARNIK_LOC_BHEAD LEFT JOIN VARNIK_LOC_LOCREG ON (VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_LOCREG.PRJ_ID) "
       "AND (VARNIK_LOC_BHEAD.LOCID = VARNIK_LOC_LOCREG.LOCID)) INNER JOIN VARNIK_LOC_BSAMPLE ON "
       "(VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_BSAMPLE.PRJ_ID) AND (VARNIK_LOC_BHEAD.LOCID = "
       "VARNIK_LOC_BSAMPLE.LOCID))\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID\n"
       "dest=VARNIK_LOC_BSAMPLE.PRJ_ID|VARNIK_LOC_BSAMPLE.LOCID|VARNIK_LOC_BSAMPLE.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_LOC_BSAMPLE.INVID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.SHORTNAME[ : ]|VARNIK_LOC_BSAMPLE.INVNAME[ (]|VARNIK_LOC_BSAMPLE.INVZBEG[ - ]|"
       "VARNIK_LOC_BSAMPLE.INVZEND[m)]\n"},
      // A head table takes the registration table's INVID and LONGNAME; its main table is the
      // last joined one, here the registration table.
      {gqqrt_mes, "Head data",
       "name=Head data\nkind=3 BOHR/BHEAD/1\n"
       "tables=VARNIK_LOC_BHEAD|VARNIK_LOC_LOCREG\n"
       "from=(VARNIK_LOC_BHEAD LEFT JOIN VARNIK_LOC_LOCREG ON (VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_LOCREG.PRJ_ID) "
       "AND (VARNIK_LOC_BHEAD.LOCID = VARNIK_LOC_LOCREG.LOCID))\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID\n"
       "dest=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.LONGNAME[]\n"},
      // A long-data-model data type adds the value table and the system table.
      {gqqrt_mes, "Logs  [LDV]",
       "name=Logs  [LDV]\nkind=3 BOHR/LDV/17\n"
       "tables=VARNIK_LOC_BHEAD|VARNIK_LOC_LOCREG|VARNIK_LOC_BSAMPLE|VARNIK_MES_LDVVAL01|VARNIK_SYS_MESSTRS\n"
       "from=((((VARNIK_LOC_BHEAD LEFT JOIN VARNIK_LOC_LOCREG ON (VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_LOCREG.PRJ_ID) "
       "AND (VARNIK_LOC_BHEAD.LOCID = VARNIK_LOC_LOCREG.LOCID)) INNER JOIN VARNIK_LOC_BSAMPLE ON "
       "(VARNIK_LOC_BHEAD.PRJ_ID = VARNIK_LOC_BSAMPLE.PRJ_ID) AND (VARNIK_LOC_BHEAD.LOCID = VARNIK_LOC_BSAMPLE.LOCID)) "
       "INNER JOIN VARNIK_MES_LDVVAL01 ON VARNIK_LOC_BSAMPLE.INVID = VARNIK_MES_LDVVAL01.INVID) INNER JOIN "
       "VARNIK_SYS_MESSTRS ON VARNIK_MES_LDVVAL01.PARAM_DESC = VARNIK_SYS_MESSTRS.TAB_DESC)\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID\n"
       "dest=VARNIK_LOC_BSAMPLE.PRJ_ID|VARNIK_LOC_BSAMPLE.LOCID|VARNIK_LOC_BSAMPLE.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_MES_LDVVAL01.SMPID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.SHORTNAME[ : ]|VARNIK_LOC_BSAMPLE.INVNAME[ (]|VARNIK_LOC_BSAMPLE.INVZBEG[ - ]|"
       "VARNIK_LOC_BSAMPLE.INVZEND[m)]\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FQuery->SetQueryResultType(c.ResultType);
    // Without options only the object types' templates are built, which are all that the cases
    // look for.
    FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, {});
    const TGClass_GQSingleQuery* found = nullptr;
    for (const auto& queryTemplate : FQuery->AllTemplates)
      if (queryTemplate->TempTemplateName == c.Name) found = queryTemplate.get();
    // Has to stop the test, since the pointer is dereferenced on the next line.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(TemplateShape(*found), c.Shape);
  }
  // The frame queries find the templates by object type, table type and table.
  EXPECT_EQ(FQuery->FindObjectDataQueryTemplate("BOHR", "BSAMPLE", 8)->TempTemplateName, "Samples");
  // A data-type template is found under the data type's descriptor and 17, not under the table it
  // hangs below. The search runs on the templates left by the last case of the loop.
  EXPECT_EQ(FQuery->FindObjectDataQueryTemplate("BOHR", "LDV", 17)->TempTemplateName, "Logs  [LDV]");
}

TEST_F(QueryTemplatesTest, DescriptionsNameTheDataAndListTheTables) {
  BuildDefinitions();
  FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, {});
  // Guards the indexing below. The five are Head data, Water, Layers, Samples and Logs, in this
  // order.
  ASSERT_EQ(FQuery->AllTemplates.size(), 5u);
  EXPECT_EQ(FQuery->AllTemplates[0]->QueryDescription(),
            "For this selection the following data are interrelated.\r\n\r\n"
            "<General data> and <Head data> of object type <Drilling>.\r\n\r\n"
            "The query includes the following tables.:\r\n\r\n"
            "VARNIK_LOC_BHEAD\r\nVARNIK_LOC_LOCREG\r\n");
  // A data-type template also names the head table above it, so three names are listed instead of
  // two, and the table list grows by the data type's table. The sentence differs slightly too: "of
  // the object type" here, "of object type" above.
  EXPECT_EQ(FQuery->AllTemplates[1]->QueryDescription(),
            "For this selection the following data are interrelated.\r\n\r\n"
            "<General data>, <Head data> and <Water  [ABC]> of the object type <Drilling>.\r\n\r\n"
            "The query includes the following tables.:\r\n\r\n"
            "VARNIK_LOC_BHEAD\r\nVARNIK_LOC_LOCREG\r\nVARNIK_MES_ABCTAB01\r\n");
}

TEST_F(QueryTemplatesTest, FreeTemplatesListTheirTables) {
  BuildDefinitions();
  // Neither this table nor LINKS belongs to an object type. LINKS in the last case shows that the
  // list comes from the definitions' tables and not from the object types.
  AddTable("CALCTAB", 33, "Calculated");
  AddTable("LINKS", 24, "Links");
  struct TCase {
    TGQ_QueryResultType ResultType;
    TBuildQueryTemplateOptions Options;
    const char* Tables;
  };
  // The three registers come first, then the core tables in the order they were added. Locations
  // leave out both CALCTAB (33) and LINKS (24).
  const TCase cases[] = {
      {gqqrt_loc, BuildOptions({bqtop_AddUserJoins}), "LOCREG|FILREG|PRBREG|BHEAD|BLAYER|BSAMPLE|GHEAD"},
      {gqqrt_loc, BuildOptions({bqtop_AddUserJoins, bqtop_AddVLQTabs}),
       "LOCREG|FILREG|PRBREG|BHEAD|BLAYER|BSAMPLE|GHEAD|VLQLAYER"},
      // Measurement points take every kind but 33, and never the layer table.
      {gqqrt_mes, BuildOptions({bqtop_AddUserJoins, bqtop_AddVLQTabs}),
       "LOCREG|FILREG|PRBREG|BHEAD|BLAYER|BSAMPLE|GHEAD|LINKS"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tables);
    FQuery->SetQueryResultType(c.ResultType);
    FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, c.Options);
    // The free template is built after those of the object types, so it is the last one. The
    // reference is valid only until the next PrepareTemplates replaces the templates.
    const TGClass_GQSingleQuery& userJoin = *FQuery->AllTemplates.back();
    EXPECT_EQ(userJoin.TempTemplateName, "User-defined table links");
    EXPECT_EQ(userJoin.QueryType(), gqsqt_UserJoin);
    EXPECT_EQ(Joined(*userJoin.Tables()), c.Tables);
  }
}

TEST_F(QueryTemplatesTest, ObjectTypesThatMayNotBeCreatedGiveOnlyTheFreeTemplates) {
  AddObjectType("GRAF", "Graphic", {"GHEAD"}, 1u << TGClass_ObjectType::otob_IsGraphicAttribute);
  AddObjectType("DOCS", "Documents", {"GHEAD"}, 1u << TGClass_ObjectType::otob_IsDocumentDescription);
  AddTable("GHEAD", 1, "Graphic head");
  // Both object types are barred, so even their heading nodes must be missing. The two templates
  // left come from the two options alone.
  FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, BuildOptions({bqtop_AddLOCREG, bqtop_AddUserSQL}));
  EXPECT_EQ(TreeWithImages(*FTree),
            "Standard templates (95)\n  All objects (126)*\n  Alternative SQL-Command (163)*\n");
  EXPECT_EQ(FQuery->AllTemplates.size(), 2u);
}

TEST_F(QueryTemplatesTest, SystemTemplatesWhoseConditionsHoldAreCopied) {
  struct TFile {
    const char* Name;
    TGQ_QueryType Type;
    TGQ_QueryResultType ResultType;
    const char* Condition;
    std::initializer_list<const char*> Singles;
  };
  // Only a.VSQ passes: b.VSQ fails its user name condition, c.VSQ has the other result type and
  // d.VSQ is not a system template. A null condition means that none is stored.
  const TFile files[] = {
      {"a.VSQ", gqgqt_SysTemplate, gqqrt_loc, nullptr, {"Wells", "Springs"}},
      {"b.VSQ", gqgqt_SysTemplate, gqqrt_loc, "Username=NOBODY_AT_ALL", {"Refused"}},
      {"c.VSQ", gqgqt_SysTemplate, gqqrt_mes, nullptr, {"Points"}},
      {"d.VSQ", gqgqt_User, gqqrt_loc, nullptr, {"Stored"}},
  };
  std::filesystem::create_directories(PathOf("sys"));
  for (const TFile& file : files) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryType(file.Type);
    query->SetQueryResultType(file.ResultType);
    if (file.Condition != nullptr)
      query->QueryConfig()->QueryConditions()->AddString(file.Condition);
    for (const char* name : file.Singles) {
      TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
      single->SetQueryName(name);
      // The table name is derived from the query name, so the check at the end can tell that the
      // tables were copied along with the right query.
      single->Tables()->AddTable(std::string("T_") + name);
    }
    query->SaveToFile(PathOf(std::string("sys/") + file.Name));
  }
  // The system queries are global, so this replaces them for the whole process and not just for
  // this test. The files must have been written before.
  ReloadGlobalSystemQueries(PathOf("sys"));
  FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Templates");
  FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, BuildOptions({bqtop_AddSystemQueries}));
  // Empties the global queries before the first check, so a failing ASSERT cannot leave them
  // behind for other tests. The checks below then also show that the templates are copies that
  // outlive their source.
  ReloadGlobalSystemQueries(PathOf("none"));
  EXPECT_EQ(TreeWithImages(*FTree),
            "Standard templates (95)\nTemplates of the system configuration (95)\n  Wells (235)*\n  Springs (235)*\n");
  ASSERT_EQ(FQuery->AllTemplates.size(), 2u);
  EXPECT_EQ(Joined(*FQuery->AllTemplates[1]->Tables()), "T_Springs");
  EXPECT_EQ(FQuery->AllTemplates[1]->TempTemplateName, "Springs");
}

TEST_F(QueryTemplatesTest, ANewRunReplacesTheTemplates) {
  BuildDefinitions();
  // Six are the five templates of the object types plus "All objects", which bqtop_AddLOCREG adds.
  FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *FTree, BuildOptions({bqtop_AddLOCREG}));
  EXPECT_EQ(FQuery->AllTemplates.size(), 6u);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  FHelper->PrepareTemplates(FDatabase.get(), *FQuery, *tree, {});
  // Five and not eleven: the second run drops the earlier templates instead of appending to them.
  // With "All objects" gone, "Head data" moves up to index 0.
  EXPECT_EQ(FQuery->AllTemplates.size(), 5u);
  EXPECT_EQ(FQuery->AllTemplates[0]->TempTemplateName, "Head data");
}

}  // namespace
}  // namespace varnik
