// The one set-up of libxml2 and libxslt: security preferences and a document loader that ask
// the calling thread's read rule, external entities refused, libxslt's extras removed and
// node-set offered where the sheets expect it. Every compile and transformation runs under a
// read-rule scope; without one nothing is read.
#include "objects/xslt/XsltSetup.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/util/SafeFile.h"

namespace varnik {

namespace {

constexpr const char* kMsxslNamespace = "urn:schemas-microsoft-com:xslt";
constexpr const char* kExsltCommonNamespace = "http://exslt.org/common";
// Parsing never loads a DTD, substitutes entities or reaches the network.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;
// A sheet or document read by a sheet larger than this is refused unread.
constexpr std::uintmax_t kMaxLoadedFileBytes = std::uintmax_t{64} << 20;

const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

thread_local const IXsltReadRule* tReadRule = nullptr;
thread_local TXsltErrorScope* tErrors = nullptr;
thread_local TXsltNodeBudgetScope* tBudget = nullptr;

void CountNode(xmlNodePtr /*node*/) {
  if (tBudget != nullptr) tBudget->Count();
}

// ---- Security: writes, folders and the network's writes never; reads by the thread's rule ----

int Forbid(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char*) { return 0; }

int AskReadRule(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
  return tReadRule != nullptr && value != nullptr && tReadRule->MayRead(value) ? 1 : 0;
}

// The rule names the file; its bytes are read by us and parsed from memory with our options,
// whatever options libxslt asks for (its own would load DTDs and substitute entities).
xmlDocPtr LoadByReadRule(const xmlChar* URI, xmlDictPtr dict, int /*options*/, void* /*context*/,
                         xsltLoadType /*type*/) {
  if (tReadRule == nullptr || URI == nullptr) return nullptr;
  const char* url = reinterpret_cast<const char*>(URI);
  if (!tReadRule->MayRead(url)) return nullptr;
  const std::string path = tReadRule->PathToLoad(url);
  if (path.empty()) return nullptr;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxLoadedFileBytes) return nullptr;
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (...) {
    return nullptr;
  }
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (parser == nullptr) return nullptr;
  if (dict != nullptr) {
    // Sheets share their stylesheet's dictionary, as libxslt's own loader does.
    if (parser->dict != nullptr) xmlDictFree(parser->dict);
    parser->dict = dict;
    xmlDictReference(dict);
  }
  xmlDocPtr doc = xmlCtxtReadMemory(parser, bytes.data(), static_cast<int>(bytes.size()), url, nullptr, kParseOptions);
  xmlFreeParserCtxt(parser);
  return doc;
}

xmlParserInputPtr RefuseEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

xsltSecurityPrefsPtr GSecurity = nullptr;
std::once_flag GInitFlag;

void RemoveExtension(const char* name, const xmlChar* uri) {
  xsltUnregisterExtModuleFunction(XmlText(name), uri);
  xsltUnregisterExtModuleElement(XmlText(name), uri);
}

void InitOnce() {
  xmlInitParser();
  xsltInit();
  xmlSetExternalEntityLoader(&RefuseEntity);
  xsltSetLoaderFunc(&LoadByReadRule);

  GSecurity = xsltNewSecurityPrefs();
  xsltSetSecurityPrefs(GSecurity, XSLT_SECPREF_READ_FILE, &AskReadRule);
  xsltSetSecurityPrefs(GSecurity, XSLT_SECPREF_WRITE_FILE, &Forbid);
  xsltSetSecurityPrefs(GSecurity, XSLT_SECPREF_CREATE_DIRECTORY, &Forbid);
  xsltSetSecurityPrefs(GSecurity, XSLT_SECPREF_READ_NETWORK, &AskReadRule);
  xsltSetSecurityPrefs(GSecurity, XSLT_SECPREF_WRITE_NETWORK, &Forbid);
  // Imports and includes are checked with the default preferences.
  xsltSetDefaultSecurityPrefs(GSecurity);

  // libxslt's own extras are not part of the sheets' language.
  for (const xmlChar* uri : {XSLT_LIBXSLT_NAMESPACE, XSLT_SAXON_NAMESPACE, XSLT_XT_NAMESPACE, XSLT_XALAN_NAMESPACE})
    for (const char* name : {"node-set", "debug", "document", "output", "write", "expression", "eval", "evaluate",
                             "line-number", "systemId"})
      RemoveExtension(name, uri);
  xsltUnregisterExtModule(XmlText("http://xmlsoft.org/XSLT/"));

  // The sheets were written for a processor whose node-set lives in its own namespace.
  xsltRegisterExtModuleFunction(XmlText("node-set"), XmlText(kMsxslNamespace), &xsltFunctionNodeSet);
  xsltRegisterExtModuleFunction(XmlText("node-set"), XmlText(kExsltCommonNamespace), &xsltFunctionNodeSet);
}

// ---- Error collection ----

void CollectGenericError(void* /*context*/, const char* format, ...) {
  if (tErrors == nullptr) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  tErrors->Add(buffer);
}

void CollectStructuredError(void* /*context*/, const xmlError* error) {
  if (tErrors == nullptr || error == nullptr || error->message == nullptr) return;
  std::string line = error->message;
  if (error->line > 0) line = "line " + std::to_string(error->line) + ": " + line;
  tErrors->Add(line);
}

}  // namespace

TXsltReadRuleScope::TXsltReadRuleScope(const IXsltReadRule& ARule) : FPrevious(tReadRule) { tReadRule = &ARule; }

TXsltReadRuleScope::~TXsltReadRuleScope() { tReadRule = FPrevious; }

int XsltParseOptions() { return kParseOptions; }

void InitXsltLibraries() { std::call_once(GInitFlag, &InitOnce); }

void SecureTransformContext(_xsltTransformContext* AContext) {
  InitXsltLibraries();
  xsltSetCtxtSecurityPrefs(GSecurity, AContext);
  xsltSetCtxtParseOptions(AContext, kParseOptions);
}

TXsltNodeBudgetScope::TXsltNodeBudgetScope(_xsltTransformContext* AContext, std::size_t AMaxNodes)
    : FContext(AContext), FMaxNodes(AMaxNodes) {
  tBudget = this;
  FPreviousHook = xmlRegisterNodeDefault(&CountNode);
}

void TXsltNodeBudgetScope::End() {
  if (!FActive) return;
  FActive = false;
  xmlRegisterNodeDefault(FPreviousHook);
  tBudget = nullptr;
}

void TXsltNodeBudgetScope::Count() {
  if (FExceeded) return;
  if (++FNodes > FMaxNodes) {
    FExceeded = true;
    if (FContext != nullptr) FContext->state = XSLT_STATE_STOPPED;
  }
}

EVarnikError XsltForeignError(std::string_view AReason) {
  return EVarnikError(kForeignErrorID, std::string(AReason) + ".");
}

TXsltErrorScope::TXsltErrorScope() : FPrevious(tErrors) {
  tErrors = this;
  xmlSetGenericErrorFunc(nullptr, &CollectGenericError);
  xmlSetStructuredErrorFunc(nullptr, reinterpret_cast<xmlStructuredErrorFunc>(&CollectStructuredError));
  xsltSetGenericErrorFunc(nullptr, &CollectGenericError);
}

TXsltErrorScope::~TXsltErrorScope() { tErrors = FPrevious; }

void TXsltErrorScope::Add(std::string_view ALine) {
  if (FText.size() > 4096) return;
  std::string_view trimmed = ALine;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.remove_suffix(1);
  if (trimmed.empty()) return;
  if (!FText.empty()) FText += " ";
  FText += trimmed;
}

void TXsltErrorScope::Raise(std::string_view AFallback) const {
  throw XsltForeignError(FText.empty() ? AFallback : FText);
}

}  // namespace varnik
