// The histogram: its part of the chart definition (class 1419) with the class rule on its X
// axis (1417) and its Y axis (1418); the classes of the collected values at run time. Class IDs
// and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "charts/types/StatisticChartRun.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartAxis;
class TGClass_GDChartDataSource;
class TGClass_GDChartParameter;
class TGClass_GDTimeAxisRange;
class TGClass_SignOutLine;
class TGClass_Table;
class TGClass_Tables;
class TStringList;

// Which of class width and class count the user gives (stored ordinals).
enum GDHis_IntervalType : std::uint8_t { GDHis_Auto, GDHis_Width, GDHis_Count };

// Class ID 1417: item 2 of the histogram.
class TGClass_XAxisHistogram : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IntervalWidthIdent = 1, IntervalCountIdent, IntervalTypeIdent, GDChartAxisIdent, SigDecimalsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  double IntervalWidth() const { return GetPVReal(IntervalWidthIdent); }
  void SetIntervalWidth(double value) { SetPVReal(IntervalWidthIdent, value); }
  std::int32_t IntervalCount() const { return GetPVInt32(IntervalCountIdent); }
  void SetIntervalCount(std::int32_t value) { SetPVInt32(IntervalCountIdent, value); }
  GDHis_IntervalType IntervalType() const { return static_cast<GDHis_IntervalType>(GetPVByte(IntervalTypeIdent)); }
  void SetIntervalType(GDHis_IntervalType value) { SetPVByte(IntervalTypeIdent, value); }
  std::uint8_t SigDecimals() const { return GetPVByte(SigDecimalsIdent); }
  void SetSigDecimals(std::uint8_t value) { SetPVByte(SigDecimalsIdent, value); }
  TGClass_GDChartAxis* GDChartAxis() const;
};

// Class ID 1418: item 3 of the histogram. ValueType is stored only.
class TGClass_YAxisHistogram : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ValueTypeIdent = 1, GDChartAxisIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  std::uint8_t ValueType() const { return GetPVByte(ValueTypeIdent); }
  void SetValueType(std::uint8_t value) { SetPVByte(ValueTypeIdent, value); }
  TGClass_GDChartAxis* GDChartAxis() const;
};

// Class ID 1419: item 15 of the chart.
class TGClass_GDChartHistogram : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GDChartDataSourceIdent = 1, XAxisHistogramIdent, YAxisHistogramIdent, GDTimeAxisRangeIdent, GDChartParameterIdent,
    SignOutLineIdent
  };
  // More classes than this are refused: each class is a table of its own.
  static constexpr double kMaxClassCount = 100000;

  TGClass_GDChartHistogram();
  ~TGClass_GDChartHistogram() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;

  TGClass_GDChartDataSource* GDChartDataSource() const;
  TGClass_XAxisHistogram* XAxisHistogram() const;
  TGClass_YAxisHistogram* YAxisHistogram() const;
  TGClass_GDTimeAxisRange* GDTimeAxisRange() const;
  TGClass_GDChartParameter* GDChartParameter() const;
  TGClass_SignOutLine* SignOutLine() const;

  // The smallest ADigits handed in so far becomes the decimals of an automatic class rule.
  void AddToResultTable(const TGClass_Table& ATable, std::uint8_t ADigits);
  bool UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart, double& AFinalRangeEnd);
  void ClearElementPictures();
  void GetUsedDatTypes(TStringList& List) const;
  // Classes and axes of the collected values; once per clearing, unless it failed.
  void Calculate();

  // One table per class, in class order.
  TGClass_Tables* IntervalTables() const { return FIntervalTables.get(); }
  std::int32_t IntervalTableCount() const;
  std::int32_t IntervalRecordCount(std::int32_t AIndex) const;
  std::uint8_t DigitsData() const { return FDigitsData; }
  const TStatisticChartRun& Run() const { return FRun; }
  std::string& Protokoll() { return FRun.Protokoll; }
  const std::string& Protokoll() const { return FRun.Protokoll; }

 private:
  // Steps 6 and 7: false, with the protocol line, when the rule gives no usable classes.
  bool DeriveClassRule(double AMin, double AMax, std::uint8_t d, std::size_t n);
  // AValues in record order.
  std::int32_t FillClasses(const std::vector<double>& AValues, double AFrom, double AWidth, std::int32_t ACount);

  std::unique_ptr<TGClass_Tables> FIntervalTables;
  TStatisticChartRun FRun;
  std::uint8_t FDigitsData = 255;
};

void ProvideHistogramClasses();

}  // namespace varnik
