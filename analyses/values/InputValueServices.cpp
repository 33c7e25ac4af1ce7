// The two slots of the layer-query operations: a geothermic formula takes the operation's
// parameter values, and the log column's parameter values follow the operation's definitions.
#include "analyses/values/InputValueServices.h"

#include <memory>
#include <string>

#include "analyses/config/InputProperty.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"

namespace varnik {

namespace {

class TGeothermicFormulaParams final : public IGeothermicFormulaParams {
 public:
  void ReplaceFormulaParams(const TG_Varnik& AOperationParams, std::string& AFormel) const override {
    if (const auto* values = dynamic_cast<const TGClass_InputPropertiesValues*>(&AOperationParams))
      AFormel = values->ReplaceFormelParams(AFormel);
  }
};

class TInputPropertiesPreparation final : public IInputPropertiesPreparation {
 public:
  void PrepareFromConfig(TG_Varnik& AValues, const TG_Varnik* AGeothermic, bool RemoveNotUsed) const override {
    auto* values = dynamic_cast<TGClass_InputPropertiesValues*>(&AValues);
    if (values == nullptr) return;
    const auto* geothermic = dynamic_cast<const TGClass_SVQ_Geothermic*>(AGeothermic);
    // No operation, or one without definitions: the values are cleared.
    const auto* definitions =
        geothermic != nullptr ? dynamic_cast<const TGClass_InputProperties*>(geothermic->InputProperties()) : nullptr;
    TIpvPrepareOptions options;
    if (RemoveNotUsed) options.Include(tipvpo_RemoveNotUsed);
    values->PrepareFromConfig(definitions, nullptr, {}, options);
  }
};

}  // namespace

void ProvideInputValueClasses() {
  ProvideInputPropertyValueClasses();
  ProvideInputPropertiesValuesClasses();
}

void RegisterInputValueServices() {
  RegisterGeothermicFormulaParams(std::make_unique<TGeothermicFormulaParams>());
  RegisterInputPropertiesPreparation(std::make_unique<TInputPropertiesPreparation>());
  RegisterOdtInputValues();
}

}  // namespace varnik
