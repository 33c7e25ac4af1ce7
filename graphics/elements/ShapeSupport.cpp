// The simple shapes' shared parts: display names, help contexts, the empty attribute record kept
// out of files, group scaling factors.
#include "graphics/elements/ShapeSupport.h"

#include <algorithm>
#include <cstdlib>

#include "core/util/Messages.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

// Helpers for shape elements: they reach style records through a chain in which a link may be
// missing, and do extent and scaling arithmetic that stays within 32 bits. TStoredAttributes
// carries state between two calls, DetachWhenEmpty before a write and Restore after it.
// GroupScaleOf yields the factors that ScaledIntoGroup applies to a single coordinate.
std::string ShapeDisplayName(const TGClass_GraphicElementar& AElement, std::uint16_t MessageID) {
  std::string name = AElement.ElementName();
  return name.empty() ? GetResourceText(MessageID) : name;
}

TG_Varnik* FillSignDefinitions(const TGClass_SignOutLine* ASignOutLine) {
  const TGClass_GraphicSign* sign = ASignOutLine != nullptr ? ASignOutLine->Sign() : nullptr;
  return sign != nullptr ? sign->SignDefs() : nullptr;
}

TGClass_Line* OutLineOf(const TGClass_SignOutLine* ASignOutLine) {
  return ASignOutLine != nullptr ? ASignOutLine->OutLine() : nullptr;
}

void SetSignOutLineHelp(TGClass_GraphicElementar& AElement, TGClass_SignOutLine* ASignOutLine,
                        const TSignOutLineHelp& Help) {
  const auto set = [](TG_Varnik* Record, std::int32_t ID) {
    if (Record != nullptr) Record->FHelpClassID = ID;
  };
  set(&AElement, Help[0]);
  set(AElement.GetBasic(), Help[1]);
  set(ASignOutLine, Help[2]);
  // The lines below call through ASignOutLine, so a missing one ends here; set itself passes over
  // null.
  if (ASignOutLine == nullptr) return;
  TGClass_GraphicSign* sign = ASignOutLine->Sign();
  set(sign, Help[3]);
  if (sign != nullptr) {
    set(sign->SignDefs(), Help[4]);
    set(sign->Colors(), Help[5]);
  }
  set(ASignOutLine->OutLine(), Help[6]);
}

void TStoredAttributes::DetachWhenEmpty(TG_Varnik& Owner, std::int32_t AttributesIdent) {
  FSaved.reset();
  const TG_Object* item = Owner.GetObject(AttributesIdent);
  const auto* attributes = item != nullptr ? dynamic_cast<const TGClass_GraphicElementAttributes*>(item) : nullptr;
  if (attributes == nullptr || !attributes->IsEmpty()) return;
  // The index is taken before AtDelete, because Restore needs the old place and the item is gone
  // from the list afterwards.
  FIndex = Owner.IndexOf(item);
  FSaved = Owner.AtDelete(FIndex);
}

void TStoredAttributes::Restore(TG_Varnik& Owner) {
  // FSaved is empty when nothing was detached, and again after the move below, so a second call
  // does nothing.
  if (!FSaved) return;
  // Back at its place, so that the items keep their order for the next write.
  Owner.AtInsert(std::min(FIndex, Owner.Count()), std::move(FSaved));
}

std::int32_t MinWorldExtent() {
  const std::int32_t size = WorldTwoPixelSize();
  // abs(INT32_MIN) does not fit in 32 bits, so that one value becomes INT32_MAX.
  return size == INT32_MIN ? INT32_MAX : std::abs(size);
}

std::optional<TGroupScale> GroupScaleOf(const TRect32& G, const TRect32& N) {
  // Widened to double before subtracting, as the distance between far apart edges can exceed 32
  // bits.
  const double gw = static_cast<double>(G.right) - G.left, gh = static_cast<double>(G.bottom) - G.top;
  if (gw == 0 || gh == 0) return std::nullopt;
  return TGroupScale{(static_cast<double>(N.right) - N.left) / gw, (static_cast<double>(N.bottom) - N.top) / gh};
}

std::int32_t ScaledIntoGroup(std::int32_t V, std::int32_t GroupStart, double Factor, std::int32_t NewStart) {
  // With a group 0..200 scaled onto 100..400 the factor is 1.5, so V = 50 gives 75 + 100 = 175.
  return PaperSum(RoundHalfEvenInt32((static_cast<double>(V) - GroupStart) * Factor), NewStart);
}

}  // namespace varnik
