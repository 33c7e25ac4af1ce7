// Page producers: fill the tags ("<#Name param=value ...>") of operator-written HTML and
// script files, resolving "Resource" (a localized message text) themselves; also the writing
// of a tag and the decoding of HTTP Basic credentials.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/text/PageTags.h"
#include "core/text/StringList.h"

namespace varnik {

// The kind of a tag as the producer reports it; ParseContent always reports the custom kind.
enum TVarnikTagKind : std::uint8_t { vtag_Custom };

class TVarnikSimplePageProducer {
 public:
  // Called for every tag other than "Resource"; may set replacement (empty when called).
  using TTagEvent = std::function<void(TVarnikSimplePageProducer& sender, TVarnikTagKind tag,
                                       const std::string& tagString, const TStringList& tagParams,
                                       std::string& replaceText)>;

  // AValue with every tag replaced. Tags are found in AValue, so a replacement that holds a
  // tag is not expanded again; the same tag twice gets the replacement of the first.
  std::string ParseContent(std::string_view AValue);
  std::string ParseContent(const TPreparedPageContent& AContent);

  TTagEvent OnTagEvent;
  // Not read by the producer: the callers keep their per-page settings here.
  TStringList Settings;
};

// The replacement of a "Resource" tag with these parameters (name=value, names ignoring case):
// the text of message "ID" in language "LanguageID" when that is given, else in the process's
// message language; replaceText is left as it is for an ID that is no integer or a failing
// language lookup.
void ResolveResourceTag(const TStringList& tagParams, std::string& replaceText);

// "<#" + ATagName + for each parameter " " + parameter + ">".
std::string BuildPageTag(std::string_view ATagName, const TStringList& AParams);

// Decodes the value of an Authorization header of the form "Basic " + Base64 of
// "user:password" (exact case, one blank). False, outputs unchanged, for any other form. The
// user is the text before the first ":", the password all after it; both are empty without a
// ":". Text that is no Base64 raises EVarnikError.
bool DecodeBasicAuthorization(std::string_view authorization, std::string& AUserName,
                              std::string& APassword);

}  // namespace varnik
