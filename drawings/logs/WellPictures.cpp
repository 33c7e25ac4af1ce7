// The well-construction picture records: clipping at the column's top and the orders.
#include "drawings/logs/WellPictures.h"

#include <algorithm>
#include <utility>

namespace varnik {

// Shifts, clips and orders the pictures of the well column before they are drawn. RecalcElevation
// adds an offset to the depths, and a picture that ends up wholly above 0 stays in its list
// flagged svowpdt_nodraw, which the page drawing reads. Nothing here sets the flag back, and the
// depth from before the cut is lost, so a later opposite shift does not restore a picture. Depth
// marks are bare numbers without a flag and take a special value instead. The comparers supply the
// orders by depth, width or casing string.
TSVO_BackFillPic::TSVO_BackFillPic(double ADepthFrom, double ADepthTo, double ADiameter, const TDrawSign& AFillSign,
                                   std::int32_t ALineType)
    : DepthFrom(ADepthFrom), DepthTo(ADepthTo), Diameter(ADiameter), FillSign(AFillSign), LineType(ALineType) {}

void TSVO_BackFillPic::RecalcElevation(double Offset) {
  ShiftDepths(Offset, DepthFrom, DepthTo);
  ClipAtZero(DepthFrom, DepthTo, [this] { DrawElType = svowpdt_nodraw; });
}

int TBackFillPicComparer(const TSVO_BackFillPic* a, const TSVO_BackFillPic* b) {
  return CompareDepth(a->DepthFrom, b->DepthFrom);
}

int TBackFillPicWideComparer(const TSVO_BackFillPic* a, const TSVO_BackFillPic* b) {
  return CompareDepth(b->Diameter, a->Diameter);
}

// Only LG is adjusted, HG stays as given: 20 and 15 become 20..20, an element of no height, not
// one of negative height.
TSVO_WellPic::TSVO_WellPic(std::uint8_t AFolge, double AHG, double ALG, double ADum, double AHGBLDum, double AWs,
                           const TDrawSign& AFillSign, std::uint8_t ADrawType, std::uint8_t ADrawOrder,
                           std::uint8_t ALineType, std::uint8_t ASymbolNr)
    : Folge(AFolge),
      HG(AHG),
      LG(CompareDepth(AHG, ALG) > 0 ? AHG : ALG),
      Dum(ADum),
      HGBLDum(AHGBLDum),
      Ws(AWs),
      FillSign(AFillSign),
      DrawType(ADrawType),
      DrawOrder(ADrawOrder),
      LineType(ALineType),
      SymbolNr(ASymbolNr) {}

std::unique_ptr<TSVO_WellPic> TSVO_WellPic::CreateGW(std::uint8_t AFolge, double ATiefe, double AHGBLDum) {
  TDrawSign emptySign{};
  emptySign.Reset();
  // Order 7 is the last one DrawWellPage visits, so the mark lies over the casings. Both depths
  // are equal; DrawElements gives it one paper unit of height.
  return std::make_unique<TSVO_WellPic>(AFolge, ATiefe, ATiefe, 0, AHGBLDum, 0, emptySign, 4, 7, 0, 0);
}

void TSVO_WellPic::RecalcElevation(double Offset) {
  ShiftDepths(Offset, HG, LG);
  ClipAtZero(HG, LG, [this] { DrawElType = svowpdt_nodraw; });
}

int TWellPicComparer(const TSVO_WellPic* a, const TSVO_WellPic* b) {
  if (a->Folge != b->Folge) return a->Folge < b->Folge ? -1 : 1;
  return CompareDepth(a->HG, b->HG);
}

double TSVO_WellPics::GetRohrFolgenLen(std::int32_t FolgeNr) const {
  // Start values beyond any depth, so the first matching element replaces both.
  double top = 1.7e38;
  double bottom = -1.7e38;
  bool matched = false;
  for (const TSVO_WellPic* element : *this) {
    if (element->Folge != FolgeNr) continue;
    matched = true;
    top = std::min(top, element->HG);
    bottom = std::max(bottom, element->LG);
  }
  const double length = bottom - top;
  // Gaps count towards the length: 10..20 and 30..40 give 30.
  return !matched || length > 1.7e37 ? 0 : length;
}

TSVO_WellTextPic::TSVO_WellTextPic(double ATeufe, std::uint8_t AAlign, double AFolgDum, double AHalfDum,
                                   std::string ABeschrift, bool ADrawMurmel)
    : Teufe(ATeufe),
      Align(AAlign),
      FolgDum(AFolgDum),
      HalfDum(AHalfDum),
      Beschrift(std::move(ABeschrift)),
      DrawMurmel(ADrawMurmel) {}

void TSVO_WellTextPic::RecalcElevation(double Offset) {
  ShiftDepths(Offset, Teufe);
  if (CompareDepth(Teufe, 0) >= 0) return;
  Teufe = 0;
  DrawElType = svowpdt_nodraw;
}

int TWellTextPicComparer(const TSVO_WellTextPic* a, const TSVO_WellTextPic* b) {
  return CompareDepth(a->Teufe, b->Teufe);
}

void TSVO_WellDepthPics::RecalcBoreholeAngle(double AngleFactor) {
  // Scale before RecalcElevation: afterwards the factor would also change the marks already set to
  // -9999.0.
  for (double& depth : FValues) depth *= AngleFactor;
}

void TSVO_WellDepthPics::RecalcElevation(double Offset) {
  for (double& depth : FValues) {
    depth += Offset;
    if (CompareDepth(depth, 0) < 0) depth = kWellDepthMarkNotDrawn;
  }
}

}  // namespace varnik
