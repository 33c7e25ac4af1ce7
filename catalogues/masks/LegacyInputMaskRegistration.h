// The plain content of the older mask registration behind a version-1 "MSKREG.SYS" header. The
// legacy stream classes (a layer above) implement ILegacyInputMaskRegistration on the object
// they read, so the registration converts it without knowing that class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

struct TLegacyMaskRegistrationEntry {
  std::string Descriptor;
  std::string DisplayName;
  // Bit 8 (256) is a flag; the rest names the mask type.
  std::int32_t TypeCode = 0;
};

struct TLegacyMaskList {
  std::string Descriptor;
  std::vector<std::string> MaskDescriptors;
};

class ILegacyInputMaskRegistration {
 public:
  virtual ~ILegacyInputMaskRegistration() = default;
  virtual const std::vector<TLegacyMaskRegistrationEntry>& LegacyMaskEntries() const = 0;
  virtual const std::vector<TLegacyMaskList>& LegacyMaskLists() const = 0;
};

}  // namespace varnik
