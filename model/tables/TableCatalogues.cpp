// The registered dictionary and unit catalogues of the table model, with the neutral answers in
// force until the catalogues register.
#include "model/tables/TableCatalogues.h"

#include <mutex>

#include "core/model/ValidInfo.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(UnitCatalogueSlot, "RegisterUnitCatalogue", "units (catalogues/units)", IUnitCatalogue,
                      TNoUnitCatalogue);
VARNIK_INTERFACE_SLOT(DictionaryCatalogueSlot, "RegisterDictionaryCatalogue", "dictionaries (catalogues/dictionaries)",
                      IDictionaryCatalogue, TNoDictionaryCatalogue);

std::mutex unitSystemLock;
std::string& CurrentUnitSystemText() {
  static std::string guid;
  return guid;
}

}  // namespace

bool IFieldDictionary::CodeExistsInRestriction(std::string_view code, TDictionaryQueryRestriction& restriction) const {
  return CodeExistsExt(code, restriction.ClassNodes);
}

IDictionaryCatalogue& DictionaryCatalogue() { return DictionaryCatalogueSlot().Get(); }
std::unique_ptr<IDictionaryCatalogue> RegisterDictionaryCatalogue(std::unique_ptr<IDictionaryCatalogue> impl) {
  return DictionaryCatalogueSlot().Replace(std::move(impl));
}

IUnitCatalogue& UnitCatalogue() { return UnitCatalogueSlot().Get(); }
std::unique_ptr<IUnitCatalogue> RegisterUnitCatalogue(std::unique_ptr<IUnitCatalogue> impl) {
  return UnitCatalogueSlot().Replace(std::move(impl));
}

std::string CurrentUnitSystem() {
  std::lock_guard lock(unitSystemLock);
  return CurrentUnitSystemText();
}

void SetCurrentUnitSystem(std::string_view guid) {
  std::lock_guard lock(unitSystemLock);
  CurrentUnitSystemText() = guid;
}

}  // namespace varnik
