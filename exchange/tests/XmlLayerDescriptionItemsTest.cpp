// The layer-description items over SEP3 and Saxony test objects: lithology components with
// their shares, the Saxony field mapping, colour and genesis through code lists, and what the
// items do when their preconditions fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"
#include "exchange/tests/support/XmlTestSupport.h"
#include "exchange/xml/XmlTransformRules.h"
#include "model/tables/FieldDef.h"

namespace varnik {
namespace {

// Runs documents with one layer row through the transformation and compares the XML with literal
// text, which pins what the SEP3 and Saxony items make of that row. The fixture fills the test
// dictionaries, registers transform rules that read them, and defines one layer table for two
// object types and a second for the Saxony type. A test takes a document from LayerDocument, hangs
// item nodes below its layer node, runs it and reads the result. The rules stay registered between
// calls, so Install replaces them and the fixture's destructor takes them away.
constexpr std::string_view kSEP3Type = "ABDBSEP3";
constexpr std::string_view kOtherType = "BOHRSEP";
constexpr std::string_view kSaxonyType = "SnuiSag";  // the descriptor is compared ignoring case

class XmlLayerDescriptionItemsTest : public TXmlTemplateTest {
 protected:
  // Each dictionary gets its codes and type parameters before its own PrepareRuntimes call, so a
  // new code belongs above that call.
  XmlLayerDescriptionItemsTest() : TXmlTemplateTest("xmllayers") {
    FDictionaries.AddSyntaxCheckTypes();
    TGClass_Dictionary* petro = FDictionaries.petro;
    // A quantity behind "u" is its weight, not part of its code.
    petro->Codes()->SEARCH_SearchCode("u", false)->SetTranslateNumberType(dctnu_Menge1);
    petro->TypeParams()->AddTypeParam(50, "Min_", 0);
    // "mi" carries type 50 besides its type 11. The lithology test expects neither a row nor a
    // share from it.
    TSEP3TestDictionaries::Code(petro, "mi", "mineral", 11)->CodeTypes()->Types()->AddID(50);
    petro->Codes()->PrepareRuntimes();
    TGClass_Dictionary* farbe = FDictionaries.farbe;
    farbe->TypeParams()->AddTypeParam(70, "Farbe_G", 0);
    farbe->TypeParams()->AddTypeParam(71, "Farbe_rein", 0);
    // "ro" and "ge" carry type 70, "bl" carries 71. The colour test tells its two targets apart by
    // these types: "ro" alone yields nothing for s3ct_Mixture.
    farbe->Codes()->SEARCH_SearchCode("ro", false)->CodeTypes()->Types()->AddID(70);
    TSEP3TestDictionaries::Code(farbe, "bl", "blue", 71);
    TSEP3TestDictionaries::Code(farbe, "ge", "yellow", 70);
    farbe->Codes()->PrepareRuntimes();
    TGClass_Dictionary* genes = FDictionaries.Make("S3GENES", "(),-");
    // All three codes are known to the dictionary, but the genesis test translates only "fl" and
    // "gl", so "ma" stands for a known code without a translation.
    for (const char* code : {"fl", "gl", "ma"}) TSEP3TestDictionaries::Code(genes, code, code, 1);
    genes->Codes()->PrepareRuntimes();
    Install(&FDictionaries.loaded);

    std::vector<std::string> sep3Fields = {"PRJ_ID", "LOCID"};
    // F2 to F8 are fillers that put PETRO, GENESE and FARBE at positions 9, 10 and 11, counted
    // from zero.
    for (int i = 2; i < 9; ++i) sep3Fields.push_back("F" + std::to_string(i));
    for (const char* field : {"PETRO", "GENESE", "FARBE"}) sep3Fields.emplace_back(field);
    // Both types own the same table, so an object of kOtherType differs from an SEP3 object by its
    // descriptor alone.
    for (std::string_view type : {kSEP3Type, kOtherType}) AddType(*FDefinitions, type, {"S3LAYERS"});
    AddType(*FDefinitions, kSaxonyType, {"SXLAYERS"});
    Widen(AddTable(*FDefinitions, "S3LAYERS", 2, sep3Fields));
    Widen(AddTable(*FDefinitions, "SXLAYERS", 2,
                   {"PRJ_ID", "LOCID", "PET1B4", "PET5", "PET6", "PET7", "PET16", "PET17", "PET8", "PET18", "PET19",
                    "PET9", "PET20", "PET21"}));
  }
  // The body of a destructor runs before the members are destroyed, so the rules are unregistered
  // while the dictionaries they point to still exist.
  ~XmlLayerDescriptionItemsTest() override { RegisterXmlTransformRules(nullptr); }

  // The rules get a plain pointer. The dictionaries passed here must live until the next Install
  // or until the destructor unregisters the rules.
  void Install(const ILoadedDictionaries* ADictionaries) {
    RegisterXmlTransformRules(std::make_unique<TXmlTransformRules>(ADictionaries));
  }

  // Sets every field of the table, the key fields included, to length 80, which leaves room for
  // the test values with their trailing blanks.
  static void Widen(TGClass_TableStructure* AStructure) {
    for (std::int32_t i = 0; i < AStructure->GetFieldDefs()->FieldCount(); ++i)
      AStructure->GetFieldDefs()->FieldDef(i)->SetField_Len(80);
  }

  // A document of an object of the type with one layer of these values, and a "layer" node
  // made per layer row.
  std::unique_ptr<TGClass_XML_Document> LayerDocument(std::string_view AType, std::string_view ATable,
                                                      const std::vector<std::pair<std::string, std::string>>& AValues,
                                                      TGClass_XML_Node*& ALayer) {
    // The returned document owns the whole tree, and ALayer only points into it, so a caller has
    // to keep the document as long as it uses the layer node.
    auto document = TG_Varnik::CreateRoot<TGClass_XML_Document>();
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, AType);
    AddTestRecord(*object, ATable, AValues);
    // The move leaves the local pointer empty, so the record has to be added before this line.
    document->SetLocObj(std::move(object));
    document->RootNode()->SetTagName("root");
    ALayer = AddTableNode(*document->RootNode(), "layer", gt_multiplyMyself, ATable);
    return document;
  }

  // A lithology node with sub-nodes showing its component fields.
  static TGClass_XML_Node* AddLithology(TGClass_XML_Node& ALayer, TTransformItemType AType,
                                        const std::vector<std::pair<std::string, std::string>>& AFields) {
    TGClass_XML_Node* rock = AddNode(ALayer, "rock", AType);
    // The sub-nodes appear in the XML in the order of AFields, and the expected rows are written
    // in that same order.
    for (const auto& [tag, field] : AFields) AddNode(*rock, tag, Transform_Macro, "$" + field + "$");
    return rock;
  }

  // Selects the English messages, because the test of the unknown code compares an error
  // description word for word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSEP3TestDictionaries FDictionaries;
};

// An empty row would give "<rock></rock>", while a rock without content is written as "<rock/>".
// Tests that expect the latter spell out the whole text instead of calling this.
std::string Rocks(const std::vector<std::string>& ARows) {
  std::string text = "<root><layer>";
  for (const std::string& row : ARows) text += "<rock>" + row + "</rock>";
  return text + "</layer></root>";
}

// The minor component takes its share first and the main ones divide the rest equally: with "u" at
// 17.65, 82.35 is left, and half of it is 41.175. A plain "u" weighs as much as "u3" would, and
// "u5" is still named "u". Nothing tops the sum up to 100, as three times 33.33 shows.
TEST_F(XmlLayerDescriptionItemsTest, SEP3LithologyGivesOneNodePerComponentWithItsShare) {
  const struct {
    const char* Petrography;
    std::vector<std::string> Rows;
  } cases[] = {
      // Two main components and a minor one of weight 3: 41.175 rounds to the even 41.18.
      {"fS,mS,u", {"<n>fS</n><p>41.18</p>", "<n>mS</n><p>41.18</p>", "<n>u</n><p>17.65</p>"}},
      {"fS,mS,lg", {"<n>fS</n><p>33.33</p>", "<n>mS</n><p>33.33</p>", "<n>lg</n><p>33.33</p>"}},
      {"fS,u5", {"<n>fS</n><p>54.55</p>", "<n>u</n><p>45.45</p>"}},
      {"gS", {"<n>gS</n><p>100</p>"}},
      {"fS,mi   ", {"<n>fS</n><p>100</p>"}},  // a mineral is no minor component; trailing blanks go
  };
  // Decimal commas in the shown settings change nothing of the run.
  const TDecimalCommaGuard comma;
  for (const auto& c : cases) {
    TGClass_XML_Node* layer = nullptr;
    auto document = LayerDocument(kSEP3Type, "S3LAYERS", {{"PETRO", c.Petrography}, {"FARBE", "ro"}}, layer);
    AddLithology(*layer, Transform_LithoSEP3, {{"n", "ROCKNAME"}, {"p", "PERCENTAGE"}});
    document->RunTransformation();
    EXPECT_EQ(XmlOf(*document), Rocks(c.Rows)) << c.Petrography;
    EXPECT_FALSE(document->HasError()) << c.Petrography;
  }
  EXPECT_TRUE(TDecimalCommaGuard::InForce()) << "the run leaves the settings alone";
}

// Calls the calculation directly, without dictionaries or a document. Minor shares stand in the
// ratio of their weights: 3 and 5 give 18.75 and 31.25, and the single main component gets the
// remaining 50. With no component at all the main share is 0, not a division by zero.
TEST_F(XmlLayerDescriptionItemsTest, SharesRoundToTwoDecimalsTiesToEven) {
  const struct {
    std::int32_t MainCount;
    std::vector<std::int32_t> Weights;
    double Main;
    std::vector<double> Minor;
  } cases[] = {
      {2, {3}, 41.18, {17.65}},
      {3, {}, 33.33, {}},
      {1, {3, 5}, 50, {18.75, 31.25}},
      {0, {}, 0, {}},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a call that left the result unset would show even
    // where 0 is expected.
    double main = -1;
    std::vector<double> minor;
    CalculateLithoPercentages(c.MainCount, c.Weights, main, minor);
    EXPECT_DOUBLE_EQ(main, c.Main) << c.MainCount;
    // Stops the test on a wrong length, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(minor.size(), c.Minor.size());
    for (std::size_t i = 0; i < minor.size(); ++i) EXPECT_DOUBLE_EQ(minor[i], c.Minor[i]) << c.MainCount;
  }
}

// The unknown "qq" gets no row and takes no share, so "fS" rises to 100. The run goes on, and the
// failure is found only in the document's error list, with the tag of the lithology node and the
// full petrography text.
TEST_F(XmlLayerDescriptionItemsTest, AnUnknownCodeIsRecordedAndTheKnownOnesStillCount) {
  TGClass_XML_Node* layer = nullptr;
  auto document = LayerDocument(kSEP3Type, "S3LAYERS", {{"PETRO", "fS,qq"}}, layer);
  AddLithology(*layer, Transform_LithoSEP3, {{"n", "ROCKNAME"}, {"p", "PERCENTAGE"}});
  document->RunTransformation();
  EXPECT_EQ(XmlOf(*document), Rocks({"<n>fS</n><p>100</p>"}));
  ASSERT_EQ(document->ExportErrors()->Count(), 1);
  const TGClass_XML_ExportError& error = *document->ExportErrors()->Error(0);
  EXPECT_EQ(error.ErrorType(), eet_Sep3Litho);
  EXPECT_EQ(error.NodeName(), "rock");
  EXPECT_EQ(error.Description(), "Wrong layer description: fS,qq\r\n  Error at code qq");
}

TEST_F(XmlLayerDescriptionItemsTest, SEP3ItemsDoNothingWithoutTheirPreconditions) {
  struct TCase {
    const char* Name;
    std::string_view Type;
    std::string Petrography;
    bool Dictionaries;
  };
  // Each case breaks one precondition and keeps the other two, so a failure points at a single
  // check.
  const TCase cases[] = {
      {"not an SEP3 object", kOtherType, "fS", true},
      {"dictionary not loaded", kSEP3Type, "fS", false},
      {"empty petrography", kSEP3Type, "", true},
  };
  TTestDictionaries none;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The last case installs the loaded dictionaries again. The registered rules therefore no
    // longer point to the local "none" when the test ends, and the direct call after the loop runs
    // with loaded dictionaries.
    Install(c.Dictionaries ? &FDictionaries.loaded : &none);
    TGClass_XML_Node* layer = nullptr;
    auto document = LayerDocument(c.Type, "S3LAYERS", {{"PETRO", c.Petrography}}, layer);
    TGClass_XML_Node* rock = AddLithology(*layer, Transform_LithoSEP3, {{"n", "ROCKNAME"}});
    rock->XML_Attributes()->AddAttribute("kind")->SetContent("litho");
    AddNode(*layer, "genesis", Transform_GeneseSEP3)->SetNodeText("template");
    document->RunTransformation();
    // The node stays with its attributes only; the genesis keeps its template text.
    EXPECT_EQ(XmlOf(*document), "<root><layer><rock kind=\"litho\"/><genesis>template</genesis></layer></root>");
  }
  // Outside a document nothing is asked.
  auto node = TG_Varnik::CreateRoot<TGClass_XML_Node>();
  node->XML_TransformItem()->SetTransformType(Transform_LithoSEP3);
  // Called directly because there is no document whose run could reach the node. The item must
  // return quietly when it finds no document above it.
  EXPECT_NO_THROW(XmlTransformRules().DoTransform_LithoSEP3(*node, TCallParam{}));
}

// For s3ct_Color, "ge" has a fitting type but no list entry, so the search goes on to "ro" and
// gives "red". For s3ct_Mixture only "bl" fits, although it comes last. Without a hit the node
// keeps its text. The list is emptied when a colour is present but none of its codes fits, and
// left alone when the colour is empty.
TEST_F(XmlLayerDescriptionItemsTest, ColourTakesTheFirstTranslatedCodeOfItsTarget) {
  const struct {
    const char* Colour;
    TSEP3ColorTarget Target;
    const char* Expected;
    bool ListKept;
  } cases[] = {
      {"ge-ro-bl", s3ct_Color, "red", true},  // "ge" is not in the list
      {"ge-ro-bl", s3ct_Mixture, "blue", true},
      {"ro", s3ct_Mixture, "template", false},  // typed "Farbe_G" only
      {"", s3ct_Color, "template", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Colour);
    TGClass_XML_Node* layer = nullptr;
    auto document = LayerDocument(kSEP3Type, "S3LAYERS", {{"PETRO", "gS"}, {"FARBE", c.Colour}}, layer);
    // The lithology node has no field nodes here, so the colour node is its first and only child.
    // The path used to find the copy below depends on that.
    TGClass_XML_Node* rock = AddLithology(*layer, Transform_LithoSEP3, {});
    TGClass_XML_Node* colour = AddNode(*rock, "colour", Transform_ColorSEP3);
    colour->SetNodeText("template");
    TGClass_XML_TransformItem_ColorSEP3& item = *colour->XML_TransformItem()->XML_TransformItem_ColorSEP3();
    item.SetTarget(c.Target);
    for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{{"ro", "red"}, {"bl", "blue"}})
      item.RuntimeNodes()->AddTransformNode(code, name);
    document->RunTransformation();
    EXPECT_EQ(XmlOf(*document), Rocks({"<colour>" + std::string(c.Expected) + "</colour>"}));
    // The template's own item is untouched; the copy's list tells whether it was emptied.
    const TGClass_XML_Node* copy = document->RootNode()->SubNode(0)->SubNode(0)->SubNode(0);
    EXPECT_EQ(copy->XML_TransformItem()->XML_TransformItem_ColorSEP3()->RuntimeNodes()->Count() > 0, c.ListKept);
  }
}

// The order of the codes in the layer's text decides, not the order of the list: "ma,gl,fl" gives
// "glacial" although "fl" is listed first. "ma" is passed over for want of an entry, and alone it
// leaves the template text.
TEST_F(XmlLayerDescriptionItemsTest, GenesisTakesTheFirstTranslatableCodeInTextOrder) {
  const struct {
    const char* Genesis;
    const char* Expected;
  } cases[] = {{"ma,gl,fl", "glacial"}, {"fl,gl", "fluvial"}, {"ma", "template"}};
  for (const auto& c : cases) {
    TGClass_XML_Node* layer = nullptr;
    auto document = LayerDocument(kSEP3Type, "S3LAYERS", {{"GENESE", c.Genesis}}, layer);
    TGClass_XML_Node* genesis = AddNode(*layer, "genesis", Transform_GeneseSEP3);
    genesis->SetNodeText("template");
    TGClass_XML_TransformNodes& list = *genesis->XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes();
    list.AddTransformNode("fl", "fluvial");
    list.AddTransformNode("gl", "glacial");
    document->RunTransformation();
    EXPECT_EQ(XmlOf(*document), "<root><layer><genesis>" + std::string(c.Expected) + "</genesis></layer></root>")
        << c.Genesis;
  }
}

TEST_F(XmlLayerDescriptionItemsTest, SaxonyLithologyMapsItsFieldsByTheKindOfLayer) {
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"PET5", "a"},  {"PET6", ".."}, {"PET7", "c"},  {"PET16", ""},   {"PET17", "e"}, {"PET8", "f"},
      {"PET18", "g"}, {"PET19", "h"}, {"PET9", "i"}, {"PET20", "j"}, {"PET21", "k"}};
  // Ten of the eleven fields are left once ".." is skipped, so the nine rows end with PET20 and
  // "k" from PET21 is dropped. PET16 is empty and gives a row with its share but no name. A
  // sub-node whose field has no value vanishes, so a row shows either a single share or a range.
  const std::string eleven = Rocks({"<n>a</n><f>30</f><t>50</t>", "<n>c</n><p>20</p>", "<p>20</p>",
                                    "<n>e</n><p>20</p>", "<n>f</n><p>10</p>", "<n>g</n><p>10</p>",
                                    "<n>h</n><p>10</p>", "<n>i</n><f>1</f><t>4</t>", "<n>j</n><f>1</f><t>4</t>"});
  // The key is compared with regard to case: "sx" is treated like "V", where PET5 alone counts
  // with 100, and not like "SX". An empty key gives no component at all.
  const struct {
    const char* Key;
    std::string Expected;
  } cases[] = {
      {"SX", eleven},  // ".." skipped, the empty value kept, at most nine rows
      {"XV", eleven},
      {"V", Rocks({"<n>a</n><p>100</p>"})},
      {"sx", Rocks({"<n>a</n><p>100</p>"})},
      {"", "<root><layer><rock/></layer></root>"},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> values = fields;
    values.emplace_back("PET1B4", c.Key);
    TGClass_XML_Node* layer = nullptr;
    auto document = LayerDocument(kSaxonyType, "SXLAYERS", values, layer);
    AddLithology(*layer, Transform_LithoSachsen,
                 {{"n", "ROCKNAME"}, {"p", "PERCENTAGE"}, {"f", "PERCENTAGEFROM"}, {"t", "PERCENTAGETO"}});
    document->RunTransformation();
    EXPECT_EQ(XmlOf(*document), c.Expected) << c.Key;
  }
}

}  // namespace
}  // namespace varnik
