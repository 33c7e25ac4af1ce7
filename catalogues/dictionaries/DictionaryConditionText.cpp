// The registered builder of database dictionaries' condition texts (the query model's).
#include "catalogues/dictionaries/DictionaryConditionText.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(DictionaryConditionTextSlot, "RegisterDictionaryConditionText", "query model (query)",
                      IDictionaryConditionText, TNoDictionaryConditionText);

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
