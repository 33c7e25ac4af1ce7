// The generator (1357) and the checked fixed line (1359) of time-line series: a fixed linear
// formula over source series at a master series' time stamps with its tolerance bands, and the
// check of a data series against a fixed line's value. Class IDs and item idents are stored
// formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "charts/regression/ValueEvents.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_CurveVisualResults;
class TGClass_GDTimeLineSerie;
class TGClass_GDTimeLineSeries;
class TGClass_Table;
class TGClass_TimeLineSourceLink;
class TGClass_TimeLineSourceLinks;
class TStringList;

// Stored as a byte.
enum TGDTimeLineGeneratorType : std::uint8_t { tlgt_Polynom };

// Class ID 1357.
class TGClass_GDTimeLineGenerator : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Ident 4 is not used.
  enum : std::int32_t {
    GeneratorTypeIdent = 1, GeneratorSourcesIdent = 2, ConstCoefficientIdent = 3, GeneratorMasterSourceIdent = 5,
    CurveVisualResultsIdent = 6
  };

  TGClass_GDTimeLineGenerator();
  ~TGClass_GDTimeLineGenerator() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  TG_Varnik* GetFrameInfoHandler() override;

  TGDTimeLineGeneratorType GetGeneratorType() const {
    return static_cast<TGDTimeLineGeneratorType>(GetPVByte(GeneratorTypeIdent));
  }
  void SetGeneratorType(TGDTimeLineGeneratorType value) { SetPVByte(GeneratorTypeIdent, value); }
  TGClass_TimeLineSourceLinks* GetGeneratorSources() const;
  double ConstCoefficient() const { return GetPVReal(ConstCoefficientIdent); }
  void SetConstCoefficient(double value) { SetPVReal(ConstCoefficientIdent, value); }
  TGClass_TimeLineSourceLink* GetGeneratorMasterSource() const;
  TGClass_CurveVisualResults* GetCurveVisualResults() const;

  // The series' points and tolerance bands from the master series and the sources.
  void CalcGeneratorLines();
  // Sources, master link, constant and the series' calculation of the named regression series;
  // nothing changes when there is none.
  void AssignFromRegression(std::string_view ARegressionName);
  void GetAllRegressionSeriesNames(TStringList& AList) const;
  void GetAllDataSeriesNames(TStringList& AList) const;
  std::string GeneratorFormula() const;
  // -1 when the master link, its series or its data source is missing.
  std::int32_t DestDataSourceType() const;

  TGClass_Table* WorkTable() const { return FWorkTable.get(); }
  std::int32_t FieldIndex_Date() const { return FFieldIndex_Date; }
  double StartDateTime() const { return FStartDateTime; }
  // No server path assigns it: the checks run and write nothing.
  TValueCheckEvent OnToleranceCheckEvent;

 private:
  TGClass_GDTimeLineSeries* SeriesCollection() const;
  void RebuildWorkTable();
  void AppendMasterPoints(const TGClass_GDTimeLineSerie& AMasterSerie);
  void MakeTimesRelative();
  void CalcLineAndBands(TGClass_GDTimeLineSerie& AOwnSerie);

  std::unique_ptr<TGClass_Table> FWorkTable;
  std::int32_t FFieldIndex_Date = -1;
  double FStartDateTime;
};

// Class ID 1359.
class TGClass_GDTimeLineCheckedFixedLine : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TimeLineSourceLinkIdent = 1, MesValueEventsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  TG_Varnik* GetFrameInfoHandler() override;

  TGClass_TimeLineSourceLink* GetTimeLineSourceLink() const;
  TGClass_RegressionMesValueEvents* GetMesValueEvents() const;

  // Every value of the linked data series with a sample ID against the fixed line's value.
  void CalcCheckedFixedLine();
  std::int32_t DestDataSourceType() const;

  // No server path assigns it: the checks run and write nothing.
  TValueCheckEvent OnValueCheckEvent;
};

// CalcGeneratorLines of a generator series, CalcCheckedFixedLine of a checked fixed-line series;
// nothing for any other series.
void CalcGeneratorOrCheckedLine(TGClass_GDTimeLineSerie& ASerie);

void ProvideTimeLineGeneratorClasses();

}  // namespace varnik
