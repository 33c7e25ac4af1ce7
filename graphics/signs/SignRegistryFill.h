// The sign registry's drawing entry points: the sign fill, the pattern bitmap and the previews
// with the library looked up by descriptor. An unknown library draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/util/Geometry.h"

namespace varnik {

class TBitmap;
class TDeviceContext;
class TG_Varnik;
class TGClass_GraphicSign;
class TRegion;
class TSGN_SgnReg;
class TWO_System;
struct TCodeEditSign;
struct TDrawSign;

// As FillWithHatch of SignFill.h on a copy of the record.
void FillWithHatch(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, const TWO_System& World, const TRegion& FiRgn,
                   std::string_view Descriptor, const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign,
                   std::int32_t PenWidth, std::int32_t SHFactor, std::int32_t MaxXWide, TG_Varnik* ParentIO);
// A library that is not loaded gives the plain 100 x 100 cell in the background colour.
std::shared_ptr<TBitmap> CreateSignBitmap(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, const TWO_System& World,
                                          std::string_view Descriptor, const TDrawSign& TheS, bool WhiteToHollow,
                                          bool AutoScaleSign, std::int32_t MaxXWide, std::int32_t& WMRastH,
                                          std::int32_t& WMRastV);
// The library is the one the graphic sign's sign table names.
void DrawVectorSignPreview(const TSGN_SgnReg& Registry, const TGClass_GraphicSign& AGraphicSign,
                           TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t VectorWide);
void ShowCodeEditSign(const TSGN_SgnReg& Registry, TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t Wide,
                      std::string_view Descriptor, const TCodeEditSign& FillS);

}  // namespace varnik
