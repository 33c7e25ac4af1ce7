// The portal pages of a graphic: the picture, the link map over it and the HTML around both.
// The page is recorded once, at the size of its picture; the HTML refers to the picture file.
#include <cstdio>
#include <string>

#include "core/text/StringBuild.h"
#include "core/text/TextLists.h"
#include "core/util/FileFunctions.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalServices.h"

namespace varnik {

namespace {

constexpr std::string_view kCRLF = "\r\n";
constexpr std::string_view kClassicContentTag = "#VARNIKPORTALPAGECONTENT";

// "#RRGGBB"; red is the low byte of the stored colour.
std::string ColorText(std::uint32_t AColor) {
  // Seven characters and the terminating zero fill the buffer exactly. 0xFF8000 has the low byte
  // 00, then 80, then FF, and gives "#0080FF"; a fourth byte would be masked away.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", AColor & 0xFFu, (AColor >> 8) & 0xFFu, (AColor >> 16) & 0xFFu);
  return text;
}

// Only adds the quotes. Escaping is left to the caller, as the image reference shows, which passes
// through EncodeLinkTarget first.
std::string Quoted(std::string_view AText) { return "\"" + std::string(AText) + "\""; }

std::string AlignText(std::uint8_t AImageAlign) {
  // Every value but 1 and 3 means centred, so an unknown stored number still gives a valid
  // attribute.
  if (AImageAlign == 1) return "LEFT";
  if (AImageAlign == 3) return "RIGHT";
  return "CENTER";
}

// The stored template name below the graphic's source folder; any name leading elsewhere counts
// as a missing template.
std::string ConfinedTemplateFile(const TGClass_Graphic& AGraphic, const std::string& ATemplateFile) {
  const std::string folder = AGraphic.GetGraphSourceFolder();
  std::string resolved;
  // The order of the tests matters: ConfinePath fills the resolved name that FileExists then looks
  // at. All three failures raise the same error, which names the stored template and not the
  // resolved path.
  if (folder.empty() || !ConfinePath(folder, ATemplateFile, resolved) || !FileExists(resolved))
    throw EVarnikError::CreateResFmt(kMsgTemplateNotLoaded, EC_WebService_Config_Error, {ATemplateFile});
  return resolved;
}

template <class F>
void ForEachTopLevelElement(const TGClass_Graphic& AGraphic, F&& AVisit) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  // Visits the direct entries of the graphic in list order and does not descend into groups.
  // Entries that are no graphic element are skipped, so the visitor can take a reference.
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i))) AVisit(*element);
  }
}

}  // namespace

void WritePortalImage(const TPortalPageRecording& ARecording) {
  if (ARecording.ImageFileName.empty()) return;
  // The picture is encoded completely before the file function is entered, so an encoding error
  // leaves an existing file as it was.
  WriteFileAtomically(ARecording.ImageFileName, EncodeImageRecording(ARecording.Image));
}

// ---- Link map ----

void TGClass_Graphic::PORTAL_SetLinkMapParams() {
  const TGraphicWebSettings web = PORTAL_WebSettings();
  // This replaces the resolution that PORTAL_PrepareLayout took from the request. The picture's
  // size must therefore be computed before the link map is collected, as both page forms do
  // through RecordPortalPicture.
  LinkMapItems->Resolution = web.Resolution;
  LinkMapItems->ImageType = web.PortalImageType;
}

void TGClass_Graphic::PORTAL_GetLinkMap(std::int32_t W, std::int32_t H) {
  if (!LinkMapItems) return;
  // The old items go before the PortalEnabled test, so a graphic with the portal switched off ends
  // with an empty map and not with the links of an earlier call.
  LinkMapItems->FreeAll();
  if (!PortalEnabled()) return;
  PORTAL_SetLinkMapParams();
  // W and H must be the picture's pixel size, since the items are collected through this mapping
  // and have to lie over the picture.
  const TWO_System world = InitStretchDraw(TRect32{0, 0, W, H}, true);
  ForEachTopLevelElement(*this, [&](TGClass_GraphicElementar& element) { element.PORTAL_GetLinkMap(world, *LinkMapItems); });
}

void TGClass_Graphic::PORTAL_GetLinkMapFullPage() { PORTAL_GetLinkMap(GetPageSizeX(), GetPageSizeY()); }

TGClass_LinkMapItem* TGClass_Graphic::PORTAL_FindLinkItem(const TWO_System& World, const TPoint32& AMousePos) {
  if (!LinkMapItems) return nullptr;
  // The mouse position is converted into the coordinates of the items and rounded to whole numbers
  // before the lookup. PORTAL_DrawLinkRectangles goes the other way and converts the items for the
  // device.
  return LinkMapItems->FindItem({RoundHalfEvenInt32(World.ConXW(AMousePos.x)), RoundHalfEvenInt32(World.ConYW(AMousePos.y))});
}

void TGClass_Graphic::PORTAL_DrawLinkRectangles(TDeviceContext& DrawDC, const TWO_System& World) const {
  for (std::int32_t i = 0; LinkMapItems && i < LinkMapItems->Count(); ++i) {
    const TGClass_LinkMapItem* item = LinkMapItems->ItemAt(i);
    // Items of other shapes are passed over; only rectangles get an outline.
    if (item == nullptr || item->ItemType() != lmitype_rectangle) continue;
    const TRect32 r = World.ConWRect(item->GetRectangle());
    DrawDC.Rectangle(r.left, r.top, r.right, r.bottom);
  }
}

void TGClass_Graphic::PORTAL_GetPageSizeForPortalResolution(std::int32_t& PortalW, std::int32_t& PortalH) const {
  // Takes the resolution of the web settings, not the one a request left in LinkMapItems.
  // GetMaxExtendSize also returns the pixel density, which is not needed here.
  std::int32_t dpm = 0;
  GetMaxExtendSize(PORTAL_WebSettings().Resolution, PortalW, PortalH, dpm);
}

// ---- Pages ----

std::string TGClass_Graphic::PORTAL_RenderDivs(std::int32_t W, std::int32_t H) {
  // The same mapping as in PORTAL_GetLinkMap, so with equal W and H the divs and the link areas
  // agree in position.
  const TWO_System world = InitStretchDraw(TRect32{0, 0, W, H}, true);
  std::string divs;
  ForEachTopLevelElement(*this, [&](TGClass_GraphicElementar& element) { divs += element.PORTAL_RenderDiv(world); });
  return divs;
}

std::string TGClass_Graphic::PORTAL_GetPortalPageBody(std::int32_t W, std::int32_t H, TGClass_LinkMapItems* StaticPages) {
  const TGraphicWebSettings web = PORTAL_WebSettings();
  const std::string w = std::to_string(W), h = std::to_string(H);
  std::string body;
  if (web.RefreshIntervall > 0)
    body.append("<META HTTP-EQUIV=").append(Quoted("REFRESH")).append(" CONTENT=")
        .append(Quoted(std::to_string(web.RefreshIntervall))).append(">").append(kCRLF);
  body.append("<BODY BGCOLOR=").append(ColorText(web.BKColor)).append(">").append(kCRLF);
  // The page becomes active before links and divs are collected, so that both belong to the page
  // number the picture was recorded with.
  SetActiveGraphPage(LinkMapItems->PageNumber);
  PORTAL_GetLinkMap(W, H);
  // Kept in a variable because it is needed twice: as text here, and below to decide whether the
  // picture refers to a map at all.
  const std::string map = LinkMapItems->GetHTML(StaticPages, true);
  body.append(map);
  body.append("<DIV ALIGN=").append(AlignText(web.ImageAlign)).append(">").append(kCRLF);
  // The relative position makes this box the origin for absolutely positioned content inside it.
  // Its size is fixed to the picture's, and the divs must stay within it.
  body.append("  <DIV STYLE=").append(Quoted("POSITION:RELATIVE;WIDTH:" + w + "px;HEIGHT:" + h + "px;"))
      .append(">").append(kCRLF);
  body.append("  <IMG SRC=").append(Quoted(EncodeLinkTarget(LinkMapItems->ImageURL))).append(" ALT=")
      .append(Quoted("")).append(" WIDTH=").append(Quoted(w)).append(" HEIGHT=").append(Quoted(h))
      .append(" BORDER=").append(Quoted("0"));
  // A browser finds the map by this name, so it has to match the name that GetHTML writes.
  if (!map.empty()) body.append(" USEMAP=").append(Quoted("#LinkMap"));
  body.append(">").append(kCRLF);
  body.append(PORTAL_RenderDivs(W, H));
  body.append("  </DIV>").append(kCRLF).append("</DIV>").append(kCRLF).append("</BODY>").append(kCRLF);
  return body;
}

namespace {

// Steps 1 to 4 of both page forms: the page number checked and the picture recorded at the
// portal resolution; its size is the page's pixel size.
TPortalPageRecording RecordPortalPicture(TGClass_Graphic& AGraphic) {
  TGClass_LinkMapItems& linkMap = *AGraphic.LinkMapItems;
  // Checked before anything is recorded, because linkMap.PageNumber is handed to RecordBitmapPage
  // further down.
  linkMap.CheckPageNumber(PortalPageCount(AGraphic));
  TPortalPageRecording recording;
  recording.ImageOnly = linkMap.CreateImageOnly;
  std::int32_t dpm = 0;
  // Computed even when no picture is wanted, since the HTML needs the width and height in any
  // case.
  AGraphic.GetMaxExtendSize(linkMap.Resolution, recording.Width, recording.Height, dpm);
  // Without a file name the recording keeps an empty ImageFileName, which makes WritePortalImage
  // do nothing.
  if (linkMap.TmpImageFileName.empty()) return recording;
  recording.ImageFileName = linkMap.TmpImageFileName;
  TImageRecording& image = recording.Image;
  // Everything other than gpimt_jpg is recorded as PNG. The JPEG quality is set below for both
  // kinds.
  image.Output = linkMap.ImageType == gpimt_jpg ? TImageOutput::Jpeg : TImageOutput::Png;
  image.Width = recording.Width;
  image.Height = recording.Height;
  image.PixelsPerMetre = dpm;
  image.Compression = PictureExportSettings().JPEGQuality;
  image.Page = AGraphic.RecordBitmapPage(AGraphic.GetFullPageRect(), recording.Width, recording.Height,
                                         linkMap.PageNumber, false, GLDT_HTML);
  return recording;
}

}  // namespace

TPortalPageRecording TGClass_Graphic::PORTAL_RecordPortalPage(TGClass_LinkMapItems* StaticPages,
                                                              const IPortalPageBuilder& ABuilder) {
  // Must run before PORTAL_GetLinkMap, which overwrites the resolution this step reads. An
  // image-only request leaves right after it, so it needs neither a link map nor a template.
  TPortalPageRecording recording = RecordPortalPicture(*this);
  if (recording.ImageOnly) return recording;
  const std::int32_t W = recording.Width, H = recording.Height;
  SetActiveGraphPage(LinkMapItems->PageNumber);
  PORTAL_GetLinkMap(W, H);
  const TGraphicWebSettings web = PORTAL_WebSettings();
  TPortalPageHTMLInputs inputs;
  const std::string description = Description();
  // The description serves as page name; an empty one gives way to the general word for a layout
  // or a graphic. Either text is escaped, as it is meant for HTML.
  inputs.PageName =
      HtmlEscape(!description.empty() ? description : GetResourceText(IsLayout() ? kMsgLayout : kMsgGraphic));
  inputs.LinkMap = LinkMapItems->GetHTML(StaticPages, true);
  inputs.ImageRef = EncodeLinkTarget(LinkMapItems->ImageURL);
  inputs.BKColor = ColorText(web.BKColor);
  inputs.W = W;
  inputs.H = H;
  inputs.QVClasses = DrawingExtensions().ExtensionConfig().OfferedSelectorClasses(*this);
  // Only a template named by the graphic is confined to its source folder; the builder's master
  // template is used as the builder gives it.
  inputs.TemplateName = web.HTMLTemplateFile.empty() ? ABuilder.HTMLMasterTemplate()
                                                     : ConfinedTemplateFile(*this, web.HTMLTemplateFile);
  recording.Html = ABuilder.GeneratePortalPageHTML(inputs);
  // An empty Html stands for an image-only answer, so an empty result of the builder has to raise
  // here or callers would confuse the two.
  if (recording.Html.empty()) throw EVarnikError::CreateRes(kMsgTemplateNotUsable, EC_WebService_Config_Error);
  return recording;
}

std::string TGClass_Graphic::PORTAL_GetPortalPage(TGClass_LinkMapItems* StaticPages,
                                                  const IPortalPageBuilder& ABuilder) {
  const TPortalPageRecording recording = PORTAL_RecordPortalPage(StaticPages, ABuilder);
  // The file is written only after the HTML exists, so a missing or unusable template raises
  // before any picture is put in place.
  WritePortalImage(recording);
  return recording.Html;
}

std::string TGClass_Graphic::PORTAL_GetPortalPageClassic(TGClass_LinkMapItems* StaticPages) {
  const TPortalPageRecording recording = RecordPortalPicture(*this);
  WritePortalImage(recording);
  // Comes after the write, because for an image-only request the picture file is the whole answer.
  if (recording.ImageOnly) return {};
  const std::string templateFile = PORTAL_WebSettings().HTMLTemplateFile;
  const std::string body = PORTAL_GetPortalPageBody(recording.Width, recording.Height, StaticPages);
  if (templateFile.empty())
    return "<HTML><HEAD><TITLE>Varnik-Portal</TITLE></HEAD>" + std::string(kCRLF) + body + "</HTML>" + std::string(kCRLF);
  // The body enters only where the template carries the tag, in upper or lower case, so a classic
  // template must contain it.
  return ReplaceAllIgnoreCase(LoadTextFromFile(ConfinedTemplateFile(*this, templateFile)), kClassicContentTag, body);
}

}  // namespace varnik
