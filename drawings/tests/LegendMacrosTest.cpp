// Legend macros: the localized macro text, older macros gaining a localized text, the names and
// the list's legend texts.
#include "drawings/legends/LegendMacros.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"

namespace varnik {
namespace {

class LegendMacrosTest : public TDrawingTest {
 protected:
  LegendMacrosTest() : TDrawingTest("legend-macros") {}

  // The cast relies on the collection building the class it is handed, here TGClass_LegendMacro.
  // SetMacro goes through the setter that also fills the localized text, while LegendText is a
  // plain field.
  TGClass_LegendMacro& AddMacro(const std::string& macro, const std::string& legendText) {
    auto* entry = static_cast<TGClass_LegendMacro*>(FMacros->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
    entry->SetMacro(macro);
    entry->LegendText = legendText;
    return *entry;
  }

  // Declared before FMacros, so the English message table is in place when the list is built and
  // is still there when the list is destroyed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_LegendMacros> FMacros = TG_Varnik::CreateRoot<TGClass_LegendMacros>();
};

// Entry 0 is the master. On an empty list its text falls back to "?" like an index out of range,
// but its macro falls back to an empty string.
TEST_F(LegendMacrosTest, LegendTextsByIndex) {
  EXPECT_EQ(FMacros->GetMasterLegendText(), "?");
  EXPECT_EQ(FMacros->GetMasterLegendMacro(), "");
  AddMacro("[NAME]", "Nitrate");
  AddMacro("[UNIT]", "mg/l");
  struct TCase {
    std::int32_t Index;
    const char* Text;
  };
  for (const TCase& c : {TCase{-1, "?"}, TCase{0, "Nitrate"}, TCase{1, "mg/l"}, TCase{2, "?"}})
    EXPECT_EQ(FMacros->GetLegendText(c.Index), c.Text) << c.Index;
  EXPECT_EQ(FMacros->GetMasterLegendText(), "Nitrate");
  EXPECT_EQ(FMacros->GetMasterLegendMacro(), "[NAME]");
  FMacros->ResetLegendTexts();
  // An empty text, not "?", shows that the reset clears the texts and keeps the entries.
  EXPECT_EQ(FMacros->GetLegendText(1), "");
}

TEST_F(LegendMacrosTest, MacroIsLocalizedAndOlderMacrosGainALocalizedText) {
  TGClass_LegendMacro& macro = AddMacro("[NAME] in [UNIT]", "");
  EXPECT_EQ(macro.GetPVString(TGClass_LegendMacro::MacroIdent), "[NAME] in [UNIT]");
  EXPECT_EQ(macro.Macro_LocalizeStrings()->GetString(CurrentUILanguage), "[NAME] in [UNIT]");
  // The current language's text wins over item 1.
  macro.Macro_LocalizeStrings()->SetString(CurrentUILanguage, "localized");
  EXPECT_EQ(macro.Macro(), "localized");

  // An older file: item 1 only. Loaded, it holds item 1 as the current language's text.
  const auto older = TG_Varnik::CreateRoot<TGClass_LegendMacro>();
  // Writing the item by its ident goes past SetMacro, so no localized text arises. The assertion
  // on the count of 0 secures this starting point, without which the load would have nothing to
  // add.
  older->SetPVString(TGClass_LegendMacro::MacroIdent, "old");
  ASSERT_EQ(older->Macro_LocalizeStrings()->Count(), 0);
  const auto loaded = StreamRoundTrip(*older);
  EXPECT_EQ(loaded->Macro_LocalizeStrings()->GetString(CurrentUILanguage), "old");
  EXPECT_EQ(loaded->Macro(), "old");
  // An empty macro gains nothing.
  const auto empty = StreamRoundTrip(*TG_Varnik::CreateRoot<TGClass_LegendMacro>());
  EXPECT_EQ(empty->Macro_LocalizeStrings()->Count(), 0);
}

TEST_F(LegendMacrosTest, NamesImagesAndChangeMessages) {
  AddMacro("", "");
  AddMacro("0123456789ABCDE", "");
  AddMacro("0123456789ABCDEF", "");
  struct TCase {
    std::int32_t Index;
    const char* Name;
  };
  // A name is the index plus 1, a colon and the macro. Fifteen characters still fit whole; the
  // macro of sixteen is cut to its first fifteen and gets "...".
  for (const TCase& c : {TCase{0, "1: "}, TCase{1, "2: 0123456789ABCDE"}, TCase{2, "3: 0123456789ABCDE..."}})
    EXPECT_EQ(FMacros->LegendMacro(c.Index)->GetUserClassName(), c.Name) << c.Index;
  // The last two numbers of the row are the image index and the change message, which are asked of
  // a live entry again below.
  const TClassNameCase names[] = {{488, "Legend labeling", 50, 203}};
  ExpectClassNames(names);
  EXPECT_EQ(FMacros->LegendMacro(0)->GetImageIndex(), 50);
  EXPECT_EQ(FMacros->LegendMacro(0)->GetClassChangeMsg(), 203);
}

}  // namespace
}  // namespace varnik
