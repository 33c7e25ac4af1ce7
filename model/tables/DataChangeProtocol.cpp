// The data-change protocol: per kind of change a ";"-separated parameter list and its count.
#include "model/tables/DataChangeProtocol.h"

#include <limits>

namespace varnik {

namespace {

constexpr std::int32_t ListIdent(dcpType kind) { return 2 * static_cast<std::int32_t>(kind) + 1; }
constexpr std::int32_t CountIdent(dcpType kind) { return ListIdent(kind) + 1; }
constexpr dcpType kAllKinds[] = {dcpAdd, dcpChange, dcpIgnore, dcpDelete, dcpError};

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DataChangeProtocol, TG_Varnik, "TGClass_DataChangeProtocol")

void TGClass_DataChangeProtocol::InitProperties() {
  for (dcpType kind : kAllKinds) {
    InitProperty<TG_PropertyString>(ListIdent(kind));
    InitProperty<TG_PropertyInt16>(CountIdent(kind));
  }
}

std::string TGClass_DataChangeProtocol::Parameters(dcpType ADcpType) const {
  return GetPVString(ListIdent(ADcpType));
}

std::int16_t TGClass_DataChangeProtocol::ParameterCount(dcpType ADcpType) const {
  return GetPVInt16(CountIdent(ADcpType));
}

void TGClass_DataChangeProtocol::AddParameter(dcpType ADcpType, std::string_view AParameter) {
  std::string list = Parameters(ADcpType);
  if (list.empty()) {
    list = AParameter;
  } else {
    list += ';';
    list += AParameter;
  }
  SetPVString(ListIdent(ADcpType), list);
  const std::int16_t count = ParameterCount(ADcpType);
  // The stored count is 16-bit signed: it stops at its largest value instead of turning negative.
  if (count < std::numeric_limits<std::int16_t>::max())
    SetPVInt16(CountIdent(ADcpType), static_cast<std::int16_t>(count + 1));
}

void TGClass_DataChangeProtocol::Reset() {
  for (dcpType kind : kAllKinds) {
    SetPVString(ListIdent(kind), "");
    SetPVInt16(CountIdent(kind), 0);
  }
}

}  // namespace varnik
