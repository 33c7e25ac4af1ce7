// The version history a stored configuration keeps: one entry per committed change with its
// time and the user who made it, and the identifier of the stored version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// One committed change (class ID 1661). A new entry is stamped with the current local time and
// the acting user; a loaded one keeps what was stored.
class TGClass_HistoryItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ChangeDateTimeIdent = 1, UserIdent };

  void InitProperties() override;

  double ChangeDateTime() const { return GetPVTDateTime(ChangeDateTimeIdent); }
  void SetChangeDateTime(double value) { SetPVTDateTime(ChangeDateTimeIdent, value); }
  std::string User() const { return GetPVString(UserIdent); }
  void SetUser(std::string_view value) { SetPVString(UserIdent, value); }

  // "dd.mm.yyyy hh:mm:ss (user)", the colons being the locale's time separator.
  std::string GetUserClassName() const override;
};

// The entries in the order they were added (class ID 1662).
class TGClass_HistoryItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  // Null outside 0 to Count - 1 or for an item that is no entry.
  TGClass_HistoryItem* HistoryItem(std::int32_t index) const;
};

// The history of one configuration (class ID 1663). The owner appends a new entry to
// HistoryItems for each change it commits.
class TGClass_VersionHistory : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StreamGUIDIdent = 1, HistoryItemsIdent };

  void InitProperties() override;

  std::string StreamGUID() const { return GetPVString(StreamGUIDIdent); }
  void SetStreamGUID(std::string_view value) { SetPVString(StreamGUIDIdent, value); }
  TGClass_HistoryItems* HistoryItems() const;

  std::string GetUserClassName() const override;  // message 11027
};

// Offers the version-history classes and the message stack for their class IDs
// (ProvideVarnikClass) and registers the JSON names of their items. Called
// at start-up before the class-ID table registers its lists.
void ProvideHistoryClasses();

}  // namespace varnik
