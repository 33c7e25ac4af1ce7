// A page recorded once in device units: primitives in call order, each carrying its interned
// drawing state, so every player (raster, PDF, SVG, EMF, another context) keeps no state machine.
// A finished list is immutable and refers to nothing in the context that recorded it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "graphics/device/DeviceContext.h"

namespace varnik {

class TRegion;
class TBitmap;
struct TGlyphRun;

// Pixels set one by one in one colour (a line's Bresenham run, a dotted border).
struct TPixelRun {
  std::vector<TPoint32> Pixels;
  TColorRef Color = 0;
};

// A text shaped when it was recorded: players draw the run at its reference point; alignment
// and escapement come from the state's font and text alignment.
struct TTextDraw {
  TPoint32 Origin;
  std::uint32_t Options = 0;  // ETO_OPAQUE, ETO_CLIPPED as the platform's text call takes them
  std::optional<TRect32> Box;  // the options' rectangle
  std::shared_ptr<const TGlyphRun> Run;
};

enum class TBitmapDrawKind : std::uint8_t { Blit, Stretch, Transparent, AlphaBlend };

// A bitmap drawn into Dest from SourceBox; a stretch follows the state's stretch mode. The
// bitmap is a snapshot: drawing on the source later does not change the list.
struct TBitmapDraw {
  TBitmapDrawKind Kind = TBitmapDrawKind::Blit;
  TRect32 Dest;
  TRect32 SourceBox;
  std::shared_ptr<const TBitmap> Bitmap;  // empty: a pattern operation without a source
  std::uint32_t Rop = 0x00CC0020;  // SRCCOPY
  TColorRef TransparentColor = 0;  // Transparent
  std::uint8_t Alpha = 255;        // AlphaBlend: the constant alpha
};

// A region painted with a brush (empty: the state's brush), or inverted.
struct TRegionFill {
  std::shared_ptr<const TRegion> Region;
  TBrush Brush;
  bool Invert = false;
};

using TPrimitiveBody = std::variant<TFigure, TPixelRun, TTextDraw, TBitmapDraw, TRegionFill>;

// Everything a primitive is drawn with. Pens, brushes and fonts compare by value, so equal
// selections made from different handles share one record; regions compare by identity.
struct TDrawState {
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TColorRef TextColor = 0x000000;
  TColorRef BackgroundColor = 0xFFFFFF;
  TBackgroundMode BackgroundMode = OPAQUE;
  TRop2 Mix = R2_COPYPEN;
  TPolyFillMode FillMode = ALTERNATE;
  TStretchMode StretchMode = BLACKONWHITE;
  std::uint32_t TextAlign = 0;
  TPoint32 BrushOrigin;
  std::optional<TRect32> ClipRect;  // neither clip: the whole page
  std::shared_ptr<const TRegion> ClipRegion;

  static TDrawState Of(const TDeviceState& State);
  bool operator==(const TDrawState& Other) const;
};

struct TDrawStateHash {
  std::size_t operator()(const TDrawState& State) const;
};

struct TPrimitive {
  std::uint32_t State = 0;  // index into the list's states
  TPrimitiveBody Body;
};

class TDisplayList;

// Receives a list's primitives in order, each with its state.
class IDisplayListPlayer {
 public:
  virtual ~IDisplayListPlayer() = default;
  virtual void BeginList(const TDisplayList&) {}
  virtual void Play(const TDrawState& State, const TFigure& Figure) = 0;
  virtual void Play(const TDrawState& State, const TPixelRun& Run) = 0;
  virtual void Play(const TDrawState& State, const TTextDraw& Text) = 0;
  virtual void Play(const TDrawState& State, const TBitmapDraw& Draw) = 0;
  virtual void Play(const TDrawState& State, const TRegionFill& Fill) = 0;
  virtual void EndList() {}
};

class TDisplayList {
 public:
  TDisplayList(std::int32_t Width, std::int32_t Height, std::vector<TDrawState> States,
               std::vector<TPrimitive> Primitives);

  // The page size in device units.
  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  const std::vector<TDrawState>& States() const { return FStates; }
  const std::vector<TPrimitive>& Primitives() const { return FPrimitives; }
  const TDrawState& StateOf(const TPrimitive& Primitive) const { return FStates[Primitive.State]; }

  void Play(IDisplayListPlayer& Player) const;

 private:
  std::int32_t FWidth;
  std::int32_t FHeight;
  std::vector<TDrawState> FStates;
  std::vector<TPrimitive> FPrimitives;
};

using TDisplayListPtr = std::shared_ptr<const TDisplayList>;

// The most primitives one list records. Drawings that loop over a stored size (a decoration
// along an element's stored height, say) record one primitive per step whether it shows or not,
// and a stored height of 2,000,000,000 would ask for 10^8 records, about 12 GB. A page of 10,000
// filled and outlined elements records about 30,000; the limit (twice the sign fill's cell limit)
// keeps a list near 1 GB at most.
inline constexpr std::size_t kMaxDisplayListPrimitives = 8'388'608;

// Keeps every call in order with its interned state: the page's display list. The primitive
// beyond the limit, and every one after it, raises EVarnikError (21780) instead of being kept.
class TRecordingContext : public TDeviceContext {
 public:
  explicit TRecordingContext(std::int32_t Width = 0, std::int32_t Height = 0);

  // The figures recorded so far, in order.
  std::vector<TFigure> Figures() const;
  std::size_t StateCount() const { return FStates.size(); }
  // The page, when it was given a size.
  std::optional<TRect32> DrawingArea() const override;
  // Hands over what was recorded and starts an empty page of the same size.
  TDisplayListPtr Finish();

 protected:
  void Draw(TFigure Figure) override { Record(std::move(Figure)); }
  void Draw(TPixelRun Run) override { Record(std::move(Run)); }
  void Draw(TTextDraw Text) override { Record(std::move(Text)); }
  void Draw(TBitmapDraw Bitmap) override { Record(std::move(Bitmap)); }
  void Draw(TRegionFill Fill) override { Record(std::move(Fill)); }
  virtual void Record(TPrimitiveBody Body);

 private:
  std::uint32_t Intern(const TDeviceState& State);
  std::size_t SlotOf(std::size_t Hash) const;
  void GrowStateIndex();

  std::int32_t FWidth;
  std::int32_t FHeight;
  std::vector<TDrawState> FStates;
  // The states' index, open addressing: a slot holds a state's position + 1 (0: empty), at most
  // half of them used; each state's hash is kept beside it. A page of 100,000 elements in their
  // own colours interns 100,000 states: none is copied into the index, and no node is allocated.
  std::vector<std::uint32_t> FStateSlots;
  std::vector<std::size_t> FStateHashes;
  std::uint32_t FStateSlotBits = 0;
  std::vector<TPrimitive> FPrimitives;
};

// Tests only: the limit of the lists recorded on this thread from now on (0: back to
// kMaxDisplayListPrimitives); answers the previous one.
std::size_t SetMaxDisplayListPrimitivesForTest(std::size_t Limit);

// For tests of the callers' error paths: while one lives, the primitive recorded after Skip
// more on this thread raises EVarnikError (2000) instead of being recorded.
class TPrimitiveFailure {
 public:
  explicit TPrimitiveFailure(std::uint32_t Skip = 0);
  ~TPrimitiveFailure();
  TPrimitiveFailure(const TPrimitiveFailure&) = delete;
  TPrimitiveFailure& operator=(const TPrimitiveFailure&) = delete;

 private:
  std::optional<std::uint32_t> FPrevious;
};

}  // namespace varnik
