// The assistant framework (classes 1546 to 1549): steps with a name, a message list and hooks,
// run in order by an assistant whose run-time state holds the capture session. Class IDs and
// item numbers are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/KeptItems.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_Assistent;
class TGClass_EGIS_Map;
class TGeometryEditorSessionVariables;

// Class ID 1546.
class TGClass_AssistentStepBase : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StepNameIdent = 1 };
  void InitProperties() override;
  std::string StepName() const { return GetPVString(StepNameIdent); }
  void SetStepName(std::string_view AValue) { SetPVString(StepNameIdent, AValue); }
};

// Class ID 1547: the base of every step.
class TGClass_AssistentStepElementar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AssistentStepBaseIdent = 1 };
  void InitProperties() override;
  TGClass_AssistentStepBase* AssistentStepBase() const;

  // Run-time: the texts the last check left for the host to show.
  TStringList& Messages() { return FMessages; }
  const TStringList& Messages() const { return FMessages; }

  // Empties Messages; true.
  virtual bool StepValid();
  virtual void DoStep() {}
  virtual void BeforeStep() {}
  virtual void AfterStep() {}
  void Fire_BeforeStep() { BeforeStep(); }
  void Fire_AfterStep() { AfterStep(); }

  // The enclosing assistant's session; null outside an assistant.
  TGeometryEditorSessionVariables* EditorSession() const;
  // The session's map; null without one.
  TGClass_EGIS_Map* VarnikMap() const;
  TGClass_Assistent* Assistent() const;

 private:
  TStringList FMessages;
};

// Class ID 1548: the steps, in the order of the run.
class TGClass_AssistentSteps : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::vector<TGClass_AssistentStepElementar*> Steps() const;
};

// Class ID 1549. Its stored items are not known: it keeps what it loaded and finds its steps
// in its 1548 child.
class TGClass_Assistent : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_Assistent();
  ~TGClass_Assistent() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  TGeometryEditorSessionVariables* EditorSession() const { return FEditorSession.get(); }
  // The steps child, appended when missing.
  TGClass_AssistentSteps& NeedSteps();
  std::vector<TGClass_AssistentStepElementar*> Steps() const;
  // A new step of AStepClass appended to the steps.
  TGClass_AssistentStepElementar& AddStep(const TVarnikClass& AStepClass);

  // Sets the session's map and remakes the steps' run-time members, which need it (a step's
  // run-time state is made before it has a parent).
  void SetVarnikMap(TGClass_EGIS_Map* AMap);

  std::int32_t CurrentStepIndex() const { return FCurrentStep; }
  TGClass_AssistentStepElementar* CurrentStep() const;
  // Forward: only when the current step's check holds; runs its DoStep, then moves to the next
  // step or, after the last, fires OnFinish. Backward: to the previous step. True when moved
  // or finished.
  bool DoStep(bool AForward);

  std::function<void(TGClass_Assistent& Sender)> OnFinish;

 private:
  std::unique_ptr<TGeometryEditorSessionVariables> FEditorSession;
  std::int32_t FCurrentStep = 0;
};

void RegisterAssistentClasses();

}  // namespace varnik
