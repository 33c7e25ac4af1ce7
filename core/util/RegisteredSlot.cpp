// The process-wide list of slots.
#include "core/util/RegisteredSlot.h"

#include <algorithm>
#include <mutex>

namespace varnik {
namespace {

// Keeps the addresses of the live slots in one vector under a mutex: a slot enters itself when
// constructed and removes itself when destroyed. The queries work on a sorted copy, which is then
// filtered to the neutral slots and joined into text. The list owns no slot, so a pointer handed
// out is good only while its slot lives.
struct TSlotList {
  std::mutex Mutex;
  std::vector<const TSlotEntry*> Entries;
};

// Function-local: slots are built during static initialisation, in no fixed order.
TSlotList& SlotList() {
  static TSlotList list;
  return list;
}

}  // namespace

TSlotEntry::TSlotEntry(std::string_view name, std::string_view waitsFor) : FName(name), FWaitsFor(waitsFor) {
  // The first slot built creates the list before its own constructor ends, so a static slot is
  // destroyed before the list it must leave.
  TSlotList& list = SlotList();
  const std::lock_guard<std::mutex> lock(list.Mutex);
  list.Entries.push_back(this);
}

TSlotEntry::~TSlotEntry() {
  TSlotList& list = SlotList();
  const std::lock_guard<std::mutex> lock(list.Mutex);
  std::erase(list.Entries, this);
}

std::vector<const TSlotEntry*> ProcessSlots() {
  std::vector<const TSlotEntry*> slots;
  {
    TSlotList& list = SlotList();
    const std::lock_guard<std::mutex> lock(list.Mutex);
    slots = list.Entries;
  }
  // Sorts the copy with the lock already released; slots of equal name come in no fixed order.
  std::sort(slots.begin(), slots.end(),
            [](const TSlotEntry* a, const TSlotEntry* b) { return a->Name() < b->Name(); });
  return slots;
}

std::vector<const TSlotEntry*> NeutralSlots() {
  std::vector<const TSlotEntry*> slots = ProcessSlots();
  std::erase_if(slots, [](const TSlotEntry* slot) { return slot->IsTestSeam() || !slot->IsNeutral(); });
  return slots;
}

std::string NeutralSlotsText() {
  std::string text;
  for (const TSlotEntry* slot : NeutralSlots()) {
    if (!text.empty()) text += ", ";
    text.append(slot->Name()).append(" (").append(slot->WaitsFor()).append(")");
  }
  return text;
}

}  // namespace varnik
