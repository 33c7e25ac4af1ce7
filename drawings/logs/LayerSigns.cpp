// Layer-sign composition: which parts become main signs (at most four, with their quantities and
// order), which become sub signs and additional signs. The rules follow the dictionaries'
// intensities: 10 or 100 percent is a main part, 11 to 14 preferred parts, below 10 admixtures.
#include "drawings/logs/LayerSigns.h"

#include <array>
#include <string>
#include <utility>

#include "core/app/TranslationTypes.h"
#include "objects/location/LogPictures.h"
#include "graphics/signs/SignRegistry.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Turns the coded parts of one layer record into the main, sub, additional and legend signs of a
// TLayerSign. The composer reads the parts through FFields, ComposeLayerSign sorts them, and
// TMainSignSlots hands out the main slots and remembers the orders that later decide the
// quantities. Main signs come first because the flags set while taking them decide whether sub
// signs follow. Entries are appended behind the sign's own counters, so the sign must arrive
// empty: LAYERS_ComposeRecordSign clears it, ComposeNew does not.
constexpr std::int32_t kMaxMainSigns = 4;
constexpr std::int32_t kMaxSubSigns = 6;
constexpr std::int32_t kMaxAddSigns = 4;

bool IsMainPart(const TWBO_GA& APart) { return APart.Intensity == 10 || APart.SignProz == 100; }

bool IsPreferredIntensity(std::int32_t AIntensity) { return AIntensity >= 11 && AIntensity <= 14; }

class TMainSignSlots {
 public:
  explicit TMainSignSlots(TLayerSign& ASign) : FSign(ASign) {}

  // Counts slots used, not entries written: a number that fills the open first entry uses a slot
  // too. Callers ask before each Add, which writes FOrder at FSlot without asking again.
  bool HasFreeSlot() const { return FSlot <= kMaxMainSigns; }

  // A first part of order 14 without a sign keeps its entry for the next sign number taken.
  void Add(std::int32_t ANumber, const TWBO_GA& APart) {
    // Index 0 marks the first entry as still without a sign, and it then takes over the number
    // alone. With a first part of order 14 and sign 0, followed by sign 205, entry 0 becomes 205
    // but keeps the first part's colours and percent, and MainSignsC stays 1.
    if (FSign.MainSignsC > 0 && FOrder[1] == 14 && FSign.MainSigns[0].Index == 0) {
      FSign.MainSigns[0].Index = ANumber;
      FSign.MainSigns[0].Quantity = 0;
    } else if (FSign.MainSignsC < kMaxMainSigns) {
      TCodeSignRef& entry = FSign.MainSigns[static_cast<std::size_t>(FSign.MainSignsC++)];
      entry = TCodeSignRef{};
      entry.Index = ANumber;
      entry.Percent = APart.RelWide;
      entry.StartPercent = APart.RelStart;
      entry.SignColor = APart.SignC;
      entry.BackColor = APart.BackC;
    }
    FOrder[static_cast<std::size_t>(FSlot)] = APart.OriZahl;
    ++FSlot;
  }

  // Quantities are set before the exchange of the middle entries, which columns mode skips.
  void SetQuantities(bool AColumnsMode) {
    std::int32_t first = 0;
    // A first part of order 13 gets the fixed quantity 5 and is left out of the count below, so
    // the others are shared out as if it were not there. Four entries then get 5, 3, 4 and 4.
    if (FOrder[1] == 13 && FSign.MainSignsC > 0) {
      FSign.MainSigns[0].Quantity = 5;
      first = 1;
    }
    auto& entries = FSign.MainSigns;
    const auto at = [&](std::int32_t index) -> TCodeSignRef& { return entries[static_cast<std::size_t>(index)]; };
    switch (FSign.MainSignsC - first) {
      case 1:
        at(first).Quantity = 1;
        break;
      case 2: {
        // Slots count from 1 and entries from 0, so first + 2 is the slot number of the second
        // remaining entry. An order of 7 there gives 2 and 4, an order of 11 gives 3 and 3.
        const bool sparse = FOrder[static_cast<std::size_t>(first + 2)] < 10;
        at(first).Quantity = sparse ? 2 : 3;
        at(first + 1).Quantity = sparse ? 4 : 3;
        break;
      }
      case 3:
        at(first).Quantity = 3;
        at(first + 1).Quantity = 4;
        at(first + 2).Quantity = 4;
        // Both entries already hold 4, so the exchange alters which sign stands where but not the
        // quantities.
        if (!AColumnsMode) std::swap(at(first + 1), at(first + 2));
        break;
      case 4:
        for (std::int32_t i = 0; i < 4; ++i) at(i).Quantity = 4;
        if (!AColumnsMode) std::swap(at(1), at(2));
        break;
      default:
        break;
    }
  }

 private:
  TLayerSign& FSign;
  std::int32_t FSlot = 1;
  std::array<std::int32_t, kMaxMainSigns + 2> FOrder{};  // by slot, 1 to 4; slot 5 stays 0
};

}  // namespace

void ComposeLayerSign(const TWBO_GAnteile& AParts, const TIsAdditionalSign& AIsAdditional, TLayerSignType ASignType,
                      TLayerSign& ASign) {
  const bool columnsMode = ASignType == dlogst_maincols || ASignType == dlogst_mainprozent;
  // An empty function makes no part additional; calling it would throw. SignNo1 alone is tested,
  // so a second number does not make a part additional.
  const auto isAdditional = [&](const TWBO_GA& part) { return AIsAdditional && AIsAdditional(part.SignNo1); };

  TMainSignSlots slots(ASign);
  bool preferredTaken = false;
  bool intensity12Taken = false;
  for (const TWBO_GA& part : AParts.Anteile) {
    if (!slots.HasFreeSlot()) break;
    if (isAdditional(part)) continue;
    const bool main = IsMainPart(part);
    const bool preferred = IsPreferredIntensity(part.Intensity);
    // Outside columns mode an 11 or 12 shuts out later main parts, and a 12 shuts out later
    // preferred parts as well. Intensities 10, 11, 10, 13 yield the first, second and fourth part;
    // 10, 12, 13 end with the 12. A part turned away uses no slot.
    const bool taken = (columnsMode && (main || preferred)) || (main && !preferredTaken) ||
                       (preferred && !intensity12Taken);
    if (!taken) continue;
    slots.Add(part.SignNo1, part);
    if (part.SignNo2 > 0 && slots.HasFreeSlot()) slots.Add(part.SignNo2, part);
    if (ASign.MainLegendSignsC < kMaxMainSigns)
      part.ToLegendSign(ASign.MainLegendSigns[static_cast<std::size_t>(ASign.MainLegendSignsC++)]);
    if (part.Intensity == 11 || part.Intensity == 12) preferredTaken = true;
    if (part.Intensity == 12) intensity12Taken = true;
  }
  slots.SetQuantities(columnsMode);

  if (!intensity12Taken) {
    for (const TWBO_GA& part : AParts.Anteile) {
      if (part.Intensity >= 10 || part.SignProz == 0) continue;
      // A part of 100 percent counts as a main part whatever its intensity, so it is passed over
      // here unless an 11 was taken. With intensity 5, a SignProz of 40 goes in, while 0 and 120
      // do not.
      if (part.SignProz > 100 || (part.SignProz == 100 && !preferredTaken)) continue;
      if (ASign.SubSignsC < kMaxSubSigns) part.ToSubSign(ASign.SubSigns[static_cast<std::size_t>(ASign.SubSignsC++)]);
      if (ASign.SubLegendSignsC < kMaxSubSigns)
        part.ToLegendSign(ASign.SubLegendSigns[static_cast<std::size_t>(ASign.SubLegendSignsC++)]);
    }
  }

  // The main loop skipped these parts, so they use none of its slots. The sign number is all that
  // is kept, without percent or colours.
  for (const TWBO_GA& part : AParts.Anteile)
    if (isAdditional(part) && IsMainPart(part) && ASign.AddSignsC < kMaxAddSigns)
      ASign.AddSigns[static_cast<std::size_t>(ASign.AddSignsC++)] = part.SignNo1;
}

TLayerSignComposer::TLayerSignComposer(const TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure,
                                       std::uint8_t ATRCDrv, std::uint8_t ATextTRC, std::uint8_t ALevel,
                                       TLayerSignType ASignType)
    : FFields(AObject, AStructure, ALevel), FTRCDrv(ATRCDrv), FTextTRC(ATextTRC), FSignType(ASignType),
      FRegistry(SignLibraries()) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  if (types != nullptr) FSignTable = types->GetSignTable(ATRCDrv);
}

void TLayerSignComposer::ComposeNew(const TGClass_Record& ARecord, TLayerSign& ASign,
                                    TConsistencyRefs& AKonsistenz) const {
  ResetConsistencyRefs(AKonsistenz);
  TWBO_GAnteile parts;
  FFields.CalculateRecordSignParts(ARecord, FTRCDrv, FTextTRC, parts, AKonsistenz);
  // Without parts the sign stays as it came, but the consistency refs have already been reset.
  if (parts.Anteile.empty()) return;
  const TIsAdditionalSign isAdditional = [this](std::int32_t number) {
    if (FRegistry == nullptr) return false;
    const TSgnDrawType type = FRegistry->GetSignTypeByNumber(FSignTable, number);
    return type == SgnAddA || type == SgnAddB;
  };
  ComposeLayerSign(parts, isAdditional, FSignType, ASign);
}

void LAYERS_ComposeRecordSign(const TGClass_VarnikObject& AObject, const TGClass_Record& ARecord,
                              const TGClass_TableStructure& AStructure, std::uint8_t ATRCDrv, std::uint8_t ATextTRC,
                              std::uint8_t ALevel, TLayerSignType ASignType, TLayerSign& ASign,
                              TConsistencyRefs& AKonsistenz) {
  // Puts the counters back to zero: a reused sign with two main signs would otherwise receive the
  // new ones from entry 2 on.
  ASign = TLayerSign{};
  TLayerSignComposer(AObject, AStructure, ATRCDrv, ATextTRC, ALevel, ASignType).ComposeNew(ARecord, ASign, AKonsistenz);
}

void LAYERS_ComposeMergedRecordSign(const TGClass_VarnikObject& AObject, const TGClass_Record& ARecord,
                                    const TGClass_TableStructure& AStructure,
                                    const TSVO_ColumnSignSettings& ASettings, TLayerSign& ASign) {
  TConsistencyRefs konsistenz;
  if (!ASettings.DoMerge) {
    LAYERS_ComposeRecordSign(AObject, ARecord, AStructure, ASettings.ATRCDrv, ASettings.TextTrc,
                             ASettings.MergeLevel, ASettings.BSDrawTrc, ASign, konsistenz);
    return;
  }
  LAYERS_ComposeRecordSign(AObject, ARecord, AStructure, ASettings.ATRCDrv, ASettings.TextTrc, ASettings.SignLevel,
                           ASettings.BSDrawTrc, ASign, konsistenz);
  TLayerSign background;
  LAYERS_ComposeRecordSign(AObject, ARecord, AStructure, ASettings.ATRCDrv, ASettings.TextTrc,
                           ASettings.BackColorLevel, ASettings.BSDrawTrc, background, konsistenz);
  ASign.MergeSignAndBackColor(background.GetMainBackColor());
}

}  // namespace varnik
