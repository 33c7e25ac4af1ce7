// Single charts (a pie or a row of bars per sample, or of one statistic over all samples) and
// the chart parameter lists they share with the Stiff chart's rows: values, shares, angles, the
// result-record format, the slice and bar geometry and the legend texts.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class IVarnikRecord;
class TGClass_FieldDefs;
class TGClass_GDChartDataSource;
class TGClass_Line;
class TGClass_MacroParser;
class TGClass_LocalizeStrings;
class TGClass_Record;
class TGClass_SignOutLine;
class TGClass_Table;
class TStringList;

// The single charts themselves are kGDSingleChartsClassID (666) of the chart definition.

// The single-chart types of item 3 of the single charts (stored ordinals).
enum TGDChartType : std::uint8_t { gdbar = 0, gdpie = 1 };

// Class ID 667: one slice or bar, or one side of a Stiff row.
class TGClass_SingleChartParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FormulaIdent = 1, TitleIdent, SignOutLineIdent, LegendShowValueIdent, LegendValueDigitsIdent,
    LegendShowPercentValueIdent, Title_LocalizeStringsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // Title, else Formula, else 3050 "Parameter".
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  // The colour of its position from the global palette.
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  // The current language's entry when the list has any, else the plain item.
  std::string Title() const;
  void SetTitle(std::string_view value);
  TGClass_SignOutLine* SignOutLine() const;
  TGClass_LocalizeStrings* Title_LocalizeStrings() const;
  bool LegendShowValue() const { return GetPVBoolean(LegendShowValueIdent); }
  void SetLegendShowValue(bool value) { SetPVBoolean(LegendShowValueIdent, value); }
  std::uint8_t LegendValueDigits() const { return GetPVByte(LegendValueDigitsIdent); }
  void SetLegendValueDigits(std::uint8_t value) { SetPVByte(LegendValueDigitsIdent, value); }
  bool LegendShowPercentValue() const { return GetPVBoolean(LegendShowPercentValueIdent); }
  void SetLegendShowPercentValue(bool value) { SetPVBoolean(LegendShowPercentValueIdent, value); }
  // Inside a Stiff chart (an ancestor of class 1289).
  bool InStiffChart() const;

  // Run-time: the last computed record's value, share in percent (a Stiff row's position),
  // whole degrees (a bar's height value) and page points of the slice or bar.
  double m_Value = 0;
  double m_PercentValue = 0;
  double m_Angle = 0;
  std::int32_t m_xp1 = 0, m_yp1 = 0, m_xp2 = 0, m_yp2 = 0;
};

class TGClass_SingleChartParams;

// The parameters' formulas parsed once for the records of one field structure: a walk over
// 1,000 samples would otherwise parse every formula 1,000 times.
class TSingleChartFormulas {
 public:
  TSingleChartFormulas(const TGClass_SingleChartParams& AParams, const TGClass_FieldDefs& AFieldDefs);
  ~TSingleChartFormulas();
  TSingleChartFormulas(const TSingleChartFormulas&) = delete;
  TSingleChartFormulas& operator=(const TSingleChartFormulas&) = delete;

  // Parameter AIndex's formula on ARecord; NaN where it cannot be computed.
  double Value(std::int32_t AIndex, TGClass_Record& ARecord) const;

 private:
  std::vector<std::unique_ptr<TGClass_MacroParser>> FParsers;
};

// Class ID 668: the parameters of a single chart or of one Stiff row.
class TGClass_SingleChartParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ParamCount() const { return Count(); }
  TGClass_SingleChartParam* Param(std::int32_t index) const;
  TGClass_SingleChartParam* AddParam();

  // Every parameter's formula on the record, then the shares and angles.
  void SetValuesFromRecord(TGClass_Record& ARecord, const TGClass_FieldDefs& AFieldDefs);
  // The same with the formulas parsed beforehand for the record's field structure.
  void SetValuesFromRecord(TGClass_Record& ARecord, const TSingleChartFormulas& AFormulas);
  void CalculatePercentValues();
  // Angles, values and percentages with 4 decimals into fields 0 .. 3n-1.
  void AttachResultsToRecord(IVarnikRecord& ARecord) const;
  // One statistic record over InTable appended to OutTable; false, and nothing written, when the
  // first formula is no macro with a statistic function as its format.
  bool PrepareStatisticTable(const TGClass_Table& InTable, TGClass_Table& OutTable);
  void RecalcCoordinatesPie(const IVarnikRecord& ARecord_Intf, std::int32_t midx, std::int32_t midy, std::int32_t r);
  void RecalcCoordinatesBar(const IVarnikRecord& ARecord_Intf, std::int32_t x, std::int32_t y, std::int32_t dx2,
                            std::int32_t dy);
  void GetUsedDatTypes(TStringList& AList) const;
  // "first - second" for exactly two parameters, else empty.
  std::string GetStiffNames() const;

 private:
  // The last pie's slices: a page drawn again parses its angles and computes its points only
  // when the record, its texts or the pie's square changed.
  struct TPieSlice {
    TGClass_SingleChartParam* Param = nullptr;
    double Angle = 0;
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  };
  struct TPieSlices {
    const IVarnikRecord* Record = nullptr;
    std::vector<std::string> Texts;
    std::int32_t MidX = 0, MidY = 0, Radius = 0;
    std::vector<TPieSlice> Slices;
  };
  bool TakeKeptPie(const IVarnikRecord& ARecord, std::int32_t AMidX, std::int32_t AMidY, std::int32_t ARadius);
  TPieSlices FPie;
};

// Class ID 1288: one row of a Stiff chart.
class TGClass_ChartParamsList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SingleChartParamsIdent = 1 };

  void InitProperties() override;
  // An empty row gets "left" and "right".
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_SingleChartParams* SingleChartParams() const;
  // Index 0 the left, 1 the right parameter of a Stiff row; null when the row lacks it.
  TGClass_SingleChartParam* Side(std::int32_t AIndex) const;
};

// Class ID 1290: the rows of a Stiff chart, top to bottom.
class TGClass_ChartParamsLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t RowCount() const { return Count(); }
  TGClass_ChartParamsList* Row(std::int32_t index) const;
  TGClass_ChartParamsList* AddRow();
  void GetUsedDatTypes(TStringList& AList) const;
};

// Class ID 679: the pie's outline and the white background.
class TGClass_GDChartTemplateSingleCharts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ContourIdent = 1, BackGroundOpaqueIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_Line* Contour() const;
  bool BackGroundOpaque() const { return GetPVBoolean(BackGroundOpaqueIdent); }
  void SetBackGroundOpaque(bool value) { SetPVBoolean(BackGroundOpaqueIdent, value); }
};

// Class ID 666: item 8 of the chart, used for chart type gdtSingleCharts.
class TGClass_GDSingleCharts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GDChartDataSourceIdent = 1, SingleChartParamsIdent, ChartTypeIdent, ChartTemplateSingleChartsIdent
  };

  TGClass_GDSingleCharts();
  ~TGClass_GDSingleCharts() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_GDChartDataSource* GDChartDataSource() const;
  TGClass_SingleChartParams* SingleChartParams() const;
  TGClass_GDChartTemplateSingleCharts* ChartTemplateSingleCharts() const;
  TGDChartType GetChartType() const;
  void SetChartType(TGDChartType value);

  // The legend text of parameter AParamIdent (0-based) on page APage (1-based): the title, and
  // the value and share of that page's record when they are switched on.
  std::string GetLegendText(std::int32_t APage, std::int32_t AParamIdent) const;
  // The record a pie or bar shows on page APage: record APage - 1, else the only record of a
  // one-record table, else none.
  const TGClass_Record* PageRecord(std::int32_t APage) const;
  // Empty result table laid out for 3n fields (n parameters).
  void PrepareResultTable();

  // Run-time: one record per sample, or one for a statistic chart.
  std::unique_ptr<TGClass_Table> ResultTable;
};

void ProvideSingleChartClasses();

}  // namespace varnik
