// What "/ShowDocument" sends for the producer's answer text: the file to read, whether it is a
// copy to delete, and the headers, with no control character left in them.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

struct TShowDocumentDelivery {
  std::string FileName;
  bool DeleteTempFile = false;
  std::string ContentType;
  std::string ContentDisposition;
};

// Reads the "DOCUMENT" answer ("FileName", "DeleteTempFile", "DocumentType", "Name"); a
// missing name is "DOCUMENT".
TShowDocumentDelivery ReadShowDocumentAnswer(std::string_view AAnswerText);

// The file's bytes; the copy is deleted whether reading succeeded or not. A missing file
// raises 3692 with its name.
std::string TakeShowDocumentFile(const TShowDocumentDelivery& ADelivery);

}  // namespace varnik
