// Input fields without a screen: key filter, range, number forms, spell check run, markers.
#include "core/ui/EditorControls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/text/StringSearch.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "core/text/ConvertError.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/FloatCompare.h"

namespace varnik {

namespace {

// Holds the text, caret and selection of input fields and applies their rules as the user types,
// leaves or sets a value. In the numeric editor a key passes KeepKey, is put into the text by
// KeyPress and reaches ChangeText, which limits the caret and runs the spell check handler;
// SetValue ends in ChangeText too. Reading a number back goes through TryLocaleTextToFloat, which
// expects the locale's decimal separator. The combo box passes text changes to a marker, if it has
// one, which picks a picture and a hint.
char32_t LocaleDecimal() { return CurrentLocaleSettings().DecimalSeparator; }

// A number in the user's form; false when the text holds none.
bool TryLocaleTextToFloat(std::string_view text, double& value) {
  // A point is no decimal separator in a locale that uses another one.
  if (LocaleDecimal() != U'.' && text.find('.') != std::string_view::npos) return false;
  // A conversion error and a result of infinity or NaN both mean no number. In the second case
  // value is already overwritten, so callers must not use it after false.
  try {
    value = StrToFloatPoint(DecimalSeparatorToDot(Trim(std::string(text))));
    return std::isfinite(value);
  } catch (const EConvertError&) {
    return false;
  }
}

std::string GeneralText16(double value) {
  char buffer[64];
  // std::to_chars writes a point in any locale, hence the conversion below: 0.1 appears as 0,1
  // where the comma is the separator.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, 16);
  if (error != std::errc()) return {};
  return DotToDecimalSeparator(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Round to nearest, halves to even; out of the 32-bit range raises, as a conversion would.
std::int32_t RoundToInt32(double value) {
  const double rounded = RoundHalfEven(value);
  // Negated so that NaN, for which both comparisons are false, raises as well.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw EConvertError("value out of the integer range");
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

// ---- TVarnikSpellCheckedEdit ----

void TVarnikSpellCheckedEdit::SetOnEditSpellCheck(TG_EditSpellCheck handler) {
  FOnEditSpellCheck = std::move(handler);
  // A new handler checks the present text at once; removing it drops the checker with its
  // findings.
  if (FOnEditSpellCheck) {
    SpellCheck(0);
  } else {
    FSpellChecker.reset();
  }
}

void TVarnikSpellCheckedEdit::SpellCheckChanged(bool value, TG_EditSpellCheck eventHandler) {
  SetOnEditSpellCheck(value ? std::move(eventHandler) : TG_EditSpellCheck());
}

void TVarnikSpellCheckedEdit::SpellCheck(std::int32_t cursorPos) {
  if (!FOnEditSpellCheck) return;
  if (FSpellChecker == nullptr) {
    FSpellChecker = std::make_unique<TVarnikEditSpellChecker>();
  } else {
    // The checker is reused between runs, so findings of the former text must go before the
    // handler adds new ones.
    FSpellChecker->SpellElements.clear();
  }
  FSpellChecker->Content = Text;
  FSpellChecker->CursorPos = cursorPos;
  FOnEditSpellCheck(this, *FSpellChecker);
}

void TVarnikSpellCheckedEdit::ChangeText(std::string_view text) {
  // Copied before it is assigned, so text may be a view into Text itself.
  Text = std::string(text);
  // Counted in characters, not bytes; a shorter text would otherwise leave the caret behind its
  // end.
  CaretPos = std::min(CaretPos, CharLength(Text));
  SpellCheck(CaretPos);
}

// ---- TVarnikCxNumericEditProperties ----

bool TVarnikCxNumericEditProperties::IsDisplayValueValid(std::string_view value) const {
  if (value.empty()) return true;
  const std::string trimmed = Trim(std::string(value));
  // Integer fields accept only what parses as a 32-bit integer; the others take any finite number
  // in the locale's form.
  if (Exponent || General || Decimals > 0) {
    double number = 0;
    return TryLocaleTextToFloat(trimmed, number);
  }
  std::int32_t number = 0;
  return TryParseInt32(trimmed, number);
}

// ---- TVarnikCxNumericEdit ----

void TVarnikCxNumericEdit::DefineFloatInput(std::int32_t decimals, bool isSigned, bool exponent,
                                            bool general) {
  Properties.Decimals = decimals;
  Properties.Signed = isSigned;
  Properties.Exponent = exponent;
  Properties.General = general;
}

bool TVarnikCxNumericEdit::KeepKey(char32_t key) {
  if (key < 32) return true;
  if (key > 255) return false;
  const char32_t separator = LocaleDecimal();
  const bool digit = key >= U'0' && key <= U'9';
  if (Properties.Exponent || Properties.General) {
    return digit || key == U'+' || key == U'-' || key == U'E' || key == U'e' || key == separator;
  }
  if (digit) {
    if (Properties.Decimals > 0) {
      const std::u32string text = Utf8ToU32(Text);
      const std::size_t found = text.find(separator);
      // The separator's 1-based position is at most the caret position.
      if (found != std::u32string::npos && static_cast<std::int32_t>(found) + 1 <= CaretPos &&
          static_cast<std::int32_t>(text.size() - found - 1) >= Properties.Decimals) {
        // The decimals are full: at the end of the text the digit is dropped, elsewhere it
        // overwrites the one behind the caret. With 2 decimals, the text 1.25 and the caret at 2,
        // typing 7 gives 1.75.
        if (CaretPos >= static_cast<std::int32_t>(text.size())) return false;
        SelLength = 1;
      }
    }
    return true;
  }
  if (key == U'+' || key == U'-') return Properties.Signed;
  if (Properties.Decimals > 0 && key == separator) {
    return Utf8ToU32(Text).find(separator) == std::u32string::npos;
  }
  return false;
}

bool TVarnikCxNumericEdit::KeyPress(char32_t key) {
  // Runs first because it may set SelLength to 1, which the replacement below uses.
  if (!KeepKey(key)) return false;
  if (key < 32) return true;
  std::u32string text = Utf8ToU32(Text);
  const std::size_t caret = std::min<std::size_t>(static_cast<std::size_t>(CaretPos), text.size());
  text.replace(caret, static_cast<std::size_t>(SelLength), 1, key);
  // Set before ChangeText, which runs the spell check at the caret.
  CaretPos = static_cast<std::int32_t>(caret) + 1;
  SelLength = 0;
  ChangeText(U32ToUtf8(text));
  return true;
}

void TVarnikCxNumericEdit::Exit() {
  if (!Properties.HasRange()) return;
  double number = 0;
  // Resets number, which the failed conversion may have left infinite or NaN. With a range of 5 to
  // 10 such a text then becomes 5.
  if (!TryLocaleTextToFloat(Text, number)) number = 0;
  const double clamped = std::clamp(number, Properties.MinValue, Properties.MaxValue);
  if (clamped != number) {
    ++BeepCount;
    SetValue(clamped);
  }
}

double TVarnikCxNumericEdit::Value() const {
  double number = 0;
  // A text without a number reads as MinValue, which is 0 unless set.
  if (Text.empty() || !TryLocaleTextToFloat(Text, number)) return Properties.MinValue;
  if (Properties.HasRange()) number = std::clamp(number, Properties.MinValue, Properties.MaxValue);
  return number;
}

void TVarnikCxNumericEdit::SetValue(double value) {
  std::string text;
  try {
    // The order matters: EmptyZero wins over the formats, General over Exponent, and Exponent over
    // Decimals.
    if (Properties.EmptyZero && CompareFloatNaN(value, 0, 0) == 0) {
      text.clear();
    } else if (Properties.General) {
      text = GeneralText16(value);
    } else if (Properties.Exponent) {
      text = FloatToStrExponentLocal(value);
    } else if (Properties.Decimals < 1) {
      text = std::to_string(RoundToInt32(value));
    } else {
      text = FloatToStrFixedLocal(value, Properties.Decimals);
    }
  } catch (const std::exception&) {
    // A value that cannot be written, such as 3000000000 in an integer field, leaves the field
    // empty.
    text.clear();
  }
  ChangeText(text);
}

std::int32_t TVarnikCxNumericEdit::ValueInt() const {
  try {
    return RoundToInt32(Value());
  } catch (const EConvertError&) {
    return 0;
  }
}

std::string TVarnikCxNumericEdit::AsVarnikNumericText() const {
  const double value = Value();
  if (CompareFloatNaN(value, 0, 0) == 0 && Properties.EmptyZero) return {};
  if (Properties.Decimals != 0) return DecimalSeparatorToDot(Text);
  return std::to_string(ValueInt());
}

// ---- TVarnikEditNotify ----

TVarnikEditNotify::TVarnikEditNotify(TWatchedControl& owner) : Visible(owner.Visible), FOwner(owner) {}

void TVarnikEditNotify::DoChange(std::string_view text) {
  // -1 stands for no picture; it stays for an empty file or folder name, which is not judged.
  std::int32_t imageIndex = -1;
  std::string hint;
  switch (CheckMethod) {
    case scm_FileName:
      if (text.empty()) break;
      imageIndex = FileExists(text) ? kValidImageIndex : kInvalidImageIndex;
      if (imageIndex == kInvalidImageIndex) hint = GetResourceTextFmt(3692, {FormatArg(text)});
      break;
    case scm_FolderName:
      if (text.empty()) break;
      imageIndex = FolderExists(text) ? kValidImageIndex : kInvalidImageIndex;
      if (imageIndex == kInvalidImageIndex) hint = GetResourceTextFmt(8212, {FormatArg(text)});
      break;
    case scm_FileNameNotExists:
      if (text.empty()) break;
      imageIndex = FileExists(text) ? kInvalidImageIndex : kValidImageIndex;
      if (imageIndex == kInvalidImageIndex) hint = GetResourceTextFmt(10105, {FormatArg(text)});
      break;
    case scm_CheckEmpty:
      imageIndex = text.empty() ? kInvalidImageIndex : kValidImageIndex;
      if (text.empty()) hint = GetResourceText(10382);
      break;
    case scm_None:
      break;
  }
  // The handler gets index and hint by reference and can replace both, so it must run before they
  // are stored.
  if (OnRefreshValidationImage) OnRefreshValidationImage(FOwner, text, imageIndex, hint);
  Hint = hint;
  ShowHint = !hint.empty();
  Visible = FOwner.Visible;
  ImageIndex = imageIndex;
}

void TVarnikEditNotify::DoResize() {
  Left = FOwner.Left + FOwner.Width + 5;
  Top = FOwner.Top + 2;
}

// ---- TVarnikComboBox ----

TVarnikEditNotify& TVarnikComboBox::Notify() {
  // Created on first use and bound to Control by reference; both live in this box, so the
  // reference holds as long as the marker.
  if (FNotify == nullptr) FNotify = std::make_unique<TVarnikEditNotify>(Control);
  return *FNotify;
}

bool TVarnikComboBox::IsEmpty() const { return Trim(Text).empty(); }

void TVarnikComboBox::ChangeText(std::string_view text) {
  Text = std::string(text);
  if (FNotify != nullptr) FNotify->DoChange(Text);
}

void TVarnikComboBox::Resize() {
  if (FNotify != nullptr) FNotify->DoResize();
}

void TVarnikComboBox::SetVarnikHelpText(std::string_view value) {
  Items.emplace_back(value);
  ItemIndex = 0;
  // front() exists, as a value has just been added; with items already there, the first of them is
  // shown.
  Text = Items.front();
}

void TVarnikCBDropDown::SetVarnikHelpText(std::string_view value) {
  FixedList = true;
  TVarnikComboBox::SetVarnikHelpText(value);
}

}  // namespace varnik
