// The stored frame queries of a graphic frame or group: single queries whose results feed the
// elements of a layout. Their executor comes with the SQL builder.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 520. A single query below it lies "in a graphic".
class TGClass_GQFrameQueries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { QueriesIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2991
  std::uint16_t GetClassChangeMsg() const override { return 305; }

  // The single-query collection (class ID 414).
  TG_Varnik* Queries() const;
};

// Offers the class for its class ID and registers its JSON names once.
void ProvideFrameQueriesClasses();

}  // namespace varnik
