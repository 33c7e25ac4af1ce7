// The registry's entry point of layer fill rectangles: the library looked up by descriptor and
// kept alive while it draws.
#include <memory>

#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"

namespace varnik {

void DINFillRect(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                 const TWO_System& World, std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill,
                 const TRect32& OP, std::string_view Descriptor, const TLayerSign& AnSign, std::uint8_t SignLineWide,
                 const TGClass_Line* RandLine, const TGClass_Line* GrenzeLine, bool DrawWithCol, bool Transparent,
                 bool AutoScaleSign, TLayerSignType TRC_GRAF1, std::int32_t BreakProz, TLayerFillCache* Cache) {
  const std::shared_ptr<const TGClass_SignLib> lib = Registry.FindSignLib(Descriptor);
  if (Cache != nullptr && lib != nullptr) Cache->KeepLibrary(lib);
  DINFillRect(DrawDC, ParentClass, World, LayerNumb, BlockName, BMPFill, OP, lib.get(), AnSign, SignLineWide,
              RandLine, GrenzeLine, DrawWithCol, Transparent, AutoScaleSign, TRC_GRAF1, BreakProz, Cache);
}

}  // namespace varnik
