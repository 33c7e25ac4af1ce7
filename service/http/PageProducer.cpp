// The simple page producer's tag scan, the "Resource" tag, tag writing and the decoding of
// Basic credentials.
#include "service/http/PageProducer.h"

#include <optional>

#include "core/text/StringSearch.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "service/host/HttpServerAdapter.h"

namespace varnik {

namespace {

constexpr std::string_view kResourceTag = "Resource";
constexpr std::string_view kBasicPrefix = "Basic ";

// The value of name=value with the name compared ignoring case; none when missing.
std::optional<std::string> ParamValue(const TStringList& params, std::string_view name) {
  // The first matching line wins when a name is given twice, and lines without "=" are skipped.
  // The split is at the first "=", so "ID=a=b" has the value "a=b".
  for (std::int32_t i = 0; i < params.Count(); ++i) {
    const std::string& line = params[i];
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && SameTextAscii(std::string_view(line).substr(0, equals), name))
      return line.substr(equals + 1);
  }
  return std::nullopt;
}

// Turns the bool and output parameter of TryParseInt64 into an optional, so that a refused text
// cannot be mistaken for the number 0.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  if (!TryParseInt64(text, value)) return std::nullopt;
  return value;
}

}  // namespace

void ResolveResourceTag(const TStringList& tagParams, std::string& replaceText) {
  const std::optional<std::int64_t> id = ParseInteger(ParamValue(tagParams, "ID").value_or(""));
  // The range is checked before the cast to 16 bits: 65536 would otherwise wrap to 0 and fetch the
  // text of another message.
  if (!id || *id < 0 || *id > 0xFFFF) return;
  const auto messageID = static_cast<std::uint16_t>(*id);
  const std::string languageText = ParamValue(tagParams, "LanguageID").value_or("");
  // A LanguageID that is missing or no integer skips this branch and gets the text in the
  // process's language.
  if (const std::optional<std::int64_t> language = ParseInteger(languageText)) {
    try {
      replaceText = GetResourceTextInLanguage(
          messageID, static_cast<TResourceLanguage>(static_cast<std::uint8_t>(*language)));
    } catch (const std::exception&) {
      // An unknown language leaves the text as it was.
    }
    // Also reached after the catch, so a failed language look-up does not fall through to the
    // process's language.
    return;
  }
  replaceText = GetResourceText(messageID);
}

std::string TVarnikSimplePageProducer::ParseContent(std::string_view AValue) {
  return ParseContent(TPreparedPageContent(AValue));
}

// The resource tag is tested before the event, so a handler cannot override it. Without a handler,
// other tags keep the replacement that ReplacePageTags passed in.
std::string TVarnikSimplePageProducer::ParseContent(const TPreparedPageContent& AContent) {
  return ReplacePageTags(AContent, [this](const TPreparedPageContent::TTag& tag, std::string& replacement) {
    if (SameTextAscii(tag.Name, kResourceTag)) {
      ResolveResourceTag(tag.Params, replacement);
    } else if (OnTagEvent) {
      OnTagEvent(*this, vtag_Custom, tag.Name, tag.Params, replacement);
    }
  });
}

// Parameters are written as they stand, without quoting: the name "Resource" with "ID=5" and
// "LanguageID=1" gives "<#Resource ID=5 LanguageID=1>".
std::string BuildPageTag(std::string_view ATagName, const TStringList& AParams) {
  std::string tag = "<#" + std::string(ATagName);
  for (std::int32_t i = 0; i < AParams.Count(); ++i) tag += " " + AParams[i];
  return tag + ">";
}

bool DecodeBasicAuthorization(std::string_view authorization, std::string& AUserName,
                              std::string& APassword) {
  if (!authorization.starts_with(kBasicPrefix)) return false;
  // Decoded into a local first, so the outputs are still untouched when the text is refused and
  // the error is raised.
  const std::optional<std::string> decoded = DecodeBase64Credentials(authorization.substr(kBasicPrefix.size()));
  // A fixed text: the header carries a password.
  if (!decoded) throw EVarnikError(kForeignErrorID, "The Basic credentials are no Base64 text.");
  // Split at the first colon, since a password may hold more of them: "ann:a:b" gives the user
  // "ann" and the password "a:b".
  const std::size_t colon = decoded->find(':');
  if (colon == std::string::npos) {
    AUserName.clear();
    APassword.clear();
  } else {
    AUserName = decoded->substr(0, colon);
    APassword = decoded->substr(colon + 1);
  }
  return true;
}

}  // namespace varnik
