// The registered builder of database dictionaries' condition texts (the query model's).
#include "catalogues/dictionaries/DictionaryConditionText.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IDictionaryConditionText, TNoDictionaryConditionText>& DictionaryConditionTextSlot() {
  static TRegisteredSlot<IDictionaryConditionText, TNoDictionaryConditionText> slot("RegisterDictionaryConditionText",
                                                                                   "query model (query)");
  return slot;
}
[[maybe_unused]] const auto& GDictionaryConditionTextSlotListed = DictionaryConditionTextSlot();

}  // namespace

bool IDictionaryConditionText::HasConditions(const TG_Varnik& AConditions) { return AConditions.Count() > 0; }

IDictionaryConditionText& DictionaryConditionText() {
  return DictionaryConditionTextSlot().Get();
}

std::unique_ptr<IDictionaryConditionText> RegisterDictionaryConditionText(
    std::unique_ptr<IDictionaryConditionText> impl) {
  return DictionaryConditionTextSlot().Replace(std::move(impl));
}

}  // namespace varnik
