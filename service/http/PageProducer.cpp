// The simple page producer's tag scan, the "Resource" tag, tag writing and the decoding of
// Basic credentials.
#include "service/http/PageProducer.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Exception.h>

#include <optional>
#include <sstream>

#include "core/text/StringSearch.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {

namespace {

constexpr std::string_view kResourceTag = "Resource";
constexpr std::string_view kBasicPrefix = "Basic ";

// The shortest "<#" ... ">" from position start on that holds no line break; npos when none.
std::size_t FindTag(std::string_view text, std::size_t start, std::size_t& length) {
  for (std::size_t open = text.find("<#", start); open != std::string_view::npos;
       open = text.find("<#", open + 1)) {
    const std::size_t close = text.find_first_of(">\n", open + 2);
    if (close == std::string_view::npos) return std::string_view::npos;
    if (text[close] == '>') {
      length = close - open + 1;
      return open;
    }
  }
  return std::string_view::npos;
}

void ParseTag(std::string_view tag, std::string& name, TStringList& params) {
  params.Clear();
  const std::size_t blank = tag.find(' ');
  const std::size_t nameEnd = blank != std::string_view::npos ? blank : tag.find('>');
  name = std::string(tag.substr(2, nameEnd - 2));
  if (blank == std::string_view::npos) return;
  std::size_t partStart = blank + 1;
  while (true) {
    const std::size_t next = tag.find(' ', partStart);
    std::string part(tag.substr(partStart, next == std::string_view::npos ? next : next - partStart));
    std::erase(part, '>');
    params.Add(Trim(part));
    if (next == std::string_view::npos) break;
    partStart = next + 1;
  }
}

// The next occurrence of a tag's text (which starts with "<#") from position start on. Pages
// hold many "<" of their HTML and few "#": the scan looks for the rarer character.
std::size_t FindTagText(const std::string& text, const std::string& tag, std::size_t start) {
  for (std::size_t hash = text.find('#', start + 1); hash != std::string::npos; hash = text.find('#', hash + 1)) {
    if (text[hash - 1] == '<' && text.compare(hash - 1, tag.size(), tag) == 0) return hash - 1;
  }
  return std::string::npos;
}

// The value of name=value with the name compared ignoring case; none when missing.
std::optional<std::string> ParamValue(const TStringList& params, std::string_view name) {
  for (std::int32_t i = 0; i < params.Count(); ++i) {
    const std::string& line = params[i];
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos && SameTextAscii(std::string_view(line).substr(0, equals), name))
      return line.substr(equals + 1);
  }
  return std::nullopt;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  if (!TryParseInt64(text, value)) return std::nullopt;
  return value;
}

}  // namespace

void ResolveResourceTag(const TStringList& tagParams, std::string& replaceText) {
  const std::optional<std::int64_t> id = ParseInteger(ParamValue(tagParams, "ID").value_or(""));
  if (!id || *id < 0 || *id > 0xFFFF) return;
  const auto messageID = static_cast<std::uint16_t>(*id);
  const std::string languageText = ParamValue(tagParams, "LanguageID").value_or("");
  if (const std::optional<std::int64_t> language = ParseInteger(languageText)) {
    try {
      replaceText = GetResourceTextInLanguage(
          messageID, static_cast<TResourceLanguage>(static_cast<std::uint8_t>(*language)));
    } catch (const std::exception&) {
      // An unknown language leaves the text as it was.
    }
    return;
  }
  replaceText = GetResourceText(messageID);
}

TPreparedPageContent::TPreparedPageContent(std::string_view AText) : FText(AText) {
  std::size_t length = 0;
  for (std::size_t pos = FindTag(FText, 0, length); pos != std::string_view::npos;
       pos = FindTag(FText, pos + length, length)) {
    TTag tag;
    tag.Text = FText.substr(pos, length);
    ParseTag(tag.Text, tag.Name, tag.Params);
    FTags.push_back(std::move(tag));
  }
}

std::string TVarnikSimplePageProducer::ParseContent(std::string_view AValue) {
  return ParseContent(TPreparedPageContent(AValue));
}

std::string TVarnikSimplePageProducer::ParseContent(const TPreparedPageContent& AContent) {
  std::string result = AContent.Text();
  // Each tag is replaced in the text as the earlier replacements left it, as a plain replace of
  // every occurrence one tag after the other would; two buffers take turns, so a page costs no
  // new allocation per tag.
  std::string next;
  std::string replacement;
  for (const TPreparedPageContent::TTag& tag : AContent.Tags()) {
    replacement.clear();
    if (SameTextAscii(tag.Name, kResourceTag)) {
      ResolveResourceTag(tag.Params, replacement);
    } else if (OnTagEvent) {
      OnTagEvent(*this, vtag_Custom, tag.Name, tag.Params, replacement);
    }
    std::size_t found = FindTagText(result, tag.Text, 0);
    if (found == std::string::npos) continue;  // e.g. the second of two equal tags
    next.clear();
    std::size_t from = 0;
    for (; found != std::string::npos; found = FindTagText(result, tag.Text, from)) {
      next.append(result, from, found - from);
      next += replacement;
      from = found + tag.Text.size();
    }
    next.append(result, from, std::string::npos);
    result.swap(next);
  }
  return result;
}

std::string BuildPageTag(std::string_view ATagName, const TStringList& AParams) {
  std::string tag = "<#" + std::string(ATagName);
  for (std::int32_t i = 0; i < AParams.Count(); ++i) tag += " " + AParams[i];
  return tag + ">";
}

bool DecodeBasicAuthorization(std::string_view authorization, std::string& AUserName,
                              std::string& APassword) {
  if (!authorization.starts_with(kBasicPrefix)) return false;
  std::string decoded;
  try {
    std::istringstream encoded{std::string(authorization.substr(kBasicPrefix.size()))};
    Poco::Base64Decoder decoder(encoded);
    decoded.assign(std::istreambuf_iterator<char>(decoder), std::istreambuf_iterator<char>());
  } catch (const Poco::Exception&) {
    // A fixed text: the header carries a password.
    throw EVarnikError(kForeignErrorID, "The Basic credentials are no Base64 text.");
  }
  const std::size_t colon = decoded.find(':');
  if (colon == std::string::npos) {
    AUserName.clear();
    APassword.clear();
  } else {
    AUserName = decoded.substr(0, colon);
    APassword = decoded.substr(colon + 1);
  }
  return true;
}

}  // namespace varnik
