// The undo-step list and the graphic's operations over it. A step is a full copy of the document;
// the two limits of the editor options bound the memory the list takes.
#include "graphics/document/GraphicBackSteps.h"

#include <exception>
#include <utility>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/document/GraphicElementar.h"

namespace varnik {

std::int64_t TGLO_BackSteps::Memory(bool WithLast) const {
  std::int64_t sum = 0;
  const std::size_t count = WithLast || TheSteps.empty() ? TheSteps.size() : TheSteps.size() - 1;
  for (std::size_t i = 0; i < count; ++i) sum += TheSteps[i]->TheStream.Size();
  return sum;
}

void TGLO_BackSteps::FreeOldest() {
  TheSteps.erase(TheSteps.begin());
  --ActStep;
}

void TGLO_BackSteps::Freeze(bool WithLast) {
  const TGraphicEditOptions& options = GraphicEditOptions();
  // With the last step counted the list makes room for one more; without, the steps before the
  // last may fill the limit, so up to MaxBackSteps + 1 stay.
  const std::int64_t limit = std::int64_t{options.MaxBackSteps} + 1;
  const auto tooMany = [&] { return WithLast ? Count() + 1 >= limit : Count() > limit; };
  while (!TheSteps.empty() && tooMany()) FreeOldest();
  while (!TheSteps.empty() && Memory(true) > options.MaxBackMemory) FreeOldest();
  if (ActStep < 1) ActStep = 1;
}

void TGLO_BackSteps::FreeRedoSteps() {
  while (Count() > ActStep && !TheSteps.empty()) TheSteps.pop_back();
}

// ---- TGClass_Graphic ----

void TGClass_Graphic::InitialisizeBackSteps() { BackSteps = std::make_unique<TGLO_BackSteps>(); }

void TGClass_Graphic::ResetBackStream() {
  if (!BackSteps) return;
  BackSteps->TheSteps.clear();
  BackSteps->ActStep = 0;
  StoreToBackStream({}, 0);
  BackSteps->ActStep = 1;
}

void TGClass_Graphic::PrepareBackFunction() {
  InitialisizeBackSteps();
  ResetBackStream();
}

namespace {

// The step is written as a graphic, never as a layout, and marked while it is written; both put
// back also when the writing fails.
class TBackStepWriting {
 public:
  explicit TBackStepWriting(TGClass_Graphic& AGraphic)
      : FGraphic(AGraphic), FWasLayout((AGraphic.GraphicOptions() & (1u << TGClass_Graphic::kIsLayoutBit)) != 0) {
    FGraphic.SetIsLayout(false);
    FGraphic.GraphicStates.Include(gsta_InBackStepStore);
  }
  ~TBackStepWriting() {
    FGraphic.GraphicStates.Exclude(gsta_InBackStepStore);
    FGraphic.SetIsLayout(FWasLayout);
  }
  TBackStepWriting(const TBackStepWriting&) = delete;
  TBackStepWriting& operator=(const TBackStepWriting&) = delete;

 private:
  TGClass_Graphic& FGraphic;
  bool FWasLayout;
};

}  // namespace

void TGClass_Graphic::StoreToBackStream(std::string_view ATPref, std::uint16_t AText, bool /*DisableGauge*/) {
  // The preview of a fill-pattern design follows every edit, also when no step is kept.
  SIG_Change();
  const TGraphicEditOptions& options = GraphicEditOptions();
  if (!BackSteps || options.MaxBackSteps <= 1) return;
  if (options.MaxBackMemory < BackSteps->Memory(true) + TheSize && BackSteps->Count() <= 1) return;
  try {
    auto step = std::make_unique<TGLO_BackStep>();
    {
      const TBackStepWriting writing(*this);
      SaveVarnikClassToStream(step->TheStream);
    }
    step->StepName = std::string(ATPref) + (AText == 0 ? std::string() : GetResourceText(AText));
    // Room for the new step first: once the list changes, nothing may fail.
    BackSteps->TheSteps.reserve(BackSteps->TheSteps.size() + 1);
    BackSteps->FreeRedoSteps();
    BackSteps->Freeze(true);
    BackSteps->TheSteps.push_back(std::move(step));
    BackSteps->ActStep = BackSteps->Count();
  } catch (const std::exception&) {
    // An undo step is a convenience: a graphic that cannot be written gets none.
  }
}

void TGClass_Graphic::FreezeBackStream() {
  if (BackSteps) BackSteps->Freeze(false);
}

std::int32_t TGClass_Graphic::GetActBackStep() const { return BackSteps ? BackSteps->ActStep : 0; }

std::int32_t TGClass_Graphic::GetBackStepCount() const { return BackSteps ? BackSteps->Count() : 0; }

std::int64_t TGClass_Graphic::GetBackStepMemory() const { return BackSteps ? BackSteps->Memory(false) : 0; }

bool TGClass_Graphic::BackStepInProps() const { return IsChangedGraph && G4_SelectedElement != nullptr; }

bool TGClass_Graphic::AllowBack() const {
  if (!CanEdit() || !BackSteps) return false;
  return BackSteps->ActStep > 1 || (BackSteps->ActStep > 0 && BackStepInProps());
}

bool TGClass_Graphic::AllowRecall() const {
  return CanEdit() && BackSteps && BackSteps->ActStep < BackSteps->Count();
}

std::string TGClass_Graphic::GetBackStepMenuName() const {
  std::string menu = GetResourceText(kMsgUndoMenu);
  if (!BackSteps) return menu;
  std::string label;
  if (BackStepInProps()) {
    const auto* element = AsGraphicElement(G4_SelectedElement);
    label = (element != nullptr ? element->GetObjName() : std::string()) + " " + GetResourceText(kMsgChangeStep);
  } else if (BackSteps->ActStep >= 1 && BackSteps->ActStep <= BackSteps->Count()) {
    label = BackSteps->TheSteps[static_cast<std::size_t>(BackSteps->ActStep - 1)]->StepName;
  }
  if (const std::size_t tab = menu.find('\t'); tab != std::string::npos) menu.insert(tab, ": " + label);
  return menu;
}

}  // namespace varnik
