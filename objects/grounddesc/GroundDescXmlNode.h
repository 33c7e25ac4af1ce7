// The element tree a layer writes for the description style sheets: names, attributes in the
// order written, children. The style-sheet code turns it into its XML library's document, so
// no XML library reaches the headers of the layer classes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

class TUGLXMLNode {
 public:
  explicit TUGLXMLNode(std::string_view name) : FName(name) {}

  const std::string& Name() const { return FName; }
  // Replaces the value of an attribute already written, else appends it.
  void SetAttribute(std::string_view name, std::string_view value);
  const std::vector<std::pair<std::string, std::string>>& Attributes() const { return FAttributes; }
  // Empty when the attribute is missing.
  std::string Attribute(std::string_view name) const;

  TUGLXMLNode& AddChild(std::string_view name);
  std::size_t ChildCount() const { return FChildCount; }
  TUGLXMLNode& Child(std::size_t index) const { return *FChildren[index]; }
  // Empties the element for the next tree written into it: its children's objects and the room
  // of its attributes stay for reuse, as one text per layer writes trees of the same shape.
  void Clear();

  // The element as XML text without declaration, "&<>\"" escaped: what the tests compare.
  std::string ToText() const;

 private:
  std::string FName;
  std::vector<std::pair<std::string, std::string>> FAttributes;
  // The first FChildCount are the children; the rest wait for reuse.
  std::vector<std::unique_ptr<TUGLXMLNode>> FChildren;
  std::size_t FChildCount = 0;
};

}  // namespace varnik
