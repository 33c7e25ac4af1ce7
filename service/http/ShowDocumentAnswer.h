// What "/ShowDocument" sends for the producer's answer text: the file to send, whether it is a
// copy to delete, and the headers, with no control character left in them.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

struct THTTPResponse;

struct TShowDocumentDelivery {
  std::string FileName;
  bool DeleteTempFile = false;
  std::string ContentType;
  std::string ContentDisposition;
};

// Reads the "DOCUMENT" answer ("FileName", "DeleteTempFile", "DocumentType", "Name"); a
// missing name is "DOCUMENT". The type names the content type and the file name's extension
// only when it is a plain extension (ASCII letters and digits); any other gives
// "application/octet-stream" and a name without extension. In the name, '"', ';' and '\'
// become "_", so that it cannot end the value or add a parameter.
TShowDocumentDelivery ReadShowDocumentAnswer(std::string_view AAnswerText);

// Makes the file the answer's body: the server sends it after the request lock is let go and
// deletes a copy once sent. A missing file raises 3692 with its name.
void SetShowDocumentFile(const TShowDocumentDelivery& ADelivery, THTTPResponse& AResponse);

}  // namespace varnik
