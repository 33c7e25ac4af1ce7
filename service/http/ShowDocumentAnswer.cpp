// Turns the document producer's answer into what the worker sends for "/ShowDocument".
#include "service/http/ShowDocumentAnswer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "core/util/FileFunctions.h"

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

}  // namespace

TShowDocumentDelivery ReadShowDocumentAnswer(std::string_view AAnswerText) {
  TStringList answer;
  answer.SetText(AAnswerText);
  TShowDocumentDelivery delivery;
  delivery.FileName = answer.Values("FileName");
  delivery.DeleteTempFile = answer.Values("DeleteTempFile") == "1";
  const std::string documentType = WithoutControlCharacters(answer.Values("DocumentType"));
  std::string name = WithoutControlCharacters(answer.Values("Name"));
  if (name.empty()) name = "DOCUMENT";
  delivery.ContentType = "application/" + documentType;
  delivery.ContentDisposition = "attachment;filename=" + name + "." + documentType;
  return delivery;
}

std::string TakeShowDocumentFile(const TShowDocumentDelivery& ADelivery) {
  struct TRemoveCopy {
    const TShowDocumentDelivery& Delivery;
    ~TRemoveCopy() {
      if (!Delivery.DeleteTempFile || Delivery.FileName.empty()) return;
      std::error_code ignored;
      std::filesystem::remove(Delivery.FileName, ignored);
    }
  } removeCopy{ADelivery};
  if (!FileExists(ADelivery.FileName))
    throw EVarnikError::CreateResFmt(3692, EC_WebService_Config_Error, {ADelivery.FileName});
  const std::vector<std::uint8_t> data = FileToByteVariant(ADelivery.FileName);
  return std::string(data.begin(), data.end());
}

}  // namespace varnik
