// The single-layer-query slot filled with a clause made for each call.
#include "drawings/layerqueries/SingleLayerQueryService.h"

#include <memory>

#include "core/text/StringList.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "objects/exports/SingleLayerQuery.h"

namespace varnik {

namespace {

// Tests one record's field against a list of conditions by handing them to a TGClass_SVQ_Clausel,
// whose result is returned unchanged.
class TSingleLayerQuery : public ISingleLayerQuery {
 public:
  std::int32_t ExecuteSingleClausel(const TGClass_Record& ARecord, const TGClass_TableStructure& ATabStruct,
                                    std::string_view ASourceField,
                                    const std::vector<std::string>& AConditions) override {
    // The clause takes a TStringList, so the conditions are copied over in their given order.
    TStringList conditions;
    for (const std::string& condition : AConditions) conditions.Add(condition);
    // The service has no members, so nothing of one call's clause reaches the next.
    auto clause = TG_Varnik::CreateRoot<TGClass_SVQ_Clausel>();
    return clause->ExecuteSingleClausel(ARecord, ATabStruct, ASourceField, conditions);
  }
};

}  // namespace

void RegisterSingleLayerQuery() { SingleLayerQuerySlot().Replace(std::make_unique<TSingleLayerQuery>()); }

}  // namespace varnik
