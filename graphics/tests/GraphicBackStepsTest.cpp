// Undo steps of a graphic: the bounds of the list by count and memory, the redo part, the
// failures that leave it as it was, the menu text, and a step that reads back as the graphic.
#include <gtest/gtest.h>

#include <string>

#include "core/util/MessageIds.h"
#include "graphics/document/GraphicBackSteps.h"
#include "graphics/document/GraphicEditOptions.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

class GraphicBackStepsTest : public TGraphicTest {
 protected:
  // The default memory limit is far above what these small graphics need, so a test that gives
  // only a step count is bounded by the count alone.
  TGraphicEditOptions Options(std::int32_t AMaxBackSteps, std::int32_t AMaxBackMemory = 5'120'000) const {
    TGraphicEditOptions options;
    options.MaxBackSteps = AMaxBackSteps;
    options.MaxBackMemory = AMaxBackMemory;
    return options;
  }
  // The numbering starts again with each call: Store(2) makes "E0 " and "E1 ", and a following
  // Store(1) makes "E0 " once more.
  void Store(std::int32_t ATimes, std::uint16_t AText = kMsgMoveElementsStep) {
    for (std::int32_t i = 0; i < ATimes; ++i) FGraphic->StoreToBackStream("E" + std::to_string(i) + " ", AText);
  }
  // Measures what one step of the present graphic takes, so that the memory limits can be given in
  // multiples of a step and not as fixed byte counts.
  std::int64_t StreamSize() const {
    TVarnikStream stream;
    FGraphic->SaveVarnikClassToStream(stream);
    return stream.Size();
  }
};

TEST_F(GraphicBackStepsTest, TheListKeepsItsBoundsAndDropsTheRedoPart) {
  struct TCase {
    const char* Name;
    std::int32_t MaxBackSteps;
    std::int32_t Stores;
    std::int32_t LowerActStepTo;  // 0: untouched; then one more store
    std::int32_t Count;
    std::int32_t ActStep;
  };
  // PrepareBackFunction lays down a base step that counts as well. First case: 1 + 5 + 1 = 7
  // steps, cut to 6. Second: 1 + 5 = 6 steps, the current one set to 3, so steps 4 to 6 go and the
  // new one becomes the fourth. Last: 1 + 3 + 1 = 5, cut to 2.
  const TCase cases[] = {
      {"seven stores keep six", 6, 5, 0, 6, 6},
      {"a store after an undo to 3 of 6 frees the redo part", 6, 5, 3, 4, 4},
      {"one step allowed stores none", 1, 6, 0, 0, 1},
      {"two steps allowed", 2, 3, 0, 2, 2},
  };
  for (const TCase& c : cases) {
    const TGraphicEditOptionsScope scope(Options(c.MaxBackSteps));
    FGraphic->PrepareBackFunction();
    Store(c.Stores);
    // Moving the current step by hand gives the position after an undo without reading a step back
    // into the graphic.
    if (c.LowerActStepTo != 0) FGraphic->BackSteps->ActStep = c.LowerActStepTo;
    Store(1);
    EXPECT_EQ(FGraphic->GetBackStepCount(), c.Count) << c.Name;
    EXPECT_EQ(FGraphic->GetActBackStep(), c.ActStep) << c.Name;
  }
  // The scope of the last case has ended, but its list is still there; its newest step comes from
  // the final Store(1), hence E0.
  EXPECT_EQ(FGraphic->BackSteps->TheSteps.back()->StepName, "E0 Move element(s)");
}

TEST_F(GraphicBackStepsTest, FreezingWithoutTheLastKeepsOneMoreStep) {
  const TGraphicEditOptionsScope scope(Options(6));
  FGraphic->InitialisizeBackSteps();
  // The steps are pushed directly, so no store has trimmed the list before the call under test.
  // Nine steps against a limit of six come down to seven, and the current step follows from 9 to
  // 7.
  for (std::int32_t i = 0; i < 9; ++i) FGraphic->BackSteps->TheSteps.push_back(std::make_unique<TGLO_BackStep>());
  FGraphic->BackSteps->ActStep = 9;
  FGraphic->FreezeBackStream();
  EXPECT_EQ(FGraphic->GetBackStepCount(), 7);
  EXPECT_EQ(FGraphic->GetActBackStep(), 7);
}

TEST_F(GraphicBackStepsTest, MemoryDropsTheOldestButNeverTheNewest) {
  const std::int64_t size = StreamSize();
  {
    // Room for two steps and a bit: the steps before the new one are trimmed to the limit.
    const TGraphicEditOptionsScope scope(Options(6, static_cast<std::int32_t>(2 * size + size / 2)));
    FGraphic->PrepareBackFunction();
    Store(4);
    EXPECT_EQ(FGraphic->GetBackStepCount(), 3);
    EXPECT_EQ(FGraphic->GetActBackStep(), 3);
    // Three steps are listed, but the memory figure covers the two before the newest. With a step
    // of 1000 bytes the limit is 2500: two older steps take 2000 and fit, a third would make 3000.
    EXPECT_EQ(FGraphic->GetBackStepMemory(), 2 * size);
  }
  // Set by hand to the measured size, which lies above the limit of size / 2 used in the next
  // block.
  FGraphic->TheSize = size;
  {
    // Once two steps exist the newest always goes in, the older ones giving way.
    const TGraphicEditOptionsScope scope(Options(6, static_cast<std::int32_t>(size / 2)));
    // The new step alone exceeds the limit. All three older ones are dropped for it and it still
    // goes in.
    Store(1);
    EXPECT_EQ(FGraphic->GetBackStepCount(), 1);
    EXPECT_EQ(FGraphic->GetActBackStep(), 1);
    // A graphic above the limit gets no base step.
    FGraphic->PrepareBackFunction();
    EXPECT_EQ(FGraphic->GetBackStepCount(), 0);
    EXPECT_EQ(FGraphic->GetActBackStep(), 1);
    Store(1);
    // With no base step in the list, a further store is refused as well, and the list stays empty.
    EXPECT_EQ(FGraphic->GetBackStepCount(), 0);
  }
}

TEST_F(GraphicBackStepsTest, AStepReadsBackAsTheGraphicItWasAndNeverAsALayout) {
  FGraphic->SetDescription("Profil A");
  FGraphic->SetIsLayout(true);
  Add(GLOT_DrawRectangle, 1, 40, "R1");
  FGraphic->PrepareBackFunction();
  // Added after the base step and before the store: a step holds the graphic as it is after the
  // change, so the newest one must contain both elements.
  Add(GLOT_DrawText, 1, 80, "T1");
  Store(1);
  ASSERT_EQ(FGraphic->GetBackStepCount(), 2);
  // The step is written without the layout mark, yet the graphic itself must have it again
  // afterwards, and the storing state must be cleared.
  EXPECT_TRUE(FGraphic->IsLayout());
  EXPECT_FALSE(FGraphic->HasGraphicState(gsta_InBackStepStore));

  TVarnikStream& stream = FGraphic->BackSteps->TheSteps.back()->TheStream;
  // Writing left the stream at its end, so it is rewound before loading.
  stream.SetPosition(0);
  auto restored = TG_Varnik::CreateRoot<TGClass_Graphic>();
  restored->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(restored->Description(), "Profil A");
  EXPECT_FALSE(restored->IsLayout());
  ASSERT_EQ(restored->GraphicObjects()->Count(), 2);
  EXPECT_EQ(ElementName(*restored->GraphicObjects()->ElementAt(1)), "T1");
}

TEST_F(GraphicBackStepsTest, AFailedWriteLeavesTheListAndTheGraphicAsTheyWere) {
  FGraphic->SetIsLayout(true);
  TTestElement* element = Add(GLOT_DrawRectangle);
  FGraphic->PrepareBackFunction();
  Store(2);
  // From here on saving this element fails, and with it the whole step. The list stays at the base
  // step and two stores, and the newest name is still E1 with the move text, not the draw text.
  // The layout mark and the storing state must be restored on this path as well.
  element->FailOnStore = true;
  EXPECT_NO_THROW(Store(1, kMsgDrawStep));
  EXPECT_EQ(FGraphic->GetBackStepCount(), 3);
  EXPECT_EQ(FGraphic->GetActBackStep(), 3);
  EXPECT_EQ(FGraphic->BackSteps->TheSteps.back()->StepName, "E1 Move element(s)");
  EXPECT_TRUE(FGraphic->IsLayout());
  EXPECT_FALSE(FGraphic->HasGraphicState(gsta_InBackStepStore));
}

TEST_F(GraphicBackStepsTest, TheMenuNamesTheCurrentStepOrTheChangedElement) {
  EXPECT_EQ(FGraphic->GetBackStepMenuName(), "&Undo\tCtrl+Z");
  FGraphic->PrepareBackFunction();
  // A base step alone offers nothing to go back to; undo needs a current step above 1.
  EXPECT_FALSE(FGraphic->AllowBack());
  FGraphic->StoreToBackStream("", kMsgMoveElementsStep);
  EXPECT_EQ(FGraphic->GetBackStepMenuName(), "&Undo: Move element(s)\tCtrl+Z");
  EXPECT_TRUE(FGraphic->AllowBack());
  EXPECT_FALSE(FGraphic->AllowRecall());
  FGraphic->BackSteps->ActStep = 1;
  // The base step has an empty name, so nothing stands between the colon and the tab. One step now
  // lies above the current one, which is what allows the recall.
  EXPECT_EQ(FGraphic->GetBackStepMenuName(), "&Undo: \tCtrl+Z");
  EXPECT_TRUE(FGraphic->AllowRecall());

  FGraphic->G4_SelectedElement = Add(GLOT_DrawRectangle, 1, 0, "R1");
  FGraphic->IsChangedGraph = true;
  // A pending change of the selected element takes precedence: the menu names that element and not
  // the current step.
  EXPECT_TRUE(FGraphic->BackStepInProps());
  EXPECT_EQ(FGraphic->GetBackStepMenuName(),
            "&Undo: " + AsGraphicElement(FGraphic->G4_SelectedElement)->GetObjName() + " change\tCtrl+Z");
  // A quick layout cannot be edited.
  FGraphic->SetGraphicOption(TGClass_Graphic::kIsQuickLayoutBit, true);
  EXPECT_FALSE(FGraphic->AllowBack());
  EXPECT_FALSE(FGraphic->AllowRecall());
}

}  // namespace
}  // namespace varnik
