// The picture records of a borehole log: depth conversions, orders and the list operations.
#include "objects/location/LogPictures.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"

namespace varnik {

int CompareDepth(double a, double b) { return CompareFloatNaN(a, b, 0); }

namespace {

int CompareInteger(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// ---- Components ----

void TSVO_ComponentPic::RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, HG, LG, Mitte); }

void TSVO_ComponentPic::RecalcElevation(double Offset) { ShiftDepths(Offset, HG, LG, Mitte); }

void TSVO_ComponentPic::BuildLegendTextFromFillSign() {
  if (FillSign.MainLegendSignsC > 0) LegendText = FillSign.MainLegendSigns[0].LegendText;
}

int TComponentPicsWeight(const TSVO_ComponentPic* a, const TSVO_ComponentPic* b) {
  return CompareInteger(b->Anteil, a->Anteil);
}

int TComponentPicsOrder(const TSVO_ComponentPic* a, const TSVO_ComponentPic* b) {
  return CompareInteger(a->Folge, b->Folge);
}

std::int32_t TSVO_ComponentPicsWeight::EntferneAnteile(std::uint8_t MinProzent) {
  for (int i = Count() - 1; i >= 0; --i) {
    const std::int32_t share = At(i)->Anteil;
    if (share != -1 && share < MinProzent) AtFree(i);
  }
  return Count();
}

void TSVO_ComponentPicsWeight::NormiereZu100() {
  const int count = Count();
  if (count == 0) return;
  const double unknownShare = 100.0 / count;
  auto shareOf = [unknownShare](const TSVO_ComponentPic* component) {
    return component->Anteil == -1 ? unknownShare : static_cast<double>(component->Anteil);
  };
  double sum = 0;
  for (const TSVO_ComponentPic* component : *this) sum += shareOf(component);
  if (CompareDepth(sum, 0) == 0) return;
  for (TSVO_ComponentPic* component : *this) component->Anteil = RoundHalfEvenInt32(shareOf(component) * 100.0 / sum);
}

// ---- Layers ----

TSVO_LayerPic::TSVO_LayerPic(double AHG, double ALG, const TLayerSign& ALayerSign, const TConsistencyRefs& ADINKons)
    : HG(AHG), LG(ALG), FillSign(ALayerSign), Konsistenz(ADINKons), DrawType(svoldt_mainlayer) {}

TSVO_LayerPic::TSVO_LayerPic(double AHG, double ALG) : HG(AHG), LG(ALG), DrawType(svoldt_nodraw) {
  ResetConsistencyRefs(Konsistenz);
}

TSVO_LayerPic::~TSVO_LayerPic() = default;

void TSVO_LayerPic::RecalcBoreholeAngle(double AngleFactor) {
  HG *= AngleFactor;
  LG *= AngleFactor;
  if (SubPics) SubPics->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_LayerPic::RecalcElevation(double Offset) {
  HG += Offset;
  LG += Offset;
  if (SubPics) SubPics->RecalcElevation(Offset);
}

TSVO_ComponentPicsWeight& TSVO_LayerPic::SubPicsNeeded() {
  if (!SubPics) SubPics = std::make_unique<TSVO_ComponentPicsWeight>();
  return *SubPics;
}

void TSVO_LayerPics::AssignProperties(const TSVO_LayerPics& Source) {
  static_cast<TSVO_LayerColumnSettings&>(*this) = static_cast<const TSVO_LayerColumnSettings&>(Source);
}

namespace {

// Sorts by LG with the position before the sort as the tie-break, as both layer lists do.
}  // namespace

struct TSVO_LayerSorting {
  template <class List>
  static void SortByBottom(List& list) {
    for (int i = 0; i < list.Count(); ++i) list.At(i)->FSortID = i;
    list.Sort([](const auto* a, const auto* b) {
      const int byDepth = CompareDepth(a->LG, b->LG);
      return byDepth != 0 ? byDepth : CompareInteger(a->FSortID, b->FSortID);
    });
  }
};

void TSVO_LayerPics::SortUp() { TSVO_LayerSorting::SortByBottom(*this); }

void TSVO_LayerPics::AdjustHG() {
  double previousBottom = 0;
  for (TSVO_LayerPic* picture : *this) {
    picture->HG = previousBottom;
    previousBottom = picture->LG;
  }
}

void TSVO_LayerPics::RecalcBoreholeAngle(double AngleFactor) {
  for (TSVO_LayerPic* picture : *this) picture->RecalcBoreholeAngle(AngleFactor);
}

void TSVO_LayerPics::RecalcElevation(double Offset) {
  if (CompareDepth(Offset, 0) == 0) return;
  int first = 0;
  // The space between the frame's reference elevation and the object's top stays empty.
  if (Offset > 0) {
    AtInsert(0, new TSVO_LayerPic(0, Offset));
    first = 1;
  }
  for (int i = first; i < Count(); ++i) {
    TSVO_LayerPic* picture = At(i);
    picture->RecalcElevation(Offset);
    ClipAtZero(picture->HG, picture->LG, [picture] { picture->DrawType = svoldt_nodraw; });
  }
}

void TSVO_LayerTexts::SortUp() { TSVO_LayerSorting::SortByBottom(*this); }

void TSVO_SubLayerText::RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, HG, LG, BeiTiefe); }

void TSVO_SubLayerText::RecalcElevation(double Offset) { ShiftDepths(Offset, HG, LG, BeiTiefe); }

int TSubLayerTextComparer(const TSVO_SubLayerText* a, const TSVO_SubLayerText* b) {
  return CompareDepth(a->SortTiefe, b->SortTiefe);
}

TSVO_UserBreakText::TSVO_UserBreakText(std::string ATheText, std::int32_t AMainTop, std::int32_t AMainBottom,
                                       std::int32_t AMainRight, std::int32_t ARealTop, std::int32_t ARealBottom,
                                       double ARHG, double ARLG, double APicHG, double APicLG, bool AIsMain)
    : TheText(std::move(ATheText)),
      IsMain(AIsMain),
      MainTop(AMainTop),
      MainBottom(AMainBottom),
      MainRight(AMainRight),
      RealTop(ARealTop),
      RealBottom(ARealBottom),
      RHG(ARHG),
      RLG(ARLG),
      PicHG(APicHG),
      PicLG(APicLG) {}

// ---- Data sequences ----

TSVO_DataSeqPic::TSVO_DataSeqPic(double AHG, double ALG, double AWert, bool AWertOK, std::string AnTxt,
                                 std::int32_t AAngle)
    : HG(AHG), LG(ALG), Wert(AWert), WertOK(AWertOK), TheText(std::move(AnTxt)), Angle(AAngle) {}

void TSVO_DataSeqPic::RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, HG, LG); }

void TSVO_DataSeqPic::RecalcElevation(double Offset) {
  if (CompareDepth(HG, 0) > 0) HG += Offset;
  LG += Offset;
}

double TSVO_DataSeqPic::GetCalulationValue(bool& WertWasOK) const {
  WertWasOK = WertOK;
  return WertOK ? Wert : 0;
}

void TSVO_DataSeqPic::SetNewValue(double V) {
  Wert = V;
  WertOK = true;
}

void TSVO_DataSeqRangeInfo::Reset() {
  AutoRange = true;
  BeforeRangeDepth = 0;
  BeforeRangeValue = 0;
  BeforeRangeFnd = false;
  BeforeRangeSecValue = 0;
  BeforeRangeSecFnd = false;
  BeforeBegPicture = -1;
  AfterRangeDepth = 1.7e38;
  AfterRangeValue = 0;
  AfterRangeFnd = false;
  AfterRangeSecValue = 0;
  AfterRangeSecFnd = false;
}

int TDataSeqPicComparer(const TSVO_DataSeqPic* a, const TSVO_DataSeqPic* b) { return CompareDepth(a->HG, b->HG); }

TSVO_DataSeqPic* TSVO_DataSeqPics::GetByLG(double ALG) const {
  for (TSVO_DataSeqPic* picture : *this)
    if (picture->LG == ALG) return picture;
  return nullptr;
}

void TSVO_DataSeqPics::RecalcElevation(double Offset) {
  if (CompareDepth(Offset, 0) == 0) return;
  TSVO_DepthPictureList::RecalcElevation(Offset);
}

// ---- Groundwater ----

namespace {

// The legend message of a groundwater kind; 0 for none.
std::uint16_t GWTypeLegendMessage(std::uint8_t AGWType) {
  switch (AGWType) {
    case 0: case 1: case 16: return 1812;
    case 2: case 18: return 2701;
    case 3: case 17: return 2702;
    case 4: case 15: return 2703;
    case 6: return 2704;
    case 7: return 2705;
    case 10: return 2707;
    case 11: return 2716;
    case 12: return 2711;
    case 13: return 2717;
    case 14: return 2734;
    case 19: return 6134;
    default: return 0;
  }
}

}  // namespace

bool GWTypeHasLegend(std::uint8_t AGWType) { return AGWType != 8 && AGWType != 9; }

std::string GWTypeLegendText(std::uint8_t AGWType) { return GWTypeLegendText(AGWType, CurrentUILanguage); }

std::string GWTypeLegendText(std::uint8_t AGWType, TResourceLanguage Language) {
  if (AGWType == 5) return "-";
  const std::uint16_t message = GWTypeLegendMessage(AGWType);
  return message != 0 ? GetResourceTextWithFallback(message, Language) : std::string();
}

int TGWaterPicComparer(const TSVO_GWaterPic* a, const TSVO_GWaterPic* b) { return CompareDepth(a->LG, b->LG); }

TSVO_GWaterPic* TSVO_GWaterPics::FindSecondGW(const TSVO_GWaterPic* ForGW) const {
  if (ForGW == nullptr) return nullptr;
  TSVO_GWaterPic* candidate = nullptr;
  for (TSVO_GWaterPic* observation : *this) {
    if (observation == ForGW || observation->SNumb != ForGW->SNumb) continue;
    const int byDepth = CompareDepth(observation->LG, ForGW->LG);
    switch (ForGW->GWType) {
      case 7: case 13: case 14: return observation;
      case 2: case 11: case 12:
        if (byDepth < 0) candidate = observation;
        break;
      case 3:
        if (byDepth > 0) candidate = observation;
        break;
      default: break;
    }
    if (candidate != nullptr) break;
  }
  if (candidate != nullptr) return candidate->GWType == 1 || candidate->GWType == 4 ? candidate : nullptr;
  // By identity: the list's comparer would match the first observation at the same depth.
  int position = -1;
  for (int i = 0; i < Count(); ++i)
    if (At(i) == ForGW) position = i;
  if (position < 0) return nullptr;
  int neighbour = -1;
  if (ForGW->GWType == 2) neighbour = position - 1;
  if (ForGW->GWType == 3) neighbour = position + 1;
  if (neighbour < 0 || neighbour >= Count()) return nullptr;
  TSVO_GWaterPic* partner = At(neighbour);
  return partner->GWType == 1 ? partner : nullptr;
}

// ---- Symbol log and samples ----

TGOG_SymbolLogPicture::TGOG_SymbolLogPicture(double APictureTop, double APictureBottom)
    : PictureTop(APictureTop), PictureBottom(APictureBottom) {
  ResetConsistencyRefs(ConsistencyRefs);
}

void TGOG_SymbolLogPicture::RecalcBoreholeAngle(double AngleFactor) {
  ScaleDepths(AngleFactor, PictureTop, PictureBottom);
}

void TGOG_SymbolLogPicture::RecalcElevation(double Offset) { ShiftDepths(Offset, PictureTop, PictureBottom); }

int TSymbolLogPictureComparer(const TGOG_SymbolLogPicture* a, const TGOG_SymbolLogPicture* b) {
  return CompareDepth(a->PictureBottom, b->PictureBottom);
}

int TSamplePicComparer(const TSVO_SamplePic* a, const TSVO_SamplePic* b) { return CompareDepth(a->LG, b->LG); }

}  // namespace varnik
