// The legend element (class 485): the legend of another element of the graphic, its items
// copied from the source at each calculation, measured and laid out in a grid of cells inside
// the element's width, and drawn as simple elements the graphic makes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Geometry.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_LegendItem;
class TGClass_LegendItems;
class TGClass_LegendItemStructure;
class TGClass_LegendOptions;
class TGClass_TextFrame;

class TGClass_DrawGraphicLegend : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicLegendIdent = 2 };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // ElementName, else "Legend" (1335).
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  std::uint8_t GetCalculationLevel() const override { return 1; }
  std::string GetLink_LinkToName() const override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  bool Link_IsLinkedTo(std::string_view ALinkToName) override;
  bool DRAW_UseDrawElements() override { return true; }
  void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World, std::int32_t Layer) override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  std::string GetObjName() const override;
  void CheckLegendCalcDraw() override;

  TGClass_GraphicLegend* GraphicLegend() const;
  TGClass_LegendOptions* LegendOptions() const;
  TGClass_LegendItemStructure* LegendItemStructure() const;
  // The source's items (not owned), none when the source is missing or lists none.
  TG_Varnik* FindLegendItems();

  // ---- Run-time fields (never stored) ----
  TGClass_LegendItems* RuntimeLegendItems() const { return m_RuntimeLegendItems.get(); }
  TRect32 m_Rahmen{};
  std::int32_t m_XDiff1 = 0;
  std::int32_t m_XDiff2 = 0;

 private:
  // Text sizes of the items and the largest of them; the font is released also on failure.
  void MeasureItems(TDeviceContext* CalcDC, const TWO_System& World);
  void TakeMaxima(std::int32_t& MaxX, std::int32_t& MaxY);
  void AlignInElement();
  void AddItemElements(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                       TDeviceContext& InfoDC, const TGClass_LegendItem& Item, std::int32_t X, std::int32_t Y);
  // Box: left and top the position, right and bottom the width and height.
  void AddSymbolElements(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                         TDeviceContext& InfoDC, const TGClass_LegendItem& Item, const TRect32& Box);
  // A text element of the structure's font with a copy of AFrame (none: the default frame),
  // broken at AWidth with a fixed width.
  TG_Varnik* AddText(IVarnikGraphic& Graphic, TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                     TDeviceContext& InfoDC, std::int32_t X, std::int32_t Y, std::string_view AText,
                     std::int32_t AWidth, const TGClass_TextFrame* AFrame);

  std::unique_ptr<TGClass_LegendItems> m_RuntimeLegendItems;
};

void ProvideLegendElementClasses();

}  // namespace varnik
