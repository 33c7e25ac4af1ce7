// Enhanced metafile records written from a display list. Only what the list can hold is written;
// every record is a multiple of 4 bytes, sizes and counts are patched into the header at the end.
#include "graphics/device/EmfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "core/text/Utf8.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/device/SystemColors.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// Record types.
enum : std::uint32_t {
  // These numbers belong to the metafile format and open the records in the file, so they must not
  // be renumbered; their order here is free.
  EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_EOF = 14, EMR_SETPIXELV = 15,
  EMR_SETBRUSHORGEX = 13, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21, EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_ARC = 45,
  EMR_CHORD = 46, EMR_PIE = 47, EMR_LINETO = 54, EMR_FILLRGN = 71, EMR_INVERTRGN = 73,
  EMR_EXTSELECTCLIPRGN = 75, EMR_BITBLT = 76, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87, EMR_CREATEMONOBRUSH = 93,
  EMR_EXTCREATEPEN = 95, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116,
};

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x00010000;
// Eight bytes of type and size plus 100 bytes of fields. WriteHeader must produce exactly this
// many, because the space is reserved before anything is drawn.
constexpr std::uint32_t kHeaderSize = 108;
// This bit marks a stock object: 0x80000007 is the stock black pen, while plain 7 would be slot 7
// of the handle table.
constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t kRegionCopy = 5;  // RGN_COPY
constexpr std::uint32_t kDibRgbColors = 0;
constexpr std::uint32_t kDibPalMono = 2;
constexpr std::uint32_t kGraphicsModeCompatible = 1;
constexpr std::uint8_t kSourceAlpha = 1;  // AC_SRC_ALPHA

// The platform's stock object numbers.
constexpr std::uint32_t kStockWhiteBrush = 0, kStockBlackBrush = 4, kStockNullBrush = 5, kStockWhitePen = 6,
                        kStockBlackPen = 7, kStockNullPen = 8, kStockSystemFont = 13;

// Records hold plain RGB: system colours are resolved through the standard scheme.
std::uint32_t ColorOf(TColorRef Color) { return static_cast<std::uint32_t>(ResolveColor(Color)) & 0xFFFFFF; }

// Bytes of one record, little-endian; Finish pads to 4 and writes the size.
class TRecord {
 public:
  // The zero holds the place of the record's size at offset 4, which Finish fills in.
  explicit TRecord(std::uint32_t Type) { Put(Type), Put(std::uint32_t{0}); }

  // The argument's type selects the overload and so the bytes written, which is why constants are
  // passed as typed zeros. One-byte and two-byte fields need Put8 and Put16.
  void Put(std::uint32_t Value) { Bytes(&Value, 4); }
  void Put(std::int32_t Value) { Bytes(&Value, 4); }
  void Put(float Value) { Bytes(&Value, 4); }
  void Put16(std::int16_t Value) { Bytes(&Value, 2); }
  void Put8(std::uint8_t Value) { FData.push_back(static_cast<char>(Value)); }
  void Put(TPoint32 Point) { Put(Point.x), Put(Point.y); }
  void Put(const TRect32& Rect) { Put(Rect.left), Put(Rect.top), Put(Rect.right), Put(Rect.bottom); }
  void Bytes(const void* Data, std::size_t Count) { FData.append(static_cast<const char*>(Data), Count); }
  // Rounds up to a multiple of 4: 6 bytes become 8, and 8 stay 8.
  void Pad() { FData.resize((FData.size() + 3) & ~std::size_t{3}, '\0'); }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(FData.size()); }
  // Patches a 32-bit value written before.
  void At(std::size_t Offset, std::uint32_t Value) { std::memcpy(FData.data() + Offset, &Value, 4); }
  // Padding comes first, since the stored size has to count it. The reference points into the
  // record and lasts as long as the record does.
  const std::string& Finish() {
    Pad();
    At(4, Size());
    return FData;
  }

 private:
  std::string FData;
};

static_assert(std::endian::native == std::endian::little, "EMF records are written from memory as little-endian");

// Inclusive bounds of points, as records carry them.
TRect32 InclusiveBounds(std::span<const TPoint32> Points) {
  // No points give an inverted box, right below left, which Include ignores.
  if (Points.empty()) return {0, 0, -1, -1};
  TRect32 box{Points[0].x, Points[0].y, Points[0].x, Points[0].y};
  for (const TPoint32 p : Points) {
    box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

bool FitsIn16Bits(std::span<const TPoint32> Points) {
  constexpr std::int32_t low = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t high = std::numeric_limits<std::int16_t>::max();
  return std::all_of(Points.begin(), Points.end(),
                     [](TPoint32 p) { return p.x >= low && p.x <= high && p.y >= low && p.y <= high; });
}

// The region data: header and rectangles (right and bottom exclusive, as the platform's regions).
void PutRegionData(TRecord& Record, const std::vector<TRect32>& Rects) {
  // The bounds start from the first rectangle, not from zero, so a region away from the origin is
  // not stretched to it. {5,5,10,8} and {20,6,30,9} give {5,5,30,9}.
  TRect32 bounds{0, 0, 0, 0};
  if (!Rects.empty()) {
    bounds = Rects.front();
    for (const TRect32& r : Rects) {
      bounds.left = std::min(bounds.left, r.left), bounds.top = std::min(bounds.top, r.top);
      bounds.right = std::max(bounds.right, r.right), bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
  }
  Record.Put(std::uint32_t{32});  // header size
  Record.Put(std::uint32_t{1});   // RDH_RECTANGLES
  Record.Put(static_cast<std::uint32_t>(Rects.size()));
  Record.Put(static_cast<std::uint32_t>(Rects.size() * 16));
  Record.Put(bounds);
  for (const TRect32& r : Rects) Record.Put(r);
}

// Must match what PutRegionData writes: a 32-byte header and 16 bytes a rectangle, so two
// rectangles take 64.
std::uint32_t RegionDataSize(const std::vector<TRect32>& Rects) { return static_cast<std::uint32_t>(32 + 16 * Rects.size()); }

// {10,10,20,15} covers columns 10 to 19 and rows 10 to 14, giving {10,10,19,14}. A box of no width
// or height comes out inverted, and Include skips it.
TRect32 InclusiveOf(const TRect32& Box) { return {Box.left, Box.top, Box.right - 1, Box.bottom - 1}; }

// A device-independent bitmap: 32 bits a pixel, rows bottom up, the alpha byte as the bitmap
// holds it (0xFF for RGB, premultiplied for ARGB).
struct TDib {
  std::string Info;  // BITMAPINFOHEADER
  std::string Bits;
};

TDib DibOf(const TBitmap& Source) {
  // A one-bit mask is turned into RGB first, so the loop below copies 32-bit pixels whatever the
  // source format.
  const TBitmap pixels = Source.Format() == TPixelFormat::Mask1 ? Source.Converted(TPixelFormat::Rgb24) : Source;
  TDib dib;
  const std::int32_t width = pixels.Width();
  const std::int32_t height = pixels.Height();
  // The header is put together from pieces of 4, 8, 4 and 24 bytes, which add up to the 40 stated
  // in its first field.
  const std::uint32_t header[] = {40};
  dib.Info.append(reinterpret_cast<const char*>(header), 4);
  // A positive height declares the rows bottom up, so the pixel loop has to start with the last
  // row.
  const std::int32_t sizes[] = {width, height};
  dib.Info.append(reinterpret_cast<const char*>(sizes), 8);
  const std::uint16_t planes[] = {1, 32};
  dib.Info.append(reinterpret_cast<const char*>(planes), 4);
  const std::uint32_t rest[] = {0 /*BI_RGB*/, static_cast<std::uint32_t>(width) * 4 * static_cast<std::uint32_t>(height),
                                0, 0, 0, 0};
  dib.Info.append(reinterpret_cast<const char*>(rest), sizeof rest);
  dib.Bits.reserve(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
  for (std::int32_t y = height - 1; y >= 0; --y)
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels.Pixel(x, y);
      dib.Bits.append(reinterpret_cast<const char*>(&pixel), 4);
    }
  return dib;
}

// Turns a display list into one metafile: the list calls Play for its primitives, each Play first
// brings the state up to date through Select and then appends records, and Finish closes the file.
// Objects, bounds and record counts gather in the fields along the way, and the header is written
// from them at the end. A writer serves one list, since Finish moves the file out.
class TEmfWriter final : public IDisplayListPlayer {
 public:
  TEmfWriter(const TDisplayList& List, const TRect32& Frame, std::optional<TRect32> Bounds)
      : FPageWidth(List.Width()), FPageHeight(List.Height()), FFixedBounds(Bounds) {
    // Zeros stand in for the header until its totals are known, so the records that follow already
    // lie at their final offsets.
    FFile.assign(kHeaderSize, '\0');
    FFrame = Frame;
    // The header counts as a record itself.
    ++FRecords;
  }

  void Play(const TDrawState& State, const TFigure& Figure) override {
    Select(State);
    switch (Figure.Kind) {
      case TFigureKind::Line: Line(Figure.Points); break;
      // The last argument is how many points the figure needs: two for the box, a third for the
      // corner size of a rounded rectangle, and two radials for arcs, pies and chords.
      case TFigureKind::Rectangle: Box(EMR_RECTANGLE, Figure.Points, 2); break;
      case TFigureKind::Ellipse: Box(EMR_ELLIPSE, Figure.Points, 2); break;
      case TFigureKind::RoundRect: Box(EMR_ROUNDRECT, Figure.Points, 3); break;
      case TFigureKind::Arc: Box(EMR_ARC, Figure.Points, 4); break;
      case TFigureKind::Pie: Box(EMR_PIE, Figure.Points, 4); break;
      case TFigureKind::Chord: Box(EMR_CHORD, Figure.Points, 4); break;
      case TFigureKind::Polygon: Poly(EMR_POLYGON16, EMR_POLYGON, Figure.Points); break;
      case TFigureKind::Polyline: Poly(EMR_POLYLINE16, EMR_POLYLINE, Figure.Points); break;
    }
  }

  void Play(const TDrawState& State, const TPixelRun& Run) override {
    Select(State);
    // The colour comes from the run, not from the state. A pixel costs a 20-byte record: type,
    // size, x, y and colour.
    for (const TPoint32 pixel : Run.Pixels) {
      TRecord record(EMR_SETPIXELV);
      record.Put(pixel);
      record.Put(ColorOf(Run.Color));
      Write(record);
      Include({pixel.x, pixel.y, pixel.x, pixel.y});
    }
  }

  void Play(const TDrawState& State, const TTextDraw& Text) override;

  void Play(const TDrawState& State, const TBitmapDraw& Draw) override {
    Select(State);
    Include(InclusiveOf(Draw.Dest));
    // Without a bitmap the Kind is not looked at; the raster operation works with the selected
    // brush alone.
    if (!Draw.Bitmap) return PatternBlit(Draw);
    const TDib dib = DibOf(*Draw.Bitmap);
    switch (Draw.Kind) {
      // Both kinds go out as a stretch record, which carries source and destination sizes
      // separately; for a plain blit they may simply be equal.
      case TBitmapDrawKind::Blit:
      case TBitmapDrawKind::Stretch: return StretchDib(Draw, dib);
      case TBitmapDrawKind::Transparent:
      case TBitmapDrawKind::AlphaBlend: return Blend(Draw, dib);
    }
  }

  void Play(const TDrawState& State, const TRegionFill& Fill) override {
    Select(State);
    if (!Fill.Region) return;
    const TRegion region = OnPage(*Fill.Region);
    const std::vector<TRect32> rects = region.Rects();
    // A region wholly off the page leaves no rectangles, and then neither a record nor a brush is
    // written.
    if (rects.empty()) return;
    const TRect32 bounds = InclusiveOf(region.BoundingBox());
    Include(bounds);
    TRecord record(Fill.Invert ? EMR_INVERTRGN : EMR_FILLRGN);
    record.Put(bounds);
    record.Put(RegionDataSize(rects));
    // A brush other than the selected one lives for this record only.
    std::optional<std::uint32_t> ownBrush;
    if (!Fill.Invert) {
      // CreateBrush appends its record to the file at once, while the fill is still in its own
      // buffer until Write. So the brush comes before the fill that uses it, and its deletion
      // after.
      if (Fill.Brush && !(*Fill.Brush == *State.Brush)) ownBrush = CreateBrush(Fill.Brush);
      record.Put(ownBrush ? *ownBrush : FBrush.Index);
    }
    PutRegionData(record, rects);
    Write(record);
    if (ownBrush) Delete(*ownBrush);
  }

  // Call once, after the last primitive. The order is fixed: the deletions are records too, the
  // end record must come last, and the header counts them all.
  std::string Finish() {
    // Selected objects are deleted before the end, as a well-formed metafile does.
    for (TObject* object : {&FPen, &FBrush, &FFont}) ReleaseObject(*object, StockIndexFor(*object));
    TRecord eof(EMR_EOF);
    eof.Put(std::uint32_t{0});  // palette entries
    eof.Put(std::uint32_t{16});  // their offset
    eof.Put(std::uint32_t{20});  // the size of this record, last
    Write(eof);
    WriteHeader();
    return std::move(FFile);
  }

 private:
  // A created object (Index >= 1) or a stock one (kStockObject | n); Value the selection it stands for.
  struct TObject {
    std::uint32_t Index = 0;
    bool Created = false;
  };

  void Write(TRecord& Record) {
    FFile += Record.Finish();
    ++FRecords;
  }

  void Include(const TRect32& Box) {
    // Empty boxes arrive inverted and must not widen the bounds.
    if (Box.right < Box.left || Box.bottom < Box.top) return;
    if (!FBounds) FBounds = Box;
    FBounds->left = std::min(FBounds->left, Box.left), FBounds->top = std::min(FBounds->top, Box.top);
    FBounds->right = std::max(FBounds->right, Box.right), FBounds->bottom = std::max(FBounds->bottom, Box.bottom);
  }

  void Simple(std::uint32_t Type, std::uint32_t Value) {
    TRecord record(Type);
    record.Put(Value);
    Write(record);
  }

  // ---- state ----

  void Select(const TDrawState& State) {
    // The list interns its states, but neighbouring primitives often share one; then nothing is
    // written.
    if (FState && *FState == State) return;
    // A new file has no state to compare with, so the first primitive writes the whole state and
    // does not rely on a playback device's defaults.
    const bool first = !FState.has_value();
    // Tests one field through a member pointer. On the first call the short circuit keeps it from
    // reading the empty FState.
    const auto changed = [&](auto member) { return first || (*FState).*member != State.*member; };
    if (first || !SameHandle(FState->Pen, State.Pen)) SelectPen(State.Pen);
    if (first || !SameHandle(FState->Brush, State.Brush)) SelectBrush(State.Brush);
    if (first || !SameHandle(FState->Font, State.Font)) SelectFont(State.Font);
    if (changed(&TDrawState::TextColor)) Simple(EMR_SETTEXTCOLOR, ColorOf(State.TextColor));
    if (changed(&TDrawState::BackgroundColor)) Simple(EMR_SETBKCOLOR, ColorOf(State.BackgroundColor));
    if (changed(&TDrawState::BackgroundMode)) Simple(EMR_SETBKMODE, static_cast<std::uint32_t>(State.BackgroundMode));
    if (changed(&TDrawState::Mix)) Simple(EMR_SETROP2, static_cast<std::uint32_t>(State.Mix));
    if (changed(&TDrawState::FillMode)) Simple(EMR_SETPOLYFILLMODE, static_cast<std::uint32_t>(State.FillMode));
    if (changed(&TDrawState::StretchMode)) Simple(EMR_SETSTRETCHBLTMODE, static_cast<std::uint32_t>(State.StretchMode));
    // Text origins are recorded where they ended up: playback must not move them to its own
    // current position.
    if (changed(&TDrawState::TextAlign)) Simple(EMR_SETTEXTALIGN, State.TextAlign & ~std::uint32_t{TA_UPDATECP});
    if (changed(&TDrawState::BrushOrigin)) {
      TRecord record(EMR_SETBRUSHORGEX);
      record.Put(State.BrushOrigin);
      Write(record);
    }
    // Either clip field can change the outcome, so both are compared, and one record replaces the
    // whole clip.
    if (first || FState->ClipRect != State.ClipRect || FState->ClipRegion != State.ClipRegion) SelectClip(State);
    // Stored last, because the comparisons above need the previous state.
    FState = State;
  }

  template <typename Handle>
  static bool SameHandle(const Handle& A, const Handle& B) {
    return A == B || (A && B && *A == *B);
  }

  void SelectPen(const TPen& Pen) {
    std::uint32_t index = 0;
    bool created = false;
    // Stock pens are recognised by handle and need no slot in the table. Another pen, even one
    // that looks the same, is created; no pen at all stands for the black one.
    if (!Pen || Pen == StockPen(BLACK_PEN)) index = kStockObject | kStockBlackPen;
    else if (Pen == StockPen(WHITE_PEN)) index = kStockObject | kStockWhitePen;
    else if (Pen == StockPen(NULL_PEN)) index = kStockObject | kStockNullPen;
    else index = CreatePen(*Pen), created = true;
    Replace(FPen, {index, created});
  }

  void SelectBrush(const TBrush& Brush) {
    std::uint32_t index = 0;
    bool created = false;
    // No brush selects the white stock brush, as no pen selects the black pen.
    if (!Brush || Brush == StockBrush(WHITE_BRUSH)) index = kStockObject | kStockWhiteBrush;
    else if (Brush == StockBrush(BLACK_BRUSH)) index = kStockObject | kStockBlackBrush;
    else if (Brush == StockBrush(NULL_BRUSH)) index = kStockObject | kStockNullBrush;
    else index = CreateBrush(Brush), created = true;
    Replace(FBrush, {index, created});
  }

  void SelectFont(const TFont& Font) {
    if (!Font || Font == StockFont(SYSTEM_FONT)) return Replace(FFont, {kStockObject | kStockSystemFont, false});
    Replace(FFont, {CreateFont(*Font), true});
  }

  // Selects the new object, then deletes the one it replaces.
  void Replace(TObject& Slot, TObject Object) {
    // The new object is selected before the old one is deleted, so the object being deleted is no
    // longer in use. As the new one was created while the old still held its slot, the two have
    // different indices.
    Simple(EMR_SELECTOBJECT, Object.Index);
    if (Slot.Created) Delete(Slot.Index);
    Slot = Object;
  }

  // At the end: the stock object goes back in, the created one is deleted.
  void ReleaseObject(TObject& Slot, std::uint32_t Stock) {
    // A stock object has no slot to give back, so nothing is written for it.
    if (!Slot.Created) return;
    Replace(Slot, {Stock, false});
  }

  std::uint32_t StockIndexFor(const TObject& Slot) const {
    // The slot is told apart by its address, so this works for the writer's own three fields and
    // not for copies of them.
    if (&Slot == &FPen) return kStockObject | kStockBlackPen;
    if (&Slot == &FBrush) return kStockObject | kStockWhiteBrush;
    return kStockObject | kStockSystemFont;
  }

  // The lowest free slot of the handle table; slot 0 is the metafile's own.
  std::uint32_t NewIndex() {
    // With slots 0, 1 and 3 in use, the search from slot 1 finds 2; with 0 to 3 in use it ends
    // behind the last, and the table grows by slot 4.
    const auto free = std::find(FUsed.begin() + 1, FUsed.end(), false);
    // Taken before push_back, which can invalidate the iterator.
    const auto index = static_cast<std::uint32_t>(free - FUsed.begin());
    if (free == FUsed.end()) FUsed.push_back(true);
    else *free = true;
    return index;
  }

  void Delete(std::uint32_t Index) {
    Simple(EMR_DELETEOBJECT, Index);
    // The entry is freed but not removed, so the table's size stays the highest number of slots
    // used at once, which the header reports.
    FUsed[Index] = false;
  }

  std::uint32_t CreatePen(const TLogPen& Pen) {
    const std::uint32_t index = NewIndex();
    // The short pen record has no room for dash lengths or geometric styles; pens with either take
    // the extended one.
    const bool extended = (Pen.Style & PS_GEOMETRIC) != 0 || (Pen.Style & 0xF) == PS_USERSTYLE;
    if (!extended) {
      TRecord record(EMR_CREATEPEN);
      record.Put(index);
      record.Put(Pen.Style);
      // The record stores the width as a point whose y is not used.
      record.Put(TPoint32{Pen.Width, 0});
      record.Put(ColorOf(Pen.Color));
      Write(record);
      return index;
    }
    const bool user = (Pen.Style & 0xF) == PS_USERSTYLE;
    TRecord record(EMR_EXTCREATEPEN);
    record.Put(index);
    for (int i = 0; i < 4; ++i) record.Put(std::uint32_t{0});  // no brush bitmap
    record.Put(Pen.Style);
    // The field is unsigned: a negative width would turn into a huge one.
    record.Put(static_cast<std::uint32_t>(std::max(Pen.Width, 0)));
    record.Put(std::uint32_t{BS_SOLID});
    record.Put(ColorOf(Pen.Color));
    record.Put(std::uint32_t{0});  // hatch
    // The count must equal the number of dash lengths that follow, so a pen without its own dashes
    // writes zero and none.
    record.Put(static_cast<std::uint32_t>(user ? Pen.Dashes.size() : 0));
    if (user)
      for (const std::uint32_t dash : Pen.Dashes) record.Put(dash);
    Write(record);
    return index;
  }

  std::uint32_t CreateBrush(const TBrush& Brush) {
    const std::uint32_t index = NewIndex();
    if (Brush->Style == BS_PATTERN) {
      // A monochrome DIB: index 0 takes the text colour, so a set pattern bit is written clear.
      TRecord record(EMR_CREATEMONOBRUSH);
      record.Put(index);
      record.Put(kDibPalMono);
      // Offsets from the record's start: 32 bytes of fixed fields, then 48 of bitmap info (a
      // 40-byte header and two 4-byte colours), so the bits begin at 80. They take 32 bytes, eight
      // rows of four.
      record.Put(std::uint32_t{32}), record.Put(std::uint32_t{48});  // bitmap info
      record.Put(std::uint32_t{80}), record.Put(std::uint32_t{32});  // bits
      record.Put(std::uint32_t{40}), record.Put(std::int32_t{8}), record.Put(std::int32_t{8});
      record.Put(std::uint32_t{1 | (1 << 16)});  // one plane, one bit
      record.Put(std::uint32_t{0}), record.Put(std::uint32_t{32});
      for (int i = 0; i < 4; ++i) record.Put(std::uint32_t{0});
      record.Put(std::uint32_t{0x000000}), record.Put(std::uint32_t{0xFFFFFF});
      // Rows run bottom up, and each is widened to the 4 bytes a DIB row is aligned to. A row of
      // 0xF0 is written as 0x0F followed by three zero bytes; narrowing before widening keeps
      // those zero.
      for (int row = 7; row >= 0; --row) record.Put(static_cast<std::uint32_t>(static_cast<std::uint8_t>(~Brush->Pattern[row])));
      Write(record);
      return index;
    }
    TRecord record(EMR_CREATEBRUSHINDIRECT);
    record.Put(index);
    record.Put(Brush->Style);
    record.Put(ColorOf(Brush->Color));
    record.Put(static_cast<std::uint32_t>(Brush->Hatch));
    Write(record);
    return index;
  }

  std::uint32_t CreateFont(const TLogFont& Font) {
    const std::uint32_t index = NewIndex();
    TRecord record(EMR_EXTCREATEFONTINDIRECTW);
    record.Put(index);
    // Width zero leaves the width to the font mapper.
    record.Put(Font.Height), record.Put(std::int32_t{0});
    // Written twice, as escapement and as orientation, so the characters turn with their line.
    record.Put(Font.Escapement), record.Put(Font.Escapement);
    record.Put(Font.Weight);
    record.Put8(Font.Italic), record.Put8(Font.Underline), record.Put8(Font.StrikeOut), record.Put8(Font.CharSet);
    for (int i = 0; i < 4; ++i) record.Put8(0);  // precisions, quality, pitch and family
    std::u16string face = Utf8ToUtf16(Font.FaceName);
    // Pads a short name with zeros and cuts a long one, so that exactly 64 bytes follow.
    face.resize(32, u'\0');
    face[31] = u'\0';  // at most 31 characters and the terminator
    record.Bytes(face.data(), 64);
    // The full name, style and the rest of the extended description stay empty.
    const std::string rest(320 - 92, '\0');
    record.Bytes(rest.data(), rest.size());
    Write(record);
    return index;
  }

  // A region as far as the page shows it: a huge one would give a rectangle for each of its rows.
  TRegion OnPage(const TRegion& Region) const {
    return FPageWidth > 0 && FPageHeight > 0 ? Region.ClippedTo({0, 0, FPageWidth, FPageHeight}) : Region;
  }

  void SelectClip(const TDrawState& State) {
    TRecord record(EMR_EXTSELECTCLIPRGN);
    std::vector<TRect32> rects;
    // The region wins when both clips are set.
    if (State.ClipRegion) rects = OnPage(*State.ClipRegion).Rects();
    else if (State.ClipRect) rects.push_back(*State.ClipRect);
    // No clip is written as size 0, which lifts the clipping. A region off the page is different:
    // it still writes a region header with no rectangles, so that nothing shows.
    const bool none = !State.ClipRegion && !State.ClipRect;
    record.Put(none ? 0u : RegionDataSize(rects));
    record.Put(kRegionCopy);
    if (!none) PutRegionData(record, rects);
    Write(record);
  }

  // ---- figures ----

  void Line(const std::vector<TPoint32>& Points) {
    // Uses the first two points; the move sets the starting position that the line record lacks.
    if (Points.size() < 2) return;
    TRecord move(EMR_MOVETOEX);
    move.Put(Points[0]);
    Write(move);
    TRecord line(EMR_LINETO);
    line.Put(Points[1]);
    Write(line);
    Include(InclusiveBounds(Points));
  }

  // The box from the first two points, then what follows them: a rounded rectangle's corner
  // size, the two radials of arcs, pies and chords.
  void Box(std::uint32_t Type, const std::vector<TPoint32>& Points, std::size_t Count) {
    // Too few points give no record, rather than a read past the end of the vector.
    if (Points.size() < Count) return;
    TRecord record(Type);
    const TRect32 box{Points[0].x, Points[0].y, Points[1].x, Points[1].y};
    record.Put(box);
    for (std::size_t i = 2; i < Count; ++i) record.Put(Points[i]);
    Write(record);
    Include(InclusiveOf(box));
  }

  // 16-bit points when every point fits, else the 32-bit record.
  void Poly(std::uint32_t Short, std::uint32_t Long, const std::vector<TPoint32>& Points) {
    if (Points.empty()) return;
    // One point outside the range switches the whole figure to the long record, since a record
    // holds one size of point. For 100 points that is 828 bytes instead of 428.
    const bool small = FitsIn16Bits(Points);
    TRecord record(small ? Short : Long);
    const TRect32 bounds = InclusiveBounds(Points);
    record.Put(bounds);
    record.Put(static_cast<std::uint32_t>(Points.size()));
    for (const TPoint32 p : Points) {
      if (small) record.Put16(static_cast<std::int16_t>(p.x)), record.Put16(static_cast<std::int16_t>(p.y));
      else record.Put(p);
    }
    Write(record);
    Include(bounds);
  }

  // ---- bitmaps ----

  static void PutIdentity(TRecord& Record) {
    // The order is the platform's transform: the 2 by 2 matrix, then the two offsets, 24 bytes in
    // all.
    for (const float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) Record.Put(value);
  }

  void PatternBlit(const TBitmapDraw& Draw) {
    TRecord record(EMR_BITBLT);
    record.Put(InclusiveOf(Draw.Dest));
    record.Put(Draw.Dest.left), record.Put(Draw.Dest.top);
    record.Put(Draw.Dest.right - Draw.Dest.left), record.Put(Draw.Dest.bottom - Draw.Dest.top);
    record.Put(Draw.Rop);
    record.Put(std::int32_t{0}), record.Put(std::int32_t{0});
    PutIdentity(record);
    record.Put(std::uint32_t{0}), record.Put(kDibRgbColors);
    for (int i = 0; i < 4; ++i) record.Put(std::uint32_t{0});  // no source bitmap
    Write(record);
  }

  void StretchDib(const TBitmapDraw& Draw, const TDib& Dib) {
    // The bitmap info starts right behind the fixed fields: 8 bytes of type and size and 72 of
    // fields. A field added or dropped below changes this number and the offsets built on it.
    constexpr std::uint32_t fixed = 80;
    TRecord record(EMR_STRETCHDIBITS);
    record.Put(InclusiveOf(Draw.Dest));
    record.Put(Draw.Dest.left), record.Put(Draw.Dest.top);
    record.Put(Draw.SourceBox.left);
    // The source box is counted from the top and this field from the bottom: in a bitmap 100 high,
    // a box from 10 to 30 starts at 100 - 30 = 70.
    record.Put(Draw.Bitmap->Height() - Draw.SourceBox.bottom);  // DIB rows run bottom up
    record.Put(Draw.SourceBox.right - Draw.SourceBox.left), record.Put(Draw.SourceBox.bottom - Draw.SourceBox.top);
    record.Put(fixed), record.Put(static_cast<std::uint32_t>(Dib.Info.size()));
    record.Put(fixed + static_cast<std::uint32_t>(Dib.Info.size())), record.Put(static_cast<std::uint32_t>(Dib.Bits.size()));
    record.Put(kDibRgbColors);
    record.Put(Draw.Rop);
    record.Put(Draw.Dest.right - Draw.Dest.left), record.Put(Draw.Dest.bottom - Draw.Dest.top);
    record.Bytes(Dib.Info.data(), Dib.Info.size());
    record.Bytes(Dib.Bits.data(), Dib.Bits.size());
    Write(record);
  }

  // Transparent blits and alpha blends share one layout; the fifth field is the transparent
  // colour or the blend function.
  void Blend(const TBitmapDraw& Draw, const TDib& Dib) {
    // Counts the fixed fields of both record kinds: they differ in one 4-byte field, so the bitmap
    // begins at the same offset in either.
    constexpr std::uint32_t fixed = 108;
    const bool alpha = Draw.Kind == TBitmapDrawKind::AlphaBlend;
    TRecord record(alpha ? EMR_ALPHABLEND : EMR_TRANSPARENTBLT);
    record.Put(InclusiveOf(Draw.Dest));
    record.Put(Draw.Dest.left), record.Put(Draw.Dest.top);
    record.Put(Draw.Dest.right - Draw.Dest.left), record.Put(Draw.Dest.bottom - Draw.Dest.top);
    if (alpha) {
      const bool ownAlpha = Draw.Bitmap->Format() == TPixelFormat::Argb32;
      // The four bytes are operation, flags, constant alpha and alpha format. The last is set only
      // for a bitmap with its own alpha; otherwise the constant alpha alone applies.
      record.Put8(0), record.Put8(0), record.Put8(Draw.Alpha), record.Put8(ownAlpha ? kSourceAlpha : 0);
    } else {
      record.Put(ColorOf(Draw.TransparentColor));
    }
    // Written from the top as it stands, without the flip StretchDib makes: here the box is
    // measured on the source as a drawing surface, not on stored rows.
    record.Put(Draw.SourceBox.left), record.Put(Draw.SourceBox.top);
    PutIdentity(record);
    record.Put(std::uint32_t{0}), record.Put(kDibRgbColors);
    record.Put(fixed), record.Put(static_cast<std::uint32_t>(Dib.Info.size()));
    record.Put(fixed + static_cast<std::uint32_t>(Dib.Info.size())), record.Put(static_cast<std::uint32_t>(Dib.Bits.size()));
    record.Put(Draw.SourceBox.right - Draw.SourceBox.left), record.Put(Draw.SourceBox.bottom - Draw.SourceBox.top);
    record.Bytes(Dib.Info.data(), Dib.Info.size());
    record.Bytes(Dib.Bits.data(), Dib.Bits.size());
    Write(record);
  }

  // ---- header ----

  void WriteHeader() {
    TRecord header(EMR_HEADER);
    // The caller's bounds win over those collected while drawing; with neither, the inverted box
    // says that nothing was drawn.
    TRect32 bounds = FFixedBounds.value_or(FBounds.value_or(TRect32{0, 0, -1, -1}));
    if (FBounds && !FFixedBounds) {  // what lies on the page
      // Drawing may reach beyond the page: on a page 800 wide, a right edge of 950 is cut to 799,
      // the last column. Bounds given by the caller are not cut.
      bounds.left = std::max(bounds.left, 0), bounds.top = std::max(bounds.top, 0);
      bounds.right = std::min(bounds.right, FPageWidth - 1), bounds.bottom = std::min(bounds.bottom, FPageHeight - 1);
    }
    header.Put(bounds);
    header.Put(FFrame);
    header.Put(kSignature);
    header.Put(kVersion);
    // The reserved header is already part of the file, so this is the final size. That holds
    // because the end record was written before.
    header.Put(static_cast<std::uint32_t>(FFile.size()));
    header.Put(FRecords);
    header.Put(static_cast<std::uint32_t>(FUsed.size()));  // handles: slot 0 and the created ones (uint16 + reserved)
    header.Put(std::uint32_t{0}), header.Put(std::uint32_t{0});  // no description
    header.Put(std::uint32_t{0});                                // no palette
    header.Put(ReferenceScreenCaps(HORZRES)), header.Put(ReferenceScreenCaps(VERTRES));
    header.Put(ReferenceScreenCaps(HORZSIZE)), header.Put(ReferenceScreenCaps(VERTSIZE));
    header.Put(std::uint32_t{0}), header.Put(std::uint32_t{0}), header.Put(std::uint32_t{0});  // no pixel format, no OpenGL
    // The same size in micrometres: 320 millimetres become 320000.
    header.Put(ReferenceScreenCaps(HORZSIZE) * 1000), header.Put(ReferenceScreenCaps(VERTSIZE) * 1000);
    const std::string& bytes = header.Finish();
    // Replaces the zeros with as many bytes, so no record moves.
    FFile.replace(0, kHeaderSize, bytes);
  }

  std::int32_t FPageWidth;
  std::int32_t FPageHeight;
  std::optional<TRect32> FFixedBounds;  // the caller's, else what was drawn
  TRect32 FFrame;
  std::string FFile;
  std::uint32_t FRecords = 0;
  std::optional<TRect32> FBounds;
  std::optional<TDrawState> FState;  // what the records have set so far
  TObject FPen, FBrush, FFont;
  std::vector<bool> FUsed{true};  // slot 0
};

// The run's advances per UTF-16 unit of its text: each glyph's advance goes to the first unit of
// its cluster, so the units' sum is the run's width.
std::vector<std::int32_t> AdvancesPerUnit(const TGlyphRun& Run, std::size_t Units) {
  // Maps a byte offset in the UTF-8 text to a UTF-16 unit, since clusters count bytes and the
  // record counts units. For an ASCII letter, a four-byte character and another letter, bytes 0, 1
  // and 5 map to units 0, 1 and 3.
  std::vector<std::size_t> unitAt(Run.Text.size() + 1, 0);
  std::size_t unit = 0;
  for (std::size_t byte = 0; byte < Run.Text.size(); ++byte) {
    unitAt[byte] = unit;
    const auto lead = static_cast<std::uint8_t>(Run.Text[byte]);
    if ((lead & 0xC0) != 0x80) unit += lead >= 0xF0 ? 2 : 1;  // four-byte characters are surrogate pairs
  }
  std::vector<std::int32_t> advances(Units, 0);
  for (std::size_t glyph = 0; glyph < Run.Glyphs.size() && glyph < Run.Advances.size(); ++glyph) {
    const std::size_t cluster = glyph < Run.Clusters.size() ? std::min<std::size_t>(Run.Clusters[glyph], Run.Text.size()) : 0;
    const std::size_t at = std::min(unitAt[cluster], Units == 0 ? 0 : Units - 1);
    // Adding, not assigning, keeps the width when several glyphs share a cluster. With advances
    // 10, 20 and 10 the text above gives 10, 20, 0, 10; a ligature likewise leaves zero on its
    // later units.
    if (Units > 0) advances[at] += Run.Advances[glyph];
  }
  return advances;
}

void TEmfWriter::Play(const TDrawState& State, const TTextDraw& Text) {
  Select(State);
  if (!Text.Run) return;
  const TGlyphRun& run = *Text.Run;
  const std::u16string units = Utf8ToUtf16(run.Text);
  const std::vector<std::int32_t> advances = AdvancesPerUnit(run, units.size());
  const TGLBT_TextPol cell = TextCellBox(run, {Text.Origin, State.TextAlign, 0, 0, false});
  TRect32 bounds = InclusiveBounds(cell);
  // An opaque or clipping rectangle replaces the text's own box as bounds.
  if (Text.Box && (Text.Options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) bounds = InclusiveOf(*Text.Box);
  Include(bounds);

  // The string's offset: 8 bytes of type and size, 28 up to the scales and 40 describing the text.
  constexpr std::uint32_t fixed = 76;
  // The advances must start on a multiple of 4: three units take 6 bytes, rounded to 8, so they
  // start at 76 + 8 = 84. The padding written after the string has to agree with this.
  const auto stringBytes = static_cast<std::uint32_t>((units.size() * 2 + 3) & ~std::size_t{3});
  TRecord record(EMR_EXTTEXTOUTW);
  record.Put(bounds);
  record.Put(kGraphicsModeCompatible);
  record.Put(0.0f), record.Put(0.0f);
  record.Put(Text.Origin);
  record.Put(static_cast<std::uint32_t>(units.size()));
  record.Put(fixed);
  record.Put(Text.Options);
  record.Put(Text.Box.value_or(TRect32{0, 0, 0, 0}));
  record.Put(fixed + stringBytes);
  record.Bytes(units.data(), units.size() * 2);
  record.Pad();
  // One advance for each UTF-16 unit, as the record expects, so playback spaces the text as it was
  // shaped even if its font measures differently.
  for (const std::int32_t advance : advances) record.Put(advance);
  Write(record);
}

}  // namespace

// The bounds are those of what was drawn, cut to the page.
std::string WriteEmf(const TDisplayList& List, const TRect32& Frame) {
  TEmfWriter writer(List, Frame, std::nullopt);
  List.Play(writer);
  return writer.Finish();
}

// Bounds go into the header as given, whatever the list draws.
std::string WriteEmf(const TDisplayList& List, const TRect32& Frame, const TRect32& Bounds) {
  TEmfWriter writer(List, Frame, Bounds);
  List.Play(writer);
  return writer.Finish();
}

}  // namespace varnik
