// The drawing of one page of the well-construction column over the well pictures: borehole and
// back-fill intervals, casing and special elements by their drawing kind, and the centre lines.
// The figures go to a canvas, which the well element implements on the device or the export
// model; the recipes themselves know neither.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>

#include "drawings/logs/WellPictures.h"
#include "core/util/Geometry.h"
#include "core/util/SignRecords.h"

namespace varnik {

class TSVO_DrawWellElements;

// A derived size or coordinate that is not a number: the page's drawing of the well stops.
class EWellNotFinite : public std::runtime_error {
 public:
  EWellNotFinite() : std::runtime_error("well drawing: a size is not finite") {}
};

// The temporary fill style of a figure. Colours are colour values; kCasingColour stands for the
// colour of CasingLineOptions, kStyleDefault for what a new fill style holds.
struct TWellFigureStyle {
  static constexpr std::int32_t kCasingColour = -1, kStyleDefault = -2;
  std::int32_t FillColour = kStyleDefault;
  std::int32_t OutlineColour = kCasingColour;
  std::uint8_t OutlineStyle = 1;
  bool Filled = true;
  bool operator==(const TWellFigureStyle&) const = default;
};

class IWellCanvas {
 public:
  virtual ~IWellCanvas() = default;

  // The interval top to bottom clipped to the page, its paper top and bottom; false off the page.
  virtual bool PageY(double Top, double Bottom, std::int32_t& Y1, std::int32_t& Y2) = 0;
  // The page's paper area: figures that repeat along a size visit only what meets it.
  virtual TRect32 PaperArea() = 0;

  // A borehole interval: a copy of BoreholeLineOptions as both border lines, in style LineType
  // unless that is -1. A back-fill interval: BoreholeLineOptions as they are.
  virtual void FillInterval(const TRect32& R, const TDrawSign& Sign, std::int32_t LineType, bool Borehole) = 0;
  // Fill: CasingLineOptions as both border lines. Fill0: a copy in style 0 as border line and
  // CasingLineOptions as boundary line.
  virtual void Fill(const TRect32& R, const TDrawSign& Sign, bool Transparent, bool Fill0) = 0;
  // The style of CasingLineOptions itself: it stays for whatever is drawn with it later.
  virtual void SetCasingStyle(std::uint8_t Style) = 0;
  // In CasingLineOptions.
  virtual void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
  // A counter-clockwise elliptic arc in Box from Start to End, in CasingLineOptions (style 0 draws
  // nothing).
  virtual void Arc(const TRect32& Box, const TPoint32& Start, const TPoint32& End) = 0;
  virtual void Rect(const TRect32& R, const TWellFigureStyle& Style) = 0;
  // Apex (X, Y), half base a, height b; o 1 base above, 3 below, 2 left, 4 right of the apex.
  virtual void Triangle(std::int32_t X, std::int32_t Y, std::int32_t a, std::int32_t b, std::int32_t o,
                        const TWellFigureStyle& Style) = 0;
  virtual void Circle(std::int32_t X, std::int32_t Y, std::int32_t R, const TWellFigureStyle& Style) = 0;
  // A closed polyline with the vector sign of Sign, filled; with the outline in CasingLineOptions.
  virtual void Polygon(std::span<const TPoint32> Points, const TDrawSign& Sign, bool Outline) = 0;
  // The ground-water mark at (X, Y), solid in Colour with its outline in the same colour.
  virtual void GroundwaterMark(std::int32_t X, std::int32_t Y, std::int32_t Colour) = 0;
  // Symbol SymbolNr of the well's symbol table into (L, T, W, H), brush from Sign.
  virtual void Symbol(const TRect32& LTWH, std::uint8_t SymbolNr, const TDrawSign& Sign) = 0;
  // In CenterLineOptions.
  virtual void CenterLine(std::int32_t X, std::int32_t Y1, std::int32_t Y2) = 0;
};

// What one page's drawing takes besides the pictures.
struct TWellPageGeometry {
  std::int32_t XPos = 0;
  std::int32_t CenterX = 0;  // relative to XPos
  // The well drawing, absolute: BeginPX to XPos + InnerRight.
  std::int32_t WellLeft = 0, WellRight = 0;
  double BlFactor = 1;
  double HorUCS = 1;
  // The axis of casing string n with extra offset o (width unit), relative to XPos.
  std::function<std::int32_t(std::int32_t n, double o)> StringAxis;
  bool DrawWallThickness = false;
  std::int32_t WallColor = 0;
  bool DrawColors = true;
  bool DrawCenterLine = false;
};

// The state of one page's drawing: the kind-21 counter.
struct TWellPageState {
  std::int32_t SideTubes = 0;
};

// Round(v × BlFactor / HorUCS), the paper length of a diameter or thickness; raises EWellNotFinite.
std::int32_t WellPx(const TWellPageGeometry& G, double v);
// Round(v), raising EWellNotFinite for what is no number, bounded where sums stay in 32 bits.
std::int32_t WellPaper(double v);

// One casing or special element by its drawing kind into R (L, T, R, B).
void DrawWellElement(IWellCanvas& Canvas, const TWellPageGeometry& G, TWellPageState& State, const TSVO_WellPic& Pic,
                     const TRect32& R);

// Intervals, back fill, elements by drawing order and, without the texts, the centre lines.
// Texts go between by DrawTexts (may be empty). Raises EWellNotFinite.
void DrawWellPage(IWellCanvas& Canvas, const TWellPageGeometry& G, const TSVO_DrawWellElements& Elements,
                  const std::function<void()>& DrawTexts);

}  // namespace varnik
