// The drawing device's context as the figure code sees it: GDI-shaped calls in integer device
// units, recorded in call order so a page is drawn once and played by any player later.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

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

class TDeviceContext {
 public:
  TDeviceContext() = default;
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;
  virtual ~TDeviceContext() = default;

  // Answers the previous position, as the platform's call does.
  TPoint32 MoveTo(std::int32_t X, std::int32_t Y);
  // Draws from the current position, which then moves to (X, Y).
  void LineTo(std::int32_t X, std::int32_t Y);
  TPoint32 CurrentPosition() const { return FPosition; }

  void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);
  void Ellipse(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom);
  void RoundRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom, std::int32_t Width,
                 std::int32_t Height);
  void Arc(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Pie(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Chord(const TRect32& Box, TPoint32 Start, TPoint32 End);
  void Polygon(std::span<const TPoint32> Points);
  void Polyline(std::span<const TPoint32> Points);

 protected:
  virtual void Draw(TFigure Figure) = 0;

 private:
  TPoint32 FPosition;
};

// Keeps every figure in call order: the page's display list.
class TRecordingContext final : public TDeviceContext {
 public:
  const std::vector<TFigure>& Figures() const { return FFigures; }

 protected:
  void Draw(TFigure Figure) override { FFigures.push_back(std::move(Figure)); }

 private:
  std::vector<TFigure> FFigures;
};

}  // namespace varnik
