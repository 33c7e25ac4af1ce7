// The bounds of one drawn answer as its loops check them: pages at and over the limit, the
// seconds, the request's cancel flag, and no bounds without a scope.
#include "core/util/AnswerBounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

enum class TOutcome { Passes, ExceedsLimit, Aborted };

// What a check ends with; ABound receives the bound 20310 names ("MaxAnswerPages = 3").
TOutcome OutcomeOf(const std::function<void()>& ACheck, std::string* ABound = nullptr) {
  try {
    ACheck();
    return TOutcome::Passes;
  } catch (const EAnswerAborted&) {
    return TOutcome::Aborted;
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), kMsgAnswerExceedsLimit);
    if (ABound != nullptr) *ABound = ErrorListText(e, false);
    return TOutcome::ExceedsLimit;
  }
}

// A deadline already passed: no seconds at all, and the clock moved on.
TAnswerLimits PassedDeadline() {
  TAnswerLimits limits;
  limits.MaxSeconds = 0;
  return limits;
}

void WaitPastDeadline() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

TEST(AnswerBounds, ChecksOfOneAnswer) {
  const TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  TAnswerLimits threePages;
  threePages.MaxPages = 3;
  const struct {
    const char* Name;
    TAnswerLimits Limits;
    bool Cancelled;
    std::function<void()> Check;
    TOutcome Expected;
    const char* Bound;
  } cases[] = {
      {"pages below the limit", threePages, false, [] { CheckAnswerPages(2); }, TOutcome::Passes, ""},
      {"pages at the limit", threePages, false, [] { CheckAnswerPages(3); }, TOutcome::Passes, ""},
      {"one page over the limit", threePages, false, [] { CheckAnswerPages(4); }, TOutcome::ExceedsLimit,
       "MaxAnswerPages = 3"},
      {"the default page limit", TAnswerLimits{}, false, [] { CheckAnswerPages(2001); }, TOutcome::ExceedsLimit,
       "MaxAnswerPages = 2000"},
      {"progress within the seconds", TAnswerLimits{}, false, [] { CheckAnswerProgress(); }, TOutcome::Passes, ""},
      {"progress past the seconds", PassedDeadline(), false, [] { CheckAnswerProgress(); }, TOutcome::ExceedsLimit,
       "ImageMaxSeconds = 0"},
      {"pages within their limit past the seconds", PassedDeadline(), false, [] { CheckAnswerPages(1); },
       TOutcome::ExceedsLimit, "ImageMaxSeconds = 0"},
      {"progress of a cancelled request", TAnswerLimits{}, true, [] { CheckAnswerProgress(); }, TOutcome::Aborted, ""},
      // The client has gone: that ends it, whatever else is over.
      {"pages over the limit of a cancelled request", threePages, true, [] { CheckAnswerPages(4); },
       TOutcome::Aborted, ""},
      {"an element of a cancelled request", TAnswerLimits{}, true, [] { CheckAnswerElementProgress(); },
       TOutcome::Aborted, ""},
  };
  for (const auto& c : cases) {
    TVDORequestCancelScope cancel;
    if (c.Cancelled) CancelCurrentRequest();
    const TAnswerBoundsScope bounds(c.Limits);
    WaitPastDeadline();
    std::string bound;
    EXPECT_EQ(OutcomeOf(c.Check, &bound), c.Expected) << c.Name;
    if (c.Expected == TOutcome::ExceedsLimit) {
      EXPECT_NE(bound.find(c.Bound), std::string::npos) << c.Name << ": " << bound;
    }
  }
}

TEST(AnswerBounds, AThreadWithoutScopeHasNoBoundsButItsCancelFlag) {
  EXPECT_EQ(CurrentAnswerBounds(), nullptr);
  EXPECT_EQ(OutcomeOf([] { CheckAnswerPages(1'000'000); }), TOutcome::Passes);
  TVDORequestCancelScope cancel;
  CancelCurrentRequest();
  EXPECT_EQ(OutcomeOf([] { CheckAnswerProgress(); }), TOutcome::Aborted);
}

TEST(AnswerBounds, ScopesNestAndGiveTheOuterLimitsBack) {
  TAnswerLimits outer;
  outer.MaxPages = 10;
  const TAnswerBoundsScope outerScope(outer);
  {
    TAnswerLimits inner;
    inner.MaxPages = 2;
    const TAnswerBoundsScope innerScope(inner);
    EXPECT_EQ(OutcomeOf([] { CheckAnswerPages(3); }), TOutcome::ExceedsLimit);
  }
  EXPECT_EQ(CurrentAnswerBounds(), &outerScope);
  EXPECT_EQ(OutcomeOf([] { CheckAnswerPages(3); }), TOutcome::Passes);
}

// The per-element check reads the clock only every kElementsPerClockCheck calls: a page of many
// elements pays for the flag, and an overdue answer still ends within that many elements.
TEST(AnswerBounds, TheElementCheckReadsTheClockEveryFewElements) {
  TVDORequestCancelScope cancel;
  const TAnswerBoundsScope bounds(PassedDeadline());
  WaitPastDeadline();
  std::int32_t checked = 0;
  const TOutcome outcome = OutcomeOf([&checked] {
    for (; checked < 10 * kElementsPerClockCheck; ++checked) CheckAnswerElementProgress();
  });
  EXPECT_EQ(outcome, TOutcome::ExceedsLimit);
  EXPECT_LT(checked, kElementsPerClockCheck);
}

}  // namespace
}  // namespace varnik
