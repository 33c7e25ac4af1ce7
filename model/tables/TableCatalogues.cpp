// The registered dictionary and unit catalogues of the table model, with the neutral answers in
// force until the catalogues register.
#include "model/tables/TableCatalogues.h"

#include <mutex>

#include "core/model/ValidInfo.h"

namespace varnik {

namespace {

// One registered implementation, the neutral one while none is.
template <class TInterface, class TNeutral>
class TRegistered {
 public:
  TInterface& Get() { return *FImpl; }
  std::unique_ptr<TInterface> Replace(std::unique_ptr<TInterface> impl) {
    if (!impl) impl = std::make_unique<TNeutral>();
    return std::exchange(FImpl, std::move(impl));
  }

 private:
  std::unique_ptr<TInterface> FImpl = std::make_unique<TNeutral>();
};

// Function-local, so a registration at static initialisation finds its slot built.
template <class TInterface, class TNeutral>
TRegistered<TInterface, TNeutral>& Slot() {
  static TRegistered<TInterface, TNeutral> slot;
  return slot;
}

std::mutex unitSystemLock;
std::string& CurrentUnitSystemText() {
  static std::string guid;
  return guid;
}

}  // namespace

bool IFieldDictionary::CodeExistsInRestriction(std::string_view code, TDictionaryQueryRestriction& restriction) const {
  return CodeExistsExt(code, restriction.ClassNodes);
}

IDictionaryCatalogue& DictionaryCatalogue() { return Slot<IDictionaryCatalogue, TNoDictionaryCatalogue>().Get(); }
std::unique_ptr<IDictionaryCatalogue> RegisterDictionaryCatalogue(std::unique_ptr<IDictionaryCatalogue> impl) {
  return Slot<IDictionaryCatalogue, TNoDictionaryCatalogue>().Replace(std::move(impl));
}

IUnitCatalogue& UnitCatalogue() { return Slot<IUnitCatalogue, TNoUnitCatalogue>().Get(); }
std::unique_ptr<IUnitCatalogue> RegisterUnitCatalogue(std::unique_ptr<IUnitCatalogue> impl) {
  return Slot<IUnitCatalogue, TNoUnitCatalogue>().Replace(std::move(impl));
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
