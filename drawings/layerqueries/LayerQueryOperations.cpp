// The entry points through which log columns, exports and selection lists run a layer query and
// read its results, the calculations over classified layers and packets, and the single query
// of a log column built in memory.
#include "drawings/layerqueries/LayerQueryOperations.h"

#include <functional>
#include <memory>
#include <string>

#include "objects/location/LogPictures.h"
#include "core/model/ValueLists.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/util/SignRecords.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryPackets.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Depths, thicknesses and calculated values in the result rows share this precision, so a depth of
// 1.5 is written as "1.5000".
constexpr int kResultDecimals = 4;

// The rows of a result table, by field position.
enum : std::int32_t {
  // The enumerators count from 0 for kRowPrjID to 9 for kRowNotUnique and are used directly as
  // field indexes, so their order must stay the order of the fields in the result table that the
  // caller passes in.
  kRowPrjID, kRowObjectID, kRowRecID, kRowVLQID, kRowTop, kRowBottom, kRowThickness, kRowMainID, kRowValue,
  kRowNotUnique
};

std::string Fixed4(double value) { return FloatToStrFixedPoint(value, kResultDecimals); }

// Writes one row by field position: query ID, member ID, name, expression and GUID. A null AGUID
// leaves the last field unset, whereas a GUID of 0 is written as "0", so the two cases stay
// distinguishable.
void AppendDescriptionRow(TGClass_Table& ATable, std::int32_t AVLQID, std::uint32_t AnID, std::string_view AName,
                          std::string_view AExpression, const std::uint32_t* AGUID) {
  TGClass_Record* row = ATable.AppendRecord();
  row->SetValueInt(0, AVLQID);
  row->SetValue(1, std::to_string(AnID));
  row->SetValue(2, AName);
  row->SetValue(3, AExpression);
  if (AGUID != nullptr) row->SetValue(4, std::to_string(*AGUID));
}

// The members of ACollection an operation uses: all of them in collection order for the
// single ID 0, else those of its IDs that exist, in list order.
template <class TMember, class TFind>
void ForEachUsedMember(const TGClass_SVQ_Operation& AOperation, const TG_Varnik* ACollection, TFind&& find,
                       const std::function<void(const TMember&)>& visit) {
  // With the single ID 0 the collection itself is walked and the finder is not used. Otherwise the
  // collection pointer is ignored and each ID goes through the finder.
  if (AOperation.OperationID0()) {
    if (ACollection == nullptr) return;
    for (TG_Object* item : *ACollection)
      if (const auto* member = dynamic_cast<const TMember*>(item)) visit(*member);
    return;
  }
  const TGClass_IDList* ids = AOperation.IDs();
  // An ID that the finder does not know is skipped without an error, and an ID listed twice is
  // visited twice.
  for (std::int32_t i = 0; ids != nullptr && i < ids->Count(); ++i)
    if (const TMember* member = find(static_cast<std::uint16_t>(ids->GetID(i)))) visit(*member);
}

// A member without result parameters reports GUID 0, and likewise an empty expression below, so
// description rows can be written for it without a special case.
std::uint32_t GUIDOf(const TGClass_SVQ_ResultParams* AResult) { return AResult != nullptr ? AResult->ResultGUID() : 0; }
std::string ExpressionOf(const TGClass_SVQ_ResultParams* AResult) {
  return AResult != nullptr ? AResult->ResultExpression() : std::string();
}

// A single log to 100 m over the whole table, unknown layers ignored; the first result layer
// carries the value as a calculation result.
TSVQ_ClassError ExecuteGeothermicCalculation(TGClass_SVQ_LayerQuery& AQuery, std::uint16_t GeothermicID,
                                             const TGClass_Table& Table, TSVO_QSchichten& Schichten) {
  // The settings object exists just for this call. Range mode is passed as false, with 0 and 0 for
  // its limits, so the end depth set here is the one limit this function asks for.
  auto settings = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
  settings->SetGeothermicDisplay(lqgtd_SingleLog);
  settings->SetEndDepth(100);
  settings->SetIgnoreUnknownLayers(true);
  const TSVQ_ClassError error =
      AQuery.ExecuteGeothermic(GeothermicID, nullptr, *settings, Table, nullptr, false, 0, 0, false, Schichten);
  // The value is copied into the packet expression fields because a calculation's result is read
  // like a packet's. This happens whatever the error code is, and an empty result list stays
  // empty.
  if (!Schichten.Schichten.empty()) {
    TSVO_QSSchicht& first = *Schichten.Schichten.front()->MSchicht;
    first.PaketExprValue = first.GeothermicValue;
    first.PaketExprError = first.GeothermicValueError;
  }
  return error;
}

}  // namespace

// ---- Runs ----

TSVQ_ClassError TGClass_SVQ_LayerQuery::SVQMain_CalcClassificationSign(
    TSVQ_Operation OpType, const TGClass_Table& LayerTable, double Von, double Bis, bool Auto,
    std::uint16_t AOperationID, const TG_Varnik* OperationParams, TG_Varnik* GeothermicOptions,
    TSVO_LayerPics* AResDINPic) {
  // Runs the operation into a local result list, then turns each main layer into a sign and, if
  // AResDINPic is given, a picture. The signs are computed even without a picture list, because
  // the sign calls also write values into records.
  TSVO_QSchichten results;
  // An OpType that the switch does not handle, such as vlqo_calculation, keeps this start value
  // and so returns as an unknown operation.
  TSVQ_ClassError error = vlqce_opid;
  switch (OpType) {
    case vlqo_class:
      error = ExecuteClassification(AOperationID, LayerTable, nullptr, true, Von, Bis, Auto, results);
      break;
    case vlqo_general:
      error = ExecuteGeneralisation(AOperationID, LayerTable, true, Von, Bis, Auto, results);
      break;
    case vlqo_abfolge:
      error = ExecuteProfileType(AOperationID, LayerTable, true, Von, Bis, Auto, results);
      break;
    case vlqo_geothermic: {
      // The cast gives null both for missing options and for an object of another class, and both
      // cases fall back to default settings. The defaults are owned by this block and live until
      // the run has returned.
      auto* settings = dynamic_cast<TGClass_LogLayerQueryGeothermic*>(GeothermicOptions);
      std::unique_ptr<TGClass_LogLayerQueryGeothermic> defaults;
      if (settings == nullptr) {
        defaults = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
        settings = defaults.get();
      }
      error = ExecuteGeothermic(AOperationID, OperationParams, *settings, LayerTable, nullptr, true, Von, Bis, Auto,
                                results);
      break;
    }
    default:
      break;
  }
  // Drawing accepts complete results alone: vlqce_calc ends here too and adds no picture, unlike
  // SVQMain_CalcOperationLayer, which still writes its rows for that code.
  if (error != vlqce_OK) return error;

  TConsistencyRefs consistency{};
  ResetConsistencyRefs(consistency);
  const TGClass_TableStructure& structure = *LayerTable.GetTableStructure();
  // The lookup is made for every OpType, but the legend is passed on in the geothermic branch
  // alone. A missing operation or legend arrives there as null.
  const auto* geothermic = dynamic_cast<const TGClass_SVQ_Geothermic*>(FindGeothermic(AOperationID));
  const TGClass_RangeLegendItems* legend = geothermic != nullptr ? geothermic->Legend() : nullptr;
  const double elevation = VarnikObjectInfo.BoreholeElevation;
  for (const auto& layer : results.Schichten) {
    TSVO_QSSchicht& main = *layer->MSchicht;
    TLayerSign sign{};
    if (OpType == vlqo_class) {
      main.GetClassSign(*this, structure, sign);
      if (AResDINPic != nullptr) AResDINPic->Add(new TSVO_LayerPic(main.RangeHG, main.RangeLG, sign, consistency));
      // The sub-layers' records receive their classification values; they draw no picture.
      for (const auto& sub : layer->SubSchichten) {
        TLayerSign subSign{};
        sub->GetClassSign(*this, structure, subSign);
      }
      continue;
    }
    // Each layer outside a classification gets its own record, which the sign call fills and which
    // then moves into the layer's picture. Without a picture list it is freed at the end of the
    // pass.
    auto params = TG_Varnik::CreateRoot<TGClass_Record>();
    if (OpType == vlqo_general)
      main.GetGeneralSign(*this, sign, elevation, *params);
    else if (OpType == vlqo_abfolge)
      main.GetFolgeSign(*this, sign, elevation, *params);
    else
      main.GetGeothermicSign(legend, sign, elevation, *params);
    if (AResDINPic == nullptr) continue;
    // The picture stays under unique_ptr until its parameters are attached. After release() the
    // picture list is responsible for it.
    auto picture = std::make_unique<TSVO_LayerPic>(main.RangeHG, main.RangeLG, sign, consistency);
    picture->VLQParams = std::move(params);
    AResDINPic->Add(picture.release());
  }
  return vlqce_OK;
}

// Appends one row per result layer to ResTab. With vlqce_calc the rows are still written but the
// function returns false, so a false return does not mean that ResTab is unchanged.
bool TGClass_SVQ_LayerQuery::SVQMain_CalcOperationLayer(TSVQ_Operation OpType, const TGClass_Table& LayerTable,
                                                        std::uint16_t AOperationID, std::string_view PrjID,
                                                        std::int32_t VLQ_ID, TGClass_Table& ResTab,
                                                        TSVQ_CalculationOptions Options, bool& HasNotUniqueIDS) {
  // Reset before anything can fail, so a run that returns early does not leave the caller with the
  // flag of an earlier run.
  HasNotUniqueIDS = false;
  TSVO_QSchichten results;
  TSVQ_ClassError error = vlqce_opid;
  switch (OpType) {
    case vlqo_class:
      error = ExecuteClassification(AOperationID, LayerTable, nullptr, false, 0, 0, false, results);
      break;
    case vlqo_general:
      error = ExecuteGeneralisation(AOperationID, LayerTable, false, 0, 0, false, results);
      break;
    case vlqo_abfolge:
      error = ExecuteProfileType(AOperationID, LayerTable, false, 0, 0, false, results);
      break;
    // Calculations come through here. ExecuteCalculation looks the ID up among the calculations
    // and answers vlqce_opid when there is none.
    default:
      error = ExecuteCalculation(AOperationID, LayerTable, results);
      break;
  }
  if (error != vlqce_OK && error != vlqce_calc) return false;

  auto appendRow = [&](const TSVO_QSSchicht& layer) {
    TSVO_VLQExecuteResult result;
    if (OpType == vlqo_class)
      layer.GetExecuteResult(result);
    else if (OpType == vlqo_general || OpType == vlqo_calculation)
      layer.GetGeneralResult(result);
    else
      layer.GetFolgeResult(result);
    TGClass_Record* row = ResTab.AppendRecord();
    row->SetValue(kRowPrjID, PrjID);
    row->SetValueInt(kRowObjectID, VarnikObjectInfo.ObjectID);
    row->SetValueInt(kRowRecID, layer.RECID);
    row->SetValueInt(kRowVLQID, VLQ_ID);
    // Depths come from layers that stand for a table record. For others the depth and thickness
    // fields stay unset instead of showing 0.0000. A main layer from 2 to 5 gives "2.0000",
    // "5.0000" and "3.0000".
    if (layer.PLayerRecord != nullptr) {
      row->SetValue(kRowTop, Fixed4(layer.HG));
      row->SetValue(kRowBottom, Fixed4(layer.LG));
      // A sub-layer depth taken over from its main layer makes no thickness of its own.
      if (!layer.IsSub || (!layer.HGTCalc && !layer.LGTCalc)) row->SetValue(kRowThickness, Fixed4(layer.LG - layer.HG));
    }
    row->SetValueInt(kRowMainID, result.MainID);
    // A failed expression leaves the field unset, so readers can tell it from a calculated value
    // of 0.
    if (!result.ExprError) row->SetValue(kRowValue, Fixed4(result.ExprValue));
    // The field holds the inverse of Unique: 1 marks an ambiguous layer. HasNotUniqueIDS gathers
    // this over the rows written, so sub-layers that are left out do not set it.
    row->SetValueInt(kRowNotUnique, result.Unique ? 0 : 1);
    if (!result.Unique) HasNotUniqueIDS = true;
  };
  for (const auto& layer : results.Schichten) {
    appendRow(*layer->MSchicht);
    // Sub-layers get rows of their own in classifications alone, and there they can be switched
    // off by qlcop_WithoutSubLayers.
    if (OpType != vlqo_class || Options.Contains(qlcop_WithoutSubLayers)) continue;
    for (const auto& sub : layer->SubSchichten) appendRow(*sub);
  }
  return error == vlqce_OK;
}

// ---- Calculations ----

TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::AddLayerClassification(std::uint16_t LayerID) {
  // The new operation is a real member of the query's classifications until someone removes it.
  // Callers therefore wrap the returned pointer in a TSVQ_TemporaryOperation. Null means the query
  // has no place for classifications.
  TGClass_SVQ_Execute* execute = Execute();
  TGClass_SVQ_Classifications* classifications = execute != nullptr ? execute->Classifications() : nullptr;
  if (classifications == nullptr) return nullptr;
  auto* operation = static_cast<TGClass_SVQ_Operation*>(
      classifications->AddClassToCollection(TGClass_SVQ_Operation::StaticVarnikClass()));
  operation->IDs()->AddID(LayerID);
  return operation;
}

// Reduces the layers of a classification or generalisation to a single summary layer whose packet
// expression holds the calculated value. On return Schichten holds that one layer, or none if no
// details were gathered. The geothermic basis returns its layers unreduced.
TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteCalculation(std::uint16_t CalculationID, const TGClass_Table& Table,
                                                           TSVO_QSchichten& Schichten) {
  const TGClass_SVQ_Calculation* calculation = FindCalculation(CalculationID);
  if (calculation == nullptr) return vlqce_opid;
  const std::uint16_t basisID = calculation->BasisID();
  TSVQ_ClassError error = vlqce_opid;
  bool packetBasis = false;
  switch (calculation->CalculationBasis()) {
    case qlc_layer: {
      // The temporary operation has to outlive the ExecuteClassification call, which finds it by
      // ID. It leaves the query at the closing brace, while the result layers live on in
      // Schichten.
      const TSVQ_TemporaryOperation temporary(AddLayerClassification(basisID));
      if (!temporary) return vlqce_opid;
      error = ExecuteClassification(temporary.Operation()->OperationID(), Table, nullptr, false, 0, 0, false,
                                    Schichten);
      break;
    }
    case qlc_paket:
      packetBasis = true;
      // Two IDs are at work here: GeneralID names the generalisation to run, while basisID names
      // the packet within it that the calculation is about.
      error = ExecuteGeneralisation(calculation->GeneralID(), Table, false, 0, 0, false, Schichten);
      break;
    case qlc_geothermic:
      // Returns at once because that function has already stored the value in its first layer. The
      // summary step below would replace those layers.
      return ExecuteGeothermicCalculation(*this, basisID, Table, Schichten);
    default:
      // A combination of classifications computes nothing here.
      return vlqce_opid;
  }
  if (error != vlqce_OK && error != vlqce_calc) return error;

  // Details are gathered from every layer, not just those of basisID. The selection comes later,
  // when the expression is calculated for a packet whose layer list holds basisID alone.
  auto summary = std::make_unique<TSVO_QMSchicht>();
  TSVO_QSSchicht& total = *summary->MSchicht;
  bool recordTaken = false;
  for (const auto& layer : Schichten.Schichten) {
    TSVO_VLQExecuteResult result;
    if (packetBasis) {
      layer->MSchicht->GetGeneralResult(result);
      total.AddGeneralResultToGenDetails(*layer->MSchicht);
    } else {
      layer->MSchicht->GetExecuteResult(result);
      total.AddExecuteResultToGenDetails(*layer->MSchicht);
    }
    // The summary points to the record of the first layer whose result is basisID. Later matches
    // do not change it.
    if (!recordTaken && result.MainID == basisID) {
      total.RECID = layer->MSchicht->RECID;
      recordTaken = true;
    }
  }
  // The layers may go only now, after the loop has read their results. If no details were
  // gathered, the caller gets an empty list with the error code of the run.
  Schichten.Schichten.clear();
  if (total.GenDetails.empty()) return error;
  total.PaketID = basisID;
  Schichten.Schichten.push_back(std::move(summary));

  const std::string expression = calculation->Expression();
  if (!expression.empty()) {
    // This packet is never added to the query; it just carries the formula and the layer filter.
    // ExprParams must be filled before CalcPaketExpression, which replaces exactly the macros
    // listed there and does not search the formula for others.
    auto paket = TG_Varnik::CreateRoot<TGClass_SVQ_Paket>();
    paket->LayerList()->AddID(basisID);
    paket->PaketResult()->SetResultExpression(expression);
    ExtractDollarMacros(expression, paket->ExprParams);
    CalcPaketExpression(total, *Table.GetTableStructure(), paket.get());
  }
  return error;
}

// ---- Result descriptions and operation lists ----

void TGClass_SVQ_LayerQuery::GetResultDescriptions(TSVQ_Operation VLQOp, std::uint16_t AOperationID,
                                                   std::int32_t AVLQID, TGClass_Table& DescriptionTable) const {
  // Missing definitions are passed on as a null collection, which yields no rows for the ID 0
  // case. An operation ID that is not found writes no rows either.
  const TGClass_SVQ_Definitions* definitions = Definitions();
  switch (VLQOp) {
    case vlqo_class:
      if (const TGClass_SVQ_Operation* operation = FindClassification(AOperationID))
        ForEachUsedMember<TGClass_SVQ_Layer>(
            *operation, definitions != nullptr ? definitions->Layers() : nullptr,
            [this](std::uint16_t id) { return FindLayer(id); }, [&](const TGClass_SVQ_Layer& layer) {
              const std::uint32_t guid = GUIDOf(layer.LayerResult());
              AppendDescriptionRow(DescriptionTable, AVLQID, layer.LayerID(), layer.LayerName(),
                                   ExpressionOf(layer.LayerResult()), &guid);
            });
      break;
    case vlqo_general:
      if (const TGClass_SVQ_Operation* operation = FindGeneralisation(AOperationID))
        ForEachUsedMember<TGClass_SVQ_Paket>(
            *operation, definitions != nullptr ? definitions->Pakete() : nullptr,
            [this](std::uint16_t id) { return FindPaket(id); }, [&](const TGClass_SVQ_Paket& paket) {
              const std::uint32_t guid = GUIDOf(paket.PaketResult());
              AppendDescriptionRow(DescriptionTable, AVLQID, paket.PaketID(), paket.PaketName(),
                                   ExpressionOf(paket.PaketResult()), &guid);
            });
      break;
    case vlqo_abfolge:
      if (const TGClass_SVQ_Operation* operation = FindProfileType(AOperationID))
        ForEachUsedMember<TGClass_SVQ_Folge>(
            *operation, definitions != nullptr ? definitions->Folgen() : nullptr,
            [this](std::uint16_t id) { return FindFolge(id); }, [&](const TGClass_SVQ_Folge& folge) {
              const std::uint32_t guid = GUIDOf(folge.FolgeResult());
              AppendDescriptionRow(DescriptionTable, AVLQID, folge.FolgeID(), folge.FolgeName(), {}, &guid);
            });
      break;
    case vlqo_calculation:
      // A calculation gives one row. Its ID field holds the basis ID, not the calculation's own,
      // and its GUID field stays unset.
      if (const TGClass_SVQ_Calculation* calculation = FindCalculation(AOperationID))
        AppendDescriptionRow(DescriptionTable, AVLQID, calculation->BasisID(), calculation->CalculationName(),
                             calculation->Expression(), nullptr);
      break;
    default:
      break;
  }
}

void TGClass_SVQ_LayerQuery::GetOperations(TSVQ_Operation VLQOp, TStringList& List,
                                           TSVQ_CalculationBasis CalculationBasis) const {
  // Cleared before the first exit, so a query without an execute part gives an empty list and not
  // the caller's old entries. CalculationBasis filters calculations alone; the other lists ignore
  // it.
  List.Clear();
  const TGClass_SVQ_Execute* execute = Execute();
  if (execute == nullptr) return;
  switch (VLQOp) {
    case vlqo_class:
      if (const auto* list = execute->Classifications()) list->GetOperationList(List);
      break;
    case vlqo_general:
      if (const auto* list = execute->Generalisations()) list->GetOperationList(List);
      break;
    case vlqo_abfolge:
      if (const auto* list = execute->ProfileTypes()) list->GetOperationList(List);
      break;
    case vlqo_calculation:
      if (const auto* list = execute->Calculations()) list->GetOperationList(List, CalculationBasis);
      break;
    default:
      if (const auto* list = execute->Geothermics()) list->GetOperationList(List);
      break;
  }
}

// Finds the ID through the display list instead of the collection: for a line "Sand [3]" the name
// "Sand" gives 3. The answer is -1 if no line has the name, so callers must test for that before
// narrowing the value to an unsigned ID.
std::int32_t TGClass_SVQ_LayerQuery::GetOperationID(TSVQ_Operation VLQOp, std::string_view OperationName) const {
  TStringList list;
  GetOperations(VLQOp, list, qlcb_all);
  const std::int32_t line = IndexOfNameBeforeBracket(list, OperationName, false);
  return line < 0 ? -1 : GetLastBracketInteger(list[line], U'[', U']');
}

std::string TGClass_SVQ_LayerQuery::GetOperationName(TSVQ_Operation VLQOp, std::uint16_t AOperationID) const {
  // Stays null for an unknown ID, and the caller then gets an empty name.
  const TG_Varnik* operation = nullptr;
  switch (VLQOp) {
    case vlqo_class: operation = FindClassification(AOperationID); break;
    case vlqo_general: operation = FindGeneralisation(AOperationID); break;
    case vlqo_abfolge: operation = FindProfileType(AOperationID); break;
    case vlqo_calculation: operation = FindCalculation(AOperationID); break;
    case vlqo_geothermic: operation = FindGeothermic(AOperationID); break;
  }
  return operation != nullptr ? operation->GetPVString(TSVQ_IDMember::NameIdent) : std::string();
}

// ---- Single query ----

void TGClass_SVQ_LayerQuery::MakeSingleClausel(std::string_view ADescriptor, std::string_view ASignDesc,
                                               std::string_view AFld, std::string_view AName, std::string_view ADef,
                                               std::int32_t ALayerSignIdx, std::int32_t ALayerSignCol,
                                               std::int32_t ALayerSignBCol) {
  // Builds a chain of three entries: the clause holds the condition, the layer refers to the
  // clause, and the classification lists the layer. The query must already have its definitions
  // and execute parts and should be empty, since each entry takes the fixed ID 1.
  SetObjectTypeDesc(ADescriptor);
  SetSignDesc(ASignDesc);
  TGClass_SVQ_Definitions* definitions = Definitions();
  auto* clause = static_cast<TGClass_SVQ_Clausel*>(
      definitions->Clausels()->AddClassToCollection(TGClass_SVQ_Clausel::StaticVarnikClass()));
  clause->SetClauselID(1);
  clause->SetClauselName(AName);
  clause->SetClauselField(AFld);
  clause->ClauselDef()->SetSingleDef(ADef);
  auto* layer = static_cast<TGClass_SVQ_Layer*>(
      definitions->Layers()->AddClassToCollection(TGClass_SVQ_Layer::StaticVarnikClass()));
  layer->SetLayerID(1);
  layer->SetLayerName(AName);
  // The number in this text is the clause ID set above, so the two have to change together.
  layer->SetLayerDef("$1:");
  layer->LayerSign()->SetVectorSign(ASignDesc, ALayerSignIdx, ALayerSignCol, ALayerSignBCol, 0);
  auto* classification = static_cast<TGClass_SVQ_Operation*>(
      Execute()->Classifications()->AddClassToCollection(TGClass_SVQ_Operation::StaticVarnikClass()));
  classification->SetOperationID(1);
  classification->SetOperationName(AName);
  // Lists the layer by its ID, which makes a run of classification 1 test this one layer.
  classification->IDs()->AddID(1);
}

}  // namespace varnik
