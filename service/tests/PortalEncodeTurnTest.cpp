// The encode turns of pictures weighed by their raster: the bytes held at once within the
// budget, a raster alone over it refused, turns given in arrival order as bytes are freed, and
// a wait that ends when its request is cancelled or runs past its seconds.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "core/tests/support/TestSupport.h"
#include "core/util/AnswerBounds.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

using namespace std::chrono_literals;

TAnswerLimits Limits(std::int64_t ABudget, std::int32_t AMaxSeconds = 120) {
  TAnswerLimits limits;
  limits.MemoryBudget = ABudget;
  limits.MaxSeconds = AMaxSeconds;
  return limits;
}

// A turn asked for on a thread of its own, inside its own bounds and cancel flag, and held until
// Release (or the end of the object).
class TAskedTurn {
 public:
  enum class TState { Waiting, Held, Refused, Aborted };

  explicit TAskedTurn(std::int64_t ABytes, TAnswerLimits ALimits = Limits(100))
      : FCancel(std::make_shared<std::atomic<bool>>(false)) {
    FThread = std::thread([this, ABytes, ALimits] {
      const TVDORequestCancelScope cancel(FCancel);
      const TAnswerBoundsScope bounds(ALimits);
      try {
        const TPortalEncodeTurn turn(ABytes);
        Become(TState::Held);
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [this] { return FReleased; });
      } catch (const EAnswerAborted&) {
        Become(TState::Aborted);
      } catch (const EVarnikError& error) {
        FRefusal = error.GDError() == kMsgAnswerExceedsLimit ? error.Message() : "other error " + error.Message();
        Become(TState::Refused);
      }
    });
  }
  ~TAskedTurn() {
    Release();
    FThread.join();
  }
  TAskedTurn(const TAskedTurn&) = delete;
  TAskedTurn& operator=(const TAskedTurn&) = delete;

  // The state once it has left Waiting, or Waiting when it has not within AWait.
  TState StateWithin(std::chrono::milliseconds AWait = 10s) {
    std::unique_lock lock(FLock);
    FChanged.wait_for(lock, AWait, [this] { return FState != TState::Waiting; });
    return FState;
  }
  // Still waiting after a while that a turn free to be taken would not need.
  bool StillWaiting() { return StateWithin(100ms) == TState::Waiting; }
  void Release() {
    const std::lock_guard lock(FLock);
    FReleased = true;
    FChanged.notify_all();
  }
  void Cancel() { FCancel->store(true); }
  std::string Refusal() {
    const std::lock_guard lock(FLock);
    return FRefusal;
  }

 private:
  void Become(TState AState) {
    const std::lock_guard lock(FLock);
    FState = AState;
    FChanged.notify_all();
  }

  TRequestCancelFlag FCancel;
  std::mutex FLock;
  std::condition_variable FChanged;
  TState FState = TState::Waiting;
  bool FReleased = false;
  std::string FRefusal;
  std::thread FThread;
};

using TState = TAskedTurn::TState;

TEST(PortalEncodeTurnTest, TurnsHoldUpToTheBudgetAtOnceAndWaitersTakeTheBytesFreed) {
  TAskedTurn first(40);
  ASSERT_EQ(first.StateWithin(), TState::Held);
  TAskedTurn second(60);
  ASSERT_EQ(second.StateWithin(), TState::Held);  // 100 of 100
  TAskedTurn third(30);
  EXPECT_TRUE(third.StillWaiting());
  second.Release();
  EXPECT_EQ(third.StateWithin(), TState::Held);  // 70 of 100
  TAskedTurn fourth(40);
  EXPECT_TRUE(fourth.StillWaiting());
  first.Release();
  EXPECT_EQ(fourth.StateWithin(), TState::Held);
}

TEST(PortalEncodeTurnTest, ARasterAloneOverTheBudgetIsRefusedAtOnceAndHoldsNothing) {
  const TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  TAskedTurn holder(50);
  ASSERT_EQ(holder.StateWithin(), TState::Held);
  const struct {
    std::int64_t Bytes;
    TState State;
  } cases[] = {{101, TState::Refused}, {1'000'000, TState::Refused}, {50, TState::Held}};
  for (const auto& c : cases) {
    TAskedTurn turn(c.Bytes);
    EXPECT_EQ(turn.StateWithin(1s), c.State) << c.Bytes;
    if (c.State == TState::Refused) {
      EXPECT_EQ(turn.Refusal(), "The answer exceeds the limit of ImageMemoryBudget = 100.");
    }
  }
}

TEST(PortalEncodeTurnTest, TurnsAreGivenInTheOrderAskedSoALargeRasterIsNotPassedOver) {
  TAskedTurn holder(90);
  ASSERT_EQ(holder.StateWithin(), TState::Held);
  TAskedTurn large(100);
  ASSERT_TRUE(large.StillWaiting());
  TAskedTurn small(5);  // 95 of 100 would fit, but the large one asked first
  EXPECT_TRUE(small.StillWaiting());
  holder.Release();
  EXPECT_EQ(large.StateWithin(), TState::Held);
  EXPECT_TRUE(small.StillWaiting());
  large.Release();
  EXPECT_EQ(small.StateWithin(), TState::Held);
}

TEST(PortalEncodeTurnTest, ACancelledWaiterLeavesAndTheNextInLineMovesUp) {
  TAskedTurn holder(100);
  ASSERT_EQ(holder.StateWithin(), TState::Held);
  TAskedTurn cancelled(60);
  ASSERT_TRUE(cancelled.StillWaiting());
  TAskedTurn next(60);
  ASSERT_TRUE(next.StillWaiting());
  cancelled.Cancel();
  EXPECT_EQ(cancelled.StateWithin(1s), TState::Aborted);
  holder.Release();
  EXPECT_EQ(next.StateWithin(), TState::Held);
}

TEST(PortalEncodeTurnTest, AWaitPastTheAnswersSecondsEndsWith20310) {
  const TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  TAskedTurn holder(100);
  ASSERT_EQ(holder.StateWithin(), TState::Held);
  TAskedTurn late(10, Limits(100, 1));
  EXPECT_EQ(late.StateWithin(5s), TState::Refused);
  EXPECT_EQ(late.Refusal(), "The answer exceeds the limit of ImageMaxSeconds = 1.");
}

TEST(PortalEncodeTurnTest, AnEncodeWeighsItsRasterAndAVectorAnswerNeverExceedsTheBudget) {
  const auto image = [](TImageOutput AOutput, std::int32_t AWidth, std::int32_t AHeight) {
    TImageRecording recording;
    recording.Output = AOutput;
    recording.Width = AWidth;
    recording.Height = AHeight;
    return recording;
  };
  const struct {
    TImageRecording Image;
    std::int64_t Budget;
    std::int64_t Bytes;
  } cases[] = {
      {image(TImageOutput::Png, 3535, 5000), 512 << 20, 70'700'000},
      {image(TImageOutput::Jpeg, 707, 1000), 512 << 20, 2'828'000},
      {image(TImageOutput::Pdf, 0, 0), 512 << 20, kVectorEncodeBytes},
      {image(TImageOutput::Emf, 707, 1000), 512 << 20, kVectorEncodeBytes},
      {image(TImageOutput::Pdf, 0, 0), 1000, 1000},
      {image(TImageOutput::Empty, 0, 0), 512 << 20, 0},
  };
  for (const auto& c : cases) {
    const TAnswerBoundsScope bounds(Limits(c.Budget));
    EXPECT_EQ(PortalEncodeBytes(c.Image), c.Bytes) << static_cast<int>(c.Image.Output) << " within " << c.Budget;
  }
}

}  // namespace
}  // namespace varnik
