// The evaluation of one water analysis for the hydrochemical charts: the 22 parameters, carbonate
// substitution, completeness, milli-equivalents, estimation of a missing major compound,
// hardness and ion balance with their protocol, and the Piper, Durov and genesis points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TStringList;

inline constexpr std::int32_t kHydroParamCount = 22;
inline constexpr std::int32_t kHydroIonCount = 14;  // positions 1..14 are ions in mg/l
// A value that was not analysed or not computed.
inline constexpr double kHydroMissing = -999;
// The gap between the Piper triangles and the diamond, shared with the Piper template.
inline constexpr double kPiperGap = 0.02;

// Positions 1..22 of the evaluation (the parameter row is the position - 1).
enum THydroPosition : std::int32_t {
  hp_Ca = 1, hp_Mg, hp_Na, hp_K, hp_HCO3, hp_CO3, hp_Cl, hp_SO4, hp_Fe, hp_Mn, hp_NH4, hp_NO3, hp_NO2, hp_PO4,
  hp_AR, hp_PH, hp_MWert, hp_PWert, hp_KH, hp_GH, hp_CSV, hp_Leitf
};

struct TChartParam {
  std::int32_t ID;
  std::uint16_t SI_Res;  // 0: SI_Name is the display name
  std::string_view SI_Name;
  std::string_view VarnikParamName;
};
extern const std::array<TChartParam, kHydroParamCount> kHydroChartParams;
// By position - 1.
extern const std::array<std::string_view, kHydroParamCount> kHydroProtocolNames;
extern const std::array<double, kHydroIonCount> kHydroMmolFactors;

struct TFieldLink {
  std::int32_t Index;
  std::string_view FName;
  bool UnitFaktor;
};
struct TFieldSubst {
  std::int32_t Index;
  std::string_view FName;
  double MmolFaktor;
};
extern const std::array<TFieldLink, kHydroParamCount> kHydroFieldLinks;
extern const std::array<TFieldSubst, 8> kHydroFieldSubsts;

// One sample; a missing value is -999.
struct Datensatz {
  std::array<double, kHydroParamCount> Param{};  // by position - 1
  double TDS = 0;
  double Fehler = 0;
  std::int32_t Durchfuehrbarkeit = 0;
  std::int32_t Plausibility = 0;

  double& At(std::int32_t position) { return Param[position - 1]; }
  double At(std::int32_t position) const { return Param[position - 1]; }
};

struct Piper_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0, x_Vierstoff = 0, y_Vierstoff = 0;
};
struct Durov_Parameter {
  double x_Kation = 0, y_Kation = 0, x_Anion = 0, y_Anion = 0;
};
struct Valjasko_Parameter {
  double x = 0, y = 0;
  std::int32_t Typ = 0;
  std::int32_t Interpretation = 0;
  std::int32_t Genese_typ = -1;
};

// The carbonate values from m-value, p-value and carbonate hardness (mg/l); -99 until computed.
inline constexpr double kCarbonateNotComputed = -99;
struct TCarbonateCandidates {
  double HCO3_mp = kCarbonateNotComputed, HCO3_m = kCarbonateNotComputed, HCO3_KH = kCarbonateNotComputed;
  double CO3_mp = kCarbonateNotComputed, OH_mp = kCarbonateNotComputed;
};

// Consistency of the carbonate values, rows 1..3 by columns 1..4; true = consistent.
class TCarbonatePlausiMatrix {
 public:
  bool operator()(std::int32_t row, std::int32_t column) const { return FCells[Index(row, column)]; }
  void Clear(std::int32_t row, std::int32_t column) { FCells[Index(row, column)] = false; }
  bool AllTrue() const;

 private:
  static std::size_t Index(std::int32_t row, std::int32_t column) {
    return static_cast<std::size_t>((row - 1) * 4 + column - 1);
  }
  std::array<bool, 12> FCells{true, true, true, true, true, true, true, true, true, true, true, true};
};

// The findings of one evaluation that its protocol is written from.
struct TDiagramInfoLog {
  // The completeness found before the estimation: a failed estimate still reports as 1.
  std::int32_t Hauptinhalte_vollst = 0;
  bool Nebeninhalte_vollst = true;
  std::string fehlend_hauptinhalte;
  std::string fehlend_nebeninhalte;
  std::int32_t Karbonat_Subst = 0;
  std::string substituierter_Hauptinhalt;
  bool subst_Hauptinhalt_plausi = false;
  double subst_Hauptinhalt_wert = 0;
  double Ionenbilanzfehler = kHydroMissing;
  bool Ionenbilanz_plausi = false;
  TCarbonatePlausiMatrix Karbonat_Subst_Plausi;
  bool Gesamthaerte_plausi = true;
  double Gesamthaerte_fehler = 0;
};

// Protocol modes: 0 plain text, 1 tabbed, 2 compact.
enum THydroProtocolMode : std::uint8_t { hpm_Text, hpm_Tabbed, hpm_Compact };

// Evaluates ADaten in place (mg/l in, mmol(eq)/l out) and appends the protocol lines to AProtokoll
// when one is given. The answer is the out-value of modes 1 and 2: the ion-balance error in
// percent, -999 when it was not computed; mode 0 answers -999.
double EvaluateSample(Datensatz& ADaten, TStringList* AProtokoll, std::uint8_t APModus, bool AUseIonBalance);

// Appends the protocol lines of one evaluation; HCO3mgl and CO3mgl are the sample's values in mg/l.
void WriteEvaluationProtocol(const TDiagramInfoLog& ALog, const TCarbonateCandidates& ACarbonate, double HCO3mgl,
                             double CO3mgl, TStringList& AProtokoll, std::uint8_t APModus);

// The diagram points of an evaluated sample. A sum that is 0 makes the sample not feasible
// (Durchfuehrbarkeit 0, no point) and appends one line to AProtokoll; the answer then is false.
bool ComputePiperPoints(Datensatz& ADaten, Piper_Parameter& AResult, TStringList* AProtokoll);
bool ComputeDurovPoints(Datensatz& ADaten, Durov_Parameter& AResult, TStringList* AProtokoll);
// With its German protocol lines.
bool ClassifyGenesis(Datensatz& ADaten, Valjasko_Parameter& AResult, TStringList* AProtokoll);

}  // namespace varnik
