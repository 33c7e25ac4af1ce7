// The page of a graphic: its paper (page parameters), the projection between paper and world
// for the coordinate texts, the units those texts use, the zoom history, the page information
// and the position record of the element being edited; and the flexible page ranges of elements
// that break a long log over pages. Paper units are tenths of a millimetre, y growing downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/PaperSizes.h"
#include "core/model/Varnik.h"
#include "core/util/SharedRecords.h"

namespace varnik {

// Class ID 168: the paper of a page.
class TGClass_PageParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    OldPageFormatIdent = 1, OldPageLandscapeIdent, PrevPageSizeXIdent, PrevPageSizeYIdent, PaperSizeIdent,
    AllowQuickConfigIdent, PaperSizesIdent, QVC_AllowOrientationChangeIdent
  };

  TGClass_PaperSize* PaperSize() const;
  TGClass_PaperSizes* PaperSizes() const;
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool value) { SetPVBoolean(AllowQuickConfigIdent, value); }
  bool QVC_AllowOrientationChange() const { return GetPVBoolean(QVC_AllowOrientationChangeIdent); }

  // The paper in tenths of a millimetre: its centimetres × 100, halves to even (a width that is
  // no number reads as 0); setting stores value / 100.
  std::int32_t PageSizeX() const;
  std::int32_t PageSizeY() const;
  void SetPageSizeX(std::int32_t value);
  void SetPageSizeY(std::int32_t value);
  // The paper code of the page size; -1 for none.
  std::int32_t DefaultPageFormat() const;
  // A5 to A0 (index 0 to 5), swapped for Landscape; any other index changes nothing.
  void SetDefaultPageSizes(std::int32_t AFormatIndex, bool Landscape);
  void SetOldPaperSize();

  // Not stored: the size last applied to the elements, and a copy of the paper.
  std::int32_t OldPageSizeX = 0;
  std::int32_t OldPageSizeY = 0;
  std::unique_ptr<TGClass_PaperSize> OldPaperSize;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override { OldPaperSize.reset(); }
  // Items 1 to 4 follow the current page size: the paper code stored as a byte (-1 as 255).
  void BeforeTGStore() override;
  std::string GetUserClassName() const override;  // 1045 "Page layout"
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The paper-size list only when quick configuration is allowed.
  void TreeViewUI_CreateChildNodes() override;
};

// Class ID 280: one zoom view, its centre in paper units.
class TGClass_PageView : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CenterXIdent = 1, CenterYIdent, ZoomIdent };

  std::int32_t CenterX() const { return GetPVInt32(CenterXIdent); }
  std::int32_t CenterY() const { return GetPVInt32(CenterYIdent); }
  double Zoom() const { return GetPVReal(ZoomIdent); }
  void SetView(std::int32_t ACenterX, std::int32_t ACenterY, double AZoom);

  void InitProperties() override;
};

// Class ID 281: the views, oldest first, at most 16.
class TGClass_PageViews : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  static constexpr std::int32_t kMaxViews = 16;

  TGClass_PageView* View(std::int32_t AIndex) const;
  std::int32_t ViewCount() const;
  // False, nothing added, when the last view has this centre and exactly this zoom; a full list
  // drops its oldest view first.
  bool AddView(std::int32_t CenterX, std::int32_t CenterY, double Zoom);

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

enum TGL_ObjPType : std::uint8_t { PPT_Curs, PPT_Line, PPT_Rect, PPT_Circ };

// The coordinates of the element being placed or edited.
struct TGL_ObjPKoord {
  TGL_ObjPType ObjPointType = PPT_Curs;
  std::int32_t ObjPointX1 = 0, ObjPointY1 = 0, ObjPointX2 = 0, ObjPointY2 = 0;
  double ObjPointWX1 = 0, ObjPointWY1 = 0, ObjPointWX2 = 0, ObjPointWY2 = 0;
  std::uint8_t ObjFixed = 0;
  std::uint8_t ChangeStatus = 0;
  std::int32_t OldNewPointX1 = 0, OldNewPointY1 = 0, OldNewPointX2 = 0, OldNewPointY2 = 0;
  std::int32_t NewPointX1 = 0, NewPointY1 = 0, NewPointX2 = 0, NewPointY2 = 0;
};

// Class ID 172: the page of a graphic.
class TGClass_GraphicPage : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PageParamsIdent = 1, ProjectionParamsIdent, PositionUnitsIdent, SizeUnitsIdent, DefaultUnitFactorIdent,
    DefaultUnitNameIdent, PageViewsIdent, ActivePageViewIdent
  };

  TGClass_PageParams* PageParams() const;
  // The projection (class 169) and the unit lists (class 171) belong to the unit settings
  // above this library: they are held and read by their item numbers.
  TG_Varnik* ProjectionParams() const;
  TG_Varnik* PositionUnits() const;
  TG_Varnik* SizeUnits() const;
  TGClass_PageViews* PageViews() const;
  double DefaultUnitFactor() const { return GetPVReal(DefaultUnitFactorIdent); }
  void SetDefaultUnitFactor(double value) { SetPVReal(DefaultUnitFactorIdent, value); }
  std::string DefaultUnitName() const { return GetPVString(DefaultUnitNameIdent); }
  void SetDefaultUnitName(std::string_view value) { SetPVString(DefaultUnitNameIdent, value); }
  std::uint8_t ActivePageView() const { return GetPVByte(ActivePageViewIdent); }
  void SetActivePageView(std::uint8_t value) { SetPVByte(ActivePageViewIdent, value); }

  // Paper to world and back by the projection. A zero scale maps every world value onto the
  // paper position; results beyond 32 bits saturate.
  double GetWX(std::int32_t PX) const;
  double GetWY(std::int32_t PY) const;
  // World units per paper unit (items 5 and 6 of the projection); 0 without a projection.
  double ProjectionScaleX() const;
  double ProjectionScaleY() const;
  std::int32_t GetPX(double WX) const;
  std::int32_t GetPY(double WY) const;
  // GetWX(PX), GetWY(PY), PXWide times the x scale and PYWide times the y scale, each axis of the
  // projection read once: the world place of an element's record.
  struct TWorldPlace {
    double X = 0, Y = 0, XWide = 0, YWide = 0;
  };
  TWorldPlace WorldPlace(std::int32_t PX, std::int32_t PY, std::int32_t PXWide, std::int32_t PYWide) const;

  // ": " + the value with two decimals in the shown form + " " + the unit name.
  std::string GetKoordTxt(std::int32_t APCoord, double AWCoord, const TG_Varnik* UnitDefs) const;
  std::string GetPosXTxt() const;
  std::string GetPosYTxt() const;
  std::string GetWideXTxt() const;
  std::string GetWideYTxt() const;
  std::string GetPagePosXTxt(std::int32_t PosX) const;
  std::string GetPagePosYTxt(std::int32_t PosY) const;
  std::string GetPageSizeXTxt(std::int32_t SizeX) const;
  std::string GetPageSizeYTxt(std::int32_t SizeY) const;

  // Zoom history: a new view discards the views ahead of the active one.
  void AddView(std::int32_t CenterX, std::int32_t CenterY, double Zoom);
  bool GetViewPrev(std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom);
  bool GetViewNext(std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom);

  // Not stored.
  TPageInformation PageInformation;
  TGL_ObjPKoord ObjPosPoint;

  void InitProperties() override;
  void InitRuntime() override;
  // An active view beyond the last one becomes the last (0 without views).
  void AfterInitProperties() override;

 private:
  // To the view AStep places from the active one; false when there is none.
  bool StepView(std::int32_t AStep, std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom);
};

// A page's range of pictures and of depths, for the elements that break over pages.
struct TPagePictRange {
  std::int32_t BeginPic = 0;
  std::int32_t EndPic = 0;
};
struct TPageDepthRange {
  double BeginDepth = 0;
  double EndDepth = 0;
};

// Page n (1-based) is entry n - 1 of each list.
class TFlexPages {
 public:
  std::vector<TPagePictRange> PagePictures;
  std::vector<TPageDepthRange> PageDepths;
  std::int32_t PageCount = 1;

  void Clear();
  // 0 for a page before the first or beyond the list.
  std::int32_t BeginPic(std::int32_t OnPage) const;
  std::int32_t EndPic(std::int32_t OnPage) const;
  double BeginDepth(std::int32_t OnPage) const;
  double EndDepth(std::int32_t OnPage) const;
};

void ProvideGraphicPageClasses();

}  // namespace varnik
