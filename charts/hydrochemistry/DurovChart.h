// The Durov chart's part of the chart definition (class 363): its hydrochemical parameter set.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_DiagParams;

// Class ID 363.
class TGClass_GDChartDurov : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_DiagParams* GetParams() const;
  // The Durov evaluation always checks the ion balance.
  static constexpr bool UseIonBalance() { return true; }
};

void ProvideDurovChartClasses();

}  // namespace varnik
