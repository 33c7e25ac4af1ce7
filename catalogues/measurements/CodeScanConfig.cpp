// The code-scan configuration: the fields a scanned code fills and selects, and the formulas run
// on the new record.
#include "catalogues/measurements/CodeScanConfig.h"

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_CodeScanConfig, TG_Varnik, "TGClass_CodeScanConfig")

void TGClass_CodeScanConfig::InitProperties() {
  InitProperty(TPropertyKind::Byte, NewRecordIdent);
  InitProperty(TPropertyKind::String, NewRecordCodeFieldIdent);
  InitProperty(TPropertyKind::String, NewRecordSelectFieldIdent);
  InitProperty(TPropertyKind::Byte, NewRecordCompleteIdent);
  InitVarnikClass(RegisteredClassOf(kCalcFormulasClassID), FormulasIdent, 1);
}

std::string TGClass_CodeScanConfig::GetUserClassName() const { return GetResourceText(kMsgCodeScanConfig); }

TG_Varnik* TGClass_CodeScanConfig::Formulas() const {
  TG_Object* object = GetObject(FormulasIdent);
  return object != nullptr ? object->AsVarnik() : nullptr;
}

void TGClass_CodeScanConfig::TreeViewUI_CreateChildNodes() {
  if (NewRecord()) TG_Varnik::TreeViewUI_CreateChildNodes();
}

}  // namespace varnik
