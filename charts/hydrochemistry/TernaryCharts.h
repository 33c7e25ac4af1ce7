// The ternary chart types' parts of the chart definition: the triangle chart (class 311) with its
// three corner parameters, the Piper chart (362) and the genesis chart (364) with their
// hydrochemical parameter sets. Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_DiagParams;
class TGClass_GDChartParameter;
class TStringList;

// Class ID 311.
class TGClass_GDChartTriangle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LeftEdgeIdent = 1, UpperEdgeIdent, RightEdgeIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_GDChartParameter* LeftEdge() const;
  TGClass_GDChartParameter* UpperEdge() const;
  TGClass_GDChartParameter* RightEdge() const;

  // Every corner's formula is non-empty after trimming blanks and control characters.
  bool EdgesDefined() const;
  // List is cleared first; left, right, upper.
  void GetUsedDatTypes(TStringList& List) const;
};

// Class ID 362.
class TGClass_GDChartPiper : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1, UseIonBalanceIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_DiagParams* GetParams() const;
  bool UseIonBalance() const { return GetPVBoolean(UseIonBalanceIdent); }
  void SetUseIonBalance(bool value) { SetPVBoolean(UseIonBalanceIdent, value); }
};

// Class ID 364.
class TGClass_GDChartGenese : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_DiagParams* GetParams() const;
};

void ProvideTernaryChartClasses();

}  // namespace varnik
