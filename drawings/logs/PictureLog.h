// The image log's settings (classes 729 and 728) and the depth-sorted picture log from which one
// page image of a borehole's stored core images is composed: each image's depth interval placed
// on the page rows, its used columns fitted to the page width, and the header strip above.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/ObjectCollection.h"
#include "core/util/Geometry.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/device/WorldTransform.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

class TBitmap;
class TADCPictureLogPages;
class TGClass_SignOutLine;
class TSJPGImage;

// Class ID 728: the header strip composed from the first image of page 1.
class TGClass_LogBoreholeDocumentsHeader : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawHeaderIdent = 1, RepeatHeaderIdent, UserSelectionIdent, PosTopIdent, PosBottomIdent };
  TGClass_LogBoreholeDocumentsHeader() : TLogParameterNode(5355, 188, 0) {}
  void InitProperties() override;
  void InitRuntime() override { Pixel = 0; }
  void AssignRuntime(const TG_Varnik& Source) override;

  bool DrawHeader() const { return GetPVBoolean(DrawHeaderIdent); }
  void SetDrawHeader(bool Value) { SetPVBoolean(DrawHeaderIdent, Value); }
  bool RepeatHeader() const { return GetPVBoolean(RepeatHeaderIdent); }
  void SetRepeatHeader(bool Value) { SetPVBoolean(RepeatHeaderIdent, Value); }
  bool UserSelection() const { return GetPVBoolean(UserSelectionIdent); }
  void SetUserSelection(bool Value) { SetPVBoolean(UserSelectionIdent, Value); }
  std::int32_t PosTop() const { return GetPVInt32(PosTopIdent); }
  void SetPosTop(std::int32_t Value) { SetPVInt32(PosTopIdent, Value); }
  std::int32_t PosBottom() const { return GetPVInt32(PosBottomIdent); }
  void SetPosBottom(std::int32_t Value) { SetPVInt32(PosBottomIdent, Value); }

  // Not stored: the height of the header strip in image pixels as AddHeader last found it.
  std::int32_t Pixel = 0;
};

// Class ID 729: how the images are cut, fitted and framed. All sizes are image or bitmap pixels.
class TGClass_LogBoreholeDocuments : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    MaxWidthScaleIdent = 1,
    DisplayStaticIdent,
    PosLeftIdent,
    PosRightIdent,
    LogBoreholeDocumentsHeaderIdent,
    CutLeftIdent,
    AlignIdent,
    SignOutLineIdent,
    AlignFullIdent,
  };
  TGClass_LogBoreholeDocuments() : TLogParameterNode(5309, 47, 0) {}
  void InitProperties() override;
  void InitRuntime() override { MaxCutLeft = 0; }
  void AssignRuntime(const TG_Varnik& Source) override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  bool MaxWidthScale() const { return GetPVBoolean(MaxWidthScaleIdent); }
  void SetMaxWidthScale(bool Value) { SetPVBoolean(MaxWidthScaleIdent, Value); }
  bool DisplayStatic() const { return GetPVBoolean(DisplayStaticIdent); }
  void SetDisplayStatic(bool Value) { SetPVBoolean(DisplayStaticIdent, Value); }
  std::int32_t PosLeft() const { return GetPVInt32(PosLeftIdent); }
  void SetPosLeft(std::int32_t Value) { SetPVInt32(PosLeftIdent, Value); }
  std::int32_t PosRight() const { return GetPVInt32(PosRightIdent); }
  void SetPosRight(std::int32_t Value) { SetPVInt32(PosRightIdent, Value); }
  std::int32_t CutLeft() const { return GetPVInt32(CutLeftIdent); }
  void SetCutLeft(std::int32_t Value) { SetPVInt32(CutLeftIdent, Value); }
  FitType Align() const;
  void SetAlign(FitType Value) { SetPVByte(AlignIdent, Value); }
  bool AlignFull() const { return GetPVBoolean(AlignFullIdent); }
  void SetAlignFull(bool Value) { SetPVBoolean(AlignFullIdent, Value); }
  TGClass_LogBoreholeDocumentsHeader* LogBoreholeDocumentsHeader() const;
  TGClass_SignOutLine* SignOutLine() const;

  // The columns of the item's image that are used; writes ImageWidth into a PixRight of 0.
  void GetLeftRight(TGClass_DocumentItem& ADC, std::int32_t& Left, std::int32_t& Right,
                    std::int32_t ImageWidth) const;
  // Top and bottom of ARect: the rows the item's overlap takes on a page MainHeight rows high.
  void FitVertical(const TGClass_DocumentItem& ADC, std::int32_t MainHeight, double BegPage, double EndPage,
                   TRect32& ARect) const;
  // Left and right of ARect by the fit type; Ratio is the source piece's height over its width.
  void FitHorizontal(std::int32_t MainWidth, std::int32_t TempWidth, double Ratio, TRect32& ARect) const;
  // Draws the item's rows between OverFrom and OverTo into the page bitmap.
  void FillImage(TGClass_DocumentItem& ADC, TBitmap& MainImage, double BegPage, double EndPage) const;
  // The header image of the page set from FirstADC's header strip, at the page's vertical scale.
  void AddHeader(TGClass_DocumentItem* FirstADC, TADCPictureLogPages& PictureLogPages, std::int32_t MainImageWidth,
                 std::int32_t MainImageHeight, double BegPage, double EndPage);

  // ---- Run-time members, written by the column while it draws ----
  TRect32 PageRect{};
  TRect32 FrameRect{};
  std::int32_t DisplayWidth = 0;
  std::int32_t NewLeft = 0;
  std::int32_t MaxCutLeft = 0;
};

// The raster picture an item prepared, or null.
TSJPGImage* ItemRasterPicture(const TGClass_DocumentItem& ADC);

// Document items by DepthTop, then DepthBottom (exact; NaN first). The column's own document list
// owns the items: the log detaches them when it goes.
class TADCSortedPictureLog : public TVarnikObjectSortedCollection<TGClass_DocumentItem> {
 public:
  TADCSortedPictureLog();
  ~TADCSortedPictureLog() override { Clear(); }

  // The first item overlapping [BegPage, EndPage] with its overlap in OverFrom/OverTo; BegPage
  // moves to the overlap's end, so a depth two images cover comes from the first.
  TGClass_DocumentItem* FindPicture(double& BegPage, double EndPage) const;
  // The same without moving BegPage.
  TGClass_DocumentItem* GetFirstPicture(double BegPage, double EndPage) const;
  // The item of the largest used width under APicConf, the first of equal widths; with
  // ADepthSpanOnly only items whose DepthBottom lies below their DepthTop take part.
  TGClass_DocumentItem* GetMaxWidthImage(const TGClass_LogBoreholeDocuments& APicConf,
                                         bool ADepthSpanOnly = false) const;
  // Sizes APageImage for the page from the widest image, within the device's raster limit; left
  // empty when there is nothing to compose.
  void PreparePageImage(TBitmap& APageImage, const TGClass_LogBoreholeDocuments& APicConf, double ABegPage,
                        double AEndPage) const;
};

// Whether [BegPage, EndPage] meets [DepthTop, DepthBottom] (exact comparisons, NaN never meets),
// and the overlap when it does.
bool PictureLogOverlap(double BegPage, double EndPage, double DepthTop, double DepthBottom, double& OverFrom,
                       double& OverTo);

void ProvidePictureLogClasses();

}  // namespace varnik
