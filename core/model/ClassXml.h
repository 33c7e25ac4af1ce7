// The node handle through which a persistent class writes its own plain XML layout
// (TG_Varnik::TGStoreXML). The XML library stays out of this header: code that writes into
// a node includes <pugixml.hpp> in its .cpp file and works on Node().
#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace varnik {

class TVarnikStream;

// Option of SaveToClassXMLStream: the root also names the class's stream identifier and the
// version this system writes ("StmIdf", "StmVersion"), so that a reader can tell the file kind
// the document stands for. The loaders pass both over.
inline constexpr std::int32_t kClassXMLStreamIdentifier = 1;

// The root of a class XML document and its first element below it.
struct TClassXMLHead {
  std::string RootName;
  std::string StreamIdentifier;  // empty when the root names none
  std::string StreamVersion;     // "major.minor"; empty when the root names none
  std::string ObjectElementName;
  std::int32_t ObjectElementLine = 0;
};
// From the stream's position; a document that does not parse raises as the loaders do (the
// parser's message and the line 20352).
TClassXMLHead ReadClassXMLHead(const TVarnikStream& stream);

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
