// The EMF writer: the file's frame (header, record sizes and counts, EOF), the objects' life
// cycle as the state changes, point sizes and clips, read back record by record.
#include "graphics/device/EmfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/device/SystemColors.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

// Draws into a recording context, writes the finished display list as EMF and reads the bytes back
// at fixed offsets of the EMF record layout. Records cuts the file into pieces, and the tests pick
// them by type number and read fields with U32 and I32. Several tests share SamplePage, so its
// figures, selections and their order are part of what they expect: one more polygon or mode
// change alters their lists.
std::uint32_t U32(const std::string& Bytes, std::size_t Offset) {
  std::uint32_t value = 0;
  // Copied rather than cast, as a field may lie at an address not aligned for a 32-bit read. The
  // offset isn't checked: four bytes must be there.
  std::memcpy(&value, Bytes.data() + Offset, 4);
  return value;
}
std::int32_t I32(const std::string& Bytes, std::size_t Offset) { return static_cast<std::int32_t>(U32(Bytes, Offset)); }

struct TEmfRecord {
  std::uint32_t Type = 0;
  std::string Bytes;  // the whole record
};

// Splits the file into records, checking that each one is whole and 4-byte aligned.
std::vector<TEmfRecord> Records(const std::string& Emf) {
  std::vector<TEmfRecord> records;
  std::size_t offset = 0;
  while (offset + 8 <= Emf.size()) {
    const std::uint32_t size = U32(Emf, offset + 4);
    EXPECT_EQ(size % 4, 0u) << "record " << records.size();
    EXPECT_GE(size, 8u);
    // A size of 0 would leave the offset standing still for good, and one past the end has no
    // whole record behind it, so either ends the walk.
    if (size < 8 || offset + size > Emf.size()) {
      ADD_FAILURE() << "record " << records.size() << " runs past the end";
      break;
    }
    // substr copies, so the records outlive a temporary string, as in Records(WriteEmf(...)).
    records.push_back({U32(Emf, offset), Emf.substr(offset, size)});
    offset += size;
  }
  EXPECT_EQ(offset, Emf.size()) << "the records add up to the file";
  return records;
}

// A page with pens, brushes, fonts, colours and modes changing between figures.
TDisplayListPtr SamplePage() {
  // Drawn under the default state, before any change: the mode test expects the defaults in the
  // file ahead of the new values.
  TRecordingContext dc(200, 100);
  dc.Rectangle(10, 10, 50, 40);
  TLogPen dashed{PS_GEOMETRIC | PS_USERSTYLE, 3, 0x0000FF, {6, 2, 1, 2}};
  {
    TPenSelection pen(dc, CreatePen(dashed));
    TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0x00FF00, 3, {}}));
    dc.Ellipse(20, 20, 80, 60);
    const TPoint32 star[] = {{100, 10}, {120, 90}, {80, 30}, {130, 30}, {90, 90}};
    dc.Polygon(star);
  }
  dc.SetTextColor(0x123456);
  dc.SetBkMode(TRANSPARENT);
  dc.SetROP2(R2_NOTXORPEN);
  dc.SetPolyFillMode(WINDING);
  dc.SelectClipRect(TRect32{5, 5, 150, 95});
  {
    TBrushSelection brush(dc, CreateBrush({BS_PATTERN, 0, 0, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}));
    // Selected although no text is drawn in this block; the object test still expects one font
    // record.
    TFontSelection font(dc, CreateFont({"Liberation Sans", -11, 900, 700, false, false, false, 1}));
    dc.Pie({30, 30, 90, 90}, {90, 60}, {60, 30});
    dc.MoveTo(0, 0);
    dc.LineTo(199, 99);
  }
  dc.SelectClipRect(std::nullopt);
  // 40000 and -40000 don't fit in 16 signed bits (-32768 to 32767), so this polyline needs the
  // 32-bit record.
  const TPoint32 wide[] = {{0, 0}, {40000, 5}, {10, -40000}};
  dc.Polyline(wide);
  const TPoint32 pixels[] = {{1, 1}, {2, 2}};
  dc.SetPixels(pixels, 0x0000FF);
  return dc.Finish();
}

TEST(EmfWriterTest, HeaderFramesTheRecords) {
  // The page's 200 x 100 pixels on the reference device: 508 mm / 1920 is about 0.2646 mm a pixel,
  // so 200 pixels are 52.92 mm.
  const TRect32 frame{0, 0, 5292, 2646};  // 0.01 mm
  const std::string emf = WriteEmf(*SamplePage(), frame);
  ASSERT_GE(emf.size(), 109u);  // what the picture loader asks before it takes a file as EMF
  EXPECT_EQ(U32(emf, 0), 1u);
  EXPECT_EQ(U32(emf, 4), 108u);
  EXPECT_EQ(U32(emf, 40), 0x464D4520u);
  EXPECT_EQ(U32(emf, 44), 0x00010000u);
  EXPECT_EQ(U32(emf, 48), emf.size());
  EXPECT_EQ((TRect32{I32(emf, 24), I32(emf, 28), I32(emf, 32), I32(emf, 36)}), frame);
  // The reference device: pixels, millimetres, micrometres.
  EXPECT_EQ(I32(emf, 72), 1920);
  EXPECT_EQ(I32(emf, 76), 1080);
  EXPECT_EQ(I32(emf, 80), 508);
  EXPECT_EQ(I32(emf, 84), 286);
  EXPECT_EQ(I32(emf, 100), 508000);
  EXPECT_EQ(I32(emf, 104), 286000);
  // Bounds: what was drawn, cut to the page.
  EXPECT_EQ((TRect32{I32(emf, 8), I32(emf, 12), I32(emf, 16), I32(emf, 20)}), (TRect32{0, 0, 199, 99}));

  const std::vector<TEmfRecord> records = Records(emf);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(U32(emf, 52), records.size());
  const TEmfRecord& eof = records.back();
  EXPECT_EQ(eof.Type, 14u);
  ASSERT_EQ(eof.Bytes.size(), 20u);
  EXPECT_EQ(U32(eof.Bytes, 16), 20u);  // its size again, last
  // Stops short of the last record: an EOF further up would end playback there, even with all
  // sizes adding up.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) EXPECT_NE(records[i].Type, 14u);
}

// Every created object is selected, deleted once after its successor is selected, and the
// handle count covers the highest slot used.
TEST(EmfWriterTest, ObjectsAreCreatedSelectedAndDeleted) {
  const std::string emf = WriteEmf(*SamplePage(), {0, 0, 100, 100});
  const std::vector<TEmfRecord> records = Records(emf);
  // Slots in use at this point of the file. A slot may be taken again once deleted, so the records
  // must be followed in file order.
  std::set<std::uint32_t> live;
  std::map<std::uint32_t, int> creations;  // record type -> count
  std::uint32_t highest = 0;
  std::uint32_t selected = 0;
  for (const TEmfRecord& record : records) {
    switch (record.Type) {
      case 38: case 39: case 82: case 93: case 95: {  // pen, brush, font, pattern brush, extended pen
        const std::uint32_t index = U32(record.Bytes, 8);
        // Slot 0 is reserved for the metafile itself, so created objects start at 1.
        EXPECT_GE(index, 1u);
        EXPECT_TRUE(live.insert(index).second) << "slot " << index << " still in use";
        highest = std::max(highest, index);
        ++creations[record.Type];
        break;
      }
      case 37: {  // select
        const std::uint32_t index = U32(record.Bytes, 8);
        // A set top bit marks a stock object, which has no slot in the file; any other index must
        // be live.
        EXPECT_TRUE((index & 0x80000000u) != 0 || live.count(index) == 1) << index;
        ++selected;
        break;
      }
      case 40:  // delete
        EXPECT_EQ(live.erase(U32(record.Bytes, 8)), 1u);
        break;
      default:
        break;
    }
  }
  EXPECT_TRUE(live.empty()) << "objects left at the end";
  // The count is a 16-bit field, and the mask drops the reserved half above it. Slot 0 counts too,
  // hence the + 1.
  EXPECT_EQ(U32(emf, 56) & 0xFFFF, highest + 1);
  EXPECT_EQ(creations[95], 1);  // the geometric dashed pen, its dash array inside
  EXPECT_EQ(creations[39], 1);  // the hatch
  EXPECT_EQ(creations[93], 1);  // the 8 x 8 pattern
  EXPECT_EQ(creations[82], 1);  // the font
  // Four objects give at least 8 selections: one puts each object in, another puts something else
  // in its place.
  EXPECT_GE(selected, 2 * (creations[95] + creations[39] + creations[93] + creations[82]));
  for (const TEmfRecord& record : records)
    if (record.Type == 95) {
      EXPECT_EQ(record.Bytes.size(), 52u + 4 * 4);
      EXPECT_EQ(U32(record.Bytes, 48), 4u);
      EXPECT_EQ(U32(record.Bytes, 52), 6u);
    }
}

TEST(EmfWriterTest, StateRecordsFollowTheChanges) {
  const std::vector<TEmfRecord> records = Records(WriteEmf(*SamplePage(), {0, 0, 100, 100}));
  // Keyed by record type. A 12-byte record holds one value after type and size; selections and
  // deletions land here too, under types not looked up. A missing type gives an empty list and
  // fails the comparison.
  std::map<std::uint32_t, std::vector<std::uint32_t>> values;
  for (const TEmfRecord& record : records)
    if (record.Bytes.size() == 12) values[record.Type].push_back(U32(record.Bytes, 8));
  // Each mode is written once at the start and once per change.
  EXPECT_EQ(values[24], (std::vector<std::uint32_t>{0x000000, 0x123456}));  // text colour
  EXPECT_EQ(values[18], (std::vector<std::uint32_t>{OPAQUE, TRANSPARENT}));
  EXPECT_EQ(values[20], (std::vector<std::uint32_t>{R2_COPYPEN, R2_NOTXORPEN}));
  EXPECT_EQ(values[19], (std::vector<std::uint32_t>{ALTERNATE, WINDING}));
}

TEST(EmfWriterTest, PointsAreSixteenBitWhenTheyFit) {
  const std::vector<TEmfRecord> records = Records(WriteEmf(*SamplePage(), {0, 0, 100, 100}));
  std::vector<std::uint32_t> polys;
  for (const TEmfRecord& record : records)
    if (record.Type == 86 || record.Type == 87 || record.Type == 3 || record.Type == 4) {
      polys.push_back(record.Type);
      const std::uint32_t count = U32(record.Bytes, 24);
      // Types 86 and 87 store a point in 4 bytes, types 3 and 4 in 8. The star takes 28 + 4 x 5 =
      // 48 bytes, the wide polyline 28 + 8 x 3 = 52.
      const std::size_t pointSize = record.Type >= 86 ? 4 : 8;
      EXPECT_EQ(record.Bytes.size(), 28 + pointSize * count);
    }
  EXPECT_EQ(polys, (std::vector<std::uint32_t>{86, 4}));  // the star short, the wide polyline long
}

TEST(EmfWriterTest, ClipsAreRectangleLists) {
  const std::vector<TEmfRecord> records = Records(WriteEmf(*SamplePage(), {0, 0, 100, 100}));
  std::vector<std::vector<TRect32>> clips;
  for (const TEmfRecord& record : records) {
    if (record.Type != 75) continue;
    EXPECT_EQ(U32(record.Bytes, 12), 5u);  // RGN_COPY
    const std::uint32_t dataSize = U32(record.Bytes, 8);
    std::vector<TRect32> rects;
    // With the copy mode, a data size of 0 removes the clip; it is noted as an empty list.
    if (dataSize > 0) {
      // The region data starts at 16 with a 32-byte header, its third field the rectangle count.
      // One rectangle makes 32 + 16 = 48 bytes of data.
      const std::uint32_t count = U32(record.Bytes, 16 + 8);
      EXPECT_EQ(dataSize, 32 + 16 * count);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 16 + 32 + 16 * i;
        rects.push_back({I32(record.Bytes, at), I32(record.Bytes, at + 4), I32(record.Bytes, at + 8),
                         I32(record.Bytes, at + 12)});
      }
    }
    clips.push_back(rects);
  }
  // None at the start, the rectangle, none again.
  EXPECT_EQ(clips, (std::vector<std::vector<TRect32>>{{}, {{5, 5, 150, 95}}, {}}));
}

// A region of a billion slanted rows is written as far as the page shows it.
TEST(EmfWriterTest, FarRegionsAreCutToThePage) {
  TRecordingContext dc(200, 100);
  // Only the flat edge at row 20 crosses the page: in rows 0 to 19 the slanted sides are nearly a
  // billion units out, which leaves {0, 0, 200, 20}.
  const TPoint32 triangle[] = {{-1'000'000'000, 20}, {1'000'000'000, 20}, {0, -1'000'000'000}};
  const auto far = std::make_shared<const TRegion>(TRegion::FromPolygon(triangle, TRegionFillRule::Alternate));
  dc.SelectClipRegion(far);
  dc.Rectangle(0, 0, 10, 10);
  dc.FillRegion(far, StockBrush(BLACK_BRUSH));
  std::vector<std::vector<std::int32_t>> regions;  // the first rectangle of each region record
  for (const TEmfRecord& record : Records(WriteEmf(*dc.Finish(), {0, 0, 100, 100}))) {
    // Where the region data starts: after size and mode in a clip record, after bounds, size and
    // brush index in a fill record.
    const std::size_t data = record.Type == 75 ? 16 : record.Type == 71 ? 32 : 0;  // EXTSELECTCLIPRGN, FILLRGN
    // Also passes over a clip record without data, such as one that sets no clip.
    if (data == 0 || record.Bytes.size() < data + 48) continue;
    EXPECT_EQ(U32(record.Bytes, data + 8), 1u) << "rectangles in record " << record.Type;
    regions.push_back({I32(record.Bytes, data + 32), I32(record.Bytes, data + 36), I32(record.Bytes, data + 40),
                       I32(record.Bytes, data + 44)});
  }
  EXPECT_EQ(regions, (std::vector<std::vector<std::int32_t>>{{0, 0, 200, 20}, {0, 0, 200, 20}}));
}

TEST(EmfWriterTest, EmptyPageIsHeaderAndEof) {
  TRecordingContext dc(10, 10);
  const std::string emf = WriteEmf(*dc.Finish(), {0, 0, 265, 265});
  const std::vector<TEmfRecord> records = Records(emf);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.front().Type, 1u);
  EXPECT_EQ(records.back().Type, 14u);
  EXPECT_EQ(I32(emf, 16), -1);  // nothing drawn: empty bounds
  // No object was created, yet slot 0 still counts.
  EXPECT_EQ(U32(emf, 56) & 0xFFFF, 1u);
}

TEST(EmfWriterTest, FiguresCarryTheCallsValues) {
  TRecordingContext dc(100, 100);
  dc.MoveTo(1, 2);
  dc.LineTo(30, 40);
  dc.Rectangle(1, 2, 3, 4);
  dc.Ellipse(5, 6, 7, 8);
  dc.RoundRect(1, 2, 30, 40, 5, 6);
  dc.Arc({0, 0, 50, 50}, {50, 25}, {25, 0});
  dc.Pie({0, 0, 50, 50}, {25, 0}, {50, 25});
  dc.Chord({0, 0, 50, 50}, {0, 25}, {50, 25});
  const std::vector<std::pair<std::uint32_t, std::vector<std::int32_t>>> expected{
      {27, {1, 2}},  {54, {30, 40}},  {43, {1, 2, 3, 4}},  {42, {5, 6, 7, 8}},  {44, {1, 2, 30, 40, 5, 6}},
      {45, {0, 0, 50, 50, 50, 25, 25, 0}},  {47, {0, 0, 50, 50, 25, 0, 50, 25}},  {46, {0, 0, 50, 50, 0, 25, 50, 25}}};
  std::vector<std::pair<std::uint32_t, std::vector<std::int32_t>>> figures;
  for (const TEmfRecord& record : Records(WriteEmf(*dc.Finish(), {0, 0, 100, 100}))) {
    // Skips the header, state records and EOF. The figures left are compared as one list, so a
    // missing, repeated or reordered one fails.
    if (std::none_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first == record.Type; })) continue;
    std::vector<std::int32_t> values;
    for (std::size_t at = 8; at < record.Bytes.size(); at += 4) values.push_back(I32(record.Bytes, at));
    figures.emplace_back(record.Type, values);
  }
  EXPECT_EQ(figures, expected);
}

// Text as UTF-16 with the run's advances: one per unit, the second unit of a surrogate pair 0,
// summing to the run's width; colours resolved, system colours through the scheme.
TEST(EmfWriterTest, TextIsUtf16WithTheRunsAdvances) {
  TRecordingContext dc(400, 100);
  TFontSelection font(dc, CreateFont({"Liberation Sans", -20, 0, 400, false, false, false, 1}));
  dc.SetTextColor(SystemColor(15));
  // Asks for the current position to be used and moved; the file must carry only the baseline
  // flag, with the recorded origin.
  dc.SetTextAlign(TA_UPDATECP | TA_BASELINE);
  // The literal is split after \xBC because a hex escape takes every hex digit that follows, and
  // "d" is one.
  const std::string text = "AV S\xC3\xBC" "d \xF0\x9D\x84\x9E!";  // "AV Süd 𝄞!"
  ExtTextOut(dc, 10, 50, ETO_OPAQUE, TRect32{5, 20, 300, 60}, text);
  // Kept in a variable because the pointer found below points into the list, which must outlive
  // the comparisons.
  const TDisplayListPtr list = dc.Finish();
  const TTextDraw* recorded = nullptr;
  for (const TPrimitive& primitive : list->Primitives())
    if (const auto* draw = std::get_if<TTextDraw>(&primitive.Body)) recorded = draw;
  ASSERT_NE(recorded, nullptr);
  ASSERT_NE(recorded->Run, nullptr);

  const std::vector<TEmfRecord> records = Records(WriteEmf(*list, {0, 0, 100, 100}));
  const TEmfRecord* textRecord = nullptr;
  std::vector<std::uint32_t> textColors, aligns;
  for (const TEmfRecord& record : records) {
    if (record.Type == 84) textRecord = &record;
    if (record.Type == 24) textColors.push_back(U32(record.Bytes, 8));
    if (record.Type == 22) aligns.push_back(U32(record.Bytes, 8));
  }
  ASSERT_NE(textRecord, nullptr);
  // One colour and one alignment, where the sample page gives two values a mode: here both are set
  // before the only figure, so no default is written first.
  EXPECT_EQ(textColors, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(ResolveColor(SystemColor(15)))}));
  EXPECT_EQ(aligns, (std::vector<std::uint32_t>{TA_BASELINE}));  // origins are final: no current position
  const std::string& bytes = textRecord->Bytes;
  EXPECT_EQ((TPoint32{I32(bytes, 36), I32(bytes, 40)}), recorded->Origin);
  const std::uint32_t count = U32(bytes, 44);
  const std::u16string expected = u"AV S\u00FCd \U0001D11E!";
  ASSERT_EQ(count, expected.size());
  EXPECT_EQ(U32(bytes, 52), std::uint32_t{ETO_OPAQUE});
  EXPECT_EQ((TRect32{I32(bytes, 56), I32(bytes, 60), I32(bytes, 64), I32(bytes, 68)}), (TRect32{5, 20, 300, 60}));
  const std::uint32_t stringAt = U32(bytes, 48);
  const std::uint32_t advancesAt = U32(bytes, 72);
  EXPECT_EQ(advancesAt % 4, 0u);
  ASSERT_LE(advancesAt + 4 * count, bytes.size());
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + stringAt), count), expected);
  std::int32_t sum = 0;
  std::vector<std::int32_t> advances;
  for (std::uint32_t i = 0; i < count; ++i) advances.push_back(I32(bytes, advancesAt + 4 * i)), sum += advances.back();
  EXPECT_EQ(sum, recorded->Run->Width);
  // Ten units in all: the pair takes indexes 7 and 8 and "!" takes 9, so count - 2 is the pair's
  // second half.
  EXPECT_EQ(advances[count - 2], 0);  // the low surrogate
  EXPECT_GT(advances[0], 0);
}

}  // namespace
}  // namespace varnik
