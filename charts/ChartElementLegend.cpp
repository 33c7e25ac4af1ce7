// The chart element's answer to a data-sequence column that takes its picture colours from a
// data-sequence XY chart: each picture gets the colour of the design area its chart point lies in.
#include <map>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/design/ChartDesign.h"
#include "objects/location/LogPictures.h"
#include "core/util/MathFunctions.h"
#include "core/util/RequestCancel.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Picture table fields: the normalised point and the depth of the point.
constexpr std::int32_t kXField = 0, kYField = 1, kDepthField = 3;
constexpr double kRegionScale = 1000;

class TRegions {
 public:
  explicit TRegions(TGClass_UserPolyLines& APolys) : FPolys(APolys) { FPolys.PrepareRegions1000(); }
  ~TRegions() { FPolys.DeleteRegions1000(); }
  TRegions(const TRegions&) = delete;
  TRegions& operator=(const TRegions&) = delete;

  // The first polyline in list order whose region holds the chart point.
  const TGClass_UserPolyLine* Containing(double X, double Y) const {
    const TPoint32 position{RoundHalfEvenInt32(X * kRegionScale), RoundHalfEvenInt32(Y * kRegionScale)};
    for (std::int32_t i = 0; i < FPolys.UserPolyLineCount(); ++i) {
      const TGClass_UserPolyLine* poly = FPolys.UserPolyLine(i);
      const TGClass_PolyPoints* points = poly != nullptr ? poly->PolyPoints() : nullptr;
      if (points != nullptr && points->PolyRegion1000 && points->PolyRegion1000->Contains(position)) return poly;
    }
    return nullptr;
  }

 private:
  TGClass_UserPolyLines& FPolys;
};

std::uint32_t MasterColor(const TGClass_UserPolyLine& APoly) {
  const TGClass_SignOutLine* fill = APoly.SignOutLine();
  const TGClass_GraphicSign* sign = fill != nullptr ? fill->Sign() : nullptr;
  return sign != nullptr ? static_cast<std::uint32_t>(sign->GetMasterColor()) : SignColorWhite;
}

// A series collects every object of a multi-object frame, so equal depths are ordinary: the
// first record of a depth (the first object's, whose pictures the column colours) is used.
std::map<double, const TGClass_Record*> RecordsByDepth(const TGClass_Table& APictures) {
  std::map<double, const TGClass_Record*> records;
  for (std::int32_t i = 0; i < APictures.RecordCount(); ++i)
    if (const TGClass_Record* record = APictures.GetRecord(i)) records.emplace(record->GetValueReal(kDepthField), record);
  return records;
}

void ColourPicturesByDesign(TGClass_GDChartDesign& ADesign, const TGClass_GDChartSerie& ASerie,
                            TSVO_DataSeqPics& ASONPics) {
  TGClass_UserPolyLines* polys = ADesign.UserPolyLines();
  const TGClass_Table* pictures = ASerie.Pictures();
  if (polys == nullptr || polys->UserPolyLineCount() == 0 || pictures == nullptr) return;
  const TRegions regions(*polys);
  const std::map<double, const TGClass_Record*> records = RecordsByDepth(*pictures);
  for (int i = 0; i < ASONPics.Count(); ++i) {
    if (RequestCancelled()) return;
    TSVO_DataSeqPic* picture = ASONPics.At(i);
    const auto found = picture != nullptr ? records.find(picture->LG) : records.end();
    if (found == records.end()) continue;
    const TGClass_UserPolyLine* area =
        regions.Containing(found->second->GetValueReal(kXField), found->second->GetValueReal(kYField));
    if (area == nullptr) area = polys->NullPoly;
    if (area != nullptr) picture->PicColor = MasterColor(*area);
  }
}

}  // namespace

void TGClass_DrawGDChart::CalculateLegend(std::int32_t SerieNr, TSVO_DataSeqPics* SONPics) {
  TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChart* chart = params != nullptr ? params->GDChart() : nullptr;
  if (SONPics == nullptr || chart == nullptr || !chart->IsDataSeqXYChart()) return;
  const TGClass_GDChartDrawSeries* drawSeries = params->DrawSeries();
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  const TGClass_GDChartSerie* serie = series != nullptr ? series->Serie(SerieNr) : nullptr;
  if (serie != nullptr && params->ChartDesign() != nullptr) ColourPicturesByDesign(*params->ChartDesign(), *serie, *SONPics);
}

}  // namespace varnik
