// The layer column's layer-query side: the column hands over its object and layer table, and
// the pictures come from a stored operation or from the single condition typed into it.
#include <exception>
#include <memory>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/util/MessageIds.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryOperations.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Null covers both a column without a data source and a source without query settings, so callers
// need a single check.
const TGClass_LogLayerQuery* QuerySettingsOf(const TGClass_DrawLog& AColumn) {
  const TGClass_LogDataSource* source = AColumn.DataSourceParams();
  return source != nullptr ? source->LayerQuery() : nullptr;
}

// The stored query of the column's operation; null when it cannot be loaded.
TGClass_SVQ_LayerQuery* LoadLayerQueryClass(const TGClass_LogLayerQueryOperation& AOperation) {
  // Callers get a plain pointer and do not delete it. A missing registry and a file that fails to
  // load look the same to them.
  TSVQ_LayerQueries* registry = LayerQueries();
  if (registry == nullptr) return nullptr;
  try {
    return registry->LoadLayerQuery(AOperation.OperationFileName());
  } catch (const std::exception&) {
    // A damaged or refused file is reported as the column's unloadable classification.
    return nullptr;
  }
}

// Maps the type stored in the column settings to the operation the query executes. Types without a
// case of their own, classification among them, run as vlqo_class.
TSVQ_Operation OperationOf(TLayerQueryOperationType AType) {
  switch (AType) {
    case dloglct_generalisation: return vlqo_general;
    case dloglct_profiletype: return vlqo_abfolge;
    case dloglct_geothermic: return vlqo_geothermic;
    default: return vlqo_class;
  }
}

// Holds no state: the settings are read from the column on each call, so one registered object can
// serve several columns.
class TLayerQueryColumnQueries final : public ILayerColumnQueries {
 public:
  TSVQ_ClassError CalcLayerPictures(TGClass_DrawLog& AColumn, TGClass_VarnikObject& AObject, TGClass_Table& ATable,
                                    TSVO_LayerPics& APictures) override {
    const TGClass_LogLayerQuery* settings = QuerySettingsOf(AColumn);
    IElementScaleParams* scale = AColumn.INFO_GetScaleParams();
    // Without settings or a scale there is neither a query nor a depth range to run it on, and the
    // column reports this like an unloadable classification.
    if (settings == nullptr || scale == nullptr) return vlqce_classfile;
    const TGClass_Table* table = &ATable;
    // Declared outside the branch because table may point into it until the calculation at the end
    // has returned.
    std::unique_ptr<TGClass_Table> groundDescription;
    // For a ground description the object prepares a table of its own, which replaces the one
    // passed in. If it has no records, the result is vlqce_OK and APictures stays untouched.
    if (ATable.GetTableStructure()->GetDescription()->IsObjectGroundDescription()) {
      groundDescription = TG_Varnik::CreateRoot<TGClass_Table>();
      AObject.SVQ_GroundDescriptionPrepareTable(AColumn.GetLogDataSourceDesc(), *groundDescription);
      if (groundDescription->RecordCount() == 0) return vlqce_OK;
      table = groundDescription.get();
    }
    const TVarnikObjectLayerQueryInfo info = AObject.SVQ_GetLayerQueryInfo(AColumn.GetLogDataTableDesc());
    const double from = scale->RangeFinalFrom();
    const double to = scale->RangeFinalTo();
    const bool autoRange = scale->AutoRange();

    if (settings->LayerQueryType() == dloglqt_singlequery) {
      const TGClass_LogLayerSingleQuery* single = settings->LayerSingleQuery();
      if (single == nullptr) return vlqce_opid;
      // The typed condition becomes a temporary query that lives only for this call. It is run as
      // classification 1, without operation parameters or geothermic options.
      auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
      BuildSingleQuery(*single, AObject.ObjectDescriptor(), *query);
      // The object's query info has to be set before the calculation starts, both here and for a
      // stored query.
      query->SVQMain_InitLayerQueryExecute(info);
      return query->SVQMain_CalcClassificationSign(vlqo_class, *table, from, to, autoRange, 1, nullptr, nullptr,
                                                   &APictures);
    }
    TGClass_LogLayerQueryOperation* operation = settings->LayerQueryOperation();
    TGClass_SVQ_LayerQuery* query = operation != nullptr ? LoadLayerQueryClass(*operation) : nullptr;
    // Missing operation settings and a file that cannot be loaded give the same error.
    if (query == nullptr) return vlqce_classfile;
    // Set on every call, since the info belongs to the current object and the query comes from the
    // registry rather than being created here.
    query->SVQMain_InitLayerQueryExecute(info);
    // Must come before the call below, which hands over the parameters prepared here.
    operation->PrepareOperationParams();
    return query->SVQMain_CalcClassificationSign(OperationOf(operation->OperationType()), *table, from, to, autoRange,
                                                 static_cast<std::uint16_t>(operation->OperationID()),
                                                 operation->OperationParams(), operation->GeothermicOptions(),
                                                 &APictures);
  }

  // True only for a column that takes its signs from a query, uses a stored operation and does not
  // run a classification. It decides from the settings alone and loads no query file.
  bool UsesLayerQueryTexts(const TGClass_DrawLog& AColumn) const override {
    const TGClass_LogDataSource* source = AColumn.DataSourceParams();
    const TGClass_LogLayerQuery* settings = source != nullptr ? source->LayerQuery() : nullptr;
    // The source can be dereferenced here because settings is null whenever source is, and the
    // first condition then ends the evaluation.
    if (settings == nullptr || source->SignSourceType() != dlogsst_query ||
        settings->LayerQueryType() != dloglqt_operation)
      return false;
    const TGClass_LogLayerQueryOperation* operation = settings->LayerQueryOperation();
    return operation != nullptr && operation->OperationType() != dloglct_classification;
  }

  // The object does the work; the column is not needed, and the result of the object's call is
  // passed on unchanged.
  bool CalcLayerTexts(TGClass_DrawLog&, TGClass_VarnikObject& AObject, std::string_view AMacro,
                      const TSVO_LayerPics* APictures, TSVO_LayerTexts& ATexts) override {
    return AObject.SVQ_CalcVLQTexte(AMacro, APictures, ATexts);
  }

  // For a single condition the table comes from the sign in the column settings, for an operation
  // from the stored query, which may have to be loaded for this. Anything missing on the way gives
  // an empty name.
  std::string QuerySignTable(TGClass_DrawLog& AColumn) override {
    const TGClass_LogLayerQuery* settings = QuerySettingsOf(AColumn);
    if (settings == nullptr) return {};
    if (settings->LayerQueryType() == dloglqt_singlequery) {
      const TGClass_LogLayerSingleQuery* single = settings->LayerSingleQuery();
      const TGClass_GraphicSign* sign = single != nullptr ? single->QuerySign() : nullptr;
      return sign != nullptr && sign->SignDefs() != nullptr ? sign->SignDefs()->SignTab() : std::string();
    }
    const TGClass_LogLayerQueryOperation* operation = settings->LayerQueryOperation();
    const TGClass_SVQ_LayerQuery* query = operation != nullptr ? LoadLayerQueryClass(*operation) : nullptr;
    return query != nullptr ? query->SignDesc() : std::string();
  }
};

}  // namespace

// Builds a readable name from the localized word for "contains". Field F and definition X give F,
// that word and 'X' in quotes.
std::string SingleQueryName(const TGClass_LogLayerSingleQuery& ASingle) {
  return ASingle.QueryFieldName() + " " + GetResourceText(kMsgContains) + " '" + ASingle.QueryDefinition() + "'";
}

void BuildSingleQuery(const TGClass_LogLayerSingleQuery& ASingle, std::string_view ADescriptor,
                      TGClass_SVQ_LayerQuery& AQuery) {
  // Each part of the sign may be missing. The fallbacks are an empty sign table, index 0 and
  // colour 0, so a condition without a sign still yields a complete query.
  const TGClass_GraphicSign* sign = ASingle.QuerySign();
  const TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
  const TGClass_SignColors* colours = sign != nullptr ? sign->Colors() : nullptr;
  const TGClass_SingleSign* mainSign = defs != nullptr ? defs->MainSign(1) : nullptr;
  // The name and the definition are passed separately: SingleQueryName only labels the clause,
  // while the raw definition is what gets searched.
  AQuery.MakeSingleClausel(ADescriptor, defs != nullptr ? defs->SignTab() : std::string(), ASingle.QueryFieldName(),
                           SingleQueryName(ASingle), ASingle.QueryDefinition(),
                           mainSign != nullptr ? mainSign->Index() : 0, colours != nullptr ? colours->SignColor() : 0,
                           colours != nullptr ? colours->BackColor() : 0);
}

void RegisterLayerColumnQueryOperations() {
  // Ownership of the new object passes to the registration.
  RegisterLayerColumnQueries(std::make_unique<TLayerQueryColumnQueries>());
}

}  // namespace varnik
