// Equations y = f(x) fitted to a table of value pairs (x in column 0, y in column 1) and evaluated:
// the straight line the data-sequence statistics draw and print, and the two-line transform. The
// classes have no items: everything they hold is run-time state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Table;
class TStringList;

// Class ID 779: the base. Until an equation is determined, GetY answers NaN.
class TGClass_Math_EquationElementar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_Math_EquationElementar();
  ~TGClass_Math_EquationElementar() override;

  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override {}

  virtual void DetermineEquationFromValueTab(const TGClass_Table& /*ATable*/) {}
  virtual double GetY(double AXVal) const;
  virtual std::string GetEquationString() const { return {}; }
  // GetY plus APercentVal percent of the last value table's y range.
  double GetTolerantY(double AXVal, std::int32_t APercentVal) const;

  // An empty table for the caller's use, and an error list the equations never write.
  TGClass_Table* FValueTab() const { return FValueTabObject.get(); }
  TStringList* FErrorStack() const { return FErrorStackList.get(); }
  double FYMin = 0;
  double FYMax = 0;

 private:
  std::unique_ptr<TGClass_Table> FValueTabObject;
  std::unique_ptr<TStringList> FErrorStackList;
};

// Class ID 780: y = m·x + n by least squares.
class TGClass_Math_EquationLinear : public TGClass_Math_EquationElementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // message 4953
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  // A table without records, or whose x values are all equal, leaves m and n NaN: no line fits.
  void DetermineEquationFromValueTab(const TGClass_Table& ATable) override;
  double GetY(double AXVal) const override;
  // Message 4989 with n when m is 0 (within 1e-12), else 4988 with m and n.
  std::string GetEquationString() const override;

  double m() const { return FM; }
  double n() const { return FN; }

 private:
  double FM = 0;
  double FN = 0;
};

// Class ID 1012: two lines y1 = FA1·x + FB1 and y2 = FA2·x + FB2 fitted to two tables.
class TGClass_Math_EquationTransform : public TGClass_Math_EquationElementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;

  void DetermineEquation(const TGClass_Table& AFirstTable, const TGClass_Table& ASecondTable);
  // (y2 / y1) · y1 in that order; NaN where y1 is 0 rather than an infinite quotient times 0.
  double GetY(double AXVal) const override;

  double FA1 = 0;
  double FB1 = 0;
  double FA2 = 0;
  double FB2 = 0;
};

void ProvideRegressionEquationClasses();

}  // namespace varnik
