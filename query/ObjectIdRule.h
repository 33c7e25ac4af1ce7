// The rule an object ID must satisfy before it enters a query result or SQL: shared by the
// result builders and the SQL builder, since these IDs come from requests.
#pragma once

#include <string_view>

namespace varnik {

// The length of an object ID: project ID (6), location (4), investigation type (3), counter (3).
inline constexpr int kObjectIDLength = 16;

// Exactly 16 characters, each an ASCII letter, digit, "_" or "?" (a location carries "???"). A
// "$" (a macro) and anything that could end an SQL literal are refused.
bool IsSafeObjectID(std::string_view objectID);

// EVarnikError 5931 ("%s is not a valid Object-ID.") naming the ID unless IsSafeObjectID.
void CheckSafeObjectID(std::string_view objectID);

// Only the characters of the rule, at any length (empty too): what an object ID spliced into SQL
// text (the "$INVID$" macros) may hold. Else EVarnikError 5931 naming the ID.
void CheckObjectIDChars(std::string_view objectID);

}  // namespace varnik
