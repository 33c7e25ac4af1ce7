// What the simple shapes (rectangle, circle, ellipse, line, polyline) share: their display name,
// the help contexts of their style records, the attribute record kept out of a file while it is
// empty, and the group scaling factors that refuse a group of no size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"

namespace varnik {

class TGClass_GraphicElementar;
class TGClass_Line;
class TGClass_SignOutLine;

// ElementName when set, else the message.
std::string ShapeDisplayName(const TGClass_GraphicElementar& AElement, std::uint16_t MessageID);

// The sign definitions of the fill sign (the tree's default child) and the outline's line; null
// where a record is missing.
TG_Varnik* FillSignDefinitions(const TGClass_SignOutLine* ASignOutLine);
TGClass_Line* OutLineOf(const TGClass_SignOutLine* ASignOutLine);

// Help contexts in the order element, position, sign outline, sign, sign definitions, sign
// colours, outline; a record the element lacks is passed over.
using TSignOutLineHelp = std::array<std::int32_t, 7>;
void SetSignOutLineHelp(TGClass_GraphicElementar& AElement, TGClass_SignOutLine* ASignOutLine,
                        const TSignOutLineHelp& Help);

// The attribute record taken out of the item list while the element is written: an empty
// record is not stored. Restore puts it back where it was.
class TStoredAttributes {
 public:
  // Takes the child with AttributesIdent out when it is empty (leaves it otherwise).
  void DetachWhenEmpty(TG_Varnik& Owner, std::int32_t AttributesIdent);
  void Restore(TG_Varnik& Owner);

 private:
  std::unique_ptr<TG_Object> FSaved;
  std::int32_t FIndex = 0;
};

// Two device pixels in world units of the transform set up last on this thread, as a length: a
// world whose x axis runs right to left gives the same margin.
std::int32_t MinWorldExtent();

// The factors from the group rectangle G onto N; none for a group of no width or height, which
// would divide by zero.
struct TGroupScale {
  double X = 1;
  double Y = 1;
};
std::optional<TGroupScale> GroupScaleOf(const TRect32& G, const TRect32& N);
// round((V − GroupStart) × Factor) + NewStart, within 32 bits.
std::int32_t ScaledIntoGroup(std::int32_t V, std::int32_t GroupStart, double Factor, std::int32_t NewStart);

}  // namespace varnik
