// Fuzz target for the RTF renderer: texts read into formatted runs, wrapped into lines at a
// width, measured through the holder and drawn onto a small raster. The first byte picks the
// width, the rest is the RTF text. Wrapping keeps every character in order, places the pieces
// of a line side by side from its left and stacks the lines; the runs hold valid UTF-8, as the
// shaping needs.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Utf8.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/device/RasterContext.h"
#include "graphics/documents/RtfRenderer.h"
#include "graphics/documents/RtfRuns.h"
#include "model/documents/RtfText.h"

namespace varnik {
namespace {

constexpr std::int32_t kTwipsPerInch = 1440;
constexpr std::int32_t kRasterWidth = 48;
constexpr std::int32_t kRasterHeight = 32;

void CheckLines(const std::vector<TRtfParagraph>& paragraphs, const std::vector<TRtfLine>& lines) {
  std::string runs;
  for (const TRtfParagraph& paragraph : paragraphs)
    for (const TRtfRun& run : paragraph.Runs) {
      if (!IsValidUtf8(run.Text)) FuzzFail("a run holds no valid UTF-8");
      runs += run.Text;
    }
  if (lines.size() < paragraphs.size()) FuzzFail("paragraphs were lost in wrapping");
  std::string pieces;
  std::int32_t top = 0;
  for (const TRtfLine& line : lines) {
    if (line.Top != top || line.Height < 0) FuzzFail("a line does not stand below the one before");
    top += line.Height;
    std::int32_t x = 0;
    for (const TRtfPiece& piece : line.Pieces) {
      if (piece.X != x || piece.Width < 0) FuzzFail("a piece does not follow the one before on its line");
      x += piece.Width;
      pieces += piece.Text;
    }
  }
  if (pieces != runs) FuzzFail("wrapping changed the text");
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::int32_t width = 40 * (1 + data[0]);
  const std::string_view rtf(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<TRtfParagraph> paragraphs = ReadRtfParagraphs(rtf);
  CheckLines(paragraphs, WrapRtfParagraphs(paragraphs, width, kTwipsPerInch));

  TVarnikRTF holder;
  holder.SetRTFString(rtf);
  TDeviceRtfRenderer renderer;
  const TRect32 measured = renderer.Measure(holder, nullptr, {0, 0, width, 0});
  if (measured.bottom < measured.top) FuzzFail("a text measures a negative height");
  TRasterContext raster(kRasterWidth, kRasterHeight);
  renderer.Draw(holder, nullptr, &raster, {0, 0, kRasterWidth, kRasterHeight}, kRasterWidth, kRasterHeight, true);
  raster.Image();
}

std::string Seed(std::uint8_t width, std::string_view rtf) { return std::string(1, static_cast<char>(width)) + std::string(rtf); }

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      Seed(50, R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Tonstein, schluffig, grau\par Sand})"),
      Seed(3, R"({\rtf1\deff1{\fonttbl{\f0 Courier New;}{\f1\fcharset204 Arial;}}\fs20 Hallo {\b\i Welt}\ul !\ulnone\par\plain\f0 x})"),
      Seed(200, R"({\rtf1\uc1 S\u252?d \'fc\'e4 \{x\}\line {\*\generator W;}{\info{\title T}}\fs96 gro\'df\tab\emdash\bullet})"),
      Seed(0, R"({\rtf1\ansi\ansicpg1252\deff0\deflang1031{\fonttbl{\f0\fswiss\fcharset0 Verdana;}}\viewkind4\uc1\pard\f0\fs20\par})"),
      Seed(9, R"({\rtf1\uc0\u-10179\u-8704 \strike x\strike0  {\fs3276 W}{\fs1 w}   ende})"),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)

// Font configuration keeps its caches for the life of the process; they are no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
