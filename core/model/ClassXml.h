// The node handle through which a persistent class writes its own plain XML layout
// (TG_Varnik::TGStoreXML). The XML library stays out of this header: code that writes into
// a node includes <pugixml.hpp> in its .cpp file and works on Node().
#pragma once

namespace pugi {
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace varnik {

// A node of an XML document, or the null node. It does not own the node: the document does.
class TXMLNode {
 public:
  TXMLNode() = default;
  explicit TXMLNode(const pugi::xml_node& node);

  pugi::xml_node Node() const;
  bool IsNull() const { return FNode == nullptr; }

 private:
  pugi::xml_node_struct* FNode = nullptr;
};

}  // namespace varnik
