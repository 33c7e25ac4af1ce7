// The document generation over one object: the table generators, the content pass with its
// errors, the attributes, the free list, the XML form, the error summary and the run's number
// format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/Database.h"
#include "sql/VDODatabase.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/util/BoreholeTypes.h"
#include "exchange/tests/support/XmlTestSupport.h"
#include "model/tables/ExpressionEvaluator.h"

namespace varnik {
namespace {

// Shared fixture for these tests. Its member guards are constructed before the constructor body
// registers the evaluator, and they are released after the destructor body has unregistered it, so
// messages and rules are in place for as long as the evaluator is registered.
class XmlGenerationTest : public TXmlTemplateTest {
 protected:
  XmlGenerationTest() : TXmlTemplateTest("xmlgen") { RegisterFormelTreeEvaluator(); }
  ~XmlGenerationTest() override { UnregisterExpressionEvaluator(); }

  // The messages are pinned to English because the tests compare literal texts, such as "There was
  // not enough memory to create 1 of 3 sub-nodes."
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Besides being in place for the run, the rules record what they saw during it; the number
  // format test reads SeenTime and SeenDecimalSeparator from here.
  TXmlRulesGuard FRules;
};

// Each case builds a small template below the root, runs it over the records A, B and C and
// compares the whole XML, so the order and number of the nodes are checked together with their
// texts. A macro text with a leading "=" yields the rest as it stands; a bare name yields that
// field of the current record.
TEST_F(XmlGenerationTest, TableGeneratorsMultiplyInPlaceAndInRecordOrder) {
  struct Case {
    const char* Name;
    void (*Build)(TGClass_XML_Node& root);
    const char* Xml;
  };
  // The records carry the kinds a, b and a in that order, which is why a KIND column reads a, b, a
  // in the expected texts.
  const std::vector<Case> cases = {
      {"myself: three copies in its place; the siblings after it, another table node too",
       [](TGClass_XML_Node& root) {
         AddNode(root, "first", Transform_Macro, "=1");
         AddNode(*AddTableNode(root, "row", gt_multiplyMyself), "name", Transform_Macro, "NAME");
         AddNode(root, "mid", Transform_Macro, "=2");
         // A second generator behind the first shows that the pass still reaches later siblings
         // after the list has grown: "row" turns from one node into three, and "mid" and "again"
         // are handled once each after that.
         AddNode(*AddTableNode(root, "again", gt_multiplyMyself), "kind", Transform_Macro, "KIND");
       },
       "<root><first>1</first><row><name>A</name></row><row><name>B</name></row><row><name>C</name></row>"
       "<mid>2</mid><again><kind>a</kind></again><again><kind>b</kind></again><again><kind>a</kind></again></root>"},
      {"sub-nodes: each sub-node three times, its copies right after it",
       [](TGClass_XML_Node& root) {
         // Here the table node itself stays single and keeps its own text. With three records the
         // result is n, n, n, k, k, k and not n, k, n, k, since the copies are grouped by sub-node
         // and not by record.
         TGClass_XML_Node* table = AddTableNode(root, "rows", gt_multiplySubnodes);
         table->SetNodeText("kept");
         AddNode(*table, "n", Transform_Macro, "NAME");
         AddNode(*table, "k", Transform_Simple, "KIND");
       },
       "<root><rows>kept<n>A</n><n>B</n><n>C</n><k>a</k><k>b</k><k>a</k></rows></root>"},
      {"a condition selecting no record leaves the template",
       [](TGClass_XML_Node& root) {
         TGClass_XML_Node* table = AddTableNode(root, "rows", gt_multiplyMyself);
         table->XML_TransformItem()->XML_TransformItem_Table()->SetRecordCondition("$NAME$ = 'Z'");
         // The macro would give "u", so the "t" in the result proves that the template was left
         // alone and not run without a record.
         AddNode(*table, "n", Transform_Macro, "=u")->SetNodeText("t");
       },
       "<root><rows><n>t</n></rows></root>"},
      {"a condition selects with its wildcards on a copy",
       [](TGClass_XML_Node& root) {
         TGClass_XML_Node* table = AddTableNode(root, "row", gt_multiplyMyself);
         // Kind a belongs to the records A and C, so two of three copies remain, still in record
         // order.
         table->XML_TransformItem()->XML_TransformItem_Table()->SetRecordCondition("$KIND$ = 'a'");
         AddNode(*table, "n", Transform_Macro, "NAME");
       },
       "<root><row><n>A</n></row><row><n>C</n></row></root>"},
      {"a missing table stays unless the record count is checked",
       [](TGClass_XML_Node& root) {
         // As above, "t" instead of "u" shows that the content below an unresolved table node is
         // not transformed.
         AddNode(*AddTableNode(root, "stays", gt_multiplyMyself, "NONE"), "n", Transform_Macro, "=u")->SetNodeText("t");
         TGClass_XML_Node* checked = AddTableNode(root, "goes", gt_multiplyMyself, "NONE");
         // With the check switched on, the node goes together with its sub-nodes, and "after" must
         // still be transformed although the node before it has vanished.
         checked->XML_TransformItem()->XML_TransformItem_Table()->SetCheckRecordCount(true);
         AddNode(*checked, "n", Transform_Macro, "=t");
         AddNode(root, "after", Transform_Macro, "=x");
       },
       "<root><stays><n>t</n></stays><after>x</after></root>"},
      {"an empty node leaves no trace",
       [](TGClass_XML_Node& root) {
         // A lone "=" evaluates to an empty text. With no text, attributes or sub-nodes, the node
         // is left out of the XML and does not appear as an empty tag.
         AddNode(root, "empty", Transform_Macro, "=");
         AddNode(root, "full", Transform_Macro, "=v");
       },
       "<root><full>v</full></root>"},
  };
  for (const Case& c : cases) {
    // The run changes the node tree in place, so each case needs a document of its own.
    auto document = NewDocument({"A", "B", "C"});
    c.Build(*document->RootNode());
    document->RunTransformation();
    EXPECT_EQ(XmlOf(*document), c.Xml) << c.Name;
    // A missing table, an empty selection or a removed node does not count as an export error.
    EXPECT_FALSE(document->HasError()) << c.Name;
  }
}

// An evaluation error is written into the node as its text, but a text from the template takes
// precedence and hides it. Either way the following siblings are still transformed.
TEST_F(XmlGenerationTest, ContentErrorsLandInTheNodeTextOnlyWhenItIsEmpty) {
  auto document = NewDocument({"A"});
  TGClass_XML_Node& root = *document->RootNode();
  AddNode(root, "bad", Transform_Macro, "RAISE");
  AddNode(root, "kept", Transform_Simple, "RAISE")->SetNodeText("template");
  AddNode(root, "next", Transform_Macro, "=ok");
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document),
            "<root><bad>invalid inputdata: (no such field) </bad><kept>template</kept><next>ok</next></root>");
  // The indexes follow the order of adding: 0 is "bad", 1 is "kept" and 2 is "next".
  EXPECT_FALSE(root.SubNode(0)->WasTransformed()) << "a failed node is not marked transformed";
  EXPECT_TRUE(root.SubNode(2)->WasTransformed());
}

TEST_F(XmlGenerationTest, AFaultyRecordConditionLandsInTheStructureText) {
  auto document = NewDocument({"A"});
  TGClass_XML_Node* table = AddTableNode(*document->RootNode(), "rows", gt_multiplyMyself);
  // The unclosed brackets make the condition impossible to evaluate. This fails while the copies
  // are being determined, so the message goes to the table node itself and not to a sub-node.
  table->XML_TransformItem()->XML_TransformItem_Table()->SetRecordCondition("NOFIELD((");
  AddNode(*document->RootNode(), "next", Transform_Macro, "=ok");
  document->RunTransformation();
  // Just the fixed beginning and the closing bracket are compared; the part between them is the
  // evaluator's own wording.
  const std::string text = table->NodeText();
  EXPECT_TRUE(text.starts_with("Error while transforming (rows) structure. (")) << text;
  EXPECT_TRUE(text.ends_with(")")) << text;
  EXPECT_EQ(document->RootNode()->SubNode(1)->NodeText(), "ok") << "the run goes on";
}

// Layer nodes are not placed where their template stood: the template lies between "a" and "b",
// yet the three copies come after "b". Table and piezometer generators differ here, as they keep
// their place.
TEST_F(XmlGenerationTest, LayerNodesFollowTheParentsOtherSubNodes) {
  auto document = NewDocument({});
  // Depth and name are tied together, so depth 2.5 gives the name P2.5 and the output shows which
  // record fed which node.
  for (const char* depth : {"2.5", "4", "7"})
    AddTestRecord(*document->LocObj(), "LAYERS", {{"DEPTH", depth}, {"PETRO", std::string("P") + depth}});
  TGClass_XML_Node& root = *document->RootNode();
  AddNode(root, "a", Transform_Macro, "=1");
  TGClass_XML_Node* layer = AddNode(root, "layer", Transform_LayerGenerator);
  layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable("LAYERS");
  AddNode(*layer, "petro", Transform_Macro, "PETRO");
  AddNode(root, "b", Transform_Macro, "=2");
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document),
            "<root><a>1</a><b>2</b><layer><petro>P2.5</petro></layer><layer><petro>P4</petro></layer>"
            "<layer><petro>P7</petro></layer></root>");
  EXPECT_TRUE(document->TabsetToLoad().Contains(1));
}

// Rows sharing a LAYERID form one layer. The row with LAYERCNTR 0 feeds the layer node and those
// with higher counters feed its sub-layer nodes, so five rows become two layer nodes with two and
// one sub-layers.
TEST_F(XmlGenerationTest, SubLayerNodesFollowTheirLayersNodes) {
  auto document = NewDocument({});
  struct Row {
    const char* Layer;
    const char* Counter;
    const char* Petro;
  };
  for (const Row& row : std::vector<Row>{
           {"1", "0", "main1"}, {"1", "1", "c11"}, {"1", "2", "c12"}, {"2", "0", "main2"}, {"2", "1", "c21"}})
    AddTestRecord(*document->LocObj(), "COMPLAYERS",
                  {{"LAYERID", row.Layer}, {"LAYERCNTR", row.Counter}, {"PETRO", row.Petro}});
  TGClass_XML_Node* layer = AddNode(*document->RootNode(), "layer", Transform_LayerGenerator);
  layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable("COMPLAYERS");
  // The sub-layer template is added before "p" but its copies appear after it, the same rule that
  // layer nodes follow below their parent.
  TGClass_XML_Node* sub = AddNode(*layer, "sub", Transform_SubLayer);
  AddNode(*sub, "p", Transform_Macro, "PETRO");
  AddNode(*layer, "p", Transform_Macro, "PETRO");
  // Outside a layer (no master table) the sub-layer node goes.
  AddNode(*AddNode(*document->RootNode(), "alone", Transform_SubLayer), "p", Transform_Macro, "=x");
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document),
            "<root><layer><p>main1</p><sub><p>c11</p></sub><sub><p>c12</p></sub></layer>"
            "<layer><p>main2</p><sub><p>c21</p></sub></layer></root>");
}

// The piezometer data lies in temporary tables told apart by a version number. The TOURID shown is
// the version plus one: version 2 gives 3 and version 5 gives 6.
TEST_F(XmlGenerationTest, PiezometerNodesStandInTheGeneratorsPlaceWithTheirTourIDs) {
  auto document = NewDocument({});
  TGClass_VarnikObject& object = *document->LocObj();
  object.TTABS_CreateTempTableSet(CatT_Piezometer);
  for (std::int32_t version : {2, 5}) {
    TGClass_Table* piezometer = object.TTABS_FindTempTable(CatT_Piezometer, version);
    // A fatal assertion, because the next line dereferences the table.
    ASSERT_NE(piezometer, nullptr) << version;
    // Two versions receive a record, and the output has exactly two nodes, placed between "a" and
    // "b" in the order of the versions.
    piezometer->GetTableData()->AppendRecord(1, false);
  }
  TGClass_XML_Node& root = *document->RootNode();
  AddNode(root, "a", Transform_Macro, "=1");
  AddNode(*AddNode(root, "piezo", Transform_PiezoGenerator), "tour", Transform_Macro, "TOURID");
  AddNode(root, "b", Transform_Macro, "=2");
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document),
            "<root><a>1</a><piezo><tour>3</tour></piezo><piezo><tour>6</tour></piezo><b>2</b></root>");
}

// An attribute's new value replaces its content when it is not empty; otherwise the template
// content stays. An attribute whose content is still empty after that is not written.
TEST_F(XmlGenerationTest, AttributesKeepTheirTemplateOnAnEmptyValueAndVanishWhenEmpty) {
  auto document = NewDocument({"A"});
  // The node itself has nothing to transform, which shows that attributes are handled
  // independently of their node's type.
  TGClass_XML_Node* node = AddNode(*document->RootNode(), "n", Transform_Nothing);
  struct Attribute {
    const char* Name;
    const char* Content;
    TTransformItemType Type;
    const char* Macro;
  };
  // Traced through: "old" becomes "new"; "template" survives an empty value; "gone" has neither
  // content nor value and disappears; the coordinate type does not evaluate the macro text for an
  // attribute, so "t" stays; the simple type does evaluate it and gives "s".
  for (const Attribute& a : std::vector<Attribute>{{"filled", "old", Transform_Macro, "=new"},
                                                   {"kept", "template", Transform_Macro, "="},
                                                   {"gone", "", Transform_Macro, "="},
                                                   {"other", "t", Transform_WKTCoords, "=ignored"},
                                                   {"simple", "", Transform_Simple, "=s"}}) {
    TGClass_XML_Attribute* attribute = node->XML_Attributes()->AddAttribute(a.Name);
    attribute->SetContent(a.Content);
    attribute->TransformItem()->SetTransformType(a.Type);
    attribute->TransformItem()->XML_TransformItem_Macro()->SetMacroText(a.Macro);
  }
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document), "<root><n filled=\"new\" kept=\"template\" other=\"t\" simple=\"s\"/></root>");
}

// A std::bad_alloc during multiplying is caught inside the run and turned into an export error.
// The parent is then emptied completely, including "before", which had nothing to do with the
// generator, so no half-multiplied list is left behind.
TEST_F(XmlGenerationTest, OutOfMemoryWhileMultiplyingEmptiesTheParentAndRecordsTheError) {
  auto document = NewDocument({"A", "B", "C"});
  AddNode(*document->RootNode(), "before", Transform_Macro, "=1");
  AddNode(*AddTableNode(*document->RootNode(), "row", gt_multiplyMyself), "n", Transform_Macro, "NAME");
  std::int32_t copies = 0;
  // The hook runs before a copy is made. It lets the first call pass and throws at the second,
  // with three records to copy; the expected description names 1 of 3. The counter is captured by
  // reference and must outlive the run.
  document->OnBeforeMultiplyCopy = [&copies](std::int32_t) {
    if (++copies == 2) throw std::bad_alloc();
  };
  document->RunTransformation();
  EXPECT_EQ(document->RootNode()->SubNodeCount(), 0);
  // Fatal, since the lines below read the first entry of the error list.
  ASSERT_TRUE(document->HasError());
  const TGClass_XML_ExportError* error = document->ExportErrors()->Error(0);
  EXPECT_EQ(error->ErrorType(), eet_MemoryFail);
  EXPECT_EQ(error->NodeName(), "root");
  EXPECT_EQ(error->Description(), "There was not enough memory to create 1 of 3 sub-nodes.");
}

// DeleteFromParent reports a refusal by returning false and leaves the tree unchanged. It needs
// both an enclosing node and a document, because the document takes over the removed node.
TEST_F(XmlGenerationTest, RemovalNeedsAnEnclosingNodeInADocument) {
  auto document = NewDocument({});
  TGClass_XML_Node* node = AddNode(*document->RootNode(), "n", Transform_Nothing);
  EXPECT_FALSE(document->RootNode()->DeleteFromParent()) << "the root has no enclosing node";
  auto loose = TG_Varnik::CreateRoot<TGClass_XML_Node>();
  TGClass_XML_Node* looseChild = AddNode(*loose, "c", Transform_Nothing);
  EXPECT_FALSE(looseChild->DeleteFromParent()) << "outside a document";
  EXPECT_EQ(loose->SubNodeCount(), 1);
  EXPECT_TRUE(node->DeleteFromParent());
  EXPECT_TRUE(node->Deleted());
  EXPECT_EQ(document->RootNode()->SubNodeCount(), 0);
  // The raw pointer may still be read here because removal only detaches the node; its lifetime
  // now ends with the document and not with this call.
  EXPECT_EQ(node->TagName(), "n") << "kept in the free list until the document goes";
}

// The report begins with the two lines that identify the object, even when there are no errors,
// and then lists the errors in the order they were added.
TEST_F(XmlGenerationTest, SummaryReportNamesTheObjectThenEachErrorByItsType) {
  auto document = NewDocument({});
  std::unique_ptr<TStringList> empty = document->CreateSummaryErrorReport();
  EXPECT_EQ(empty->Text(), TStringList({"PRJ_ID=PRJ001", "LOCID=12"}).Text());
  document->AddExportError(eet_Sep3Litho, "layer", "code X");
  document->AddExportError(eet_XMLTransform, "", "sheet");
  document->AddExportError(eet_APIError, "", "api");
  document->AddExportError(eet_MemoryFail, "root", "memory");
  const std::unique_ptr<TStringList> report = document->CreateSummaryErrorReport();
  // The error type decides the layout. A Sep3Litho error names its node and puts the description
  // indented on a second line, the transform and API errors put a fixed sentence before it, and a
  // memory error shows its description alone, so "root" does not appear.
  EXPECT_EQ(report->Text(), TStringList({"PRJ_ID=PRJ001", "LOCID=12", "The data for node layer could not be loaded.",
                                         "  code X", "Failed to transform xml: \r\nsheet",
                                         "Failed to import to target database: \r\napi", "memory"})
                                .Text());
}

// Table types are kept as a set with the range up to 255, and a new document already contains type
// 1.
TEST_F(XmlGenerationTest, TablesToLoadAndExternalTablesAreKeptOnceAndInRange) {
  auto document = NewDocument({});
  EXPECT_TRUE(document->TabsetToLoad().Contains(1));
  EXPECT_EQ(document->TabsetToLoad().Count(), 1u);
  document->RegisterNeededTableType(255);
  // 256 is ignored without an error. The count of 2 below stands for types 1 and 255; had 256
  // wrapped round to 0, it would be 3.
  document->RegisterNeededTableType(256);
  EXPECT_TRUE(document->TabsetToLoad().Contains(255));
  EXPECT_EQ(document->TabsetToLoad().Count(), 2u);
  // Without a database no external table is known to exist.
  document->RegisterNeededExternalTable("EXT_TABLE");
  EXPECT_TRUE(document->ExternalTableNames().empty());
  // A copy carries the registrations.
  std::unique_ptr<TG_Varnik> copy = document->CreateRootClassCopy();
  EXPECT_TRUE(static_cast<TGClass_XML_Document&>(*copy).TabsetToLoad().Contains(255));
}

// PrepareDocument walks the template before the run and collects the types of the core tables it
// will read. The definitions used here give LAYERS type 2, ROWS type 5 and EXTRA type 7.
TEST_F(XmlGenerationTest, PreparationRegistersTheTablesEachTypeReads) {
  struct Case {
    const char* Name;
    void (*Build)(TGClass_XML_Node& root);
    std::vector<std::uint8_t> Types;  // beyond the general data
  };
  const std::vector<Case> cases = {
      {"a simple item's core table",
       [](TGClass_XML_Node& root) {
         AddNode(root, "n", Transform_Simple)->XML_TransformItem()->XML_TransformItem_Simple()->SetSourceTable("ROWS");
       },
       {5}},
      {"a table node's core table, an unknown one not",
       [](TGClass_XML_Node& root) {
         AddTableNode(root, "t", gt_multiplyMyself, "LAYERS");
         // A name without a definition adds no type and does not stop the preparation.
         AddTableNode(root, "u", gt_multiplyMyself, "UNKNOWN");
       },
       {2}},
      {"the tables of a macro's qualified fields, of text and condition",
       [](TGClass_XML_Node& root) {
         // A field adds a table when it is qualified: $EXTRA.NAME$ brings in 7, while the plain
         // $NAME$ brings in nothing. The condition is searched in the same way and adds 2.
         TGClass_XML_TransformItem_Macro* macro =
             AddNode(root, "m", Transform_Macro, "$EXTRA.NAME$ $NAME$")->XML_TransformItem()->XML_TransformItem_Macro();
         macro->SetMacroCondition("$LAYERS.DEPTH$ > 1");
       },
       {2, 7}},
      {"layers", [](TGClass_XML_Node& root) { AddNode(root, "l", Transform_LayerGenerator); }, {2, 19}},
      {"piezometers", [](TGClass_XML_Node& root) { AddNode(root, "p", Transform_PiezoGenerator); }, {3, 4, 5, 6}},
      {"attributes and sub-nodes too",
       [](TGClass_XML_Node& root) {
         // The node has no transformation of its own, yet its attribute adds 7 and its layer
         // sub-node adds 2 and 19, so the walk must go through both.
         TGClass_XML_Node* node = AddNode(root, "n", Transform_Nothing);
         TGClass_XML_TransformItem* item = node->XML_Attributes()->AddAttribute("a")->TransformItem();
         item->SetTransformType(Transform_Simple);
         item->XML_TransformItem_Simple()->SetSourceTable("EXTRA");
         AddNode(*node, "l", Transform_LayerGenerator);
       },
       {2, 7, 19}},
  };
  for (const Case& c : cases) {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    // Preparation looks up the types in these definitions; no connection has to be opened for it.
    database->ObjectTypeDefinitions = XmlDefinitions();
    auto document = NewDocument({});
    c.Build(*document->RootNode());
    // Preparing without a database resolves no table name. The same document is prepared again
    // below, so the first call must not block a later one.
    document->PrepareDocument(true, nullptr);
    EXPECT_EQ(document->TabsetToLoad().Count(), 1u) << c.Name << ": nothing without a database";
    document->PrepareDocument(true, database.get());
    TLTO_TabSet expected{1};
    for (std::uint8_t type : c.Types) expected.Include(type);
    EXPECT_EQ(document->TabsetToLoad(), expected) << c.Name;
  }
}

// External tables are looked up in the database itself. Preparation keeps the names that exist
// there, and the run then reads the rows whose project and location match the document's object.
TEST_F(XmlGenerationTest, ExternalTablesEnterOnlyWhenTheyExistAndGiveTheObjectsRows) {
  // SQLite accepts an empty file as a new, empty database, so the file just has to exist before
  // the connection is opened.
  PutFileText(PathOf("extern.db"), "");
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "extern");
  database->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("extern.db"), "", true);
  database->VDODatabase->VDO_ExecuteSQL("CREATE TABLE EXT_DATA (PRJ_ID VARCHAR(6), LOCID INTEGER, VAL VARCHAR(20))");
  struct Row {
    const char* Project;
    std::int64_t Location;
    const char* Value;
  };
  // The object is PRJ001 with location 12. Two of the four rows differ in one part of that key
  // each, so x1 and x2 are the values that may appear.
  for (const Row& row : std::vector<Row>{{"PRJ001", 12, "x1"}, {"PRJ001", 13, "other object"},
                                         {"PRJ001", 12, "x2"}, {"PRJ002", 12, "other project"}})
    database->VDODatabase->VDO_ExecuteSQL("INSERT INTO EXT_DATA (PRJ_ID, LOCID, VAL) VALUES (:P1, :P2, :P3)",
                                          {{"P1", std::string(row.Project)}, {"P2", row.Location}, {"P3", std::string(row.Value)}});
  database->ObjectTypeDefinitions = XmlDefinitions();

  auto document = NewDocument({});
  // The second name differs from the first in case alone; the third and fourth match no table.
  // Each of the four gets its own generator node.
  for (const char* name : {"EXT_DATA", "ext_data", "NO_TABLE", "EXT_DATA; DROP TABLE EXT_DATA"}) {
    TGClass_XML_Node* table = AddTableNode(*document->RootNode(), "ext", gt_multiplyMyself, name);
    table->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTableType(stt_ExternalTable);
    AddNode(*table, "v", Transform_Macro, "VAL");
  }
  // This must come before the run: it registers the existing tables and ties the database to the
  // document.
  document->PrepareDocument(true, database.get());
  EXPECT_EQ(document->ExternalTableNames(), std::vector<std::string>{"EXT_DATA"});
  EXPECT_EQ(document->Database(), database.get());
  document->RunTransformation();
  // The second node names the same table (ignoring case); the others name none of the object's
  // and keep their empty template.
  EXPECT_EQ(XmlOf(*document),
            "<root><ext><v>x1</v></ext><ext><v>x2</v></ext><ext><v>x1</v></ext><ext><v>x2</v></ext><ext/><ext/></root>");
  // Counting the rows afterwards shows that the table still exists with its four rows. The count
  // is compared as text because that is how it arrives in the result.
  const TVDOReadResult count = database->VDODatabase->VDO_ReadSQL("SELECT COUNT(*) FROM EXT_DATA");
  ASSERT_EQ(count.Rows.size(), 1u);
  EXPECT_EQ(count.Rows[0][0], TVDOValue(std::string("4"))) << "the unsafe name never reached SQL";
}

// Numbers in the document must use a decimal point whatever the installed settings say. The test
// installs a decimal comma, runs once successfully and once with an exception, and checks that the
// comma is in force again each time.
TEST_F(XmlGenerationTest, TheRunUsesThePointFormAndLeavesTheLocaleSettingsAlone) {
  // The settings are shared beyond this test and put back by its last line. A fatal assertion in
  // between would return early and leave the comma installed for the tests that follow.
  const LocaleSettings saved = CurrentLocaleSettings();
  LocaleSettings comma = saved;
  comma.DecimalSeparator = U',';
  comma.ThousandSeparator = U'.';
  InstallLocaleSettings(comma);
  auto document = NewDocument({"A"});
  // Column 4 is the DEPTH field that the macro below reads.
  document->LocObj()->TABLES_FindTable("ROWS")->GetRecord(0)->SetValue(4, "12.5");
  AddNode(*document->RootNode(), "n", Transform_Macro, "=v");
  AddNode(*AddTableNode(*document->RootNode(), "row", gt_multiplyMyself), "depth", Transform_Macro, "$DEPTH$");
  bool finished = false;
  document->OnTransformationFinished = [&finished](TGClass_XML_Document&) { finished = true; };
  document->RunTransformation();
  EXPECT_TRUE(finished);
  EXPECT_EQ(XmlOf(*document), "<root><n>v</n><row><depth>12.50</depth></row></root>");
  // Outside the run the same translation shows the settings in force.
  TGClass_VarnikObject& object = *document->LocObj();
  // The same record and macro give 12.50 within the run and 12,50 here, so the difference comes
  // from the settings in force and not from the stored value.
  EXPECT_EQ(object.TRANSLATE_RecordData("$DEPTH$", 0, "", object.TABLES_FindTable("ROWS")->GetRecord(0),
                                        object.TABLES_FindDataStructure("ROWS"), TSVO_TransOpts{}),
            "12,50");
  LocaleSettings point = comma;
  point.DecimalSeparator = U'.';
  // Settings passed in explicitly win over the installed ones. This display also keeps the stored
  // digits, 12.5, where the translated macro shows two decimals.
  EXPECT_EQ(object.TABLES_FindTable("ROWS")->GetRecord(0)->GetValueRealDisplay(4, &point), "12.5");
  EXPECT_EQ(object.TABLES_FindTable("ROWS")->GetRecord(0)->GetValueRealDisplay(4), "12,5");
  EXPECT_EQ(document->CalcVars(), nullptr) << "the run's variables are freed";
  const std::string time = FRules.Rules->SeenTime;
  EXPECT_EQ(time.find(','), std::string::npos) << time;
  // The time is not a fixed value, so its form is checked: either "0" or a fraction below one,
  // written with a point.
  EXPECT_TRUE(time == "0" || time.starts_with("0.")) << time;
  EXPECT_EQ(FRules.Rules->SeenDecimalSeparator, U'.');
  EXPECT_EQ(CurrentLocaleSettings().DecimalSeparator, U',');

  auto failing = NewDocument({"A"});
  // Unlike the RAISE macro, whose error ends up in the node text, this one throws an exception
  // that leaves RunTransformation. Freeing the variables and restoring the settings must therefore
  // also happen on that path.
  AddNode(*failing->RootNode(), "n", Transform_Macro, "FAIL");
  EXPECT_THROW(failing->RunTransformation(), std::runtime_error);
  EXPECT_EQ(failing->CalcVars(), nullptr);
  EXPECT_EQ(CurrentLocaleSettings().DecimalSeparator, U',');
  EXPECT_EQ(CurrentLocaleSettings().ThousandSeparator, U'.');
  InstallLocaleSettings(saved);
}

}  // namespace
}  // namespace varnik
