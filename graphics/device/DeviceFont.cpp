// Resolving the platform's font description to a face through fontconfig, and the metrics the
// platform reports for it, read from the face's OS/2, hhea and post tables through FreeType.
#include "graphics/device/DeviceFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <cairo-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr int MaxFaceNameChars = 31;
// Height 0 asks for the platform's default size: the cell height of the system font.
constexpr std::int32_t DefaultCellHeight = 16;

// The one place where the styles and fonts issue's substitute tables will plug in; until then
// fontconfig's own match decides.
std::string SubstituteFaceName(const std::string& FaceName) { return FaceName; }

// The language fontconfig is asked to cover for a charset; 0 (ANSI), 1 (default) and the
// symbol and OEM sets ask for none.
const char* CharSetLanguage(std::uint8_t CharSet) {
  switch (CharSet) {
    case 128: return "ja";
    case 129: case 130: return "ko";
    case 134: return "zh-cn";
    case 136: return "zh-tw";
    case 161: return "el";
    case 162: return "tr";
    case 163: return "vi";
    case 177: return "he";
    case 178: return "ar";
    case 186: return "lt";
    case 204: return "ru";
    case 222: return "th";
    case 238: return "pl";
    default: return nullptr;
  }
}

struct TMatch {
  std::string File;
  int Index = 0;
  std::string Family;
  // fontconfig's synthetic styles, where the family has no bold or italic face of its own.
  bool Embolden = false;
  double Shear = 0;
};

TMatch MatchFace(const TLogFont& Font) {
  std::string face = CharSubstr(SubstituteFaceName(Font.FaceName), 0, MaxFaceNameChars);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.empty() ? "sans-serif" : face.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(Font.Weight <= 0 ? 400 : std::min(Font.Weight, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, Font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (const char* language = CharSetLanguage(Font.CharSet)) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  if (!found || FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
    if (found) FcPatternDestroy(found);
    throw EVarnikError::CreateResFmt(11115, {face});
  }
  TMatch match;
  match.File = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(found, FC_INDEX, 0, &match.Index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) match.Family = reinterpret_cast<const char*>(family);
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) match.Embolden = embolden;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) match.Shear = matrix->xy;
  FcPatternDestroy(found);
  return match;
}

// fontconfig's answer depends only on what the match asks, and a match costs far more than
// drawing a text; pages repeat few fonts. Bounded, so varied requests cannot grow it.
TMatch RememberedMatch(const TLogFont& Font) {
  constexpr std::size_t MaxRemembered = 256;
  static std::mutex lock;
  static std::map<std::tuple<std::string, std::int32_t, bool, std::uint8_t>, TMatch> matches;
  auto key = std::make_tuple(Font.FaceName, Font.Weight, Font.Italic, Font.CharSet);
  {
    std::lock_guard guard(lock);
    if (auto found = matches.find(key); found != matches.end()) return found->second;
  }
  TMatch match = MatchFace(Font);
  std::lock_guard guard(lock);
  if (matches.size() >= MaxRemembered) matches.clear();
  matches.emplace(std::move(key), match);
  return match;
}

// The face tables the metrics come from, in font units.
struct TFaceTables {
  std::uint32_t UnitsPerEm = 2048;
  std::int32_t WinAscent = 0, WinDescent = 0;
  std::int32_t HheaAscender = 0, HheaDescender = 0, HheaLineGap = 0, AdvanceWidthMax = 0;
  std::int32_t AvgCharWidth = 0;
  std::int32_t UnderlinePosition = 0, UnderlineThickness = 0;
  std::int32_t StrikeoutPosition = 0, StrikeoutSize = 0;
};

std::mutex FreeTypeLock;  // one library for the process; FreeType's faces are not shared

TFaceTables ReadFaceTables(const std::string& File, int Index) {
  std::lock_guard guard(FreeTypeLock);
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, File.c_str(), Index, &face) != 0) throw EVarnikError::CreateResFmt(11118, {File});
  TFaceTables tables;
  tables.UnitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  if (hhea) {
    tables.HheaAscender = hhea->Ascender;
    tables.HheaDescender = hhea->Descender;
    tables.HheaLineGap = hhea->Line_Gap;
    tables.AdvanceWidthMax = hhea->advance_Width_Max;
  } else {
    tables.HheaAscender = face->ascender;
    tables.HheaDescender = face->descender;
    tables.AdvanceWidthMax = face->max_advance_width;
  }
  if (os2 && os2->version != 0xFFFF) {
    tables.WinAscent = os2->usWinAscent;
    tables.WinDescent = os2->usWinDescent;
    tables.AvgCharWidth = os2->xAvgCharWidth;
    tables.StrikeoutPosition = os2->yStrikeoutPosition;
    tables.StrikeoutSize = os2->yStrikeoutSize;
  } else {
    // A face without OS/2 (not a TrueType or OpenType font): its hhea extents stand in.
    tables.WinAscent = tables.HheaAscender;
    tables.WinDescent = -tables.HheaDescender;
    tables.AvgCharWidth = tables.AdvanceWidthMax / 2;
    tables.StrikeoutPosition = tables.WinAscent / 3;
  }
  if (post) {
    tables.UnderlinePosition = static_cast<std::int32_t>(post->underlinePosition);
    tables.UnderlineThickness = static_cast<std::int32_t>(post->underlineThickness);
  } else {
    tables.UnderlinePosition = face->underline_position;
    tables.UnderlineThickness = face->underline_thickness;
  }
  if (tables.StrikeoutSize <= 0) tables.StrikeoutSize = tables.UnderlineThickness;
  FT_Done_Face(face);
  if (tables.WinAscent + tables.WinDescent <= 0) {
    tables.WinAscent = static_cast<std::int32_t>(tables.UnitsPerEm);
    tables.WinDescent = 0;
  }
  return tables;
}

// Faces stay open for the process: a page of texts, and every measuring call, opens each file
// once. Bounded by the installed files; cleared if ever more are asked for.
std::shared_ptr<const TDeviceFont::TFace> FaceFor(const TMatch& Match) {
  constexpr std::size_t MaxOpenFaces = 128;
  static std::mutex lock;
  static std::map<std::tuple<std::string, int, bool, double>, std::shared_ptr<const TDeviceFont::TFace>> faces;
  std::lock_guard guard(lock);
  auto key = std::make_tuple(Match.File, Match.Index, Match.Embolden, Match.Shear);
  if (auto kept = faces.find(key); kept != faces.end()) return kept->second;
  auto face = std::make_shared<TDeviceFont::TFace>(Match.File, Match.Index, Match.Embolden, Match.Shear);
  if (faces.size() >= MaxOpenFaces) faces.clear();  // fonts in use keep their faces
  faces.emplace(std::move(key), face);
  return face;
}

}  // namespace

TDeviceFont::TFace::TFace(std::string AFile, int AIndex, bool AEmbolden, double AShear)
    : File(std::move(AFile)), Index(AIndex), Embolden(AEmbolden), Shear(AShear) {
  TFaceTables tables = ReadFaceTables(File, Index);
  UnitsPerEm = tables.UnitsPerEm;
  WinAscent = tables.WinAscent;
  WinDescent = tables.WinDescent;
  HheaAscender = tables.HheaAscender;
  HheaDescender = tables.HheaDescender;
  HheaLineGap = tables.HheaLineGap;
  AdvanceWidthMax = tables.AdvanceWidthMax;
  AvgCharWidth = tables.AvgCharWidth;
  UnderlinePosition = tables.UnderlinePosition;
  UnderlineThickness = tables.UnderlineThickness;
  StrikeoutPosition = tables.StrikeoutPosition;
  StrikeoutSize = tables.StrikeoutSize;
  Shaping = hb_face_create(hb_blob_create_from_file(File.c_str()), static_cast<unsigned>(Index));
  ShapingFont = hb_font_create(Shaping);
  hb_font_set_scale(ShapingFont, static_cast<int>(UnitsPerEm), static_cast<int>(UnitsPerEm));
  hb_font_make_immutable(ShapingFont);
  // Only the file, index and emboldening, so no configured hinting moves a glyph from its
  // recorded position; the drawer slants by its font matrix.
  FcPattern* drawing = FcPatternCreate();
  FcPatternAddString(drawing, FC_FILE, reinterpret_cast<const FcChar8*>(File.c_str()));
  FcPatternAddInteger(drawing, FC_INDEX, Index);
  FcPatternAddBool(drawing, FC_EMBOLDEN, Embolden ? FcTrue : FcFalse);
  Drawing = cairo_ft_font_face_create_for_pattern(drawing);
  FcPatternDestroy(drawing);
}

TDeviceFont::TFace::~TFace() {
  hb_font_destroy(ShapingFont);
  hb_face_destroy(Shaping);
  cairo_font_face_destroy(Drawing);
}

TDeviceFont::TDeviceFont(TLogFont Description, std::shared_ptr<const TFace> Face, std::string Family, double EmSize,
                         TFontMetrics Metrics)
    : FDescription(std::move(Description)),
      FFace(std::move(Face)),
      FFamily(std::move(Family)),
      FEmSize(EmSize),
      FMetrics(Metrics) {
  FKey = FFace->File + '#' + std::to_string(FFace->Index) + (FFace->Embolden ? "b" : "") +
         (FFace->Shear != 0 ? "i" : "") + '@' + std::to_string(FEmSize) + '/' +
         std::to_string(FDescription.Escapement) + (FDescription.Underline ? "u" : "") +
         (FDescription.StrikeOut ? "s" : "");
}

TDeviceFont::~TDeviceFont() = default;

double DeviceFontScale(const TDeviceFont& Font) { return Font.EmSize() / Font.Face().UnitsPerEm; }

namespace {

TFontMetrics FontMetricsAt(const TDeviceFont::TFace& Face, double EmSize, const TLogFont& Font) {
  double scale = EmSize / Face.UnitsPerEm;
  auto scaled = [scale](double Units) { return RoundHalfEvenInt32(Units * scale); };
  TFontMetrics metrics;
  metrics.Ascent = scaled(Face.WinAscent);
  metrics.Descent = scaled(Face.WinDescent);
  metrics.Height = metrics.Ascent + metrics.Descent;
  metrics.InternalLeading = std::max(0, metrics.Height - RoundHalfEvenInt32(EmSize));
  std::int32_t winExtent = Face.WinAscent + Face.WinDescent;
  std::int32_t hheaExtent = Face.HheaAscender - Face.HheaDescender;
  metrics.ExternalLeading = scaled(std::max(0, Face.HheaLineGap - (winExtent - hheaExtent)));
  metrics.AveCharWidth = scaled(Face.AvgCharWidth);
  metrics.MaxCharWidth = scaled(Face.AdvanceWidthMax);
  metrics.Weight = Font.Weight <= 0 ? 400 : Font.Weight;
  metrics.Italic = Font.Italic;
  metrics.Underlined = Font.Underline;
  metrics.StruckOut = Font.StrikeOut;
  return metrics;
}

}  // namespace

TDeviceFontHandle ResolveDeviceFont(const TLogFont& Font) {
  TMatch match = RememberedMatch(Font);
  std::shared_ptr<const TDeviceFont::TFace> face = FaceFor(match);
  // Negative: the em; positive: the cell height (usWinAscent + usWinDescent).
  std::int32_t height = Font.Height == 0 ? DefaultCellHeight : Font.Height;
  double em = height < 0 ? -static_cast<double>(height)
                         : static_cast<double>(height) * face->UnitsPerEm / (face->WinAscent + face->WinDescent);
  TFontMetrics metrics = FontMetricsAt(*face, em, Font);
  return std::make_shared<const TDeviceFont>(Font, std::move(face), std::move(match.Family), em, metrics);
}

}  // namespace varnik
