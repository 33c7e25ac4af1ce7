// Layer fill rectangles: the columns of each layer-sign type and the drawing of one column
// (background, borders, pattern) on a device or into the export model.
#include "graphics/signs/LayerFill.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/util/MathFunctions.h"
#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::int32_t kSolidBrushStyle = 1;
constexpr TColorRef kWhite = 0xFFFFFF;

// One column: its rectangle in world units, its record and the width limit its sub signs see.
struct TLayerPart {
  TRect32 Rect;
  TDrawSign Sign;
  std::int32_t MaxXWide = 0;
};

struct TLayerPlan {
  std::vector<TLayerPart> Parts;
  bool LeftEdgeLine = false;  // dlogst_firstmainprozent without a column of its own
};

// Everything one DINFillRect draws with.
struct TLayerFillJob {
  TDeviceContext* DC = nullptr;
  TGClass_GrfExpGroup* Group = nullptr;
  const TWO_System* World = nullptr;
  std::uint8_t Layer = 0;
  bool BMPFill = false;
  const TGClass_SignLib* Lib = nullptr;
  const TGClass_Line* RandLine = nullptr;
  const TGClass_Line* GrenzeLine = nullptr;
  bool Transparent = false;
  bool AutoScaleSign = false;
  std::int32_t SHFactor = 1;
  TLayerFillCache* Cache = nullptr;
};

std::int32_t Round(double Value) { return RoundHalfEvenInt32(Value); }

// The main sign references a draw record takes: the first MainSignsC that are not empty.
std::vector<const TCodeSignRef*> MainSignsInUse(const TLayerSign& Sign) {
  std::vector<const TCodeSignRef*> result;
  const std::int32_t used = std::clamp<std::int32_t>(Sign.MainSignsC, 0, static_cast<std::int32_t>(Sign.MainSigns.size()));
  for (std::int32_t i = 0; i < used; ++i)
    if (!IsEmptySignRef(Sign.MainSigns[i])) result.push_back(&Sign.MainSigns[i]);
  return result;
}

// A record of one sign reference alone: quantity 1, its colours, nothing else.
TDrawSign Alone(const TCodeSignRef& Ref) {
  TDrawSign sign;
  sign.Reset();
  sign.MainSign[0] = TSignQ{Ref.Index, 1};
  sign.MainSignC = 1;
  sign.BackColor = Ref.BackColor;
  sign.SignColor = Ref.SignColor;
  return sign;
}

// Columns laid from the left; every right edge is clipped to OP's, and a column left with no
// width is not drawn (a share above 100 percent must not paint outside OP).
class TColumns {
 public:
  TColumns(const TRect32& OP, std::int32_t MaxXWide, TLayerPlan& Plan) : FOP(OP), FMaxXWide(MaxXWide), FPlan(Plan) {}

  // The next column from where the last one ended.
  void Next(std::int32_t Width, const TDrawSign& Sign) { Span(FX, FX + Width, Sign); }
  void Span(std::int32_t Left, std::int32_t Right, const TDrawSign& Sign) {
    Right = std::min(Right, FOP.right);
    FX = std::max(Right, Left);
    if (Right <= Left) return;
    FPlan.Parts.push_back({{Left, FOP.top, Right, FOP.bottom}, Sign, FMaxXWide});
  }
  void SetMaxXWide(std::int32_t Value) { FMaxXWide = Value; }
  std::int32_t X() const { return FX; }

 private:
  const TRect32& FOP;
  std::int32_t FMaxXWide;
  TLayerPlan& FPlan;
  std::int32_t FX = FOP.left;
};

void PlanMerged(const TRect32& OP, const TLayerSign& AnSign, TColumns& Columns) {
  const std::int32_t w = OP.right - OP.left;
  const std::vector<const TCodeSignRef*> inUse = MainSignsInUse(AnSign);
  TDrawSign record = AnSign.CreateMainSign(0);
  if (record.MainSignC > 0 && inUse.front()->Quantity == 5) {
    Columns.Span(OP.left, OP.left + Round(w / 2.0), Alone(*inUse.front()));
    Columns.SetMaxXWide(w / 2);
    record = AnSign.CreateMainSign(static_cast<std::int32_t>(inUse.front() - AnSign.MainSigns.data()) + 1);
    AnSign.AddSubSign(record);
    Columns.Span(Columns.X(), OP.right, record);
    return;
  }
  AnSign.AddSubSign(record);
  Columns.Span(OP.left, OP.right, record);
}

void PlanNen(const TRect32& OP, const TLayerSign& AnSign, std::int32_t BreakProz, TColumns& Columns) {
  const double w = OP.right - OP.left;
  TSubSignsRefs subs;
  const std::int32_t c = AnSign.CalcSubSignsRefs(BreakProz, subs);
  Columns.Span(OP.left, c > 0 ? OP.left + Round(w / 100 * (100 - c)) : OP.right, AnSign.CreateMainSign(0));
  for (std::int32_t i = 0; i < subs.SubSignsC; ++i)
    Columns.Next(Round(w / 100 * subs.SubSigns[i].Quantity), Alone(subs.SubSigns[i]));
}

void PlanMainColumns(const TRect32& OP, const TLayerSign& AnSign, TColumns& Columns) {
  const std::vector<const TCodeSignRef*> inUse = MainSignsInUse(AnSign);
  if (inUse.empty()) {
    Columns.Span(OP.left, OP.right, AnSign.CreateMainSign(0));
    return;
  }
  const double w = OP.right - OP.left;
  const std::int32_t width = Round(w / 100 * (100.0 / static_cast<double>(inUse.size())));
  for (const TCodeSignRef* ref : inUse) Columns.Next(width, Alone(*ref));
}

void PlanFirstMainPercent(const TRect32& OP, const TLayerSign& AnSign, TColumns& Columns, TLayerPlan& Plan) {
  const std::vector<const TCodeSignRef*> inUse = MainSignsInUse(AnSign);
  if (AnSign.CreateMainSign(0).MainSignC > 0 && inUse.front()->Percent != 0) {
    const double w = OP.right - OP.left;
    const TCodeSignRef& first = *inUse.front();
    Columns.Span(OP.left + Round(w / 100 * first.StartPercent), OP.left + Round(w / 100 * first.Percent),
                 Alone(first));
    return;
  }
  Plan.LeftEdgeLine = true;
}

// Each main sign in use pairs with its own reference; a sum of 0 percent draws nothing.
void PlanMainPercent(const TRect32& OP, const TLayerSign& AnSign, TColumns& Columns) {
  const std::vector<const TCodeSignRef*> inUse = MainSignsInUse(AnSign);
  if (inUse.empty()) {
    Columns.Span(OP.left, OP.right, AnSign.CreateMainSign(0));
    return;
  }
  std::int32_t sum = 0;
  for (const TCodeSignRef* ref : inUse) sum += ref->Percent;
  if (sum == 0) return;
  const double w = OP.right - OP.left;
  for (const TCodeSignRef* ref : inUse) Columns.Next(Round(w / sum * ref->Percent), Alone(*ref));
}

TLayerPlan PlanLayerParts(const TRect32& OP, const TLayerSign& AnSign, TLayerSignType Type, std::int32_t BreakProz,
                          bool DrawWithCol) {
  TLayerPlan plan;
  TColumns columns(OP, OP.right - OP.left, plan);
  switch (Type) {
    case dlogst_auto:
    case dlogst_merge: PlanMerged(OP, AnSign, columns); break;
    case dlogst_nen: PlanNen(OP, AnSign, BreakProz, columns); break;
    case dlogst_maincols: PlanMainColumns(OP, AnSign, columns); break;
    case dlogst_firstmainprozent: PlanFirstMainPercent(OP, AnSign, columns, plan); break;
    case dlogst_mainprozent: PlanMainPercent(OP, AnSign, columns); break;
  }
  if (!DrawWithCol) {
    for (TLayerPart& part : plan.Parts) {
      part.Sign.BackColor = SignColorWhite;
      part.Sign.SignColor = SignColorBlack;
    }
  }
  return plan;
}

// ---- Drawing one part ----

// A rectangle in world units beside its corners on the device, converted once for its
// background, its outline and its borders.
struct TPartRect {
  TRect32 World;
  TRect32 Device;

  TPartRect(const TWO_System& AWorld, const TRect32& R)
      : World(R), Device{AWorld.ConWX(R.left), AWorld.ConWY(R.top), AWorld.ConWX(R.right), AWorld.ConWY(R.bottom)} {}
  std::vector<TPoint32> Outline() const {
    const TRect32& d = Device;
    return {{d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}, {d.left, d.bottom}, {d.left, d.top}};
  }
};

TPen LinePen(const TLayerFillJob& Job, const TGClass_Line& Line) {
  return Job.Cache != nullptr ? Job.Cache->Pens().Of(Line, *Job.World) : Line.CreatePen(*Job.World);
}

// Lines of one style, each from (left, top) to (right, bottom) of its entry, in one pen: a page
// draws both sides of hundreds of layers, and making the pen reads the style's items. World
// holds the segments in world units, Device the same converted.
void DrawLines(const TLayerFillJob& Job, const TGClass_Line& Line, std::initializer_list<TRect32> World,
               std::initializer_list<TRect32> Device) {
  if (Job.Group != nullptr) {
    for (const TRect32& s : World) GRFIO_AddLine(Line, Job.Group, Job.Layer, s.left, s.top, s.right, s.bottom);
    return;
  }
  if (Line.Style() == 0) return;
  const TPenSelection pen(*Job.DC, LinePen(Job, Line));
  for (const TRect32& s : Device) {
    Job.DC->MoveTo(s.left, s.top);
    Job.DC->LineTo(s.right, s.bottom);
  }
}

void DrawBorders(const TLayerFillJob& Job, const TPartRect& Part) {
  const TRect32& r = Part.World;
  const TRect32& d = Part.Device;
  if (Job.RandLine != nullptr && Job.RandLine->Style() != 0)
    DrawLines(Job, *Job.RandLine, {{r.left, r.top, r.left, r.bottom}, {r.right, r.top, r.right, r.bottom}},
              {{d.left, d.top, d.left, d.bottom}, {d.right, d.top, d.right, d.bottom}});
  if (Job.GrenzeLine != nullptr && Job.GrenzeLine->Style() != 0)
    DrawLines(Job, *Job.GrenzeLine, {{r.left, r.top, r.right, r.top}, {r.left, r.bottom, r.right, r.bottom}},
              {{d.left, d.top, d.right, d.top}, {d.left, d.bottom, d.right, d.bottom}});
}

void ExportBackground(const TLayerFillJob& Job, const TRect32& R, TColorRef BackColor) {
  const auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  sign->SignDefs()->SetSignType(FTGL_Brush);
  sign->SignDefs()->MainSign(1)->SetSign(kSolidBrushStyle, 1);
  TGClass_SignColors& colors = *sign->Colors();
  colors.SetUserDefined(true);
  colors.SetBackColor(BackColor);
  colors.SetSignColor(BackColor);
  colors.SetTransparent(Job.Transparent);
  sign->GRFIO_AddRectangleHatch(Job.Group, Job.Layer, R);
}

// White is never made hollow here; a transparent white background draws only its outline, with
// the null pen, and another transparent colour is mixed into what lies below.
void PaintBackground(const TLayerFillJob& Job, const TPartRect& R, TColorRef BackColor) {
  TDeviceContext& dc = *Job.DC;
  const TPenSelection pen(dc, StockPen(NULL_PEN));
  const TBrushSelection brush(dc, CreateColorBrush(BackColor, false));
  const std::vector<TPoint32> outline = R.Outline();
  if (!Job.Transparent) {
    dc.Polygon(outline);
  } else if (BackColor == kWhite) {
    dc.Polyline(outline);
  } else {
    dc.SetROP2(R2_NOTXORPEN);
    dc.Polygon(outline);
    dc.SetROP2(R2_COPYPEN);
  }
}

void DrawVectorPart(const TLayerFillJob& Job, const TLayerPart& Part) {
  const TColorRef back = static_cast<TColorRef>(Part.Sign.BackColor);
  const TPartRect rect(*Job.World, Part.Rect);
  if (Job.Group != nullptr)
    ExportBackground(Job, Part.Rect, back);
  else
    PaintBackground(Job, rect, back);
  DrawBorders(Job, rect);
  if (Job.Lib == nullptr) return;
  const TRect32 region{Part.Rect.left / Job.SHFactor, Part.Rect.top / Job.SHFactor, Part.Rect.right / Job.SHFactor,
                       Part.Rect.bottom / Job.SHFactor};
  FillRectWithHatch(Job.Group != nullptr ? nullptr : Job.DC, *Job.World, region, *Job.Lib, Part.Sign,
                    Job.Transparent, Job.AutoScaleSign, 1, Job.SHFactor, Part.MaxXWide, Job.Group,
                    Job.Cache != nullptr ? &Job.Cache->Signs() : nullptr);
}

// False when no pattern bitmap could be made: the drawing ends there.
bool DrawBitmapPart(const TLayerFillJob& Job, const TLayerPart& Part) {
  std::int32_t width = 0, height = 0;
  const std::shared_ptr<const TBitmap> tile = CreateSignBitmap(Job.DC, *Job.World, Job.Lib, Part.Sign, false,
                                                               Job.AutoScaleSign, Part.MaxXWide, width, height);
  if (!tile) return false;
  const TPartRect rect(*Job.World, Part.Rect);
  const std::vector<TPoint32> outline = rect.Outline();
  const TRect32 box{std::min(outline[0].x, outline[2].x), std::min(outline[0].y, outline[2].y),
                    std::max(outline[0].x, outline[2].x), std::max(outline[0].y, outline[2].y)};
  TileLayerBitmap(*Job.DC, box, outline, tile, Job.Transparent);
  DrawBorders(Job, rect);
  return true;
}

void DrawLayerPlan(const TLayerFillJob& Job, const TRect32& OP, const TLayerPlan& Plan) {
  const bool vectors = !Job.BMPFill || Job.Group != nullptr;
  for (const TLayerPart& part : Plan.Parts) {
    if (vectors)
      DrawVectorPart(Job, part);
    else if (!DrawBitmapPart(Job, part))
      return;
  }
  if (Plan.LeftEdgeLine && Job.RandLine != nullptr && Job.RandLine->Style() != 0) {
    const TPartRect rect(*Job.World, OP);
    const TRect32& d = rect.Device;
    DrawLines(Job, *Job.RandLine, {{OP.left, OP.top, OP.left, OP.bottom}}, {{d.left, d.top, d.left, d.bottom}});
  }
}

}  // namespace

void TLayerFillCache::KeepLibrary(std::shared_ptr<const TGClass_SignLib> Lib) {
  if (Lib != FLibrary) FLibrary = std::move(Lib);
}

void DINFillRect(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t LayerNumb,
                 std::string_view BlockName, bool BMPFill, const TRect32& OP, const TGClass_SignLib* Lib,
                 const TLayerSign& AnSign, std::uint8_t /*SignLineWide*/, const TGClass_Line* RandLine,
                 const TGClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent, bool AutoScaleSign,
                 TLayerSignType TRC_GRAF1, std::int32_t BreakProz, TLayerFillCache* Cache) {
  TLayerFillJob job;
  job.Cache = Cache;
  job.World = &World;
  job.Layer = LayerNumb;
  job.BMPFill = BMPFill;
  job.Lib = Lib;
  job.RandLine = RandLine;
  job.GrenzeLine = GrenzeLine;
  job.Transparent = Transparent;
  job.AutoScaleSign = AutoScaleSign;
  CheckRectCoordinateDivisor(OP, job.SHFactor);
  try {
    if (ParentClass != nullptr) {
      TGClass_GrfExpElements* elements = FindGrfExpElements(ParentClass);
      if (elements == nullptr) return;
      job.Group = elements->AddGroup();
      job.Group->SetBaseInfo(OP.left, OP.top, OP.right, OP.bottom, LayerNumb, BlockName);
    } else if (DrawDC == nullptr) {
      return;
    } else {
      job.DC = DrawDC;
    }
    const TSavedDeviceState saved(job.DC);
    DrawLayerPlan(job, OP, PlanLayerParts(OP, AnSign, TRC_GRAF1, BreakProz, DrawWithCol));
  } catch (const std::exception&) {
    // Drawing ends at the first failure; what was drawn stays.
  }
}

namespace {

// Rows and columns of tiles from Box's corner, only those meeting the device's drawing area:
// the others are clipped away or lie off the surface, and their count grows with the area's
// device size, not the page's.
void TileBox(TDeviceContext& DC, const TRect32& Box, const std::shared_ptr<const TBitmap>& Tile, std::uint32_t Rop) {
  if (Box.right <= Box.left || Box.bottom <= Box.top) return;
  const std::int32_t w = Tile->Width(), h = Tile->Height();
  TRect32 visible = Box;
  if (const std::optional<TRect32> area = DC.DrawingArea()) {
    visible = {std::max(visible.left, area->left), std::max(visible.top, area->top),
               std::min(visible.right, area->right), std::min(visible.bottom, area->bottom)};
  }
  if (visible.right <= visible.left || visible.bottom <= visible.top) return;
  // In 64 bits: a box across the whole coordinate range must not overflow its width.
  const auto first = [](std::int32_t From, std::int32_t Origin, std::int32_t Size) {
    return static_cast<std::int32_t>((std::int64_t{From} - Origin) / Size);
  };
  const std::int32_t firstColumn = first(visible.left, Box.left, w), lastColumn = first(visible.right - 1, Box.left, w);
  const std::int32_t firstRow = first(visible.top, Box.top, h), lastRow = first(visible.bottom - 1, Box.top, h);
  for (std::int32_t row = firstRow; row <= lastRow; ++row)
    for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
      const std::int32_t x = static_cast<std::int32_t>(Box.left + std::int64_t{column} * w);
      const std::int32_t y = static_cast<std::int32_t>(Box.top + std::int64_t{row} * h);
      DC.BitBlt({x, y, x + w, y + h}, Tile, {0, 0}, Rop);
    }
}

}  // namespace

void TilePattern(TDeviceContext& DC, const std::shared_ptr<const TRegion>& Clip, const TRect32& XorBox,
                 const std::shared_ptr<const TBitmap>& Tile, bool Transparent,
                 const std::function<void()>& PaintContour) {
  if (!Tile || Tile->IsEmpty() || Tile->Width() <= 0 || Tile->Height() <= 0) return;
  const TSavedDeviceState saved(&DC);
  if (ClipRegionSetting() && Clip && DC.SelectClipRegion(Clip)) {
    TileBox(DC, Clip->BoundingBox(), Tile, Transparent ? SRCAND : SRCCOPY);
    return;
  }
  // The xor method: outside the contour the tiles cancel, inside the black leaves the tile.
  if (XorBox.right <= XorBox.left || XorBox.bottom <= XorBox.top) return;
  TileBox(DC, XorBox, Tile, SRCINVERT);
  {
    const TBrushSelection black(DC, StockBrush(BLACK_BRUSH));
    const TPenSelection none(DC, StockPen(NULL_PEN));
    const TRop2 previous = DC.SetROP2(R2_MASKPENNOT);
    PaintContour();
    DC.SetROP2(previous);
  }
  TileBox(DC, XorBox, Tile, SRCINVERT);
}

void TileLayerBitmap(TDeviceContext& DC, const TRect32& Box, std::span<const TPoint32> Outline,
                     const std::shared_ptr<const TBitmap>& Tile, bool Transparent) {
  TilePattern(DC, std::make_shared<const TRegion>(TRegion::FromRect(Box)), Box, Tile, Transparent,
              [&] { DC.Polygon(Outline); });
}

}  // namespace varnik
