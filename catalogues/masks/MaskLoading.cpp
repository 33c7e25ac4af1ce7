// Reading a mask stream: the header check, then the current object tree or, for stored versions
// up to 4, the older mask object of the legacy streams converted into pages and items.
#include <memory>

#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/LegacyMask.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/LegacyStream.h"
#include "core/model/Variant.h"
#include "core/model/ValueLists.h"
#include "core/util/ClassStream.h"
#include "core/util/LanguageTypes.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::int32_t kCyrillicLanguageID = 22;
constexpr std::uint8_t kAnsiTextMode = 0;
constexpr std::uint8_t kCyrillicTextMode = 1;
// Items of the font class (a layer above) that the conversion fills.
constexpr std::int32_t kFontColorIdent = 7;
constexpr std::int32_t kTextAlignIdent = 9;

void SetText(TGClass_LocalizeStrings* strings, TResourceLanguage language, const std::string& text) {
  if (strings != nullptr) strings->SetString(language, text);
}

template <class T>
T* AddItem(TGClass_MaskItems& items, const TLegacyMaskEntry& entry) {
  auto* item = static_cast<T*>(items.AddClassToCollection(T::StaticVarnikClass()));
  item->Position()->SetBounds(entry.Left, entry.Top, entry.Width, entry.Height);
  return item;
}

std::uint8_t TextAlignOf(std::uint8_t alignment) {
  switch (alignment) {
    case 0: return 0;
    case 1: return 6;
    default: return 2;
  }
}

void ConvertLabel(TGClass_MaskItems& items, const TLegacyMaskEntry& entry, TResourceLanguage language) {
  auto* label = AddItem<TGClass_MaskItem_Label>(items, entry);
  SetText(label->LabelLocalizeStrings(), language, entry.Text);
  // While the font class is a placeholder without these items the writes are dropped.
  if (TG_Varnik* font = label->Font()) {
    font->SetPropertyValue(kFontColorIdent, TVarValue(entry.Color));
    font->SetPropertyValue(kTextAlignIdent, TVarValue(static_cast<std::int32_t>(TextAlignOf(entry.AlignmentOrState))));
  }
  label->SetPVByte(TGClass_MaskItem_Label::BorderIdent, entry.BorderOrID);
  label->SetPVBoolean(TGClass_MaskItem_Label::IsVarTextIdent, entry.Kind == lmek_VarText);
}

void ConvertValidation(TGClass_MaskItem_Edit& edit, const TLegacyMaskEntry& entry) {
  switch (entry.ValidationType) {
    case VPxPV: edit.EditValidFormat()->SetFormat(entry.Picture); break;
    case VRangeV:
      edit.EditValidRange()->SetMin(entry.RangeMin);
      edit.EditValidRange()->SetMax(entry.RangeMax);
      break;
    case VStrLV:
      for (const std::string& text : entry.Strings) edit.EditValidLookup()->Strings()->AddString(text);
      break;
    case VRealV: {
      TGClass_MaskItem_EditValidFloat* digits = edit.EditValidFloat();
      digits->SetPVByte(TGClass_MaskItem_EditValidFloat::MinPreDecimalsIdent, entry.MinPreDecimals);
      digits->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxPreDecimalsIdent, entry.MaxPreDecimals);
      digits->SetPVByte(TGClass_MaskItem_EditValidFloat::MinDecimalsIdent, entry.MinDecimals);
      digits->SetPVByte(TGClass_MaskItem_EditValidFloat::MaxDecimalsIdent, entry.MaxDecimals);
      digits->SetPVBoolean(TGClass_MaskItem_EditValidFloat::SignedIdent, entry.Signed);
      break;
    }
    case VDictV:
    case VDictComboV: edit.EditValidDictionary()->SetDictionaryInputType(entry.DictionaryInputType); break;
    default: break;
  }
}

void ConvertEdit(TGClass_MaskItems& items, const TLegacyMaskEntry& entry, TResourceLanguage language) {
  auto* edit = AddItem<TGClass_MaskItem_Edit>(items, entry);
  edit->SetFieldName(entry.FieldName);
  SetText(edit->ShortHelpLocalizeStrings(), language, entry.ShortHelp);
  SetText(edit->LongHelpLocalizeStrings(), language, entry.LongHelp);
  edit->SetEnabled(!entry.ReadOnly);
  edit->SetRequired(entry.Required);
  edit->SetMultiline(entry.Multiline);
  edit->SetJoinFields(entry.JoinFields);
  edit->SetCharCase(entry.CharCase <= miechc_Uppercase ? static_cast<TMaskItem_Edit_CharCase>(entry.CharCase)
                                                       : miechc_Normal);
  edit->SetValidationType(static_cast<TVAL_VType>(entry.ValidationType));
  ConvertValidation(*edit, entry);
}

void ConvertEntry(TGClass_MaskItems& items, const TLegacyMaskEntry& entry, TResourceLanguage language) {
  switch (entry.Kind) {
    case lmek_Text:
    case lmek_VarText: ConvertLabel(items, entry, language); break;
    case lmek_Bevel: AddItem<TGClass_MaskItem_Bevel>(items, entry); break;
    case lmek_Edit: ConvertEdit(items, entry, language); break;
    case lmek_Radio: {
      auto* radio = AddItem<TGClass_MaskItem_Radio>(items, entry);
      SetText(radio->LabelLocalizeStrings(), language, entry.Text);
      radio->SetPVByte(TGClass_MaskItem_Radio::RadioIDIdent, entry.BorderOrID);
      radio->SetPVBoolean(TGClass_MaskItem_Radio::CheckedIdent, entry.AlignmentOrState == 1);
      break;
    }
    case lmek_Button: {
      auto* button = AddItem<TGClass_MaskItem_Button>(items, entry);
      SetText(button->LabelLocalizeStrings(), language, entry.Text);
      button->SetPVByte(TGClass_MaskItem_Button::ButtonIDIdent, entry.BorderOrID);
      break;
    }
    default: break;
  }
}

}  // namespace

TG_Varnik::TStreamVersions TGClass_Mask::StreamVersions() const {
  return {.LastLegacyMajor = kLastLegacyMaskVersion,
          .LegacyStringMode = GetLanguageID() == kCyrillicLanguageID ? kCyrillicTextMode : kAnsiTextMode};
}

void TGClass_Mask::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyMask*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  const TLegacyMask& content = older->LegacyMask();
  const auto language = static_cast<TResourceLanguage>(ResourceLanguage());
  SetDescriptor(content.Descriptor);
  SetName(content.Name);
  SetWidth(content.Width);
  SetHeight(content.Height);
  SetText(CaptionLocalizeStrings(), language, content.Caption);
  for (const TLegacyMaskPage& olderPage : content.Pages) {
    auto* page =
        static_cast<TGClass_MaskPage*>(MaskPages()->AddClassToCollection(TGClass_MaskPage::StaticVarnikClass()));
    SetText(page->CaptionLocalizeStrings(), language, olderPage.Caption);
    for (const TLegacyMaskEntry& entry : olderPage.Entries) ConvertEntry(*page->MaskItems(), entry, language);
  }
}

}  // namespace varnik
