// The overview map of a section line: a small plan view of the section's objects, their feet on
// the line and the line itself, with its extent, pixel positions, drawing and zoom. Only an
// editor shows it; the map's pixels are 32-bit and a value beyond them is marked, not wrapped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/util/MathFunctions.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// Works out the world extent of a section, maps world coordinates to surface pixels and paints
// circles, names and the line there. Control runs in a fixed order: CalcMap sets the extent,
// DrawMapFrame derives MapScreenScale from it and the surface size, and the drawing methods then
// refresh the pixel positions through CalcMapObjectsCoords before they paint. MapZoom changes
// MapScaleFactor and the scroll bars alone, so a new factor takes effect with the next
// DrawMapFrame. The extent, the scale and the pixel fields of objects and points are the state
// these steps share.
constexpr std::int32_t kMapMargin = 20;
// Zooming in doubles the factor from 1, so this limit is reached after seven steps: 2, 4, 8, 16,
// 32, 64, 128.
constexpr std::int32_t kMaxMapScaleFactor = 128;
// Marks a section point without a usable pixel; it is also the upper limit at which object pixels
// saturate.
constexpr std::int32_t kOutOfRange = std::numeric_limits<std::int32_t>::max();

constexpr TColorRef kBlack = 0x000000, kRed = 0x0000FF, kPurple = 0x800080, kGreen = 0x008000, kBlue = 0xFF0000,
                    kWhite = 0xFFFFFF;

// The map pixel of a world value; false when it does not fit 32 bits.
bool MapPixel(double AValue, std::int32_t& APixel) {
  // The range is tested on the rounded double, before any conversion to an integer: 2147483647.4
  // rounds to the limit and passes, 2147483647.5 rounds one above it and fails. NaN needs the
  // separate isfinite test, since both comparisons with it are false.
  const double rounded = std::round(AValue);
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return false;
  // APixel is written on success alone, so a caller's value survives a failure.
  APixel = RoundHalfEvenInt32(AValue);
  return true;
}

// Objects keep the form of the other pixel fields: saturated, never undefined.
std::int32_t MapPixelOrLimit(double AValue) {
  std::int32_t pixel = 0;
  if (MapPixel(AValue, pixel)) return pixel;
  // NaN is not less than 0 and therefore ends at the upper limit, like positive infinity.
  return AValue < 0 ? std::numeric_limits<std::int32_t>::min() : kOutOfRange;
}

// The pen stays selected after the call, so the drawing methods select black again when they
// finish.
void SelectSolidPen(TDeviceContext& DC, TColorRef AColor) { DC.SelectPen(CreatePen({PS_SOLID, 1, AColor, {}})); }

// Both edges are excluded: on a surface 200 wide, x may run from 1 to 199. Only the centre is
// tested, so a circle or a name near the edge can reach past it.
bool StrictlyInside(const TSectionMapSurface& TheMap, std::int32_t X, std::int32_t Y) {
  return X > 0 && X < TheMap.Width && Y > 0 && Y < TheMap.Height;
}

// The box reaches 3 pixels each way: a centre at (50, 40) gives 47, 37 to 53, 43.
void DrawMapCircle(TDeviceContext& DC, std::int32_t X, std::int32_t Y) { DC.Ellipse(X - 3, Y - 3, X + 3, Y + 3); }

// The long name, when there is one, above and left of the object's circle.
void DrawMapName(TDeviceContext& DC, const TGClass_SectionObject& AObject, std::int32_t X, std::int32_t Y) {
  const std::string name = AObject.LongName();
  if (!name.empty()) TextOut(DC, X - 7, Y - 16, name);
}

// The objects' map positions computed, then each object strictly inside the surface.
template <class F>
void ForEachMapObjectInside(TGClass_Section& ASection, std::int32_t VX, std::int32_t VY,
                            const TSectionMapSurface& TheMap, F&& AVisit) {
  // Runs on each call because the extent or the scale may have changed since the last drawing. It
  // also refreshes PapX and PapY of the section points, which DrawMapObjectsLine reads after its
  // objects.
  ASection.CalcMapObjectsCoords(ASection.MinSectionXCoord, ASection.MinSectionYCoord, ASection.MaxSectionXCoord,
                                ASection.MaxSectionYCoord, ASection.MapScreenScale);
  const TGClass_SectionObjects* objects = ASection.SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    const TGClass_SectionObject* object = objects->ObjectAt(i);
    if (object == nullptr) continue;
    // The stored pixels count from the map's own corner and the offset is added here: MapPapX 100
    // with VX -30 lands at 70.
    const std::int32_t x = VX + object->MapPapX, y = VY + object->MapPapY;
    if (StrictlyInside(TheMap, x, y)) AVisit(*object, x, y);
  }
}

}  // namespace

// The extent can only grow here, so it must hold a valid start first, as CalcMap provides. A NaN
// coordinate changes nothing, because std::min and std::max then return their first argument.
void TGClass_Section::IncludeInMapExtent(double X, double Y) {
  MinSectionXCoord = std::min(MinSectionXCoord, X);
  MaxSectionXCoord = std::max(MaxSectionXCoord, X);
  MinSectionYCoord = std::min(MinSectionYCoord, Y);
  MaxSectionYCoord = std::max(MaxSectionYCoord, Y);
}

// The objects' extent replaces the old one, the section points widen it and the margin comes last.
// Without objects, or when CalcMinMax reports false, the previous extent and FMaxExtend stay as
// they were.
void TGClass_Section::CalcMap() {
  const TGClass_SectionObjects* objects = SectionObjects();
  double minR = 0, minH = 0, maxR = 0, maxH = 0;
  if (objects == nullptr || !objects->CalcMinMax(minR, minH, maxR, maxH)) return;
  MinSectionXCoord = minR;
  MinSectionYCoord = minH;
  MaxSectionXCoord = maxR;
  MaxSectionYCoord = maxH;
  // Taken before the points and the margin are added, so it measures the objects alone: 500 by 80
  // gives 500.
  FMaxExtend = std::max(maxR - minR, maxH - minH);
  if (const TGClass_SectionPoints* points = SectionPoints()) {
    for (std::int32_t i = 0; i < points->Count(); ++i) {
      if (const auto* point = dynamic_cast<const TGClass_SectionPoint*>(points->At(i)))
        IncludeInMapExtent(point->XCoord(), point->YCoord());
    }
  }
  // From the width alone: a tall narrow line gets a narrow margin.
  const double margin = RoundHalfEvenInt32((MaxSectionXCoord - MinSectionXCoord) / 10);
  // A width of 500 gives a margin of 50, so 0 to 500 becomes -50 to 550, and a height of 1000 also
  // grows by 50 at each end. A width of 4 gives 0.4, which rounds to no margin.
  MinSectionXCoord -= margin;
  MinSectionYCoord -= margin;
  MaxSectionXCoord += margin;
  MaxSectionYCoord += margin;
}

// Scale is in world units per pixel. Pixel rows grow downwards, so normally MaH lies at row 0,
// while on the southern hemisphere MiH does. With MiH 0, MaH 100 and scale 2, a Y of 80 lands on
// row 10, or on row 40 in the south.
void TGClass_Section::CalcMapObjectsCoords(double MiR, double MiH, double /*MaR*/, double MaH, double Scale) {
  const TGClass_SectionParams* params = SectionParams();
  const bool southern = params != nullptr && params->SouthernHemisphere();
  const auto mapX = [&](double X) { return (X - MiR) / Scale; };
  const auto mapY = [&](double Y) { return southern ? (Y - MiH) / Scale : (MaH - Y) / Scale; };
  if (const TGClass_SectionObjects* objects = SectionObjects()) {
    for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
      TGClass_SectionObject* object = objects->ObjectAt(i);
      if (object == nullptr) continue;
      object->MapPapX = MapPixelOrLimit(mapX(object->XCalcCoord()));
      object->MapPapY = MapPixelOrLimit(mapY(object->YCalcCoord()));
      // Objects of another position type keep whatever MapVIX and MapVIY held before, so a reader
      // must test the type first, as DrawMapObjectsLine does.
      if (object->GetPositionType() == spt_projection) {
        object->MapVIX = MapPixelOrLimit(mapX(object->XIntersectCoord()));
        object->MapVIY = MapPixelOrLimit(mapY(object->YIntersectCoord()));
      }
    }
  }
  if (const TGClass_SectionPoints* points = SectionPoints()) {
    for (std::int32_t i = 0; i < points->Count(); ++i) {
      auto* point = dynamic_cast<TGClass_SectionPoint*>(points->At(i));
      if (point == nullptr) continue;
      std::int32_t x = 0, y = 0;
      // Both coordinates must fit, otherwise both are marked. The locals keep a half-finished
      // conversion out of the point.
      if (MapPixel(mapX(point->XCoord()), x) && MapPixel(mapY(point->YCoord()), y)) {
        point->PapX = x;
        point->PapY = y;
      } else {
        point->PapX = point->PapY = kOutOfRange;
      }
    }
  }
}

void TGClass_Section::ClearMap(const TSectionMapSurface& TheMap) {
  TDeviceContext& dc = TheMap.DC;
  TPenSelection pen(dc, StockPen(NULL_PEN));
  TBrushSelection brush(dc, CreateBrush({BS_SOLID, kWhite, 0}));
  // With a null pen, GDI fills one pixel less in width and height, hence the 1 added to each: a
  // surface of 200 by 100 needs 201 by 101 to be covered.
  dc.Rectangle(0, 0, TheMap.Width + 1, TheMap.Height + 1);
}

void TGClass_Section::DrawMapFrame(std::int32_t VX, std::int32_t VY, const TSectionMapSurface& TheMap) {
  // The margin is 20 pixels each side: a smaller surface has no room for a map.
  if (TheMap.Width <= 2 * kMapMargin || TheMap.Height <= 2 * kMapMargin) return;
  const double width = MaxSectionXCoord - MinSectionXCoord, height = MaxSectionYCoord - MinSectionYCoord;
  // The larger ratio wins, so both directions fit at factor 1. An extent of 1000 by 300 on a
  // surface of 240 by 140 gives 1000 / 200 = 5 and 300 / 100 = 3, so the scale is 5; at factor 2
  // it is 2.5 and the frame is 400 by 120 pixels.
  const double scale = std::max(width / (TheMap.Width - 2 * kMapMargin), height / (TheMap.Height - 2 * kMapMargin)) /
                       std::max(MapScaleFactor, 1);
  // An extent of zero size gives scale 0, and NaN fails the comparison too. The previous
  // MapScreenScale then stays and no frame is drawn.
  if (!(scale > 0) || !std::isfinite(scale)) return;
  MapScreenScale = scale;
  TheMap.DC.Rectangle(VX, VY, VX + MapPixelOrLimit(width / MapScreenScale), VY + MapPixelOrLimit(height / MapScreenScale));
}

// Here the colour tells the selection in the list, whereas DrawMapObjectsLine colours by position
// type.
void TGClass_Section::DrawMapObjects(std::int32_t VX, std::int32_t VY, const TSectionMapSurface& TheMap) {
  ForEachMapObjectInside(*this, VX, VY, TheMap, [&](const TGClass_SectionObject& AObject, std::int32_t X, std::int32_t Y) {
    SelectSolidPen(TheMap.DC, AObject.ListViewUI_ItemIsSelected() ? kRed : kBlack);
    DrawMapCircle(TheMap.DC, X, Y);
    DrawMapName(TheMap.DC, AObject, X, Y);
  });
  SelectSolidPen(TheMap.DC, kBlack);
}

// Objects come first, then the squares of the points and the polyline, so the line lies on top of
// the circles.
void TGClass_Section::DrawMapObjectsLine(std::int32_t VX, std::int32_t VY, const TSectionMapSurface& TheMap) {
  TDeviceContext& dc = TheMap.DC;
  ForEachMapObjectInside(*this, VX, VY, TheMap, [&](const TGClass_SectionObject& AObject, std::int32_t X, std::int32_t Y) {
    const TSectionPositionType type = AObject.GetPositionType();
    SelectSolidPen(dc, type == spt_direct ? kRed : type == spt_projection ? kPurple : kBlack);
    DrawMapCircle(dc, X, Y);
    if (type == spt_projection) {
      dc.MoveTo(X, Y);
      // The foot's pixels were set for this type by the CalcMapObjectsCoords call that precedes
      // the visit, so they match the current scale.
      dc.LineTo(VX + AObject.MapVIX, VY + AObject.MapVIY);
    }
    DrawMapName(dc, AObject, X, Y);
  });
  std::vector<TPoint32> line;
  SelectSolidPen(dc, kGreen);
  if (const TGClass_SectionPoints* points = SectionPoints()) {
    for (std::int32_t i = 0; i < points->Count(); ++i) {
      const auto* point = dynamic_cast<const TGClass_SectionPoint*>(points->At(i));
      if (point == nullptr) continue;
      const std::int32_t x = VX + point->PapX, y = VY + point->PapY;
      // A bound point gets no square but still becomes a vertex of the line.
      if (!point->IsBound()) dc.Rectangle(x - 3, y - 3, x + 3, y + 3);
      line.push_back({x, y});
    }
  }
  SelectSolidPen(dc, kBlue);
  if (line.size() > 1) dc.Polyline(line);
  SelectSolidPen(dc, kBlack);
}

// Scrolls so that the map point under the mouse stays in place. From factor 1 to 2 with the mouse
// at 100 and the bar at 30, the point moves to 200, so the bar moves by 100 to 130. Any type other
// than GLOT_ZoomIn zooms out.
void TGClass_Section::MapZoom(TGL_OType ActPntType, TPoint32 MPoint, TSectionMapScrollBar& HorSB,
                              TSectionMapScrollBar& VerSB) {
  const std::int32_t old = std::max(MapScaleFactor, 1);
  MapScaleFactor = ActPntType == GLOT_ZoomIn ? std::min(2 * old, kMaxMapScaleFactor) : std::max(old / 2, 1);
  const auto scrolled = [&](std::int32_t AMouse, const TSectionMapScrollBar& ABar) {
    // Summed in 64 bits, so that a large mouse offset and bar position cannot overflow before the
    // clamp.
    const std::int64_t position =
        static_cast<std::int64_t>(RoundHalfEvenInt32(static_cast<double>(AMouse) / old * MapScaleFactor)) - AMouse +
        ABar.Position;
    // std::clamp requires an upper bound that is not below the lower one; a negative Max therefore
    // counts as 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, std::max(ABar.Max, 0)));
  };
  HorSB.Position = scrolled(MPoint.x, HorSB);
  VerSB.Position = scrolled(MPoint.y, VerSB);
}

// Adds the scrolling and takes off the margin: client x 50 with the bar at 30 gives 60. A position
// within the margin of an unscrolled map comes out negative.
TPoint32 TGClass_Section::ClientMousePosToMap(TPoint32 ClientMousePos, const TSectionMapScrollBar& HorSB,
                                              const TSectionMapScrollBar& VerSB) const {
  return {ClientMousePos.x + HorSB.Position - kMapMargin, ClientMousePos.y + VerSB.Position - kMapMargin};
}

// False means the mouse is not over the map, and then neither the factor nor the bars have
// changed.
bool TGClass_Section::CheckMouseWheel(const TSectionMapSurface& TheMap, TGL_OType ActPntType, TPoint32 MousePos,
                                      TSectionMapScrollBar& HorSB, TSectionMapScrollBar& VerSB) {
  const TPoint32 client{MousePos.x - TheMap.ScreenOrigin.x, MousePos.y - TheMap.ScreenOrigin.y};
  if (client.x < 0 || client.y < 0 || client.x >= TheMap.Width || client.y >= TheMap.Height) return false;
  // The map point is computed from the old bar positions before MapZoom starts to overwrite them.
  MapZoom(ActPntType, ClientMousePosToMap(client, HorSB, VerSB), HorSB, VerSB);
  return true;
}

}  // namespace varnik
