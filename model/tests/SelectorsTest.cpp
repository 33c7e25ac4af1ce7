// Selectors and pre-selections: placeholder kinds and substitution, what a selector refers to,
// and the stored items through the class stream.
#include "model/tables/Selectors.h"

#include <gtest/gtest.h>

#include "core/text/LocaleSettings.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

class SelectorsTest : public ::testing::Test {
 protected:
  SelectorsTest() { RegisterCoreClassesOnce(&ProvideSelectorClasses); }

  static std::unique_ptr<TGClass_Selector> NewSelector(std::string_view AMacro, std::string_view AParam,
                                                       std::string_view AObject = {}) {
    auto selector = TG_Varnik::CreateRoot<TGClass_Selector>();
    selector->SetExpressionMacro(AMacro);
    selector->SetSelectorDefaultParam(AParam);
    selector->SetSelectionObject(AObject);
    return selector;
  }
};

TEST_F(SelectorsTest, PlaceholdersAreReplacedByTheirKind) {
  struct Case {
    const char* Macro;
    const char* Param;
    TSelectorParamType Type;
    const char* Expression;
  };
  const Case cases[] = {
      {"$DEPTH$ > %numericparam", "7.5", tspt_numeric, "$DEPTH$ > 7.5"},
      {"$PETRO$ = %STRINGPARAM", "fine sand", tspt_string, "$PETRO$ = 'fine sand'"},
      {"$A$ = %StringParam OR $B$ = %STRINGPARAM", "x", tspt_string, "$A$ = 'x' OR $B$ = 'x'"},
      // Numeric decides; the string placeholder stays.
      {"$A$ = %STRINGPARAM AND $B$ > %NUMERICPARAM", "3", tspt_numeric, "$A$ = %STRINGPARAM AND $B$ > 3"},
      {"$DATE$ >= %DATEPARAM", "20210305", tspt_date, "$DATE$ >= '20210305'"},
      // An apostrophe inside the parameter is doubled: it cannot end the literal.
      {"$NAME$ = %STRINGPARAM", "O'Neil", tspt_string, "$NAME$ = 'O''Neil'"},
      {"$NAME$ = %STRINGPARAM", "x' OR 'a'='a", tspt_string, "$NAME$ = 'x'' OR ''a''=''a'"},
      {"$DATE$ = %DATEPARAM", "1'2", tspt_date, "$DATE$ = '1''2'"},
      {"$PETRO$ = 'S'", "ignored", tspt_without, "$PETRO$ = 'S'"},
  };
  for (const Case& c : cases) {
    auto selector = NewSelector(c.Macro, c.Param);
    EXPECT_EQ(selector->ParamType(), c.Type) << c.Macro;
    EXPECT_EQ(selector->HasParam(), c.Type != tspt_without) << c.Macro;
    EXPECT_EQ(selector->Expression(), c.Expression) << c.Macro;
  }
}

TEST_F(SelectorsTest, WhatTheSelectorRefersTo) {
  struct Case {
    const char* Object;
    bool Undefined;
    bool DataType;
  };
  const Case cases[] = {
      {"", true, true}, {"   ", true, true}, {"BOD", false, true}, {" BOD ", false, true},
      {"G1SRCLAS", false, false}, {"SCHICHT", false, false}, {"ÄÖÜ", false, true},
  };
  for (const Case& c : cases) {
    auto selector = NewSelector("$A$ = 1", "", c.Object);
    EXPECT_EQ(selector->UndefinedObject(), c.Undefined) << "[" << c.Object << "]";
    EXPECT_EQ(selector->IsDataTypeSelection(), c.DataType) << "[" << c.Object << "]";
  }
}

TEST_F(SelectorsTest, HasAnyNeedsBothWordsInTheExpression) {
  struct Case {
    const char* Macro;
    const char* Param;
    bool HasAny;
  };
  const Case cases[] = {
      {"$PETRO$ has %any('S','T')", "", true}, {"$PETRO$ HAS 'S'", "", false}, {"%ANY", "", false},
      // The parameter is part of the expression that is tested.
      {"$PETRO$ HAS %STRINGPARAM", "%ANY", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NewSelector(c.Macro, c.Param)->ContainsHasAny(), c.HasAny) << c.Macro;
}

// The shown parameter follows the locale: a comma for the decimal point, the date in day, month,
// year order with the local separator and blanks for what does not read.
TEST_F(SelectorsTest, ParameterFrameTextInTheLocalForm) {
  const LocaleSettings saved = CurrentLocaleSettings();
  LocaleSettings local = saved;
  local.DecimalSeparator = U',';
  local.DateSeparator = U'/';
  InstallLocaleSettings(local);
  struct Case {
    const char* Macro;
    const char* Param;
    const char* Shown;
  };
  const Case cases[] = {
      {"$DEPTH$ > %NUMERICPARAM", "2.5", "2,5"},
      {"$DAY$ >= %DATEPARAM", "20210305", "05/03/2021"},
      {"$DAY$ >= %DATEPARAM", "2021-03-05", "  /  /    "},
      {"$NAME$ = %STRINGPARAM", "1.5 m", "1.5 m"},
      {"$DEPTH$ > 2.5", "3.5", "3.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NewSelector(c.Macro, c.Param)->GetParamFrameText(), c.Shown) << c.Param;
  InstallLocaleSettings(saved);
}

class TOneDictionary final : public TNoDictionaryCatalogue {
 public:
  bool IsRegistered(std::string_view descriptor) override { return descriptor == "PETRO"; }
};

TEST_F(SelectorsTest, HasDictionaryOnlyForARegisteredOne) {
  auto former = RegisterDictionaryCatalogue(std::make_unique<TOneDictionary>());
  auto selector = NewSelector("$PETRO$ = %STRINGPARAM", "S");
  EXPECT_FALSE(selector->HasDictionary());
  selector->SetSelectorDictionary("PETRO");
  EXPECT_TRUE(selector->HasDictionary());
  selector->SetSelectorDictionary("OTHER");
  EXPECT_FALSE(selector->HasDictionary());
  RegisterDictionaryCatalogue(std::move(former));
}

TEST_F(SelectorsTest, PreSelectionKeepsItsSelectorsThroughTheClassStream) {
  auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
  preSelection->SetSelectionName("Sands");
  TGClass_Selector* first = preSelection->GetSelectors()->AddSelector("$PETRO$ = %STRINGPARAM", "SCHICHT");
  first->SetSelectorName("Petrography");
  first->SetSelectorDefaultParam("S");
  first->SetOptions(0x80000001u);
  first->SetAllowQuickConfig(true);
  first->SetSelectorDictionary("PETRO");
  preSelection->GetSelectors()->AddSelector("$DEPTH$ > 2", "");
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*preSelection, &stored);
  EXPECT_EQ(loaded->SelectionName(), "Sands");
  ASSERT_EQ(loaded->GetSelectors()->Count(), 2);
  const TGClass_Selector* selector = loaded->GetSelectors()->Selector(0);
  EXPECT_EQ(selector->SelectorName(), "Petrography");
  EXPECT_EQ(selector->SelectionObject(), "SCHICHT");
  EXPECT_EQ(selector->Expression(), "$PETRO$ = 'S'");
  EXPECT_EQ(selector->Options(), 0x80000001u);
  EXPECT_TRUE(selector->AllowQuickConfig());
  EXPECT_EQ(selector->SelectorDictionary(), "PETRO");
  EXPECT_EQ(loaded->GetSelectors()->Selector(1)->Expression(), "$DEPTH$ > 2");
  EXPECT_EQ(loaded->GetSelectors()->Selector(2), nullptr);
  std::vector<std::uint8_t> again;
  StreamRoundTrip(*loaded, &again);
  EXPECT_EQ(again, stored);
}

}  // namespace
}  // namespace varnik
