// The layer-query files as the object manager's system branch lists them; a refresh makes the
// registry search its folders again on the next request.
#include "drawings/layerqueries/SystemLayerQueryList.h"

#include <memory>
#include <string>

#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "objects/tree/SystemNodes.h"

namespace varnik {

namespace {

class TSystemLayerQueryList : public ISystemLayerQueryList {
 public:
  TStringList FileNames() const override {
    TSVQ_LayerQueries* registry = LayerQueries();
    return registry != nullptr ? registry->GetFileNames() : TStringList();
  }
  void NewSearch() const override {
    if (TSVQ_LayerQueries* registry = LayerQueries()) registry->DoNewSearch = true;
  }
  std::string SystemFolder() const override { return TSVQ_LayerQueries::GetSystemFolder(); }
};

}  // namespace

void RegisterSystemLayerQueryListAdapter() { RegisterSystemLayerQueryList(std::make_unique<TSystemLayerQueryList>()); }

}  // namespace varnik
