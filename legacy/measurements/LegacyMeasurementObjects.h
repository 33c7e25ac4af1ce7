// What the measurement family's legacy classes share: the named base of investigation types,
// data types, parameter groups and selections, and the typed reading of their child objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/LegacyStream.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TIVO_GenericDes : public TSObject {
 public:
  std::string IV_Desc;  // short descriptor (4)
  std::string IV_Name;
  std::int32_t IV_Options = 0;

  void Load(TSReader& reader) override;
};

// An object of another class where a field expects one: the stream is damaged (1631).
[[noreturn]] void RaiseWrongLegacyObject();

// One child object of the stored class T (null for an absent one).
template <typename T>
std::unique_ptr<T> GetLegacyObject(TSReader& reader) {
  std::unique_ptr<TSObject> object = reader.Get();
  if (object == nullptr) return nullptr;
  T* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) RaiseWrongLegacyObject();
  object.release();
  return std::unique_ptr<T>(typed);
}

// A child collection; an absent one is held as an empty collection where the class says so.
inline std::unique_ptr<TColl> GetLegacyCollection(TSReader& reader) { return GetLegacyObject<TColl>(reader); }

// The typed items of a child collection; none for an absent one.
template <typename T>
std::vector<T*> LegacyItems(const std::unique_ptr<TColl>& collection) {
  return collection ? collection->ItemsOf<T>() : std::vector<T*>{};
}

// Whether the reader's Cyrillic data-type list (set only while an older measurement description
// is read) holds the descriptor; such a data type reads the rest of its texts in code page 1251.
bool IsCyrillicDataType(const TSReader& reader, std::string_view descriptor);
// The string mode for the rest of a data type's fields: 1 when Cyrillic, else the current one.
std::uint8_t DataTypeStringMode(const TSReader& reader, std::string_view descriptor);

}  // namespace varnik
