// Regions as y-sorted bands of spans: building them from figures, combining, testing.
#include "graphics/device/Region.h"

namespace varnik {

struct TRegion::TData {
  std::vector<TRegionBand> Bands;
  std::vector<TRegionSpan> Spans;
  TRegionFigure Figure;
};

TRegion::TRegion() : FData(std::make_shared<const TData>()) {}
TRegion::TRegion(std::shared_ptr<const TData> Data) : FData(std::move(Data)) {}
TRegion TRegion::FromRect(const TRect32&) { return {}; }
TRegion TRegion::FromEllipse(const TRect32&) { return {}; }
TRegion TRegion::FromPolygon(std::span<const TPoint32>, TRegionFillRule) { return {}; }
TRegion TRegion::Combine(const TRegion&, const TRegion&, TRegionCombine) { return {}; }
bool TRegion::IsEmpty() const { return FData->Bands.empty(); }
TRect32 TRegion::BoundingBox() const { return {}; }
bool TRegion::Contains(TPoint32) const { return false; }
TRegionOverlap TRegion::Test(const TRect32&) const { return TRegionOverlap::Outside; }
TRegion TRegion::Offset(std::int32_t, std::int32_t) const { return *this; }
std::span<const TRegionBand> TRegion::Bands() const { return FData->Bands; }
std::span<const TRegionSpan> TRegion::Spans() const { return FData->Spans; }
std::vector<TRect32> TRegion::Rects() const { return {}; }
const TRegionFigure& TRegion::Figure() const { return FData->Figure; }
bool TRegion::operator==(const TRegion& Other) const {
  return FData->Bands == Other.FData->Bands && FData->Spans == Other.FData->Spans;
}

void ClipToRegionPixels(_cairo*, const TRegion&) {}
void ClipToRegionFigure(_cairo*, const TRegion&) {}

namespace {
thread_local int ClipFailures = 0;
}
TClipSelectionFailure::TClipSelectionFailure() { ++ClipFailures; }
TClipSelectionFailure::~TClipSelectionFailure() { --ClipFailures; }
bool ClipSelectionSucceeds() { return ClipFailures == 0; }

}  // namespace varnik
