// The answers of portal requests on a graphic, split as the server runs them: preparing the
// graphic and recording its page read the graphic (under the request lock), encoding and writing
// the picture read only the recording (after the lock's release). The graphic's operations
// (PORTAL_PrepareLayout, PORTAL_RecordImage, PORTAL_RecordPortalPage, ...) are in Graphic.h.
//
// The server's road, one new graphic per request:
//   under the lock:  graphic->PORTAL_PrepareLayout(request, true, false);  (request: TPortalRequest)
//                    image = graphic->PORTAL_RecordImage(request);     or
//                    page = graphic->PORTAL_RecordPortalPage(nullptr, builder); web = graphic->PORTAL_WebSettings();
//   after release:   EncodePortalImage(image);                         or
//                    WritePortalImage(page), then page.Html (page.ImageOnly: the image file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/document/GraphicRendering.h"

namespace varnik {

class TG_Varnik;
class TGClass_Graphic;

// The page count the graphic's page holds (0 without a page).
std::int32_t PortalPageCount(const TGClass_Graphic& AGraphic);

// What an image request answers: the page count ("RESULTTYPE" "PageCount") or a picture.
struct TPortalImageRecording {
  bool IsPageCount = false;
  std::int32_t PageCount = 0;
  TImageRecording Image;    // Image.Width, Image.Height: the picture's size, known before encoding
  std::string OutFileName;  // a copy to write (in-process callers; only inside "ImageCopyFolders")
};

// The picture's bytes (empty for a page count); the copy to OutFileName written when named.
std::string EncodePortalImage(const TPortalImageRecording& ARecording);

// A portal page: its HTML, computed for the picture's size, and the picture still to be written.
struct TPortalPageRecording {
  std::string Html;           // empty when ImageOnly
  bool ImageOnly = false;     // "IMAGEONLY" "1": the answer is the picture alone
  TImageRecording Image;      // PNG or JPEG of the page; Output Empty without an image file
  std::string ImageFileName;  // the request's "TempFileName"; empty: nothing is written
  std::int32_t Width = 0;     // the picture's size in pixels, as the HTML names it
  std::int32_t Height = 0;
};

// Encodes the picture and puts it in place in one step (a failure leaves no partial file and
// raises); nothing without an image file.
void WritePortalImage(const TPortalPageRecording& ARecording);

}  // namespace varnik
