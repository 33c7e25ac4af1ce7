// The stored classes of a grain size analysis that the charts read: the curve areas of a
// classification field (717-719), the chart set-up (724), the calculations (723) and the
// analysis itself (698, the class XML a sample's "GRZRESULT" holds). Analyses of other writers
// hold items we do not know, so every class keeps each stored item and child verbatim; the
// named values without a number of their own are ours, from 200 up.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts/types/GrainChart.h"
#include "core/model/KeptItems.h"
#include "model/definitions/RuntimeCalculatedParams.h"

namespace varnik {

class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PolyCurve;
class TGClass_Table;

// Class 717: one area, the grain diameter and the band from FromA to ToA (percent).
class TGClass_GrainConfArea : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DiameterIdent = 200, FromAIdent, ToAIdent };

  double Diameter() const { return ReadRealItem(*this, DiameterIdent); }
  void SetDiameter(double AValue) { WriteRealItem(*this, DiameterIdent, AValue); }
  double FromA() const { return ReadRealItem(*this, FromAIdent); }
  void SetFromA(double AValue) { WriteRealItem(*this, FromAIdent, AValue); }
  double ToA() const { return ReadRealItem(*this, ToAIdent); }
  void SetToA(double AValue) { WriteRealItem(*this, ToAIdent, AValue); }
};

// Class 718: the areas in stored order.
class TGClass_GrainConfAreas : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_GrainConfArea*> Areas() const;
  TGClass_GrainConfArea* AddArea(double ADiameter, double AFromA, double AToA);
};

// Class 719: the areas of a classification field and the curve through them.
class TGClass_GrainConfCurveAreas : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GrainConfAreas* GrainConfAreas() const;
  TGClass_PolyCurve* PolyCurve() const;
  TGClass_GrainConfAreas& NeedGrainConfAreas();
  TGClass_PolyCurve& NeedPolyCurve();
};

// Class 724: what the chart of an analysis draws besides its values.
class TGClass_GrainChartSetup : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GrainConfCurveAreas* CurveAreas() const;
  TGClass_PolyCurve* PolyCurve() const;
  TGClass_GrainConfCurveAreas& NeedCurveAreas();
};

// Class 723: the calculated values of an analysis. Their layout is not known, so its macros
// (the grain classes) resolve to empty texts: a raw macro name would show in the legend.
class TGClass_GrainCalcs : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  void CalculateLegendMacros(TGClass_LegendMacros& AMacros, const TGClass_GrainChartSetup* AChartSetup) const;
};

// Class 698: one analysis of a sample.
class TGClass_GrainMain : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GrainChartSetup* GrainChartSetup() const;
  TGClass_GrainCalcs* GrainCalcs() const;
  // The curve's diameter/percentage records. The analysis layout is not known: nothing is
  // appended.
  void GetMessVals(TGClass_Table& AResultTable, bool ADrawSum) const;
  // The analysis macros, empty texts for the same reason.
  void CalculateLegendMacros(TGClass_LegendMacros& AMacros) const;
};

// The grain chart's legend macros in the order the macro tree lists them: the 21 analysis
// macros, then the 5 grain-class macros, each with the message ID of its caption.
inline constexpr std::span<const TLTO_RuntimeCalculatedParam> GrainAnalysisMacros{LTO_GrainCalculatedParams};
inline constexpr std::span<const TLTO_RuntimeCalculatedParam> GrainClassMacros{LTO_GrainAdditionalParams};
// The caption of a grain macro: its message text (empty while the message has none); the
// descriptor itself when no caption ID is given.
std::string GrainMacroCaption(const TLTO_RuntimeCalculatedParam& AMacro);

// The areas of stored curve areas (719: the first 718 with its 717 entries) and their curve;
// none for an object of another class.
TGrainCurveAreasView ReadGrainCurveAreas(const TG_Varnik& ACurveAreas);

// The analysis stored in AINVID's first "G78" record, field AG78GRZResultIndex, as class XML;
// null when there is none or it is no valid class XML. The caller owns it.
std::unique_ptr<TGClass_GrainMain> GetGrainMain(const TGClass_MesdataInvidList& AList, std::string_view INVID,
                                                std::int32_t AG78GRZResultIndex);

void ProvideGrainAnalysisClasses();

}  // namespace varnik
