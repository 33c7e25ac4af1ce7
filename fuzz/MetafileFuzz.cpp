// Fuzz target for the metafile holder and our own player: the input is the file. It loads or
// raises "Invalid Metafile"; what loads keeps its bytes exactly, answers its natural size, and
// plays onto a small raster and onto a recording, fitted and not, answering true or false.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/MetafilePlayer.h"
#include "graphics/tests/MetafileSamples.h"

namespace varnik {
namespace {

constexpr std::int32_t kRasterSize = 48;

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TVarnikStream stream(bytes);
  TSMetafile metafile;
  try {
    metafile.LoadFromStream(stream);
  } catch (const EVarnikError& error) {
    if (error.GDError() != kMsgInvalidMetafile) FuzzFail("a load failed with another error");
    return;
  }
  if (metafile.Image().Bytes() != bytes) FuzzFail("the bytes were not kept as loaded");
  std::int32_t width = 0, height = 0;
  const TEnhMetafileHandle handle = metafile.GetEMFHandle(width, height);
  if (!handle.Bytes) FuzzFail("a loaded metafile gave no handle");

  TRasterContext raster(kRasterSize, kRasterSize);
  for (const bool fit : {false, true}) {
    TRect32 dest{2, 2, kRasterSize - 2, kRasterSize - 2};
    metafile.StrBlt(&raster, dest, fit);
    if (raster.State().Clip || raster.State().TextAlign != 0) FuzzFail("playback left the context's state changed");
  }
  raster.Image();
  // The records alone, onto a recording of a page-sized rectangle.
  TRecordingContext recording(2000, 2000);
  if (handle.Kind == TMetafileKind::Enhanced) PlayEnhancedMetafile(recording, *handle.Bytes, {0, 0, 2000, 2000});
  else PlayWindowsMetafile(recording, *handle.Bytes, handle.Bounds, {0, 0, 2000, 2000});
}

std::string WrittenPage() {
  TRecordingContext dc(120, 80);
  dc.SelectBrush(CreateBrush({BS_HATCHED, 0x00FF00, 2, {}}));
  dc.Ellipse(5, 5, 60, 40);
  dc.SetTextColor(0x0000FF);
  dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
  {
    TFontSelection font(dc, CreateFont({"Liberation Sans", -12, 450, 400, true, false, false, 1}));
    TextOut(dc, 100, 60, "Kies");
  }
  dc.SelectClipRect(TRect32{0, 0, 90, 70});
  const TPoint32 line[] = {{0, 79}, {60, 10}, {119, 79}};
  dc.Polyline(line);
  auto bitmap = std::make_shared<TBitmap>(3, 2);
  bitmap->SetPixel(1, 1, 0xFF804020);
  dc.StretchBlt({70, 5, 100, 25}, bitmap, {0, 0, 3, 2}, 0x00CC0020);
  return WriteEmf(*dc.Finish(), {0, 0, 3175, 2117});
}

std::string MappedRecords() {
  using namespace metafile_samples;
  return TEmfBuilder({0, 0, 5000, 5000})
      .Record(17, {8})
      .Record(9, {100, 100})
      .Record(11, {150, -150})
      .Record(33, {})
      .Record(59, {})
      .Record(27, {10, 10})
      .Record(54, {90, 10})
      .Record(2, {0, 0, 0, 0, 4, 10, 90, 30, 30, 60, 120, 90, 90})
      .Record(60, {})
      .Record(63, {0, 0, 0, 0})
      .Record(34, {-1})
      .Record(42, {20, 20, 80, 60})
      .Record(47, {0, 0, 50, 50, 50, 25, 25, 0})
      .Finish();
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {WrittenPage(), metafile_samples::SamplePlaceableMetafile(), MappedRecords(),
                                          metafile_samples::TWmfBuilder({0, 0, 96, 96}, 0).Finish()};
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)

// Font configuration keeps its caches for the life of the process; they are no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
