// "%IONB" asks this service: a parameter list of its own per call (the evaluation keeps the state
// of one sample), the fixed fields of the record, no protocol, the tabbed mode's percentage.
#include "charts/hydrochemistry/IonBalanceMacroService.h"

#include "catalogues/evaluation/MacroParser.h"
#include "charts/hydrochemistry/DiagParams.h"

namespace varnik {

namespace {

class TIonBalanceMacroService final : public IMacroIonBalanceService {
 public:
  double MacroIonBalance(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord) override {
    auto params = TG_Varnik::CreateRoot<TGClass_DiagParams>();
    double value = kHydroMissing;
    params->PVR_GetIonenBilanz(AFieldDefs, ARecord, nullptr, value, hpm_Tabbed);
    return value;
  }
};

}  // namespace

void RegisterIonBalanceMacroService() {
  static TIonBalanceMacroService service;
  RegisterMacroIonBalanceService(&service);
}

}  // namespace varnik
