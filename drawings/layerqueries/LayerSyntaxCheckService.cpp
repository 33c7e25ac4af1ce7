// The objects ask the syntax class of an object type's layer table and check one layer record
// against it; both answers come from the process-wide layer-query registry.
#include "drawings/layerqueries/LayerSyntaxCheckService.h"

#include <memory>
#include <string>

#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/editing/LayerSyntaxCheck.h"
#include "objects/location/LayerQueryResults.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

class TLayerQuerySyntaxCheck : public ILayerSyntaxCheck {
 public:
  std::int32_t GetSyntaxOperationID(std::string_view AObjectType, std::string_view ALayerTableDesc) const override {
    const TSVQ_LayerQueries* registry = LayerQueries();
    return registry != nullptr ? registry->GetSyntaxOperationID(AObjectType, ALayerTableDesc) : -1;
  }

  std::string CheckSchichtSyntax(TGClass_VarnikObject& AObject, std::string_view ALayerTableDesc,
                                 const TGClass_Record& ARecord) const override {
    TSVQ_LayerQueries* registry = LayerQueries();
    const TGClass_Table* table = AObject.TABLES_FindTable(ALayerTableDesc);
    if (registry == nullptr || table == nullptr) return {};
    const TVarnikObjectLayerQueryInfo info = AObject.SVQ_GetLayerQueryInfo(ALayerTableDesc);
    // The check classifies the record and leaves its values as they were.
    return registry->SVQMain_CheckSchichtSyntaxVLS(info, *table, const_cast<TGClass_Record&>(ARecord));
  }
};

}  // namespace

void RegisterLayerSyntaxCheckService() { RegisterLayerSyntaxCheck(std::make_unique<TLayerQuerySyntaxCheck>()); }

}  // namespace varnik
