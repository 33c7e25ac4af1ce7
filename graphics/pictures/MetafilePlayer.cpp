// The metafile player. Records keep the platform's state machine (mapping, world transform, the
// object table, save and restore, paths, clips); every figure reaches the context in its device
// units, so recordings and every player downstream see ordinary primitives.
//
// Files come from outside: every record is checked against the bytes it has before a field is
// read, counts against the record's size, object indexes against the handle table; a record
// that is too short, misaligned or past the end stops playback and keeps what was drawn.
#include "graphics/pictures/MetafilePlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/text/CodePage.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// ---- geometry ----

struct TPointD {
  // Coordinates stay fractional through the transforms and curve flattening and become integers in
  // Rounded, so rounding errors do not add up from step to step.
  double x = 0;
  double y = 0;
};

// The platform's XFORM: x' = x * M11 + y * M21 + Dx, y' = x * M12 + y * M22 + Dy.
struct TXform {
  // The defaults form the identity, so an empty initialiser means "no transform". XformAt and the
  // reset of the world transform both depend on this.
  double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;

  TPointD Apply(TPointD P) const { return {P.x * M11 + P.y * M21 + Dx, P.x * M12 + P.y * M22 + Dy}; }
  // This transform first, then Next.
  TXform Then(const TXform& Next) const {
    // The order matters: doubling and then shifting by 10 sends x = 5 to 20, while shifting first
    // and then doubling sends it to 30. Remap chains world, page and final transform through this
    // method.
    return {M11 * Next.M11 + M12 * Next.M21,        M11 * Next.M12 + M12 * Next.M22,
            M21 * Next.M11 + M22 * Next.M21,        M21 * Next.M12 + M22 * Next.M22,
            Dx * Next.M11 + Dy * Next.M21 + Next.Dx, Dx * Next.M12 + Dy * Next.M22 + Next.Dy};
  }
  double Determinant() const { return M11 * M22 - M12 * M21; }
  // A quarter turn is not axis aligned in this sense, although its boxes stay boxes, because M12
  // and M21 are then non-zero. Such figures take the polygon route.
  bool AxisAligned() const { return std::abs(M12) < 1e-12 && std::abs(M21) < 1e-12; }
  std::optional<TXform> Inverse() const {
    const double det = Determinant();
    // A transform that flattens the plane to a line or a point has no inverse. Text then leaves
    // the logical position where it was instead of dividing by zero.
    if (std::abs(det) < 1e-300 || !std::isfinite(det)) return std::nullopt;
    TXform inverse{M22 / det, -M12 / det, -M21 / det, M11 / det, 0, 0};
    inverse.Dx = -(Dx * inverse.M11 + Dy * inverse.M21);
    inverse.Dy = -(Dx * inverse.M12 + Dy * inverse.M22);
    return inverse;
  }
};

TXform Scaling(double SX, double SY, double DX, double DY) { return {SX, 0, 0, SY, DX, DY}; }

TPoint32 Rounded(TPointD P) { return {RoundHalfEvenInt32(P.x), RoundHalfEvenInt32(P.y)}; }

// Mirrored mappings can swap left with right or top with bottom, so the corners are put in order
// before a rectangle goes to the context or becomes a region.
TRect32 Normalized(TPoint32 A, TPoint32 B) {
  return {std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
}

// ---- record access ----

// One record's bytes; reads outside it answer 0 and mark the record as short.
class TRecordData {
 public:
  // Holds a view and no copy: the metafile's bytes must outlive the record. The play loops build
  // one for each record and use it up before moving on.
  explicit TRecordData(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}
  std::size_t Size() const { return FBytes.size(); }
  bool Has(std::size_t Offset, std::size_t Count) const {
    // Written as a subtraction so that a large offset plus a large count taken from the file
    // cannot wrap round and appear to fit.
    return Offset <= FBytes.size() && Count <= FBytes.size() - Offset;
  }
  std::uint32_t U32(std::size_t Offset) const { return Read<std::uint32_t>(Offset); }
  std::int32_t I32(std::size_t Offset) const { return Read<std::int32_t>(Offset); }
  std::uint16_t U16(std::size_t Offset) const { return Read<std::uint16_t>(Offset); }
  std::int16_t I16(std::size_t Offset) const { return Read<std::int16_t>(Offset); }
  std::uint8_t U8(std::size_t Offset) const { return Read<std::uint8_t>(Offset); }
  float F32(std::size_t Offset) const { return Read<float>(Offset); }
  std::span<const std::uint8_t> Bytes(std::size_t Offset, std::size_t Count) const {
    return Has(Offset, Count) ? FBytes.subspan(Offset, Count) : std::span<const std::uint8_t>();
  }

 private:
  template <typename T>
  T Read(std::size_t Offset) const {
    // A field beyond the record reads as zero, so a caller for which zero would be a meaningful
    // value has to test Has first. The copy through memcpy also allows fields at odd addresses.
    T value{};
    if (Has(Offset, sizeof(T))) std::memcpy(&value, FBytes.data() + Offset, sizeof(T));
    return value;
  }
  std::span<const std::uint8_t> FBytes;
};

// ---- bitmaps ----

constexpr std::int32_t kMaxBitmapSide = 65535;

// The shift is the number of zero bits below the mask: 0x03E0 gives 5. An empty mask is handled
// apart, since counting its zeros would give 32, too far for a 32-bit shift.
std::uint32_t MaskShift(std::uint32_t Mask) { return Mask == 0 ? 0 : static_cast<std::uint32_t>(std::countr_zero(Mask)); }
std::uint32_t MaskChannel(std::uint32_t Value, std::uint32_t Mask) {
  if (Mask == 0) return 0;
  const std::uint32_t bits = static_cast<std::uint32_t>(std::popcount(Mask));
  const std::uint32_t raw = (Value & Mask) >> MaskShift(Mask);
  // Wide channels lose their low bits, narrow ones are stretched to 0 … 255 with rounding: a
  // five-bit 16 becomes (16 * 255 + 15) / 31 = 132, and 31 becomes 255. A ten-bit 1023 is shifted
  // down by two to 255.
  return bits >= 8 ? raw >> (bits - 8) : (raw * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
}

// A device-independent bitmap of a record (header, palette, bits) as a device bitmap: every
// field checked against the bytes it has, the size against the raster limit. Empty when it
// cannot be drawn; run-length compressed bits are not drawn.
std::shared_ptr<const TBitmap> DecodeDib(const TRecordData& Record, std::uint32_t OffBmi, std::uint32_t CbBmi,
                                         std::uint32_t OffBits, std::uint32_t CbBits, bool KeepAlpha) {
  // Both blocks are proved to lie inside the record before a header field is read, and the later
  // offsets are built on that. The 40-byte minimum covers the header fields used below, up to the
  // colour count at 32.
  if (!Record.Has(OffBmi, CbBmi) || !Record.Has(OffBits, CbBits) || CbBmi < 40) return nullptr;
  const std::uint32_t headerSize = Record.U32(OffBmi);
  if (headerSize < 40 || headerSize > CbBmi) return nullptr;
  const std::int32_t width = Record.I32(OffBmi + 4);
  const std::int32_t rawHeight = Record.I32(OffBmi + 8);
  const std::uint16_t bitCount = Record.U16(OffBmi + 14);
  const std::uint32_t compression = Record.U32(OffBmi + 16);
  // The range is tested before the sign is dropped, which keeps the lowest 32-bit value, whose
  // magnitude does not fit, away from abs.
  if (width <= 0 || width > kMaxBitmapSide || rawHeight == 0 || rawHeight < -kMaxBitmapSide ||
      rawHeight > kMaxBitmapSide)
    return nullptr;
  const std::int32_t height = std::abs(rawHeight);
  // Multiplied in 64 bits and tested before the bitmap is created, so the sizes in a header alone
  // cannot cause a huge allocation.
  if (std::int64_t{width} * height > kMaxRasterPixels) return nullptr;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return nullptr;
  const bool bitFields = compression == 3;
  if (compression != 0 && !(bitFields && (bitCount == 16 || bitCount == 32))) return nullptr;
  // Without explicit masks a 16-bit pixel is read as five bits for each channel, and a 32-bit
  // pixel as eight bits for each channel with the top byte unused.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bitCount == 32) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  std::size_t paletteAt = OffBmi + headerSize;
  if (bitFields) {
    // Headers of 52 bytes and more have room for the three masks at offset 40; after a shorter
    // header the masks follow as a block of their own.
    const std::size_t at = headerSize >= 52 ? OffBmi + 40 : paletteAt;
    if (!Record.Has(at, 12)) return nullptr;
    for (int i = 0; i < 3; ++i) masks[i] = Record.U32(at + 4 * i);
    if (headerSize < 52) paletteAt += 12;
  }
  std::vector<std::uint32_t> palette;
  if (bitCount <= 8) {
    std::uint32_t colours = Record.U32(OffBmi + 32);
    // A count of zero means the full table, and a count above it is treated the same way: for
    // eight bits both lead to 256 entries.
    if (colours == 0 || colours > (1u << bitCount)) colours = 1u << bitCount;
    // A palette cut short keeps the entries that are there; the rest are black.
    const std::size_t available = OffBmi + CbBmi > paletteAt ? (OffBmi + CbBmi - paletteAt) / 4 : 0;
    // The table always gets its full size, so whatever index a pixel holds lies inside it: sixteen
    // entries for four bits, even when the file supplies two.
    palette.assign(1u << bitCount, 0);
    for (std::uint32_t i = 0; i < colours && i < available; ++i) palette[i] = Record.U32(paletteAt + 4 * i) & 0xFFFFFF;
  }
  // Rows are padded to a multiple of four bytes: three pixels of 24 bits take 72 bits, (72 + 31) /
  // 32 = 3 words, hence 12 bytes. The 64-bit type keeps the product with the height exact.
  const std::uint64_t stride = ((std::uint64_t{static_cast<std::uint32_t>(width)} * bitCount + 31) / 32) * 4;
  // This one test covers the reads in the pixel loops below, which have no checks of their own.
  if (stride * static_cast<std::uint64_t>(height) > CbBits) return nullptr;
  const std::span<const std::uint8_t> bits = Record.Bytes(OffBits, CbBits);

  auto bitmap = std::make_shared<TBitmap>(width, height, KeepAlpha && bitCount == 32 ? TPixelFormat::Argb32
                                                                                       : TPixelFormat::Rgb24);
  std::uint8_t* target = bitmap->MutableData();
  for (std::int32_t row = 0; row < height; ++row) {
    const std::uint8_t* source = bits.data() + stride * static_cast<std::uint64_t>(row);
    const std::int32_t y = rawHeight > 0 ? height - 1 - row : row;  // positive heights run bottom up
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * bitmap->Stride());
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      switch (bitCount) {
        // The leftmost pixel sits in the highest bit: for x = 10 the byte is source[1] and the
        // shift 7 - 2 = 5. Four-bit pixels likewise take the high half of the byte first.
        case 1: pixel = palette[(source[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: pixel = palette[(source[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF]; break;
        case 8: pixel = palette[source[x]]; break;
        case 24: pixel = source[3 * x] | (source[3 * x + 1] << 8) | (source[3 * x + 2] << 16); break;
        case 16:
        case 32: {
          std::uint32_t value = 0;
          std::memcpy(&value, source + x * (bitCount / 8), bitCount / 8);
          if (bitCount == 32 && !bitFields && KeepAlpha) {
            pixel = value;  // premultiplied, as the blend takes it
            break;
          }
          pixel = (MaskChannel(value, masks[0]) << 16) | (MaskChannel(value, masks[1]) << 8) |
                  MaskChannel(value, masks[2]);
          break;
        }
        default: break;
      }
      out[x] = bitmap->Format() == TPixelFormat::Argb32 ? pixel : (pixel | 0xFF000000);
    }
  }
  return bitmap;
}

// ---- objects ----

struct TPenObject {
  // Kept as a description and not as a finished pen, because the width depends on the mapping in
  // force when it is used. Realize makes the pen from it.
  TLogPen Pen;
  bool Stock = false;  // stock pens are device objects: never scaled
};
struct TFontObject {
  TLogFont Font;
  bool Stock = false;
};
using TObject = std::variant<std::monostate, TPenObject, TBrush, TFontObject>;

// The platform's stock object numbers.
std::optional<TObject> StockObject(std::uint32_t Number) {
  // Numbers missing from the list, among them 9 and 15, give no object, and Select then keeps what
  // is selected. The font numbers share the system font.
  switch (Number) {
    case 0: return TObject(StockBrush(WHITE_BRUSH));
    case 1: return TObject(CreateBrush({BS_SOLID, 0xC0C0C0, 0, {}}));
    case 2: return TObject(CreateBrush({BS_SOLID, 0x808080, 0, {}}));
    case 3: return TObject(CreateBrush({BS_SOLID, 0x404040, 0, {}}));
    case 4: return TObject(StockBrush(BLACK_BRUSH));
    case 5: return TObject(StockBrush(NULL_BRUSH));
    case 6: return TObject(TPenObject{*StockPen(WHITE_PEN), true});
    case 7: return TObject(TPenObject{*StockPen(BLACK_PEN), true});
    case 8: return TObject(TPenObject{*StockPen(NULL_PEN), true});
    case 10: case 11: case 12: case 13: case 14: case 16: case 17:
      return TObject(TFontObject{*StockFont(SYSTEM_FONT), true});
    case 18: return TObject(StockBrush(WHITE_BRUSH));  // DC_BRUSH, white until set
    case 19: return TObject(TPenObject{*StockPen(BLACK_PEN), true});  // DC_PEN
    default: return std::nullopt;
  }
}

// An object index with this bit set names a stock object, the remaining bits being its number, and
// does not refer to the metafile's table. Delete ignores such indexes.
constexpr std::uint32_t kStockFlag = 0x80000000;

// ---- playback state ----

enum : std::int32_t {
  MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC
};

struct TMapping {
  std::int32_t MapMode = MM_TEXT;
  // Extents of 1 and origins of 0 make the page transform the identity until records change them.
  // After a change here Remap has to run, since drawing uses the combined matrix and not these
  // fields.
  TPointD WindowOrg{0, 0};
  TPointD WindowExt{1, 1};
  TPointD ViewportOrg{0, 0};
  TPointD ViewportExt{1, 1};
  TXform World;
};

struct TSubpath {
  // Points are in target device units, mapped when they were added, so a change of mapping later
  // in the path does not move the earlier points.
  std::vector<TPoint32> Points;
  bool Closed = false;
};

struct TPlayState {
  // Save copies this whole structure next to the context's own SaveDC, and Restore brings both
  // back together. The object table and the paths are outside it and are unaffected by a restore.
  TMapping Map;
  TPointD Position;  // logical
  std::optional<TRegion> Clip;  // the metafile's own, in target device units
  TPenObject Pen{*StockPen(BLACK_PEN), true};
  TBrush Brush = StockBrush(WHITE_BRUSH);
  TFontObject Font{*StockFont(SYSTEM_FONT), true};
  std::int32_t ArcDirection = 1;  // AD_COUNTERCLOCKWISE
};

constexpr int kEllipseSteps = 64;

class TPlayer {
 public:
  // Windows metafiles number their slots from 0 and fill the lowest free one; enhanced ones
  // name the slot, 0 being the metafile's own.
  TPlayer(TDeviceContext& DC, std::size_t Handles, TXform Final, double PixelsPerMmX, double PixelsPerMmY,
          bool LowestFreeSlots)
      : FDC(DC), FObjects(Handles), FTaken(LowestFreeSlots ? Handles : 0, false), FLowestFreeSlots(LowestFreeSlots),
        FFinal(Final), FPixelsPerMmX(PixelsPerMmX), FPixelsPerMmY(PixelsPerMmY) {
    // The depth is remembered so that the destructor can undo everything, including saves the
    // metafile never restored. The context's clip at this moment becomes the outer limit that the
    // metafile's own clips are combined with.
    FBaseDepth = FDC.SaveDC();
    const TDeviceState& state = FDC.State();
    if (state.ClipRegion) FBaseClip = *state.ClipRegion;
    else if (state.Clip) FBaseClip = TRegion::FromRect(*state.Clip);
    // The matrix has to exist before the first record draws, as a metafile may contain no mapping
    // record at all.
    Remap();
  }

  // Where a clip path can matter: a region is built row by row, so a path far beyond the page
  // must be cut to it first.
  void SetVisible(const TRect32& Dest) {
    const std::int32_t w = std::abs(Dest.right - Dest.left), h = std::abs(Dest.bottom - Dest.top);
    // The first guess allows one picture size on each side: a target of 0, 0, 100, 50 gives -100,
    // -50, 200, 100. A drawing area known to the context replaces it, and a clip that was there
    // before replaces both.
    FVisible = {Dest.left - w, Dest.top - h, Dest.right + w, Dest.bottom + h};
    if (const std::optional<TRect32> area = FDC.DrawingArea()) FVisible = *area;
    if (FBaseClip) FVisible = FBaseClip->BoundingBox();
  }
  const TRect32& Visible() const { return FVisible; }
  ~TPlayer() { FDC.RestoreDC(FBaseDepth); }
  TPlayer(const TPlayer&) = delete;
  TPlayer& operator=(const TPlayer&) = delete;

  TPlayState& State() { return FState; }
  TDeviceContext& DC() { return FDC; }
  void Invalidate() { FObjectsDirty = true; }

  // ---- mapping ----
  void Remap() {
    const TMapping& map = FState.Map;
    // Each case gives target-reference pixels per logical unit. The metric and English modes count
    // y upwards, hence the negative vertical scale. MM_LOENGLISH, for instance, has units of 0.01
    // inch, which is 0.254 mm.
    double sx = 1, sy = 1;
    switch (map.MapMode) {
      case MM_LOMETRIC: sx = FPixelsPerMmX * 0.1, sy = -FPixelsPerMmY * 0.1; break;
      case MM_HIMETRIC: sx = FPixelsPerMmX * 0.01, sy = -FPixelsPerMmY * 0.01; break;
      case MM_LOENGLISH: sx = FPixelsPerMmX * 0.254, sy = -FPixelsPerMmY * 0.254; break;
      case MM_HIENGLISH: sx = FPixelsPerMmX * 0.0254, sy = -FPixelsPerMmY * 0.0254; break;
      case MM_TWIPS: sx = FPixelsPerMmX * 25.4 / 1440, sy = -FPixelsPerMmY * 25.4 / 1440; break;
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC:
        // A zero window extent falls back to a scale of 1 and avoids a division by zero.
        sx = map.WindowExt.x != 0 ? map.ViewportExt.x / map.WindowExt.x : 1;
        sy = map.WindowExt.y != 0 ? map.ViewportExt.y / map.WindowExt.y : 1;
        if (map.MapMode == MM_ISOTROPIC) {
          // Both axes take the smaller magnitude, so the picture fits and keeps its proportions,
          // while copysign preserves a mirrored axis: scales of 2 and -3 become 2 and -2.
          const double s = std::min(std::abs(sx), std::abs(sy));
          sx = std::copysign(s, sx), sy = std::copysign(s, sy);
        }
        break;
      default: break;
    }
    // The offset sends the window origin to the viewport origin. With a scale of 0.5, window
    // origin 100 and viewport origin 20 it is 20 - 50 = -30, and x = 100 lands on 20.
    const TXform page = Scaling(sx, sy, map.ViewportOrg.x - map.WindowOrg.x * sx, map.ViewportOrg.y - map.WindowOrg.y * sy);
    FMatrix = map.World.Then(page).Then(FFinal);
    // Pen widths, dashes and font heights were computed for the old scale, so the next Realize has
    // to build them again.
    FObjectsDirty = true;
  }
  TPointD MapD(TPointD P) const { return FMatrix.Apply(P); }
  TPoint32 Map(TPointD P) const { return Rounded(MapD(P)); }
  TPoint32 Map(std::int32_t X, std::int32_t Y) const { return Map(TPointD{double(X), double(Y)}); }
  // Two opposite corners are enough only while the axes are kept. Under a rotation this is the box
  // spanned by the two mapped corners, not the outline of the turned rectangle.
  TRect32 MapBox(const TRect32& Box) const { return Normalized(Map(Box.left, Box.top), Map(Box.right, Box.bottom)); }
  // Device units of the metafile's reference device (regions, brush origins) onto the target.
  TPoint32 MapDevice(std::int32_t X, std::int32_t Y) const { return Rounded(FFinal.Apply({double(X), double(Y)})); }
  // Skips world and page transform, because region data is already in the reference device's
  // units. Using Map here would apply the metafile's mapping a second time.
  TRect32 MapDeviceBox(const TRect32& Box) const {
    return Normalized(MapDevice(Box.left, Box.top), MapDevice(Box.right, Box.bottom));
  }
  // The square root of the area factor gives one scale for lengths without a direction: 4 across
  // and 9 down make 6. A mirrored mapping has a negative determinant, hence the abs.
  double LengthScale() const { return std::sqrt(std::abs(FMatrix.Determinant())); }
  std::int32_t ScaleLength(double Length) const { return RoundHalfEvenInt32(Length * LengthScale()); }

  // ---- objects ----
  void Create(std::uint32_t Index, TObject Object) {
    // Slot 0 stands for the metafile itself and cannot be overwritten. An index beyond the
    // header's handle count is dropped too; the table does not grow.
    if (Index == 0 || Index >= FObjects.size()) return;
    FObjects[Index] = std::move(Object);
  }
  // The lowest free slot (Windows metafiles), or none.
  std::optional<std::uint32_t> FreeSlot() const {
    // Later records refer to objects by these numbers, so the order must be kept exactly: after
    // creating 0, 1 and 2 and deleting 1, the next object gets 1 and not 3.
    for (std::size_t i = 0; i < FTaken.size(); ++i)
      if (!FTaken[i]) return static_cast<std::uint32_t>(i);
    return std::nullopt;
  }
  void CreateInFreeSlot(TObject Object) {
    const std::optional<std::uint32_t> slot = FreeSlot();
    // With a full table the object is dropped, and what is selected stays as it was.
    if (!slot) return;
    FTaken[*slot] = true;
    FObjects[*slot] = std::move(Object);
  }
  void Delete(std::uint32_t Index) {
    if ((Index & kStockFlag) != 0 || Index >= FObjects.size()) return;
    // The playback state holds its own copy of a selected object, so deleting the slot does not
    // take the pen, brush or font out of use. Only a later selection of this slot finds nothing.
    FObjects[Index] = std::monostate{};
    if (Index < FTaken.size()) FTaken[Index] = false;
  }
  void Select(std::uint32_t Index) {
    std::optional<TObject> object;
    if ((Index & kStockFlag) != 0) object = StockObject(Index & ~kStockFlag);
    else if (Index < FObjects.size() && (Index != 0 || FLowestFreeSlots)) object = FObjects[Index];
    if (!object) return;
    // The type held in the slot decides which of the three selections changes. An emptied slot, or
    // one that only keeps its number occupied, matches none and leaves all three alone.
    if (auto* pen = std::get_if<TPenObject>(&*object)) FState.Pen = *pen;
    else if (auto* brush = std::get_if<TBrush>(&*object)) FState.Brush = *brush;
    else if (auto* font = std::get_if<TFontObject>(&*object)) FState.Font = *font;
    FObjectsDirty = true;
  }

  // The selected objects at the current scale; cosmetic pens stay one pixel wide.
  void Realize() {
    // Selection and mapping records merely set the flag, and the drawing methods call this first,
    // so a run of such records builds the context's objects once. A figure method that skipped the
    // call would draw with old objects.
    if (!FObjectsDirty) return;
    FObjectsDirty = false;
    TLogPen pen = FState.Pen.Pen;
    if (!FState.Pen.Stock && ((pen.Style & PS_GEOMETRIC) || pen.Width > 1)) {
      // A scaled pen never falls below one pixel, since a thin line in a strongly reduced picture
      // should still show. Dashes may shrink to zero but not below it.
      pen.Width = std::max(1, ScaleLength(pen.Width));
      for (std::uint32_t& dash : pen.Dashes) dash = static_cast<std::uint32_t>(std::max(0, ScaleLength(dash)));
    }
    FDC.SelectPen(FState.Pen.Stock && pen == *StockPen(BLACK_PEN) ? StockPen(BLACK_PEN) : CreatePen(std::move(pen)));
    FDC.SelectBrush(FState.Brush ? FState.Brush : StockBrush(WHITE_BRUSH));
    TLogFont font = FState.Font.Font;
    if (!FState.Font.Stock) {
      // The length of the transformed vertical unit vector is the height scale, and it stays right
      // under rotation, where M22 alone could be zero.
      const double vertical = std::hypot(FMatrix.M21, FMatrix.M22);
      font.Height = RoundHalfEvenInt32(font.Height * vertical);
      // A small font reduced to nothing keeps a height of one with its sign. Zero would ask for
      // the default height and produce text far too large.
      if (font.Height == 0 && FState.Font.Font.Height != 0) font.Height = FState.Font.Font.Height < 0 ? -1 : 1;
    }
    FDC.SelectFont(FState.Font.Stock ? StockFont(SYSTEM_FONT) : CreateFont(std::move(font)));
  }

  // ---- save and restore ----
  void Save() {
    // A save beyond the limit is ignored, which bounds the memory a file made of nothing but save
    // records can claim.
    if (FSaved.size() >= kMaxMetafileSaveDepth) return;
    FSaved.push_back({FState, FDC.SaveDC()});
  }
  void Restore(std::int32_t Relative) {
    const auto count = static_cast<std::int64_t>(FSaved.size());
    // Negative values count back from the newest save, positive ones name a level from 1. With
    // three saved states, -1 keeps 2 entries and restores the third, while 1 keeps none and
    // restores the first. Zero and levels that do not exist are ignored.
    const std::int64_t keep = Relative < 0 ? count + Relative : std::int64_t{Relative} - 1;
    if (keep < 0 || keep >= count) return;
    FState = FSaved[static_cast<std::size_t>(keep)].first;
    FDC.RestoreDC(FSaved[static_cast<std::size_t>(keep)].second);
    // The restored entry goes together with those above it, so the same level cannot be restored
    // twice.
    FSaved.resize(static_cast<std::size_t>(keep));
    // The matrix is not part of the saved state and is computed again from the restored mapping.
    // This also marks the objects for selection, as the pen, brush and font may differ.
    Remap();
  }

  // ---- clipping ----
  void SetClip(std::optional<TRegion> Clip) {
    FState.Clip = std::move(Clip);
    ApplyClip();
  }
  void CombineClip(const TRegion& Region, TRegionCombine Mode) {
    if (!FState.Clip) {
      // No clip of its own: the whole picture can show, so And and Copy keep the region.
      if (Mode == TRegionCombine::Diff) {
        // Stands in for the unbounded plane from which the region is taken away. Sides of 2^28 in
        // each direction leave its width and height, 2^29, well inside 32 bits.
        const TRect32 all{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
        SetClip(TRegion::Combine(TRegion::FromRect(all), Region, Mode));
        return;
      }
      SetClip(Region);
      return;
    }
    SetClip(TRegion::Combine(*FState.Clip, Region, Mode));
  }
  void ApplyClip() {
    // The metafile's clip is stored alone and limited by the outer clip only here, on a copy. A
    // metafile that drops or replaces its own clip therefore never draws outside the area the
    // caller allowed.
    std::optional<TRegion> clip = FState.Clip;
    if (clip && FBaseClip) clip = TRegion::Combine(*clip, *FBaseClip, TRegionCombine::And);
    else if (!clip) clip = FBaseClip;
    if (!clip) {
      FDC.SelectClipRect(std::nullopt);
      return;
    }
    auto region = std::make_shared<const TRegion>(std::move(*clip));
    // When the context does not accept a region, its bounding box is used instead: more may show
    // than the region allows, but drawing stays inside the box.
    if (!FDC.SelectClipRegion(region)) FDC.SelectClipRect(region->BoundingBox());
  }

  // ---- paths ----
  bool InPath() const { return FPath.has_value(); }
  void BeginPath() {
    // Starting a path discards both an unfinished path and a finished one that was not used. From
    // here on the figure methods collect points and do not draw.
    FPath.emplace();
    FDonePath.clear();
  }
  void EndPath() {
    if (!FPath) return;
    // The finished path moves to its own place, so later figures are drawn directly again while
    // the path waits for the record that fills, strokes or clips with it.
    FDonePath = std::move(*FPath);
    FPath.reset();
  }
  void AbortPath() {
    FPath.reset();
    FDonePath.clear();
  }
  void CloseFigure() {
    // Only marks the subpath. The next LinesTo sees the mark and begins a new subpath at the
    // current position, while StrokeSubpaths adds the closing line.
    if (FPath && !FPath->empty()) FPath->back().Closed = true;
  }
  // Hands the path over and leaves it empty: a path serves one fill, stroke or clip record, and a
  // second one finds nothing to do.
  std::vector<TSubpath> TakePath() { return std::exchange(FDonePath, {}); }

  // ---- figures ----
  void MoveTo(TPointD P) {
    FState.Position = P;
    // Every move inside a path opens a subpath with a single point. If no line follows, it has too
    // few points to be stroked and leaves no mark.
    if (FPath) FPath->push_back({{Map(P)}, false});
  }
  // Lines from the current position through the points, which then ends at the last one.
  void LinesTo(const std::vector<TPointD>& Points) {
    if (Points.empty()) return;
    if (FPath) {
      // A line can be the first thing in a path or follow a closed figure. In both cases the
      // current position has to be put in as the starting point, since no MoveTo did it.
      if (FPath->empty() || FPath->back().Closed) FPath->push_back({{Map(FState.Position)}, false});
      for (const TPointD p : Points) FPath->back().Points.push_back(Map(p));
    } else {
      Realize();
      std::vector<TPoint32> line{Map(FState.Position)};
      for (const TPointD p : Points) line.push_back(Map(p));
      // A single segment goes out as a plain line, and longer runs as one polyline, so that their
      // joints are drawn as joints and dashes run on across them.
      if (line.size() == 2) {
        FDC.MoveTo(line[0].x, line[0].y);
        FDC.LineTo(line[1].x, line[1].y);
      } else {
        FDC.Polyline(line);
      }
    }
    // Stored in logical units: a mapping record that follows changes where this position lies on
    // the target, and the next line starts from the new place.
    FState.Position = Points.back();
  }
  void Poly(const std::vector<TPointD>& Points, bool Closed) {
    // Unlike LinesTo this neither uses nor moves the current position. Points that did not fit
    // their record arrive here as an empty list and draw nothing.
    if (Points.empty()) return;
    std::vector<TPoint32> device;
    device.reserve(Points.size());
    for (const TPointD p : Points) device.push_back(Map(p));
    if (FPath) {
      FPath->push_back({std::move(device), Closed});
      return;
    }
    Realize();
    if (Closed) FDC.Polygon(device);
    else FDC.Polyline(device);
  }
  // Several polygons filled as one (holes by the fill mode), each outlined.
  void PolyPolygon(const std::vector<std::vector<TPointD>>& Polygons) {
    // One polygon needs no joint filling and goes to the context as an ordinary figure with fill
    // and outline in a single call.
    if (Polygons.size() == 1) return Poly(Polygons[0], true);
    std::vector<TSubpath> subpaths;
    for (const auto& polygon : Polygons) {
      TSubpath subpath{{}, true};
      for (const TPointD p : polygon) subpath.Points.push_back(Map(p));
      subpaths.push_back(std::move(subpath));
    }
    if (FPath) {
      for (TSubpath& subpath : subpaths) FPath->push_back(std::move(subpath));
      return;
    }
    // The fill comes first, so the outlines drawn afterwards lie on top of it and keep their full
    // width.
    FillSubpaths(subpaths);
    StrokeSubpaths(subpaths);
  }
  // One polygon: each further ring is reached from the first ring's start and left back to it,
  // so the bridges cancel under either fill rule and holes stay holes, without a region.
  void FillSubpaths(const std::vector<TSubpath>& Subpaths) {
    Realize();
    std::vector<TPoint32> points;
    for (const TSubpath& subpath : Subpaths) {
      if (subpath.Points.empty()) continue;
      const bool first = points.empty();
      points.insert(points.end(), subpath.Points.begin(), subpath.Points.end());
      if (!first) {
        points.push_back(subpath.Points.front());
        points.push_back(points.front());
      }
    }
    if (points.empty()) return;
    // Without the null pen the lines that join the rings would be drawn. The selection must end
    // with this method: StrokeSubpaths runs next, and its Realize does nothing while the objects
    // count as current.
    TPenSelection pen(FDC, StockPen(NULL_PEN));
    FDC.Polygon(points);
  }
  void StrokeSubpaths(const std::vector<TSubpath>& Subpaths) {
    Realize();
    for (const TSubpath& subpath : Subpaths) {
      std::vector<TPoint32> points = subpath.Points;
      // Polyline does not return to its start by itself, so a closed subpath gets its first point
      // once more. Subpaths left with fewer than two points are skipped.
      if (subpath.Closed && !points.empty()) points.push_back(points.front());
      if (points.size() >= 2) FDC.Polyline(points);
    }
  }

  // Rectangles, ellipses and rounded rectangles: the context's own figures when the mapping
  // keeps axes, else polygons.
  void BoxFigure(TFigureKind Kind, const TRect32& Box, TPointD Corner = {}) {
    // An open path needs points even when the axes are kept, because the context's own figures
    // would draw at once. Poly adds the points to the path or draws them, whichever applies.
    if (!FPath && FMatrix.AxisAligned()) {
      Realize();
      const TRect32 box = MapBox(Box);
      if (Kind == TFigureKind::Rectangle) FDC.Rectangle(box.left, box.top, box.right, box.bottom);
      else if (Kind == TFigureKind::Ellipse) FDC.Ellipse(box.left, box.top, box.right, box.bottom);
      else
        FDC.RoundRect(box.left, box.top, box.right, box.bottom, RoundHalfEvenInt32(std::abs(Corner.x * FMatrix.M11)),
                      RoundHalfEvenInt32(std::abs(Corner.y * FMatrix.M22)));
      return;
    }
    if (Kind == TFigureKind::Ellipse) return Poly(ArcPoints(Box, 0, 2 * std::numbers::pi, false), true);
    const double l = Box.left, t = Box.top, r = Box.right, b = Box.bottom;
    Poly({{l, t}, {r, t}, {r, b}, {l, b}}, true);
  }

  // Arcs, chords and pies from the box and the two radials, counter-clockwise as drawn.
  void ArcFigure(TFigureKind Kind, const TRect32& Box, TPointD Start, TPointD End) {
    if (!FPath && FMatrix.AxisAligned()) {
      Realize();
      const TRect32 box = MapBox(Box);
      TPoint32 start = Map(Start), end = Map(End);
      // A mapping that mirrors turns the drawing direction; so does the clockwise direction.
      if ((FMatrix.Determinant() < 0) != (FState.ArcDirection == 2)) std::swap(start, end);
      if (Kind == TFigureKind::Arc) FDC.Arc(box, start, end);
      else if (Kind == TFigureKind::Pie) FDC.Pie(box, start, end);
      else FDC.Chord(box, start, end);
      return;
    }
    const double a0 = AngleOf(Box, Start), a1 = AngleOf(Box, End);
    std::vector<TPointD> points = ArcPoints(Box, a0, a1, FState.ArcDirection == 2);
    // An arc stays open and is not filled. A chord is closed straight from its last point to its
    // first, while a pie goes by way of the centre added below.
    if (Kind == TFigureKind::Arc) return Poly(points, false);
    if (Kind == TFigureKind::Pie) points.push_back({(Box.left + Box.right) / 2.0, (Box.top + Box.bottom) / 2.0});
    Poly(points, true);
  }

  static double AngleOf(const TRect32& Box, TPointD P) {
    const double cx = (Box.left + Box.right) / 2.0, cy = (Box.top + Box.bottom) / 2.0;
    const double rx = std::max(1e-9, std::abs(Box.right - Box.left) / 2.0);
    const double ry = std::max(1e-9, std::abs(Box.bottom - Box.top) / 2.0);
    // Dividing by the radii turns the direction into the ellipse's own parameter, the one
    // ArcPoints steps through. In a box of 200 by 100 the point at the middle of the top edge
    // gives 90 degrees. The minus sign accounts for y growing downwards, and the small minimum
    // radius covers flat boxes.
    return std::atan2(-(P.y - cy) / ry, (P.x - cx) / rx);
  }
  // Points on the box's ellipse from angle A0 to A1 (counter-clockwise on a y-down page).
  static std::vector<TPointD> ArcPoints(const TRect32& Box, double A0, double A1, bool Clockwise) {
    const double cx = (Box.left + Box.right) / 2.0, cy = (Box.top + Box.bottom) / 2.0;
    const double rx = std::abs(Box.right - Box.left) / 2.0, ry = std::abs(Box.bottom - Box.top) / 2.0;
    // The loops below bring the sweep to the wanted sign. Equal angles end as one full turn and
    // not as nothing, so start and end radials that coincide draw the whole ellipse.
    double sweep = A1 - A0;
    if (Clockwise) {
      while (sweep >= 0) sweep -= 2 * std::numbers::pi;
    } else {
      while (sweep <= 0) sweep += 2 * std::numbers::pi;
    }
    // A full turn has 64 segments and a quarter turn 16; tiny arcs still get two. The loop runs
    // through both ends, so there is one point more than segments.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (2 * std::numbers::pi) * kEllipseSteps)));
    std::vector<TPointD> points;
    for (int i = 0; i <= steps; ++i) {
      const double a = A0 + sweep * i / steps;
      points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return points;
  }

  // Cubic Béziers from From through groups of three points, flattened.
  static std::vector<TPointD> Bezier(TPointD From, const std::vector<TPointD>& Points) {
    constexpr int kSteps = 16;
    std::vector<TPointD> line;
    TPointD p0 = From;
    // Each group of three needs its end point in the list; one or two points left over are
    // ignored. The starting point is not part of the result, because LinesTo already begins at the
    // current position.
    for (std::size_t i = 0; i + 2 < Points.size(); i += 3) {
      const TPointD p1 = Points[i], p2 = Points[i + 1], p3 = Points[i + 2];
      for (int s = 1; s <= kSteps; ++s) {
        const double t = double(s) / kSteps, u = 1 - t;
        line.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                        u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
      }
      // The end of one curve is the start of the next, which is why a chain of n curves needs 3n
      // points after the first one.
      p0 = p3;
    }
    return line;
  }

  // ---- text ----
  void Text(TPointD Reference, std::uint32_t Options, std::optional<TRect32> Box, const std::string& Utf8) {
    Realize();
    std::optional<TRect32> box;
    // The rectangle matters only for filling or clipping. Records carry one in other cases as
    // well, and passing it on would hand the text call a box nobody asked for.
    if (Box && (Options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) box = MapBox(*Box);
    const bool update = (FDC.State().TextAlign & TA_UPDATECP) != 0;
    // With this alignment the text starts at the current position and moves it. The context
    // therefore gets the position in device units first, and the new one is mapped back
    // afterwards, since the playback state keeps it in logical units.
    if (update) {
      const TPoint32 at = Map(FState.Position);
      FDC.MoveTo(at.x, at.y);
    }
    const TPoint32 at = Map(Reference);
    ExtTextOut(FDC, at.x, at.y, Options & (ETO_OPAQUE | ETO_CLIPPED), box, Utf8);
    if (update) {
      if (const std::optional<TXform> inverse = FMatrix.Inverse()) {
        const TPoint32 moved = FDC.CurrentPosition();
        FState.Position = inverse->Apply({double(moved.x), double(moved.y)});
      }
    }
  }

  // ---- bitmaps ----
  void Bitmap(const TRect32& DestLogical, std::shared_ptr<const TBitmap> Source, TRect32 SourceBox,
              std::uint32_t Rop) {
    Realize();
    const TRect32 dest = MapBox(DestLogical);
    if (!Source) {
      // Operations that use only the brush and the target have no bitmap. Realize above has
      // selected the brush they paint with.
      FDC.BitBlt(dest, nullptr, {0, 0}, Rop);
      return;
    }
    FDC.StretchBlt(dest, std::move(Source), SourceBox, Rop);
  }

 private:
  TDeviceContext& FDC;
  // What the destructor passes to RestoreDC. It lies below the saves the metafile makes, so
  // restoring it removes those as well.
  std::int32_t FBaseDepth = 0;
  std::optional<TRegion> FBaseClip;
  std::vector<TObject> FObjects;
  std::vector<bool> FTaken;  // Windows metafiles: the slots in use
  bool FLowestFreeSlots;
  // From the units of the device the metafile was made on to the target. Fixed for the whole
  // playback; a Windows metafile has the identity here and does its placing through the viewport.
  TXform FFinal;
  double FPixelsPerMmX;
  double FPixelsPerMmY;
  // Derived from the mapping in the state and FFinal by Remap and never written elsewhere. Code
  // that changes the mapping directly must call Remap before anything is drawn.
  TXform FMatrix;
  TPlayState FState;
  std::vector<std::pair<TPlayState, std::int32_t>> FSaved;
  // Has a value only between the start and the end of a path, and its presence alone makes the
  // figure methods collect points. A path that was begun but is still empty counts as open.
  std::optional<std::vector<TSubpath>> FPath;
  std::vector<TSubpath> FDonePath;
  // Set at first, so that the default pen, brush and font replace whatever the caller had selected
  // before the first figure is drawn.
  bool FObjectsDirty = true;
  TRect32 FVisible;
};

// A polygon cut to a box (Sutherland and Hodgman, one edge of the box at a time).
std::vector<TPoint32> CutToBox(std::vector<TPoint32> Points, const TRect32& Box) {
  // Walks the edges including the one from the last point back to the first. A point inside is
  // kept, and an edge that changes sides adds its crossing point. The result replaces the polygon,
  // so the next side of the box works on what is left.
  const auto cut = [&](auto inside, auto cross) {
    std::vector<TPoint32> out;
    for (std::size_t i = 0; i < Points.size(); ++i) {
      const TPoint32 a = Points[i], b = Points[(i + 1) % Points.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    Points = std::move(out);
  };
  const auto atX = [](TPoint32 a, TPoint32 b, double x) {
    // Runs only for edges with one end on each side, so the two x values differ and the division
    // is defined. From (0, 0) to (10, 20) at x = 5 the fraction is 0.5 and the point (5, 10).
    const double t = (x - a.x) / double(b.x - a.x);
    return TPoint32{RoundHalfEvenInt32(x), RoundHalfEvenInt32(a.y + t * (b.y - a.y))};
  };
  const auto atY = [](TPoint32 a, TPoint32 b, double y) {
    const double t = (y - a.y) / double(b.y - a.y);
    return TPoint32{RoundHalfEvenInt32(a.x + t * (b.x - a.x)), RoundHalfEvenInt32(y)};
  };
  cut([&](TPoint32 p) { return p.x >= Box.left; }, [&](TPoint32 a, TPoint32 b) { return atX(a, b, Box.left); });
  cut([&](TPoint32 p) { return p.x <= Box.right; }, [&](TPoint32 a, TPoint32 b) { return atX(a, b, Box.right); });
  cut([&](TPoint32 p) { return p.y >= Box.top; }, [&](TPoint32 a, TPoint32 b) { return atY(a, b, Box.top); });
  cut([&](TPoint32 p) { return p.y <= Box.bottom; }, [&](TPoint32 a, TPoint32 b) { return atY(a, b, Box.bottom); });
  return Points;
}

// A region's data (header, then rectangles in reference device units) onto the target.
std::optional<TRegion> ReadRegion(const TRecordData& Record, std::size_t Offset, std::uint32_t Size,
                                  const TPlayer& Player) {
  if (Size < 32 || !Record.Has(Offset, Size)) return std::nullopt;
  const std::uint32_t count = Record.U32(Offset + 8);
  // The count is compared with the room after the 32-byte header before memory is reserved for it:
  // a block of 64 bytes can hold two rectangles of 16.
  if (count > (Size - 32) / 16) return std::nullopt;
  std::vector<TRegion> parts;
  parts.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = Offset + 32 + 16 * i;
    parts.push_back(TRegion::FromRect(
        Player.MapDeviceBox({Record.I32(at), Record.I32(at + 4), Record.I32(at + 8), Record.I32(at + 12)})));
  }
  // Data without rectangles is a valid, empty region, which clips everything away. It differs from
  // the missing value returned above, on which callers leave the clip alone.
  if (parts.empty()) return TRegion();
  // Pairwise unions: n log n for the rows of a large region.
  while (parts.size() > 1) {
    std::vector<TRegion> merged;
    for (std::size_t i = 0; i < parts.size(); i += 2)
      merged.push_back(i + 1 < parts.size() ? TRegion::Combine(parts[i], parts[i + 1], TRegionCombine::Or) : parts[i]);
    parts = std::move(merged);
  }
  return std::move(parts.front());
}

TRegionCombine CombineMode(std::uint32_t Mode) {
  switch (Mode) {
    case 1: return TRegionCombine::And;
    case 2: return TRegionCombine::Or;
    case 3: return TRegionCombine::Xor;
    case 4: return TRegionCombine::Diff;
    // Mode 5, replacing the clip, never gets this far because the callers handle it first. Unknown
    // values narrow the clip and cannot widen it.
    default: return TRegionCombine::And;
  }
}

// The top byte of a platform colour carries flags and not a colour component, so it is dropped
// before the value is used or compared.
TColorRef ColorOf(std::uint32_t Value) { return static_cast<TColorRef>(Value & 0xFFFFFF); }

TLogBrush BrushOf(std::uint32_t Style, std::uint32_t Color, std::uint32_t Hatch) {
  // Styles that would need more data than these three fields fall back to a solid brush in the
  // given colour. The remainder keeps the hatch number in 0 … 5.
  if (Style != BS_SOLID && Style != BS_NULL && Style != BS_HATCHED) Style = BS_SOLID;
  return {Style, ColorOf(Color), static_cast<std::int32_t>(Hatch % 6), {}};
}

// A pattern brush from its bitmap: 8 x 8 monochrome bitmaps keep their pattern (a clear bit
// takes the text colour), any other bitmap paints its mean colour.
TBrush PatternBrushOf(const std::shared_ptr<const TBitmap>& Bitmap, bool Monochrome) {
  // A bitmap that cannot be decoded still yields a brush. The object's slot is then filled, and
  // selecting it works as usual.
  if (!Bitmap) return StockBrush(WHITE_BRUSH);
  if (Monochrome && Bitmap->Width() >= 8 && Bitmap->Height() >= 8) {
    TLogBrush brush{BS_PATTERN, 0, 0, {}};
    for (int row = 0; row < 8; ++row) {
      std::uint8_t bits = 0;
      // Black pixels set bits, with the leftmost pixel in the highest one: black at x = 0 and x =
      // 2 gives 0x80 | 0x20 = 0xA0. Larger bitmaps contribute their upper left 8 x 8 pixels.
      for (int x = 0; x < 8; ++x)
        if ((Bitmap->Pixel(x, row) & 0xFFFFFF) == 0) bits |= static_cast<std::uint8_t>(0x80 >> x);
      brush.Pattern[row] = bits;
    }
    return CreateBrush(brush);
  }
  std::uint64_t sum[3] = {0, 0, 0};
  // At most 64 x 64 pixels are averaged, so the cost does not grow with the bitmap.
  const std::int32_t w = std::min(Bitmap->Width(), 64), h = std::min(Bitmap->Height(), 64);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint32_t p = Bitmap->Pixel(x, y);
      sum[0] += (p >> 16) & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += p & 0xFF;
    }
  const std::uint64_t n = std::max<std::uint64_t>(1, std::uint64_t(w) * std::uint64_t(h));
  // Pixels hold red in the high byte and platform colours hold it in the low one, hence the
  // changed order: an all-red bitmap of 0xFF0000 gives the colour 0x0000FF.
  const auto colour = static_cast<TColorRef>((sum[0] / n) | ((sum[1] / n) << 8) | ((sum[2] / n) << 16));
  return CreateBrush({BS_SOLID, colour, 0, {}});
}

TStretchMode StretchModeOf(std::uint32_t Value) {
  // Values from a file are converted to the enumeration only inside its range. Others take the
  // platform's default mode, and the three functions below follow the same rule.
  return Value >= 1 && Value <= 4 ? static_cast<TStretchMode>(Value) : BLACKONWHITE;
}
TRop2 MixOf(std::uint32_t Value) { return Value >= 1 && Value <= 16 ? static_cast<TRop2>(Value) : R2_COPYPEN; }
TBackgroundMode BackgroundModeOf(std::uint32_t Value) { return Value == 1 ? TRANSPARENT : OPAQUE; }
TPolyFillMode FillModeOf(std::uint32_t Value) { return Value == 2 ? WINDING : ALTERNATE; }

// The context's modes and colours that both kinds of records set by a single value.
enum class TModeSetting : std::uint8_t { BkMode, FillMode, Mix, StretchMode, TextAlign, TextColor, BkColor };

void SetMode(TDeviceContext& DC, TModeSetting Setting, std::uint32_t Value) {
  switch (Setting) {
    case TModeSetting::BkMode: DC.SetBkMode(BackgroundModeOf(Value)); return;
    case TModeSetting::FillMode: DC.SetPolyFillMode(FillModeOf(Value)); return;
    case TModeSetting::Mix: DC.SetROP2(MixOf(Value)); return;
    case TModeSetting::StretchMode: DC.SetStretchBltMode(StretchModeOf(Value)); return;
    // Keeps the horizontal and vertical alignment and the bit for updating the current position,
    // on which TPlayer::Text depends. Higher flags, such as reading order, are dropped.
    case TModeSetting::TextAlign: DC.SetTextAlign(Value & 0x1F); return;
    case TModeSetting::TextColor: DC.SetTextColor(ColorOf(Value)); return;
    case TModeSetting::BkColor: DC.SetBkColor(ColorOf(Value)); return;
  }
}

// A face name of at most 32 UTF-16 units, up to its terminator.
std::string FaceNameOf(const TRecordData& Record, std::size_t Offset) {
  std::u16string face;
  // A name that fills its 32 units has no terminator, and a short record may end earlier, so the
  // loop stops at whichever limit comes first.
  for (std::size_t i = 0; i < 32 && Record.Has(Offset + 2 * i, 2); ++i) {
    const char16_t unit = Record.U16(Offset + 2 * i);
    if (unit == 0) break;
    face.push_back(unit);
  }
  return Utf16ToUtf8(face);
}


// ---- enhanced metafiles ----

enum : std::uint32_t {
  // Names without a number continue from the one before, and the explicit numbers mark gaps. A
  // name inserted in the middle would shift those after it away from the values in the file.
  EMR_HEADER = 1, EMR_POLYBEZIER, EMR_POLYGON, EMR_POLYLINE, EMR_POLYBEZIERTO, EMR_POLYLINETO, EMR_POLYPOLYLINE,
  EMR_POLYPOLYGON, EMR_SETWINDOWEXTEX, EMR_SETWINDOWORGEX, EMR_SETVIEWPORTEXTEX, EMR_SETVIEWPORTORGEX,
  EMR_SETBRUSHORGEX, EMR_EOF, EMR_SETPIXELV, EMR_SETMAPMODE = 17, EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2,
  EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR, EMR_OFFSETCLIPRGN, EMR_MOVETOEX,
  EMR_EXCLUDECLIPRECT = 29, EMR_INTERSECTCLIPRECT, EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX, EMR_SAVEDC,
  EMR_RESTOREDC, EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM, EMR_SELECTOBJECT, EMR_CREATEPEN,
  EMR_CREATEBRUSHINDIRECT, EMR_DELETEOBJECT, EMR_ANGLEARC, EMR_ELLIPSE, EMR_RECTANGLE, EMR_ROUNDRECT, EMR_ARC,
  EMR_CHORD, EMR_PIE, EMR_LINETO = 54, EMR_ARCTO, EMR_POLYDRAW, EMR_SETARCDIRECTION, EMR_BEGINPATH = 59,
  EMR_ENDPATH, EMR_CLOSEFIGURE, EMR_FILLPATH, EMR_STROKEANDFILLPATH, EMR_STROKEPATH, EMR_FLATTENPATH,
  EMR_WIDENPATH, EMR_SELECTCLIPPATH, EMR_ABORTPATH, EMR_FILLRGN = 71, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN,
  EMR_EXTSELECTCLIPRGN, EMR_BITBLT, EMR_STRETCHBLT, EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW,
  EMR_EXTTEXTOUTA, EMR_EXTTEXTOUTW, EMR_POLYBEZIER16, EMR_POLYGON16, EMR_POLYLINE16, EMR_POLYBEZIERTO16,
  EMR_POLYLINETO16, EMR_POLYPOLYLINE16, EMR_POLYPOLYGON16, EMR_POLYDRAW16, EMR_CREATEMONOBRUSH,
  EMR_CREATEDIBPATTERNBRUSHPT, EMR_EXTCREATEPEN, EMR_ALPHABLEND = 114, EMR_TRANSPARENTBLT = 116,
};

constexpr std::size_t kEmfHeaderSize = 108;

// Points of a record: Count of them at Offset, 16 or 32 bits each; none when they do not fit.
std::vector<TPointD> PointsAt(const TRecordData& Record, std::size_t Offset, std::uint32_t Count, bool Short) {
  const std::size_t size = Short ? 4 : 8;
  // The room is checked before the vector is sized, so a huge count in a small record costs
  // nothing. Callers cannot tell a missing block from a count of zero here; those that must know
  // compare the size with the count.
  if (!Record.Has(Offset, std::size_t{Count} * size)) return {};
  std::vector<TPointD> points(Count);
  for (std::uint32_t i = 0; i < Count; ++i) {
    const std::size_t at = Offset + i * size;
    points[i] = Short ? TPointD{double(Record.I16(at)), double(Record.I16(at + 2))}
                      : TPointD{double(Record.I32(at)), double(Record.I32(at + 4))};
  }
  return points;
}

TRect32 RectAt(const TRecordData& Record, std::size_t Offset) {
  return {Record.I32(Offset), Record.I32(Offset + 4), Record.I32(Offset + 8), Record.I32(Offset + 12)};
}
TPointD PointAt(const TRecordData& Record, std::size_t Offset) {
  return {double(Record.I32(Offset)), double(Record.I32(Offset + 4))};
}
TXform XformAt(const TRecordData& Record, std::size_t Offset) {
  TXform x{Record.F32(Offset), Record.F32(Offset + 4), Record.F32(Offset + 8),
           Record.F32(Offset + 12), Record.F32(Offset + 16), Record.F32(Offset + 20)};
  for (double* v : {&x.M11, &x.M12, &x.M21, &x.M22, &x.Dx, &x.Dy})
    if (!std::isfinite(*v)) return {};
  return x;
}

// Poly-polylines and poly-polygons: the counts, then all points; the counts must add up
// within the points the record holds.
std::vector<std::vector<TPointD>> PolyPolyAt(const TRecordData& Record, bool Short) {
  const std::uint32_t polys = Record.U32(24), total = Record.U32(28);
  if (!Record.Has(32, std::size_t{polys} * 4)) return {};
  const std::vector<TPointD> points = PointsAt(Record, 32 + std::size_t{polys} * 4, total, Short);
  // Also tells points that did not fit from a true total of zero. The record is then dropped whole
  // and not drawn in part.
  if (points.size() != total) return {};
  std::vector<std::vector<TPointD>> result;
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < polys; ++i) {
    const std::uint32_t count = Record.U32(32 + 4 * std::size_t{i});
    // Compared with the points still left, so the running position never passes the end. With
    // seven points, counts of 3 and 4 are accepted, while 3 and 5 reject the record.
    if (count > points.size() - at) return {};
    result.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(at),
                        points.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
  }
  return result;
}

void PolyDraw(TPlayer& Player, const TRecordData& Record, bool Short) {
  const std::uint32_t count = Record.U32(24);
  const std::vector<TPointD> points = PointsAt(Record, 28, count, Short);
  // One type byte for each point follows the points: three 16-bit points put the types at 28 + 12
  // = 40. Both blocks must be complete before anything is drawn.
  const std::size_t typesAt = 28 + std::size_t{count} * (Short ? 4 : 8);
  if (points.size() != count || !Record.Has(typesAt, count)) return;
  std::optional<TPointD> figureStart;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t type = Record.U8(typesAt + i);
    switch (type & ~1u) {
      case 6:  // PT_MOVETO
        Player.MoveTo(points[i]);
        figureStart = points[i];
        break;
      case 2: Player.LinesTo({points[i]}); break;  // PT_LINETO
      case 4:  // PT_BEZIERTO: three points
        if (i + 2 < count) {
          Player.LinesTo(TPlayer::Bezier(Player.State().Position, {points[i], points[i + 1], points[i + 2]}));
          i += 2;
        }
        break;
      default: break;
    }
    if ((type & 1) != 0 && figureStart) {  // PT_CLOSEFIGURE
      if (Player.InPath()) Player.CloseFigure();
      else Player.LinesTo({*figureStart});
    }
  }
}

void BitmapRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type) {
  if (Type == EMR_STRETCHDIBITS) {
    if (!Record.Has(8, 72)) return;
    const auto bitmap = DecodeDib(Record, Record.U32(48), Record.U32(52), Record.U32(56), Record.U32(60), false);
    if (!bitmap) return;
    const std::int32_t xSrc = Record.I32(32), ySrc = Record.I32(36), cxSrc = Record.I32(40), cySrc = Record.I32(44);
    // Source rows are counted from the bitmap's bottom.
    const bool bottomUp = Record.I32(Record.U32(48) + 8) > 0;
    // For a bottom-up bitmap the source is measured from the lowest row, so it is turned into a
    // distance from the top: with 100 rows, ySrc = 10 and 20 rows to copy, the top is 70.
    const std::int32_t top = bottomUp ? bitmap->Height() - ySrc - cySrc : ySrc;
    const std::int32_t x = Record.I32(24), y = Record.I32(28);
    Player.Bitmap({x, y, x + Record.I32(72), y + Record.I32(76)}, bitmap, {xSrc, top, xSrc + cxSrc, top + cySrc},
                  Record.U32(68));
    return;
  }
  if (!Record.Has(8, 92)) return;
  const std::int32_t x = Record.I32(24), y = Record.I32(28);
  const TRect32 dest{x, y, x + Record.I32(32), y + Record.I32(36)};
  const std::uint32_t cbBmi = Record.U32(88);
  const bool stretched = Type != EMR_BITBLT;
  const bool blend = Type == EMR_ALPHABLEND;
  // An alpha blend keeps its settings in the four bytes where other records have the raster
  // operation: the constant opacity at 42, and at 43 whether the pixels bring their own alpha.
  // Only then does the decoder have to keep it.
  const bool ownAlpha = blend && (Record.U8(43) & 1) != 0;
  if (cbBmi == 0) {
    // Of these records only the plain transfer makes sense without a source, painting with the
    // brush. Stretching and blending have nothing to work on.
    if (Type == EMR_BITBLT) Player.Bitmap(dest, nullptr, {}, Record.U32(40));
    return;
  }
  const auto bitmap = DecodeDib(Record, Record.U32(84), cbBmi, Record.U32(92), Record.U32(96), ownAlpha);
  if (!bitmap) return;
  const std::int32_t xSrc = Record.I32(44), ySrc = Record.I32(48);
  // A plain transfer has no source size of its own and copies one to one, so the size of the
  // target in logical units stands in for it.
  const std::int32_t cxSrc = stretched ? Record.I32(100) : Record.I32(32);
  const std::int32_t cySrc = stretched ? Record.I32(104) : Record.I32(36);
  const TRect32 source{xSrc, ySrc, xSrc + cxSrc, ySrc + cySrc};
  if (Type == EMR_ALPHABLEND) {
    Player.Realize();
    Player.DC().AlphaBlend(Player.MapBox(dest), bitmap, source, Record.U8(42));
  } else if (Type == EMR_TRANSPARENTBLT) {
    Player.Realize();
    // The colour left undrawn takes the place of the raster operation at offset 40.
    Player.DC().TransparentBlt(Player.MapBox(dest), bitmap, source, ColorOf(Record.U32(40)));
  } else {
    Player.Bitmap(dest, bitmap, source, Record.U32(40));
  }
}

void CreateObjectRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type) {
  const std::uint32_t index = Record.U32(8);
  switch (Type) {
    case EMR_CREATEPEN: {
      if (!Record.Has(12, 16)) return;
      // The mask drops the geometric flag, which this older record does not use, so a width of 0
      // or 1 stays one pixel and a greater width is scaled by Realize. A negative width becomes 0.
      Player.Create(index, TPenObject{{Record.U32(12) & 0xFF0F, std::max(0, Record.I32(16)), ColorOf(Record.U32(24)), {}}});
      return;
    }
    case EMR_EXTCREATEPEN: {
      if (!Record.Has(28, 24)) return;
      // Width and dash lengths are capped at 2^20, which keeps the values in the signed range and
      // the later scaling within reason.
      TLogPen pen{Record.U32(28), static_cast<std::int32_t>(std::min<std::uint32_t>(Record.U32(32), 1u << 20)),
                  ColorOf(Record.U32(40)), {}};
      if (Record.U32(36) == BS_NULL) pen.Style = (pen.Style & ~0xFu) | PS_NULL;
      const std::uint32_t entries = Record.U32(48);
      if ((pen.Style & 0xF) == PS_USERSTYLE) {
        // A dash list that is too long or cut short turns the pen into a solid one. The line is
        // still drawn, only without its pattern.
        if (entries > 16 || !Record.Has(52, std::size_t{entries} * 4)) pen.Style &= ~0xFu;
        else
          for (std::uint32_t i = 0; i < entries; ++i) pen.Dashes.push_back(std::min<std::uint32_t>(Record.U32(52 + 4 * i), 1u << 20));
      }
      Player.Create(index, TPenObject{std::move(pen)});
      return;
    }
    case EMR_CREATEBRUSHINDIRECT:
      if (!Record.Has(12, 12)) return;
      Player.Create(index, CreateBrush(BrushOf(Record.U32(12), Record.U32(16), Record.U32(20))));
      return;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      if (!Record.Has(12, 20)) return;
      const auto bitmap = DecodeDib(Record, Record.U32(16), Record.U32(20), Record.U32(24), Record.U32(28), false);
      Player.Create(index, PatternBrushOf(bitmap, Type == EMR_CREATEMONOBRUSH));
      return;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      if (!Record.Has(12, 92)) return;
      TLogFont font;
      // The sign is kept, as it tells cell height from character height. The clamp merely bounds
      // the magnitude before Realize multiplies it.
      font.Height = std::clamp(Record.I32(12), -(1 << 20), 1 << 20);
      font.Escapement = Record.I32(20) % 3600;
      font.Weight = std::clamp(Record.I32(28), 0, 1000);
      font.Italic = Record.U8(32) != 0, font.Underline = Record.U8(33) != 0, font.StrikeOut = Record.U8(34) != 0;
      font.CharSet = Record.U8(35);
      font.FaceName = FaceNameOf(Record, 40);
      Player.Create(index, TFontObject{std::move(font)});
      return;
    }
    default: return;
  }
}

void TextRecord(TPlayer& Player, const TRecordData& Record, bool Wide) {
  if (!Record.Has(36, 40)) return;
  const std::uint32_t chars = Record.U32(44), offset = Record.U32(48), options = Record.U32(52);
  std::string text;
  if (Wide) {
    if (!Record.Has(offset, std::size_t{chars} * 2)) return;
    // Sized only after the text is known to lie inside the record. The units are copied because
    // the offset comes from the file and need not suit 16-bit access.
    std::u16string units(chars, u'\0');
    std::memcpy(units.data(), Record.Bytes(offset, std::size_t{chars} * 2).data(), std::size_t{chars} * 2);
    text = Utf16ToUtf8(units);
  } else {
    if (!Record.Has(offset, chars)) return;
    const std::span<const std::uint8_t> bytes = Record.Bytes(offset, chars);
    text = AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kSystemAnsiCodePage);
  }
  Player.Text(PointAt(Record, 36), options, RectAt(Record, 56), text);
}

void PathRecord(TPlayer& Player, std::uint32_t Type) {
  switch (Type) {
    case EMR_BEGINPATH: Player.BeginPath(); return;
    case EMR_ENDPATH: Player.EndPath(); return;
    case EMR_CLOSEFIGURE: Player.CloseFigure(); return;
    case EMR_ABORTPATH: Player.AbortPath(); return;
    case EMR_FLATTENPATH:
    case EMR_WIDENPATH: return;  // paths hold flattened points already; widening is left out
    default: break;
  }
  // Taken for both filling and stroking, so the record uses the path up even when it draws nothing
  // visible.
  const std::vector<TSubpath> path = Player.TakePath();
  if (path.empty()) return;
  if (Type == EMR_FILLPATH || Type == EMR_STROKEANDFILLPATH) {
    // Filling closes open subpaths, but the outline must not show those closing lines. The change
    // is therefore made on a copy, and the stroke uses the path as it was recorded.
    std::vector<TSubpath> closed = path;
    for (TSubpath& subpath : closed) subpath.Closed = true;
    Player.FillSubpaths(closed);
  }
  if (Type == EMR_STROKEPATH || Type == EMR_STROKEANDFILLPATH) Player.StrokeSubpaths(path);
}

void ClipPathRecord(TPlayer& Player, const TRecordData& Record) {
  const std::vector<TSubpath> path = Player.TakePath();
  const TRegionFillRule rule =
      Player.DC().State().FillMode == WINDING ? TRegionFillRule::Winding : TRegionFillRule::Alternate;
  TRegion area;
  for (const TSubpath& subpath : path)
    area = TRegion::Combine(area, TRegion::FromPolygon(CutToBox(subpath.Points, Player.Visible()), rule),
                            TRegionCombine::Xor);
  const std::uint32_t mode = Record.U32(8);
  // Mode 5 replaces the metafile's clip outright; the other modes combine the area with it.
  if (mode == 5) Player.SetClip(area);
  else Player.CombineClip(area, CombineMode(mode));
}

void MappingRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type) {
  TMapping& map = Player.State().Map;
  const TPointD value{double(Record.I32(8)), double(Record.I32(12))};
  // In the fixed modes the units have a set size, so records that change the extents have no
  // effect there. A metafile has to select a scalable mode first.
  const bool scalable = map.MapMode == MM_ISOTROPIC || map.MapMode == MM_ANISOTROPIC;
  switch (Type) {
    case EMR_SETMAPMODE:
      if (Record.I32(8) >= MM_TEXT && Record.I32(8) <= MM_ANISOTROPIC) map.MapMode = Record.I32(8);
      break;
    case EMR_SETWINDOWORGEX: map.WindowOrg = value; break;
    case EMR_SETVIEWPORTORGEX: map.ViewportOrg = value; break;
    case EMR_SETWINDOWEXTEX:
      // Extents with a zero side are ignored and the earlier ones stay, because Remap divides by
      // the window extent.
      if (scalable && value.x != 0 && value.y != 0) map.WindowExt = value;
      break;
    case EMR_SETVIEWPORTEXTEX:
      if (scalable && value.x != 0 && value.y != 0) map.ViewportExt = value;
      break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
      if (!scalable || Record.I32(12) == 0 || Record.I32(20) == 0) break;
      TPointD& ext = Type == EMR_SCALEWINDOWEXTEX ? map.WindowExt : map.ViewportExt;
      // The factors come as numerator and denominator for each axis: an extent of 1000 with 1 and
      // 2 becomes 500. The result stays fractional, so repeated scaling does not lose digits, and
      // a factor that leads to zero is ignored.
      const TPointD scaled{ext.x * Record.I32(8) / Record.I32(12), ext.y * Record.I32(16) / Record.I32(20)};
      if (scaled.x != 0 && scaled.y != 0) ext = scaled;
      break;
    }
    case EMR_SETWORLDTRANSFORM: map.World = XformAt(Record, 8); break;
    case EMR_MODIFYWORLDTRANSFORM: {
      const TXform x = XformAt(Record, 8);
      switch (Record.U32(32)) {
        case 1: map.World = {}; break;
        // Mode 2 applies the new transform before the present one and mode 3 after it. For a scale
        // combined with a shift the two give different places, so they cannot be exchanged.
        case 2: map.World = x.Then(map.World); break;
        case 3: map.World = map.World.Then(x); break;
        case 4: map.World = x; break;
        default: break;
      }
      break;
    }
    default: break;
  }
  Player.Remap();
}

void ClipRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type) {
  switch (Type) {
    case EMR_EXTSELECTCLIPRGN: {
      const std::uint32_t size = Record.U32(8), mode = Record.U32(12);
      // Replacing the clip with no region at all removes the metafile's clip. Drawing is then
      // limited only by the clip the context had before playback.
      if (mode == 5 && size == 0) return Player.SetClip(std::nullopt);
      const std::optional<TRegion> region = ReadRegion(Record, 16, size, Player);
      if (!region) return;
      if (mode == 5) Player.SetClip(*region);
      else Player.CombineClip(*region, CombineMode(mode));
      return;
    }
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
      // The rectangle is in logical units and goes through the current mapping, unlike the region
      // data above, which is in device units.
      const TRegion box = TRegion::FromRect(Player.MapBox(RectAt(Record, 8)));
      Player.CombineClip(box, Type == EMR_INTERSECTCLIPRECT ? TRegionCombine::And : TRegionCombine::Diff);
      return;
    }
    case EMR_OFFSETCLIPRGN: {
      if (!Player.State().Clip) return;
      // The shift is the difference of two mapped points, which cancels the origin: with a scale
      // of 2 and an origin at 30, an offset of 10 maps to 50 and moves the clip by 20.
      const TPoint32 origin = Player.Map(0, 0), moved = Player.Map(Record.I32(8), Record.I32(12));
      Player.SetClip(Player.State().Clip->Offset(moved.x - origin.x, moved.y - origin.y));
      return;
    }
    default: return;
  }
}

void RegionRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type, std::size_t Handles) {
  const std::uint32_t size = Record.U32(24);
  const bool withBrush = Type == EMR_FILLRGN;
  // A fill record has the brush index at 28, so its region starts four bytes later than in the
  // other two.
  const std::optional<TRegion> region = ReadRegion(Record, withBrush ? 32 : 28, size, Player);
  if (!region || region->IsEmpty()) return;
  Player.Realize();
  auto shared = std::make_shared<const TRegion>(*region);
  if (Type == EMR_INVERTRGN) return Player.DC().InvertRegion(shared);
  if (!withBrush) return Player.DC().FillRegion(shared);
  const std::uint32_t brushIndex = Record.U32(28);
  // An index outside the table would leave the selected brush in place and paint the region with
  // the wrong one, so the record is passed over.
  if ((brushIndex & kStockFlag) == 0 && brushIndex >= Handles) return;
  // The record's brush paints this region only.
  const TBrush before = Player.State().Brush;
  Player.Select(brushIndex);
  Player.Realize();
  Player.DC().FillRegion(shared);
  Player.State().Brush = before;
  // The context still holds the record's brush although the state is back to the earlier one.
  // Marking the objects makes the next figure select the right brush again.
  Player.Invalidate();
}

// One record; false ends playback.
bool PlayEnhancedRecord(TPlayer& Player, const TRecordData& Record, std::uint32_t Type, std::size_t Handles) {
  TPlayState& state = Player.State();
  TDeviceContext& dc = Player.DC();
  switch (Type) {
    case EMR_EOF: return false;
    case EMR_HEADER: return true;
    case EMR_POLYGON: case EMR_POLYGON16: case EMR_POLYLINE: case EMR_POLYLINE16: {
      const bool small = Type == EMR_POLYGON16 || Type == EMR_POLYLINE16;
      const std::vector<TPointD> points = PointsAt(Record, 28, Record.U32(24), small);
      Player.Poly(points, Type == EMR_POLYGON || Type == EMR_POLYGON16);
      return true;
    }
    case EMR_POLYLINETO: case EMR_POLYLINETO16:
      Player.LinesTo(PointsAt(Record, 28, Record.U32(24), Type == EMR_POLYLINETO16));
      return true;
    case EMR_POLYBEZIER: case EMR_POLYBEZIER16: {
      const std::vector<TPointD> points = PointsAt(Record, 28, Record.U32(24), Type == EMR_POLYBEZIER16);
      // One curve needs its start and three more points. The first point is added to the line by
      // hand because Bezier returns only what comes after it.
      if (points.size() < 4) return true;
      std::vector<TPointD> line{points[0]};
      const std::vector<TPointD> curve = TPlayer::Bezier(points[0], {points.begin() + 1, points.end()});
      line.insert(line.end(), curve.begin(), curve.end());
      Player.Poly(line, false);
      return true;
    }
    case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: {
      const std::vector<TPointD> points = PointsAt(Record, 28, Record.U32(24), Type == EMR_POLYBEZIERTO16);
      Player.LinesTo(TPlayer::Bezier(state.Position, points));
      // Takes the end of the last complete group: with seven points the index is 7 - 1 - 1 = 5,
      // the sixth point, and the one left over is ignored.
      if (points.size() >= 3) state.Position = points[points.size() - 1 - (points.size() % 3)];
      return true;
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYLINE16:
      for (const auto& line : PolyPolyAt(Record, Type == EMR_POLYPOLYLINE16)) Player.Poly(line, false);
      return true;
    case EMR_POLYPOLYGON: case EMR_POLYPOLYGON16: {
      const auto polygons = PolyPolyAt(Record, Type == EMR_POLYPOLYGON16);
      if (!polygons.empty()) Player.PolyPolygon(polygons);
      return true;
    }
    case EMR_POLYDRAW: case EMR_POLYDRAW16: PolyDraw(Player, Record, Type == EMR_POLYDRAW16); return true;
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETMAPMODE: case EMR_SCALEVIEWPORTEXTEX: case EMR_SCALEWINDOWEXTEX: case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
      MappingRecord(Player, Record, Type);
      return true;
    case EMR_SETBRUSHORGEX: dc.SetBrushOrg(Player.MapDevice(Record.I32(8), Record.I32(12))); return true;
    case EMR_SETPIXELV: {
      Player.Realize();
      // Realize is not needed for the colour, which comes with the record; the point is mapped
      // like any other and drawn as one device pixel, whatever the scale.
      const TPoint32 pixel = Player.Map(PointAt(Record, 8));
      dc.SetPixels(std::span<const TPoint32>(&pixel, 1), ColorOf(Record.U32(16)));
      return true;
    }
    case EMR_SETBKMODE: SetMode(dc, TModeSetting::BkMode, Record.U32(8)); return true;
    case EMR_SETPOLYFILLMODE: SetMode(dc, TModeSetting::FillMode, Record.U32(8)); return true;
    case EMR_SETROP2: SetMode(dc, TModeSetting::Mix, Record.U32(8)); return true;
    case EMR_SETSTRETCHBLTMODE: SetMode(dc, TModeSetting::StretchMode, Record.U32(8)); return true;
    case EMR_SETTEXTALIGN: SetMode(dc, TModeSetting::TextAlign, Record.U32(8)); return true;
    case EMR_SETTEXTCOLOR: SetMode(dc, TModeSetting::TextColor, Record.U32(8)); return true;
    case EMR_SETBKCOLOR: SetMode(dc, TModeSetting::BkColor, Record.U32(8)); return true;
    case EMR_SETARCDIRECTION: state.ArcDirection = Record.I32(8) == 2 ? 2 : 1; return true;
    case EMR_MOVETOEX: Player.MoveTo(PointAt(Record, 8)); return true;
    case EMR_LINETO: Player.LinesTo({PointAt(Record, 8)}); return true;
    case EMR_OFFSETCLIPRGN: case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: case EMR_EXTSELECTCLIPRGN:
      ClipRecord(Player, Record, Type);
      return true;
    case EMR_SELECTCLIPPATH: ClipPathRecord(Player, Record); return true;
    case EMR_SAVEDC: Player.Save(); return true;
    case EMR_RESTOREDC: Player.Restore(Record.I32(8)); return true;
    case EMR_SELECTOBJECT: {
      const std::uint32_t index = Record.U32(8);
      if ((index & kStockFlag) != 0 || (index > 0 && index < Handles)) Player.Select(index);
      return true;
    }
    case EMR_DELETEOBJECT: Player.Delete(Record.U32(8)); return true;
    case EMR_CREATEPEN: case EMR_EXTCREATEPEN: case EMR_CREATEBRUSHINDIRECT: case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: case EMR_EXTCREATEFONTINDIRECTW:
      CreateObjectRecord(Player, Record, Type);
      return true;
    case EMR_RECTANGLE: Player.BoxFigure(TFigureKind::Rectangle, RectAt(Record, 8)); return true;
    case EMR_ELLIPSE: Player.BoxFigure(TFigureKind::Ellipse, RectAt(Record, 8)); return true;
    case EMR_ROUNDRECT: Player.BoxFigure(TFigureKind::RoundRect, RectAt(Record, 8), PointAt(Record, 24)); return true;
    case EMR_ARC: case EMR_CHORD: case EMR_PIE: {
      const TFigureKind kind =
          Type == EMR_ARC ? TFigureKind::Arc : Type == EMR_PIE ? TFigureKind::Pie : TFigureKind::Chord;
      Player.ArcFigure(kind, RectAt(Record, 8), PointAt(Record, 24), PointAt(Record, 32));
      return true;
    }
    case EMR_ARCTO: {
      const TRect32 box = RectAt(Record, 8);
      const double a0 = TPlayer::AngleOf(box, PointAt(Record, 24)), a1 = TPlayer::AngleOf(box, PointAt(Record, 32));
      // Being a LinesTo, this first draws from the current position to the start of the arc and
      // leaves the position at its end.
      Player.LinesTo(TPlayer::ArcPoints(box, a0, a1, state.ArcDirection == 2));
      return true;
    }
    case EMR_ANGLEARC: {
      const TPointD centre = PointAt(Record, 8);
      // The cap keeps the corners of the box computed below in a range that 32-bit coordinates can
      // hold for ordinary centres.
      const double radius = std::min<double>(Record.U32(16), 1 << 28);
      const double start = Record.F32(20) * std::numbers::pi / 180, sweep = Record.F32(24) * std::numbers::pi / 180;
      if (!std::isfinite(start) || !std::isfinite(sweep)) return true;
      const TRect32 box{RoundHalfEvenInt32(centre.x - radius), RoundHalfEvenInt32(centre.y - radius),
                        RoundHalfEvenInt32(centre.x + radius), RoundHalfEvenInt32(centre.y + radius)};
      const double clamped = std::clamp(sweep, -2 * std::numbers::pi, 2 * std::numbers::pi);
      // ArcPoints turns a zero sweep into a full turn, so an arc without extent has to stop here
      // or it would appear as a whole circle.
      if (std::abs(clamped) < 1e-12) return true;
      std::vector<TPointD> arc = TPlayer::ArcPoints(box, start, start + clamped, clamped < 0);
      Player.LinesTo(arc);
      return true;
    }
    case EMR_BEGINPATH: case EMR_ENDPATH: case EMR_CLOSEFIGURE: case EMR_FILLPATH: case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: case EMR_FLATTENPATH: case EMR_WIDENPATH: case EMR_ABORTPATH:
      PathRecord(Player, Type);
      return true;
    case EMR_FILLRGN: case EMR_INVERTRGN: case EMR_PAINTRGN: RegionRecord(Player, Record, Type, Handles); return true;
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_STRETCHDIBITS: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
      BitmapRecord(Player, Record, Type);
      return true;
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: TextRecord(Player, Record, Type == EMR_EXTTEXTOUTW); return true;
    default: return true;  // records without a drawing of their own here are passed over
  }
}

// ---- Windows metafiles ----

enum : std::uint16_t {
  // The values are written out because they are not consecutive; the order in the list has no
  // meaning.
  META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104,
  META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107, META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0, META_CREATEPATTERNBRUSH = 0x01F9, META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C, META_OFFSETWINDOWORG = 0x020F,
  META_LINETO = 0x0213, META_MOVETO = 0x0214, META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_SCALEWINDOWEXT = 0x0410,
  META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F, META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C,
  META_CREATEREGION = 0x06FF, META_CREATEPALETTE = 0x00F7, META_ARC = 0x0817, META_PIE = 0x081A,
  META_CHORD = 0x0830, META_DIBBITBLT = 0x0940, META_EXTTEXTOUT = 0x0A32, META_DIBSTRETCHBLT = 0x0B41,
  META_STRETCHDIB = 0x0F43,
};

constexpr std::size_t kWmfHeaderSize = 18;

// A Windows record: its parameters are 16-bit words after the 6-byte size and function.
class TWmfParams {
 public:
  explicit TWmfParams(const TRecordData& Record) : FRecord(Record) {}
  // The play loop accepts records of three words or more, so the size is at least 6 and the
  // subtraction cannot wrap. The index operators do not use this count: words beyond the end read
  // as zero.
  std::size_t Count() const { return (FRecord.Size() - 6) / 2; }
  std::int16_t operator[](std::size_t Index) const { return FRecord.I16(6 + 2 * Index); }
  std::uint16_t Word(std::size_t Index) const { return FRecord.U16(6 + 2 * Index); }
  std::uint32_t Dword(std::size_t Index) const { return FRecord.U32(6 + 2 * Index); }
  // Windows records store their arguments last to first, so y comes before x: the words 20, 10 are
  // the point (10, 20).
  TPointD Point(std::size_t Index) const { return {double((*this)[Index + 1]), double((*this)[Index])}; }  // y, x
  // Four words stored bottom, right, top, left.
  TRect32 Box(std::size_t Index) const {
    return {(*this)[Index + 3], (*this)[Index + 2], (*this)[Index + 1], (*this)[Index]};
  }
  const TRecordData& Record() const { return FRecord; }

 private:
  // A reference, so the record has to outlive this object. PlayWindowsRecord creates it on the
  // stack for the length of one record.
  const TRecordData& FRecord;
};

std::vector<TPointD> WmfPoints(const TWmfParams& P, std::size_t Index, std::size_t Count) {
  if (Index + 2 * Count > P.Count()) return {};
  std::vector<TPointD> points(Count);
  // Point lists keep the order x, y, unlike the single points read by TWmfParams::Point.
  for (std::size_t i = 0; i < Count; ++i) points[i] = {double(P[Index + 2 * i]), double(P[Index + 2 * i + 1])};
  return points;
}

std::string WmfString(const TWmfParams& P, std::size_t Offset, std::size_t Count) {
  const std::span<const std::uint8_t> bytes = P.Record().Bytes(Offset, Count);
  if (bytes.size() != Count) return {};
  return AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kSystemAnsiCodePage);
}

void WmfCreateFont(TPlayer& Player, const TWmfParams& P) {
  if (P.Count() < 9) return;
  TLogFont font;
  font.Height = P[0];
  font.Escapement = P[2] % 3600;
  font.Weight = std::clamp<std::int32_t>(P[4], 0, 1000);
  const TRecordData& record = P.Record();
  // These are byte fields and are read by their offset in the record: the five words of height,
  // width, two angles and weight end at 6 + 10 = 16.
  font.Italic = record.U8(16) != 0, font.Underline = record.U8(17) != 0, font.StrikeOut = record.U8(18) != 0;
  font.CharSet = record.U8(19);
  std::string face;
  for (std::size_t i = 24; i < 24 + 32 && record.Has(i, 1) && record.U8(i) != 0; ++i)
    face.push_back(static_cast<char>(record.U8(i)));
  font.FaceName = AnsiToWide(face, kSystemAnsiCodePage);
  Player.CreateInFreeSlot(TFontObject{std::move(font)});
}

// The device-independent bitmap that ends a Windows bitmap record, from byte Offset.
std::shared_ptr<const TBitmap> WmfDib(const TRecordData& Record, std::size_t Offset) {
  if (!Record.Has(Offset, 40)) return nullptr;
  const std::uint32_t headerSize = Record.U32(Offset);
  const std::uint16_t bits = Record.U16(Offset + 14);
  std::uint32_t colours = bits <= 8 ? Record.U32(Offset + 32) : 0;
  if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  const std::uint32_t masks = Record.U32(Offset + 16) == 3 && headerSize == 40 ? 12 : 0;
  // These records give no offset for the pixels, so it follows from the sizes of the parts before
  // them: a 40-byte header for eight bits with a colour count of zero is followed by 256 entries
  // of four bytes, and the pixels start 1064 bytes after the header.
  const std::size_t bmi = std::size_t{headerSize} + masks + 4 * std::size_t{colours};
  if (headerSize < 40 || !Record.Has(Offset, bmi)) return nullptr;
  return DecodeDib(Record, static_cast<std::uint32_t>(Offset), static_cast<std::uint32_t>(bmi),
                   static_cast<std::uint32_t>(Offset + bmi), static_cast<std::uint32_t>(Record.Size() - Offset - bmi),
                   false);
}

void WmfBitmap(TPlayer& Player, const TWmfParams& P, std::uint16_t Function) {
  const std::uint32_t rop = P.Dword(0);
  if (Function == META_STRETCHDIB) {
    if (P.Count() < 11) return;
    // The arguments run backwards here as well: height, width, y and x of the target are the words
    // 7 to 10, and the bitmap follows from word 11.
    const TRect32 dest{P[10], P[9], P[10] + P[8], P[9] + P[7]};
    const auto bitmap = WmfDib(P.Record(), 6 + 2 * 11);
    if (!bitmap) return;
    const std::int32_t xSrc = P[6], ySrc = P[5], cx = P[4], cy = P[3];
    const std::int32_t top = bitmap->Height() - ySrc - cy;  // rows from the bottom
    Player.Bitmap(dest, bitmap, {xSrc, top, xSrc + cx, top + cy}, rop);
    return;
  }
  // rop, [reserved without a bitmap], [source height, source width,] source y, source x,
  // height, width, y, x, bitmap.
  const bool stretch = Function == META_DIBSTRETCHBLT;
  const std::size_t fixed = stretch ? 10 : 8;
  // Exactly one word beyond the fixed arguments is the reserved word of a record without a bitmap.
  // A real bitmap header alone takes 20 words, so the two forms cannot be confused.
  const bool noBitmap = P.Count() == fixed + 1;
  if (P.Count() < fixed) return;
  std::size_t at = noBitmap ? 3 : 2;
  std::int32_t cxSrc = 0, cySrc = 0;
  if (stretch) cySrc = P[at], cxSrc = P[at + 1], at += 2;
  const std::int32_t ySrc = P[at], xSrc = P[at + 1];
  const std::int32_t h = P[at + 2], w = P[at + 3], y = P[at + 4], x = P[at + 5];
  const TRect32 dest{x, y, x + w, y + h};
  if (noBitmap) return Player.Bitmap(dest, nullptr, {}, rop);
  const auto bitmap = WmfDib(P.Record(), 6 + 2 * fixed);
  if (!bitmap) return;
  // The unstretched record has no source size, so the size of the target is used for it.
  if (!stretch) cxSrc = w, cySrc = h;
  Player.Bitmap(dest, bitmap, {xSrc, ySrc, xSrc + cxSrc, ySrc + cySrc}, rop);
}

void WmfText(TPlayer& Player, const TWmfParams& P, std::uint16_t Function) {
  if (Function == META_TEXTOUT) {
    if (P.Count() < 1) return;
    const std::size_t count = P.Word(0);
    // The text is padded to whole words, and the position comes after it: five characters take
    // three words, so y is word 4 and x word 5.
    const std::size_t words = (count + 1) / 2;
    if (P.Count() < 1 + words + 2) return;
    Player.Text(P.Point(1 + words), 0, std::nullopt, WmfString(P, 8, count));
    return;
  }
  if (P.Count() < 4) return;
  const std::size_t count = P.Word(2);
  const std::uint32_t options = P.Word(3);
  std::optional<TRect32> box;
  std::size_t textAt = 6 + 8;
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
    if (P.Count() < 8) return;
    // This rectangle is stored left, top, right, bottom, so TWmfParams::Box, which expects the
    // reverse, must not be used for it. The text then starts eight bytes later, at 22 in place of
    // 14.
    box = TRect32{P[4], P[5], P[6], P[7]};
    textAt += 8;
  }
  Player.Text(P.Point(0), options, box, WmfString(P, textAt, count));
}

void WmfFigure(TPlayer& Player, const TWmfParams& P, std::uint16_t Function) {
  switch (Function) {
    case META_RECTANGLE:
    case META_ELLIPSE:
      if (P.Count() < 4) return;
      Player.BoxFigure(Function == META_RECTANGLE ? TFigureKind::Rectangle : TFigureKind::Ellipse, P.Box(0));
      return;
    case META_ROUNDRECT:
      if (P.Count() < 6) return;
      Player.BoxFigure(TFigureKind::RoundRect, P.Box(2), {double(P[1]), double(P[0])});
      return;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      if (P.Count() < 8) return;
      const TFigureKind kind =
          Function == META_ARC ? TFigureKind::Arc : Function == META_PIE ? TFigureKind::Pie : TFigureKind::Chord;
      // The arguments are reversed as a whole: the end point comes first, then the start point,
      // and the box last.
      Player.ArcFigure(kind, P.Box(4), P.Point(2), P.Point(0));
      return;
    }
    case META_POLYGON:
    case META_POLYLINE: {
      if (P.Count() < 1) return;
      const std::vector<TPointD> points = WmfPoints(P, 1, P.Word(0));
      if (!points.empty()) Player.Poly(points, Function == META_POLYGON);
      return;
    }
    case META_POLYPOLYGON: {
      if (P.Count() < 1) return;
      const std::size_t polys = P.Word(0);
      if (P.Count() < 1 + polys) return;
      std::vector<std::vector<TPointD>> polygons;
      std::size_t at = 1 + polys;
      for (std::size_t i = 0; i < polys; ++i) {
        const std::size_t count = P.Word(1 + i);
        std::vector<TPointD> points = WmfPoints(P, at, count);
        // One ring that does not fit drops the whole figure. Drawing the rest could fill areas
        // that the missing ring was meant to leave open.
        if (points.size() != count) return;
        polygons.push_back(std::move(points));
        at += 2 * count;
      }
      if (!polygons.empty()) Player.PolyPolygon(polygons);
      return;
    }
    default: return;
  }
}

bool PlayWindowsRecord(TPlayer& Player, const TRecordData& Record, std::uint16_t Function) {
  const TWmfParams p(Record);
  TDeviceContext& dc = Player.DC();
  TMapping& map = Player.State().Map;
  switch (Function) {
    case META_EOF: return false;
    case META_SAVEDC: Player.Save(); return true;
    case META_RESTOREDC: Player.Restore(p[0]); return true;
    case META_SETBKMODE: SetMode(dc, TModeSetting::BkMode, p.Word(0)); return true;
    case META_SETROP2: SetMode(dc, TModeSetting::Mix, p.Word(0)); return true;
    case META_SETPOLYFILLMODE: SetMode(dc, TModeSetting::FillMode, p.Word(0)); return true;
    case META_SETSTRETCHBLTMODE: SetMode(dc, TModeSetting::StretchMode, p.Word(0)); return true;
    case META_SETTEXTALIGN: SetMode(dc, TModeSetting::TextAlign, p.Word(0)); return true;
    case META_SETBKCOLOR: SetMode(dc, TModeSetting::BkColor, p.Dword(0)); return true;
    case META_SETTEXTCOLOR: SetMode(dc, TModeSetting::TextColor, p.Dword(0)); return true;
    case META_SETMAPMODE: return true;  // the placeable header's extent decides the mapping
    case META_SETWINDOWORG:
      // The viewport stays on the target rectangle for the whole playback. Window records
      // therefore choose which part of the drawing fills it and do not move it on the page.
      map.WindowOrg = p.Point(0);
      Player.Remap();
      return true;
    case META_OFFSETWINDOWORG:
      map.WindowOrg.x += p[1], map.WindowOrg.y += p[0];
      Player.Remap();
      return true;
    case META_SETWINDOWEXT:
      if (p[0] != 0 && p[1] != 0) map.WindowExt = p.Point(0), Player.Remap();
      return true;
    case META_SCALEWINDOWEXT:
      if (p[0] != 0 && p[2] != 0 && p[1] != 0 && p[3] != 0) {
        // The words are the denominator and numerator for y, then those for x: 2, 1, 2, 1 halves
        // both extents, which doubles the size at which later figures appear.
        const TPointD scaled{map.WindowExt.x * p[3] / p[2], map.WindowExt.y * p[1] / p[0]};
        if (scaled.x != 0 && scaled.y != 0) map.WindowExt = scaled, Player.Remap();
      }
      return true;
    case META_MOVETO: Player.MoveTo(p.Point(0)); return true;
    case META_LINETO: Player.LinesTo({p.Point(0)}); return true;
    case META_SETPIXEL: {
      if (p.Count() < 4) return true;
      Player.Realize();
      const TPoint32 pixel = Player.Map(p.Point(2));
      dc.SetPixels(std::span<const TPoint32>(&pixel, 1), ColorOf(p.Dword(0)));
      return true;
    }
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
      if (p.Count() < 4) return true;
      Player.CombineClip(TRegion::FromRect(Player.MapBox(p.Box(0))),
                         Function == META_INTERSECTCLIPRECT ? TRegionCombine::And : TRegionCombine::Diff);
      return true;
    case META_SELECTOBJECT: Player.Select(p.Word(0)); return true;
    case META_DELETEOBJECT: Player.Delete(p.Word(0)); return true;
    case META_CREATEPENINDIRECT:
      if (p.Count() < 5) return true;
      // The width is word 1; word 2 belongs to the same stored point and is not used. The colour
      // takes the words 3 and 4.
      Player.CreateInFreeSlot(
          TPenObject{{p.Word(0) & 0xFF0Fu, std::max<std::int32_t>(0, p[1]), ColorOf(p.Dword(3)), {}}});
      return true;
    case META_CREATEBRUSHINDIRECT:
      if (p.Count() < 4) return true;
      Player.CreateInFreeSlot(CreateBrush(BrushOf(p.Word(0), p.Dword(1), p.Word(3))));
      return true;
    case META_CREATEFONTINDIRECT: WmfCreateFont(Player, p); return true;
    case META_DIBCREATEPATTERNBRUSH: Player.CreateInFreeSlot(PatternBrushOf(WmfDib(Record, 10), false)); return true;
    case META_CREATEPATTERNBRUSH:
    case META_CREATEPALETTE:
    case META_CREATEREGION:
      Player.CreateInFreeSlot(std::monostate{});  // takes its slot, as the table counts it
      return true;
    case META_RECTANGLE: case META_ELLIPSE: case META_ROUNDRECT: case META_ARC: case META_PIE: case META_CHORD:
    case META_POLYGON: case META_POLYLINE: case META_POLYPOLYGON:
      WmfFigure(Player, p, Function);
      return true;
    case META_TEXTOUT: case META_EXTTEXTOUT: WmfText(Player, p, Function); return true;
    case META_DIBBITBLT: case META_DIBSTRETCHBLT: case META_STRETCHDIB: WmfBitmap(Player, p, Function); return true;
    default: return true;
  }
}

}  // namespace

bool PlayEnhancedMetafile(TDeviceContext& DC, std::span<const std::uint8_t> Bytes, const TRect32& Dest) {
  if (Bytes.size() < kEmfHeaderSize) return false;
  const TRecordData header(Bytes.first(kEmfHeaderSize));
  // The header is checked again here, because this function can be called with bytes that did not
  // come through TSMetafile. Anything after the stated total is ignored.
  const std::uint32_t total = header.U32(48);
  if (header.U32(0) != EMR_HEADER || header.U32(40) != 0x464D4520 || total < kEmfHeaderSize || total > Bytes.size())
    return false;
  Bytes = Bytes.first(total);
  // The frame (0.01 mm) on the reference device the file was made on fills Dest.
  const TRect32 frame = RectAt(header, 24);
  // Pixels and millimetres of the reference device give its resolution: 1920 pixels over 480 mm
  // are 4 per millimetre. If either figure is missing, 96 per inch is assumed.
  const double deviceX = header.I32(72), deviceY = header.I32(76), mmX = header.I32(80), mmY = header.I32(84);
  const double pxPerMmX = deviceX > 0 && mmX > 0 ? deviceX / mmX : 96 / 25.4;
  const double pxPerMmY = deviceY > 0 && mmY > 0 ? deviceY / mmY : 96 / 25.4;
  // The frame becomes reference pixels before it is compared with the target: at 4 pixels per
  // millimetre a frame of 10000 units is 100 mm or 400 pixels, and a target 200 wide gives a scale
  // of 0.5.
  const double left = frame.left * pxPerMmX / 100, top = frame.top * pxPerMmY / 100;
  const double width = (frame.right - frame.left) * pxPerMmX / 100;
  const double height = (frame.bottom - frame.top) * pxPerMmY / 100;
  const double sx = width != 0 ? (Dest.right - Dest.left) / width : 1;
  const double sy = height != 0 ? (Dest.bottom - Dest.top) / height : 1;
  const TXform final = Scaling(sx, sy, Dest.left - left * sx, Dest.top - top * sy);
  const std::size_t handles = header.U16(56);

  TPlayer player(DC, handles, final, pxPerMmX, pxPerMmY, false);
  player.SetVisible(Dest);
  std::size_t offset = header.U32(4);
  // The header names its own length, and the first record follows it. If that length cannot be
  // right, nothing is drawn but the call still succeeds; the player's destructor restores the
  // context on this way out too.
  if (offset < kEmfHeaderSize || offset % 4 != 0) return true;
  while (offset + 8 <= Bytes.size()) {
    std::uint32_t type = 0, size = 0;
    std::memcpy(&type, Bytes.data() + offset, 4);
    std::memcpy(&size, Bytes.data() + offset + 4, 4);
    // A size below 8 would not cover the type and size fields, and zero would keep the loop on the
    // same record for ever. The comparison with the bytes left also keeps the next offset from
    // overflowing.
    if (size < 8 || size % 4 != 0 || size > Bytes.size() - offset) break;
    if (!PlayEnhancedRecord(player, TRecordData(Bytes.subspan(offset, size)), type, handles)) break;
    offset += size;
  }
  return true;
}

bool PlayWindowsMetafile(TDeviceContext& DC, std::span<const std::uint8_t> Bytes, const TRect32& Bounds,
                         const TRect32& Dest) {
  if (Bytes.size() < kWmfHeaderSize) return false;
  const TRecordData header(Bytes.first(kWmfHeaderSize));
  // Only the two standard types are accepted, with the header length of 9 words that matches the
  // 18 bytes skipped before the first record.
  if ((header.U16(0) != 1 && header.U16(0) != 2) || header.U16(2) != 9) return false;
  TPlayer player(DC, header.U16(10), TXform{}, 96 / 25.4, 96 / 25.4, true);
  player.SetVisible(Dest);
  TMapping& map = player.State().Map;
  // The box of the placeable header is laid over the target rectangle, so the records' units fill
  // it whatever its proportions. Any fitting has to be done on Dest beforehand, as StrBlt does.
  map.MapMode = MM_ANISOTROPIC;
  map.WindowOrg = {double(Bounds.left), double(Bounds.top)};
  map.WindowExt = {double(Bounds.right - Bounds.left), double(Bounds.bottom - Bounds.top)};
  // A box without width or height would be divided by in Remap's scale; one unit is used for that
  // side.
  if (map.WindowExt.x == 0) map.WindowExt.x = 1;
  if (map.WindowExt.y == 0) map.WindowExt.y = 1;
  map.ViewportOrg = {double(Dest.left), double(Dest.top)};
  map.ViewportExt = {double(Dest.right - Dest.left), double(Dest.bottom - Dest.top)};
  // The mapping was written directly into the state, so the matrix made in the constructor is out
  // of date until this call.
  player.Remap();
  std::size_t offset = kWmfHeaderSize;
  while (offset + 6 <= Bytes.size()) {
    std::uint32_t words = 0;
    std::uint16_t function = 0;
    std::memcpy(&words, Bytes.data() + offset, 4);
    std::memcpy(&function, Bytes.data() + offset + 4, 2);
    // Sizes are counted in 16-bit words and include the three words of size and function. Dividing
    // the bytes left, and not doubling the count, keeps the test free of overflow.
    if (words < 3 || words > (Bytes.size() - offset) / 2) break;
    const std::size_t size = std::size_t{words} * 2;
    if (!PlayWindowsRecord(player, TRecordData(Bytes.subspan(offset, size)), function)) break;
    offset += size;
  }
  return true;
}

}  // namespace varnik
