// Sign fills: a region covered with a grid of cells, each holding the vector signs of a sign
// record, drawn on a device or into the graphic-export model; the one-cell pattern bitmap, the two
// sign previews and the process-wide fill settings that element drawing reads.
#pragma once

#include <cstdint>
#include <memory>

#include "core/util/Geometry.h"

namespace varnik {

class TBitmap;
class TDeviceContext;
class TG_Varnik;
class TGClass_GraphicSign;
class TGClass_SignLib;
class TRegion;
class TWO_System;
struct TCodeEditSign;
struct TDrawSign;

// ---- Process-wide settings ----
// Whether white backgrounds are drawn hollow; no code sets it.
inline constexpr bool kWhiteToHollowSetting = false;
// Whether pattern fills clip by a region (on) or combine by the xor method (off).
bool ClipRegionSetting();
// Tests only: answers the previous value.
bool SetClipRegionSettingForTest(bool On);

// ---- The grid ----
// A cell's side in sign units unless a cell-based sign gives its own.
inline constexpr std::int32_t kSignCellUnits = 100;
// Above this many cells a fill draws nothing and fails: a stored element of any size must not
// loop for billions (an A0 page of 10-unit cells holds about a million).
inline constexpr std::int64_t kMaxSignFillCells = 4'194'304;

struct TSignCellSize {
  std::int32_t Width = kSignCellUnits;
  std::int32_t Height = kSignCellUnits;
};

// The cell of a record: 100 x 100, or the size of the first SgnWA/SgnWB main sign among the
// leading ones the library holds, the record then reduced to that sign alone with quantity 1.
TSignCellSize SignFillCellSize(const TGClass_SignLib& Lib, TDrawSign& TheDrawSign);

// ---- Fills ----
// What the fills of one drawing share: each sign's command lists read once, and each record's
// cell signs with their placements worked out once. A log page fills hundreds of layers with the
// same few signs. It holds for the library of its last fill (a fill from another library begins
// it anew), which must stay alive and unchanged while the cache is in use.
class TSignFillCache {
 public:
  TSignFillCache();
  ~TSignFillCache();
  TSignFillCache(const TSignFillCache&) = delete;
  TSignFillCache& operator=(const TSignFillCache&) = delete;

  struct TData;
  TData& Data() { return *FData; }

 private:
  std::unique_ptr<TData> FData;
};

// Covers FiRgn (in region units of SHFactor world units) with the record's signs. DrawDC null
// with ParentIO set adds export elements to the group instead. Never raises: an error ends the
// fill, what was drawn stays, and the device's pen, brush, colours, mix and clip are restored.
// PenWidth is in device pixels (0: one pixel); MaxXWide below 100 moves the sub signs. Cache, when
// given, is used and filled instead of preparing the signs for this fill alone.
void FillWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TRegion& FiRgn, const TGClass_SignLib& Lib,
                   const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign, std::int32_t PenWidth,
                   std::int32_t SHFactor, std::int32_t MaxXWide, TG_Varnik* ParentIO,
                   TSignFillCache* Cache = nullptr);
// The same over a rectangle of region units.
void FillRectWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TRect32& FiRect,
                       const TGClass_SignLib& Lib, const TDrawSign& TheDrawSign, bool WhiteToHollow,
                       bool AutoScaleSign, std::int32_t PenWidth, std::int32_t SHFactor, std::int32_t MaxXWide,
                       TG_Varnik* ParentIO, TSignFillCache* Cache = nullptr);

// One cell as a bitmap in device pixels (WMRastH x WMRastV: the cell through World's x and y
// scales, at least 1), filled with BackColor and, with a library, the cell's signs. Lib null
// gives the plain 100 x 100 cell. Null, sizes then 0, on any error or above the device's raster
// limit.
std::shared_ptr<TBitmap> CreateSignBitmap(TDeviceContext* DrawDC, const TWO_System& World, const TGClass_SignLib* Lib,
                                          const TDrawSign& TheS, bool WhiteToHollow, bool AutoScaleSign,
                                          std::int32_t MaxXWide, std::int32_t& WMRastH, std::int32_t& WMRastV);

// ---- Previews ----
// DestRect filled with the sign's background, then the sign's fill of a VectorWide square onto
// it; Lib is the library its sign table names (null: the background alone).
void DrawVectorSignPreview(const TGClass_GraphicSign& AGraphicSign, const TGClass_SignLib* Lib,
                           TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t VectorWide);
// DestRect shrunk by 8 pixels, filled with BackCol, then the fill of one or two signs of FillS.
void ShowCodeEditSign(TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t Wide, const TGClass_SignLib* Lib,
                      const TCodeEditSign& FillS);

}  // namespace varnik
