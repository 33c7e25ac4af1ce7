// What table structures ask of their calculation formulas. The formula classes live in the
// catalogues above the table model and register here at start-up; until then formulas stay.
#pragma once

#include <memory>

namespace varnik {

class TG_Varnik;

class ITableFormulas {
 public:
  virtual ~ITableFormulas() = default;
  // RemoveFPSFormulas of a formula collection: frees the formulas of the former dynamic-unit
  // scheme.
  virtual void RemoveFPSFormulas(TG_Varnik& formulas) = 0;
};

// No formula classes registered: nothing is removed.
class TNoTableFormulas : public ITableFormulas {
 public:
  void RemoveFPSFormulas(TG_Varnik&) override {}
};

ITableFormulas& TableFormulas();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<ITableFormulas> RegisterTableFormulas(std::unique_ptr<ITableFormulas> impl);

}  // namespace varnik
