// The series of a chart: one series (class 313) with its data source, symbol, point label (337)
// and connection line (585), and the series list (312). Each series keeps its picture table at
// run time. Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Statistics.h"

namespace varnik {

class TGClass_Selector;
// As the selections declare it: quick-configurable selectors by name.
using TQuickConfigList = std::vector<std::pair<std::string, TGClass_Selector*>>;

class TCollectionOptions;
class TGClass_DataSeqSymbol;
class TGClass_Font;
class TGClass_GDChartDataSource;
class TGClass_GDChartXYSeriesParameters;
class TGClass_LegendMacros;
class TGClass_Line;
class TGClass_LocalizeStrings;
class TGClass_PolyCurve;
class TGClass_Table;
class TGClass_TickLine;
class TGClass_ValueAxisParams;
class TStringList;

// The ways a connection joins the points of a series; stored as a byte.
enum TGDChartLineConnectionType : std::uint8_t { gdc_lct_direct };

// Class ID 337.
class TGClass_GDChartPointLabel : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DrawLabelIdent = 1, TextMacroIdent, FontIdent, TickLineIdent, TextMacroLocalizeStringsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  bool DrawLabel() const { return GetPVBoolean(DrawLabelIdent); }
  void SetDrawLabel(bool value) { SetPVBoolean(DrawLabelIdent, value); }
  // The current language's text when the localised texts hold any, else item 2.
  std::string TextMacro() const;
  void SetTextMacro(std::string_view value);
  TGClass_Font* Font() const;
  TGClass_TickLine* TickLine() const;
  TGClass_LocalizeStrings* TextMacroLocalizeStrings() const;
};

// Class ID 585.
class TGClass_GDChartLineConnection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DrawConnectionIdent = 1, SortFieldIdent, LineConnectionTypeIdent, LineIdent, PolyCurveIdent, ShowInLegendIdent
  };

  void InitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  bool DrawConnection() const { return GetPVBoolean(DrawConnectionIdent); }
  void SetDrawConnection(bool value) { SetPVBoolean(DrawConnectionIdent, value); }
  std::string SortField() const { return GetPVString(SortFieldIdent); }
  void SetSortField(std::string_view value) { SetPVString(SortFieldIdent, value); }
  TGDChartLineConnectionType LineConnectionType() const {
    return static_cast<TGDChartLineConnectionType>(GetPVByte(LineConnectionTypeIdent));
  }
  void SetLineConnectionType(TGDChartLineConnectionType value) { SetPVByte(LineConnectionTypeIdent, value); }
  TGClass_Line* Line() const;
  TGClass_PolyCurve* PolyCurve() const;
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
};

// Class ID 313.
class TGClass_GDChartSerie : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UserCaptionIdent = 1, DataSourceIdent, SymbolIdent, PointLabelIdent, LegendMacrosIdent,
    GDChartLineConnectionIdent, CurveAreasIdent, CalculatedLinesIdent, ShowInLegendIdent, XYSeriesParametersIdent
  };

  ~TGClass_GDChartSerie() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  std::string UserCaption() const { return GetPVString(UserCaptionIdent); }
  void SetUserCaption(std::string_view value) { SetPVString(UserCaptionIdent, value); }
  TGClass_GDChartDataSource* DataSource() const;
  TGClass_DataSeqSymbol* Symbol() const;
  TGClass_GDChartPointLabel* PointLabel() const;
  TGClass_LegendMacros* LegendMacros() const;
  TGClass_GDChartLineConnection* GDChartLineConnection() const;
  // Grain classification areas (719) and calculated lines (393) come with their charts.
  TG_Varnik* CurveAreas() const;
  TG_Varnik* CalculatedLines() const;
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  TGClass_GDChartXYSeriesParameters* XYSeriesParameters() const;

  // ---- Operations over the picture table (ChartSeriesOperations.cpp) ----
  // DataMinValue and DataMaxValue: 0 without records.
  void CalculateDataMinMax(std::int32_t AColumn);
  void CalculateDataMinMaxSchoeller(std::int32_t AColumn, std::int32_t AParamCount);
  // Column 0 of the i-th record := i + 1.
  void CalculateXRecordCategories();
  // An empty label at 0, one per record (column 0, caption column 7), an empty label at 1.
  void CalculateCategorieLabels(TGClass_ValueAxisParams& Axis) const;
  // The parameter statistic of the picture table (x column 0, values column 1) into
  // FullStatisticResults.
  void CalculateSummaryStatistic();
  // The range statistic of columns 0 and 1 into RangeStatisticResults: the records with x in
  // 0..1 with AUseNormValues, else all.
  void CalculateShowRangeStatistic(bool AUseNormValues);
  void NormiereStatistic(TGClass_ValueAxisParams& AValueAxisParams);
  void GetUsedDatTypes(TStringList& AList) const;

  // Run-time: the picture table (one record per point) and its data range and statistics.
  TGClass_Table* Pictures() const { return FPictures.get(); }
  // A new empty picture table; the old one is freed.
  void NewPictures();
  double DataMinValue = 0;
  double DataMaxValue = 0;
  std::unique_ptr<TG_Varnik> GrainCurveAreas;
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;

 private:
  std::unique_ptr<TGClass_Table> FPictures;
};

// Class ID 312: the series list.
class TGClass_GDChartSeries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t SerieCount() const { return Count(); }
  TGClass_GDChartSerie* Serie(std::int32_t index) const;

  // ---- Over all series in order (ChartSeriesOperations.cpp) ----
  // New empty picture tables and reset legend texts.
  void ClearPictures();
  bool HasPictures() const;
  // Without List the first hit ends the search.
  bool HasQVSelectors(TQuickConfigList* List) const;
  bool HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam);
  // Only the frame-query names ("-> " and the query's name) are renamed and listed.
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList* List);
  void SetGrainDefaults();
  // The statistics of the final calculation, in this order before the axes are fitted.
  void CalculateSummaryStatistic();
  void CalculateChartSpecialsLegendText();
  void CalculateTrendStatistics();
  void GetUsedDatTypes(TStringList& List) const;
};

// A data source's query name after the frame query OldName became NewName: only names with the
// "-> " prefix take part; those are listed in List (when given), renamed or not. True when
// AQueryName changed.
bool HandleFrameQueryName(std::string& AQueryName, std::string_view OldName, std::string_view NewName,
                          TStringList* List);

void ProvideChartSeriesClasses();

}  // namespace varnik
