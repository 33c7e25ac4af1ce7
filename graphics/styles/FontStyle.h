// The font style TGClass_Font of every text on a page and the text primitives all drawing goes
// through: the device font for a transform, measuring in world units, the rotated text block,
// one line, wrapped multi-line texts with separators, and texts for the export model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

class TGClass_Line;

// Text alignment bits of TextAlign (the platform's flags).
enum : std::uint16_t { kTextAlignRightBit = 2, kTextAlignCenterBits = 6, kTextAlignBottomBit = 8 };

// One open font selection on a context: puts back the font, the text colour, the background
// mode and (when it was changed) the background colour it replaced, once, at Release or when
// it goes. The text alignment is left as set. Each selection keeps its own saved state, so a
// measuring selection inside a caller's open one cannot hand the caller's device another's.
class TSelectedFont {
 public:
  TSelectedFont() = default;
  TSelectedFont(TSelectedFont&& other) noexcept;
  TSelectedFont& operator=(TSelectedFont&& other) noexcept;
  ~TSelectedFont() { Release(); }

  void Release();
  bool Active() const { return FDC != nullptr; }
  const TFont& Font() const { return FFont; }

 private:
  friend class TGClass_Font;
  TDeviceContext* FDC = nullptr;
  TFont FFont;
  TFont FOldFont;
  TColorRef FOldTextColor = 0;
  TBackgroundMode FOldBkMode = OPAQUE;
  TColorRef FOldBkColor = 0;
  bool FUseBKColor = false;
};

// One script a face offers, with its platform charset.
struct TFontCharSetEntry {
  std::string Script;
  std::uint8_t CharSet = 0;
  bool operator==(const TFontCharSetEntry&) const = default;
};

// The face, size and style a platform font object takes (GetFontParams).
struct TFontParams {
  std::string Name;
  std::int32_t Size = 0;
  std::uint8_t Style = 0;  // FontStyle's bits
};

// A font's items as a drawing reads them, each once: a page draws thousands of labels, each with a
// font of its own whose items are rarely in the cache, and one label asks for most of them more
// than once.
struct TFontLook {
  std::string Name;
  std::uint16_t Size = 0;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  std::int32_t Color = 0;
  std::uint16_t Angle = 0, Align = 0;
  bool Transparent = false;
  std::int32_t BackColor = 0;
  std::uint8_t CharSet = 0;
};

// Class ID 107.
class TGClass_Font : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FontNameIdent = 1, FontSizeIdent, FontBoldIdent, FontItalicIdent, FontUnderlineIdent, FontStrikeOutIdent,
    FontColorIdent, FontAngleIdent, TextAlignIdent, TransparentIdent, BackColorIdent, FontCharSetIdent
  };
  // FontStyle's bits over items 3 to 6.
  enum : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  static constexpr std::size_t kMaxFaceNameChars = 31;
  static constexpr std::uint8_t kCyrillicCharSet = 204;

  void InitProperties() override;
  // CheckFontCharSet, after construction and after every load.
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // 1022 "Font"; 2253 "Options" in an RTF text bundle; 3593 "Column heading" as the heading
  // font of a grain-size report configuration.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  std::string FontName() const { return GetPVString(FontNameIdent); }
  void SetFontName(std::string_view value) { SetPVString(FontNameIdent, value); }
  std::uint16_t FontSize() const { return GetPVWord16(FontSizeIdent); }
  void SetFontSize(std::uint16_t value) { SetPVWord16(FontSizeIdent, value); }
  bool FontBold() const { return GetPVBoolean(FontBoldIdent); }
  void SetFontBold(bool value) { SetPVBoolean(FontBoldIdent, value); }
  bool FontItalic() const { return GetPVBoolean(FontItalicIdent); }
  void SetFontItalic(bool value) { SetPVBoolean(FontItalicIdent, value); }
  bool FontUnderline() const { return GetPVBoolean(FontUnderlineIdent); }
  void SetFontUnderline(bool value) { SetPVBoolean(FontUnderlineIdent, value); }
  bool FontStrikeOut() const { return GetPVBoolean(FontStrikeOutIdent); }
  void SetFontStrikeOut(bool value) { SetPVBoolean(FontStrikeOutIdent, value); }
  std::int32_t FontColor() const { return GetPVInt32(FontColorIdent); }
  void SetFontColor(std::int32_t value) { SetPVInt32(FontColorIdent, value); }
  std::uint16_t FontAngle() const { return GetPVWord16(FontAngleIdent); }
  void SetFontAngle(std::uint16_t value) { SetPVWord16(FontAngleIdent, value); }
  std::uint16_t TextAlign() const { return GetPVWord16(TextAlignIdent); }
  void SetTextAlign(std::uint16_t value) { SetPVWord16(TextAlignIdent, value); }
  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  void SetTransparent(bool value) { SetPVBoolean(TransparentIdent, value); }
  std::int32_t BackColor() const { return GetPVInt32(BackColorIdent); }
  void SetBackColor(std::int32_t value) { SetPVInt32(BackColorIdent, value); }
  std::uint8_t FontCharSet() const { return GetPVByte(FontCharSetIdent); }
  void SetFontCharSet(std::uint8_t value) { SetPVByte(FontCharSetIdent, value); }

  std::uint8_t FontStyle() const;
  void SetFontStyle(std::uint8_t value);
  bool TextAlignLeft() const { return AlignLeft(TextAlign()); }
  bool TextAlignRight() const { return AlignRight(TextAlign()); }
  bool TextAlignCenter() const { return AlignCenter(TextAlign()); }
  bool TextAlignBottom() const { return AlignBottom(TextAlign()); }
  bool TextAlignTop() const { return !TextAlignBottom(); }
  // The same of a TextAlign read before: a caller asking several of them reads the item once.
  static bool AlignLeft(std::uint16_t Align) { return (Align & kTextAlignCenterBits) == 0; }
  static bool AlignRight(std::uint16_t Align) { return (Align & kTextAlignCenterBits) == kTextAlignRightBit; }
  static bool AlignCenter(std::uint16_t Align) { return (Align & kTextAlignCenterBits) == kTextAlignCenterBits; }
  static bool AlignBottom(std::uint16_t Align) { return (Align & kTextAlignBottomBit) != 0; }
  // Report cells keep their own codes in the two bytes of TextAlign.
  std::uint8_t SpecialHorAlign() const { return static_cast<std::uint8_t>(TextAlign() & 0xFF); }
  void SetSpecialHorAlign(std::uint8_t value) { SetTextAlign((TextAlign() & 0xFF00) | value); }
  std::uint8_t SpecialVerAlign() const { return static_cast<std::uint8_t>(TextAlign() >> 8); }
  void SetSpecialVerAlign(std::uint8_t value) {
    SetTextAlign(static_cast<std::uint16_t>((TextAlign() & 0x00FF) | (value << 8)));
  }
  // Not 0, 900, 1800, 2700 or 3600.
  bool IstSchraeg() const { return AngleSchraeg(FontAngle()); }
  bool IstSenkrecht() const { return AngleSenkrecht(FontAngle()); }
  static bool AngleSchraeg(std::uint16_t Angle);
  static bool AngleSenkrecht(std::uint16_t Angle) { return Angle == 900 || Angle == 2700; }
  void ResetSimpleFontParams();
  TFontParams GetFontParams() const;

  TFontLook Look() const;
  // The platform font description for a transform (none: screen pixels).
  TLogFont DeviceFontDescription(const TWO_System* World, bool UseFontAngle) const;
  static TLogFont DeviceFontDescription(const TFontLook& Look, const TWO_System* World, bool UseFontAngle);
  // Creates the device font and selects it and the colours into DC; the answer puts back what
  // it replaced. OpaqueRect: the caller paints the background itself.
  [[nodiscard]] TSelectedFont SelectFont(const TWO_System* World, TDeviceContext& DC, bool OpaqueRect,
                                         bool UseFontAngle) const;
  // The same for a device font made before from DeviceFontDescription: a column's labels make
  // theirs once per page.
  [[nodiscard]] TSelectedFont SelectCreatedFont(TFont DeviceFont, TDeviceContext& DC, bool OpaqueRect) const;
  // The colours and the alignment that selection reads: a writer of many labels reads them once.
  TFontLook SelectionLook(bool OpaqueRect) const;
  // The same with the colours and the alignment of a look read before.
  [[nodiscard]] static TSelectedFont SelectCreatedFont(TFont DeviceFont, TDeviceContext& DC, bool OpaqueRect,
                                                       const TFontLook& Look);
  static void ReleaseFont(TSelectedFont& Selection) { Selection.Release(); }
  // A device font for Description: the one made last on this thread when it describes the same
  // font. Texts of a page mostly share their font, and a context that keeps its font object
  // from one text to the next records them under one state without comparing it.
  static TFont SharedDeviceFont(TLogFont Description);

  // One line on DC (its font selected) in world units, each at least 1; an empty text 0 x 0.
  void GetDCTextExtend(const TWO_System& World, const TDeviceContext& DC, std::string_view AText,
                       std::int32_t& XWide, std::int32_t& YWide) const;
  // The same on a screen context of its own, the font selected with its angle.
  void GetTextExtend(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                     std::int32_t& YWide) const;
  // The bounding box of the rotated text.
  void GetTextExtendAngle(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                          std::int32_t& YWide) const;
  // Raises XWide and YWide to the text's extent where that is larger.
  void GetMaxTextExtend(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                        std::int32_t& YWide) const;
  // Cell height plus external leading in device pixels, measured without angle.
  std::int32_t GetLineHighPixels(const TWO_System* World) const;
  static std::int32_t GetLineHighPixels(const TFontLook& Look, const TWO_System* World);
  std::int32_t GetLineHighWorld(const TWO_System& World) const;
  // The corners of a CalcRWideX x CalcRWideY block about (MidX, MidY) turned by FontAngle:
  // top left, top right, bottom right, bottom left; NewExtR their bounding box.
  void CalcAnglePoly(std::int32_t CalcRWideX, std::int32_t CalcRWideY, std::int32_t MidX, std::int32_t MidY,
                     TGLBT_TextPol& AnglePoly, TRect32& NewExtR) const {
    CalcAnglePolyAt(FontAngle(), CalcRWideX, CalcRWideY, MidX, MidY, AnglePoly, NewExtR);
  }
  // The same turned by an angle read before.
  static void CalcAnglePolyAt(std::uint16_t Angle, std::int32_t CalcRWideX, std::int32_t CalcRWideY, std::int32_t MidX,
                              std::int32_t MidY, TGLBT_TextPol& AnglePoly, TRect32& NewExtR);

  // One line at a device point with the context's settings; nothing for an empty text.
  static void DrawText(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::string_view DText);
  // At world (X, Y): into the export parent when given, else selected without angle on DC.
  void DrawAlignedText(TDeviceContext* DC, const TWO_System& World, TG_Varnik* ParentClass, std::uint8_t ALayer,
                       std::int32_t X, std::int32_t Y, std::string_view AText) const;

  // The caller has selected the font into DC. ARect is in device units: its right edge is the
  // available width (kUnlimitedTextWidth: none), and it comes back as the block's extent.
  // DiffToStart is the first line to draw and comes back as the next one, -1 when none is left;
  // MaxLines below 1 sets no limit. Rotated lines turn about (DrehCX, DrehCY), the centre of an
  // unrotated block CXW x CYW; ZLine (may be null) separates the lines, from ExtRect's left to
  // its right (world units). Answers the height drawn. KnownLook, when given, holds the font's
  // items as the caller has read them.
  std::int32_t DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Varnik* ParentClass,
                                 std::uint8_t ALayer, std::string_view DText, const TRect32& ExtRect, TRect32& ARect,
                                 bool CalcOnly, std::int32_t MaxLines, std::int32_t DrehCX, std::int32_t DrehCY,
                                 std::int32_t CXW, std::int32_t CYW, const TGClass_Line* ZLine,
                                 std::int32_t& DiffToStart, const TFontLook* KnownLook = nullptr) const;
  std::int32_t DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Varnik* ParentClass,
                                 std::uint8_t ALayer, std::string_view DText, const TRect32& ExtRect, TRect32& ARect,
                                 bool CalcOnly, std::int32_t DrehCX, std::int32_t DrehCY, std::int32_t CXW,
                                 std::int32_t CYW, const TGClass_Line* ZLine,
                                 const TFontLook* KnownLook = nullptr) const;
  std::int32_t DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, std::string_view DText, TRect32& ARect,
                                 bool CalcOnly, std::int32_t MaxLines, std::int32_t& DiffToStart) const;
  std::int32_t DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, std::string_view DText, TRect32& ARect,
                                 bool CalcOnly, std::int32_t MaxLines) const;

  // A text element of the export model with a copy of this font; nothing without an
  // export-elements child.
  void GRFIO_AddText(TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1,
                     std::string_view TheText) const;
  // 1 left, 2 centre, 3 right; plus 6 bottom-aligned.
  std::int32_t DXFAttachmentpoint() const;
  // Tags that nest: "<b><u>" and "</u></b>".
  void GetHTMLFontStyle(std::string& StartTag, std::string& EndTag) const;

  // Adds the scripts the face offers, one per charset, sorted by name (case-insensitive);
  // nothing for an empty face name.
  void GetFontCharSets(std::vector<TFontCharSetEntry>& List) const;
  // FontCharSet := 1; a font read from an 8-bit stream remembers first whether it was 204.
  void CheckFontCharSet();
  // A text item of CheckClass read from the same 8-bit stream as this Cyrillic font is decoded
  // again with code page 1251.
  void CheckCyrillicProperty(TG_Varnik& CheckClass, std::int32_t PropertyIdent) const;
  // Run time: read from an 8-bit stream with charset 204.
  bool LegacyCyrillic() const { return FLegacyCyrillic; }

 private:
  bool ReadFromLegacyStream() const;
  bool FLegacyCyrillic = false;
};

// One of the font's items set for a call and put back on every way out. Mostly the call asks for
// what the item holds: then it is neither written nor put back.
template <class T, T (TGClass_Font::*Get)() const, void (TGClass_Font::*Set)(T)>
class TFontItemOverride {
 public:
  TFontItemOverride(TGClass_Font& Font, T Value) : TFontItemOverride(Font, (Font.*Get)(), Value) {}
  // The same for a font whose item holds Current, read before.
  TFontItemOverride(TGClass_Font& Font, T Current, T Value) : FFont(Font), FSaved(Current), FChanged(Value != FSaved) {
    if (FChanged) (Font.*Set)(Value);
  }
  ~TFontItemOverride() {
    if (FChanged) (FFont.*Set)(FSaved);
  }
  TFontItemOverride(const TFontItemOverride&) = delete;
  TFontItemOverride& operator=(const TFontItemOverride&) = delete;

 private:
  TGClass_Font& FFont;
  T FSaved;
  bool FChanged;
};
using TFontColorOverride = TFontItemOverride<std::int32_t, &TGClass_Font::FontColor, &TGClass_Font::SetFontColor>;
using TTextAlignOverride = TFontItemOverride<std::uint16_t, &TGClass_Font::TextAlign, &TGClass_Font::SetTextAlign>;

void ProvideFontStyleClasses();

}  // namespace varnik
