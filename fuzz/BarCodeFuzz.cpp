// Fuzz target for bar codes: the first byte picks the symbology (its low four bits, 14 and 15
// unknown), the rotation (bits 4-5) and hides the text (bit 6); the rest is the text. Whatever
// the text, drawing never raises, everything lands inside the rectangle, and a symbol that
// cannot be encoded draws one text and no bars.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/pictures/BarCode.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageWidth = 160;
constexpr std::int32_t kPageHeight = 120;
constexpr TRect32 kRect{10, 10, 150, 110};

void CheckInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const auto symbology = static_cast<TBarCodeSymbology>(data[0] & 0x0F);
  const auto rotation = static_cast<TBarCodeRotation>((data[0] >> 4) & 0x03);
  const bool showText = (data[0] & 0x40) == 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  TRecordingContext page(kPageWidth, kPageHeight);
  DrawBarCode(page, kRect, text, symbology, showText, rotation, 0x000000);
  const TDisplayListPtr list = page.Finish();
  if (list->Primitives().empty()) FuzzFail("no background was drawn");
  std::size_t bars = 0, texts = 0;
  for (const TPrimitive& primitive : list->Primitives()) {
    if (const auto* figure = std::get_if<TFigure>(&primitive.Body)) {
      if (figure->Kind != TFigureKind::Rectangle) FuzzFail("a figure other than a box");
      // Boxes are drawn with the null pen, one unit beyond the area they fill.
      const TPoint32 a = figure->Points[0], b = figure->Points[1];
      if (a.x < kRect.left || a.y < kRect.top || b.x > kRect.right + 1 || b.y > kRect.bottom + 1)
        FuzzFail("a box lies outside the rectangle");
      ++bars;
    } else if (std::holds_alternative<TTextDraw>(primitive.Body)) {
      ++texts;
    } else {
      FuzzFail("a primitive other than boxes and texts");
    }
  }
  if (bars == 1 && texts > 1) FuzzFail("an error drew more than one text");
  if (bars > 1 && !showText && texts > 0) FuzzFail("a text was drawn though hidden");
  TRasterPlayer player(kPageWidth, kPageHeight);
  list->Play(player);
}

std::string Seed(std::uint8_t options, std::string_view text) {
  return std::string(1, static_cast<char>(options)) + std::string(text);
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      Seed(CodeEAN13, "400638133393"),
      Seed(CodeEAN8 | 0x10, "1234567"),
      Seed(CodeUPCA | 0x20, "03600029145"),
      Seed(CodeUPCE | 0x30, "0123456"),
      Seed(Code128, "Varnik-42 ok\t\xC3\xBC"),
      Seed(CodeITFType, "1234567890123"),
      Seed(CodeInterleaved2Of5 | 0x40, "123456"),
      Seed(Code39, "BH-17 $/+%"),
      Seed(Code39Extended, "bh-17"),
      Seed(Code93, "north"),
      Seed(Code93Extended, "North 1"),
      Seed(CodeMSI, "1234"),
      Seed(Code11, "12-3"),
      Seed(CodeQRCode | 0x10, "Borehole North 1"),
      Seed(14, "40063813a339"),
      Seed(CodeEAN13, "4006381333931+12"),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)

// Font configuration keeps its caches for the life of the process; they are no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
