// The protocol of one water-analysis evaluation in its three modes: plain text, tabbed (one
// finding per line, its heading before a tab) and compact (two lines: not analysed, estimated).
#include <string>

#include "charts/hydrochemistry/IonBalance.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Translates the findings of one evaluation into lines appended to the caller's list.
// WriteEvaluationProtocol picks the compact or the full writer by mode and then adds the
// contradictions, which come last in each mode. Nothing is evaluated again here: texts are chosen
// from the codes and flags in the log, and the figures come from the log, the carbonate candidates
// and the two mg/l values passed in. Message texts are fetched by id, while the line breaks and
// tabs that give a mode its layout are added here.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kContradictionRule = "_____________________________";

// Two decimals, so callers multiply fractions by 100 first: an error of 0.0123 is passed as 1.23.
std::string N(double value) { return FloatToStrFixedPoint(value, 2); }
std::string Msg(std::uint16_t id) { return GetResourceText(id); }

// Mode 0 writes the text alone, mode 1 the heading, a tab and the text.
void AddFinding(TStringList& lines, std::uint8_t mode, const std::string& heading, const std::string& text) {
  lines.Add(mode == hpm_Tabbed ? heading + "\t" + text : text);
}

// Mode 2: X joins line k with ",", an empty line gets the prefix and a blank first.
void AppendCompact(TStringList& lines, std::int32_t line, std::uint16_t prefix, const std::string& entry) {
  // Entries can be lists themselves: "Ca" followed by "Fe, Mn" gives "Ca,Fe, Mn" after the prefix.
  const std::string& current = lines[line];
  lines.Put(line, current.empty() ? Msg(prefix) + " " + entry : current + "," + entry);
}

void WriteCompact(const TDiagramInfoLog& log, TStringList& lines) {
  // Both lines are added even if nothing is missing, so a compact protocol has them at fixed
  // places, empty where there is nothing to report.
  lines.Add("");
  lines.Add("");
  // The two lines just appended, so that an earlier protocol in the list stays as it was.
  const std::int32_t notAnalysed = lines.Count() - 2, estimated = lines.Count() - 1;
  if (log.Hauptinhalte_vollst == 0 || log.Hauptinhalte_vollst == 1)
    AppendCompact(lines, notAnalysed, kMsgNotAnalysedLabel, log.fehlend_hauptinhalte);
  if (log.Hauptinhalte_vollst == 1 && log.subst_Hauptinhalt_plausi)
    AppendCompact(lines, estimated, kMsgEstimated, log.fehlend_hauptinhalte);
  // Comes after the major compounds so that the minor ones are joined behind them; with complete
  // majors they open the line and bring the prefix.
  if (!log.Nebeninhalte_vollst) AppendCompact(lines, notAnalysed, kMsgNotAnalysedLabel, log.fehlend_nebeninhalte);
}

void WriteFindings(const TDiagramInfoLog& log, const TCarbonateCandidates& carbonate, TStringList& lines,
                   std::uint8_t mode) {
  const std::int32_t complete = log.Hauptinhalte_vollst;
  if (complete == 0 || complete == 1)
    AddFinding(lines, mode, Msg(kMsgMajorsMissingHeading), Msg(kMsgMajorsMissing) + log.fehlend_hauptinhalte);
  if (complete == 1 && log.subst_Hauptinhalt_plausi)
    AddFinding(lines, mode, Msg(kMsgEstimationHeading),
               log.fehlend_hauptinhalte + Msg(kMsgEstimatedValue) + N(log.subst_Hauptinhalt_wert));
  // A failed estimate still arrives here with completeness 1, because that number was stored
  // before the estimation. Only the plausibility flag tells the two outcomes apart.
  if (complete == 1 && !log.subst_Hauptinhalt_plausi)
    AddFinding(lines, mode, Msg(kMsgEstimationFalseHeading) + " " + Msg(kMsgIsFalse),
               Msg(kMsgEstimateIncorrect) + log.fehlend_hauptinhalte + std::string(kLineBreak) +
                   Msg(kMsgEstimatedError));
  if (complete == 2) AddFinding(lines, mode, Msg(kMsgMajorsHeading), Msg(kMsgMajorsComplete));
  // Codes 0 (no source for carbonate) and 4 (carbonate analysed) write nothing, since no value was
  // substituted.
  switch (log.Karbonat_Subst) {
    case 1:
      AddFinding(lines, mode, Msg(kMsgHCO3FromKHHeading), Msg(kMsgHCO3FromKH) + N(carbonate.HCO3_KH));
      break;
    case 2:
      AddFinding(lines, mode, Msg(kMsgHCO3FromMHeading), Msg(kMsgHCO3FromM) + N(carbonate.HCO3_m));
      break;
    case 3:
      AddFinding(lines, mode, Msg(kMsgHCO3FromMPHeading) + std::string(kLineBreak) + Msg(kMsgCO3FromMPHeading),
                 Msg(kMsgHCO3FromMP) + N(carbonate.HCO3_mp) + std::string(kLineBreak) + Msg(kMsgCO3FromMP) +
                     N(carbonate.CO3_mp));
      break;
    default: break;
  }
  if (!log.Nebeninhalte_vollst)
    AddFinding(lines, mode, Msg(kMsgMinorsMissingHeading), Msg(kMsgMinorsMissing) + log.fehlend_nebeninhalte);
  // A complete analysis whose error could not be computed (nothing analysed) reports as impossible.
  if (complete == 2 && log.Ionenbilanzfehler != kHydroMissing) {
    // This line has no heading in either mode; the stored fraction is turned into percent here.
    lines.Add(Msg(kMsgIonBalanceError) + " " + N(log.Ionenbilanzfehler * 100));
    if (log.Ionenbilanz_plausi)
      AddFinding(lines, mode, Msg(kMsgIonBalancePlausibleHeading), Msg(kMsgIonBalancePlausible));
    else
      AddFinding(lines, mode, Msg(kMsgIonBalanceImplausibleHeading), Msg(kMsgIonBalanceImplausible));
  } else {
    AddFinding(lines, mode, Msg(kMsgIonBalanceImpossibleHeading), Msg(kMsgIonBalanceImpossible));
  }
}

void WriteContradictions(const TDiagramInfoLog& log, const TCarbonateCandidates& carbonate, double HCO3mgl,
                         double CO3mgl, TStringList& lines, std::uint8_t mode) {
  const TCarbonatePlausiMatrix& cells = log.Karbonat_Subst_Plausi;
  if (cells.AllTrue() && log.Gesamthaerte_plausi) return;
  lines.Add(std::string(kContradictionRule));
  lines.Add(Msg(kMsgContradictions));
  lines.Add(" ");
  // Compact mode only announces that contradictions exist and leaves out the details.
  if (mode == hpm_Compact) return;
  // Tabbed mode puts the details in the column after the heading, plain text puts them on the next
  // line. The details contain line breaks themselves, so one list entry can span several text
  // lines.
  const std::string afterHeading = mode == hpm_Tabbed ? "\t" : std::string(kLineBreak);
  const std::string hco3Analysed = Msg(kMsgHCO3Analysed) + N(HCO3mgl) + std::string(kLineBreak);
  if (!cells(1, 1) || !cells(2, 1))
    lines.Add(Msg(kMsgHCO3MPImplausible) + afterHeading + hco3Analysed + Msg(kMsgHCO3FromMP) + N(carbonate.HCO3_mp));
  if (!cells(1, 2))
    lines.Add(Msg(kMsgCO3Implausible) + afterHeading + Msg(kMsgCO3Analysed) + N(CO3mgl) + std::string(kLineBreak) +
              Msg(kMsgCO3FromMP) + N(carbonate.CO3_mp));
  // Row 1 is used when HCO3 and CO3 were both analysed, row 2 when only HCO3 was. At most one of
  // the two cells is cleared here, and both lead to the same text.
  if (!cells(1, 3) || !cells(2, 3))
    lines.Add(Msg(kMsgHCO3MImplausible) + afterHeading + hco3Analysed + Msg(kMsgHCO3FromM) + N(carbonate.HCO3_m));
  if (!cells(1, 4) || !cells(2, 4))
    lines.Add(Msg(kMsgHCO3KHImplausible) + afterHeading + hco3Analysed + Msg(kMsgHCO3FromKH) + N(carbonate.HCO3_KH));
  // A deviation of 0.12 is shown as 12 percent; a positive sign means that Ca and Mg give more
  // hardness than the analysed GH. Plain text leaves out the heading.
  if (!log.Gesamthaerte_plausi) {
    const std::string deviation = Msg(kMsgHardnessDeviation) + N(log.Gesamthaerte_fehler * 100) +
                                  std::string(kLineBreak) + Msg(kMsgHardnessFromAlkalis);
    lines.Add(mode == hpm_Tabbed ? Msg(kMsgHardnessImplausible) + "\t" + deviation : deviation);
  }
}

}  // namespace

void WriteEvaluationProtocol(const TDiagramInfoLog& ALog, const TCarbonateCandidates& ACarbonate, double HCO3mgl,
                             double CO3mgl, TStringList& AProtokoll, std::uint8_t APModus) {
  // Any mode other than compact goes to WriteFindings, where only the tabbed mode adds headings,
  // so an unknown mode number gives plain text.
  if (APModus == hpm_Compact) WriteCompact(ALog, AProtokoll);
  else WriteFindings(ALog, ACarbonate, AProtokoll, APModus);
  WriteContradictions(ALog, ACarbonate, HCO3mgl, CO3mgl, AProtokoll, APModus);
}

}  // namespace varnik
