// Result layers of layer-query runs, their execute results, detail values and signs.
#include "drawings/layerqueries/LayerQueryResults.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/legends/RangeLegend.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescLayers.h"

namespace varnik {

namespace {

// Turns the classifications, packet, sequence and geothermic values held in a result layer into
// summaries, aggregated numbers and drawable signs. A summary taken from one layer can be stored
// as a detail of another; GetGenDetailValues later filters these details and CalcGenDetailValue
// reduces the collected numbers to one. The sign methods begin with a reset sign, add styles to it
// and set the pattern densities last, because these depend on the final count. Along the way they
// write texts into the layer's own record or into a parameter record.
constexpr std::size_t kMaxMainSigns = 4;
constexpr std::int32_t kValueDecimals = 4;
constexpr std::int32_t kDepthDecimals = 2;

// The calculated layers with LayerTrue, in order.
template <typename F>
void ForEachTrueLayer(const TSVQ_CalculatedLayers& calcLay, F&& visit) {
  for (const TObject* item : calcLay.CalculatedLayers) {
    // Items of another class give null here and are passed over like layers that are not true.
    const auto* layer = dynamic_cast<const TSVQ_CalculatedSingleLayer*>(item);
    // The visitor returns true to go on and false to end the walk, so a caller can stop at its
    // first match.
    if (layer != nullptr && layer->LayerTrue && !visit(*layer)) return;
  }
}

// Appends to whatever the position already holds: "12" followed by "15" gives "12; 15". A caller
// that wants a fresh list must empty the position first.
void AppendEntry(TGClass_Record& record, std::int32_t position, std::string_view entry) {
  std::string text = record.GetValue(position);
  if (!text.empty()) text += "; ";
  text += entry;
  record.SetValue(position, text);
}

// An empty list counts as unique, since all_of holds for an empty range. Each entry is
// dereferenced, so the list must hold no null pointers.
bool AllUnique(const std::vector<std::unique_ptr<TSVO_VLQExeResult>>& details) {
  return std::all_of(details.begin(), details.end(),
                     [](const auto& detail) { return detail->VLQExecuteResult.Unique; });
}

}  // namespace

bool TSVO_QSSchicht::IsOneTrueLayerIDInList(const TGClass_IDList& LayerIDs) const {
  bool found = false;
  ForEachTrueLayer(CalcLay, [&](const TSVQ_CalculatedSingleLayer& layer) {
    // Overwriting the flag is harmless because the walk ends at the first hit; without a true
    // layer it stays false.
    found = LayerIDs.HasID(layer.LayerID);
    return !found;
  });
  return found;
}

bool TSVO_QSSchicht::AllTrueLayerIDsInList(const TGClass_IDList& LayerIDs) const {
  bool anyTrue = false;
  bool allIn = true;
  ForEachTrueLayer(CalcLay, [&](const TSVQ_CalculatedSingleLayer& layer) {
    anyTrue = true;
    allIn = LayerIDs.HasID(layer.LayerID);
    return allIn;
  });
  // Without anyTrue a layer that has no true classification would pass, as no ID would have failed
  // the test.
  return anyTrue && allIn;
}

TGClass_SVQ_Layer* TSVO_QSSchicht::FirstTrueLayer(const TGClass_SVQ_LayerQuery& AClass) const {
  TGClass_SVQ_Layer* found = nullptr;
  ForEachTrueLayer(CalcLay, [&](const TSVQ_CalculatedSingleLayer& layer) {
    // Only the first true layer is looked up. If the query does not know its ID the result is
    // null, even when a later true layer could be found.
    found = AClass.FindLayer(layer.LayerID);
    return false;
  });
  return found;
}

// The values for "no classification" are written first and replaced only if a true layer exists.
// Every field is assigned, so a reused ExecuteResult keeps nothing from an earlier call.
void TSVO_QSSchicht::GetExecuteResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  ExecuteResult.PLayerRecord = PLayerRecord;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  ExecuteResult.MainID = 0;
  ExecuteResult.Unique = true;
  ExecuteResult.ExprValue = 0;
  ExecuteResult.ExprError = true;
  ForEachTrueLayer(CalcLay, [&](const TSVQ_CalculatedSingleLayer& layer) {
    ExecuteResult.MainID = layer.LayerID;
    // With two true layers the first one still supplies ID and value, but the result is marked as
    // not unique.
    ExecuteResult.Unique = CalcLay.TrueCount() == 1;
    ExecuteResult.ExprValue = layer.ExprValue;
    ExecuteResult.ExprError = layer.ExprErr;
    return false;
  });
}

// The packet counts as unique only if every detail it was built from is. PLayerRecord is not
// touched here, so it stays null in a new result and keeps its old value in a reused one.
void TSVO_QSSchicht::GetGeneralResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  ExecuteResult.MainID = PaketID;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  ExecuteResult.Unique = AllUnique(GenDetails);
  ExecuteResult.ExprValue = PaketExprValue;
  ExecuteResult.ExprError = PaketExprError;
}

void TSVO_QSSchicht::GetFolgeResult(TSVO_VLQExecuteResult& ExecuteResult) const {
  ExecuteResult.MainID = FolgeID;
  ExecuteResult.SHG = HG;
  ExecuteResult.SLG = LG;
  // FolgeID 0 means no sequence, and then the details do not matter for uniqueness.
  ExecuteResult.Unique = FolgeID == 0 || AllUnique(GenDetails);
  ExecuteResult.ExprValue = 0;
  // A sequence has no value of its own, so the value is marked as not valid instead of passing 0
  // off as a result.
  ExecuteResult.ExprError = true;
}

// Stores a snapshot of Source: later changes to its depths or classifications do not reach the
// detail. The record is only pointed to, so it must outlive the detail wherever it is read.
void TSVO_QSSchicht::AddExecuteResultToGenDetails(const TSVO_QSSchicht& Source) {
  auto detail = std::make_unique<TSVO_VLQExeResult>();
  Source.GetExecuteResult(detail->VLQExecuteResult);
  GenDetails.push_back(std::move(detail));
}

void TSVO_QSSchicht::AddGeneralResultToGenDetails(const TSVO_QSSchicht& Source) {
  auto detail = std::make_unique<TSVO_VLQExeResult>();
  // Details made this way have a null PLayerRecord, so GetGenDetailValues collects nothing from
  // them when a record field is asked for.
  Source.GetGeneralResult(detail->VLQExecuteResult);
  GenDetails.push_back(std::move(detail));
}

void TSVO_QSSchicht::MoveGenDetails(TSVO_QSSchicht& Source) {
  // Appending to the vector being walked could invalidate the loop's iterators, and the clear
  // below would then drop every entry.
  if (&Source == this) return;
  for (auto& detail : Source.GenDetails) GenDetails.push_back(std::move(detail));
  // The moves leave null pointers behind; clearing removes them before AllUnique or
  // GetGenDetailValues could dereference one.
  Source.GenDetails.clear();
}

void TSVO_QSSchicht::GetGenDetailValues(const TGClass_SVQ_Paket& APaket, std::int32_t ValueType,
                                        std::int32_t FldNr, double AbsAnsatz,
                                        std::vector<double>& DetailValues) const {
  const TGClass_IDList* layerList = APaket.LayerList();
  for (const auto& detail : GenDetails) {
    const TSVO_VLQExecuteResult& result = detail->VLQExecuteResult;
    // Only details whose ID is in the packet's layer list count; a packet without a list yields no
    // values. Values are appended, so the caller must pass an empty vector to get this call's
    // values alone.
    if (layerList == nullptr || !layerList->HasID(result.MainID)) continue;
    if (FldNr != -1) {
      // An entry without a record adds nothing, not a 0 that would distort a mean or minimum.
      if (result.PLayerRecord != nullptr) DetailValues.push_back(result.PLayerRecord->GetValueReal(FldNr));
      continue;
    }
    switch (ValueType) {
      case 2: DetailValues.push_back(result.SLG - result.SHG); break;
      case 15: DetailValues.push_back(result.SHG); break;
      case 16: DetailValues.push_back(result.SLG); break;
      // Converts a depth to a height: with AbsAnsatz 100 and a top at 2.5 the value is 97.5.
      case 17: DetailValues.push_back(AbsAnsatz - result.SHG); break;
      case 18: DetailValues.push_back(AbsAnsatz - result.SLG); break;
      case 38: DetailValues.push_back(result.ExprValue); break;
      default: break;
    }
  }
}

// For the values 2, 4 and 6, "MEAN" gives 4, "SUM" 12 and an unknown format 2. The early return
// for an empty list also protects the division, the dereferenced iterators and front() below.
double TSVO_QSSchicht::CalcGenDetailValue(const std::vector<double>& DetailValues, std::string_view AFormat) {
  if (DetailValues.empty()) return 0;
  if (SameTextAscii(AFormat, "MEAN"))
    return std::accumulate(DetailValues.begin(), DetailValues.end(), 0.0) / static_cast<double>(DetailValues.size());
  if (SameTextAscii(AFormat, "MIN"))
    return std::min(1.7e38, *std::min_element(DetailValues.begin(), DetailValues.end()));
  if (SameTextAscii(AFormat, "MAX"))
    return std::max(-1.7e38, *std::max_element(DetailValues.begin(), DetailValues.end()));
  if (SameTextAscii(AFormat, "SUM")) return std::accumulate(DetailValues.begin(), DetailValues.end(), 0.0);
  return DetailValues.front();
}

void TSVO_QSSchicht::AddOneStyle(std::int32_t RSchraff, std::uint32_t RSignC, std::uint32_t RBackC,
                                 TLayerSign& ResultSign) {
  // MainSignsC is both the number of signs and the index of the next free place, so it is checked
  // before it is used as an index.
  if (ResultSign.MainSignsC < 0 || static_cast<std::size_t>(ResultSign.MainSignsC) >= kMaxMainSigns) return;
  TCodeSignRef& ref = ResultSign.MainSigns[static_cast<std::size_t>(ResultSign.MainSignsC)];
  // Clears what an earlier use may have left in this place, including fields not set below.
  ref = TCodeSignRef{};
  ref.Index = RSchraff;
  // This quantity stays only for a single sign; MakeResultSign replaces it when there are two to
  // four.
  ref.Quantity = 1;
  ref.SignColor = RSignC;
  ref.BackColor = RBackC;
  ++ResultSign.MainSignsC;
}

void TSVO_QSSchicht::AddOneStyle(const TGClass_GraphicSign& ASign, TLayerSign& ResultSign) {
  // A sign without colours is added with 0 for both of them.
  std::uint32_t signColor = 0;
  std::uint32_t backColor = 0;
  if (const TGClass_SignColors* colors = ASign.Colors()) {
    signColor = static_cast<std::uint32_t>(colors->SignColor());
    backColor = static_cast<std::uint32_t>(colors->BackColor());
  }
  AddOneStyle(ASign.MainSignIndex(), signColor, backColor, ResultSign);
}

// Must run after the last AddOneStyle, because it rewrites the quantities of all signs from their
// final number. A count of 0 or 1 leaves the sign as it is.
void TSVO_QSSchicht::MakeResultSign(TLayerSign& ResultSign) {
  static constexpr std::uint8_t kTwo[] = {3, 3};
  static constexpr std::uint8_t kThree[] = {3, 4, 4};
  static constexpr std::uint8_t kFour[] = {4, 4, 4, 4};
  const std::uint8_t* quantities = nullptr;
  switch (ResultSign.MainSignsC) {
    case 2: quantities = kTwo; break;
    case 3: quantities = kThree; break;
    case 4: quantities = kFour; break;
    default: return;
  }
  for (std::int32_t i = 0; i < ResultSign.MainSignsC; ++i)
    ResultSign.MainSigns[static_cast<std::size_t>(i)].Quantity = quantities[i];
}

void TSVO_QSSchicht::GetClassSign(const TGClass_SVQ_LayerQuery& AClass, const TGClass_TableStructure& TabStructure,
                                  TLayerSign& ResultSign) const {
  ResultSign.Reset();
  const TGClass_FieldDefs* fieldDefs = TabStructure.GetFieldDefs();
  const std::int32_t n = fieldDefs != nullptr ? fieldDefs->FieldCount() : 0;
  // A layer without a record gets an empty sign, even if it has true classifications.
  if (PLayerRecord == nullptr) return;
  TGClass_Record& record = *PLayerRecord;
  // AppendEntry adds to existing text, so without this a second run would turn "12" into "12; 12".
  for (std::int32_t position = n; position < n + 3; ++position) record.SetValue(position, "");

  std::int32_t styles = 0;
  ForEachTrueLayer(CalcLay, [&](const TSVQ_CalculatedSingleLayer& calculated) {
    const TGClass_SVQ_Layer* layer = AClass.FindLayer(calculated.LayerID);
    // A classification the query does not know adds neither sign nor text, and it does not count
    // as the first one for the value below.
    if (layer == nullptr) return true;
    if (const TGClass_GraphicSign* sign = layer->LayerSign()) AddOneStyle(*sign, ResultSign);
    // The texts do not depend on the sign: a layer without one, or a fifth whose style is dropped,
    // is still listed.
    AppendEntry(record, n, std::to_string(calculated.LayerID));
    AppendEntry(record, n + 1, layer->LayerName());
    if (++styles == 1) record.SetValue(n + 2, FloatToStrFixedPoint(calculated.ExprValue, kValueDecimals));
    return true;
  });

  auto* description = dynamic_cast<TGClass_UGL_Description*>(static_cast<TG_Varnik*>(record.VarnikTag));
  // The cast gives null for a missing tag or one of another class; the results then stand in the
  // record alone.
  if (description != nullptr) {
    description->VLQ_ID = record.GetValue(n);
    description->VLQ_NAME = record.GetValue(n + 1);
    description->VLQ_RESULT = record.GetValue(n + 2);
  }
  MakeResultSign(ResultSign);
}

// Clears the whole record, so callers must set positions 0 to 2 afterwards. With AbsAnsatz 100, HG
// 2 and LG 5.5, positions 3 to 7 receive 2, 5.5, 98, 94.5 and 3.5.
void TSVO_QSSchicht::PrepareParamRecord(double AbsAnsatz, TGClass_Record& VLQParams) const {
  VLQParams.Clear();
  VLQParams.SetValue(3, FloatToStrFixedPoint(HG, kDepthDecimals));
  VLQParams.SetValue(4, FloatToStrFixedPoint(LG, kDepthDecimals));
  VLQParams.SetValue(5, FloatToStrFixedPoint(AbsAnsatz - HG, kDepthDecimals));
  VLQParams.SetValue(6, FloatToStrFixedPoint(AbsAnsatz - LG, kDepthDecimals));
  VLQParams.SetValue(7, FloatToStrFixedPoint(LG - HG, kDepthDecimals));
}

void TSVO_QSSchicht::GetGeneralSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                    TGClass_Record& VLQParams) const {
  ResultSign.Reset();
  PrepareParamRecord(AbsAnsatz, VLQParams);
  // PaketID 0 and an ID the query does not know end alike: no style, and positions 0 to 2 stay
  // cleared while the depths are still given.
  const TGClass_SVQ_Paket* paket = PaketID != 0 ? AClass.FindPaket(PaketID) : nullptr;
  if (paket != nullptr) {
    if (const TGClass_GraphicSign* sign = paket->PaketSign()) AddOneStyle(*sign, ResultSign);
    VLQParams.SetValue(0, std::to_string(PaketID));
    VLQParams.SetValue(1, paket->PaketName());
    VLQParams.SetValue(2, FloatToStrFixedPoint(PaketExprValue, kValueDecimals));
  }
  MakeResultSign(ResultSign);
}

void TSVO_QSSchicht::GetFolgeSign(const TGClass_SVQ_LayerQuery& AClass, TLayerSign& ResultSign, double AbsAnsatz,
                                  TGClass_Record& VLQParams) const {
  ResultSign.Reset();
  PrepareParamRecord(AbsAnsatz, VLQParams);
  const TGClass_SVQ_Folge* folge = FolgeID != 0 ? AClass.FindFolge(FolgeID) : nullptr;
  if (folge != nullptr) {
    if (const TGClass_GraphicSign* sign = folge->FolgeSign()) AddOneStyle(*sign, ResultSign);
    // Position 2, which holds the value for packets, stays cleared because a sequence has none.
    VLQParams.SetValue(0, std::to_string(FolgeID));
    VLQParams.SetValue(1, folge->FolgeName());
  }
  MakeResultSign(ResultSign);
}

void TSVO_QSSchicht::GetGeothermicSign(const TGClass_RangeLegendItems* UsedGeothermicLegend, TLayerSign& ResultSign,
                                       double AbsAnsatz, TGClass_Record& VLQParams) const {
  ResultSign.Reset();
  PrepareParamRecord(AbsAnsatz, VLQParams);
  VLQParams.SetValue(1, "");
  // The text is written even when the value is in error; only the sign depends on the error flag.
  // GeothermicValueText is what is printed, while GeothermicValue selects the legend entry.
  VLQParams.SetValue(2, FloatToStrFixedPoint(GeothermicValueText, kValueDecimals));
  if (!GeothermicValueError && UsedGeothermicLegend != nullptr) {
    if (const TGClass_GraphicSign* sign = UsedGeothermicLegend->FindLegendSign(GeothermicValue))
      AddOneStyle(*sign, ResultSign);
  }
  MakeResultSign(ResultSign);
}

// Sets the range together with the depths, so RangeMaecht then equals ALG - AHG. MSchicht must not
// be null; the constructor creates it.
void TSVO_QMSchicht::SetHGLG(double AHG, double ALG) {
  MSchicht->HG = AHG;
  MSchicht->RangeHG = AHG;
  MSchicht->LG = ALG;
  MSchicht->RangeLG = ALG;
}

void TSVO_QSchichten::AddFrom(TSVO_QSchichten& NewSchichten) {
  if (&NewSchichten == this) return;
  for (auto& layer : NewSchichten.Schichten) Schichten.push_back(std::move(layer));
  // Only null pointers are left after the moves, so the source is emptied to keep later walks from
  // meeting them.
  NewSchichten.Schichten.clear();
}

}  // namespace varnik
