// Legend macros: the legend texts of chart, time-line and data-sequence series (487, 488).
// The owning series resolves each macro into LegendText at drawing time; the first is the
// series' master legend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_LocalizeStrings;

// Class ID 487.
class TGClass_LegendMacro : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MacroIdent = 1, TranslationIdent, Macro_LocalizeStringsIdent };

  void InitProperties() override;
  // An older macro without localized texts gains one in the current language.
  void AfterInitProperties() override;
  void InitHelp() override;
  // The position from 1, ": " and the first 15 characters of the macro.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  // Item 1, or the current language's text when localized texts exist; writing sets both.
  std::string Macro() const;
  void SetMacro(std::string_view value);
  std::uint8_t Translation() const { return GetPVByte(TranslationIdent); }
  void SetTranslation(std::uint8_t value) { SetPVByte(TranslationIdent, value); }
  TGClass_LocalizeStrings* Macro_LocalizeStrings() const;

  // Written by the owning series; not stored.
  std::string LegendText;
};

// Class ID 488.
class TGClass_LegendMacros : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3599
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_LegendMacro* LegendMacro(std::int32_t MacroIndex) const;
  // "?" outside the list.
  std::string GetLegendText(std::int32_t MacroIndex) const;
  std::string GetMasterLegendText() const { return GetLegendText(0); }
  std::string GetMasterLegendMacro() const;
  void ResetLegendTexts();
};

}  // namespace varnik
