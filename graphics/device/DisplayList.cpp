// The display list and the recording context that makes it: states are interned as they are
// recorded, so a page of many primitives keeps only the few states it really changes through.
#include "graphics/device/DisplayList.h"

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace varnik {

namespace {

// Records drawing calls into a page and plays the finished page back. Record checks the limits,
// asks Intern for the index of the current device state and appends the primitive with it. Intern
// tries the last primitive's state first, then a hash index over the distinct states, so the hash
// and the equality of TDrawState must agree on which states are one. Finish moves states and
// primitives into a TDisplayList and empties the index along with them. Play then walks the
// primitives in order and hands a player each one with its state.
template <typename Handle>
bool SameObject(const Handle& A, const Handle& B) {
  if (A == B) return true;
  return A && B && *A == *B;
}

// Order matters: mixing the same values in another sequence gives another seed, so equal states
// must be fed in the same sequence.
void Mix(std::size_t& Seed, std::size_t Value) { Seed ^= Value + 0x9E3779B97F4A7C15ULL + (Seed << 6) + (Seed >> 2); }

std::size_t HashPen(const TPen& Pen) {
  if (!Pen) return 0;
  std::size_t seed = Pen->Style;
  Mix(seed, static_cast<std::size_t>(Pen->Width));
  Mix(seed, static_cast<std::size_t>(Pen->Color));
  for (const std::uint32_t dash : Pen->Dashes) Mix(seed, dash);
  return seed;
}

std::size_t HashBrush(const TBrush& Brush) {
  if (!Brush) return 0;
  std::size_t seed = Brush->Style;
  Mix(seed, static_cast<std::size_t>(Brush->Color));
  Mix(seed, static_cast<std::size_t>(Brush->Hatch));
  for (const std::uint8_t row : Brush->Pattern) Mix(seed, row);
  return seed;
}

// Fonts that differ in a field left out here, such as Italic, share a hash; the full comparison in
// Intern tells them apart.
std::size_t HashFont(const TFont& Font) {
  if (!Font) return 0;
  std::size_t seed = std::hash<std::string>{}(Font->FaceName);
  Mix(seed, static_cast<std::size_t>(Font->Height));
  Mix(seed, static_cast<std::size_t>(Font->Escapement));
  Mix(seed, static_cast<std::size_t>(Font->Weight));
  return seed;
}

// Cheap test that the context still holds the state recorded last: handles by identity first.
bool StillHolds(const TDrawState& Last, const TDeviceState& State) {
  // A false answer costs a full lookup and nothing more: equal pens behind different handles fail
  // here but still meet in the hash index.
  return Last.Pen == State.Pen && Last.Brush == State.Brush && Last.Font == State.Font &&
         Last.TextColor == State.TextColor && Last.BackgroundColor == State.BackgroundColor &&
         Last.BackgroundMode == State.BackgroundMode && Last.Mix == State.Mix && Last.FillMode == State.FillMode &&
         Last.StretchMode == State.StretchMode && Last.TextAlign == State.TextAlign &&
         Last.BrushOrigin == State.BrushOrigin && Last.ClipRect == State.Clip && Last.ClipRegion == State.ClipRegion;
}

// How many primitives may still be recorded on this thread before one fails; none: no failure.
thread_local std::optional<std::uint32_t> tPrimitivesBeforeFailure;
// The limit a test set on this thread; 0: kMaxDisplayListPrimitives.
thread_local std::size_t tMaxPrimitivesForTest = 0;

std::size_t MaxPrimitives() {
  return tMaxPrimitivesForTest != 0 ? tMaxPrimitivesForTest : kMaxDisplayListPrimitives;
}

}  // namespace

// With Skip 2, two primitives are recorded and the third raises. The earlier count is kept so that
// nested objects can put it back.
TPrimitiveFailure::TPrimitiveFailure(std::uint32_t Skip) : FPrevious(tPrimitivesBeforeFailure) {
  tPrimitivesBeforeFailure = Skip;
}

TPrimitiveFailure::~TPrimitiveFailure() { tPrimitivesBeforeFailure = FPrevious; }

std::size_t SetMaxDisplayListPrimitivesForTest(std::size_t Limit) {
  return std::exchange(tMaxPrimitivesForTest, Limit);
}

// The values are matched by position, so their order must follow TDrawState's fields; swapping the
// two colours would still compile.
TDrawState TDrawState::Of(const TDeviceState& State) {
  return {State.Pen,      State.Brush,     State.Font,      State.TextColor,   State.BackgroundColor,
          State.BackgroundMode, State.Mix, State.FillMode,  State.StretchMode, State.TextAlign,
          State.BrushOrigin, State.Clip,   State.ClipRegion};
}

bool TDrawState::operator==(const TDrawState& Other) const {
  return SameObject(Pen, Other.Pen) && SameObject(Brush, Other.Brush) && SameObject(Font, Other.Font) &&
         TextColor == Other.TextColor && BackgroundColor == Other.BackgroundColor &&
         BackgroundMode == Other.BackgroundMode && Mix == Other.Mix && FillMode == Other.FillMode &&
         StretchMode == Other.StretchMode && TextAlign == Other.TextAlign && BrushOrigin == Other.BrushOrigin &&
         ClipRect == Other.ClipRect && ClipRegion == Other.ClipRegion;
}

// Pens, brushes and fonts are hashed by content because equality compares them by content; hashing
// their handles would let equal states miss each other.
std::size_t TDrawStateHash::operator()(const TDrawState& State) const {
  std::size_t seed = HashPen(State.Pen);
  Mix(seed, HashBrush(State.Brush));
  Mix(seed, HashFont(State.Font));
  Mix(seed, static_cast<std::size_t>(State.TextColor));
  Mix(seed, static_cast<std::size_t>(State.BackgroundColor));
  Mix(seed, static_cast<std::size_t>(State.BackgroundMode) << 8 | static_cast<std::size_t>(State.Mix));
  Mix(seed, static_cast<std::size_t>(State.FillMode) << 8 | static_cast<std::size_t>(State.StretchMode));
  Mix(seed, State.TextAlign);
  // The casts to unsigned make negative coordinates wrap instead of overflowing a signed product.
  Mix(seed, static_cast<std::uint32_t>(State.BrushOrigin.x) * 31u + static_cast<std::uint32_t>(State.BrushOrigin.y));
  if (State.ClipRect) {
    Mix(seed, static_cast<std::uint32_t>(State.ClipRect->left) * 31u + static_cast<std::uint32_t>(State.ClipRect->top));
    Mix(seed, static_cast<std::uint32_t>(State.ClipRect->right) * 31u +
                  static_cast<std::uint32_t>(State.ClipRect->bottom));
  }
  // The pointer is hashed, not the rectangles, in step with the identity comparison of regions in
  // operator==.
  Mix(seed, std::hash<const TRegion*>{}(State.ClipRegion.get()));
  return seed;
}

TDisplayList::TDisplayList(std::int32_t Width, std::int32_t Height, std::vector<TDrawState> States,
                           std::vector<TPrimitive> Primitives)
    : FWidth(Width), FHeight(Height), FStates(std::move(States)), FPrimitives(std::move(Primitives)) {}

void TDisplayList::Play(IDisplayListPlayer& Player) const {
  Player.BeginList(*this);
  for (const TPrimitive& primitive : FPrimitives) {
    const TDrawState& state = FStates[primitive.State];
    // The overload is picked by the type the variant holds, so a new kind of primitive needs its
    // own Play in IDisplayListPlayer before this compiles.
    std::visit([&](const auto& body) { Player.Play(state, body); }, primitive.Body);
  }
  Player.EndList();
}

TRecordingContext::TRecordingContext(std::int32_t Width, std::int32_t Height) : FWidth(Width), FHeight(Height) {}

std::optional<TRect32> TRecordingContext::DrawingArea() const {
  if (FWidth <= 0 || FHeight <= 0) return std::nullopt;
  return TRect32{0, 0, FWidth, FHeight};
}

std::vector<TFigure> TRecordingContext::Figures() const {
  std::vector<TFigure> figures;
  for (const TPrimitive& primitive : FPrimitives)
    if (const auto* figure = std::get_if<TFigure>(&primitive.Body)) figures.push_back(*figure);
  return figures;
}

// Fibonacci hashing: the top bits of the product spread hashes whose low bits are alike.
std::size_t TRecordingContext::SlotOf(std::size_t Hash) const {
  // Needs at least one slot bit, since a shift by 64 is undefined; Intern grows the empty index
  // before it asks for a slot.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash) * 0x9E3779B97F4A7C15ULL) >> (64 - FStateSlotBits));
}

void TRecordingContext::GrowStateIndex() {
  // The first growth gives 64 slots, each later one twice as many.
  FStateSlotBits = std::max<std::uint32_t>(FStateSlotBits + 1, 6);
  FStateSlots.assign(std::size_t{1} << FStateSlotBits, 0);
  const std::size_t mask = FStateSlots.size() - 1;
  // Positions depend on the bit count, so all states are placed anew from their kept hashes. They
  // are known to differ, so no states are compared.
  for (std::size_t state = 0; state < FStates.size(); ++state) {
    std::size_t slot = SlotOf(FStateHashes[state]);
    while (FStateSlots[slot] != 0) slot = (slot + 1) & mask;
    FStateSlots[slot] = static_cast<std::uint32_t>(state + 1);
  }
}

std::uint32_t TRecordingContext::Intern(const TDeviceState& State) {
  if (!FPrimitives.empty()) {
    const std::uint32_t last = FPrimitives.back().State;
    if (StillHolds(FStates[last], State)) return last;
  }
  TDrawState state = TDrawState::Of(State);
  const std::size_t hash = TDrawStateHash{}(state);
  // Growing comes before the slot is computed, as it moves the slots. With 64 slots, the 33rd
  // state grows them: 2 * 33 is more than 64. The free half also guarantees that the probing below
  // ends.
  if (2 * (FStates.size() + 1) > FStateSlots.size()) GrowStateIndex();
  const std::size_t mask = FStateSlots.size() - 1;
  std::size_t slot = SlotOf(hash);
  for (; FStateSlots[slot] != 0; slot = (slot + 1) & mask) {
    const std::uint32_t found = FStateSlots[slot] - 1;
    if (FStateHashes[found] == hash && FStates[found] == state) return found;
  }
  const auto index = static_cast<std::uint32_t>(FStates.size());
  FStateHashes.push_back(hash);
  // Hashes and states are parallel arrays; if the state cannot be added, its hash must go too, or
  // later hashes would sit beside the wrong states.
  try {
    FStates.push_back(std::move(state));
  } catch (...) {
    FStateHashes.pop_back();
    throw;
  }
  // Filled last, so a failure above leaves no slot pointing at a state that was not added.
  FStateSlots[slot] = index + 1;
  return index;
}

void TRecordingContext::Record(TPrimitiveBody Body) {
  if (tPrimitivesBeforeFailure) {
    if (*tPrimitivesBeforeFailure == 0) throw EVarnikError(kForeignErrorID, "The drawing failed.");
    --*tPrimitivesBeforeFailure;
  }
  const std::size_t limit = MaxPrimitives();
  // Checked before Intern, so a refused primitive leaves no state behind.
  if (FPrimitives.size() >= limit)
    throw EVarnikError::CreateResFmt(kMsgDisplayListFull, {static_cast<unsigned long long>(limit)});
  const std::uint32_t state = Intern(this->State());
  FPrimitives.push_back({state, std::move(Body)});
}

TDisplayListPtr TRecordingContext::Finish() {
  auto list = std::make_shared<const TDisplayList>(FWidth, FHeight, std::exchange(FStates, {}),
                                                   std::exchange(FPrimitives, {}));
  // The slots refer to positions in the states just handed over. Cleared, they make the next
  // Intern grow the index from its smallest size again.
  FStateSlots.clear();
  FStateHashes.clear();
  FStateSlotBits = 0;
  return list;
}

}  // namespace varnik
