// The assistant framework: steps, their collection and the assistant that runs them.
#include "maps/geometry_editor/Assistent.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "maps/geometry_editor/GeometryEditorSession.h"

namespace varnik {

// Runs an assistant as an ordered list of steps that work on one shared editor session. The
// assistant owns the session; a step finds it by walking up to its enclosing assistant, and
// reaches the map through it. Setting a map restarts the runtime of the steps around the change.
// Moving forward validates and executes the current step before the position advances, while
// moving back only changes the position. The registration at the end makes the classes available
// under their class IDs.
VARNIK_CLASS_DEFINE(TGClass_AssistentStepBase, TG_Varnik, "TGClass_AssistentStepBase")

void TGClass_AssistentStepBase::InitProperties() { InitProperty<TG_PropertyString>(StepNameIdent); }

VARNIK_CLASS_DEFINE(TGClass_AssistentStepElementar, TG_Varnik, "TGClass_AssistentStepElementar")

void TGClass_AssistentStepElementar::InitProperties() {
  InitVarnikClass<TGClass_AssistentStepBase>(AssistentStepBaseIdent);
}

TGClass_AssistentStepBase* TGClass_AssistentStepElementar::AssistentStepBase() const {
  return ChildAs<TGClass_AssistentStepBase>(*this, AssistentStepBaseIdent);
}

// The base check accepts the step, and empties the messages first so that none from an earlier
// attempt remain.
bool TGClass_AssistentStepElementar::StepValid() {
  FMessages.Clear();
  return true;
}

TGClass_Assistent* TGClass_AssistentStepElementar::Assistent() const {
  return GetParentClass<TGClass_Assistent>();
}

// Null for a step that has no enclosing assistant, so callers must test the result, as VarnikMap
// does.
TGeometryEditorSessionVariables* TGClass_AssistentStepElementar::EditorSession() const {
  const TGClass_Assistent* assistent = Assistent();
  return assistent != nullptr ? assistent->EditorSession() : nullptr;
}

TGClass_EGIS_Map* TGClass_AssistentStepElementar::VarnikMap() const {
  const TGeometryEditorSessionVariables* session = EditorSession();
  return session != nullptr ? session->VarnikMap() : nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_AssistentSteps, TG_Varnik, "TGClass_AssistentSteps")

// Any registered class: the members are the steps' own classes.
void TGClass_AssistentSteps::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

// Members of other classes are skipped, so a position in this list can differ from the index in
// the collection. The assistant's current step counts in this list.
std::vector<TGClass_AssistentStepElementar*> TGClass_AssistentSteps::Steps() const {
  std::vector<TGClass_AssistentStepElementar*> steps;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (auto* step = dynamic_cast<TGClass_AssistentStepElementar*>(At(i))) steps.push_back(step);
  return steps;
}

VARNIK_CLASS_DEFINE(TGClass_Assistent, TG_PassThrough, "TGClass_Assistent")

TGClass_Assistent::TGClass_Assistent() = default;

TGClass_Assistent::~TGClass_Assistent() { FreeRuntime(); }

// Keeps an existing session, which lets SetVarnikMap call it each time.
void TGClass_Assistent::InitRuntime() {
  if (!FEditorSession) FEditorSession = std::make_unique<TGeometryEditorSessionVariables>();
}

void TGClass_Assistent::FreeRuntime() { FEditorSession.reset(); }

TGClass_AssistentSteps& TGClass_Assistent::NeedSteps() { return NeedChildOf<TGClass_AssistentSteps>(*this); }

std::vector<TGClass_AssistentStepElementar*> TGClass_Assistent::Steps() const {
  const auto* steps = FirstChildOf<TGClass_AssistentSteps>(*this);
  return steps != nullptr ? steps->Steps() : std::vector<TGClass_AssistentStepElementar*>{};
}

// AStepClass must descend from TGClass_AssistentStepElementar: the collection takes other classes
// too, and the cast does not check.
TGClass_AssistentStepElementar& TGClass_Assistent::AddStep(const TVarnikClass& AStepClass) {
  return *static_cast<TGClass_AssistentStepElementar*>(NeedSteps().AddClassToCollection(AStepClass));
}

void TGClass_Assistent::SetVarnikMap(TGClass_EGIS_Map* AMap) {
  InitRuntime();
  // The steps release their runtime while the session still holds the previous map, and start
  // again once the new one is set.
  for (TGClass_AssistentStepElementar* step : Steps()) step->FreeRuntime();
  FEditorSession->SetVarnikMap(AMap);
  for (TGClass_AssistentStepElementar* step : Steps()) step->InitRuntime();
}

TGClass_AssistentStepElementar* TGClass_Assistent::CurrentStep() const {
  const std::vector<TGClass_AssistentStepElementar*> steps = Steps();
  // Also covers an assistant without steps, where position 0 is already out of range.
  if (FCurrentStep < 0 || FCurrentStep >= static_cast<std::int32_t>(steps.size())) return nullptr;
  return steps[static_cast<std::size_t>(FCurrentStep)];
}

bool TGClass_Assistent::DoStep(bool AForward) {
  TGClass_AssistentStepElementar* step = CurrentStep();
  if (step == nullptr) return false;
  if (!AForward) {
    if (FCurrentStep == 0) return false;
    --FCurrentStep;
    return true;
  }
  if (!step->StepValid()) return false;
  step->DoStep();
  // The steps are counted again because DoStep may have changed them. With three steps, position 1
  // moves to 2; at position 2 the position stays, OnFinish is called if set, and the result is
  // still true.
  if (FCurrentStep + 1 < static_cast<std::int32_t>(Steps().size())) {
    ++FCurrentStep;
  } else if (OnFinish) {
    OnFinish(*this);
  }
  return true;
}

void RegisterAssistentClasses() {
  ProvideVarnikClass(kAssistentStepBaseClassID, TGClass_AssistentStepBase::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_AssistentStepBase::StaticVarnikClass(), {{1, "StepName", "TG_PropertyString"}});
  ProvideVarnikClass(kAssistentStepElementarClassID, TGClass_AssistentStepElementar::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_AssistentStepElementar::StaticVarnikClass(),
                           {{1, "AssistentStepBase", "TGClass_AssistentStepBase"}});
  // The collection and the assistant are provided without attribute names, unlike the two step
  // classes with their named item 1.
  ProvideVarnikClass(kAssistentStepsClassID, TGClass_AssistentSteps::StaticVarnikClass());
  ProvideVarnikClass(kAssistentClassID, TGClass_Assistent::StaticVarnikClass());
}

}  // namespace varnik
