// The drawing device's context as the figure code sees it: GDI-shaped calls in integer device
// units, recorded in call order so a page is drawn once and played by any player later.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/model/VarnikDrawTarget.h"
#include "core/util/Geometry.h"

namespace varnik {

class TRegion;
class TBitmap;
struct TGlyphRun;
struct TPixelRun;
struct TTextDraw;
struct TBitmapDraw;
struct TRegionFill;

enum class TFigureKind : std::uint8_t {
  Line, Rectangle, Ellipse, RoundRect, Arc, Pie, Chord, Polygon, Polyline
};

// Points hold the call's values in order: a line its two ends, a box its two corners, a rounded
// rectangle then (corner width, corner height), arcs, pies and chords then their two radials.
struct TFigure {
  TFigureKind Kind = TFigureKind::Line;
  std::vector<TPoint32> Points;
  bool operator==(const TFigure&) const = default;
};

// A colour as the platform stores it: a negative value names a system colour by its low byte,
// any other value is RGB in its low 24 bits (red lowest).
using TColorRef = std::int32_t;

enum TPenStyle : std::uint32_t {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_USERSTYLE = 7, PS_GEOMETRIC = 0x10000
};
enum TBrushStyle : std::uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum TBackgroundMode : std::int32_t { TRANSPARENT = 1, OPAQUE = 2 };
enum TPolyFillMode : std::int32_t { ALTERNATE = 1, WINDING = 2 };
enum TStretchMode : std::int32_t { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
// The mixes of pen and screen; R2_COPYPEN is the default.
enum TRop2 : std::int32_t {
  R2_BLACK = 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT, R2_XORPEN, R2_NOTMASKPEN,
  R2_MASKPEN, R2_NOTXORPEN, R2_NOP, R2_MERGENOTPEN, R2_COPYPEN, R2_MERGEPENNOT, R2_MERGEPEN, R2_WHITE
};

struct TLogPen {
  std::uint32_t Style = PS_SOLID;
  std::int32_t Width = 0;  // 0 and 1 draw one unit
  TColorRef Color = 0;
  std::vector<std::uint32_t> Dashes;  // the dash/space array of PS_USERSTYLE
  bool operator==(const TLogPen&) const = default;
};

struct TLogBrush {
  std::uint32_t Style = BS_SOLID;
  TColorRef Color = 0;
  std::int32_t Hatch = 0;
  std::array<std::uint8_t, 8> Pattern{};  // BS_PATTERN: 8 x 8 bits, a set bit takes the text colour
  bool operator==(const TLogBrush&) const = default;
};

// The platform's font description.
struct TLogFont {
  std::string FaceName;  // at most 31 characters
  std::int32_t Height = 0;
  std::int32_t Escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t Weight = 400;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  std::uint8_t CharSet = 1;
  bool operator==(const TLogFont&) const = default;
};

// Objects are immutable once made, so a selection or a recorded state can share them.
using TPen = std::shared_ptr<const TLogPen>;
using TBrush = std::shared_ptr<const TLogBrush>;
using TFont = std::shared_ptr<const TLogFont>;

TPen CreatePen(TLogPen Pen);
TBrush CreateBrush(TLogBrush Brush);
TFont CreateFont(TLogFont Font);

enum TStockObject : std::uint8_t { WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT };
TPen StockPen(TStockObject Kind);
TBrush StockBrush(TStockObject Kind);
TFont StockFont(TStockObject Kind);

// What GetDeviceCaps answers, by the platform's indexes: sizes in millimetres, resolutions in pixels.
enum TDeviceCap : std::int32_t {
  HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90
};

// The reference screen every context without a page of its own reports: 96 pixels per inch,
// 1920 x 1080 pixels on 508 x 286 mm.
std::int32_t ReferenceScreenCaps(TDeviceCap Index);

// Everything a figure is drawn with; SaveDC keeps a copy of it.
struct TDeviceState {
  TPen Pen = StockPen(BLACK_PEN);
  TBrush Brush = StockBrush(WHITE_BRUSH);
  TFont Font = StockFont(SYSTEM_FONT);
  TColorRef TextColor = 0x000000;
  TColorRef BackgroundColor = 0xFFFFFF;
  TBackgroundMode BackgroundMode = OPAQUE;
  TRop2 Mix = R2_COPYPEN;
  TPolyFillMode FillMode = ALTERNATE;  // not cairo's winding
  TStretchMode StretchMode = BLACKONWHITE;
  std::uint32_t TextAlign = 0;
  TPoint32 BrushOrigin;
  std::optional<TRect32> Clip;  // neither clip: the whole device
  std::shared_ptr<const TRegion> ClipRegion;
  TPoint32 Position;
};

// A target of the kernel's DrawVarnikClass: a class drawing itself into a picture gets a context.
class TDeviceContext : public IVarnikDrawTarget {
 public:
  TDeviceContext() = default;
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;
  ~TDeviceContext() override = default;

  // Selecting answers the object selected before; an empty handle selects nothing and
  // answers empty, as a failed selection does on the platform.
  TPen SelectPen(TPen Pen);
  TBrush SelectBrush(TBrush Brush);
  TFont SelectFont(TFont Font);
  // The setters answer the previous value.
  TColorRef SetTextColor(TColorRef Color);
  TColorRef SetBkColor(TColorRef Color);
  TBackgroundMode SetBkMode(TBackgroundMode Mode);
  TRop2 SetROP2(TRop2 Mix);
  TPolyFillMode SetPolyFillMode(TPolyFillMode Mode);
  TStretchMode SetStretchBltMode(TStretchMode Mode);
  std::uint32_t SetTextAlign(std::uint32_t Align);
  TPoint32 SetBrushOrg(TPoint32 Origin);
  // A rectangle and a region replace each other as the clip.
  void SelectClipRect(std::optional<TRect32> Clip);
  // False, changing nothing, when the region cannot be selected (ClipSelectionSucceeds of
  // Region.h); removing the clip (null) always succeeds.
  bool SelectClipRegion(std::shared_ptr<const TRegion> Region);
  const TDeviceState& State() const { return FState; }
  virtual std::int32_t GetDeviceCaps(TDeviceCap Index) const { return ReferenceScreenCaps(Index); }
  // The device pixels that can show a drawing (a page, a bitmap); none when not bounded.
  virtual std::optional<TRect32> DrawingArea() const { return std::nullopt; }

  // SaveDC answers the new depth (1 for the first save); RestoreDC takes a depth, or a negative
  // count back from the top, and answers false, changing nothing, for one that is not there.
  std::int32_t SaveDC();
  bool RestoreDC(std::int32_t Saved);

  // Answers the previous position, as the platform's call does.
  TPoint32 MoveTo(std::int32_t X, std::int32_t Y);
  // Draws from the current position, which then moves to (X, Y).
  void LineTo(std::int32_t X, std::int32_t Y);
  TPoint32 CurrentPosition() const { return FState.Position; }

  void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);
  void Ellipse(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);
  void RoundRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom, std::int32_t Width,
                 std::int32_t Height);
  void Arc(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Pie(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Chord(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Polygon(std::span<const TPoint32> Points);
  void Polyline(std::span<const TPoint32> Points);

  // Sets each pixel in one colour, e.g. a line's run from BresenhamRun.
  void SetPixels(std::span<const TPoint32> Pixels, TColorRef Color);
  // Draws a shaped run at Origin; Box and Options as the platform's text call takes them.
  void DrawGlyphRun(TPoint32 Origin, std::shared_ptr<const TGlyphRun> Run, std::uint32_t Options = 0,
                    std::optional<TRect32> Box = std::nullopt);
  // Bitmaps are taken as snapshots: the caller may go on drawing on its own.
  void BitBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, TPoint32 SourceOrigin,
              std::uint32_t Rop);
  void StretchBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, const TRect32& SourceBox,
                  std::uint32_t Rop);
  void TransparentBlt(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, const TRect32& SourceBox,
                      TColorRef Transparent);
  void AlphaBlend(const TRect32& Dest, std::shared_ptr<const TBitmap> Source, const TRect32& SourceBox,
                  std::uint8_t Alpha);
  // An empty brush paints with the selected one.
  void FillRegion(std::shared_ptr<const TRegion> Region, TBrush Brush = nullptr);
  void InvertRegion(std::shared_ptr<const TRegion> Region);

 protected:
  virtual void Draw(TFigure Figure) = 0;
  virtual void Draw(TPixelRun Run) = 0;
  virtual void Draw(TTextDraw Text) = 0;
  virtual void Draw(TBitmapDraw Bitmap) = 0;
  virtual void Draw(TRegionFill Fill) = 0;

 private:
  TDeviceState FState;
  std::vector<TDeviceState> FSaved;
};

// The context's whole state (pen, brush, font, colours, modes, clip) saved for a scope and
// put back on every way out, an exception's too; a null context is left alone.
class TSavedDeviceState {
 public:
  explicit TSavedDeviceState(TDeviceContext* DC) : FDC(DC), FDepth(DC != nullptr ? DC->SaveDC() : 0) {}
  ~TSavedDeviceState() {
    if (FDC != nullptr) FDC->RestoreDC(FDepth);
  }
  TSavedDeviceState(const TSavedDeviceState&) = delete;
  TSavedDeviceState& operator=(const TSavedDeviceState&) = delete;

 private:
  TDeviceContext* FDC;
  std::int32_t FDepth;
};

// Selects an object for a scope and puts the previous one back on every way out.
template <typename Handle, Handle (TDeviceContext::*Select)(Handle)>
class TSelection {
 public:
  TSelection(TDeviceContext& DC, Handle Object) : FDC(DC), FPrevious((DC.*Select)(std::move(Object))) {}
  ~TSelection() {
    if (FPrevious) (FDC.*Select)(std::move(FPrevious));
  }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

 private:
  TDeviceContext& FDC;
  Handle FPrevious;
};
using TPenSelection = TSelection<TPen, &TDeviceContext::SelectPen>;
using TBrushSelection = TSelection<TBrush, &TDeviceContext::SelectBrush>;
using TFontSelection = TSelection<TFont, &TDeviceContext::SelectFont>;
// The background mode for a scope: every mode is non-zero, so the previous one is always put back.
using TBkModeSetting = TSelection<TBackgroundMode, &TDeviceContext::SetBkMode>;

// The pixels a one-unit line from From to To sets, in drawing order, leaving out the last one
// as every line does.
std::vector<TPoint32> BresenhamRun(TPoint32 From, TPoint32 To);

}  // namespace varnik
