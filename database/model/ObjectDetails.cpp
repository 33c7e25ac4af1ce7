// The per-object INVID lists of an open database.
#include "database/model/ObjectDetails.h"

#include <cstdlib>

#include "core/text/StringList.h"

namespace varnik {

std::string ObjectINVIDPrefix(std::string_view AProjectID, std::int32_t AObjectID) {
  const std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(AObjectID)));
  std::string prefix(AProjectID);
  if (AObjectID < 0) prefix += '-';
  if (digits.size() < 4) prefix.append(4 - digits.size(), '0');
  return prefix + digits;
}

namespace {
constexpr std::size_t kINVIDSuffixLength = 6;
}  // namespace

void TObjectDetails::Initialize(const TStringList& AINVIDs) {
  FINVIDs.clear();
  for (std::int32_t i = 0; i < AINVIDs.Count(); ++i) FINVIDs.insert(AINVIDs[i]);
  FInitialized = true;
}

void TObjectDetails::AddINVID(std::string_view AINVID) { FINVIDs.insert(std::string(AINVID)); }

void TObjectDetails::DropObject(std::string_view AProjectID, std::int32_t AObjectID) {
  const std::string prefix = ObjectINVIDPrefix(AProjectID, AObjectID);
  for (auto it = FINVIDs.lower_bound(prefix); it != FINVIDs.end() && it->starts_with(prefix);) {
    // Only INVIDs of the registry layout, as the LIKE pattern with six single wildcards.
    if (it->size() == prefix.size() + kINVIDSuffixLength) it = FINVIDs.erase(it);
    else ++it;
  }
}

void TObjectDetails::Reset() {
  FInitialized = false;
  FINVIDs.clear();
}

}  // namespace varnik
