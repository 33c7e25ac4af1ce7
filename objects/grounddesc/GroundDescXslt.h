// The XML a layer description is written as, and its transformation by a standard's XSL
// style sheet. libxml2 and libxslt stay behind this header: callers see our own node type.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct _xmlNode;
struct _xmlDoc;

namespace varnik {

// One node of a layer document: the document itself or an element.
class IXMLNode {
 public:
  IXMLNode() = default;
  explicit IXMLNode(_xmlNode* node) : FNode(node) {}

  bool Assigned() const { return FNode != nullptr; }
  // A new last child element.
  IXMLNode AddChild(std::string_view name) const;
  void SetAttribute(std::string_view name, std::string_view value) const;
  std::string NodeName() const;
  // Empty when the attribute is missing.
  std::string Attribute(std::string_view name) const;
  // The node and what lies below it as XML text, without declaration; the document gives
  // its document element.
  std::string XML() const;
  _xmlNode* Handle() const { return FNode; }

 private:
  _xmlNode* FNode = nullptr;
};

// A UTF-8 document for one layer or sub-layer, freed with this object.
class TUGLXMLDocument {
 public:
  TUGLXMLDocument();
  ~TUGLXMLDocument();
  TUGLXMLDocument(const TUGLXMLDocument&) = delete;
  TUGLXMLDocument& operator=(const TUGLXMLDocument&) = delete;

  // The document node: the first child added becomes the document element.
  IXMLNode DocumentNode() const;
  std::string XML() const { return DocumentNode().XML(); }
  _xmlDoc* Handle() const { return FDoc; }

 private:
  _xmlDoc* FDoc = nullptr;
};

// Limits of a transformation: style sheets arrive in configuration files and are run as
// they come, so a runaway sheet must end with an error rather than exhaust the process.
struct TUGLXsltLimits {
  std::size_t MaxRecursionDepth = 1000;
  std::size_t MaxResultBytes = 4 * 1024 * 1024;
  std::size_t MaxCachedSheets = 64;
};

// The result tree of Sheet applied to Document, serialised by the sheet's output method
// without XML declaration. A sheet that is not well formed, does not compile, reaches for a
// file, a folder or the network, or breaks a limit raises an EVarnikError with the reason;
// the caller adds the context.
std::string XsltTransform(const TUGLXMLDocument& Document, std::string_view Sheet);

// The compiled-sheet cache, keyed by the sheet text (least recently used dropped first).
std::size_t XsltCachedSheetCount();
void XsltClearSheetCache();
TUGLXsltLimits XsltLimits();
void SetXsltLimits(const TUGLXsltLimits& limits);

// libxml2 and libxslt set up once for the process (node-set alias, security defaults);
// called at start-up, and harmless to call again.
void InitXsltLibraries();

}  // namespace varnik
