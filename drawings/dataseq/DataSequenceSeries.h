// The series of a data-sequence column: the list, one series with its parameter, caption and
// options, the parameter with the coding of its source, the parameter list, and the two
// option sets common to all series of a column. Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/EvaluationTypes.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "model/tables/Selectors.h"

namespace varnik {

class TDataSequenceSeriesData;
class TGClass_LegendMacros;
class TGClass_LocalizeStrings;
class TGClass_PreSelection;
class TGClass_ValueAxisParams;
class TGClass_VarnikObject;

// The prefixes that code a parameter's source at the start of its name, blanks included.
inline constexpr std::string_view kSamplesPrefix = "-> ", kLayersPrefix = "-|  ", kGeneralDataPrefix = "-+  ",
                                  kMESSamplesPrefix = "-}  ", kMESFiltersPrefix = "-;  ", kMESObjectPrefix = "-:  ";

// The source a name codes, the query aside: compared exactly and case-sensitively at its start.
TSV_DataSequenceSource DataSequenceSourceOfName(std::string_view AName);
// Starts with one of the six source prefixes.
bool HasSourcePrefix(std::string_view AName);

// Class ID 126: a parameter and where its values come from.
class TGClass_DataSeqParam : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ParamNameIdent = 1, ProbenartenIdent, ProbenartenExlIdent, PunktDarstellungIdent, ProbenartenFieldIdent,
    PreSelectionIdent, MFrameObjIndexIdent, FormelIdent, QueryNameIdent, DepthFieldNameIdent,
    ParamNameDisplayNameIdent, ParamUnitIdent, INVZBEGFieldNameIdent
  };
  TGClass_DataSeqParam() : TLogParameterNode(3050, -1, 203) {}
  void InitProperties() override;
  // Inside a parameter list a parameter is named by its name.
  std::string GetUserClassName() const override;

  std::string ParamName() const { return GetPVString(ParamNameIdent); }
  void SetParamName(std::string_view value) { SetPVString(ParamNameIdent, value); }
  std::string Probenarten() const { return GetPVString(ProbenartenIdent); }
  bool ProbenartenExl() const { return GetPVBoolean(ProbenartenExlIdent); }
  std::uint8_t PunktDarstellung() const { return GetPVByte(PunktDarstellungIdent); }
  std::string ProbenartenField() const { return GetPVString(ProbenartenFieldIdent); }
  TGClass_PreSelection* PreSelection() const;
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::string Formel() const { return GetPVString(FormelIdent); }
  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  std::string DepthFieldName() const { return GetPVString(DepthFieldNameIdent); }
  std::string ParamNameDisplayName() const { return GetPVString(ParamNameDisplayNameIdent); }
  void SetParamNameDisplayName(std::string_view value) { SetPVString(ParamNameDisplayNameIdent, value); }
  std::string ParamUnit() const { return GetPVString(ParamUnitIdent); }
  void SetParamUnit(std::string_view value) { SetPVString(ParamUnitIdent, value); }
  std::string INVZBEGFieldName() const { return GetPVString(INVZBEGFieldNameIdent); }

  // A query name decides first, whatever FinalParamName says.
  TSV_DataSequenceSource DataSequenceSource(std::string_view FinalParamName) const;
  TSV_DataSequenceSource DataSequenceSource() const { return DataSequenceSource(ParamName()); }
  bool ParamFromMeasurement() const;
  bool ParamFromQuery() const { return DataSequenceSource() == dsqsource_Query; }
};

// Class ID 771: at least one parameter.
class TGClass_DataSeqParams : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_DataSeqParams() : TLogParameterNode(3700, -1, 0) {}
  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DataSeqParam* Param(std::int32_t index) const;
};

enum TDataSeqSerieType : std::uint8_t { dsst_normal, dsst_statistic };

// Class ID 131: one series. Its values are computed into SeriesData, which the series data's
// calculation attaches.
class TGClass_DataSeqSerie : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ParamDefIdent = 1, GraphicIdent, ParamAxisSerieIdent, UserCaptionIdent, LegendMacrosIdent,
    UserCaption_LocalizeStringsIdent = 9
  };
  void InitProperties() override;
  void AfterInitProperties() override;
  void AfterAddCollectionItem() override;
  // The captions; inside a column the parameter, the own scale unless the master's rules, the
  // graphic options and the legend texts.
  void TreeViewUI_CreateChildNodes() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  bool CollectionCompareItemID(std::string& id) const override;

  TGClass_DataSeqParam* ParamDef() const;
  TGClass_DataSeqGraphic* Graphic() const;
  TGClass_ValueAxisParams* ParamAxisSerie() const;
  TGClass_LegendMacros* LegendMacros() const;
  TGClass_LocalizeStrings* UserCaption_LocalizeStrings() const;
  // The current language's entry once the localized strings hold any.
  std::string UserCaption() const;
  void SetUserCaption(std::string_view value);
  TDataSeqSerieType SerieType() const { return dsst_normal; }
  // Every series of this system is a normal one.
  void SetSerieType(TDataSeqSerieType) {}
  std::uint16_t MFrameObjIndex() const { return ParamDef()->MFrameObjIndex(); }
  TDataSeqDrawType DrawType() const { return Graphic()->DrawType(); }

  TDataSequenceSeriesData* SeriesData() const { return FSeriesData.get(); }
  void SetSeriesData(std::shared_ptr<TDataSequenceSeriesData> AData) { FSeriesData = std::move(AData); }

  // The name values are looked up by: "$" names are translated against the object's general
  // data, a blank name takes the object's first data sequence.
  static std::string GetFinalParamName(std::string_view AParamDefParamName, TGClass_VarnikObject* AVarnikObject);
  std::string GetFinalFirstParamName(TGClass_VarnikObject* AVarnikObject) const;
  std::string GetFinalSecondParamName(TGClass_VarnikObject* AVarnikObject) const;
  std::string GetCaptionParamName(TGClass_VarnikObject* AVarnikObject) const;
  // Between "-|  " and the first ":", trimmed; empty without ":".
  static std::string GetLayerTabName(std::string_view FinalParamName);
  // Display name and unit of the data sequence into items 11 and 12 of the parameter.
  void PrepareParamDefUnit(std::string_view AUnitSystem, TGClass_VarnikObject& AVarnikObject);

  bool UseChartLegend() const;
  bool UseSeriesLegend() const;
  bool HasColorLegend() const { return UseChartLegend() || UseSeriesLegend(); }
  bool IsBasedOnGeneralData() const;
  bool ShowAllMFrameObjects() const;
  bool DrawSeparateParamAxis() const;

 private:
  std::shared_ptr<TDataSequenceSeriesData> FSeriesData;
};

// Class ID 132: the series in drawing order, never empty after loading.
class TGClass_DataSeqSeries : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_DataSeqSeries() : TLogParameterNode(3175, -1, 203) {}
  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DataSeqSerie* Serie(std::int32_t index) const;
  // Smallest and largest valid value over all series, of the last calculation.
  double MinSonValue = 0, MaxSonValue = 0;

  void ParamAxisChange(const TGClass_ValueAxisParams& MasterParams);
  bool AllSeriesAsTabelle() const;
  bool HasGraphWithTab() const;
  bool IsLinkedTo(std::string_view ALinkToName) const;
  bool HasQVSelectors(TQuickConfigList* List) const;
  bool HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam);
  bool HasMeasurementSerie() const;
  bool HasAllMFrameSeries() const;
};

// Class ID 140: options common to all series of a column.
class TGClass_DataSeqSeriesOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ArangeHorizontalIdent = 1, DrawEmptySeriesIdent, DrawStapelIdent, Stapel100Ident, AutoHorizontalWideIdent,
    UserHorizontalWideIdent, AutoHorizontalDistanceIdent, UserHorizontalDistanceIdent, ParameterAxisEachSerieIdent
  };
  TGClass_DataSeqSeriesOptions() : TLogParameterNode(0, -1, 0) {}
  void InitProperties() override;

  bool ArangeHorizontal() const { return GetPVBoolean(ArangeHorizontalIdent); }
  void SetArangeHorizontal(bool value) { SetPVBoolean(ArangeHorizontalIdent, value); }
  bool DrawEmptySeries() const { return GetPVBoolean(DrawEmptySeriesIdent); }
  bool DrawStapel() const { return GetPVBoolean(DrawStapelIdent); }
  void SetDrawStapel(bool value) { SetPVBoolean(DrawStapelIdent, value); }
  bool Stapel100() const { return GetPVBoolean(Stapel100Ident); }
  void SetStapel100(bool value) { SetPVBoolean(Stapel100Ident, value); }
  bool AutoHorizontalWide() const { return GetPVBoolean(AutoHorizontalWideIdent); }
  std::int16_t UserHorizontalWide() const { return GetPVInt16(UserHorizontalWideIdent); }
  bool AutoHorizontalDistance() const { return GetPVBoolean(AutoHorizontalDistanceIdent); }
  std::int16_t UserHorizontalDistance() const { return GetPVInt16(UserHorizontalDistanceIdent); }
  bool ParameterAxisEachSerie() const { return GetPVBoolean(ParameterAxisEachSerieIdent); }
  void SetParameterAxisEachSerie(bool value) { SetPVBoolean(ParameterAxisEachSerieIdent, value); }
};

// Class ID 252.
class TGClass_DataSeqSeriesExtOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { CutCurveIdent = 1, CutCurveDistanceIdent, OriginalDrawOrderIdent };
  TGClass_DataSeqSeriesExtOptions() : TLogParameterNode(3167, -1, 203) {}
  void InitProperties() override;

  bool CutCurve() const { return GetPVBoolean(CutCurveIdent); }
  void SetCutCurve(bool value) { SetPVBoolean(CutCurveIdent, value); }
  double CutCurveDistance() const { return GetPVReal(CutCurveDistanceIdent); }
  void SetCutCurveDistance(double value) { SetPVReal(CutCurveDistanceIdent, value); }
  bool OriginalDrawOrder() const { return GetPVBoolean(OriginalDrawOrderIdent); }
};

void ProvideDataSequenceSeriesClasses();

}  // namespace varnik
