// Reading the older SEP and data-sequence import filters.
#include "legacy/objects/LegacyImportFilters.h"

#include <algorithm>

#include "core/text/TextCase.h"

namespace varnik {

// Reads two kinds of import filter collections, each behind its own embedded header. SEP filters
// are looked up directly by their header text, while data-sequence filters are copied into plain
// records for conversion. The Load methods read their fields in stored order, so reads must not be
// reordered or skipped.
void TSVO_SEPEntry::Load(TSReader& reader) {
  LineNr = reader.ReadByte();
  FBeg = reader.ReadByte();
  FLen = reader.ReadByte();
  FDec = reader.ReadByte();
  FPos = reader.ReadByte();
}

void TSVO_SEPFltr::Load(TSReader& reader) {
  HeadDesc = reader.ReadDescriptor();
  Entrys = reader.Get();
}

void TSVO_SEPFltrs::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacySEPFiltersIdentifier, true);  // this file wrote its identifier as a string
  TColl::Load(reader);
}

const TSVO_SEPFltr* TSVO_SEPFltrs::GetFltr(std::string_view ADesc) const {
  // Scans from the front so that the first of several equal headers wins; the filter returned
  // still belongs to this collection.
  for (const TSVO_SEPFltr* filter : ItemsOf<TSVO_SEPFltr>())
    if (SameTextAscii(filter->HeadDesc, ADesc)) return filter;
  return nullptr;
}

void TSVO_SONFltr::Load(TSReader& reader) {
  Descriptor = reader.ReadDescriptor();
  DisplayName = reader.ReadString();
  Options = reader.ReadInt32();
  IsUniPlot = reader.ReadBoolean();
  ColOffset = reader.ReadInt16();
  ColNumb = reader.ReadInt16();
  DepthNumb = reader.ReadInt16();
  DecChar = reader.ReadAnsiChar();
  DefRedukF = reader.ReadInt16();
  if (DefRedukF == 0) DefRedukF = 1;  // 0 meant "no reduction", a factor of 1
  // All 16 decimals precede the 16 names, and both loops run in full whatever ColNumb says;
  // stopping early would leave the next object at the wrong position.
  for (std::int16_t& decimals : DecV) decimals = reader.ReadInt16();
  for (std::string& name : SeriesName) name = reader.ReadString();
}

void TSVO_SONFltrs::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyDataSeqFiltersIdentifier);
  TColl::Load(reader);
}

std::vector<TLegacyDataSeqImportFilter> TSVO_SONFltrs::LegacyFilters() const {
  std::vector<TLegacyDataSeqImportFilter> filters;
  for (const TSVO_SONFltr* stored : ItemsOf<TSVO_SONFltr>()) {
    TLegacyDataSeqImportFilter& filter = filters.emplace_back();
    filter.Descriptor = stored->Descriptor;
    filter.DisplayName = stored->DisplayName;
    filter.Options = stored->Options;
    filter.IsUniPlot = stored->IsUniPlot;
    filter.DepthNumb = stored->DepthNumb;
    filter.ColOffset = stored->ColOffset;
    filter.DecChar = stored->DecChar;
    filter.DefRedukF = stored->DefRedukF;
    // The record holds 16 series whatever ColNumb says.
    const int seriesCount = std::clamp<int>(stored->ColNumb, 0, TSVO_SONFltr::kSeriesCount);
    // A ColNumb of 20 gives 16 series and one of -3 gives none; name and decimals are paired by
    // index.
    for (int i = 0; i < seriesCount; ++i) filter.Series.push_back({stored->SeriesName[i], stored->DecV[i]});
  }
  return filters;
}

}  // namespace varnik
