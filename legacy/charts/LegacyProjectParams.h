// The parameters of a project as older sections, site plans and group queries stored them
// (TPJO_BasicPrjParam, TPJO_PrjID): read only, never written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"

namespace varnik {

class TPJO_BasicPrjParam : public TSObject {
 public:
  void Load(TSReader& reader) override;

  // The database identifier from the two stored references: one given wins; of two, the
  // second only when it holds a path and the first names a project database.
  static std::string SelectDBIdent(std::string_view A, std::string_view C);

  std::string PrjId;
  std::string PrjName;
  std::string PrjAlias;
  char32_t PrjType = 0;
  std::int32_t PrjOpt = 0;
  std::string PrjAutor;
  double PrjDate = 0;
  std::string DBIdent;
};

class TPJO_PrjID : public TPJO_BasicPrjParam {
 public:
  // Every stored field and DBIdent of the source; ExtPrjInfo stays as it is.
  void FillFromV2PrjParams(const TPJO_BasicPrjParam& BasicPrjParam);

  TStringList ExtPrjInfo;  // not in the stream
};

}  // namespace varnik
