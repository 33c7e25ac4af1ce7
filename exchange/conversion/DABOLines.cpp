// The slots of a DABO line's parts in a DABO layer record. Only the starting slot of a run is
// tested: the following slots of the run are overwritten.
#include "exchange/conversion/DABOLines.h"

#include <array>
#include <map>
#include <string>

#include "core/text/TextLists.h"
#include "exchange/conversion/SEP3ConversionRun.h"

namespace varnik {

namespace {

// Parts 3, 4, 7 and 8: a chain of five slots.
constexpr std::array<std::int32_t, 5> kChain3 = {10, 12, 14, 16, 18};
// Interleaves with the chain of part 3: the first items of parts 3 and 4 lie side by side in slots
// 10 and 11, the second in 12 and 13.
constexpr std::array<std::int32_t, 5> kChain4 = {11, 13, 15, 17, 19};
// Parts 7 and 8 interleave in the same way over slots 23 to 32.
constexpr std::array<std::int32_t, 5> kChain7 = {23, 25, 27, 29, 31};
constexpr std::array<std::int32_t, 5> kChain8 = {24, 26, 28, 30, 32};

// The writes of one line, applied to the record only when every part fits.
class TWorkingCopy {
 public:
  TWorkingCopy(const TGClass_Table& ATable, const TGClass_Record& ARecord) : FTable(ATable), FRecord(ARecord) {}

  // A pending write hides the record's own value, and a pending empty text counts as a free slot.
  bool Empty(std::int32_t APosition) const {
    const auto written = FWrites.find(APosition);
    return written != FWrites.end() ? written->second.empty() : FieldAt(FTable, FRecord, APosition).empty();
  }
  void Set(std::int32_t APosition, std::string_view AValue) { FWrites[APosition] = std::string(AValue); }
  void CommitTo(TGClass_Record& ARecord) const {
    for (const auto& [position, value] : FWrites) SetFieldAt(FTable, ARecord, position, value);
  }

 private:
  const TGClass_Table& FTable;
  const TGClass_Record& FRecord;
  std::map<std::int32_t, std::string> FWrites;
};

TStringList Split(std::string_view AText, char32_t ADelimiter) {
  TStringList parts;
  SplitAtChar(AText, ADelimiter, parts, false, false);
  return parts;
}

bool FitSingle(TWorkingCopy& ACopy, std::int32_t APosition, std::string_view APart) {
  if (!ACopy.Empty(APosition)) return false;
  ACopy.Set(APosition, APart);
  return true;
}

bool FitPair(TWorkingCopy& ACopy, std::string_view APart) {
  // A single item takes slot 8, or 9 if 8 is filled. Two items need both slots free, and of
  // "a;b;c" the third item is dropped.
  const TStringList items = Split(APart, U';');
  if (items.Count() == 1) {
    for (std::int32_t position : {8, 9})
      if (ACopy.Empty(position)) {
        ACopy.Set(position, APart);
        return true;
      }
    return false;
  }
  if (!ACopy.Empty(8) || !ACopy.Empty(9)) return false;
  ACopy.Set(8, items[0]);
  ACopy.Set(9, items[1]);
  return true;
}

bool FitChain(TWorkingCopy& ACopy, const std::array<std::int32_t, 5>& AChain, std::string_view APart) {
  const TStringList items = Split(APart, U';');
  const std::size_t count = static_cast<std::size_t>(items.Count());
  // Six or more items are ignored and count as fitting.
  if (count > AChain.size()) return true;
  if (count == 1) {
    for (std::int32_t position : AChain)
      if (ACopy.Empty(position)) {
        ACopy.Set(position, APart);
        return true;
      }
    return false;
  }
  // Looks for the first free start from which the whole run still fits. With two items and slot 10
  // filled, the run starts at 12 and covers 12 and 14; with four items and slots 10 and 12 filled,
  // there is no start left and the part does not fit.
  for (std::size_t start = 0; start + count <= AChain.size(); ++start) {
    if (!ACopy.Empty(AChain[start])) continue;
    for (std::size_t k = 0; k < count; ++k) ACopy.Set(AChain[start + k], items[static_cast<std::int32_t>(k)]);
    return true;
  }
  return false;
}

// AIndex is the part's position in the line, counted from 0, and decides the slots.
bool FitPart(TWorkingCopy& ACopy, std::size_t AIndex, std::string_view APart) {
  switch (AIndex) {
    case 2: return FitPair(ACopy, APart);
    case 3: return FitChain(ACopy, kChain3, APart);
    case 4: return FitChain(ACopy, kChain4, APart);
    case 7: return FitChain(ACopy, kChain7, APart);
    case 8: return FitChain(ACopy, kChain8, APart);
    case 6: return FitSingle(ACopy, 22, APart);
    case 9: return FitSingle(ACopy, 40, APart);
    case 10: return FitSingle(ACopy, 43, APart);
    case 11: return FitSingle(ACopy, 36, APart);
    case 12: return FitSingle(ACopy, 37, APart);
    case 13: return FitSingle(ACopy, 35, APart);
    default: return true;  // parts 0, 1, 5 and from 14 on are not written
  }
}

}  // namespace

bool ApplyDABOLine(const TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view ALine) {
  TWorkingCopy copy(ATable, ARecord);
  const TStringList parts = Split(ALine, U'|');
  // Empty parts are skipped, so they neither need a free slot nor clear one. The early return
  // leaves ARecord untouched because the writes so far exist in the working copy alone.
  for (std::int32_t index = 0; index < parts.Count(); ++index) {
    if (parts[index].empty()) continue;
    if (!FitPart(copy, static_cast<std::size_t>(index), parts[index])) return false;
  }
  copy.CommitTo(ARecord);
  return true;
}

}  // namespace varnik
