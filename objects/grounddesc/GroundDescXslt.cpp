// Layer documents and their transformation by XSL style sheets (libxml2 + libxslt).
// Style sheets are programs that arrive in configuration files: under the shared set-up
// (objects/xslt) they may read nothing but themselves (document('') keeps working in memory),
// write nothing, reach no network, call no extension but the node-set function, and recursion
// depth and result size are bounded.
// Compiled sheets are cached by their text: log columns make one text per layer with the
// same few sheets, and compiling costs many times the transformation of a small document.
#include "objects/grounddesc/GroundDescXslt.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxslt/documents.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "core/text/Utf8.h"
#include "core/util/VarnikError.h"
#include "objects/grounddesc/GroundDescXmlNode.h"
#include "objects/xslt/XsltSetup.h"

namespace varnik {
namespace {

// The URL a sheet is parsed under: document('') resolves to it and finds the sheet itself.
constexpr const char* kSheetURL = "urn:varnik-stylesheet";

const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// ---- Limits ----

std::mutex GLimitsLock;
TUGLXsltLimits GLimits;

// Layer descriptions read nothing but the sheet itself, which document('') finds in memory.
const TXsltOnlyItselfRule& OnlyTheSheet() {
  static const TXsltOnlyItselfRule rule(kSheetURL);
  return rule;
}

// ---- The cache of compiled sheets ----

// A compiled sheet and the document document('') reads. libxslt makes that document per run,
// a cleaned copy of the sheet's tree (a third of a small text's time); the copy of the first run
// is kept and offered to later runs, which find it among their loaded documents. Runs only read
// it: key tables live in each run's own document record.
class TCompiledSheetEntry {
 public:
  explicit TCompiledSheetEntry(xsltStylesheetPtr sheet) : FSheet(sheet) {}
  ~TCompiledSheetEntry() {
    if (FSheet != nullptr) xsltFreeStylesheet(FSheet);
    if (FSelfDocument != nullptr) xmlFreeDoc(FSelfDocument);
  }
  TCompiledSheetEntry(const TCompiledSheetEntry&) = delete;
  TCompiledSheetEntry& operator=(const TCompiledSheetEntry&) = delete;

  xsltStylesheetPtr Sheet() const { return FSheet; }

  // Registers the kept document with a new run; false before a run has made it.
  bool OfferSelfDocument(xsltTransformContextPtr context) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FSelfDocument == nullptr) return false;
    xsltDocumentPtr document = xsltNewDocument(context, FSelfDocument);
    if (document == nullptr) return false;
    document->main = 1;  // not freed with the run
    return true;
  }

  // Takes over the document a finished run made for document(''), if it made one.
  void KeepSelfDocument(xsltTransformContextPtr context) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FSelfDocument != nullptr) return;
    for (xsltDocumentPtr document = context->docList; document != nullptr; document = document->next)
      if (document->main == 0 && document->doc != nullptr && document->doc->URL != nullptr &&
          xmlStrEqual(document->doc->URL, XmlText(kSheetURL))) {
        document->main = 1;
        FSelfDocument = document->doc;
        return;
      }
  }

 private:
  xsltStylesheetPtr FSheet = nullptr;
  std::mutex FLock;
  xmlDocPtr FSelfDocument = nullptr;
};

using TCompiledSheet = std::shared_ptr<TCompiledSheetEntry>;

class TSheetCache {
 public:
  TCompiledSheet Find(std::string_view text) {
    std::lock_guard<std::mutex> lock(FLock);
    auto found = FIndex.find(text);
    if (found == FIndex.end()) return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, found->second);
    return found->second->second;
  }
  void Add(std::string_view text, TCompiledSheet sheet, std::size_t capacity) {
    std::lock_guard<std::mutex> lock(FLock);
    if (FIndex.count(text) != 0) return;
    FOrder.emplace_front(text, std::move(sheet));
    FIndex.emplace(FOrder.front().first, FOrder.begin());
    while (FOrder.size() > capacity && !FOrder.empty()) {
      FIndex.erase(FOrder.back().first);
      FOrder.pop_back();
    }
  }
  std::size_t Count() {
    std::lock_guard<std::mutex> lock(FLock);
    return FOrder.size();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(FLock);
    FIndex.clear();
    FOrder.clear();
  }

 private:
  std::mutex FLock;
  std::list<std::pair<std::string, TCompiledSheet>> FOrder;
  std::unordered_map<std::string_view, std::list<std::pair<std::string, TCompiledSheet>>::iterator> FIndex;
};

TSheetCache& SheetCache() {
  static TSheetCache cache;
  return cache;
}

// The text result is always UTF-8 without a declaration, whatever xsl:output asks for.
void FixOutput(xsltStylesheetPtr sheet) {
  sheet->omitXmlDeclaration = 1;
  if (sheet->encoding != nullptr) xmlFree(const_cast<xmlChar*>(sheet->encoding));
  sheet->encoding = xmlStrdup(XmlText("UTF-8"));
}

TCompiledSheet Compile(std::string_view text) {
  TXsltErrorScope errors;
  TXsltReadRuleScope reads(OnlyTheSheet());
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), kSheetURL, nullptr, XsltParseOptions());
  if (doc == nullptr) errors.Raise("The style sheet is not well-formed XML");
  xsltStylesheetPtr sheet = xsltParseStylesheetDoc(doc);
  if (sheet == nullptr) {
    xmlFreeDoc(doc);
    errors.Raise("The style sheet could not be compiled");
  }
  if (sheet->errors != 0) {
    xsltFreeStylesheet(sheet);
    errors.Raise("The style sheet could not be compiled");
  }
  FixOutput(sheet);
  return std::make_shared<TCompiledSheetEntry>(sheet);
}

TCompiledSheet CompiledSheet(std::string_view text, std::size_t capacity) {
  if (TCompiledSheet cached = SheetCache().Find(text)) return cached;
  TCompiledSheet sheet = Compile(text);
  if (capacity > 0) SheetCache().Add(text, sheet, capacity);
  return sheet;
}

struct TDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct TContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

std::string Serialise(xmlDocPtr result, xsltStylesheetPtr sheet, std::size_t maxBytes) {
  xmlChar* buffer = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&buffer, &length, result, sheet) != 0) {
    xmlFree(buffer);
    throw XsltForeignError("The result of the style sheet could not be written");
  }
  std::string text = buffer != nullptr ? std::string(reinterpret_cast<const char*>(buffer), length) : "";
  xmlFree(buffer);
  if (text.size() > maxBytes) throw XsltForeignError("The result of the style sheet is too large");
  return text;
}

}  // namespace

// ---- TUGLXMLDocument ----

namespace {

// libxml2 takes strict UTF-8. Only a text with a 0xED byte can hold a kept surrogate (WTF-8), so
// every other text is handed over as it is instead of as a copy.
class TStrictText {
 public:
  explicit TStrictText(const std::string& text) : FText(&text) {
    if (text.find('\xED') == std::string::npos) return;
    FStrict = ToStrictUtf8(text);
    FText = &FStrict;
  }
  const xmlChar* Get() const { return XmlText(FText->c_str()); }

 private:
  const std::string* FText;
  std::string FStrict;
};

// The element tree holds each attribute name once, so no search for an existing one; a prefixed
// name keeps the namespace look-up.
void AddAttribute(xmlNodePtr element, const std::string& name, const std::string& value) {
  const TStrictText strictName(name);
  if (name.find(':') == std::string::npos)
    xmlNewProp(element, strictName.Get(), TStrictText(value).Get());
  else
    xmlSetProp(element, strictName.Get(), TStrictText(value).Get());
}

xmlNodePtr NewElement(xmlDocPtr doc, const TUGLXMLNode& node) {
  xmlNodePtr element = xmlNewDocNode(doc, nullptr, TStrictText(node.Name()).Get(), nullptr);
  if (element == nullptr) throw XsltForeignError("The XML element could not be created");
  for (const auto& [name, value] : node.Attributes()) AddAttribute(element, name, value);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) xmlAddChild(element, NewElement(doc, node.Child(i)));
  return element;
}

bool IsNamed(xmlNodePtr element, const std::string& name) {
  return element->type == XML_ELEMENT_NODE && element->ns == nullptr &&
         xmlStrEqual(element->name, TStrictText(name).Get());
}

// An attribute as AddAttribute writes an unprefixed one: no namespace, the value one text node.
bool IsPlainAttribute(xmlAttrPtr attribute, const std::string& name) {
  const xmlNodePtr text = attribute->children;
  return attribute->ns == nullptr && text != nullptr && text->type == XML_TEXT_NODE && text->next == nullptr &&
         name.find(':') == std::string::npos && xmlStrEqual(attribute->name, TStrictText(name).Get());
}

void RemoveAttributesFrom(xmlAttrPtr attribute) {
  while (attribute != nullptr) {
    xmlAttrPtr next = attribute->next;
    xmlRemoveProp(attribute);
    attribute = next;
  }
}

// Makes element, named as node is, hold node's attributes and children: what already matches is
// kept, a value that differs is replaced, and from the first difference in names on the rest is
// written anew.
void UpdateElement(xmlDocPtr doc, xmlNodePtr element, const TUGLXMLNode& node) {
  xmlAttrPtr attribute = element->properties;
  for (const auto& [name, value] : node.Attributes()) {
    if (attribute != nullptr && IsPlainAttribute(attribute, name)) {
      const TStrictText strictValue(value);
      if (!xmlStrEqual(attribute->children->content, strictValue.Get()))
        xmlNodeSetContent(attribute->children, strictValue.Get());
      attribute = attribute->next;
      continue;
    }
    RemoveAttributesFrom(attribute);
    attribute = nullptr;
    AddAttribute(element, name, value);
  }
  RemoveAttributesFrom(attribute);

  xmlNodePtr child = element->children;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const TUGLXMLNode& wanted = node.Child(i);
    if (child != nullptr && IsNamed(child, wanted.Name())) {
      UpdateElement(doc, child, wanted);
      child = child->next;
      continue;
    }
    xmlNodePtr fresh = NewElement(doc, wanted);
    if (child == nullptr) {
      xmlAddChild(element, fresh);
      continue;
    }
    xmlNodePtr replaced = child;
    child = child->next;
    xmlReplaceNode(replaced, fresh);
    xmlFreeNode(replaced);
  }
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    xmlUnlinkNode(child);
    xmlFreeNode(child);
    child = next;
  }
}

// Log columns make one text per layer, and a layer's document has the shape of the one before
// it, mostly with other values: a thread keeps its last document and brings it up to the next
// layer's element tree, where building and freeing every node and attribute anew cost as much as
// a third of a cached sheet's transformation. A second document alive at once is made apart.
// The transformation reads the document only (it numbers the elements for document order, anew
// in each run).
struct TKeptDocument {
  xmlDocPtr Doc = nullptr;
  ~TKeptDocument() {
    if (Doc != nullptr) xmlFreeDoc(Doc);
  }
};
thread_local TKeptDocument tKeptDocument;

xmlDocPtr NewDocument() {
  xmlDocPtr doc = xmlNewDoc(XmlText("1.0"));
  if (doc == nullptr) throw XsltForeignError("The XML document could not be created");
  doc->encoding = xmlStrdup(XmlText("UTF-8"));
  return doc;
}

void SetDocumentElement(xmlDocPtr doc, const TUGLXMLNode& element) {
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root != nullptr && IsNamed(root, element.Name())) {
    UpdateElement(doc, root, element);
    return;
  }
  if (xmlNodePtr replaced = xmlDocSetRootElement(doc, NewElement(doc, element))) xmlFreeNode(replaced);
}

}  // namespace

TUGLXMLDocument::TUGLXMLDocument(const TUGLXMLNode& DocumentElement) {
  InitXsltLibraries();
  FDoc = std::exchange(tKeptDocument.Doc, nullptr);
  if (FDoc == nullptr) FDoc = NewDocument();
  try {
    SetDocumentElement(FDoc, DocumentElement);
  } catch (...) {
    xmlFreeDoc(FDoc);
    throw;
  }
}

TUGLXMLDocument::~TUGLXMLDocument() {
  if (tKeptDocument.Doc == nullptr)
    tKeptDocument.Doc = FDoc;
  else
    xmlFreeDoc(FDoc);
}

std::string TUGLXMLDocument::XML() const {
  xmlNodePtr root = xmlDocGetRootElement(FDoc);
  if (root == nullptr) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlNodeDump(buffer, FDoc, root, 0, 0);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  return text;
}

// ---- Transformation ----

std::string XsltTransform(const TUGLXMLDocument& Document, std::string_view Sheet) {
  InitXsltLibraries();
  const TUGLXsltLimits limits = XsltLimits();
  TCompiledSheet sheet = CompiledSheet(Sheet, limits.MaxCachedSheets);

  TXsltErrorScope errors;
  TXsltReadRuleScope reads(OnlyTheSheet());
  std::unique_ptr<xsltTransformContext, TContextFree> context(
      xsltNewTransformContext(sheet->Sheet(), Document.Handle()));
  if (!context) errors.Raise("The transformation could not be started");
  SecureTransformContext(context.get());
  context->maxTemplateDepth = static_cast<int>(limits.MaxRecursionDepth);
  const bool offered = sheet->OfferSelfDocument(context.get());

  TXsltNodeBudgetScope budget(context.get(), limits.MaxResultBytes / 8 + 1);
  std::unique_ptr<xmlDoc, TDocFree> result(
      xsltApplyStylesheetUser(sheet->Sheet(), Document.Handle(), nullptr, nullptr, nullptr, context.get()));
  budget.End();
  if (!offered && limits.MaxCachedSheets > 0) sheet->KeepSelfDocument(context.get());

  if (budget.Exceeded()) throw XsltForeignError("The result of the style sheet is too large");
  if (!result || context->state != XSLT_STATE_OK || !errors.Text().empty())
    errors.Raise("The transformation failed");
  return Serialise(result.get(), sheet->Sheet(), limits.MaxResultBytes);
}

std::size_t XsltCachedSheetCount() { return SheetCache().Count(); }

void XsltClearSheetCache() { SheetCache().Clear(); }

TUGLXsltLimits XsltLimits() {
  std::lock_guard<std::mutex> lock(GLimitsLock);
  return GLimits;
}

void SetXsltLimits(const TUGLXsltLimits& limits) {
  {
    std::lock_guard<std::mutex> lock(GLimitsLock);
    GLimits = limits;
  }
  SheetCache().Clear();
}

}  // namespace varnik
