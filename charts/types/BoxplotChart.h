// The box plot: its part of the chart definition (class 1416) with its X axis (1426), Y axis
// (1427) and parameter list (1425); quartiles, whiskers and outliers of the collected values
// at run time. Class IDs and item idents are stored formats.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/types/StatisticChartRun.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartAxis;
class TGClass_GDChartDataSource;
class TGClass_GDChartParameter;
class TGClass_GDTimeAxisRange;
class TGClass_Table;
class TStringList;

// Class ID 1426: item 2 of the box plot; it carries the category label.
class TGClass_XAxisBoxplot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartAxisIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  TGClass_GDChartAxis* GDChartAxis() const;
};

// Class ID 1427: item 3 of the box plot.
class TGClass_YAxisBoxplot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartAxisIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  TGClass_GDChartAxis* GDChartAxis() const;
};

// Class ID 1425: a list of chart parameters.
class TGClass_GDChartParameters : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  TGClass_GDChartParameter* Parameter(std::int32_t AIndex) const;
};

// Class ID 1416: item 14 of the chart. Only the first parameter is evaluated and drawn.
class TGClass_GDChartBoxplot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GDChartDataSourceIdent = 1, XAXisBoxplotIdent, YAXisBoxplotIdent, GDTimeAxisRangeIdent, GDChartParametersIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_GDChartDataSource* GDChartDataSource() const;
  TGClass_XAxisBoxplot* XAXisBoxplot() const;
  TGClass_YAxisBoxplot* YAXisBoxplot() const;
  TGClass_GDTimeAxisRange* GDTimeAxisRange() const;
  TGClass_GDChartParameters* GDChartParameters() const;
  // Parameter 0, the drawn one; null when the list is empty.
  TGClass_GDChartParameter* FirstParameter() const;

  void AddToResultTable(const TGClass_Table& ATable);
  bool UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart, double& AFinalRangeEnd);
  void ClearElementPictures();
  void GetUsedDatTypes(TStringList& List) const;
  // The parameters' titles at k / (m + 1) on the X axis.
  void PrepareCategoriesLabels();
  // Quartiles, whiskers, outliers and the Y range; once per clearing, unless it failed.
  void Calculate();

  double Quantile25() const { return FQuantile25; }
  double Quantile50() const { return FQuantile50; }
  double Quantile75() const { return FQuantile75; }
  double WhiskerTop() const { return FWhiskerTop; }
  double WhiskerBottom() const { return FWhiskerBottom; }
  // The low outliers ascending, then the high ones descending.
  const std::vector<double>& SymbolValues() const { return FSymbolValues; }
  const TStatisticChartRun& Run() const { return FRun; }
  std::string& Protokoll() { return FRun.Protokoll; }
  const std::string& Protokoll() const { return FRun.Protokoll; }

 private:
  void ResetStatistics();

  TStatisticChartRun FRun;
  std::vector<double> FSymbolValues;
  double FQuantile25 = std::nan(""), FQuantile50 = std::nan(""), FQuantile75 = std::nan("");
  double FWhiskerTop = std::nan(""), FWhiskerBottom = std::nan("");
  bool FWasInitialized = false;
};

void ProvideBoxplotClasses();

}  // namespace varnik
