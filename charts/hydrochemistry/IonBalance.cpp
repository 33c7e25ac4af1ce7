// The 22 hydrochemical parameters and the evaluation of one water analysis.
#include "charts/hydrochemistry/IonBalance.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Converts one sample from mg/l to milli-equivalents and judges its completeness and consistency,
// in the fixed order run by EvaluateSample. Presence is taken from the raw values first, because
// later steps overwrite them. Carbonate substitution yields mg/l and so has to come before the
// conversion, while the estimate of a missing compound needs charge sums and has to come after it.
// The steps share the sample, the presence array and the log, from which the protocol is written
// at the end. The tables are looked up by position - 1, so their order must follow THydroPosition.
const std::array<TChartParam, kHydroParamCount> kHydroChartParams{{
    {0, 0, "Ca", "WAS:CA"},       {1, 0, "Mg", "WAS:MG"},       {2, 0, "Na", "WAS:NA"},
    {3, 0, "K", "WAS:K"},         {4, 0, "HCO3", "WAS:HCO3"},   {5, 0, "CO3", "WAS:CO3"},
    {6, 0, "Cl", "WAS:CL"},       {7, 0, "SO4", "WAS:SO4"},     {8, 0, "Fe", "WAS:FE_G"},
    {9, 0, "Mn", "WAS:MN"},       {10, 0, "NH4", "WAS:NH4"},    {11, 0, "NO3", "WAS:NO3"},
    {12, 0, "NO2", "WAS:NO2"},    {13, 0, "PO4", "WAS:PO4"},    {14, 3379, "", "WAS:AR"},
    {15, 3380, "", "WAS:PH"},     {16, 3381, "", "WAS:MWERT"},  {17, 3382, "", "WAS:PWERT"},
    {18, 3383, "", "WAS:KH"},     {19, 3384, "", "WAS:GH"},     {20, 3385, "", "WAS:CSV_MN"},
    {21, 3386, "", "WAS:LEITF"},
}};

const std::array<std::string_view, kHydroParamCount> kHydroProtocolNames{
    "Ca",  "Mg",  "Na",     "K",              "HCO3", "CO3",    "Cl",     "SO4", "Fe",  "Mn",  "NH4",
    "NO3", "NO2", "PO4(o)", "Abdampfrückst.", "pH",   "m-Wert", "p-Wert", "°KH", "°GH", "CSV", "el. Leitf."};

// Factors from mg/l to mmol(eq)/l: 100 mg/l Ca becomes 4.99. EvaluateSample also divides by
// entries 4 and 5 to get HCO3 and CO3 back in mg/l.
const std::array<double, kHydroIonCount> kHydroMmolFactors{0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0333, 0.0282,
                                                           0.0208, 0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316};

// Index is the 1-based position, whereas the ids in kHydroChartParams start at 0. UnitFaktor is
// set for the 14 ions only.
const std::array<TFieldLink, kHydroParamCount> kHydroFieldLinks{{
    {1, "CA", true},      {2, "MG", true},     {3, "NA", true},      {4, "K", true},     {5, "HCO3", true},
    {6, "CO3", true},     {7, "CL", true},     {8, "SO4", true},     {9, "FE_G", true},  {10, "MN", true},
    {11, "NH4", true},    {12, "NO3", true},   {13, "NO2", true},    {14, "PO4_O", true}, {15, "AR", false},
    {16, "PH", false},    {17, "MWERT", false}, {18, "PWERT", false}, {19, "KH", false},  {20, "GH", false},
    {21, "CSV_MN", false}, {22, "LEITF", false},
}};

// One position can have several substitute fields. The factors for the nitrogen fields are mass
// ratios of the ion to its nitrogen: 10 mg/l NO3_N correspond to 44.29 mg/l NO3.
const std::array<TFieldSubst, 8> kHydroFieldSubsts{{
    {9, "FE_3", 1.0},
    {9, "FE_2", 1.0},
    {11, "NH4_N", 1.286},
    {12, "NO3_N", 4.429},
    {13, "NO2_N", 3.286},
    {14, "PO4_O_P", 3.067},
    {14, "PO4_G", 1.0},
    {14, "PO4_G_P", 3.067},
}};

bool TCarbonatePlausiMatrix::AllTrue() const {
  for (bool cell : FCells)
    if (!cell) return false;
  return true;
}

namespace {

constexpr double kPresenceLimit = 1e-12;
// Applied as a relative limit by Deviates, but as an absolute difference where CO3 (mg/l) or the
// HCO3 + CO3 sum (mmol(eq)/l) is compared.
constexpr double kCarbonateLimit = 0.02;
constexpr double kHardnessLimit = 0.05;
constexpr double kMinorPlaceholder = 0.00001;

// CO3 is in neither list, so a sample without it loses no score and is not reported as incomplete.
constexpr std::array<std::int32_t, 7> kMajorPositions{hp_Ca, hp_Mg, hp_Na, hp_K, hp_HCO3, hp_Cl, hp_SO4};
constexpr std::array<std::int32_t, 6> kMinorPositions{hp_Fe, hp_Mn, hp_NH4, hp_NO3, hp_NO2, hp_PO4};

using TPresence = std::array<bool, kHydroParamCount + 1>;  // by position

// Maps -99 to 0 and -0.5 to 0.5. Values of -100 and below pass unchanged, so the -999 mark
// survives.
double CleanValue(double value) {
  if (value > -100 && value < -50) value = 0;
  if (value > -50 && value < 0) value = -value;
  return value;
}

// Equal within a relative 1e-12, at least 1e-12 absolute.
bool NearlyEqual(double a, double b) {
  return std::fabs(a - b) <= std::max(kPresenceLimit, kPresenceLimit * std::max(std::fabs(a), std::fabs(b)));
}

void AppendListEntry(std::string& list, std::string_view name) {
  if (!list.empty()) list += ", ";
  list += name;
}

std::string_view ProtocolName(std::int32_t position) { return kHydroProtocolNames[static_cast<std::size_t>(position - 1)]; }

// The missing mark never enters a sum.
double SumOf(const Datensatz& data, std::initializer_list<std::int32_t> positions) {
  double sum = 0;
  for (std::int32_t position : positions)
    if (data.At(position) != kHydroMissing) sum += data.At(position);
  return sum;
}

// Without the presence test a pH of 0, which stands for not analysed, would add 10^0 = 1 to the
// cations.
double HydrogenIon(const Datensatz& data, const TPresence& present) {
  return present[hp_PH] ? std::pow(10.0, -data.At(hp_PH)) : 0;
}

double CationSum(const Datensatz& data, const TPresence& present) {
  return SumOf(data, {hp_Ca, hp_Mg, hp_Na, hp_K, hp_Fe, hp_Mn, hp_NH4}) + HydrogenIon(data, present);
}

double AnionSum(const Datensatz& data) { return SumOf(data, {hp_HCO3, hp_CO3, hp_Cl, hp_SO4, hp_NO3, hp_NO2, hp_PO4}); }

// A value of 0 counts as not analysed. Slot 0 stays unused, so the array can be indexed by
// position directly.
TPresence FindPresence(const Datensatz& data) {
  TPresence present{};
  for (std::int32_t position = 1; position <= kHydroParamCount; ++position) {
    const double value = data.At(position);
    present[static_cast<std::size_t>(position)] =
        position == hp_PH ? value > 0 && value <= 14 : std::fabs(value) > kPresenceLimit;
  }
  return present;
}

// Relative deviation of an analysed value from a computed one.
bool Deviates(double analysed, double computed) {
  // The analysed value is the divisor, so callers check its presence first.
  return std::fabs(analysed - computed) / analysed > kCarbonateLimit;
}

// The cases split at p = m / 2. With m = 5 and p = 1, HCO3 is (5 - 2) * 61 = 183 and CO3 is 60.06;
// with p = 4 no HCO3 is left and CO3 is (5 - 4) * 60.06. The blocks are not exclusive: p = m also
// meets p > m * 0.5, so the p = m block has to stay last to overwrite that result.
void ComputeCarbonateFromMP(double m, double p, TCarbonateCandidates& candidates) {
  if (p > 0 && p < m * 0.5) {
    candidates.HCO3_mp = (m - 2 * p) * 61;
    candidates.CO3_mp = p * 60.06;
    candidates.OH_mp = 0;
  }
  if (p > 0 && m > 0 && NearlyEqual(p, m * 0.5)) {
    candidates.HCO3_mp = 0;
    candidates.CO3_mp = p * 60.06;
    candidates.OH_mp = 0;
  }
  if (p > m * 0.5) {
    candidates.HCO3_mp = 0;
    candidates.CO3_mp = (m - p) * 60.06;
    candidates.OH_mp = 2 * p - m;
  }
  if (NearlyEqual(p, m)) {
    candidates.HCO3_mp = 0;
    candidates.CO3_mp = 0;
    candidates.OH_mp = m * 17;
  }
}

void CheckCarbonateConsistency(const Datensatz& data, const TPresence& present, bool withMP, bool withM,
                               const TCarbonateCandidates& candidates, TCarbonatePlausiMatrix& cells) {
  const double hco3 = data.At(hp_HCO3), co3 = data.At(hp_CO3), m = data.At(hp_MWert), kh = data.At(hp_KH);
  if (present[hp_HCO3] && present[hp_CO3]) {
    if (withMP) {
      if (Deviates(hco3, candidates.HCO3_mp)) cells.Clear(1, 1);
      if (std::fabs(co3 - candidates.CO3_mp) > kCarbonateLimit) cells.Clear(1, 2);
    }
    if (withM && Deviates(hco3, candidates.HCO3_m)) cells.Clear(1, 3);
    // KH is set against both ions together, hence the sum in equivalents. HCO3 122 and CO3 30 give
    // 2.000; KH 8.4 gives 183.12 mg/l or 3.003, and 2.000 + 0.999 is within 0.02 of that.
    if (present[hp_KH] &&
        std::fabs(hco3 * kHydroMmolFactors[4] + co3 * kHydroMmolFactors[5] - candidates.HCO3_KH * kHydroMmolFactors[4]) >
            kCarbonateLimit)
      cells.Clear(1, 4);
  } else if (present[hp_HCO3]) {
    if (withMP && Deviates(hco3, candidates.HCO3_mp)) cells.Clear(2, 1);
    if (withM && Deviates(hco3, candidates.HCO3_m)) cells.Clear(2, 3);
    if (present[hp_KH] && Deviates(hco3, candidates.HCO3_KH)) cells.Clear(2, 4);
  }
  if (present[hp_MWert] && present[hp_KH] && std::fabs(m * 2.8 - kh) / (m * 2.8) > kCarbonateLimit) cells.Clear(2, 1);
}

void SubstituteCarbonate(Datensatz& data, TPresence& present, TCarbonateCandidates& candidates, TDiagramInfoLog& log) {
  double& m = data.At(hp_MWert);
  double& p = data.At(hp_PWert);
  double& kh = data.At(hp_KH);
  // Analysed carbonate takes the highest rank, which the branches below do not lower. They still
  // compute their candidates, because the consistency check compares them with the analysis.
  if (present[hp_HCO3] || present[hp_CO3]) log.Karbonat_Subst = 4;
  const bool withMP = present[hp_MWert] && present[hp_PWert] && p > 0;
  const bool withM = present[hp_MWert] && (!present[hp_PWert] || p == 0);
  if (withMP) {
    m = CleanValue(m);
    p = CleanValue(p);
    if (log.Karbonat_Subst != 4) log.Karbonat_Subst = 3;
    ComputeCarbonateFromMP(m, p, candidates);
  }
  if (withM) {
    m = CleanValue(m);
    candidates.HCO3_m = m * 61;
    if (log.Karbonat_Subst < 3) log.Karbonat_Subst = 2;
  }
  if (present[hp_KH]) {
    kh = CleanValue(kh);
    candidates.HCO3_KH = kh * 21.8;
    if (log.Karbonat_Subst < 2) log.Karbonat_Subst = 1;
  }
  // Has to run before the gaps are filled below; afterwards a computed value would be compared
  // with itself.
  CheckCarbonateConsistency(data, present, withMP, withM, candidates, log.Karbonat_Subst_Plausi);
  if (!present[hp_HCO3]) {
    for (double candidate : {candidates.HCO3_mp, candidates.HCO3_KH, candidates.HCO3_m})
      if (candidate != kCarbonateNotComputed) {
        data.At(hp_HCO3) = candidate;
        break;
      }
  }
  if (!present[hp_CO3] && candidates.CO3_mp != kCarbonateNotComputed) data.At(hp_CO3) = candidates.CO3_mp;
  // CheckCompleteness relies on this update: without it a substituted HCO3 would be overwritten
  // with -999 and counted as missing.
  if (data.At(hp_HCO3) > 0) present[hp_HCO3] = true;
  if (data.At(hp_CO3) > 0) present[hp_CO3] = true;
}

// The score 6 less 1 per missing major compound (0.5 for Na and K); exactly one of Na and K
// missing (5.5) counts as one estimated compound.
void CheckCompleteness(Datensatz& data, const TPresence& present, bool AUseIonBalance, TDiagramInfoLog& log) {
  double score = 6;
  std::string majors, minors;
  for (std::int32_t position : kMajorPositions) {
    // With the ion balance off nothing counts as missing: the score stays 6 and the sample is
    // rated 2.
    if (AUseIonBalance && !present[static_cast<std::size_t>(position)]) {
      data.At(position) = kHydroMissing;
      AppendListEntry(majors, ProtocolName(position));
      score -= position == hp_Na || position == hp_K ? 0.5 : 1;
    } else {
      data.At(position) = CleanValue(data.At(position));
    }
  }
  for (std::int32_t position : kMinorPositions) {
    if (AUseIonBalance && !present[static_cast<std::size_t>(position)]) {
      data.At(position) = kMinorPlaceholder;
      AppendListEntry(minors, ProtocolName(position));
    } else {
      data.At(position) = CleanValue(data.At(position));
    }
  }
  // Ca alone missing, or Na and K together, gives 5 and can still be estimated; Ca and K missing
  // gives 4.5 and is not feasible.
  if (score < 5) {
    data.Durchfuehrbarkeit = 0;
    log.fehlend_hauptinhalte = majors;
  } else if (score < 6) {
    data.Durchfuehrbarkeit = 1;
    log.fehlend_hauptinhalte = majors;
  } else {
    data.Durchfuehrbarkeit = 2;
  }
  log.Nebeninhalte_vollst = minors.empty();
  log.fehlend_nebeninhalte = minors;
}

// The mark is left out because -999 * 0.0499 = -49.85 would no longer be recognised as missing.
void ConvertToMilliEquivalents(Datensatz& data) {
  for (std::int32_t position = 1; position <= kHydroIonCount; ++position)
    if (data.At(position) != kHydroMissing) data.At(position) *= kHydroMmolFactors[static_cast<std::size_t>(position - 1)];
}

// Closes the charge balance with the one missing compound, which is found by the negative sign of
// its mark. With anions 8 and the other cations 5, a missing Ca becomes 3. If Na and K are both
// missing, K is set to 0 and Na takes the whole difference, logged as total alkalis. K missing
// alone is set to 0 and not balanced.
void EstimateMissingMainIon(Datensatz& data, const TPresence& present, TDiagramInfoLog& log) {
  for (std::int32_t position = hp_Ca; position <= hp_SO4; ++position) {
    double& value = data.At(position);
    if (value >= 0) continue;
    value = 0;
    if (position == hp_Na && !present[hp_K]) data.At(hp_K) = 0;
    const double anions = AnionSum(data), cations = CationSum(data, present);
    if (position == hp_HCO3 || position == hp_CO3 || position == hp_Cl || position == hp_SO4) value = cations - anions;
    else if (position != hp_K) value = anions - cations;
    log.subst_Hauptinhalt_plausi = true;
    log.substituierter_Hauptinhalt = present[hp_Na] || present[hp_K] ? std::string(ProtocolName(position))
                                                                      : GetResourceText(kMsgTotalAlkalis);
    log.subst_Hauptinhalt_wert = value;
    // A missing Ca with anions 5 and other cations 6 would come out as -1. The log keeps that
    // number, but the sample gets the mark back and becomes not feasible, so ComputeIonBalance
    // leaves it alone.
    if (value < 0) {
      value = kHydroMissing;
      data.Durchfuehrbarkeit = 0;
      log.subst_Hauptinhalt_plausi = false;
    }
    return;
  }
}

void CheckTotalHardness(const Datensatz& data, TDiagramInfoLog& log) {
  log.Gesamthaerte_plausi = true;
  const double ca = data.At(hp_Ca), mg = data.At(hp_Mg), gh = data.At(hp_GH);
  if (ca > 0 && mg > 0 && gh > 0) {
    const double deviation = ((ca + mg) * 2.8 - gh) / gh;
    if (std::fabs(deviation) > kHardnessLimit) {
      log.Gesamthaerte_plausi = false;
      log.Gesamthaerte_fehler = deviation;
    }
  }
}

void ComputeIonBalance(Datensatz& data, const TPresence& present, TDiagramInfoLog& log) {
  if (data.Durchfuehrbarkeit <= 0) return;
  data.TDS = 0;
  for (std::int32_t position = 1; position <= kHydroIonCount; ++position)
    if (data.At(position) != kHydroMissing) data.TDS += data.At(position);
  data.Plausibility = 0;
  data.Fehler = kHydroMissing;
  // An empty analysis (the ion balance off, nothing analysed) has no error to compute.
  if (data.Durchfuehrbarkeit != 2 || data.TDS <= 0) return;
  // The difference is related to half the ion sum. Cations 5.1 and anions 4.9 give 0.2 / (10 *
  // 0.5) = 0.04, which is implausible because a TDS of 5 or more allows only 0.02.
  data.Fehler = (CationSum(data, present) - AnionSum(data)) / (data.TDS * 0.5);
  const double limit = data.TDS < 5 ? 0.05 : 0.02;
  log.Ionenbilanz_plausi = std::fabs(data.Fehler) < limit;
  data.Plausibility = log.Ionenbilanz_plausi ? 1 : 0;
}

}  // namespace

double EvaluateSample(Datensatz& ADaten, TStringList* AProtokoll, std::uint8_t APModus, bool AUseIonBalance) {
  TPresence present = FindPresence(ADaten);
  ADaten.Plausibility = 0;
  TCarbonateCandidates candidates;
  TDiagramInfoLog log;
  if (AUseIonBalance) SubstituteCarbonate(ADaten, present, candidates, log);
  CheckCompleteness(ADaten, present, AUseIonBalance, log);
  log.Hauptinhalte_vollst = ADaten.Durchfuehrbarkeit;
  ConvertToMilliEquivalents(ADaten);
  if (ADaten.Durchfuehrbarkeit == 1) EstimateMissingMainIon(ADaten, present, log);
  CheckTotalHardness(ADaten, log);
  ComputeIonBalance(ADaten, present, log);
  // Covers both a sample with too many gaps and a failed estimate, so neither reports a TDS or an
  // error.
  if (ADaten.Durchfuehrbarkeit == 0) {
    ADaten.Fehler = kHydroMissing;
    ADaten.TDS = kHydroMissing;
  }
  log.Ionenbilanzfehler = ADaten.Fehler;
  if (AProtokoll != nullptr)
    WriteEvaluationProtocol(log, candidates, ADaten.At(hp_HCO3) / kHydroMmolFactors[4],
                            ADaten.At(hp_CO3) / kHydroMmolFactors[5], *AProtokoll, APModus);
  if (APModus == hpm_Text || ADaten.Fehler == kHydroMissing) return kHydroMissing;
  return ADaten.Fehler * 100;
}

}  // namespace varnik
