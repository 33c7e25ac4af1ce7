// The transform items' texts over a test object: code transformation with its binary search,
// conditions, single layer queries through a stand-in, coordinates, WKT, tree match, and the
// code lists read from a code-list database (on SQLite, through the same code as Access).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/net/CoordinateService.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/Utf8.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/tests/support/XmlTestSupport.h"
#include "exchange/xml/XmlTransformRules.h"
#include "model/tables/ExpressionEvaluator.h"
#include "objects/exports/SingleLayerQuery.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// The rules and the formula evaluator are registered outside the fixture object, so the
// constructor sets them up and the destructor withdraws them; a test that runs later starts
// without leftovers of this one.
class XmlTransformItemsTest : public TXmlTemplateTest {
 protected:
  // The raw pointer is taken before the move, because the registration owns the rules afterwards.
  // FDictionaries is already constructed when the body runs, so its address may be handed over
  // here.
  XmlTransformItemsTest() : TXmlTemplateTest("xmlitems") {
    RegisterFormelTreeEvaluator();
    auto rules = std::make_unique<TXmlTransformRules>(&FDictionaries);
    FRules = rules.get();
    RegisterXmlTransformRules(std::move(rules));
  }
  // A destructor body runs before the members are destroyed, so the rules that were given the
  // address of FDictionaries are withdrawn while the dictionaries still exist.
  ~XmlTransformItemsTest() override {
    RegisterXmlTransformRules(nullptr);
    UnregisterExpressionEvaluator();
  }

  // A node "v" of the type inside a "row" generator over ROWS.
  static TGClass_XML_Node* AddRowItem(TGClass_XML_Document& ADocument, TTransformItemType AType) {
    // The generator repeats its own element, so the expected texts hold one "row" per record of
    // ROWS, and the "v" below it is worked out anew for that record.
    TGClass_XML_Node* row = AddTableNode(*ADocument.RootNode(), "row", gt_multiplyMyself);
    return AddNode(*row, "v", AType);
  }

  // Entries are appended in the order given, duplicates included; the tests on the first match
  // rely on that.
  static void FillList(TGClass_XML_TransformNodes& AList, const std::vector<std::pair<std::string, std::string>>& AEntries) {
    for (const auto& [source, dest] : AEntries) AList.AddTransformNode(source, dest);
  }

  // The tests compare whole message texts, which hold in this one language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TTestDictionaries FDictionaries;
  // Not owned. It gives a test direct access to the registered rules and is valid until the
  // destructor replaces them.
  TXmlTransformRules* FRules = nullptr;
};

// Unsorted on purpose, with a duplicate and a code differing only in case.
const std::vector<std::pair<std::string, std::string>> kUnsortedList = {
    {"b", "B1"}, {"a", "A1"}, {"a", "A2"}, {"C", "c1"}, {"Z", "z1"}};

// The plain look-up and the binary search must agree on awkward keys. For "a" both have to give
// A1, the earlier of two equal keys, and "c" must not find "C".
TEST_F(XmlTransformItemsTest, BothLookUpsGiveTheFirstExactMatchInStoredOrder) {
  auto list = TG_Varnik::CreateRoot<TGClass_XML_TransformNodes>();
  FillList(*list, kUnsortedList);
  const struct {
    const char* Key;
    const char* Expected;
  } cases[] = {{"a", "A1"}, {"b", "B1"}, {"C", "c1"}, {"Z", "z1"}, {"c", ""}, {"A", ""}, {"", ""}, {"zz", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(list->TryTransform(c.Key), c.Expected) << c.Key;
    // The search works on sorted keys, in which the two "a" entries lie side by side. It therefore
    // has to settle on the one stored first, not on whichever it happens to hit.
    EXPECT_EQ(list->FindSorted(c.Key), c.Expected) << c.Key;
  }
  // The search has to sort an index of its own. Reordering the entries themselves would put "C" in
  // front and change which duplicate counts as first.
  EXPECT_EQ(list->Entry(0)->SourceKey(), "b") << "the stored order stays";
  // The index follows a changed list.
  list->AddTransformNode("0", "zero");
  // The index was already in use when "0" was added, and "0" sorts before the other keys, so an
  // index kept from the earlier calls would miss it.
  EXPECT_EQ(list->FindSorted("0"), "zero");
}

// The five records cover two hits, a key differing in case, an unknown key and an empty one.
TEST_F(XmlTransformItemsTest, SimpleItemsTranslateTheMacroThroughTheirListOncePerCopy) {
  auto document = NewDocument({"a", "b", "A", "c", ""});
  TGClass_XML_Node* node = AddRowItem(*document, Transform_Simple);
  TGClass_XML_TransformItem_Simple& simple = *node->XML_TransformItem()->XML_TransformItem_Simple();
  simple.SetMacroText("$NAME$");
  FillList(*simple.InternalTransformNodes(), kUnsortedList);
  document->RunTransformation();
  // A key without a match gives an empty text, and an empty "v" is left out, which is why three
  // rows close without content. B1 in the second row shows that the first row's look-up did not
  // use up the list.
  EXPECT_EQ(XmlOf(*document), "<root><row><v>A1</v></row><row><v>B1</v></row><row/><row/><row/></root>");

  auto standalone = TG_Varnik::CreateRoot<TGClass_XML_TransformItem_Simple>();
  FillList(*standalone->InternalTransformNodes(), kUnsortedList);
  // The look-up also clears the item's list, so a second call on the same item finds nothing, even
  // for a key that matched before.
  EXPECT_EQ(standalone->TransformKeys("a"), "A1");
  EXPECT_EQ(standalone->InternalTransformNodes()->Count(), 0) << "emptied after its look-up";
  EXPECT_EQ(standalone->TransformKeys("a"), "");
}

TEST_F(XmlTransformItemsTest, ConditionsDecideWhetherTheMacroIsTranslated) {
  // With the decimal comma in force, the expected "2.50" proves that macro values are written with
  // a point whatever the settings say.
  const TDecimalCommaGuard comma;
  auto document = NewDocument({"a", "b", "c"});
  const char* depths[] = {"2.5", "0", ""};
  // Field 4 is the one $DEPTH$ reads. The three values stand for a condition that holds, one that
  // fails and one that has no number to compare.
  for (std::int32_t i = 0; i < 3; ++i) document->LocObj()->TABLES_FindTable("ROWS")->GetRecord(i)->SetValue(4, depths[i]);
  TGClass_XML_Node* node = AddRowItem(*document, Transform_Macro);
  node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText("$NAME$ $DEPTH$");
  // Row a passes with 2.5 > 1 and row b fails with 0 > 1. The empty depth of row c leaves nothing
  // on the left side, and the suffix names false as the answer for such an error.
  node->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroCondition("$DEPTH$ > 1 [OnError:Result=false]");
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document), "<root><row><v>a 2.50</v></row><row/><row/></root>");

  // A condition that cannot be evaluated fails the node, not the run.
  auto failing = NewDocument({"a"});
  TGClass_XML_Node* failed = AddRowItem(*failing, Transform_Macro);
  failed->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText("$NAME$");
  // After the replacement this reads "a >", a comparison without a right side, and there is no
  // suffix that would turn the error into false.
  failed->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroCondition("$NAME$ >");
  failing->RunTransformation();
  // The node must carry some text, but not the "a" it would have with a condition that holds. The
  // wording of that text is left open here.
  EXPECT_FALSE(failing->RootNode()->SubNode(0)->SubNode(0)->NodeText().empty());
  EXPECT_NE(failing->RootNode()->SubNode(0)->SubNode(0)->NodeText(), "a");
  // The evaluation must leave the decimal setting as it was, also after a condition that failed.
  EXPECT_TRUE(TDecimalCommaGuard::InForce());
}

// Answers the position of the condition equal to the field's value, and notes what it saw.
class TStandInLayerQuery : public ISingleLayerQuery {
 public:
  // Conditions are compared with the field's value as plain text, not evaluated as clauses. The
  // result is a zero-based position, so for the conditions x, b, a, b the value "b" gives 1 and
  // not 3.
  std::int32_t ExecuteSingleClausel(const TGClass_Record& ARecord, const TGClass_TableStructure&,
                                    std::string_view ASourceField, const std::vector<std::string>& AConditions) override {
    // Overwritten by each call, so it shows the field of the last call, while Calls adds up over
    // the run.
    SeenField = std::string(ASourceField);
    ++Calls;
    const std::string value = ARecord.GetValue(ARecord.FindFieldIndex(ASourceField));
    for (std::size_t i = 0; i < AConditions.size(); ++i)
      if (AConditions[i] == value) return static_cast<std::int32_t>(i);
    // Zero is a valid position, so "no condition holds" needs a negative value.
    return -1;
  }
  std::string SeenField;
  std::int32_t Calls = 0;
};

TEST_F(XmlTransformItemsTest, SingleLayerQueriesGiveTheDestKeyOfTheFirstConditionThatHolds) {
  // The test needs the same document twice, once with a query registered and once without, and a
  // run changes the document it works on.
  auto makeDocument = [this] {
    auto document = NewDocument({"a", "b", "z"});
    // The query answers with a position, which the item turns into the dest key stored there: "a"
    // is at position 2 and gives A, "b" is at 1 and gives B instead of the later B2, "z" matches
    // nothing.
    TGClass_XML_TransformItem_SLQ& item = *AddRowItem(*document, Transform_SingleLayerQuery)->XML_TransformItem()->XML_TransformItem_SLQ();
    item.SetSourceField("NAME");
    for (const auto& [condition, dest] : std::vector<std::pair<std::string, std::string>>{{"x", "X"}, {"b", "B"}, {"a", "A"}, {"b", "B2"}})
      item.SingleLayerQuerys()->AddCondition(condition, dest);
    // Without a record the item asks nothing.
    AddNode(*document->RootNode(), "top", Transform_SingleLayerQuery)->XML_TransformItem()->XML_TransformItem_SLQ()->SingleLayerQuerys()->AddCondition("a", "never");
    return document;
  };
  auto standIn = std::make_unique<TStandInLayerQuery>();
  // The slot takes ownership in the next statement, so the pointer is kept here to read the notes.
  // It may be used until the slot is emptied further down.
  TStandInLayerQuery* seen = standIn.get();
  // The slot outlives this test. Its former content is held here and put back at the end.
  std::unique_ptr<ISingleLayerQuery> former = SingleLayerQuerySlot().Replace(std::move(standIn));
  auto document = makeDocument();
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document), "<root><row><v>A</v></row><row><v>B</v></row><row/></root>");
  EXPECT_EQ(seen->SeenField, "NAME");
  // One call per row makes three. A fourth would mean that "top", which lies outside the row
  // generator, had been asked as well.
  EXPECT_EQ(seen->Calls, 3);

  SingleLayerQuerySlot().Replace(nullptr);
  auto unregistered = makeDocument();
  unregistered->RunTransformation();
  // Without a registered query the items stay empty and the run still completes.
  EXPECT_EQ(XmlOf(*unregistered), "<root><row/><row/><row/></root>");
  SingleLayerQuerySlot().Replace(std::move(former));
}

// The content runs from the first opening to the first closing bracket, and commas become blanks.
// In the polygon the inner bracket therefore stays, and comma plus blank give two blanks. Text
// without brackets is taken whole and trimmed; a bracket left open gives nothing.
TEST_F(XmlTransformItemsTest, WKTCoordinatesAreTheFirstBracketsContentWithBlanks) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"POINT (3.5 4.25)", "3.5 4.25"},
      {"  3.5,4.25  ", "3.5 4.25"},
      {"POLYGON ((1 2, 3 4))", "(1 2  3 4"},
      {"POINT (1 2", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // No records are needed, since the node hangs directly below the root and its text holds no
    // field macro.
    auto document = NewDocument({});
    AddNode(*document->RootNode(), "wkt", Transform_WKTCoords)->XML_TransformItem()->XML_TransformItem_WKTCoords()->SetMacroText(c.Text);
    document->RunTransformation();
    EXPECT_EQ(document->RootNode()->SubNode(0)->NodeText(), c.Expected) << c.Text;
  }
}

TEST_F(XmlTransformItemsTest, CoordinatesAreConvertedWithTwelveDigitsAndThePoint) {
  // The expected figures come from the converter itself, so the test checks how the item reads,
  // passes on and writes values, not the accuracy of the projection.
  const TEGISFormatConverter converter;
  double x = 0, y = 0, z = 0;
  // An assertion rather than an expectation, because the texts built from x, y and z mean nothing
  // if the conversion fails.
  ASSERT_TRUE(converter.CoordConvert3D(4326, 25832, 9, 51, 120.5, x, y, z));
  const std::string planar = FloatToStrPoint12(x) + " " + FloatToStrPoint12(y);
  // Were both figures whole numbers, a wrong decimal separator could not show in the cases below.
  ASSERT_NE(planar.find('.'), std::string::npos) << "the figures show the separator";
  const struct {
    const char* Source;
    const char* Dest;
    const char* X;
    const char* Y;
    const char* Z;
    // With 2D a given height is appended unconverted, as in "120.5"; with 3D the converted height
    // is written. An empty height adds nothing in the 2D cases.
    TZCOORDOption Option;
    // A string and not a character pointer, because the figures are put together at run time.
    // Empty means that the item gives up on the input as a whole instead of writing part of a
    // position.
    std::string Expected;
  } cases[] = {
      {"4326", "25832", "9", "51", "", zco_use2D, planar},
      {"4326", "25832", "9", "51", "120.5", zco_use2D, planar + " 120.5"},
      {"4326", "25832", "9", "51", "120.5", zco_Use3D, planar + " " + FloatToStrPoint12(z)},
      {"WGS84", "25832", "9", "51", "", zco_use2D, planar},  // through the code list
      {"wgs84", "25832", "9", "51", "", zco_use2D, ""},
      {"4326.0", "25832", "9", "51", "", zco_use2D, ""},
      {"", "25832", "9", "51", "", zco_use2D, ""},
      {"4326", "UTM", "9", "51", "", zco_use2D, ""},
      {"4326", "25832", "9,0", "51", "", zco_use2D, ""},
      {"4326", "25832", "9", "", "", zco_use2D, ""},
      {"4326", "25832", "9", "51", "high", zco_use2D, ""},
      {"990009", "25832", "9", "51", "", zco_use2D, ""},
  };
  // Decimal commas in the shown settings change nothing of the run.
  const TDecimalCommaGuard comma;
  for (const auto& c : cases) {
    auto document = NewDocument({});
    TGClass_XML_Node* node = AddNode(*document->RootNode(), "pos", Transform_Coord);
    TGClass_XML_TransformItem_Coord& coord = *node->XML_TransformItem()->XML_TransformItem_Coord();
    // The identifiers may be numbers or keys of the code list. "WGS84" becomes 4326 through the
    // list, while "wgs84" and "4326.0" are neither and give an empty text.
    coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceEPSGIdent, c.Source);
    coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_DestEPSGIdent, c.Dest);
    coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordXIdent, c.X);
    coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordYIdent, c.Y);
    coord.SetMacro(TGClass_XML_TransformItem_Coord::Macro_SourceCoordZIdent, c.Z);
    coord.SetZCoordOption(c.Option);
    coord.SetKeyListDescriptor("EPSG");
    // The list is filled by hand in place of a preparation from a code-list database.
    coord.RuntimeNodes()->AddTransformNode("WGS84", "4326");
    document->RunTransformation();
    EXPECT_EQ(node->NodeText(), c.Expected) << c.Source << " " << c.X << " " << c.Z;
  }
  EXPECT_TRUE(TDecimalCommaGuard::InForce()) << "the run leaves the settings alone";
}

// The text is split at the separator, the parts are trimmed and translated through the item's
// list, and the resulting codes are looked up in the dictionary's tree.
TEST_F(XmlTransformItemsTest, TreeMatchGivesTheNearestCommonParentOfTheFirstTwoCodes) {
  TGClass_Dictionary* tree = FDictionaries.Add("TREE", ",");
  tree->Description()->SetDisplayName("Rocks");
  for (const char* code : {"fS", "mS", "T", "X"}) tree->Codes()->CODE_Add(code, code, "");
  tree->Codes()->PrepareRuntimes();
  // Rock holds Sand with fS and mS, and Clay with T. Two sands thus meet in Sand, while a sand and
  // a clay meet one level higher in Rock.
  TGClass_DictionaryTreeNode* rock = tree->DictionaryTree()->RootNode()->AddChild(dicttn_class, "Rock", "Rock");
  TGClass_DictionaryTreeNode* sand = rock->AddChild(dicttn_class, "Sand", "Sand");
  sand->AddChild(dicttn_code, "fS");
  sand->AddChild(dicttn_code, "mS");
  rock->AddChild(dicttn_class, "Clay", "Clay")->AddChild(dicttn_code, "T");
  // Parts without a translation drop out before the match. "fine, unknown" leaves fS alone, and a
  // single code is given back as it is, not its parent.
  const struct {
    const char* Text;
    const char* Separator;
    const char* Expected;
  } cases[] = {
      {"fine, medium", ",", "Sand"},
      {"fine, clay", ",", "Rock"},
      {"clay ,fine, medium", ",", "Rock"},  // only the first two count
      {"fine, unknown", ",", "fS"},
      {"Fine, medium", ",", "mS"},  // case matters
      {"unknown", ",", ""},
      {"fine; medium", ";", "Sand"},
      {"fine, medium", "", ""},  // no separator: one code
      {"fine", "", "fS"},
  };
  for (const auto& c : cases) {
    auto document = NewDocument({});
    TGClass_XML_Node* node = AddNode(*document->RootNode(), "parent", Transform_TreeMatch);
    TGClass_XML_TransformItem_TreeMatch& item = *node->XML_TransformItem()->XML_TransformItem_TreeMatch();
    item.SetMacroText(c.Text);
    item.SetSeparator(c.Separator);
    item.SetDicDescriptor("TREE");
    // Each case has a fresh item, so its list has to be filled again before the run.
    FillList(*item.RuntimeNodes(), {{"fine", "fS"}, {"medium", "mS"}, {"clay", "T"}});
    document->RunTransformation();
    EXPECT_EQ(node->NodeText(), c.Expected) << c.Text << " | " << c.Separator;
  }
}

// NONE was not added at all, while FLAT exists but has no tree. The message for FLAT shows the
// display name and the descriptor.
TEST_F(XmlTransformItemsTest, TreeDictionaryMissingOrWithoutTreeFailsThePreparation) {
  FDictionaries.Add("FLAT", ",")->Description()->SetDisplayName("Flat list");
  auto item = TG_Varnik::CreateRoot<TGClass_XML_TransformItem_TreeMatch>();
  const struct {
    const char* Descriptor;
    const char* Message;
  } cases[] = {
      {"NONE", "The dictionary NONE could not be loaded."},
      {"FLAT", "The dictionary Flat list [FLAT] contains no information on the node structure."},
  };
  for (const auto& c : cases) {
    item->SetDicDescriptor(c.Descriptor);
    try {
      // The flag decides whether a failure is raised. The same item is prepared again with false
      // below and must then stay silent.
      FRules->PrepareTreeMatch(*item, true);
      // Reached when nothing was raised; without it a missing error would pass unnoticed.
      ADD_FAILURE() << c.Descriptor;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.Message(), c.Message);
    }
    EXPECT_NO_THROW(FRules->PrepareTreeMatch(*item, false));
  }
}

// ---- Code lists from a code-list database ----

class XmlCodeListDatabaseTest : public XmlTransformItemsTest {
 protected:
  // Builds a small code-list database on SQLite and points the document's configuration at it, so
  // the derived tests start with an open connection and filled rows.
  XmlCodeListDatabaseTest() {
    // SQLite accepts an empty file as a new database, so creating the file is enough before the
    // connection is opened.
    PutFileText(PathOf("codes.db"), "");
    FDocument = NewDocument({"a", "b", "B", "y"});
    TGClass_XML_KeyListConfig& config = Config();
    config.SetDBFileName(PathOf("codes.db"));
    config.SetKeyTableName("CODES");
    config.SetFld_SourceKey("SRC");
    config.SetFld_DestKey("DST");
    config.SetFld_ListDescriptor("LISTNAME");
    // The same statements as on Access, over a connection opened beforehand.
    TVDOBASDatabase& database = config.KeyListDB();
    database.VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("codes.db"), "", true);
    database.VDO_ExecuteSQL("CREATE TABLE CODES (LISTNAME VARCHAR(40), SRC VARCHAR(300), DST VARCHAR(40))");
    // Three list names differ in the apostrophe alone, so a descriptor quoted wrongly would select
    // none or the wrong rows. The key of 300 characters is longer than the fields it is later read
    // into.
    const std::vector<std::vector<std::string>> rows = {{"O'Brien", "b", "2"},       {"O'Brien", "a", "1"},
                                                        {"O'Brien", "B", "3"},       {"OBrien", "y", "other list"},
                                                        {"O''Brien", "y", "doubled"}, {"O'Brien", std::string(300, 'x'), "long"}};
    // The values go in as parameters, so the apostrophes reach the table exactly as written here.
    for (const auto& row : rows)
      database.VDO_ExecuteSQL("INSERT INTO CODES (LISTNAME, SRC, DST) VALUES (:P1, :P2, :P3)",
                              {{"P1", row[0]}, {"P2", row[1]}, {"P3", row[2]}});
  }

  TGClass_XML_KeyListConfig& Config() { return *FDocument->KeyListConfig(); }

  // Keys are cut to three characters to keep the long one readable, so "xxx" in an expected text
  // stands for the whole run of x.
  static std::string Entries(const TGClass_XML_TransformNodes& AList) {
    std::string text;
    for (std::int32_t i = 0; i < AList.Count(); ++i)
      text += (i > 0 ? " " : "") + AList.Entry(i)->SourceKey().substr(0, 3) + "=" + AList.Entry(i)->DestKey();
    return text;
  }

  std::unique_ptr<TGClass_XML_Document> FDocument;
};

// Four of the six rows belong to this list. "B" comes before "a" because capitals sort before
// small letters, and that order keeps "B" and "b" apart.
TEST_F(XmlCodeListDatabaseTest, TheDescriptorWithAnApostropheSelectsItsRowsSorted) {
  auto list = TG_Varnik::CreateRoot<TGClass_XML_TransformNodes>();
  Config().PrepareRuntimeNodes(*list, "O'Brien", true);
  EXPECT_EQ(Entries(*list), "B=3 a=1 b=2 xxx=long");
  // Stored with 300 characters, the key arrives with 254: the surplus is cut off and the row is
  // kept.
  EXPECT_EQ(CharLength(list->Entry(3)->SourceKey()), 254) << "read into fields of width 254";
  EXPECT_TRUE(Config().KeyListDB().IsOpen()) << "open until the run-time members are freed";
}

TEST_F(XmlCodeListDatabaseTest, ALinkedListIsReadAtPreparationAndUsedByEveryCopy) {
  TGClass_XML_TransformItem_Simple& simple = *AddRowItem(*FDocument, Transform_Simple)->XML_TransformItem()->XML_TransformItem_Simple();
  simple.SetMacroText("$NAME$");
  // This makes the preparation fill the run-time list from the database, with the descriptor below
  // choosing the rows.
  simple.SetItemListType(ilt_LinkedDBTable);
  simple.SetKeyListDescriptor("O'Brien");
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->ObjectTypeDefinitions = XmlDefinitions();
  // The preparation has to come before the run, since the linked list is read here.
  FDocument->PrepareDocument(true, database.get());
  EXPECT_EQ(simple.RuntimeNodes()->Count(), 4);
  FDocument->RunTransformation();
  // "b" and "B" give 2 and 3, so case counts. "y" exists under the two similar list names alone
  // and therefore gives an empty row.
  EXPECT_EQ(XmlOf(*FDocument), "<root><row><v>1</v></row><row><v>2</v></row><row><v>3</v></row><row/></root>");
}

// Each case spoils one setting of a working configuration. Without the flag the result is an empty
// list; with it, the message has to name the setting at fault.
TEST_F(XmlCodeListDatabaseTest, MissingOrUnknownSettingsRaiseOnlyWhenAskedTo) {
  struct TCase {
    const char* Name;
    std::function<void(TGClass_XML_KeyListConfig&)> Change;
    std::string Descriptor;
    std::string Message;  // empty: a list without raising
    // False for the case that must open its file itself and fail there; the others start on the
    // SQLite connection.
    bool Opened = true;   // the connection opened beforehand on SQLite
  };
  const std::string missingFile = PathOf("missing.mdb");
  const std::string connection = "The XML configuration contains an error in the connection options for the code list database. \r\nPlease check the XML configuration!";
  // A missing file name counts as "no code list wanted" and raises nothing. Table and column names
  // carrying further SQL end in the general connection error.
  const std::vector<TCase> cases = {
      {"no file named", [](TGClass_XML_KeyListConfig& c) { c.SetDBFileName(""); }, "O'Brien", ""},
      {"file missing", [&](TGClass_XML_KeyListConfig& c) { c.SetDBFileName(missingFile); }, "O'Brien",
       "The file " + missingFile + " does not exist."},
      {"source field", [](TGClass_XML_KeyListConfig& c) { c.SetFld_SourceKey(""); }, "O'Brien",
       "No Field name (Source code) selected. Please check the XML configuration!"},
      {"target field", [](TGClass_XML_KeyListConfig& c) { c.SetFld_DestKey(""); }, "O'Brien",
       "No Field name (Target code) selected. Please check the XML configuration!"},
      {"list field", [](TGClass_XML_KeyListConfig& c) { c.SetFld_ListDescriptor(""); }, "O'Brien",
       "No Field name (List name) selected. Please check the XML configuration!"},
      {"descriptor", [](TGClass_XML_KeyListConfig&) {}, "", "No Code list selected. Please check the XML configuration!"},
      {"unknown table", [](TGClass_XML_KeyListConfig& c) { c.SetKeyTableName("CODES; DROP TABLE CODES"); }, "O'Brien",
       connection},
      {"unknown column", [](TGClass_XML_KeyListConfig& c) { c.SetFld_DestKey("DST FROM CODES --"); }, "O'Brien", connection},
      {"no database", [&](TGClass_XML_KeyListConfig& c) { c.SetDBFileName(PathOf("broken.mdb")); }, "O'Brien", connection,
       false},
  };
  // This file exists but is no database, so it gets past the check for a missing file and fails at
  // the connection.
  PutFileText(PathOf("broken.mdb"), "no database");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto config = TG_Varnik::CreateRoot<TGClass_XML_KeyListConfig>();
    // A copy per case keeps the changes away from the shared configuration. The connection is
    // opened separately for the copy.
    config->AssignClass(&Config());
    if (c.Opened) config->KeyListDB().VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("codes.db"), "", true);
    c.Change(*config);
    auto list = TG_Varnik::CreateRoot<TGClass_XML_TransformNodes>();
    // The old entry shows that a failed preparation also empties the list instead of leaving
    // outdated codes in it.
    list->AddTransformNode("old", "entry");
    EXPECT_NO_THROW(config->PrepareRuntimeNodes(*list, c.Descriptor, false));
    EXPECT_EQ(list->Count(), 0);
    if (c.Message.empty()) {
      EXPECT_NO_THROW(config->PrepareRuntimeNodes(*list, c.Descriptor, true));
      continue;
    }
    try {
      config->PrepareRuntimeNodes(*list, c.Descriptor, true);
      ADD_FAILURE();
    } catch (const EVarnikError& error) {
      // The message may hold further details around the expected text, so it is searched for and
      // not compared whole.
      EXPECT_NE(error.Message().find(c.Message), std::string::npos) << error.Message();
      if (c.Message == connection) {
        EXPECT_EQ(error.ErrorCategorie(), EC_VDO_Error);
      }
    }
  }
  // A count yields one row whatever the table holds, so this proves that CODES exists, not how
  // many entries it has.
  EXPECT_EQ(Config().KeyListDB().VDO_ReadSQL("SELECT COUNT(*) FROM CODES").Rows.size(), 1u) << "the table is still there";
}

}  // namespace
}  // namespace varnik
