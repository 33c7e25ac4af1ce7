// The shared answers of the configuration's classes and the GUID index of its collections.
#include "analyses/config/KorvelClass.h"

#include "analyses/config/KorvelConfig.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/Identifiers.h"

namespace varnik {

void TKorvelClass::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TGClass_Korvel_Config* TKorvelClass::OwningKorvelConfig() const {
  if (auto* config = GetParentClass<TGClass_Korvel_Config>()) return config;
  return KorvelConfig();
}

void TKorvelClass::InitGUIDProperty(std::int32_t AIdent) {
  if (InitProperty<TG_PropertyString>(AIdent)) SetPVString(AIdent, NewGUIDString());
}

void TKorvelClass::SetCollectionOptions(TCollectionOptions& options, const TVarnikClass& AMemberClass,
                                        bool AHideWorkButton, std::uint8_t AUniqueIdent) {
  options.CollectionClass = &AMemberClass;
  options.CollectionFrameOption =
      AHideWorkButton ? TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton} : TCollectionFrameOptions{tcfb_allbuttons};
  options.HintRes = 0;
  options.MinItemCount = 0;
  options.CheckUniqueProperty = AUniqueIdent;
}

void TKorvelGUIDMember::AfterAddCollectionItem() { SetGUID(NewGUIDString()); }

TG_Varnik* TKorvelGUIDIndex::Find(const TG_Varnik& ACollection, std::string_view AGUID) const {
  if (FCount != ACollection.Count()) Build(ACollection);
  const auto found = FEntries.find(std::string(AGUID));
  if (found != FEntries.end()) {
    const TEntry& entry = found->second;
    // Pointers are only compared: a member freed since is never touched.
    if (ACollection.CollectionItemClass(entry.Position) == entry.Member &&
        entry.Member->GetPVString(TKorvelGUIDMember::GUIDIdent) == AGUID) {
      return entry.Member;
    }
    Build(ACollection);
  }
  // Not held (or held no longer): the linear search, which also sees a GUID set since.
  return FirstMemberWithGUID(ACollection, AGUID);
}

TG_Varnik* FirstMemberWithGUID(const TG_Varnik& ACollection, std::string_view AGUID) {
  for (std::int32_t i = 0; i < ACollection.Count(); ++i) {
    TG_Varnik* member = ACollection.CollectionItemClass(i);
    if (member != nullptr && member->GetPVString(TKorvelGUIDMember::GUIDIdent) == AGUID) return member;
  }
  return nullptr;
}

void TKorvelGUIDIndex::Build(const TG_Varnik& ACollection) const {
  FEntries.clear();
  FEntries.reserve(static_cast<std::size_t>(ACollection.Count()));
  for (std::int32_t i = 0; i < ACollection.Count(); ++i) {
    TG_Varnik* member = ACollection.CollectionItemClass(i);
    if (member == nullptr) continue;
    // The first of equal GUIDs stays, as the linear search finds it.
    FEntries.try_emplace(member->GetPVString(TKorvelGUIDMember::GUIDIdent), TEntry{member, i});
  }
  FCount = ACollection.Count();
}

}  // namespace varnik
