// A time-line series (379) with the parts it owns: data source (380), calculation (389), graphic
// (386), stack graphic (538), own time filter (646) and fixed line (394); and the holder of the
// series collection (382). Class IDs and item idents are stored formats; points live at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/EvaluationTypes.h"
#include "charts/TimeLineTypes.h"
#include "core/model/Varnik.h"
#include "core/util/MathFunctions.h"
#include "core/util/Statistics.h"
#include "core/util/TimeRanges.h"

namespace varnik {

// Only pointers and references to these classes appear below, so forward declarations are enough.
// A file that calls their members includes their own headers.
class TGClass_DataSeqSymbol;
class TGClass_GDChart;
class TGClass_GDChartPointLabel;
class TGClass_GDMesFrequency;
class TGClass_GDTimeAxisRange;
class TGClass_GDTimeLineAggregation;
class TGClass_GDTimeLineChart;
class TGClass_GDTimeLineSeries;
class TGClass_GDTimeLineSpecial;
class TGClass_GDTimeLineSpecials;
class TGClass_LegendMacros;
class TGClass_Line;
class TGClass_PreSelection;
class TGClass_SignOutLine;
class TGClass_Table;
class TGClass_ValueAxisParams;
class TStringList;

// Stored as bytes: the ordinals never change.
enum Ttlca_axis : std::uint8_t { tlca_aLeft, tlca_aRight };
// With tlca_CStatistic, CheckCalcStatistic replaces the points by period statistics. With
// tlca_cData it leaves them alone, and only then can DoDrawLabels allow point labels.
enum Ttlca_calc : std::uint8_t { tlca_cData, tlca_CStatistic };
enum TGDTimeLineStackGraphicType : std::uint8_t { gdtsPercent, gdtsPercentTrend, gdtsStack, gdtsStackTrend, gdtsBar };

// Fields of a series' point table.
enum : std::int32_t {
  // The numbers are column positions, and 3 has no name here. The time column changes meaning: it
  // holds time stamps in days until NormiereTimeRange overwrites it with axis positions. In the
  // break column, 1 ends the line after the point and 2 marks a point standing alone. An empty
  // value column means NULL.
  kTimeLinePointTimeField = 0, kTimeLinePointValueField = 1, kTimeLinePointLabelField = 2,
  kTimeLinePointBreakField = 4, kTimeLinePointSampleIDField = 5
};

// What a special line asks of the series above it.
class IVarnikGDTimeLineSerie {
 public:
  virtual ~IVarnikGDTimeLineSerie() = default;
  // Lets a caller learn the kind of the series without depending on the full series class.
  virtual TGDTimeLineSerieType GetSerieType_Intf() const = 0;
};

// Class ID 646: a series' own time filter.
class TGClass_GDTimeLineSerieTimeRange : public TG_Varnik {
  // NormiereTimeRange applies this filter to fixed lines. On an axis from day 100 to day 200, a
  // filter from 120 to 150 gives the line the span 0.2 to 0.5.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseTimeRangeIdent = 1, StartAbsoluteIdent, EndAbsoluteIdent };

  void InitProperties() override;

  // When this is off, NormiereTimeRange ignores both bounds and a fixed line takes the whole axis,
  // 0 to 1.
  bool UseTimeRange() const { return GetPVBoolean(UseTimeRangeIdent); }
  void SetUseTimeRange(bool value) { SetPVBoolean(UseTimeRangeIdent, value); }
  // A start before the axis is raised to position 0 and one after it is lowered to 1, so a fixed
  // line begins within the axis.
  double StartAbsolute() const { return GetPVTDateTime(StartAbsoluteIdent); }
  void SetStartAbsolute(double value) { SetPVTDateTime(StartAbsoluteIdent, value); }
  // NormiereTimeRange does not clamp this end: day 250 on an axis from 100 to 200 becomes position
  // 1.5.
  double EndAbsolute() const { return GetPVTDateTime(EndAbsoluteIdent); }
  void SetEndAbsolute(double value) { SetPVTDateTime(EndAbsoluteIdent, value); }
};

// Class ID 380: where a data series takes its values.
class TGClass_GDTimeLineDataSource : public TG_Varnik {
  // A series of another kind owns a data source too, but GetUsedDatTypes and GetUsedFieldNames of
  // the series consult it only for gdtlsData. CheckMesFrequency uses it whatever the kind.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    // The idents count up from 1 in this order, so NULLNumericToZeroIdent is 8. A new ident
    // belongs at the end, since one inserted earlier would shift the numbers that stored items
    // already use.
    DataSourceTypeIdent = 1, INVObjIndexIdent, MFrameObjIndexIdent, FormulaIdent, PreSelectionIdent, QueryNameIdent,
    MesFrequencyIdent, NULLNumericToZeroIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  // 0: the frame query QueryName; else the INVID type of the frame object's INVID list.
  std::uint8_t DataSourceType() const { return GetPVByte(DataSourceTypeIdent); }
  void SetDataSourceType(std::uint8_t value) { SetPVByte(DataSourceTypeIdent, value); }
  std::int16_t INVObjIndex() const { return GetPVInt16(INVObjIndexIdent); }
  void SetINVObjIndex(std::int16_t value) { SetPVInt16(INVObjIndexIdent, value); }
  std::int16_t MFrameObjIndex() const { return GetPVInt16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::int16_t value) { SetPVInt16(MFrameObjIndexIdent, value); }
  // The text carries the macros from which the used tables and fields are found. The series
  // converts it to upper case before extracting field names, while GetUsedDatTypes below passes it
  // on as stored.
  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  bool NULLNumericToZero() const { return GetPVBoolean(NULLNumericToZeroIdent); }
  void SetNULLNumericToZero(bool value) { SetPVBoolean(NULLNumericToZeroIdent, value); }
  TGClass_PreSelection* GetPreSelection() const;
  // CheckMesFrequency of the series treats a null result as no filter. The pointer is not const,
  // so the settings can be changed even through a const data source.
  TGClass_GDMesFrequency* GetMesFrequency() const;

  // The three-character prefixes of the formula's "XXX:" macros, each once.
  void GetUsedDatTypes(TStringList& List) const;
};

// Class ID 389: how a series' values are processed.
class TGClass_GDTimeLineCalculation : public TG_Varnik {
  // CheckCalcStatistic reads the statistic, range and position items together, and only once the
  // calculation type is tlca_CStatistic. Under tlca_cData they keep their values without affecting
  // the points there.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AxisTypeIdent = 1, CalcTypeIdent, StatisticTypeIdent, TimeRangeTypeIdent, TimePosTypeIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  // This axis is held apart from the one in the fixed-line item, so setting one leaves the other
  // unchanged.
  Ttlca_axis GetAxisType() const { return static_cast<Ttlca_axis>(GetPVByte(AxisTypeIdent)); }
  void SetAxisType(Ttlca_axis value) { SetPVByte(AxisTypeIdent, value); }
  Ttlca_calc GetCalcType() const { return static_cast<Ttlca_calc>(GetPVByte(CalcTypeIdent)); }
  void SetCalcType(Ttlca_calc value) { SetPVByte(CalcTypeIdent, value); }
  // CheckCalcStatistic hands this over as a set with a single method, so a series yields one
  // statistic per run.
  TStatisticMethod GetStatisticType() const { return static_cast<TStatisticMethod>(GetPVByte(StatisticTypeIdent)); }
  void SetStatisticType(TStatisticMethod value) { SetPVByte(StatisticTypeIdent, value); }
  TTimeRange GetTimeRangeType() const { return static_cast<TTimeRange>(GetPVByte(TimeRangeTypeIdent)); }
  void SetTimeRangeType(TTimeRange value) { SetPVByte(TimeRangeTypeIdent, value); }
  TTimeRangePos GetTimePosType() const { return static_cast<TTimeRangePos>(GetPVByte(TimePosTypeIdent)); }
  void SetTimePosType(TTimeRangePos value) { SetPVByte(TimePosTypeIdent, value); }
};

// Class ID 386: how a series is drawn.
class TGClass_GDTimeLineGraphic : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    // The list is numbered by position, from 1 for DrawCurveIdent to 20 for BarXOffsetIdent. The
    // order does not group related items: the NULL break is 19 while the other break items are 3
    // to 5. Keep it, because the numbers are stored.
    DrawCurveIdent = 1, CurveSignOutLineIdent, BreakCurveIdent, BreakCurveValueIdent, BreakCurveTimeIdent, DrawBarIdent,
    BarSignOutLineIdent, BarWideIdent, BarBreakOnlyIdent, DrawSymbolsIdent, SymbolIdent, SymbolsBreakOnlyIdent,
    PointLabelIdent, BarCompleteIdent, StackSignOutLineIdent, ShowInLegendIdent, DrawStairIdent,
    DrawToEndOfChartIdent, BreakCurveNULLValuesIdent, BarXOffsetIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  bool DrawCurve() const { return GetPVBoolean(DrawCurveIdent); }
  void SetDrawCurve(bool value) { SetPVBoolean(DrawCurveIdent, value); }
  // This switches only the breaks at long time gaps, which NormiereTimeRange marks.
  // CheckLineBreakNULL marks its breaks without asking for it.
  bool BreakCurve() const { return GetPVBoolean(BreakCurveIdent); }
  void SetBreakCurve(bool value) { SetPVBoolean(BreakCurveIdent, value); }
  // A count in the unit given by GetBreakCurveTime; the two mean something only together. A gap
  // must be longer than the resulting time to break the line, so a gap exactly that long stays
  // connected.
  std::uint32_t BreakCurveValue() const { return GetPVWord32(BreakCurveValueIdent); }
  void SetBreakCurveValue(std::uint32_t value) { SetPVWord32(BreakCurveValueIdent, value); }
  TTimeRange GetBreakCurveTime() const { return static_cast<TTimeRange>(GetPVByte(BreakCurveTimeIdent)); }
  void SetBreakCurveTime(TTimeRange value) { SetPVByte(BreakCurveTimeIdent, value); }
  bool DrawBar() const { return GetPVBoolean(DrawBarIdent); }
  void SetDrawBar(bool value) { SetPVBoolean(DrawBarIdent, value); }
  std::uint16_t BarWide() const { return GetPVWord16(BarWideIdent); }
  void SetBarWide(std::uint16_t value) { SetPVWord16(BarWideIdent, value); }
  bool BarBreakOnly() const { return GetPVBoolean(BarBreakOnlyIdent); }
  void SetBarBreakOnly(bool value) { SetPVBoolean(BarBreakOnlyIdent, value); }
  bool DrawSymbols() const { return GetPVBoolean(DrawSymbolsIdent); }
  void SetDrawSymbols(bool value) { SetPVBoolean(DrawSymbolsIdent, value); }
  bool SymbolsBreakOnly() const { return GetPVBoolean(SymbolsBreakOnlyIdent); }
  void SetSymbolsBreakOnly(bool value) { SetPVBoolean(SymbolsBreakOnlyIdent, value); }
  bool BarComplete() const { return GetPVBoolean(BarCompleteIdent); }
  void SetBarComplete(bool value) { SetPVBoolean(BarCompleteIdent, value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  bool DrawStair() const { return GetPVBoolean(DrawStairIdent); }
  void SetDrawStair(bool value) { SetPVBoolean(DrawStairIdent, value); }
  bool DrawToEndOfChart() const { return GetPVBoolean(DrawToEndOfChartIdent); }
  void SetDrawToEndOfChart(bool value) { SetPVBoolean(DrawToEndOfChartIdent, value); }
  // CheckLineBreakNULL does not test this item itself. Its caller decides whether the step runs.
  bool BreakCurveNULLValues() const { return GetPVBoolean(BreakCurveNULLValuesIdent); }
  void SetBreakCurveNULLValues(bool value) { SetPVBoolean(BreakCurveNULLValuesIdent, value); }
  // Signed, unlike the bar width, so the shift can go in either direction.
  std::int32_t BarXOffset() const { return GetPVInt32(BarXOffsetIdent); }
  void SetBarXOffset(std::int32_t value) { SetPVInt32(BarXOffsetIdent, value); }
  TGClass_SignOutLine* GetCurveSignOutLine() const;
  TGClass_SignOutLine* GetBarSignOutLine() const;
  TGClass_DataSeqSymbol* GetSymbol() const;
  // DoDrawLabels takes a null result as no labels.
  TGClass_GDChartPointLabel* GetPointLabel() const;
  TGClass_SignOutLine* GetStackSignOutLine() const;

  // The break time in days.
  double GetBreakTimeDiff() const;
  // The stair, legend and end-of-chart items do not count here: a series with only DrawStair set
  // is not visible by this test.
  bool IsVisible() const { return DrawBar() || DrawCurve() || DrawSymbols(); }
};

// Class ID 538: how a stacking aggregation series is drawn.
class TGClass_GDTimeLineStackGraphic : public TG_Varnik {
  // Each series can carry this item, but IsBar gives it weight only when the aggregation's
  // statistic is tsm_Stack. A stored gdtsBar alone does not make a bar series.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DrawStackIdent = 1, StackWideIdent, StackGraphicTypeIdent, StackCompleteIdent, BarSpacingIdent, BarWidthIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool DrawStack() const { return GetPVBoolean(DrawStackIdent); }
  void SetDrawStack(bool value) { SetPVBoolean(DrawStackIdent, value); }
  std::uint16_t StackWide() const { return GetPVWord16(StackWideIdent); }
  void SetStackWide(std::uint16_t value) { SetPVWord16(StackWideIdent, value); }
  TGDTimeLineStackGraphicType GetStackGraphicType() const {
    return static_cast<TGDTimeLineStackGraphicType>(GetPVByte(StackGraphicTypeIdent));
  }
  void SetStackGraphicType(TGDTimeLineStackGraphicType value) { SetPVByte(StackGraphicTypeIdent, value); }
  bool StackComplete() const { return GetPVBoolean(StackCompleteIdent); }
  void SetStackComplete(bool value) { SetPVBoolean(StackCompleteIdent, value); }
  std::int32_t BarSpacing() const { return GetPVInt32(BarSpacingIdent); }
  void SetBarSpacing(std::int32_t value) { SetPVInt32(BarSpacingIdent, value); }
  std::int32_t BarWidth() const { return GetPVInt32(BarWidthIdent); }
  void SetBarWidth(std::int32_t value) { SetPVInt32(BarWidthIdent, value); }
};

// Class ID 394: the constant value of a fixed-line series.
class TGClass_GDTimeLineFixedLine : public TG_Varnik {
  // Holds the height and look of the line but not its extent in time, which NormiereTimeRange
  // takes from the series' own time filter.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AxisTypeIdent = 1, FixedValueIdent, LineIdent, ShowLineIdent, ShowInLegendIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  Ttlca_axis GetAxisType() const { return static_cast<Ttlca_axis>(GetPVByte(AxisTypeIdent)); }
  void SetAxisType(Ttlca_axis value) { SetPVByte(AxisTypeIdent, value); }
  // Also the number that GetFixedLineLegendText puts into the legend, so changing it changes the
  // text as well.
  double FixedValue() const { return GetPVReal(FixedValueIdent); }
  void SetFixedValue(double value) { SetPVReal(FixedValueIdent, value); }
  bool ShowLine() const { return GetPVBoolean(ShowLineIdent); }
  void SetShowLine(bool value) { SetPVBoolean(ShowLineIdent, value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  TGClass_Line* GetLine() const;
};

// Class ID 379. Every series carries all items whatever its kind; items 12 to 14 belong to the
// regressions and generators.
class TGClass_GDTimeLineSerie : public TG_Varnik, public IVarnikGDTimeLineSerie {
  // The steps on the points depend on their order. PrepareSpecialMacros comes before
  // ExtValueAxisRangeFromMacros. CheckCalcStatistic and CalculateSummaryStatistic need times in
  // days, so they come before NormiereTimeRange, which overwrites the times with positions and
  // must not run twice on the same points.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    // Numbered from 1 to 14 by position, RegressionIdent being 12 and CheckedFixedLineIdent 14.
    // Append new items, because the numbers are a stored format.
    UserCaptionIdent = 1, SerieTypeIdent, DataSourceIdent, CalculationIdent, GraphicIdent, CalculatedLinesIdent,
    FixedLineIdent, AggregationIdent, LegendMacrosIdent, StackGraphicIdent, TimeRangeIdent, RegressionIdent,
    GeneratorIdent, CheckedFixedLineIdent
  };

  TGClass_GDTimeLineSerie();
  // Defined out of line because the unique_ptr members point to classes that are only declared
  // here. Deleting them needs the complete types.
  ~TGClass_GDTimeLineSerie() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;
  TGDTimeLineSerieType GetSerieType_Intf() const override { return GetSerieType(); }

  std::string UserCaption() const { return GetPVString(UserCaptionIdent); }
  void SetUserCaption(std::string_view value) { SetPVString(UserCaptionIdent, value); }
  // The kind decides which items count. Data series use the data source, fixed lines their fixed
  // value, and GetMasterLegendText chooses its text by it.
  TGDTimeLineSerieType GetSerieType() const { return static_cast<TGDTimeLineSerieType>(GetPVByte(SerieTypeIdent)); }
  void SetSerieType(TGDTimeLineSerieType value) { SetPVByte(SerieTypeIdent, value); }
  // This and the getters below can give null, and the methods of the series test for that before
  // use.
  TGClass_GDTimeLineDataSource* GetDataSource() const;
  TGClass_GDTimeLineCalculation* GetCalculation() const;
  TGClass_GDTimeLineGraphic* GetGraphic() const;
  TGClass_GDTimeLineSpecials* GetCalculatedLines() const;
  TGClass_GDTimeLineFixedLine* GetFixedLine() const;
  TGClass_GDTimeLineAggregation* GetAggregation() const;
  TGClass_LegendMacros* GetLegendMacros() const;
  TGClass_GDTimeLineStackGraphic* GetStackGraphic() const;
  TGClass_GDTimeLineSerieTimeRange* GetTimeRange() const;
  // Classes 1127, 1357 and 1359.
  TG_Varnik* GetRegression() const;
  // Typed as the base class, so this header needs no declaration of the concrete class and callers
  // must cast.
  TG_Varnik* GetGenerator() const;
  TG_Varnik* GetCheckedFixedLine() const;

  // ---- Data preparation (TimeLineSerieData.cpp) ----
  void PrepareSpecialMacros();
  void ExtValueAxisRangeFromMacros();
  void CheckLineBreakNULL();
  void CheckMesFrequency();
  // Raises the period statistics' error after putting the old points back.
  void CheckCalcStatistic();
  bool GetNeedSMPIds() const;
  // Widens MinTimeStamp and MaxTimeStamp to the first and last point.
  void CalculateSummaryStatistic(double& MinTimeStamp, double& MaxTimeStamp);

  // ---- Legend texts and queries (TimeLineSerieData.cpp) ----
  std::string GetMasterLegendText() const;
  std::string GetFixedLineLegendText() const;
  // Gives null when no line matches. The line found stays owned by the calculated lines.
  TGClass_GDTimeLineSpecial* GetFixedLineByLegendText(std::string_view AText) const;
  bool IsInStack() const;
  bool IsBar() const;
  bool IsRegressionMasterSource() const;
  // Leaves an empty table rather than null, so points can be added at once while HasPictures
  // answers false.
  void ClearPictures();
  bool HasPictures() const;
  // This and GetUsedFieldNames add to List without clearing it, so one list can gather the needs
  // of several series.
  void GetUsedDatTypes(TStringList& List) const;
  void GetUsedFieldNames(TStringList& List) const;

  // ---- Final calculation (TimeLineSerieNormalising.cpp) ----
  // Times become positions 0..1 of the resolved axis, with break marks; fixed lines get their
  // span. Nothing when the axis cannot be resolved.
  void NormiereTimeRange(TGClass_GDTimeAxisRange& TimeAxisRange, double FullMinTimeStamp, double FullMaxTimeStamp);
  // The number of points used; RangeStatisticResults is reset also when none is.
  std::int32_t CalculateShowRangeStatistic(bool UseNormValues);
  // Run this after CalculateSummaryStatistic and CalculateShowRangeStatistic, because it converts
  // the results they have filled in. The calculated lines' macros are converted along with them.
  void NormiereStatistic(TGClass_ValueAxisParams& ValueAxisParams);
  // True only for a data series with unprocessed values whose point label is switched on. Period
  // statistics get no labels.
  bool DoDrawLabels() const;

  // ---- Run-time ----
  TGClass_Table* Pictures() const { return FPictures.get(); }
  // Takes the points of AValue; the old table is freed.
  void SetPictures(std::unique_ptr<TGClass_Table> AValue);
  bool UseRegressionTimeRange() const { return FUseRegressionTimeRange; }
  void SetUseRegressionTimeRange(bool value) { FUseRegressionTimeRange = value; }
  TGClass_GDTimeLineSerieTimeRange* RegressionTimeRange() const { return FRegressionTimeRange.get(); }
  TGClass_LegendMacros* SpecialMacros() const { return FSpecialMacros.get(); }
  std::int32_t ConvertIDIndex = 0;
  // CalculateSummaryStatistic fills this from all points, and NormiereTimeRange then adds the
  // positions NSerieMinX and NSerieMaxX. For a fixed line that step sets the two positions without
  // needing any points.
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;

 private:
  // Sole owner of the points. SetPictures, ClearPictures and CheckCalcStatistic each put another
  // table here, so a pointer obtained from Pictures() must not be kept across those calls.
  std::unique_ptr<TGClass_Table> FPictures;
  bool FUseRegressionTimeRange = false;
  // Separate from the TimeRange item: NormiereTimeRange reads the item and not this object.
  std::unique_ptr<TGClass_GDTimeLineSerieTimeRange> FRegressionTimeRange;
  // Entries lie in pairs, upper bound then lower bound, one pair for each tied axis range. Their
  // index is the only link back to the range.
  std::unique_ptr<TGClass_LegendMacros> FSpecialMacros;
};

// Class ID 382: item 4 of the chart parameters, holding the series collection.
class TGClass_GDTimeLineDrawSeries : public TG_Varnik {
  // Reaches the series through the one collection item. The series are not held here directly.
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SeriesIdent = 1 };

  void InitProperties() override;

  // IsInStack relies on this collection being the parent of its series when it looks for the
  // sister series.
  TGClass_GDTimeLineSeries* GetSeries() const;
  // 0 when no series lies on Axis.
  std::uint8_t FindDataSourceType(Ttlca_axis Axis) const;
  std::string GetFrameQueryName() const;
};


void ProvideTimeLineSerieClasses();

}  // namespace varnik
