// The data-sequence column (class 138): the series of one data-sequence parameter tree drawn
// along depth as curves, bars, tables and symbols beside a depth axis and value axes. A
// depth-bound element: its frame's scale parameters give scale and range, and as master its
// pictures break the pages.
//
// The bodies are split by topic: DataSequenceElement.cpp (items, calculation, paging, the
// placeholder, problems), DataSequenceLoad.cpp (loading the series), DataSequenceAxes.cpp (axes
// and grid), DataSequenceDraw.cpp (the drawing areas and series), DataSequenceLegend.cpp
// (legend, links and quick view).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "drawings/legends/LegendItems.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_DataSeq;
class TGClass_DataSeqSerie;
class TGClass_DataSeqSeries;
class TGClass_GrfExpGroup;
class TGClass_ValueAxisParams;
class TGClass_VarnikObject;
class IElementScaleParams;
class TSVO_DataSeqPics;

// What IntDrawToDevice fixed for the page being drawn: its depth range, the paper scale and the
// two vertical offsets.
struct TDataSeqDrawPage {
  std::int32_t Page = 1;
  double Begin = 0;
  double End = 0;
  // Depth units per paper unit.
  double Scale = 1;
  std::string DepthUnit;
  // Paper units the area top moves down on a page beginning at 0; 0 otherwise.
  std::int32_t BaseOffset = 0;
  // Paper units of the elevation alignment, page 1 only.
  std::int32_t ElevationOffset = 0;
  // The reference elevation less the first series' elevation, in depth units, on every page.
  double ElevationDelta = 0;
  // The export block receiving the element's drawing; null without export.
  TGClass_GrfExpGroup* ExportBlock = nullptr;
};

class TGClass_DrawDataSequence : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DataSeqIdent = 2 };
  // The caption band before the first calculation.
  static constexpr std::int32_t kDefaultCaptionPlaceHigh = 20;

  TGClass_DrawDataSequence();
  ~TGClass_DrawDataSequence() override;

  // ---- Persistent protocol and self-description (DataSequenceElement.cpp) ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  // The editor's choices and parameters for a selector, a series' parameter or legend, by the
  // edited series' frame object (DataSequenceParameterTree.cpp).
  void TabList_AddListItems(TG_Varnik* PropVarnik, std::int32_t PropID, TStringList& List) override;
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;

  // ---- The element base's operations, in slot order ----
  std::uint8_t GetCalculationLevel() const override { return 1; }
  std::string GetLink_LinkToName() const override;                         // DataSequenceLegend.cpp
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  TRect32 CalculateScreenRefreshRectangle() override;
  bool Link_IsLinkedTo(std::string_view ALinkToName) override;             // DataSequenceLegend.cpp
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                       const TGL_DrawOptions& DrawOpt) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  std::string GetObjName() const override;
  std::string GetProtokoll() override { return {}; }
  std::string GetEmptyParameterTVName() override;
  void ClearElementPictures() override;
  void CreateElementPictures() override;                                   // DataSequenceLoad.cpp
  std::string INFO_GetDepthUnitSymbol() override;                          // DataSequenceLoad.cpp
  double GetMaxTiefe() override;
  double GetMaxTiefeParams() override;                                     // DataSequenceLoad.cpp
  bool HasPict() override;
  std::int32_t PictCount() override;
  double PictLG(std::int32_t Nr) override;
  double PictHG(std::int32_t Nr) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  std::int32_t GetDefaultBasePX() override { return 150; }
  std::int32_t CalculateBasePX(const TWO_System& World) override;
  std::int32_t CalculateBasePY(const TWO_System& World) override;
  std::uint8_t PrepareCalculation(const TWO_System& World) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr, double PictHigh,
                      std::string& TheText) override;
  bool INFO_ElementDrawAllMFrameSeries() override;
  // ---- Quick view (DataSequenceLegend.cpp) ----
  void QView_AddElementReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                  TG_Varnik& QVC_ElementReferences) override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  bool QView_HasQVSelectors(TQVSelectorList* List) override;
  bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) override;
  // ---- Legend (DataSequenceLegend.cpp; LEGEND_GetItems answers FLegendItems) ----
  void LEGEND_FinalCalculation() override;
  TG_Varnik* LEGEND_GetItems() override;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  // ---- Public operations (DataSequenceElement.cpp) ----
  TGClass_DataSeq* SOParams() const;
  TGClass_DataSeqSeries* Series() const;
  void PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& X, std::int32_t& Y) const;
  void GetDataSeqValueRange(double& Von, double& Bis);
  bool CheckDrawWithOutData();
  void ParamAxisChange();
  TGClass_ValueAxisParams* GetMainValueAxisParams() const;
  // The master value axis's parameters (Skala of ParameterAchse); null without them.
  TGClass_ValueAxisParams* MasterValueAxisParams() const;
  // The frame object a series draws (position MFrameObjIndex - 1, the first for 0).
  TGClass_VarnikObject* SeriesObject(const TGClass_DataSeqSerie& ASerie);
  // The series whose pictures reach deepest, and its pictures; null without one.
  TGClass_DataSeqSerie* GetMasterSerie(TSVO_DataSeqPics** MasterPics = nullptr) const;
  // No object of the series has a picture.
  static bool SerieIsEmpty(const TGClass_DataSeqSerie& ASerie);
  // The smallest and largest value of the series' own pictures; false (and 0, 0) without any.
  static bool SerieValueRange(const TGClass_DataSeqSerie& ASerie, double& Min, double& Max);
  // The widest single-value text and the widest peak-value text of all series, in paper units.
  void GetMaxTxtLen(const TWO_System& World, std::int32_t& TableTextWidth, std::int32_t& PeakTextWidth);
  // The depth range of OnPage by the paging rules, false when nothing is drawn on it.
  bool GetDrawPageRange(std::int32_t OnPage, double Scale, double& Begin, double& End);
  // The base offset of a page beginning at ABegin.
  std::int32_t GetBaseOffset(double ABegin);
  // The elevation offset on OnPage in paper units and the elevation difference in depth units.
  void GetElevationOffset(std::int32_t OnPage, double Scale, std::int32_t& PaperOffset, double& DepthDelta);

  // ---- Loading the series (DataSequenceLoad.cpp) ----
  bool UseLocSondData();

  // ---- Legend and charts (DataSequenceLegend.cpp) ----
  void CheckLegendChart(TGClass_DataSeqSerie& ASerie);

  // ---- Drawing the areas and series of a page (DataSequenceDraw.cpp) ----
  void DrawDataAreas(TDeviceContext* DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                     const TDataSeqDrawPage& Page);

  // ---- Axes and grid (DataSequenceAxes.cpp) ----
  // One axis pass over an area; Mode bits: 1 depth, 2 value, 4 ticks and labels, 8 grid lines.
  void DrawAxesAndGrid(const TWO_System& World, TDeviceContext* DrawDC, TGClass_GrfExpGroup* ExportBlock,
                       const TGL_DrawOptions& DrawOpt, const TRect32& Area, TGClass_ValueAxisParams& Params,
                       double Min, double Max, double Begin, double End, std::int32_t W, std::uint8_t Mode);

  // ---- Run-time fields (never stored) ----
  // The statistics that would use it are never evaluated: it stays null.
  TGClass_VarnikObject* FStatisticMasterSV = nullptr;
  std::unique_ptr<TGClass_LegendItems> FLegendItems;
  std::int32_t WertWide = 0;
  std::int32_t MinRightPlace = 0;
  std::int32_t CaptionPlaceHigh = kDefaultCaptionPlaceHigh;
  std::int32_t UsedArangedSeriesCount = 0;
  std::string SelectedMFrameObjectID;
};

void ProvideDataSequenceElementClasses();

}  // namespace varnik
