// The one way a lower layer reaches a higher one: a named slot holding the higher layer's
// implementation, with the lower layer's neutral answer in force until that layer registers.
// Every slot enters one process-wide list, so the start-up can say which are still neutral.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace varnik {

// What every slot tells the process-wide list: its name (the function that fills it) and the
// subsystem it waits for. A test seam waits for none: its neutral answer is the server's own.
class TSlotEntry {
 public:
  TSlotEntry(const TSlotEntry&) = delete;
  TSlotEntry& operator=(const TSlotEntry&) = delete;

  std::string_view Name() const { return FName; }
  std::string_view WaitsFor() const { return FWaitsFor; }
  bool IsTestSeam() const { return FWaitsFor.empty(); }
  virtual bool IsNeutral() const = 0;

 protected:
  TSlotEntry(std::string_view name, std::string_view waitsFor);
  ~TSlotEntry();

 private:
  std::string_view FName;
  std::string_view FWaitsFor;
};

inline constexpr std::string_view kTestSeam{};

// Every slot of the process, ordered by name.
std::vector<const TSlotEntry*> ProcessSlots();
// The slots that wait for a subsystem and still give their neutral answer, ordered by name.
std::vector<const TSlotEntry*> NeutralSlots();
// "name (subsystem), ..." of NeutralSlots(); empty when every slot is filled.
std::string NeutralSlotsText();

// The process's one neutral instance of an interface (its own default answers, or the neutral
// class): what a slot of several concerns answers for a concern nobody fills.
template <class TInterface, class TNeutral = TInterface>
TInterface& NeutralConcern() {
  static TNeutral neutral;
  return neutral;
}

// An interface slot: the neutral class answers until an implementation is registered.
template <class TInterface, class TNeutral = TInterface>
class TRegisteredSlot final : public TSlotEntry {
 public:
  TRegisteredSlot(std::string_view name, std::string_view waitsFor)
      : TSlotEntry(name, waitsFor), FImpl(std::make_unique<TNeutral>()) {}

  TInterface& Get() const { return *FImpl; }
  bool IsNeutral() const override { return FNeutral; }
  // Null puts the neutral implementation back; the replaced one is handed back.
  std::unique_ptr<TInterface> Replace(std::unique_ptr<TInterface> impl) {
    FNeutral = impl == nullptr;
    if (FNeutral) impl = std::make_unique<TNeutral>();
    return std::exchange(FImpl, std::move(impl));
  }

 private:
  std::unique_ptr<TInterface> FImpl;
  bool FNeutral = true;
};

// A value slot (a function, a function pointer, a set of them): the neutral value answers
// until another is registered. An empty function or null pointer puts the neutral one back.
template <class TValue>
class TRegisteredValue final : public TSlotEntry {
 public:
  TRegisteredValue(std::string_view name, std::string_view waitsFor, TValue neutral = TValue{})
      : TSlotEntry(name, waitsFor), FNeutralValue(neutral), FValue(std::move(neutral)) {}

  // For slots filled at start-up, before other threads run.
  const TValue& Get() const { return FValue; }
  // A copy taken under the slot's lock: for test seams replaced while other threads run.
  TValue Snapshot() const {
    const std::lock_guard lock(FLock);
    return FValue;
  }
  bool IsNeutral() const override { return FNeutral; }
  // The replaced value is handed back.
  TValue Replace(TValue value) {
    const std::lock_guard lock(FLock);
    FNeutral = IsEmpty(value);
    if (FNeutral) value = FNeutralValue;
    return std::exchange(FValue, std::move(value));
  }
  void Reset() {
    const std::lock_guard lock(FLock);
    FValue = FNeutralValue;
    FNeutral = true;
  }

 private:
  static bool IsEmpty(const TValue& value) {
    if constexpr (std::is_constructible_v<bool, const TValue&>)
      return !static_cast<bool>(value);
    else
      return false;
  }

  mutable std::mutex FLock;
  TValue FNeutralValue;
  TValue FValue;
  bool FNeutral = true;
};

}  // namespace varnik

// A slot defined in one line: the accessor Accessor() of a slot built on its first use (another
// file's static initialisation may already ask for it), and the slot's entry on the process-wide
// list before main, so that the start-up names it even when nothing has asked for it yet. The
// interface slot's types close the line (the neutral class defaults to the interface):
//   VARNIK_INTERFACE_SLOT(SignSlot, "RegisterSignRegistry", "signs (graphics/signs)", ISignRegistry, TNoSignRegistry);
#define VARNIK_INTERFACE_SLOT(Accessor, NameText, WaitsForText, ...)            \
  ::varnik::TRegisteredSlot<__VA_ARGS__>& Accessor() {                          \
    static ::varnik::TRegisteredSlot<__VA_ARGS__> slot(NameText, WaitsForText); \
    return slot;                                                                \
  }                                                                             \
  VARNIK_SLOT_LISTED_AT_START_UP(Accessor)

// A value slot: its value type, name and subsystem, then the neutral value unless it is the
// type's default:
//   VARNIK_VALUE_SLOT(SinkSlot, TLogSink, "SetLogSink", "event log (service)");
#define VARNIK_VALUE_SLOT(Accessor, ValueType, ...)                     \
  VARNIK_VALUE_SLOT_LISTED_WHEN_ASKED(Accessor, ValueType, __VA_ARGS__) \
  VARNIK_SLOT_LISTED_AT_START_UP(Accessor)

// A value slot that enters the list only when first asked for, so the start-up does not name it.
#define VARNIK_VALUE_SLOT_LISTED_WHEN_ASKED(Accessor, ValueType, ...) \
  ::varnik::TRegisteredValue<ValueType>& Accessor() {                 \
    static ::varnik::TRegisteredValue<ValueType> slot(__VA_ARGS__);   \
    return slot;                                                      \
  }

// Static storage of the defining file: its initialisation before main builds the slot.
#define VARNIK_SLOT_LISTED_AT_START_UP(Accessor) \
  [[maybe_unused]] static const ::varnik::TSlotEntry& G##Accessor##Entry = Accessor()
