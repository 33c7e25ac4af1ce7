// Fuzz target for the class JSON and XML loaders over the registered classes and the XML tree of
// named nodes. The first byte picks the reader; for the class forms the next two name the class
// (its class ID, little-endian), the rest is the text. A text loads or raises the loader's own
// errors and a refused one leaves the object as it was; what loads writes a text that loads
// again and writes back the same. The tree holds the document's elements in document order,
// with their attributes, found again by the tree's own walks.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"

namespace varnik {
namespace {

enum TForm : std::uint8_t { ClassJSON, ClassXML, ClassXMLText, NamedTree, FormCount };

struct TFormText {
  std::string (*Save)(TG_Varnik& object);
  void (*Load)(TG_Varnik& object, std::string_view text);
};

std::string SaveXML(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveToClassXMLStream(stream);
  const std::vector<std::uint8_t> bytes = stream.Bytes();
  return {bytes.begin(), bytes.end()};
}

void LoadXML(TG_Varnik& object, std::string_view text) {
  TVarnikStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
  object.LoadFromClassXMLStream(stream);
}

const TFormText& FormText(TForm form) {
  static const TFormText forms[] = {
      {[](TG_Varnik& object) { return object.SaveToClassJSONString(); },
       [](TG_Varnik& object, std::string_view text) { object.LoadFromClassJSONString(text); }},
      {SaveXML, LoadXML},
      {[](TG_Varnik& object) { return object.SaveToClassXMLString(); },
       [](TG_Varnik& object, std::string_view text) { object.LoadFromClassXMLString(text); }},
  };
  return forms[form];
}

std::vector<std::uint8_t> StreamOf(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

[[noreturn]] void Fail(std::uint16_t classID, TForm form, const char* what) {
  std::fprintf(stderr, "class %u (%s), form %u: ", classID, RealClassName(classID), form);
  FuzzFail(what);
}

// A new object of the class with the text loaded; null when the loader refuses the text, which
// must then leave the object as it was.
std::unique_ptr<TG_Varnik> TryLoad(std::uint16_t classID, TForm form, std::string_view text) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
  const std::vector<std::uint8_t> before = StreamOf(*object);
  try {
    FormText(form).Load(*object, text);
    return object;
  } catch (const EVarnikError&) {
  } catch (const EReadError&) {
  } catch (const EVariantError&) {
  } catch (const EConvertError&) {
  }
  if (StreamOf(*object) != before) Fail(classID, form, "a refused text changed the object");
  return nullptr;
}

void CheckClassForm(TForm form, const std::uint8_t* data, std::size_t size) {
  const std::uint16_t classID = RealClassOfInput(data, size);
  if (classID == 0) return;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::unique_ptr<TG_Varnik> object = TryLoad(classID, form, text);
  if (!object) return;
  // What a class makes in code while it loads (the system structures, whose field formats are
  // not derived) may be written otherwise once it is loaded: a text settles after one load.
  std::string written = FormText(form).Save(*object);
  for (int round = 0; round < 2; ++round) {
    std::unique_ptr<TG_Varnik> again = TryLoad(classID, form, written);
    if (!again) Fail(classID, form, "a written text does not load");
    std::string rewritten = FormText(form).Save(*again);
    if (rewritten == written) return;
    written = std::move(rewritten);
  }
  Fail(classID, form, "a loaded text writes back otherwise");
}

// The elements depth first, iteratively: the document's depth must not decide the stack's.
std::vector<pugi::xml_node> ElementsInOrder(const pugi::xml_document& document) {
  std::vector<pugi::xml_node> elements;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.type() == pugi::node_element) elements.push_back(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return elements;
}

int DepthOf(pugi::xml_node element) {
  int depth = -1;
  for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) ++depth;
  return depth;
}

// The nodes depth first through children and siblings alone, root-level nodes one after another.
std::vector<TGClass_VarnikTreeNode*> NodesInOrder(const TGClass_VarnikTree& tree) {
  std::vector<TGClass_VarnikTreeNode*> nodes;
  TGClass_VarnikTreeNode* node = tree.RootNode();
  while (node != nullptr) {
    nodes.push_back(node);
    if (TGClass_VarnikTreeNode* child = node->GetFirstChild()) {
      node = child;
      continue;
    }
    while (node != nullptr && node->GetNextSibling() == nullptr) node = node->ParentNode();
    if (node != nullptr) node = node->GetNextSibling();
  }
  return nodes;
}

TGClass_VarnikTreeNode* RootLevelNodeOf(TGClass_VarnikTreeNode* node) {
  while (node->ParentNode() != nullptr) node = node->ParentNode();
  return node;
}

std::size_t AttributeCount(const pugi::xml_node& element) {
  std::size_t count = 0;
  for (auto attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) ++count;
  return count;
}

// The index walks cost a walk each: checked on the first nodes only.
constexpr std::size_t kIndexedNodes = 64;

void CheckNamedTree(const std::uint8_t* data, std::size_t size) {
  static const bool registered = !RealClassIDs().empty();
  (void)registered;
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TVarnikStream stream(std::vector<std::uint8_t>(data, data + size));
  try {
    tree->LoadXMLStream(stream);
  } catch (const EVarnikError&) {
    if (tree->RootNode() != nullptr) FuzzFail("a refused document left nodes");
    return;
  }
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) FuzzFail("the tree took a document that does not parse");
  const std::vector<pugi::xml_node> elements = ElementsInOrder(document);
  const std::vector<TGClass_VarnikTreeNode*> nodes = NodesInOrder(*tree);
  if (nodes.size() != elements.size()) FuzzFail("the tree has not one node per document element");
  for (std::size_t index = 0; index < nodes.size(); ++index) {
    TGClass_VarnikTreeNode* node = nodes[index];
    const pugi::xml_node& element = elements[index];
    if (node->Text() != element.name()) FuzzFail("a node is not named as its element");
    if (node->Level() != DepthOf(element)) FuzzFail("a node's level is not its element's depth");
    const std::size_t attributes = AttributeCount(element);
    const std::size_t lines = node->Attributes() ? static_cast<std::size_t>(node->Attributes()->Count()) : 0;
    // One line more for an element of text alone.
    if (lines < attributes || lines > attributes + 1) FuzzFail("a node does not hold its element's attributes");
    TGClass_VarnikTreeNode* found =
        tree->FindNode(RootLevelNodeOf(node), TVarnikNodeSearchOptions{gnc_NodeName}, node->Text());
    // The search compares names ignoring ASCII case: it may stop at an earlier "ROW" for "row".
    if (found == nullptr || !SameTextAscii(found->Text(), node->Text())) FuzzFail("a node's name is not found");
  }
  // The depth-first steps and indexes run through the first root-level node's subtree.
  for (std::size_t index = 0; index < nodes.size() && index < kIndexedNodes; ++index) {
    if (index > 0 && nodes[index]->ParentNode() == nullptr) break;
    if (nodes[index]->GetIndex() != static_cast<std::int32_t>(index)) FuzzFail("a node's index is not its place");
    TGClass_VarnikTreeNode* next = nodes[index]->GetNext();
    if (next != nullptr && (index + 1 >= nodes.size() || next != nodes[index + 1])) FuzzFail("a step leaves the order");
  }
}

}  // namespace

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const auto form = static_cast<TForm>(data[0] % FormCount);
  if (form == NamedTree) {
    CheckNamedTree(data + 1, size - 1);
  } else {
    CheckClassForm(form, data + 1, size - 1);
  }
}

int WriteSeeds(const std::string& folder) {
  std::vector<std::string> seeds;
  for (const std::uint16_t classID : RealClassIDs()) {
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    for (const TForm form : {ClassJSON, ClassXML, ClassXMLText}) {
      std::string seed{static_cast<char>(form), static_cast<char>(classID & 0xFF),
                       static_cast<char>(classID >> 8)};
      seeds.push_back(seed + FormText(form).Save(*object));
    }
  }
  const std::string tree(1, static_cast<char>(NamedTree));
  seeds.push_back(tree +
                  "<?xml version=\"1.0\"?><Root A=\"1\" B=\"zwei\"><Child>Text</Child>"
                  "<Child><![CDATA[<x>]]></Child><Empty/><Mixed>a<b c=\"d\"/>e</Mixed>"
                  "<Deep><Deep><Deep><Child/></Deep></Deep></Deep></Root>");
  seeds.push_back(tree + SaveXML(*CreateRootByClassID(RealClassIDs().back())));
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
