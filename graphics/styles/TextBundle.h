// The text bundle of text elements: the text parameters (the text per language, translation
// and wrap settings), the text frame (separator, border, margins) and TGClass_TextOut that
// holds them with the font. Texts are stored with a bare CR as line end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;
class TGClass_LocalizeStrings;
struct TTG_ClipboardInfo;

// Class ID 165.
class TGClass_TextParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TextIdent = 1, TranslationIdent, WordBreakIdent, WordBreakByIdent, IgnoreDBBackSlashIdent,
    ReplaceDBBackSlashIdent, AllowQuickConfigIdent, AsRTFIdent, IgnoreUnknownFieldsIdent, TextLocalizeStringsIdent
  };

  void InitProperties() override;
  // A text without per-language entries becomes the entry of the current UI language.
  void AfterInitProperties() override;
  // 1142 "Text macro" below a variable text element, else 1008 "Text".
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }
  std::string GetRTFText() const override { return Text(); }
  void SetRTFText(const std::string& value) override { SetText(value); }
  // The graphic element holding the text, else the nearest site plan.
  TG_Varnik* GetFrameInfoHandler() override;

  // The current UI language's text with the list's fallbacks; item 1 while there are no entries.
  std::string Text() const;
  // Item 1 and, outside the property initialisation, the current UI language's entry (an empty
  // text removes it).
  void SetText(std::string_view value);
  // With AsRTF the RTF's plain text (line feeds kept), else Text.
  std::string PlainText() const;
  // With AsRTF the RTF's content replaced, its formatting kept.
  void SetPlainText(std::string_view value);
  // Text with CR LF line ends.
  std::string UIEditText() const;
  // Trailing blanks and control characters cut, CR LF stored as CR.
  void SetUIEditText(std::string_view value);
  void PrepareTranslationParams(std::uint8_t DefaultTRC, std::uint8_t& ResultTranslateLanguage,
                                TSVO_TransOpts& TransOptions) const;

  std::uint8_t Translation() const { return GetPVByte(TranslationIdent); }
  void SetTranslation(std::uint8_t value) { SetPVByte(TranslationIdent, value); }
  bool WordBreak() const { return GetPVBoolean(WordBreakIdent); }
  void SetWordBreak(bool value) { SetPVBoolean(WordBreakIdent, value); }
  std::int32_t WordBreakBy() const { return GetPVInt32(WordBreakByIdent); }
  void SetWordBreakBy(std::int32_t value) { SetPVInt32(WordBreakByIdent, value); }
  bool IgnoreDBBackSlash() const { return GetPVBoolean(IgnoreDBBackSlashIdent); }
  void SetIgnoreDBBackSlash(bool value) { SetPVBoolean(IgnoreDBBackSlashIdent, value); }
  bool ReplaceDBBackSlash() const { return GetPVBoolean(ReplaceDBBackSlashIdent); }
  void SetReplaceDBBackSlash(bool value) { SetPVBoolean(ReplaceDBBackSlashIdent, value); }
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool value) { SetPVBoolean(AllowQuickConfigIdent, value); }
  bool AsRTF() const { return GetPVBoolean(AsRTFIdent); }
  void SetAsRTF(bool value) { SetPVBoolean(AsRTFIdent, value); }
  bool IgnoreUnknownFields() const { return GetPVBoolean(IgnoreUnknownFieldsIdent); }
  void SetIgnoreUnknownFields(bool value) { SetPVBoolean(IgnoreUnknownFieldsIdent, value); }
  TGClass_LocalizeStrings* TextLocalizeStrings() const;

  bool FInInitStructure = false;  // run time: the property initialisation runs
};

// Class ID 727.
class TGClass_TextFrame : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TextLineIdent = 1, TextBorderIdent, TopMarginIdent, BottomMarginIdent, LeftMarginIdent, RightMarginIdent
  };

  // Lines made here (also for a stored frame that lacks them) draw nothing: Style 0.
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1030 "Outline"
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_Line* TextLine() const;
  TGClass_Line* TextBorder() const;
  std::uint16_t TopMargin() const { return GetPVWord16(TopMarginIdent); }
  std::uint16_t BottomMargin() const { return GetPVWord16(BottomMarginIdent); }
  std::uint16_t LeftMargin() const { return GetPVWord16(LeftMarginIdent); }
  std::uint16_t RightMargin() const { return GetPVWord16(RightMarginIdent); }
  void SetMargins(std::uint16_t Left, std::uint16_t Top, std::uint16_t Right, std::uint16_t Bottom);
};

// Class ID 191.
class TGClass_TextOut : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TextParamsIdent = 1, FontIdent, TextFrameIdent };

  void InitProperties() override;
  // Texts of an older 8-bit file under a Cyrillic font are decoded as code page 1251.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 2494 "Properties"
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_TextParams* TextParams() const;
  TGClass_Font* Font() const;
  TGClass_TextFrame* TextFrame() const;

  // The text element above the bundle (fixed text first, then variable text); null when none.
  TG_Varnik* CopyToClipboardClass() const;
  // The element copies itself; nothing without one.
  void CopyToClipboard() override;
  // Also a paste onto the element when it is of the clipboard's class.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // Only a paste of the element's own class, handed to the element.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
};

void ProvideTextBundleClasses();

}  // namespace varnik
