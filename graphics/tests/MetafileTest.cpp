// The metafile holder and our own player: recognition and natural sizes, fitting, pages written
// by the EMF writer played back against the direct raster, a placeable metafile of our own
// making, and the bounds that keep a corrupt file from reading or allocating beyond itself.
#include "graphics/pictures/Metafile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"
#include "graphics/pictures/MetafilePlayer.h"
#include "graphics/tests/BitmapDifferences.h"
#include "graphics/tests/MetafileSamples.h"

namespace varnik {
namespace {

using namespace metafile_samples;

// Loads metafiles from byte strings, plays them onto a recording or raster context and checks the
// figures, pixels or errors that result. Bytes come from two sources: pages drawn on a
// TRecordingContext and turned into a file by WriteEmf, and records put together by hand with the
// sample builders. StreamOf and LoadError cover loading through TSMetafile, while FiguresOf skips
// the holder and hands the bytes straight to PlayEnhancedMetafile. The later tests feed records
// with wrong sizes, counts or indexes and expect playback to draw nothing for them or to stop,
// with earlier figures kept.
TVarnikStream StreamOf(const std::string& Bytes) { return TVarnikStream(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end())); }

// Gives the message number of a refused load and 0 for a successful one, so good and bad files fit
// into one table. Exceptions other than EVarnikError pass through and fail the test.
std::uint16_t LoadError(const std::string& Bytes) {
  TSMetafile metafile;
  TVarnikStream stream = StreamOf(Bytes);
  try {
    metafile.LoadFromStream(stream);
  } catch (const EVarnikError& error) {
    return error.GDError();
  }
  return 0;
}

// The enhanced metafile of a page of the given size, its frame the page in 0.01 mm.
std::string EmfOfPage(const TDisplayList& List) {
  // The reference screen is 1920 x 1080 pixels on 508 x 286 mm. A page of 200 x 100 pixels gets
  // 200 * 50800 / 1920 = 5291 by 100 * 28600 / 1080 = 2648. Multiplying before dividing keeps the
  // precision, and the remainder is cut off.
  const TRect32 frame{0, 0, List.Width() * 50800 / 1920, List.Height() * 28600 / 1080};
  // The bounds name the last pixel inside the page, hence the minus one; the frame is given by its
  // full size.
  return WriteEmf(List, frame, {0, 0, List.Width() - 1, List.Height() - 1});
}

TDisplayListPtr SmallPage() {
  TRecordingContext dc(200, 100);
  dc.Rectangle(10, 10, 60, 40);
  return dc.Finish();
}

// What playing records onto a recording context gives.
std::vector<TFigure> FiguresOf(const std::string& Emf, const TRect32& Dest) {
  // The context's size does not limit what is recorded: the rotation case further down expects
  // points at x = 490.
  TRecordingContext dc(400, 400);
  const std::vector<std::uint8_t> bytes(Emf.begin(), Emf.end());
  PlayEnhancedMetafile(dc, bytes, Dest);
  return dc.Figures();
}

TEST(MetafileTest, RecognitionOfBothKinds) {
  const std::string emf = EmfOfPage(*SmallPage());
  const std::string wmf = SamplePlaceableMetafile();
  std::string checksumOff = wmf;
  // Byte 20 is the low byte of the checksum, behind the key, handle, box, units and reserved field
  // (4 + 2 + 8 + 2 + 4 bytes).
  checksumOff[20] = static_cast<char>(checksumOff[20] ^ 1);
  std::string keyOff = wmf;
  keyOff[0] = 0;
  std::string sizeBeyond = emf;
  // Offset 48 holds the file's total size in the enhanced header; here it claims four bytes more
  // than there are.
  SetU32(sizeBeyond, 48, static_cast<std::uint32_t>(emf.size() + 4));
  std::string headerOnly = emf.substr(0, 108);  // an EMF needs at least 109 bytes
  const struct {
    const char* Name;
    std::string Bytes;
    std::uint16_t Error;
  } cases[] = {
      {"enhanced", emf, 0},
      {"placeable", wmf, 0},
      {"a Windows metafile without the placeable header", wmf.substr(22), kMsgInvalidMetafile},
      {"checksum off by one bit", checksumOff, kMsgInvalidMetafile},
      {"wrong key", keyOff, kMsgInvalidMetafile},
      {"total size beyond the bytes", sizeBeyond, kMsgInvalidMetafile},
      {"only the 108 header bytes", headerOnly, kMsgInvalidMetafile},
      {"only the 22 placeable header bytes", wmf.substr(0, 22), kMsgInvalidMetafile},
      {"empty", "", kMsgInvalidMetafile},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError(c.Bytes), c.Error) << c.Name;
}

TEST(MetafileTest, TheErrorSaysInvalidMetafile) {
  // The message text depends on the table in use, so the guard selects the English one from the
  // data file for the length of this test.
  const TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TSMetafile metafile;
  TVarnikStream stream = StreamOf("no metafile at all");
  try {
    // Reaching the line after this call means that the load was accepted, which is the failure.
    metafile.LoadFromStream(stream);
    FAIL() << "loaded";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.Message(), "Invalid Metafile");
  }
}

TEST(MetafileTest, NaturalSizes) {
  // Sizes are in 0.01 mm, units * 2540 / units per inch. The box from 10 to 1450 has 1440 units,
  // at 1440 an inch exactly 2540. One unit at 3 an inch gives 846.67, rounded to 847. A box
  // running backwards keeps its sign: -100 units at 1000 an inch are -254.
  const struct {
    TRect32 Box;
    std::uint16_t UnitsPerInch;
    std::int32_t Width, Height;
  } cases[] = {
      {{0, 0, 96, 48}, 0, 2540, 1270},      // 0 counts as 96
      {{0, 0, 96, 48}, 96, 2540, 1270},
      {{10, 20, 1450, 740}, 1440, 2540, 1270},
      {{0, 0, 1, 1}, 3, 847, 847},          // MulDiv rounds to the nearest
      {{0, 0, -100, 50}, 1000, -254, 127},
  };
  for (const auto& c : cases) {
    TSMetafile metafile;
    // No drawing records are needed, because the natural size comes from the placeable header
    // alone.
    TVarnikStream stream = StreamOf(TWmfBuilder(c.Box, c.UnitsPerInch).Finish());
    metafile.LoadFromStream(stream);
    std::int32_t width = 0, height = 0;
    const TEnhMetafileHandle handle = metafile.GetEMFHandle(width, height);
    EXPECT_EQ(handle.Kind, TMetafileKind::Placeable);
    EXPECT_EQ(width, c.Width) << c.UnitsPerInch;
    EXPECT_EQ(height, c.Height) << c.UnitsPerInch;
  }
  TSMetafile emf;
  // An enhanced file carries its frame in 0.01 mm already, so the size is the plain difference:
  // 20100 - 100 and 10200 - 200.
  TVarnikStream stream = StreamOf(TEmfBuilder({100, 200, 20100, 10200}).Finish());
  emf.LoadFromStream(stream);
  std::int32_t width = 0, height = 0;
  EXPECT_EQ(emf.GetEMFHandle(width, height).Kind, TMetafileKind::Enhanced);
  EXPECT_EQ(width, 20000);
  EXPECT_EQ(height, 10000);
}

TEST(MetafileTest, BytesAreKeptExactlyAsLoaded) {
  const TTempFolder folder("metafile");
  const std::string emf = EmfOfPage(*SmallPage()) + std::string("tail", 4);  // bytes behind the total size too
  TSMetafile metafile;
  TVarnikStream stream = StreamOf(emf);
  // Loading ignores the current position: the whole stream is taken from its beginning, and both
  // streams stand at 0 afterwards.
  stream.SetPosition(17);
  metafile.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(metafile.Image().Position(), 0);
  // The size counts the four bytes of the tail too, so saving and loading again does not shorten a
  // file that carries more than its header states.
  EXPECT_EQ(metafile.Size(), static_cast<std::int32_t>(emf.size()));
  metafile.SaveToFile(folder.PathOf("a.emf"));
  EXPECT_EQ(FileText(folder.PathOf("a.emf")), emf);
  TSMetafile again;
  again.LoadFromFile(folder.PathOf("a.emf"));
  EXPECT_EQ(again.Image().Bytes(), metafile.Image().Bytes());

  // Legacy streams: a byte count, then the bytes; a count beyond the stream is refused.
  TVarnikStream legacy;
  TSWriter writer(legacy);
  writer.WriteInt32(static_cast<std::int32_t>(emf.size()));
  writer.WriteBuffer(emf.data(), emf.size());
  // The writer leaves the position at the end, so it is put back before a reader starts on the
  // count.
  legacy.SetPosition(0);
  {
    TSReader reader(legacy);
    TSMetafile fromReader;
    fromReader.LoadFromReader(reader);
    EXPECT_EQ(fromReader.Image().Bytes(), metafile.Image().Bytes());
  }
  // The three counts are one byte too many, one far beyond the data that follows, and a negative
  // one. Each has to give the same error as a damaged file.
  for (const std::int32_t count : {static_cast<std::int32_t>(emf.size()) + 1, 600 * 1024 * 1024, -1}) {
    TVarnikStream bad;
    TSWriter badWriter(bad);
    badWriter.WriteInt32(count);
    badWriter.WriteBuffer(emf.data(), emf.size());
    bad.SetPosition(0);
    TSReader reader(bad);
    TSMetafile fromReader;
    EXPECT_EQ(ExpectVarnikError([&] { fromReader.LoadFromReader(reader); }).ID, kMsgInvalidMetafile) << count;
  }
}

TEST(MetafileTest, TestEmfKeepsThePosition) {
  // Three foreign bytes in front show that the check looks at the current position, not at the
  // start of the stream: false at 0, true at 3. The position must survive so that the caller can
  // load from the same place.
  TVarnikStream stream = StreamOf("xyz" + EmfOfPage(*SmallPage()));
  EXPECT_FALSE(TSMetafile::TestEMF(stream));
  stream.SetPosition(3);
  EXPECT_TRUE(TSMetafile::TestEMF(stream));
  EXPECT_EQ(stream.Position(), 3);
}

// A 200 x 100 frame fitted into 100 x 100 fills the middle 100 x 50.
TEST(MetafileTest, FitKeepsTheFramesAspectRatio) {
  TRecordingContext page(200, 100);
  page.Rectangle(0, 0, 200, 100);
  TSMetafile metafile;
  TVarnikStream stream = StreamOf(WriteEmf(*page.Finish(), {0, 0, 20000, 10000}));
  metafile.LoadFromStream(stream);
  TRecordingContext dc(100, 100);
  // StrBlt takes the rectangle by reference and, when asked to fit, writes the area really used
  // back into it. The width allows a factor of 0.5, so the height becomes 50 and 25 is left above
  // and below.
  TRect32 dest{0, 0, 100, 100};
  ASSERT_TRUE(metafile.StrBlt(&dc, dest, true));
  EXPECT_EQ(dest, (TRect32{0, 25, 100, 75}));
  // A new rectangle is needed, since the fitted call has changed the first one. Without fitting it
  // comes back as it was and the picture is stretched.
  TRect32 unfitted{0, 0, 100, 100};
  ASSERT_TRUE(metafile.StrBlt(&dc, unfitted, false));
  EXPECT_EQ(unfitted, (TRect32{0, 0, 100, 100}));
}

TEST(MetafileTest, StrBltAnswersFalseOnFailure) {
  TSMetafile empty;
  TRecordingContext dc(10, 10);
  TRect32 dest{0, 0, 10, 10};
  EXPECT_FALSE(empty.StrBlt(&dc, dest, true));
  TSMetafile metafile;
  TVarnikStream stream = StreamOf(EmfOfPage(*SmallPage()));
  metafile.LoadFromStream(stream);
  // The metafile is loaded and valid here, so the missing context alone causes the false answer.
  EXPECT_FALSE(metafile.StrBlt(nullptr, dest, false));
  // A failure while drawing (the list refusing a primitive) is a false answer, not an error.
  const TPrimitiveFailure failure;
  EXPECT_FALSE(metafile.StrBlt(&dc, dest, false));
}

// A page with every kind of record the writer writes.
void DrawRichPage(TDeviceContext& dc) {
  dc.SelectBrush(CreateBrush({BS_SOLID, 0x00C000, 0, {}}));
  dc.Rectangle(10, 10, 120, 70);
  {
    // The selection objects live until the closing brace, so pen and hatched brush serve the
    // ellipse and the star but not the shapes after the block.
    TPenSelection pen(dc, CreatePen({PS_GEOMETRIC | PS_USERSTYLE, 3, 0x0000FF, {6, 2, 1, 2}}));
    TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0xFF0000, 3, {}}));
    dc.Ellipse(140, 20, 260, 110);
    const TPoint32 star[] = {{300, 10}, {320, 110}, {280, 40}, {340, 40}, {290, 110}};
    dc.Polygon(star);
  }
  // Switched after the star, whose edges cross each other: the star is filled under the mode set
  // before, and the page contains a change of mode.
  dc.SetPolyFillMode(WINDING);
  dc.RoundRect(20, 120, 120, 180, 20, 20);
  dc.Pie({140, 120, 220, 200}, {220, 160}, {180, 120});
  dc.Chord({230, 120, 310, 200}, {310, 160}, {270, 120});
  dc.Arc({320, 120, 390, 200}, {390, 160}, {355, 120});
  dc.MoveTo(0, 0);
  dc.LineTo(399, 249);
  const TPoint32 line[] = {{10, 240}, {100, 200}, {200, 240}};
  dc.Polyline(line);
  dc.SetTextColor(0x800000);
  dc.SetBkColor(0x00FFFF);
  dc.SetBkMode(OPAQUE);
  dc.SetTextAlign(TA_BASELINE | TA_CENTER);
  {
    TFontSelection font(dc, CreateFont({"Liberation Sans", -16, 0, 700, false, false, false, 1}));
    TextOut(dc, 200, 230, "Schluff, grau");
  }
  // The clip cuts the patterned rectangle, which reaches to 150, off at 100. It has to be lifted
  // again below, because the bitmaps and pixels that follow lie outside it.
  dc.SelectClipRect(TRect32{0, 0, 100, 100});
  {
    TBrushSelection brush(dc, CreateBrush({BS_PATTERN, 0, 0, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}));
    dc.Rectangle(50, 50, 150, 150);
  }
  dc.SelectClipRect(std::nullopt);
  auto bitmap = std::make_shared<TBitmap>(8, 4);
  // Sets one pixel per column on a diagonal that starts over after four rows, so columns 0 and 4
  // are both set in row 0. Mirrored or shifted rows would show up in the comparison.
  for (std::int32_t x = 0; x < 8; ++x) bitmap->SetPixel(x, x % 4, 0xFF102030);
  dc.StretchBlt({340, 200, 380, 220}, bitmap, {0, 0, 8, 4}, 0x00CC0020);
  // The same bitmap at the same fivefold size as above, but here source pixels of the given colour
  // are left out instead of copied.
  dc.TransparentBlt({340, 225, 380, 245}, bitmap, {0, 0, 8, 4}, 0xFFFFFF);
  const TPoint32 pixels[] = {{395, 5}, {396, 6}};
  dc.SetPixels(pixels, 0x0000FF);
  dc.FillRegion(std::make_shared<const TRegion>(TRegion::FromEllipse({360, 60, 395, 95})),
                CreateBrush({BS_SOLID, 0x808000, 0, {}}));
}

// One drawing takes two ways: straight to a raster, and through recorder, writer, loader and
// player to another. The target has the page's own size, so no scaling blurs the comparison. The
// bound allows 400 * 250 / 1000 = 100 differing pixels.
TEST(MetafileTest, AWrittenPagePlaysBackAsTheDirectRaster) {
  TRasterContext direct(400, 250);
  DrawRichPage(direct);
  TRecordingContext recording(400, 250);
  DrawRichPage(recording);
  const std::string emf = EmfOfPage(*recording.Finish());

  TSMetafile metafile;
  TVarnikStream stream = StreamOf(emf);
  metafile.LoadFromStream(stream);
  TRasterContext played(400, 250);
  TRect32 dest{0, 0, 400, 250};
  ASSERT_TRUE(metafile.StrBlt(&played, dest, false));
  const std::int64_t differing = DifferentPixels(direct.Image(), played.Image(), 24);
  EXPECT_LE(differing, 400 * 250 / 1000) << "more than a thousandth of the pixels differ";
  // The player puts the context's state back.
  EXPECT_EQ(played.State().TextAlign, 0u);
  EXPECT_FALSE(played.State().Clip.has_value());
}

TEST(MetafileTest, APlayedPageScalesIntoItsRectangle) {
  TRecordingContext page(200, 100);
  page.SelectBrush(StockBrush(BLACK_BRUSH));
  page.Rectangle(50, 25, 150, 75);
  const std::string emf = EmfOfPage(*page.Finish());
  // The page is 200 x 100, so x keeps its scale and y is doubled, both moved by 100. The corner
  // (50, 25) lands on (150, 150) and (150, 75) on (250, 250).
  const std::vector<TFigure> figures = FiguresOf(emf, {100, 100, 300, 300});  // as wide, twice as high
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Rectangle);
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{150, 150}, {250, 250}}));
}

TEST(MetafileTest, APlaceableMetafileDrawsWhereItsRecordsSay) {
  TSMetafile metafile;
  TVarnikStream stream = StreamOf(SamplePlaceableMetafile());
  metafile.LoadFromStream(stream);
  TRasterContext raster(220, 120);
  TRect32 dest{10, 10, 210, 110};  // 2000 x 1000 units at ten a pixel
  ASSERT_TRUE(metafile.StrBlt(&raster, dest, true));
  // Box and target both have the ratio 2:1, so fitting leaves the target unchanged and the pixel
  // positions below can be worked out by hand.
  EXPECT_EQ(dest, (TRect32{10, 10, 210, 110}));
  // A unit position is divided by ten and moved by 10. The rectangle from (200, 100) to (800, 600)
  // covers (30, 20) to (90, 70), so x = 30 hits its outline. The polyline runs along y = 30 and
  // then down x = 190 to y = 90. The colours hold blue in the high byte and red in the low one.
  const struct {
    const char* Where;
    std::int32_t X, Y;
    TColorRef Color;
  } pixels[] = {
      {"inside the rectangle", 50, 40, 0x0000FF},
      {"its black outline", 30, 40, 0x000000},
      {"left of it", 25, 40, 0xFFFFFF},
      {"the polyline's horizontal part", 150, 30, 0xFF0000},
      {"the polyline's vertical part", 190, 70, 0xFF0000},
      {"beyond the polyline's end", 190, 100, 0xFFFFFF},
  };
  for (const auto& p : pixels) EXPECT_EQ(raster.Pixel(p.X, p.Y), p.Color) << p.Where;
  // The text: dark pixels only right of and below its reference point (110, 60), within its cell.
  const TBitmap& image = raster.Image();
  std::int32_t dark = 0, outside = 0;
  // The columns from 100 to 179 lie between the filled rectangle, which ends at 90, and the
  // vertical line at 190, so nothing but the text and the horizontal line can be dark here.
  for (std::int32_t y = 0; y < image.Height(); ++y)
    for (std::int32_t x = 100; x < 180; ++x) {
      // The mask removes the alpha byte. Pure blue is numerically below the limit and would count
      // as dark, which is why the rows of the polyline are skipped as well.
      if ((image.Pixel(x, y) & 0xFFFFFF) >= 0x404040 || y < 45) continue;  // the polyline lies above
      const bool inCell = x >= 110 && x < 150 && y >= 60 && y < 82;
      (inCell ? dark : outside) += 1;
    }
  // A minimum proves that letters were drawn at all; with a count of zero outside alone, missing
  // text would pass too.
  EXPECT_GT(dark, 30);
  EXPECT_EQ(outside, 0);
}

// ---- bounds ----

std::vector<std::int32_t> RectangleAt(std::int32_t Left) { return {Left, 10, Left + 10, 20}; }

// Record 43 is a rectangle. The one in front of the bad record must be drawn and the one behind it
// must not, because a record whose size cannot be relied on gives no place to continue from. One
// figure is therefore the exact answer.
TEST(MetafileTest, ABadRecordStopsPlaybackKeepingWhatWasDrawn) {
  std::string shortRecord, misaligned, pastTheEnd;
  // A size of 4 is less than the type and size fields themselves take, so stepping on by it would
  // land inside the same record.
  PutU32(shortRecord, 43), PutU32(shortRecord, 4);
  PutU32(misaligned, 43), PutU32(misaligned, 26);
  // The 18 bytes fill the record up to its stated 26, so its size not being a multiple of four is
  // the one thing wrong with it.
  misaligned.append(18, '\0');
  PutU32(pastTheEnd, 43), PutU32(pastTheEnd, 4000);
  for (const std::string& bad : {shortRecord, misaligned, pastTheEnd}) {
    const std::string emf = TEmfBuilder({0, 0, 26458, 26458})
                                .Record(43, RectangleAt(10))
                                .Raw(bad)
                                .Record(43, RectangleAt(50))
                                .Finish();
    EXPECT_EQ(FiguresOf(emf, {0, 0, 1000, 1000}).size(), 1u);
  }
}

// Three kinds of number are checked: a point count, the counts of the parts of a poly-polygon, and
// object slots. In the poly-polygon the two parts ask for 2 + 5 = 7 points while the record holds
// three. Nothing is drawn for either record, not even the points that are there.
TEST(MetafileTest, CountsAndIndexesAreBoundedByTheRecord) {
  const TRect32 frame{0, 0, 26458, 26458};  // 1000 pixels
  const TRect32 dest{0, 0, 1000, 1000};
  // A polyline claiming a million points in a record of three.
  EXPECT_TRUE(FiguresOf(TEmfBuilder(frame).Record(4, {0, 0, 9, 9, 1000000, 1, 1, 5, 5, 9, 9}).Finish(), dest).empty());
  // A poly-polygon whose counts exceed its points.
  EXPECT_TRUE(
      FiguresOf(TEmfBuilder(frame).Record(8, {0, 0, 9, 9, 2, 3, 2, 5, 0, 0, 9, 0, 9, 9}).Finish(), dest).empty());
  // Objects past the handle count are neither created nor selected: the pen stays black.
  TRecordingContext dc(100, 100);
  // Two handles leave slot 1 as the one usable place, since slot 0 stands for the metafile itself.
  // The red pen for slot 5 is dropped and selecting 5 or 70000 changes nothing, so the first
  // rectangle stays black. The green pen in slot 1 is used for the second.
  const std::string emf = TEmfBuilder(frame, 2)
                              .Record(38, {5, 0, 3, 0, 0x0000FF})    // CreatePen in slot 5 of 2
                              .Record(37, {5})
                              .Record(38, {1, 0, 0, 0, 0x00FF00})   // slot 1 is within
                              .Record(37, {70000})
                              .Record(43, RectangleAt(10))
                              .Record(37, {1})
                              .Record(43, RectangleAt(30))
                              .Finish();
  const std::vector<std::uint8_t> bytes(emf.begin(), emf.end());
  // Played here rather than through FiguresOf, because the pen belongs to the state in the display
  // list and not to the figures.
  PlayEnhancedMetafile(dc, bytes, {0, 0, 1000, 1000});
  const TDisplayListPtr list = dc.Finish();
  ASSERT_EQ(list->Primitives().size(), 2u);
  EXPECT_EQ(list->StateOf(list->Primitives()[0]).Pen->Color, 0x000000);
  EXPECT_EQ(list->StateOf(list->Primitives()[1]).Pen->Color, 0x00FF00);
}

TEST(MetafileTest, TextCountsAreBoundedByTheRecord) {
  // The text starts at 76, behind the 8 bytes of type and size and 17 words, and the one word left
  // holds two characters. With half a million claimed the record draws nothing, not even those
  // two.
  TEmfBuilder builder({0, 0, 26458, 26458});
  // ExtTextOutW: bounds, mode, scales, reference, 500000 characters at offset 76, options, box, dx.
  builder.Record(84, {0, 0, 9, 9, 1, 0, 0, 10, 10, 500000, 76, 0, 0, 0, 0, 0, 76, 0x00540054});
  TRecordingContext dc(100, 100);
  const std::string emf = builder.Finish();
  const std::vector<std::uint8_t> bytes(emf.begin(), emf.end());
  PlayEnhancedMetafile(dc, bytes, {0, 0, 1000, 1000});
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
}

TEST(MetafileTest, SaveDepthIsLimited) {
  TEmfBuilder builder({0, 0, 26458, 26458});
  // Record 33 saves the state and 34 restores it. After 5000 saves, the first restore goes back
  // one level and the second asks for far more levels than were saved; the rectangle behind them
  // must still be drawn.
  for (int i = 0; i < 5000; ++i) builder.Record(33, {});
  builder.Record(34, {-1}).Record(34, {-100000}).Record(43, RectangleAt(10));
  TRecordingContext dc(100, 100);
  // This level is saved by the caller, outside the metafile. A restore of -100000 levels must not
  // take it away, which the successful RestoreDC at the end shows.
  const std::int32_t depthBefore = dc.SaveDC();
  const std::string emf = builder.Finish();
  const std::vector<std::uint8_t> bytes(emf.begin(), emf.end());
  PlayEnhancedMetafile(dc, bytes, {0, 0, 1000, 1000});
  EXPECT_EQ(dc.Figures().size(), 1u);
  // The context's own saves are where they were.
  EXPECT_TRUE(dc.RestoreDC(depthBefore));
  EXPECT_FALSE(dc.RestoreDC(depthBefore + 1));
}

// StretchDIBits with a bitmap header of the given size and bits of BitsSize bytes.
std::string StretchDibRecord(std::int32_t Width, std::int32_t Height, std::uint32_t BitsSize) {
  std::string r;
  // The size is written as 0 first and filled in at the end, when the length of the record is
  // known.
  PutU32(r, 81), PutU32(r, 0);
  for (const std::int32_t v : {0, 0, 9, 9, 0, 0, 0, 0, Width, Height, 80, 40, 120, static_cast<std::int32_t>(BitsSize),
                               0, 0x00CC0020, 100, 100})
    PutI32(r, v);
  for (const std::int32_t v : {40, Width, Height}) PutI32(r, v);
  PutU16(r, 1), PutU16(r, 32);
  for (int i = 0; i < 6; ++i) PutU32(r, 0);
  // At most 4096 bytes are really appended, even if the record states more.
  r.append(std::min<std::uint32_t>(BitsSize, 4096), '\x7F');
  SetU32(r, 4, static_cast<std::uint32_t>(r.size()));
  return r;
}

TEST(MetafileTest, EmbeddedBitmapsPassTheRasterLimits) {
  // Pixels have 32 bits, so 4 x 4 of them need 64 bytes; 60 bytes lack the last pixel and the
  // bitmap is dropped as a whole. A refused bitmap leaves the list empty without an error.
  const struct {
    const char* Name;
    std::int32_t Width, Height;
    std::uint32_t Bits;
    std::size_t Drawn;
  } cases[] = {
      {"a small bitmap", 4, 4, 64, 1},
      {"bits shorter than the rows", 4, 4, 60, 0},
      {"over the raster pixels", 6000, 6000, 4096, 0},
      {"over 65535 a side", 70000, 1, 4096, 0},
      {"no width", 0, 4, 64, 0},
  };
  for (const auto& c : cases) {
    const std::string emf =
        TEmfBuilder({0, 0, 26458, 26458}).Raw(StretchDibRecord(c.Width, c.Height, c.Bits)).Finish();
    TRecordingContext dc(100, 100);
    const std::vector<std::uint8_t> bytes(emf.begin(), emf.end());
    PlayEnhancedMetafile(dc, bytes, {0, 0, 1000, 1000});
    EXPECT_EQ(dc.Finish()->Primitives().size(), c.Drawn) << c.Name;
  }
}

TEST(MetafileTest, TheWorldTransformAndMappingModesPlaceFigures) {
  // 1000 pixels * 50800 / 1920 = 26458, so with a target of 1000 x 1000 the expected points read
  // directly as pixels.
  const TRect32 frame{0, 0, 26458, 26458};  // 1000 x 1000 pixels on the reference screen
  const TRect32 dest{0, 0, 1000, 1000};
  // In the first case x is (10 - 10) * 500 / 100 = 0 and (20 - 10) * 5 = 50, while y is scaled by
  // 1000 / 100 to 100 and 200. In the last case the viewport origin is moved by 300 between save
  // and restore, so the rectangle must stay where its record puts it.
  const struct {
    const char* Name;
    std::string Emf;
    std::vector<TPoint32> Points;
  } cases[] = {
      {"a window onto a viewport",
       TEmfBuilder(frame)
           .Record(17, {8})                 // MM_ANISOTROPIC
           .Record(9, {100, 100})           // window extent
           .Record(11, {500, 1000})         // viewport extent
           .Record(10, {10, 0})             // window origin
           .Record(43, {10, 10, 20, 20})
           .Finish(),
       {{0, 100}, {50, 200}}},
      {"a world transform scaling and moving",
       TEmfBuilder(frame).Raw([] {
         // The factors are floats, which Record cannot take, so the record is built as raw bytes
         // of 8 + 6 * 4 = 32.
         std::string r;
         PutU32(r, 35), PutU32(r, 32);
         // The order is m11, m12, m21, m22, dx, dy. With x * 2 + 100 and y * 3 + 50, (10, 10)
         // becomes (120, 80) and (20, 20) becomes (140, 110).
         for (const float v : {2.0f, 0.0f, 0.0f, 3.0f, 100.0f, 50.0f}) r.append(reinterpret_cast<const char*>(&v), 4);
         return r;
       }()).Record(43, {10, 10, 20, 20}).Finish(),
       {{120, 80}, {140, 110}}},
      {"a rotation makes a polygon",
       TEmfBuilder(frame).Raw([] {
         std::string r;
         PutU32(r, 35), PutU32(r, 32);
         // Here x becomes 500 - y and y becomes x, so (10, 10) goes to (490, 10) and (20, 30) to
         // (470, 20). The player gives all four corners as a polygon, where the cases without
         // rotation compare just two.
         for (const float v : {0.0f, 1.0f, -1.0f, 0.0f, 500.0f, 0.0f}) r.append(reinterpret_cast<const char*>(&v), 4);
         return r;
       }()).Record(43, {10, 10, 20, 30}).Finish(),
       {{490, 10}, {490, 20}, {470, 20}, {470, 10}}},
      {"saved and restored mapping",
       TEmfBuilder(frame)
           .Record(33, {})
           .Record(12, {300, 300})          // viewport origin
           .Record(34, {-1})
           .Record(43, {10, 10, 20, 20})
           .Finish(),
       {{10, 10}, {20, 20}}},
  };
  for (const auto& c : cases) {
    const std::vector<TFigure> figures = FiguresOf(c.Emf, dest);
    // A fatal check, because the next line reads the first element and would go out of bounds on
    // an empty list.
    ASSERT_EQ(figures.size(), 1u) << c.Name;
    EXPECT_EQ(figures[0].Points, c.Points) << c.Name;
  }
}

TEST(MetafileTest, PathsBecomeFilledAndStrokedOutlines) {
  const std::string emf = TEmfBuilder({0, 0, 26458, 26458})
                              .Record(59, {})                                 // BeginPath
                              .Record(27, {10, 10})
                              .Record(54, {100, 10})
                              .Record(54, {100, 100})
                              .Record(61, {})                                 // CloseFigure
                              .Record(60, {})                                 // EndPath
                              .Record(63, {0, 0, 0, 0})                       // StrokeAndFillPath
                              .Record(2, {0, 0, 0, 0, 4, 0, 0, 10, 0, 20, 30, 30, 30})  // PolyBezier
                              .Finish();
  const std::vector<TFigure> figures = FiguresOf(emf, {0, 0, 1000, 1000});
  // The one path gives two figures, first the filled polygon and then its outline, so that the
  // stroke lies on top. The curve adds the third.
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Polygon);
  EXPECT_EQ(figures[0].Points, (std::vector<TPoint32>{{10, 10}, {100, 10}, {100, 100}}));
  EXPECT_EQ(figures[1].Kind, TFigureKind::Polyline);
  // Closing the figure leads the outline back to its first point, while the polygon above closes
  // by itself and lists three points.
  EXPECT_EQ(figures[1].Points.back(), (TPoint32{10, 10}));
  EXPECT_EQ(figures[2].Kind, TFigureKind::Polyline);
  EXPECT_EQ(figures[2].Points.front(), (TPoint32{0, 0}));
  EXPECT_EQ(figures[2].Points.back(), (TPoint32{30, 30}));
  // The curve has four control points. More points than that show it was flattened into short
  // lines instead of being drawn through its control points, with both ends kept exactly.
  EXPECT_GT(figures[2].Points.size(), 4u);
}

}  // namespace
}  // namespace varnik
