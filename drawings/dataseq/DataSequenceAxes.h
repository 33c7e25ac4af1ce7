// The axes of one drawing area of a data-sequence column around its axis pass
// (TGClass_DrawDataSequence::DrawAxesAndGrid): background, axis lines, ticks and labels split by
// the base offset, grid lines and the separate value axes of the common area. The area drawing
// calls them in its drawing order.
#pragma once

#include <cstdint>
#include <functional>

#include "core/util/Geometry.h"

namespace varnik {

class TDeviceContext;
class TGClass_DataSeqSerie;
class TGClass_DrawDataSequence;
class TGClass_GrfExpGroup;
class TGClass_ValueAxisParams;
class TWO_System;
struct TGL_DrawOptions;

// The axis pass's mode bits and the modes the area drawing uses.
enum : std::uint8_t {
  kDataSeqAxisDepth = 1,
  kDataSeqAxisValue = 2,
  kDataSeqAxisTicks = 4,
  kDataSeqAxisGrid = 8,
  kDataSeqDepthTicks = kDataSeqAxisDepth | kDataSeqAxisTicks,
  kDataSeqValueTicks = kDataSeqAxisValue | kDataSeqAxisTicks,
  kDataSeqAllTicks = kDataSeqAxisDepth | kDataSeqAxisValue | kDataSeqAxisTicks,
  kDataSeqGridLines = kDataSeqAxisDepth | kDataSeqAxisValue | kDataSeqAxisGrid
};

// Where an area's axes go: the export block when there is one, else the device.
struct TDataSeqAxisOutput {
  const TWO_System& World;
  TDeviceContext* DrawDC;
  TGClass_GrfExpGroup* ExportBlock;
  const TGL_DrawOptions& DrawOpt;
};

// One drawing area as its axes see it: the rectangle (axes and grid from the top that includes
// the elevation offset), its axis parameters with their value range, the page's depth range and
// the mini-table width w left of Rect.left.
struct TDataSeqAxisArea {
  TRect32 Rect;
  TGClass_ValueAxisParams* Params = nullptr;
  double Min = 0, Max = 0;
  double Begin = 0, End = 0;
  std::int32_t W = 0;
};

void DrawDataSeqBackground(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out, const TRect32& Rect);
// The depth axis's right line and the value axis's bottom line.
void DrawDataSeqRightBottomAxisLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                     const TRect32& Rect, std::int32_t W);
// The value axis's top line, the depth axis's left line and, beside a mini table, the boundary line.
void DrawDataSeqTopLeftAxisLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                 const TRect32& Rect, std::int32_t W);
// Both axes' ticks and labels; with a base offset the value axis stands at the top before it.
void DrawDataSeqTicksAndLabels(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                               const TDataSeqAxisArea& Area, std::int32_t BaseOffset);
void DrawDataSeqGridLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                          const TDataSeqAxisArea& Area);
// Draws a series' caption moved vertically by the offset of its axis.
using TDataSeqCaptionDrawer = std::function<void(TGClass_DataSeqSerie& Serie, std::int32_t YDrawOffset)>;
// The common area's own axis of every series from the second on that draws one, above the area.
void DrawDataSeqSeparateValueAxes(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                  const TDataSeqAxisArea& Area, std::int32_t BaseOffset,
                                  const TDataSeqCaptionDrawer& DrawCaption);

}  // namespace varnik
