// TCollectionOptions: how a persistent class describes its collection (member class, editor
// options and buttons, limits), filled by TG_Varnik::GetCollectionClassInfo.
#pragma once

#include <cstdint>
#include <optional>

#include "core/model/Property.h"
#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"

namespace varnik {

// Options of a collection's editor; the ordinals are the bits of the stored 16-bit set.
enum TCollectionFrameOption : std::uint8_t {
  tcfb_allbuttons, tcfb_onlymovedeletebuttons, tcfb_hidebuttons, tcfb_hideworkbutton,
  tcfb_selectnewclass, tcfb_addnewclassinstance, tcfb_SpecialButtonSet, tcfb_DisableMultiSelect,
  tcfb_HideNameInput, tcfb_AddNewClassesUserDialog, tcfb_SearchPanel
};
using TCollectionFrameOptions = TEnumSet<TCollectionFrameOption, 11>;

// Buttons a collection's editor shows.
enum TCollectionFrameButton : std::uint8_t {
  tcfbtn_Add, tcfbtn_Insert, tcfbtn_Duplicate, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down,
  tcfbtn_Work, tcfbtn_Import, tcfbtn_Export, tcfbtn_ImportCol, tcfbtn_ExportCol
};
using TCollectionFrameButtons = TEnumSet<TCollectionFrameButton, 11>;

// The text comparison of the look-ups by text value (declared in TG_Varnik so that its
// operations can name it); the ordinals are stored.
enum TG_Varnik::TStringSearchType : std::uint8_t { stst_IgnoreCase = 0, stst_CaseSensitive = 1 };
using TStringSearchType = TG_Varnik::TStringSearchType;
inline constexpr TStringSearchType stst_IgnoreCase = TG_Varnik::stst_IgnoreCase;
inline constexpr TStringSearchType stst_CaseSensitive = TG_Varnik::stst_CaseSensitive;

// A new object holds empty sets, nulls and zeros, except OrderImportant (true).
class TCollectionOptions {
 public:
  TCollectionFrameOptions CollectionFrameOption;
  TCollectionFrameButtons CollectionFrameButton;
  // Class of new members; null: the object is no collection.
  const TVarnikClass* CollectionClass = nullptr;
  // Kind of the items of a property collection; none for a collection of objects.
  std::optional<TPropertyKind> PropertyClass;
  std::uint16_t PropsMsg = 0;  // message ID describing a change of the members
  std::uint16_t HintRes = 0;   // message ID of the hint text
  std::uint16_t MinItemCount = 0;
  std::uint16_t MaxItemCount = 0;  // 0: no limit
  bool NeedFullRefresh = false;
  std::uint8_t CheckUniqueProperty = 0;  // an ident of the members' items; 0 for none
  bool OrderImportant = true;
};

}  // namespace varnik
