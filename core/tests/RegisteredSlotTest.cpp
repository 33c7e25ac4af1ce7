// Slots defined in one line: on the process-wide list before anything asks for them, neutral
// until filled, and named in the start-up's text of neutral slots while they wait.
#include "core/util/RegisteredSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {
namespace {

class IGreeting {
 public:
  virtual ~IGreeting() = default;
  virtual std::string Text() const = 0;
};

class TNoGreeting final : public IGreeting {
 public:
  std::string Text() const override { return "neutral"; }
};

class THello final : public IGreeting {
 public:
  std::string Text() const override { return "hello"; }
};

using TCount = std::function<int()>;

// The names share a prefix nothing else of the process uses, so their part of the text is contiguous;
// the one listed when asked sorts after the others.
VARNIK_INTERFACE_SLOT(GreetingSlot, "RegisterTestSlotGreeting", "greetings (tests)", IGreeting, TNoGreeting);
VARNIK_VALUE_SLOT(CountSlot, TCount, "RegisterTestSlotCount", "counts (tests)", [] { return 7; });
// Only the list asks for this one.
VARNIK_VALUE_SLOT(NeverAskedSlot, int, "RegisterTestSlotNeverAsked", "nothing (tests)");
VARNIK_VALUE_SLOT(SeamSlot, std::function<void()>, "RegisterTestSlotSeam", kTestSeam);
VARNIK_VALUE_SLOT_LISTED_WHEN_ASKED(LateSlot, int, "RegisterTestSlotWhenAsked", "when asked (tests)", 3);

bool Listed(std::string_view name) {
  const auto slots = ProcessSlots();
  return std::any_of(slots.begin(), slots.end(), [name](const TSlotEntry* slot) { return slot->Name() == name; });
}

class RegisteredSlotTest : public ::testing::Test {
 protected:
  ~RegisteredSlotTest() override {
    GreetingSlot().Replace(nullptr);
    CountSlot().Reset();
  }
};

TEST_F(RegisteredSlotTest, AnInterfaceSlotAnswersNeutrallyUntilFilledAndAfterEmptied) {
  EXPECT_TRUE(GreetingSlot().IsNeutral());
  EXPECT_EQ(GreetingSlot().Get().Text(), "neutral");

  const std::unique_ptr<IGreeting> neutral = GreetingSlot().Replace(std::make_unique<THello>());
  EXPECT_EQ(neutral->Text(), "neutral");
  EXPECT_FALSE(GreetingSlot().IsNeutral());
  EXPECT_EQ(GreetingSlot().Get().Text(), "hello");

  const std::unique_ptr<IGreeting> filled = GreetingSlot().Replace(nullptr);
  EXPECT_EQ(filled->Text(), "hello");
  EXPECT_TRUE(GreetingSlot().IsNeutral());
  EXPECT_EQ(GreetingSlot().Get().Text(), "neutral");
}

TEST_F(RegisteredSlotTest, AValueSlotKeepsItsNeutralValueForAnEmptyOne) {
  EXPECT_TRUE(CountSlot().IsNeutral());
  EXPECT_EQ(CountSlot().Get()(), 7);

  const TCount neutral = CountSlot().Replace([] { return 42; });
  EXPECT_EQ(neutral(), 7);
  EXPECT_FALSE(CountSlot().IsNeutral());
  EXPECT_EQ(CountSlot().Snapshot()(), 42);

  EXPECT_EQ(CountSlot().Replace(TCount{})(), 42);
  EXPECT_TRUE(CountSlot().IsNeutral());
  EXPECT_EQ(CountSlot().Get()(), 7);
}

TEST_F(RegisteredSlotTest, EverySlotIsListedBeforeAnythingAsksButTheOneListedWhenAsked) {
  EXPECT_TRUE(Listed("RegisterTestSlotNeverAsked"));
  EXPECT_TRUE(Listed("RegisterTestSlotSeam"));

  EXPECT_FALSE(Listed("RegisterTestSlotWhenAsked"));
  EXPECT_EQ(LateSlot().Get(), 3);
  EXPECT_TRUE(Listed("RegisterTestSlotWhenAsked"));
  EXPECT_TRUE(LateSlot().IsNeutral());
}

// The start-up line is "name (subsystem), ..." in name order; a filled slot and a test seam drop out.
TEST_F(RegisteredSlotTest, TheStartUpTextNamesEachWaitingSlotWithItsSubsystem) {
  const std::string allWaiting =
      "RegisterTestSlotCount (counts (tests)), RegisterTestSlotGreeting (greetings (tests)), "
      "RegisterTestSlotNeverAsked (nothing (tests))";
  EXPECT_NE(NeutralSlotsText().find(allWaiting), std::string::npos) << NeutralSlotsText();

  GreetingSlot().Replace(std::make_unique<THello>());
  const std::string text = NeutralSlotsText();
  EXPECT_NE(text.find("RegisterTestSlotCount (counts (tests)), RegisterTestSlotNeverAsked (nothing (tests))"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("RegisterTestSlotGreeting"), std::string::npos);
  EXPECT_EQ(text.find("RegisterTestSlotSeam"), std::string::npos);

  GreetingSlot().Replace(nullptr);
  EXPECT_NE(NeutralSlotsText().find(allWaiting), std::string::npos);
}

}  // namespace
}  // namespace varnik
