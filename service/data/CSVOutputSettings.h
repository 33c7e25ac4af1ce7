// The CSV output settings of a web site: how its raw-data answers enclose and separate values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1529: 1 Delimiter encloses each value, 2 Separator parts them; the answers use the
// first character of each.
class TGClass_CSV_OutputSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DelimiterIdent = 1, SeparatorIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4971

  std::string Delimiter() const { return GetPVString(DelimiterIdent); }
  void SetDelimiter(std::string_view value) { SetPVString(DelimiterIdent, value); }
  std::string Separator() const { return GetPVString(SeparatorIdent); }
  void SetSeparator(std::string_view value) { SetPVString(SeparatorIdent, value); }
};

// Offers the class for its class ID (called by ProvideWebSiteClasses).
void ProvideCSVOutputSettingsClass();

}  // namespace varnik
