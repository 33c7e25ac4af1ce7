// The outcome of one data change: the parameters added, changed, ignored, deleted or failed,
// each a ";"-separated list with a count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// The kinds of change; kind k holds the items 2k + 1 (list) and 2k + 2 (count).
enum dcpType : std::uint8_t { dcpAdd, dcpChange, dcpIgnore, dcpDelete, dcpError };

// Class ID 1105.
class TGClass_DataChangeProtocol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ParameterAddIdent = 1,
    ParameterAddCountIdent,
    ParameterChangeIdent,
    ParameterChangeCountIdent,
    ParameterIgnoreIdent,
    ParameterIgnoreCountIdent,
    ParameterDeleteIdent,
    ParameterDeleteCountIdent,
    ParameterErrorIdent,
    ParameterErrorCountIdent
  };

  void InitProperties() override;

  // The list and count items of a kind.
  std::string Parameters(dcpType ADcpType) const;
  std::int16_t ParameterCount(dcpType ADcpType) const;

  std::string ParameterAdd() const { return Parameters(dcpAdd); }
  std::int16_t ParameterAddCount() const { return ParameterCount(dcpAdd); }
  std::string ParameterChange() const { return Parameters(dcpChange); }
  std::int16_t ParameterChangeCount() const { return ParameterCount(dcpChange); }
  std::string ParameterIgnore() const { return Parameters(dcpIgnore); }
  std::int16_t ParameterIgnoreCount() const { return ParameterCount(dcpIgnore); }
  std::string ParameterDelete() const { return Parameters(dcpDelete); }
  std::int16_t ParameterDeleteCount() const { return ParameterCount(dcpDelete); }
  std::string ParameterError() const { return Parameters(dcpError); }
  std::int16_t ParameterErrorCount() const { return ParameterCount(dcpError); }

  // Appends AParameter to the kind's list (";" between entries) and counts it; the count
  // stays at 32767 once it reached it.
  void AddParameter(dcpType ADcpType, std::string_view AParameter);
  // Every list empty, every count 0.
  void Reset();
};

}  // namespace varnik
