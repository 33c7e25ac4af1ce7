// The registration, the font paste, the localised label macros and the sign tables shared by
// the log columns' parameter classes.
#include "drawings/logs/LogParameterNode.h"

#include <exception>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Clipboard.h"
#include "core/util/MessageIds.h"
#include "core/util/SignRegistries.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {
// Gives the log columns' parameter classes common behaviour for pasting, label macros, table
// loading and registration. The paste pair works in two steps: GetFontPasteInfo reports what the
// clipboard offers, and PasteFontOrClass carries out the chosen insertion. The macro pair bridges
// a single stored text and texts per language, while the loaders fill registries that may be
// absent.
constexpr std::uint16_t kGraphicID = 135, kScaleParamsID = 108;
constexpr std::int32_t kScaleParamsHelpID = 3035;
}

void GetFontPasteInfo(const TG_Varnik& AOptions, const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) {
  // The qualified call bypasses virtual dispatch, so an override of GetClipboardInfo can use this
  // helper without calling itself again.
  AOptions.TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  if (&clipboardClass != &TGClass_Font::StaticVarnikClass()) return;
  clipboardInfo.ClipboardInfo.Include(TG_Varnik::tclpo_PasteClass);
  clipboardInfo.ItemClassName = GetResourceText(kMsgFont);
}

void PasteFontOrClass(TG_Varnik& AOptions, TGClass_Font* AFont, TG_Varnik* clipClass,
                      TG_Varnik::TClipInsertOption insertOption, bool AKeepSimpleParams) {
  if (insertOption != TG_Varnik::tclpo_PasteClass || clipClass == nullptr) return;
  // Classes are compared by the address of their class object, so only the exact font class counts
  // as a font.
  if (&clipClass->VarnikClass() != &TGClass_Font::StaticVarnikClass()) {
    AOptions.AssignClass(clipClass);
    return;
  }
  if (AFont != nullptr) {
    AFont->AssignClass(clipClass);
    if (!AKeepSimpleParams) AFont->ResetSimpleFontParams();
  }
}

TG_Varnik* GraphicScaleParamsNode(const TG_Varnik& AColumnParams) {
  if (AColumnParams.ParentVarnik == nullptr || AColumnParams.GetParentClass(kGraphicID) == nullptr) return nullptr;
  TG_Varnik* scale = AColumnParams.ParentVarnik->FindParentClassChild(kScaleParamsID);
  // The help ID is set on the found node itself, so the change outlasts this call.
  if (scale != nullptr) scale->FHelpClassID = kScaleParamsHelpID;
  return scale;
}

std::string LocalizedMacro(const std::string& AStoredMacro, const TGClass_LocalizeStrings* ATexts) {
  // One text in any language is enough to retire the stored macro, even if the current language
  // has none.
  if (ATexts != nullptr && ATexts->Count() > 0) return ATexts->GetUIString(gstr_automatic);
  return AStoredMacro;
}

void MigrateMacroToLocalized(const std::string& AStoredMacro, TGClass_LocalizeStrings* ATexts) {
  // Existing texts are never overwritten, so repeating the call after a text was stored changes
  // nothing.
  if (ATexts != nullptr && ATexts->Count() == 0 && !AStoredMacro.empty()) ATexts->SetString(CurrentUILanguage, AStoredMacro);
}

void LoadTranslationTypeTables(std::int32_t ATranslationType) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  if (types == nullptr) return;
  LoadSignTable(types->GetSignTable(ATranslationType));
  LoadSymbolTable(types->GetSymbTable(ATranslationType));
}

void LoadSignTable(std::string_view ASignTab) {
  // The failure is swallowed here so that LoadTranslationTypeTables still goes on to the symbol
  // table when the sign table does not load.
  if (ISignRegistry* registry = SignRegistry()) {
    try {
      registry->LoadSignLib(ASignTab, false);
    } catch (const std::exception&) {
    }
  }
}

void LoadSymbolTable(std::string_view ASymbTab) {
  if (ISymbolRegistry* registry = SymbolRegistry()) {
    try {
      registry->LoadSymbolLib(ASymbTab, false);
    } catch (const std::exception&) {
    }
  }
}

void ProvideLogParameterClass(std::uint16_t AClassID, const TVarnikClass& AClass, std::vector<TVarnikAttribute> AItems,
                              const TVarnikClassMetadata& AMetadata) {
  ProvideVarnikClass(AClassID, AClass, AMetadata);
  RegisterVarnikAttributes(AClass, std::move(AItems));
}

}  // namespace varnik
