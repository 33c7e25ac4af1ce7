// The editors without a screen: the numeric key filter, range and number forms, the spell
// check run, and the validation marker of the combo box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/ui/EditorControls.h"

namespace varnik {
namespace {

class NumericEditTest : public TCommaLocaleTest {
 protected:
  TVarnikCxNumericEdit Edit;
};

TEST_F(NumericEditTest, KeyFilter) {
  struct Case {
    std::int32_t decimals;
    bool isSigned, exponent;
    const char* text;
    std::int32_t caret;
    char32_t key;
    bool kept;
    const char* after;
  };
  const std::vector<Case> cases = {
      {2, false, false, "1,23", 4, U'4', false, "1,23"},  // full at the end: dropped
      {2, false, false, "1,23", 3, U'9', true, "1,29"},   // before the last digit: replaces it
      {2, false, false, "1,2", 3, U'5', true, "1,25"},
      {2, false, false, "1,2", 3, U',', false, "1,2"},    // a second separator
      {2, false, false, "12", 2, U',', true, "12,"},
      {0, false, false, "12", 2, U',', false, "12"},
      {0, false, false, "12", 0, U'-', false, "12"},
      {0, true, false, "12", 0, U'-', true, "-12"},
      {0, false, false, "12", 2, U'a', false, "12"},
      {0, false, false, "12", 2, U'ä', false, "12"},
      {0, false, true, "1", 1, U'e', true, "1e"},
      {0, false, true, "1", 1, U'E', true, "1E"},
      {0, false, true, "1", 1, U'+', true, "1+"},
      {0, false, true, "1", 1, U'-', true, "1-"},
      {0, false, false, "12", 2, U'\b', true, "12"},  // control characters pass unchanged
  };
  for (const Case& c : cases) {
    Edit.DefineFloatInput(c.decimals, c.isSigned, c.exponent, false);
    Edit.Text = c.text;
    Edit.CaretPos = c.caret;
    Edit.SelLength = 0;
    EXPECT_EQ(Edit.KeyPress(c.key), c.kept) << c.text << " " << static_cast<int>(c.key);
    EXPECT_EQ(Edit.Text, c.after) << c.text << " " << static_cast<int>(c.key);
  }
}

TEST_F(NumericEditTest, LeavingTheFieldClampsWithABeep) {
  Edit.Properties.MinValue = 0;
  Edit.Properties.MaxValue = 100;
  Edit.Text = "150";
  Edit.Exit();
  EXPECT_EQ(Edit.Text, "100");
  EXPECT_EQ(Edit.BeepCount, 1);
  Edit.Text = "50";
  Edit.Exit();
  EXPECT_EQ(Edit.Text, "50");
  EXPECT_EQ(Edit.BeepCount, 1);

  Edit.Properties.MaxValue = 0;  // no range
  Edit.Text = "150";
  Edit.Exit();
  EXPECT_EQ(Edit.Text, "150");
  EXPECT_EQ(Edit.BeepCount, 1);
}

TEST_F(NumericEditTest, ValueForms) {
  struct Case {
    std::int32_t decimals;
    bool exponent, general, emptyZero;
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, false, false, true, 0, ""},
      {2, false, false, false, 0, "0,00"},
      {2, false, false, true, 3.14159, "3,14"},
      {0, false, false, true, 2.5, "2"},  // halves to even
      {0, false, false, true, 3.5, "4"},
      {0, false, true, true, 0.1, "0,1"},
      {0, true, false, true, 1234.5, "1,2345E+3"},
      {0, false, false, true, 1e12, ""},  // beyond the integer range: empty
  };
  for (const Case& c : cases) {
    Edit.DefineFloatInput(c.decimals, false, c.exponent, c.general);
    Edit.Properties.EmptyZero = c.emptyZero;
    Edit.SetValue(c.value);
    EXPECT_EQ(Edit.Text, c.text) << c.value;
  }
}

TEST_F(NumericEditTest, ReadingValueAndStoredText) {
  Edit.Properties.MinValue = -5;
  Edit.Properties.MaxValue = 10;
  Edit.Text = "abc";
  EXPECT_EQ(Edit.Value(), -5);
  Edit.Text = "";
  EXPECT_EQ(Edit.Value(), -5);
  Edit.Text = "99";
  EXPECT_EQ(Edit.Value(), 10);

  Edit.Properties.MinValue = Edit.Properties.MaxValue = 0;
  Edit.Text = "";
  EXPECT_EQ(Edit.AsVarnikNumericText(), "");
  Edit.DefineFloatInput(2, false, false, false);
  Edit.Text = "7,25";
  EXPECT_EQ(Edit.Value(), 7.25);
  EXPECT_EQ(Edit.AsVarnikNumericText(), "7.25");
  Edit.DefineIntegerInput();
  Edit.Text = "7,5";
  EXPECT_EQ(Edit.ValueInt(), 8);
  EXPECT_EQ(Edit.AsVarnikNumericText(), "8");
}

TEST_F(NumericEditTest, DisplayValueValidation) {
  struct Case {
    std::int32_t decimals;
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {0, "", true},     {0, " 12 ", true}, {0, "1,5", false},   {0, "x", false},
      {2, "1,5", true},  {2, "1.5", false}, {0, "99999999999", false},
  };
  for (const Case& c : cases) {
    Edit.Properties.Decimals = c.decimals;
    EXPECT_EQ(Edit.Properties.IsDisplayValueValid(c.text), c.valid) << c.text;
  }
}

TEST(SpellCheckedEdit, RunsOnChangeAndFocusOnlyWithAHandler) {
  TVarnikPxButtonEdit edit;
  edit.ChangeText("Grüße");
  EXPECT_EQ(edit.SpellChecker(), nullptr);

  std::vector<std::pair<std::string, std::int32_t>> runs;
  edit.SetOnEditSpellCheck([&](void* sender, TVarnikEditSpellChecker& checker) {
    EXPECT_EQ(sender, &edit);
    EXPECT_TRUE(checker.SpellElements.empty());  // cleared before each run
    runs.emplace_back(checker.Content, checker.CursorPos);
    checker.SpellElements.emplace_back(0, mispct_Error, "Grüsse");
  });
  ASSERT_NE(edit.SpellChecker(), nullptr);
  edit.CaretPos = 3;
  edit.ChangeText("Grüsse");
  edit.FocusChanged();
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, std::int32_t>>{
                      {"Grüße", 0}, {"Grüsse", 3}, {"Grüsse", 0}}));

  edit.SpellCheckChanged(false, nullptr);
  EXPECT_EQ(edit.SpellChecker(), nullptr);
}

TEST(EditNotify, CheckMethods) {
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TTempFolder folder("editnotify");
  PutFileText(folder.Path() / "da.txt", "x");
  const std::string file = folder.PathOf("da.txt");
  const std::string missing = folder.PathOf("fehlt.txt");
  struct Case {
    TSimpleCheckMethod method;
    std::string text;
    std::int32_t image;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {scm_None, "", -1, ""},
      {scm_FileName, "", -1, ""},
      {scm_FileName, file, 364, ""},
      {scm_FileName, missing, 420, "The file " + missing + " does not exist."},
      {scm_FolderName, folder.Path().string(), 364, ""},
      {scm_FolderName, missing, 420, "The folder " + missing + " does not exist."},
      {scm_FileNameNotExists, file, 420, "The file " + file + " already exists!"},
      {scm_FileNameNotExists, missing, 364, ""},
      {scm_CheckEmpty, "", 420, "This input must not be empty."},
      {scm_CheckEmpty, "   ", 364, ""},
  };
  TVarnikComboBox combo;
  for (const Case& c : cases) {
    combo.Notify().CheckMethod = c.method;
    combo.ChangeText(c.text);
    EXPECT_EQ(combo.Notify().ImageIndex, c.image) << c.text;
    EXPECT_EQ(combo.Notify().Hint, c.hint) << c.text;
    EXPECT_EQ(combo.Notify().ShowHint, !c.hint.empty());
  }
  EXPECT_TRUE(combo.IsEmpty());

  combo.Notify().OnRefreshValidationImage = [](TWatchedControl&, std::string_view,
                                               std::int32_t& image, std::string& hint) {
    image = 7;
    hint = "geändert";
  };
  combo.Control.Visible = false;
  combo.ChangeText("x");
  EXPECT_EQ(combo.Notify().ImageIndex, 7);
  EXPECT_EQ(combo.Notify().Hint, "geändert");
  EXPECT_FALSE(combo.Notify().Visible);

  combo.Control = {10, 20, 100, 21, true};
  combo.Resize();
  EXPECT_EQ(combo.Notify().Left, 115);
  EXPECT_EQ(combo.Notify().Top, 22);
}

TEST(ComboBox, HelpText) {
  TVarnikComboBox combo;
  EXPECT_FALSE(combo.HasNotify());
  combo.SetVarnikHelpText("Bitte wählen");
  EXPECT_EQ(combo.ItemIndex, 0);
  EXPECT_FALSE(combo.FixedList);
  TVarnikCBDropDown dropDown;
  dropDown.SetVarnikHelpText("Bitte wählen");
  EXPECT_TRUE(dropDown.FixedList);
  EXPECT_EQ(dropDown.Text, "Bitte wählen");
}

}  // namespace
}  // namespace varnik
