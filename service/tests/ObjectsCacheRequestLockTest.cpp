// Objects caches used from two threads: each thread takes the global request lock in turn and
// loads an object into its own cache, as request workers and callers outside a request do.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "objects/location/ObjectsCache.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "service/VarnikServiceCore.h"

namespace varnik {
namespace {

class ObjectsCacheRequestLockTest : public TGeneralDataObjectTest {
 protected:
  ObjectsCacheRequestLockTest() : TGeneralDataObjectTest("objects-cache-lock") {}
};

TEST_F(ObjectsCacheRequestLockTest, TwoThreadsEachLoadIntoTheirOwnCache) {
  constexpr int kRounds = 50;
  std::atomic<int> holders = 0;
  std::atomic<bool> overlapped = false;
  const auto work = [&](std::string_view AProjectID, TGClass_VarnikObjectsCache& ACache) {
    for (int round = 1; round <= kRounds; ++round) {
      const std::lock_guard lock(GlobalRequestLock());
      if (++holders != 1) overlapped = true;
      // The definitions set is shared: it is only read, and only under the lock.
      auto object = NewObject(AProjectID, static_cast<std::uint32_t>(round));
      ACache.AddDatabaseVarnikObject(std::move(object), {Option_UseDefinitionsCache});
      if (ACache.VarnikObjects()->FindLVarnikObject(AProjectID, static_cast<std::uint32_t>(round)) == nullptr)
        overlapped = true;
      --holders;
    }
  };
  auto first = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  auto second = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  std::thread one(work, "PRJ001", std::ref(*first));
  std::thread two(work, "PRJ002", std::ref(*second));
  one.join();
  two.join();

  EXPECT_FALSE(overlapped);
  for (auto* cache : {first.get(), second.get()}) ASSERT_EQ(cache->VarnikObjects()->EntryCount(), kRounds);
  EXPECT_EQ(first->VarnikObjects()->FindLVarnikObject("PRJ0020001"), nullptr);
  EXPECT_EQ(second->VarnikObjects()->FindLVarnikObject("PRJ0020001")->ObjectDescriptor(), "BOHRUNG");
  EXPECT_EQ(first->VarnikObjects()->FindLVarnikObject("PRJ0010050")->ObjectPrjID(), "PRJ001");
}

}  // namespace
}  // namespace varnik
