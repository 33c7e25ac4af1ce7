// The classification run: the layer IDs a classification needs, the parameter list that turns
// one layer into formula values, the evaluation of the layer classifications on each result
// layer, the sub-layer rules and the run over a layer table.
//
// Log columns classify per drawn log, over layer tables of a few thousand rows. The run stays
// linear in the rows: component rows come from one index by layer ID built per run (the table's
// own look-up scans it per layer), and each formula is substituted in one pass.
#include "drawings/layerqueries/LayerQueryClassify.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/app/MethodList.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/logs/LayerTableIndex.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Object-type variables of kind 1 by value code: layer thickness, top, bottom, top and bottom
// elevation.
constexpr std::int32_t kVarKindLayer = 1;
constexpr std::int32_t kVarThickness = 2, kVarTop = 15, kVarBottom = 16, kVarTopNN = 17, kVarBottomNN = 18;

// A clause result goes into the formula as text, so it must be a complete condition by itself; the
// brackets keep it one operand whatever stands beside it.
constexpr std::string_view kTrueValue = "(1=1)";
constexpr std::string_view kFalseValue = "(1=0)";
// Marker for a missing number. EvaluateLayerDefinitions looks for this exact spelling in the
// substituted formula and then skips the evaluation, so the classification does not hold but is no
// error either.
constexpr std::string_view kNumericNull = "NumericNULL";

bool IsNumericType(TVarnikFieldType AType) { return AType == varnft_Int || AType == varnft_Double; }

// The replacer splits an entry at its first tab, so a value may hold further tabs but a name may
// not.
std::string Entry(std::string_view AName, std::string_view AValue) {
  std::string entry(AName);
  entry += '\t';
  entry.append(AValue);
  return entry;
}

// The value of a NULL-test macro (its last bracket starts with "NULL"): an empty value holds,
// else the number before the value's "NULL" compared by the test's operator.
std::string NullTestValue(std::string_view ATest, std::string_view AValue) {
  // A missing value passes whatever operator and number the test carries.
  if (AValue.empty()) return std::string(kTrueValue);
  // The caller has checked that the test starts with "NULL", so cutting four characters cannot run
  // past its end.
  const std::string_view rest = ATest.substr(4);
  // The two-character operators must come first: for "<=5" a leading "<" would match and leave
  // "=5" as the number to compare.
  for (std::string_view op : {">=", "<=", "<>", "<", ">", "="}) {
    if (!rest.starts_with(op)) continue;
    // A value such as "3.5 NULL" is compared as "3.5"; without the word NULL the number is left
    // empty.
    const std::size_t nullPos = AValue.find("NULL");
    const std::string number = nullPos == std::string_view::npos ? std::string() : TrimRight(AValue.substr(0, nullPos));
    return std::string(CompareNumberText(number, rest.substr(op.size()), op) ? kTrueValue : kFalseValue);
  }
  // A test without one of these operators, such as plain "NULL", is a pure test for a missing
  // value, so a value that is present fails it.
  return std::string(kFalseValue);
}

// A main layer's or sub-layer's calculated layers whose LayerTrue is set.
template <class F>
void ForEachTrue(TSVO_QSSchicht& ASchicht, F&& AProc) {
  // The cast is unchecked and relies on EvaluateLayerDefinitions inserting this type. The flag is
  // read before the call, so the callback may clear LayerTrue on the item it gets, as both passes
  // in ClassifyLayers do.
  for (TObject* item : ASchicht.CalcLay.CalculatedLayers) {
    auto* layer = static_cast<TSVQ_CalculatedSingleLayer*>(item);
    if (layer->LayerTrue) AProc(*layer);
  }
}

// A missing list and an empty one mean the same to the rules: no restriction.
bool IsEmptyList(const TGClass_IDList* AList) { return AList == nullptr || AList->Count() == 0; }

// Step 3 of the sub-layer rules for one true layer classification of a main layer.
bool SubLayerRulesHold(const TGClass_SVQ_LayerSearch& ASearch, const TSVO_QMSchicht& AMain) {
  // Reads the LayerTrue flags of the sub-layers, so these must have been evaluated, and must not
  // yet have been filtered down to the requested IDs.
  const auto& subs = AMain.SubSchichten;
  switch (ASearch.LayerSub()) {
    case qsu_egal: return true;
    case qsu_ohne: return subs.empty();
    // qsu_must asks for at least one sub-layer and then goes on to the ID lists; qsu_can goes
    // straight to them.
    case qsu_must:
      if (subs.empty()) return false;
      break;
    case qsu_can: break;
  }
  const TGClass_IDList* must = ASearch.LayerSubMust();
  if (!IsEmptyList(must)) {
    // One sub-layer with one of the listed IDs is enough. Without sub-layers nothing is found, so
    // a filled list fails even under qsu_can.
    const bool found = std::any_of(subs.begin(), subs.end(), [&](const auto& sub) { return sub->IsOneTrueLayerIDInList(*must); });
    if (!found) return false;
  }
  const TGClass_IDList* onlyExclude = ASearch.LayerSubOEDef();
  if (IsEmptyList(onlyExclude)) return true;
  // With qsu_only the list names what the sub-layers may be, otherwise what none of them may be.
  // Both forms hold when there are no sub-layers.
  if (ASearch.LayerSubOE() == qsu_only)
    return std::all_of(subs.begin(), subs.end(), [&](const auto& sub) { return sub->AllTrueLayerIDsInList(*onlyExclude); });
  return std::none_of(subs.begin(), subs.end(), [&](const auto& sub) { return sub->IsOneTrueLayerIDInList(*onlyExclude); });
}

}  // namespace

// Positions in RefusedEntries are indexes into ParamList, so both must come from the same
// translation and the list must not be reordered in between.
TLayerParamReplacer::TLayerParamReplacer(const TStringList& ParamList, std::span<const std::int32_t> RefusedEntries) {
  for (std::int32_t i = 0; i < ParamList.Count(); ++i) {
    const std::string& entry = ParamList[i];
    const std::size_t tab = entry.find('\t');
    // A refused entry was left without a tab by the translation. It is still taken up as a name,
    // with an empty value, so that Replace can report formulas that use it. An entry starting with
    // a tab is dropped, because an empty name would match everywhere without moving the position
    // on.
    const bool refused = std::find(RefusedEntries.begin(), RefusedEntries.end(), i) != RefusedEntries.end();
    // Untranslated entries stay in the formula, so that it fails rather than lose a clause.
    if ((tab == std::string::npos && !refused) || tab == 0) continue;
    // For a refused entry the tab position is npos, so the minimum makes the whole entry the name.
    const std::string_view name = std::string_view(entry).substr(0, std::min(tab, entry.size()));
    FNames.push_back({UpperCaseLocale(Utf8ToU32(name)), tab == std::string::npos ? std::string() : entry.substr(tab + 1),
                      refused});
  }
}

// With the entries A = "B" and B = "1", the formula "A+B" becomes "B+1": the B put in for A lies
// in the result, not in the text being searched.
std::string TLayerParamReplacer::Replace(std::string_view Formula, bool& UsesRefused) const {
  UsesRefused = false;
  // Locale upper-casing maps one character to one, so positions in the upper-cased text hold
  // in the original.
  const std::u32string text = Utf8ToU32(Formula);
  // Matching runs on the upper-cased copy while output is cut from the original, so untouched
  // parts keep their case.
  const std::u32string upper = UpperCaseLocale(text);
  std::string result;
  result.reserve(Formula.size());
  std::size_t plainFrom = 0;
  std::size_t pos = 0;
  while (pos < upper.size()) {
    // The first match in list order wins, not the longest: if one name begins with another, the
    // one that stands earlier in the list is taken. Near the end of the text the compared piece is
    // shorter than the name and so does not match.
    const auto found = std::find_if(FNames.begin(), FNames.end(),
                                    [&](const TName& name) { return upper.compare(pos, name.Upper.size(), name.Upper) == 0; });
    if (found == FNames.end()) {
      ++pos;
      continue;
    }
    // Copies the unchanged text between the previous match and this one; plainFrom marks where
    // that stretch begins.
    result += U32ToUtf8(std::u32string_view(text).substr(plainFrom, pos - plainFrom));
    result += found->Value;
    // A refused name is replaced by nothing, so the returned text may look complete; the caller
    // has to check UsesRefused before evaluating it.
    UsesRefused = UsesRefused || found->Refused;
    pos += found->Upper.size();
    plainFrom = pos;
  }
  result += U32ToUtf8(std::u32string_view(text).substr(plainFrom));
  return result;
}

void TGClass_SVQ_LayerQuery::InitRuntime() {
  ClassLayers = TVarnikIntegerCollection(false);
  GeneralPakete = TVarnikIntegerCollection(false);
}

// Run once per classification run, before the first layer. The clauses are prepared here, whereas
// the layer list is built again for each layer by BuildLayerParamList.
void TGClass_SVQ_LayerQuery::PrepareClassification(std::uint16_t ClassificationID) {
  if (TGClass_SVQ_Definitions* definitions = Definitions())
    if (TGClass_SVQ_Clausels* clausels = definitions->Clausels()) clausels->Prepare();
  PrepareClassLayers(ClassificationID);
}

// Fills ClassLayers with the IDs to evaluate. The old list is dropped first, so an unknown
// classification leaves it empty and no layer classification is evaluated.
void TGClass_SVQ_LayerQuery::PrepareClassLayers(std::uint16_t ClassificationID) {
  ClassLayers = TVarnikIntegerCollection(false);
  const TGClass_SVQ_Operation* classification = FindClassification(ClassificationID);
  if (classification == nullptr) return;
  try {
    std::vector<std::uint32_t> taken;
    // Such a classification takes in the whole collection of layer classifications; otherwise its
    // own ID list decides.
    if (classification->OperationID0()) {
      const TGClass_SVQ_Definitions* definitions = Definitions();
      if (const TGClass_SVQ_Layers* layers = definitions != nullptr ? definitions->Layers() : nullptr)
        for (TG_Object* item : *layers)
          if (const auto* layer = dynamic_cast<const TGClass_SVQ_Layer*>(item)) taken.push_back(layer->LayerID());
    } else if (const TGClass_IDList* ids = classification->IDs()) {
      for (std::int32_t i = 0; i < ids->Count(); ++i) taken.push_back(ids->GetID(i));
    }
    // The IDs named in sub-layer rules are added too, because SubLayerRulesHold can find only
    // classifications that were evaluated on the sub-layers. This goes one step deep: rules of the
    // added classifications are not followed. ClassifyLayers later clears the extra results.
    for (std::uint32_t id : taken) {
      ClassLayers.Add(static_cast<std::int32_t>(id));
      // The range check comes before the cast: 65537 cut to 16 bits would find layer 1.
      const TGClass_SVQ_Layer* layer = id <= 0xFFFF ? FindLayer(static_cast<std::uint16_t>(id)) : nullptr;
      const TGClass_SVQ_LayerSearch* search = layer != nullptr ? layer->LayerSearch() : nullptr;
      if (search == nullptr) continue;
      for (const TGClass_IDList* rule : {search->LayerSubMust(), search->LayerSubOEDef()})
        if (rule != nullptr)
          for (std::int32_t i = 0; i < rule->Count(); ++i) ClassLayers.Add(static_cast<std::int32_t>(rule->GetID(i)));
    }
  } catch (const std::exception&) {
    // The preparation keeps what it added: the run evaluates the layers it knows.
  }
  // Stands after the handler, so a partly filled list is sorted as well.
  ClassLayers.Sort();
}

// Collects the names that have to be translated before the formulas can be evaluated.
// ClassificationID 0 takes all layer classifications and leaves ClassLayers alone; another ID
// rebuilds ClassLayers as a side effect. ParamList must be empty on entry, because the depth names
// are found again by position.
void TGClass_SVQ_LayerQuery::BuildLayerParamList(std::uint16_t ClassificationID, TStringList& ParamList,
                                                 bool IDsOnly) {
  const TGClass_ObjectTypeDefinitions* typeDefinitions = SystemObjectTypeDefinitions();
  const std::string objectType = ObjectTypeDesc();
  const auto addVars = [&](std::int32_t AValueCode) {
    if (typeDefinitions != nullptr) typeDefinitions->AddObjectTypeVarsToList(objectType, kVarKindLayer, AValueCode, ParamList);
  };
  // The order of these seven entries is fixed: positions 0 to 2 depend on the top, 3 to 5 on the
  // bottom and 6, the thickness, on both. The checks below use these numbers, which presumes one
  // entry per call; a new name must not be put in between.
  addVars(kVarTop);
  addVars(kVarTopNN);
  ParamList.Add("DEPTHFROM");
  addVars(kVarBottom);
  addVars(kVarBottomNN);
  ParamList.Add("DEPTHTO");
  addVars(kVarThickness);

  std::vector<TGClass_SVQ_Layer*> layers;
  const TGClass_SVQ_Definitions* definitions = Definitions();
  const TGClass_SVQ_Layers* collection = definitions != nullptr ? definitions->Layers() : nullptr;
  if (ClassificationID != 0) {
    PrepareClassLayers(ClassificationID);
    for (std::int32_t id : ClassLayers)
      if (TGClass_SVQ_Layer* layer = id >= 0 && id <= 0xFFFF ? FindLayer(static_cast<std::uint16_t>(id)) : nullptr)
        layers.push_back(layer);
  } else if (collection != nullptr) {
    for (TG_Object* item : *collection)
      if (auto* layer = dynamic_cast<TGClass_SVQ_Layer*>(item)) layers.push_back(layer);
  }

  for (TGClass_SVQ_Layer* layer : layers) {
    const std::string definition = layer->LayerDef();
    if (!definition.empty()) AddLayerParamsToList(definition, ParamList, IDsOnly);
    const TGClass_SVQ_ResultParams* result = layer->LayerResult();
    const std::string expression = result != nullptr ? result->ResultExpression() : std::string();
    if (expression.empty()) continue;
    // The flags are kept on the layer object and worked out afresh for its expression.
    // EvaluateLayerDefinitions reads them to skip results that rest on a depth borrowed from the
    // main layer.
    layer->ExprHasDepthF = false;
    layer->ExprHasDepthT = false;
    AddLayerParamsToList(expression, ParamList, IDsOnly);
    const auto uses = [&](std::int32_t APos) {
      return APos < ParamList.Count() && ContainsTextIgnoreCase(ParamList[APos], expression);
    };
    if (uses(0) || uses(1) || uses(2)) layer->ExprHasDepthF = true;
    if (uses(3) || uses(4) || uses(5)) layer->ExprHasDepthT = true;
    // Thickness is bottom minus top, so one borrowed depth is enough to make it no value of the
    // sub-layer's own.
    if (uses(6)) layer->ExprHasDepthF = layer->ExprHasDepthT = true;
  }
}

// Turns each name in ParamList into name, tab, value for one layer. Plain values are filled in at
// once; clauses are collected and tested afterwards, grouped by field. Refused numbers are noted
// in FRefusedParams, which belongs to this list until the next call.
void TGClass_SVQ_LayerQuery::TranslateLayerParams(std::uint16_t ClassificationID,
                                                  const TGClass_TableStructure& TableStructure, TStringList& ParamList,
                                                  TSVO_QSSchicht& Schicht, bool& Failed) {
  FRefusedParams.clear();
  Failed = false;
  BuildLayerParamList(ClassificationID, ParamList, false);
  if (ParamList.Count() == 0) return;
  // Failure is assumed until the end is reached. The early returns below leave the list partly
  // translated, and the formulas then keep the bare names.
  Failed = true;
  TLTO_CalculatedLocTypeVars vars;
  vars.SetLAYERInfo(Schicht.HG, Schicht.LG, VarnikObjectInfo.BoreholeElevation, 1.0, 4);
  const TGClass_FieldDefs* fieldDefs = TableStructure.GetFieldDefs();
  const std::string unitSystem = CurrentUnitSystem();

  std::vector<TGClass_SVQ_Clausel*> work;
  for (std::int32_t i = 0; i < ParamList.Count(); ++i) {
    const std::string entry = ParamList[i];
    if (IsClauselID(entry)) {
      const std::int32_t id = GetClauselID(entry);
      // An ID of -1, an unknown clause or an unknown field gives up the translation of the whole
      // layer, not just of this entry.
      if (id == -1) return;
      // Clause 0 needs no test: it holds on every layer and is recorded as true like a tested one.
      if (id == 0) {
        ParamList.Put(i, Entry(entry, kTrueValue));
        Schicht.CalcLay.TrueClausels.Add(0);
        continue;
      }
      TGClass_SVQ_Clausel* clause = id <= 0xFFFF ? FindClausel(static_cast<std::uint16_t>(id)) : nullptr;
      if (clause == nullptr) return;
      const std::int32_t field = fieldDefs != nullptr ? fieldDefs->FindFieldIndex(clause->ClauselField()) : -1;
      if (field == -1) return;
      // These three values are working data on the shared clause object, overwritten for each
      // layer; ParamIdx is the place where the result goes back into this list.
      clause->FieldNr = field;
      clause->FieldDict = fieldDefs->GetFieldDictionaryDesc(field);
      clause->ParamIdx = i;
      work.push_back(clause);
      continue;
    }
    // If no translator is set, the entry keeps the text type and an empty value, so it goes in as
    // a text literal and not as a missing number.
    TVarnikFieldType type = varnft_Text;
    std::string value;
    if (VarnikObjectInfo.OnTranslateRecordData)
      value = VarnikObjectInfo.OnTranslateRecordData(entry, 0, unitSystem, Schicht.PLayerRecord, TableStructure, vars,
                                                      type, "", TSVO_TransOpts{to_WithOutReformat});
    if (!IsNumericType(type)) {
      ParamList.Put(i, Entry(entry, SQLValueLiteral(value, type, true)));
      continue;
    }
    // A numeric name may end in a test: with "[NULL>=5]" the entry becomes a condition instead of
    // a number, so this must be checked before the empty value is turned into the marker.
    const std::string test = GetLastBracketContent(entry, U'[', U']');
    if (test.starts_with("NULL")) {
      ParamList.Put(i, Entry(entry, NullTestValue(test, value)));
    } else if (value.empty()) {
      ParamList.Put(i, Entry(entry, kNumericNull));
    } else {
      // A numeric value goes into the formula unquoted: one that is no number must not
      // rewrite it, and leaves the formulas naming it in error.
      bool ok = false;
      TextToFloatNaNOk(value, ok);
      if (ok)
        ParamList.Put(i, Entry(entry, value));
      else
        FRefusedParams.push_back(i);
    }
  }

  // Grouping by field keeps tree building low: clauses on fields 7, 3, 7 are run as 3, 7, 7 and
  // need two trees instead of three. The loop below also depends on the order, since it rebuilds
  // only when the field number rises.
  std::stable_sort(work.begin(), work.end(),
                   [](const TGClass_SVQ_Clausel* a, const TGClass_SVQ_Clausel* b) { return a->FieldNr < b->FieldNr; });
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  if (TreeDictionaries != nullptr) tree->SetDictionaries(TreeDictionaries);
  // Lower than any field index, so the first clause builds the tree.
  std::int32_t previousField = -1;
  for (TGClass_SVQ_Clausel* clause : work) {
    const bool rebuild = clause->FieldNr > previousField;
    previousField = clause->FieldNr;
    if (rebuild) ++CodeTreesBuilt;
    // A layer without a record is tested with an empty value.
    const std::string value = Schicht.PLayerRecord != nullptr ? Schicht.PLayerRecord->GetValue(clause->FieldNr) : std::string();
    const bool holds = clause->ClauselTrue(*tree, clause->FieldDict, value, rebuild);
    ParamList.Put(clause->ParamIdx, Entry(ParamList[clause->ParamIdx], holds ? kTrueValue : kFalseValue));
    if (holds) Schicht.CalcLay.TrueClausels.Add(clause->ClauselID());
  }
  Failed = false;
}

// Evaluates the prepared classifications on one main layer or sub-layer and stores a result for
// each in CalcLay. A condition that rules a classification out simply moves on to the next,
// leaving the result at its starting values.
bool TGClass_SVQ_LayerQuery::EvaluateLayerDefinitions(std::uint16_t ClassificationID,
                                                      const TGClass_TableStructure& TableStructure,
                                                      TSVO_QSSchicht& Schicht) {
  bool status = true;
  TStringList params;
  bool failed = false;
  TranslateLayerParams(ClassificationID, TableStructure, params, Schicht, failed);
  if (failed) status = false;
  // Must follow TranslateLayerParams, which fills both the list and FRefusedParams; it also
  // rebuilds ClassLayers, which the loop below walks through.
  const TLayerParamReplacer replacer(params, FRefusedParams);

  const double groundWater = VarnikObjectInfo.GroundWaterLevel;
  for (std::int32_t id : ClassLayers) {
    TGClass_SVQ_Layer* layer = id >= 0 && id <= 0xFFFF ? FindLayer(static_cast<std::uint16_t>(id)) : nullptr;
    if (layer == nullptr) continue;
    auto calculated = std::make_unique<TSVQ_CalculatedSingleLayer>();
    TSVQ_CalculatedSingleLayer& result = *calculated;
    // The result is handed over before it is filled in, so a classification that is ruled out
    // below still has its entry. The reference stays good because the object itself does not move.
    Schicht.CalcLay.CalculatedLayers.Insert(std::move(calculated));
    result.LayerID = static_cast<std::uint16_t>(id);
    result.LayerErr = failed;
    result.LayerTrue = false;
    // The expression counts as failed until a value has been calculated, so ExprValue may be used
    // only when ExprErr is false.
    result.ExprErr = true;
    result.ExprValue = 0;

    const TGClass_SVQ_LayerSearch* search = layer->LayerSearch();
    const TSVQ_LayerSearch searchKind = search != nullptr ? search->LayerSearch() : qls_egal;
    if (searchKind == qls_subonly && !Schicht.IsSub) continue;
    if (searchKind == qls_mainonly && Schicht.IsSub) continue;
    const TGClass_SVQ_GroundWater* water = layer->LayerGroundWater();
    const TSVQ_GrundWasser waterKind = water != nullptr ? water->GroundWater() : qlw_egal;
    if (waterKind != qlw_egal) {
      // Without a known water level, a classification that asks about ground water cannot hold.
      if (!VarnikObjectInfo.HasGroundWaterLevel) continue;
      // HG is the top and LG the bottom, as depths growing downwards. With water at 4, a layer
      // from 1 to 3 passes qlw_oben, one from 5 to 6 qlw_unten and one from 3 to 5 qlw_zwischen.
      // Limits count as inside, so a layer from 2 to 4 passes both qlw_oben and qlw_zwischen.
      if (waterKind == qlw_oben && !(Schicht.LG <= groundWater)) continue;
      if (waterKind == qlw_unten && !(Schicht.HG >= groundWater)) continue;
      if (waterKind == qlw_zwischen && !(Schicht.HG <= groundWater && groundWater <= Schicht.LG)) continue;
    }

    const std::string definition = layer->LayerDef();
    if (definition.empty()) continue;
    bool refused = false;
    const std::string formula = replacer.Replace(definition, refused);
    // The name was replaced by nothing, so the text is no longer the formula that was defined and
    // must not be evaluated.
    if (refused) {
      result.LayerErr = true;
      status = false;
      continue;
    }
    // A missing number makes the whole definition not hold, even where another part of it joined
    // by OR would be true.
    if (formula.find(kNumericNull) != std::string::npos) {
      result.LayerErr = false;
      status = true;
    } else {
      // A formula that cannot be evaluated marks this classification only; the loop carries on
      // with the others.
      try {
        result.LayerTrue = EvaluateConditionText(formula);
        result.LayerErr = false;
        status = true;
      } catch (const std::exception&) {
        result.LayerErr = true;
        status = false;
      }
    }

    const TGClass_SVQ_ResultParams* resultParams = layer->LayerResult();
    const std::string expression = resultParams != nullptr ? resultParams->ResultExpression() : std::string();
    // A result value is worked out only where the classification holds.
    if (!result.LayerTrue || expression.empty()) continue;
    // A sub-layer's depth taken from its main layer is no value of its own.
    if (Schicht.IsSub && ((Schicht.HGTCalc && layer->ExprHasDepthF) || (Schicht.LGTCalc && layer->ExprHasDepthT)))
      continue;
    bool expressionRefused = false;
    const std::string calculation = replacer.Replace(expression, expressionRefused);
    double value = 0;
    // TryCalculateFormula is not reached when a refused name was used; the value is then stored as
    // 0 with ExprErr set.
    const bool ok = !expressionRefused && TryCalculateFormula(calculation, value);
    result.ExprErr = !ok;
    result.ExprValue = ok ? value : 0;
  }
  return status;
}

// Builds an index over the whole table for a single record. To add several records, make one index
// and use the other overload, as ExecuteClassification does.
void TGClass_SVQ_LayerQuery::AddLayerRecord(const TGClass_Table& Table, TGClass_Record* Record, double RangeTop,
                                            double RangeBottom, bool UseRange, TSVO_QSchichten& Schichten) {
  AddLayerRecord(TLayerTableIndex(Table), Record, RangeTop, RangeBottom, UseRange, Schichten);
}

// Appends one main layer, owned by Schichten, with its component rows as sub-layers. Record must
// not be null, and the rows are held as plain pointers, so the table has to outlive the result.
void TGClass_SVQ_LayerQuery::AddLayerRecord(const TLayerTableIndex& AIndex, TGClass_Record* Record, double RangeTop,
                                            double RangeBottom, bool UseRange, TSVO_QSchichten& Schichten) const {
  auto added = std::make_unique<TSVO_QMSchicht>();
  TSVO_QMSchicht& main = *added;
  Schichten.Schichten.push_back(std::move(added));
  TSVO_QSSchicht& layer = *main.MSchicht;
  layer.PLayerRecord = Record;
  layer.RECID = Record->RecordID;
  AIndex.GetLayerTopBottom(*Record, layer.HG, layer.LG, layer.HGTCalc, layer.LGTCalc);
  // HG and LG stay the full depths of the layer, which the formulas and the ground water test use;
  // the range holds just the part asked for.
  layer.RangeHG = UseRange ? RangeTop : layer.HG;
  layer.RangeLG = UseRange ? RangeBottom : layer.LG;
  layer.IsSub = false;

  const TGClass_Table& table = AIndex.Table();
  const TGClass_TableStructure& structure = *table.GetTableStructure();
  if (!structure.GetDescription()->LayerHasComponents()) return;
  const std::int32_t counterField = structure.GetDepthLayerCntFld();
  // A counter other than 0 marks a component row. Added by itself it is treated as a sub-layer and
  // gets none of its own.
  if (Record->GetValueInt(counterField) != 0) {
    layer.IsSub = true;
    return;
  }
  for (TGClass_Record* row : AIndex.RowsOf(Record->GetValueInt(structure.GetDepthLayerIDFld()))) {
    // The rows sharing the layer ID include the main row with counter 0, which must not become its
    // own sub-layer.
    if (row->GetValueInt(counterField) <= 0) continue;
    auto sub = std::make_unique<TSVO_QSSchicht>();
    sub->PLayerRecord = row;
    sub->RECID = row->RecordID;
    table.GetComponentTopBottom(row, layer.HG, layer.LG, sub->HG, sub->LG, sub->HGTCalc, sub->LGTCalc);
    // The requested range is cut to the component: with a range of 2 to 5, a component from 1 to 3
    // gets 2 to 3.
    sub->RangeHG = UseRange ? std::max(RangeTop, sub->HG) : sub->HG;
    sub->RangeLG = UseRange ? std::min(RangeBottom, sub->LG) : sub->LG;
    sub->IsSub = true;
    main.SubSchichten.push_back(std::move(sub));
  }
}

// Works in three passes whose order matters: evaluate main layers and sub-layers, apply the
// sub-layer rules, then clear results that were not asked for. The later passes only clear
// LayerTrue; the entries and their expression values stay in the list.
bool TGClass_SVQ_LayerQuery::ClassifyLayers(std::uint16_t ClassificationID,
                                            const TGClass_TableStructure& TableStructure, TSVO_QSchichten& Schichten) {
  bool status = true;
  const auto count = static_cast<std::int32_t>(Schichten.Schichten.size());
  std::optional<TGActionScope> progress;
  if (count > 1) progress.emplace(kMsgRecalculation, count + 1);
  const std::string layerText = GetResourceText(kMsgCurrentLayer) + " : ";
  for (std::int32_t i = 0; i < count; ++i) {
    if (progress) progress->Action().ActionTxt = layerText + std::to_string(i);
    TSVO_QMSchicht& main = *Schichten.Schichten[static_cast<std::size_t>(i)];
    if (!EvaluateLayerDefinitions(ClassificationID, TableStructure, *main.MSchicht)) status = false;
    for (auto& sub : main.SubSchichten)
      if (!EvaluateLayerDefinitions(ClassificationID, TableStructure, *sub)) status = false;
  }

  for (auto& main : Schichten.Schichten) {
    // A component row added by itself has no sub-layers to check, so the rules are not applied to
    // it.
    if (main->MSchicht->IsSub) continue;
    ForEachTrue(*main->MSchicht, [&](TSVQ_CalculatedSingleLayer& calculated) {
      const TGClass_SVQ_Layer* layer = FindLayer(calculated.LayerID);
      const TGClass_SVQ_LayerSearch* search = layer != nullptr ? layer->LayerSearch() : nullptr;
      if (search == nullptr || search->LayerSub() == qsu_egal) return;
      // A classification limited to sub-layers keeps its result, whatever its sub-layer rule says.
      if (search->LayerSearch() != qls_egal && search->LayerSearch() != qls_mainonly) return;
      if (!SubLayerRulesHold(*search, *main)) calculated.LayerTrue = false;
    });
  }

  // Layer classifications prepared only for the sub-layer rules are no results.
  const TGClass_SVQ_Operation* classification = FindClassification(ClassificationID);
  const TGClass_IDList* ids = classification != nullptr ? classification->IDs() : nullptr;
  // Has to come after the rules, which still need the extra results on the sub-layers. With
  // OperationID0 the whole collection was asked for, so nothing is cleared.
  if (classification != nullptr && !classification->OperationID0()) {
    const auto filter = [&](TSVO_QSSchicht& layer) {
      ForEachTrue(layer, [&](TSVQ_CalculatedSingleLayer& calculated) {
        // A classification without an ID list keeps no result at all.
        if (ids == nullptr || !ids->HasID(calculated.LayerID)) calculated.LayerTrue = false;
      });
    };
    for (auto& main : Schichten.Schichten) {
      filter(*main->MSchicht);
      for (auto& sub : main->SubSchichten) filter(*sub);
    }
  }
  return status;
}

// Entry to the run. RangeMode takes the main rows with their depth ranges, otherwise Record
// selects one row and a null Record takes all main rows; in RangeMode Record is ignored. Layers
// are appended to Schichten, which is not emptied here.
TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteClassification(std::uint16_t ClassificationID,
                                                              const TGClass_Table& Table, TGClass_Record* Record,
                                                              bool RangeMode, double RangeTop, double RangeBottom,
                                                              bool Auto, TSVO_QSchichten& Schichten) {
  if (FindClassification(ClassificationID) == nullptr) return vlqce_opid;
  if (!SameTextAscii(ObjectTypeDesc(), VarnikObjectInfo.ObjectDescriptor)) return vlqce_loctype;
  PrepareClassification(ClassificationID);

  const TGClass_TableStructure& structure = *Table.GetTableStructure();
  const TLayerTableIndex index(Table);
  const std::vector<TGClass_Record*>& mainRows = index.MainRows();
  // A table without main rows is a valid, empty result.
  if (mainRows.empty()) return vlqce_OK;

  if (RangeMode) {
    const bool nullBased = structure.GetDescription()->NullBasedLayers();
    const bool components = structure.GetDescription()->LayerHasComponents();
    const std::int32_t fromField = structure.GetDepthFromFldNr();
    const std::int32_t toField = structure.GetDepthToFldNr();
    double previousBottom = 0;
    for (std::size_t i = 0; i < mainRows.size(); ++i) {
      TGClass_Record* row = mainRows[i];
      // The bottom of the row before is the starting value for the top, which
      // CheckLayerRecordRange may then work with.
      double top = previousBottom;
      double bottom = 0;
      const bool known = Table.CheckLayerRecordRange(row, static_cast<std::int32_t>(i), nullBased, components, fromField,
                                                     toField, top, bottom);
      // Carried over before the row can be skipped, so the next row starts from this one's bottom
      // even if its range is not known.
      previousBottom = bottom;
      if (!known) continue;
      double rangeTop = top;
      double rangeBottom = bottom;
      // Auto takes each row over its full depth. Otherwise the row is cut to its overlap with the
      // requested range, and rows without one are left out.
      if (!Auto && !GetIntervalOverlap(top, bottom, RangeTop, RangeBottom, rangeTop, rangeBottom)) continue;
      AddLayerRecord(index, row, rangeTop, rangeBottom, true, Schichten);
    }
  } else if (Record != nullptr) {
    AddLayerRecord(index, Record, 0, 0, false, Schichten);
  } else {
    for (TGClass_Record* row : mainRows) AddLayerRecord(index, row, 0, 0, false, Schichten);
  }
  // With vlqce_calc the layers and their results are still in Schichten; the error flags on the
  // single results tell which ones failed.
  return ClassifyLayers(ClassificationID, structure, Schichten) ? vlqce_OK : vlqce_calc;
}

}  // namespace varnik
