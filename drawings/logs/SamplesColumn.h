// The samples column (class 262): one borehole's samples as a symbol and a label each (graphic
// form) or as a table row each (table form). A depth-bound element: its frame's scale parameters
// give scale and range, and as master its samples break the pages. Labels stack downward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/location/LogPictures.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_Samples;
class TGClass_VarnikObject;

class TGClass_DrawSamples : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SampleParamsIdent = 2 };

  TGClass_DrawSamples();
  ~TGClass_DrawSamples() override;

  // ---- Persistent protocol and self-description ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  // The sample table's fields: with the object type's variables for a text macro, alone for a
  // table selection.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;

  // ---- The element base's operations ----
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TGL_RightInfo& RightInfo) override;
  std::string GetObjName() const override;
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  std::string INFO_GetDepthUnitSymbol() override;
  double GetMaxTiefe() override;
  double GetMaxTiefeParams() override;
  bool HasPict() override;
  std::int32_t PictCount() override;
  double PictLG(std::int32_t Nr) override;
  double PictHG(std::int32_t Nr) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  double GetPageEnd(std::int32_t OnPage) override;
  std::uint8_t PrepareCalculation(const TWO_System& World) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr, double PictHigh,
                      std::string& TheText) override;
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) override;
  std::int32_t DATA_ObjectIndex() override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  // ---- Public operations ----
  TGClass_Samples* SampleParams() const;
  // The label width: W - InnerRight (less 40 with labels) in graphic form, W - 40 in table form.
  std::int32_t WideForText();
  // The label of picture I; empty out of range.
  std::string GetPRBTxt(std::int32_t I) const;
  // The translation types in use and, unless the macro is the user's, the object's default macro.
  void GetCalculateParams(TGClass_VarnikObject& AObject);
  std::string GetDefaultTextMacro();
  // One page from PageStart to PageEnd.
  void DrawProben(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                  const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart, double PageEnd);

  // The symbol of a sample from Y1 to Y2: ending at the text cursor, or for draw type 8 at the
  // sample's own depth by SymbolPosition.
  TRect32 SymbolRectangle(const TSVO_SamplePic& Picture, std::int32_t Y1, std::int32_t Y2) const;

  // ---- Run-time fields (never stored) ----
  std::uint8_t SignTRC = 0;
  std::uint8_t TextTRC = 0;
  std::unique_ptr<TSVO_SamplePics> PRBPics;
  // 0 pictures made, -1 samples found but none drawn, -2 no interval fields or no sample selected.
  std::int32_t CalcRes = 0;

 private:
  TGClass_VarnikObject* LoadedObject();
  // Where the label of a sample begins.
  std::int32_t LabelX() const;
  // The rows and marks of one placed sample from Y1 to Y2.
  struct TPageTools;
  void DrawSampleRow(TPageTools& Tools, const TSVO_SamplePic& Picture, std::int32_t Y1, std::int32_t Y2,
                     const std::string& TheText);
};

void ProvideSamplesColumnClasses();

}  // namespace varnik
