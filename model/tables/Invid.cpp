// The INVID class: the parts of a 16-character investigation ID and the location's SQL
// condition.
#include "model/tables/Invid.h"

#include "core/text/ConvertError.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// Character positions counted from 0.
constexpr int kPrjIdLength = 6;
constexpr int kLocidStart = 6;
constexpr int kLocidLength = 4;
constexpr int kInvTypStart = 10;
constexpr int kInvTypLength = 3;
constexpr int kNrStart = 13;
// One more than the padding width, so that a number such as 1234, which SetNr writes uncut, reads
// back whole.
constexpr int kNrLength = 4;
constexpr int kNrDigits = 3;
constexpr int kInvidLength = 16;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Invid, TG_Varnik, "TGClass_Invid")

void TGClass_Invid::InitProperties() {
  if (InitProperty<TG_PropertyString>(InvidIdent)) SetInvid("");
}

std::string TGClass_Invid::PrjId() const { return CharSubstr(Invid(), 0, kPrjIdLength); }

std::int32_t TGClass_Invid::Locid() const {
  const std::string invid = Invid();
  // All ten characters must be present, so a cut location is not read as a smaller number:
  // ABCDEF12 gives -1, not 12.
  if (CharLength(invid) < kLocidStart + kLocidLength) return -1;
  std::int32_t value = 0;
  if (!TryParseInt32(CharSubstr(invid, kLocidStart, kLocidLength), value)) return -1;
  return value;
}

std::string TGClass_Invid::InvTyp() const {
  const std::string invid = Invid();
  // The length must match exactly; an INVID of 17 characters, as a four-digit number makes it, has
  // no type here.
  if (CharLength(invid) != kInvidLength) return {};
  return CharSubstr(invid, kInvTypStart, kInvTypLength);
}

std::int32_t TGClass_Invid::Nr() const {
  const std::string part = CharSubstr(Invid(), kNrStart, kNrLength);
  std::int32_t value = 0;
  if (!TryParseInt32(part, value)) throw EConvertError("'" + part + "' is not a valid integer value");
  return value;
}

void TGClass_Invid::SetNr(std::int32_t value) {
  if (value < 0) return;
  std::string number = std::to_string(value);
  // With ABCDEF0012XYZ999, the value 7 becomes 007 and the INVID ABCDEF0012XYZ007.
  if (number.size() < kNrDigits) number.insert(0, kNrDigits - number.size(), '0');
  // The prefix is not padded, so the INVID needs its first 13 characters for the number to land in
  // its place.
  SetInvid(CharSubstr(Invid(), 0, kNrStart) + number);
}

std::string TGClass_Invid::GetClauselPrjIDLocId() const {
  // The location is written as a number: 0012 gives LOCID = 12, and an unreadable one gives LOCID
  // = -1.
  return "PRJ_ID = " + SqlTextLiteral(PrjId()) + " AND LOCID = " + std::to_string(Locid());
}

}  // namespace varnik
