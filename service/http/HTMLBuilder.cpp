// The HTML builder: template loading, the fixed page tags, the quick-settings form and the
// snippet tags of portal pages.
#include "service/http/HTMLBuilder.h"

#include <cstdint>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "service/HttpServerObject.h"
#include "service/data/DataPublisher.h"
#include "service/http/PageProducer.h"

namespace varnik {

namespace {

// Builds a portal page's HTML in two passes over one text. GeneratePortalPageHTML loads the
// template and replaces the fixed page tags directly; ProducePage then runs a page producer over
// the result, so tags that came in with the inserted values are handled too. In that second pass a
// Snippet tag is answered from the configured user snippets first and from the runtime list of
// InitRuntime after them, while other tags are rebuilt as text. User snippets and quick-settings
// templates are reached through the parent HTTP server object, so without that parent neither
// appears in the page.
constexpr std::string_view kQVCSection = "QVCSection";

bool IsGerman(TResourceLanguage ALanguage) { return ALanguage == gstr_german; }

// The first occurrence of ATag (ASCII letters in any case) replaced; lowering ASCII keeps byte
// positions, so the found place is the place in the text.
void ReplaceFirstIgnoreCase(std::string& AText, std::string_view ATag, std::string_view AValue) {
  // The lowered copies serve the search alone; the replacement is made in AText itself, so the
  // rest of the template keeps its case. A tag that does not occur leaves the text unchanged.
  const std::size_t at = LowerCaseAscii(AText).find(LowerCaseAscii(ATag));
  if (at != std::string::npos) AText.replace(at, ATag.size(), AValue);
}

std::string TwoDigits(int AValue) { return (AValue < 10 ? "0" : "") + std::to_string(AValue); }

// The selector template of the quick-settings templates for a quick-view class ID; null for an
// ID without one.
TG_Varnik* QuickSettingsTemplate(const TGClass_HTTP_QVCs& AQVCs, std::uint16_t AClassID) {
  switch (AClassID) {
    case 447: return AQVCs.GetQVC_ScaleParamsVerScale();
    case 448: return AQVCs.GetQVC_TimeLineStartRelative();
    case 467: return AQVCs.GetQVC_ScaleParamsHorScale();
    case 476: return AQVCs.GetQVC_TimeLineAxisRange();
    case 492: return AQVCs.GetQVC_DataSeqRangeSelElement();
    case 500: return AQVCs.GetQVC_SelectionSelElement();
    default: return nullptr;
  }
}

}  // namespace

std::string PortalDateTimeText(double ADateTime, TResourceLanguage ALanguage) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(ADateTime, parts)) return {};
  if (IsGerman(ALanguage)) {
    return TwoDigits(parts.Day) + "." + TwoDigits(parts.Month) + "." + std::to_string(parts.Year) + " " +
           TwoDigits(parts.Hour) + ":" + TwoDigits(parts.Minute) + ":" + TwoDigits(parts.Second);
  }
  // The 12-hour clock has no hour 0: 0 and 12 both show as 12, and 14 shows as 2. AM or PM is
  // taken from the undivided hour below.
  const int hour12 = parts.Hour % 12 == 0 ? 12 : parts.Hour % 12;
  return std::to_string(parts.Month) + "/" + std::to_string(parts.Day) + "/" + std::to_string(parts.Year) + " " +
         std::to_string(hour12) + ":" + TwoDigits(parts.Minute) + ":" + TwoDigits(parts.Second) +
         (parts.Hour < 12 ? " AM" : " PM");
}

std::string PortalServerLanguage(TResourceLanguage ALanguage) { return IsGerman(ALanguage) ? "de" : "en-US"; }

VARNIK_CLASS_DEFINE(TGClass_HTTP_HTMLBuilder, TG_Varnik, "TGClass_HTTP_HTMLBuilder")

void TGClass_HTTP_HTMLBuilder::InitRuntime() {
  // Cleared first, so that a second InitRuntime does not register the same names twice.
  FRuntimeSnippets.clear();
  // The language is read when the tag is filled, not at registration, so one entry serves pages of
  // either language.
  FRuntimeSnippets.emplace_back(
      "Now", [](const TStringList&) { return PortalDateTimeText(LocalNowDateTime(), CurrentUILanguage); });
  FRuntimeSnippets.emplace_back("ServerLanguage",
                                [](const TStringList&) { return PortalServerLanguage(CurrentUILanguage); });
}

void TGClass_HTTP_HTMLBuilder::FreeRuntime() { FRuntimeSnippets.clear(); }

const std::string& TGClass_HTTP_HTMLBuilder::DefaultPageTemplate() {
  // Has no PageName or QVCSettings tag, so a page made from it shows neither, even when selectors
  // are given. SQLLogEnabledWarning is not filled by GeneratePortalPageHTML and goes on to
  // ProducePage.
  static const std::string kTemplate =
      "<html><head><title>Varnik-Portal</title></head>\r\n<body bgcolor=<#PortalBKColor>><#LinkMap><div "
      "align=center><div style=\"position:relative;width:<#PortalImageWidth>px;height:<#PortalImageHeight>px;\">"
      "\r\n<img src=\"<#PortalImageRef>\" alt=\"\" width=\"<#PortalImageWidth>\" height=\"<#PortalImageHeight>\" "
      "border=\"0\" usemap=\"#LinkMap\"><br><#SQLLogEnabledWarning></div></div></body>";
  return kTemplate;
}

TGClass_HTTP_Server* TGClass_HTTP_HTMLBuilder::HTTPServer() const {
  // Null when there is no parent or the parent is of another class.
  return dynamic_cast<TGClass_HTTP_Server*>(ParentVarnik);
}

std::string TGClass_HTTP_HTMLBuilder::GeneratePortalPageHTML(
    std::string_view APageName, std::string_view ALinkMap, std::string_view AImageRef,
    std::string_view ABKColorHexString, int W, int H, const std::vector<const TG_Varnik*>& AQVClassCollection,
    const std::string& ATemplateName) {
  std::string text;
  if (!ATemplateName.empty()) {
    // Tested before loading, so that a wrong name is reported as a configuration error and does
    // not quietly end in the default page.
    if (!FileExists(ATemplateName))
      throw EVarnikError::CreateResFmt(10367, EC_WebService_Config_Error, {ATemplateName});
    text = LoadTextFromFile(ATemplateName);
  }
  if (text.empty()) text = DefaultPageTemplate();

  // Only the first PageName, LinkMap and PortalImageRef tags are filled; a repeated one stays in
  // the text and reaches ProducePage as an ordinary tag.
  ReplaceFirstIgnoreCase(text, "<#PageName>", APageName);
  ReplaceFirstIgnoreCase(text, "<#LinkMap>", ALinkMap);
  ReplaceFirstIgnoreCase(text, "<#PortalImageRef>", AImageRef);
  // Width and height are replaced throughout because a template may need them more than once: the
  // default one uses both in the frame's style and again in the image element.
  text = ReplaceAllIgnoreCase(text, "<#PortalImageWidth>", std::to_string(W));
  text = ReplaceAllIgnoreCase(text, "<#PortalImageHeight>", std::to_string(H));
  text = ReplaceAllIgnoreCase(text, "<#PortalBKColor>", ABKColorHexString);

  const bool withSelectors = !AQVClassCollection.empty();
  // Without selectors or a server the tag is replaced by nothing, which keeps it out of the
  // finished page. The server test also guards QuickSettingsForm, which uses the server without
  // testing it.
  ReplaceFirstIgnoreCase(text, "<#QVCSettings>",
                         HTTPServer() != nullptr && withSelectors ? QuickSettingsForm(AQVClassCollection) : "");
  return ProducePage(text, withSelectors);
}

std::string TGClass_HTTP_HTMLBuilder::GenerateWEBMAP(std::string_view AWebMapString) {
  return ProducePage(AWebMapString, false);
}

std::string TGClass_HTTP_HTMLBuilder::QuickSettingsForm(const std::vector<const TG_Varnik*>& AQVClassCollection) {
  // Must not be null here; GeneratePortalPageHTML tests it before the call.
  TGClass_HTTP_Server* server = HTTPServer();
  TGClass_HTTP_ServerConfig* config = server->ServerConfig();
  auto* templates = dynamic_cast<TGClass_HTTP_Templates*>(config != nullptr ? config->Templates() : nullptr);
  const TGClass_HTTP_QVCs* qvcs = templates != nullptr ? templates->GetHTTP_QVCs() : nullptr;
  if (qvcs == nullptr) return {};

  std::string form = qvcs->BeforeQVC();
  std::string classIDs;
  for (const TG_Varnik* selector : AQVClassCollection) {
    const std::uint16_t classID = selector->GetPVWord16(1);
    // The ID is listed before its template is looked up, so a selector without a template still
    // counts: 447 and 999 give "447,999", though only 447 adds a fragment.
    if (!classIDs.empty()) classIDs += ",";
    classIDs += std::to_string(classID);
    const TG_Varnik* selectorTemplate = QuickSettingsTemplate(*qvcs, classID);
    if (selectorTemplate == nullptr) continue;
    // A template the configuration kept as a placeholder has no fragment either.
    const auto* templateSelector = dynamic_cast<const TGClass_QVC_Elementar*>(selectorTemplate);
    const std::string frame = templateSelector != nullptr ? templateSelector->GetPortalFrameHTML() : std::string();
    // A template without a fragment is recorded as a configuration error at the server, not
    // thrown, so the page is still answered. The form ends here with the fragments gathered so
    // far; later selectors and the AfterQVC text are left out.
    if (frame.empty()) {
      server->AddHTTPError(EC_WebService_Config_Error,
                           FormatText(GetResourceText(10117), {selectorTemplate->GetUserClassName()}), "");
      return form;
    }
    form += frame;
  }
  // AfterQVC is a format text; its argument is the comma-separated list of class IDs.
  return form + FormatText(qvcs->AfterQVC(), {classIDs});
}

std::string TGClass_HTTP_HTMLBuilder::ProducePage(std::string_view AText, bool AQVCSection) {
  TVarnikSimplePageProducer producer;
  if (AQVCSection) producer.Settings.Add(std::string(kQVCSection) + "=True");
  // The handler captures this and is called while ParseContent runs; the producer is local, so the
  // capture does not outlive the call.
  producer.OnTagEvent = [this](TVarnikSimplePageProducer& sender, TVarnikTagKind, const std::string& tagString,
                               const TStringList& tagParams, std::string& replaceText) {
    if (SameTextAscii(tagString, "Snippet")) {
      replaceText = SnippetText(tagParams, SameTextAscii(sender.Settings.Values(kQVCSection), "True"));
    } else {
      replaceText = BuildPageTag(tagString, tagParams);
    }
  };
  return producer.ParseContent(AText);
}

std::string TGClass_HTTP_HTMLBuilder::SnippetText(const TStringList& AParams, bool AQVCSection) {
  // Name takes precedence; ID is read only when Name is missing or empty.
  std::string name = AParams.Values("Name");
  if (name.empty()) name = AParams.Values("ID");
  TGClass_HTTP_Server* server = HTTPServer();
  if (name.empty() || server == nullptr) return {};
  TGClass_HTTP_ServerConfig* config = server->ServerConfig();
  auto* templates = dynamic_cast<TGClass_HTTP_Templates*>(config != nullptr ? config->Templates() : nullptr);
  // Configured snippets are searched first, so a user snippet called "Now" takes the place of the
  // runtime one.
  if (const TGClass_HTTP_UserSnippets* snippets = templates != nullptr ? templates->GetHTTP_UserSnippets() : nullptr) {
    if (const TGClass_HTTP_UserSnippet* snippet = snippets->FindUserSnippet(name))
      return snippet->ContentForPage(AQVCSection);
  }
  for (const auto& [snippetName, function] : FRuntimeSnippets) {
    if (SameTextAscii(snippetName, name)) return function(AParams);
  }
  // An unknown name gives empty text, so the tag vanishes from the page instead of showing up in
  // it.
  return {};
}

void ProvideHTMLBuilderClasses() {
  ProvideVarnikClass(kHTTP_HTMLBuilderClassID, TGClass_HTTP_HTMLBuilder::StaticVarnikClass());
}

}  // namespace varnik
