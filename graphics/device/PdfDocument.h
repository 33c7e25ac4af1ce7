// The PDF document that graphics fill page by page: each page a display list drawn into the
// page's size through cairo's PDF surface. Sizes are in tenths of a millimetre.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace varnik {

class TDisplayList;
class TVarnikStream;

// A PDF document filled page by page, possibly by several graphics in turn: the first page
// begins it, the last user ends it, then it is written to a file or stream.
class TVarnikSynPDFDocument {
 public:
  TVarnikSynPDFDocument();
  ~TVarnikSynPDFDocument();
  TVarnikSynPDFDocument(const TVarnikSynPDFDocument&) = delete;
  TVarnikSynPDFDocument& operator=(const TVarnikSynPDFDocument&) = delete;

  bool IsOpen() const { return FIsOpen; }
  // Starts a new document; what an earlier one held is dropped.
  void BeginDoc();
  // Completes the document; nothing for one that was never begun.
  void EndDoc();
  // One page of Width × Height with Page (may be null: a blank page) scaled to fill it; begins
  // the document when it is not open. False (no page) for a size that is not positive.
  bool AddPage(std::int32_t Width, std::int32_t Height, const TDisplayList* Page);
  std::int32_t PageCount() const { return FPageCount; }

  // The ended document; empty while it is open or before it was ever ended.
  const std::string& Bytes() const { return FBytes; }
  // False, nothing written, when there is no ended document. File errors as std::system_error.
  bool SaveToFile(const std::string& FileName) const;
  bool SaveToStream(TVarnikStream& Stream) const;

 private:
  struct TSurface;
  std::unique_ptr<TSurface> FSurface;  // while open
  std::string FBytes;
  std::int32_t FPageCount = 0;
  bool FIsOpen = false;
};

}  // namespace varnik
