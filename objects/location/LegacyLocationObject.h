// The plain content of an older location-object stream (old class ID 2000). The legacy stream
// classes implement ILegacyLocationObject on the object they read, so the location object can
// convert it without knowing those classes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

class ILegacyObjectTypeDefinitions;

struct TLegacyListEntry {
  std::uint16_t Idx = 0;  // field index
  std::string HDat;
};

struct TLegacyListRow {
  std::vector<TLegacyListEntry> Data;
};

struct TLegacyListData {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t LocStrOptions = 0;
  std::int32_t LocStrTyp = 0;
  std::int32_t LocStrTrc = 0;
  std::string LocStrInv;  // the investigation type, a short code
  std::vector<TLegacyListRow> TabData;
};

struct TLegacyLocationObject {
  std::uint16_t LocOptions = 0;
  std::string PrjIDCreate;
  std::int16_t LOCID = 0;
  std::vector<TLegacyListData> AllTables;
  // The object's own older definitions; null when it carries none. Owned by the legacy object.
  const ILegacyObjectTypeDefinitions* SVLTP = nullptr;
  std::string LoadedINVID;
  bool ImperialUnits = false;
};

class ILegacyLocationObject {
 public:
  virtual TLegacyLocationObject LegacyLocationObject() const = 0;

 protected:
  ~ILegacyLocationObject() = default;
};

}  // namespace varnik
