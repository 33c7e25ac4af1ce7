// The object condition of a layout overview, which decides whether an object is shown in the
// frames of a tiled layout or in a layout overview: the condition is translated with the
// object's general data and evaluated. Any error makes it true: an object whose condition
// cannot be evaluated is shown.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_VarnikObject;

// The object's general data (table 1 alone) loaded from the database, then as below.
bool ObjectMeetsOverviewCondition(TGClass_Database& ADatabase, std::string_view APrjID, std::uint32_t ALocationID,
                                  std::string_view ACondition);
// Over an object whose general data are loaded. A text enters in apostrophes, inner ones doubled,
// so it stays one operand; a number enters as stored, and a stored number that does not read as
// one (a loosely typed column) could rewrite the condition: it counts as a failed evaluation and
// nothing is evaluated.
bool GeneralDataMeetsCondition(TGClass_VarnikObject& AObject, std::string_view ACondition);

}  // namespace varnik
