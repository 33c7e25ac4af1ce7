// Single-line labels of a column (depth texts, scale labels) drawn at their anchors through one
// temporary text element, with what every label of a page shares worked out once per page.
//
// A 1,000-layer log records some 40 labels a page; through the element each one measured its
// text twice, wrote its box into the element's items and walked up the parents for the page
// five times. A label drawn on a device by an upright font without background or border needs
// none of it: the device places it by the alignment at the anchor. Every other label goes the
// element's own way (AlignedTextOut), so both record the same primitives.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/device/DeviceContext.h"
#include "graphics/elements/TextElement.h"

namespace varnik {

class TTextLabelWriter {
 public:
  // Text: the prepared temporary element (its font and layer); it must outlive the writer.
  TTextLabelWriter(TGClass_DrawText& Text, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                   const TGL_DrawOptions& DrawOpt);

  // TheText with the anchor of Align at (AlignedX, AlignedY), as AlignedTextOut draws it.
  void Write(std::uint16_t Align, std::int32_t AlignedX, std::int32_t AlignedY, std::string_view TheText);

 private:
  bool Direct() const { return FDeviceFont != nullptr; }

  TGClass_DrawText& FText;
  TDeviceContext* FDrawDC;
  TG_Varnik* FParentClass;
  const TWO_System& FWorld;
  const TGL_DrawOptions& FDrawOpt;
  // Made when the page's labels can be drawn directly; the element's way otherwise.
  TFont FDeviceFont;
  bool FOpaqueRect = false;
  // The font's colours and alignment, read with the device font: the page's labels share them.
  TFontLook FLook;
};

}  // namespace varnik
