// The XML export templates: items, defaults and captions, the stored ordinals, the template
// configuration stream with its pinned header and its older 8-bit form, the single-template
// file, copies with their run-time code lists, the relation type and the editor helps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/StoredOrdinals.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "exchange/tests/support/XmlTestSupport.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Pins the XML export templates as stored data and as objects in memory: the bytes they are saved
// to, the defaults and captions they start with, and what copying and memory clean-up keep. Most
// storage tests build their data with SampleConfig, turn it into bytes with Saved, read it back
// with Loaded and compare bytes as well as single values. HeaderOf builds the expected start of a
// stream independently of the classes under test, and Prefix cuts the stored bytes to the same
// length. Other tests use small trees of nodes made on the spot.
class XmlTemplatesTest : public TXmlTemplateTest {
 protected:
  XmlTemplatesTest() : TXmlTemplateTest("xmltpl") {}

  // The bytes serve as a full comparison of two objects: whatever is stored and differs makes them
  // unequal.
  static Bytes Saved(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
  // An exception of the load passes through to the caller, and the half-filled configuration is
  // freed on the way. The test of the cut-off stream relies on this.
  static std::unique_ptr<TGClass_XML_TemplateConfig> Loaded(const Bytes& bytes) {
    auto config = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
    TVarnikStream stream(bytes);
    config->LoadVarnikClassFromStream(stream);
    return config;
  }
  // Only the major version varies, the two lower numbers are 0. A change of the stored version has
  // to be repeated in the tests that call this.
  static Bytes HeaderOf(std::string_view identifier, std::uint8_t major) {
    TRecordWriter header;
    header.Header(identifier, major, 0, 0);
    return header.Result();
  }
  // Takes the whole input if it is shorter than asked, so a stream that is too short fails the
  // comparison instead of being read past its end.
  static Bytes Prefix(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
  }

  // One template of every transform type, one with an internal code list and one with a
  // code list of the database.
  static std::unique_ptr<TGClass_XML_TemplateConfig> SampleConfig() {
    auto config = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
    // The position of a document equals its transform type, so tests can fetch the sample for a
    // type with Document(Transform_Table) or the like. The type added last is number 15, "Vorlage
    // 15".
    for (std::uint8_t type = 0; type < kTransformItemTypeCount; ++type) {
      TGClass_XML_Document* document = config->XML_Documents()->AddDocument("Vorlage " + std::to_string(type));
      document->SetOTDescriptor("BOHRUNG");
      // Umlauts and quotation marks make the text sensitive to a wrong encoding or to lost
      // characters on the way through a stream.
      document->SetDescription("Größe \"ä\"");
      document->KeyListConfig()->SetDBFileName("C:\\Listen\\Schlüssel.mdb");
      document->KeyListConfig()->SetKeyTableName("KEYS");
      TGClass_XML_Node* root = document->RootNode();
      root->SetTagName("Objekt");
      TGClass_XML_Node* node = AddNode(*root, "Knoten", static_cast<TTransformItemType>(type), "$NAME$");
      node->SetNodeText("Text");
      TGClass_XML_Attribute* attribute = node->XML_Attributes()->AddAttribute("id");
      attribute->SetContent("1");
      attribute->TransformItem()->SetTransformType(Transform_Simple);
      TGClass_XML_TransformItem* item = node->XML_TransformItem();
      item->XML_TransformItem_Table()->SetSourceTable("ROWS");
      // The settings from here on are made for each type, whether the type uses them or not.
      // Several differ from their defaults on purpose of the comparison: a new table item has
      // gt_multiplySubnodes and a new tree match has ",", so a value lost in loading would show.
      item->XML_TransformItem_Table()->SetGeneratorType(gt_multiplyMyself);
      item->XML_TransformItem_SLQ()->SingleLayerQuerys()->AddCondition("$PETRO$ = 'S'", "Sand");
      item->XML_TransformItem_TreeMatch()->SetSeparator(";");
      item->XML_TransformItem_Coord()->SetZCoordOption(zco_use2D);
      item->XML_TransformItem_ColorSEP3()->SetTarget(s3ct_Mixture);
      TGClass_XML_TransformItem_Simple* simple = item->XML_TransformItem_Simple();
      // Only the document of Transform_Simple keeps the default internal list and gets two
      // entries. The other fifteen refer to a database list by its descriptor, so both kinds of
      // list pass through the stream.
      if (type == Transform_Simple) {
        simple->InternalTransformNodes()->AddTransformNode("G", "Kies");
        simple->InternalTransformNodes()->AddTransformNode("S", "Sand");
      } else {
        simple->SetItemListType(ilt_LinkedDBTable);
        simple->SetKeyListDescriptor("PETRO");
      }
    }
    return config;
  }
};

// The classes are given by name as text, so a new or renamed class has to be entered here by hand
// to be checked.
TEST_F(XmlTemplatesTest, RealClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_XML_TransformItem_Table", "TGClass_XML_TransformItem_SingleLayerQuery",
       "TGClass_XML_TransformItem_SingleLayerQuerys", "TGClass_XML_TransformItem_SLQ", "TGClass_XML_TransformItem_Macro",
       "TGClass_XML_Documents", "TGClass_XML_TemplateConfig", "TGClass_XML_TransformItem_ColorSEP3",
       "TGClass_XML_TransformNode", "TGClass_XML_TransformNodes", "TGClass_XML_TransformItem", "TGClass_XML_Attribute",
       "TGClass_XML_Attributes", "TGClass_XML_Node", "TGClass_XML_Nodes", "TGClass_XML_Document",
       "TGClass_XML_TransformItem_Simple", "TGClass_XML_KeyListConfig", "TGClass_XML_TransformItem_Coord",
       "TGClass_XML_ExportError", "TGClass_XML_ExportErrorList", "TGClass_XML_TransformItem_GeneseSEP3",
       "TGClass_XML_TransformItem_WKTCoords", "TGClass_XML_TransformItem_TreeMatch"},
      {}, true);
}

// Transform types are kept in templates as numbers, so a number must not change its meaning. If a
// new type were put between Transform_Macro (4) and Transform_LithoSEP3 (5), a stored 5 would read
// as the new one. A new type therefore belongs behind 15.
TEST_F(XmlTemplatesTest, StoredOrdinals) {
  ExpectOrdinals({ORD(Transform_Simple, 0),        ORD(Transform_SingleLayerQuery, 1), ORD(Transform_Nothing, 2),
                  ORD(Transform_Table, 3),         ORD(Transform_Macro, 4),            ORD(Transform_LithoSEP3, 5),
                  ORD(Transform_LayerGenerator, 6), ORD(Transform_Coord, 7),           ORD(Transform_LithoSachsen, 8),
                  ORD(Transform_SubLayer, 9),      ORD(Transform_ColorSEP3, 10),       ORD(Transform_GeneseSEP3, 11),
                  ORD(Transform_PiezoGenerator, 12), ORD(Transform_Piezo, 13),         ORD(Transform_WKTCoords, 14),
                  ORD(Transform_TreeMatch, 15),    ORD(ilt_Internal, 0),               ORD(ilt_LinkedDBTable, 1),
                  ORD(gt_multiplyMyself, 0),       ORD(gt_multiplySubnodes, 1),        ORD(stt_VarnikTable, 0),
                  ORD(stt_ExternalTable, 1),       ORD(zco_Use3D, 0),                  ORD(zco_use2D, 1),
                  ORD(s3ct_Color, 0),              ORD(s3ct_Mixture, 1),               ORD(OneToOne, 0),
                  ORD(OneToMany, 1),               ORD(eet_unknown, 0),                ORD(eet_Sep3Litho, 1),
                  ORD(eet_XMLTransform, 2),        ORD(eet_MemoryFail, 3),             ORD(eet_APIError, 4),
                  ORD(eet_DBObjAlreadyExists, 5),  ORD(eet_Sep3Genese, 6),             ORD(eet_Sep3Farbe, 7)});
}

TEST_F(XmlTemplatesTest, NewObjectsStartAtTheirDefaults) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto document = TG_Varnik::CreateRoot<TGClass_XML_Document>();
  std::vector<std::int32_t> order;
  for (std::int32_t i = 0; i < document->Count(); ++i) order.push_back(document->At(i)->Ident());
  // The position of an item and its ident are different things: the item at position 0 has ident
  // 5, and ident 6 is not used. Code that addresses items by number has to use the ident.
  EXPECT_EQ(order, (std::vector<std::int32_t>{5, 1, 2, 3, 4, 7, 8, 9}));
  EXPECT_EQ(document->DefaultFileExtension(), "xml");
  EXPECT_TRUE(document->WriteBOM());
  EXPECT_EQ(document->RowNumber, -1);
  EXPECT_TRUE(document->TabsetToLoad().Contains(1));

  TGClass_XML_Node* root = document->RootNode();
  EXPECT_EQ(root->TagName(), "untitled");
  const TGClass_XML_TransformItem* item = root->XML_TransformItem();
  EXPECT_EQ(item->TransformType(), Transform_Nothing);
  EXPECT_TRUE(item->UseForExport());
  for (std::int32_t ident : {2, 4, 5, 6, 7, 8, 9, 10, 11})
    EXPECT_NE(dynamic_cast<const TG_Varnik*>(item->GetObject(ident)), nullptr) << ident;
  // The default is the second value of its enumeration, not the one with number 0, so it has to be
  // set explicitly and cannot come from zeroed memory.
  EXPECT_EQ(item->XML_TransformItem_Table()->GeneratorType(), gt_multiplySubnodes);
  EXPECT_EQ(item->XML_TransformItem_TreeMatch()->Separator(), ",");
  EXPECT_EQ(item->XML_TransformItem_Simple()->ItemListType(), ilt_Internal);

  TTG_ValidInfo info;
  EXPECT_TRUE(root->ClassIsValid(root, info));
  root->SetTagName("");
  EXPECT_FALSE(root->ClassIsValid(root, info));
  // The text is compared character by character with the message table, so an edit of that message
  // has to be made in both places.
  EXPECT_EQ(info.ErrorMessage, "This XML node has no tag name. Pleas enter a tag name.");
}

TEST_F(XmlTemplatesTest, Captions) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto item = TG_Varnik::CreateRoot<TGClass_XML_TransformItem>();
  struct Case {
    // Held as a plain byte and not as the enumeration, because the last case uses 16, one past the
    // highest transform type.
    std::uint8_t Type;
    const char* Caption;
  };
  for (const Case& c : std::vector<Case>{{Transform_Nothing, "Transformation: none"},
                                         {Transform_Simple, "Transformation: With code transformation"},
                                         {Transform_LayerGenerator, "Transformation: Generate subnotes (Layer)"},
                                         {Transform_TreeMatch, "Transformation: Search common parent nodes"},
                                         {16, "Transformation"}}) {
    // Sets the value through its item ident, the way that accepts a bare byte. For a number
    // without a type the caption falls back to "Transformation" with nothing behind it.
    item->SetPVByte(TGClass_XML_TransformItem::TransformTypeIdent, c.Type);
    // The braces turn the byte into an int, since a stream would print an 8-bit value as a
    // character.
    EXPECT_EQ(item->GetUserClassName(), c.Caption) << int{c.Type};
  }
  EXPECT_EQ(item->XML_TransformItem_Macro()->GetUserClassName(), "Transformation settings");
  auto list = TG_Varnik::CreateRoot<TGClass_XML_TransformNodes>();
  EXPECT_EQ(list->GetUserClassName(), "Code list");
  EXPECT_EQ(list->AddTransformNode("G", "Kies")->GetUserClassName(), "G --> Kies");
  // With both keys empty the arrow is left out too, and the general word for an unnamed object
  // takes its place.
  EXPECT_EQ(list->AddTransformNode("", "")->GetUserClassName(), "untitled");
  auto node = TG_Varnik::CreateRoot<TGClass_XML_Node>();
  node->SetTagName("Tag");
  node->SetNodeText("t");
  EXPECT_EQ(node->GetUserClassName(), "Tag (t)");
  // The node text is still "t" after this, but a node whose type is Transform_Macro no longer
  // shows it in its caption.
  node->XML_TransformItem()->SetTransformType(Transform_Macro);
  EXPECT_EQ(node->GetUserClassName(), "Tag");
  auto config = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
  EXPECT_EQ(config->GetUserClassName(), "Settings for XML templates");
  EXPECT_EQ(config->XML_Documents()->GetUserClassName(), "XML templates");
  EXPECT_EQ(config->XML_Documents()->AddDocument("Export")->GetUserClassName(), "Export");
  EXPECT_EQ(config->XML_Documents()->Document(0)->KeyListConfig()->GetUserClassName(), "Code list database");
  auto conditions = TG_Varnik::CreateRoot<TGClass_XML_TransformItem_SingleLayerQuerys>();
  EXPECT_EQ(conditions->GetUserClassName(), "Single conditions");
  EXPECT_EQ(conditions->AddCondition("x", "")->GetUserClassName(), "Single condition");
}

TEST_F(XmlTemplatesTest, ConfigurationRoundTripsBehindThePinnedHeader) {
  auto config = SampleConfig();
  const Bytes stored = Saved(*config);
  const Bytes header = HeaderOf("Varnik20-VarnikXMLTemplateConfiguration", 3);
  EXPECT_EQ(Prefix(stored, header.size()), header);
  auto loaded = Loaded(stored);
  // Saving the loaded object again must give the same bytes. That finds whatever is written but
  // not read. It cannot find a value that is never written, which is why single values are checked
  // below as well.
  EXPECT_EQ(Saved(*loaded), stored);
  // Has to hold before the loop, which fetches a document for every type by its position.
  ASSERT_EQ(loaded->XML_Documents()->Count(), kTransformItemTypeCount);
  for (std::uint8_t type = 0; type < kTransformItemTypeCount; ++type) {
    const TGClass_XML_Document* document = loaded->XML_Documents()->Document(type);
    EXPECT_EQ(document->Description(), "Größe \"ä\"");
    EXPECT_EQ(document->RootNode()->SubNode(0)->TransformType(), type);
  }
  const TGClass_XML_TransformItem_Simple* internal =
      loaded->XML_Documents()->Document(Transform_Simple)->RootNode()->SubNode(0)->XML_TransformItem()->XML_TransformItem_Simple();
  // The internal list is the one in use here, and its entries come back in the order in which they
  // were added: "Kies" first, "Sand" second.
  ASSERT_EQ(internal->TransformNodesForUse()->Count(), 2);
  EXPECT_EQ(internal->TransformNodesForUse()->Entry(1)->DestKey(), "Sand");
  const TGClass_XML_TransformItem_Simple* linked =
      loaded->XML_Documents()->Document(Transform_Macro)->RootNode()->SubNode(0)->XML_TransformItem()->XML_TransformItem_Simple();
  EXPECT_TRUE(linked->UseLinkedDBTable());
  EXPECT_EQ(linked->KeyListDescriptor(), "PETRO");
  // With a linked list the item hands out its run-time list, the same object and not a copy. The
  // internal list plays no part then.
  EXPECT_EQ(linked->TransformNodesForUse(), linked->RuntimeNodes());

  // The file of the configuration folder, and a reader that takes items by number.
  config->SaveVarnikClassToFile(PathOf("XMLTemplates.vxc"));
  auto fromFile = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
  fromFile->LoadVarnikClassFromFile(PathOf("XMLTemplates.vxc"), true);
  EXPECT_EQ(Saved(*fromFile), stored);
}

// An 8-bit text item of an older stream: 16-bit length, the bytes in code page 1252.
void AnsiText(TRecordWriter& writer, std::uint8_t ident, std::string_view raw) {
  writer.Head(2, ident);
  writer.W.WriteWord16(static_cast<std::uint16_t>(raw.size()));
  writer.W.WriteBuffer(raw.data(), raw.size());
}

// Writes the older stream by hand, item by item, and loads it with today's classes. The texts must
// arrive converted, missing items must have their defaults, and saving must give the current
// version.
TEST_F(XmlTemplatesTest, OlderConfigurationWithAnsiTextsLoadsAndLeavesLaterReadsAlone) {
  // Version 1: a document whose root comes first, its texts in code page 1252.
  TRecordWriter older;
  // The last argument of each object is the number of items that follow inside it, so adding or
  // removing a text below means changing it. The document has three: its root node, the name and
  // the description.
  older.Header("Varnik20-VarnikXMLTemplateConfiguration", 1, 0, 0)
      .Object(0, kXML_TemplateConfigClassID, 1)
      .Object(1, kXML_DocumentsClassID, 1)
      .Object(0, kXML_DocumentClassID, 3);
  older.Object(1, kXML_NodeClassID, 2);
  // The literal is split because a hexadecimal escape takes in every hex digit that follows:
  // written in one piece, the "e" would become part of the escape.
  AnsiText(older, 1, "Gr\xF6\xDF" "e");
  // The same ident 2 occurs twice in a row. Here it is the second and last item of the node, its
  // text. The next one belongs to the document again and is its name, so these lines cannot change
  // places.
  AnsiText(older, 2, "\xC4nderung");
  AnsiText(older, 2, "Vorlage \xFC");
  AnsiText(older, 4, "Beschreibung \xE9");
  const Bytes olderBytes = older.Result();

  auto current = SampleConfig();
  // Saved before the older stream is read, so these bytes cannot be affected by anything that load
  // leaves behind.
  const Bytes currentBytes = Saved(*current);

  auto config = Loaded(olderBytes);
  ASSERT_EQ(config->XML_Documents()->Count(), 1);
  const TGClass_XML_Document* document = config->XML_Documents()->Document(0);
  EXPECT_EQ(document->DisplayName(), "Vorlage ü");
  EXPECT_EQ(document->Description(), "Beschreibung é");
  EXPECT_EQ(document->RootNode()->TagName(), "Größe");
  EXPECT_EQ(document->RootNode()->NodeText(), "Änderung");
  EXPECT_EQ(document->DefaultFileExtension(), "xml") << "items the older file lacks start at their defaults";
  const Bytes rewritten = Saved(*config);
  const Bytes header = HeaderOf("Varnik20-VarnikXMLTemplateConfiguration", 3);
  // A configuration read from version 1 is written with version 3. Loading and saving an older
  // file thus converts it.
  EXPECT_EQ(Prefix(rewritten, header.size()), header);

  // The 8-bit mode belonged to that reader, also when an older load fails half-way.
  EXPECT_EQ(Loaded(currentBytes)->XML_Documents()->Document(0)->Description(), "Größe \"ä\"");
  // The stream lacks its last three bytes, so the load has to end with an exception after it has
  // begun to read 8-bit texts. The round trip in the next line would no longer match if that mode
  // were still on.
  EXPECT_ANY_THROW(Loaded(Bytes(olderBytes.begin(), olderBytes.end() - 3)));
  EXPECT_EQ(Saved(*Loaded(currentBytes)), currentBytes);
}

// The document is called "Vorlage 3" when it is exported, but after the import it bears the file
// name without folder and extension. Everything else checked comes from the file. The blank, the
// umlaut and the upper-case extension belong to the test.
TEST_F(XmlTemplatesTest, DocumentFileImportTakesItsNameFromTheFile) {
  auto config = SampleConfig();
  TGClass_XML_Document* document = config->XML_Documents()->Document(Transform_Table);
  const std::string file = PathOf("Bohrung Übersicht.VXT");
  document->ExportToFile(file);
  const Bytes header = HeaderOf("Varnik20-VarnikXMLDocumentTemplate", 1);
  const std::string bytes = ReadBytes("Bohrung Übersicht.VXT");
  // The file is read as a string, so it is copied into a byte vector before its start can be
  // compared with the header.
  EXPECT_EQ(Prefix(Bytes(bytes.begin(), bytes.end()), header.size()), header);
  std::unique_ptr<TGClass_XML_Document> imported = TGClass_XML_Document::ImportFromFile(file);
  EXPECT_EQ(imported->DisplayName(), "Bohrung Übersicht");
  EXPECT_EQ(imported->RootNode()->SubNode(0)->TransformType(), Transform_Table);
  EXPECT_EQ(imported->Description(), document->Description());
  // A configuration stream is no document file.
  config->SaveVarnikClassToFile(PathOf("config.VXT"));
  // The extension is the right one here, so only the content can give the file away. An import
  // must throw and not return an empty or half-filled document.
  EXPECT_ANY_THROW(TGClass_XML_Document::ImportFromFile(PathOf("config.VXT")));
}

TEST_F(XmlTemplatesTest, CopiesCarryRuntimeCodeListsAndStartWithFalseFlags) {
  TXmlRulesGuard rules;
  auto document = NewDocument({"A", "B"});
  TGClass_XML_Node* node = AddNode(*document->RootNode(), "n", Transform_Macro, "=x");
  TGClass_XML_TransformItem_Simple* simple = node->XML_TransformItem()->XML_TransformItem_Simple();
  simple->SetItemListType(ilt_LinkedDBTable);
  // Adding an entry is enough to make the run-time list count as prepared, without any database
  // being asked.
  simple->RuntimeNodes()->AddTransformNode("G", "Kies");
  EXPECT_TRUE(simple->RuntimeNodesPrepared());
  document->RunTransformation();
  // Has to hold before the copy is made, otherwise the false flag of the copy would prove nothing.
  ASSERT_TRUE(node->WasTransformed());

  std::unique_ptr<TG_Varnik> copy = document->CreateRootClassCopy();
  // The copy is returned as the base class. The cast relies on it being of the same class as its
  // source, and "copy" remains the owner.
  auto& documentCopy = static_cast<TGClass_XML_Document&>(*copy);
  const TGClass_XML_Node* nodeCopy = documentCopy.RootNode()->SubNode(0);
  EXPECT_FALSE(nodeCopy->WasTransformed());
  EXPECT_FALSE(nodeCopy->Deleted());
  const TGClass_XML_TransformItem_Simple* simpleCopy = nodeCopy->XML_TransformItem()->XML_TransformItem_Simple();
  // The copy must have a list of its own. With a shared one, emptying the list on one side would
  // take the entries from the other.
  ASSERT_NE(simpleCopy->RuntimeNodes(), simple->RuntimeNodes());
  ASSERT_EQ(simpleCopy->TransformNodesForUse()->Count(), 1);
  EXPECT_EQ(simpleCopy->TransformNodesForUse()->Entry(0)->DestKey(), "Kies");
  // The copied list must name the copied item as its parent, not the item it was copied from.
  EXPECT_EQ(simpleCopy->RuntimeNodes()->ParentVarnik, simpleCopy);
}

// A node is OneToMany in two cases: its direct parent multiplies its sub-nodes, or it multiplies
// itself. Only one level is looked at, so "d" is OneToOne although "s" stands two levels above it,
// while its parent "c" has the generator directly above.
TEST_F(XmlTemplatesTest, RelationTypeFollowsTheTableGenerators) {
  auto document = NewDocument({});
  TGClass_XML_Node& root = *document->RootNode();
  TGClass_XML_Node* subnodes = AddTableNode(root, "s", gt_multiplySubnodes);
  TGClass_XML_Node* myself = AddTableNode(root, "m", gt_multiplyMyself);
  struct Case {
    const char* Name;
    const TGClass_XML_Node* Node;
    TRelationType Expected;
  };
  // The nodes are added while the table of cases is built, so the whole tree stands before the
  // first relation type is asked for.
  for (const Case& c : std::vector<Case>{
           {"below a sub-node generator, whatever its type", AddNode(*subnodes, "a", Transform_Coord), OneToMany},
           {"a sub-node generator itself", subnodes, OneToOne},
           {"a node that multiplies itself", myself, OneToMany},
           {"below a node that multiplies itself", AddNode(*myself, "b", Transform_Nothing), OneToOne},
           {"below the enclosing node only", AddNode(*AddNode(*subnodes, "c", Transform_Nothing), "d", Transform_Nothing),
            OneToOne}})
    EXPECT_EQ(c.Node->RelationType(), c.Expected) << c.Name;
}

TEST_F(XmlTemplatesTest, FieldHelpAndMemoryCleanUp) {
  auto document = NewDocument({});
  TGClass_XML_Node* table = AddTableNode(*document->RootNode(), "t", gt_multiplyMyself);
  TGClass_XML_Node* inner = AddNode(*table, "i", Transform_Macro);
  TStringList fields{"kept"};
  inner->XML_TransformItem()->GetPossibleFieldNames(fields);
  // Below a table node the fields of the table are appended, and what the list held before stays
  // in front.
  EXPECT_EQ(fields.Text(), TStringList({"kept", "LOCID", "RECID", "NAME", "KIND", "DEPTH"}).Text());
  TGClass_XML_Node* litho = AddNode(*table, "l", Transform_LithoSEP3);
  fields.Clear();
  fields.Add("old");
  AddNode(*litho, "x", Transform_Macro)->XML_TransformItem()->GetPossibleFieldNames(fields);
  // Below a lithology node the list is replaced: "old" is gone and the component fields stand in
  // square brackets. The table further up does not contribute its fields.
  EXPECT_EQ(fields.Text(), TStringList({"[ROCKNAME]", "[PERCENTAGE]", "[ROCKCOLOR]"}).Text());
  TStringList unchanged{"u"};
  document->RootNode()->XML_TransformItem()->GetPossibleFieldNames(unchanged);
  // Without a table or lithology node above, the list is left exactly as it was, not emptied.
  EXPECT_EQ(unchanged.Count(), 1);

  // The attributes' items and the sub-nodes are cleaned, the node's own item is not.
  TGClass_XML_Node* node = AddNode(*document->RootNode(), "n", Transform_Simple, "$OWN$");
  TGClass_XML_TransformItem* attributeItem = node->XML_Attributes()->AddAttribute("a")->TransformItem();
  // The type decides what the clean-up may take away. Transform_Simple uses the code list but
  // neither the macro text nor the conditions, so one of the three fillings below survives.
  attributeItem->SetTransformType(Transform_Simple);
  attributeItem->XML_TransformItem_Macro()->SetMacroText("$ATTR$");
  attributeItem->XML_TransformItem_SLQ()->SingleLayerQuerys()->AddCondition("c", "d");
  attributeItem->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode("k", "v");
  TGClass_XML_Node* sub = AddNode(*node, "s", Transform_Macro, "$SUB$");
  TGClass_XML_TransformItem* subItem = sub->XML_TransformItem();
  subItem->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode("k", "v");
  // This item gets no type, so its code list counts as unused and must be empty afterwards,
  // although it lies one level deeper than the first attribute.
  TGClass_XML_TransformItem* subAttributeItem = sub->XML_Attributes()->AddAttribute("b")->TransformItem();
  subAttributeItem->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode("k", "v");
  // Called on the root, not on the node itself, so the test also shows that the clean-up goes down
  // through the tree.
  document->RootNode()->OptimizeMemory();
  EXPECT_EQ(node->XML_TransformItem()->XML_TransformItem_Macro()->MacroText(), "$OWN$");
  EXPECT_EQ(attributeItem->XML_TransformItem_Macro()->MacroText(), "");
  EXPECT_EQ(attributeItem->XML_TransformItem_SLQ()->SingleLayerQuerys()->Count(), 0);
  EXPECT_EQ(attributeItem->XML_TransformItem_Simple()->InternalTransformNodes()->Count(), 1) << "the type uses it";
  // Below, too, only the attributes' items.
  EXPECT_EQ(subItem->XML_TransformItem_Macro()->MacroText(), "$SUB$");
  // The sub-node's type is Transform_Macro, which has no use for the code list, and still the
  // entry stays: the item of a node is left alone at every depth.
  EXPECT_EQ(subItem->XML_TransformItem_Simple()->InternalTransformNodes()->Count(), 1);
  EXPECT_EQ(subAttributeItem->XML_TransformItem_Simple()->InternalTransformNodes()->Count(), 0);
}

// Works with a path at which no file exists. Asking for the table names must then give an empty
// list without an error, for both values of the second argument.
TEST_F(XmlTemplatesTest, CodeListDatabaseKeepsItsTableNamesAndMakesItsConnectionWhenAsked) {
  auto config = TG_Varnik::CreateRoot<TGClass_XML_KeyListConfig>();
  config->SetDBFileName(PathOf("missing.mdb"));
  TStringList names{"old"};
  config->GetTableNames(names, true);
  EXPECT_EQ(names.Count(), 0) << "no file: nothing is read, the list is emptied";
  config->GetTableNames(names, false);
  EXPECT_EQ(names.Count(), 0);
  EXPECT_EQ(config->KeyListDB().VDODatabaseName(), "KeyListDB");
  // Asking for the connection object does not open the database, so it can be fetched and examined
  // even when the file is missing.
  EXPECT_FALSE(config->KeyListDB().IsOpen());
  // Repeated calls must return the same object, so settings made on it are still there at the next
  // call.
  EXPECT_EQ(&config->KeyListDB(), &config->KeyListDB());
}

// Setting "a" a second time overwrites its content in place. The count stays at 2, and "b" keeps
// its position behind it.
TEST_F(XmlTemplatesTest, SetAttributContentFindsByNameOrAppends) {
  auto node = TG_Varnik::CreateRoot<TGClass_XML_Node>();
  node->SetAttributContent("a", "1");
  node->SetAttributContent("b", "2");
  node->SetAttributContent("a", "3");
  ASSERT_EQ(node->XML_Attributes()->Count(), 2);
  EXPECT_EQ(node->XML_Attributes()->Attribute(0)->Content(), "3");
  EXPECT_EQ(node->XML_Attributes()->Attribute(1)->Name(), "b");
}

}  // namespace
}  // namespace varnik
