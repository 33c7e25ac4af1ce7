// The cancel flag belongs to its request: scopes nest, and another thread's abort stays there.
#include "core/util/RequestCancel.h"

#include <gtest/gtest.h>

#include <thread>

namespace varnik {
namespace {

TEST(RequestCancel, ScopesNestAndRestoreTheOuterFlag) {
  TVDORequestCancelScope outer;
  EXPECT_FALSE(RequestCancelled());
  {
    TVDORequestCancelScope inner;
    CancelCurrentRequest();
    EXPECT_TRUE(RequestCancelled());
  }
  EXPECT_FALSE(RequestCancelled());
}

TEST(RequestCancel, AnAbortStopsOnlyItsOwnRequest) {
  TVDORequestCancelScope mine;
  TRequestCancelFlag other;
  bool otherSawCancel = false;
  std::thread worker([&] {
    TVDORequestCancelScope scope;
    other = CurrentRequestCancelFlag();
    other->store(true);  // the aborting side holds the flag
    otherSawCancel = RequestCancelled();
  });
  worker.join();
  EXPECT_TRUE(otherSawCancel);
  EXPECT_FALSE(RequestCancelled());
}

TEST(RequestCancel, AThreadWithoutScopeHasItsOwnFlag) {
  std::thread first([] { CancelCurrentRequest(); });
  first.join();
  bool secondCancelled = true;
  std::thread second([&] { secondCancelled = RequestCancelled(); });
  second.join();
  EXPECT_FALSE(secondCancelled);
}

}  // namespace
}  // namespace varnik
