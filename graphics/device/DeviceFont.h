// The device font: the platform's font description resolved through fontconfig to one face at
// one size, with the metrics the platform reports. The font libraries stay in the .cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/device/DeviceContext.h"

struct hb_face_t;
struct hb_font_t;
struct _cairo_font_face;

namespace varnik {

// The platform's text metrics of a resolved font, in device units.
struct TFontMetrics {
  std::int32_t Height = 0;  // the cell height: Ascent + Descent
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  std::int32_t InternalLeading = 0;  // cell height less the em
  std::int32_t ExternalLeading = 0;
  std::int32_t AveCharWidth = 0;
  std::int32_t MaxCharWidth = 0;
  std::int32_t Weight = 400;
  bool Italic = false;
  bool Underlined = false;
  bool StruckOut = false;
  bool operator==(const TFontMetrics&) const = default;
};

// A font description resolved to one face at one size. Immutable, so runs and display lists
// share it across threads.
class TDeviceFont {
 public:
  struct TFace;

  TDeviceFont(TLogFont Description, std::shared_ptr<const TFace> Face, std::string Family, double EmSize,
              TFontMetrics Metrics);
  ~TDeviceFont();

  const TLogFont& Description() const { return FDescription; }
  const std::string& Family() const { return FFamily; }  // the family fontconfig matched
  double EmSize() const { return FEmSize; }               // the em in device units
  const TFontMetrics& Metrics() const { return FMetrics; }
  // Names the face and size, so lists can intern equal fonts and writers emit each once.
  const std::string& Key() const { return FKey; }
  const TFace& Face() const { return *FFace; }

 private:
  TLogFont FDescription;
  std::shared_ptr<const TFace> FFace;
  std::string FFamily;
  double FEmSize = 0;
  TFontMetrics FMetrics;
  std::string FKey;
};
using TDeviceFontHandle = std::shared_ptr<const TDeviceFont>;

// Resolves a font description (face, height, weight, italic, charset) to a device font.
TDeviceFontHandle ResolveDeviceFont(const TLogFont& Font);

// One font file's face: the tables the metrics come from (font units), and the face shaped by
// harfbuzz and drawn by cairo. Shared by every size of it.
struct TDeviceFont::TFace {
  TFace(std::string AFile, int AIndex, bool AEmbolden, double AShear);
  ~TFace();
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  std::string File;
  int Index = 0;
  bool Embolden = false;  // drawn bolder: the family has no bold face
  double Shear = 0;       // not 0: drawn slanted, the family has no italic face
  std::uint32_t UnitsPerEm = 2048;
  std::int32_t WinAscent = 0, WinDescent = 0;
  std::int32_t HheaAscender = 0, HheaDescender = 0, HheaLineGap = 0, AdvanceWidthMax = 0;
  std::int32_t AvgCharWidth = 0;
  std::int32_t UnderlinePosition = 0, UnderlineThickness = 0;  // post: the bar's top, up from the baseline
  std::int32_t StrikeoutPosition = 0, StrikeoutSize = 0;       // OS/2: the bar's top, up from the baseline
  hb_face_t* Shaping = nullptr;
  hb_font_t* ShapingFont = nullptr;  // at a scale of UnitsPerEm, immutable
  _cairo_font_face* Drawing = nullptr;
};

// Device units per font unit.
double DeviceFontScale(const TDeviceFont& Font);

}  // namespace varnik
