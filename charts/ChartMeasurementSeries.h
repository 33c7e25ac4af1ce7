// Chart series from the measurement data of a measurement list: the working table of a series
// (summary table or frame-query rows), the interpretation sets, the two value sources (a field
// read directly or a record formula) and the XY maker with its three sources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_AngleParam;
class TGClass_GDChartAxis;
class TGClass_GDChartAxisCircle;
class TGClass_GDChartSchoeller;
class TGClass_GQSingleQuery;
class TGClass_LegendMacros;
class TGClass_MacroParser;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// Codes become "0", values below the detection limit stay negative.
inline const TSVO_InterpretationTypes kValueInterpretation{tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG};
// Codes become "0", values below the detection limit become the limit.
inline const TSVO_InterpretationTypes kHydrochemicalInterpretation{tsvo_DoInterpret, tsvo_Make8899ToNull,
                                                                  tsvo_NWGToNull};
// Codes become their texts, values below the detection limit get "<".
inline const TSVO_InterpretationTypes kLabelInterpretation{tsvo_DoInterpret};

// Fills AWorkTable with the rows of a series: the frame query's rows of the current frame object
// when ASourceSingleQuery is given (AQueryOptions), else the summary table of AINVIDList
// (ASummaryOptions). False, and nothing loaded, without INVIDs and without a query.
bool LoadSeriesWorkTable(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* AVarnikObject,
                         const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                         std::string_view AActFrameObjectID, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                         const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                         std::string_view ATableSelectionString, TSVO_InterpretationTypes ASummaryOptions,
                         TSVO_InterpretationTypes AQueryOptions, TGClass_Table& AWorkTable);

// A value of a record: a field reference ("$name$" naming a field of the table) read directly,
// anything else a record formula. Reading fails on an empty or non-numeric value, or when the
// formula cannot be computed.
class TSeriesValueSource {
 public:
  TSeriesValueSource(std::string_view AFormula, const TGClass_Table& ATable,
                     TFormulaCalculationOptions AFormulaOptions = {});
  ~TSeriesValueSource();
  TSeriesValueSource(const TSeriesValueSource&) = delete;
  TSeriesValueSource& operator=(const TSeriesValueSource&) = delete;

  bool Read(TGClass_Record& ARecord, double& AValue);
  // The field read directly; -1 for a formula.
  std::int32_t FieldIndex() const { return FFieldIndex; }

 private:
  std::int32_t FFieldIndex = -1;
  std::unique_ptr<TGClass_MacroParser> FParser;
};

// Result columns of the XY maker.
enum : std::int32_t {
  kXYSerieXColumn = 0, kXYSerieYColumn, kXYSerieLabelColumn, kXYSerieDepthColumn, kXYSerieSequenceXColumn,
  kXYSerieSequenceYColumn, kXYSerieSortColumn, kXYSerieCategoryColumn, kXYSerieColumnCount
};

// Lays out the XY maker's columns in an empty picture table.
void PrepareXYSeriePictures(TGClass_Table& APictures);

// Appends one record per usable record of the series' source to AResultTable: the object's data
// sequences (AIsDataSeqXYChart), its dynamic measurement data (AIsDynamicMeasurementDataXYChart;
// none exist on the server, so that source adds nothing) or the working table; then the legend
// texts. A cancelled request ends the loop with what was appended.
void MakeXYSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject, std::string_view AUnitSystem,
                 const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                 std::string_view AActFrameObjectID, bool AIsDataSeqXYChart, bool AIsDynamicMeasurementDataXYChart,
                 std::uint8_t AINVIDType, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                 const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                 const TGClass_GDChartAxis* AXAxis, const TGClass_GDChartAxis* AYAxis, std::string_view AXFormula,
                 std::string_view AYFormula, std::string_view ATextMacro, std::string_view ASortField,
                 TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable);

// Result columns of the circle maker: value and angle, the label, both again, the sort text.
enum : std::int32_t {
  kCircleSerieValueColumn = 0, kCircleSerieAngleColumn, kCircleSerieLabelColumn, kCircleSerieValueCopyColumn,
  kCircleSerieAngleCopyColumn, kCircleSerieSortColumn, kCircleSerieColumnCount
};

// Lays out at least AColumnCount text columns in APictures.
void PrepareSeriePictureColumns(TGClass_Table& APictures, std::int32_t AColumnCount);

// One record per record of the working table whose radius value (the axis' formula) and angle
// value (the angle parameter's formula) are both valid, nothing interpreted; sorted by
// ASortField's type when the table has it; then the legend texts.
void MakeCircleSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject, std::string_view AUnitSystem,
                     const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                     std::string_view AActFrameObjectID, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                     const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                     std::string_view ATableSelectionString, const TGClass_GDChartAxisCircle* XAxis,
                     const TGClass_AngleParam* AAngleParam, std::string_view TextMacro, std::string_view SortField,
                     TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable);

// One record per sample whose every parameter formula computes: the category position (j, or
// j + 1 without StartOnAxis) and the value of parameter j in columns 2j and 2j + 1. The chart's
// Protokoll holds the failures of the last record handled (message 6016 each).
void MakeSchoellerSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                        std::string_view AUnitSystem, const TGClass_GQSingleQuery* ASourceSingleQuery,
                        TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                        std::uint8_t AINVIDType, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                        const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                        TGClass_GDChartSchoeller& SchoellerChart, TGClass_LegendMacros* ALegendMacros,
                        TGClass_Table& AResultTable);

}  // namespace varnik
