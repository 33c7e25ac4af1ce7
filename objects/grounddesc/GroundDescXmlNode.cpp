// The element tree of the layer XML and its plain text form.
#include "objects/grounddesc/GroundDescXmlNode.h"

namespace varnik {
namespace {

// Works byte by byte, which leaves multi-byte UTF-8 intact, as its bytes never equal these ASCII
// characters; a<b becomes a&lt;b.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

void AppendElement(std::string& out, const TUGLXMLNode& node) {
  out += '<';
  out += node.Name();
  for (const auto& [name, value] : node.Attributes()) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
  }
  if (node.ChildCount() == 0) {
    out += "/>";
    return;
  }
  out += '>';
  // Recurses once per level, in the order the children were added.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) AppendElement(out, node.Child(i));
  out += "</";
  out += node.Name();
  out += '>';
}

}  // namespace

// The search keeps each name unique, which AddAttribute in GroundDescXslt.cpp relies on when it
// adds attributes without looking for an existing one.
void TUGLXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  for (auto& attribute : FAttributes)
    if (attribute.first == name) {
      attribute.second = value;
      return;
    }
  // Elements of the layer XML carry up to six attributes, most three: room for them at once.
  if (FAttributes.empty()) FAttributes.reserve(4);
  FAttributes.emplace_back(std::string(name), std::string(value));
}

std::string TUGLXMLNode::Attribute(std::string_view name) const {
  for (const auto& attribute : FAttributes)
    if (attribute.first == name) return attribute.second;
  // A missing attribute thus looks the same as one written with an empty value.
  return {};
}

// Nodes are held by pointer, so a returned reference survives growth of FChildren, but after Clear
// on the parent the same object is handed out again as a new child.
TUGLXMLNode& TUGLXMLNode::AddChild(std::string_view name) {
  if (FChildCount == FChildren.size()) {
    FChildren.push_back(std::make_unique<TUGLXMLNode>(name));
    return *FChildren[FChildCount++];
  }
  TUGLXMLNode& child = *FChildren[FChildCount++];
  child.FName.assign(name);
  // Clear leaves the name alone and resets one level; deeper nodes are reset when AddChild reaches
  // them.
  child.Clear();
  return child;
}

void TUGLXMLNode::Clear() {
  FAttributes.clear();
  FChildCount = 0;
}

std::string TUGLXMLNode::ToText() const {
  std::string out;
  AppendElement(out, *this);
  return out;
}

}  // namespace varnik
