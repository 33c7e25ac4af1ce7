// The sign registry's drawing entry points: look-up, then the fill code of SignFill.cpp.
#include "graphics/signs/SignRegistryFill.h"

#include "core/util/SignRecords.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

void FillWithHatch(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, const TWO_System& World, const TRegion& FiRgn,
                   std::string_view Descriptor, const TDrawSign& TheDrawSign, bool WhiteToHollow, bool AutoScaleSign,
                   std::int32_t PenWidth, std::int32_t SHFactor, std::int32_t MaxXWide, TG_Varnik* ParentIO) {
  // The shared pointer is held until the fill ends, so the library stays valid even if it is
  // unloaded or replaced during drawing.
  const std::shared_ptr<const TGClass_SignLib> lib = Registry.FindSignLib(Descriptor);
  if (lib == nullptr) return;
  const TDrawSign copy = TheDrawSign;
  // This is not a recursion: without the registry as first argument the call goes to the overload
  // of SignFill.h, which takes the library by reference. That is why a missing library has to be
  // sorted out above.
  FillWithHatch(DrawDC, World, FiRgn, *lib, copy, WhiteToHollow, AutoScaleSign, PenWidth, SHFactor, MaxXWide,
                ParentIO);
}

std::shared_ptr<TBitmap> CreateSignBitmap(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, const TWO_System& World,
                                          std::string_view Descriptor, const TDrawSign& TheS, bool WhiteToHollow,
                                          bool AutoScaleSign, std::int32_t MaxXWide, std::int32_t& WMRastH,
                                          std::int32_t& WMRastV) {
  // Unlike the fill, this does not stop at a missing library but passes null on, because the
  // caller still gets a bitmap.
  const std::shared_ptr<const TGClass_SignLib> lib = Registry.FindSignLib(Descriptor);
  return CreateSignBitmap(DrawDC, World, lib.get(), TheS, WhiteToHollow, AutoScaleSign, MaxXWide, WMRastH, WMRastV);
}

void DrawVectorSignPreview(const TSGN_SgnReg& Registry, const TGClass_GraphicSign& AGraphicSign,
                           TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t VectorWide) {
  // The graphic sign must have its sign definitions, since they are used here without a test for
  // null.
  const std::shared_ptr<const TGClass_SignLib> lib = Registry.FindSignLib(AGraphicSign.SignDefs()->SignTab());
  DrawVectorSignPreview(AGraphicSign, lib.get(), DrawDC, DestRect, VectorWide);
}

void ShowCodeEditSign(const TSGN_SgnReg& Registry, TDeviceContext& DrawDC, const TRect32& DestRect, std::int32_t Wide,
                      std::string_view Descriptor, const TCodeEditSign& FillS) {
  const std::shared_ptr<const TGClass_SignLib> lib = Registry.FindSignLib(Descriptor);
  // The raw pointer is only lent for the duration of the call; lib remains the owner, and null is
  // passed on for an unknown descriptor.
  ShowCodeEditSign(DrawDC, DestRect, Wide, lib.get(), FillS);
}

}  // namespace varnik
