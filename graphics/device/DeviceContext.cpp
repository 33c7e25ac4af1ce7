// The figure calls of the device context: each hands one figure to the context's kind.
#include "graphics/device/DeviceContext.h"

#include <initializer_list>

namespace varnik {

namespace {

TFigure BoxFigure(TFigureKind Kind, const TRect32& Box, std::initializer_list<TPoint32> More = {}) {
  TFigure figure{Kind, {{Box.left, Box.top}, {Box.right, Box.bottom}}};
  figure.Points.insert(figure.Points.end(), More.begin(), More.end());
  return figure;
}

}  // namespace

TPoint32 TDeviceContext::MoveTo(std::int32_t X, std::int32_t Y) {
  const TPoint32 previous = FPosition;
  FPosition = {X, Y};
  return previous;
}

void TDeviceContext::LineTo(std::int32_t X, std::int32_t Y) {
  const TPoint32 from = FPosition;
  FPosition = {X, Y};
  Draw({TFigureKind::Line, {from, FPosition}});
}

void TDeviceContext::Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Draw(BoxFigure(TFigureKind::Rectangle, {Left, Top, Right, Bottom}));
}

void TDeviceContext::Ellipse(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Draw(BoxFigure(TFigureKind::Ellipse, {Left, Top, Right, Bottom}));
}

void TDeviceContext::RoundRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom,
                               std::int32_t Width, std::int32_t Height) {
  Draw(BoxFigure(TFigureKind::RoundRect, {Left, Top, Right, Bottom}, {{Width, Height}}));
}

void TDeviceContext::Arc(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  Draw(BoxFigure(TFigureKind::Arc, Box, {Start, End}));
}

void TDeviceContext::Pie(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  Draw(BoxFigure(TFigureKind::Pie, Box, {Start, End}));
}

void TDeviceContext::Chord(const TRect32& Box, TPoint32 Start, TPoint32 End) {
  Draw(BoxFigure(TFigureKind::Chord, Box, {Start, End}));
}

void TDeviceContext::Polygon(std::span<const TPoint32> Points) {
  Draw({TFigureKind::Polygon, {Points.begin(), Points.end()}});
}

void TDeviceContext::Polyline(std::span<const TPoint32> Points) {
  Draw({TFigureKind::Polyline, {Points.begin(), Points.end()}});
}

}  // namespace varnik
