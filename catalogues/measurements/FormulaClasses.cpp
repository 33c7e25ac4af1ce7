// The class IDs of the formula and plausibility definitions and the JSON names of their items.
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"

namespace varnik {

namespace {

// Registers the formula and plausibility classes, with their collections, under their class IDs
// and ties item idents to JSON names and types. ProvideFormulaAndPlausibilityClasses is the entry
// point and calls the attribute registration last. The collections get no attribute table here.
void RegisterFormulaAttributes() {
  RegisterVarnikAttributes(TGClass_Plausibility::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "Formula", "TG_PropertyString"},
                            {3, "MessageMacro", "TG_PropertyString"}, {5, "PlausiType", "TG_PropertyByte"},
                            {6, "PlausiMode", "TG_PropertyByte"}, {9, "PlausiEnabled", "TG_PropertyBoolean"}});
  // These idents and names belong together with TGClass_CalcFormula's InitProperties and
  // GetJSONExportPropertyNames; a new item has to appear in all three. The two flags are set up
  // there as bytes but carry a boolean type here.
  RegisterVarnikAttributes(TGClass_CalcFormula::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "Formula", "TG_PropertyString"},
                            {3, "Condition", "TG_PropertyString"}, {4, "Options", "TG_PropertyInt32"},
                            {5, "Destination", "TG_PropertyString"}, {6, "ProvideText", "TG_PropertyBoolean"},
                            {7, "ExecOnCondResChange", "TG_PropertyBoolean"},
                            {8, "DestinationDataType", "TG_PropertyString"}, {9, "Action", "TG_PropertyInt16"},
                            {10, "EventField", "TG_PropertyString"}, {11, "DetectionLimitValue", "TG_PropertyString"},
                            {12, "Comment", "TG_PropertyString"}});
}

}  // namespace

// The class IDs are bound first and the item names follow, once all four classes have been
// provided.
void ProvideFormulaAndPlausibilityClasses() {
  ProvideVarnikClass(kPlausibilityClassID, TGClass_Plausibility::StaticVarnikClass(),
                     {.ImageIndex = 284, .HelpClassID = 8075});
  ProvideVarnikClass(kPlausibilitiesClassID, TGClass_Plausibilities::StaticVarnikClass(),
                     {.ImageIndex = 285, .HelpClassID = 8075});
  ProvideVarnikClass(kCalcFormulaClassID, TGClass_CalcFormula::StaticVarnikClass(), {.ImageIndex = 382});
  ProvideVarnikClass(kCalcFormulasClassID, TGClass_CalcFormulas::StaticVarnikClass(),
                     {.ImageIndex = 382, .HelpClassID = 8991});
  RegisterFormulaAttributes();
}

}  // namespace varnik
