// The parameter tree of an object type: option groups, prefixes, variables and the
// investigation-type trees, read back as indented node texts with their images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/NamedTree.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// One line per node, two blanks of indent per level, then its text and "#" its image.
void DumpNodes(const TGClass_VarnikTreeNodes& nodes, int depth, std::vector<std::string>& lines) {
  // A node's line goes in before those of its children, so the expected lists read from parent to
  // child, and a node without items ends the recursion.
  for (std::int32_t i = 0; i < nodes.Count(); ++i) {
    const TGClass_VarnikTreeNode* node = nodes.NodeAt(i);
    lines.push_back(std::string(2 * depth, ' ') + node->Text() + " #" + std::to_string(node->GetImageIndex()));
    DumpNodes(*node->Items(), depth + 1, lines);
  }
}

std::vector<std::string> Dump(const TGClass_VarnikTree& tree) {
  std::vector<std::string> lines;
  DumpNodes(*tree.Items(), 0, lines);
  return lines;
}

using TLines = std::vector<std::string>;

// Two object types share B_HEAD: BOREHOLE adds a second head table and a sample table, WELL adds
// W_HEAD. Each test gets a new definitions set, so variables added in one test do not reach the
// next.
class DefinitionsParameterTreeTest : public TDefinitionsTest {
 protected:
  // As a member this is set up before the constructor body runs, so the texts are there when
  // CreateSystemStructures is called, and it is torn down after the destructor body.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  DefinitionsParameterTreeTest() : TDefinitionsTest("paramtree") {
    // The system structures take their long names from the texts loaded first.
    FCreatedStructures = SystemStructures() == nullptr;
    // Structures that already exist are used as they are. The flag makes the destructor free only
    // what this fixture created.
    if (FCreatedStructures) CreateSystemStructures();
    FDefinitions = NewDefinitions();
    // Keys first: the tree starts at the third field.
    AddNamedTable("B_HEAD", 1, "Head", {"LOCID", "RECID", "NAME", "DEPTH"});
    AddNamedTable("B_HEAD2", 1, "Head two", {"LOCID", "RECID", "OWNER"});
    // The "PRB" set here is what BuildInvTypeParameters returns for kind 9.
    AddNamedTable("G1SAMPLE", 9, "Samples", {"LOCID", "RECID", "SAMPLENO"})->GetDescription()->SetTab_InvestigationType(
        "PRB");
    // W_HEAD belongs to WELL alone, so it shows up only when the tables of all object types are
    // listed.
    AddNamedTable("W_HEAD", 1, "Well head", {"LOCID", "RECID", "AQUIFER"});
    FBorehole = AddType(*FDefinitions, "BOREHOLE", {"B_HEAD", "B_HEAD2", "G1SAMPLE"});
    AddType(*FDefinitions, "WELL", {"W_HEAD", "B_HEAD"});
  }
  ~DefinitionsParameterTreeTest() override {
    if (FCreatedStructures) FreeSystemStructures();
  }

  // The long name given to a field is the text expected in front of the bracket: "DEPTH" becomes
  // "DEPTH long   [DEPTH]". The structure is returned so that the caller can set more on it.
  TGClass_TableStructure* AddNamedTable(std::string_view descriptor, std::uint16_t kind, std::string_view name,
                                        const std::vector<std::string>& fields) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Name(name);
    for (const std::string& field : fields) structure->GetFieldDefs()->AddField(field, "C", 10, 0, field + " long");
    return structure;
  }

  // Variables go to BOREHOLE only, which leaves WELL as the object type without variables. The
  // descriptor is what appears after the percent sign, as in "[%AVAR]".
  TGClass_ObjectTypeVar* AddVariable(std::int32_t type, std::string_view descriptor, std::string_view name,
                                     std::string_view value = "") {
    TGClass_ObjectTypeVar* var = AddVar(*FBorehole, type, name, value);
    var->SetDescriptor(descriptor);
    return var;
  }

  // Each call fills a new tree and returns its lines as text, so nothing refers to the tree once
  // it is gone. An empty object type asks for all of them, and -1 for both variable types selects
  // no variables.
  TLines Build(std::string_view objectType, std::string_view table, std::int32_t type1, std::int32_t type2,
               TLTO_BuildFieldListOptions options) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    FDefinitions->BuildObjectTypeParameters(*tree, nullptr, objectType, table, type1, type2, options, {});
    return Dump(*tree);
  }

  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  TGClass_ObjectType* FBorehole = nullptr;
};

// NAME was added before DEPTH, yet DEPTH is expected first, and the keys LOCID and RECID do not
// appear. With lbtvo_AppendTabDesc the prefix is the summary table LOCREGHD, not the head table
// that holds the field.
TEST_F(DefinitionsParameterTreeTest, SummaryNodeHoldsEachGeneralDataTableInTurn) {
  const struct {
    TLTO_BuildFieldListOptions Options;
    TLines Expected;
  } cases[] = {
      {{lbtvo_addsummaryheadtable},
       {"Pan-object general data   [LOCREGHD] #34", "  DEPTH long   [DEPTH] #110", "  NAME long   [NAME] #110",
        "  OWNER long   [OWNER] #110"}},
      {{lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc},
       {"Pan-object general data   [LOCREGHD] #34", "  DEPTH long   [LOCREGHD.DEPTH] #110",
        "  NAME long   [LOCREGHD.NAME] #110", "  OWNER long   [LOCREGHD.OWNER] #110"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Build("BOREHOLE", {}, -1, -1, c.Options), c.Expected);
}

TEST_F(DefinitionsParameterTreeTest, HeadTablesEndWithThePrefixedProjectManagerTable) {
  const TLines lines = Build("BOREHOLE", {}, -1, -1, {lbtvo_addallheadtables});
  // Five lines for the two head tables, one for PRJMGR and at least one field of it. With fewer,
  // lines[5] could be out of range or the loop below would check nothing.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Head   [B_HEAD] #34");
  EXPECT_EQ(lines[1], "  DEPTH long   [DEPTH] #110");
  EXPECT_EQ(lines[2], "  NAME long   [NAME] #110");
  EXPECT_EQ(lines[3], "Head two   [B_HEAD2] #34");
  EXPECT_EQ(lines[4], "  OWNER long   [OWNER] #110");
  // The line has to end in "[PRJMGR] #" and the image index. That marker has 10 characters, so in
  // a line of 28 with a two-digit index it must start at 28 - 10 - 2 = 16. The name before it is
  // left open.
  EXPECT_EQ(lines[5].find("[PRJMGR] #"), lines[5].size() - std::string("[PRJMGR] #").size() -
                                             std::to_string(GetSystemStructure("PRJMGR")->GetImageIndex()).size());
  // Every project-manager field carries the table's prefix without lbtvo_AppendTabDesc.
  for (std::size_t i = 6; i < lines.size(); ++i) EXPECT_NE(lines[i].find("[PRJMGR."), std::string::npos) << lines[i];
}

TEST_F(DefinitionsParameterTreeTest, AllObjectTypesListEachGeneralDataTableOnce) {
  TLines tables;
  for (const std::string& line : Build({}, {}, -1, -1, {lbtvo_addallheadtables}))
    if (line[0] != ' ') tables.push_back(line);
  // B_HEAD is in both object types but counts once. The fourth node is left out of the comparison
  // below.
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(TLines(tables.begin(), tables.end() - 1),
            (TLines{"Head   [B_HEAD] #34", "Head two   [B_HEAD2] #34", "Well head   [W_HEAD] #34"}));
}

TEST_F(DefinitionsParameterTreeTest, CalculatedParametersByTypeSortedWithoutPageMacros) {
  AddVariable(3, "ZVAR", "Zeta");
  AddVariable(3, "AVAR", "Alpha");
  // DATUM has the requested type 3 but must be missing from the result, unlike its neighbours.
  AddVariable(3, "DATUM", "Date");
  AddVariable(3, "AVAR", "Alpha");  // same list name: dropped
  AddVariable(4, "OTHER", "Beta");
  // Of the two variables of type 7 only the one with a number as its value is expected in the
  // layer-query list.
  AddVariable(7, "VLQ", "Layer query", "16");
  AddVariable(7, "VLQX", "Not a layer value", "abc");
  // The last case asks for type 3 but gets the type 7 variable VLQ: with lbtvo_vlqlocvars the
  // given type no longer brings in Alpha and Zeta.
  const struct {
    std::int32_t Type1;
    std::int32_t Type2;
    TLTO_BuildFieldListOptions Options;
    TLines Expected;
  } cases[] = {
      {3, -1, {lbtvo_locvars},
       {"Calculated parameters   [CALCPARS] #46", "  Alpha   [%AVAR] #110", "  Zeta   [%ZVAR] #110"}},
      {-1, 4, {lbtvo_locvars}, {"Calculated parameters   [CALCPARS] #46", "  Beta   [%OTHER] #110"}},
      {-1, -1, {lbtvo_locvars}, {"Calculated parameters   [CALCPARS] #46"}},
      {3, -1, {lbtvo_locvars, lbtvo_vlqlocvars},
       {"Calculated parameters   [CALCPARS] #46", "  Layer query   [%VLQ] #110"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Build("BOREHOLE", {}, c.Type1, c.Type2, c.Options), c.Expected);
  // The node stays for an object type without variables.
  EXPECT_EQ(Build("WELL", {}, 3, -1, {lbtvo_locvars}), TLines{"Calculated parameters   [CALCPARS] #46"});
}

TEST_F(DefinitionsParameterTreeTest, SingleTableWithSpecialVariables) {
  AddVariable(4, "SMPDEPTH", "Sample depth");
  AddVariable(3, "OTHER", "Other");
  // The variables follow the fields of the table, and only type 4 was asked for, so the type 3
  // variable stays out.
  EXPECT_EQ(Build("BOREHOLE", "B_HEAD2", 4, -1, {lbtvo_addsingletable, lbtvo_AddTableLocvars}),
            (TLines{"Head two   [B_HEAD2] #34", "  OWNER long   [OWNER] #110", "  Sample depth   [%SMPDEPTH] #110"}));
  // An unknown table leaves the tree empty, without even a top node.
  EXPECT_EQ(Build("BOREHOLE", "NOSUCH", -1, -1, {lbtvo_addsingletable}), TLines{});
}

TEST_F(DefinitionsParameterTreeTest, InvestigationTypeTrees) {
  // Kind 9 returns "PRB" even when lbtvo_AddInvTables is missing and the tree stays empty.
  // BOREHOLE has no table of kind 8, so that case gives neither a type nor nodes.
  const struct {
    std::int32_t Kind;
    TLTO_BuildFieldListOptions Options;
    const char* Result;
    TLines Expected;
  } cases[] = {
      {9, {lbtvo_AddInvTables}, "PRB",
       {"Samples   [G1SAMPLE] #" + std::to_string(FDefinitions->FindDefinitionsDataStructure("G1SAMPLE")->GetImageIndex()),
        // Sorted by name and descriptor run together: the blank before "from" sorts before "%".
        "  -}   Ground description from   [%GEOLDESC_FROM] #110",
        "  -}   Ground description Ground unit   [%GEOLDESC_GROUNDUNIT] #110",
        "  -}   Ground description to   [%GEOLDESC_TO] #110", "  -}   Ground description   [%GEOLDESC] #110",
        "  -}   Summary depth   [___:%BEG+OFF] #110",
        "  SAMPLENO long   [SAMPLENO] #110"}},
      {9, {}, "PRB", {}},
      {8, {lbtvo_AddInvTables}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    EXPECT_EQ(FDefinitions->BuildInvTypeParameters(*tree, "BOREHOLE", c.Kind, c.Options), c.Result);
    EXPECT_EQ(Dump(*tree), c.Expected);
  }
}

TEST_F(DefinitionsParameterTreeTest, GeneralDataInvestigationTreeHasTablesThenSummary) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  FDefinitions->BuildInvTypeParameters(*tree, "BOREHOLE", 1, {lbtvo_AddInvTables});
  TLines tops;
  // Only top nodes are kept, and the text is cut before " #", so their images do not matter here.
  for (const std::string& line : Dump(*tree))
    if (line[0] != ' ') tops.push_back(line.substr(0, line.find(" #")));
  ASSERT_EQ(tops.size(), 4u);
  EXPECT_EQ(tops[0], "Head   [B_HEAD]");
  EXPECT_EQ(tops[3], "Pan-object general data   [LOCREGHD]");
}

}  // namespace
}  // namespace varnik
