// The XML export's post-processing of one document's XML: an optional XSL style sheet, the
// re-indentation, UTF-8 lines ending in CR LF and an optional byte-order mark. libxml2 and
// libxslt stay in the .cpp file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TXmlPostProcessor {
 public:
  TXmlPostProcessor();
  ~TXmlPostProcessor();
  TXmlPostProcessor(const TXmlPostProcessor&) = delete;
  TXmlPostProcessor& operator=(const TXmlPostProcessor&) = delete;

  // AXml processed: with ASheetFile (a resolved file-system path confined to the program-data
  // folder; empty for none) the transformation by that sheet, else the XML written anew;
  // re-indented where the output is XML. The sheet is loaded at its first use and kept, with a
  // failure to load it, for the processor's life. AXml that does not parse raises EVarnikError;
  // a failure of the sheet or of writing gives false with AError set.
  bool Process(std::string_view AXml, const std::string& ASheetFile, bool AWriteBOM, std::string& AResult,
               std::string& AError);

  // The output as file bytes: each line, the last included, followed by CR LF, after a
  // byte-order mark when asked.
  static std::string ToCRLFLines(std::string_view AText, bool AWriteBOM);

  struct TSheet;

 private:
  std::unique_ptr<TSheet> FSheet;
};

}  // namespace varnik
