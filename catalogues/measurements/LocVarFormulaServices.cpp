// Makes the location-variable formulas of the definitions' runtime preparation as calculation
// formulas (class 822) in a structure's LocVarFormulas collection.
#include "catalogues/measurements/LocVarFormulaServices.h"

#include <memory>

#include "catalogues/measurements/Formulas.h"
#include "model/definitions/DefinitionsRuntime.h"

namespace varnik {

namespace {

// Turns a prepared location-variable formula into a stored calculation formula: AppendFormula adds
// a new formula to the collection it is given and copies destination, text, condition and switches
// one by one. RegisterLocVarFormulaServices hands one instance to the definitions runtime, which
// owns it from then on and calls it through ILocVarFormulaMaker.
class TCalcFormulaMaker : public ILocVarFormulaMaker {
 public:
  void AppendFormula(TG_Varnik& AFormulas, const TLocVarFormula& AFormula) override {
    auto* formula =
        dynamic_cast<TGClass_CalcFormula*>(AFormulas.AddClassToCollection(TGClass_CalcFormula::StaticVarnikClass()));
    // When the collection yields no TGClass_CalcFormula, nothing is copied and the caller is not
    // told.
    if (formula == nullptr) return;
    formula->SetDestination(AFormula.Destination);
    formula->SetFormula(AFormula.Formula);
    formula->SetCondition(AFormula.Condition);
    formula->SetProvideText(AFormula.ProvideText);
    formula->SetActive(AFormula.Active);
    formula->SetOverwrite(AFormula.Overwrite);
    formula->SetOnlyComplete(AFormula.OnlyComplete);
    formula->SetObjectCreateOnly(AFormula.ObjectCreateOnly);
    formula->SetObjectEditOnly(AFormula.ObjectEditOnly);
    formula->SetObjectChangeOnly(AFormula.ObjectChangeOnly);
    formula->SetObjectTranslateMacro(AFormula.ObjectTranslateMacro);
  }
};

}  // namespace

void RegisterLocVarFormulaServices() { RegisterLocVarFormulaMaker(std::make_unique<TCalcFormulaMaker>()); }

}  // namespace varnik
