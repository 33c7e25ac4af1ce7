// What the classes of the analysis configuration share: nothing goes to the clipboard, GUID items
// made new on creation (not on load) and on every addition to a collection, and the GUID indexes
// of the catalogue's collections.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Korvel_Config;

// Not a class of its own: each class below names TG_Varnik as its parent class.
class TKorvelClass : public TG_Varnik {
 public:
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;

  // The nearest enclosing configuration, else the process-wide one (null without either).
  TGClass_Korvel_Config* OwningKorvelConfig() const;

 protected:
  // The string item with a new GUID when it is made new.
  void InitGUIDProperty(std::int32_t AIdent);
  // Member class, frame options and the unique check on the name item (0: off).
  static void SetCollectionOptions(TCollectionOptions& options, const TVarnikClass& AMemberClass,
                                   bool AHideWorkButton, std::uint8_t AUniqueIdent);
};

// A collection member whose item 1 is a GUID made new when it joins a collection; a copy made by
// AddClassCopyToCollection takes its source's GUID afterwards.
class TKorvelGUIDMember : public TKorvelClass {
 public:
  enum : std::int32_t { GUIDIdent = 1 };
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  void AfterAddCollectionItem() override;
};

// The first member of the collection whose item 1 equals the GUID exactly; null when none.
TG_Varnik* FirstMemberWithGUID(const TG_Varnik& ACollection, std::string_view AGUID);

// GUID look-ups of a collection whose members carry their GUID in item 1. The index keeps the
// first member of equal GUIDs, as a linear search finds it; it is checked on every use (member
// count, the member still at its place with that GUID) and built again when the collection
// changed. A GUID it does not hold is searched linearly, so every answer is the linear search's.
class TKorvelGUIDIndex {
 public:
  TG_Varnik* Find(const TG_Varnik& ACollection, std::string_view AGUID) const;
  void Build(const TG_Varnik& ACollection) const;
  void Drop() const { FEntries.clear(), FCount = -1; }

 private:
  struct TEntry {
    TG_Varnik* Member;
    std::int32_t Position;
  };
  mutable std::unordered_map<std::string, TEntry> FEntries;
  mutable std::int32_t FCount = -1;
};

}  // namespace varnik
