// The object-ID rule of query results and SQL.
#include "query/ObjectIdRule.h"

#include <algorithm>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

bool IsObjectIDChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_' || ch == '?';
}

}  // namespace

bool IsSafeObjectID(std::string_view objectID) {
  // Only ASCII is allowed, so bytes count as characters here.
  return objectID.size() == static_cast<std::size_t>(kObjectIDLength) &&
         std::all_of(objectID.begin(), objectID.end(), IsObjectIDChar);
}

void CheckSafeObjectID(std::string_view objectID) {
  if (!IsSafeObjectID(objectID))
    throw EVarnikError::CreateResFmt(kMsgInvalidObjectID, {FormatArg(std::string(objectID))});
}

void CheckObjectIDChars(std::string_view objectID) {
  if (!std::all_of(objectID.begin(), objectID.end(), IsObjectIDChar))
    throw EVarnikError::CreateResFmt(kMsgInvalidObjectID, {FormatArg(std::string(objectID))});
}

}  // namespace varnik
