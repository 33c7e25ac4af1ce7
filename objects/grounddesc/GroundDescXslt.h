// The document a layer description is written as, and its transformation by a standard's XSL
// style sheet. libxml2 and libxslt stay behind this header.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "objects/xslt/XsltSetup.h"

struct _xmlDoc;

namespace varnik {

class TUGLXMLNode;

// The UTF-8 document of one layer or sub-layer, built from its element tree with libxml2's
// tree functions. A thread keeps the last one it freed and brings it up to the next tree.
class TUGLXMLDocument {
 public:
  explicit TUGLXMLDocument(const TUGLXMLNode& DocumentElement);
  ~TUGLXMLDocument();
  TUGLXMLDocument(const TUGLXMLDocument&) = delete;
  TUGLXMLDocument& operator=(const TUGLXMLDocument&) = delete;

  // The document element as libxml2 writes it, without declaration.
  std::string XML() const;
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

}  // namespace varnik
