// Turns the document producer's answer into what the worker sends for "/ShowDocument".
#include "service/http/ShowDocumentAnswer.h"

#include "core/text/CharClasses.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "service/host/HttpServerAdapter.h"

namespace varnik {
namespace {

// A header value from stored document data: a control character would end the header line
// or smuggle another one in, so it is left out.
std::string WithoutControlCharacters(std::string_view AValue) {
  std::string result;
  result.reserve(AValue.size());
  for (const char c : AValue) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    result += c;
  }
  return result;
}

bool IsPlainExtension(std::string_view AType) {
  if (AType.empty()) return false;
  for (const char c : AType)
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

// The file name in Content-Disposition is not quoted (clients expect it as it always was), so
// the characters that would end or extend the parameter are replaced.
std::string DispositionFileName(std::string_view AName) {
  std::string name = WithoutControlCharacters(AName);
  for (char& c : name)
    if (c == '"' || c == ';' || c == '\\') c = '_';
  return name.empty() ? std::string("DOCUMENT") : name;
}

}  // namespace

TShowDocumentDelivery ReadShowDocumentAnswer(std::string_view AAnswerText) {
  TStringList answer;
  answer.SetText(AAnswerText);
  TShowDocumentDelivery delivery;
  delivery.FileName = answer.Values("FileName");
  delivery.DeleteTempFile = answer.Values("DeleteTempFile") == "1";
  const std::string documentType = WithoutControlCharacters(answer.Values("DocumentType"));
  const std::string name = DispositionFileName(answer.Values("Name"));
  if (IsPlainExtension(documentType)) {
    delivery.ContentType = "application/" + documentType;
    delivery.ContentDisposition = "attachment;filename=" + name + "." + documentType;
  } else {
    delivery.ContentType = "application/octet-stream";
    delivery.ContentDisposition = "attachment;filename=" + name;
  }
  return delivery;
}

void SetShowDocumentFile(const TShowDocumentDelivery& ADelivery, THTTPResponse& AResponse) {
  if (!FileExists(ADelivery.FileName))
    throw EVarnikError::CreateResFmt(3692, EC_WebService_Config_Error, {ADelivery.FileName});
  AResponse.Content.clear();
  AResponse.ContentFile = ADelivery.FileName;
  AResponse.RemoveContentFile = ADelivery.DeleteTempFile;
  AResponse.ContentType = ADelivery.ContentType;
}

}  // namespace varnik
