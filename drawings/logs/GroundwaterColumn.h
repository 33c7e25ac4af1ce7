// The ground-water column (class 279): the water levels observed in one borehole of an object
// frame, each with its tick, its mark in the style of a standard and its texts, then the arrows
// and lines between levels that belong together. It follows its master's pages and never decides
// a page break; levels pushed below its bottom are not drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/location/LogPictures.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_GWater;
class TGClass_GWaterGraphicOptions;
class TGClass_GWaterTextOptions;
class TGClass_SignOutLine;
class TGClass_DrawText;

// The X positions of marks, arrow lines and texts for one column.
struct TGroundwaterLayout {
  std::int32_t SymbolX = 0;
  std::int32_t LineX = 0;
  std::int32_t TextX = 0;
};

// By DrawToLeft and the translation type: 2 (NEN), 4 and 24 have their own marks; 22 only
// changes the arrows.
TGroundwaterLayout GroundwaterLayout(std::int32_t X, bool DrawToLeft, std::int32_t DrawTRC);

class TGClass_DrawGWater : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GWaterParamsIdent = 2 };

  ~TGClass_DrawGWater() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  // Never moved or sized vertically: it follows its master.
  void CheckStyle() override;
  std::string GetObjName() const override;
  void CreateElementPictures() override;
  std::string INFO_GetDepthUnitSymbol() override;
  bool HasPict() override;
  bool UseAbsoluteTiefenText() override;
  bool UseAngleTiefenText() override;
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) override;
  std::int32_t DATA_ObjectIndex() override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  TGClass_GWater* GWaterParams() const;

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TSVO_GWaterPics> GWPics;
  std::int32_t DrawTRC = 0;
  std::int32_t ATextHigh = 0;
  double NNHoehe = 0;

 private:
  TGClass_GWaterTextOptions* TextOptions() const;
  TGClass_GWaterGraphicOptions* GraphicOptions() const;
  // The characters of the longest depth text plus those of the longest first data line.
  std::size_t TextMeasureLength() const;
  void MeasureTexts();
  struct TPageDrawing;
  bool DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                const TGL_DrawOptions& DrawOpt);
  void DrawObservation(TPageDrawing& Page, const TSVO_GWaterPic& Pic);
  void DrawObservationTexts(TPageDrawing& Page, const TSVO_GWaterPic& Pic, std::int32_t TextX, std::int32_t Y,
                            std::int32_t& SecondHeight);
  void DrawArrows(TPageDrawing& Page, const TSVO_GWaterPic& Pic);
};

void ProvideGroundwaterColumnClasses();

}  // namespace varnik
