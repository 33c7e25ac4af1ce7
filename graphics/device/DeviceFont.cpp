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
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/text/Utf8.h"
#include "core/util/LogSink.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr int MaxFaceNameChars = 31;
// Height 0 asks for the platform's default size: the cell height of the system font.
constexpr std::int32_t DefaultCellHeight = 16;

// How a face's codes reach its glyphs: its own character map; the symbol fonts' Latin-1 codes
// taken at U+F020-U+F0FF as on the platform; or the Symbol encoding's table onto Unicode.
enum class TCodeMapping : std::uint8_t { Own, SymbolAliases, SymbolTable };

struct TSubstitute {
  std::string Family;
  TCodeMapping Mapping = TCodeMapping::Own;
};

constexpr const char* FallbackFamily = "DejaVu Sans";
constexpr std::size_t MaxWarnedFaces = 1024;

// fonts-wine's folder is not on fontconfig's path, and must not be: its Courier, System and Small
// Fonts would count as installed and win over the table. Only these files are added.
constexpr const char* WineFontFolder = "/usr/share/wine/fonts/";
constexpr std::array<const char*, 6> WineFontFiles{"tahoma.ttf",   "tahomabd.ttf", "ms_sans_serif.ttf",
                                                   "wingding.ttf", "webdings.ttf", "marlett.ttf"};

// Faces of the platform with a metric-compatible or same-named face here.
struct TSubstituteRow {
  const char* Face;
  const char* Family;
};
constexpr std::array<TSubstituteRow, 14> SubstituteTable{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
    {"Tahoma", "Tahoma"},
    // fonts-wine's MS Sans Serif holds bitmap strikes alone; Tahoma was drawn beside it.
    {"MS Sans Serif", "Tahoma"},
    {"Wingdings", "Wingdings"},
    {"Webdings", "Webdings"},
    {"Marlett", "Marlett"},
}};

bool SameFaceName(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
         });
}

bool IsSymbolEncodedFamily(std::string_view Family) {
  return SameFaceName(Family, "Wingdings") || SameFaceName(Family, "Webdings") || SameFaceName(Family, "Marlett");
}

void AddWineFonts() {
  static std::once_flag added;
  std::call_once(added, [] {
    for (const char* file : WineFontFiles) {
      const std::string path = std::string(WineFontFolder) + file;
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
  });
}

// An outline font file whose family names include Family (fontconfig compares ignoring case and
// blanks); aliases do not count, nor faces of bitmap strikes alone (fonts-wine's MS Sans Serif).
bool FamilyInstalled(const std::string& Family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool installed = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return installed;
}

// Once per face name, so a page full of one missing face logs one line.
void WarnFallback(const std::string& FaceName) {
  static std::mutex lock;
  static std::set<std::string> warned;
  {
    std::lock_guard guard(lock);
    if (warned.size() >= MaxWarnedFaces) warned.clear();
    if (!warned.insert(FaceName).second) return;
  }
  LogWarning(GetResourceTextFmt(11135, {FaceName}));
}

// The face a description's name is drawn in: installed under its own name, else the table's
// substitute, else DejaVu Sans with a warning. Symbol always goes through its encoding's table.
TSubstitute SubstituteFaceName(const std::string& FaceName) {
  AddWineFonts();
  if (FaceName.empty()) return {"sans-serif"};  // the platform's default face
  if (SameFaceName(FaceName, "Symbol")) return {FallbackFamily, TCodeMapping::SymbolTable};
  std::string family;
  if (FamilyInstalled(FaceName)) {
    family = FaceName;
  } else {
    for (const TSubstituteRow& row : SubstituteTable)
      if (SameFaceName(FaceName, row.Face) && FamilyInstalled(row.Family)) family = row.Family;
  }
  if (family.empty()) {
    WarnFallback(FaceName);
    return {FallbackFamily};
  }
  return {family, IsSymbolEncodedFamily(family) ? TCodeMapping::SymbolAliases : TCodeMapping::Own};
}

// The Symbol encoding's codes 0x20-0xFF as Unicode; 0 where the encoding leaves a code empty.
constexpr std::array<char32_t, 224> SymbolEncoding{
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D,
    0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D,
    0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D,
    0x223C, 0,
    // 0x80, 0x90: empty
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0,
    0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286,
    0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1,
    0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
    0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC,
    0x23AD, 0};

hb_bool_t MappedNominalGlyph(hb_font_t* Font, void* FontData, hb_codepoint_t Code, hb_codepoint_t* Glyph, void*) {
  hb_font_t* own = hb_font_get_parent(Font);
  const auto mapping = static_cast<TCodeMapping>(reinterpret_cast<std::uintptr_t>(FontData));
  const hb_codepoint_t latin = Code >= 0xF020 && Code <= 0xF0FF ? Code - 0xF000 : Code;
  if (latin < 0x20 || latin > 0xFF) return hb_font_get_nominal_glyph(own, Code, Glyph);
  if (mapping == TCodeMapping::SymbolTable) {
    const char32_t unicode = SymbolEncoding[latin - 0x20];
    return unicode != 0 && hb_font_get_nominal_glyph(own, unicode, Glyph);
  }
  return hb_font_get_nominal_glyph(own, 0xF000 + latin, Glyph) || hb_font_get_nominal_glyph(own, latin, Glyph);
}

// A shaping font that looks codes up through the mapping and takes everything else from Own.
hb_font_t* MappedShapingFont(hb_font_t* Own, TCodeMapping Mapping) {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(made, MappedNominalGlyph, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  hb_font_t* mapped = hb_font_create_sub_font(Own);
  hb_font_set_funcs(mapped, funcs, reinterpret_cast<void*>(static_cast<std::uintptr_t>(Mapping)), nullptr);
  hb_font_make_immutable(mapped);
  return mapped;
}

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
  TCodeMapping Mapping = TCodeMapping::Own;
};

TMatch MatchFace(const TLogFont& Font) {
  const TSubstitute substitute = SubstituteFaceName(CharSubstr(Font.FaceName, 0, MaxFaceNameChars));
  const std::string& face = substitute.Family;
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
  match.Mapping = substitute.Mapping;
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
  static std::map<std::tuple<std::string, int, bool, double, TCodeMapping>, std::shared_ptr<const TDeviceFont::TFace>>
      faces;
  std::lock_guard guard(lock);
  auto key = std::make_tuple(Match.File, Match.Index, Match.Embolden, Match.Shear, Match.Mapping);
  if (auto kept = faces.find(key); kept != faces.end()) return kept->second;
  auto face = std::make_shared<TDeviceFont::TFace>(Match.File, Match.Index, Match.Embolden, Match.Shear);
  if (Match.Mapping != TCodeMapping::Own) {
    hb_font_t* own = face->ShapingFont;
    face->ShapingFont = MappedShapingFont(own, Match.Mapping);
    hb_font_destroy(own);  // the mapped font holds it
  }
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
  // The face holds its own reference to the file's bytes.
  hb_blob_t* bytes = hb_blob_create_from_file(File.c_str());
  Shaping = hb_face_create(bytes, static_cast<unsigned>(Index));
  hb_blob_destroy(bytes);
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
  // A face whose codes are mapped shapes other glyphs from the same file.
  const bool mapped = hb_font_get_parent(FFace->ShapingFont) != hb_font_get_empty();
  FKey = FFace->File + '#' + std::to_string(FFace->Index) + (mapped ? "m" : "") + (FFace->Embolden ? "b" : "") +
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
