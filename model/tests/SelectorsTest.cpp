// Selectors and pre-selections: placeholder kinds and substitution, what a selector refers to,
// and the stored items through the class stream.
#include "model/tables/Selectors.h"

#include <gtest/gtest.h>

#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

// Registers the selector classes before each test and offers a shortcut for a lone selector that
// belongs to no pre-selection or table selection.
class SelectorsTest : public ::testing::Test {
 protected:
  SelectorsTest() { RegisterCoreClassesOnce(&ProvideSelectorClasses); }

  // Sets the macro, the parameter and the object, and leaves the rest at its defaults. The
  // expression is not set: it results from the first two.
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
  // Placeholders are found in any case and at several places. A number goes in bare, texts and
  // dates go in between apostrophes. The parameter "x' OR 'a'='a" ends up as one literal with its
  // inner apostrophes doubled and adds no condition of its own.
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
    // HasParam must agree with ParamType: true for the three kinds with a placeholder, false for
    // tspt_without.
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
  // Blanks around the name do not count, and a name of nothing but blanks is undefined and passes
  // as a data type as well. Names of three characters are data types here, the longer ones are
  // not. "ÄÖÜ" has three characters but six bytes in UTF-8, so a length in bytes would misjudge
  // it.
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
  // The words are found in any case, and one alone is not enough. In the last case the macro holds
  // no "%ANY": it comes in with the parameter, when the expression becomes "$PETRO$ HAS '%ANY'".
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
  // The settings apply beyond this test, so the former ones are kept and put back at the end. The
  // checks in between use EXPECT, which goes on after a mismatch, so the last line is reached.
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
  // Just the numeric and the date kind are converted. "1.5 m" is a text and keeps its point, and
  // so does "3.5" where the macro has no placeholder. A date is read as eight digits: the form
  // with hyphens shows as blanks between the separators.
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

// Knows the single name "PETRO", compared exactly. The rest comes from the catalogue without
// dictionaries.
class TOneDictionary final : public TNoDictionaryCatalogue {
 public:
  bool IsRegistered(std::string_view descriptor) override { return descriptor == "PETRO"; }
};

TEST_F(SelectorsTest, HasDictionaryOnlyForARegisteredOne) {
  // Registering hands back the catalogue that was there before. It must be kept, since the last
  // line of the test puts it back for the tests that follow.
  auto former = RegisterDictionaryCatalogue(std::make_unique<TOneDictionary>());
  auto selector = NewSelector("$PETRO$ = %STRINGPARAM", "S");
  // The selector names no dictionary yet, so the catalogue alone does not make this true, nor does
  // the field name in the macro.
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
  // The returned pointer leads to the entry in the list, so the setters below change what is
  // stored with the pre-selection.
  TGClass_Selector* first = preSelection->GetSelectors()->AddSelector("$PETRO$ = %STRINGPARAM", "SCHICHT");
  first->SetSelectorName("Petrography");
  first->SetSelectorDefaultParam("S");
  // The highest and the lowest of the 32 bits are set, so a loss at either end of the number would
  // show after loading.
  first->SetOptions(0x80000001u);
  first->SetAllowQuickConfig(true);
  first->SetSelectorDictionary("PETRO");
  // A second selector with nothing but a macro: items left at their defaults must come through the
  // stream as well and must not shift the first one's.
  preSelection->GetSelectors()->AddSelector("$DEPTH$ > 2", "");
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*preSelection, &stored);
  EXPECT_EQ(loaded->SelectionName(), "Sands");
  // Ends the test on a wrong count, before the selectors are used through their pointers.
  ASSERT_EQ(loaded->GetSelectors()->Count(), 2);
  const TGClass_Selector* selector = loaded->GetSelectors()->Selector(0);
  EXPECT_EQ(selector->SelectorName(), "Petrography");
  EXPECT_EQ(selector->SelectionObject(), "SCHICHT");
  // Built anew from the loaded macro and parameter, so this one check covers both.
  EXPECT_EQ(selector->Expression(), "$PETRO$ = 'S'");
  EXPECT_EQ(selector->Options(), 0x80000001u);
  EXPECT_TRUE(selector->AllowQuickConfig());
  EXPECT_EQ(selector->SelectorDictionary(), "PETRO");
  EXPECT_EQ(loaded->GetSelectors()->Selector(1)->Expression(), "$DEPTH$ > 2");
  // An index past the end gives a null pointer and no exception.
  EXPECT_EQ(loaded->GetSelectors()->Selector(2), nullptr);
  std::vector<std::uint8_t> again;
  StreamRoundTrip(*loaded, &again);
  // Storing the loaded object must give the same bytes. This also covers items that have no check
  // of their own above.
  EXPECT_EQ(again, stored);
}

TEST_F(SelectorsTest, PreSelectionRelationsAndExpressionList) {
  auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
  // Without selectors there is no relation to any name.
  EXPECT_FALSE(preSelection->HasRelatedSelection("SDM"));
  preSelection->GetSelectors()->AddSelector("$SDM:PH$ > %NUMERICPARAM", "sdm")->SetSelectorDefaultParam("7");
  // The macro is empty, but the object still counts for the relation. The same selector adds
  // nothing to the expression list further down.
  preSelection->GetSelectors()->AddSelector("", "LDM");
  preSelection->GetSelectors()->AddSelector("$DEPTH$ > 2", "SCHICHT");
  struct Case {
    const char* Relation;
    bool Related;
  };
  // Names match in any case, on the side of the selector ("sdm") as well as in the question
  // ("ldm"). "GWM" is false only as long as no selector has a blank object.
  for (const Case& c : {Case{"SDM", true}, Case{"ldm", true}, Case{"Schicht", true}, Case{"GWM", false}})
    EXPECT_EQ(preSelection->HasRelatedSelection(c.Relation), c.Related) << c.Relation;
  // A selector of any object relates to every name.
  preSelection->GetSelectors()->AddSelector("$X$ = 1", "   ");
  EXPECT_TRUE(preSelection->HasRelatedSelection("GWM"));

  // Expressions are appended behind what the list already holds. The four selectors add three
  // entries, as the one without an expression is passed over, and the first entry shows its
  // parameter 7 already put in.
  TStringList list;
  list.Add("kept");
  preSelection->AddSelectorsToList(list);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[1], "$SDM:PH$ > 7");
  EXPECT_EQ(list[2], "$DEPTH$ > 2");
  EXPECT_EQ(list[3], "$X$ = 1");
}

TEST_F(SelectorsTest, PreSelectionQuickConfigurationByName) {
  auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
  // A null list is allowed and just asks whether there are such selectors.
  EXPECT_FALSE(preSelection->HasQVSelectors(nullptr));
  TGClass_Selectors& selectors = *preSelection->GetSelectors();
  TGClass_Selector* withParam = selectors.AddSelector("$PH$ > %NUMERICPARAM", "");
  TGClass_Selector* plain = selectors.AddSelector("$PH$ > 1", "");
  TGClass_Selector* fixed = selectors.AddSelector("$PH$ > 2", "");
  TGClass_Selector* other = selectors.AddSelector("$CL$ > 3", "");
  // Three selectors share one name on purpose: the name alone must not decide which of them
  // changes.
  for (TGClass_Selector* selector : {withParam, plain, fixed}) selector->SetSelectorName("Limit");
  other->SetSelectorName("Chloride");
  // Having a name is not enough; the flag set in the next line is what counts. "fixed" never gets
  // it.
  EXPECT_FALSE(preSelection->HasQVSelectors(nullptr));
  for (TGClass_Selector* selector : {withParam, plain, other}) selector->SetAllowQuickConfig(true);

  // Starts with an entry to show that the call appends. The three flagged selectors follow in
  // their order in the pre-selection, and the shared name appears twice.
  TQuickConfigList list{{"kept", nullptr}};
  EXPECT_TRUE(preSelection->HasQVSelectors(&list));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1], (std::pair<std::string, TGClass_Selector*>{"Limit", withParam}));
  EXPECT_EQ(list[2], (std::pair<std::string, TGClass_Selector*>{"Limit", plain}));
  EXPECT_EQ(list[3], (std::pair<std::string, TGClass_Selector*>{"Chloride", other}));

  // Both quick-configurable selectors of the shared name change, each by its kind.
  EXPECT_FALSE(preSelection->HasChangedQVSelectors("Depth", "9"));
  // The name matches in any case. With a placeholder the value becomes the parameter and the macro
  // stays; without one the value replaces the whole macro, so "$PH$ > 1" turns into "9".
  EXPECT_TRUE(preSelection->HasChangedQVSelectors("LIMIT", "9"));
  EXPECT_EQ(withParam->SelectorDefaultParam(), "9");
  EXPECT_EQ(withParam->ExpressionMacro(), "$PH$ > %NUMERICPARAM");
  EXPECT_EQ(plain->ExpressionMacro(), "9");
  // Has the right name but not the flag, so it keeps its macro. The next one has the flag but
  // another name.
  EXPECT_EQ(fixed->ExpressionMacro(), "$PH$ > 2");
  EXPECT_EQ(other->ExpressionMacro(), "$CL$ > 3");
}

// ---- The table selection (338) ----

TEST_F(SelectorsTest, TableSelectionRoundTripAndItsMirror) {
  // The selection holds its items itself and again in an inner selector, its mirror. Both must
  // agree after setting, loading and assigning.
  auto selection = TG_Varnik::CreateRoot<TGClass_TableSelection>();
  selection->SetExpressionMacro("$KIND$ = %STRINGPARAM");
  selection->SetSelectionName("Kinds");
  selection->SetSelectorDefaultParam("K");
  selection->SetAllowQuickConfig(true);
  EXPECT_EQ(selection->Selector()->ExpressionMacro(), "$KIND$ = %STRINGPARAM");  // the setter writes both
  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*selection, &stored);
  // The mirror is filled after loading.
  const TGClass_Selector* mirror = loaded->Selector();
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->SelectorName(), "Kinds");
  EXPECT_EQ(mirror->ExpressionMacro(), "$KIND$ = %STRINGPARAM");
  EXPECT_EQ(mirror->SelectorDefaultParam(), "K");
  EXPECT_TRUE(mirror->AllowQuickConfig());
  EXPECT_EQ(loaded->Expression(), "$KIND$ = 'K'");
  EXPECT_EQ(loaded->ParamType(), tspt_string);
  std::vector<std::uint8_t> again;
  StreamRoundTrip(*loaded, &again);
  EXPECT_EQ(again, stored);

  // Assignment copies the items and gives the copy a mirror of its own.
  auto copy = TG_Varnik::CreateRoot<TGClass_TableSelection>();
  // The mirror must not be shared between the two objects. Otherwise the new macro set on the copy
  // below would also appear in the loaded one.
  copy->AssignClass(loaded.get());
  ASSERT_NE(copy->Selector(), nullptr);
  EXPECT_NE(copy->Selector(), loaded->Selector());
  EXPECT_EQ(copy->Selector()->SelectorName(), "Kinds");
  EXPECT_EQ(copy->Selector()->SelectorDefaultParam(), "K");
  copy->SetExpressionMacro("$DEPTH$ > %NUMERICPARAM");
  EXPECT_EQ(loaded->Selector()->ExpressionMacro(), "$KIND$ = %STRINGPARAM");
  EXPECT_EQ(copy->Selector()->ExpressionMacro(), "$DEPTH$ > %NUMERICPARAM");
  // The copied parameter "K" goes into the numeric placeholder as it is, without apostrophes and
  // without a check that it is a number.
  EXPECT_EQ(copy->Expression(), "$DEPTH$ > K");
}

TEST_F(SelectorsTest, TableSelectionQuickConfiguration) {
  struct Case {
    const char* Macro;
    bool Allow;
    const char* Name;
    bool Changed;
    const char* Expression;
  };
  const Case cases[] = {
      {"$DEPTH$ > %NUMERICPARAM", true, "depths", true, "$DEPTH$ > 4.5"},  // the parameter, name in any case
      {"$DEPTH$ > 1", true, "Depths", true, "4.5"},                         // no placeholder: the whole macro
      {"$DEPTH$ > %NUMERICPARAM", false, "Depths", false, "$DEPTH$ > 2"},
      {"$DEPTH$ > %NUMERICPARAM", true, "Other", false, "$DEPTH$ > 2"},
  };
  for (const Case& c : cases) {
    auto selection = TG_Varnik::CreateRoot<TGClass_TableSelection>();
    selection->SetExpressionMacro(c.Macro);
    selection->SetSelectionName("Depths");
    selection->SetSelectorDefaultParam("2");
    selection->SetAllowQuickConfig(c.Allow);
    // Called by hand because this object is built by setters and not loaded. The checks on the
    // mirror below need it to be filled.
    selection->AfterInitProperties();
    TGClass_TableSelection::TQuickConfigList list;
    EXPECT_EQ(selection->HasQVSelector(&list), c.Allow) << c.Macro;
    // Guards the access to the first entry: without the flag the list stays empty.
    ASSERT_EQ(list.size(), c.Allow ? 1u : 0u);
    if (c.Allow) {
      EXPECT_EQ(list[0].first, "Depths");
      // The list points to the mirror and not to the selection itself.
      EXPECT_EQ(list[0].second, selection->Selector());
    }
    // Needs both the flag and the matching name. In the last two cases one of them is missing, and
    // the parameter stays at 2.
    EXPECT_EQ(selection->HasChangedQVSelector(c.Name, "4.5"), c.Changed) << c.Macro << " " << c.Name;
    EXPECT_EQ(selection->Expression(), c.Expression) << c.Macro << " " << c.Name;
    // The change must reach the mirror as well, or the selection and its selector would give
    // different expressions.
    EXPECT_EQ(selection->Selector()->Expression(), c.Expression) << "mirror " << c.Macro;
  }
}

TEST_F(SelectorsTest, TableSelectionFieldMacros) {
  auto selection = TG_Varnik::CreateRoot<TGClass_TableSelection>();
  // Two spellings of one field, one field of another data type and one without a type. The part
  // before the colon is the data type.
  selection->SetExpressionMacro("$BOD:Depth$ > 2 AND $bod:depth$ < 5 AND $LOC:NAME$ = 'x' AND $KIND$ = 'K'");
  TStringList types, fields;
  selection->GetUsedDatTypes(types);
  selection->AddQueryFieldNames(fields);
  EXPECT_EQ(types.Text(), "BOD\r\nLOC\r\n");  // the list ignores case
  // Names come out in upper case with a point for the colon, and the second spelling of the depth
  // adds no entry. KIND has no data type, so it is missing from the list of types but present
  // here.
  EXPECT_EQ(fields.Text(), "BOD.DEPTH\r\nLOC.NAME\r\nKIND\r\n");
  EXPECT_EQ(selection->GetUserClassName(), "");  // no message table loaded: an unknown text is empty
}


TEST_F(SelectorsTest, TableSelectionParameterThroughItsMirror) {
  auto selection = TG_Varnik::CreateRoot<TGClass_TableSelection>();
  selection->SetExpressionMacro("$DAY$ >= %DATEPARAM");
  selection->AfterInitProperties();
  // Dates are day numbers with the time of day as the fraction.
  const double march5 = 44260;  // 5 March 2021
  // The added 0.75 stands for 18:00. It is dropped when the date is stored as eight digits, so
  // reading it back gives the whole day.
  selection->SetParamAsDate(march5 + 0.75);
  EXPECT_EQ(selection->SelectorDefaultParam(), "20210305");
  EXPECT_EQ(selection->Selector()->SelectorDefaultParam(), "20210305");
  EXPECT_EQ(selection->GetParamAsDate(), march5);
  EXPECT_EQ(selection->Expression(), "$DAY$ >= '20210305'");
  // There is one parameter for both forms: the number replaces the date, although the macro still
  // asks for a date. It is stored with a point as the decimal separator.
  selection->SetParamAsNumber(2.5);
  EXPECT_EQ(selection->SelectorDefaultParam(), "2.5");
  EXPECT_EQ(selection->GetParamAsNumber(), 2.5);
  struct Case {
    const char* Param;
    double Date;
    double Number;
  };
  // What cannot be read gives 0, so a caller cannot tell it from a stored 0. "7.25" is a number
  // but no date, while "7,25" is neither, as the stored form takes no comma.
  const Case cases[] = {{"2021-03-05", 0, 0}, {"x", 0, 0}, {"7.25", 0, 7.25}, {"7,25", 0, 0}};
  auto selector = NewSelector("$A$ = %NUMERICPARAM", "");
  for (const Case& c : cases) {
    selector->SetSelectorDefaultParam(c.Param);
    EXPECT_EQ(selector->GetParamAsDate(), c.Date) << c.Param;
    EXPECT_EQ(selector->GetParamAsNumber(), c.Number) << c.Param;
  }
}

}  // namespace
}  // namespace varnik
