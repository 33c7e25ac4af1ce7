// The request lock's scopes: a release lets a held lock go once, a take inside it takes it back
// for its own scope only, and without a binding neither does anything.
#include "core/util/RequestLock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace varnik {
namespace {

class TFakeLock : public IRequestLock {
 public:
  void Unlock() override {
    FHeld = false;
    FTrace += "U";
  }
  void Relock() override {
    FHeld = true;
    FTrace += "L";
  }
  bool Held() const override { return FHeld; }
  const std::string& Trace() const { return FTrace; }

 private:
  bool FHeld = true;
  std::string FTrace;
};

TEST(RequestLock, ReleaseAndTakeNestAroundTheHeldLock) {
  TFakeLock lock;
  const TRequestLockBinding binding(&lock);
  EXPECT_FALSE(RequestLockReleased());
  {
    const TRequestLockReleased released;
    EXPECT_TRUE(RequestLockReleased());
    {
      const TRequestLockReleased again;  // let go already: nothing more
      const TRequestLockTaken taken;
      EXPECT_TRUE(lock.Held());
      const TRequestLockTaken takenAgain;  // held: nothing more
    }
    EXPECT_FALSE(lock.Held());
  }
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(lock.Trace(), "ULUL");
  {
    const TRequestLockTaken taken;  // held: nothing
  }
  EXPECT_EQ(lock.Trace(), "ULUL");
}

TEST(RequestLock, ABindingBelongsToItsThreadAndScope) {
  TFakeLock lock;
  {
    const TRequestLockBinding binding(&lock);
    std::thread other([] {
      const TRequestLockReleased released;
      EXPECT_FALSE(RequestLockReleased());
    });
    other.join();
    {
      const TRequestLockBinding none(nullptr);
      const TRequestLockReleased released;
    }
  }
  const TRequestLockReleased released;
  EXPECT_EQ(lock.Trace(), "");
}

}  // namespace
}  // namespace varnik
