// The Durov chart's class: its parameter set and names.
#include "charts/hydrochemistry/DurovChart.h"

#include "charts/ChartDefinition.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_GDChartDurov, TG_Varnik, "TGClass_GDChartDurov")

void TGClass_GDChartDurov::InitProperties() { InitVarnikClass<TGClass_DiagParams>(ParamsIdent, 1); }

std::string TGClass_GDChartDurov::GetUserClassName() const { return GetResourceText(kMsgDurovDiagram); }

// Finds the child that InitProperties created under ParamsIdent. Callers get a pointer to an
// object of the chart's own tree and do not own it.
TGClass_DiagParams* TGClass_GDChartDurov::GetParams() const { return ChildAs<TGClass_DiagParams>(*this, ParamsIdent); }

void ProvideDurovChartClasses() {
  ProvideVarnikClass(kGDChartDurovClassID, TGClass_GDChartDurov::StaticVarnikClass(), {.ImageIndex = 137});
  // The ident 1 is ParamsIdent, and the type name is that of the class InitProperties creates
  // there; the three belong together and must change together.
  RegisterVarnikAttributes(TGClass_GDChartDurov::StaticVarnikClass(), {{1, "Params", "TGClass_DiagParams"}});
}

}  // namespace varnik
