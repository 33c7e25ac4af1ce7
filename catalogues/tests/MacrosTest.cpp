// Macro parameters and macros: the token syntax, the value steps of FormatValue, the final macro
// (one pass, condition fields), the collections' look-ups and removals, and the class IDs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/evaluation/Macros.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Both fixtures in this file hand this same function to RegisterCoreClassesOnce, so the set of
// classes asked for does not depend on which fixture is constructed first.
void ProvideMacrosTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
}

// The field kinds a parameter's value can come from.
enum class TField { None, Double, DoubleNegativeAllowed, Exponent, Text, Memo, Dictionary };

// GoogleTest constructs the fixture anew for each test, so a test may change its definitions
// without affecting the next one. The constructor provides one field for each kind in TField
// except None, which stands for a parameter without a definition.
class MacrosTest : public ::testing::Test {
 protected:
  MacrosTest() {
    RegisterCoreClassesOnce(&ProvideMacrosTestClasses);
    Fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    // PH, NEG and EXP have the same type, width and decimals and differ only in one flag. When the
    // same kind of value formats differently for them, the flag is the reason.
    Fields->AddField("PH", "N", 10, 2);
    Fields->AddField("NEG", "N", 10, 2)->SetMesParamNegativeAllowed(true);
    Fields->AddField("EXP", "N", 10, 2)->SetEditExponent(true);
    Fields->AddField("NAME", "C", 40, 0);
    Fields->AddMemoFieldDef("NOTE", "Note");
    Fields->AddField("UNIT", "C", 40, 0)->SetField_Dic("UNITS");
  }

  // The result is a borrowed pointer into Fields and must not outlive the fixture. A caller has to
  // expect null, because None is a legal argument.
  const TGClass_FieldDef* Def(TField field) const {
    switch (field) {
      case TField::None: return nullptr;
      case TField::Double: return Fields->FindFieldDef("PH");
      case TField::DoubleNegativeAllowed: return Fields->FindFieldDef("NEG");
      case TField::Exponent: return Fields->FindFieldDef("EXP");
      case TField::Text: return Fields->FindFieldDef("NAME");
      case TField::Memo: return Fields->FindFieldDef("NOTE");
      case TField::Dictionary: return Fields->FindFieldDef("UNIT");
    }
    // Reached only with a value outside the cases above. An enumerator added to TField without a
    // case here would end up as null and so behave like None.
    return nullptr;
  }

  // A macro of the type with one parameter parsed from token and given the value.
  TGClass_MacroParameter& OneParameter(TGClass_Macro& macro, TMacroType type, std::string_view token,
                                       TMacroParameterType parameterType, TField field) {
    // The token must yield at least one parameter, since item 0 is read without a check.
    // PrepareMacroParameters has to run before the type and definition are set, because it creates
    // the item that receives them. The returned reference points into the macro, so the macro must
    // outlive it.
    macro.Macro = std::string(token);
    macro.MacroType = type;
    macro.PrepareMacroParameters();
    TGClass_MacroParameter& parameter = macro.MacroParameters[0];
    parameter.ParameterType = parameterType;
    parameter.SetParameterDef(Def(field));
    return parameter;
  }

  // Owns the definitions that Def hands out. SetParameterDef gives a parameter its own copy, so
  // changes made through a parameter do not reach these.
  std::unique_ptr<TGClass_FieldDefs> Fields;
};

// A token is read in layers: bracketed text before and after the name, a condition after %cond,
// and a format after @ or ~. The hash signs of a condition come out as dollar signs, so
// RecordCondition is itself text with tokens: #DEPTH# > 2 becomes $DEPTH$ > 2. A statistic
// operator such as MAX> stays part of Parameter. Unknown format letters are still kept in Format,
// although ParameterFormat says mpfmt_without.
TEST_F(MacrosTest, TokenPartsFollowTheSyntax) {
  const struct {
    const char* Token;
    const char* Parameter;
    const char* TextBefore;
    const char* TextAfter;
    const char* Format;
    const char* Condition;
    TMacroParameterFormat ParameterFormat;
  } cases[] = {
      {"$ABC:PH$", "ABC:PH", "", "", "", "", mpfmt_without},
      {"$[pH ]ABC:PH[ units]@B(0.5)$", "ABC:PH", "pH ", " units", "B(0.5)", "", mpfmt_CalcDetectionLimit},
      {"$[pH ]ABC:PH[ units]$", "ABC:PH", "pH ", " units", "", "", mpfmt_without},
      {"$ %SYSDATE $", "%SYSDATE", "", "", "", "", mpfmt_without},
      {"$%cond[#DEPTH# > 2 AND #TYP# = 'A']MAX>ABC:PH$", "MAX>ABC:PH", "", "", "", "$DEPTH$ > 2 AND $TYP$ = 'A'",
       mpfmt_without},
      {"$ABC:PH@O$", "ABC:PH", "", "", "O", "", mpfmt_OriginalValue},
      {"$ABC:PH@D(1,5)$", "ABC:PH", "", "", "D(1,5)", "", mpfmt_UseDefaultValue},
      {"$ABC:PH@R(2)$", "ABC:PH", "", "", "R(2)", "", mpfmt_DictionaryRecode},
      {"$ABC:PH@M$", "ABC:PH", "", "", "M", "", mpfmt_CalcMean},
      {"$ABC:PH~B(0.5)$", "ABC:PH", "", "", "B(0.5)", "", mpfmt_CalcDetectionLimit},
      // Only upper-case letters choose a format.
      {"$ABC:PH@b(0.5)$", "ABC:PH", "", "", "b(0.5)", "", mpfmt_without},
      {"$ABC:PH@X$", "ABC:PH", "", "", "X", "", mpfmt_without},
      // A data-sequence name keeps its closing bracket.
      {"$DSQ>DS:LOG[1]$", "DSQ>DS:LOG[1]", "", "", "", "", mpfmt_without},
  };
  for (const auto& c : cases) {
    TGClass_MacroParameter parameter;
    parameter.ParseToken(c.Token);
    // ParameterRelation keeps the token exactly as written, with dollar signs and spaces, while
    // Parameter is trimmed. "$ %SYSDATE $" therefore keeps its spaces here and gives "%SYSDATE"
    // below.
    EXPECT_EQ(parameter.ParameterRelation, c.Token);
    EXPECT_EQ(parameter.Parameter, c.Parameter) << c.Token;
    EXPECT_EQ(parameter.TextBefore, c.TextBefore) << c.Token;
    EXPECT_EQ(parameter.TextAfter, c.TextAfter) << c.Token;
    EXPECT_EQ(parameter.Format, c.Format) << c.Token;
    EXPECT_EQ(parameter.RecordCondition, c.Condition) << c.Token;
    EXPECT_EQ(parameter.ParameterFormat, c.ParameterFormat) << c.Token;
  }
}

// Parameters stand in the order in which their tokens first appear, and other tests index them by
// that position. Dollar signs are taken in pairs: in "$A$ + 5 $" the first two enclose A and the
// third has no partner, so it starts no parameter.
TEST_F(MacrosTest, PrepareFindsEachTokenOnce) {
  const struct {
    const char* Macro;
    std::vector<std::string> Relations;
    std::vector<std::string> Parameters;
  } cases[] = {
      {"$ABC:PH$ * 2", {"$ABC:PH$"}, {"ABC:PH"}},
      {"$ABC:PH$ * $ABC:PH$", {"$ABC:PH$"}, {"ABC:PH"}},
      {"$A$ + $B$ - $A$", {"$A$", "$B$"}, {"A", "B"}},
      // Tokens compare with case: both stay.
      {"$a$ + $A$", {"$a$", "$A$"}, {"a", "A"}},
      {"5 $ 2", {}, {}},
      {"", {}, {}},
      {"$A$ + 5 $", {"$A$"}, {"A"}},
  };
  for (const auto& c : cases) {
    TGClass_Macro macro;
    macro.Macro = c.Macro;
    macro.PrepareMacroParameters();
    std::vector<std::string> relations, parameters;
    for (const auto& item : macro.MacroParameters) {
      relations.push_back(item->ParameterRelation);
      parameters.push_back(item->Parameter);
      // The link back to the macro matters for formatting: a parameter whose Owner is null formats
      // as if its macro were numeric.
      EXPECT_EQ(item->Owner, &macro);
    }
    EXPECT_EQ(relations, c.Relations) << c.Macro;
    EXPECT_EQ(parameters, c.Parameters) << c.Macro;
  }
}

// The state is looked at first. A missing or undefined parameter gives 0 in a numeric macro and
// nothing in text or a condition, whatever RecordValue holds. An empty one may take the default of
// a D format. A real value is then checked for a missing-value code and the detection limit before
// brackets or surrounding text are added.
TEST_F(MacrosTest, FormatValueTurnsTheRawValueIntoTheReplacement) {
  const struct {
    const char* Case;
    TMacroType MacroType;
    const char* Token;
    TMacroParameterType Type;
    TField Field;
    TMacroParameterState State;  // mpast_EmptyValue or mpast_RecordValue: set from Value
    const char* Value;
    // Passed on as the mark that the value is below the limit. It makes a positive number count as
    // a limit: 0.3 with the mark gives BelowDetectionValue -0.3, just as a stored -0.3 would
    // without it.
    bool BelowBefore;
    // A negative result gets brackets in a numeric macro so that it can follow an operator: "3 -
    // $X$" with -2 becomes "3 - (-2)". Text and condition macros leave the sign bare.
    const char* Final;
    // Differs from State in the rows with a missing-value code: -99 goes in as a record value, and
    // FormatValue turns the state into mpast_EmptyValue. Code that needs the real state has to
    // read it after formatting.
    TMacroParameterState StateAfter;
    bool Below;
    // The limit with a negative sign, or 0 when the value is not below it. The B factor applies to
    // its absolute value and leaves this field alone: -0.2 with B(0.5) gives the final text 0.1,
    // while BelowDetectionValue stays -0.2.
    double BelowValue;
  } cases[] = {
      {"missing, numeric", mpmact_Numeric, "$X$", mpaty_DataType, TField::Double, mpast_ParameterMissing, "", false,
       "0", mpast_ParameterMissing, false, 0},
      {"missing, text", mpmact_Text, "$[a]X[b]$", mpaty_DataType, TField::Double, mpast_ParameterMissing, "", false,
       "", mpast_ParameterMissing, false, 0},
      {"undefined, condition", mpmact_Condition, "$X$", mpaty_DataType, TField::Double, mpast_undefined, "", false, "",
       mpast_undefined, false, 0},
      {"missing ignores a value left over", mpmact_Numeric, "$X$", mpaty_DataType, TField::Double,
       mpast_ParameterMissing, "7", false, "0", mpast_ParameterMissing, false, 0},
      {"empty, numeric", mpmact_Numeric, "$X$", mpaty_DataType, TField::Double, mpast_EmptyValue, "", false, "0",
       mpast_EmptyValue, false, 0},
      {"empty, text", mpmact_Text, "$[a]X[b]$", mpaty_DataType, TField::Text, mpast_EmptyValue, "", false, "",
       mpast_EmptyValue, false, 0},
      {"empty, default on a numeric field", mpmact_Numeric, "$X@D(1,5)$", mpaty_DataType, TField::Double,
       mpast_EmptyValue, "", false, "1.5", mpast_EmptyValue, false, 0},
      {"empty, negative default", mpmact_Numeric, "$X@D( -1 )$", mpaty_DataType, TField::Double, mpast_EmptyValue,
       "", false, "(-1)", mpast_EmptyValue, false, 0},
      {"empty, default on a text field keeps its comma", mpmact_Text, "$X@D(a,b)$", mpaty_DataType, TField::Text,
       mpast_EmptyValue, "", false, "a,b", mpast_EmptyValue, false, 0},
      {"below the limit, B(0.5)", mpmact_Numeric, "$X@B(0.5)$", mpaty_DataType, TField::Double, mpast_RecordValue,
       "-0.2", false, "0.1", mpast_RecordValue, true, -0.2},
      {"below the limit, without format", mpmact_Numeric, "$X$", mpaty_DataType, TField::Double, mpast_RecordValue,
       "-0.2", false, "(-0.2)", mpast_RecordValue, true, -0.2},
      {"missing-value code", mpmact_Numeric, "$X@B(0.5)$", mpaty_DataType, TField::Double, mpast_RecordValue, "-99",
       false, "0", mpast_EmptyValue, false, 0},
      {"missing-value code in a record structure", mpmact_Numeric, "$X$", mpaty_RecordStructure, TField::None,
       mpast_RecordValue, "-66", false, "0", mpast_EmptyValue, false, 0},
      {"marked below, positive value", mpmact_Numeric, "$X$", mpaty_DataType, TField::Double, mpast_RecordValue,
       "0.3", true, "(-0.3)", mpast_RecordValue, true, -0.3},
      {"marked below, B(0.5)", mpmact_Numeric, "$X@B(0.5)$", mpaty_DataType, TField::Double, mpast_RecordValue, "0.3",
       true, "0.15", mpast_RecordValue, true, -0.3},
      {"B with no number", mpmact_Numeric, "$X@B$", mpaty_DataType, TField::Double, mpast_RecordValue, "-0.2", false,
       "(-0.2)", mpast_RecordValue, true, -0.2},
      {"negative allowed", mpmact_Numeric, "$X@B(0.5)$", mpaty_DataType, TField::DoubleNegativeAllowed,
       mpast_RecordValue, "-0.2", false, "(-0.2)", mpast_RecordValue, false, 0},
      {"a constant is no measurement", mpmact_Numeric, "$X@B(0.5)$", mpaty_Constant, TField::Double,
       mpast_RecordValue, "-2", false, "(-2)", mpast_RecordValue, false, 0},
      {"an object value is no measurement", mpmact_Numeric, "$X@B(0.5)$", mpaty_VarnikObject, TField::Double,
       mpast_RecordValue, "-99", false, "(-99)", mpast_RecordValue, false, 0},
      {"not a number", mpmact_Numeric, "$X$", mpaty_DataType, TField::Text, mpast_RecordValue, "abc", false, "abc",
       mpast_RecordValue, false, 0},
      {"exponent editing", mpmact_Numeric, "$X$", mpaty_DataType, TField::Exponent, mpast_RecordValue, "1.5E-7",
       false, "0.00000015", mpast_RecordValue, false, 0},
      {"exponent left without editing", mpmact_Numeric, "$X$", mpaty_Constant, TField::Double, mpast_RecordValue,
       "1.5E-7", false, "1.5E-7", mpast_RecordValue, false, 0},
      {"text decoration", mpmact_Text, "$[pH ]X[ units]$", mpaty_DataType, TField::Double, mpast_RecordValue, "7",
       false, "pH 7 units", mpast_RecordValue, false, 0},
      {"text: a negative value stays bare", mpmact_Text, "$X$", mpaty_Constant, TField::Double, mpast_RecordValue,
       "-2", false, "-2", mpast_RecordValue, false, 0},
      {"translation is not decorated", mpmact_Text, "$[a]X[b]$", mpaty_VarnikObjectTranslate, TField::Text,
       mpast_RecordValue, "Sand", false, "Sand", mpast_RecordValue, false, 0},
      {"condition: no decoration, no brackets", mpmact_Condition, "$[a]X[b]$", mpaty_DataType,
       TField::DoubleNegativeAllowed, mpast_RecordValue, "-2", false, "-2", mpast_RecordValue, false, 0},
  };
  for (const auto& c : cases) {
    TGClass_Macro macro;
    TGClass_MacroParameter& parameter = OneParameter(macro, c.MacroType, c.Token, c.Type, c.Field);
    // These two states follow from the value itself, so the setter is left to work them out and
    // the assertion confirms it. The missing and undefined states cannot come from a value and are
    // written directly, which also allows a leftover such as "7" beside a missing state.
    if (c.State == mpast_EmptyValue || c.State == mpast_RecordValue) {
      parameter.SetRecordValueFromValue(c.Value, c.BelowBefore);
      // A failing ASSERT leaves the test body, so later rows are not run, whereas a failing EXPECT
      // below lets the loop go on.
      ASSERT_EQ(parameter.ParameterState, c.State) << c.Case;
    } else {
      parameter.RecordValue = c.Value;
      parameter.ParameterState = c.State;
    }
    parameter.FormatValue();
    EXPECT_EQ(parameter.FinalValue, c.Final) << c.Case;
    EXPECT_EQ(parameter.ParameterState, c.StateAfter) << c.Case;
    EXPECT_EQ(parameter.BelowDetectionLimit, c.Below) << c.Case;
    EXPECT_DOUBLE_EQ(parameter.BelowDetectionValue, c.BelowValue) << c.Case;
  }
}

// With no Owner to ask for a macro type, the numeric rules apply: the texts a and b are left out,
// -4 gets brackets and a missing value becomes 0.
TEST_F(MacrosTest, AParameterWithoutMacroFormatsAsNumeric) {
  TGClass_MacroParameter parameter;
  parameter.ParseToken("$[a]X[b]$");
  parameter.ParameterType = mpaty_Constant;
  parameter.SetRecordValueFromString("-4");
  parameter.FormatValue();
  EXPECT_EQ(parameter.FinalValue, "(-4)");
  // RecordValue still holds -4 from the first round. The second result is 0 because the state
  // alone decides here, and FinalValue is overwritten.
  parameter.ParameterState = mpast_ParameterMissing;
  parameter.FormatValue();
  EXPECT_EQ(parameter.FinalValue, "0");
}

// Replacement must run once over the original text, not once per parameter. With A holding "$B$"
// and B holding 2, "$A$ + $B$" has to give "$B$ + 2". Replacing A throughout and then B throughout
// would give "2 + 2", letting data act as a token.
TEST_F(MacrosTest, FinalMacroReplacesEachTokenOnceFromTheLeft) {
  const struct {
    const char* Case;
    TMacroType Type;
    const char* Macro;
    std::vector<std::string> Values;  // per parameter in order; "-" for a missing one
    const char* Final;
    // What CalculationMacro returns for the same macro. In numeric macros, commas become points
    // both in the fixed text and in inserted values: "1,5 * 2,5" gives "1.5 * 2.5". Text macros
    // lose their prefix instead and keep their commas.
    const char* Calculation;
  } cases[] = {
      {"negative in brackets", mpmact_Numeric, "3 - $X$", {"-2"}, "3 - (-2)", "3 - (-2)"},
      {"missing gives 0", mpmact_Numeric, "$A$ * 2 + $B$", {"4", "-"}, "4 * 2 + 0", "4 * 2 + 0"},
      {"missing in text gives nothing", mpmact_Text, "§T>pH $A$ $B$", {"-", "7"}, "§T>pH  7", "pH  7"},
      // A value holding another token is never substituted again.
      {"value holding a token", mpmact_Numeric, "$A$ + $B$", {"$B$", "2"}, "$B$ + 2", "$B$ + 2"},
      {"value holding its own token", mpmact_Text, "§T>$A$$A$", {"$A$"}, "§T>$A$$A$", "$A$$A$"},
      {"repeated token", mpmact_Numeric, "$A$ * $A$", {"3"}, "3 * 3", "3 * 3"},
      {"commas become points for calculation", mpmact_Numeric, "1,5 * $A$", {"2,5"}, "1,5 * 2,5", "1.5 * 2.5"},
      // "§" is two bytes: the text prefix is three characters, four bytes.
      {"text prefix cut by characters", mpmact_Text, "§T>Ä $A$", {"1,5"}, "§T>Ä 1,5", "Ä 1,5"},
      {"lone dollar kept", mpmact_Numeric, "$A$ + 5 $", {"1"}, "1 + 5 $", "1 + 5 $"},
  };
  for (const auto& c : cases) {
    TGClass_Macro macro;
    macro.Macro = c.Macro;
    macro.MacroType = c.Type;
    macro.PrepareMacroParameters();
    // Guards the indexing into Values below. A repeated token counts once, so "$A$ * $A$" needs a
    // single value.
    ASSERT_EQ(macro.MacroParameters.Count(), static_cast<std::int32_t>(c.Values.size())) << c.Case;
    for (std::int32_t i = 0; i < macro.MacroParameters.Count(); ++i) {
      TGClass_MacroParameter& parameter = macro.MacroParameters[i];
      // A constant is not treated as a measurement, so -2 stays an ordinary negative number
      // instead of being read as a detection limit.
      parameter.ParameterType = mpaty_Constant;
      const std::string& value = c.Values[static_cast<std::size_t>(i)];
      if (value == "-")
        parameter.ParameterState = mpast_ParameterMissing;
      else
        parameter.SetRecordValueFromString(value);
    }
    // The order matters: FormatValues fills the FinalValue of the parameters, and BuildFinalMacro
    // puts those texts into the macro.
    macro.FormatValues();
    macro.BuildFinalMacro();
    EXPECT_EQ(macro.FinalMacro, c.Final) << c.Case;
    EXPECT_EQ(macro.CalculationMacro(), c.Calculation) << c.Case;
  }
}

// In a condition macro the values do not go into the text. The tokens become field names of the
// form FLD, parameter index, hash sign, old name, and the values are stored under those names in
// SelectionRecord. Quotes or operators inside a value therefore cannot change the structure of the
// condition.
TEST_F(MacrosTest, ConditionMacroNamesFieldsOfItsSelectionRecord) {
  TGClass_Macro macro;
  macro.Macro = "$ABC:PH$ > 7 AND $%COND[#D# > 1]COUNT>ABC:PH$ > 2 AND $NAME$ = 'x' AND $ABC:PH$ < 9";
  macro.MacroType = mpmact_Condition;
  macro.PrepareMacroParameters();
  // Four tokens give three parameters, because the last repeats the first. Both places must end up
  // naming the same field, FLD0.
  ASSERT_EQ(macro.MacroParameters.Count(), 3);
  macro.MacroParameters[0].SetParameterDef(Def(TField::Double));
  macro.MacroParameters[0].ParameterType = mpaty_DataType;
  macro.MacroParameters[0].SetRecordValueFromString("7.5");
  macro.MacroParameters[1].SetParameterDef(Def(TField::Double));
  // A count is a whole number whatever is counted, so this parameter's selection field is expected
  // as varnft_Int although its definition is a Double. The next parameter has no definition and is
  // expected as text.
  macro.MacroParameters[1].StatisticType = mpstat_Count;
  macro.MacroParameters[1].SetRecordValueFromString("3");
  // A value that reads like a condition stays a value: it never enters the condition text.
  macro.MacroParameters[2].SetRecordValueFromString("x' OR 'a'='a");
  macro.FormatValues();
  macro.BuildFinalMacro();

  EXPECT_EQ(macro.FinalMacro,
            "$FLD0#ABC:PH$ > 7 AND $FLD1#%COND[#D# > 1]COUNT>ABC:PH$ > 2 AND $FLD2#NAME$ = 'x' AND $FLD0#ABC:PH$ < 9");
  // The fields and the record are dereferenced below, so a null has to stop the test here. The
  // same holds for the field count, which bounds the loop over the expected rows.
  ASSERT_NE(macro.SelectionFieldDefs, nullptr);
  ASSERT_NE(macro.SelectionRecord, nullptr);
  ASSERT_EQ(macro.SelectionFieldDefs->FieldCount(), 3);
  const struct {
    // These names must equal what stands between the dollar signs in FinalMacro, including case
    // and the condition part, for the condition to refer to its fields.
    const char* Name;
    TVarnikFieldType Type;
    const char* Value;
  } fields[] = {{"FLD0#ABC:PH", varnft_Double, "7.5"},
                {"FLD1#%COND[#D# > 1]COUNT>ABC:PH", varnft_Int, "3"},
                {"FLD2#NAME", varnft_Text, "x' OR 'a'='a"}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto& expected = fields[i];
    EXPECT_EQ(macro.SelectionFieldDefs->GetFieldName(i), expected.Name);
    EXPECT_EQ(macro.SelectionFieldDefs->FieldDef(i)->FieldTypeType(), expected.Type) << expected.Name;
    EXPECT_EQ(macro.SelectionRecord->GetValue(i), expected.Value) << expected.Name;
  }
  // The parameter's own definition is a copy: renaming the selection field left it alone.
  EXPECT_EQ(macro.MacroParameters[0].ParameterDef->Field_Name(), "PH");
  EXPECT_EQ(Def(TField::Double)->FieldTypeType(), varnft_Double);

  // Building again starts from empty selection fields.
  macro.BuildFinalMacro();
  // Adding to the earlier fields instead of starting afresh would give 6 here.
  EXPECT_EQ(macro.SelectionFieldDefs->FieldCount(), 3);
}

// The operator has to match a known name as a whole, in any case. An unknown or empty one is not
// reported: StatisticType simply keeps what it held, so the caller must have given it a sensible
// value beforehand.
TEST_F(MacrosTest, StatisticOperatorsIgnoreCase) {
  const struct {
    const char* Operator;
    TMacroStatisticType Expected;
  } cases[] = {{"min", mpstat_Min},          {"MAX", mpstat_Max},       {"Sum", mpstat_Sum},
               {"count", mpstat_Count},      {"MEAN", mpstat_Mean},     {"StdDev", mpstat_StdDev},
               {"variance", mpstat_Variance}, {"VARIANCECOEFF", mpstat_VarianceCoeff},
               {"MEDIAN", mpstat_Sum},       {"", mpstat_Sum}};
  for (const auto& c : cases) {
    TGClass_MacroParameter parameter;
    parameter.StatisticType = mpstat_Sum;  // an unknown operator leaves it
    parameter.DetectStatisticType(c.Operator);
    EXPECT_EQ(parameter.StatisticType, c.Expected) << c.Operator;
  }
}

// A parameter is resolved once and the outcome is handed to its namesakes in all macros of the
// collection. A namesake has the same name, ignoring case, and the same condition; the format
// plays no part in the match.
TEST_F(MacrosTest, ParsedInfoAndValuesReachEverySameParameter) {
  TGClass_Macros macros;
  TGClass_Macro* first = macros.CheckAddMacro("$abc:ph$ + $%COND[#D#>1]ABC:PH$", mpmact_Numeric);
  TGClass_Macro* second = macros.CheckAddMacro("$ABC:PH@B(0.5)$ * 2", mpmact_Numeric);
  first->PrepareMacroParameters();
  second->PrepareMacroParameters();

  TGClass_MacroParameter parsed;
  parsed.ParseToken("$ABC:PH$");
  parsed.ParameterType = mpaty_DataType;
  parsed.ParameterState = mpast_RecordValue;
  // A recognisable value: parameters that were not matched still show -1, which tells them apart
  // from those that received the information.
  parsed.ParameterIndex = 4;
  parsed.DataTypeDescriptor = "ABC";
  parsed.SetParameterDef(Def(TField::Double));
  macros.SetParsingInfo(parsed);
  // Set after SetParsingInfo on purpose. The text -0.4 that the parameters show below can
  // therefore have reached them only through SetValueInfo.
  parsed.SetRecordValueFromValue("-0.4", false);
  macros.SetValueInfo(parsed);

  // Name ignoring case, condition equal: the conditioned parameter is another one.
  EXPECT_EQ(first->MacroParameters[0].ParameterIndex, 4);
  EXPECT_EQ(first->MacroParameters[0].RecordValue, "-0.4");
  EXPECT_EQ(first->MacroParameters[1].ParameterIndex, -1);
  EXPECT_EQ(first->MacroParameters[1].ParameterState, mpast_undefined);
  EXPECT_EQ(second->MacroParameters[0].DataTypeDescriptor, "ABC");
  // The parsed token's own parts stay with each item.
  EXPECT_EQ(second->MacroParameters[0].Format, "B(0.5)");

  macros.FormatValues();
  macros.BuildFinalMacros();
  // The same -0.4 is formatted by each parameter's own token. Without a format it is bracketed;
  // with B(0.5) it becomes 0.4 * 0.5 = 0.2. The conditioned parameter received no value, is still
  // undefined and so gives 0.
  EXPECT_EQ(first->FinalMacro, "(-0.4) + 0");
  EXPECT_EQ(second->FinalMacro, "0.2 * 2");

  // The reset takes back the state and leaves the old text standing. RecordValue therefore says
  // nothing about whether a value is present; ParameterState has to be read first.
  macros.ResetValueInfo();
  EXPECT_EQ(second->MacroParameters[0].ParameterState, mpast_undefined);
  EXPECT_EQ(second->MacroParameters[0].RecordValue, "-0.4");
}

// The macro text, compared with case, is the sole key. Asking for the same text with another type
// returns the existing macro and leaves its type as it was, so the first caller's type wins. Empty
// text adds nothing and returns null, which callers must handle.
TEST_F(MacrosTest, MacrosAreKeptOncePerText) {
  TGClass_Macros macros;
  EXPECT_EQ(macros.CheckAddMacro("", mpmact_Text), nullptr);
  TGClass_Macro* numeric = macros.CheckAddMacro("$A$ + 1", mpmact_Numeric);
  ASSERT_NE(numeric, nullptr);
  EXPECT_EQ(macros.CheckAddMacro("$A$ + 1", mpmact_Text), numeric);
  EXPECT_EQ(numeric->MacroType, mpmact_Numeric);
  TGClass_Macro* other = macros.CheckAddMacro("$a$ + 1", mpmact_Condition);
  EXPECT_NE(other, numeric);
  EXPECT_EQ(macros.Count(), 2);
  EXPECT_EQ(macros.FindMacro("$a$ + 1"), other);
  EXPECT_EQ(macros.FindMacro("$A$ + 2"), nullptr);
}

// Three macros: "$A$ + $B$" (A a number, B missing), "$T$" (T a text field, empty) and
// "$C@B(1)$ * $D$" (C below the limit with B format, D from an object).
class MacroCollectionsTest : public MacrosTest {
 protected:
  MacroCollectionsTest() {
    Sum = macros.CheckAddMacro("$A$ + $B$", mpmact_Numeric);
    Text = macros.CheckAddMacro("§T>$T$", mpmact_Text);
    Product = macros.CheckAddMacro("$C@B(1)$ * $D$", mpmact_Numeric);
    // Has to come before the Set calls, which index parameters that do not exist until the macros
    // are prepared.
    for (auto& macro : macros) macro->PrepareMacroParameters();
    Set(*Sum, 0, mpaty_DataType, TField::Double, "1");
    // Only the state is set. One missing parameter beside a valued one lets the removal tests show
    // how a macro with mixed states is treated.
    Sum->MacroParameters[1].ParameterState = mpast_ParameterMissing;
    Set(*Text, 0, mpaty_DataType, TField::Text, "");
    Set(*Product, 0, mpaty_DataType, TField::Double, "-0.5");
    Set(*Product, 1, mpaty_VarnikObject, TField::Double, "3");
  }
  // The index must be that of a prepared parameter. The setter derives the state from the value,
  // so "" leaves the parameter in mpast_EmptyValue.
  void Set(TGClass_Macro& macro, std::int32_t index, TMacroParameterType type, TField field, std::string_view value) {
    TGClass_MacroParameter& parameter = macro.MacroParameters[index];
    parameter.ParameterType = type;
    parameter.SetParameterDef(Def(field));
    parameter.SetRecordValueFromString(value);
  }
  // Lists the macros in collection order, so that comparing the whole list shows which ones
  // survived a removal and that their order held.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& macro : macros) texts.push_back(macro->Macro);
    return texts;
  }

  // The three pointers below refer to macros inside this collection, so they should not be used
  // once a removal may have taken their macro out.
  TGClass_Macros macros;
  TGClass_Macro* Sum = nullptr;
  TGClass_Macro* Text = nullptr;
  TGClass_Macro* Product = nullptr;
};

// Look-ups by name ignore case and return the stored item itself, not a copy, or null when nothing
// fits. The look-ups on macros search the parameters of all macros in the collection.
TEST_F(MacroCollectionsTest, QueriesOverParametersAndMacros) {
  EXPECT_TRUE(Sum->MacroParameters.HasParametersState(mpast_ParameterMissing));
  EXPECT_FALSE(Sum->MacroParameters.HasParametersState(mpast_EmptyValue));
  EXPECT_TRUE(Product->MacroParameters.HasParametersType(mpaty_VarnikObject));
  EXPECT_FALSE(Sum->MacroParameters.HasParametersType(mpaty_VarnikObject));
  EXPECT_TRUE(Product->MacroParameters.HasParametersFormat(mpfmt_CalcDetectionLimit));
  EXPECT_TRUE(macros.HasMacroParametersFormat(mpfmt_CalcDetectionLimit));
  EXPECT_FALSE(macros.HasMacroParametersFormat(mpfmt_UseDefaultValue));
  EXPECT_TRUE(Text->MacroParameters.HasTextParameter());
  EXPECT_FALSE(Sum->MacroParameters.HasTextParameter());
  EXPECT_TRUE(macros.HasMacroParameter("c"));
  EXPECT_FALSE(macros.HasMacroParameter("E"));
  EXPECT_EQ(Sum->MacroParameters.FindMacroParameter("b"), &Sum->MacroParameters[1]);
  EXPECT_EQ(Sum->MacroParameters.FindMacroParameter("C"), nullptr);
  TGClass_MacroParameter conditioned;
  conditioned.ParseToken("$%COND[#X#=1]A$");
  EXPECT_EQ(Sum->MacroParameters.FindMacroParameter(conditioned), nullptr);
  // Parsing into the same object has to clear the condition of the earlier token, or this search
  // would again find nothing. The differing format does not prevent the match, since the search by
  // parameter compares name and condition.
  conditioned.ParseToken("$a@D(0)$");
  EXPECT_EQ(Sum->MacroParameters.FindMacroParameter(conditioned), &Sum->MacroParameters[0]);
}

TEST_F(MacroCollectionsTest, RemovalByStateSparesTextParametersOnRequest) {
  // Puts Text in the same state as Sum, so that in the first removal just the flag separates them:
  // Sum goes and Text, which has a text parameter, is spared. The second call, without the flag,
  // removes Text too.
  Text->MacroParameters[0].ParameterState = mpast_ParameterMissing;
  macros.RemoveMacrosByState(mpast_ParameterMissing, true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"§T>$T$", "$C@B(1)$ * $D$"}));
  macros.RemoveMacrosByState(mpast_ParameterMissing, false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"$C@B(1)$ * $D$"}));
  // A single matching parameter is enough to remove a macro. Product goes because of D, although C
  // has another type.
  macros.RemoveMacrosByType(mpaty_VarnikObject);
  EXPECT_EQ(macros.Count(), 0);
}

// A reference is kept when some macro has a parameter of that name, ignoring case: "d" stays
// because of D in Product, and "E" goes because no macro uses it.
TEST_F(MacroCollectionsTest, ParameterRemovalAndUselessReferences) {
  TGClass_MacroParameters references;
  for (const char* token : {"$A$", "$d$", "$E$", "$T$"}) references.Add().ParseToken(token);
  macros.RemoveUselessParameterReferences(references);
  std::vector<std::string> kept;
  for (const auto& item : references) kept.push_back(item->Parameter);
  EXPECT_EQ(kept, (std::vector<std::string>{"A", "d", "T"}));

  TGClass_MacroParameters& parameters = Text->MacroParameters;
  // The added parameter is empty like T but has no field definition, so it does not count as text.
  // The removal that spares text parameters takes it and leaves T; the one after that takes T as
  // well.
  parameters.Add().ParameterState = mpast_EmptyValue;
  parameters.RemoveParametersByState(mpast_EmptyValue, true);
  ASSERT_EQ(parameters.Count(), 1);
  EXPECT_EQ(parameters[0].Parameter, "T");
  parameters.RemoveParametersByState(mpast_EmptyValue, false);
  EXPECT_EQ(parameters.Count(), 0);

  Product->MacroParameters.RemoveParametersByType(mpaty_DataType);
  ASSERT_EQ(Product->MacroParameters.Count(), 1);
  EXPECT_EQ(Product->MacroParameters[0].Parameter, "D");
}

// The summaries read what FormatValue leaves in a parameter, so the items are filled by hand.
// Items in a state other than mpast_RecordValue are ignored: the -9 of the empty item must not
// become the minimum.
TEST_F(MacrosTest, DetectionLimitSummaries) {
  struct TItem {
    TMacroParameterState State;
    bool Below;
    double Value;
    TMacroParameterFormat Format;
  };
  const struct {
    const char* Case;
    std::vector<TItem> Items;
    // True as long as no recorded value counts as a number, and therefore also for an empty
    // collection. A limit with a B format counts as a number, because a calculated value replaces
    // it.
    bool OnlyLimits;
    // The limits are negative, so the minimum belongs to the largest limit: -0.5 and -2 give a
    // minimum of -2 and a maximum of -0.5. Limits with a B format are left out, and 0 means there
    // was none to consider.
    double Min;
    double Max;
  } cases[] = {
      {"empty collection", {}, true, 0, 0},
      {"one value above", {{mpast_RecordValue, false, 0, mpfmt_without}}, false, 0, 0},
      {"all below",
       {{mpast_RecordValue, true, -0.5, mpfmt_without}, {mpast_RecordValue, true, -2, mpfmt_OriginalValue}},
       true, -2, -0.5},
      {"other states passed over",
       {{mpast_RecordValue, true, -0.5, mpfmt_without}, {mpast_EmptyValue, true, -9, mpfmt_without},
        {mpast_ParameterMissing, false, 0, mpfmt_without}},
       true, -0.5, -0.5},
      {"a B format makes a number",
       {{mpast_RecordValue, true, -0.5, mpfmt_without}, {mpast_RecordValue, true, -3, mpfmt_CalcDetectionLimit}},
       false, -0.5, -0.5},
      {"only B formats", {{mpast_RecordValue, true, -3, mpfmt_CalcDetectionLimit}}, false, 0, 0},
  };
  for (const auto& c : cases) {
    TGClass_MacroParameters parameters;
    for (const TItem& item : c.Items) {
      TGClass_MacroParameter& parameter = parameters.Add();
      parameter.ParameterState = item.State;
      parameter.BelowDetectionLimit = item.Below;
      parameter.BelowDetectionValue = item.Value;
      parameter.ParameterFormat = item.Format;
    }
    EXPECT_EQ(parameters.HasOnlyDetectionLimits(), c.OnlyLimits) << c.Case;
    EXPECT_DOUBLE_EQ(parameters.GetMinBelowDetectionValue(), c.Min) << c.Case;
    EXPECT_DOUBLE_EQ(parameters.GetMaxBelowDetectionValue(), c.Max) << c.Case;
  }
}

// The copy constructor takes over token parts and value but not the macro, so a copy can exist
// apart from it. The definition is shared between copy and source, so a change made through one
// would be seen through the other; the fixture's own definition stays separate.
TEST_F(MacrosTest, ACopyBelongsToNoMacroAndSharesTheFieldCopy) {
  TGClass_Macro macro;
  TGClass_MacroParameter& parameter = OneParameter(macro, mpmact_Text, "$[a]X[b]@D(1)$", mpaty_DataType, TField::Text);
  parameter.SetRecordValueFromString("v");
  const TGClass_MacroParameter copy(parameter);
  EXPECT_EQ(copy.Owner, nullptr);
  EXPECT_EQ(copy.ParameterRelation, "$[a]X[b]@D(1)$");
  EXPECT_EQ(copy.TextBefore, "a");
  EXPECT_EQ(copy.ParameterFormat, mpfmt_UseDefaultValue);
  EXPECT_EQ(copy.RecordValue, "v");
  EXPECT_EQ(copy.ParameterDef, parameter.ParameterDef);
  EXPECT_NE(copy.ParameterDef.get(), Def(TField::Text));
  TGClass_MacroParameter assigned;
  TGClass_Macro other;
  // Set before the assignment to show that, unlike the copy constructor, assignment keeps the
  // Owner the target already has.
  assigned.Owner = &other;
  assigned = parameter;
  EXPECT_EQ(assigned.Owner, &other);
}

// Number and name are checked as a pair, so renumbering a class, or swapping two of them, fails
// here.
TEST_F(MacrosTest, ClassIdsNameTheMacroClasses) {
  const struct {
    std::uint16_t ID;
    const char* Name;
  } cases[] = {{1095, "TGClass_MacroParameter"},
               {1096, "TGClass_MacroParameters"},
               {1097, "TGClass_Macro"},
               {1098, "TGClass_Macros"}};
  for (const auto& c : cases) {
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(c.ID);
    ASSERT_NE(cls, nullptr) << c.ID;
    EXPECT_EQ(cls->Name(), c.Name);
    // No placeholder: the structures are never made from a stream.
    EXPECT_TRUE(cls->IsAbstract()) << c.Name;
  }
}

// Recoding through the field's loaded dictionary: the code's default standard text.
class MacroDictionaryTest : public TTempFolderTest {
 protected:
  // The dictionary is built in memory and registered as already loaded. It has to be complete
  // before std::move hands it over, as the local pointer is no longer usable afterwards. The
  // descriptor UNITS appears in the dictionary, the registration item and the field, and must be
  // the same in all three for recoding to find the codes.
  MacroDictionaryTest() : TTempFolderTest("macrodic") {
    RegisterCoreClassesOnce(&ProvideMacrosTestClasses);
    RegisterCatalogueServices();
    CreateSystemDictionaryRegistration();
    TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
    registration->SetSystemFolder(Folder().string() + "/");
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor("UNITS");
    dictionary->Description()->SetDefaultStandard(1);
    dictionary->Description()->SetDelimiters(",");
    dictionary->Codes()->CODE_Add("F", "Factor", "1,5");
    // The bars divide the text into three parts, a, then b,1, then c, which the R format can pick
    // by number.
    dictionary->Codes()->CODE_Add("P", "Parts", "a|b,1|c");
    dictionary->Codes()->PrepareRuntimes();
    registration->AddLoadedDictionary(std::move(dictionary));
    registration->AddRegistrationItem("UNITS", "Units", ",", 0, 1, {});
    Fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    Fields->AddField("UNIT", "C", 40, 0)->SetField_Dic("UNITS");
    Fields->AddField("PLAIN", "C", 40, 0);
  }
  // The registration and the catalogue are reached through free functions rather than through the
  // fixture, so they would outlast it. Both are taken back here so that tests running later do not
  // meet this dictionary.
  ~MacroDictionaryTest() override {
    FreeSystemDictionaryRegistration();
    RegisterDictionaryCatalogue(nullptr);
  }
  std::unique_ptr<TGClass_FieldDefs> Fields;
};

// R alone gives the whole standard text, and R(n) gives part n, counted from 1. For P, R(2) yields
// b.1, with the comma turned into a point. A number past the last part gives nothing, while 0 or a
// non-number falls back to the whole text. An unknown code gives nothing, but a field without a
// dictionary, or a constant, keeps the code itself.
TEST_F(MacroDictionaryTest, RecodingGivesTheStandardTextOrOneOfItsParts) {
  const struct {
    const char* Token;
    const char* Field;
    TMacroParameterType Type;
    const char* Code;
    const char* Final;
  } cases[] = {
      {"$X@R$", "UNIT", mpaty_DataType, "F", "1.5"},
      {"$X@R$", "UNIT", mpaty_DataType, "P", "a|b.1|c"},
      {"$X@R(2)$", "UNIT", mpaty_DataType, "P", "b.1"},
      {"$X@R(3)$", "UNIT", mpaty_VarnikObject, "P", "c"},
      {"$X@R(4)$", "UNIT", mpaty_DataType, "P", ""},
      {"$X@R(x)$", "UNIT", mpaty_DataType, "P", "a|b.1|c"},
      {"$X@R(0)$", "UNIT", mpaty_DataType, "P", "a|b.1|c"},
      {"$X@R(2)$", "UNIT", mpaty_DataType, "NONE", ""},
      {"$X@R(2)$", "PLAIN", mpaty_DataType, "P", "P"},
      {"$X$", "UNIT", mpaty_DataType, "P", "P"},
      {"$X@R$", "UNIT", mpaty_Constant, "P", "P"},
  };
  for (const auto& c : cases) {
    TGClass_Macro macro;
    macro.Macro = c.Token;
    // A text macro shows the recoded text as it is, and an empty outcome stays empty instead of
    // becoming the 0 of a numeric macro.
    macro.MacroType = mpmact_Text;
    macro.PrepareMacroParameters();
    TGClass_MacroParameter& parameter = macro.MacroParameters[0];
    parameter.ParameterType = c.Type;
    parameter.SetParameterDef(Fields->FindFieldDef(c.Field));
    parameter.SetRecordValueFromString(c.Code);
    parameter.FormatValue();
    EXPECT_EQ(parameter.FinalValue, c.Final) << c.Token << " " << c.Field << " " << c.Code;
  }
}

}  // namespace
}  // namespace varnik
