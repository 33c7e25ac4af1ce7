// The registered builder of database dictionaries' condition texts (the query model's).
#include "catalogues/dictionaries/DictionaryConditionText.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

bool IDictionaryConditionText::HasConditions(const TG_Varnik& AConditions) { return AConditions.Count() > 0; }

IDictionaryConditionText& DictionaryConditionText() {
  return RegisteredSlot<IDictionaryConditionText, TNoDictionaryConditionText>().Get();
}

std::unique_ptr<IDictionaryConditionText> RegisterDictionaryConditionText(
    std::unique_ptr<IDictionaryConditionText> impl) {
  return RegisteredSlot<IDictionaryConditionText, TNoDictionaryConditionText>().Replace(std::move(impl));
}

}  // namespace varnik
