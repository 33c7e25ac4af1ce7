// What the runtime preparation of the definitions asks of the calculation formulas: the formula
// classes live in the catalogues above and register their maker here at start-up; until then
// no location-variable formula is made (the collections stay empty).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TG_Varnik;

// One location-variable formula as the definitions derive it.
struct TLocVarFormula {
  std::string Destination;
  std::string Formula;
  std::string Condition;
  bool Active = true;
  bool Overwrite = false;
  bool OnlyComplete = true;
  bool ObjectCreateOnly = false;
  bool ObjectEditOnly = false;
  bool ObjectChangeOnly = false;
  bool ProvideText = false;
  bool ObjectTranslateMacro = false;
};

class ILocVarFormulaMaker {
 public:
  virtual ~ILocVarFormulaMaker() = default;
  // Appends one formula item to a structure's LocVarFormulas collection.
  virtual void AppendFormula(TG_Varnik& AFormulas, const TLocVarFormula& AFormula) = 0;
};

class TNoLocVarFormulaMaker : public ILocVarFormulaMaker {
 public:
  void AppendFormula(TG_Varnik&, const TLocVarFormula&) override {}
};

ILocVarFormulaMaker& LocVarFormulaMaker();
// Null puts the neutral form back; the replaced one is handed back.
std::unique_ptr<ILocVarFormulaMaker> RegisterLocVarFormulaMaker(std::unique_ptr<ILocVarFormulaMaker> impl);

// Every "$%EGIS_GETPOINTVALUE...$" macro of a formula text in the map-formula form.
std::string LocVar_RewritePointValueMacros(std::string_view AFormula);

}  // namespace varnik
