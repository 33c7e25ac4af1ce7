// What table structures ask of their calculation formulas. The formula classes live in the
// catalogues above the table model and register here at start-up; until then formulas stay.
#pragma once

#include <memory>

namespace varnik {

class TG_Varnik;
class TStringList;

// The flags that keep a formula to one kind of object edit.
struct TFormulaEditLimits {
  bool ChangeOnly = false;
  bool EditOnly = false;
  bool CreateOnly = false;
};

class ITableFormulas {
 public:
  virtual ~ITableFormulas() = default;
  // RemoveFPSFormulas of a formula collection: frees the formulas of the former dynamic-unit
  // scheme.
  virtual void RemoveFPSFormulas(TG_Varnik& formulas) = 0;
  // Added for the object-type formula look-ups; the bodies are the neutral answers.
  // ObjectChangeOnly, ObjectEditOnly and ObjectCreateOnly of one formula.
  virtual TFormulaEditLimits EditLimits(const TG_Varnik& /*formula*/) { return {}; }
  // GetRequiredFileNamesInstall of a formula collection: the data files an installation copies.
  virtual void RequiredFileNamesInstall(const TG_Varnik& /*formulas*/, TStringList& /*AList*/) {}
};

// No formula classes registered: nothing is removed, no formula is limited, no file is needed.
class TNoTableFormulas : public ITableFormulas {
 public:
  void RemoveFPSFormulas(TG_Varnik&) override {}
};

ITableFormulas& TableFormulas();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<ITableFormulas> RegisterTableFormulas(std::unique_ptr<ITableFormulas> impl);

}  // namespace varnik
