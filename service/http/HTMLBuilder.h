// The HTML builder of portal pages (class ID 1343, child 4 of the HTTP server object): fills a
// page template with the page image, its link map and the quick-settings form, then its snippets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TGClass_HTTP_Server;

// A runtime snippet answers the parameters of its "Snippet" tag.
using TRuntimeSnippetFunction = std::function<std::string(const TStringList& AParameterList)>;

// The builder keeps no stored items; its runtime snippets are made by InitRuntime.
class TGClass_HTTP_HTMLBuilder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Registers the runtime snippets "Now" and "ServerLanguage", in that order.
  void InitRuntime() override;
  void FreeRuntime() override;

  // The page text for a portal page. AQVClassCollection holds the layout's quick-view selectors
  // (item 1 their class ID). A named template that is missing raises 10367.
  std::string GeneratePortalPageHTML(std::string_view APageName, std::string_view ALinkMap,
                                     std::string_view AImageRef, std::string_view ABKColorHexString,
                                     int W, int H, const std::vector<const TG_Varnik*>& AQVClassCollection,
                                     const std::string& ATemplateName);
  // The snippet tags of a text filled; other tags are written back for the worker's pass.
  std::string GenerateWEBMAP(std::string_view AWebMapString);

  // The template used when none is named or the named file is empty.
  static const std::string& DefaultPageTemplate();

 private:
  TGClass_HTTP_Server* HTTPServer() const;
  std::string QuickSettingsForm(const std::vector<const TG_Varnik*>& AQVClassCollection);
  std::string ProducePage(std::string_view AText, bool AQVCSection);
  std::string SnippetText(const TStringList& AParams, bool AQVCSection);

  std::vector<std::pair<std::string, TRuntimeSnippetFunction>> FRuntimeSnippets;
};

// "Now" of a portal page: the short date and long time of "de" ("07.03.2026 14:05:09") for a
// German message language, else of "en-US" ("3/7/2026 2:05:09 PM"); empty for no valid date.
std::string PortalDateTimeText(double ADateTime, TResourceLanguage ALanguage);
// "de" for a German message language, else "en-US".
std::string PortalServerLanguage(TResourceLanguage ALanguage);

void ProvideHTMLBuilderClasses();

}  // namespace varnik
