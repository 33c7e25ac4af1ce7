// The text bundle: text parameters with their per-language texts, the text frame and the
// bundle with its legacy Cyrillic check and paste rules.
#include "graphics/styles/TextBundle.h"

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "model/documents/RtfText.h"

namespace varnik {

namespace {

// Keeps the text of a text element in two places, the plain item TextIdent and a list of texts per
// language, and joins it with a font and a frame in one bundle. Outside the property
// initialisation a write goes to both places, while a read prefers the list. A text found in the
// plain item alone is copied into the list after initialisation. The bundle's own check comes
// after that copy, so it has to bring both places up to date when the font decodes the text.
// Clipboard calls on the bundle go to the enclosing text element.
constexpr std::uint16_t kGraphicElementarID = 110;
constexpr std::uint16_t kDrawTextID = 166;
constexpr std::uint16_t kDrawVarTextID = 209;
constexpr std::uint16_t kSitePlanID = 299;
constexpr std::int32_t kDefaultWordBreakBy = 500;

// The cast matters for bytes from 0x80 up, such as those of UTF-8 letters: as a signed char they
// would be negative and count as blanks.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Goes once from left to right and does not search what it has inserted, so turning CR into CR LF
// does not meet its own CR again. The search moves on by the length of from, which therefore must
// not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t begin = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, begin)) {
    result.append(text.substr(begin, hit - begin));
    result.append(to);
    begin = hit + from.size();
  }
  result.append(text.substr(begin));
  return result;
}

}  // namespace

// ---- Text parameters ----

VARNIK_CLASS_DEFINE(TGClass_TextParams, TG_Varnik, "TGClass_TextParams")

void TGClass_TextParams::InitProperties() {
  // While this flag is up, SetText writes the plain item alone; the language list is made only at
  // the end of this method.
  FInInitStructure = true;
  if (InitProperty<TG_PropertyString>(TextIdent)) SetText(GetResourceText(kMsgText));
  InitProperty<TG_PropertyByte>(TranslationIdent);
  InitProperty<TG_PropertyByte>(WordBreakIdent);
  if (InitProperty<TG_PropertyInt32>(WordBreakByIdent)) SetWordBreakBy(kDefaultWordBreakBy);
  InitProperty<TG_PropertyByte>(IgnoreDBBackSlashIdent);
  InitProperty<TG_PropertyByte>(ReplaceDBBackSlashIdent);
  InitProperty<TG_PropertyByte>(AllowQuickConfigIdent);
  InitProperty<TG_PropertyByte>(AsRTFIdent);
  InitProperty<TG_PropertyByte>(IgnoreUnknownFieldsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(TextLocalizeStringsIdent, TextLocalizeStringsIdent);
  FInInitStructure = false;
}

// The whole list must be empty for the copy: one entry, even in another language, leaves it as it
// is. With the item "Depth" and no entries, the current UI language gets "Depth".
void TGClass_TextParams::AfterInitProperties() {
  TGClass_LocalizeStrings* texts = TextLocalizeStrings();
  const std::string text = GetPVString(TextIdent);
  if (texts != nullptr && texts->Count() == 0 && !text.empty()) texts->SetString(CurrentUILanguage, text);
}

std::string TGClass_TextParams::GetUserClassName() const {
  return GetResourceText(GetParentClass(kDrawVarTextID) != nullptr ? kMsgTextMacro : kMsgText);
}

std::int32_t TGClass_TextParams::GetImageIndex() const { return GetParentClass(kDrawVarTextID) != nullptr ? 50 : 34; }

TG_Varnik* TGClass_TextParams::GetFrameInfoHandler() {
  if (TG_Varnik* element = GetParentClass(kGraphicElementarID)) return element;
  return GetParentClass(kSitePlanID);
}

TGClass_LocalizeStrings* TGClass_TextParams::TextLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TextLocalizeStringsIdent);
}

// The number of entries decides, not an empty answer: once the list has an entry, the plain item
// is no longer read, even if it differs.
std::string TGClass_TextParams::Text() const {
  const TGClass_LocalizeStrings* texts = TextLocalizeStrings();
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(TextIdent);
}

void TGClass_TextParams::SetText(std::string_view value) {
  SetPVString(TextIdent, value);
  // An entry made during initialisation would raise Count above 0, and AfterInitProperties would
  // then no longer carry the plain item over.
  if (FInInitStructure) return;
  if (TGClass_LocalizeStrings* texts = TextLocalizeStrings()) texts->SetString(CurrentUILanguage, value);
}

std::string TGClass_TextParams::PlainText() const {
  return AsRTF() ? RTFToPlainText(Text(), false) : Text();
}

// The present RTF, in the language Text picks, serves as the frame for the new content. The result
// goes through SetText, so the plain item and the language entry both receive RTF.
void TGClass_TextParams::SetPlainText(std::string_view value) {
  SetText(AsRTF() ? RTFSetPlainText(Text(), value) : std::string(value));
}

// Relies on line ends being stored as a bare CR; a stored CR LF would come out as CR LF LF.
std::string TGClass_TextParams::UIEditText() const { return ReplaceAll(Text(), "\r", "\r\n"); }

// Cuts the end first, then converts the line ends that are left: "a", CR LF, "b", CR LF, blank is
// stored as "a", CR, "b". Input of blanks alone becomes an empty text, which SetText treats as a
// removal of the language entry.
void TGClass_TextParams::SetUIEditText(std::string_view value) {
  std::size_t end = value.size();
  while (end > 0 && IsControlOrBlank(value[end - 1])) --end;
  SetText(ReplaceAll(value.substr(0, end), "\r\n", "\r"));
}

// Translation 0 means that the text has no choice of its own: with a default of 3 it gives 3,
// while Translation 2 gives 2. The options passed in are replaced, not added to.
void TGClass_TextParams::PrepareTranslationParams(std::uint8_t DefaultTRC, std::uint8_t& ResultTranslateLanguage,
                                                  TSVO_TransOpts& TransOptions) const {
  ResultTranslateLanguage = Translation() != 0 ? Translation() : DefaultTRC;
  TransOptions = {to_UseChar13};
  if (IgnoreDBBackSlash()) TransOptions.Include(to_DBBackSlashTag);
  if (ReplaceDBBackSlash()) TransOptions.Include(to_DBFieldCharSpace);
  if (IgnoreUnknownFields()) TransOptions.Include(to_IgnoreUnknownFields);
}

// ---- Text frame ----

VARNIK_CLASS_DEFINE(TGClass_TextFrame, TG_Varnik, "TGClass_TextFrame")

void TGClass_TextFrame::InitProperties() {
  // The style is set only on a line that was made just now, so the line of a stored frame keeps
  // its own style.
  if (InitVarnikClass<TGClass_Line>(TextLineIdent, TextLineIdent)) TextLine()->SetStyle(0);
  if (InitVarnikClass<TGClass_Line>(TextBorderIdent, TextBorderIdent)) TextBorder()->SetStyle(0);
  InitProperty<TG_PropertyWord16>(TopMarginIdent);
  InitProperty<TG_PropertyWord16>(BottomMarginIdent);
  InitProperty<TG_PropertyWord16>(LeftMarginIdent);
  InitProperty<TG_PropertyWord16>(RightMarginIdent);
}

std::string TGClass_TextFrame::GetUserClassName() const { return GetResourceText(kMsgOutline); }

TGClass_Line* TGClass_TextFrame::TextLine() const { return ChildAs<TGClass_Line>(*this, TextLineIdent); }

TGClass_Line* TGClass_TextFrame::TextBorder() const { return ChildAs<TGClass_Line>(*this, TextBorderIdent); }

// The parameters run left, top, right, bottom, but the items are numbered top 3, bottom 4, left 5,
// right 6; the idents keep the two orders apart.
void TGClass_TextFrame::SetMargins(std::uint16_t Left, std::uint16_t Top, std::uint16_t Right, std::uint16_t Bottom) {
  SetPVWord16(LeftMarginIdent, Left);
  SetPVWord16(TopMarginIdent, Top);
  SetPVWord16(RightMarginIdent, Right);
  SetPVWord16(BottomMarginIdent, Bottom);
}

// ---- Bundle ----

VARNIK_CLASS_DEFINE(TGClass_TextOut, TG_Varnik, "TGClass_TextOut")

void TGClass_TextOut::InitProperties() {
  InitVarnikClass<TGClass_TextParams>(TextParamsIdent, TextParamsIdent);
  InitVarnikClass<TGClass_Font>(FontIdent, FontIdent);
  InitVarnikClass<TGClass_TextFrame>(TextFrameIdent, TextFrameIdent);
}

void TGClass_TextOut::AfterInitProperties() {
  TGClass_TextParams* params = TextParams();
  const TGClass_Font* font = Font();
  if (params == nullptr || font == nullptr || !font->LegacyCyrillic()) return;
  const std::string before = params->GetPVString(TGClass_TextParams::TextIdent);
  // The check works on the item in place, so the text is read before and after it to see whether
  // anything was decoded.
  font->CheckCyrillicProperty(*params, TGClass_TextParams::TextIdent);
  const std::string after = params->GetPVString(TGClass_TextParams::TextIdent);
  // The parameters' own check ran first and copied the undecoded text into the language entry.
  TGClass_LocalizeStrings* texts = params->TextLocalizeStrings();
  // Only an entry that still equals the undecoded text is replaced; one with a text of its own
  // stays. The list is written directly, as the plain item already holds the decoded text.
  if (after != before && texts != nullptr && texts->GetString(CurrentUILanguage) == before) {
    texts->SetString(CurrentUILanguage, after);
  }
}

std::string TGClass_TextOut::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_TextParams* TGClass_TextOut::TextParams() const {
  return ChildAs<TGClass_TextParams>(*this, TextParamsIdent);
}

TGClass_Font* TGClass_TextOut::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

TGClass_TextFrame* TGClass_TextOut::TextFrame() const { return ChildAs<TGClass_TextFrame>(*this, TextFrameIdent); }

TG_Varnik* TGClass_TextOut::CopyToClipboardClass() const {
  if (TG_Varnik* text = GetParentClass(kDrawTextID)) return text;
  return GetParentClass(kDrawVarTextID);
}

void TGClass_TextOut::CopyToClipboard() {
  if (TG_Varnik* element = CopyToClipboardClass()) element->CopyToClipboard();
}

void TGClass_TextOut::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  const TG_Varnik* element = CopyToClipboardClass();
  // The class objects are compared by address, so the element must be of the very class on the
  // clipboard; kinship is not looked at.
  if (element != nullptr && &element->VarnikClass() == &clipboardClass) {
    clipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
  }
}

// Repeats the class test of GetClipboardInfo, so it also holds when called without asking first.
// Another insert option, a null clipClass, a bundle outside a text element or a different class
// ends without any effect.
void TGClass_TextOut::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  if (insertOption != tclpo_PasteClass || clipClass == nullptr) return;
  TG_Varnik* element = CopyToClipboardClass();
  if (element != nullptr && &element->VarnikClass() == &clipClass->VarnikClass()) {
    element->ExecutePasteFromClipboard(clipClass, insertOption);
  }
}

void ProvideTextBundleClasses() {
  ProvideVarnikClass(kTextParamsClassID, TGClass_TextParams::StaticVarnikClass());
  ProvideVarnikClass(kTextOutClassID, TGClass_TextOut::StaticVarnikClass(), {.ImageIndex = 33});
  ProvideVarnikClass(kTextFrameClassID, TGClass_TextFrame::StaticVarnikClass(), {.ImageIndex = 31});
  // The numbers are those of the ident enum and the types those made in InitProperties: 4 is
  // WordBreakByIdent, made as TG_PropertyInt32. A new item has to be entered in all three places
  // alike.
  RegisterVarnikAttributes(TGClass_TextParams::StaticVarnikClass(),
                           {{1, "Text", "TG_PropertyString"},
                            {2, "Translation", "TG_PropertyByte"},
                            {3, "WordBreak", "TG_PropertyByte"},
                            {4, "WordBreakBy", "TG_PropertyInt32"},
                            {5, "IgnoreDBBackSlash", "TG_PropertyByte"},
                            {6, "ReplaceDBBackSlash", "TG_PropertyByte"},
                            {7, "AllowQuickConfig", "TG_PropertyByte"},
                            {8, "AsRTF", "TG_PropertyByte"},
                            {9, "IgnoreUnknownFields", "TG_PropertyByte"},
                            {10, "Text_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_TextFrame::StaticVarnikClass(),
                           {{1, "TextLine", "TGClass_Line"},
                            {2, "TextBorder", "TGClass_Line"},
                            {3, "TopMargin", "TG_PropertyWord16"},
                            {4, "BottomMargin", "TG_PropertyWord16"},
                            {5, "LeftMargin", "TG_PropertyWord16"},
                            {6, "RightMargin", "TG_PropertyWord16"}});
  RegisterVarnikAttributes(TGClass_TextOut::StaticVarnikClass(),
                           {{1, "TextParams", "TGClass_TextParams"},
                            {2, "Font", "TGClass_Font"},
                            {3, "TextFrame", "TGClass_TextFrame"}});
}

}  // namespace varnik
