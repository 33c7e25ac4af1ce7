// The registry's columns by name and its values as numbers.
#include "maps/model/RegistryRows.h"

#include <cmath>
#include <string>

#include "core/text/NumberText.h"
#include "core/text/TextCase.h"

namespace varnik {

// Fields that match no name are passed over and their columns stay at -1. If a name occurs twice,
// the later field wins.
TRegistryColumns FindRegistryColumns(const std::vector<TVDOFieldDesc>& AFields) {
  TRegistryColumns columns;
  for (int i = 0; i < static_cast<int>(AFields.size()); ++i) {
    const std::string& name = AFields[static_cast<std::size_t>(i)].Name;
    if (SameTextAscii(name, "LOCID")) columns.LOCID = i;
    else if (SameTextAscii(name, "INVID")) columns.INVID = i;
    else if (SameTextAscii(name, "SHORTNAME")) columns.ShortName = i;
    else if (SameTextAscii(name, "LONGNAME")) columns.LongName = i;
    else if (SameTextAscii(name, "XCOORD")) columns.X = i;
    else if (SameTextAscii(name, "YCOORD")) columns.Y = i;
    else if (SameTextAscii(name, "EPSG")) columns.EPSG = i;
  }
  return columns;
}

// Returns a reference, so the null has to be static to outlive the call; a reference into ARow
// lasts only as long as the row. A row shorter than the index also reads as null.
const TVDOValue& RegistryColumn(const std::vector<TVDOValue>& ARow, int AIndex) {
  static const TVDOValue kNull;
  return AIndex >= 0 && static_cast<std::size_t>(AIndex) < ARow.size() ? ARow[static_cast<std::size_t>(AIndex)] : kNull;
}

std::optional<double> RegistryNumber(const TVDOValue& AValue) {
  if (const auto* integer = std::get_if<std::int64_t>(&AValue)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&AValue)) return std::isfinite(*real) ? std::optional(*real) : std::nullopt;
  if (const auto* text = std::get_if<std::string>(&AValue)) {
    double value = 0;
    // The parsed text is tested for finiteness as well, so texts and stored reals follow the same
    // rule.
    if (TryTextToFloat(*text, value) && std::isfinite(value)) return value;
  }
  return std::nullopt;
}

}  // namespace varnik
