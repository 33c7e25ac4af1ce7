// Generalisations and profile types: the temporary operations they classify with, packet
// assignment, merging, packet building with its thickness and intercalation limits, storey
// filters, packet formulas and the matching of packet sequences.
//
// Both run per drawn log over the result layers of one object (a few thousand at most). Each
// step walks the list once into a new one; the extension search of a packet stops at its first
// failing candidate, so the layers it scans are, apart from those up to that candidate,
// absorbed into the packet.
#include "drawings/layerqueries/LayerQueryPackets.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/model/ValueLists.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

using TLayers = std::vector<std::unique_ptr<TSVO_QMSchicht>>;

// Object-type variables of kind 1 whose value codes a packet formula may aggregate: thickness,
// top, bottom, their elevations and the layer classification's result value.
constexpr std::int32_t kVarKindLayer = 1;
// A percent macro whose value code is not in this list gets no values, and its text then stays in
// the formula.
constexpr std::int32_t kPaketValueCodes[] = {2, 15, 16, 17, 18, 38};

// Collects the items of class T in collection order and skips items of other classes. A null
// collection gives an empty vector, so callers need no check of their own.
template <class T>
std::vector<T*> Members(const TG_Varnik* ACollection) {
  std::vector<T*> members;
  if (ACollection == nullptr) return members;
  for (TG_Object* item : *ACollection)
    if (auto* member = dynamic_cast<T*>(item)) members.push_back(member);
  return members;
}

// The members an operation names: all of the collection for the single entry 0, else those of
// its IDs that exist, in list order.
template <class T, class Find>
std::vector<T*> NamedMembers(const TGClass_SVQ_Operation& AOperation, const TG_Varnik* ACollection, Find&& find) {
  // The returned pointers belong to the query, not to the vector. Unknown IDs are dropped
  // silently, so the result can be shorter than the ID list, or empty.
  if (AOperation.OperationID0()) return Members<T>(ACollection);
  std::vector<T*> members;
  const TGClass_IDList* ids = AOperation.IDs();
  for (std::int32_t i = 0; ids != nullptr && i < ids->Count(); ++i)
    if (T* member = find(static_cast<std::uint16_t>(ids->GetID(i)))) members.push_back(member);
  return members;
}

// A null list adds nothing, which lets packets and sequences without a list pass through the
// gathering loops.
void AddIDs(const TGClass_IDList* AList, TVarnikIntegerCollection& AIDs) {
  for (std::int32_t i = 0; AList != nullptr && i < AList->Count(); ++i) AIDs.Add(static_cast<std::int32_t>(AList->GetID(i)));
}

// Adds an operation that lists AIDs to the query and returns it for a later lookup by its ID. AIDs
// is sorted in place, so the caller's collection changes as well. The caller has to remove the
// operation again, which TSVQ_TemporaryOperation does.
TGClass_SVQ_Operation* AppendOperation(TG_Varnik* ACollection, TVarnikIntegerCollection& AIDs) {
  if (ACollection == nullptr) return nullptr;
  auto* operation =
      static_cast<TGClass_SVQ_Operation*>(ACollection->AddClassToCollection(TGClass_SVQ_Operation::StaticVarnikClass()));
  AIDs.Sort();
  for (std::int32_t id : AIDs) operation->IDs()->AddID(static_cast<std::uint32_t>(id));
  return operation;
}

// C takes the depths of the layer it absorbs; the absorbed layer is freed with its sub-layers
// by whoever owns it.
void Absorb(TSVO_QMSchicht& AInto, TSVO_QMSchicht& AFrom, bool AKeepDetails) {
  // Just the lower ends move, so AFrom must lie directly below what AInto already covers: a layer
  // from 2 to 3 that absorbs one from 3 to 5 then reaches from 2 to 5. The range depths follow in
  // the same way for drawing.
  AInto.MSchicht->LG = AFrom.MSchicht->LG;
  AInto.MSchicht->RangeLG = AFrom.MSchicht->RangeLG;
  if (AKeepDetails) AInto.MSchicht->MoveGenDetails(*AFrom.MSchicht);
}

// Every run of consecutive layers that CanMerge pairs is merged into its first layer.
template <class CanMerge>
void MergeRuns(TSVO_QSchichten& Schichten, bool AKeepDetails, CanMerge&& canMerge) {
  // Each layer is compared with the last one kept, which is the grown first layer of the current
  // run. Absorbed layers stay behind in the old vector and are freed when it is replaced at the
  // end.
  TLayers merged;
  merged.reserve(Schichten.Schichten.size());
  for (auto& layer : Schichten.Schichten) {
    if (!merged.empty() && canMerge(*merged.back()->MSchicht, *layer->MSchicht)) {
      Absorb(*merged.back(), *layer, AKeepDetails);
      continue;
    }
    merged.push_back(std::move(layer));
  }
  Schichten.Schichten = std::move(merged);
}

void MergePaketRuns(TSVO_QSchichten& Schichten) {
  // Packet 0 counts as equal too, so neighbouring layers without a packet also become one: the
  // packets 3, 3, 0, 0, 5 become 3, 0, 5. Details are moved along because packet formulas read
  // them later.
  MergeRuns(Schichten, true, [](const TSVO_QSSchicht& a, const TSVO_QSSchicht& b) { return a.PaketID == b.PaketID; });
}

// Walks the result list front to back into a new one: a layer without packet moves on
// unchanged, any other is handed to ATake, which answers how many layers from there on it
// stands for (at least itself); the others of them are freed. A run that raises leaves the
// layers not reached behind the handled ones, with no hole in the list.
template <class Take>
void RebuildLayers(TSVO_QSchichten& Schichten, Take&& take) {
  // The callback may read and change the layers from pos on, but it must not move them out of the
  // list. It has to return at least 1, or the walk would not advance.
  TLayers& list = Schichten.Schichten;
  TLayers handled;
  // Each layer is pushed at most once, so with this reservation no push_back has to allocate,
  // including those in the catch block that put the list back together.
  handled.reserve(list.size());
  std::size_t pos = 0;
  try {
    while (pos < list.size()) {
      TSVO_QSSchicht& current = *list[pos]->MSchicht;
      const std::size_t count = current.PaketID != 0 ? take(list, pos, current) : 1;
      // The current layer is moved after the callback has returned. If the callback throws,
      // list[pos] is therefore still in place and the catch block can take it over with the rest.
      handled.push_back(std::move(list[pos]));
      pos += count;
    }
  } catch (...) {
    for (; pos < list.size(); ++pos) handled.push_back(std::move(list[pos]));
    list = std::move(handled);
    throw;
  }
  list = std::move(handled);
}

bool MaxThicknessOK(const TGClass_SVQ_Paket& APaket, double AThickness) {
  // A packet without thickness limits accepts any thickness; the same holds for the minimum below.
  const TGClass_SVQ_PaketThickness* limits = APaket.PaketThickness();
  return limits == nullptr || limits->IsPaketMaxMaechtOK(AThickness);
}

bool MinThicknessOK(const TGClass_SVQ_Paket& APaket, double AThickness) {
  const TGClass_SVQ_PaketThickness* limits = APaket.PaketThickness();
  return limits == nullptr || limits->IsPaketMinMaechtOK(AThickness);
}

// Running totals of the foreign layers met since the packet's start: how many there are, the
// thickest one and their summed thickness. They are not reset when a further layer of the packet
// is reached.
struct TIntercalations {
  std::int32_t Count = 0;
  double Largest = 0;
  double Sum = 0;
};

bool IntercalationsOK(const TGClass_SVQ_PaketGeneral& AGeneral, const TIntercalations& AIntercalations) {
  // Each limit applies only if its own switch is on, and a value equal to the limit still passes.
  return (!AGeneral.UseMaechtEinzel() || AIntercalations.Largest <= AGeneral.MaechtEinzel()) &&
         (!AGeneral.UseMaechtSumme() || AIntercalations.Sum <= AGeneral.MaechtSumme()) &&
         (!AGeneral.UseAnzahlEinzel() || AIntercalations.Count <= AGeneral.AnzahlEinzel());
}

// The end of a packet occurrence starting at APos: the last accepted candidate's offset and
// its packet thickness; Accepted false when already the layer at APos fails.
struct TPaketEnd {
  // End is an offset from the start layer, so 0 with Accepted true means that the occurrence is
  // the start layer alone.
  bool Accepted = false;
  std::size_t End = 0;
  double Thickness = 0;
};

// Extends the packet downwards from APos. With layers of 1.0 (own), 0.2 (foreign) and 0.8 (own)
// and intercalations within their limits, the end is offset 2. The thickness is 2.0 if
// intercalations count towards it, else 1.8.
TPaketEnd FindPaketEnd(const TGClass_SVQ_Paket& APaket, const TLayers& AList, std::size_t APos) {
  const TGClass_SVQ_PaketGeneral* general = APaket.PaketGeneral();
  const bool allowIntercalations = general != nullptr && general->AllowEinSchalt();
  const bool countAll = APaket.PaketThickness() != nullptr && APaket.PaketThickness()->MaechtIncZw();
  const std::uint16_t paketID = AList[APos]->MSchicht->PaketID;
  TPaketEnd end;
  TIntercalations intercalations;
  double thickness = 0;
  for (std::size_t j = APos; j < AList.size(); ++j) {
    const TSVO_QSSchicht& layer = *AList[j]->MSchicht;
    const bool own = layer.PaketID == paketID;
    if (own || countAll) thickness += layer.Thickness();
    // A foreign layer is noted but is never a candidate for the end, so a packet ends on a layer
    // of its own. Foreign layers after the last accepted one stay outside, since end is not
    // updated for them.
    if (!own) {
      ++intercalations.Count;
      intercalations.Largest = std::max(intercalations.Largest, layer.Thickness());
      intercalations.Sum += layer.Thickness();
      continue;
    }
    // The general settings can be dereferenced here: a j beyond APos is reached only if
    // allowIntercalations is true, which requires them to exist. The start layer has no
    // intercalations to test.
    const bool holds = MaxThicknessOK(APaket, thickness) && (j == APos || IntercalationsOK(*general, intercalations));
    // Stops for good, as the count and the largest intercalation cannot shrink further down. The
    // last accepted end stays valid, but if the start layer itself fails, Accepted remains false.
    if (!holds) break;
    end = {true, j - APos, thickness};
    // Without intercalations no later candidate can hold.
    if (!allowIntercalations) break;
  }
  return end;
}

// Step 6: packet occurrences with their storey numbers.
void BuildPakete(const TGClass_SVQ_LayerQuery& AClass, TSVO_QSchichten& Schichten) {
  RebuildLayers(Schichten, [&](TLayers& list, std::size_t pos, TSVO_QSSchicht& current) -> std::size_t {
    TGClass_SVQ_Paket* paket = AClass.FindPaket(current.PaketID);
    // The packet IDs come from packets found earlier in the same run, so a failed lookup here
    // means inconsistent data and ends the run. RebuildLayers keeps the list whole in that case.
    if (paket == nullptr) throw EVarnikError::CreateStr(std::string(kUnknownPaketError));
    const TPaketEnd end = FindPaketEnd(*paket, list, pos);
    // The minimum is tested once on the final extent, because a packet that is still too thin may
    // grow through later layers. On failure just the start layer loses its packet; a later layer
    // of the same packet is tried as a new start.
    if (!end.Accepted || !MinThicknessOK(*paket, end.Thickness)) {
      current.PaketID = 0;
      return 1;
    }
    // Numbers the accepted occurrences of each packet in list order. Rejected ones use up no
    // number. The counter lives in the packet itself, so it is shared state between runs.
    current.StockNr = ++paket->ActStockNr;
    // End is inclusive, hence the <= here and the + 1 in the returned count. Intercalated layers
    // are absorbed together with whatever details they carry.
    for (std::size_t i = pos + 1; i <= pos + end.End; ++i) Absorb(*list[pos], *list[i], true);
    return end.End + 1;
  });
}

bool StoreyAllowed(const TGClass_SVQ_Stockwerk* AStockwerk, std::int32_t AStockNr) {
  const TGClass_IDList* storeys = AStockwerk != nullptr ? AStockwerk->StockwerkList() : nullptr;
  // A missing or empty storey list allows every occurrence. With a list, an occurrence that has no
  // number (0) is refused.
  return storeys == nullptr || storeys->Count() == 0 || (AStockNr > 0 && storeys->HasID(static_cast<std::uint32_t>(AStockNr)));
}

// The layers a sequence covers from APos on; 0 when it does not match. A sequence without
// entries matches nothing: it would cover no layer to take the depths from.
std::size_t MatchFolge(const TGClass_SVQ_Folge& AFolge, const TLayers& AList, std::size_t APos) {
  // Entries are matched in order, with 0 as a wildcard for a stretch of layers. For the entries 3,
  // 0, 5 and layers with the packets 3, 7, 8, 5, the wildcard skips 7 and 8, and the result is 4
  // covered layers.
  const TGClass_IDList* entries = AFolge.PaketList();
  if (entries == nullptr || entries->Count() == 0) return 0;
  const auto paketAt = [&](std::size_t k) { return static_cast<std::uint32_t>(AList[k]->MSchicht->PaketID); };
  std::size_t k = APos;
  for (std::int32_t i = 0; i < entries->Count(); ++i) {
    // Also hits a wildcard: if the entries end with 0 but no layer is left for it, the sequence
    // does not match.
    if (k >= AList.size()) return 0;
    const std::uint32_t entry = entries->GetID(i);
    if (entry != 0) {
      if (paketAt(k) != entry) return 0;
      ++k;
      continue;
    }
    // The wildcard covers nothing if the next entry already fits here, so the entries 3, 0, 5 also
    // match the neighbouring packets 3 and 5.
    if (i + 1 < entries->Count() && paketAt(k) == entries->GetID(i + 1)) continue;
    // The list holds the wildcard's own 0: a layer outside all packets ends the skip.
    while (k < AList.size() && !entries->HasID(paketAt(k))) ++k;
  }
  return k - APos;
}

bool InDepthRange(const TGClass_SVQ_FolgeDepth& ADepth, double ADepthValue) {
  // Both limits belong to the allowed range.
  return ADepth.TiefeMin() <= ADepthValue && ADepthValue <= ADepth.TiefeMax();
}

// The level is compared whether or not the object has one: the run's level is then 0.
bool FolgeChecksHold(const TGClass_SVQ_Folge& AFolge, double ATop, double ABottom, double AGroundWaterLevel) {
  // The top is tested for qlf_begin, the bottom for qlf_end and both for qlf_full. Without an
  // active depth check, the groundwater condition alone decides.
  if (const TGClass_SVQ_FolgeDepth* depth = AFolge.FolgeDepth(); depth != nullptr && depth->TiefenCheck()) {
    const TSVQ_FolgenTiefe range = depth->TiefenBereich();
    if ((range == qlf_begin || range == qlf_full) && !InDepthRange(*depth, ATop)) return false;
    if ((range == qlf_end || range == qlf_full) && !InDepthRange(*depth, ABottom)) return false;
  }
  const TGClass_SVQ_GroundWater* water = AFolge.FolgeGroundWater();
  // Depths grow downwards, so "above the water" means that the bottom is not deeper than the
  // level. A sequence from 2 to 5 with the level at 4 satisfies qlw_zwischen alone. With the level
  // at exactly 5 it satisfies both qlw_oben and qlw_zwischen.
  switch (water != nullptr ? water->GroundWater() : qlw_egal) {
    case qlw_egal: return true;
    case qlw_oben: return ABottom <= AGroundWaterLevel;
    case qlw_unten: return ATop >= AGroundWaterLevel;
    case qlw_zwischen: return ATop <= AGroundWaterLevel && AGroundWaterLevel <= ABottom;
  }
  return true;
}

// Step 3 of the profile-type run: sequences with their storey numbers.
void BuildFolgen(const TGClass_SVQ_LayerQuery& AClass, const TVarnikIntegerCollection& FolgeIDs,
                 double AGroundWaterLevel, TSVO_QSchichten& Schichten) {
  RebuildLayers(Schichten, [&](TLayers& list, std::size_t pos, TSVO_QSSchicht& current) -> std::size_t {
    // The first sequence in FolgeIDs that matches and passes its checks wins, so the order of this
    // collection is a priority. Its layers are consumed, and the search goes on below them.
    for (std::int32_t id : FolgeIDs) {
      TGClass_SVQ_Folge* folge = AClass.FindFolge(static_cast<std::uint16_t>(id));
      if (folge == nullptr) throw EVarnikError::CreateStr(std::string(kUnknownFolgeError));
      const std::size_t count = MatchFolge(*folge, list, pos);
      // The bottom is read from the last covered layer because nothing has been absorbed yet;
      // current.LG is still the bottom of the first layer alone.
      if (count == 0 || !FolgeChecksHold(*folge, current.HG, list[pos + count - 1]->MSchicht->LG, AGroundWaterLevel))
        continue;
      current.FolgeID = folge->FolgeID();
      current.StockNr = ++folge->ActStockNr;
      // The absorbed layers' details go with them.
      for (std::size_t i = pos + 1; i < pos + count; ++i) Absorb(*list[pos], *list[i], false);
      return count;
    }
    // The layer stays as it is, without a sequence, and the next one is tried as a start.
    return 1;
  });
}

}  // namespace

TSVQ_TemporaryOperation::~TSVQ_TemporaryOperation() {
  // Takes the operation out of the query on every way out of the scope, including early returns
  // and exceptions, so helper operations do not pile up among the user's own.
  if (FOperation != nullptr) FOperation->RemoveFromCollection();
}

// Builds the classification a generalisation needs: one operation over the layers of its packets.
// On the way it prepares each packet and collects its formula's macros, which CalcPaketExpression
// relies on at the end of the run. Null tells the caller that the generalisation or a part of the
// query is absent.
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::AddGeneralisationClassification(std::uint16_t GeneralisationID) {
  const TGClass_SVQ_Operation* generalisation = FindGeneralisation(GeneralisationID);
  if (generalisation == nullptr || Definitions() == nullptr || Execute() == nullptr) return nullptr;
  const std::vector<TGClass_SVQ_Paket*> pakete = NamedMembers<TGClass_SVQ_Paket>(
      *generalisation, Definitions()->Pakete(), [this](std::uint16_t id) { return FindPaket(id); });
  TVarnikIntegerCollection layerIDs(false);
  for (TGClass_SVQ_Paket* paket : pakete) {
    paket->Prepare();
    AddIDs(paket->LayerList(), layerIDs);
    const TGClass_SVQ_ResultParams* result = paket->PaketResult();
    const std::string formula = result != nullptr ? result->ResultExpression() : std::string();
    if (!formula.empty()) ExtractDollarMacros(formula, paket->ExprParams);
  }
  return AppendOperation(Execute()->Classifications(), layerIDs);
}

void TGClass_SVQ_LayerQuery::PrepareGeneralPakete(std::uint16_t GeneralisationID) {
  // Starts from an empty collection so that packets of an earlier run do not take part in this
  // one.
  GeneralPakete = TVarnikIntegerCollection(false);
  const TGClass_SVQ_Operation* generalisation = FindGeneralisation(GeneralisationID);
  if (generalisation == nullptr) return;
  if (generalisation->OperationID0()) {
    for (const TGClass_SVQ_Paket* paket : Members<TGClass_SVQ_Paket>(Definitions() ? Definitions()->Pakete() : nullptr))
      GeneralPakete.Add(paket->PaketID());
  } else {
    AddIDs(generalisation->IDs(), GeneralPakete);
  }
  // The order matters: a layer that belongs to several packets goes to the first one in this
  // collection. If layer 4 is listed in packets 2 and 7, it becomes part of packet 2.
  GeneralPakete.Sort();
}

// Classifies the table, gives each layer its packet, joins and limits the packets, filters by
// storey and finally calculates the formulas. Schichten is rewritten along the way. A vlqce_calc
// from the classification does not stop the work and is returned at the end.
TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteGeneralisation(std::uint16_t GeneralisationID, const TGClass_Table& Table,
                                                              bool RangeMode, double RangeTop, double RangeBottom,
                                                              bool Auto, TSVO_QSchichten& Schichten) {
  TSVQ_ClassError result = vlqce_opid;
  {
    // The inner block removes the helper classification as soon as it has run; the following steps
    // need just the IDs stored in the layers.
    const TSVQ_TemporaryOperation classification(AddGeneralisationClassification(GeneralisationID));
    if (!classification) return vlqce_opid;
    result = ExecuteClassification(classification.Operation()->OperationID(), Table, nullptr, RangeMode, RangeTop,
                                   RangeBottom, Auto, Schichten);
  }
  if ((result != vlqce_OK && result != vlqce_calc) || Schichten.Schichten.empty()) return result;

  PrepareGeneralPakete(GeneralisationID);
  std::vector<const TGClass_SVQ_Paket*> pakete;
  for (std::int32_t id : GeneralPakete)
    if (const TGClass_SVQ_Paket* paket = FindPaket(static_cast<std::uint16_t>(id))) pakete.push_back(paket);
  for (auto& main : Schichten.Schichten) {
    TSVO_QSSchicht& layer = *main->MSchicht;
    TSVO_VLQExecuteResult executeResult;
    layer.GetExecuteResult(executeResult);
    const auto paket = std::find_if(pakete.begin(), pakete.end(), [&](const TGClass_SVQ_Paket* candidate) {
      return candidate->LayerList() != nullptr && candidate->LayerList()->HasID(executeResult.MainID);
    });
    // A layer that belongs to no packet stays in the list, where it can later count as an
    // intercalation.
    if (paket == pakete.end()) continue;
    layer.PaketID = (*paket)->PaketID();
    // The layer records its own result as its first detail. This must come before merging, which
    // moves the details into the first layer of a run; otherwise the formulas would miss the
    // layers absorbed.
    layer.AddExecuteResultToGenDetails(layer);
  }
  // Adjoining layers of one packet have to be joined first. Without intercalations FindPaketEnd
  // stops after its start layer, so unmerged neighbours would become separate occurrences with
  // their own storey numbers and be tested against the limits one by one.
  MergePaketRuns(Schichten);
  BuildPakete(*this, Schichten);
  for (auto& main : Schichten.Schichten) {
    TSVO_QSSchicht& layer = *main->MSchicht;
    const TGClass_SVQ_Paket* paket = layer.PaketID != 0 ? FindPaket(layer.PaketID) : nullptr;
    // Filtering comes after numbering, so the remaining occurrences keep their numbers: if storey
    // 1 is refused, storey 2 is still 2.
    if (paket != nullptr && !StoreyAllowed(paket->PaketStockwerk(), layer.StockNr)) layer.PaketID = 0;
  }
  // Limits and storey filter may have set packets to 0 beside other layers without a packet. The
  // second pass joins them into one gap.
  MergePaketRuns(Schichten);
  const TGClass_TableStructure& structure = *Table.GetTableStructure();
  // Formulas come last because extents and details are final only now. Layers without a packet or
  // a formula are left alone.
  for (auto& main : Schichten.Schichten) {
    TSVO_QSSchicht& layer = *main->MSchicht;
    const TGClass_SVQ_Paket* paket = layer.PaketID != 0 ? FindPaket(layer.PaketID) : nullptr;
    if (paket != nullptr && paket->PaketResult() != nullptr && !paket->PaketResult()->ResultExpression().empty())
      CalcPaketExpression(layer, structure, paket);
  }
  return result;
}

namespace {

// The values a packet formula's macro stands for, or nothing when the macro names none.
std::optional<std::vector<double>> PaketMacroValues(const TGClass_SVQ_LayerQuery& AClass, const TSVO_QSSchicht& Schicht,
                                                    const TGClass_TableStructure& TableStructure,
                                                    const TGClass_SVQ_Paket& Paket, std::string_view AName,
                                                    bool AIsPercent) {
  const TVarnikObjectLayerQueryInfo& info = AClass.VarnikObjectInfo;
  std::vector<double> values;
  // Percent macros name variables of the object type and the others name fields of the layer
  // table. Both ways end in GetGenDetailValues, with -1 for "no field" in the first case and value
  // code 0 in the second.
  if (AIsPercent) {
    const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
    std::int32_t kind = 0;
    std::string code;
    if (definitions == nullptr || !definitions->FindObjectTypeVarDefs(info.ObjectDescriptor, AName, kind, code) ||
        kind != kVarKindLayer || !IsIntegerText(code))
      return std::nullopt;
    const std::int32_t valueCode = TextToIntOrZero(code);
    if (std::find(std::begin(kPaketValueCodes), std::end(kPaketValueCodes), valueCode) == std::end(kPaketValueCodes))
      return std::nullopt;
    Schicht.GetGenDetailValues(Paket, valueCode, -1, info.BoreholeElevation, values);
    return values;
  }
  const TGClass_FieldDefs* fields = TableStructure.GetFieldDefs();
  // The name is put in upper case before the lookup, so a macro may be written in either case.
  // Without field definitions the index is -1 and the macro counts as unknown.
  const std::int32_t field = fields != nullptr ? fields->FindFieldIndex(UpperCaseAscii(AName)) : -1;
  // Only the numeric fields behind the depths are layer values.
  if (field < 0 || field <= TableStructure.GetDepthToFldNr() || fields->FieldDef(field)->Field_TypeC() != U'N')
    return std::nullopt;
  Schicht.GetGenDetailValues(Paket, 0, field, info.BoreholeElevation, values);
  return values;
}

std::int32_t PaketDetailCount(const TSVO_QSSchicht& Schicht, const TGClass_SVQ_Paket& Paket) {
  const TGClass_IDList* layerList = Paket.LayerList();
  // Counts the details whose layer is in the packet's list, so absorbed intercalations are left
  // out. A packet without a list gives 0.
  return static_cast<std::int32_t>(std::count_if(Schicht.GenDetails.begin(), Schicht.GenDetails.end(), [&](const auto& detail) {
    return layerList != nullptr && layerList->HasID(detail->VLQExecuteResult.MainID);
  }));
}

}  // namespace

void TGClass_SVQ_LayerQuery::CalcPaketExpression(TSVO_QSSchicht& Schicht, const TGClass_TableStructure& TableStructure,
                                                 const TGClass_SVQ_Paket* Paket) const {
  // Starts out as failed, so each early return and a formula that cannot be calculated leave the
  // value 0 with the error flag set.
  Schicht.PaketExprValue = 0;
  Schicht.PaketExprError = true;
  if (Paket == nullptr || Paket->PaketResult() == nullptr) return;
  std::string formula = Paket->PaketResult()->ResultExpression();
  if (formula.empty()) return;
  // Goes through the macros collected earlier by ExtractDollarMacros; if that was not done for
  // this packet, the formula is evaluated with its macros still in it.
  for (std::int32_t i = 0; i < Paket->ExprParams.Count(); ++i) {
    const std::string& macro = Paket->ExprParams[i];
    std::string name, qualifier, suffix, format, condition;
    bool isPercent = false;
    ParseMacroToken(macro, name, qualifier, suffix, format, condition, isPercent);
    // A macro without values is replaced by itself and so remains in the text given to the
    // evaluation, instead of silently counting as 0.
    std::string replacement = macro;
    if (isPercent && SameTextAscii(name, "COUNT")) {
      // COUNT is answered before the variable lookup and may be 0, whereas other macros need at
      // least one value to be replaced.
      replacement = std::to_string(PaketDetailCount(Schicht, *Paket));
    } else if (const auto values = PaketMacroValues(*this, Schicht, TableStructure, *Paket, name, isPercent);
               values && !values->empty()) {
      replacement = FloatToStrPoint(TSVO_QSSchicht::CalcGenDetailValue(*values, format));
    }
    // Replaces each occurrence of the macro at once, so a formula may use the same macro several
    // times.
    formula = ReplaceAllIgnoreCase(formula, macro, replacement);
  }
  double value = 0;
  if (TryCalculateFormula(formula, value)) {
    Schicht.PaketExprValue = value;
    Schicht.PaketExprError = false;
  }
}

// Does for sequences what AddGeneralisationClassification does for packets. It also hands back the
// IDs of the sequences it used, in the order of the profile type, since BuildFolgen tries them in
// that order. Just the packet IDs get sorted.
TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::AddProfileTypeGeneralisation(std::uint16_t ProfileTypeID,
                                                                           TVarnikIntegerCollection& FolgeIDs) {
  const TGClass_SVQ_Operation* profileType = FindProfileType(ProfileTypeID);
  if (profileType == nullptr || Definitions() == nullptr || Execute() == nullptr) return nullptr;
  TVarnikIntegerCollection paketIDs(false);
  for (const TGClass_SVQ_Folge* folge : NamedMembers<TGClass_SVQ_Folge>(
           *profileType, Definitions()->Folgen(), [this](std::uint16_t id) { return FindFolge(id); })) {
    FolgeIDs.Add(folge->FolgeID());
    AddIDs(folge->PaketList(), paketIDs);
  }
  return AppendOperation(Execute()->Generalisations(), paketIDs);
}

TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteProfileType(std::uint16_t ProfileTypeID, const TGClass_Table& Table,
                                                           bool RangeMode, double RangeTop, double RangeBottom, bool Auto,
                                                           TSVO_QSchichten& Schichten) {
  if (FindProfileType(ProfileTypeID) == nullptr) return vlqce_opid;
  // The storey counters are kept in the sequences and BuildFolgen counts on from them. Without
  // this reset, a second run would start at the numbers where the first one ended.
  for (TGClass_SVQ_Folge* folge : Members<TGClass_SVQ_Folge>(Definitions() ? Definitions()->Folgen() : nullptr))
    folge->ActStockNr = 0;
  TVarnikIntegerCollection folgeIDs;
  TSVQ_ClassError result = vlqce_opid;
  {
    // Helpers are nested here: while this generalisation is in the query, ExecuteGeneralisation
    // adds and removes a classification of its own.
    const TSVQ_TemporaryOperation generalisation(AddProfileTypeGeneralisation(ProfileTypeID, folgeIDs));
    if (!generalisation) return vlqce_opid;
    result = ExecuteGeneralisation(generalisation.Operation()->OperationID(), Table, RangeMode, RangeTop, RangeBottom,
                                   Auto, Schichten);
  }
  if ((result != vlqce_OK && result != vlqce_calc) || Schichten.Schichten.empty()) return result;

  // The sequences are matched on the finished packet list, so storey filters and limits of the
  // packets have already taken effect. A packet dropped there appears as 0 and ends a wildcard's
  // skip.
  BuildFolgen(*this, folgeIDs, VarnikObjectInfo.GroundWaterLevel, Schichten);
  for (auto& main : Schichten.Schichten) {
    TSVO_QSSchicht& layer = *main->MSchicht;
    const TGClass_SVQ_Folge* folge = layer.FolgeID != 0 ? FindFolge(layer.FolgeID) : nullptr;
    // From here on a refused sequence is treated like a layer without one, although it keeps its
    // joined extent.
    if (folge != nullptr && !StoreyAllowed(folge->FolgeStockwerk(), layer.StockNr)) layer.FolgeID = 0;
  }
  // Unlike packets, two neighbouring layers with the same sequence stay apart, since each is an
  // occurrence with its own storey number. Just the stretches without a sequence are joined, and
  // their details are dropped.
  MergeRuns(Schichten, false, [](const TSVO_QSSchicht& a, const TSVO_QSSchicht& b) { return a.FolgeID == 0 && b.FolgeID == 0; });
  return result;
}

}  // namespace varnik
