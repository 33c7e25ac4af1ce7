// The texts and lines a drawing pass of a data-sequence column writes many times with one font or
// one pen (mini-table values, peak values, link lines and differences, axis labels): their device
// font or pen made once per pass, every recorded state the same as the element's own drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/device/DeviceContext.h"

namespace varnik {

class TG_Varnik;
class TGClass_DrawDataSequence;
class TGClass_DrawText;
class TGClass_Font;
class TGClass_Line;
class TWO_System;
struct TDataSeqAxisOutput;

// One font's texts in a pass. An upright single-line text on a device lands where the text
// element would put it: for an unrotated font the element's anchor takes back the extent it
// measured, so the text stands at the aligned point itself, and the font is selected and released
// around it as the font's own selection does; the device font and the colours are made once.
// Export blocks, rotated fonts, backgrounds, borders and line breaks go through the element.
class TDataSeqPassText {
 public:
  TDataSeqPassText(TGClass_DrawDataSequence& AElement, const TGClass_Font* AFont, const TDataSeqAxisOutput& AOut,
                   TDeviceContext* ADC, TG_Varnik* AExportBlock);
  ~TDataSeqPassText();

  void Out(std::uint16_t AAlign, std::int32_t X, std::int32_t Y, std::string_view AText);

 private:
  const TDataSeqAxisOutput& FOutput;
  TDeviceContext* FDC;
  TG_Varnik* FExportBlock;
  std::unique_ptr<TGClass_DrawText> FText;
  TGClass_Font* FFont = nullptr;
  bool FDirect = false;
  TFont FDeviceFont;
  TColorRef FColour = 0, FBackColour = 0;
  bool FTransparent = false;
};

// One line setting's lines in a pass: the line's own drawing makes the same pen anew for every
// line, and a page draws one or more per point. The pen is selected and released around each line
// as there; export blocks go through the line setting.
class TDataSeqPassLine {
 public:
  TDataSeqPassLine(const TGClass_Line* ALine, const TWO_System& AWorld, TDeviceContext* ADC, TG_Varnik* AExportBlock,
                   std::uint8_t ALayer);

  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;
  // The line setting's Anstrich: AC points of the four.
  void Anstrich(std::int32_t AC, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const;

 private:
  const TGClass_Line* FLine;
  const TWO_System& FWorld;
  TDeviceContext* FDC;
  TG_Varnik* FExportBlock;
  std::uint8_t FLayer;
  TPen FPen;
};

}  // namespace varnik
