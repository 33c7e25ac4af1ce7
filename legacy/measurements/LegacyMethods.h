// The legacy measurement methods "METHODEN.SYS" ("Varnik20-Methoden"): per data type its methods,
// taken over by the value-extension catalogue.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/MesValueExtensions.h"
#include "legacy/measurements/LegacyMeasurementObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TIVO_Methode : public TSObject {
 public:
  std::int32_t MethodId = 0;
  std::string Name, Comment, DIN, EU_Norm, ISO_Norm;

  void Load(TSReader& reader) override;
};

class TIVO_DatTypMethoden : public TSObject {
 public:
  // The data type as the older release held it in memory; never converted or used.
  std::array<std::uint8_t, 8> DatTypDesc{};
  std::unique_ptr<TColl> DTMethoden;  // TIVO_Methode

  void Load(TSReader& reader) override;
};

// The top-level object of "METHODEN.SYS".
class TIVO_Methoden : public TSObject, public ILegacyMethods {
 public:
  std::unique_ptr<TColl> Methoden;  // TIVO_DatTypMethoden

  void Load(TSReader& reader) override;
  std::vector<TLegacyMethodEntry> LegacyMethodEntries() const override;
};

}  // namespace varnik
