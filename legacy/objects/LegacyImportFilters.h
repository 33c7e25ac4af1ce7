// The older import filters: the SEP filters of "IMEXFLTR.SYS" (TSVO_SEPFltrs) and the
// data-sequence filters (TSVO_SONFltrs), which the data-sequence definitions convert through
// ILegacyDataSeqImportFilters. Read only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/stream/LegacyCollections.h"
#include "objects/location/DataSeqImportFilters.h"

namespace varnik {

inline constexpr const char* kLegacySEPFiltersIdentifier = "Varnik20-IXFLTS";
// The type code of TSVO_SEPFltrs, the first bytes of "IMEXFLTR.SYS".
inline constexpr std::uint16_t kLegacySEPFiltersCode = 2006;
inline constexpr const char* kLegacyDataSeqFiltersIdentifier = "Varnik-SONFLT";

// Where one field of a SEP line is.
class TSVO_SEPEntry : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::uint8_t LineNr = 0;
  std::uint8_t FBeg = 0;
  std::uint8_t FLen = 0;
  std::uint8_t FDec = 0;
  std::uint8_t FPos = 0;  // target field number
};

class TSVO_SEPFltr : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string HeadDesc;              // the SEP header the filter applies to
  std::unique_ptr<TSObject> Entrys;  // a collection of TSVO_SEPEntry
};

class TSVO_SEPFltrs : public TColl {
 public:
  void Load(TSReader& reader) override;
  // The first filter in list order whose HeadDesc equals ADesc, ASCII letters compared
  // without case (the headers are ASCII codes); null when none.
  const TSVO_SEPFltr* GetFltr(std::string_view ADesc) const;
};

class TSVO_SONFltr : public TSObject {
 public:
  static constexpr int kSeriesCount = 16;

  void Load(TSReader& reader) override;
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t Options = 0;
  bool IsUniPlot = false;
  std::int16_t ColOffset = 0;
  std::int16_t ColNumb = 0;
  std::int16_t DepthNumb = 0;
  char32_t DecChar = 0;  // decimal separator
  std::int16_t DefRedukF = 0;
  std::array<std::int16_t, kSeriesCount> DecV{};
  std::array<std::string, kSeriesCount> SeriesName;
};

class TSVO_SONFltrs : public TColl, public ILegacyDataSeqImportFilters {
 public:
  void Load(TSReader& reader) override;
  // Each filter with its series at the positions 1 to ColNumb, at most 16.
  std::vector<TLegacyDataSeqImportFilter> LegacyFilters() const override;
};

}  // namespace varnik
