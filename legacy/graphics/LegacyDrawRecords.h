// The drawing parameter records older graphics, symbols, palettes and scenes embed: fill signs,
// fills, lines, fonts, texts, symbols, pictures, depth scales and scales. Read inline (no type
// code of their own) by V and H of LegacyGraphicVersion.h; reserved bytes are read and dropped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/ImageTypes.h"
#include "graphics/SignTypes.h"  // TGLBT_FillType
#include "legacy/graphics/LegacyGraphicVersion.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

class TSMetafile;
class TSJPGImage;

// A nested object of class T read with V and H kept: V and H live in the reader's loaded
// version, which an embedded header inside (selections, location objects) would overwrite.
template <typename T>
std::unique_ptr<T> GetLegacyObjectInGraphic(TSReader& reader) {
  TLegacyGraphicVersionScope keepVersion(reader);
  return GetLegacyObject<T>(reader);
}

// One sign of a fill: its index in the sign table and its quality.
struct T3SSign {
  std::int16_t SIdx = 0;
  std::uint8_t SQu = 0;

  bool operator==(const T3SSign&) const = default;
  void Read(TSReader& reader);
};

// A fill sign of up to four main signs and one secondary sign; the defaults are the raster fill's.
struct T3SDSign {
  std::uint8_t MainSignC = 1;
  std::array<T3SSign, 4> MainSign{T3SSign{0, 1}, T3SSign{}, T3SSign{}, T3SSign{}};
  T3SSign NebenSign;
  std::uint32_t BackColor = 16777215;  // white
  std::uint32_t SignColor = 0;
  bool Transparent = false;

  // Graphics before 0.3 stored a Transparent flag that meant nothing: read, then false.
  bool operator==(const T3SDSign&) const = default;
  void Read(TSReader& reader);
};

struct TGLBT_RasterFillParam {
  T3SDSign FillSign;
  std::int16_t PenInd = 1;
  std::uint32_t PenColor = 0;
  std::int16_t PenWidth = 0;

  bool operator==(const TGLBT_RasterFillParam&) const = default;
  void Read(TSReader& reader);
};

struct TGLBT_BaseFillParam {
  std::string SignTab;  // descriptor (9): the sign table
  TGLBT_FillType FillType = FTGL_Brush;
  T3SDSign FillSign;
  std::int16_t SignPenW = 0;
  std::int16_t PenInd = 1;
  std::uint32_t PenColor = 0;
  std::int16_t PenWidth = 0;

  bool operator==(const TGLBT_BaseFillParam&) const = default;
  void Read(TSReader& reader);
};

struct TGLBT_BaseLineParam {
  std::int16_t PenInd = 0;
  std::uint32_t PenColor = 0;
  std::int16_t PenWidth = 0;

  bool operator==(const TGLBT_BaseLineParam&) const = default;
  void Read(TSReader& reader);
};

struct TGLBT_SymbolParam {
  std::string SymbTab = "VARNDEF";  // descriptor (9): the symbol table
  std::int16_t SymbNr = 1;
  TGLBT_RasterFillParam SymbDraw = DefaultSymbolDraw();
  std::uint8_t BackMode = 0;

  // The raster-fill default with the first main sign at index 1.
  static TGLBT_RasterFillParam DefaultSymbolDraw();
  bool operator==(const TGLBT_SymbolParam&) const = default;
  void Read(TSReader& reader);
};

// A font in the stream form of the platform's LOGFONT: the face name keeps 31 characters.
struct TLegacyLogFont {
  static constexpr std::size_t kFaceNameChars = 31;

  std::int32_t lfHeight = -13;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 400;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 1;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 2;
  std::uint8_t lfPitchAndFamily = 2;
  std::string lfFaceName = "Arial";

  bool operator==(const TLegacyLogFont&) const = default;
  void Read(TSReader& reader);
};

struct TGLBT_TextParam {
  std::string TheText;
  TLegacyLogFont TheFont;
  std::uint32_t TextCol = 0;
  std::uint16_t TheAlign = 0;
  std::uint8_t BackMode = 0;
  std::uint32_t BackColor = 0;
  std::uint8_t TrcNumb = 0;  // language number of the text
  TGLBT_BaseLineParam RandLine;  // the frame line
  bool IgnDBBS = false;
  bool ReplBS = false;
  bool WordBreak = false;

  bool operator==(const TGLBT_TextParam&) const = default;
  void Read(TSReader& reader);
};

// A depth scale.
struct TGLPG_EMSkalaDP {
  std::uint8_t MSTyp = 0;
  std::uint8_t MSOrient = 0;
  std::uint32_t MSColSk = 0;
  std::uint32_t MSColAn = 0;
  bool MSMess = false;
  double MSStep = 0;
  bool MSUseO = false;
  double MSBeg = 0;
  double MSEnd = 0;
  std::uint8_t MSTeil = 0;
  TLegacyLogFont TXFont;
  std::uint32_t TXFontC = 0;
  std::uint8_t TXKomma = 0;  // decimals
  double MSFact = 1;         // a stored 0 or below reads 1

  bool operator==(const TGLPG_EMSkalaDP&) const = default;
  void Read(TSReader& reader);
};

// The bitmap body of a picture (type code 1559): a signed 32-bit byte count and the bytes of a
// BMP file, kept unchanged; never decoded here.
class TSBitmap : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TVarnikImageFormat ImageType() const { return gifmt_bmp; }

  std::vector<std::uint8_t> BitmapBytes;
};

// A picture; its body by BildType: 1 bitmap, 2 metafile, 3 an embedded legacy graphic, 4 JPEG
// (or another raster kind), 5 and 6 a file name, other kinds none.
struct TGLBT_PictParam {
  TGLBT_PictParam();
  ~TGLBT_PictParam();
  TGLBT_PictParam(TGLBT_PictParam&&) noexcept;
  TGLBT_PictParam& operator=(TGLBT_PictParam&&) noexcept;

  std::uint8_t BildType = 0;
  std::unique_ptr<TSBitmap> AnBitmap;
  std::unique_ptr<TSMetafile> AnMetafile;
  std::unique_ptr<TSObject> AnVarnik;  // the embedded TGL_Coll, marked inserted
  std::unique_ptr<TSJPGImage> AnJPG;
  std::string AnName;  // kinds 5 and 6: the picture's file name
  bool Transparent = false;
  std::uint32_t MonoColor = 0;
  bool OriXYLen = false;

  // A body that fails leaves BildType 0 behind the error. An embedded graphic nesting past
  // kLegacyGraphicMaxDepth, or an object that is no legacy graphic, fails as a bad block.
  void Read(TSReader& reader);
  // Frees the bodies and sets BildType 0; AnName stays.
  void Clear();

 private:
  void ReadBody(TSReader& reader);
};

// The scale of a column.
struct TGLPG_ScaleP {
  std::uint16_t BSVerScale = 0;
  std::uint16_t BSOVerScale = 0;
  double BSDrawVon = 0;
  double BSDrawBis = 0;
  bool BSDrawAuto = true;
  bool BSAutoScale = true;
  bool BSPageScale = false;

  bool operator==(const TGLPG_ScaleP&) const = default;
  void Read(TSReader& reader);
};

// The extended scale; a profile stores it behind its scale, by version.
struct TGLPG_ExtScaleP {
  std::string ScaleVon;
  bool VertAlign = true;
  bool UserBreak = false;
  double UserBreakD = 0;

  // ScaleVon and VertAlign when V > 9, UserBreak and UserBreakD when also V > 10; missing
  // fields keep their defaults.
  bool operator==(const TGLPG_ExtScaleP&) const = default;
  void Read(TSReader& reader);
};

}  // namespace varnik
