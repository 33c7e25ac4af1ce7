// The text element: its items and names, the text it shows, and how its size and position follow
// the text and its alignment (the anchor of the alignment stays where it was).
#include "graphics/elements/TextElement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/text/StringBuild.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/QuickViewSelectorViews.h"
#include "graphics/signs/SignFill.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/styles/TextWrap.h"
#include "model/documents/RtfText.h"

namespace varnik {

namespace {

// Files converted from before this minor version placed vertical texts by their unswapped size.
constexpr std::uint8_t kFirstSwappedVerticalTextVersion = 13;
constexpr std::int32_t kRtfLayoutHeight = 10000;
// Smallest width of an upright word-broken text. Its width is given from outside rather than
// measured, so MinXWide cannot be the measured width there as it is for the other texts.
constexpr std::int32_t kMinWordBreakXWide = 10;
constexpr std::uint16_t kStyleWordBreak = 8;
constexpr std::uint16_t kStyleCleared = 16;

// One value per thread, starting at 1: a change through SetGlobalTextOpaqueRect on one thread is
// not seen by drawing on another.
thread_local std::uint8_t tTextOpaqueRect = 1;

// The offset from the box's top left to the anchor of the alignment (the font's TextAlign and
// FontAngle) for a box of XW x YW; the same rule serves the integer sizes and their real-valued
// companions.
template <class T>
std::pair<T, T> AnchorOffset(std::uint16_t Align, std::uint16_t angle, bool SingleLine, T XW, T YW) {
  // A width of 5 gives 2 for the integer sizes and 2.5 for the real-valued ones.
  const auto half = [](T V) { return V / 2; };  // integer division truncates toward zero
  const bool left = TGClass_Font::AlignLeft(Align), centre = TGClass_Font::AlignCenter(Align),
             right = TGClass_Font::AlignRight(Align);
  const bool bottom = TGClass_Font::AlignBottom(Align), top = !bottom;
  T dx{}, dy{};
  // Multi-line texts and angles other than the three quarter turns take the plain rule: a box of
  // 100 x 20, right and bottom aligned, has its anchor at (100, 20).
  if (!SingleLine || (angle != 900 && angle != 1800 && angle != 2700)) {
    if (bottom) dy = YW;
    if (right) dx = XW;
    else if (centre) dx = half(XW);
  } else if (angle == 900) {
    // At 900 the line runs upwards, so its start is the lower edge of the box and its underside is
    // the right edge. A box of 20 x 100, left and top aligned, gives (0, 100); centred and bottom
    // aligned it gives (20, 50).
    if (left) dy = YW;
    else if (centre) dy = half(YW);
    if (bottom) dx = XW;
  } else if (angle == 1800) {
    // Upside down, both axes are mirrored: left and top aligned gives (XW, YW), right and bottom
    // aligned gives (0, 0).
    if (top) dy = YW;
    if (left) dx = XW;
    else if (centre) dx = half(XW);
  } else {
    // At 2700 the line runs downwards: its end is the lower edge and its top side the right edge,
    // the opposite of 900. Left and top aligned gives (XW, 0).
    if (right) dy = YW;
    else if (centre) dy = half(YW);
    if (top) dx = XW;
  }
  return {dx, dy};
}

// Value written unless the item holds exactly it already.
void SetRealWhereChanged(TGClass_GraphicBasic& Basic, std::int32_t Ident, double Value) {
  // The kind is checked before the cast, and an item of another kind is written anew. The bits are
  // compared rather than the numbers, so 0.0 and -0.0 count as different, while a NaN with the
  // same bits counts as unchanged.
  const TG_Property* item = Basic.FindProperty(Ident);
  if (item != nullptr && item->ItemType() == static_cast<std::uint8_t>(TPropertyKind::Real) &&
      std::bit_cast<std::uint64_t>(static_cast<const TG_PropertyReal*>(item)->Value) ==
          std::bit_cast<std::uint64_t>(Value))
    return;
  Basic.SetPVReal(Ident, Value);
}

// The integer counterpart of SetRealWhereChanged: a missing item, or one of another kind, is
// written as well.
void SetInt32WhereChanged(TGClass_GraphicBasic& Basic, std::int32_t Ident, std::int32_t Value) {
  const TG_Property* item = Basic.FindProperty(Ident);
  if (item != nullptr && item->ItemType() == static_cast<std::uint8_t>(TPropertyKind::Int32) &&
      static_cast<const TG_PropertyInt32*>(item)->Value == Value)
    return;
  Basic.SetPVInt32(Ident, Value);
}

std::string ReplaceLineBreakMarks(std::string_view Text) {
  // A backslash is a line break; the marks the macro translation leaves for backslashes of
  // database values (16) and of the graphic's path (17) become backslashes again.
  std::string result = ReplaceChar(Text, U'\\', U'\r');
  // These two steps must come after the one above. In the other order the restored backslashes
  // would be turned into line breaks too. The text a\b, mark 16, c becomes a, line break, b\c.
  result = ReplaceChar(result, U'\x10', U'\\');
  return ReplaceChar(result, U'\x11', U'\\');
}

}  // namespace

// The caller owns Screen, and the returned reference may point into it, so Screen has to outlive
// every use of the context. The measuring context is created just when DC is null.
TDeviceContext& ContextOrScreen(TDeviceContext* DC, std::optional<TMeasuringContext>& Screen) {
  return DC != nullptr ? *DC : Screen.emplace();
}

std::uint8_t GlobalTextOpaqueRect() { return tTextOpaqueRect; }
void SetGlobalTextOpaqueRect(std::uint8_t Value) { tTextOpaqueRect = Value; }

// ---- Portal options ----

VARNIK_CLASS_DEFINE(TGClass_GLTextRenderOptions, TG_Varnik, "TGClass_GLTextRenderOptions")

void TGClass_GLTextRenderOptions::InitProperties() { InitProperty<TG_PropertyByte>(TextRenderTypeIdent); }

std::string TGClass_GLTextRenderOptions::GetUserClassName() const { return GetResourceText(kMsgPortalOptions); }

// ---- Text element: items and names ----

VARNIK_CLASS_DEFINE(TGClass_DrawText, TGClass_GraphicElementar, "TGClass_DrawText")

void TGClass_DrawText::InitProperties() {
  InitVarnikClass<TGClass_GraphicBasic>(BasicIdent, BasicIdent);
  InitVarnikClass<TGClass_TextOut>(TextOIdent, TextOIdent);
  InitVarnikClass<TGClass_GLTextRenderOptions>(TextRenderOptionsIdent, TextRenderOptionsIdent);
}

void TGClass_DrawText::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  // With the text empty, the next GetOutPutText builds it again even when asked for drawing. The
  // kept measure goes as well, so the first CalcExtention of a plain text really measures.
  OutPutText.clear();
  OutScreenOnly = false;
  BuildExpGroup = true;
  FKeptMeasure.reset();
}

void TGClass_DrawText::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawText);
}

std::string TGClass_DrawText::GetUserClassName() const {
  // An element name given to the item wins. Otherwise the name is made from the plain text, where
  // backslashes, carriage returns and tabs become blanks so that it stays on one line.
  if (std::string name = ElementName(); !name.empty()) return name;
  const TGClass_TextParams* params = TextParams();
  const std::string text = params != nullptr ? params->PlainText() : std::string();
  return TruncateWithEllipsis(ReplaceChars(text, U"\\\r\t", U' '), 30);
}

std::string TGClass_DrawText::GetObjName() const { return GetResourceText(kMsgText); }

void TGClass_DrawText::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_DrawText::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  const auto* other = dynamic_cast<const TGClass_DrawText*>(clipClass);
  // Pasting an element onto itself is ignored. The text bundle and the render options are taken
  // over, but not the Basic record, so position and size are not copied.
  if (insertOption != tclpo_PasteClass || other == nullptr || other == this) return;
  if (TGClass_TextOut* bundle = TextO()) bundle->AssignClass(other->TextO());
  if (TGClass_GLTextRenderOptions* options = TextRenderOptions()) options->AssignClass(other->TextRenderOptions());
}

TG_Varnik* TGClass_DrawText::TreeViewUI_DefaultClass() { return TextParams(); }

// ---- Quick views ----

namespace {

IQVCTextSelector* TextSelectorOf(TG_Varnik& Config) { return dynamic_cast<IQVCTextSelector*>(&Config); }

}  // namespace

void TGClass_DrawText::QView_AddElementReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                                  TG_Varnik& QVC_ElementReferences) {
  auto* references = dynamic_cast<IQVElementReferences*>(&QVC_ElementReferences);
  // The element is listed if its type is asked for, its layer is visible and it, or the handler
  // its base class names, accepts this configuration.
  if (references == nullptr || !TypeInSet(ElementTypes, Ident()) || !ElementInVisibleLayer() ||
      QView_IAmQVClassHandler(Config) == nullptr)
    return;
  references->AddElementReference(GetUserClassName(), this, nullptr);
}

TGClass_GraphicElementar* TGClass_DrawText::QView_IAmQVClassHandler(TG_Varnik& Config) {
  const TGClass_TextParams* params = TextParams();
  // The text answers for a text selector if its parameters allow quick configuration. Every other
  // case is left to the base class.
  if (TextSelectorOf(Config) != nullptr && params != nullptr && params->AllowQuickConfig()) return this;
  return TGClass_GraphicElementar::QView_IAmQVClassHandler(Config);
}

bool TGClass_DrawText::QView_PrepareConfigClass(TG_Varnik& Config) {
  IQVCTextSelector* selector = TextSelectorOf(Config);
  const TGClass_TextParams* params = TextParams();
  // A selector that refers to another element is not filled from this one; the base class decides
  // then.
  if (selector == nullptr || params == nullptr || selector->ReferencedElement() != this)
    return TGClass_GraphicElementar::QView_PrepareConfigClass(Config);
  // The stored text is handed over, not OutPutText, so backslashes and macros are edited as they
  // were typed.
  selector->SetSelectorText(params->Text(), params->AsRTF());
  return true;
}

void TGClass_DrawText::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  IQVCTextSelector* selector = TextSelectorOf(Config);
  TGClass_TextParams* params = TextParams();
  if (selector == nullptr || params == nullptr || selector->ReferencedElement() != this) {
    TGClass_GraphicElementar::QView_DoPropChange(Config, TheAction);
    return;
  }
  // The text is stored first, so that the recalculation started by the next call works with it.
  params->SetText(selector->SelectorText());
  CreateElementPicturesCalcDrawDC();
}

TGClass_TextOut* TGClass_DrawText::TextO() const { return ChildAs<TGClass_TextOut>(*this, TextOIdent); }

// Null when the bundle is missing. The callers have to allow for that, as with TextFrame and
// GetFont.
TGClass_TextParams* TGClass_DrawText::TextParams() const {
  const TGClass_TextOut* bundle = TextO();
  return bundle != nullptr ? bundle->TextParams() : nullptr;
}

TGClass_TextFrame* TGClass_DrawText::TextFrame() const {
  const TGClass_TextOut* bundle = TextO();
  return bundle != nullptr ? bundle->TextFrame() : nullptr;
}

TGClass_GLTextRenderOptions* TGClass_DrawText::TextRenderOptions() const {
  return ChildAs<TGClass_GLTextRenderOptions>(*this, TextRenderOptionsIdent);
}

TGClass_Font* TGClass_DrawText::GetFont() const {
  const TGClass_TextOut* bundle = TextO();
  return bundle != nullptr ? bundle->Font() : nullptr;
}

bool TGClass_DrawText::AsRTF() const {
  const TGClass_TextParams* params = TextParams();
  return params != nullptr && params->AsRTF();
}

bool TGClass_DrawText::WordBreak() const {
  const TGClass_TextParams* params = TextParams();
  return params != nullptr && params->WordBreak();
}

TGClass_DrawText::TTextParts TGClass_DrawText::Parts() const {
  // A snapshot for one calculation or drawing: the child lookups and the font's look are done once
  // and passed on. Items changed afterwards are not seen through it, so it should be taken again
  // after a change. Without a bundle, Font, Params and Frame stay at their defaults.
  TTextParts parts;
  const TGClass_TextOut* bundle = TextO();
  if (bundle == nullptr) return parts;
  parts.Font = bundle->Font();
  parts.Params = bundle->TextParams();
  parts.Frame = bundle->TextFrame();
  if (parts.Params != nullptr) {
    parts.AsRTF = parts.Params->AsRTF();
    parts.WordBreak = parts.Params->WordBreak();
  }
  if (parts.Font != nullptr) {
    parts.Look = parts.Font->Look();
    parts.Angle = parts.Look.Angle;
    parts.Align = parts.Look.Align;
  }
  return parts;
}

// ---- The text shown ----

void TGClass_DrawText::GetOutPutText(bool ForDrawToDevice) {
  // Drawing reuses the text the last calculation built, which keeps it consistent with the
  // measured size. A calculation passes false and gets a fresh text.
  if (ForDrawToDevice && !OutPutText.empty()) return;
  const TGClass_TextParams* params = TextParams();
  if (params == nullptr || params->PlainText().empty()) {
    // The test uses the plain text, so an RTF text made up of nothing but formatting counts as
    // empty too. The placeholder gives the element a size, and OutScreenOnly records that it is
    // not real content.
    OutPutText.assign(1, '?');
    OutScreenOnly = true;
    return;
  }
  OutScreenOnly = false;
  // An RTF text is not laid out for the web: a fixed plain notice stands in its place.
  OutPutText = params->AsRTF() ? GetResourceText(kMsgRtfTextNotForWeb) : ReplaceLineBreakMarks(params->Text());
}

TColorRef TGClass_DrawText::GetConditionFontColor() {
  const TGClass_Font* font = GetFont();
  return font != nullptr ? font->FontColor() : 0;
}

// ---- Classification ----

bool TGClass_DrawText::IstEinzeilig() const { return IsSingleLine(WordBreak()); }

// Reads OutPutText, so GetOutPutText must have run before; an empty OutPutText counts as one line.
// A text with word break is not single-line even if it would fit on one line, because its width is
// fixed and its height follows from the breaking.
bool TGClass_DrawText::IsSingleLine(bool AWordBreak) const {
  return !AWordBreak && OutPutText.find('\r') == std::string::npos;
}

bool TGClass_DrawText::UseRectangleExtension() const { return UseRectangleExtension(Parts()); }

bool TGClass_DrawText::UseRectangleExtension(const TTextParts& P) const {
  if (P.Font == nullptr) return true;
  // A single line still fills an upright rectangle after a quarter turn, so just oblique angles
  // rule it out. A multi-line block needs angle 0.
  return IsSingleLine(P.WordBreak) ? !TGClass_Font::AngleSchraeg(P.Angle) : P.Angle == 0;
}

TRect32 TGClass_DrawText::GetTextFrameRectangle() const { return GetTextFrameRectangle(TextFrame()); }

TRect32 TGClass_DrawText::GetTextFrameRectangle(const TGClass_TextFrame* Frame) const {
  if (Frame == nullptr) return ExtR;
  // The margins are added outwards: with ExtR.left at 100 and a left margin of 5 the frame starts
  // at 95. ExtR must be up to date, see PlaceExtention.
  return {ExtR.left - Frame->LeftMargin(), ExtR.top - Frame->TopMargin(), ExtR.right + Frame->RightMargin(),
          ExtR.bottom + Frame->BottomMargin()};
}

TRect32 TGClass_DrawText::CalculateScreenRefreshRectangle() {
  ScreenRefreshRectangle = GetTextFrameRectangle();
  return ScreenRefreshRectangle;
}

void TGClass_DrawText::CheckStyle() {
  // The word break bit is narrower than WordBreak(): a rotated text with word break is measured as
  // broken but does not carry the bit.
  RemoveStyle(kStyleCleared);
  const TGClass_Font* font = GetFont();
  if (WordBreak() && font != nullptr && font->FontAngle() == 0)
    AddStyle(kStyleWordBreak);
  else
    RemoveStyle(kStyleWordBreak);
}

bool TGClass_DrawText::BackgroundNeeded() const {
  const TGClass_Font* font = GetFont();
  if (font == nullptr) return false;
  // Asked for every label by the label writers: the two items, not the whole look.
  TFontLook look;
  look.Transparent = font->Transparent();
  // The colour is left out for a transparent font, because the check below returns on Transparent
  // before it looks at BackColor.
  if (!look.Transparent) look.BackColor = font->BackColor();
  return BackgroundNeeded(look);
}

bool TGClass_DrawText::BackgroundNeeded(const TFontLook& Look) {
  if (Look.Transparent || GlobalTextOpaqueRect() == 0) return false;
  // With the setting on, a pure white background counts as no background.
  return !(kWhiteToHollowSetting && Look.BackColor == 0xFFFFFF);
}

// ---- Extent ----

void TGClass_DrawText::CalcExtention(TDeviceContext* CalcDC, const TWO_System& World) {
  // The results go into the members that CalcRotatedAnchor reads later.
  CalcExtention(CalcDC, World, RTextXWide, RTextYWide, MLineTextXWide);
}

void TGClass_DrawText::CalcExtention(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t& ARTextXWide,
                                     std::int32_t& ARTextYWide, std::int32_t& AMLineTextXWide) {
  CalcExtention(CalcDC, World, Parts(), ARTextXWide, ARTextYWide, AMLineTextXWide);
}

std::optional<TRect32> TGClass_DrawText::CalcExtention(TDeviceContext* CalcDC, const TWO_System& World,
                                                      const TTextParts& P, std::int32_t& ARTextXWide,
                                                      std::int32_t& ARTextYWide, std::int32_t& AMLineTextXWide) {
  // A returned rectangle means that the record already had the right sizes and its place is
  // unchanged, so the caller need not read it again. An empty result means that the sizes were
  // written, or that font or parameters are missing and nothing was measured.
  const TGClass_Font* font = P.Font;
  const TGClass_TextParams* params = P.Params;
  if (font == nullptr || params == nullptr) return std::nullopt;
  std::optional<TMeasuringContext> screen;
  TDeviceContext& dc = ContextOrScreen(CalcDC, screen);
  // Every label passes here each time it is drawn: the record's rectangle is read once.
  const TGClass_GraphicBasic* basic = BasicRecord();
  // ElementRectangle holds x, y, width and height, not four edges: an element at x 100 with a
  // width of 300 has left 100 and right 300. The same holds for the Place rectangles in the other
  // methods.
  const TRect32 place = basic != nullptr ? basic->ElementRectangle() : TRect32{};
  const std::int32_t oldXWide = place.right, oldYWide = place.bottom;
  if (P.AsRTF) {
    TVarnikRTF rtf;
    // The width is fixed and the height nearly open, so that the layout reports the height it
    // needs in layout.bottom.
    TRect32 layout{0, 0, oldXWide, kRtfLayoutHeight};
    rtf.PerformRender(&dc, OutPutText, false, nullptr, false, layout);
    // A layout that reaches the limit has no usable height: 9999 is taken as it is, 10000 becomes
    // 0.
    const std::int32_t height = layout.bottom > kRtfLayoutHeight - 1 ? 0 : layout.bottom;
    SetYWide(height);
    SetMinYWide(height);
    // Keeps the lower edge in place: at y 200 with an old height of 100 and a new one of 140, the
    // element moves to 160 and still ends at 300.
    if (TGClass_Font::AlignBottom(P.Align)) SetYPos(YPos() + oldYWide - height);
    ARTextXWide = oldXWide;
    ARTextYWide = height;
    AMLineTextXWide = RoundHalfEvenInt32(oldXWide * World.WorldXS);
    return std::nullopt;
  }
  const bool singleLine = IsSingleLine(P.WordBreak);
  const bool wordBreak = P.WordBreak;
  const std::uint16_t angle = P.Angle;
  // The key gathers what the measured size depends on. The alignment is left out because it moves
  // the box without changing its size, and equal old and new sizes give a shift of zero for any
  // alignment.
  TKeptMeasure key;
  key.Measurer = &TextMeasurer();
  // The font comes from the device context, so it must be selected there before this call, as
  // SelectAndCalcExtention does.
  key.Font = dc.State().Font;
  key.WorldXS = World.WorldXS;
  key.WorldYS = World.WorldYS;
  key.SingleLine = singleLine;
  key.WordBreak = wordBreak;
  key.Angle = angle;
  // For a rotated block the element's width is that of the box around the turned text, so it
  // cannot serve as the breaking width and WordBreakBy is used. Texts without word break get 0, so
  // a change of the element's width does not force a new measuring.
  key.BreakWide = singleLine || !wordBreak ? 0 : angle != 0 ? params->WordBreakBy() : oldXWide;
  // Vertical texts of old files move by their first measuring.
  const bool kept = FKeptMeasure && SameMeasureInputs(*FKeptMeasure, key, OutPutText) &&
                    !(singleLine && TGClass_Font::AngleSenkrecht(angle) && InPrimaryCalc());
  if (!kept) {
    // The text is copied into the key just before a real measuring; SameMeasureInputs compares
    // with OutPutText directly, which spares the copy when the measure is reused.
    key.Text = OutPutText;
    MeasurePlainText(dc, World, *font, key);
    FKeptMeasure = std::move(key);
  }
  TKeptMeasure& measure = *FKeptMeasure;
  ARTextXWide = measure.W;
  ARTextYWide = measure.H;
  AMLineTextXWide = measure.Widest;
  // The record as this measure left it takes the same sizes again: only the world position may
  // have moved with the page.
  if (kept && basic != nullptr && oldXWide == measure.XWide && oldYWide == measure.YWide &&
      basic->MinXWide() == measure.MinXWide && basic->MinYWide() == measure.MinYWide) {
    // The world place depends on the page as well as on the record, so it is worked out again even
    // here.
    SetWorldPlace(P, place);
    return place;
  }
  SetMeasuredSize(P, singleLine, measure.W, measure.H, oldXWide, oldYWide);
  // Read back instead of taken from W and H, because SetMeasuredSize may have replaced them by the
  // rotated box or raised them to 1. The next call compares the record with these values.
  measure.XWide = XWide();
  measure.YWide = YWide();
  measure.MinXWide = MinXWide();
  measure.MinYWide = MinYWide();
  return std::nullopt;
}

// Key.Text is still empty at this point, so the current text is passed separately. Fonts are equal
// if they are the same object, both null, or equal in value; the last case covers a font that was
// created again with the same description.
bool TGClass_DrawText::SameMeasureInputs(const TKeptMeasure& Kept, const TKeptMeasure& Key, std::string_view Text) {
  return Kept.Measurer == Key.Measurer && Kept.WorldXS == Key.WorldXS && Kept.WorldYS == Key.WorldYS &&
         Kept.SingleLine == Key.SingleLine && Kept.WordBreak == Key.WordBreak && Kept.Angle == Key.Angle &&
         Kept.BreakWide == Key.BreakWide && Kept.Text == Text &&
         (Kept.Font == Key.Font || (Kept.Font && Key.Font && *Kept.Font == *Key.Font));
}

void TGClass_DrawText::MeasurePlainText(TDeviceContext& DC, const TWO_System& World, const TGClass_Font& Font,
                                        TKeptMeasure& Measure) {
  if (Measure.SingleLine) {
    // The extent is that of the unturned line. For a vertical text the correction needs these
    // unswapped sizes and so must run before the swap, after which W and H describe the box on the
    // page.
    Font.GetDCTextExtend(World, DC, OutPutText, Measure.W, Measure.H);
    if (Font.IstSenkrecht()) {
      CorrectLegacyVerticalPosition(Measure.W, Measure.H);
      std::swap(Measure.W, Measure.H);
    }
    Measure.Widest = Measure.W;
    return;
  }
  // The breaking width is converted to device units for the layout, and the results are scaled
  // back by the world factor below. Without word break the width is practically unlimited and
  // lines end at the line breaks alone.
  TRect32 block{0, 0, Measure.WordBreak ? World.ConWS(Measure.BreakWide) : kUnlimitedTextWidth, kUnlimitedTextWidth};
  const std::int32_t height =
      Font.DrawMultiLineText(DC, World, nullptr, Layer(), OutPutText, ExtR, block, true, 0, 0, 0, 0, nullptr);
  Measure.Widest = RoundHalfEvenInt32((block.right - block.left) * World.WorldXS);
  // A word-broken text keeps its given width even if its longest line is shorter; Widest holds the
  // real line width.
  Measure.W = Measure.WordBreak ? Measure.BreakWide : Measure.Widest;
  Measure.H = RoundHalfEvenInt32(height * World.WorldXS);
}

void TGClass_DrawText::SetMeasuredSize(const TTextParts& P, bool SingleLine, std::int32_t W, std::int32_t H,
                                       std::int32_t OldXWide, std::int32_t OldYWide) {
  const std::uint16_t angle = P.Angle;
  // A vertical single line was already swapped in MeasurePlainText, so just oblique ones need the
  // box around the turned rectangle. A multi-line block was not swapped and needs it at every
  // angle other than 0.
  if ((SingleLine && TGClass_Font::AngleSchraeg(angle)) || (!SingleLine && angle != 0)) {
    TGLBT_TextPol poly;
    TRect32 box;
    P.Font->CalcAnglePoly(W, H, 0, 0, poly, box);
    W = box.right - box.left;
    H = box.bottom - box.top;
  }
  // The sizes must be set before KorrAlign, which reads the new ones from the element and gets the
  // old ones as arguments. The minimum of 1 follows afterwards, so it does not influence the
  // shift.
  SetXWide(W);
  SetYWide(H);
  KorrAlign(P, OldXWide, OldYWide);
  if (XWide() < 1) SetXWide(1);
  if (YWide() < 1) SetYWide(1);
  SetMinXWide(P.WordBreak && angle == 0 ? kMinWordBreakXWide : XWide());
  SetMinYWide(YWide());
}

std::optional<TRect32> TGClass_DrawText::TakeMeasuredBlock(const TTextParts& P, std::int32_t TextYWide,
                                                          std::int32_t WidestLine) {
  // What CalcExtention makes of a word-broken block: the element's width, the block's height.
  TGClass_GraphicBasic* basic = GetBasic();
  // This shortcut is for upright word-broken texts and does not check that; a rotated block needs
  // the box from SetMeasuredSize.
  if (basic == nullptr) {
    RTextXWide = 0;
    RTextYWide = TextYWide;
    MLineTextXWide = WidestLine;
    SetMeasuredSize(P, false, 0, TextYWide, 0, 0);
    return std::nullopt;
  }
  // SetMeasuredSize of an upright block worked out on the record read once: every layer text of
  // a page passes here, and each item read or written is a search of the record.
  const TRect32 old = basic->ElementRectangle();
  RTextXWide = old.right;
  RTextYWide = TextYWide;
  MLineTextXWide = WidestLine;
  // The width is the same on both sides, so x stays and y alone can move. Bottom aligned at y 500,
  // a block growing from 100 to 140 is placed at 460.
  const auto [oldX, oldY] = AnchorOffset(P.Align, P.Angle, false, old.right, old.bottom);
  const auto [newX, newY] = AnchorOffset(P.Align, P.Angle, false, old.right, TextYWide);
  TRect32 place{old.left + oldX - newX, old.top + oldY - newY, old.right, TextYWide};
  // The world place of the anchored box, before the sizes are kept at 1 at least.
  SetWorldPlace(P, place);
  place.right = std::max(place.right, 1);
  place.bottom = std::max(place.bottom, 1);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::XPosIdent, place.left);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::YPosIdent, place.top);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::XWideIdent, place.right);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::YWideIdent, place.bottom);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::MinXWideIdent, kMinWordBreakXWide);
  SetInt32WhereChanged(*basic, TGClass_GraphicBasic::MinYWideIdent, place.bottom);
  // The caller can pass this place to PlaceExtention as Known and save another read of the record.
  return place;
}

void TGClass_DrawText::CorrectLegacyVerticalPosition(std::int32_t W, std::int32_t H) {
  IVarnikGraphic* graphic = nullptr;
  if (!InPrimaryCalc() || !GetGraphicInterface(graphic)) return;
  const auto* document = dynamic_cast<const TGClass_Graphic*>(graphic);
  // Version 0: the graphic was never read from a file.
  if (document == nullptr || document->LoadedStreamVersion() == 0 ||
      document->LoadedStreamVersion() >= kFirstSwappedVerticalTextVersion)
    return;
  // The font is not checked again: MeasurePlainText, which calls this, was given one by
  // CalcExtention.
  const TGClass_Font& font = *GetFont();
  // The shift that turns a W x H box into H x W around its centre. For 100 x 20, a is 40 and b is
  // -40: the old centre x + 50 equals the new one x + 40 + 10.
  const std::int32_t a = W / 2 - H / 2, b = H / 2 - W / 2;
  const bool top = font.TextAlignTop();
  const bool at900 = font.FontAngle() == 900;
  // XA and XB swap roles between 900 and 2700, and between top- and bottom-aligned.
  SetXPos(XPos() + (top == at900 ? a : b));
  // A centred text matches neither of these two conditions, so its y stays.
  if (font.TextAlignLeft()) SetYPos(YPos() + (at900 ? a : b));
  if (font.TextAlignRight()) SetYPos(YPos() + (at900 ? b : a));
}

void TGClass_DrawText::KorrAlign(std::int32_t OldXWide, std::int32_t OldYWide) { KorrAlign(Parts(), OldXWide, OldYWide); }

void TGClass_DrawText::KorrAlign(const TTextParts& P, std::int32_t OldXWide, std::int32_t OldYWide) {
  if (P.Font != nullptr) {
    const bool singleLine = IsSingleLine(P.WordBreak);
    // The shift is the difference between the old and the new anchor offset. Centred at x 100, a
    // width growing from 50 to 80 gives 100 + 25 - 40 = 85, and the centre stays at 125.
    const auto [oldX, oldY] = AnchorOffset(P.Align, P.Angle, singleLine, OldXWide, OldYWide);
    const auto [newX, newY] = AnchorOffset(P.Align, P.Angle, singleLine, XWide(), YWide());
    SetXPos(XPos() + oldX - newX);
    SetYPos(YPos() + oldY - newY);
  }
  // Done without a font too, since the sizes may have changed even though no anchor is known.
  CalcWorldCoord();
}

// ---- Anchors ----

void TGClass_DrawText::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // The base class sets the page's point first; the anchor offsets are added to it below. Without
  // a font the point stays as the base class left it.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  const TGClass_Font* font = GetFont();
  if (page == nullptr || font == nullptr) return;
  TGL_ObjPKoord& point = page->ObjPosPoint;
  const bool singleLine = IstEinzeilig();
  const std::uint16_t align = font->TextAlign(), angle = font->FontAngle();
  const auto [dx, dy] = AnchorOffset(align, angle, singleLine, XWide(), YWide());
  // The world sizes go through the same rule as real numbers, so halves are not cut off here.
  const auto [rdx, rdy] = AnchorOffset(align, angle, singleLine, RXWide(), RYWide());
  point.ObjPointX1 += dx;
  point.ObjPointY1 += dy;
  point.ObjPointWX1 += rdx;
  point.ObjPointWY1 += rdy;
}

TPoint32 TGClass_DrawText::AlignmentAnchor() const { return AlignmentAnchor(Parts()); }

TPoint32 TGClass_DrawText::AlignmentAnchor(const TTextParts& P) const {
  const TGClass_GraphicBasic* basic = BasicRecord();
  if (basic == nullptr) return {};
  return AlignmentAnchor(P, basic->ElementRectangle());
}

TPoint32 TGClass_DrawText::AlignmentAnchor(const TTextParts& P, const TRect32& Place) const {
  if (P.Font == nullptr) return {};
  // The inverse of PosPoint2XY: this goes from the box to its anchor, that one from the anchor to
  // the box.
  const auto [dx, dy] = AnchorOffset(P.Align, P.Angle, IsSingleLine(P.WordBreak), Place.right, Place.bottom);
  return {Place.left + dx, Place.top + dy};
}

std::optional<TRect32> TGClass_DrawText::PlaceExtention(const TTextParts& P, const std::optional<TRect32>& Known) {
  // The record is looked up just when the caller has no place at hand. If there is neither, ExtR
  // and the refresh rectangle keep their old values.
  const TGClass_GraphicBasic* basic = Known ? nullptr : BasicRecord();
  if (!Known && basic == nullptr) return std::nullopt;
  const TRect32 place = Known ? *Known : basic->ElementRectangle();
  // Turns x, y, width and height into edges. This must come before GetTextFrameRectangle, which
  // adds the margins to ExtR.
  ExtR = {place.left, place.top, PaperSum(place.left, place.right), PaperSum(place.top, place.bottom)};
  ScreenRefreshRectangle = GetTextFrameRectangle(P.Frame);
  return place;
}

void TGClass_DrawText::SetWorldPlace(const TTextParts& P, const TRect32& Place) {
  // A page already known in P saves the lookup. Without any page the default world place is
  // written.
  const TGClass_GraphicPage* page = P.Page != nullptr ? P.Page : GetGraphicPage();
  TGClass_GraphicBasic* basic = GetBasic();
  if (basic == nullptr) return;
  const TGClass_GraphicPage::TWorldPlace world =
      page != nullptr ? page->WorldPlace(Place.left, Place.top, Place.right, Place.bottom)
                      : TGClass_GraphicPage::TWorldPlace{};
  SetRealWhereChanged(*basic, TGClass_GraphicBasic::RXPosIdent, world.X);
  SetRealWhereChanged(*basic, TGClass_GraphicBasic::RYPosIdent, world.Y);
  SetRealWhereChanged(*basic, TGClass_GraphicBasic::RXWideIdent, world.XWide);
  SetRealWhereChanged(*basic, TGClass_GraphicBasic::RYWideIdent, world.YWide);
}

void TGClass_DrawText::PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& AX,
                                   std::int32_t& AY) const {
  AX = PosPX;
  AY = PosPY;
  const TGClass_Font* font = GetFont();
  if (font == nullptr) return;
  // A right-aligned upright text of width 80 with its anchor at x 200 starts at x 120.
  const auto [dx, dy] = AnchorOffset(font->TextAlign(), font->FontAngle(), IstEinzeilig(), XWide(), YWide());
  AX -= dx;
  AY -= dy;
}

// The typed point is the anchor: the box starts where the anchor's table puts it.
void TGClass_DrawText::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) {
    std::int32_t x = 0, y = 0;
    PosPoint2XY(p.X1, p.Y1, x, y);
    // X2 and Y2 are width and height here, hence the sums.
    World.Rectangle(*FaksDC, {x, y, PaperSum(x, p.X2), PaperSum(y, p.Y2)});
  }
}

TRect32 TGClass_DrawText::CalcRotatedAnchor() { return CalcRotatedAnchor(Parts()); }

TRect32 TGClass_DrawText::CalcRotatedAnchor(const TTextParts& P) {
  const TGClass_GraphicBasic* basic = BasicRecord();
  return CalcRotatedAnchor(P, basic != nullptr ? basic->ElementRectangle() : TRect32{});
}

TRect32 TGClass_DrawText::CalcRotatedAnchor(const TTextParts& P, const TRect32& Place) {
  // The text is turned around the centre of the element's box. RTextXWide and RTextYWide must come
  // from a measuring of the current text.
  const std::int32_t mx = Place.left + Place.right / 2, my = Place.top + Place.bottom / 2;
  TRect32 box;
  TGClass_Font::CalcAnglePolyAt(P.Angle, RTextXWide, RTextYWide, mx, my, AnglePoly, box);
  const bool top = !TGClass_Font::AlignBottom(P.Align), right = TGClass_Font::AlignRight(P.Align);
  // The corners of AnglePoly run around the unturned text from its top left: 0 top left, 1 top
  // right, 2 bottom right, 3 bottom left. Left or right alignment ends here; centred texts replace
  // the corner below.
  const TPoint32 corner = top ? (right ? AnglePoly[1] : AnglePoly[0]) : (right ? AnglePoly[2] : AnglePoly[3]);
  AlignX = corner.x;
  AlignY = corner.y;
  if (TGClass_Font::AlignCenter(P.Align)) {
    // The angle is in tenths of a degree: 900 gives pi / 2.
    const double angle = P.Angle * std::numbers::pi / 1800.0;
    const double halfH = (RTextYWide + 3) / 2.0;
    const auto dx = static_cast<std::int32_t>(halfH * std::sin(angle));
    const auto dy = static_cast<std::int32_t>(halfH * std::cos(angle));
    // The anchor lies half a text height from the centre, at a right angle to the line. With
    // RTextYWide 37, halfH is 20; at 900 a top-aligned anchor lands at (mx - 20, my), a
    // bottom-aligned one at (mx + 20, my).
    AlignX = top ? mx - dx : mx + dx;
    AlignY = top ? my - dy : my + dy;
  }
  return box;
}

// ---- Calculation ----

TSelectedFont TGClass_DrawText::SelectAndCalcExtention(TDeviceContext& CalcDC, const TWO_System& World,
                                                       const TTextParts& P, std::optional<TRect32>* Unchanged) {
  TSelectedFont selection;
  // Released when it goes, also when the measuring fails.
  if (P.Font != nullptr && !P.AsRTF) selection = SelectKeptFont(P, World, CalcDC, false);
  const std::optional<TRect32> place = CalcExtention(&CalcDC, World, P, RTextXWide, RTextYWide, MLineTextXWide);
  if (Unchanged != nullptr) *Unchanged = place;
  // The caller holds the selection for as long as it needs the font on the context.
  return selection;
}

TSelectedFont TGClass_DrawText::SelectKeptFont(const TTextParts& P, const TWO_System& World, TDeviceContext& DC,
                                               bool UseFontAngle) {
  TLogFont description = TGClass_Font::DeviceFontDescription(P.Look, &World, UseFontAngle);
  // Measuring and drawing can ask for different variants of the same font, so there is a slot for
  // each and neither displaces the other. A slot is renewed when its description changes, for
  // example with another world scale.
  TFont& kept = FKeptDeviceFonts[UseFontAngle ? 1 : 0];
  if (kept == nullptr || *kept != description) kept = TGClass_Font::SharedDeviceFont(std::move(description));
  return TGClass_Font::SelectCreatedFont(kept, DC, GlobalTextOpaqueRect() != 0, P.Look);
}

void TGClass_DrawText::SelectAndCalcExtention(TDeviceContext* CalcDC, const TWO_System& World) {
  std::optional<TMeasuringContext> screen;
  // The returned selection is dropped at the end of this statement, while the measuring context
  // declared above still exists.
  SelectAndCalcExtention(ContextOrScreen(CalcDC, screen), World, Parts());
}

void TGClass_DrawText::CalcDraw(TDeviceContext* CalcDC) {
  CheckStyle();
  // The text is built before measuring, because the single-line test and the measuring read
  // OutPutText. The size is then settled before the base class calculates, and the frame is told
  // last.
  OutPutText.clear();
  GetOutPutText(false);
  SelectAndCalcExtention(CalcDC, TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(this, GLPU_Text);
}

void ProvideTextElementClasses() {
  ProvideVarnikClass(kDrawTextClassID, TGClass_DrawText::StaticVarnikClass(), {.ImageIndex = 21, .HelpClassID = 1110});
  ProvideVarnikClass(kGLTextRenderOptionsClassID, TGClass_GLTextRenderOptions::StaticVarnikClass(),
                     {.ImageIndex = 190});
  // These lists name the children that the two InitProperties methods create, so a child added
  // there belongs here too.
  RegisterVarnikAttributes(TGClass_DrawText::StaticVarnikClass(), {{1, "Basic", "TGClass_GraphicBasic"},
                                                                   {2, "TextO", "TGClass_TextOut"},
                                                                   {5, "TextRenderOptions",
                                                                    "TGClass_GLTextRenderOptions"}});
  RegisterVarnikAttributes(TGClass_GLTextRenderOptions::StaticVarnikClass(),
                           {{1, "TextRenderType", "TG_PropertyByte"}});
}

}  // namespace varnik
