// The water-analysis evaluation of the hydrochemical charts: the parameter links (360, 361), the
// evaluation's cases with their protocol lines in the three modes, the diagram points and the
// genesis classification, the plausibility path over fixed fields and the formulas' "%IONB".
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Formulas.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/IonBalance.h"
#include "charts/hydrochemistry/IonBalanceMacroService.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

class IonBalanceTest : public TChartTest {
 protected:
  IonBalanceTest() : TChartTest("ionbalance") {}
  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
};

using TSample = std::map<std::int32_t, double>;  // position -> value as read

Datensatz SampleOf(const TSample& values) {
  Datensatz data;
  for (const auto& [position, value] : values) data.At(position) = value;
  return data;
}

// Ca 40, Mg 12, Na 23, K 4, HCO3 183, Cl 35, SO4 48 mg/l at pH 7.5, no minor compounds.
TSample CompleteMajors() {
  return {{hp_Ca, 40}, {hp_Mg, 12}, {hp_Na, 23}, {hp_K, 4}, {hp_HCO3, 183}, {hp_Cl, 35}, {hp_SO4, 48}, {hp_PH, 7.5}};
}
TSample Without(TSample sample, std::initializer_list<std::int32_t> positions) {
  for (std::int32_t position : positions) sample.erase(position);
  return sample;
}
[[maybe_unused]] TSample With(TSample sample, std::initializer_list<std::pair<const std::int32_t, double>> values) {
  for (const auto& [position, value] : values) sample[position] = value;
  return sample;
}

struct TEvaluated {
  Datensatz Data;
  std::vector<std::string> Lines;
  double OutValue = 0;
};

TEvaluated Evaluate(const TSample& sample, std::uint8_t mode, bool useIonBalance = true) {
  TEvaluated result{SampleOf(sample), {}, 0};
  TStringList protocol;
  result.OutValue = EvaluateSample(result.Data, &protocol, mode, useIonBalance);
  result.Lines = protocol.Lines();
  return result;
}

// The texts the protocols are made of (English message texts).
const std::string kComplete = "Major compounds fully analysed (Ca,Mg,Na,K,HCO3/CO3,Cl,SO4)";
const std::string kCompleteT = "* Major compounds\t" + kComplete;
const std::string kNoMinors = "Minor compounds not analysed :Fe, Mn, NH4, NO3, NO2, PO4(o)";
const std::string kNoMinorsT = "* Minor compounds missing\t" + kNoMinors;
const std::string kMinorsCompact = "Fe, Mn, NH4, NO3, NO2, PO4(o)";
const std::string kIBError = "Ion balance error in % : ";
const std::string kPlausible = "Ion balance error plausible (after DVWK 1992)";
const std::string kPlausibleT = "* Ion balance plausible\t" + kPlausible;
const std::string kImplausible = "Ion balance error implausible (after DVWK 1992)";
const std::string kImplausibleT = "* Ion balance implausible\t" + kImplausible;
const std::string kImpossible = "Evaluation of ion balance impossible - interpretation uncertain";
const std::string kImpossibleT = "* Ion balance cannot be evaluated\t" + kImpossible;
const std::string kMissing = "Major compound not analysed :";
const std::string kMissingT = "* Major compounds missing\t" + kMissing;
const std::string kEstimated = ": estimated concentration using the ionic balance in mmol(eq)/l :";
const std::string kEstimatedT = "* Estimation via ion balance\t";
const std::string kRule = "_____________________________";
const std::string kContradictory = "Contradictory parameters :";

struct TProtocolCase {
  const char* Case;
  TSample Sample;
  std::int32_t Durchfuehrbarkeit;
  double OutValue;  // mode 1 and 2, rounded to 2 decimals
  std::vector<std::string> Mode0, Mode1, Mode2;
};

std::vector<TProtocolCase> ProtocolCases() {
  const TSample complete = CompleteMajors();
  const TSample noCarbonate = Without(complete, {hp_HCO3});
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

TEST_F(IonBalanceTest, EvaluationCasesWriteTheirProtocolInEachMode) {
  for (const TProtocolCase& c : ProtocolCases()) {
    const TEvaluated plain = Evaluate(c.Sample, hpm_Text);
    EXPECT_EQ(plain.Data.Durchfuehrbarkeit, c.Durchfuehrbarkeit) << c.Case;
    EXPECT_EQ(plain.Lines, c.Mode0) << c.Case;
    EXPECT_EQ(plain.OutValue, -999) << c.Case;  // mode 0 has no out-value
    const TEvaluated tabbed = Evaluate(c.Sample, hpm_Tabbed);
    EXPECT_EQ(tabbed.Lines, c.Mode1) << c.Case;
    EXPECT_NEAR(tabbed.OutValue, c.OutValue, 0.005) << c.Case;
    const TEvaluated compact = Evaluate(c.Sample, hpm_Compact);
    EXPECT_EQ(compact.Lines, c.Mode2) << c.Case;
    EXPECT_NEAR(compact.OutValue, c.OutValue, 0.005) << c.Case;
    if (c.Durchfuehrbarkeit == 0) {
      EXPECT_EQ(plain.Data.Fehler, -999) << c.Case;
      EXPECT_EQ(plain.Data.TDS, -999) << c.Case;
    }
  }
}

}  // namespace
}  // namespace varnik
