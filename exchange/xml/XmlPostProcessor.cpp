// Post-processing of the XML export's documents with libxml2 and libxslt, under the shared
// style-sheet set-up (objects/xslt): a sheet may read files of its own folder and of the
// program-data folder, nothing else, and writes and the network stay forbidden.
#include "exchange/xml/XmlPostProcessor.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <filesystem>
#include <system_error>

#include "core/model/Varnik.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "objects/xslt/XsltSetup.h"

namespace varnik {

namespace {

constexpr std::uintmax_t kMaxSheetBytes = std::uintmax_t{64} << 20;
constexpr int kMaxTemplateDepth = 1000;
// A result beyond this many nodes stops the run: a runaway sheet must not exhaust the process.
constexpr std::size_t kMaxResultNodes = std::size_t{8} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

const xmlChar* XmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

struct TDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

struct TContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

// The file-system path a URL names: a "file:" URL or an absolute path, unescaped; empty for any
// other scheme (no network) and for a relative path.
std::string PathOfURL(std::string_view AURL) {
  std::string text(AURL);
  if (text.starts_with("file://localhost/"))
    text.erase(0, 16);
  else if (text.starts_with("file:///"))
    text.erase(0, 7);
  else if (text.starts_with("file:/"))
    text.erase(0, 5);
  if (!text.starts_with("/")) return {};
  if (text.find('%') != std::string::npos) {
    char* unescaped = xmlURIUnescapeString(text.c_str(), 0, nullptr);
    if (unescaped == nullptr) return {};
    text = unescaped;
    xmlFree(unescaped);
  }
  return text;
}

// A sheet of the export reads files of its own folder and of the program-data folder, with
// links followed before the check, and nothing else.
class TExportSheetReadRule final : public IXsltReadRule {
 public:
  explicit TExportSheetReadRule(std::string ASheetFolder)
      : FSheetFolder(std::move(ASheetFolder)), FProgramData(ResolveStoredPath(ProgramDataFolder())) {}

  bool MayRead(std::string_view AURL) const override { return !PathToLoad(AURL).empty(); }

  std::string PathToLoad(std::string_view AURL) const override {
    const std::string path = PathOfURL(AURL);
    if (path.empty()) return {};
    std::string resolved;
    if (ConfinePath(FSheetFolder, path, resolved)) return resolved;
    if (!FProgramData.empty() && ConfinePath(FProgramData, path, resolved)) return resolved;
    return {};
  }

 private:
  std::string FSheetFolder;
  std::string FProgramData;
};

std::string TextOf(xmlChar* buffer, int length) {
  std::string text = buffer != nullptr ? std::string(reinterpret_cast<const char*>(buffer), length) : std::string();
  xmlFree(buffer);
  return text;
}

// libxml2's formatting of a document: one node per line, nested nodes indented, UTF-8.
std::string FormattedText(xmlDocPtr ADoc) {
  xmlChar* buffer = nullptr;
  int length = 0;
  xmlDocDumpFormatMemoryEnc(ADoc, &buffer, &length, "UTF-8", 1);
  if (buffer == nullptr) throw XsltForeignError("The XML document could not be written");
  return TextOf(buffer, length);
}

TDoc ParseXml(std::string_view AText, int AExtraOptions) {
  return TDoc(xmlReadMemory(AText.data(), static_cast<int>(AText.size()), nullptr, "UTF-8",
                            XsltParseOptions() | AExtraOptions));
}

// The output re-indented; unchanged when it is no XML (a text output, for one).
std::string Reindented(const std::string& AOutput) {
  TXsltErrorScope quiet;
  TDoc doc = ParseXml(AOutput, XML_PARSE_NOBLANKS);
  if (!doc || xmlDocGetRootElement(doc.get()) == nullptr) return AOutput;
  return FormattedText(doc.get());
}

}  // namespace

struct TXmlPostProcessor::TSheet {
  std::string File;
  std::string Error;  // the load's failure, kept like the sheet
  xsltStylesheetPtr Sheet = nullptr;
  std::unique_ptr<TExportSheetReadRule> Rule;

  ~TSheet() {
    if (Sheet != nullptr) xsltFreeStylesheet(Sheet);
  }

  // The sheet's bytes read by us after the path check, compiled from memory under its own
  // path, so that its imports and includes resolve beside it.
  void Load() {
    Rule = std::make_unique<TExportSheetReadRule>(std::filesystem::path(File).parent_path().string());
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(File, sizeError);
    if (sizeError || size > kMaxSheetBytes) throw XsltForeignError("The style sheet " + File + " cannot be read");
    const std::string bytes = ReadWholeFile(File);
    InitXsltLibraries();
    TXsltErrorScope errors;
    TXsltReadRuleScope reads(*Rule);
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), File.c_str(), nullptr, XsltParseOptions());
    if (doc == nullptr) errors.Raise("The style sheet is not well-formed XML");
    Sheet = xsltParseStylesheetDoc(doc);
    if (Sheet == nullptr) {
      xmlFreeDoc(doc);
      errors.Raise("The style sheet could not be compiled");
    }
    if (Sheet->errors != 0) errors.Raise("The style sheet could not be compiled");
    // Whatever encoding xsl:output names, the bytes are UTF-8 and so is the declaration.
    if (Sheet->encoding != nullptr) xmlFree(const_cast<xmlChar*>(Sheet->encoding));
    Sheet->encoding = xmlStrdup(XmlText("UTF-8"));
  }

  std::string Transform(xmlDocPtr ADoc) const {
    TXsltErrorScope errors;
    TXsltReadRuleScope reads(*Rule);
    std::unique_ptr<xsltTransformContext, TContextFree> context(xsltNewTransformContext(Sheet, ADoc));
    if (!context) errors.Raise("The transformation could not be started");
    SecureTransformContext(context.get());
    context->maxTemplateDepth = kMaxTemplateDepth;
    TXsltNodeBudgetScope budget(context.get(), kMaxResultNodes);
    TDoc result(xsltApplyStylesheetUser(Sheet, ADoc, nullptr, nullptr, nullptr, context.get()));
    budget.End();
    if (budget.Exceeded()) throw XsltForeignError("The result of the style sheet is too large");
    if (!result || context->state != XSLT_STATE_OK || !errors.Text().empty()) errors.Raise("The transformation failed");
    xmlChar* buffer = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&buffer, &length, result.get(), Sheet) != 0) {
      xmlFree(buffer);
      throw XsltForeignError("The result of the style sheet could not be written");
    }
    return TextOf(buffer, length);
  }
};

TXmlPostProcessor::TXmlPostProcessor() = default;

TXmlPostProcessor::~TXmlPostProcessor() = default;

bool TXmlPostProcessor::Process(std::string_view AXml, const std::string& ASheetFile, bool AWriteBOM,
                                std::string& AResult, std::string& AError) {
  InitXsltLibraries();
  const bool withSheet = !ASheetFile.empty();
  if (withSheet && !FSheet) {
    FSheet = std::make_unique<TSheet>();
    FSheet->File = ASheetFile;
    try {
      FSheet->Load();
    } catch (const std::exception& error) {
      FSheet->Error = error.what();
    }
  }
  TDoc doc;
  {
    TXsltErrorScope errors;
    // Without a sheet the XML is written anew and re-indented: parsed without its blank text
    // nodes, libxml2's formatting does both at once.
    doc = ParseXml(AXml, withSheet ? 0 : XML_PARSE_NOBLANKS);
    if (!doc) errors.Raise("The XML document could not be parsed");
  }
  try {
    std::string output;
    if (!withSheet) {
      output = FormattedText(doc.get());
    } else {
      if (!FSheet->Error.empty()) throw EVarnikError::CreateStr(FSheet->Error);
      output = Reindented(FSheet->Transform(doc.get()));
    }
    AResult = ToCRLFLines(output, AWriteBOM);
    return true;
  } catch (const std::exception& error) {
    AError = error.what();
    return false;
  }
}

std::string TXmlPostProcessor::ToCRLFLines(std::string_view AText, bool AWriteBOM) {
  std::string bytes;
  bytes.reserve(AText.size() + AText.size() / 16 + 8);
  if (AWriteBOM) bytes += kByteOrderMark;
  if (AText.starts_with(kByteOrderMark)) AText.remove_prefix(kByteOrderMark.size());
  std::size_t start = 0;
  while (start < AText.size()) {
    std::size_t end = AText.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? AText.size() : end + 1;
    if (end == std::string_view::npos) end = AText.size();
    std::string_view line = AText.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    bytes += line;
    bytes += "\r\n";
    start = next;
  }
  return bytes;
}

}  // namespace varnik
