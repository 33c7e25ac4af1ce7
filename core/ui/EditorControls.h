// Input fields without a screen: the numeric editor's key filter, range and number forms, the
// spell check run of the text editors, and the validation marker of the combo box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ValidInfo.h"

namespace varnik {

// Runs the spell check: fills the checker's findings for the sender's text.
using TG_EditSpellCheck = std::function<void(void* sender, TVarnikEditSpellChecker& checker)>;

// The spell check shared by the three editors. The checker exists from the first run with a
// handler until the handler is removed.
class TVarnikSpellCheckedEdit {
 public:
  virtual ~TVarnikSpellCheckedEdit() = default;

  std::string Text;
  std::int32_t CaretPos = 0;   // characters before the caret
  std::int32_t SelLength = 0;  // characters selected behind the caret

  void SetOnEditSpellCheck(TG_EditSpellCheck handler);
  const TG_EditSpellCheck& OnEditSpellCheck() const { return FOnEditSpellCheck; }
  void SpellCheckChanged(bool value, TG_EditSpellCheck eventHandler);
  TVarnikEditSpellChecker* SpellChecker() const { return FSpellChecker.get(); }
  void SpellCheck(std::int32_t cursorPos);
  // A text change: the spell check runs at the caret.
  void ChangeText(std::string_view text);

 private:
  TG_EditSpellCheck FOnEditSpellCheck;
  std::unique_ptr<TVarnikEditSpellChecker> FSpellChecker;
};

class TVarnikCxNumericEditProperties {
 public:
  std::int32_t Decimals = 0;
  bool Signed = false;
  bool Exponent = false;
  bool General = false;
  bool EmptyZero = true;
  double MinValue = 0;
  double MaxValue = 0;  // equal to MinValue: no range
  TG_EditSpellCheck OnEditSpellCheck;
  bool ReadOnly = false;

  void Assign(const TVarnikCxNumericEditProperties& source) { *this = source; }
  bool IsDisplayValueValid(std::string_view value) const;
  bool HasRange() const { return MinValue != MaxValue; }
};

class TVarnikCxNumericEdit : public TVarnikSpellCheckedEdit {
 public:
  TVarnikCxNumericEditProperties Properties;
  std::int32_t BeepCount = 0;  // the system beeps sounded so far

  void DefineIntegerInput() { DefineFloatInput(0, false, false, false); }
  void DefineFloatInput(std::int32_t decimals, bool isSigned, bool exponent, bool general);

  // A typed character: false when the filter drops it, else it is typed over the selection.
  bool KeyPress(char32_t key);
  // Leaving the field clamps the number into the range.
  void Exit();

  double Value() const;
  void SetValue(double value);
  std::int32_t ValueInt() const;
  void SetValueInt(std::int32_t value) { SetValue(value); }
  std::string AsVarnikNumericText() const;

 private:
  bool KeepKey(char32_t key);
};

class TVarnikPxButtonEdit : public TVarnikSpellCheckedEdit {
 public:
  // Gaining or losing the focus checks the text from its start.
  void FocusChanged() { SpellCheck(0); }
};

class TVarnikPxComboBox : public TVarnikSpellCheckedEdit {
 public:
  std::vector<std::string> Items;
  void FocusChanged() { SpellCheck(0); }
};

enum TSimpleCheckMethod : std::uint8_t {
  scm_None = 0,
  scm_FileName = 1,
  scm_FolderName = 2,
  scm_FileNameNotExists = 3,
  scm_CheckEmpty = 4,
};

// The pictures of the shared validation image list.
inline constexpr std::int32_t kValidImageIndex = 364;
inline constexpr std::int32_t kInvalidImageIndex = 420;

// What the marker needs of the control it watches.
struct TWatchedControl {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool Visible = true;
};

using TOnRefreshValidationImage = std::function<void(
    TWatchedControl& sender, std::string_view text, std::int32_t& imageIndex, std::string& hint)>;

class TVarnikEditNotify {
 public:
  explicit TVarnikEditNotify(TWatchedControl& owner);

  TSimpleCheckMethod CheckMethod = scm_None;
  TOnRefreshValidationImage OnRefreshValidationImage;

  // The 16 x 16 marker picture.
  std::int32_t ImageIndex = -1;
  std::string Hint;
  bool ShowHint = false;
  bool Visible = true;
  std::int32_t Left = 0;
  std::int32_t Top = 0;

  void DoChange(std::string_view text);
  void DoResize();

 private:
  TWatchedControl& FOwner;
};

class TVarnikComboBox {
 public:
  virtual ~TVarnikComboBox() = default;

  TWatchedControl Control;
  std::string Text;
  std::vector<std::string> Items;
  std::int32_t ItemIndex = -1;
  bool FixedList = false;  // no free text

  TVarnikEditNotify& Notify();
  bool HasNotify() const { return FNotify != nullptr; }
  bool IsEmpty() const;
  void ChangeText(std::string_view text);
  void Resize();
  virtual void SetVarnikHelpText(std::string_view value);

 private:
  std::unique_ptr<TVarnikEditNotify> FNotify;
};

class TVarnikCBDropDown : public TVarnikComboBox {
 public:
  void SetVarnikHelpText(std::string_view value) override;
};

}  // namespace varnik
