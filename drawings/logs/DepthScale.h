// The depth scale column (class 228): a scale bar beside a frame's master column, every page of
// the master getting the piece of the scale for its depth range. It has no data of its own and
// widens itself to the widest label of all pages.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_DepthScale;

// The page range of one page as the scale draws it (CalcPageRange's in-out values).
struct TDepthScalePageRange {
  double PageBeg = 0;
  double PageEnd = 0;
  std::int32_t YOffset = 0;
};

class TGClass_DrawDepthScale : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawParamIdent = 2 };

  void InitProperties() override;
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
  // The element is never moved or resized vertically: it follows its master.
  void CheckStyle() override;
  std::string GetObjName() const override;

  TGClass_DepthScale* DrawParam() const;

  // The label of a scale value: fixed decimals, and for dsc_up a "-" before it (also before 0).
  std::string LabelText(double AValue) const;
  // The value and the paper offset from the page top of main step i, for the range last given
  // to CalcPageRange.
  double StepValue(std::int64_t i) const;
  std::int32_t StepOffset(std::int64_t i, double PageBeg) const;

  // Adjusts the range of one page to the scale; true when it lies outside the page. It also sets
  // the run-time fields below and whether the page's steps stay within the axes' drawing limit.
  bool CalcPageRange(TDepthScalePageRange& Range);

  // ---- Run-time fields (never stored) ----
  std::int32_t BegM = 0;
  std::int32_t EndM = 0;
  std::int32_t ATextHigh = 0;
  double UsedStep = 1;
  double UsedFactor = 1;
  double StartNN = 0;
  std::int8_t RoundToRange = 0;
  // False when the last page's steps exceed the axes' drawing limit: only the axis line is drawn.
  bool StepsWithinLimit = true;

 private:
  double Elevation() const { return FElevation; }
  // RW: the rectangle band's width, 0 without rectangles.
  std::int32_t RectangleBandWidth() const;
  // The width rule: with dsto_left the right edge stays.
  void SetWidthKeepingEdge(std::int32_t NewWidth);
  // The longest label of the page's steps, in characters.
  std::size_t LongestLabelLength() const;
  void CheckTickLengths();
  // Logs the undrawable axis once per calculation.
  void NoteStepsBeyondLimit();
  bool DrawPage(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                const TGL_DrawOptions& DrawOpt);

  // The parameters every step of a page reads, read once for the page's loop.
  struct TStepParams {
    bool Valid = false, Labelled = false, UseAnzahlHaupt = false, Absolute = false, Up = false;
    std::uint8_t Decimals = 0;
  };
  TStepParams StepParams() const;
  double StepValue(const TStepParams& AParams, std::int64_t i) const;
  std::int32_t StepOffset(const TStepParams& AParams, std::int64_t i, double PageBeg) const;
  std::string LabelText(const TStepParams& AParams, double AValue) const;

  double FElevation = 0;
  // Scale units per paper unit of the last page range.
  double FOutScale = 1;
  bool FBeyondLimitLogged = false;
};

void ProvideDepthScaleClasses();

}  // namespace varnik
