// What the series passes of a data-sequence column draw with: the page and one drawing area.
// The element's area drawing (DataSequenceDraw.cpp) fills them once per page and area.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_DataSeqSerie;
class TGClass_ValueAxisParams;
class TWO_System;

// The draw-type bits a series pass selects: 2 to the power of the draw type.
enum : std::uint8_t {
  kDataSeqMaskCurves = 1,
  kDataSeqMaskBars = 2,
  kDataSeqMaskTables = 4,
  kDataSeqMaskSymbols = 8,
  kDataSeqMaskCurvesAndBars = 3,
  kDataSeqMaskTablesAndSymbols = 12,
  kDataSeqMaskAll = 15,
};

// One page of the element.
struct TDataSequencePage {
  TDeviceContext* DC = nullptr;  // null while an export block receives the drawing
  TG_Varnik* Out = nullptr;      // the element's export block
  const TWO_System* World = nullptr;
  const TGL_DrawOptions* DrawOpt = nullptr;
  double OutScale = 1;  // depth units per paper unit
  double Begin = 0, End = 0;
  std::int32_t Page = 1;
  std::int32_t BaseOffset = 0;       // paper units
  std::int32_t ElevationOffset = 0;  // paper units, page 1 only
  double ElevationDelta = 0;         // depth units, every page
  std::int32_t Top = 0, TopNoElev = 0, Bottom = 0;
  std::string SelectedObjectID;
};

// One drawing area: the series it shows (all of them, or one standing beside the others), its
// mini-table width and its axis parameters with their value range.
struct TDataSequenceArea {
  TRect32 Rect{};
  std::int32_t W = 0;
  TGClass_ValueAxisParams* Params = nullptr;
  double Min = 0, Max = 0;
  double LogMulti = 1;
  TGClass_DataSeqSerie* Serie = nullptr;  // null: the common area of all series
};

}  // namespace varnik
