// The slot of the "%VLQ" macro value; neutral: the parameter stays missing.
#include "catalogues/evaluation/LayerQueryMacro.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

class TNeutralLayerQueryMacro final : public ILayerQueryMacro {
 public:
  std::optional<std::string> LayerQueryMacroValue(IMacroObject& /*AObject*/, TGClass_Record& /*ARecord*/,
                                                  std::string_view /*AKey*/) const override {
    return std::nullopt;
  }
};

VARNIK_INTERFACE_SLOT(LayerQueryMacroSlot, "RegisterLayerQueryMacro", "layer queries (drawings)", ILayerQueryMacro,
                      TNeutralLayerQueryMacro);

}  // namespace

const ILayerQueryMacro& LayerQueryMacro() { return LayerQueryMacroSlot().Get(); }

std::unique_ptr<ILayerQueryMacro> RegisterLayerQueryMacro(std::unique_ptr<ILayerQueryMacro> AMacro) {
  return LayerQueryMacroSlot().Replace(std::move(AMacro));
}

}  // namespace varnik
