// A node of a log column's parameter tree: the name, image and change message by which the
// editor shows it, fixed per class. Most parameter classes differ from each other only there
// and in their items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassJson.h"
#include "core/model/Varnik.h"
#include "core/util/Messages.h"

namespace varnik {

class TGClass_LocalizeStrings;

class TLogParameterNode : public TG_Varnik {
 public:
  std::string GetUserClassName() const override { return FNameMessage != 0 ? GetResourceText(FNameMessage) : ""; }
  std::int32_t GetImageIndex() const override { return FImageIndex; }
  std::uint16_t GetClassChangeMsg() const override { return FChangeMessage; }

 protected:
  // nameMessage 0: no name of its own; imageIndex -1: no image.
  TLogParameterNode(std::uint16_t nameMessage, std::int32_t imageIndex, std::uint16_t changeMessage)
      : FNameMessage(nameMessage), FImageIndex(imageIndex), FChangeMessage(changeMessage) {}

 private:
  std::uint16_t FNameMessage;
  std::int32_t FImageIndex;
  std::uint16_t FChangeMessage;
};

class TGClass_Font;

// The text options of a column take a font from the clipboard into their font item: a font
// reports that it can be pasted; pasting one assigns it to AFont and (unless AKeepSimpleParams)
// resets its simple parameters, any other class is assigned to the options as a whole.
void GetFontPasteInfo(const TG_Varnik& AOptions, const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo);
void PasteFontOrClass(TG_Varnik& AOptions, TGClass_Font* AFont, TG_Varnik* clipClass,
                      TG_Varnik::TClipInsertOption insertOption, bool AKeepSimpleParams = false);
// The scale parameters of the element that holds a column's parameter tree, for the first node
// of its editor tree; null outside a graphic.
TG_Varnik* GraphicScaleParamsNode(const TG_Varnik& AColumnParams);
// A label macro with localised texts: once they hold any language, the current language's text,
// else the stored macro.
std::string LocalizedMacro(const std::string& AStoredMacro, const TGClass_LocalizeStrings* ATexts);
// A macro stored before the localised macros becomes the current language's text.
void MigrateMacroToLocalized(const std::string& AStoredMacro, TGClass_LocalizeStrings* ATexts);
// The sign and symbol tables of a translation type into their registries; a table that does
// not load is left out.
void LoadTranslationTypeTables(std::int32_t ATranslationType);
// One named sign or symbol library into its registry; one that does not load is left out.
void LoadSignTable(std::string_view ASignTab);
void LoadSymbolTable(std::string_view ASymbTab);

// Offers the class for its ID, with its stateless answers, and names its items.
void ProvideLogParameterClass(std::uint16_t AClassID, const TVarnikClass& AClass, std::vector<TVarnikAttribute> AItems,
                              const TVarnikClassMetadata& AMetadata = {});

}  // namespace varnik
