// The typed query parameters: names and stored forms, the inputs of a run, the check of entered
// values and their binding into a statement.
#include "exchange/publications/SQLParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"
#include "query/QueryHelper.h"

namespace varnik {
namespace {

// One parameter: type, suffix, default value and the value entered.
struct TParamCase {
  TSQLParamType Type;
  // Joined to the type's prefix to form the name: "1" with SQLParamType_String gives
  // %STRINGPARAM1. An empty suffix takes the parameter out of use.
  std::string Ext;
  std::string Value;
};

// A bound value as text, to compare in tables.
std::string ShownValue(const TVDOValue& AValue) {
  // Numbers get a prefix, so that a bound integer 12 ("int 12") cannot pass for the text "12".
  // Reals show six decimals: 1.5 becomes "real 1.500000".
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&AValue)) return "int " + std::to_string(*number);
  if (const auto* number = std::get_if<double>(&AValue)) return "real " + std::to_string(*number);
  return "null";
}

// Sets up the global dictionary registration and catalogue that the parameter inputs need, and
// takes them down again. Tests make definitions with NewDef, fill them with Add and hand them on
// through Defs.
class SQLParamsTest : public ::testing::Test {
 protected:
  SQLParamsTest() {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    CreateSystemDictionaryRegistration();
    FFormerCatalogue = RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
    FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  }
  ~SQLParamsTest() override {
    // The definitions go first, while the registration still stands, since prepared parameters can
    // have a run-time dictionary registered there. Left to the member destruction, they would go
    // after it was freed.
    FDefs.clear();
    RegisterDictionaryCatalogue(std::move(FFormerCatalogue));
    FreeSystemDictionaryRegistration();
  }

  // The reference stays valid when more definitions are added, because the vector moves the
  // pointers and not the objects. FDefs.clear() ends it.
  TGClass_SQLParamsDef& NewDef() {
    FDefs.push_back(TG_Varnik::CreateRoot<TGClass_SQLParamsDef>());
    return *FDefs.back();
  }
  // Plain pointers in the order the definitions were made, built anew for each call and good until
  // FDefs is cleared.
  TSQLParamsDefs Defs() const {
    TSQLParamsDefs defs;
    for (const auto& def : FDefs) defs.push_back(def.get());
    return defs;
  }
  TGClass_SQLParam& Add(TGClass_SQLParamsDef& ADef, const TParamCase& ACase, std::string_view ADefault = {}) {
    TGClass_SQLParam* param = ADef.SQLParams()->AddParam(ACase.Type, ACase.Ext, ADefault);
    // Preparing sets the input to the default value, so the entered value must be set afterwards
    // or it would be lost.
    param->PrepareInput(nullptr, *FHelper);
    param->SetInputValue(ACase.Value);
    return *param;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<IDictionaryCatalogue> FFormerCatalogue;
  std::unique_ptr<TGClass_GQQueryHelper> FHelper;
  std::vector<std::unique_ptr<TGClass_SQLParamsDef>> FDefs;
};

TEST_F(SQLParamsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems({"TGClass_SQLParam", "TGClass_SQLParams", "TGClass_SQLParamsDef",
                                   "TGClass_SQLParamEnumerationValue", "TGClass_SQLParamEnumerationValues"},
                                  {}, true);
}

TEST_F(SQLParamsTest, NamesDefaultsAndDisplayNames) {
  auto param = TG_Varnik::CreateRoot<TGClass_SQLParam>();
  EXPECT_EQ(param->ParamType(), SQLParamType_Numeric);
  // A new parameter has no suffix yet, and without one it takes no part in a statement.
  EXPECT_FALSE(param->TakesPart());
  const struct {
    TSQLParamType Type;
    const char* Name;
  } cases[] = {{SQLParamType_Numeric, "%NUMERICPARAM1"},
               {SQLParamType_String, "%STRINGPARAM1"},
               {SQLParamType_Date, "%DATEPARAM1"},
               {SQLParamType_DateTime, "%DATETIMEPARAM1"},
               {SQLParamType_Replace, "%REPLACEPARAM1"}};
  // Set once before the loop: the suffix survives each change of type, and only the prefix of the
  // name follows the type.
  param->SetParamExt("1");
  for (const auto& c : cases) {
    param->SetParamType(c.Type);
    EXPECT_EQ(param->GetParamName(), c.Name);
    EXPECT_EQ(param->GetInputRuntimeDictionaryName(), std::string("%IMD") + c.Name);
  }
  // The loop ended with the replace type, hence %REPLACEPARAM1 in the display name below.
  param->SetVarnikFieldName("LOC_LOCREG.SHORTNAME");
  EXPECT_EQ(param->GetUserClassName(), "%REPLACEPARAM1 : LOC_LOCREG.SHORTNAME");
  EXPECT_EQ(param->EnumerationValues()->GetUserClassName(), "Possible entries");
  EXPECT_EQ(param->EnumerationValues()->AddValue("B1", "Bohrung")->GetUserClassName(), "B1 : Bohrung");
  auto def = TG_Varnik::CreateRoot<TGClass_SQLParamsDef>();
  EXPECT_EQ(def->SQLParams()->GetUserClassName(), "Query parameter");
}

TEST_F(SQLParamsTest, ParametersSurviveTheClassStream) {
  // The parameter is streamed inside a whole publication element, so the path from the element
  // through its SQL command to the parameter list is covered as well.
  auto element = TG_Varnik::CreateRoot<TGClass_PublicationElementSQLExecute>();
  TGClass_SQLParam* param = element->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Replace, "1", "A");
  param->SetVarnikFieldName("LOC_LOCREG.SHORTNAME");
  param->HintTextLocalizeStrings()->SetString(gstr_german, "Sortierung");
  param->EnumerationValues()->AddValue("ORDER BY SHORTNAME", "nach Name");
  auto loaded = StreamRoundTrip(*element);
  const TGClass_SQLParam* back = loaded->SQLExecute()->SQLParamsDef()->SQLParams()->ParamAt(0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ParamType(), SQLParamType_Replace);
  EXPECT_EQ(back->GetParamName(), "%REPLACEPARAM1");
  EXPECT_EQ(back->VarnikFieldName(), "LOC_LOCREG.SHORTNAME");
  EXPECT_EQ(back->DefaultValue(), "A");
  EXPECT_EQ(back->HintTextLocalizeStrings()->GetString(gstr_german), "Sortierung");
  // Asserted, not just expected, because the next line dereferences the first entry.
  ASSERT_EQ(back->EnumerationValues()->Count(), 1);
  EXPECT_EQ(back->EnumerationValues()->ValueAt(0)->Value(), "ORDER BY SHORTNAME");
}

TEST_F(SQLParamsTest, AssignBindsTypedValuesWhereTheStatementReadsThem) {
  const struct {
    const char* Name;
    std::vector<TParamCase> Params;
    // Names are found in any letter case, and the longest one counts: %STRINGPARAM10 is not read
    // as %STRINGPARAM1 followed by a 0. Typed parameters in comments and quoted identifiers stay
    // as they are.
    std::string Statement;
    // Typed values never enter the text; a placeholder stands for them. With a name inside a
    // literal the whole literal becomes the placeholder: in '%STRINGPARAM1%' the first % belongs
    // to the name and the last is text, so "Ab" is bound as "Ab%". Replace parameters do enter the
    // text, even inside a quoted identifier, and make no placeholder.
    std::string SQL;
    // In the order of the placeholders, which are numbered by their place in the statement and not
    // by suffix or by order of definition: with %STRINGPARAM10 first, :P1 is "b" and :P2 is "a".
    std::vector<std::string> Values;
  } cases[] = {
      {"apostrophe verbatim", {{SQLParamType_String, "1", "O'Brien"}}, "WHERE N = %STRINGPARAM1", "WHERE N = :P1", {"O'Brien"}},
      {"injection stays a value", {{SQLParamType_String, "1", "x'); DROP TABLE LOC_LOCREG; --"}},
       "WHERE N = %STRINGPARAM1", "WHERE N = :P1", {"x'); DROP TABLE LOC_LOCREG; --"}},
      {"comma number", {{SQLParamType_Numeric, "1", "1,5"}}, "WHERE D > %NUMERICPARAM1", "WHERE D > :P1", {"real 1.500000"}},
      {"whole number", {{SQLParamType_Numeric, "1", "12"}}, "WHERE D > %NUMERICPARAM1", "WHERE D > :P1", {"int 12"}},
      {"date", {{SQLParamType_Date, "1", "24.12.2020"}}, "WHERE T = %DATEPARAM1", "WHERE T = :P1",
       {"2020-12-24 00:00:00.000"}},
      {"time stamp", {{SQLParamType_DateTime, "1", "24.12.2020 13:45:10"}}, "WHERE T = %DATETIMEPARAM1",
       "WHERE T = :P1", {"2020-12-24 13:45:10.000"}},
      {"inside a literal", {{SQLParamType_String, "1", "Ab"}}, "WHERE N LIKE '%STRINGPARAM1%' AND M = 'it''s'",
       "WHERE N LIKE :P1 AND M = 'it''s'", {"Ab%"}},
      {"comment and identifier", {{SQLParamType_String, "1", "Ab"}},
       "SELECT \"%STRINGPARAM1\" -- %STRINGPARAM1 isn't\nFROM T /* %STRINGPARAM1 */ WHERE N = %stringparam1",
       "SELECT \"%STRINGPARAM1\" -- %STRINGPARAM1 isn't\nFROM T /* %STRINGPARAM1 */ WHERE N = :P1", {"Ab"}},
      {"overlapping names", {{SQLParamType_String, "1", "a"}, {SQLParamType_String, "10", "b"}},
       "A = %STRINGPARAM10 AND B = %STRINGPARAM1", "A = :P1 AND B = :P2", {"b", "a"}},
      {"overlapping names, longer first", {{SQLParamType_String, "10", "b"}, {SQLParamType_String, "1", "a"}},
       "A = %STRINGPARAM1 AND B = %STRINGPARAM10", "A = :P1 AND B = :P2", {"a", "b"}},
      {"empty suffix takes no part", {{SQLParamType_String, "", "a"}}, "A = %STRINGPARAM", "A = %STRINGPARAM", {}},
      {"replace default", {{SQLParamType_Replace, "1", "ORDER BY N"}}, "SELECT N FROM T %REPLACEPARAM1",
       "SELECT N FROM T ORDER BY N", {}},
      {"replace stored choice", {{SQLParamType_Replace, "1", "ORDER BY M"}}, "SELECT N FROM T %REPLACEPARAM1",
       "SELECT N FROM T ORDER BY M", {}},
      {"replace in an identifier", {{SQLParamType_Replace, "1", "ORDER BY N"}}, "SELECT \"%REPLACEPARAM1\" FROM T",
       "SELECT \"ORDER BY N\" FROM T", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts without the parameters of the one before, whose names would otherwise be
    // found too.
    FDefs.clear();
    TGClass_SQLParamsDef& def = NewDef();
    for (const TParamCase& p : c.Params) {
      // A replace parameter accepts its default, ORDER BY N, and its stored entries, here ORDER BY
      // M. Both ways are covered by a case.
      TGClass_SQLParam& param = Add(def, p, p.Type == SQLParamType_Replace ? "ORDER BY N" : "");
      if (p.Type == SQLParamType_Replace) param.EnumerationValues()->AddValue("ORDER BY M", "by M");
    }
    const TBoundStatement bound = AssignSQLParams(c.Statement, Defs());
    EXPECT_EQ(bound.SQL, c.SQL);
    std::vector<std::string> values;
    // Compared as a whole list, so a missing, surplus or misplaced value fails as well.
    for (const TVDOParam& p : bound.Params) values.push_back(ShownValue(p.Value));
    EXPECT_EQ(values, c.Values);
  }
}

TEST_F(SQLParamsTest, AssignRaisesForValuesThatDoNotRead) {
  const struct {
    const char* Name;
    TParamCase Param;
    std::string Statement;
    // 1916 for a value that does not read as its type, 22904 for a replace value that is neither
    // the default nor a stored entry. The checks also reach a number inside a literal and a
    // replace parameter inside a comment.
    std::uint16_t Message;
  } cases[] = {
      {"number", {SQLParamType_Numeric, "1", "zwölf"}, "WHERE D = %NUMERICPARAM1", 1916},
      {"number in a literal", {SQLParamType_Numeric, "1", "x"}, "WHERE D = '%NUMERICPARAM1'", 1916},
      {"date", {SQLParamType_Date, "1", "31.02.2020"}, "WHERE T = %DATEPARAM1", 1916},
      {"replace not stored", {SQLParamType_Replace, "1", "; DELETE FROM T"}, "SELECT 1 %REPLACEPARAM1", 22904},
      {"replace not stored, in a comment", {SQLParamType_Replace, "1", "x"}, "SELECT 1 -- %REPLACEPARAM1", 22904},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FDefs.clear();
    // The default goes to the typed parameters too but plays no part, as Add enters the case's own
    // value after it.
    Add(NewDef(), c.Param, "ORDER BY N");
    try {
      AssignSQLParams(c.Statement, Defs());
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Message);
      // Only this message is compared as text, since it has to name the parameter.
      if (c.Message == 22904) {
        EXPECT_EQ(e.Message(), "The value of %REPLACEPARAM1 is not one of its stored choices.");
      }
    }
  }
}

TEST_F(SQLParamsTest, ValidInputValueGivesTheHintABlankLineAndTheMessage) {
  // A decimal comma is accepted in numbers. Dates must exist: 31 February and the hour 25 are
  // refused and not carried over into the next month or day.
  const struct {
    TParamCase Param;
    const char* Message;  // null: valid
  } cases[] = {
      {{SQLParamType_String, "1", ""}, "A value must be entered."},
      {{SQLParamType_String, "1", "x"}, nullptr},
      {{SQLParamType_Numeric, "1", "1,5"}, nullptr},
      {{SQLParamType_Numeric, "1", "eins"}, "Invalid value"},
      {{SQLParamType_Date, "1", "24.12.2020"}, nullptr},
      {{SQLParamType_Date, "1", "31.02.2020"}, "The date 31.02.2020 is invalid!"},
      {{SQLParamType_DateTime, "1", "24.12.2020 25:00"}, "The date 24.12.2020 25:00 is invalid!"},
      {{SQLParamType_Replace, "1", "ORDER BY N"}, nullptr},
      {{SQLParamType_Replace, "1", "ORDER BY X"}, "The value of %REPLACEPARAM1 is not one of its stored choices."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Param.Value);
    FDefs.clear();
    TGClass_SQLParam& param = Add(NewDef(), c.Param, "ORDER BY N");
    param.HintTextLocalizeStrings()->SetString(gstr_english, "Hint");
    // New for each case, so no message of an earlier case can be mistaken for this one's.
    TTG_ValidInfo info;
    EXPECT_EQ(param.ValidInputValue(info), c.Message == nullptr);
    if (c.Message != nullptr) {
      // The hint comes first, then two line ends that make the blank line, then the message:
      // "Hint", an empty line, "Invalid value".
      EXPECT_EQ(info.ErrorMessage, std::string("Hint\r\n\r\n") + c.Message);
      EXPECT_EQ(info.InvalidClass, &param);
    }
  }
}

TEST_F(SQLParamsTest, ValidateStopsAtTheFirstInvalidAndSkipsEmptySuffixes) {
  TGClass_SQLParamsDef& def = NewDef();
  Add(def, {SQLParamType_Numeric, "", ""});  // takes no part: its empty value is never checked
  Add(def, {SQLParamType_Numeric, "1", "1"});
  // Parameters 2 and 3 are both invalid, so the result tells whether the check stops at the first
  // or runs on to the last.
  TGClass_SQLParam& second = Add(def, {SQLParamType_Numeric, "2", "x"});
  Add(def, {SQLParamType_Numeric, "3", ""});
  TTG_ValidInfo info;
  EXPECT_FALSE(def.ValidateSQLParams(info));
  EXPECT_EQ(info.InvalidClass, &second);
  // With 2 corrected the check gets as far as the empty value of 3, and the reported parameter
  // changes.
  second.SetInputValue("2");
  EXPECT_FALSE(def.ValidateSQLParams(info));
  EXPECT_NE(info.InvalidClass, &second);
}

TEST_F(SQLParamsTest, InputsMakeAndDropTheRunTimeDictionaryAndResetTheValue) {
  TGClass_SQLParamsDef& def = NewDef();
  // Added directly and not through Add, because the entries must be there before the input is
  // prepared: the run-time dictionary belongs to a parameter with entries.
  TGClass_SQLParam* choices = def.SQLParams()->AddParam(SQLParamType_String, "1", "B1");
  choices->EnumerationValues()->AddValue("B1", "Bohrung");
  choices->EnumerationValues()->AddValue("P1", "Pegel");
  TGClass_SQLParam* plain = def.SQLParams()->AddParam(SQLParamType_String, "2", "frei");
  // Without a suffix the parameter is passed over and gets no field definition.
  TGClass_SQLParam* unused = def.SQLParams()->AddParam(SQLParamType_String, "", "x");
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();

  PrepareSQLParamInputs(Defs(), nullptr, *FHelper);
  ASSERT_NE(registration.GetDictionaryByDescriptor("%IMD%STRINGPARAM1"), nullptr);
  ASSERT_NE(choices->InputFieldDef(), nullptr);
  EXPECT_EQ(choices->InputFieldDef()->Field_Dic(), "%IMD%STRINGPARAM1");
  // With entries the input is bound to its dictionary and takes no free text; the parameter
  // without entries has no dictionary at all.
  EXPECT_EQ(choices->InputDictionaryType(), TVKK_NoEditC);
  EXPECT_EQ(choices->InputDictionary(), "%IMD%STRINGPARAM1");
  EXPECT_EQ(plain->InputDictionaryType(), TV_NoDict);
  EXPECT_EQ(unused->InputFieldDef(), nullptr);
  EXPECT_EQ(choices->InputValue(), "B1");
  TTG_ValidInfo info;
  EXPECT_TRUE(choices->ValidInputValue(info));
  // "X9" is neither B1 nor P1, so it fails although it is a proper string.
  choices->SetInputValue("X9");
  EXPECT_FALSE(choices->ValidInputValue(info));

  // A second preparation keeps the definition and takes the default again.
  const TGClass_FieldDef* made = choices->InputFieldDef();
  PrepareSQLParamInputs(Defs(), nullptr, *FHelper);
  // The same pointer shows that the definition was kept and not made again, while the "X9" entered
  // before has given way to the default.
  EXPECT_EQ(choices->InputFieldDef(), made);
  EXPECT_EQ(choices->InputValue(), "B1");

  // Undoes the preparation: the dictionary leaves the registration, and parameters with and
  // without entries lose their field definition.
  ReleaseSQLParamInputs(Defs());
  EXPECT_EQ(registration.GetDictionaryByDescriptor("%IMD%STRINGPARAM1"), nullptr);
  EXPECT_EQ(choices->InputFieldDef(), nullptr);
  EXPECT_EQ(plain->InputFieldDef(), nullptr);
}

TEST_F(SQLParamsTest, SecondCommandOfOneProviderTypeIsInvalid) {
  auto commands = TG_Varnik::CreateRoot<TGClass_SQLCommands>();
  // The first and third command share a provider type, the second has its own.
  TGClass_SQLCommand* first = commands->AddCommand(ProviderType_Unknown, "a");
  TGClass_SQLCommand* other = commands->AddCommand(ProviderType_SQLite, "b");
  TGClass_SQLCommand* second = commands->AddCommand(ProviderType_Unknown, "c");
  TTG_ValidInfo info;
  // The clash counts against the later command only: the first stays valid although the third has
  // the same type.
  EXPECT_TRUE(first->ClassIsValid(first, info));
  EXPECT_TRUE(other->ClassIsValid(other, info));
  EXPECT_FALSE(second->ClassIsValid(second, info));
  EXPECT_EQ(info.ErrorMessage,
            "There is already a SQL command defined for this database type. Please choose a different database type.");
}

}  // namespace
}  // namespace varnik
