// The INVID of an investigation: project ID (characters 1-6), location ID (7-10), investigation
// type (11-13) and number (14-16), with the SQL condition that selects the location's rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 849.
class TGClass_Invid : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvidIdent = 1 };

  void InitProperties() override;

  std::string Invid() const { return GetPVString(InvidIdent); }
  void SetInvid(std::string_view value) { SetPVString(InvidIdent, value); }

  // Characters 1 to 6 (fewer when the INVID is shorter).
  std::string PrjId() const;
  // Characters 7 to 10 as a decimal integer; -1 when shorter or not an integer.
  std::int32_t Locid() const;
  // Characters 11 to 13 of a 16-character INVID, else empty.
  std::string InvTyp() const;
  // Characters 14 to 17 as a decimal integer; raises EConvertError when they are none.
  std::int32_t Nr() const;
  // The first 13 characters followed by value, zero-padded to 3 digits (never cut); nothing
  // for a negative value.
  void SetNr(std::int32_t value);

  // "PRJ_ID = '<project ID>' AND LOCID = <location ID>" (inner apostrophes doubled).
  std::string GetClauselPrjIDLocId() const;
  bool HasSameInvid(std::string_view AInvid) const { return Invid() == AInvid; }
  bool HasSameInvTyp(std::string_view AInvTyp) const { return InvTyp() == AInvTyp; }
};

}  // namespace varnik
