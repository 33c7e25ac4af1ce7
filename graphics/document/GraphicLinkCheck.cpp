// A link of a portal-enabled graphic turned into a ready request without the HTTP server, the
// check of all links before a layout is published, and the target layout's queries and
// quick-view settings for the link editor. Link targets come from stored links and records: only
// a plain name in the graphic's own folder is ever looked up or loaded.
#include "graphics/document/GraphicLinkCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/elements/FrameDatabase.h"

namespace varnik {

namespace {

constexpr std::int32_t kQueriesImage = 260, kQueryImage = 90;
constexpr std::string_view kLayoutExtension = ".VLO", kLayoutListExtension = ".VLL";
constexpr std::string_view kFindingPrefix = "- ";

struct TActionType {
  std::string_view Action;
  TGLinkType Type;
};
// Each prefix includes its question mark, so "/showdocument" without one matches no row and counts
// as an ordinary URL.
constexpr TActionType kActionTypes[] = {{"/getportalpage?", glinkt_GetPortalPage},
                                        {"/getportaldata?", glinkt_GetPortalData},
                                        {"/getportalreport?", glinkt_GetPortalReport},
                                        {"/showdocument?", glinkt_ShowDocument}};

// The first matching row decides. A link that matches none becomes glinkt_GoToURL, for which
// PORTAL_ClientPrepareRequest adds no request lines.
TGLinkType LinkTypeOf(std::string_view AFullURL) {
  for (const TActionType& action : kActionTypes)
    if (StartsTextAscii(AFullURL, action.Action)) return action.Type;
  return glinkt_GoToURL;
}

// Only these two kinds carry a LAYOUT parameter whose queries can be compared with the target. A
// report link names a layout list instead and skips the query check.
bool IsPortalLayoutLink(TGLinkType AType) { return AType == glinkt_GetPortalPage || AType == glinkt_GetPortalData; }

// The link's "name=value" parameters.
TStringList LinkParameters(std::string_view AParameterPart) {
  TStringList parameters;
  SplitAtChar(AParameterPart, U'&', parameters, false, false);
  return parameters;
}

// Only appends. A value belongs to the section line added last, so the order of the calls decides
// where it lands, and a repeated name gives a second line.
void AddValue(TStringList& ALines, std::string_view AName, std::string_view AValue) {
  ALines.Add(std::string(AName) + "=" + std::string(AValue));
}

std::string IniSectionLine(std::string_view ASection) { return "[" + std::string(ASection) + "]"; }

// The parameters of the link that begin with the prefix, in their order, letter case as written.

void AddDataSection(TStringList& ALines, const TStringList& AParameters, std::string_view ASection,
                    std::string_view APrefix) {
  // Collected first, so that a section heading is written only when at least one parameter belongs
  // under it. The prefix comparison is case-sensitive.
  std::vector<std::string> lines;
  for (const std::string& line : AParameters)
    if (line.starts_with(APrefix)) lines.push_back(line);
  if (lines.empty()) return;
  ALines.Add(IniSectionLine(ASection));
  for (std::string& line : lines) ALines.Add(std::move(line));
}

void AddFinding(TStringList& AProtocol, const std::string& AURL, const std::string& AMessage) {
  AProtocol.Add(AURL);
  AProtocol.Add(std::string(kFindingPrefix) + AMessage);
}

// Builds an independent root graphic that the caller owns. A load error passes through as an
// exception: CheckLinkQueries turns it into protocol lines, while the editor lists let it reach
// their caller.
std::unique_ptr<TGClass_Graphic> LoadTarget(const std::string& AFileName) {
  auto target = TG_Varnik::CreateRoot<TGClass_Graphic>();
  target->LoadFromFileExt(AFileName);
  return target;
}

// The target layout of an editor list: a plain name in the graphic's source folder, else missing.
std::unique_ptr<TGClass_Graphic> LoadEditorTarget(const TGClass_Graphic& AGraphic, std::string_view ALayoutName) {
  // A refused name and a missing folder both come back empty. The error then names the file as the
  // link editor knows it, so layout "Site" is reported as "Site.VLO".
  const std::string fileName = PlainTargetInFolder(AGraphic.GetGraphSourceFolder(), ALayoutName, kLayoutExtension);
  if (fileName.empty())
    throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {std::string(ALayoutName) + std::string(kLayoutExtension)});
  return LoadTarget(fileName);
}

// The queries a link names that the target layout lacks; a target that cannot be loaded or read
// is reported with its error.
void CheckLinkQueries(const TGO_LinkJumpItem& AJumpItem, const std::string& AURL, TStringList& AProtocol) {
  // Reads back the ini lines that PORTAL_ClientPrepareRequest has just written, so the check sees
  // the same queries as a real jump. A link without queries returns before its target is loaded.
  TGO_PortalData request;
  request.InitFromRequestString(AJumpItem.RequestParams.Text());
  if (request.PortalQueries.empty()) return;
  if (AJumpItem.URL.empty()) return;  // no plain target: reported missing already, never loaded
  TStringList frameQueries;
  // Covers loading as well as reading the names. One broken target adds its URL and the error text
  // to the protocol, and the remaining links are still checked. The loaded layout is released at
  // the end of the statement; only the names stay in frameQueries.
  try {
    LoadTarget(AJumpItem.URL)->PORTAL_GetFrameQueryNames(frameQueries);
  } catch (const std::exception& error) {
    AProtocol.Add(AURL);
    AProtocol.Add(error.what());
    return;
  }
  for (const TGO_PortalQuery& query : request.PortalQueries) {
    // Names must match exactly, including letter case. Each missing query gets its own finding
    // under the link's URL.
    const bool found = std::any_of(frameQueries.begin(), frameQueries.end(),
                                   [&](const std::string& name) { return name == query.QueryName; });
    if (!found) AddFinding(AProtocol, AURL, GetResourceTextFmt(kMsgQueryNotInLayout, {query.QueryName}));
  }
}

}  // namespace

// Returns the resolved path, or an empty string that callers take as "no target". With extension
// ".VLO" the name "Site" is looked up as "Site.VLO", while "..\Site", "C:Site" and "sub/Site" are
// refused before any path is built.
std::string PlainTargetInFolder(const std::string& AFolder, std::string_view AName, std::string_view AExtension) {
  // The length 4 is given because the set ends in a NUL character. Without it the view would stop
  // at the NUL, and a name containing one would pass this test.
  const bool plain = !AName.empty() && AName != "." && AName != ".." &&
                     AName.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
  if (!plain || AFolder.empty()) return {};
  std::string resolved;
  const std::string candidate = std::string(AName) + std::string(AExtension);
  // The character test alone does not decide: the joined path must also pass ConfinePath, and
  // resolved is returned only then.
  return ConfinePath(ResolveStoredPath(AFolder), candidate, resolved) ? resolved : std::string();
}

// ---- A link as a request ----

IFrameDatabase* TGClass_Graphic::PORTAL_ClientGetDBFromLayout() const {
  // The first group in enumeration order that has a database supplies it for the whole layout.
  // Null means that there are no objects or no group has one; the request then gets no database
  // section, and PORTAL_CheckGraphic stops after one finding.
  const TGClass_GraphicObjects* objects = GraphicObjects();
  if (objects == nullptr) return nullptr;
  for (auto groups = objects->GroupElements().GetEnumerator(); groups.MoveNext();) {
    TGClass_GraphicElementar* group = AsGraphicElement(groups.Current());
    if (IFrameDatabase* database = group != nullptr ? group->GetDATA_FrameDatabase() : nullptr) return database;
  }
  return nullptr;
}

// Writes the request as ini lines in a fixed order: the general section with the values of the
// action, the database, then the objects, query parameters and configurations. RequestParams is
// appended to and not cleared, so the caller passes a fresh JumpItem. JumpItem.URL first holds the
// full link and is then replaced by the target that the action names.
void TGClass_Graphic::PORTAL_ClientPrepareRequest(const TGClass_LinkMapItem& LinkMapItem,
                                                  TGO_LinkJumpItem& JumpItem) const {
  const std::string fullURL = LinkMapItem.FullURL();
  JumpItem.URL = fullURL;
  JumpItem.ClientJumpPageNumber = LinkMapItem.ClientJumpPageNumber();
  JumpItem.LinkType = LinkTypeOf(fullURL);
  if (JumpItem.LinkType == glinkt_GoToURL) return;
  const std::size_t question = fullURL.find('?');
  if (question == std::string::npos) {
    JumpItem.LinkType = glinkt_None;
    return;
  }
  // For "/getportalpage?LAYOUT=Site&PageNumber=3" this is "LAYOUT=Site&PageNumber=3". It is split
  // into single parameters below and also passed on whole as the service query.
  const std::string parameterPart = fullURL.substr(question + 1);
  const TStringList parameters = LinkParameters(parameterPart);
  TStringList& lines = JumpItem.RequestParams;
  lines.Add(IniSectionLine(portal_ini::kParams));
  AddValue(lines, portal_ini::kServiceQuery, parameterPart);

  // A target that is no plain name in the folder stays empty: nothing can open it.
  const auto layoutTarget = [&] {
    // In a layout list the target stays the bare name from the link, because PORTAL_CheckGraphic
    // looks it up in the list by that name. Otherwise it becomes a file path in the folder of this
    // graphic's own file.
    const std::string layout = parameters.Values("LAYOUT");
    return GetIsInLayoutList() ? layout
                               : PlainTargetInFolder(ExtractFilePath(GetClassFileName()), layout, kLayoutExtension);
  };
  switch (JumpItem.LinkType) {
    case glinkt_GetPortalPage: {
      AddValue(lines, portal_ini::kExecute, kExecutePortalPage);
      JumpItem.URL = layoutTarget();
      AddValue(lines, portal_ini::kLayout, JumpItem.URL);
      std::int32_t pageNumber = 1;
      // A PageNumber that cannot be read selects page 1. The value is set again after a failed
      // parse, so nothing the parse may have left in it is used.
      if (!TryParseInt32(parameters.Values("PageNumber"), pageNumber)) pageNumber = 1;
      AddValue(lines, portal_ini::kPageNumber, std::to_string(pageNumber));
      AddValue(lines, portal_ini::kResolution, "1000");
      AddValue(lines, portal_ini::kCompression, "70");
      break;
    }
    case glinkt_GetPortalReport:
      AddValue(lines, portal_ini::kExecute, kExecutePortalReport);
      // A report names a layout list, so the other extension applies, and the folder is the
      // graphic's source folder whether or not this graphic is in a list itself.
      JumpItem.URL = PlainTargetInFolder(GetGraphSourceFolder(), parameters.Values("LAYOUTLIST"), kLayoutListExtension);
      AddValue(lines, portal_ini::kLayoutList, JumpItem.URL);
      AddValue(lines, portal_ini::kReportName, parameters.Values("REPORTNAME"));
      AddValue(lines, portal_ini::kResultType, "FileName");
      break;
    case glinkt_ShowDocument:
      AddValue(lines, portal_ini::kExecute, "ShowDocument");
      JumpItem.URL = parameters.Values("DOCUMENT");
      AddValue(lines, portal_ini::kDocument, JumpItem.URL);
      break;
    case glinkt_GetPortalData:
      AddValue(lines, portal_ini::kExecute, kExecutePortalData);
      JumpItem.URL = layoutTarget();
      AddValue(lines, portal_ini::kLayout, JumpItem.URL);
      AddValue(lines, portal_ini::kDataFormat, parameters.Values("Dataformat"));
      break;
    default:
      break;
  }

  // Without a database the whole section is left out, not written with empty values.
  if (const IFrameDatabase* database = PORTAL_ClientGetDBFromLayout()) {
    std::string userName, password;
    database->Login(userName, password);
    lines.Add(IniSectionLine(portal_ini::kDatabase));
    AddValue(lines, portal_ini::kName, database->DatabaseObject().GetPVString(1));
    AddValue(lines, portal_ini::kUsername, userName);
    AddValue(lines, portal_ini::kPassword, password);
  }
  AddDataSection(lines, parameters, portal_ini::kObjects, portal_ini::kObjectIDPrefix);
  AddDataSection(lines, parameters, portal_ini::kQueryParams, portal_ini::kQueryPrefix);
  AddDataSection(lines, parameters, portal_ini::kQLConfigs, portal_ini::kQLConfigPrefix);
}

// Takes the lines PORTAL_ClientPrepareRequest produced. The layout is prepared first, and the page
// named by the same request is activated afterwards.
void TGClass_Graphic::PORTAL_ClientExecuteRequest(const TStringList& RequestParams) {
  // A link's target request travels as ini lines: it is read once.
  const TPortalRequest request = PortalRequestFromIniText(RequestParams.Text());
  PORTAL_PrepareLayout(request, false, true);
  SetActiveGraphPage(request.PageNumber);
}

// ---- The link check ----

void TGClass_Graphic::PORTAL_CheckGraphic(TStringList& Protocol) {
  // Without a database the check ends here. This finding concerns the whole layout, so no URL line
  // precedes it.
  if (PORTAL_ClientGetDBFromLayout() == nullptr) {
    Protocol.Add(std::string(kFindingPrefix) + GetResourceText(kMsgLayoutWithoutDatabase));
    return;
  }
  if (TGClass_GraphicObjects* objects = GraphicObjects()) {
    for (std::int32_t i = 0; i < objects->Count(); ++i)
      if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i)))
        element->PORTAL_CheckGraphic(Protocol);
  }
  // The null test sits in the loop condition, so a graphic without a link map simply has no links
  // to check.
  for (std::int32_t i = 0; LinkMapItems != nullptr && i < LinkMapItems->Count(); ++i) {
    const TGClass_LinkMapItem* item = LinkMapItems->ItemAt(i);
    if (item == nullptr) continue;
    TGO_LinkJumpItem jump;
    // The check resolves a link by the same method as a jump, so it judges the very target a jump
    // would use. The jump item is new for each link because request lines are appended.
    PORTAL_ClientPrepareRequest(*item, jump);
    const std::string url = item->FullURL();
    // In "/getportalpage?" the question mark is at index 14 and the text is 15 long, so the
    // parameters start at 15 and are empty. Without a question mark find gives npos, adding 1
    // wraps to 0, and the whole URL is split.
    const TStringList parameters = LinkParameters(url.substr(std::min(url.size(), url.find('?') + 1)));
    const bool layoutLink = IsPortalLayoutLink(jump.LinkType);
    // Inside a layout list the target must be a member of the list; outside it the target must be
    // an existing file. Plain URLs and document links are not tested at all.
    if (layoutLink && GetIsInLayoutList()) {
      if (!HasLayoutInLayoutList(jump.URL))
        AddFinding(Protocol, url, GetResourceTextFmt(kMsgNotInLayoutList, {jump.URL}));
    } else if (layoutLink || jump.LinkType == glinkt_GetPortalReport) {
      const bool report = jump.LinkType == glinkt_GetPortalReport;
      // The name as the link writes it. A refused name leaves jump.URL empty, and the finding
      // would otherwise have nothing to show: LAYOUT=..\Site is reported as "..\Site.VLO".
      const std::string named = parameters.Values(report ? "LAYOUTLIST" : "LAYOUT") +
                                std::string(report ? kLayoutListExtension : kLayoutExtension);
      if (jump.URL.empty() || !FileExists(jump.URL))
        AddFinding(Protocol, url, GetResourceTextFmt(kMsgFileDoesNotExist, {jump.URL.empty() ? named : jump.URL}));
    }
    if (layoutLink) {
      // In a layout list the target is a layout of the list's folder.
      if (GetIsInLayoutList())
        jump.URL = PlainTargetInFolder(GetGraphSourceFolder(), jump.URL, kLayoutExtension);
      CheckLinkQueries(jump, url, Protocol);
    }
  }
}

// ---- The target layout's queries and quick-view settings ----

void TGClass_Graphic::PORTAL_LayoutQueryTree(std::string_view ALayoutName, TGClass_VarnikTree& ATree) {
  // A graphic without a file name leaves the tree unchanged. Otherwise a target that is missing or
  // fails to load throws before any node is added.
  if (GetClassFileName().empty()) return;
  const std::unique_ptr<TGClass_Graphic> layout = LoadEditorTarget(*this, ALayoutName);
  TStringList names;
  layout->PORTAL_GetFrameQueryNames(names);
  std::vector<std::string> sorted(names.begin(), names.end());
  // Plain string order, so upper case sorts before lower case: "Zone" comes before "alpha".
  std::sort(sorted.begin(), sorted.end());
  // The top node shows the folder of the loaded layout and is added even when the layout has no
  // queries.
  TGClass_VarnikTreeNode* top =
      ATree.AddNameDescriptorNode(nullptr, kMsgQueries, ExtractFilePath(layout->GetClassFileName()), kQueriesImage, nullptr);
  for (const std::string& name : sorted) ATree.AddNameDescriptorNode(top, name, name, kQueryImage, nullptr);
}

// Every quick-view setting's class is still a placeholder, which is no quick-view class: the
// list stays as it is until the quick-view classes are built.
void TGClass_Graphic::PORTAL_LayoutQVSettingsList(std::string_view ALayoutName, TStringList&) {
  if (GetClassFileName().empty()) return;
  LoadEditorTarget(*this, ALayoutName);
}

}  // namespace varnik
