// Reset, build, compare and merge operations of the sign records.
#include "core/util/SignRecords.h"

#include <algorithm>

namespace varnik {

namespace {

// The entries a count covers, bounded by the array's capacity.
int UsedEntries(std::int32_t count, std::size_t capacity) {
  // The comparison runs in 64 bits with a signed capacity, so a negative count gives 0 instead of
  // turning into a huge unsigned value. With capacity 4, a count of 7 gives 4 and -1 gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(capacity)));
}

bool SameSign(const TSignQ& a, const TSignQ& b) {
  return a.Index == b.Index && a.Quantity == b.Quantity;
}

bool SameCodeSign(const TCodeSignRef& a, const TCodeSignRef& b) {
  return a.Index == b.Index && a.Quantity == b.Quantity && a.BackColor == b.BackColor &&
         a.SignColor == b.SignColor;
}

}  // namespace

// Differs from a value-initialised record, whose background is black and whose quantities are 0.
// CreateMainSign relies on this white, sign-free state for whatever it does not fill.
void TDrawSign::Reset() {
  MainSignC = 0;
  MainSign.fill(TSignQ{0, 1});
  SubSign = TSignQ{0, 1};
  BackColor = SignColorWhite;
  SignColor = SignColorBlack;
  Transparent = false;
  AddSignC = 0;
  AddSign.fill(0);
}

bool TDrawSign::EqualWith(const TDrawSign& drawSign) const {
  // The raw counts must match before they are bounded, so one bound then serves both arrays.
  // Counts of 5 and 6 differ although both would cover the same four entries.
  if (MainSignC != drawSign.MainSignC) return false;
  const int mainUsed = UsedEntries(MainSignC, MainSign.size());
  for (int i = 0; i < mainUsed; ++i)
    if (!SameSign(MainSign[i], drawSign.MainSign[i])) return false;
  if (!SameSign(SubSign, drawSign.SubSign)) return false;
  if (BackColor != drawSign.BackColor || SignColor != drawSign.SignColor) return false;
  if (AddSignC != drawSign.AddSignC) return false;
  const int addUsed = UsedEntries(AddSignC, AddSign.size());
  return std::equal(AddSign.begin(), AddSign.begin() + addUsed, drawSign.AddSign.begin());
}

// Quantity and sign colour have no influence. A value-initialised entry is not empty, because its
// background is black.
bool IsEmptySignRef(const TCodeSignRef& ref) {
  return ref.Index == 0 && ref.BackColor == SignColorWhite;
}

bool TSubSignsRefs::EqualWith(const TSubSignsRefs& subSignsRefs) const {
  if (SubSignsC != subSignsRefs.SubSignsC) return false;
  const int used = UsedEntries(SubSignsC, SubSigns.size());
  for (int i = 0; i < used; ++i)
    if (!SameCodeSign(SubSigns[i], subSignsRefs.SubSigns[i])) return false;
  return true;
}

// Code that reads the lists has to go by the counts, since old entries remain behind them.
void TLayerSign::Reset() {
  MainSignsC = 0;
  SubSignsC = 0;
  AddSignsC = 0;
  MainLegendSignsC = 0;
  SubLegendSignsC = 0;
}

// SubSign keeps its reset value here; a caller that wants it filled calls AddSubSign on the result
// afterwards.
TDrawSign TLayerSign::CreateMainSign(std::int32_t offset) const {
  TDrawSign result;
  result.Reset();
  const int used = UsedEntries(MainSignsC, MainSigns.size());
  if (offset >= 0 && offset < used) {
    bool appended = false;
    for (int i = offset; i < used; ++i) {
      const TCodeSignRef& entry = MainSigns[i];
      if (IsEmptySignRef(entry)) continue;
      // Entries are packed without gaps: sign 5, an empty entry and sign 7 give 5 and 7 with a
      // count of 2. An entry without sign but with a coloured background is appended too. The
      // index stays within MainSign because at most four entries are visited.
      result.MainSign[result.MainSignC++] = TSignQ{entry.Index, entry.Quantity};
      if (i == offset) {
        result.BackColor = entry.BackColor;
        result.SignColor = entry.SignColor;
      }
      appended = true;
    }
    // An empty first entry followed by signs keeps the colours of the reset.
    if (!appended) {
      // Every entry from offset on is empty, which implies a white background, so in effect only
      // the sign colour can differ from the reset.
      result.BackColor = MainSigns[offset].BackColor;
      result.SignColor = MainSigns[offset].SignColor;
    }
  }
  // Additional signs belong to the whole layer, so they are copied whatever the offset, even when
  // it is out of range. The count is passed on unbounded and is bounded where it is read.
  result.AddSign = AddSigns;
  result.AddSignC = AddSignsC;
  return result;
}

void TLayerSign::AddSubSign(TDrawSign& drawSign) const {
  if (SubSignsC <= 0) return;
  const TCodeSignRef& first = SubSigns[0];
  // On this return drawSign keeps the sub sign it came with.
  if (first.Index == 0 || first.Quantity < 10) return;
  drawSign.SubSign.Index = first.Index;
  // A share of 10 to 15 percent gives density 2, and 16 or more gives 1. The colours of the sub
  // sign are dropped, as a TDrawSign has a single colour pair.
  drawSign.SubSign.Quantity = first.Quantity <= 15 ? 2 : 1;  // minor shares drawn sparse
}

std::int32_t TLayerSign::CalcSubSignsRefs(std::int32_t breakProz, TSubSignsRefs& theS) const {
  theS = TSubSignsRefs{};
  std::int32_t sum = 0;
  const int used = UsedEntries(SubSignsC, SubSigns.size());
  for (int i = 0; i < used; ++i) {
    const TCodeSignRef& sub = SubSigns[i];
    if (sub.Index == 0 || sub.Quantity < 1 || sub.Quantity > 99) continue;
    // With breakProz 50 and shares 40, 20 and 10, the 40 is taken, the 20 is skipped because it
    // would reach 60, and the 10 brings the sum to exactly 50. The result therefore depends on the
    // order of the entries.
    if (sum + sub.Quantity > breakProz) continue;  // later, smaller shares may still fit
    theS.SubSigns[theS.SubSignsC++] = sub;
    sum += sub.Quantity;
  }
  return sum;
}

void TLayerSign::CreateFromDrawSign(const TDrawSign& inpSgn) {
  Reset();
  const int used = UsedEntries(inpSgn.MainSignC, inpSgn.MainSign.size());
  for (int i = 0; i < used && MainSignsC < static_cast<std::int32_t>(MainSigns.size()); ++i) {
    const TSignQ& sign = inpSgn.MainSign[i];
    // Only negative numbers are dropped. Number 0 is kept, because such an entry can still carry
    // the background colour.
    if (sign.Index < 0) continue;
    TCodeSignRef& entry = MainSigns[MainSignsC++];
    entry.Index = sign.Index;
    entry.Quantity = sign.Quantity;
    entry.BackColor = inpSgn.BackColor;
    entry.SignColor = inpSgn.SignColor;
  }
  if (inpSgn.SubSign.Index != 0) {
    TCodeSignRef& entry = SubSigns[0];
    entry.Index = inpSgn.SubSign.Index;
    entry.Quantity = inpSgn.SubSign.Quantity;
    entry.BackColor = inpSgn.BackColor;
    entry.SignColor = inpSgn.SignColor;
    SubSignsC = 1;
  }
}

std::uint32_t TLayerSign::GetMainBackColor() const {
  // A first entry with quantity 0 counts as having no fill, whatever its colour.
  if (MainSignsC > 0 && MainSigns[0].Quantity != 0) return MainSigns[0].BackColor;
  return SignColorWhite;
}

void TLayerSign::MergeSignAndBackColor(std::uint32_t backColor) {
  if (MainSignsC > 0) {
    const int used = UsedEntries(MainSignsC, MainSigns.size());
    // Empty entries stay white on purpose: with another background they would no longer be empty,
    // and CreateMainSign would append them.
    for (int i = 0; i < used; ++i)
      if (!IsEmptySignRef(MainSigns[i])) MainSigns[i].BackColor = backColor;
    return;
  }
  // A plain colour fill; the sign colour of the entry stays as it was.
  TCodeSignRef& entry = MainSigns[0];
  entry.Index = 0;
  // A quantity other than 0 is needed for GetMainBackColor to report this colour.
  entry.Quantity = 1;
  entry.BackColor = backColor;
  entry.Percent = 100;
  entry.StartPercent = 0;
  MainSignsC = 1;
}

bool TLayerSign::EqualWith(const TLayerSign& layerSign, std::int32_t breakPercent,
                           TLayerSignType layerSignType) const {
  // Neither fill has a sub sign yet, so the cases below decide how sub signs count.
  TDrawSign mine = CreateMainSign(0);
  TDrawSign theirs = layerSign.CreateMainSign(0);
  switch (layerSignType) {
    case dlogst_merge:
      // Shares matter only through the density of the first sub sign: 20 and 60 percent compare
      // equal, 12 and 20 do not.
      AddSubSign(mine);
      layerSign.AddSubSign(theirs);
      return mine.EqualWith(theirs);
    case dlogst_nen: {
      if (!mine.EqualWith(theirs)) return false;
      TSubSignsRefs mineSubs;
      TSubSignsRefs theirSubs;
      // Both layers are cut at the same limit, so sub signs beyond it cannot keep them apart.
      const std::int32_t mineSum = CalcSubSignsRefs(breakPercent, mineSubs);
      const std::int32_t theirSum = layerSign.CalcSubSignsRefs(breakPercent, theirSubs);
      return mineSum == theirSum && mineSubs.EqualWith(theirSubs);
    }
    case dlogst_maincols:
      return mine.EqualWith(theirs);
    default:
      return true;
  }
}

bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].DrawType != b[i].DrawType || a[i].SymbolNr != b[i].SymbolNr) return false;
    if (!a[i].FillSign.EqualWith(b[i].FillSign)) return false;
  }
  return true;
}

// The result is not equal to value-initialised refs under ConsistencyRefsEqual, because the reset
// fill is white and the initial one black.
void ResetConsistencyRefs(TConsistencyRefs& refs) {
  for (TConsistencyRef& ref : refs) {
    ref.DrawType = 0;
    ref.SymbolNr = 0;
    ref.FillSign.Reset();
    ref.LegendText.clear();
  }
}

void TWBO_GA::ToLegendSign(TLegendSign& LegendSign) const {
  LegendSign.SignIndex1 = SignNo1;
  LegendSign.SignIndex2 = SignNo2;
  LegendSign.BackColor = BackC;
  LegendSign.SignColor = SignC;
  LegendSign.LegendText = SignLong;
}

// The share goes into Quantity because AddSubSign and CalcSubSignsRefs read it there as a
// percentage. SignNo2 has no counterpart in the entry.
void TWBO_GA::ToSubSign(TCodeSignRef& SubSign) const {
  SubSign.Index = SignNo1;
  SubSign.Quantity = SignProz;
  SubSign.BackColor = BackC;
  SubSign.SignColor = SignC;
  SubSign.Percent = RelWide;
  SubSign.StartPercent = RelStart;
}

void TWBO_GAnteile::AddAnteil(const TWBO_GA& part) {
  if (part.Intensity == 0) return;
  if (part.Intensity == 10 && part.SignNo1 == 0 && part.SignNo2 == 0 && part.BackC == SignColorWhite) return;
  for (TWBO_GA& present : Anteile) {
    // Colours and intensity do not tell parts apart, so a part differing only in these is merged.
    if (present.SignCode != part.SignCode || present.SignNo1 != part.SignNo1 || present.SignNo2 != part.SignNo2)
      continue;
    if (part.OriZahl > present.OriZahl) {
      present.OriZahl = part.OriZahl;
      present.SignProz = part.SignProz;
    }
    return;
  }
  // With OriZahl 30, 20, 20, 10 present, a new 20 gets position 3, behind its equals, so equal
  // parts keep their order of arrival. Position 0 remains when all present values are lower or the
  // list is empty.
  std::size_t position = 0;
  for (std::size_t i = 0; i < Anteile.size(); ++i)
    if (Anteile[i].OriZahl >= part.OriZahl) position = i + 1;
  Anteile.insert(Anteile.begin() + static_cast<std::ptrdiff_t>(position), part);
}

void TWBO_GAnteile::AddAnteil(std::string_view SignCode, std::string_view SignRepl, std::string_view SignDExt,
                              std::string_view SignLong, std::int32_t Intensity, bool UseCommaSeparator,
                              std::uint8_t OriZahl, std::uint8_t SignProz, std::uint8_t RelWide, std::uint8_t RelStart,
                              std::int32_t SignNo1, std::int32_t SignNo2, std::uint32_t SignC, std::uint32_t BackC) {
  // The values are matched to the fields by position, so this order must follow the declaration in
  // TWBO_GA; swapping neighbours of the same type would still compile.
  AddAnteil(TWBO_GA{std::string(SignCode), std::string(SignRepl), std::string(SignDExt), std::string(SignLong),
                    Intensity, UseCommaSeparator, OriZahl, SignProz, RelWide, RelStart, SignNo1, SignNo2, SignC,
                    BackC});
}

}  // namespace varnik
