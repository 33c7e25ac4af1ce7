// The series collection of a time-line chart (class 381) and the aggregation preferences of a
// series (class 395): questions over all series at once and the aggregated points.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/TimeLineTypes.h"
#include "charts/axes/ChartSeries.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/util/MathFunctions.h"

namespace varnik {

class TCollectionOptions;
class TGClass_GDTimeLineSerie;
class TGClass_IDList;
class TStringList;

// Declared with the series' calculation part.
enum Ttlca_axis : std::uint8_t;

// Which time stamps an aggregation keeps; stored as a byte.
enum Ttlaopt : std::uint8_t { tlago_EqualTimeStamp, tlago_AllValues };

// Class ID 395.
class TGClass_GDTimeLineAggregation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SourceSeriesIdent = 1, StatisticTypeIdent, AggregationTypeIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  // The SortIDs of the source series, in column order.
  TGClass_IDList* GetSourceSeries() const;
  TStatisticMethod GetStatisticType() const { return static_cast<TStatisticMethod>(GetPVByte(StatisticTypeIdent)); }
  void SetStatisticType(TStatisticMethod value) { SetPVByte(StatisticTypeIdent, value); }
  Ttlaopt GetAggregationType() const { return static_cast<Ttlaopt>(GetPVByte(AggregationTypeIdent)); }
  void SetAggregationType(Ttlaopt value) { SetPVByte(AggregationTypeIdent, value); }
};

// Class ID 381: the time-line series in collection order; a series' SortID is its 1-based place.
class TGClass_GDTimeLineSeries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t SerieCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_GDTimeLineSerie* Serie(std::int32_t index) const;

  // ---- Over all series in order (TimeLineSeriesOperations.cpp) ----
  void ClearPictures();
  bool HasPictures() const;
  void GetUsedDatTypes(TStringList& List) const;
  void CalculateSummaryStatistic();
  void CalcAggregation(TGClass_GDTimeLineSerie& AggSerie);
  std::string FindFormula(Ttlca_axis Axis) const;
  void SetFormula(Ttlca_axis Axis, std::string_view AFormula);
  void ShowSymbols(bool AFlag);
  void BreakCurves(bool AFlag, std::uint32_t ABreakValue, TTimeRange ABreakTime);
  TGClass_GDTimeLineSerie* SERIES_GetSerieByTypeAndCaption(TGDTimeLineSerieType AType,
                                                          std::string_view ACaption) const;
  void SERIES_GetNamesByType(TGDTimeLineSerieType AType, TStringList& AList) const;
  void SERIES_GetNamesByTypes(TGDTimeLineSerieTypeSet ATypeSet, TStringList& AList) const;
  // The regression child (a placeholder until the regressions come) of the first regression
  // series with that caption.
  TG_Varnik* SERIES_GetRegression(std::string_view ACaption) const;
  // Without List the first hit ends the search.
  bool HasQVSelectors(TQuickConfigList* List) const;
  bool HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam);
  // Only the frame-query names ("-> " and the query's name) are renamed and listed.
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList* List);
  void CalculateTimeLineSpecialsLegendText();
  bool HasBar() const;

  // Run-time: the data range of the last CalculateSummaryStatistic.
  double MinTimeStamp = 0;
  double MaxTimeStamp = 0;
};

void ProvideTimeLineSeriesClasses();

}  // namespace varnik
