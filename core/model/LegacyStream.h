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

}  // namespace varnik
