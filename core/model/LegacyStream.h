// Legacy stream objects: the base TSObject that the readers of older files build on and the
// process-wide list of legacy stream classes by their 16-bit class ID. TG_Varnik's stream load
// decides when a file holds one and hands it to the class's ConvertLegacyObject.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/ClassStream.h"

namespace varnik {

class TSObject {
 public:
  virtual ~TSObject() = default;
  // Reads the object's data; the base reads nothing.
  virtual void Load(TSReader& reader);
};

using TSObjectFactory = std::unique_ptr<TSObject> (*)();

// A legacy stream class: its name (for messages) and its factory.
struct TSObjectClass {
  std::string Name;
  TSObjectFactory Create = nullptr;
};

// Appends an entry; EVarnikError 3209 with the class name when the ID is taken (nothing is
// added then). Filled at start-up only.
void RegisterStreamClass(const TSObjectClass& aClass, std::int16_t id);
// First entry with the ID, or null.
const TSObjectClass* FindStreamClass(std::int16_t id);
// As FindStreamClass; EVarnikError 3208 with the ID in decimal when there is none.
const TSObjectClass& GetStreamClass(std::int16_t id);
// How a legacy file is read: the string mode of its texts and, for an older measurement
// description, the list its reader fills with the Cyrillic data types.
struct TLegacyReadOptions {
  std::uint8_t StringMode = 0;
  TStringList* CyrillicDataTypes = nullptr;
};

// The top-level legacy object of the file, whose header must name identifier. Errors: 1626
// for a missing file; a header failure gains 1629, a read failure readErrorMessageID; every
// failure then ends with 1686 naming the file. The added lines set EC_DataStructureError.
std::unique_ptr<TSObject> LoadLegacyStreamObjectFromFile(const TSTMIdf& identifier, const std::string& fileName,
                                                         std::uint16_t readErrorMessageID,
                                                         const TLegacyReadOptions& options = {});

}  // namespace varnik
