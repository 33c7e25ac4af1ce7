// The diagram points of an evaluated water analysis (mmol(eq)/l): the Piper triangles and
// diamond, the Durov triangles, and the water and genesis types of the genesis diagram.
#include <cmath>
#include <numbers>
#include <string>

#include "charts/hydrochemistry/IonBalance.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Turns the milli-equivalents of one evaluated sample into plot coordinates and a genesis
// classification. The two plot functions add up cations and anions, let SumUsable reject a zero
// sum, form shares and project them onto triangle axes. ClassifyGenesis first picks a water type,
// because the type decides which denominator, shares and genesis ranges apply. The sample must
// have been through EvaluateSample, since shares of mg/l values would be meaningless and the -999
// mark is not filtered here. On a false answer the result struct keeps its former content.
constexpr double kZeroSumLimit = 1e-12;

const double kCos30 = std::cos(std::numbers::pi / 6);
const double kCos60 = std::cos(std::numbers::pi / 3);
const double kSin60 = std::sin(std::numbers::pi / 3);

// A zero denominator would plot an infinite point: the sample is not feasible instead.
bool SumUsable(double sum, std::uint16_t diagramMsg, std::string_view sumText, Datensatz& data,
               TStringList* protocol) {
  if (std::fabs(sum) > kZeroSumLimit) return true;
  data.Durchfuehrbarkeit = 0;
  if (protocol != nullptr)
    protocol->Add(GetResourceTextFmt(kMsgSumIsZero, {GetResourceText(diagramMsg), std::string(sumText)}));
  return false;
}

// Largest accepted ion-balance error as a fraction, stepped by TDS in mmol(eq)/l: a TDS of 8 falls
// in the third step and allows 0.02, that is 2 percent.
double InterpretationLimit(double tds) {
  if (tds <= 5) return 0.005;
  if (tds <= 7.5) return 0.01;
  if (tds <= 10) return 0.02;
  if (tds <= 15) return 0.03;
  return 0.05;
}

struct TGenesisHits {
  std::string List;
  std::int32_t Last = -1;
  void Test(bool hit, std::int32_t type) {
    if (!hit) return;
    if (!List.empty()) List += ", ";
    List += std::to_string(type);
    Last = type;
  }
};

constexpr std::string_view kTypeLines[4] = {
    "* Typ nach Valjasko/Rechlin : Natrium-Karbonat-Typ ",
    "* Typ nach Valjasko/Rechlin/Schirrmeister : Sulfat-Natrium-Typ ",
    "* Typ nach Valjasko/Rechlin/Schirrmeister : Magnesium-Sulfat-Typ",
    "* Typ nach Valjasko/Rechlin/Schirrmeister : Chlorid-Typ",
};

// The first match wins. With ca 3, mg 1, carbonate 2 and so4 1.5, carbonate is below ca + mg = 4,
// and carbonate + so4 = 3.5 is too but still reaches ca, which gives type 3. Ordinary numbers meet
// one of the four tests; 0 is left for NaN input.
std::int32_t WaterType(double ca, double mg, double carbonate, double so4) {
  if (carbonate >= ca + mg) return 1;
  if (ca + mg > carbonate && carbonate + so4 >= ca + mg) return 2;
  if (ca + mg > carbonate + so4 && carbonate + so4 >= ca) return 3;
  if (ca > carbonate + so4) return 4;
  return 0;
}

}  // namespace

bool ComputePiperPoints(Datensatz& ADaten, Piper_Parameter& AResult, TStringList* AProtokoll) {
  const auto v = [&](std::int32_t position) { return ADaten.At(position); };
  const double pH = v(hp_PH);
  const double hydrogen = pH > 0 && pH < 14 ? std::pow(10.0, -pH) : 0;
  const double cations = v(hp_Ca) + v(hp_Mg) + v(hp_Na) + v(hp_K) + v(hp_Fe) + v(hp_Mn) + v(hp_NH4) + hydrogen;
  const double anions = v(hp_HCO3) + v(hp_CO3) + v(hp_Cl) + v(hp_SO4) + v(hp_NO3) + v(hp_NO2);
  if (!SumUsable(cations, kMsgPiperDiagram, "Ca+Mg+Na+K+Fe+Mn+NH4+H", ADaten, AProtokoll) ||
      !SumUsable(anions, kMsgPiperDiagram, "HCO3+CO3+Cl+SO4+NO3+NO2", ADaten, AProtokoll))
    return false;
  const double a = (v(hp_Ca) + v(hp_Fe) + v(hp_Mn)) / cations, b = v(hp_Mg) / cations;
  const double c = (v(hp_SO4) + v(hp_NO3) + v(hp_NO2)) / anions, e = v(hp_Cl) / anions;
  // The factor 0.866 / 1.732 is 0.5, the sideways shift that goes with the Mg share. With a = 0.5
  // and b = 0.2 the point is x = -0.5 - 0.1 - 0.02 = -0.62, y = 0.173; the other cations, 0.3,
  // need no term of their own.
  AResult.x_Kation = -a - b * 0.866 / 1.732 - kPiperGap;
  AResult.y_Kation = b * 0.866;
  AResult.x_Anion = e + c * 0.866 / 1.732 + kPiperGap;
  AResult.y_Anion = c * 0.866;
  AResult.x_Vierstoff = (-a - b + c + e) * 0.5;
  AResult.y_Vierstoff = kSin60 * (c + e + a + b) + kPiperGap;
  return true;
}

bool ComputeDurovPoints(Datensatz& ADaten, Durov_Parameter& AResult, TStringList* AProtokoll) {
  const double ca = ADaten.At(hp_Ca), mg = ADaten.At(hp_Mg), na = ADaten.At(hp_Na);
  const double cl = ADaten.At(hp_Cl), so4 = ADaten.At(hp_SO4), hco3 = ADaten.At(hp_HCO3);
  const double cations = mg + ca + na, anions = cl + so4 + hco3;
  if (!SumUsable(cations, kMsgDurovDiagram, "Mg+Ca+Na", ADaten, AProtokoll) ||
      !SumUsable(anions, kMsgDurovDiagram, "Cl+SO4+HCO3", ADaten, AProtokoll))
    return false;
  const double t1 = mg / cations, t2 = na / cations, u1 = cl / anions, u2 = so4 / anions;
  AResult.x_Kation = -t1 * kCos30;
  AResult.y_Kation = t2 + t1 * kCos60;
  AResult.x_Anion = u1 + u2 * kCos60;
  // The + 1 lifts the anion triangle above the cation triangle, whose y values end at 1.
  AResult.y_Anion = u2 * kCos30 + 1;
  return true;
}

bool ClassifyGenesis(Datensatz& ADaten, Valjasko_Parameter& AResult, TStringList* AProtokoll) {
  const double ca = ADaten.At(hp_Ca), mg = ADaten.At(hp_Mg), na = ADaten.At(hp_Na), k = ADaten.At(hp_K);
  const double carbonate = ADaten.At(hp_HCO3) + ADaten.At(hp_CO3), cl = ADaten.At(hp_Cl), so4 = ADaten.At(hp_SO4);
  std::int32_t interpretation = 0;
  if (ADaten.Durchfuehrbarkeit == 2)
    interpretation = std::fabs(ADaten.Fehler) <= InterpretationLimit(ADaten.TDS) ? 1 : 0;
  const std::int32_t type = WaterType(ca, mg, carbonate, so4);
  double x = 0, y = 0;
  TGenesisHits hits;
  if (type == 1) {
    // The denominator is the carbonate left over after Ca and Mg, plus Cl and SO4. For carbonate
    // 6, ca + mg 3, so4 0.25 and cl 1.75 it is 5: a = 0.6 and b = 0.05, which hits genesis type 6.
    const double d1 = carbonate + cl + so4 - ca - mg;
    if (!SumUsable(d1, kMsgFormationDiagram, "HCO3+CO3+Cl+SO4-Ca-Mg", ADaten, AProtokoll)) return false;
    const double a = (carbonate - ca - mg) / d1, b = so4 / d1;
    x = -a * kCos30;
    y = b + a * kCos60;
    hits.Test(a >= 0.5 && a <= 0.8 && b <= 0.1, 6);
  } else if (type == 2) {
    if (!SumUsable(cl + so4, kMsgFormationDiagram, "Cl+SO4", ADaten, AProtokoll)) return false;
    const double a = (ca + mg - carbonate) / (cl + so4), b = so4 / (cl + so4);
    x = a;
    y = b;
    hits.Test(a >= 0.8, 1);
    hits.Test(a >= 0.45 && b >= 0.65 && b <= 0.85, 2);
    hits.Test(a >= 0.15 && b >= 0.5 && b <= 0.65, 3);
    hits.Test(b <= 0.65 && a >= 0.4 && a <= 0.6, 4);
  } else if (type == 3) {
    if (!SumUsable(mg + na + k, kMsgFormationDiagram, "Mg+Na+K", ADaten, AProtokoll)) return false;
    const double a = mg / (mg + na + k), b = (carbonate + so4 - ca) / (mg + na + k);
    x = a;
    y = b;
    hits.Test(b >= 0.4 && a >= 0.4 && a <= 0.6, 4);
    hits.Test(b <= 0.4 && a >= 0.4 && a <= 0.6, 5);
  } else if (type == 4) {
    const double d4 = na + k + ca + mg - carbonate - so4;
    if (!SumUsable(d4, kMsgFormationDiagram, "Na+K+Ca+Mg-HCO3-CO3-SO4", ADaten, AProtokoll)) return false;
    const double a = mg / d4, b = (ca - carbonate - so4) / d4;
    x = a + b * kCos60;
    y = -b * kCos30;
    hits.Test(b <= 0.2 && a <= 0.1, 7);
    // This range is given in plot coordinates, so x and y must be set before the test.
    hits.Test(y >= -0.1 && x >= 0.4 && x <= 0.6, 5);
    hits.Test(b <= 0.7 && a <= 0.7, 8);
  }
  if (AProtokoll != nullptr) {
    if (type >= 1) AProtokoll->Add(std::string(kTypeLines[type - 1]));
    AProtokoll->Add(hits.Last >= 0 ? "* Genese-Typ nach Rechlin : " + hits.List
                                   : std::string("* kein markanter Genese-Typ nach Rechlin "));
    AProtokoll->Add(interpretation == 1
                        ? "* Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ vorhanden"
                        : "* keine Interpretationsicherheit für Valjasko-Diagramm und Genese-Typ !");
  }
  AResult = Valjasko_Parameter{x, y, type, interpretation, hits.Last};
  return true;
}

}  // namespace varnik
