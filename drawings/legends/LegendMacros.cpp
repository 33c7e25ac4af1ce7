// Legend macros: the localized macro text, the editor names and the list's legend texts.
#include "drawings/legends/LegendMacros.h"

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringBuild.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

constexpr std::int32_t kChartSerieHelpID = 2780, kTimeLineSerieHelpID = 2782, kDataSeqSerieHelpID = 4273;
constexpr std::uint32_t kMacrosCollectionFrameOption = 1;
constexpr int kNameMacroChars = 15;

}  // namespace

// ---- One macro ----

VARNIK_CLASS_DEFINE(TGClass_LegendMacro, TG_Varnik, "TGClass_LegendMacro")

void TGClass_LegendMacro::InitProperties() {
  InitProperty<TG_PropertyString>(MacroIdent);
  InitProperty<TG_PropertyByte>(TranslationIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Macro_LocalizeStringsIdent);
}

void TGClass_LegendMacro::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  const std::string macro = GetPVString(MacroIdent);
  TGClass_LocalizeStrings* texts = Macro_LocalizeStrings();
  if (texts != nullptr && texts->Count() == 0 && !macro.empty()) texts->SetString(CurrentUILanguage, macro);
}

void TGClass_LegendMacro::InitHelp() {
  if (GetParentClass(kGDChartSerieClassID) != nullptr)
    FHelpClassID = kChartSerieHelpID;
  else if (GetParentClass(kGDTimeLineSerieClassID) != nullptr)
    FHelpClassID = kTimeLineSerieHelpID;
  else if (GetParentClass(kDataSeqSerieClassID) != nullptr)
    FHelpClassID = kDataSeqSerieHelpID;
}

std::string TGClass_LegendMacro::GetUserClassName() const {
  const std::string macro = Macro();
  std::string name = std::to_string(CollectionIndex() + 1) + ": ";
  if (!macro.empty()) name += TruncateWithEllipsis(macro, kNameMacroChars);
  return name;
}

TG_Varnik* TGClass_LegendMacro::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

TGClass_LocalizeStrings* TGClass_LegendMacro::Macro_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Macro_LocalizeStringsIdent);
}

std::string TGClass_LegendMacro::Macro() const {
  const TGClass_LocalizeStrings* texts = Macro_LocalizeStrings();
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(MacroIdent);
}

void TGClass_LegendMacro::SetMacro(std::string_view value) {
  SetPVString(MacroIdent, value);
  if (TGClass_LocalizeStrings* texts = Macro_LocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

// ---- The list ----

VARNIK_CLASS_DEFINE(TGClass_LegendMacros, TG_Varnik, "TGClass_LegendMacros")

void TGClass_LegendMacros::InitProperties() { LoadClassCollection(TGClass_LegendMacro::StaticVarnikClass()); }

std::string TGClass_LegendMacros::GetUserClassName() const { return GetResourceText(kMsgLegendLabeling); }

void TGClass_LegendMacros::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_LegendMacro::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kMacrosCollectionFrameOption);
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

TGClass_LegendMacro* TGClass_LegendMacros::LegendMacro(std::int32_t MacroIndex) const {
  return MacroIndex < 0 || MacroIndex >= Count() ? nullptr : MemberAs<TGClass_LegendMacro>(*this, MacroIndex);
}

std::string TGClass_LegendMacros::GetLegendText(std::int32_t MacroIndex) const {
  const TGClass_LegendMacro* macro = LegendMacro(MacroIndex);
  return macro != nullptr ? macro->LegendText : "?";
}

std::string TGClass_LegendMacros::GetMasterLegendMacro() const {
  const TGClass_LegendMacro* macro = LegendMacro(0);
  return macro != nullptr ? macro->Macro() : std::string();
}

void TGClass_LegendMacros::ResetLegendTexts() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_LegendMacro* macro = LegendMacro(i)) macro->LegendText.clear();
}

}  // namespace varnik
