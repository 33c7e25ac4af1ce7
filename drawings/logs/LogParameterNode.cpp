// The registration shared by the log columns' parameter classes.
#include "drawings/logs/LogParameterNode.h"

#include <utility>

#include "core/model/ClassIdTable.h"
#include "core/model/Clipboard.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {
constexpr std::uint16_t kMsgFont = 1022;
}

void GetFontPasteInfo(const TG_Varnik& AOptions, const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) {
  AOptions.TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  if (&clipboardClass != &TGClass_Font::StaticVarnikClass()) return;
  clipboardInfo.ClipboardInfo.Include(TG_Varnik::tclpo_PasteClass);
  clipboardInfo.ItemClassName = GetResourceText(kMsgFont);
}

void PasteFontOrClass(TG_Varnik& AOptions, TGClass_Font* AFont, TG_Varnik* clipClass,
                      TG_Varnik::TClipInsertOption insertOption) {
  if (insertOption != TG_Varnik::tclpo_PasteClass || clipClass == nullptr) return;
  if (&clipClass->VarnikClass() != &TGClass_Font::StaticVarnikClass()) {
    AOptions.AssignClass(clipClass);
    return;
  }
  if (AFont != nullptr) {
    AFont->AssignClass(clipClass);
    AFont->ResetSimpleFontParams();
  }
}

void ProvideLogParameterClass(std::uint16_t AClassID, const TVarnikClass& AClass, std::vector<TVarnikAttribute> AItems) {
  ProvideVarnikClass(AClassID, AClass);
  RegisterVarnikAttributes(AClass, std::move(AItems));
}

}  // namespace varnik
