// The figure calls of the device context: each hands one figure to the context's kind.
#include "graphics/device/DeviceContext.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace varnik {

namespace {

TFigure BoxFigure(TFigureKind Kind, const TRect32& Box, std::initializer_list<TPoint32> More = {}) {
  TFigure figure{Kind, {{Box.left, Box.top}, {Box.right, Box.bottom}}};
  figure.Points.insert(figure.Points.end(), More.begin(), More.end());
  return figure;
}

}  // namespace

TPen CreatePen(TLogPen Pen) { return std::make_shared<const TLogPen>(std::move(Pen)); }
TBrush CreateBrush(TLogBrush Brush) { return std::make_shared<const TLogBrush>(std::move(Brush)); }
TFont CreateFont(TLogFont Font) { return std::make_shared<const TLogFont>(std::move(Font)); }

// Stock objects are made once and shared by every context, as the platform's are.
TPen StockPen(TStockObject Kind) {
  static const TPen white = CreatePen({PS_SOLID, 0, 0xFFFFFF, {}});
  static const TPen black = CreatePen({PS_SOLID, 0, 0x000000, {}});
  static const TPen none = CreatePen({PS_NULL, 0, 0x000000, {}});
  switch (Kind) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    default: return nullptr;
  }
}

TBrush StockBrush(TStockObject Kind) {
  static const TBrush white = CreateBrush({BS_SOLID, 0xFFFFFF, 0, {}});
  static const TBrush black = CreateBrush({BS_SOLID, 0x000000, 0, {}});
  static const TBrush none = CreateBrush({BS_NULL, 0, 0, {}});
  switch (Kind) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return none;
    default: return nullptr;
  }
}

TFont StockFont(TStockObject Kind) {
  static const TFont system = CreateFont({"System", 16, 0, 700, false, false, false, 1});
  return Kind == SYSTEM_FONT ? system : nullptr;
}

namespace {

// Swaps in a new value and answers the old one.
template <typename T>
T Exchange(T& Field, T Value) {
  std::swap(Field, Value);
  return Value;
}

template <typename Handle>
Handle ExchangeObject(Handle& Field, Handle Object) {
  if (!Object) return nullptr;
  return Exchange(Field, std::move(Object));
}

}  // namespace

TPen TDeviceContext::SelectPen(TPen Pen) { return ExchangeObject(FState.Pen, std::move(Pen)); }
TBrush TDeviceContext::SelectBrush(TBrush Brush) { return ExchangeObject(FState.Brush, std::move(Brush)); }
TFont TDeviceContext::SelectFont(TFont Font) { return ExchangeObject(FState.Font, std::move(Font)); }
TColorRef TDeviceContext::SetTextColor(TColorRef Color) { return Exchange(FState.TextColor, Color); }
TColorRef TDeviceContext::SetBkColor(TColorRef Color) { return Exchange(FState.BackgroundColor, Color); }
TBackgroundMode TDeviceContext::SetBkMode(TBackgroundMode Mode) { return Exchange(FState.BackgroundMode, Mode); }
TRop2 TDeviceContext::SetROP2(TRop2 Mix) { return Exchange(FState.Mix, Mix); }
TPolyFillMode TDeviceContext::SetPolyFillMode(TPolyFillMode Mode) { return Exchange(FState.FillMode, Mode); }
TStretchMode TDeviceContext::SetStretchBltMode(TStretchMode Mode) { return Exchange(FState.StretchMode, Mode); }
std::uint32_t TDeviceContext::SetTextAlign(std::uint32_t Align) { return Exchange(FState.TextAlign, Align); }
TPoint32 TDeviceContext::SetBrushOrg(TPoint32 Origin) { return Exchange(FState.BrushOrigin, Origin); }
void TDeviceContext::SelectClipRect(std::optional<TRect32> Clip) { FState.Clip = Clip; }

std::int32_t TDeviceContext::SaveDC() {
  FSaved.push_back(FState);
  return static_cast<std::int32_t>(FSaved.size());
}

bool TDeviceContext::RestoreDC(std::int32_t Saved) {
  const auto depth = static_cast<std::int64_t>(FSaved.size());
  const std::int64_t level = Saved < 0 ? depth + 1 + Saved : Saved;
  if (level < 1 || level > depth) return false;
  FState = FSaved[static_cast<std::size_t>(level - 1)];
  FSaved.resize(static_cast<std::size_t>(level - 1));
  return true;
}

TPoint32 TDeviceContext::MoveTo(std::int32_t X, std::int32_t Y) { return Exchange(FState.Position, TPoint32{X, Y}); }

void TDeviceContext::LineTo(std::int32_t X, std::int32_t Y) {
  const TPoint32 from = Exchange(FState.Position, TPoint32{X, Y});
  Draw({TFigureKind::Line, {from, FState.Position}});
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
