// The cast of persistent objects remembered per dynamic type: the same answer as dynamic_cast for
// every type, whatever was asked before, with the interface at any offset inside the object.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "core/model/ClassCast.h"
#include "core/model/Varnik.h"

namespace varnik {
namespace {

class IProbe {
 public:
  virtual ~IProbe() = default;
  virtual int Probe() const = 0;
};

class TWithProbe : public TG_Varnik, public IProbe {
 public:
  int Probe() const override { return 1; }
};

// The interface first: the persistent part lies behind it.
class TProbeFirst : public IProbe, public TG_Varnik {
 public:
  int Probe() const override { return 2; }
};

class TDerivedProbe : public TWithProbe {
 public:
  int Probe() const override { return 3; }
  double Padding[3] = {};
};

// More types than the remembered entries, so that they push each other out.
template <int N>
class TPlain : public TG_Varnik {};

TEST(ClassCastTest, AnswersAsDynamicCastForEveryType) {
  std::vector<std::unique_ptr<TG_Varnik>> objects;
  objects.push_back(std::make_unique<TWithProbe>());
  objects.push_back(std::make_unique<TPlain<0>>());
  objects.push_back(std::make_unique<TProbeFirst>());
  objects.push_back(std::make_unique<TPlain<1>>());
  objects.push_back(std::make_unique<TDerivedProbe>());
  objects.push_back(std::make_unique<TPlain<2>>());
  objects.push_back(std::make_unique<TPlain<3>>());
  objects.push_back(std::make_unique<TProbeFirst>());
  objects.push_back(std::make_unique<TPlain<4>>());
  objects.push_back(std::make_unique<TG_Varnik>());
  objects.push_back(std::make_unique<TWithProbe>());
  // Forwards, backwards and forwards again: every type asked when remembered and when not.
  std::vector<TG_Varnik*> order;
  for (const auto& object : objects) order.push_back(object.get());
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) order.push_back(it->get());
  for (const auto& object : objects) order.push_back(object.get());
  for (TG_Varnik* object : order) {
    IProbe* probe = CachedDynamicCast<IProbe>(object);
    ASSERT_EQ(probe, dynamic_cast<IProbe*>(object)) << typeid(*object).name();
    if (probe != nullptr) {
      EXPECT_EQ(probe->Probe(), dynamic_cast<IProbe*>(object)->Probe());
    }
    EXPECT_EQ(CachedDynamicCast<TWithProbe>(object), dynamic_cast<TWithProbe*>(object));
    EXPECT_EQ(CachedDynamicCast<const TProbeFirst>(object), dynamic_cast<const TProbeFirst*>(object));
  }
  EXPECT_EQ(CachedDynamicCast<IProbe>(nullptr), nullptr);
}

}  // namespace
}  // namespace varnik
