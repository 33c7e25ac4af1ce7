// The plain content of the older comparison-list object behind a version-1 "Varnik20-CompListObj"
// header. The legacy stream classes (a layer above) implement ILegacyComparisonLists on the object
// they read, so the collection converts it without knowing those classes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/definitions/LegacyDefinitions.h"

namespace varnik {

struct TLegacyCompListEntry {
  TLegacyFieldDef Field;
  double Value = 0;
};

struct TLegacyCompList {
  std::string Name, Short, Stand;
  std::vector<TLegacyCompListEntry> Entries;
};

struct TLegacyCompListGroup {
  std::string Name, Short;
  std::vector<TLegacyCompList> Lists;
  std::uint32_t Options = 0;
};

// The lists of one data type.
struct TLegacyDataTypeCompLists {
  std::string Descriptor;
  std::vector<TLegacyCompListGroup> Groups;
  std::uint32_t Options = 0;
};

class ILegacyComparisonLists {
 public:
  virtual std::vector<TLegacyDataTypeCompLists> LegacyDataTypeCompLists() const = 0;

 protected:
  ~ILegacyComparisonLists() = default;
};

}  // namespace varnik
