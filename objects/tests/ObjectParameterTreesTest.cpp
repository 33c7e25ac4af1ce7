// The parameter trees and table lists of a location object: data sequences, samples, layers,
// dynamic measurement tables and pumping-test tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/measurements/InvestigationTypes.h"
#include "core/app/DataseqCalculation.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/TableDescription.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// The dynamic measurement data is a catalogue class.
void ProvideParameterTreeTestClasses() {
  // The fixture takes a single function for its classes, so this one has to call the
  // versioned-data provider itself before adding the investigation types.
  ProvideVersionedDataTestClasses();
  ProvideInvestigationTypeClasses();
}

class ObjectParameterTreesTest : public TVersionedDataObjectTest {
 protected:
  // The body may already change FDefinitions although it is declared at the end of the class,
  // since member initialisers run before the constructor body. "LAYERS" must be added before
  // Describe looks it up.
  ObjectParameterTreesTest() : TVersionedDataObjectTest("object-parameter-trees", &ProvideParameterTreeTestClasses) {
    AddTable(*FDefinitions, "LAYERS", 2, {"LOCID", "RECID", "DEPTH", "SOIL"});
    AddToType(*FDefinitions, "LAYERS");
    Describe("SNDDAT", "Data sequences");
    // The stored type has four characters on purpose: the sample tree is expected to hand back
    // just the first three, "PRB".
    Describe("SAMPLES", "Samples")->SetTab_InvestigationType("PRBX");
    Describe("LAYERS", "Layers");
    Describe("PUMPD", "Pumping test");
    // Long names in lower case tell them from the field names.
    for (TGClass_TableStructure* structure : FDefinitions->DefinitionsCoreStructures())
      for (std::int32_t i = 0; i < structure->GetFieldDefs()->FieldCount(); ++i) {
        // This covers the tables present at this point. Tables a derived fixture adds later, such
        // as "DYNM", keep the long names they were created with.
        TGClass_FieldDef* field = structure->GetFieldDefs()->FieldDef(i);
        field->SetField_Long(LowerCaseAscii(field->Field_Name()));
      }
  }

  // The descriptor must already be in the definitions, as the structure found is used directly.
  // The description is returned so that a caller can set further values on it.
  TGClass_TableDescription* Describe(const char* descriptor, const char* name) const {
    TGClass_TableDescription* description = FDefinitions->FindDefinitionsCoreStructure(descriptor)->GetDescription();
    description->SetTab_Name(name);
    return description;
  }

  // The qualified call is needed because this shorter overload hides the base method of the same
  // name, which takes the definitions as well.
  std::unique_ptr<TGClass_VarnikObject> WithSequences(std::initializer_list<const char*> names) {
    return TVersionedDataObjectTest::WithSequences(*FDefinitions, names);
  }

  // Every node as indentation and text; an entry's image is 110.
  static void AddOutline(const TGClass_VarnikTreeNodes& nodes, std::size_t depth, std::vector<std::string>& lines) {
    for (std::int32_t i = 0; i < nodes.Count(); ++i) {
      const TGClass_VarnikTreeNode* node = nodes.NodeAt(i);
      lines.push_back(std::string(depth * 2, ' ') + node->Text());
      if (node->ExtData() != nullptr) {
        EXPECT_EQ(node->GetImageIndex(), 110) << node->Text();
      }
      AddOutline(*node->Items(), depth + 1, lines);
    }
  }
  static std::vector<std::string> Outline(const TGClass_VarnikTree& tree) {
    std::vector<std::string> lines;
    AddOutline(*tree.Items(), 0, lines);
    return lines;
  }

  // Provides the English message texts for the whole test, since the expected trees contain some
  // of them. Being declared before FDefinitions, it is built first and released last.
  const TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(ObjectParameterTreesTest, DataSequenceParameters) {
  // The automatic and none entries are built from the message table, so the expectations follow
  // its wording. The trailing space stays even when there is no sequence name to put after it.
  const std::string automatic = "(" + GetResourceText(kMsgAutomatic) + ") ";
  const std::string none = GetResourceText(kMsgNoneChoice);
  // The automatic entry names the first sequence entered, "Tip", while the sequences themselves
  // are listed by name, "Friction" first. The number in the descriptor keeps the order of entry,
  // so "Tip" stays SOND0001. The automatic, none and depth entries come before the sorted part.
  // With lbtvo_SndForXY the address holds the sequence name instead of the descriptor.
  const struct {
    std::initializer_list<const char*> Sequences;
    TLTO_BuildFieldListOptions Options;
    std::vector<std::string> Expected;
  } cases[] = {
      {{}, {lbtvo_AddAuto}, {"Data sequences   [SNDDAT]", "  " + automatic}},
      {{"Tip", "Friction"},
       {lbtvo_AddAuto, lbtvo_AddKein, lbtvo_SndAddDepth},
       {"Data sequences   [SNDDAT]", "  " + automatic + "Tip", "  " + none, "  depth   [>DS:DEPTH]",
        "  Friction   [SOND0002]", "  Tip   [SOND0001]"}},
      {{"tip", "Friction"},
       {lbtvo_SndForXY},
       {"Data sequences   [SNDDAT]", "  Friction   [>DS:Friction]", "  tip   [>DS:tip]"}},
  };
  for (const auto& c : cases) {
    auto object = WithSequences(c.Sequences);
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    object->DATASEQ_BuildParameters(*tree, nullptr, c.Options, "");
    EXPECT_EQ(Outline(*tree), c.Expected);
  }

  // Without a value structure (kind 11) there is no node at all.
  auto definitions = Definitions();
  // The table is taken out of the type before the object is created. Even the automatic and none
  // entries then disappear, because they would have no heading to hang under.
  definitions->FindObjectType(kVersionedType)->DeleteCoreTableDescriptor("SNDDAT");
  auto bare = NewObject(*definitions);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  bare->DATASEQ_BuildParameters(*tree, nullptr, {lbtvo_AddAuto, lbtvo_AddKein}, "");
  EXPECT_EQ(tree->Items()->Count(), 0);

  TStringList list;
  // The list variant takes no options: it sorts by name, uses the name address and puts "9" and a
  // tab before each line.
  WithSequences({"Tip", "Friction"})->DATASEQ_AddTableNamesLV(list);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"9\tFriction [>DS:Friction]", "9\tTip [>DS:Tip]"}));
}

TEST_F(ObjectParameterTreesTest, SampleAndLayerParameters) {
  auto object = NewObject(*FDefinitions);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // The old text shows that the call sets the type itself. Further down the variable still holds
  // "PRB" when a type without samples is asked, and it must come back empty.
  std::string invType = "stale";
  object->DATASEQ_BuildSampleParameters(*tree, nullptr, invType);
  EXPECT_EQ(invType, "PRB");
  // The layers go into the same tree as a second heading. Their addresses include the table name,
  // "LAYERS:DEPTH", while sample addresses hold the field name alone.
  object->DATASEQ_BuildLayerParameters(*tree, nullptr);
  // Field long names are their names here; the keys (positions 0, 1) are left out.
  EXPECT_EQ(Outline(*tree), (std::vector<std::string>{"Samples   [SAMPLES]", "  depthfrom   [-> DEPTHFROM]",
                                                      "  depthto   [-> DEPTHTO]", "  invid   [-> INVID]",
                                                      "Layers   [LAYERS]", "  depth   [-|  LAYERS:DEPTH]",
                                                      "  soil   [-|  LAYERS:SOIL]"}));

  auto definitions = Definitions();
  definitions->FindObjectType(kVersionedType)->DeleteCoreTableDescriptor("SAMPLES");
  auto withoutSamples = NewObject(*definitions);
  auto empty = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  withoutSamples->DATASEQ_BuildSampleParameters(*empty, nullptr, invType);
  EXPECT_EQ(invType, "");
  EXPECT_EQ(empty->Items()->Count(), 0);
}

TEST_F(ObjectParameterTreesTest, TableFieldNamesByDescriptorOrKind) {
  auto object = NewObject(*FDefinitions);
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // The descriptor is found in lower case too. With lbtvo_FieldNames an entry is just prefix, dot
  // and field name, and the keys are listed here, unlike in the layer parameters.
  object->TABLES_AddFieldNames("layers", *tree, nullptr, {lbtvo_FieldNames}, "L");
  // Kind 9 finds "SAMPLES", which has no numeric field here, so the heading stays without entries.
  // It is the last line of the expected outline.
  object->TABLES_AddFieldNames(9, *tree, nullptr, {lbtvo_NumberFieldsOnly}, "");
  // With the root node as parent the heading goes below "Layers", so it appears indented and
  // before the empty "Samples" heading added earlier. The option for the delimiter turns "S." into
  // "S:".
  object->TABLES_AddFieldNames(9, *tree, tree->RootNode(), {lbtvo_TextFieldsOnly, lbtvo_PrefixDelCharDD}, "S");
  // An unknown descriptor and an unknown kind add nothing, not even a heading.
  object->TABLES_AddFieldNames("NOSUCH", *tree, nullptr, {}, "");
  object->TABLES_AddFieldNames(77, *tree, nullptr, {}, "");
  EXPECT_EQ(Outline(*tree), (std::vector<std::string>{"Layers   [LAYERS]", "  L.DEPTH", "  L.LOCID", "  L.RECID", "  L.SOIL",
                                                      "  Samples   [SAMPLES]", "    depthfrom   [S:DEPTHFROM]",
                                                      "    depthto   [S:DEPTHTO]", "    invid   [S:INVID]",
                                                      "    locid   [S:LOCID]", "    recid   [S:RECID]",
                                                      "Samples   [SAMPLES]"}));
}

class DynamicTablesTest : public ObjectParameterTreesTest {
 protected:
  DynamicTablesTest() {
    // This table holds the dynamic data as its class data. It has to be in the type before an
    // object is created, so it is added in the constructor.
    TGClass_TableStructure* holder = AddTable(*FDefinitions, "DYNM", 37, {"LOCID", "RECID"});
    holder->GetDescription()->SetTab_Name("Results");
    AddToType(*FDefinitions, "DYNM");
  }

  // An object whose dynamic data holds these tables (structure descriptor and name).
  std::unique_ptr<TGClass_VarnikObject> WithDynamicTables(
      std::initializer_list<std::pair<const char*, const char*>> tables) {
    auto object = NewObject(*FDefinitions);
    auto data = TG_Varnik::CreateRoot<TGClass_DynamicMeasurementData>();
    for (const auto& [descriptor, name] : tables) {
      auto* table = static_cast<TGClass_Table*>(data->GetDynTables()->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
      table->GetTableStructure()->GetDescription()->SetTab_Desc(descriptor);
      table->GetTableStructure()->GetDescription()->SetTab_Name(name);
      // D60 is added before D10 so that the trees, which list D10 first, prove that the fields are
      // sorted.
      for (const char* field : {"D60", "D10"}) table->GetTableStructure()->GetFieldDefs()->AddDoubleFieldDef(field, field);
    }
    // Ownership of the filled data passes to the table here, so all dynamic tables must be added
    // before this line and data must not be used after it.
    object->TABLES_TableNeeded("DYNM")->SetTableClassData(std::move(data));
    return object;
  }
};

TEST_F(DynamicTablesTest, FoundWhateverTheCase) {
  // Two descriptors differ only in case. The search ignores case and takes the first match, so
  // ">dym:sieve" finds "Sieving". The prefix is required: "SIEVE" alone finds nothing, and neither
  // does the prefix without a name.
  auto object = WithDynamicTables({{"SIEVE", "Sieving"}, {"Sieve", "Second"}, {"PROCTOR", "Proctor"}});
  const struct {
    const char* Address;
    const char* Name;
  } cases[] = {{">DYM:SIEVE", "Sieving"}, {">dym:sieve", "Sieving"}, {">DYM:proctor", "Proctor"},
               {"SIEVE", nullptr},        {">DYM:", nullptr},        {"", nullptr}};
  for (const auto& c : cases) {
    const TGClass_Table* table = object->DYNMESDATA_FindTable(c.Address);
    if (c.Name == nullptr) {
      EXPECT_EQ(table, nullptr) << c.Address;
    } else {
      ASSERT_NE(table, nullptr) << c.Address;
      EXPECT_EQ(table->GetTableStructure()->GetDescription()->Tab_Name(), c.Name) << c.Address;
    }
  }
  TStringList names;
  // The list keeps the order in which the tables were added and the spelling of their descriptors,
  // so it is neither sorted nor merged across case.
  object->DYNMESDATA_AddTableNames(names);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"71\tSieving [>DYM:SIEVE]", "71\tSecond [>DYM:Sieve]",
                                                     "71\tProctor [>DYM:PROCTOR]"}));
}

TEST_F(DynamicTablesTest, ParameterTreesWithAndWithoutPrefix) {
  auto object = WithDynamicTables({{"SIEVE", "Sieving"}, {"PROCTOR", "Proctor"}});
  const struct {
    TLTO_BuildFieldListOptions Options;
    const char* Address;
    std::vector<std::string> Expected;
  } cases[] = {
      {{lbtvo_FieldNames}, "",
       {"Sieving   [SIEVE]", "  D10", "  D60", "Proctor   [PROCTOR]", "  D10", "  D60"}},
      {{lbtvo_FieldNames, lbtvo_DynForXY}, ">dym:proctor",
       {"Proctor   [PROCTOR]", "  >DYM:PROCTOR.D10", "  >DYM:PROCTOR.D60"}},
      {{}, ">DYM:NONE", {}},
  };
  for (const auto& c : cases) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    // An empty address takes all tables in their stored order, a full one takes the matching table
    // whatever the case, and an unknown one leaves the tree empty. With lbtvo_DynForXY the field
    // entries carry the full address, such as ">DYM:PROCTOR.D10".
    object->DYNMESDATA_BuildParameters(*tree, nullptr, c.Options, c.Address);
    EXPECT_EQ(Outline(*tree), c.Expected) << c.Address;
    // Runs over the top-level headings only, which show image 71; the field entries below them
    // were checked for 110 by Outline.
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
      EXPECT_EQ(node->GetImageIndex(), 71);
  }
}

TEST_F(DynamicTablesTest, ObjectWithoutClassDataAddsNothing) {
  auto object = NewObject(*FDefinitions);
  // The table exists but was given no dynamic data. Lists and trees must then stay as they are,
  // with "kept" still in the list, and the search gives null.
  object->TABLES_TableNeeded("DYNM");
  TStringList names{"kept"};
  object->DYNMESDATA_AddTableNames(names);
  EXPECT_EQ(names.Lines(), std::vector<std::string>{"kept"});
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  object->DYNMESDATA_BuildParameters(*tree, nullptr, {}, "");
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(object->DYNMESDATA_FindTable(">DYM:SIEVE"), nullptr);
}

TEST_F(ObjectParameterTreesTest, PumpingTestTableNames) {
  auto object = NewObject(*FDefinitions);
  TStringList names;
  object->HNM_AddTableNames(names);
  EXPECT_TRUE(names.Empty());

  // The tables are entered as 2 and then 1, so the order of entry differs from the order of the
  // numbers.
  object->TTABS_AddTempTable(CatT_Pumpingtest, 2, "Second");
  object->TTABS_AddTempTable(CatT_Pumpingtest, 1, "First");
  object->HNM_AddTableNames(names);
  ASSERT_EQ(names.Count(), 2);
  TStringList lines;
  object->HNM_AddTableNamesLV(lines);
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines[0].substr(0, 3), "44\t");
  EXPECT_LE(lines[0], lines[1]);
  // The list variant is sorted, so its first line, without "44" and the tab, must be the smaller
  // of the two plain names. Comparing with the minimum avoids relying on the order of the plain
  // list.
  EXPECT_EQ(lines[0].substr(3), std::min(names[0], names[1]));
}

}  // namespace
}  // namespace varnik
