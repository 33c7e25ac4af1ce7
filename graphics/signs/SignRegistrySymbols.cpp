// The sign registry's point-mark entry points over the process's symbol registry.
#include "graphics/signs/SignRegistrySymbols.h"

#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/SymbolRegistry.h"

namespace varnik {

namespace {

// Turns calls that carry only a sign registry into calls of the drawing functions that need signs
// and symbols together. LibrariesOf makes the pair for each call: what SymbolLibraries() returns
// at that moment and the address of the caller's sign registry. The three entry points then pass
// their other arguments on unchanged to the overload whose first parameter is that pair. The pair
// only borrows the registry, so Registry has to outlive the drawing call.
TSignDrawingLibraries LibrariesOf(const TSGN_SgnReg& Registry) { return {SymbolLibraries(), &Registry}; }

}  // namespace

void DrawSymbolToWorld(const TSGN_SgnReg& Registry, TDeviceContext* DC, TG_Varnik* ParentClass,
                       const TGClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, std::uint8_t Layer,
                       std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide) {
  // The type of the first argument picks the overload: with Registry in place of the pair this
  // function would call itself without end.
  DrawSymbolToWorld(LibrariesOf(Registry), DC, ParentClass, AGraphicSymbol, World, Layer, X, Y, XWide, YWide);
}

void DrawSample(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                std::uint8_t LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample, const TGClass_Line& SymbolLine,
                const TRect32& DestinationRectangle, std::string_view SgnTabDesc, std::string_view SymTabDesc,
                bool UseColors) {
  DrawSample(LibrariesOf(Registry), DrawDC, ParentClass, World, LayerNumb, BMPFill, Sample, SymbolLine,
             DestinationRectangle, SgnTabDesc, SymTabDesc, UseColors);
}

void DrawKons(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
              std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill, std::int32_t X1, std::int32_t Y1,
              std::int32_t Y2, std::int32_t Breite, std::int32_t Abstand, const TConsistencyRefs& TheKons,
              std::string_view TheSymTable, std::string_view TheSgnTable, const TGClass_Line& LineType) {
  DrawKons(LibrariesOf(Registry), DrawDC, ParentClass, World, LayerNumb, BlockName, BMPFill, X1, Y1, Y2, Breite,
           Abstand, TheKons, TheSymTable, TheSgnTable, LineType);
}

}  // namespace varnik
