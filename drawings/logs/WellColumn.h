// The well-construction column (class 264): the well of one object of an object frame, its
// borehole, back fill, casing strings, screens and special installations side by side at a
// horizontal scale of its own, with depth marks on the left and element texts on the right.
// A depth-bound element: as master it breaks the frame's pages by its own depth range.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_GrfExpGroup;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TGClass_Well;
class TGClass_WellGraphicOptions;
class TGClass_WellHorScale;
class TGClass_WellSourceOptions;
class TGClass_WellTableText;
class TGClass_WellText;
class TGClass_WellTextOptions;
class TSVO_DrawWellElements;

class TGClass_DrawWell : public TGClass_GraphicElementar, public IWellVersionNameSource {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { WellParamsIdent = 2 };

  // The figures one page's drawing works with, computed once per page; the texts read them.
  struct TPageValues {
    std::int32_t OnPage = 1;
    double PageBeg = 0;
    double PageEnd = 0;
    double OutScale = 1;
    double BlFactor = 1;
    // Diameter units per paper unit.
    double HorUCS = 1;
    // The well's axis, relative to XPos.
    std::int32_t CenterX = 0;
    double ElevationOffset = 0;
  };

  TGClass_DrawWell();
  ~TGClass_DrawWell() override;

  // ---- Persistent protocol and self-description ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  // A table text's fields from the object's table of its TabType.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;

  // ---- The element base's operations ----
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void CalcWorldCoord() override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void ClearElementPictures() override;
  void GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TGL_RightInfo& RightInfo) override;
  std::string GetObjName() const override;
  void CreateElementPictures() override;
  std::string INFO_GetDepthUnitSymbol() override;
  double GetMinTiefe() override;
  double GetMaxTiefe() override;
  bool HasPict() override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  double GetPageBeg(std::int32_t OnPage) override;
  double GetPageEnd(std::int32_t OnPage) override;
  bool UseAbsoluteTiefenText() override;
  bool UseAngleTiefenText() override;
  std::int32_t CalculateBasePX(const TWO_System& World) override;
  std::int32_t CalculateBasePY(const TWO_System& World) override;
  std::uint8_t PrepareCalculation(const TWO_System& World) override;
  std::int32_t CALC_GetYBaseOffset() override { return BasePY(); }
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  void LEGEND_FinalCalculation() override {}
  std::int32_t DATA_ObjectIndex() override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  // ---- Public operations ----
  TGClass_Well* WellParams() const;
  TGClass_WellHorScale* HorScale() const;
  TGClass_WellSourceOptions* SourceOptions() const;
  TGClass_WellGraphicOptions* GraphicOptions() const;
  TGClass_WellText* WellText() const;
  TGClass_WellTextOptions* TextOptions() const;
  std::string INFO_GetWidthUnitSymbol();
  void SetDefaultTextMacro(TGClass_WellTableText& TheWellTableText);
  void GetCalculateParams(TG_Varnik* VarnikObject);
  // The element origin of a position point, which stands on the well's axis at the base line.
  void PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& AX, std::int32_t& AY);
  bool SetNewHorScale(TRect32& UpRect);
  bool SetNewHorScale();
  std::string GetWellVersionName() override;
  // Diameter units per paper unit: the constant width's when UseConstantWide is set, else the
  // horizontal scale's; a scale of 0 takes the width a scale below 1 gives.
  double HorUCS();
  double BlFactor() const;
  double MaxWell() const;
  // The drawing's width by the horizontal scale (CalculateCurrentWidth of the rounded MaxWell).
  std::int32_t CurrentWidth() const;
  bool DataTextOn() const;
  bool DrawDepth() const;
  // The figures of page OnPage's drawing.
  TPageValues PageValues(std::int32_t OnPage);
  // The axis (relative to XPos) of casing string n with an extra offset o in the width unit.
  std::int32_t CasingStringAxis(const TPageValues& Page, std::int32_t n, double o);

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TSVO_DrawWellElements> FWellElements;
  std::uint8_t SignTRC = 0;
  std::uint8_t TextTRC = 0;
  double NNHoehe = 0;
  std::int32_t YWideForUse = 0;
  std::int32_t ALineHigh = 0;

 private:
  TGClass_VarnikObject* LoadedObject();
  // The borehole table's structure: of the working table (4), else of the saved one (27).
  const TGClass_TableStructure* BoreholeStructure();
  void CalculateMasterPages(const TWO_System& World);
  // The depth length of one master page.
  double PageStep();
  // BasePX plus half the well drawing: the axis relative to XPos.
  std::int32_t AxisOffset() const;
  // One page of the well: intervals, casing and special elements, texts, centre lines
  // (WellColumnDraw.cpp). Called only when calculated and with scale parameters.
  void DrawWell(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                const TGL_DrawOptions& DrawOpt, TGClass_GrfExpGroup* Group, const TPageValues& Page);
  // The depth marks and element texts of a page with their leaders (WellColumnTexts.cpp).
  void DrawWellTexts(TDeviceContext* DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                     TGClass_GrfExpGroup* Group, const TPageValues& Page);
  friend class WellColumnTest;
  friend class WellColumnTextsTest;
};

void ProvideWellColumnClasses();

}  // namespace varnik
