// Layer fill rectangles: the rectangle of one layer of a log, legend or sample box divided into
// columns by the layer-sign type, each painted with its background, bordered and covered with
// the sign pattern, as vectors or tiled from a pattern bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "core/util/BoreholeTypes.h"
#include "core/util/Geometry.h"
#include "graphics/signs/SignFill.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

class TBitmap;
class TDeviceContext;
class TG_Varnik;
class TGClass_SignLib;
class TRegion;
class TSGN_SgnReg;
class TWO_System;
struct TLayerSign;

// What the layer fills of one drawing on one world share: each border line's pen, made once
// (a page borders hundreds of layers with the same two lines, and making a pen reads the line's
// items), and the sign fills' prepared signs. The lines and the library must stay alive and
// unchanged while it is in use; a fill on another world makes its pens anew.
class TLayerFillCache {
 public:
  explicit TLayerFillCache(const TWO_System& World) : FPens(World) {}
  TLinePens& Pens() { return FPens; }
  TSignFillCache& Signs() { return FSigns; }
  // Keeps the library of the fills alive, so that its address stays its own while cached.
  void KeepLibrary(std::shared_ptr<const TGClass_SignLib> Lib);

 private:
  TLinePens FPens;
  TSignFillCache FSigns;
  std::shared_ptr<const TGClass_SignLib> FLibrary;
};

// OP is in world units. With ParentClass a new export group (base information OP, LayerNumb,
// BlockName) receives every part instead of the device, always as vectors: the export model
// holds no bitmaps. Lib null (an unknown library) draws backgrounds and borders only.
// SignLineWide is not used: the pattern is drawn with pen width 1. Never raises: an error ends
// the drawing, the parts drawn stay, and the device's state is restored. Cache, when given, serves
// every fill of a drawing.
void DINFillRect(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t LayerNumb,
                 std::string_view BlockName, bool BMPFill, const TRect32& OP, const TGClass_SignLib* Lib,
                 const TLayerSign& AnSign, std::uint8_t SignLineWide, const TGClass_Line* RandLine,
                 const TGClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent, bool AutoScaleSign,
                 TLayerSignType TRC_GRAF1, std::int32_t BreakProz, TLayerFillCache* Cache = nullptr);
// The same with the library looked up by Descriptor in the registry.
void DINFillRect(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                 const TWO_System& World, std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill,
                 const TRect32& OP, std::string_view Descriptor, const TLayerSign& AnSign, std::uint8_t SignLineWide,
                 const TGClass_Line* RandLine, const TGClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent,
                 bool AutoScaleSign, TLayerSignType TRC_GRAF1, std::int32_t BreakProz,
                 TLayerFillCache* Cache = nullptr);

// Tiles Box (device pixels) with Tile from its upper left corner: through a clip of Box with
// SRCCOPY (SRCAND when Transparent) when the clip-region setting is on and the clip can be
// selected, else by the xor method (tiles by SRCINVERT, Outline painted black with
// R2_MASKPENNOT, tiles again). Only tiles meeting Box within the device's drawing area are
// drawn. The device's clip and mix are restored.
void TileLayerBitmap(TDeviceContext& DC, const TRect32& Box, std::span<const TPoint32> Outline,
                     const std::shared_ptr<const TBitmap>& Tile, bool Transparent);

// The pattern fill of an area by tiles of Tile, as TileLayerBitmap: with the clip-region
// setting on and Clip given and selectable, Clip's bounding box tiled through it; else XorBox
// tiled by the xor method, PaintContour painting the area between the two passes with the black
// brush, the null pen and R2_MASKPENNOT selected. A tile of no size draws nothing. Pen, brush,
// clip and mix are restored on every way out.
void TilePattern(TDeviceContext& DC, const std::shared_ptr<const TRegion>& Clip, const TRect32& XorBox,
                 const std::shared_ptr<const TBitmap>& Tile, bool Transparent,
                 const std::function<void()>& PaintContour);

}  // namespace varnik
