// An RTF text read as paragraphs of formatted runs, and the lines those runs wrap into at a
// width: what the documents' RTF renderer measures and draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device/DeviceContext.h"

namespace varnik {

struct TRtfFormat {
  std::string Face;             // from the font table; empty: the device's default face
  std::int32_t HalfPoints = 24;  // \fs
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  std::uint8_t CharSet = 1;
  bool operator==(const TRtfFormat&) const = default;
};

struct TRtfRun {
  TRtfFormat Format;
  std::string Text;  // UTF-8
};

struct TRtfParagraph {
  std::vector<TRtfRun> Runs;
  TRtfFormat EndFormat;  // an empty paragraph is as high as its mark's font
};

// The paragraphs of the body: group state (font, size, bold, italic, underline, strike-out),
// \par and \line as breaks, \uN with its fallback skipped, \'hh in the font's code page; tables
// of fonts are read, other destinations skipped. A last \par ends the text without a new
// paragraph, as the rich-edit control takes it.
std::vector<TRtfParagraph> ReadRtfParagraphs(std::string_view Rtf);

// The font of a format at UnitsPerInch device units per inch (1440: twips).
TLogFont RtfFont(const TRtfFormat& Format, std::int32_t UnitsPerInch);

// A piece of a run on a line, placed at X (from the line's left) with its advance.
struct TRtfPiece {
  TRtfFormat Format;
  std::string Text;
  std::int32_t X = 0;
  std::int32_t Width = 0;
};

struct TRtfLine {
  std::vector<TRtfPiece> Pieces;
  std::int32_t Top = 0;
  std::int32_t Ascent = 0;
  std::int32_t Height = 0;  // the highest cell on the line: single spacing
};

// Words (each with the spaces after it) fill lines up to Width; a word wider than a line stands
// alone on one. Units as UnitsPerInch gives them.
std::vector<TRtfLine> WrapRtfParagraphs(const std::vector<TRtfParagraph>& Paragraphs, std::int32_t Width,
                                        std::int32_t UnitsPerInch);

// Splits a text after each run of spaces: "a  b c" gives "a  ", "b ", "c".
std::vector<std::string_view> WordPieces(std::string_view Text);

}  // namespace varnik
