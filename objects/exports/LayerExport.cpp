// The layer-export slot and its neutral answers.
#include "objects/exports/LayerExport.h"

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

std::unique_ptr<ILayerExportView> ILayerExport::CreateView() {
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

std::unique_ptr<ILayerExportMap> ILayerExport::CreateMap(ILayerExportView& /*AView*/, TGClass_Database* /*ADatabase*/) {
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

VARNIK_INTERFACE_SLOT(LayerExportSlot, "RegisterLayerExport", "layer export (maps)", ILayerExport);

}  // namespace varnik
