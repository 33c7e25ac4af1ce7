// The text element TGClass_DrawText (166) and its portal options (887). Beyond the element on a
// page, the class is the text engine of all drawing code: a temporary element attached with
// PrepareSimpleText places, measures and draws the texts of columns, charts, reports and legends.
//
// Texts are measured for every label when calculated and when drawn on another world; a drawing
// on the world of the last measure keeps it. Measuring goes through the metrics cache and its wrap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/Geometry.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

class TGClass_TextFrame;
class TGClass_TextOut;
class TGClass_TextParams;

enum TTextRenderType : std::uint8_t { ptro_image, ptro_html };

// Class ID 887: how a portal page shows the text element.
class TGClass_GLTextRenderOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TextRenderTypeIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4126 "Portal options"
  std::uint16_t GetClassChangeMsg() const override { return 293; }

  TTextRenderType TextRenderType() const { return static_cast<TTextRenderType>(GetPVByte(TextRenderTypeIdent)); }
  void SetTextRenderType(TTextRenderType value) { SetPVByte(TextRenderTypeIdent, value); }
};

// The text-background switch, 1 at start: while it is 1 text elements paint their background
// rectangle themselves and draw the characters transparently. The log columns switch it off
// around their own texts; it is kept per thread, since quick-view loaders and requests draw at
// once and one drawing must not change another's backgrounds.
std::uint8_t GlobalTextOpaqueRect();
void SetGlobalTextOpaqueRect(std::uint8_t Value);

// DC, or a measuring context of the screen made in Screen when there is none.
TDeviceContext& ContextOrScreen(TDeviceContext* DC, std::optional<TMeasuringContext>& Screen);

// Class ID 166.
class TGClass_DrawText : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TextOIdent = 2, TextRenderOptionsIdent = 5 };

  // ---- Operations of the persistent base ----
  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  // ElementName, else the text with "\", CR and TAB as blanks, cut to 30 characters.
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // Another text element's bundle and portal options.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  TG_Varnik* TreeViewUI_DefaultClass() override;

  // ---- The element base's operations ----
  TGClass_Font* GetFont() const override;
  TRect32 CalculateScreenRefreshRectangle() override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                       const TGL_DrawOptions& DrawOpt) override;
  // Nothing on an HTML page that takes the text as a div.
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  // The base's point, moved from the box's top left to the anchor of the alignment.
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  void CheckStyle() override;
  std::string GetObjName() const override;  // 1008 "Text"
  std::string PORTAL_RenderDiv(const TWO_System& World) override;
  std::string PORTAL_RenderText() override;
  // The text selector (499) whose reference names this element, when its texts allow quick
  // configuration.
  // Itself under its user class name, when of a type in ElementTypes on a visible layer and a
  // handler of Config.
  void QView_AddElementReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                  TG_Varnik& QVC_ElementReferences) override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;

  // ---- Added here; the variable text overrides both ----
  // The text to draw into OutPutText; with ForDrawToDevice a text already made stays.
  virtual void GetOutPutText(bool ForDrawToDevice);
  virtual TColorRef GetConditionFontColor();

  // ---- Items ----
  TGClass_TextOut* TextO() const;
  TGClass_TextParams* TextParams() const;
  TGClass_TextFrame* TextFrame() const;
  TGClass_GLTextRenderOptions* TextRenderOptions() const;
  bool AsRTF() const;
  bool WordBreak() const;

  // ---- Within the element (TextElement.cpp) ----
  // The caller has selected the font without angle into CalcDC for plain texts.
  void CalcExtention(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t& ARTextXWide,
                     std::int32_t& ARTextYWide, std::int32_t& AMLineTextXWide);
  // The same into the element's own block fields.
  void CalcExtention(TDeviceContext* CalcDC, const TWO_System& World);
  // The position moved so that the anchor of the alignment stays where it was.
  void KorrAlign(std::int32_t OldXWide, std::int32_t OldYWide);
  // The anchor of the alignment in paper units, as SetPosPoint puts it into the page's point.
  TPoint32 AlignmentAnchor() const;
  // The box's top left for an anchor.
  void PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& AX, std::int32_t& AY) const;
  TRect32 GetTextFrameRectangle() const;
  bool IstEinzeilig() const;
  bool UseRectangleExtension() const;
  // AnglePoly and AlignX, AlignY of the block (RTextXWide, RTextYWide) about the box's centre.
  TRect32 CalcRotatedAnchor();
  // Not transparent, the background switch on, and not white while white counts as none.
  bool BackgroundNeeded() const;

  // ---- Layouts for the drawing code (TextLayout.cpp) ----
  // Parent, layer, no RTF and, when Schriftart is given, a copy of that font.
  void PrepareSimpleText(TG_Varnik* AParentVarnik, std::uint8_t ALayer, const TGClass_Font* Schriftart);
  void SetProperties(std::int32_t AXPos, std::int32_t AYPos, std::uint8_t ALayer, std::string_view AText,
                     std::uint16_t AAlign, const TGClass_Font* AFont, TDeviceContext* CalcDC);
  // The extent rectangle; the font's TextAlign is back afterwards, also on failure.
  TRect32 AlignedTextOut(TDeviceContext* ADrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TGL_DrawOptions& DrawOpt, std::uint16_t Align, bool AWordBreak, std::int32_t AlignedX,
                         std::int32_t AlignedY, std::string_view TheText, bool CalcExtentionOnly);
  TRect32 AlignedTextOutFontAlign(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                  const TGL_DrawOptions& DrawOpt, bool AWordBreak, std::int32_t AlignedX,
                                  std::int32_t AlignedY, std::string_view TheText, bool CalcExtentionOnly);
  // Inside DestRect by the alignment; there is no vertical centring.
  void RectangleTextOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                        const TGL_DrawOptions& DrawOpt, std::uint16_t Align, bool AWordBreak, const TRect32& DestRect,
                        std::string_view TheText);
  void RectangleTextOutFontAlign(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                 const TGL_DrawOptions& DrawOpt, bool AWordBreak, const TRect32& DestRect,
                                 std::string_view TheText);
  // At a point, rotated texts included; nothing for an empty text.
  void PointTextOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt, std::int32_t X, std::int32_t Y, std::string_view TheText);
  // The caller has selected the font.
  void CalcTextExtentionNoWordBreak(TDeviceContext* CalcDC, const TWO_System& World, std::string_view AText,
                                    std::int32_t& AXWide, std::int32_t& AYWide);
  // The widest line and the height at GivenXWide.
  void CalcTextExtentionWordBreak(TDeviceContext* CalcDC, const TWO_System& World, std::string_view AText,
                                  std::int32_t GivenXWide, std::int32_t& AXWide, std::int32_t& AYWide);
  // A word-broken text of an upright font drawn at the element's box, its height and widest
  // line at the element's width measured before on the same world (a column keeps the blocks it
  // measured): placed by them instead of being measured again.
  void DrawMeasuredText(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                        const TGL_DrawOptions& DrawOpt, std::int32_t TextYWide, std::int32_t WidestLine);
  // The height of one line of the font.
  std::int32_t CalcTextHeight(TDeviceContext* CalcDC, const TWO_System& World);
  TRect32 CalcTextExtentionAligned(TDeviceContext* DC, const TWO_System& World, std::uint16_t Align,
                                   bool AWordBreak, std::int32_t AlignedX, std::int32_t AlignedY,
                                   std::string_view TheText);

  // ---- Run-time fields (never stored) ----
  std::string OutPutText;
  bool OutScreenOnly = false;
  TGLBT_TextPol AnglePoly{};
  std::int32_t AlignX = 0;
  std::int32_t AlignY = 0;
  bool BuildExpGroup = true;
  // Recorded by the site plans on the texts they make; not read here.
  std::int32_t SitePlanSceneOffsetX = 0;
  std::int32_t SitePlanSceneOffsetY = 0;
  // The unrotated block of the last CalcExtention and its widest line, world units.
  std::int32_t RTextXWide = 0;
  std::int32_t RTextYWide = 0;
  std::int32_t MLineTextXWide = 0;

 private:
  // While an aligned text out draws what it has just measured: that text, so that the drawing
  // does not measure the same text on the same context and world again.
  std::optional<std::string> FJustMeasuredText;
  // While DrawMeasuredText draws: the height and widest line it was handed.
  std::optional<std::pair<std::int32_t, std::int32_t>> FMeasuredBlock;

  // The last plain measure: what it depends on, what it measured and the sizes it left in the
  // position record. Every label is measured when calculated and again when drawn on the same
  // world; a text, font, scale or width that differs from the kept one is measured anew.
  struct TKeptMeasure {
    const void* Measurer = nullptr;
    TFont Font;
    double WorldXS = 0, WorldYS = 0;
    std::string Text;
    bool SingleLine = false, WordBreak = false;
    std::uint16_t Angle = 0;
    std::int32_t BreakWide = 0;
    std::int32_t W = 0, H = 0, Widest = 0;
    std::int32_t XWide = 0, YWide = 0, MinXWide = 0, MinYWide = 0;
  };
  std::optional<TKeptMeasure> FKeptMeasure;

  // The bundle's parts and the settings of them a drawing reads, looked up once for it: every
  // label of a page is drawn through here, and each look-up is a child or item search.
  struct TTextParts {
    TGClass_Font* Font = nullptr;
    TGClass_TextParams* Params = nullptr;
    TGClass_TextFrame* Frame = nullptr;
    bool AsRTF = false, WordBreak = false;
    std::uint16_t Angle = 0, Align = 0;
    TFontLook Look;
    // The page a drawing has looked up; null when it was not.
    TGClass_GraphicPage* Page = nullptr;
  };
  TTextParts Parts() const;
  // The glyph run of the last line drawn, with the device font, text and cache generation it
  // was made for: a label drawn again looks up no run by its text.
  struct TKeptRun {
    TFont Font;
    std::string Text;
    std::uint64_t Generation = 0;
    TGlyphRunHandle Run;
  };
  std::optional<TKeptRun> FKeptRun;
  void DrawKeptRun(TDeviceContext& DC, std::int32_t X, std::int32_t Y);
  // The device fonts of the last drawing, without and with the angle: made again only when the
  // font's description differs, so that a label drawn again allocates none.
  TFont FKeptDeviceFonts[2];
  TSelectedFont SelectKeptFont(const TTextParts& P, const TWO_System& World, TDeviceContext& DC, bool UseFontAngle);
  bool IsSingleLine(bool AWordBreak) const;
  static bool BackgroundNeeded(const TFontLook& Look);
  bool UseRectangleExtension(const TTextParts& P) const;
  TRect32 GetTextFrameRectangle(const TGClass_TextFrame* Frame) const;
  TPoint32 AlignmentAnchor(const TTextParts& P) const;
  // The same for the record's rectangle (x, y, width, height) read before.
  TPoint32 AlignmentAnchor(const TTextParts& P, const TRect32& Place) const;
  // SetExtention from the record's rectangle (Known when the caller has just read it), handed
  // back for the anchor; none without a record.
  std::optional<TRect32> PlaceExtention(const TTextParts& P, const std::optional<TRect32>& Known);
  // CalcWorldCoord for the record's rectangle read before: each axis of the projection read
  // once, and a value the record holds already not written again.
  void SetWorldPlace(const TTextParts& P, const TRect32& Place);
  TRect32 CalcRotatedAnchor(const TTextParts& P);
  TRect32 CalcRotatedAnchor(const TTextParts& P, const TRect32& Place);
  void KorrAlign(const TTextParts& P, std::int32_t OldXWide, std::int32_t OldYWide);
  // Hands back the record's rectangle when the measure left it as it was.
  std::optional<TRect32> CalcExtention(TDeviceContext* CalcDC, const TWO_System& World, const TTextParts& P,
                                       std::int32_t& ARTextXWide, std::int32_t& ARTextYWide,
                                       std::int32_t& AMLineTextXWide);

  // Draws with Slot holding Value, empty again on every way out.
  template <class T>
  void DrawHolding(std::optional<T>& Slot, T Value, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                   const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
    Slot = std::move(Value);
    try {
      DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    } catch (...) {
      Slot.reset();
      throw;
    }
    Slot.reset();
  }

  // The box set from a measured block of W x H (before turning), the anchor kept.
  void SetMeasuredSize(const TTextParts& P, bool SingleLine, std::int32_t W, std::int32_t H, std::int32_t OldXWide,
                       std::int32_t OldYWide);
  // A measured block of a word-broken upright text taken as CalcExtention would measure it; the
  // record's rectangle it leaves handed back, none without a record.
  std::optional<TRect32> TakeMeasuredBlock(const TTextParts& P, std::int32_t TextYWide, std::int32_t WidestLine);

  static bool SameMeasureInputs(const TKeptMeasure& Kept, const TKeptMeasure& Key, std::string_view Text);
  // Fills W, H and Widest of Measure from its inputs.
  void MeasurePlainText(TDeviceContext& DC, const TWO_System& World, const TGClass_Font& Font, TKeptMeasure& Measure);

  void SelectAndCalcExtention(TDeviceContext* CalcDC, const TWO_System& World);
  // The same on CalcDC, the font's selection without angle handed back open (inactive for RTF);
  // Unchanged, when given, takes what CalcExtention hands back.
  TSelectedFont SelectAndCalcExtention(TDeviceContext& CalcDC, const TWO_System& World, const TTextParts& P,
                                       std::optional<TRect32>* Unchanged = nullptr);
  void CorrectLegacyVerticalPosition(std::int32_t W, std::int32_t H);
  // Drawing steps (TextElementDrawing.cpp).
  void DrawPlainText(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World, const TTextParts& P);
  void DrawRtfText(TDeviceContext& DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                   const TTextParts& P);
  // FrameRect: the frame's rectangle (GetTextFrameRectangle) as the drawing placed it.
  void PaintBackground(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                       const TTextParts& P, const TRect32& FrameRect);
  void DrawBorder(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                  const TGClass_TextFrame* Frame, const TRect32& FrameRect);
};

void ProvideTextElementClasses();

}  // namespace varnik
