// The grain-size chart (class 722): the logarithmic grain-size axis against the percentage
// axis, imposed after creation and after every load, the pale fill of the curve areas and the
// sum-curve switch; and the narrow view of the grain analysis that fills its series and bands.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartAxis;
class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PolyCurve;
class TGClass_SignOutLine;
class TGClass_Table;
class TGClass_VarnikObject;

// The curve areas' pale cyan (red CF, green FF, blue FF as a Windows colour value).
inline constexpr std::int32_t kGrainCurveAreaColor = 0xFFFFCF;

class TGClass_GDChartGrain : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XAxisIdent = 1, YAxisIdent, SignOutLineIdent, DrawCurveAreaIdent, CurveAreaIdent, DrawSumIdent };

  void InitProperties() override;
  // Runs after every load as well: the axes and the fill are the chart's own, not the file's.
  void AfterInitProperties() override;
  void InitHelp() override {}
  std::string GetUserClassName() const override;

  TGClass_GDChartAxis* XAxis() const;
  TGClass_GDChartAxis* YAxis() const;
  TGClass_SignOutLine* SignOutLine() const;
  // The classification field's areas (class 719).
  TG_Varnik* CurveArea() const;
  // 1: the chart's own CurveArea is drawn.
  std::uint8_t DrawCurveArea() const { return GetPVByte(DrawCurveAreaIdent); }
  void SetDrawCurveArea(std::uint8_t value) { SetPVByte(DrawCurveAreaIdent, value); }
  bool DrawSum() const { return GetPVBoolean(DrawSumIdent); }
  void SetDrawSum(bool value) { SetPVBoolean(DrawSumIdent, value); }
};

// One area of a classification field: the grain diameter and the band from FromA to ToA.
struct TGrainCurveArea {
  double Diameter = 0;
  double FromA = 0;
  double ToA = 0;
};

// What the charts read of stored curve areas (class 719 with its areas 717/718).
struct TGrainCurveAreasView {
  std::vector<TGrainCurveArea> Areas;
  const TGClass_PolyCurve* PolyCurve = nullptr;
};

// The grain analyses (subsystem 26) behind the grain chart: their curve areas and the series of
// one sample. Neutral until they register: no areas, and a series stays empty.
class IGrainAnalysisOperations {
 public:
  virtual ~IGrainAnalysisOperations() = default;
  virtual TGrainCurveAreasView CurveAreas(const TG_Varnik& ACurveAreas) const = 0;
  // MakeGrainSerie: the sample's measured values into AResultTable, its curve areas and curve
  // into ACurveAreas and APolyCurve, the legend texts resolved; AList loads the sample's data.
  virtual void MakeGrainSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject& AVarnikObject, std::string_view AUnitSystem,
                              std::string_view ADatabaseName, std::string_view AINVID,
                              TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable,
                              TG_Varnik& ACurveAreas, TGClass_PolyCurve& APolyCurve, bool ADrawSum) const = 0;
};

const IGrainAnalysisOperations& GrainAnalysisOperations();
// Null puts the neutral answers back; the replaced implementation is handed back.
std::unique_ptr<IGrainAnalysisOperations> RegisterGrainAnalysisOperations(
    std::unique_ptr<IGrainAnalysisOperations> AOperations);

void ProvideGrainChartClasses();

}  // namespace varnik
