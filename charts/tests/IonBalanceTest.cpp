// The water-analysis evaluation of the hydrochemical charts: the parameter links (360, 361), the
// evaluation's cases with their protocol lines in the three modes, the diagram points and the
// genesis classification, the plausibility path over fixed fields and the formulas' "%IONB".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/IonBalance.h"
#include "charts/hydrochemistry/IonBalanceMacroService.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Fixture for the evaluation, diagram and parameter-list tests. The tests compare whole protocol
// lines, so the texts must come from a fixed message table and not from whatever language an
// earlier test left active.
class IonBalanceTest : public TChartTest {
 protected:
  IonBalanceTest() : TChartTest("ionbalance") {}
  // Held as a member so that the English table stays in force for the whole test body. The
  // expected strings below are literal copies of its texts, and another language would fail nearly
  // every line comparison.
  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
};

using TSample = std::map<std::int32_t, double>;  // position -> value as read

// Builds the evaluation's input from a sparse map. Positions not named keep the value a default
// Datensatz gives them, which is how the tests express "not analysed". No unit conversion happens
// here: the values are stored exactly as given.
Datensatz SampleOf(const TSample& values) {
  Datensatz data;
  for (const auto& [position, value] : values) data.At(position) = value;
  return data;
}

// Ca 40, Mg 12, Na 23, K 4, HCO3 183, Cl 35, SO4 48 mg/l at pH 7.5, no minor compounds.
TSample CompleteMajors() {
  // Baseline that the protocol cases modify. EvaluateSample turns these mg/l into mmol(eq)/l, for
  // example Ca 40 * 0.0499 = 1.996 and Mg 12 * 0.0822 = 0.9864. With these amounts the anions
  // outweigh the cations, hence the negative error of -19.87 %.
  return {{hp_Ca, 40}, {hp_Mg, 12}, {hp_Na, 23}, {hp_K, 4}, {hp_HCO3, 183}, {hp_Cl, 35}, {hp_SO4, 48}, {hp_PH, 7.5}};
}
// Takes the sample by value, so the caller's map stays complete and one baseline can serve many
// cases. Erasing a position that is not there does nothing.
TSample Without(TSample sample, std::initializer_list<std::int32_t> positions) {
  for (std::int32_t position : positions) sample.erase(position);
  return sample;
}
// Adds or overwrites values in a copy. A position already in the sample is replaced, so
// With(CompleteMajors(), {{hp_Mg, -20}}) changes Mg instead of keeping the 12. It can be nested
// with Without in either order as long as they touch different positions.
[[maybe_unused]] TSample With(TSample sample, std::initializer_list<std::pair<const std::int32_t, double>> values) {
  for (const auto& [position, value] : values) sample[position] = value;
  return sample;
}

// Result of one evaluation. Data is the record after EvaluateSample has worked on it, so its
// concentrations are converted values and no longer the mg/l that went in.
struct TEvaluated {
  Datensatz Data;
  std::vector<std::string> Lines;
  double OutValue = 0;
};

// Runs one sample through EvaluateSample with a fresh record and an empty protocol. The record is
// changed in place by the conversion, so evaluating the same record a second time would convert it
// twice. Tests that compare modes therefore call this again from the unconverted sample.
TEvaluated Evaluate(const TSample& sample, std::uint8_t mode, bool useIonBalance = true) {
  TEvaluated result{SampleOf(sample), {}, 0};
  TStringList protocol;
  // The evaluation must run before the lines are copied out, since it fills the protocol and the
  // record as side effects of computing the out-value.
  result.OutValue = EvaluateSample(result.Data, &protocol, mode, useIonBalance);
  result.Lines = protocol.Lines();
  return result;
}

// The texts the protocols are made of (English message texts).
const std::string kComplete = "Major compounds fully analysed (Ca,Mg,Na,K,HCO3/CO3,Cl,SO4)";
// The names ending in T are the tabbed forms: a short heading starting with "* ", a tab, then the
// plain text of mode 0. They are built from the constants above them, so the order of definition
// matters: a string used before its initialisation would be empty.
const std::string kCompleteT = "* Major compounds\t" + kComplete;
const std::string kNoMinors = "Minor compounds not analysed :Fe, Mn, NH4, NO3, NO2, PO4(o)";
const std::string kNoMinorsT = "* Minor compounds missing\t" + kNoMinors;
// The same compounds without the lead text, for the compact mode. There the missing majors come
// first and are joined by a comma without a space, as in "Na, K,Fe, Mn, ...".
const std::string kMinorsCompact = "Fe, Mn, NH4, NO3, NO2, PO4(o)";
// A prefix: the cases append the percentage with two decimals.
const std::string kIBError = "Ion balance error in % : ";
const std::string kPlausible = "Ion balance error plausible (after DVWK 1992)";
const std::string kPlausibleT = "* Ion balance plausible\t" + kPlausible;
const std::string kImplausible = "Ion balance error implausible (after DVWK 1992)";
const std::string kImplausibleT = "* Ion balance implausible\t" + kImplausible;
// Written in place of the percentage and its plausibility line when no error can be given, which
// includes samples whose missing major could be estimated. An estimate is obtained by closing the
// balance, so an error computed from it would say nothing.
const std::string kImpossible = "Evaluation of ion balance impossible - interpretation uncertain";
const std::string kImpossibleT = "* Ion balance cannot be evaluated\t" + kImpossible;
const std::string kMissing = "Major compound not analysed :";
const std::string kMissingT = "* Major compounds missing\t" + kMissing;
// Starts with a colon because the names of the estimated compounds stand in front of it, as in
// "Na, K: estimated concentration ...". In the tabbed form the names come between kEstimatedT and
// this text, which is why kEstimatedT holds the heading alone.
const std::string kEstimated = ": estimated concentration using the ionic balance in mmol(eq)/l :";
const std::string kEstimatedT = "* Estimation via ion balance\t";
// The rule, kContradictory and a line with one blank form the heading of the contradictions. The
// heading appears only when a contradiction was found.
const std::string kRule = "_____________________________";
const std::string kContradictory = "Contradictory parameters :";

// One sample with its expected outcome in the three modes. Durchfuehrbarkeit is 2 when the majors
// are complete, 1 when what is missing could be estimated, and 0 when it could not. OutValue is
// the error in percent for 2 and -999 otherwise.
struct TProtocolCase {
  const char* Case;
  TSample Sample;
  std::int32_t Durchfuehrbarkeit;
  double OutValue;  // mode 1 and 2, rounded to 2 decimals
  std::vector<std::string> Mode0, Mode1, Mode2;
};

// Where a major is missing, the estimate is the amount that closes the balance: without Na and K
// the cations lack 2.00 mmol(eq)/l, and without Na alone 1.90, since K contributes about 0.10. K
// missing alone is the exception and is set to 0.00. A closing amount below zero, as for Cl beside
// HCO3 300, gives feasibility 0 and an error line instead of an estimate. Ca and Mg missing
// together are not estimated either.
std::vector<TProtocolCase> ProtocolCases() {
  const TSample complete = CompleteMajors();
  // Base for the cases in which carbonate comes from m, p or hardness. For p up to half of m the
  // expected values follow HCO3 = 61 * (m - 2p) and CO3 = 60.06 * p: m 2 and p 0.5 give 61.00 and
  // 30.03, m 2 and p 1 give 0.00 and 60.06. With p equal to m both are 0.00.
  const TSample noCarbonate = Without(complete, {hp_HCO3});
  // The hardness cases use 21.8 mg/l HCO3 per degree, so KH 10 gives 218.00. Beside m 2, which
  // stands for 122.00 mg/l, KH 5.768 gives 125.74, about 3 % more, and is reported as a
  // contradiction. KH 5.656 gives 123.30, about 1 % more, and is accepted without a line. The
  // -99.00 in the contradiction text appears where the sample has m but no p.
  return {
      {"complete majors without minors", complete, 2, -19.87,
       {kComplete, kNoMinors, kIBError + "-19.87", kImplausible},
       {kCompleteT, kNoMinorsT, kIBError + "-19.87", kImplausibleT},
       {"not analysed: " + kMinorsCompact, ""}},
      {"Na and K missing", Without(complete, {hp_Na, hp_K}), 1, -999,
       {kMissing + "Na, K", "Na, K" + kEstimated + "2.00", kNoMinors, kImpossible},
       {kMissingT + "Na, K", kEstimatedT + "Na, K" + kEstimated + "2.00", kNoMinorsT, kImpossibleT},
       {"not analysed: Na, K," + kMinorsCompact, "estimated: Na, K"}},
      {"K alone missing is estimated as 0", Without(complete, {hp_K}), 1, -999,
       {kMissing + "K", "K" + kEstimated + "0.00", kNoMinors, kImpossible},
       {kMissingT + "K", kEstimatedT + "K" + kEstimated + "0.00", kNoMinorsT, kImpossibleT},
       {"not analysed: K," + kMinorsCompact, "estimated: K"}},
      {"Na alone missing is estimated from the balance", Without(complete, {hp_Na}), 1, -999,
       {kMissing + "Na", "Na" + kEstimated + "1.90", kNoMinors, kImpossible},
       {kMissingT + "Na", kEstimatedT + "Na" + kEstimated + "1.90", kNoMinorsT, kImpossibleT},
       {"not analysed: Na," + kMinorsCompact, "estimated: Na"}},
      {"one major with a negative estimate", Without(With(complete, {{hp_HCO3, 300}}), {hp_Cl}), 0, -999,
       {kMissing + "Cl",
        "Estimation of concentration via ion balance incorrect for :Cl\r\nEstimated error for", kNoMinors,
        kImpossible},
       {kMissingT + "Cl",
        "* Estimation via the ion balance   is false\tEstimation of concentration via ion balance incorrect for "
        ":Cl\r\nEstimated error for",
        kNoMinorsT, kImpossibleT},
       {"not analysed: Cl," + kMinorsCompact, ""}},
      {"two majors missing", Without(complete, {hp_Ca, hp_Mg}), 0, -999,
       {kMissing + "Ca, Mg", kNoMinors, kImpossible},
       {kMissingT + "Ca, Mg", kNoMinorsT, kImpossibleT},
       {"not analysed: Ca, Mg," + kMinorsCompact, ""}},
      {"m 2 and p 0.5", With(noCarbonate, {{hp_MWert, 2}, {hp_PWert, 0.5}}), 2, 2.47,
       {kComplete,
        "HCO3 from m-Value/p-Value in mg/l :61.00\r\nCO3 from m-Value/p-Value in mg/l :30.03", kNoMinors,
        kIBError + "2.47", kImplausible},
       {kCompleteT,
        "HCO3 from m-Value/pValue\r\n* CO3 aus m-Value/p-Value\tHCO3 from m-Value/p-Value in mg/l :61.00\r\nCO3 "
        "from m-Value/p-Value in mg/l :30.03",
        kNoMinorsT, kIBError + "2.47", kImplausibleT},
       {"not analysed: " + kMinorsCompact, ""}},
      // HCO3 from m/p is 0, so HCO3 counts as missing and is estimated.
      {"p half of m", With(noCarbonate, {{hp_MWert, 2}, {hp_PWert, 1}}), 1, -999,
       {kMissing + "HCO3", "HCO3" + kEstimated + "0.10",
        "HCO3 from m-Value/p-Value in mg/l :0.00\r\nCO3 from m-Value/p-Value in mg/l :60.06", kNoMinors,
        kImpossible},
       {kMissingT + "HCO3", kEstimatedT + "HCO3" + kEstimated + "0.10",
        "HCO3 from m-Value/pValue\r\n* CO3 aus m-Value/p-Value\tHCO3 from m-Value/p-Value in mg/l :0.00\r\nCO3 "
        "from m-Value/p-Value in mg/l :60.06",
        kNoMinorsT, kImpossibleT},
       {"not analysed: HCO3," + kMinorsCompact, "estimated: HCO3"}},
      {"p equal to m", With(noCarbonate, {{hp_MWert, 1}, {hp_PWert, 1}}), 1, -999,
       {kMissing + "HCO3", "HCO3" + kEstimated + "2.10",
        "HCO3 from m-Value/p-Value in mg/l :0.00\r\nCO3 from m-Value/p-Value in mg/l :0.00", kNoMinors,
        kImpossible},
       {kMissingT + "HCO3", kEstimatedT + "HCO3" + kEstimated + "2.10",
        "HCO3 from m-Value/pValue\r\n* CO3 aus m-Value/p-Value\tHCO3 from m-Value/p-Value in mg/l :0.00\r\nCO3 "
        "from m-Value/p-Value in mg/l :0.00",
        kNoMinorsT, kImpossibleT},
       {"not analysed: HCO3," + kMinorsCompact, "estimated: HCO3"}},
      {"KH alone", With(noCarbonate, {{hp_KH, 10}}), 2, -30.59,
       {kComplete, "HCO3 in mg/l calculated via carbonate hardness :218.00", kNoMinors, kIBError + "-30.59",
        kImplausible},
       {kCompleteT,
        "* HCO3+CO3 calculated via °KH\tHCO3 in mg/l calculated via carbonate hardness :218.00", kNoMinorsT,
        kIBError + "-30.59", kImplausibleT},
       {"not analysed: " + kMinorsCompact, ""}},
      {"m with a KH 3 % off", With(noCarbonate, {{hp_MWert, 2}, {hp_KH, 5.768}}), 2, 0.93,
       {kComplete, "HCO3 calculated in mg/l via m-Value :122.00", kNoMinors, kIBError + "0.93", kPlausible, kRule,
        kContradictory, " ",
        "HCO3 and m/p-Value implausible\r\nHCO3 analysed in mg/l :125.74\r\nHCO3 from m-Value/p-Value in mg/l "
        ":-99.00"},
       {kCompleteT, "* HCO3 calculated via m-Value\tHCO3 calculated in mg/l via m-Value :122.00", kNoMinorsT,
        kIBError + "0.93", kPlausibleT, kRule, kContradictory, " ",
        "HCO3 and m/p-Value implausible\tHCO3 analysed in mg/l :125.74\r\nHCO3 from m-Value/p-Value in mg/l "
        ":-99.00"},
       {"not analysed: " + kMinorsCompact, "", kRule, kContradictory, " "}},
      {"m with a KH 1 % off", With(noCarbonate, {{hp_MWert, 2}, {hp_KH, 5.656}}), 2, 1.92,
       {kComplete, "HCO3 calculated in mg/l via m-Value :122.00", kNoMinors, kIBError + "1.92", kPlausible},
       {kCompleteT, "* HCO3 calculated via m-Value\tHCO3 calculated in mg/l via m-Value :122.00", kNoMinorsT,
        kIBError + "1.92", kPlausibleT},
       {"not analysed: " + kMinorsCompact, ""}},
      {"Mg and Fe missing",
       Without(With(complete, {{hp_Mn, 0.1}, {hp_NH4, 0.2}, {hp_NO3, 5}, {hp_NO2, 0.1}, {hp_PO4, 0.3}}), {hp_Mg}), 1,
       -999,
       {kMissing + "Mg", "Mg" + kEstimated + "1.97", "Minor compounds not analysed :Fe", kImpossible},
       {kMissingT + "Mg", kEstimatedT + "Mg" + kEstimated + "1.97",
        "* Minor compounds missing\tMinor compounds not analysed :Fe", kImpossibleT},
       {"not analysed: Mg,Fe", "estimated: Mg"}},
  };
}

// Runs the table once per mode, each time from the original sample. Feasibility is checked in mode
// 0; the other two runs check their lines and the out-value.
TEST_F(IonBalanceTest, EvaluationCasesWriteTheirProtocolInEachMode) {
  for (const TProtocolCase& c : ProtocolCases()) {
    const TEvaluated plain = Evaluate(c.Sample, hpm_Text);
    EXPECT_EQ(plain.Data.Durchfuehrbarkeit, c.Durchfuehrbarkeit) << c.Case;
    EXPECT_EQ(plain.Lines, c.Mode0) << c.Case;
    EXPECT_EQ(plain.OutValue, -999) << c.Case;  // mode 0 has no out-value
    const TEvaluated tabbed = Evaluate(c.Sample, hpm_Tabbed);
    EXPECT_EQ(tabbed.Lines, c.Mode1) << c.Case;
    // Half a unit of the second decimal, because the table holds the rounded percentages while the
    // out-value is not rounded to match them. The same tolerance accepts -999 for the cases
    // without an error.
    EXPECT_NEAR(tabbed.OutValue, c.OutValue, 0.005) << c.Case;
    const TEvaluated compact = Evaluate(c.Sample, hpm_Compact);
    EXPECT_EQ(compact.Lines, c.Mode2) << c.Case;
    EXPECT_NEAR(compact.OutValue, c.OutValue, 0.005) << c.Case;
    // Feasibility 0 must also leave the error and the sum at -999, so that code reading the record
    // afterwards cannot mistake them for computed results.
    if (c.Durchfuehrbarkeit == 0) {
      EXPECT_EQ(plain.Data.Fehler, -999) << c.Case;
      EXPECT_EQ(plain.Data.TDS, -999) << c.Case;
    }
  }
}

// Negative readings carry codes, and the cleaning has to come before the multiplication:
// afterwards -75 would no longer be recognisable. Through Mg with its factor 0.0822 the table
// shows -75 becoming 0, -20 counting as 20, -50 and -100 keeping their sign, and -999 staying as
// it is without being multiplied.
TEST_F(IonBalanceTest, CodedValuesAreCleanedBeforeConversion) {
  const struct {
    double Read;
    double Converted;  // mmol(eq)/l
  } cases[] = {{-75, 0}, {-20, 20 * 0.0822}, {-50, -50 * 0.0822}, {-999, -999}, {-100, -100 * 0.0822}};
  for (const auto& c : cases) {
    // Mg 12 of the baseline is overwritten by the coded value. The other majors stay, so the case
    // differs from a complete analysis in this one reading.
    const TEvaluated e = Evaluate(With(CompleteMajors(), {{hp_Mg, c.Read}}), hpm_Text);
    EXPECT_DOUBLE_EQ(e.Data.At(hp_Mg), c.Converted) << c.Read;
  }
}

TEST_F(IonBalanceTest, ContradictionsFollowTheHeadingInModesZeroAndOne) {
  // HCO3 and CO3 analysed beside m and p that say otherwise; the hardness 10 % off.
  const TSample sample = With(CompleteMajors(), {{hp_CO3, 12}, {hp_MWert, 2}, {hp_PWert, 0.5}, {hp_KH, 3},
                                                 {hp_GH, (40 * 0.0499 + 12 * 0.0822) * 2.8 / 1.1}});
  // The heading followed by the four contradictions in the order they are written: HCO3 and CO3
  // against m/p, HCO3 against carbonate hardness, then total hardness. The tabbed checks below
  // count back from the end and rely on this order.
  const std::vector<std::string> contradictions0 = {
      kRule, kContradictory, " ",
      "HCO3 and m/p-Value implausible\r\nHCO3 analysed in mg/l :183.00\r\nHCO3 from m-Value/p-Value in mg/l :61.00",
      "CO3 and m/p-Value implausible\r\nCO3 analysed in mg/l :12.00\r\nCO3 from m-Value/p-Value in mg/l :30.03",
      "HCO3 and °KH implausible\r\nHCO3 analysed in mg/l :183.00\r\nHCO3 in mg/l calculated via carbonate "
      "hardness :65.40",
      "Percentage deviation calculated from total hardness (%) :10.00\r\n(calculated from Erd alkali concentration)"};
  const TEvaluated plain = Evaluate(sample, hpm_Text);
  // Must be an ASSERT: with fewer lines than expected the subtraction from end() below would step
  // in front of the first line.
  ASSERT_GE(plain.Lines.size(), contradictions0.size());
  EXPECT_EQ(std::vector<std::string>(plain.Lines.end() - static_cast<std::ptrdiff_t>(contradictions0.size()),
                                     plain.Lines.end()),
            contradictions0);
  const TEvaluated tabbed = Evaluate(sample, hpm_Tabbed);
  EXPECT_EQ(tabbed.Lines.back(),
            "Total hardness and Erd alkalis implausible\tPercentage deviation calculated from total hardness (%) "
            ":10.00\r\n(calculated from Erd alkali concentration)");
  // The first of the four contradictions. The tabbed mode puts a heading and a tab where the plain
  // mode breaks the line.
  EXPECT_EQ(tabbed.Lines[tabbed.Lines.size() - 4],
            "HCO3 and m/p-Value implausible\tHCO3 analysed in mg/l :183.00\r\nHCO3 from m-Value/p-Value in mg/l "
            ":61.00");
  // HCO3 and CO3 analysed: the carbonate source is the analysis, no substitution line.
  EXPECT_EQ(plain.Lines[1], kNoMinors);
  // The compact mode announces contradictions with the heading but leaves out their details.
  const TEvaluated compact = Evaluate(sample, hpm_Compact);
  EXPECT_EQ(compact.Lines, (std::vector<std::string>{"not analysed: " + kMinorsCompact, "", kRule, kContradictory, " "}));
}

// The compact protocol writes two lines of its own, the compounds not analysed and the estimated
// ones. It must append them, because callers may collect several samples in one list; replacing
// the content would lose "earlier".
TEST_F(IonBalanceTest, CompactProtocolKeepsTheLinesBeforeIt) {
  TStringList protocol{"earlier"};
  Datensatz data = SampleOf(Without(CompleteMajors(), {hp_Mg}));
  EvaluateSample(data, &protocol, hpm_Compact, true);
  EXPECT_EQ(protocol.Lines(),
            (std::vector<std::string>{"earlier", "not analysed: Mg," + kMinorsCompact, "estimated: Mg"}));
}

// With useIonBalance off, absent majors are neither reported nor estimated: Na, K and Cl are gone,
// yet the feasibility is 2 and the protocol starts with the line for a complete analysis. The same
// holds for a sample with no values at all, where both sums are 0.
TEST_F(IonBalanceTest, WithoutIonBalanceNothingIsMissingAndAnEmptySampleHasNoError) {
  const TEvaluated e = Evaluate(Without(CompleteMajors(), {hp_Na, hp_K, hp_Cl}), hpm_Tabbed, false);
  EXPECT_EQ(e.Data.Durchfuehrbarkeit, 2);
  EXPECT_EQ(e.Data.At(hp_Fe), 0);  // no placeholder for the minor compounds
  EXPECT_EQ(e.Lines.front(), kCompleteT);
  // Nothing analysed: the error is not computed rather than infinite.
  const TEvaluated empty = Evaluate({}, hpm_Tabbed, false);
  // The relative error would divide by a sum of 0 here, so -999 stands in for it and the protocol
  // says that the balance cannot be evaluated.
  EXPECT_EQ(empty.OutValue, -999);
  EXPECT_EQ(empty.Lines, (std::vector<std::string>{kCompleteT, kImpossibleT}));
}

// The large sample is the small one doubled, so the relative error is the same while the sum rises
// from about 4.1 to about 8.3 mmol(eq)/l. A different verdict can therefore only come from the
// sum.
TEST_F(IonBalanceTest, IonBalanceLimitDependsOnTheSum) {
  // The same relative error of about 2.7 %: plausible below a sum of 5 mmol(eq)/l, not above.
  const TSample small = {{hp_Ca, 20}, {hp_Mg, 6}, {hp_Na, 11.5}, {hp_K, 2}, {hp_HCO3, 91.5}, {hp_Cl, 17.5}, {hp_SO4, 5}};
  const TSample large = {{hp_Ca, 40}, {hp_Mg, 12}, {hp_Na, 23}, {hp_K, 4}, {hp_HCO3, 183}, {hp_Cl, 35}, {hp_SO4, 10}};
  const TEvaluated e1 = Evaluate(small, hpm_Tabbed), e2 = Evaluate(large, hpm_Tabbed);
  // The asserts guard the premise of the test: one sum on each side of 5, and an error between 2
  // and 5 %, the band in which the two limits disagree. If conversion factors change, the failure
  // shows here and not as a puzzling plausibility.
  ASSERT_LT(e1.Data.TDS, 5);
  ASSERT_GE(e2.Data.TDS, 5);
  ASSERT_GT(std::fabs(e1.OutValue), 2);
  ASSERT_LT(std::fabs(e1.OutValue), 5);
  EXPECT_EQ(e1.Data.Plausibility, 1);
  EXPECT_EQ(e2.Data.Plausibility, 0);
}

// Pins the boundary itself: the wider limit holds for sums below 5, not at 5. PO4 carries the fine
// adjustment, and its many digits are needed so that the sum of doubles is exactly 5.0.
TEST_F(IonBalanceTest, ASumOfExactlyFiveTakesTheNarrowLimit) {
  // PO4 chosen so that the 14 converted values add up to 5 exactly; the error is about -2.5 %.
  const TSample sample = {{hp_Ca, 20},   {hp_Mg, 6},  {hp_Na, 21},  {hp_K, 2},    {hp_HCO3, 100},
                          {hp_Cl, 17.5}, {hp_SO4, 5}, {hp_Fe, 0.1}, {hp_Mn, 0.1}, {hp_NH4, 0.1},
                          {hp_NO3, 1},   {hp_NO2, 0.1}, {hp_PO4, 8.720569620253153}, {hp_PH, 7.5}};
  const TEvaluated atFive = Evaluate(sample, hpm_Tabbed);
  // Compared exactly on purpose. A sum one rounding step below 5 would take the wider limit and
  // the test would no longer check the boundary.
  ASSERT_EQ(atFive.Data.TDS, 5.0);
  EXPECT_NEAR(atFive.OutValue, -2.51, 0.005);
  EXPECT_EQ(atFive.Data.Plausibility, 0);
  // Lowering PO4 from about 8.72 to 8.7 mg/l takes roughly 0.0007 mmol(eq)/l off the sum. The
  // error hardly moves, but the verdict changes to plausible.
  const TEvaluated belowFive = Evaluate(With(sample, {{hp_PO4, 8.7}}), hpm_Tabbed);
  ASSERT_LT(belowFive.Data.TDS, 5.0);
  EXPECT_EQ(belowFive.Data.Plausibility, 1);
}

// ---- Diagram points ----

Datensatz Converted(const TSample& values, std::int32_t feasible = 2) {
  Datensatz data = SampleOf(values);
  data.Durchfuehrbarkeit = feasible;
  return data;
}

// The size check ends this helper before the loop could index past the shorter list. The index in
// the message tells which coordinate is off.
void ExpectCoordinates(const std::vector<double>& actual, const std::vector<double>& expected, const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << name << " " << i;
}

// Each triangle works with shares of its own ion sum, and the two lie 0.02 to either side of x =
// 0. With Ca 0.9 and H 0.1 the cation point has x = -(0.9 + 0.02) = -0.92. The diamond takes x =
// (1 - 0.9) / 2 = 0.05 and y = (0.9 + 1) * s60 + 0.02 from the shares of Ca+Mg and Cl+SO4.
TEST_F(IonBalanceTest, PiperPointsOnTheirOwnSums) {
  // Height of the unit triangle for the diamond. The triangle points themselves are expected with
  // the rounded 0.866, and the tolerance of 1e-9 keeps the two apart.
  const double s60 = std::sin(std::numbers::pi / 3);
  const struct {
    const char* Case;
    TSample Sample;
    std::vector<double> Expected;  // cation, anion and diamond points
  } cases[] = {
      {"Ca and Cl", {{hp_Ca, 1}, {hp_Cl, 1}}, {-1.02, 0, 1.02, 0, 0, 2 * s60 + 0.02}},
      {"Mg and SO4", {{hp_Mg, 1}, {hp_SO4, 1}}, {-0.52, 0.866, 0.52, 0.866, 0, 2 * s60 + 0.02}},
      // pH 14 adds nothing; PO4 is no Piper anion.
      {"Na, HCO3, pH 14, PO4", {{hp_Na, 1}, {hp_HCO3, 1}, {hp_PH, 14}, {hp_PO4, 5}}, {-0.02, 0, 0.02, 0, 0, 0.02}},
      // pH 0.0 < 1 < 14: H' = 0.1 joins the cations.
      {"Ca with pH 1", {{hp_Ca, 0.9}, {hp_Cl, 1}, {hp_PH, 1}}, {-0.92, 0, 1.02, 0, 0.05, 1.9 * s60 + 0.02}},
  };
  for (const auto& c : cases) {
    Datensatz data = Converted(c.Sample);
    Piper_Parameter p;
    // The protocol is optional here; without one the points are computed just the same.
    ASSERT_TRUE(ComputePiperPoints(data, p, nullptr)) << c.Case;
    ExpectCoordinates({p.x_Kation, p.y_Kation, p.x_Anion, p.y_Anion, p.x_Vierstoff, p.y_Vierstoff}, c.Expected, c.Case);
  }
}

// The corner cases fix the axes: Mg lies at x = -0.866, y = 0.5, Na at (0, 1) and Ca at the
// origin, while the anions sit one unit higher. K 3, CO3 3 and Fe 1 are there to be ignored; if K
// counted, the share of Mg would drop from 1 to 0.25 and the point would leave its corner.
TEST_F(IonBalanceTest, DurovPointsLeaveOutKAndCO3) {
  const struct {
    const char* Case;
    TSample Sample;
    std::vector<double> Expected;  // cation and anion points
  } cases[] = {
      {"only Mg and Cl", {{hp_Mg, 1}, {hp_Cl, 1}, {hp_K, 3}, {hp_CO3, 3}}, {-0.8660254037844386, 0.5, 1, 1}},
      {"Na and SO4", {{hp_Na, 1}, {hp_SO4, 1}}, {0, 1, 0.5, 0.8660254037844386 + 1}},
      {"Ca and HCO3", {{hp_Ca, 2}, {hp_HCO3, 2}, {hp_Fe, 1}}, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    Datensatz data = Converted(c.Sample);
    Durov_Parameter p;
    ASSERT_TRUE(ComputeDurovPoints(data, p, nullptr)) << c.Case;
    ExpectCoordinates({p.x_Kation, p.y_Kation, p.x_Anion, p.y_Anion}, c.Expected, c.Case);
  }
}

// A sum of 0 would be a divisor, so the functions return false, set the feasibility from 2 to 0
// and explain it in a single line. Several samples do contain ions, but ones outside the sum: PO4
// for Piper, K and CO3 for Durov. In the genesis case the sum is a difference, 1 - 1 = 0.
TEST_F(IonBalanceTest, ZeroSumsMakeTheSampleNotFeasibleWithOneLine) {
  const struct {
    const char* Case;
    int Diagram;  // 0 Piper, 1 Durov, 2 genesis
    TSample Sample;
    const char* Line;
  } cases[] = {
      {"Piper without cations", 0, {{hp_Cl, 1}}, "Piper diagram: the sum Ca+Mg+Na+K+Fe+Mn+NH4+H is 0; the sample is not plotted."},
      {"Piper without anions", 0, {{hp_Ca, 1}, {hp_PO4, 1}}, "Piper diagram: the sum HCO3+CO3+Cl+SO4+NO3+NO2 is 0; the sample is not plotted."},
      {"Durov without Mg, Ca, Na", 1, {{hp_K, 1}, {hp_Cl, 1}}, "Durov diagram 1996: the sum Mg+Ca+Na is 0; the sample is not plotted."},
      {"Durov without Cl, SO4, HCO3", 1, {{hp_Ca, 1}, {hp_CO3, 1}}, "Durov diagram 1996: the sum Cl+SO4+HCO3 is 0; the sample is not plotted."},
      {"genesis D1", 2, {{hp_Ca, 1}, {hp_HCO3, 1}}, "Formation diagram (DADO): the sum HCO3+CO3+Cl+SO4-Ca-Mg is 0; the sample is not plotted."},
  };
  for (const auto& c : cases) {
    Datensatz data = Converted(c.Sample);
    TStringList protocol;
    Piper_Parameter piper;
    Durov_Parameter durov;
    Valjasko_Parameter genesis;
    // The column Diagram picks the function; the two result structures not chosen stay unused in
    // that round.
    const bool drawn = c.Diagram == 0   ? ComputePiperPoints(data, piper, &protocol)
                       : c.Diagram == 1 ? ComputeDurovPoints(data, durov, &protocol)
                                        : ClassifyGenesis(data, genesis, &protocol);
    EXPECT_FALSE(drawn) << c.Case;
    EXPECT_EQ(data.Durchfuehrbarkeit, 0) << c.Case;
    EXPECT_EQ(protocol.Lines(), std::vector<std::string>{c.Line}) << c.Case;
  }
}

// Type 1 needs HCO3 + CO3 of at least Ca + Mg, equality included. For Ca 1, HCO3 2, Cl 1 the
// excess is 1 and the sum 2 + 1 - 1 is 2, giving a share of 0.5 and the point (-0.5 * 0.866,
// 0.25). In type 2, a = (1.5 - 1) / (0.4 + 0.6) = 0.5 and b = 0.6 / 1 = 0.6.
TEST_F(IonBalanceTest, GenesisTypesPointsAndProtocol) {
  const std::string certain = "* Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ vorhanden";
  const std::string uncertain = "* keine Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ !";
  // Expected holds x, y, type, interpretation and genesis type in that order. Where the protocol
  // names two genesis types, as in "3, 4", the result keeps the last one; -1 means none.
  // Interpretation is 1 only for feasibility 2 with an error within a limit that depends on the
  // sum: 0.005 passes at a sum of 5 and 0.006 does not, while 0.009 passes at 6.
  const struct {
    const char* Case;
    TSample Sample;
    double TDS, Fehler;
    std::int32_t Feasible;
    Valjasko_Parameter Expected;
    std::vector<std::string> Lines;
  } cases[] = {
      {"HCO3 + CO3 = Ca + Mg is type 1", {{hp_Ca, 1}, {hp_HCO3, 1}, {hp_Cl, 1}}, 3, 0, 2, {0, 0, 1, 1, -1},
       {"* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ ", "* kein markanter Genese-Typ nach Rechlin ", certain}},
      {"type 1, genesis 6", {{hp_Ca, 1}, {hp_HCO3, 2}, {hp_Cl, 1}}, 3, 0, 1,
       {-0.5 * 0.8660254037844386, 0.25, 1, 0, 6},
       {"* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ ", "* Genese-Typ nach Rechlin : 6", uncertain}},
      {"type 2 with a 0.5 and b 0.6", {{hp_Ca, 1.5}, {hp_HCO3, 1}, {hp_Cl, 0.4}, {hp_SO4, 0.6}}, 5, 0.005, 2,
       {0.5, 0.6, 2, 1, 4},
       {"* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ", "* Genese-Typ nach Rechlin : 3, 4", certain}},
      {"the limit at a sum of 5 is 0.005", {{hp_Ca, 1.5}, {hp_HCO3, 1}, {hp_Cl, 0.4}, {hp_SO4, 0.6}}, 5, 0.006, 2,
       {0.5, 0.6, 2, 0, 4},
       {"* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ", "* Genese-Typ nach Rechlin : 3, 4", uncertain}},
      {"type 3, genesis 5", {{hp_Ca, 1}, {hp_Mg, 1}, {hp_Na, 1}, {hp_HCO3, 1.5}}, 6, 0.009, 2, {0.5, 0.25, 3, 1, 5},
       {"* Typ nach Valjasko/Rechlin/Schirrmeister : Magnesium-Sulfat-Typ", "* Genese-Typ nach Rechlin : 5", certain}},
      {"type 4, genesis 7 and 8", {{hp_Ca, 1}, {hp_Mg, 0.1}, {hp_Na, 0.7}, {hp_HCO3, 0.8}}, 20, 0.06, 2,
       {0.2, -0.2 * 0.8660254037844386, 4, 0, 8},
       {"* Typ nach Valjasko/Rechlin/Schirrmeister : Chlorid-Typ", "* Genese-Typ nach Rechlin : 7, 8", uncertain}},
  };
  for (const auto& c : cases) {
    Datensatz data = Converted(c.Sample, c.Feasible);
    // Set by hand because these samples skip EvaluateSample. Fehler is a fraction here, not a
    // percentage, so 0.005 means 0.5 %.
    data.TDS = c.TDS;
    data.Fehler = c.Fehler;
    TStringList protocol;
    Valjasko_Parameter result;
    ASSERT_TRUE(ClassifyGenesis(data, result, &protocol)) << c.Case;
    EXPECT_NEAR(result.x, c.Expected.x, 1e-12) << c.Case;
    EXPECT_NEAR(result.y, c.Expected.y, 1e-12) << c.Case;
    EXPECT_EQ(result.Typ, c.Expected.Typ) << c.Case;
    EXPECT_EQ(result.Interpretation, c.Expected.Interpretation) << c.Case;
    EXPECT_EQ(result.Genese_typ, c.Expected.Genese_typ) << c.Case;
    EXPECT_EQ(protocol.Lines(), c.Lines) << c.Case;
  }
}

// ---- The parameter links ----

constexpr std::uint16_t kDiagParamClassIDs[] = {360, 361};

// Covers the stored form and the repair after loading. A fresh list has the rows 0 to 21, each
// with an ID equal to its row, a default link and a name for the user.
TEST_F(IonBalanceTest, ParameterListsKeepTheirBytesAndAlwaysHoldTheTwentyTwoRows) {
  ExpectEveryClassKeepsItsBytes(kDiagParamClassIDs);
  const auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
  ASSERT_EQ(params->Count(), 22);
  const struct {
    std::int32_t Row;
    const char* Link;
    const char* Name;
  } rows[] = {{0, "WAS:CA", "Ca"},          {8, "WAS:FE_G", "Fe"},          {13, "WAS:PO4", "PO4"},
              {14, "WAS:AR", "Rresidue"},   {15, "WAS:PH", "pH-value"},     {20, "WAS:CSV_MN", "Chemical oxygen requirement"},
              {21, "WAS:LEITF", "Electrical conductivity"}};
  for (const auto& r : rows) {
    const TGClass_DiagParam* param = params->Param(r.Row);
    EXPECT_EQ(param->ID(), r.Row);
    EXPECT_EQ(param->ParameterName(), r.Link);
    EXPECT_EQ(param->GetUserClassName(), r.Name);
  }
  // Rows a stored list lacks are appended; an ID outside the table names nothing.
  params->AtFree(10);
  // The higher row goes first, so removing it does not shift row 3. With rows 10 and 3 gone, 20
  // are left.
  params->AtFree(3);
  // Gives the first row an ID beyond the table's 0 to 21, so ID 0 is now lacking as well.
  // AfterInitProperties keeps this row and appends the IDs 0, 3 and 10 in ascending order as rows
  // 20 to 22, which makes 23 rows in all.
  params->Param(0)->SetID(22);
  params->AfterInitProperties();
  ASSERT_EQ(params->Count(), 23);
  EXPECT_EQ(params->Param(0)->GetUserClassName(), "");
  EXPECT_EQ(params->Param(20)->ID(), 0);
  EXPECT_EQ(params->Param(21)->ID(), 3);
  EXPECT_EQ(params->Param(22)->ID(), 10);
  EXPECT_EQ(params->Param(22)->ParameterName(), "WAS:NH4");
  EXPECT_EQ(params->GetUserClassName(), "Parameter list");
  // An index past the end yields NaN, which can be told apart from the 0 of a parameter without a
  // value.
  EXPECT_TRUE(std::isnan(params->GetParamValue(23)));
  EXPECT_EQ(params->GetParamValue(0), 0);
}

// The help topic is not a fixed property of the parameter but depends on the class of the chart it
// sits in. A chart class without such a topic, here 310, leaves 0.
TEST_F(IonBalanceTest, HelpTopicOfAParameterFollowsItsChart) {
  const struct {
    std::uint16_t ChartClassID;
    std::int32_t HelpID;
  } cases[] = {{362, 641}, {363, 624}, {364, 627}, {310, 0}};
  for (const auto& c : cases) {
    std::unique_ptr<TG_Varnik> chart = CreateRootByClassID(c.ChartClassID);
    ASSERT_NE(chart, nullptr) << c.ChartClassID;
    // The chart takes over ownership of the list, so the raw pointer is valid only while the chart
    // lives. The parent is set explicitly because the topic is found through it.
    auto* params = chart->InsertItem(TG_Varnik::CreateRoot<TGClass_DiagParams>());
    params->ParentVarnik = chart.get();
    TGClass_DiagParam* param = params->Param(0);
    // Cleared first so that the value checked below can only come from this InitHelp call.
    param->FHelpClassID = 0;
    param->InitHelp();
    EXPECT_EQ(param->FHelpClassID, c.HelpID) << c.ChartClassID;
  }
}

// The data type is the part of a link before the colon. "NA" has none and adds nothing, and
// "was:K" matches the WAS that row 0 already contributed. The entry present beforehand stays, and
// new types follow in the order of the rows.
TEST_F(IonBalanceTest, UsedDataTypesAreAddedToTheList) {
  const auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
  params->Param(1)->SetParameterName("CHEM:MG");
  params->Param(2)->SetParameterName("NA");
  params->Param(3)->SetParameterName("was:K");
  TStringList types{"X"};
  params->GetUsedDatTypes(types);
  // Data types compare ignoring case.
  EXPECT_EQ(types.Lines(), (std::vector<std::string>{"X", "WAS", "CHEM"}));
}

// A table with text fields of the given names and a single record, enough to feed the parameter
// lists. Record points into Table and must not outlive it.
class TAnalysisTable {
 public:
  explicit TAnalysisTable(std::initializer_list<const char*> fieldNames) {
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    // Fields have to exist before the record is appended. Their order fixes the field indices the
    // tests expect, counted from 0.
    for (const char* name : fieldNames) Fields().AddField(name, "C", 40, 0);
    Record = Table->AppendRecord();
  }
  TGClass_FieldDefs& Fields() const { return *Table->GetTableStructure()->GetFieldDefs(); }
  void Set(std::string_view field, std::string_view value) { Record->SetValue(Table->FindFieldIndex(field), value); }
  std::string Get(std::string_view field) const { return Record->GetValue(Table->FindFieldIndex(field)); }

  std::unique_ptr<TGClass_Table> Table;
  TGClass_Record* Record = nullptr;
};

// A link such as "WAS:CA" finds the field "CA" only if its data type is cut off, and the match
// ignores case, so "WAS:MG" finds "mg". The indices belong to one table: InitFieldIndices must run
// for it before SetValuesFromRecord reads one of its records.
TEST_F(IonBalanceTest, RecordValuesReachTheSampleThroughTheLinks) {
  TAnalysisTable table{"INVID", "WAS:SMPNAME", "SMPDATE", "CA", "mg", "NA"};
  table.Set("WAS:SMPNAME", "W1");
  table.Set("SMPDATE", "01.02.2020");
  table.Set("CA", "40.5");
  table.Set("mg", "12");
  table.Set("NA", "abc");
  const auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
  params->Param(2)->SetParameterName("NA");  // no data type: nothing to cut
  params->InitFieldIndices(table.Fields(), true);
  EXPECT_EQ(params->Param(0)->FieldIndex, 3);
  EXPECT_EQ(params->Param(1)->FieldIndex, 4);
  // With cutting requested, a link without a data type finds no field, although the table has an
  // "NA". Its text "abc" is therefore not read and Na stays 0.
  EXPECT_EQ(params->Param(2)->FieldIndex, -1);
  EXPECT_EQ(params->Param(3)->FieldIndex, -1);
  params->SetValuesFromRecord(*table.Record);
  EXPECT_EQ(params->Daten().At(hp_Ca), 40.5);
  EXPECT_EQ(params->Daten().At(hp_Mg), 12);
  EXPECT_EQ(params->Daten().At(hp_Na), 0);
  EXPECT_EQ(params->GetParamValue(0), 40.5);
  // Sample name and date introduce each record in the protocol, preceded by an empty line.
  EXPECT_EQ(params->ProtokollLines()->Lines(), (std::vector<std::string>{"", "W1 / 01.02.2020"}));
  // Uncut links name no field of this table, and a table without a sample date writes no header.
  params->ClearProtokoll();
  params->InitFieldIndices(table.Fields(), false);
  // The earlier index 3 has to be replaced by -1. A stale index would read a column of a different
  // table.
  EXPECT_EQ(params->Param(0)->FieldIndex, -1);
  EXPECT_EQ(params->Param(2)->FieldIndex, 5);
  TAnalysisTable nameOnly{"SMPNAME", "CA"};
  params->InitFieldIndices(nameOnly.Fields(), true);
  params->SetValuesFromRecord(*nameOnly.Record);
  EXPECT_TRUE(params->ProtokollLines()->Empty());
}

// Takes the zero-sum case through the whole path from record to diagram. There is no PH field
// either, so H cannot supply the cation sum.
TEST_F(IonBalanceTest, PiperCalculationOfARecordWithoutCationsPlotsNothing) {
  TAnalysisTable table{"CL", "SO4"};
  table.Set("CL", "35");
  table.Set("SO4", "48");
  const auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
  params->InitFieldIndices(table.Fields(), true);
  params->SetValuesFromRecord(*table.Record);
  params->CalculatePiper(false);
  EXPECT_FALSE(params->Durchfuehrbar());
  // Only the last line is compared, since the evaluation may write its own lines before the
  // diagram's.
  EXPECT_EQ(params->ProtokollLines()->Lines().back(),
            "Piper diagram: the sum Ca+Mg+Na+K+Fe+Mn+NH4+H is 0; the sample is not plotted.");
}

// ---- The plausibility path and "%IONB" ----

TEST_F(IonBalanceTest, FixedFieldsAndTheirSubstitutes) {
  // This path looks up fields by fixed names instead of the links, with substitutes for some
  // compounds. The table offers main and substitute fields together, so the expected values show
  // which one was taken.
  TAnalysisTable table{"ca", "Mg", "NA", "K", "HCO3", "CL", "SO4", "NO3", "NO3_N", "FE_G", "FE_3", "FE_2",
                       "PO4_G", "PO4_G_P", "PH"};
  // FE_G is left empty, so FE_3 with 0.5 is used and FE_2 is not reached. NO3 is "0", which counts
  // as absent, so NO3_N 2 is converted with 4.429 to 8.858 mg/l. PO4_G has a value and keeps
  // PO4_G_P out.
  for (const auto& [field, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"ca", "40"}, {"Mg", "12"}, {"NA", "23"}, {"K", "4"}, {"HCO3", "183"}, {"CL", "35"}, {"SO4", "48"},
           {"NO3", "0"}, {"NO3_N", "2"}, {"FE_3", "0.5"}, {"FE_2", "0.7"}, {"PO4_G", "1.2"}, {"PO4_G_P", "3"},
           {"PH", "7.5"}})
    table.Set(field, value);
  const auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
  TStringList protocol;
  // Starts at a value no case produces, so that a call which fails to write it is noticed.
  double percent = 1;
  params->PVR_GetIonenBilanz(table.Fields(), *table.Record, &protocol, percent, hpm_Tabbed);
  EXPECT_NEAR(params->Daten().At(hp_NO3), 2 * 4.429 * 0.0161, 1e-12);  // 8.858 mg/l
  EXPECT_NEAR(params->Daten().At(hp_Fe), 0.5 * 0.0358, 1e-12);         // the first substitute wins
  EXPECT_NEAR(params->Daten().At(hp_PO4), 1.2 * 0.0316, 1e-12);
  EXPECT_EQ(params->Daten().Durchfuehrbarkeit, 2);
  EXPECT_EQ(protocol.Lines().front(), kCompleteT);
  EXPECT_NEAR(percent, 100 * params->Daten().Fehler, 1e-12);
  // Mode 0 gives no value; an incomplete analysis -999.
  double untouched = 1;
  // The text mode leaves the caller's variable alone instead of writing -999 to it. The missing
  // protocol list is allowed in this path too.
  params->PVR_GetIonenBilanz(table.Fields(), *table.Record, nullptr, untouched, hpm_Text);
  EXPECT_EQ(untouched, 1);
  // Emptying Ca and Mg leaves two majors that cannot be estimated together, so the next evaluation
  // has feasibility 0.
  table.Set("ca", "");
  table.Set("Mg", "");
  // Run for its own sake on an incomplete record: nothing it returns is checked, and the call
  // after it shows that the list can still be used.
  params->PVR_CheckIonenBilanz(table.Fields(), *table.Record, &protocol);
  params->PVR_GetIonenBilanz(table.Fields(), *table.Record, nullptr, percent, hpm_Compact);
  EXPECT_EQ(percent, -999);
}

// Takes the service away from the macro parser for one scope. The registration is global state, so
// the destructor puts it back even when an assertion leaves the scope early; otherwise later tests
// in the same process would find no service.
class TIonBalanceServiceAbsent {
 public:
  TIonBalanceServiceAbsent() { RegisterMacroIonBalanceService(nullptr); }
  ~TIonBalanceServiceAbsent() { RegisterIonBalanceMacroService(); }
};

// Goes through the formula machinery from end to end: the macro reads the record's fields, asks
// the registered service and writes the result into the field IB. The sample is the complete
// baseline, so the value must agree with the first protocol case.
TEST_F(IonBalanceTest, RecordFormulaIonBalanceMacro) {
  TAnalysisTable table{"CA", "MG", "NA", "K", "HCO3", "CL", "SO4", "PH", "IB"};
  // The positions count from 1 and the link table from 0, hence position - 1 when looking up the
  // field name.
  for (const auto& [position, value] : CompleteMajors())
    table.Set(kHydroFieldLinks[static_cast<std::size_t>(position - 1)].FName, FloatToStrPoint(value));
  auto formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  TGClass_CalcFormula* formula = formulas->AddFormula("ion balance");
  formula->SetFormula("$%IONB$");
  formula->SetDestination("IB");
  formula->SetActive(true);
  // Needed for the second run: without it the -19.87 of the first run would already occupy the
  // field.
  formula->SetOverwrite(true);
  // Uses a new parser for each run so that no state carries over. The calculation state is read
  // from the parser's own formula list, not from the formulas passed in.
  const auto run = [&] {
    auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    parser->CalculateRecordFormulas(*formulas, *table.Record, -1);
    return parser->Formulas()->Formula(0)->CalculationState;
  };
  EXPECT_EQ(run(), tfcalcs_Calculated);
  EXPECT_EQ(table.Get("IB"), "-19.87");
  table.Set("CA", "");
  table.Set("MG", "");
  // An analysis that cannot be balanced is not a failed calculation: the formula counts as
  // calculated and -999 is stored as its result.
  EXPECT_EQ(run(), tfcalcs_Calculated);
  EXPECT_EQ(table.Get("IB"), "-999");
  {
    TIonBalanceServiceAbsent absent;
    // Cleared before the run, so that an empty field afterwards proves that nothing was written.
    // Without the service the formula must not count as calculated.
    table.Set("IB", "");
    EXPECT_NE(run(), tfcalcs_Calculated);
    EXPECT_EQ(table.Get("IB"), "");
  }
}

}  // namespace
}  // namespace varnik
