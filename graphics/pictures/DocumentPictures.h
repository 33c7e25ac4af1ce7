// What a picture or graphic document becomes when the document store prepares it: a metafile, a
// raster picture or a graphic made from the item's loaded bytes, each drawn by the item's StrBlt
// onto the device context of a TDocumentDrawTarget.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/PictureRecords.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

class TGClass_Graphic;
class TGClass_DocumentLinksChangeInfo;

// A "WMF" or "EMF" document: its own stretch drawing answers.
class TDocumentMetafile final : public IDocumentPreparedContent {
 public:
  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Metafile; }
  bool DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) override;

  TSMetafile Picture;
};

// A picture document (the kinds 1 to 8 of JPEG, JPG, BMP, PNG, TIFF, ICO, PCX, TIF); a picture
// element showing it sets its drawing settings.
class TDocumentRasterPicture final : public IDocumentPreparedContent, public IPreparedRasterPicture {
 public:
  TSJPGImage* PreparedRasterPicture() override { return &Picture; }
  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Raster; }
  // Drawn with its effects; true whenever it reaches a device.
  bool DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) override;
  bool RasterSize(std::int32_t& Width, std::int32_t& Height) const override;
  // The corners the turn uncovers are white: a borehole picture lies on the page, not over it.
  void RotateImage(std::int32_t Degrees) override;

  TSJPGImage Picture;
};

// A "VLO" or "VGF" document: the graphic draws itself whole into the destination. Loading and
// drawing each take a level of the graphics drawn as pictures, so a layout that shows itself
// as a document ends with 2816 "VGF" instead of recursing.
class TDocumentGraphic final : public IDocumentPreparedContent {
 public:
  explicit TDocumentGraphic(std::unique_ptr<TGClass_Graphic> AGraphic);
  ~TDocumentGraphic() override;

  TPreparedDocumentKind Kind() const override { return TPreparedDocumentKind::Graphic; }
  // Layer 0's default options with the placeholders of empty elements and the groups off; the
  // aspect ratio kept with Fit. True whenever it reaches a device.
  bool DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) override;

  TGClass_Graphic& Graphic() const { return *FGraphic; }

 private:
  std::unique_ptr<TGClass_Graphic> FGraphic;
};

// The prepared form of AItem's loaded bytes as AType says ("WMF"/"EMF", a picture type with its
// kind 1 to 8, "VLO"/"VGF"). A graphic's internal document links are re-targeted to
// ADatabaseName and, with AFirstCalc, it runs its first calculation. Raises the picture's own
// error (2816, "Invalid Metafile") or the graphic's for bytes that do not load, 2816 "VGF" past
// the nesting bound, and 1094 for any other type ("VGM" waits for the maps).
std::unique_ptr<IDocumentPreparedContent> PrepareDocumentPicture(const TGClass_DocumentItem& AItem,
                                                                 std::string_view AType, std::int32_t APictureKind,
                                                                 std::string_view ADatabaseName, bool AFirstCalc);

// A stored graphic's class stream with its internal document links re-targeted, written again.
std::vector<std::uint8_t> RetargetGraphicDocumentLinks(const TVarnikStream& AContent,
                                                       const TGClass_DocumentLinksChangeInfo& AChangeInfo);

}  // namespace varnik
