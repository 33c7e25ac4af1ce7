// A graphic prepared for a portal request, and its image, text and data answers.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/Variant.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/document/DocumentPageBounds.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/PortalData.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/document/PortalServices.h"

namespace varnik {

namespace {

constexpr std::int32_t kMinRequestResolution = 50, kMaxRequestResolution = 5000;
constexpr std::int32_t kDefaultWebResolution = 800;

// The request's page resolution counts only from 50 to 5000.
std::int32_t RequestResolution(const TPortalRequest& ARequest, std::int32_t AWebResolution) {
  // The web resolution stands in both for a missing number and for one out of range: with 800 as
  // web resolution, 49 and 5001 give 800, while 50 and 5000 are taken as they are.
  const std::int32_t value = ARequest.PageResolution;
  if (!ARequest.HasPageResolution) return AWebResolution;
  return value >= kMinRequestResolution && value <= kMaxRequestResolution ? value : AWebResolution;
}

// The first report element of the first single- or multi-object frame; null without one.
TG_Varnik* FirstFrameReport(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  // The null test sits in the loop condition, so a graphic without an object list ends at the
  // final null return.
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    if (element == nullptr) continue;
    const std::uint16_t ident = ElementIdent(*element);
    if (ident != GLOT_SObjectFrame && ident != GLOT_MObjectFrame) continue;
    const TGClass_GraphicObjects* children = GroupObjectsOf(*element);
    for (std::int32_t j = 0; children != nullptr && j < children->Count(); ++j) {
      TG_Varnik* child = children->ElementAt(j);
      if (child != nullptr && ElementIdent(*child) == GLOT_DrawReport) return child;
    }
    // The search ends at the first frame, even when it holds no report; a later frame is not
    // looked at.
    return nullptr;
  }
  return nullptr;
}

}  // namespace

std::int32_t PortalPageCount(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicPage* page = AGraphic.GraphicPage();
  return page != nullptr ? page->PageInformation.PageCount : 0;
}

std::string EncodePortalImage(const TPortalImageRecording& ARecording) {
  // A page count recording has no picture in it, so this return has to come before the encoder.
  if (ARecording.IsPageCount) return {};
  std::string bytes = EncodeImageRecording(ARecording.Image);
  if (!ARecording.OutFileName.empty()) {
    // The copy is an extra: the same bytes go back to the caller whether or not a copy was named.
    // Without a configuration the copy is tried with an empty folder list.
    const TGClass_VarnikConfig* config = VarnikConfig();
    WriteImageCopy(ARecording.OutFileName, bytes, config != nullptr ? config->ImageCopyFolders() : TStringList());
  }
  return bytes;
}

TGraphicWebSettings TGClass_Graphic::PORTAL_WebSettings() const {
  // Callers rely on the resolution being at least 1, because it goes on into the page size
  // computation. Reading the extension's settings directly would skip that correction.
  TGraphicWebSettings settings = DrawingExtensions().ExtensionConfig().WebSettings(*this);
  // The page size divides by it.
  if (settings.Resolution <= 0) settings.Resolution = kDefaultWebResolution;
  return settings;
}

void TGClass_Graphic::PORTAL_PrepareLayout(const TPortalRequest& ARequest, bool ALoadLayout, bool AClientRequest) {
  // Loading comes first, so that the link map below is the one of the loaded graphic and the web
  // settings are asked of its final content. LinkMapItems is dereferenced unchecked and must exist
  // by then.
  if (ALoadLayout) LoadFromKeptFile(ARequest.LayoutFile);
  TGClass_LinkMapItems& linkMap = *LinkMapItems;
  linkMap.Service = ARequest.Service;
  linkMap.ServiceQuery = ARequest.ServiceQuery;
  linkMap.TmpImageFileName = ARequest.TempFileName;
  // This flag and CreateImageOnly move one way only: a request can switch encoding off and
  // image-only on, but a request with the defaults leaves what the link map already holds.
  if (!ARequest.EncodeURL) linkMap.EncodeURL = false;
  linkMap.Portal = ARequest.Portal;
  if (ARequest.ImageOnly) linkMap.CreateImageOnly = true;
  // Always encoded: the portal-file request decodes it whatever EncodeURL says.
  linkMap.ImageURL = linkMap.Service + "/getportalfile?" +
                     ScrambleLinkParams("PORTAL=" + std::to_string(linkMap.Portal) +
                                        "&FILE=" + ExtractFileName(linkMap.TmpImageFileName));
  // Only the lower bound is settled here, so 0 and -2 become 1. The upper bound waits for
  // RecordPortalPicture, which checks the number against the page count.
  linkMap.PageNumber = ARequest.PageNumber < 1 ? 1 : ARequest.PageNumber;
  linkMap.Resolution = RequestResolution(ARequest, PORTAL_WebSettings().Resolution);

  TGO_PortalData portalData;
  portalData.InitFromRequest(ARequest);
  // Set after InitFromRequest, so that the caller's flag wins over whatever the request put there.
  portalData.ClientCall = AClientRequest;
  PORTAL_DataToLayout(portalData);
}

void TGClass_Graphic::PORTAL_PrepareLayout(std::string_view ARequestParams, bool ALoadLayout, bool AClientRequest) {
  PORTAL_PrepareLayout(PortalRequestFromIniText(ARequestParams), ALoadLayout, AClientRequest);
}

TPortalImageRecording TGClass_Graphic::PORTAL_RecordImage(const TPortalRequest& ARequest) {
  TPortalImageRecording recording;
  // The count is filled in for pictures too; IsPageCount alone tells which of the two answers the
  // recording holds.
  recording.PageCount = PortalPageCount(*this);
  if (ARequest.IsPageCount()) {
    recording.IsPageCount = true;
    // A count is an answer of that many pages: it holds to their bounds.
    CheckedDocumentPageCount(*this);
    return recording;
  }
  recording.OutFileName = ARequest.OutFileName;
  // These fallbacks catch unusable values, not absent ones: a request without the entries already
  // arrives with 1000 and 70. A compression of 0 or 100 is kept, while -1 or 101 becomes 75.
  const std::int32_t resolution = ARequest.Resolution < 1 ? 1000 : ARequest.Resolution;
  const std::int32_t compression = ARequest.Compression < 0 || ARequest.Compression > 100 ? 75 : ARequest.Compression;
  recording.Image = RecordImageData(ARequest.ImageType, resolution, compression, ARequest.PageNumber);
  return recording;
}

TVarValue TGClass_Graphic::PORTAL_ProduceImage(std::string_view RequestParams) {
  // Recording and encoding run back to back here. The caller gets a number for a page count and a
  // string of encoded bytes for a picture.
  const TPortalImageRecording recording = PORTAL_RecordImage(PortalRequestFromIniText(RequestParams));
  if (recording.IsPageCount) return TVarValue(recording.PageCount);
  return TVarValue(EncodePortalImage(recording));
}

bool TGClass_Graphic::PORTAL_ProduceText(const TPortalRequest& ARequest, std::string& AResultText) {
  if (ARequest.ElementName.empty()) return false;
  std::vector<TG_Varnik*> found;
  FindElementsByName(ARequest.ElementName, found);
  // Where several elements share the name, only the first one found counts. If that one is no
  // graphic element, the answer is false, and as in the other false cases AResultText is left as
  // it was.
  TGClass_GraphicElementar* element = found.empty() ? nullptr : AsGraphicElement(found.front());
  if (element == nullptr) return false;
  AResultText = element->PORTAL_RenderText();
  return true;
}

TVarValue TGClass_Graphic::PORTAL_ProduceData(const TPortalRequest& ARequest, bool SaveAsFile) {
  // The data is collected in a separate graphic that loads the request's layout itself, so this
  // object's own content is neither used nor changed. SaveAsFile travels along as the client flag.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->PORTAL_PrepareLayout(ARequest, true, SaveAsFile);
  TStringList lines;
  // Without a report the list stays empty and the request ends in the "no data" error below, not
  // in an empty answer.
  if (TG_Varnik* report = FirstFrameReport(*graphic)) {
    const std::string separator = CharToUtf8(CurrentLocaleSettings().ListSeparator);
    if (!DrawingExtensions().PortalReportData().ReportToSeparatedText(*report, separator, lines))
      throw EVarnikError::CreateRes(kMsgFunctionNotAvailable, EC_WebService_Config_Error);
  }
  std::string text;
  // Each line gets its own line end, the last one included: "a" and "b" become "a\r\nb\r\n".
  for (const std::string& line : lines) text.append(line).append("\r\n");
  // Tested before SaveAsFile, so a request that finds no data raises even where the answer would
  // have been empty anyway.
  if (lines.Count() == 0) throw std::runtime_error(GetResourceText(kMsgNoDataCollected));
  // The server has no save dialog: no file name is ever chosen.
  if (SaveAsFile) return TVarValue();
  // UTF-8 with its mark: the worker decodes by the mark, so Windows-1252 texts answer the same.
  return TVarValue("\xEF\xBB\xBF" + text);
}

}  // namespace varnik
